#include "model/lenses/power_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "catalogue_types/refraction_range.h"
#include "catalogue_types/tj9/tj9_enum_procs.h"
#include "model/core/lookup_changes.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

TvynXDataPowerRange::TvynXDataPowerRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                         bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void TvynXDataPowerRange::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    if (fUseDiameter) {
        WriteXmlElement(aStream, u"Dm"_s, fdiameter.AsString(), true, false);
        if (fUseMinDiameter)
            WriteXmlIntElement(aStream, u"MinDm"_s, fminDiameter, false);
    }
    auto pair = [&aStream](bool aUsed, const QString& aFrom, double aFromValue, const QString& aTo,
                           double aToValue) {
        if (!aUsed)
            return;
        WriteXmlFloatElement(aStream, aFrom, aFromValue, false);
        WriteXmlFloatElement(aStream, aTo, aToValue, false);
    };
    pair(fUseMaxMeridian, u"MaMeF"_s, fmaxMeridianFrom, u"MaMeT"_s, fmaxMeridianTo);
    pair(fUseCylinder, u"CylF"_s, fcylinderFrom, u"CylT"_s, fcylinderTo);
    if (fUseCylinderPart) {
        WriteXmlIntElement(aStream, u"CylPF"_s, fcylinderPartFrom, false);
        WriteXmlIntElement(aStream, u"CylPT"_s, fcylinderPartTo, false);
    }
    pair(fUseAddition, u"AddF"_s, fadditionFrom, u"AddT"_s, fadditionTo);
    pair(fUsePrism, u"PriF"_s, fprismFrom, u"PriT"_s, fprismTo);
}

void TvynXDataPowerRange::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                      const QString& aElement, const QString& aValue,
                                      const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    Changed();
    // An element switches its part on.
    struct Bound {
        const char* Tag;
        bool TvynXDataPowerRange::*Use;
        double TvynXDataPowerRange::*Value;
    };
    static const Bound bounds[] = {
        {"MaMeF", &TvynXDataPowerRange::fUseMaxMeridian, &TvynXDataPowerRange::fmaxMeridianFrom},
        {"MaMeT", &TvynXDataPowerRange::fUseMaxMeridian, &TvynXDataPowerRange::fmaxMeridianTo},
        {"CylF", &TvynXDataPowerRange::fUseCylinder, &TvynXDataPowerRange::fcylinderFrom},
        {"CylT", &TvynXDataPowerRange::fUseCylinder, &TvynXDataPowerRange::fcylinderTo},
        {"AddF", &TvynXDataPowerRange::fUseAddition, &TvynXDataPowerRange::fadditionFrom},
        {"AddT", &TvynXDataPowerRange::fUseAddition, &TvynXDataPowerRange::fadditionTo},
        {"PriF", &TvynXDataPowerRange::fUsePrism, &TvynXDataPowerRange::fprismFrom},
        {"PriT", &TvynXDataPowerRange::fUsePrism, &TvynXDataPowerRange::fprismTo},
    };
    for (const Bound& bound : bounds) {
        if (vynxSameTag(aElement, QLatin1StringView(bound.Tag))) {
            this->*bound.Value = StrToFloatAnySeparator(aValue);
            this->*bound.Use = true;
            return;
        }
    }
    if (vynxSameTag(aElement, "Dm"_L1)) {
        fdiameter.SetAsUniversalString(aValue);
        fUseDiameter = true;
    } else if (vynxSameTag(aElement, "MinDm"_L1)) {
        fminDiameter = static_cast<quint8>(std::clamp(StrToIntOrZero(aValue), 0, 255));
        fUseMinDiameter = true;
    } else if (vynxSameTag(aElement, "CylPF"_L1)) {
        fcylinderPartFrom = StrToIntOrZero(aValue);
        fUseCylinderPart = true;
    } else if (vynxSameTag(aElement, "CylPT"_L1)) {
        fcylinderPartTo = StrToIntOrZero(aValue);
        fUseCylinderPart = true;
    }
}

void TvynXDataPowerRange::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fdiameter.Clear();
    fminDiameter = 0;
    fUseMaxMeridian = fUseCylinder = fUseCylinderPart = fUseAddition = fUsePrism = false;
    fUseDiameter = fUseMinDiameter = false;
    fmaxMeridianFrom = fmaxMeridianTo = fcylinderFrom = fcylinderTo = 0;
    fadditionFrom = fadditionTo = fprismFrom = fprismTo = 0;
    fcylinderPartFrom = fcylinderPartTo = 0;
}

