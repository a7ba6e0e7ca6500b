/*
 * Works out where the sides of drawing items lie on a page. A position either holds a plain stored
 * value or holds a list of terms that are added or subtracted. A term is a fixed number, a named
 * variable, or a side of another item found by uid. Evaluate sums the terms, keeps the result in
 * the stored value, and stamps it with the page's PositionGeneration, so later reads before the
 * next layout change skip the work. Any edit of the terms calls TermsChanged, which reports to the
 * page through PositionsChanged. Cycles, chains deeper than ZorMaxPositionEvaluationDepth and
 * terms whose item the page cannot find are cut off and recorded on the page as errors.
 */
#include "layout_engine/zor_position.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_procs.h"

#include <cmath>

namespace {

// This is the value every variable term adds to a sum. For example, the terms +variable and +10
// evaluate to 11.234.
constexpr double cVariableTermValue = 1.234;

// Distances within 1e-12 of zero count as none. CreateConnection then adds no fixed term, and
// SetFixValue removes the fixed terms instead of storing 0.
bool IsDistanceZero(double aValue)
{
    return std::fabs(aValue) <= 1e-12;
}

QString SideText(TZorPositionAnchorSideEnum aSide)
{
    return TZorPositionAnchorSideEnumHelper::LngStringFromType(aSide);
}

// Marks a computed position as being evaluated and counts the nesting depth
// on its page, for the duration of one evaluation (also when it raises).
class TEvaluationScope {
public:
    TEvaluationScope(bool& aEvaluating, TZorContainer& aPage)
        : FEvaluating(aEvaluating), FPage(aPage)
    {
        FEvaluating = true;
        FPage.EnterPositionEvaluation();
    }
    ~TEvaluationScope()
    {
        // This runs during unwinding as well. If a raising evaluation left the flag set, every
        // later Evaluate of this position would report a cycle, and the page's depth count would
        // stay raised.
        FEvaluating = false;
        FPage.LeavePositionEvaluation();
    }
    TEvaluationScope(const TEvaluationScope&) = delete;
    TEvaluationScope& operator=(const TEvaluationScope&) = delete;

private:
    bool& FEvaluating;
    TZorContainer& FPage;
};

} // namespace

// All number comparisons in this file go through this one function, so tiny floating differences
// do not count as changes or as unequal terms.
bool ZorSameNumber(double aA, double aB)
{
    return SameValue(aA, aB);
}

