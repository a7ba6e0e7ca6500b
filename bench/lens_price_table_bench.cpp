// Filling the formula tool's lens price table for 200 lenses of a
// 3,000-lens model (every diameter, sph and cyl group of each: 3,600 rows),
// beside computing the same prices without the table in the same run: per
// cell the list purchase price, the recommended price, the cost-based price
// and the selling price of the formula, looked up read-only as the table
// does. Goal: the table takes at most 1.5 times the plain computation.
//
// Lenses are copies of the calculation model's lens (two diameters, sph and
// cyl groups {0, 2, 4}) with list purchase prices in every cell; the
// recommended-price designation has no cells (each lookup answers a
// stand-in).
#include "bench_compare.h"
#include "calculation/formula_tool/lens_price_table.h"
#include "model/core/data_object.h"
#include "model/core/read_only_lookup.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_groups.h"
#include "pricing/formel_simple.h"
#include "support/model_builder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kTableLenses = 3000;
constexpr int kShown = 200;

struct LensPriceTableBenchModel {
    LensPriceTableBenchModel()
    {
        ModelBuilder build(Root);
        Ids = build.AddPriceDesignations();
        Root.LieferbereichsListe()->CreateStandardLieferbereiche();
        for (int n = 1; n <= kTableLenses; ++n) {
            Tvyn6DataGlas* lens = build.AddCalculationLens(ModelBuilder::LensCode(n), ModelBuilder::LensName(n));
            for (const Tvyn6Durchmesser& dm : {CalculationModel::Dm65(), CalculationModel::Dm70E()})
                for (int sph : {0, 2, 4})
                    for (int cyl : {0, 2, 4})
                        lens->GlasPreisListe()->GetGlaspreis(sph, cyl, dm, Ids.ListenEk, 0, true)->SetPreis(20 + n % 60 + sph + cyl);
            if (n % (kTableLenses / kShown) == 0)
                Codes.append(ModelBuilder::LensCode(n));
        }
        Formeln = TVyn6FormelSimple::Create();
        Formeln->SetVyn6Dataobject(&Root);
        Formeln->HkkbSimple().SetDefaultWerte();
        Formel = Formeln->GlasFormeln()->FormelFromId(StandardformelIdGlas());
        Formel->SetMultiplikator1(2.2);
        Formel->SetKonstante1(15);
    }

    // The prices of the shown cells without the table.
    double PlainPrices()
    {
        ReadOnlyLookup lookup(&Root);
        const int idEmpfVk = PreisbezeichnungIdOfType(&Root, pftEmpfVk);
        double sum = 0;
        for (const QString& code : Codes) {
            Tvyn6DataGlas* lens = Root.Glasliste()->GlasObjectByEdvCode(code, 1);
            for (const Tvyn6Durchmesser& dm : {CalculationModel::Dm65(), CalculationModel::Dm70E()})
                for (int cyl : lens->Preisgruppen()->CylToIntArray())
                    for (int sph : lens->Preisgruppen()->SphToIntArray()) {
                        Tvyn6DataGlasPreis* cell = lens->GlasPreisListe()->GetGlaspreis(sph, cyl, dm, Ids.ListenEk, 0, true);
                        const double ek = cell->GetPreis();
                        Tvyn6DataHkkbSimpleGlasEigenschaftenRec props;
                        cell->FillHkkbSimpleGlasEigenschaftenRec(props);
                        Tvyn6DataHkkbSimpleGlasdatarec data;
                        Formeln->HkkbSimple().GetHkkbSimplePreisGlas(ek, props, data);
                        Tvyn6DataGlasPreis* uvp = lens->GlasPreisListe()->GetGlaspreis(sph, cyl, dm, idEmpfVk, 0, true);
                        sum += uvp->GetPreis() + data.EkBonus + data.VkMaterialBeratungWerkstattMitGewinn()
                               + Formel->CalcPreis(ek);
                    }
        }
        return sum;
    }

    Tvyn6Dataobject Root;
    PriceDesignationIds Ids;
    QStringList Codes;
    std::unique_ptr<TVyn6FormelSimple> Formeln;
    TVyn6FormelSimpleMulKonst* Formel = nullptr;
};

LensPriceTableBenchModel& TableModel()
{
    static auto* lModel = new LensPriceTableBenchModel;
    return *lModel;
}

void BM_LensPriceTableFill(benchmark::State& aState)
{
    LensPriceTableBenchModel& m = TableModel();
    TFrameFormelToolGlaspreis table;
    table.SetVyn6Data(&m.Root);
    table.SetVyn6FormelSimple(m.Formeln.get());
    table.SetVyn6FormelSimpleMulKonst(m.Formel);
    const QString codes = m.Codes.join(QStringLiteral("\r\n"));
    for (auto _ : aState) {
        table.SetGlasEdv(codes);
        benchmark::DoNotOptimize(table.Model()->rowCount());
    }
    aState.counters["rows"] = table.Model()->rowCount();
}
BENCHMARK(BM_LensPriceTableFill)->Unit(benchmark::kMillisecond);

void BM_LensPriceTablePlainPrices(benchmark::State& aState)
{
    LensPriceTableBenchModel& m = TableModel();
    for (auto _ : aState)
        benchmark::DoNotOptimize(m.PlainPrices());
}
BENCHMARK(BM_LensPriceTablePlainPrices)->Unit(benchmark::kMillisecond);

} // namespace

LPL_BENCH_COMPARE("Lens price table: 200 of 3,000 lenses filled vs the same prices computed plainly",
                  "BM_LensPriceTableFill", "BM_LensPriceTablePlainPrices", 1.5);
