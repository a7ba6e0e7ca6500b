#pragma once
// Program and data updates: the work of the update timer, the update check,
// the three update commands and the installer of a downloaded program copy.
// They take what they need as arguments so that the main window calls them
// and tests call them without one.
//
// Safe forms kept by every path here:
//  - downloads are checked against their signatures before anything is
//    unpacked (internet_procs.h), and only the expected members are used;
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
// the argument "UpdateTarget=" + its absolute path, beside "doUpdate".
QString UpdateTargetArgument(const QString& aProgram);
// The path that argument names; empty when it is missing.
QString UpdateTargetFromArguments(const QStringList& aArguments);
// Loads the file into a fresh document root (document/root).
QString LoadDocumentCheck(const QString& aFileName);

struct UpdateContext {
    TVyn6ViewerIni* Ini = nullptr;
    const Tvyn6EvynVorgaben* Vorgaben = nullptr;
    TFormInternetProcs* Procs = nullptr;
    // The installed program (in the data directory) and its version.
    QString ProgramFile;
    QString ProgramVersionText;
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
// without "KeinAutoUpdate", runs CheckUpdate.
void RunUpdateTimer(UpdateContext& aContext, bool aUpdateDone);
// While one check or update runs, another call returns at once (false).
bool CheckUpdate(UpdateContext& aContext);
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
// started the update, and starts it with "UpdateDone". It refuses (false)
// without that argument, when the target is no existing file of aOwnFile's
// name or is aOwnFile itself, and when the target's folder can't be
// written. A target that is busy (ETXTBSY while it runs) fails the attempt.
bool InstallProgramUpdate(const QString& aOwnFile, const QString& aOwnVersionText,
                          const QStringList& aArguments,
                          const InstallOptions& aOptions = InstallOptions());
