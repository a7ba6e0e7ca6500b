// Editing commands of the design board: stacking order, alignment and
// distribution, scaling, groups, fixing, names and the page-wide font, text
// and data-field helpers. Each works on the selection unless it says
// otherwise and ends by refreshing the cached image unless it says otherwise.

#include "layout_engine/design_board/design_board.h"

#include "base/controls/message_dialog.h"
#include "base/conversions.h"
#include "layout_engine/design_board/table_dialogs.h"
#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_language.h"

#include <algorithm>
#include <cmath>

namespace {

// The field name is whatever text LanguageItemText returns for the item, so every field lookup
// below matches items by that text.
QString FieldName(TkvLanguageItems_Zor aItem)
{
    return LanguageItemText(aItem);
}

} // namespace

// --- stacking order -------------------------------------------------------------

void TZORDesignBoard::DrawItemToFrontMost(const QString& aName)
{
    // Works on the one named item, not on the selection; the page reorders its item list and the
    // cached image is redrawn afterwards.
    Page().DrawItemToFrontMost(aName);
    RefreshCacheBmp();
}

void TZORDesignBoard::DrawItemToBackMost(const QString& aName)
{
    Page().DrawItemToBackMost(aName);
    RefreshCacheBmp();
}

// Moves the named item by one place in the page's stacking order per call, through the page.
void TZORDesignBoard::DrawItemToFrontStep(const QString& aName)
{
    Page().DrawItemToFrontStep(aName);
    RefreshCacheBmp();
}

void TZORDesignBoard::DrawItemToBackStep(const QString& aName)
{
    Page().DrawItemToBackStep(aName);
    RefreshCacheBmp();
}

void TZORDesignBoard::DrawItemAllToFrontMost()
{
    // The selection is walked in page order, and each item is moved to the front in turn, so every
    // moved item ends up in front of those moved before it.
    for (TZorDrawItem* lItem : SelectedDrawItemsOrderByItemList())
        Page().DrawItemToFrontMost(lItem->Name());
    RefreshCacheBmp();
}

void TZORDesignBoard::DrawItemAllToBackMost()
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItemsOrderByItemList();
    // Walks the selection from the end of the page order, so each item sent to the back ends up
    // behind those sent before it.
    for (auto it = lItems.crbegin(); it != lItems.crend(); ++it)
        Page().DrawItemToBackMost((*it)->Name());
    RefreshCacheBmp();
}

void TZORDesignBoard::DrawItemAllToFrontStep()
{
    // The page order is copied first, so the indexes keep referring to the order from before any
    // step. Only a selected item whose next neighbour is unselected takes a step. For example,
    // with order A, B, C and A and B selected, only B steps; A is skipped because its neighbour B
    // is selected.
    const TZorDrawItemSimpleList lOrder = Page().Itemlist();
    for (int i = 0; i + 1 < lOrder.size(); ++i)
        if (IsSelected(lOrder[i]) && !IsSelected(lOrder[i + 1]))
            Page().DrawItemToFrontStep(lOrder[i]->Name());
    RefreshCacheBmp();
}

void TZORDesignBoard::DrawItemAllToBackStep()
{
    const TZorDrawItemSimpleList lOrder = Page().Itemlist();
    // Mirrors the front-step loop from the other end of the copied order: only a selected item
    // whose previous neighbour is unselected steps back. With A, B, C and B and C selected, only B
    // steps.
    for (int i = int(lOrder.size()) - 1; i >= 1; --i)
        if (IsSelected(lOrder[i]) && !IsSelected(lOrder[i - 1]))
            Page().DrawItemToBackStep(lOrder[i]->Name());
    RefreshCacheBmp();
}

// --- alignment and distribution ---------------------------------------------------

