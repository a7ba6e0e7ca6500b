// Importing an RM2 container into the demo document: the prices on the
// pages follow the container, its copy becomes the alternative price file,
// the order file's settings are written without a question, and every
// refused or failed import leaves document, alternative file and settings as
// they were. Removing the imported data deletes the file, so the
// next start shows the document's own prices again. The lens selection
// keeps the user's choices across an import and prices them once, when the
// import is complete.
#include "viewer/import/rm2_import.h"

#include "base/controls/message_dialog.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/app/price_query.h"
#include "document/records/variables.h"
#include "document/root/designer_base_object.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "rm2_generator/rm2_generator.h"
#include "services/print_orders/print_order_file.h"
#include "support/lens_selection_probe.h"
#include "support/scoped_settings.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"
#include "viewer/lens_selection/lens_selection_frame.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// The generator options the demo document's data model was made with.
Rm2GeneratorOptions DemoRm2Options()
{
    const DemoDocumentOptions lDemo;
    Rm2GeneratorOptions o;
    o.Lenses = lDemo.Lenses;
    o.Coatings = lDemo.Coatings;
    o.Seed = lDemo.Seed;
    o.HerstellerCode = lDemo.HerstellerCode;
    o.Land = lDemo.Land;
    return o;
}

// The record with every lens price doubled.
Rm2GeneratedRecord Doubled(Rm2GeneratedRecord aRecord)
{
    for (Rm2GeneratedLens& lLens : aRecord.Lenses)
        for (qint32& lUnits : lLens.PriceUnits)
            lUnits *= 2;
    return aRecord;
}

const QByteArray kOrderFile =
    "Lieferant=Wolkrath\r\nKundennummer=12345678\r\nName=Optik Import\r\n";

QString MessageOf(QDialog& aDialog)
{
    auto* lBox = dynamic_cast<TFormKVMessageDlg*>(&aDialog);
    return lBox != nullptr ? lBox->LabInfo->text() : QString();
}

// A lens of the record with a price at plano and its first diameter.
struct PricedLens {
    QString Code;
    Tvyn6Durchmesser Durchmesser;
    double Price = 0;
};

PricedLens FirstPricedLens(const Rm2GeneratedRecord& aRecord)
{
    for (const Rm2GeneratedLens& lLens : aRecord.Lenses) {
        if (lLens.Diameters.empty())
            continue;
        const auto lPrice = aRecord.ExpectedLensPrice(lLens.Code(), lLens.Diameters[0], 0, 0, 1);
        if (lPrice && *lPrice > 0)
            return {lLens.Code(), lLens.Diameters[0], *lPrice};
    }
    return {};
}

