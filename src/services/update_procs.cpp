#include "services/update_procs.h"

#include "base/controls/message_dialog.h"
#include "base/exceptions.h"
#include "base/number_format.h"
#include "base/system_helpers.h"
#include "base/version_info.h"
#include "document/records/document_settings.h"
#include "document/app/document_file_check.h"
#include "document/app/price_list_document.h"
#include "platform/safe_save.h"
#include "services/internet_procs.h"
#include "settings/viewer_ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <QtDebug>

#include <atomic>
#include <cerrno>
#include <memory>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
bool gUpdateRunning = false;

class UpdateGuard {
public:
    UpdateGuard()
        : FOwner(!gUpdateRunning)
    {
        gUpdateRunning = true;
    }
    ~UpdateGuard()
    {
        if (FOwner)
            gUpdateRunning = false;
    }
    bool Owner() const { return FOwner; }

private:
    bool FOwner;
};

const QString kDocument = QStringLiteral("vyn6viewer.kvg");

void Show(const QString& aText)
{
    InfoMessageBox(nullptr, aText);
}

bool NeedsCustomerNumber(const UpdateContext& aContext)
{
    if (aContext.IsWolkrathCH && aContext.Ini && aContext.Ini->GetOptiker_KdNr().trimmed().isEmpty()) {
        Show(QStringLiteral(
            "Bitte geben Sie vor dem Update Ihre Kundennummer in der Konfiguration ein."));
        return true;
    }
    return false;
}

// aMessage, and why the version file could not be fetched when it could not.
QString WithVersionError(const UpdateContext& aContext, const QString& aMessage)
{
    const QString lWhy = aContext.Procs ? aContext.Procs->VersionError() : QString();
    return lWhy.isEmpty() ? aMessage : aMessage + QStringLiteral("\r\n\r\n") + lWhy;
}

void DownloadFailed(const UpdateContext& aContext)
{
    QString lText = QStringLiteral(
        "Download nicht vollständig. Versuchen Sie es zu einem späteren Zeitpunkt erneut");
    if (aContext.Procs && !aContext.Procs->LastError().isEmpty())
        lText += QStringLiteral("\r\n\r\n") + aContext.Procs->LastError();
    Show(lText);
}

QString DataDir(const UpdateContext& aContext)
{
    return aContext.Ini ? aContext.Ini->DataDir() : QFileInfo(aContext.ProgramFile).absolutePath();
}

// The arguments that open the document again after a restart.
QStringList DocumentArguments(const QString& aDocument)
{
    return aDocument.isEmpty() ? QStringList() : QStringList{QFileInfo(aDocument).absoluteFilePath()};
}

void CloseMain(const UpdateContext& aContext)
{
    if (aContext.CloseMainWindow)
        aContext.CloseMainWindow();
}

// Copies what is left of aIn into aOut; false with the reason of a failed
// read (a failed write is the save's to report).
bool CopyAll(QFile& aIn, QIODevice& aOut, QString& aError)
{
    while (!aIn.atEnd()) {
        const QByteArray lChunk = aIn.read(1 << 20);
        if (lChunk.isEmpty() && aIn.error() != QFile::NoError) {
            aError = aIn.errorString();
            return false;
        }
        if (aOut.write(lChunk) != lChunk.size())
            return false;
    }
    return true;
}

// Replaces aTarget by aSource: the old file is copied to aTarget + ".bak",
// the new one is copied beside the target and renamed over it.
QString ReplaceAtomically(const QString& aSource, const QString& aTarget)
{
    if (QFileInfo::exists(aTarget)) {
        const QString lBackup = aTarget + QStringLiteral(".bak");
        QFile::remove(lBackup);
        if (!QFile::copy(aTarget, lBackup))
            return QStringLiteral("Sicherung der bisherigen Daten nicht möglich: ") + lBackup;
    }
    QFile lIn(aSource);
    if (!lIn.open(QIODevice::ReadOnly))
        return lIn.errorString();
    return SaveFileSafely(aTarget, [&lIn](QIODevice& aOut, QString& aError) {
               return CopyAll(lIn, aOut, aError);
           }).Reason;
}
} // namespace

bool StartProgramDetached(const QString& aProgram, const QStringList& aArguments,
                          const QString& aFolder)
{
    return QProcess::startDetached(aProgram, aArguments, aFolder);
}

