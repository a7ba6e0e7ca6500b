// What the demo document names, read back from the file demodoc writes: its
// chapters and main registers (the viewer's filter list), umlauts included.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_directory.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "support/test_print.h"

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
