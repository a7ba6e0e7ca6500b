#pragma once
// The TJ9 combination graph: which options (coatings, colours and other
// extras, each named by its option code) may be ordered together with a lens,
// as a directed graph of combination items.
//
// Items live in a container (a combination tree or a reusable node-group
// template). A container has one entry connector; every item names its
// successors (children) by GUID, and children are found through the
// container. A node lists option codes with a minimum and a maximum of them
// that may be chosen; a node group stands for a whole template, whose exit
// connector continues to the group's own children.
//
// Graphs come from documents made elsewhere and are not trusted:
//  - every walk (validity, used codes, descendants, error lines, reading)
//    keeps its own stack and marks the items it has seen, so a deep graph
//    cannot exhaust the call stack and a cycle cannot make it loop;
//  - reading a container drops child GUIDs that name no item and edges that
//    close a cycle, each with a line in ReadReports();
//  - the validity test remembers the result of every (item, untested codes)
//    it has evaluated and stops with EkvException after a fixed number of
//    steps (kMaxChainSteps).
//
// Template GUIDs are unique among the live templates of one root: a template
// read from XML takes the GUID of the file unless another template of the
// root holds it (then it keeps its own new GUID), so a document that is
// loaded again, or a template list copied into another root, keeps the GUIDs
// that its node groups name.

#include "model/core/vynx_object.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TStringList;
class Tvyn7DataCombinationCustomNodeContainer;
class Tvyn7DataCombinationNode;
class Tvyn7DataCombinationNodeGroup;
class Tvyn7DataCombinationNodeGroupTemplate;
class Tvyn7DataCombinationNodeGroupTemplateList;
class Tvyn7DataCombinationNodeSimpleParent;
class Tvyn7DataCombinationNodeSimpleChild;

// The result of a combination test; a smaller value is a better result.
enum Tvyn7DataItemChainResult : quint8 { icrValid = 0, icrUnusedOptions = 1, icrError = 2 };

// The base of every item ("DCCI", never written or read for itself).
class Tvyn7DataCustomCombinationItem : public TCustomVynxObject {
public:
    // A parent that is no container raises "Parent muss vom Type
    // Tvyn7DataCombinationCustomNodeContainer sein".
    Tvyn7DataCustomCombinationItem(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                   bool CreateObjectId);
    ~Tvyn7DataCustomCombinationItem() override;

    QString xmlTagName() const override { return QStringLiteral("DCCI"); }
    // "IGUID", "POSX", "POSY", "CLPSD", one "CGUID" per child (the GUID of
    // the resolved child; a child that does not resolve raises).
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // No children, position (0, 0), not collapsed; the GUID stays.
    void ClearData(bool InitData) override;
    // The error lines of the item and of everything below it, each item once,
    // the lines of the children before those of their parent.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;

    // ---- the test of option codes (codes compare ignoring case) ----
    bool ItemIsValid(const QStringList& aTestOptionCodes);
    // Whether the item itself accepts the tested codes: connectors always,
    // nodes and node groups by their own rule.
    virtual bool ItemIsValid(const TStringList& aTestOptionCodes);
    // The result of the walk from this item with the tested codes and the
    // codes not yet consumed (nil: all tested codes). Stores each child's
    // result (LastItemChainResultFromChildGuid).
    Tvyn7DataItemChainResult ItemChainIsValid(const TStringList& aTestOptionCodes,
                                              const TStringList* aUntestedOptionCodes);
    // Adds the option codes the item uses; with aAddFromChildren also those
    // of every item below it (each item once). A node group adds every code
    // reachable from its template's entry (which leads on to the group's own
    // children) and stays connected to its template afterwards.
    void AddUsedOptionCodesToStrings(TStringList& aStrings, bool aAddFromChildren);
    // Whether every child GUID resolves to an item.
    virtual bool CheckConnectedItemGuids() const;

