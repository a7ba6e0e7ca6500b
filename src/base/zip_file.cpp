/*
 * Wraps the archive class TZipFile in static helpers that add, extract, delete, rename and list
 * entries in an archive given by file name, as an open TZipFile, or as a stream. Every kind of
 * input (a stream, a string list, a text or a disk file) is first turned into a byte array and
 * then handed to TZipFile. The add helpers that take a file name open the archive, creating it
 * when it is missing, and close it after the change. Bulk adds run from FilesFromFilter through
 * AddFiles to AddFileHelper, which maps disk paths to entry names through TkvZipFileStoreOptions
 * and reports progress through a shared TkvZipFileProgressHelper. MoveFiles deletes a file from
 * disk only after AddFiles has added it. ExtractFiles checks every target before it writes
 * anything, and LogRotate builds on MoveFiles.
 */
#include "base/zip_file.h"
#include "base/path_helpers.h"

#include "base/date_tools.h"
#include "base/text_compare.h"
#include "platform/cp1252.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>

#include <algorithm>

namespace {

// Operation names given to RaiseKvException and CheckStringNotEmpty, and put in front of
// EZipException messages, so each failure names the helper that raised it.
const QString kExtractFile = QStringLiteral("TkvZipFile.ExtractFile");
const QString kExtractFiles = QStringLiteral("TkvZipFile.ExtractFiles");
const QString kAddFileHelper = QStringLiteral("TkvZipFile.AddFileHelper");
const QString kLogRotate = QStringLiteral("TkvZipFile.LogRotate");

// The folder in entry-name form ("/" only) with "/" at its end.
QString WithTrailingSlash(const QString& aFolder)
{
    // The folder is normalized before the separator is added, so IsInside and the prefix test in
    // AddFileHelper compare against "dest/" and not "dest". Without the slash, "/destination"
    // would count as lying inside "/dest".
    return WithTrailingSeparator(TZipFile::NormalizedName(aFolder));
}

bool SameEntryName(const QString& aA, const QString& aB)
{
    // Both sides are normalized first, so a wanted name written with "\" still finds the entry
    // stored with "/".
    return SameTextUnicode(TZipFile::NormalizedName(aA), TZipFile::NormalizedName(aB));
}

// Opens an archive given by file name for a change: an existing one for
// reading and writing, a missing one is created.
void OpenForChange(TZipFile& aZip, const QString& aZipFilename)
{
    // An existing archive is opened read-write so its entries are kept. Only a missing archive is
    // opened for writing, which creates it.
    aZip.Open(aZipFilename, QFileInfo::exists(aZipFilename) ? TZipMode::zmReadWrite : TZipMode::zmWrite);
}

void ClearStream(QIODevice& aStream)
{
    // A QBuffer's byte array is emptied explicitly. Seeking to 0 alone would leave the old bytes
    // behind shorter new content.
    if (auto* buffer = qobject_cast<QBuffer*>(&aStream)) {
        if (!buffer->isOpen())
            buffer->open(QIODevice::ReadWrite);
        buffer->buffer().clear();
        buffer->seek(0);
        return;
    }
    if (!aStream.isOpen())
        aStream.open(QIODevice::ReadWrite);
    // A file is truncated to length 0. Any other device is only opened if needed and rewound, so
    // its earlier content is not removed.
    if (auto* file = qobject_cast<QFileDevice*>(&aStream))
        file->resize(0);
    aStream.seek(0);
}

QByteArray ReadWholeStream(QIODevice& aStream)
{
    // Closed devices are opened read-only. The seek to 0 means the whole content is read, whatever
    // position the caller left.
    if (!aStream.isOpen())
        aStream.open(QIODevice::ReadOnly);
    aStream.seek(0);
    QByteArray data;
    // The device's size is never asked for. Chunks of kCopyChunkSize are read until a read returns
    // nothing.
    for (;;) {
        const QByteArray chunk = aStream.read(TZipFile::kCopyChunkSize);
        if (chunk.isEmpty())
            break;
        data.append(chunk);
    }
    return data;
}

// The bytes of a file on disk that is to be added; false when it is no
// regular file.
bool ReadFileToAdd(const QString& aFileToAdd, QByteArray& aData)
{
    // A directory or a missing path gives false with no exception. A regular file that cannot be
    // opened throws EInOutError with Qt's error text instead.
    if (!QFileInfo(aFileToAdd).isFile())
        return false;
    QFile file(aFileToAdd);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Datei kann nicht gelesen werden: ") + aFileToAdd
                          + QStringLiteral(" -> ") + file.errorString());
    aData = ReadWholeStream(file);
    return true;
}

void CheckNotClosed(const TZipFile& aZipFile)
{
    if (aZipFile.Mode() == TZipMode::zmClosed)
        RaiseKvException(kExtractFile, QStringLiteral("aZipFile.Mode = zmClosed"));
}

// Entry bytes of a missing entry: false.
bool ReadEntry(TZipFile& aZipFile, const QString& aFilenameInZip, QByteArray& aData)
{
    // A closed archive raises before the lookup. A missing entry returns false and leaves aData
    // untouched.
    CheckNotClosed(aZipFile);
    const int index = aZipFile.IndexOf(aFilenameInZip);
    if (index < 0)
        return false;
    aData = aZipFile.Read(index);
    return true;
}

bool AddBytes(TZipFile& aZipFile, const QByteArray& aData, const QString& aFilenameInZip,
              const QDateTime& aModified = QDateTime())
{
    // Success is judged afterwards: the add counts as done when the entry name can be found in the
    // archive.
    aZipFile.Add(aData, aFilenameInZip, aModified);
    return aZipFile.IndexOf(aFilenameInZip) >= 0;
}

bool AddBytesToZipFile(const QString& aZipFilename, const QByteArray& aData,
                       const QString& aFilenameInZip, const QDateTime& aModified = QDateTime())
{
    TZipFile zip;
    // The archive is opened or created for this one add, then closed again.
    OpenForChange(zip, aZipFilename);
    const bool result = AddBytes(zip, aData, aFilenameInZip, aModified);
    zip.Close();
    return result;
}

bool AddBytesToZipStream(QIODevice& aZipStream, const QByteArray& aData, const QString& aFilenameInZip)
{
    TZipFile zip;
    zip.Open(&aZipStream, TZipMode::zmReadWrite);
    const bool result = AddBytes(zip, aData, aFilenameInZip);
    zip.Close();
    return result;
}

// A string-list entry goes through the string list's own encoding support.
QByteArray StringsToBytes(const TStringList& aStrings, std::optional<TkvTextEncoding> aEncoding)
{
    // With no encoding given, the list's own Encoding() is used, so a list loaded as UTF-8 is
    // written back as UTF-8.
    return aStrings.ToBytes(aEncoding.value_or(aStrings.Encoding()));
}

