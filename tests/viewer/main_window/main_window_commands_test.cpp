// Commands and start-up rules of the main window: the version box, the
// close query, the configuration password, "ShowPageNr=" and the customer
// data of the Wolkrath edition.
#include "viewer/main_window/main_window.h"
#include "viewer/main_window/menu_mnemonics.h"
#include "viewer/main_window/menu_mnemonics.h"

#include "base/command_line.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/texts/language_types.h"
#include "calculation/calculation_page.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/records/document_settings.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "services/services_test_support.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "support/write_limit.h"
#include "viewer/configuration_dialog.h"
#include "viewer/global_objects.h"
#include "viewer/page_viewer.h"
#include "settings/viewer_ini.h"
#include "viewer/startup_controller.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

using testsupport::named;
using testsupport::TempDir;

namespace {

// Builds a demo price list once for each combination of manufacturer code, country and price-page
// count, then hands back the same path on later calls. The three are joined into the file name, so
// BuildDemo("MGO", "DE") gives "MGODE1.kvg" in one folder shared by every call.
QString BuildDemo(const QString& aHersteller, const QString& aLand, int aPricePages = 1)
{
    // Static, so the folder and the documents built in it outlive each test and serve every later
    // call in the same run.
    static TempDir lDir;
    const QString lName =
        lDir.file(aHersteller + aLand + QString::number(aPricePages) + QStringLiteral(".kvg"));
    // This existence check is what makes the cache: a second call with the same arguments returns
    // the path without building the document again.
    if (!QFileInfo::exists(lName)) {
        DemoDocumentOptions o;
        o.Lenses = 8;
        o.Coatings = 3;
        o.Pages = 3;
        o.PricePages = aPricePages;
        o.HerstellerCode = aHersteller;
        o.Land = aLand;
        BuildDemoDocument(o, lName);
    }
    return lName;
}

// Each test gets a fresh temporary folder, a viewer settings file in it, an empty document and a
// scripted answerer that is in force for the test's whole life. Any dialog the window opens is
// answered by the script instead of waiting for a user.
class MainWindowCommands : public testing::Test {
protected:
    void SetUp() override { GlobalActiveLanguage = kvLtDe; }

    // Opens the document, copies its edition flags into the settings, and builds the window. The
    // command line starts with a program path in the test folder, followed by aArguments. A failed
    // open only marks the test as failed; the window is still built.
    std::unique_ptr<TFormVyn6ViewerHf> Open(const QString& aFile,
                                            const QStringList& aArguments = {})
    {
        EXPECT_TRUE(document.open(aFile));
        CopyEditionFlagsToViewerIni(document, ini);
        // Assigning params destroys the previous parameter object, while the context gets only the
        // raw pointer. A window from an earlier Open must therefore be gone before Open is called
        // again.
        params = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(
            QStringList{dir.file(QStringLiteral("lens-price-list"))} + aArguments);
        MainWindowContext c;
        c.Ini = &ini;
        c.Document = &document;
        c.Params = params.get();
        c.State.DataDir = dir.path();
        // The test below expects "Speicher belegt: 2000" in the version box, which is the
        // difference between these two figures.
        c.State.FreeMemoryBeforeStart = 5000;
        c.State.FreeMemoryAfterStart = 3000;
        // Keeps the window's update timer off while a test runs.
        c.StartUpdateTimer = false;
        return std::make_unique<TFormVyn6ViewerHf>(c);
    }

    TempDir dir;
    TVyn6ViewerIni ini{dir.path()};
    PriceListDocument document;
    std::unique_ptr<Tvyn6ViewerParamStr> params;
    ScriptedDialogAnswerer answers;
    // Declared after answers, so it is built after the answerer it refers to and destroyed before
    // it.
    ScopedDialogAnswerer scoped{answers};
};

} // namespace

