// The settings file: files and folders, value access, write-error report,
// window positions and the sections "Vorgabe", "Druck", "Fenster",
// "Preislistenseiten" and "Diverse".

#include "settings/viewer_ini.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/password_cipher.h"
#include "platform/ini_file.h"
#include "settings/viewer_ini_properties.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <cmath>
#include <utility>

namespace {

// Section names. Reads and writes compare them trimmed and ignoring case.
const QString kVorgabe = QStringLiteral("Vorgabe");
const QString kDruck = QStringLiteral("Druck");
const QString kFenster = QStringLiteral("Fenster");

// One stored price type: the enum value and the number written for it in the settings file.
struct PreistypCode {
    Tvyn6DesiPreis Value;
    int Code;
};

// The stored numbers are not in enum order. Both lookups scan this table, so a Tvyn6DesiPreis
// value that is missing here is stored as the dpKalkVK code.
constexpr PreistypCode kPreistypCodes[] = {
    {dpEK, 1},        {dpEkBonus, 2},    {dpVk, 3},         {dpVkInklVers, 5},
    {dpVk90, 10},     {dpVk105, 11},     {dpVk115, 12},     {dpKalkVK, 4},
    {dpKalkVK90, 20}, {dpKalkVK105, 21}, {dpKalkVK115, 22},
};

QString SubDir(const QString& aDataDir, const QString& aName)
{
    return QDir(aDataDir).filePath(aName);
}

// Only creates the folder when asked to, when the data folder is set and exists, and when the
// subfolder does not exist yet. It creates one level only. The path is returned whether or not the
// folder exists.
QString MaybeCreatedSubDir(const QString& aDataDir, const QString& aName, bool aCreateDir)
{
    const QString lDir = SubDir(aDataDir, aName);
    if (aCreateDir && !aDataDir.isEmpty() && QFileInfo(aDataDir).isDir()
        && !QFileInfo::exists(lDir))
        QDir().mkdir(lDir); // a failure shows at the caller's file operation
    return lDir;
}

} // namespace

// An unknown value falls back to 4, which is dpKalkVK's code, so it reads back as dpKalkVK.
QString Vyn6DesiPreisToIniCode(Tvyn6DesiPreis aValue)
{
    for (const PreistypCode& c : kPreistypCodes)
        if (c.Value == aValue)
            return QString::number(c.Code);
    return QString::number(4);
}

// An empty, non-numeric or unlisted code gives 0 or another number the table does not hold, so the
// result is dpKalkVK. For example "10" gives dpVk90 and "7" gives dpKalkVK.
Tvyn6DesiPreis Vyn6DesiPreisFromIniCode(const QString& aCode)
{
    const int lCode = StrToIntOrZero(aCode);
    for (const PreistypCode& c : kPreistypCodes)
        if (c.Code == lCode)
            return c.Value;
    return dpKalkVK;
}

// The clock defaults to the current local time. The iteration count is used by the password
// setters when they hash.
TVyn6ViewerIni::TVyn6ViewerIni(const QString& aDataDir)
    : FClock([] { return QDateTime::currentDateTime(); }),
      FPasswordIterations(kSettingsPasswordIterations)
{
    SetDataDir(aDataDir);
}

void TVyn6ViewerIni::SetDataDir(const QString& aDataDir)
{
    // This must come before the folder changes: vyn6ViewerIniFile() depends on FDataDir, so values
    // still collected would otherwise be written to the new folder's file.
    SaveBatch(); // the collected values belong to the old file
    // An empty folder stays empty. Any other folder is normalised, so for example "a/b/../c/"
    // becomes "a/c".
    FDataDir = aDataDir.isEmpty() ? QString() : QDir::cleanPath(aDataDir);
}

QString TVyn6ViewerIni::vyn6ViewerIniFile() const
{
    return SubDir(FDataDir, QStringLiteral("Vyn6Viewer.Ini"));
}

QString TVyn6ViewerIni::vyn6Rm2AltFile() const
{
    return SubDir(FDataDir, QStringLiteral("Vyn6ViewerAltRm2.Dat"));
}