// A NaN fails v >= 0, so it counts as negative, just like any value below 0. An empty Values
// answers false.
bool TZorPositionAnchorSideData::HasNegativValue() const
{
    for (double v : Values)
        if (!(v >= 0))
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// TZorPositionSourceItem

TZorPositionSourceItem::TZorPositionSourceItem(TZorPosition* aParent)
    : fParentPosition(aParent)
{
    // Every term needs its position, because Changed and DrawItem dereference fParentPosition
    // without checking it.
    CheckArgumentNotNil(aParent, QStringLiteral("TZorPositionSourceItem.Create"),
                        QStringLiteral("aParent"));
}

void TZorPositionSourceItem::Changed()
{
    fParentPosition->TermsChanged();
}

// Resets the term to a +0 fixed value, drops the cached item lookup, and reports a single change.
void TZorPositionSourceItem::Clear()
{
    fValue = 0;
    fCalcType = ctPlus;
    fValueType = vsValue;
    fVariableName.clear();
    fDrawItemId.Clear();
    fDrawItemAnchorSide = stLeft;
    fCachedPage = nullptr;
    Changed();
}

void TZorPositionSourceItem::Assign(const TZorPositionSourceItem& aSourceItem)
{
    fValue = aSourceItem.fValue;
    fCalcType = aSourceItem.fCalcType;
    fValueType = aSourceItem.fValueType;
    fVariableName = aSourceItem.fVariableName;
    fDrawItemId = aSourceItem.fDrawItemId;
    fDrawItemAnchorSide = aSourceItem.fDrawItemAnchorSide;
    // The cache is not copied from the source. This term looks up its own item on first use, even
    // when it sits under another page.
    fCachedPage = nullptr;
    Changed();
}

void TZorPositionSourceItem::SetCalcType(TZorPositionArithmeticEnum aValue)
{
    fCalcType = aValue;
    Changed();
}

void TZorPositionSourceItem::SetValueType(TZorPositionSourceTypeEnum aValue)
{
    fValueType = aValue;
    Changed();
}

// Unlike the other setters, this one reports no change. Every variable term evaluates to the same
// constant, so no sum depends on the name.
void TZorPositionSourceItem::SetVariableName(const QString& aValue)
{
    fVariableName = aValue;
}

void TZorPositionSourceItem::SetDrawItemId(const QString& aValue)
{
    fDrawItemId.Assign(aValue);
    fCachedPage = nullptr;
    Changed();
}

void TZorPositionSourceItem::SetDrawItemAnchorSide(TZorPositionAnchorSideEnum aValue)
{
    fDrawItemAnchorSide = aValue;
    Changed();
}

// Does nothing unless the term is a fixed value, so it cannot change the fallback value of a
// drawitem or variable term. SetStoredValue writes the value for any term type.
void TZorPositionSourceItem::SetValue(double aValue)
{
    if (fValueType != vsValue)
        return;
    fValue = aValue;
    Changed();
}

void TZorPositionSourceItem::SetStoredValue(double aValue)
{
    fValue = aValue;
    Changed();
}

// A drawitem term answers the target side's GetSimpleValue. When the page or the item cannot be
// found, it falls back to the stored fValue.
double TZorPositionSourceItem::GetValue()
{
    switch (fValueType) {
    case vsValue:
        return fValue;
    case vsVariable:
        // Variables have names only: no table binds values to them.
        return cVariableTermValue;
    case vsDrawitem:
        if (TZorPosition* lTarget = DrawItemPosition())
            return lTarget->GetSimpleValue();
        return fValue;
    }
    // Only reached for a value type outside the three handled ones; it raises instead of returning
    // a value.
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionSourceItem.GetValue"),
                           QStringLiteral("ValueType"));
}

// The lookup is cached per page and per the page's DrawItemGeneration. Moving to another page or
// any change to the page's items forces a new DrawItemfromUid lookup. Otherwise the remembered
// pointer is reused, including a remembered null.
TZorDrawItem* TZorPositionSourceItem::DrawItem() const
{
    const TZorContainer* lPage = fParentPosition->ParentContainer();
    if (lPage == nullptr)
        return nullptr;
    if (fCachedPage != lPage || fCachedItemGeneration != lPage->DrawItemGeneration()) {
        fCachedItem = lPage->DrawItemfromUid(fDrawItemId);
        fCachedPage = lPage;
        fCachedItemGeneration = lPage->DrawItemGeneration();
    }
    return fCachedItem;
}

QString TZorPositionSourceItem::DrawItemName() const
{
    const TZorDrawItem* lItem = DrawItem();
    return lItem != nullptr ? lItem->Name() : QString();
}

// Answers null for terms that are not drawitem terms and for items that cannot be found. Otherwise
// it answers the target item's position on the chosen side.
TZorPosition* TZorPositionSourceItem::DrawItemPosition() const
{
    if (fValueType != vsDrawitem)
        return nullptr;
    const TZorDrawItem* lItem = DrawItem();
    return lItem != nullptr ? &lItem->PositionByAnchorSide(fDrawItemAnchorSide) : nullptr;
}

