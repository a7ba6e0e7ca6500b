#include "services/transfer_error.h"

#include "base/debug_log.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

namespace {

// The codes our transfers can meet: HTTP and HTTPS GET (redirects limited to
// http and https, time-outs, a low-speed limit, a size limit, a body written
// to memory or a file) and the FTP upload (passive mode, optionally TLS with
// certificate checks, a local file read). Codes of options and protocols we
// never use (LDAP, TFTP, SSH, RTSP, ranges, resumes, engines, ...) fall to
// the general reason.
struct CodeReason {
    CURLcode Code;
    const char* Reason;
};

constexpr CodeReason kReasons[] = {
    // The address itself, or where the server sends us, is not allowed
    // (only http and https; a redirect to another scheme ends the same way).
    {CURLE_UNSUPPORTED_PROTOCOL, "die Adresse nicht zulässig ist"},
    {CURLE_URL_MALFORMAT, "die Adresse ungültig ist"},
    {CURLE_TOO_MANY_REDIRECTS, "der Server zu oft auf eine andere Adresse weitergeleitet hat"},
    // The server is not reached.
    {CURLE_COULDNT_RESOLVE_PROXY, "der Proxy-Server nicht gefunden wurde"},
    {CURLE_COULDNT_RESOLVE_HOST, "der Server nicht gefunden wurde"},
    {CURLE_COULDNT_CONNECT, "der Server die Verbindung abgelehnt hat oder nicht erreichbar ist"},
    {CURLE_PROXY, "der Proxy-Server die Verbindung nicht hergestellt hat"},
    // The connection broke off, or the server closed it without an answer.
    {CURLE_PARTIAL_FILE, "die Verbindung zum Server abgebrochen ist"},
    {CURLE_SEND_ERROR, "die Verbindung zum Server abgebrochen ist"},
    {CURLE_RECV_ERROR, "die Verbindung zum Server abgebrochen ist"},
    {CURLE_SSL_SHUTDOWN_FAILED, "die Verbindung zum Server abgebrochen ist"},
    {CURLE_HTTP2, "die Verbindung zum Server abgebrochen ist"},
    {CURLE_HTTP2_STREAM, "die Verbindung zum Server abgebrochen ist"},
    {CURLE_GOT_NOTHING, "der Server keine Antwort gesendet hat"},
    // The server's answer is not what the protocol expects.
    {CURLE_WEIRD_SERVER_REPLY, "die Antwort des Servers nicht verstanden wurde"},
    {CURLE_BAD_CONTENT_ENCODING, "die Antwort des Servers nicht verstanden wurde"},
    {CURLE_FTP_WEIRD_PASS_REPLY, "die Antwort des Servers nicht verstanden wurde"},
    {CURLE_FTP_WEIRD_PASV_REPLY, "die Antwort des Servers nicht verstanden wurde"},
    {CURLE_FTP_WEIRD_227_FORMAT, "die Antwort des Servers nicht verstanden wurde"},
    {CURLE_FTP_CANT_GET_HOST, "die Datenverbindung zum Server nicht hergestellt werden konnte"},
    // The server refused what was asked (FTP; HTTP says it by its status).
    {CURLE_HTTP_RETURNED_ERROR, "der Server mit einem Fehler geantwortet hat"},
    {CURLE_LOGIN_DENIED, "der Server die Anmeldung abgelehnt hat"},
    {CURLE_REMOTE_ACCESS_DENIED, "der Server den Zugriff verweigert hat"},
    {CURLE_FTP_COULDNT_SET_TYPE, "der Server die Übertragungsart abgelehnt hat"},
    {CURLE_UPLOAD_FAILED, "der Server die Datei nicht angenommen hat"},
    {CURLE_REMOTE_FILE_NOT_FOUND, "die Datei auf dem Server nicht vorhanden ist"},
    // Secure connections.
    {CURLE_PEER_FAILED_VERIFICATION, "das Zertifikat des Servers nicht vertrauenswürdig ist"},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, "das Zertifikat des Servers nicht vertrauenswürdig ist"},
    {CURLE_SSL_INVALIDCERTSTATUS, "das Zertifikat des Servers nicht vertrauenswürdig ist"},
    {CURLE_SSL_ISSUER_ERROR, "das Zertifikat des Servers nicht vertrauenswürdig ist"},
    {CURLE_SSL_CACERT_BADFILE, "das Zertifikat des Servers nicht geprüft werden konnte"},
    {CURLE_SSL_CRL_BADFILE, "das Zertifikat des Servers nicht geprüft werden konnte"},
    {CURLE_SSL_CONNECT_ERROR, "keine sichere Verbindung zum Server hergestellt werden konnte"},
    {CURLE_SSL_CIPHER, "keine sichere Verbindung zum Server hergestellt werden konnte"},
    {CURLE_SSL_CERTPROBLEM, "keine sichere Verbindung zum Server hergestellt werden konnte"},
    {CURLE_SSL_CLIENTCERT, "keine sichere Verbindung zum Server hergestellt werden konnte"},
    {CURLE_USE_SSL_FAILED, "der Server keine verschlüsselte Verbindung anbietet"},
    // Limits and this computer.
    {CURLE_FILESIZE_EXCEEDED, "die Datei zu groß ist"},
    {CURLE_WRITE_ERROR, "die Daten nicht auf dem Datenträger gespeichert werden konnten"},
    {CURLE_READ_ERROR, "die Datei nicht gelesen werden konnte"},
    {CURLE_OUT_OF_MEMORY, "nicht genug Arbeitsspeicher frei war"},
    {CURLE_ABORTED_BY_CALLBACK, "der Vorgang abgebrochen wurde"},
};

