#pragma once
// The positions of a draw item: left, top, right, bottom, the two centres,
// width and height, in cm. A position is a simple value, or computed: the
// signed sum of its terms, each a fixed number, a variable or one side of
// another item of the same page (referenced by uid). Positions are evaluated
// when they are read; there is no separate layout pass.
//
// Evaluation is guarded and remembered:
//  - A computed position met again while it is being evaluated closes a
//    cycle of references. It then counts as a broken reference: the inner
//    read gets its stored value, the page records the error, and the side
//    fails CheckSourceItemData (so it shows the broken-reference marks).
//    Chains nested deeper than ZorMaxPositionEvaluationDepth are treated the
//    same way, so no page can exhaust the stack.
//  - The page counts changes of its layout (values set from outside, terms,
//    the item list and its dictionaries). A position evaluated since the
//    last change answers its stored value without evaluating again. The
//    values are the same as with a fresh evaluation, but reading all
//    positions of a page costs time linear in the number of references
//    instead of walking every chain again for each item.

#include "base/exceptions.h"
#include "layout_engine/zor_simple_types.h"
#include "layout_engine/zor_uids.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class TZorDrawItem;
class TZorContainer;
class TZorPosition;

// Nesting depth of computed positions at which evaluation stops following
// references (the deeper position counts as a broken reference).
constexpr int ZorMaxPositionEvaluationDepth = 1500;

// Two engine values are the same number when they differ by at most
// max(min(|a|, |b|) * 1e-12, 1e-12).
bool ZorSameNumber(double aA, double aB);

// The eight values of an item, indexed by side.
struct TZorPositionAnchorSideData {
    double Values[8] = {};
    double& operator[](TZorPositionAnchorSideEnum aSide) { return Values[aSide]; }
    double operator[](TZorPositionAnchorSideEnum aSide) const { return Values[aSide]; }
    // Any value below zero or not a number.
    bool HasNegativValue() const;
};

// One term of a computed position, owned by its position.
class TZorPositionSourceItem {
public:
    // A nil parent raises ("TZorPositionSourceItem.Create", "aParent").
    explicit TZorPositionSourceItem(TZorPosition* aParent);
    TZorPositionSourceItem(const TZorPositionSourceItem&) = delete;
    TZorPositionSourceItem& operator=(const TZorPositionSourceItem&) = delete;
    // Terms are held by value in their position's list, which moves them.
    TZorPositionSourceItem(TZorPositionSourceItem&&) noexcept = default;
    TZorPositionSourceItem& operator=(TZorPositionSourceItem&&) noexcept = default;

    // ctPlus, vsValue, value 0, empty names, stLeft.
    void Clear();
    // Copies value, arithmetic, kind, variable name, uid and side.
    void Assign(const TZorPositionSourceItem& aSourceItem);
    bool SameValue(const TZorPositionSourceItem& aValue) const;
    QString DescribingText();

    TZorPosition* ParentPosition() const { return fParentPosition; }
    TZorPositionArithmeticEnum CalcType() const { return fCalcType; }
    void SetCalcType(TZorPositionArithmeticEnum aValue);
    TZorPositionSourceTypeEnum ValueType() const { return fValueType; }
    void SetValueType(TZorPositionSourceTypeEnum aValue);
    const QString& VariableName() const { return fVariableName; }
    void SetVariableName(const QString& aValue);
    const QString& DrawItemId() const { return fDrawItemId.Text(); }
    const TZorUid& DrawItemUid() const { return fDrawItemId; }
    void SetDrawItemId(const QString& aValue);
    TZorPositionAnchorSideEnum DrawItemAnchorSide() const { return fDrawItemAnchorSide; }
    void SetDrawItemAnchorSide(TZorPositionAnchorSideEnum aValue);

    // The term's contribution: a value term its number, a variable 1.234, an
    // item term the referenced side of that item (its stored number when the
    // item is not on the page or the reference closes a cycle).
    double GetValue();
    double Value() { return GetValue(); }
    // Stores only into a value term.
    void SetValue(double aValue);
    // The number kept in the term, whatever its kind (the record stores it).
    double StoredValue() const { return fValue; }
    void SetStoredValue(double aValue);

    // The referenced item (nil when absent), its name (empty when absent) and
    // its position of DrawItemAnchorSide (nil unless an item term whose item exists).
    TZorDrawItem* DrawItem() const;
    QString DrawItemName() const;
    TZorPosition* DrawItemPosition() const;

private:
    friend class TZorPosition;
    void Changed();

    // The referenced item as last looked up, valid while the page's item
    // dictionary is unchanged.
    mutable const TZorContainer* fCachedPage = nullptr;
    mutable quint64 fCachedItemGeneration = 0;
    mutable TZorDrawItem* fCachedItem = nullptr;

