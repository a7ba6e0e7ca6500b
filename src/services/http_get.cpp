#include "services/http_get.h"

#include "services/transfer_error.h"
#include "services/zip_wrapper.h"

#include "base/exceptions.h"
#include "platform/cp1252.h"

#include "base/controls/dialog_answerer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <curl/curl.h>

#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct Transfer {
    QByteArray Url;
    HttpOptions Options;
    // Takes each piece of the body on the worker thread; false ends the transfer.
    std::function<bool(const char*, qint64)> Sink;
    const std::atomic<bool>* Cancel = nullptr;
    CURL* Handle = nullptr;
    long Status = 0;
    CURLcode Code = CURLE_OK;
    // The last hop (its number of redirects before it) whose connection
    // stood ready for the request; -1: none.
    long ReadyHop = -1;
    bool Connected = false;
    bool TooLarge = false;
    bool SinkFailed = false;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    std::atomic<qint64> Received{0};
    std::atomic<qint64> Total{0};
};

size_t WriteBody(char* aData, size_t aSize, size_t aCount, void* aUser)
{
    auto* lTransfer = static_cast<Transfer*>(aUser);
    const qint64 lCount = qint64(aSize * aCount);
    if (lCount > lTransfer->Options.MaxBodyBytes - lTransfer->Received) {
        lTransfer->TooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    if (!lTransfer->Sink(aData, lCount)) {
        lTransfer->SinkFailed = true;
        return 0;
    }
    lTransfer->Received += lCount;
    return aSize * aCount;
}

int XferInfo(void* aUser, curl_off_t aTotal, curl_off_t /*aNow*/, curl_off_t, curl_off_t)
{
    auto* lTransfer = static_cast<Transfer*>(aUser);
    lTransfer->Total = qint64(aTotal);
    return lTransfer->Cancel && lTransfer->Cancel->load() ? 1 : 0; // 1 aborts
}

// Called for each request once its connection stands (made or reused,
// with any TLS handshake done): notes which hop it is.
int ConnectionReady(void* aUser, char* /*aPrimaryIp*/, char* /*aLocalIp*/, int /*aPrimaryPort*/,
                    int /*aLocalPort*/)
{
    auto* lTransfer = static_cast<Transfer*>(aUser);
    long lRedirects = 0;
    curl_easy_getinfo(lTransfer->Handle, CURLINFO_REDIRECT_COUNT, &lRedirects);
    lTransfer->ReadyHop = lRedirects;
    return CURL_PREREQFUNC_OK;
}

void RunTransfer(Transfer& aTransfer)
{
    static std::once_flag lInit;
    std::call_once(lInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* lCurl = curl_easy_init();
    if (!lCurl) {
        aTransfer.Code = CURLE_FAILED_INIT;
        return;
    }
    aTransfer.Handle = lCurl;
    curl_easy_setopt(lCurl, CURLOPT_URL, aTransfer.Url.constData());
    curl_easy_setopt(lCurl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(lCurl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(lCurl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(lCurl, CURLOPT_MAXREDIRS, long(aTransfer.Options.MaxRedirects));
    curl_easy_setopt(lCurl, CURLOPT_CONNECTTIMEOUT_MS, long(aTransfer.Options.ConnectTimeoutMs));
    curl_easy_setopt(lCurl, CURLOPT_TIMEOUT_MS, long(qMax(0, aTransfer.Options.TotalTimeoutMs)));
    if (aTransfer.Options.LowSpeedTimeS > 0) {
        curl_easy_setopt(lCurl, CURLOPT_LOW_SPEED_LIMIT, long(qMax(1, aTransfer.Options.LowSpeedBytes)));
        curl_easy_setopt(lCurl, CURLOPT_LOW_SPEED_TIME, long(aTransfer.Options.LowSpeedTimeS));
    }
    curl_easy_setopt(lCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(lCurl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(lCurl, CURLOPT_WRITEDATA, &aTransfer);
    curl_easy_setopt(lCurl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(lCurl, CURLOPT_XFERINFOFUNCTION, &XferInfo);
    curl_easy_setopt(lCurl, CURLOPT_XFERINFODATA, &aTransfer);
    curl_easy_setopt(lCurl, CURLOPT_PREREQFUNCTION, &ConnectionReady);
    curl_easy_setopt(lCurl, CURLOPT_PREREQDATA, &aTransfer);
    curl_easy_setopt(lCurl, CURLOPT_ERRORBUFFER, aTransfer.ErrorBuffer);
    curl_easy_setopt(lCurl, CURLOPT_ACCEPT_ENCODING, "");
    // Refuses early when the server states a larger size; the write callback
    // holds the bound for answers without one.
    curl_easy_setopt(lCurl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(aTransfer.Options.MaxBodyBytes));
    aTransfer.Code = curl_easy_perform(lCurl);
    curl_easy_getinfo(lCurl, CURLINFO_RESPONSE_CODE, &aTransfer.Status);
    // Connected only when the last hop's connection stood: after a
    // redirect, the first server's connection (and its status) does not
    // tell whether the server redirected to was ever reached.
    long lRedirects = 0;
    curl_easy_getinfo(lCurl, CURLINFO_REDIRECT_COUNT, &lRedirects);
    aTransfer.Connected = aTransfer.ReadyHop == lRedirects;
    curl_easy_cleanup(lCurl);
    aTransfer.Handle = nullptr;
}

bool OnApplicationThread()
{
    const QCoreApplication* lApp = QCoreApplication::instance();
    return lApp != nullptr && QThread::currentThread() == lApp->thread();
}

QString ProgressText(const HttpProgressDialog& aDialog, qint64 aReceived)
{
    return aDialog.Text + QStringLiteral("\n") + QString::number(aReceived)
           + QStringLiteral(" Bytes geladen");
}

// The progress dialog of a request. Its button, Escape and the close
// button only ask the request to stop (the button is then disabled); the
// dialog closes when the worker has ended, so that nothing else can start
// while the request still runs.
class RequestProgressDialog : public QProgressDialog {
public:
    RequestProgressDialog(const HttpProgressDialog& aTexts, std::atomic<bool>& aStop)
        : QProgressDialog(ProgressText(aTexts, 0), QStringLiteral("Abbrechen"), 0, 0)
        , FStop(aStop)
    {
        setWindowTitle(aTexts.Title);
        setObjectName(QStringLiteral("DownloadProgress"));
        setAutoClose(false);
        setAutoReset(false);
        setMinimumDuration(0);
        setWindowModality(Qt::ApplicationModal);
        // The button's signal would reset and hide the dialog at once.
        QObject::disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
        QObject::connect(this, &QProgressDialog::canceled, this, [this] { AskToStop(); });
    }
    // Escape.
    void reject() override { AskToStop(); }
    // Called when the worker has ended.
    void Finish() { done(QDialog::Accepted); }

protected:
    void closeEvent(QCloseEvent* aEvent) override
    {
        AskToStop();
        aEvent->ignore();
    }

private:
    void AskToStop()
    {
        FStop = true;
        if (auto* lButton = findChild<QPushButton*>())
            lButton->setEnabled(false);
    }

    std::atomic<bool>& FStop;
};

} // namespace

bool THttpClient::IsWebAddress(const QString& aUrl)
{
    const QUrl lUrl(aUrl.trimmed(), QUrl::StrictMode);
    const QString lScheme = lUrl.scheme().toLower();
    return lUrl.isValid() && (lScheme == QLatin1String("http") || lScheme == QLatin1String("https"))
           && !lUrl.host().isEmpty();
}

int THttpClient::Get(const QString& aUrl, QByteArray& aBody)
{
    aBody.clear();
    QByteArray lBody;
    const int lResult = Run(aUrl, [&lBody](const char* aData, qint64 aSize) {
        lBody.append(aData, qsizetype(aSize));
        return true;
    });
    if (lResult == 0)
        aBody = std::move(lBody);
    return lResult;
}

int THttpClient::GetToFile(const QString& aUrl, QIODevice& aFile, QByteArray* aSha256)
{
    QCryptographicHash lHash(QCryptographicHash::Sha256);
    const int lResult = Run(aUrl, [&](const char* aData, qint64 aSize) {
        lHash.addData(QByteArrayView(aData, qsizetype(aSize)));
        return aFile.write(aData, aSize) == aSize;
    });
    if (aSha256)
        *aSha256 = lHash.result();
    return lResult;
}

int THttpClient::Run(const QString& aUrl, const Sink& aSink)
{
    FLastStatus = 0;
    FCancelled = false;
    FFailure = TransferFailure();
    if (!IsWebAddress(aUrl)) {
        FFailure.Code = CURLE_UNSUPPORTED_PROTOCOL;
        LogTransferFailure(QStringLiteral("HTTP GET"), aUrl, FFailure,
                           QStringLiteral("nicht abgerufen, nur http und https"));
        return -1;
    }
    // The request's own cancel flag: set by the progress dialog's cancel or
    // by the caller's flag.
    std::atomic<bool> lCancel{false};
    Transfer lTransfer;
    lTransfer.Url = QUrl(aUrl.trimmed()).toEncoded();
    lTransfer.Options = FOptions;
    lTransfer.Sink = aSink;
    lTransfer.Cancel = &lCancel;

    if (!OnApplicationThread()) {
        // Already on a worker: the request runs here, and the caller's flag
        // ends it.
        lTransfer.Cancel = FCancel != nullptr ? FCancel : &lCancel;
        RunTransfer(lTransfer);
    } else {
        // The transfer runs on a worker; this thread shows its progress
        // dialog, which the user can cancel, until it has ended.
        HttpProgressDialog lTexts = FDialog;
        if (lTexts.Title.isEmpty())
            lTexts = {QStringLiteral("Download"), QStringLiteral("Bitte warten.")};
        RequestProgressDialog lDialog(lTexts, lCancel);
        QEventLoop lWait;
        QTimer lProgressTimer;
        lProgressTimer.setInterval(100);
        QObject::connect(&lProgressTimer, &QTimer::timeout, [&] {
            if (FCancel != nullptr && FCancel->load())
                lCancel = true;
            if (FOnDocData)
                FOnDocData(lTransfer.Received, lTransfer.Total);
            const qint64 lTotal = lTransfer.Total;
            if (lTotal > 0) {
                lDialog.setMaximum(int(qMin<qint64>(lTotal / 1024, INT_MAX)));
                lDialog.setValue(int(qMin<qint64>(lTransfer.Received / 1024, lDialog.maximum())));
            }
            lDialog.setLabelText(ProgressText(lTexts, lTransfer.Received));
        });
        lProgressTimer.start();
        std::atomic<bool> lDone{false};
        std::thread lWorker([&] {
            RunTransfer(lTransfer);
            lDone = true;
            // Delivered by whichever event loop of this thread runs next:
            // the dialog's, or the wait below.
            QMetaObject::invokeMethod(
                &lDialog,
                [&lDialog, &lWait] {
                    lDialog.Finish();
                    lWait.quit();
                },
                Qt::QueuedConnection);
        });
        RunDialog(lDialog);
        if (lDialog.wasCanceled())
            lCancel = true;
        // The user's dialog returns once the worker has ended; a test's
        // answerer may return earlier, and then the rest is waited for with
        // every event processed. The worker's call above comes after lDone
        // is set, so it is still pending when lDone is false here.
        if (!lDone)
            lWait.exec();
        // The wait ends before the worker only when the application quits
        // (QCoreApplication::exit ends every event loop of this thread, and
        // a new one returns at once): the request is cancelled then, so
        // that the program ends within about a second.
        if (!lDone)
            lCancel = true;
        lWorker.join();
        lProgressTimer.stop();
        if (FOnDocData)
            FOnDocData(lTransfer.Received, lTransfer.Total);
    }

    FLastStatus = int(lTransfer.Status);
    FFailure.Status = FLastStatus;
    FFailure.Connected = lTransfer.Connected;
    // Our own ends of a transfer take the code of the same meaning.
    QString lDetail;
    if (lTransfer.TooLarge || lTransfer.Code == CURLE_FILESIZE_EXCEEDED) {
        FFailure.Code = CURLE_FILESIZE_EXCEEDED;
        lDetail = QStringLiteral("Antwort größer als %1 Bytes").arg(lTransfer.Options.MaxBodyBytes);
    } else if (lTransfer.Code == CURLE_ABORTED_BY_CALLBACK) {
        FCancelled = true;
        FFailure.Code = CURLE_ABORTED_BY_CALLBACK;
        lDetail = QStringLiteral("abgebrochen");
    } else if (lTransfer.SinkFailed) {
        FFailure.Code = CURLE_WRITE_ERROR;
        lDetail = QStringLiteral("die Daten konnten nicht geschrieben werden");
    } else if (lTransfer.Code != CURLE_OK) {
        FFailure.Code = lTransfer.Code;
        lDetail = QString::fromUtf8(lTransfer.ErrorBuffer[0] ? lTransfer.ErrorBuffer
                                                             : curl_easy_strerror(lTransfer.Code));
    } else if (FLastStatus == 0) {
        // Finished without any status line: nothing usable came.
        FFailure.Code = CURLE_GOT_NOTHING;
    }
    if (!FFailure.Failed())
        return 0;
    LogTransferFailure(QStringLiteral("HTTP GET"), aUrl, FFailure, lDetail);
    if (FFailure.Code == CURLE_FILESIZE_EXCEEDED || FFailure.Code == CURLE_ABORTED_BY_CALLBACK
        || FFailure.Code == CURLE_WRITE_ERROR)
        return -1;
    // A status other than success that arrived is the answer, also when
    // the transfer failed afterwards; otherwise nothing usable came.
    if (FLastStatus != 0 && (FLastStatus < 200 || FLastStatus > 299))
        return FLastStatus;
    return -1;
}

QString THttpClient::LastError(const QString& aWhat) const
{
    return TransferFailureSentence(aWhat, FFailure);
}

QStringList BodyToLines(const QByteArray& aBody)
{
    QStringDecoder lUtf8(QStringDecoder::Utf8);
    QString lText = lUtf8(aBody);
    if (lUtf8.hasError())
        lText = Cp1252ToString(aBody);
    if (lText.startsWith(QChar(0xFEFF)))
        lText.remove(0, 1);
    lText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lText.endsWith(QLatin1Char('\n')))
        lText.chop(1);
    if (lText.isEmpty())
        return {};
    return lText.split(QLatin1Char('\n'));
}

int HttpGetToStrings(THttpClient& aClient, const QString& aUrl, QStringList* aLines)
{
    QByteArray lBody;
    const int lResult = aClient.Get(aUrl, lBody);
    if (aLines) {
        aLines->clear();
        if (lResult == 0)
            *aLines = BodyToLines(lBody);
    }
    return lResult;
}

int HttpGetToString(THttpClient& aClient, const QString& aUrl, QString& aText)
{
    QStringList lLines;
    const int lResult = HttpGetToStrings(aClient, aUrl, &lLines);
    aText = lLines.join(QStringLiteral("\r\n"));
    return lResult;
}

int HttpGetStrings(const QString& aUrl, QStringList* aLines, const HttpOptions& aOptions)
{
    THttpClient lClient(aOptions);
    return HttpGetToStrings(lClient, aUrl, aLines);
}

int HttpGetZipAndExtract(THttpClient& aClient, const QString& aUrl, const QString& aDestDir,
                         const HttpProgress& aProgress, const QStringList& aMasks,
                         const TkvZipUnpackLimits& aLimits, QString* aError)
{
    auto Fail = [aError](int aResult, const QString& aWhy) {
        if (aError)
            *aError = aWhy;
        return aResult;
    };
    if (aProgress)
        aClient.SetOnDocData(aProgress);
    // The archive goes to a file of its own (readable only by this user) as
    // it arrives, never into memory.
    QTemporaryFile lArchive(QDir(QDir::tempPath()).filePath(QStringLiteral("lpl-download-XXXXXX.zip")));
    if (!lArchive.open())
        return Fail(-1, QStringLiteral("Kein temporärer Ordner vorhanden: ") + lArchive.errorString());
    const int lResult = aClient.GetToFile(aUrl, lArchive);
    aClient.SetOnDocData(HttpProgress());
    if (lResult != 0)
        return Fail(lResult, aClient.LastError());
    try {
        if (!lArchive.flush() || !lArchive.seek(0))
            return Fail(-1, lArchive.errorString());
        if (lArchive.size() == 0)
            return Fail(-1, QStringLiteral("Das Archiv ist leer."));
        QStringList lErrors;
        QList<TkvZipFailedMember> lFailed;
        TkvZip::ExtractFiles(lArchive, aMasks, {}, aDestDir, TkvZipExtractOverwriteMode::Always,
                             TkvZipExtractPathMode::RestorePath, &lErrors, aLimits, &lFailed);
        // A member that opened but could not be unpacked: the ZIP layer's
        // cause goes to the debug output, the user reads a sentence.
        for (const TkvZipFailedMember& lMember : lFailed)
            qWarning().noquote() << QStringLiteral("%1: %2 nicht entpackt:").arg(AddressForLog(aUrl), lMember.Name)
                                 << lMember.Cause;
        if (!lFailed.isEmpty())
            return Fail(-1, QStringLiteral("Das Archiv ist beschädigt."));
        if (!lErrors.isEmpty())
            return Fail(-1, QStringLiteral("Nicht entpackt: ") + lErrors.join(QStringLiteral(", ")));
    } catch (const EZipUnpackLimit& e) {
        return Fail(-1, e.Message());
    } catch (const std::exception& e) {
        // The ZIP layer's text names the download's temporary file and the
        // library's cause: the debug output gets it, the user a sentence.
        qWarning().noquote() << QStringLiteral("%1 nicht entpackt:").arg(AddressForLog(aUrl))
                             << QString::fromUtf8(e.what());
        return Fail(-1, dynamic_cast<const EZipTooManyEntries*>(&e) != nullptr
                            ? QStringLiteral("Das Archiv hat zu viele Einträge.")
                            : QStringLiteral("Das Archiv ist beschädigt."));
    } catch (...) {
        return Fail(-1, QStringLiteral("Das Archiv konnte nicht entpackt werden."));
    }
    return 0;
}

int DownloadZipAndExtract(const QString& aUrl, const QString& aDestDir, const QStringList& aMasks,
                          const HttpProgress& aProgress, const HttpOptions& aOptions,
                          const TkvZipUnpackLimits& aLimits, QString* aError)
{
    THttpClient lClient(aOptions);
    return HttpGetZipAndExtract(lClient, aUrl, aDestDir, aProgress, aMasks, aLimits, aError);
}

BackgroundHttpGet::BackgroundHttpGet(const HttpOptions& aOptions, QObject* aParent)
    : QObject(aParent)
    , FOptions(aOptions)
{
}

BackgroundHttpGet::~BackgroundHttpGet()
{
    FCancel = true;
    if (FWorker)
        FWorker->wait();
}

bool BackgroundHttpGet::Start(const QString& aUrl, Done aDone)
{
    if (FWorker)
        return false;
    FCancel = false;
    FAnswer = HttpAnswer();
    FDone = std::move(aDone);
    FWorker.reset(QThread::create([this, aUrl] {
        THttpClient lClient(FOptions);
        lClient.SetCancelFlag(&FCancel);
        FAnswer.Result = lClient.Get(aUrl, FAnswer.Body);
        FAnswer.Status = lClient.LastStatus();
        FAnswer.Cancelled = lClient.Cancelled();
        FAnswer.Error = lClient.LastError();
    }));
    connect(FWorker.get(), &QThread::finished, this, &BackgroundHttpGet::Finish, Qt::QueuedConnection);
    FWorker->start();
    return true;
}

void BackgroundHttpGet::Finish()
{
    if (!FWorker)
        return;
    FWorker->wait();
    FWorker.reset();
    const Done lDone = std::move(FDone);
    FDone = Done();
    if (lDone)
        lDone(FAnswer);
}
