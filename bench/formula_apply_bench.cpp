// Applying the simple formulas to the data model, as the formula tool does
// once at the viewer's start-up: a default formula model bound to a data
// model of 3,000 lenses and 300 coatings read from a generated document, each
// round on a freshly read model (the read and the freeing are not timed).
// Its reference in the same run: reading the model's RM2 members alone.
#include "bench_compare.h"

#include "catalogue_rules/rm2/rm2_files.h"
#include "demo_document/demo_document.h"
#include "model/core/data_object.h"
#include "pricing/formel_simple.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kApplyLenses = 3000;
constexpr int kApplyCoatings = 300;

const QString& ApplyDocument()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        DemoDocumentOptions options;
        options.Lenses = kApplyLenses;
        options.Coatings = kApplyCoatings;
        options.Pages = 2;
        options.Seed = 7;
        const QString name = dir.filePath(QStringLiteral("formulas.kvg"));
        BuildDemoDocument(options, name);
        return name;
    }();
    return file;
}

std::unique_ptr<Tvyn6Dataobject> LoadModel()
{
    auto model = std::make_unique<Tvyn6Dataobject>();
    TStringList errors;
    TRm2Files::LoadRm2ZIPToDataobject(*model, ApplyDocument(), &errors);
    return model;
}

void BM_FormulaApply(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto model = LoadModel();
        auto formulas = TVyn6FormelSimple::Create();
        formulas->SetVyn6Dataobject(model.get());
        state.ResumeTiming();
        formulas->CopyToVyn6Dataobject(false);
        state.PauseTiming();
        formulas.reset();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormulaApply)->Unit(benchmark::kMillisecond);

void BM_FormulaApplyModelLoad(benchmark::State& state)
{
    for (auto _ : state) {
        auto model = LoadModel();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormulaApplyModelLoad)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("Simple formulas applied to 3000 lenses, 300 coatings vs reading the model",
                  "BM_FormulaApply", "BM_FormulaApplyModelLoad", 0);

} // namespace
