/*
 * Tests StartupController by running it against fakes for the file system, the user interface, the
 * program updater and the main-window factory, with a real settings file in a temporary folder and
 * a real document object. Run builds the parameters from a given argument list, runs the
 * controller once and keeps its state. The tests check the outcome, each message shown, how many
 * main windows were made, the splash calls, and the start-test and low-memory flags left in the
 * settings. A small demo document is built once and copied into the folder where a test needs a
 * valid price list.
 */
#include "viewer/startup_controller.h"

#include "base/command_line.h"
#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "demo_document/demo_document.h"
#include "document/app/price_list_document.h"
#include "document/root/designer_base_object.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "viewer/global_objects.h"
#include "settings/viewer_ini.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// Lets a test declare the data folder read-only; free memory is a fixed amount, so no result
// depends on the machine.
class FakeFileSystem : public StartupFileSystem {
public:
    bool Writable = true;
    bool DataFolderIsWritable(const QString&) const override { return Writable; }
    quint64 FreePhysicalMemory() const override { return 1000; }
};

// Records instead of showing: each message and icon file is collected, splash shows and closes are
// counted, and the last wait-message switch is kept.
class RecordingUi : public StartupUi {
public:
    QStringList Messages;
    QStringList Icons;
    int SplashShown = 0;
    int SplashClosed = 0;
    bool WaitMessages = true;
    void SetUpApplication() override {}
    void SetWaitMessageEnabled(bool aEnabled) override { WaitMessages = aEnabled; }
    void SetApplicationIcon(const QString& aIconFile) override { Icons << aIconFile; }
    void ShowSplash(const QString&, const QString&, int) override { ++SplashShown; }
    void CloseSplash() override { ++SplashClosed; }
    void ShowMessage(const QString& aMessage) override { Messages << aMessage; }
};

// Counts update calls and returns the preset result.
class FakeUpdater : public ProgramUpdater {
public:
    bool Result = true;
    int Calls = 0;
    bool InstallProgramUpdate() override
    {
        ++Calls;
        return Result;
    }
};

class FakeMainWindows : public MainWindowFactory {
public:
    int Made = 0;
    StartupState Seen;
    QString Fail;
    void CreateMainWindow(const StartupState& aState) override
    {
        // Throws before counting, so a failed factory leaves Made at zero and Seen unchanged.
        if (!Fail.isEmpty())
            throw EkvException(Fail);
        ++Made;
        Seen = aState;
    }
};

// A small demo document, built once for the whole program.
const QString& DemoDocument()
{
    // Both statics live until the program ends: the demo is built on the first call only and later
    // tests copy that file.
    static TempDir lDir;
    static const QString lFile = [] {
        DemoDocumentOptions o;
        o.Lenses = 6;
        o.Coatings = 3;
        o.Pages = 2;
        o.HerstellerCode = QStringLiteral("WKR");
        o.Land = QStringLiteral("AT");
        const QString lName = lDir.file(QStringLiteral("demo.kvg"));
        BuildDemoDocument(o, lName);
        return lName;
    }();
    return lFile;
}

class Startup : public testing::Test {
protected:
    TempDir FDir;
    // Declared after FDir so the folder exists before the settings file is opened in it.
    TVyn6ViewerIni ini{FDir.path()};
    PriceListDocument document;
    FakeFileSystem files;
    RecordingUi ui;
    FakeUpdater updater;
    FakeMainWindows windows;
    std::unique_ptr<Tvyn6ViewerParamStr> params;

    QString Doc() const { return FDir.file(QStringLiteral("vyn6viewer.kvg")); }
    void CopyDemo() { ASSERT_TRUE(QFile::copy(DemoDocument(), Doc())); }
    void Touch(const QString& aName, const QByteArray& aBytes = "x")
    {
        testsupport::writeAll(FDir.file(aName), aBytes);
    }