bool TvynXDataPowerRange::InRange(const Tvyn6Durchmesser& aDM, double aSph, double aCyl, double aAdd,
                                  double aPrism) const
{
    return InDiameterRange(aDM) && InMeridianRange(aSph, aCyl) && InCylRange(aCyl) && InAddRange(aAdd)
           && InPrismRange(aPrism);
}

bool TvynXDataPowerRange::InRangeRm2(const Tvyn6Durchmesser& aDM, double aSph, double aCyl) const
{
    return InRange(aDM, aSph, aCyl, 0, 0);
}

bool TvynXDataPowerRange::InDiameterRange(const Tvyn6Durchmesser& aDM) const
{
    if (!fUseDiameter)
        return true;
    if (!fUseMinDiameter)
        return aDM.SameAs(fdiameter);
    return Tvyn6Durchmesser::InDiameterRange(aDM, fdiameter, fminDiameter);
}

bool TvynXDataPowerRange::InMeridianRange(double aSph, double aCyl) const
{
    if (!fUseMaxMeridian)
        return true;
    if (fUseCylinderPart)
        return TVynxRefractionRange::InRange(aSph, aCyl, fmaxMeridianFrom, fmaxMeridianTo, fcylinderFrom,
                                             fcylinderTo, fcylinderPartFrom, fcylinderPartTo);
    return IsBetween(aSph, fmaxMeridianFrom, fmaxMeridianTo);
}

bool TvynXDataPowerRange::InCylRange(double aCyl) const
{
    if (!fUseCylinder)
        return true;
    return IsBetween(aCyl, fcylinderFrom, fcylinderTo) || IsBetween(-aCyl, fcylinderFrom, fcylinderTo);
}

bool TvynXDataPowerRange::InAddRange(double aAdd) const
{
    return !fUseAddition || IsBetween(aAdd, fadditionFrom, fadditionTo);
}

bool TvynXDataPowerRange::InPrismRange(double aPrism) const
{
    return !fUsePrism || IsBetween(aPrism, fprismFrom, fprismTo);
}

bool TvynXDataPowerRange::CanUseAsRm2RangeForOptionPriceGroupMatching() const
{
    return fdiameter.IsEmpty() && !fUsePrism;
}

bool TvynXDataPowerRange::CanUseAsRm2RangeForBaseCurve() const
{
    return !fdiameter.IsEmpty() && !fUsePrism && !fUseAddition;
}

