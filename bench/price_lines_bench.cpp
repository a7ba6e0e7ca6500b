// Price rounding and the RM2 price lines: every price of an import or export
// passes through these.
#include "catalogue_types/price_field_types.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RoundPriceByType(benchmark::State& state)
{
    double preis = 0.0;
    for (auto _ : state) {
        preis += 0.37;
        if (preis > 5000.0)
            preis = 0.0;
        benchmark::DoNotOptimize(RoundPriceByType(fru005, preis, 1.5, 0.25));
    }
}
BENCHMARK(BM_RoundPriceByType);

const QString kPriceLine = QStringLiteral("PR16AB7075E0302001001234500000990000000999999900000000");

void BM_Rm2LensPriceParse(benchmark::State& state)
{
    for (auto _ : state) {
        TRm2DataLensPrice r;
        r.SetFromLine(kPriceLine, pfdTwoDecimals, 6010003);
        benchmark::DoNotOptimize(r.Preis);
    }
}
BENCHMARK(BM_Rm2LensPriceParse);

void BM_Rm2LensPriceWrite(benchmark::State& state)
{
    TRm2DataLensPrice r;
    r.SetFromLine(kPriceLine, pfdTwoDecimals, 6010003);
    const TRm2PreisfelderInUse inUse = {true, true, true, true, true};
    for (auto _ : state)
        benchmark::DoNotOptimize(vynxRm2LensPriceLine(rm2_6_10_3, r, inUse, pfdTwoDecimals));
}
BENCHMARK(BM_Rm2LensPriceWrite);

} // namespace