// Also a time-out: before the connection stood the server was not reached
// (connect time-out); afterwards the low-speed limit, the total limit or
// the FTP reply time-out ended it.
const char* const kNotReachedInTime = "der Server nicht rechtzeitig erreicht wurde";
const char* const kTooSlow = "die Verbindung zu langsam war";
const char* const kGeneral = "bei der Übertragung ein Fehler aufgetreten ist";

bool IsSuccessStatus(int aStatus)
{
    return aStatus >= 200 && aStatus <= 299;
}

QString StatusReason(int aStatus)
{
    QString lReason;
    if (aStatus == 401 || aStatus == 403 || aStatus == 407)
        lReason = QStringLiteral("der Server den Zugriff verweigert hat");
    else if (aStatus == 404 || aStatus == 410)
        lReason = QStringLiteral("die Adresse auf dem Server nicht vorhanden ist");
    else if (aStatus >= 500 && aStatus <= 599)
        lReason = QStringLiteral("auf dem Server ein Fehler aufgetreten ist");
    else
        return QStringLiteral("der Server mit dem HTTP-Status %1 geantwortet hat").arg(aStatus);
    return lReason + QStringLiteral(" (HTTP-Status %1)").arg(aStatus);
}

QString CodeReasonText(const TransferFailure& aFailure)
{
    if (aFailure.Code == CURLE_OPERATION_TIMEDOUT)
        return QString::fromUtf8(aFailure.Connected ? kTooSlow : kNotReachedInTime);
    for (const CodeReason& lEntry : kReasons)
        if (int(lEntry.Code) == aFailure.Code)
            return QString::fromUtf8(lEntry.Reason);
    return QString::fromUtf8(kGeneral);
}

} // namespace

bool TransferFailure::Failed() const
{
    return Code != CURLE_OK || (Status != 0 && !IsSuccessStatus(Status));
}

QString TransferFailureReason(const TransferFailure& aFailure)
{
    if (!aFailure.Failed())
        return QString();
    // An error status is the server's own word on the request; a redirect
    // status (3xx) that ended in a refused redirect is told by the code.
    if (aFailure.Status >= 400 || aFailure.Code == CURLE_OK)
        return StatusReason(aFailure.Status);
    return CodeReasonText(aFailure);
}

QString TransferFailureSentence(const QString& aWhat, const TransferFailure& aFailure)
{
    const QString lReason = TransferFailureReason(aFailure);
    if (lReason.isEmpty())
        return QString();
    return aWhat + QStringLiteral(", weil ") + lReason + QLatin1Char('.');
}

QString AddressForLog(const QString& aUrl)
{
    const QUrl lUrl(aUrl.trimmed());
    if (!lUrl.isValid() || lUrl.scheme().isEmpty())
        return QStringLiteral("(keine gültige Adresse)");
    return lUrl.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

void LogTransferFailure(const QString& aWhat, const QString& aUrl, const TransferFailure& aFailure,
                        const QString& aDetail)
{
    QString lLine = aWhat + QLatin1Char(' ') + AddressForLog(aUrl);
    if (!aDetail.isEmpty())
        lLine += QStringLiteral(": ") + aDetail;
    QStringList lNumbers;
    if (aFailure.Code != CURLE_OK)
        lNumbers.append(QStringLiteral("CURLcode %1").arg(aFailure.Code));
    if (aFailure.Status != 0)
        lNumbers.append(QStringLiteral("HTTP-Status %1").arg(aFailure.Status));
    if (!lNumbers.isEmpty())
        lLine += QStringLiteral(" (") + lNumbers.join(QStringLiteral(", ")) + QLatin1Char(')');
    qDebug().noquote() << lLine;
    // The log belongs to the application's thread (it may show a message
    // box or fill the clipboard): a worker hands its line over.
    QCoreApplication* lApp = QCoreApplication::instance();
    if (lApp != nullptr && QThread::currentThread() != lApp->thread())
        QMetaObject::invokeMethod(lApp, [lLine] { DebugLog().AddInfo(lLine); }, Qt::QueuedConnection);
    else
        DebugLog().AddInfo(lLine);
}
