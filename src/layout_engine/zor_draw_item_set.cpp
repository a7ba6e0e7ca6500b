/*
 * Holds draw-item classes as names in a sorted list that ignores duplicates, plus an all-classes
 * flag. The constructor clears and then sets the flag, so a new set matches any item until Clear.
 * AddClass never resets the flag.
 */
#include "layout_engine/zor_draw_item_set.h"

#include "base/string_list_helpers.h"

TZorDrawItemSetClass::TZorDrawItemSetClass()
    : fItemsInSet(CreateSortedStringListIgnoreDup())
{
    Clear();
    AddAllToSet();
}

void TZorDrawItemSetClass::AddAllToSet()
{
    fAllSelected = true;
}

void TZorDrawItemSetClass::AddClass(const TZorClass& aClass)
{
    fItemsInSet->Add(aClass.ClassName());
}

bool TZorDrawItemSetClass::ClassIsInSet(const TZorClass& aClass) const
{
    return fItemsInSet->IndexOf(aClass.ClassName()) >= 0;
}

bool TZorDrawItemSetClass::ClassIsInSet(const TZorDrawItem& aItem) const
{
    return fAllSelected || ClassIsInSet(aItem.ClassType());
}

void TZorDrawItemSetClass::Clear()
{
    fItemsInSet->Clear();
    fAllSelected = false;
}
