/*
 * Reads and writes ZIP archives through TZipFile, with either a file name or a stream as the
 * source. Setting one source clears the other. TkvZipAb keeps a nesting count: the first open
 * creates the TZipFile and clears the result lists, and the last close saves the archive and
 * reports the members added meanwhile. Each public operation brackets itself with OpenScope, so
 * calls made inside an outer OpenArchive share one open archive. Extraction filters members by
 * include and skip masks and applies entry and size limits before writing anything. It refuses
 * unsafe names, symbolic links and targets outside the destination, then applies the overwrite
 * mode. The static TkvZip helpers build a fresh TkvZipAb for each call.
 */
#include "services/zip_wrapper.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/zip_archive.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

TkvZipAb::TkvZipAb() = default;
TkvZipAb::~TkvZipAb()
{
    // An archive still open here is discarded, not saved, so changes never closed out are not
    // written.
    if (fZip && fZip->IsOpen())
        fZip->Discard();
}

void TkvZipAb::SetZipFileName(const QString& aName)
{
    fZipFileName = aName;
    // An empty name keeps the current stream, so clearing the name alone does not remove the
    // source.
    if (!aName.isEmpty())
        fZipStream = nullptr;
}

void TkvZipAb::SetZipStream(QIODevice* aStream)
{
    fZipStream = aStream;
    if (aStream)
        fZipFileName.clear();
}

void TkvZipAb::SetExtractModes(TkvZipExtractOverwriteMode aOverwrite, TkvZipExtractPathMode aPath)
{
    fExtractOverwriteMode = aOverwrite;
    fExtractPathMode = aPath;
}

// Only the outermost open (count 0) resets the lists and creates the TZipFile; nested opens just
// raise the count.
void TkvZipAb::OpenArchive()
{
    if (fZipFileName.isEmpty() && !fZipStream)
        RaiseKvException(QStringLiteral("TkvZipAb.PushOpenArchive"),
                         QStringLiteral("Keine ZIP-Datei oder Stream angegeben"));
    if (fPushOpenCount == 0) {
        fExtractedFiles.clear();
        fCompressedFiles.clear();
        fCompressedItemQueue.clear();
        fErrorFiles.clear();
        fFailedFiles.clear();
        fLogdata.clear();
        fZip = std::make_unique<TZipFile>();
        if (!fZipFileName.isEmpty()) {
            // An existing file opens for reading and writing; a missing one is opened for writing,
            // to be created.
            fZip->Open(fZipFileName, QFileInfo::exists(fZipFileName) ? TZipMode::zmReadWrite
                                                                    : TZipMode::zmWrite);
        } else {
            // The stream is rewound so the archive is read from its first byte, wherever an
            // earlier user left the position.
            fZipStream->seek(0);
            fZip->Open(fZipStream, TZipMode::zmReadWrite);
        }
    }
    ++fPushOpenCount;
}

void TkvZipAb::CloseArchive()
{
    --fPushOpenCount;
    // An unbalanced close resets the count to 0 before throwing, so the next open starts fresh.
    if (fPushOpenCount < 0) {
        fPushOpenCount = 0;
        RaiseKvException(QStringLiteral("TkvZipAb.PopCloseArchive"),
                         QStringLiteral("Archiv bereits geschlossen"));
    }
    if (fPushOpenCount == 0) {
        if (fZipFileName.isEmpty() && !fZipStream) {
            // The source was removed while the archive was open, so there is nothing to save to;
            // the archive is dropped.
            fZip->Discard();
            RaiseKvException(QStringLiteral("TkvZipAb.PopCloseArchive"),
                             QStringLiteral("Kein ZipName oder Stream vorhanden"));
        }
        // Saving ends the action of every member added meanwhile.
        const QStringList lQueue = std::exchange(fCompressedItemQueue, QStringList());
        // The queue was emptied before saving, so if Close throws, no end events fire for those
        // members.
        fZip->Close();
        fZip.reset();
        if (!lQueue.isEmpty()) {
            // 100 percent is reported once, and only when members were added, before the end event
            // of each added member.
            DoTotalPercentDone(100);
            for (const QString& lName : lQueue)
                DoFileActionEnd(lName);
        }
    }
}

