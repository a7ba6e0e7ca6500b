// The archive object: reading and writing through libzip, interoperability
// with Info-ZIP and Python, failures that leave the old archive intact.
#include "base/zip_archive.h"

#include "base/parallel_deflate.h"

#include "support/test_support.h"
#include "support/write_limit.h"
#include "zip_interop.h"

#include <QBuffer>
#include <algorithm>
#include <random>
#include <vector>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using testsupport::readAll;
using testsupport::TempDir;
using testsupport::writeAll;
using ziptest::RunPython;
using ziptest::RunTool;

namespace {

const char* kPythonTestZip =
    "import zipfile,sys; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)";

// Other readers (Info-ZIP's unzip and Python's zipfile) test the archive and
// find every entry whole.
void ExpectOtherReadersAccept(const QString& aZipName)
{
    const auto unzip = RunTool("unzip", {"-t", aZipName});
    EXPECT_EQ(unzip.ExitCode, 0) << unzip.Output.toStdString();
    const auto python = RunPython(kPythonTestZip, {aZipName});
    EXPECT_EQ(python.ExitCode, 0) << python.Output.toStdString();
}

QByteArray BigText()
{
    QByteArray data;
    for (int i = 0; i < 20000; ++i)
        data += "Zeile " + QByteArray::number(i) + " mit etwas Text\r\n";
    return data;
}

QStringList FilesIn(const QString& aFolder)
{
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// An archive file with the given members (name, data).
void MakeArchive(const QString& aZipName, const QList<QPair<QString, QByteArray>>& aMembers)
{
    TZipFile zip;
    zip.Open(aZipName, TZipMode::zmWrite);
    for (const auto& [name, data] : aMembers)
        zip.Add(data, name);
    zip.Close();
}

// The bytes of an archive with the given members.
QByteArray ArchiveBytes(const QList<QPair<QString, QByteArray>>& aMembers)
{
    QBuffer stream;
    TZipFile zip;
    zip.Open(&stream, TZipMode::zmWrite);
    for (const auto& [name, data] : aMembers)
        zip.Add(data, name);
    zip.Close();
    return stream.data();
}

// Sets the stated (uncompressed) size of the first member in its local header
// and in the central directory.
void PutStatedSize(QByteArray& aArchive, quint32 aSize)
{
    for (const auto& [signature, offset] : {std::pair{"PK\x03\x04", 22}, std::pair{"PK\x01\x02", 24}}) {
        const qsizetype at = aArchive.indexOf(QByteArray(signature, 4)) + offset;
        for (int i = 0; i < 4; ++i)
            aArchive[at + i] = char((aSize >> (8 * i)) & 0xFF);
    }
}

void AppendLittleEndian(QByteArray& aBytes, quint64 aValue, int aLength)
{
    for (int i = 0; i < aLength; ++i)
        aBytes.append(char((aValue >> (8 * i)) & 0xFF));
}

quint64 LittleEndianAt(const QByteArray& aBytes, qsizetype aAt, int aLength)
{
    quint64 value = 0;
    for (int i = aLength - 1; i >= 0; --i)
        value = (value << 8) | quint8(aBytes[aAt + i]);
    return value;
}

// An end-of-central-directory record of a one-disk archive.
QByteArray EndRecord(quint64 aCount, quint64 aDirectorySize, quint64 aDirectoryOffset)
{
    QByteArray record("PK\x05\x06", 4);
    AppendLittleEndian(record, 0, 4); // disk numbers
    AppendLittleEndian(record, aCount, 2);
    AppendLittleEndian(record, aCount, 2);
    AppendLittleEndian(record, aDirectorySize, 4);
    AppendLittleEndian(record, aDirectoryOffset, 4);
    AppendLittleEndian(record, 0, 2); // comment
    return record;
}

// An archive of one member kept as it is (method "stored"), as other
// writers keep data that do not compress.
QByteArray StoredMemberArchive(const QByteArray& aName, const QByteArray& aData)
{
    const quint64 crc =
        crc32(0, reinterpret_cast<const Bytef*>(aData.constData()), uInt(aData.size()));
    QByteArray fields; // version needed .. sizes, shared by both headers
    AppendLittleEndian(fields, 20, 2);
    AppendLittleEndian(fields, 0, 4);    // flags, method
    AppendLittleEndian(fields, 0, 2);    // time
    AppendLittleEndian(fields, 0x21, 2); // date: 1 January 1980
    AppendLittleEndian(fields, crc, 4);
    AppendLittleEndian(fields, quint64(aData.size()), 4);
    AppendLittleEndian(fields, quint64(aData.size()), 4);
    AppendLittleEndian(fields, quint64(aName.size()), 2);
    QByteArray archive = QByteArray("PK\x03\x04", 4) + fields;
    AppendLittleEndian(archive, 0, 2); // extra
    archive += aName + aData;
    const quint64 directoryOffset = quint64(archive.size());
    QByteArray directory = QByteArray("PK\x01\x02", 4);
    AppendLittleEndian(directory, 20, 2); // made by
    directory += fields;
    AppendLittleEndian(directory, 0, 12); // extra, comment, disk, attributes
    AppendLittleEndian(directory, 0, 4);  // local header offset
    directory += aName;
    return archive + directory + EndRecord(1, quint64(directory.size()), directoryOffset);
}

} // namespace

TEST(ZipArchive, WrittenArchivePassesInfoZipAndPython)
{
    TempDir dir;
    const QString zipName = dir.file("ours.zip");
    {
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmWrite);
        zip.Add(BigText(), "Head.dat");
        zip.Add(QByteArray(), "empty.dat");
        zip.Add(QByteArray("Grüße"), QStringLiteral("sub\\Ümlaut.txt"));
        zip.Close();
    }
    ExpectOtherReadersAccept(zipName);
    // Names and content as others read them; "\" was stored as "/", deflated.
    const auto listing = RunPython(
        "import zipfile,sys\n"
        "z=zipfile.ZipFile(sys.argv[1])\n"
        "print('|'.join(i.filename+':'+str(i.compress_type) for i in z.infolist()))\n"
        "sys.stdout.flush()\n"
        "sys.stdout.buffer.write(z.read('sub/Ümlaut.txt'))",
        {zipName});
    ASSERT_EQ(listing.ExitCode, 0) << listing.Output.toStdString();
    EXPECT_EQ(listing.Output.section('\n', 0, 0),
              QStringLiteral("Head.dat:8|empty.dat:8|sub/Ümlaut.txt:8"));
    EXPECT_EQ(listing.Output.section('\n', 1), QStringLiteral("Grüße"));
}

