/*
 * Tests the FTP order upload: the upload window TFormFtpUpload, its transfer worker FtpTransfer,
 * the protocol rules, the request tracker, the settings-built account setups and the voucher-code
 * registration that runs before an order goes out. Each window test starts its own FtpServer in a
 * mode (normal, echo, readonly, silent) that chooses how the peer behaves. It builds a setup aimed
 * at that server's loopback port, calls DoSend and waits for Done. Results are read from the
 * window's Success, ErrorMessage and labels, from the server's command log and from the protocol
 * file the window writes beside the ZIP.
 */
#include "services/print_orders/ftp_upload.h"
#include "services/print_orders/ftp_transfer.h"

#include "base/exceptions.h"
#include "services_test_support.h"
#include "support/named_child.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

using namespace servicestest;
using testsupport::named;

namespace {

// The credentials come from FtpServer itself, so the login the tests send is the one the test
// server accepts.
const QString kUser = FtpServer::User();
const QString kPassword = FtpServer::Password();

// The suite starts one shared FtpServer for all its tests, and each test adds its own server for
// its mode; every test gets a fresh temporary folder and ZIP.
class FtpUploadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FtpServer::StartShared(); }
    static void TearDownTestSuite() { FtpServer::StopShared(); }
    void SetUp() override
    {
        FZip = FTemp.file(QStringLiteral("MGO--DE-DE-20240101-1.12345.2026-01-02-03-04-05.zip"));
        QByteArray lBytes;
        // Each byte is computed from its index and stays in 0..250, so the 300000 bytes are not
        // uniform and a shifted, cut or altered copy fails the byte-for-byte check.
        for (int i = 0; i < 300000; ++i)
            lBytes.append(char((qint64(i) * 7919) % 251));
        WriteFile(FZip, lBytes);
    }
    // Builds a setup for the loopback host on aPort with the test credentials; aFtps asks for an
    // encrypted connection.
    FtpUploadSetup Setup(int aPort, bool aFtps = false) const
    {
        FtpUploadSetup lSetup;
        lSetup.AccountName = QStringLiteral("Nuvik");
        lSetup.Account.Host = QStringLiteral("127.0.0.1");
        lSetup.Account.Port = aPort;
        lSetup.Account.User = kUser;
        lSetup.Account.Password = kPassword;
        lSetup.Account.Ftps = aFtps;
        lSetup.SuccessText = QStringLiteral("Ihre Bestellung wurde versendet");
        return lSetup;
    }
    // Runs the window until it is done (at most aMs).
    static bool RunUntilDone(TFormFtpUpload& aForm, int aMs = testsupport::kPatientWaitMs)
    {
        // QSignalSpy::wait counts only emissions made during the wait. A Done emitted inside
        // DoSend, as on a quick failure, is therefore caught by the Finished check after it.
        QSignalSpy lDone(&aForm, &TFormFtpUpload::Done);
        aForm.DoSend();
        return lDone.wait(aMs) || aForm.Finished();
    }
    QString Root() const { return FTemp.file(QStringLiteral("ftproot")); }
    QString Log() const { return FTemp.file(QStringLiteral("ftp.log")); }
    QString Protocol() const
    {
        // The protocol file is the ZIP's path plus ".protokoll.txt", read as Latin-1.
        return QString::fromLatin1(ReadFile(FZip + QStringLiteral(".protokoll.txt")));
    }

    testsupport::TempDir FTemp;
    QString FZip;
};

} // namespace

