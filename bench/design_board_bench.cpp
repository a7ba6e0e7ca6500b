// Panning an A4 page of 500 items in the design board's preview at 100 % and
// 400 %: one drag step is a mouse move with the page grabbed and the paint it
// asks for (the cached image shifted, the uncovered strips filled). The peer
// is a plain QPainter::drawImage of the same cached image at the same offset
// into an image of the board's size.
#include "layout_engine/design_board/design_board.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_startup.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_compare.h"

namespace {

constexpr int cBoardWidth = 1000;
constexpr int cBoardHeight = 700;

// 50 rows of a shaded box, a name and eight prices.
std::unique_ptr<TZorContainer> A4PageOf500Items()
{
    ZorEngineInitialization();
    auto lPage = std::make_unique<TZorContainer>();
    lPage->SetDrawDrawWidth(21.0);
    lPage->SetDrawDrawHeight(29.7);
    for (int row = 0; row < 50; ++row) {
        const double y = 1.0 + row * 0.55;
        auto lBox = std::make_unique<TZorDIRectangle>();
        lBox->SetColor(row % 2 == 0 ? 0xF0E0D0 : 0xFFFFFF);
        lBox->Left().SetSimpleValue(0.8);
        lBox->Top().SetSimpleValue(y);
        lBox->Width().SetSimpleValue(19.4);
        lBox->Height().SetSimpleValue(0.5);
        lPage->AddDrawItemX(std::move(lBox), QStringLiteral("Zeile"));
        for (int column = 0; column < 9; ++column) {
            auto lText = std::make_unique<TZorDIText>();
            lText->SetTextHightPT(9);
            lText->SetText(column == 0 ? QStringLiteral("Einstärkenglas %1").arg(row)
                                       : QStringLiteral("%1,50 €").arg(40 + row + column * 7));
            lText->Left().SetSimpleValue(column == 0 ? 1.0 : 5.0 + column * 1.8);
            lText->Top().SetSimpleValue(y + 0.05);
            lPage->AddDrawItemX(std::move(lText), QStringLiteral("Text"));
        }
    }
    return lPage;
}

struct PanSetup {
    std::unique_ptr<TZorContainer> Page = A4PageOf500Items();
    std::unique_ptr<TZORDesignBoard> Board;
    QImage Target{cBoardWidth, cBoardHeight, QImage::Format_RGB32};

    explicit PanSetup(double aScale)
    {
        Board = std::make_unique<TZORDesignBoard>();
        Board->resize(cBoardWidth, cBoardHeight);
        Board->SetShowScroller(false);
        Board->SetShowRuler(false);
        Board->SetZorContainer(Page.get());
        Board->SetIsPreview(true);
        Board->show();
        Board->SetScale(aScale);
        Board->RefreshCacheBmp();
    }
    void Mouse(QEvent::Type aType, QPoint aPos)
    {
        QMouseEvent lEvent(aType, QPointF(aPos), Board->mapToGlobal(QPointF(aPos)),
                           aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                           aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(Board.get(), &lEvent);
    }
};

// The drag offsets of the steps: back and forth over 200 pixels.
QPoint StepOffset(int aStep)
{
    const int k = aStep % 40;
    const int d = (k < 20 ? k : 40 - k) * 10;
    return {-d, -d / 2};
}

void BM_BoardPanStep(benchmark::State& state)
{
    PanSetup s(double(state.range(0)) / 100);
    const QPoint lStart(500, 350);
    s.Mouse(QEvent::MouseButtonPress, lStart);
    int lStep = 0;
    for (auto _ : state) {
        s.Mouse(QEvent::MouseMove, lStart + StepOffset(++lStep));
        s.Board->render(&s.Target);
    }
    s.Mouse(QEvent::MouseButtonRelease, lStart);
    state.counters["redraws"] = s.Board->RefreshCacheBmpCount();
}
BENCHMARK(BM_BoardPanStep)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_PlainDrawImageStep(benchmark::State& state)
{
    PanSetup s(double(state.range(0)) / 100);
    const QImage lCache = s.Board->CacheBmp();
    int lStep = 0;
    for (auto _ : state) {
        QPainter lPainter(&s.Target);
        lPainter.drawImage(StepOffset(++lStep), lCache);
    }
}
BENCHMARK(BM_PlainDrawImageStep)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

LPL_BENCH_COMPARE("Board pan step at 100 % vs plain drawImage of the cached image",
                  "BM_BoardPanStep/100", "BM_PlainDrawImageStep/100", 2.0);
LPL_BENCH_COMPARE("Board pan step at 400 % vs plain drawImage of the cached image",
                  "BM_BoardPanStep/400", "BM_PlainDrawImageStep/400", 2.0);

} // namespace
