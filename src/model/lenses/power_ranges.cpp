/*
 * Holds one power range: optional windows on diameter (with an optional minimum diameter), maximum
 * meridian, cylinder, cylinder part, addition and prism. Each window is switched on by its own
 * part flag, set through SetUse and read through Use. An off part accepts every value in the tests
 * and is left out of the XML. Addition and prism bounds live in a rare-bounds block that StoreRare
 * allocates lazily; the other bounds are plain fields. A range is written to and scanned from XML
 * elements, converted to and from TB2BCatalogPowerRange, and tested against a lens's values. The
 * list accepts a lens when any of its members does, and every change reports a lookup change
 * through Changed.
 */
#include "model/lenses/power_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "catalogue_types/refraction_range.h"
#include "catalogue_types/tj9/tj9_enum_procs.h"
#include "model/core/lookup_changes.h"

#include <algorithm>
#include <bit>
#include <cmath>

using namespace Qt::StringLiterals;

TvynXDataPowerRange::TvynXDataPowerRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                         bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void TvynXDataPowerRange::xmlWriteFields(QIODevice& aStream) const
{
    // The base fields are written first. MinDm is written only inside the diameter branch, so a
    // minimum diameter without a diameter is not written.
    TCustomVynxObject::xmlWriteFields(aStream);
    if (Use(puDiameter)) {
        WriteXmlElement(aStream, u"Dm"_s, fdiameter.AsString(), true, false);
        if (Use(puMinDiameter))
            WriteXmlIntElement(aStream, u"MinDm"_s, fminDiameter, false);
    }
    // Both bounds of a window are written, or neither.
    auto pair = [&aStream](bool aUsed, const QString& aFrom, double aFromValue, const QString& aTo,
                           double aToValue) {
        if (!aUsed)
            return;
        WriteXmlFloatElement(aStream, aFrom, aFromValue, false);
        WriteXmlFloatElement(aStream, aTo, aToValue, false);
    };
    pair(Use(puMaxMeridian), u"MaMeF"_s, fmaxMeridianFrom, u"MaMeT"_s, fmaxMeridianTo);
    pair(Use(puCylinder), u"CylF"_s, fcylinderFrom, u"CylT"_s, fcylinderTo);
    if (Use(puCylinderPart)) {
        WriteXmlIntElement(aStream, u"CylPF"_s, fcylinderPartFrom, false);
        WriteXmlIntElement(aStream, u"CylPT"_s, fcylinderPartTo, false);
    }
    // Addition and prism are read through their accessors because their values sit in the rare
    // block, not in fields.
    pair(Use(puAddition), u"AddF"_s, AdditionFrom(), u"AddT"_s, AdditionTo());
    pair(Use(puPrism), u"PriF"_s, PrismFrom(), u"PriT"_s, PrismTo());
}

