/*
 * Uploads one local file over FTP, optionally with TLS, through libcurl on a worker thread, and
 * turns the protocol dialogue into per-request events. Start builds the ftp URL and launches a
 * thread that opens the file, configures a curl handle and runs it. The debug callback cuts
 * replies and commands into lines, shows them through Display and feeds them to FtpRequestTracker,
 * which pairs each command with its final reply and emits RequestDone. The progress callback
 * publishes the bytes sent and polls FAbort. The worker emits Finished once per started transfer,
 * and it reports success only when curl succeeded and STOR was answered with 226.
 */
#include "services/print_orders/ftp_transfer.h"

#include "services/transfer_error.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

// --- request tracking ---

void FtpRequestTracker::CommandSent(const QString& aCommand)
{
    // The verb is the first word, upper-cased: "stor a.zip" gives "STOR", which is tracked as
    // ftpRqPut.
    const QString lVerb = aCommand.section(QLatin1Char(' '), 0, 0).trimmed().toUpper();
    int lRequest = 0;
    if (lVerb == QLatin1String("USER"))
        lRequest = ftpRqUser;
    else if (lVerb == QLatin1String("PASS"))
        lRequest = ftpRqPass;
    else if (lVerb == QLatin1String("CWD"))
        lRequest = ftpRqCwd;
    else if (lVerb == QLatin1String("TYPE"))
        lRequest = ftpRqTypeSet;
    else if (lVerb == QLatin1String("STOR"))
        lRequest = ftpRqPut;
    else if (lVerb == QLatin1String("RETR"))
        lRequest = ftpRqGet;
    else if (lVerb == QLatin1String("QUIT"))
        lRequest = ftpRqQuit;
    // An untracked verb such as PASV only marks something pending, so its reply is not mistaken
    // for the greeting.
    if (lRequest != 0)
        FPending = lRequest;
    else
        FOtherPending = true;
}

void FtpRequestTracker::ReplyReceived(const QString& aLine)
{
    // Only the final line of a reply ("NNN text") ends a request.
    if (aLine.size() < 3)
        return;
    bool lOk = false;
    const int lCode = aLine.left(3).toInt(&lOk);
    // Continuation lines such as "220-Welcome" carry "-" after the code and are skipped, while
    // "226" alone or "226 Done" counts.
    if (!lOk || (aLine.size() > 3 && aLine.at(3) != QLatin1Char(' ')))
        return;
    // Codes of 400 and above are passed on as the error, and anything lower passes as 0.
    const int lErr = lCode >= 400 ? lCode : 0;
    // The first final reply before any command is the server's greeting, reported as the connect
    // request.
    if (!FConnected && FPending == 0 && !FOtherPending) {
        FConnected = true;
        if (OnRequestDone)
            OnRequestDone(ftpRqConnect, lErr, aLine);
        return;
    }
    if (FPending != 0) {
        if (lCode < 200)
            return; // preliminary ("150 Opening data connection")
        const int lRequest = FPending;
        FPending = 0;
        // Records the 226 that confirms the stored file. Without it, a transfer curl calls
        // successful still fails.
        if (lRequest == ftpRqPut && lCode == 226)
            FUpload226 = true;
        if (OnRequestDone)
            OnRequestDone(lRequest, lErr, aLine);
        return;
    }
    // Replies to untracked commands only clear the flag and raise no event.
    if (FOtherPending && lCode >= 200)
        FOtherPending = false;
}

void FtpRequestTracker::TransferFailed(int aCode, const QString& aMessage)
{
    // The failure is charged to the pending request, or to the connect while there was no greeting
    // yet. If neither applies, no event is raised.
    int lRequest = FPending;
    if (lRequest == 0 && !FConnected)
        lRequest = ftpRqConnect;
    FPending = 0;
    // Afterwards nothing is pending and the greeting counts as seen, so a later reply cannot raise
    // a second connect event.
    FConnected = true;
    if (lRequest != 0 && OnRequestDone)
        OnRequestDone(lRequest, aCode, aMessage);
}

// --- the transfer ---

