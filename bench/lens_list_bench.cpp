// The lens list at 1,000, 3,000 and 10,000 lenses (the model builder's
// n-lens model: 2 to 4 diameters of effect ranges per lens, deliverability
// at three addresses): building the list, lookups by code, name and object
// id, and the effect-range test of one prescription over all lenses. Each
// figure has its peer from the same run: plain structs and a QHash.
#include "bench_compare.h"

#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens_list.h"
#include "support/model_builder.h"

#include <QHash>
#include <QList>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Number of lens picks per size; the lookup loops step through them with i = (i + 1) % kProbes, so
// after 1,024 iterations the same lenses come round again.
constexpr int kProbes = 1024;

// The same model for every benchmark of one size.
struct LensModel {
    // The seed 4711 is fixed, so each run and each benchmark of one size probe the same 1,024 lens
    // numbers, drawn from 1 to aCount and possibly repeated; the code, name and object id of one
    // pick share one position in the three lists.
    explicit LensModel(int aCount)
    {
        ModelBuilder(Root).BuildLensModel(aCount);
        std::mt19937 random(4711);
        std::uniform_int_distribution<int> pick(1, aCount);
        for (int i = 0; i < kProbes; ++i) {
            const int n = pick(random);
            Codes.append(ModelBuilder::LensCode(n));
            Names.append(ModelBuilder::LensName(n));
            // Lens numbers start at 1, so lens n is taken as list item n - 1.
            Ids.append(Root.Glasliste()->Items(n - 1)->ObjectID());
        }
    }
    Tvyn6Dataobject Root;
    QStringList Codes;
    QStringList Names;
    QList<qint64> Ids;
};

// models[aCount] inserts an empty pointer on first use, which is then filled; the model is kept
// until the process ends, so the reference stays valid and later benchmarks of that size skip the
// build.
LensModel& Model(int aCount)
{
    static std::map<int, std::unique_ptr<LensModel>> models;
    auto& model = models[aCount];
    if (!model)
        model = std::make_unique<LensModel>(aCount);
    return *model;
}

// ---- building ----

void BM_LensListBuild(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        // The root lives inside the loop body, so each round times both the build and the freeing
        // of the model.
        Tvyn6Dataobject root;
        ModelBuilder(root).BuildLensModel(count);
        benchmark::DoNotOptimize(root.Glasliste()->Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Peer: the same codes, names and ranges as plain structs with a code index.
struct PlainRange {
    int Dm;
    double SphVon, SphBis, CylVon, CylBis;
};
struct PlainLens {
    QString Code;
    QString Name;
    std::vector<PlainRange> Ranges;
};

void BM_PlainLensStructsBuild(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        std::vector<PlainLens> lenses;
        QHash<QString, int> index;
        for (int n = 1; n <= count; ++n) {
            PlainLens lens{ModelBuilder::LensCode(n), ModelBuilder::LensName(n), {}};
            // Each lens gets 2 + n % 3 ranges, 2 to 4; for n = 5 that is 4, and with d = 1 the
            // reach is 4 + 1 + 0 = 5, giving sph -5 to 2.5, cyl 0 to 3 and diameter 55 + 5 * (6 %
            // 5) = 60.
            for (int d = 0; d < 2 + n % 3; ++d) {
                const double reach = 4 + d + n % 5;
                lens.Ranges.push_back({55 + 5 * ((n + d) % 5), -reach, reach / 2, 0, double(2 + d)});
            }
            // The index is taken before push_back, so it equals the lens's position in the vector.
            index.insert(lens.Code, int(lenses.size()));
            lenses.push_back(std::move(lens));
        }
        benchmark::DoNotOptimize(index.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// ---- lookups ----

void BM_LensByCode(benchmark::State& state)
{
    LensModel& model = Model(int(state.range(0)));
    const Tvyn6DataGlasliste& list = *model.Root.Glasliste();
    // Every probe code is looked up once before timing, so any work a first lookup does falls
    // outside the measured loop; the name and object-id benchmarks have no such pass.
    for (const QString& code : model.Codes)  // warm the cache
        list.GlasObjectByEdvCode(code, 1);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.GlasObjectByEdvCode(model.Codes[i], 1));
        i = (i + 1) % kProbes;
    }
}

void BM_QHashByCode(benchmark::State& state)
{
    LensModel& model = Model(int(state.range(0)));
    QHash<QString, Tvyn6DataGlas*> index;
    // Built before timing from each lens's first code; QHash::insert replaces an earlier entry
    // with the same code, and value() returns nullptr for a code that is not present.
    for (int i = 0; i < model.Root.Glasliste()->Count(); ++i)
        index.insert(model.Root.Glasliste()->Items(i)->GlasEdvCode1(), model.Root.Glasliste()->Items(i));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.value(model.Codes[i]));
        i = (i + 1) % kProbes;
    }
}

