// The settings file: the calculation sections ("CalcCh", "CalcChAktionEdv",
// "CalcE", "CalcEAbwKalkGlasEdv", "CalcESonderkalk") and the formula tool's
// list layouts ("ListHeader", "ListGlaeser", "ListAlleGlaeser",
// "ListOptions").

#include "settings/viewer_ini.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "platform/ini_file.h"
#include "settings/viewer_ini_properties.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Maps the calculation settings and the formula tool's list layouts onto keys of the viewer's ini
// file, mostly through macros that pair a Get and a Set with one section and key. The two EDV code
// lists are read by scanning every key of their section and are written back as a whole section
// through RewriteSections. Formula-2 values of "CalcE" reuse the formula-1 key with an "F2"
// prefix. "CalcESonderkalk" keys are built per EDV code from an optional "B", an optional "F2", a
// stem and the code. Setters and the line builder raise on a code KeyPartIsSafe rejects, while
// getters return their default for it.
const QString kCalcCh = QStringLiteral("CalcCh");
const QString kCalcE = QStringLiteral("CalcE");
const QString kSonderkalk = QStringLiteral("CalcESonderkalk");
const QString kAktionEdv = QStringLiteral("CalcChAktionEdv");
const QString kAbwKalkEdv = QStringLiteral("CalcEAbwKalkGlasEdv");
const QString kListHeader = QStringLiteral("ListHeader");
const QString kEdvPrefix = QStringLiteral("EDV");
// Prefix of the source name passed to RaiseKvException, followed by the method name.
const QString kClass = QStringLiteral("TVyn6ViewerIni");

// Characters that would let a key reach another key or section.
bool KeyPartIsSafe(const QString& aText)
{
    // Rejects CR, LF, '=', '[', ']' and NUL. An empty text passes, so an empty code still gives a
    // key made of just the flags and the stem.
    for (const QChar c : aText)
        if (c == u'\r' || c == u'\n' || c == u'=' || c == u'[' || c == u']' || c == QChar(0))
            return false;
    return true;
}

bool HasLineBreak(const QString& aText)
{
    // Checks only CR, LF and NUL. Unlike KeyPartIsSafe it allows '=' and brackets, which may
    // appear inside a value.
    return aText.contains(u'\r') || aText.contains(u'\n') || aText.contains(QChar(0));
}

QString Quoted(const QString& aText)
{
    QString lShown = aText;
    // CR and LF are shown as the two-character escapes "\r" and "\n", so a rejected value prints
    // on one line in the error message.
    lShown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + lShown + u'"';
}

// The key form of a formula-1 or formula-2 value of "CalcE".
QString CalcEKey(const char16_t* aKey, bool aIsFormel2)
{
    // Example: "WertEinst" gives "WertEinst" for formula 1 and "F2WertEinst" for formula 2.
    const QString lKey = QString::fromUtf16(aKey);
    return aIsFormel2 ? QStringLiteral("F2") + lKey : lKey;
}

} // namespace

// --- section "CalcCh" ---

