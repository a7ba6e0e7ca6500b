/*
 * Reads the program's command-line parameters and an optional parameter file, and derives the
 * viewer's working file and data directory from them. ProcessArguments gives the real arguments
 * unless SetProcessArguments has injected others. TkvParamStrBaseObject::Init runs in a fixed
 * order: DefineParams registers the allowed prefixes, the leading arguments are taken, a parameter
 * file adds lines for defined prefixes not given yet, and FindWorkingFile picks the working path.
 * The global Tvyn6ViewerParamStr is built on first use, and Vyn6ViewerFile and Vyn6DataDir return
 * what InitViewerFile last stored.
 */
#include "base/command_line.h"
#include "base/path_helpers.h"
#include "base/text_compare.h"

#include "base/conversions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// GetParamValue cuts parameter values to this many characters.
constexpr int kMaxValueLength = 1000;
const QString kViewerDefaultFile = QStringLiteral("vyn6viewer.kvg");

// Arguments set by SetProcessArguments; while the list is non-empty it replaces the real command
// line.
QStringList& InjectedArguments()
{
    static QStringList arguments;
    return arguments;
}

// Removes leading and trailing blanks and control characters.
QString TrimControls(const QString& aText)
{
    qsizetype b = 0;
    qsizetype e = aText.size();
    // Everything at or below U+0020 counts as blank, so tabs, newlines and other control
    // characters are stripped along with spaces.
    while (b < e && aText[b].unicode() <= 0x20)
        ++b;
    while (e > b && aText[e - 1].unicode() <= 0x20)
        --e;
    return aText.mid(b, e - b);
}

// The arguments from the first on, trimmed, up to the first one that is empty
// after trimming.
QStringList LeadingArguments(const QStringList& aCommandLine)
{
    QStringList arguments;
    // Index 0, the program, is skipped. An argument that is blank after trimming ends the list, so
    // "a", " ", "b" gives only "a".
    for (int i = 1; i <= TkvParamStr::count(aCommandLine); ++i) {
        const QString argument = TkvParamStr::StringFromIndex(aCommandLine, i);
        if (argument.isEmpty())
            break;
        arguments.append(argument);
    }
    return arguments;
}

} // namespace

QStringList ProcessArguments()
{
    // An injected list is returned as it is, its element 0 included.
    if (!InjectedArguments().isEmpty())
        return InjectedArguments();
    QStringList arguments = QCoreApplication::arguments();
    // The program file as the system knows it, also when started through PATH.
    if (!arguments.isEmpty())
        arguments[0] = QCoreApplication::applicationFilePath();
    return arguments;
}

void SetProcessArguments(const QStringList& aArguments)
{
    InjectedArguments() = aArguments;
}

// ---------------------------------------------------------------------------
// TkvParamStr

QString TkvParamStr::StringFromIndex(int aIndex)
{
    return StringFromIndex(ProcessArguments(), aIndex);
}

QString TkvParamStr::StringFromIndex(const QStringList& aArguments, int aIndex)
{
    if (aIndex < 0 || aIndex >= aArguments.size())
        return QString();
    return TrimControls(aArguments[aIndex]);
}

int TkvParamStr::count()
{
    return count(ProcessArguments());
}

int TkvParamStr::count(const QStringList& aArguments)
{
    // Counts the arguments after the program, so a list holding only the program gives 0.
    return aArguments.isEmpty() ? 0 : static_cast<int>(aArguments.size() - 1);
}

bool TkvParamStr::Exists(const QString& aParam)
{
    return Exists(ProcessArguments(), aParam);
}