QString LoadDocumentCheck(const QString& aFileName)
{
    // The open sets the display format to the document's: the open
    // document's stays.
    const NumberFormat lDisplay = NumberFormat::Display();
    bool lOpened = false;
    QStringList lDetails;
    try {
        PriceListDocument lDocument;
        const PriceListDocument::Result lResult = lDocument.open(aFileName);
        lOpened = bool(lResult);
        lDetails = lResult.Messages;
    } catch (const Exception& e) {
        lDetails.append(e.Message());
    } catch (const std::exception& e) {
        lDetails.append(QString::fromUtf8(e.what()));
    }
    NumberFormat::SetDisplay(lDisplay);
    if (lOpened)
        return QString();
    // The user reads what is wrong with the file, as at start-up; the
    // technical causes (with the download's folder) go to the debug output.
    qWarning().noquote() << QStringLiteral("Laden von %1:").arg(aFileName)
                         << lDetails.join(QStringLiteral(" | "));
    return DocumentLoadErrorSentence(QStringLiteral("Die heruntergeladene Datendatei ")
                                         + QFileInfo(aFileName).fileName(),
                                     ClassifyDocumentFile(aFileName));
}

bool FolderIsWritable(const QString& aFolder)
{
    if (aFolder.isEmpty() || !QFileInfo(aFolder).isDir())
        return false;
    // A unique name, made exclusively and removed again.
    QTemporaryFile lFile(QDir(aFolder).filePath(QStringLiteral("XXXXXX.writetest")));
    return lFile.open() && lFile.write("test") == 4 && lFile.flush();
}

namespace {
const QString kUpdateTarget = QStringLiteral("UpdateTarget=");
const QString kUpdateDocument = QStringLiteral("UpdateDocument=");

QString NamedArgument(const QStringList& aArguments, const QString& aName)
{
    for (const QString& lArgument : aArguments)
        if (lArgument.startsWith(aName, Qt::CaseInsensitive))
            return lArgument.mid(aName.size());
    return QString();
}
} // namespace

QString UpdateTargetArgument(const QString& aProgram)
{
    return kUpdateTarget + QFileInfo(aProgram).absoluteFilePath();
}

QString UpdateDocumentArgument(const QString& aDocument)
{
    return kUpdateDocument + QFileInfo(aDocument).absoluteFilePath();
}

QString UpdateTargetFromArguments(const QStringList& aArguments)
{
    return NamedArgument(aArguments, kUpdateTarget);
}

QString UpdateDocumentFromArguments(const QStringList& aArguments)
{
    return NamedArgument(aArguments, kUpdateDocument);
}

bool UpdateIsRunning()
{
    return gUpdateRunning;
}

namespace {
// The update timer's requests on a worker thread, and the questions after
// them on the thread that started it. It deletes itself when done; its
// owner's end cancels the requests and waits for the worker (curl gives
// up within about a second).
class UpdateCheckJob : public QObject {
public:
    UpdateCheckJob(const UpdateContext& aContext, bool aAskVersions, QObject* aOwner)
        : QObject(aOwner)
        , FContext(aContext)
        , FAskVersions(aAskVersions)
    {
        const UpdateQueries lQueries = aContext.Procs->PrepareUpdateQueries(true, aAskVersions);
        FThread.reset(QThread::create([this, lQueries] { FVersions = RunUpdateQueries(lQueries, &FCancel); }));
        connect(FThread.get(), &QThread::finished, this, [this] { Finish(); });
        sJob = this;
        FThread->start();
    }
    ~UpdateCheckJob() override
    {
        FCancel = true;
        if (FThread)
            FThread->wait();
        if (sJob == this)
            sJob = nullptr;
    }
    static UpdateCheckJob* sJob;

private:
    void Finish()
    {
        if (FAskVersions && !FCancel)
            OfferUpdates(FContext, FVersions);
        if (sJob == this)
            sJob = nullptr;
        deleteLater();
    }

    UpdateContext FContext;
    bool FAskVersions;
    std::atomic<bool> FCancel{false};
    RemoteVersions FVersions;
    std::unique_ptr<QThread> FThread;
};

UpdateCheckJob* UpdateCheckJob::sJob = nullptr;
} // namespace

