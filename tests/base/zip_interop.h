#pragma once
// Runs the Info-ZIP tools and Python on archives, for the interoperability
// tests. A missing tool fails the test with a message that names it.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "support/test_print.h"

#include <ostream>

namespace ziptest {

struct ToolResult {
    int ExitCode = -1;
    QString Output;
};

inline ToolResult RunTool(const QString& aProgram, const QStringList& aArguments,
                          const QString& aWorkingDir = QString())
{
    ToolResult result;
    const QString path = QStandardPaths::findExecutable(aProgram);
    if (path.isEmpty()) {
        ADD_FAILURE() << "Tool '" << aProgram.toStdString()
                      << "' not found on PATH; the setup script installs zip, unzip and python3";
        return result;
    }
    QProcess process;
    if (!aWorkingDir.isEmpty())
        process.setWorkingDirectory(aWorkingDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, aArguments);
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "Tool '" << aProgram.toStdString() << "' did not finish";
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = QString::fromLocal8Bit(process.readAll());
    return result;
}

// Runs a Python snippet; sys.argv[1:] are aArguments.
inline ToolResult RunPython(const QString& aScript, const QStringList& aArguments)
{
    return RunTool(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), aScript} + aArguments);
}

} // namespace ziptest
