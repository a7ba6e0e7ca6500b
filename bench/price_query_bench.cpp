// Price lookups as the program makes them: PriceQuery on an opened document
// of 3,000 lenses and 300 coatings (the demo document), asked the container
// generator's sample prescriptions, beside one hash lookup of a lens code in
// the same run.
//  - warm: every prescription asked once before the timing;
//  - first after open: the first question after the document was opened
//    (information: no goal).
#include "bench_compare.h"

#include "demo_document/demo_document.h"
#include "document/app/price_list_document.h"
#include "document/app/price_query.h"
#include "rm2_generator/rm2_generator.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kQueryLenses = 3000;
constexpr int kQueryCoatings = 300;
constexpr quint64 kSeed = 7;

struct QueryFixture {
    QTemporaryDir Dir;
    QString File;
    std::unique_ptr<PriceListDocument> Doc;
    std::vector<PriceRequest> Requests;
    // The coating asked with each request's lens.
    std::vector<QString> CoatingCodes;
    QHash<QString, int> LensCodes;

    QueryFixture()
    {
        DemoDocumentOptions options;
        options.Lenses = kQueryLenses;
        options.Coatings = kQueryCoatings;
        options.Pages = 6;
        options.Seed = kSeed;
        File = Dir.filePath(QStringLiteral("vyn6viewer.kvg"));
        BuildDemoDocument(options, File);
        Doc = std::make_unique<PriceListDocument>();
        Doc->open(File);
        // The same record the document's data came from.
        Rm2GeneratorOptions rm2;
        rm2.Lenses = kQueryLenses;
        rm2.Coatings = kQueryCoatings;
        rm2.Seed = kSeed;
        rm2.HerstellerCode = options.HerstellerCode;
        rm2.Land = options.Land;
        const Rm2GeneratedRecord record = Rm2GenerateRecord(rm2);
        int n = 0;
        for (const Rm2LensPriceQuery& q : record.SampleLensPriceQueries(1024, 11)) {
            PriceRequest r;
            r.GlasEdv = q.LensCode;
            r.Sph = q.Sph;
            r.Cyl = q.Cyl;
            r.Add = q.Add;
            r.Prisma = q.Prisma;
            r.Durchmesser = q.Durchmesser;
            r.PreisbezeichnungsId = q.PriceField;
            r.Lieferbereichsindex = q.Lieferbereichsindex;
            Requests.push_back(r);
            CoatingCodes.push_back(record.Coatings[size_t(n++) % record.Coatings.size()].Code());
        }
        for (size_t i = 0; i < record.Lenses.size(); ++i)
            LensCodes.insert(record.Lenses[i].Code(), int(i));
    }
};

QueryFixture& Fixture()
{
    static QueryFixture* fixture = new QueryFixture;  // kept to the end of the process
    return *fixture;
}

void Warm(QueryFixture& f)
{
    PriceQuery q(*f.Doc);
    for (size_t i = 0; i < f.Requests.size(); ++i) {
        q.price(f.Requests[i]);
        q.coatingPrice(f.CoatingCodes[i], f.Requests[i].GlasEdv, f.Requests[i].Cyl, 1);
    }
}

void BM_PriceQueryLens(benchmark::State& state)
{
    QueryFixture& f = Fixture();
    Warm(f);
    PriceQuery q(*f.Doc);
    size_t i = 0;
    int priced = 0;
    for (auto _ : state) {
        const auto answer = q.price(f.Requests[i]);
        priced += answer ? 1 : 0;
        benchmark::DoNotOptimize(answer);
        i = (i + 1) % f.Requests.size();
    }
    state.counters["priced"] = double(priced) / double(state.iterations());
}
BENCHMARK(BM_PriceQueryLens);

void BM_PriceQueryCoating(benchmark::State& state)
{
    QueryFixture& f = Fixture();
    Warm(f);
    PriceQuery q(*f.Doc);
    size_t i = 0;
    int priced = 0;
    for (auto _ : state) {
        const auto answer = q.coatingPrice(f.CoatingCodes[i], f.Requests[i].GlasEdv, f.Requests[i].Cyl, 1);
        priced += answer ? 1 : 0;
        benchmark::DoNotOptimize(answer);
        i = (i + 1) % f.Requests.size();
    }
    state.counters["priced"] = double(priced) / double(state.iterations());
}
BENCHMARK(BM_PriceQueryCoating);

// The first lens price asked after the document was opened.
void BM_PriceQueryFirstAfterOpen(benchmark::State& state)
{
    QueryFixture& f = Fixture();
    size_t i = 0;
    for (auto _ : state) {
        PriceListDocument doc;
        doc.open(f.File);
        PriceQuery q(doc);
        QElapsedTimer timer;
        timer.start();
        const auto answer = q.price(f.Requests[i]);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(answer);
        i = (i + 1) % f.Requests.size();
    }
}
BENCHMARK(BM_PriceQueryFirstAfterOpen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The peer: one hash lookup of a lens code.
void BM_PriceQueryHashLookup(benchmark::State& state)
{
    QueryFixture& f = Fixture();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.LensCodes.value(f.Requests[i].GlasEdv));
        i = (i + 1) % f.Requests.size();
    }
}
BENCHMARK(BM_PriceQueryHashLookup);

} // namespace

LPL_BENCH_COMPARE("PriceQuery: lens price, opened document of 3,000 lenses / one hash lookup", "BM_PriceQueryLens",
                  "BM_PriceQueryHashLookup", 50);
LPL_BENCH_COMPARE("PriceQuery: coating price for a lens, 3,000 lenses / one hash lookup", "BM_PriceQueryCoating",
                  "BM_PriceQueryHashLookup", 50);
LPL_BENCH_COMPARE("PriceQuery: first after open / one hash lookup", "BM_PriceQueryFirstAfterOpen",
                  "BM_PriceQueryHashLookup", 0);
