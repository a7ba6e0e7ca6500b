// Fuzz target of the ZIP reader: any bytes given as an archive must either
// open and read or end in a clean exception (Exception and its kin), never in
// a crash, a hang or a leak.
//
// The archive is opened from a stream for reading; every entry is listed,
// inspected, looked up by name and read into a sink that refuses more than
// kReadCap bytes (a refused write ends the read with EZipException). The
// stream-level routines of TkvZipFile run on the same bytes, and the same
// bytes as an archive file list the same names.
#include "fuzz_check.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr qint64 kReadCap = 8 * 1024 * 1024;

// A broken expectation is a finding: it names itself and aborts.
// Counts the bytes written to it and refuses those beyond the cap.
class TCappedSink : public QIODevice {
public:
    TCappedSink() { open(QIODevice::WriteOnly); }
    qint64 Written() const { return fWritten; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 aLength) override
    {
        if (fWritten + aLength > kReadCap)
            return -1;
        fWritten += aLength;
        return aLength;
    }

private:
    qint64 fWritten = 0;
};

// The entry names, or nothing when the archive does not open.
std::optional<QStringList> ReadArchive(const QByteArray& aInput)
{
    QBuffer stream;
    stream.setData(aInput);
    stream.open(QIODevice::ReadOnly);
    TZipFile zip;
    try {
        zip.Open(&stream, TZipMode::zmRead);
    } catch (const Exception&) {
        CHECK(!zip.IsOpen());
        return std::nullopt;
    }
    CHECK(zip.Mode() == TZipMode::zmRead);
    const QStringList names = zip.FileNames();
    CHECK(names.size() == zip.FileCount());
    for (int i = 0; i < zip.FileCount(); ++i) {
        const QString name = zip.FileName(i);
        CHECK(name == names[i]);
        const int found = zip.IndexOf(name);
        CHECK(found >= 0 && found <= i);
        const ZipEntryInfo info = zip.Info(i);
        CHECK(info.Name == name);
        // libzip does not compare a stored member's length with the size in
        // its directory entry, so a damaged size is not checked here either.
        TCappedSink sink;
        try {
            zip.Read(i, sink);
        } catch (const Exception&) {
        }
    }
    // reading never changes the archive: no write-back into the stream
    zip.Close();
    CHECK(!zip.IsOpen());
    CHECK(stream.data() == aInput);
    return names;
}

void StreamRoutines(const QByteArray& aInput)
{
    QBuffer stream;
    stream.setData(aInput);
    stream.open(QIODevice::ReadOnly);
    try {
        TkvZipFile::FileExistInZip(QStringLiteral("a.txt"), stream);
    } catch (const Exception&) {
    }
    stream.seek(0);
    QString text;
    try {
        TkvZipFile::ExtractFile(stream, QStringLiteral("a.txt"), text);
    } catch (const Exception&) {
    }
}

// The archive file of FileListing, removed when the process ends.
struct TScratchFile {
    QString Path = QDir::tempPath() + QStringLiteral("/zip_reader_fuzz-%1.zip")
                                          .arg(QCoreApplication::applicationPid());
    ~TScratchFile() { QFile::remove(Path); }
};

// The same bytes as an archive file list the same names.
void FileListing(const QByteArray& aInput, const std::optional<QStringList>& aNames)
{
    static const TScratchFile scratch;
    const QString& path = scratch.Path;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        if (file.write(aInput) != aInput.size())
            return;
    }
    TStringList names;
    try {
        TkvZipFile::FileNamesinZip(names, path);
    } catch (const Exception&) {
        // libzip opens zero bytes from a stream as an empty archive, but
        // refuses an empty file as "Not a zip archive"
        CHECK(!aNames || aInput.isEmpty());
        return;
    }
    CHECK(aNames.has_value());
    CHECK(names.Count() == aNames->size());
    for (int i = 0; i < names.Count(); ++i)
        CHECK(names[i] == (*aNames)[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    const QByteArray input(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    const std::optional<QStringList> names = ReadArchive(input);
    StreamRoutines(input);
    FileListing(input, names);
    return 0;
}