// Drives the worker directly, without the window, and checks that its display lines show the PASS
// command masked and never the password.
TEST_F(FtpUploadTest, PasswordNeverLeavesTheTransferWorker)
{
    FtpServer lServer(QStringLiteral("normal"), Root(), Log());
    ASSERT_GT(lServer.Port(), 0);
    FtpTransfer lTransfer;
    QStringList lLines;
    // lTransfer is the connection's context object, so the lambda is disconnected when the worker
    // is destroyed.
    QObject::connect(&lTransfer, &FtpTransfer::Display, &lTransfer,
                     [&](const QString& aLine) { lLines.append(aLine); });
    QSignalSpy lFinished(&lTransfer, &FtpTransfer::Finished);
    lTransfer.Start(Setup(lServer.Port()).Account, FZip, QFileInfo(FZip).fileName(), FtpTimeouts());
    ASSERT_TRUE(lFinished.wait(15000));
    // The first argument of Finished is the success flag.
    EXPECT_TRUE(lFinished.at(0).at(0).toBool());
    EXPECT_TRUE(lLines.contains(QStringLiteral("> PASS *****"))) << lLines.join(u'\n').toStdString();
    for (const QString& lLine : lLines)
        EXPECT_FALSE(lLine.contains(kPassword)) << lLine.toStdString();
}

TEST_F(FtpUploadTest, UploadArrivesByteForByteWithAProtocolWithoutThePassword)
{
    FtpServer lServer(QStringLiteral("echo"), Root(), Log());
    ASSERT_GT(lServer.Port(), 0);
    TFormFtpUpload lForm(Setup(lServer.Port()), FZip);
    ASSERT_TRUE(RunUntilDone(lForm));

    EXPECT_TRUE(lForm.Success()) << lForm.ErrorMessage().toStdString();
    EXPECT_EQ(named<QLabel>(lForm, "statusLabel")->text(), QStringLiteral("Ihre Bestellung wurde versendet"));
    // The file lands in the server root under the local file name, as passed to the worker in the
    // test above.
    EXPECT_EQ(ReadFile(QDir(Root()).filePath(QFileInfo(FZip).fileName())), ReadFile(FZip));
    EXPECT_TRUE(named<QPushButton>(lForm, "closeButton")->isVisibleTo(&lForm));
    EXPECT_FALSE(named<QPushButton>(lForm, "cancelButton")->isVisibleTo(&lForm));

    // The protocol file beside the ZIP: the connection lines, the request
    // sequence, and the password nowhere (the server echoed it, in lower case).
    const QString lProtocol = Protocol();
    // The protocol opens with the connection lines, and its Pass line shows a fixed mask rather
    // than the password.
    EXPECT_TRUE(
        lProtocol.startsWith(QStringLiteral("Proto = \"ftp\"\r\nUser  = \"optiker\"\r\n"
                                            "Pass  = \"xxxxxxxxx\"\r\nHost  = \"127.0.0.1\"\r\n")));
    EXPECT_FALSE(lProtocol.contains(kPassword));
    // The server's own log still holds the real PASS command, so the masking happens only in what
    // the window writes.
    EXPECT_TRUE(lServer.Commands().contains(QStringLiteral("PASS ")
                                            + kPassword)); // it did reach the server
    // Keeps the OnRequestDone lines in order. The tracker test below shows 1, 2, 3 and 18 ending
    // the greeting, USER, PASS and STOR.
    QStringList lDone;
    for (const QString& lLine : lProtocol.split(QStringLiteral("\r\n")))
        if (lLine.startsWith(QStringLiteral("OnRequestDone.")))
            lDone.append(lLine);
    const QStringList lExpected{QStringLiteral("OnRequestDone. RqType = 1    ErrCode = 0"),
                                QStringLiteral("OnRequestDone. RqType = 2    ErrCode = 0"),
                                QStringLiteral("OnRequestDone. RqType = 3    ErrCode = 0"),
                                QStringLiteral("OnRequestDone. RqType = 37    ErrCode = 0"),
                                QStringLiteral("OnRequestDone. RqType = 18    ErrCode = 0")};
    // Asserting the count first keeps mid(0, 5) from comparing a shorter list; further events,
    // such as RqType 15, may follow the five.
    ASSERT_GE(lDone.size(), lExpected.size()) << lProtocol.toStdString();
    EXPECT_EQ(lDone.mid(0, 5), lExpected);
    // A 226 reply is FTP's final transfer-complete answer.
    EXPECT_TRUE(lProtocol.contains(QStringLiteral("< 226 ")));
    EXPECT_TRUE(lProtocol.contains(QStringLiteral("OnRequestDone. RqType = 15    ErrCode = 0")))
        << lProtocol.toStdString();
    EXPECT_TRUE(lProtocol.endsWith(QStringLiteral("Done.\r\n")));
}