// Every selected item's side takes the smallest (the search starts at
// 20000 cm) or the largest (from 0) value of that side in the selection.
void TZORDesignBoard::AlignSelection(TZorPositionAnchorSideEnum aSide, bool aToSmallest)
{
    // An empty selection returns before any undo entry is written.
    if (SelectedCount() == 0)
        return;
    // The positions are stored for undo before any side is changed.
    AllSelectedDrawitemposToUndoList();
    double lTarget = aToSmallest ? 20000 : 0;
    for (TZorDrawItem* lItem : SelectedDrawItems()) {
        // Example: lefts of 1.5, 3 and 2 cm with aToSmallest give a target of 1.5, and all three
        // lefts become 1.5.
        const double lValue = lItem->PositionByAnchorSide(aSide).GetSimpleValue();
        lTarget = aToSmallest ? std::min(lTarget, lValue) : std::max(lTarget, lValue);
    }
    // The target is written in a second loop, so it is final before any item changes; writing it
    // inside the search loop would give the earlier items a running value.
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->PositionByAnchorSide(aSide).SetSimpleValue(lTarget);
    RefreshCacheBmp();
}

void TZORDesignBoard::AjustLeft()
{
    AlignSelection(stLeft, true);
}

void TZORDesignBoard::AjustTop()
{
    AlignSelection(stTop, true);
}

// Right and bottom sides go to the largest value, so the selection lines up on its outermost edge
// in those directions.
void TZORDesignBoard::AjustRight()
{
    AlignSelection(stRight, false);
}

void TZORDesignBoard::AjustBottom()
{
    AlignSelection(stBottom, false);
}

// A selected item fixed on the board first (it can't move), else the item
// selected first, else the first selected in page order.
TZorDrawItem* TZORDesignBoard::ItemToAjust() const
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItemsOrderByItemList();
    if (lItems.isEmpty())
        return nullptr;
    for (TZorDrawItem* lItem : lItems)
        if (lItem->GetFixedOnDesignboard())
            return lItem;
    // fFirstSelectedDrawitem can be null or an item that is no longer selected; IsSelected is
    // false in both cases, so the fallback to page order is then used.
    if (IsSelected(fFirstSelectedDrawitem))
        return fFirstSelectedDrawitem;
    return lItems.first();
}

void TZORDesignBoard::AjustCenterHorizontal()
{
    // Every other selected item is centred on the reference, which itself does not move. No
    // selection means no reference, and nothing is recorded for undo.
    TZorDrawItem* lReference = ItemToAjust();
    if (lReference == nullptr)
        return;
    AllSelectedDrawitemposToUndoList();
    for (TZorDrawItem* lItem : SelectedDrawItems())
        if (lItem != lReference)
            lItem->CenterItemVerticalInItem(*lReference);
    RefreshCacheBmp();
}

void TZORDesignBoard::AjustCenterVertical()
{
    TZorDrawItem* lReference = ItemToAjust();
    if (lReference == nullptr)
        return;
    AllSelectedDrawitemposToUndoList();
    for (TZorDrawItem* lItem : SelectedDrawItems())
        if (lItem != lReference)
            lItem->CenterItemHorizontalInItem(*lReference);
    RefreshCacheBmp();
}

TZorDrawItemSimpleList TZORDesignBoard::SelectionOrderedBy(bool aByLeft) const
{
    // Each item is keyed by its position in thousandths of a cm plus 10000000, written as an
    // integer string. A left of 2.5 cm gives "10002500". From 0 cm up to below 90000 cm every key
    // has eight digits, so the text order of the keys matches the numeric order of the positions.
    TStringList lKeys(true, dupIgnore, false);
    for (TZorDrawItem* lItem : SelectedDrawItems()) {
        const double lValue = aByLeft ? lItem->Left().GetSimpleValue() : lItem->Top().GetSimpleValue();
        const qint64 lKey = std::llround(std::nearbyint(lValue * 1000 + 10000000));
        lKeys.AddObject(QString::number(lKey), lItem);
    }
    TZorDrawItemSimpleList lItems;
    // The returned list follows the key list's own order, not the selection order.
    for (int i = 0; i < lKeys.Count(); ++i)
        lItems.append(lKeys.ObjectAs<TZorDrawItem>(i));
    return lItems;
}