namespace {

// Lives on the worker's stack for one transfer, and both curl callbacks reach it through their
// user pointer.
struct WorkerState {
    FtpTransfer* Owner = nullptr;
    FtpRequestTracker Tracker;
    std::atomic<bool>* Abort = nullptr;
    std::atomic<qint64>* BytesSent = nullptr;
    std::function<void(const QString&)> Display;
    QByteArray Partial[2]; // unfinished lines of the dialogue (in, out)
};

// Curl may hand over part of a line, so bytes wait in the slot's buffer until a newline arrives.
// For example, "220 Re" followed by "ady\r\n" yields the single line "220 Ready", and any
// remainder stays for the next call.
void Lines(WorkerState& aState, int aSlot, const char* aData, size_t aSize,
           const std::function<void(const QString&)>& aLine)
{
    QByteArray& lBuffer = aState.Partial[aSlot];
    lBuffer.append(aData, qsizetype(aSize));
    qsizetype lEnd;
    while ((lEnd = lBuffer.indexOf('\n')) >= 0) {
        QByteArray lLine = lBuffer.left(lEnd);
        lBuffer.remove(0, lEnd + 1);
        if (lLine.endsWith('\r'))
            lLine.chop(1);
        aLine(QString::fromUtf8(lLine));
    }
}

int DebugCallback(CURL*, curl_infotype aType, char* aData, size_t aSize, void* aUser)
{
    auto& lState = *static_cast<WorkerState*>(aUser);
    // Incoming header data are the server's replies, and outgoing header data are the commands
    // sent.
    switch (aType) {
    case CURLINFO_HEADER_IN:
        Lines(lState, 0, aData, aSize, [&lState](const QString& aLine) {
            lState.Display(QStringLiteral("< ") + aLine);
            lState.Tracker.ReplyReceived(aLine);
        });
        break;
    case CURLINFO_HEADER_OUT:
        Lines(lState, 1, aData, aSize, [&lState](const QString& aLine) {
            // The password never leaves the worker: the PASS command is
            // handed on without its argument.
            const QString lLine =
                aLine.section(QLatin1Char(' '), 0, 0).compare(QLatin1String("PASS"), Qt::CaseInsensitive) == 0
                    ? QStringLiteral("PASS *****")
                    : aLine;
            lState.Display(QStringLiteral("> ") + lLine);
            // The tracker sees the masked line, which is enough because it reads only the verb.
            lState.Tracker.CommandSent(lLine);
        });
        break;
    case CURLINFO_TEXT: {
        QString lText = QString::fromUtf8(aData, qsizetype(aSize)).trimmed();
        if (!lText.isEmpty())
            lState.Display(QStringLiteral("* ") + lText);
        break;
    }
    default:
        break;
    }
    // The callback always returns 0, as libcurl expects of a debug callback.
    return 0;
}

int ProgressCallback(void* aUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t aUlNow)
{
    auto& lState = *static_cast<WorkerState*>(aUser);
    *lState.BytesSent = qint64(aUlNow);
    // A non-zero return makes libcurl abort the transfer, which is how FAbort stops a running
    // upload.
    return *lState.Abort ? 1 : 0;
}

size_t ReadCallback(char* aBuffer, size_t aSize, size_t aCount, void* aFile)
{
    return std::fread(aBuffer, aSize, aCount, static_cast<FILE*>(aFile));
}

} // namespace

FtpTransfer::FtpTransfer(QObject* aParent) : QObject(aParent)
{
}

FtpTransfer::~FtpTransfer()
{
    // Setting the abort flag stops a running upload at its next progress callback, so the join
    // cannot wait for the whole transfer.
    FAbort = true;
    if (FWorker.joinable())
        FWorker.join();
}

