/*
 * Implements the TkvFile file helpers over Qt's file classes. A path with wildcards is split by
 * SplitMask into a folder and a file-name pattern. MatchingEntries lists the folder's entries that
 * match through the case-insensitive glob in MatchFrom. The collecting routines walk those
 * entries, descending into subfolders when asked, to fill string lists or to drive deleting and
 * moving. Writes go through SaveFileSafely, and a failed write, delete, rename or temporary-file
 * creation is raised as EInOutError naming the routine and the path.
 */
#include "base/file_utils.h"
#include "base/path_helpers.h"

#include "base/string_list.h"
#include "platform/cp1252.h"
#include "platform/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Streams are copied in chunks of 1 MiB, and the null-byte scan reads 32 KiB at a time.
constexpr qint64 kStreamChunk = 1 << 20;
constexpr qint64 kNullScanChunk = 32 * 1024;

struct Mask {
    QString FFolder;  // empty when the mask names no folder
    QString FPattern; // the file-name pattern
};

// Backslashes count as separators too. Examples: "C:\data\*.txt" gives folder "C:/data" and
// pattern "*.txt"; "/x" gives folder "/" (the root, not an empty folder); "x.txt" gives no folder,
// which callers treat either as the current folder or as invalid.
Mask SplitMask(const QString& aMask)
{
    QString m = aMask;
    m.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Mask r;
    const qsizetype p = m.lastIndexOf(QLatin1Char('/'));
    if (p < 0) {
        r.FPattern = m;
    } else {
        r.FFolder = p == 0 ? QStringLiteral("/") : m.left(p);
        r.FPattern = m.mid(p + 1);
    }
    return r;
}

bool IsDotName(const QString& aName)
{
    return aName == QLatin1String(".") || aName == QLatin1String("..");
}

// The entries of the folder that match the pattern, in directory order,
// "." and ".." included when they match.
QFileInfoList MatchingEntries(const Mask& aMask)
{
    QFileInfoList r;
    // An empty pattern matches nothing, and a missing folder yields an empty list rather than an
    // error.
    if (aMask.FPattern.isEmpty())
        return r;
    const QDir dir(aMask.FFolder.isEmpty() ? QStringLiteral(".") : aMask.FFolder);
    if (!dir.exists())
        return r;
    const QFileInfoList all =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& fi : all)
        if (TkvFile::MatchesMask(fi.fileName(), aMask.FPattern))
            r.append(fi);
    return r;
}

// A folder we may descend into: a real folder, not a link to one (links
// could lead out of the tree or round in circles).
bool CanDescend(const QFileInfo& aInfo)
{
    return aInfo.isDir() && !aInfo.isSymLink() && !IsDotName(aInfo.fileName());
}

void CollectFileNames(const Mask& aMask, QStringList& aOut, bool aShowFolders, bool aRecursive,
                      int aDepth)
{
    // Depth is capped at 64 levels below the starting folder; deeper entries are silently left
    // out.
    if (aDepth > 64)
        return;
    for (const QFileInfo& fi : MatchingEntries(aMask)) {
        const QString name = fi.fileName();
        if (fi.isDir()) {
            if (aShowFolders && !name.isEmpty())
                aOut.append(name);
            // The pattern is applied at every level, so a folder is descended into only when its
            // own name matches: with "*.txt" a folder named docs is not searched. Names found
            // below are returned with the folder prefixed, as in docs/a.txt.
            if (aRecursive && CanDescend(fi)) {
                QStringList sub;
                CollectFileNames(Mask{JoinPath(aMask.FFolder, name), aMask.FPattern}, sub,
                                 aShowFolders, aRecursive, aDepth + 1);
                for (const QString& s : sub)
                    aOut.append(name + QLatin1Char('/') + s);
            }
        } else if (name != QLatin1String("..")) {
            aOut.append(name);
        }
    }
}

