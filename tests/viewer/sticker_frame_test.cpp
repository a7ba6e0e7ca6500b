// The sticker page: the positions that count, where each sticker goes from
// the start number on, and printing sticker pages to a PDF file.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "document/root/designer_base_object.h"
#include "support/named_child.h"
#include "support/test_support.h"
#include "viewer/printing/sticker_frame.h"
#include "settings/viewer_ini.h"

#include "base/controls/num_edit.h"

#include <QLabel>
#include <QListWidget>
#include <QPdfDocument>
#include <QPrinter>
#include <gtest/gtest.h>

using testsupport::named;

TEST(StickerPlan, StartNumberAndWrapToANewSheet)
{
    struct Case {
        const char* Name;
        int Positions, Start, Count;
        QList<StickerPlace> Expected;
    };
    const Case lCases[] = {
        {"start 3 of 10", 10, 3, 10,
         {{0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}, {1, 1}, {1, 2}}},
        // The sheet in the printer has no such position: a new sheet first.
        {"start beyond the last position", 4, 6, 3, {{1, 1}, {1, 2}, {1, 3}}},
        {"start just beyond the last position", 4, 5, 1, {{1, 1}}},
        {"start at the last position", 4, 4, 2, {{0, 4}, {1, 1}}},
        {"several sheets", 2, 1, 5, {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}}},
        {"no positions", 0, 1, 3, {}},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(PlanStickers(c.Positions, c.Start, c.Count), c.Expected) << c.Name;
}

TEST(StickerFrame, PositionsWithAZeroAreSkippedAndStickersPrintToPdf)
{
    testsupport::TempDir lDir;
    DemoDocumentOptions o;
    o.Pages = 4;
    BuildDemoDocument(o, lDir.file(QStringLiteral("demo.kvg")));
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(lDir.file(QStringLiteral("demo.kvg"))));
    Tvyn6EvynVorgaben& v = DocumentAccess::root(lDoc).EvynVorgaben();
    v.SetAufkleberPosLinks(1, 1);
    v.SetAufkleberPosOben(1, 1);
    v.SetAufkleberPosLinks(2, 0);  // does not count
    v.SetAufkleberPosOben(2, 5);
    v.SetAufkleberPosLinks(3, 1);
    v.SetAufkleberPosOben(3, 12);
    EXPECT_EQ(StickerPositions(lDoc), (QList<QPointF>{{1, 1}, {1, 12}}));
    for (int i : {0, 2, 3})
        DocumentAccess::root(lDoc).Seitenliste().DesiSeiteFromIndex(i)->SetRechtsLinks(vyn6DesigAufkleber);

    TVyn6ViewerIni lIni(lDir.path());
    TFrameDruckAufkleber f(lDoc, lIni);
    ASSERT_EQ(named<QListWidget>(f, "pageList")->count(), 3);
    const QString lPdf = lDir.file(QStringLiteral("sticker.pdf"));
    f.SetPrinterDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(lPdf);
        return true;
    });
    named<QListWidget>(f, "pageList")->selectAll();
    EXPECT_EQ(named<QLabel>(f, "markedPagesSummaryLabel")->text(), QStringLiteral("Markiert: 3 Aufkleber"));
    // From position 2: one sticker on the first sheet, two on the second.
    named<TNumEdit>(f, "firstStickerEdit")->SetValue(2);
    f.BtnDruckClick();
    EXPECT_TRUE(f.LastMessages().isEmpty()) << f.LastMessages().join(u'\n').toStdString();
    QPdfDocument lOut;
    ASSERT_EQ(lOut.load(lPdf), QPdfDocument::Error::None);
    EXPECT_EQ(lOut.pageCount(), 2);
    lOut.close();

    // From a position beyond the last one: an empty sheet, then two sheets.
    named<TNumEdit>(f, "firstStickerEdit")->SetValue(3);
    f.BtnDruckClick();
    ASSERT_EQ(lOut.load(lPdf), QPdfDocument::Error::None);
    EXPECT_EQ(lOut.pageCount(), 3);
}
