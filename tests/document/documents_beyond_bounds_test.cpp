// Documents beyond what the program reads and draws: object groups nested
// without end open, and page 1 paints with the group that nests too deep as
// the green no-content frame; an archive of far more entries than a
// document has is refused with a message, and what was open stays open.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_di_action.h"
#include "support/demo_document_suite.h"
#include "support/test_support.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDir;

class DocumentsBeyondBounds : public testsupport::DemoDocumentSuite {
protected:
    TempDir fDir;
};

// Page 1 painted at 96 dpi.
QImage FirstPage(PriceListDocument& aDocument, PageRenderer::Result& aResult)
{
    QImage lImage(800, 1130, QImage::Format_RGB32);
    lImage.setDotsPerMeterX(3780);
    lImage.setDotsPerMeterY(3780);
    lImage.fill(Qt::white);
    QPainter lPainter(&lImage);
    aResult = PageRenderer(aDocument).render(lPainter, 0, PageRenderOptions());
    return lImage;
}

TEST_F(DocumentsBeyondBounds, GroupsNestedWithoutEndOpenAndPaint)
{
    DemoDocumentOptions lOptions;
    lOptions.Lenses = 5;
    lOptions.Coatings = 5;
    lOptions.Pages = 1;
    lOptions.NestedGroups = 20000;
    const QString lFile = fDir.file(QStringLiteral("nested.kvg"));
    BuildDemoDocument(lOptions, lFile);

    PriceListDocument lDocument;
    const PriceListDocument::Result lOpened = lDocument.open(lFile);
    ASSERT_TRUE(lOpened) << lOpened.Messages.join(u'\n').toStdString();
    EXPECT_EQ(DocumentAccess::root(lDocument).ZorObjektGruppeListe().Count(), 20001); // the header band too
    PageRenderer::Result lPainted;
    const QImage lPage = FirstPage(lDocument, lPainted);
    EXPECT_TRUE(lPainted) << lPainted.Messages.join(u'\n').toStdString();
    // The chain's first group (1 cm, 6 cm; 2 x 1 cm) is the green frame.
    EXPECT_EQ(lPage.pixelColor(57, 245), QColor(0, 128, 0));

    // A chain within the bounds is drawn: its boxes, no frame.
    lOptions.NestedGroups = cZorMaxGroupDepth;
    BuildDemoDocument(lOptions, lFile);
    ASSERT_TRUE(lDocument.open(lFile));
    const QImage lDrawn = FirstPage(lDocument, lPainted);
    EXPECT_TRUE(lPainted);
    EXPECT_NE(lDrawn.pixelColor(57, 245), QColor(0, 128, 0));
}

TEST_F(DocumentsBeyondBounds, ArchiveOfTooManyEntriesIsRefusedWithAMessage)
{
    PriceListDocument lDocument;
    ASSERT_TRUE(lDocument.open(Demo()));
    const QString lFile = fDir.file(QStringLiteral("many.kvg"));
    testsupport::writeAll(lFile, testsupport::zipOfEmptyMembers(200000));

    const PriceListDocument::Result lOpened = lDocument.open(lFile);
    EXPECT_FALSE(lOpened);
    ASSERT_FALSE(lOpened.Messages.isEmpty());
    EXPECT_TRUE(lOpened.Messages.join(u'\n').contains(QStringLiteral("zu viele Einträge (200000, höchstens 10000)")))
        << lOpened.Messages.join(u'\n').toStdString();
    EXPECT_EQ(lDocument.fileName(), Demo());
    EXPECT_EQ(DocumentAccess::root(lDocument).Seitenliste().Count(), 6);
}

} // namespace
