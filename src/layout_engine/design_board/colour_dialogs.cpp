// The palette and the colour input dialog.

#include "layout_engine/design_board/colour_dialogs.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/num_edit.h"
#include "base/settings_access.h"
#include "layout_engine/design_board/design_board_hooks.h"
#include "layout_engine/zor_procs.h"
#include "platform/safe_save.h"

#include <QColorDialog>

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Provides a clickable colour swatch, a colour editor with linked RGB and CMYK fields, a palette
// of numbered slots kept in an ini file, and a wrapper around Qt's colour dialog whose custom
// colours are loaded from and saved to a text file. TColor holds red in the low byte, green in the
// next and blue in the third; Rgb and ToQColor convert between that layout and QColor. The palette
// reads slot colours and names from lIniFile, falls back to lines of lIniFile2, and after every
// edit writes back through ReadWriteIniValue and reloads all slots. A click on any palette colour
// closes the form as accepted.
const QString cFarbWerte = QStringLiteral("FarbWerte");
const QString cFarbbezeichnung = QStringLiteral("Farbbezeichnung");
const QString cFarbabstufung = QStringLiteral("Farbabstufung");

TColor Rgb(int r, int g, int b)
{
    // Each channel is masked to 0..255 before shifting, so 256 becomes 0. Example: Rgb(255, 128,
    // 0) = 0x0080FF.
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

QColor ToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TNumEdit* WholeNumberEdit(QWidget* aParent)
{
    auto* lEdit = new TNumEdit(aParent);
    // With no decimals the fields show whole channel values, which the callers read with
    // int(value()).
    lEdit->SetDecimals(0);
    return lEdit;
}

// The colour of a "name=hex" line: the text after the first "=" read as a
// hexadecimal colour; false when there is none or it is unreadable.
bool ColourOfLine(const QString& aLine, TColor& aColour)
{
    const int lEq = aLine.indexOf(QLatin1Char('='));
    if (lEq < 0)
        return false;
    bool lOk = false;
    // The hex text is read into the TColor layout unchanged, so "00FF00" is green and "0000FF" is
    // red. On failure aColour keeps its previous value.
    const uint lValue = aLine.mid(lEq + 1).trimmed().toUInt(&lOk, 16);
    if (lOk)
        aColour = TColor(lValue);
    return lOk;
}

// Line n (from 1) of the fallback list as a colour; 0 when missing or
// unreadable.
TColor FallbackColour(const QStringList& aLines, int n)
{
    TColor lColour = 0;
    // n counts from 1, so the line is aLines[n - 1]. A missing line and a black line both give 0.
    if (n > aLines.size() || !ColourOfLine(aLines[n - 1], lColour))
        return 0;
    return lColour;
}

// The lines of a text file; false when it cannot be read.
bool ReadTextLines(const QString& aFileName, QStringList& aLines)
{
    QFile lFile(aFileName);
    if (!lFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream lStream(&lFile);
    // readLine drops the line ending, so a file written with "\r\n" reads back cleanly.
    while (!lStream.atEnd())
        aLines.append(lStream.readLine());
    return true;
}

} // namespace

ColourPanel::ColourPanel(QWidget* aParent) : QFrame(aParent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setMinimumSize(24, 20);
    // Without auto-fill the Window colour set in SetColour would not be painted.
    setAutoFillBackground(true);
}

void ColourPanel::SetColour(TColor aColour)
{
    // FColour keeps the exact TColor, so Colour() compares equal to what was set, as LoadData
    // relies on.
    FColour = aColour;
    QPalette lPalette = palette();
    lPalette.setColor(QPalette::Window, ToQColor(aColour));
    setPalette(lPalette);
}

void ColourPanel::SetPressed(bool aPressed)
{
    // A sunken frame marks the swatch that matches the current colour.
    setFrameShadow(aPressed ? QFrame::Sunken : QFrame::Raised);
}

void ColourPanel::mousePressEvent(QMouseEvent* aEvent)
{
    // Every mouse button is reported; each receiver decides which buttons it acts on.
    Q_EMIT Clicked(aEvent->button());
}

// --- input dialog ----------------------------------------------------------------

TFormZorFarbAuswahl2::TFormZorFarbAuswahl2()
{
    setWindowTitle(QStringLiteral("Farbauswahl"));
    auto* lBox = new QWidget(this);
    auto* lGrid = new QGridLayout(lBox);
    lGrid->addWidget(new QLabel(QStringLiteral("Farbname"), lBox), 0, 0);
    EdFarbNAme = new QLineEdit(lBox);
    lGrid->addWidget(EdFarbNAme, 0, 1, 1, 3);
    EdR = WholeNumberEdit(lBox);
    EdG = WholeNumberEdit(lBox);
    EdB = WholeNumberEdit(lBox);
    EdC = WholeNumberEdit(lBox);
    EdM = WholeNumberEdit(lBox);
    EdY = WholeNumberEdit(lBox);
    EdK = WholeNumberEdit(lBox);
    const std::pair<const char*, TNumEdit*> lRgb[] = {{"R", EdR}, {"G", EdG}, {"B", EdB}};
    const std::pair<const char*, TNumEdit*> lCmyk[] = {{"C", EdC}, {"M", EdM}, {"Y", EdY}, {"K", EdK}};
    int lRow = 1;
    // RGB fields sit in columns 0–1 and CMYK fields in columns 2–3, both from row 1. A change in
    // one set recomputes the other set.
    for (const auto& [lLabel, lEdit] : lRgb) {
        lGrid->addWidget(new QLabel(QString::fromLatin1(lLabel), lBox), lRow, 0);
        lGrid->addWidget(lEdit, lRow++, 1);
        connect(lEdit, &QLineEdit::textChanged, this, [this] { RGBChanged(); });
    }
    lRow = 1;
    for (const auto& [lLabel, lEdit] : lCmyk) {
        lGrid->addWidget(new QLabel(QString::fromLatin1(lLabel), lBox), lRow, 2);
        lGrid->addWidget(lEdit, lRow++, 3);
        connect(lEdit, &QLineEdit::textChanged, this, [this] { CMYKChanged(); });
    }
    PanelFarbe = new ColourPanel(lBox);
    lGrid->addWidget(PanelFarbe, 5, 0, 1, 4);
    SetContent(lBox);
}

void TFormZorFarbAuswahl2::RGBChanged()
{
    // Writing the CMYK fields fires their textChanged, which would run CMYKChanged and write RGB
    // back. isset stops that echo, so only the field the user edited drives the update.
    if (isset)
        return;
    isset = true;
    ++RGBHandled;
    const int r = int(EdR->value());
    const int g = int(EdG->value());
    const int b = int(EdB->value());
    int c = 0, m = 0, y = 0, k = 0;
    // Out-of-range input wraps: R 300 is converted as 44, and Rgb masks the swatch colour the same
    // way.
    RGBToCMYK(r & 0xFF, g & 0xFF, b & 0xFF, c, m, y, k);
    EdC->SetValue(c);
    EdM->SetValue(m);
    EdY->SetValue(y);
    EdK->SetValue(k);
    PanelFarbe->SetColour(Rgb(r, g, b));
    isset = false;
}

void TFormZorFarbAuswahl2::CMYKChanged()
{
    if (isset)
        return;
    isset = true;
    ++CMYKHandled;
    int r = 0, g = 0, b = 0;
    CMYKToRGB(int(EdC->value()), int(EdM->value()), int(EdY->value()), int(EdK->value()), r, g, b);
    // The RGB fields are overwritten with the values converted back from CMYK, so any rounding in
    // the conversion shows up there.
    EdR->SetValue(r);
    EdG->SetValue(g);
    EdB->SetValue(b);
    PanelFarbe->SetColour(Rgb(r, g, b));
    isset = false;
}

bool TFormZorFarbAuswahl2::Execute(QString& aName, TColor& aColor)
{
    TFormZorFarbAuswahl2 lForm;
    lForm.EdFarbNAme->setText(aName);
    // Blocking while the three fields load stops each textChanged from converting a half-loaded
    // colour. The single explicit RGBChanged then fills CMYK and the swatch. Example: 0x0080FF
    // loads as R 255, G 128, B 0.
    lForm.isset = true;
    lForm.EdR->SetValue(aColor & 0xFF);
    lForm.EdG->SetValue((aColor >> 8) & 0xFF);
    lForm.EdB->SetValue((aColor >> 16) & 0xFF);
    lForm.isset = false;
    lForm.RGBChanged();
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    aName = lForm.EdFarbNAme->text();
    aColor = lForm.PreviewColour();
    return true;
}

// --- palette ------------------------------------------------------------------------

TFormZorFarbAuswahl::TFormZorFarbAuswahl()
{
    setWindowTitle(QStringLiteral("Farbauswahl"));
    auto* lBox = new QWidget(this);
    auto* lLayout = new QVBoxLayout(lBox);
    auto* lTop = new QHBoxLayout();
    PanelFarbeBlack = new ColourPanel(lBox);
    PanelFarbeBlack->SetColour(0);
    PanelFarbewhite = new ColourPanel(lBox);
    PanelFarbewhite->SetColour(clZorWhite);
    EdFarbabstufung = WholeNumberEdit(lBox);
    lTop->addWidget(PanelFarbeBlack);
    lTop->addWidget(PanelFarbewhite);
    lTop->addStretch();
    lTop->addWidget(EdFarbabstufung);
    lTop->addWidget(new QLabel(QStringLiteral("%"), lBox));
    lLayout->addLayout(lTop);
    auto* lScroll = new QScrollArea(lBox);
    auto* lSlots = new QWidget(lScroll);
    auto* lGrid = new QGridLayout(lSlots);
    lGrid->addWidget(new QLabel(QStringLiteral("Bezeichnung"), lSlots), 0, 0);
    lGrid->addWidget(new QLabel(QStringLiteral("Farben"), lSlots), 0, 1);
    for (int n = 1; n <= SlotCount; ++n) {
        Slot& s = Slots[size_t(n - 1)];
        s.LabBezeichnung = new QLabel(lSlots);
        s.labFarbe = new QLabel(lSlots);
        s.PanelFarbe = new ColourPanel(lSlots);
        s.BtnFarbeAendern = new QPushButton(QStringLiteral("..."), lSlots);
        s.PanelFarbeP1 = new ColourPanel(lSlots);
        lGrid->addWidget(s.LabBezeichnung, n, 0);
        lGrid->addWidget(s.labFarbe, n, 1);
        lGrid->addWidget(s.PanelFarbe, n, 2);
        lGrid->addWidget(s.BtnFarbeAendern, n, 3);
        lGrid->addWidget(s.PanelFarbeP1, n, 4);
        // A left click picks the slot colour. A right click opens the editor seeded with the
        // currently chosen colour and an empty name, and stores the result in slot n.
        connect(s.PanelFarbe, &ColourPanel::Clicked, this, [this, n](Qt::MouseButton aButton) {
            const Slot& lSlot = Slots[size_t(n - 1)];
            if (aButton == Qt::LeftButton)
                Choose(lSlot.PanelFarbe->Colour());
            else if (aButton == Qt::RightButton)
                changeColor(lColor, QString(), n);
        });
        // The tinted swatch can only be picked; it is never edited.
        connect(s.PanelFarbeP1, &ColourPanel::Clicked, this, [this, n](Qt::MouseButton aButton) {
            if (aButton == Qt::LeftButton)
                Choose(Slots[size_t(n - 1)].PanelFarbeP1->Colour());
        });
        connect(s.BtnFarbeAendern, &QPushButton::clicked, this, [this, n] {
            const Slot& lSlot = Slots[size_t(n - 1)];
            changeColor(lSlot.PanelFarbe->Colour(), lSlot.LabBezeichnung->text(), n);
        });
    }
    lScroll->setWidget(lSlots);
    lLayout->addWidget(lScroll);
    SetContent(lBox);
    // With OK hidden, only Cancel or a colour click closes the form.
    BtnOK->hide(); // a click on a colour chooses it
    for (ColourPanel* lPanel : {PanelFarbeBlack, PanelFarbewhite})
        connect(lPanel, &ColourPanel::Clicked, this, [this, lPanel](Qt::MouseButton aButton) {
            if (aButton == Qt::LeftButton)
                Choose(lPanel->Colour());
        });
    // fLoading keeps Setup's programmatic value from triggering a save and reload; Setup calls
    // SetFarbabstufung itself afterwards.
    connect(EdFarbabstufung, &QLineEdit::textChanged, this, [this] {
        if (!fLoading)
            SetFarbabstufung(int(EdFarbabstufung->value()));
    });
}

void TFormZorFarbAuswahl::Choose(TColor aColour)
{
    lColor = aColour;
    // Ends the dialog as accepted; Execute then reads lColor.
    done(QDialog::Accepted);
}

void TFormZorFarbAuswahl::Setup(const QString& aIniFile, const QString& aIniFile2, TColor aColor)
{
    lIniFile = aIniFile;
    lIniFile2 = aIniFile2;
    lColor = aColor;
    // This first load uses the field's initial shade. Once the stored shade is known,
    // SetFarbabstufung reloads the slots with it.
    LoadData();
    if (!lIniFile.isEmpty()) {
        bool lOk = false;
        // The shade is read with false as the last argument; SetFarbabstufung and changeColor
        // store a value by passing it fourth with true. Text that does not parse as a number gives
        // shade 0.
        const int lShade = ReadWriteIniValue(cFarbabstufung, QStringLiteral("1"), QString(), QString(),
                                             lIniFile, false)
                               .trimmed()
                               .toInt(&lOk);
        fLoading = true;
        EdFarbabstufung->SetValue(lOk ? lShade : 0);
        fLoading = false;
        SetFarbabstufung(lOk ? lShade : 0);
    }
}

void TFormZorFarbAuswahl::SetFarbabstufung(int aPercent)
{
    // Every change of the shade is stored immediately, then all slots are reloaded so each tinted
    // swatch follows the new percentage.
    if (!lIniFile.isEmpty())
        ReadWriteIniValue(cFarbabstufung, QStringLiteral("1"), QString(), QString::number(aPercent),
                          lIniFile, true);
    LoadData();
}

void TFormZorFarbAuswahl::LoadData()
{
    QStringList lFallback;
    // The fallback file is reread on every load. If it cannot be read, the list stays empty and
    // every slot without an ini value is black.
    if (!lIniFile2.isEmpty())
        ReadTextLines(lIniFile2, lFallback);
    const int lShade = int(EdFarbabstufung->value());
    for (int n = 1; n <= SlotCount; ++n) {
        Slot& s = Slots[size_t(n - 1)];
        const QString lKey = QString::number(n);
        const QString lValue = lIniFile.isEmpty()
                                   ? QString()
                                   : ReadWriteIniValue(cFarbWerte, lKey, QString(), QString(), lIniFile, false);
        TColor lColour = 0;
        if (!lValue.isEmpty()) {
            s.LabBezeichnung->setText(
                ReadWriteIniValue(cFarbbezeichnung, lKey, QString(), QString(), lIniFile, false));
            // The stored value is "r;g;b" in decimal. Parts that are missing or not numbers read
            // as 0, so "255;128" gives Rgb(255, 128, 0).
            const QStringList lParts = lValue.split(QLatin1Char(';'));
            auto lPart = [&lParts](int i) { return i < lParts.size() ? lParts[i].trimmed().toInt() : 0; };
            lColour = Rgb(lPart(0), lPart(1), lPart(2));
        } else {
            lColour = FallbackColour(lFallback, n);
            // A fallback colour has no name, so a label left over from an earlier load is cleared.
            s.LabBezeichnung->clear();
        }
        s.labFarbe->setText(ColorToRGBCMYKText(lColour));
        s.PanelFarbe->SetColour(lColour);
        s.PanelFarbeP1->SetColour(ColorTint(lColour, lShade));
        // Every swatch equal to the chosen colour is shown pressed, so several slots can be
        // pressed at once.
        s.PanelFarbe->SetPressed(s.PanelFarbe->Colour() == lColor);
        s.PanelFarbeP1->SetPressed(s.PanelFarbeP1->Colour() == lColor);
    }
    PanelFarbeBlack->SetPressed(lColor == 0);
    PanelFarbewhite->SetPressed(lColor == clZorWhite);
}

void TFormZorFarbAuswahl::changeColor(TColor aColor, const QString& aName, int aSlot)
{
    QString lName = aName;
    TColor lColour = aColor;
    // The editor works on copies. Cancel, or having no ini file, stores nothing and skips the
    // reload, so without an ini file an edit has no effect.
    if (!TFormZorFarbAuswahl2::Execute(lName, lColour) || lIniFile.isEmpty())
        return;
    const QString lKey = QString::number(aSlot);
    // The colour is written in the decimal "r;g;b" form that LoadData splits.
    ReadWriteIniValue(cFarbWerte, lKey, QString(),
                      QStringLiteral("%1;%2;%3")
                          .arg(lColour & 0xFF)
                          .arg((lColour >> 8) & 0xFF)
                          .arg((lColour >> 16) & 0xFF),
                      lIniFile, true);
    ReadWriteIniValue(cFarbbezeichnung, lKey, QString(), lName, lIniFile, true);
    LoadData();
}

bool TFormZorFarbAuswahl::Execute(const QString& aIniFile, const QString& aIniFile2, TColor& aColor)
{
    TFormZorFarbAuswahl lForm;
    lForm.Setup(aIniFile, aIniFile2, aColor);
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    aColor = lForm.lColor;
    return true;
}

// ---------------------------------------------------------------------------
// The platform's colour dialog

void PlatformColourDialog::LoadCustomColours(const QString& aFileName)
{
    QStringList lLines;
    if (aFileName.isEmpty() || !ReadTextLines(aFileName, lLines))
        return;
    // Each custom colour slot takes the file line at the same index. Slots beyond the file's
    // lines, and lines that do not parse, become white.
    const int lCount = QColorDialog::customCount();
    for (int i = 0; i < lCount; ++i) {
        TColor lColour = clZorWhite;
        if (i < lLines.size() && !ColourOfLine(lLines[i], lColour))
            lColour = clZorWhite;
        // The mask drops anything above the three colour bytes before the conversion.
        QColorDialog::setCustomColor(i, ToQColor(lColour & 0xFFFFFF));
    }
}

bool PlatformColourDialog::SaveCustomColours(const QString& aFileName, QString* aError)
{
    QByteArray lText;
    const int lCount = QColorDialog::customCount();
    for (int i = 0; i < lCount; ++i) {
        const QColor c = QColorDialog::customColor(i);
        // The first 26 slots are named ColorA to ColorZ; later ones use their 1-based number, so i
        // = 26 gives "Color27".
        const QString lName = i < 26 ? QStringLiteral("Color") + QChar(u'A' + i)
                                     : QStringLiteral("Color%1").arg(i + 1);
        // Six uppercase hex digits in the TColor layout, so pure red QColor(255, 0, 0) is written
        // as "0000FF". ColourOfLine reads this format back on load.
        const QString lHex =
            QStringLiteral("%1").arg(Rgb(c.red(), c.green(), c.blue()), 6, 16, QLatin1Char('0')).toUpper();
        lText += (lName + QLatin1Char('=') + lHex + QStringLiteral("\r\n")).toLatin1();
    }
    const SaveFileResult lSaved = SaveFileSafely(aFileName, lText);
    // The reason is copied only on failure and only when the caller passed a place for it.
    if (!lSaved && aError != nullptr)
        *aError = lSaved.Reason;
    return lSaved.Ok;
}

bool PlatformColourDialog::Execute(const QString& aCustomColourFile, TColor& aColor)
{
    if (!aCustomColourFile.isEmpty())
        LoadCustomColours(aCustomColourFile);
    QColorDialog lDialog;
    // Qt's own dialog, so that the answerer can drive it like every other.
    lDialog.setOption(QColorDialog::DontUseNativeDialog);
    lDialog.setCurrentColor(ToQColor(aColor));
    if (RunDialog(lDialog) != QDialog::Accepted)
        return false;
    // The selected colour is used when it is valid; otherwise the colour last shown in the dialog
    // is used.
    const QColor lChosen = lDialog.selectedColor().isValid() ? lDialog.selectedColor() : lDialog.currentColor();
    aColor = Rgb(lChosen.red(), lChosen.green(), lChosen.blue());
    // Custom colours are saved only after an accept. A failed save only warns, and the chosen
    // colour is still returned with true.
    if (!aCustomColourFile.isEmpty()) {
        QString lError;
        if (!SaveCustomColours(aCustomColourFile, &lError))
            DesignBoardHooks::ReportWarning(
                QStringLiteral("Die eigenen Farben können nicht in \"%1\" gespeichert werden: %2")
                    .arg(aCustomColourFile, lError));
    }
    return true;
}
