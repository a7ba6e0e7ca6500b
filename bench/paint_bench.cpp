// Painting a price-list page of 500 items (texts with prices, blocks of
// lines, rules and boxes) into an image at 96 and at 600 dpi, next to the same
// primitives drawn straight with QPainter (the boxes filled, the texts written
// with the device font at the size of their box). Our figure is taken once
// the text pictures are warm (the page painted before); the first paint of a
// freshly read page is printed as well.
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_startup.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#if __has_include("bench_compare.h")
#include "bench_compare.h"
// With the comparison header present each comparison is handed on to LPL_BENCH_COMPARE.
#define LPL_PAINT_BENCH_COMPARE(title, ours, peer, goal) LPL_BENCH_COMPARE(title, ours, peer, goal)
#else
// Without the header the comparisons expand to nothing, and the benchmarks still register and run.
#define LPL_PAINT_BENCH_COMPARE(title, ours, peer, goal)
#endif

namespace {

// The page size is in centimetres, as PageImage's division by 2.54 shows.
constexpr double cPageWidth = 21.0;
constexpr double cPageHeight = 29.7;

// Builds one item of type T at the given place and size, moves it onto the page, and returns its
// raw pointer. The pointer is taken before the move because lOwned is empty after it.
template <class T>
T* Add(TZorContainer& aPage, double aLeft, double aTop, double aWidth, double aHeight)
{
    auto lOwned = std::make_unique<T>();
    T* lItem = lOwned.get();
    lItem->Width().Set_f_SimpleValueVariable(aWidth);
    lItem->Height().Set_f_SimpleValueVariable(aHeight);
    lItem->Left().Set_f_SimpleValueVariable(aLeft);
    lItem->Top().Set_f_SimpleValueVariable(aTop);
    aPage.AddDrawItemX(std::move(lOwned), QStringLiteral("Element"));
    return lItem;
}

// 50 rows of ten items: a box behind the row, a name, a code, five prices, a
// rule, and a block of two lines or a triangle mark.
std::unique_ptr<TZorContainer> PriceListPage()
{
    // The engine is set up and the font source fixed to Arial before any item exists. Each row
    // adds ten items (box, name, five prices, code, rule, block or mark), so 50 rows give the 500
    // items the straight peer counts.
    ZorEngineInitialization();
    SetZorFontFamiliesSource([] { return QStringList{QStringLiteral("Arial")}; });
    auto lPage = std::make_unique<TZorContainer>();
    lPage->SetDrawDrawWidth(cPageWidth);
    lPage->SetDrawDrawHeight(cPageHeight);
    lPage->SetKommaSeparatorKommaStattPunkt(true);
    for (int row = 0; row < 50; ++row) {
        // Rows are 0.55 apart and boxes are 0.5 high. Row 49 starts at 27.95 and its box ends at
        // 28.45, inside the 29.7 page.
        const double y = 1.0 + row * 0.55;
        auto* lBox = Add<TZorDIRectangle>(*lPage, 0.8, y, 19.4, 0.5);
        // Even rows get the tinted fill and odd rows white, so neighbouring boxes differ.
        lBox->SetColor(row % 2 == 0 ? 0xF0E0D0 : 0xFFFFFF);
        lBox->SetBorderColor(0xC0C0C0);
        auto* lName = Add<TZorDIText>(*lPage, 1.0, y + 0.05, 6, 0.4);
        lName->SetTextHightPT(9);
        lName->SetText(QStringLiteral("Einstärkenglas 1,6 Superentspiegelung %1").arg(row));
        for (int column = 0; column < 5; ++column) {
            // The five prices stand 2.2 apart from 8.0, so column 4 spans 16.8 to 18.8, left of
            // the block at 19.2.
            auto* lPrice = Add<TZorDIText>(*lPage, 8.0 + column * 2.2, y + 0.05, 2, 0.4);
            lPrice->SetTextHightPT(9);
            lPrice->SetAlignment(taRightJustify);
            lPrice->SetFormel(QStringLiteral("*1.19"));
            lPrice->SetSuffix(QStringLiteral(" €"));
            lPrice->SetColor(column == 0 ? 0x0000C0 : 0);
            // The text is 50 + 3·row + 11·column with ",50" after it. Row 2, column 3 gives
            // "89,50".
            lPrice->SetText(QStringLiteral("%1,50").arg(50 + row * 3 + column * 11));
        }
        auto* lCode = Add<TZorDIText>(*lPage, 6.2, y + 0.05, 1.5, 0.4);
        lCode->SetTextHightPT(7);
        // Codes step by 7 per row, so row 3 shows 100421.
        lCode->SetText(QStringLiteral("%1").arg(100400 + row * 7));
        auto* lRule = Add<TZorDILine>(*lPage, 0.8, y + 0.5, 19.4, 0.02);
        lRule->SetLineWidth(0.02);
        lRule->SetColor(0x808080);
        if (row % 2 == 0) {
            // Only even rows get the two-line block, and it is 1.0 high. It therefore reaches into
            // the next row, and its right edge 19.2 + 1.8 meets the page width of 21.
            auto* lBlock = Add<TZorDIStrings>(*lPage, 19.2, y, 1.8, 1.0);
            lBlock->SetAutoSize(false);
            lBlock->SetTextHightPT(6);
            lBlock->Lines().SetText(QStringLiteral("auch als\r\nSonnenschutz"));
        } else {
            auto* lMark = Add<TZorDIVYNTriangle>(*lPage, 0.8, y, 0.3, 0.3);
            lMark->SetColor(0x00A000);
        }
    }
    return lPage;
}

QByteArray PaintPageBytes()
{
    // The page is built and saved once. Every first-paint round then reads a fresh page from these
    // same bytes.
    static const QByteArray lBytes = [] {
        std::unique_ptr<TZorContainer> lPage = PriceListPage();
        QByteArray lData;
        QBuffer lBuffer(&lData);
        lBuffer.open(QIODevice::WriteOnly);
        lPage->SaveToStream(lBuffer);
        return lData;
    }();
    return lBytes;
}

QImage PageImage(int aDpi)
{
    // Centimetres become pixels as cm / 2.54 · dpi. At 96 dpi that is 793.7 → 794 by 1122.5 →
    // 1123; at 600 dpi, 4961 by 7016.
    QImage lImage(qRound(cPageWidth / 2.54 * aDpi), qRound(cPageHeight / 2.54 * aDpi),
                  QImage::Format_RGB32);
    // The resolution is set to match the size, e.g. 96 / 0.0254 = 3779.5 → 3780 dots per metre, so
    // the image reports the same dpi it was sized for.
    const int lDotsPerMeter = qRound(aDpi / 0.0254);
    lImage.setDotsPerMeterX(lDotsPerMeter);
    lImage.setDotsPerMeterY(lDotsPerMeter);
    return lImage;
}

void PaintPage(TZorContainer& aPage, QImage& aImage)
{
    // Filling white first makes every round start from the same blank image.
    aImage.fill(Qt::white);
    QPainter lPainter(&aImage);
    PaintCanvas lCanvas(lPainter);
    aPage.Draw(lCanvas, TZorPaintContext());
}

// Our paint, the text pictures warm.
void BM_PagePaint(benchmark::State& state)
{
    const int lDpi = int(state.range(0));
    std::unique_ptr<TZorContainer> lPage = PriceListPage();
    QImage lImage = PageImage(lDpi);
    // One untimed paint warms the text pictures, so the timed rounds measure the warm case.
    PaintPage(*lPage, lImage);
    for (auto _ : state)
        PaintPage(*lPage, lImage);
    state.SetItemsProcessed(state.iterations() * lPage->DrawItemCount());
}
BENCHMARK(BM_PagePaint)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The first paint of a page just read.
void BM_PagePaintFirst(benchmark::State& state)
{
    const int lDpi = int(state.range(0));
    QImage lImage = PageImage(lDpi);
    for (auto _ : state) {
        // Reading the page is kept out of the timing; only the paint of the newly read page is
        // measured.
        state.PauseTiming();
        TZorContainer lPage;
        QBuffer lBuffer;
        lBuffer.setData(PaintPageBytes());
        lBuffer.open(QIODevice::ReadOnly);
        lPage.LoadFromStream(lBuffer, false);
        state.ResumeTiming();
        PaintPage(lPage, lImage);
    }
}
BENCHMARK(BM_PagePaintFirst)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond);