TEST(ZipArchive, ReadsArchivesOfInfoZipAndPython)
{
    TempDir dir;
    const QByteArray big = BigText();
    writeAll(dir.file("big.txt"), big);
    writeAll(dir.file("small.txt"), "abc");

    // Info-ZIP: stored (-0) and deflated (default).
    const auto stored = RunTool("zip", {"-q", "-0", "stored.zip", "big.txt", "small.txt"}, dir.path());
    ASSERT_EQ(stored.ExitCode, 0) << stored.Output.toStdString();
    const auto deflated = RunTool("zip", {"-q", "deflated.zip", "big.txt", "small.txt"}, dir.path());
    ASSERT_EQ(deflated.ExitCode, 0) << deflated.Output.toStdString();
    // Python: one stored and one deflated member with a known time.
    const auto python = RunPython(
        "import zipfile,sys\n"
        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
        "i=zipfile.ZipInfo('Dir/Big.txt',(2020,5,6,7,8,10)); i.compress_type=zipfile.ZIP_DEFLATED\n"
        "z.writestr(i, open(sys.argv[2],'rb').read())\n"
        "i=zipfile.ZipInfo('plain.txt',(2021,1,2,3,4,6)); i.compress_type=zipfile.ZIP_STORED\n"
        "z.writestr(i, b'abc')\n"
        "z.close()",
        {dir.file("python.zip"), dir.file("big.txt")});
    ASSERT_EQ(python.ExitCode, 0) << python.Output.toStdString();

    struct Case {
        const char* Zip;
        const char* Big;
        const char* Small;
        int BigMethod;
    };
    const Case cases[] = {{"stored.zip", "big.txt", "small.txt", 0},
                          {"deflated.zip", "big.txt", "small.txt", 8},
                          {"python.zip", "Dir/Big.txt", "plain.txt", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Zip);
        TZipFile zip;
        zip.Open(dir.file(c.Zip), TZipMode::zmRead);
        ASSERT_EQ(zip.FileCount(), 2);
        const int bigIndex = zip.IndexOf(QString::fromLatin1(c.Big).toUpper());
        ASSERT_GE(bigIndex, 0);
        EXPECT_EQ(zip.Info(bigIndex).CompressionMethod, c.BigMethod);
        EXPECT_EQ(zip.Read(bigIndex), big);
        EXPECT_EQ(zip.Read(zip.IndexOf(c.Small)), QByteArray("abc"));
    }

    // The member's time is kept as stored (local time of the DOS stamp).
    TZipFile zip;
    zip.Open(dir.file("python.zip"), TZipMode::zmRead);
    EXPECT_EQ(zip.Info(0).Modified, QDateTime(QDate(2020, 5, 6), QTime(7, 8, 10)));
}

TEST(ZipArchive, AddingANameInOtherCaseReplacesTheEntry)
{
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmWrite);
    zip.Add(QByteArray("old"), "Head.dat");
    zip.Add(QByteArray("other"), "Other.dat");
    zip.Close();

    zip.Open(zipName, TZipMode::zmReadWrite);
    zip.Add(QByteArray("new"), "head.dat");
    zip.Close();

    zip.Open(zipName, TZipMode::zmRead);
    EXPECT_EQ(zip.FileNames(), QStringList({"Other.dat", "head.dat"}));
    EXPECT_EQ(zip.Read(zip.IndexOf("HEAD.DAT")), QByteArray("new"));
    zip.Close();

    // Entry names compare as file names: every letter's case is ignored.
    zip.Open(zipName, TZipMode::zmReadWrite);
    zip.Add(QByteArray("1"), QStringLiteral("Bilder\\Ärger.png"));
    zip.Add(QByteArray("2"), QStringLiteral("bilder/ärger.PNG"));
    zip.Close();
    zip.Open(zipName, TZipMode::zmRead);
    EXPECT_EQ(zip.FileCount(), 3);
    EXPECT_EQ(zip.Read(zip.IndexOf(QStringLiteral("BILDER/ÄRGER.PNG"))), QByteArray("2"));
}

TEST(ZipArchive, CompressionLevelAppliesToLaterEntries)
{
    TempDir dir;
    const QString zipName = dir.file("levels.zip");
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmWrite);
    EXPECT_EQ(zip.CompressionLevel(), 6);
    zip.Add(BigText(), "default.dat");
    zip.SetCompressionLevel(1);
    zip.Add(BigText(), "fast.dat");
    zip.SetCompressionLevel(9);
    zip.Add(BigText(), "best.dat");
    zip.SetCompressionLevel(42);  // outside 1..9: the default again
    EXPECT_EQ(zip.CompressionLevel(), 6);
    zip.SetCompressionLevel(0);
    EXPECT_EQ(zip.CompressionLevel(), 6);
    zip.Close();

    zip.Open(zipName, TZipMode::zmRead);
    const ZipEntryInfo normal = zip.Info(zip.IndexOf("default.dat"));
    const ZipEntryInfo fast = zip.Info(zip.IndexOf("fast.dat"));
    const ZipEntryInfo best = zip.Info(zip.IndexOf("best.dat"));
    EXPECT_EQ(fast.CompressionMethod, 8);
    EXPECT_EQ(normal.CompressionMethod, 8);
    EXPECT_LT(normal.CompressedSize, fast.CompressedSize);
    EXPECT_LE(best.CompressedSize, normal.CompressedSize);
    EXPECT_EQ(zip.Read(zip.IndexOf("fast.dat")), BigText());
    EXPECT_EQ(zip.Read(zip.IndexOf("default.dat")), BigText());
}