void BM_LensByName(benchmark::State& state)
{
    LensModel& model = Model(int(state.range(0)));
    const Tvyn6DataGlasliste& list = *model.Root.Glasliste();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.GlasObjectByName(model.Names[i], 1, blkLang));
        i = (i + 1) % kProbes;
    }
}

void BM_LensByObjectId(benchmark::State& state)
{
    LensModel& model = Model(int(state.range(0)));
    const Tvyn6DataGlasliste& list = *model.Root.Glasliste();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.ItemFromObjectId(model.Ids[i]));
        i = (i + 1) % kProbes;
    }
}

void BM_QHashByObjectId(benchmark::State& state)
{
    LensModel& model = Model(int(state.range(0)));
    // Keyed on the object id and filled outside the loop, so only the hash lookup is timed.
    QHash<qint64, Tvyn6DataGlas*> index;
    for (int i = 0; i < model.Root.Glasliste()->Count(); ++i)
        index.insert(model.Root.Glasliste()->Items(i)->ObjectID(), model.Root.Glasliste()->Items(i));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.value(model.Ids[i]));
        i = (i + 1) % kProbes;
    }
}

// ---- one prescription over all lenses ----

void BM_SphCylAllLenses(benchmark::State& state)
{
    LensModel& model = Model(int(state.range(0)));
    const Tvyn6DataGlasliste& list = *model.Root.Glasliste();
    // Each round tests every range of every lens against one prescription and counts the hits;
    // DoNotOptimize on the count keeps the loop from being dropped.
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < list.Count(); ++i) {
            const Tvyn6DataGlasWirkungsListe& ranges = *list.Items(i)->WirkungsListe();
            for (int r = 0; r < ranges.Count(); ++r)
                hits += ranges.Items(r)->SphCylImWirkbereich(-3.25, -1.5, 0) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    // Items are lenses, not ranges, so the rate compares directly with the plain loop, which
    // counts the same way.
    state.SetItemsProcessed(state.iterations() * list.Count());
}

// Peer: the same windows and test in a plain loop over structs.
void BM_PlainSphCylAllLenses(benchmark::State& state)
{
    LensModel& model = Model(int(state.range(0)));
    const Tvyn6DataGlasliste& list = *model.Root.Glasliste();
    struct Window {
        double SphVon, SphBis, CylVon, CylBis, WirkVon, WirkBis;
    };
    // The windows are copied out of the model before timing, one vector per lens, so the timed
    // loop reads only plain doubles.
    std::vector<std::vector<Window>> windows;
    for (int i = 0; i < list.Count(); ++i) {
        std::vector<Window> lens;
        const Tvyn6DataGlasWirkungsListe& ranges = *list.Items(i)->WirkungsListe();
        for (int r = 0; r < ranges.Count(); ++r) {
            const Tvyn6DataGlasWirkung& w = *ranges.Items(r);
            // The cyl effect factors are divided by 100 once here, not in the timed loop.
            lens.push_back({w.sphVon, w.sphbis, w.CylVonRM2, w.CylBisRM2, w.CylWirkVon / 100.0, w.CylWirkBis / 100.0});
        }
        windows.push_back(std::move(lens));
    }
    for (auto _ : state) {
        int hits = 0;
        // The plain test uses the sphere plus the cylinder, -3.25 + -1.5 = -4.75, and the
        // cylinder's magnitude 1.5.
        const double sph = -3.25 - 1.5;
        const double cyl = 1.5;
        // A window hits when sph lies between SphVon - WirkVon * cyl and SphBis - WirkBis * cyl
        // and cyl lies within CylVon to CylBis with a 0.001 tolerance; e.g. SphVon -5 and WirkVon
        // 0.5 give a lower bound of -5.75.
        for (const std::vector<Window>& lens : windows)
            for (const Window& w : lens)
                hits += (sph >= w.SphVon - w.WirkVon * cyl && sph <= w.SphBis - w.WirkBis * cyl
                         && w.CylVon <= cyl + 0.001 && w.CylBis >= cyl - 0.001)
                            ? 1
                            : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * list.Count());
}