// Peer: the primitives our paint produced, drawn straight with QPainter.
struct TStraightPrimitives {
    struct Box {
        QRect Rect;
        QColor Fill;
        QColor Pen;
    };
    struct Text {
        QPoint Baseline;
        QString Caption;
        QColor Colour;
        int Font;
    };
    std::vector<Box> Boxes;
    std::vector<QPolygon> Triangles;
    std::vector<Text> Texts;
    std::vector<QFont> Fonts;
};

// The page is drawn once into a RecordingCanvas of the same size and dpi, and its records become
// plain boxes, triangles and texts. Every other recorded operation is dropped.
TStraightPrimitives StraightPrimitives(int aDpi)
{
    std::unique_ptr<TZorContainer> lPage = PriceListPage();
    const QImage lSize = PageImage(aDpi);
    RecordingCanvas lCanvas(lSize.size(), aDpi);
    lPage->Draw(lCanvas, TZorPaintContext());
    TStraightPrimitives p;
    std::map<int, int> lFontBySize;
    for (const CanvasRecord& r : lCanvas.Records()) {
        switch (r.Op) {
        case CanvasOp::Rectangle:
        case CanvasOp::RectangleSides:
            p.Boxes.push_back({r.Rect, r.Brush.Color, r.Pen.Color});
            break;
        case CanvasOp::Polygon:
            p.Triangles.push_back(r.Points);
            break;
        case CanvasOp::Text: {
            // The device font at the height of the text's box.
            const int lHeight = std::max(1, r.Rect.height());
            auto lFound = lFontBySize.find(lHeight);
            if (lFound == lFontBySize.end()) {
                QFont lFont(QStringLiteral("Arial"));
                lFont.setPixelSize(std::max(1, qRound(lHeight / 1.15)));
                p.Fonts.push_back(lFont);
                lFound = lFontBySize.emplace(lHeight, int(p.Fonts.size()) - 1).first;
            }
            // QPainter::drawText with a point expects the baseline, so the box top is moved down
            // by the font's ascent.
            const int lAscent = QFontMetrics(p.Fonts[size_t(lFound->second)]).ascent();
            p.Texts.push_back({QPoint(r.Left(), r.Top() + lAscent), r.Text, r.TextColor, lFound->second});
            break;
        }
        default:
            break;
        }
    }
    return p;
}