void TkvZipAb::DoFileActionBegin(const QString& aFileName)
{
    Log(QStringLiteral("DoFileActionBegin ") + aFileName);
    if (OnFileActionBegin)
        OnFileActionBegin(nullptr, aFileName);
}

void TkvZipAb::DoFileActionEnd(const QString& aFileName)
{
    Log(QStringLiteral("DoFileActionEnd ") + aFileName);
    if (OnFileActionEnd)
        OnFileActionEnd(nullptr, aFileName);
}

void TkvZipAb::DoTotalPercentDone(int aPercent)
{
    Log(QStringLiteral("DoTotalPercentDone ") + QString::number(aPercent));
    if (OnTotalPercentDone)
        OnTotalPercentDone(nullptr, aPercent);
}

void TkvZipAb::DoZipFilePercentDone(const QString& aFileName, int aPercent)
{
    Log(QStringLiteral("DoZipFilePercentDone ") + QString::number(aPercent) + QLatin1Char(' ')
        + aFileName);
    if (OnZipFilePercentDone)
        OnZipFilePercentDone(nullptr, aFileName, aPercent);
}

// fCompressedFiles lets AddFiles count its own additions; the queue feeds the end events fired
// when the archive is saved.
void TkvZipAb::Compressed(const QString& aNameInZip)
{
    fCompressedFiles.append(aNameInZip);
    fCompressedItemQueue.append(aNameInZip);
}

namespace {
// Opens on entry, closes on exit; an exception discards nothing written
// before but keeps the open count balanced.
class OpenScope {
public:
    explicit OpenScope(TkvZipAb& aZip)
        : FZip(aZip)
    {
        FZip.OpenArchive();
    }
    // Throwing is allowed so a close error reaches the caller. During unwinding the close error is
    // swallowed, so the first exception is not replaced by std::terminate.
    ~OpenScope() noexcept(false)
    {
        if (std::uncaught_exceptions() > 0) {
            try {
                FZip.CloseArchive();
            } catch (...) {
            }
        } else {
            FZip.CloseArchive();
        }
    }

private:
    TkvZipAb& FZip;
};
} // namespace

int TkvZipAb::Count()
{
    OpenScope lScope(*this);
    return fZip->FileCount();
}

void TkvZipAb::FilenamesToStrings(QStringList& aNames)
{
    OpenScope lScope(*this);
    aNames = fZip->FileNames();
}

QString TkvZipAb::FilenameFromIndex(int aIndex)
{
    OpenScope lScope(*this);
    // An index out of range gives an empty name instead of an exception.
    if (aIndex < 0 || aIndex >= fZip->FileCount())
        return QString();
    return fZip->FileName(aIndex);
}