// The validity date is written in the German short form even when the default locale is English.
// Once both dates are set to zero, the "gültig" text is gone and only line breaks follow the
// title.
TEST_F(MainWindowCommands, VersionBoxShowsValidityOnlyWhenSet)
{
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    QString t = w->ProgrammversionText();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Demopreisliste\r\n\r\n\r\nPreisliste gültig ab: ")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nKVG-Version:3\r\n"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral("Speicher belegt: 2000"))) << t.toStdString();
    // The dates in the German short form whatever the machine's locale.
    {
        // Keeps the current default locale and restores it right after the call, so later code
        // does not run with English as the default.
        const QLocale lOld;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        t = w->ProgrammversionText();
        QLocale::setDefault(lOld);
        const QRegularExpression lDate(QStringLiteral("gültig ab: \\d\\d\\.\\d\\d\\.\\d{4}\r\n"));
        EXPECT_TRUE(lDate.match(t).hasMatch()) << t.toStdString();
    }
    // Setting both dates to zero counts as unset. The text then starts with the title and five
    // line breaks instead of three line breaks and "Preisliste gültig ab".
    Tvyn6EvynVorgaben& v = DocumentAccess::root(document).EvynVorgaben();
    v.SetVersionsInfoGueltigAb(0);
    v.SetVersionsInfoGueltigBis(0);
    t = w->ProgrammversionText();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Demopreisliste\r\n\r\n\r\n\r\n\r\n")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("gültig")));
}

// With unsaved calculation changes, closing asks first. Cancel keeps the window open; No lets it
// close. Either way the window placement ends up stored under "Fenster"/"Hauptfenster".
TEST_F(MainWindowCommands, CloseQueryKeepsTheWindowOnCancelAndSavesPlaceOnClose)
{
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    w->show();
    // Marking the calculation as changed is what makes close() ask at all. Without it, no dialog
    // would take the scripted answers and AllStepsUsed would fail.
    w->ActualKalkulationsFrame()->SetIsCalcChanged(true);
    answers.ThenAnswer(kvMrCancel);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    answers.ThenAnswer(kvMrNo);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(answers.AllStepsUsed());
    EXPECT_FALSE(ini.ReadText(QStringLiteral("Fenster"), QStringLiteral("Hauptfenster")).isEmpty());
}

// Opening and closing the program on a full disk: the settings file keeps
// what it held, and the failed writes are shown once.
TEST_F(MainWindowCommands, SettingsThatCannotBeWrittenAreShownOnceAndTheFileKept)
{
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    w->show();
    const QString lFile = ini.vyn6ViewerIniFile();
    const QByteArray lBefore = testsupport::readAll(lFile);
    ASSERT_FALSE(lBefore.isEmpty());
    QString lMessage;
    // Records the LabInfo text of whichever dialog comes and returns 1 to close it; the single
    // expected dialog is the settings message.
    answers.Then([&lMessage](QDialog& d) {
        if (const auto* l = d.findChild<QLabel*>(QStringLiteral("LabInfo")))
            lMessage = l->text();
        return 1;
    });
    {
        // A write limit of zero makes file writes inside this scope fail. Closing the window and
        // the explicit WriteText both write to the settings, yet only one message is expected.
        testsupport::WriteLimit lFullDisk(0);
        ASSERT_TRUE(lFullDisk.active());
        EXPECT_TRUE(w->close());
        ini.WriteText(QStringLiteral("Fenster"), QStringLiteral("Noch"), QStringLiteral("1"));
    }
    EXPECT_EQ(answers.Asked(), 1) << answers.Titles().join(u'|').toStdString();
    EXPECT_EQ(answers.Titles().value(0), QStringLiteral("Einstellungen"));
    EXPECT_TRUE(lMessage.contains(QDir::toNativeSeparators(lFile))) << lMessage.toStdString();
    // The settings file is compared byte for byte with its earlier contents, so the failed writes
    // must leave it exactly as it was.
    EXPECT_EQ(testsupport::readAll(lFile), lBefore);
}

TEST_F(MainWindowCommands, WrongConfigurationPasswordOpensNoDialog)
{
    ini.SetPasswordIterations(1000);
    ini.SetVorgabe_PasswortKonfig(QStringLiteral("abc"));
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    // Two steps: the password input gets the wrong "xyz", then the error message is checked.
    // Asked() == 2 shows that no configuration dialog followed.
    answers
        .Then([](QDialog& d) {
            dynamic_cast<TFormInputDlg&>(d).EditInput->setText(QStringLiteral("xyz"));
            return int(kvMrOk);
        })
        .Then([](QDialog& d) {
            EXPECT_EQ(dynamic_cast<TFormKVMessageDlg&>(d).LabInfo->text(),
                      QStringLiteral("Passwort fehlerhaft"));
            return int(kvMrOk);
        });
    w->MiKonfigurationClick();
    EXPECT_TRUE(answers.AllStepsUsed());
    EXPECT_EQ(answers.Asked(), 2);
}

