#include "services/internet_procs.h"
#include "services/program_version.h"
#include "services/update_procs.h"
#include "services/update_signature.h"

#include "base/debug_log.h"
#include "base/number_format.h"
#include "base/zip_archive.h"
#include "demo_document/demo_document.h"
#include "document/records/document_settings.h"
#include "services_test_support.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <mutex>

using namespace servicestest;

TEST(ProgramVersionCompare, FourNumbersInOrder)
{
    struct Case {
        const char* Lower;
        const char* Higher;
    } const lCases[] = {
        {"6.1.5.3", "6.2.0.0"},
        {"1.0.999.9999", "1.0.1000.0"}, // would overflow a packed number
        {"1.0.0.9999", "1.0.0.10000"},
        {"", "0.0.0.1"},
        {"6.1", "6.1.0.1"},
    };
    for (const Case& lCase : lCases) {
        EXPECT_LT(ProgramVersion::FromText(QLatin1String(lCase.Lower)),
                  ProgramVersion::FromText(QLatin1String(lCase.Higher)))
            << lCase.Lower << " < " << lCase.Higher;
    }
    EXPECT_EQ(ProgramVersion::FromText(QStringLiteral("6.1.0.0")), ProgramVersion::FromText(QStringLiteral("6.1")));
    EXPECT_TRUE(ProgramVersion::FromText(QStringLiteral("x.y")).IsZero());
}

TEST(UpdateSignature, VerifiesOnlyTheSignedBytesUnderTheKey)
{
    TestKey lKey;
    TestKey lOther;
    const QByteArray lData("program bytes");
    const QByteArray lSignature = lKey.Sign(lData);
    QString lWhy;
    EXPECT_TRUE(VerifyDetachedSignature(lData, lSignature, lKey.PublicKey(), &lWhy));
    EXPECT_TRUE(VerifyDetachedSignature(lData, DecodeSignature(lSignature.toBase64()), lKey.PublicKey()));
    EXPECT_FALSE(VerifyDetachedSignature(lData + "x", lSignature, lKey.PublicKey(), &lWhy));
    EXPECT_FALSE(VerifyDetachedSignature(lData, lOther.Sign(lData), lKey.PublicKey(), &lWhy));
    EXPECT_FALSE(VerifyDetachedSignature(lData, QByteArray(), lKey.PublicKey(), &lWhy));
    EXPECT_FALSE(lWhy.isEmpty());
    EXPECT_EQ(UpdatePublicKey(), BuiltInUpdatePublicKey());
    EXPECT_EQ(BuiltInUpdatePublicKey().size(), 32);
}

// A signature file may carry its Base64 text wrapped at 76 columns (as
// base64 and openssl write it), with CR LF or blanks: white space is ignored.
TEST(UpdateSignature, WrappedBase64IsRead)
{
    TestKey lKey;
    const QByteArray lSignature = lKey.Sign("zip");
    const QByteArray lText = lSignature.toBase64();
    ASSERT_GT(lText.size(), 76);
    for (const QByteArray& lFile : {lText.left(76) + "\n" + lText.mid(76) + "\n",
                                    lText.left(76) + "\r\n" + lText.mid(76) + "\r\n",
                                    "  " + lText.left(40) + " \t" + lText.mid(40) + "\n"}) {
        EXPECT_EQ(DecodeSignature(lFile), lSignature) << lFile.toStdString();
    }
    EXPECT_TRUE(DecodeSignature("not base64 at all!").isEmpty());
    EXPECT_TRUE(DecodeSignature(lText.left(40)).isEmpty());
}

// The signed statement binds the archive's hash to its kind and version:
// a signature for one of them holds for no other.
TEST(UpdateSignature, StatementBindsKindVersionAndHash)
{
    TestKey lKey;
    const QByteArray lHash = QCryptographicHash::hash("zip", QCryptographicHash::Sha256);
    const QByteArray lSigned = UpdateStatement(UpdateKind::Data, QStringLiteral("4"), lHash);
    EXPECT_EQ(lSigned, QByteArray("lens-price-list update\nkind: data\nversion: 4\nsha256: ") + lHash.toHex() + "\n");
    const QByteArray lSignature = lKey.Sign(lSigned);
    EXPECT_TRUE(VerifyDetachedSignature(UpdateStatement(UpdateKind::Data, QStringLiteral(" 4\r"), lHash),
                                        lSignature, lKey.PublicKey()));
    const QByteArray lOthers[] = {
        UpdateStatement(UpdateKind::Data, QStringLiteral("6"), lHash),
        UpdateStatement(UpdateKind::Program, QStringLiteral("4"), lHash),
        UpdateStatement(UpdateKind::Data, QStringLiteral("4"),
                        QCryptographicHash::hash("zap", QCryptographicHash::Sha256)),
    };
    for (const QByteArray& lOther : lOthers)
        EXPECT_FALSE(VerifyDetachedSignature(lOther, lSignature, lKey.PublicKey())) << lOther.toStdString();
}

namespace {
struct Started {
    QString Program;
    QStringList Arguments;
    QString Folder;
};

class UpdateTest : public ::testing::Test {
protected:
    enum class Signing { Good, None, OtherKey };

