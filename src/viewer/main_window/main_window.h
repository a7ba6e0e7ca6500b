#pragma once
// TFormVyn6ViewerHf: the main window of the viewer. A header with the title
// of the current page, a page control of six pages without tab headers
// (start page, page viewer, lens selection, calculation, print page,
// sticker page) and the main menu "Datei", "Ansicht", "Extras", "Hilfe".
//
// Every page switch goes through SetActiveTabSheet, which offers to keep
// pending calculation input and asks for the calculation password. The
// password is compared without regard to case against the stored hash;
// after three wrong answers in a row the next question waits a few seconds.
//
// The calculation variant is chosen once, at set-up, from the settings and
// the document; a variant chosen later in the configuration dialog is used
// from the next start on (the window says so), so a variant that was never
// set up is never shown or saved.
//
// The formula-tool variant is always made (hidden when another variant is
// chosen): the formula export, the RM2 import and the start pages' wizard
// and formula import go to it whatever variant is shown.
//
// The window reaches the document through the application layer
// (PriceListDocument) and holds no model pointers of its own; the pages,
// the RM2 import (viewer/import), the print-order commands
// (services/print_orders) and the edition look (viewer/edition_look.h) are
// parts of their own that the window creates and calls.

#include "catalogue_types/price_field_types.h"
#include "viewer/edition_look.h"
#include "viewer/startup_controller.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class PriceListDocument;
class PrintOrderCommands;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolButton;
class Rm2Importer;
class StartPageFrame;
class TFormInternetProcs;
class TFrameDruck;
class TFrameDruckAufkleber;
class TFrameGlasauswahl;
class TFrameInfoKundendatenEingeben;
class TFrameKalkulationFormelTool;
class TFrameKalkulationTemplate;
class TFramePreislistenseiten;
class TVyn6ViewerIni;
class Tvyn6ViewerParamStr;
enum class CalculationVariant;
enum class StartPageCommand;

// Asks for a password and checks it: an empty answer of Cancel refuses;
// after three wrong answers in a row, each further question first waits.
class PasswordGate {
public:
    // Waits before the question after repeated failures (the delay in ms).
    using Wait = std::function<void(int aMilliseconds)>;
    static constexpr int FreeTries = 3;
    static constexpr int DelayMs = 3000;

    explicit PasswordGate(Wait aWait = {});
    // How long the next question waits (0 within the free tries).
    int NextDelay() const;
    // Records the outcome of one answer.
    void Answered(bool aRight);
    void WaitIfNeeded() const;
    int Failures() const { return FFailures; }

private:
    Wait FWait;
    int FFailures = 0;
};

// What the window gets from start-up.
struct MainWindowContext {
    TVyn6ViewerIni* Ini = nullptr;
    PriceListDocument* Document = nullptr;
    const Tvyn6ViewerParamStr* Params = nullptr;
    StartupState State;
    // Whether the settings file existed before this start.
    bool SettingsFileExisted = true;
    // The hidden window of the internet procedures (not owned; nil: the
    // window makes its own).
    TFormInternetProcs* InternetProcs = nullptr;
    // Switches the update timer on at the end of the set-up (tests leave
    // it off so that no request leaves the machine).
    bool StartUpdateTimer = true;
};

