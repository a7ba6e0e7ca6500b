// What the windows ask of the document's application layer besides prices:
// the pages and registers of the page viewer and the print windows, the
// document's settings, variables, pictures and edition, and the RM2 import's
// way into the document.
#include "base/exceptions.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_directory.h"
#include "document/app/price_import.h"
#include "document/app/price_list_document.h"
#include "document/app/price_query.h"
#include "document/records/picture_store.h"
#include "document/records/price_assignment.h"
#include "document/records/registers.h"
#include "document/records/variables.h"
#include "document/root/designer_base_object.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "rm2_generator/rm2_generator.h"
#include "support/demo_document_suite.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <iterator>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

class DocumentAppTest : public testsupport::DemoDocumentSuite {
protected:
    void SetUp() override { ASSERT_TRUE(fDoc.open(Demo())); }

    // The ids of the demo pages 1..6 (page list order).
    QList<int> PageIds() const
    {
        QList<int> lIds;
        for (const PageFacts& p : PageDirectory(fDoc).pages())
            lIds << p.Id;
        return lIds;
    }

    PriceListDocument fDoc;
};

TEST_F(DocumentAppTest, PagesAndChapters)
{
    const PageDirectory d(fDoc);
    const QList<PageFacts> lPages = d.pages();
    ASSERT_EQ(lPages.size(), 6);
    for (int i = 0; i < lPages.size(); ++i) {
        const PageFacts& p = lPages[i];
        EXPECT_TRUE(p.Found);
        EXPECT_EQ(p.Nummer, QString::number(i + 1));
        EXPECT_EQ(p.Name, QStringLiteral("Seite %1").arg(i + 1));
        EXPECT_EQ(p.Druckname, QStringLiteral("Preisliste Seite %1").arg(i + 1));
        EXPECT_EQ(p.RechtsLinks, i % 2 == 0 ? vyn6DesigRechts : vyn6DesigLinks);
        // The same page by id, as facts and as the page itself.
        EXPECT_EQ(d.page(p.Id).Nummer, p.Nummer);
        ASSERT_NE(fDoc.page(p.Id), nullptr);
        EXPECT_EQ(fDoc.page(p.Id)->ContainerId(), p.Id);
        EXPECT_EQ(d.pageName(p.Id), p.Name);
    }
    const int lNone = 987654;
    EXPECT_FALSE(d.page(lNone).Found);
    EXPECT_EQ(fDoc.page(lNone), nullptr);
    EXPECT_TRUE(d.pageName(lNone).isEmpty());

    // Chapters rotate over the pages: 1 and 4, 2 and 5, 3 and 6.
    EXPECT_TRUE(d.hasChapters());
    const QList<int> lIds = PageIds();
    const struct {
        QStringList Chapters;
        QList<int> Pages;  // 1-based
    } lCases[] = {
        {{QStringLiteral("Mehrstärken")}, {2, 5}},
        {{QStringLiteral("Zuschläge"), QStringLiteral("Einstärken")}, {1, 3, 4, 6}},
        {{QStringLiteral("unbekannt")}, {}},
        {{}, {}},
    };
    for (const auto& c : lCases) {
        QList<int> lExpected;
        for (int n : c.Pages)
            lExpected << lIds[n - 1];
        EXPECT_EQ(d.chapterPageIds(c.Chapters), lExpected) << c.Chapters.join(',').toStdString();
    }
}

TEST_F(DocumentAppTest, RegistersAndPageLinks)
{
    const PageDirectory d(fDoc);
    const QList<int> lIds = PageIds();
    // Main registers by variant (the zusatz register only in variant 2, variant 3 only the first).
    EXPECT_EQ(d.mainRegisterNames(1), QStringList({"Einstärken", "Mehrstärken"}));
    EXPECT_EQ(d.mainRegisterNames(2), QStringList({"Einstärken", "Mehrstärken", "Zuschläge"}));
    EXPECT_EQ(d.mainRegisterNames(3), QStringList({"Einstärken"}));
    EXPECT_EQ(d.mainRegisterName(1, kvLtFr), QStringLiteral("Mehrstärken (fr)"));
    EXPECT_FALSE(d.hasScreenPages());

    for (int lId : lIds) {
        const TVyn6EvynUnterregister* r = d.registerOfPage(lId);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->DesiSeiteId(), lId);
    }
    EXPECT_EQ(d.registerOfPage(987654), nullptr);

    // Page 1 leads to page 2; page 2 leads nowhere.
    EXPECT_EQ(d.linkedPageIds(lIds[0]), QStringList({QString::number(lIds[1])}));
    EXPECT_EQ(d.linkedRegisterPageIds(lIds[0]), QList<int>({lIds[1]}));
    EXPECT_TRUE(d.linkedPageIds(lIds[1]).isEmpty());
    EXPECT_TRUE(d.linkedRegisterPageIds(lIds[1]).isEmpty());

    // The register list the viewer hands on is the document's.
    EXPECT_EQ(&fDoc.registers(), &DocumentAccess::root(fDoc).EvynHauptregisterListe());
}