// Each case must end in a failure well inside 8 s, with the German status text and the error line
// named in ErrorPart in the protocol.
TEST_F(FtpUploadTest, FailingPeersGiveAClearMessageQuickly)
{
    struct Case {
        const char* Mode;
        const char* Password;
        const char* ErrorPart; // in the protocol
    } const lCases[] = {
        {"normal", "falsch", "*** ERROR 530 ***"}, // login refused
        {"readonly", nullptr, "*** ERROR 55"},     // 550/553: no write right
    };
    for (const Case& lCase : lCases) {
        // Each mode gets its own server root, so the readonly case does not see files of the
        // normal one.
        FtpServer lServer(QLatin1String(lCase.Mode), Root() + QLatin1String(lCase.Mode), Log());
        ASSERT_GT(lServer.Port(), 0);
        FtpUploadSetup lSetup = Setup(lServer.Port());
        // A null Password keeps the account's real password, so the readonly server accepts the
        // login and refuses only the write.
        if (lCase.Password)
            lSetup.Account.Password = QLatin1String(lCase.Password);
        TFormFtpUpload lForm(lSetup, FZip);
        QElapsedTimer lTimer;
        lTimer.start();
        ASSERT_TRUE(RunUntilDone(lForm)) << lCase.Mode;
        EXPECT_LT(lTimer.elapsed(), 8000) << lCase.Mode;
        EXPECT_FALSE(lForm.Success()) << lCase.Mode;
        EXPECT_EQ(named<QLabel>(lForm, "statusLabel")->text(), QStringLiteral("Fehler bei der Übertragung"))
            << lCase.Mode;
        EXPECT_FALSE(lForm.ErrorMessage().isEmpty()) << lCase.Mode;
        EXPECT_TRUE(Protocol().contains(QLatin1String(lCase.ErrorPart)))
            << Protocol().toStdString();
        EXPECT_FALSE(
            Protocol().contains(QLatin1String(lCase.Password ? lCase.Password : "Geh31m")));
    }

    // Nobody listening: the failed connect ends the window at once.
    TFormFtpUpload lClosed(Setup(ClosedPort()), FZip);
    QElapsedTimer lTimer;
    lTimer.start();
    ASSERT_TRUE(RunUntilDone(lClosed));
    EXPECT_LT(lTimer.elapsed(), 5000);
    EXPECT_FALSE(lClosed.Success());
    EXPECT_TRUE(Protocol().contains(QStringLiteral("OnRequestDone. RqType = 1    ErrCode = 7")))
        << Protocol().toStdString();
    // The reason in German, in the window's message and the protocol's error line.
    const QString lReason = QStringLiteral("Die Datei konnte nicht übertragen werden, weil der Server die "
                                           "Verbindung abgelehnt hat oder nicht erreichbar ist.");
    EXPECT_EQ(lClosed.ErrorMessage(), lReason);
    // The reason is also written as its own CRLF-delimited line framed by "*** ".
    EXPECT_TRUE(Protocol().contains(QStringLiteral("\r\n*** ") + lReason + QStringLiteral(" ***\r\n")))
        << Protocol().toStdString();
}

// The silent server never answers, and the window's idle ticks, not the response timeout, must end
// the transfer.
TEST_F(FtpUploadTest, SilentServerIsAbortedAfterTheIdleTicks)
{
    FtpServer lServer(QStringLiteral("silent"), Root(), Log());
    ASSERT_GT(lServer.Port(), 0);
    TFormFtpUpload lForm(Setup(lServer.Port()), FZip);
    // SetTick(20, 10) gives 20 ms × 10 ticks = 0.2 s of silence before the abort.
    lForm.SetTick(20, 10); // 0.2 s of silence
    FtpTimeouts lTimeouts;
    // With a 60 s response timeout, only the idle ticks can end the run under the 5 s bound
    // checked below.
    lTimeouts.ResponseMs = 60000;
    lForm.SetTimeouts(lTimeouts);
    QElapsedTimer lTimer;
    lTimer.start();
    ASSERT_TRUE(RunUntilDone(lForm, 10000));
    EXPECT_LT(lTimer.elapsed(), 5000);
    EXPECT_FALSE(lForm.Success());
    EXPECT_EQ(named<QLabel>(lForm, "statusLabel")->text(), QStringLiteral("Fehler bei der Übertragung"));
    EXPECT_TRUE(lForm.ErrorMessage().contains(QStringLiteral("Zeitüberschreitung")));
}

