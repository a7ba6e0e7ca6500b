#pragma once
// Power ranges ("PORA"): a window of prescriptions with an optional diameter
// (and smallest diameter) and optional windows of the strongest meridian, the
// cylinder, the cylinder share, the addition and the prism. A part that is
// switched off accepts everything. Base curves and the option price-group
// matchings of coatings own lists of them ("PORAL").
//
// Here: the record, its XML and the tests against a prescription. The
// conversion to and from the TJ9 power-range record and the RM2 view belong
// with the lens model.

#include "catalogue_types/diameter.h"
#include "model/core/vynx_object.h"

class TvynXDataPowerRangeListe;

class TvynXDataPowerRange : public TCustomVynxObject {
public:
    TvynXDataPowerRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("PORA"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Everything off: the range accepts every prescription and diameter.
    void ClearData(bool InitData) override;

    // InDiameterRange, InMeridianRange, InCylRange, InAddRange, InPrismRange,
    // in this order, stopping at the first false.
    bool InRange(const Tvyn6Durchmesser& aDM, double aSph, double aCyl, double aAdd, double aPrism) const;
    bool InRangeRm2(const Tvyn6Durchmesser& aDM, double aSph, double aCyl) const;
    bool InDiameterRange(const Tvyn6Durchmesser& aDM) const;
    bool InMeridianRange(double aSph, double aCyl) const;
    // aCyl or -aCyl in the window.
    bool InCylRange(double aCyl) const;
    bool InAddRange(double aAdd) const;
    bool InPrismRange(double aPrism) const;
    // The diameter is empty and the prism window is off.
    bool CanUseAsRm2RangeForOptionPriceGroupMatching() const;
    // The diameter is set, the prism and addition windows are off.
    bool CanUseAsRm2RangeForBaseCurve() const;

    Tvyn6Durchmesser fdiameter;
    quint8 fminDiameter = 0;
    bool fUseMaxMeridian = false;
    double fmaxMeridianFrom = 0;
    double fmaxMeridianTo = 0;
    bool fUseCylinder = false;
    double fcylinderFrom = 0;
    double fcylinderTo = 0;
    bool fUseCylinderPart = false;
    int fcylinderPartFrom = 0;
    int fcylinderPartTo = 0;
    bool fUseAddition = false;
    double fadditionFrom = 0;
    double fadditionTo = 0;
    bool fUsePrism = false;
    double fprismFrom = 0;
    double fprismTo = 0;
    bool fUseDiameter = false;
    bool fUseMinDiameter = false;
};

class TvynXDataPowerRangeListe : public TVynxObjectListOf<TvynXDataPowerRange> {
public:
    TvynXDataPowerRangeListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("PORAL"); }
    QString ItemTagName() const override { return QStringLiteral("PORA"); }

    TvynXDataPowerRange* AddPowerRange() { return static_cast<TvynXDataPowerRange*>(AddItem()); }
    TvynXDataPowerRange* PowerRangeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int PowerRangeIndexByObject(const TvynXDataPowerRange* aObject) const { return IndexOf(aObject); }
    // One range passes (false for an empty list).
    bool InRange(const Tvyn6Durchmesser& aDM, double aSph, double aCyl, double aAdd, double aPrism) const;
    bool InRangeRm2(const Tvyn6Durchmesser& aDM, double aSph, double aCyl) const;
    // Every range passes (true for an empty list).
    bool CanUseAsRm2RangeForOptionPriceGroupMatching() const;
    bool CanUseAsRm2RangeForBaseCurve() const;
    // Appends a copy of every range of the other list.
    void CopyFrom(const TvynXDataPowerRangeListe& aPowerRangeListe);
};