// Evenly between the smallest and the largest value, or at a fixed distance
// from the smallest.
void TZORDesignBoard::Distribute(bool aByLeft, const double* aDistance)
{
    if (SelectedCount() == 0)
        return;
    AllSelectedDrawitemposToUndoList();
    const TZorDrawItemSimpleList lItems = SelectionOrderedBy(aByLeft);
    // The lambda returns a reference, so the same loop reads and writes either Left or Top.
    auto lPosition = [aByLeft](TZorDrawItem* aItem) -> TZorPosition& {
        return aByLeft ? aItem->Left() : aItem->Top();
    };
    // Example without a fixed distance: lefts of 1, 4 and 2 give m = 1, M = 4, n = 3 and a step of
    // 1.5. In key order the items 1, 2 and 4 land at 1, 2.5 and 4.
    double m = 10000;
    double M = 0;
    for (TZorDrawItem* lItem : lItems) {
        m = std::min(m, lPosition(lItem).GetSimpleValue());
        M = std::max(M, lPosition(lItem).GetSimpleValue());
    }
    const int n = int(lItems.size());
    // With a single item, n - 1 is zero and the step is 0, which avoids a division by zero. A
    // given distance is used as the step from the smallest value, whatever the largest one is.
    const double lStep = aDistance ? *aDistance : (n - 1 == 0 ? 0 : (M - m) / (n - 1));
    for (int k = 0; k < n; ++k)
        lPosition(lItems[k]).SetSimpleValue(m + k * lStep);
    RefreshCacheBmp();
}

void TZORDesignBoard::AjustDistanceHorizontal()
{
    Distribute(true, nullptr);
}

void TZORDesignBoard::AjustDistanceVertical()
{
    Distribute(false, nullptr);
}

void TZORDesignBoard::SetDistanceHorizontal(double distance)
{
    Distribute(true, &distance);
}

void TZORDesignBoard::SetDistanceVertical(double distance)
{
    Distribute(false, &distance);
}

void TZORDesignBoard::AjustItemsVertical(double aDistanceMultiplier)
{
    // Unlike most commands here, this one neither records undo positions nor refreshes the cached
    // image.
    TZorDrawItemSimpleList lItems = SelectedDrawItems();
    if (lItems.size() < 2)
        return;
    // The sort is stable, so items with equal tops keep their selection order. The first item
    // after sorting stays where it is and serves as the anchor.
    std::stable_sort(lItems.begin(), lItems.end(), [](TZorDrawItem* a, TZorDrawItem* b) {
        return a->Top().GetSimpleValue() < b->Top().GetSimpleValue();
    });
    const double lLeft = lItems.first()->Left().GetSimpleValue();
    for (int i = 1; i < lItems.size(); ++i) {
        TZorDrawItem* lItem = lItems[i];
        // Each item goes below the previous item's bottom, with a gap of its own height times
        // (multiplier - 1). Example: a previous bottom of 3, a height of 1 and a multiplier of 1.5
        // give a top of 3.5; with a multiplier of 1 the items touch.
        const double lTop = lItems[i - 1]->Bottom().GetSimpleValue()
                            + lItem->Height().GetSimpleValue() * (aDistanceMultiplier - 1);
        // The calc values are cleared first, so the plain top and left written next are what the
        // item keeps.
        lItem->Top().ClearCalcValues();
        lItem->Left().ClearCalcValues();
        lItem->Top().SetSimpleValue(lTop);
        lItem->Left().SetSimpleValue(lLeft);
    }
}

// --- scaling and text ---------------------------------------------------------------

