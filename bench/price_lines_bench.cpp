// Price rounding and the RM2 price lines: every price of an import or export
// passes through these. The member benchmarks compare our parser and writer
// with a plain digit loop and a plain formatter doing the same fields.
#include "bench_compare.h"

#include "catalogue_types/price_field_types.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"

#include <QStringList>
#include <cmath>

namespace {

// Each iteration adds 0.37 to preis and wraps it to 0 once it passes 5000, so the input keeps
// changing but stays between 0 and 5000; BM_RoundPricePlain walks the same inputs, which makes the
// two timings comparable.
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

// Peer: the same rounding to five cents written out with std::round.
void BM_RoundPricePlain(benchmark::State& state)
{
    double preis = 0.0;
    for (auto _ : state) {
        preis += 0.37;
        if (preis > 5000.0)
            preis = 0.0;
        const double t = preis + 1.5;
        // Adds 1.5, rounds to a multiple of 0.05, then adds 0.25. Example: preis 0.37 gives t
        // 1.87, 1.87 * 100 / 5 = 37.4, rounded to 37, times 5 / 100 gives 1.85, plus 0.25 gives
        // 2.10.
        benchmark::DoNotOptimize(std::round(t * 100 / 5) * 5 / 100 + 0.25);
    }
}
BENCHMARK(BM_RoundPricePlain);

LPL_BENCH_COMPARE("Price rounding to 5 cents / std::round", "BM_RoundPriceByType", "BM_RoundPricePlain", 0);

constexpr int kLines = 20000;

// A "LensPrice.Dat" member of 20,000 lines with varied codes, diameters,
// groups and prices (6.10.3 layout, two decimals).
const QStringList& PriceMember()
{
    // The static lambda builds the lines once, on the first call. That first call comes before any
    // timed loop, so building is never timed, and the parse benchmarks and PriceRecords all share
    // this one list.
    static const QStringList lines = [] {
        QStringList l;
        l.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            TRm2DataLensPrice r;
            // The code is i % 9973 in base 36, padded to four characters and upper-cased. For
            // example, i = 100 gives "2s", then "002S", then "PR002S": six characters, the width
            // of the code field. Codes repeat every 9973 lines.
            r.EDVCode = QStringLiteral("PR%1").arg(i % 9973, 4, 36, QLatin1Char('0')).toUpper();
            // Every third line passes 0 as the second value; the plain formatter writes a value
            // below 1 as two blanks.
            r.dm = Tvyn6Durchmesser::Create(50 + i % 30, i % 3 == 0 ? 0 : 45 + i % 20, i % 7 == 0);
            r.SphGruppe = i % 49;
            r.CylGruppe = i % 9;
            r.LieferbereichIndex = i % 3;
            for (int p = 0; p < 5; ++p)
                r.Preis[std::size_t(p)] = double((i * 37 + p * 1013) % 900000) / 100.0;
            l.append(vynxRm2LensPriceLine(rm2_6_10_3, r, {true, true, true, true, true},
                                          pfdTwoDecimals));
        }
        return l;
    }();
    return lines;
}

