// The RM2 export of the model read from a generated container, as a user
// gets it: the 17 member texts made, encoded and written into an archive (in
// memory, so the disk does not count). Three figures:
//  - the whole export beside compressing the same member texts with our ZIP
//    layer at the same level (its default, zlib's 6), into memory;
//  - the export without compression (the member texts made and encoded)
//    beside writing the same lines plainly (each line's bytes and its line
//    break appended to one buffer);
//  - the whole export at 1,000, 3,000 and 10,000 lenses (information).
#include "bench_compare.h"

#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "rm2_generator/rm2_generator.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

struct ExportFixture {
    std::unique_ptr<Tvyn6Dataobject> Root = std::make_unique<Tvyn6Dataobject>();
    TRm2Files::TSaveOptionsRec Options;
    bool Loaded = false;
};

// The model of a generated container of that many lenses, read once per run,
// and the options that write it again as it was read.
ExportFixture& Fixture(int aLenses)
{
    static std::map<int, ExportFixture> fixtures;
    ExportFixture& fixture = fixtures[aLenses];
    if (!fixture.Loaded) {
        Rm2GeneratorOptions options;
        options.Lenses = aLenses;
        options.Coatings = 300;
        options.Colours = 400;
        options.CombinationRules = 5000 * aLenses / 3000;
        options.Seed = 14;
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("rm2-export.zip"));
        const Rm2GeneratedRecord record = Rm2GenerateRecord(options);
        Rm2WriteContainer(record, name);
        TStringList errors;
        fixture.Loaded = TRm2Files::LoadRm2ZIPToDataobject(*fixture.Root, name, &errors) && errors.Count() == 0;
        Tvyn6DataAdresse* adresse = fixture.Root->Adressliste()->FirstAdresseObject();
        fixture.Options = TRm2Files::TSaveOptionsRec::Create(
            adresse, false, 1, No1, adresse->GetRm2PreisbezeichnungsId(1), adresse->GetRm2PreisbezeichnungsId(2),
            adresse->GetRm2PreisbezeichnungsId(3), adresse->GetRm2PreisbezeichnungsId(4),
            adresse->GetRm2PreisbezeichnungsId(5), record.Head.SoftwareID, adresse->UidManufacturer(), true, false,
            options.Version);
    }
    return fixture;
}

ExportFixture& LoadedFixture(benchmark::State& state)
{
    ExportFixture& fixture = Fixture(int(state.range(0)));
    if (!fixture.Loaded)
        state.SkipWithError("the container did not load cleanly");
    return fixture;
}

// The member texts of one export, encoded as the archive stores them.
QList<QPair<QString, QByteArray>> MemberBytes(const TRm2Files& aFiles)
{
    QList<QPair<QString, QByteArray>> members;
    for (const TRm2Member m : Rm2MembersInWriteOrder())
        members.append({Rm2MemberName(m), Rm2LinesToMemberBytes(aFiles.Member(m).ToQStringList())});
    return members;
}

void BM_Rm2Export(benchmark::State& state)
{
    ExportFixture& fixture = LoadedFixture(state);
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        TRm2Files::SaveDataobjectToRm2ZIPStream(*fixture.Root, fixture.Options, buffer);
        size = buffer.size();
    }
    state.counters["zip_MB"] = double(size) / 1e6;
}
BENCHMARK(BM_Rm2Export)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The export without compression: the member texts made and encoded.
void BM_Rm2ExportUncompressed(benchmark::State& state)
{
    ExportFixture& fixture = LoadedFixture(state);
    qint64 bytes = 0;
    for (auto _ : state) {
        TRm2Files files;
        files.DataObjectToRm2Strings(*fixture.Root, fixture.Options);
        const auto members = MemberBytes(files);
        bytes = 0;
        for (const auto& member : members)
            bytes += member.second.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["text_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_Rm2ExportUncompressed)->Arg(3000)->Unit(benchmark::kMillisecond);

// Its peer: the same lines, already made, written plainly into one buffer.
void BM_Rm2ExportWriteLines(benchmark::State& state)
{
    ExportFixture& fixture = LoadedFixture(state);
    TRm2Files files;
    files.DataObjectToRm2Strings(*fixture.Root, fixture.Options);
    std::vector<QStringList> lines;
    for (const TRm2Member m : Rm2MembersInWriteOrder())
        lines.push_back(files.Member(m).ToQStringList());
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray out;
        for (const QStringList& member : lines)
            for (const QString& line : member) {
                out += line.toLatin1();
                out += "\r\n";
            }
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["text_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_Rm2ExportWriteLines)->Arg(3000)->Unit(benchmark::kMillisecond);

// The peer of the whole export: the member texts of one export compressed
// into an archive in memory at the same level.
void BM_Rm2ExportCompress(benchmark::State& state)
{
    ExportFixture& fixture = LoadedFixture(state);
    TRm2Files files;
    files.DataObjectToRm2Strings(*fixture.Root, fixture.Options);
    const auto members = MemberBytes(files);
    qint64 size = 0;
    for (const auto& member : members)
        size += member.second.size();
    qint64 compressed = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        TZipFile zip;
        zip.Open(&buffer, TZipMode::zmWrite);
        for (const auto& [name, bytes] : members)
            zip.Add(bytes, name);
        zip.Close();
        compressed = buffer.size();
    }
    state.counters["text_MB"] = double(size) / 1e6;
    state.counters["zip_MB"] = double(compressed) / 1e6;
}
BENCHMARK(BM_Rm2ExportCompress)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

LPL_BENCH_COMPARE("RM2: export 3,000 lenses / zip its member texts", "BM_Rm2Export/3000",
                  "BM_Rm2ExportCompress/3000", 2.0);
LPL_BENCH_COMPARE("RM2: export 3,000 lenses uncompressed / write the lines", "BM_Rm2ExportUncompressed/3000",
                  "BM_Rm2ExportWriteLines/3000", 0);
LPL_BENCH_COMPARE("RM2: export 10,000 lenses / export 1,000 lenses", "BM_Rm2Export/10000",
                  "BM_Rm2Export/1000", 0);