    static void SetUpTestSuite() { LoopbackServer::StartShared(); }
    static void TearDownTestSuite() { LoopbackServer::StopShared(); }
    void SetUp() override
    {
        QDir().mkpath(Data());
        WriteFile(Data() + QStringLiteral("/vyn6viewer"), "old program");
        WriteFile(Data() + QStringLiteral("/vyn6viewer.kvg"), "old doc");
        FServer = std::make_unique<LoopbackServer>(Www());
        ASSERT_GT(FServer->Port(), 0);
        FServerOverride = std::make_unique<ScopedEnvironment>("LPL_TEST_UPDATE_SERVER", FServer->Url().toUtf8());
        FKeyOverride = std::make_unique<ScopedEnvironment>("LPL_TEST_UPDATE_PUBLIC_KEY", FKey.PublicKey().toBase64());
        FIni = std::make_unique<TVyn6ViewerIni>(Data());
        FVorgaben.SetEvynUpdateType(EutDirect);
        FVorgaben.SetKVgVersion(5);
        FVorgaben.SetUrlkvgUpdateVersionDatei(FServer->Url(QStringLiteral("/kvg.ver")));
        FVorgaben.SetUrlkvgUpdateDatei(FServer->Url(QStringLiteral("/kvg.zip")));
        FVorgaben.SetNameUpdateDatei(QStringLiteral("setup.sh"));
        FProcs = std::make_unique<TFormInternetProcs>(FIni.get(), &FVorgaben);
        FProcs->SetProgramFile(Data() + QStringLiteral("/vyn6viewer"));
        FProcs->SetProgramVersionText(QStringLiteral("6.1.5.3"));

        FContext.Ini = FIni.get();
        FContext.Vorgaben = &FVorgaben;
        FContext.Procs = FProcs.get();
        FContext.ProgramFile = Data() + QStringLiteral("/vyn6viewer");
        FContext.ProgramVersionText = QStringLiteral("6.1.5.3");
        FContext.DocumentFile = Data() + QStringLiteral("/vyn6viewer.kvg");
        FContext.Start = [this](const QString& aProgram, const QStringList& aArguments,
                                const QString& aFolder) {
            FStarted.push_back({aProgram, aArguments, aFolder});
            return true;
        };
        FContext.CheckDocument = [](const QString& aFile) {
            return ReadFile(aFile).startsWith("new doc") ? QString() : QStringLiteral("kein Dokument");
        };
        FContext.CloseMainWindow = [this] { ++FClosed; };

        ServerFile(QStringLiteral("vyn6viewer.ver"), "6.2.0.0\r\n");
        ServerFile(QStringLiteral("kvg.ver"), "6\r\n6.0.0.0\r\n");
        PublishZip(QStringLiteral("vyn6viewer.zip"),
                   {QStringLiteral("vyn6viewer=new program"), QStringLiteral("setup.sh=setup")});
        PublishZip(QStringLiteral("kvg.zip"), {QStringLiteral("vyn6viewer.kvg=new doc")});
    }
    void TearDown() override { WaitForUpdateCheck(testsupport::kPatientWaitMs); }

    QString Www() const { return FTemp.file(QStringLiteral("www")); }
    QString Data() const { return FTemp.file(QStringLiteral("data")); }
    QString Tmp() const { return Data() + QStringLiteral("/tmp"); }
    void ServerFile(const QString& aName, const QByteArray& aBytes)
    {
        WriteFile(Www() + QLatin1Char('/') + aName, aBytes);
    }
    // Publishes a ZIP signed as the maker does: for the kind of the file
    // (the program's ZIP or the data's) and a version, by default the one
    // the fixture's version files name.
    void PublishZip(const QString& aName, const QStringList& aMembers, Signing aSigning = Signing::Good,
                    const QString& aVersion = QString())
    {
        const QString lFile = Www() + QLatin1Char('/') + aName;
        QFile::remove(lFile);
        QFile::remove(lFile + QStringLiteral(".sig"));
        ASSERT_TRUE(MakeZip(lFile, aMembers));
        SignPublished(aName, aSigning, aVersion);
    }
    // Signs (or leaves unsigned) the published file as PublishZip does.
    void SignPublished(const QString& aName, Signing aSigning = Signing::Good, const QString& aVersion = QString())
    {
        const QString lFile = Www() + QLatin1Char('/') + aName;
        const bool lProgram = aName.startsWith(QStringLiteral("vyn6viewer"));
        const QString lVersion = !aVersion.isEmpty() ? aVersion
                                 : lProgram          ? QStringLiteral("6.2.0.0")
                                                     : QStringLiteral("6");
        const QByteArray lStatement =
            UpdateStatement(lProgram ? UpdateKind::Program : UpdateKind::Data, lVersion,
                            QCryptographicHash::hash(ReadFile(lFile), QCryptographicHash::Sha256));
        if (aSigning == Signing::Good)
            WriteFile(lFile + QStringLiteral(".sig"), FKey.Sign(lStatement).toBase64());
        else if (aSigning == Signing::OtherKey)
            WriteFile(lFile + QStringLiteral(".sig"), TestKey().Sign(lStatement));
    }
    QString Downloaded() const { return FProcs->DownloadDir(); }
    int Requests(const QString& aPath) const
    {
        int lCount = 0;
        for (const QString& lRequest : FServer->Requests())
            lCount += lRequest.startsWith(aPath) ? 1 : 0;
        return lCount;
    }

    testsupport::TempDir FTemp;
    TestKey FKey;
    std::unique_ptr<LoopbackServer> FServer;
    std::unique_ptr<ScopedEnvironment> FServerOverride;
    std::unique_ptr<ScopedEnvironment> FKeyOverride;
    std::unique_ptr<TVyn6ViewerIni> FIni;
    Tvyn6EvynVorgaben FVorgaben;
    std::unique_ptr<TFormInternetProcs> FProcs;
    UpdateContext FContext;
    std::vector<Started> FStarted;
    int FClosed = 0;
    MessageRecorder FMessages;
};
} // namespace

TEST_F(UpdateTest, SignedProgramUpdateIsOfferedDownloadedAndStarted)
{
    // While the update runs, no second check or update may start.
    int lNested = 0;
    auto lStart = FContext.Start;
    FContext.Start = [&](const QString& aProgram, const QStringList& aArguments, const QString& aFolder) {
        EXPECT_TRUE(UpdateIsRunning());
        lNested += CheckUpdate(FContext) || DoInternetUpdateDirectKvg(FContext, false) ? 1 : 0;
        return lStart(aProgram, aArguments, aFolder);
    };
    FMessages.Then(kvMrYes);
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_TRUE(CheckUpdate(FContext));
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_TRUE(FMessages.Messages[0].startsWith(QStringLiteral("Es gibt ein Update für das Glaspreislistenprogramm")));
    EXPECT_EQ(ReadFile(Downloaded() + QStringLiteral("/vyn6viewer")), QByteArray("new program"));
    EXPECT_FALSE(QFileInfo::exists(Downloaded() + QStringLiteral("/setup.sh"))); // not expected here
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_EQ(FStarted[0].Program, Downloaded() + QStringLiteral("/vyn6viewer"));
    // The copy is told which program it replaces (the running one) and
    // which document to open again.
    EXPECT_EQ(FStarted[0].Arguments,
              (QStringList{QStringLiteral("doUpdate"),
                           QStringLiteral("UpdateTarget=") + Data() + QStringLiteral("/vyn6viewer"),
                           QStringLiteral("UpdateDocument=") + Data() + QStringLiteral("/vyn6viewer.kvg")}));
    EXPECT_EQ(FStarted[0].Folder, Downloaded());
    // Every request the user waited for showed its cancellable progress.
    EXPECT_EQ(FMessages.ProgressTitles.size(), FServer->Requests().size());
    EXPECT_EQ(FMessages.ProgressTitles.count(QStringLiteral("Download")), FMessages.ProgressTitles.size());
    EXPECT_EQ(FClosed, 1);
    EXPECT_EQ(lNested, 0);
    EXPECT_FALSE(UpdateIsRunning());
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer")), QByteArray("old program"));
    // Usage log: the version question, then the download.
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewerlog.php?action=1&")), 1);
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewerlog.php?action=4&")), 1);
}

