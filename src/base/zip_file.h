#pragma once
// TkvZipFile: the program's ZIP routines, class-level only. Entries are added
// or replaced from a stream, a string list, a text or a file, read into a
// stream, a string list or a text, listed, tested, deleted and renamed; sets
// of files are added or moved with progress reports; entries are extracted
// to a folder with an overwrite policy; a growing log file is rotated into a
// time-stamped archive.
//
// The archive is given by file name (opened and closed inside the call), as
// an open TZipFile, or as a stream that holds a ZIP archive. Archives given
// by file name are changed through a temporary file and a rename (TZipFile).
// Entry names are compared without regard to case; an archive never holds
// two entries of the same name.
//
// Extraction only ever writes below the target folder: an entry whose name is
// absolute, carries a drive letter, has a ".." component, would otherwise
// land outside the folder (also through a symbolic link on disk) or is itself
// a symbolic link is refused with EZipException before anything is written;
// so is an entry that can't be written where it belongs (a file where another
// entry or the disk has a folder, a folder where there is a file). Extracted
// files are written through a temporary file and a rename.

#include "base/string_list.h"
#include "base/zip_archive.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

enum class TkvZipOverwriteMode { NoOverwrite, OverwriteAllways, OverwriteIfNewer };

enum class TkvZipFilePathModeStorePath {
    no,           // the bare file name
    AbsolutePath, // the full name less its drive
    RelativePath  // the name relative to the base folder
};

// Text encodings of string-list and text entries are those of the string
// list (TkvTextEncoding). Without one, a string list is written in its own
// Encoding() and read like TStringList::LoadFromBytes (a byte-order mark of
// UTF-8 or UTF-16 LE/BE decides, otherwise Windows-1252). An explicit encoding
// reads that encoding (skipping its own mark) and writes a string list with
// its mark (none for ANSI).

struct TkvZipFileStoreOptions {
    TkvZipOverwriteMode OverwriteMode = TkvZipOverwriteMode::NoOverwrite;
    TkvZipFilePathModeStorePath PathMode = TkvZipFilePathModeStorePath::RelativePath;
    QString StorePathPrefix;

    void Clear();
    static TkvZipFileStoreOptions Create(TkvZipOverwriteMode aOverwriteMode,
                                         TkvZipFilePathModeStorePath aPathMode,
                                         const QString& aStorePathPrefix);
    // The entry name under which the file is stored ("/" as folder separator).
    QString GetStorePath(const QString& aFileNameFullpath, const QString& aBaseDir) const;
};

struct TkvZipFilePercentDoneData {
    QString ActiveFileName;
    qint64 BytesTotal = 0;
    qint64 BytesDone = 0;
    // BytesDone * 100 / BytesTotal (0 while BytesTotal is 0).
    qint64 Percent() const;
};

using TkvZipFilePercentDone = std::function<void(const TkvZipFilePercentDoneData& aPercentDoneData)>;

// Turns the per-file progress of the archive (file name, position in that
// file) into progress over a whole set of files.
class TkvZipFileProgressHelper {
public:
    TkvZipFilePercentDone fOnPercentDone;
    qint64 BytesTotal = 0;
    qint64 BytesDone = 0;
    QString LastZipProgressEventFilename;
    qint64 LastZipProgressEventPosition = 0;

    void DoZipProgress(const QString& aFileName, qint64 aPosition);
};

class TkvZipFile {
public:
    TkvZipFile() = delete;

    struct TFilesRec {
        QString BaseDir;
        QStringList Files; // full file names

        void Clear(const QString& aBaseDir = QString());
        static TFilesRec Create(const QString& aBaseDir, const QStringList& aFiles);
    };

    // --- single entries: add or replace -----------------------------------
    // Each returns true when the archive holds the entry afterwards. Streams
    // are rewound and read to their end.
    static bool AddFile(const QString& aZipFilename, QIODevice& aStream, const QString& aFilenameInZip);
    static bool AddFile(TZipFile& aZipFile, QIODevice& aStream, const QString& aFilenameInZip);
    static bool AddFile(QIODevice& aZipStream, QIODevice& aStream, const QString& aFilenameInZip);