// Terms with different value types or calc types never match. Drawitem terms compare the resolved
// item names and the sides, not the ids. A term whose item cannot be found compares as an empty
// name.
bool TZorPositionSourceItem::SameValue(const TZorPositionSourceItem& aValue) const
{
    if (fValueType != aValue.fValueType || fCalcType != aValue.fCalcType)
        return false;
    switch (fValueType) {
    case vsValue:
        return ZorSameNumber(fValue, aValue.fValue);
    case vsVariable:
        return SameTextAscii(fVariableName, aValue.fVariableName);
    case vsDrawitem:
        return SameTextAscii(DrawItemName(), aValue.DrawItemName())
               && fDrawItemAnchorSide == aValue.fDrawItemAnchorSide;
    }
    RaiseUnhandledCaseItem(QStringLiteral("TZorPositionSourceItem.SameValue"),
                           QStringLiteral("aValue"));
}

// The text is "minus " for minus terms, then "Fix:" and the value, "Var:" with the name and value,
// or the item name, side text and value, joined by colons.
QString TZorPositionSourceItem::DescribingText()
{
    QString lText = fCalcType == ctMinus ? QStringLiteral("minus ") : QString();
    switch (fValueType) {
    case vsValue:
        lText += QStringLiteral("Fix:") + ZorFloatToDisplayText(GetValue());
        break;
    case vsVariable:
        lText += QStringLiteral("Var:") + fVariableName + QStringLiteral(":")
                 + ZorFloatToDisplayText(GetValue());
        break;
    case vsDrawitem:
        lText += DrawItemName() + QStringLiteral(":") + SideText(fDrawItemAnchorSide)
                 + QStringLiteral(":") + ZorFloatToDisplayText(GetValue());
        break;
    }
    return lText;
}

// ---------------------------------------------------------------------------
// TZorPositionSourceItemObjectlist

double TZorPositionSourceItemObjectlist::CalcedValue()
{
    // Terms are added or subtracted in list order, and no list or no terms gives 0. For example,
    // +Box.Right with Box.Right at 100, plus +10 and -3, gives 107.
    double lResult = 0;
    if (FItems == nullptr)
        return lResult;
    for (auto& lItem : *FItems) {
        switch (lItem.CalcType()) {
        case ctPlus:
            lResult += lItem.GetValue();
            break;
        case ctMinus:
            lResult -= lItem.GetValue();
            break;
        default:
            RaiseUnhandledCaseItem(QStringLiteral("TZorPositionSourceItemObjectlist.CalcedValue"),
                                   QStringLiteral("SourceValueItem(a).CalcType"));
        }
    }
    return lResult;
}

// ---------------------------------------------------------------------------
// TZorPosition

TZorPosition::TZorPosition(TZorDrawItem* aParent, TZorPositionAnchorSideEnum aSide,
                           double aSimpleValue)
    : fParent(aParent), fSimpleValuex(aSimpleValue), fSide(std::uint8_t(aSide))
{
    // CheckArgumentNotNil raises for a null parent. Later methods dereference fParent without
    // checking it.
    if (aParent == nullptr)
        CheckArgumentNotNil(aParent, QStringLiteral("TZorPosition.create"), QStringLiteral("aParent"));
}

TZorPosition::~TZorPosition() = default;

TZorContainer* TZorPosition::ParentContainer() const
{
    return fParent->ParentContainer();
}

void TZorPosition::TermsChanged()
{
    if (TZorContainer* lPage = ParentContainer())
        lPage->PositionsChanged();
}

// Raises when a uid already exists, including one that PositionUid created on first read. So this
// must be called before anything reads PositionUid.
void TZorPosition::CreateUid()
{
    if (fPositionUid != nullptr)
        RaiseKvException(QStringLiteral("TZorPosition.CreateUid"),
                         QStringLiteral("Für das Objekt wurde schon eine Uid erzeugt"));
    fPositionUid = std::make_unique<QString>(NewGuidString());
}

// Creates a GUID on the first read, so callers always get a uid. This requires fPositionUid to be
// changeable inside this const method.
const QString& TZorPosition::PositionUid() const
{
    if (fPositionUid == nullptr)
        fPositionUid = std::make_unique<QString>(NewGuidString());
    return *fPositionUid;
}

