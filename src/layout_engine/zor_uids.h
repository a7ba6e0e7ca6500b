#pragma once
// Uids of draw items and positions and the dictionaries by which a page
// resolves them. Uids are GUIDs written as 32 upper-case hexadecimal
// characters. Terms of positions refer to other items by uid; when items get
// new uids (pasting, renewing), the module-wide change dictionary records old
// uid -> new uid so that such references can follow.

#include "layout_engine/zor_simple_types.h"

#include <QByteArrayView>
#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>
#include <utility>

class TZorDrawItem;
class TZorPosition;
class TZorReader;
class TZorWriter;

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

// A uid as items and terms hold it. A uid of the usual form (32 upper-case
// hexadecimal digits) is kept as its 128-bit value, and its text is made
// only when it is asked for; any other text (the empty uid, or one another
// program wrote) is kept as it stands. Since every uid of the usual form is
// kept as a value, two uids are equal exactly when their texts are.
class TZorUid {
public:
    struct TValue {
        quint64 Hi = 0;
        quint64 Lo = 0;
        friend bool operator==(const TValue&, const TValue&) = default;
        friend size_t qHash(const TValue& aValue, size_t aSeed = 0)
        {
            return qHashMulti(aSeed, aValue.Hi, aValue.Lo);
        }
    };

    TZorUid() = default;
    explicit TZorUid(QString aText) { Assign(std::move(aText)); }

    void Assign(QString aText);
    // Single-byte (Windows-1252) text as a record stores it.
    void AssignBytes(QByteArrayView aBytes);
    void Clear();
    bool IsEmpty() const { return !FIsValue && FText.isEmpty(); }
    bool IsValue() const { return FIsValue; }
    const TValue& Value() const { return FValue; }
    // The text (made and kept the first time for a value).
    const QString& Text() const;
    // The same text, ignoring the case of the letters A to Z.
    bool SameTextIgnoringCase(const TZorUid& aOther) const;

    // The uid string of a record, taken from the reader's buffer when it
    // lies there whole; written as WriteString writes its text.
    void Read(TZorReader& aReader);
    void Write(TZorWriter& aWriter) const;

    // A text of the usual form gives its value.
    static bool ParseValue(QStringView aText, TValue& aValue);
    static bool ParseValue(QByteArrayView aText, TValue& aValue);

    friend bool operator==(const TZorUid& a, const TZorUid& b)
    {
        if (a.FIsValue != b.FIsValue)
            return false;
        return a.FIsValue ? a.FValue == b.FValue : a.FText == b.FText;
    }

private:
    TValue FValue;
    // The uid itself when it is no value; the value's text once asked for.
    mutable QString FText;
    bool FIsValue = false;
};

// Draw items by uid. Uids of the usual form are keyed by their value, any
// other text by itself; the keys compare as the texts do.
class TZorDrawItemDict {
public:
    // Adds or replaces the entry under the item's uid; nil raises.
    void AddDrawItem(TZorDrawItem* aDrawItem);
    void RemoveDrawItem(TZorDrawItem* aDrawItem); // nil raises
    void RemoveDrawItem(const QString& aUid) { Remove(TZorUid(aUid)); }
    // Clears the list and fills it with the items in the dictionary's order.
    void ToSimpleList(TZorDrawItemSimpleList& aList) const;

    void Add(const TZorUid& aKey, TZorDrawItem* aDrawItem) { Entry(aKey) = aDrawItem; }
    // Adds the entry unless the key is taken (one look-up); returns the item
    // under the key afterwards.
    TZorDrawItem* AddIfAbsent(const TZorUid& aKey, TZorDrawItem* aDrawItem)
    {
        TZorDrawItem*& lEntry = Entry(aKey);
        if (lEntry == nullptr)
            lEntry = aDrawItem;
        return lEntry;
    }
    // Adds the entry when the key is free (one look-up); false, changing
    // nothing, when the key is taken.
    bool TryAdd(const TZorUid& aKey, TZorDrawItem* aDrawItem)
    {
        TZorDrawItem*& lEntry = Entry(aKey);
        if (lEntry != nullptr)
            return false;
        lEntry = aDrawItem;
        return true;
    }
    void Remove(const TZorUid& aKey);
    TZorDrawItem* Find(const TZorUid& aKey) const
    {
        return aKey.IsValue() ? FByValue.value(aKey.Value(), nullptr)
                              : FByText.value(aKey.Text(), nullptr);
    }
    TZorDrawItem* Find(const QString& aKey) const;
    bool Contains(const TZorUid& aKey) const { return Find(aKey) != nullptr; }
    int Count() const { return int(FByValue.size() + FByText.size()); }
    void Clear();
    void Reserve(int aCount) { FByValue.reserve(aCount); }

private:
    TZorDrawItem*& Entry(const TZorUid& aKey)
    {
        return aKey.IsValue() ? FByValue[aKey.Value()] : FByText[aKey.Text()];
    }

    QHash<TZorUid::TValue, TZorDrawItem*> FByValue;
    QHash<QString, TZorDrawItem*> FByText;
};

// Draw items by name (exact comparison), or any other text key.
class TZorDrawItemNameDict {
public:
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
    // Clears the list and fills it with the items in the dictionary's order.
    void ToSimpleList(TZorDrawItemSimpleList& aList) const;

private:
    QHash<QString, TZorDrawItem*> FItems;
};

// The module-wide uid change dictionary (old uid -> new uid), emptied before a
// page is read, before a paste and when a page renews its uids. Shared by all
// pages: renewing, reading and pasting must not interleave.
QHash<QString, QString>& ZorUidChangeDict();
