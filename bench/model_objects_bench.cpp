// The cost of the data model's base class: making and freeing registered
// objects beside making and freeing plain heap objects of the same size (the
// registry's and the base's own cost), and freeing a long list (it must grow
// linearly: compare the time per item at 10,000 and 100,000 items).
#include "bench_compare.h"

#include "model/core/data_object.h"
#include "model/core/info_texts.h"

#include <memory>
#include <vector>

namespace {

// The smallest data object: the base and nothing else.
class BareObject : public TCustomVynxObject {
public:
    using TCustomVynxObject::TCustomVynxObject;
    QString xmlTagName() const override { return QStringLiteral("B"); }
};

// Its peer: a plain polymorphic heap object of the same size.
struct PlainObject {
    virtual ~PlainObject() = default;
    char fBytes[sizeof(BareObject) - sizeof(void*)] = {};
};

void BM_BareObjectsMakeAndFree(benchmark::State& state)
{
    Tvyn6Dataobject root;
    std::vector<std::unique_ptr<BareObject>> objects;
    objects.reserve(size_t(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            objects.push_back(std::make_unique<BareObject>(&root, nullptr, true));
        objects.clear();
    }
    state.counters["bytes_per_object"] = double(sizeof(BareObject));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareObjectsMakeAndFree)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlainObjectsMakeAndFree(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlainObject>> objects;
    objects.reserve(size_t(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            objects.push_back(std::make_unique<PlainObject>());
        benchmark::DoNotOptimize(objects.data());
        objects.clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainObjectsMakeAndFree)->Arg(100000)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("100,000 registered data objects made and freed vs plain heap objects",
                  "BM_BareObjectsMakeAndFree/100000", "BM_PlainObjectsMakeAndFree/100000", 0);

// Freeing a list of images (made outside the timing).
void BM_ImageListFree(benchmark::State& state)
{
    Tvyn6Dataobject root;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<Tvyn6DataImageListe>(&root, nullptr);
        for (int i = 0; i < state.range(0); ++i)
            list->AddImage();
        state.ResumeTiming();
        list.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImageListFree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

// Linear growth: the list ten times as long takes about ten times as long.
LPL_BENCH_COMPARE("Image list free: 100,000 images / 10,000", "BM_ImageListFree/100000",
                  "BM_ImageListFree/10000", 0);