bool TkvParamStr::Exists(const QStringList& aArguments, const QString& aParam)
{
    // Whole trimmed arguments are compared, so "x=" does not match "x=1".
    for (int i = 1; i <= count(aArguments); ++i)
        if (SameTextAscii(StringFromIndex(aArguments, i), aParam))
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// TkvParamStrBaseObject

TkvParamStrBaseObject::TkvParamStrBaseObject() = default;
TkvParamStrBaseObject::~TkvParamStrBaseObject() = default;

void TkvParamStrBaseObject::DefineParams()
{
    AddParamDef(QStringLiteral("ParamFile="));
}

void TkvParamStrBaseObject::Init(const QStringList& aCommandLine)
{
    // State from an earlier Init is dropped first, so calling Init again starts fresh.
    fCommandLine = aCommandLine;
    fParamDefList.Clear();
    fParamDirFilename.clear();

    // Prefixes must be defined before the GetParamValue call below, which throws for an undefined
    // prefix.
    DefineParams();
    fParamStrList = LeadingArguments(fCommandLine);

    // ParamFile= from the command line wins; the predefined file beside the program is tried only
    // when ParamFile= names no existing file.
    const QString named = GetParamValue(QStringLiteral("ParamFile="), QString());
    if (!named.isEmpty() && QFileInfo(named).isFile()) {
        fParamDirFilename = QFileInfo(named).absoluteFilePath();
    } else if (!PredefParamFileName().isEmpty()) {
        const QString predefined = LocalDir() + u'/' + PredefParamFileName();
        if (QFileInfo(predefined).isFile())
            fParamDirFilename = QFileInfo(predefined).absoluteFilePath();
    }
    // The file is loaded after the command line, and LoadParamStrFile skips keys already present,
    // so command-line arguments take precedence.
    if (!fParamDirFilename.isEmpty())
        LoadParamStrFile(fParamDirFilename);

    FindWorkingFile();
}

void TkvParamStrBaseObject::AddParamDef(const QString& aPrefix)
{
    // A duplicate throws, so a subclass that registers a prefix its base already defines fails
    // during Init.
    if (IsParamDefined(aPrefix))
        throw Exception(QStringLiteral("TkvParamStrBaseObject.AddParamDef -> Doppelter Prefix -> ")
                        + aPrefix);
    fParamDefList.Add(aPrefix);
}

bool TkvParamStrBaseObject::IsParamDefined(const QString& aText) const
{
    for (int i = 0; i < fParamDefList.Count(); ++i)
        if (SameTextAscii(fParamDefList[i], aText))
            return true;
    return false;
}

QString TkvParamStrBaseObject::GetParamValue(const QString& aPrefix, const QString& aDefault) const
{
    if (!IsParamDefined(aPrefix))
        throw Exception(
            QStringLiteral("TkvParamStrBaseObject.GetParamValue -> Nicht definierter Prefix: ")
            + aPrefix);
    // The first matching argument wins, and its value is what follows the prefix: "ShowPageNr=3"
    // gives "3". A prefix without "=" matches any argument that starts with it.
    for (const QString& entry : fParamStrList)
        if (StartsWithTextAscii(entry, aPrefix))
            return entry.mid(aPrefix.size()).left(kMaxValueLength);
    return aDefault;
}

QString TkvParamStrBaseObject::FindParam(const QString& aPrefix) const
{
    if (aPrefix.isEmpty())
        return QString();
    // Searches from the end, so the last matching argument is returned here, while GetParamValue
    // takes the first.
    for (qsizetype i = fParamStrList.size() - 1; i >= 0; --i)
        if (StartsWithTextAscii(fParamStrList[i], aPrefix))
            return fParamStrList[i];
    return QString();
}

bool TkvParamStrBaseObject::ParamExists(const QString& aPrefix) const
{
    if (aPrefix.isEmpty())
        return false;
    // Prefixes ending in "=" match any argument starting with them; other names must equal a whole
    // argument, so "DisableSave" does not match "DisableSaveX".
    if (aPrefix.endsWith(u'='))
        return !FindParam(aPrefix).isEmpty();
    for (const QString& entry : fParamStrList)
        if (SameTextAscii(entry, aPrefix))
            return true;
    return false;
}

void TkvParamStrBaseObject::LoadParamStrFile(const QString& aFilename)
{
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("TkvParamStrBaseObject.LoadParamStrFile -> ") + aFilename
                          + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("TkvParamStrBaseObject.LoadParamStrFile -> ") + aFilename
                          + QStringLiteral(": ") + file.errorString());
    TStringList lines;
    lines.LoadFromBytes(bytes);

    for (const QString& rawLine : lines) {
        const QString line = TrimControls(rawLine);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // The key runs up to and including the first "=", or is the whole line. Lines with
        // undefined keys or keys already present are dropped: "ShowPageNr=2" is ignored when
        // "ShowPageNr=5" was given, and a key repeated in the file keeps its first line.
        const QString key = eq < 0 ? line : line.left(eq + 1);
        if (IsParamDefined(key) && !ParamExists(key))
            fParamStrList.append(line);
    }
}