    // ---- children ----
    int ChildCount() const { return static_cast<int>(fChildGuids.size()); }
    const QStringList& ChildGuids() const { return fChildGuids; }
    // Raises outside 0..ChildCount-1 and, with aRaiseOnError, when the GUID
    // does not resolve (else nil).
    Tvyn7DataCustomCombinationItem* Child(int aIndex) const { return Child(aIndex, true); }
    Tvyn7DataCustomCombinationItem* Child(int aIndex, bool aRaiseOnError) const;
    // The parent container's ItemFromGuid.
    Tvyn7DataCustomCombinationItem* ChildFromGuid(const QString& aGuid) const;
    // Refuses nil, the item itself and any item from which this item is
    // reachable ("Recursives einfuegen von aItem").
    bool AddChild(Tvyn7DataCustomCombinationItem* aItem);
    // Appends the GUID unless present (ignoring case).
    bool AddChildGuid(const QString& aGuid);
    void RemoveChild(Tvyn7DataCustomCombinationItem* aItem);
    void RemoveChildGuid(const QString& aGuid);
    void RemoveAllChildren();
    // When the old GUID is a child and the new one resolves: the old GUID is
    // deleted and the new one appended.
    void ReplaceChildGuid(const QString& aOldGuid, const QString& aNewGuid);
    // The children in order; with aRecursiv after each child its own
    // descendants, depth first, each item once. Meeting this item again
    // raises "rekursiver Aufruf".
    void AddChildrenToList(QList<Tvyn7DataCustomCombinationItem*>& aList, bool aRecursiv) const;
    bool ContainsChild(const Tvyn7DataCustomCombinationItem* aItem) const;
    void AddChildGuidsToList(TStringList& aList, bool aRecursiv) const;

    // Replaces the strings by the sorted, duplicate-free used codes.
    void UsedOptionCodesToStrings(TStringList& aStrings, bool aAddFromChildren);
    // Removes one occurrence of each used code from the strings.
    void RemoveUsedOptionCodesFromStrings(TStringList& aStrings, bool aRemoveFromChildren);
    int ValidChildCount(const TStringList& aTestOptionCodes);
    bool ValidChildExists(const TStringList& aTestOptionCodes);
    // The result the child gave in the last chain test; icrError when none.
    Tvyn7DataItemChainResult LastItemChainResultFromChildGuid(const QString& aChildGuid) const;

    // ---- data ----
    QPoint DiagramPosition() const { return fDiagramPosition; }
    void SetDiagramPosition(const QPoint& aValue) { fDiagramPosition = aValue; }
    const QString& ItemGuid() const { return fItemGuid; }
    void SetItemGuid(const QString& aValue);
    bool Collapsed() const { return fCollapsed; }
    void SetCollapsed(bool aValue) { fCollapsed = aValue; }
    Tvyn7DataCombinationCustomNodeContainer* ParentContainer() const;
    // A short text naming the item in reports.
    virtual QString ItemDescription() const;

    // Lives as long as the item: holders of plain pointers check it.
    std::weak_ptr<const void> LifeToken() const { return fLifeToken; }

    // Only for the validity test: the child results of the last test.
    void SetLastItemChainResults(const QHash<QString, Tvyn7DataItemChainResult>& aResults)
    {
        fChildGuidLastItemChainResult = aResults;
    }

protected:
    // The item's own error lines (base: none).
    virtual void AddOwnErrorLines(TStringList& aErrorInfo) const;

private:
    // Visits the descendants depth first, each once; aVisit answers whether
    // to go on. Meeting this item again raises "rekursiver Aufruf".
    template <class TVisit>
    void WalkDescendants(TVisit aVisit) const;
    [[noreturn]] void RaiseUnresolvedChild(const QString& aGuid) const;

    QStringList fChildGuids;
    QHash<QString, Tvyn7DataItemChainResult> fChildGuidLastItemChainResult;  // case-folded keys
    QPoint fDiagramPosition;
    QString fItemGuid;
    bool fCollapsed = false;
    std::shared_ptr<const void> fLifeToken;
};

// The entry connector of every container ("CNSP").
class Tvyn7DataCombinationNodeSimpleParent : public Tvyn7DataCustomCombinationItem {
public:
    using Tvyn7DataCustomCombinationItem::Tvyn7DataCustomCombinationItem;
    QString xmlTagName() const override { return QStringLiteral("CNSP"); }
};

// The exit connector of a template ("CNSC").
class Tvyn7DataCombinationNodeSimpleChild : public Tvyn7DataCustomCombinationItem {
public:
    using Tvyn7DataCustomCombinationItem::Tvyn7DataCustomCombinationItem;
    QString xmlTagName() const override { return QStringLiteral("CNSC"); }
};

