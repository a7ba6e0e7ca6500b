#pragma once
// The names of the delivery ranges (the standard range and special ranges)
// that effect ranges and price rows refer to by id; id 0 is the standard
// delivery range, present after every clear with InitData.

#include "model/core/vynx_object.h"

class LensRecordView;
class TStringList;
class Tvyn6DataLieferbereichsbezeichnungsliste;

// One delivery-range designation ("LBB").
class Tvyn6DataLieferbereichsbezeichnung : public TCustomVynxObject {
public:
    Tvyn6DataLieferbereichsbezeichnung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                       bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("LBB"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    const QString& Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString& aValue) { fBezeichnung = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }
    Tvyn6DataLieferbereichsbezeichnungsliste* ParentLieferbereichsbezeichnungListe() const;
    // The lens when the list hangs under a lens, else nullptr.
    const LensRecordView* ParentGlas() const;

private:
    QString fBezeichnung;
    int fId = 0;
};

// "LBBL".
class Tvyn6DataLieferbereichsbezeichnungsliste
    : public TVynxObjectListOf<Tvyn6DataLieferbereichsbezeichnung> {
public:
    Tvyn6DataLieferbereichsbezeichnungsliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("LBBL"); }
    QString ItemTagName() const override { return QStringLiteral("LBB"); }
    TCustomVynxObject* AddItemFromXml() override { return AddLieferbereichsbezeichnung(); }
    // Clears; with InitData then CreateStandardLieferbereiche.
    void ClearData(bool InitData) override;

    // A designation with id NextFreeId.
    Tvyn6DataLieferbereichsbezeichnung* AddLieferbereichsbezeichnung();
    // The standard delivery range, id 0.
    void CreateStandardLieferbereiche();
    // The largest id of the list (at least 0) plus 1.
    int NextFreeId() const;

    // The LAST match in list order (names without regard to case).
    Tvyn6DataLieferbereichsbezeichnung* LieferbereichsbezeichnungObjectByID(int aId) const;
    Tvyn6DataLieferbereichsbezeichnung* LieferbereichsbezeichnungObjectByName(
        const QString& aLieferbereichsbezeichnung) const;
    int LieferbereichsbezeichnungIdByName(const QString& aLieferbereichsbezeichnung) const;
    QString LieferbereichsbezeichnungNameByID(int aId) const;
    Tvyn6DataLieferbereichsbezeichnung* LieferbereichsbezeichnungObjectByIndex(int aIndex) const
    {
        return ItemByIndex(aIndex);
    }
    int LieferbereichsbezeichnungIndexByObject(const Tvyn6DataLieferbereichsbezeichnung* aObject) const
    {
        return IndexOf(aObject);
    }
    // The non-empty names not in the exclusion text (one per line, without
    // regard to case), behind an empty first line when asked.
    void LieferbereichsbezeichnungenToStrings(TStringList& aStrings, bool MitLeerstring,
                                              const QString& Ausschlussliste) const;
};
