#pragma once
// The modeless upload windows of the print orders: each uploads one order
// ZIP by FTP (ftp_transfer.h), shows "please wait" with a moving progress
// bar, keeps the protocol of the FTP dialogue and saves it beside the ZIP as
// "<zip>.protokoll.txt", and reports success (only after a final 226) or the
// failure. The five windows share this class and differ in their setup.
//
// Accounts: host, port, user name, password and server folder of each
// account are settings (section "FtpUpload", keys "<account>Host",
// "<account>Port", "<account>User", "<account>Passwort", "<account>Pfad";
// defaults in ftp_upload.cpp); "FTPS" = 1 switches every upload to FTP over
// TLS with certificate verification. The password never reaches the
// protocol: a line holding "PASS" is left out, a PASS command in any case is
// masked, and the password's value is masked wherever it appears.
//
// Time-out: the window counts ticks (100 ms) without any sign of the
// transfer (no protocol line, no bytes sent); after 400 of them it aborts.

#include "services/print_orders/ftp_transfer.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TVyn6ViewerIni;

struct FtpUploadSetup {
    QString AccountName; // settings key prefix, e.g. "Nuvik"
    FtpAccount Account;
    QString SuccessText;
    bool StaysOnTop = false;
    bool RegisterVouchers = false; // the Wolkrath window
    // Voucher registration: the script's full address without the query,
    // and the codes as stored ("A1#B-2##C 3").
    QString VoucherScriptUrl;
    QString VoucherCodes;
};

// The account of a window from the settings (defaults where a key is empty).
FtpAccount ReadFtpAccount(const TVyn6ViewerIni& aIni, const QString& aAccountName);
// Setups of the five windows (kind 1..4 for Tandrel; 0 otherwise).
FtpUploadSetup TandrelUploadSetup(const TVyn6ViewerIni& aIni, int aKind);
FtpUploadSetup WolkrathUploadSetup(const TVyn6ViewerIni& aIni);
FtpUploadSetup WolkrathChUploadSetup(const TVyn6ViewerIni& aIni);
FtpUploadSetup NuvikUploadSetup(const TVyn6ViewerIni& aIni);
FtpUploadSetup SorbelUploadSetup(const TVyn6ViewerIni& aIni);

// The protocol rules: a line containing "PASS" is dropped; a PASS command in
// any case has its argument masked; the password's value is masked.
// Returns false when the line is left out.
bool RedactProtocolLine(QString& aLine, const QString& aPassword);

// "A1#B-2##C 3" -> "A1", "B-2", "C", "3" (delimiter "#", blanks also
// separate, double quotes group).
QStringList SplitVoucherCodes(const QString& aCodes);
// Script address + "?" + the query "gscode=" + code, in which every character
// other than ".", "=", a digit or an ASCII letter is replaced by "+".
QString VoucherRegistrationUrl(const QString& aScriptUrl, const QString& aCode);

class TFormFtpUpload : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxProtocolLines = 201;

    TFormFtpUpload(const FtpUploadSetup& aSetup, const QString& aFileName,
                   QWidget* aOwner = nullptr);
    ~TFormFtpUpload() override;

    // Starts the upload.
    void DoSend();
    // Adds a protocol line by the rules above and scrolls to the end.
    void Display(const QString& aMessage);

    // Tick interval and the number of idle ticks before the abort (tests
    // make them short); and the FTP time-outs.
    void SetTick(int aIntervalMs, int aLimit);
    void SetTimeouts(const FtpTimeouts& aTimeouts) { FTimeouts = aTimeouts; }

    bool Finished() const { return FFinished; }
    bool Success() const { return FSuccess; }
    const QString& ErrorMessage() const { return FErrorMessage; }
    QStringList ProtocolLines() const;
    QString ProtocolFileName() const { return FFileName + QStringLiteral(".protokoll.txt"); }
    // Voucher registrations that failed (code and reason), after success.
    const QStringList& VoucherFailures() const { return FVoucherFailures; }

protected:
    // Closing while the transfer runs cancels it; the window closes when the
    // protocol is saved.
    void closeEvent(QCloseEvent* aEvent) override;

Q_SIGNALS:
    // The upload ended (success or failure) and the protocol is saved.
    void Done(bool aSuccess);

private:
    // The controls (tests and scripts find them by their object names).
    QLabel* LabInfo;
    QPushButton* BtnCancel;
    QPushButton* BtnClose;
    QProgressBar* ProgressBar1;
    QPlainTextEdit* MemoDisplay;
    QTimer* Timer1;

    void FtpClientRequestDone(int aRqType, int aErrCode, const QString& aMessage);
    void TransferFinished(bool aSuccess, const QString& aError);
    void Timer1Timer();
    void BtnCancelClick();
    void RegGutscheinCodes();
    void SaveProtocol();

    FtpUploadSetup FSetup;
    QString FFileName;
    FtpTransfer* FFtpClient;
    FtpTimeouts FTimeouts;
    bool FSuccess = false;
    bool FFinished = false;
    QString FErrorMessage;
    QString FAbortReason; // time-out or cancel: the reason shown
    int fTime = 0;
    int FTickLimit = 400;
    qint64 FLastBytes = 0;
    QStringList FVoucherFailures;
    bool FCloseWhenDone = false;
};

// The entry routines: create the window, show it modelessly (it frees
// itself when closed), start the upload and return 0 at once.
// Exec_FormTandrelFtpUpload raises EkvException for a kind outside 1..4.
int Exec_FormTandrelFtpUpload(const QString& aFileName, int aKind, const TVyn6ViewerIni& aIni,
                              QWidget* aOwner = nullptr);
int Exec_FormWolkrathFtpUpload(const QString& aFileName, const TVyn6ViewerIni& aIni,
                               QWidget* aOwner = nullptr);
int Exec_FormWolkrathChFtpUpload(const QString& aFileName, const TVyn6ViewerIni& aIni,
                                 QWidget* aOwner = nullptr);
int Exec_FormNuvikFtpUpload(const QString& aFileName, const TVyn6ViewerIni& aIni,
                            QWidget* aOwner = nullptr);
int Exec_FormSorbelFtpUpload(const QString& aFileName, const TVyn6ViewerIni& aIni,
                             QWidget* aOwner = nullptr);
// The routine of the kind (1..8); kind 0 starts nothing.
void StartPrintOrderUpload(int aKind, const QString& aFileName, const TVyn6ViewerIni& aIni,
                           QWidget* aOwner = nullptr);
