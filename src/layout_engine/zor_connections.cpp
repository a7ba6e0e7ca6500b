// Connections between the items of a page: chaining in rows, columns and
// along sides, texts attached to frames, tables of connected cells, the
// conversion of the legacy connection fields, and removing, moving and
// editing connections.
#include "base/exceptions.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_text.h"

#include <algorithm>

namespace {

using Sides = TZorPositionAnchorSideEnumHelper;

// The items of a selection, each once, in their order.
TZorDrawItemSimpleList Distinct(const TZorDrawItemSimpleList& aItems)
{
    TZorDrawItemSimpleList lItems;
    // Null entries are dropped and a repeated item keeps the place of its first occurrence, so the
    // chaining and aligning routines never link an item to itself through a duplicate.
    for (TZorDrawItem* lItem : aItems)
        if (lItem != nullptr && !lItems.contains(lItem))
            lItems.append(lItem);
    return lItems;
}

void Connect(TZorDrawItem& aItem, TZorPositionAnchorSideEnum aSide, const TZorDrawItem& aTarget,
             TZorPositionAnchorSideEnum aTargetSide, double aDistance = 0)
{
    // The connection is stored on aItem's side position and names the target by its Uid, not by
    // pointer, together with the target side and the offset added to it.
    aItem.PositionByAnchorSide(aSide).CreateDrawItemConnection(aTarget.Uid(), aTargetSide, aDistance);
}

void SortItems(TZorDrawItemSimpleList& aItems, TZorPositionAnchorSideEnum aSide, bool aAscending)
{
    // Each key is read once before sorting, so the comparator does not query positions repeatedly.
    std::vector<std::pair<double, TZorDrawItem*>> lKeyed;
    lKeyed.reserve(size_t(aItems.size()));
    for (TZorDrawItem* lItem : aItems)
        lKeyed.emplace_back(lItem->PositionByAnchorSide(aSide).GetSimpleValue(), lItem);
    // Keys within ZorSameNumber of each other compare as equal, and stable_sort keeps such items
    // in their incoming order: ascending keys 5.0, 3.0, 5.0 give 3.0, then the first 5.0, then the
    // second.
    std::stable_sort(lKeyed.begin(), lKeyed.end(), [aAscending](const auto& a, const auto& b) {
        if (ZorSameNumber(a.first, b.first))
            return false;
        return aAscending ? a.first < b.first : a.first > b.first;
    });
    for (qsizetype i = 0; i < aItems.size(); ++i)
        aItems[i] = lKeyed[size_t(i)].second;
}

QString TableCellName(int aTable, int x, int y)
{
    return QStringLiteral("Tabelle_") + QString::number(aTable) + QLatin1Char('_')
           + QString::number(x) + QLatin1Char('_') + QString::number(y);
}

} // namespace

// ---------------------------------------------------------------------------
// Simple lists

void TZorDrawItemSimpleList::SortBySideAscending(TZorPositionAnchorSideEnum aSide)
{
    SortItems(*this, aSide, true);
}

void TZorDrawItemSimpleList::SortBySideDescending(TZorPositionAnchorSideEnum aSide)
{
    SortItems(*this, aSide, false);
}

