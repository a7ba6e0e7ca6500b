/*
 * Helpers that model objects share for product codes and how they are shown. Codes are compared
 * over six characters, with a wildcard and ASCII case folding. Codes are looked up in the prism
 * and cylinder surcharge tables, and glass and colour codes are turned into filter texts and back.
 * Validity periods, flags and copy names are formatted here too.
 */
#include "model/core/edv_codes.h"

#include "base/conversions.h"
#include "base/texts/language_data_standard.h"
#include "catalogue_types/code_tables.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Only ASCII a to z are raised to upper case, so other letters match only when equal.
QChar FoldAsciiLetter(QChar aChar)
{
    const char16_t c = aChar.unicode();
    return (c >= u'a' && c <= u'z') ? QChar(char16_t(c - 32)) : aChar;
}

// Compares without regard to case; an empty table gives false.
bool InCodeTable(const QStringList& aTable, const QString& aCode)
{
    for (const QString& code : aTable)
        if (code.compare(aCode, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Zero in the sense of the validity period: |x| < 1e-11 or not a number.
bool DateIsZero(TDateTime aValue)
{
    return std::isnan(aValue) || std::fabs(aValue) < 1e-11;
}

QString WithoutAccelerator(const QString& aText)
{
    QString result = aText;
    result.remove(u'&');
    return result;
}

} // namespace

// A wildcard on either side matches any character; letters also match when they fold to the same
// one.
bool EdvCodeCharMatches(QChar aChar1, QChar aChar2, QChar aWildcard)
{
    return aChar1 == aChar2 || aChar1 == aWildcard || aChar2 == aWildcard
           || FoldAsciiLetter(aChar1) == FoldAsciiLetter(aChar2);
}

// Both codes are padded with six blanks, so a shorter code compares as blank-filled and only the
// first six characters count. The result is the 1-based position of the first mismatch, or 0:
// "AB12" against "ab13" gives 4.
int EdvCodeMismatchPos(const QString& aCode1, const QString& aCode2, QChar aWildcard)
{
    const QString code1 = aCode1 + Blanks(6);
    const QString code2 = aCode2 + Blanks(6);
    for (int i = 0; i < 6; ++i)
        if (!EdvCodeCharMatches(code1.at(i), code2.at(i), aWildcard))
            return i + 1;
    return 0;
}

bool IsZylinderCode(const QString& aCode)
{
    return InCodeTable(vyn6ZylinderZuschlagCodes(), aCode);
}

bool IsPrismaCode(const QString& aCode)
{
    return InCodeTable(vyn6PrismaZuschlagCodes(), aCode);
}

bool IsPrismaOderZylinderCode(const QString& aCode)
{
    return IsPrismaCode(aCode) || IsZylinderCode(aCode);
}

namespace {

// The display text of a code entry: the "none" text for an empty code, the
// "all" text for the all-wildcard code, the name for a plain code, else the
// wildcard text (with the pattern when asked).
QString CodeFilterText(const QString& aCode, const QString& aName, bool aMitCode, const QString& aAllCode,
                       const QString& aNoneText, const QString& aAllText)
{
    if (TrimRightBlanks(aCode).isEmpty())
        return aNoneText;
    // Checked before the '*' test, since the all-wildcard code contains stars itself.
    if (aCode.compare(aAllCode, Qt::CaseInsensitive) == 0)
        return aAllText;
    if (!aCode.contains(u'*'))
        return aName;
    // E.g. "AB****" with aMitCode gives the wildcard text followed by " (AB****)".
    QString text = vyn6KombiBezeichnungWildcard();
    if (aMitCode)
        text += u" ("_s + aCode + u")"_s;
    return text;
}

} // namespace

QString GlasCodeFilterText(const QString& aCode, const QString& aName, bool aMitCode)
{
    return CodeFilterText(aCode, aName, aMitCode, u"******"_s, vyn6KombiBezeichnungKeineBeschichtung(),
                          vyn6KombiBezeichnungAlleBeschichtungen());
}

QString FarbCodeFilterText(const QString& aCode, const QString& aName, bool aMitCode)
{
    return CodeFilterText(aCode, aName, aMitCode, u"***"_s, vyn6KombiBezeichnungKeineFarbe(),
                          vyn6KombiBezeichnungAlleFarben());
}

// Only the coating none and all texts are mapped back; every other text yields aCode unchanged.
QString CodeFromFilterText(const QString& aText, const QString& aCode)
{
    if (aText.compare(vyn6KombiBezeichnungKeineBeschichtung(), Qt::CaseInsensitive) == 0)
        return QString();
    if (aText.compare(vyn6KombiBezeichnungAlleBeschichtungen(), Qt::CaseInsensitive) == 0)
        return u"******"_s;
    return aCode;
}

// A zero date lies in every period, and a zero bound leaves that side open: with aAb 100 and aBis
// 0, the date 150 lies inside and 50 outside.
bool DatumImZeitraum(TDateTime aDatum, TDateTime aAb, TDateTime aBis)
{
    if (DateIsZero(aDatum))
        return true;
    // A comparison with NaN is false, so it never puts the date outside.
    if (!DateIsZero(aAb) && aDatum < aAb)
        return false;
    if (!DateIsZero(aBis) && aDatum > aBis)
        return false;
    return true;
}

QString DatumOderText(TDateTime aDatum, const QString& aText)
{
    // Values up to 1, zero among them, show aText instead of a date.
    return aDatum > 1 ? FormatDateTimeKv(kvFormatSettings().ShortDateFormat, aDatum) : aText;
}

QString FlagStr(bool aValue, bool aJaNein, const QString& aText)
{
    if (aJaNein) {
        const auto item = aValue ? TkvLanguageItems_Standard::kvLng_BtnJa
                                 : TkvLanguageItems_Standard::kvLng_BtnNein;
        return WithoutAccelerator(
            kvLanguageDataStandard::kvLanguageObject().LanguageItemValueFromType(item));
    }
    return aValue ? aText : QString();
}

QString KopieName(const QString& aName, int aNummer)
{
    // KopieName("Lens", 2) gives "Lens (Kopie 2)".
    return aName + u" (Kopie "_s + QString::number(aNummer) + u")"_s;
}
