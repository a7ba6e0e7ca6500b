#pragma once
// Program and data updates: the work of the update timer, the update check,
// the three update commands and the installer of a downloaded program copy.
// They take what they need as arguments so that the main window calls them
// and tests call them without one.
//
// Safe forms kept by every path here:
//  - downloads are checked against their signatures, which bind them to the
//    version the server names, before anything is unpacked
//    (internet_procs.h, update_signature.h), and only the expected members
//    are used; nothing that is not newer than what is installed is taken;
//  - a download is unpacked into a folder only this user can enter, and what
//    was checked there is what is started or copied;
//  - the automatic check runs its requests on a worker thread: the window
//    keeps working, and only the questions come back to it;
//  - the checks and updates the user starts wait for each request behind a
//    progress dialog that can cancel it; a cancelled version request ends
//    the command without a message, a cancelled download with its message;
//  - programs are started by file name with an argument list, never through
//    a shell (QProcess::startDetached), and a setup is started only as a
//    plain file name inside the verified download;
//  - a new document must load with the document loader before it replaces
//    the old one; the old one stays as "vyn6viewer.kvg.bak" and the new one
//    takes its place by an atomic rename;
//  - versions are compared as four numbers, never packed into one.

#include "services/program_version.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
struct RemoteVersions;

class TFormInternetProcs;
class TVyn6ViewerIni;
class Tvyn6EvynVorgaben;

// Starts a program detached: file, arguments, working folder; true when started.
using ProgramStarter =
    std::function<bool(const QString& aProgram, const QStringList& aArguments, const QString& aFolder)>;
// Loads a document file; an empty text when it loaded, else the reason.
using DocumentCheck = std::function<QString(const QString& aFileName)>;

bool StartProgramDetached(const QString& aProgram, const QStringList& aArguments,
                          const QString& aFolder);
// Whether a file can be made in the folder (a write test that leaves nothing
// behind; file permissions alone don't tell it for every user).
bool FolderIsWritable(const QString& aFolder);

// The program that a downloaded copy is to replace travels to the copy as
// the argument "UpdateTarget=" + its absolute path, beside "doUpdate"; the
// document open at the time as "UpdateDocument=" + its path, so that the
// updated program opens it again.
QString UpdateTargetArgument(const QString& aProgram);
QString UpdateDocumentArgument(const QString& aDocument);
// The paths those arguments name; empty when missing.
QString UpdateTargetFromArguments(const QStringList& aArguments);
QString UpdateDocumentFromArguments(const QStringList& aArguments);
// Opens the file in a fresh document (document/app); an empty text when it
// opened, else why not, in the words of the start-up load
// (document_file_check.h) and naming the file without its folder; the
// reader's own messages go to the debug output.
QString LoadDocumentCheck(const QString& aFileName);

struct UpdateContext {
    TVyn6ViewerIni* Ini = nullptr;
    const Tvyn6EvynVorgaben* Vorgaben = nullptr;
    TFormInternetProcs* Procs = nullptr;
    // The installed program (in the data directory) and its version.
    QString ProgramFile;
    QString ProgramVersionText;
    // The document open in the window: the program restarted after an
    // update opens it again (none: the program's default document).
    QString DocumentFile;
    bool IsWolkrathCH = false;
    ProgramStarter Start = &StartProgramDetached;
    DocumentCheck CheckDocument = &LoadDocumentCheck;
    // Closes the main window after a program was handed over.
    std::function<void()> CloseMainWindow;
    // The write test of the program's folder.
    std::function<bool(const QString& aFolder)> FolderWritable = &FolderIsWritable;
};

// The update timer's single run: logs the start; after "UpdateDone" shows
// "Es wurde eine neue Version installiert"; otherwise, for direct updates
// without "KeinAutoUpdate", checks for updates as CheckUpdate does. It
// returns at once: the requests run on a worker thread, and the questions
// follow on this thread when the answers are in (OfferUpdates). aOwner,
// when given, ends the check with it (its requests are cancelled).
void RunUpdateTimer(const UpdateContext& aContext, bool aUpdateDone, QObject* aOwner = nullptr);
// Whether the timer's background requests are still running.
bool UpdateCheckRunning();
// Processes events until the background requests and their questions are
// done; false when aTimeoutMs passed first (for tests and test scripts).
bool WaitForUpdateCheck(int aTimeoutMs);
// While one check or update runs, another call returns at once (false).
bool CheckUpdate(UpdateContext& aContext);
// The questions of the check for the versions the server named.
bool OfferUpdates(UpdateContext& aContext, const RemoteVersions& aVersions);
bool DoInternetUpdateDirectProgramm(UpdateContext& aContext, bool aCheckVersion);
bool DoInternetUpdateDirectKvg(UpdateContext& aContext, bool aCheckVersion);
bool DoInternetUpdateSetup(UpdateContext& aContext);
bool UpdateIsRunning();

struct InstallOptions {
    int Attempts = 21;
    // Waits after a failed copy (unset: 2 s, processing events).
    std::function<void()> WaitAfterFailure;
    // The version of a program file (FileVersionText by default).
    std::function<QString(const QString&)> FileVersion;
    ProgramStarter Start = &StartProgramDetached;
    // Told before the first and after the last attempt (the splash window).
    std::function<void(bool aShow)> ShowProgress;
    // The write test of the target's folder (unset: FolderIsWritable).
    std::function<bool(const QString& aFolder)> FolderWritable;
};

// The copy started with "doUpdate" (aArguments: its command line): copies
// aOwnFile over the program that "UpdateTarget=" names, the program that
// started the update, and starts it with "UpdateDone" and the document
// that "UpdateDocument=" names (when it exists). It refuses (false)
// without that argument, when the target is no existing file of aOwnFile's
// name or is aOwnFile itself, and when the target's folder can't be
// written. A target that is busy (ETXTBSY while it runs) fails the attempt.
bool InstallProgramUpdate(const QString& aOwnFile, const QString& aOwnVersionText,
                          const QStringList& aArguments,
                          const InstallOptions& aOptions = InstallOptions());