bool TkvParamStrBaseObject::IsParamFile(const QString& aDirFile) const
{
    return !aDirFile.isEmpty() && SameTextUnicode(aDirFile, ParamFile());
}

QString TkvParamStrBaseObject::LocalProgrammFile() const
{
    // Uses element 0 of the stored command line; when it is empty, the running application's path
    // is used, or an empty string without an application.
    const QString program = TkvParamStr::StringFromIndex(fCommandLine, 0);
    if (!program.isEmpty())
        return QFileInfo(program).absoluteFilePath();
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

QString TkvParamStrBaseObject::LocalDir() const
{
    const QString program = TkvParamStr::StringFromIndex(fCommandLine, 0);
    if (!program.isEmpty())
        return WithoutTrailingSeparator(QFileInfo(program).absolutePath());
    if (QCoreApplication::instance())
        return WithoutTrailingSeparator(QCoreApplication::applicationDirPath());
    return WithoutTrailingSeparator(QDir::currentPath());
}

QString TkvParamStrBaseObject::WorkingFileFullPath() const
{
    QString dir = fWorkingFileDir;
    // Trailing separators are removed before a single "/" is added, so "/data/" with "a.kvg" gives
    // "/data/a.kvg".
    while (!dir.isEmpty() && IsPathSeparator(dir.back()))
        dir.chop(1);
    return dir + u'/' + fWorkingFileName;
}

void TkvParamStrBaseObject::FindWorkingFile()
{
    QString candidate;
    // The last argument that is not an option, a name=value pair, a defined parameter or the
    // parameter file becomes the candidate.
    for (const QString& entry : fParamStrList) {
        if (entry.startsWith(u'-') || entry.contains(u'=') || IsParamDefined(entry)
            || IsParamFile(entry))
            continue;
        candidate = entry;
    }
    fWorkingFileName.clear();
    if (candidate.isEmpty()) {
        fWorkingFileDir = WithTrailingSeparator(LocalDir());
        fWorkingFileParamExists = false;
        return;
    }
    fWorkingFileParamExists = true;
    const QFileInfo info(candidate);
    // An existing file is split into directory and name. An existing directory, or any path when
    // WorkingParamIsDirectory() is true, becomes the directory with no name. Any other path is
    // still split as a file.
    if (info.isFile()) {
        fWorkingFileDir = WithTrailingSeparator(info.absolutePath());
        fWorkingFileName = info.fileName();
    } else if (info.isDir() || WorkingParamIsDirectory()) {
        fWorkingFileDir = WithTrailingSeparator(info.absoluteFilePath());
    } else {
        fWorkingFileDir = WithTrailingSeparator(info.absolutePath());
        fWorkingFileName = info.fileName();
    }
}

void TkvParamStrBaseObject::ParamStrToStrings(TStringList& aStrings) const
{
    // Takes only the leading command-line arguments, not lines from the parameter file, and
    // appends to aStrings without clearing it.
    for (const QString& argument : LeadingArguments(fCommandLine))
        aStrings.Add(argument);
}

QString TkvParamStrBaseObject::ParamStrToStrings() const
{
    TStringList list;
    ParamStrToStrings(list);
    return list.Text();
}

void TkvParamStrBaseObject::ParamDefToStrings(TStringList& aStrings) const
{
    aStrings.Clear();
    for (int i = 0; i < fParamDefList.Count(); ++i)
        aStrings.Add(fParamDefList[i]);
}

QString TkvParamStrBaseObject::ParamDefToString() const
{
    TStringList list;
    ParamDefToStrings(list);
    return list.Text();
}

void TkvParamStrBaseObject::ValidParamStrToStrings(TStringList& aStrings) const
{
    aStrings.Clear();
    // One entry per defined prefix, in definition order: the last matching argument found by
    // FindParam.
    for (int i = 0; i < fParamDefList.Count(); ++i) {
        const QString entry = FindParam(fParamDefList[i]);
        if (!entry.isEmpty())
            aStrings.Add(entry);
    }
}

QString TkvParamStrBaseObject::ValidParamStr() const
{
    TStringList list;
    ValidParamStrToStrings(list);
    return list.Text();
}

void TkvParamStrBaseObject::InValidParamStrToStrings(TStringList& aStrings) const
{
    Q_UNUSED(aStrings);
    throw Exception(QStringLiteral(
        "TkvParamStrBaseObject.InValidParamStrToStrings -> Funktion nicht komplett"));
}

QString TkvParamStrBaseObject::InValidParamStr() const
{
    TStringList list;
    InValidParamStrToStrings(list);
    return QString();
}

// ---------------------------------------------------------------------------
// Tvyn6ViewerParamStr

void Tvyn6ViewerParamStr::DefineParams()
{
    // The base's ParamFile= is registered first, then the viewer's own prefixes; flags without "="
    // must equal a whole argument when tested by ParamExists.
    TkvParamStrBaseObject::DefineParams();
    AddParamDef(QStringLiteral("rm2file="));
    AddParamDef(QStringLiteral("Rm2FileOnlyPrice"));
    AddParamDef(QStringLiteral("UseImportedSellingPrice"));
    AddParamDef(QStringLiteral("DisableSave"));
    AddParamDef(QStringLiteral("ShowPageNr="));
    AddParamDef(QStringLiteral("doUpdate"));
    AddParamDef(QStringLiteral("UpdateDone"));
}

QString Tvyn6ViewerParamStr::PredefParamFileName() const
{
    return QStringLiteral("vyn6ViewerParamFileName.Dat");
}

QString Tvyn6ViewerParamStr::Rm2File() const
{
    return GetParamValue(QStringLiteral("rm2file="), QString());
}

bool Tvyn6ViewerParamStr::Rm2FileOnlyPrice() const
{
    return ParamExists(QStringLiteral("Rm2FileOnlyPrice"));
}

bool Tvyn6ViewerParamStr::UseImportedSellingPrice() const
{
    return ParamExists(QStringLiteral("UseImportedSellingPrice"));
}

bool Tvyn6ViewerParamStr::DisableSave() const
{
    return ParamExists(QStringLiteral("DisableSave"));
}

int Tvyn6ViewerParamStr::ShowPageNr() const
{
    return StrToIntOrZero(GetParamValue(QStringLiteral("ShowPageNr="), QString()));
}

bool Tvyn6ViewerParamStr::DoUpdate() const
{
    return ParamExists(QStringLiteral("doUpdate"));
}

bool Tvyn6ViewerParamStr::UpdateDone() const
{
    return ParamExists(QStringLiteral("UpdateDone"));
}

// ---------------------------------------------------------------------------
// Globals

Tvyn6ViewerFiles ViewerFilesFromParams(const TkvParamStrBaseObject& aParams)
{
    Tvyn6ViewerFiles files;
    const QString path = aParams.WorkingFileFullPath();
    // The working file is used only when a name was found and the file exists; otherwise the
    // default viewer file name, without a directory, is paired with the program's directory.
    if (!aParams.WorkingFileName().isEmpty() && QFileInfo(path).isFile()) {
        files.ViewerFile = path;
        files.DataDir = QFileInfo(path).absolutePath();
    } else {
        files.ViewerFile = kViewerDefaultFile;
        files.DataDir = aParams.LocalDir();
    }
    files.DataDir = WithoutTrailingSeparator(files.DataDir);
    return files;
}

namespace {

std::unique_ptr<Tvyn6ViewerParamStr>& GlobalParams()
{
    static std::unique_ptr<Tvyn6ViewerParamStr> params;
    return params;
}

Tvyn6ViewerFiles& GlobalFiles()
{
    static Tvyn6ViewerFiles files;
    return files;
}

} // namespace

Tvyn6ViewerParamStr& Vyn6ViewerParamStr()
{
    // Built from the process arguments on first use. ResetVyn6ViewerParamStr replaces the object,
    // so a reference taken before a reset must not be used after it.
    if (!GlobalParams())
        ResetVyn6ViewerParamStr(ProcessArguments());
    return *GlobalParams();
}

void ResetVyn6ViewerParamStr(const QStringList& aCommandLine)
{
    GlobalParams() = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(aCommandLine);
}

void InitViewerFile()
{
    // Stores a copy, so a later parameter reset changes nothing here until InitViewerFile runs
    // again.
    GlobalFiles() = ViewerFilesFromParams(Vyn6ViewerParamStr());
}

QString Vyn6ViewerFile()
{
    return GlobalFiles().ViewerFile;
}

QString Vyn6DataDir()
{
    return GlobalFiles().DataDir;
}
