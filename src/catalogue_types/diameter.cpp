/*
 * Holds a pair of whole-number diameters 0..99 plus an elliptic flag, and converts it between a
 * free text form such as "65/70E", a five-column RM2 form such as "6570E", and a universal text
 * that picks one of those two by length and content. Every setter goes through SetDm1 and SetDm2.
 * These range-check each value and, only while fEnsureRangeOnSet is set during
 * CreateAndEnsureDmRange, clamp it first. Difference, Dezentration and step lists are computed
 * from Dm1 and Dm2 on demand.
 */
#include "catalogue_types/diameter.h"

#include "base/conversions.h"
#include "base/exceptions.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsE(QChar aChar)
{
    return aChar == u'E' || aChar == u'e';
}

// The runtime's strict integer conversion: a text that is no decimal
// integer (the empty text included) raises the conversion error.
int StrictStrToInt(const QString& aText)
{
    // Blanks around the text are trimmed first, so " 12 " gives 12, while "12a" or the empty text
    // raises Exception quoting the untrimmed text.
    bool ok = false;
    const int value = aText.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Exception(QStringLiteral("'") + aText + QStringLiteral("' is not a valid integer value"));
    return value;
}

} // namespace

Tvyn6Durchmesser Tvyn6Durchmesser::Create(int aDm1, int aDm2, bool aElliptisch)
{
    Tvyn6Durchmesser d;
    d.Init(aDm1, aDm2, aElliptisch);
    return d;
}

void Tvyn6Durchmesser::Init(int aDm1, int aDm2, bool aElliptisch)
{
    SetDm1(aDm1);
    SetDm2(aDm2);
    felliptisch = aElliptisch;
}

Tvyn6Durchmesser Tvyn6Durchmesser::Create(const QString& aDmStr)
{
    Tvyn6Durchmesser d;
    d.SetAsString(aDmStr);
    return d;
}

Tvyn6Durchmesser Tvyn6Durchmesser::CreateAndEnsureDmRange(const QString& aDmStr)
{
    // The flag is set only while the text is read: the result is an
    // ordinary diameter again.
    Tvyn6Durchmesser d;
    d.fEnsureRangeOnSet = true;
    d.SetAsString(aDmStr);
    d.fEnsureRangeOnSet = false;
    return d;
}

Tvyn6Durchmesser Tvyn6Durchmesser::CreateAndEnsureDmRange(const QString& aDmStr,
                                                          const QString& /*aDebugExceptionInfo*/)
{
    return CreateAndEnsureDmRange(aDmStr);
}

Tvyn6Durchmesser Tvyn6Durchmesser::CreateFromRm2Str(const QString& aRm2Str)
{
    return CreateFromRm2Str(QStringView(aRm2Str));
}

Tvyn6Durchmesser Tvyn6Durchmesser::CreateFromRm2Str(QStringView aRm2Str)
{
    Tvyn6Durchmesser d;
    d.SetAsRm2String(aRm2Str);
    return d;
}

Tvyn6Durchmesser Tvyn6Durchmesser::CreateFromUniversalString(const QString& aValue)
{
    Tvyn6Durchmesser d;
    d.SetAsUniversalString(aValue);
    return d;
}

void Tvyn6Durchmesser::Clear()
{
    fdm1 = 0;
    fdm2 = 0;
    felliptisch = false;
}

bool Tvyn6Durchmesser::IsEmpty() const
{
    // The elliptic flag is ignored here, so a flagged diameter with both values 0 still counts as
    // empty and prints as the empty text.
    return fdm1 == 0 && fdm2 == 0;
}

void Tvyn6Durchmesser::CheckDMValue(int aValue)
{
    if (aValue >= 0 && aValue <= 99)
        return;
    CheckIndexInRange(aValue, 0, 99, QStringLiteral("Tvyn6Durchmesser.CheckDMValue"));
}

int Tvyn6Durchmesser::EnsuredValue(int aValue) const
{
    if (!fEnsureRangeOnSet)
        return aValue;
    // Clamps so the following check cannot fail: 120 becomes 99 and -3 becomes 0.
    return std::clamp(aValue, 0, 99);
}

void Tvyn6Durchmesser::SetDm1(int aValue)
{
    const int value = EnsuredValue(aValue);
    CheckDMValue(value);
    fdm1 = quint8(value);
}

void Tvyn6Durchmesser::SetDm2(int aValue)
{
    const int value = EnsuredValue(aValue);
    CheckDMValue(value);
    fdm2 = quint8(value);
}