namespace {

// bstEgal/bemEgal (0) without window or with one bound zero; 1 for two zero
// bounds; 2 for two non-zero bounds.
int KindOfWindow(bool aUsed, double aFrom, double aTo)
{
    if (!aUsed)
        return 0;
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
    return kinds[KindOfWindow(fUseCylinder, fcylinderFrom, fcylinderTo)];
}

Tvyn6BeschichtungEinMehr TvynXDataPowerRange::EinMehrstaerken() const
{
    static const Tvyn6BeschichtungEinMehr kinds[] = {bemEgal, bemEinstaerken, bemMehrstaerken};
    return kinds[KindOfWindow(fUseAddition, fadditionFrom, fadditionTo)];
}

TB2BCatalogPowerRange TvynXDataPowerRange::asB2BCatalogPowerRange() const
{
    TB2BCatalogPowerRange result;
    result.Clear();
    if (fUseDiameter) {
        result.useDiameter = true;
        result.diameter = Tvyn6TJ9EnumProcs::CatalogDiameterFromVyn6Durchmesser(fdiameter);
        if (fUseMinDiameter) {
            result.useMinDiameter = true;
            result.minDiameter.physical = fminDiameter;
        }
    }
    if (fUseMaxMeridian) {
        result.UseMaxMeridian = true;
        result.maxMeridian.fromValue = TB2BCatalogDptValue(fmaxMeridianFrom);
        result.maxMeridian.toValue = TB2BCatalogDptValue(fmaxMeridianTo);
    }
    if (fUseCylinder) {
        result.UseCylinder = true;
        result.cylinder.fromValue = TB2BCatalogDptValue(fcylinderFrom);
        result.cylinder.toValue = TB2BCatalogDptValue(fcylinderTo);
    }
    if (fUseCylinderPart) {
        result.UseCylinderPart = true;
        result.cylinderPart.fromValue.SetValue(fcylinderPartFrom);
        result.cylinderPart.toValue.SetValue(fcylinderPartTo);
    }
    if (fUseAddition) {
        result.UseAddition = true;
        result.addition.fromValue = TB2BCatalogDptValue(fadditionFrom);
        result.addition.toValue = TB2BCatalogDptValue(fadditionTo);
    }
    if (fUsePrism) {
        result.UsePrism = true;
        result.prism.fromValue = TB2BCatalogDptValue(fprismFrom);
        result.prism.toValue = TB2BCatalogDptValue(fprismTo);
    }
    return result;
}

void TvynXDataPowerRange::SetasB2BCatalogPowerRange(const TB2BCatalogPowerRange& aValue)
{
    Changed();
    fUseDiameter = aValue.useDiameter;
    fdiameter = Tvyn6TJ9EnumProcs::Vyn6DurchmesserFromCatalogDiameter(aValue.diameter);
    fUseMinDiameter = aValue.useMinDiameter;
    fminDiameter = aValue.minDiameter.physical;
    fUseMaxMeridian = aValue.UseMaxMeridian;
    if (fUseMaxMeridian) {
        fmaxMeridianFrom = aValue.maxMeridian.fromValue.Value();
        fmaxMeridianTo = aValue.maxMeridian.toValue.Value();
    }
    fUseCylinder = aValue.UseCylinder;
    if (fUseCylinder) {
        fcylinderFrom = aValue.cylinder.fromValue.Value();
        fcylinderTo = aValue.cylinder.toValue.Value();
    }
    fUseCylinderPart = aValue.UseCylinderPart;
    if (fUseCylinderPart) {
        fcylinderPartFrom = aValue.cylinderPart.fromValue.Value();
        fcylinderPartTo = aValue.cylinderPart.toValue.Value();
    }
    fUseAddition = aValue.UseAddition;
    if (fUseAddition) {
        fadditionFrom = aValue.addition.fromValue.Value();
        fadditionTo = aValue.addition.toValue.Value();
    }
    fUsePrism = aValue.UsePrism;
    if (fUsePrism) {
        fprismFrom = aValue.prism.fromValue.Value();
        fprismTo = aValue.prism.toValue.Value();
    }
}

Tvyn6Durchmesser TvynXDataPowerRange::Rm2Durchmesser() const
{
    if (!fUseDiameter)
        RaiseKvException(u"TvynXDataPowerRange.Rm2Durchmesser"_s, u"UseDiameter = false"_s);
    return fdiameter;
}

double TvynXDataPowerRange::Rm2SphVon() const
{
    return fUseMaxMeridian ? fmaxMeridianFrom : 0;
}

double TvynXDataPowerRange::Rm2SphBis() const
{
    return fUseMaxMeridian ? fmaxMeridianTo : 99;
}

double TvynXDataPowerRange::Rm2CylVon() const
{
    return fUseCylinder ? fcylinderFrom : 0;
}

double TvynXDataPowerRange::Rm2CylBis() const
{
    return fUseCylinder ? fcylinderTo : 99;
}

int TvynXDataPowerRange::Rm2CylWirkVon() const
{
    return fUseCylinderPart ? fcylinderPartFrom : 0;
}

int TvynXDataPowerRange::Rm2CylWirkBis() const
{
    return fUseCylinderPart ? fcylinderPartTo : 100;
}

Tvyn6Durchmesser TvynXDataPowerRange::Rm2KleinsterDM() const
{
    if (!fUseMinDiameter)
        return Tvyn6Durchmesser::Cleared();
    return Tvyn6Durchmesser::Create(fminDiameter, fminDiameter + fdiameter.DiameterDiff(),
                                    fdiameter.Elliptisch());
}

int TvynXDataPowerRange::Rm2AbstufungZumKleinstenDM() const
{
    return fUseMinDiameter ? 1 : 0;
}

TvynXDataPowerRangeListe* TvynXDataPowerRange::ParentPowerRangeListe(bool aRaiseIfNil) const
{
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
    return AppendItem(vynxCreate<TvynXDataPowerRange>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

bool TvynXDataPowerRangeListe::InRange(const Tvyn6Durchmesser& aDM, double aSph, double aCyl, double aAdd,
                                       double aPrism) const
{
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
    TvynXDataPowerRange* range = AddPowerRange();
    range->SetasB2BCatalogPowerRange(aB2BCatalogPowerRange);
    return range;
}

Tvyn6BeschichtungSphTorSet TvynXDataPowerRangeListe::Rm2SphaerischTorisch() const
{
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
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->SphaerischTorisch() != bstEgal)
            return false;
    return true;
}

bool TvynXDataPowerRangeListe::Rm2EinMehrEgal() const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->EinMehrstaerken() != bemEgal)
            return false;
    return true;
}

