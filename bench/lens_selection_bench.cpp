// One keystroke in the lens selection on the demo document: a new sphere on
// the right eye, after which the model has the side's diameters, the prices
// of the lens and three coatings on both eyes, the sums and the combination
// test anew; next to one lens price lookup of the same lens in the same run.
// Goal: the keystroke costs at most 20 lookups.
#include "bench_compare.h"
#include "demo_document/demo_document.h"
#include "document/app/price_list_document.h"
#include "document/app/price_query.h"
#include "viewer/lens_selection/lens_selection_model.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct DemoSelection {
    DemoSelection()
    {
        DemoDocumentOptions o;
        o.PricePages = 2;
        BuildDemoDocument(o, Dir.filePath(QStringLiteral("demo.kvg")));
        Doc.open(Dir.filePath(QStringLiteral("demo.kvg")));
        Doc.setPriceKind(dpEK);
        Model = std::make_unique<LensSelectionModel>(Doc);
        Model->Initialise();
        Model->SetRefraktion(lsLinks, 1.5, 0, 0);
        Model->SetGlasEdv(QStringLiteral("EK5001"));
        Model->SetCoatingCode(lsVerguetung, QStringLiteral("A00006"));
        Model->SetCoatingCode(lsFarbe, QStringLiteral("F00001"));
        Model->SetCoatingCode(lsOption1, QStringLiteral("L00001"));
    }
    QTemporaryDir Dir;
    PriceListDocument Doc;
    std::unique_ptr<LensSelectionModel> Model;
};

DemoSelection& Selection()
{
    static DemoSelection s;
    return s;
}

const double kSph[] = {-2, -1.75, -1.5, -1.25, -1, -0.75, -0.5, -0.25};

void BM_LensSelectionKeystroke(benchmark::State& state)
{
    LensSelectionModel& m = *Selection().Model;
    size_t i = 0;
    for (auto _ : state) {
        m.SetRefraktion(lsRechts, kSph[i++ % std::size(kSph)], -1, 0);
        benchmark::DoNotOptimize(m.SummeRL());
    }
}
BENCHMARK(BM_LensSelectionKeystroke);

void BM_LensSelectionOneLensPrice(benchmark::State& state)
{
    PriceQuery q(Selection().Doc);
    PriceRequest r;
    r.GlasEdv = QStringLiteral("EK5001");
    r.Cyl = -1;
    r.Durchmesser = Tvyn6Durchmesser::Create(65, 0, false);
    r.PreisbezeichnungsId = 1;
    size_t i = 0;
    for (auto _ : state) {
        r.Sph = kSph[i++ % std::size(kSph)];
        benchmark::DoNotOptimize(q.price(r));
    }
}
BENCHMARK(BM_LensSelectionOneLensPrice);

LPL_BENCH_COMPARE("Lens selection: one keystroke vs one lens price lookup", "BM_LensSelectionKeystroke",
                  "BM_LensSelectionOneLensPrice", 20);

} // namespace