void BytesToStrings(const QByteArray& aBytes, TStringList& aStrings,
                    std::optional<TkvTextEncoding> aEncoding)
{
    // With no encoding given, the one-argument LoadFromBytes decides how the bytes are read.
    if (aEncoding)
        aStrings.LoadFromBytes(aBytes, *aEncoding);
    else
        aStrings.LoadFromBytes(aBytes);
}

// A single text as bytes of the encoding, without a byte-order mark.
QByteArray TextToBytes(const QString& aText, TkvTextEncoding aEncoding)
{
    // Ansi breaks out of the switch to the Cp1252 conversion at the end, and so does any value the
    // switch does not name. Utf16 is written little-endian.
    switch (aEncoding) {
    case TkvTextEncoding::Ansi:
        break;
    case TkvTextEncoding::Utf8:
        return aText.toUtf8();
    case TkvTextEncoding::Utf16: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return encoder(aText);
    }
    }
    return StringToCp1252(aText);
}

// Wildcard patterns ("*", "?") matched against bare file names without regard
// to case; "*.*" also matches names without an extension.
class MaskList {
public:
    explicit MaskList(const QStringList& aPatterns)
    {
        for (const QString& pattern : aPatterns) {
            // Empty patterns are skipped. A list that holds only empty patterns therefore matches
            // nothing, and FilesFromFilter then finds no files.
            if (pattern.isEmpty())
                continue;
            // "*.*" as a wildcard needs a literal dot, so "README" would fail it. Mapping it to
            // "*" lets it match every name.
            const QString p = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
            FMasks.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                             QRegularExpression::CaseInsensitiveOption));
        }
    }
    bool Matches(const QString& aFileName) const
    {
        // True as soon as one mask matches. The expressions from wildcardToRegularExpression are
        // anchored to the whole name, so "*.txt" does not match "a.txt.bak".
        return std::any_of(FMasks.cbegin(), FMasks.cend(), [&](const QRegularExpression& re) {
            return re.match(aFileName).hasMatch();
        });
    }

private:
    // One compiled, case-insensitive expression for each non-empty pattern.
    QList<QRegularExpression> FMasks;
};

// The relative path of an entry below the target folder ("/"-separated), or
// empty when the name must not be extracted (absolute, drive letter, "..").
QString SafeRelativePath(const QString& aEntryName)
{
    // Example: "./a//b.txt" gives "a/b.txt". "/etc/x" and a name holding a NUL character give
    // empty.
    const QString name = TZipFile::NormalizedName(aEntryName);
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return QString();
    // A ':' as the second character marks a drive letter. Such names are refused even without a
    // slash, as in "C:x".
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return QString();
    QStringList parts;
    // Empty parts from "//" and "." parts are dropped. Any ".." refuses the whole name, even
    // "a/../b", which would stay inside.
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

bool IsInside(const QString& aPath, const QString& aFolder)
{
    // Example: with folder "/d", "/d" and "/d/x" are inside, but "/dx" is not, because the prefix
    // tested is "/d/".
    return aPath == aFolder || aPath.startsWith(WithTrailingSlash(aFolder));
}

// Whether writing at aTarget stays inside aDestDir once symbolic links on
// the way are followed.
bool TargetStaysInside(const QString& aTarget, const QString& aDestDir)
{
    // canonicalFilePath resolves symbolic links and is empty for paths that do not exist. Both
    // sides are therefore compared in resolved form.
    const QString destCanonical = QFileInfo(aDestDir).canonicalFilePath();
    if (destCanonical.isEmpty())
        return true; // the folder does not exist yet: nothing in it can lead outside
    const QFileInfo target(aTarget);
    // A link already sitting at the target must resolve inside the folder. A dangling link
    // resolves to empty and is refused.
    if (target.isSymLink()) {
        const QString linked = target.canonicalFilePath();
        if (linked.isEmpty() || !IsInside(linked, destCanonical))
            return false;
    }
    // The deepest existing folder on the way.
    QString folder = target.absolutePath();
    // Example: for target "/d/new/sub/f" where only "/d" exists, the loop climbs from "/d/new/sub"
    // to "/d". The size check stops at the root "/".
    while (!QFileInfo::exists(folder) && folder.size() > 1)
        folder = QFileInfo(folder).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder on the way that is a link pointing elsewhere resolves outside here and fails the
    // test.
    return !canonical.isEmpty() && IsInside(canonical, destCanonical);
}

QString TimeStampText(const QDateTime& aTime)
{
    // LogRotate builds both its .zip name and its .bak name from one base that carries this text.
    return FormatDateTimeKv(QStringLiteral("yyyy.mm.dd-hh.nn.ss"), aTime);
}

// aBase + aSuffix, or aBase + "-2" + aSuffix, ... whichever is free.
QString FreeFileName(const QString& aBase, const QString& aSuffix)
{
    // Example: if "x.zip" exists, "x-2.zip" is tried next, then "x-3.zip", and so on.
    QString name = aBase + aSuffix;
    // A dangling link does not "exist" for QFileInfo::exists. The isSymLink test keeps such a name
    // from being chosen and written through.
    for (int i = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++i)
        name = aBase + QLatin1Char('-') + QString::number(i) + aSuffix;
    return name;
}

} // namespace

// ---------------------------------------------------------------------------
// records

void TkvZipFileStoreOptions::Clear()
{
    // Defaults: an existing entry is never replaced, names are stored relative to the base folder,
    // and no prefix is added.
    OverwriteMode = TkvZipOverwriteMode::NoOverwrite;
    PathMode = TkvZipFilePathModeStorePath::RelativePath;
    StorePathPrefix.clear();
}

TkvZipFileStoreOptions TkvZipFileStoreOptions::Create(TkvZipOverwriteMode aOverwriteMode,
                                                      TkvZipFilePathModeStorePath aPathMode,
                                                      const QString& aStorePathPrefix)
{
    TkvZipFileStoreOptions options;
    options.OverwriteMode = aOverwriteMode;
    options.PathMode = aPathMode;
    options.StorePathPrefix = aStorePathPrefix;
    return options;
}

QString TkvZipFileStoreOptions::GetStorePath(const QString& aFileNameFullpath,
                                             const QString& aBaseDir) const
{
    QString name;
    switch (PathMode) {
    case TkvZipFilePathModeStorePath::no:
        // Mode "no" keeps only the last part. Example: "C:\a\b\c.txt" gives "c.txt".
        name = TZipFile::NormalizedName(aFileNameFullpath).section(QLatin1Char('/'), -1);
        break;
    case TkvZipFilePathModeStorePath::AbsolutePath:
        name = aFileNameFullpath;
        // Only a leading drive letter is cut off. Example: "C:/x/y.txt" gives "/x/y.txt", and the
        // loop below turns that into "x/y.txt".
        if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
            name.remove(0, 2);
        break;
    case TkvZipFilePathModeStorePath::RelativePath:
        // Cuts by the length of aBaseDir and relies on the full path starting with it, which
        // AddFileHelper checks first. Example: base "C:/data", file "C:/data/sub/a.txt" gives
        // "/sub/a.txt", then "sub/a.txt".
        name = aFileNameFullpath.mid(aBaseDir.size());
        break;
    }
    name = TZipFile::NormalizedName(name);
    // Leading slashes are stripped so no stored name starts with "/". Extraction would refuse such
    // a name through SafeRelativePath.
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    // Example: prefix "logs" and name "sub/a.txt" give "logs/sub/a.txt".
    if (!StorePathPrefix.isEmpty())
        name = WithTrailingSlash(StorePathPrefix) + name;
    return name;
}

