#include "services/http_get.h"

#include "services/zip_wrapper.h"

#include "base/exceptions.h"
#include "platform/cp1252.h"

#include <QBuffer>
#include <QEventLoop>
#include <QMetaObject>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

struct Transfer {
    QByteArray Url;
    HttpOptions Options;
    QByteArray Body;
    long Status = 0;
    CURLcode Code = CURLE_OK;
    bool TooLarge = false;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    std::atomic<qint64> Received{0};
    std::atomic<qint64> Total{0};
};

size_t WriteBody(char* aData, size_t aSize, size_t aCount, void* aUser)
{
    auto* lTransfer = static_cast<Transfer*>(aUser);
    const qint64 lCount = qint64(aSize * aCount);
    if (lCount > lTransfer->Options.MaxBodyBytes - lTransfer->Body.size()) {
        lTransfer->TooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    lTransfer->Body.append(aData, qsizetype(aSize * aCount));
    lTransfer->Received = lTransfer->Body.size();
    return aSize * aCount;
}

int XferInfo(void* aUser, curl_off_t aTotal, curl_off_t /*aNow*/, curl_off_t, curl_off_t)
{
    static_cast<Transfer*>(aUser)->Total = qint64(aTotal);
    return 0;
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
    curl_easy_setopt(lCurl, CURLOPT_URL, aTransfer.Url.constData());
    curl_easy_setopt(lCurl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(lCurl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(lCurl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(lCurl, CURLOPT_MAXREDIRS, long(aTransfer.Options.MaxRedirects));
    curl_easy_setopt(lCurl, CURLOPT_CONNECTTIMEOUT_MS, long(aTransfer.Options.ConnectTimeoutMs));
    curl_easy_setopt(lCurl, CURLOPT_TIMEOUT_MS, long(aTransfer.Options.TotalTimeoutMs));
    curl_easy_setopt(lCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(lCurl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(lCurl, CURLOPT_WRITEDATA, &aTransfer);
    curl_easy_setopt(lCurl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(lCurl, CURLOPT_XFERINFOFUNCTION, &XferInfo);
    curl_easy_setopt(lCurl, CURLOPT_XFERINFODATA, &aTransfer);
    curl_easy_setopt(lCurl, CURLOPT_ERRORBUFFER, aTransfer.ErrorBuffer);
    curl_easy_setopt(lCurl, CURLOPT_ACCEPT_ENCODING, "");
    // Refuses early when the server states a larger size; the write callback
    // holds the bound for answers without one.
    curl_easy_setopt(lCurl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(aTransfer.Options.MaxBodyBytes));
    aTransfer.Code = curl_easy_perform(lCurl);
    curl_easy_getinfo(lCurl, CURLINFO_RESPONSE_CODE, &aTransfer.Status);
    curl_easy_cleanup(lCurl);
}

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
    FLastStatus = 0;
    FLastError.clear();
    if (!IsWebAddress(aUrl)) {
        FLastError = QStringLiteral("Adresse wird nicht abgerufen (nur http und https): ") + aUrl;
        return -1;
    }
    Transfer lTransfer;
    lTransfer.Url = QUrl(aUrl.trimmed()).toEncoded();
    lTransfer.Options = FOptions;

    QEventLoop lLoop;
    QTimer lProgressTimer;
    lProgressTimer.setInterval(100);
    QObject::connect(&lProgressTimer, &QTimer::timeout, [&] {
        if (FOnDocData)
            FOnDocData(lTransfer.Received, lTransfer.Total);
    });
    lProgressTimer.start();
    std::atomic<bool> lDone{false};
    std::thread lWorker([&] {
        RunTransfer(lTransfer);
        lDone = true;
        QMetaObject::invokeMethod(&lLoop, "quit", Qt::QueuedConnection);
    });
    // The worker's quit may arrive before exec(): then exec() returns at
    // its first round anyway, because the queued call is still pending.
    lLoop.exec(QEventLoop::ExcludeUserInputEvents);
    lWorker.join();
    lProgressTimer.stop();
    if (FOnDocData)
        FOnDocData(lTransfer.Received, lTransfer.Total);

    FLastStatus = int(lTransfer.Status);
    if (lTransfer.TooLarge || lTransfer.Code == CURLE_FILESIZE_EXCEEDED) {
        FLastError = QStringLiteral("Antwort zu groß (mehr als %1 Bytes)")
                         .arg(lTransfer.Options.MaxBodyBytes);
        return -1;
    }
    if (lTransfer.Code != CURLE_OK) {
        FLastError = QString::fromUtf8(lTransfer.ErrorBuffer[0] ? lTransfer.ErrorBuffer
                                                                : curl_easy_strerror(lTransfer.Code));
        // A status other than success that arrived before the failure is
        // the answer; otherwise nothing usable came.
        if (FLastStatus != 0 && (FLastStatus < 200 || FLastStatus > 299))
            return FLastStatus;
        return -1;
    }
    if (FLastStatus < 200 || FLastStatus > 299) {
        FLastError = QStringLiteral("HTTP-Status ") + QString::number(FLastStatus);
        return FLastStatus != 0 ? FLastStatus : -1;
    }
    aBody = std::move(lTransfer.Body);
    return 0;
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
    QByteArray lBody;
    const int lResult = aClient.Get(aUrl, lBody);
    aClient.SetOnDocData(HttpProgress());
    if (lResult != 0)
        return Fail(lResult, aClient.LastError());
    try {
        QBuffer lStream(&lBody);
        lStream.open(QIODevice::ReadWrite);
        QStringList lErrors;
        TkvZip::ExtractFiles(lStream, aMasks, {}, aDestDir, TkvZipExtractOverwriteMode::Always,
                             TkvZipExtractPathMode::RestorePath, &lErrors, aLimits);
        if (!lErrors.isEmpty())
            return Fail(-1, QStringLiteral("Nicht entpackt: ") + lErrors.join(QStringLiteral(", ")));
    } catch (const Exception& e) {
        return Fail(-1, e.Message());
    } catch (const std::exception& e) {
        return Fail(-1, QString::fromUtf8(e.what()));
    } catch (...) {
        return Fail(-1, QStringLiteral("Das Archiv konnte nicht entpackt werden"));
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
