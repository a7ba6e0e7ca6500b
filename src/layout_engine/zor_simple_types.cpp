/*
 * Converts the engine's position and border enumerations to and from their stream integer codes
 * and their user-facing words, and answers geometric questions about anchor sides. Each
 * enumeration has one switch that maps a member to its code or word. The reverse lookups walk the
 * members in order and call that switch, so a code or word is defined in one place only. Unmatched
 * input falls back to a fixed default member rather than raising. A value outside an enumeration's
 * members falls through its switch and is reported through RaiseUnhandledCaseItem.
 */
#include "layout_engine/zor_simple_types.h"

#include "base/exceptions.h"

#include <array>

namespace {

// Member order for the reverse lookups and for FillStrings, so the list filled for a choice box
// has the same order as this array.
constexpr std::array<TZorBorderPosition, 3> kBorderPositions = {bpcenter, bpInner, bpOuter};
} // namespace

// ---------------------------------------------------------------- border position

int TZorBorderPositionHelper::IntegerFromType(TZorBorderPosition aValue)
{
    switch (aValue) {
    case bpcenter:
        return 0;
    case bpInner:
        return 1;
    case bpOuter:
        return 2;
    }
    // Reached only for a value outside the three members, for example an integer cast to the
    // enumeration.
    RaiseUnhandledCaseItem(QStringLiteral("TZorBorderPositionHelper.IntegerFromType"),
                           QStringLiteral("aValue"));
}

TZorBorderPosition TZorBorderPositionHelper::TypeFromInteger(int aValue)
{
    // The code comes from IntegerFromType rather than a cast, so the stream codes stay valid even
    // if the member order changes.
    for (TZorBorderPosition p : kBorderPositions)
        if (IntegerFromType(p) == aValue)
            return p;
    // Unknown codes, for example 7, read as the centred position instead of raising an error.
    return bpcenter;
}

QString TZorBorderPositionHelper::StringFromType(TZorBorderPosition aValue)
{
    switch (aValue) {
    case bpcenter:
        return QStringLiteral("zentriert");
    case bpInner:
        return QStringLiteral("innen");
    case bpOuter:
        return QStringLiteral("aussen");
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorBorderPositionHelper.StringFromType"),
                           QStringLiteral("aValue"));
}

TZorBorderPosition TZorBorderPositionHelper::TypeFromString(const QString& aValue)
{
    for (TZorBorderPosition p : kBorderPositions)
        if (StringFromType(p) == aValue)
            return p;
    return bpcenter;
}

void TZorBorderPositionHelper::FillStrings(QStringList& aStrings)
{
    aStrings.clear();
    for (TZorBorderPosition p : kBorderPositions)
        aStrings.append(StringFromType(p));
}

// ---------------------------------------------------------------- anchor sides

int TZorPositionAnchorSideEnumHelper::IntegerFromType(TZorPositionAnchorSideEnum aValue)
{
    switch (aValue) {
    case stLeft:
        return 0;
    case stTop:
        return 1;
    case stRight:
        return 2;
    case stBottom:
        return 3;
    // The two centre codes are not in member order: horizontal centre, the fifth member, is stored
    // as 5, and vertical centre as 4. This is why TypeFromInteger searches the members and cannot
    // cast.
    case stHorizontalCenterBetweenLeftRight:
        return 5;
    case stVerticalCenterBetweenTopBottom:
        return 4;
    case stWidth:
        return 10;
    case stHeight:
        return 11;
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionAnchorSideEnumHelper.IntegerFromType"),
                           QStringLiteral("aValue"));
}

TZorPositionAnchorSideEnum TZorPositionAnchorSideEnumHelper::TypeFromInteger(int aValue)
{
    // The search follows ZorAllSides, so every member is tried. Code 5 gives
    // stHorizontalCenterBetweenLeftRight, and code 6 matches nothing and gives stLeft.
    for (TZorPositionAnchorSideEnum s : ZorAllSides)
        if (IntegerFromType(s) == aValue)
            return s;
    return stLeft;
}

QString TZorPositionAnchorSideEnumHelper::LngStringFromType(TZorPositionAnchorSideEnum aValue)
{
    switch (aValue) {
    case stLeft:
        return QStringLiteral("links");
    case stTop:
        return QStringLiteral("oben");
    case stRight:
        return QStringLiteral("rechts");
    case stBottom:
        return QStringLiteral("unten");
    case stHorizontalCenterBetweenLeftRight:
        return QStringLiteral("horizontale Mitte");
    case stVerticalCenterBetweenTopBottom:
        return QStringLiteral("vertikale Mitte ");
    case stWidth:
        return QStringLiteral("Breite");
    case stHeight:
        return QStringLiteral("Höhe");
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionAnchorSideEnumHelper.LngStringFromType"),
                           QStringLiteral("aValue"));
}