    static bool AddFile(const QString& aZipFilename, const TStringList& aStrings,
                        const QString& aFilenameInZip,
                        std::optional<TkvTextEncoding> aEncoding = std::nullopt);
    static bool AddFile(TZipFile& aZipFile, const TStringList& aStrings,
                        const QString& aFilenameInZip,
                        std::optional<TkvTextEncoding> aEncoding = std::nullopt);
    static bool AddFile(QIODevice& aZipStream, const TStringList& aStrings,
                        const QString& aFilenameInZip,
                        std::optional<TkvTextEncoding> aEncoding = std::nullopt);

    // A single text in the given encoding (no byte-order mark).
    static bool AddFile(const QString& aZipFilename, const QString& aText,
                        const QString& aFilenameInZip, TkvTextEncoding aEncoding);
    static bool AddFile(QIODevice& aZipStream, const QString& aText, const QString& aFilenameInZip,
                        TkvTextEncoding aEncoding);
    // Not available for an open archive: raises RaiseNotImplemented.
    static bool AddFile(TZipFile& aZipFile, const QString& aText, const QString& aFilenameInZip,
                        TkvTextEncoding aEncoding);

    // A file on disk; false when it does not exist.
    static bool AddFile(const QString& aZipFilename, const QString& aFileToAdd,
                        const QString& aFilenameInZip);
    static bool AddFile(TZipFile& aZipFile, const QString& aFileToAdd, const QString& aFilenameInZip);

    // --- single entries: read ----------------------------------------------
    // The stream is emptied, receives the entry's bytes and is rewound; false
    // (stream empty) when the entry is missing. A missing or damaged archive
    // raises; a closed TZipFile raises "aZipFile.Mode = zmClosed".
    static bool ExtractFile(const QString& aZipFilename, const QString& aFilenameInZip,
                            QIODevice& aStream);
    static bool ExtractFile(TZipFile& aZipFile, const QString& aFilenameInZip, QIODevice& aStream);
    static bool ExtractFile(QIODevice& aZipStream, const QString& aFilenameInZip, QIODevice& aStream);

    // The entry's lines replace the list's content; false (list empty) when missing.
    static bool ExtractFile(const QString& aZipFilename, const QString& aFilenameInZip,
                            TStringList& aStrings,
                            std::optional<TkvTextEncoding> aEncoding = std::nullopt);
    static bool ExtractFile(TZipFile& aZipFile, const QString& aFilenameInZip, TStringList& aStrings,
                            std::optional<TkvTextEncoding> aEncoding = std::nullopt);
    static bool ExtractFile(QIODevice& aZipStream, const QString& aFilenameInZip,
                            TStringList& aStrings,
                            std::optional<TkvTextEncoding> aEncoding = std::nullopt);

    // The entry's lines joined with CR LF, no line break after the last.
    static bool ExtractFile(QIODevice& aZipStream, const QString& aFilenameInZip, QString& aText,
                            std::optional<TkvTextEncoding> aEncoding = std::nullopt);

    // The entry's content as Windows-1252 text; aText is unchanged (false)
    // when the entry is missing.
    static bool GetTextFromTextFile(const QString& aZipFilename, const QString& aFilenameInZip,
                                    QString& aText);
    static bool GetTextFromTextFile(TZipFile& aZipFile, const QString& aFilenameInZip, QString& aText);

    // Appends the text as a new line to the entry (created when missing).
    static bool AddTextToTextFile(const QString& aZipFilename, const QString& aFilenameInZip,
                                  const QString& atext);
    static bool AddTextToTextFile(TZipFile& aZipFile, const QString& aFilenameInZip,
                                  const QString& atext);

    // --- delete, rename, list, test ------------------------------------------
    // False when the archive has no entries; otherwise true when no entry of
    // that name is left.
    static bool DeleteFile(TZipFile& aZipFile, const QString& aFilenameInZip);
    // By file name; false also when the archive is missing.
    static bool DeleteFile(const QString& aZipFilename, const QString& aFilenameInZip);
    static bool DeleteFiles(TZipFile& aZipFile, const QStringList& aFilenamesInZip,
                            TStringList* aErrorFiles = nullptr,
                            TStringList* aProcessedFiles = nullptr);

    static bool RenameFile(const QString& aZipFilename, const QString& aOldFileName,
                           const QString& aNewFileName);
    static bool RenameFile(TZipFile& aZipFile, const QString& aOldFileName,
                           const QString& aNewFileName);