bool TkvZipAb::MatchesMask(const QString& aName, const QString& aMask)
{
    // The wildcard is converted unanchored and then anchored, so the whole text must match,
    // ignoring case. It is tried on the full path and on the last segment, so a mask such as
    // "*.kvg" also picks "sub/a.KVG".
    const QRegularExpression lRe(QRegularExpression::wildcardToRegularExpression(
                                     aMask, QRegularExpression::UnanchoredWildcardConversion),
                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression lAnchored(QRegularExpression::anchoredPattern(lRe.pattern()),
                                       QRegularExpression::CaseInsensitiveOption);
    const QString lLast = aName.section(QLatin1Char('/'), -1);
    return lAnchored.match(aName).hasMatch() || lAnchored.match(lLast).hasMatch();
}

QString TkvZipAb::UnsafeMemberReason(const QString& aStoredName)
{
    // An empty reason means the name is acceptable. The drive check ("C:x") runs before the
    // general colon check only to give the more specific reason.
    if (aStoredName.isEmpty())
        return QStringLiteral("leerer Name");
    if (aStoredName.contains(QLatin1Char('\\')))
        return QStringLiteral("umgekehrter Schrägstrich im Namen");
    if (aStoredName.startsWith(QLatin1Char('/')))
        return QStringLiteral("absoluter Pfad");
    if (aStoredName.size() >= 2 && aStoredName.at(1) == QLatin1Char(':'))
        return QStringLiteral("Laufwerksangabe");
    if (aStoredName.contains(QLatin1Char(':')))
        return QStringLiteral("Doppelpunkt im Namen");
    const QStringList lParts = aStoredName.split(QLatin1Char('/'));
    // Only a whole ".." segment is refused: "a/../b" fails, "a..b" passes.
    for (const QString& lPart : lParts)
        if (lPart == QLatin1String(".."))
            return QStringLiteral("\"..\" im Pfad");
    return QString();
}

void TkvZipAb::Refuse(const QString& aName, const QString& aWhy)
{
    Log(QStringLiteral("     AbbreviaProcessItemFailureEvent - Extract") + aName + QStringLiteral(" (")
        + aWhy + QLatin1Char(')'));
    // The name counts as an error and is taken off the extracted list.
    fErrorFiles.append(aName);
    fExtractedFiles.removeAll(aName);
}

bool TkvZipAb::MayOverwrite(const QString& aTarget, const QDateTime& aMemberTime)
{
    // A missing target may always be written. With IfNewer the member's time must be valid and
    // strictly later, so equal times keep the file.
    if (!QFileInfo::exists(aTarget))
        return true;
    switch (fExtractOverwriteMode) {
    case TkvZipExtractOverwriteMode::Never:
        return false;
    case TkvZipExtractOverwriteMode::Always:
        return true;
    case TkvZipExtractOverwriteMode::IfNewer:
        return aMemberTime.isValid() && aMemberTime > QFileInfo(aTarget).lastModified();
    }
    RaiseKvException(QStringLiteral("TkvZipAb.AbbreviaConfirmOverwriteEvent"),
                     QStringLiteral("ExtractOverwriteMode ungueltig"));
}

int TkvZipAb::ExtractFiles(const QStringList& aMasks, const QStringList& aSkipMasks,
                           const QString& aDestDir)
{
    Log(QStringLiteral("TkvZipAb.ExtractFiles"));
    // The path mode is checked before the archive is opened, so a bad mode opens nothing.
    if (fExtractPathMode != TkvZipExtractPathMode::NoPath
        && fExtractPathMode != TkvZipExtractPathMode::RestorePath)
        RaiseKvException(QStringLiteral("TkvZipAb.SetExtractModeToZipObject"),
                         QStringLiteral("Ungültiger Wert für ExtractPathMode"));
    OpenScope lScope(*this);
    QDir().mkpath(aDestDir);
    // The canonical path resolves symbolic links, so all later containment checks compare real
    // paths. It is empty when the folder could not be made.
    const QString lRoot = QFileInfo(aDestDir).canonicalFilePath();
    if (lRoot.isEmpty())
        RaiseKvException(QStringLiteral("TkvZipAb.ExtractFiles"),
                         QStringLiteral("Zielordner nicht vorhanden: ") + aDestDir);
    const int lCount = fZip->FileCount();
    // A member is wanted when any include mask matches and no skip mask does. An empty include
    // list selects nothing.
    auto Wanted = [&](const QString& aName) {
        bool lWanted = false;
        for (const QString& lMask : aMasks)
            lWanted = lWanted || MatchesMask(aName, lMask);
        for (const QString& lMask : aSkipMasks)
            lWanted = lWanted && !MatchesMask(aName, lMask);
        return lWanted;
    };
    // Limits of 0 or less are off. The entry limit counts every entry, including folders and
    // unwanted members.
    if (fUnpackLimits.MaxEntries > 0 && lCount > fUnpackLimits.MaxEntries)
        throw EZipUnpackLimit(QStringLiteral("Das Archiv hat zu viele Einträge: %1, höchstens %2")
                                .arg(lCount)
                                .arg(fUnpackLimits.MaxEntries));
    // Declared sizes of the wanted files are summed, and the check runs after each one. With a
    // limit of 100 and sizes 60 and 50, the second throws before anything is written.
    if (fUnpackLimits.MaxTotalBytes > 0) {
        qint64 lTotal = 0;
        for (int i = 0; i < lCount; ++i) {
            const ZipEntryInfo lInfo = fZip->Info(i);
            if (!lInfo.IsDirectory && Wanted(lInfo.Name))
                lTotal += lInfo.Size;
            if (lTotal > fUnpackLimits.MaxTotalBytes)
                throw EZipUnpackLimit(
                    QStringLiteral("Das Archiv ist entpackt zu groß: mehr als %1 Bytes").arg(fUnpackLimits.MaxTotalBytes));
        }
    }
    for (int i = 0; i < lCount; ++i) {
        const ZipEntryInfo lInfo = fZip->Info(i);
        // TZipFile keeps names as stored except "\" -> "/"; ask the raw form
        // through the name as well.
        const QString lName = lInfo.Name;
        if (!Wanted(lName))
            continue;
        Log(QStringLiteral("     AbbreviaConfirmProcessItemEvent - Extract - ") + lName);
        // Safe folder entries are skipped because the folders of files are made on demand; an
        // unsafe folder name is still refused below.
        if (lInfo.IsDirectory && UnsafeMemberReason(lName).isEmpty())
            continue;
        QString lWhy = UnsafeMemberReason(lName);
        if (lWhy.isEmpty() && lInfo.IsSymLink)
            lWhy = QStringLiteral("symbolische Verknüpfung");
        if (!lWhy.isEmpty()) {
            Refuse(lName, lWhy);
            continue;
        }
        // NoPath keeps only the last segment, so "a/x" and "b/x" reach the same target and the
        // overwrite mode decides.
        const QString lRelative = fExtractPathMode == TkvZipExtractPathMode::RestorePath
                                      ? lName
                                      : lName.section(QLatin1Char('/'), -1);
        const QString lTarget = QDir::cleanPath(lRoot + QLatin1Char('/') + lRelative);
        // Resolve the folder on the way: an existing symbolic link inside the
        // destination must not lead outside it.
        const QString lParent = QFileInfo(lTarget).absolutePath();
        QDir().mkpath(lParent);
        const QString lRealParent = QFileInfo(lParent).canonicalFilePath();
        // The root plus "/" prefix keeps "/dest2" from passing as inside "/dest". The real parent
        // catches a linked folder leading out. The target must not itself be a link that would be
        // written through.
        if (!lTarget.startsWith(lRoot + QLatin1Char('/')) || lRealParent.isEmpty()
            || (lRealParent != lRoot && !lRealParent.startsWith(lRoot + QLatin1Char('/')))
            || QFileInfo(lTarget).isSymLink()) {
            Refuse(lName, QStringLiteral("Ziel außerhalb des Zielordners"));
            continue;
        }
        // A member kept back by the overwrite mode is only logged, not counted as an error.
        if (!MayOverwrite(lTarget, lInfo.Modified)) {
            Log(QStringLiteral("     AbbreviaConfirmOverwriteEvent - ") + lTarget + QLatin1Char(' ')
                + lName);
            continue;
        }
        DoFileActionBegin(lTarget);
        try {
            fZip->ExtractToFile(i, lTarget);
            fExtractedFiles.append(lTarget);
            DoZipFilePercentDone(lTarget, 100);
        } catch (const Exception& e) {
            Refuse(lName, e.Message());
            fFailedFiles.append({lName, e.Message()});
        }
        DoFileActionEnd(lTarget);
        // The percentage uses the entry index over all entries. With 4 entries, finishing index 1
        // reports 50; skipped members report nothing.
        DoTotalPercentDone(lCount ? (i + 1) * 100 / lCount : 100);
    }
    // The list was cleared only at the outermost open, so inside an outer OpenArchive earlier
    // extractions are counted too.
    return int(fExtractedFiles.size());
}

int TkvZipAb::ExtractFiles(const TStringList* aMasks, const TStringList* aSkipMasks,
                           const QString& aDestDir)
{
    // The include list must not be null; a null skip list means no skip masks.
    CheckArgumentNotNil(aMasks, QStringLiteral("TkvZipAb.ExtractFiles"),
                        QStringLiteral("aFilenamesToExtract"));
    return ExtractFiles(aMasks->ToQStringList(),
                        aSkipMasks ? aSkipMasks->ToQStringList() : QStringList(), aDestDir);
}

int TkvZipAb::ExtractAllFiles(const QString& aDestDir)
{
    // The one mask "*.*" stands for every member.
    return ExtractFiles({QStringLiteral("*.*")}, {}, aDestDir);
}

// The member is found by exact name through IndexOf. Writing goes to a stream, not to disk, so
// none of the path checks apply.
bool TkvZipAb::ExtractFile(const QString& aMemberName, QIODevice& aStream)
{
    OpenScope lScope(*this);
    const int lIndex = fZip->IndexOf(aMemberName);
    if (lIndex < 0)
        return false;
    fZip->Read(lIndex, aStream);
    return true;
}

int TkvZipAb::AddFiles(const QStringList& aMasks, const QStringList& aSkipMasks,
                       const QString& aBaseDir)
{
    if (fAddFilesPathMode != TkvZipAddFilesPathMode::NoPath
        && fAddFilesPathMode != TkvZipAddFilesPathMode::StorePath)
        RaiseKvException(QStringLiteral("TkvZipAb.SetStoreModeToZipObject"),
                         QStringLiteral("Ungültiger Wert für AddFilesPathMode"));
    OpenScope lScope(*this);
    const int lBefore = int(fCompressedFiles.size());
    const QDir lBase(aBaseDir);
    // StorePath walks subfolders and stores relative paths; NoPath takes only the folder's own
    // files, stored under their file names.
    QDirIterator lIt(aBaseDir, QDir::Files,
                     fAddFilesPathMode == TkvZipAddFilesPathMode::StorePath
                         ? QDirIterator::Subdirectories
                         : QDirIterator::NoIteratorFlags);
    while (lIt.hasNext()) {
        const QString lFile = lIt.next();
        const QString lRelative = lBase.relativeFilePath(lFile);
        bool lWanted = false;
        for (const QString& lMask : aMasks)
            lWanted = lWanted || MatchesMask(lRelative, lMask);
        for (const QString& lMask : aSkipMasks)
            lWanted = lWanted && !MatchesMask(lRelative, lMask);
        if (!lWanted)
            continue;
        const QString lName = fAddFilesPathMode == TkvZipAddFilesPathMode::StorePath
                                  ? lRelative
                                  : QFileInfo(lFile).fileName();
        Log(QStringLiteral("     AbbreviaConfirmProcessItemEvent - Add - ") + lName);
        // The file is read when the archive is saved.
        const qint64 lSize = QFileInfo(lFile).size();
        // The size is taken now, while the file is read only at save time. A file of 2500 bytes at
        // position 1000 reports 40; an empty file reports 100.
        fZip->AddFromDisk(lFile, lName, [this, lName, lSize](const QString&, qint64 aPosition) {
            DoZipFilePercentDone(lName, lSize > 0 ? int(aPosition * 100 / lSize) : 100);
        });
        Compressed(lName);
    }
    // The difference counts only this call's additions, even inside an outer open.
    return int(fCompressedFiles.size()) - lBefore;
}

int TkvZipAb::AddFiles(const QString& aMasks, const QString& aSkipMasks, const QString& aBaseDir)
{
    // Masks are separated by ";" and empty parts are dropped, so "*.kvg;;*.ini" gives two masks.
    return AddFiles(aMasks.split(QLatin1Char(';'), Qt::SkipEmptyParts),
                    aSkipMasks.split(QLatin1Char(';'), Qt::SkipEmptyParts), aBaseDir);
}

int TkvZipAb::AddFiles(const TStringList* aMasks, const TStringList* aSkipMasks,
                       const QString& aBaseDir)
{
    CheckArgumentNotNil(aMasks, QStringLiteral("TkvZipAb.AddFiles"),
                        QStringLiteral("aFilenamesToAdd"));
    return AddFiles(aMasks->ToQStringList(),
                    aSkipMasks ? aSkipMasks->ToQStringList() : QStringList(), aBaseDir);
}

bool TkvZipAb::AddFile(const QString& aFileName, const QString& aNameInZip)
{
    OpenScope lScope(*this);
    fZip->AddFromDisk(aFileName, aNameInZip);
    Compressed(aNameInZip);
    return true;
}

bool TkvZipAb::AddFile(QIODevice& aStream, const QString& aNameInZip)
{
    OpenScope lScope(*this);
    fZip->Add(aStream, aNameInZip);
    Compressed(aNameInZip);
    return true;
}

void TkvZipAb::TextfileToStrings(const QString& aMemberName, QStringList& aLines)
{
    aLines.clear();
    OpenScope lScope(*this);
    // An empty archive leaves the list empty.
    if (fZip->FileCount() == 0)
        return;
    // An empty member name means the first member; an unknown name leaves the list empty.
    const int lIndex = aMemberName.isEmpty() ? 0 : fZip->IndexOf(aMemberName);
    if (lIndex < 0)
        return;
    QString lText = QString::fromUtf8(fZip->Read(lIndex));
    // CRLF becomes LF and one final line break is dropped, so "a\r\nb\r\n" gives "a" and "b". An
    // empty text gives no lines rather than one empty line.
    lText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lText.endsWith(QLatin1Char('\n')))
        lText.chop(1);
    if (!lText.isEmpty())
        aLines = lText.split(QLatin1Char('\n'));
}

