#include "model/coatings/price_matchings.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/lookup_changes.h"
#include "model/core/data_object.h"
#include "model/core/value_sets.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/lenses/power_ranges.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const Tvyn6MaterialSet kRealMaterials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};

Tvyn6MaterialSet WithoutEgal(Tvyn6MaterialSet aSet)
{
    aSet.Exclude(emegal);
    return aSet;
}

// Sorted without regard to case, each text once.
QStringList SortedUnique(const QStringList& aTexts)
{
    TStringList sorted(true, dupIgnore);
    sorted.AddStrings(aTexts);
    return sorted.ToQStringList();
}

} // namespace

// ---------------------------------------------------------------------------
// TvynXDataOptionPriceGroupMatching

TvynXDataOptionPriceGroupMatching::TvynXDataOptionPriceGroupMatching(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                     ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId && aRootvyn6Dataobject != nullptr)
{
    const bool withId = aRootvyn6Dataobject != nullptr;
    fMaterialPropertyIds = vynxCreate<Tvyn6DataIdList>(aRootvyn6Dataobject, this, withId);
    fMaterialPropertyIds->SetXmlTagname(u"MPID"_s);
    fLenscodes = vynxCreate<Tvyn6DataStringDictionary>(aRootvyn6Dataobject, this, withId);
    fLenscodes->SetXmlTagname(u"LECO"_s);
    fLenscodes->SetXmlSubTagName(u"CODE"_s);
    fLensGroupIds = vynxCreate<Tvyn6DataIdList>(aRootvyn6Dataobject, this, withId);
    fLensGroupIds->SetXmlTagname(u"LGID"_s);
    fOptioncodes = vynxCreate<Tvyn6DataStringDictionary>(aRootvyn6Dataobject, this, withId);
    fOptioncodes->SetXmlTagname(u"OPCO"_s);
    fOptioncodes->SetXmlSubTagName(u"CODE"_s);
    fPowerRanges = std::make_unique<TvynXDataPowerRangeListe>(aRootvyn6Dataobject, this);
}

TvynXDataOptionPriceGroupMatching::~TvynXDataOptionPriceGroupMatching() = default;

void TvynXDataOptionPriceGroupMatching::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"GUID"_s, fMatchingGuid, true, true);
    WriteXmlElement(aStream, u"BEZ"_s, fBezeichnung, true, true);
    WriteXmlIntElement(aStream, u"GFKF"_s, fGueltigFuerKatalogFormat.AsInteger(), false);
    for (Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        if (fMaterial.Contains(material))
            WriteXmlIntElement(aStream, u"MAT"_s, Tvyn6MaterialHelper::AsIndex(material), false);
    fMaterialPropertyIds->SaveToXmlStream(aStream);
    fLenscodes->SaveToXmlStream(aStream);
    fLensGroupIds->SaveToXmlStream(aStream);
    fOptioncodes->SaveToXmlStream(aStream);
    fPowerRanges->SaveToXmlStream(aStream);
}

void TvynXDataOptionPriceGroupMatching::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                    const QString& aElementPath, const QString& aElement,
                                                    const QString& aValue, const QString& AttribName,
                                                    const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        ModelXmlNode* const children[] = {fMaterialPropertyIds.get(), fLenscodes.get(), fLensGroupIds.get(),
                                          fOptioncodes.get(), fPowerRanges.get()};
        for (ModelXmlNode* child : children)
            if (vynxSameTag(aElement, child->xmlTagName())) {
                child->SetXmlparser(Sender, this);
                return;
            }
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "GUID"_L1))
        SetMatchingGuid(aValue);
    else if (vynxSameTag(aElement, "BEZ"_L1))
        SetBezeichnung(aValue);
    else if (vynxSameTag(aElement, "GFKF"_L1))
        SetGueltigFuerKatalogFormat(TvynxKatalogFormatVerwendung::EnumFromInteger(StrToIntOrZero(aValue), false));
    else if (vynxSameTag(aElement, "MAT"_L1)) {
        Tvyn6MaterialSet materials = fMaterial;
        materials.Include(Tvyn6MaterialHelper::TypeFromIndexString(aValue));
        SetMaterial(materials);
    }
}

