#pragma once
// TJ9 combination trees and the tree references of lenses.
//
// A combination tree ("COT") is a container of the combination graph (nodes
// and node groups) with a validity period, a description, an id and a GUID
// that is unique in the root's tree list ("COTRL").
//
// Lenses do not hold trees but references ("COTRRM2"): a lens has a list of
// default references ("COTRLRM2") and each TJ9 lens range either uses that
// default or has its own list. A reference names a tree by GUID and lists the
// address keys at which it does NOT apply; an empty address key makes every
// reference inapplicable. A reference whose tree is missing is inert.
//
// The reference list answers whether a set of option codes may be ordered
// with the lens at an address (TestKombi: some applicable tree gives icrValid)
// and splits a list of coatings (given by their code 1) into the deliverable
// and the not deliverable ones together with one option.

#include "catalogue_rules/tj9/catalogue_ids.h"
#include "catalogue_rules/tj9/combination_graph.h"
#include "catalogue_types/tj9/tj9_complex_types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TStringList;
class Tvyn6DataAdressGueltigkeitHelper;
class Tvyn6DataGlas;
class Tvyn7DataCombinationTreeList;

class Tvyn7DataCombinationTree : public Tvyn7DataCombinationCustomNodeContainer {
public:
    Tvyn7DataCombinationTree(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("COT"); }
    // The container content, "TRGUID", "VS", "VE" (always), "INDES"
    // (omitted when empty), "ID" (always).
    void xmlWriteFields(QIODevice& aStream) const override;
    // "TRGUID" through TryAssignTreeGuid with a fresh GUID allowed; "CONOG"
    // makes a node group.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // The read reports, then the lines of each item in list order.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;
    bool CheckConnectedItemGuids() const override;

    // ---- data (the container's ClearData keeps them) ----
    TDateTime ValidStart() const { return fValidStart; }
    void SetValidStart(TDateTime aValue) { fValidStart = aValue; }
    TDateTime ValidEnd() const { return fValidEnd; }
    void SetValidEnd(TDateTime aValue) { fValidEnd = aValue; }
    TB2BCatalogDatePeriod valid() const;
    void Setvalid(const TB2BCatalogDatePeriod& aValue);
    const QString& InternalDescription() const { return fInternalDescription; }
    void SetInternalDescription(const QString& aValue) { fInternalDescription = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }
    const QString& TreeGuid() const { return fTreeGuid; }

    // The local short date form; empty for a date before day 1.
    QString ValidStartStr() const;
    QString ValidEndStr() const;
    // Start, separator, end; the separator only when both are non-empty.
    QString ValidStartEndStr(const QString& aSeparator = QStringLiteral(" - ")) const;

    using Tvyn7DataCombinationCustomNodeContainer::AddNodeGroup;
    bool ContainsNodeGroup(const Tvyn7DataCombinationNodeGroup* aGroup) const;
    // One of the tree's node groups uses the template.
    bool ContainsNodeGroupTemplate(const Tvyn7DataCombinationNodeGroupTemplate* aTemplate) const;

    // Outside a tree list the GUID is taken as it is. Inside, a GUID that
    // another tree of the list holds gives the tree a fresh GUID when
    // aAllowNewGuid is set and raises "aTreeGuid wird schon verwendet"
    // otherwise. A tree that holds the GUID already keeps it. Returns the
    // GUID the tree holds afterwards.
    QString TryAssignTreeGuid(const QString& aTreeGuid, bool aAllowNewGuid);
    Tvyn7DataCombinationTreeList* ParentTreeList() const;

protected:
    // "CONO" and "CONOG".
    Tvyn7DataCustomCombinationItem* CreateItemForTag(const QString& aElement) override;
    // A copy through XML takes exactly the source's period, description and id.
    void ResetForXmlLoad() override;

private:
    TDateTime fValidStart = 0;
    TDateTime fValidEnd = 0;
    QString fInternalDescription;
    int fId = 0;
    QString fTreeGuid;
};