TEST_F(UpdateTest, UnsignedOrWronglySignedDownloadsAreRefused)
{
    for (Signing lSigning : {Signing::None, Signing::OtherKey}) {
        FStarted.clear();
        FMessages.Messages.clear();
        PublishZip(QStringLiteral("vyn6viewer.zip"), {QStringLiteral("vyn6viewer=evil program")}, lSigning);
        PublishZip(QStringLiteral("kvg.zip"), {QStringLiteral("vyn6viewer.kvg=new doc evil")}, lSigning);
        ScopedDialogAnswerer lScope(FMessages);
        EXPECT_FALSE(DoInternetUpdateDirectProgramm(FContext, true));
        EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
        EXPECT_FALSE(DoInternetUpdateSetup(FContext));
        EXPECT_TRUE(FStarted.empty());
        EXPECT_EQ(FClosed, 0);
        EXPECT_TRUE(Downloaded().isEmpty());
        EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
        ASSERT_EQ(FMessages.Messages.size(), 3);
        EXPECT_TRUE(FMessages.Messages[0].startsWith(QStringLiteral("Download nicht vollständig")));
        EXPECT_TRUE(FMessages.Messages[0].contains(QStringLiteral("Signatur")));
        EXPECT_EQ(FMessages.Messages[2], QStringLiteral("Update konnte nicht geladen werden!"));
    }
}

TEST_F(UpdateTest, NoToProgramLeadsToSignedDataUpdateWithBackup)
{
    FMessages.Then(kvMrNo).Then(kvMrYes);
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_TRUE(CheckUpdate(FContext));
    ASSERT_EQ(FMessages.Messages.size(), 2);
    EXPECT_TRUE(FMessages.Messages[1].startsWith(QStringLiteral("Es gibt ein Update für Ihre Preisdaten")));
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("new doc"));
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg.bak")), QByteArray("old doc"));
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_EQ(FStarted[0].Program, Data() + QStringLiteral("/vyn6viewer"));
    // The restart opens the document that was open.
    EXPECT_EQ(FStarted[0].Arguments, QStringList{Data() + QStringLiteral("/vyn6viewer.kvg")});
    EXPECT_EQ(FClosed, 1);
}

TEST_F(UpdateTest, DocumentThatDoesNotLoadKeepsTheOldOne)
{
    PublishZip(QStringLiteral("kvg.zip"), {QStringLiteral("vyn6viewer.kvg=garbage")});
    FContext.CheckDocument = &LoadDocumentCheck; // the real loader
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
    EXPECT_TRUE(FStarted.empty());
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_TRUE(FMessages.Messages[0].startsWith(QStringLiteral("Die neuen Preisdaten können nicht geladen werden")));
}

namespace {
// Keeps the debug output (qDebug, qWarning) of its lifetime.
class DebugOutput {
public:
    DebugOutput()
    {
        sLines = &FLines;
        FPrevious = qInstallMessageHandler(&Keep);
    }
    ~DebugOutput()
    {
        qInstallMessageHandler(FPrevious);
        sLines = nullptr;
    }
    QString Text() const
    {
        const std::lock_guard<std::mutex> lLock(sMutex);
        return FLines.join(u'\n');
    }

private:
    static void Keep(QtMsgType, const QMessageLogContext&, const QString& aText)
    {
        const std::lock_guard<std::mutex> lLock(sMutex);
        if (sLines)
            sLines->append(aText);
    }
    static inline std::mutex sMutex;
    static inline QStringList* sLines = nullptr;
    QStringList FLines;
    QtMessageHandler FPrevious = nullptr;
};
} // namespace

// A downloaded document that does not load is told with the reasons of the
// start-up load, named without the download's folder; the reader's and
// the ZIP library's own texts go to the debug output only. A signed archive
// that can't be unpacked is told in German as well. The old document stays.
TEST_F(UpdateTest, DownloadedDocumentThatDoesNotLoadSaysWhyInGerman)
{
    FContext.CheckDocument = &LoadDocumentCheck;
    const QString lBuilt = FTemp.file(QStringLiteral("built.kvg"));
    BuildDemoDocument(DemoDocumentOptions(), lBuilt);
    const QByteArray lDocument = ReadFile(lBuilt);
    const QString lNoPriceList = FTemp.file(QStringLiteral("readme.zip"));
    {
        TZipFile lZip;
        lZip.Open(lNoPriceList, TZipMode::zmWrite);
        lZip.Add(QByteArray("nur Text"), QStringLiteral("readme.txt"));
        lZip.Close();
    }
    struct Case {
        QByteArray Bytes;
        const char* Reason;
        const char* Debug; // what the debug output tells besides
    } const lCases[] = {
        {lDocument.left(lDocument.size() / 2), "sie beschädigt ist", "ZIP-Datei kann nicht geöffnet werden"},
        {QByteArray(), "sie leer ist", "Laden von"},
        {QByteArray("kein Archiv"), "sie keine Preisliste ist", "Laden von"},
        {ReadFile(lNoPriceList), "das ZIP-Archiv keine Preisliste enthält", "Laden von"},
    };
    ScopedDialogAnswerer lScope(FMessages);
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.Reason);
        const QString lZipFile = Www() + QStringLiteral("/kvg.zip");
        QFile::remove(lZipFile);
        TZipFile lZip;
        lZip.Open(lZipFile, TZipMode::zmWrite);
        lZip.Add(lCase.Bytes, QStringLiteral("vyn6viewer.kvg"));
        lZip.Close();
        SignPublished(QStringLiteral("kvg.zip"));
        FMessages.Messages.clear();
        DebugOutput lDebug;
        EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
        EXPECT_EQ(FMessages.Messages,
                  QStringList{QStringLiteral("Die neuen Preisdaten können nicht geladen werden. Die bisherigen "
                                             "Daten bleiben erhalten.\n\nDie heruntergeladene Datendatei "
                                             "vyn6viewer.kvg konnte nicht geladen werden, weil ")
                              + QString::fromUtf8(lCase.Reason) + QLatin1Char('.')});
        EXPECT_TRUE(lDebug.Text().contains(QString::fromUtf8(lCase.Debug))) << lDebug.Text().toStdString();
    }

    // A signed archive that is no ZIP at all.
    WriteFile(Www() + QStringLiteral("/kvg.zip"), "kein Archiv");
    SignPublished(QStringLiteral("kvg.zip"));
    FMessages.Messages.clear();
    DebugOutput lDebug;
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    EXPECT_EQ(FMessages.Messages,
              QStringList{QStringLiteral("Download nicht vollständig. Versuchen Sie es zu einem späteren Zeitpunkt "
                                         "erneut\n\nDas Update konnte nicht entpackt werden, weil das Archiv "
                                         "beschädigt ist.")});
    EXPECT_TRUE(lDebug.Text().contains(QStringLiteral("ZIP-"))) << lDebug.Text().toStdString();
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
    EXPECT_TRUE(FStarted.empty());
}

