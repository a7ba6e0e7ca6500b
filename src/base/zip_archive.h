#pragma once
// The ZIP archive object under TkvZipFile: one archive, opened from a file or
// from a stream that holds a ZIP archive, with its entries listed, read,
// added, deleted and renamed. Built on libzip.
//
//  - Changes are collected while the archive is open and written by Close()
//    (or Flush()). A file archive is then written to a locked temporary file
//    in the same folder ("<archive>.XXXXXX"), flushed to disk and renamed over
//    the old one, so a failure half-way leaves the old archive as it was and
//    the archive is never missing (also when its last entry was deleted: it
//    becomes an empty archive the same way). Temporary files that a crashed
//    write left are removed when the archive is next opened for a change. An
//    archive object that is destroyed without Close() discards its changes.
//  - Entry names use "/" as folder separator ("\" given by a caller is stored
//    as "/") and are compared as file names, without regard to the case of
//    any letter (base/text_compare.h); a name is found through a map, not by
//    a search. Adding a name replaces every entry of the same name, so an
//    archive never holds two of them.
//  - Entries are added with deflate compression, by default at zlib's
//    default level 6 (libzip's own default is the strongest, 9: measured on
//    the RM2 export of 10,000 lenses, 5.95 s at level 9 against 0.65 s at
//    level 6 for an archive 5 % larger); SetCompressionLevel chooses another
//    one for the entries added afterwards. Data given to Add are deflated by
//    several threads at once from the moment they are added (DeflateJob,
//    base/parallel_deflate.h) and written as they came out; files added
//    from disk are read and deflated by libzip while it writes.
//  - Writing (Close, Flush) can report its progress and be cancelled
//    (SetWriteProgress); a cancelled write fails as any failed write does,
//    so the old archive stays as it was.
//  - Errors of the archive itself (not a ZIP, damaged, truncated, unreadable,
//    not writable) raise EZipException (an EInOutError) with the archive's
//    name and the cause.

#include "base/exceptions.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class DeflateJob;

enum class TZipMode { zmClosed, zmRead, zmReadWrite, zmWrite };

// Progress while an entry's data is read from disk: the file on disk and the
// number of its bytes read so far.
using ZipFileProgress = std::function<void(const QString& aFileName, qint64 aPosition)>;

struct ZipEntryInfo {
    QString Name;
    qint64 Size = 0;           // uncompressed
    qint64 CompressedSize = 0;
    int CompressionMethod = 0; // 0 stored, 8 deflated
    QDateTime Modified;        // invalid when the archive holds no time
    bool IsDirectory = false;  // name ends with "/"
    bool IsSymLink = false;    // stored as a symbolic link (Unix attributes)
};

class TZipFile {
public:
    static constexpr qint64 kCopyChunkSize = 1024 * 1024;
    // The largest member this layer unpacks, unless set otherwise: archives
    // come from outside, and a member may claim or inflate to any size.
    static constexpr qint64 kDefaultMemberSizeLimit = qint64(512) * 1024 * 1024;

    TZipFile();
    ~TZipFile();
    TZipFile(const TZipFile&) = delete;
    TZipFile& operator=(const TZipFile&) = delete;

    // zmRead: an existing archive, read only. zmReadWrite: an existing archive.
    // zmWrite: a new archive; an existing file is replaced at Close().
    void Open(const QString& aZipFileName, TZipMode aMode);
    // The stream holds the archive (from position 0); zmWrite ignores its
    // content; an empty stream opened for zmReadWrite starts a new archive.
    // The stream must outlive the open archive; Close() writes the new
    // archive into it and rewinds it.
    void Open(QIODevice* aStream, TZipMode aMode);
    // Writes the changes and closes. Raises when the archive cannot be
    // written (the old archive then stays untouched and this object closed).
    void Close();
    // Writes the changes and keeps the archive open for further changes.
    void Flush();
    // Closes without writing the changes.
    void Discard();

    TZipMode Mode() const { return FMode; }
    bool IsOpen() const { return FMode != TZipMode::zmClosed; }
    // File name of the archive, or empty for a stream.
    const QString& ZipFileName() const { return FZipFileName; }

    int FileCount() const { return int(FEntries.size()); }
    QStringList FileNames() const;
    QString FileName(int aIndex) const;
    // Index of the first entry of that name (without regard to case, "\" read
    // as "/"); -1 when none.
    int IndexOf(const QString& aFileName) const;
    ZipEntryInfo Info(int aIndex) const;

