#pragma once
// What the TJ9 catalogue lists with integer ids share (material properties,
// focal, lens, option and country groups): every item carries an id that is
// kept above 0 and unique in its list; the next free id is the largest id
// plus 1 (ids of 0 or less count as 0), and making ids valid gives every item
// with an id of 0 or less the next free id. Lenses refer to material
// properties and focal groups by id, so every id change counts a lookup
// change (lookup_changes.h).

#include "base/exceptions.h"
#include "model/core/lookup_changes.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

// The name when aTaken refuses it, else the first of name + " (1)",
// name + " (2)", ... that aTaken refuses.
QString vynxFreeNumberedName(const QString& aName, const std::function<bool(const QString&)>& aTaken);

// The list side of the ids, as the items see their parent.
class CatalogueIdSource {
public:
    virtual ~CatalogueIdSource() = default;
    virtual int NextFreeId() const = 0;
};

// The id of an item of such a list, over any data-object class TBase whose
// constructor takes (root, parent, CreateObjectId).
template <class TBase>
class CatalogueIdMixin : public TBase {
public:
    int Id() const { return fId; }
    // Takes the value; 0 or less takes the list's next free id instead
    // (outside a list that raises, see CreateNewId).
    void SetId(int aValue)
    {
        fId = aValue;
        NoteIdChange();
        if (fId <= 0)
            CreateNewId();
    }
    // An id of 0 or less becomes the list's next free id.
    void CheckId()
    {
        if (fId <= 0)
            CreateNewId();
    }
    // The list's next free id; outside a list EkvArgumentNilException for
    // "<class>.CreateNewId" with "Parent<list>".
    void CreateNewId()
    {
        const auto* list = dynamic_cast<const CatalogueIdSource*>(this->Parent());
        CheckArgumentNotNil(list, QString::fromUtf16(fClassName) + QStringLiteral(".CreateNewId"),
                            QString::fromUtf16(fParentName));
        fId = list->NextFreeId();
        NoteIdChange();
    }
    QString IdStr() const { return QString::number(fId); }

protected:
    // aClassName and aParentName name the routine and the argument of the
    // error raised outside a list.
    CatalogueIdMixin(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId,
                     const char16_t* aClassName, const char16_t* aParentName)
        : TBase(aRootvyn6Dataobject, aParent, CreateObjectId), fClassName(aClassName), fParentName(aParentName)
    {
    }
    // Stores the value as it stands (reading XML; the root makes ids valid
    // after the load).
    void SetIdUnchecked(int aValue)
    {
        fId = aValue;
        NoteIdChange();
    }

private:
    void NoteIdChange() { NoteLookupChange(this->Rootvyn6Dataobject()); }

    int fId = 0;
    const char16_t* fClassName;
    const char16_t* fParentName;
};

class CatalogueIdItem : public CatalogueIdMixin<TCustomVynxObject> {
protected:
    using CatalogueIdMixin<TCustomVynxObject>::CatalogueIdMixin;
};

// A list of items of class T (derived from CatalogueIdItem).
template <class T>
class CatalogueIdListOf : public TVynxObjectListOf<T>, public CatalogueIdSource {
public:
    using TVynxObjectListOf<T>::TVynxObjectListOf;

    int NextFreeId() const override
    {
        int highest = 0;
        for (int i = 0; i < this->Count(); ++i)
            highest = std::max(highest, this->Items(i)->Id());
        return highest + 1;
    }
    // Every item gets a valid id, in list order. (Each id given is the
    // largest plus 1: the next free id is found once and counted on, not
    // looked for again per item.)
    void CheckIds()
    {
        int next = 0;
        for (int i = 0; i < this->Count(); ++i) {
            T* item = this->Items(i);
            if (item->Id() > 0)
                continue;
            if (next == 0)
                next = NextFreeId();
            item->SetId(next++);
        }
    }
    // Every item gets a valid id, in list order; then, walking the list in
    // order, an item whose id an earlier item has gets the next free id.
    void CheckIdsAndDuplicates()
    {
        CheckIds();
        QList<int> seen;
        for (int i = 0; i < this->Count(); ++i) {
            T* item = this->Items(i);
            if (seen.contains(item->Id()))
                item->SetId(NextFreeId());
            seen.append(item->Id());
        }
    }
    // The first item with the id, nullptr when none.
    T* ItemById(int aId) const
    {
        for (int i = 0; i < this->Count(); ++i)
            if (this->Items(i)->Id() == aId)
                return this->Items(i);
        return nullptr;
    }
    // The first item for which aMatch holds, nullptr when none.
    template <class TMatch>
    T* FirstItem(TMatch aMatch) const
    {
        for (int i = 0; i < this->Count(); ++i)
            if (aMatch(*this->Items(i)))
                return this->Items(i);
        return nullptr;
    }
    // Every item for which aMatch holds, in list order.
    template <class TMatch>
    QList<T*> Filter(TMatch aMatch) const
    {
        QList<T*> result;
        for (int i = 0; i < this->Count(); ++i)
            if (aMatch(*this->Items(i)))
                result.append(this->Items(i));
        return result;
    }
    // The items found by the ids, in the order of the ids (missing ids are
    // skipped).
    QList<T*> ItemsByIds(const QList<int>& aIds) const
    {
        QList<T*> result;
        for (int id : aIds)
            if (T* item = ItemById(id))
                result.append(item);
        return result;
    }
};

// A list that does not own its entries.
template <class T>
class VynxSimpleList {
public:
    int Count() const { return static_cast<int>(fItems.size()); }
    T* Items(int aIndex) const { return fItems.at(static_cast<size_t>(aIndex)); }
    void Add(T* aItem) { fItems.push_back(aItem); }
    void Clear() { fItems.clear(); }
    bool Contains(const T* aItem) const
    {
        return std::find(fItems.begin(), fItems.end(), aItem) != fItems.end();
    }
    // Replaces the entries by those of the other list.
    void Assign(const VynxSimpleList& aOther) { fItems = aOther.fItems; }
    // Adds the entry unless it is listed.
    void AddAndIgnoreDuplicate(T* aItem)
    {
        if (aItem != nullptr && !Contains(aItem))
            fItems.push_back(aItem);
    }
    void AddAndIgnoreDuplicate(const QList<T*>& aItems)
    {
        for (T* item : aItems)
            AddAndIgnoreDuplicate(item);
    }
    QList<int> AsIdArray() const
    {
        QList<int> result;
        for (const T* item : fItems)
            result.append(item->Id());
        return result;
    }
    QList<T*> ToArray() const { return QList<T*>(fItems.begin(), fItems.end()); }
    typename std::vector<T*>::const_iterator begin() const { return fItems.begin(); }
    typename std::vector<T*>::const_iterator end() const { return fItems.end(); }

protected:
    std::vector<T*> fItems;
};