// A signed archive that came whole but can't be unpacked says so; one
// that lacks a member or holds it under a path it may not have does not
// hold what the update should. Nothing is installed either way.
TEST_F(UpdateTest, SignedArchiveThatCannotBeUnpackedSaysWhy)
{
    const QString lZip = Www() + QStringLiteral("/kvg.zip");
    ASSERT_TRUE(MakeZip(lZip, {QStringLiteral("liesmich.txt=x"), QStringLiteral("vyn6viewer.kvg=new doc")}));
    const QByteArray lDamaged = WithDamagedMember(ReadFile(lZip), QStringLiteral("vyn6viewer.kvg"));
    ASSERT_TRUE(MakeZip(lZip, {QStringLiteral("liesmich.txt=x")}));
    const QByteArray lWithoutDocument = ReadFile(lZip);
    ASSERT_TRUE(MakeZip(lZip, {QStringLiteral("../vyn6viewer.kvg=new doc")}));
    const QByteArray lOutside = ReadFile(lZip);
    const struct Case {
        QByteArray Archive;
        const char* Reason;
    } lCases[] = {
        {lDamaged, "Das Update konnte nicht entpackt werden, weil das Archiv beschädigt ist."},
        {QByteArray(), "Das Update konnte nicht entpackt werden, weil das Archiv leer ist."},
        {lWithoutDocument, "Das Update enthält nicht die erwarteten Dateien."},
        {lOutside, "Das Update enthält nicht die erwarteten Dateien."},
    };
    ScopedDialogAnswerer lScope(FMessages);
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Reason);
        WriteFile(lZip, c.Archive);
        SignPublished(QStringLiteral("kvg.zip"));
        FMessages.Messages.clear();
        DebugOutput lDebug;
        EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
        EXPECT_EQ(FMessages.Messages,
                  QStringList{QStringLiteral("Download nicht vollständig. Versuchen Sie es zu einem späteren "
                                             "Zeitpunkt erneut\n\n")
                              + QString::fromUtf8(c.Reason)});
        EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
        EXPECT_TRUE(Downloaded().isEmpty());
        // The ZIP layer's own text goes to the debug output only.
        if (c.Archive == lDamaged) {
            EXPECT_TRUE(lDebug.Text().contains(QStringLiteral("vyn6viewer.kvg nicht entpackt:")))
                << lDebug.Text().toStdString();
        }
    }
    EXPECT_TRUE(FStarted.empty());
}

// "Updateversion kann nicht ermittelt werden" stays the first line, and
// the second says why the version file did not come, as the download
// messages do; for the data and the program update alike.
TEST_F(UpdateTest, UnknownUpdateVersionSaysWhy)
{
    ASSERT_GT(FServer->TlsPort(), 0) << "the loopback server has no TLS port (is openssl installed?)";
    const QString kFirst = QStringLiteral("Updateversion kann nicht ermittelt werden\n\nDie Versionsdatei konnte "
                                          "nicht geladen werden, weil ");
    const QString kRefused = QStringLiteral("der Server die Verbindung abgelehnt hat oder nicht erreichbar ist.");
    const std::pair<QString, QString> lCases[] = {
        {QStringLiteral("http://127.0.0.1:%1/kvg.ver").arg(ClosedPort()), kRefused},
        // A host name longer than 255 characters (50 short labels): the
        // resolver refuses it on this machine, without asking any name
        // server.
        {QStringLiteral("http://%1invalid/kvg.ver").arg(QStringLiteral("update.").repeated(50)),
         QStringLiteral("der Server nicht gefunden wurde.")},
        {FServer->TlsUrl(QStringLiteral("/kvg.ver")),
         QStringLiteral("das Zertifikat des Servers nicht vertrauenswürdig ist.")},
        {QStringLiteral("file:///etc/hostname"), QStringLiteral("die Adresse nicht zulässig ist.")},
    };
    ScopedDialogAnswerer lScope(FMessages);
    for (const auto& [lUrl, lReason] : lCases) {
        FVorgaben.SetUrlkvgUpdateVersionDatei(lUrl);
        FMessages.Messages.clear();
        EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
        EXPECT_EQ(FMessages.Messages, QStringList{kFirst + lReason}) << lUrl.toStdString();
    }

    FServerOverride.reset();
    FServerOverride = std::make_unique<ScopedEnvironment>(
        "LPL_TEST_UPDATE_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort()).toUtf8());
    FMessages.Messages.clear();
    EXPECT_FALSE(DoInternetUpdateDirectProgramm(FContext, true));
    EXPECT_EQ(FMessages.Messages, QStringList{kFirst + kRefused});
    EXPECT_TRUE(FStarted.empty());
    EXPECT_EQ(Requests(QStringLiteral("/kvg.zip")), 0);
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
}

// The real loader takes a document that opens: it replaces the old one,
// and the display format stays the open document's.
TEST_F(UpdateTest, DocumentThatLoadsReplacesTheOldOne)
{
    const QString lBuilt = FTemp.file(QStringLiteral("built.kvg"));
    BuildDemoDocument(DemoDocumentOptions(), lBuilt);
    const QString lZipFile = Www() + QStringLiteral("/kvg.zip");
    QFile::remove(lZipFile);
    TZipFile lZip;
    lZip.Open(lZipFile, TZipMode::zmWrite);
    lZip.Add(ReadFile(lBuilt), QStringLiteral("vyn6viewer.kvg"));
    lZip.Close();
    SignPublished(QStringLiteral("kvg.zip"));
    const NumberFormat lDisplay = NumberFormat::Display();
    const NumberFormat lOpen(QLatin1Char('.'), 4);
    NumberFormat::SetDisplay(lOpen);
    FContext.CheckDocument = &LoadDocumentCheck;
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_TRUE(DoInternetUpdateDirectKvg(FContext, true)) << FMessages.Messages.join(u'|').toStdString();
    EXPECT_TRUE(NumberFormat::Display() == lOpen);
    NumberFormat::SetDisplay(lDisplay);
    EXPECT_TRUE(FMessages.Messages.isEmpty());
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), ReadFile(lBuilt));
    EXPECT_EQ(FStarted.size(), 1u);
}