void CollectDirNames(const Mask& aMask, QStringList& aOut, bool aRecursive, bool aIncludeDots,
                     int aDepth)
{
    if (aDepth > 64)
        return;
    for (const QFileInfo& fi : MatchingEntries(aMask)) {
        if (!fi.isDir())
            continue;
        const QString name = fi.fileName();
        // Without aIncludeDots every name ending in a dot is left out, which covers "." and ".."
        // as well as any other name with a trailing dot.
        if (!name.isEmpty() && (aIncludeDots || !name.endsWith(QLatin1Char('.'))))
            aOut.append(name);
        if (aRecursive && CanDescend(fi)) {
            QStringList sub;
            CollectDirNames(Mask{JoinPath(aMask.FFolder, name), aMask.FPattern}, sub, aRecursive,
                            aIncludeDots, aDepth + 1);
            for (const QString& s : sub)
                aOut.append(name + QLatin1Char('/') + s);
        }
    }
}

void FillList(TStringList& aStrings, const QStringList& aNames)
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    aStrings.AddStrings(aNames);
}

// Case-insensitive match of aName from aN against aPattern from aP, where ? takes one character
// and * takes any run. On a mismatch the last * is made to swallow one more character, and
// matching resumes after it. Trace for "a*c" on "AbBC": a matches A and * is remembered at name
// index 1. The c then fails against b and B, so the star takes both. Then c matches C, and the
// name ends with the pattern used up, giving true.
bool MatchFrom(const QString& aName, qsizetype aN, const QString& aPattern, qsizetype aP)
{
    // Iterative glob with backtracking to the last "*".
    qsizetype starP = -1, starN = -1;
    while (aN < aName.size()) {
        if (aP < aPattern.size()) {
            const QChar pc = aPattern.at(aP);
            if (pc == QLatin1Char('*')) {
                starP = aP++;
                starN = aN;
                continue;
            }
            if (pc == QLatin1Char('?')
                || pc.toCaseFolded() == aName.at(aN).toCaseFolded()) {
                ++aP;
                ++aN;
                continue;
            }
        }
        if (starP < 0)
            return false;
        aP = starP + 1;
        aN = ++starN;
    }
    // Trailing stars match the empty rest, so "abc*" matches "abc".
    while (aP < aPattern.size() && aPattern.at(aP) == QLatin1Char('*'))
        ++aP;
    return aP == aPattern.size();
}

// Throws EInOutError with the routine, the file name and the reason SaveFileSafely reports when
// the save does not succeed.
void WriteFileReplacing(const QString& aFileName, const QByteArray& aBytes,
                        const QString& aRoutine)
{
    const SaveFileResult saved = SaveFileSafely(aFileName, aBytes);
    if (!saved)
        throw EInOutError(aRoutine + QStringLiteral(" -> ") + aFileName + QStringLiteral(": ")
                          + saved.Reason);
}

} // namespace

bool TkvFile::MatchesMask(const QString& aName, const QString& aPattern)
{
    // "*.*" and "*" match every name, including names without a dot.
    if (aPattern == QLatin1String("*.*") || aPattern == QLatin1String("*"))
        return true;
    return MatchFrom(aName, 0, aPattern, 0);
}

// Returns -1 when nothing exists or matches, 0 for a folder, and otherwise the byte size. With
// wildcards the first match in unsorted directory order decides, so which file is measured depends
// on the file system.
qint64 TkvFile::Size(const QString& AFileName)
{
    const Mask mask = SplitMask(AFileName);
    const bool wild = mask.FPattern.contains(QLatin1Char('*')) || mask.FPattern.contains(QLatin1Char('?'));
    if (!wild) {
        const QFileInfo fi(JoinPath(mask.FFolder, mask.FPattern));
        if (mask.FPattern.isEmpty() || !fi.exists())
            return -1;
        return fi.isDir() ? 0 : fi.size();
    }
    const QFileInfoList entries = MatchingEntries(mask);
    if (entries.isEmpty())
        return -1;
    return entries.first().isDir() ? 0 : entries.first().size();
}

