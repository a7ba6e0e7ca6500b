#include "services/http_get.h"
#include "services/internet_procs.h"
#include "services/online_info_form.h"

#include "base/zip_archive.h"
#include "document/app/price_list_document.h"
#include "document/records/document_settings.h"
#include "services_test_support.h"
#include "support/model_builder.h"
#include "support/named_child.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace servicestest;
using testsupport::named;

namespace {
class HttpGetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoopbackServer::StartShared(); }
    static void TearDownTestSuite() { LoopbackServer::StopShared(); }
    void SetUp() override
    {
        WriteFile(Root() + QStringLiteral("/lines.txt"), "eins\r\nzwei\r\n");
        QDir().mkpath(Root());
        FServer = std::make_unique<LoopbackServer>(Root());
        ASSERT_GT(FServer->Port(), 0);
    }
    QString Root() const { return FTemp.file(QStringLiteral("www")); }
    HttpOptions Short() const
    {
        HttpOptions lOptions;
        lOptions.ConnectTimeoutMs = 1000;
        lOptions.TotalTimeoutMs = 1500;
        return lOptions;
    }
    testsupport::TempDir FTemp;
    std::unique_ptr<LoopbackServer> FServer;
};
} // namespace

TEST_F(HttpGetTest, ResultCodes)
{
    struct Case {
        const char* Path;
        int Result;
        QStringList Lines;
    } const lCases[] = {
        {"/lines.txt", 0, {QStringLiteral("eins"), QStringLiteral("zwei")}},
        {"/missing.txt", 404, {}},
        {"/redirect/5", 0, {QStringLiteral("end")}},
        {"/redirect/6", 302, {}},    // more than 5 redirects are not followed
        {"/redirect-file", 302, {}}, // a redirect away from http is not followed
        {"/short", -1, {}},          // the body is cut short
    };
    for (const Case& lCase : lCases) {
        QStringList lLines{QStringLiteral("stale")};
        EXPECT_EQ(HttpGetStrings(FServer->Url(QLatin1String(lCase.Path)), &lLines, Short()), lCase.Result)
            << lCase.Path;
        EXPECT_EQ(lLines, lCase.Lines) << lCase.Path;
    }
    QString lText;
    THttpClient lClient(Short());
    EXPECT_EQ(HttpGetToString(lClient, FServer->Url(QStringLiteral("/lines.txt")), lText), 0);
    EXPECT_EQ(lText, QStringLiteral("eins\r\nzwei"));
}

TEST(HttpBodyText, Utf8ElseWindows1252)
{
    EXPECT_EQ(BodyToLines("\xEF\xBB\xBF" "Gr\xC3\xB6\xC3\x9F" "e\r\nx\n"),
              QStringList({QStringLiteral("Größe"), QStringLiteral("x")}));
    // Not UTF-8: Windows-1252, its undefined bytes kept as the same code point.
    EXPECT_EQ(BodyToLines("Gr\xF6\xDF" "e \x80\x81"),
              QStringList({QStringLiteral("Größe €") + QChar(0x81)}));
    EXPECT_TRUE(BodyToLines("").isEmpty());
}

TEST_F(HttpGetTest, BodyLargerThanTheBoundIsRefused)
{
    WriteFile(Root() + QStringLiteral("/big.bin"), QByteArray(4096, 'b'));
    HttpOptions lOptions = Short();
    lOptions.MaxBodyBytes = 1024;
    // A stated size over the bound, and an endless body without one.
    for (const char* lPath : {"/big.bin", "/endless"}) {
        THttpClient lClient(lOptions);
        QByteArray lBody("stale");
        EXPECT_EQ(lClient.Get(FServer->Url(QLatin1String(lPath)), lBody), -1) << lPath;
        EXPECT_TRUE(lBody.isEmpty()) << lPath;
        EXPECT_TRUE(lClient.LastError().contains(QStringLiteral("zu groß"))) << lPath;
    }
    lOptions.MaxBodyBytes = 4096;
    THttpClient lClient(lOptions);
    QByteArray lBody;
    EXPECT_EQ(lClient.Get(FServer->Url(QStringLiteral("/big.bin")), lBody), 0);
    EXPECT_EQ(lBody.size(), 4096);
}