// ShowPageNr=2 goes through the calculation password question; Cancel leaves the window on the
// price pages after one question. ShowPageNr=5 opens the print page and enables printing.
TEST_F(MainWindowCommands, ShowPageNrOpensThePageThroughThePasswordQuestion)
{
    ini.SetPasswordIterations(1000);
    ini.SetVorgabe_PasswortKalkulation(QStringLiteral("abc"));
    // Queued before Open because the password question comes while the window is being built.
    answers.ThenAnswer(kvMrCancel);
    auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")),
                  {QStringLiteral("ShowPageNr=2")});
    EXPECT_EQ(w->ActiveTabSheet(), w->TsPreislistenseiten);
    EXPECT_EQ(answers.Asked(), 1);
    // Releases the first window before the second Open replaces params, which the first window
    // still points at.
    w.reset();
    const auto lPrint = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")),
                             {QStringLiteral("ShowPageNr=5")});
    EXPECT_EQ(lPrint->ActiveTabSheet(), lPrint->TsDruck);
    EXPECT_TRUE(lPrint->MiDateiDruck->isEnabled());
    // The header buttons do nothing off the page viewer.
    const double lScale = ini.GetVorgabe_Scale();
    // The scale-up button clicked while the print page is active must leave the stored scale
    // unchanged.
    lPrint->SbNaviClick(lPrint->SbGroesser);
    EXPECT_EQ(ini.GetVorgabe_Scale(), lScale);
}

// Without an optician name in the settings, a WKR document opens on the overview page, with the
// page title panel hidden and every top-level menu disabled. With a name set, it opens on the
// price pages and the first menu is usable.
TEST_F(MainWindowCommands, WolkrathWithoutCustomerDataOffersOnlyTheirPage)
{
    const QString lDoc = BuildDemo(QStringLiteral("WKR"), QStringLiteral("AT"));
    {
        const auto w = Open(lDoc);
        EXPECT_EQ(w->ActiveTabSheet(), w->TsUebersicht);
        EXPECT_TRUE(named<QWidget>(*w, "PanelSeitenbezeichnung")->isHidden());
        for (QAction* a : w->menuBar()->actions())
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        // The Wolkrath menu items.
        EXPECT_TRUE(w->MiHilfeHinweiseZuVerwendetenIcons->isVisible());
        EXPECT_EQ(WithoutMnemonic(w->MiAnsichtDruckVorgaben->text()), QStringLiteral("Preislisten Selbstdruck"));
    }
    ini.SetOptiker_Name(QStringLiteral("Optik Muster"));
    const auto w = Open(lDoc);
    EXPECT_EQ(w->ActiveTabSheet(), w->TsPreislistenseiten);
    EXPECT_FALSE(named<QWidget>(*w, "PanelSeitenbezeichnung")->isHidden());
    EXPECT_TRUE(w->menuBar()->actions().constFirst()->isEnabled());
    // With the Wolkrath start page "Über" is hidden.
    EXPECT_FALSE(w->MiUeber->isVisible());
}

// Help looks for the edition's help files and opens the first one that exists. With none present,
// one message is shown and nothing is opened. With both files present, an MGO document gets
// kalvohilfe.pdf and not wolkrathhilfe.pdf.
TEST_F(MainWindowCommands, HelpOpensTheFirstExistingFileOfTheEdition)
{
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    QStringList lOpened;
    // Replaced so nothing is started outside the test; it records the path and reports success.
    w->OpenLocalFile = [&](const QString& aFile) {
        lOpened << aFile;
        return true;
    };
    answers.ThenAnswer(kvMrOk);
    w->MiOnlinehilfeClick();
    EXPECT_TRUE(lOpened.isEmpty());
    EXPECT_EQ(answers.Asked(), 1);
    testsupport::writeAll(dir.file(QStringLiteral("wolkrathhilfe.pdf")), "%PDF");
    testsupport::writeAll(dir.file(QStringLiteral("kalvohilfe.pdf")), "%PDF");
    w->MiOnlinehilfeClick();
    EXPECT_EQ(lOpened, QStringList{dir.file(QStringLiteral("kalvohilfe.pdf"))});
}

