/*
 * Builds the update server's addresses and usage-log requests, fetches version files and the
 * online info, and downloads help data and signed update archives for the program. Update checks
 * are split: PrepareUpdateQueries collects every address and value on the owning thread, and
 * RunUpdateQueries, which reads only that copy, asks them, optionally under a cancel flag. A
 * program or data update goes through DownloadSignedZip: it announces the download in the usage
 * log, FetchSigned writes the archive to a temporary file and checks a detached signature over its
 * SHA-256, and the named members are unpacked into a private temporary folder. Shared state:
 * GetLines sets FCancelled, failures set FLastError or FVersionError, and DownloadDir is valid
 * only after a successful DownloadSignedZip.
 */
#include "services/internet_procs.h"

#include "base/controls/message_dialog.h"
#include "base/version_info.h"
#include "document/records/document_settings.h"
#include "services/test_overrides.h"
#include "services/transfer_error.h"
#include "services/update_signature.h"
#include "services/zip_wrapper.h"
#include "settings/viewer_ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtDebug>

#include <curl/curl.h>

#include <stdexcept>

namespace {
QString JoinUrl(const QString& aBase, const QString& aPath)
{
    QString lBase = aBase.trimmed();
    while (lBase.endsWith(QLatin1Char('/')))
        lBase.chop(1);
    return lBase + (aPath.startsWith(QLatin1Char('/')) ? aPath : QLatin1Char('/') + aPath);
}
} // namespace