TEST_F(HttpGetTest, FailuresAreQuickAndClear)
{
    QElapsedTimer lTimer;
    lTimer.start();
    THttpClient lClient(Short());
    QByteArray lBody;
    EXPECT_EQ(lClient.Get(QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()), lBody), -1);
    EXPECT_EQ(lClient.LastError(), QStringLiteral("Die Daten konnten nicht geladen werden, weil der Server die "
                                                  "Verbindung abgelehnt hat oder nicht erreichbar ist."));
    EXPECT_EQ(lClient.Get(FServer->Url(QStringLiteral("/slow")), lBody), -1);
    EXPECT_EQ(lClient.LastError(),
              QStringLiteral("Die Daten konnten nicht geladen werden, weil die Verbindung zu langsam war."));
    EXPECT_LT(lTimer.elapsed(), 5000);

    for (const char* lUrl : {"file:///etc/hostname", "ftp://127.0.0.1/x", "javascript:alert(1)", ""}) {
        EXPECT_EQ(lClient.Get(QLatin1String(lUrl), lBody), -1) << lUrl;
        EXPECT_EQ(lClient.LastError(),
                  QStringLiteral("Die Daten konnten nicht geladen werden, weil die Adresse nicht zulässig ist."))
            << lUrl;
    }
}

// A time-out says whether the server was ever reached, and after a
// redirect that is the server redirected to: one that never accepts the
// connection was not reached in time, one that accepted and then stopped
// sending was too slow.
TEST_F(HttpGetTest, TimeOutIsToldByTheServerOfTheLastRedirect)
{
    const UnansweredPort lUnanswered;
    ASSERT_GT(lUnanswered.Port(), 0);
    HttpOptions lOptions;
    lOptions.ConnectTimeoutMs = 1000;
    lOptions.TotalTimeoutMs = 3000;
    const QString kNotReached =
        QStringLiteral("Die Daten konnten nicht geladen werden, weil der Server nicht rechtzeitig erreicht wurde.");
    const QString kTooSlow =
        QStringLiteral("Die Daten konnten nicht geladen werden, weil die Verbindung zu langsam war.");
    const std::pair<QString, QString> lCases[] = {
        {QStringLiteral("http://127.0.0.1:%1/kvg.zip").arg(lUnanswered.Port()), kNotReached},
        {FServer->Url(QStringLiteral("/redirect-to/%1/kvg.zip").arg(lUnanswered.Port())), kNotReached},
        // Two redirects, the second to the server that never accepts.
        {FServer->Url(QStringLiteral("/redirect-to/%1/redirect-to/%2/x").arg(FServer->Port()).arg(lUnanswered.Port())),
         kNotReached},
        {FServer->Url(QStringLiteral("/redirect-to/%1/slow").arg(FServer->Port())), kTooSlow},
    };
    for (const auto& [lUrl, lExpected] : lCases) {
        THttpClient lClient(lOptions);
        QByteArray lBody;
        EXPECT_NE(lClient.Get(lUrl, lBody), 0) << lUrl.toStdString();
        EXPECT_EQ(lClient.LastError(), lExpected) << lUrl.toStdString();
    }
}