void TvynXDataOptionPriceGroupMatching::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    if (fMatchingGuid.isEmpty())
        fMatchingGuid = NewGuidString();
    fBezeichnung.clear();
    fMaterial.Clear();
    fMaterialPropertyIds->ClearData(InitData);
    fLenscodes->ClearData(InitData);
    fLensGroupIds->ClearData(InitData);
    fOptioncodes->ClearData(InitData);
    fPowerRanges->ClearData(InitData);
    fGueltigFuerKatalogFormat = kfTj9Rm2;
}

QString TvynXDataOptionPriceGroupMatching::MatchingGuid() const
{
    if (fMatchingGuid.isEmpty())
        RaiseKvException(u"TvynXDataOptionPriceGroupMatching.MatchingGuid"_s,
                         u"fMatchingGuid darf niemals leer sein"_s);
    return fMatchingGuid;
}

void TvynXDataOptionPriceGroupMatching::SetMatchingGuid(const QString& aValue)
{
    fMatchingGuid = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void TvynXDataOptionPriceGroupMatching::SetBezeichnung(const QString& aValue)
{
    fBezeichnung = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void TvynXDataOptionPriceGroupMatching::SetMaterial(const Tvyn6MaterialSet& aValue)
{
    fMaterial = WithoutEgal(aValue);
    NoteLookupChange(Rootvyn6Dataobject());
}

void TvynXDataOptionPriceGroupMatching::SetGueltigFuerKatalogFormat(TvynxKatalogFormatVerwendungEnum aValue)
{
    fGueltigFuerKatalogFormat = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

int TvynXDataOptionPriceGroupMatching::OptionCodeCount() const
{
    return fOptioncodes->Count();
}

void TvynXDataOptionPriceGroupMatching::AddLensCode(const QString& aLensCode)
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root != nullptr && root->Glasliste()->GlasObjectByEdvCode(aLensCode, 1) != nullptr)
        fLenscodes->Add(aLensCode);
}

// ---- array views ----

QStringList TvynXDataOptionPriceGroupMatching::MaterialAsStringArray() const
{
    return vyn6MaterialSetAsStringArray(fMaterial);
}

void TvynXDataOptionPriceGroupMatching::SetMaterialAsStringArray(const QStringList& aNames)
{
    SetMaterial(vyn6MaterialSetFromStrings(aNames));
}

QList<int> TvynXDataOptionPriceGroupMatching::MaterialPropertyIdsAsArray() const
{
    return fMaterialPropertyIds->AsArray();
}

void TvynXDataOptionPriceGroupMatching::SetMaterialPropertyIdsAsArray(const QList<int>& aIds)
{
    QList<int> known;
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
        for (int id : aIds)
            if (root->MaterialEigenschaftliste()->MaterialEigenschaftObjectById(id) != nullptr)
                known.append(id);
    fMaterialPropertyIds->SetAsArray(known);
}

QStringList TvynXDataOptionPriceGroupMatching::MaterialPropertyNamesAsArray() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr ? root->MaterialEigenschaftliste()->MaterialEigenschaftNamesByIds(MaterialPropertyIdsAsArray())
                           : QStringList();
}

void TvynXDataOptionPriceGroupMatching::SetMaterialPropertyNamesAsArray(const QStringList& aNames)
{
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
        SetMaterialPropertyIdsAsArray(root->MaterialEigenschaftliste()->MaterialEigenschaftIdsByNames(aNames));
}

QList<int> TvynXDataOptionPriceGroupMatching::LensGroupIdsAsArray() const
{
    return fLensGroupIds->AsArray();
}

void TvynXDataOptionPriceGroupMatching::SetLensGroupIdsAsArray(const QList<int>& aIds)
{
    QList<int> known;
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
        for (int id : aIds)
            if (root->LensGroupList()->LensGroupObjectById(id) != nullptr)
                known.append(id);
    fLensGroupIds->SetAsArray(known);
}

QStringList TvynXDataOptionPriceGroupMatching::LensGroupNamesAsArray(int aIndex, TBezeichnungLangKurz aLangKurz) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr ? root->LensGroupList()->LensGroupNamesByIds(LensGroupIdsAsArray(), aIndex, aLangKurz)
                           : QStringList();
}

void TvynXDataOptionPriceGroupMatching::SetLensGroupNamesAsArray(int aIndex, TBezeichnungLangKurz aLangKurz,
                                                                 const QStringList& aNames)
{
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
        SetLensGroupIdsAsArray(root->LensGroupList()->LensGroupIdsByNames(aNames, aIndex, aLangKurz));
}