// The write reports its progress up to the end, and a write cancelled half
// way leaves the old archive and no temporary file behind.
TEST(ZipArchive, WriteProgressAndCancel)
{
    TempDir dir;
    const QString zipName = dir.file("progress.zip");
    {
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmWrite);
        zip.Add(QByteArray("old"), "old.dat");
        zip.Close();
    }
    const QByteArray before = [&] {
        QFile f(zipName);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    std::vector<double> seen;
    {
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmWrite);
        for (int i = 0; i < 8; ++i)
            zip.Add(BigText(), QStringLiteral("m%1.dat").arg(i));
        zip.SetWriteProgress([&](double aDone) {
            seen.push_back(aDone);
            return aDone < 0.5;
        });
        EXPECT_THROW(zip.Close(), EZipException);
        EXPECT_TRUE(zip.WriteCancelled());
        EXPECT_FALSE(zip.IsOpen());
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.back(), 1.0);
    QFile f(zipName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"progress.zip"});

    seen.clear();
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmWrite);
    for (int i = 0; i < 8; ++i)
        zip.Add(BigText(), QStringLiteral("m%1.dat").arg(i));
    zip.SetWriteProgress([&](double aDone) {
        seen.push_back(aDone);
        return true;
    });
    zip.Close();
    EXPECT_FALSE(zip.WriteCancelled());
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
    zip.Open(zipName, TZipMode::zmRead);
    EXPECT_EQ(zip.FileCount(), 8);
}

namespace {

// Sets the number of deflate threads for a scope.
class DeflateThreads {
public:
    explicit DeflateThreads(int aCount) : FBefore(DeflateJob::ThreadCount()) { DeflateJob::SetThreadCount(aCount); }
    ~DeflateThreads() { DeflateJob::SetThreadCount(FBefore); }

private:
    int FBefore;
};

// Bytes that deflate cannot make smaller.
QByteArray RandomBytes(qint64 aSize, unsigned aSeed)
{
    std::mt19937 random(aSeed);
    QByteArray data(aSize, Qt::Uninitialized);
    for (char& c : data)
        c = char(random() & 0xFF);
    return data;
}

// Text of about aSize bytes that deflates well, with matches across chunks.
QByteArray TextOfSize(qint64 aSize)
{
    QByteArray data;
    data.reserve(aSize + 64);
    for (int i = 0; data.size() < aSize; ++i)
        data += "Glas " + QByteArray::number(i % 977) + ";Preis " + QByteArray::number(i * 7 % 10007) + "\r\n";
    data.truncate(aSize);
    return data;
}

} // namespace

// Large entries are deflated in chunks by several threads: whatever their
// size and content they read back (libzip checks the sizes and the CRC),
// others read them, and the archive is the same byte for byte whatever the
// number of threads.
TEST(ZipArchive, EntriesDeflatedInChunksReadBackAndDoNotDependOnThreads)
{
    constexpr qint64 chunk = DeflateJob::kChunkSize;
    const QList<QPair<QString, QByteArray>> members = {
        {"text.dat", TextOfSize(5 * chunk + 4321)},
        {"random.dat", RandomBytes(3 * chunk + 17, 7)},
        {"exact.dat", TextOfSize(2 * chunk)},
        {"one-chunk-and-a-byte.dat", TextOfSize(chunk + 1)},
        {"small.dat", QByteArray("Grüße")},
        {"empty.dat", QByteArray()},
        {"long-run.dat", QByteArray(4 * chunk + 5, 'x')},
    };
    const QDateTime modified(QDate(2024, 5, 6), QTime(7, 8, 10));
    const auto archive = [&](int aThreads) {
        const DeflateThreads threads(aThreads);
        QBuffer stream;
        TZipFile zip;
        zip.Open(&stream, TZipMode::zmWrite);
        for (const auto& [name, data] : members)
            zip.Add(data, name, modified);
        zip.Close();
        return stream.data();
    };
    const QByteArray one = archive(1);
    EXPECT_EQ(archive(2), one);
    EXPECT_EQ(archive(6), one);

    QBuffer stream;
    stream.setData(one);
    TZipFile zip;
    zip.Open(&stream, TZipMode::zmRead);
    ASSERT_EQ(zip.FileNames(), QStringList({"text.dat", "random.dat", "exact.dat", "one-chunk-and-a-byte.dat",
                                            "small.dat", "empty.dat", "long-run.dat"}));
    for (const auto& [name, data] : members) {
        SCOPED_TRACE(name.toStdString());
        const int index = zip.IndexOf(name);
        EXPECT_EQ(zip.Read(index), data);
        const ZipEntryInfo info = zip.Info(index);
        EXPECT_EQ(info.CompressionMethod, 8);
        EXPECT_EQ(info.Size, data.size());
        EXPECT_EQ(info.Modified, modified);
    }
    EXPECT_LT(zip.Info(zip.IndexOf("text.dat")).CompressedSize, 5 * chunk / 4);

    TempDir dir;
    writeAll(dir.file("chunks.zip"), one);
    ExpectOtherReadersAccept(dir.file("chunks.zip"));
}

