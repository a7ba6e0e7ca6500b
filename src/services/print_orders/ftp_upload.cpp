/*
 * Builds the upload setups of the print services from the settings and runs the modeless window
 * that drives one FtpTransfer. An entry routine picks a setup, creates the window and calls
 * DoSend, which logs the account and starts the worker. The transfer's Display, RequestDone and
 * Finished signals come back into the window, while a 100 ms timer moves the progress bar and
 * aborts after too many idle ticks. TransferFinished is the single end point: it settles the error
 * text, registers voucher codes after a successful Wolkrath upload, saves the protocol and emits
 * Done. Every protocol line passes RedactProtocolLine before it reaches the memo.
 */
#include "services/print_orders/ftp_upload.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "platform/cp1252.h"
#include "platform/safe_save.h"
#include "services/http_get.h"
#include "services/transfer_error.h"
#include "settings/viewer_ini.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <curl/curl.h>

namespace {

// Settings section of every upload key; the account name is the key prefix, so "Nuvik" reads
// "NuvikHost", "NuvikPort" and so on.
const QString kSection = QStringLiteral("FtpUpload");

// One built-in account: Name must equal the setup's AccountName, and Host and User serve only as
// ReadText defaults.
struct DefaultAccount {
    const char* Name;
    const char* Host;
    const char* User;
};

// The accounts of the build. The print services give each installation its
// values; the settings override them ("<name>Passwort" holds the password:
// no password is part of the program).
constexpr DefaultAccount kDefaultAccounts[] = {
    {"TandrelDeDruck", "ftp.druckservice.example", "tandrelde"},
    {"TandrelAtDruck", "ftp.druckservice.example", "tandrelat"},
    {"TandrelDeCloud", "ftp.druckservice.example", "tandreldecloud"},
    {"TandrelAtCloud", "ftp.druckservice.example", "tandrelatcloud"},
    {"Wolkrath", "ftp.druckauftrag.example", "wolkrath"},
    {"WolkrathCh", "ftp.druckauftrag.example", "wolkrathch"},
    {"Nuvik", "ftp.druckauftrag.example", "nuvik"},
    {"Sorbel", "ftp.druckauftrag.example", "sorbel"},
};

// Base address of the voucher script when "GutscheinServer" is unset; WolkrathUploadSetup strips
// trailing slashes and appends the script path.
const char* const kDefaultVoucherServer = "https://www.wolkrath.example";

// Linear, case-sensitive search of kDefaultAccounts; an unknown name gives nullptr, and
// ReadFtpAccount then falls back to an empty host and user.
const DefaultAccount* FindDefault(const QString& aName)
{
    for (const DefaultAccount& lAccount : kDefaultAccounts)
        if (aName == QLatin1String(lAccount.Name))
            return &lAccount;
    return nullptr;
}

// Shared by all five setup functions; the voucher fields keep their defaults here, so only
// WolkrathUploadSetup fills them afterwards.
FtpUploadSetup MakeSetup(const TVyn6ViewerIni& aIni, const QString& aName, const QString& aSuccess,
                         bool aOnTop)
{
    FtpUploadSetup lSetup;
    lSetup.AccountName = aName;
    lSetup.Account = ReadFtpAccount(aIni, aName);
    lSetup.SuccessText = aSuccess;
    lSetup.StaysOnTop = aOnTop;
    return lSetup;
}

} // namespace