QStringList TvynXDataOptionPriceGroupMatching::LenscodesAsArray() const
{
    return fLenscodes->ToStringArray();
}

void TvynXDataOptionPriceGroupMatching::SetLenscodesAsArray(const QStringList& aCodes)
{
    fLenscodes->Clear();
    for (const QString& code : aCodes)
        AddLensCode(code);
}

QStringList TvynXDataOptionPriceGroupMatching::OptioncodesAsArray() const
{
    return fOptioncodes->ToStringArray();
}

void TvynXDataOptionPriceGroupMatching::SetOptioncodesAsArray(const QStringList& aCodes)
{
    fOptioncodes->Clear();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return;
    for (const QString& code : aCodes)
        if (root->Beschichtungsliste()->BeschichtungsObjectByEdvCode(code, 1) != nullptr)
            fOptioncodes->Add(code);
}

// ---- TJ9 and RM2 views ----

bool TvynXDataOptionPriceGroupMatching::TJ9UsesLenses() const
{
    return fLenscodes->Count() > 0 || fLensGroupIds->Count() > 0;
}

bool TvynXDataOptionPriceGroupMatching::TJ9UsesMaterialPropertyIds() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr || TJ9UsesLenses() || (fMaterial & kRealMaterials) == kRealMaterials)
        return false;
    const TvynxDataMaterialEigenschaftliste& properties = *root->MaterialEigenschaftliste();
    return fMaterial != properties.AllMaterialInList() && fMaterialPropertyIds->Count() != properties.Count()
           && (!fMaterial.IsEmpty() || fMaterialPropertyIds->Count() > 0);
}

QStringList TvynXDataOptionPriceGroupMatching::Tj9LenscodesAsArray(const Tvyn6DataAdresse* aAdresse) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr || !TJ9UsesLenses())
        return {};
    QStringList codes;
    const Tvyn6DataGlasliste& lenses = *root->Glasliste();
    const QList<int> groups = fLensGroupIds->AsArray();
    if (!groups.isEmpty())
        for (int i = 0; i < lenses.Count(); ++i) {
            const Tvyn6DataGlas* lens = lenses.Items(i);
            if (std::any_of(groups.begin(), groups.end(), [&](int aId) { return lens->ContainsLensGroupId(aId); }))
                codes.append(lens->GlasEdvCode1());
        }
    codes.append(fLenscodes->ToStringArray());
    codes = SortedUnique(codes);
    if (aAdresse != nullptr) {
        const Tvyn6DataLieferbareGlaeser* deliverable =
            const_cast<Tvyn6DataAdresse*>(aAdresse)->LieferbareGlaeserMitExportgruppenUpdate();
        codes.removeIf([&](const QString& aCode) { return !deliverable->IsGlasEdvCodeLieferbar(aCode); });
    }
    return codes;
}

QList<int> TvynXDataOptionPriceGroupMatching::Tj9MaterialPropertyIdsAsArray() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr || !TJ9UsesMaterialPropertyIds())
        return {};
    const TvynxDataMaterialEigenschaftliste& properties = *root->MaterialEigenschaftliste();
    QList<int> ids = properties.MaterialEigenschaftIdsByEigenschaft(fMaterial);
    for (int id : fMaterialPropertyIds->AsArray())
        if (!ids.contains(id) && properties.MaterialEigenschaftObjectById(id) != nullptr)
            ids.append(id);
    return ids;
}

Tvyn6MaterialSet TvynXDataOptionPriceGroupMatching::UsedMaterialFromTj9MaterialPropertyIds() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr ? root->MaterialEigenschaftliste()->UsedMaterialByIds(Tj9MaterialPropertyIdsAsArray())
                           : Tvyn6MaterialSet();
}

Tvyn6MaterialSet TvynXDataOptionPriceGroupMatching::UsedMaterialFromLenses(const Tvyn6DataAdresse* aAdresse) const
{
    Tvyn6MaterialSet result;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return result;
    for (const QString& code : Tj9LenscodesAsArray(aAdresse))
        if (const Tvyn6DataGlas* lens = root->Glasliste()->GlasObjectByEdvCode(code, 1))
            result.Include(lens->Material());
    return result;
}

Tvyn6MaterialSet TvynXDataOptionPriceGroupMatching::Rm2Material() const
{
    return UsedMaterialFromLenses(nullptr) | UsedMaterialFromTj9MaterialPropertyIds() | fMaterial;
}