TEST_F(HttpGetTest, ZipDownloadExtractsOnlyMatchingMembers)
{
    ASSERT_TRUE(MakeZip(Root() + QStringLiteral("/helpdata.zip"),
                        {QStringLiteral("hilfe.pdf=pdf"), QStringLiteral("Vyn6Viewer.Ini=evil")}));
    const QString lData = FTemp.file(QStringLiteral("data"));
    QDir().mkpath(lData);
    WriteFile(lData + QStringLiteral("/Vyn6Viewer.Ini"), "[Vorgabe]\r\n");
    TVyn6ViewerIni lIni(lData);
    ScopedEnvironment lHelpHost("LPL_TEST_HELP_DATA_SERVER", FServer->Url().toUtf8());
    TFormInternetProcs lProcs(&lIni, nullptr);
    EXPECT_FALSE(lProcs.DownloadNuvikHelpData());
    EXPECT_EQ(ReadFile(lData + QStringLiteral("/hilfedaten/hilfe.pdf")), QByteArray("pdf"));
    EXPECT_EQ(TFormInternetProcs::HelpFile(lData, QStringLiteral("hilfe.pdf")), lData + QStringLiteral("/hilfedaten/hilfe.pdf"));
    EXPECT_FALSE(ReadFile(lData + QStringLiteral("/Vyn6Viewer.Ini")).contains("evil"));
    EXPECT_FALSE(QFileInfo::exists(lData + QStringLiteral("/hilfedaten/Vyn6Viewer.Ini")));

    // The help archive is not signed: it is unpacked into its own folder
    // only and never replaces a file of the data folder or its subfolders.
    ASSERT_TRUE(MakeZip(Root() + QStringLiteral("/helpdata.zip"),
                        {QStringLiteral("sub/hilfe.pdf=evil"), QStringLiteral("druckhausagb.pdf=evil")}));
    WriteFile(lData + QStringLiteral("/sub/hilfe.pdf"), "good");
    WriteFile(lData + QStringLiteral("/druckhausagb.pdf"), "good");
    EXPECT_FALSE(lProcs.DownloadNuvikHelpData());
    EXPECT_EQ(ReadFile(lData + QStringLiteral("/sub/hilfe.pdf")), QByteArray("good"));
    EXPECT_EQ(ReadFile(lData + QStringLiteral("/druckhausagb.pdf")), QByteArray("good"));
    EXPECT_EQ(ReadFile(lData + QStringLiteral("/hilfedaten/sub/hilfe.pdf")), QByteArray("evil"));
    // A help document of the data folder comes first.
    EXPECT_EQ(TFormInternetProcs::HelpFile(lData, QStringLiteral("druckhausagb.pdf")),
              lData + QStringLiteral("/druckhausagb.pdf"));

    // A damaged archive: the user reads why in German, without the
    // download's temporary file or the library's words.
    WriteFile(Root() + QStringLiteral("/helpdata.zip"), "PK\x03\x04 kein Archiv");
    EXPECT_TRUE(lProcs.DownloadNuvikHelpData());
    EXPECT_EQ(lProcs.LastError(), QStringLiteral("Die Hilfedaten konnten nicht geladen werden: Das Archiv ist "
                                                 "beschädigt."));

    // A hostile archive fails the download as a whole.
    ASSERT_TRUE(MakeZip(Root() + QStringLiteral("/evil.zip"), {QStringLiteral("../up.pdf=x")}));
    EXPECT_EQ(DownloadZipAndExtract(FServer->Url(QStringLiteral("/evil.zip")), lData,
                                    {QStringLiteral("*.*")}, HttpProgress(), Short()),
              -1);
    EXPECT_FALSE(QFileInfo::exists(FTemp.file(QStringLiteral("up.pdf"))));
}

// The help command asks for its document: an archive that does not bring
// it, or brings it damaged, says why in German; the ZIP layer's own text
// stays in the debug output.
TEST_F(HttpGetTest, HelpArchiveWithoutItsDocumentSaysWhy)
{
    const QString lData = FTemp.file(QStringLiteral("data"));
    WriteFile(lData + QStringLiteral("/Vyn6Viewer.Ini"), "[Vorgabe]\r\n");
    TVyn6ViewerIni lIni(lData);
    ScopedEnvironment lHelpHost("LPL_TEST_HELP_DATA_SERVER", FServer->Url().toUtf8());
    TFormInternetProcs lProcs(&lIni, nullptr);
    const QString lHelp = QStringLiteral("vyn6Viewerhilfe2.pdf");
    const QString lZip = Root() + QStringLiteral("/helpdata.zip");
    ASSERT_TRUE(MakeZip(lZip, {QStringLiteral("andere.pdf=pdf")}));
    const QByteArray lWithoutHelp = ReadFile(lZip);
    ASSERT_TRUE(MakeZip(lZip, {QStringLiteral("andere.pdf=pdf"), lHelp + QStringLiteral("=%PDF-1.4 Hilfe")}));
    const QByteArray lWithHelp = ReadFile(lZip);
    const struct Case {
        QByteArray Archive;
        const char* Reason;
    } lCases[] = {
        {QByteArray(), "Das Archiv ist leer."},
        {lWithoutHelp, "Das Archiv enthält die Hilfedatei nicht."},
        {WithDamagedMember(lWithHelp, lHelp), "Das Archiv ist beschädigt."},
        // More entries than the ZIP layer opens at all.
        {testsupport::zipOfEmptyMembers(int(TZipFile::kDefaultEntryCountLimit) + 1),
         "Das Archiv hat zu viele Einträge."},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Reason);
        WriteFile(lZip, c.Archive);
        EXPECT_TRUE(lProcs.DownloadNuvikHelpData(lHelp));
        EXPECT_EQ(lProcs.LastError(), QStringLiteral("Die Hilfedaten konnten nicht geladen werden: ")
                                          + QString::fromUtf8(c.Reason));
        EXPECT_FALSE(QFileInfo::exists(TFormInternetProcs::HelpDataDir(lData) + QLatin1Char('/') + lHelp));
    }
    // The sound archive brings it.
    WriteFile(lZip, lWithHelp);
    EXPECT_FALSE(lProcs.DownloadNuvikHelpData(lHelp));
    EXPECT_EQ(ReadFile(TFormInternetProcs::HelpDataDir(lData) + QLatin1Char('/') + lHelp), QByteArray("%PDF-1.4 Hilfe"));
}