// With FTPS on and a plain server, the window must fail before the login, so neither USER nor PASS
// may reach the server.
TEST_F(FtpUploadTest, FtpsNeverSendsTheLoginToAPlainServer)
{
    FtpServer lServer(QStringLiteral("normal"), Root(), Log());
    ASSERT_GT(lServer.Port(), 0);
    TFormFtpUpload lForm(Setup(lServer.Port(), true), FZip);
    ASSERT_TRUE(RunUntilDone(lForm));
    EXPECT_FALSE(lForm.Success());
    EXPECT_EQ(lForm.ErrorMessage(), QStringLiteral("Die Datei konnte nicht übertragen werden, weil der Server "
                                                   "keine verschlüsselte Verbindung anbietet."));
    const QStringList lCommands = lServer.Commands();
    // A non-empty command log proves the connection was made, so the loop below cannot pass
    // vacuously.
    EXPECT_FALSE(lCommands.isEmpty());
    for (const QString& lCommand : lCommands) {
        EXPECT_FALSE(lCommand.startsWith(QStringLiteral("USER"))) << lCommand.toStdString();
        EXPECT_FALSE(lCommand.startsWith(QStringLiteral("PASS"))) << lCommand.toStdString();
    }
}

TEST_F(FtpUploadTest, CancelEndsTheTransfer)
{
    FtpServer lServer(QStringLiteral("silent"), Root(), Log());
    ASSERT_GT(lServer.Port(), 0);
    TFormFtpUpload lForm(Setup(lServer.Port()), FZip);
    QSignalSpy lDone(&lForm, &TFormFtpUpload::Done);
    lForm.DoSend();
    // The 200 ms wait lets the transfer start before the cancel click.
    QTest::qWait(200);
    named<QPushButton>(lForm, "cancelButton")->click();
    ASSERT_TRUE(lDone.wait(5000));
    EXPECT_FALSE(lForm.Success());
    EXPECT_EQ(lForm.ErrorMessage(), QStringLiteral("Die Übertragung wurde abgebrochen"));

    // Closing the running window cancels too; the protocol is saved first.
    QFile::remove(FZip + QStringLiteral(".protokoll.txt"));
    TFormFtpUpload lClosing(Setup(lServer.Port()), FZip);
    lClosing.show();
    QSignalSpy lClosingDone(&lClosing, &TFormFtpUpload::Done);
    lClosing.DoSend();
    QTest::qWait(200);
    // While the transfer runs, close() is refused and starts the cancel; the window hides itself
    // once Done arrives.
    EXPECT_FALSE(lClosing.close()); // not yet
    ASSERT_TRUE(lClosingDone.wait(5000));
    EXPECT_FALSE(lClosing.isVisible());
    EXPECT_TRUE(QFileInfo::exists(FZip + QStringLiteral(".protokoll.txt")));
}

// RedactProtocolLine changes the line in place and returns whether it is kept. An upper-case PASS
// command or a line ending in "PASS" is dropped, other occurrences of the value become five stars,
// and the fixed Pass header line is left alone.
TEST(FtpProtocolRules, PasswordIsRedactedByValueAndCommand)
{
    struct Case {
        const char* Line;
        const char* Expected; // nullptr: left out
    } const lCases[] = {
        {"> PASS secret", nullptr},
        {"> pass secret", "> pass *****"},
        {"< 230 your pass was secret", "< 230 your pass was *****"},
        {"< 331 Username ok, send password.", "< 331 Username ok, send password."},
        {"Pass  = \"xxxxxxxxx\"", "Pass  = \"xxxxxxxxx\""},
        {"< 230 welcome PASS", nullptr},
    };
    for (const Case& lCase : lCases) {
        QString lLine = QLatin1String(lCase.Line);
        const bool lKept = RedactProtocolLine(lLine, QStringLiteral("secret"));
        EXPECT_EQ(lKept, lCase.Expected != nullptr) << lCase.Line;
        if (lCase.Expected) {
            EXPECT_EQ(lLine, QLatin1String(lCase.Expected)) << lCase.Line;
        }
    }
}