// Evaluation:
// 1. The result starts as the stored value; without a page, or while the
//    page is loading, it is the stored value.
// 2. A position evaluated since the page's last layout change answers its
//    stored value (which holds the result of that evaluation).
// 3. A computed position checks its references (error records), sums its
//    terms and stores the sum when it is another number. Met again while it
//    is being evaluated (a cycle) or too deep in a chain, it answers its
//    stored value and counts as a broken reference.
// 4. A simple position of an item anchored in the same direction first lets
//    the item adjust keeping its width (or height), when re-adjusting is
//    asked for, and answers the stored value read after that.
// 5. Any other position answers its stored value.
double TZorPosition::Evaluate(bool aReadjust)
{
    TZorContainer* lPage = ParentContainer();
    if (lPage == nullptr || lPage->IsLoading())
        return fSimpleValuex;
    // When the stamp equals the current generation, the stored value already holds this
    // generation's result.
    const quint64 lGeneration = lPage->PositionGeneration();
    if (fEvaluatedGeneration == lGeneration)
        return fSimpleValuex;

    if (IsCalcValue()) {
        // The scope below sets fEvaluating, so finding it true means the chain of terms has led
        // back to this position.
        if (fEvaluating || lPage->PositionEvaluationDepth() >= ZorMaxPositionEvaluationDepth) {
            RecordCycle();
            return fSimpleValuex;
        }
        // The scope stays open until return, so any evaluation reached from the terms sees this
        // position as in progress and sees the raised depth.
        TEvaluationScope lScope(fEvaluating, *lPage);
        // This is cleared before checking, so a cycle recorded on an earlier pass does not make
        // this pass report a broken reference.
        fCycleDetected = false;
        CheckSourceItemData();
        const double lSum = fSourceValueItemList.CalcedValue();
        // The stored value is only written when the sum really differs from it.
        if (!ZorSameNumber(lSum, fSimpleValuex))
            Set_f_SimpleValueVariable(lSum);
        // StoredValueChanged leaves the generation alone while the depth count is above 0, and the
        // scope guarantees that here. So this stamp still matches the page after the store.
        fEvaluatedGeneration = lGeneration;
        return lSum;
    }

    if (fParent->HasAnchorInSameDirection(*this)) {
        if (aReadjust) {
            bool lNotACycleMark = false;
            // The scope gets a throwaway flag. It raises the page's depth count, so values stored
            // by the adjustment do not count as layout changes, but it does not mark this position
            // as being in a cycle.
            TEvaluationScope lScope(lNotACycleMark, *lPage);
            DoParentDrawItemAdjustPositionsReplaceLeftTop();
            // The adjustment brought every free side of this direction up to date.
            fParent->MarkFreeSidesEvaluated(side(), lGeneration);
        }
        return fSimpleValuex;
    }
    return fSimpleValuex;
}

// Reports the first drawitem term's target id as the broken reference, which stays empty when
// there is none, together with the item's name and this side. Without a page, only the flag is
// set.
void TZorPosition::RecordCycle()
{
    fCycleDetected = true;
    TZorContainer* lPage = ParentContainer();
    if (lPage == nullptr)
        return;
    TPositionSourceItemErrorRec lError;
    for (int i = 0; i < SourceValueCount(); ++i) {
        const TZorPositionSourceItem* lTerm = SourceValueItem(i);
        if (lTerm->ValueType() == vsDrawitem) {
            lError.TargetDrawItemId = lTerm->DrawItemId();
            break;
        }
    }
    lError.ParentName = fParent->Name();
    lError.side = side();
    lPage->AddDrawItemUidError(fParent->Uid(), lError);
}

