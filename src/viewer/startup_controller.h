#pragma once
// The program's start-up, from the command line to the point where the
// message loop runs: it decides the document file and the data directory,
// hands a freshly downloaded copy of the program to the update installer,
// runs the start test, shows the splash window, tests the data directory,
// loads the document with its fonts, copies its edition into the settings
// object and has the main window made.
//
// Everything that touches the screen, the user or the outside is injected -
// the file system questions, the user interface (splash, messages, icon,
// style), the update installer and the main window factory - so start-up is
// tested without a screen.
//
// Every failure ends in one message to the user: a document file that is
// missing (naming the file the command line gave and why it is no file), a
// document that can't be loaded (naming the file and the cause), a main
// window that can't be made.
// Start-up then ends without a main window, and the program with a failure
// code. Only the missing file clears the start test; after the others the
// start did not finish, and the next start records that.

#include "document/app/document_file_check.h"

#include <QDateTime>
#include <QString>

class PriceListDocument;
class TVyn6ViewerIni;
class Tvyn6ViewerParamStr;

// What start-up asks of the file system.
class StartupFileSystem {
public:
    virtual ~StartupFileSystem() = default;
    virtual bool FileExists(const QString& aFileName) const;
    virtual bool FolderExists(const QString& aPath) const;
    virtual bool DataFolderIsWritable(const QString& aDataDir) const;
    // The last-write time; invalid when the file can't be read.
    virtual QDateTime LastWriteTime(const QString& aFileName) const;
    // Free physical memory in bytes.
    virtual quint64 FreePhysicalMemory() const;
};

// What start-up shows. The widget form is WidgetStartupUi (startup_ui.h).
class StartupUi {
public:
    virtual ~StartupUi() = default;
    // Style, application title and help file name.
    virtual void SetUpApplication() = 0;
    virtual void SetWaitMessageEnabled(bool aEnabled) = 0;
    virtual void SetApplicationIcon(const QString& aIconFile) = 0;
    virtual void ShowSplash(const QString& aDocumentFile, const QString& aDataDir,
                            int aVariante) = 0;
    virtual void CloseSplash() = 0;
    // One message to the user, waiting for OK.
    virtual void ShowMessage(const QString& aMessage) = 0;
};

// Installs a freshly downloaded program over the installed one and starts
// it; true when that worked.
class ProgramUpdater {
public:
    virtual ~ProgramUpdater() = default;
    virtual bool InstallProgramUpdate() = 0;
};

// What start-up found, for the main window and "Programmversion".
struct StartupState {
    QString DocumentFile;
    QString DataDir;
    QString AltRm2File;
    quint64 FreeMemoryBeforeStart = 0;
    quint64 FreeMemoryAfterStart = 0;
    QDateTime DatenDateiDatetime;
};

// Makes the main window once the document is loaded; raising an Exception
// ends start-up with its message.
class MainWindowFactory {
public:
    virtual ~MainWindowFactory() = default;
    virtual void CreateMainWindow(const StartupState& aState) = 0;
};

enum class StartupOutcome {
    RunMessageLoop, // the main window is made: run the message loop
    Ended,          // the program ends normally (update hand-off)
    Failed          // start-up stopped with a message (no document opened, no main window)
};

class StartupController {
public:
    StartupController(TVyn6ViewerIni& aIni, PriceListDocument& aDocument,
                      const Tvyn6ViewerParamStr& aParams, StartupFileSystem& aFileSystem,
                      StartupUi& aUi, ProgramUpdater& aUpdater, MainWindowFactory& aMainWindows);

    StartupOutcome Run();

    const StartupState& State() const { return FState; }

    static QString UpdateFailedMessage();
    static QString ReadOnlyFolderMessage(const QString& aDataDir);
    static QString LngTrapMessage();
    // What is wrong with a document file that did not load, told to the
    // user in one sentence naming the file: "Datendatei <file> konnte nicht
    // geladen werden, weil <cause>." (the causes of document_file_check.h).
    static QString LoadErrorMessage(const QString& aDocumentFile, DocumentFileProblem aProblem);

private:
    StartupOutcome Fail(const QString& aMessage, bool aClearStartTest);

    TVyn6ViewerIni& FIni;
    PriceListDocument& FDocument;
    const Tvyn6ViewerParamStr& FParams;
    StartupFileSystem& FFileSystem;
    StartupUi& FUi;
    ProgramUpdater& FUpdater;
    MainWindowFactory& FMainWindows;
    StartupState FState;
};