// Percent-encodes the pair's UTF-8 bytes and keeps only unreserved characters and '='. An '&' in a
// value becomes "%26", so a value can't start a new pair; "ü" (bytes C3 BC) becomes "%C3%BC".
QString UsageLogEncode(const QString& aPair)
{
    QString lResult;
    const QByteArray lUtf8 = aPair.toUtf8();
    for (const char lChar : lUtf8) {
        const auto lByte = static_cast<unsigned char>(lChar);
        if ((lByte >= 'A' && lByte <= 'Z') || (lByte >= 'a' && lByte <= 'z')
            || (lByte >= '0' && lByte <= '9') || lByte == '-' || lByte == '_' || lByte == '.'
            || lByte == '~' || lByte == '=')
            lResult += QLatin1Char(char(lByte));
        else
            lResult += QLatin1Char('%')
                       + QString::number(lByte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return lResult;
}

// A start entry carries only the action, program version and address key; every other action adds
// the new program version, the data version, the new data version and the customer number. Only
// the path and query are returned, and the caller joins them to the update server.
QString UsageLogPath(const UsageLogValues& aValues)
{
    QStringList lPairs;
    auto lAdd = [&lPairs](const char* aKey, const QString& aValue) {
        lPairs.append(UsageLogEncode(QLatin1String(aKey) + QLatin1Char('=') + aValue));
    };
    lAdd("action", QString::number(int(aValues.Action)));
    lAdd("vyn6viewerver", aValues.ProgramVersion);
    if (aValues.Action != TLogDataAction::ldaStart)
        lAdd("vyn6viewerverneu", aValues.NewProgramVersion);
    lAdd("glhst", aValues.AddressKey);
    if (aValues.Action != TLogDataAction::ldaStart) {
        lAdd("kvgver", QString::number(aValues.DataVersion));
        lAdd("kvgverneu", aValues.NewDataVersion);
        lAdd("kdnr", aValues.CustomerNumber);
    }
    return QStringLiteral("/vyn6viewerlog.php?") + lPairs.join(QLatin1Char('&'));
}

TFormInternetProcs::TFormInternetProcs(TVyn6ViewerIni* aIni, const Tvyn6EvynVorgaben* aVorgaben,
                                       QWidget* aOwner)
    : QWidget(aOwner)
    , FIni(aIni)
    , FVorgaben(aVorgaben)
{
    setObjectName(QStringLiteral("FormInternetProcs"));
}

// An empty FProgramFile stands for the running program's own file, whose name forms the .ver and
// .zip addresses.
QString TFormInternetProcs::ProgramFile() const
{
    return FProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : FProgramFile;
}

QString TFormInternetProcs::ProgramVersionText() const
{
    return FProgramVersionText.isEmpty() ? ::ProgramVersionText() : FProgramVersionText;
}

TFormInternetProcs::~TFormInternetProcs() = default;

// A non-empty test override replaces the built-in update server.
QString TFormInternetProcs::UpdateServer() const
{
    const QString lTest = TestOverride("UPDATE_SERVER");
    return lTest.isEmpty() ? QLatin1String(kDefaultUpdateServer) : lTest;
}

QString TFormInternetProcs::HelpDataServer() const
{
    const QString lTest = TestOverride("HELP_DATA_SERVER");
    return lTest.isEmpty() ? QLatin1String(kDefaultHelpDataServer) : lTest;
}

// Options for short text answers: connect timeout and low-speed time may come from test overrides,
// the total limit is 60 s, and the body may not exceed kMaxTextBytes.
HttpOptions TFormInternetProcs::Options() const
{
    HttpOptions lOptions;
    lOptions.ConnectTimeoutMs = int(TestOverrideNumber("CONNECT_TIMEOUT_MS", lOptions.ConnectTimeoutMs));
    lOptions.LowSpeedTimeS = int(TestOverrideNumber("LOW_SPEED_TIME_S", lOptions.LowSpeedTimeS));
    lOptions.TotalTimeoutMs = 60000;
    lOptions.MaxBodyBytes = kMaxTextBytes;
    return lOptions;
}

HttpOptions TFormInternetProcs::DownloadOptions() const
{
    HttpOptions lOptions = Options();
    lOptions.TotalTimeoutMs = 0;
    // Without a total limit a download that trickles must still end: less
    // than 1 KiB a second for a minute gives up.
    lOptions.LowSpeedBytes = kDownloadLowSpeedBytes;
    // The same LOW_SPEED_TIME_S override as in Options, but its default here is the download's own
    // time.
    lOptions.LowSpeedTimeS = int(TestOverrideNumber("LOW_SPEED_TIME_S", kDownloadLowSpeedTimeS));
    // The download limit comes from MAX_DOWNLOAD_BYTES when set, else kMaxDownloadBytes.
    lOptions.MaxBodyBytes = TestOverrideNumber("MAX_DOWNLOAD_BYTES", kMaxDownloadBytes);
    return lOptions;
}

// An empty data folder gives an empty result, which callers read as "no help folder".
QString TFormInternetProcs::HelpDataDir(const QString& aDataDir)
{
    return aDataDir.isEmpty() ? QString() : QDir(aDataDir).filePath(QLatin1String(kHelpDataFolder));
}

// Looks in the data folder first, then in its help folder; when neither holds the file, the
// data-folder path is still returned, so the caller gets a path even for a missing file.
QString TFormInternetProcs::HelpFile(const QString& aDataDir, const QString& aName)
{
    const QString lInData = QDir(aDataDir).filePath(aName);
    if (QFileInfo(lInData).isFile())
        return lInData;
    const QString lHelpDir = HelpDataDir(aDataDir);
    const QString lInHelp = lHelpDir.isEmpty() ? QString() : QDir(lHelpDir).filePath(aName);
    return !lInHelp.isEmpty() && QFileInfo(lInHelp).isFile() ? lInHelp : lInData;
}

QString TFormInternetProcs::ProgramVersionUrl() const
{
    // The whole file name, suffix included, is used: "viewer.exe" gives "viewer.exe.ver".
    return JoinUrl(UpdateServer(), QFileInfo(ProgramFile()).fileName() + QStringLiteral(".ver"));
}

QString TFormInternetProcs::ProgramZipUrl() const
{
    const QFileInfo lInfo(ProgramFile());
    // Only the last suffix is dropped: "viewer.exe" gives "viewer.zip", "a.b.exe" gives "a.b.zip",
    // and "viewer" without a suffix stays "viewer".
    const QString lName = lInfo.suffix().isEmpty() ? lInfo.fileName() : lInfo.completeBaseName();
    return JoinUrl(UpdateServer(), lName + QStringLiteral(".zip"));
}

void TFormInternetProcs::SendLogData(TLogDataAction aAction, const QString& aNewProgramVersion,
                                     const QString& aNewDataVersion)
{
    UsageLogValues lValues;
    lValues.Action = aAction;
    lValues.ProgramVersion = ProgramVersionText();
    lValues.NewProgramVersion = aNewProgramVersion;
    lValues.AddressKey = FAddressKey;
    lValues.DataVersion = FVorgaben ? FVorgaben->KVgVersion() : 0;
    lValues.NewDataVersion = aNewDataVersion;
    lValues.CustomerNumber = FIni ? FIni->GetOptiker_KdNr() : QString();
    // The answer and its result are ignored, but GetLines still sets FCancelled, which
    // DownloadSignedZip checks right after this call.
    GetLines(JoinUrl(UpdateServer(), UsageLogPath(lValues)), nullptr);
}

// A new client per call with Options(). aWhy is empty after a cancel, so the caller shows no
// failure text for it, and otherwise gets LastError(aWhat).
int TFormInternetProcs::GetLines(const QString& aUrl, QStringList* aLines, const QString& aWhat,
                                 QString* aWhy)
{
    THttpClient lClient(Options());
    const int lResult = HttpGetToStrings(lClient, aUrl, aLines);
    FCancelled = lClient.Cancelled();
    if (aWhy)
        *aWhy = FCancelled ? QString() : lClient.LastError(aWhat);
    return lResult;
}

// Copies everything RunUpdateQueries needs into one value, so that function needs neither FIni nor
// FVorgaben.
UpdateQueries TFormInternetProcs::PrepareUpdateQueries(bool aStartLog, bool aAskVersions) const
{
    UpdateQueries q;
    q.UpdateServer = UpdateServer();
    q.Options = Options();
    q.AskLog.ProgramVersion = ProgramVersionText();
    q.AskLog.AddressKey = FAddressKey;
    // Built before the action, data version and customer number are set, so the start entry has
    // only the program version, the address key and the struct's default action.
    if (aStartLog)
        q.StartLogUrl = JoinUrl(q.UpdateServer, UsageLogPath(q.AskLog));
    q.AskVersions = aAskVersions;
    q.AskLog.Action = TLogDataAction::ldaAskForVersion;
    q.AskLog.DataVersion = FVorgaben ? FVorgaben->KVgVersion() : 0;
    q.AskLog.CustomerNumber = FIni ? FIni->GetOptiker_KdNr() : QString();
    const QString lDataUrl = FVorgaben ? FVorgaben->UrlkvgUpdateVersionDatei().trimmed() : QString();
    // A data version address that isn't http or https is left empty, and RunUpdateQueries then
    // skips it.
    if (THttpClient::IsWebAddress(lDataUrl))
        q.DataVersionUrl = lDataUrl;
    q.ProgramVersionUrl = ProgramVersionUrl();
    return q;
}

namespace {
// The first line of a version file's answer as the data version and the
// second as the program version it needs.
void ReadDataVersion(const QStringList& aLines, RemoteVersions& aVersions)
{
    if (aLines.isEmpty())
        return;
    bool lNumber = false;
    const int lValue = aLines.first().trimmed().toInt(&lNumber);
    // A first line that isn't a number gives data version 0; Needed is changed only when a second
    // line exists.
    aVersions.Data = lNumber ? lValue : 0;
    if (aLines.size() >= 2)
        aVersions.Needed = ProgramVersion::FromText(aLines.at(1));
}
} // namespace

RemoteVersions RunUpdateQueries(const UpdateQueries& aQueries, const std::atomic<bool>* aCancel)
{
    // A request that fails (no connection, a timeout, an error status) is
    // "no answer" for that request alone; the next one is asked all the
    // same. Only the cancel flag ends the queries early.
    RemoteVersions lVersions;
    THttpClient lClient(aQueries.Options);
    lClient.SetCancelFlag(aCancel);
    // Without a flag the queries are never cancelled early.
    auto lCancelled = [aCancel] { return aCancel != nullptr && aCancel->load(); };
    if (!aQueries.StartLogUrl.isEmpty())
        HttpGetToStrings(lClient, aQueries.StartLogUrl, nullptr);
    if (!aQueries.AskVersions || lCancelled())
        return lVersions;
    QStringList lLines;
    if (!aQueries.DataVersionUrl.isEmpty() && HttpGetToStrings(lClient, aQueries.DataVersionUrl, &lLines) == 0)
        ReadDataVersion(lLines, lVersions);
    if (lCancelled())
        return lVersions;
    if (HttpGetToStrings(lClient, aQueries.ProgramVersionUrl, &lLines) == 0 && !lLines.isEmpty())
        lVersions.Program = lLines.first().trimmed();
    if (lCancelled())
        return lVersions;
    // The closing log entry reports whatever versions were found; a program version that wasn't
    // received is sent as it stands in lVersions.
    UsageLogValues lLog = aQueries.AskLog;
    lLog.NewProgramVersion = lVersions.Program;
    lLog.NewDataVersion = QString::number(lVersions.Data);
    HttpGetToStrings(lClient, JoinUrl(aQueries.UpdateServer, UsageLogPath(lLog)), nullptr);
    return lVersions;
}

int TFormInternetProcs::OnlineInfoToStrings(QStringList& aLines)
{
    QStringList lLines;
    const QString lUrl = FVorgaben ? FVorgaben->UrlOnlineInfo() : QString();
    // Reset here because GetLines, which sets it, is skipped for an address that isn't http or
    // https.
    FCancelled = false;
    // Returns 0 and replaces aLines only on success; otherwise aLines is untouched and 1 is
    // returned, with a message unless the user cancelled.
    if (THttpClient::IsWebAddress(lUrl) && GetLines(lUrl, &lLines) == 0) {
        aLines = lLines;
        return 0;
    }
    if (!FCancelled)
        InfoMessageBox(nullptr, QStringLiteral("Info konnte nicht abgerufen werden"));
    return 1;
}

// The request is a child of aOwner and deletes itself through deleteLater after aDone has run, so
// the returned pointer is valid only until the answer arrives. aDone gets 0 and the lines, or 1
// and an empty list.
BackgroundHttpGet* TFormInternetProcs::StartOnlineInfo(QObject* aOwner, const OnlineInfoDone& aDone)
{
    auto* lRequest = new BackgroundHttpGet(Options(), aOwner);
    auto lFinish = [lRequest, aDone](const HttpAnswer& aAnswer) {
        if (aAnswer.Result == 0) {
            aDone(0, BodyToLines(aAnswer.Body));
        } else {
            if (!aAnswer.Cancelled)
                InfoMessageBox(nullptr, QStringLiteral("Info konnte nicht abgerufen werden"));
            aDone(1, QStringList());
        }
        lRequest->deleteLater();
    };
    const QString lUrl = FVorgaben ? FVorgaben->UrlOnlineInfo() : QString();
    if (THttpClient::IsWebAddress(lUrl)) {
        lRequest->Start(lUrl, lFinish);
    } else {
        // Not fetched: the same answer, after the caller has returned.
        QTimer::singleShot(0, lRequest, [lFinish] { lFinish(HttpAnswer()); });
    }
    return lRequest;
}

// Returns false on success and true on failure, with the reason in FLastError. Without a data
// folder it returns true and leaves FLastError empty.
bool TFormInternetProcs::DownloadNuvikHelpData(const QString& aHelpFile)
{
    FLastError.clear();
    const QString lHelpDir = HelpDataDir(FIni ? FIni->DataDir() : QString());
    if (lHelpDir.isEmpty())
        return true;
    if (!QDir().mkpath(lHelpDir)) {
        FLastError = QStringLiteral("Der Ordner der Hilfedaten kann nicht angelegt werden: ") + lHelpDir;
        return true;
    }
    // The window is disabled while the modal progress dialog runs and enabled again afterwards on
    // every path that got this far.
    setEnabled(false);
    const QString lUrl = JoinUrl(HelpDataServer(), QStringLiteral("/helpdata.zip"));
    QString lWhy;
    THttpClient lClient(DownloadOptions());
    lClient.SetProgressDialog({QStringLiteral("Download"), QStringLiteral("Bitte warten.")});
    // Only PDF members are taken, within kHelpDataLimits; lWhy gets the download's or the
    // extraction's reason.
    const int lResult = HttpGetZipAndExtract(lClient, lUrl, lHelpDir, HttpProgress(),
                                             {QStringLiteral("*.pdf")}, kHelpDataLimits, &lWhy);
    setEnabled(true);
    if (lResult == 0) {
        // An archive that unpacked without the wanted document did not hold it.
        if (aHelpFile.isEmpty() || QFileInfo(QDir(lHelpDir).filePath(aHelpFile)).isFile())
            return false;
        lWhy = QStringLiteral("Das Archiv enthält die Hilfedatei nicht.");
    }
    // A failed transfer is described by the client; otherwise the reason is the extraction's or
    // the missing help file's.
    FLastError = lClient.LastFailure().Failed()
                     ? lClient.LastError(QStringLiteral("Die Hilfedaten konnten nicht geladen werden"))
                     : QStringLiteral("Die Hilfedaten konnten nicht geladen werden: ") + lWhy;
    return true;
}

namespace {
const char* const kVersionFileFailed = "Die Versionsdatei konnte nicht geladen werden";
} // namespace

QString TFormInternetProcs::EvynUpdatevyn6ViewerVersionStr()
{
    QStringList lLines;
    // An empty result means no version, and FVersionError says why (empty after a cancel).
    if (GetLines(ProgramVersionUrl(), &lLines, QLatin1String(kVersionFileFailed), &FVersionError) != 0
        || lLines.isEmpty())
        return QString();
    return lLines.first().trimmed();
}

QStringList TFormInternetProcs::DataVersionLines(bool& aOk)
{
    // An empty address gives aOk false and no error text; FCancelled and FVersionError are reset
    // in either case.
    aOk = false;
    FCancelled = false;
    FVersionError.clear();
    const QString lUrl = FVorgaben ? FVorgaben->UrlkvgUpdateVersionDatei() : QString();
    QStringList lLines;
    if (lUrl.trimmed().isEmpty())
        return lLines;
    // An address that is not http or https is refused by the client
    // without a request, and says so.
    aOk = GetLines(lUrl, &lLines, QLatin1String(kVersionFileFailed), &FVersionError) == 0;
    return lLines;
}

int TFormInternetProcs::EvynUpdateKvgVersion()
{
    bool lOk = false;
    const QStringList lLines = DataVersionLines(lOk);
    if (!lOk || lLines.isEmpty())
        return -1;
    bool lNumber = false;
    const int lValue = lLines.first().trimmed().toInt(&lNumber);
    // A first line that isn't a number gives 0, e.g. "abc" gives 0 and " 42 " gives 42; -1 means
    // nothing usable came.
    return lNumber ? lValue : 0;
}

ProgramVersion TFormInternetProcs::EvynUpdateKvgNeededVyn6Version()
{
    bool lOk = false;
    const QStringList lLines = DataVersionLines(lOk);
    if (!lOk || lLines.size() < 2)
        return ProgramVersion();
    return ProgramVersion::FromText(lLines.at(1));
}

// Returns 0 when the file arrived and its signature fits, the client's result when a download
// failed or was cancelled, and -2 when the signature can't be loaded or doesn't verify. The signed
// statement binds kind, version and the SHA-256 of the bytes written, so a signature made for
// another version or kind fails.
int TFormInternetProcs::FetchSigned(const QString& aUrl, UpdateKind aKind, const QString& aVersion,
                                    QIODevice& aFile)
{
    const HttpProgressDialog lProgress{QStringLiteral("Download"), QStringLiteral("Download Update. Bitte warten.")};
    THttpClient lClient(DownloadOptions());
    lClient.SetProgressDialog(lProgress);
    QByteArray lSha256;
    int lResult = lClient.GetToFile(aUrl, aFile, &lSha256);
    if (lResult != 0) {
        FLastError = lClient.Cancelled()
                         ? QStringLiteral("Der Download wurde abgebrochen.")
                         : lClient.LastError(QStringLiteral("Das Update konnte nicht geladen werden"));
        return lResult;
    }
    // A signature file is 64 bytes, or their Base64 text: nothing larger is kept.
    THttpClient lSignatureClient(Options());
    // The signature uses the short text options with a 4096-byte limit instead of the download
    // options.
    lSignatureClient.Options().MaxBodyBytes = 4096;
    lSignatureClient.SetProgressDialog(lProgress);
    QByteArray lSignatureFile;
    lResult = lSignatureClient.Get(aUrl + QStringLiteral(".sig"), lSignatureFile);
    // A cancelled signature download is reported as a cancel and returns the client's result, not
    // -2.
    if (lResult != 0 && lSignatureClient.Cancelled()) {
        FLastError = QStringLiteral("Der Download wurde abgebrochen.");
        return lResult;
    }
    if (lResult != 0) {
        FLastError = lSignatureClient.LastError(
            QStringLiteral("Die Signatur des Updates konnte nicht geladen werden"));
        return -2;
    }
    QString lWhy;
    if (!VerifyDetachedSignature(UpdateStatement(aKind, aVersion, lSha256), DecodeSignature(lSignatureFile),
                                 UpdatePublicKey(), &lWhy)) {
        FLastError = QStringLiteral("Das Update ist nicht für die Version %1 gültig signiert: ").arg(aVersion)
                     + lWhy;
        return -2;
    }
    return 0;
}

QString TFormInternetProcs::DownloadDir() const
{
    return FDownloadDir ? FDownloadDir->path() : QString();
}

void TFormInternetProcs::KeepDownloadDir()
{
    if (FDownloadDir)
        FDownloadDir->setAutoRemove(false);
}

// Returns true on failure, with the reason in FLastError. On success the members are in
// DownloadDir(), which is otherwise empty.
bool TFormInternetProcs::DownloadSignedZip(const QString& aUrl, const QStringList& aMembers,
                                           UpdateKind aKind, const QString& aVersion,
                                           TLogDataAction aAction, const QString& aNewProgram,
                                           const QString& aNewData)
{
    FLastError.clear();
    // Drops the folder of an earlier download, so DownloadDir() is empty from here on until a new
    // success.
    FDownloadDir.reset();
    for (const QString& lMember : aMembers) {
        // Each expected member must be a single plain file name, so it can only land directly
        // inside the temporary folder.
        if (lMember.isEmpty() || lMember.contains(QLatin1Char('/'))
            || lMember.contains(QLatin1Char('\\')) || lMember == QLatin1String("..")
            || lMember.contains(QLatin1Char(':'))) {
            FLastError = QStringLiteral("Ungültiger Dateiname im Update: ") + lMember;
            return true;
        }
    }
    // A refused address and a download that can't be stored here are told
    // like the transfer's own failures.
    auto lFail = [this, &aUrl](int aCode, const QString& aDetail) {
        TransferFailure lFailure;
        lFailure.Code = aCode;
        LogTransferFailure(QStringLiteral("Update"), aUrl, lFailure, aDetail);
        FLastError = TransferFailureSentence(QStringLiteral("Das Update konnte nicht geladen werden"), lFailure);
    };
    if (!THttpClient::IsWebAddress(aUrl)) {
        lFail(CURLE_UNSUPPORTED_PROTOCOL, QStringLiteral("nicht abgerufen, nur http und https"));
        return true;
    }
    // A folder of its own that only this user can enter: what is checked
    // there is what is started or copied, as nobody else can change it.
    auto lDir = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("lpl-update-XXXXXX")));
    if (!lDir->isValid()) {
        lFail(CURLE_WRITE_ERROR, QStringLiteral("kein temporärer Ordner: ") + lDir->errorString());
        return true;
    }
    setEnabled(false);
    // SendLogData runs GetLines, which updates FCancelled; a cancel there ends this download
    // before it starts.
    SendLogData(aAction, aNewProgram, aNewData);
    // Stays true until every expected member has been unpacked.
    bool lFailed = true;
    if (FCancelled) {
        // The user cancelled while the download was being announced.
        FLastError = QStringLiteral("Der Download wurde abgebrochen.");
    } else {
        // The archive lies inside the private folder, and as a QTemporaryFile it is removed when
        // this block ends, before the folder is kept.
        QTemporaryFile lArchive(QDir(lDir->path()).filePath(QStringLiteral("download-XXXXXX.zip")));
        if (!lArchive.open()) {
            lFail(CURLE_WRITE_ERROR, lArchive.errorString());
        } else if (FetchSigned(aUrl, aKind, aVersion, lArchive) != 0) {
            // FetchSigned has said why.
        } else if (!lArchive.flush() || !lArchive.seek(0)) {
            lFail(CURLE_WRITE_ERROR, lArchive.errorString());
        } else if (lArchive.size() == 0) {
            FLastError = QStringLiteral("Das Update konnte nicht entpackt werden, weil das Archiv leer ist.");
        } else {
            // Unpacked from the same open file that was hashed.
            try {
                QStringList lErrors;
                QList<TkvZipFailedMember> lDamaged;
                // NoPath drops stored paths, so each member ends up directly in the folder under
                // the name checked above.
                TkvZip::ExtractFiles(lArchive, aMembers, {}, lDir->path(), TkvZipExtractOverwriteMode::Always,
                                     TkvZipExtractPathMode::NoPath, &lErrors, TkvZipUnpackLimits(), &lDamaged);
                // A member that is there but can't be unpacked is damage; a
                // member that is missing or refused for its path is not
                // what the update should hold.
                for (const TkvZipFailedMember& lMember : lDamaged)
                    qWarning().noquote() << QStringLiteral("Update %1: %2 nicht entpackt:")
                                                .arg(AddressForLog(aUrl), lMember.Name)
                                         << lMember.Cause;
                // Any error from the extraction fails the update, and so does any expected member
                // that is not a file afterwards.
                lFailed = !lErrors.isEmpty();
                for (const QString& lMember : aMembers)
                    lFailed = lFailed || !QFileInfo(QDir(lDir->path()).filePath(lMember)).isFile();
                if (!lDamaged.isEmpty())
                    FLastError = QStringLiteral("Das Update konnte nicht entpackt werden, weil das Archiv "
                                                "beschädigt ist.");
                else if (lFailed)
                    FLastError = QStringLiteral("Das Update enthält nicht die erwarteten Dateien.");
            } catch (const std::exception& e) {
                // The archive's own text names the download's folder and
                // the library's cause: the debug output gets it.
                qWarning().noquote() << QStringLiteral("Update %1 nicht entpackt:").arg(AddressForLog(aUrl))
                                     << QString::fromUtf8(e.what());
                FLastError = QStringLiteral("Das Update konnte nicht entpackt werden, weil das Archiv "
                                            "beschädigt ist.");
            }
        }
    }
    // Only a complete update keeps its folder; on failure lDir is destroyed here, which removes
    // the folder with the files unpacked so far.
    if (!lFailed)
        FDownloadDir = std::move(lDir);
    setEnabled(true);
    return lFailed;
}

bool TFormInternetProcs::DownloadVyn6ViewerToTmp(const QStringList& aExpectedMembers, const QString& aVersion)
{
    // The program's own version is sent as the new program version in the log entry.
    return DownloadSignedZip(ProgramZipUrl(), aExpectedMembers, UpdateKind::Program, aVersion,
                             TLogDataAction::ldaDowloadVyn6Viewer, aVersion, QString());
}

bool TFormInternetProcs::DownloadVyn6ViewerKVgToTmp(int aVersion)
{
    // The data version number serves as the signed version text and as the new data version in the
    // log entry.
    const QString lUrl = FVorgaben ? FVorgaben->UrlkvgUpdateDatei() : QString();
    return DownloadSignedZip(lUrl, {QLatin1String(kDocumentFileName)}, UpdateKind::Data,
                             QString::number(aVersion), TLogDataAction::ldaDownloadKvg, QString(),
                             QString::number(aVersion));
}
