// The record cursor and the page operations on data fields.
#include "layout_engine/zor_data_obj.h"

#include "base/string_list_helpers.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_picture.h"

using enum TkvLanguageItems_Zor;

// Clears bof first, since a forward move leaves the start, and eof becomes whether GotoNext
// failed. A source with no records then forces both flags to true whatever the move returned; with
// the default GotoNext (true) and RecordCount (0), Next returns true yet eof and bof are both set.
bool TZorDataObj::Next()
{
    FBof = false;
    const bool lOk = GotoNext();
    FEof = !lOk;
    if (RecordCount() == 0)
        FEof = FBof = true;
    return lOk;
}

// Mirrors Next with the flags swapped, but returns lFailed, the failure of GotoPrior. With no
// records bof is forced true while the return value still reflects GotoPrior alone.
bool TZorDataObj::Prior()
{
    FEof = false;
    const bool lFailed = !GotoPrior();
    FBof = lFailed;
    if (RecordCount() == 0)
        FEof = FBof = true;
    return lFailed;
}

// Both flags take the failure of GotoFirst, so a successful move leaves the cursor at neither end,
// even on a single record.
bool TZorDataObj::First()
{
    const bool lOk = GotoFirst();
    FEof = FBof = !lOk;
    if (RecordCount() == 0)
        FEof = FBof = true;
    return lOk;
}

bool TZorDataObj::Last()
{
    const bool lOk = GotoLast();
    FEof = FBof = !lOk;
    if (RecordCount() == 0)
        FEof = FBof = true;
    return lOk;
}

// Only items with a non-empty Datenfeld1 are filled, all from the detail part. The three kind
// checks are separate ifs, not else-if, so an item passing more than one gets each fill.
// FillBitmap writes straight into the item's own picture.
void TZorContainer::FillDataFromZorDataObj(TZorDataObj& aZorDataObj)
{
    for (const auto& lItem : fItems) {
        const QString lField = lItem->GetDatenfeld1();
        if (lField.isEmpty())
            continue;
        if (lItem->IsSingleLineTextItem())
            lItem->SetStringField(LanguageItemText(kvLng_cZorDiText),
                                  aZorDataObj.GetString(lField, ZorDobDtDetail));
        if (auto* lBitmap = dynamic_cast<TZorDIBitmap*>(lItem.get()))
            aZorDataObj.FillBitmap(lField, lBitmap->Bitmap(), ZorDobDtDetail);
        if (lItem->IsMultiLineTextItem()) {
            TStringList lLines;
            aZorDataObj.FillStrings(lField, lLines, ZorDobDtDetail);
            lItem->SetStringLinesField(LanguageItemText(kvLng_cZorDiTextLines), lLines);
        }
    }
}

namespace {

// An item without a field never matches; an empty aDatenfeld1 matches every item that has one,
// otherwise the two names are compared with SameTextAscii.
bool DataFieldMatches(const QString& aItemField, const QString& aDatenfeld1)
{
    return !aItemField.isEmpty() && (aDatenfeld1.isEmpty() || SameTextAscii(aItemField, aDatenfeld1));
}

} // namespace

void TZorContainer::SetTextToDatenfeld1ToAllItems(const QString& aDatenfeld1, const QString& NewText)
{
    const QString lTextField = LanguageItemText(kvLng_cZorDiText);
    for (const auto& lItem : fItems)
        if (DataFieldMatches(lItem->GetDatenfeld1(), aDatenfeld1))
            lItem->SetStringField(lTextField, NewText);
}

void TZorContainer::SetStringsToDatenfeld1ToAllItems(const QString& aDatenfeld1, const TStringList& aStrings)
{
    const QString lLinesField = LanguageItemText(kvLng_cZorDiTextLines);
    for (const auto& lItem : fItems)
        if (DataFieldMatches(lItem->GetDatenfeld1(), aDatenfeld1))
            lItem->SetStringLinesField(lLinesField, aStrings);
}

// Compares with SameTextAscii directly, without DataFieldMatches' rule that an empty name selects
// every item.
void TZorContainer::ClearDatenfeld1ToAllItems(const QString& aDatenfeldwert)
{
    for (const auto& lItem : fItems)
        if (SameTextAscii(lItem->GetDatenfeld1(), aDatenfeldwert))
            lItem->SetDatenfeld1(QString());
}

void TZorContainer::Datenfeld1DataToStrings(TStringList& aStrings)
{
    // Every item's field, empty ones included, goes into the list from
    // CreateSortedStringListIgnoreDup; aStrings loses its previous contents and receives that
    // list's entries in order.
    std::unique_ptr<TStringList> lFields = CreateSortedStringListIgnoreDup();
    for (const auto& lItem : fItems)
        lFields->Add(lItem->GetDatenfeld1());
    aStrings.Clear();
    for (int i = 0; i < lFields->Count(); ++i)
        aStrings.Add(lFields->Strings(i));
}
