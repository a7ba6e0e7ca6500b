#include "services/transfer_error.h"

#include "base/debug_log.h"

#include <QStringList>

#include <curl/curl.h>
#include <gtest/gtest.h>

// What the user reads when a transfer fails: one German sentence per kind
// of failure, never libcurl's English text.
TEST(TransferFailureText, ReasonsOfCodesAndStatus)
{
    const QString lWhat = QStringLiteral("Das Update konnte nicht geladen werden");
    struct Case {
        int Code;
        int Status;
        bool Connected;
        const char* Reason; // after "weil"; nullptr: nothing failed
    } const lCases[] = {
        // A time-out: after the connection stood the data came too slowly,
        // before it the server was never reached.
        {CURLE_OPERATION_TIMEDOUT, 200, true, "die Verbindung zu langsam war"},
        {CURLE_OPERATION_TIMEDOUT, 0, true, "die Verbindung zu langsam war"},
        {CURLE_OPERATION_TIMEDOUT, 0, false, "der Server nicht rechtzeitig erreicht wurde"},
        {CURLE_PARTIAL_FILE, 200, true, "die Verbindung zum Server abgebrochen ist"},
        {CURLE_RECV_ERROR, 0, true, "die Verbindung zum Server abgebrochen ist"},
        {CURLE_GOT_NOTHING, 0, true, "der Server keine Antwort gesendet hat"},
        {CURLE_COULDNT_RESOLVE_HOST, 0, false, "der Server nicht gefunden wurde"},
        {CURLE_COULDNT_CONNECT, 0, false, "der Server die Verbindung abgelehnt hat oder nicht erreichbar ist"},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, false, "die Adresse nicht zulässig ist"},
        // A redirect to a scheme that is not fetched: the code, not the 302.
        {CURLE_UNSUPPORTED_PROTOCOL, 302, true, "die Adresse nicht zulässig ist"},
        {CURLE_TOO_MANY_REDIRECTS, 302, true, "der Server zu oft auf eine andere Adresse weitergeleitet hat"},
        // The server's error status, also when the body broke off after it.
        {CURLE_OK, 404, true, "die Adresse auf dem Server nicht vorhanden ist (HTTP-Status 404)"},
        {CURLE_PARTIAL_FILE, 404, true, "die Adresse auf dem Server nicht vorhanden ist (HTTP-Status 404)"},
        {CURLE_OK, 403, true, "der Server den Zugriff verweigert hat (HTTP-Status 403)"},
        {CURLE_OK, 503, true, "auf dem Server ein Fehler aufgetreten ist (HTTP-Status 503)"},
        {CURLE_OK, 418, true, "der Server mit dem HTTP-Status 418 geantwortet hat"},
        {CURLE_OK, 304, true, "der Server mit dem HTTP-Status 304 geantwortet hat"},
        {CURLE_PEER_FAILED_VERIFICATION, 0, true, "das Zertifikat des Servers nicht vertrauenswürdig ist"},
        {CURLE_SSL_CONNECT_ERROR, 0, true, "keine sichere Verbindung zum Server hergestellt werden konnte"},
        {CURLE_USE_SSL_FAILED, 0, true, "der Server keine verschlüsselte Verbindung anbietet"},
        {CURLE_LOGIN_DENIED, 0, true, "der Server die Anmeldung abgelehnt hat"},
        {CURLE_UPLOAD_FAILED, 0, true, "der Server die Datei nicht angenommen hat"},
        {CURLE_FILESIZE_EXCEEDED, 200, true, "die Datei zu groß ist"},
        {CURLE_WRITE_ERROR, 200, true, "die Daten nicht auf dem Datenträger gespeichert werden konnten"},
        {CURLE_ABORTED_BY_CALLBACK, 0, true, "der Vorgang abgebrochen wurde"},
        // Codes outside the table share one general reason.
        {CURLE_SSH, 0, true, "bei der Übertragung ein Fehler aufgetreten ist"},
        {CURLE_FAILED_INIT, 0, false, "bei der Übertragung ein Fehler aufgetreten ist"},
        {9999, 0, false, "bei der Übertragung ein Fehler aufgetreten ist"},
        // A success is no failure.
        {CURLE_OK, 200, true, nullptr},
        {CURLE_OK, 0, false, nullptr},
    };
    for (const Case& c : lCases) {
        TransferFailure lFailure;
        lFailure.Code = c.Code;
        lFailure.Status = c.Status;
        lFailure.Connected = c.Connected;
        const QString lExpected =
            c.Reason ? lWhat + QStringLiteral(", weil ") + QString::fromUtf8(c.Reason) + QLatin1Char('.') : QString();
        EXPECT_EQ(TransferFailureSentence(lWhat, lFailure), lExpected) << c.Code << " / " << c.Status;
        EXPECT_EQ(lFailure.Failed(), c.Reason != nullptr) << c.Code << " / " << c.Status;
    }
}

// The debug log gets libcurl's text with the address, but neither the
// password in the address nor its query.
TEST(TransferFailureText, DebugLogLineWithoutSecrets)
{
    EXPECT_EQ(AddressForLog(QStringLiteral("https://kunde:geheim@host.example:8443/a/b.zip?kdnr=4711#x")),
              QStringLiteral("https://host.example:8443/a/b.zip"));
    TransferFailure lFailure;
    lFailure.Code = CURLE_COULDNT_CONNECT;
    DebugLog().Clear();
    DebugLog().SetRecording(true);
    LogTransferFailure(QStringLiteral("HTTP GET"), QStringLiteral("http://u:pw@127.0.0.1:1/x?gscode=A1"), lFailure,
                       QStringLiteral("Couldn't connect to server"));
    DebugLog().SetRecording(false);
    ASSERT_EQ(DebugLog().LogCount(), 1);
    EXPECT_EQ(DebugLog().Item(0).Info(),
              QStringLiteral("HTTP GET http://127.0.0.1:1/x: Couldn't connect to server (CURLcode 7)"));
    DebugLog().Clear();
}