    TZorPosition* fParentPosition;
    double fValue = 0;
    TZorPositionArithmeticEnum fCalcType = ctPlus;
    TZorPositionSourceTypeEnum fValueType = vsValue;
    QString fVariableName;
    TZorUid fDrawItemId;
    TZorPositionAnchorSideEnum fDrawItemAnchorSide = stLeft;
};

// The terms of a position, in the order of summation and of storage; owns
// them. They are held by value in one block: a pointer to a term stays valid
// until a term is added to or removed from the same position. A position
// without terms (most are simple values) holds no block, only a pointer:
// eight positions live in every item, and on a document of 20,000 items the
// empty lists took 2.5 MB of a 45 MB open.
class TZorPositionSourceItemObjectlist {
public:
    int Count() const { return FItems != nullptr ? int(FItems->size()) : 0; }
    TZorPositionSourceItem* Items(int aIndex) const { return &(*FItems)[size_t(aIndex)]; }
    // Appends the term (moved into the list) and returns it in its place.
    TZorPositionSourceItem* Add(TZorPositionSourceItem&& aItem)
    {
        // A computed position mostly has an item term and a distance.
        if (FItems == nullptr) {
            FItems = std::make_unique<std::vector<TZorPositionSourceItem>>();
            FItems->reserve(2);
        }
        FItems->push_back(std::move(aItem));
        return &FItems->back();
    }
    void Delete(int aIndex)
    {
        FItems->erase(FItems->begin() + aIndex);
        if (FItems->empty())
            FItems.reset();
    }
    // Frees the block as well.
    void Clear() { FItems.reset(); }
    // The signed sum of the terms; 0 for none.
    double CalcedValue();

private:
    std::unique_ptr<std::vector<TZorPositionSourceItem>> FItems;
};

class TZorPosition {
public:
    // A nil parent raises ("TZorPosition.create", "aParent").
    TZorPosition(TZorDrawItem* aParent, TZorPositionAnchorSideEnum aSide, double aSimpleValue);
    ~TZorPosition();
    TZorPosition(const TZorPosition&) = delete;
    TZorPosition& operator=(const TZorPosition&) = delete;

    // Takes over the source's evaluated value and copies of its terms, then
    // lets the item adjust its other positions. Parent, side and uid stay.
    void Assign(TZorPosition& aSource) { Assign(aSource, true); }
    void Assign(TZorPosition& aSource, bool aDoParentDrawItemAdjustPositions);

    // Made when first asked for (the page's position dictionary asks for all
    // of them when it is first used); a position keeps it for life.
    const QString& PositionUid() const;
    TZorDrawItem* Parent() const { return fParent; }
    // The parent item's page (nil when the item has none).
    TZorContainer* ParentContainer() const;
    TZorPositionAnchorSideEnum side() const { return static_cast<TZorPositionAnchorSideEnum>(fSide); }

    // --- value ----------------------------------------------------------
    // The evaluated value (see the file comment and the evaluation steps in
    // the implementation).
    double GetSimpleValue() { return Evaluate(true); }
    double SimpleValue() { return GetSimpleValue(); }
    // Nothing when x is the same number as the stored value or the item is
    // fixed on the design board; otherwise stores x and lets the item adjust
    // its other positions (terms stay: a computed position is evaluated again
    // at the next read).
    void SetSimpleValue(double x);
    void AddToSimpleValue(double aValue) { SetSimpleValue(GetSimpleValue() + aValue); }
    // Stores x without any check of the design board and without adjusting
    // the item; a width or height below zero (or not a number) raises
    // "negativer Wert ..." with the DebugText.
    void Set_f_SimpleValueVariable(double x)
    {
        if ((fSide == stWidth || fSide == stHeight) && !(x >= 0))
            RaiseNegativeValue(x);
        if (x == fSimpleValuex && std::signbit(x) == std::signbit(fSimpleValuex))
            return;
        fSimpleValuex = x;
        StoredValueChanged();
    }
    // The stored value, never evaluated.
    double StoredValue() const { return fSimpleValuex; }
    // Evaluation with or without re-adjusting a free side of an anchored item.
    double Evaluate(bool aReadjust);

