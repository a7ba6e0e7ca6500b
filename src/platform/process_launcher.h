#pragma once
// Starting programs and opening documents.
//
// A program is always started with its arguments as a list, never through a
// shell command line, so no outside text can change what runs. Documents and
// web addresses open in the program the desktop associates with them.
// Tests install their own launcher so that nothing is really started.
#include <QString>
#include <QStringList>
#include <QUrl>

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts aProgram detached with aArguments; an empty aWorkingDirectory
    // keeps the current one. False when the program could not be started.
    virtual bool StartDetached(const QString& aProgram, const QStringList& aArguments,
                               const QString& aWorkingDirectory);
    // Opens a document or address in its associated program.
    virtual bool OpenUrl(const QUrl& aUrl);
};

// The launcher in use (the system one unless a test replaced it).
ProcessLauncher& CurrentProcessLauncher();

// Replaces the launcher; nullptr restores the system one. Returns the launcher
// that was in use before. The caller keeps ownership.
ProcessLauncher* SetProcessLauncher(ProcessLauncher* aLauncher);

// The URL under which a document name or address is opened: "http:", "https:",
// "mailto:" and "file:" addresses as they are, anything else as a local file.
QUrl DocumentUrl(const QString& aDocument);