// A write cancelled while the threads still deflate fails as any failed
// write: the old archive stays, no temporary file is left; a write let run
// tells its progress chunk by chunk up to the end.
TEST(ZipArchive, CancelWhileDeflatingKeepsTheOldArchive)
{
    TempDir dir;
    const QString zipName = dir.file("deflating.zip");
    MakeArchive(zipName, {{"old.dat", "old"}});
    const QByteArray before = readAll(zipName);
    const QByteArray big = TextOfSize(24 * DeflateJob::kChunkSize);

    std::vector<double> seen;
    {
        const DeflateThreads threads(1);
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmWrite);
        zip.Add(big, "big.dat");
        zip.Add(big, "big2.dat");
        zip.SetWriteProgress([&](double aDone) {
            seen.push_back(aDone);
            return false;
        });
        EXPECT_THROW(zip.Close(), EZipException);
        EXPECT_TRUE(zip.WriteCancelled());
        EXPECT_FALSE(zip.IsOpen());
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_LT(seen.front(), 0.9); // still deflating
    EXPECT_EQ(readAll(zipName), before);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"deflating.zip"});

    seen.clear();
    {
        const DeflateThreads threads(2);
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmWrite);
        zip.Add(big, "big.dat");
        zip.Add(big, "big2.dat");
        zip.SetWriteProgress([&](double aDone) {
            seen.push_back(aDone);
            return true;
        });
        zip.Close();
        EXPECT_FALSE(zip.WriteCancelled());
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmRead);
    EXPECT_EQ(zip.Read(zip.IndexOf("big2.dat")), big);
}

TEST(ZipArchive, AFailedWriteLeavesTheOldArchiveIntact)
{
    TempDir dir;
    const QString zipName = dir.file("keep.zip");
    {
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmWrite);
        zip.Add(QByteArray("first"), "first.txt");
        zip.Close();
    }
    const QByteArray before = readAll(zipName);

    writeAll(dir.file("vanishing.txt"), "data");
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmReadWrite);
    zip.Delete(0);
    zip.Add(QByteArray("second"), "second.txt");
    zip.AddFromDisk(dir.file("vanishing.txt"), "vanishing.txt");
    ASSERT_TRUE(QFile::remove(dir.file("vanishing.txt"))); // the write now fails half-way
    EXPECT_THROW(zip.Close(), EZipException);
    EXPECT_EQ(zip.Mode(), TZipMode::zmClosed);

    EXPECT_EQ(readAll(zipName), before);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"keep.zip"}); // no temporary file left
}

TEST(ZipArchive, AFullDiskRaisesAtCloseAndLeavesTheOldArchive)
{
    TempDir dir;
    const QString zipName = dir.file("keep.zip");
    MakeArchive(zipName, {{"first.txt", "first"}});
    const QByteArray before = readAll(zipName);
    for (const TZipMode mode : {TZipMode::zmReadWrite, TZipMode::zmWrite}) {
        TZipFile zip;
        zip.Open(zipName, mode);
        zip.Add(BigText(), "big.txt");
        {
            const testsupport::WriteLimit full(before.size() + 100);
            ASSERT_TRUE(full.active());
            EXPECT_THROW(zip.Close(), EZipException);
        }
        EXPECT_EQ(zip.Mode(), TZipMode::zmClosed);
        EXPECT_EQ(readAll(zipName), before);
        EXPECT_EQ(FilesIn(dir.path()), QStringList{"keep.zip"});
    }
}

TEST(ZipArchive, ChangesWithoutCloseAreDiscarded)
{
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    {
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmWrite);
        zip.Add(QByteArray("x"), "x.txt");
        zip.Close();
    }
    const QByteArray before = readAll(zipName);
    {
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmReadWrite);
        zip.Delete(0);
    }
    EXPECT_EQ(readAll(zipName), before);
}

TEST(ZipArchive, DeletingTheLastEntryKeepsAnEmptyValidArchive)
{
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    MakeArchive(zipName, {{"x.txt", "x"}});
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmReadWrite);
    zip.Delete(0);
    zip.Close();

    ASSERT_TRUE(QFileInfo::exists(zipName));
    zip.Open(zipName, TZipMode::zmRead);
    EXPECT_EQ(zip.FileCount(), 0);
    zip.Close();
    const auto python = RunPython("import zipfile,sys; sys.exit(len(zipfile.ZipFile(sys.argv[1]).namelist()))",
                                  {zipName});
    EXPECT_EQ(python.ExitCode, 0) << python.Output.toStdString();
}

TEST(ZipArchive, DeletingTheLastEntryNeverLeavesTheArchiveMissing)
{
    // The empty archive goes through a temporary file and a rename: when it
    // can't be written, the old archive is still there, whole.
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    MakeArchive(zipName, {{"x.txt", "x"}});
    const QByteArray before = readAll(zipName);

    TZipFile zip;
    zip.Open(zipName, TZipMode::zmReadWrite);
    zip.Delete(0);
    {
        const testsupport::WriteLimit full(10); // the 22 bytes of an empty archive don't fit
        EXPECT_THROW(zip.Close(), EZipException);
    }
    ASSERT_TRUE(QFileInfo::exists(zipName));
    EXPECT_EQ(readAll(zipName), before);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"a.zip"});
}

TEST(ZipArchive, TemporariesOfWritesThatNeverEndedAreRemoved)
{
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    MakeArchive(zipName, {{"x.txt", "x"}});
    // Left by a crashed write, one held by a writer still at work, and files
    // that only look alike.
    writeAll(dir.file("a.zip.Xy12Ab"), "half an archive");
    writeAll(dir.file("a.zip.k9L0mQ"), "being written");
    writeAll(dir.file("a.zip.bak"), "a backup");
    writeAll(dir.file("a.zip.12345-7"), "not ours");
    const int busy = open(QFile::encodeName(dir.file("a.zip.k9L0mQ")).constData(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(flock(busy, LOCK_EX), 0);

    TZipFile zip;
    zip.Open(zipName, TZipMode::zmRead); // reading leaves everything alone
    zip.Close();
    EXPECT_EQ(FilesIn(dir.path()).size(), 5);
    zip.Open(zipName, TZipMode::zmReadWrite);
    zip.Add(QByteArray("y"), "y.txt");
    zip.Close();
    close(busy);
    EXPECT_EQ(FilesIn(dir.path()),
              QStringList({"a.zip", "a.zip.12345-7", "a.zip.bak", "a.zip.k9L0mQ"}));
}

TEST(ZipArchive, InflatingBeyondTheStatedSizeStopsAtOnce)
{
    // 8 MiB of zeros whose directory claims 100 bytes: the read ends as soon
    // as more than 100 bytes came out, long before the 8 MiB are unpacked.
    QByteArray bomb = ArchiveBytes({{"zeros.bin", QByteArray(8 * 1024 * 1024, '\0')}});
    PutStatedSize(bomb, 100);
    QBuffer bombStream;
    bombStream.setData(bomb);
    TZipFile zip;
    zip.Open(&bombStream, TZipMode::zmRead);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    try {
        zip.Read(0, target);
        ADD_FAILURE() << "no error";
    } catch (const EZipException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("zeros.bin"))) << e.Message().toStdString();
    }
    EXPECT_LE(target.size(), 100);
}