qint64 TkvZipFilePercentDoneData::Percent() const
{
    // Integer percent. Example: 50 of 200 bytes gives 25. A total of 0 gives 0 instead of dividing
    // by zero.
    return BytesTotal > 0 ? BytesDone * 100 / BytesTotal : 0;
}

void TkvZipFileProgressHelper::DoZipProgress(const QString& aFileName, qint64 aPosition)
{
    // When the file name changes, the last position seen for the previous file counts as finished.
    // Example: A reports 100, then B reports 10. BytesDone grows by 100, and 110 is reported.
    if (aFileName != LastZipProgressEventFilename)
        BytesDone += LastZipProgressEventPosition;
    else if (aPosition < LastZipProgressEventPosition)
        BytesDone += qint64(1) << 32; // a 32-bit position counter that passed 4 GiB
    LastZipProgressEventFilename = aFileName;
    LastZipProgressEventPosition = aPosition;
    if (fOnPercentDone) {
        TkvZipFilePercentDoneData data;
        data.ActiveFileName = aFileName;
        data.BytesTotal = BytesTotal;
        // Reported progress is the finished bytes plus the position within the current file.
        data.BytesDone = BytesDone + aPosition;
        fOnPercentDone(data);
    }
}

void TkvZipFile::TFilesRec::Clear(const QString& aBaseDir)
{
    // Sets the base folder together with emptying the list, so a reused record never keeps an old
    // base.
    BaseDir = aBaseDir;
    Files.clear();
}

TkvZipFile::TFilesRec TkvZipFile::TFilesRec::Create(const QString& aBaseDir, const QStringList& aFiles)
{
    TFilesRec rec;
    rec.BaseDir = aBaseDir;
    rec.Files = aFiles;
    return rec;
}

// ---------------------------------------------------------------------------
// texts


// ---------------------------------------------------------------------------
// AddFile

bool TkvZipFile::AddFile(const QString& aZipFilename, QIODevice& aStream, const QString& aFilenameInZip)
{
    // The stream is read from its start, whatever its current position is.
    return AddBytesToZipFile(aZipFilename, ReadWholeStream(aStream), aFilenameInZip);
}

bool TkvZipFile::AddFile(TZipFile& aZipFile, QIODevice& aStream, const QString& aFilenameInZip)
{
    return AddBytes(aZipFile, ReadWholeStream(aStream), aFilenameInZip);
}

bool TkvZipFile::AddFile(QIODevice& aZipStream, QIODevice& aStream, const QString& aFilenameInZip)
{
    return AddBytesToZipStream(aZipStream, ReadWholeStream(aStream), aFilenameInZip);
}

bool TkvZipFile::AddFile(const QString& aZipFilename, const TStringList& aStrings,
                         const QString& aFilenameInZip, std::optional<TkvTextEncoding> aEncoding)
{
    return AddBytesToZipFile(aZipFilename, StringsToBytes(aStrings, aEncoding), aFilenameInZip);
}

bool TkvZipFile::AddFile(TZipFile& aZipFile, const TStringList& aStrings,
                         const QString& aFilenameInZip, std::optional<TkvTextEncoding> aEncoding)
{
    return AddBytes(aZipFile, StringsToBytes(aStrings, aEncoding), aFilenameInZip);
}

bool TkvZipFile::AddFile(QIODevice& aZipStream, const TStringList& aStrings,
                         const QString& aFilenameInZip, std::optional<TkvTextEncoding> aEncoding)
{
    return AddBytesToZipStream(aZipStream, StringsToBytes(aStrings, aEncoding), aFilenameInZip);
}

bool TkvZipFile::AddFile(const QString& aZipFilename, const QString& aText,
                         const QString& aFilenameInZip, TkvTextEncoding aEncoding)
{
    // The text is stored as one entry with no byte-order mark. Use the string-list overloads when
    // the list's own encoding support is wanted.
    return AddBytesToZipFile(aZipFilename, TextToBytes(aText, aEncoding), aFilenameInZip);
}

bool TkvZipFile::AddFile(QIODevice& aZipStream, const QString& aText, const QString& aFilenameInZip,
                         TkvTextEncoding aEncoding)
{
    return AddBytesToZipStream(aZipStream, TextToBytes(aText, aEncoding), aFilenameInZip);
}

bool TkvZipFile::AddFile(TZipFile&, const QString&, const QString&, TkvTextEncoding)
{
    RaiseNotImplemented(QStringLiteral("TkvZipFile.AddFile"));
}

bool TkvZipFile::AddFile(const QString& aZipFilename, const QString& aFileToAdd,
                         const QString& aFilenameInZip)
{
    QByteArray data;
    // A path that is no regular file returns false before the archive is opened, so no empty
    // archive is created for it.
    if (!ReadFileToAdd(aFileToAdd, data))
        return false;
    // The disk file's modification time becomes the entry's time.
    return AddBytesToZipFile(aZipFilename, data, aFilenameInZip, QFileInfo(aFileToAdd).lastModified());
}

bool TkvZipFile::AddFile(TZipFile& aZipFile, const QString& aFileToAdd, const QString& aFilenameInZip)
{
    QByteArray data;
    if (!ReadFileToAdd(aFileToAdd, data))
        return false;
    return AddBytes(aZipFile, data, aFilenameInZip, QFileInfo(aFileToAdd).lastModified());
}

// ---------------------------------------------------------------------------
// ExtractFile and texts

bool TkvZipFile::ExtractFile(const QString& aZipFilename, const QString& aFilenameInZip,
                             QIODevice& aStream)
{
    // Cleared before the archive is opened. If opening throws, the stream is already empty.
    ClearStream(aStream);
    TZipFile zip;
    zip.Open(aZipFilename, TZipMode::zmRead);
    return ExtractFile(zip, aFilenameInZip, aStream);
}

bool TkvZipFile::ExtractFile(TZipFile& aZipFile, const QString& aFilenameInZip, QIODevice& aStream)
{
    CheckNotClosed(aZipFile);
    // Emptied even when the entry is missing, so a false result never leaves old content in the
    // stream.
    ClearStream(aStream);
    const int index = aZipFile.IndexOf(aFilenameInZip);
    if (index < 0)
        return false;
    aZipFile.Read(index, aStream);
    // Rewound so the caller can read the entry from its start right away.
    aStream.seek(0);
    return true;
}