// The message shows the value with 15 digits, the side text and DebugText, so the item that failed
// can be found.
void TZorPosition::RaiseNegativeValue(double x) const
{
    RaiseKvException(QStringLiteral("TZorPosition.Set_f_SimpleValueVariable"),
                     QStringLiteral("negativer Wert \"") + ZorFloatToDisplayText(x, 15)
                         + QStringLiteral("\" für Seite \"") + SideText(side())
                         + QStringLiteral("\" nicht erlaubt\r\n") + DebugText());
}

void TZorPosition::StoredValueChanged()
{
    // Values stored by an evaluation follow from the layout; values set from
    // outside change it.
    TZorContainer* lPage = ParentContainer();
    if (lPage != nullptr && lPage->PositionEvaluationDepth() == 0)
        lPage->PositionsChanged();
}

// Does nothing when the value is equal within ZorSameNumber or when the item is fixed on the
// design board. Otherwise it stores the value and lets the item adjust its other sides around this
// one.
void TZorPosition::SetSimpleValue(double x)
{
    if (ZorSameNumber(x, fSimpleValuex) || fParent->GetFixedOnDesignboard())
        return;
    Set_f_SimpleValueVariable(x);
    DoParentDrawItemAdjustPositions();
}

// Skipped without a page and while the page is loading, so values read during loading stay exactly
// as read.
void TZorPosition::DoParentDrawItemAdjustPositions()
{
    const TZorContainer* lPage = ParentContainer();
    if (lPage == nullptr || lPage->IsLoading())
        return;
    fParent->AdjustPositions(*this);
}

// For a plain side of an item anchored in the same direction, the adjustment keeps the item's
// width (for a horizontal side) or its height. The item then moves as a whole. In every other case
// this side is the one kept.
void TZorPosition::DoParentDrawItemAdjustPositionsReplaceLeftTop()
{
    TZorPosition* lKeep = this;
    if (!IsCalcValue() && fParent->HasAnchorInSameDirection(*this)) {
        if (TZorPositionAnchorSideEnumHelper::IsHorizontal(side()))
            lKeep = &fParent->Width();
        else
            lKeep = &fParent->Height();
    }
    fParent->AdjustPositions(*lKeep);
}

// Self-assignment returns early because clearing the terms first would lose them. The copied terms
// are rebuilt with this position as their parent.
void TZorPosition::Assign(TZorPosition& aSource, bool aDoParentDrawItemAdjustPositions)
{
    if (&aSource == this)
        return;
    Set_f_SimpleValueVariable(aSource.GetSimpleValue());
    fSourceValueItemList.Clear();
    for (int i = 0; i < aSource.SourceValueCount(); ++i)
        CreateAddAssignSourceValueItem(*aSource.SourceValueItem(i));
    TermsChanged();
    if (aDoParentDrawItemAdjustPositions)
        DoParentDrawItemAdjustPositions();
}

