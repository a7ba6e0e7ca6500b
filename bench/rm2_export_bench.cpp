// The RM2 export of the model read from a generated 3,000-lens container, as
// a user gets it: the 17 member texts made, encoded and written into an
// archive (in memory, so the disk does not count), beside compressing the
// same member texts with libzip at the same level (TZipFile's default,
// libzip's strongest: 9), into memory. Making the member texts alone (the
// export without encoding and archive) is shown beside the same peer.
#include "bench_compare.h"

#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "rm2_generator/rm2_generator.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <memory>

namespace {

struct ExportFixture {
    std::unique_ptr<Tvyn6Dataobject> Root = std::make_unique<Tvyn6Dataobject>();
    TRm2Files::TSaveOptionsRec Options;
    bool Loaded = false;
};

// The model of the 3,000-lens container, read once per run, and the options
// that write it again as it was read.
ExportFixture& Fixture()
{
    static ExportFixture fixture;
    if (!fixture.Loaded) {
        Rm2GeneratorOptions options;
        options.Lenses = 3000;
        options.Coatings = 300;
        options.Colours = 400;
        options.CombinationRules = 5000;
        options.Seed = 14;
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("rm2-3000.zip"));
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

void BM_Rm2Export(benchmark::State& state)
{
    ExportFixture& fixture = Fixture();
    if (!fixture.Loaded)
        state.SkipWithError("the container did not load cleanly");
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        TRm2Files::SaveDataobjectToRm2ZIPStream(*fixture.Root, fixture.Options, buffer);
        size = buffer.size();
    }
    state.counters["zip_MB"] = double(size) / 1e6;
}
BENCHMARK(BM_Rm2Export)->Unit(benchmark::kMillisecond);

// The member texts alone, neither encoded nor archived.
void BM_Rm2ExportLines(benchmark::State& state)
{
    ExportFixture& fixture = Fixture();
    if (!fixture.Loaded)
        state.SkipWithError("the container did not load cleanly");
    qint64 lines = 0;
    for (auto _ : state) {
        TRm2Files files;
        files.DataObjectToRm2Strings(*fixture.Root, fixture.Options);
        for (const TRm2Member m : Rm2MembersInFieldOrder())
            lines += files.Member(m).Count();
    }
    state.counters["lines"] = double(lines) / double(state.iterations());
}
BENCHMARK(BM_Rm2ExportLines)->Unit(benchmark::kMillisecond);

// The peer: the member texts of one export compressed into an archive in memory.
void BM_Rm2ExportCompress(benchmark::State& state)
{
    ExportFixture& fixture = Fixture();
    TRm2Files files;
    files.DataObjectToRm2Strings(*fixture.Root, fixture.Options);
    QList<QPair<QString, QByteArray>> members;
    qint64 size = 0;
    for (const TRm2Member m : Rm2MembersInWriteOrder()) {
        members.append({Rm2MemberName(m), Rm2LinesToMemberBytes(files.Member(m).ToQStringList())});
        size += members.last().second.size();
    }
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
BENCHMARK(BM_Rm2ExportCompress)->Unit(benchmark::kMillisecond);

} // namespace

LPL_BENCH_COMPARE("RM2: export 3,000 lenses / zip its member texts", "BM_Rm2Export",
                  "BM_Rm2ExportCompress", 2.0);
LPL_BENCH_COMPARE("RM2: member texts of 3,000 lenses / zip them", "BM_Rm2ExportLines",
                  "BM_Rm2ExportCompress", 0);
