#pragma once
// The program's HTTP GET routines. A request runs through libcurl in a worker
// thread while the caller waits: in a local event loop (windows keep painting,
// timers keep running), or, for a download the user asked for, behind a
// progress dialog with a cancel button (shown through the dialog service).
// Called on a thread other than the application's, a request simply runs.
// Only http and https addresses are fetched, at most 5 redirects are followed
// (and only to http or https), a connect timeout, a low-speed limit (a
// server that stops sending) and a total timeout apply, and a body larger
// than MaxBodyBytes (after any content decoding) is refused while it
// arrives, so a huge or endless answer never grows without bound. Large
// downloads go to a file (GetToFile) and are never held in memory.
//
// Result of every routine: 0 when the server answered with a 2xx status and
// the whole body arrived; the status when it answered with another status;
// -1 when no answer came (refused, timed out, cut short, refused address).
// None of them raises; the client's LastError() tells why a request failed.

#include "services/zip_wrapper.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QIODevice;

// Bytes received so far and the expected total (0 when unknown).
using HttpProgress = std::function<void(qint64 aReceived, qint64 aTotal)>;

// A visible, cancellable progress of a download: a QProgressDialog with
// this title and text (and the bytes received) run through the dialog
// service. Only cancelling it (QProgressDialog::cancel(), its button)
// stops the download; a dialog answerer that returns at once lets the
// download run to its end.
struct HttpProgressDialog {
    QString Title;
    QString Text;
};

struct HttpOptions {
    int ConnectTimeoutMs = 10000;
    // The whole request; 0: none (downloads, which the low-speed limit and
    // the user's cancel end instead).
    int TotalTimeoutMs = 120000;
    // Fewer than LowSpeedBytes a second for LowSpeedTimeS seconds ends the
    // request (also a server that accepts and never answers).
    int LowSpeedBytes = 1;
    int LowSpeedTimeS = 20;
    int MaxRedirects = 5;
    // The largest body kept in memory; the same bound as the ZIP layer's
    // largest member, so every download that fits is still accepted.
    qint64 MaxBodyBytes = qint64(512) * 1024 * 1024;
};

class THttpClient {
public:
    explicit THttpClient(const HttpOptions& aOptions = HttpOptions())
        : FOptions(aOptions)
    {
    }
    HttpOptions& Options() { return FOptions; }
    // Told on the caller's thread while the body arrives.
    void SetOnDocData(HttpProgress aProgress) { FOnDocData = std::move(aProgress); }
    // Shows the progress dialog while a request runs (none when the title is empty).
    void SetProgressDialog(const HttpProgressDialog& aDialog) { FDialog = aDialog; }
    // A flag that, once set (from any thread), ends the running request
    // with -1 within about a second. Not owned.
    void SetCancelFlag(const std::atomic<bool>* aCancel) { FCancel = aCancel; }

    // Fetches the address into aBody; the result code above.
    int Get(const QString& aUrl, QByteArray& aBody);
    // Fetches the address into aFile (open for writing) as it arrives, at
    // most MaxBodyBytes; aSha256, when given, receives the SHA-256 of the
    // bytes written. A failed request may leave part of a body in the file.
    int GetToFile(const QString& aUrl, QIODevice& aFile, QByteArray* aSha256 = nullptr);
    // True when the last request ended because it was cancelled.
    bool Cancelled() const { return FCancelled; }

    int LastStatus() const { return FLastStatus; }
    const QString& LastError() const { return FLastError; }

    // True for an http or https address with a host.
    static bool IsWebAddress(const QString& aUrl);

private:
    using Sink = std::function<bool(const char* aData, qint64 aSize)>;
    int Run(const QString& aUrl, const Sink& aSink);

    HttpOptions FOptions;
    HttpProgress FOnDocData;
    HttpProgressDialog FDialog;
    const std::atomic<bool>* FCancel = nullptr;
    int FLastStatus = 0;
    bool FCancelled = false;
    QString FLastError;
};

// The body as text: UTF-8 when it is valid UTF-8, else Windows-1252 (the
// server files of earlier versions); split into lines at CR LF or LF.
QStringList BodyToLines(const QByteArray& aBody);

int HttpGetToStrings(THttpClient& aClient, const QString& aUrl, QStringList* aLines);
int HttpGetToString(THttpClient& aClient, const QString& aUrl, QString& aText);
int HttpGetStrings(const QString& aUrl, QStringList* aLines,
                   const HttpOptions& aOptions = HttpOptions());
// The body as a ZIP, extracted (stored paths restored, existing files
// overwritten) for the masks into the folder. A member refused by the ZIP
// wrapper (a path outside the folder, a link) makes the result -1, and so
// does an archive over aLimits (then nothing is extracted). aError, when
// given, receives why the download or the extraction failed.
int HttpGetZipAndExtract(THttpClient& aClient, const QString& aUrl, const QString& aDestDir,
                         const HttpProgress& aProgress, const QStringList& aMasks,
                         const TkvZipUnpackLimits& aLimits = TkvZipUnpackLimits(), QString* aError = nullptr);
int DownloadZipAndExtract(const QString& aUrl, const QString& aDestDir, const QStringList& aMasks,
                          const HttpProgress& aProgress = HttpProgress(),
                          const HttpOptions& aOptions = HttpOptions(),
                          const TkvZipUnpackLimits& aLimits = TkvZipUnpackLimits(), QString* aError = nullptr);
