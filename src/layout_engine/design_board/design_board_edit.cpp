// The design board as a page editor: selection, moving and resizing with the
// mouse and the keyboard, snapping to guide lines, the drag frames and the
// notifications to the owner.

#include "layout_engine/design_board/design_board.h"

#include "base/controls/input_dialogs.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "layout_engine/design_board/design_board_hooks.h"
#include "layout_engine/zor_procs.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <cmath>

namespace {

// The field names every item of the list has, in the first item's order.
void CommonFieldNames(const TZorDrawItemSimpleList& aItems, TStringList& aFieldNames)
{
    aFieldNames.Clear();
    if (aItems.isEmpty())
        return;
    aItems.first()->GetFieldNames(aFieldNames);
    for (int i = 1; i < aItems.size(); ++i) {
        TStringList lOther;
        aItems[i]->GetFieldNames(lOther);
        for (int k = aFieldNames.Count() - 1; k >= 0; --k)
            if (lOther.IndexOf(aFieldNames[k]) < 0)
                aFieldNames.Delete(k);
    }
}

} // namespace

// --- selection ------------------------------------------------------------------

bool TZORDesignBoard::IsSelected(const TZorDrawItem* aItem) const
{
    // The selection stores items by name. An item counts as selected only when the entry under its
    // name is this very pointer, so a null pointer, another item with the same name or a stale
    // name key all give false.
    return aItem != nullptr && DragFrameDrawitemlist.Find(aItem->Name()) == aItem;
}

void TZORDesignBoard::AddToSelection(TZorDrawItem* aItem)
{
    // The first-selected item stays as it is unless it is null or no longer selected; in that case
    // the item being added takes its place.
    if (fFirstSelectedDrawitem == nullptr || !IsSelected(fFirstSelectedDrawitem))
        fFirstSelectedDrawitem = aItem;
    DragFrameDrawitemlist.Add(aItem->Name(), aItem);
}

void TZORDesignBoard::RemoveFromSelection(TZorDrawItem* aItem)
{
    DragFrameDrawitemlist.Remove(aItem->Name());
    // Clearing the pointer lets the next AddToSelection choose a new first item.
    if (fFirstSelectedDrawitem == aItem)
        fFirstSelectedDrawitem = nullptr;
}

void TZORDesignBoard::SelectItemAlone(TZorDrawItem* aItem)
{
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    AddToSelection(aItem);
}

TZorDrawItemSimpleList TZORDesignBoard::SelectedDrawItems() const
{
    TZorDrawItemSimpleList lItems;
    // The order is the selection list's own order; SelectedDrawItemsOrderByItemList gives page
    // order instead.
    DragFrameDrawitemlist.ToSimpleList(lItems);
    return lItems;
}

TZorDrawItemSimpleList TZORDesignBoard::SelectedDrawItemsOrderByItemList() const
{
    TZorDrawItemSimpleList lItems;
    // Tests every page item against the selection, so the result keeps the stacking order.
    for (TZorDrawItem* lItem : Page().Itemlist())
        if (IsSelected(lItem))
            lItems.append(lItem);
    return lItems;
}

TZorDrawItem* TZORDesignBoard::GetSelectedDrawitem() const
{
    // Returns an item only when exactly one is selected.
    if (DragFrameDrawitemlist.Count() != 1)
        return nullptr;
    return SelectedDrawItems().first();
}

void TZORDesignBoard::GetSelectedDrawitemNames(TStringList& aNames) const
{
    aNames.Clear();
    for (TZorDrawItem* lItem : SelectedDrawItems())
        aNames.Add(lItem->Name());
}

TZorDrawItemSimpleList TZORDesignBoard::DrawItemsAsArray() const
{
    return Page().Itemlist();
}

int TZORDesignBoard::DrawItemCount() const
{
    return Page().DrawItemCount();
}

TZorDrawItem* TZORDesignBoard::Drawitembyname(const QString& ItemName) const
{
    return Page().DrawItemByName(ItemName);
}