bool TkvZipFile::ExtractFile(QIODevice& aZipStream, const QString& aFilenameInZip, QIODevice& aStream)
{
    ClearStream(aStream);
    TZipFile zip;
    zip.Open(&aZipStream, TZipMode::zmRead);
    return ExtractFile(zip, aFilenameInZip, aStream);
}

bool TkvZipFile::ExtractFile(const QString& aZipFilename, const QString& aFilenameInZip,
                             TStringList& aStrings, std::optional<TkvTextEncoding> aEncoding)
{
    // The list is emptied up front and stays empty when the entry is missing.
    aStrings.Clear();
    TZipFile zip;
    zip.Open(aZipFilename, TZipMode::zmRead);
    return ExtractFile(zip, aFilenameInZip, aStrings, aEncoding);
}

bool TkvZipFile::ExtractFile(TZipFile& aZipFile, const QString& aFilenameInZip, TStringList& aStrings,
                             std::optional<TkvTextEncoding> aEncoding)
{
    CheckNotClosed(aZipFile);
    aStrings.Clear();
    QByteArray data;
    if (!ReadEntry(aZipFile, aFilenameInZip, data))
        return false;
    BytesToStrings(data, aStrings, aEncoding);
    return true;
}

bool TkvZipFile::ExtractFile(QIODevice& aZipStream, const QString& aFilenameInZip,
                             TStringList& aStrings, std::optional<TkvTextEncoding> aEncoding)
{
    aStrings.Clear();
    TZipFile zip;
    zip.Open(&aZipStream, TZipMode::zmRead);
    return ExtractFile(zip, aFilenameInZip, aStrings, aEncoding);
}

bool TkvZipFile::ExtractFile(QIODevice& aZipStream, const QString& aFilenameInZip, QString& aText,
                             std::optional<TkvTextEncoding> aEncoding)
{
    TStringList lines;
    const bool result = ExtractFile(aZipStream, aFilenameInZip, lines, aEncoding);
    // Lines are joined with TStringList::LineBreak(). aText is set even on failure, and is then
    // empty.
    aText = lines.ToQStringList().join(TStringList::LineBreak());
    return result;
}

bool TkvZipFile::GetTextFromTextFile(const QString& aZipFilename, const QString& aFilenameInZip,
                                     QString& aText)
{
    TZipFile zip;
    zip.Open(aZipFilename, TZipMode::zmRead);
    return GetTextFromTextFile(zip, aFilenameInZip, aText);
}

bool TkvZipFile::GetTextFromTextFile(TZipFile& aZipFile, const QString& aFilenameInZip, QString& aText)
{
    QByteArray data;
    if (!ReadEntry(aZipFile, aFilenameInZip, data))
        return false;
    // The bytes are always decoded as Windows-1252, whatever the entry holds.
    aText = Cp1252ToString(data);
    return true;
}

bool TkvZipFile::AddTextToTextFile(const QString& aZipFilename, const QString& aFilenameInZip,
                                   const QString& atext)
{
    TZipFile zip;
    OpenForChange(zip, aZipFilename);
    const bool result = AddTextToTextFile(zip, aFilenameInZip, atext);
    zip.Close();
    return result;
}

bool TkvZipFile::AddTextToTextFile(TZipFile& aZipFile, const QString& aFilenameInZip,
                                   const QString& atext)
{
    TStringList lines;
    // A missing entry gives an empty list, so the text becomes the first line. The result of the
    // extraction is not checked.
    ExtractFile(aZipFile, aFilenameInZip, lines);
    lines.Add(atext);
    // The lines are written in the encoding the list got from loading the entry.
    return AddFile(aZipFile, lines, aFilenameInZip);
}

// ---------------------------------------------------------------------------
// delete, rename, list, test

bool TkvZipFile::DeleteFile(TZipFile& aZipFile, const QString& aFilenameInZip)
{
    // An empty archive gives false at once.
    if (aZipFile.FileCount() == 0)
        return false;
    // The lookup runs again after each delete because indices shift and a name may occur more than
    // once. Every entry with the name is removed.
    for (int i = aZipFile.IndexOf(aFilenameInZip); i >= 0; i = aZipFile.IndexOf(aFilenameInZip))
        aZipFile.Delete(i);
    // In a non-empty archive, a name that was never present also gives true.
    return aZipFile.IndexOf(aFilenameInZip) < 0;
}

bool TkvZipFile::DeleteFile(const QString& aZipFilename, const QString& aFilenameInZip)
{
    // A missing archive gives false and is not created.
    if (!QFileInfo(aZipFilename).isFile())
        return false;
    TZipFile zip;
    zip.Open(aZipFilename, TZipMode::zmReadWrite);
    const bool result = DeleteFile(zip, aFilenameInZip);
    zip.Close();
    return result;
}

bool TkvZipFile::DeleteFiles(TZipFile& aZipFile, const QStringList& aFilenamesInZip,
                             TStringList* aErrorFiles, TStringList* aProcessedFiles)
{
    bool result = true;
    // Every name is tried even after a failure. The result is false as soon as any one fails.
    for (const QString& name : aFilenamesInZip) {
        if (DeleteFile(aZipFile, name)) {
            if (aProcessedFiles)
                aProcessedFiles->Add(name);
        } else {
            result = false;
            if (aErrorFiles)
                aErrorFiles->Add(name);
        }
    }
    return result;
}

bool TkvZipFile::RenameFile(const QString& aZipFilename, const QString& aOldFileName,
                            const QString& aNewFileName)
{
    if (!QFileInfo(aZipFilename).isFile())
        return false;
    TZipFile zip;
    try {
        // Only EZipException turns into false. Other exceptions from Open reach the caller.
        zip.Open(aZipFilename, TZipMode::zmReadWrite);
    } catch (const EZipException&) {
        return false;
    }
    const bool result = RenameFile(zip, aOldFileName, aNewFileName);
    zip.Close();
    return result;
}

bool TkvZipFile::RenameFile(TZipFile& aZipFile, const QString& aOldFileName, const QString& aNewFileName)
{
    // Refuses when the new name is already present, which includes renaming an entry to its own
    // name.
    if (aZipFile.IndexOf(aNewFileName) >= 0)
        return false;
    const int index = aZipFile.IndexOf(aOldFileName);
    if (index < 0)
        return false;
    aZipFile.Rename(index, aNewFileName);
    return true;
}

void TkvZipFile::FileNamesinZip(TStringList& aFileNames, const QString& aZipFilename)
{
    // EndUpdate runs on both paths, also when Open throws, so the list's update count stays
    // balanced.
    aFileNames.BeginUpdate();
    aFileNames.Clear();
    // A missing archive leaves the list empty, without an error.
    if (QFileInfo(aZipFilename).isFile()) {
        TZipFile zip;
        try {
            zip.Open(aZipFilename, TZipMode::zmRead);
        } catch (...) {
            aFileNames.EndUpdate();
            throw;
        }
        aFileNames.AddStrings(zip.FileNames());
    }
    aFileNames.EndUpdate();
}

