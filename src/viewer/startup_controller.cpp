#include "viewer/startup_controller.h"

#include "base/command_line.h"
#include "base/exceptions.h"
#include "base/path_helpers.h"
#include "document/app/price_list_document.h"
#include "platform/system_info.h"
#include "viewer/global_objects.h"
#include "viewer/startup_log.h"
#include "settings/viewer_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

bool StartupFileSystem::FileExists(const QString& aFileName) const
{
    return QFileInfo(aFileName).isFile();
}

bool StartupFileSystem::FolderExists(const QString& aPath) const
{
    return QFileInfo(aPath).isDir();
}

bool StartupFileSystem::DataFolderIsWritable(const QString& aDataDir) const
{
    return ::DataFolderIsWritable(aDataDir);
}

QDateTime StartupFileSystem::LastWriteTime(const QString& aFileName) const
{
    const QFileInfo lInfo(aFileName);
    return lInfo.exists() ? lInfo.lastModified() : QDateTime();
}

quint64 StartupFileSystem::FreePhysicalMemory() const
{
    return AvailablePhysicalMemoryBytes();
}

StartupController::StartupController(TVyn6ViewerIni& aIni, PriceListDocument& aDocument,
                                     const Tvyn6ViewerParamStr& aParams,
                                     StartupFileSystem& aFileSystem, StartupUi& aUi,
                                     ProgramUpdater& aUpdater, MainWindowFactory& aMainWindows)
    : FIni(aIni), FDocument(aDocument), FParams(aParams), FFileSystem(aFileSystem), FUi(aUi),
      FUpdater(aUpdater), FMainWindows(aMainWindows)
{
}

QString StartupController::UpdateFailedMessage()
{
    return QStringLiteral(
        "Update konnte nicht installiert werden.\r\n\r\nIst auf einem anderen Computer die "
        "elektronsiche Preisliste gestartet?\r\n\r\nBitte beenden Sie auf allen Computern das "
        "Programm und versuchen Sie erneut ein Update zu starten");
}

QString StartupController::ReadOnlyFolderMessage(const QString& aDataDir)
{
    return QStringLiteral(
               "Das Programm wurde in einem schreibgeschützten Verteichnis installiert.\r\n")
           + aDataDir + QStringLiteral("\r\n")
           + QStringLiteral("In diesem Verzeichnis können keine Formeln gespeichert werden.")
           + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Bitte installieren Sie das Programm in einem anderen Verzeichnis.");
}

QString StartupController::LngTrapMessage()
{
    return QStringLiteral("vyn6viewer.lng -> Ladefehler -> Debug notwendig");
}

QString StartupController::LoadErrorMessage(const QString& aDocumentFile,
                                            DocumentFileProblem aProblem)
{
    return DocumentLoadErrorSentence(QStringLiteral("Datendatei ") + aDocumentFile, aProblem);
}

StartupOutcome StartupController::Fail(const QString& aMessage, bool aClearStartTest)
{
    FUi.CloseSplash();
    FUi.ShowMessage(aMessage);
    if (aClearStartTest)
        FIni.SetVorgabe_StartTest(false);
    FUi.SetWaitMessageEnabled(true);
    return StartupOutcome::Failed;
}