void TvynXDataPowerRange::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                      const QString& aElement, const QString& aValue,
                                      const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only value parts are handled here; every other part type returns after the base class has
    // seen it.
    if (!vynxIsValuePart(PartType))
        return;
    // Changed runs for any value part, even one whose tag turns out to be unknown and is then
    // ignored.
    Changed();
    // An element switches its part on.
    struct Bound {
        const char* Tag;
        UsePart Use;
        double TvynXDataPowerRange::*Value;
    };
    // Each entry maps a tag to a member pointer, so one loop covers all four plain bounds.
    static const Bound bounds[] = {
        {"MaMeF", puMaxMeridian, &TvynXDataPowerRange::fmaxMeridianFrom},
        {"MaMeT", puMaxMeridian, &TvynXDataPowerRange::fmaxMeridianTo},
        {"CylF", puCylinder, &TvynXDataPowerRange::fcylinderFrom},
        {"CylT", puCylinder, &TvynXDataPowerRange::fcylinderTo},
    };
    for (const Bound& bound : bounds) {
        if (vynxSameTag(aElement, QLatin1StringView(bound.Tag))) {
            this->*bound.Value = StrToFloatAnySeparator(aValue);
            // Either bound alone switches the part on. For example, a lone MaMeF turns on the
            // meridian window with MaMeT left at its previous value, which is 0 after ClearData.
            SetUse(bound.Use, true);
            return;
        }
    }
    struct RareBound {
        const char* Tag;
        UsePart Use;
        RareBoundIndex Index;
    };
    static const RareBound rareBounds[] = {
        {"AddF", puAddition, rbAdditionFrom},
        {"AddT", puAddition, rbAdditionTo},
        {"PriF", puPrism, rbPrismFrom},
        {"PriT", puPrism, rbPrismTo},
    };
    for (const RareBound& bound : rareBounds) {
        if (vynxSameTag(aElement, QLatin1StringView(bound.Tag))) {
            // Addition and prism go through StoreRare, so a +0 value does not allocate the rare
            // block.
            StoreRare(bound.Index, StrToFloatAnySeparator(aValue));
            SetUse(bound.Use, true);
            return;
        }
    }
    if (vynxSameTag(aElement, "Dm"_L1)) {
        fdiameter.SetAsUniversalString(aValue);
        SetUse(puDiameter, true);
    } else if (vynxSameTag(aElement, "MinDm"_L1)) {
        // The value is clamped to fit quint8, so "300" stores 255 and "-5" stores 0.
        fminDiameter = static_cast<quint8>(std::clamp(StrToIntOrZero(aValue), 0, 255));
        // This flag is set even without Dm, but the diameter test and the XML writer only look at
        // it when the diameter part is on.
        SetUse(puMinDiameter, true);
    } else if (vynxSameTag(aElement, "CylPF"_L1)) {
        fcylinderPartFrom = StrToIntOrZero(aValue);
        SetUse(puCylinderPart, true);
    } else if (vynxSameTag(aElement, "CylPT"_L1)) {
        fcylinderPartTo = StrToIntOrZero(aValue);
        SetUse(puCylinderPart, true);
    }
}

void TvynXDataPowerRange::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fdiameter.Clear();
    fminDiameter = 0;
    // Setting fUse to 0 switches every part off at once.
    fUse = 0;
    fmaxMeridianFrom = fmaxMeridianTo = fcylinderFrom = fcylinderTo = 0;
    // Dropping the rare block clears addition and prism; StoreRare creates it again on the first
    // value that is not +0.
    fRare.reset();
    fcylinderPartFrom = fcylinderPartTo = 0;
}

bool TvynXDataPowerRange::InRange(const Tvyn6Durchmesser& aDM, double aSph, double aCyl, double aAdd,
                                  double aPrism) const
{
    // Every part must accept the lens; a part that is off accepts any value.
    return InDiameterRange(aDM) && InMeridianRange(aSph, aCyl) && InCylRange(aCyl) && InAddRange(aAdd)
           && InPrismRange(aPrism);
}

bool TvynXDataPowerRange::InRangeRm2(const Tvyn6Durchmesser& aDM, double aSph, double aCyl) const
{
    // Addition and prism are tested as 0, so a range with an addition window of 1.0 to 3.0 rejects
    // every lens here.
    return InRange(aDM, aSph, aCyl, 0, 0);
}

bool TvynXDataPowerRange::InDiameterRange(const Tvyn6Durchmesser& aDM) const
{
    if (!Use(puDiameter))
        return true;
    // Without a minimum, the diameter must match exactly; with one, the check is delegated to
    // Tvyn6Durchmesser::InDiameterRange, along with the minimum.
    if (!Use(puMinDiameter))
        return aDM.SameAs(fdiameter);
    return Tvyn6Durchmesser::InDiameterRange(aDM, fdiameter, fminDiameter);
}