void RunUpdateTimer(const UpdateContext& aContext, bool aUpdateDone, QObject* aOwner)
{
    const bool lAsk = !aUpdateDone && aContext.Vorgaben && aContext.Vorgaben->EvynUpdateType() == EutDirect
                      && !(aContext.Ini && aContext.Ini->GetVorgabe_KeinAutoUpdate());
    if (aContext.Procs && !UpdateCheckJob::sJob)
        new UpdateCheckJob(aContext, lAsk, aOwner);
    if (aUpdateDone)
        Show(QStringLiteral("Es wurde eine neue Version installiert"));
}

bool UpdateCheckRunning()
{
    return UpdateCheckJob::sJob != nullptr;
}

bool WaitForUpdateCheck(int aTimeoutMs)
{
    QElapsedTimer lTimer;
    lTimer.start();
    while (UpdateCheckRunning() && lTimer.elapsed() < aTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !UpdateCheckRunning();
}

bool CheckUpdate(UpdateContext& aContext)
{
    if (UpdateIsRunning() || !aContext.Procs || !aContext.Vorgaben)
        return false;
    RemoteVersions lVersions;
    {
        UpdateGuard lGuard;
        TFormInternetProcs& lProcs = *aContext.Procs;
        // Each request shows its progress; when the user cancels one, the
        // check ends there.
        lVersions.Data = lProcs.EvynUpdateKvgVersion();
        if (lProcs.Cancelled())
            return false;
        lVersions.Needed = lProcs.EvynUpdateKvgNeededVyn6Version();
        if (lProcs.Cancelled())
            return false;
        lVersions.Program = lProcs.EvynUpdatevyn6ViewerVersionStr();
        if (lProcs.Cancelled())
            return false;
        lProcs.SendLogData(TLogDataAction::ldaAskForVersion, lVersions.Program,
                           QString::number(lVersions.Data));
        if (lProcs.Cancelled())
            return false;
    }
    return OfferUpdates(aContext, lVersions);
}

bool OfferUpdates(UpdateContext& aContext, const RemoteVersions& aVersions)
{
    UpdateGuard lGuard;
    if (!lGuard.Owner() || !aContext.Procs || !aContext.Vorgaben)
        return false;
    const ProgramVersion lOwn = ProgramVersion::FromText(aContext.ProgramVersionText);
    if (lOwn < ProgramVersion::FromText(aVersions.Program)) {
        if (AskYesNo(QStringLiteral("Es gibt ein Update für das Glaspreislistenprogramm. Möchten "
                                    "Sie dieses nun installieren?"))
            == kvMrYes) {
            gUpdateRunning = false; // the update below runs under this check
            const bool lOk = DoInternetUpdateDirectProgramm(aContext, false);
            gUpdateRunning = true;
            return lOk;
        }
    }
    if (aContext.Vorgaben->KVgVersion() < aVersions.Data && lOwn >= aVersions.Needed) {
        if (AskYesNo(QStringLiteral("Es gibt ein Update für Ihre Preisdaten. Möchten Sie diese "
                                    "nun installieren?"))
            == kvMrYes) {
            gUpdateRunning = false;
            const bool lOk = DoInternetUpdateDirectKvg(aContext, false);
            gUpdateRunning = true;
            return lOk;
        }
    }
    return false;
}

namespace {
// The remote program version, for a program or setup update: it must be
// known and above the own one, since the download is checked against it.
// Empty after its message otherwise, and without one when the user
// cancelled the request.
QString NewerProgramVersion(UpdateContext& aContext, const QString& aUnknownMessage)
{
    const QString lText = aContext.Procs->EvynUpdatevyn6ViewerVersionStr();
    if (aContext.Procs->Cancelled())
        return QString();
    const ProgramVersion lRemote = ProgramVersion::FromText(lText);
    if (lRemote.IsZero()) {
        Show(WithVersionError(aContext, aUnknownMessage));
        return QString();
    }
    if (!(ProgramVersion::FromText(aContext.ProgramVersionText) < lRemote)) {
        Show(QStringLiteral("Ein Update ist nicht erforderlich"));
        return QString();
    }
    return lText;
}
} // namespace

bool DoInternetUpdateDirectProgramm(UpdateContext& aContext, bool /*aCheckVersion*/)
{
    // The version is checked with and without aCheckVersion: the download
    // is taken only when signed for a version above the own one.
    UpdateGuard lGuard;
    if (!lGuard.Owner() || !aContext.Procs)
        return false;
    if (NeedsCustomerNumber(aContext))
        return false;
    const QString lVersion =
        NewerProgramVersion(aContext, QStringLiteral("Updateversion kann nicht ermittelt werden"));
    if (lVersion.isEmpty())
        return false;
    // The new program goes next to the running one: its folder must be
    // writable before anything is downloaded.
    const QString lProgramDir = QFileInfo(aContext.ProgramFile).absolutePath();
    if (aContext.FolderWritable && !aContext.FolderWritable(lProgramDir)) {
        Show(QStringLiteral("Das Programm kann nicht aktualisiert werden: In den Programmordner "
                            "kann nicht geschrieben werden.\r\n\r\n")
             + lProgramDir);
        return false;
    }
    const QString lName = QFileInfo(aContext.ProgramFile).fileName();
    if (aContext.Procs->DownloadVyn6ViewerToTmp({lName}, lVersion)) {
        DownloadFailed(aContext);
        return false;
    }
    const QString lDir = aContext.Procs->DownloadDir();
    const QString lCopy = QDir(lDir).filePath(lName);
    QFile::setPermissions(lCopy, QFile::permissions(lCopy) | QFile::ExeOwner | QFile::ReadOwner);
    QStringList lArguments{QStringLiteral("doUpdate"), UpdateTargetArgument(aContext.ProgramFile)};
    if (!aContext.DocumentFile.isEmpty())
        lArguments.append(UpdateDocumentArgument(aContext.DocumentFile));
    if (!aContext.Start(lCopy, lArguments, lDir)) {
        Show(QStringLiteral("Das Update konnte nicht gestartet werden: ") + lCopy);
        return false;
    }
    aContext.Procs->KeepDownloadDir(); // the copy runs from there
    CloseMain(aContext);
    return true;
}

bool DoInternetUpdateDirectKvg(UpdateContext& aContext, bool /*aCheckVersion*/)
{
    // The version is checked with and without aCheckVersion: the download
    // is taken only when signed for a version above the installed one.
    UpdateGuard lGuard;
    if (!lGuard.Owner() || !aContext.Procs || !aContext.Vorgaben)
        return false;
    if (NeedsCustomerNumber(aContext))
        return false;
    const int lRemote = aContext.Procs->EvynUpdateKvgVersion();
    if (aContext.Procs->Cancelled())
        return false; // the user cancelled the request
    if (lRemote == 0) {
        Show(QStringLiteral("Ein Update ist zur Zeit nicht verfügbar."));
        return false;
    }
    if (lRemote < 0) {
        Show(WithVersionError(aContext, QStringLiteral("Updateversion kann nicht ermittelt werden")));
        return false;
    }
    if (aContext.Vorgaben->KVgVersion() >= lRemote) {
        Show(QStringLiteral("Ein Update ist nicht erforderlich"));
        return false;
    }
    if (aContext.Procs->DownloadVyn6ViewerKVgToTmp(lRemote)) {
        DownloadFailed(aContext);
        return false;
    }
    const QString lNew = QDir(aContext.Procs->DownloadDir()).filePath(kDocument);
    if (aContext.CheckDocument) {
        const QString lWhy = aContext.CheckDocument(lNew);
        if (!lWhy.isEmpty()) {
            Show(QStringLiteral("Die neuen Preisdaten können nicht geladen werden. Die bisherigen "
                                "Daten bleiben erhalten.\r\n\r\n")
                 + lWhy);
            return false;
        }
    }
    const QString lWhy = ReplaceAtomically(lNew, QDir(DataDir(aContext)).filePath(kDocument));
    if (!lWhy.isEmpty()) {
        Show(QStringLiteral("Die neuen Preisdaten konnten nicht übernommen werden.\r\n\r\n") + lWhy);
        return false;
    }
    aContext.Start(aContext.ProgramFile, DocumentArguments(aContext.DocumentFile), DataDir(aContext));
    CloseMain(aContext);
    return true;
}

bool DoInternetUpdateSetup(UpdateContext& aContext)
{
    UpdateGuard lGuard;
    if (!lGuard.Owner() || !aContext.Procs || !aContext.Vorgaben)
        return false;
    const QString lSetup = aContext.Vorgaben->NameUpdateDatei().trimmed();
    // Only a plain file name: the file is looked for in the verified download.
    if (lSetup.isEmpty() || lSetup != QFileInfo(lSetup).fileName() || lSetup.contains(QLatin1Char('\\'))
        || lSetup == QLatin1String("..") || lSetup == QLatin1String(".")) {
        Show(QStringLiteral("Update konnte nicht geladen werden!"));
        return false;
    }
    // The setup comes in the program ZIP, signed for the program version
    // the server names; it is taken only for a newer program.
    const QString lVersion = NewerProgramVersion(aContext, QStringLiteral("Update konnte nicht geladen werden!"));
    if (lVersion.isEmpty())
        return false;
    if (aContext.Procs->DownloadVyn6ViewerToTmp({lSetup}, lVersion)) {
        Show(QStringLiteral("Update konnte nicht geladen werden!"));
        return false;
    }
    const QString lDir = aContext.Procs->DownloadDir();
    const QString lFile = QDir(lDir).filePath(lSetup);
    QFile::setPermissions(lFile, QFile::permissions(lFile) | QFile::ExeOwner | QFile::ReadOwner);
    if (!aContext.Start(lFile, {}, lDir)) {
        Show(QStringLiteral("Update konnte nicht geladen werden!"));
        return false;
    }
    aContext.Procs->KeepDownloadDir(); // the setup runs from there
    CloseMain(aContext);
    return true;
}

namespace {
// One copy attempt: fails when the target is busy (a running program gives
// ETXTBSY on Linux) or cannot be written; else replaces it atomically.
bool CopyOver(const QString& aSource, const QString& aTarget)
{
    if (QFileInfo::exists(aTarget)) {
        const QByteArray lPath = QFile::encodeName(aTarget);
        const int lFd = ::open(lPath.constData(), O_WRONLY | O_CLOEXEC);
        if (lFd < 0)
            return false;
        ::close(lFd);
    }
    const QFileDevice::Permissions lPermissions =
        QFile::permissions(aSource) | QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner;
    QFile lIn(aSource);
    if (!lIn.open(QIODevice::ReadOnly))
        return false;
    if (!SaveFileSafely(aTarget, [&lIn](QIODevice& aOut, QString& aError) {
            return CopyAll(lIn, aOut, aError);
        }))
        return false;
    QFile::setPermissions(aTarget, lPermissions);
    return true;
}
} // namespace

bool InstallProgramUpdate(const QString& aOwnFile, const QString& aOwnVersionText,
                          const QStringList& aArguments, const InstallOptions& aOptions)
{
    // Only the installed program that started the update is replaced.
    const QString lNamed = UpdateTargetFromArguments(aArguments);
    const QFileInfo lTargetInfo(lNamed);
    if (lNamed.isEmpty() || !lTargetInfo.isFile()
        || lTargetInfo.fileName() != QFileInfo(aOwnFile).fileName()
        || lTargetInfo.canonicalFilePath() == QFileInfo(aOwnFile).canonicalFilePath())
        return false;
    const QString lTarget = lTargetInfo.absoluteFilePath();
    const QString lTargetDir = lTargetInfo.absolutePath();
    if (!(aOptions.FolderWritable ? aOptions.FolderWritable(lTargetDir) : FolderIsWritable(lTargetDir)))
        return false;
    if (aOptions.ShowProgress)
        aOptions.ShowProgress(true);
    auto lVersionOf = aOptions.FileVersion ? aOptions.FileVersion
                                           : std::function<QString(const QString&)>(&FileVersionText);
    bool lOk = false;
    for (int i = 0; i < aOptions.Attempts && !lOk; ++i) {
        if (CopyOver(aOwnFile, lTarget)) {
            lOk = lVersionOf(lTarget).compare(aOwnVersionText, Qt::CaseInsensitive) == 0;
        } else if (aOptions.WaitAfterFailure) {
            aOptions.WaitAfterFailure();
        } else {
            WaitSeconds(2);
        }
    }
    if (aOptions.ShowProgress)
        aOptions.ShowProgress(false);
    if (lOk && aOptions.Start) {
        QStringList lArguments{QStringLiteral("UpdateDone")};
        const QString lDocument = UpdateDocumentFromArguments(aArguments);
        if (!lDocument.isEmpty() && QFileInfo(lDocument).isFile())
            lArguments.append(QFileInfo(lDocument).absoluteFilePath());
        aOptions.Start(lTarget, lArguments, lTargetDir);
    }
    return lOk;
}