// "COTRL": the root's owning list of trees.
class Tvyn7DataCombinationTreeList : public TVynxObjectListOf<Tvyn7DataCombinationTree> {
public:
    Tvyn7DataCombinationTreeList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("COTRL"); }
    QString ItemTagName() const override { return QStringLiteral("COT"); }

    Tvyn7DataCombinationTree* AddCombinationTree();
    Tvyn7DataCombinationTree* CombinationTreeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    // First match (texts without regard to case); nullptr when none.
    Tvyn7DataCombinationTree* CombinationTreeObjectFromGuid(const QString& aGuid) const;
    Tvyn7DataCombinationTree* CombinationTreeObjectFromName(const QString& aName) const;
    Tvyn7DataCombinationTree* CombinationTreeObjectFromId(int aId) const;
    // Empty when none.
    QString CombinationTreeGuidFromName(const QString& aName) const;
    QString CombinationTreeGuidFromId(int aId) const;
    QString CombinationTreeNameFromGuid(const QString& aGuid) const;
    // The descriptions, sorted, each once.
    void TreeNamesToStrings(TStringList& aStrings) const;
    // The sorted, duplicate-free union of the codes the named trees use
    // (GUIDs of no tree are skipped); replaces the content.
    void UsedOptionCodesToStrings(TStringList& aStrings, const QStringList& aTreeGuids) const;
    void ChangeOptionCode(const QString& aOldCode, const QString& aNewCode);
    bool CheckConnectedItemGuids() const;
    // The nodes of every tree, each node once (a template used by several
    // node groups gives its nodes once).
    void FillCombinationNodesToList(QList<Tvyn7DataCombinationNode*>& aList) const;
    void ReCreateIds();
    // Tree ids 1, 2, 3 ... in list order.
    void ReCreateTreeIds();
    // Node ids 1, 2, 3 ... in the order of FillCombinationNodesToList.
    void ReCreateNodeIds();
    // The trees with a node group using the template.
    void FillCombinationsToListFromCombinationTemplate(QList<Tvyn7DataCombinationTree*>& aList,
                                                       const Tvyn7DataCombinationNodeGroupTemplate* aTemplate) const;
};

// "COTRRM2": a reference to a tree by GUID, with the address keys at which
// it does not apply.
class Tvyn7CombinationTreeExt : public TCustomVynxObject {
public:
    Tvyn7CombinationTreeExt(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn7CombinationTreeExt() override;

    QString xmlTagName() const override { return QStringLiteral("COTRRM2"); }
    // "CTGUID" (always), "UAE" (omitted when empty).
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // No invalid addresses; the GUID stays.
    void ClearData(bool InitData) override;
    void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) override;

    const QString& combinationTreeGuid() const { return fCombinationTreeGuid; }
    void SetcombinationTreeGuid(const QString& aValue) { fCombinationTreeGuid = aValue; }
    // The tree of the GUID in the root's tree list, or nullptr; setting takes
    // the tree's GUID (empty for nullptr).
    Tvyn7DataCombinationTree* combinationTree() const;
    void SetcombinationTree(const Tvyn7DataCombinationTree* aTree);
    // The tree's id (0 when the tree is missing); setting takes the GUID of
    // the first tree with the id (empty when none).
    int combinationTreeId() const;
    void SetcombinationTreeId(int aId);
    // The tree's description (empty when missing); setting takes the GUID of
    // the first tree with that description and leaves it when none has it.
    QString combinationTreeInternalDescription() const;
    void SetcombinationTreeInternalDescription(const QString& aValue);

    Tvyn6DataAdressGueltigkeitHelper* AdressGueltigkeit() const { return fAdressGueltigkeit.get(); }
    // Applies at the key: not empty and not among the invalid keys.
    bool IsAdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand) const;
    // The same invalid keys (any order) and the same tree (two missing trees:
    // the same GUID).
    bool SameCombinationTreeExt(const Tvyn7CombinationTreeExt& aOther) const;