    // --- terms ----------------------------------------------------------
    int SourceValueCount() const { return fSourceValueItemList.Count(); }
    // An index outside 0..count-1 raises EArgumentOutOfRangeException.
    TZorPositionSourceItem* SourceValueItem(int aIndex) const;
    bool IsCalcValue() const { return fSourceValueItemList.Count() > 0; }
    // Moves the term into the list; returns it in its place.
    TZorPositionSourceItem* AddSourceValueItem(TZorPositionSourceItem&& aValue);
    TZorPositionSourceItem* CreateAddSourceValueItem();
    TZorPositionSourceItem* CreateAddSourceValueItem(double aDistance);
    TZorPositionSourceItem* CreateAddSourceValueItem(const QString& aDrawItemId,
                                                     TZorPositionAnchorSideEnum aDrawItemAnchorSide);
    TZorPositionSourceItem* CreateAddAssignSourceValueItem(const TZorPositionSourceItem& aValueToAssign);
    // Appends a term with all its fields, as a record holds them.
    TZorPositionSourceItem* CreateAddSourceValueItem(TZorPositionArithmeticEnum aCalcType,
                                                     TZorPositionSourceTypeEnum aValueType,
                                                     double aStoredValue, TZorUid aDrawItemId,
                                                     TZorPositionAnchorSideEnum aDrawItemAnchorSide);
    void DeleteSourceValueItem(int aIndex);
    // An item term and, unless the distance is zero, a value term; existing terms stay.
    void CreateConnection(const QString& aDrawItemUidToConnect,
                          TZorPositionAnchorSideEnum aDrawItemAnchorSide, double aDistance);
    // The same after removing all terms.
    void CreateDrawItemConnection(const QString& aSourceDrawItemId,
                                  TZorPositionAnchorSideEnum aDrawItemAnchorSide, double aDistance);
    // Removes all terms; the stored value stays.
    void ClearCalcValues();
    // Sets the value, then removes all terms.
    void Clear(double aSimpleValuePreset = 0);

    // Same evaluated number, same term count, and equal terms index by index.
    bool SameValue(TZorPosition& aPosition);
    // Exchanges value and terms of two positions of one item.
    static void SwapValues(TZorPosition& aPosition1, TZorPosition& aPosition2);

    // --- fix values (the value terms of a computed position) --------------
    bool HasFixValue() const;
    double FixValueSum() const;
    void RemoveFixValues();
    void SetFixValue(double aValue);
    void AddToFixValue(double aValue);

    // --- references -----------------------------------------------------
    QStringList UsedDrawItemIds() const;
    QList<TZorDrawItem*> UsedDrawItems() const;
    QList<TZorPosition*> GetDestinationAnchorPositions() const;
    // Removes all terms when any item term refers to that uid (case ignored).
    void RemoveConnectionWithDrawItem(const QString& aDrawItemUidToRemove);
    void RemoveConnectionWithDrawItem(const TZorUid& aDrawItemUidToRemove);
    void RemoveConnectionWithDrawItem(const TZorDrawItem* aDrawItemToRemove);
    // False when an item term refers to a uid that is not on the page or the
    // position closed a cycle; the page keeps the first error per item.
    bool CheckSourceItemData();
    void UpdateUidFromChangeDict(const QHash<QString, QString>& aChangeDict);

    // --- uid and dictionaries -------------------------------------------
    // Raises when the uid exists already.
    void CreateUid();
    bool HasUid() const { return fPositionUid != nullptr; }
    void RegisterPositionToDict(bool aRaiseIfNil);
    void RemovePositionFromDict(bool aRaiseIfNil);

    // --- checks and texts -----------------------------------------------
    bool ParentContainerIsNil(bool aRaiseIfNil, const QString& aRaiseFunctionname) const;
    void RaiseIfIsCalcValue(const QString& aProcedureName, const QString& aVariablename) const
    {
        if (IsCalcValue())
            RaiseKvException(aProcedureName, aVariablename);
    }
    QString DescribingText();
    QString DebugText() const;

    // --- hand-over to the item's adjustment -----------------------------
    void DoParentDrawItemAdjustPositions();
    void DoParentDrawItemAdjustPositionsReplaceLeftTop();

    // The terms changed: the page's layout is evaluated afresh.
    void TermsChanged();
    // The stored value is the evaluated one for this layout generation.
    void MarkEvaluated(quint64 aGeneration) { fEvaluatedGeneration = aGeneration; }

private:
    void RecordCycle();
    // Raises "negativer Wert ..." for a width or height.
    [[noreturn]] void RaiseNegativeValue(double x) const;
    // A value set from outside changes the page's layout.
    void StoredValueChanged();

    // What evaluation reads first, the uid last. Eight positions live in
    // every item: they are kept small.
    TZorDrawItem* fParent;
    double fSimpleValuex;
    // Evaluation state: the page's layout generation of the last evaluation,
    // whether it is being evaluated now, and whether it closed a cycle.
    quint64 fEvaluatedGeneration = 0;
    TZorPositionSourceItemObjectlist fSourceValueItemList;
    std::uint8_t fSide; // a TZorPositionAnchorSideEnum
    bool fEvaluating = false;
    bool fCycleDetected = false;
    // Made when first asked for (most positions never need one).
    mutable std::unique_ptr<QString> fPositionUid;
};