namespace {
// A ZIP of the members (name, bytes), written by the program's ZIP layer.
void WriteZip(const QString& aFile, const QList<QPair<QString, QByteArray>>& aMembers)
{
    TZipFile lZip;
    lZip.Open(aFile, TZipMode::zmWrite);
    for (const auto& m : aMembers)
        lZip.Add(m.second, m.first);
    lZip.Close();
}
} // namespace

TEST_F(HttpGetTest, UnpackCapsRefuseTheArchiveAsAWhole)
{
    const QString lData = FTemp.file(QStringLiteral("data"));
    QDir().mkpath(lData);

    // The help data: one entry more than its cap, and nothing is unpacked.
    QList<QPair<QString, QByteArray>> lMany;
    for (int i = 0; i <= TFormInternetProcs::kHelpDataLimits.MaxEntries; ++i)
        lMany.append({QStringLiteral("h%1.pdf").arg(i), QByteArray("pdf")});
    WriteZip(Root() + QStringLiteral("/helpdata.zip"), lMany);
    WriteFile(lData + QStringLiteral("/Vyn6Viewer.Ini"), "[Vorgabe]\r\n");
    TVyn6ViewerIni lIni(lData);
    ScopedEnvironment lHelpHost("LPL_TEST_HELP_DATA_SERVER", FServer->Url().toUtf8());
    TFormInternetProcs lProcs(&lIni, nullptr);
    EXPECT_TRUE(lProcs.DownloadNuvikHelpData());
    EXPECT_TRUE(lProcs.LastError().contains(QStringLiteral("zu viele Einträge"))) << lProcs.LastError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lData + QStringLiteral("/hilfedaten/h0.pdf")));

    // The total counts the members the masks take, as the directory states them.
    WriteZip(Root() + QStringLiteral("/two.zip"), {{QStringLiteral("a.pdf"), QByteArray(6, 'a')},
                                                   {QStringLiteral("b.pdf"), QByteArray(6, 'b')},
                                                   {QStringLiteral("big.txt"), QByteArray(100, 'x')}});
    struct Case {
        TkvZipUnpackLimits Limits;
        int Result;
        const char* Error;
    } const lCases[] = {
        {{0, 11}, -1, "zu groß"},
        {{2, 0}, -1, "zu viele Einträge"},
        {{3, 12}, 0, ""},
    };
    for (const Case& c : lCases) {
        const QString lOut = FTemp.file(QStringLiteral("out%1").arg(c.Limits.MaxTotalBytes));
        QDir().mkpath(lOut);
        QString lError;
        EXPECT_EQ(DownloadZipAndExtract(FServer->Url(QStringLiteral("/two.zip")), lOut, {QStringLiteral("*.pdf")},
                                        HttpProgress(), Short(), c.Limits, &lError),
                  c.Result)
            << c.Limits.MaxTotalBytes;
        EXPECT_TRUE(lError.contains(QString::fromUtf8(c.Error))) << lError.toStdString();
        EXPECT_EQ(QFileInfo::exists(lOut + QStringLiteral("/a.pdf")), c.Result == 0) << c.Limits.MaxTotalBytes;
    }
}