TEST(ZipArchive, MembersBeyondTheSizeLimitAreRefused)
{
    QBuffer stream;
    stream.setData(ArchiveBytes({{"big.txt", QByteArray(5000, 'a')}, {"small.txt", QByteArray(1000, 'b')}}));
    TZipFile zip;
    zip.Open(&stream, TZipMode::zmRead);
    EXPECT_EQ(zip.MemberSizeLimit(), TZipFile::DefaultMemberSizeLimit());
    zip.SetMemberSizeLimit(1000);
    EXPECT_EQ(zip.Read(1).size(), 1000);
    try {
        zip.Read(0);
        ADD_FAILURE() << "no error";
    } catch (const EZipException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("zu groß"))) << e.Message().toStdString();
    }
    // Also when the directory understates the size.
    QByteArray lying = stream.data();
    PutStatedSize(lying, 900);
    QBuffer lyingStream;
    lyingStream.setData(lying);
    TZipFile other;
    other.Open(&lyingStream, TZipMode::zmRead);
    other.SetMemberSizeLimit(1000);
    EXPECT_THROW(other.Read(0), EZipException);
}

// An archive of far more entries than any the program reads is refused when
// it is opened (file or stream, read or change), before libzip reads its
// directory; the limit is the object's, from the process-wide default.
TEST(ZipArchive, ArchivesOfTooManyEntriesAreRefusedAtOpen)
{
    TempDir dir;
    EXPECT_EQ(TZipFile::DefaultEntryCountLimit(), 10000);
    struct Case {
        const char* what;
        int count;
        bool zip64;
        bool refused;
    };
    const Case kCases[] = {
        {"at the limit", 10000, false, false},
        {"one above", 10001, false, true},
        {"ZIP64 end records", 70000, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = testsupport::zipOfEmptyMembers(c.count, c.zip64);
        const QString file = dir.file(QStringLiteral("many.zip"));
        writeAll(file, bytes);
        for (const TZipMode mode : {TZipMode::zmRead, TZipMode::zmReadWrite}) {
            TZipFile fromFile;
            QBuffer stream;
            stream.setData(bytes);
            TZipFile fromStream;
            if (!c.refused) {
                fromFile.Open(file, mode);
                EXPECT_EQ(fromFile.FileCount(), c.count);
                fromStream.Open(&stream, mode);
                EXPECT_EQ(fromStream.FileCount(), c.count);
                continue;
            }
            const QString expected = QStringLiteral("zu viele Einträge (%1, höchstens 10000)").arg(c.count);
            try {
                fromFile.Open(file, mode);
                ADD_FAILURE() << "file opened";
            } catch (const EZipException& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("ZIP-Datei kann nicht geöffnet werden -> ") + file
                                           + QStringLiteral(" -> ") + expected);
            }
            EXPECT_FALSE(fromFile.IsOpen());
            try {
                fromStream.Open(&stream, mode);
                ADD_FAILURE() << "stream opened";
            } catch (const EZipException& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("ZIP-Stream kann nicht geöffnet werden -> ") + expected);
            }
            EXPECT_FALSE(fromStream.IsOpen());
            EXPECT_EQ(stream.data(), bytes);
        }
        EXPECT_EQ(readAll(file), bytes);
    }

    // A limit of the object's own; 0 or less gives the default back.
    QByteArray four = testsupport::zipOfEmptyMembers(4);
    TZipFile small;
    small.SetEntryCountLimit(3);
    QBuffer stream(&four);
    EXPECT_THROW(small.Open(&stream, TZipMode::zmRead), EZipException);
    small.SetEntryCountLimit(4);
    small.Open(&stream, TZipMode::zmRead);
    EXPECT_EQ(small.FileCount(), 4);
    small.Discard();
    small.SetEntryCountLimit(0);
    EXPECT_EQ(small.EntryCountLimit(), TZipFile::DefaultEntryCountLimit());
}

