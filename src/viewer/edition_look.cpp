/*
 * Turns the settings and document switches into the main window's look record, and builds the
 * Tandrel category button bar. FromIni gathers the edition flags and the customer-data check into
 * EditionSwitches. EditionLookFor walks those switches through if-blocks in a fixed order, and
 * later blocks overwrite fields that earlier ones set, so the order of the blocks decides the
 * result. OpenStartPageAtStart then uses the rule chosen in that record. For the bar,
 * TandrelButtonSpecs gives the captions and colours, TandrelButtonGlyph paints each caption into a
 * pixmap sized by the widest caption, and TandrelCategoryBar lays out the buttons and maps a click
 * to a filter index through TandrelCategoryFilterIndex.
 */
#include "viewer/edition_look.h"

#include "base/colors.h"
#include "base/controls/message_dialog.h"
#include "base/exceptions.h"
#include "settings/viewer_ini.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

// A Windows colour value (red in the low byte) as a QColor.
QColor WinColor(quint32 aValue)
{
    // The value is read as 0x00BBGGRR: bits 0–7 give red, bits 8–15 green and bits 16–23 blue, and
    // any higher bits are dropped. For example, 0x0000FF gives pure red and 0xFF0000 gives pure
    // blue.
    return QColor(int(aValue & 0xFF), int((aValue >> 8) & 0xFF), int((aValue >> 16) & 0xFF));
}

// Marks the pixels a glyph makes transparent, which is why it is refused as a text colour.
const QRgb kFuchsia = qRgb(255, 0, 255);
// The glyphs and the bar are both 4 pixels taller than this.
constexpr int kTandrelButtonHeight = 32;

} // namespace

// True only when all seven fields are empty; a single filled field makes it false, and that alone
// changes the Wolkrath start page and header.
bool CustomerDataAllEmpty(const TVyn6ViewerIni& aIni)
{
    return aIni.GetOptiker_KdNr().isEmpty() && aIni.GetOptiker_Name().isEmpty()
           && aIni.GetOptiker_Strasse().isEmpty() && aIni.GetOptiker_Ort().isEmpty()
           && aIni.GetOptiker_Plz().isEmpty() && aIni.GetOptiker_Ansprechpartner().isEmpty()
           && aIni.GetOptiker_Telefon().isEmpty();
}

// The marker and preset flags are not read from the settings, so the caller must work them out
// before calling.
EditionSwitches EditionSwitches::FromIni(const TVyn6ViewerIni& aIni, bool aEditionMarker,
                                         bool aTandrelChPreset)
{
    EditionSwitches s;
    s.TandrelDe = aIni.IsTandrelDePreisliste();
    s.TandrelAt = aIni.IsTandrelAtPreisliste();
    s.TandrelCh = aIni.IsTandrelChPreisliste();
    s.Wolkrath = aIni.IsWolkrathPreisliste();
    s.WolkrathDe = aIni.IsWolkRathDePreisliste();
    s.WolkrathCh = aIni.IsWolkrathCHPreisliste();
    s.WolkrathAt = aIni.IsWolkrathATPreisliste();
    s.Nuvik = aIni.IsNuvikPreisliste();
    s.Astrev = aIni.IsAstrevPreisliste();
    s.QX = aIni.IsQXPreisliste();
    s.Sorbel = aIni.IsSorbelPreisliste();
    s.Parcelo = aIni.IsParceloPreisliste();
    s.EditionMarker = aEditionMarker;
    s.TandrelChPreset = aTandrelChPreset;
    s.CustomerDataEmpty = CustomerDataAllEmpty(aIni);
    return s;
}

QColor TandrelHeaderColor()
{
    return WinColor(0xA85E00);
}

QColor EditionMarkerWindowColor()
{
    return WinColor(15003376);
}

QColor HeaderGroundDark()
{
    return QColor(0x14, 0x28, 0x4B);
}

QColor HeaderGroundLight()
{
    return QColor(0xC8, 0xD4, 0xE6);
}

// On equal contrast the dark ground wins, because the comparison is >=.
QColor DefaultHeaderGround(const QColor& aTitleColour)
{
    // The ground on which the title reads better.
    return ContrastRatio(aTitleColour, HeaderGroundDark())
                   >= ContrastRatio(aTitleColour, HeaderGroundLight())
               ? HeaderGroundDark()
               : HeaderGroundLight();
}

