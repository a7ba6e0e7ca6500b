// Price lookups on a model of 1,000 and 3,000 lenses with 300 coatings: the
// price of a lens for a random prescription (GetGlaspreisByRefra) and the
// price of a coating for a random lens (by the lens's material and focal
// kind), each beside one hash lookup of a lens code in the same run. Warm:
// after the caches were filled by every probe. Cold: the caches start
// afresh before each call (a lookup change counted, as any edit of the
// model counts one); the lookups then find rows by their indexes, which no
// lookup change drops.
//
// The cylinder and prism surcharges have prices. Every lens is a copy of the
// calculation model's lens (groups {0, 2, 4}, effect ranges 65 and 70/65E)
// with fixed list purchase prices at both diameters; every coating has fixed
// RM2 prices for plastic and polycarbonate, single vision and multifocal,
// reorganised into matchings as after reading RM2 data (the RM2 rows follow
// the matchings' rows).
#include "bench_compare.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/price_matchings.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/lens_prices.h"
#include "support/model_builder.h"

#include <QHash>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLookupProbes = 1024;
constexpr int kLookupCoatings = 300;

struct Probe {
    Tvyn6DataGlas* Lens = nullptr;
    QString LensCode;
    QString CoatingCode;
    double Sph = 0;
    double Cyl = 0;
};

struct PriceLookupModel {
    explicit PriceLookupModel(int aLenses)
    {
        ModelBuilder build(Root);
        Ids = build.AddPriceDesignations();
        Root.LieferbereichsListe()->CreateStandardLieferbereiche();
        for (int n = 1; n <= aLenses; ++n) {
            Tvyn6DataGlas* lens = build.AddCalculationLens(ModelBuilder::LensCode(n), ModelBuilder::LensName(n));
            for (const Tvyn6Durchmesser& dm : {CalculationModel::Dm65(), CalculationModel::Dm70E()})
                for (int sph : {0, 2, 4})
                    for (int cyl : {0, 2, 4})
                        lens->GlasPreisListe()->GetGlaspreis(sph, cyl, dm, Ids.ListenEk, 0, true)->SetPreis(100 + n % 7 + sph + cyl);
            Lenses.insert(lens->GetEDVCode(1), lens);
        }
        // The cylinder and prism surcharges with a price for every material.
        Tvyn6DataBeschichtungsliste& coatings = *Root.Beschichtungsliste();
        coatings.CreatePrismaCylinder(false);
        for (const QString& code : {u"Z1"_s, u"Z2"_s, u"Z3"_s, u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s, u"P5"_s, u"P6"_s})
            for (Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
                build.AddCoatingPrice(coatings.BeschichtungsObjectByEdvCode(code, 1),
                                      TvynxBeschichtungsPreisRm2Prop::create(material, bstEgal, bemEgal, QString()),
                                      Ids.ListenEk, 15);
        for (int n = 1; n <= kLookupCoatings; ++n) {
            Tvyn6DataBeschichtung* coating = build.AddCoating(u"C"_s + QString::number(n), u"Schicht "_s + QString::number(n));
            coating->Entspiegelung = eteinfachEt;
            coating->SetRm2ImportMaterialSet({emKunststoff, emPolycarbonat});
            coating->SetRm2ImportEinMehrEgal(false);
            int m = 0;
            for (Tvyn6Material material : {emKunststoff, emPolycarbonat})
                for (Tvyn6BeschichtungEinMehr einMehr : {bemEinstaerken, bemMehrstaerken})
                    build.AddCoatingPrice(coating,
                                          TvynxBeschichtungsPreisRm2Prop::create(material, bstEgal, einMehr, QString()),
                                          Ids.ListenEk, 20 + n % 11 + m++);
        }
        // As after reading RM2 data: the rows move to matchings and the RM2
        // rows follow them.
        Root.Beschichtungsliste()->ReorgToTJ9OptionPriceGroupMatching();
        std::mt19937 random(4711);
        std::uniform_int_distribution<int> lens(1, aLenses);
        std::uniform_int_distribution<int> coating(1, kLookupCoatings);
        std::uniform_int_distribution<int> quarter(-16, 16);
        std::uniform_int_distribution<int> cylinder(0, 16);
        for (int i = 0; i < kLookupProbes; ++i) {
            Probe probe;
            probe.LensCode = ModelBuilder::LensCode(lens(random));
            probe.Lens = Lenses.value(probe.LensCode);
            probe.CoatingCode = u"C"_s + QString::number(coating(random));
            probe.Sph = quarter(random) * 0.25;
            probe.Cyl = -cylinder(random) * 0.25;
            Probes.push_back(probe);
        }
    }

    double LensPrice(const Probe& aProbe) const
    {
        return aProbe.Lens->GlasPreisListe()->GetGlaspreisByRefra(aProbe.Sph, aProbe.Cyl, 0, 0, CalculationModel::Dm65(),
                                                                  Ids.ListenEk, 0);
    }
    double CoatingPrice(const Probe& aProbe) const
    {
        return Root.Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(aProbe.CoatingCode, bstEgal, Ids.ListenEk,
                                                                               aProbe.LensCode);
    }

    // The share of the probes that find a price (a check of the model).
    double PricedShare(double (PriceLookupModel::*aLookup)(const Probe&) const) const
    {
        int priced = 0;
        for (const Probe& probe : Probes)
            priced += (this->*aLookup)(probe) != 0 ? 1 : 0;
        return double(priced) / double(Probes.size());
    }

    Tvyn6Dataobject Root;
    PriceDesignationIds Ids;
    QHash<QString, Tvyn6DataGlas*> Lenses;
    std::vector<Probe> Probes;
};

PriceLookupModel& LookupModel(int aLenses)
{
    static std::map<int, std::unique_ptr<PriceLookupModel>> models;
    auto& model = models[aLenses];
    if (!model) {
        model = std::make_unique<PriceLookupModel>(aLenses);
        for (const Probe& probe : model->Probes) {  // warm the caches
            model->LensPrice(probe);
            model->CoatingPrice(probe);
        }
    }
    return *model;
}

void BM_LensPriceByRefra(benchmark::State& state)
{
    PriceLookupModel& model = LookupModel(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.LensPrice(model.Probes[i]));
        i = (i + 1) % model.Probes.size();
    }
    state.counters["priced"] = model.PricedShare(&PriceLookupModel::LensPrice);
}