void BM_Rm2PriceMemberParse(benchmark::State& state)
{
    const QStringList& lines = PriceMember();
    for (auto _ : state) {
        double sum = 0;
        for (const QString& line : lines) {
            TRm2DataLensPrice r;
            r.SetFromLine(line, pfdTwoDecimals, 6010003);
            // Feeding parsed fields into sum and passing sum and the code to DoNotOptimize keeps
            // the parse from being optimised away.
            sum += r.Preis[0] + r.SphGruppe + r.dm.Dm1();
            benchmark::DoNotOptimize(r.EDVCode);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counts each line as one item, so the report gives lines per second.
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_Rm2PriceMemberParse)->Unit(benchmark::kMillisecond);

// The same fields by a plain loop: the code as a new text without its
// trailing blanks, every number by its digits.
struct PlainPrice {
    QString EDVCode;
    int Dm1 = 0;
    int Dm2 = 0;
    bool Elliptisch = false;
    int SphGruppe = 0;
    int CylGruppe = 0;
    int LieferbereichIndex = 0;
    double Preis[5] = {};
};

// aColumn counts from 1. Non-digits such as blanks are skipped rather than ending the field, so "
// 5" reads 5 and an all-blank field reads 0. Reading stops at the end of the line.
int Digits(const QChar* aChars, qsizetype aSize, int aColumn, int aWidth)
{
    int n = 0;
    for (int i = aColumn - 1; i < aColumn - 1 + aWidth && i < aSize; ++i) {
        const char16_t c = aChars[i].unicode();
        if (c >= u'0' && c <= u'9')
            n = n * 10 + (c - u'0');
    }
    return n;
}

void BM_Rm2PriceMemberParsePlainLoop(benchmark::State& state)
{
    const QStringList& lines = PriceMember();
    for (auto _ : state) {
        double sum = 0;
        for (const QString& line : lines) {
            PlainPrice r;
            const QChar* c = line.constData();
            const qsizetype n = line.size();
            // The code is at most the first six characters, with trailing blanks trimmed.
            qsizetype codeEnd = std::min<qsizetype>(6, n);
            while (codeEnd > 0 && c[codeEnd - 1] == u' ')
                --codeEnd;
            r.EDVCode = QString(c, codeEnd);
            r.Dm1 = Digits(c, n, 7, 2);
            r.Dm2 = Digits(c, n, 9, 2);
            // Index 10 is column 11, the flag between the diameters and the sphere group.
            r.Elliptisch = n > 10 && c[10] == u'E';
            r.SphGruppe = Digits(c, n, 12, 2);
            r.CylGruppe = Digits(c, n, 14, 2);
            r.LieferbereichIndex = Digits(c, n, 16, 3);
            for (int p = 0; p < 5; ++p)
                r.Preis[p] = Digits(c, n, 19 + 7 * p, 7) / 100.0;
            sum += r.Preis[0] + r.SphGruppe + r.Dm1;
            benchmark::DoNotOptimize(r.EDVCode);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_Rm2PriceMemberParsePlainLoop)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("RM2: parse 20000 price lines / plain digit loop", "BM_Rm2PriceMemberParse",
                  "BM_Rm2PriceMemberParsePlainLoop", 2.0);

const QList<TRm2DataLensPrice>& PriceRecords()
{
    // Parsing here, once, leaves only the writing inside BM_Rm2PriceMemberWrite's timed loop.
    static const QList<TRm2DataLensPrice> records = [] {
        QList<TRm2DataLensPrice> r;
        for (const QString& line : PriceMember()) {
            TRm2DataLensPrice rec;
            rec.SetFromLine(line, pfdTwoDecimals, 6010003);
            r.append(rec);
        }
        return r;
    }();
    return records;
}

void BM_Rm2PriceMemberWrite(benchmark::State& state)
{
    const QList<TRm2DataLensPrice>& records = PriceRecords();
    // All five price fields in use, as when PriceMember wrote the lines.
    const Rm2PreisfelderInUse inUse = {true, true, true, true, true};
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const TRm2DataLensPrice& r : records)
            chars += vynxRm2LensPriceLine(rm2_6_10_3, r, inUse, pfdTwoDecimals).size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}
BENCHMARK(BM_Rm2PriceMemberWrite)->Unit(benchmark::kMillisecond);

// The same line by a plain formatter: a buffer of the line's length filled
// column by column with zero-padded digits.
void PutDigits(char16_t* aOut, qint64 aValue, int aWidth)
{
    // Fills the field right to left with zero padding; digits beyond aWidth are dropped. Example:
    // 2063 at width 7 gives "0002063".
    for (int i = aWidth - 1; i >= 0; --i) {
        aOut[i] = char16_t(u'0' + aValue % 10);
        aValue /= 10;
    }
}

void BM_Rm2PriceMemberWritePlainFormatter(benchmark::State& state)
{
    const QList<TRm2DataLensPrice>& records = PriceRecords();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const TRm2DataLensPrice& r : records) {
            // Left uninitialised because every position is written below: code 0–5, diameters 6–9,
            // flag 10, groups 11–14, delivery range 15–17, prices 18–52.
            QString line(53, Qt::Uninitialized);
            char16_t* out = reinterpret_cast<char16_t*>(line.data());
            for (int i = 0; i < 6; ++i)
                out[i] = i < r.EDVCode.size() ? r.EDVCode.at(i).unicode() : u' ';
            PutDigits(out + 6, r.dm.Dm1(), 2);
            if (r.dm.Dm2() < 1) {
                out[8] = out[9] = u' ';
            } else {
                PutDigits(out + 8, r.dm.Dm2(), 2);
            }
            out[10] = r.dm.Elliptisch() ? u'E' : u' ';
            PutDigits(out + 11, r.SphGruppe, 2);
            PutDigits(out + 13, r.CylGruppe, 2);
            PutDigits(out + 15, r.LieferbereichIndex, 3);
            for (int p = 0; p < 5; ++p)
                PutDigits(out + 18 + 7 * p, qint64(std::nearbyint(r.Preis[std::size_t(p)] * 100)),
                          7);
            chars += line.size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}
BENCHMARK(BM_Rm2PriceMemberWritePlainFormatter)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("RM2: write 20000 price lines / plain formatter", "BM_Rm2PriceMemberWrite",
                  "BM_Rm2PriceMemberWritePlainFormatter", 2.5);

} // namespace