// Displaying 250 lines keeps the last 201: 250 − 201 = 49, so the first kept line is "49" and the
// last is "249".
TEST(FtpProtocolRules, ProtocolKeepsAtMost201Lines)
{
    FtpUploadSetup lSetup;
    testsupport::TempDir lTemp;
    // A default-built setup is enough, since nothing is sent.
    TFormFtpUpload lForm(lSetup, lTemp.file(QStringLiteral("x.zip")));
    for (int i = 0; i < 250; ++i)
        lForm.Display(QString::number(i));
    const QStringList lLines = lForm.ProtocolLines();
    ASSERT_EQ(lLines.size(), 201);
    EXPECT_EQ(lLines.first(), QStringLiteral("49"));
    EXPECT_EQ(lLines.last(), QStringLiteral("249"));
}

// The tracker pairs each command with its final reply and calls OnRequestDone with a request type
// and error code.
TEST(FtpRequestTracking, RepliesEndTheTrackedRequests)
{
    FtpRequestTracker lTracker;
    QStringList lEvents;
    lTracker.OnRequestDone = [&](int aRq, int aErr, const QString&) {
        lEvents.append(QStringLiteral("%1/%2").arg(aRq).arg(aErr));
    };
    // A "220-" continuation line ends no request; only the final "220 " line ends the greeting.
    lTracker.ReplyReceived(QStringLiteral("220-Welcome"));
    lTracker.ReplyReceived(QStringLiteral("220 ready"));
    lTracker.CommandSent(QStringLiteral("USER u"));
    lTracker.ReplyReceived(QStringLiteral("331 send password"));
    lTracker.CommandSent(QStringLiteral("PASS p"));
    lTracker.ReplyReceived(QStringLiteral("230 ok"));
    lTracker.CommandSent(QStringLiteral("PWD"));
    lTracker.ReplyReceived(QStringLiteral("257 \"/\""));
    lTracker.CommandSent(QStringLiteral("CWD orders"));
    lTracker.ReplyReceived(QStringLiteral("250 ok"));
    lTracker.CommandSent(QStringLiteral("TYPE I"));
    lTracker.ReplyReceived(QStringLiteral("200 binary"));
    lTracker.CommandSent(QStringLiteral("STOR a.zip"));
    // A 150 preliminary reply leaves STOR open; the 451 that follows ends it with error 451.
    lTracker.ReplyReceived(QStringLiteral("150 opening"));
    lTracker.ReplyReceived(QStringLiteral("451 aborted"));
    EXPECT_EQ(lEvents, (QStringList{QStringLiteral("1/0"), QStringLiteral("2/0"),
                                    QStringLiteral("3/0"), QStringLiteral("4/0"),
                                    QStringLiteral("37/0"), QStringLiteral("18/451")}));
    EXPECT_FALSE(lTracker.UploadCompleted()); // only a final 226 counts
}

