#pragma once
// Export groups: named groupings of lenses and coatings, each with its own
// exclusion sets. An address can take the lenses and coatings it delivers
// from the export groups it delivers.

#include "model/deliverability/delivery_group.h"

class TStringList;

// One export group ("DEG").
class Tvyn6DataExportgruppe : public DeliveryGroupBase {
public:
    Tvyn6DataExportgruppe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                          bool CreateObjectId = true);

    QString xmlTagName() const override { return QStringLiteral("DEG"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    const QString& Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString& aValue) { fBezeichnung = aValue; }
    QString IdStr() const { return QString::number(Id()); }

private:
    QString fBezeichnung;
};

// "DEGL".
class Tvyn6DataExportgruppenliste : public DeliveryGroupList<Tvyn6DataExportgruppe> {
public:
    Tvyn6DataExportgruppenliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("DEGL"); }
    QString ItemTagName() const override { return QStringLiteral("DEG"); }
    TCustomVynxObject* AddItemFromXml() override { return AddExportgruppe(); }

    // AddItem, then the smallest id 1, 2, ... that no group has.
    Tvyn6DataExportgruppe* AddExportgruppe() { return AddGroupWithFreeId(); }
    // The LAST group with the id / the name (without regard to case).
    Tvyn6DataExportgruppe* ExportgruppeObjectById(int aId) const { return GroupById(aId); }
    Tvyn6DataExportgruppe* ExportgruppeObjectByName(const QString& aExportgruppe) const;
    int ExportgruppeIdByName(const QString& aExportgruppe) const;
    QString ExportgruppeNameByID(int aId) const;
    Tvyn6DataExportgruppe* ExportgruppeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int ExportgruppeIndexByObject(const Tvyn6DataExportgruppe* aObject) const { return IndexOf(aObject); }

    void ExportgruppenToStrings(TStringList& aStrings, bool MitLeerstring) const;
    QString AlleExportgruppen(bool MitLeerstring) const;
    QStringList AlleExportgruppenToArray(bool MitLeerstring) const;
    void ExportgruppenIdToStrings(TStringList& aStrings) const;
    // In group-list order, the names of the groups whose id occurs in the
    // first list.
    void ExportgruppenIdListToBezeichnungList(const TStringList& aIdList,
                                              TStringList& abezeichnungList) const;
    // The codes that the named groups deliver; the union, sorted without
    // duplicates, replaces the content of the result.
    void LieferbarGlasEdvCodesInExportgruppenToStrings(const TStringList& aExportgruppen,
                                                       TStringList& aGlasEdvCodes) const;
    void LieferbarBeschichtungsEdvCodesInExportgruppenToStrings(const TStringList& aExportgruppen,
                                                                TStringList& aBeschEdvCodes) const;
    // aVorgabe, or aVorgabe + " (" + n + ")" for the smallest free n.
    QString NextFreeExportgruppeBezeichnung(const QString& aVorgabe) const;
};
