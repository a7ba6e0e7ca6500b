/*
 * Exercises the print-order export service from the order ZIP name down to the upload hand-over.
 * The tests cover how the name is built from an address and the settings, how the price fields are
 * chosen per calculation scheme, and how export ZIPs are written with an order file and a possibly
 * rewritten head.dat. They also drive the PrintOrderCommands entry points that ask through
 * dialogs. A fixture builds one demo document per suite in a shared temporary directory. Each test
 * reopens that document with a fresh settings file in its own data directory and a fixed clock, so
 * names holding the time are predictable. Commands() replaces the upload with a recorder in
 * FUploads; only the FTP test runs a real transfer against a local server.
 */
#include "services/print_orders/ftp_upload.h"
#include "services/print_orders/order_dialogs.h"
#include "services/print_orders/print_order_export.h"

#include "base/date_tools.h"
#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/records/document_settings.h"
#include "document/root/designer_base_object.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "platform/cp1252.h"
#include "services_test_support.h"
#include "support/model_builder.h"
#include "support/scripted_answerer.h"
#include "support/named_child.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace servicestest;
using testsupport::named;

namespace {

// Opens the ZIP for reading and returns the named member decoded from Windows-1252. A negative
// IndexOf gives an empty string, so the callers check absence with isEmpty(); an empty member and
// a missing one therefore look the same.
QString ZipMember(const QString& aZip, const QString& aName)
{
    TZipFile lZip;
    lZip.Open(aZip, TZipMode::zmRead);
    const int lIndex = lZip.IndexOf(aName);
    return lIndex < 0 ? QString() : Cp1252ToString(lZip.Read(lIndex));
}

// The order ZIP checked by two other readers: unzip and Python's zipfile.
void CrossRead(const QString& aZip, const QStringList& aMembers)
{
    // unzip -t tests the data of every member; a nonzero exit fails the check and prints the
    // tool's output beside it.
    QProcess lUnzip;
    lUnzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), aZip});
    // ASSERT in a void helper only leaves the helper: without a finished process there is no exit
    // code to read, and the calling test carries on with its other checks.
    ASSERT_TRUE(lUnzip.waitForFinished(testsupport::kPatientWaitMs));
    EXPECT_EQ(lUnzip.exitCode(), 0) << lUnzip.readAll().toStdString();
    QProcess lPython;
    // The script takes the ZIP path as sys.argv[1]. zipfile's testzip returns None only when every
    // member passes its CRC check; the script then prints the member names one per line.
    lPython.start(Python(), {QStringLiteral("-c"),
                             QStringLiteral("import sys, zipfile\n"
                                            "z = zipfile.ZipFile(sys.argv[1])\n"
                                            "assert z.testzip() is None\n"
                                            "print('\\n'.join(z.namelist()))\n"),
                             aZip});
    ASSERT_TRUE(lPython.waitForFinished(testsupport::kPatientWaitMs));
    ASSERT_EQ(lPython.exitCode(), 0) << lPython.readAllStandardError().toStdString();
    // SkipEmptyParts drops the empty piece after the trailing newline. Names are compared
    // case-insensitively, so a member stored in upper case would still pass.
    const QStringList lNames = QString::fromUtf8(lPython.readAllStandardOutput())
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& lMember : aMembers)
        EXPECT_TRUE(lNames.contains(lMember, Qt::CaseInsensitive)) << lMember.toStdString();
}

