// The page model: loading and saving a page of 2,000 items of which 1,000
// hang below each other by anchors, next to reading the same bytes without
// building anything (a plain read of the bytes, and a walk over the values
// with the stream reader); and evaluating every position of anchored chains
// of 100 and 1,000 items.
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

#if __has_include("bench_compare.h")
#include "bench_compare.h"
#define LPL_PAGE_BENCH_COMPARE(title, ours, peer, goal) LPL_BENCH_COMPARE(title, ours, peer, goal)
#else
#define LPL_PAGE_BENCH_COMPARE(title, ours, peer, goal)
#endif

namespace {

class TBenchBox : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TBenchBox)
public:
    void ChangeColorName(const QString&, const QString&) override {}
};
ZOR_IMPLEMENT_CLASS(TBenchBox, TZorDrawItem)

// aItems items in rows; the first aChained of them each below the previous one.
std::unique_ptr<TZorContainer> ChainPage(int aItems, int aChained)
{
    RegisterClasses({&TZorContainer::StaticClass(), &TBenchBox::StaticClass()});
    SetZorFontFamiliesSource([] { return QStringList(); });
    auto lPage = std::make_unique<TZorContainer>();
    lPage->SetContainerName(QStringLiteral("Preisliste Seite 1"));
    TZorDrawItem* lPrevious = nullptr;
    for (int i = 0; i < aItems; ++i) {
        auto lItem = std::make_unique<TBenchBox>();
        TZorDrawItem* lAdded = lItem.get();
        lItem->Width().Set_f_SimpleValueVariable(1.8);
        lItem->Height().Set_f_SimpleValueVariable(0.4);
        lItem->Left().Set_f_SimpleValueVariable((i % 10) * 2.0);
        lItem->Top().Set_f_SimpleValueVariable((i / 10) * 0.5);
        lPage->AddDrawItemX(std::move(lItem), QStringLiteral("Preis"));
        if (i < aChained && lPrevious != nullptr)
            lAdded->Top().CreateDrawItemConnection(lPrevious->Uid(), stBottom, 0.1);
        lPrevious = lAdded;
    }
    return lPage;
}

QByteArray SavedPage(TZorContainer& aPage)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    aPage.SaveToStream(lBuffer);
    return lBytes;
}

const QByteArray& PageBytes()
{
    static const QByteArray lBytes = [] {
        std::unique_ptr<TZorContainer> lPage = ChainPage(2000, 1000);
        return SavedPage(*lPage);
    }();
    return lBytes;
}

std::unique_ptr<TZorContainer> LoadedPage(const QByteArray& aBytes)
{
    auto lPage = std::make_unique<TZorContainer>();
    QBuffer lBuffer;
    lBuffer.setData(aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    lPage->LoadFromStream(lBuffer, false);
    return lPage;
}

// Each round makes a page, reads it and frees it. In the program other pages
// (a page list) live beside it; here a page read before the rounds stays
// while they run, above the memory the rounds use. Without it the heap would
// be empty after every round, glibc would hand its top back to the system and
// every read would fault it in again (in a virtual machine that costs more
// than the read itself).
void BM_PageLoad(benchmark::State& state)
{
    const QByteArray& lBytes = PageBytes();
    std::unique_ptr<TZorContainer> lFirst = LoadedPage(lBytes);
    const std::unique_ptr<TZorContainer> lHeld = LoadedPage(lBytes);
    lFirst.reset();
    for (auto _ : state) {
        TZorContainer lPage;
        QBuffer lBuffer;
        lBuffer.setData(lBytes);
        lBuffer.open(QIODevice::ReadOnly);
        lPage.LoadFromStream(lBuffer, false);
        benchmark::DoNotOptimize(lPage.DrawItemCount());
    }
    state.SetBytesProcessed(state.iterations() * lBytes.size());
}
BENCHMARK(BM_PageLoad)->Unit(benchmark::kMillisecond);

void BM_PageSave(benchmark::State& state)
{
    std::unique_ptr<TZorContainer> lPage = ChainPage(2000, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(SavedPage(*lPage).size());
}
BENCHMARK(BM_PageSave)->Unit(benchmark::kMillisecond);

// Peer: the same bytes read through a device in the page's buffer size.
void BM_PagePlainRead(benchmark::State& state)
{
    const QByteArray& lBytes = PageBytes();
    QByteArray lChunk(TZorContainer::StreamBufferSize, Qt::Uninitialized);
    for (auto _ : state) {
        QBuffer lBuffer;
        lBuffer.setData(lBytes);
        lBuffer.open(QIODevice::ReadOnly);
        unsigned lSum = 0;
        qint64 lRead = 0;
        while ((lRead = lBuffer.read(lChunk.data(), lChunk.size())) > 0)
            for (qint64 i = 0; i < lRead; ++i)
                lSum += static_cast<unsigned char>(lChunk[i]);
        benchmark::DoNotOptimize(lSum);
    }
    state.SetBytesProcessed(state.iterations() * lBytes.size());
}
BENCHMARK(BM_PagePlainRead)->Unit(benchmark::kMillisecond);

// Peer: every value of the page passed over by the stream reader, nothing built.
void BM_PageValueWalk(benchmark::State& state)
{
    const QByteArray& lBytes = PageBytes();
    for (auto _ : state) {
        QBuffer lBuffer;
        lBuffer.setData(lBytes);
        lBuffer.open(QIODevice::ReadOnly);
        TZorReader lReader(lBuffer, TZorContainer::StreamBufferSize);
        int lValues = 0;
        while (lReader.BytesRemaining() > 0) {
            lReader.SkipValue();
            ++lValues;
        }
        benchmark::DoNotOptimize(lValues);
    }
    state.SetBytesProcessed(state.iterations() * lBytes.size());
}
BENCHMARK(BM_PageValueWalk)->Unit(benchmark::kMillisecond);

// Every position of every item of a chain, after the first item has grown.
void BM_ChainEvaluate(benchmark::State& state)
{
    const int lCount = int(state.range(0));
    std::unique_ptr<TZorContainer> lPage = ChainPage(lCount, lCount);
    TZorDrawItem* lFirst = lPage->DrawItemByIndex(0);
    double lHeight = 0.4;
    for (auto _ : state) {
        lHeight = lHeight == 0.4 ? 0.6 : 0.4;
        lFirst->Height().SetSimpleValue(lHeight);
        lPage->AdjustPositionsFromAllItems();
        benchmark::DoNotOptimize(lPage->DrawItemByIndex(lCount - 1)->Bottom().GetSimpleValue());
    }
    state.SetItemsProcessed(state.iterations() * lCount);
}
BENCHMARK(BM_ChainEvaluate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

LPL_PAGE_BENCH_COMPARE("Page of 2000 items: load vs the same bytes read plainly", "BM_PageLoad",
                       "BM_PagePlainRead", 5);
LPL_PAGE_BENCH_COMPARE("Page of 2000 items: load vs a walk over its values", "BM_PageLoad",
                       "BM_PageValueWalk", 0);
LPL_PAGE_BENCH_COMPARE("Page of 2000 items: save vs the same bytes read plainly", "BM_PageSave",
                       "BM_PagePlainRead", 0);
LPL_PAGE_BENCH_COMPARE("All positions of an anchored chain: 1000 items vs 100",
                       "BM_ChainEvaluate/1000", "BM_ChainEvaluate/100", 12);

} // namespace