bool TvynXDataOptionPriceGroupMatching::CanUseAsRm2Match() const
{
    return fGueltigFuerKatalogFormat != kfTj9 && fOptioncodes->Count() == 0
           && fPowerRanges->CanUseAsRm2RangeForOptionPriceGroupMatching();
}

bool TvynXDataOptionPriceGroupMatching::Tj9HoldsLensCode(const QString& aLensCode) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr || !TJ9UsesLenses())
        return false;
    if (fLenscodes->Count() > 0)
        for (const QString& code : fLenscodes->ToStringArray())
            if (code.compare(aLensCode, Qt::CaseInsensitive) == 0)
                return true;
    if (fLensGroupIds->Count() == 0)
        return false;
    const QList<int> groups = fLensGroupIds->AsArray();
    const Tvyn6DataGlasliste& lenses = *root->Glasliste();
    for (int i = 0; i < lenses.Count(); ++i) {
        const Tvyn6DataGlas* lens = lenses.Items(i);
        if (lens->GlasEdvCode1().compare(aLensCode, Qt::CaseInsensitive) == 0
            && std::any_of(groups.begin(), groups.end(), [&](int aId) { return lens->ContainsLensGroupId(aId); }))
            return true;
    }
    return false;
}

bool TvynXDataOptionPriceGroupMatching::ContainsLensCode(const QString& aLensCode) const
{
    for (const QString& code : fLenscodes->ToStringArray())
        if (code.compare(aLensCode, Qt::CaseInsensitive) == 0)
            return true;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const Tvyn6DataGlas* lens = root != nullptr ? root->Glasliste()->GlasObjectByEdvCode(aLensCode, 1) : nullptr;
    if (lens == nullptr)
        return false;
    const QList<int> groups = fLensGroupIds->AsArray();
    return std::any_of(groups.begin(), groups.end(), [&](int aId) { return lens->ContainsLensGroupId(aId); });
}

bool TvynXDataOptionPriceGroupMatching::IsValidNewBezeichnung(const QString& aBezeichnung) const
{
    if (aBezeichnung.isEmpty())
        return false;
    if (aBezeichnung.compare(fBezeichnung, Qt::CaseInsensitive) == 0)
        return true;
    const TvynXDataOptionPriceGroupMatchingListe* list = ParentOptionPriceGroupMatchingListe();
    if (list == nullptr)
        RaiseKvException(u"TvynXDataOptionPriceGroupMatching.IsValidNewBezeichnung"_s,
                         u"Parent <> TvynXDataOptionPriceGroupMatchingListe"_s);
    return list->MatchingObjectByName(aBezeichnung) == nullptr;
}

QString TvynXDataOptionPriceGroupMatching::MaterialKurzInfo() const
{
    QString text = vyn6MaterialSetAsString(fMaterial, u"; "_s);
    if (fMaterialPropertyIds->Count() > 0)
        text += u" - "_s + QString::number(fMaterialPropertyIds->Count()) + u" Materialeigenschaften"_s;
    return text;
}

QString TvynXDataOptionPriceGroupMatching::LensKurzInfo() const
{
    const QString groups = fLensGroupIds->Count() > 0 ? QString::number(fLensGroupIds->Count()) + u" Glasgruppen"_s
                                                       : QString();
    const QString lenses = fLenscodes->Count() > 0 ? QString::number(fLenscodes->Count()) + u" Gläser"_s : QString();
    return AppendWithSeparator(groups, u" - "_s, lenses);
}

QString TvynXDataOptionPriceGroupMatching::BezeichnungFromData(const Tvyn6DataAdresse* aAdresse) const
{
    const QStringList lenses = Tj9LenscodesAsArray(aAdresse);
    if (!lenses.isEmpty())
        return QString::number(lenses.size()) + u" GläserX"_s;
    const Tvyn6MaterialSet materials = Rm2Material();
    if ((materials & kRealMaterials) == kRealMaterials)
        return u"Alle Materialien"_s;
    return vyn6MaterialSetAsString(materials, u";"_s);
}

QString TvynXDataOptionPriceGroupMatching::PreiskombinationZeilenName() const
{
    return u"TJ9 -"_s + fBezeichnung;
}

void TvynXDataOptionPriceGroupMatching::DeleteNotExistingLensCodes()
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return;
    QStringList kept;
    bool removed = false;
    for (const QString& code : fLenscodes->ToStringArray()) {
        if (root->Glasliste()->GlasObjectByEdvCode(code, 1) != nullptr)
            kept.append(code);
        else
            removed = true;
    }
    if (removed)
        fLenscodes->SetStrings(kept);
}

