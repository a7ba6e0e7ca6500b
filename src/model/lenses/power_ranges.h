#pragma once
// Power ranges ("PORA"): a window of prescriptions with an optional diameter
// (and smallest diameter) and optional windows of the strongest meridian, the
// cylinder, the cylinder share, the addition and the prism. A part that is
// switched off accepts everything. Base curves and the option price-group
// matchings of coatings own lists of them ("PORAL").
//
// A range converts to and from the TJ9 power-range record, and gives the RM2
// shape (sphere and cylinder from/to, cylinder share, smallest diameter) to
// the writer of RM2 base-curve data.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/tj9/tj9_complex_types.h"
#include "model/core/vynx_object.h"

#include <array>
#include <memory>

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

    // bstEgal without cylinder window or with one bound zero and the other
    // not; bstSphaerisch for bounds 0 and 0; bstTorisch for two non-zero bounds.
    Tvyn6BeschichtungSphTor SphaerischTorisch() const;
    // The same over the addition window.
    Tvyn6BeschichtungEinMehr EinMehrstaerken() const;

    // ---- TJ9 record ----
    TB2BCatalogPowerRange asB2BCatalogPowerRange() const;
    // Copies every flag and the values of the parts whose flag is set; the
    // diameter is built from physical, optical and elliptic (a value above
    // 99 raises); the smallest diameter is taken also without diameter.
    void SetasB2BCatalogPowerRange(const TB2BCatalogPowerRange& aValue);

    // ---- RM2 view ----
    // Raises "UseDiameter = false" when the diameter is not used.
    Tvyn6Durchmesser Rm2Durchmesser() const;
    // The window bounds, or 0 and 99 (0 and 100 for the share) when off.
    double Rm2SphVon() const;
    double Rm2SphBis() const;
    double Rm2CylVon() const;
    double Rm2CylBis() const;
    int Rm2CylWirkVon() const;
    int Rm2CylWirkBis() const;
    // With a smallest diameter: dm1 = minDiameter, dm2 shifted alike, the
    // elliptic flag of the diameter; otherwise empty.
    Tvyn6Durchmesser Rm2KleinsterDM() const;
    // 1 with a smallest diameter, else 0.
    int Rm2AbstufungZumKleinstenDM() const;

    // The source's values as a copy through the XML form would give them
    // (the edit date too; the object keeps its own id), without the XML.
    void CopyValuesFrom(const TvynXDataPowerRange& aSource);

    // The parent when it is a power-range list; otherwise nullptr, or with
    // aRaiseIfNil the nil-argument error.
    TvynXDataPowerRangeListe* ParentPowerRangeListe(bool aRaiseIfNil) const;

    // ---- the parts (a part whose Use flag is off accepts everything) ----
    // Every setter counts a lookup change: the coating price lookups keep
    // what the ranges of a coating's matchings give.
    const Tvyn6Durchmesser& Diameter() const { return fdiameter; }
    void SetDiameter(const Tvyn6Durchmesser& aValue);
    quint8 MinDiameter() const { return fminDiameter; }
    void SetMinDiameter(quint8 aValue);
    bool UseMaxMeridian() const { return Use(puMaxMeridian); }
    void SetUseMaxMeridian(bool aValue);
    double MaxMeridianFrom() const { return fmaxMeridianFrom; }
    void SetMaxMeridianFrom(double aValue);
    double MaxMeridianTo() const { return fmaxMeridianTo; }
    void SetMaxMeridianTo(double aValue);
    bool UseCylinder() const { return Use(puCylinder); }
    void SetUseCylinder(bool aValue);
    double CylinderFrom() const { return fcylinderFrom; }
    void SetCylinderFrom(double aValue);
    double CylinderTo() const { return fcylinderTo; }
    void SetCylinderTo(double aValue);
    bool UseCylinderPart() const { return Use(puCylinderPart); }
    void SetUseCylinderPart(bool aValue);
    int CylinderPartFrom() const { return fcylinderPartFrom; }
    void SetCylinderPartFrom(int aValue);
    int CylinderPartTo() const { return fcylinderPartTo; }
    void SetCylinderPartTo(int aValue);
    bool UseAddition() const { return Use(puAddition); }
    void SetUseAddition(bool aValue);
    double AdditionFrom() const { return RareValue(rbAdditionFrom); }
    void SetAdditionFrom(double aValue);
    double AdditionTo() const { return RareValue(rbAdditionTo); }
    void SetAdditionTo(double aValue);
    bool UsePrism() const { return Use(puPrism); }
    void SetUsePrism(bool aValue);
    double PrismFrom() const { return RareValue(rbPrismFrom); }
    void SetPrismFrom(double aValue);
    double PrismTo() const { return RareValue(rbPrismTo); }
    void SetPrismTo(double aValue);
    bool UseDiameter() const { return Use(puDiameter); }
    void SetUseDiameter(bool aValue);
    bool UseMinDiameter() const { return Use(puMinDiameter); }
    void SetUseMinDiameter(bool aValue);
    // Switches the cylinder (addition) window on with the bounds.
    void SetCylinder(double aFrom, double aTo);
    void SetAddition(double aFrom, double aTo);

private:
    void Changed();

    // The switches of the parts, one bit each.
    enum UsePart : quint8 {
        puMaxMeridian = 1,
        puCylinder = 2,
        puCylinderPart = 4,
        puAddition = 8,
        puPrism = 16,
        puDiameter = 32,
        puMinDiameter = 64,
    };
    bool Use(UsePart aPart) const { return (fUse & aPart) != 0; }
    void SetUse(UsePart aPart, bool aOn) { fUse = aOn ? quint8(fUse | aPart) : quint8(fUse & ~aPart); }

    // The addition and prism bounds: the ranges of RM2 base curves have
    // neither, so they are kept in a block made when one is first set to a
    // value other than 0.
    enum RareBoundIndex { rbAdditionFrom, rbAdditionTo, rbPrismFrom, rbPrismTo, rbCount };
    using RareBounds = std::array<double, rbCount>;
    double RareValue(RareBoundIndex aIndex) const { return fRare ? (*fRare)[aIndex] : 0; }
    void StoreRare(RareBoundIndex aIndex, double aValue);

    // (Ordered by size: a range has two bytes of padding inside.)
    double fmaxMeridianFrom = 0;
    double fmaxMeridianTo = 0;
    double fcylinderFrom = 0;
    double fcylinderTo = 0;
    std::unique_ptr<RareBounds> fRare;
    Tvyn6Durchmesser fdiameter;
    quint8 fminDiameter = 0;
    quint8 fUse = 0;
    int fcylinderPartFrom = 0;
    int fcylinderPartTo = 0;
};

class TvynXDataPowerRangeListe : public TVynxObjectListOf<TvynXDataPowerRange> {
public:
    TvynXDataPowerRangeListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("PORAL"); }
    QString ItemTagName() const override { return QStringLiteral("PORA"); }

    TvynXDataPowerRange* AddPowerRange() { return static_cast<TvynXDataPowerRange*>(AddItem()); }
    // A new range set from the TJ9 record.
    TvynXDataPowerRange* AddPowerRange(const TB2BCatalogPowerRange& aB2BCatalogPowerRange);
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
    // The set of the ranges' values; an empty list gives {bstEgal} / {bemEgal}.
    Tvyn6BeschichtungSphTorSet Rm2SphaerischTorisch() const;
    Tvyn6BeschichtungEinMehrSet Rm2EinMehrstaerken() const;
    // Every range gives bstEgal / bemEgal (true for an empty list).
    bool Rm2SpHTorEgal() const;
    bool Rm2EinMehrEgal() const;
};