bool TkvZipFile::FileExistInZip(const QString& aFileName, const QString& aZipFilename)
{
    if (!QFileInfo(aZipFilename).isFile())
        return false;
    TZipFile zip;
    zip.Open(aZipFilename, TZipMode::zmRead);
    return zip.IndexOf(aFileName) >= 0;
}

bool TkvZipFile::FileExistInZip(const QString& aFileName, QIODevice& aZipStream)
{
    // An empty stream cannot hold an archive, so false is returned without opening one.
    if (aZipStream.size() == 0)
        return false;
    TZipFile zip;
    zip.Open(&aZipStream, TZipMode::zmRead);
    const bool result = zip.IndexOf(aFileName) >= 0;
    zip.Close();
    // Rewound so the caller can read or open the archive stream again from its start.
    aZipStream.seek(0);
    return result;
}

// ---------------------------------------------------------------------------
// sets of files

void TkvZipFile::FilesFromFilter(const QString& aBaseDir, const QStringList& aSearchPatternInclude,
                                 TFilesRec& aFiles, bool aRekursiv,
                                 const QStringList& aSearchPatternExclude)
{
    // The record is reset to aBaseDir even when no file matches.
    aFiles.Clear(aBaseDir);
    const MaskList include(aSearchPatternInclude);
    const MaskList exclude(aSearchPatternExclude);
    const QString base = WithTrailingSlash(aBaseDir);
    const QDir baseDir(aBaseDir);
    // Only files are listed, hidden and system files included. Folders never appear themselves.
    QDirIterator it(aBaseDir, QDir::Files | QDir::Hidden | QDir::System,
                    aRekursiv ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    QStringList files;
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!include.Matches(name) || exclude.Matches(name))
            continue;
        // Paths are rebuilt from the normalized base plus the relative path, so they all start
        // with the spelling AddFileHelper checks for. Example: base "C:\data" and file "sub\a.txt"
        // give "C:/data/sub/a.txt".
        files.append(base + baseDir.relativeFilePath(it.filePath()));
    }
    // Sorted so the files are added in a fixed order. removeDuplicates then drops repeated paths.
    files.sort();
    files.removeDuplicates();
    aFiles.Files = files;
}

quint32 TkvZipFile::DateTimeToDosDateTime(const QDateTime& aDateTime)
{
    // DOS fields hold local time: years since 1980 in 7 bits, then month, day, hour and minute,
    // and seconds halved. Example: 10:20:31 packs 31 seconds as 15.
    const QDateTime local = aDateTime.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1980)
        return (1u << 21) | (1u << 16); // 1980-01-01 00:00:00, the earliest DOS time
    // Because seconds are halved, two times within the same two-second step give the same value.
    return (quint32(d.year() - 1980) << 25) | (quint32(d.month()) << 21) | (quint32(d.day()) << 16)
           | (quint32(t.hour()) << 11) | (quint32(t.minute()) << 5) | quint32(t.second() / 2);
}

bool TkvZipFile::AddFileHelper(TZipFile& aZipFile, const QString& aFileNameFullpath,
                               const QString& aBaseDir, const TkvZipFileStoreOptions& aStoreOptions,
                               const std::shared_ptr<TkvZipFileProgressHelper>& aProgress)
{
    // An empty path or base folder raises before anything else is checked.
    CheckStringNotEmpty(kAddFileHelper, QStringLiteral("aFileNameFullpath"), aFileNameFullpath);
    CheckStringNotEmpty(kAddFileHelper, QStringLiteral("aBaseDir"), aBaseDir);
    const QFileInfo fileInfo(aFileNameFullpath);
    // A path that is no regular file gives false without an exception. This is checked before the
    // base folder.
    if (!fileInfo.isFile())
        return false;
    if (!QFileInfo(aBaseDir).isDir())
        RaiseKvException(kAddFileHelper, QStringLiteral("aBaseDir -> Dir nicht vorhanden -> ") + aBaseDir);
    const QString baseDir = WithTrailingSlash(aBaseDir);
    // The full path must start with the base folder. GetStorePath in relative mode cuts off
    // exactly that many characters.
    if (!StartsWithTextUnicode(TZipFile::NormalizedName(aFileNameFullpath), baseDir))
        RaiseKvException(kAddFileHelper,
                         QStringLiteral("aFileNameFullpath startet nicht mit lBaseDir,  -> ")
                             + aFileNameFullpath + QStringLiteral(" -> ") + aBaseDir);

    const QString storePath = aStoreOptions.GetStorePath(aFileNameFullpath, aBaseDir);
    // An entry with the same stored name is handled by OverwriteMode. Without one, the file is
    // always added.
    const int existing = aZipFile.IndexOf(storePath);
    if (existing >= 0) {
        switch (aStoreOptions.OverwriteMode) {
        case TkvZipOverwriteMode::NoOverwrite:
            return false;
        case TkvZipOverwriteMode::OverwriteIfNewer: {
            const QDateTime entryTime = aZipFile.Info(existing).Modified;
            // An entry without a valid time is always replaced. Times are compared at DOS
            // resolution, so a disk file less than two seconds newer does not count as newer.
            if (entryTime.isValid()
                && DateTimeToDosDateTime(fileInfo.lastModified()) <= DateTimeToDosDateTime(entryTime))
                return false;
            break;
        }
        case TkvZipOverwriteMode::OverwriteAllways:
            break;
        }
    }
    ZipFileProgress progress;
    // The lambda holds a copy of the shared_ptr, which keeps the helper alive as long as TZipFile
    // keeps the callback.
    if (aProgress)
        progress = [aProgress](const QString& aName, qint64 aPosition) {
            aProgress->DoZipProgress(aName, aPosition);
        };
    aZipFile.AddFromDisk(aFileNameFullpath, storePath, progress);
    // The add counts as done when the stored name can be found afterwards.
    return aZipFile.IndexOf(storePath) >= 0;
}

static bool AddFilesToOpenArchive(TZipFile& aZipFile, const TkvZipFile::TFilesRec& aFiles,
                                  const TkvZipFileStoreOptions& aStoreOptions,
                                  const TkvZipFilePercentDone& aOnPercentDone,
                                  TStringList* aFilesWithError, TStringList* aProcessedFiles)
{
    // An empty list succeeds at once, and no Flush is run.
    if (aFiles.Files.isEmpty())
        return true;
    auto progress = std::make_shared<TkvZipFileProgressHelper>();
    progress->fOnPercentDone = aOnPercentDone;
    // BytesTotal is summed before anything is added, so every percentage uses the same total.
    // Paths that are no regular file add nothing.
    for (const QString& file : aFiles.Files) {
        const QFileInfo info(file);
        if (info.isFile())
            progress->BytesTotal += info.size();
    }
    bool result = true;
    bool anyAdded = false;
    // Files skipped because an entry already exists count as errors too and appear in
    // aFilesWithError.
    for (const QString& file : aFiles.Files) {
        if (TkvZipFile::AddFileHelper(aZipFile, file, aFiles.BaseDir, aStoreOptions, progress)) {
            anyAdded = true;
            if (aProcessedFiles)
                aProcessedFiles->Add(file);
        } else {
            result = false;
            if (aFilesWithError)
                aFilesWithError->Add(file);
        }
    }
    // Without a single successful add, Flush is not called.
    if (anyAdded)
        aZipFile.Flush(); // reads the files from disk now, with progress
    return result;
}