// One demo document for the file's tests (built once).
class PrintOrderExportTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test and builds the document with 12 lenses, 6 coatings
    // and 2 pages into sDir. Every test then opens its own PriceListDocument on that same file.
    static void SetUpTestSuite()
    {
        sDir = new testsupport::TempDir;
        DemoDocumentOptions lOptions;
        lOptions.Lenses = 12;
        lOptions.Coatings = 6;
        lOptions.Pages = 2;
        BuildDemoDocument(lOptions, sDir->file(QStringLiteral("demo.kvg")));
    }
    // Frees the shared directory after the last test and resets the pointer, so a second run of
    // the suite in the same process starts again from null.
    static void TearDownTestSuite()
    {
        delete sDir;
        sDir = nullptr;
    }
    // FData is new for every test, so the settings file and any ZIP written there start empty. The
    // settings clock and the clock set in Commands() return the same moment, so file names and
    // stored order dates built from either agree.
    void SetUp() override
    {
        ASSERT_TRUE(FDoc.open(sDir->file(QStringLiteral("demo.kvg"))));
        FIni = std::make_unique<TVyn6ViewerIni>(FData.path());
        FIni->SetClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12)); });
    }
    // Builds commands over the fixture's document and settings, passing null as the third
    // argument. StartUpload only appends the kind and the ZIP path to FUploads, so tests can count
    // hand-overs without a network. The lambda captures this, so the commands must not outlive the
    // fixture.
    PrintOrderCommands Commands()
    {
        PrintOrderCommands lCommands(FDoc, *FIni, nullptr);
        lCommands.Clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12)); };
        lCommands.StartUpload = [this](int aKind, const QString& aZip) {
            FUploads.append({aKind, aZip});
        };
        return lCommands;
    }

    // Created and freed by the static suite hooks and shared by every test in the suite.
    static testsupport::TempDir* sDir;
    testsupport::TempDir FData;
    PriceListDocument FDoc;
    std::unique_ptr<TVyn6ViewerIni> FIni;
    // One entry per hand-over: the upload kind as an int and the ZIP path.
    QList<QPair<int, QString>> FUploads;
};
testsupport::TempDir* PrintOrderExportTest::sDir = nullptr;

} // namespace

TEST(PrintOrderNames, ZipNameTable)
{
    Tvyn6Dataobject lRoot;
    ModelBuilder lBuild(lRoot);
    Tvyn6DataAdresse* lAddress = lBuild.AddAddress(QStringLiteral("MGO"), QStringLiteral("X1"),
                                                   QStringLiteral("DE"), QStringLiteral("Maker"));
    lAddress->SetGueltigAb(EncodeDate(2024, 3, 5));
    const QString lLang = PrintOrderNamePart(lAddress->Rm2Sprachversion());
    // The expected head is made of the manufacturer code, X1, the language part derived from the
    // address, the country, the validity date as yyyyMMdd and -1.
    const QString lHead = QStringLiteral("MGO-X1-") + lLang + QStringLiteral("-DE-20240305-1");
    const QDateTime lTime(QDate(2026, 12, 14), QTime(9, 8, 7));

    // Each case sets two edition flags and a raw customer number and gives the expected customer
    // part. The SetIsTandrelDePreisliste flag keeps digits only (AB-12 34 gives 1234), and the
    // SetIsWolkrathPreisliste flag keeps letters and digits (AB1234). With that flag Ä/../9 gives
    // 9, so the umlaut is dropped as well. With neither flag the part is empty.
    struct Case {
        bool Tandrel, Wolkrath;
        const char* CustomerNumber;
        const char* Part;
    } const lCases[] = {
        {true, false, "AB-12 34", "1234"},
        {false, true, "AB-12 34", "AB1234"},
        {false, true, "Ä/../9", "9"},
        {false, false, "AB-12 34", ""}, // Nuvik, Sorbel: none
    };
    testsupport::TempDir lTemp;
    for (const Case& c : lCases) {
        // Each case opens a fresh settings object on the same directory; both flags and the number
        // are set explicitly every time, so the previous case's values are overwritten.
        TVyn6ViewerIni lIni(lTemp.path());
        lIni.SetIsTandrelDePreisliste(c.Tandrel);
        lIni.SetIsWolkrathPreisliste(c.Wolkrath);
        lIni.SetOptiker_KdNr(QString::fromUtf8(c.CustomerNumber));
        EXPECT_EQ(PrintOrderCustomerPart(lIni), QLatin1String(c.Part)) << c.CustomerNumber;
        // With true, the name is the head, a dot, the customer part, a dot and the time as
        // yyyy-MM-dd-hh-mm-ss; an empty part therefore yields two dots in a row.
        EXPECT_EQ(PrintOrderZipFileName(DocumentAddressOf(*lAddress), true,
                                        PrintOrderCustomerPart(lIni), lTime),
                  lHead + QLatin1Char('.') + QLatin1String(c.Part)
                      + QStringLiteral(".2026-12-14-09-08-07.zip"));
    }
    // With false, neither the customer part nor the time is appended, even though a time is
    // passed.
    EXPECT_EQ(PrintOrderZipFileName(DocumentAddressOf(*lAddress), false, QString(), lTime),
              lHead + QStringLiteral(".zip"));

    // Parts from the document keep letters, digits, "_" and "-" only.
    lAddress->SetHerstellerCode(QStringLiteral("../M\\G:O"));
    // Together with the manufacturer code "../M\\G:O" filtering down to MGO, the blank in "D E" is
    // dropped, giving DE.
    lAddress->SetLand(QStringLiteral("D E"));
    EXPECT_TRUE(PrintOrderZipFileName(DocumentAddressOf(*lAddress), false, QString(), lTime)
                    .startsWith(QStringLiteral("MGO-X1-") + lLang + QStringLiteral("-DE-")));
    // The check pins the id's shape (the prefix and exactly three dots) without fixing any
    // particular version.
    EXPECT_TRUE(PrintOrderSoftwareId().startsWith(QStringLiteral("kvvyn6viewer-")));
    EXPECT_EQ(PrintOrderSoftwareId().count(QLatin1Char('.')), 3);
}

