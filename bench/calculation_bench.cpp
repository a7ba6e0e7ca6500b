// Applying a calculation variant's formulas (SetFormelToVyn6Object's work:
// ApplySimpleCalculation, ApplySwissCalculation) to a model of 3,000 lenses,
// beside one full pricing pass (every lens priced once, formulas already
// applied) in the same run. Goal: applying takes at most twice one pricing
// pass.
//
// Lenses are copies of the calculation model's lens with 18 list purchase
// prices each; every third is progressive, every third "Einstärken
// erweitert", every fourth a net (eco) lens, every tenth a promotion lens.
#include "bench_compare.h"
#include "calculation/simple_calculation.h"
#include "calculation/swiss_calculation.h"
#include "catalogue_rules/tj9/catalogue_groups.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_designations.h"
#include "support/model_builder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The model's lens count; every pricing pass reads one price from each of these lenses.
constexpr int kCalcLenses = 3000;

struct CalculationBenchModel {
    CalculationBenchModel()
    {
        ModelBuilder build(Root);
        Ids = build.AddPriceDesignations();
        Root.LieferbereichsListe()->CreateStandardLieferbereiche();
        for (int n = 1; n <= kCalcLenses; ++n) {
            Tvyn6DataGlas* lens = build.AddCalculationLens(ModelBuilder::LensCode(n), ModelBuilder::LensName(n));
            // n starts at 1, so n % 3 == 1 (1, 4, 7, ...) gives progressive lenses, n % 3 == 2
            // gives "Einstärken erweitert", and multiples of three stay plain single-vision.
            const Tvyn6Einmehrstaerken kind = n % 3 == 1 ? emGleitsicht : n % 3 == 2 ? emEinstaerkenExtended : emEinstaerken;
            lens->SetFocalGroupId(Root.FocalGroupList()->FirstFocalGroupIdOfFocalType(kind));
            if (n % 4 == 0)
                lens->MarkeEco = mgEco;
            // Every tenth lens code goes into Aktion, which only the Swiss calculation receives.
            if (n % 10 == 0)
                Aktion.append(ModelBuilder::LensCode(n));
            // Two diameters by three sph and three cyl values give each lens its 18 list purchase
            // prices; lens 41 at sph 4, cyl 2, for example, costs 5 + 1 + 4 + 2 = 12.
            for (const Tvyn6Durchmesser& dm : {CalculationModel::Dm65(), CalculationModel::Dm70E()})
                for (int sph : {0, 2, 4})
                    for (int cyl : {0, 2, 4})
                        lens->GlasPreisListe()->GetGlaspreis(sph, cyl, dm, Ids.ListenEk, 0, true)->SetPreis(5 + n % 40 + sph + cyl);
        }
        Simple.KalkGrundlage = 0;
        Simple.Runden = 3;
        Simple.Einst.Formel1.Step1 = {1, 0, 2.5};
        Simple.Einst.Formel2.Step1 = {0, 1, 20};
        Simple.Einst.Preisschwelle = 30;
        Simple.Mehrst.Formel1.Step1 = {1, 0, 2.8};
        Simple.Zusch.Formel1.Step1 = {1, 0, 2};
        Swiss.SetStandardValues(10);
        Swiss.AktionsglasAbzueglichProzent = 15;
    }

    // Every lens priced once (one cell of the target designation).
    double PricingPass(int aTarget)
    {
        // Summing the prices makes the result depend on every read, so DoNotOptimize on the sum
        // keeps the whole pass.
        double sum = 0;
        const Tvyn6DataGlasliste* list = Root.Glasliste();
        for (int i = 0; i < list->Count(); ++i) {
            double price = 0;
            list->GlasObjectByIndex(i)
                ->GlasPreisListe()
                ->GetGlaspreis(2, 0, CalculationModel::Dm65(), aTarget, 0, true)
                ->GetPreis(price, true);
            sum += price;
        }
        return sum;
    }

    Tvyn6Dataobject Root;
    PriceDesignationIds Ids;
    QStringList Aktion;
    SimpleCalcSettings Simple;
    SwissCalcSettings Swiss;
    TErweiterteKalkulationFormelList NoLenses;
    TErweiterteKalkulationFormelList NoCoatings;
};