    // The largest member Read unpacks: a member whose size, stated or found
    // while inflating, is larger raises EZipException ("Eintrag ist zu groß")
    // before more than one chunk of it is kept. Objects start with the
    // process-wide default (a setting of the program; 512 MiB unless set).
    qint64 MemberSizeLimit() const { return FMemberSizeLimit; }
    void SetMemberSizeLimit(qint64 aBytes)
    {
        FMemberSizeLimit = aBytes > 0 ? aBytes : kDefaultMemberSizeLimit;
    }
    static qint64 DefaultMemberSizeLimit();
    static void SetDefaultMemberSizeLimit(qint64 aBytes); // 0 or less: back to 512 MiB

    // The most entries an archive may have: Open refuses one with more
    // (EZipException "zu viele Einträge"). Every entry costs time and memory
    // when the archive is opened, read or not: 200,000 entries (18 MB) took
    // libzip alone 2 s and 60 MB, the program 11 s and 214 MB. A price-list
    // document has some thirty members, an RM2 container seventeen, an update
    // a few: 10,000 leaves room for any archive the program meets. The count
    // the archive's end record states is checked before libzip reads the
    // directory, the count libzip found once it has. Set before Open; objects
    // start with the process-wide default.
    static constexpr qint64 kDefaultEntryCountLimit = 10000;
    qint64 EntryCountLimit() const { return FEntryCountLimit; }
    void SetEntryCountLimit(qint64 aCount)
    {
        FEntryCountLimit = aCount > 0 ? aCount : kDefaultEntryCountLimit;
    }
    static qint64 DefaultEntryCountLimit();
    static void SetDefaultEntryCountLimit(qint64 aCount); // 0 or less: back to 10,000

    // Data that inflate to more bytes than the directory gives end the read
    // as damaged as soon as the running total passes that size.
    QByteArray Read(int aIndex) const;
    // The same, the data unpacked into aRoom as far as it reaches (it grows
    // beyond as Read's own room would): room made beforehand by another
    // thread than the one that reads, so that its memory comes from that
    // thread's heap. ReadRoom is the size Read takes at first (the size the
    // directory gives, bounded as Read bounds it, plus one).
    QByteArray Read(int aIndex, QByteArray aRoom) const;
    qint64 ReadRoom(int aIndex) const;
    // Appends the entry's bytes to the stream, in chunks.
    void Read(int aIndex, QIODevice& aTarget) const;
    // Writes the entry to a file through a temporary file and a rename and sets
    // the file's modification time to the entry's; a folder entry creates the
    // folder. Any folders on the way are created. The caller decides where.
    void ExtractToFile(int aIndex, const QString& aTargetFileName) const;

    // Adds the bytes as a deflated entry (time: now unless given); returns the
    // new entry's index.
    int Add(const QByteArray& aData, const QString& aFileName,
            const QDateTime& aModified = QDateTime());
    // Reads the stream from its current position to the end, in chunks.
    int Add(QIODevice& aStream, const QString& aFileName);
    // The file's data is read from disk when the archive is written (Close or
    // Flush); the entry carries the file's modification time. aProgress, when
    // set, is told as the file is read. Raises when the file is missing.
    int AddFromDisk(const QString& aDiskFileName, const QString& aFileName,
                    const ZipFileProgress& aProgress = ZipFileProgress());
    void Delete(int aIndex);
    // Renames the entry; raises when another entry has the new name.
    void Rename(int aIndex, const QString& aNewFileName);

    // Deflate level 1 (fastest) to 9 (smallest) of the entries added from now
    // on; any other value gives the default level.
    static constexpr int kDefaultCompressionLevel = 6;
    void SetCompressionLevel(int aLevel)
    {
        FCompressionLevel = aLevel >= 1 && aLevel <= 9 ? aLevel : kDefaultCompressionLevel;
    }
    int CompressionLevel() const { return FCompressionLevel; }

    // Told the part of the write done (0..1) while Close or Flush writes the
    // archive; returning false cancels the write, which then raises
    // EZipException as a failed write does and changes nothing on disk.
    // WriteCancelled() tells afterwards whether the last write was cancelled.
    using WriteProgress = std::function<bool(double aDone)>;
    void SetWriteProgress(WriteProgress aProgress) { FWriteProgress = std::move(aProgress); }
    bool WriteCancelled() const { return FWriteCancelled; }