void FtpTransfer::Start(const FtpAccount& aAccount, const QString& aLocalFile,
                        const QString& aRemoteName, const FtpTimeouts& aTimeouts)
{
    // A previous worker is joined before the shared flags are reset for the new one.
    if (FWorker.joinable())
        FWorker.join();
    FAbort = false;
    FBytesSent = 0;
    FRunning = true;

    QUrl lUrl;
    lUrl.setScheme(QStringLiteral("ftp"));
    lUrl.setHost(aAccount.Host);
    // A port of 0 or less falls back to the FTP default, 21.
    lUrl.setPort(aAccount.Port > 0 ? aAccount.Port : 21);
    QString lPath = aAccount.Path.trimmed();
    while (lPath.startsWith(QLatin1Char('/')))
        lPath.remove(0, 1);
    while (lPath.endsWith(QLatin1Char('/')))
        lPath.chop(1);
    // Slashes are trimmed from both ends of the path, so "/orders/" with "a.zip" gives
    // "/orders/a.zip", and an empty path gives "/a.zip".
    lUrl.setPath(QLatin1Char('/') + (lPath.isEmpty() ? QString() : lPath + QLatin1Char('/'))
                 + aRemoteName);
    // The worker captures these by value, so it needs neither the account nor the caller's strings
    // after Start returns.
    const QByteArray lUrlBytes = lUrl.toEncoded();
    const QByteArray lUser = aAccount.User.toUtf8();
    const QByteArray lPassword = aAccount.Password.toUtf8();
    const QByteArray lLocal = QFile::encodeName(aLocalFile);
    const bool lFtps = aAccount.Ftps;

    FWorker = std::thread([this, lUrlBytes, lUser, lPassword, lLocal, lFtps, aTimeouts] {
        static std::once_flag lInit;
        // curl_global_init runs once per process, the first time any worker starts.
        std::call_once(lInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        WorkerState lState;
        lState.Owner = this;
        lState.Abort = &FAbort;
        lState.BytesSent = &FBytesSent;
        lState.Display = [this](const QString& aLine) { Q_EMIT Display(aLine); };
        lState.Tracker.OnRequestDone = [this](int aRq, int aErr, const QString& aMessage) {
            Q_EMIT RequestDone(aRq, aErr, aMessage);
        };

        FILE* lFile = std::fopen(lLocal.constData(), "rb");
        // A file that can't be opened ends the transfer before any connection, so no RequestDone
        // is emitted.
        if (!lFile) {
            FRunning = false;
            Q_EMIT Finished(false, QStringLiteral("Die Datei kann nicht gelesen werden: ")
                                       + QFile::decodeName(lLocal));
            return;
        }
        std::fseek(lFile, 0, SEEK_END);
        // The file size is found by seeking to the end and is announced to curl as the upload
        // size.
        const long lSize = std::ftell(lFile);
        std::fseek(lFile, 0, SEEK_SET);

        char lErrorBuffer[CURL_ERROR_SIZE] = {};
        CURL* lCurl = curl_easy_init();
        CURLcode lCode = CURLE_FAILED_INIT;
        if (lCurl) {
            curl_easy_setopt(lCurl, CURLOPT_URL, lUrlBytes.constData());
            // Only the ftp scheme is allowed, even for FTPS, which runs over TLS on the same
            // scheme.
            curl_easy_setopt(lCurl, CURLOPT_PROTOCOLS_STR, "ftp");
            curl_easy_setopt(lCurl, CURLOPT_USERNAME, lUser.constData());
            curl_easy_setopt(lCurl, CURLOPT_PASSWORD, lPassword.constData());
            curl_easy_setopt(lCurl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(lCurl, CURLOPT_READFUNCTION, &ReadCallback);
            curl_easy_setopt(lCurl, CURLOPT_READDATA, lFile);
            curl_easy_setopt(lCurl, CURLOPT_INFILESIZE_LARGE, curl_off_t(lSize));
            curl_easy_setopt(lCurl, CURLOPT_TRANSFERTEXT, 0L);
            curl_easy_setopt(lCurl, CURLOPT_FTP_USE_EPSV, 1L);
            // A single CWD to the whole directory, followed by STOR of the bare name.
            curl_easy_setopt(lCurl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
            curl_easy_setopt(lCurl, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
            curl_easy_setopt(lCurl, CURLOPT_NOPROXY, "*");
            // NOSIGNAL keeps libcurl's timeouts from using signals, which a worker thread
            // requires.
            curl_easy_setopt(lCurl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(lCurl, CURLOPT_CONNECTTIMEOUT_MS, long(aTimeouts.ConnectMs));
            // Milliseconds are rounded up to whole seconds with a minimum of 1, so 1500 becomes 2
            // and 0 becomes 1.
            curl_easy_setopt(lCurl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                             long(std::max(1, (aTimeouts.ResponseMs + 999) / 1000)));
            curl_easy_setopt(lCurl, CURLOPT_FORBID_REUSE, 1L);
            if (lFtps) {
                // TLS is required on both the control and the data connection, and the certificate
                // and host name are checked.
                curl_easy_setopt(lCurl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
                curl_easy_setopt(lCurl, CURLOPT_SSL_VERIFYPEER, 1L);
                curl_easy_setopt(lCurl, CURLOPT_SSL_VERIFYHOST, 2L);
            }
            // Verbose mode is what makes libcurl call the debug callback, which drives both the
            // display and the tracker.
            curl_easy_setopt(lCurl, CURLOPT_VERBOSE, 1L);
            curl_easy_setopt(lCurl, CURLOPT_DEBUGFUNCTION, &DebugCallback);
            curl_easy_setopt(lCurl, CURLOPT_DEBUGDATA, &lState);
            // Progress callbacks are off by default in libcurl, and the abort check depends on
            // them.
            curl_easy_setopt(lCurl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(lCurl, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
            curl_easy_setopt(lCurl, CURLOPT_XFERINFODATA, &lState);
            curl_easy_setopt(lCurl, CURLOPT_ERRORBUFFER, lErrorBuffer);
            lCode = curl_easy_perform(lCurl);
        }
        QString lError;
        if (lCode != CURLE_OK) {
            // The user reads the reason in German; libcurl's own text goes
            // to the debug log (and, as its note, to the protocol).
            TransferFailure lFailure;
            lFailure.Code = int(lCode);
            lFailure.Connected = lState.Tracker.Connected();
            LogTransferFailure(QStringLiteral("FTP-Upload"), QString::fromUtf8(lUrlBytes), lFailure,
                               QString::fromUtf8(lErrorBuffer[0] ? lErrorBuffer : curl_easy_strerror(lCode)));
            // A cancelled upload gets its own message instead of the failure sentence.
            lError = FAbort ? QStringLiteral("Die Übertragung wurde abgebrochen")
                            : TransferFailureSentence(QStringLiteral("Die Datei konnte nicht übertragen werden"),
                                                      lFailure);
            // The request still pending, or the connect, completes with curl's code and this
            // message.
            lState.Tracker.TransferFailed(int(lCode), lError);
        } else if (!lState.Tracker.UploadCompleted()) {
            lError = QStringLiteral("Der Server hat die Übertragung nicht mit 226 bestätigt");
        }
        const bool lSuccess = lCode == CURLE_OK && lState.Tracker.UploadCompleted();
        if (lCurl)
            curl_easy_cleanup(lCurl); // sends QUIT on a connection still open
        std::fclose(lFile);
        // FRunning is cleared before Finished, so a receiver of Finished already sees the transfer
        // as ended.
        FRunning = false;
        Q_EMIT Finished(lSuccess, lError);
    });
}