class TFormVyn6ViewerHf : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormVyn6ViewerHf(const MainWindowContext& aContext, QWidget* aParent = nullptr);
    ~TFormVyn6ViewerHf() override;

    // --- pages ---
    QWidget* ActiveTabSheet() const;
    // False when the switch was refused (password).
    bool SetActiveTabSheet(QWidget* aPage);
    TFrameKalkulationTemplate* ActualKalkulationsFrame() const { return FKalkulationsFrame; }
    // The variant the settings and the document name now (see the file
    // comment), and the one set up at start.
    CalculationVariant ActualKalkulationsVariante() const;
    CalculationVariant SetupKalkulationsVariante() const { return FSetupVariante; }

    // --- header and menus ---
    void SetSeitenbezeichnung();
    void UpdatePanelSeitenbezeichnungColor();
    void SetButtons();
    void SetButtonleiste();
    void CheckKVGVersionsAenderung();
    void SetLanguage();
    void SetDisableSave(bool aValue);
    bool DisableSave() const { return FDisableSave; }

    // --- language, price kind, variant ---
    void MiSpracheClick(QAction* aSender);
    void MiPreisanzeigeClick(QAction* aSender);
    void MiVarianteClick(QAction* aSender);
    void SetCheckMiEvynVarianteFromIni();
    QAction* MiSpracheFromIndex(int aIndex) const;
    QAction* MiEvynVarianteFromIndex(int aIndex) const;
    QAction* PriceKindAction(Tvyn6DesiPreis aKind) const;

    // --- commands ---
    void MiAnsichtClick(QAction* aSender);
    void MiDateiDruckClick();
    void MiKonfigurationClick();
    void MiExtrasFormelnexportierenClick();
    void MiExtrasFormelImportierenClick();
    void Backupimportieren1Click();
    void MiExtrasPDFPreislisteOeffnenClick();
    void MiOnlinehilfeClick();
    void MiHilfePremiumDruckClick();
    void MiProgrammversionClick();
    void MiHilfeParameterClick();
    void MiUeberClick();
    void MiHilfeHinweiseZuVerwendetenIconsClick();
    void MiInternetAktuelleInformationenClick();
    void MiInternetFernwartungClick();
    void MiInternetUpdateClick();
    void MiInternetUpdateDatenClick();
    void MiInternetUpdateProgrammClick();
    void SbNaviClick(QToolButton* aSender);
    void SbObenUntenClick();
    // The header's SbObenUnten shows the stored "Schieben": an arrow left
    // for 1, else an arrow right.
    void ShowSchiebenGlyph();
    void SbKalkulatorClick();
    void TimerUpdateTimer();
    // "Export Standardformat 6.x": list or calculated prices, the print
    // order, the cloud export and the export format.
    void Exportstandardformat1Click(bool aCalculatedPrices);
    // The message that ends a plain export: where the file went.
    static QString ExportDoneMessage(const QString& aZipFile);
    void MiDateiFTPUebertragungClick();
    void MiExtrasCloudClick();
    void Exportformat610xClick();
    // RM2 import and the removal of the imported data.
    void MiImportStandardformat6xClick();
    void MiImportierteDatenEntfernenClick();
    // Every lens and coating of the formula tool takes the standard formula
    // with the imported selling price one to one.
    void StandardformelUndImpVK1Zu1Zuweisen();
    // A command of the start page.
    void RunStartPageCommand(StartPageCommand aCommand);
    // The Tandrel category button of that filter item was clicked.
    void SbTandrelBtnClick(int aFilterIndex);

    // The text of "Programmversion" (shown in an information box).
    QString ProgrammversionText() const;
    QString ParameterText() const;
    // The help file "Hilfe" opens, or the message when none exists.
    struct HelpChoice {
        QString File;
        QString Message;
    };
    HelpChoice ChooseHelpFile() const;
    void SetStartupState(const StartupState& aState) { FState = aState; }
    QDateTime DatenDateiDatetime() const { return FState.DatenDateiDatetime; }

    // --- what tests replace ---
    // Opens a local file in the desktop's viewer; true when handed over.
    std::function<bool(const QString& aFile)> OpenLocalFile;
    // Chooses a file name: save or open, caption, default suffix, proposed name.
    std::function<QString(bool aSave, const QString& aSuffix, const QString& aProposed)> ChooseFile;
    // Starts the program an update installs or restarts (unset: detached).
    std::function<bool(const QString& aProgram, const QStringList& aArguments,
                       const QString& aFolder)>
        StartProgram;
    PasswordGate& KalkulationPasswordGate() { return FKalkulationGate; }
    PasswordGate& KonfigurationPasswordGate() { return FKonfigGate; }
    // The parts the window calls (tests replace their dialogs and uploads).
    Rm2Importer& Importer() { return *FImporter; }
    PrintOrderCommands& PrintOrders() { return *FPrintOrders; }
    const MainWindowLook& Look() const { return FLook; }
    const EditionSwitches& Switches() const { return FSwitches; }

    // --- controls (names of the form) ---
    QFrame* PanelSeitenbezeichnung;
    QFrame* PanelSeitenbezeichnungLogo;
    QFrame* PanelSeitenbezeichnungClient;
    QLabel* LabSeitebezeichnung;
    QLabel* LabEsWerdenImportiertePreiseVerwendet;
    QFrame* PanelButtonleisteHF;
    QFrame* PanelTandrelButtonsNavi;
    QFrame* PanelTandrelButtons;
    QToolButton* SbZurueck;
    QToolButton* SbVor;
    QToolButton* SbVerlauf;
    QToolButton* SbKleiner;
    QToolButton* SbEinsZuEins;
    QToolButton* SbGroesser;
    QToolButton* SbObenUnten;
    QToolButton* SbFavoritenZufuegen;
    QToolButton* SbFavoritenEntfernen;
    QToolButton* SbDruck;
    QToolButton* SbKalkulator;
    QStackedWidget* PageControl;
    QWidget* TsUebersicht;
    QWidget* TsPreislistenseiten;
    QWidget* TsGlasauswahl;
    QWidget* TsKalkulation;
    QWidget* TsDruck;
    QWidget* TsAufkleber;
    TFramePreislistenseiten* FramePreislistenseiten;
    // The lens selection, print and sticker pages are made when their page
    // is first shown or a command needs them: a start on the page viewer
    // builds and lays out none of them.
    TFrameGlasauswahl* FrameGlasauswahl();
    TFrameDruck* FrameDruck();
    TFrameDruckAufkleber* FrameDruckAufkleber();
    // Whether the page's frame has been made (pages with a frame made at
    // set-up: always true).
    bool PageFrameMade(const QWidget* aPage) const;
    // The start page frame, made like the three pages above (nullptr while
    // the customer-data frame stands in its place).
    StartPageFrame* FrameUebersicht();
    // The customer-data frame: nullptr until the start page is made, and in
    // the editions that show the start page instead.
    TFrameInfoKundendatenEingeben* FrameInfoKundendatenEingeben = nullptr;
    // Always made; the calculation page shows it when it is the chosen variant.
    TFrameKalkulationFormelTool* FrameKalkulationFormelTool = nullptr;
    // The category buttons of the Tandrel DE/AT editions (else nullptr).
    TandrelCategoryBar* TandrelButtons = nullptr;
    QTimer* TimerUpdate;

    QMenu* MenuDatei;
    QMenu* MenuAnsicht;
    QMenu* MenuExtras;
    QMenu* MenuHilfe;
    QAction* MiDateiDruck;
    QAction* MiKonfiguration;
    QAction* MiBeenden;
    QAction* MiAnsichtUebersicht;
    QAction* MiAnsichtPreislisteSeiten;
    QAction* MiAnsichtGlasauswahl;
    QAction* MiAnsichtKalkulation;
    QAction* MiAnsichtDruckVorgaben;
    QAction* MiAnsichtAufkleber;
    QActionGroup* AnsichtGroup;
    QMenu* MiAnsichtPreisanzeige;
    QActionGroup* PreisanzeigeGroup;
    std::array<QAction*, 11> MiPreisanzeige{}; // indexed by the kind's value
    QMenu* MiVariante;
    QActionGroup* VarianteGroup;
    std::array<QAction*, 3> MiVarianten{};
    QMenu* MiSprache;
    QActionGroup* SpracheGroup;
    std::array<QAction*, 3> MiSprachen{};
    QMenu* MiExportstandardformat;
    QAction* MiExportRm2Listenpreise;
    QAction* MiExportRm2Kalkuliertepreise;
    QAction* MiDateiFTPUebertragung;
    QAction* MiExtrasCloud;
    QActionGroup* ExportformatGroup;
    QAction* MiExportformat6103;
    QAction* MiExportformat6102;
    QAction* MiExportformat6101;
    QAction* MiImportStandardformat6x;
    QAction* MiImportierteDatenEntfernen;
    QAction* MiExtrasFormelnexportieren;
    QAction* MiExtrasFormelImportieren;
    QAction* Backupimportieren1;
    QMenu* MiInternet;
    QAction* MiInternetFernwartung;
    QAction* MiInternetAktuelleInformationen;
    QAction* MiInternetUpdate;
    QAction* MiInternetUpdateDaten;
    QAction* MiInternetUpdateProgramm;
    QAction* MiExtrasPDFPreislisteOeffnen;
    QAction* MiOnlinehilfe;
    QAction* MiHilfePremiumDruck;
    QAction* MiProgrammversion;
    QAction* MiHilfeParameter;
    QAction* MiUeber;
    QAction* MiHilfeHinweiseZuVerwendetenIcons;

    // Lays out the header bar: the category and navigation buttons in one
    // row, or stacked (navigation above) when the bar is too narrow.
    void FormResize();

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FormCreate();
    void CreateHeader();
    void CreatePages();
    void CreateMenu();
    void SetupLanguageAndPriceMenus();
    bool AskPassword(PasswordGate& aGate, bool (TVyn6ViewerIni::*aMatches)(const QString&) const);
    void ApplyShowPageNr();
    void CreateStartPageFrame();
    void CreateFormelToolFrame();
    // Makes the frame of the page if it belongs to one made on first use.
    void EnsurePageFrame(QWidget* aPage);
    // The edition's window colour on a page frame, set when the window is made.
    void ApplyWindowColour(QWidget* aFrame) const;
    void ApplyHeaderLook();
    void ApplyFormelToolSettings();
    // The formula tool takes the data model's objects anew (after an import).
    void RefetchFormelToolModel();
    void ShowCommandError(const std::function<void()>& aCommand);
    // The "Ansicht" item of a page.
    QAction* AnsichtItemOf(QWidget* aPage) const;
    void SaveCloseState();
    QString DataFile(const QString& aName) const;
    TFormInternetProcs& InternetProcs();
    void ShowMessage(const QString& aMessage);

    TVyn6ViewerIni& FIni;
    PriceListDocument& FDocument;
    MainWindowContext FContext;
    StartupState FState;
    CalculationVariant FSetupVariante;
    TFrameKalkulationTemplate* FKalkulationsFrame = nullptr;
    StartPageFrame* FFrameUebersicht = nullptr;
    bool FStartPageMade = false;
    TFrameGlasauswahl* FFrameGlasauswahl = nullptr;
    TFrameDruck* FFrameDruck = nullptr;
    TFrameDruckAufkleber* FFrameDruckAufkleber = nullptr;
    EditionSwitches FSwitches;
    MainWindowLook FLook;
    std::unique_ptr<Rm2Importer> FImporter;
    std::unique_ptr<PrintOrderCommands> FPrintOrders;
    bool FFormelToolRefetched = false;
    std::unique_ptr<TFormInternetProcs> FOwnInternetProcs;
    PasswordGate FKalkulationGate;
    PasswordGate FKonfigGate;
    bool FDisableSave = false;
    bool FDestroyed = false;
};
