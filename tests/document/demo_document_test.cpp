// What the demo document names, read back from the file demodoc writes: its
// lenses (each with a name of its own) and its chapters and main registers
// (the viewer's filter list), umlauts included.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_directory.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "rm2_generator/rm2_generator.h"
#include "support/test_print.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo as demodoc builds it, opened from its file.
class DemoDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        fOptions.PricePages = 2;
        const QString lFile = fDir.filePath(QStringLiteral("demo.kvg"));
        BuildDemoDocument(fOptions, lFile);
        ASSERT_TRUE(fDoc.open(lFile));
    }

    QTemporaryDir fDir;
    DemoDocumentOptions fOptions;
    PriceListDocument fDoc;
};

} // namespace

// No two lenses share a name; each name still begins with the name the
// catalogue gave the lens (focal type, design, material, index, variant).
TEST_F(DemoDocument, EveryLensHasANameOfItsOwn)
{
    Rm2GeneratorOptions lRm2;
    lRm2.Lenses = fOptions.Lenses;
    lRm2.Coatings = fOptions.Coatings;
    lRm2.Seed = fOptions.Seed;
    lRm2.HerstellerCode = fOptions.HerstellerCode;
    lRm2.Land = fOptions.Land;
    const Rm2GeneratedRecord lCatalogue = Rm2GenerateRecord(lRm2);

    const Tvyn6DataGlasliste& lLenses =
        *DocumentAccess::root(fDoc).EigenesVyn6Dataobject().Glasliste();
    ASSERT_EQ(lLenses.Count(), fOptions.Lenses);
    QHash<QString, QString> lCodeOfName;
    for (int i = 0; i < lLenses.Count(); ++i) {
        const Tvyn6DataGlas& lLens = *lLenses.GlasObjectByIndex(i);
        const QString lCode = lLens.GetEDVCode(1);
        const QString lName = lLens.GetBezeichnung(1, blkLang);
        SCOPED_TRACE((lCode + QStringLiteral(" ") + lName).toStdString());
        EXPECT_FALSE(lCodeOfName.contains(lName))
            << "the same name as " << lCodeOfName.value(lName).toStdString();
        lCodeOfName.insert(lName, lCode);
        const Rm2GeneratedLens* lGenerated = lCatalogue.Lens(lCode);
        ASSERT_NE(lGenerated, nullptr);
        EXPECT_TRUE(lName.startsWith(lGenerated->Type.Bezeichnung.trimmed()));
        EXPECT_LE(lName.size(), 40);
    }
}

// The chapters of the pages and the main registers the filter list offers
// read back with their umlauts; a chapter finds its pages by that name.
TEST_F(DemoDocument, ChaptersAndMainRegistersKeepTheirUmlauts)
{
    const PageDirectory lPages(fDoc);
    EXPECT_EQ(lPages.mainRegisterNames(1),
              (QStringList{QStringLiteral("Einstärken"), QStringLiteral("Mehrstärken"),
                           QStringLiteral("Preise")}));
    EXPECT_EQ(lPages.mainRegisterNames(2),
              (QStringList{QStringLiteral("Einstärken"), QStringLiteral("Mehrstärken"),
                           QStringLiteral("Zuschläge"), QStringLiteral("Preise")}));
    const TVyn6DesiSeitenListe& lList = DocumentAccess::root(fDoc).Seitenliste();
    ASSERT_GE(lList.Count(), 6);
    EXPECT_EQ(lList.DesiSeiteFromIndex(0)->KapitelListe().ToQStringList(),
              QStringList{QStringLiteral("Einstärken")});
    EXPECT_EQ(lList.DesiSeiteFromIndex(2)->KapitelListe().ToQStringList(),
              QStringList{QStringLiteral("Zuschläge")});
    EXPECT_EQ(lPages.chapterPageIds({QStringLiteral("Mehrstärken")}),
              (QList<int>{lList.DesiSeiteFromIndex(1)->ContainerId(),
                          lList.DesiSeiteFromIndex(4)->ContainerId()}));
}
