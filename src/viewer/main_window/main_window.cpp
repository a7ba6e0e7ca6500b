/*
 * Builds and runs the viewer's main window: a header with the page title, a note on imported
 * prices and an edition-dependent button bar, six pages in a stacked widget (each inside a scroll
 * area), and a menu bar whose actions call the handlers below. FormCreate performs the set-up in
 * an order the steps depend on: first the edition's switches and look, which the header, menus and
 * frames read, then the page viewer and calculation frame, which are made at once, then the
 * language, price kind and saved window state. The start, lens selection, print and sticker frames
 * are made only when first needed, through their accessors, so every later step checks them for
 * null. Each page switch goes through SetActiveTabSheet, which asks for the calculation password
 * through a PasswordGate that adds a delay after repeated wrong answers. Export, print-order and
 * import commands go to helper objects made in FormCreate, and closing the window saves its
 * position and pane widths to the ini.
 */
#include "viewer/main_window/main_window.h"

#include "base/colors.h"
#include "base/command_line.h"
#include "base/controls/dialog_answerer.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/date_tools.h"
#include "base/exceptions.h"
#include "base/number_format.h"
#include "base/string_list.h"
#include "base/texts/language_types.h"
#include "base/version_info.h"
#include "calculation/calculation_page.h"
#include "calculation/formula_tool/edition_captions.h"
#include "calculation/formula_tool/formula_tool_main.h"
#include "calculation/formula_tool_calculation_frame.h"
#include "calculation/simple_calculation_frame.h"
#include "calculation/swiss_calculation_frame.h"
#include "document/app/price_list_document.h"
#include "document/records/document_settings.h"
#include "services/internet_procs.h"
#include "services/print_orders/print_order_export.h"
#include "services/print_orders/print_order_file.h"
#include "services/online_info_form.h"
#include "services/remote_maintenance.h"
#include "services/update_procs.h"
#include "viewer/configuration_dialog.h"
#include "viewer/global_objects.h"
#include "viewer/import/reserved_variables.h"
#include "viewer/import/rm2_import.h"
#include "viewer/lens_selection/lens_selection_frame.h"
#include "viewer/main_window/menu_mnemonics.h"
#include "viewer/page_viewer.h"
#include "viewer/qt_translations.h"
#include "viewer/printing/print_frame.h"
#include "viewer/printing/sticker_frame.h"
#include "viewer/printing/technical_drawing_window.h"
#include "settings/viewer_ini.h"
#include "settings/viewer_texts.h"
#include "viewer/splash_window.h"
#include "viewer/start_pages/customer_data_frame.h"
#include "viewer/start_pages/start_page_frame.h"
#include "viewer/start_pages/start_page_tandrel.h"
#include "viewer/view_choices.h"
#include "viewer/window_position.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using T = TkvLanguageItems_Vyn6Viewer;

// Turns a time into a twelve-digit stamp: four digits of year, then two each of month, day, hour
// and minute. An invalid time gives an empty string. CheckKVGVersionsAenderung compares these
// stamps to detect a new data file, so a change of seconds alone never counts.
QString Ymdhn(const QDateTime& aTime)
{
    return aTime.isValid() ? aTime.toString(QStringLiteral("yyyyMMddHHmm")) : QString();
}

