// Adjustment of an item's positions. The eight positions form two groups of
// four - left, right, width, horizontal centre and top, bottom, height,
// vertical centre - named outer 1, outer 2, difference and centre. Within a
// group right = left + width and centre = left + width / 2. When one position
// changes, the others of its group are recomputed keeping the changed one and
// respecting the positions computed from other items (at most two of a group
// stay computed).
#include "layout_engine/zor_draw_item.h"

#include "base/exceptions.h"
#include "layout_engine/zor_container.h"

namespace {

// The four sides of each group, as used by HorizontalAnchorCount and VerticalAnchorCount to count
// the computed positions of one direction.
const TZorPositionAnchorSideSet cHorizontalSides{stLeft, stRight,
                                                 stHorizontalCenterBetweenLeftRight, stWidth};
const TZorPositionAnchorSideSet cVerticalSides{stTop, stBottom, stVerticalCenterBetweenTopBottom,
                                               stHeight};

// References to one group of an item's positions, by role, so that the recalculations below write
// straight into the item's own positions; a group is only valid while its item lives.
struct TGroup {
    TZorPosition& Outer1;
    TZorPosition& Outer2;
    TZorPosition& Difference;
    TZorPosition& Center;
};

// Left is outer 1, right outer 2, width the difference and the horizontal centre the centre.
TGroup HorizontalGroup(const TZorDrawItem& aItem)
{
    return {aItem.Left(), aItem.Right(), aItem.Width(), aItem.HorizontalCenter()};
}

TGroup VerticalGroup(const TZorDrawItem& aItem)
{
    return {aItem.Top(), aItem.Bottom(), aItem.Height(), aItem.VerticalCenter()};
}

// The number of positions of the group that have terms, 0 to 4.
int CalcCount(const TGroup& g)
{
    return int(g.Outer1.IsCalcValue()) + int(g.Outer2.IsCalcValue())
           + int(g.Difference.IsCalcValue()) + int(g.Center.IsCalcValue());
}

// At most two positions stay computed, the earlier ones in the order winning.
void LimitCalcValuesToTwo(TZorPosition& p1, TZorPosition& p2, TZorPosition& p3, TZorPosition& p4)
{
    // p1 and p2 are never cleared, so callers pass the kept position first. p3 loses its terms
    // only when p1 and p2 are both computed, and p4 when two of the first three are. Example: all
    // four computed gives lCount 2, so p3 and p4 are cleared. Only p2, p3 and p4 computed: p3
    // raises lCount to 2, so p4 is cleared. Cleared positions keep their stored value.
    int lCount = int(p1.IsCalcValue()) + int(p2.IsCalcValue());
    if (p3.IsCalcValue()) {
        if (lCount == 2)
            p3.ClearCalcValues();
        else
            ++lCount;
    }
    if (p4.IsCalcValue() && lCount == 2)
        p4.ClearCalcValues();
}

// Difference and centre must be free, or this raises. They are written with
// Set_f_SimpleValueVariable, which neither checks the design board nor adjusts the item again.
// Example: left 5 and right 3 with one of them computed gives d = -2; they swap, so left is 3,
// right 5, width 2 and centre 4. The swap happens at most once, so the loop runs at most twice.
// With neither side computed, a negative d is written as it is, and for a width or height that
// raises.
void FromOuter1Outer2(const TGroup& g)
{
    const QString lRoutine = QStringLiteral("TZorPosition.RecalcPositionsFromOuter1Outer2");
    g.Difference.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aDifference"));
    g.Center.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aCenter"));
    bool lSwapped = false;
    for (;;) {
        const double o1 = g.Outer1.GetSimpleValue();
        const double o2 = g.Outer2.GetSimpleValue();
        const double d = o2 - o1;
        // The two sides crossed over: they exchange value and terms once, so
        // the width stays the positive distance.
        if (d < 0 && !lSwapped && (g.Outer1.IsCalcValue() || g.Outer2.IsCalcValue())) {
            TZorPosition::SwapValues(g.Outer1, g.Outer2);
            lSwapped = true;
            continue;
        }
        g.Difference.Set_f_SimpleValueVariable(d);
        g.Center.Set_f_SimpleValueVariable(o1 + d / 2);
        return;
    }
}

// Example: left 2 and width 6 give right 8 and centre 5.
void FromOuter1Difference(const TGroup& g)
{
    const QString lRoutine = QStringLiteral("TZorPosition.RecalcPositionsFromOuter1Difference");
    g.Outer2.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aOuter2"));
    g.Center.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aCenter"));
    const double o1 = g.Outer1.GetSimpleValue();
    const double d = g.Difference.GetSimpleValue();
    g.Outer2.Set_f_SimpleValueVariable(o1 + d);
    g.Center.Set_f_SimpleValueVariable(o1 + d / 2);
}

// Width is twice the distance from outer 1 to the centre: left 2 and centre 5 give width 6 and
// right 8. When both given positions are computed and the centre lies before outer 1, the current
// width is kept instead, and outer 2 follows from it.
void FromOuter1Center(const TGroup& g)
{
    const QString lRoutine = QStringLiteral("TZorPosition.RecalcPositionsFromOuter1Center");
    g.Difference.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aDifference"));
    g.Outer2.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aOuter2"));
    const double o1 = g.Outer1.GetSimpleValue();
    double d = (g.Center.GetSimpleValue() - o1) * 2;
    if (d < 0 && g.Outer1.IsCalcValue() && g.Center.IsCalcValue())
        d = g.Difference.GetSimpleValue();
    g.Difference.Set_f_SimpleValueVariable(d);
    g.Outer2.Set_f_SimpleValueVariable(o1 + d);
}

// Example: right 8 and width 6 give left 2 and centre 5.
void FromOuter2Difference(const TGroup& g)
{
    const QString lRoutine = QStringLiteral("TZorPosition.RecalcPositionsFromOuter2Difference");
    g.Outer1.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aOuter1"));
    g.Center.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aCenter"));
    const double o2 = g.Outer2.GetSimpleValue();
    const double d = g.Difference.GetSimpleValue();
    g.Outer1.Set_f_SimpleValueVariable(o2 - d);
    g.Center.Set_f_SimpleValueVariable(o2 - d / 2);
}

// Mirror of FromOuter1Center: right 8 and centre 5 give width 6 and left 2. The current width is
// kept when both given positions are computed and the centre lies past outer 2.
void FromOuter2Center(const TGroup& g)
{
    const QString lRoutine = QStringLiteral("TZorPosition.RecalcPositionsFromOuter2Center");
    g.Difference.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aDifference"));
    g.Outer1.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aOuter1"));
    const double o2 = g.Outer2.GetSimpleValue();
    double d = (o2 - g.Center.GetSimpleValue()) * 2;
    if (d < 0 && g.Outer2.IsCalcValue() && g.Center.IsCalcValue())
        d = g.Difference.GetSimpleValue();
    g.Difference.Set_f_SimpleValueVariable(d);
    g.Outer1.Set_f_SimpleValueVariable(o2 - d);
}

// Example: centre 5 and width 6 give left 2 and right 8.
void FromDifferenceCenter(const TGroup& g)
{
    const QString lRoutine = QStringLiteral("TZorPosition.RecalcPositionsFromDifferenceCenter");
    g.Outer1.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aOuter1"));
    g.Outer2.RaiseIfIsCalcValue(lRoutine, QStringLiteral("aOuter2"));
    const double c = g.Center.GetSimpleValue();
    const double d = g.Difference.GetSimpleValue();
    g.Outer1.Set_f_SimpleValueVariable(c - d / 2);
    g.Outer2.Set_f_SimpleValueVariable(c + d / 2);
}

// The two computed positions decide.
void WithTwoCalcValues(const TGroup& g)
{
    // Exactly two computed positions are required. The six possible pairs are tested in this
    // order, and the last branch is the pair of difference and centre.
    if (CalcCount(g) != 2)
        RaiseKvException(QStringLiteral("TZorPosition.RecalcPositionsWithTwoCalcValues"),
                         QStringLiteral("Calcvalues <>2"));
    const bool o1 = g.Outer1.IsCalcValue();
    const bool o2 = g.Outer2.IsCalcValue();
    const bool d = g.Difference.IsCalcValue();
    if (o1 && o2)
        FromOuter1Outer2(g);
    else if (o1 && g.Center.IsCalcValue())
        FromOuter1Center(g);
    else if (o1 && d)
        FromOuter1Difference(g);
    else if (o2 && g.Center.IsCalcValue())
        FromOuter2Center(g);
    else if (o2 && d)
        FromOuter2Difference(g);
    else
        FromDifferenceCenter(g);
}

// After the limit, two computed positions decide. Otherwise a computed outer 2 or centre stays
// put; with neither, the width is kept, so moving left from 2 to 4 with width 6 puts right at 10.
void KeepOuter1(const TGroup& g)
{
    LimitCalcValuesToTwo(g.Outer1, g.Outer2, g.Difference, g.Center);
    if (CalcCount(g) == 2)
        WithTwoCalcValues(g);
    else if (g.Outer2.IsCalcValue())
        FromOuter1Outer2(g);
    else if (g.Center.IsCalcValue())
        FromOuter1Center(g);
    else
        FromOuter1Difference(g);
}

// A computed outer 1 keeps both sides, and a computed centre keeps the centre. Otherwise the width
// is kept and left and centre follow right.
void KeepOuter2(const TGroup& g)
{
    LimitCalcValuesToTwo(g.Outer2, g.Outer1, g.Difference, g.Center);
    if (CalcCount(g) == 2)
        WithTwoCalcValues(g);
    else if (g.Outer1.IsCalcValue())
        FromOuter1Outer2(g);
    else if (g.Center.IsCalcValue())
        FromOuter2Center(g);
    else
        FromOuter2Difference(g);
}

// A computed outer 2 or centre stays put. Otherwise left stays, and right and centre follow the
// new width.
void KeepDifference(const TGroup& g)
{
    LimitCalcValuesToTwo(g.Difference, g.Outer1, g.Outer2, g.Center);
    if (CalcCount(g) == 2)
        WithTwoCalcValues(g);
    else if (g.Outer2.IsCalcValue())
        FromOuter2Difference(g);
    else if (g.Center.IsCalcValue())
        FromDifferenceCenter(g);
    else
        FromOuter1Difference(g);
}

// A computed side stays put, outer 1 before outer 2. Otherwise the width is kept, so moving the
// centre moves both sides by the same amount.
void KeepCenter(const TGroup& g)
{
    LimitCalcValuesToTwo(g.Center, g.Outer1, g.Outer2, g.Difference);
    if (CalcCount(g) == 2)
        WithTwoCalcValues(g);
    else if (g.Outer1.IsCalcValue())
        FromOuter1Center(g);
    else if (g.Outer2.IsCalcValue())
        FromOuter2Center(g);
    else
        FromDifferenceCenter(g);
}

// Sets the flag for the lifetime of the scope and clears it on exit, also when a recalculation
// raises, so a failed adjustment does not leave the item blocked.
class TAdjustScope {
public:
    explicit TAdjustScope(bool& aFlag) : FFlag(aFlag) { FFlag = true; }
    ~TAdjustScope() { FFlag = false; }
    TAdjustScope(const TAdjustScope&) = delete;
    TAdjustScope& operator=(const TAdjustScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

void TZorDrawItem::AdjustPositions(TZorPosition& aPositionToKeep)
{
    // A call made while an adjustment of this item runs does nothing, so adjustment never nests on
    // the same item. A position that is not one of this item's eight matches no branch and changes
    // nothing.
    if (fAdjustPositionsInProgress)
        return;
    TAdjustScope lScope(fAdjustPositionsInProgress);
    if (&aPositionToKeep == &FLeft)
        KeepOuter1(HorizontalGroup(*this));
    else if (&aPositionToKeep == &FTop)
        KeepOuter1(VerticalGroup(*this));
    else if (&aPositionToKeep == &fRight)
        KeepOuter2(HorizontalGroup(*this));
    else if (&aPositionToKeep == &fBottom)
        KeepOuter2(VerticalGroup(*this));
    else if (&aPositionToKeep == &FHeight)
        KeepDifference(VerticalGroup(*this));
    else if (&aPositionToKeep == &FWidth)
        KeepDifference(HorizontalGroup(*this));
    else if (&aPositionToKeep == &fVerticalCenter)
        KeepCenter(VerticalGroup(*this));
    else if (&aPositionToKeep == &fHorizontalCenter)
        KeepCenter(HorizontalGroup(*this));
}

void TZorDrawItem::AdjustPositionsLeftTop()
{
    // The horizontal and vertical groups share no position, so each call recomputes only its own
    // group.
    AdjustPositions(FLeft);
    AdjustPositions(FTop);
}

void TZorDrawItem::AdjustAllPositions()
{
    // Each read evaluates, with readjustment, a position not yet evaluated in the current layout
    // generation; the others answer their stored value.
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        PositionByAnchorSide(lSide).GetSimpleValue();
}

bool TZorDrawItem::HasAnchor() const
{
    return AnchorCount() > 0;
}

bool TZorDrawItem::HasAnchor(TZorPositionAnchorSideSet aAnchorSideSet) const
{
    return AnchorCount(aAnchorSideSet) > 0;
}

bool TZorDrawItem::HasHorizontalAnchor() const
{
    return FLeft.IsCalcValue() || fRight.IsCalcValue() || FWidth.IsCalcValue()
           || fHorizontalCenter.IsCalcValue();
}

bool TZorDrawItem::HasVerticalAnchor() const
{
    return FTop.IsCalcValue() || fBottom.IsCalcValue() || FHeight.IsCalcValue()
           || fVerticalCenter.IsCalcValue();
}

int TZorDrawItem::AnchorCount() const
{
    return HorizontalAnchorCount() + VerticalAnchorCount();
}

// Counts the sides of the set whose position has terms; an anchor here means a computed position.
int TZorDrawItem::AnchorCount(TZorPositionAnchorSideSet aAnchorSideSet) const
{
    int lCount = 0;
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        if (aAnchorSideSet.Contains(lSide) && PositionByAnchorSide(lSide).IsCalcValue())
            ++lCount;
    return lCount;
}

int TZorDrawItem::HorizontalAnchorCount() const
{
    return AnchorCount(cHorizontalSides);
}

int TZorDrawItem::VerticalAnchorCount() const
{
    return AnchorCount(cVerticalSides);
}

bool TZorDrawItem::HasAnchorInSameDirection(const TZorPosition& aPosition) const
{
    if (TZorPositionAnchorSideEnumHelper::IsHorizontal(aPosition.side()))
        return HasHorizontalAnchor();
    if (TZorPositionAnchorSideEnumHelper::IsVertical(aPosition.side()))
        return HasVerticalAnchor();
    // Reached only for a side that is neither horizontal nor vertical.
    RaiseKvException(QStringLiteral("TZorDrawItem.HasAnchorInSameDirection"),
                     QStringLiteral("Funktion dürfte hier niemals ankommen"));
}

void TZorDrawItem::MarkFreeSidesEvaluated(TZorPositionAnchorSideEnum aSide, quint64 aGeneration)
{
    // Picks the group of aSide and marks only its free positions, so their stored values are
    // answered for this generation without another evaluation.
    const TGroup g = TZorPositionAnchorSideEnumHelper::IsHorizontal(aSide) ? HorizontalGroup(*this)
                                                                           : VerticalGroup(*this);
    for (TZorPosition* lPosition : {&g.Outer1, &g.Outer2, &g.Difference, &g.Center})
        if (!lPosition->IsCalcValue())
            lPosition->MarkEvaluated(aGeneration);
}

// False when the position itself is computed, or when its group already has two computed
// positions, which fix the whole group. Example: with left and width computed, right cannot be
// set.
bool TZorDrawItem::CanChangePositionValue(TZorPositionAnchorSideEnum aAnchorSide) const
{
    if (PositionByAnchorSide(aAnchorSide).IsCalcValue())
        return false;
    if (TZorPositionAnchorSideEnumHelper::IsHorizontal(aAnchorSide))
        return HorizontalAnchorCount() < 2;
    return VerticalAnchorCount() < 2;
}

namespace {

// Returns false without changing anything when the extent, or on a flip the start side, cannot
// change. Example: width 3 plus -5 gives -2, so left moves from 10 to 8 and the width becomes 2.
// An extent of exactly 0 also goes through this branch.
bool AddToExtent(TZorDrawItem& aItem, TZorPositionAnchorSideEnum aExtent,
                 TZorPositionAnchorSideEnum aStart, double aValue)
{
    if (!aItem.CanChangePositionValue(aExtent))
        return false;
    double lExtent = aItem.PositionByAnchorSide(aExtent).GetSimpleValue() + aValue;
    if (lExtent <= 0) {
        // The item flips over its former start side instead of getting a
        // negative extent.
        if (!aItem.CanChangePositionValue(aStart))
            return false;
        TZorPosition& lStart = aItem.PositionByAnchorSide(aStart);
        lStart.SetSimpleValue(lStart.GetSimpleValue() + lExtent);
        lExtent = -lExtent;
    }
    aItem.PositionByAnchorSide(aExtent).SetSimpleValue(lExtent);
    return true;
}

} // namespace

bool TZorDrawItem::AddToWidthExt(double aValue)
{
    return AddToExtent(*this, stWidth, stLeft, aValue);
}

bool TZorDrawItem::AddToHeightExt(double aValue)
{
    return AddToExtent(*this, stHeight, stTop, aValue);
}

void TZorDrawItem::MoveHorizontal(double aValue)
{
    // An item with any computed horizontal position is not moved. Otherwise the left side moves,
    // and the adjustment that keeps left keeps the width, so right and centre shift by the same
    // amount.
    if (!HasHorizontalAnchor())
        FLeft.AddToSimpleValue(aValue);
}

void TZorDrawItem::MoveVertical(double aValue)
{
    if (!HasVerticalAnchor())
        FTop.AddToSimpleValue(aValue);
}