// TandrelUploadSetup builds the account from settings keys chosen by kind; kind 4 reads the
// TandrelAtCloud password and port.
TEST(FtpUploadEntries, TandrelAccountsByKind)
{
    testsupport::TempDir lTemp;
    TVyn6ViewerIni lIni(lTemp.path());
    lIni.WriteText(QStringLiteral("FtpUpload"), QStringLiteral("TandrelAtCloudPasswort"),
                   QStringLiteral("pw4"));
    lIni.WriteText(QStringLiteral("FtpUpload"), QStringLiteral("TandrelAtCloudPort"),
                   QStringLiteral("2121"));
    const FtpUploadSetup lSetup = TandrelUploadSetup(lIni, 4);
    EXPECT_EQ(lSetup.Account.Password, QStringLiteral("pw4"));
    EXPECT_EQ(lSetup.Account.Port, 2121);
    EXPECT_EQ(lSetup.SuccessText, QStringLiteral("Die Übertragung wurde durchgeführt"));
    EXPECT_FALSE(lSetup.Account.Ftps);
    // The FTPS switch lives in the FtpUpload section and is read for kind 1 as well.
    lIni.WriteBool(QStringLiteral("FtpUpload"), QStringLiteral("FTPS"), true);
    EXPECT_TRUE(TandrelUploadSetup(lIni, 1).Account.Ftps);
    // An unknown kind is rejected with an EkvException; FAIL runs only if no exception comes.
    try {
        Exec_FormTandrelFtpUpload(lTemp.file(QStringLiteral("a.zip")), 5, lIni);
        FAIL() << "kind 5 accepted";
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Exec_FormTandrelFtpUpload -> avyn6ViewerFtpUpload unbekannt"));
    }
}

namespace {

// The voucher cases: an HTTP server holding the registration script, an FTP
// server taking the order, and the settings that send the codes to that
// script before the order goes out.
class VoucherRegistration : public ::testing::Test {
protected:
    // Starts both servers (the script at aScript below the web root, with
    // aBody) and sets up the order with the voucher codes aCodes.
    void StartServers(const QString& aScript, const QByteArray& aBody, const QString& aCodes)
    {
        // The script file is written below the web root, so the path of the request names the
        // script.
        const QString lRoot = FTemp.file(QStringLiteral("www"));
        WriteFile(lRoot + aScript, aBody);
        FHttp = std::make_unique<LoopbackServer>(lRoot);
        ASSERT_GT(FHttp->Port(), 0);
        FFtp = std::make_unique<FtpServer>(QStringLiteral("normal"), FTemp.file(QStringLiteral("ftp")),
                                           FTemp.file(QStringLiteral("ftp.log")));
        ASSERT_GT(FFtp->Port(), 0);

        // The voucher codes are stored as one text and split by SplitVoucherCodes.
        FIni.SetBestellparameterWolkrathGutscheincodes(aCodes);
        // GutscheinServer points WolkrathUploadSetup at the loopback HTTP server.
        FIni.WriteText(QStringLiteral("FtpUpload"), QStringLiteral("GutscheinServer"), FHttp->Url());
        FSetup = WolkrathUploadSetup(FIni);
        // Only the account is replaced with the loopback FTP server; the voucher script URL from
        // the settings stays.
        FSetup.Account =
            FtpAccount{QStringLiteral("127.0.0.1"), FFtp->Port(), kUser, kPassword, QString(), false};
        FZip = FTemp.file(QStringLiteral("order.zip"));
        WriteFile(FZip, "zip");
    }
    // Sends the order and waits until the window is done.
    static bool Send(TFormFtpUpload& aForm)
    {
        QSignalSpy lDone(&aForm, &TFormFtpUpload::Done);
        aForm.DoSend();
        return lDone.wait(15000);
    }

    testsupport::TempDir FTemp;
    TVyn6ViewerIni FIni{FTemp.path()};
    std::unique_ptr<LoopbackServer> FHttp;
    std::unique_ptr<FtpServer> FFtp;
    FtpUploadSetup FSetup;
    QString FZip;
};

} // namespace

