/*
 * Keeps material properties (a name, a material class, an optical index, an Abbe number and a
 * specific weight, each with an id) and their list. Each property reads and writes its fields as
 * XML and converts to and from the TJ9 material record. The list finds entries by name, id,
 * material class or values and hands back arrays, id lists and name lists. It also creates entries
 * with unique names, either given or generated from the values. Changing a property's material
 * notes a lookup change on the root object, so loading, clearing with seeding, and creating
 * entries all trigger that note.
 */
#include "catalogue_rules/tj9/material_properties.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "catalogue_types/tj9/tj9_enum_procs.h"
#include "model/core/lookup_changes.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The same four classes that the list's ClearData seeds with one zero-valued property each.
Tvyn6MaterialSet vynxAllMaterialClasses()
{
    return {emSilikat, emKunststoff, emPolycarbonat, emTrivex};
}

namespace {

// -1, 0 or 1; values equal within the tolerance compare equal.
int CompareWithTolerance(double aA, double aB)
{
    if (SameValue(aA, aB))
        return 0;
    // Only reached when the two values differ beyond the tolerance, so a plain comparison gives
    // the sign.
    return aA < aB ? -1 : 1;
}

bool NameIn(const QString& aName, const QStringList& aNames)
{
    // Case-insensitive, so a name matches whatever the casing in the list.
    return aNames.contains(aName, Qt::CaseInsensitive);
}

} // namespace

// ---------------------------------------------------------------------------
// TvynxDataMaterialEigenschaft

TvynxDataMaterialEigenschaft::TvynxDataMaterialEigenschaft(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                           ModelXmlNode* aParent, bool CreateObjectId)
    : CatalogueIdItem(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataMaterialEigenschaft",
                      u"ParentMaterialEigenschaftliste")
{
}

// The material goes out as the helper's index and comes back through TypeFromIndex in xmlScanline,
// so the index mapping must stay the same in both directions. The numbers are written as data text
// and read back with StrToFloatAnySeparator.
void TvynxDataMaterialEigenschaft::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"BEZ01"_s, fBezeichnung, true, true);
    WriteXmlIntElement(aStream, u"ID"_s, Id(), false);
    WriteXmlIntElement(aStream, u"MAT"_s, Tvyn6MaterialHelper::IndexFromType(fMaterial), false);
    WriteXmlElement(aStream, u"OPIN"_s, FloatToDataText(false, fopticalIndex), false, false);
    WriteXmlElement(aStream, u"AB"_s, FloatToDataText(false, fabbe), false, false);
    WriteXmlElement(aStream, u"SPWE"_s, FloatToDataText(false, fspecificWeight), false, false);
}

void TvynxDataMaterialEigenschaft::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                               const QString& aElementPath, const QString& aElement,
                                               const QString& aValue, const QString& AttribName,
                                               const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // The base class has already seen the part; only value parts carry the fields below, and
    // unknown tags are ignored.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "BEZ01"_L1))
        fBezeichnung = aValue;
    else if (vynxSameTag(aElement, "ID"_L1))
        SetIdUnchecked(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "MAT"_L1))
        SetMaterial(Tvyn6MaterialHelper::TypeFromIndex(StrToIntOrZero(aValue)));
    else if (vynxSameTag(aElement, "OPIN"_L1))
        fopticalIndex = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "AB"_L1))
        fabbe = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "SPWE"_L1))
        fspecificWeight = StrToFloatAnySeparator(aValue);
}

// Name empty, silicate, all numbers 0 and id 0 set unchecked, the same state a property has before
// its tags are read.
void TvynxDataMaterialEigenschaft::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fBezeichnung.clear();
    fMaterial = emSilikat;
    fopticalIndex = 0.0;
    fabbe = 0.0;
    fspecificWeight = 0.0;
    SetIdUnchecked(0);
}

QString TvynxDataMaterialEigenschaft::MaterialStr() const
{
    return vyn6MaterialNameFromTyp(fMaterial);
}