bool TvynXDataPowerRange::InMeridianRange(double aSph, double aCyl) const
{
    if (!Use(puMaxMeridian))
        return true;
    // With the cylinder part on, sphere and cylinder are judged together, using the cylinder
    // bounds as stored even when the cylinder part is off.
    if (Use(puCylinderPart))
        return TVynxRefractionRange::InRange(aSph, aCyl, fmaxMeridianFrom, fmaxMeridianTo, fcylinderFrom,
                                             fcylinderTo, fcylinderPartFrom, fcylinderPartTo);
    // Without the cylinder part, only the sphere is checked and aCyl plays no part.
    return IsBetween(aSph, fmaxMeridianFrom, fmaxMeridianTo);
}

bool TvynXDataPowerRange::InCylRange(double aCyl) const
{
    if (!Use(puCylinder))
        return true;
    // The sign of the cylinder is ignored: a window of -4 to -0.25 accepts a cylinder of +2,
    // because -2 lies inside it.
    return IsBetween(aCyl, fcylinderFrom, fcylinderTo) || IsBetween(-aCyl, fcylinderFrom, fcylinderTo);
}

bool TvynXDataPowerRange::InAddRange(double aAdd) const
{
    return !Use(puAddition) || IsBetween(aAdd, AdditionFrom(), AdditionTo());
}

bool TvynXDataPowerRange::InPrismRange(double aPrism) const
{
    return !Use(puPrism) || IsBetween(aPrism, PrismFrom(), PrismTo());
}

bool TvynXDataPowerRange::CanUseAsRm2RangeForOptionPriceGroupMatching() const
{
    // This tests whether a diameter value is stored, not the puDiameter flag.
    return fdiameter.IsEmpty() && !Use(puPrism);
}

bool TvynXDataPowerRange::CanUseAsRm2RangeForBaseCurve() const
{
    // Base curve use needs a stored diameter value and neither a prism nor an addition window.
    return !fdiameter.IsEmpty() && !Use(puPrism) && !Use(puAddition);
}

namespace {

// bstEgal/bemEgal (0) without window or with one bound zero; 1 for two zero
// bounds; 2 for two non-zero bounds.
int KindOfWindow(bool aUsed, double aFrom, double aTo)
{
    // A part that is off counts as bstEgal or bemEgal.
    if (!aUsed)
        return 0;
    // Values within 1e-12 of zero count as zero, so float noise still gives kind 1.
    const bool fromZero = std::abs(aFrom) <= 1e-12;
    const bool toZero = std::abs(aTo) <= 1e-12;
    if (fromZero && toZero)
        return 1;
    if (!fromZero && !toZero)
        return 2;
    return 0;
}

} // namespace

Tvyn6BeschichtungSphTor TvynXDataPowerRange::SphaerischTorisch() const
{
    static const Tvyn6BeschichtungSphTor kinds[] = {bstEgal, bstSphaerisch, bstTorisch};
    // Cylinder 0 to 0 gives kind 1, bstSphaerisch; -2 to -0.25 gives kind 2, bstTorisch; 0 to -2
    // gives kind 0, bstEgal.
    return kinds[KindOfWindow(Use(puCylinder), fcylinderFrom, fcylinderTo)];
}

Tvyn6BeschichtungEinMehr TvynXDataPowerRange::EinMehrstaerken() const
{
    static const Tvyn6BeschichtungEinMehr kinds[] = {bemEgal, bemEinstaerken, bemMehrstaerken};
    // Addition 0 to 0 gives bemEinstaerken, 1 to 3 gives bemMehrstaerken, and 0 to 3 gives
    // bemEgal.
    return kinds[KindOfWindow(Use(puAddition), AdditionFrom(), AdditionTo())];
}