    // Every entry name in archive order; empty for a missing archive.
    static void FileNamesinZip(TStringList& aFileNames, const QString& aZipFilename);
    static bool FileExistInZip(const QString& aFileName, const QString& aZipFilename);
    // The stream is rewound afterwards.
    static bool FileExistInZip(const QString& aFileName, QIODevice& aZipStream);

    // --- sets of files -------------------------------------------------------
    // Files below aBaseDir whose name matches one of the include patterns and
    // none of the exclude patterns ("*" and "?", without regard to case),
    // sorted, without duplicates.
    static void FilesFromFilter(const QString& aBaseDir, const QStringList& aSearchPatternInclude,
                                TFilesRec& aFiles, bool aRekursiv,
                                const QStringList& aSearchPatternExclude = QStringList());

    // Adds the files (see GetStorePath and the overwrite mode). An empty set is
    // true; otherwise true when every file was added. Files that failed go to
    // aFilesWithError, added ones to aProcessedFiles. The archive is written
    // before the call returns (an open archive is flushed). An archive file
    // that cannot be opened or created gives false.
    static bool AddFiles(TZipFile& aZipFile, const TFilesRec& aFiles,
                         const TkvZipFileStoreOptions& aStoreOptions,
                         const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                         TStringList* aFilesWithError = nullptr,
                         TStringList* aProcessedFiles = nullptr);
    static bool AddFiles(const QString& aZipFilename, const TFilesRec& aFiles,
                         const TkvZipFileStoreOptions& aStoreOptions,
                         const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                         TStringList* aFilesWithError = nullptr,
                         TStringList* aProcessedFiles = nullptr);
    static bool AddFiles(TZipFile& aZipFile, const QString& aBaseDir, const QString& aSearchPattern,
                         bool aRekursiv, const TkvZipFileStoreOptions& aStoreOptions,
                         const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                         TStringList* aFilesWithError = nullptr,
                         TStringList* aProcessedFiles = nullptr);
    static bool AddFiles(const QString& aZipFilename, const QString& aBaseDir,
                         const QString& aSearchPattern, bool aRekursiv,
                         const TkvZipFileStoreOptions& aStoreOptions,
                         const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                         TStringList* aFilesWithError = nullptr,
                         TStringList* aProcessedFiles = nullptr);
    static bool AddFiles(TZipFile& aZipFile, const QString& aBaseDir,
                         const QStringList& aSearchPatternInclude,
                         const QStringList& aSearchPatternExclude, bool aRekursiv,
                         const TkvZipFileStoreOptions& aStoreOptions,
                         const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                         TStringList* aFilesWithError = nullptr,
                         TStringList* aProcessedFiles = nullptr);
    static bool AddFiles(const QString& aZipFilename, const QString& aBaseDir,
                         const QStringList& aSearchPatternInclude,
                         const QStringList& aSearchPatternExclude, bool aRekursiv,
                         const TkvZipFileStoreOptions& aStoreOptions,
                         const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                         TStringList* aFilesWithError = nullptr,
                         TStringList* aProcessedFiles = nullptr);

    // As AddFiles; then every added file is deleted from disk (only after the
    // archive has been written; a file that cannot be deleted raises
    // EInOutError).
    // aProcessedFiles receives exactly the files that were moved.
    static bool MoveFiles(TZipFile& aZipFile, const TFilesRec& aFiles,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                          TStringList* aFilesWithError = nullptr,
                          TStringList* aProcessedFiles = nullptr);
    static bool MoveFiles(const QString& aZipFilename, const TFilesRec& aFiles,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                          TStringList* aFilesWithError = nullptr,
                          TStringList* aProcessedFiles = nullptr);
    static bool MoveFiles(TZipFile& aZipFile, const QString& aBaseDir, const QString& aSearchPattern,
                          bool aRekursiv, const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                          TStringList* aFilesWithError = nullptr,
                          TStringList* aProcessedFiles = nullptr);
    static bool MoveFiles(const QString& aZipFilename, const QString& aBaseDir,
                          const QString& aSearchPattern, bool aRekursiv,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                          TStringList* aFilesWithError = nullptr,
                          TStringList* aProcessedFiles = nullptr);
    static bool MoveFiles(TZipFile& aZipFile, const QString& aBaseDir,
                          const QStringList& aSearchPatternInclude,
                          const QStringList& aSearchPatternExclude, bool aRekursiv,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                          TStringList* aFilesWithError = nullptr,
                          TStringList* aProcessedFiles = nullptr);
    static bool MoveFiles(const QString& aZipFilename, const QString& aBaseDir,
                          const QStringList& aSearchPatternInclude,
                          const QStringList& aSearchPatternExclude, bool aRekursiv,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone = TkvZipFilePercentDone(),
                          TStringList* aFilesWithError = nullptr,
                          TStringList* aProcessedFiles = nullptr);