TEST(PrintOrderPriceFieldChoice, SchemesTable)
{
    Tvyn6EvynVorgaben lVorgaben;
    // All four schemes are switched off explicitly, so no default of Tvyn6EvynVorgaben can fill a
    // field.
    lVorgaben.SetKalkulationsSchemaFormelToolEnabled(false);
    lVorgaben.SetKalkulationsSchemaEinfacheKalkulationEnabled(false);
    lVorgaben.SetKalkulationsSchemaSchweizLevel12Enabled(false);
    lVorgaben.SetKalkulationsSchemaFormelToolSchweizEnabled(false);
    // With no scheme on, all five fields stay pftNichtGefuellt and the head is not rewritten,
    // whether or not the list flag is set.
    for (bool lList : {false, true}) {
        const PrintOrderPriceFields f = ChoosePrintOrderPriceFields(lVorgaben, lList);
        for (Tvyn6PreisFeldTyp p : f.P)
            EXPECT_EQ(p, pftNichtGefuellt);
        EXPECT_FALSE(f.RewriteHead);
    }
    // With FormelToolSchweiz alone, P and H differ only in slots 3 and 4. H is what the export
    // test below finds in head.dat once RewriteHead is set.
    lVorgaben.SetKalkulationsSchemaFormelToolSchweizEnabled(true);
    PrintOrderPriceFields f = ChoosePrintOrderPriceFields(lVorgaben, false);
    EXPECT_EQ(f.P, (std::array<Tvyn6PreisFeldTyp, 5>{pftListenEk, pftBonusEk, pftKalkVK, pftKalkVK,
                                                     pftKalkVK}));
    EXPECT_TRUE(f.RewriteHead);
    EXPECT_EQ(f.H, (std::array<Tvyn6PreisFeldTyp, 5>{pftListenEk, pftBonusEk, pftKalkVK,
                                                     pftKalkVkChLevel1, pftKalkVkChLevel2}));
    // With the list flag the head is left as written, and slot 1 of P becomes pftEmpfVkChLevel1.
    f = ChoosePrintOrderPriceFields(lVorgaben, true);
    EXPECT_FALSE(f.RewriteHead);
    EXPECT_EQ(f.P[1], pftEmpfVkChLevel1);
    // A later scheme overrides only the fields it names.
    lVorgaben.SetKalkulationsSchemaFormelToolEnabled(true);
    // With FormelTool also on, slots 2 and 3 become pftEmpfVk and pftBonusEk. Slot 4 keeps the
    // pftKalkVK from the Schweiz scheme, and RewriteHead stays set.
    f = ChoosePrintOrderPriceFields(lVorgaben, false);
    EXPECT_EQ(f.P, (std::array<Tvyn6PreisFeldTyp, 5>{pftListenEk, pftBonusEk, pftEmpfVk, pftBonusEk,
                                                     pftKalkVK}));
    EXPECT_TRUE(f.RewriteHead);
    lVorgaben.SetKalkulationsSchemaFormelToolEnabled(false);
    lVorgaben.SetKalkulationsSchemaFormelToolSchweizEnabled(false);
    lVorgaben.SetKalkulationsSchemaSchweizLevel12Enabled(true);
    // SchweizLevel12 alone fills slots 2 and 3 with the two level prices and leaves slot 4
    // unfilled.
    f = ChoosePrintOrderPriceFields(lVorgaben, false);
    EXPECT_EQ(f.P, (std::array<Tvyn6PreisFeldTyp, 5>{pftListenEk, pftBonusEk, pftKalkVkChLevel1,
                                                     pftKalkVkChLevel2, pftNichtGefuellt}));
}