// The signature of an end record ("PK\5\6") in a member's data makes no end
// record: such archives open with their entries, from a file or a stream.
// The first is an order file the order reader's fuzz target found: its data
// do not compress, so the deflate stream holds them as they are, with 47,332
// entries where a record would state them.
TEST(ZipArchive, EndSignaturesInMemberDataAreNoEndRecords)
{
    const QByteArray orderFile = QByteArray::fromBase64(
        "p7u/bGllZmVyYW50ID0gdzFsa3JhdGggCk7BTUXpQ2FQSwUGZsN7IOS4rQ1uYW1QSwECZWl0ZXIKIE9ydODC39/dvQ0K"
        "TmFtZT1PcHRpayBN/GxsZXINClN0cmFzc2U9SGF1cHRzdHIuIDE5Ckd1dHNjaGVpbmNvZGVzPUE9MQo=");
    // A record that looks whole (one disk, 60,000 entries, a directory
    // before it) amid data that do not compress.
    std::mt19937 random(16);
    QByteArray noise;
    for (int i = 0; i < 3000; ++i)
        noise.append(char(random() & 0xFF));
    const QByteArray lookalike = noise.left(1500) + EndRecord(60000, 46, 0) + noise.mid(1500);
    const QByteArray tooMany = testsupport::zipOfEmptyMembers(12000);
    struct Case {
        const char* what;
        QByteArray archive;
        int entries;
        int index; // of the member that holds the signature
        QByteArray data;
    };
    const Case kCases[] = {
        {"order file, deflated",
         ArchiveBytes({{"head.dat", "Version  6.10.3\r\n"}, {"printorder.dat", orderFile}}), 2, 1,
         orderFile},
        {"order file, stored", StoredMemberArchive("printorder.dat", orderFile), 1, 0, orderFile},
        {"record amid deflated data", ArchiveBytes({{"noise.bin", lookalike}}), 1, 0, lookalike},
        {"stored archive of too many entries", StoredMemberArchive("inner.zip", tooMany), 1, 0,
         tooMany},
    };
    TempDir dir;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The member's signature is there as it is, before the archive's own.
        ASSERT_LT(c.archive.indexOf(QByteArray("PK\x05\x06", 4)),
                  c.archive.lastIndexOf(QByteArray("PK\x05\x06", 4)));
        const QString file = dir.file(QStringLiteral("member.zip"));
        writeAll(file, c.archive);
        QBuffer stream;
        stream.setData(c.archive);
        TZipFile fromFile;
        TZipFile fromStream;
        try {
            fromFile.Open(file, TZipMode::zmRead);
            fromStream.Open(&stream, TZipMode::zmReadWrite);
        } catch (const EZipException& e) {
            ADD_FAILURE() << e.Message().toStdString();
            continue;
        }
        for (const TZipFile* zip : {&fromFile, &fromStream}) {
            EXPECT_EQ(zip->FileCount(), c.entries);
            EXPECT_EQ(zip->Read(c.index), c.data);
        }
    }
}

// Every end record whose directory libzip reads counts, also one that
// opening would not keep in the end, and is checked before libzip reads a
// directory: these archives of too many entries are refused for their count
// though libzip, reading them, would have failed with its own error (their
// directories are damaged at the end) or, in the third, found one entry.
TEST(ZipArchive, EveryEndRecordLibzipReadsCountsTowardsTheLimit)
{
    const auto damaged = [](QByteArray aArchive) {
        aArchive[aArchive.lastIndexOf(QByteArray("PK\x01\x02", 4)) + 2] = 'X';
        return aArchive;
    };
    const QByteArray many = damaged(testsupport::zipOfEmptyMembers(12000));
    // A second record after the archive's own (in its comment) that states
    // the directory's first entry alone.
    QByteArray secondRecord = many;
    const qsizetype own = secondRecord.size() - 22;
    secondRecord[own + 20] = char(22);
    secondRecord += EndRecord(1, 46 + 2, LittleEndianAt(secondRecord, own + 16, 4));
    // A ZIP64 archive whose plain record states one entry: libzip takes the
    // count of the ZIP64 record all the same.
    QByteArray zip64 = damaged(testsupport::zipOfEmptyMembers(70000, true));
    for (const int field : {8, 10}) {
        zip64[zip64.size() - 22 + field] = char(1);
        zip64[zip64.size() - 22 + field + 1] = char(0);
    }
    struct Case {
        const char* what;
        QByteArray archive;
        int count;
    };
    const Case kCases[] = {
        {"as written", many, 12000},
        {"with the most bytes after it that libzip looks past", many + QByteArray(65536, '\0'),
         12000},
        {"with a later record of one entry", secondRecord, 12000},
        {"ZIP64 behind a plain record of one entry", zip64, 70000},
    };
    TempDir dir;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const QString expected =
            QStringLiteral("zu viele Einträge (%1, höchstens 10000)").arg(c.count);
        const QString file = dir.file(QStringLiteral("many.zip"));
        writeAll(file, c.archive);
        TZipFile fromFile;
        try {
            fromFile.Open(file, TZipMode::zmRead);
            ADD_FAILURE() << "file opened with " << fromFile.FileCount() << " entries";
        } catch (const EZipException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("ZIP-Datei kann nicht geöffnet werden -> ") + file
                                       + QStringLiteral(" -> ") + expected);
        }
        QBuffer stream;
        stream.setData(c.archive);
        TZipFile fromStream;
        try {
            fromStream.Open(&stream, TZipMode::zmRead);
            ADD_FAILURE() << "stream opened with " << fromStream.FileCount() << " entries";
        } catch (const EZipException& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("ZIP-Stream kann nicht geöffnet werden -> ") + expected);
        }
    }
}

TEST(ZipArchive, ReadTakesMembersOfAnySizeTheDirectoryStatesRightly)
{
    // Beyond the room taken ahead (16 MB) the array grows; a size the
    // directory overstates or understates is damage either way.
    QByteArray big(17 * 1024 * 1024 + 3, 'x');
    big[big.size() - 1] = 'y';
    QBuffer stream;
    stream.setData(ArchiveBytes({{"big.txt", big}}));
    TZipFile zip;
    zip.Open(&stream, TZipMode::zmRead);
    EXPECT_EQ(zip.Read(0), big);
    // Below that the array is taken once, of the stated size (and the one
    // byte that shows data running on), not rounded up to a power of two.
    QBuffer mediumStream;
    mediumStream.setData(ArchiveBytes({{"medium.txt", big.left(5 * 1024 * 1024)}}));
    TZipFile medium;
    medium.Open(&mediumStream, TZipMode::zmRead);
    const QByteArray mediumRead = medium.Read(0);
    EXPECT_EQ(mediumRead, big.left(5 * 1024 * 1024));
    EXPECT_LE(mediumRead.capacity(), mediumRead.size() + 64);
    for (const quint32 stated : {quint32(big.size() + 1), quint32(big.size() - 1)}) {
        QByteArray wrong = stream.data();
        PutStatedSize(wrong, stated);
        QBuffer wrongStream;
        wrongStream.setData(wrong);
        TZipFile other;
        other.Open(&wrongStream, TZipMode::zmRead);
        try {
            other.Read(0);
            ADD_FAILURE() << "no error for " << stated;
        } catch (const EZipException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("beschädigt"))) << e.Message().toStdString();
        }
    }
}