TEST_F(DocumentAppTest, SettingsVariablesPicturesAndLanguage)
{
    // Crop marks of print variant 1, as the demo sets them.
    const TZorSchnittmarkenSettings s = fDoc.cropMarkSettings();
    EXPECT_DOUBLE_EQ(s.Schnittmarkenlaenge, 5);
    EXPECT_DOUBLE_EQ(s.Schnittmarkenabstand, 3);

    // Speed switch 1 has a picture in language 1 only.
    EXPECT_EQ(fDoc.speedSwitchImage(1, 1).size(), QSize(24, 24));
    EXPECT_TRUE(fDoc.speedSwitchImage(1, 2).isNull());
    EXPECT_TRUE(fDoc.speedSwitchImage(2, 1).isNull());

    // A reserved variable set through the layer is the document's.
    fDoc.setVariable(gdrwPremiumdruckBestelldatum, QStringLiteral("02.03.2025"));
    EXPECT_EQ(fDoc.variable(gdrwPremiumdruckBestelldatum), QStringLiteral("02.03.2025"));
    EXPECT_EQ(fDoc.variables().GetEvynVariablen(gdrwPremiumdruckBestelldatum), QStringLiteral("02.03.2025"));

    // The logo of the picture store, and no picture for an unknown id.
    const TZorPictureListItem* lLogo = DocumentAccess::root(fDoc).PictureListe()->ItemByIndex(0);
    ASSERT_NE(lLogo, nullptr);
    EXPECT_EQ(fDoc.picture(lLogo->Id()), lLogo);
    EXPECT_EQ(fDoc.picture(987654), nullptr);

    EXPECT_EQ(fDoc.languageNumber(), 1);
    fDoc.setLanguageNumber(3);
    EXPECT_EQ(DocumentAccess::root(fDoc).AktiveSprachNr(), 3);
    EXPECT_EQ(fDoc.languageNumber(), 3);
}

TEST_F(DocumentAppTest, FirstAddressAndPdfPriceListAsPlainValues)
{
    Tvyn6Dataobject& lModel = DocumentAccess::dataModel(fDoc);
    const Tvyn6DataAdresse* lFirst = lModel.Adressliste()->AdresseObjectByIndex(0);
    ASSERT_NE(lFirst, nullptr);
    const DocumentAddress a = fDoc.firstAddress();
    EXPECT_TRUE(a.Found);
    EXPECT_EQ(fDoc.firstAddressKey(), lFirst->AdressCodeRec().AsFixedString());
    EXPECT_EQ(fDoc.firstAddressKey().size(), 8);
    EXPECT_EQ(a.HerstellerCode, lFirst->HerstellerCode());
    EXPECT_EQ(a.HerstellerSubCode, lFirst->HerstellerSubCode());
    EXPECT_EQ(a.Rm2Sprachversion, lFirst->Rm2Sprachversion());
    EXPECT_EQ(a.Land, lFirst->Land());
    EXPECT_EQ(a.GueltigAb, lFirst->GueltigAb());
    EXPECT_EQ(a.UidManufacturer, lFirst->UidManufacturer());

    lModel.XFDF()->SetPdfFilename(QString());
    EXPECT_TRUE(fDoc.pdfPriceListFile().isEmpty());
    lModel.XFDF()->SetPdfFilename(QStringLiteral("preisliste.pdf"));
    EXPECT_EQ(fDoc.pdfPriceListFile(), QStringLiteral("preisliste.pdf"));

    // A document without addresses: nothing found, no key.
    const PriceListDocument lEmpty;
    EXPECT_FALSE(lEmpty.firstAddress().Found);
    EXPECT_TRUE(lEmpty.firstAddressKey().isEmpty());
    EXPECT_TRUE(lEmpty.pdfPriceListFile().isEmpty());
    EXPECT_TRUE(FirstAddressKey(nullptr).isEmpty());
}