// The words are compared exactly as LngStringFromType returns them, so text typed by a user must
// match character for character.
TZorPositionAnchorSideEnum TZorPositionAnchorSideEnumHelper::TypeFromLngString(const QString& aValue)
{
    for (TZorPositionAnchorSideEnum s : ZorAllSides)
        if (LngStringFromType(s) == aValue)
            return s;
    return stLeft;
}

void TZorPositionAnchorSideEnumHelper::FillStrings(QStringList& aStrings,
                                                   TZorPositionAnchorSideSet aSides)
{
    aStrings.clear();
    // The output follows ZorAllSides order, not the order in which members were added to the set.
    // For the set {stWidth, stLeft} it gives "links", then "Breite".
    for (TZorPositionAnchorSideEnum s : ZorAllSides)
        if (aSides.Contains(s))
            aStrings.append(LngStringFromType(s));
}

bool TZorPositionAnchorSideEnumHelper::IsOppositSide(TZorPositionAnchorSideEnum aSelf,
                                                     TZorPositionAnchorSideEnum aSide)
{
    switch (aSelf) {
    case stLeft:
        return aSide == stRight;
    case stRight:
        return aSide == stLeft;
    case stTop:
        return aSide == stBottom;
    case stBottom:
        return aSide == stTop;
    case stHorizontalCenterBetweenLeftRight:
    case stVerticalCenterBetweenTopBottom:
    case stWidth:
    case stHeight:
        // The centre, width and height members have no opposite, so no side counts as opposite to
        // them.
        return false;
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionAnchorSideEnumHelper.IsOppositSide"),
                           QStringLiteral("aSide"));
}

TZorPositionAnchorSideEnum TZorPositionAnchorSideEnumHelper::OppositSide(
    TZorPositionAnchorSideEnum aSourceSide)
{
    switch (aSourceSide) {
    case stLeft:
        return stRight;
    case stRight:
        return stLeft;
    case stTop:
        return stBottom;
    case stBottom:
        return stTop;
    case stHorizontalCenterBetweenLeftRight:
    case stVerticalCenterBetweenTopBottom:
    case stWidth:
    case stHeight:
        // Members without an opposite map to themselves, so OppositSide(stWidth) is stWidth.
        return aSourceSide;
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionAnchorSideEnumHelper.OppositSide"),
                           QStringLiteral("aSourceSide"));
}

// Width belongs to the horizontal group and height to the vertical one. Each of the eight members
// is in exactly one of the two groups.
bool TZorPositionAnchorSideEnumHelper::IsHorizontal(TZorPositionAnchorSideEnum aValue)
{
    return aValue == stLeft || aValue == stRight || aValue == stHorizontalCenterBetweenLeftRight
           || aValue == stWidth;
}

bool TZorPositionAnchorSideEnumHelper::IsVertical(TZorPositionAnchorSideEnum aValue)
{
    return aValue == stTop || aValue == stBottom || aValue == stVerticalCenterBetweenTopBottom
           || aValue == stHeight;
}

// Sets are compared as whole sets, so {stLeft, stRight} does not match an array entry {stLeft,
// stRight, stWidth}.
bool TZorPositionAnchorSideEnumHelper::SideSetInArray(TZorPositionAnchorSideSet aSides,
                                                      const QList<TZorPositionAnchorSideSet>& aArray)
{
    return aArray.contains(aSides);
}

// ---------------------------------------------------------------- arithmetic, source type

int TZorPositionArithmeticEnumHelper::IntegerFromType(TZorPositionArithmeticEnum aValue)
{
    switch (aValue) {
    case ctPlus:
        return 0;
    case ctMinus:
        return 1;
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionArithmeticEnumHelper.IntegerFromType"),
                           QStringLiteral("aValue"));
}

TZorPositionArithmeticEnum TZorPositionArithmeticEnumHelper::TypeFromInteger(int aValue)
{
    // Only 1 gives ctMinus; 0 and any other number, for example 2 or -1, give ctPlus.
    return aValue == 1 ? ctMinus : ctPlus;
}

TZorPositionArithmeticEnum TZorPositionArithmeticEnumHelper::Swap(TZorPositionArithmeticEnum aSelf)
{
    switch (aSelf) {
    case ctPlus:
        return ctMinus;
    case ctMinus:
        return ctPlus;
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionArithmeticEnumHelper.Swap"),
                           QStringLiteral("Self"));
}

int TZorPositionSourceTypeEnumHelper::IntegerFromType(TZorPositionSourceTypeEnum aValue)
{
    switch (aValue) {
    case vsValue:
        return 0;
    case vsVariable:
        return 1;
    case vsDrawitem:
        return 2;
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionSourceTypeEnumHelper.IntegerFromType"),
                           QStringLiteral("aValue"));
}

TZorPositionSourceTypeEnum TZorPositionSourceTypeEnumHelper::TypeFromInteger(int aValue)
{
    // Codes other than 1 and 2 read as vsValue.
    switch (aValue) {
    case 1:
        return vsVariable;
    case 2:
        return vsDrawitem;
    default:
        return vsValue;
    }
}