// A node ("CONO"): option codes with the number of them that may be chosen.
class Tvyn7DataCombinationNode : public Tvyn7DataCustomCombinationItem {
public:
    static constexpr int kNoUpperBound = 2147483647;

    Tvyn7DataCombinationNode(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn7DataCombinationNode() override;

    QString xmlTagName() const override { return QStringLiteral("CONO"); }
    // The item fields, "MIN", "MAX" (omitted for no upper bound), "ID",
    // "INDE" (omitted when empty), one "OC" per code in sorted order.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;
    // MinSelection <= (tested codes among the node's codes) <= MaxSelection.
    bool ItemIsValid(const TStringList& aTestOptionCodes) override;
    using Tvyn7DataCustomCombinationItem::ItemIsValid;
    QString ItemDescription() const override;

    int OptionCodeCount() const;
    // In sorted order.
    QString OptionCode(int aIndex) const;
    void AddOptionCode(const QString& aCode);
    // Whether it was present.
    bool RemoveOptionCode(const QString& aCode);
    void ClearOptionCodes();
    void SetOptionCodes(const TStringList& aCodes);
    void SetOptionCodes(const QStringList& aCodes);
    void GetOptionCodes(TStringList& aCodes) const;
    QStringList GetOptionCodes() const;
    // The coating name of the code (the root's coating list).
    QString OptionName(int aIndex) const;
    QString OptionCodeName(int aIndex, const QString& aSeparator) const;
    // When the old code is present it is deleted and the new one added.
    void ChangeOptionCode(const QString& aOldCode, const QString& aNewCode);
    bool HasMinMaxError() const { return fMinSelection < 0 || fMaxSelection < 0; }
    // Whether a code is among the node's codes (ignoring case).
    bool HasOptionCode(const QString& aCode) const;

protected:
    // "Min oder Max im Node ist fehlerhaft".
    void AddOwnErrorLines(TStringList& aErrorInfo) const override;

public:
    int MinSelection() const { return fMinSelection; }
    void SetMinSelection(int aValue) { fMinSelection = aValue; }
    int MaxSelection() const { return fMaxSelection; }
    void SetMaxSelection(int aValue) { fMaxSelection = aValue; }
    const QString& InternalDescription() const { return fInternalDescription; }
    void SetInternalDescription(const QString& aValue) { fInternalDescription = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }

private:
    std::unique_ptr<TStringList> fOptioncodes;
    int fMinSelection = 0;
    int fMaxSelection = kNoUpperBound;
    QString fInternalDescription;
    int fId = 0;
};

// A node group ("CONOG"): stands for a template of the root's template list.
class Tvyn7DataCombinationNodeGroup : public Tvyn7DataCustomCombinationItem {
public:
    using Tvyn7DataCustomCombinationItem::Tvyn7DataCustomCombinationItem;
    // Disconnects its template (never raises).
    ~Tvyn7DataCombinationNodeGroup() override;

    QString xmlTagName() const override { return QStringLiteral("CONOG"); }
    // The item fields, then "TGUID".
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;
    // Without template false; else whether some path through the template
    // alone (its exit leading nowhere) consumes every tested code the
    // template uses.
    bool ItemIsValid(const TStringList& aTestOptionCodes) override;
    using Tvyn7DataCustomCombinationItem::ItemIsValid;
    // The item check and that a non-empty template GUID names a template.
    bool CheckConnectedItemGuids() const override;

    const QString& TemplateGuid() const { return fTemplateGuid; }
    void SetTemplateGuid(const QString& aValue) { fTemplateGuid = aValue; }
    // The template of the GUID; nil for an empty GUID; a GUID that names no
    // template raises "Template zur Guid nicht gefunden: GUID=".
    Tvyn7DataCombinationNodeGroupTemplate* Template() const;
    // Empty GUID for nil.
    void SetTemplate(const Tvyn7DataCombinationNodeGroupTemplate* aTemplate);
    // The template of the GUID or nil, without raising.
    Tvyn7DataCombinationNodeGroupTemplate* FindTemplate() const;
    QString TemplateName() const;
    // Looks the name up in the root's template list (empty GUID when none).
    void SetTemplateName(const QString& aValue);

