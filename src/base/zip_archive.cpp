#include "base/zip_archive.h"

#include "base/parallel_deflate.h"
#include "base/text_compare.h"
#include "platform/safe_save.h"

#include <algorithm>
#include <limits>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>

#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An archive without entries: just the end-of-central-directory record.
const QByteArray kEmptyArchive = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');

QString LibzipErrorText(int aCode)
{
    zip_error_t error;
    zip_error_init_with_code(&error, aCode);
    QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString LibzipErrorText(zip_error_t* aError)
{
    return QString::fromUtf8(zip_error_strerror(aError));
}

// Data of an entry that is read from a file on disk while the archive is
// written; reports how far the file has been read.
struct DiskSource {
    QString FileName;
    QFile File;
    qint64 Position = 0;
    qint64 Size = 0;
    time_t MTime = 0;
    ZipFileProgress Progress;
    zip_error_t Error;
};

void ReportProgress(DiskSource& aSource)
{
    if (aSource.Progress)
        aSource.Progress(aSource.FileName, aSource.Position);
}

zip_int64_t DiskSourceCallback(void* aUserData, void* aData, zip_uint64_t aLength,
                               zip_source_cmd_t aCommand)
{
    auto* source = static_cast<DiskSource*>(aUserData);
    try {
        switch (aCommand) {
        case ZIP_SOURCE_OPEN:
            source->File.setFileName(source->FileName);
            if (!source->File.open(QIODevice::ReadOnly)) {
                zip_error_set(&source->Error, ZIP_ER_OPEN, ENOENT);
                return -1;
            }
            source->Position = 0;
            ReportProgress(*source);
            return 0;
        case ZIP_SOURCE_READ: {
            const qint64 count = source->File.read(static_cast<char*>(aData), qint64(aLength));
            if (count < 0) {
                zip_error_set(&source->Error, ZIP_ER_READ, EIO);
                return -1;
            }
            if (count > 0) {
                source->Position += count;
                ReportProgress(*source);
            }
            return count;
        }
        case ZIP_SOURCE_CLOSE:
            source->File.close();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(aData);
            zip_stat_init(st);
            st->size = zip_uint64_t(source->Size);
            st->mtime = source->MTime;
            st->comp_method = ZIP_CM_STORE;
            st->encryption_method = ZIP_EM_NONE;
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME | ZIP_STAT_COMP_METHOD
                        | ZIP_STAT_ENCRYPTION_METHOD;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->Error, aData, aLength);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source->Error);
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->Error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    } catch (...) {
        // Nothing may pass through the C library; the write then fails.
        zip_error_set(&source->Error, ZIP_ER_INTERNAL, 0);
        return -1;
    }
}

// Data of an entry that the deflate threads compress (DeflateJob) from the
// moment it is added. libzip takes the deflate stream as it is (the entry's
// method is deflate, so it has nothing to recompress), with the sizes and the
// checksum the job found.
struct DeflatedSource {
    std::shared_ptr<DeflateJob> Job;
    time_t MTime = 0;
    qint64 Position = 0;
    zip_error_t Error;
};

zip_int64_t DeflatedSourceCallback(void* aUserData, void* aData, zip_uint64_t aLength,
                                   zip_source_cmd_t aCommand)
{
    auto* source = static_cast<DeflatedSource*>(aUserData);
    switch (aCommand) {
    case ZIP_SOURCE_OPEN:
        source->Job->Wait();
        if (!source->Job->Ok()) {
            zip_error_set(&source->Error, ZIP_ER_MEMORY, 0);
            return -1;
        }
        source->Position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 count =
            source->Job->ReadCompressed(source->Position, static_cast<char*>(aData), qint64(aLength));
        source->Position += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        source->Job->Wait();
        if (!source->Job->Ok()) {
            zip_error_set(&source->Error, ZIP_ER_MEMORY, 0);
            return -1;
        }
        auto* st = static_cast<zip_stat_t*>(aData);
        zip_stat_init(st);
        st->size = zip_uint64_t(source->Job->Size());
        st->comp_size = zip_uint64_t(source->Job->CompressedSize());
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = source->Job->Crc();
        st->mtime = source->MTime;
        st->encryption_method = ZIP_EM_NONE;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME
                    | ZIP_STAT_ENCRYPTION_METHOD;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->Error, aData, aLength);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->Error);
        delete source; // work of the job not started yet is dropped
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&source->Error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// ---------------------------------------------------------------------------
// The archive file under libzip. libzip reads the archive through this source
// and writes a changed archive through it: to a temporary file in the same
// folder, named "<archive>.XXXXXX", flushed to disk and renamed over the
// archive, so the archive is never missing and never half written. While a
// temporary file is in use its writer holds a lock on it; a temporary file
// that nobody holds is what a crashed write left behind, and is removed when
// the archive is next opened for a change. An archive left without entries is
// written as an empty archive the same way (libzip would delete the file).