TZorPositionSourceItem* TZorPosition::SourceValueItem(int aIndex) const
{
    // Every indexed access in this file passes through this check and raises
    // EArgumentOutOfRangeException outside 0 .. SourceValueCount - 1.
    if (aIndex < 0 || aIndex >= SourceValueCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
    return fSourceValueItemList.Items(aIndex);
}

TZorPositionSourceItem* TZorPosition::AddSourceValueItem(TZorPositionSourceItem&& aValue)
{
    TZorPositionSourceItem* lItem = fSourceValueItemList.Add(std::move(aValue));
    TermsChanged();
    return lItem;
}

TZorPositionSourceItem* TZorPosition::CreateAddSourceValueItem()
{
    return AddSourceValueItem(TZorPositionSourceItem(this));
}

TZorPositionSourceItem* TZorPosition::CreateAddSourceValueItem(double aDistance)
{
    TZorPositionSourceItem* lItem = CreateAddSourceValueItem();
    lItem->SetValue(aDistance);
    return lItem;
}

TZorPositionSourceItem* TZorPosition::CreateAddSourceValueItem(
    const QString& aDrawItemId, TZorPositionAnchorSideEnum aDrawItemAnchorSide)
{
    TZorPositionSourceItem* lItem = CreateAddSourceValueItem();
    lItem->SetValueType(vsDrawitem);
    lItem->SetDrawItemId(aDrawItemId);
    lItem->SetDrawItemAnchorSide(aDrawItemAnchorSide);
    return lItem;
}

TZorPositionSourceItem* TZorPosition::CreateAddAssignSourceValueItem(
    const TZorPositionSourceItem& aValueToAssign)
{
    // The copy is made before it joins the list: the source may be a term of
    // this position, which adding can move.
    TZorPositionSourceItem lItem(this);
    lItem.Assign(aValueToAssign);
    return AddSourceValueItem(std::move(lItem));
}

// The fields are set directly, so SetValue's fixed-value-only rule does not apply. Only one change
// is reported, when the term is added.
TZorPositionSourceItem* TZorPosition::CreateAddSourceValueItem(
    TZorPositionArithmeticEnum aCalcType, TZorPositionSourceTypeEnum aValueType, double aStoredValue,
    TZorUid aDrawItemId, TZorPositionAnchorSideEnum aDrawItemAnchorSide)
{
    TZorPositionSourceItem lItem(this);
    lItem.fCalcType = aCalcType;
    lItem.fValueType = aValueType;
    lItem.fValue = aStoredValue;
    lItem.fDrawItemId = std::move(aDrawItemId);
    lItem.fDrawItemAnchorSide = aDrawItemAnchorSide;
    return AddSourceValueItem(std::move(lItem));
}

void TZorPosition::DeleteSourceValueItem(int aIndex)
{
    // An out-of-range index raises here, before anything is deleted.
    SourceValueItem(aIndex); // range check
    fSourceValueItemList.Delete(aIndex);
    TermsChanged();
}

// For example, connecting to X's Right side with distance 5 gives the terms +X.Right and +5. A
// distance of 0 gives only the drawitem term.
void TZorPosition::CreateConnection(const QString& aDrawItemUidToConnect,
                                    TZorPositionAnchorSideEnum aDrawItemAnchorSide, double aDistance)
{
    CreateAddSourceValueItem(aDrawItemUidToConnect, aDrawItemAnchorSide);
    if (!IsDistanceZero(aDistance))
        CreateAddSourceValueItem(aDistance);
}

// Clears any existing terms first, so the side depends only on the new connection.
void TZorPosition::CreateDrawItemConnection(const QString& aSourceDrawItemId,
                                            TZorPositionAnchorSideEnum aDrawItemAnchorSide,
                                            double aDistance)
{
    ClearCalcValues();
    CreateConnection(aSourceDrawItemId, aDrawItemAnchorSide, aDistance);
}

void TZorPosition::ClearCalcValues()
{
    if (!IsCalcValue())
        return;
    fSourceValueItemList.Clear();
    TermsChanged();
}

// SetSimpleValue is ignored for items fixed on the design board, but the terms are still cleared,
// so the position keeps its last stored value.
void TZorPosition::Clear(double aSimpleValuePreset)
{
    SetSimpleValue(aSimpleValuePreset);
    ClearCalcValues();
}

bool TZorPosition::SameValue(TZorPosition& aPosition)
{
    if (!ZorSameNumber(GetSimpleValue(), aPosition.GetSimpleValue()))
        return false;
    if (SourceValueCount() != aPosition.SourceValueCount())
        return false;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (!SourceValueItem(i)->SameValue(*aPosition.SourceValueItem(i)))
            return false;
    return true;
}

// A temporary position holds the first side's value and terms during the three-way copy. Each
// Assign readjusts the shared parent item.
void TZorPosition::SwapValues(TZorPosition& aPosition1, TZorPosition& aPosition2)
{
    if (aPosition1.Parent() != aPosition2.Parent())
        RaiseKvException(QStringLiteral("TZorPosition.SwapValues"),
                         QStringLiteral("aPosition1.Parent <> aPosition2.Parent"));
    TZorPosition lTemp(aPosition1.Parent(), aPosition1.side(), aPosition1.GetSimpleValue());
    lTemp.Assign(aPosition1, true);
    aPosition1.Assign(aPosition2, true);
    aPosition2.Assign(lTemp, true);
}

// Plain positions answer false even though they hold a value, because only fixed-value terms
// count.
bool TZorPosition::HasFixValue() const
{
    if (!IsCalcValue())
        return false;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsValue)
            return true;
    return false;
}

