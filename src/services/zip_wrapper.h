#pragma once
// TkvZip / TkvZipAb: the ZIP wrapper of the internet procedures (downloads
// arrive as ZIP archives in memory). TkvZipAb is one archive, given as a file
// name or as a stream, with nested opening, extract and store modes,
// overwrite rules, progress events and a text log; TkvZip offers class
// routines that each work on a fresh TkvZipAb. Both sit on the program's one
// ZIP layer (base/zip_archive.h), like TkvZipFile, which they do not replace.
//
// Extraction never writes outside the destination folder: a member whose
// stored name is absolute, holds "..", a drive letter or a backslash, or is a
// symbolic link is refused (logged, counted in ErrorFiles, not written), and
// each target is resolved under the destination's real path before it is
// written. Only members that match the caller's masks are extracted; callers
// that install what they extract name the exact members they expect.

#include "base/exceptions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class TStringList;
class TZipFile;

// An archive refused for its unpack limits (TkvZipUnpackLimits): too many
// entries or too large unpacked. Its message is a German sentence for the
// user, naming no file; other ZIP failures carry the archive's name and
// the library's cause.
class EZipUnpackLimit : public EZipException {
public:
    using EZipException::EZipException;
};

// A member the ZIP layer could not unpack (damaged data, a target that
// can't be written) and the layer's own text why, for the debug output.
struct TkvZipFailedMember {
    QString Name;
    QString Cause;
};

enum class TkvZipExtractPathMode { NoPath, RestorePath };
enum class TkvZipExtractOverwriteMode { Never, Always, IfNewer };
enum class TkvZipAddFilesPathMode { NoPath, StorePath };

using TkvZipTotalPercentDone = std::function<void(QObject* aSender, int aPercent)>;
using TkvZipFilePercentDone =
    std::function<void(QObject* aSender, const QString& aFileName, int aPercent)>;
using TkvZipFileAction = std::function<void(QObject* aSender, const QString& aFileName)>;

// Caps for an archive from outside that is unpacked: the number of its
// entries and the total unpacked size of the members to extract, as its
// directory states them (the ZIP layer ends the read of a member that
// inflates to more than it states). 0: no cap.
struct TkvZipUnpackLimits {
    int MaxEntries = 0;
    qint64 MaxTotalBytes = 0;
};

struct TkvZipAddFileParams {
    QStringList FilenamesToAdd;
    QStringList FilenamesToSkip;
    QString BaseDir;
    TkvZipAddFilesPathMode AddFilesPathMode = TkvZipAddFilesPathMode::StorePath;
    TkvZipFilePercentDone ZipFilePercentDone;
    TkvZipTotalPercentDone ZipTotalPercentDone;
    TkvZipFileAction ZipFileActionBegin;
    TkvZipFileAction ZipFileActionEnd;
    void Clear() { *this = TkvZipAddFileParams(); }
};

class TkvZipAb {
public:
    TkvZipAb();
    ~TkvZipAb();
    TkvZipAb(const TkvZipAb&) = delete;
    TkvZipAb& operator=(const TkvZipAb&) = delete;

    // A non-empty name clears the stream; a stream clears the name. The
    // stream is not owned and must outlive the open archive.
    void SetZipFileName(const QString& aName);
    void SetZipStream(QIODevice* aStream);
    void SetExtractModes(TkvZipExtractOverwriteMode aOverwrite, TkvZipExtractPathMode aPath);
    void SetAddFilesPathMode(TkvZipAddFilesPathMode aMode) { fAddFilesPathMode = aMode; }
    // An archive over the caps raises EZipException in ExtractFiles before
    // anything is written.
    void SetUnpackLimits(const TkvZipUnpackLimits& aLimits) { fUnpackLimits = aLimits; }

    const QStringList& LogData() const { return fLogdata; }
    bool ArchiveIsOpen() const { return fPushOpenCount != 0; }

    // Nested: only the outermost open opens, only the matching close writes.
    // An unbalanced close raises "Archiv bereits geschlossen".
    void OpenArchive();
    void CloseArchive();

    int Count();
    void FilenamesToStrings(QStringList& aNames);
    QString FilenameFromIndex(int aIndex);