    StartupOutcome Run(QStringList aArguments = {})
    {
        // The first argument stands in for the program's own path inside FDir, so the data folder
        // and the default document beside the program resolve to FDir, as the DataDir check in the
        // first test shows.
        aArguments.prepend(FDir.file(QStringLiteral("lens-price-list")));
        // Kept in the fixture, so the parameters stay alive after Run returns.
        params = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(aArguments);
        StartupController lController(ini, document, *params, files, ui, updater, windows);
        const StartupOutcome lOutcome = lController.Run();
        // The state is copied before the controller is destroyed at the end of Run.
        state = lController.State();
        return lOutcome;
    }
    StartupState state;
};

} // namespace

TEST_F(Startup, OpensTheDocumentAndCopiesItsEdition)
{
    CopyDemo();
    Touch(QStringLiteral("vyn6viewer.ico"));
    // "rm2file=" names a file that does not exist, which leads to the fallback checked below.
    EXPECT_EQ(Run({Doc(), QStringLiteral("rm2file=") + FDir.file(QStringLiteral("none.dat"))}),
              StartupOutcome::RunMessageLoop);
    EXPECT_TRUE(ui.Messages.isEmpty()) << ui.Messages.join(u'|').toStdString();
    EXPECT_EQ(windows.Made, 1);
    EXPECT_EQ(windows.Seen.DocumentFile, Doc());
    EXPECT_EQ(windows.Seen.DataDir, FDir.path());
    EXPECT_TRUE(windows.Seen.DatenDateiDatetime.isValid());
    // "rm2file=" names a missing file: the settings' alternative file is
    // used although it does not exist either.
    EXPECT_EQ(state.AltRm2File, ini.vyn6Rm2AltFile());
    // An icon file beside the program is handed to the UI once.
    EXPECT_EQ(ui.Icons, QStringList{FDir.file(QStringLiteral("vyn6viewer.ico"))});
    EXPECT_EQ(ui.SplashShown, 1);
    EXPECT_EQ(ui.SplashClosed, 1);
    // Wait messages end up enabled after a successful start.
    EXPECT_TRUE(ui.WaitMessages);
    // Both flags cleared: the start finished, so nothing is recorded as unfinished.
    EXPECT_FALSE(ini.GetVorgabe_StartTest());
    EXPECT_FALSE(ini.GetVorgabe_LowMem());
    EXPECT_EQ(document.fileName(), Doc());
    // A Wolkrath document of Austria.
    EXPECT_TRUE(ini.IsWolkrathPreisliste());
    EXPECT_TRUE(ini.IsWolkrathATPreisliste());
    EXPECT_FALSE(ini.IsWolkrathCHPreisliste());
    EXPECT_FALSE(ini.IsWolkRathDePreisliste());
    EXPECT_FALSE(ini.IsTandrelDePreisliste());
}

TEST_F(Startup, MissingDocumentShowsExactlyOneMessageNamingTheFileGivenAndWhyAndFails)
{
    struct Case {
        const char* Name;
        QStringList Arguments;
        QString Named;
        const char* Reason;
    };
    const QString lGiven = FDir.file(QStringLiteral("missing.kvg"));
    const QString lFolder = FDir.file(QStringLiteral("Preisliste.kvg"));
    // A folder with a document's name has to be reported as a folder, not as missing.
    ASSERT_TRUE(QDir().mkpath(lFolder));
    const Case lCases[] = {
        {"a file given", {lGiven}, lGiven, "weil sie nicht vorhanden ist."},
        {"a folder given", {lFolder}, lFolder, "weil sie ein Ordner ist."},
        {"none given, none beside the program", {}, QStringLiteral("vyn6viewer.kvg"),
         "weil sie nicht vorhanden ist."},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        // The UI recorder is reset for each case so the message count and splash count are per
        // run.
        ui = RecordingUi();
        EXPECT_EQ(Run(c.Arguments), StartupOutcome::Failed);
        ASSERT_EQ(ui.Messages.size(), 1);
        EXPECT_EQ(ui.Messages[0], QStringLiteral("Datendatei ") + c.Named
                                      + QStringLiteral(" konnte nicht geladen werden, ")
                                      + QString::fromUtf8(c.Reason));
        EXPECT_EQ(windows.Made, 0);
        // The splash is closed on failure as well.
        EXPECT_EQ(ui.SplashClosed, 1);
        // A missing document leaves the start test cleared, unlike the damaged document below,
        // which leaves it set.
        EXPECT_FALSE(ini.GetVorgabe_StartTest());
        EXPECT_FALSE(ini.IsWolkrathPreisliste());
    }
}

