#pragma once
// The look the main window takes for the manufacturer edition of the open
// document: one program serves several editions, and a handful of switches
// (the twelve edition flags of the settings object, the edition marker file
// "hvkv.dat" and the document preset "TandrelCh") decide the start page, the
// header's colours and bars, captions, and which menu commands show.
//
// EditionLookFor turns the switches into one plain record, decided once at
// set-up; the main window applies it to its widgets. The category button bar
// of the Tandrel DE and AT editions is built here as a widget of its own.
//
//   const EditionSwitches s = EditionSwitches::FromIni(ini, EditionMarkerFileExists(dir),
//                                                      doc.edition().TandrelChPreset);
//   const MainWindowLook look = EditionLookFor(s);

#include "base/colors.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;
class TVyn6ViewerIni;

struct EditionSwitches {
    bool TandrelDe = false;
    bool TandrelAt = false;
    bool TandrelCh = false;
    bool Wolkrath = false; // any country
    bool WolkrathDe = false;
    bool WolkrathCh = false;
    bool WolkrathAt = false;
    bool Nuvik = false;
    bool Astrev = false;
    bool QX = false;
    bool Sorbel = false;
    bool Parcelo = false;
    // The edition marker file of the data directory.
    bool EditionMarker = false;
    // The document preset "TandrelCh".
    bool TandrelChPreset = false;
    // The seven customer settings "KdNr", "Name", "Strasse", "Ort", "PLZ",
    // "Ansprechpartner" and "Telefon" (section "Optiker") are all empty.
    bool CustomerDataEmpty = false;

    bool TandrelDeAt() const { return TandrelDe || TandrelAt; }

    // The twelve flags and the customer data from the settings object.
    static EditionSwitches FromIni(const TVyn6ViewerIni& aIni, bool aEditionMarker,
                                   bool aTandrelChPreset);
};

// Whether the seven customer settings of the customer-data frame are all empty.
bool CustomerDataAllEmpty(const TVyn6ViewerIni& aIni);

// The start page frame the main window creates.
enum class StartPageKind {
    Default,      // TFrameUebersicht
    Tandrel,      // TFrameUebersichtTandrel
    Nuvik,        // TFrameUebersichtNuvik
    Astrev,       // TFrameUebersichtAstrev (also QX)
    Wolkrath,     // TFrameUebersichtWolkrath
    Sorbel,       // TFrameUebersichtSorbel
    CustomerData, // TFrameInfoKundendatenEingeben instead of a start page
};

// Which rule decides at start whether the start page opens.
enum class StartPageRule {
    Unchanged, // the page chosen by "SeiteUebersichtAnzeigen"
    Tandrel,   // "UebersichtIstStartseite" set or "UvpHinweisButtonauswahl" empty
    Astrev,    // "UebersichtIstStartseite" set
};

// The edition colour of the Tandrel header and button bar ($A85E00).
QColor TandrelHeaderColor();
// The window colour with the edition marker file (15003376).
QColor EditionMarkerWindowColor();

// The header's ground where neither the document's title-bar colour nor the
// edition gives one. The title's colour follows the price kind (red,
// silver, white, or black for calculated prices in the Nuvik edition), and
// no one ground lets both a white and a black title read, so the ground
// follows the title: a dark blue under a light or red title, a light
// blue-grey under a dark one. Every one of the four title colours stands at
// a contrast of at least HeaderTitleMinimumContrast on its ground.
constexpr double HeaderTitleMinimumContrast = MinimumLargeTextContrast;
QColor HeaderGroundDark();
QColor HeaderGroundLight();
QColor DefaultHeaderGround(const QColor& aTitleColour);

struct MainWindowLook {
    StartPageKind StartPage = StartPageKind::Default;
    // The default start page shows the Parcelo introduction.
    bool ParceloIntroduction = false;
    StartPageRule StartRule = StartPageRule::Unchanged;

    // Header and logo panel.
    bool HeaderVisible = true;
    std::optional<QColor> HeaderColor;         // none: the form's colour
    bool HeaderHeightFromWolkrathLogo = false; // logo height + 9
    bool LogoPanelVisible = false;
    std::optional<QColor> LogoPanelColor;
    QString Logo; // "ImageTandrel1", "ImageWolkrath", "ImageNuvik" or empty
    // The header shows the button bar with the navigation and category
    // buttons (PanelButtonleisteHF, PanelTandrelButtons, ImageTandrel1);
    // the page viewer's own bar (PanelButtonleiste) is hidden then.
    bool TandrelButtonBar = false;
    bool PageViewerButtonBarVisible = true;