MainWindowLook EditionLookFor(const EditionSwitches& s)
{
    // Starts from the defaults of MainWindowLook. Where two blocks set the same field, the later
    // block wins. For example, with TandrelDe and Wolkrath both set, HeaderColor ends up black,
    // while Logo stays ImageTandrel1, because Wolkrath sets its logo only when it decided the
    // start page.
    MainWindowLook l;

    // The start page: the first matching edition decides.
    if (s.Wolkrath && s.CustomerDataEmpty)
        l.StartPage = StartPageKind::CustomerData;
    else if (s.Sorbel)
        l.StartPage = StartPageKind::Sorbel;
    else if (s.Astrev || s.QX)
        l.StartPage = StartPageKind::Astrev;
    else if (s.TandrelDeAt())
        l.StartPage = StartPageKind::Tandrel;
    else if (s.Nuvik)
        l.StartPage = StartPageKind::Nuvik;
    else if (s.Wolkrath)
        l.StartPage = StartPageKind::Wolkrath;
    // Any edition that picked another start page suppresses the introduction, even when Parcelo is
    // set.
    l.ParceloIntroduction = l.StartPage == StartPageKind::Default && s.Parcelo;
    // TandrelCh gets the Tandrel rule without the Tandrel start page. Astrev together with QX
    // leaves the rule Unchanged.
    if (s.TandrelDeAt() || s.TandrelCh)
        l.StartRule = StartPageRule::Tandrel;
    else if (s.Astrev && !s.QX)
        l.StartRule = StartPageRule::Astrev;

    // Sorbel, Astrev, QX and TandrelCh alone get no logo panel.
    l.LogoPanelVisible = s.Nuvik || s.TandrelDeAt() || s.Wolkrath;

    if (s.TandrelDeAt()) {
        l.Logo = QStringLiteral("ImageTandrel1");
        l.HeaderColor = TandrelHeaderColor();
        l.TandrelButtonBar = true;
        l.PageViewerButtonBarVisible = false;
        l.WindowCaption = QStringLiteral("Kalvo – die Tandrel Kalkulationssoftware");
        l.PageTitle = QStringLiteral("Preisseiten");
        l.CalculatedPriceSuffix = QStringLiteral("  (Verkaufspreis)");
        l.EmpfVkCaptionUvp = true;
        l.ExportListenpreiseVisible = false;
        l.ExportKalkuliertePreiseCaption = QStringLiteral("lokaler Datenträger");
        l.ProfDruckVisible = true;
        l.ProfDruckEnabledBySetting = true;
        l.CloudVisible = true;
        l.CloudEnabledBySetting = true;
        l.FormulaToolTandrelCaptions = true;
        l.FormulaToolPriceColumnCaptions = {QStringLiteral("EK"),
                                            QStringLiteral("Preis nach\r\nHKKB"),
                                            QStringLiteral("kalkulierter\r\nVerkaufspreis")};
        l.WizardGroupNameSuffix = QStringLiteral("- Funkel");
        l.WizardCaption = QStringLiteral("Kalkulations-Assistent");
        l.KalvoChangeNotice = true;
    } else if (s.TandrelCh) {
        l.HeaderColor = TandrelHeaderColor();
        l.ExportListenpreiseVisible = false;
        l.GlasauswahlVisible = false;
    }
    // Depends only on the document preset, not on any edition flag.
    if (s.TandrelChPreset)
        l.TandrelChPriceTypes = true;

    if (s.Wolkrath) {
        l.HeaderColor = QColor(Qt::black);
        l.HeaderHeightFromWolkrathLogo = true;
        l.HinweiseIconsVisible = true;
        l.DruckvorgabenCaption = QStringLiteral("Preislisten Selbstdruck");
        l.ProfDruckEnabled = true;
        // Empty customer data hides the header and disables the menu. This matches the
        // CustomerData start page chosen above under the same condition.
        if (s.CustomerDataEmpty) {
            l.HeaderVisible = false;
            l.MenuEnabled = false;
        } else if (l.StartPage == StartPageKind::Wolkrath) {
            l.Logo = QStringLiteral("ImageWolkrath");
            l.LogoPanelColor = QColor(Qt::black);
            l.UeberVisible = false;
            l.WizardCaption = QStringLiteral("Kalkulations-Assistent");
        }
    }
    if (s.WolkrathDe) {
        l.ListPurchasePriceSuffix = QStringLiteral("  (Listen-EK, exkl. Versicherung)");
        l.ProfDruckVisible = true;
    }
    if (s.WolkrathCh) {
        l.GlasauswahlVisible = false;
        l.IgnoreShowPage4 = true;
        l.ProfDruckVisible = true;
    }

    if (s.Nuvik) {
        // Keeps a logo already set by Tandrel DE/AT or Wolkrath; the Nuvik logo is used only when
        // none is set.
        if (l.Logo.isEmpty())
            l.Logo = QStringLiteral("ImageNuvik");
        l.VoreinstellungPreiseEkGleich0Markieren = true;
        l.TitleBlackForCalculatedPrices = true;
        l.HelpDocument = QStringLiteral("vyn6Viewerhilfe2.pdf");
        l.ProfDruckVisible = true;
        l.ProfDruckEnabled = true;
    }

    if (s.Sorbel) {
        l.EkSplitVisible = false;
        l.FormelnImportierenVisible = false;
        l.ProfDruckVisible = true;
        l.ProfDruckEnabled = true;
    }

    // Comes last, so its caption replaces the Tandrel caption and its other settings override
    // those of every edition.
    if (s.EditionMarker) {
        l.WindowColor = EditionMarkerWindowColor();
        l.WindowCaption = QStringLiteral("Prevalo");
        l.GlasauswahlVisible = false;
        l.IgnoreShowPage4 = true;
    }
    return l;
}