TB2BCatalogPowerRange TvynXDataPowerRange::asB2BCatalogPowerRange() const
{
    TB2BCatalogPowerRange result;
    // Clear runs first so that parts which are off keep the cleared defaults in the result.
    result.Clear();
    if (Use(puDiameter)) {
        result.useDiameter = true;
        result.diameter = Tvyn6TJ9EnumProcs::CatalogDiameterFromVyn6Durchmesser(fdiameter);
        // The minimum diameter is only exported inside the diameter branch, matching what the XML
        // writer does.
        if (Use(puMinDiameter)) {
            result.useMinDiameter = true;
            result.minDiameter.physical = fminDiameter;
        }
    }
    if (Use(puMaxMeridian)) {
        result.UseMaxMeridian = true;
        result.maxMeridian.fromValue = TB2BCatalogDptValue(fmaxMeridianFrom);
        result.maxMeridian.toValue = TB2BCatalogDptValue(fmaxMeridianTo);
    }
    if (Use(puCylinder)) {
        result.UseCylinder = true;
        result.cylinder.fromValue = TB2BCatalogDptValue(fcylinderFrom);
        result.cylinder.toValue = TB2BCatalogDptValue(fcylinderTo);
    }
    if (Use(puCylinderPart)) {
        result.UseCylinderPart = true;
        result.cylinderPart.fromValue.SetValue(fcylinderPartFrom);
        result.cylinderPart.toValue.SetValue(fcylinderPartTo);
    }
    if (Use(puAddition)) {
        result.UseAddition = true;
        result.addition.fromValue = TB2BCatalogDptValue(AdditionFrom());
        result.addition.toValue = TB2BCatalogDptValue(AdditionTo());
    }
    if (Use(puPrism)) {
        result.UsePrism = true;
        result.prism.fromValue = TB2BCatalogDptValue(PrismFrom());
        result.prism.toValue = TB2BCatalogDptValue(PrismTo());
    }
    return result;
}

void TvynXDataPowerRange::SetasB2BCatalogPowerRange(const TB2BCatalogPowerRange& aValue)
{
    // Each flag is copied from aValue. Diameter and minimum diameter values are copied even when
    // their flags are off, while the other values are copied only when on. The old values of an
    // off part therefore survive.
    Changed();
    SetUse(puDiameter, aValue.useDiameter);
    fdiameter = Tvyn6TJ9EnumProcs::Vyn6DurchmesserFromCatalogDiameter(aValue.diameter);
    SetUse(puMinDiameter, aValue.useMinDiameter);
    fminDiameter = aValue.minDiameter.physical;
    SetUse(puMaxMeridian, aValue.UseMaxMeridian);
    if (Use(puMaxMeridian)) {
        fmaxMeridianFrom = aValue.maxMeridian.fromValue.Value();
        fmaxMeridianTo = aValue.maxMeridian.toValue.Value();
    }
    SetUse(puCylinder, aValue.UseCylinder);
    if (Use(puCylinder)) {
        fcylinderFrom = aValue.cylinder.fromValue.Value();
        fcylinderTo = aValue.cylinder.toValue.Value();
    }
    SetUse(puCylinderPart, aValue.UseCylinderPart);
    if (Use(puCylinderPart)) {
        fcylinderPartFrom = aValue.cylinderPart.fromValue.Value();
        fcylinderPartTo = aValue.cylinderPart.toValue.Value();
    }
    SetUse(puAddition, aValue.UseAddition);
    if (Use(puAddition)) {
        StoreRare(rbAdditionFrom, aValue.addition.fromValue.Value());
        StoreRare(rbAdditionTo, aValue.addition.toValue.Value());
    }
    SetUse(puPrism, aValue.UsePrism);
    if (Use(puPrism)) {
        StoreRare(rbPrismFrom, aValue.prism.fromValue.Value());
        StoreRare(rbPrismTo, aValue.prism.toValue.Value());
    }
}

Tvyn6Durchmesser TvynXDataPowerRange::Rm2Durchmesser() const
{
    // Raises when the diameter part is off; the other Rm2 getters instead fall back to defaults.
    if (!Use(puDiameter))
        RaiseKvException(u"TvynXDataPowerRange.Rm2Durchmesser"_s, u"UseDiameter = false"_s);
    return fdiameter;
}

double TvynXDataPowerRange::Rm2SphVon() const
{
    // An off meridian window reads as 0 to 99, an off cylinder as 0 to 99, and an off cylinder
    // part as 0 to 100.
    return Use(puMaxMeridian) ? fmaxMeridianFrom : 0;
}