    // Window.
    std::optional<QColor> WindowColor;
    QString WindowCaption; // empty: the viewer text
    bool MenuEnabled = true;

    // Titles and captions.
    QString PageTitle = QStringLiteral("Preislistenseiten");
    QString CalculatedPriceSuffix;    // after the title for calculated prices
    QString ListPurchasePriceSuffix;  // after the title for list purchase prices
    bool EmpfVkCaptionUvp = false;    // "UVP" for "empf. VK"
    bool TandrelChPriceTypes = false; // the three level items per kind
    bool TitleBlackForCalculatedPrices = false;
    QString DruckvorgabenCaption; // empty: the form's caption
    QString WizardCaption;        // empty: the formula tool's default
    bool FormulaToolTandrelCaptions = false;
    // With those captions: the column captions of the formula tool's lens
    // and coating price lists, and the suffix of the wizard's group names.
    QStringList FormulaToolPriceColumnCaptions;
    QString WizardGroupNameSuffix;
    QString HelpDocument;           // empty: the default help document
    bool KalvoChangeNotice = false; // the document change notice names "KALVO"

    // Menu commands.
    bool ExportListenpreiseVisible = true;
    QString ExportKalkuliertePreiseCaption; // empty: the form's caption
    bool ProfDruckVisible = false;
    bool ProfDruckEnabled = false;
    bool ProfDruckEnabledBySetting = false; // "BestellparameterTandrelFtp"
    bool CloudVisible = false;
    bool CloudEnabledBySetting = false; // "BestellparameterTandrelFtp"
    bool GlasauswahlVisible = true;
    bool IgnoreShowPage4 = false; // "ShowPageNr=4" changes nothing
    bool UeberVisible = true;
    bool HinweiseIconsVisible = false;
    bool FormelnImportierenVisible = true;

    // Formula tool.
    bool EkSplitVisible = true;
    bool VoreinstellungPreiseEkGleich0Markieren = false;
};

MainWindowLook EditionLookFor(const EditionSwitches& aSwitches);

// The start-up choice: whether the start page opens (true) or the page
// viewer (false); no value keeps the page chosen before.
std::optional<bool> OpenStartPageAtStart(StartPageRule aRule, const TVyn6ViewerIni& aIni);

// ---------------------------------------------------------------------------
// Tandrel category buttons

struct TandrelButtonSpec {
    QString Caption;
    QColor Background;
    QColor Text;
};

// The name of the manufacturer's lens line for active wearers: the caption of
// the third category button (in the AT edition followed by
// ": Multimedia + Mobil"). A document's page group must carry this name.
QString TandrelAktivLinienName();

// The six buttons of the DE or AT edition. Raises EkvException ("Funktion
// nur für Tandrel AT/DE zulässig") in every other edition.
QList<TandrelButtonSpec> TandrelButtonSpecs(const EditionSwitches& aSwitches);

// The glyph of button aIndex: the caption centred on the background, the
// widest of all captions deciding the width (+14), aButtonHeight + 4 high;
// the first column is the transparent colour (fuchsia), which becomes
// transparent in the pixmap. A text colour of fuchsia raises EkvException.
QPixmap TandrelButtonGlyph(const QStringList& aCaptions, int aIndex, const QColor& aText,
                           const QColor& aBackground, int aButtonHeight = 32);

// The filter-list index of the page group named by a category caption. When
// the list has no such item, the text naming the group and the available
// ones is put on the clipboard and raised as EkvException.
int TandrelCategoryFilterIndex(const QString& aCaption, const QStringList& aFilterItems);

// The category button bar (PanelTandrelButtons): one tool button per spec,
// named "TandrelButton0".., in one row without gaps, the bar as wide as the
// buttons. A click looks the caption up in the page viewer's filter list
// (given by the window) and reports the index; a missing group is shown as
// an error (and left on the clipboard).
class TandrelCategoryBar : public QWidget {
    Q_OBJECT
public:
    TandrelCategoryBar(const EditionSwitches& aSwitches, QWidget* aParent = nullptr);

    // The page viewer's filter items (CbFilter), asked at each click.
    void SetFilterItemsSource(std::function<QStringList()> aSource)
    {
        fFilterItems = std::move(aSource);
    }
    const QList<QToolButton*>& Buttons() const { return fButtons; }
    const QStringList& Captions() const { return fCaptions; }

    // SbTandrelBtnClick for the button of that position.
    void ClickCategory(int aIndex);

signals:
    // Select this filter item and run the page viewer's filter change.
    void pageGroupChosen(int aFilterIndex, const QString& aCaption);

private:
    QList<QToolButton*> fButtons;
    QStringList fCaptions;
    std::function<QStringList()> fFilterItems;
};