void TZORDesignBoard::DoScaleBySelectedItems(double Value)
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItems();
    if (lItems.isEmpty())
        return;
    // The top-left corner of the selection is found by searching from 1000 cm, and each item's
    // DoScaleBy gets that corner as the common origin.
    double lLeft = 1000;
    double lTop = 1000;
    for (TZorDrawItem* lItem : lItems) {
        lLeft = std::min(lLeft, lItem->Left().GetSimpleValue());
        lTop = std::min(lTop, lItem->Top().GetSimpleValue());
    }
    for (TZorDrawItem* lItem : lItems)
        lItem->DoScaleBy(lLeft, lTop, Value);
    RefreshCacheBmp();
}

void TZORDesignBoard::DoScaleHextheightBySelectedItems(double Value)
{
    const QString lField = FieldName(TkvLanguageItems_Zor::kvLng_cZorDiTextHeight);
    for (TZorDrawItem* lItem : SelectedDrawItems())
        if (lItem->GetFieldNameType(lField) == Ftfloat)
            lItem->SetFloatField(lField, Value * lItem->GetFloatField(lField));
    RefreshCacheBmp();
}

void TZORDesignBoard::ChangeTextspacing(double aValue)
{
    Page().ChangeTextspacing(SelectedDrawItems(), aValue);
    RefreshCacheBmp();
}

void TZORDesignBoard::ChangeTextStretch(double aValue)
{
    Page().ChangeTextStretch(SelectedDrawItems(), aValue);
    RefreshCacheBmp();
}

void TZORDesignBoard::AjustSizeToLineWidth()
{
    // Only line items are resized; other selected items are ignored. The cached image is not
    // refreshed here.
    if (SelectedCount() == 0)
        return;
    AllSelectedDrawitemposToUndoList();
    for (TZorDrawItem* lItem : SelectedDrawItems())
        if (auto* lLine = dynamic_cast<TZorDILine*>(lItem))
            lLine->AjustSizeToLineWidth();
}

// --- groups and fixing ------------------------------------------------------------------

bool TZORDesignBoard::CanGroup() const
{
    if (SelectedCount() == 0)
        return false;
    // Grouping is allowed when at most one selected item already has a group number. One item in
    // group 5 among three gives true; two grouped items give false.
    int lGrouped = 0;
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lGrouped += lItem->GroupNr() != 0;
    return lGrouped < 2;
}

bool TZORDesignBoard::CanUnGroup() const
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItems();
    if (lItems.isEmpty())
        return false;
    // Ungrouping is allowed only when every selected item has the same group number as the first
    // one, which includes all of them being 0.
    for (TZorDrawItem* lItem : lItems)
        if (lItem->GroupNr() != lItems.first()->GroupNr())
            return false;
    return true;
}

void TZORDesignBoard::Group()
{
    // At least two items are needed. Each one gets the page's next free number, which replaces any
    // group it was in before.
    if (SelectedCount() < 2)
        return;
    const int lGroup = Page().GetNextFreeGroupNr();
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->SetGroupNr(lGroup);
}

void TZORDesignBoard::UnGroup()
{
    // Group number 0 means no group; SelectAllGroupNr ignores 0.
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->SetGroupNr(0);
}

void TZORDesignBoard::FixDrawItems(bool AlleItems, bool afixed)
{
    // AlleItems chooses every item of the page instead of the selection.
    for (TZorDrawItem* lItem : AlleItems ? Page().Itemlist() : SelectedDrawItems())
        lItem->SetFixedOnDesignboard(afixed);
    RefreshCacheBmp();
}

void TZORDesignBoard::FixUnfixSelectedItems(bool aFixItems)
{
    // Same as FixDrawItems on the selection, but without refreshing the cached image.
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->SetFixedOnDesignboard(aFixItems);
}

// --- names --------------------------------------------------------------------------------

void TZORDesignBoard::RebuildSelection(const TZorDrawItemSimpleList& aItems)
{
    // The selection is keyed by item name, so after a rename the old keys no longer match. The
    // items are added again under their new names, and the first-selected item is kept if it is
    // still selected.
    TZorDrawItem* lFirst = fFirstSelectedDrawitem;
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    for (TZorDrawItem* lItem : aItems)
        AddToSelection(lItem);
    if (IsSelected(lFirst))
        fFirstSelectedDrawitem = lFirst;
}