void BM_CoatingPriceForLens(benchmark::State& state)
{
    PriceLookupModel& model = LookupModel(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.CoatingPrice(model.Probes[i]));
        i = (i + 1) % model.Probes.size();
    }
    state.counters["priced"] = model.PricedShare(&PriceLookupModel::CoatingPrice);
}

// The cold lookups: a lookup change before each call.
void BM_LensPriceByRefraCold(benchmark::State& state)
{
    PriceLookupModel& model = LookupModel(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        NoteLookupChange(&model.Root);
        benchmark::DoNotOptimize(model.LensPrice(model.Probes[i]));
        i = (i + 1) % model.Probes.size();
    }
}

void BM_CoatingPriceForLensCold(benchmark::State& state)
{
    PriceLookupModel& model = LookupModel(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        NoteLookupChange(&model.Root);
        benchmark::DoNotOptimize(model.CoatingPrice(model.Probes[i]));
        i = (i + 1) % model.Probes.size();
    }
}

// The peer: one hash lookup of a lens code.
void BM_HashLookupOfLensCode(benchmark::State& state)
{
    PriceLookupModel& model = LookupModel(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.Lenses.value(model.Probes[i].LensCode));
        i = (i + 1) % model.Probes.size();
    }
}

BENCHMARK(BM_LensPriceByRefra)->Arg(1000)->Arg(3000);
BENCHMARK(BM_CoatingPriceForLens)->Arg(1000)->Arg(3000);
BENCHMARK(BM_LensPriceByRefraCold)->Arg(1000)->Arg(3000);
BENCHMARK(BM_CoatingPriceForLensCold)->Arg(1000)->Arg(3000);
BENCHMARK(BM_HashLookupOfLensCode)->Arg(1000)->Arg(3000);

LPL_BENCH_COMPARE("Lens price for a prescription (3,000 lenses) vs one hash lookup", "BM_LensPriceByRefra/3000",
                  "BM_HashLookupOfLensCode/3000", 50);
LPL_BENCH_COMPARE("Coating price for a lens (3,000 lenses, 300 coatings) vs one hash lookup",
                  "BM_CoatingPriceForLens/3000", "BM_HashLookupOfLensCode/3000", 20);
LPL_BENCH_COMPARE("Cold lens price for a prescription (3,000 lenses) vs one hash lookup",
                  "BM_LensPriceByRefraCold/3000", "BM_HashLookupOfLensCode/3000", 50);
LPL_BENCH_COMPARE("Cold coating price for a lens (3,000 lenses, 300 coatings) vs one hash lookup",
                  "BM_CoatingPriceForLensCold/3000", "BM_HashLookupOfLensCode/3000", 25);
LPL_BENCH_COMPARE("Lens price: 3,000 lenses vs 1,000 lenses", "BM_LensPriceByRefra/3000", "BM_LensPriceByRefra/1000",
                  1.2);
LPL_BENCH_COMPARE("Coating price: 3,000 lenses vs 1,000 lenses", "BM_CoatingPriceForLens/3000",
                  "BM_CoatingPriceForLens/1000", 1.2);

} // namespace