QString TVyn6ViewerIni::TempDir(bool aCreateDir) const
{
    return MaybeCreatedSubDir(FDataDir, QStringLiteral("tmp"), aCreateDir);
}

QString TVyn6ViewerIni::FormelBakDir(bool aCreateDir) const
{
    return MaybeCreatedSubDir(FDataDir, QStringLiteral("formelbackup"), aCreateDir);
}

QString TVyn6ViewerIni::XfdfDir() const
{
    return SubDir(FDataDir, QStringLiteral("xfdf"));
}

// --- value access ---

namespace {

// For example " vorgabe " and "Vorgabe" name the same section.
bool SameIniName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

QString TVyn6ViewerIni::ReadText(const QString& aSection, const QString& aKey,
                                 const QString& aDefault) const
{
    // A collected value that has not been saved yet wins over the file. The search runs from the
    // newest entry, so the last write of a key is the one returned.
    for (qsizetype i = FBatch.size() - 1; i >= 0; --i) {
        const IniEntry& e = FBatch[i];
        if (!SameIniName(e.Section, aSection) || !SameIniName(e.Key, aKey))
            continue;
#ifdef LPL_CHECK_CACHES
        // Checking build: the batch is saved early, even inside a WriteBatch, and the file must
        // give back exactly the collected value, otherwise EkvException is raised.
        const QString lCollected = e.Value;
        SaveBatch();
        const QString lFile = IniReadValue(vyn6ViewerIniFile(), aSection, aKey, aDefault);
        if (lFile != lCollected)
            throw EkvException(QStringLiteral("TVyn6ViewerIni.WriteBatch: ") + aSection
                               + QLatin1Char('/') + aKey + QStringLiteral(" reads back otherwise"));
        return lFile;
#else
        return e.Value;
#endif
    }
    return IniReadValue(vyn6ViewerIniFile(), aSection, aKey, aDefault);
}

// Tells whether a read of a collected value saves the batch, which happens only in the
// LPL_CHECK_CACHES build.
bool TVyn6ViewerIni::WriteBatch::ReadsSave()
{
#ifdef LPL_CHECK_CACHES
    return true;
#else
    return false;
#endif
}

TVyn6ViewerIni::WriteBatch::WriteBatch(TVyn6ViewerIni& aIni) : FIni(aIni)
{
    // Batches nest: only the depth is counted, and writes collect while it is above zero.
    ++FIni.FBatchDepth;
}

TVyn6ViewerIni::WriteBatch::~WriteBatch()
{
    // Only the outermost batch saves, when it ends. Inner batches ending write nothing.
    if (--FIni.FBatchDepth == 0)
        FIni.SaveBatch();
}

void TVyn6ViewerIni::SaveBatch() const
{
    // Nothing collected means the file is not touched and nothing is reported.
    if (FBatch.isEmpty())
        return;
    // The batch is emptied before writing. A failed value is therefore reported but not kept for a
    // later retry, and a save started from ReadText cannot find it again.
    const QList<IniEntry> lEntries = std::exchange(FBatch, {});
    auto* lSelf = const_cast<TVyn6ViewerIni*>(this);
    QString lError;
    bool lSaved = false;
    // First everything goes in one write, with one report. The values are written one by one only
    // when that write fails.
    if (IniWriteValues(vyn6ViewerIniFile(), lEntries, &lError, &lSaved)) {
        lSelf->ReportWrite(true, QString(), lSaved);
        return;
    }
    // One value the file cannot take refuses the whole save: the others are
    // written one by one, and each failure is reported.
    for (const IniEntry& e : lEntries) {
        lError.clear();
        const bool lOk = IniWriteValue(vyn6ViewerIniFile(), e.Section, e.Key, e.Value, &lError, &lSaved);
        lSelf->ReportWrite(lOk, lError, lSaved);
    }
}

// A missing key with an empty default, or text that is not a number, gives 0.
int TVyn6ViewerIni::ReadInt(const QString& aSection, const QString& aKey,
                            const QString& aDefault) const
{
    return StrToIntOrZero(ReadText(aSection, aKey, aDefault));
}

double TVyn6ViewerIni::ReadFloat(const QString& aSection, const QString& aKey,
                                 const QString& aDefault) const
{
    return StrToFloatAnySeparator(ReadText(aSection, aKey, aDefault));
}

// Only values above zero count as true, so "-1" and "abc" both read as false.
bool TVyn6ViewerIni::ReadBool(const QString& aSection, const QString& aKey,
                              const QString& aDefault) const
{
    return ReadInt(aSection, aKey, aDefault) > 0;
}

bool TVyn6ViewerIni::WriteText(const QString& aSection, const QString& aKey, const QString& aValue)
{
    // Inside a batch the value is only collected and true is returned. Write errors show up later,
    // when SaveBatch runs.
    if (FBatchDepth > 0) {
        FBatch.append({aSection, aKey, aValue});
        return true;
    }
    QString lError;
    bool lSaved = false;
    const bool lOk = IniWriteValue(vyn6ViewerIniFile(), aSection, aKey, aValue, &lError, &lSaved);
    ReportWrite(lOk, lError, lSaved);
    return lOk;
}

bool TVyn6ViewerIni::WriteInt(const QString& aSection, const QString& aKey, int aValue)
{
    return WriteText(aSection, aKey, QString::number(aValue));
}

bool TVyn6ViewerIni::WriteFloat(const QString& aSection, const QString& aKey, double aValue)
{
    return WriteText(aSection, aKey, FloatToDataText(false, aValue));
}

bool TVyn6ViewerIni::WriteBool(const QString& aSection, const QString& aKey, bool aValue)
{
    return WriteText(aSection, aKey, QString(BoolToDigitChar(aValue)));
}

// All entries go in one file write with one report. Inside a batch they are appended in order.
bool TVyn6ViewerIni::WriteValues(const QList<IniEntry>& aEntries)
{
    if (FBatchDepth > 0) {
        FBatch.append(aEntries);
        return true;
    }
    QString lError;
    bool lSaved = false;
    const bool lOk = IniWriteValues(vyn6ViewerIniFile(), aEntries, &lError, &lSaved);
    ReportWrite(lOk, lError, lSaved);
    return lOk;
}

bool TVyn6ViewerIni::EraseSection(const QString& aSection)
{
    // Collected values are written first, so the file operations stay in order: collected values
    // for this section are erased with it rather than written back afterwards.
    SaveBatch();
    QString lError;
    bool lSaved = false;
    const bool lOk = IniEraseSection(vyn6ViewerIniFile(), aSection, &lError, &lSaved);
    ReportWrite(lOk, lError, lSaved);
    return lOk;
}

bool TVyn6ViewerIni::RewriteSections(const QStringList& aRemove, const QString& aSection,
                                     const QStringList& aLines, bool aAtEnd)
{
    // Saved first for the same reason as in EraseSection: the rewrite must see every earlier
    // write.
    SaveBatch();
    QString lError;
    bool lSaved = false;
    const bool lOk =
        IniRewriteSections(vyn6ViewerIniFile(), aRemove, aSection, aLines, aAtEnd, &lError, &lSaved);
    ReportWrite(lOk, lError, lSaved);
    return lOk;
}

void TVyn6ViewerIni::ReportWrite(bool aOk, const QString& aError, bool aSaved)
{
    // A file that held the values already was not written: that tells
    // nothing about whether writing works (on a full disk it does not), so
    // it leaves the state as it was and a failure is not shown again.
    if (aOk && !aSaved)
        return;
    // A real successful write clears the error and allows the next failure to be reported again.
    if (aOk) {
        FLastWriteError.clear();
        FWriteErrorReported = false;
        FUnreportedWriteError.clear();
        return;
    }
    // Every failure is counted and its text kept, but only the first failure after a success
    // reaches the user.
    ++FWriteFailures;
    FLastWriteError = aError.isEmpty() ? QStringLiteral("unbekannter Fehler") : aError;
    if (FWriteErrorReported)
        return;
    FWriteErrorReported = true;
    const QString lMessage = QStringLiteral("Die Einstellungen konnten nicht in der Datei \"")
                             + QDir::toNativeSeparators(vyn6ViewerIniFile())
                             + QStringLiteral("\" gespeichert werden:\n") + FLastWriteError;
    // Without a handler, the message is logged and held until SetWriteErrorReport gets one.
    if (FWriteErrorReport) {
        FWriteErrorReport(lMessage);
    } else {
        qWarning().noquote() << lMessage;
        FUnreportedWriteError = lMessage;
    }
}

void TVyn6ViewerIni::SetWriteErrorReport(WriteErrorReport aReport)
{
    // A failure that happened before the handler was set is handed to the new handler once and
    // then dropped.
    FWriteErrorReport = std::move(aReport);
    if (FWriteErrorReport && !FUnreportedWriteError.isEmpty())
        FWriteErrorReport(std::exchange(FUnreportedWriteError, QString()));
}

// --- window positions ---

void TVyn6ViewerIni::SaveWindowPos(const QString& aFensterName, const QRect& aGeometry)
{
    // Stored as "left/top/width/height", for example "10/20/800/600".
    WriteText(kFenster, aFensterName,
              QStringList{QString::number(aGeometry.left()), QString::number(aGeometry.top()),
                          QString::number(aGeometry.width()), QString::number(aGeometry.height())}
                  .join(u'/'));
}

QRect TVyn6ViewerIni::LoadWindowPos(const QString& aFensterName, const QRect& aCurrent,
                                    const QSize& aScreen) const
{
    const QString lText = ReadText(kFenster, aFensterName);
    const QString lSep = QStringLiteral("/");
    // Missing or non-numeric tokens give 0. A width or height of 0 then keeps the current size.
    int lLeft = StrToIntOrZero(GetStringToken(lText, lSep, 1));
    int lTop = StrToIntOrZero(GetStringToken(lText, lSep, 2));
    int lWidth = StrToIntOrZero(GetStringToken(lText, lSep, 3));
    int lHeight = StrToIntOrZero(GetStringToken(lText, lSep, 4));
    if (lWidth == 0)
        lWidth = aCurrent.width();
    if (lHeight == 0)
        lHeight = aCurrent.height();
    // Left and top are capped so that at least 30 pixels stay on the screen. For example, with a
    // screen 1920 wide a stored left of 2500 becomes 1890. Negative positions are not raised.
    if (lLeft > aScreen.width() - 30)
        lLeft = aScreen.width() - 30;
    if (lTop > aScreen.height() - 30)
        lTop = aScreen.height() - 30;
    return QRect(lLeft, lTop, lWidth, lHeight);
}

// --- start test and print defaults ---

void TVyn6ViewerIni::CheckLowMem()
{
    // The first call only sets StartTest. If StartTest is still set from an earlier call, LowMem
    // is switched on instead.
    if (GetVorgabe_StartTest())
        SetVorgabe_LowMem(true);
    else
        SetVorgabe_StartTest(true);
}

namespace {

// The print defaults: layout 0, margins 0, 0 and 15, scale 100 (the values
// as SetDruck_Layout and the other setters write them).
QList<IniEntry> DruckDefaults()
{
    // All values are text, in the same form the Druck setters write, so a later read parses them
    // alike.
    return {{kDruck, QStringLiteral("Layout"), QString::number(0)},
            {kDruck, QStringLiteral("AbstandOben"), FloatToDataText(false, 0)},
            {kDruck, QStringLiteral("AbstandLinksSeite1"), FloatToDataText(false, 0)},
            {kDruck, QStringLiteral("AbstandLinksSeite2"), FloatToDataText(false, 15)},
            {kDruck, QStringLiteral("Skalierung"), FloatToDataText(false, 100)}};
}

} // namespace

void TVyn6ViewerIni::InitializeDruckSection()
{
    // The defaults are written only when Layout is missing or empty. A stored "0" counts as
    // present, so values the user set are kept.
    if (!ReadText(kDruck, QStringLiteral("Layout")).isEmpty())
        return;
    WriteValues(DruckDefaults());
}

void TVyn6ViewerIni::ApplyNewCalcVersionDruckDefaults()
{
    // The defaults are written only once. The flag written with them in the same write makes the
    // getter return false from then on.
    if (!GetVorgabe_FirstStartNeueCalcVersion())
        return;
    QList<IniEntry> lEntries = DruckDefaults();
    // As SetVorgabe_FirstStartNeueCalcVersion(false) writes it.
    lEntries.append({kVorgabe, QStringLiteral("FirstStartNeueCalcVersion"), QString(BoolToDigitChar(true))});
    WriteValues(lEntries);
}

// --- section "Vorgabe" ---

VIEWER_INI_INT(Vorgabe_Schieben, kVorgabe, "Schieben", "")
VIEWER_INI_INT(Vorgabe_Sprache, kVorgabe, "Sprache", "")
VIEWER_INI_BOOL(Vorgabe_PreisumschaltungAusblenden, kVorgabe, "PreisumschaltungAusblenden", "")
VIEWER_INI_BOOL(Vorgabe_LowMem, kVorgabe, "LowMem", "")
VIEWER_INI_BOOL(Vorgabe_StartTest, kVorgabe, "StartTest", "")
VIEWER_INI_TEXT(Vorgabe_LastKVGDateYmdhn, kVorgabe, "LastKVGDateYmdhn")
VIEWER_INI_BOOL(Vorgabe_AltesKalkulationsmodulVerwenden, kVorgabe,
                "AltesKalkulationsmodulVerwenden", "")
VIEWER_INI_BOOL(Vorgabe_KeinAutoUpdate, kVorgabe, "KeinAutoUpdate", "0")

double TVyn6ViewerIni::GetVorgabe_Scale() const
{
    const int lPercent = ReadInt(kVorgabe, QStringLiteral("Scale"));
    // A missing, zero or negative percentage gives 1.0. Otherwise, for example, 125 gives 1.25.
    return lPercent < 1 ? 1.0 : lPercent / 100.0;
}

void TVyn6ViewerIni::SetVorgabe_Scale(double aValue)
{
    // nearbyint rounds halves to the even neighbour (the default rounding mode).
    const double lPercent = std::nearbyint(aValue * 100.0);
    WriteInt(kVorgabe, QStringLiteral("Scale"),
             std::isfinite(lPercent) && std::abs(lPercent) < 2e9 ? int(lPercent) : 0);
}

bool TVyn6ViewerIni::PasswordMatches(const QString& aKey, const QString& aTyped) const
{
    // The stored text is compared together with the legacy passphrase, so the matching is done
    // entirely by SettingsPasswordMatches.
    return SettingsPasswordMatches(aTyped, ReadText(kVorgabe, aKey), FLegacyPassphrase);
}

bool TVyn6ViewerIni::HasVorgabe_PasswortKonfig() const
{
    // A password counts as set whenever any text is stored, whatever its form.
    return !ReadText(kVorgabe, QStringLiteral("PasswortKonfig")).isEmpty();
}

bool TVyn6ViewerIni::Vorgabe_PasswortKonfigMatches(const QString& aTyped) const
{
    return PasswordMatches(QStringLiteral("PasswortKonfig"), aTyped);
}

void TVyn6ViewerIni::SetVorgabe_PasswortKonfig(const QString& aPassword)
{
    // The hash is stored, not the password. FPasswordIterations sets the work the hash takes.
    WriteText(kVorgabe, QStringLiteral("PasswortKonfig"),
              HashSettingsPassword(aPassword, FPasswordIterations));
}

bool TVyn6ViewerIni::HasVorgabe_PasswortKalkulation() const
{
    return !ReadText(kVorgabe, QStringLiteral("PasswortKalkulation")).isEmpty();
}

bool TVyn6ViewerIni::Vorgabe_PasswortKalkulationMatches(const QString& aTyped) const
{
    return PasswordMatches(QStringLiteral("PasswortKalkulation"), aTyped);
}

void TVyn6ViewerIni::SetVorgabe_PasswortKalkulation(const QString& aPassword)
{
    WriteText(kVorgabe, QStringLiteral("PasswortKalkulation"),
              HashSettingsPassword(aPassword, FPasswordIterations));
}

Tvyn6DesiPreis TVyn6ViewerIni::GetVorgabe_Preistyp() const
{
    return Vyn6DesiPreisFromIniCode(ReadText(kVorgabe, QStringLiteral("Preistyp")));
}

void TVyn6ViewerIni::SetVorgabe_Preistyp(Tvyn6DesiPreis aValue)
{
    WriteText(kVorgabe, QStringLiteral("Preistyp"), Vyn6DesiPreisToIniCode(aValue));
}

bool TVyn6ViewerIni::GetVorgabe_UebersichtIstStartseite() const
{
    const QString lText = ReadText(kVorgabe, QStringLiteral("UebersichtIstStartseite"));
    // A missing key counts as true. Only a stored number of zero or less, or text that is not a
    // number, turns it off.
    return lText.isEmpty() || StrToIntOrZero(lText) > 0;
}

void TVyn6ViewerIni::SetVorgabe_UebersichtIstStartseite(bool aValue)
{
    WriteBool(kVorgabe, QStringLiteral("UebersichtIstStartseite"), aValue);
}

bool TVyn6ViewerIni::GetVorgabe_FirstStartNeueCalcVersion() const
{
    // Stored inverted: a missing key or 0 means the first start is still pending (true).
    // Set(false) stores "1", which makes this return false.
    return ReadInt(kVorgabe, QStringLiteral("FirstStartNeueCalcVersion")) < 1;
}

void TVyn6ViewerIni::SetVorgabe_FirstStartNeueCalcVersion(bool aValue)
{
    WriteBool(kVorgabe, QStringLiteral("FirstStartNeueCalcVersion"), !aValue);
}

bool TVyn6ViewerIni::GetVorgabe_HkkbParameterAusblenden() const
{
    // Outside IsWolkrathATPreisliste the stored value is ignored. Inside it, a missing key
    // defaults to "1", which means hidden.
    if (!IsWolkrathATPreisliste())
        return false;
    return ReadBool(kVorgabe, QStringLiteral("HkkbParameterAusblenden"), QStringLiteral("1"));
}

void TVyn6ViewerIni::SetVorgabe_HkkbParameterAusblenden(bool aValue)
{
    WriteBool(kVorgabe, QStringLiteral("HkkbParameterAusblenden"), aValue);
}

int TVyn6ViewerIni::GetVorgabe_EvynVariante() const
{
    const int lValue = ReadInt(kVorgabe, QStringLiteral("EvynVariante"), QStringLiteral("1"));
    // 0 is not allowed as a variant: a stored 0 or non-numeric text becomes 1, like a missing key.
    return lValue == 0 ? 1 : lValue;
}

void TVyn6ViewerIni::SetVorgabe_EvynVariante(int aValue)
{
    WriteInt(kVorgabe, QStringLiteral("EvynVariante"), aValue);
}

// --- section "Druck" ---

VIEWER_INI_INT(Druck_Layout, kDruck, "Layout", "")
VIEWER_INI_FLOAT(Druck_AbstandOben, kDruck, "AbstandOben")
VIEWER_INI_FLOAT(Druck_AbstandLinksSeite1, kDruck, "AbstandLinksSeite1")
VIEWER_INI_FLOAT(Druck_AbstandLinksSeite2, kDruck, "AbstandLinksSeite2")
VIEWER_INI_FLOAT(Druck_Skalierung, kDruck, "Skalierung")
VIEWER_INI_BOOL(Druck_Schnittmarken, kDruck, "Schnittmarken", "")

// --- sections "Fenster", "Preislistenseiten", "Diverse" ---

VIEWER_INI_INT(PreislistenSeitenRegisterbreite, kFenster, "PreislistenseitenRegisterbreite", "")
VIEWER_INI_INT(FrameDruckSeitenlisteBreite, kFenster, "DruckSeitenlisteBreite", "")
VIEWER_INI_INT(Preislistenseiten_FilterIndex, QStringLiteral("Preislistenseiten"), "FilterIndex",
               "")
VIEWER_INI_TEXT(UvpHinweisButtonauswahl, QStringLiteral("Diverse"), "UvpHinweisButtonauswahl")