// On a Nuvik document "Hilfe" fetches a missing help document first; when
// the help server can't be reached, the message names the file and says
// why.
TEST_F(MainWindowCommands, NuvikHelpThatCannotBeDownloadedSaysWhy)
{
    const auto w = Open(BuildDemo(QStringLiteral("NVK"), QStringLiteral("DE")));
    ASSERT_TRUE(ini.IsNuvikPreisliste());
    QStringList lOpened;
    w->OpenLocalFile = [&](const QString& aFile) {
        lOpened << aFile;
        return true;
    };
    // Points the help download at the loopback address on the port returned by ClosedPort. The
    // message then expected is the one for a refused or unreachable server.
    servicestest::ScopedEnvironment lHelpHost(
        "LPL_TEST_HELP_DATA_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(servicestest::ClosedPort()).toUtf8());
    QString lShown;
    // The download's progress dialog, left to run to its end; then the message.
    answers.ThenAnswer(QDialog::Accepted);
    answers.Then([&](QDialog& d) {
        if (auto* lBox = qobject_cast<TFormKVMessageDlg*>(&d))
            lShown = lBox->LabInfo->text();
        return kvMrOk;
    });
    w->MiOnlinehilfeClick();
    // Names() lists the object names of the dialogs in the order they were asked.
    EXPECT_EQ(answers.Names().value(0), QStringLiteral("DownloadProgress"));
    EXPECT_EQ(answers.Asked(), 2);
    EXPECT_EQ(lShown, QStringLiteral("Hilfedatei \"") + dir.file(QStringLiteral("vyn6Viewerhilfe2.pdf"))
                          + QStringLiteral("\" nicht vorhanden\n\nDie Hilfedaten konnten nicht geladen werden, "
                                           "weil der Server die Verbindung abgelehnt hat oder nicht erreichbar ist."));
    EXPECT_TRUE(lOpened.isEmpty());
}

// A help archive that came but does not bring the help document whole:
// the message names the file and says what is wrong with the archive.
TEST_F(MainWindowCommands, NuvikHelpArchiveWithoutTheDocumentSaysWhy)
{
    const auto w = Open(BuildDemo(QStringLiteral("NVK"), QStringLiteral("DE")));
    ASSERT_TRUE(ini.IsNuvikPreisliste());
    QStringList lOpened;
    w->OpenLocalFile = [&](const QString& aFile) {
        lOpened << aFile;
        return true;
    };
    // Its destructor stops the shared loopback server when the test ends, including when an ASSERT
    // returns early.
    struct StopServer {
        ~StopServer() { servicestest::LoopbackServer::StopShared(); }
    } lStop;
    const QString lRoot = dir.file(QStringLiteral("www"));
    servicestest::LoopbackServer lServer(lRoot);
    ASSERT_GT(lServer.Port(), 0);
    servicestest::ScopedEnvironment lHelpHost("LPL_TEST_HELP_DATA_SERVER", lServer.Url().toUtf8());
    const QString lHelp = QStringLiteral("vyn6Viewerhilfe2.pdf");
    const QString lZip = lRoot + QStringLiteral("/helpdata.zip");
    // First builds an archive with the help file, whose help member is damaged for the third case.
    // It then rebuilds the archive without the help file for the second case. Each is read into
    // memory before the next MakeZip overwrites the file.
    ASSERT_TRUE(servicestest::MakeZip(lZip, {QStringLiteral("andere.pdf=pdf"), lHelp + QStringLiteral("=%PDF")}));
    const QByteArray lDamaged = servicestest::WithDamagedMember(servicestest::ReadFile(lZip), lHelp);
    ASSERT_TRUE(servicestest::MakeZip(lZip, {QStringLiteral("andere.pdf=pdf")}));
    const QByteArray lWithoutHelp = servicestest::ReadFile(lZip);
    // Each case writes its bytes over helpdata.zip in the served folder before help is clicked, so
    // the same server answers each case with a different archive. The empty QByteArray gives an
    // empty file.
    const struct Case {
        QByteArray Archive;
        const char* Reason;
    } lCases[] = {
        {QByteArray(), "Das Archiv ist leer."},
        {lWithoutHelp, "Das Archiv enthält die Hilfedatei nicht."},
        {lDamaged, "Das Archiv ist beschädigt."},
    };
    // The same answerer serves every pass. Each pass queues two steps, and AllStepsUsed after the
    // loop checks that all six were taken.
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Reason);
        servicestest::WriteFile(lZip, c.Archive);
        QString lShown;
        // The download's progress dialog, left to run to its end; then the message.
        answers.ThenAnswer(QDialog::Accepted);
        answers.Then([&](QDialog& d) {
            if (auto* lBox = qobject_cast<TFormKVMessageDlg*>(&d))
                lShown = lBox->LabInfo->text();
            return kvMrOk;
        });
        w->MiOnlinehilfeClick();
        EXPECT_EQ(lShown, QStringLiteral("Hilfedatei \"") + dir.file(lHelp)
                              + QStringLiteral("\" nicht vorhanden\n\nDie Hilfedaten konnten nicht geladen werden: ")
                              + QString::fromUtf8(c.Reason));
    }
    EXPECT_TRUE(answers.AllStepsUsed());
    EXPECT_TRUE(lOpened.isEmpty());
}

