// Opening a price-list document of the demo builder (200 pages of 100 items
// each, a model of 1,000, 3,000 or 10,000 lenses) beside, in the same run,
// its two big parts alone: loading the same RM2 members into a data model
// and reading the same page lists (object groups, templates, pages). The
// open's peak memory is printed beside the members' uncompressed size.
#include "bench_compare.h"
#include "member_sizes.h"
#include "peak_memory.h"

#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "demo_document/demo_document.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "document/root/document_members.h"
#include "layout_engine/zor_stream.h"
#include "model/core/data_object.h"

#include <QBuffer>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kPages = 200;
constexpr int kItemsPerPage = 100;

// The document of aLenses lenses, built once per run.
const QString& Document(int aLenses)
{
    static QTemporaryDir dir;
    static QMap<int, QString> files;
    if (!files.contains(aLenses)) {
        DemoDocumentOptions options;
        options.Lenses = aLenses;
        options.Coatings = 300;
        options.Pages = kPages;
        options.ItemsPerPage = kItemsPerPage;
        options.Seed = 7;
        const QString name = dir.filePath(QStringLiteral("doc-%1.kvg").arg(aLenses));
        BuildDemoDocument(options, name);
        files.insert(aLenses, name);
    }
    return files[aLenses];
}

void Open(const QString& aFile)
{
    auto doc = std::make_unique<TVyn6DesignerBaseObject>();
    doc->LoadFromFile(aFile);
    benchmark::DoNotOptimize(doc.get());
}

// The RM2 part alone: the document's RM2 members into a data model, as the
// loader's first step reads them.
std::unique_ptr<Tvyn6Dataobject> LoadRm2Alone(const QString& aFile)
{
    auto model = std::make_unique<Tvyn6Dataobject>();
    TStringList errors;
    TRm2Files::LoadRm2ZIPToDataobject(*model, aFile, &errors);
    return model;
}

// The page lists alone: object groups, templates and pages read from their
// members into the lists of an empty document.
std::unique_ptr<TVyn6DesignerBaseObject> LoadPagesAlone(const QString& aFile)
{
    registerDocumentClasses();
    auto holder = std::make_unique<TVyn6DesignerBaseObject>();
    TZipFile zip;
    zip.SetMemberSizeLimit(TVyn6DesignerBaseObject::MemberSizeLimit);
    zip.Open(aFile, TZipMode::zmRead);
    const auto read = [&](const QString& aName, TCustomVyn6DesiZorContainerList& aList) {
        QByteArray bytes = zip.Read(zip.IndexOf(aName));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TZorReader reader(buffer, TVyn6DesignerBaseObject::StreamBufferSize);
        reader.ReadString();
        aList.ReadContainerListData(reader, true);
        aList.SetRootObjectsToAllItems();
    };
    read(DocumentMembers::ObjectGroup(), holder->ZorObjektGruppeListe());
    read(DocumentMembers::PagesTemplate(), holder->SeitenVorlagenListe());
    read(DocumentMembers::Pages(), holder->Seitenliste());
    zip.Discard();
    return holder;
}

void BM_DocOpen(benchmark::State& state)
{
    const QString& file = Document(int(state.range(0)));
    for (auto _ : state) {
        auto doc = std::make_unique<TVyn6DesignerBaseObject>();
        doc->LoadFromFile(file);
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DocOpen)->Arg(1000)->Arg(3000)->Arg(10000)->MinTime(4.0)->Unit(benchmark::kMillisecond);

void BM_DocRm2Alone(benchmark::State& state)
{
    const QString& file = Document(int(state.range(0)));
    for (auto _ : state) {
        auto model = LoadRm2Alone(file);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DocRm2Alone)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_DocPagesAlone(benchmark::State& state)
{
    const QString& file = Document(int(state.range(0)));
    for (auto _ : state) {
        auto pages = LoadPagesAlone(file);
        state.PauseTiming();
        pages.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DocPagesAlone)->Arg(3000)->Unit(benchmark::kMillisecond);

// The peer of the open: the two parts one after the other.
void BM_DocRm2PlusPagesAlone(benchmark::State& state)
{
    const QString& file = Document(int(state.range(0)));
    for (auto _ : state) {
        auto model = LoadRm2Alone(file);
        auto pages = LoadPagesAlone(file);
        state.PauseTiming();
        model.reset();
        pages.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DocRm2PlusPagesAlone)->Arg(3000)->MinTime(4.0)->Unit(benchmark::kMillisecond);

// Peak memory of the open (range 1: 0), of the RM2 part alone (1) and of
// the page lists alone (2).
void BM_DocOpenPeakMemory(benchmark::State& state)
{
    const QString& file = Document(int(state.range(0)));
    const int part = int(state.range(1));
    PeakFigures peak;
    for (auto _ : state)
        peak = PeakBytes([&file, part] {
            if (part == 0)
                Open(file);
            else if (part == 1)
                benchmark::DoNotOptimize(LoadRm2Alone(file).get());
            else
                benchmark::DoNotOptimize(LoadPagesAlone(file).get());
        });
    if (peak.Warm <= 0 || peak.Cold <= 0)
        state.SkipWithError("the peak memory can't be measured");
    const double text = double(UncompressedSize(file));
    state.counters["bytes"] = double(peak.Warm);
    state.counters["cold_bytes"] = double(peak.Cold);
    state.counters["x_members"] = double(peak.Warm) / text;
}
BENCHMARK(BM_DocOpenPeakMemory)->Args({3000, 0})->Args({3000, 1})->Args({3000, 2})->Iterations(1)->Unit(benchmark::kMillisecond);

// The peer of the memory figure: the members' uncompressed size.
void BM_DocMemberText(benchmark::State& state)
{
    const QString& file = Document(int(state.range(0)));
    qint64 size = 0;
    for (auto _ : state)
        size = UncompressedSize(file);
    state.counters["bytes"] = double(size);
    TZipFile zip;
    zip.Open(file, TZipMode::zmRead);
    state.counters["pages_member"] = double(zip.Info(zip.IndexOf(DocumentMembers::Pages())).Size);
    zip.Discard();
}
BENCHMARK(BM_DocMemberText)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

LPL_BENCH_COMPARE("document: open 3,000 lenses, 200 pages / RM2 alone + page lists alone", "BM_DocOpen/3000/min_time:4.000",
                  "BM_DocRm2PlusPagesAlone/3000/min_time:4.000", 1.3);
LPL_BENCH_COMPARE("document: open 3,000 lenses / RM2 alone (information)", "BM_DocOpen/3000/min_time:4.000",
                  "BM_DocRm2Alone/3000", 0);
LPL_BENCH_COMPARE("document: open 3,000 lenses / page lists alone (information)", "BM_DocOpen/3000/min_time:4.000",
                  "BM_DocPagesAlone/3000", 0);
LPL_BENCH_COMPARE("document: open 10,000 lenses / open 1,000 lenses (200 pages each)", "BM_DocOpen/10000/min_time:4.000",
                  "BM_DocOpen/1000/min_time:4.000", 12.0);
LPL_BENCH_COMPARE_COUNTER("document: peak memory of a 3,000-lens open / uncompressed members",
                          "BM_DocOpenPeakMemory/3000/0/iterations:1", "BM_DocMemberText/3000/iterations:1", 3.0,
                          "bytes");