VIEWER_INI_FLOAT(CalcCh_Bonus, kCalcCh, "Bonus")
VIEWER_INI_FLOAT(CalcCh_Index, kCalcCh, "Index")
VIEWER_INI_FLOAT(CalcCh_Risiko, kCalcCh, "Risiko")
VIEWER_INI_FLOAT(CalcCh_KkKommission, kCalcCh, "KkKommission")
VIEWER_INI_FLOAT(CalcCh_MwSt, kCalcCh, "MwSt")
VIEWER_INI_FLOAT(CalcCh_LogZuschlagNettoGlaeser1, kCalcCh, "LogZuschlagNettoGlaeser1")
VIEWER_INI_FLOAT(CalcCh_LogZuschlagNettoGlaeser2, kCalcCh, "LogZuschlagNettoGlaeser2")
VIEWER_INI_INT(CalcCh_ZeitSvBeratungLevel0, kCalcCh, "ZeitSvBeratungLevel0", "")
VIEWER_INI_INT(CalcCh_ZeitSvBeratungLevel1, kCalcCh, "ZeitSvBeratungLevel1", "")
VIEWER_INI_INT(CalcCh_ZeitSvBeratungLevel2, kCalcCh, "ZeitSvBeratungLevel2", "")
VIEWER_INI_INT(CalcCh_ZeitMfBeratungLevel0, kCalcCh, "ZeitMfBeratungLevel0", "")
VIEWER_INI_INT(CalcCh_ZeitMfBeratungLevel1, kCalcCh, "ZeitMfBeratungLevel1", "")
VIEWER_INI_INT(CalcCh_ZeitMfBeratungLevel2, kCalcCh, "ZeitMfBeratungLevel2", "")
VIEWER_INI_INT(CalcCh_ZeitSvMontageLevel0, kCalcCh, "ZeitSvMontageLevel0", "")
VIEWER_INI_INT(CalcCh_ZeitSvMontageLevel1, kCalcCh, "ZeitSvMontageLevel1", "")
VIEWER_INI_INT(CalcCh_ZeitSvMontageLevel2, kCalcCh, "ZeitSvMontageLevel2", "")
VIEWER_INI_INT(CalcCh_ZeitMfMontageLevel0, kCalcCh, "ZeitMfMontageLevel0", "")
VIEWER_INI_INT(CalcCh_ZeitMfMontageLevel1, kCalcCh, "ZeitMfMontageLevel1", "")
VIEWER_INI_INT(CalcCh_ZeitMfMontageLevel2, kCalcCh, "ZeitMfMontageLevel2", "")
VIEWER_INI_FLOAT(CalcCh_PskLevel0, kCalcCh, "PskLevel0")
VIEWER_INI_FLOAT(CalcCh_PskLevel1, kCalcCh, "PskLevel1")
VIEWER_INI_FLOAT(CalcCh_PskLevel2, kCalcCh, "PskLevel2")
VIEWER_INI_FLOAT(CalcCh_AufschlagLevel0, kCalcCh, "AufschlagLevel0")
VIEWER_INI_FLOAT(CalcCh_AufschlagLevel1, kCalcCh, "AufschlagLevel1")
VIEWER_INI_FLOAT(CalcCh_AufschlagLevel2, kCalcCh, "AufschlagLevel2")
VIEWER_INI_INT(CalcCh_Runden, kCalcCh, "Runden", "")
VIEWER_INI_FLOAT(CalcCh_AktionsglasAbzueglichProzent, kCalcCh, "AktionsglasAbzueglichProzent")

// --- numbered lists ---

QStringList TVyn6ViewerIni::LoadNumberedList(const QString& aSection, const QString& aPrefix) const
{
    // Every key of the prefix and a number of at least three digits, in
    // number order (the first key of a number wins, as a single read would);
    // empty values are gaps and are skipped.
    struct Entry {
        // The number parsed from the key's digits. Duplicates are detected on this value, so
        // "EDV001" and "EDV0001" both count as 1 and only the one seen first is kept.
        qint64 Index;
        QString Value;
    };
    std::vector<Entry> lEntries;
    // Called before IniSectionKeys reads the file directly, as GroupSections and SaveGlasgruppe
    // also do before IniSectionNames.
    SaveBatch();
    for (const auto& [lKey, lValue] : IniSectionKeys(vyn6ViewerIniFile(), aSection)) {
        // A key needs the prefix plus at least three more characters, and the prefix is matched
        // case-insensitively. So "edv004" counts, while "EDV01" is too short and is skipped.
        if (lKey.size() < aPrefix.size() + 3 || !lKey.startsWith(aPrefix, Qt::CaseInsensitive))
            continue;
        const QString lDigits = lKey.mid(aPrefix.size());
        // At most nine digits, so the number always fits in qint64. Example: "EDV0000000001" has
        // ten digits and is ignored.
        if (!IsDigitsOnly(lDigits) || lDigits.size() > 9)
            continue;
        const qint64 lIndex = lDigits.toLongLong();
        // A linear search per key, so a section with n numbered keys costs on the order of n²
        // comparisons.
        if (std::any_of(lEntries.begin(), lEntries.end(),
                        [lIndex](const Entry& e) { return e.Index == lIndex; }))
            continue;
        lEntries.push_back({lIndex, lValue});
    }
    // Indices are unique at this point, so the result is plain number order regardless of the
    // file's order. Example: "EDV010" comes after "EDV002".
    std::stable_sort(lEntries.begin(), lEntries.end(),
                     [](const Entry& a, const Entry& b) { return a.Index < b.Index; });
    QStringList lList;
    // Empty values are dropped only after the duplicate check. An empty first occurrence therefore
    // still hides a later non-empty key with the same number.
    for (const Entry& e : lEntries)
        if (!e.Value.isEmpty())
            lList.append(e.Value);
    return lList;
}