FtpAccount ReadFtpAccount(const TVyn6ViewerIni& aIni, const QString& aAccountName)
{
    const DefaultAccount* lDefault = FindDefault(aAccountName);
    FtpAccount lAccount;
    // Host and user pass the built-in values as ReadText's default; the password and the folder
    // are read without one.
    lAccount.Host = aIni.ReadText(kSection, aAccountName + QStringLiteral("Host"),
                                  lDefault ? QLatin1String(lDefault->Host) : QString());
    const int lPort = aIni.ReadInt(kSection, aAccountName + QStringLiteral("Port"));
    // The port has no default of its own: any value outside 1..65535, e.g. 0 or 70000, becomes 21.
    lAccount.Port = lPort > 0 && lPort < 65536 ? lPort : 21;
    lAccount.User = aIni.ReadText(kSection, aAccountName + QStringLiteral("User"),
                                  lDefault ? QLatin1String(lDefault->User) : QString());
    lAccount.Password = aIni.ReadText(kSection, aAccountName + QStringLiteral("Passwort"));
    lAccount.Path = aIni.ReadText(kSection, aAccountName + QStringLiteral("Pfad"));
    // FTPS is one unprefixed key, so it switches every account at once.
    lAccount.Ftps = aIni.ReadBool(kSection, QStringLiteral("FTPS"));
    return lAccount;
}

FtpUploadSetup TandrelUploadSetup(const TVyn6ViewerIni& aIni, int aKind)
{
    static const char* const kNames[] = {"TandrelDeDruck", "TandrelAtDruck", "TandrelDeCloud",
                                         "TandrelAtCloud"};
    // Kinds 1..4 index kNames at aKind - 1, e.g. kind 3 gives "TandrelDeCloud"; anything else
    // throws before any setting is read.
    if (aKind < 1 || aKind > 4)
        throw EkvException(
            QStringLiteral("Exec_FormTandrelFtpUpload -> avyn6ViewerFtpUpload unbekannt"));
    return MakeSetup(aIni, QLatin1String(kNames[aKind - 1]),
                     QStringLiteral("Die Übertragung wurde durchgeführt"), true);
}

FtpUploadSetup WolkrathUploadSetup(const TVyn6ViewerIni& aIni)
{
    FtpUploadSetup lSetup =
        MakeSetup(aIni, QStringLiteral("Wolkrath"),
                  QStringLiteral("Ihre Bestellung wurde erfolgreich abgeschickt"), true);
    lSetup.RegisterVouchers = true;
    QString lServer = aIni.ReadText(kSection, QStringLiteral("GutscheinServer"),
                                    QLatin1String(kDefaultVoucherServer));
    // Stripping every trailing slash means a server value ending in "//" still joins the script
    // path with a single slash.
    while (lServer.endsWith(QLatin1Char('/')))
        lServer.chop(1);
    // The AT price list uses the other script folder; the query with the code is added per code by
    // VoucherRegistrationUrl.
    lSetup.VoucherScriptUrl =
        lServer
        + (aIni.IsWolkrathATPreisliste() ? QStringLiteral("/wolkrathatevyn/regevyngscodes.php")
                                         : QStringLiteral("/wolkrathevyn/regevyngscodes.php"));
    lSetup.VoucherCodes = aIni.GetBestellparameterWolkrathGutscheincodes();
    return lSetup;
}

FtpUploadSetup WolkrathChUploadSetup(const TVyn6ViewerIni& aIni)
{
    return MakeSetup(aIni, QStringLiteral("WolkrathCh"),
                     QStringLiteral("Ihre Bestellung wurde erfolgreich abgeschickt"), true);
}

FtpUploadSetup NuvikUploadSetup(const TVyn6ViewerIni& aIni)
{
    return MakeSetup(aIni, QStringLiteral("Nuvik"),
                     QStringLiteral("Ihre Bestellung wurde versendet"), false);
}

FtpUploadSetup SorbelUploadSetup(const TVyn6ViewerIni& aIni)
{
    return MakeSetup(aIni, QStringLiteral("Sorbel"),
                     QStringLiteral("Ihre Bestellung wurde versendet"), false);
}