TEST_F(Startup, DamagedDocumentNamesFileAndCauseLeavesTheRootEmptyAndTheStartTestSet)
{
    // The bytes begin with the ZIP local-header signature, so the file looks like an archive until
    // it is read.
    Touch(QStringLiteral("vyn6viewer.kvg"), "PK\x03\x04 this is no archive");
    EXPECT_EQ(Run({Doc()}), StartupOutcome::Failed);
    ASSERT_EQ(ui.Messages.size(), 1);
    // The cause follows the file name, in the same sentence.
    EXPECT_EQ(ui.Messages[0], QStringLiteral("Datendatei ") + Doc()
                                  + QStringLiteral(" konnte nicht geladen werden, weil sie "
                                                   "beschädigt ist."));
    EXPECT_EQ(windows.Made, 0);
    EXPECT_EQ(ui.SplashClosed, 1);
    EXPECT_TRUE(document.fileName().isEmpty());
    // The start did not finish: the start test stays set, and the next start
    // records it.
    EXPECT_TRUE(ini.GetVorgabe_StartTest());
    // The second run finds the start test still set and records it as low memory, then sets the
    // start test again for itself.
    Run({Doc()});
    EXPECT_TRUE(ini.GetVorgabe_LowMem());
    EXPECT_TRUE(ini.GetVorgabe_StartTest());
}

TEST_F(Startup, ALoadErrorSaysInOneSentenceWhatIsWrongWithTheFile)
{
    // A ZIP of something else.
    QByteArray lForeignZip;
    {
        const QString lZip = FDir.file(QStringLiteral("foreign.zip"));
        TZipFile z;
        z.Open(lZip, TZipMode::zmWrite);
        z.Add(QByteArray("hello"), QStringLiteral("readme.txt"));
        z.Close();
        lForeignZip = testsupport::readAll(lZip);
    }
    // A fixed, repeatable byte pattern; its first byte is 13, so it does not start like an
    // archive.
    QByteArray lRandom(4096, '\0');
    for (int i = 0; i < lRandom.size(); ++i)
        lRandom[i] = char((i * 7919 + 13) % 251);
    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Reason;
    };
    const Case lCases[] = {
        {"a text file", "Preisliste 2026\r\nnur Text\r\n", "weil sie keine Preisliste ist."},
        {"an empty file", "", "weil sie leer ist."},
        {"random bytes", lRandom, "weil sie keine Preisliste ist."},
        {"a foreign ZIP", lForeignZip, "weil das ZIP-Archiv keine Preisliste enthält."},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        ui = RecordingUi();
        Touch(QStringLiteral("vyn6viewer.kvg"), c.Bytes);
        EXPECT_EQ(Run({Doc()}), StartupOutcome::Failed);
        ASSERT_EQ(ui.Messages.size(), 1);
        EXPECT_EQ(ui.Messages[0], QStringLiteral("Datendatei ") + Doc()
                                      + QStringLiteral(" konnte nicht geladen werden, ")
                                      + QString::fromUtf8(c.Reason));
        EXPECT_EQ(windows.Made, 0);
    }

    // A sound price list with more entries than an archive may have is
    // refused for that, not called damaged.
    QFile::remove(Doc());
    CopyDemo();
    // Lowers the archive entry limit to 3, below the demo's member count, and puts the old limit
    // back when the test ends, even after a failed check.
    struct EntryLimitScope {
        qint64 Old = TZipFile::DefaultEntryCountLimit();
        EntryLimitScope() { TZipFile::SetDefaultEntryCountLimit(3); }
        ~EntryLimitScope() { TZipFile::SetDefaultEntryCountLimit(Old); }
    } lLimit;
    ui = RecordingUi();
    EXPECT_EQ(Run({Doc()}), StartupOutcome::Failed);
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("Datendatei ") + Doc()
                                       + QStringLiteral(" konnte nicht geladen werden, weil sie zu "
                                                        "viele Einträge hat.")});
    EXPECT_EQ(windows.Made, 0);
}