TEST_F(PrintOrderExportTest, WolkrathExportCarriesTheOrderFileAndTheRewrittenHead)
{
    // This is the non-list export case: the SetIsWolkrathPreisliste edition with a customer
    // number, and only FormelToolSchweiz on in the document's own Vorgaben. That is the scheme
    // whose H differs from P.
    FIni->SetIsWolkrathPreisliste(true);
    FIni->SetOptiker_KdNr(QStringLiteral("W-77"));
    Tvyn6EvynVorgaben& lVorgaben = DocumentAccess::root(FDoc).EvynVorgaben();
    lVorgaben.SetKalkulationsSchemaFormelToolEnabled(false);
    lVorgaben.SetKalkulationsSchemaEinfacheKalkulationEnabled(false);
    lVorgaben.SetKalkulationsSchemaFormelToolSchweizEnabled(true);
    const QString lZip = FData.file(QStringLiteral("export.zip"));
    // false is the list flag, so head.dat should carry H. The ZIP is then checked by the two
    // external readers and by TZipFile.
    ASSERT_TRUE(ExportWithPrintOrder(FDoc, lVorgaben, *FIni, false, lZip, rm2_6_10_2));
    CrossRead(lZip, {QStringLiteral("printorder.dat"), QStringLiteral("head.dat")});
    EXPECT_TRUE(ZipMember(lZip, QStringLiteral("printorder.dat"))
                    .startsWith(QStringLiteral("Lieferant=Wolkrath\r\nKundennummer=W-77\r\n")));
    TRm2DataHead lHead;
    // head.dat is split on CRLF and parsed back into a TRm2DataHead, so the test compares fields
    // rather than raw text.
    lHead.LoadFromStrings(
        ZipMember(lZip, QStringLiteral("head.dat")).split(QStringLiteral("\r\n")));
    EXPECT_EQ(lHead.Preisfeldtyp,
              (std::array<Tvyn6PreisFeldTyp, 5>{pftListenEk, pftBonusEk, pftKalkVK,
                                                pftKalkVkChLevel1, pftKalkVkChLevel2}));
    EXPECT_TRUE(lHead.SoftwareID.startsWith(QStringLiteral("kvvyn6viewer-")));
    // uidmanufacturer holds the ZIP's file name only, not the full path that was passed in.
    EXPECT_EQ(lHead.uidmanufacturer, QStringLiteral("export.zip"));

    // List prices: head as the writer wrote it; another edition: no order file.
    FIni->SetIsWolkrathPreisliste(false);
    // The same ZIP path is written again, now with the SetIsAstrevPreisliste edition, the list
    // flag set and another format version.
    FIni->SetIsAstrevPreisliste(true);
    ASSERT_TRUE(ExportWithPrintOrder(FDoc, lVorgaben, *FIni, true, lZip, rm2_6_10_3));
    EXPECT_TRUE(ZipMember(lZip, QStringLiteral("printorder.dat")).isEmpty());
    lHead.LoadFromStrings(
        ZipMember(lZip, QStringLiteral("head.dat")).split(QStringLiteral("\r\n")));
    // Under the list flag the head keeps the writer's fields, so slot 3 is not the level-1 price
    // that H would put there.
    EXPECT_NE(lHead.Preisfeldtyp[3], pftKalkVkChLevel1);
}