bool RedactProtocolLine(QString& aLine, const QString& aPassword)
{
    // The case-sensitive check drops any line containing "PASS", e.g. "> PASS secret"; the
    // case-insensitive pattern below then keeps "> pass " of other spellings and replaces the
    // argument with five asterisks.
    if (aLine.contains(QLatin1String("PASS")))
        return false;
    static const QRegularExpression kPassCommand(QStringLiteral("^(>\\s*pass\\s+)\\S.*$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    aLine.replace(kPassCommand, QStringLiteral("\\1*****"));
    // Replacing an empty string would insert the mask throughout the line, so an empty password
    // masks nothing beyond the PASS pattern.
    if (!aPassword.isEmpty())
        aLine.replace(aPassword, QStringLiteral("*****"));
    return true;
}

QStringList SplitVoucherCodes(const QString& aCodes)
{
    TStringList lList;
    lList.SetDelimiter(QLatin1Char('#'));
    lList.SetQuoteChar(QLatin1Char('"'));
    lList.SetDelimitedText(aCodes);
    QStringList lCodes;
    // Empty entries, such as the one between the two "#" in "A1##C", are dropped instead of being
    // registered.
    for (int i = 0; i < lList.Count(); ++i)
        if (!lList[i].isEmpty())
            lCodes.append(lList[i]);
    return lCodes;
}

QString VoucherRegistrationUrl(const QString& aScriptUrl, const QString& aCode)
{
    // Leaves letters, digits, ".", "=" and "+": nothing that the request
    // would have to encode.
    return aScriptUrl + QLatin1Char('?') + ReplaceSpecialCharsByPlus(QStringLiteral("gscode=") + aCode);
}

// --- the window ---

TFormFtpUpload::TFormFtpUpload(const FtpUploadSetup& aSetup, const QString& aFileName,
                               QWidget* aOwner)
    : QDialog(aOwner), FSetup(aSetup), FFileName(aFileName)
{
    setObjectName(QStringLiteral("FormFtpUpload"));
    setWindowTitle(QStringLiteral("FTP-Upload"));
    setModal(false);
    if (FSetup.StaysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    LabInfo = new QLabel(QStringLiteral("Die Übertragung ist gestartet. Bitte warten Sie!"), this);
    LabInfo->setObjectName(QStringLiteral("statusLabel"));
    LabInfo->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    // Range 0..20: Timer1Timer cycles the value through 0..18 as a busy indicator, and only the
    // end of the transfer sets it to 20.
    ProgressBar1->setRange(0, 20);
    ProgressBar1->setTextVisible(false);
    MemoDisplay = new QPlainTextEdit(this);
    MemoDisplay->setReadOnly(true);
    // The protocol is collected here even while hidden; ProtocolLines and SaveProtocol read it
    // back from this control.
    MemoDisplay->hide();
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnClose = new QPushButton(QStringLiteral("Schließen"), this);
    BtnCancel->setObjectName(QStringLiteral("cancelButton"));
    BtnClose->setObjectName(QStringLiteral("closeButton"));
    BtnClose->hide(); // the cancel button takes its place
    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch();
    lButtons->addWidget(BtnCancel);
    lButtons->addWidget(BtnClose);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(LabInfo);
    lLayout->addWidget(ProgressBar1);
    lLayout->addWidget(MemoDisplay);
    lLayout->addLayout(lButtons);

    FFtpClient = new FtpTransfer(this);
    // Each dialogue line from the worker counts as a sign of life and resets the idle-tick count
    // before it is shown.
    connect(FFtpClient, &FtpTransfer::Display, this, [this](const QString& aLine) {
        fTime = 0;
        Display(aLine);
    });
    connect(FFtpClient, &FtpTransfer::RequestDone, this, &TFormFtpUpload::FtpClientRequestDone);
    connect(FFtpClient, &FtpTransfer::Finished, this, &TFormFtpUpload::TransferFinished);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormFtpUpload::BtnCancelClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::close);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFormFtpUpload::Timer1Timer);
    // The timer runs from construction on, so idle ticks are counted even before DoSend.
    Timer1->start();
}

TFormFtpUpload::~TFormFtpUpload()
{
    // The worker ends before the window's parts go.
    delete FFtpClient;
}

// E.g. SetTick(10, 5) aborts after about 50 ms with no protocol line, request event or change in
// bytes sent; the defaults, 100 ms and 400 ticks, give 40 s.
void TFormFtpUpload::SetTick(int aIntervalMs, int aLimit)
{
    Timer1->setInterval(aIntervalMs);
    FTickLimit = aLimit;
}

QStringList TFormFtpUpload::ProtocolLines() const
{
    return MemoDisplay->toPlainText().split(QLatin1Char('\n'));
}

void TFormFtpUpload::Display(const QString& aMessage)
{
    QString lLine = aMessage;
    if (!RedactProtocolLine(lLine, FSetup.Account.Password))
        return;
    // At most kMaxProtocolLines lines: the oldest go first.
    QTextDocument* lDoc = MemoDisplay->document();
    // Whole first blocks are removed until no more than kMaxProtocolLines - 1 remain, so the
    // append below ends at 201 lines.
    while (lDoc->blockCount() > kMaxProtocolLines - 1 && !MemoDisplay->toPlainText().isEmpty()) {
        QTextCursor lCursor(lDoc->firstBlock());
        lCursor.select(QTextCursor::BlockUnderCursor);
        lCursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        lCursor.removeSelectedText();
    }
    MemoDisplay->appendPlainText(lLine);
    MemoDisplay->verticalScrollBar()->setValue(MemoDisplay->verticalScrollBar()->maximum());
}

void TFormFtpUpload::DoSend()
{
    // Clearing the memo and resetting every result field lets a window start again on a fresh
    // protocol; the password line is written masked and never reads the account's password.
    MemoDisplay->clear();
    const FtpAccount& a = FSetup.Account;
    Display(QStringLiteral("Proto = \"ftp\"") + (a.Ftps ? QStringLiteral(" (TLS)") : QString()));
    Display(QStringLiteral("User  = \"") + a.User + QLatin1Char('"'));
    Display(QStringLiteral("Pass  = \"xxxxxxxxx\""));
    Display(QStringLiteral("Host  = \"") + a.Host + QLatin1Char('"'));
    Display(QStringLiteral("Port  = \"") + QString::number(a.Port) + QLatin1Char('"'));
    FSuccess = false;
    FFinished = false;
    FErrorMessage.clear();
    FAbortReason.clear();
    fTime = 0;
    FLastBytes = 0;
    // The remote name is the local file name without its folder, e.g. "C:/orders/a.zip" is stored
    // as "a.zip"; FTimeouts is what SetTimeouts set, else FtpTimeouts' defaults.
    FFtpClient->Start(a, FFileName, QFileInfo(FFileName).fileName(), FTimeouts);
}

void TFormFtpUpload::FtpClientRequestDone(int aRqType, int aErrCode, const QString& aMessage)
{
    fTime = 0;
    Display(QStringLiteral("OnRequestDone. RqType = ") + QString::number(aRqType)
            + QStringLiteral("    ") + QStringLiteral("ErrCode = ") + QString::number(aErrCode));
    // Only failing requests update FErrorMessage, so it holds the last failed reply or libcurl
    // sentence; TransferFinished can still replace it with an abort reason.
    if (aErrCode != 0) {
        FErrorMessage = aMessage;
        Display(QStringLiteral("*** ERROR ") + QString::number(aErrCode) + QStringLiteral(" ***"));
        Display(QStringLiteral("*** ") + aMessage + QStringLiteral(" ***"));
    }
}

void TFormFtpUpload::TransferFinished(bool aSuccess, const QString& aError)
{
    // A second Finished, or one after the window has ended, is ignored, so the closing steps run
    // once.
    if (FFinished)
        return;
    FFinished = true;
    FSuccess = aSuccess;
    // The error shown is chosen in order: the abort reason (time-out or cancel), then the last
    // failed request's message, then Finished's own error text.
    if (!aSuccess && !FAbortReason.isEmpty())
        FErrorMessage = FAbortReason;
    if (!aSuccess && FErrorMessage.isEmpty())
        FErrorMessage = aError;
    Display(QString());
    if (FSuccess) {
        QString lText = FSetup.SuccessText;
        // Vouchers are registered only after a successful upload and only for a setup that asks
        // for it; each failed code adds its own line to the success text.
        if (FSetup.RegisterVouchers) {
            RegGutscheinCodes();
            for (const QString& lFailure : FVoucherFailures)
                lText += QStringLiteral("\n") + lFailure;
        }
        LabInfo->setText(lText);
    } else {
        LabInfo->setText(QStringLiteral("Fehler bei der Übertragung"));
        Display(FErrorMessage);
    }
    Display(QStringLiteral("Done."));
    BtnClose->show();
    BtnCancel->hide();
    // The bar is filled to its maximum, a value the cycling in Timer1Timer never reaches.
    ProgressBar1->setValue(ProgressBar1->maximum());
    Timer1->stop();
    // The protocol is saved before Done is emitted, so receivers of Done find the file written; a
    // save failure is only added to the visible protocol.
    SaveProtocol();
    Q_EMIT Done(FSuccess);
    // A close deferred by closeEvent happens here; closeEvent then lets it through because
    // FFinished is set.
    if (FCloseWhenDone)
        close();
}

void TFormFtpUpload::closeEvent(QCloseEvent* aEvent)
{
    // Closing during a running transfer becomes a cancel: the event is ignored, and
    // TransferFinished closes the window once the worker reports the end.
    if (FFtpClient->Running() && !FFinished) {
        FCloseWhenDone = true;
        BtnCancelClick();
        aEvent->ignore();
        return;
    }
    QDialog::closeEvent(aEvent);
}

void TFormFtpUpload::SaveProtocol()
{
    QByteArray lBytes;
    for (const QString& lLine : ProtocolLines())
        lBytes += StringToCp1252(lLine) + "\r\n";
    const SaveFileResult lSaved = SaveFileSafely(ProtocolFileName(), lBytes);
    if (!lSaved)
        Display(QStringLiteral("Das Protokoll konnte nicht gespeichert werden: ") + ProtocolFileName()
                + QStringLiteral(" (") + lSaved.Reason + QStringLiteral(")"));
}

void TFormFtpUpload::Timer1Timer()
{
    // Value 18 gives 19, which reaches maximum - 1 and restarts at 0, so the bar cycles through
    // 0..18.
    int lPosition = ProgressBar1->value() + 1;
    if (lPosition >= ProgressBar1->maximum() - 1)
        lPosition = 0;
    ProgressBar1->setValue(lPosition);
    // The limit counts from the last sign of the transfer.
    const qint64 lBytes = FFtpClient->BytesSent();
    // A change in the worker's byte count since the last tick resets the idle count, so a long
    // STOR without protocol lines does not time out while data flows.
    if (lBytes != FLastBytes) {
        FLastBytes = lBytes;
        fTime = 0;
    }
    ++fTime;
    // The timer stops at the limit, so the abort is requested once; the reason set here takes
    // precedence in TransferFinished.
    if (fTime > FTickLimit) {
        Timer1->stop();
        FAbortReason = QStringLiteral("Zeitüberschreitung: der Server antwortet nicht");
        Display(QStringLiteral("*** ") + FAbortReason + QStringLiteral(" ***"));
        FFtpClient->Abort();
    }
}

void TFormFtpUpload::BtnCancelClick()
{
    // After the end there is nothing to cancel; otherwise the reason is set before Abort, so
    // TransferFinished reports it instead of the worker's error.
    if (FFinished)
        return;
    FAbortReason = QStringLiteral("Die Übertragung wurde abgebrochen");
    FFtpClient->Abort();
}

void TFormFtpUpload::RegGutscheinCodes()
{
    FVoucherFailures.clear();
    HttpOptions lOptions;
    lOptions.ConnectTimeoutMs = 10000;
    lOptions.TotalTimeoutMs = 30000;
    // Each request waits behind a progress dialog; once the user cancels
    // one, the codes left are not sent and are reported as not registered.
    bool lCancelled = false;
    // Codes are sent one after the other, each with a new client. Example: codes A, B, C with a
    // cancel during B register A; C is never sent and is reported with the abort sentence, as is B
    // if its request failed.
    for (const QString& lCode : SplitVoucherCodes(FSetup.VoucherCodes)) {
        THttpClient lClient(lOptions);
        lClient.SetProgressDialog({windowTitle(), QStringLiteral("Bitte warten.")});
        QString lAnswer;
        const QString lUrl = VoucherRegistrationUrl(FSetup.VoucherScriptUrl, lCode);
        const int lResult = lCancelled ? -1 : HttpGetToString(lClient, lUrl, lAnswer);
        // Cancelled is read right after the request, so the cancelled code's own failure also gets
        // the abort sentence.
        lCancelled = lCancelled || lClient.Cancelled();
        if (lResult == 0) {
            Display(QStringLiteral("Gutscheincode registriert: ") + lCode);
        } else {
            const QString lWhat =
                QStringLiteral("Gutscheincode ") + lCode + QStringLiteral(" konnte nicht registriert werden");
            // A code left after the cancel was never sent: it shares the
            // cancelled request's reason.
            TransferFailure lCancel;
            // Only the code is set: the sentence is built as for a transfer that libcurl ended
            // through its progress callback.
            lCancel.Code = CURLE_ABORTED_BY_CALLBACK;
            const QString lFailure = lCancelled ? TransferFailureSentence(lWhat, lCancel) : lClient.LastError(lWhat);
            FVoucherFailures.append(lFailure);
            Display(QStringLiteral("*** ") + lFailure + QStringLiteral(" ***"));
        }
    }
}

// --- entry routines ---

namespace {
// WA_DeleteOnClose frees the window when it closes; it is shown before DoSend, so the waiting text
// is visible while the worker starts. The return value is always 0; the outcome arrives later
// through Done.
int Launch(const FtpUploadSetup& aSetup, const QString& aFileName, QWidget* aOwner)
{
    auto* lForm = new TFormFtpUpload(aSetup, aFileName, aOwner);
    lForm->setAttribute(Qt::WA_DeleteOnClose);
    lForm->show();
    lForm->DoSend();
    return 0;
}
} // namespace

int Exec_FormTandrelFtpUpload(const QString& aFileName, int aKind, const TVyn6ViewerIni& aIni,
                              QWidget* aOwner)
{
    return Launch(TandrelUploadSetup(aIni, aKind), aFileName, aOwner);
}

int Exec_FormWolkrathFtpUpload(const QString& aFileName, const TVyn6ViewerIni& aIni,
                               QWidget* aOwner)
{
    return Launch(WolkrathUploadSetup(aIni), aFileName, aOwner);
}

int Exec_FormWolkrathChFtpUpload(const QString& aFileName, const TVyn6ViewerIni& aIni,
                                 QWidget* aOwner)
{
    return Launch(WolkrathChUploadSetup(aIni), aFileName, aOwner);
}

int Exec_FormNuvikFtpUpload(const QString& aFileName, const TVyn6ViewerIni& aIni, QWidget* aOwner)
{
    return Launch(NuvikUploadSetup(aIni), aFileName, aOwner);
}

int Exec_FormSorbelFtpUpload(const QString& aFileName, const TVyn6ViewerIni& aIni, QWidget* aOwner)
{
    return Launch(SorbelUploadSetup(aIni), aFileName, aOwner);
}

void StartPrintOrderUpload(int aKind, const QString& aFileName, const TVyn6ViewerIni& aIni,
                           QWidget* aOwner)
{
    // Kinds 1..4 all go to the Tandrel window, which uses the kind to pick the account; kinds 5..8
    // select one window each; any other kind starts nothing and raises nothing.
    switch (aKind) {
    case 1:
    case 2:
    case 3:
    case 4:
        Exec_FormTandrelFtpUpload(aFileName, aKind, aIni, aOwner);
        break;
    case 5:
        Exec_FormWolkrathFtpUpload(aFileName, aIni, aOwner);
        break;
    case 6:
        Exec_FormWolkrathChFtpUpload(aFileName, aIni, aOwner);
        break;
    case 7:
        Exec_FormNuvikFtpUpload(aFileName, aIni, aOwner);
        break;
    case 8:
        Exec_FormSorbelFtpUpload(aFileName, aIni, aOwner);
        break;
    default:
        break;
    }
}