    // Extracts the named entries (without regard to case) into aDestDir, with
    // their stored folders. Returns the number of extracted entries;
    // aExtractedFiles receives their names sorted, aNotExtractedFiles every
    // wanted name that was not extracted (also names no entry has).
    static int ExtractFiles(const QString& aZipFilename, const TStringList& aFilenamesToExtract,
                            const QString& aDestDir, TkvZipOverwriteMode aOverwriteMode,
                            TStringList* aNotExtractedFiles = nullptr,
                            TStringList* aExtractedFiles = nullptr);
    static int ExtractFiles(TZipFile& aZipFile, const TStringList& aFilenamesToExtract,
                            const QString& aDestDir, TkvZipOverwriteMode aOverwriteMode,
                            TStringList* aNotExtractedFiles = nullptr,
                            TStringList* aExtractedFiles = nullptr);
    static int ExtractFiles(const QString& aZipFilename, const QStringList& aFilenamesToExtract,
                            const QString& aDestDir, TkvZipOverwriteMode aOverwriteMode,
                            TStringList* aNotExtractedFiles = nullptr,
                            TStringList* aExtractedFiles = nullptr);
    static int ExtractFiles(TZipFile& aZipFile, const QStringList& aFilenamesToExtract,
                            const QString& aDestDir, TkvZipOverwriteMode aOverwriteMode,
                            TStringList* aNotExtractedFiles = nullptr,
                            TStringList* aExtractedFiles = nullptr);
    // Every entry of the archive.
    static int ExtractFiles(const QString& aZipFilename, const QString& aDestDir,
                            TkvZipOverwriteMode aOverwriteMode,
                            TStringList* aNotExtractedFiles = nullptr,
                            TStringList* aExtractedFiles = nullptr);
    static int ExtractFiles(TZipFile& aZipFile, const QString& aDestDir,
                            TkvZipOverwriteMode aOverwriteMode,
                            TStringList* aNotExtractedFiles = nullptr,
                            TStringList* aExtractedFiles = nullptr);

    // --- log rotation --------------------------------------------------------
    // Moves a file of at least aMinSize bytes into the new archive
    // <file>.<yyyy.mm.dd-hh.nn.ss>.zip (an earlier rotation is never
    // overwritten: a taken name gets "-2", "-3", ... before ".zip"); the
    // entry is the bare file name. A missing or smaller file gives false and
    // an empty aLogFileName. When the move fails and aMakeBakFileOnError is
    // set, the file is renamed to <file>.<same time>.bak instead, aLogFileName
    // names it and the result is whether it exists. aNow is the time to use
    // (invalid: the current time).
    static bool LogRotate(const QString& aFileToRotate, qint64 aMinSize, QString& aLogFileName,
                          bool aMakeBakFileOnError, const QDateTime& aNow = QDateTime());
    // As above; returns the log file name (empty when nothing was rotated) and
    // raises "Fehler bei Datei <file>" on failure when aRaiseOnError is set.
    static QString LogRotate(const QString& aFileToRotate, qint64 aMinSize,
                             bool aMakeBakFileOnError, bool aRaiseOnError,
                             const QDateTime& aNow = QDateTime());

    // --- internals, public for the tests -------------------------------------
    static bool AddFileHelper(TZipFile& aZipFile, const QString& aFileNameFullpath,
                              const QString& aBaseDir, const TkvZipFileStoreOptions& aStoreOptions,
                              const std::shared_ptr<TkvZipFileProgressHelper>& aProgress);
    // Packed DOS date and time of a local time (2-second resolution).
    static quint32 DateTimeToDosDateTime(const QDateTime& aDateTime);
};