// Sums the stored values of the fixed-value terms, for example +10 and +5 give 15. Plain positions
// have no terms and give 0.
double TZorPosition::FixValueSum() const
{
    double lSum = 0;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsValue)
            lSum += SourceValueItem(i)->StoredValue();
    return lSum;
}

void TZorPosition::RemoveFixValues()
{
    // Walks backwards, so deleting a term does not shift the indexes still to be visited. Each
    // deletion reports its own change.
    for (int i = SourceValueCount() - 1; i >= 0; --i)
        if (SourceValueItem(i)->ValueType() == vsValue)
            DeleteSourceValueItem(i);
}

// Only the first fixed term changes and later fixed terms keep their values. A zero value removes
// all fixed terms. With no fixed term, a +value term is appended. Plain positions are left alone.
void TZorPosition::SetFixValue(double aValue)
{
    if (!IsCalcValue())
        return;
    if (IsDistanceZero(aValue)) {
        RemoveFixValues();
        return;
    }
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsValue) {
            SourceValueItem(i)->SetValue(aValue);
            return;
        }
    CreateAddSourceValueItem(aValue);
}

// For example, a first fixed term of 10 and aValue 5 give 15. With no fixed term, a +5 term is
// appended.
void TZorPosition::AddToFixValue(double aValue)
{
    if (!IsCalcValue())
        return;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsValue) {
            SourceValueItem(i)->SetValue(SourceValueItem(i)->StoredValue() + aValue);
            return;
        }
    CreateAddSourceValueItem(aValue);
}

QStringList TZorPosition::UsedDrawItemIds() const
{
    QStringList lIds;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (SourceValueItem(i)->ValueType() == vsDrawitem)
            lIds.append(SourceValueItem(i)->DrawItemId());
    return lIds;
}

// Gives one entry per drawitem term, in term order. The entries are null when there is no page.
QList<TZorDrawItem*> TZorPosition::UsedDrawItems() const
{
    QList<TZorDrawItem*> lItems;
    const TZorContainer* lPage = ParentContainer();
    for (const QString& lUid : UsedDrawItemIds())
        lItems.append(lPage != nullptr ? lPage->DrawItemfromId(lUid) : nullptr);
    return lItems;
}

QList<TZorPosition*> TZorPosition::GetDestinationAnchorPositions() const
{
    QList<TZorPosition*> lPositions;
    for (int i = 0; i < SourceValueCount(); ++i)
        if (TZorPosition* lTarget = SourceValueItem(i)->DrawItemPosition())
            lPositions.append(lTarget);
    return lPositions;
}

void TZorPosition::RemoveConnectionWithDrawItem(const QString& aDrawItemUidToRemove)
{
    RemoveConnectionWithDrawItem(TZorUid(aDrawItemUidToRemove));
}

// Any drawitem term naming the item, with case ignored, clears every term of this position. The
// position then becomes plain and keeps its stored value.
void TZorPosition::RemoveConnectionWithDrawItem(const TZorUid& aDrawItemUidToRemove)
{
    for (int i = 0; i < SourceValueCount(); ++i) {
        const TZorPositionSourceItem* lTerm = SourceValueItem(i);
        if (lTerm->ValueType() == vsDrawitem
            && lTerm->DrawItemUid().SameTextIgnoringCase(aDrawItemUidToRemove)) {
            ClearCalcValues();
            return;
        }
    }
}