TEST(DocumentEditionTest, FlagsFollowTheDocumentsManufacturer)
{
    TempDir lDir;
    const struct {
        const char* Code;
        const char* Land;
        bool DocumentEdition::*Flag;  // nullptr: no edition
    } lCases[] = {
        {"MGO", "DE", nullptr},
        {"NVD", "DE", &DocumentEdition::Nuvik},
        {"NVY", "CH", &DocumentEdition::Sorbel},
        {"PCL", "DE", &DocumentEdition::Parcelo},
    };
    for (const auto& c : lCases) {
        SCOPED_TRACE(c.Code);
        DemoDocumentOptions o;
        o.Pages = 1;
        o.Lenses = 4;
        o.Coatings = 2;
        o.HerstellerCode = QString::fromLatin1(c.Code);
        o.Land = QString::fromLatin1(c.Land);
        const QString lFile = lDir.file(QStringLiteral("%1.kvg").arg(c.Code));
        BuildDemoDocument(o, lFile);
        PriceListDocument lDoc;
        ASSERT_TRUE(lDoc.open(lFile));
        const DocumentEdition e = lDoc.edition();
        DocumentEdition lExpected;
        if (c.Flag != nullptr)
            lExpected.*c.Flag = true;
        const bool DocumentEdition::*lAll[] = {
            &DocumentEdition::Nuvik,      &DocumentEdition::TandrelDe, &DocumentEdition::TandrelAt,
            &DocumentEdition::TandrelCh,  &DocumentEdition::Wolkrath,  &DocumentEdition::WolkrathDe,
            &DocumentEdition::WolkrathAt, &DocumentEdition::WolkrathCh, &DocumentEdition::Astrev,
            &DocumentEdition::QX,         &DocumentEdition::Sorbel,    &DocumentEdition::Parcelo,
            &DocumentEdition::TandrelChPreset};
        for (int i = 0; i < int(std::size(lAll)); ++i)
            EXPECT_EQ(e.*lAll[i], lExpected.*lAll[i]) << "flag " << i;
    }
}

// --- the RM2 import's way in ---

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

double LensPrice(const PriceListDocument& aDoc, const PricedLens& aLens)
{
    PriceRequest r;
    r.GlasEdv = aLens.Code;
    r.Durchmesser = aLens.Durchmesser;
    r.PreisbezeichnungsId = 1;
    const auto lAnswer = PriceQuery(aDoc).price(r);
    return lAnswer ? lAnswer->Glaspreis : -1;
}

QByteArray Container(Rm2GeneratorOptions aOptions, TempDir& aDir, const QString& aName)
{
    const QString lFile = aDir.file(aName);
    Rm2WriteContainer(Rm2GenerateRecord(aOptions), lFile);
    return testsupport::readAll(lFile);
}

TEST_F(DocumentAppTest, PriceImportTouchesTheDocumentOnlyWhenAdopted)
{
    TempDir lDir;
    Rm2GeneratedRecord lDoubled = Rm2GenerateRecord(DemoRm2Options());
    const PricedLens lLens = FirstPricedLens(lDoubled);
    ASSERT_GT(lLens.Price, 0);
    for (Rm2GeneratedLens& l : lDoubled.Lenses)
        for (qint32& u : l.PriceUnits)
            u *= 2;
    Rm2WriteContainer(lDoubled, lDir.file(QStringLiteral("doubled.zip")));
    QByteArray lBytes = testsupport::readAll(lDir.file(QStringLiteral("doubled.zip")));
    ASSERT_NEAR(LensPrice(fDoc, lLens), lLens.Price, 0.005);

    QSignalSpy lChanged(&fDoc, &PriceListDocument::dataChanged);
    PriceImport lImport;
    PriceImportFaults lFaults;
    ASSERT_TRUE(lImport.read(fDoc, lBytes, lFaults)) << lFaults.Text().toStdString();
    EXPECT_TRUE(lImport.sameManufacturer(fDoc));
    lImport.useImportedSellingPrices();
    // Read and prepared apart: the document still shows its own prices.
    EXPECT_NEAR(LensPrice(fDoc, lLens), lLens.Price, 0.005);
    EXPECT_EQ(lChanged.count(), 0);
    lImport.adoptInto(fDoc);
    EXPECT_NEAR(LensPrice(fDoc, lLens), 2 * lLens.Price, 0.005);
    // The views are told by the import when it is complete, not here.
    EXPECT_EQ(lChanged.count(), 0);
    // Adopted once: a second adopt changes nothing.
    lImport.adoptInto(fDoc);

    // Another manufacturer's container is read but is not the same maker.
    Rm2GeneratorOptions lOther = DemoRm2Options();
    lOther.HerstellerCode = QStringLiteral("XYZ");
    QByteArray lOtherBytes = Container(lOther, lDir, QStringLiteral("other.zip"));
    PriceImport lOtherImport;
    ASSERT_TRUE(lOtherImport.read(fDoc, lOtherBytes, lFaults));
    EXPECT_FALSE(lOtherImport.sameManufacturer(fDoc));

    // A damaged container fails to read and leaves nothing to adopt.
    PriceImport lDamagedImport;
    EXPECT_FALSE(lDamagedImport.read(fDoc, lBytes.left(lBytes.size() / 2), lFaults));
    EXPECT_EQ(lFaults.Text(), QStringLiteral("Die Datei ist beschädigt."));
    EXPECT_FALSE(lDamagedImport.sameManufacturer(fDoc));
    lDamagedImport.adoptInto(fDoc);
    EXPECT_NEAR(LensPrice(fDoc, lLens), 2 * lLens.Price, 0.005);
    EXPECT_EQ(lChanged.count(), 0);
}