// Every character of the query other than ".", "=", digits and ASCII
// letters becomes "+": the registration script reads the codes that way.
TEST_F(VoucherRegistration, EveryCodeIsSentWithPlusForSpecialCharactersAndFailuresAreReported)
{
    // Codes split at '#' and at spaces, and empty pieces vanish: "A1#B-2##C 3" gives A1, B-2, C
    // and 3.
    EXPECT_EQ(SplitVoucherCodes(QStringLiteral("A1#B-2##C 3")),
              (QStringList{QStringLiteral("A1"), QStringLiteral("B-2"), QStringLiteral("C"),
                           QStringLiteral("3")}));
    // Each character is replaced singly: after "D", the space becomes "+", "4" stays, and "/",
    // "ä", "?", "#" and "%" give the five trailing "+".
    EXPECT_EQ(VoucherRegistrationUrl(QStringLiteral("http://h/r.php"), QStringLiteral("D 4/ä?#%")),
              QStringLiteral("http://h/r.php?gscode=D+4+++++"));

    ASSERT_NO_FATAL_FAILURE(StartServers(QStringLiteral("/wolkrathevyn/regevyngscodes.php"), "ok\n",
                                         QStringLiteral("A1#B-2##C 3#ü&x")));
    TFormFtpUpload lForm(FSetup, FZip);
    ASSERT_TRUE(Send(lForm));
    ASSERT_TRUE(lForm.Success());
    // One request per code, in code order. "B-2" becomes "B+2", and "ü&x" becomes "++x", since "&"
    // is neither a separator nor kept.
    EXPECT_EQ(FHttp->Requests(),
              (QStringList{QStringLiteral("/wolkrathevyn/regevyngscodes.php?gscode=A1"),
                           QStringLiteral("/wolkrathevyn/regevyngscodes.php?gscode=B+2"),
                           QStringLiteral("/wolkrathevyn/regevyngscodes.php?gscode=C"),
                           QStringLiteral("/wolkrathevyn/regevyngscodes.php?gscode=3"),
                           QStringLiteral("/wolkrathevyn/regevyngscodes.php?gscode=++x")}));
    EXPECT_TRUE(lForm.VoucherFailures().isEmpty());
    EXPECT_EQ(named<QLabel>(lForm, "statusLabel")->text(),
              QStringLiteral("Ihre Bestellung wurde erfolgreich abgeschickt"));

    // The AT script is missing on this server: each code is reported.
    FIni.SetIsWolkrathATPreisliste(true);
    FIni.SetBestellparameterWolkrathGutscheincodes(QStringLiteral("A1#B2"));
    FtpUploadSetup lAt = WolkrathUploadSetup(FIni);
    EXPECT_TRUE(
        lAt.VoucherScriptUrl.endsWith(QStringLiteral("/wolkrathatevyn/regevyngscodes.php")));
    lAt.Account = FSetup.Account;
    TFormFtpUpload lFormAt(lAt, FZip);
    ASSERT_TRUE(Send(lFormAt));
    EXPECT_EQ(lFormAt.VoucherFailures().size(), 2);
    EXPECT_TRUE(named<QLabel>(lFormAt, "statusLabel")->text().contains(
        QStringLiteral("Gutscheincode B2 konnte nicht registriert werden")));
}

// The registration script delays its answer and the user cancels the
// registration's progress dialog: the codes left are not sent, and every
// code not registered is reported; the upload itself stays a success.
TEST_F(VoucherRegistration, CancelledRegistrationReportsEveryCodeLeft)
{
    // The script is stored with a ".hang" suffix, so the server holds the request unanswered and
    // the cancel has to end the registration.
    ASSERT_NO_FATAL_FAILURE(StartServers(QStringLiteral("/wolkrathevyn/regevyngscodes.php.hang"), "",
                                         QStringLiteral("A1#B2#C3")));
    MessageRecorder lUser;
    // CancelProgress makes the recorder cancel the registration's progress dialog.
    lUser.CancelProgress = true;
    ScopedDialogAnswerer lScope(lUser);
    TFormFtpUpload lForm(FSetup, FZip);
    ASSERT_TRUE(Send(lForm));
    EXPECT_TRUE(lForm.Success());
    EXPECT_EQ(lUser.ProgressTitles, QStringList{QStringLiteral("FTP-Upload")});
    // The cancel comes during the first code's request, so the server sees at most one request.
    EXPECT_LE(FHttp->Requests().size(), 1);
    // All three codes count as failed: the one cancelled while in flight and the two never sent.
    ASSERT_EQ(lForm.VoucherFailures().size(), 3);
    for (const QString& lCode : {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")})
        EXPECT_TRUE(named<QLabel>(lForm, "statusLabel")->text().contains(QStringLiteral("Gutscheincode ") + lCode
                                                   + QStringLiteral(" konnte nicht registriert werden, weil der "
                                                                    "Vorgang abgebrochen wurde.")))
            << named<QLabel>(lForm, "statusLabel")->text().toStdString();
}