StartupOutcome StartupController::Run()
{
    // Quiet wait messages, memory, application, files.
    FUi.SetWaitMessageEnabled(false);
    FState.FreeMemoryBeforeStart = FFileSystem.FreePhysicalMemory();
    FUi.SetUpApplication();
    const Tvyn6ViewerFiles lFiles = ViewerFilesFromParams(FParams);
    FState.DocumentFile = lFiles.ViewerFile;
    FState.DataDir = lFiles.DataDir;
    FIni.SetDataDir(FState.DataDir);
    const QDir lData(FState.DataDir);

    // A freshly downloaded copy installs itself and ends.
    if (FParams.DoUpdate()) {
        if (!FUpdater.InstallProgramUpdate())
            FUi.ShowMessage(UpdateFailedMessage());
        return StartupOutcome::Ended;
    }

    // Icon, start test, splash window.
    const QString lIcon = lData.filePath(QStringLiteral("vyn6viewer.ico"));
    if (FFileSystem.FileExists(lIcon))
        FUi.SetApplicationIcon(lIcon);
    FIni.CheckLowMem();
    FUi.ShowSplash(FState.DocumentFile, FState.DataDir, FIni.GetVorgabe_EvynVariante());

    // No document file. The message names the file the command
    // line gave (not the default that stood in for it) and says whether it
    // is missing or a folder; the program ends with a failure.
    if (!FFileSystem.FileExists(FState.DocumentFile)) {
        // A folder given is named without the separator that ends it.
        const QString lNamed = FParams.WorkingFileParamExists()
                                   ? WithoutTrailingSeparator(FParams.WorkingFileFullPath())
                                   : FState.DocumentFile;
        const DocumentFileProblem lProblem = FFileSystem.FolderExists(lNamed)
                                                 ? DocumentFileProblem::Folder
                                                 : DocumentFileProblem::Missing;
        return Fail(LoadErrorMessage(lNamed, lProblem), true);
    }

    // A read-only data directory only warns.
    if (!FFileSystem.DataFolderIsWritable(FState.DataDir))
        FUi.ShowMessage(ReadOnlyFolderMessage(FState.DataDir));
    // The debug trap stops start-up as an unhandled error did; the
    // start test stays set, as after any start that did not finish.
    if (FFileSystem.FileExists(lData.filePath(QStringLiteral("vyn6viewer.lng"))))
        return Fail(LngTrapMessage(), false);
    // The PDF renderer (QtPdf) is linked with the program, which
    // does not start without it: nothing to download or unpack here.

    // Fonts, alternative prices, the document and its font
    // substitution (the application layer's open runs them in this order).
    FState.AltRm2File = FParams.Rm2File();
    if (FState.AltRm2File.isEmpty() || !FFileSystem.FileExists(FState.AltRm2File))
        FState.AltRm2File = FIni.vyn6Rm2AltFile();
    PriceListDocument::OpenOptions lOptions;
    lOptions.ReduzierteDpi = true;
    lOptions.AltRm2File = FState.AltRm2File;
    lOptions.AltRm2FileOnlyPriceLoad = FParams.Rm2FileOnlyPrice();
    lOptions.FontDir = FState.DataDir;
    qCInfo(lcStartup).noquote() << "document load begins:" << FState.DocumentFile;
    const PriceListDocument::Result lOpened = FDocument.open(FState.DocumentFile, lOptions);
    // A load that fails ends start-up with its message; the start did not
    // finish, so the start test stays set as after any such start.
    if (!lOpened) {
        // The user reads what is wrong with the file; the technical causes
        // go to the debug log.
        qWarning().noquote() << QStringLiteral("Laden von %1:").arg(FState.DocumentFile)
                             << lOpened.Messages.join(QStringLiteral(" | "));
        return Fail(LoadErrorMessage(FState.DocumentFile, ClassifyDocumentFile(FState.DocumentFile)),
                    false);
    }

    // Edition flags, main window, document date.
    CopyEditionFlagsToViewerIni(FDocument, FIni);
    FState.DatenDateiDatetime = FFileSystem.LastWriteTime(FState.DocumentFile);
    try {
        FMainWindows.CreateMainWindow(FState);
    } catch (const Exception& e) {
        return Fail(e.Message(), false);
    }

    // The start has finished: note the free memory, clear the start test,
    // close the splash window and let wait messages show again.
    FState.FreeMemoryAfterStart = FFileSystem.FreePhysicalMemory();
    FIni.SetVorgabe_StartTest(false);
    FUi.CloseSplash();
    FUi.SetWaitMessageEnabled(true);
    return StartupOutcome::RunMessageLoop;
}