// The Unchanged case breaks out to the final return and yields no value, so the page chosen
// earlier stays.
std::optional<bool> OpenStartPageAtStart(StartPageRule aRule, const TVyn6ViewerIni& aIni)
{
    switch (aRule) {
    case StartPageRule::Tandrel:
        return aIni.GetVorgabe_UebersichtIstStartseite()
               || aIni.GetUvpHinweisButtonauswahl().isEmpty();
    case StartPageRule::Astrev:
        return aIni.GetVorgabe_UebersichtIstStartseite();
    case StartPageRule::Unchanged:
        break;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Tandrel category buttons

QString TandrelAktivLinienName()
{
    return QStringLiteral("Aktivline");
}

QList<TandrelButtonSpec> TandrelButtonSpecs(const EditionSwitches& aSwitches)
{
    // Only DE and AT have captions here. RaiseKvException is expected not to return.
    if (!aSwitches.TandrelDeAt())
        RaiseKvException(QStringLiteral("TFormVyn6ViewerHf.CreateTandrelButtonBitmaps"),
                         QStringLiteral("Funktion nur für Tandrel AT/DE zulässig"));
    // AT is assumed whenever DE is not set. With both DE and AT set, the DE captions are used.
    const bool lAt = !aSwitches.TandrelDe;
    const QStringList lCaptions = {
        QStringLiteral("Einstärken Marke"),
        lAt ? QStringLiteral("Gleitsicht/Interview/Bifo/Trifo")
            : QStringLiteral("Gleitsicht/Bifokal"),
        lAt ? TandrelAktivLinienName() + QStringLiteral(": Multimedia + Mobil")
            : TandrelAktivLinienName(),
        lAt ? QStringLiteral("Sun & Sport") : QStringLiteral("Sun&Sport"),
        QStringLiteral("Funkel"),
        QStringLiteral("Veredelungen"),
    };
    // Parallel lists matched by position, one entry per caption; the size check below raises if an
    // edit leaves them unequal.
    const QList<QColor> lBackgrounds = {WinColor(5746259), WinColor(0xA85E00), WinColor(16756489),
                                        WinColor(43254),   WinColor(8947848),  WinColor(11184810)};
    const QList<QColor> lTexts = {Qt::black, Qt::white, Qt::black, Qt::black, Qt::white, Qt::black};
    if (lCaptions.size() != lBackgrounds.size() || lCaptions.size() != lTexts.size())
        RaiseKvException(QStringLiteral("CreateTandrelButtonBitmaps"),
                         QStringLiteral("Not SameValues"));
    QList<TandrelButtonSpec> lSpecs;
    for (qsizetype i = 0; i < lCaptions.size(); ++i)
        lSpecs.append({lCaptions[i], lBackgrounds[i], lTexts[i]});
    return lSpecs;
}

namespace {

QFont TandrelButtonFont()
{
    QFont lFont(QStringLiteral("Arial"));
    lFont.setPointSize(8);
    return lFont;
}

// Returns 0 for an empty list.
int WidestCaption(const QStringList& aCaptions, const QFontMetrics& aMetrics)
{
    int lWidest = 0;
    for (const QString& lCaption : aCaptions)
        lWidest = std::max(lWidest, aMetrics.horizontalAdvance(lCaption));
    return lWidest;
}

} // namespace

QPixmap TandrelButtonGlyph(const QStringList& aCaptions, int aIndex, const QColor& aText,
                           const QColor& aBackground, int aButtonHeight)
{
    // Fuchsia text would be wiped out by the transparency pass below.
    if (aText.rgb() == kFuchsia)
        throw EkvException(
            QStringLiteral("TFormVyn6ViewerHf.CreateTandrelButtonBitmap -> Verbotene Fontfarbe"));
    const QFont lFont = TandrelButtonFont();
    const QFontMetrics lMetrics(lFont);
    const int lWidest = WidestCaption(aCaptions, lMetrics);
    // An index out of range gives an empty caption, so the glyph shows only the background.
    const QString lCaption = aCaptions.value(aIndex);
    const int lWidth = lMetrics.horizontalAdvance(lCaption);
    // Worked size: with a widest caption of 100 px and a height of 32, the image is 114 × 36, and
    // a caption 60 px wide starts at x = 27.
    QImage lImage(lWidest + 14, aButtonHeight + 4, QImage::Format_ARGB32);
    lImage.fill(aBackground);
    {
        QPainter lPainter(&lImage);
        lPainter.setFont(lFont);
        lPainter.setPen(aText);
        // y is the top of the text cell: the text is placed from its cell's top.
        lPainter.drawText((lImage.width() - lWidth) / 2, 12 + lMetrics.ascent(), lCaption);
        lPainter.setPen(QColor::fromRgb(kFuchsia));
        // This line down the first column makes the bottom-left pixel fuchsia, and the next step
        // takes that colour as the transparent one.
        lPainter.drawLine(0, 0, 0, lImage.height() - 1);
    }
    // The colour of the bottom-left pixel is the transparent one.
    const QRgb lTransparent = lImage.pixel(0, lImage.height() - 1);
    // Every pixel of exactly that colour turns fully transparent. A fuchsia background would
    // therefore leave the whole glyph transparent.
    for (int y = 0; y < lImage.height(); ++y)
        for (int x = 0; x < lImage.width(); ++x)
            if (lImage.pixel(x, y) == lTransparent)
                lImage.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(lImage);
}

int TandrelCategoryFilterIndex(const QString& aCaption, const QStringList& aFilterItems)
{
    // A case-sensitive exact match; with duplicates the first occurrence wins.
    const int lIndex = int(aFilterItems.indexOf(aCaption));
    if (lIndex >= 0)
        return lIndex;
    // Example: for the caption Funkel and the items A and B, the text is the Seitengruppe line, a
    // blank line, "Verfügbar sind:", then A and B, each line ending in CRLF.
    QString lText = QStringLiteral("Seitengruppe \"") + aCaption
                    + QStringLiteral("\" nicht vorhanden: ") + QStringLiteral("\r\n\r\n")
                    + QStringLiteral("Verfügbar sind:") + QStringLiteral("\r\n");
    for (const QString& lItem : aFilterItems)
        lText += lItem + QStringLiteral("\r\n");
    if (QClipboard* lClipboard = QGuiApplication::clipboard())
        lClipboard->setText(lText);
    throw EkvException(lText);
}

TandrelCategoryBar::TandrelCategoryBar(const EditionSwitches& aSwitches, QWidget* aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("PanelTandrelButtons"));
    // Raises for every edition other than DE or AT, so the bar can be built only for those two.
    const QList<TandrelButtonSpec> lSpecs = TandrelButtonSpecs(aSwitches);
    for (const TandrelButtonSpec& lSpec : lSpecs)
        fCaptions << lSpec.Caption;
    // All buttons share one width, the widest caption plus 10 pixels, so the bar is the button
    // count times this width.
    const int lButtonWidth = WidestCaption(fCaptions, QFontMetrics(TandrelButtonFont())) + 10;
    int lLeft = 0;
    for (qsizetype i = 0; i < lSpecs.size(); ++i) {
        auto* lButton = new QToolButton(this);
        lButton->setObjectName(QStringLiteral("TandrelButton") + QString::number(i));
        lButton->setAutoRaise(true);
        lButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        const QPixmap lGlyph = TandrelButtonGlyph(fCaptions, int(i), lSpecs[i].Text,
                                                  lSpecs[i].Background, kTandrelButtonHeight);
        lButton->setIcon(QIcon(lGlyph));
        lButton->setIconSize(lGlyph.size());
        lButton->setToolTip(fCaptions[i]);
        // Each button sits 2 pixels down in a bar that is 4 pixels taller than the buttons.
        lButton->setGeometry(lLeft, 2, lButtonWidth, kTandrelButtonHeight);
        lLeft += lButtonWidth;
        // The position is captured by value, so each button reports its own index.
        connect(lButton, &QToolButton::clicked, this, [this, i] { ClickCategory(int(i)); });
        fButtons.append(lButton);
    }
    setFixedSize(lLeft, kTandrelButtonHeight + 4);
}

void TandrelCategoryBar::ClickCategory(int aIndex)
{
    const QString lCaption = fCaptions.value(aIndex);
    // Without a source the list is empty, so every click ends in the missing-group message.
    const QStringList lItems = fFilterItems ? fFilterItems() : QStringList();
    int lIndex = -1;
    try {
        lIndex = TandrelCategoryFilterIndex(lCaption, lItems);
    } catch (const EkvException& e) {
        InfoMessageBox(this, e.Message());
        return;
    }
    emit pageGroupChosen(lIndex, lCaption);
}