// With the price switch hidden and zero price pages, the price display and calculation menu items
// are disabled. With no screen-optimised page, the switch panel is hidden and the register lists
// every page.
TEST_F(MainWindowCommands, PriceSwitchHiddenAndNoScreenPagesHideTheirControls)
{
    ini.SetVorgabe_PreisumschaltungAusblenden(true);
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE"), 0));
    EXPECT_FALSE(w->MiAnsichtPreisanzeige->isEnabled());
    EXPECT_FALSE(w->MiAnsichtKalkulation->isEnabled());
    // No screen-optimised page: no tabs, every page listed.
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    // isVisibleTo(&f) judges visibility relative to the frame, so the result does not depend on
    // the window being shown, which this fixture never does.
    EXPECT_FALSE(f.PanelUmschaltungBildschirmoptimiert->isVisibleTo(&f));
    EXPECT_EQ(f.RegisterModel().rowCount(), 2); // chapters 1 and 2 of variant 1
}

namespace {

// A start-up UI that skips the splash, icon and wait message and only collects messages. This lets
// a start-up run be checked for having reported nothing.
class QuietUi : public StartupUi {
public:
    QStringList Messages;
    void SetUpApplication() override {}
    void SetWaitMessageEnabled(bool) override {}
    void SetApplicationIcon(const QString&) override {}
    void ShowSplash(const QString&, const QString&, int) override {}
    void CloseSplash() override {}
    void ShowMessage(const QString& aMessage) override { Messages << aMessage; }
};

// Always reports that no program update was installed.
class NoUpdate : public ProgramUpdater {
public:
    bool InstallProgramUpdate() override { return false; }
};

// Builds the real main window from the settings, document and parameters it was given, plus the
// state the controller passes. It keeps the window in Window so the test can inspect it after Run
// returns.
class RealWindows : public MainWindowFactory {
public:
    RealWindows(TVyn6ViewerIni& aIni, PriceListDocument& aDocument,
                const Tvyn6ViewerParamStr& aParams)
        : FIni(aIni), FDocument(aDocument), FParams(aParams)
    {
    }
    void CreateMainWindow(const StartupState& aState) override
    {
        MainWindowContext c;
        c.Ini = &FIni;
        c.Document = &FDocument;
        c.Params = &FParams;
        c.State = aState;
        c.StartUpdateTimer = false;
        Window = std::make_unique<TFormVyn6ViewerHf>(c);
    }
    // Stays empty until CreateMainWindow is called; the start-up test asserts that it was set.
    std::unique_ptr<TFormVyn6ViewerHf> Window;

private:
    TVyn6ViewerIni& FIni;
    PriceListDocument& FDocument;
    const Tvyn6ViewerParamStr& FParams;
};

} // namespace