void TZORDesignBoard::SetItemNames(const QString& aName)
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItemsOrderByItemList();
    // Renaming runs in page order, through the page.
    for (TZorDrawItem* lItem : lItems)
        Page().ChangeDrawItemName(lItem->Name(), aName);
    RebuildSelection(lItems);
    NotifyDrawItemNamesChanged();
    RefreshCacheBmp();
}

void TZORDesignBoard::AddToItemNames(const QString& aName)
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItemsOrderByItemList();
    for (TZorDrawItem* lItem : lItems)
        Page().ChangeDrawItemName(lItem->Name(), Page().GetNextFreeDrawItemName(lItem->Name() + aName));
    RebuildSelection(lItems);
    UpdatePositionAnchorSelection(false);
    update();
    NotifyDrawItemNamesChanged();
    RefreshCacheBmp();
}

void TZORDesignBoard::SetAllItemNames(const QString& aName)
{
    // SelectAllDrawItems keeps only selectable items on visible layers, so only those are renamed.
    SelectAllDrawItems();
    SetItemNames(aName);
}

void TZORDesignBoard::SetNamesToObjectname()
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItemsOrderByItemList();
    // Only object-group items take their object group's name; other selected items keep their
    // names but remain in the rebuilt selection.
    for (TZorDrawItem* lItem : lItems)
        if (auto* lGroup = dynamic_cast<TZorDIObjektGruppe*>(lItem))
            Page().ChangeDrawItemName(lGroup->Name(), lGroup->ObjektGruppeName());
    RebuildSelection(lItems);
    NotifyDrawItemNamesChanged();
    RefreshCacheBmp();
}

// --- connections ----------------------------------------------------------------------------