void TkvZipAb::StringsToTextfile(const QString& aMemberName, const QStringList& aLines)
{
    OpenScope lScope(*this);
    QString lText;
    for (const QString& lLine : aLines)
        lText += lLine + QStringLiteral("\r\n");
    fZip->Add(lText.toUtf8(), aMemberName);
    Compressed(aMemberName);
}

// --- TkvZip -------------------------------------------------------------

int TkvZip::ExtractFiles(const QString& aZipFile, const QStringList& aMasks,
                         const QString& aDestDir, TkvZipExtractOverwriteMode aOverwrite,
                         TkvZipExtractPathMode aPath)
{
    // Each helper call makes its own TkvZipAb, so the archive is opened, and for additions saved,
    // within this call.
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    lZip.SetExtractModes(aOverwrite, aPath);
    return lZip.ExtractFiles(aMasks, {}, aDestDir);
}

int TkvZip::ExtractFiles(const QString& aZipFile, const TStringList* aMasks,
                         const QString& aDestDir, TkvZipExtractOverwriteMode aOverwrite,
                         TkvZipExtractPathMode aPath)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    lZip.SetExtractModes(aOverwrite, aPath);
    return lZip.ExtractFiles(aMasks, nullptr, aDestDir);
}

int TkvZip::ExtractFiles(QIODevice& aZipStream, const QStringList& aMasks,
                         const QStringList& aSkipMasks, const QString& aDestDir,
                         TkvZipExtractOverwriteMode aOverwrite, TkvZipExtractPathMode aPath,
                         QStringList* aErrors, const TkvZipUnpackLimits& aLimits,
                         QList<TkvZipFailedMember>* aFailed)
{
    // The stream form alone applies unpack limits and hands out the refused and failed members.
    TkvZipAb lZip;
    lZip.SetZipStream(&aZipStream);
    lZip.SetExtractModes(aOverwrite, aPath);
    lZip.SetUnpackLimits(aLimits);
    const int lCount = lZip.ExtractFiles(aMasks, aSkipMasks, aDestDir);
    if (aErrors)
        *aErrors = lZip.ErrorFiles();
    if (aFailed)
        *aFailed = lZip.FailedFiles();
    return lCount;
}