bool TkvFile::CreateEmptyFile(const QString& aFilenameFullpath, bool aDoCreatePath)
{
    const Mask mask = SplitMask(aFilenameFullpath);
    // A bare file name without a folder part, or a path ending in a separator, returns false
    // without touching the disk.
    if (mask.FFolder.isEmpty() || mask.FPattern.isEmpty())
        return false;
    if (aDoCreatePath && !QFileInfo(mask.FFolder).isDir())
        QDir().mkpath(mask.FFolder);
    if (!QFileInfo(mask.FFolder).isDir())
        return false;
    // A write failure throws here instead of returning false; TryCreateEmptyFile turns that into
    // false.
    WriteFileReplacing(JoinPath(mask.FFolder, mask.FPattern), QByteArray(),
                       QStringLiteral("TkvFile.CreateEmptyFile"));
    return true;
}

bool TkvFile::TryCreateEmptyFile(const QString& aFilenameFullpath, bool aDoCreatePath)
{
    try {
        return CreateEmptyFile(aFilenameFullpath, aDoCreatePath);
    } catch (...) {
        return false;
    }
}

void TkvFile::CreateFileWithContent(const QString& AFileName, const QString& aContent)
{
    TStringList lines;
    lines.SetText(aContent);
    // The content is written as the string list's Text, encoded as CP1252.
    WriteFileReplacing(AFileName, StringToCp1252(lines.Text()),
                       QStringLiteral("TkvFile.CreateFileWithContent"));
}

bool TkvFile::TryLoadFromFile(const QString& AFileName, TStringList& aStrings)
{
    QFile f(AFileName);
    // A missing path, a folder, or a file that cannot be opened or read completely returns false
    // and leaves aStrings untouched.
    if (!QFileInfo(AFileName).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    aStrings.LoadFromBytes(bytes);
    return true;
}

void TkvFile::DeleteIfExists(const QString& AFileName)
{
    const QFileInfo fi(AFileName);
    // Missing paths and folders are skipped silently; only a file that exists but cannot be
    // removed throws.
    if (!fi.exists() || fi.isDir())
        return;
    QFile f(AFileName);
    if (!f.remove())
        throw EInOutError(QStringLiteral("TkvFile.DeleteIfExists -> ") + AFileName
                          + QStringLiteral(": ") + f.errorString());
}

void TkvFile::DeleteFiles(const QString& AFileNameWithWildCard, bool aRecursiv)
{
    if (aRecursiv)
        RaiseKvException(QStringLiteral("TkvFile.DeleteFiles"),
                         QStringLiteral("Recursiv noch nicht getestet"));
    const Mask mask = SplitMask(AFileNameWithWildCard);
    // Without a folder part, or when the folder is missing, nothing is deleted.
    if (mask.FFolder.isEmpty() || !QFileInfo(mask.FFolder).isDir())
        return;
    TStringList names;
    // Folders are listed as well, but DeleteIfExists skips them, so only files in the mask's
    // folder are removed.
    LoadFileNamesToStrings(AFileNameWithWildCard, names, true, false);
    for (const QString& name : names)
        DeleteIfExists(JoinPath(mask.FFolder, name));
}

bool TkvFile::MoveFileToDir(const QString& AFileName, const QString& aDestinationDir)
{
    if (!QFileInfo(aDestinationDir).isDir())
        throw Exception(QStringLiteral("TkvFile.MoveFileToDir -> aDestinationDir does not exist"));
    const Mask mask = SplitMask(AFileName);
    TStringList names;
    // Files are moved one at a time. When a target already exists or a rename fails, the exception
    // leaves the files moved so far in the destination.
    LoadFileNamesToStrings(AFileName, names, false, false);
    for (const QString& name : names) {
        const QString source = JoinPath(mask.FFolder, name);
        const QString target = JoinPath(aDestinationDir, name);
        // A dangling link at the target is refused too, since QFileInfo::exists reports false for
        // it.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            throw EInOutError(QStringLiteral("TkvFile.MoveFileToDir -> ") + target
                              + QStringLiteral(": Datei existiert bereits"));
        QFile f(source);
        if (!f.rename(target))
            throw EInOutError(QStringLiteral("TkvFile.MoveFileToDir -> ") + source
                              + QStringLiteral(" -> ") + target + QStringLiteral(": ")
                              + f.errorString());
    }
    return true;
}

