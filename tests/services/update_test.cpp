#include "services/internet_procs.h"
#include "services/program_version.h"
#include "services/update_procs.h"
#include "services/update_signature.h"

#include "document/records/document_settings.h"
#include "services_test_support.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "viewer/settings/viewer_ini.h"

#include <QProcess>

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
    EXPECT_EQ(UpdatePublicKey(nullptr), BuiltInUpdatePublicKey());
    EXPECT_EQ(BuiltInUpdatePublicKey().size(), 32);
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
        FIni = std::make_unique<TVyn6ViewerIni>(Data());
        FIni->WriteText(QStringLiteral("Internet"), QStringLiteral("UpdateServer"), FServer->Url());
        FIni->WriteText(QStringLiteral("Internet"), QStringLiteral("UpdatePublicKey"),
                        QString::fromLatin1(FKey.PublicKey().toBase64()));
        FIni->WriteInt(QStringLiteral("Internet"), QStringLiteral("TimeoutMs"), 3000);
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

    QString Www() const { return FTemp.file(QStringLiteral("www")); }
    QString Data() const { return FTemp.file(QStringLiteral("data")); }
    QString Tmp() const { return Data() + QStringLiteral("/tmp"); }
    void ServerFile(const QString& aName, const QByteArray& aBytes)
    {
        WriteFile(Www() + QLatin1Char('/') + aName, aBytes);
    }
    void PublishZip(const QString& aName, const QStringList& aMembers, Signing aSigning = Signing::Good)
    {
        const QString lFile = Www() + QLatin1Char('/') + aName;
        QFile::remove(lFile);
        QFile::remove(lFile + QStringLiteral(".sig"));
        ASSERT_TRUE(MakeZip(lFile, aMembers));
        if (aSigning == Signing::Good)
            WriteFile(lFile + QStringLiteral(".sig"), FKey.Sign(ReadFile(lFile)).toBase64());
        else if (aSigning == Signing::OtherKey)
            WriteFile(lFile + QStringLiteral(".sig"), TestKey().Sign(ReadFile(lFile)));
    }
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
    EXPECT_EQ(ReadFile(Tmp() + QStringLiteral("/vyn6viewer")), QByteArray("new program"));
    EXPECT_FALSE(QFileInfo::exists(Tmp() + QStringLiteral("/setup.sh"))); // not expected here
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_EQ(FStarted[0].Program, Tmp() + QStringLiteral("/vyn6viewer"));
    // The copy is told which program it replaces: the running one.
    EXPECT_EQ(FStarted[0].Arguments,
              (QStringList{QStringLiteral("doUpdate"),
                           QStringLiteral("UpdateTarget=") + Data() + QStringLiteral("/vyn6viewer")}));
    EXPECT_EQ(FStarted[0].Folder, Tmp());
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
        EXPECT_FALSE(QFileInfo::exists(Tmp() + QStringLiteral("/vyn6viewer")));
        EXPECT_FALSE(QFileInfo::exists(Tmp() + QStringLiteral("/vyn6viewer.kvg")));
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
    EXPECT_TRUE(FStarted[0].Arguments.isEmpty());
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
                           QStringLiteral("Updateversion kann nicht ermittelt werden")}));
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
    EXPECT_EQ(FMessages.Messages, QStringList{QStringLiteral("Es wurde eine neue Version installiert")});
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewerlog.php?action=0&")), 1);
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewer.ver")), 0);
    EXPECT_EQ(Requests(QStringLiteral("/kvg.ver")), 0);

    // "KeinAutoUpdate" also keeps the check away; without it the check runs.
    FMessages.Messages.clear();
    FIni->SetVorgabe_KeinAutoUpdate(true);
    RunUpdateTimer(FContext, false);
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewer.ver")), 0);
    FIni->SetVorgabe_KeinAutoUpdate(false);
    FMessages.Then(kvMrNo).Then(kvMrNo);
    RunUpdateTimer(FContext, false);
    EXPECT_EQ(Requests(QStringLiteral("/vyn6viewer.ver")), 1);
    EXPECT_EQ(FMessages.Messages.size(), 2);
}

TEST_F(UpdateTest, SetupStartsOnlyAPlainNameFromTheVerifiedDownload)
{
    ScopedDialogAnswerer lScope(FMessages);
    EXPECT_TRUE(DoInternetUpdateSetup(FContext));
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_EQ(FStarted[0].Program, Tmp() + QStringLiteral("/setup.sh"));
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
        return {QStringLiteral("doUpdate"), QStringLiteral("UpdateTarget=") + Target()};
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
    EXPECT_EQ(FStarted, Target() + QStringLiteral(" UpdateDone"));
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
    EXPECT_TRUE(FMessages.Messages[0].contains(QStringLiteral("nur http und https")));

    FContext.IsWolkrathCH = true;
    EXPECT_FALSE(DoInternetUpdateDirectProgramm(FContext, false));
    EXPECT_FALSE(DoInternetUpdateDirectKvg(FContext, false));
    EXPECT_EQ(FMessages.Messages.size(), 3);
    EXPECT_EQ(FMessages.Messages[2],
              QStringLiteral("Bitte geben Sie vor dem Update Ihre Kundennummer in der Konfiguration ein."));
    EXPECT_TRUE(FStarted.empty());
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/vyn6viewer.kvg")), QByteArray("old doc"));
}
