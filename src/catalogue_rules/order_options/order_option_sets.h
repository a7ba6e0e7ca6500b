#pragma once
// Option sets of the TJ9 order-option model: a set of order-option field
// types with the flag whether they are mandatory ("OOS"), the owning list of
// sets ("OOSL"), the non-owning list an order's sets are evaluated in, and the
// three kinds of holders of a set list: groups, the matching sets of a rule
// ("OOM") and its replacement sets ("OORE").

#include "catalogue_rules/tj9/catalogue_ids.h"
#include "catalogue_types/rm2/order_option_field_types.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TvynxDataOrderOptionGroupCustom;
class TvynxDataOrderOptionSetList;
class TvynxDataOrderOptionSetSimpleList;

// The content of one option set. Two records are the same when both fields
// are equal.
struct TvynxDataOrderOptionSetDataRec {
    bool IsMandatory = false;
    TvynxOrderOptionsFeldTypSet OrderOptions;

    bool operator==(const TvynxDataOrderOptionSetDataRec& aOther) const
    {
        return IsMandatory == aOther.IsMandatory && OrderOptions == aOther.OrderOptions;
    }
    // < 0, 0, > 0: optional before mandatory, then the memberships of the
    // field types 0, 1, 2 ... in turn, the record lacking the first
    // differing member first.
    static int compare(const TvynxDataOrderOptionSetDataRec& aA, const TvynxDataOrderOptionSetDataRec& aB);
    bool operator<(const TvynxDataOrderOptionSetDataRec& aOther) const { return compare(*this, aOther) < 0; }
    // "Mandatory - " or "Optional - ", then the display names of the members
    // joined by ", ".
    QString AsString() const;
};
using TvynxDataOrderOptionSetDataRecArray = QList<TvynxDataOrderOptionSetDataRec>;

// The field types that the TJ9 catalogue does not provide for.
TvynxOrderOptionsFeldTypSet vynxNonTj9OrderOptions();

// "OOS": "IM" ("1" or "0"), then one "OO" per member in ascending order
// holding the member's RM2 code.
class TvynxDataOrderOptionSet : public TCustomVynxObject {
public:
    TvynxDataOrderOptionSet(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("OOS"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    // "OO" with a code missing from the RM2 table adds ooftNichtgefuellt.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    const TvynxDataOrderOptionSetDataRec& OrderOptionSetDataRec() const { return fOrderOptionSetDataRec; }
    void SetOrderOptionSetDataRec(const TvynxDataOrderOptionSetDataRec& aValue) { fOrderOptionSetDataRec = aValue; }
    bool IsMandatory() const { return fOrderOptionSetDataRec.IsMandatory; }
    void SetIsMandatory(bool aValue) { fOrderOptionSetDataRec.IsMandatory = aValue; }
    // "Pflicht" or "Optional".
    QString IsMandatoryStr() const;

    const TvynxOrderOptionsFeldTypSet& OrderOptions() const { return fOrderOptionSetDataRec.OrderOptions; }
    void SetOrderOptions(const TvynxOrderOptionsFeldTypSet& aValue) { fOrderOptionSetDataRec.OrderOptions = aValue; }
    void AddOrderOption(const TvynxOrderOptionsFeldTypSet& aOptions);
    // A value outside the field types is ignored.
    void AddOrderOption(TvynxOrderOptionsFeldTypEnum aOption);
    void RemoveOrderOption(const TvynxOrderOptionsFeldTypSet& aOptions);
    void RemoveOrderOption(TvynxOrderOptionsFeldTypEnum aOption);
    // The members in ascending order, their display names, joined names.
    TvynxOrderOptionsFeldTypArray OrderOptionsAsArray() const;
    QStringList OrderOptionsAsStringArray() const;
    QString OrderOptionsAsString(const QString& aSeparator) const;

    bool IsSame(const TvynxDataOrderOptionSet& aOther) const;
    bool IsSame(const TvynxDataOrderOptionSetDataRec& aRec) const;

    // The owning list, and the group, matching or replacement holding it;
    // nullptr when the owner is of another class.
    TvynxDataOrderOptionSetList* ParentOrderOptionSetList() const;
    TvynxDataOrderOptionGroupCustom* ParentOrderOptionGroupCustom() const;

private:
    TvynxDataOrderOptionSetDataRec fOrderOptionSetDataRec;
};

// "OOSL".
class TvynxDataOrderOptionSetList : public TVynxObjectListOf<TvynxDataOrderOptionSet> {
public:
    using TVynxObjectListOf<TvynxDataOrderOptionSet>::TVynxObjectListOf;

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("OOSL"); }
    QString ItemTagName() const override { return QStringLiteral("OOS"); }

    // An empty set, or one holding the record.
    TvynxDataOrderOptionSet* AddOrderOptionSet();
    TvynxDataOrderOptionSet* AddOrderOptionSet(const TvynxDataOrderOptionSetDataRec& aRec);
    // nullptr outside the list.
    TvynxDataOrderOptionSet* ObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    QList<TvynxDataOrderOptionSet*> AsArray() const;
    // Clears the simple list, then adds every set in order.
    void ToSimpleList(TvynxDataOrderOptionSetSimpleList& aList) const;
    TvynxDataOrderOptionSetDataRecArray AsOrderOptionSetDataRecArray() const;
    // The union of the members of all sets.
    TvynxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
    // The used options that TJ9 does not provide for.
    TvynxOrderOptionsFeldTypSet NonTj9OrderOptions() const;
    bool ContainsNonnTj9OrderOptions() const { return !NonTj9OrderOptions().IsEmpty(); }
};

// A non-owning list of option sets: the sets of an order, or of a group or
// rule taken as a list. "Same" sets have equal records (IsSame).
class TvynxDataOrderOptionSetSimpleList : public VynxSimpleList<TvynxDataOrderOptionSet> {
public:
    void Delete(int aIndex) { fItems.erase(fItems.begin() + aIndex); }

    TvynxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
    TvynxOrderOptionsFeldTypArray UsedOrderOptionsAsArray() const;
    // The union over the mandatory sets only.
    TvynxOrderOptionsFeldTypSet MandatoryOrderOptionsAsSet() const;
    // The indexes of the sets that contain the option, also as text.
    QList<int> ItemNrFromOrderOption(TvynxOrderOptionsFeldTypEnum aOption) const;
    QString ItemNrFromOrderOption(TvynxOrderOptionsFeldTypEnum aOption, const QString& aSeparator) const;
    TvynxDataOrderOptionSetDataRecArray AsOrderOptionSetDataRecArray() const;
    // Same length and pairwise equal records in the same order.
    bool IsSame(const TvynxDataOrderOptionSetDataRecArray& aRecs) const;
    // This list becomes a copy of the other (same sets, same order); the
    // list itself raises "self = aSource".
    void Assign(const TvynxDataOrderOptionSetSimpleList& aSource);

    // ---- evaluation of an order's sets ----
    // The first set that is the same as the given one; -1 when none.
    int IndexOfSameItem(const TvynxDataOrderOptionSet& aSet) const;
    bool ContainsItem(const TvynxDataOrderOptionSet& aSet) const { return IndexOfSameItem(aSet) >= 0; }
    // Every set of the other list has a same set here (true for an empty
    // other list; duplicates there need only one counterpart).
    bool containsAllItems(const TvynxDataOrderOptionSetSimpleList& aSets) const;
    // For each set of the other list, in order, deletes the first same set
    // still here.
    void RemoveSameItems(const TvynxDataOrderOptionSetSimpleList& aSets);
    // Of each group of same sets only the first stays.
    void RemoveDoubleItems();
};

// What groups, matchings and replacements share: an owned list of option
// sets ("OOSL"). The class itself has no element: asking for its tag raises.
class TvynxDataOrderOptionGroupCustom : public TCustomVynxObject {
public:
    ~TvynxDataOrderOptionGroupCustom() override;

    // Raises "Funktion muss ohne inherited überschrieben werden".
    QString xmlTagName() const override;
    // The base fields, then the "OOSL" element.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Empties the set list.
    void ClearData(bool InitData) override;

    TvynxDataOrderOptionSetList* OrderOptionSetList() const { return fOrderOptionSetList.get(); }
    TvynxDataOrderOptionSet* AddOrderOptionSet() { return fOrderOptionSetList->AddOrderOptionSet(); }
    TvynxDataOrderOptionSet* AddOrderOptionSet(const TvynxDataOrderOptionSetDataRec& aRec)
    {
        return fOrderOptionSetList->AddOrderOptionSet(aRec);
    }
    TvynxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const { return fOrderOptionSetList->UsedOrderOptionsAsSet(); }
    TvynxDataOrderOptionSetDataRecArray AsOrderOptionSetDataRecArray() const
    {
        return fOrderOptionSetList->AsOrderOptionSetDataRecArray();
    }
    // No sets.
    bool IsEmpty() const { return fOrderOptionSetList->Count() == 0; }

protected:
    TvynxDataOrderOptionGroupCustom(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                    bool CreateObjectId);

private:
    std::unique_ptr<TvynxDataOrderOptionSetList> fOrderOptionSetList;
};

// "OOM": the sets an order must hold for a rule to apply.
class TvynxDataOrderOptionMatching : public TvynxDataOrderOptionGroupCustom {
public:
    TvynxDataOrderOptionMatching(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId)
        : TvynxDataOrderOptionGroupCustom(aRootvyn6Dataobject, aParent, CreateObjectId)
    {
    }
    QString xmlTagName() const override { return QStringLiteral("OOM"); }
};

// "OORE": the sets a rule puts in place of its matching sets.
class TvynxDataOrderOptionReplacement : public TvynxDataOrderOptionGroupCustom {
public:
    TvynxDataOrderOptionReplacement(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                    bool CreateObjectId)
        : TvynxDataOrderOptionGroupCustom(aRootvyn6Dataobject, aParent, CreateObjectId)
    {
    }
    QString xmlTagName() const override { return QStringLiteral("OORE"); }
};