void TkvFile::LoadFileNamesToStrings(const QString& AFileName, TStringList& aStrings,
                                     bool aVerzeichnisseZeigen, bool aRekursiv)
{
    QStringList names;
    CollectFileNames(SplitMask(AFileName), names, aVerzeichnisseZeigen, aRekursiv, 0);
    FillList(aStrings, names);
}

void TkvFile::LoadDirNamesToStrings(const QString& AFileName, TStringList& aStrings,
                                    bool aRekursiv, bool aIncludePunktVerzeichnisse)
{
    QStringList names;
    CollectDirNames(SplitMask(AFileName), names, aRekursiv, aIncludePunktVerzeichnisse, 0);
    FillList(aStrings, names);
}

QString TkvFile::GetTempFileName(const QString& aPrefix)
{
    // The prefix is part of a name, never a path.
    QString prefix = aPrefix;
    prefix.remove(QLatin1Char('/'));
    prefix.remove(QLatin1Char('\\'));
    // QTemporaryFile replaces the XXXXXX with characters that make the name unique in the system
    // temp folder. With auto-remove off, the empty file stays on disk after f is destroyed, and
    // the caller owns it and must delete it.
    QTemporaryFile f(QDir(QDir::tempPath()).filePath(prefix + QStringLiteral("XXXXXX.tmp")));
    f.setAutoRemove(false);
    if (!f.open())
        throw EInOutError(QStringLiteral("TkvFile.GetTempFileName -> ") + f.errorString());
    const QString name = f.fileName();
    f.close();
    return name;
}

bool TkvFile::SaveStream(QIODevice* aStream, const QString& aFilenameFullpath)
{
    CheckArgumentNotNil(aStream, QStringLiteral("TkvFile.SaveStream"), QStringLiteral("aStream"));
    // Random-access sources are rewound so the whole stream is saved whatever its position;
    // sequential ones are copied from where they stand.
    if (!aStream->isSequential())
        aStream->seek(0);
    qint64 copied = 0;
    const SaveFileResult saved =
        SaveFileSafely(aFilenameFullpath, [&](QIODevice& aOut, QString&) {
            while (aStream->isReadable()) {
                const QByteArray chunk = aStream->read(kStreamChunk);
                if (chunk.isEmpty())
                    break;
                // A short write ends the copy with false, so the save fails and its reason goes
                // into the thrown EInOutError.
                if (aOut.write(chunk) != chunk.size())
                    return false; // the save has the reason
                copied += chunk.size();
            }
            return true;
        });
    if (!saved)
        throw EInOutError(QStringLiteral("TkvFile.SaveStream -> ") + aFilenameFullpath
                          + QStringLiteral(": ") + saved.Reason);
    // The file is written even for an empty source, but the result is true only when at least one
    // byte was copied.
    return copied > 0;
}

bool TkvFile::FileContainsOnlyNullChars(const QString& aFilenameFullpath)
{
    QFile f(aFilenameFullpath);
    if (!QFileInfo(aFilenameFullpath).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    qint64 total = 0;
    while (true) {
        const QByteArray chunk = f.read(kNullScanChunk);
        if (chunk.isEmpty())
            break;
        total += chunk.size();
        for (char c : chunk)
            if (c != 0)
                return false;
    }
    // An empty file gives false, as does a read error that ended the loop early.
    return total > 0 && f.error() == QFileDevice::NoError;
}
