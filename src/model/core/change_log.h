#pragma once
// The change log of the root: one entry per change of a model object, with
// the object's id, a description, the user and the date.

#include "model/core/vynx_object.h"

// One entry ("PE"); entries have no object id of their own.
class Tvyn6DataProtokoll : public TCustomVynxObject {
public:
    Tvyn6DataProtokoll(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    QString xmlTagName() const override { return QStringLiteral("PE"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    const QString& Beschreibung() const { return FBeschreibung; }
    void SetBeschreibung(const QString& aValue) { FBeschreibung = aValue; }
    const QString& Benutzer() const { return FBenutzer; }
    void SetBenutzer(const QString& aValue) { FBenutzer = aValue; }
    TDateTime Datum() const { return FDatum; }
    void SetDatum(TDateTime aValue) { FDatum = aValue; }
    qint64 ItemObjectId() const { return fItemObjectId; }
    void SetItemObjectId(qint64 aValue) { fItemObjectId = aValue; }

private:
    QString FBeschreibung;
    QString FBenutzer;
    TDateTime FDatum = 0;
    qint64 fItemObjectId = 0;
};

// The root's change log ("PROT").
class Tvyn6DataProtokollliste : public TVynxObjectListOf<Tvyn6DataProtokoll> {
public:
    Tvyn6DataProtokollliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("PROT"); }
    QString ItemTagName() const override { return QStringLiteral("PE"); }
    // Read entries are made with AddProtokoll (so reading marks the data changed).
    TCustomVynxObject* AddItemFromXml() override { return AddProtokoll(); }

    // A new entry without id; the root's data are marked changed.
    Tvyn6DataProtokoll* AddProtokoll();
    // A new entry about the object with that id; an empty user gives
    // "Der Benutzer", a zero date the current date and time.
    Tvyn6DataProtokoll* AddProtokoll(qint64 aItemObjectID, const QString& aBeschreibung,
                                     const QString& aBenutzer, TDateTime aDatum);
    Tvyn6DataProtokoll* ProtokollByIndex(int aIndex) const { return ItemByIndex(aIndex); }
};
