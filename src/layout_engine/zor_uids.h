#pragma once
// Uids of draw items and positions and the dictionaries by which a page
// resolves them. Uids are GUIDs written as 32 upper-case hexadecimal
// characters. Terms of positions refer to other items by uid; when items get
// new uids (pasting, renewing), the module-wide change dictionary records old
// uid -> new uid so that such references can follow.

#include "layout_engine/zor_simple_types.h"

#include <QHash>
#include <QList>
#include <QString>

class TZorDrawItem;
class TZorPosition;

// The first broken reference found for an item: the uid that is not on the
// page (or that closes a cycle), the name of the item whose term refers to it
// and the side of that item's position. An item whose content cannot be
// shown (a text whose value does not compute) is marked the same way, with
// InvalidValue set and no target.
struct TPositionSourceItemErrorRec {
    QString TargetDrawItemId;
    QString ParentName;
    TZorPositionAnchorSideEnum side = stLeft;
    bool InvalidValue = false;
};

// A non-owning list of draw items (a page's paint order, a selection).
class TZorDrawItemSimpleList : public QList<TZorDrawItem*> {
public:
    using QList<TZorDrawItem*>::QList;

    QList<TZorDrawItem*> AsArray() const { return *this; }
    void AddItems(const QList<TZorDrawItem*>& aItems) { append(aItems); }
    // Not supported: raises "Funktion nicht vollständig implementiert".
    [[noreturn]] void Assign(const TZorDrawItemSimpleList& aItems);
    // Applies the uid change dictionary to every item.
    void UpdateUidFromChangeDict();
    // Sorts by the evaluated value of one position of each item.
    void SortBySideAscending(TZorPositionAnchorSideEnum aSide);
    void SortBySideDescending(TZorPositionAnchorSideEnum aSide);
    // A position whose terms refer to an item outside the list (or not on
    // the page) loses all its terms.
    void RemoveConnetionIfNotInList();
};

// Every position of every item of a page, by position uid.
class TZorPositionDict {
public:
    // Raises for a nil position and for a uid registered for another position.
    void AddPosition(TZorPosition* aPosition);
    void RemovePosition(const QString& aUid) { FItems.remove(aUid); }
    TZorPosition* Find(const QString& aUid) const { return FItems.value(aUid, nullptr); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Reserve(int aCount) { FItems.reserve(aCount); }

private:
    QHash<QString, TZorPosition*> FItems;
};

// Draw items by uid (or, for the name dictionary of a page, by name).
class TZorDrawItemDict {
public:
    // Adds or replaces the entry under the item's uid; nil raises.
    void AddDrawItem(TZorDrawItem* aDrawItem);
    void RemoveDrawItem(TZorDrawItem* aDrawItem); // nil raises
    void RemoveDrawItem(const QString& aUid) { FItems.remove(aUid); }
    // Clears the list and fills it with the items in the dictionary's order.
    void ToSimpleList(TZorDrawItemSimpleList& aList) const;

    void Add(const QString& aKey, TZorDrawItem* aDrawItem) { FItems.insert(aKey, aDrawItem); }
    // Adds the entry unless the key is taken (one look-up); returns the item
    // under the key afterwards.
    TZorDrawItem* AddIfAbsent(const QString& aKey, TZorDrawItem* aDrawItem)
    {
        TZorDrawItem*& lEntry = FItems[aKey];
        if (lEntry == nullptr)
            lEntry = aDrawItem;
        return lEntry;
    }
    // Adds the entry when the key is free (one look-up); false, changing
    // nothing, when the key is taken.
    bool TryAdd(const QString& aKey, TZorDrawItem* aDrawItem)
    {
        TZorDrawItem*& lEntry = FItems[aKey];
        if (lEntry != nullptr)
            return false;
        lEntry = aDrawItem;
        return true;
    }
    void Remove(const QString& aKey) { FItems.remove(aKey); }
    TZorDrawItem* Find(const QString& aKey) const { return FItems.value(aKey, nullptr); }
    bool Contains(const QString& aKey) const { return FItems.contains(aKey); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Reserve(int aCount) { FItems.reserve(aCount); }

private:
    QHash<QString, TZorDrawItem*> FItems;
};

// The module-wide uid change dictionary (old uid -> new uid), emptied before a
// page is read, before a paste and when a page renews its uids. Shared by all
// pages: renewing, reading and pasting must not interleave.
QHash<QString, QString>& ZorUidChangeDict();
