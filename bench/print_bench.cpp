// Printing 100 pages of the demo document (98 pages and its two price
// pages) to a PDF file through the print frame's print run (every page
// refreshed for print and painted by the page renderer onto a 1200 dpi
// QPrinter), next to QPdfWriter at 1200 dpi drawing the same primitives in
// the same run: the static paint of the same pages (refreshed once before,
// each page painted as it stands, no refresh). Goal: at most 1.3.
#include "bench_compare.h"
#include "demo_document/demo_document.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/paint_canvas.h"
#include "viewer/printing/print_sheets.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct PrintDemo {
    PrintDemo()
    {
        DemoDocumentOptions o;
        o.Pages = 98;
        o.PricePages = 2;
        BuildDemoDocument(o, Dir.filePath(QStringLiteral("demo.kvg")));
        Doc.open(Dir.filePath(QStringLiteral("demo.kvg")));
        Doc.setPriceKind(dpEK);
        Rows = FillPrintSheets(Doc, false);
        // Every page refreshed for print once, as the print run leaves it.
        PageRenderOptions r;
        r.PriceKind = dpEK;
        r.Bildschirm = false;
        for (const PrintSheetRow& row : Rows) {
            TVyn6DesiSeite* lPage = Doc.page(row.ErsteId);
            PageRenderer(Doc).refresh(*lPage, r);
            Pages.push_back(lPage);
        }
    }
    QTemporaryDir Dir;
    PriceListDocument Doc;
    QList<PrintSheetRow> Rows;
    std::vector<TVyn6DesiSeite*> Pages;
};

// Kept to the end of the process: its pages (fonts, pictures) must not be
// freed in a static's destructor after the application object is gone.
PrintDemo& Demo()
{
    static PrintDemo* d = new PrintDemo;
    return *d;
}

void BM_PrintDemoPagesToPdf(benchmark::State& state)
{
    PrintDemo& d = Demo();
    PrintJobOptions o;
    for (auto _ : state) {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(d.Dir.filePath(QStringLiteral("ours.pdf")));
        benchmark::DoNotOptimize(PrintSheetRows(d.Doc, p, d.Rows, o));
    }
    state.counters["pages"] = double(d.Rows.size());
}
BENCHMARK(BM_PrintDemoPagesToPdf)->Unit(benchmark::kMillisecond);

void BM_PdfWriterSamePrimitives(benchmark::State& state)
{
    PrintDemo& d = Demo();
    for (auto _ : state) {
        QPdfWriter w(d.Dir.filePath(QStringLiteral("peer.pdf")));
        w.setResolution(1200);
        QPainter painter(&w);
        PaintCanvas lCanvas(painter);
        TZorPaintContext lContext;
        lContext.ClipRegion = true;
        for (size_t i = 0; i < d.Pages.size(); ++i) {
            if (i > 0)
                w.newPage();
            d.Pages[i]->Draw(lCanvas, lContext);
        }
        painter.end();
    }
}
BENCHMARK(BM_PdfWriterSamePrimitives)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("Print 100 demo pages to PDF vs QPdfWriter drawing the same primitives",
                  "BM_PrintDemoPagesToPdf", "BM_PdfWriterSamePrimitives", 1.3);

} // namespace