private:
    std::unique_ptr<TStringList> fUngueltigeAdressenEdvCodes;
    std::unique_ptr<Tvyn6DataAdressGueltigkeitHelper> fAdressGueltigkeit;
    QString fCombinationTreeGuid;
};

// A non-owning list of references.
class Tvyn7CombinationTreeExtSimpleList : public VynxSimpleList<Tvyn7CombinationTreeExt> {
public:
    // Deletes the last entry that is the same as the reference; false when none.
    bool RemoveSame(const Tvyn7CombinationTreeExt& aReference);
};

// "COTRLRM2": a lens's default references or a lens range's own ones.
class Tvyn7CombinationTreeExtListe : public TVynxObjectListOf<Tvyn7CombinationTreeExt> {
public:
    Tvyn7CombinationTreeExtListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("COTRLRM2"); }
    QString ItemTagName() const override { return QStringLiteral("COTRRM2"); }

    // The parent lens; a parent of another class raises.
    Tvyn6DataGlas* ParentGlas() const;

    Tvyn7CombinationTreeExt* AddCombinationTree();
    Tvyn7CombinationTreeExt* AddCombinationTree(const Tvyn7DataCombinationTree* aTree);
    Tvyn7CombinationTreeExt* AddCombinationTree(const QString& aTreeGuid);
    Tvyn7CombinationTreeExt* CombinationTreeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    // nullptr outside the list or when the tree is missing.
    Tvyn7DataCombinationTree* combinationTreeFromIndex(int aIndex) const;
    int CombinationTreeIndexByObject(const Tvyn7CombinationTreeExt* aReference) const;
    // The first reference to the tree's GUID; -1 when none.
    int CombinationTreeIndexByObject(const Tvyn7DataCombinationTree* aTree) const;
    bool ContainsCombinationTree(const Tvyn7DataCombinationTree* aTree) const;
    void DeletecombinationTreeGuid(const QString& aGuid);
    // From the last reference to the first: those whose tree is missing.
    void DeletUnusedcombinationTreeGuids();

    // The GUIDs of the references that apply at the key, in list order.
    void CombinationTreeGuidsToStrings(TStringList& aStrings, const QString& aAdresseCodeSubcode) const;
    void CombinationTreeUsedOptionCodesToStrings(TStringList& aStrings, const QString& aAdresseCodeSubcode) const;
    // Code 1 of each coating of the model whose code is one of those codes,
    // in the order of the codes.
    void CombinationTreeUsedOptionCodesToOptionList(QStringList& aOptionList,
                                                    const QString& aAdresseCodeSubcode) const;

    // Whether some applicable reference's tree gives icrValid for the codes
    // (codes the tree does not use make it fail).
    bool TestKombi(const TStringList& aOptionCodes, const QString& aAdresseCodeSubcode) const;
    bool TestKombi(const QStringList& aOptionCodes, const QString& aAdresseCodeSubcode) const;
    // Each coating (code 1) tested together with the option: into the
    // deliverable or the not deliverable list (both emptied first), in the
    // given order.
    void TestKombiDevideBeschichtungsList(const QString& aOptionCode, const QStringList& aOptionList,
                                          const QString& aAdresseCodeSubcode,
                                          QStringList& aResultNichtLieferbareOptions,
                                          QStringList& aResultLieferbareOptions) const;

    void ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode);
    void FillSimpleList(Tvyn7CombinationTreeExtSimpleList& aSimpleList) const;
    // The same references in any order (each matched once).
    bool SameCombinationTreeContent(const Tvyn7CombinationTreeExtListe& aOther) const;
    // Empties the list, then appends a copy of each of the other's references.
    void assignData(const Tvyn7CombinationTreeExtListe* aCombinationTreeExtListe);

private:
    Tvyn7DataCombinationTreeList* TreeList() const;
};