TB2BCatalogOptionPriceSet TvynXDataOptionPriceGroupMatching::GetAsB2BCatalogOptionPriceSet(
    const Tvyn6DataAdresse* aAdresse, const QList<int>& aPreisbezeichnungsIds) const
{
    TB2BCatalogOptionPriceSet result;
    result.Clear();
    Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    QString name = BezeichnungFromData(aAdresse);
    if (name.isEmpty())
        name = coating != nullptr ? coating->GetBezeichnung(1, blkLang) : u"Unknown Data"_s;
    result.PriceSetName.SetValue(name);
    if (TJ9UsesLenses())
        result.matching.lensCodes.SetAsStringArray(Tj9LenscodesAsArray(aAdresse));
    if (TJ9UsesMaterialPropertyIds())
        result.matching.materialPropertyIds.SetAsIntegerArray(Tj9MaterialPropertyIdsAsArray());
    result.matching.optionCodes.SetAsStringArray(OptioncodesAsArray());
    for (int i = 0; i < fPowerRanges->Count(); ++i)
        result.matching.powerRanges.Add(fPowerRanges->Items(i)->asB2BCatalogPowerRange());
    if (coating != nullptr)
        for (int id : aPreisbezeichnungsIds) {
            const double price = coating->BeschichtungsPreisListe()->GetBeschichtungspreisValue(
                MatchingGuid(), TvynxBeschichtungsPreisRm2Prop::createEgal(), id, true);
            result.prices.Add(TB2BCatalogPricesItemRec(price, id));
        }
    return result;
}

void TvynXDataOptionPriceGroupMatching::SetasB2BCatalogOptionPriceSet(const TB2BCatalogOptionPriceSet& Value)
{
    Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    CheckArgumentNotNil(coating, u"TvynXDataOptionPriceGroupMatching.SetasB2BCatalogOptionPriceSet"_s,
                        u"lParentBeschichtung"_s);
    ClearData(false);
    if (!Value.matching.lensCodes.IsEmpty())
        SetLenscodesAsArray(Value.matching.lensCodes.AsStringArray());
    else if (Value.matching.materialPropertyIds.IsEmpty()) {
        if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
            SetMaterial(root->MaterialEigenschaftliste()->AllMaterialInList());
    } else
        SetMaterialPropertyIdsAsArray(Value.matching.materialPropertyIds.AsIntegerArray());
    SetOptioncodesAsArray(Value.matching.optionCodes.AsStringArray());
    for (int i = 0; i < Value.matching.powerRanges.Count(); ++i)
        fPowerRanges->AddPowerRange(Value.matching.powerRanges.GetpowerRange(i));
    for (int i = 0; i < Value.prices.Count(); ++i) {
        const TB2BCatalogPricesItemRec& item = Value.prices.Getprice(i);
        Tvyn6DataBeschichtungspreis* row = coating->BeschichtungsPreisListe()->GetBeschichtungspreis(
            MatchingGuid(), TvynxBeschichtungsPreisRm2Prop::createEgal(), item.AttribPriceFieldId, true);
        CheckArgumentNotNil(row, u"TvynXDataOptionPriceGroupMatching.SetasB2BCatalogOptionPriceSet"_s,
                            u"lBeschichtungspreis"_s);
        row->SetPreis(item.Value);
    }
    SetBezeichnung(BezeichnungFromData(nullptr));
}

TvynXDataOptionPriceGroupMatchingListe* TvynXDataOptionPriceGroupMatching::ParentOptionPriceGroupMatchingListe() const
{
    return dynamic_cast<TvynXDataOptionPriceGroupMatchingListe*>(Parent());
}

Tvyn6DataBeschichtung* TvynXDataOptionPriceGroupMatching::ParentBeschichtung() const
{
    const TvynXDataOptionPriceGroupMatchingListe* list = ParentOptionPriceGroupMatchingListe();
    return list != nullptr ? list->ParentBeschichtung() : nullptr;
}

// ---------------------------------------------------------------------------
// TvynXDataOptionPriceGroupMatchingListe