// Creates a locked temporary file next to aPath; -1 (errno set) on failure.
int CreateLockedTemporary(const QByteArray& aPath, QByteArray& aTempPath)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        QByteArray name = aPath + ".XXXXXX";
        const int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        while (flock(fd, LOCK_EX) < 0 && errno == EINTR) {
        }
        // A cleaner may have taken the name away between creating and locking.
        struct stat own;
        struct stat named;
        if (fstat(fd, &own) == 0 && stat(name.constData(), &named) == 0
            && own.st_ino == named.st_ino && own.st_dev == named.st_dev) {
            aTempPath = name;
            return fd;
        }
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int aFd, const char* aData, size_t aSize)
{
    while (aSize > 0) {
        const ssize_t n = write(aFd, aData, aSize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        aData += n;
        aSize -= size_t(n);
    }
    return true;
}

// The permissions a new archive gets: those of the archive it replaces, or
// the usual ones of a new file.
mode_t ArchiveMode(const QByteArray& aPath)
{
    struct stat st;
    if (stat(aPath.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = umask(022);
    umask(mask);
    return 0666 & ~mask;
}

void SyncFolderOf(const QByteArray& aPath)
{
    const int slash = aPath.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : aPath.left(slash);
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd); // best effort: the rename is on disk too
        close(fd);
    }
}

// Moves aPosition as the seek arguments of libzip say, within aSize bytes.
zip_int64_t SeekWithin(zip_uint64_t& aPosition, zip_uint64_t aSize, void* aData, zip_uint64_t aLength,
                       zip_error_t* aError)
{
    const zip_int64_t position = zip_source_seek_compute_offset(aPosition, aSize, aData, aLength, aError);
    if (position < 0)
        return -1;
    aPosition = zip_uint64_t(position);
    return 0;
}

struct ArchiveFileSource {
    QByteArray Path;
    int ReadFd = -1;
    zip_uint64_t ReadPosition = 0;
    zip_uint64_t ReadSize = 0;
    time_t ModificationTime = 0;
    int WriteFd = -1;
    QByteArray TempPath;
    zip_uint64_t WritePosition = 0;
    zip_uint64_t WriteSize = 0;
    zip_error_t Error;

    zip_int64_t Fail(int aZipError, int aSystemError)
    {
        zip_error_set(&Error, aZipError, aSystemError);
        return -1;
    }

    void DropTemporary()
    {
        if (WriteFd < 0)
            return;
        unlink(TempPath.constData());
        close(WriteFd);
        WriteFd = -1;
        TempPath.clear();
    }

    zip_int64_t BeginWrite()
    {
        DropTemporary();
        WriteFd = CreateLockedTemporary(Path, TempPath);
        if (WriteFd < 0)
            return Fail(ZIP_ER_TMPOPEN, errno);
        fchmod(WriteFd, ArchiveMode(Path));
        WritePosition = 0;
        WriteSize = 0;
        return 0;
    }

    zip_int64_t CommitWrite()
    {
        if (WriteFd < 0)
            return Fail(ZIP_ER_INTERNAL, 0);
        if (fsync(WriteFd) < 0) {
            const int error = errno;
            DropTemporary();
            return Fail(ZIP_ER_WRITE, error);
        }
        if (rename(TempPath.constData(), Path.constData()) < 0) {
            const int error = errno;
            DropTemporary();
            return Fail(ZIP_ER_RENAME, error);
        }
        SyncFolderOf(Path);
        close(WriteFd); // releases the lock
        WriteFd = -1;
        TempPath.clear();
        return 0;
    }

    // The whole archive replaced by aData, through a temporary file.
    zip_int64_t Replace(const QByteArray& aData)
    {
        if (BeginWrite() < 0)
            return -1;
        if (!WriteAll(WriteFd, aData.constData(), size_t(aData.size()))) {
            const int error = errno;
            DropTemporary();
            return Fail(ZIP_ER_WRITE, error);
        }
        return CommitWrite();
    }

    zip_int64_t Stat(zip_stat_t* aStat)
    {
        struct stat st;
        if (ReadFd >= 0 ? fstat(ReadFd, &st) < 0 : stat(Path.constData(), &st) < 0)
            return Fail(ZIP_ER_READ, errno); // ENOENT: libzip takes the archive as missing
        zip_stat_init(aStat);
        aStat->size = zip_uint64_t(st.st_size);
        aStat->mtime = st.st_mtime;
        aStat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
};

zip_int64_t ArchiveFileCallback(void* aUserData, void* aData, zip_uint64_t aLength,
                                zip_source_cmd_t aCommand)
{
    auto* source = static_cast<ArchiveFileSource*>(aUserData);
    switch (aCommand) {
    case ZIP_SOURCE_OPEN: {
        if (source->ReadFd < 0) {
            source->ReadFd = open(source->Path.constData(), O_RDONLY | O_CLOEXEC);
            if (source->ReadFd < 0)
                return source->Fail(ZIP_ER_OPEN, errno);
        }
        struct stat st;
        if (fstat(source->ReadFd, &st) < 0)
            return source->Fail(ZIP_ER_READ, errno);
        source->ReadSize = zip_uint64_t(st.st_size);
        source->ReadPosition = 0;
        return 0;
    }
    case ZIP_SOURCE_READ: {
        const ssize_t n =
            pread(source->ReadFd, aData, size_t(aLength), off_t(source->ReadPosition));
        if (n < 0)
            return source->Fail(ZIP_ER_READ, errno);
        source->ReadPosition += zip_uint64_t(n);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0; // the file stays open for the writes that read from it
    case ZIP_SOURCE_SEEK:
        return SeekWithin(source->ReadPosition, source->ReadSize, aData, aLength, &source->Error);
    case ZIP_SOURCE_TELL:
        return zip_int64_t(source->ReadPosition);
    case ZIP_SOURCE_STAT:
        return source->Stat(static_cast<zip_stat_t*>(aData));
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0; // a file of no bytes is no archive
    case ZIP_SOURCE_BEGIN_WRITE:
        return source->BeginWrite();
    case ZIP_SOURCE_WRITE:
        if (!WriteAll(source->WriteFd, static_cast<const char*>(aData), size_t(aLength)))
            return source->Fail(ZIP_ER_WRITE, errno);
        source->WritePosition += aLength;
        source->WriteSize = std::max(source->WriteSize, source->WritePosition);
        return zip_int64_t(aLength);
    case ZIP_SOURCE_SEEK_WRITE: {
        const zip_int64_t position = zip_source_seek_compute_offset(
            source->WritePosition, source->WriteSize, aData, aLength, &source->Error);
        if (position < 0)
            return -1;
        if (lseek(source->WriteFd, off_t(position), SEEK_SET) < 0)
            return source->Fail(ZIP_ER_SEEK, errno);
        source->WritePosition = zip_uint64_t(position);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
        return zip_int64_t(source->WritePosition);
    case ZIP_SOURCE_COMMIT_WRITE:
        return source->CommitWrite();
    case ZIP_SOURCE_ROLLBACK_WRITE:
        source->DropTemporary();
        return 0;
    case ZIP_SOURCE_REMOVE:
        // No entries left: an empty archive, never a missing file.
        return source->Replace(kEmptyArchive);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->Error, aData, aLength);
    case ZIP_SOURCE_FREE:
        source->DropTemporary();
        if (source->ReadFd >= 0)
            close(source->ReadFd);
        zip_error_fini(&source->Error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE
               | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
    default:
        return source->Fail(ZIP_ER_OPNOTSUPP, 0);
    }
}

// The archive of a stream opened for changes, held in memory: libzip reads
// the bytes given and writes the new archive into a second array, which
// takes their place when the write is committed. (libzip's own buffer
// source shares pieces of the old and the new archive when it writes, and
// frees a shared piece twice when an entry is added to an archive of some
// size.)
struct ArchiveBufferSource {
    QByteArray Data;
    zip_uint64_t ReadPosition = 0;
    QByteArray Written;
    zip_uint64_t WritePosition = 0;
    zip_error_t Error;

    zip_int64_t Fail(int aZipError)
    {
        zip_error_set(&Error, aZipError, 0);
        return -1;
    }

    zip_int64_t Write(const void* aData, zip_uint64_t aLength)
    {
        const zip_uint64_t end = WritePosition + aLength;
        if (end < WritePosition || end > zip_uint64_t(std::numeric_limits<qsizetype>::max()))
            return Fail(ZIP_ER_MEMORY);
        try {
            if (end > zip_uint64_t(Written.size()))
                Written.resize(qsizetype(end));
        } catch (const std::bad_alloc&) {
            return Fail(ZIP_ER_MEMORY);
        }
        std::memcpy(Written.data() + WritePosition, aData, size_t(aLength));
        WritePosition = end;
        return zip_int64_t(aLength);
    }
};

zip_int64_t ArchiveBufferCallback(void* aUserData, void* aData, zip_uint64_t aLength,
                                  zip_source_cmd_t aCommand)
{
    auto* source = static_cast<ArchiveBufferSource*>(aUserData);
    switch (aCommand) {
    case ZIP_SOURCE_OPEN:
        source->ReadPosition = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t size = zip_uint64_t(source->Data.size());
        const zip_uint64_t n =
            source->ReadPosition >= size ? 0 : std::min(aLength, size - source->ReadPosition);
        if (n > 0)
            std::memcpy(aData, source->Data.constData() + source->ReadPosition, size_t(n));
        source->ReadPosition += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_SEEK:
        return SeekWithin(source->ReadPosition, zip_uint64_t(source->Data.size()), aData, aLength,
                          &source->Error);
    case ZIP_SOURCE_TELL:
        return zip_int64_t(source->ReadPosition);
    case ZIP_SOURCE_STAT: {
        if (aLength < sizeof(zip_stat_t))
            return source->Fail(ZIP_ER_INVAL);
        auto* st = static_cast<zip_stat_t*>(aData);
        zip_stat_init(st);
        st->size = zip_uint64_t(source->Data.size());
        st->valid = ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 1; // an empty stream starts a new archive
    case ZIP_SOURCE_BEGIN_WRITE:
        source->Written = QByteArray();
        source->WritePosition = 0;
        return 0;
    case ZIP_SOURCE_WRITE:
        return source->Write(aData, aLength);
    case ZIP_SOURCE_SEEK_WRITE:
        return SeekWithin(source->WritePosition, zip_uint64_t(source->Written.size()), aData, aLength,
                          &source->Error);
    case ZIP_SOURCE_TELL_WRITE:
        return zip_int64_t(source->WritePosition);
    case ZIP_SOURCE_COMMIT_WRITE:
        source->Data = std::exchange(source->Written, QByteArray());
        source->ReadPosition = 0;
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
        source->Written = QByteArray();
        return 0;
    case ZIP_SOURCE_REMOVE:
        source->Data = QByteArray(); // the stream gets an empty archive
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->Error, aData, aLength);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->Error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE
               | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
    default:
        return source->Fail(ZIP_ER_OPNOTSUPP);
    }
}

// Whether aName is a temporary file of the archive aBaseName ("<archive>." and
// six letters or digits).
bool IsArchiveTemporary(const QString& aName, const QString& aBaseName)
{
    if (aName.size() != aBaseName.size() + 7 || !aName.startsWith(aBaseName)
        || aName.at(aBaseName.size()) != QLatin1Char('.'))
        return false;
    for (qsizetype i = aBaseName.size() + 1; i < aName.size(); ++i) {
        const char16_t c = aName.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

} // namespace

void TZipFile::RemoveStaleTemporaries(const QString& aZipFileName)
{
    const QFileInfo archive(aZipFileName);
    const QDir folder = archive.absoluteDir();
    const QString baseName = archive.fileName();
    const QFileInfoList candidates = folder.entryInfoList(
        {baseName + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& candidate : candidates) {
        if (!IsArchiveTemporary(candidate.fileName(), baseName) || candidate.isSymLink())
            continue;
        const QByteArray path = QFile::encodeName(candidate.absoluteFilePath());
        const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A writer holds its temporary file locked; one that nobody holds was
        // left by a write that never ended.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.constData());
        close(fd);
    }
}

namespace {

// Replaces the whole content of a stream and rewinds it.
void ReplaceStreamContent(QIODevice& aStream, const QByteArray& aData)
{
    if (auto* buffer = qobject_cast<QBuffer*>(&aStream)) {
        buffer->buffer() = aData;
        buffer->seek(0);
        return;
    }
    if (!aStream.seek(0) || aStream.write(aData) != aData.size())
        throw EZipException(QStringLiteral("ZIP-Archiv kann nicht in den Stream geschrieben werden"));
    if (auto* file = qobject_cast<QFileDevice*>(&aStream))
        file->resize(aData.size());
    aStream.seek(0);
}

quint64 LittleEndian(const char* aData, int aBytes)
{
    quint64 value = 0;
    for (int i = aBytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(aData[i]);
    return value;
}

// Bytes of an archive: aLength bytes from aOffset (fewer at its end).
using ArchiveReader = std::function<QByteArray(qint64 aOffset, qint64 aLength)>;

// The largest entry count stated by an end-of-central-directory record that
// passes the checks below; -1 when there is none. libzip looks at every end
// signature ("PK\5\6") in the archive's last 65,578 bytes, reads the
// directory of each record that passes its checks and keeps the one whose
// entries span the most data. The checks here are those by which libzip
// passes a record by, so every record whose directory libzip reads counts
// and opening reads no more entries than the largest count states (but for
// reading on into a directory that holds more entries than its plain record
// states, as archives of more than 65,535 entries written without ZIP64
// need; the count found after opening catches those). A crafted record that
// passes all these checks counts even where libzip would still pass it by:
// its archive is refused, never read wrongly. The four bytes also occur in a
// member's data (a stored member, an archive kept in another, chance in
// deflated data), where they make no record libzip takes:
//  - A plain record counts when its disk numbers are 0, it states the same
//    count twice, its directory lies before it, its comment fits in the
//    file, and its directory (unless it has no entries) starts with a
//    central header; libzip passes over any other.
//  - A ZIP64 locator right before the signature makes libzip take the count
//    from the ZIP64 record the locator leads to, whatever the plain record
//    states. Such a count is not bound to 65,535, and libzip sets aside
//    room for it as soon as that record passes its own checks, before it
//    looks at the comment or the directory, so it counts whenever that
//    record is there.
qint64 StatedEntryCount(qint64 aSize, const ArchiveReader& aRead)
{
    constexpr qint64 cEndRecord = 22;
    constexpr qint64 cLocator = 20;
    constexpr qint64 cZip64Record = 56;
    constexpr qint64 cSearched = cLocator + cEndRecord + 0x10000;
    if (aSize < cEndRecord)
        return -1;
    // libzip reads that much of the tail (all of a shorter file) and leaves
    // room for a locator before the first record of a full tail.
    const qint64 start = aSize > cSearched ? aSize - cSearched : 0;
    const QByteArray tail = aRead(start, aSize - start);
    const char* data = tail.constData();
    const qsizetype first = aSize >= cSearched ? cLocator : 0;
    qint64 largest = -1;
    for (qsizetype i = first; i + cEndRecord <= tail.size(); ++i) {
        if (data[i] != 'P' || std::memcmp(data + i, "PK\x05\x06", 4) != 0)
            continue;
        const qint64 at = start + i;
        if (i >= cLocator && std::memcmp(data + i - cLocator, "PK\x06\x07", 4) == 0) {
            const quint64 offset = LittleEndian(data + i - cLocator + 8, 8);
            if (offset > quint64(aSize - cZip64Record))
                continue;
            const QByteArray record = aRead(qint64(offset), cZip64Record);
            if (record.size() != cZip64Record
                || !record.startsWith(QByteArrayView("PK\x06\x06", 4)))
                continue;
            const quint64 stated = std::max(LittleEndian(record.constData() + 24, 8),
                                            LittleEndian(record.constData() + 32, 8));
            const quint64 most = quint64(std::numeric_limits<qint64>::max());
            largest = std::max(largest, qint64(std::min(stated, most)));
            continue;
        }
        const char* record = data + i;
        const quint64 count = LittleEndian(record + 10, 2);
        const quint64 directorySize = LittleEndian(record + 12, 4);
        const quint64 directoryOffset = LittleEndian(record + 16, 4);
        const quint64 commentLength = LittleEndian(record + 20, 2);
        if (LittleEndian(record + 4, 4) != 0 || LittleEndian(record + 8, 2) != count
            || directoryOffset + directorySize > quint64(at)
            || commentLength > quint64(aSize - at - cEndRecord))
            continue;
        if (count > 0 && aRead(qint64(directoryOffset), 4) != QByteArrayView("PK\x01\x02", 4))
            continue;
        largest = std::max(largest, qint64(count));
    }
    return largest;
}

qint64 StatedEntryCount(const QByteArray& aArchive)
{
    return StatedEntryCount(aArchive.size(), [&aArchive](qint64 aOffset, qint64 aLength) {
        return aArchive.mid(qsizetype(aOffset), qsizetype(aLength));
    });
}

// -1 when the file can't be read here (opening it then reports why).
qint64 StatedEntryCount(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return StatedEntryCount(file.size(), [&file](qint64 aOffset, qint64 aLength) {
        return file.seek(aOffset) ? file.read(aLength) : QByteArray();
    });
}

qint64& DefaultEntryLimit()
{
    static qint64 limit = TZipFile::kDefaultEntryCountLimit;
    return limit;
}

} // namespace

TZipFile::TZipFile() = default;

qint64 TZipFile::DefaultEntryCountLimit()
{
    return DefaultEntryLimit();
}

void TZipFile::SetDefaultEntryCountLimit(qint64 aCount)
{
    DefaultEntryLimit() = aCount > 0 ? aCount : kDefaultEntryCountLimit;
}

QString TZipFile::EntryCountRefusal(qint64 aCount) const
{
    if (aCount <= FEntryCountLimit)
        return QString();
    const QString cause = QStringLiteral("zu viele Einträge (") + QString::number(aCount)
                          + QStringLiteral(", höchstens ") + QString::number(FEntryCountLimit)
                          + QStringLiteral(")");
    return FStream != nullptr ? QStringLiteral("ZIP-Stream kann nicht geöffnet werden -> ") + cause
                              : QStringLiteral("ZIP-Datei kann nicht geöffnet werden -> ") + FZipFileName
                                    + QStringLiteral(" -> ") + cause;
}

TZipFile::~TZipFile()
{
    Discard();
}

QString TZipFile::NormalizedName(const QString& aFileName)
{
    QString name = aFileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

QString TZipFile::DisplayName() const
{
    return FStream ? QStringLiteral("(Stream)") : FZipFileName;
}

void TZipFile::RaiseArchiveError(const QString& aWhat) const
{
    QString cause = FZip ? QString::fromUtf8(zip_strerror(FZip)) : QString();
    throw EZipException(aWhat + QStringLiteral(" -> ") + DisplayName()
                        + (cause.isEmpty() ? QString() : QStringLiteral(" -> ") + cause));
}

void TZipFile::CheckOpen(const char* aRoutine) const
{
    if (FMode == TZipMode::zmClosed)
        throw EZipException(QString::fromLatin1(aRoutine)
                            + QStringLiteral(" -> ZIP-Archiv ist nicht geöffnet"));
}

void TZipFile::CheckWritable(const char* aRoutine) const
{
    CheckOpen(aRoutine);
    if (FMode == TZipMode::zmRead)
        throw EZipException(QString::fromLatin1(aRoutine)
                            + QStringLiteral(" -> ZIP-Archiv ist nur zum Lesen geöffnet -> ")
                            + DisplayName());
}

void TZipFile::CheckIndex(int aIndex, const char* aRoutine) const
{
    CheckOpen(aRoutine);
    if (aIndex < 0 || aIndex >= FileCount())
        RaiseIndexOutOfRange(aIndex, QString::fromLatin1(aRoutine), QStringLiteral("aIndex"));
}

void TZipFile::Open(const QString& aZipFileName, TZipMode aMode)
{
    if (FMode != TZipMode::zmClosed)
        throw EZipException(QStringLiteral("TZipFile.Open -> ZIP-Archiv ist bereits geöffnet -> ")
                            + DisplayName());
    if (aMode == TZipMode::zmClosed)
        return;
    FZipFileName = aZipFileName;
    FStream = nullptr;
    OpenArchive(aMode, false);
}

void TZipFile::Open(QIODevice* aStream, TZipMode aMode)
{
    CheckArgumentNotNil(aStream, QStringLiteral("TZipFile.Open"), QStringLiteral("aStream"));
    if (FMode != TZipMode::zmClosed)
        throw EZipException(QStringLiteral("TZipFile.Open -> ZIP-Archiv ist bereits geöffnet -> ")
                            + DisplayName());
    if (aMode == TZipMode::zmClosed)
        return;
    FZipFileName.clear();
    FStream = aStream;
    FStreamData.clear();
    if (!aStream->isOpen()
        && !aStream->open(aMode == TZipMode::zmRead ? QIODevice::ReadOnly : QIODevice::ReadWrite))
        throw EZipException(QStringLiteral("ZIP-Stream kann nicht geöffnet werden"));
    if (aMode != TZipMode::zmWrite) {
        if (!aStream->seek(0))
            throw EZipException(QStringLiteral("ZIP-Stream kann nicht zurückgesetzt werden"));
        FStreamData = aStream->readAll();
    }
    OpenArchive(aMode, false);
}

void TZipFile::OpenArchive(TZipMode aMode, bool aReopen)
{
    int flags = 0;
    switch (aMode) {
    case TZipMode::zmRead:
        flags = ZIP_RDONLY;
        break;
    case TZipMode::zmReadWrite:
        flags = 0;
        break;
    case TZipMode::zmWrite:
        flags = aReopen ? 0 : ZIP_CREATE | ZIP_TRUNCATE;
        break;
    case TZipMode::zmClosed:
        return;
    }

    // An archive read in is refused at once when its end record states more
    // entries than the limit (one written here is not checked again).
    const bool checkCount = !aReopen && aMode != TZipMode::zmWrite;
    if (checkCount) {
        const QString refusal = EntryCountRefusal(FStream == nullptr ? StatedEntryCount(FZipFileName)
                                                                     : StatedEntryCount(FStreamData));
        if (!refusal.isEmpty()) {
            FStreamData.clear();
            FStream = nullptr;
            throw EZipTooManyEntries(refusal);
        }
    }

    if (FStream == nullptr) {
        if (aMode != TZipMode::zmRead && !aReopen)
            RemoveStaleTemporaries(FZipFileName);
        auto* state = new ArchiveFileSource;
        state->Path = QFile::encodeName(FZipFileName);
        zip_error_init(&state->Error);
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_function_create(ArchiveFileCallback, state, &error);
        if (source == nullptr) {
            zip_error_fini(&state->Error);
            delete state;
        } else {
            FZip = zip_open_from_source(source, flags, &error);
            if (FZip == nullptr)
                zip_source_free(source); // frees the state
        }
        if (FZip == nullptr) {
            const QString cause = LibzipErrorText(&error);
            zip_error_fini(&error);
            throw EZipException(QStringLiteral("ZIP-Datei kann nicht geöffnet werden -> ")
                                + FZipFileName + QStringLiteral(" -> ") + cause);
        }
        zip_error_fini(&error);
    } else {
        if (FStreamData.isEmpty() && aMode != TZipMode::zmRead)
            flags |= ZIP_CREATE;
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = nullptr;
        if (aMode == TZipMode::zmRead) {
            source = zip_source_buffer_create(FStreamData.constData(),
                                              zip_uint64_t(FStreamData.size()), 0, &error);
        } else {
            auto* state = new ArchiveBufferSource;
            state->Data = FStreamData;
            zip_error_init(&state->Error);
            source = zip_source_function_create(ArchiveBufferCallback, state, &error);
            if (source == nullptr) {
                zip_error_fini(&state->Error);
                delete state;
            }
        }
        if (source != nullptr) {
            FZip = zip_open_from_source(source, flags, &error);
            if (FZip == nullptr)
                zip_source_free(source);
            else {
                zip_source_keep(source);
                FStreamSource = source;
            }
        }
        if (FZip == nullptr) {
            const QString cause = LibzipErrorText(&error);
            zip_error_fini(&error);
            throw EZipException(QStringLiteral("ZIP-Stream kann nicht geöffnet werden -> ") + cause);
        }
        zip_error_fini(&error);
    }
    if (checkCount) {
        const QString refusal = EntryCountRefusal(zip_get_num_entries(FZip, 0));
        if (!refusal.isEmpty()) {
            Discard();
            throw EZipTooManyEntries(refusal);
        }
    }
    FMode = aMode;
    if (!aReopen)
        FChanged = false;
    ReloadEntries();
}

void TZipFile::ReloadEntries()
{
    FEntries.clear();
    FNameIndexValid = false;
    const zip_int64_t count = zip_get_num_entries(FZip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(FZip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (name == nullptr)
            continue; // deleted
        FEntries.push_back(Entry{zip_uint64_t(i), QString::fromUtf8(name)});
    }
}

void TZipFile::Close()
{
    if (FMode == TZipMode::zmClosed)
        return;
    WriteChanges(false);
}

void TZipFile::Flush()
{
    if (FMode == TZipMode::zmClosed || FMode == TZipMode::zmRead)
        return;
    WriteChanges(true);
}

void TZipFile::Discard()
{
    if (FZip != nullptr)
        zip_discard(FZip);
    FZip = nullptr;
    if (FStreamSource != nullptr)
        zip_source_free(FStreamSource);
    FStreamSource = nullptr;
    FEntries.clear();
    FNameIndexValid = false;
    FStreamData.clear();
    FStream = nullptr;
    FMode = TZipMode::zmClosed;
    FChanged = false;
}

void TZipFile::WriteChanges(bool aKeepOpen)
{
    const TZipMode mode = FMode;
    if (mode == TZipMode::zmRead) {
        Discard();
        return;
    }
    const bool empty = FEntries.empty();
    const bool mustWrite = FChanged || mode == TZipMode::zmWrite;

    FWriteCancelled = false;
    // Most of a write is deflating the entries added here: that part is
    // told while the deflate threads finish, libzip's writing the rest.
    const bool deflating = std::any_of(FEntries.begin(), FEntries.end(), [](const Entry& e) { return e.Job != nullptr; });
    const double deflateShare = deflating ? 0.9 : 0.0;
    bool deflated = true;
    try {
        deflated = !deflating || AwaitDeflateJobs(deflateShare);
    } catch (...) {
        Discard();
        throw;
    }
    if (!deflated) {
        FWriteCancelled = true;
        const QString name = DisplayName();
        Discard();
        throw EZipException(QStringLiteral("ZIP-Archiv kann nicht geschrieben werden -> ") + name
                            + QStringLiteral(" -> ") + LibzipErrorText(ZIP_ER_CANCELLED));
    }
    bool cancelRequested = false;
    if (FWriteProgress) {
        // libzip tells the part done and then asks whether to go on.
        struct Watch {
            TZipFile* Zip;
            bool* Cancel;
            double Start;
        };
        Watch* watch = new Watch{this, &cancelRequested, deflateShare};
        zip_register_progress_callback_with_state(
            FZip, 0.005,
            [](zip_t*, double aDone, void* aWatch) {
                const Watch* w = static_cast<const Watch*>(aWatch);
                const double done = aDone >= 1 ? 1.0 : w->Start + (1 - w->Start) * aDone;
                if (!*w->Cancel && !w->Zip->FWriteProgress(done))
                    *w->Cancel = true;
            },
            [](void* aWatch) { delete static_cast<Watch*>(aWatch); }, watch);
        zip_register_cancel_callback_with_state(
            FZip, [](zip_t*, void* aWatch) { return *static_cast<const Watch*>(aWatch)->Cancel ? 1 : 0; },
            nullptr, watch);
    }
    if (zip_close(FZip) < 0) {
        FWriteCancelled = cancelRequested || zip_error_code_zip(zip_get_error(FZip)) == ZIP_ER_CANCELLED;
        const QString cause = QString::fromUtf8(zip_strerror(FZip));
        const QString name = DisplayName();
        Discard();
        throw EZipException(QStringLiteral("ZIP-Archiv kann nicht geschrieben werden -> ") + name
                            + QStringLiteral(" -> ") + cause);
    }
    FZip = nullptr;

    // A file archive without entries was written as an empty archive by its
    // source (ArchiveFileSource); a stream gets one here.
    if (FStream != nullptr && mustWrite) {
        QByteArray data;
        if (!empty && !zip_source_is_deleted(FStreamSource)) {
            if (zip_source_open(FStreamSource) < 0) {
                Discard();
                throw EZipException(QStringLiteral("ZIP-Stream kann nicht gelesen werden"));
            }
            QByteArray chunk(int(kCopyChunkSize), Qt::Uninitialized);
            for (;;) {
                const zip_int64_t count = zip_source_read(FStreamSource, chunk.data(),
                                                          zip_uint64_t(chunk.size()));
                if (count < 0) {
                    zip_source_close(FStreamSource);
                    Discard();
                    throw EZipException(QStringLiteral("ZIP-Stream kann nicht gelesen werden"));
                }
                if (count == 0)
                    break;
                data.append(chunk.constData(), qsizetype(count));
            }
            zip_source_close(FStreamSource);
        } else {
            data = kEmptyArchive;
        }
        QIODevice* stream = FStream;
        try {
            ReplaceStreamContent(*stream, data);
        } catch (...) {
            Discard();
            throw;
        }
        FStreamData = data;
    }

    if (FStreamSource != nullptr)
        zip_source_free(FStreamSource);
    FStreamSource = nullptr;
    FEntries.clear();

    if (aKeepOpen) {
        FChanged = false;
        try {
            OpenArchive(mode, true);
        } catch (...) {
            Discard();
            throw;
        }
    } else {
        FStreamData.clear();
        FStream = nullptr;
        FMode = TZipMode::zmClosed;
        FChanged = false;
    }
}

bool TZipFile::AwaitDeflateJobs(double aShare)
{
    qint64 total = 0;
    for (const Entry& entry : FEntries)
        if (entry.Job)
            total += entry.Job->Size();
    double told = -1;
    for (;;) {
        const quint64 seen = DeflateJob::ChunksFinished();
        qint64 done = 0;
        bool finished = true;
        for (const Entry& entry : FEntries)
            if (entry.Job) {
                done += entry.Job->DoneBytes();
                finished = finished && entry.Job->Finished();
            }
        if (FWriteProgress) {
            const double part = aShare * (total > 0 ? double(done) / double(total) : 1.0);
            if (part >= told + 0.005 || (finished && part > told)) {
                told = part;
                if (!FWriteProgress(part))
                    return false;
            }
        }
        if (finished)
            break;
        DeflateJob::WaitForChunk(seen, 100);
    }
    return true;
}

QStringList TZipFile::FileNames() const
{
    QStringList names;
    names.reserve(qsizetype(FEntries.size()));
    for (const Entry& entry : FEntries)
        names.append(entry.Name);
    return names;
}

QString TZipFile::FileName(int aIndex) const
{
    CheckIndex(aIndex, "TZipFile.FileName");
    return FEntries[size_t(aIndex)].Name;
}

QString TZipFile::NameKey(const QString& aFileName)
{
    QString key = UnicodeCaseKey(aFileName);
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return key;
}

int TZipFile::IndexOf(const QString& aFileName) const
{
    if (!FNameIndexValid) {
        FNameIndex.clear();
        FNameIndex.reserve(qsizetype(FEntries.size()));
        for (size_t i = 0; i < FEntries.size(); ++i) {
            const QString key = NameKey(FEntries[i].Name);
            if (!FNameIndex.contains(key)) // the first entry of a name wins
                FNameIndex.insert(key, int(i));
        }
        FNameIndexValid = true;
    }
    const auto hit = FNameIndex.constFind(NameKey(aFileName));
    return hit == FNameIndex.constEnd() ? -1 : hit.value();
}

ZipEntryInfo TZipFile::Info(int aIndex) const
{
    CheckIndex(aIndex, "TZipFile.Info");
    const Entry& entry = FEntries[size_t(aIndex)];
    zip_stat_t st;
    if (zip_stat_index(FZip, entry.Index, 0, &st) < 0)
        RaiseArchiveError(QStringLiteral("Eintrag kann nicht gelesen werden: ") + entry.Name);
    ZipEntryInfo info;
    info.Name = entry.Name;
    if (st.valid & ZIP_STAT_SIZE)
        info.Size = qint64(st.size);
    if (st.valid & ZIP_STAT_COMP_SIZE)
        info.CompressedSize = qint64(st.comp_size);
    if (st.valid & ZIP_STAT_COMP_METHOD)
        info.CompressionMethod = int(st.comp_method);
    if (st.valid & ZIP_STAT_MTIME)
        info.Modified = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
    info.IsDirectory = entry.Name.endsWith(QLatin1Char('/'));
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(FZip, entry.Index, 0, &system, &attributes) == 0
        && system == ZIP_OPSYS_UNIX)
        info.IsSymLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
    return info;
}

// Where the data of an entry go while it is unpacked.
struct TZipFile::EntrySink {
    virtual ~EntrySink() = default;
    // Room for the bytes from position aTotal on: where, and how many fit
    // (at least one).
    virtual char* Room(qint64 aTotal, qint64& aSize) = 0;
    // aCount bytes were put at the start of the room.
    virtual void Took(const char* aData, qint64 aCount) = 0;
};

namespace {

// The data straight into one byte array, without a copy in between: sized
// ahead for the size the directory gives (see TZipFile::Read), grown as the
// data come beyond it.
class ByteArraySink : public TZipFile::EntrySink {
public:
    ByteArraySink(QByteArray& aBytes, qint64 aFirst, qint64 aExpected)
        : Bytes(aBytes), First(aFirst), Expected(aExpected)
    {
    }
    char* Room(qint64 aTotal, qint64& aSize) override
    {
        if (aTotal >= Bytes.size()) {
            qint64 next = Bytes.isEmpty() ? First : 2 * Bytes.size();
            // One byte beyond the stated size shows data that run on.
            if (Expected >= 0 && aTotal <= Expected)
                next = std::min(next, Expected + 1);
            next = std::max(next, aTotal + 1);
            // The first room exactly as large as asked: resize would round
            // it up to the next power of two, nearly twice a large member.
            if (Bytes.isEmpty())
                Bytes = QByteArray(next, Qt::Uninitialized);
            else
                Bytes.resize(next);
        }
        aSize = Bytes.size() - aTotal;
        return Bytes.data() + aTotal;
    }
    void Took(const char*, qint64) override {}

private:
    QByteArray& Bytes;
    qint64 First;
    qint64 Expected;
};

// The data in chunks into a device.
class DeviceSink : public TZipFile::EntrySink {
public:
    DeviceSink(QIODevice& aTarget, qint64 aChunkSize, const QString& aEntryName)
        : Target(aTarget), Chunk(aChunkSize, Qt::Uninitialized), EntryName(aEntryName)
    {
    }
    char* Room(qint64, qint64& aSize) override
    {
        aSize = Chunk.size();
        return Chunk.data();
    }
    void Took(const char* aData, qint64 aCount) override
    {
        if (Target.write(aData, aCount) != aCount)
            throw EZipException(QStringLiteral("Eintrag kann nicht geschrieben werden: ") + EntryName
                                + QStringLiteral(" -> ") + Target.errorString());
    }

private:
    QIODevice& Target;
    QByteArray Chunk;
    const QString& EntryName;
};

} // namespace

QByteArray TZipFile::Read(int aIndex) const
{
    return Read(aIndex, QByteArray());
}

QByteArray TZipFile::Read(int aIndex, QByteArray aRoom) const
{
    CheckIndex(aIndex, "TZipFile.Read");
    qint64 expected = -1;
    const qint64 first = FirstRoom(aIndex, expected);
    QByteArray bytes = std::move(aRoom);
    ByteArraySink sink(bytes, first, expected);
    const qint64 total = ReadEntry(aIndex, sink);
    bytes.resize(total);
    return bytes;
}

qint64 TZipFile::ReadRoom(int aIndex) const
{
    CheckIndex(aIndex, "TZipFile.ReadRoom");
    qint64 expected = -1;
    return FirstRoom(aIndex, expected);
}

qint64 TZipFile::FirstRoom(int aIndex, qint64& aExpected) const
{
    // Room for the size the directory gives, taken once: a large member
    // neither grows step by step nor ends with spare room, and the data are
    // unpacked straight into it. The directory is outside input: no more is
    // taken than the compressed data can give (deflate expands at most about
    // 1032 to 1) and at most 16 MB ahead (the array grows from there), so
    // forged sizes cost little before the read finds the member damaged.
    qint64 first = 64 * 1024;
    aExpected = -1;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(FZip, FEntries[size_t(aIndex)].Index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0
        && (st.valid & ZIP_STAT_COMP_SIZE) != 0 && qint64(st.size) <= FMemberSizeLimit) {
        constexpr quint64 kMaxExpansion = 1032;
        const quint64 yieldable = st.comp_size > std::numeric_limits<quint64>::max() / kMaxExpansion - 1
                                      ? std::numeric_limits<quint64>::max()
                                      : st.comp_size * kMaxExpansion + 1024;
        constexpr quint64 kMaxAhead = 16u * 1024u * 1024u;
        aExpected = qint64(st.size);
        first = qint64(std::min({quint64(st.size), yieldable, kMaxAhead})) + 1;
    }
    return first;
}

void TZipFile::Read(int aIndex, QIODevice& aTarget) const
{
    CheckIndex(aIndex, "TZipFile.Read");
    zip_stat_t st;
    zip_stat_init(&st);
    const bool sizeKnown = zip_stat_index(FZip, FEntries[size_t(aIndex)].Index, 0, &st) == 0
                           && (st.valid & ZIP_STAT_SIZE) != 0;
    const qint64 chunkSize = sizeKnown ? std::clamp<qint64>(qint64(st.size) + 1, 4096, kCopyChunkSize)
                                       : qint64(kCopyChunkSize);
    DeviceSink sink(aTarget, chunkSize, FEntries[size_t(aIndex)].Name);
    ReadEntry(aIndex, sink);
}

// An entry being unpacked. The size the central directory gives is checked
// on the way: a member whose data come out shorter or longer is damaged,
// even when its checksum happens to fit; data that inflate to more than the
// directory says (or than any member may have) end the read at once, before
// they are kept.
class TZipFile::EntryUnpacker {
public:
    EntryUnpacker(const TZipFile& aZip, int aIndex) : Zip(aZip), Name(aZip.FEntries[size_t(aIndex)].Name)
    {
        const quint64 index = aZip.FEntries[size_t(aIndex)].Index;
        File = zip_fopen_index(aZip.FZip, index, 0);
        if (File == nullptr)
            aZip.RaiseArchiveError(QStringLiteral("Eintrag kann nicht gelesen werden: ") + Name);
        zip_stat_t st;
        zip_stat_init(&st);
        SizeKnown = zip_stat_index(aZip.FZip, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0;
        Expected = SizeKnown ? qint64(st.size) : -1;
        if (Expected > aZip.FMemberSizeLimit) {
            CloseFile();
            aZip.RaiseTooLarge(Name, Expected);
        }
    }
    ~EntryUnpacker() { CloseFile(); }
    EntryUnpacker(const EntryUnpacker&) = delete;
    EntryUnpacker& operator=(const EntryUnpacker&) = delete;

    // The size the directory gives; -1 when it gives none.
    qint64 Expected = -1;
    bool SizeKnown = false;
    // The bytes unpacked so far.
    qint64 Total = 0;

    // Up to aMaxSize (at least 1) bytes into aData; 0 at the end of the
    // entry, once it has passed the checks of the end. Raises EZipException
    // naming the entry when it is damaged or too large.
    qint64 Read(char* aData, qint64 aMaxSize)
    {
        if (File == nullptr)
            return 0;
        const zip_int64_t count = zip_fread(File, aData, zip_uint64_t(aMaxSize));
        if (count < 0) {
            const QString cause = QString::fromUtf8(zip_file_strerror(File));
            CloseFile();
            throw EZipException(QStringLiteral("Eintrag kann nicht gelesen werden: ") + Name + QStringLiteral(" -> ")
                                + Zip.DisplayName() + QStringLiteral(" -> ") + cause);
        }
        if (count == 0) {
            if (SizeKnown && Total != Expected) {
                CloseFile();
                throw EZipException(QStringLiteral("Eintrag ist beschädigt: ") + Name + QStringLiteral(" -> ")
                                    + Zip.DisplayName()
                                    + QStringLiteral(" -> %1 statt %2 Bytes").arg(Total).arg(Expected));
            }
            const int closeError = zip_fclose(File);
            File = nullptr;
            if (closeError != 0)
                throw EZipException(QStringLiteral("Eintrag kann nicht gelesen werden: ") + Name
                                    + QStringLiteral(" -> ") + Zip.DisplayName() + QStringLiteral(" -> ")
                                    + LibzipErrorText(closeError));
            return 0;
        }
        Total += qint64(count);
        if (SizeKnown && Total > Expected) {
            CloseFile();
            throw EZipException(QStringLiteral("Eintrag ist beschädigt: ") + Name + QStringLiteral(" -> ")
                                + Zip.DisplayName() + QStringLiteral(" -> mehr als %1 Bytes").arg(Expected));
        }
        if (Total > Zip.FMemberSizeLimit) {
            CloseFile();
            Zip.RaiseTooLarge(Name, Total);
        }
        return qint64(count);
    }

private:
    void CloseFile()
    {
        if (File != nullptr)
            zip_fclose(File);
        File = nullptr;
    }

    const TZipFile& Zip;
    const QString Name;
    zip_file_t* File = nullptr;
};

qint64 TZipFile::ReadEntry(int aIndex, EntrySink& aSink) const
{
    EntryUnpacker unpacker(*this, aIndex);
    for (;;) {
        qint64 room = 0;
        char* at = aSink.Room(unpacker.Total, room);
        const qint64 count = unpacker.Read(at, room);
        if (count == 0)
            return unpacker.Total;
        aSink.Took(at, count);
    }
}

void TZipFile::RaiseTooLarge(const QString& aEntryName, qint64 aSize) const
{
    throw EZipException(
        QStringLiteral("Eintrag ist zu groß: ") + aEntryName + QStringLiteral(" -> ")
        + DisplayName()
        + QStringLiteral(" -> %1 Bytes, höchstens %2").arg(aSize).arg(FMemberSizeLimit));
}

namespace {
qint64& DefaultLimit()
{
    static qint64 limit = TZipFile::kDefaultMemberSizeLimit;
    return limit;
}
} // namespace

qint64 TZipFile::DefaultMemberSizeLimit()
{
    return DefaultLimit();
}

void TZipFile::SetDefaultMemberSizeLimit(qint64 aBytes)
{
    DefaultLimit() = aBytes > 0 ? aBytes : kDefaultMemberSizeLimit;
}

void TZipFile::ExtractToFile(int aIndex, const QString& aTargetFileName) const
{
    const ZipEntryInfo info = Info(aIndex);
    if (info.IsDirectory) {
        if (!QDir().mkpath(aTargetFileName))
            throw EZipException(QStringLiteral("Verzeichnis kann nicht angelegt werden: ")
                                + aTargetFileName);
        return;
    }
    const QString folder = QFileInfo(aTargetFileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw EZipException(QStringLiteral("Verzeichnis kann nicht angelegt werden: ") + folder);
    // Read raises on a damaged entry or a failed write; the save then drops
    // its temporary file.
    const SaveFileResult saved = SaveFileSafely(aTargetFileName, [&](QIODevice& aOut, QString&) {
        Read(aIndex, aOut);
        return true;
    });
    if (!saved)
        throw EZipException(QStringLiteral("Datei kann nicht geschrieben werden: ") + aTargetFileName
                            + QStringLiteral(" -> ") + saved.Reason);
    if (info.Modified.isValid()) {
        QFile written(aTargetFileName);
        if (written.open(QIODevice::ReadOnly))
            written.setFileTime(info.Modified, QFileDevice::FileModificationTime);
    }
}

void TZipFile::DeleteSameName(const QString& aFileName)
{
    for (int i = IndexOf(aFileName); i >= 0; i = IndexOf(aFileName))
        Delete(i);
}

int TZipFile::AddSource(void* aSource, const QString& aFileName, const QDateTime& aModified)
{
    auto* source = static_cast<zip_source_t*>(aSource);
    const QString name = NormalizedName(aFileName);
    try {
        if (name.isEmpty())
            throw EZipException(QStringLiteral("TZipFile.Add -> Leerer Name für Eintrag"));
        DeleteSameName(name);
    } catch (...) {
        zip_source_free(source);
        throw;
    }
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index = zip_file_add(FZip, utf8.constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        RaiseArchiveError(QStringLiteral("Eintrag kann nicht hinzugefügt werden: ") + name);
    }
    FChanged = true;
    if (zip_set_file_compression(FZip, zip_uint64_t(index), ZIP_CM_DEFLATE,
                                 zip_uint32_t(FCompressionLevel)) < 0)
        RaiseArchiveError(QStringLiteral("Kompression kann nicht gesetzt werden: ") + name);
    if (aModified.isValid()
        && zip_file_set_mtime(FZip, zip_uint64_t(index), time_t(aModified.toSecsSinceEpoch()), 0) < 0)
        RaiseArchiveError(QStringLiteral("Dateizeit kann nicht gesetzt werden: ") + name);
    FEntries.push_back(Entry{zip_uint64_t(index), name});
    if (FNameIndexValid)
        FNameIndex.insert(NameKey(name), FileCount() - 1); // no entry of that name is left
    return FileCount() - 1;
}

int TZipFile::Add(const QByteArray& aData, const QString& aFileName, const QDateTime& aModified)
{
    CheckWritable("TZipFile.Add");
    const QDateTime modified = aModified.isValid() ? aModified : QDateTime::currentDateTime();
    // The deflate threads start on the data at once (the array is shared,
    // not copied: a caller that changes its own copy later gets one of its
    // own); libzip writes what they made when the archive is written.
    auto job = std::make_shared<DeflateJob>(aData, FCompressionLevel);
    auto* state = new DeflatedSource;
    state->Job = job;
    state->MTime = time_t(modified.toSecsSinceEpoch());
    zip_error_init(&state->Error);
    zip_source_t* source = zip_source_function(FZip, DeflatedSourceCallback, state);
    if (source == nullptr) {
        zip_error_fini(&state->Error);
        delete state;
        RaiseArchiveError(QStringLiteral("Eintrag kann nicht hinzugefügt werden: ") + aFileName);
    }
    const int index = AddSource(source, aFileName, modified);
    FEntries[size_t(index)].Job = std::move(job);
    return index;
}

int TZipFile::Add(QIODevice& aStream, const QString& aFileName)
{
    CheckWritable("TZipFile.Add");
    QByteArray data;
    QByteArray chunk;
    do {
        chunk = aStream.read(kCopyChunkSize);
        data.append(chunk);
    } while (!chunk.isEmpty());
    return Add(data, aFileName);
}

int TZipFile::AddFromDisk(const QString& aDiskFileName, const QString& aFileName,
                          const ZipFileProgress& aProgress)
{
    CheckWritable("TZipFile.AddFromDisk");
    const QFileInfo fileInfo(aDiskFileName);
    if (!fileInfo.isFile())
        throw EZipException(QStringLiteral("Datei nicht vorhanden: ") + aDiskFileName);
    auto* state = new DiskSource;
    state->FileName = fileInfo.absoluteFilePath();
    state->Size = fileInfo.size();
    state->MTime = time_t(fileInfo.lastModified().toSecsSinceEpoch());
    state->Progress = aProgress;
    zip_error_init(&state->Error);
    zip_source_t* source = zip_source_function(FZip, DiskSourceCallback, state);
    if (source == nullptr) {
        zip_error_fini(&state->Error);
        delete state;
        RaiseArchiveError(QStringLiteral("Eintrag kann nicht hinzugefügt werden: ") + aFileName);
    }
    return AddSource(source, aFileName, fileInfo.lastModified());
}

void TZipFile::Delete(int aIndex)
{
    CheckWritable("TZipFile.Delete");
    CheckIndex(aIndex, "TZipFile.Delete");
    const Entry& entry = FEntries[size_t(aIndex)];
    if (zip_delete(FZip, entry.Index) < 0)
        RaiseArchiveError(QStringLiteral("Eintrag kann nicht gelöscht werden: ") + entry.Name);
    FChanged = true;
    FEntries.erase(FEntries.begin() + aIndex);
    FNameIndexValid = false;
}

void TZipFile::Rename(int aIndex, const QString& aNewFileName)
{
    CheckWritable("TZipFile.Rename");
    CheckIndex(aIndex, "TZipFile.Rename");
    const QString name = NormalizedName(aNewFileName);
    if (name.isEmpty())
        throw EZipException(QStringLiteral("TZipFile.Rename -> Leerer Name für Eintrag"));
    const QString oldName = FEntries[size_t(aIndex)].Name;
    const QString key = NameKey(name);
    for (size_t i = 0; i < FEntries.size(); ++i) {
        if (int(i) != aIndex && NameKey(FEntries[i].Name) == key)
            throw EZipException(QStringLiteral("TZipFile.Rename -> Eintrag bereits vorhanden: ")
                                + name);
    }
    const QByteArray utf8 = name.toUtf8();
    if (zip_file_rename(FZip, FEntries[size_t(aIndex)].Index, utf8.constData(), ZIP_FL_ENC_UTF_8) < 0)
        RaiseArchiveError(QStringLiteral("Eintrag kann nicht umbenannt werden: ") + oldName);
    FChanged = true;
    FEntries[size_t(aIndex)].Name = name;
    FNameIndexValid = false;
}

// ---------------------------------------------------------------- entry stream

TZipEntryStream::TZipEntryStream(const TZipFile& aZip, int aIndex)
{
    aZip.CheckIndex(aIndex, "TZipEntryStream");
    FUnpacker = std::make_unique<TZipFile::EntryUnpacker>(aZip, aIndex);
    if (!FUnpacker->SizeKnown)
        throw EZipException(QStringLiteral("Eintrag kann nicht gelesen werden: ") + aZip.FileName(aIndex)
                            + QStringLiteral(" -> ") + aZip.DisplayName()
                            + QStringLiteral(" -> Größe unbekannt"));
    FSize = FUnpacker->Expected;
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

TZipEntryStream::~TZipEntryStream() = default;

qint64 TZipEntryStream::readData(char* aData, qint64 aMaxSize)
{
    if (!FError.isEmpty())
        return -1;
    if (aMaxSize <= 0)
        return 0;
    try {
        return FUnpacker->Read(aData, aMaxSize);
    } catch (const Exception& e) {
        FError = e.Message();
        setErrorString(FError);
        return -1;
    }
}

bool TZipEntryStream::seek(qint64 aPosition)
{
    if (aPosition < FUnpacker->Total || aPosition > FSize)
        return false;
    char skipped[16 * 1024];
    while (FUnpacker->Total < aPosition)
        if (readData(skipped, std::min<qint64>(qint64(sizeof skipped), aPosition - FUnpacker->Total)) <= 0)
            return false;
    return QIODevice::seek(aPosition);
}

void TZipEntryStream::Finish()
{
    char rest[16 * 1024];
    while (readData(rest, qint64(sizeof rest)) > 0) {
    }
    if (!FError.isEmpty())
        throw EZipException(FError);
}
