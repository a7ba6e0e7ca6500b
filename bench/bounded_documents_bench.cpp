// Documents that once hung or bloated the viewer, beside a plain document in
// the same run:
//  - opening a document whose page 1 shows a chain of object groups, each
//    showing the next (1,000 and 20,000 of them), and painting page 1,
//    beside the same document without the chain;
//  - a page of ten metafiles painted for the screen the first time (the
//    drawings are made on workers, the page shows placeholders), beside the
//    same page printed the first time (it waits for its drawings);
//  - opening an archive of 200,000 entries (refused), beside opening the
//    demo document.
#include "bench_compare.h"

#include "demo_document/demo_document.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_metafile_converter.h"
#include "layout_engine/zor_metafile_jobs.h"
#include "layout_engine/zor_startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

namespace {

// Holds every generated file. It is static, so it is made once per process and, as a
// QTemporaryDir, removed with its contents when the process ends.
QTemporaryDir& Folder()
{
    static QTemporaryDir lDir;
    return lDir;
}

// The demo document of one page, with a chain of aGroups object groups.
const QString& Nested(int aGroups)
{
    // The cache is keyed by group count, so each document is built once per process and later
    // calls only return its name; Nested(0) serves both plain-document benchmarks.
    static QMap<int, QString> lFiles;
    if (!lFiles.contains(aGroups)) {
        DemoDocumentOptions lOptions;
        lOptions.Lenses = 40;
        lOptions.Pages = 1;
        lOptions.NestedGroups = aGroups;
        const QString lName = Folder().filePath(QStringLiteral("nested-%1.kvg").arg(aGroups));
        BuildDemoDocument(lOptions, lName);
        lFiles.insert(aGroups, lName);
    }
    return lFiles[aGroups];
}

void OpenAndPaintFirstPage(benchmark::State& state, int aGroups)
{
    // The file is built or fetched before the loop, so the loop times only opening and painting.
    const QString lFile = Nested(aGroups);
    QImage lImage(800, 1130, QImage::Format_RGB32);
    for (auto _ : state) {
        // A fresh document in each iteration makes every iteration pay the full open, not just the
        // paint.
        PriceListDocument lDocument;
        // A document that does not open ends the benchmark with an error, so the run reports no
        // time for painting nothing.
        if (!lDocument.open(lFile)) {
            state.SkipWithError("the document does not open");
            return;
        }
        lImage.fill(Qt::white);
        QPainter lPainter(&lImage);
        // Page index 0 is page 1. Passing the result's Ok to DoNotOptimize keeps the render call
        // from being dropped.
        benchmark::DoNotOptimize(PageRenderer(lDocument).render(lPainter, 0, PageRenderOptions()).Ok);
    }
}

void BM_NestedGroupsOpenAndPaint(benchmark::State& state)
{
    OpenAndPaintFirstPage(state, int(state.range(0)));
}
BENCHMARK(BM_NestedGroupsOpenAndPaint)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PlainDocumentOpenAndPaint(benchmark::State& state)
{
    OpenAndPaintFirstPage(state, 0);
}
BENCHMARK(BM_PlainDocumentOpenAndPaint)->Unit(benchmark::kMillisecond);

// With goal 0 both ratios are for information: they show what the chain costs over the same
// document without it.
LPL_BENCH_COMPARE("Open and paint page 1: 1,000 nested groups vs none", "BM_NestedGroupsOpenAndPaint/1000",
                  "BM_PlainDocumentOpenAndPaint", 0);
LPL_BENCH_COMPARE("Open and paint page 1: 20,000 nested groups vs none", "BM_NestedGroupsOpenAndPaint/20000",
                  "BM_PlainDocumentOpenAndPaint", 0);

// An enhanced metafile of aBoxes filled rectangles (a drawing of some
// weight for the converter).
QByteArray Metafile(int aBoxes)
{
    QByteArray e;
    // Each value is appended as four little-endian bytes, whatever byte order the machine has.
    const auto lPut = [&e](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        e.append(b, 4);
    };
    lPut(1);
    lPut(88);
    for (quint32 v : {0u, 0u, 399u, 399u})
        lPut(v);
    for (quint32 v : {0u, 0u, 10583u, 10583u})
        lPut(v);
    lPut(0x464D4520);
    lPut(0x10000);
    lPut(0); // bytes
    // The record count written is 4 + aBoxes: one record per box plus the header, the two records
    // after it and the closing one.
    lPut(quint32(4 + aBoxes));
    lPut(2); // handles (the brush is number 1), reserved
    for (quint32 v : {0u, 0u, 0u, 1024u, 768u, 320u, 240u})
        lPut(v);
    for (quint32 v : {39u, 24u, 1u, 0u, 0x0000C0u, 0u}) // a brush
        lPut(v);
    for (quint32 v : {37u, 12u, 1u})
        lPut(v);
    // Coordinates wrap every 390 and 380 boxes, so with 3,000 boxes many overlap; box 400, for
    // example, spans (10, 20) to (19, 39).
    for (int i = 0; i < aBoxes; ++i)
        for (quint32 v : {43u, 24u, quint32(i % 390), quint32(i % 380), quint32(i % 390 + 9), quint32(i % 380 + 19)})
            lPut(v);
    for (quint32 v : {14u, 20u, 0u, 16u, 20u})
        lPut(v);
    // The placeholder written as 0 and marked "bytes" sits at offset 48, after twelve values. It
    // can only be filled once every record is appended.
    qToLittleEndian(quint32(e.size()), e.data() + 48);
    return e;
}

// Ten metafile items with pictures not converted yet.
std::unique_ptr<TZorContainer> MetafilePage()
{
    // The bytes are built once per process and shared by all ten items in every iteration.
    static const QByteArray lBytes = Metafile(3000);
    auto lPage = std::make_unique<TZorContainer>();
    for (int i = 0; i < 10; ++i) {
        auto lItem = std::make_unique<TZorDIMetafile>();
        // Items are laid out five by two: left 2 * (i % 5) and top 2 * (i / 5), so item 7, for
        // example, sits at left 4, top 2.
        lItem->Left().SetSimpleValue(2 * (i % 5));
        lItem->Top().SetSimpleValue(2 * (i / 5));
        lItem->Width().SetSimpleValue(2);
        lItem->Height().SetSimpleValue(2);
        lItem->LocalMetafile().LoadFromBytes(lBytes);
        lPage->AddDrawItemX(std::move(lItem), QStringLiteral("Zeichnung"));
    }
    return lPage;
}

void PaintMetafilePage(benchmark::State& state, bool aScreen)
{
    ZorEngineInitialization();
    // The converter path points beside the benchmark program; it is cleared at the end so
    // benchmarks that run later do not use it.
    SetMetafileConverterPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/emf_to_svg")));
    QImage lImage(800, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        // Building the page and clearing the image are untimed; only Draw, including the end of
        // the painter at the closing brace, is measured.
        state.PauseTiming();
        std::unique_ptr<TZorContainer> lPage = MetafilePage();
        lImage.fill(Qt::white);
        state.ResumeTiming();
        {
            QPainter lPainter(&lImage);
            PaintCanvas lCanvas(lPainter);
            TZorPaintContext lContext;
            lContext.PicturesInBackground = aScreen;
            lPage->Draw(lCanvas, lContext);
        }
        // Dropping the page and waiting for every conversion are untimed. Conversions started in
        // one iteration then finish before the next, and each iteration starts from a page whose
        // pictures are not converted.
        state.PauseTiming();
        lPage.reset();
        MetafileConversionEvents::WaitForAll();
        state.ResumeTiming();
    }
    SetMetafileConverterPath(QString());
}

void BM_MetafilePageFirstScreenPaint(benchmark::State& state)
{
    PaintMetafilePage(state, true);
}
BENCHMARK(BM_MetafilePageFirstScreenPaint)->Unit(benchmark::kMillisecond);

void BM_MetafilePageFirstPrint(benchmark::State& state)
{
    PaintMetafilePage(state, false);
}
BENCHMARK(BM_MetafilePageFirstPrint)->Unit(benchmark::kMillisecond);

// Goal 0.1: the first screen paint, which shows placeholders, may take at most a tenth of the
// first print, which waits for the drawings.
LPL_BENCH_COMPARE("Page of ten metafiles, first paint: screen (placeholders) vs print (drawings)",
                  "BM_MetafilePageFirstScreenPaint", "BM_MetafilePageFirstPrint", 0.1);

void BM_ArchiveOfManyEntriesRefused(benchmark::State& state)
{
    // 200,000 empty stored members, written here.
    static const QString lFile = [] {
        // Local headers and central entries are built side by side. lOffset records where this
        // member's local header begins, and it is written into the member's central entry.
        QByteArray lLocal;
        QByteArray lCentral;
        // Appends aBytes bytes, lowest first; lPut(x, 0x1234, 2), for example, appends 0x34 then
        // 0x12.
        const auto lPut = [](QByteArray& aOut, quint64 aValue, int aBytes) {
            for (int i = 0; i < aBytes; ++i)
                aOut.append(char((aValue >> (8 * i)) & 0xFF));
        };
        for (int i = 0; i < 200000; ++i) {
            // The member names run from "e0" to "e199999", so every name is distinct.
            const QByteArray lName = "e" + QByteArray::number(i);
            const quint64 lOffset = quint64(lLocal.size());
            lLocal.append("PK\x03\x04", 4);
            lPut(lLocal, 20, 2);
            lPut(lLocal, 0, 8);
            lPut(lLocal, 0x21, 2);
            lPut(lLocal, 0, 12);
            lPut(lLocal, quint64(lName.size()), 2);
            lPut(lLocal, 0, 2);
            lLocal.append(lName);
            lCentral.append("PK\x01\x02", 4);
            lPut(lCentral, 20, 2);
            lPut(lCentral, 20, 2);
            lPut(lCentral, 0, 6);
            lPut(lCentral, 0x21, 2);
            lPut(lCentral, 0, 12);
            lPut(lCentral, quint64(lName.size()), 2);
            lPut(lCentral, 0, 12);
            lPut(lCentral, lOffset, 4);
            lCentral.append(lName);
        }
        // More than 65,535 entries: ZIP64 end records.
        QByteArray lArchive = lLocal + lCentral;
        // lRecord is the offset of the first record appended below; the second record points back
        // to it.
        const quint64 lRecord = quint64(lArchive.size());
        lArchive.append("PK\x06\x06", 4);
        lPut(lArchive, 44, 8);
        lPut(lArchive, 45, 2);
        lPut(lArchive, 45, 2);
        lPut(lArchive, 0, 8);
        lPut(lArchive, 200000, 8);
        lPut(lArchive, 200000, 8);
        lPut(lArchive, quint64(lCentral.size()), 8);
        lPut(lArchive, quint64(lLocal.size()), 8);
        lArchive.append("PK\x06\x07", 4);
        lPut(lArchive, 0, 4);
        lPut(lArchive, lRecord, 8);
        lPut(lArchive, 1, 4);
        lArchive.append("PK\x05\x06", 4);
        lPut(lArchive, 0, 4);
        // The classic end record's two 16-bit entry counts hold 0xFFFF, since 200,000 does not fit
        // in two bytes.
        lPut(lArchive, 0xFFFF, 2);
        lPut(lArchive, 0xFFFF, 2);
        lPut(lArchive, quint64(lCentral.size()), 4);
        lPut(lArchive, quint64(lLocal.size()), 4);
        lPut(lArchive, 0, 2);
        const QString lName = Folder().filePath(QStringLiteral("many.kvg"));
        QFile lOut(lName);
        // If the file cannot be written, the name is still returned and the loop times opening a
        // file that is not there.
        if (lOut.open(QIODevice::WriteOnly))
            lOut.write(lArchive);
        return lName;
    }();
    for (auto _ : state) {
        PriceListDocument lDocument;
        // A fresh document in each iteration makes every iteration go through the whole open, up
        // to its refusal.
        benchmark::DoNotOptimize(lDocument.open(lFile).Ok);
    }
}
BENCHMARK(BM_ArchiveOfManyEntriesRefused)->Unit(benchmark::kMillisecond);

void BM_PlainDocumentOpen(benchmark::State& state)
{
    // Nested(0) is the same file that BM_PlainDocumentOpenAndPaint paints, so the two plain
    // figures share one document.
    const QString lFile = Nested(0);
    for (auto _ : state) {
        PriceListDocument lDocument;
        benchmark::DoNotOptimize(lDocument.open(lFile).Ok);
    }
}
BENCHMARK(BM_PlainDocumentOpen)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("Open: archive of 200,000 entries (refused) vs the demo document", "BM_ArchiveOfManyEntriesRefused",
                  "BM_PlainDocumentOpen", 0);

} // namespace