TEST_F(UpdateTest, VersionChecksAndMessages)
{
    ScopedDialogAnswerer lScope(FMessages);
    // Equal program versions: not needed.
    ServerFile(QStringLiteral("vyn6viewer.ver"), "6.1.5.3\r\n");
    EXPECT_FALSE(DoInternetUpdateDirectProgramm(FContext, true));
    // Remote data version 0: not available; not above the own one: not needed.
    ServerFile(QStringLiteral("kvg.ver"), "0\r\n");
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    ServerFile(QStringLiteral("kvg.ver"), "5\r\n");
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    // A missing version file: cannot be determined.
    QFile::remove(Www() + QStringLiteral("/kvg.ver"));
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    // A data address that is not http or https is not fetched.
    FVorgaben.SetUrlkvgUpdateVersionDatei(QStringLiteral("file:///etc/hostname"));
    EXPECT_EQ(FProcs->EvynUpdateKvgVersion(), -1);
    EXPECT_EQ(FMessages.Messages,
              (QStringList{QStringLiteral("Ein Update ist nicht erforderlich"),
                           QStringLiteral("Ein Update ist zur Zeit nicht verfügbar."),
                           QStringLiteral("Ein Update ist nicht erforderlich"),
                           QStringLiteral("Updateversion kann nicht ermittelt werden\n\nDie Versionsdatei konnte "
                                          "nicht geladen werden, weil die Adresse auf dem Server nicht "
                                          "vorhanden ist (HTTP-Status 404).")}));
    EXPECT_TRUE(FStarted.empty());

    // A one-line data version file: any program may take the data.
    FVorgaben.SetUrlkvgUpdateVersionDatei(FServer->Url(QStringLiteral("/kvg.ver")));
    ServerFile(QStringLiteral("kvg.ver"), "9");
    EXPECT_EQ(FProcs->EvynUpdateKvgVersion(), 9);
    EXPECT_TRUE(FProcs->EvynUpdateKvgNeededVyn6Version().IsZero());
    ServerFile(QStringLiteral("kvg.ver"), "9\r\n7.0.0.0\r\n");
    EXPECT_EQ(FProcs->EvynUpdateKvgNeededVyn6Version(), ProgramVersion::FromText(QStringLiteral("7.0.0.0")));
}

TEST_F(UpdateTest, UpdateDoneSkipsTheCheck)
{
    ScopedDialogAnswerer lScope(FMessages);
    RunUpdateTimer(FContext, true);
    ASSERT_TRUE(WaitForUpdateCheck(testsupport::kPatientWaitMs));
    EXPECT_EQ(FMessages.Messages, QStringList{QStringLiteral("Es wurde eine neue Version installiert")});
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewerlog.php?action=0&")), 1);
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewer.ver")), 0);
    EXPECT_EQ(Requests(QStringLiteral("/kvg.ver")), 0);

    // "KeinAutoUpdate" also keeps the check away; without it the check runs.
    FMessages.Messages.clear();
    FIni->SetVorgabe_KeinAutoUpdate(true);
    RunUpdateTimer(FContext, false);
    ASSERT_TRUE(WaitForUpdateCheck(testsupport::kPatientWaitMs));
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewer.ver")), 0);
    FIni->SetVorgabe_KeinAutoUpdate(false);
    FMessages.Then(kvMrNo).Then(kvMrNo);
    RunUpdateTimer(FContext, false);
    ASSERT_TRUE(WaitForUpdateCheck(testsupport::kPatientWaitMs));
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewer.ver")), 1);
    EXPECT_EQ(FMessages.Messages.size(), 2);
}

TEST_F(UpdateTest, SetupStartsOnlyAPlainNameFromTheVerifiedDownload)
{
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_TRUE(DoInternetUpdateSetup(FContext));
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_EQ(FStarted[0].Program, Downloaded() + QStringLiteral("/setup.sh"));
    EXPECT_TRUE(FStarted[0].Arguments.isEmpty());

    FStarted.clear();
    for (const char* lName : {"../vyn6viewer", "/bin/sh", "sub/setup.sh", "missing.sh", ""}) {
        FVorgaben.SetNameUpdateDatei(QLatin1String(lName));
        EXPECT_FALSE(DoInternetUpdateSetup(FContext)) << lName;
    }
    EXPECT_TRUE(FStarted.empty());
}

TEST_F(UpdateTest, HostileSignedArchiveWritesNothingOutside)
{
    PublishZip(QStringLiteral("kvg.zip"),
               {QStringLiteral("../vyn6viewer.kvg=new doc evil"), QStringLiteral("vyn6viewer.kvg=new doc")});
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
    EXPECT_TRUE(FStarted.empty());
}

// The program's own folder must be writable before anything is
// downloaded; a folder that is not gets a message and no update.
TEST_F(UpdateTest, ProgramUpdateIsRefusedWhereTheProgramFolderCannotBeWritten)
{
    QStringList lAsked;
    FContext.FolderWritable = [&lAsked](const QString& aFolder) {
        lAsked.append(aFolder);
        return false;
    };
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_FALSE(DoInternetUpdateDirectProgramm(FContext, false));
    EXPECT_EQ(lAsked, QStringList{Data()});
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_TRUE(FMessages.Messages[0].startsWith(
        QStringLiteral("Das Programm kann nicht aktualisiert werden")))
        << FMessages.Messages[0].toStdString();
    EXPECT_TRUE(FMessages.Messages[0].contains(Data()));
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewer.zip")), 0);
    EXPECT_TRUE(FStarted.empty());
    EXPECT_EQ(FClosed, 0);

    // The write test itself: a folder that exists and can be written, and
    // one that does not exist; it leaves nothing behind.
    const QStringList lBefore = QDir(Data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(FolderIsWritable(Data()));
    EXPECT_FALSE(FolderIsWritable(Data() + QStringLiteral("/missing")));
    EXPECT_FALSE(FolderIsWritable(Data() + QStringLiteral("/vyn6viewer"))); // a file
    EXPECT_FALSE(FolderIsWritable(QString()));
    EXPECT_EQ(QDir(Data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), lBefore);
}

namespace {
// The installed program lies in a folder of its own ("bin"), the document
// in the data folder, the downloaded copy in the data folder's "tmp".
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(Tmp());
        WriteFile(Tmp() + QStringLiteral("/prog"), "new");
        WriteFile(Target(), "old");
        WriteFile(FTemp.file(QStringLiteral("data/vyn6viewer.kvg")), "doc");
        FOptions.Attempts = 3;
        FOptions.WaitAfterFailure = [this] { ++FWaits; };
        FOptions.FileVersion = [](const QString& aFile) {
            return ReadFile(aFile) == "new" ? QStringLiteral("6.2.0.0") : QStringLiteral("6.1.0.0");
        };
        FOptions.Start = [this](const QString& aProgram, const QStringList& aArguments, const QString& aFolder) {
            FStarted = aProgram + QLatin1Char(' ') + aArguments.join(QLatin1Char(' '));
            FStartedIn = aFolder;
            return true;
        };
    }
    QString Tmp() const { return FTemp.file(QStringLiteral("data/tmp")); }
    QString Target() const { return FTemp.file(QStringLiteral("bin/prog")); }
    QStringList Arguments() const
    {
        return {QStringLiteral("doUpdate"), QStringLiteral("UpdateTarget=") + Target(),
                QStringLiteral("UpdateDocument=") + FTemp.file(QStringLiteral("data/vyn6viewer.kvg"))};
    }
    bool Install(const QString& aVersion = QStringLiteral("6.2.0.0"))
    {
        return InstallProgramUpdate(Tmp() + QStringLiteral("/prog"), aVersion, Arguments(), FOptions);
    }
    testsupport::TempDir FTemp;
    InstallOptions FOptions;
    int FWaits = 0;
    QString FStarted;
    QString FStartedIn;
};
} // namespace