void DrawStraight(const TStraightPrimitives& p, QImage& aImage)
{
    aImage.fill(Qt::white);
    QPainter lPainter(&aImage);
    for (const auto& b : p.Boxes) {
        lPainter.setPen(QPen(b.Pen, 1));
        lPainter.setBrush(b.Fill);
        // With a one-pixel pen, drawRect covers one pixel more than the rect each way; shrinking
        // it by one keeps the outline inside the recorded box.
        lPainter.drawRect(b.Rect.adjusted(0, 0, -1, -1));
    }
    // One brush serves all triangles; it is the marks' colour 0x00A000.
    lPainter.setBrush(QColor(0, 160, 0));
    for (const QPolygon& t : p.Triangles)
        lPainter.drawPolygon(t);
    // Starting at -1 forces the first setFont. After that the font changes only when a text's
    // index differs from the one before.
    int lFont = -1;
    for (const auto& t : p.Texts) {
        if (t.Font != lFont) {
            lPainter.setFont(p.Fonts[size_t(t.Font)]);
            lFont = t.Font;
        }
        lPainter.setPen(t.Colour);
        lPainter.drawText(t.Baseline, t.Caption);
    }
}

// The glyphs of the device fonts are cached by the first drawing, as ours are.
void BM_PagePaintStraight(benchmark::State& state)
{
    const int lDpi = int(state.range(0));
    const TStraightPrimitives p = StraightPrimitives(lDpi);
    QImage lImage = PageImage(lDpi);
    // The first draw caches the device fonts' glyphs outside the timing, matching the warm paint
    // it is compared with.
    DrawStraight(p, lImage);
    for (auto _ : state)
        DrawStraight(p, lImage);
    // 500 is PriceListPage's item count, fixed here because no page is kept.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PagePaintStraight)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Both warm comparisons set a goal of 1.5 against the straight draw at the same resolution.
LPL_PAINT_BENCH_COMPARE("Page of 500 items at 96 dpi: paint (warm) vs straight QPainter",
                        "BM_PagePaint/96", "BM_PagePaintStraight/96", 1.5);
LPL_PAINT_BENCH_COMPARE("Page of 500 items at 600 dpi: paint (warm) vs straight QPainter",
                        "BM_PagePaint/600", "BM_PagePaintStraight/600", 1.5);
// The first-paint figures are set beside the same straight draw, with a goal of 0.
LPL_PAINT_BENCH_COMPARE("Page of 500 items at 96 dpi: first paint vs straight QPainter",
                        "BM_PagePaintFirst/96", "BM_PagePaintStraight/96", 0);
LPL_PAINT_BENCH_COMPARE("Page of 500 items at 600 dpi: first paint vs straight QPainter",
                        "BM_PagePaintFirst/600", "BM_PagePaintStraight/600", 0);

} // namespace
