#pragma once
// One FTP upload through libcurl in a worker thread: connect, USER, PASS,
// [CWD], TYPE I, STOR, QUIT, passive mode (EPSV, then PASV), binary, IPv4.
// With Ftps the control and data connections are TLS ("AUTH TLS" before the
// login; the server's certificate is verified), so the password and the
// order never cross the network in clear; a server without TLS fails the
// upload before the user name is sent.
//
// What libcurl says and sends is mapped onto the request types of the
// upload window's protocol (FtpRequestTracker): every command the window
// tracks ends with one "request done" event carrying 0 or the error code.
// Events are handed to the caller's thread through the receiver object.

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Request numbers as the protocol shows them.
enum FtpRequestType : int {
    ftpRqConnect = 1,
    ftpRqUser = 2,
    ftpRqPass = 3,
    ftpRqCwd = 4,
    ftpRqGet = 10,
    ftpRqQuit = 15,
    ftpRqPut = 18,
    ftpRqTypeSet = 37,
};

struct FtpAccount {
    QString Host;
    int Port = 21;
    QString User;
    QString Password;
    QString Path; // a server folder; empty: no folder change
    bool Ftps = false;
};

struct FtpTimeouts {
    int ConnectMs = 15000;
    int ResponseMs = 15000;
};

// Turns the dialogue's lines into request events. Feed it each command sent
// and each reply line received; it calls OnRequestDone when a tracked
// command got its final reply (error code 0 for 1xx-3xx, else the reply
// code) and remembers whether the upload ended with 226.
class FtpRequestTracker {
public:
    std::function<void(int aRqType, int aErrCode, const QString& aMessage)> OnRequestDone;

    void CommandSent(const QString& aCommand);
    void ReplyReceived(const QString& aLine);
    // libcurl ended with an error before the pending request got its reply
    // (refused, timed out, TLS failure, aborted): that request fails with
    // the given code; with none pending, the connect does.
    void TransferFailed(int aCode, const QString& aMessage);

    bool UploadCompleted() const { return FUpload226; }
    int PendingRequest() const { return FPending; }
    bool Connected() const { return FConnected; }

private:
    int FPending = 0; // tracked request waiting for its reply (0 none)
    bool FConnected = false;
    bool FUpload226 = false;
    bool FOtherPending = false; // an untracked command (PWD, EPSV, ...) waits
};

class FtpTransfer : public QObject {
    Q_OBJECT
public:
    explicit FtpTransfer(QObject* aParent = nullptr);
    // Aborts and waits for the worker.
    ~FtpTransfer() override;

    // Starts the upload of the local file as aRemoteName.
    void Start(const FtpAccount& aAccount, const QString& aLocalFile, const QString& aRemoteName,
               const FtpTimeouts& aTimeouts = FtpTimeouts());
    // Asks the worker to stop (through libcurl's progress callback).
    void Abort() { FAbort = true; }
    bool Running() const { return FRunning; }
    // Bytes sent so far (any thread).
    qint64 BytesSent() const { return FBytesSent; }

Q_SIGNALS:
    // A line of the dialogue: "> command" or "< reply", or libcurl's note.
    void Display(const QString& aLine);
    // aMessage: the server's reply line, or when libcurl gave up, the
    // German sentence of transfer_error.h (libcurl's text goes to the
    // debug log) with libcurl's code as aErrCode.
    void RequestDone(int aRqType, int aErrCode, const QString& aMessage);
    // The whole transfer ended; aSuccess only with the final 226; aError
    // says why not, as RequestDone's message does.
    void Finished(bool aSuccess, const QString& aError);

private:
    std::thread FWorker;
    std::atomic<bool> FAbort{false};
    std::atomic<bool> FRunning{false};
    std::atomic<qint64> FBytesSent{0};
};