TEST_F(InstallTest, CopiesOverTheProgramThatStartedTheUpdateAndStartsIt)
{
    EXPECT_TRUE(Install());
    EXPECT_EQ(ReadFile(Target()), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(Target()).isExecutable());
    // The installed program opens the document that was open.
    EXPECT_EQ(FStarted, Target() + QStringLiteral(" UpdateDone ") + FTemp.file(QStringLiteral("data/vyn6viewer.kvg")));
    EXPECT_EQ(FStartedIn, FTemp.file(QStringLiteral("bin")));
    EXPECT_EQ(FWaits, 0);
    // Nothing is put beside the document.
    EXPECT_FALSE(QFileInfo::exists(FTemp.file(QStringLiteral("data/prog"))));
}

TEST_F(InstallTest, VersionMismatchAndMissingTargetFail)
{
    EXPECT_FALSE(Install(QStringLiteral("6.3.0.0"))); // the copy never shows the own version
    EXPECT_TRUE(FStarted.isEmpty());
    EXPECT_EQ(FWaits, 0); // a mismatch tries again at once
    QFile::remove(Target());
    EXPECT_FALSE(Install());
    EXPECT_FALSE(QFileInfo::exists(Target()));
}

// Only an installed program of the copy's own name is replaced, and only
// where its folder can be written; a copy started without being told its
// target installs nothing.
TEST_F(InstallTest, RefusesATargetItWasNotGivenOrCannotWrite)
{
    const QString lOwn = Tmp() + QStringLiteral("/prog");
    const QString lVersion = QStringLiteral("6.2.0.0");
    WriteFile(FTemp.file(QStringLiteral("bin/other")), "other");
    const QStringList lRefused[] = {
        {QStringLiteral("doUpdate")},
        {QStringLiteral("doUpdate"), QStringLiteral("UpdateTarget=")},
        {QStringLiteral("doUpdate"), QStringLiteral("UpdateTarget=") + FTemp.file(QStringLiteral("bin/other"))},
        {QStringLiteral("doUpdate"), QStringLiteral("UpdateTarget=") + FTemp.file(QStringLiteral("bin"))},
        {QStringLiteral("doUpdate"), QStringLiteral("UpdateTarget=") + lOwn},
    };
    for (const QStringList& lArguments : lRefused)
        EXPECT_FALSE(InstallProgramUpdate(lOwn, lVersion, lArguments, FOptions)) << lArguments.join(u' ').toStdString();
    EXPECT_EQ(ReadFile(Target()), QByteArray("old"));
    EXPECT_EQ(ReadFile(FTemp.file(QStringLiteral("bin/other"))), QByteArray("other"));

    QStringList lAsked;
    FOptions.FolderWritable = [&lAsked](const QString& aFolder) {
        lAsked.append(aFolder);
        return false;
    };
    EXPECT_FALSE(Install());
    EXPECT_EQ(lAsked, QStringList{FTemp.file(QStringLiteral("bin"))});
    EXPECT_EQ(FWaits, 0); // refused at once, not tried 21 times
    EXPECT_EQ(ReadFile(Target()), QByteArray("old"));
    EXPECT_TRUE(FStarted.isEmpty());
    EXPECT_EQ(UpdateTargetFromArguments(Arguments()), Target());
}

TEST_F(InstallTest, BusyTargetFailsEveryAttempt)
{
    // A running program cannot be written (ETXTBSY): run a copy of "sleep" as the target.
    QFile::remove(Target());
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), Target()));
    QProcess lRunning;
    lRunning.start(Target(), {QStringLiteral("10")});
    ASSERT_TRUE(lRunning.waitForStarted(30000));
    EXPECT_FALSE(Install());
    EXPECT_EQ(FWaits, 3);
    EXPECT_TRUE(FStarted.isEmpty());
    EXPECT_EQ(ReadFile(Target()), ReadFile(QStringLiteral("/bin/sleep")));
    lRunning.kill();
    lRunning.waitForFinished(3000);
}

TEST_F(UpdateTest, RefusedAddressesAndMissingCustomerNumber)
{
    ScopedDialogAnswerer lScope(FMessages);
    FVorgaben.SetUrlkvgUpdateDatei(QStringLiteral("file://") + Www() + QStringLiteral("/kvg.zip"));
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_TRUE(FMessages.Messages[0].endsWith(
        QStringLiteral("Das Update konnte nicht geladen werden, weil die Adresse nicht zulässig ist.")))
        << FMessages.Messages[0].toStdString();

    FContext.IsWolkrathCH = true;
    EXPECT_FALSE(DoInternetUpdateDirectProgramm(FContext, false));
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, false));
    EXPECT_EQ(FMessages.Messages.size(), 3);
    EXPECT_EQ(FMessages.Messages[2],
              QStringLiteral("Bitte geben Sie vor dem Update Ihre Kundennummer in der Konfiguration ein."));
    EXPECT_TRUE(FStarted.empty());
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
}