// The default wait of PasswordGate. It keeps the interface painting and reacting while the delay
// runs, rather than blocking the thread for the whole time.
void WaitProcessingEvents(int aMilliseconds)
{
    QElapsedTimer lTimer;
    lTimer.start();
    // Each round handles events for at most 50 ms and then sleeps 20 ms, so the wait can end up to
    // about one round (roughly 70 ms) after aMilliseconds. Zero or a negative value returns at
    // once, without any round.
    while (lTimer.elapsed() < aMilliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// Runs a modal file dialog for one file type. In save mode any name may be typed; in open mode
// only an existing file can be chosen. An empty aProposed leaves the dialog's own starting choice.
QString ChooseFileWithDialog(QWidget* aOwner, bool aSave, const QString& aSuffix,
                             const QString& aProposed)
{
    QFileDialog lDialog(aOwner);
    lDialog.setAcceptMode(aSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    lDialog.setFileMode(aSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // In save mode, a name typed without an extension gets aSuffix appended: with "cft", a typed
    // "Formeln" becomes "Formeln.cft".
    lDialog.setDefaultSuffix(aSuffix);
    // The suffix is both the filter's label and its only pattern: aSuffix "zip" gives the filter
    // "zip (*.zip)".
    lDialog.setNameFilter(QStringLiteral("%1 (*.%1)").arg(aSuffix));
    if (!aProposed.isEmpty())
        lDialog.selectFile(aProposed);
    // A cancelled dialog, or an accepted one with no file, returns an empty string. Every caller
    // reads empty as "nothing chosen" and stops.
    if (RunDialog(lDialog) != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
        return {};
    return lDialog.selectedFiles().constFirst();
}

} // namespace

// --- password gate -----------------------------------------------------------------

PasswordGate::PasswordGate(Wait aWait)
    : FWait(aWait ? std::move(aWait) : Wait(&WaitProcessingEvents))
{
}

// The constructor falls back to WaitProcessingEvents when it is given an empty wait function, so
// FWait can always be called. The first FreeTries wrong answers cost nothing. Once the failure
// count reaches FreeTries, every further question waits DelayMs before it appears, until a right
// answer resets the count.
int PasswordGate::NextDelay() const
{
    return FFailures >= FreeTries ? DelayMs : 0;
}

void PasswordGate::Answered(bool aRight)
{
    // A right answer sets the count back to zero, so the delay stops at once; each wrong answer
    // adds one. A cancelled question is not an answer and is never counted here (AskPassword
    // returns before calling this).
    FFailures = aRight ? 0 : FFailures + 1;
}

void PasswordGate::WaitIfNeeded() const
{
    // Called before the question is shown, so the delay falls between attempts and never after a
    // right answer.
    if (const int lDelay = NextDelay(); lDelay > 0)
        FWait(lDelay);
}

// --- construction ----------------------------------------------------------------------

TFormVyn6ViewerHf::TFormVyn6ViewerHf(const MainWindowContext& aContext, QWidget* aParent)
    : QMainWindow(aParent), FIni(*aContext.Ini), FDocument(*aContext.Document), FContext(aContext),
      FState(aContext.State)
{
    // OpenLocalFile and ChooseFile are replaceable function members. They are set before
    // FormCreate runs, because callbacks made there, such as the print orders' export file choice,
    // call ChooseFile later.
    setObjectName(QStringLiteral("FormVyn6ViewerHf"));
    // Opens a local file with the desktop's default program for its type, and returns whether that
    // worked.
    OpenLocalFile = [](const QString& aFile) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(aFile));
    };
    // Binds the file dialog to this window as its owner; the dialog's result comes back unchanged,
    // including the empty string for a cancel.
    ChooseFile = [this](bool aSave, const QString& aSuffix, const QString& aProposed) {
        return ChooseFileWithDialog(this, aSave, aSuffix, aProposed);
    };
    // All widgets, menus and frames come into being here, so no other member may be used before
    // the constructor has finished.
    FormCreate();
}

TFormVyn6ViewerHf::~TFormVyn6ViewerHf()
{
    // Destroy: the page viewer, then the active calculation variant.
    if (!FDestroyed) {
        // FDestroyed makes the tear-down run once. The page viewer always exists after FormCreate.
        // The lens selection, print and sticker frames exist only if they were shown or used, so
        // each is checked for null, and the active calculation frame goes last.
        FDestroyed = true;
        FramePreislistenseiten->DoDestroy();
        if (FFrameGlasauswahl)
            FFrameGlasauswahl->DoDestroy();
        if (FFrameDruck)
            FFrameDruck->DoDestroy();
        if (FFrameDruckAufkleber)
            FFrameDruckAufkleber->DoDestroy();
        if (FKalkulationsFrame)
            FKalkulationsFrame->DoDestroy();
    }
    // Clears the formula tool's edition captions that CreateFormelToolFrame set before the formula
    // tool's pages were made.
    SetFormulaToolEditionCaptions({});
}

void TFormVyn6ViewerHf::CreateHeader()
{
    // The header panel holds, from left to right, a client part (the title row above the button
    // bar) and the logo panel. Its minimum height is 44 px.
    PanelSeitenbezeichnung = new QFrame(this);
    PanelSeitenbezeichnung->setObjectName(QStringLiteral("PanelSeitenbezeichnung"));
    PanelSeitenbezeichnung->setAutoFillBackground(true);
    PanelSeitenbezeichnung->setMinimumHeight(44);
    auto* lHeader = new QHBoxLayout(PanelSeitenbezeichnung);
    lHeader->setContentsMargins(0, 0, 0, 0);
    lHeader->setSpacing(0);
    PanelSeitenbezeichnungClient = new QFrame(PanelSeitenbezeichnung);
    PanelSeitenbezeichnungClient->setObjectName(QStringLiteral("PanelSeitenbezeichnungClient"));
    auto* lClient = new QVBoxLayout(PanelSeitenbezeichnungClient);
    lClient->setContentsMargins(8, 3, 10, 3);
    auto* lTitleRow = new QHBoxLayout;
    LabSeitebezeichnung = new QLabel(PanelSeitenbezeichnungClient);
    LabSeitebezeichnung->setObjectName(QStringLiteral("LabSeitebezeichnung"));
    // The page title copies the label's font and makes it bold at 27 px.
    // UpdatePanelSeitenbezeichnungColor later picks its colour with the minimum contrast for large
    // text.
    QFont lTitleFont = LabSeitebezeichnung->font();
    lTitleFont.setBold(true);
    lTitleFont.setPixelSize(27);
    LabSeitebezeichnung->setFont(lTitleFont);
    lTitleRow->addWidget(LabSeitebezeichnung, 1);
    LabEsWerdenImportiertePreiseVerwendet = new QLabel(
        QStringLiteral("Es werden importierte Preise verwendet"), PanelSeitenbezeichnungClient);
    LabEsWerdenImportiertePreiseVerwendet->setObjectName(
        QStringLiteral("LabEsWerdenImportiertePreiseVerwendet"));
    LabEsWerdenImportiertePreiseVerwendet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hidden at first. FormCreate shows it only when the document reports that imported prices are
    // used.
    LabEsWerdenImportiertePreiseVerwendet->hide();
    lTitleRow->addWidget(LabEsWerdenImportiertePreiseVerwendet);
    lClient->addLayout(lTitleRow);

    // The button bar holds the edition's category panel on the left, a stretch, and the navigation
    // buttons on the right. FormResize may stack the two panels when the bar is too narrow for one
    // row.
    PanelButtonleisteHF = new QFrame(PanelSeitenbezeichnungClient);
    PanelButtonleisteHF->setObjectName(QStringLiteral("PanelButtonleisteHF"));
    auto* lBar = new QHBoxLayout(PanelButtonleisteHF);
    lBar->setContentsMargins(0, 0, 0, 0);
    PanelTandrelButtons = new QFrame(PanelButtonleisteHF);
    PanelTandrelButtons->setObjectName(QStringLiteral("PanelTandrelButtons"));
    lBar->addWidget(PanelTandrelButtons);
    lBar->addStretch(1);
    PanelTandrelButtonsNavi = new QFrame(PanelButtonleisteHF);
    PanelTandrelButtonsNavi->setObjectName(QStringLiteral("PanelTandrelButtonsNavi"));
    auto* lNavi = new QHBoxLayout(PanelTandrelButtonsNavi);
    lNavi->setContentsMargins(0, 0, 0, 0);
    lNavi->setSpacing(1);
    // Makes a flat 32 x 32 tool button in the navigation panel and appends it to that panel's
    // layout. The order of the calls below is therefore the buttons' order from left to right.
    auto lButton = [&](const char* aName, const QString& aHint, const QString& aText) {
        auto* b = new QToolButton(PanelTandrelButtonsNavi);
        b->setObjectName(QString::fromLatin1(aName));
        b->setAutoRaise(true);
        b->setFixedSize(32, 32);
        b->setToolTip(aHint);
        b->setText(aText);
        lNavi->addWidget(b);
        return b;
    };
    SbZurueck = lButton("SbZurueck", QStringLiteral("Zurückblättern"), QStringLiteral("\u25C0"));
    SbVor = lButton("SbVor", QStringLiteral("Vorblättern"), QStringLiteral("\u25B6"));
    SbVerlauf = lButton("SbVerlauf", QStringLiteral("Verlauf"), QStringLiteral("\u2630"));
    SbKleiner = lButton("SbKleiner", QStringLiteral("verkleinern"), QStringLiteral("\u2212"));
    SbEinsZuEins = lButton("SbEinsZuEins", QStringLiteral("original Größe"), QStringLiteral("1:1"));
    SbGroesser = lButton("SbGroesser", QStringLiteral("vergrößern"), QStringLiteral("+"));
    SbObenUnten =
        lButton("SbObenUnten", QStringLiteral("rechten oder linken Seitenbereich anzeigen"),
                QString());
    // The shift button's glyph depends on the stored shift direction, so it is set as soon as the
    // button exists, before any click.
    ShowSchiebenGlyph();
    SbFavoritenZufuegen = lButton("SbFavoritenZufuegen", QStringLiteral("Favorit zufügen"),
                                  QStringLiteral("\u2605+"));
    SbFavoritenEntfernen = lButton("SbFavoritenEntfernen", QStringLiteral("Favorit entfernen"),
                                   QStringLiteral("\u2605\u2212"));
    SbDruck = lButton("SbDruck", QStringLiteral("Drucken"), QString());
    // The print button shows a word rather than a symbol. SetLanguage sets the word again when the
    // language changes.
    SetPrintButtonWord(SbDruck);
    SbKalkulator = lButton("SbKalkulator", QStringLiteral("Kalkulation"), QStringLiteral("\u03A3"));
    // These buttons mirror the page viewer's own buttons. Each click goes to SbNaviClick with the
    // button that was clicked, and SbNaviClick acts only while the price list pages are shown. The
    // shift and calculator buttons have their own handlers: one must also update its glyph, the
    // other switches pages.
    for (QToolButton* b : {SbZurueck, SbVor, SbVerlauf, SbKleiner, SbEinsZuEins, SbGroesser,
                           SbFavoritenZufuegen, SbFavoritenEntfernen, SbDruck})
        connect(b, &QToolButton::clicked, this, [this, b] { SbNaviClick(b); });
    connect(SbObenUnten, &QToolButton::clicked, this, [this] { SbObenUntenClick(); });
    connect(SbKalkulator, &QToolButton::clicked, this, [this] { SbKalkulatorClick(); });
    lBar->addWidget(PanelTandrelButtonsNavi);
    lClient->addWidget(PanelButtonleisteHF);
    lHeader->addWidget(PanelSeitenbezeichnungClient, 1);

    // The logo panel keeps a fixed width of 127 px. FormCreate hides it in editions without a
    // logo.
    PanelSeitenbezeichnungLogo = new QFrame(PanelSeitenbezeichnung);
    PanelSeitenbezeichnungLogo->setObjectName(QStringLiteral("PanelSeitenbezeichnungLogo"));
    PanelSeitenbezeichnungLogo->setFixedWidth(127);
    lHeader->addWidget(PanelSeitenbezeichnungLogo);
}

void TFormVyn6ViewerHf::CreatePages()
{
    // The six pages are added in this order, but no code relies on their index: SetActiveTabSheet
    // finds a page by searching the scroll areas for it.
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Each page sits in a scroll area: a page that needs more room than the
    // window has scrolls instead of making the window wider or higher than
    // the screen. A page that fits fills the window without scroll bars.
    auto lPage = [this](const char* aName) {
        // With setWidgetResizable, a page that fits grows to the viewport, and a page that does
        // not keeps its size hint. This is what lets small pages fill the window while large ones
        // scroll.
        auto* lScroller = new QScrollArea(PageControl);
        lScroller->setObjectName(QString::fromLatin1(aName) + QStringLiteral("Scroller"));
        lScroller->setFrameShape(QFrame::NoFrame);
        lScroller->setWidgetResizable(true);
        // The inner widget, not its scroll area, is returned and kept in the Ts members.
        // ActiveTabSheet unwraps the current scroll area, so comparisons with these members work.
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(aName));
        // The page layout has no margins, so the frame added to it later fills the whole page.
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        lScroller->setWidget(p);
        PageControl->addWidget(lScroller);
        return p;
    };
    TsUebersicht = lPage("TsUebersicht");
    TsPreislistenseiten = lPage("TsPreislistenseiten");
    TsGlasauswahl = lPage("TsGlasauswahl");
    TsKalkulation = lPage("TsKalkulation");
    TsDruck = lPage("TsDruck");
    TsAufkleber = lPage("TsAufkleber");
}

namespace {

QAction* AddItem(QMenu* aMenu, const char* aName, const QString& aCaption)
{
    // Adds an entry with a German caption and an object name. SetLanguage later replaces most of
    // these captions with texts of the chosen language.
    QAction* a = aMenu->addAction(aCaption);
    a->setObjectName(QString::fromLatin1(aName));
    return a;
}

} // namespace

void TFormVyn6ViewerHf::CreateMenu()
{
    // Builds the File, View, Extras and Help menus, and connects each action to its handler here,
    // once. The shortcuts use the platform's standard keys for print, quit and help.
    QMenuBar* lBar = menuBar();
    MenuDatei = lBar->addMenu(QStringLiteral("Datei"));
    MenuDatei->setObjectName(QStringLiteral("MenuDatei"));
    MiDateiDruck = AddItem(MenuDatei, "MiDateiDruck", QStringLiteral("Druck"));
    MiKonfiguration = AddItem(MenuDatei, "MiKonfiguration", QStringLiteral("Konfiguration"));
    MenuDatei->addSeparator();
    MiBeenden = AddItem(MenuDatei, "MiBeenden", QStringLiteral("Beenden"));
    MiDateiDruck->setShortcut(QKeySequence::Print);
    MiBeenden->setShortcut(QKeySequence::Quit);
    connect(MiDateiDruck, &QAction::triggered, this, [this] { MiDateiDruckClick(); });
    connect(MiKonfiguration, &QAction::triggered, this, [this] { MiKonfigurationClick(); });
    connect(MiBeenden, &QAction::triggered, this, [this] { close(); });

    MenuAnsicht = lBar->addMenu(QStringLiteral("Ansicht"));
    MenuAnsicht->setObjectName(QStringLiteral("MenuAnsicht"));
    AnsichtGroup = new QActionGroup(this);
    // The view entries form an exclusive group, so only one page carries the check mark.
    AnsichtGroup->setExclusive(true);
    MiAnsichtUebersicht = AddItem(MenuAnsicht, "MiAnsichtUebersicht", QStringLiteral("Übersicht"));
    MiAnsichtPreislisteSeiten =
        AddItem(MenuAnsicht, "MiAnsichtPreislisteSeiten", QStringLiteral("Preislistenseiten"));
    MiAnsichtGlasauswahl =
        AddItem(MenuAnsicht, "MiAnsichtGlasauswahl", QStringLiteral("Glasauswahl"));
    MiAnsichtKalkulation =
        AddItem(MenuAnsicht, "MiAnsichtKalkulation", QStringLiteral("Kalkulation"));
    MiAnsichtDruckVorgaben =
        AddItem(MenuAnsicht, "MiAnsichtDruckVorgaben", QStringLiteral("Druckvorgaben"));
    MiAnsichtAufkleber = AddItem(MenuAnsicht, "MiAnsichtAufkleber", QStringLiteral("Aufkleber"));
    // The entries are checkable, but triggering one only asks for a page switch. SetActiveTabSheet
    // then checks the entry of the page actually shown, which is still the old page when the
    // calculation password is refused.
    for (QAction* a : {MiAnsichtUebersicht, MiAnsichtPreislisteSeiten, MiAnsichtGlasauswahl,
                       MiAnsichtKalkulation, MiAnsichtDruckVorgaben, MiAnsichtAufkleber}) {
        a->setCheckable(true);
        AnsichtGroup->addAction(a);
        // The page switch decides the check mark.
        connect(a, &QAction::triggered, this, [this, a] { MiAnsichtClick(a); });
    }
    // A first check mark until FormCreate switches to the start page or the price list pages.
    MiAnsichtPreislisteSeiten->setChecked(true);
    MenuAnsicht->addSeparator();
    MiAnsichtPreisanzeige = MenuAnsicht->addMenu(QStringLiteral("Preisanzeige"));
    MiAnsichtPreisanzeige->setObjectName(QStringLiteral("MiAnsichtPreisanzeige"));
    PreisanzeigeGroup = new QActionGroup(this);
    PreisanzeigeGroup->setExclusive(true);
    // The price kinds appear in PriceKindMenuOrder, but each action is stored at its kind's index
    // and carries the kind as data. MiPreisanzeigeClick and PriceKindAction therefore reach an
    // entry by its kind, never by its position in the menu.
    for (Tvyn6DesiPreis lKind : PriceKindMenuOrder()) {
        const PriceKindItem& lItem = PriceKindItems()[lKind];
        QAction* a = MiAnsichtPreisanzeige->addAction(lItem.Caption);
        a->setObjectName(lItem.Name);
        a->setCheckable(true);
        a->setData(int(lKind));
        PreisanzeigeGroup->addAction(a);
        MiPreisanzeige[lKind] = a;
        connect(a, &QAction::triggered, this, [this, a] { MiPreisanzeigeClick(a); });
    }
    // A first choice until SetupLanguageAndPriceMenus checks the stored price kind.
    MiPreisanzeige[dpVk]->setChecked(true);
    MiVariante = MenuAnsicht->addMenu(QStringLiteral("Variante"));
    MiVariante->setObjectName(QStringLiteral("MiVariante"));
    VarianteGroup = new QActionGroup(this);
    MiSprache = MenuAnsicht->addMenu(QStringLiteral("Sprache"));
    MiSprache->setObjectName(QStringLiteral("MiSprache"));
    SpracheGroup = new QActionGroup(this);
    const QStringList lSprachen = {QStringLiteral("Deutsch"), QStringLiteral("Français"),
                                   QStringLiteral("Italiano")};
    // One loop makes the three variant entries and the three language entries. Entry n sits at
    // index n - 1 of MiVarianten and MiSprachen, which the FromIndex functions rely on. The
    // language captions are placeholders until SetupLanguageAndPriceMenus gives the document's
    // language names.
    for (int n = 1; n <= 3; ++n) {
        QAction* v = MiVariante->addAction(QStringLiteral("Variante %1").arg(n));
        v->setObjectName(QStringLiteral("MiVariante%1").arg(n));
        v->setCheckable(true);
        VarianteGroup->addAction(v);
        MiVarianten[n - 1] = v;
        connect(v, &QAction::triggered, this, [this, v] { MiVarianteClick(v); });
        QAction* s = MiSprache->addAction(lSprachen[n - 1]);
        s->setObjectName(QStringLiteral("MiSprache%1").arg(n));
        s->setCheckable(true);
        SpracheGroup->addAction(s);
        MiSprachen[n - 1] = s;
        connect(s, &QAction::triggered, this, [this, s] { MiSpracheClick(s); });
    }
    // A first check until SetCheckMiEvynVarianteFromIni checks the stored variant.
    MiVarianten[0]->setChecked(true);

    MenuExtras = lBar->addMenu(QStringLiteral("Extras"));
    MenuExtras->setObjectName(QStringLiteral("MenuExtras"));
    MiExportstandardformat = MenuExtras->addMenu(QStringLiteral("Export Standardformat 6.x"));
    MiExportstandardformat->setObjectName(QStringLiteral("MiExportstandardformat"));
    MiExportRm2Listenpreise =
        AddItem(MiExportstandardformat, "MiExportRm2Listenpreise", QStringLiteral("Listenpreise"));
    MiExportRm2Kalkuliertepreise = AddItem(MiExportstandardformat, "MiExportRm2Kalkuliertepreise",
                                           QStringLiteral("kalkulierte Preise"));
    MiDateiFTPUebertragung =
        AddItem(MiExportstandardformat, "MiDateiFTPUebertragung", QStringLiteral("prof. Druck"));
    MiExtrasCloud = AddItem(MiExportstandardformat, "MiExtrasCloud", QStringLiteral("Cloud"));
    MiExportstandardformat->addSeparator();
    ExportformatGroup = new QActionGroup(this);
    MiExportformat6103 = AddItem(MiExportstandardformat, "MiExportformat6103",
                                 QStringLiteral("Exportformat 6.10.3"));
    MiExportformat6102 = AddItem(MiExportstandardformat, "MiExportformat6102",
                                 QStringLiteral("Exportformat 6.10.2"));
    MiExportformat6101 = AddItem(MiExportstandardformat, "MiExportformat6101",
                                 QStringLiteral("Exportformat 6.10.1"));
    // The three export formats form an exclusive group. A trigger of any of them runs
    // Exportformat610xClick, which reads the check marks rather than the sender.
    for (QAction* a : {MiExportformat6103, MiExportformat6102, MiExportformat6101}) {
        a->setCheckable(true);
        ExportformatGroup->addAction(a);
    }
    // 6.10.3 is checked at start, and Exportformat610xClick falls back to it when neither of the
    // other two is checked.
    MiExportformat6103->setChecked(true);
    // The list price export and the calculated price export share one handler; the flag says
    // whether calculated prices are exported.
    connect(MiExportRm2Listenpreise, &QAction::triggered, this,
            [this] { Exportstandardformat1Click(false); });
    connect(MiExportRm2Kalkuliertepreise, &QAction::triggered, this,
            [this] { Exportstandardformat1Click(true); });
    connect(MiDateiFTPUebertragung, &QAction::triggered, this,
            [this] { MiDateiFTPUebertragungClick(); });
    connect(MiExtrasCloud, &QAction::triggered, this, [this] { MiExtrasCloudClick(); });
    connect(ExportformatGroup, &QActionGroup::triggered, this, [this] { Exportformat610xClick(); });
    MiImportStandardformat6x = AddItem(MenuExtras, "MiImportStandardformat6x",
                                       QStringLiteral("Import Standardformat 6.x"));
    MiImportierteDatenEntfernen = AddItem(MenuExtras, "MiImportierteDatenEntfernen",
                                          QStringLiteral("Importierte Daten entfernen"));
    MenuExtras->addSeparator();
    connect(MiImportStandardformat6x, &QAction::triggered, this,
            [this] { MiImportStandardformat6xClick(); });
    connect(MiImportierteDatenEntfernen, &QAction::triggered, this,
            [this] { MiImportierteDatenEntfernenClick(); });
    MiExtrasFormelnexportieren =
        AddItem(MenuExtras, "MiExtrasFormelnexportieren", QStringLiteral("Formeln exportieren"));
    MiExtrasFormelImportieren =
        AddItem(MenuExtras, "MiExtrasFormelImportieren", QStringLiteral("Formeln importieren"));
    Backupimportieren1 =
        AddItem(MenuExtras, "Backupimportieren1", QStringLiteral("Backup importieren"));
    MenuExtras->addSeparator();
    connect(MiExtrasFormelnexportieren, &QAction::triggered, this,
            [this] { MiExtrasFormelnexportierenClick(); });
    connect(MiExtrasFormelImportieren, &QAction::triggered, this,
            [this] { MiExtrasFormelImportierenClick(); });
    connect(Backupimportieren1, &QAction::triggered, this, [this] { Backupimportieren1Click(); });
    MiInternet = MenuExtras->addMenu(QStringLiteral("Internet"));
    MiInternet->setObjectName(QStringLiteral("MiInternet"));
    MiInternetFernwartung =
        AddItem(MiInternet, "MiInternetFernwartung", QStringLiteral("Fernwartung"));
    // The remote maintenance entry is made, wired and given its caption, but stays hidden.
    MiInternetFernwartung->setVisible(false);
    MiInternet->addSeparator();
    MiInternetAktuelleInformationen = AddItem(MiInternet, "MiInternetAktuelleInformationen",
                                              QStringLiteral("aktuelle Informationen"));
    MiInternetUpdate = AddItem(MiInternet, "MiInternetUpdate", QStringLiteral("Internet-Update"));
    MiInternetUpdateDaten =
        AddItem(MiInternet, "MiInternetUpdateDaten", QStringLiteral("Internet-Update Daten"));
    MiInternetUpdateProgramm =
        AddItem(MiInternet, "MiInternetUpdateProgramm", QStringLiteral("Internet-Update Programm"));
    connect(MiInternetFernwartung, &QAction::triggered, this,
            [this] { MiInternetFernwartungClick(); });
    connect(MiInternetAktuelleInformationen, &QAction::triggered, this,
            [this] { MiInternetAktuelleInformationenClick(); });
    connect(MiInternetUpdate, &QAction::triggered, this, [this] { MiInternetUpdateClick(); });
    connect(MiInternetUpdateDaten, &QAction::triggered, this,
            [this] { MiInternetUpdateDatenClick(); });
    connect(MiInternetUpdateProgramm, &QAction::triggered, this,
            [this] { MiInternetUpdateProgrammClick(); });
    MenuExtras->addSeparator();
    MiExtrasPDFPreislisteOeffnen = AddItem(MenuExtras, "MiExtrasPDFPreislisteOeffnen",
                                           QStringLiteral("PDF-Preisliste öffnen"));
    connect(MiExtrasPDFPreislisteOeffnen, &QAction::triggered, this,
            [this] { MiExtrasPDFPreislisteOeffnenClick(); });

    MenuHilfe = lBar->addMenu(QStringLiteral("Hilfe"));
    MenuHilfe->setObjectName(QStringLiteral("MenuHilfe"));
    MiOnlinehilfe = AddItem(MenuHilfe, "MiOnlinehilfe", QStringLiteral("Hilfe"));
    MiHilfePremiumDruck =
        AddItem(MenuHilfe, "MiHilfePremiumDruck", QStringLiteral("Premium-Druck"));
    MiProgrammversion = AddItem(MenuHilfe, "MiProgrammversion", QStringLiteral("Programmversion"));
    MiHilfeParameter = AddItem(MenuHilfe, "MiHilfeParameter", QStringLiteral("Parameter"));
    MenuHilfe->addSeparator();
    MiUeber = AddItem(MenuHilfe, "MiUeber", QStringLiteral("Über"));
    MenuHilfe->addSeparator();
    MiHilfeHinweiseZuVerwendetenIcons = AddItem(MenuHilfe, "MiHilfeHinweiseZuVerwendetenIcons",
                                                QStringLiteral("Hinweise zu verwendeten Icons"));
    MiOnlinehilfe->setShortcut(QKeySequence::HelpContents);
    connect(MiOnlinehilfe, &QAction::triggered, this, [this] { MiOnlinehilfeClick(); });
    connect(MiHilfePremiumDruck, &QAction::triggered, this, [this] { MiHilfePremiumDruckClick(); });
    connect(MiProgrammversion, &QAction::triggered, this, [this] { MiProgrammversionClick(); });
    connect(MiHilfeParameter, &QAction::triggered, this, [this] { MiHilfeParameterClick(); });
    connect(MiUeber, &QAction::triggered, this, [this] { MiUeberClick(); });
    connect(MiHilfeHinweiseZuVerwendetenIcons, &QAction::triggered, this,
            [this] { MiHilfeHinweiseZuVerwendetenIconsClick(); });
}

// The steps below depend on each other's order. The edition's look comes before any widget. The
// widgets and menus come before the frames that use them. The calculation frame comes before the
// language and price kind that update it. Nothing here may assume that the start, lens selection,
// print or sticker frame exists; a step that needs one makes it.
void TFormVyn6ViewerHf::FormCreate()
{
    // A settings file that cannot be written is shown once, not with every write.
    ReportSettingsWriteErrorsInMessageBox(FIni);
    // The settings the set-up writes go to the file in one save at its end.
    TVyn6ViewerIni::WriteBatch lSettingsBatch(FIni);
    // The document's settings, read by many steps below: calculation defaults, whether the start
    // page is shown, the expiry warning and the update commands.
    const Tvyn6EvynVorgaben& lVorgaben = FDocument.settings();
    // The edition decides the look, once.
    FSwitches = EditionSwitches::FromIni(FIni, EditionMarkerFileExists(FIni.DataDir()),
                                         FDocument.edition().TandrelChPreset);
    // FSwitches come from the ini, from whether a marker file exists in the data directory, and
    // from the document's preset. FLook is derived from them once and read by the header, menus,
    // frames and later handlers, so both must be set before CreateHeader.
    FLook = EditionLookFor(FSwitches);

    auto* lCentral = new QWidget(this);
    auto* lLayout = new QVBoxLayout(lCentral);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    // CreateHeader and CreatePages set the members that the frames, the menus and the later steps
    // reach; CreateMenu must come before SetupLanguageAndPriceMenus, which changes its entries.
    CreateHeader();
    CreatePages();
    lLayout->addWidget(PanelSeitenbezeichnung);
    lLayout->addWidget(PageControl, 1);
    setCentralWidget(lCentral);
    CreateMenu();
    // A default size. The saved window position, read further down, may replace it.
    resize(1276, 745);

    // The parts behind the export, print-order and import commands.
    FPrintOrders = std::make_unique<PrintOrderCommands>(FDocument, FIni, this);
    // The print orders ask for their export file through ChooseFile, so a replaced ChooseFile
    // applies to them too. The proposed name comes from the print orders.
    FPrintOrders->ChooseExportFile = [this](const QString& aProposed) {
        return ChooseFile(true, QStringLiteral("zip"), aProposed);
    };
    Rm2ImportServices lImport;
    // The importer calls back into the window only through these functions. Here it hands zipped
    // print-order data to the reader, together with the ini.
    lImport.ReadPrintOrderData = [](const QByteArray& aZip, TVyn6ViewerIni& aIni) {
        ReadPrintOrderFromZipData(aZip, aIni);
    };
    // Assigning imported selling prices refetches the formula tool's model and sets a mark. When
    // ApplyCalculationInput follows in the same import, the mark spares it a second refetch.
    lImport.AssignImportedSellingPrices = [this] {
        RefetchFormelToolModel();
        FFormelToolRefetched = true;
        StandardformelUndImpVK1Zu1Zuweisen();
    };
    lImport.ApplyCalculationInput = [this] {
        // Refetches only when the price assignment has not just done so, then clears the mark
        // either way. An import that assigns prices and then applies input refetches once; an
        // import that only applies input refetches here.
        if (!FFormelToolRefetched)
            RefetchFormelToolModel();
        FFormelToolRefetched = false;
        FrameKalkulationFormelTool->BtnEingabeUebernehmenClick();
    };
    // After an import, the buttons' states follow the new data; for example, removing imported
    // data depends on the alternative file.
    lImport.RefreshButtons = [this] {
        SetButtons();
        // The shown page shows the imported prices (the lens selection
        // follows the document's data change by itself).
        FramePreislistenseiten->ShowSeite();
    };
    FImporter = std::make_unique<Rm2Importer>(FDocument, FIni, std::move(lImport), this);
    // An alternative file from the start state goes to the importer. SetButtons enables removing
    // imported data only while that file exists.
    if (!FState.AltRm2File.isEmpty())
        FImporter->SetAltRm2File(FState.AltRm2File);

    // The update timer, single-shot, off until the end.
    TimerUpdate = new QTimer(this);
    TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
    // A single shot of 3000 ms: the update check runs once, three seconds after the timer starts
    // at the end of set-up, and not again.
    TimerUpdate->setSingleShot(true);
    TimerUpdate->setInterval(3000);
    connect(TimerUpdate, &QTimer::timeout, this, [this] { TimerUpdateTimer(); });

    // Print defaults of a new calculation version.
    FIni.ApplyNewCalcVersionDruckDefaults();

    // The pages' frames; step A: the start page, or the customer
    // data while a Wolkrath installation has none. The start, print, sticker
    // and lens selection pages are made when first shown or used
    // (FrameDruck() and the others), with the set-up steps that concern them;
    // the print
    // and the sticker page fill themselves when made (their DoCreate, step
    // 6), the lens selection when it is first shown or used; all of them
    // again when the document is replaced (the lens selection when next
    // shown).
    FramePreislistenseiten = new TFramePreislistenseiten(FIni, FDocument, TsPreislistenseiten);
    // The page viewer is made at once and fills its page. The callbacks below connect it to the
    // window and to frames that may not exist yet.
    TsPreislistenseiten->layout()->addWidget(FramePreislistenseiten);
    // The page viewer asks the window to recompute the header colours whenever it needs them
    // changed.
    FramePreislistenseiten->OnRecolourHeader = [this] { UpdatePanelSeitenbezeichnungColor(); };
    FramePreislistenseiten->OnVariantButton = [this](int n) {
        // A variant button of the page viewer acts like the matching menu entry. The entry is
        // checked and its handler is run by hand, because setChecked does not emit triggered.
        if (QAction* a = MiEvynVarianteFromIndex(n)) {
            a->setChecked(true);
            MiVarianteClick(a);
        }
    };
    FramePreislistenseiten->OnPrintSeite = [this](TVyn6DesiSeite& aPage) {
        // Printing a page from the viewer makes the print frame if it does not exist yet.
        FrameDruck()->PrintDesiSeite(aPage);
    };
    FramePreislistenseiten->OnTechnischeZeichnung = [this](int aId) {
        // The technical drawing for an id is shown from the document, with this window as its
        // parent.
        ShowTechnischeZeichnung(FDocument, aId, this);
    };

    // Logo panel only in the editions with a logo.
    PanelSeitenbezeichnungLogo->setVisible(FLook.LogoPanelVisible);
    // The page viewer.
    FramePreislistenseiten->DoCreate();

    // The formula tool, made whatever variant is chosen, takes its
    // settings.
    CreateFormelToolFrame();

    // The calculation variant of this run.
    FSetupVariante = ActualKalkulationsVariante();
    // The calculation frames get a copy of the document's settings in this struct, together with
    // the catalogue, rather than the document itself.
    CalculationDocumentSettings lCalc;
    lCalc.KalkulationsHinweise = lVorgaben.KalkulationsHinweise();
    lCalc.KalkulationsSchemaEmpfVkAnzeigen = lVorgaben.KalkulationsSchemaEmpfVkAnzeigen();
    lCalc.HasEmpfVkInklVersPreisfeld = FDocument.priceKindAssigned(dpVkInklVers);
    lCalc.KalkulationStandardwerteCH_Bonus = lVorgaben.KalkulationStandardwerteCH_Bonus();
    lCalc.IsTandrelCh = FDocument.edition().TandrelChPreset;
    const CalculationCatalogue lCatalogue(FDocument);
    // The variant chosen at start stays for the whole run in FSetupVariante; MiKonfigurationClick
    // only reports a change for the next start. The formula tool variant reuses the frame that
    // CreateFormelToolFrame already made and laid out.
    switch (FSetupVariante) {
    case CalculationVariant::KalkulationEinfach:
        FKalkulationsFrame = new TFrameKalkulationEinfach(FIni, lCatalogue, lCalc, TsKalkulation);
        break;
    case CalculationVariant::KalkulationCH2:
        FKalkulationsFrame = new TFrameKalkulationCH2(FIni, lCatalogue, lCalc, TsKalkulation);
        break;
    case CalculationVariant::KalkulationFormelTool:
        FKalkulationsFrame = FrameKalkulationFormelTool;
        break;
    }
    // Only the simple and the Swiss frames still have to be added to the calculation page.
    if (FKalkulationsFrame != FrameKalkulationFormelTool)
        TsKalkulation->layout()->addWidget(FKalkulationsFrame);
    FKalkulationsFrame->DoCreate();
    // Shown explicitly because CreateFormelToolFrame hid the formula tool frame; the other frames
    // are not hidden anyway.
    FKalkulationsFrame->show();
    // Standard values or the stored inputs (the formula
    // tool loads its store), then the formulas.
    FKalkulationsFrame->StartUp(FContext.SettingsFileExisted);
    // The print section of the ini is set up after the calculation frame has loaded its inputs.
    FIni.InitializeDruckSection();

    // Start page or page viewer.
    MiAnsichtUebersicht->setVisible(lVorgaben.SeiteUebersichtAnzeigen());
    // SetActiveTabSheet makes the frame of the page it shows, so showing the start page here makes
    // the start page frame. When the settings hide the start page, the price list pages are shown
    // instead.
    MiAnsichtClick(lVorgaben.SeiteUebersichtAnzeigen() ? MiAnsichtUebersicht
                                                       : MiAnsichtPreislisteSeiten);

    // Window colour (the pages made later take it when made).
    ApplyWindowColour(FramePreislistenseiten);

    // Languages, variants, title and price kinds.
    SetupLanguageAndPriceMenus();

    // Window position and panel widths.
    LoadWindowPos(FIni, QStringLiteral("Hauptfenster"), this);
    // The stored width of the right pane is restored only when it is positive and narrower than
    // the window. The left pane gets the rest, at least 1 px. Example: panes of 900 and 300 (1200
    // in all) and a stored width of 400 give 800 and 400.
    const int lRegisterbreite = FIni.GetPreislistenSeitenRegisterbreite();
    if (lRegisterbreite > 0 && lRegisterbreite < width()) {
        QList<int> lSizes = FramePreislistenseiten->Splitter->sizes();
        const int lTotal = lSizes.value(0) + lSizes.value(1);
        FramePreislistenseiten->Splitter->setSizes(
            {std::max(1, lTotal - lRegisterbreite), lRegisterbreite});
    }
    // The buttons' enabled states.
    SetButtons();
    // The expiry warning.
    if (lVorgaben.VersionsInfoHinweisAbgelaufenePreisliste()
        && QDateTime::currentDateTime() > DateTimeToQDateTime(lVorgaben.VersionsInfoGueltigBis()))
        ShowMessage(QStringLiteral(
            "Achtung!\r\nDie Preisliste ist nicht mehr gültig.\r\nBitte verwenden Sie den "
            "Menüpunkt \"Internet -> Internet-Update\"\r\num die neuste Version zu installieren."));
    // The formula tool opens on its base-price page.
    FrameKalkulationFormelTool->FrameFormeltoolMain()->SetActivepageBasispreis();
    // The header, its button bars and the export menu of the edition.
    ApplyHeaderLook();
    // Always hidden items and edition items.
    MiAnsichtAufkleber->setVisible(false);
    MiDateiFTPUebertragung->setVisible(FLook.ProfDruckVisible);
    MiExtrasCloud->setVisible(FLook.CloudVisible);
    MiHilfeHinweiseZuVerwendetenIcons->setVisible(FLook.HinweiseIconsVisible);
    MiUeber->setVisible(FLook.UeberVisible);
    MiHilfePremiumDruck->setVisible(false);
    // The start page choice of the Tandrel and Astrev editions.
    if (const std::optional<bool> lStart = OpenStartPageAtStart(FLook.StartRule, FIni))
        SetActiveTabSheet(*lStart ? TsUebersicht : TsPreislistenseiten);
    // Unchanged; the formula tool's hint page is not shown.
    FKalkulationsFrame->SetIsCalcChanged(false);
    {
        // The hint tab of the formula tool is hidden, whichever calculation variant is active.
        TFrameFormeltoolMain* lMain = FrameKalkulationFormelTool->FrameFormeltoolMain();
        lMain->PageControlHf->setTabVisible(lMain->PageControlHf->indexOf(lMain->TsHinweis), false);
    }
    // The order date and the optician's data in the document's
    // reserved variables.
    FIni.SetBestellparameterBestelldatumToStandardWert();
    // The document's reserved variables take the order date just set and the optician's data from
    // the ini. MiKonfigurationClick and MiDateiFTPUebertragungClick repeat this, since both may
    // change the ini.
    SetReservedVariablesFromSettings(FDocument.variables(), FIni);
    // A document of another version than last time.
    CheckKVGVersionsAenderung();
    // The note that imported prices are used.
    LabEsWerdenImportiertePreiseVerwendet->setVisible(FDocument.importedPricesUsed());
    // The command line's switches for saving and imported selling prices.
    if (FContext.Params != nullptr) {
        // Params is null when there is no command line object; then neither switch applies.
        SetDisableSave(FContext.Params->DisableSave());
        // When the command line asks for it, imported selling prices are assigned 1:1 to the
        // formulas at start, as after an import.
        if (FContext.Params->UseImportedSellingPrice())
            StandardformelUndImpVK1Zu1Zuweisen();
    }
    // The page number the command line asks for.
    ApplyShowPageNr();
    // The colour of the page title panel.
    UpdatePanelSeitenbezeichnungColor();
    // Online information and update commands.
    MiInternetAktuelleInformationen->setEnabled(!lVorgaben.UrlOnlineInfo().isEmpty());
    // Without an update URL, all three update commands are disabled. Otherwise the update type
    // decides: the direct type offers data and program updates separately, and any other type
    // offers only the combined update.
    if (lVorgaben.UrlUpdateDatei().isEmpty()) {
        MiInternetUpdate->setEnabled(false);
        MiInternetUpdateDaten->setEnabled(false);
        MiInternetUpdateProgramm->setEnabled(false);
    } else {
        const bool lDirect = lVorgaben.EvynUpdateType() == EutDirect;
        MiInternetUpdate->setEnabled(!lDirect);
        MiInternetUpdateDaten->setEnabled(lDirect);
        MiInternetUpdateProgramm->setEnabled(lDirect);
    }
    // The formula tool's list layouts.
    FrameKalkulationFormelTool->LoadIni();
    // Step A, continued: without customer data only their page is offered.
    if (FLook.StartPage == StartPageKind::CustomerData)
        SetActiveTabSheet(TsUebersicht);
    // The edition may hide the header as a whole.
    PanelSeitenbezeichnung->setVisible(FLook.HeaderVisible);
    // An edition without menus disables the action of every top-level menu: the menu bar stays
    // visible but opens nothing.
    if (!FLook.MenuEnabled)
        for (QAction* a : menuBar()->actions())
            a->setEnabled(false);
    // The update timer (first tick after 3 s).
    if (FContext.StartUpdateTimer)
        TimerUpdate->start();
}

void TFormVyn6ViewerHf::CreateStartPageFrame()
{
    // Makes the start page's frame once. FStartPageMade is set before anything else, so a second
    // call does nothing, even after the customer data branch.
    if (FStartPageMade)
        return;
    FStartPageMade = true;
    // The customer data frame takes the start page's place and can ask to close the window.
    // FFrameUebersicht stays null in this case, so FrameUebersicht returns null and SetLanguage
    // skips it.
    if (FLook.StartPage == StartPageKind::CustomerData) {
        FrameInfoKundendatenEingeben = new TFrameInfoKundendatenEingeben(FIni, TsUebersicht);
        connect(FrameInfoKundendatenEingeben,
                &TFrameInfoKundendatenEingeben::closeMainWindowRequested, this,
                [this] { close(); });
        TsUebersicht->layout()->addWidget(FrameInfoKundendatenEingeben);
        return;
    }
    // CreateStartPage picks the frame for the edition's kind of start page. The frame's commands
    // come back through RunStartPageCommand.
    FFrameUebersicht = CreateStartPage(FLook.StartPage, FSwitches, FIni, TsUebersicht);
    TsUebersicht->layout()->addWidget(FFrameUebersicht);
    connect(FFrameUebersicht, &StartPageFrame::commandRequested, this,
            [this](StartPageCommand aCommand) { RunStartPageCommand(aCommand); });
    // Only a start page of this class gets the function that sets every formula tool price to UVP.
    if (auto* lTandrel = qobject_cast<TFrameUebersichtTandrel*>(FFrameUebersicht))
        lTandrel->SetUvpAssigner(
            [this] { FrameKalkulationFormelTool->FrameFormeltoolMain()->SetAllToUvp(); });
}

void TFormVyn6ViewerHf::ApplyWindowColour(QWidget* aFrame) const
{
    QPalette p = aFrame->palette();
    // Uses the edition's window colour, or white when the edition gives none. With autofill on,
    // the frame paints that colour.
    p.setColor(QPalette::Window, FLook.WindowColor.value_or(QColor(Qt::white)));
    aFrame->setPalette(p);
    aFrame->setAutoFillBackground(true);
}

TFrameGlasauswahl* TFormVyn6ViewerHf::FrameGlasauswahl()
{
    // Made on first use, from a page switch or from a caller. The new frame missed the earlier
    // SetLanguage calls, so it takes the window colour and the current language here.
    if (!FFrameGlasauswahl) {
        FFrameGlasauswahl = new TFrameGlasauswahl(FDocument, FIni, TsGlasauswahl);
        TsGlasauswahl->layout()->addWidget(FFrameGlasauswahl);
        ApplyWindowColour(FFrameGlasauswahl);
        FFrameGlasauswahl->SetLanguage();
    }
    return FFrameGlasauswahl;
}

TFrameDruck* TFormVyn6ViewerHf::FrameDruck()
{
    if (!FFrameDruck) {
        FFrameDruck = new TFrameDruck(FDocument, FIni, TsDruck);
        TsDruck->layout()->addWidget(FFrameDruck);
        // The favourites are read from the page viewer each time the print frame asks, so
        // favourites added later count too.
        FFrameDruck->SetFavoritenQuelle([this] {
            QStringList lIds;
            for (int lId : FramePreislistenseiten->Favourites().Pages())
                lIds << QString::number(lId);
            return lIds;
        });
        ApplyWindowColour(FFrameDruck);
        // The stored width of the page list is applied only when it is positive and narrower than
        // the window, as with the splitter in FormCreate.
        const int lSeitenlisteBreite = FIni.GetFrameDruckSeitenlisteBreite();
        if (lSeitenlisteBreite > 0 && lSeitenlisteBreite < width())
            FFrameDruck->SetSeitenlisteBreite(lSeitenlisteBreite);
        FFrameDruck->SetLanguage();
    }
    return FFrameDruck;
}

TFrameDruckAufkleber* TFormVyn6ViewerHf::FrameDruckAufkleber()
{
    // Made on first use and given the window colour.
    if (!FFrameDruckAufkleber) {
        FFrameDruckAufkleber = new TFrameDruckAufkleber(FDocument, FIni, TsAufkleber);
        TsAufkleber->layout()->addWidget(FFrameDruckAufkleber);
        ApplyWindowColour(FFrameDruckAufkleber);
    }
    return FFrameDruckAufkleber;
}

StartPageFrame* TFormVyn6ViewerHf::FrameUebersicht()
{
    // Makes the start page frame on the first call; returns null in the customer data case.
    CreateStartPageFrame();
    return FFrameUebersicht;
}

bool TFormVyn6ViewerHf::PageFrameMade(const QWidget* aPage) const
{
    // Tells whether a page's frame exists yet. Pages whose frames FormCreate makes always count as
    // made.
    if (aPage == TsUebersicht)
        return FStartPageMade;
    if (aPage == TsGlasauswahl)
        return FFrameGlasauswahl != nullptr;
    if (aPage == TsDruck)
        return FFrameDruck != nullptr;
    if (aPage == TsAufkleber)
        return FFrameDruckAufkleber != nullptr;
    return true;
}

void TFormVyn6ViewerHf::EnsurePageFrame(QWidget* aPage)
{
    // Makes the frame of a page whose frame is made lazily; the other pages need nothing.
    if (aPage == TsUebersicht)
        CreateStartPageFrame();
    else if (aPage == TsGlasauswahl)
        FrameGlasauswahl();
    else if (aPage == TsDruck)
        FrameDruck();
    else if (aPage == TsAufkleber)
        FrameDruckAufkleber();
}

void TFormVyn6ViewerHf::CreateFormelToolFrame()
{
    // The edition's captions of the price columns and the wizard, before
    // the formula tool's pages are made.
    FormulaToolEditionCaptions lCaptions;
    // The price column captions and the wizard group suffix are used only when the edition asks
    // for them and gives exactly three captions: purchase price, base price and selling price, in
    // that order. The wizard caption always follows the edition.
    if (FLook.FormulaToolTandrelCaptions && FLook.FormulaToolPriceColumnCaptions.size() == 3) {
        lCaptions.Ek = FLook.FormulaToolPriceColumnCaptions[0];
        lCaptions.Basispreis = FLook.FormulaToolPriceColumnCaptions[1];
        lCaptions.Verkaufspreis = FLook.FormulaToolPriceColumnCaptions[2];
        lCaptions.WizardGroupSuffix = FLook.WizardGroupNameSuffix;
    }
    lCaptions.WizardCaption = FLook.WizardCaption;
    SetFormulaToolEditionCaptions(lCaptions);
    // The formula tool is made whatever the variant, because several set-up steps and commands use
    // it directly.
    FrameKalkulationFormelTool = new TFrameKalkulationFormelTool(
        FIni, CalculationCatalogue(FDocument), &FDocument.formulaDefaults(), TsKalkulation);
    TsKalkulation->layout()->addWidget(FrameKalkulationFormelTool);
    // Shown only when it is the chosen variant.
    FrameKalkulationFormelTool->hide();
    ApplyFormelToolSettings();
}

void TFormVyn6ViewerHf::ApplyFormelToolSettings()
{
    const Tvyn6EvynVorgaben& v = FDocument.settings();
    TFrameFormeltoolMain* lMain = FrameKalkulationFormelTool->FrameFormeltoolMain();
    lMain->SetVoreinstellungPreiseEkGleich0Markieren(FLook.VoreinstellungPreiseEkGleich0Markieren);
    // The Swiss country mode is on when either Swiss schema is enabled; the supersimple
    // calculation only with the supersimple schema.
    lMain->SetLandCH(v.KalkulationsSchemaFormelToolSchweizEnabled()
                     || v.KalkulationsSchemaFormelToolSchweizSupersimpleEnabled());
    lMain->SetSupersimpleKalk(v.KalkulationsSchemaFormelToolSchweizSupersimpleEnabled());
    lMain->SetEKSplitVisible(FLook.EkSplitVisible);
    // Whether the parameters are hidden comes from the ini, not the document; MiKonfigurationClick
    // sets it again after the configuration changes.
    lMain->SetHkkbAusblenden(FIni.GetVorgabe_HkkbParameterAusblenden());
    lMain->SetUvpVisible(v.KalkulationsSchemaEmpfVkAnzeigen());
}

void TFormVyn6ViewerHf::RefetchFormelToolModel()
{
    // The data model took the imported content: the formula tool's pages
    // read their lenses and coatings anew.
    TFrameFormeltoolMain* lMain = FrameKalkulationFormelTool->FrameFormeltoolMain();
    // The formula tool's pages read their lenses and coatings again from the data model, which now
    // holds the imported content.
    lMain->Vyn6FormelSimpleChanged();
}

void TFormVyn6ViewerHf::ApplyHeaderLook()
{
    // The edition's category bar is laid out in its panel. ApplyHeaderLook runs once, from
    // FormCreate.
    if (FLook.TandrelButtonBar) {
        auto* lLayout = new QHBoxLayout(PanelTandrelButtons);
        lLayout->setContentsMargins(0, 0, 0, 0);
        TandrelButtons = new TandrelCategoryBar(FSwitches, PanelTandrelButtons);
        TandrelButtons->setObjectName(QStringLiteral("TandrelCategoryBar"));
        lLayout->addWidget(TandrelButtons);
        // The bar reads the page viewer's filter entries when it needs them, so it sees the
        // entries present at that moment.
        TandrelButtons->SetFilterItemsSource([this] {
            QStringList lItems;
            const QComboBox* c = FramePreislistenseiten->CbFilter;
            for (int i = 0; i < c->count(); ++i)
                lItems << c->itemText(i);
            return lItems;
        });
        // A chosen page group selects the filter entry with the same index; the group's name is
        // not used.
        connect(TandrelButtons, &TandrelCategoryBar::pageGroupChosen, this,
                [this](int aIndex, const QString&) { SbTandrelBtnClick(aIndex); });
        PanelTandrelButtons->show();
        // The window watches the bar's resizes, so that FormResize can stack or unstack its two
        // panels.
        PanelButtonleisteHF->installEventFilter(this);
    } else {
        // Without the category bar, the header's button bar and the category panel are hidden.
        PanelButtonleisteHF->hide();
        PanelTandrelButtons->hide();
    }
    FramePreislistenseiten->PanelButtonleiste->setVisible(FLook.PageViewerButtonBarVisible);
    MiExportRm2Listenpreise->setVisible(FLook.ExportListenpreiseVisible);
    SetButtonleiste();
}

void TFormVyn6ViewerHf::FormResize()
{
    // Lays the button bar out in one row when the bar is wide enough for both panels' preferred
    // widths, else stacks them. Example: hints of 500 and 400 px stack the panels whenever the bar
    // is narrower than 900 px. Bottom-to-top puts the navigation buttons above the category
    // buttons, both aligned left.
    auto* lBar = qobject_cast<QBoxLayout*>(PanelButtonleisteHF->layout());
    // Without a box layout nothing is done.
    if (lBar == nullptr)
        return;
    const int lOneRow =
        PanelTandrelButtons->sizeHint().width() + PanelTandrelButtonsNavi->sizeHint().width();
    // A hidden category panel never causes stacking.
    const bool lStacked = PanelTandrelButtons->isVisibleTo(PanelButtonleisteHF)
                          && PanelButtonleisteHF->width() < lOneRow;
    const QBoxLayout::Direction lDirection =
        lStacked ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight;
    // The layout is changed only when the direction differs, so repeated resizes on the same side
    // of the limit do nothing.
    if (lBar->direction() != lDirection) {
        lBar->setDirection(lDirection);
        lBar->setAlignment(PanelTandrelButtons, lStacked ? Qt::AlignLeft : Qt::Alignment());
        lBar->setAlignment(PanelTandrelButtonsNavi, lStacked ? Qt::AlignLeft : Qt::Alignment());
    }
}

bool TFormVyn6ViewerHf::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Resizes of the button bar trigger the layout check. Every event still goes on to the base
    // class, so nothing is filtered out.
    if (aWatched == PanelButtonleisteHF && aEvent->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(aWatched, aEvent);
}

void TFormVyn6ViewerHf::SbTandrelBtnClick(int aFilterIndex)
{
    // An index outside the filter box is ignored. A click on the entry already chosen still runs
    // the filter change, because setting the same index emits no change signal.
    QComboBox* c = FramePreislistenseiten->CbFilter;
    if (aFilterIndex < 0 || aFilterIndex >= c->count())
        return;
    // Choosing another item runs the page viewer's filter change itself.
    if (c->currentIndex() != aFilterIndex)
        c->setCurrentIndex(aFilterIndex);
    else
        FramePreislistenseiten->CbFilterChange();
}

void TFormVyn6ViewerHf::ApplyShowPageNr()
{
    // Shows the page the command line names: 1 the start page, 2 calculation, 3 the price list
    // pages, 4 the lens selection (unless the edition ignores it), 5 the print settings. Any other
    // number, or no command line, leaves the current page.
    if (FContext.Params == nullptr)
        return;
    switch (FContext.Params->ShowPageNr()) {
    case 1:
        SetActiveTabSheet(TsUebersicht);
        break;
    case 2:
        SetActiveTabSheet(TsKalkulation);
        break;
    case 3:
        SetActiveTabSheet(TsPreislistenseiten);
        break;
    case 4:
        if (!FLook.IgnoreShowPage4)
            SetActiveTabSheet(TsGlasauswahl);
        break;
    case 5:
        SetActiveTabSheet(TsDruck);
        break;
    default:
        break;
    }
}

CalculationVariant TFormVyn6ViewerHf::ActualKalkulationsVariante() const
{
    const Tvyn6EvynVorgaben& v = FDocument.settings();
    // ChooseCalculationVariant decides from the ini's request for the old calculation module and
    // from the document's four schema switches.
    return ChooseCalculationVariant(FIni.GetVorgabe_AltesKalkulationsmodulVerwenden(),
                                    v.KalkulationsSchemaEinfacheKalkulationEnabled(),
                                    v.KalkulationsSchemaFormelToolEnabled(),
                                    v.KalkulationsSchemaFormelToolSchweizEnabled(),
                                    v.KalkulationsSchemaFormelToolSchweizSupersimpleEnabled());
}

// --- pages -------------------------------------------------------------------------------

QWidget* TFormVyn6ViewerHf::ActiveTabSheet() const
{
    // Returns null when the current stack entry is not a scroll area, for example when the stack
    // is empty.
    const auto* lScroller = qobject_cast<QScrollArea*>(PageControl->currentWidget());
    return lScroller != nullptr ? lScroller->widget() : nullptr;
}

bool TFormVyn6ViewerHf::AskPassword(PasswordGate& aGate,
                                    bool (TVyn6ViewerIni::*aMatches)(const QString&) const)
{
    // The gate's delay comes first. A cancelled input returns false without counting as a failure,
    // so cancelling never lengthens the next delay.
    aGate.WaitIfNeeded();
    QString lTyped;
    if (!InputPassword(300, ViewerText(T::vyn6VL_HF_Passwort), lTyped))
        return false;
    // The ini's matching function is passed as a member pointer, so one routine serves both the
    // calculation and the configuration password, each with its own gate and count.
    const bool lRight = (FIni.*aMatches)(lTyped);
    aGate.Answered(lRight);
    if (!lRight)
        ShowMessage(ViewerText(T::vyn6VL_HF_PasswortFehlerhaft));
    return lRight;
}

bool TFormVyn6ViewerHf::SetActiveTabSheet(QWidget* aPage)
{
    // Returns whether the switch was allowed. The check mark, the lens selection's recalculation,
    // the header colour and the buttons are updated even when it was not.
    QWidget* lCurrent = ActiveTabSheet();
    // Pending calculation input is handed over before the password question can come up. The
    // password is asked only when entering the calculation page from another page, so re-selecting
    // it while it is shown never asks.
    bool lAllowed = true;
    // Pending calculation input.
    if (lCurrent == TsKalkulation && aPage != TsKalkulation && FKalkulationsFrame)
        FKalkulationsFrame->LeaveCalculationTab();
    // The calculation password.
    if (aPage == TsKalkulation && lCurrent != TsKalkulation
        && FIni.HasVorgabe_PasswortKalkulation())
        lAllowed =
            AskPassword(FKalkulationGate, &TVyn6ViewerIni::Vorgabe_PasswortKalkulationMatches);
    // A refused switch leaves the check mark with the page shown.
    if (lAllowed) {
        // A lazily made page gets its frame before it becomes visible.
        EnsurePageFrame(aPage);
        // Finds the scroll area holding the page; a page not in the stack leaves the current index
        // unchanged.
        for (int i = 0; i < PageControl->count(); ++i)
            if (const auto* lScroller = qobject_cast<QScrollArea*>(PageControl->widget(i));
                lScroller != nullptr && lScroller->widget() == aPage)
                PageControl->setCurrentIndex(i);
        // The price list pages redraw their current page each time they are shown.
        if (aPage == TsPreislistenseiten)
            FramePreislistenseiten->ShowSeite();
        // AfterTabChange runs once the new page is current, whereas LeaveCalculationTab ran before
        // the switch.
        if (lCurrent == TsKalkulation && aPage != TsKalkulation && FKalkulationsFrame)
            FKalkulationsFrame->AfterTabChange();
        // The header's button bar and title follow the page now shown.
        SetButtonleiste();
        SetSeitenbezeichnung();
    }
    // The check mark follows the page actually shown, so after a refused switch it goes back to
    // the old page. A page without an entry leaves the marks unchanged.
    if (QAction* lItem = AnsichtItemOf(ActiveTabSheet()))
        lItem->setChecked(true);
    // The lens selection is calculated anew when it is shown.
    if (ActiveTabSheet() == TsGlasauswahl)
        FrameGlasauswahl()->CalcAll();
    // The header colour depends on the page, since the price list pages use their active colour
    // group.
    UpdatePanelSeitenbezeichnungColor();
    SetButtons();
    return lAllowed;
}

QAction* TFormVyn6ViewerHf::AnsichtItemOf(QWidget* aPage) const
{
    // Pairs each page with its View entry; a page not in the list gives null.
    const std::array<std::pair<QWidget*, QAction*>, 6> lItems = {
        {{TsUebersicht, MiAnsichtUebersicht},
         {TsPreislistenseiten, MiAnsichtPreislisteSeiten},
         {TsGlasauswahl, MiAnsichtGlasauswahl},
         {TsKalkulation, MiAnsichtKalkulation},
         {TsDruck, MiAnsichtDruckVorgaben},
         {TsAufkleber, MiAnsichtAufkleber}}};
    for (const auto& [lPage, lAction] : lItems)
        if (lPage == aPage)
            return lAction;
    return nullptr;
}

void TFormVyn6ViewerHf::MiAnsichtClick(QAction* aSender)
{
    // Maps a View entry to its page; an unknown sender does nothing.
    if (aSender == MiAnsichtUebersicht)
        SetActiveTabSheet(TsUebersicht);
    else if (aSender == MiAnsichtPreislisteSeiten)
        SetActiveTabSheet(TsPreislistenseiten);
    else if (aSender == MiAnsichtGlasauswahl)
        SetActiveTabSheet(TsGlasauswahl);
    else if (aSender == MiAnsichtKalkulation)
        SetActiveTabSheet(TsKalkulation);
    else if (aSender == MiAnsichtDruckVorgaben)
        SetActiveTabSheet(TsDruck);
    else if (aSender == MiAnsichtAufkleber)
        SetActiveTabSheet(TsAufkleber);
}

// --- header --------------------------------------------------------------------------------

void TFormVyn6ViewerHf::SetSeitenbezeichnung()
{
    // The start page's title carries no price kind. Every other title ends with the base price
    // kind in brackets; for list purchase and calculated prices, the edition's own suffix replaces
    // the standard one when it has one.
    QWidget* lPage = ActiveTabSheet();
    const bool lTandrelDeAt = FSwitches.TandrelDeAt();
    if (lPage == TsUebersicht) {
        LabSeitebezeichnung->setText(ViewerText(T::vyn6VL_HF_Uebersicht));
        return;
    }
    QString lText;
    if (lPage == TsPreislistenseiten)
        lText =
            ViewerText(lTandrelDeAt ? T::vyn6VL_HF_Preisseiten : T::vyn6VL_HF_Preislistenseiten);
    else if (lPage == TsGlasauswahl)
        lText = ViewerText(T::vyn6Vl_HF_Glasauswahl);
    else if (lPage == TsKalkulation)
        lText = ViewerText(T::vyn6Vl_HF_Kalkulation);
    else if (lPage == TsDruck)
        lText = ViewerText(T::vyn6Vl_HF_DruckVorgaben);
    // The suffix follows the base kind of the document's price kind; a kind not listed here adds
    // nothing.
    switch (PriceListDocument::basePriceKind(FDocument.priceKind())) {
    case dpEK:
        lText +=
            !FLook.ListPurchasePriceSuffix.isEmpty()
                ? FLook.ListPurchasePriceSuffix
                : QStringLiteral("  (") + ViewerText(T::vyn6Vl_HF_ListenEK) + QStringLiteral(")");
        break;
    case dpEkBonus:
        lText += QStringLiteral("  (") + ViewerText(T::vyn6Vl_HF_BonusEK) + QStringLiteral(")");
        break;
    case dpVk:
        lText += QStringLiteral("  (") + ViewerText(T::vyn6Vl_HF_empfVK) + QStringLiteral(")");
        break;
    case dpVkInklVers:
        lText += QStringLiteral("  (UVP inkl. Vers.)");
        break;
    case dpKalkVK:
        lText += !FLook.CalculatedPriceSuffix.isEmpty()
                     ? FLook.CalculatedPriceSuffix
                     : QStringLiteral("  (") + ViewerText(T::vyn6Vl_HF_VK) + QStringLiteral(")");
        break;
    default:
        break;
    }
    LabSeitebezeichnung->setText(lText);
}

void TFormVyn6ViewerHf::UpdatePanelSeitenbezeichnungColor()
{
    // The colour group is the page viewer's active group on the price list pages and group 1
    // elsewhere. It is clamped to 1..FarbgruppenCount, so a group out of range still picks one of
    // the document's colours.
    const int lGruppe = ActiveTabSheet() == TsPreislistenseiten
                            ? FramePreislistenseiten->RegisterAktiveFarbgruppe()
                            : 1;
    const quint32 lFarbe = FDocument.settings().TitelleisteFarbe(
        std::clamp(lGruppe, 1, Tvyn6EvynVorgaben::FarbgruppenCount));
    QColor lColour;
    // A stored colour of 0 means none is set. The edition's header colour is used next, and last a
    // ground chosen for the price kind's title colour.
    if (lFarbe != 0)
        lColour = PackedToColor(lFarbe);
    else if (FLook.HeaderColor)
        lColour = *FLook.HeaderColor; // the edition's colour
    else // a ground on which the title of the price kind reads
        lColour = DefaultHeaderGround(
            PriceKindTitleColor(FDocument.priceKind(), FLook.TitleBlackForCalculatedPrices));
    // All five header panels get the same ground so no part shows another colour; the logo panel
    // takes the edition's logo colour when the edition has one.
    for (QWidget* w : {static_cast<QWidget*>(PanelSeitenbezeichnung),
                       static_cast<QWidget*>(PanelSeitenbezeichnungClient),
                       static_cast<QWidget*>(PanelTandrelButtonsNavi),
                       static_cast<QWidget*>(PanelTandrelButtons),
                       static_cast<QWidget*>(PanelSeitenbezeichnungLogo)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, w == PanelSeitenbezeichnungLogo && FLook.LogoPanelColor
                                         ? *FLook.LogoPanelColor
                                         : lColour);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    // The title (large bold text) and the note on imported prices (small
    // text) take the price kind's colour where that reads on the header's
    // ground, else black or white.
    const QColor lTitle =
        PriceKindTitleColor(FDocument.priceKind(), FLook.TitleBlackForCalculatedPrices);
    // Each label is checked against its own minimum: the large title against
    // MinimumLargeTextContrast, the small note against MinimumTextContrast.
    const auto lSetTextColour = [&](QLabel* aLabel, double aMinimum) {
        QPalette p = aLabel->palette();
        p.setColor(QPalette::WindowText, ReadableTextColour(lTitle, lColour, aMinimum));
        aLabel->setPalette(p);
    };
    lSetTextColour(LabSeitebezeichnung, MinimumLargeTextContrast);
    lSetTextColour(LabEsWerdenImportiertePreiseVerwendet, MinimumTextContrast);
}

void TFormVyn6ViewerHf::SetButtonleiste()
{
    // The header's button bar shows only when the edition has the category bar and the price list
    // pages are shown. With the category bar, the page viewer's own bar stays hidden on every
    // page.
    const bool lShown = FLook.TandrelButtonBar && ActiveTabSheet() == TsPreislistenseiten;
    PanelButtonleisteHF->setVisible(lShown);
    // The page viewer's own bar stands in for the header's.
    if (FLook.TandrelButtonBar)
        FramePreislistenseiten->PanelButtonleiste->setVisible(false);
}

void TFormVyn6ViewerHf::SetButtons()
{
    QWidget* lPage = ActiveTabSheet();
    // Printing is offered only on the two pages whose frames can print (see MiDateiDruckClick).
    MiDateiDruck->setEnabled(lPage == TsPreislistenseiten || lPage == TsDruck);
    MiAnsichtGlasauswahl->setVisible(FLook.GlasauswahlVisible);
    // The same ini flag decides the cloud entry and, in some editions, the professional print
    // entry.
    const bool lFtp =
        FIni.ReadBool(QStringLiteral("Optiker"), QStringLiteral("BestellparameterTandrelFtp"));
    // When the edition ties professional printing neither to the setting nor to a plain enable,
    // its enabled state is left as it is.
    if (FLook.ProfDruckEnabledBySetting)
        MiDateiFTPUebertragung->setEnabled(lFtp);
    else if (FLook.ProfDruckEnabled)
        MiDateiFTPUebertragung->setEnabled(true);
    MiExtrasCloud->setEnabled(lFtp);
    MiExtrasPDFPreislisteOeffnen->setVisible(!FDocument.pdfPriceListFile().isEmpty());
    MiExtrasFormelImportieren->setVisible(FLook.FormelnImportierenVisible);
    // Removing imported data is offered only while the importer's alternative file exists.
    MiImportierteDatenEntfernen->setEnabled(QFileInfo::exists(FImporter->AltRm2File()));
}

void TFormVyn6ViewerHf::CheckKVGVersionsAenderung()
{
    // The notice appears only when a stamp was stored before and differs, ignoring case, so the
    // first run shows nothing. The current stamp is always stored, so the notice comes once per
    // new data file. An invalid data file time stores an empty stamp, and then the next start
    // shows nothing either.
    const QString lText = Ymdhn(FState.DatenDateiDatetime);
    const QString lStored = FIni.GetVorgabe_LastKVGDateYmdhn();
    if (!lStored.isEmpty() && lStored.compare(lText, Qt::CaseInsensitive) != 0) {
        const QString lWer = FLook.KalvoChangeNotice ? QStringLiteral("KALVO")
                                                     : QStringLiteral("der el. Glaspreisliste");
        ShowMessage(
            QStringLiteral(
                "Es wurden neue Preislistenseiten und Preise aktiviert.\r\n\r\nBitte beachten Sie: "
                "Ihre bisher vorgenommenen und gespeicherten Kalkulationen werden durch ein Update "
                "auf die neueste Version von ")
            + lWer + QStringLiteral(" nicht überschrieben."));
    }
    FIni.SetVorgabe_LastKVGDateYmdhn(lText);
}

void TFormVyn6ViewerHf::SetDisableSave(bool aValue)
{
    // Kept for the formula export, which checks it, and passed to the calculation frame when that
    // exists.
    FDisableSave = aValue;
    if (FKalkulationsFrame)
        FKalkulationsFrame->SetDisableSave(aValue);
}

// --- language, price kind, variant ------------------------------------------------------

QAction* TFormVyn6ViewerHf::MiSpracheFromIndex(int aIndex) const
{
    // Languages are numbered 1 to 3; any other number throws EkvException with the index in its
    // text.
    if (aIndex < 1 || aIndex > 3)
        throw EkvException(
            QStringLiteral("TFormVyn6ViewerHf.MiSpracheFromIndex -> Index ausserhalb:")
            + QString::number(aIndex));
    return MiSprachen[aIndex - 1];
}

QAction* TFormVyn6ViewerHf::MiEvynVarianteFromIndex(int aIndex) const
{
    // A number outside 1..3 is reported through RaiseUnhandledCaseItem with the index.
    if (aIndex < 1 || aIndex > 3)
        RaiseUnhandledCaseItem(QStringLiteral("TFormVyn6ViewerHf.MiEvynVarianteFromIndex"),
                               QStringLiteral("aIndex -> ") + QString::number(aIndex));
    return MiVarianten[aIndex - 1];
}

QAction* TFormVyn6ViewerHf::PriceKindAction(Tvyn6DesiPreis aKind) const
{
    // A kind beyond the menu's entries gives null, so a stored kind this menu lacks makes
    // SetupLanguageAndPriceMenus fall back to the entry already checked.
    const auto lIndex = std::size_t(aKind);
    return lIndex < MiPreisanzeige.size() ? MiPreisanzeige[lIndex] : nullptr;
}

void TFormVyn6ViewerHf::SetupLanguageAndPriceMenus()
{
    const Tvyn6EvynVorgaben& v = FDocument.settings();
    // Languages.
    for (int n = 1; n <= 3; ++n) {
        // Each language entry takes the document's name for it; a name that DocumentNameVisible
        // rejects hides the entry.
        MiSprachen[n - 1]->setText(v.SpracheStr(n));
        MiSprachen[n - 1]->setVisible(DocumentNameVisible(v.SpracheStr(n)));
    }
    // The stored language is turned into 1..3 by LanguageNumberFromSetting, checked and applied.
    // The null sender works because MiSpracheClick reads the check marks.
    QAction* lSprache = MiSpracheFromIndex(LanguageNumberFromSetting(FIni.GetVorgabe_Sprache()));
    lSprache->setChecked(true);
    MiSpracheClick(nullptr);
    // Variants.
    for (int n = 1; n <= 3; ++n) {
        // The variant entries take the document's names, with the same visibility rule as the
        // languages.
        MiVarianten[n - 1]->setText(v.EvynVariante(n));
        MiVarianten[n - 1]->setVisible(DocumentNameVisible(v.EvynVariante(n)));
    }
    SetCheckMiEvynVarianteFromIni();
    // The language menu only where the document has several languages.
    MiSprache->menuAction()->setVisible(LanguageMenuVisible(v.SpracheCount()));
    // The texts of the chosen language.
    SetLanguage();
    // The stored price kind (else the entry checked so far).
    QAction* lPriceKindAction = PriceKindAction(FIni.GetVorgabe_Preistyp());
    // The stored price kind is checked when the menu has it; otherwise the entry checked so far
    // (the recommended selling price from CreateMenu) stays.
    if (lPriceKindAction != nullptr)
        lPriceKindAction->setChecked(true);
    else
        lPriceKindAction = PreisanzeigeGroup->checkedAction();
    // Goes through the same path as a menu click, so the document, the ini and the header take the
    // kind.
    MiPreisanzeigeClick(lPriceKindAction);
    // The price switches hidden where the settings say so.
    if (FIni.GetVorgabe_PreisumschaltungAusblenden()) {
        // The ini may hide the price switches: the price menu and the calculation view entry are
        // disabled, but the kind applied above stays.
        MiAnsichtPreisanzeige->setEnabled(false);
        MiAnsichtKalkulation->setEnabled(false);
    }
    // Which price kinds are offered.
    PriceKindOffer lOffer;
    lOffer.TandrelChPreset = FDocument.edition().TandrelChPreset;
    lOffer.EmpfVkAnzeigen = v.KalkulationsSchemaEmpfVkAnzeigen();
    lOffer.VkInklVersAssigned = FDocument.priceKindAssigned(dpVkInklVers);
    // OfferedPriceKinds decides from the edition's preset, whether the recommended price is shown,
    // and whether the document assigns the kind including shipping. Hidden entries do not count as
    // offered in later clicks.
    const PriceKindVisibility lVisible = OfferedPriceKinds(lOffer);
    for (int k = 0; k < PriceKindItemCount; ++k)
        MiPreisanzeige[k]->setVisible(lVisible[k]);
}

void TFormVyn6ViewerHf::MiSpracheClick(QAction*)
{
    // The last checked of the three entries wins, and language 1 when none is checked. The sender
    // is ignored, so SetupLanguageAndPriceMenus can pass null.
    int n = 1;
    for (int i = 1; i <= 3; ++i)
        if (MiSprachen[i - 1]->isChecked())
            n = i;
    // ApplyDocumentLanguage applies the document's language for entry n and returns the number the
    // page viewer uses. Qt's own dialog texts follow the global active language it set.
    const int lNumber = ApplyDocumentLanguage(n, FDocument.settings().Sprache(n), FDocument, FIni);
    InstallQtTranslations(LocaleOfLanguage(GlobalActiveLanguage));
    FramePreislistenseiten->SetActiveSprachNr(lNumber);
    SetLanguage();
}

void TFormVyn6ViewerHf::SetLanguage()
{
    const bool lMarker = FSwitches.EditionMarker;
    const bool lTandrelDeAt = FSwitches.TandrelDeAt();
    // The application display name and the window caption come from the text table's title, with
    // the edition marker and the edition's market deciding their form.
    const WindowTitles lTitles =
        MainWindowTitles(ViewerText(T::vyn6VL_HF_ElektronischePreisliste), lMarker, lTandrelDeAt);
    QApplication::setApplicationDisplayName(lTitles.Title);
    setWindowTitle(lTitles.Caption);
    MenuAnsicht->setTitle(ViewerText(T::vyn6VL_HF_Ansicht));
    MiAnsichtUebersicht->setText(ViewerText(T::vyn6VL_HF_Uebersicht));
    MiAnsichtPreislisteSeiten->setText(ViewerText(T::vyn6VL_HF_Preislistenseiten));
    MiAnsichtDruckVorgaben->setText(!FLook.DruckvorgabenCaption.isEmpty()
                                        ? FLook.DruckvorgabenCaption
                                        : ViewerText(T::vyn6Vl_HF_DruckVorgaben));
    MiAnsichtGlasauswahl->setText(ViewerText(T::vyn6Vl_HF_Glasauswahl));
    MiAnsichtKalkulation->setText(ViewerText(T::vyn6Vl_HF_Kalkulation));
    MiAnsichtPreisanzeige->setTitle(ViewerText(T::vyn6Vl_HF_Preisanzeige));
    MiBeenden->setText(ViewerText(T::vyn6Vl_HF_Beenden));
    MenuDatei->setTitle(ViewerText(T::vyn6VL_HF_Datei));
    MiDateiDruck->setText(ViewerText(T::vyn6Vl_HF_Druck));
    // The header bar's buttons: the print button's word and the hints that
    // are the page viewer's words too.
    SetPrintButtonWord(SbDruck);
    SbZurueck->setToolTip(ViewerText(T::vyn6Vl_PS_Zurueckblaettern));
    SbVor->setToolTip(ViewerText(T::vyn6Vl_PS_Vorblaettern));
    SbVerlauf->setToolTip(ViewerText(T::vyn6Vl_PS_Verlauf));
    SbKleiner->setToolTip(ViewerText(T::vyn6Vl_PS_verkleinern));
    SbEinsZuEins->setToolTip(ViewerText(T::vyn6Vl_PS_OriginalGroesse));
    SbGroesser->setToolTip(ViewerText(T::vyn6Vl_PS_vergroessern));
    SbFavoritenZufuegen->setToolTip(ViewerText(T::vyn6Vl_PS_Favoritzufuegen));
    SbFavoritenEntfernen->setToolTip(ViewerText(T::vyn6Vl_PS_Favoritentfernen));
    SbDruck->setToolTip(ViewerText(T::vyn6Vl_PS_Drucken));
    SbKalkulator->setToolTip(ViewerText(T::vyn6Vl_HF_Kalkulation));
    MiExportRm2Kalkuliertepreise->setText(!FLook.ExportKalkuliertePreiseCaption.isEmpty()
                                              ? FLook.ExportKalkuliertePreiseCaption
                                              : ViewerText(T::vyn6Vl_HF_KalkuliertePreise));
    MiExportRm2Listenpreise->setText(ViewerText(T::vyn6Vl_HF_Listenpreise));
    MiExportstandardformat->setTitle(ViewerText(T::vyn6Vl_HF_ExportRM2));
    MiImportStandardformat6x->setText(ViewerText(T::vyn6Vl_HF_ImportRM2));
    MiExtrasFormelnexportieren->setText(ViewerText(T::vyn6Vl_HF_MiExtrasFormelnexportieren));
    MiExtrasFormelImportieren->setText(ViewerText(T::vyn6Vl_HF_MiExtrasFormelImportieren));
    Backupimportieren1->setText(ViewerText(T::vyn6Vl_HF_Backupimportieren1));
    MenuHilfe->setTitle(ViewerText(T::vyn6Vl_HF_Hilfe));
    MiOnlinehilfe->setText(ViewerText(T::vyn6Vl_HF_Hilfe));
    MiInternet->setTitle(ViewerText(T::vyn6Vl_HF_Internet));
    MiInternetAktuelleInformationen->setText(ViewerText(T::vyn6Vl_HF_AktuelleInformationen));
    MiInternetFernwartung->setText(ViewerText(T::vyn6Vl_HF_Fernwartung));
    MiInternetUpdate->setText(ViewerText(T::vyn6Vl_HF_InternetUpdate));
    MiInternetUpdateDaten->setText(ViewerText(T::vyn6Vl_HF_InternetUpdateDaten));
    MiInternetUpdateProgramm->setText(ViewerText(T::vyn6Vl_HF_InternetUpdateProgramm));
    MiKonfiguration->setText(ViewerText(T::vyn6Vl_HF_Konfiguration));
    MiProgrammversion->setText(ViewerText(T::vyn6VL_HF_Programmversion));
    MiSprache->setTitle(ViewerText(T::vyn6VL_HF_Sprache));
    MiUeber->setText(ViewerText(T::vyn6VL_HF_Ueber));
    // The document's captions of the price kinds.
    const Tvyn6EvynVorgaben& v = FDocument.settings();
    // Each price kind entry combines the kind with the document's designation for it, and the
    // edition may caption the recommended price as UVP.
    for (int k = 0; k < PriceKindItemCount; ++k) {
        const auto lKind = Tvyn6DesiPreis(k);
        MiPreisanzeige[k]->setText(
            PriceKindMenuCaption(lKind, v.PreisbezeichnungExt(lKind), FLook.EmpfVkCaptionUvp));
    }
    // The page viewer and the print frame in the new language.
    FramePreislistenseiten->SetLanguage();
    // Frames made so far follow the new language; frames made later set their language when they
    // are made.
    if (FFrameDruck)
        FFrameDruck->SetLanguage();
    if (FFrameGlasauswahl)
        FFrameGlasauswahl->SetLanguage();
    if (FKalkulationsFrame)
        FKalkulationsFrame->SetLanguage();
    // The title is set again because its words and suffix come from the text table.
    SetSeitenbezeichnung();
    // The start pages whose texts follow the language.
    if (FFrameUebersicht)
        FFrameUebersicht->SetLanguageValues();
    // Menu captions that do not come from the text table.
    MiExtrasPDFPreislisteOeffnen->setText(QStringLiteral("Individuelle Preislisten öffnen"));
    // The menus open with Alt and a letter of the captions just set.
    AssignMenuMnemonics(*menuBar());
}

void TFormVyn6ViewerHf::MiPreisanzeigeClick(QAction* aSender)
{
    // The kind the entry carries; none, or an entry not offered, gives the
    // calculated selling price.
    std::optional<Tvyn6DesiPreis> lChosen;
    // The kind comes from the entry's data. ChosenPriceKind gets the visibility of every entry,
    // read at this moment, so a hidden entry, or no entry at all, yields the calculated selling
    // price.
    if (aSender != nullptr)
        lChosen = Tvyn6DesiPreis(aSender->data().toInt());
    PriceKindVisibility lVisible{};
    for (int k = 0; k < PriceKindItemCount; ++k)
        lVisible[k] = MiPreisanzeige[k]->isVisible();
    const Tvyn6DesiPreis lKind = ChosenPriceKind(lChosen, lVisible);
    // The document tells its views (pages, lens selection), each of which
    // calculates anew once.
    FDocument.setPriceKind(lKind);
    // Stored in the ini, so the next start checks the same kind in SetupLanguageAndPriceMenus.
    FIni.SetVorgabe_Preistyp(lKind);
    // The header's ground may follow the price kind's colour; the title and
    // the note on imported prices take their colours with the ground.
    UpdatePanelSeitenbezeichnungColor();
    SetSeitenbezeichnung();
}

void TFormVyn6ViewerHf::MiVarianteClick(QAction* aSender)
{
    // A sender that is not a variant entry gives variant 1. The number is stored in the ini before
    // the page viewer switches.
    int n = 1;
    for (int i = 1; i <= 3; ++i)
        if (MiVarianten[i - 1] == aSender)
            n = i;
    FIni.SetVorgabe_EvynVariante(n);
    FramePreislistenseiten->SetActiveEvynVariante(n);
}

void TFormVyn6ViewerHf::SetCheckMiEvynVarianteFromIni()
{
    // A hand-edited value outside 1..3 is clamped as the language is.
    const int n = VariantNumberFromSetting(FIni.GetVorgabe_EvynVariante());
    // The page viewer switches first, then the menu entry is checked; setChecked emits no trigger,
    // so MiVarianteClick does not run again.
    FramePreislistenseiten->SetActiveEvynVariante(n);
    MiEvynVarianteFromIndex(n)->setChecked(true);
}

// --- commands ----------------------------------------------------------------------------

void TFormVyn6ViewerHf::ShowMessage(const QString& aMessage)
{
    // Every message of this window goes through InfoMessageBox with the window as parent.
    InfoMessageBox(this, aMessage);
}

QString TFormVyn6ViewerHf::DataFile(const QString& aName) const
{
    // Joins a name to the data directory without checking whether the file exists.
    return QDir(FIni.DataDir()).filePath(aName);
}

void TFormVyn6ViewerHf::MiDateiDruckClick()
{
    // Prints from the two pages that can print; on the print page the frame is made if needed.
    // Other pages do nothing.
    if (ActiveTabSheet() == TsPreislistenseiten)
        FramePreislistenseiten->SbDruckClick();
    else if (ActiveTabSheet() == TsDruck)
        FrameDruck()->BtnDruckClick();
}

void TFormVyn6ViewerHf::MiKonfigurationClick()
{
    // When a configuration password is set, a refused or cancelled question ends the command
    // before the dialog opens.
    if (FIni.HasVorgabe_PasswortKonfig()
        && !AskPassword(FKonfigGate, &TVyn6ViewerIni::Vorgabe_PasswortKonfigMatches))
        return;
    // A cancelled configuration dialog changes nothing, so nothing is refreshed.
    if (!TFormKonfiguration::Execute(FIni, this))
        return;
    // Settings the dialog may change are passed on: the reserved variables, the buttons, the price
    // menu's enabled state and the formula tool's parameter hiding.
    SetReservedVariablesFromSettings(FDocument.variables(), FIni);
    SetButtons();
    MiAnsichtPreisanzeige->setEnabled(!FIni.GetVorgabe_PreisumschaltungAusblenden());
    FrameKalkulationFormelTool->FrameFormeltoolMain()->SetHkkbAusblenden(
        FIni.GetVorgabe_HkkbParameterAusblenden());
    // The calculation variant cannot change while the window runs; a changed variant is only
    // announced.
    if (ActualKalkulationsVariante() != FSetupVariante)
        ShowMessage(QStringLiteral(
            "Die geänderte Kalkulationsart wird beim nächsten Programmstart verwendet."));
}

void TFormVyn6ViewerHf::MiExtrasFormelnexportierenClick()
{
    // The save dialog opens with a proposed name. FDisableSave is checked only after the dialog,
    // so a disabled save still shows the dialog and then writes nothing.
    const QString lFile = ChooseFile(true, QStringLiteral("cft"), QStringLiteral("EvynFormel.cft"));
    if (lFile.isEmpty() || FDisableSave)
        return;
    // Errors come back in the result rather than as exceptions and are shown as they are.
    const TFrameKalkulationFormelTool::CommandResult r =
        FrameKalkulationFormelTool->exportFormulas(lFile);
    if (!r.Error.isEmpty())
        ShowMessage(r.Error);
}

void TFormVyn6ViewerHf::MiExtrasFormelImportierenClick()
{
    // An import shows first its error and then its notes, one per line, each in its own message.
    const QString lFile = ChooseFile(false, QStringLiteral("cft"), QString());
    if (lFile.isEmpty())
        return;
    const TFrameKalkulationFormelTool::CommandResult r =
        FrameKalkulationFormelTool->importFormulas(lFile);
    if (!r.Error.isEmpty())
        ShowMessage(r.Error);
    if (!r.Notes.isEmpty())
        ShowMessage(r.Notes.join(QStringLiteral("\r\n")));
}

void TFormVyn6ViewerHf::Backupimportieren1Click()
{
    // The choice offers the formula tool's backup names. A cancelled or empty choice ends the
    // command.
    const QStringList lNames = FrameKalkulationFormelTool->backupNames();
    TStringList lChoices(lNames);
    QString lChosen;
    if (!SelectString(ViewerText(T::vyn6VL_HF_BackupdateiAuswaehlen), lChoices, lChosen,
                      QStringLiteral("OK"), QStringLiteral("Abbrechen"))
        || lChosen.isEmpty())
        return;
    // The formula tool takes only a name of its backup folder and reloads
    // its store when it is the chosen variant.
    const TFrameKalkulationFormelTool::CommandResult r = FrameKalkulationFormelTool->importBackup(
        lChosen, FSetupVariante == CalculationVariant::KalkulationFormelTool);
    if (!r.Error.isEmpty())
        ShowMessage(r.Error);
}

TFormVyn6ViewerHf::HelpChoice TFormVyn6ViewerHf::ChooseHelpFile() const
{
    // The message names the missing file by its path in the data directory.
    auto lMissing = [this](const QString& aName) {
        // Builds the message for a missing help file, naming it by its full path in the data
        // directory.
        return QStringLiteral("Hilfedatei \"") + QDir::toNativeSeparators(DataFile(aName))
               + QStringLiteral("\" nicht vorhanden");
    };
    // When the ini marks this kind of price list, the help path is returned without checking it;
    // MiOnlinehilfeClick downloads the file when it is missing.
    if (FIni.IsNuvikPreisliste())
        return {TFormInternetProcs::HelpFile(FIni.DataDir(), QStringLiteral("vyn6Viewerhilfe2.pdf")), {}};
    // For French, only the French PDF counts; when it is missing, the message from lMissing is
    // returned instead of a file.
    if (FDocument.settings().Sprache(FDocument.languageNumber()) == kvLtFr) {
        const QString lFr = DataFile(QStringLiteral("vyn6ViewerhilfeFr.pdf"));
        if (QFileInfo::exists(lFr))
            return {lFr, {}};
        return {{}, lMissing(QStringLiteral("vyn6ViewerFr.hlp"))};
    }
    // Otherwise the first of these four names that exists in the data directory is returned, in
    // this order.
    for (const char* lName :
         {"vyn6Viewerhilfe.pdf", "kalvohilfe.pdf", "wolkrathhilfe.pdf", "vyn6Viewer.hlp"}) {
        const QString lFile = DataFile(QString::fromLatin1(lName));
        if (QFileInfo::exists(lFile))
            return {lFile, {}};
    }
    return {{}, lMissing(QStringLiteral("vyn6Viewer.hlp"))};
}

void TFormVyn6ViewerHf::MiExtrasPDFPreislisteOeffnenClick()
{
    // Prepares the folder of the filled forms and ends with its error.
    ShowCommandError([this] { FPrintOrders->OpenPdfPriceList(); });
}

void TFormVyn6ViewerHf::ShowCommandError(const std::function<void()>& aCommand)
{
    try {
        // Only Exception and its subclasses are caught and shown; any other exception passes on to
        // the caller.
        aCommand();
    } catch (const Exception& e) {
        ShowMessage(e.Message());
    }
}

// --- export, print order and import ---------------------------------------------------------

void TFormVyn6ViewerHf::Exportformat610xClick()
{
    // Reads the check marks: when neither 6.10.1 nor 6.10.2 is checked, the format is 6.10.3.
    if (MiExportformat6101->isChecked())
        FPrintOrders->SetExportFormat(rm2_6_10_1);
    else if (MiExportformat6102->isChecked())
        FPrintOrders->SetExportFormat(rm2_6_10_2);
    else
        FPrintOrders->SetExportFormat(rm2_6_10_3);
}

void TFormVyn6ViewerHf::Exportstandardformat1Click(bool aCalculatedPrices)
{
    // The format is applied first because the export reads it. The first argument is true for list
    // prices, so aCalculatedPrices false exports list prices.
    Exportformat610xClick();
    const QString lZip = FPrintOrders->SendPrintOrder(!aCalculatedPrices, pokExport);
    // A failed or cancelled export has said what it had to say.
    if (!lZip.isEmpty())
        ShowMessage(ExportDoneMessage(lZip));
}

QString TFormVyn6ViewerHf::ExportDoneMessage(const QString& aZipFile)
{
    return QStringLiteral("Die Preisdaten wurden in die Datei\r\n\r\n")
           + QDir::toNativeSeparators(aZipFile) + QStringLiteral("\r\n\r\nexportiert.");
}

void TFormVyn6ViewerHf::MiDateiFTPUebertragungClick()
{
    // Sets the format, then runs the print order, whose dialog may write to the ini.
    Exportformat610xClick();
    FPrintOrders->PrintOrder();
    // The order dialog may have changed the optician's order data.
    SetReservedVariablesFromSettings(FDocument.variables(), FIni);
}

void TFormVyn6ViewerHf::MiExtrasCloudClick()
{
    // The cloud export uses the export format checked in the menu, like the other exports.
    Exportformat610xClick();
    FPrintOrders->CloudExport();
}

void TFormVyn6ViewerHf::MiImportStandardformat6xClick()
{
    // The importer runs the whole import; its callbacks set in FormCreate update the formula tool
    // and the buttons.
    FImporter->MiImportStandardformat6xClick();
}

void TFormVyn6ViewerHf::MiImportierteDatenEntfernenClick()
{
    // The buttons are updated afterwards because removing imported data can change whether the
    // alternative file exists.
    FImporter->MiImportierteDatenEntfernenClick();
    SetButtons();
}

void TFormVyn6ViewerHf::StandardformelUndImpVK1Zu1Zuweisen()
{
    // Shows the wait cursor while all lenses and then all coatings get the standard formula and
    // their imported selling prices 1:1, after which the formulas are written to the data object.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFrameFormeltoolMain* lMain = FrameKalkulationFormelTool->FrameFormeltoolMain();
    lMain->AlleGlaeserDerStandardformelUndImpVK1Zu1Zuweisen();
    lMain->AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen();
    FrameKalkulationFormelTool->SetFormelToVyn6Object();
    QApplication::restoreOverrideCursor();
}

void TFormVyn6ViewerHf::RunStartPageCommand(StartPageCommand aCommand)
{
    // Maps each start page command to a page switch or a command of this window. The wizard and
    // the formula import open the calculation page before running.
    switch (aCommand) {
    case StartPageCommand::OpenPricePages:
        MiAnsichtClick(MiAnsichtPreislisteSeiten);
        break;
    case StartPageCommand::OpenCalculation:
        MiAnsichtClick(MiAnsichtKalkulation);
        break;
    case StartPageCommand::OpenPrintPage:
        MiAnsichtClick(MiAnsichtDruckVorgaben);
        break;
    case StartPageCommand::StartWizard:
        MiAnsichtClick(MiAnsichtKalkulation);
        FrameKalkulationFormelTool->Wizard();
        break;
    case StartPageCommand::ImportFormulas:
        MiAnsichtClick(MiAnsichtKalkulation);
        FrameKalkulationFormelTool->FormelImportieren();
        break;
    case StartPageCommand::ProfessionalPrint:
        MiDateiFTPUebertragungClick();
        break;
    case StartPageCommand::ImportData:
        MiImportStandardformat6xClick();
        break;
    case StartPageCommand::ExportData:
        Exportstandardformat1Click(true);
        break;
    case StartPageCommand::VideoHelp:
        // The start page opens the web page itself.
        break;
    }
}

void TFormVyn6ViewerHf::MiOnlinehilfeClick()
{
    // A message means no help file was found; it is shown and nothing is opened.
    const HelpChoice lChoice = ChooseHelpFile();
    if (!lChoice.Message.isEmpty()) {
        ShowMessage(lChoice.Message);
        return;
    }
    QString lFile = lChoice.File;
    // A file that is still missing is downloaded with the help data, and its path is then built
    // again from the data directory.
    if (FIni.IsNuvikPreisliste() && !QFileInfo::exists(lFile)) {
        const QString lName = QFileInfo(lFile).fileName();
        const bool lFailed = InternetProcs().DownloadNuvikHelpData(lName);
        lFile = TFormInternetProcs::HelpFile(FIni.DataDir(), lName);
        // Still missing: the file is named, and why the help data did not
        // come when they did not.
        if (!QFileInfo::exists(lFile)) {
            QString lText = QStringLiteral("Hilfedatei \"") + QDir::toNativeSeparators(DataFile(lName))
                            + QStringLiteral("\" nicht vorhanden");
            // The download's last error is added only when the call reports failure and the error
            // text is not empty.
            if (lFailed && !InternetProcs().LastError().isEmpty())
                lText += QStringLiteral("\r\n\r\n") + InternetProcs().LastError();
            ShowMessage(lText);
            return;
        }
    }
    // Opens the file only when it now exists.
    if (QFileInfo::exists(lFile))
        OpenLocalFile(lFile);
}

void TFormVyn6ViewerHf::MiHilfePremiumDruckClick()
{
    // A missing file triggers the help data download. When the call returns true, its last error
    // becomes the reason shown with the message if the file is still missing afterwards.
    const QString lName = QStringLiteral("premiumdrucknuvik2.pdf");
    QString lFile = TFormInternetProcs::HelpFile(FIni.DataDir(), lName);
    QString lWhy;
    if (!QFileInfo::exists(lFile)) {
        if (InternetProcs().DownloadNuvikHelpData())
            lWhy = InternetProcs().LastError();
        lFile = TFormInternetProcs::HelpFile(FIni.DataDir(), lName);
    }
    if (QFileInfo::exists(lFile))
        OpenLocalFile(lFile);
    else
        ShowMessage(QStringLiteral("Die Datei premiumdrucknuvik2.pdf ist nicht vorhanden")
                    + (lWhy.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + lWhy));
}

QString TFormVyn6ViewerHf::ProgrammversionText() const
{
    const Tvyn6EvynVorgaben& v = FDocument.settings();
    auto lDate = [](TDateTime aValue) {
        // A date value below 1 counts as unset and gives an empty text, so the "valid from" or
        // "valid to" line stays empty.
        return aValue >= 1 ? UserDateText(DateTimeToQDate(aValue)) : QString();
    };
    const DocumentAddress lFirst = FDocument.firstAddress();
    const quint64 lBefore = FState.FreeMemoryBeforeStart;
    const quint64 lAfter = FState.FreeMemoryAfterStart;
    QString t = v.VersionsInfoFreierText();
    t += QStringLiteral("\r\n\r\n");
    const QString lAb = lDate(v.VersionsInfoGueltigAb());
    const QString lBis = lDate(v.VersionsInfoGueltigBis());
    // The line breaks stay even when a date is empty, so the later lines keep their places.
    t += lAb.isEmpty() ? QString() : QStringLiteral("Preisliste gültig ab: ") + lAb;
    t += QStringLiteral("\r\n");
    t += lBis.isEmpty() ? QString() : QStringLiteral("Preisliste gültig bis: ") + lBis;
    t += QStringLiteral("\r\n\r\n");
    t += ViewerText(T::vyn6VL_HF_Programmversion) + QStringLiteral(" : ") + ProgramVersionText();
    t += QStringLiteral("\r\n");
    t += ViewerText(T::vyn6VL_HF_Datenversion) + QStringLiteral(" 1: ")
         + (FState.DatenDateiDatetime.isValid()
                ? UserDateTimeText(FState.DatenDateiDatetime)
                : QString());
    t += QStringLiteral("\r\n");
    t += ViewerText(T::vyn6VL_HF_Datenversion) + QStringLiteral(" 2: ")
         + lFirst.UidManufacturer;
    t += QStringLiteral("\r\n");
    t += QStringLiteral("KVG-Version:") + QString::number(v.KVgVersion());
    t += QStringLiteral("\r\n\r\n");
    t += QStringLiteral("Speicher vor Start: ") + QString::number(lBefore);
    t += QStringLiteral("\r\n");
    t += QStringLiteral("Speicher nach Start: ") + QString::number(lAfter);
    t += QStringLiteral("\r\n");
    // The difference is taken as signed numbers: 800000 free before and 600000 after give 200000;
    // more free memory after the start gives a negative value.
    t += QStringLiteral("Speicher belegt: ") + QString::number(qint64(lBefore) - qint64(lAfter));
    return t;
}

void TFormVyn6ViewerHf::MiProgrammversionClick()
{
    ShowMessage(ProgrammversionText());
}

QString TFormVyn6ViewerHf::ParameterText() const
{
    // Without a command line object, both sections keep only their headings.
    QStringList l = {QStringLiteral("Importierte Parameter"),
                     QStringLiteral("-----------------------")};
    if (FContext.Params != nullptr)
        l << FContext.Params->ParamStrToStrings();
    l << QString() << QStringLiteral("Verfügbare Parameter")
      << QStringLiteral("-----------------------");
    if (FContext.Params != nullptr)
        l << FContext.Params->ParamDefToString();
    return l.join(QStringLiteral("\r\n"));
}

void TFormVyn6ViewerHf::MiHilfeParameterClick()
{
    ShowMessage(ParameterText());
}

void TFormVyn6ViewerHf::MiUeberClick()
{
    // The splash shows the document, data directory and stored variant. Its progress bar is
    // hidden, and it is shown as application-modal without waiting for it to close.
    auto* lSplash =
        new TFormVyn6ViewerSplash(FDocument.fileName(), FIni.DataDir(),
                                  VariantNumberFromSetting(FIni.GetVorgabe_EvynVariante()));
    lSplash->ProgressBar1->hide();
    lSplash->setWindowModality(Qt::ApplicationModal);
    lSplash->show();
}

void TFormVyn6ViewerHf::MiHilfeHinweiseZuVerwendetenIconsClick()
{
    // A modal dialog with the licence note on the icons in a read-only text field and an OK
    // button.
    QDialog lDialog(this);
    lDialog.setObjectName(QStringLiteral("FormLizenzhinweise"));
    lDialog.setWindowTitle(QStringLiteral("Lizenzhinweise zu verwendeten Icons"));
    auto* lLayout = new QVBoxLayout(&lDialog);
    auto* lMemo = new QPlainTextEdit(&lDialog);
    lMemo->setReadOnly(true);
    lMemo->setPlainText(QStringLiteral(
        "The icons of this program are the standard icons of the Qt toolkit's Fusion style and "
        "Unicode characters drawn in the system font.\r\n\r\nQt is available under the GNU Lesser "
        "General Public License version 3 (https://www.qt.io/licensing/)."));
    lLayout->addWidget(lMemo);
    auto* lButtons = new QDialogButtonBox(QDialogButtonBox::Ok, &lDialog);
    connect(lButtons, &QDialogButtonBox::accepted, &lDialog, &QDialog::accept);
    lLayout->addWidget(lButtons);
    lDialog.resize(520, 320);
    RunDialog(lDialog);
}

// --- internet services ----------------------------------------------------------------------

TFormInternetProcs& TFormVyn6ViewerHf::InternetProcs()
{
    // The context's internet services are used when they are given. Otherwise one set of services
    // is made on first use, with the document's first address key, and kept for later calls.
    if (FContext.InternetProcs != nullptr)
        return *FContext.InternetProcs;
    if (!FOwnInternetProcs) {
        FOwnInternetProcs =
            std::make_unique<TFormInternetProcs>(&FIni, &FDocument.settings());
        FOwnInternetProcs->SetAddressKey(FDocument.firstAddressKey());
    }
    return *FOwnInternetProcs;
}

namespace {

UpdateContext MakeUpdateContext(TFormVyn6ViewerHf& aWindow, TVyn6ViewerIni& aIni,
                                PriceListDocument& aDocument, TFormInternetProcs& aProcs)
{
    // Gathers what the update routines need: the ini, the settings, the internet services, the
    // program and document files, and how to close the window.
    UpdateContext c;
    c.Ini = &aIni;
    c.Vorgaben = &aDocument.settings();
    c.Procs = &aProcs;
    c.ProgramFile = QApplication::applicationFilePath();
    c.ProgramVersionText = aProcs.ProgramVersionText();
    c.DocumentFile = aDocument.fileName();
    c.IsWolkrathCH = aIni.IsWolkrathCHPreisliste();
    // The close function holds a reference to the window, so the context must not be used after
    // the window is gone.
    c.CloseMainWindow = [&aWindow] { aWindow.close(); };
    // StartProgram is copied only when it is set, so otherwise the context keeps its own start
    // function.
    if (aWindow.StartProgram)
        c.Start = aWindow.StartProgram;
    return c;
}

} // namespace

void TFormVyn6ViewerHf::TimerUpdateTimer()
{
    UpdateContext c = MakeUpdateContext(*this, FIni, FDocument, InternetProcs());
    // Whether the command line reports an update as already done is passed to the update routine.
    RunUpdateTimer(c, FContext.Params != nullptr && FContext.Params->UpdateDone(), this);
}

void TFormVyn6ViewerHf::MiInternetAktuelleInformationenClick()
{
    // The information form deletes itself when closed, so each click makes a new one.
    auto* lForm = new TFormOnlineInfo(InternetProcs());
    lForm->setAttribute(Qt::WA_DeleteOnClose);
    lForm->show();
}

void TFormVyn6ViewerHf::MiInternetFernwartungClick()
{
    // Opens the remote maintenance form with the program and an info text from the text table.
    TFormKollvia::ShowFormKollvia(KOEngineLibrary::Program(), ViewerText(T::vyn6VL_HF_KollviaInfo));
}

void TFormVyn6ViewerHf::MiInternetUpdateClick()
{
    UpdateContext c = MakeUpdateContext(*this, FIni, FDocument, InternetProcs());
    DoInternetUpdateSetup(c);
}

void TFormVyn6ViewerHf::MiInternetUpdateDatenClick()
{
    UpdateContext c = MakeUpdateContext(*this, FIni, FDocument, InternetProcs());
    DoInternetUpdateDirectKvg(c, true);
}

void TFormVyn6ViewerHf::MiInternetUpdateProgrammClick()
{
    UpdateContext c = MakeUpdateContext(*this, FIni, FDocument, InternetProcs());
    DoInternetUpdateDirectProgramm(c, true);
}

// --- header buttons ---------------------------------------------------------------------------

void TFormVyn6ViewerHf::SbNaviClick(QToolButton* aSender)
{
    // The header's navigation buttons act only while the price list pages are shown; otherwise a
    // click does nothing.
    if (ActiveTabSheet() != TsPreislistenseiten)
        return;
    TFramePreislistenseiten* f = FramePreislistenseiten;
    if (aSender == SbZurueck)
        f->SbZurueckClick();
    else if (aSender == SbVor)
        f->SbVorClick();
    else if (aSender == SbVerlauf)
        f->SbVerlaufClick();
    else if (aSender == SbKleiner)
        f->SbKleinerClick();
    else if (aSender == SbEinsZuEins)
        f->SbEinsZuEinsClick();
    else if (aSender == SbGroesser)
        f->SbGroesserClick();
    else if (aSender == SbFavoritenZufuegen)
        f->SbFavoritenZufuegenClick();
    else if (aSender == SbFavoritenEntfernen)
        f->SbFavoritenEntfernenClick();
    else if (aSender == SbDruck)
        f->SbDruckClick();
}

void TFormVyn6ViewerHf::SbObenUntenClick()
{
    // The page viewer switches the shown side first, so the glyph then reads the new stored
    // direction.
    FramePreislistenseiten->SbObenUntenClick();
    ShowSchiebenGlyph();
}

void TFormVyn6ViewerHf::ShowSchiebenGlyph()
{
    // A stored shift value of 1 shows one arrow, any other value the opposite one.
    SbObenUnten->setText(FIni.GetVorgabe_Schieben() == 1 ? QStringLiteral("\u21E0")
                                                         : QStringLiteral("\u21E2"));
}

void TFormVyn6ViewerHf::SbKalkulatorClick()
{
    // The hint comes before the switch, which may still be refused by the calculation password.
    ShowMessage(QStringLiteral(
        "Info: Verwenden Sie den Menüpunkt \"Ansicht->Preisseiten\" um zu dieser Seite zurückzukehren!"));
    MiAnsichtClick(MiAnsichtKalkulation);
}

// --- shut-down --------------------------------------------------------------------------------

void TFormVyn6ViewerHf::SaveCloseState()
{
    // Saves the window position, then the right pane's width, which FormCreate restores. A
    // splitter without exactly two panes stores nothing.
    SaveWindowPos(FIni, QStringLiteral("Hauptfenster"), this);
    const QList<int> lSizes = FramePreislistenseiten->Splitter->sizes();
    if (lSizes.size() == 2)
        FIni.SetPreislistenSeitenRegisterbreite(lSizes[1]);
    // A print page never made leaves its stored width as it is.
    if (FFrameDruck)
        FIni.SetFrameDruckSeitenlisteBreite(FFrameDruck->SeitenlisteBreite());
}

void TFormVyn6ViewerHf::closeEvent(QCloseEvent* aEvent)
{
    // Close query: changed calculation input is offered for saving.
    if (FKalkulationsFrame && !FKalkulationsFrame->CloseQuery()) {
        // The calculation frame may refuse the close, for example when the user cancels saving
        // changed input; the window then stays open and nothing is saved.
        aEvent->ignore();
        return;
    }
    // Window state is saved only once the close is certain.
    SaveCloseState();
    // The formula tool's list layouts are saved whichever variant is active, matching the LoadIni
    // call in FormCreate.
    FrameKalkulationFormelTool->SaveIni();
    // Stops a pending update check, so it cannot fire while the window closes.
    TimerUpdate->stop();
    aEvent->accept();
}