CalculationBenchModel& Model()
{
    // Built on the first call and never destroyed. All six benchmarks share this one model, so
    // formulas applied by one benchmark stay in the model for those that run after it.
    static auto* lModel = new CalculationBenchModel;
    return *lModel;
}

int SwissLevel1()
{
    // The id is looked up on each call, so inside BM_CalcSwissPricingPass's loop the lookup is
    // timed along with the pass.
    return Model().Root.Preisbezeichnungsliste()->PreisbezeichnungIdByPreisFeldtyp(pftKalkVkChLevel1);
}

void BM_CalcSimpleApply(benchmark::State& aState)
{
    CalculationBenchModel& m = Model();
    for (auto _ : aState)
        benchmark::DoNotOptimize(ApplySimpleCalculation(m.Root, m.Simple, m.NoLenses, m.NoCoatings));
}
BENCHMARK(BM_CalcSimpleApply)->Unit(benchmark::kMillisecond);

void BM_CalcSimplePricingPass(benchmark::State& aState)
{
    CalculationBenchModel& m = Model();
    // The formulas are applied once and one pass is run untimed first, so the timed passes read
    // prices that already exist.
    ApplySimpleCalculation(m.Root, m.Simple, m.NoLenses, m.NoCoatings);
    m.PricingPass(m.Ids.KalkVk);
    for (auto _ : aState)
        benchmark::DoNotOptimize(m.PricingPass(m.Ids.KalkVk));
}
BENCHMARK(BM_CalcSimplePricingPass)->Unit(benchmark::kMillisecond);

void BM_CalcSimpleApplyThenPrice(benchmark::State& aState)
{
    CalculationBenchModel& m = Model();
    for (auto _ : aState) {
        // Applying and pricing in the same iteration gives the figure that the 3.0 goal is set
        // against.
        ApplySimpleCalculation(m.Root, m.Simple, m.NoLenses, m.NoCoatings);
        benchmark::DoNotOptimize(m.PricingPass(m.Ids.KalkVk));
    }
}
BENCHMARK(BM_CalcSimpleApplyThenPrice)->Unit(benchmark::kMillisecond);

void BM_CalcSwissApply(benchmark::State& aState)
{
    CalculationBenchModel& m = Model();
    for (auto _ : aState)
        ApplySwissCalculation(m.Root, m.Swiss, m.Aktion);
}
BENCHMARK(BM_CalcSwissApply)->Unit(benchmark::kMillisecond);

void BM_CalcSwissPricingPass(benchmark::State& aState)
{
    CalculationBenchModel& m = Model();
    ApplySwissCalculation(m.Root, m.Swiss, m.Aktion);
    m.PricingPass(SwissLevel1());
    for (auto _ : aState)
        benchmark::DoNotOptimize(m.PricingPass(SwissLevel1()));
}
BENCHMARK(BM_CalcSwissPricingPass)->Unit(benchmark::kMillisecond);

void BM_CalcSwissApplyThenPrice(benchmark::State& aState)
{
    CalculationBenchModel& m = Model();
    for (auto _ : aState) {
        ApplySwissCalculation(m.Root, m.Swiss, m.Aktion);
        benchmark::DoNotOptimize(m.PricingPass(SwissLevel1()));
    }
}
BENCHMARK(BM_CalcSwissApplyThenPrice)->Unit(benchmark::kMillisecond);

} // namespace

// Goals: applying the formulas may take at most twice one pricing pass, and applying plus one pass
// at most three times one pass.
LPL_BENCH_COMPARE("Simple calculation: applying the formulas (3000 lenses) vs one pricing pass",
                  "BM_CalcSimpleApply", "BM_CalcSimplePricingPass", 2.0);
LPL_BENCH_COMPARE("Simple calculation: apply, then price every lens vs one pricing pass",
                  "BM_CalcSimpleApplyThenPrice", "BM_CalcSimplePricingPass", 3.0);
LPL_BENCH_COMPARE("Swiss calculation: applying the formulas (3000 lenses) vs one pricing pass",
                  "BM_CalcSwissApply", "BM_CalcSwissPricingPass", 2.0);
LPL_BENCH_COMPARE("Swiss calculation: apply, then price every lens vs one pricing pass",
                  "BM_CalcSwissApplyThenPrice", "BM_CalcSwissPricingPass", 3.0);