double TvynXDataPowerRange::Rm2SphBis() const
{
    return Use(puMaxMeridian) ? fmaxMeridianTo : 99;
}

double TvynXDataPowerRange::Rm2CylVon() const
{
    return Use(puCylinder) ? fcylinderFrom : 0;
}

double TvynXDataPowerRange::Rm2CylBis() const
{
    return Use(puCylinder) ? fcylinderTo : 99;
}

int TvynXDataPowerRange::Rm2CylWirkVon() const
{
    return Use(puCylinderPart) ? fcylinderPartFrom : 0;
}

int TvynXDataPowerRange::Rm2CylWirkBis() const
{
    return Use(puCylinderPart) ? fcylinderPartTo : 100;
}

Tvyn6Durchmesser TvynXDataPowerRange::Rm2KleinsterDM() const
{
    if (!Use(puMinDiameter))
        return Tvyn6Durchmesser::Cleared();
    // The smallest diameter keeps the stored diameter's difference and elliptical flag. A minimum
    // of 60 with a difference of 5 gives Create(60, 65, ...).
    return Tvyn6Durchmesser::Create(fminDiameter, fminDiameter + fdiameter.DiameterDiff(),
                                    fdiameter.Elliptisch());
}

int TvynXDataPowerRange::Rm2AbstufungZumKleinstenDM() const
{
    // This returns 1 exactly when a minimum diameter is in use.
    return Use(puMinDiameter) ? 1 : 0;
}

TvynXDataPowerRangeListe* TvynXDataPowerRange::ParentPowerRangeListe(bool aRaiseIfNil) const
{
    // dynamic_cast yields nil when the parent is not a power range list. With aRaiseIfNil set,
    // passing nullptr to CheckArgumentNotNil raises; otherwise nil is returned.
    auto* result = dynamic_cast<TvynXDataPowerRangeListe*>(Parent());
    if (result == nullptr && aRaiseIfNil)
        CheckArgumentNotNil(nullptr, u"TvynXDataPowerRange.ParentPowerRangeListe"_s, u"Result"_s);
    return result;
}

// ---------------------------------------------------------------------------

TvynXDataPowerRangeListe::TvynXDataPowerRangeListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<TvynXDataPowerRange>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* TvynXDataPowerRangeListe::AddItem()
{
    // The new range gets this list as its parent, and it gets an object id only when a root data
    // object exists.
    return AppendItem(vynxCreate<TvynXDataPowerRange>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

bool TvynXDataPowerRangeListe::InRange(const Tvyn6Durchmesser& aDM, double aSph, double aCyl, double aAdd,
                                       double aPrism) const
{
    // One accepting member is enough, so an empty list accepts nothing.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->InRange(aDM, aSph, aCyl, aAdd, aPrism))
            return true;
    return false;
}

bool TvynXDataPowerRangeListe::InRangeRm2(const Tvyn6Durchmesser& aDM, double aSph, double aCyl) const
{
    return InRange(aDM, aSph, aCyl, 0, 0);
}

bool TvynXDataPowerRangeListe::CanUseAsRm2RangeForOptionPriceGroupMatching() const
{
    // Every member must qualify, so an empty list qualifies.
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->CanUseAsRm2RangeForOptionPriceGroupMatching())
            return false;
    return true;
}

bool TvynXDataPowerRangeListe::CanUseAsRm2RangeForBaseCurve() const
{
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->CanUseAsRm2RangeForBaseCurve())
            return false;
    return true;
}

TvynXDataPowerRange* TvynXDataPowerRangeListe::AddPowerRange(const TB2BCatalogPowerRange& aB2BCatalogPowerRange)
{
    // The range is appended first and then filled from the catalogue value.
    TvynXDataPowerRange* range = AddPowerRange();
    range->SetasB2BCatalogPowerRange(aB2BCatalogPowerRange);
    return range;
}