int TkvZip::ExtractFilesLog(const QString& aZipFile, const QStringList& aMasks,
                            const QString& aDestDir, QStringList& aLog)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    lZip.SetExtractModes(TkvZipExtractOverwriteMode::Always, TkvZipExtractPathMode::RestorePath);
    const int lCount = lZip.ExtractFiles(aMasks, {}, aDestDir);
    aLog = lZip.LogData();
    return lCount;
}

int TkvZip::ExtractAllFiles(const QString& aZipFile, const QString& aDestDir)
{
    return ExtractFiles(aZipFile, {QStringLiteral("*.*")}, aDestDir);
}

bool TkvZip::ExtractFile(QIODevice& aZipStream, const QString& aMemberName, QIODevice& aStream)
{
    // Any exception, from opening or reading, becomes false.
    try {
        TkvZipAb lZip;
        lZip.SetZipStream(&aZipStream);
        return lZip.ExtractFile(aMemberName, aStream);
    } catch (...) {
        return false;
    }
}

void TkvZip::TextfileToStrings(const QString& aZipFile, const QString& aMemberName,
                               QStringList& aLines)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    lZip.TextfileToStrings(aMemberName, aLines);
}

void TkvZip::TextfileToStrings(QIODevice& aZipStream, const QString& aMemberName,
                               QStringList& aLines)
{
    TkvZipAb lZip;
    lZip.SetZipStream(&aZipStream);
    lZip.TextfileToStrings(aMemberName, aLines);
}

