/*
 * Tests the file and system helpers: finding a parent path, copying, moving and saving files,
 * starting programs or opening documents, waiting while events run, and passing lines through the
 * clipboard. Program starts go through the ProcessLauncher slot. RecordingLauncher takes over that
 * slot for one test, so nothing is really started, and it stores every request in order as a Call.
 * The tests then check each Call's kind, program, arguments and folder. The file tests work inside
 * a TempDir, and the clipboard test must copy before it pastes.
 */
#include "base/system_helpers.h"

#include "platform/process_launcher.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;
using testsupport::writeAll;

namespace {

struct Call {
    QString kind; // "start" or "open"
    QString program;
    QStringList arguments;
    QString folder;
};

// Takes the process-launcher slot when constructed and gives it back when destroyed, so an
// instance must live inside one test's scope and not outlive it.
class RecordingLauncher : public ProcessLauncher {
public:
    RecordingLauncher() { FPrevious = SetProcessLauncher(this); }
    // If SetProcessLauncher handed back this object as the previous launcher, the slot is cleared,
    // so it never points at a destroyed launcher.
    ~RecordingLauncher() override { SetProcessLauncher(FPrevious == this ? nullptr : FPrevious); }
    bool StartDetached(const QString& aProgram, const QStringList& aArguments,
                       const QString& aWorkingDirectory) override
    {
        // Both overrides always report success, so a false or thrown result from a helper comes
        // from the helper's own checks.
        calls.push_back({"start", aProgram, aArguments, aWorkingDirectory});
        return true;
    }
    bool OpenUrl(const QUrl& aUrl) override
    {
        // An open request keeps the URL text in the program field and leaves arguments and folder
        // empty.
        calls.push_back({"open", aUrl.toString(), {}, {}});
        return true;
    }
    std::vector<Call> calls;

private:
    ProcessLauncher* FPrevious = nullptr;
};

} // namespace

TEST(SystemHelpers, ParentDirectory)
{
    // The trailing separator is dropped first and the text is then cut at the last separator:
    // "/data/prog/" gives "/data/prog" and then "/data". "/data" gives empty because its only
    // separator is the first character.
    const struct { const char* path; const char* parent; } cases[] = {
        {"/data/prog/viewer", "/data/prog"},
        {"/data/prog/", "/data"},           // trailing separator first removed
        {"C:\\Prog\\Sub\\", "C:\\Prog"},    // backslashes count as well
        {"/data", ""},                      // only a separator at the first character
        {"viewer", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParentDirectory(c.path), QString(c.parent)) << c.path;
}

TEST(SystemHelpers, FileCopyMoveAndSave)
{
    TempDir dir;
    const QString a = dir.file("a.dat");
    const QString b = dir.file("b.dat");
    writeAll(a, "new");
    writeAll(b, "old");
    // Without the overwrite flag an existing target is kept: the call returns false and b still
    // reads "old".
    EXPECT_FALSE(FileCopy(a, b, false));
    EXPECT_EQ(readAll(b), "old");
    EXPECT_TRUE(FileCopy(a, b, true));
    EXPECT_EQ(readAll(b), "new");
    EXPECT_FALSE(FileCopy(dir.file("missing"), b, true));
    // The copy must carry over the owner-execute bit that is set here.
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(FileCopy(a, dir.file("copy"), true));
    EXPECT_TRUE(QFileInfo(dir.file("copy")).isExecutable());
    EXPECT_EQ(readAll(b), "new");
    // A name beyond the length limit is refused, never cut to another name.
    EXPECT_FALSE(FileCopy(a, dir.file(QString(1000, u'x')), true));

    // A move onto an existing file is refused, so a stays in place until it is moved to a free
    // name.
    EXPECT_FALSE(FileMove(a, b)); // existing target
    EXPECT_TRUE(FileMove(a, dir.file("c.dat")));
    EXPECT_FALSE(QFile::exists(a));

    SaveTextToFile(dir.file("t.txt"), QString::fromUtf8("Größe €"));
    // The expected bytes end in CR LF, so the text is saved with a line end after it.
    EXPECT_EQ(readAll(dir.file("t.txt")), QByteArray("Gr\xF6\xDF" "e \x80\r\n"));
    EXPECT_THROW(SaveTextToFile(dir.file("no/such/t.txt"), "x"), EInOutError);

    // A missing file gives an invalid date-time and does not throw.
    EXPECT_FALSE(FileDateTimeOrZero(dir.file("missing")).isValid());
    EXPECT_TRUE(FileDateTimeOrZero(b).isValid());
}

TEST(SystemHelpers, ProgramsGetArgumentListsAndDocumentsOpenAsFileUrls)
{
    RecordingLauncher launcher;
    TempDir dir;
    const QString program = dir.file("vyn6viewer");
    writeAll(program, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Outside text with shell characters stays one argument.
    EXPECT_TRUE(kvWinExec(program, {"UpdateDone", "a b; rm -rf x"}));
    // A document path that contains a blank and "#" is opened as a file URL. Turning the URL back
    // into a local file gives the same path, so "#" was not read as a fragment.
    EXPECT_TRUE(kvWinExec(dir.file("preisliste #1.pdf"), {}));
    // Surrounding quotes are removed: calls[2].program equals the unquoted path.
    EXPECT_TRUE(kvWinExec("\"" + program + "\"", {}));
    EXPECT_TRUE(WinExecInFileDir(program, {"doUpdate"}));
    ASSERT_EQ(launcher.calls.size(), 4u);
    EXPECT_EQ(launcher.calls[0].kind, "start");
    EXPECT_EQ(launcher.calls[0].arguments, QStringList({"UpdateDone", "a b; rm -rf x"}));
    EXPECT_EQ(launcher.calls[1].kind, "open");
    EXPECT_EQ(QUrl(launcher.calls[1].program).toLocalFile(), dir.file("preisliste #1.pdf"));
    EXPECT_EQ(launcher.calls[2].kind, "start"); // an executable without parameters runs
    EXPECT_EQ(launcher.calls[2].program, program);
    EXPECT_EQ(launcher.calls[3].folder, dir.path());

    // Neither throwing call reaches the launcher, which is why the count is still 4 afterwards.
    EXPECT_THROW(kvWinExec(QString(990, u'p'), {QString(10, u'x')}), Exception);
    EXPECT_THROW(WinExecInFileDir(dir.file("missing/prog"), {"x"}), EkvException);
    EXPECT_EQ(launcher.calls.size(), 4u);
}

TEST(SystemHelpers, WaitSecondsProcessesEvents)
{
    bool fired = false;
    // A zero-delay timer fires only while the event loop runs, so this checks that WaitSeconds
    // processes events while it waits.
    QTimer::singleShot(0, [&fired] { fired = true; });
    WaitSeconds(0.05);
    EXPECT_TRUE(fired);
}

TEST(SystemHelpers, ClipboardLines)
{
    TStringList lines;
    lines.Add("eins");
    lines.Add("zwei");
    CopyStringsToClipboard(lines);
    TStringList pasted;
    pasted.Add("alt");
    // Pasting replaces the list's contents: "alt" is gone and only the two copied lines remain.
    PasteStringsFromClipboard(pasted);
    ASSERT_EQ(pasted.Count(), 2);
    EXPECT_EQ(pasted[0], "eins");
    EXPECT_EQ(pasted[1], "zwei");
}