TEST_F(PrintOrderExportTest, CommandsNameCheckAndHandOver)
{
    // The messages the commands show while lScope lives are collected in lMessages.Messages, so
    // the test can compare their texts.
    MessageRecorder lMessages;
    ScopedDialogAnswerer lScope(lMessages);
    PrintOrderCommands lCommands = Commands();

    // Tandrel without customer number: the message, nothing written.
    FIni->SetIsTandrelDePreisliste(true);
    // Without a customer number the SetIsTandrelDePreisliste edition stops: it returns an empty
    // path, shows one message asking for the number, and leaves no ZIP in the data directory.
    EXPECT_TRUE(lCommands.SendPrintOrder(false, pokTandrelDe).isEmpty());
    EXPECT_EQ(lMessages.Messages,
              QStringList{QStringLiteral(
                  "Bitte geben Sie zuerst in der Konfiguration Ihre Kundennummer ein!")});
    EXPECT_TRUE(QDir(FData.path()).entryList({QStringLiteral("*.zip")}).isEmpty());
    FIni->SetIsTandrelDePreisliste(false);

    // Nuvik: the ZIP in the data directory with two dots before the time.
    FIni->SetIsNuvikPreisliste(true);
    // This edition's customer part is empty, so the name has two dots before the time. The ZIP
    // goes straight into the data directory and is handed to StartUpload with kind pokNuvik.
    const QString lZip = lCommands.SendPrintOrder(false, pokNuvik);
    ASSERT_FALSE(lZip.isEmpty());
    EXPECT_EQ(QFileInfo(lZip).absolutePath(), QFileInfo(FData.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(lZip).fileName().endsWith(QStringLiteral("-1..2026-12-14-10-11-12.zip")))
        << lZip.toStdString();
    ASSERT_EQ(FUploads.size(), 1);
    EXPECT_EQ(FUploads[0], qMakePair(int(pokNuvik), lZip));
    EXPECT_TRUE(ZipMember(lZip, QStringLiteral("printorder.dat"))
                    .startsWith(QStringLiteral("Lieferant=NUVIK\r\n")));

    // A plain export goes where the user chose, without upload; cancel writes nothing.
    QString lProposed;
    // The chooser records the proposed name and returns a path without an extension; the command
    // appends .zip, so mine becomes mine.zip.
    lCommands.ChooseExportFile = [&](const QString& aProposed) {
        lProposed = aProposed;
        return FData.file(QStringLiteral("mine"));
    };
    EXPECT_EQ(lCommands.SendPrintOrder(true, pokExport), FData.file(QStringLiteral("mine.zip")));
    // The proposal holds neither a customer part nor a time: it has no "..", and it ends in
    // -1.zip. FUploads staying at one shows that a plain export does not upload.
    EXPECT_FALSE(lProposed.contains(QStringLiteral("..")));
    EXPECT_TRUE(lProposed.endsWith(QStringLiteral("-1.zip")));
    EXPECT_EQ(FUploads.size(), 1);
    // An empty choice acts as a cancel: the command returns an empty path.
    lCommands.ChooseExportFile = [](const QString&) { return QString(); };
    EXPECT_TRUE(lCommands.SendPrintOrder(true, pokExport).isEmpty());

    // A failed export says why and starts no upload.
    lMessages.Messages.clear();
    // A target inside a directory that does not exist makes the write fail, and exactly one
    // message starting with the failure text is shown.
    lCommands.ChooseExportFile = [&](const QString&) {
        return FData.file(QStringLiteral("missing/dir/x.zip"));
    };
    EXPECT_TRUE(lCommands.SendPrintOrder(false, pokExport).isEmpty());
    ASSERT_EQ(lMessages.Messages.size(), 1);
    EXPECT_TRUE(lMessages.Messages[0].startsWith(QStringLiteral("Der Export ist fehlgeschlagen:")));
    // Pointing the data directory at a folder that does not exist makes the upload path fail too:
    // no second hand-over, and a second message.
    FIni->SetDataDir(FData.file(QStringLiteral("gone")));
    EXPECT_TRUE(lCommands.SendPrintOrder(false, pokNuvik).isEmpty());
    EXPECT_EQ(FUploads.size(), 1);
    EXPECT_EQ(lMessages.Messages.size(), 2);
}

// The export shows its progress through the dialog service; cancelling
// writes nothing and asks nothing more, a progress call that cancels half
// way leaves the file as it was.
TEST_F(PrintOrderExportTest, ExportProgressCanBeCancelled)
{
    ScriptedDialogAnswerer lAnswerer;
    ScopedDialogAnswerer lScope(lAnswerer);
    PrintOrderCommands lCommands = Commands();
    const QString lTarget = FData.file(QStringLiteral("mine.zip"));
    lCommands.ChooseExportFile = [&](const QString&) { return lTarget; };

    // Cancelling the progress dialog the first time it is shown aborts the export. The command
    // returns empty, one progress dialog was shown, no question was asked, and the target is never
    // created.
    lAnswerer.OnProgress = [](QProgressDialog& aDialog) { aDialog.cancel(); };
    EXPECT_TRUE(lCommands.SendPrintOrder(true, pokExport).isEmpty());
    EXPECT_EQ(lAnswerer.ProgressShown(), 1);
    EXPECT_EQ(lAnswerer.Asked(), 0);  // no message after a cancel
    EXPECT_FALSE(QFileInfo::exists(lTarget));

    // Without the hook the export completes. Its bytes are kept so the file can be compared after
    // the interrupted rewrite below.
    lAnswerer.OnProgress = nullptr;
    EXPECT_EQ(lCommands.SendPrintOrder(true, pokExport), lTarget);
    EXPECT_EQ(lAnswerer.ProgressShown(), 2);
    EXPECT_EQ(lAnswerer.Asked(), 0);
    const QByteArray lBefore = [&] {
        QFile f(lTarget);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_FALSE(lBefore.isEmpty());

    // Cancelled while the archive is written.
    std::vector<double> lSeen;
    const std::array<int, 5> lIds{1, 2, 3, 4, 5};
    EXPECT_FALSE(WriteOrderExportZip(FDoc, lTarget, {}, false, nullptr, lIds,
                                     QStringLiteral("x"), QString(), rm2_6_10_3,
                                     [&](double aDone) {
                                         lSeen.push_back(aDone);
                                         return aDone < 0.5;
                                     }));
    // At least three reports, the last one above 0.2, show that the cancel came part way through
    // rather than at the start.
    ASSERT_GE(lSeen.size(), 3u);
    EXPECT_GT(lSeen.back(), 0.2);
    QFile f(lTarget);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The target keeps exactly its previous bytes, and it is still the only file in the data
    // directory matching mine*.
    EXPECT_EQ(f.readAll(), lBefore);
    EXPECT_EQ(QDir(FData.path()).entryList({QStringLiteral("mine*")}, QDir::Files),
              QStringList{QStringLiteral("mine.zip")});
}

TEST_F(PrintOrderExportTest, ExportFileIsAskedThroughTheDialogService)
{
    // The commands are built directly, so the default ChooseExportFile is used. The scripted
    // answer rejects whatever dialog appears and records whether it was a QFileDialog.
    PrintOrderCommands lCommands(FDoc, *FIni, nullptr);
    ScriptedDialogAnswerer lAnswerer;
    bool lFileDialog = false;
    lAnswerer.Then([&](QDialog& aDialog) {
        lFileDialog = qobject_cast<QFileDialog*>(&aDialog) != nullptr;
        return int(QDialog::Rejected);
    });
    ScopedDialogAnswerer lScope(lAnswerer);
    // A rejected file dialog yields an empty path after exactly one dialog.
    EXPECT_TRUE(lCommands.ChooseExportFile(FData.file(QStringLiteral("x.zip"))).isEmpty());
    EXPECT_EQ(lAnswerer.Asked(), 1);
    EXPECT_TRUE(lFileDialog);
}

TEST_F(PrintOrderExportTest, XfdfCommandPreparesItsFolderAndEndsWithItsError)
{
    PrintOrderCommands lCommands = Commands();
    // In this setup OpenPdfPriceList must throw EkvException with the XFDF error text; FAIL marks
    // the test if the call returns normally.
    try {
        lCommands.OpenPdfPriceList();
        FAIL() << "no error";
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fehler beim Erzeugen der XFDF-Dateien"));
    }
    // The call fails, yet the XFDF folder has already been created by the time it does.
    EXPECT_TRUE(QFileInfo(FIni->XfdfDir()).isDir());
}

TEST_F(PrintOrderExportTest, SorbelOrderOfTheDemoDocumentArrivesByFtp)
{
    testsupport::TempDir lFtpDir;
    // A local FTP server in mode normal serves the root folder and logs to ftp.log. A positive
    // port shows it has started.
    FtpServer lServer(QStringLiteral("normal"), lFtpDir.file(QStringLiteral("root")),
                      lFtpDir.file(QStringLiteral("ftp.log")));
    ASSERT_GT(lServer.Port(), 0);
    const QString lSection = QStringLiteral("FtpUpload");
    // Keys in the FtpUpload section of the settings point this edition's upload at the local
    // server, with the server's user and password.
    FIni->WriteText(lSection, QStringLiteral("SorbelHost"), QStringLiteral("127.0.0.1"));
    FIni->WriteInt(lSection, QStringLiteral("SorbelPort"), lServer.Port());
    FIni->WriteText(lSection, QStringLiteral("SorbelUser"), FtpServer::User());
    FIni->WriteText(lSection, QStringLiteral("SorbelPasswort"), FtpServer::Password());
    FIni->SetIsSorbelPreisliste(true);
    FIni->SetOptiker_KdNr(QStringLiteral("123456"));

    ScriptedDialogAnswerer lAnswers;
    // The only expected dialog is the send dialog: the answer sets the quantity to 4 and clicks
    // send. The dynamic_cast to a reference throws std::bad_cast if any other dialog comes first.
    lAnswers.Then([](QDialog& aDialog) {
        auto& lDialog = dynamic_cast<TFormSorbelFtpDialog&>(aDialog);
        named<QSpinBox>(lDialog, "quantityEdit")->setValue(4);
        named<QPushButton>(lDialog, "sendButton")->click();
        return 0;
    });
    ScopedDialogAnswerer lScope(lAnswers);
    PrintOrderCommands lCommands(FDoc, *FIni, nullptr);
    // The commands are built directly, not through Commands(), so StartUpload is not replaced and
    // a real upload window opens.
    lCommands.PrintOrder();
    EXPECT_EQ(lAnswers.Unexpected(), 0);

    TFormFtpUpload* lWindow = nullptr;
    // The upload window is found among the top-level widgets. If it has not finished by then, the
    // test waits up to 20 seconds for Done.
    for (QWidget* lWidget : QApplication::topLevelWidgets())
        if (auto* lUpload = qobject_cast<TFormFtpUpload*>(lWidget))
            lWindow = lUpload;
    ASSERT_NE(lWindow, nullptr);
    if (!lWindow->Finished()) {
        QSignalSpy lDone(lWindow, &TFormFtpUpload::Done);
        ASSERT_TRUE(lDone.wait(20000));
    }
    ASSERT_TRUE(lWindow->Success()) << lWindow->ErrorMessage().toStdString();
    EXPECT_EQ(named<QLabel>(*lWindow, "statusLabel")->text(), QStringLiteral("Ihre Bestellung wurde versendet"));

    // Exactly one ZIP is in the data directory, and the copy on the server's root has identical
    // bytes.
    const QStringList lZips = QDir(FData.path()).entryList({QStringLiteral("*.zip")});
    ASSERT_EQ(lZips.size(), 1);
    const QString lZip = FData.file(lZips[0]);
    EXPECT_EQ(ReadFile(lFtpDir.file(QStringLiteral("root/") + lZips[0])), ReadFile(lZip));
    const QString lOrder = ZipMember(lZip, QStringLiteral("printorder.dat"));
    // The quantity entered in the dialog reaches the order file inside the sent ZIP.
    EXPECT_TRUE(lOrder.contains(
        QStringLiteral("\r\nAnzahl_Ausdrucke=4\r\nRechnungsbetrag=655.28 CHF\r\n")));
    // A protocol file beside the ZIP logs the FTP requests, and the server password must not
    // appear in it.
    const QByteArray lProtocol = ReadFile(lZip + QStringLiteral(".protokoll.txt"));
    EXPECT_TRUE(lProtocol.contains("OnRequestDone. RqType = 18    ErrCode = 0"));
    EXPECT_FALSE(lProtocol.contains(FtpServer::Password().toLatin1()));

    lWindow->close(); // frees itself
    // Deletion after close is deferred, so the posted DeferredDelete events are delivered here
    // before checking that no upload window remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* lWidget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFormFtpUpload*>(lWidget), nullptr);
}

TEST_F(PrintOrderExportTest, PrintOrderCommandPicksTheDialogAndKindOfTheEdition)
{
    FIni->SetOptiker_KdNr(QStringLiteral("12345"));
    // Accepts any dialog that comes.
    auto lAccept = [](QDialog& aDialog) {
        aDialog.accept();
        return int(QDialog::Accepted);
    };
    // Casts to the dialog expected for this edition, which throws std::bad_cast for any other
    // dialog. It then ticks the terms box and presses OK.
    auto lTickAndOk = [](QDialog& aDialog) {
        auto& lDialog = dynamic_cast<TFormTandrelFtpDialog&>(aDialog);
        named<QCheckBox>(lDialog, "termsAcceptedCheck")->click();
        named<QPushButton>(lDialog, "okButton")->click();
        return 0;
    };
    PrintOrderCommands lCommands = Commands();

    // Tandrel DE: the dialog, then the question; "No" stops the order.
    FIni->SetIsTandrelDePreisliste(true);
    {
        ScriptedDialogAnswerer lAnswers;
        // The dialog comes first, then a yes/no question. Answering No records no upload, and no
        // dialog arrives that the script did not expect.
        lAnswers.Then(lTickAndOk).ThenAnswer(kvMrNo);
        ScopedDialogAnswerer lScope(lAnswers);
        lCommands.PrintOrder();
        EXPECT_TRUE(FUploads.isEmpty());
        EXPECT_EQ(lAnswers.Unexpected(), 0);
    }
    {
        ScriptedDialogAnswerer lAnswers;
        // Answering Yes gives one upload of kind pokTandrelDe. Its name carries the customer
        // number and the fixed time, and the order date is stored as dd.MM.yyyy hh:mm.
        lAnswers.Then(lTickAndOk).ThenAnswer(kvMrYes);
        ScopedDialogAnswerer lScope(lAnswers);
        lCommands.PrintOrder();
        ASSERT_EQ(FUploads.size(), 1);
        EXPECT_EQ(FUploads.last().first, int(pokTandrelDe));
        EXPECT_TRUE(
            FUploads.last().second.contains(QStringLiteral("-1.12345.2026-12-14-10-11-12.zip")));
        EXPECT_EQ(FIni->GetBestellparameterBestelldatum(), QStringLiteral("14.12.2026 10:11"));
    }
    FIni->SetIsTandrelDePreisliste(false);

    // Each case sets an edition on fresh settings, says whether the cloud export or the print
    // order runs, and gives the single upload kind that must result.
    struct Case {
        std::function<void(TVyn6ViewerIni&)> Edition;
        bool Cloud;
        int Kind;
    } const lCases[] = {
        {[](TVyn6ViewerIni& i) { i.SetIsTandrelAtPreisliste(true); }, true, pokTandrelAtCloud},
        {[](TVyn6ViewerIni& i) { i.SetIsTandrelDePreisliste(true); }, true, pokTandrelDeCloud},
        {[](TVyn6ViewerIni& i) {
             i.SetIsWolkrathPreisliste(true);
             // pokWolkrathCh is reached here with both the base flag and the CH flag set.
             i.SetIsWolkrathCHPreisliste(true);
         },
         false, pokWolkrathCh},
    };
    for (const Case& c : lCases) {
        testsupport::TempDir lData;
        TVyn6ViewerIni lIni(lData.path());
        lIni.SetOptiker_KdNr(QStringLiteral("12345"));
        c.Edition(lIni);
        // This is a separate command object over the case's own settings. Its StartUpload only
        // records kinds, because Commands() is bound to FIni.
        PrintOrderCommands lOther(FDoc, lIni, nullptr);
        QList<int> lKinds;
        lOther.StartUpload = [&lKinds](int aKind, const QString&) { lKinds.append(aKind); };
        ScriptedDialogAnswerer lAnswers;
        lAnswers.Then(lAccept);
        ScopedDialogAnswerer lScope(lAnswers);
        if (c.Cloud)
            lOther.CloudExport();
        else
            lOther.PrintOrder();
        EXPECT_EQ(lKinds, QList<int>{c.Kind});
        EXPECT_EQ(lAnswers.Unexpected(), 0);
    }
}