// Opens or creates the archive; false when that is not possible.
static bool TryOpenForChange(TZipFile& aZip, const QString& aZipFilename)
{
    const QFileInfo info(aZipFilename);
    // A missing parent folder gives false here, before opening is even tried.
    if (!info.exists() && !QFileInfo(info.absolutePath()).isDir())
        return false;
    try {
        OpenForChange(aZip, aZipFilename);
    } catch (const EZipException&) {
        // Only EZipException turns into false. Other exceptions reach the caller.
        return false;
    }
    return true;
}

bool TkvZipFile::AddFiles(TZipFile& aZipFile, const TFilesRec& aFiles,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                          TStringList* aProcessedFiles)
{
    return AddFilesToOpenArchive(aZipFile, aFiles, aStoreOptions, aOnPercentDone, aFilesWithError,
                                 aProcessedFiles);
}

bool TkvZipFile::AddFiles(const QString& aZipFilename, const TFilesRec& aFiles,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                          TStringList* aProcessedFiles)
{
    // An empty list returns before the archive is opened, so no archive file is created.
    if (aFiles.Files.isEmpty())
        return true;
    TZipFile zip;
    if (!TryOpenForChange(zip, aZipFilename))
        return false;
    const bool result = AddFilesToOpenArchive(zip, aFiles, aStoreOptions, aOnPercentDone,
                                              aFilesWithError, aProcessedFiles);
    zip.Close();
    return result;
}

bool TkvZipFile::AddFiles(TZipFile& aZipFile, const QString& aBaseDir, const QString& aSearchPattern,
                          bool aRekursiv, const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                          TStringList* aProcessedFiles)
{
    // A single include pattern with no exclude patterns.
    return AddFiles(aZipFile, aBaseDir, QStringList{aSearchPattern}, QStringList(), aRekursiv,
                    aStoreOptions, aOnPercentDone, aFilesWithError, aProcessedFiles);
}

bool TkvZipFile::AddFiles(const QString& aZipFilename, const QString& aBaseDir,
                          const QString& aSearchPattern, bool aRekursiv,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                          TStringList* aProcessedFiles)
{
    return AddFiles(aZipFilename, aBaseDir, QStringList{aSearchPattern}, QStringList(), aRekursiv,
                    aStoreOptions, aOnPercentDone, aFilesWithError, aProcessedFiles);
}

bool TkvZipFile::AddFiles(TZipFile& aZipFile, const QString& aBaseDir,
                          const QStringList& aSearchPatternInclude,
                          const QStringList& aSearchPatternExclude, bool aRekursiv,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                          TStringList* aProcessedFiles)
{
    TFilesRec files;
    FilesFromFilter(aBaseDir, aSearchPatternInclude, files, aRekursiv, aSearchPatternExclude);
    return AddFilesToOpenArchive(aZipFile, files, aStoreOptions, aOnPercentDone, aFilesWithError,
                                 aProcessedFiles);
}

bool TkvZipFile::AddFiles(const QString& aZipFilename, const QString& aBaseDir,
                          const QStringList& aSearchPatternInclude,
                          const QStringList& aSearchPatternExclude, bool aRekursiv,
                          const TkvZipFileStoreOptions& aStoreOptions,
                          const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                          TStringList* aProcessedFiles)
{
    TZipFile zip;
    // The archive is opened, and may be created, before the files are searched, so this form can
    // leave an empty archive when no file matches.
    if (!TryOpenForChange(zip, aZipFilename))
        return false;
    const bool result = AddFiles(zip, aBaseDir, aSearchPatternInclude, aSearchPatternExclude,
                                 aRekursiv, aStoreOptions, aOnPercentDone, aFilesWithError,
                                 aProcessedFiles);
    zip.Close();
    return result;
}

// Deletes the files that were added; they then are the processed files.
static void DeleteMovedFiles(const TStringList& aAdded, TStringList* aProcessedFiles)
{
    // Only files that went into the archive are deleted. A failed delete throws. Files deleted
    // before that are already in aProcessedFiles, and the rest stay on disk although they are in
    // the archive.
    for (const QString& file : aAdded) {
        QFile moved(file);
        if (!moved.remove())
            throw EInOutError(QStringLiteral("TkvZipFile.MoveFiles -> Datei kann nicht gelöscht werden -> ")
                              + file + QStringLiteral(": ") + moved.errorString());
        if (aProcessedFiles)
            aProcessedFiles->Add(file);
    }
}

bool TkvZipFile::MoveFiles(TZipFile& aZipFile, const TFilesRec& aFiles,
                           const TkvZipFileStoreOptions& aStoreOptions,
                           const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                           TStringList* aProcessedFiles)
{
    TStringList added;
    // Deleting starts only after AddFiles has returned, after the flush of the added files.
    const bool result = AddFiles(aZipFile, aFiles, aStoreOptions, aOnPercentDone, aFilesWithError, &added);
    DeleteMovedFiles(added, aProcessedFiles);
    return result;
}

bool TkvZipFile::MoveFiles(const QString& aZipFilename, const TFilesRec& aFiles,
                           const TkvZipFileStoreOptions& aStoreOptions,
                           const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                           TStringList* aProcessedFiles)
{
    TStringList added;
    const bool result = AddFiles(aZipFilename, aFiles, aStoreOptions, aOnPercentDone, aFilesWithError,
                                 &added);
    DeleteMovedFiles(added, aProcessedFiles);
    return result;
}

bool TkvZipFile::MoveFiles(TZipFile& aZipFile, const QString& aBaseDir, const QString& aSearchPattern,
                           bool aRekursiv, const TkvZipFileStoreOptions& aStoreOptions,
                           const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                           TStringList* aProcessedFiles)
{
    TStringList added;
    const bool result = AddFiles(aZipFile, aBaseDir, aSearchPattern, aRekursiv, aStoreOptions,
                                 aOnPercentDone, aFilesWithError, &added);
    DeleteMovedFiles(added, aProcessedFiles);
    return result;
}