TvynXDataOptionPriceGroupMatchingListe::TvynXDataOptionPriceGroupMatchingListe(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                               ModelXmlNode* aParent)
    : TVynxObjectListOf<TvynXDataOptionPriceGroupMatching>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* TvynXDataOptionPriceGroupMatchingListe::AddItem()
{
    return AppendItem(vynxCreate<TvynXDataOptionPriceGroupMatching>(Rootvyn6Dataobject(), this, true));
}

void TvynXDataOptionPriceGroupMatchingListe::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                         const QString& aElementPath, const QString& aElement,
                                                         const QString& aValue, const QString& AttribName,
                                                         const QString& AttribValue)
{
    fxmlScanlineUsed = true;
    TVynxObjectListOf<TvynXDataOptionPriceGroupMatching>::xmlScanline(Sender, PartType, aElementPath, aElement,
                                                                      aValue, AttribName, AttribValue);
}

void TvynXDataOptionPriceGroupMatchingListe::ClearData(bool InitData)
{
    TVynxObjectListOf<TvynXDataOptionPriceGroupMatching>::ClearData(InitData);
}

TvynXDataOptionPriceGroupMatching* TvynXDataOptionPriceGroupMatchingListe::AddMatching(
    Tvyn6Material aMaterial, Tvyn6BeschichtungSphTor aSphTor, Tvyn6BeschichtungEinMehr aEinMehr)
{
    TvynXDataOptionPriceGroupMatching* matching = AddMatching();
    QString name = vyn6MaterialNameFromTyp(aMaterial);
    matching->SetMaterial({aMaterial});
    if (aSphTor != bstEgal || aEinMehr != bemEgal) {
        TvynXDataPowerRange* range = matching->PowerRanges()->AddPowerRange();
        if (aSphTor == bstSphaerisch) {
            range->SetCylinder(0, 0);
            name += u"/Sph"_s;
        } else if (aSphTor == bstTorisch) {
            range->SetCylinder(0.25, 99);
            name += u"/Tor"_s;
        }
        if (aEinMehr == bemEinstaerken) {
            range->SetAddition(0, 0);
            name += u"/Einst"_s;
        } else if (aEinMehr == bemMehrstaerken) {
            range->SetAddition(0.25, 99);
            name += u"/Mehrst"_s;
        }
    }
    matching->SetBezeichnung(name);
    return matching;
}

TvynXDataOptionPriceGroupMatching* TvynXDataOptionPriceGroupMatchingListe::MatchingObjectByGuid(
    const QString& aGuid) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->MatchingGuid().compare(aGuid, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

TvynXDataOptionPriceGroupMatching* TvynXDataOptionPriceGroupMatchingListe::MatchingObjectByName(
    const QString& aname) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Bezeichnung().compare(aname, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

QString TvynXDataOptionPriceGroupMatchingListe::MatchingNameByGuid(const QString& aGuid) const
{
    const TvynXDataOptionPriceGroupMatching* matching = MatchingObjectByGuid(aGuid);
    return matching != nullptr ? matching->Bezeichnung() : QString();
}

QString TvynXDataOptionPriceGroupMatchingListe::MatchingGuidByName(const QString& aname) const
{
    const TvynXDataOptionPriceGroupMatching* matching = MatchingObjectByName(aname);
    return matching != nullptr ? matching->MatchingGuid() : QString();
}

void TvynXDataOptionPriceGroupMatchingListe::MatchingNamesToStrings(TStringList& aStrings) const
{
    TStringList names(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        names.Add(Items(i)->Bezeichnung());
    aStrings.Clear();
    aStrings.AddStrings(names);
}

TvynXDataOptionPriceGroupMatching* TvynXDataOptionPriceGroupMatchingListe::OptimalTj9MatchingObjectForRm2Data(
    Tvyn6BeschichtungSphTor aSphaerischTorisch, Tvyn6BeschichtungEinMehr aMehrstaerken, Tvyn6Material aMaterial,
    const QString& aSonderPreisGlasEDV) const
{
    if (!aSonderPreisGlasEDV.isEmpty())
        for (int i = 0; i < Count(); ++i)
            if (Items(i)->CanUseAsRm2Match() && Items(i)->ContainsLensCode(aSonderPreisGlasEDV))
                return Items(i);
    for (int i = 0; i < Count(); ++i) {
        // The cheap tests first; the material's own set before the one
        // derived from lenses and material properties.
        const TvynXDataOptionPriceGroupMatching* matching = Items(i);
        if (matching->CanUseAsRm2Match() && matching->PowerRanges()->Rm2SphaerischTorisch().Contains(aSphaerischTorisch)
            && matching->PowerRanges()->Rm2EinMehrstaerken().Contains(aMehrstaerken)
            && (matching->Material().Contains(aMaterial) || matching->Rm2Material().Contains(aMaterial)))
            return Items(i);
    }
    return nullptr;
}

QString TvynXDataOptionPriceGroupMatchingListe::OptimalTj9MatchingGuidForRm2Data(
    Tvyn6BeschichtungSphTor aSphaerischTorisch, Tvyn6BeschichtungEinMehr aMehrstaerken, Tvyn6Material aMaterial,
    const QString& aSonderPreisGlasEDV) const
{
    const TvynXDataOptionPriceGroupMatching* matching =
        OptimalTj9MatchingObjectForRm2Data(aSphaerischTorisch, aMehrstaerken, aMaterial, aSonderPreisGlasEDV);
    return matching != nullptr ? matching->MatchingGuid() : QString();
}

bool TvynXDataOptionPriceGroupMatchingListe::Rm2SpHTorEgal() const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsRm2Match() && !Items(i)->PowerRanges()->Rm2SpHTorEgal())
            return false;
    return true;
}

bool TvynXDataOptionPriceGroupMatchingListe::Rm2EinMehrEgal() const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsRm2Match() && !Items(i)->PowerRanges()->Rm2EinMehrEgal())
            return false;
    return true;
}