void TZORDesignBoard::ConnectSelectedItemsHorizontal(TZorPositionAnchorSideEnum aConnectSide,
                                                     TZorPositionAnchorSideSet aAnchors)
{
    Page().ConnectItemsHorizontal(SelectedDrawItems(), aConnectSide, aAnchors);
    RefreshCacheBmp();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::ConnectSelectedItemsVertical(TZorPositionAnchorSideEnum aConnectSide,
                                                   TZorPositionAnchorSideSet aAnchors,
                                                   double aDistancefactor)
{
    Page().ConnectItemsVertical(SelectedDrawItems(), aConnectSide, aAnchors, aDistancefactor);
    RefreshCacheBmp();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::ConnectSelectedItemsSameSide(TZorPositionAnchorSideEnum aConnectSide, bool aShiftHeld)
{
    Page().ConnectItemsSameSide(SelectedDrawItems(), aConnectSide, !aShiftHeld);
    RefreshCacheBmp();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::ConnectTextToItem(TZorPositionAnchorSideEnum aConnectSideHorizontal,
                                        TZorPositionAnchorSideEnum aConnectSideVertical)
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItems();
    auto lIsText = [](TZorDrawItem* i) {
        return dynamic_cast<TZorDIText*>(i) != nullptr || dynamic_cast<TZorDIStrings*>(i) != nullptr;
    };
    // Exactly two items must be selected, and at least one of them must be a text or strings item.
    // If both are, the first in selection order is treated as the text.
    if (lItems.size() != 2 || (!lIsText(lItems[0]) && !lIsText(lItems[1]))) {
        InfoMessageBox(this, QStringLiteral("Markieren sie ein Textelement und ein weiteres Element. (2 Elemente)"));
        return;
    }
    const int lText = lIsText(lItems[0]) ? 0 : 1;
    Page().ConnectTextToItem(lItems[lText], lItems[1 - lText], aConnectSideHorizontal,
                             aConnectSideVertical);
    RefreshCacheBmp();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::DisConnectSelectedItems()
{
    // This overload removes the calculations from every side; the overload below removes them only
    // from aSides.
    for (TZorDrawItem* lItem : SelectedDrawItemsOrderByItemList())
        lItem->RemoveCalcFromPosition();
    RefreshCacheBmp();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::DisConnectSelectedItems(TZorPositionAnchorSideSet aSides)
{
    for (TZorDrawItem* lItem : SelectedDrawItemsOrderByItemList())
        lItem->RemoveCalcFromPosition(aSides);
    RefreshCacheBmp();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::MoveConnectionInSelectedItemsToOpposit(TZorPositionAnchorSideEnum aOldConnectSide)
{
    Page().MoveConnectionToOpposit(SelectedDrawItems(), aOldConnectSide);
    RefreshCacheBmp();
    NotifyDrawItemFieldNamesChanged();
}

void TZORDesignBoard::CreateTableItems()
{
    // These defaults are shown in the dialog; the page creates items only when the dialog returns
    // true. The image is refreshed either way.
    TZorCreateTableItemsVorgabe lVorgabe;
    lVorgabe.ColCount = 3;
    lVorgabe.RowCount = 4;
    lVorgabe.ColWidth = 2.0;
    lVorgabe.RowHeight = 0.5;
    lVorgabe.CreateTextItems = false;
    lVorgabe.Fontname = QStringLiteral("Arial");
    lVorgabe.FontSize = 12.0;
    lVorgabe.Alignnent = taLeftJustify;
    if (TFormZorDialogTabellenvorgaben::Execute(this, lVorgabe, Page()))
        Page().CreateTableItems(lVorgabe);
    RefreshCacheBmp();
    update();
    setFocus();
}

void TZORDesignBoard::SetFrameFixValues()
{
    // The values start cleared with SetValues false before the dialog may fill them in.
    TZorPositionEditValues lValues;
    lValues.Clear();
    lValues.SetValues = false;
    if (TFormZorDialogFrameFixValues::Execute(this, lValues))
        Page().SetFrameFixValues(lValues, SelectedDrawItems());
    RefreshCacheBmp();
    if (OnPropertyValueChanged)
        OnPropertyValueChanged(this);
    INVALIDATEProperties();
    update();
    setFocus();
}

// --- fonts, texts and data fields -------------------------------------------------------------

namespace {

QString ItemFontName(TZorDrawItem* aItem, bool& aIsTextItem)
{
    // The flag is true for text and strings items; for any other item it ends false and the name
    // is empty.
    aIsTextItem = true;
    if (auto* lText = dynamic_cast<TZorDIText*>(aItem))
        return lText->FontName();
    if (auto* lStrings = dynamic_cast<TZorDIStrings*>(aItem))
        return lStrings->FontName();
    aIsTextItem = false;
    return QString();
}

} // namespace

void TZORDesignBoard::NichtVerfuegbareSchriftErsetzen()
{
    TZorContainer& lPage = Page();
    const TStringList& lFonts = lPage.AllFonts();
    // If the standard font is not among the page's fonts, it falls back to "Arial" before the
    // replacement loop; Arial itself is not checked against the list.
    if (lFonts.IndexOf(FStandardFont) < 0)
        FStandardFont = QStringLiteral("Arial");
    for (TZorDrawItem* lItem : lPage.Itemlist()) {
        bool lIsText = false;
        const QString lFont = ItemFontName(lItem, lIsText);
        // Items that are not text, or that have an empty font name or a font the page knows, are
        // left alone.
        if (!lIsText || lFont.isEmpty() || lFonts.IndexOf(lFont) >= 0)
            continue;
        if (auto* lText = dynamic_cast<TZorDIText*>(lItem))
            lText->SetFontName(FStandardFont);
        else if (auto* lStrings = dynamic_cast<TZorDIStrings*>(lItem))
            lStrings->SetFontName(FStandardFont);
    }
    RefreshCacheBmp();
}

void TZORDesignBoard::NichtVerfuegbareSchriftMarkieren()
{
    const TStringList& lFonts = Page().AllFonts();
    TStringList lNames;
    for (TZorDrawItem* lItem : Page().Itemlist()) {
        bool lIsText = false;
        const QString lFont = ItemFontName(lItem, lIsText);
        // The matching items replace the current selection through SelectDrawItems.
        if (lIsText && !lFont.isEmpty() && lFonts.IndexOf(lFont) < 0)
            lNames.Add(lItem->Name());
    }
    SelectDrawItems(lNames);
    RefreshCacheBmp();
}

void TZORDesignBoard::FillEmptyText()
{
    for (TZorDrawItem* lItem : Page().Itemlist())
        if (auto* lText = dynamic_cast<TZorDIText*>(lItem))
            if (lText->GetText().isEmpty())
                lText->SetText(QStringLiteral("??"));
    RefreshCacheBmp();
}

void TZORDesignBoard::FillEmptyStringsTemp()
{
    for (TZorDrawItem* lItem : Page().Itemlist()) {
        if (auto* lText = dynamic_cast<TZorDIText*>(lItem))
            lText->FillEmptyString(QStringLiteral("??"));
        else if (auto* lStrings = dynamic_cast<TZorDIStrings*>(lItem))
            if (lStrings->Lines().Count() == 0)
                lStrings->Lines().Add(QStringLiteral("Zeile 1"));
    }
    RefreshCacheBmp();
}

void TZORDesignBoard::CleardataInAllDataItems()
{
    // Works on every item of the page, not on the selection.
    for (TZorDrawItem* lItem : Page().Itemlist())
        lItem->clearDatenfeldData();
    RefreshCacheBmp();
}

void TZORDesignBoard::SetDatenfeldPlusSuffixInAllDataItems(const QString& Suffix)
{
    const QString lField = FieldName(TkvLanguageItems_Zor::kvLng_cZorDiText);
    // Every item of the page gets its own name plus the suffix in the text field: an item "A1"
    // with suffix "_x" gets "A1_x".
    for (TZorDrawItem* lItem : Page().Itemlist())
        lItem->SetStringField(lField, lItem->Name() + Suffix);
    RefreshCacheBmp();
}

void TZORDesignBoard::ChangeStringFieldDataInAllItems(const QString& aFieldName,
                                                      const QString& OldValue,
                                                      const QString& NewValue)
{
    for (TZorDrawItem* lItem : Page().Itemlist())
        if (lItem->GetFieldNameType(aFieldName) == FtString
            && lItem->GetStringField(aFieldName).compare(OldValue, Qt::CaseInsensitive) == 0)
            lItem->SetStringField(aFieldName, NewValue);
    RefreshCacheBmp();
}

void TZORDesignBoard::SetDrawHeigthWidthToMaxItemPos()
{
    // Both extents start at 0, so an empty page gets a draw width and height of 0.
    double lRight = 0;
    double lBottom = 0;
    for (TZorDrawItem* lItem : Page().Itemlist()) {
        lRight = std::max(lRight, lItem->Right().GetSimpleValue());
        lBottom = std::max(lBottom, lItem->Bottom().GetSimpleValue());
    }
    // The page's draw size becomes the largest right and bottom of all items, and the scrollbars
    // follow the new size.
    Page().SetDrawDrawWidth(lRight);
    Page().SetDrawDrawHeight(lBottom);
    UpdateScrollbars();
    RefreshCacheBmp();
}

double TZORDesignBoard::MinLeftItemPos(const QList<const TZorClass*>& aZorItemTypesToCheck)
{
    return Page().MinUsedxPosition(aZorItemTypesToCheck);
}

void TZORDesignBoard::INVALIDATEProperties()
{
    NotifyDrawItemFieldNamesChanged();
    if (OnPropertyValueChanged)
        OnPropertyValueChanged(this);
}