QString TkvZip::TextfileToString(const QString& aZipFile, const QString& aMemberName)
{
    QStringList lLines;
    TextfileToStrings(aZipFile, aMemberName, lLines);
    // The lines are joined with CRLF and without a final line break.
    return lLines.join(QStringLiteral("\r\n"));
}

void TkvZip::StringsToTextfile(const QString& aZipFile, const QString& aMemberName,
                               const QStringList& aLines)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    lZip.StringsToTextfile(aMemberName, aLines);
}

int TkvZip::AddFiles(const QString& aZipFile, const QStringList& aMasks,
                     const QStringList& aSkipMasks, const QString& aBaseDir,
                     TkvZipAddFilesPathMode aMode)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    lZip.SetAddFilesPathMode(aMode);
    return lZip.AddFiles(aMasks, aSkipMasks, aBaseDir);
}

int TkvZip::AddFiles(const QString& aZipFile, const TStringList* aMasks,
                     const TStringList* aSkipMasks, const QString& aBaseDir,
                     TkvZipAddFilesPathMode aMode)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    lZip.SetAddFilesPathMode(aMode);
    return lZip.AddFiles(aMasks, aSkipMasks, aBaseDir);
}

int TkvZip::AddFiles(QIODevice& aZipStream, const QStringList& aMasks,
                     const QStringList& aSkipMasks, const QString& aBaseDir)
{
    // Without a mode, relative paths are stored.
    return AddFiles(aZipStream, aMasks, aSkipMasks, aBaseDir, TkvZipAddFilesPathMode::StorePath);
}