// A validly signed older archive offered under a newer version is refused,
// with the automatic check's "yes" as well as from the menu; so is an
// archive signed for the version that is installed already.
TEST_F(UpdateTest, OlderSignedArchiveIsNeverInstalled)
{
    // The maker's data of version 4 and program 6.1.0.0, each signed as
    // published back then, now offered as data 6 and program 6.2.0.0.
    PublishZip(QStringLiteral("kvg.zip"), {QStringLiteral("vyn6viewer.kvg=new doc 4")}, Signing::Good,
               QStringLiteral("4"));
    PublishZip(QStringLiteral("vyn6viewer.zip"), {QStringLiteral("vyn6viewer=program 6.1")}, Signing::Good,
               QStringLiteral("6.1.0.0"));
    FMessages.Then(kvMrYes);
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_FALSE(CheckUpdate(FContext)); // offers the program: yes
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, false));
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    EXPECT_FALSE(DoInternetUpdateSetup(FContext));
    EXPECT_TRUE(FStarted.empty());
    EXPECT_EQ(FClosed, 0);
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
    ASSERT_EQ(FMessages.Messages.size(), 5);
    for (int i : {1, 2, 3})
        EXPECT_TRUE(FMessages.Messages[i].contains(QStringLiteral("nicht für die Version"))) << i;

    // Signed for the installed version itself: not needed, nothing fetched.
    FMessages.Messages.clear();
    ServerFile(QStringLiteral("kvg.ver"), "5\r\n");
    PublishZip(QStringLiteral("kvg.zip"), {QStringLiteral("vyn6viewer.kvg=new doc 5")}, Signing::Good,
               QStringLiteral("5"));
    const int lZipRequests = Requests(QStringLiteral("/kvg.zip"));
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, false));
    EXPECT_EQ(FMessages.Messages, QStringList{QStringLiteral("Ein Update ist nicht erforderlich")});
    EXPECT_EQ(Requests(QStringLiteral("/kvg.zip")), lZipRequests);
    // A version that cannot be read is not taken on trust either.
    QFile::remove(Www() + QStringLiteral("/kvg.ver"));
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, false));
    EXPECT_TRUE(FMessages.Messages.last().startsWith(QStringLiteral("Updateversion kann nicht ermittelt werden\n")))
        << FMessages.Messages.last().toStdString();
    EXPECT_TRUE(FStarted.empty());
}