bool TkvZipFile::MoveFiles(const QString& aZipFilename, const QString& aBaseDir,
                           const QString& aSearchPattern, bool aRekursiv,
                           const TkvZipFileStoreOptions& aStoreOptions,
                           const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                           TStringList* aProcessedFiles)
{
    TStringList added;
    const bool result = AddFiles(aZipFilename, aBaseDir, aSearchPattern, aRekursiv, aStoreOptions,
                                 aOnPercentDone, aFilesWithError, &added);
    DeleteMovedFiles(added, aProcessedFiles);
    return result;
}

bool TkvZipFile::MoveFiles(TZipFile& aZipFile, const QString& aBaseDir,
                           const QStringList& aSearchPatternInclude,
                           const QStringList& aSearchPatternExclude, bool aRekursiv,
                           const TkvZipFileStoreOptions& aStoreOptions,
                           const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                           TStringList* aProcessedFiles)
{
    TStringList added;
    const bool result = AddFiles(aZipFile, aBaseDir, aSearchPatternInclude, aSearchPatternExclude,
                                 aRekursiv, aStoreOptions, aOnPercentDone, aFilesWithError, &added);
    DeleteMovedFiles(added, aProcessedFiles);
    return result;
}

bool TkvZipFile::MoveFiles(const QString& aZipFilename, const QString& aBaseDir,
                           const QStringList& aSearchPatternInclude,
                           const QStringList& aSearchPatternExclude, bool aRekursiv,
                           const TkvZipFileStoreOptions& aStoreOptions,
                           const TkvZipFilePercentDone& aOnPercentDone, TStringList* aFilesWithError,
                           TStringList* aProcessedFiles)
{
    TStringList added;
    const bool result = AddFiles(aZipFilename, aBaseDir, aSearchPatternInclude, aSearchPatternExclude,
                                 aRekursiv, aStoreOptions, aOnPercentDone, aFilesWithError, &added);
    DeleteMovedFiles(added, aProcessedFiles);
    return result;
}

// ---------------------------------------------------------------------------
// ExtractFiles

static int ExtractWanted(TZipFile& aZipFile, const QStringList& aWanted, const QString& aDestDir,
                         TkvZipOverwriteMode aOverwriteMode, TStringList* aNotExtractedFiles,
                         TStringList* aExtractedFiles)
{
    if (aZipFile.Mode() == TZipMode::zmClosed)
        RaiseKvException(kExtractFiles, QStringLiteral("aZipFile.Mode = zmClosed"));
    // A relative aDestDir is resolved against the current directory and cleaned, so all
    // comparisons below use one absolute form.
    const QString destDir = QDir::cleanPath(QDir(aDestDir).absolutePath());

    struct Job {
        int Index;
        QString Name;
        QString Target;
        bool IsDirectory;
    };
    // Throws, so one bad entry aborts the whole extraction before anything is written.
    auto refuse = [&](const QString& aWhy, const QString& aName, const QString& aDetail) {
        throw EZipException(kExtractFiles + QStringLiteral(" -> ") + aWhy + QStringLiteral(" -> ")
                            + aName + QStringLiteral(" -> ") + aDetail);
    };
    // Every entry is checked before anything is written.
    std::vector<Job> jobs;
    QHash<QString, const Job*> plannedFiles; // target -> the member written there as a file
    // The loop runs over the archive's entries, so a wanted name with no entry creates no job, and
    // a wanted name given twice does not extract the entry twice.
    for (int i = 0; i < aZipFile.FileCount(); ++i) {
        const QString name = aZipFile.FileName(i);
        const bool wanted = std::any_of(aWanted.cbegin(), aWanted.cend(),
                                        [&](const QString& w) { return SameEntryName(w, name); });
        if (!wanted)
            continue;
        const ZipEntryInfo info = aZipFile.Info(i);
        const QString relative = SafeRelativePath(name);
        const QString target = relative.isEmpty() ? QString()
                                                  : QDir::cleanPath(destDir + QLatin1Char('/') + relative);
        // A symbolic link could point anywhere: refused like a name outside.
        if (info.IsSymLink || relative.isEmpty() || !IsInside(target, destDir) || target == destDir
            || !TargetStaysInside(target, destDir))
            refuse(QStringLiteral("Eintrag liegt außerhalb des Zielverzeichnisses"), name, aDestDir);
        jobs.push_back(Job{i, name, target, info.IsDirectory});
    }
    // Pointers are taken only after jobs is complete. Taking them while push_back can still
    // reallocate the vector would leave them dangling.
    for (const Job& job : jobs) {
        if (!job.IsDirectory)
            plannedFiles.insert(job.Target, &job);
    }
    // A member needs its folders: none of them may be a file, on disk or as
    // another member; and what is there already must be of its own kind.
    for (const Job& job : jobs) {
        // Walks up through the parent folders until it reaches destDir. Example: for
        // "/d/a/b/c.txt" and destDir "/d", it checks "/d/a/b", then "/d/a".
        for (QString folder = QFileInfo(job.Target).path(); folder.size() > destDir.size();
             folder = QFileInfo(folder).path()) {
            if (const Job* file = plannedFiles.value(folder))
                refuse(QStringLiteral("Verzeichnis wäre ein Eintrag als Datei"), job.Name, file->Name);
            const QFileInfo onDisk(folder);
            // A dangling link in the way also counts as a non-folder.
            if ((onDisk.exists() || onDisk.isSymLink()) && !onDisk.isDir())
                refuse(QStringLiteral("Verzeichnis ist eine Datei"), job.Name, folder);
        }
        const QFileInfo existing(job.Target);
        // Only checked when existing targets will be overwritten. With NoOverwrite, existing
        // targets are skipped anyway.
        if (aOverwriteMode != TkvZipOverwriteMode::NoOverwrite && existing.exists()
            && existing.isDir() != job.IsDirectory)
            refuse(job.IsDirectory ? QStringLiteral("Verzeichnis ist eine Datei")
                                   : QStringLiteral("Datei wäre ein vorhandenes Verzeichnis"),
                   job.Name, job.Target);
    }

    QStringList extracted;
    for (const Job& job : jobs) {
        const QFileInfo target(job.Target);
        // A dangling link counts as an existing target, so NoOverwrite does not write through it.
        if (target.exists() || target.isSymLink()) {
            switch (aOverwriteMode) {
            case TkvZipOverwriteMode::NoOverwrite:
                continue;
            case TkvZipOverwriteMode::OverwriteAllways:
                break;
            case TkvZipOverwriteMode::OverwriteIfNewer: {
                const QDateTime entryTime = aZipFile.Info(job.Index).Modified;
                // Skipped only when the file on disk is newer than the entry. An entry without a
                // valid time always overwrites.
                if (entryTime.isValid() && target.lastModified() > entryTime)
                    continue;
                break;
            }
            default:
                RaiseUnhandledCaseItem(kExtractFiles, QStringLiteral("aOverwriteMode"));
            }
        }
        aZipFile.ExtractToFile(job.Index, job.Target);
        // An entry counts as extracted only when its target exists afterwards.
        if (QFileInfo::exists(job.Target))
            extracted.append(job.Name);
    }

    // The sorted copy is only for the output. The matching below uses the unsorted list.
    QStringList sorted = extracted;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return CompareTextUnicode(a, b) < 0;
    });
    if (aExtractedFiles)
        aExtractedFiles->AddStrings(sorted);
    if (aNotExtractedFiles) {
        // Lists every wanted name that matched no extracted entry: names missing from the archive,
        // and entries skipped because their target exists.
        for (const QString& wanted : aWanted) {
            const bool done = std::any_of(extracted.cbegin(), extracted.cend(),
                                          [&](const QString& e) { return SameEntryName(e, wanted); });
            if (!done)
                aNotExtractedFiles->Add(wanted);
        }
    }
    // The number of entries written, which can be smaller than the number wanted.
    return int(extracted.size());
}

