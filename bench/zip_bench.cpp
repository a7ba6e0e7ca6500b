// Reading every member of a price-list sized archive: by name (as the
// document and the RM2 container do) against by index (no name search).
#include "bench_compare.h"

#include "base/zip_archive.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace {

constexpr int kMembers = 3000;

QString MemberName(int aIndex)
{
    return QStringLiteral("Seiten/Seite%1/Preise.Dat").arg(aIndex, 4, 10, QLatin1Char('0'));
}

// The archive is made once per process and kept in a temporary folder.
const QString& ArchiveFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString name = dir.filePath(QStringLiteral("bench.zip"));
        TZipFile zip;
        zip.Open(name, TZipMode::zmWrite);
        for (int i = 0; i < kMembers; ++i)
            zip.Add(
                QByteArray("PR16AB7075E0302001001234500000990000000999999900000000\r\n").repeated(4)
                    + QByteArray::number(i),
                MemberName(i));
        zip.Close();
        return name;
    }();
    return file;
}

void BM_ZipReadAllByName(benchmark::State& state)
{
    TZipFile zip;
    zip.Open(ArchiveFile(), TZipMode::zmRead);
    QStringList names;
    for (int i = 0; i < kMembers; ++i)
        names.append(MemberName(i).toUpper()); // asked for in another case
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString& name : names)
            bytes += zip.Read(zip.IndexOf(name)).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ZipReadAllByName)->Unit(benchmark::kMillisecond);

void BM_ZipReadAllByIndex(benchmark::State& state)
{
    TZipFile zip;
    zip.Open(ArchiveFile(), TZipMode::zmRead);
    for (auto _ : state) {
        qint64 bytes = 0;
        for (int i = 0; i < zip.FileCount(); ++i)
            bytes += zip.Read(i).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ZipReadAllByIndex)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("ZIP: read 3000 members by name / by index", "BM_ZipReadAllByName",
                  "BM_ZipReadAllByIndex", 1.2);

} // namespace