// The update server and key come from the program (a test's environment
// variables here), never from the settings file of the data folder.
TEST_F(UpdateTest, SettingsFileCannotNameServerOrKey)
{
    TestKey lOther;
    FIni->WriteText(QStringLiteral("Internet"), QStringLiteral("UpdateServer"), QStringLiteral("http://127.0.0.1:9/"));
    FIni->WriteText(QStringLiteral("Internet"), QStringLiteral("UpdatePublicKey"),
                    QString::fromLatin1(lOther.PublicKey().toBase64()));
    FIni->WriteText(QStringLiteral("Internet"), QStringLiteral("HelpDataServer"), QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(FProcs->UpdateServer(), FServer->Url());
    EXPECT_EQ(UpdatePublicKey(), FKey.PublicKey());
    {
        // Without the test's variables: the maker's server and key.
        FServerOverride.reset();
        FKeyOverride.reset();
        EXPECT_EQ(FProcs->UpdateServer(), QLatin1String(TFormInternetProcs::kDefaultUpdateServer));
        EXPECT_EQ(FProcs->HelpDataServer(), QLatin1String(TFormInternetProcs::kDefaultHelpDataServer));
        EXPECT_EQ(UpdatePublicKey(), BuiltInUpdatePublicKey());
    }
    // An archive signed with the key the settings name is refused.
    FKeyOverride = std::make_unique<ScopedEnvironment>("LPL_TEST_UPDATE_PUBLIC_KEY", FKey.PublicKey().toBase64());
    const QString lFile = Www() + QStringLiteral("/kvg.zip");
    WriteFile(lFile + QStringLiteral(".sig"),
              lOther.Sign(UpdateStatement(UpdateKind::Data, QStringLiteral("6"),
                                          QCryptographicHash::hash(ReadFile(lFile), QCryptographicHash::Sha256))));
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
    EXPECT_TRUE(FStarted.empty());
}

// A server that accepts and never answers: the automatic check returns at
// once, the window's event loop keeps turning (a timer fires again and
// again), and the check gives up after the low-speed limit.
TEST_F(UpdateTest, HangingServerLeavesTheWindowWorking)
{
    ScopedEnvironment lLowSpeed("LPL_TEST_LOW_SPEED_TIME_S", "2");
    for (const char* lPath : {"vyn6viewerlog.php", "kvg.ver", "vyn6viewer.ver"})
        ServerFile(QLatin1String(lPath) + QStringLiteral(".hang"), "");
    ScopedDialogAnswerer lScope(FMessages);
    int lTicks = 0;
    QTimer lTimer;
    QObject::connect(&lTimer, &QTimer::timeout, [&lTicks] { ++lTicks; });
    lTimer.start(20);
    QElapsedTimer lElapsed;
    lElapsed.start();
    RunUpdateTimer(FContext, false);
    const qint64 lReturnedAfter = lElapsed.elapsed();
    EXPECT_TRUE(UpdateCheckRunning());
    int lTicksWhileRunning = 0;
    while (UpdateCheckRunning() && lElapsed.elapsed() < testsupport::kPatientWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        lTicksWhileRunning = lTicks;
    }
    EXPECT_FALSE(UpdateCheckRunning());
    EXPECT_LT(lReturnedAfter, 1000);
    // The server held the check for about 2 s; the timer went on meanwhile.
    EXPECT_GE(lElapsed.elapsed(), 1500);
    EXPECT_GE(lTicksWhileRunning, 10);
    EXPECT_TRUE(FMessages.Messages.isEmpty());
    EXPECT_TRUE(FStarted.empty());
}

// An endless answer to a download stops at the size limit, and the body is
// never held in memory: the process's peak grows by far less than it.
TEST_F(UpdateTest, EndlessDownloadStopsAtTheLimitInLittleMemory)
{
    const qint64 kLimit = qint64(64) * 1024 * 1024;
    ScopedEnvironment lLimit("LPL_TEST_MAX_DOWNLOAD_BYTES", QByteArray::number(kLimit));
    ServerFile(QStringLiteral("kvg.zip.endless"), "");
    ScopedDialogAnswerer lScope(FMessages);
    if (!ResetPeakMemory())
        GTEST_SKIP() << "the peak memory can't be reset here";
    const qint64 lBefore = ProcessStatusKb("VmHWM:");
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    const qint64 lGrowth = ProcessStatusKb("VmHWM:") - lBefore;
    EXPECT_LT(lGrowth, kLimit / 1024 / 4) << lGrowth << " KiB";
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_TRUE(FMessages.Messages[0].contains(QStringLiteral("zu groß"))) << FMessages.Messages[0].toStdString();
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
}

// The user cancels a download in its progress dialog: nothing is installed.
TEST_F(UpdateTest, CancelledDownloadInstallsNothing)
{
    ServerFile(QStringLiteral("kvg.zip.endless"), "");
    FMessages.CancelProgress = true;
    FMessages.CancelLabel = QStringLiteral("Download Update");
    ScopedDialogAnswerer lScope(FMessages);
    QElapsedTimer lElapsed;
    lElapsed.start();
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    EXPECT_LT(lElapsed.elapsed(), testsupport::kPatientWaitMs);
    // The version file, the usage log and the download.
    EXPECT_EQ(FMessages.ProgressTitles, QStringList(3, QStringLiteral("Download")));
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_TRUE(FMessages.Messages[0].contains(QStringLiteral("abgebrochen"))) << FMessages.Messages[0].toStdString();
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
    EXPECT_TRUE(FStarted.empty());
}

// What is started is what was checked: the download is unpacked into a
// folder only this user can write, even where the data folder and its
// "tmp" are open to everyone.
TEST_F(UpdateTest, ProgramStartsFromAFolderOnlyThisUserCanWrite)
{
    QDir().mkpath(Tmp());
    const auto lOpen = QFileDevice::Permissions(0x7777);
    QFile::setPermissions(Data(), lOpen);
    QFile::setPermissions(Tmp(), lOpen);
    ScopedDialogAnswerer lScope(FMessages);
    ASSERT_TRUE(DoInternetUpdateDirectProgramm(FContext, true));
    ASSERT_EQ(FStarted.size(), 1u);
    const QFileInfo lStarted(FStarted[0].Program);
    EXPECT_EQ(ReadFile(lStarted.filePath()), QByteArray("new program"));
    EXPECT_FALSE(lStarted.absolutePath().startsWith(Data()));
    const QFileDevice::Permissions lFolder = QFileInfo(lStarted.absolutePath()).permissions();
    EXPECT_FALSE(lFolder & (QFileDevice::WriteGroup | QFileDevice::WriteOther | QFileDevice::ExeOther))
        << std::hex << int(lFolder);
    EXPECT_FALSE(lStarted.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // The copy runs from there: the folder stays after the window's end.
    FProcs.reset();
    EXPECT_TRUE(lStarted.exists());
    QDir(lStarted.absolutePath()).removeRecursively();
}

// A version request the user cancels while the server delays its answer
// ends the command there: no message, no further request, nothing
// downloaded; the automatic check's "yes" path and the menu alike.
TEST_F(UpdateTest, CancelledVersionRequestEndsTheCommandQuietly)
{
    ServerFile(QStringLiteral("kvg.ver.hang"), "");
    ServerFile(QStringLiteral("vyn6viewer.ver.hang"), "");
    FMessages.CancelProgress = true;
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    EXPECT_TRUE(FProcs->Cancelled());
    EXPECT_FALSE(DoInternetUpdateDirectProgramm(FContext, false));
    EXPECT_FALSE(DoInternetUpdateSetup(FContext));
    EXPECT_FALSE(CheckUpdate(FContext));
    EXPECT_TRUE(FMessages.Messages.isEmpty()) << FMessages.Messages.join(u'|').toStdString();
    EXPECT_EQ(FMessages.ProgressTitles.size(), 4);
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewerlog.php")), 0);
    EXPECT_EQ(Requests(QStringLiteral("/kvg.zip")) + Requests(QStringLiteral("/vyn6viewer.zip")), 0);
    EXPECT_TRUE(FStarted.empty());
    EXPECT_FALSE(UpdateIsRunning());
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
}

// A request of the automatic check that gets no answer (the data version
// file or the usage log hangs until the low-speed limit) loses only its
// own answer: the program version is still asked and its signed update
// offered and taken.
TEST_F(UpdateTest, HangingRequestDoesNotEndTheCheck)
{
    ScopedEnvironment lLowSpeed("LPL_TEST_LOW_SPEED_TIME_S", "1");
    ScopedDialogAnswerer lScope(FMessages);
    for (const char* lHanging : {"kvg.ver", "vyn6viewerlog.php"}) {
        SCOPED_TRACE(lHanging);
        const QString lMarker = QLatin1String(lHanging) + QStringLiteral(".hang");
        ServerFile(lMarker, "");
        FMessages.Messages.clear();
        FStarted.clear();
        const int lVersionRequests = Requests(QStringLiteral("/vyn6viewer.ver"));
        FMessages.Then(kvMrYes);
        RunUpdateTimer(FContext, false);
        ASSERT_TRUE(WaitForUpdateCheck(testsupport::kPatientWaitMs));
        // Asked by the check, and once more by the update it started.
        EXPECT_EQ(Requests(QStringLiteral("/vyn6viewer.ver")), lVersionRequests + 2);
        ASSERT_EQ(FMessages.Messages.size(), 1);
        EXPECT_TRUE(FMessages.Messages[0].startsWith(QStringLiteral("Es gibt ein Update für das Glaspreislistenprogramm")));
        ASSERT_EQ(FStarted.size(), 1u);
        EXPECT_EQ(ReadFile(FStarted[0].Program), QByteArray("new program"));
        QFile::remove(Www() + QLatin1Char('/') + lMarker);
    }
    // The question's usage log was sent (the second time it hung).
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewerlog.php?action=1&")), 2);
}

// A download that trickles (a few bytes a second) ends at the download's
// low-speed rule with the download message and its reason in German;
// libcurl's own text and the address go to the debug log only. Nothing is
// installed.
TEST_F(UpdateTest, TricklingDownloadEndsWithItsMessage)
{
    ScopedEnvironment lLowSpeed("LPL_TEST_LOW_SPEED_TIME_S", "2");
    ServerFile(QStringLiteral("kvg.zip.drip"), "");
    ScopedDialogAnswerer lScope(FMessages);
    DebugLog().Clear();
    DebugLog().SetRecording(true);
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, true));
    DebugLog().SetRecording(false);
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_EQ(FMessages.Messages[0],
              QStringLiteral("Download nicht vollständig. Versuchen Sie es zu einem späteren Zeitpunkt erneut\n\n"
                             "Das Update konnte nicht geladen werden, weil die Verbindung zu langsam war."))
        << FMessages.Messages[0].toStdString();
    QStringList lLog;
    DebugLog().DebuginfoToStrings(lLog);
    DebugLog().Clear();
    const QString lLogText = lLog.join(u'\n');
    EXPECT_TRUE(lLogText.contains(FServer->Url(QStringLiteral("/kvg.zip")) + QStringLiteral(": Operation too slow")))
        << lLogText.toStdString();
    EXPECT_TRUE(lLogText.contains(QStringLiteral("CURLcode 28"))) << lLogText.toStdString();
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
    EXPECT_TRUE(FStarted.empty());
    EXPECT_EQ(FClosed, 0);
}