QString Tvyn6Durchmesser::AsString() const
{
    if (IsEmpty())
        return QString();
    return Dm1Str() + PrefixIfNotEmpty(QStringLiteral("/"), Dm2Str()) + ElliptischStr();
}

void Tvyn6Durchmesser::SetAsString(const QString& aValue)
{
    // Clearing first means an empty or invalid text leaves the empty diameter instead of raising.
    Clear();
    if (aValue.isEmpty() || !DiameterStringIsValid(aValue))
        return;
    QString rest = aValue;
    // A trailing E or e is taken as the elliptic mark and removed; a text of only "E" leaves an
    // empty rest, which the strict conversion below rejects by raising.
    if (IsE(rest.back())) {
        felliptisch = true;
        rest.chop(1);
    }
    const qsizetype slash = rest.indexOf(u'/');
    // With a slash, both halves go through StrToIntOrZero; without one, the whole rest must be a
    // decimal integer. So "65/70E" gives 65, 70 and elliptic, "6E5" raises, and "150" raises in
    // SetDm1 unless clamping is on.
    if (slash >= 0) {
        SetDm1(StrToIntOrZero(rest.left(slash)));
        SetDm2(StrToIntOrZero(rest.mid(slash + 1)));
    } else {
        SetDm1(StrictStrToInt(rest));
    }
}

bool Tvyn6Durchmesser::TrySetAsString(const QString& aValue)
{
    // The validity test checks only characters and length, so a text such as "150" can still raise
    // inside SetAsString rather than return false.
    if (DiameterStringIsValid(aValue)) {
        SetAsString(aValue);
        return true;
    }
    Clear();
    return false;
}

QString Tvyn6Durchmesser::AsRm2String() const
{
    // Dm1, then Dm2 or two blanks when it is 0, then E or a blank: 65/70E gives "6570E".
    const QString dm2 = Dm2() < 1 ? QStringLiteral("  ") : IntToZeroPaddedText(Dm2(), 2);
    return IntToZeroPaddedText(Dm1(), 2) + dm2
           + (felliptisch ? QStringLiteral("E") : QStringLiteral(" "));
}

void Tvyn6Durchmesser::SetAsRm2String(const QString& aValue)
{
    SetAsRm2String(QStringView(aValue));
}

void Tvyn6Durchmesser::SetAsRm2String(QStringView aValue)
{
    // Blanks around the text do not count; what is missing of the five
    // columns counts as blank.
    qsizetype begin = 0;
    qsizetype end = aValue.size();
    while (begin < end && aValue[begin] == u' ')
        ++begin;
    while (end > begin && aValue[end - 1] == u' ')
        --end;
    const QStringView s = aValue.sliced(begin, end - begin);
    if (s.isEmpty() || s == u"0") {
        Clear();
        return;
    }
    // Columns count from the first non-blank character: the first two are Dm1, the next two Dm2
    // and the fifth the elliptic mark, so "6570E" gives 65/70 elliptic.
    SetDm1(StrToIntOrZero(s.left(2)));
    SetDm2(StrToIntOrZero(s.size() > 2 ? s.sliced(2).left(2) : QStringView()));
    felliptisch = s.size() > 4 && IsE(s[4]);
}

void Tvyn6Durchmesser::SetAsUniversalString(const QString& aValue)
{
    try {
        const QString s = TrimBlanks(aValue);
        const qsizetype len = s.length();
        const bool hasSlash = s.contains(u'/');
        // Up to two characters is free form. Three characters stay free form only with a closing E
        // ("65E"); otherwise only the first two count ("657" gives 65). Longer texts with a slash
        // are free form, four or five without a slash are RM2 columns, and longer ones are cut to
        // five when the fifth is E, else to four.
        if (len <= 2)
            SetAsString(s);
        else if (len == 3)
            SetAsString(IsE(s.at(2)) ? s : s.left(2));
        else if (hasSlash)
            SetAsString(s);
        else if (len <= 5)
            SetAsRm2String(s);
        else
            SetAsRm2String(IsE(s.at(4)) ? s.left(5) : s.left(4));
    } catch (...) {
        // Any exception from the conversions, such as an out-of-range value, leaves the empty
        // diameter instead of propagating.
        Clear();
    }
}

QString Tvyn6Durchmesser::StringToRM2String(const QString& aDmStr)
{
    return Create(aDmStr).AsRm2String();
}

QString Tvyn6Durchmesser::RM2StringToString(const QString& aRm2Str)
{
    return CreateFromRm2Str(aRm2Str).AsString();
}