class Rm2Import : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sDir = new TempDir;
        BuildDemoDocument(DemoDocumentOptions(), sDir->file("demo.kvg"));
        const Rm2GeneratedRecord lRecord = Rm2GenerateRecord(DemoRm2Options());
        sLens = FirstPricedLens(lRecord);
        Rm2MemberLines lMembers = Rm2MemberTexts(Doubled(lRecord));
        Rm2WriteContainer(lMembers, sDir->file("doubled.zip"), Rm2EntryTime(lRecord));
        lMembers.insert("printorder.dat",
                        QString::fromLatin1(kOrderFile).split("\r\n", Qt::SkipEmptyParts));
        Rm2WriteContainer(lMembers, sDir->file("order.zip"), Rm2EntryTime(lRecord));
    }
    static void TearDownTestSuite()
    {
        delete sDir;
        sDir = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(sLens.Price > 0);
        ASSERT_TRUE(fDoc.open(sDir->file("demo.kvg")));
        fIni.SetOptiker_Name("Optik Vorher");
        fIni.SetIsWolkrathPreisliste(true);
        testsupport::writeAll(fIni.vyn6Rm2AltFile(), "earlier import");
        fServices.ReadPrintOrderData = [](const QByteArray& aZip, TVyn6ViewerIni& aIni) {
            ReadPrintOrderFromZipData(aZip, aIni);
        };
        fServices.AssignImportedSellingPrices = [this] { ++fAssigned; };
        fServices.ApplyCalculationInput = [this] { ++fApplied; };
        fServices.RefreshButtons = [this] { ++fRefreshed; };
    }

    double LensPrice() const
    {
        PriceRequest r;
        r.GlasEdv = sLens.Code;
        r.Durchmesser = sLens.Durchmesser;
        r.PreisbezeichnungsId = 1;
        const auto lAnswer = PriceQuery(fDoc).price(r);
        return lAnswer ? lAnswer->Glaspreis : -1;
    }

    // A container made from the demo options changed by aChange.
    QString Container(const QString& aName,
                      const std::function<void(Rm2GeneratorOptions&)>& aChange)
    {
        Rm2GeneratorOptions o = DemoRm2Options();
        aChange(o);
        const QString lFile = fDir.file(aName);
        Rm2WriteContainer(Rm2GenerateRecord(o), lFile);
        return lFile;
    }

    static TempDir* sDir;
    static PricedLens sLens;
    testsupport::ScopedLanguage fLanguage{kvLtDe};
    TempDir fDir;
    TVyn6ViewerIni fIni{fDir.path()};
    PriceListDocument fDoc;
    Rm2ImportServices fServices;
    ScriptedDialogAnswerer fAnswerer;
    ScopedDialogAnswerer fScoped{fAnswerer};
    int fAssigned = 0;
    int fApplied = 0;
    int fRefreshed = 0;
};

TempDir* Rm2Import::sDir = nullptr;
PricedLens Rm2Import::sLens;

