#pragma once
// What export groups and product groups share: a number that is unique in
// their list, a description, and the two exclusion sets of the lenses and
// coatings that are NOT delivered in the group.

#include "base/string_list.h"
#include "model/deliverability/deliverability_sets.h"

#include <memory>

class DeliveryGroupBase : public TCustomVynxObject {
public:
    // Always with an object id, like its sets.
    DeliveryGroupBase(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    // Id 0, no description, both sets emptied.
    void ClearData(bool InitData) override;

    const QString& Beschreibung() const { return FBeschreibung; }
    void SetBeschreibung(const QString& aValue) { FBeschreibung = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }

    Tvyn6DataLieferbareGlaeser* LieferbareGlaeser() const { return fLieferbareGlaeser.get(); }
    Tvyn6DataLieferbareBeschichtungen* LieferbareBeschichtungen() const { return fLieferbareBeschichtungen.get(); }
    // Renames in the group's set when the codes differ (also only in case:
    // the sets compare with exact case); an empty new code removes.
    void ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv);
    void ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv);

protected:
    // The lens set ("NLG"), then the coating set ("NLB").
    void WriteSets(QIODevice& aStream) const;
    // At the start tag of a set: hands the parser to it and returns true.
    bool HandParserToSet(TkvXMLParser* Sender, TPartType PartType, const QString& aElement,
                         const QString& AttribName);

private:
    QString FBeschreibung;
    int fId = 0;
    std::unique_ptr<Tvyn6DataLieferbareBeschichtungen> fLieferbareBeschichtungen;
    std::unique_ptr<Tvyn6DataLieferbareGlaeser> fLieferbareGlaeser;
};

// A list of groups of class T (derived from DeliveryGroupBase).
template <class T>
class DeliveryGroupList : public TVynxObjectListOf<T> {
public:
    using TVynxObjectListOf<T>::TVynxObjectListOf;

    // AddItem, then the smallest id 1, 2, ... that no group has.
    T* AddGroupWithFreeId()
    {
        auto* group = static_cast<T*>(this->AddItem());
        int id = 1;
        while (GroupById(id) != nullptr)
            ++id;
        group->SetId(id);
        return group;
    }
    // The LAST group with the id, nullptr when none.
    T* GroupById(int aId) const
    {
        for (int i = this->Count() - 1; i >= 0; --i)
            if (this->Items(i)->Id() == aId)
                return this->Items(i);
        return nullptr;
    }
    // Nothing when the codes are equal; else the rename in every group.
    void ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
    {
        if (altEdv != NeuEdv)
            for (int i = 0; i < this->Count(); ++i)
                this->Items(i)->ChangeGlasEDVCode(altEdv, NeuEdv);
    }
    void ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
    {
        if (altEdv != NeuEdv)
            for (int i = 0; i < this->Count(); ++i)
                this->Items(i)->ChangeBeschEDVCode(altEdv, NeuEdv);
    }

protected:
    // For each name that aFind turns into a group, the codes that aCodesOf
    // gives for it; the union, sorted without regard to case and without
    // duplicates, replaces the content of aResult.
    template <class TFind, class TCodesOf>
    static void UnionOfGroupCodes(const TStringList& aNames, TFind aFind, TCodesOf aCodesOf, TStringList& aResult)
    {
        TStringList result(true, dupIgnore);
        for (const QString& name : aNames) {
            const T* group = aFind(name);
            if (group == nullptr)
                continue;
            TStringList codes;
            aCodesOf(*group, codes);
            result.AddStrings(codes);
        }
        aResult.Assign(result.ToQStringList());
    }
};