// Appended after each BENCHMARK, so each benchmark runs at 1,000, 3,000 and 10,000 lenses; the
// lookups keep the default unit.
#define LENS_SIZES ->Arg(1000)->Arg(3000)->Arg(10000)
BENCHMARK(BM_LensListBuild) LENS_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLensStructsBuild) LENS_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LensByCode) LENS_SIZES;
BENCHMARK(BM_QHashByCode) LENS_SIZES;
BENCHMARK(BM_LensByName) LENS_SIZES;
BENCHMARK(BM_LensByObjectId) LENS_SIZES;
BENCHMARK(BM_QHashByObjectId) LENS_SIZES;
BENCHMARK(BM_SphCylAllLenses) LENS_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSphCylAllLenses) LENS_SIZES->Unit(benchmark::kMicrosecond);

} // namespace

// Each label names its pair by the registered benchmark name plus the argument after a slash.
LPL_BENCH_COMPARE("Lens list of 1,000: build / plain structs", "BM_LensListBuild/1000",
                  "BM_PlainLensStructsBuild/1000", 0);
LPL_BENCH_COMPARE("Lens list of 1,000: lens by code / QHash", "BM_LensByCode/1000", "BM_QHashByCode/1000", 0);
LPL_BENCH_COMPARE("Lens list of 1,000: lens by object id / QHash", "BM_LensByObjectId/1000",
                  "BM_QHashByObjectId/1000", 0);
LPL_BENCH_COMPARE("Lens list of 1,000: effect ranges of all lenses / plain loop", "BM_SphCylAllLenses/1000",
                  "BM_PlainSphCylAllLenses/1000", 0);
LPL_BENCH_COMPARE("Lens list of 3,000: build / plain structs", "BM_LensListBuild/3000",
                  "BM_PlainLensStructsBuild/3000", 0);
LPL_BENCH_COMPARE("Lens list of 3,000: lens by code / QHash", "BM_LensByCode/3000", "BM_QHashByCode/3000", 0);
LPL_BENCH_COMPARE("Lens list of 3,000: lens by object id / QHash", "BM_LensByObjectId/3000",
                  "BM_QHashByObjectId/3000", 0);
LPL_BENCH_COMPARE("Lens list of 3,000: effect ranges of all lenses / plain loop", "BM_SphCylAllLenses/3000",
                  "BM_PlainSphCylAllLenses/3000", 0);
LPL_BENCH_COMPARE("Lens list of 10,000: build / plain structs", "BM_LensListBuild/10000",
                  "BM_PlainLensStructsBuild/10000", 0);
LPL_BENCH_COMPARE("Lens list of 10,000: lens by code / QHash", "BM_LensByCode/10000", "BM_QHashByCode/10000", 0);
LPL_BENCH_COMPARE("Lens list of 10,000: lens by object id / QHash", "BM_LensByObjectId/10000",
                  "BM_QHashByObjectId/10000", 0);
LPL_BENCH_COMPARE("Lens list of 10,000: effect ranges of all lenses / plain loop", "BM_SphCylAllLenses/10000",
                  "BM_PlainSphCylAllLenses/10000", 0);
// Both sides are name lookups, so the ratio shows how the lookup time grows when the list is ten
// times longer.
LPL_BENCH_COMPARE("Lens list: lens by name, 10,000 lenses / 1,000", "BM_LensByName/10000",
                  "BM_LensByName/1000", 0);