Tvyn6BeschichtungSphTorSet TvynXDataPowerRangeListe::Rm2SphaerischTorisch() const
{
    // An empty list reports bstEgal alone; otherwise the result is the set of every member's kind.
    if (Count() == 0)
        return {bstEgal};
    Tvyn6BeschichtungSphTorSet result;
    for (int i = 0; i < Count(); ++i)
        result.Include(Items(i)->SphaerischTorisch());
    return result;
}

Tvyn6BeschichtungEinMehrSet TvynXDataPowerRangeListe::Rm2EinMehrstaerken() const
{
    if (Count() == 0)
        return {bemEgal};
    Tvyn6BeschichtungEinMehrSet result;
    for (int i = 0; i < Count(); ++i)
        result.Include(Items(i)->EinMehrstaerken());
    return result;
}

bool TvynXDataPowerRangeListe::Rm2SpHTorEgal() const
{
    // An empty list counts as bstEgal.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->SphaerischTorisch() != bstEgal)
            return false;
    return true;
}

bool TvynXDataPowerRangeListe::Rm2EinMehrEgal() const
{
    // An empty list counts as bemEgal.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->EinMehrstaerken() != bemEgal)
            return false;
    return true;
}

void TvynXDataPowerRangeListe::CopyFrom(const TvynXDataPowerRangeListe& aPowerRangeListe)
{
    const int count = aPowerRangeListe.Count();  // the list may be this one
    // Copies are appended after the existing members. Copying a list of 2 into itself gives 4,
    // because the count was fixed before the loop.
    for (int i = 0; i < count; ++i)
        AddPowerRange()->CopyValuesFrom(*aPowerRangeListe.Items(i));
}

void TvynXDataPowerRange::CopyValuesFrom(const TvynXDataPowerRange& aSource)
{
    // What the XML form carries: each part's flag, its values only when on.
    ClearData(false);
    // The source's edit date is carried over along with the values.
    SetEditDate(aSource.EditDate());
    SetUse(puDiameter, aSource.Use(puDiameter));
    // The minimum diameter is taken only when the diameter part is on, so a minimum without a
    // diameter is dropped.
    SetUse(puMinDiameter, Use(puDiameter) && aSource.Use(puMinDiameter));
    if (Use(puDiameter))
        fdiameter = aSource.fdiameter;
    if (Use(puMinDiameter))
        fminDiameter = aSource.fminDiameter;
    auto pair = [](bool aUsed, double& aFrom, double aFromValue, double& aTo, double aToValue) {
        if (aUsed) {
            aFrom = aFromValue;
            aTo = aToValue;
        }
    };
    SetUse(puMaxMeridian, aSource.Use(puMaxMeridian));
    pair(Use(puMaxMeridian), fmaxMeridianFrom, aSource.fmaxMeridianFrom, fmaxMeridianTo, aSource.fmaxMeridianTo);
    SetUse(puCylinder, aSource.Use(puCylinder));
    pair(Use(puCylinder), fcylinderFrom, aSource.fcylinderFrom, fcylinderTo, aSource.fcylinderTo);
    SetUse(puCylinderPart, aSource.Use(puCylinderPart));
    if (Use(puCylinderPart)) {
        fcylinderPartFrom = aSource.fcylinderPartFrom;
        fcylinderPartTo = aSource.fcylinderPartTo;
    }
    SetUse(puAddition, aSource.Use(puAddition));
    if (Use(puAddition)) {
        StoreRare(rbAdditionFrom, aSource.AdditionFrom());
        StoreRare(rbAdditionTo, aSource.AdditionTo());
    }
    SetUse(puPrism, aSource.Use(puPrism));
    if (Use(puPrism)) {
        StoreRare(rbPrismFrom, aSource.PrismFrom());
        StoreRare(rbPrismTo, aSource.PrismTo());
    }
}

// Each setter stores its value and calls Changed. None of them checks that From is at most To or
// touches the part flag, apart from SetCylinder and SetAddition.
void TvynXDataPowerRange::SetDiameter(const Tvyn6Durchmesser& aValue)
{
    fdiameter = aValue;
    Changed();
}