    // The template's exit leads to this group's children.
    void ConnectChildConnectorToChildren();
    void DisconnectChildConnectorFromChildren();
    // The template's nodes.
    void AddCombinationNodesToList(QList<Tvyn7DataCombinationNode*>& aList);

private:
    QString fTemplateGuid;
};

// The base of trees and templates ("CONOC"): an entry connector and an owning
// ordered list of items.
class Tvyn7DataCombinationCustomNodeContainer : public TCustomVynxObject {
public:
    // Safety limit of one validity test (evaluated item states).
    static constexpr int kMaxChainSteps = 250000;

    Tvyn7DataCombinationCustomNodeContainer(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                            bool CreateObjectId);
    ~Tvyn7DataCombinationCustomNodeContainer() override;

    QString xmlTagName() const override { return QStringLiteral("CONOC"); }
    // The entry connector's element, then each item's element.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Frees all items, clears the entry connector's data and the read reports.
    void ClearData(bool InitData) override;
    // The read reports.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;

    // The entry connector when its GUID matches, else the first item whose
    // GUID matches (ignoring case), else nil.
    virtual Tvyn7DataCustomCombinationItem* ItemFromGuid(const QString& aGuid) const;
    // Every code reachable from the entry.
    void AddUsedOptionCodesToStrings(TStringList& aStrings);
    // Whether ItemChainIsValid with nil untested codes gives icrValid.
    bool ItemIsValid(const TStringList& aTestOptionCodes, bool aOnlyTestUsedOptions);
    // The walk from the entry with the tested codes that the container uses;
    // with aOnlyTestUsedOptions the codes it never uses are also taken out of
    // the untested ones (else they leave the result icrUnusedOptions at best).
    Tvyn7DataItemChainResult ItemChainIsValid(const TStringList& aTestOptionCodes,
                                              const TStringList* aUntestedOptionCodes,
                                              bool aOnlyTestUsedOptions);
    // The entry connector and every item pass.
    virtual bool CheckConnectedItemGuids() const;

    Tvyn7DataCombinationNodeSimpleParent* Parentconnector() const { return fParentconnector.get(); }
    Tvyn7DataCombinationNode* AddNode();
    // Removes the node's GUID from the children of every item and of the
    // entry connector, then frees it.
    void RemoveNode(Tvyn7DataCombinationNode* aNode);
    int ItemCount() const { return static_cast<int>(fCustomCombinationItems.size()); }
    // An index outside the list raises EArgumentOutOfRangeException.
    Tvyn7DataCustomCombinationItem* ItemFromIndex(int aIndex) const;
    int ItemIndexFromObject(const Tvyn7DataCustomCombinationItem* aItem) const;
    // Sorted, duplicate-free codes reachable from the entry.
    void UsedOptionCodesToStrings(TStringList& aStrings);
    // On every node (node groups have no codes of their own).
    void ChangeOptionCode(const QString& aOldCode, const QString& aNewCode);
    // New GUIDs for the entry connector and every item; references follow.
    void RecreateGuids();
    // Every node, and the nodes of the templates of the node groups, each
    // node once. Another item class raises "CustomCombinationItem nicht
    // unterstützt: ".
    void AddCombinationNodesToList(QList<Tvyn7DataCombinationNode*>& aList);

    // What reading the container changed (child GUIDs that named no item,
    // edges that closed a cycle).
    const QStringList& ReadReports() const { return fReadReports; }

    // For the items: a GUID of a listed item changed.
    void ItemGuidChanged(const Tvyn7DataCustomCombinationItem* aItem, const QString& aOldGuid);

    // The walk from the entry in a template whose exit leads nowhere.
    Tvyn7DataItemChainResult ItemChainIsValidSealed(const TStringList& aTestOptionCodes,
                                                    bool aOnlyTestUsedOptions);

protected:
    // The item made for a start tag inside the container; nil for tags of no
    // item. The base makes a node for "CONO" and raises for "DCCI".
    virtual Tvyn7DataCustomCombinationItem* CreateItemForTag(const QString& aElement);
    // For containers that hold node groups (trees).
    Tvyn7DataCombinationNodeGroup* AddNodeGroup();
    // After the container's end tag: drops child GUIDs that name no item and
    // edges that close a cycle, with a report each.
    virtual void CheckGraphAfterRead();
    void AddReadReport(const QString& aText);
    // Every item in order, the connectors included (entry first).
    virtual std::vector<Tvyn7DataCustomCombinationItem*> AllItems() const;

private:
    template <class T>
    T* AppendItem();
    void RebuildGuidIndex() const;