    // Extracts the members that match a mask and no skip mask (masks compare
    // with the member's name and with its last part, ignoring case) into the
    // folder; returns the number of files extracted (folder entries are not
    // counted). Refused and failed members are in ErrorFiles.
    int ExtractFiles(const QStringList& aMasks, const QStringList& aSkipMasks,
                     const QString& aDestDir);
    // The same with string lists: the mask list must be given (nil raises
    // EkvArgumentNilException), the skip list may be nil.
    int ExtractFiles(const TStringList* aMasks, const TStringList* aSkipMasks,
                     const QString& aDestDir);
    int ExtractAllFiles(const QString& aDestDir);
    // One member into a stream (appended).
    bool ExtractFile(const QString& aMemberName, QIODevice& aStream);

    // Adds the files under the base folder that match a mask and no skip
    // mask; returns the number added.
    int AddFiles(const QStringList& aMasks, const QStringList& aSkipMasks, const QString& aBaseDir);
    // Masks as one text, separated by ";".
    int AddFiles(const QString& aMasks, const QString& aSkipMasks, const QString& aBaseDir);
    // String lists: the mask list must be given, the skip list may be nil.
    int AddFiles(const TStringList* aMasks, const TStringList* aSkipMasks, const QString& aBaseDir);
    bool AddFile(const QString& aFileName, const QString& aNameInZip);
    bool AddFile(QIODevice& aStream, const QString& aNameInZip);

    // An empty member name takes the first member; an empty archive gives an
    // empty list.
    void TextfileToStrings(const QString& aMemberName, QStringList& aLines);
    void StringsToTextfile(const QString& aMemberName, const QStringList& aLines);

    const QStringList& ExtractedFiles() const { return fExtractedFiles; }
    const QStringList& CompressedFiles() const { return fCompressedFiles; }
    const QStringList& ErrorFiles() const { return fErrorFiles; }
    // The members of ErrorFiles that were wanted and safe but could not be
    // unpacked; the others were refused for their name or kind.
    const QList<TkvZipFailedMember>& FailedFiles() const { return fFailedFiles; }

    TkvZipTotalPercentDone OnTotalPercentDone;
    TkvZipFilePercentDone OnZipFilePercentDone;
    TkvZipFileAction OnFileActionBegin;
    TkvZipFileAction OnFileActionEnd;

    // Why a stored name is unsafe to extract ("" when it is safe).
    static QString UnsafeMemberReason(const QString& aStoredName);
    static bool MatchesMask(const QString& aName, const QString& aMask);

private:
    void Log(const QString& aLine) { fLogdata.append(aLine); }
    // Each logs its line and tells the event, when one is set.
    void DoFileActionBegin(const QString& aFileName);
    void DoFileActionEnd(const QString& aFileName);
    void DoTotalPercentDone(int aPercent);
    void DoZipFilePercentDone(const QString& aFileName, int aPercent);
    // A member added: counted, and its action ends when the archive is saved.
    void Compressed(const QString& aNameInZip);
    void Refuse(const QString& aName, const QString& aWhy);
    bool MayOverwrite(const QString& aTarget, const QDateTime& aMemberTime);

    TkvZipExtractPathMode fExtractPathMode = TkvZipExtractPathMode::NoPath;
    TkvZipExtractOverwriteMode fExtractOverwriteMode = TkvZipExtractOverwriteMode::Never;
    TkvZipAddFilesPathMode fAddFilesPathMode = TkvZipAddFilesPathMode::StorePath;
    TkvZipUnpackLimits fUnpackLimits;
    QString fZipFileName;
    QIODevice* fZipStream = nullptr;
    int fPushOpenCount = 0;
    std::unique_ptr<TZipFile> fZip;
    QStringList fExtractedFiles;
    QStringList fCompressedFiles;
    QStringList fCompressedItemQueue;
    QStringList fErrorFiles;
    QList<TkvZipFailedMember> fFailedFiles;
    QStringList fLogdata;
};