TEST_F(Startup, MainWindowFailureIsOneMessage)
{
    CopyDemo();
    // The factory's exception text is shown unchanged as the only message.
    windows.Fail = QStringLiteral("kaputt");
    EXPECT_EQ(Run({Doc()}), StartupOutcome::Failed);
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("kaputt")});
    // The failure came after loading, and the start test stays set, so the next start would record
    // it.
    EXPECT_TRUE(ini.GetVorgabe_StartTest());
}

TEST_F(Startup, ReadOnlyDataFolderWarnsAndStillOpensTheWindow)
{
    CopyDemo();
    // A read-only data folder gives a warning only: the start goes on and the window is made.
    files.Writable = false;
    EXPECT_EQ(Run({Doc()}), StartupOutcome::RunMessageLoop);
    EXPECT_EQ(ui.Messages, QStringList{StartupController::ReadOnlyFolderMessage(FDir.path())});
    EXPECT_TRUE(ui.Messages[0].contains(QStringLiteral("schreibgeschützten Verteichnis")));
    EXPECT_TRUE(ui.Messages[0].endsWith(
        QStringLiteral("Bitte installieren Sie das Programm in einem anderen Verzeichnis.")));
    EXPECT_EQ(windows.Made, 1);
}

TEST_F(Startup, LanguageFileTrapStopsWithoutWindowAndKeepsTheStartTest)
{
    CopyDemo();
    // The presence of this file alone stops the start before the document is loaded.
    Touch(QStringLiteral("vyn6viewer.lng"));
    EXPECT_EQ(Run({Doc()}), StartupOutcome::Failed);
    EXPECT_EQ(ui.Messages,
              QStringList{QStringLiteral("vyn6viewer.lng -> Ladefehler -> Debug notwendig")});
    EXPECT_EQ(windows.Made, 0);
    EXPECT_TRUE(document.fileName().isEmpty());
    EXPECT_TRUE(ini.GetVorgabe_StartTest());
}

TEST_F(Startup, UnfinishedStartIsRecordedAsLowMemory)
{
    // Set beforehand as if the last start had not finished; even a run that fails on a missing
    // file records it as low memory.
    ini.SetVorgabe_StartTest(true);
    Run({FDir.file(QStringLiteral("missing.kvg"))});
    EXPECT_TRUE(ini.GetVorgabe_LowMem());
}

TEST_F(Startup, UpdateCopyHandsOverAndEndsWithoutTouchingTheStartTest)
{
    // Both updater results end the start without splash or window; only a failed update shows its
    // message.
    for (const bool lWorks : {true, false}) {
        SCOPED_TRACE(lWorks);
        CopyDemo();
        updater.Result = lWorks;
        // Only the messages are reset per round; the splash count stays 0 through both rounds
        // because no splash is shown.
        ui.Messages.clear();
        EXPECT_EQ(Run({Doc(), QStringLiteral("doUpdate")}), StartupOutcome::Ended);
        EXPECT_EQ(ui.Messages.size(), lWorks ? 0 : 1);
        if (!lWorks) {
            EXPECT_EQ(ui.Messages[0], StartupController::UpdateFailedMessage());
        }
        EXPECT_EQ(ui.SplashShown, 0);
        EXPECT_EQ(windows.Made, 0);
        // Read as raw text: empty means the start-test key was never written in either round.
        EXPECT_TRUE(ini.ReadText(QStringLiteral("Vorgabe"), QStringLiteral("StartTest")).isEmpty());
        // Removed so the next round's copy does not fail on an existing file.
        QFile::remove(Doc());
    }
    // One updater call per round.
    EXPECT_EQ(updater.Calls, 2);
}