// Writes keys numbered from 0 with at least three digits: "EDV000", "EDV001", … Index 1000 becomes
// "EDV1000", which LoadNumberedList still accepts.
void TVyn6ViewerIni::SaveNumberedList(const QString& aSection, const QString& aPrefix,
                                      const QStringList& aStrings)
{
    QStringList lLines;
    for (qsizetype i = 0; i < aStrings.size(); ++i) {
        // A value with CR, LF or NUL raises before any line is written. Empty strings are written
        // as empty values, and LoadNumberedList skips those, so a reload can return fewer items.
        if (HasLineBreak(aStrings[i]))
            RaiseKvException(kClass + QStringLiteral(".SaveNumberedList"),
                             QStringLiteral("Ein Eintrag der Liste [") + aSection
                                 + QStringLiteral("] enthält einen Zeilenumbruch: ")
                                 + Quoted(aStrings[i]));
        lLines.append(aPrefix + QString::number(i).rightJustified(3, u'0') + u'=' + aStrings[i]);
    }
    // The empty first list names no other section to remove; SaveGlasgruppe passes its old group
    // section there.
    RewriteSections({}, aSection, lLines, false);
}

// Both EDV code lists use the key prefix "EDV", each in its own section, and go through the shared
// numbered-list load and save.
void TVyn6ViewerIni::LoadAktionsGlaeserEdvCodes(QStringList& aStrings) const
{
    aStrings = LoadNumberedList(kAktionEdv, kEdvPrefix);
}

void TVyn6ViewerIni::SaveAktionsGlaeserEdvCodes(const QStringList& aStrings)
{
    SaveNumberedList(kAktionEdv, kEdvPrefix, aStrings);
}

void TVyn6ViewerIni::LoadGlaeserAbwKalkEdvCodes(QStringList& aStrings) const
{
    aStrings = LoadNumberedList(kAbwKalkEdv, kEdvPrefix);
}

void TVyn6ViewerIni::SaveGlaeserAbwKalkEdvCodes(const QStringList& aStrings)
{
    SaveNumberedList(kAbwKalkEdv, kEdvPrefix, aStrings);
}

// --- section "CalcE", indexed by formula ---