// Room made beforehand (by another thread) serves Read as far as it reaches,
// whatever its size; the checks of the read stay the same.
TEST(ZipArchive, ReadIntoRoomGivenGivesTheSameBytesAndChecks)
{
    const QByteArray text = BigText();
    QBuffer stream;
    stream.setData(ArchiveBytes({{"text.txt", text}}));
    TZipFile zip;
    zip.Open(&stream, TZipMode::zmRead);
    const qint64 room = zip.ReadRoom(0);
    EXPECT_EQ(room, text.size() + 1);
    for (const qint64 size : {qint64(0), qint64(1), room - 2, room, 3 * room}) {
        const QByteArray read = zip.Read(0, QByteArray(size, Qt::Uninitialized));
        EXPECT_EQ(read, text) << size;
    }
    QByteArray lying = stream.data();
    PutStatedSize(lying, quint32(text.size() - 1));
    QBuffer lyingStream;
    lyingStream.setData(lying);
    TZipFile other;
    other.Open(&lyingStream, TZipMode::zmRead);
    EXPECT_THROW(other.Read(0, QByteArray(other.ReadRoom(0), Qt::Uninitialized)), EZipException);
    EXPECT_THROW(other.Read(0, QByteArray(room, Qt::Uninitialized)), EZipException);
}

TEST(ZipArchive, EntryStreamGivesTheEntryInChunksOfAnySize)
{
    const QByteArray text = BigText();
    QBuffer archive;
    archive.setData(ArchiveBytes({{"a.txt", QByteArray("first")}, {"big.txt", text}}));
    TZipFile zip;
    zip.Open(&archive, TZipMode::zmRead);
    for (const qint64 chunk : {qint64(1), qint64(7), qint64(4096), qint64(1) << 20}) {
        SCOPED_TRACE(chunk);
        TZipEntryStream stream(zip, 1);
        EXPECT_EQ(stream.size(), text.size());
        QByteArray read;
        QByteArray buffer(chunk, Qt::Uninitialized);
        qint64 count = 0;
        while ((count = stream.read(buffer.data(), chunk)) > 0)
            read.append(buffer.constData(), count);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(read, text);
        EXPECT_EQ(stream.pos(), text.size());
        EXPECT_NO_THROW(stream.Finish());
        EXPECT_TRUE(stream.Error().isEmpty());
    }
    // Seeking ahead passes over data; seeking back is refused.
    TZipEntryStream stream(zip, 1);
    ASSERT_TRUE(stream.seek(100000));
    EXPECT_EQ(stream.read(10), text.mid(100000, 10));
    EXPECT_FALSE(stream.seek(5));
    EXPECT_EQ(stream.pos(), 100010);
    EXPECT_FALSE(stream.seek(text.size() + 1));
    // The rest unread: Finish reads it for the checks.
    EXPECT_NO_THROW(stream.Finish());
}

TEST(ZipArchive, EntryStreamEndsAtDamageAndFinishNamesTheEntry)
{
    const QByteArray text = BigText();
    const QByteArray good = ArchiveBytes({{"big.txt", text}});
    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x55); // inside the deflated data
    QByteArray shortData = good; // the data end before the stated size
    PutStatedSize(shortData, quint32(text.size() + 1000));
    QByteArray longData = good; // the data run on beyond it
    PutStatedSize(longData, quint32(text.size() - 1000));
    for (const auto& [name, bytes] : {std::pair{"damaged data", flipped}, std::pair{"truncated", shortData},
                                      std::pair{"running on", longData}}) {
        SCOPED_TRACE(name);
        QBuffer archive;
        archive.setData(bytes);
        TZipFile zip;
        zip.Open(&archive, TZipMode::zmRead);
        try {
            TZipEntryStream stream(zip, 0);
            QByteArray buffer(1000, Qt::Uninitialized);
            qint64 count = 0;
            qint64 total = 0;
            while (total < stream.size() && (count = stream.read(buffer.data(), buffer.size())) > 0)
                total += count;
            EXPECT_LE(total, text.size());
            try {
                stream.Finish();
                ADD_FAILURE() << "no error";
            } catch (const EZipException& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("big.txt"))) << e.Message().toStdString();
                EXPECT_EQ(e.Message(), stream.Error());
            }
        } catch (const EZipException& e) {
            ADD_FAILURE() << "the stream could not be made: " << e.Message().toStdString();
        }
    }
    // A member above the limit is refused before anything is unpacked.
    QBuffer archive;
    archive.setData(good);
    TZipFile zip;
    zip.Open(&archive, TZipMode::zmRead);
    zip.SetMemberSizeLimit(1000);
    EXPECT_THROW(TZipEntryStream(zip, 0), EZipException);
}

TEST(ZipArchive, StreamArchiveIsUpdatedInPlaceAndFlushKeepsItOpen)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    TZipFile zip;
    zip.Open(&stream, TZipMode::zmReadWrite); // an empty stream starts a new archive
    zip.Add(QByteArray("one"), "1.txt");
    zip.Flush();
    EXPECT_EQ(zip.Mode(), TZipMode::zmReadWrite);
    const QByteArray afterFlush = stream.data();
    EXPECT_TRUE(afterFlush.startsWith("PK"));
    zip.Add(QByteArray("two"), "2.txt");
    zip.Close();
    EXPECT_EQ(stream.pos(), 0);

    TZipFile reader;
    reader.Open(&stream, TZipMode::zmRead);
    EXPECT_EQ(reader.FileNames(), QStringList({"1.txt", "2.txt"}));
    EXPECT_EQ(reader.Read(1), QByteArray("two"));
}

