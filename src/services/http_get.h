#pragma once
// The program's HTTP GET routines. A request always runs through libcurl in
// a worker thread. Called on the application's thread, the caller waits
// behind a progress dialog (shown through the dialog service) that the user
// can cancel: the windows keep painting, the user sees that the program is
// busy, and the dialog is modal, so nothing else starts meanwhile; when the
// application quits meanwhile, the request is cancelled. Called
// on another thread, a request simply runs there. A window that must stay
// usable while a request runs starts it with BackgroundHttpGet and gets
// the answer back on its own thread.
// Only http and https addresses are fetched, at most 5 redirects are followed
// (and only to http or https), a connect timeout, a low-speed limit (a
// server that stops sending) and a total timeout apply, and a body larger
// than MaxBodyBytes (after any content decoding) is refused while it
// arrives, so a huge or endless answer never grows without bound. Large
// downloads go to a file (GetToFile) and are never held in memory.
//
// Result of every routine: 0 when the server answered with a 2xx status and
// the whole body arrived; the status when it answered with another status;
// -1 when no answer came (refused, timed out, cut short, refused address,
// cancelled). None of them raises; the client's LastFailure() and
// LastError() tell why a request failed, and the debug log gets libcurl's
// own text (transfer_error.h).

#include "services/transfer_error.h"
#include "services/zip_wrapper.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QIODevice;
class QThread;

// Bytes received so far and the expected total (0 when unknown).
using HttpProgress = std::function<void(qint64 aReceived, qint64 aTotal)>;

// The visible, cancellable progress of a request on the application's
// thread: a QProgressDialog (object name "DownloadProgress") with this title
// and text and the bytes received, run through the dialog service; an empty
// title gives "Download" and "Bitte warten.". Its button "Abbrechen",
// Escape and its close button end the request; the dialog closes when the
// worker has stopped. A dialog answerer that returns at once lets the
// request run to its end (the caller then waits with events processed), one
// that calls QProgressDialog::cancel() ends it.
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
    // The texts of the progress dialog of requests on the application's thread.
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
    // True when the last request ended because it was cancelled (by the
    // user in the progress dialog, or by the cancel flag).
    bool Cancelled() const { return FCancelled; }

    int LastStatus() const { return FLastStatus; }
    // Why the last request failed (nothing failed after a success).
    const TransferFailure& LastFailure() const { return FFailure; }
    // The same for the user: aWhat + ", weil " + the reason + "."; empty
    // after a success.
    QString LastError(const QString& aWhat = QStringLiteral("Die Daten konnten nicht geladen werden")) const;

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
    TransferFailure FFailure;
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
// do an empty body, an archive that can't be opened, a member that can't
// be unpacked and an archive over aLimits (refused before anything is
// extracted).
// aError, when given, receives why the download (the client's LastError())
// or the extraction failed ("Das Archiv ist leer.", "Das Archiv ist
// beschädigt.", ...). An archive without a member the masks take is no
// failure: the caller that wants a member looks for it.
int HttpGetZipAndExtract(THttpClient& aClient, const QString& aUrl, const QString& aDestDir,
                         const HttpProgress& aProgress, const QStringList& aMasks,
                         const TkvZipUnpackLimits& aLimits = TkvZipUnpackLimits(), QString* aError = nullptr);
int DownloadZipAndExtract(const QString& aUrl, const QString& aDestDir, const QStringList& aMasks,
                          const HttpProgress& aProgress = HttpProgress(),
                          const HttpOptions& aOptions = HttpOptions(),
                          const TkvZipUnpackLimits& aLimits = TkvZipUnpackLimits(), QString* aError = nullptr);

// What a request brought: the result code above, the body (result 0 only),
// the HTTP status, whether it was cancelled and why it failed (the
// client's LastError()).
struct HttpAnswer {
    int Result = -1;
    QByteArray Body;
    int Status = 0;
    bool Cancelled = false;
    QString Error;
};

// One GET on a worker thread, for a window that stays usable meanwhile: the
// answer comes back on the thread that owns this object, through its event
// loop. The object ends (cancels and waits for) a request still running
// when it is destroyed; curl gives up within about a second.
class BackgroundHttpGet : public QObject {
public:
    using Done = std::function<void(const HttpAnswer& aAnswer)>;
    explicit BackgroundHttpGet(const HttpOptions& aOptions = HttpOptions(), QObject* aParent = nullptr);
    ~BackgroundHttpGet() override;
    // Starts the request; aDone follows with the answer, also after
    // Cancel(). False (and nothing started) while a request runs.
    bool Start(const QString& aUrl, Done aDone);
    // Asks the running request to stop; its answer says Cancelled.
    void Cancel() { FCancel = true; }
    bool Running() const { return FWorker != nullptr; }

private:
    void Finish();

    HttpOptions FOptions;
    std::atomic<bool> FCancel{false};
    HttpAnswer FAnswer;
    Done FDone;
    std::unique_ptr<QThread> FWorker;
};
