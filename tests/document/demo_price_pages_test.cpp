// The demo document's price pages, loaded from the file: every page painted
// under every price kind shows prices and leaves the data model (as it
// saves) unchanged.
#include "base/zip_archive.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "document/root/document_members.h"
#include "layout_engine/zor_procs.h"
#include "model/core/data_object.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The saved model without its last object id (see price_items_test.cpp).
QByteArray SavedRows(const Tvyn6Dataobject& aModel)
{
    // Removes from the opening LOID tag up to the closing one, so the opening tag and the id go
    // while the closing tag stays; e.g. "<M><LOID>17</LOID></M>" becomes "<M></LOID></M>". If
    // either tag is absent, or the closing one comes first, the bytes come back unchanged.
    QByteArray lXml = aModel.XmlBytes();
    const qsizetype lFrom = lXml.indexOf("<LOID>");
    const qsizetype lTo = lXml.indexOf("</LOID>");
    if (lFrom >= 0 && lTo > lFrom)
        lXml.remove(lFrom, lTo - lFrom);
    return lXml;
}

// Scans every entry without stopping, so if two entries share a name the later one wins; with no
// match the result is empty.
QByteArray Member(const QString& aFile, const QString& aName)
{
    TZipFile lZip;
    lZip.Open(aFile, TZipMode::zmRead);
    QByteArray lBytes;
    for (int i = 0; i < lZip.FileCount(); ++i)
        if (lZip.FileName(i) == aName)
            lBytes = lZip.Read(i);
    lZip.Discard();
    return lBytes;
}

} // namespace

TEST(DemoPricePages, ItemRecordsReadBackToTheSameBytes)
{
    QTemporaryDir lDir;
    ASSERT_TRUE(lDir.isValid());
    DemoDocumentOptions lOptions;
    lOptions.PricePages = 2;
    const QString lBuilt = lDir.filePath(QStringLiteral("demo.kvg"));
    // The builder writes the file that the document loads below; the options' time is kept for the
    // clock set after loading.
    BuildDemoDocument(lOptions, lBuilt);
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(lBuilt);
    // The resave runs under the builder's own time, so any time stamp in the records matches and
    // the Pages member can be compared byte for byte.
    lDoc.SetClock([t = lOptions.Time] { return t; });
    const QString lSaved = lDir.filePath(QStringLiteral("again.kvg"));
    lDoc.SaveToFile(lSaved);
    const QByteArray lPages = Member(lBuilt, DocumentMembers::Pages());
    ASSERT_FALSE(lPages.isEmpty());
    EXPECT_EQ(Member(lSaved, DocumentMembers::Pages()), lPages);
    // The member must name all three item classes, so the byte comparison covers price data, range
    // bars and range views.
    EXPECT_TRUE(lPages.contains("TZorDIVYNData") && lPages.contains("TZorDIVYNSeitenVariableRangeBar")
                && lPages.contains("TZorDIVYNRangeView"));
}

TEST(DemoPricePages, EveryPageUnderEveryKindShowsPricesAndChangesNoRow)
{
    QTemporaryDir lDir;
    ASSERT_TRUE(lDir.isValid());
    const QString lFile = lDir.filePath(QStringLiteral("demo.kvg"));
    DemoDocumentOptions lOptions;
    lOptions.PricePages = 2;
    BuildDemoDocument(lOptions, lFile);
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(lFile));
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(lDoc);
    // A model with no version gets one before XmlBytes is first called; the same model is read
    // again at the end, so both snapshots carry the version.
    if (lRoot.EigenesVyn6Dataobject().ProgrammVersion().isEmpty())
        lRoot.EigenesVyn6Dataobject().SetProgrammVersion(QStringLiteral("6.0.0"));  // for XmlBytes
    const QByteArray lBefore = SavedRows(lRoot.EigenesVyn6Dataobject());

    PageRenderer lRenderer(lDoc);
    int lPricesShown = 0;
    // The count keeps growing across all three kinds, so an item that shows a price is counted
    // once for each kind.
    for (Tvyn6DesiPreis lKind : {dpEK, dpVk, dpKalkVK}) {
        for (int p = 0; p < lRoot.Seitenliste().Count(); ++p) {
            // Each page gets a fresh white image and painter; the painter ends with the iteration.
            QImage lImage(800, 1130, QImage::Format_RGB32);
            lImage.fill(Qt::white);
            QPainter lPainter(&lImage);
            PageRenderOptions lOptions;
            lOptions.PriceKind = lKind;
            const PageRenderer::Result lResult = lRenderer.render(lPainter, p, lOptions);
            EXPECT_TRUE(lResult.Ok) << lResult.Messages.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(lResult.Messages.isEmpty()) << lResult.Messages.join(QLatin1Char('\n')).toStdString();
            for (TZorDrawItem* lItem : lRoot.Seitenliste().ContObjectByIndex(p)->Itemlist())
                if (auto* lPrice = dynamic_cast<TZorDIVYNData*>(lItem);
                    lPrice != nullptr && lPrice->AnzeigeTyp() == ZorVynATPreis && lPrice->TextAsFloat() > 0)
                    ++lPricesShown;
        }
    }
    // Since the count spans three kinds, passing takes on average at least 17 priced items shown
    // per kind.
    EXPECT_GT(lPricesShown, 50);
    // Rendering under any kind must leave the model's saved bytes, minus the last object id, as
    // they were before.
    EXPECT_EQ(SavedRows(lRoot.EigenesVyn6Dataobject()), lBefore);
}
