#pragma once
// Product groups: named sales groupings of lenses and coatings with
// designations in up to ten languages. Like an export group, a product group
// holds the lens and coating codes that are NOT delivered in it, so a new
// lens or coating belongs to every product group until it is excluded.

#include "catalogue_types/designation_sets.h"
#include "model/deliverability/delivery_group.h"

class TStringList;
class Tvyn6DataGlas;
class Tvyn6DataGlasSimpleList;

// One product group ("DPG").
class Tvyn6DataProduktgruppe : public DeliveryGroupBase {
public:
    Tvyn6DataProduktgruppe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                           bool CreateObjectId = true);

    QString xmlTagName() const override { return QStringLiteral("DPG"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    // Numbers outside 1..10 read empty and are ignored on writing.
    QString GetBezeichnung(int aIndex) const;
    void SetBezeichnung(int aIndex, const QString& Value);
    QString Bezeichnung123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const;

private:
    TBezeichnungData fBezeichnung;
};

// "DPGL".
class Tvyn6DataProduktgruppenliste : public DeliveryGroupList<Tvyn6DataProduktgruppe> {
public:
    Tvyn6DataProduktgruppenliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("DPGL"); }
    QString ItemTagName() const override { return QStringLiteral("DPG"); }
    TCustomVynxObject* AddItemFromXml() override { return AddProduktgruppe(); }

    // AddItem, then the smallest id 1, 2, ... that no group has.
    Tvyn6DataProduktgruppe* AddProduktgruppe() { return AddGroupWithFreeId(); }

    Tvyn6DataProduktgruppe* ProduktgruppeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int ProduktgruppeIndexByObject(const Tvyn6DataProduktgruppe* aObject) const { return IndexOf(aObject); }
    // The LAST group with the id.
    Tvyn6DataProduktgruppe* ProduktgruppeObjectById(int aId) const { return GroupById(aId); }
    // nullptr for an empty name; else the FIRST group whose designation of
    // the number equals the name (without regard to case).
    Tvyn6DataProduktgruppe* ProduktgruppeObjectByName(const QString& aProduktgruppe,
                                                      int aBezeichnungsNr) const;
    // The id of the LAST group whose designation equals the name; 0 when none.
    int ProduktgruppeIdByName(const QString& aProduktgruppe, int aBezeichnungsNr) const;
    QString ProduktgruppeNameByID(int aId, int aBezeichnungsNr) const;

    // The designations of the number, sorted (without regard to case) and
    // without duplicates, behind an empty first line when asked.
    void ProduktgruppenToStrings(TStringList& aStrings, int aBezeichnungsNr, bool aMitLeerstring) const;
    // The same without the empty line, with aStringinFirstRow put in front.
    void ProduktgruppenToStrings(TStringList& aStrings, int aBezeichnungsNr,
                                 const QString& aStringinFirstRow) const;
    QString AlleProduktgruppen(int aBezeichnungsNr, bool MitLeerstring) const;
    QStringList ProduktgruppenAsArray(int aBezeichnungsNr, bool aMitLeerstring) const;
    QStringList ProduktgruppenAsArray(int aBezeichnungsNr, const QString& aStringinFirstRow) const;

    // Delivered in all groups (an empty group list delivers everything).
    bool IsGlasEdvCodeInAllenProduktgruppenLieferbar(const QString& aEdvCode) const;
    bool IsGlasInAllenProduktgruppenLieferbar(const Tvyn6DataGlas& aGlas) const;
    // Empties the list, then every such lens of the root's lens list in its order.
    void LieferbarGlaeserInAllenProduktgruppenToList(Tvyn6DataGlasSimpleList& aGlasListe) const;
    QList<Tvyn6DataGlas*> LieferbarGlaeserInAllenProduktgruppenAsArray() const;
    void LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(TStringList& aStrings) const;
    void LieferbarGlasnamenInAllenProduktgruppenToStrings(TStringList& aStrings) const;
    QString LieferbarGlasnamenInAllenProduktgruppen() const;
    bool IsBeschichtungsEdvCodeInAllenProduktgruppenLieferbar(const QString& aEdvCode) const;
    void LieferbarBeschichtungsEdvCodesInAllenProduktgruppenToStrings(TStringList& aStrings) const;
    void LieferbarBeschichtungsnamenInAllenProduktgruppenToStrings(TStringList& aStrings) const;
    QString LieferbarBeschichtungsnamenInAllenProduktgruppen() const;
    // The union of the coating codes that the named groups deliver, sorted
    // without duplicates, replaces the content of aBeschEdvCodes.
    void LieferbarBeschichtungsEdvCodesInProduktgruppenToStrings(const TStringList& aProduktgruppen,
                                                                 int aBezeichnungsNr,
                                                                 TStringList& aBeschEdvCodes) const;
};