void TZORDesignBoard::SelectDrawItem(const QString& DrawItemName, bool ExactName,
                                     bool aOnlySelectableItems, bool aOnlyVisiblLayerItems)
{
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    TZorContainer& lPage = Page();
    if (ExactName) {
        TZorDrawItem* lItem = lPage.DrawItemByName(DrawItemName);
        if (lItem != nullptr && (!aOnlyVisiblLayerItems || lPage.GetEnabledLayer(lItem->LayerNr())))
            AddToSelection(lItem);
    } else {
        // A non-exact search is a case-sensitive substring match. An empty DrawItemName is
        // contained in every name, which SelectAllDrawItems relies on to select everything.
        for (TZorDrawItem* lItem : lPage.Itemlist())
            if (lItem->Name().contains(DrawItemName, Qt::CaseSensitive)
                && (!aOnlyVisiblLayerItems || lPage.GetEnabledLayer(lItem->LayerNr())))
                AddToSelection(lItem);
    }
    // The type filter runs after the selection is built and removes items whose class is not in
    // fSelectableDrawItemTypes.
    if (aOnlySelectableItems)
        DeleteItemFromDragframeDrawitemlistExceptTZorDITypeName();
    UpdatePositionAnchorSelection(true);
    update();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::SelectDrawItems(const TStringList& DrawItemNameList)
{
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    for (TZorDrawItem* lItem : Page().Itemlist())
        if (DrawItemNameList.IndexOf(lItem->Name()) >= 0)
            AddToSelection(lItem);
    UpdatePositionAnchorSelection(true);
    update();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::SelectAllDrawItems()
{
    SelectDrawItem(QString(), false, true, true);
}

void TZORDesignBoard::UnSelectAllDrawItems()
{
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    update();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::SelectAllGroupNr(int gNr, bool doselect)
{
    // Group 0 means no group and is never selected as one.
    if (gNr == 0)
        return;
    for (TZorDrawItem* lItem : Page().Itemlist()) {
        if (lItem->GroupNr() != gNr)
            continue;
        if (doselect)
            AddToSelection(lItem);
        else
            RemoveFromSelection(lItem);
    }
    UpdatePositionAnchorSelection(false);
    update();
    RefreshCacheBmp();
}

void TZORDesignBoard::GroupitemsToDragframeDrawitemlist()
{
    // The distinct positive group numbers are collected first, so each group is added once even
    // when several of its members are selected.
    QList<int> lGroups;
    for (TZorDrawItem* lItem : SelectedDrawItems())
        if (lItem->GroupNr() > 0 && !lGroups.contains(lItem->GroupNr()))
            lGroups.append(lItem->GroupNr());
    for (int lGroup : lGroups)
        SelectAllGroupNr(lGroup, true);
}

void TZORDesignBoard::DeleteItemFromDragframeDrawitemlistExceptTZorDITypeName()
{
    // Loops over a copy of the selection, so removing items while iterating is possible.
    for (TZorDrawItem* lItem : SelectedDrawItems())
        if (!fSelectableDrawItemTypes.ClassIsInSet(*lItem))
            RemoveFromSelection(lItem);
}

void TZORDesignBoard::SetDragFrameDrawItemList(const QList<TZorDrawItem*>& aDrawItems)
{
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    for (TZorDrawItem* lItem : aDrawItems) {
        // A null entry raises an exception after the earlier entries have already been added.
        if (lItem == nullptr)
            RaiseKvException(QStringLiteral("TZORDesignBoard.SetDragFrameDrawItemList"),
                             QStringLiteral("aObject = nil"));
        AddToSelection(lItem);
    }
    update();
}

bool TZORDesignBoard::DrawitemExistsAtPos(double aleft, double atop, bool aOnlyVisiblLayerItems) const
{
    TZorContainer& lPage = Page();
    for (TZorDrawItem* lItem : lPage.Itemlist())
        if ((!aOnlyVisiblLayerItems || lPage.GetEnabledLayer(lItem->LayerNr()))
            && lItem->SamePosition(aleft, atop))
            return true;
    return false;
}

bool TZORDesignBoard::HiddenItemsAreSelectable() const
{
    return DesignBoardHooks::ShowHiddenAsWatermark(Page());
}

void TZORDesignBoard::SelectNextItemAtMouseDownPos()
{
    // Esc steps through the items under the last press. It moves to the next item, starts at the
    // first one if the current item is not among them, and stays on the last one (it does not
    // wrap). With three items and the current at index 2, the item is unchanged.
    if (fDrawItemsAtMouseDownPos.size() > 1) {
        const int lIndex = fDrawItemsAtMouseDownPos.indexOf(fDrawItemAtMouseDownPos);
        if (lIndex >= 0 && lIndex + 1 < fDrawItemsAtMouseDownPos.size())
            fDrawItemAtMouseDownPos = fDrawItemsAtMouseDownPos[lIndex + 1];
        else if (lIndex < 0)
            fDrawItemAtMouseDownPos = fDrawItemsAtMouseDownPos.first();
    }
    if (fDrawItemAtMouseDownPos != nullptr)
        SelectDrawItem(fDrawItemAtMouseDownPos->Name(), true, false, true);
    NotifyItemsAtMousePosChanged();
}

void TZORDesignBoard::UpdatePositionAnchorSelection(bool aTakeSnapshot)
{
    // The image is refreshed only when the hook returns true and a snapshot was requested.
    if (DesignBoardHooks::UpdateAnchorSelection(Page(), SelectedDrawItems(), aTakeSnapshot)
        && aTakeSnapshot)
        RefreshCacheBmp();
}

// --- changing the page ----------------------------------------------------------

TZorDrawItem* TZORDesignBoard::AddDrawItem(std::unique_ptr<TZorDrawItem> aZorDrawItem)
{
    // The raw pointer is taken before the move empties the unique_ptr; ownership passes to the
    // page under a free name derived from the item's own name.
    TZorDrawItem* lItem = aZorDrawItem.get();
    TZorContainer& lPage = Page();
    const QString lName = lPage.GetNextFreeDrawItemName(lItem->Name());
    lPage.AddDrawItemX(std::move(aZorDrawItem), lName);
    return lItem;
}

TZorDrawItem* TZORDesignBoard::addDrawitemAtMousePos(std::unique_ptr<TZorDrawItem> aZorDrawItem)
{
    // The mouse-down position is already in cm.
    aZorDrawItem->Left().SetSimpleValue(fMouseDownPosCmX);
    aZorDrawItem->Top().SetSimpleValue(fMouseDownPosCmY);
    return AddDrawItem(std::move(aZorDrawItem));
}

TZorDrawItem* TZORDesignBoard::InsertNewDrawItem()
{
    // The owner supplies the new item through the callback; with no callback or no item, nothing
    // is inserted and the mouse press goes on to its normal hit test.
    if (!OnGetNewDrawItem)
        return nullptr;
    std::unique_ptr<TZorDrawItem> lNew;
    OnGetNewDrawItem(this, lNew);
    if (!lNew)
        return nullptr;
    TZorDrawItem* lItem = addDrawitemAtMousePos(std::move(lNew));
    NotifyDrawItemNamesChanged();
    if (OnNewDrawItemInserted)
        OnNewDrawItemInserted(this, lItem);
    return lItem;
}

void TZORDesignBoard::MoveItemsBy(const TZorDrawItemSimpleList& aItems, double x, double y)
{
    TZorContainer& lPage = Page();
    for (TZorDrawItem* lItem : aItems) {
        // Fixed and hidden items do not move. A side held by an anchor keeps its value, so an item
        // with a horizontal anchor moves only vertically.
        if (lItem->GetFixedOnDesignboard() || lPage.ItemIstAusgeblendet(lItem))
            continue;
        if (!lItem->HasHorizontalAnchor())
            lItem->Left().SetSimpleValue(lItem->Left().GetSimpleValue() + x);
        if (!lItem->HasVerticalAnchor())
            lItem->Top().SetSimpleValue(lItem->Top().GetSimpleValue() + y);
    }
}

void TZORDesignBoard::MoveSelectedItems(double x, double y)
{
    AllSelectedDrawitemposToUndoList();
    MoveItemsBy(SelectedDrawItems(), x, y);
    NotifyDrawItemFieldNamesChanged();
    RefreshCacheBmp();
}

void TZORDesignBoard::SizeSelectedItems(double x, double y)
{
    TZorContainer& lPage = Page();
    for (TZorDrawItem* lItem : SelectedDrawItems()) {
        if (lItem->GetFixedOnDesignboard() || lPage.ItemIstAusgeblendet(lItem))
            continue;
        lItem->Width().SetSimpleValue(lItem->Width().GetSimpleValue() + x);
        lItem->Height().SetSimpleValue(lItem->Height().GetSimpleValue() + y);
    }
    NotifyDrawItemFieldNamesChanged();
    RefreshCacheBmp();
}

void TZORDesignBoard::DeleteSelectedItems()
{
    // After deleting in page order, every pointer that could refer to a deleted item is reset: the
    // selection, the delete-on-release item and the items under the mouse.
    for (TZorDrawItem* lItem : SelectedDrawItemsOrderByItemList())
        Page().DeleteDrawItem(lItem->Name());
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    DrawItemDeleteWhenMouseUpNoMove = nullptr;
    fDrawItemsAtMouseDownPos.clear();
    fDrawItemAtMouseDownPos = nullptr;
    NotifyDrawItemNamesChanged();
    DoDrawItemSelected(QString());
    NotifyDrawItemFieldNamesChanged();
    RefreshCacheBmp();
}

void TZORDesignBoard::DeleteAllItems()
{
    // The selection is cleared before the page, then DeleteSelectedItems runs with an empty
    // selection only for its resets and notifications.
    DragFrameDrawitemlist.Clear();
    Page().Clear();
    DeleteSelectedItems();
}

// --- guide lines ----------------------------------------------------------------

void TZORDesignBoard::addHilfsLinie(bool Horizontal, double aValue)
{
    deleteHilfsLinieAtPos(Horizontal, aValue);
    QList<double>& lLines = HilfsLinien(Horizontal);
    int i = 0;
    while (i < lLines.size() && !(lLines[i] > aValue))
        ++i;
    lLines.insert(i, aValue);
}

void TZORDesignBoard::addHilfsLinieAtSelectedDrawitem(TZorConnectPosition Position)
{
    for (TZorDrawItem* lItem : SelectedDrawItems()) {
        switch (Position) {
        case CpLeft:
            addHilfsLinie(false, lItem->Left().GetSimpleValue());
            break;
        case CpRight:
            addHilfsLinie(false, lItem->Right().GetSimpleValue());
            break;
        case CpTop:
            addHilfsLinie(true, lItem->Top().GetSimpleValue());
            break;
        case CpBottom:
            addHilfsLinie(true, lItem->Bottom().GetSimpleValue());
            break;
        case CpNone:
            break;
        }
    }
    RefreshCacheBmp();
}

void TZORDesignBoard::deleteAllHilfsLinie(bool Horizontal)
{
    HilfsLinien(Horizontal).clear();
    RefreshCacheBmp();
}

void TZORDesignBoard::deleteHilfsLinie(bool Horizontal, int Nr)
{
    QList<double>& lLines = HilfsLinien(Horizontal);
    // An index outside the list is ignored.
    if (Nr >= 0 && Nr < lLines.size())
        lLines.removeAt(Nr);
}

void TZORDesignBoard::deleteHilfsLinieAtPos(bool Horizontal, double aValue)
{
    QList<double>& lLines = HilfsLinien(Horizontal);
    // Removes only the last line that SameValue matches.
    for (int i = int(lLines.size()) - 1; i >= 0; --i)
        if (SameValue(lLines[i], aValue)) {
            lLines.removeAt(i);
            return;
        }
}

int TZORDesignBoard::GetHilfsLinieCount(bool Horizontal) const
{
    return int(HilfsLinien(Horizontal).size());
}

int TZORDesignBoard::GetHilfsLinieNrFromPos(bool Horizontal, double Pos) const
{
    const QList<double>& lLines = HilfsLinien(Horizontal);
    // The tolerance shrinks as the scale grows; with FScale 2 it is 0.05 cm. The search runs from
    // the end and returns the highest matching index, or -1 if none matches.
    const double lTol = 0.1 / FScale;
    for (int i = int(lLines.size()) - 1; i >= 0; --i)
        if (lLines[i] >= Pos - lTol && lLines[i] <= Pos + lTol)
            return i;
    return -1;
}

double TZORDesignBoard::GetHilfsLiniePosFromNr(bool Horizontal, int Nr) const
{
    const QList<double>& lLines = HilfsLinien(Horizontal);
    // A negative number raises; a number past the end gives 0.
    if (Nr < 0)
        RaiseIndexOutOfRange(Nr, QStringLiteral("TZORDesignBoard.GetHilfsLiniePosFromNr"),
                             QStringLiteral("Nr"));
    return Nr < lLines.size() ? lLines[Nr] : 0;
}

void TZORDesignBoard::SnapDragOffsets(double& aDragOffsetX, double& aDragOffsetY, bool aSizing) const
{
    // A scale of 0 returns early, before the tolerance would divide by it.
    if (FScale == 0)
        return;
    const double lTol = 0.2 / FScale;
    const TZorDrawItemSimpleList lItems = SelectedDrawItems();
    // One direction: the edges of the passes against the lines; the
    // comparison uses the unsnapped offset and the last edge tested wins.
    auto lSnap = [&](const QList<double>& aLines, double& aOffset, auto aNearEdge, auto aFarEdge) {
        if (aLines.isEmpty())
            return;
        double d = aOffset;
        auto lPass = [&](auto aEdge) {
            for (TZorDrawItem* lItem : lItems) {
                const double v = aEdge(lItem);
                for (int g = int(aLines.size()) - 1; g >= 0; --g)
                    if (aLines[g] - lTol - v < aOffset && aOffset < aLines[g] + lTol - v)
                        d = aLines[g] - v;
            }
        };
        // When sizing, only the far edge (bottom or right) is tested, because the near edge does
        // not move.
        if (!aSizing)
            lPass(aNearEdge);
        lPass(aFarEdge);
        aOffset = d;
    };
    // Horizontal lines snap the vertical offset through top and bottom; vertical lines snap the
    // horizontal offset through left and right.
    lSnap(
        fHilfslinienHorList, aDragOffsetY, [](TZorDrawItem* i) { return i->Top().GetSimpleValue(); },
        [](TZorDrawItem* i) { return i->Bottom().GetSimpleValue(); });
    lSnap(
        fHilfslinienVerList, aDragOffsetX, [](TZorDrawItem* i) { return i->Left().GetSimpleValue(); },
        [](TZorDrawItem* i) { return i->Right().GetSimpleValue(); });
}

void TZORDesignBoard::EditHilfslinieAt(bool Horizontal, int aNr)
{
    QString lText = ZorFloatToDisplayText(GetHilfsLiniePosFromNr(Horizontal, aNr), 6);
    const QString lCaption = Horizontal ? QStringLiteral("Horizontale Hilfslinie")
                                        : QStringLiteral("Vertikale Hilfslinie");
    if (!InputText(200, lCaption, lText))
        return;
    bool lOk = false;
    // The text is parsed in the current locale first and then in the C locale, so both "2,5" and
    // "2.5" are accepted.
    double lValue = QLocale().toDouble(lText.trimmed(), &lOk);
    if (!lOk)
        lValue = QLocale::c().toDouble(lText.trimmed(), &lOk);
    if (!lOk) {
        // The line keeps its place.
        DesignBoardHooks::ReportWarning(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(lText));
        return;
    }
    // Removing and adding again keeps the list sorted after the value changes.
    deleteHilfsLinie(Horizontal, aNr);
    addHilfsLinie(Horizontal, lValue);
}

// --- drag frames ------------------------------------------------------------------

bool TZORDesignBoard::MouseOnSizeHandle(int X, int Y) const
{
    TZorDrawItem* lItem = GetSelectedDrawitem();
    if (lItem == nullptr)
        return false;
    const int r = CmToPixelX(lItem->Right().GetSimpleValue() - FDrawOffsetX);
    const int b = CmToPixelY(lItem->Bottom().GetSimpleValue() - FDrawOffsetY);
    // The handle is an 8-pixel square ending at the item's bottom-right corner: with r = 100, X
    // may run from 92 to 100.
    return r - 8 <= X && X <= r && b - 8 <= Y && Y <= b;
}

QList<TZORDesignBoard::TDragFrame> TZORDesignBoard::DragFrames() const
{
    QList<TDragFrame> lFrames;
    const bool lOne = SelectedCount() == 1;
    auto lFrame = [&](double aLeft, double aTop, double aWidth, double aHeight) {
        const int x1 = CmToPixelX(aLeft);
        const int x2 = CmToPixelX(aLeft + aWidth);
        const int y1 = CmToPixelY(aTop);
        const int y2 = CmToPixelY(aTop + aHeight);
        // With exactly one item selected, an 8-pixel handle square, flagged true, comes before
        // each frame.
        if (lOne)
            lFrames.append({QRect(x2 - 8, y2 - 8, 8, 8), true});
        lFrames.append({QRect(QPoint(x1, y1), QPoint(x2, y2)), false});
    };
    // Marking an area draws a single rectangle from the press point spanning the drag offsets.
    if (fMouseIsDown && IsBereichmarkieren) {
        lFrame(fMouseDownPosCmX - FDrawOffsetX, fMouseDownPosCmY - FDrawOffsetY, FDragOffsetX,
               FDragOffsetY);
        return lFrames;
    }
    if (fMouseIsDown && IsSizeing) {
        TZorDrawItem* lItem = GetSelectedDrawitem();
        if (lItem == nullptr)
            lItem = fFirstSelectedDrawitem;
        if (lItem == nullptr)
            RaiseKvException(QStringLiteral("TZORDesignBoard.ReverseAllDragFrames"),
                             QStringLiteral("kann nicht sein, dass kein Element markiert ist"));
        // When sizing, one frame shows the item's size grown by the drag offsets.
        lFrame(lItem->Left().GetSimpleValue() - FDrawOffsetX,
               lItem->Top().GetSimpleValue() - FDrawOffsetY,
               lItem->Width().GetSimpleValue() + FDragOffsetX,
               lItem->Height().GetSimpleValue() + FDragOffsetY);
        return lFrames;
    }
    // Frames follow the drag only after the move has been accepted, so small jitter below the
    // threshold shows no movement.
    const double dx = DragMoveAccepted ? FDragOffsetX : 0;
    const double dy = DragMoveAccepted ? FDragOffsetY : 0;
    for (TZorDrawItem* lItem : SelectedDrawItemsOrderByItemList())
        lFrame(lItem->Left().GetSimpleValue() + dx - FDrawOffsetX,
               lItem->Top().GetSimpleValue() + dy - FDrawOffsetY, lItem->Width().GetSimpleValue(),
               lItem->Height().GetSimpleValue());
    return lFrames;
}

// --- mouse in design mode ---------------------------------------------------------

void TZORDesignBoard::DesignMousePress(QMouseEvent* aEvent, bool aDoubleClick)
{
    DesignBoardRefreshBracket lBracket(*this, true);
    const QPoint lPos = aEvent->position().toPoint();
    const Qt::KeyboardModifiers lMods = aEvent->modifiers();
    RecordMousePress(lPos);
    TZorContainer& lPage = Page();

    if (aDoubleClick) {
        // A double click on empty space edits a horizontal guide line near the press if there is
        // one, otherwise a vertical one.
        TZorDrawItem* lItem = lPage.DrawItemAtPos(fMouseDownPosCmX, fMouseDownPosCmY, false, true);
        if (lItem == nullptr) {
            int lNr = GetHilfsLinieNrFromPos(true, fMouseDownPosCmY);
            if (lNr >= 0)
                EditHilfslinieAt(true, lNr);
            else if ((lNr = GetHilfsLinieNrFromPos(false, fMouseDownPosCmX)) >= 0)
                EditHilfslinieAt(false, lNr);
        }
        RefreshCacheBmp();
        return;
    }

    fMouseIsDown = true;
    fNoDrag = false;
    IsSizeing = false;
    IsBereichmarkieren = false;
    DrawItemDeleteWhenMouseUpNoMove = nullptr;
    // An item supplied by the owner is inserted at the press position and becomes the hit;
    // otherwise the hit test runs, and it takes hidden items only when they are shown as a
    // watermark.
    TZorDrawItem* lHit = InsertNewDrawItem();
    const bool lInserted = lHit != nullptr;
    if (lHit == nullptr)
        lHit = lPage.DrawItemAtPos(fMouseDownPosCmX, fMouseDownPosCmY, true, !HiddenItemsAreSelectable());
    // Ctrl or area zoom ignores any hit, which turns the press into area marking.
    if ((lMods & Qt::ControlModifier) || FBereichZoom)
        lHit = nullptr;

    const bool lShift = lMods & Qt::ShiftModifier;
    if (lHit == nullptr) {
        // A plain press on empty space clears the selection and starts marking an area; with
        // shift, the press neither drags nor clears the selection.
        if (!lShift) {
            DragFrameDrawitemlist.Clear();
            fFirstSelectedDrawitem = nullptr;
            IsBereichmarkieren = true;
            DoDrawItemSelected(QString());
        } else {
            fNoDrag = true;
        }
    } else {
        // With one item selected, a press on its handle starts sizing. Shift on a selected item
        // marks it for removal if the release comes without a move. Shift on another item adds it
        // together with its group. A plain press on an unselected item selects it and its group
        // alone; a press on an item already selected keeps the selection for dragging.
        if (SelectedCount() == 1 && MouseOnSizeHandle(lPos.x(), lPos.y())) {
            IsSizeing = true;
        } else if (lShift) {
            if (IsSelected(lHit)) {
                DrawItemDeleteWhenMouseUpNoMove = lHit;
            } else {
                AddToSelection(lHit);
                SelectAllGroupNr(lHit->GroupNr(), true);
            }
        } else if (!IsSelected(lHit)) {
            SelectItemAlone(lHit);
            SelectAllGroupNr(lHit->GroupNr(), true);
        }
        UpdatePositionAnchorSelection(true);
        update();
        if (lInserted)
            RefreshCacheBmp();
    }
    NotifyItemsAtMousePosChanged();
    NotifyDrawItemNamesChanged();
    TZorDrawItem* lSingle = GetSelectedDrawitem();
    DoDrawItemSelected(lSingle ? lSingle->Name() : QString());
    // A new press starts without an accepted move.
    DragMoveAccepted = false;
}

void TZORDesignBoard::DesignMouseMove(QMouseEvent* aEvent)
{
    const QPoint lPos = aEvent->position().toPoint();
    // Without the left button held, the cursor only shows whether the mouse is over the size
    // handle.
    if (!fMouseIsDown || !(aEvent->buttons() & Qt::LeftButton)) {
        if (MouseOnSizeHandle(lPos.x(), lPos.y()))
            setCursor(Qt::SizeFDiagCursor);
        else
            unsetCursor();
        return;
    }
    // Alt pans the cached image by pixels; the pan is applied to the draw offset on release.
    if (aEvent->modifiers() & Qt::AltModifier) {
        cachebmpOffsetx = lPos.x() - fMouseDownPosAbsX;
        cachebmpOffsety = lPos.y() - fMouseDownPosAbsY;
        update();
        return;
    }
    if (fNoDrag)
        return;
    // The offsets are in cm relative to the press point and include the draw offset, so they do
    // not depend on scrolling.
    FDragOffsetX = PixelToCmX(lPos.x()) + FDrawOffsetX - fMouseDownPosCmX;
    FDragOffsetY = PixelToCmY(lPos.y()) + FDrawOffsetY - fMouseDownPosCmY;
    if (FAnHilfslinieAusrichten && SelectedCount() > 0)
        SnapDragOffsets(FDragOffsetX, FDragOffsetY, IsSizeing);
    // A move counts only after it exceeds 4 pixels in either direction.
    if (!IsBereichmarkieren && !IsSizeing
        && (std::abs(FDragOffsetX) > PixelToCmX(4) || std::abs(FDragOffsetY) > PixelToCmY(4)))
        DragMoveAccepted = true;
    update();
}

void TZORDesignBoard::DesignMouseRelease(QMouseEvent* aEvent)
{
    // The destructor resets the drag state on every return path, including the early ones.
    struct Finally {
        TZORDesignBoard& B;
        ~Finally()
        {
            B.fMouseIsDown = false;
            B.IsSizeing = false;
            B.IsBereichmarkieren = false;
            B.fNoDrag = false;
            B.update();
        }
    } lFinally{*this};
    DesignBoardRefreshBracket lBracket(*this, true);
    if (!fMouseIsDown)
        return;

    // A pending Alt pan is committed as a draw offset and the pixel shift is cleared.
    if (cachebmpOffsetx != 0 || cachebmpOffsety != 0) {
        AddDrawOffsetPx(-cachebmpOffsetx, -cachebmpOffsety);
        cachebmpOffsetx = 0;
        cachebmpOffsety = 0;
        RefreshCacheBmp();
    }
    const bool lMoved = !IsZero(FDragOffsetX) || !IsZero(FDragOffsetY);
    // Without movement the release is a click; a shift-click on an item that was already selected
    // removes it and its group from the selection.
    if (!lMoved) {
        if (SelectedCount() == 0)
            UpdatePositionAnchorSelection(true);
        TZorDrawItem* lItem = DrawItemDeleteWhenMouseUpNoMove;
        if (lItem != nullptr && (aEvent->modifiers() & Qt::ShiftModifier) && IsSelected(lItem)) {
            RemoveFromSelection(lItem);
            DoDrawItemSelected(QString());
            SelectAllGroupNr(lItem->GroupNr(), false);
            UpdatePositionAnchorSelection(false);
            RefreshCacheBmp();
            NotifyDrawItemFieldNamesChanged();
        }
        return;
    }

    if (IsBereichmarkieren) {
        if (FBereichZoom) {
            ZoomToPosition(fMouseDownPosCmX, fMouseDownPosCmY, FDragOffsetX, FDragOffsetY);
        } else {
            // Marking an area replaces the selection with the items in the rectangle, filtered to
            // the selectable types.
            const TZorDrawItemSimpleList lItems = Page().GetItemNamesImBereich(
                fMouseDownPosCmX, fMouseDownPosCmY, FDragOffsetX, FDragOffsetY, true,
                !HiddenItemsAreSelectable());
            DragFrameDrawitemlist.Clear();
            fFirstSelectedDrawitem = nullptr;
            for (TZorDrawItem* lItem : lItems)
                AddToSelection(lItem);
            DeleteItemFromDragframeDrawitemlistExceptTZorDITypeName();
            NotifyDrawItemFieldNamesChanged();
            TZorDrawItem* lSingle = GetSelectedDrawitem();
            DoDrawItemSelected(lSingle ? lSingle->Name() : QString());
        }
    } else if (IsSizeing) {
        TZorDrawItem* lItem = GetSelectedDrawitem();
        if (lItem == nullptr)
            lItem = fFirstSelectedDrawitem;
        if (lItem == nullptr)
            RaiseKvException(QStringLiteral("TZORDesignBoard.MouseUp"),
                             QStringLiteral("DragFrameDrawitemlist.Count(A) darf nicht 0 sein"));
        // Sizing adds the drag offsets to the item's width and height.
        lItem->AddToWidthExt(FDragOffsetX);
        lItem->AddToHeightExt(FDragOffsetY);
    } else if (DragMoveAccepted && SelectedCount() > 0) {
        // The positions are stored for undo before the move.
        AllSelectedDrawitemposToUndoList();
        MoveItemsBy(SelectedDrawItems(), FDragOffsetX, FDragOffsetY);
    }
    // The offsets are cleared so the next frames are drawn at rest.
    FDragOffsetX = 0;
    FDragOffsetY = 0;
    Page().AdjustPositionsFromAllItems();
    UpdatePositionAnchorSelection(false);
    RefreshCacheBmp();
}

// --- keys ---------------------------------------------------------------------------

bool TZORDesignBoard::event(QEvent* aEvent)
{
    // The arrow and clipboard keys belong to the board, not to the window's
    // shortcuts or the focus chain.
    if (aEvent->type() == QEvent::ShortcutOverride) {
        // Accepting the override keeps these keys from being taken as shortcuts, so they arrive at
        // keyPressEvent.
        auto* lKey = static_cast<QKeyEvent*>(aEvent);
        switch (lKey->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Delete:
        case Qt::Key_Escape:
        case Qt::Key_Insert:
            aEvent->accept();
            return true;
        case Qt::Key_C:
        case Qt::Key_V:
            if (lKey->modifiers() & Qt::ControlModifier) {
                aEvent->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::event(aEvent);
}

void TZORDesignBoard::keyPressEvent(QKeyEvent* aEvent)
{
    const Qt::KeyboardModifiers lMods = aEvent->modifiers();
    const bool lCtrl = lMods & Qt::ControlModifier;
    const bool lShift = lMods & Qt::ShiftModifier;
    const bool lAlt = lMods & Qt::AltModifier;
    try {
        switch (aEvent->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: {
            if (fNoMoveByKey)
                break;
            const bool lVertical = aEvent->key() == Qt::Key_Up || aEvent->key() == Qt::Key_Down;
            // A step is 0.025 cm, or 0.2 cm with Ctrl; Ctrl+Alt uses the stored move values. Up
            // and Left step backwards, and Shift resizes instead of moving.
            double lStep = lCtrl ? 0.2 : 0.025;
            if (lCtrl && lAlt)
                lStep = lVertical ? std::abs(FMoveValuey) : std::abs(FMoveValueX);
            const bool lBack = aEvent->key() == Qt::Key_Up || aEvent->key() == Qt::Key_Left;
            const double lDelta = lBack ? -lStep : lStep;
            if (lShift)
                SizeSelectedItems(lVertical ? 0 : lDelta, lVertical ? lDelta : 0);
            else
                MoveSelectedItems(lVertical ? 0 : lDelta, lVertical ? lDelta : 0);
            break;
        }
        case Qt::Key_Delete:
            DeleteSelectedItems();
            break;
        case Qt::Key_C:
            if (lCtrl)
                SaveToClipboard();
            else
                QWidget::keyPressEvent(aEvent);
            break;
        case Qt::Key_V:
            if (lCtrl)
                LoadFromClipboard();
            else
                QWidget::keyPressEvent(aEvent);
            break;
        case Qt::Key_Insert:
            // Ctrl+Insert copies and Shift+Insert pastes.
            if (lCtrl)
                SaveToClipboard();
            else if (lShift)
                LoadFromClipboard();
            break;
        case Qt::Key_Escape:
            SelectNextItemAtMouseDownPos();
            break;
        default:
            QWidget::keyPressEvent(aEvent);
            break;
        }
    } catch (const Exception& e) {
        // Exceptions are reported and do not leave the key handler.
        DesignBoardHooks::ReportPaintError(e.Message());
    }
}

// --- notifications --------------------------------------------------------------------

void TZORDesignBoard::DoDrawItemSelected(const QString& aName)
{
    if (OnDrawItemSelected)
        OnDrawItemSelected(this, aName);
    if (OnPropertyValueChanged)
        OnPropertyValueChanged(this);
    // The anchor selection is updated with a snapshot after the owner has been told.
    UpdatePositionAnchorSelection(true);
}

void TZORDesignBoard::NotifyDrawItemNamesChanged()
{
    TStringList lNames;
    Page().GetItemNames(lNames, false);
    if (OnDrawItemNamesChanged)
        OnDrawItemNamesChanged(this, lNames);
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::NotifyDrawItemFieldNamesChanged()
{
    TStringList lFieldNames;
    // Only the field names shared by every selected item are sent; an empty selection sends an
    // empty list.
    CommonFieldNames(SelectedDrawItems(), lFieldNames);
    if (OnDrawItemFieldNamesChanged)
        OnDrawItemFieldNamesChanged(this, lFieldNames);
    if (OnPropertyValueChanged)
        OnPropertyValueChanged(this);
}

void TZORDesignBoard::NotifyItemsAtMousePosChanged()
{
    // The property window lists the items under the press; nothing else to tell.
}

void TZORDesignBoard::ClearItemsAtMousePos()
{
    // Both the list of items under the press and the current item are reset together, so Esc
    // starts over.
    fDrawItemsAtMouseDownPos.clear();
    fDrawItemAtMouseDownPos = nullptr;
    NotifyItemsAtMousePosChanged();
}