TEST(UsageLog, QueryText)
{
    UsageLogValues lValues;
    lValues.ProgramVersion = QStringLiteral("6.1.5.3");
    lValues.AddressKey = QStringLiteral("12 4  DE");
    lValues.DataVersion = 17;
    lValues.CustomerNumber = QStringLiteral("A 1ü&=");
    EXPECT_EQ(UsageLogPath(lValues),
              QStringLiteral("/vyn6viewerlog.php?action=0&vyn6viewerver=6.1.5.3&glhst=12%204%20%20DE"));
    lValues.Action = TLogDataAction::ldaAskForVersion;
    lValues.NewProgramVersion = QStringLiteral("6.2.0.0");
    lValues.NewDataVersion = QStringLiteral("18");
    EXPECT_EQ(UsageLogPath(lValues),
              QStringLiteral("/vyn6viewerlog.php?action=1&vyn6viewerver=6.1.5.3&vyn6viewerverneu=6.2.0.0"
                             "&glhst=12%204%20%20DE&kvgver=17&kvgverneu=18&kdnr=A%201%C3%BC%26="));
}

TEST_F(HttpGetTest, UsageLogAndOnlineInfoReachTheServer)
{
    const QString lData = FTemp.file(QStringLiteral("data"));
    QDir().mkpath(lData);
    TVyn6ViewerIni lIni(lData);
    ScopedEnvironment lUpdateServer("LPL_TEST_UPDATE_SERVER", FServer->Url().toUtf8());
    lIni.SetOptiker_KdNr(QStringLiteral("K 7"));
    Tvyn6EvynVorgaben lVorgaben;
    lVorgaben.SetKVgVersion(3);
    TFormInternetProcs lProcs(&lIni, &lVorgaben);
    lProcs.SetProgramVersionText(QStringLiteral("6.0.0.0"));
    lProcs.SendLogData(TLogDataAction::ldaStart, QString(), QString());
    lProcs.SendLogData(TLogDataAction::ldaDownloadKvg, QString(), QStringLiteral("4"));
    EXPECT_EQ(FServer->Requests(),
              (QStringList{QStringLiteral("/vyn6viewerlog.php?action=0&vyn6viewerver=6.0.0.0&glhst="),
                           QStringLiteral("/vyn6viewerlog.php?action=5&vyn6viewerver=6.0.0.0&vyn6viewerverneu="
                                          "&glhst=&kvgver=3&kvgverneu=4&kdnr=K%207")}));

    MessageRecorder lRecorder;
    ScopedDialogAnswerer lScope(lRecorder);
    QStringList lLines;
    lVorgaben.SetUrlOnlineInfo(FServer->Url(QStringLiteral("/lines.txt")));
    EXPECT_EQ(lProcs.OnlineInfoToStrings(lLines), 0);
    EXPECT_EQ(lLines.size(), 2);
    lVorgaben.SetUrlOnlineInfo(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(lProcs.OnlineInfoToStrings(lLines), 1);
    EXPECT_EQ(lRecorder.Messages, QStringList{QStringLiteral("Info konnte nicht abgerufen werden")});
    EXPECT_EQ(lLines.size(), 2); // unchanged
}

namespace {
// Processes events until the window has its answer.
bool WaitForInfo(const TFormOnlineInfo& aForm)
{
    QElapsedTimer lTimer;
    lTimer.start();
    while (aForm.Loading() && lTimer.elapsed() < testsupport::kPatientWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !aForm.Loading();
}

void Activate(QWidget& aWindow)
{
    QEvent lActivate(QEvent::WindowActivate);
    QApplication::sendEvent(&aWindow, &lActivate);
}
} // namespace

TEST_F(HttpGetTest, OnlineInfoWindowLoadsOnEachActivation)
{
    Tvyn6EvynVorgaben lVorgaben;
    lVorgaben.SetUrlOnlineInfo(FServer->Url(QStringLiteral("/lines.txt")));
    TFormInternetProcs lProcs(nullptr, &lVorgaben);
    TFormOnlineInfo lForm(lProcs);
    for (int i = 0; i < 2; ++i) {
        Activate(lForm);
        // The request runs in the background: the window waits with its
        // panel and may not be closed meanwhile.
        EXPECT_TRUE(lForm.Loading());
        EXPECT_FALSE(named<QPushButton>(lForm, "BtnClose")->isEnabled());
        Activate(lForm); // while loading: no second request
        ASSERT_TRUE(WaitForInfo(lForm));
    }
    EXPECT_EQ(named<QPlainTextEdit>(lForm, "MemoInfo")->toPlainText(), QStringLiteral("eins\nzwei"));
    EXPECT_TRUE(named<QPushButton>(lForm, "BtnClose")->isEnabled());
    EXPECT_FALSE(named<QFrame>(lForm, "PanelBitteWarten")->isVisible());
    EXPECT_EQ(FServer->Requests(), (QStringList{QStringLiteral("/lines.txt"), QStringLiteral("/lines.txt")}));
}

// A server that delays its answer: the window stays usable, its cancel
// button ends the request without a message; an address that fails shows
// the message once.
TEST_F(HttpGetTest, OnlineInfoWindowCancelsASlowServer)
{
    WriteFile(Root() + QStringLiteral("/info.txt.hang"), "");
    Tvyn6EvynVorgaben lVorgaben;
    lVorgaben.SetUrlOnlineInfo(FServer->Url(QStringLiteral("/info.txt")));
    TFormInternetProcs lProcs(nullptr, &lVorgaben);
    MessageRecorder lRecorder;
    ScopedDialogAnswerer lScope(lRecorder);
    TFormOnlineInfo lForm(lProcs);
    named<QPlainTextEdit>(lForm, "MemoInfo")->setPlainText(QStringLiteral("alt"));
    Activate(lForm);
    ASSERT_TRUE(lForm.Loading());
    // The window's event loop runs while the server holds the request: a
    // timer fires, and the user's click on the cancel button arrives.
    int lTicks = 0;
    QTimer lUser;
    QObject::connect(&lUser, &QTimer::timeout, [&] {
        if (++lTicks == 3)
            named<QPushButton>(lForm, "BtnAbbrechen")->click();
    });
    lUser.start(10);
    ASSERT_TRUE(WaitForInfo(lForm));
    EXPECT_GE(lTicks, 3);
    EXPECT_TRUE(named<QPlainTextEdit>(lForm, "MemoInfo")->toPlainText().isEmpty());
    EXPECT_TRUE(named<QPushButton>(lForm, "BtnClose")->isEnabled());
    EXPECT_TRUE(lRecorder.Messages.isEmpty());
    EXPECT_TRUE(lRecorder.ProgressTitles.isEmpty()); // the window is its own progress

    lVorgaben.SetUrlOnlineInfo(QStringLiteral("file:///etc/passwd"));
    lForm.LoadInfo();
    ASSERT_TRUE(WaitForInfo(lForm));
    EXPECT_EQ(lRecorder.Messages, QStringList{QStringLiteral("Info konnte nicht abgerufen werden")});
}

namespace {
// A user who watches the progress dialog (shown modally, as the real user
// sees it) and presses its cancel button after the window's event loop has
// turned a few times.
class CancellingUser : public DialogAnswerer {
public:
    int Answer(QDialog& aDialog) override
    {
        Titles.append(aDialog.windowTitle());
        QTimer lUser;
        QObject::connect(&lUser, &QTimer::timeout, [&] {
            ++Ticks;
            auto* lButton = aDialog.findChild<QPushButton*>();
            if (Ticks == 3 && lButton) {
                ShownWhenCancelled = aDialog.isVisible();
                lButton->click();
            } else if (Ticks > 3 && lButton) {
                // The dialog stays, its button disabled, until the request has ended.
                ButtonDisabledAfterwards = !lButton->isEnabled();
            }
        });
        lUser.start(10);
        return aDialog.exec();
    }
    QStringList Titles;
    int Ticks = 0;
    bool ShownWhenCancelled = false;
    bool ButtonDisabledAfterwards = false;
};
} // namespace

TEST_F(HttpGetTest, UserCancelsASlowRequestInItsProgressDialog)
{
    CancellingUser lUser;
    ScopedDialogAnswerer lScope(lUser);
    THttpClient lClient(Short());
    lClient.Options().TotalTimeoutMs = 0; // only the user ends it
    QByteArray lBody("stale");
    EXPECT_EQ(lClient.Get(FServer->Url(QStringLiteral("/hang")), lBody), -1);
    EXPECT_TRUE(lClient.Cancelled());
    EXPECT_EQ(lClient.LastError(),
              QStringLiteral("Die Daten konnten nicht geladen werden, weil der Vorgang abgebrochen wurde."));
    EXPECT_TRUE(lBody.isEmpty());
    EXPECT_EQ(lUser.Titles, QStringList{QStringLiteral("Download")});
    EXPECT_TRUE(lUser.ShownWhenCancelled);
    EXPECT_GE(lUser.Ticks, 3);
    if (lUser.Ticks > 3) {
        EXPECT_TRUE(lUser.ButtonDisabledAfterwards);
    }

    // The same client answers the next request normally.
    MessageRecorder lRecorder;
    ScopedDialogAnswerer lAnswerAtOnce(lRecorder);
    EXPECT_EQ(lClient.Get(FServer->Url(QStringLiteral("/lines.txt")), lBody), 0);
    EXPECT_FALSE(lClient.Cancelled());
    EXPECT_EQ(lBody, QByteArray("eins\r\nzwei\r\n"));
    EXPECT_EQ(lRecorder.ProgressTitles, QStringList{QStringLiteral("Download")});
}

namespace {
// A user who closes the program while a request's progress dialog is shown
// modally: after the window's event loop has turned a few times the
// application is told to exit.
class QuittingUser : public DialogAnswerer {
public:
    int Answer(QDialog& aDialog) override
    {
        QTimer lUser;
        QObject::connect(&lUser, &QTimer::timeout, [&] {
            if (++Ticks == 3) {
                SinceQuit.start();
                QCoreApplication::exit(0);
            }
        });
        lUser.start(10);
        return aDialog.exec();
    }
    int Ticks = 0;
    QElapsedTimer SinceQuit;
};
} // namespace

// The program is closed while a download trickles: the request is
// cancelled and the call returns, so that the process can end. Only the
// quit can end the request soon (its low-speed limit takes 30 s).
TEST_F(HttpGetTest, QuitDuringATricklingDownloadCancelsIt)
{
    QuittingUser lUser;
    ScopedDialogAnswerer lScope(lUser);
    HttpOptions lOptions;
    lOptions.TotalTimeoutMs = 0;
    lOptions.LowSpeedBytes = 1024;
    lOptions.LowSpeedTimeS = 30;
    THttpClient lClient(lOptions);
    int lResult = 0;
    qint64 lReturnedAfterQuit = -1;
    QTimer::singleShot(0, [&] {
        QByteArray lBody;
        lResult = lClient.Get(FServer->Url(QStringLiteral("/drip")), lBody);
        if (lUser.SinceQuit.isValid())
            lReturnedAfterQuit = lUser.SinceQuit.elapsed();
    });
    // The program's event loop, which the quit ends.
    QApplication::exec();
    EXPECT_EQ(lResult, -1);
    EXPECT_TRUE(lClient.Cancelled());
    ASSERT_GE(lReturnedAfterQuit, 0);
    // A generous bound: the point is that the quit reaches the worker, not
    // how fast it does.
    EXPECT_LT(lReturnedAfterQuit, 15000);
}

// A request started in the background answers on the window's thread; one
// still running when its owner goes is cancelled without a call back.
TEST_F(HttpGetTest, BackgroundRequestAnswersOnTheWindowsThread)
{
    BackgroundHttpGet lGet(Short());
    HttpAnswer lAnswer;
    bool lCalled = false;
    ASSERT_TRUE(lGet.Start(FServer->Url(QStringLiteral("/lines.txt")), [&](const HttpAnswer& aAnswer) {
        lCalled = true;
        lAnswer = aAnswer;
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    }));
    EXPECT_FALSE(lGet.Start(FServer->Url(QStringLiteral("/lines.txt")), {}));
    QElapsedTimer lTimer;
    lTimer.start();
    while (lGet.Running() && lTimer.elapsed() < testsupport::kPatientWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(lCalled);
    EXPECT_EQ(lAnswer.Result, 0);
    EXPECT_EQ(lAnswer.Body, QByteArray("eins\r\nzwei\r\n"));

    lCalled = false;
    {
        BackgroundHttpGet lGone(Short());
        ASSERT_TRUE(lGone.Start(FServer->Url(QStringLiteral("/hang")), [&](const HttpAnswer&) { lCalled = true; }));
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(lCalled);
}

TEST(UsageLog, AddressKeyOfTheFirstAddress)
{
    EXPECT_EQ(FirstAddressKey(nullptr), QString());
    Tvyn6Dataobject lRoot;
    EXPECT_EQ(FirstAddressKey(&lRoot), QString());
    ModelBuilder lBuild(lRoot);
    lBuild.AddAddress(QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("DE"), QStringLiteral("Erste"));
    lBuild.AddAddress(QStringLiteral("99"), QString(), QStringLiteral("AT"), QStringLiteral("Zweite"));
    EXPECT_EQ(FirstAddressKey(&lRoot), QStringLiteral("12 4  DE"));
}