bool Tvyn6Durchmesser::DiameterStringIsValid(const QString& aValue, bool aRaiseOnError,
                                             const QString& aFunctionName)
{
    // The empty text counts as valid; characters are checked before length, so a long text with a
    // bad character reports the character.
    if (aValue.isEmpty())
        return true;
    for (QChar c : aValue) {
        // Only the character set is checked, not the layout, so "//E" passes.
        if (!(c == u'/' || (c >= u'0' && c <= u'9') || IsE(c))) {
            if (aRaiseOnError)
                RaiseKvException(aFunctionName, QStringLiteral("ungültiger Durchmesser-String: \"")
                                                    + aValue + QStringLiteral("\""));
            return false;
        }
    }
    if (aValue.length() > 6) {
        if (aRaiseOnError)
            RaiseKvException(aFunctionName,
                             QStringLiteral("ungültige Länge des Durchmesser-String: ")
                                 + QString::number(aValue.length()) + QStringLiteral("   \"")
                                 + aValue + QStringLiteral("\""));
        return false;
    }
    return true;
}

bool Tvyn6Durchmesser::DiameterStringIsValid(const QString& aValue)
{
    return DiameterStringIsValid(aValue, false, QString());
}

QString Tvyn6Durchmesser::Dm1Str() const
{
    return QString::number(Dm1());
}

QString Tvyn6Durchmesser::Dm2Str() const
{
    return Dm2() == 0 ? QString() : QString::number(Dm2());
}

QString Tvyn6Durchmesser::ElliptischStr() const
{
    return felliptisch ? QStringLiteral("E") : QString();
}

QString Tvyn6Durchmesser::AsStufenString(int aStufe) const
{
    // Stage 0 gives the empty text; otherwise a copy without the elliptic flag is printed, so
    // 65/70E at stage 5 gives "65/70 Stufe 5mm".
    if (aStufe == 0)
        return QString();
    Tvyn6Durchmesser round = *this;
    round.felliptisch = false;
    return round.AsString() + QStringLiteral(" Stufe ") + QString::number(aStufe)
           + QStringLiteral("mm");
}

int Tvyn6Durchmesser::DiameterDiff() const
{
    // The difference is 0 when Dm2 is 0, so a single diameter counts as centred; 65/70 gives 5 and
    // a Dezentration of 2.5.
    return Dm2() > 0 ? Dm2() - Dm1() : 0;
}

double Tvyn6Durchmesser::Dezentration() const
{
    return DiameterDiff() / 2.0;
}

bool Tvyn6Durchmesser::IsDezentriert() const
{
    return DiameterDiff() != 0;
}

TDurchmesserZentration Tvyn6Durchmesser::Zentration() const
{
    return IsDezentriert() ? dmzDeZentriert : dmzZentriert;
}

bool Tvyn6Durchmesser::SameValues(const Tvyn6Durchmesser& aA, const Tvyn6Durchmesser& aB)
{
    return aA.fdm1 == aB.fdm1 && aA.fdm2 == aB.fdm2 && aA.felliptisch == aB.felliptisch;
}

bool Tvyn6Durchmesser::InDiameterRange(const Tvyn6Durchmesser& aTestValue,
                                       const Tvyn6Durchmesser& aMaxDiameter, int aMinDiameter)
{
    // The Dezentration must match the maximum's, then Dm1 must lie between aMinDiameter and the
    // maximum's Dm1. With maximum 70/74 and minimum 50, 60/64 is in range and plain 60 is not.
    if (!SameValue(aTestValue.Dezentration(), aMaxDiameter.Dezentration()))
        return false;
    return aMinDiameter <= aTestValue.Dm1() && aTestValue.Dm1() <= aMaxDiameter.Dm1();
}

void vyn6DurchmesserStufen(const Tvyn6Durchmesser& aDm, const Tvyn6Durchmesser& aKleinsterDM,
                           int aAbstufung, Tvyn6DurchmesserArray& aArray)
{
    // A non-positive step appends nothing; the array is never cleared, so results add to what it
    // already holds.
    if (aAbstufung <= 0)
        return;
    // Starts one step below aDm and lowers Dm2 by the same amount, keeping the difference: 70/74
    // with smallest 60 and step 5 appends 65/69 and 60/64, then stops at 55.
    int dm1 = aDm.Dm1() - aAbstufung;
    for (;;) {
        if (dm1 < aKleinsterDM.Dm1())
            break;
        const int dm2 = aDm.Dm2() > 0 ? aDm.Dm2() - (aDm.Dm1() - dm1) : 0;
        aArray.append(Tvyn6Durchmesser::Create(dm1, dm2, aDm.Elliptisch()));
        if (dm1 - aAbstufung < 0)
            break;
        dm1 -= aAbstufung;
    }
}