// Runs the whole start-up controller on a copy named vyn6viewer.kvg, with DisableSave on the
// command line. It expects the message-loop outcome and no messages. It also expects the window on
// the first price page, with DisableSave passed to the window and its calculation frame. The
// start-test flag must be cleared, and the data time must equal the copy's modification time.
TEST_F(MainWindowCommands, StartUpOpensTheMainWindowOnTheDocument)
{
    const QString lDoc = dir.file(QStringLiteral("vyn6viewer.kvg"));
    ASSERT_TRUE(QFile::copy(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")), lDoc));
    const auto lParams = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(
        {dir.file(QStringLiteral("lens-price-list")), lDoc, QStringLiteral("DisableSave")});
    StartupFileSystem lFiles;
    QuietUi lUi;
    NoUpdate lUpdater;
    RealWindows lWindows(ini, document, *lParams);
    // The controller receives the same ini, document and parameters as the window factory, so the
    // window it makes shows the document the controller opened.
    StartupController lStartup(ini, document, *lParams, lFiles, lUi, lUpdater, lWindows);
    ASSERT_EQ(lStartup.Run(), StartupOutcome::RunMessageLoop);
    EXPECT_TRUE(lUi.Messages.isEmpty()) << lUi.Messages.join(u'|').toStdString();
    ASSERT_TRUE(lWindows.Window);
    TFormVyn6ViewerHf& w = *lWindows.Window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("elektronische Preisliste"));
    EXPECT_EQ(w.ActiveTabSheet(), w.TsPreislistenseiten);
    EXPECT_EQ(w.FramePreislistenseiten->ActiveSeitenId(),
              DocumentAccess::root(document).Seitenliste().DesiSeiteFromIndex(0)->ContainerId());
    EXPECT_TRUE(w.DisableSave());
    EXPECT_TRUE(w.ActualKalkulationsFrame()->DisableSave());
    EXPECT_FALSE(ini.GetVorgabe_StartTest());
    EXPECT_EQ(w.DatenDateiDatetime(), QFileInfo(lDoc).lastModified());
}

// Choosing the old calculation module in the configuration stores the setting and switches
// ActualKalkulationsVariante to the simple variant. The existing calculation frame stays in place,
// and a message points to the next program start.
TEST_F(MainWindowCommands, CalculationVariantChosenInTheConfigurationWaitsForTheNextStart)
{
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    const CalculationVariant lSetup = w->SetupKalkulationsVariante();
    ASSERT_EQ(lSetup, CalculationVariant::KalkulationFormelTool);
    TFrameKalkulationTemplate* lFrame = w->ActualKalkulationsFrame();
    QString lShown;
    answers
        .Then([](QDialog& d) {
            // The configuration dialog is found by its type and its check box by object name; the
            // answer accepts the dialog after ticking it.
            named<QCheckBox>(dynamic_cast<TFormKonfiguration&>(d), "ChkAltesKalkulationsmodulVerwenden")
                ->setChecked(true);
            return int(QDialog::Accepted);
        })
        .Then([&](QDialog& d) {
            lShown = dynamic_cast<TFormKVMessageDlg&>(d).LabInfo->text();
            return int(kvMrOk);
        });
    w->MiKonfigurationClick();
    EXPECT_TRUE(answers.AllStepsUsed());
    EXPECT_TRUE(ini.GetVorgabe_AltesKalkulationsmodulVerwenden());
    EXPECT_EQ(w->ActualKalkulationsVariante(), CalculationVariant::KalkulationEinfach);
    // The page keeps the variant it was set up with, and says so.
    EXPECT_EQ(w->ActualKalkulationsFrame(), lFrame);
    EXPECT_TRUE(lShown.contains(QStringLiteral("nächsten Programmstart"))) << lShown.toStdString();
}

// The PDF price-list command is visible with its edition caption. In this setup it reports that
// the XFDF files could not be made, yet the XFDF folder exists afterwards.
TEST_F(MainWindowCommands, PdfPriceListCommandPreparesItsFolderAndReportsItsError)
{
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    // The demo's data name a PDF price list.
    ASSERT_FALSE(DocumentAccess::root(document).Vyn6Dataobject().XFDF()->PdfFilename().isEmpty());
    EXPECT_TRUE(w->MiExtrasPDFPreislisteOeffnen->isVisible());
    EXPECT_EQ(WithoutMnemonic(w->MiExtrasPDFPreislisteOeffnen->text()),
              QStringLiteral("Individuelle Preislisten öffnen"));
    QString lShown;
    answers.Then([&](QDialog& d) {
        lShown = dynamic_cast<TFormKVMessageDlg&>(d).LabInfo->text();
        return int(kvMrOk);
    });
    w->MiExtrasPDFPreislisteOeffnenClick();
    EXPECT_EQ(lShown, QStringLiteral("Fehler beim Erzeugen der XFDF-Dateien"));
    // The folder is checked after the failure, so it is created before the files are written.
    EXPECT_TRUE(QFileInfo(ini.XfdfDir()).isDir());
}