void TvynXDataOptionPriceGroupMatchingListe::Rm2EgalKinds(bool& aSphTorEgal, bool& aEinMehrEgal) const
{
    aSphTorEgal = true;
    aEinMehrEgal = true;
    for (int i = 0; i < Count() && (aSphTorEgal || aEinMehrEgal); ++i)
        if (Items(i)->CanUseAsRm2Match()) {
            const TvynXDataPowerRangeListe& ranges = *Items(i)->PowerRanges();
            aSphTorEgal = aSphTorEgal && ranges.Rm2SpHTorEgal();
            aEinMehrEgal = aEinMehrEgal && ranges.Rm2EinMehrEgal();
        }
}

bool TvynXDataOptionPriceGroupMatchingListe::HasRm2SonderPreisGlas(const QString& aGlasEdv) const
{
    if (aGlasEdv.isEmpty())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsRm2Match() && Items(i)->Tj9HoldsLensCode(aGlasEdv))
            return true;
    return false;
}

Tvyn6MaterialSet TvynXDataOptionPriceGroupMatchingListe::Rm2MaterialSet() const
{
    Tvyn6MaterialSet result;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsRm2Match())
            result = result | Items(i)->Rm2Material();
    return result;
}

QStringList TvynXDataOptionPriceGroupMatchingListe::GetRm2SonderPreisGlasEDVCodes(const Tvyn6DataAdresse* aAdresse) const
{
    QStringList codes;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsRm2Match())
            codes.append(Items(i)->Tj9LenscodesAsArray(aAdresse));
    return SortedUnique(codes);
}

void TvynXDataOptionPriceGroupMatchingListe::DeleteNotExistingLensCodes()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->DeleteNotExistingLensCodes();
}

Tvyn6DataBeschichtung* TvynXDataOptionPriceGroupMatchingListe::ParentBeschichtung() const
{
    return dynamic_cast<Tvyn6DataBeschichtung*>(Parent());
}

// ---------------------------------------------------------------------------

QString Rm2PreiskombinationZeilenName(const Tvyn6Dataobject* aRoot, const TvynxBeschichtungsPreisRm2Prop& aKey)
{
    if (!aKey.SonderPreisGlasEDV.isEmpty()) {
        const Tvyn6DataGlas* lens =
            aRoot != nullptr ? aRoot->Glasliste()->GlasObjectByEdvCode(aKey.SonderPreisGlasEDV, 1) : nullptr;
        return u"RM2 - ("_s + aKey.SonderPreisGlasEDV + u") "_s
               + (lens != nullptr ? lens->GetBezeichnung(1, blkLang) : QString());
    }
    return u"RM2 - "_s
           + JoinArraySkipEmpty({vyn6MaterialNameFromTyp(aKey.Material),
                                 vyn6BeschichtungSphTorNameFromTyp(aKey.SphTor, true),
                                 vyn6BeschichtungEinMehrNameFromTyp(aKey.EinMehr, true)},
                                u" / "_s);
}