// A container with faulty lines is not read, however many there are: the
// faults name member and line, ten of them, then how many more, also those
// the reader counted without naming them.
TEST_F(DocumentAppTest, PriceImportRefusesFaultyLinesAndCountsThemAll)
{
    TempDir lDir;
    const Rm2GeneratedRecord lRecord = Rm2GenerateRecord(DemoRm2Options());
    struct Case {
        int Faulty;
        QString Last;
    };
    for (const Case& c : {Case{1, QString()}, Case{10, QString()},
                          Case{11, QStringLiteral("… und 1 weitere Fehler.")},
                          Case{1500, QStringLiteral("… und 1490 weitere Fehler.")}}) {
        SCOPED_TRACE(c.Faulty);
        Rm2MemberLines lMembers = Rm2MemberTexts(lRecord);
        QStringList& lTypes = lMembers[QStringLiteral("LensType.Dat")];
        const int lGood = int(lTypes.size());
        for (int i = 0; i < c.Faulty; ++i)
            lTypes.append(QStringLiteral("      ohne Code %1").arg(i, 4, 10, QLatin1Char('0')));
        const QString lFile = lDir.file(QStringLiteral("faulty.zip"));
        Rm2WriteContainer(lMembers, lFile, Rm2EntryTime(lRecord));

        PriceImport lImport;
        PriceImportFaults lFaults;
        EXPECT_FALSE(lImport.read(fDoc, testsupport::readAll(lFile), lFaults));
        EXPECT_FALSE(lImport.sameManufacturer(fDoc));
        const QStringList lLines = lFaults.Text().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lLines.size(), std::min(c.Faulty, 10) + (c.Last.isEmpty() ? 0 : 1));
        EXPECT_EQ(lLines[0], QStringLiteral("LensType.Dat, Zeile %1: kein Schlüssel in den Spalten 1-6.")
                                 .arg(lGood + 1));
        EXPECT_EQ(c.Last.isEmpty() ? QString() : lLines.last(), c.Last);
    }
}

TEST_F(DocumentAppTest, PriceKindsFormulaDefaultsAndImportedPrices)
{
    // The demo assigns price fields 1 and 2 to the recommended price incl.
    // shipping; a Swiss kind has no assignment of its own.
    EXPECT_TRUE(fDoc.priceKindAssigned(dpVkInklVers));
    EXPECT_FALSE(fDoc.priceKindAssigned(dpVk90));
    Tvyn6DesiPreiszuordnung& lZuordnung = DocumentAccess::root(fDoc).Preiszuordnung();
    lZuordnung.SetPreisfeld(1, dpVkInklVers, pftNichtGefuellt);
    lZuordnung.SetPreisfeld(2, dpVkInklVers, pftNichtGefuellt);
    EXPECT_FALSE(fDoc.priceKindAssigned(dpVkInklVers));
    // The last price field counts as well.
    lZuordnung.SetPreisfeld(PreisfeldCountMax, dpVkInklVers, pftEmpfVk);
    EXPECT_TRUE(fDoc.priceKindAssigned(dpVkInklVers));

    EXPECT_EQ(&fDoc.formulaDefaults(), &DocumentAccess::root(fDoc).FormelvorgabenList());

    // Imported prices are used only when the open took an alternative
    // price file that is there.
    EXPECT_FALSE(fDoc.importedPricesUsed());
    TempDir lDir;
    Container(DemoRm2Options(), lDir, QStringLiteral("alt.zip"));
    PriceListDocument::OpenOptions o;
    o.AltRm2File = lDir.file(QStringLiteral("alt.zip"));
    ASSERT_TRUE(fDoc.open(Demo(), o));
    EXPECT_TRUE(fDoc.importedPricesUsed());
    o.AltRm2File = lDir.file(QStringLiteral("gone.zip"));
    ASSERT_TRUE(fDoc.open(Demo(), o));
    EXPECT_FALSE(fDoc.importedPricesUsed());
}

} // namespace