int TkvZipFile::ExtractFiles(const QString& aZipFilename, const TStringList& aFilenamesToExtract,
                             const QString& aDestDir, TkvZipOverwriteMode aOverwriteMode,
                             TStringList* aNotExtractedFiles, TStringList* aExtractedFiles)
{
    return ExtractFiles(aZipFilename, aFilenamesToExtract.ToQStringList(), aDestDir, aOverwriteMode,
                        aNotExtractedFiles, aExtractedFiles);
}

int TkvZipFile::ExtractFiles(TZipFile& aZipFile, const TStringList& aFilenamesToExtract,
                             const QString& aDestDir, TkvZipOverwriteMode aOverwriteMode,
                             TStringList* aNotExtractedFiles, TStringList* aExtractedFiles)
{
    return ExtractWanted(aZipFile, aFilenamesToExtract.ToQStringList(), aDestDir, aOverwriteMode,
                         aNotExtractedFiles, aExtractedFiles);
}

int TkvZipFile::ExtractFiles(const QString& aZipFilename, const QStringList& aFilenamesToExtract,
                             const QString& aDestDir, TkvZipOverwriteMode aOverwriteMode,
                             TStringList* aNotExtractedFiles, TStringList* aExtractedFiles)
{
    TZipFile zip;
    zip.Open(aZipFilename, TZipMode::zmRead);
    return ExtractWanted(zip, aFilenamesToExtract, aDestDir, aOverwriteMode, aNotExtractedFiles,
                         aExtractedFiles);
}

int TkvZipFile::ExtractFiles(TZipFile& aZipFile, const QStringList& aFilenamesToExtract,
                             const QString& aDestDir, TkvZipOverwriteMode aOverwriteMode,
                             TStringList* aNotExtractedFiles, TStringList* aExtractedFiles)
{
    return ExtractWanted(aZipFile, aFilenamesToExtract, aDestDir, aOverwriteMode, aNotExtractedFiles,
                         aExtractedFiles);
}

int TkvZipFile::ExtractFiles(const QString& aZipFilename, const QString& aDestDir,
                             TkvZipOverwriteMode aOverwriteMode, TStringList* aNotExtractedFiles,
                             TStringList* aExtractedFiles)
{
    TZipFile zip;
    zip.Open(aZipFilename, TZipMode::zmRead);
    // Every entry name in the archive is wanted.
    return ExtractWanted(zip, zip.FileNames(), aDestDir, aOverwriteMode, aNotExtractedFiles,
                         aExtractedFiles);
}

int TkvZipFile::ExtractFiles(TZipFile& aZipFile, const QString& aDestDir,
                             TkvZipOverwriteMode aOverwriteMode, TStringList* aNotExtractedFiles,
                             TStringList* aExtractedFiles)
{
    CheckNotClosed(aZipFile);
    return ExtractWanted(aZipFile, aZipFile.FileNames(), aDestDir, aOverwriteMode, aNotExtractedFiles,
                         aExtractedFiles);
}

// ---------------------------------------------------------------------------
// LogRotate

bool TkvZipFile::LogRotate(const QString& aFileToRotate, qint64 aMinSize, QString& aLogFileName,
                           bool aMakeBakFileOnError, const QDateTime& aNow)
{
    // Cleared so a false result never leaves an earlier name in aLogFileName.
    aLogFileName.clear();
    const QFileInfo fileInfo(aFileToRotate);
    // A missing file, or one smaller than aMinSize, gives false and nothing is created.
    if (!fileInfo.isFile() || fileInfo.size() < aMinSize)
        return false;

    const QString timeText = TimeStampText(aNow.isValid() ? aNow : QDateTime::currentDateTime());
    // Example: "app.log" gives the base "app.log.<time text>", and the archive "app.log.<time
    // text>.zip", or "-2.zip" when that name is taken.
    const QString base = aFileToRotate + QLatin1Char('.') + timeText;
    aLogFileName = FreeFileName(base, QStringLiteral(".zip"));

    // The entry is stored under the bare file name and replaces an entry of the same name.
    const TkvZipFileStoreOptions options = TkvZipFileStoreOptions::Create(
        TkvZipOverwriteMode::OverwriteAllways, TkvZipFilePathModeStorePath::no, QString());
    // The base folder is the file's own absolute folder, so the path passes the prefix check in
    // AddFileHelper.
    const TFilesRec files = TFilesRec::Create(fileInfo.absolutePath(), {fileInfo.absoluteFilePath()});
    bool moved = false;
    try {
        // MoveFiles deletes the log from disk after adding it, so a true result also means the
        // file is gone.
        moved = MoveFiles(aLogFileName, files, options);
    } catch (const Exception&) {
        // An exception is swallowed only when the .bak fallback is wanted.
        if (!aMakeBakFileOnError)
            throw;
    }

    // The file still being there means the move did not finish. It is then renamed to a free .bak
    // name with the same base.
    if (aMakeBakFileOnError && QFileInfo::exists(aFileToRotate)) {
        if (!moved)
            QFile::remove(aLogFileName); // nothing of the failed rotation is left behind
        aLogFileName = FreeFileName(base, QStringLiteral(".bak"));
        // Whether the rename worked is judged by the .bak file existing afterwards.
        QFile::rename(aFileToRotate, aLogFileName);
        return QFileInfo::exists(aLogFileName);
    }
    return moved;
}

QString TkvZipFile::LogRotate(const QString& aFileToRotate, qint64 aMinSize, bool aMakeBakFileOnError,
                              bool aRaiseOnError, const QDateTime& aNow)
{
    QString logFileName;
    const bool rotated = LogRotate(aFileToRotate, aMinSize, logFileName, aMakeBakFileOnError, aNow);
    // Raises only when the file really qualified for rotation, so a missing or too small file is
    // never an error.
    if (!rotated && aRaiseOnError && QFileInfo(aFileToRotate).isFile()
        && QFileInfo(aFileToRotate).size() >= aMinSize)
        RaiseKvException(kLogRotate, QStringLiteral("Fehler bei Datei ") + aFileToRotate);
    // A failed rotation returns an empty string, not the name of a partial archive.
    return rotated ? logFileName : QString();
}