// Class routines, each on a fresh TkvZipAb. Where a routine comes as a
// "list" and an "array" form, the list form takes TStringList pointers (a nil
// mask list raises, a nil skip list skips nothing) and the array form
// QStringList values.
class TkvZip {
public:
    TkvZip() = delete;
    static int ExtractFiles(const QString& aZipFile, const TStringList* aMasks,
                            const QString& aDestDir,
                            TkvZipExtractOverwriteMode aOverwrite = TkvZipExtractOverwriteMode::Always,
                            TkvZipExtractPathMode aPath = TkvZipExtractPathMode::RestorePath);
    static int ExtractFiles(const QString& aZipFile, const QStringList& aMasks,
                            const QString& aDestDir,
                            TkvZipExtractOverwriteMode aOverwrite = TkvZipExtractOverwriteMode::Always,
                            TkvZipExtractPathMode aPath = TkvZipExtractPathMode::RestorePath);
    // The stream form used by the downloads. aErrors, when given, receives
    // the refused and failed members, aFailed those of them that could not
    // be unpacked (FailedFiles); an archive over aLimits raises
    // EZipUnpackLimit before anything is written.
    static int ExtractFiles(QIODevice& aZipStream, const QStringList& aMasks,
                            const QStringList& aSkipMasks, const QString& aDestDir,
                            TkvZipExtractOverwriteMode aOverwrite, TkvZipExtractPathMode aPath,
                            QStringList* aErrors = nullptr,
                            const TkvZipUnpackLimits& aLimits = TkvZipUnpackLimits(),
                            QList<TkvZipFailedMember>* aFailed = nullptr);
    // As ExtractFiles (always overwrite, restore paths); aLog receives the log.
    static int ExtractFilesLog(const QString& aZipFile, const QStringList& aMasks,
                               const QString& aDestDir, QStringList& aLog);
    static int ExtractAllFiles(const QString& aZipFile, const QString& aDestDir);
    // False when anything raised.
    static bool ExtractFile(QIODevice& aZipStream, const QString& aMemberName, QIODevice& aStream);
    static void TextfileToStrings(const QString& aZipFile, const QString& aMemberName,
                                  QStringList& aLines);
    static void TextfileToStrings(QIODevice& aZipStream, const QString& aMemberName,
                                  QStringList& aLines);
    static QString TextfileToString(const QString& aZipFile, const QString& aMemberName);
    static void StringsToTextfile(const QString& aZipFile, const QString& aMemberName,
                                  const QStringList& aLines);

    // Add the files under the base folder that match a mask and no skip
    // mask; the number added. Without a path mode, paths are stored.
    static int AddFiles(const QString& aZipFile, const TStringList* aMasks,
                        const TStringList* aSkipMasks, const QString& aBaseDir,
                        TkvZipAddFilesPathMode aMode = TkvZipAddFilesPathMode::StorePath);
    static int AddFiles(const QString& aZipFile, const QStringList& aMasks,
                        const QStringList& aSkipMasks, const QString& aBaseDir,
                        TkvZipAddFilesPathMode aMode = TkvZipAddFilesPathMode::StorePath);
    static int AddFiles(QIODevice& aZipStream, const QStringList& aMasks,
                        const QStringList& aSkipMasks, const QString& aBaseDir);
    static int AddFiles(QIODevice& aZipStream, const QStringList& aMasks,
                        const QStringList& aSkipMasks, const QString& aBaseDir,
                        TkvZipAddFilesPathMode aMode);
    // The params form also hands over the four events.
    static int AddFiles(QIODevice& aZipStream, const TkvZipAddFileParams& aParams);
    // As AddFiles (paths stored); aLog receives the log.
    static int AddFilesLog(const QString& aZipFile, const QStringList& aMasks,
                           const QStringList& aSkipMasks, const QString& aBaseDir,
                           QStringList& aLog);
    // One member. The forms into a ZIP file store no paths: the member is
    // named by the last part of the name.
    static bool AddFile(const QString& aZipFile, const QString& aFileName);
    static bool AddFile(QIODevice& aZipStream, QIODevice& aStream, const QString& aNameInZip);
    static bool AddFile(const QString& aZipFile, QIODevice& aStream, const QString& aNameInZip);
    static bool AddTextFile(const QString& aZipFile, const QString& aText,
                            const QString& aNameInZip);
};
