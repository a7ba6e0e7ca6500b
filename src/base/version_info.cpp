/*
 * Supplies version numbers for the running program and for program files. The running program's
 * values come from the LPL_VERSION_* build macros and from QCoreApplication. Other files are read
 * in chunks until the embedded block's marker turns up, and its STX-separated key=value entries
 * are collected into a hash with lower-case keys. TVersionInfo holds one such hash as an optional
 * block, answers key lookups from it and pushes the values into up to eight linked QObjects by
 * property, refreshing them whenever the file or a link changes. In TVersionInfo an empty name
 * means the running program, while FileVersionText returns an empty text for it.
 */
#include "base/version_info.h"

#include "base/conversions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "base/exceptions.h"

#ifndef LPL_VERSION_TEXT
// Only LPL_VERSION_TEXT is tested, so a build that defines it must also define MAJOR, MINOR and
// PATCH, which the block below needs.
#define LPL_VERSION_TEXT "0.0.0"
#define LPL_VERSION_MAJOR 0
#define LPL_VERSION_MINOR 0
#define LPL_VERSION_PATCH 0
#endif

// Two levels are needed so that a macro argument is expanded to its number before # turns it into
// text.
#define LPL_STR2(x) #x
#define LPL_STR(x) LPL_STR2(x)

namespace {

// The version block carried by every program file built from this code:
// STX "LPLVERINFO" STX, key=value entries each ended by STX, then ETX.
// FileVersionText finds it by reading a file's bytes.
[[gnu::used]] const char kEmbeddedVersionBlock[] =
    "\x02LPLVERINFO\x02"
    "FileVersion=" LPL_STR(LPL_VERSION_MAJOR) "." LPL_STR(LPL_VERSION_MINOR) "." LPL_STR(
        LPL_VERSION_PATCH) ".0\x02"
    "ProductVersion=" LPL_STR(LPL_VERSION_MAJOR) "." LPL_STR(LPL_VERSION_MINOR) "." LPL_STR(
        LPL_VERSION_PATCH) ".0\x02"
    "\x03";

// Upper bound for a block's payload between marker and ETX; the scan itself reads the file in 1
// MiB chunks.
constexpr qsizetype kMaxBlockSize = 4096;
constexpr qint64 kScanChunk = 1 << 20;

// Index 0..7 here corresponds to VersionKey 1..8, hence the aIndex - 1 at every access.
const char* const kKeyNames[TVersionInfo::kKeyCount] = {
    "CompanyName",  "FileDescription",  "FileVersion", "InternalName",
    "LegalCopyRight", "OriginalFileName", "ProductName", "ProductVersion"};

// Built at run time, so that this search text itself does not occur in the
// program's bytes as one piece.
QByteArray BlockMarker()
{
    // Its bytes equal the opening of kEmbeddedVersionBlock, so scanning a file built from this
    // code stops at that block.
    QByteArray m;
    m.append('\x02');
    m.append("LPLVER");
    m.append("INFO");
    m.append('\x02');
    return m;
}

// The first four components of a version text, missing ones as 0.
QString FourComponents(const QString& aVersion)
{
    QStringList parts = aVersion.split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return QStringList(parts.mid(0, 4)).join(QLatin1Char('.'));
}

QString OwnProgramPath()
{
    // Without a QCoreApplication instance there is no own path, and callers treat the result as
    // unknown.
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

bool IsOwnProgram(const QString& aFileName)
{
    // An empty name stands for the running program.
    if (aFileName.isEmpty())
        return true;
    const QString own = OwnProgramPath();
    // Canonical paths make different spellings of the same file, such as relative paths or links,
    // compare equal.
    return !own.isEmpty()
        && QFileInfo(aFileName).canonicalFilePath() == QFileInfo(own).canonicalFilePath();
}

// The running program's block is built from the build version and application metadata rather than
// read from its own bytes. Keys are inserted in lower case to match GetKey's lookup. Name,
// description and company appear only when QCoreApplication has them set.
QHash<QString, QString> OwnBlock()
{
    QHash<QString, QString> block;
    const QString version = ProgramVersionText();
    block.insert(QStringLiteral("fileversion"), version);
    block.insert(QStringLiteral("productversion"), version);
    const QString own = OwnProgramPath();
    if (!own.isEmpty()) {
        const QString name = QFileInfo(own).fileName();
        block.insert(QStringLiteral("originalfilename"), name);
        block.insert(QStringLiteral("internalname"), QFileInfo(own).completeBaseName());
    }
    if (QCoreApplication::instance()) {
        if (!QCoreApplication::applicationName().isEmpty()) {
            block.insert(QStringLiteral("productname"), QCoreApplication::applicationName());
            block.insert(QStringLiteral("filedescription"), QCoreApplication::applicationName());
        }
        if (!QCoreApplication::organizationName().isEmpty())
            block.insert(QStringLiteral("companyname"), QCoreApplication::organizationName());
    }
    return block;
}

// Damaged means the marker was found but no ETX followed within kMaxBlockSize bytes.
enum class TScanResult { NoBlock, Found, Damaged };

// Looks for the version block among the file's bytes.
TScanResult ScanFileForBlock(const QString& aFileName, QHash<QString, QString>& aBlock)
{
    QFile f(aFileName);
    // An unreadable or missing file counts as having no block, not as damaged.
    if (!f.open(QIODevice::ReadOnly))
        return TScanResult::NoBlock;
    const QByteArray marker = BlockMarker();
    QByteArray window;
    while (true) {
        const QByteArray chunk = f.read(kScanChunk);
        // An empty read is the end of the file unless the device reports an error, which also ends
        // the scan as NoBlock.
        if (chunk.isEmpty() && f.error() != QFileDevice::NoError)
            return TScanResult::NoBlock;
        const bool atEnd = chunk.isEmpty();
        window += chunk;
        // Only the first occurrence of the marker in the file is used.
        const qsizetype p = window.indexOf(marker);
        if (p >= 0) {
            // Make sure the whole block is in the window.
            while (window.size() - p < kMaxBlockSize + marker.size()) {
                const QByteArray more = f.read(kMaxBlockSize);
                if (more.isEmpty())
                    break;
                window += more;
            }
            // Before this point the window was extended until at least kMaxBlockSize bytes follow
            // the marker, or until the file ran out.
            const qsizetype start = p + marker.size();
            const qsizetype end = window.indexOf('\x03', start);
            // A missing ETX or a payload longer than kMaxBlockSize is reported as Damaged rather
            // than as no block.
            if (end < 0 || end - start > kMaxBlockSize)
                return TScanResult::Damaged;
            const QList<QByteArray> entries = window.mid(start, end - start).split('\x02');
            for (const QByteArray& e : entries) {
                const qsizetype eq = e.indexOf('=');
                if (eq <= 0)
                    continue;
                aBlock.insert(QString::fromUtf8(e.left(eq)).toLower(),
                              QString::fromUtf8(e.mid(eq + 1)));
            }
            return TScanResult::Found;
        }
        if (atEnd)
            return TScanResult::NoBlock;
        // Keep the tail in case the marker straddles two chunks.
        const qsizetype keep = marker.size() - 1;
        if (window.size() > keep) {
            // Keeping marker.size() - 1 bytes means a marker split across two chunks is found in
            // the next round, without matching one twice.
            window = window.right(keep);
        }
    }
}

} // namespace

qint64 VersionTextToNumber(const QString& aText)
{
    static const qint64 kFactors[4] = {10000000000LL, 10000000LL, 10000LL, 1LL};
    const QStringList parts = aText.split(QLatin1Char('.'));
    // Unsigned arithmetic: a component too large for the scheme wraps instead
    // of overflowing (undefined for signed numbers).
    quint64 r = 0;
    for (qsizetype i = 0; i < 4 && i < parts.size(); ++i)
        r += static_cast<quint64>(StrToInt64OrZero(parts.at(i))) * static_cast<quint64>(kFactors[i]);
    return static_cast<qint64>(r);
}

QString ProgramVersionText()
{
    return FourComponents(QStringLiteral(LPL_VERSION_TEXT));
}

qint64 ProgramVersionNumber()
{
    return VersionTextToNumber(ProgramVersionText());
}

QString FileVersionText(const QString& aFileName)
{
    // Unlike TVersionInfo, an empty name here yields an empty text, not the program's version.
    if (aFileName.isEmpty())
        return QString();
    // The running program is answered from the build version without reading its file.
    if (IsOwnProgram(aFileName))
        return ProgramVersionText();
    QHash<QString, QString> block;
    // Both NoBlock and Damaged yield an empty text; only TVersionInfo raises for a damaged block.
    if (ScanFileForBlock(aFileName, block) != TScanResult::Found)
        return QString();
    const QString v = block.value(QStringLiteral("fileversion"));
    return v.isEmpty() ? QString() : FourComponents(v);
}

QString VersionKeyName(int aIndex)
{
    // Valid indexes are 1..8 as in VersionKey; any other index gives an empty name.
    if (aIndex < 1 || aIndex > TVersionInfo::kKeyCount)
        return QString();
    return QLatin1String(kKeyNames[aIndex - 1]);
}

// ---------------------------------------------------------------------------

TVersionInfo::TVersionInfo(QObject* aOwner) : QObject(aOwner)
{
    FLanguageId = kDefaultLanguageId;
    // A new object starts with the running program's block and an empty FileName.
    OpenFile(QString());
}

TVersionInfo::~TVersionInfo() = default;

void TVersionInfo::SetFileName(const QString& aName)
{
    // For an empty name, FileName reports the program's folder, while OpenFile still receives the
    // empty name and so loads the running program's block.
    FFileName = aName.isEmpty() && QCoreApplication::instance()
                    ? QCoreApplication::applicationDirPath()
                    : aName;
    OpenFile(aName);
}

void TVersionInfo::OpenFile(const QString& aName)
{
    // Reset comes first, so a Damaged file that throws leaves no block at all, and the controls
    // are then not refreshed.
    FBlock.reset();
    if (IsOwnProgram(aName)) {
        FBlock = OwnBlock();
    } else {
        QHash<QString, QString> block;
        switch (ScanFileForBlock(aName, block)) {
        case TScanResult::Found: FBlock = block; break;
        case TScanResult::NoBlock: break;
        case TScanResult::Damaged:
            throw Exception(QStringLiteral("Cannot retrieve Version Information for ") + aName);
        }
    }
    // Runs for NoBlock as well, so linked controls are emptied for a file without information.
    RefreshControls();
}

void TVersionInfo::Close()
{
    // The linked controls are not refreshed here and keep their last values.
    FBlock.reset();
    FFileName.clear();
}

QString TVersionInfo::GetKey(const QString& aKeyName) const
{
    if (!FBlock)
        return QString();
    // Keys are lower-cased on both insert and lookup, so names match regardless of case.
    return FBlock->value(aKeyName.toLower());
}

QString TVersionInfo::GetByIndex(int aIndex) const
{
    const QString key = VersionKeyName(aIndex);
    return key.isEmpty() ? QString() : GetKey(key);
}

QString TVersionInfo::FileVersion(int aComponentCount) const
{
    const QString v = GetKey(QStringLiteral("FileVersion"));
    if (aComponentCount < 1)
        return v;
    qsizetype pos = -1;
    for (int k = 0; k < aComponentCount; ++k) {
        pos = v.indexOf(QLatin1Char('.'), pos + 1);
        if (pos < 0)
            return v;
    }
    return v.left(pos);
}

void TVersionInfo::SetLinkedControl(int aIndex, QObject* aControl)
{
    if (aIndex < 1 || aIndex > kKeyCount)
        RaiseIndexOutOfRange(aIndex, QStringLiteral("TVersionInfo.SetLinkedControl"),
                             QStringLiteral("aIndex"));
    // QPointer turns into null when the control is destroyed, and RefreshControls then skips that
    // slot.
    FControls[aIndex - 1] = aControl;
    // A newly linked control shows the current value at once.
    RefreshControls();
}

QObject* TVersionInfo::LinkedControl(int aIndex) const
{
    if (aIndex < 1 || aIndex > kKeyCount)
        return nullptr;
    return FControls[aIndex - 1].data();
}

void TVersionInfo::RefreshControls()
{
    for (int i = 1; i <= kKeyCount; ++i) {
        QObject* c = FControls[i - 1].data();
        if (!c)
            continue;
        const QString value = i == static_cast<int>(VersionKey::FileVersion) ? FileVersion(4)
                                                                                : GetByIndex(i);
        const QMetaObject* mo = c->metaObject();
        // The first of text, title and windowTitle that the control has receives the value; a
        // control with none of them is left unchanged.
        if (mo->indexOfProperty("text") >= 0)
            c->setProperty("text", value);
        else if (mo->indexOfProperty("title") >= 0)
            c->setProperty("title", value);
        else if (mo->indexOfProperty("windowTitle") >= 0) // a window (QWidget)
            c->setProperty("windowTitle", value);
    }
}
