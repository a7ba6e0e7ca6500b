#pragma once
// Why a transfer (an HTTP request, a download, an FTP upload) failed, told
// to the user as one plain German sentence: "<what> konnte nicht geladen
// werden, weil der Server nicht erreicht wurde." The reason comes from one
// table over the libcurl result codes that our transfers can meet, and the
// HTTP status of an answer that was no success; anything else gets one
// general reason. libcurl's own (English) text never reaches the user: it
// goes to the debug output and the debug log (LogTransferFailure) with the
// address, stripped of user name, password and query.

#include <QString>

struct TransferFailure {
    // libcurl's result code (CURLcode); 0 when the transfer itself worked.
    // Our own refusals use the code of the same meaning: a body over the
    // size limit CURLE_FILESIZE_EXCEEDED, a body that could not be stored
    // CURLE_WRITE_ERROR, an address that is not fetched
    // CURLE_UNSUPPORTED_PROTOCOL, a cancel CURLE_ABORTED_BY_CALLBACK.
    int Code = 0;
    // The HTTP status of the answer, 0 when none came.
    int Status = 0;
    // A connection to the server had been made (tells a server that was
    // never reached from one that stopped sending, both time-outs); after
    // redirects, to the server of the last one.
    bool Connected = false;

    // True when the transfer failed: a code other than 0, or an answer
    // whose status is no success (2xx).
    bool Failed() const;
};

// The reason as the clause after "weil", without the full stop, e.g. "die
// Verbindung zum Server abgebrochen ist". An error status of the answer
// (400 and above, or any status other than 2xx when the transfer itself
// worked) is the reason before the code; empty when nothing failed.
QString TransferFailureReason(const TransferFailure& aFailure);
// aWhat + ", weil " + the reason + "."; aWhat says what failed ("Das
// Update konnte nicht geladen werden"). Empty when nothing failed.
QString TransferFailureSentence(const QString& aWhat, const TransferFailure& aFailure);

// The address as the debug log shows it: without user name, password,
// query and fragment.
QString AddressForLog(const QString& aUrl);
// One line on the debug output (qDebug) and in the debug log: aWhat, the
// address for the log, libcurl's text (aDetail, left out when empty) and the
// code and status. From any thread: the debug log's line from another thread
// than the application's is handed to the application's thread.
void LogTransferFailure(const QString& aWhat, const QString& aUrl, const TransferFailure& aFailure,
                        const QString& aDetail);