void TvynXDataPowerRangeListe::CopyFrom(const TvynXDataPowerRangeListe& aPowerRangeListe)
{
    const int count = aPowerRangeListe.Count();  // the list may be this one
    for (int i = 0; i < count; ++i)
        AddPowerRange()->CopyValuesFrom(*aPowerRangeListe.Items(i));
}

void TvynXDataPowerRange::CopyValuesFrom(const TvynXDataPowerRange& aSource)
{
    // What the XML form carries: each part's flag, its values only when on.
    ClearData(false);
    SetEditDate(aSource.EditDate());
    fUseDiameter = aSource.fUseDiameter;
    fUseMinDiameter = fUseDiameter && aSource.fUseMinDiameter;
    if (fUseDiameter)
        fdiameter = aSource.fdiameter;
    if (fUseMinDiameter)
        fminDiameter = aSource.fminDiameter;
    auto pair = [](bool aUsed, double& aFrom, double aFromValue, double& aTo, double aToValue) {
        if (aUsed) {
            aFrom = aFromValue;
            aTo = aToValue;
        }
    };
    fUseMaxMeridian = aSource.fUseMaxMeridian;
    pair(fUseMaxMeridian, fmaxMeridianFrom, aSource.fmaxMeridianFrom, fmaxMeridianTo, aSource.fmaxMeridianTo);
    fUseCylinder = aSource.fUseCylinder;
    pair(fUseCylinder, fcylinderFrom, aSource.fcylinderFrom, fcylinderTo, aSource.fcylinderTo);
    fUseCylinderPart = aSource.fUseCylinderPart;
    if (fUseCylinderPart) {
        fcylinderPartFrom = aSource.fcylinderPartFrom;
        fcylinderPartTo = aSource.fcylinderPartTo;
    }
    fUseAddition = aSource.fUseAddition;
    pair(fUseAddition, fadditionFrom, aSource.fadditionFrom, fadditionTo, aSource.fadditionTo);
    fUsePrism = aSource.fUsePrism;
    pair(fUsePrism, fprismFrom, aSource.fprismFrom, fprismTo, aSource.fprismTo);
}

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
    fUseMaxMeridian = aValue;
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
    fUseCylinder = aValue;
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
    fUseCylinderPart = aValue;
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
    fUseAddition = aValue;
    Changed();
}

void TvynXDataPowerRange::SetAdditionFrom(double aValue)
{
    fadditionFrom = aValue;
    Changed();
}

void TvynXDataPowerRange::SetAdditionTo(double aValue)
{
    fadditionTo = aValue;
    Changed();
}

void TvynXDataPowerRange::SetUsePrism(bool aValue)
{
    fUsePrism = aValue;
    Changed();
}

void TvynXDataPowerRange::SetPrismFrom(double aValue)
{
    fprismFrom = aValue;
    Changed();
}

void TvynXDataPowerRange::SetPrismTo(double aValue)
{
    fprismTo = aValue;
    Changed();
}

void TvynXDataPowerRange::SetUseDiameter(bool aValue)
{
    fUseDiameter = aValue;
    Changed();
}

void TvynXDataPowerRange::SetUseMinDiameter(bool aValue)
{
    fUseMinDiameter = aValue;
    Changed();
}

void TvynXDataPowerRange::SetCylinder(double aFrom, double aTo)
{
    fUseCylinder = true;
    fcylinderFrom = aFrom;
    fcylinderTo = aTo;
    Changed();
}

void TvynXDataPowerRange::SetAddition(double aFrom, double aTo)
{
    fUseAddition = true;
    fadditionFrom = aFrom;
    fadditionTo = aTo;
    Changed();
}

void TvynXDataPowerRange::Changed()
{
    NoteLookupChange(Rootvyn6Dataobject());
}