TEST_F(Rm2Import, ImportTakesThePricesCopiesTheFileAndTheOrderFilesSettings)
{
    const QString lFile = sDir->file("order.zip");
    ASSERT_NEAR(LensPrice(), sLens.Price, 0.005);
    fAnswerer
        .Then([](QDialog& d) {
            EXPECT_TRUE(MessageOf(d).contains("importierte Verkaufspreis"));
            return int(kvMrYes);
        })
        .Then([](QDialog& d) {
            EXPECT_EQ(MessageOf(d),
                      "Die Datei wurde geladen. Alle Gläser sind der Standardformel zugewiesen");
            return int(kvMrOk);
        });

    Rm2Importer lImporter(fDoc, fIni, fServices);
    ASSERT_TRUE(lImporter.ImportRm2File(lFile, true));

    EXPECT_NEAR(LensPrice(), 2 * sLens.Price, 0.005);
    EXPECT_EQ(testsupport::readAll(fIni.vyn6Rm2AltFile()), testsupport::readAll(lFile));
    // The selling prices became imported selling prices.
    const Tvyn6DataPreisbezeichnungsliste& lDesignations =
        *DocumentAccess::root(fDoc).Vyn6Dataobject().Preisbezeichnungsliste();
    bool lImportedVk = false;
    for (int i = 0; i < lDesignations.Count(); ++i)
        lImportedVk = lImportedVk || lDesignations.Items(i)->Preisfeldtyp() == pftImportierterVK;
    EXPECT_TRUE(lImportedVk);
    // The order file's values were written; the only question was the one
    // about the selling prices.
    EXPECT_EQ(fIni.GetOptiker_Name(), "Optik Import");
    EXPECT_EQ(fIni.GetOptiker_KdNr(), "12345678");
    EXPECT_EQ(DocumentAccess::root(fDoc).VariablenListe().GetEvynVariablen(gdrwName), "Optik Import");
    EXPECT_EQ(fAssigned, 1);
    EXPECT_EQ(fApplied, 1);
    EXPECT_EQ(fRefreshed, 1);
    EXPECT_TRUE(fAnswerer.AllStepsUsed());
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

TEST_F(Rm2Import, AnOrderFileChangesTheSettingsWithoutAQuestionAndAFileWithoutOneKeepsThem)
{
    // No order file: the settings stay; only the question about the selling
    // prices, and No shows nothing.
    fAnswerer.ThenAnswer(kvMrNo);
    ASSERT_TRUE(Rm2Importer(fDoc, fIni, fServices).ImportRm2File(sDir->file("doubled.zip"), true));
    EXPECT_NEAR(LensPrice(), 2 * sLens.Price, 0.005);
    EXPECT_EQ(fIni.GetOptiker_Name(), "Optik Vorher");
    EXPECT_EQ(fAssigned, 0);

    // An order file, without the question: only "loaded" is shown.
    fAnswerer.Then([](QDialog& d) {
        EXPECT_EQ(MessageOf(d), "Die Datei wurde geladen.");
        return int(kvMrOk);
    });
    ASSERT_TRUE(Rm2Importer(fDoc, fIni, fServices).ImportRm2File(sDir->file("order.zip"), false));
    EXPECT_EQ(fIni.GetOptiker_Name(), "Optik Import");
    EXPECT_EQ(fIni.GetOptiker_KdNr(), "12345678");
    EXPECT_EQ(fAnswerer.Asked(), 2);
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

TEST_F(Rm2Import, TheOrderFileIsReadFromTheBytesTheImportHasReadAlready)
{
    const QString lFile = sDir->file("order.zip");
    Rm2ImportServices lServices = fServices;
    QByteArray lHanded;
    lServices.ReadPrintOrderData = [&](const QByteArray& aZip, TVyn6ViewerIni& aIni) {
        lHanded = aZip;
        ReadPrintOrderFromZipData(aZip, aIni);
    };
    fAnswerer.ThenAnswer(kvMrOk);
    ASSERT_TRUE(Rm2Importer(fDoc, fIni, lServices).ImportRm2File(lFile, false));
    EXPECT_EQ(lHanded, testsupport::readAll(lFile));
    EXPECT_NEAR(LensPrice(), 2 * sLens.Price, 0.005);
    EXPECT_EQ(fIni.GetOptiker_Name(), "Optik Import");
    EXPECT_EQ(DocumentAccess::root(fDoc).VariablenListe().GetEvynVariablen(gdrwName), "Optik Import");
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

TEST_F(Rm2Import, RefusedOrFailedImportChangesNothing)
{
    const QString lOtherMaker =
        Container("other.zip", [](Rm2GeneratorOptions& o) { o.HerstellerCode = "XYZ"; });
    const QString lTruncated = fDir.file("truncated.zip");
    const QByteArray lWhole = testsupport::readAll(sDir->file("doubled.zip"));
    testsupport::writeAll(lTruncated, lWhole.left(lWhole.size() / 2));
    const QString lNotThere = fDir.file("missing.zip");

    struct Case {
        const char* Name;
        QString File;
        const char* Message;
    };
    Rm2ImportServices lThrowingReader = fServices;
    lThrowingReader.ReadPrintOrderData = [](const QByteArray&, TVyn6ViewerIni& aIni) {
        aIni.SetOptiker_Name("half written");
        throw EInOutError("printorder.dat: damaged");
    };
    const QList<Case> lCases = {
        {"another manufacturer", lOtherMaker,
         "Die Datei entspricht nicht der Preislistenvorgabe und kann nicht geladen werden"},
        {"truncated container", lTruncated, "Fehler beim laden der RM2-Datei"},
        {"missing file", lNotThere, "Fehler beim laden der RM2-Datei"},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        QString lMessage;
        fAnswerer.Then([&](QDialog& d) {
            lMessage = MessageOf(d);
            return int(kvMrOk);
        });
        EXPECT_FALSE(Rm2Importer(fDoc, fIni, fServices).ImportRm2File(c.File, true));
        EXPECT_TRUE(lMessage.startsWith(c.Message)) << lMessage.toStdString();
        EXPECT_NEAR(LensPrice(), sLens.Price, 0.005);
        EXPECT_EQ(testsupport::readAll(fIni.vyn6Rm2AltFile()), "earlier import");
        EXPECT_EQ(fIni.GetOptiker_Name(), "Optik Vorher");
    }

    // Failures after the file was read: the order file cannot be read, the
    // alternative file cannot be written.
    fAnswerer.ThenAnswer(kvMrOk);
    EXPECT_FALSE(
        Rm2Importer(fDoc, fIni, lThrowingReader).ImportRm2File(sDir->file("order.zip"), true));
    Rm2Importer lNoFolder(fDoc, fIni, fServices);
    lNoFolder.SetAltRm2File(fDir.file("no such folder/alt.dat"));
    fAnswerer.ThenAnswer(kvMrOk);
    EXPECT_FALSE(lNoFolder.ImportRm2File(sDir->file("order.zip"), true));
    EXPECT_NEAR(LensPrice(), sLens.Price, 0.005);
    EXPECT_EQ(testsupport::readAll(fIni.vyn6Rm2AltFile()), "earlier import");
    EXPECT_EQ(fIni.GetOptiker_Name(), "Optik Vorher");
    EXPECT_EQ(fApplied, 0);
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

TEST_F(Rm2Import, MenuCommandAsksForAZipFileAndImportsItWithTheSellingPriceQuestion)
{
    QString lFilter;
    fAnswerer
        .Then([&](QDialog& d) {
            auto& lDialog = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(lDialog.objectName(), "OpenDialogRm2");
            lFilter = lDialog.nameFilters().join(';');
            lDialog.selectFile(sDir->file("doubled.zip"));
            return int(QDialog::Accepted);
        })
        .ThenAnswer(kvMrNo); // the selling-price question
    Rm2Importer(fDoc, fIni, fServices).MiImportStandardformat6xClick();
    EXPECT_EQ(lFilter, "zip (*.zip)");
    EXPECT_NEAR(LensPrice(), 2 * sLens.Price, 0.005);
    EXPECT_TRUE(fAnswerer.AllStepsUsed());

    // Cancelled: nothing is imported.
    testsupport::writeAll(fIni.vyn6Rm2AltFile(), "earlier import");
    fAnswerer.ThenAnswer(QDialog::Rejected);
    Rm2Importer(fDoc, fIni, fServices).MiImportStandardformat6xClick();
    EXPECT_EQ(testsupport::readAll(fIni.vyn6Rm2AltFile()), "earlier import");
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

TEST_F(Rm2Import, ManufacturerCodeInOtherCaseIsAccepted)
{
    const QString lLower =
        Container("lower.zip", [](Rm2GeneratorOptions& o) { o.HerstellerCode = "mgo"; });
    fAnswerer.ThenAnswer(kvMrOk);
    EXPECT_TRUE(Rm2Importer(fDoc, fIni, fServices).ImportRm2File(lLower, false));
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

TEST_F(Rm2Import, RemovingImportedDataDeletesTheFileAndTheNextStartShowsTheOwnPrices)
{
    fAnswerer.ThenAnswer(kvMrOk);
    ASSERT_TRUE(Rm2Importer(fDoc, fIni, fServices).ImportRm2File(sDir->file("doubled.zip"), false));

    // A start with the alternative file merges the imported prices.
    PriceListDocument::OpenOptions lOptions;
    lOptions.AltRm2File = fIni.vyn6Rm2AltFile();
    ASSERT_TRUE(fDoc.open(sDir->file("demo.kvg"), lOptions));
    EXPECT_NEAR(LensPrice(), 2 * sLens.Price, 0.005);

    Rm2Importer lImporter(fDoc, fIni, fServices);
    fAnswerer.ThenAnswer(kvMrNo);
    lImporter.MiImportierteDatenEntfernenClick();
    EXPECT_TRUE(QFile::exists(fIni.vyn6Rm2AltFile()));

    QString lMessage;
    fAnswerer.ThenAnswer(kvMrYes).Then([&](QDialog& d) {
        lMessage = MessageOf(d);
        return int(kvMrOk);
    });
    lImporter.MiImportierteDatenEntfernenClick();
    EXPECT_FALSE(QFile::exists(fIni.vyn6Rm2AltFile()));
    EXPECT_EQ(lMessage.remove('\r'),
              "Importierte Preisdaten wurden entfernt\n\nBitte starten Sie das Programm erneut");
    // The loaded prices stay until the next start, which shows the own ones.
    EXPECT_NEAR(LensPrice(), 2 * sLens.Price, 0.005);
    ASSERT_TRUE(fDoc.open(sDir->file("demo.kvg"), lOptions));
    EXPECT_NEAR(LensPrice(), sLens.Price, 0.005);

    // Without the file: asked, then nothing shown.
    fAnswerer.ThenAnswer(kvMrYes);
    lImporter.MiImportierteDatenEntfernenClick();
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
    EXPECT_TRUE(fAnswerer.AllStepsUsed());
}

// The lens selection set up before an import: while the question about
// the selling prices is open, and while the calculation input is applied
// again, it shows the figures it had; after the import it keeps every
// choice and shows the figures of the new data, priced once.
TEST_F(Rm2Import, LensSelectionKeepsItsChoicesAndShowsItsFiguresUntilTheImportIsComplete)
{
    for (const int lAnswer : {int(kvMrYes), int(kvMrNo)}) {
        SCOPED_TRACE(lAnswer == kvMrYes ? "Ja" : "Nein");
        ASSERT_TRUE(fDoc.open(sDir->file("demo.kvg")));
        fDoc.setPriceKind(dpEK);
        TFrameGlasauswahl f(fDoc, fIni);
        f.resize(1200, 800);
        f.show();
        testsupport::ChooseDemoLensSelection(f, 1);
        LensSelectionModel& m = f.Model();
        ASSERT_FALSE(m.Typ().isEmpty());
        ASSERT_EQ(m.GlasEdv(), "EK5001");
        ASSERT_EQ(m.Side(lsLinks).DurchmesserText(), "70");
        ASSERT_EQ(m.Preisfeld(), "Einkaufspreis");
        const std::string lChoices = testsupport::LensSelectionChoices(f);
        const std::string lFigures = testsupport::LensSelectionFrameFigures(f);
        const LensSelectionSideState lLeft = m.Side(lsLinks);
        ASSERT_GT(lLeft.Preise[0], 0);

        QSignalSpy lCalculated(&m, &LensSelectionModel::pricesCalculated);
        Rm2ImportServices lServices = fServices;
        lServices.ApplyCalculationInput = [&] {
            EXPECT_EQ(lCalculated.count(), 0);
            EXPECT_EQ(testsupport::LensSelectionFrameFigures(f), lFigures);
        };
        fAnswerer.Then([&](QDialog& d) {
            EXPECT_TRUE(MessageOf(d).contains("importierte Verkaufspreis"));
            EXPECT_EQ(testsupport::LensSelectionFrameFigures(f), lFigures);
            return lAnswer;
        });
        if (lAnswer == kvMrYes)
            fAnswerer.ThenAnswer(kvMrOk);
        ASSERT_TRUE(Rm2Importer(fDoc, fIni, lServices).ImportRm2File(sDir->file("doubled.zip"), true));
        EXPECT_TRUE(fAnswerer.AllStepsUsed());

        EXPECT_EQ(lCalculated.count(), 1);
        // The container doubles the lens prices and keeps the coatings'.
        EXPECT_NEAR(m.Side(lsLinks).Preise[0], 2 * lLeft.Preise[0], 1e-9);
        for (size_t p = 1; p < lLeft.Preise.size(); ++p)
            EXPECT_NEAR(m.Side(lsLinks).Preise[p], lLeft.Preise[p], 1e-9) << p;
        // The choices and figures are those of the same choices made afresh
        // on the imported data (which names the lens without its diameters),
        // the comparison lists included.
        TFrameGlasauswahl lFresh(fDoc, fIni);
        testsupport::ChooseDemoLensSelection(lFresh, 1);
        EXPECT_EQ(testsupport::LensSelectionChoices(f), testsupport::LensSelectionChoices(lFresh));
        EXPECT_EQ(testsupport::LensSelectionFrameFigures(f), testsupport::LensSelectionFrameFigures(lFresh));
        EXPECT_NE(testsupport::LensSelectionFrameFigures(f), lFigures);
        const auto lCodes = [](const std::string& aChoices) {
            QStringList l = QString::fromStdString(aChoices).split(QLatin1Char('/'));
            l.removeAt(2);  // the lens's designation
            return l.join(QLatin1Char('/')).section(QStringLiteral(" | "), 0, 0).toStdString();
        };
        EXPECT_EQ(lCodes(testsupport::LensSelectionChoices(f)), lCodes(lChoices));
    }
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

// Imported data without the chosen coating drop only that coating; without
// the chosen lens, the lens and its coatings (no lens offers coatings). The
// prescription and the price field stay.
TEST_F(Rm2Import, LensSelectionDropsOnlyTheChoicesTheImportedDataLack)
{
    const Rm2GeneratedRecord lRecord = Rm2GenerateRecord(DemoRm2Options());
    const auto lWithout = [&](const char* aName, const char* aLens, const char* aCoating) {
        Rm2GeneratedRecord r = lRecord;
        std::erase_if(r.Lenses, [&](const Rm2GeneratedLens& l) { return l.Code() == QLatin1String(aLens); });
        std::erase_if(r.Coatings, [&](const Rm2GeneratedCoating& c) { return c.Code() == QLatin1String(aCoating); });
        const QString lFile = fDir.file(QLatin1String(aName));
        Rm2WriteContainer(r, lFile);
        return lFile;
    };
    struct Case {
        const char* Name;
        QString File;
        const char* Glas;
        std::array<const char*, 3> Codes;  // Vergütung, Farbe, Option 1
    };
    const Case lCases[] = {
        {"without A00006", lWithout("no-coating.zip", "", "A00006"), "EK5001", {"", "F00001", "L00001"}},
        {"without EK5001", lWithout("no-lens.zip", "EK5001", ""), "", {"", "", ""}},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(fDoc.open(sDir->file("demo.kvg")));
        fDoc.setPriceKind(dpEK);
        TFrameGlasauswahl f(fDoc, fIni);
        f.show();
        testsupport::ChooseDemoLensSelection(f, 1);
        LensSelectionModel& m = f.Model();
        const LensSelectionSideState lRightBefore = m.Side(lsRechts);
        fAnswerer.ThenAnswer(kvMrNo);
        ASSERT_TRUE(Rm2Importer(fDoc, fIni, fServices).ImportRm2File(c.File, true));

        EXPECT_EQ(m.GlasEdv(), QLatin1String(c.Glas));
        EXPECT_EQ(testsupport::named<QLineEdit>(f, "EdGlasEDV")->text(), QLatin1String(c.Glas));
        EXPECT_EQ(m.GlasName().isEmpty(), QLatin1String(c.Glas).isEmpty());
        for (int i = 0; i < 3; ++i) {
            const LensSelectionCoatingState& lCoating = m.Coating(LensSelectionCoating(i));
            EXPECT_EQ(lCoating.Code, QLatin1String(c.Codes[size_t(i)])) << i;
            EXPECT_EQ(lCoating.Name.isEmpty(), lCoating.Code.isEmpty()) << i;
            // A kept coating keeps its price (the container has the same).
            if (!lCoating.Code.isEmpty())
                EXPECT_NEAR(m.Side(lsRechts).Preise[size_t(i) + 1], lRightBefore.Preise[size_t(i) + 1], 1e-9) << i;
            else
                EXPECT_EQ(m.Side(lsRechts).Preise[size_t(i) + 1], 0) << i;
        }
        EXPECT_FALSE(m.Coating(lsVerguetung).Namen.contains(QStringLiteral("Entspiegelung Easy Clean 6")));
        EXPECT_EQ(m.Side(lsRechts).Sph, -2);
        EXPECT_EQ(m.Side(lsRechts).Cyl, -1);
        EXPECT_EQ(m.Side(lsLinks).Sph, 1.5);
        EXPECT_EQ(m.Preisfeld(), "Einkaufspreis");
    }
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

} // namespace