// Only whole sides are cleared: one draw-item term that points outside this list, or whose item
// does not resolve, removes every calculation term of that side, including terms that point into
// the list.
void TZorDrawItemSimpleList::RemoveConnetionIfNotInList()
{
    for (TZorDrawItem* lItem : *this) {
        for (TZorPositionAnchorSideEnum lSide : ZorAllSides) {
            TZorPosition& lPosition = lItem->PositionByAnchorSide(lSide);
            // The scan runs backwards over the terms and stops at the first such term, because the
            // side has no terms left once it is cleared.
            for (int i = lPosition.SourceValueCount() - 1; i >= 0; --i) {
                const TZorPositionSourceItem* lTerm = lPosition.SourceValueItem(i);
                if (lTerm->ValueType() != vsDrawitem)
                    continue;
                TZorDrawItem* lTarget = lTerm->DrawItem();
                if (lTarget == nullptr || !contains(lTarget)) {
                    lPosition.ClearCalcValues();
                    break;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Item

void TZorDrawItem::ConvertConnectData()
{
    if (ConnectTo().isEmpty())
        return;
    // The legacy values are copied into locals first because the fields are emptied before they
    // are used.
    const QString lConnectTo = ConnectTo();
    const TZorConnectPosition lPosition = FConnectPosition;
    const TZorConnectPosition lBuendig = FConnectPositionBuendig;
    const double d = FConnectDistance;
    // The legacy fields are emptied whatever happens.
    SetConnectTo(QString());
    FConnectDistance = 0;
    FConnectPosition = CpNone;
    FConnectPositionBuendig = CpNone;
    // An item that already has an anchor keeps its connections, and its legacy fields are still
    // emptied.
    if (HasAnchor())
        return;
    // A connection to an item that is not on the page is dropped.
    const TZorDrawItem* lOther =
        fParentContainer != nullptr ? fParentContainer->DrawItemByName(lConnectTo) : nullptr;
    if (lOther == nullptr || lOther == this)
        return;
    const QString& lUid = lOther->Uid();
    // The legacy position says where this item sits next to the other one. With CpLeft and d = 2,
    // this item's right side becomes the other's left side minus 2, so a gap of 2 stays between
    // them; CpBottom puts this item's top at the other's bottom plus d.
    switch (lPosition) {
    case CpLeft:
        fRight.CreateConnection(lUid, stLeft, -d);
        break;
    case CpRight:
        FLeft.CreateConnection(lUid, stRight, d);
        break;
    case CpTop:
        fBottom.CreateConnection(lUid, stTop, -d);
        break;
    case CpBottom:
        FTop.CreateConnection(lUid, stBottom, d);
        break;
    case CpNone:
        break;
    }
    // The flush setting lines up the same side of both items with no offset, e.g. CpTop ties this
    // top to the other's top. It is applied after the position connection and can add a second
    // connection on another side.
    switch (lBuendig) {
    case CpLeft:
        FLeft.CreateConnection(lUid, stLeft, 0);
        break;
    case CpRight:
        fRight.CreateConnection(lUid, stRight, 0);
        break;
    case CpTop:
        FTop.CreateConnection(lUid, stTop, 0);
        break;
    case CpBottom:
        fBottom.CreateConnection(lUid, stBottom, 0);
        break;
    case CpNone:
        break;
    }
}

void TZorDrawItem::RemoveCalcFromPosition(TZorPositionAnchorSideEnum aSide)
{
    PositionByAnchorSide(aSide).ClearCalcValues();
}

void TZorDrawItem::RemoveCalcFromPosition()
{
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        RemoveCalcFromPosition(lSide);
}

// Sides not in aSideSet keep their calculation terms.
void TZorDrawItem::RemoveCalcFromPosition(TZorPositionAnchorSideSet aSideSet)
{
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        if (aSideSet.Contains(lSide))
            RemoveCalcFromPosition(lSide);
}

// Only terms that name that Uid are removed, on every side; other terms of the same side remain.
void TZorDrawItem::RemoveCalcFromPositionWithDrawItem(const QString& aDrawItemUidToRemoveFromCalc)
{
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        PositionByAnchorSide(lSide).RemoveConnectionWithDrawItem(aDrawItemUidToRemoveFromCalc);
}

void TZorDrawItem::RemoveCalcFromPositionWithDrawItem(const TZorDrawItem* aDrawItemToRemoveFromCalc)
{
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        PositionByAnchorSide(lSide).RemoveConnectionWithDrawItem(aDrawItemToRemoveFromCalc);
}

void TZorDrawItem::MoveConnectionToOpposit(TZorPositionAnchorSideEnum aOldConnectSide)
{
    // A side with no opposite comes back unchanged from OppositSide, and the method then does
    // nothing.
    const TZorPositionAnchorSideEnum lNewSide = Sides::OppositSide(aOldConnectSide);
    if (lNewSide == aOldConnectSide)
        return;
    TZorPosition& lNew = PositionByAnchorSide(lNewSide);
    TZorPosition& lOld = PositionByAnchorSide(aOldConnectSide);
    // Nothing moves when the opposite side already has its own calculation or the old side has
    // none, so existing terms are never overwritten.
    if (lNew.IsCalcValue() || !lOld.IsCalcValue())
        return;
    // The terms are copied first and then rewritten on the new side. Draw-item terms switch to the
    // opposite side of their target, and value and variable terms swap their arithmetic: a left
    // tied to another item's right plus 2 becomes a right tied to that item's left with the
    // swapped operation on the 2.
    lNew.Assign(lOld, false);
    for (int i = 0; i < lNew.SourceValueCount(); ++i) {
        TZorPositionSourceItem* lTerm = lNew.SourceValueItem(i);
        switch (lTerm->ValueType()) {
        case vsDrawitem:
            lTerm->SetDrawItemAnchorSide(Sides::OppositSide(lTerm->DrawItemAnchorSide()));
            break;
        case vsValue:
        case vsVariable:
            lTerm->SetCalcType(TZorPositionArithmeticEnumHelper::Swap(lTerm->CalcType()));
            break;
        }
    }
    // The old side is cleared only after the copy, since Assign reads from it.
    lOld.ClearCalcValues();
}

void TZorDrawItem::SetFrameFixValues(const TZorPositionEditValues& aValues)
{
    // One table row per side lets both passes below use the same marks and values.
    const struct {
        bool Marked;
        double Value;
        TZorPositionAnchorSideEnum Side;
    } lSides[] = {
        {aValues.Left, aValues.LeftValue, stLeft},
        {aValues.Top, aValues.TopValue, stTop},
        {aValues.Right, aValues.RightValue, stRight},
        {aValues.Bottom, aValues.BottomValue, stBottom},
        {aValues.HorizontalCenter, aValues.HorizontalCenterValue, stHorizontalCenterBetweenLeftRight},
        {aValues.VerticalCenter, aValues.VerticalCenterValue, stVerticalCenterBetweenTopBottom},
    };
    // When SetValues and AddValues are both set, each marked side first gets its value set and
    // then gets the same value added.
    if (aValues.SetValues)
        for (const auto& lSide : lSides)
            if (lSide.Marked)
                PositionByAnchorSide(lSide.Side).SetFixValue(lSide.Value);
    if (aValues.AddValues)
        for (const auto& lSide : lSides)
            if (lSide.Marked)
                PositionByAnchorSide(lSide.Side).AddToFixValue(lSide.Value);
}

// The flag is ignored. The list is the concatenation of UsedDrawItems over all sides, so an item
// referenced by several sides or terms appears once for each.
QList<TZorDrawItem*> TZorDrawItem::GetAllConnectionItems(bool)
{
    QList<TZorDrawItem*> lItems;
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        lItems.append(PositionByAnchorSide(lSide).UsedDrawItems());
    return lItems;
}

// aList is not cleared. Items already in it are neither added again nor walked, which also ends
// cycles. The starting item itself is appended when a chain leads back to it, unless the caller
// put it in aList. Without aRecurse only the direct references are added.
void TZorDrawItem::AddConnectionItemsToList(TZorDrawItemSimpleList& aList, bool aRecurse)
{
    // Depth first without recursion: each frame walks the references of one
    // item in side and term order.
    struct TFrame {
        QList<TZorDrawItem*> References;
        qsizetype Next = 0;
    };
    const auto lReferences = [](TZorDrawItem& aItem) {
        QList<TZorDrawItem*> lItems;
        for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
            for (TZorDrawItem* lItem : aItem.PositionByAnchorSide(lSide).UsedDrawItems())
                if (lItem != nullptr)
                    lItems.append(lItem);
        return lItems;
    };
    std::vector<TFrame> lStack;
    lStack.push_back({lReferences(*this), 0});
    while (!lStack.empty()) {
        // lFrame is not used after push_back, which may reallocate the stack and move the frames.
        TFrame& lFrame = lStack.back();
        if (lFrame.Next >= lFrame.References.size()) {
            lStack.pop_back();
            continue;
        }
        TZorDrawItem* lItem = lFrame.References[lFrame.Next++];
        if (aList.contains(lItem))
            continue;
        aList.append(lItem);
        if (aRecurse)
            lStack.push_back({lReferences(*lItem), 0});
    }
}

// ---------------------------------------------------------------------------
// Page

namespace {

// A row (left to right or back) or a column (top to bottom or back): its two
// outer sides, the three sides across it that may be anchored as well, and
// the item size that the gap is a part of.
struct TChainDirection {
    // Routine is the name given with the exceptions raised for invalid arguments.
    const char* Routine;
    TZorPositionAnchorSideEnum First;
    TZorPositionAnchorSideEnum Second;
    TZorPositionAnchorSideEnum Across[3]; // the two outer sides, then the centre
    // Size is read from the previous item as its extent along the chain and scaled into the gap.
    TZorPositionAnchorSideEnum Size;
};

// Sorted from the connect side, each item's connect side takes the opposite
// side of the item before it (plus the gap), and the chosen sides across.
void ConnectItemsInChain(const TZorDrawItemSimpleList& aItems,
                         TZorPositionAnchorSideEnum aConnectSide,
                         TZorPositionAnchorSideSet aAnchors, double aDistanceFactor,
                         const TChainDirection& aDirection)
{
    const QString lRoutine = QString::fromLatin1(aDirection.Routine);
    const TZorPositionAnchorSideEnum* x = aDirection.Across;
    // The anchor set may be empty, either outer side alone, both outer sides, or the centre alone;
    // the centre together with an outer side is rejected.
    if (!Sides::SideSetInArray(aAnchors, {{}, {x[0]}, {x[1]}, {x[0], x[1]}, {x[2]}}))
        RaiseKvException(lRoutine, QStringLiteral("Unerlaubte Anchors"));
    if (aConnectSide != aDirection.First && aConnectSide != aDirection.Second)
        RaiseKvException(lRoutine, QStringLiteral("aConnectSide nicht gültig"));
    TZorDrawItemSimpleList lItems = Distinct(aItems);
    if (lItems.size() < 2)
        return;
    // From the First side the items are sorted ascending by First, and from the Second side
    // descending by Second, so that each item follows the one next to it in the direction of the
    // chain.
    const bool lFromFirst = aConnectSide == aDirection.First;
    if (lFromFirst)
        lItems.SortBySideAscending(aDirection.First);
    else
        lItems.SortBySideDescending(aDirection.Second);
    const TZorPositionAnchorSideEnum lOpposite = lFromFirst ? aDirection.Second : aDirection.First;
    for (qsizetype i = 1; i < lItems.size(); ++i) {
        TZorDrawItem& lItem = *lItems[i];
        const TZorDrawItem& lPrevious = *lItems[i - 1];
        // The gap is the previous item's size times (factor − 1). A vertical chain with factor 1.5
        // and a previous height of 4 gets a gap of 2, and factor 1 makes the items touch.
        const double lDistance = lPrevious.PositionByAnchorSide(aDirection.Size).GetSimpleValue()
                                 * (aDistanceFactor - 1);
        Connect(lItem, aConnectSide, lPrevious, lOpposite, lDistance);
        // The cross sides are tied to the same side of the previous item with no offset, so the
        // whole chain lines up on them.
        for (TZorPositionAnchorSideEnum lSide : aDirection.Across)
            if (aAnchors.Contains(lSide))
                Connect(lItem, lSide, lPrevious, lSide);
    }
}

} // namespace

void TZorContainer::ConnectItemsHorizontal(const TZorDrawItemSimpleList& aItems,
                                           TZorPositionAnchorSideEnum aConnectSide,
                                           TZorPositionAnchorSideSet aAnchors)
{
    // Items in a row touch: no gap.
    ConnectItemsInChain(aItems, aConnectSide, aAnchors, 1,
                        {"TZorContainer.ConnectItemsHorizontal",
                         stLeft,
                         stRight,
                         {stTop, stBottom, stVerticalCenterBetweenTopBottom},
                         stWidth});
}

void TZorContainer::ConnectItemsVertical(const TZorDrawItemSimpleList& aItems,
                                         TZorPositionAnchorSideEnum aConnectSide,
                                         TZorPositionAnchorSideSet aAnchors, double adistancefactor)
{
    // From the bottom the gap is added as well (not subtracted).
    ConnectItemsInChain(aItems, aConnectSide, aAnchors, adistancefactor,
                        {"TZorContainer.ConnectItemsVertical",
                         stTop,
                         stBottom,
                         {stLeft, stRight, stHorizontalCenterBetweenLeftRight},
                         stHeight});
}

void TZorContainer::ConnectItemsSameSide(const TZorDrawItemSimpleList& aItems,
                                         TZorPositionAnchorSideEnum aConnectSide, bool aDoSortBySide)
{
    TZorDrawItemSimpleList lItems = Distinct(aItems);
    // Items aligned on a left, right or vertical-centre side are ordered top to bottom; items
    // aligned on a top, bottom or horizontal-centre side are ordered left to right. Without
    // sorting the selection order is kept, and an unhandled side raises only when sorting is
    // requested.
    if (aDoSortBySide) {
        switch (aConnectSide) {
        case stLeft:
        case stRight:
        case stVerticalCenterBetweenTopBottom:
            lItems.SortBySideAscending(stTop);
            break;
        case stTop:
        case stBottom:
        case stHorizontalCenterBetweenLeftRight:
            lItems.SortBySideAscending(stLeft);
            break;
        default:
            RaiseUnhandledCaseItem(QStringLiteral("TZorContainer.ConnectItemsSameSide"),
                                   QStringLiteral("aConnectSide"));
        }
    }
    // Each item follows the one before it, not the first item, so the items form a chain on the
    // same side.
    for (qsizetype i = 1; i < lItems.size(); ++i)
        Connect(*lItems[i], aConnectSide, *lItems[i - 1], aConnectSide);
}

void TZorContainer::ConnectTextToItem(TZorDrawItem* aTextItem, TZorDrawItem* aParentItem,
                                      TZorPositionAnchorSideEnum aConnectSideHorizontal,
                                      TZorPositionAnchorSideEnum aConnectSideVertical)
{
    const QString lRoutine = QStringLiteral("TZorContainer.ConnectTextToItem");
    CheckArgumentNotNil(aTextItem, lRoutine, QStringLiteral("aTextItem"));
    CheckArgumentNotNil(aParentItem, lRoutine, QStringLiteral("aParentItem"));
    // The inset moves the text inward from the frame's edges: left and top add 0.2, right and
    // bottom subtract it. The centres get no inset.
    constexpr double cInset = 0.2;
    // All old connections of the text go first. An invalid vertical side therefore raises after
    // the text has lost them and already received its horizontal connection.
    aTextItem->RemoveCalcFromPosition();
    switch (aConnectSideHorizontal) {
    case stLeft:
        Connect(*aTextItem, stLeft, *aParentItem, stLeft, cInset);
        break;
    case stRight:
        Connect(*aTextItem, stRight, *aParentItem, stRight, -cInset);
        break;
    case stHorizontalCenterBetweenLeftRight:
        Connect(*aTextItem, stHorizontalCenterBetweenLeftRight, *aParentItem,
                stHorizontalCenterBetweenLeftRight);
        break;
    default:
        RaiseUnhandledCaseItem(lRoutine, QStringLiteral("aConnectSideHorizontal"));
    }
    switch (aConnectSideVertical) {
    case stTop:
        Connect(*aTextItem, stTop, *aParentItem, stTop, cInset);
        break;
    case stBottom:
        Connect(*aTextItem, stBottom, *aParentItem, stBottom, -cInset);
        break;
    case stVerticalCenterBetweenTopBottom:
        Connect(*aTextItem, stVerticalCenterBetweenTopBottom, *aParentItem,
                stVerticalCenterBetweenTopBottom);
        break;
    default:
        RaiseUnhandledCaseItem(lRoutine, QStringLiteral("aConnectSideVertical"));
    }
}

void TZorContainer::CreateTableItems(const TZorCreateTableItemsVorgabe& aVorgabe)
{
    // The table number is the first n whose cell Tabelle_n_1_1 is not on the page: with tables 1
    // and 2 present the new one is 3.
    int lTable = 1;
    while (DrawItemByName(TableCellName(lTable, 1, 1)) != nullptr)
        ++lTable;
    // Negative counts become 0, which creates no cells and no connections.
    const int lCols = std::max(0, aVorgabe.ColCount);
    const int lRows = std::max(0, aVorgabe.RowCount);
    std::vector<TZorDrawItem*> lCells(size_t(lCols) * size_t(lRows), nullptr);
    const auto lCell = [&](int x, int y) -> TZorDrawItem& {
        // Cells are stored column by column: with 3 rows, cell (2,3) is at (2−1)·3 + (3−1) = 5.
        return *lCells[size_t(x - 1) * size_t(lRows) + size_t(y - 1)];
    };
    for (int x = 1; x <= lCols; ++x)
        for (int y = 1; y <= lRows; ++y) {
            auto lRectangle = std::make_unique<TZorDIRectangle>();
            TColor lFill = 0xC0C0C0;
            if (x == 1)
                lFill = 0x00FF00;
            // The first row's fill is set after the first column's, so cell (1,1) takes the row
            // fill here and is given its own fill at the end.
            if (y == 1)
                lFill = 0x00FFFF;
            lRectangle->SetColor(lFill);
            lRectangle->SetBorderColor(clZorBlack);
            lRectangle->SetBorderWidth(0.01);
            lRectangle->Height().SetSimpleValue(aVorgabe.RowHeight);
            lRectangle->Width().SetSimpleValue(aVorgabe.ColWidth);
            // The pointer is kept before the rectangle is moved to the page; the object stays
            // where it is and remains valid while the page owns it.
            lCells[size_t(x - 1) * size_t(lRows) + size_t(y - 1)] = lRectangle.get();
            AddDrawItemX(std::move(lRectangle), TableCellName(lTable, x, y));
        }
    for (int x = 1; x <= lCols; ++x)
        for (int y = 1; y <= lRows; ++y) {
            TZorDrawItem& lItem = lCell(x, y);
            // A cell in a later column takes its top and bottom from its left neighbour and sits
            // against that neighbour's right side.
            if (x > 1) {
                const TZorDrawItem& lLeftCell = lCell(x - 1, y);
                Connect(lItem, stTop, lLeftCell, stTop);
                Connect(lItem, stLeft, lLeftCell, stRight);
                Connect(lItem, stBottom, lLeftCell, stBottom);
            }
            // A cell in a later row sits below its upper neighbour and takes that neighbour's left
            // and right. Inner cells thus get top connections from both neighbours.
            if (y > 1) {
                const TZorDrawItem& lUpperCell = lCell(x, y - 1);
                Connect(lItem, stTop, lUpperCell, stBottom);
                Connect(lItem, stLeft, lUpperCell, stLeft);
                Connect(lItem, stRight, lUpperCell, stRight);
            }
        }
    if (lCols > 0 && lRows > 0)
        static_cast<TZorDIRectangle&>(lCell(1, 1)).SetColor(0x0000FF);
    if (!aVorgabe.CreateTextItems)
        return;
    // The alignment sets only the horizontal side; every text is centred vertically in its cell,
    // and a value other than right or centre gives left.
    TZorPositionAnchorSideEnum lHorizontal = stLeft;
    if (aVorgabe.Alignnent == taRightJustify)
        lHorizontal = stRight;
    else if (aVorgabe.Alignnent == taCenter)
        lHorizontal = stHorizontalCenterBetweenLeftRight;
    for (int x = 1; x <= lCols; ++x)
        for (int y = 1; y <= lRows; ++y) {
            auto lText = std::make_unique<TZorDIText>();
            lText->SetFontName(aVorgabe.Fontname);
            lText->SetTextHightPT(aVorgabe.FontSize);
            TZorDrawItem* lAdded = lText.get();
            // The text is named after its cell with "_Text" appended, and it is connected only
            // once it is on the page.
            AddDrawItemX(std::move(lText), TableCellName(lTable, x, y) + QStringLiteral("_Text"));
            ConnectTextToItem(lAdded, &lCell(x, y), lHorizontal, stVerticalCenterBetweenTopBottom);
        }
}

void TZorContainer::RemoveCalcWithDrawItem(const QString& aDrawItemUidToRemoveFromCalc)
{
    for (const auto& lItem : fItems)
        lItem->RemoveCalcFromPositionWithDrawItem(aDrawItemUidToRemoveFromCalc);
}

void TZorContainer::RemoveCalcWithDrawItem(TZorDrawItem* aDrawItemToRemoveFromCalc)
{
    if (aDrawItemToRemoveFromCalc == nullptr)
        return;
    // The Uid is copied once and used for every item.
    const QString lUid = aDrawItemToRemoveFromCalc->Uid();
    for (const auto& lItem : fItems) {
        TZorDrawItem::CheckDrawItemIsValid(lItem->TestId());
        lItem->RemoveCalcFromPositionWithDrawItem(lUid);
    }
}

void TZorContainer::MoveConnectionToOpposit(const TZorDrawItemSimpleList& aItems,
                                            TZorPositionAnchorSideEnum aOldConnectSide)
{
    // Null entries are skipped; each item applies the move for the same old side.
    for (TZorDrawItem* lItem : aItems)
        if (lItem != nullptr)
            lItem->MoveConnectionToOpposit(aOldConnectSide);
}

void TZorContainer::SetFrameFixValues(const TZorPositionEditValues& aValues,
                                      const QList<TZorDrawItem*>& aDrawItems)
{
    for (TZorDrawItem* lItem : aDrawItems)
        if (lItem != nullptr)
            lItem->SetFrameFixValues(aValues);
}

void TZorContainer::ReorgFixAbstandToLeerzeichen()
{
    // A fixed gap below 0.5 next to a text is turned into the text's added space. Negative sums
    // qualify as well, and a sum of exactly 0.5 is kept.
    constexpr double cLimit = 0.5;
    for (const auto& lItem : fItems) {
        TZorPosition& lLeft = lItem->Left();
        const QList<TZorPosition*> lTargets = lLeft.GetDestinationAnchorPositions();
        // This case needs a left side with a fixed value and exactly one destination, which must
        // be a right side; its item must be a text, and that text, not this item, gets the added
        // space.
        if (lLeft.HasFixValue() && lTargets.size() == 1 && lTargets.first()->side() == stRight
            && lLeft.FixValueSum() < cLimit) {
            if (auto* lText = dynamic_cast<TZorDIText*>(lTargets.first()->Parent())) {
                lLeft.RemoveFixValues();
                lText->SetTextAddSpace(true);
            }
        }
        // Independently, a text's own right side with a small fixed value loses that value and
        // gets the added space.
        if (auto* lText = dynamic_cast<TZorDIText*>(lItem.get())) {
            TZorPosition& lRight = lText->Right();
            if (lRight.HasFixValue() && lRight.FixValueSum() < cLimit) {
                lRight.RemoveFixValues();
                lText->SetTextAddSpace(true);
            }
        }
    }
}