#define VIEWER_INI_CALCE_INT(Name, Key)                                                            \
    int TVyn6ViewerIni::Get##Name(bool aIsFormel2) const                                           \
    {                                                                                              \
        return ReadInt(kCalcE, CalcEKey(Key, aIsFormel2));                                         \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(bool aIsFormel2, int Value)                                     \
    {                                                                                              \
        WriteInt(kCalcE, CalcEKey(Key, aIsFormel2), Value);                                        \
    }
// Same scheme as the int form: the formula flag only decides whether "F2" is put in front of the
// key.
#define VIEWER_INI_CALCE_FLOAT(Name, Key)                                                          \
    double TVyn6ViewerIni::Get##Name(bool aIsFormel2) const                                        \
    {                                                                                              \
        return ReadFloat(kCalcE, CalcEKey(Key, aIsFormel2));                                       \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(bool aIsFormel2, double Value)                                  \
    {                                                                                              \
        WriteFloat(kCalcE, CalcEKey(Key, aIsFormel2), Value);                                      \
    }

// The …1 and …2 accessors use separate keys ("PlusMinusEinst" versus "PlusMinusEinst2"), and each
// has its own "F2" form. Example: GetCalcE_WertEinst2(true) reads "F2WertEinst2".
VIEWER_INI_CALCE_INT(CalcE_PlusMinusEinst1, u"PlusMinusEinst")
VIEWER_INI_CALCE_INT(CalcE_PlusMinusMehrst1, u"PlusMinusMehrst")
VIEWER_INI_CALCE_INT(CalcE_PlusMinusOption1, u"PlusMinusOption")
VIEWER_INI_CALCE_INT(CalcE_ProzentKonstEinst1, u"ProzentKonstEinst")
VIEWER_INI_CALCE_INT(CalcE_ProzentKonstMehrst1, u"ProzentKonstMehrst")
VIEWER_INI_CALCE_INT(CalcE_ProzentKonstOption1, u"ProzentKonstOption")
VIEWER_INI_CALCE_FLOAT(CalcE_WertEinst1, u"WertEinst")
VIEWER_INI_CALCE_FLOAT(CalcE_WertMehrst1, u"WertMehrst")
VIEWER_INI_CALCE_FLOAT(CalcE_WertOption1, u"WertOption")
VIEWER_INI_CALCE_INT(CalcE_PlusMinusEinst2, u"PlusMinusEinst2")
VIEWER_INI_CALCE_INT(CalcE_PlusMinusMehrst2, u"PlusMinusMehrst2")
VIEWER_INI_CALCE_INT(CalcE_PlusMinusOption2, u"PlusMinusOption2")
VIEWER_INI_CALCE_INT(CalcE_ProzentKonstEinst2, u"ProzentKonstEinst2")
VIEWER_INI_CALCE_INT(CalcE_ProzentKonstMehrst2, u"ProzentKonstMehrst2")
VIEWER_INI_CALCE_INT(CalcE_ProzentKonstOption2, u"ProzentKonstOption2")
VIEWER_INI_CALCE_FLOAT(CalcE_WertEinst2, u"WertEinst2")
VIEWER_INI_CALCE_FLOAT(CalcE_WertMehrst2, u"WertMehrst2")
VIEWER_INI_CALCE_FLOAT(CalcE_WertOption2, u"WertOption2")

// --- section "CalcE", plain keys ---

VIEWER_INI_FLOAT(CalcE_Bonus, kCalcE, "Bonus")
VIEWER_INI_FLOAT(CalcE_Skonto, kCalcE, "Skonto")
VIEWER_INI_INT(CalcE_KalkGrundlage, kCalcE, "KalkGrundlage", "1")
VIEWER_INI_INT(CalcE_Runden, kCalcE, "Runden", "")
VIEWER_INI_INT(CalcE_KalkGrundlageAbwKalk, kCalcE, "KalkGrundlageAbwKalk", "")
VIEWER_INI_INT(CalcE_PlusMinusAbwKalk, kCalcE, "PlusMinusAbwKalk", "")
VIEWER_INI_INT(CalcE_ProzentKonstAbwKalk, kCalcE, "ProzentKonstAbwKalk", "")
VIEWER_INI_FLOAT(CalcE_WertAbwKalk, kCalcE, "WertAbwKalk")

#define VIEWER_INI_THRESHOLD(Name, Key)                                                            \
    double TVyn6ViewerIni::Get##Name() const                                                       \
    {                                                                                              \
        return ReadFloat(kCalcE, QStringLiteral(Key), QStringLiteral("9999.00"));                  \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(double aValue)                                                  \
    {                                                                                              \
        WriteFloat(kCalcE, QStringLiteral(Key), aValue);                                           \
    }

VIEWER_INI_THRESHOLD(CalcE_PreisschwelleEinstFormel2, "PRSWEINST")
VIEWER_INI_THRESHOLD(CalcE_PreisschwelleMehrstFormel2, "PRSWMEHRST")
VIEWER_INI_THRESHOLD(CalcE_PreisschwelleOptionFormel2, "PRSWOPTION")

void TVyn6ViewerIni::CalcE_KalkGrundlageKorrektur()
{
    // Only a stored KalkGrundlage of 0 is corrected; any other value returns at once.
    if (GetCalcE_KalkGrundlage() != 0)
        return;
    // Because every getter below is called with false, the "F2" keys are never examined and cannot
    // block the correction.
    const bool f = false; // the plain keys of formula 1
    using IntGet = int (TVyn6ViewerIni::*)(bool) const;
    using FloatGet = double (TVyn6ViewerIni::*)(bool) const;
    const IntGet lInts[] = {
        &TVyn6ViewerIni::GetCalcE_PlusMinusEinst1,
        &TVyn6ViewerIni::GetCalcE_PlusMinusMehrst1,
        &TVyn6ViewerIni::GetCalcE_PlusMinusOption1,
        &TVyn6ViewerIni::GetCalcE_ProzentKonstEinst1,
        &TVyn6ViewerIni::GetCalcE_ProzentKonstMehrst1,
        &TVyn6ViewerIni::GetCalcE_ProzentKonstOption1,
    };
    const FloatGet lFloats[] = {&TVyn6ViewerIni::GetCalcE_WertEinst1,
                                &TVyn6ViewerIni::GetCalcE_WertMehrst1,
                                &TVyn6ViewerIni::GetCalcE_WertOption1};
    const IntGet lInts2[] = {
        &TVyn6ViewerIni::GetCalcE_PlusMinusEinst2,
        &TVyn6ViewerIni::GetCalcE_PlusMinusMehrst2,
        &TVyn6ViewerIni::GetCalcE_PlusMinusOption2,
        &TVyn6ViewerIni::GetCalcE_ProzentKonstEinst2,
        &TVyn6ViewerIni::GetCalcE_ProzentKonstMehrst2,
        &TVyn6ViewerIni::GetCalcE_ProzentKonstOption2,
    };
    const FloatGet lFloats2[] = {&TVyn6ViewerIni::GetCalcE_WertEinst2,
                                 &TVyn6ViewerIni::GetCalcE_WertMehrst2,
                                 &TVyn6ViewerIni::GetCalcE_WertOption2};
    // Float values within 1e-11 of zero count as zero, so tiny rounding residue in the file does
    // not block the correction.
    auto lZero = [](double v) { return std::abs(v) < 0.00000000001; };
    // Each nonzero value returns early. KalkGrundlage becomes 1 only when all eighteen formula-1
    // values and Runden are zero. Example: KalkGrundlage 0 with WertMehrst 0.5 stays 0; with
    // everything at 0 it becomes 1.
    for (IntGet g : lInts)
        if ((this->*g)(f) != 0)
            return;
    for (FloatGet g : lFloats)
        if (!lZero((this->*g)(f)))
            return;
    for (IntGet g : lInts2)
        if ((this->*g)(f) != 0)
            return;
    for (FloatGet g : lFloats2)
        if (!lZero((this->*g)(f)))
            return;
    if (GetCalcE_Runden() != 0)
        return;
    SetCalcE_KalkGrundlage(1);
}

// --- section "CalcESonderkalk" ---

QString TVyn6ViewerIni::CalcE_SonderkalkKey(const QString& aStem, const QString& aGlasEdv,
                                            bool aIsBeschichtung, bool aIsFormel2)
{
    // Also reached from every Sonderkalk setter and from CalcE_Sonderkalk_WriteValuesToStrings, so
    // those raise on a refused code. The stem itself is not checked.
    if (!KeyPartIsSafe(aGlasEdv))
        RaiseKvException(kClass + QStringLiteral(".CalcE_Sonderkalk"),
                         QStringLiteral("Der EDV-Code ") + Quoted(aGlasEdv)
                             + QStringLiteral(" kann nicht Teil eines Schlüssels sein "
                                              "(Zeilenumbruch, \"=\", \"[\" oder \"]\")."));
    QString lKey;
    if (aIsBeschichtung)
        lKey += u'B';
    // "B" always comes before "F2". Example: coating, formula 2, stem "PLMI1_" and code "ABC" give
    // "BF2PLMI1_ABC".
    if (aIsFormel2)
        lKey += QStringLiteral("F2");
    return lKey + aStem + aGlasEdv;
}

namespace {

// A key that a code makes unusable can hold nothing: reads give the default.
bool SonderkalkReadKey(const QString& aStem, const QString& aGlasEdv, bool aIsBeschichtung,
                       bool aIsFormel2, QString& aKey)
{
    // Returns false instead of raising, so each getter can return its own default for a code that
    // no key can hold.
    if (!KeyPartIsSafe(aGlasEdv))
        return false;
    aKey = TVyn6ViewerIni::CalcE_SonderkalkKey(aStem, aGlasEdv, aIsBeschichtung, aIsFormel2);
    return true;
}

} // namespace

// KalkGrundlage has no formula-2 form. The value -1 serves both as the result for a refused code
// and as the default when the key is missing.
int TVyn6ViewerIni::GetCalcE_Sonderkalk_KalkGrundlage(const QString& aGlasEdv,
                                                      bool aIsBeschichtung) const
{
    QString lKey;
    if (!SonderkalkReadKey(QStringLiteral("KALGR_"), aGlasEdv, aIsBeschichtung, false, lKey))
        return -1;
    return ReadInt(kSonderkalk, lKey, QStringLiteral("-1"));
}

void TVyn6ViewerIni::SetCalcE_Sonderkalk_KalkGrundlage(const QString& aGlasEdv,
                                                       bool aIsBeschichtung, int Value)
{
    // The setter leaves the fourth argument of CalcE_SonderkalkKey to its declared default, while
    // the getter passes false explicitly.
    WriteInt(kSonderkalk, CalcE_SonderkalkKey(QStringLiteral("KALGR_"), aGlasEdv, aIsBeschichtung),
             Value);
}

// The value 9999 returned for a refused code matches the stored default "9999.00", which is also
// the default of the "CalcE" price thresholds.
double TVyn6ViewerIni::GetCalcE_Sonderkalk_PreisschwelleFormel2(const QString& aGlasEdv,
                                                                bool aIsBeschichtung) const
{
    QString lKey;
    if (!SonderkalkReadKey(QStringLiteral("PRSWE_"), aGlasEdv, aIsBeschichtung, false, lKey))
        return 9999;
    return ReadFloat(kSonderkalk, lKey, QStringLiteral("9999.00"));
}

void TVyn6ViewerIni::SetCalcE_Sonderkalk_PreisschwelleFormel2(const QString& aGlasEdv,
                                                              bool aIsBeschichtung, double Value)
{
    WriteFloat(kSonderkalk,
               CalcE_SonderkalkKey(QStringLiteral("PRSWE_"), aGlasEdv, aIsBeschichtung), Value);
}

// A refused code reads as an empty name, the same as an empty ReadText result.
QString TVyn6ViewerIni::GetCalcE_Sonderkalk_Formelname(const QString& aGlasEdv,
                                                       bool aIsBeschichtung) const
{
    QString lKey;
    if (!SonderkalkReadKey(QStringLiteral("FNAME_"), aGlasEdv, aIsBeschichtung, false, lKey))
        return QString();
    return ReadText(kSonderkalk, lKey);
}

void TVyn6ViewerIni::SetCalcE_Sonderkalk_Formelname(const QString& aGlasEdv, bool aIsBeschichtung,
                                                    const QString& Value)
{
    WriteText(kSonderkalk, CalcE_SonderkalkKey(QStringLiteral("FNAME_"), aGlasEdv, aIsBeschichtung),
              Value);
}

// A refused code reads as 0. Otherwise ReadInt is called without an explicit default, as the float
// form does with ReadFloat.
#define VIEWER_INI_SONDER_INT(Name, Stem)                                                          \
    int TVyn6ViewerIni::Get##Name(const QString& aGlasEdv, bool aIsBeschichtung, bool aIsFormel2)  \
        const                                                                                      \
    {                                                                                              \
        QString lKey;                                                                              \
        if (!SonderkalkReadKey(QStringLiteral(Stem), aGlasEdv, aIsBeschichtung, aIsFormel2, lKey)) \
            return 0;                                                                              \
        return ReadInt(kSonderkalk, lKey);                                                         \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(const QString& aGlasEdv, bool aIsBeschichtung, bool aIsFormel2, \
                                   int Value)                                                      \
    {                                                                                              \
        WriteInt(kSonderkalk,                                                                      \
                 CalcE_SonderkalkKey(QStringLiteral(Stem), aGlasEdv, aIsBeschichtung, aIsFormel2), \
                 Value);                                                                           \
    }
#define VIEWER_INI_SONDER_FLOAT(Name, Stem)                                                        \
    double TVyn6ViewerIni::Get##Name(const QString& aGlasEdv, bool aIsBeschichtung,                \
                                     bool aIsFormel2) const                                        \
    {                                                                                              \
        QString lKey;                                                                              \
        if (!SonderkalkReadKey(QStringLiteral(Stem), aGlasEdv, aIsBeschichtung, aIsFormel2, lKey)) \
            return 0;                                                                              \
        return ReadFloat(kSonderkalk, lKey);                                                       \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(const QString& aGlasEdv, bool aIsBeschichtung, bool aIsFormel2, \
                                   double Value)                                                   \
    {                                                                                              \
        WriteFloat(                                                                                \
            kSonderkalk,                                                                           \
            CalcE_SonderkalkKey(QStringLiteral(Stem), aGlasEdv, aIsBeschichtung, aIsFormel2),      \
            Value);                                                                                \
    }

// The stems ending in "1_" and "2_" are separate sets, and each also has an "F2" form selected by
// aIsFormel2.
VIEWER_INI_SONDER_INT(CalcE_Sonderkalk_PlusMinus1, "PLMI1_")
VIEWER_INI_SONDER_INT(CalcE_Sonderkalk_ProzentKonst1, "PRKO1_")
VIEWER_INI_SONDER_FLOAT(CalcE_Sonderkalk_Wert1, "WERT1_")
VIEWER_INI_SONDER_INT(CalcE_Sonderkalk_PlusMinus2, "PLMI2_")
VIEWER_INI_SONDER_INT(CalcE_Sonderkalk_ProzentKonst2, "PRKO2_")
VIEWER_INI_SONDER_FLOAT(CalcE_Sonderkalk_Wert2, "WERT2_")

void TVyn6ViewerIni::CalcE_Sonderkalk_WriteValuesToStrings(
    const QString& aGlasEdv, bool aIsBeschichtung, QStringList& aStrings, int aKalkGrundlage,
    double aPreisschwelleFormel2, const QString& aFormelname, int aFormel1PlusMinus1,
    int aFormel1ProzentKonst1, double aFormel1Wert1, int aFormel1PlusMinus2,
    int aFormel1ProzentKonst2, double aFormel1Wert2, int aFormel2PlusMinus1,
    int aFormel2ProzentKonst1, double aFormel2Wert1, int aFormel2PlusMinus2,
    int aFormel2ProzentKonst2, double aFormel2Wert2)
{
    // Appends fifteen "key=value" lines for one code without touching the file. The first three
    // (KALGR_, PRSWE_, FNAME_) have no formula-2 form, followed by six formula-1 and six formula-2
    // lines. The result is meant for CalcE_Sonderkalk_WriteValuesToStringsSave.
    const bool b = aIsBeschichtung;
    // Each call may raise through CalcE_SonderkalkKey. The first call already checks the code, so
    // a refused code throws before lLines exists.
    auto lLine = [&](const char16_t* aStem, bool aIsFormel2, const QString& aValue) {
        return CalcE_SonderkalkKey(QString::fromUtf16(aStem), aGlasEdv, b, aIsFormel2) + u'='
               + aValue;
    };
    auto i = [](int v) { return QString::number(v); };
    // Floats use the same FloatToDataText conversion for every value, so all of this code's lines
    // share one number format.
    auto f = [](double v) { return FloatToDataText(false, v); };
    // Build all lines first: a refused code adds none.
    const QStringList lLines{
        lLine(u"KALGR_", false, i(aKalkGrundlage)),
        lLine(u"PRSWE_", false, f(aPreisschwelleFormel2)),
        lLine(u"FNAME_", false, aFormelname),
        lLine(u"PLMI1_", false, i(aFormel1PlusMinus1)),
        lLine(u"PRKO1_", false, i(aFormel1ProzentKonst1)),
        lLine(u"WERT1_", false, f(aFormel1Wert1)),
        lLine(u"PLMI2_", false, i(aFormel1PlusMinus2)),
        lLine(u"PRKO2_", false, i(aFormel1ProzentKonst2)),
        lLine(u"WERT2_", false, f(aFormel1Wert2)),
        lLine(u"PLMI1_", true, i(aFormel2PlusMinus1)),
        lLine(u"PRKO1_", true, i(aFormel2ProzentKonst1)),
        lLine(u"WERT1_", true, f(aFormel2Wert1)),
        lLine(u"PLMI2_", true, i(aFormel2PlusMinus2)),
        lLine(u"PRKO2_", true, i(aFormel2ProzentKonst2)),
        lLine(u"WERT2_", true, f(aFormel2Wert2)),
    };
    // A Formelname containing a line break passes here but later makes
    // CalcE_Sonderkalk_WriteValuesToStringsSave raise.
    aStrings.append(lLines);
}

void TVyn6ViewerIni::CalcE_Sonderkalk_WriteValuesToStringsSave(const QStringList& aStrings)
{
    // Every line is checked before anything is written, so one bad line leaves the section as it
    // was.
    for (const QString& lLine : aStrings) {
        const qsizetype lEq = lLine.indexOf(u'=');
        // The key is the trimmed text before the first '='. A line without '=', or with only
        // spaces before it (" =5"), yields an empty key and raises, whereas "KALGR_X=1" passes.
        const QString lKey = lEq < 0 ? QString() : lLine.left(lEq).trimmed();
        if (lKey.isEmpty() || !KeyPartIsSafe(lKey) || HasLineBreak(lLine))
            RaiseKvException(kClass + QStringLiteral(".CalcE_Sonderkalk_WriteValuesToStringsSave"),
                             QStringLiteral("Ungültige Zeile für [CalcESonderkalk]: ")
                                 + Quoted(lLine));
    }
    // Unlike the other RewriteSections calls in these files, this one passes true as the last
    // argument.
    RewriteSections({}, kSonderkalk, aStrings, true);
}

void TVyn6ViewerIni::CalcE_Sonderkalk_EraseSection()
{
    EraseSection(kSonderkalk);
}

// --- list layouts ---

QList<int> TVyn6ViewerIni::GetGlasPreisKalkHeaderSize() const
{
    // The column sizes are stored as one text of numbers separated by "/", under key "Glas" of
    // "ListHeader".
    return TextToIntArray(ReadText(kListHeader, QStringLiteral("Glas")), QStringLiteral("/"));
}

void TVyn6ViewerIni::SetGlasPreisKalkHeaderSize(const QList<int>& aValue)
{
    WriteText(kListHeader, QStringLiteral("Glas"), IntArrayToText(aValue, QStringLiteral("/")));
}

QList<int> TVyn6ViewerIni::GetBeschichtungsPreisKalkHeaderSize() const
{
    return TextToIntArray(ReadText(kListHeader, QStringLiteral("Beschichtung")),
                          QStringLiteral("/"));
}

void TVyn6ViewerIni::SetBeschichtungsPreisKalkHeaderSize(const QList<int>& aValue)
{
    WriteText(kListHeader, QStringLiteral("Beschichtung"),
              IntArrayToText(aValue, QStringLiteral("/")));
}

// Each of the three lists keeps an IniHeaderData text and a Width int in its own section, named
// after the list.
VIEWER_INI_TEXT(ListGlaeserIniHeaderData, QStringLiteral("ListGlaeser"), "IniHeaderData")
VIEWER_INI_INT(ListGlaeserWidth, QStringLiteral("ListGlaeser"), "Width", "")
VIEWER_INI_TEXT(ListAlleGlaeserIniHeaderData, QStringLiteral("ListAlleGlaeser"), "IniHeaderData")
VIEWER_INI_INT(ListAlleGlaeserWidth, QStringLiteral("ListAlleGlaeser"), "Width", "")
VIEWER_INI_TEXT(ListOptionsIniHeaderData, QStringLiteral("ListOptions"), "IniHeaderData")
VIEWER_INI_INT(ListOptionsWidth, QStringLiteral("ListOptions"), "Width", "")