    // The entry-name form: "\" becomes "/".
    static QString NormalizedName(const QString& aFileName);

    // Removes the temporary files that writes of this archive left behind
    // when they never ended ("<archive>.XXXXXX" that no writer holds). Done
    // each time an archive file is opened for a change.
    static void RemoveStaleTemporaries(const QString& aZipFileName);

    // Where the data of an entry go while it is unpacked (zip_archive.cpp).
    struct EntrySink;
    // An entry being unpacked, with the checks of every read.
    class EntryUnpacker;

private:
    friend class TZipEntryStream;
    struct Entry {
        quint64 Index;
        QString Name;
        // Data added here, being deflated by the deflate threads.
        std::shared_ptr<DeflateJob> Job = nullptr;
    };
    void CheckOpen(const char* aRoutine) const;
    void CheckWritable(const char* aRoutine) const;
    void CheckIndex(int aIndex, const char* aRoutine) const;
    // The first room of Read and the size the directory gives (-1: none).
    qint64 FirstRoom(int aIndex, qint64& aExpected) const;
    // Unpacks the entry into the sink, checked against the size the
    // directory gives and the member limit; the number of bytes.
    qint64 ReadEntry(int aIndex, EntrySink& aSink) const;
    void OpenArchive(TZipMode aMode, bool aReopen);
    void ReloadEntries();
    int AddSource(void* aSource, const QString& aFileName, const QDateTime& aModified);
    void DeleteSameName(const QString& aFileName);
    void WriteChanges(bool aKeepOpen);
    // Waits for the entries' deflate jobs and tells the progress on the way
    // (the part aShare of the write); false when the write was cancelled.
    bool AwaitDeflateJobs(double aShare);
    [[noreturn]] void RaiseArchiveError(const QString& aWhat) const;
    [[noreturn]] void RaiseTooLarge(const QString& aEntryName, qint64 aSize) const;
    // The refusal of an archive of aCount entries when that is more than the
    // limit; empty otherwise.
    QString EntryCountRefusal(qint64 aCount) const;
    // Entry names compare as file names: "\" as "/", every letter's case ignored.
    static QString NameKey(const QString& aFileName);
    QString DisplayName() const;

    struct zip* FZip = nullptr;
    struct zip_source* FStreamSource = nullptr; // kept across zip_close
    TZipMode FMode = TZipMode::zmClosed;
    QString FZipFileName;
    QIODevice* FStream = nullptr;
    QByteArray FStreamData; // the stream's archive bytes libzip reads from
    bool FChanged = false;
    int FCompressionLevel = kDefaultCompressionLevel;
    WriteProgress FWriteProgress;
    bool FWriteCancelled = false;
    std::vector<Entry> FEntries;
    qint64 FMemberSizeLimit = DefaultMemberSizeLimit();
    qint64 FEntryCountLimit = DefaultEntryCountLimit();
    // Name key -> index of the first entry of that name, built when needed.
    mutable QHash<QString, int> FNameIndex;
    mutable bool FNameIndexValid = false;
};

// One entry of an open archive read as a device, unpacked chunk by chunk as
// it is read, so that a large member never lies in memory whole. Read only;
// size() is the size the directory gives, pos() counts the bytes read,
// seeking ahead passes over data, seeking back is refused. The checks are
// those of TZipFile::Read: a member above the limit raises when the stream
// is made; data that come out shorter or longer than the directory says or
// fail their checksum end the read (read() gives -1) and the message naming
// the entry is kept in Error(). The checksum is known only at the end:
// Finish reads what is left and raises when the entry proved damaged. The
// archive must stay open while the stream lives.
class TZipEntryStream : public QIODevice {
public:
    // Opened for reading; raises EZipException when the entry can't be read.
    TZipEntryStream(const TZipFile& aZip, int aIndex);
    ~TZipEntryStream() override;

    qint64 size() const override { return FSize; }
    bool seek(qint64 aPosition) override;
    // Reads the rest of the entry; raises EZipException with the message of
    // Error() when the entry is damaged.
    void Finish();
    // What ended the read early; empty while nothing did.
    const QString& Error() const { return FError; }

protected:
    qint64 readData(char* aData, qint64 aMaxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<TZipFile::EntryUnpacker> FUnpacker;
    qint64 FSize = 0;
    QString FError;
};
