/*
 * The default launcher passes calls straight to QProcess and QDesktopServices. A file-scope
 * pointer holds a replacement launcher, and CurrentProcessLauncher falls back to a function-local
 * static when no replacement is set. DocumentUrl decides whether a text is opened as a URL or as a
 * local file path.
 */
#include "platform/process_launcher.h"

#include <QDesktopServices>
#include <QProcess>

bool ProcessLauncher::StartDetached(const QString& aProgram, const QStringList& aArguments,
                                    const QString& aWorkingDirectory)
{
    return QProcess::startDetached(aProgram, aArguments, aWorkingDirectory);
}

bool ProcessLauncher::OpenUrl(const QUrl& aUrl)
{
    return QDesktopServices::openUrl(aUrl);
}

namespace {

ProcessLauncher& SystemLauncher()
{
    static ProcessLauncher launcher;
    return launcher;
}

ProcessLauncher* gLauncher = nullptr;

} // namespace

ProcessLauncher& CurrentProcessLauncher()
{
    return gLauncher ? *gLauncher : SystemLauncher();
}

ProcessLauncher* SetProcessLauncher(ProcessLauncher* aLauncher)
{
    // When no launcher is set, this returns the system launcher rather than nullptr, so a caller
    // can always pass the result back to restore the earlier one.
    ProcessLauncher* previous = &CurrentProcessLauncher();
    gLauncher = aLauncher;
    return previous;
}

QUrl DocumentUrl(const QString& aDocument)
{
    static const char* const kSchemes[] = {"http://", "https://", "mailto:", "file:"};
    // The prefix match ignores case, so "MAILTO:" is kept as a URL too.
    for (const char* scheme : kSchemes)
        if (aDocument.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return QUrl(aDocument);
    return QUrl::fromLocalFile(aDocument);
}
