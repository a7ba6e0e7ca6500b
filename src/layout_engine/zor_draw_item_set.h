#pragma once
// TZorDrawItemSetClass: a set of draw-item classes kept by class name, with a
// switch that makes the set stand for every class (the design board keeps the
// item kinds that may stay selected in one). A class is identified by its own
// name only: a subclass is in the set only when its own name was added.

#include "base/string_list.h"
#include "layout_engine/zor_draw_item.h"

#include <memory>

class TZorDrawItemSetClass {
public:
    // A new set stands for every class (and holds no names).
    TZorDrawItemSetClass();
    TZorDrawItemSetClass(const TZorDrawItemSetClass&) = delete;
    TZorDrawItemSetClass& operator=(const TZorDrawItemSetClass&) = delete;

    void AddAllToSet();
    void AddClass(const TZorClass& aClass);
    // By the list only; the all-classes switch is not consulted.
    bool ClassIsInSet(const TZorClass& aClass) const;
    // True when the set stands for every class, else by the item's class name.
    bool ClassIsInSet(const TZorDrawItem& aItem) const;
    void Clear();

    bool AllSelected() const { return fAllSelected; }
    const TStringList& ItemsInSet() const { return *fItemsInSet; }

private:
    std::unique_ptr<TStringList> fItemsInSet;
    bool fAllSelected = false;
};