    std::vector<std::unique_ptr<Tvyn7DataCustomCombinationItem>> fCustomCombinationItems;
    std::unique_ptr<Tvyn7DataCombinationNodeSimpleParent> fParentconnector;
    QStringList fReadReports;
    // Case-folded GUID -> first item of the list with it.
    mutable QHash<QString, Tvyn7DataCustomCombinationItem*> fGuidIndex;
    mutable bool fGuidIndexValid = false;
    mutable bool fGuidIndexHasDuplicates = false;
};

// A reusable node group template ("CONOGT"): nodes between the entry and the
// exit connector.
class Tvyn7DataCombinationNodeGroupTemplate : public Tvyn7DataCombinationCustomNodeContainer {
public:
    Tvyn7DataCombinationNodeGroupTemplate(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                          bool CreateObjectId);
    ~Tvyn7DataCombinationNodeGroupTemplate() override;

    QString xmlTagName() const override { return QStringLiteral("CONOGT"); }
    // The container content, "TG", "TN", then (after emptying its external
    // items) the exit connector's element.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Container clearing, empty name, exit connector cleared; the GUID stays.
    void ClearData(bool InitData) override;
    // The exit connector, the entry connector and items, then the external
    // items.
    Tvyn7DataCustomCombinationItem* ItemFromGuid(const QString& aGuid) const override;
    bool CheckConnectedItemGuids() const override;

    Tvyn7DataCombinationNodeSimpleChild* Childconnector() const { return fChildconnector.get(); }
    const QString& TemplateName() const { return fTemplateName; }
    void SetTemplateName(const QString& aValue) { fTemplateName = aValue; }
    const QString& TemplateGuid() const { return fTemplateGuid; }
    // A GUID that another live template of the root holds: with
    // aIgnoreIfUsed nothing changes, else "Guid schon vorhanden" raises.
    void SetTemplateGuid(const QString& aGuid, bool aIgnoreIfUsed);
    // Another template of the root (or of this template's list) holds it.
    bool TemplateGuidUsed(const QString& aGuid) const;

    void AddExternalChildToChildConnector(Tvyn7DataCustomCombinationItem* aItem);
    void ClearExternalChildren();
    // The items the exit connector leads to that still exist.
    QList<Tvyn7DataCustomCombinationItem*> ExternalItems() const;

protected:
    std::vector<Tvyn7DataCustomCombinationItem*> AllItems() const override;

private:
    struct ExternalItem {
        Tvyn7DataCustomCombinationItem* Item;
        std::weak_ptr<const void> Alive;
    };
    std::unique_ptr<Tvyn7DataCombinationNodeSimpleChild> fChildconnector;
    std::vector<ExternalItem> fExternalCombinationItems;
    QString fTemplateName;
    QString fTemplateGuid;
};

// "CONOGTL": the root's owning list of templates.
class Tvyn7DataCombinationNodeGroupTemplateList : public TVynxObjectListOf<Tvyn7DataCombinationNodeGroupTemplate> {
public:
    Tvyn7DataCombinationNodeGroupTemplateList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("CONOGTL"); }
    QString ItemTagName() const override { return QStringLiteral("CONOGT"); }

    Tvyn7DataCombinationNodeGroupTemplate* AddContainerTemplate();
    Tvyn7DataCombinationNodeGroupTemplate* ContainerTemplateObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    // First match ignoring case; nil when none (and for an empty text).
    Tvyn7DataCombinationNodeGroupTemplate* ContainerTemplateObjectByGuid(const QString& aGuid) const;
    Tvyn7DataCombinationNodeGroupTemplate* ContainerTemplateObjectByTemplateName(const QString& aName) const;
    // The names sorted, duplicates dropped.
    void TemplateNamesToStrings(TStringList& aStrings) const;
    bool CheckConnectedItemGuids() const;
    void ChangeOptionCode(const QString& aOldCode, const QString& aNewCode);
};