// An entry added to, or replaced in, an archive a stream holds (libzip's
// own buffer source freed a piece of the old archive twice here).
TEST(ZipArchive, StreamHoldingAnArchiveTakesNewAndReplacedEntries)
{
    const QByteArray big = BigText();
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "added");
        QBuffer stream;
        stream.setData(ArchiveBytes({{"1.txt", big}, {"2.txt", "two"}}));
        stream.open(QIODevice::ReadWrite);
        TZipFile zip;
        zip.Open(&stream, TZipMode::zmReadWrite);
        zip.Add(QByteArray("new"), replace ? "2.txt" : "3.txt");
        zip.Close();

        TZipFile reader;
        reader.Open(&stream, TZipMode::zmRead);
        EXPECT_EQ(reader.FileNames(), replace ? QStringList({"1.txt", "2.txt"})
                                              : QStringList({"1.txt", "2.txt", "3.txt"}));
        EXPECT_EQ(reader.Read(0), big);
        EXPECT_EQ(reader.Read(reader.FileCount() - 1), QByteArray("new"));
    }
}

TEST(ZipArchive, DamagedArchivesRaiseAClearError)
{
    TempDir dir;
    const QString good = dir.file("good.zip");
    {
        TZipFile zip;
        zip.Open(good, TZipMode::zmWrite);
        zip.Add(BigText(), "big.txt");
        zip.Close();
    }
    const QByteArray bytes = readAll(good);
    QByteArray flipped = bytes;
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x55); // inside the deflated data

    struct Case {
        const char* Name;
        QByteArray Bytes;
        bool FailsAtOpen;
    };
    const Case cases[] = {
        {"not a zip", QByteArray("this is no archive at all, just text"), true},
        {"truncated", bytes.left(bytes.size() / 2), true},
        {"no end record", bytes.left(bytes.size() - 10), true},
        {"damaged data", flipped, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = dir.file("bad.zip");
        writeAll(name, c.Bytes);
        try {
            TZipFile zip;
            zip.Open(name, TZipMode::zmRead);
            EXPECT_FALSE(c.FailsAtOpen);
            zip.Read(0);
            ADD_FAILURE() << "no error raised";
        } catch (const EZipException& e) {
            EXPECT_TRUE(e.Message().contains(name) || e.Message().contains("big.txt"))
                << e.Message().toStdString();
        }
    }

    // A member whose data come out shorter than the size the directory gives
    // (here an empty member, checksum 0, whose sizes claim 262144 bytes).
    QBuffer empty;
    {
        TZipFile zip;
        zip.Open(&empty, TZipMode::zmWrite);
        zip.Add(QByteArray(), "empty.txt");
        zip.Close();
    }
    QByteArray lying = empty.data();
    auto putSize = [&lying](qsizetype aAt) {
        const quint32 size = 262144;
        for (int i = 0; i < 4; ++i)
            lying[aAt + i] = char((size >> (8 * i)) & 0xFF);
    };
    putSize(lying.indexOf("PK\x03\x04") + 22);
    putSize(lying.indexOf("PK\x01\x02") + 24);
    {
        QBuffer lyingStream;
        lyingStream.setData(lying);
        TZipFile zip;
        zip.Open(&lyingStream, TZipMode::zmRead);
        ASSERT_EQ(zip.FileCount(), 1);
        EXPECT_EQ(zip.Info(0).Size, 262144);
        try {
            zip.Read(0);
            ADD_FAILURE() << "no error raised";
        } catch (const EZipException& e) {
            EXPECT_TRUE(e.Message().contains("empty.txt")) << e.Message().toStdString();
        }
    }

    QBuffer stream;
    stream.setData(bytes.left(100));
    TZipFile zip;
    EXPECT_THROW(zip.Open(&stream, TZipMode::zmRead), EZipException);
    EXPECT_THROW(zip.Open(dir.file("missing.zip"), TZipMode::zmRead), EZipException);
}

TEST(ZipArchive, EveryTruncationAndByteFlipGivesDataOrAnError)
{
    QBuffer source;
    {
        TZipFile zip;
        zip.Open(&source, TZipMode::zmWrite);
        zip.Add(QByteArray("first member, text text text text"), "a.txt");
        zip.Add(QByteArray(300, 'b'), "dir/b.bin");
        zip.Close();
    }
    const QByteArray bytes = source.data();
    auto tryRead = [](const QByteArray& aBytes) {
        QBuffer stream;
        stream.setData(aBytes);
        try {
            TZipFile zip;
            zip.Open(&stream, TZipMode::zmRead);
            for (int i = 0; i < zip.FileCount(); ++i)
                zip.Read(i);
        } catch (const EZipException&) {
        }
    };
    for (qsizetype length = 0; length < bytes.size(); ++length)
        tryRead(bytes.left(length));
    for (qsizetype pos = 0; pos < bytes.size(); ++pos) {
        QByteArray flipped = bytes;
        flipped[pos] = char(~flipped[pos]);
        tryRead(flipped);
    }
}

TEST(ZipArchive, MisuseRaises)
{
    TempDir dir;
    TZipFile zip;
    EXPECT_THROW(zip.Add(QByteArray("x"), "x.txt"), EZipException); // closed
    zip.Open(dir.file("a.zip"), TZipMode::zmWrite);
    zip.Add(QByteArray("x"), "x.txt");
    zip.Add(QByteArray("y"), "y.txt");
    EXPECT_THROW(zip.Add(QByteArray("z"), ""), EZipException);
    EXPECT_THROW(zip.Rename(0, "Y.TXT"), EZipException);
    EXPECT_THROW(zip.Read(5), EkvArgumentOutOfRangeException);
    zip.Close();
    zip.Open(dir.file("a.zip"), TZipMode::zmRead);
    EXPECT_THROW(zip.Delete(0), EZipException); // read only
}