void TvynXDataPowerRange::SetMinDiameter(quint8 aValue)
{
    fminDiameter = aValue;
    Changed();
}

void TvynXDataPowerRange::SetUseMaxMeridian(bool aValue)
{
    SetUse(puMaxMeridian, aValue);
    Changed();
}

void TvynXDataPowerRange::SetMaxMeridianFrom(double aValue)
{
    fmaxMeridianFrom = aValue;
    Changed();
}

void TvynXDataPowerRange::SetMaxMeridianTo(double aValue)
{
    fmaxMeridianTo = aValue;
    Changed();
}

void TvynXDataPowerRange::SetUseCylinder(bool aValue)
{
    SetUse(puCylinder, aValue);
    Changed();
}

void TvynXDataPowerRange::SetCylinderFrom(double aValue)
{
    fcylinderFrom = aValue;
    Changed();
}

void TvynXDataPowerRange::SetCylinderTo(double aValue)
{
    fcylinderTo = aValue;
    Changed();
}

void TvynXDataPowerRange::SetUseCylinderPart(bool aValue)
{
    SetUse(puCylinderPart, aValue);
    Changed();
}

void TvynXDataPowerRange::SetCylinderPartFrom(int aValue)
{
    fcylinderPartFrom = aValue;
    Changed();
}

void TvynXDataPowerRange::SetCylinderPartTo(int aValue)
{
    fcylinderPartTo = aValue;
    Changed();
}

void TvynXDataPowerRange::SetUseAddition(bool aValue)
{
    SetUse(puAddition, aValue);
    Changed();
}

void TvynXDataPowerRange::SetAdditionFrom(double aValue)
{
    StoreRare(rbAdditionFrom, aValue);
    Changed();
}

void TvynXDataPowerRange::SetAdditionTo(double aValue)
{
    StoreRare(rbAdditionTo, aValue);
    Changed();
}

void TvynXDataPowerRange::SetUsePrism(bool aValue)
{
    SetUse(puPrism, aValue);
    Changed();
}

void TvynXDataPowerRange::SetPrismFrom(double aValue)
{
    StoreRare(rbPrismFrom, aValue);
    Changed();
}

void TvynXDataPowerRange::SetPrismTo(double aValue)
{
    StoreRare(rbPrismTo, aValue);
    Changed();
}

void TvynXDataPowerRange::SetUseDiameter(bool aValue)
{
    SetUse(puDiameter, aValue);
    Changed();
}

void TvynXDataPowerRange::SetUseMinDiameter(bool aValue)
{
    SetUse(puMinDiameter, aValue);
    Changed();
}

void TvynXDataPowerRange::SetCylinder(double aFrom, double aTo)
{
    // The flag and both bounds change together, with one call to Changed.
    SetUse(puCylinder, true);
    fcylinderFrom = aFrom;
    fcylinderTo = aTo;
    Changed();
}

void TvynXDataPowerRange::SetAddition(double aFrom, double aTo)
{
    SetUse(puAddition, true);
    StoreRare(rbAdditionFrom, aFrom);
    StoreRare(rbAdditionTo, aTo);
    Changed();
}

void TvynXDataPowerRange::StoreRare(RareBoundIndex aIndex, double aValue)
{
    // A +0 needs no block; -0 and NaN keep their bits.
    if (!fRare && std::bit_cast<quint64>(aValue) == 0)
        return;
    // The block is allocated on the first value that is not +0 and stays until ClearData.
    // make_unique value-initializes it, so the other bounds read as zero. For example,
    // StoreRare(rbAdditionFrom, 0.0) with no block stores nothing, while 1.5 creates the block and
    // sets that entry.
    if (!fRare)
        fRare = std::make_unique<RareBounds>();
    (*fRare)[aIndex] = aValue;
}

void TvynXDataPowerRange::Changed()
{
    // Setters, the XML scan and SetasB2BCatalogPowerRange all report through here to the root data
    // object.
    NoteLookupChange(Rootvyn6Dataobject());
}
