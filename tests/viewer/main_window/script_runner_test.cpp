// Reading the test script: lines that hold no command and scripts far larger
// than any real one.
#include "viewer/main_window/script_runner.h"

#include "support/test_support.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Writes aScript to a temporary script file, builds a runner on it and returns only whether
// loading failed.
bool LoadFails(const QByteArray& aScript)
{
    testsupport::TempDir lDir;
    const QString lFile = lDir.file(QStringLiteral("run.steps"));
    testsupport::writeAll(lFile, aScript);
    ScriptOptions lOptions;
    lOptions.ScriptFile = lFile;
    lOptions.ResultFile = lDir.file(QStringLiteral("run.log"));
    // Read before the runner exists and restored after it is destroyed, so later tests see this
    // setting unchanged.
    const bool lQuit = QApplication::quitOnLastWindowClosed();
    bool lFailed = false;
    {
        ScriptRunner lRunner(lOptions);
        lFailed = lRunner.Failed();
    }
    QApplication::setQuitOnLastWindowClosed(lQuit);
    return lFailed;
}

} // namespace

TEST(ScriptRunnerLoading, LineOfOnlyQuotesIsSkipped)
{
    // Lines holding only empty quotes, and comment lines, carry no command.
    EXPECT_FALSE(LoadFails("\"\"\n# a comment\n\"\" \"\"\n"));
}

TEST(ScriptRunnerLoading, OversizedScriptIsRefused)
{
    // 2 * 1024 * 1024 = 2097152 bytes of one letter, with no line break.
    EXPECT_TRUE(LoadFails(QByteArray(2 * 1024 * 1024, 'x')));
}
