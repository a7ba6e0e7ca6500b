#pragma once
// The prism and cylinder settings of a price list ("PC"): up to which
// cylinder lens prices are tabulated, the cylinder bands of the surcharge
// coatings "Z1".."Z3", the prism bands of the surcharge coatings "P1".."P6",
// and whether the surcharges are bonus-capable (not written).

#include "model/core/vynx_object.h"

class Tvyn6DataPrismenCylinder : public TCustomVynxObject {
public:
    Tvyn6DataPrismenCylinder(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("PC"); }
    // "ZB", "ZG1", "ZG2", "PG1" .. "PG5", each always.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // ZB 4, ZG1 6, ZG2 8, PG1 3, PG2 6, PG3 10, PG4 15, PG5 0, both flags false.
    void ClearData(bool InitData) override;

    // "P1" when the prism is at most PG1, ... "P5" at most PG5, else "P6"
    // (bounds included).
    QString GruppenEdvFromPrismenwert(double aPrismenwert) const;
    // "P1".."P5": PG1..PG5, "P6": 30, any other code 0 (without regard to case).
    double PrismenwertFromGruppenEdv(const QString& aEdvCode) const;
    // "Z1": ZG1, "Z2": ZG2, "Z3": 30, any other code 0.
    double ZylinderWertFromGruppenEdv(const QString& aEdvCode) const;

    // Tabulated cylinder limit and the bands of the cylinder surcharges.
    int ZB = 4;
    int ZG1 = 6;
    int ZG2 = 8;
    // The upper bounds of the prism surcharges P1..P5.
    int PG1 = 3;
    int PG2 = 6;
    int PG3 = 10;
    int PG4 = 15;
    int PG5 = 0;
    bool PrismaIsBonusfaehig = false;
    bool CylinderIsBonusfaehig = false;
};