void TvynxDataMaterialEigenschaft::SetMaterial(Tvyn6Material aValue)
{
    // The lookup change is noted on every material assignment, unlike the text setters below,
    // which store their numbers directly.
    fMaterial = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void TvynxDataMaterialEigenschaft::SetMaterialStr(const QString& aValue)
{
    SetMaterial(vyn6MaterialTypFromName(aValue));
}

QString TvynxDataMaterialEigenschaft::opticalIndexStr() const
{
    // Four decimals here, two for the Abbe number and the weight. AllOpticalIndexesToStrings uses
    // this text, so indexes that differ only after the fourth decimal show up as one entry there.
    return FloatToDecimalText(4, false, false, fopticalIndex);
}

void TvynxDataMaterialEigenschaft::SetopticalIndexStr(const QString& aValue)
{
    fopticalIndex = StrToFloatAnySeparator(aValue);
}

QString TvynxDataMaterialEigenschaft::abbeStr() const
{
    return FloatToDecimalText(2, false, false, fabbe);
}

void TvynxDataMaterialEigenschaft::SetabbeStr(const QString& aValue)
{
    fabbe = StrToFloatAnySeparator(aValue);
}

QString TvynxDataMaterialEigenschaft::specificWeightStr() const
{
    return FloatToDecimalText(2, false, false, fspecificWeight);
}

void TvynxDataMaterialEigenschaft::SetspecificWeightStr(const QString& aValue)
{
    fspecificWeight = StrToFloatAnySeparator(aValue);
}

// Only the material and the three numbers go into the record; name and id are not part of it.
TB2BCatalogLensMaterialProperty TvynxDataMaterialEigenschaft::MaterialEigenschaftTj9() const
{
    TB2BCatalogLensMaterialProperty result;
    result.material = Tvyn6TJ9EnumProcs::MaterialTypeEnumFromVyn6Material(fMaterial);
    result.opticalIndex = fopticalIndex;
    result.abbe = fabbe;
    result.specificWeight = fspecificWeight;
    return result;
}

void TvynxDataMaterialEigenschaft::SetMaterialEigenschaftTj9(const TB2BCatalogLensMaterialProperty& aValue)
{
    // SetMaterial notes a lookup change; name and id stay unchanged.
    SetMaterial(Tvyn6TJ9EnumProcs::Vyn6MaterialFromMaterialTypeEnum(aValue.material));
    fopticalIndex = aValue.opticalIndex;
    fabbe = aValue.abbe;
    fspecificWeight = aValue.specificWeight;
}

TvynxDataMaterialEigenschaftliste* TvynxDataMaterialEigenschaft::ParentMaterialEigenschaftliste() const
{
    // Null when the parent is not a material property list.
    return dynamic_cast<TvynxDataMaterialEigenschaftliste*>(Parent());
}

bool TvynxDataMaterialEigenschaft::MatchMaterialEigenschaften(Tvyn6Material aMaterial, double aSpecificWeight,
                                                              double aAbbe, double aOpticalIndex) const
{
    // The material must match exactly, and the three numbers match within the SameValue tolerance.
    // Name and id are not compared.
    return fMaterial == aMaterial && SameValue(fspecificWeight, aSpecificWeight) && SameValue(fabbe, aAbbe)
           && SameValue(fopticalIndex, aOpticalIndex);
}

TvynxDataAccessMaterialProperty TvynxDataMaterialEigenschaft::asDataAccessMaterialProperty() const
{
    // The access record gets id, name, material, material name and optical index, but neither Abbe
    // number nor weight.
    return TvynxDataAccessMaterialProperty::Create(Id(), fBezeichnung, fMaterial, MaterialStr(), fopticalIndex);
}

// ---------------------------------------------------------------------------
// TvynxDataMaterialEigenschaftSimpleList

void TvynxDataMaterialEigenschaftSimpleList::SortByMaterialOpticalIndex()
{
    // A merge sort: the tolerance makes "equal" intransitive, which an
    // introsort may not be given.
    std::stable_sort(fItems.begin(), fItems.end(),
                     [](const TvynxDataMaterialEigenschaft* a, const TvynxDataMaterialEigenschaft* b) {
                         // Orders by material class, then optical index, then specific weight. For
                         // example, two plastic entries with indexes 1.5 and 1.6 sort the 1.5
                         // first. When their indexes are equal within the tolerance, the lighter
                         // one comes first.
                         if (a->Material() != b->Material())
                             return a->Material() < b->Material();
                         if (const int c = CompareWithTolerance(a->opticalIndex(), b->opticalIndex()))
                             return c < 0;
                         return CompareWithTolerance(a->specificWeight(), b->specificWeight()) < 0;
                     });
}

// ---------------------------------------------------------------------------
// TvynxDataMaterialEigenschaftliste

TvynxDataMaterialEigenschaftliste::TvynxDataMaterialEigenschaftliste(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                     ModelXmlNode* aParent)
    : CatalogueIdListOf<TvynxDataMaterialEigenschaft>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* TvynxDataMaterialEigenschaftliste::AddItem()
{
    // A new entry gets an object id only when the list has a root object.
    return AppendItem(vynxCreate<TvynxDataMaterialEigenschaft>(Rootvyn6Dataobject(), this,
                                                               Rootvyn6Dataobject() != nullptr));
}

void TvynxDataMaterialEigenschaftliste::ClearData(bool InitData)
{
    TCustomVynxObjectList::ClearData(InitData);
    // Without InitData the list stays empty. With it, each material class gets one property with
    // zero values and a generated name, and CheckIds then runs over the seeded ids.
    if (!InitData)
        return;
    for (Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        AddMaterialEigenschaft(material, 0.0, 0.0, 0.0);
    CheckIds();
}

TvynxDataMaterialEigenschaft* TvynxDataMaterialEigenschaftliste::MaterialEigenschaftObjectByName(
    const QString& aName) const
{
    // An empty name never matches, even if some entry has an empty name. Otherwise the first
    // case-insensitive match in list order wins.
    if (aName.isEmpty())
        return nullptr;
    return FirstItem([&](const TvynxDataMaterialEigenschaft& a) {
        return a.Bezeichnung().compare(aName, Qt::CaseInsensitive) == 0;
    });
}

int TvynxDataMaterialEigenschaftliste::MaterialEigenschaftIdByName(const QString& aName) const
{
    const TvynxDataMaterialEigenschaft* property = MaterialEigenschaftObjectByName(aName);
    // 0 when the name is unknown, which is also the id of a cleared property.
    return property != nullptr ? property->Id() : 0;
}

QString TvynxDataMaterialEigenschaftliste::MaterialEigenschaftNameById(int aId) const
{
    const TvynxDataMaterialEigenschaft* property = ItemById(aId);
    // An empty text when no entry has the id.
    return property != nullptr ? property->Bezeichnung() : QString();
}

TvynxDataMaterialEigenschaft* TvynxDataMaterialEigenschaftliste::FirstMaterialEigenschaftFromVyn6Material(
    Tvyn6Material aMaterial) const
{
    return FirstItem([&](const TvynxDataMaterialEigenschaft& a) { return a.Material() == aMaterial; });
}

TvynxDataMaterialEigenschaft* TvynxDataMaterialEigenschaftliste::MaterialEigenschaftObjectByData(
    Tvyn6Material aMaterial, bool aCreate, double aSpecificWeight, double aAbbe, double aOpticalIndex)
{
    // The first entry whose values match within the tolerance wins. Only when none matches and
    // aCreate is set is a new entry added, under a generated unique name; otherwise the result is
    // null.
    if (auto* found = FirstItem([&](const TvynxDataMaterialEigenschaft& a) {
            return a.MatchMaterialEigenschaften(aMaterial, aSpecificWeight, aAbbe, aOpticalIndex);
        }))
        return found;
    return aCreate ? AddMaterialEigenschaft(aMaterial, aSpecificWeight, aAbbe, aOpticalIndex) : nullptr;
}

void TvynxDataMaterialEigenschaftliste::MaterialEigenschaftObjectsByMaterialSet(
    const Tvyn6MaterialSet& aMaterialSet, TvynxDataMaterialEigenschaftSimpleList& aList) const
{
    // aList is emptied first, then filled in list order with the entries whose class is in the
    // set.
    aList.Clear();
    for (TvynxDataMaterialEigenschaft* property :
         Filter([&](const TvynxDataMaterialEigenschaft& a) { return aMaterialSet.Contains(a.Material()); }))
        aList.Add(property);
}

QList<TvynxDataMaterialEigenschaft*> TvynxDataMaterialEigenschaftliste::AllMaterialEigenschaftToObjectArray() const
{
    return Filter([](const TvynxDataMaterialEigenschaft&) { return true; });
}

QList<TvynxDataMaterialEigenschaft*> TvynxDataMaterialEigenschaftliste::AllMaterialEigenschaftToObjectArray(
    Tvyn6Material aMaterial) const
{
    return Filter([&](const TvynxDataMaterialEigenschaft& a) { return a.Material() == aMaterial; });
}

QList<TvynxDataMaterialEigenschaft*> TvynxDataMaterialEigenschaftliste::MaterialEigenschaftObjectArrayByNames(
    const QStringList& aNames) const
{
    // Names match case-insensitively. The result follows list order, not the order of aNames, and
    // a name given twice does not add an entry twice.
    return Filter([&](const TvynxDataMaterialEigenschaft& a) { return NameIn(a.Bezeichnung(), aNames); });
}

void TvynxDataMaterialEigenschaftliste::MaterialEigenschaftObjectsByNames(
    const QStringList& aNames, TvynxDataMaterialEigenschaftSimpleList& aList) const
{
    aList.Clear();
    for (TvynxDataMaterialEigenschaft* property : MaterialEigenschaftObjectArrayByNames(aNames))
        aList.Add(property);
}

QList<int> TvynxDataMaterialEigenschaftliste::MaterialEigenschaftIdsByNames(const QStringList& aNames) const
{
    QList<int> result;
    for (const TvynxDataMaterialEigenschaft* property : MaterialEigenschaftObjectArrayByNames(aNames))
        result.append(property->Id());
    return result;
}

QStringList TvynxDataMaterialEigenschaftliste::MaterialEigenschaftNamesByIds(const QList<int>& aIds) const
{
    QStringList result;
    for (const TvynxDataMaterialEigenschaft* property : ItemsByIds(aIds))
        result.append(property->Bezeichnung());
    return result;
}

QList<int> TvynxDataMaterialEigenschaftliste::MaterialEigenschaftIdsByEigenschaft(
    const Tvyn6MaterialSet& aMaterialSet) const
{
    return MaterialEigenschaftIdsByEigenschaft(aMaterialSet, 0.0);
}

// An optical index of 0 turns the index filter off; the one-set overload passes exactly that. For
// example, plastic with 1.6 returns the ids of the plastic entries whose index equals 1.6 within
// the tolerance.
QList<int> TvynxDataMaterialEigenschaftliste::MaterialEigenschaftIdsByEigenschaft(
    const Tvyn6MaterialSet& aMaterialSet, double aOpticalIndex) const
{
    QList<int> result;
    for (int i = 0; i < Count(); ++i) {
        const TvynxDataMaterialEigenschaft* property = Items(i);
        if (aMaterialSet.Contains(property->Material())
            && (aOpticalIndex == 0.0 || SameValue(property->opticalIndex(), aOpticalIndex)))
            result.append(property->Id());
    }
    return result;
}

Tvyn6MaterialSet TvynxDataMaterialEigenschaftliste::UsedMaterialByIds(const QList<int>& aIds) const
{
    // Collected as a set, so several properties of one class add that class once.
    Tvyn6MaterialSet result;
    for (const TvynxDataMaterialEigenschaft* property : ItemsByIds(aIds))
        result.Include(property->Material());
    return result;
}

Tvyn6MaterialSet TvynxDataMaterialEigenschaftliste::AllMaterialInList() const
{
    Tvyn6MaterialSet result;
    for (int i = 0; i < Count(); ++i)
        result.Include(Items(i)->Material());
    return result;
}

void TvynxDataMaterialEigenschaftliste::AllMaterialInListToStrings(TStringList& aStrings) const
{
    QStringList names;
    vyn6MaterialSetToStrings(names, AllMaterialInList());
    aStrings.Assign(names);
}

void TvynxDataMaterialEigenschaftliste::AllOpticalIndexesToStrings(TStringList& aStrings) const
{
    // The list is built with dupIgnore, so entries whose four-decimal texts are equal add their
    // text once.
    TStringList indexes(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        indexes.Add(Items(i)->opticalIndexStr());
    aStrings.Assign(indexes);
}

void TvynxDataMaterialEigenschaftliste::MaterialEigenschaftNamenToStrings(TStringList& aStrings, bool aAddEmpty,
                                                                         const Tvyn6MaterialSet& aMaterialSet) const
{
    aStrings.Assign(MaterialEigenschaftNamenAsArray(aAddEmpty, aMaterialSet));
}

QStringList TvynxDataMaterialEigenschaftliste::MaterialEigenschaftNamenAsArray(
    bool aAddEmpty, const Tvyn6MaterialSet& aMaterialSet) const
{
    // Picks the entries by class, sorts them by material, index and weight, and returns their
    // names, after an empty first entry when aAddEmpty is set.
    TvynxDataMaterialEigenschaftSimpleList properties;
    MaterialEigenschaftObjectsByMaterialSet(aMaterialSet, properties);
    properties.SortByMaterialOpticalIndex();
    QStringList result;
    if (aAddEmpty)
        result.append(QString());
    for (const TvynxDataMaterialEigenschaft* property : properties)
        result.append(property->Bezeichnung());
    return result;
}

TvynxDataAccessMaterialProperties TvynxDataMaterialEigenschaftliste::asDataAccessMaterialProperties(
    const Tvyn6MaterialSet& aMaterialSet) const
{
    TvynxDataAccessMaterialProperties result;
    // List order, keeping only entries whose class is in the set.
    for (int i = 0; i < Count(); ++i)
        if (aMaterialSet.Contains(Items(i)->Material()))
            result.AddData(Items(i)->asDataAccessMaterialProperty());
    return result;
}

TvynxDataMaterialEigenschaft* TvynxDataMaterialEigenschaftliste::AddMaterialEigenschaft()
{
    // Adds an entry with no name or values set; the overload below fills them in.
    return static_cast<TvynxDataMaterialEigenschaft*>(AddItem());
}

TvynxDataMaterialEigenschaft* TvynxDataMaterialEigenschaftliste::AddMaterialEigenschaft(
    const QString& aName, bool aRename, double aSpecificWeight, double aAbbe, double aOpticalIndex,
    Tvyn6Material aMaterial)
{
    // An empty name is replaced by a generated proposal, which is already unique. With aRename, a
    // given name is moved to a free numbered name when it is taken. Without aRename, a taken name
    // reaches the check below and raises.
    QString name = aName;
    if (name.isEmpty())
        name = MaterialEigenschaftBezeichnungVorschlag(aMaterial, aSpecificWeight, aAbbe, aOpticalIndex);
    if (aRename)
        name = MaterialEigenschaftBezeichnungGetValidName(name);
    // The check runs before anything is appended, so a failed call leaves the list unchanged.
    if (MaterialEigenschaftObjectByName(name) != nullptr)
        RaiseKvException(u"TvynxDataMaterialEigenschaftliste.AddMaterialEigenschaft"_s,
                         u"Bezeichnung schon vorhanden"_s);
    // The id is taken before the new entry is appended, so the new entry does not take part in
    // finding it.
    const int id = NextFreeId();
    TvynxDataMaterialEigenschaft* property = AddMaterialEigenschaft();
    property->SetBezeichnung(name);
    property->SetId(id);
    property->SetMaterial(aMaterial);
    property->SetspecificWeight(aSpecificWeight);
    property->Setabbe(aAbbe);
    property->SetopticalIndex(aOpticalIndex);
    return property;
}

TvynxDataMaterialEigenschaft* TvynxDataMaterialEigenschaftliste::AddMaterialEigenschaft(
    Tvyn6Material aMaterial, double aSpecificWeight, double aAbbe, double aOpticalIndex)
{
    // The proposal is already unique in the list, so this path does not reach the duplicate
    // exception.
    return AddMaterialEigenschaft(QString(), false, aSpecificWeight, aAbbe, aOpticalIndex, aMaterial);
}

QString TvynxDataMaterialEigenschaftliste::MaterialEigenschaftBezeichnungVorschlag(
    Tvyn6Material aMaterial, double aSpecificWeight, double aAbbe, double aOpticalIndex) const
{
    // Material name, then " I:" index, " A:" Abbe number and " G:" weight, each as data text, then
    // made unique in the list.
    const QString proposal = vyn6MaterialNameFromTyp(aMaterial) + u" I:"_s + FloatToDataText(false, aOpticalIndex)
                             + u" A:"_s + FloatToDataText(false, aAbbe) + u" G:"_s
                             + FloatToDataText(false, aSpecificWeight);
    return MaterialEigenschaftBezeichnungGetValidName(proposal);
}

QString TvynxDataMaterialEigenschaftliste::MaterialEigenschaftBezeichnungGetValidName(const QString& aName) const
{
    // The predicate counts a candidate as taken when some entry has it as its name, compared
    // case-insensitively.
    return vynxFreeNumberedName(
        aName, [this](const QString& aCandidate) { return MaterialEigenschaftObjectByName(aCandidate) != nullptr; });
}