int TkvZip::AddFiles(QIODevice& aZipStream, const QStringList& aMasks,
                     const QStringList& aSkipMasks, const QString& aBaseDir,
                     TkvZipAddFilesPathMode aMode)
{
    TkvZipAb lZip;
    lZip.SetZipStream(&aZipStream);
    lZip.SetAddFilesPathMode(aMode);
    return lZip.AddFiles(aMasks, aSkipMasks, aBaseDir);
}

int TkvZip::AddFilesLog(const QString& aZipFile, const QStringList& aMasks,
                        const QStringList& aSkipMasks, const QString& aBaseDir, QStringList& aLog)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    lZip.SetAddFilesPathMode(TkvZipAddFilesPathMode::StorePath);
    const int lCount = lZip.AddFiles(aMasks, aSkipMasks, aBaseDir);
    aLog = lZip.LogData();
    return lCount;
}

int TkvZip::AddFiles(QIODevice& aZipStream, const TkvZipAddFileParams& aParams)
{
    TkvZipAb lZip;
    lZip.SetZipStream(&aZipStream);
    lZip.SetAddFilesPathMode(aParams.AddFilesPathMode);
    // The caller's callbacks receive the progress and the begin and end events of this one call.
    lZip.OnZipFilePercentDone = aParams.ZipFilePercentDone;
    lZip.OnTotalPercentDone = aParams.ZipTotalPercentDone;
    lZip.OnFileActionBegin = aParams.ZipFileActionBegin;
    lZip.OnFileActionEnd = aParams.ZipFileActionEnd;
    return lZip.AddFiles(aParams.FilenamesToAdd, aParams.FilenamesToSkip, aParams.BaseDir);
}

bool TkvZip::AddFile(const QString& aZipFile, const QString& aFileName)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    // The file is stored under its file name alone, without its folder.
    return lZip.AddFile(aFileName, QFileInfo(aFileName).fileName());
}

bool TkvZip::AddFile(QIODevice& aZipStream, QIODevice& aStream, const QString& aNameInZip)
{
    TkvZipAb lZip;
    lZip.SetZipStream(&aZipStream);
    return lZip.AddFile(aStream, aNameInZip);
}

bool TkvZip::AddFile(const QString& aZipFile, QIODevice& aStream, const QString& aNameInZip)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    // Folder parts are cut at both "/" and "\", so only the last segment names the member.
    return lZip.AddFile(aStream, aNameInZip.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1));
}

bool TkvZip::AddTextFile(const QString& aZipFile, const QString& aText, const QString& aNameInZip)
{
    TkvZipAb lZip;
    lZip.SetZipFileName(aZipFile);
    // The text is split at CRLF, and each part is written back with a CRLF ending.
    lZip.StringsToTextfile(aNameInZip, aText.split(QStringLiteral("\r\n")));
    return true;
}