void TZorPosition::RemoveConnectionWithDrawItem(const TZorDrawItem* aDrawItemToRemove)
{
    if (aDrawItemToRemove != nullptr)
        RemoveConnectionWithDrawItem(aDrawItemToRemove->UidKey());
}

// Walks from the last term. Every drawitem term whose item cannot be found, and every such term
// when there is no page, makes the result false. With a page, each one is recorded as an error for
// this item. A cycle flagged earlier also gives false.
bool TZorPosition::CheckSourceItemData()
{
    TZorContainer* lPage = ParentContainer();
    bool lResult = !fCycleDetected;
    for (int i = SourceValueCount() - 1; i >= 0; --i) {
        const TZorPositionSourceItem* lTerm = SourceValueItem(i);
        if (lTerm->ValueType() != vsDrawitem)
            continue;
        // The term remembers its item while the page's items stay the same.
        if (lPage != nullptr && lTerm->DrawItem() != nullptr)
            continue;
        lResult = false;
        if (lPage != nullptr)
            lPage->AddDrawItemUidError(fParent->Uid(),
                                       {lTerm->DrawItemId(), fParent->Name(), side()});
    }
    return lResult;
}

// Each drawitem term whose exact id is a key of the dictionary takes the mapped id. Ids that are
// not found stay as they are.
void TZorPosition::UpdateUidFromChangeDict(const QHash<QString, QString>& aChangeDict)
{
    for (int i = 0; i < SourceValueCount(); ++i) {
        TZorPositionSourceItem* lTerm = SourceValueItem(i);
        if (lTerm->ValueType() != vsDrawitem)
            continue;
        const auto lFound = aChangeDict.constFind(lTerm->DrawItemId());
        if (lFound != aChangeDict.cend())
            lTerm->SetDrawItemId(lFound.value());
    }
}

// With aRaiseIfNil false, a position without a page is skipped silently.
void TZorPosition::RegisterPositionToDict(bool aRaiseIfNil)
{
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TZorPosition.RegisterPositionToDict")))
        return;
    ParentContainer()->RegisterPosition(this);
}

void TZorPosition::RemovePositionFromDict(bool aRaiseIfNil)
{
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TZorPosition.RemovePositionFromDict")))
        return;
    ParentContainer()->UnregisterPosition(this);
}

bool TZorPosition::ParentContainerIsNil(bool aRaiseIfNil, const QString& aRaiseFunctionname) const
{
    if (ParentContainer() != nullptr)
        return false;
    if (aRaiseIfNil)
        RaiseKvException(aRaiseFunctionname, QStringLiteral("ParentContainer = nil"));
    return true;
}


// A plain position gives just its value. A computed one gives "(value) " followed by the term
// texts joined with " | ".
QString TZorPosition::DescribingText()
{
    const double lValue = GetSimpleValue();
    if (!IsCalcValue())
        return ZorFloatToDisplayText(lValue);
    QStringList lTerms;
    for (int i = 0; i < SourceValueCount(); ++i)
        lTerms.append(SourceValueItem(i)->DescribingText());
    return QStringLiteral("(") + ZorFloatToDisplayText(lValue) + QStringLiteral(") ")
           + lTerms.join(QStringLiteral(" | "));
}

// Reading PositionUid here creates a uid when none existed yet, so building this text can give the
// position its uid.
QString TZorPosition::DebugText() const
{
    const TZorContainer* lPage = ParentContainer();
    return QStringLiteral("Parentcontainer = ")
           + (lPage != nullptr ? lPage->ContainerName() : QStringLiteral("nil"))
           + QStringLiteral("; Parent = ") + fParent->Name() + QStringLiteral("; Side = ")
           + SideText(side()) + QStringLiteral("; Uid = ") + PositionUid() + QStringLiteral(";");
}
