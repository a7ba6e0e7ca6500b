/*
 * Holds the option-price-group matchings of a coating and the list that owns them. A matching
 * keeps a GUID, a name, a material set, a catalogue format, four sets (material property ids, lens
 * codes, lens group ids, option codes) and a list of power ranges. The sets and the range list are
 * made only when first needed. Each matching reserves object ids for its sets when it is made, and
 * hands them to the registry until the sets exist. The TJ9 and RM2 views derive lens codes,
 * material property ids and materials from these sets through the root's lens, material-property
 * and coating lists. The list class finds matchings by GUID or name and picks the first matching
 * that fits RM2 data.
 */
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
#include "model/core/object_dictionary.h"
#include "model/core/value_sets.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/lenses/power_ranges.h"

#include <algorithm>
#include <optional>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// The four materials that count as "all materials". A matching whose set holds every one of them
// uses no material property ids for TJ9, and BezeichnungFromData names it "Alle Materialien".
const Tvyn6MaterialSet kRealMaterials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};

// SetMaterial passes every set through here, so the stored bits never include emegal.
Tvyn6MaterialSet WithoutEgal(Tvyn6MaterialSet aSet)
{
    aSet.Exclude(emegal);
    return aSet;
}

// Sorted without regard to case, each text once.
QStringList SortedUnique(const QStringList& aTexts)
{
    // The list is sorted and drops duplicates as they are added, so a single AddStrings call gives
    // the result.
    TStringList sorted(true, dupIgnore);
    sorted.AddStrings(aTexts);
    return sorted.ToQStringList();
}

// The sets of a matching as kinds of parts made on first use
// (deferred_parts.h): their class and element names; the pattern of a kind
// writes the element of a set not made yet.
template <class TSet, class TNames>
struct SetKind {
    using DeferredPartType = TSet;
    static std::unique_ptr<TSet> Make(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent, bool aWithId)
    {
        auto set = vynxCreate<TSet>(aRoot, aParent, aWithId);
        set->SetXmlTagname(QString::fromUtf16(TNames::Tag));
        // The choice is made at compile time. The two id-list kinds have a null SubTag and never
        // set one; the two string dictionaries name their entries CODE.
        if constexpr (TNames::SubTag != nullptr)
            set->SetXmlSubTagName(QString::fromUtf16(TNames::SubTag));
        return set;
    }
};
// Each Names struct gives a kind its element name. The set's element is written and recognised
// under this name.
struct MaterialPropertyIdsNames {
    static constexpr const char16_t* Tag = u"MPID";
    static constexpr const char16_t* SubTag = nullptr;
};
struct LenscodesNames {
    static constexpr const char16_t* Tag = u"LECO";
    static constexpr const char16_t* SubTag = u"CODE";
};
struct LensGroupIdsNames {
    static constexpr const char16_t* Tag = u"LGID";
    static constexpr const char16_t* SubTag = nullptr;
};
struct OptioncodesNames {
    static constexpr const char16_t* Tag = u"OPCO";
    static constexpr const char16_t* SubTag = u"CODE";
};
using MaterialPropertyIdsKind = SetKind<Tvyn6DataIdList, MaterialPropertyIdsNames>;
using LenscodesKind = SetKind<Tvyn6DataStringDictionary, LenscodesNames>;
using LensGroupIdsKind = SetKind<Tvyn6DataIdList, LensGroupIdsNames>;
using OptioncodesKind = SetKind<Tvyn6DataStringDictionary, OptioncodesNames>;

// A set that has not been made counts as empty. Reading a count therefore never forces the set
// into being.
template <class TSet>
int CountOf(const DeferredPart<TSet>& aSet)
{
    return aSet ? aSet->Count() : 0;
}

// The power ranges of a matching that has made none.
const TvynXDataPowerRangeListe& NoPowerRanges()
{
    // One shared, empty list with no root and no parent. Ranges() returns it so that reading and
    // writing never make a list. xmlScanline also uses it for the element name of the power
    // ranges.
    static const TvynXDataPowerRangeListe empty(nullptr, nullptr);
    return empty;
}

} // namespace

// ---------------------------------------------------------------------------
// TvynXDataOptionPriceGroupMatching

struct TvynXDataOptionPriceGroupMatching::Rare {
    // Holds the GUID text only when it cannot be packed. It is empty whenever fMatchingGuid holds
    // the GUID.
    QString MatchingGuidText;
    // Held here from the first time the registry is handed them (it may
    // renumber them apart) or the matching's edit date changes.
    std::optional<std::array<qint64, kReservedSetCount>> Ids;
    // The edit date written with the sets not made yet, once their ids are held here. Until then
    // ReservedEditDate uses the matching's own date.
    TDateTime IdsEditDate = 0;

    // ReleaseEmptyRare frees the block when this is true. Most matchings therefore carry no block
    // at all.
    bool Empty() const { return MatchingGuidText.isEmpty() && !Ids; }
};

TvynXDataOptionPriceGroupMatching::TvynXDataOptionPriceGroupMatching(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                     ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId && aRootvyn6Dataobject != nullptr)
{
    // Without root, and while the root reads its XML (where the file's ids
    // replace the ones handed out), the sets are made at once.
    if (aRootvyn6Dataobject == nullptr || aRootvyn6Dataobject->IsLoading()) {
        // With no root, there is no dictionary to register ids in, so the sets get none.
        const bool withId = aRootvyn6Dataobject != nullptr;
        fMaterialPropertyIds = MaterialPropertyIdsKind::Make(aRootvyn6Dataobject, this, withId);
        fLenscodes = LenscodesKind::Make(aRootvyn6Dataobject, this, withId);
        fLensGroupIds = LensGroupIdsKind::Make(aRootvyn6Dataobject, this, withId);
        fOptioncodes = OptioncodesKind::Make(aRootvyn6Dataobject, this, withId);
        fPowerRanges = std::make_unique<TvynXDataPowerRangeListe>(aRootvyn6Dataobject, this);
        return;
    }
    // One run of ids, in the order the sets take them.
    TvynxObjectDictionary& dictionary = aRootvyn6Dataobject->ObjectDict();
    // Each NextObjectId is recorded with SetLastObjectId before the next call, so every set gets
    // its own id.
    std::array<qint64, kReservedSetCount> ids{};
    for (qint64& id : ids) {
        id = dictionary.NextObjectId();
        dictionary.SetLastObjectId(id);
    }
    // Only the first id is kept when the run is unbroken. For a run of four ids, 100, 101, 102,
    // 103 ends at 100 + 4 − 1 and needs nothing more. A run ending at 110 does not, so all the ids
    // are held in the rare block instead.
    fReservedIdBase = ids[0];
    if (ids.back() != ids[0] + kReservedSetCount - 1) {
        MadeRare().Ids = ids;
        // Records the edit date at the moment the ids were reserved. The sets not made yet will
        // later be written with this date.
        fRare->IdsEditDate = EditDate();
    }
}

TvynXDataOptionPriceGroupMatching::~TvynXDataOptionPriceGroupMatching() = default;

TvynXDataOptionPriceGroupMatching::Rare& TvynXDataOptionPriceGroupMatching::MadeRare()
{
    // Made on first need. ReleaseEmptyRare frees it again when it holds nothing.
    if (!fRare)
        fRare = std::make_unique<Rare>();
    return *fRare;
}

void TvynXDataOptionPriceGroupMatching::ReleaseEmptyRare()
{
    if (fRare && fRare->Empty())
        fRare.reset();
}

// The held ids come first. Otherwise the ids are fReservedIdBase + k, so base 100 gives 100, 101,
// … Zeros come back when no run was reserved, which happens without a root or while loading.
std::array<qint64, TvynXDataOptionPriceGroupMatching::kReservedSetCount>
TvynXDataOptionPriceGroupMatching::ReservedIds() const
{
    if (fRare && fRare->Ids)
        return *fRare->Ids;
    std::array<qint64, kReservedSetCount> ids{};
    if (fReservedIdBase != 0)
        for (size_t k = 0; k < ids.size(); ++k)
            ids[k] = fReservedIdBase + qint64(k);
    return ids;
}

TDateTime TvynXDataOptionPriceGroupMatching::ReservedEditDate() const
{
    // The date held with the ids wins over the current edit date. This keeps the sets that are not
    // made yet stable across edits.
    return fRare && fRare->Ids ? fRare->IdsEditDate : EditDate();
}

// Copies the current ids and edit date into the rare block once; any later call returns at once.
// After this, a change to the base or to EditDate() no longer reaches the sets not made yet, and
// the registry can change the held ids in place.
void TvynXDataOptionPriceGroupMatching::HoldReservedIdsApart()
{
    if (fRare && fRare->Ids)
        return;
    const std::array<qint64, kReservedSetCount> ids = ReservedIds();
    const TDateTime editDate = ReservedEditDate();
    Rare& rare = MadeRare();
    rare.Ids = ids;
    rare.IdsEditDate = editDate;
}

Tvyn6DataIdList* TvynXDataOptionPriceGroupMatching::MaterialPropertyIds() const
{
    // MadePart makes the set on first call, using the reserved id at this set's index and the
    // reserved edit date, and returns it afterwards. The const_cast lets const readers make it.
    // The other three set accessors work the same way with their own index.
    return MadePart<MaterialPropertyIdsKind>(
        fMaterialPropertyIds, const_cast<TvynXDataOptionPriceGroupMatching*>(this), ReservedIds(),
        kMaterialPropertyIdsSet, ReservedEditDate());
}

Tvyn6DataStringDictionary* TvynXDataOptionPriceGroupMatching::Lenscodes() const
{
    return MadePart<LenscodesKind>(fLenscodes, const_cast<TvynXDataOptionPriceGroupMatching*>(this),
                                   ReservedIds(), kLenscodesSet, ReservedEditDate());
}

Tvyn6DataIdList* TvynXDataOptionPriceGroupMatching::LensGroupIds() const
{
    return MadePart<LensGroupIdsKind>(fLensGroupIds,
                                      const_cast<TvynXDataOptionPriceGroupMatching*>(this),
                                      ReservedIds(), kLensGroupIdsSet, ReservedEditDate());
}

Tvyn6DataStringDictionary* TvynXDataOptionPriceGroupMatching::Optioncodes() const
{
    return MadePart<OptioncodesKind>(fOptioncodes,
                                     const_cast<TvynXDataOptionPriceGroupMatching*>(this),
                                     ReservedIds(), kOptioncodesSet, ReservedEditDate());
}

TvynXDataPowerRangeListe* TvynXDataOptionPriceGroupMatching::PowerRanges() const
{
    // Unlike the four sets, the range list takes no reserved id; it is simply made on first call.
    if (!fPowerRanges)
        fPowerRanges = std::make_unique<TvynXDataPowerRangeListe>(
            Rootvyn6Dataobject(), const_cast<TvynXDataOptionPriceGroupMatching*>(this));
    return fPowerRanges.get();
}

const TvynXDataPowerRangeListe& TvynXDataOptionPriceGroupMatching::Ranges() const
{
    // A read-only view that makes nothing. Use PowerRanges() when the list must exist, for example
    // before adding to it.
    return fPowerRanges ? *fPowerRanges : NoPowerRanges();
}

QList<int> TvynXDataOptionPriceGroupMatching::Ids(const DeferredPart<Tvyn6DataIdList>& aSet) const
{
    // An empty list for a set not made yet, so reading never makes the set.
    return aSet ? aSet->AsArray() : QList<int>();
}

QStringList
TvynXDataOptionPriceGroupMatching::Codes(const DeferredPart<Tvyn6DataStringDictionary>& aSet) const
{
    return aSet ? aSet->ToStringArray() : QStringList();
}

void TvynXDataOptionPriceGroupMatching::ForEachReservedObjectId(
    const std::function<void(qint64&)>& aVisit)
{
    // The flags follow the order of the reserved ids. Slot k belongs to the set whose index
    // constant is k.
    const bool made[kReservedSetCount] = {fMaterialPropertyIds != nullptr, fLenscodes != nullptr,
                                          fLensGroupIds != nullptr, fOptioncodes != nullptr};
    // Nothing is handed out when no run was reserved (base 0) or when every set exists and carries
    // its own id.
    if (fReservedIdBase == 0 || std::all_of(std::begin(made), std::end(made), [](bool aMade) { return aMade; }))
        return;
    // The registry may hold on to the ids it is handed until it has
    // renumbered them all: from now on they live in the rare block.
    HoldReservedIdsApart();
    // A reference into the rare block, so changes made by aVisit stay with the matching. Ids of
    // sets already made, and zero ids, are skipped.
    std::array<qint64, kReservedSetCount>& ids = *fRare->Ids;
    for (size_t k = 0; k < ids.size(); ++k)
        if (!made[k] && ids[k] != 0)
            aVisit(ids[k]);
}

void TvynXDataOptionPriceGroupMatching::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // StoredGuid writes a packed GUID as upper-case digits, and any other text exactly as it was
    // read.
    WriteXmlElement(aStream, u"GUID"_s, StoredGuid(), true, true);
    WriteXmlElement(aStream, u"BEZ"_s, fBezeichnung, true, true);
    WriteXmlIntElement(aStream, u"GFKF"_s, fGueltigFuerKatalogFormat.AsInteger(), false);
    // The materials are written in this fixed order, one MAT element each. emegal is never stored,
    // so it is never written.
    for (Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        if (Material().Contains(material))
            WriteXmlIntElement(aStream, u"MAT"_s, Tvyn6MaterialHelper::AsIndex(material), false);
    // Each WritePart gets the reserved ids from its own index onward and the reserved edit date. A
    // set that has not been made can still be written under its reserved id.
    const std::array<qint64, kReservedSetCount> reserved = ReservedIds();
    const std::span<const qint64> ids(reserved);
    const TDateTime editDate = ReservedEditDate();
    WritePart<MaterialPropertyIdsKind>(aStream, fMaterialPropertyIds.get(),
                                       ids.subspan(kMaterialPropertyIdsSet), editDate);
    WritePart<LenscodesKind>(aStream, fLenscodes.get(), ids.subspan(kLenscodesSet), editDate);
    WritePart<LensGroupIdsKind>(aStream, fLensGroupIds.get(), ids.subspan(kLensGroupIdsSet),
                                editDate);
    WritePart<OptioncodesKind>(aStream, fOptioncodes.get(), ids.subspan(kOptioncodesSet), editDate);
    // With no range list made, the shared empty list is written.
    Ranges().SaveToXmlStream(aStream);
}

void TvynXDataOptionPriceGroupMatching::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                    const QString& aElementPath, const QString& aElement,
                                                    const QString& aValue, const QString& AttribName,
                                                    const QString& AttribValue)
{
    // The sets not made keep the edit date the matching had when it was made.
    if (fReservedIdBase != 0 && vynxIsValuePart(PartType) && aElement == u"ED"_s)
        HoldReservedIdsApart();
    // The base class goes first so its own elements are handled before the set and field elements
    // below.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // A start tag with no attribute may open one of the sets or the range list. Calling the
    // accessor makes that child, and the parser then sends the following lines to it. The method
    // returns here whether or not a child was found.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        // An element of a set or of the power ranges makes it.
        ModelXmlNode* child = nullptr;
        if (IsPartTag<MaterialPropertyIdsKind>(aElement))
            child = MaterialPropertyIds();
        else if (IsPartTag<LenscodesKind>(aElement))
            child = Lenscodes();
        else if (IsPartTag<LensGroupIdsKind>(aElement))
            child = LensGroupIds();
        else if (IsPartTag<OptioncodesKind>(aElement))
            child = Optioncodes();
        else if (vynxSameTag(aElement, NoPowerRanges().xmlTagName()))
            child = PowerRanges();
        if (child != nullptr)
            child->SetXmlparser(Sender, this);
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    // Only value parts reach here. The GUID goes through SetMatchingGuid, so the text is packed or
    // kept exactly as read.
    if (vynxSameTag(aElement, "GUID"_L1))
        SetMatchingGuid(aValue);
    else if (vynxSameTag(aElement, "BEZ"_L1))
        SetBezeichnung(aValue);
    else if (vynxSameTag(aElement, "GFKF"_L1))
        SetGueltigFuerKatalogFormat(TvynxKatalogFormatVerwendung::EnumFromInteger(StrToIntOrZero(aValue), false));
    else if (vynxSameTag(aElement, "MAT"_L1)) {
        // MAT appears once per material, so each element adds to the set read so far.
        Tvyn6MaterialSet materials = Material();
        materials.Include(Tvyn6MaterialHelper::TypeFromIndexString(aValue));
        SetMaterial(materials);
    }
}

void TvynXDataOptionPriceGroupMatching::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // A GUID already present survives the clear. Only a matching without one gets a new GUID, in
    // the packable form NewGuidString gives.
    if (!HasGuid())
        SetGuid(NewGuidString());
    fBezeichnung.clear();
    // Zero bits is the empty material set.
    fMaterial = 0;
    // A set or list not made yet is empty already.
    if (fMaterialPropertyIds)
        fMaterialPropertyIds->ClearData(InitData);
    if (fLenscodes)
        fLenscodes->ClearData(InitData);
    if (fLensGroupIds)
        fLensGroupIds->ClearData(InitData);
    if (fOptioncodes)
        fOptioncodes->ClearData(InitData);
    if (fPowerRanges)
        fPowerRanges->ClearData(InitData);
    // Resets the catalogue format to kfTj9Rm2. CanUseAsRm2Match then accepts the matching, since
    // it only refuses kfTj9.
    fGueltigFuerKatalogFormat = kfTj9Rm2;
}

bool TvynXDataOptionPriceGroupMatching::HasGuid() const
{
    // A GUID may be held packed, or as text in the rare block; either counts.
    return !fMatchingGuid.IsNull() || (fRare && !fRare->MatchingGuidText.isEmpty());
}

QString TvynXDataOptionPriceGroupMatching::StoredGuid() const
{
    if (!fMatchingGuid.IsNull())
        return fMatchingGuid.Text();
    return fRare ? fRare->MatchingGuidText : QString();
}

// Text that packs is stored as bytes and any stored text is cleared. Lower case, braces, dashes or
// all zeros are kept as text, so they are written back as they came. An empty value clears both,
// and the rare block is released if nothing else holds it.
void TvynXDataOptionPriceGroupMatching::SetGuid(const QString& aValue)
{
    PackedGuid packed;
    if (PackedGuid::FromText(aValue, packed)) {
        fMatchingGuid = packed;
        if (fRare)
            fRare->MatchingGuidText.clear();
    } else {
        fMatchingGuid = PackedGuid();
        if (!aValue.isEmpty())
            MadeRare().MatchingGuidText = aValue;
        else if (fRare)
            fRare->MatchingGuidText.clear();
    }
    ReleaseEmptyRare();
}

QString TvynXDataOptionPriceGroupMatching::MatchingGuid() const
{
    // An empty GUID is treated as a broken invariant: ClearData always gives one, so this raises
    // instead of returning empty.
    if (!HasGuid())
        RaiseKvException(u"TvynXDataOptionPriceGroupMatching.MatchingGuid"_s,
                         u"fMatchingGuid darf niemals leer sein"_s);
    return StoredGuid();
}

bool TvynXDataOptionPriceGroupMatching::HasMatchingGuid(const QString& aGuid, const PackedGuid* aPacked) const
{
    // A packed GUID compares bytes only. aPacked is the caller's text packed without regard to
    // case, or null when it is not 32 digits. Null never matches here. Without packed bytes, the
    // stored text is compared ignoring case.
    if (!fMatchingGuid.IsNull())
        return aPacked != nullptr && *aPacked == fMatchingGuid;
    return MatchingGuid().compare(aGuid, Qt::CaseInsensitive) == 0;
}

void TvynXDataOptionPriceGroupMatching::SetMatchingGuid(const QString& aValue)
{
    // Every setter below also notes a lookup change on the root, so lookups that depend on these
    // fields can be refreshed.
    SetGuid(aValue);
    NoteLookupChange(Rootvyn6Dataobject());
}

void TvynXDataOptionPriceGroupMatching::SetBezeichnung(const QString& aValue)
{
    fBezeichnung = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void TvynXDataOptionPriceGroupMatching::SetMaterial(const Tvyn6MaterialSet& aValue)
{
    fMaterial = WithoutEgal(aValue).Bits();
    NoteLookupChange(Rootvyn6Dataobject());
}

void TvynXDataOptionPriceGroupMatching::SetGueltigFuerKatalogFormat(TvynxKatalogFormatVerwendungEnum aValue)
{
    fGueltigFuerKatalogFormat = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

int TvynXDataOptionPriceGroupMatching::OptionCodeCount() const
{
    return CountOf(fOptioncodes);
}

// Only a code that the root's lens list knows is added. Without a root nothing is added, and the
// set is not made.
void TvynXDataOptionPriceGroupMatching::AddLensCode(const QString& aLensCode)
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root != nullptr && root->Glasliste()->GlasObjectByEdvCode(aLensCode, 1) != nullptr)
        Lenscodes()->Add(aLensCode);
}

// ---- array views ----

QStringList TvynXDataOptionPriceGroupMatching::MaterialAsStringArray() const
{
    return vyn6MaterialSetAsStringArray(Material());
}

void TvynXDataOptionPriceGroupMatching::SetMaterialAsStringArray(const QStringList& aNames)
{
    SetMaterial(vyn6MaterialSetFromStrings(aNames));
}

QList<int> TvynXDataOptionPriceGroupMatching::MaterialPropertyIdsAsArray() const
{
    return Ids(fMaterialPropertyIds);
}

void TvynXDataOptionPriceGroupMatching::SetMaterialPropertyIdsAsArray(const QList<int>& aIds)
{
    // Ids the root's material-property list does not know are dropped. Without a root, known stays
    // empty, so the set is made and left empty.
    QList<int> known;
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
        for (int id : aIds)
            if (root->MaterialEigenschaftliste()->MaterialEigenschaftObjectById(id) != nullptr)
                known.append(id);
    MaterialPropertyIds()->SetAsArray(known);
}

QStringList TvynXDataOptionPriceGroupMatching::MaterialPropertyNamesAsArray() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr ? root->MaterialEigenschaftliste()->MaterialEigenschaftNamesByIds(MaterialPropertyIdsAsArray())
                           : QStringList();
}

void TvynXDataOptionPriceGroupMatching::SetMaterialPropertyNamesAsArray(const QStringList& aNames)
{
    // Without a root this does nothing at all, unlike the id setter, which would empty the set.
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
        SetMaterialPropertyIdsAsArray(root->MaterialEigenschaftliste()->MaterialEigenschaftIdsByNames(aNames));
}

QList<int> TvynXDataOptionPriceGroupMatching::LensGroupIdsAsArray() const
{
    return Ids(fLensGroupIds);
}

void TvynXDataOptionPriceGroupMatching::SetLensGroupIdsAsArray(const QList<int>& aIds)
{
    // Filters the ids like the material-property setter, here against the root's lens group list.
    QList<int> known;
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
        for (int id : aIds)
            if (root->LensGroupList()->LensGroupObjectById(id) != nullptr)
                known.append(id);
    LensGroupIds()->SetAsArray(known);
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
    return Codes(fLenscodes);
}

void TvynXDataOptionPriceGroupMatching::SetLenscodesAsArray(const QStringList& aCodes)
{
    // The set is emptied first (which makes it), then each code goes through the lens-list check
    // in AddLensCode.
    Lenscodes()->Clear();
    for (const QString& code : aCodes)
        AddLensCode(code);
}

QStringList TvynXDataOptionPriceGroupMatching::OptioncodesAsArray() const
{
    return Codes(fOptioncodes);
}

void TvynXDataOptionPriceGroupMatching::SetOptioncodesAsArray(const QStringList& aCodes)
{
    // Clearing first means that without a root the option codes end up empty. Each kept code must
    // be known to the root's coating list.
    Optioncodes()->Clear();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return;
    for (const QString& code : aCodes)
        if (root->Beschichtungsliste()->BeschichtungsObjectByEdvCode(code, 1) != nullptr)
            Optioncodes()->Add(code);
}

// ---- TJ9 and RM2 views ----

bool TvynXDataOptionPriceGroupMatching::TJ9UsesLenses() const
{
    // Lens codes or lens group ids turn the TJ9 view to lenses. The material property ids are then
    // ignored.
    return CountOf(fLenscodes) > 0 || CountOf(fLensGroupIds) > 0;
}

bool TvynXDataOptionPriceGroupMatching::TJ9UsesMaterialPropertyIds() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const Tvyn6MaterialSet materials = Material();
    // False without a root, when lenses are used, or when the set holds all four real materials.
    if (root == nullptr || TJ9UsesLenses() || (materials & kRealMaterials) == kRealMaterials)
        return false;
    const TvynxDataMaterialEigenschaftliste& properties = *root->MaterialEigenschaftliste();
    const int ownIds = CountOf(fMaterialPropertyIds);
    // Otherwise true only if the materials differ from every material the list covers, the own ids
    // are not as many as the list holds, and there is at least one material or own id. An empty
    // set with no ids gives false.
    return materials != properties.AllMaterialInList() && ownIds != properties.Count()
           && (!materials.IsEmpty() || ownIds > 0);
}

QStringList TvynXDataOptionPriceGroupMatching::Tj9LenscodesAsArray(const Tvyn6DataAdresse* aAdresse) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr || !TJ9UsesLenses())
        return {};
    QStringList codes;
    const Tvyn6DataGlasliste& lenses = *root->Glasliste();
    // Every lens in the root's list that belongs to any of the groups adds its first code. The own
    // codes follow, and the whole list is then sorted and stripped of duplicates.
    const QList<int> groups = Ids(fLensGroupIds);
    if (!groups.isEmpty())
        for (int i = 0; i < lenses.Count(); ++i) {
            const Tvyn6DataGlas* lens = lenses.Items(i);
            if (std::any_of(groups.begin(), groups.end(), [&](int aId) { return lens->ContainsLensGroupId(aId); }))
                codes.append(lens->GlasEdvCode1());
        }
    codes.append(Codes(fLenscodes));
    codes = SortedUnique(codes);
    // With an address, only codes deliverable there are kept. The const_cast is needed because the
    // address method that returns the deliverable lenses is not const.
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
    // The ids that the list derives from the materials come first. Own ids follow if they are new
    // and still known, so no id appears twice.
    QList<int> ids = properties.MaterialEigenschaftIdsByEigenschaft(Material());
    for (int id : Ids(fMaterialPropertyIds))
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
    // The union of three sources: the materials of the TJ9 lens codes (with no address filter),
    // the materials of the TJ9 property ids, and the own set.
    return UsedMaterialFromLenses(nullptr) | UsedMaterialFromTj9MaterialPropertyIds() | Material();
}

bool TvynXDataOptionPriceGroupMatching::CanUseAsRm2Match() const
{
    // A matching fits RM2 only if it is not TJ9-only, has no option codes, and its ranges allow
    // RM2 use.
    return fGueltigFuerKatalogFormat != kfTj9 && CountOf(fOptioncodes) == 0
           && Ranges().CanUseAsRm2RangeForOptionPriceGroupMatching();
}

// Unlike ContainsLensCode, this answers false without a root or when the matching does not use
// lenses. It also checks every lens whose first code matches, not only the one the lookup finds.
bool TvynXDataOptionPriceGroupMatching::Tj9HoldsLensCode(const QString& aLensCode) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr || !TJ9UsesLenses())
        return false;
    for (const QString& code : Codes(fLenscodes))
        if (code.compare(aLensCode, Qt::CaseInsensitive) == 0)
            return true;
    if (CountOf(fLensGroupIds) == 0)
        return false;
    const QList<int> groups = Ids(fLensGroupIds);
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
    // Own codes are checked first, ignoring case, and this works even without a root. Groups are
    // then checked through the single lens that the code looks up to.
    for (const QString& code : Codes(fLenscodes))
        if (code.compare(aLensCode, Qt::CaseInsensitive) == 0)
            return true;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const Tvyn6DataGlas* lens = root != nullptr ? root->Glasliste()->GlasObjectByEdvCode(aLensCode, 1) : nullptr;
    if (lens == nullptr)
        return false;
    const QList<int> groups = Ids(fLensGroupIds);
    return std::any_of(groups.begin(), groups.end(), [&](int aId) { return lens->ContainsLensGroupId(aId); });
}

bool TvynXDataOptionPriceGroupMatching::IsValidNewBezeichnung(const QString& aBezeichnung) const
{
    if (aBezeichnung.isEmpty())
        return false;
    // Keeping the own name, in any case, is always allowed. Any other name must not belong to
    // another matching in the parent list.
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
    QString text = vyn6MaterialSetAsString(Material(), u"; "_s);
    // For example, Kunststoff with three ids gives the material text followed by " - 3
    // Materialeigenschaften".
    if (CountOf(fMaterialPropertyIds) > 0)
        text +=
            u" - "_s + QString::number(CountOf(fMaterialPropertyIds)) + u" Materialeigenschaften"_s;
    return text;
}

QString TvynXDataOptionPriceGroupMatching::LensKurzInfo() const
{
    const int groupCount = CountOf(fLensGroupIds);
    const int lensCount = CountOf(fLenscodes);
    const QString groups =
        groupCount > 0 ? QString::number(groupCount) + u" Glasgruppen"_s : QString();
    const QString lenses = lensCount > 0 ? QString::number(lensCount) + u" Gläser"_s : QString();
    return AppendWithSeparator(groups, u" - "_s, lenses);
}

QString TvynXDataOptionPriceGroupMatching::BezeichnungFromData(const Tvyn6DataAdresse* aAdresse) const
{
    // The name is chosen in order: a lens count when TJ9 lenses remain after the address filter,
    // then "Alle Materialien" when every real material is covered, then the material names.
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
    for (const QString& code : Codes(fLenscodes)) {
        if (root->Glasliste()->GlasObjectByEdvCode(code, 1) != nullptr)
            kept.append(code);
        else
            removed = true;
    }
    // The set is rewritten only if a code was dropped. A removal implies that Codes returned
    // entries, so fLenscodes exists at that point.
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
    // An empty derived name falls back to the coating's long name, or "Unknown Data" when there is
    // no coating.
    if (name.isEmpty())
        name = coating != nullptr ? coating->GetBezeichnung(1, blkLang) : u"Unknown Data"_s;
    result.PriceSetName.SetValue(name);
    // Lens codes and material property ids are filled only when the TJ9 view uses them. Option
    // codes and power ranges are always filled.
    if (TJ9UsesLenses())
        result.matching.lensCodes.SetAsStringArray(Tj9LenscodesAsArray(aAdresse));
    if (TJ9UsesMaterialPropertyIds())
        result.matching.materialPropertyIds.SetAsIntegerArray(Tj9MaterialPropertyIdsAsArray());
    result.matching.optionCodes.SetAsStringArray(OptioncodesAsArray());
    const TvynXDataPowerRangeListe& ranges = Ranges();
    for (int i = 0; i < ranges.Count(); ++i)
        result.matching.powerRanges.Add(ranges.Items(i)->asB2BCatalogPowerRange());
    if (coating != nullptr)
        for (int id : aPreisbezeichnungsIds) {
            // The price is read for each given id, keyed by this matching's GUID and an all-egal
            // RM2 key. It is skipped without a parent coating.
            const double price = coating->BeschichtungsPreisListe()->GetBeschichtungspreisValue(
                MatchingGuid(), TvynxBeschichtungsPreisRm2Prop::createEgal(), id, true);
            result.prices.Add(TB2BCatalogPricesItemRec(price, id));
        }
    return result;
}

void TvynXDataOptionPriceGroupMatching::SetasB2BCatalogOptionPriceSet(const TB2BCatalogOptionPriceSet& Value)
{
    Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    // The parent coating is checked before anything is cleared. A missing coating raises and
    // leaves the matching as it was.
    CheckArgumentNotNil(coating, u"TvynXDataOptionPriceGroupMatching.SetasB2BCatalogOptionPriceSet"_s,
                        u"lParentBeschichtung"_s);
    ClearData(false);
    // Lens codes take precedence. Without them, material property ids are used if present; with
    // neither, the matching gets every material the property list covers.
    if (!Value.matching.lensCodes.IsEmpty())
        SetLenscodesAsArray(Value.matching.lensCodes.AsStringArray());
    else if (Value.matching.materialPropertyIds.IsEmpty()) {
        if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
            SetMaterial(root->MaterialEigenschaftliste()->AllMaterialInList());
    } else
        SetMaterialPropertyIdsAsArray(Value.matching.materialPropertyIds.AsIntegerArray());
    SetOptioncodesAsArray(Value.matching.optionCodes.AsStringArray());
    for (int i = 0; i < Value.matching.powerRanges.Count(); ++i)
        PowerRanges()->AddPowerRange(Value.matching.powerRanges.GetpowerRange(i));
    for (int i = 0; i < Value.prices.Count(); ++i) {
        const TB2BCatalogPricesItemRec& item = Value.prices.Getprice(i);
        // Each price row is fetched or made (true) under this matching's GUID and the all-egal
        // key, then given the price.
        Tvyn6DataBeschichtungspreis* row = coating->BeschichtungsPreisListe()->GetBeschichtungspreis(
            MatchingGuid(), TvynxBeschichtungsPreisRm2Prop::createEgal(), item.AttribPriceFieldId, true);
        CheckArgumentNotNil(row, u"TvynXDataOptionPriceGroupMatching.SetasB2BCatalogOptionPriceSet"_s,
                            u"lBeschichtungspreis"_s);
        row->SetPreis(item.Value);
    }
    // The name is derived last, from the data set above, with no address filter.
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
    // New items are made with an object id and appended to this list.
    return AppendItem(vynxCreate<TvynXDataOptionPriceGroupMatching>(Rootvyn6Dataobject(), this, true));
}

void TvynXDataOptionPriceGroupMatchingListe::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                         const QString& aElementPath, const QString& aElement,
                                                         const QString& aValue, const QString& AttribName,
                                                         const QString& AttribValue)
{
    // Records that XML lines reached this list before handing the line on to the base list.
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
    // The material's name as vyn6MaterialNameFromTyp gives it (every
    // material has one), without its two checks that look the text up again.
    QString name = Tvyn6MaterialHelper::NameStringFromType(aMaterial);
    matching->SetMaterial({aMaterial});
    // A range is added only when spherical/toric or single/multi focal is fixed. Cylinder 0 to 0
    // means spherical and 0.25 to 99 means toric; addition works the same way. For example,
    // bstTorisch with bemEgal gives one range with a cylinder of 0.25 to 99 and the name plus
    // "/Tor".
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
    PackedGuid packed;
    // The GUID is packed once for the whole scan. Each item then compares bytes, or text when its
    // own GUID is not packed; the first hit wins.
    const PackedGuid* key = PackedGuid::FromTextAnyCase(aGuid, packed) ? &packed : nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->HasMatchingGuid(aGuid, key))
            return Items(i);
    return nullptr;
}

TvynXDataOptionPriceGroupMatching* TvynXDataOptionPriceGroupMatchingListe::MatchingObjectByName(
    const QString& aname) const
{
    // The first item whose name matches, ignoring case.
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
    // Sorted with duplicates dropped, then copied into aStrings in place of what it held.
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
    // A special-price lens code takes priority: the first RM2-usable matching that contains it
    // wins, before any range or material test.
    if (!aSonderPreisGlasEDV.isEmpty())
        for (int i = 0; i < Count(); ++i)
            if (Items(i)->CanUseAsRm2Match() && Items(i)->ContainsLensCode(aSonderPreisGlasEDV))
                return Items(i);
    for (int i = 0; i < Count(); ++i) {
        // The cheap tests first; the material's own set before the one
        // derived from lenses and material properties.
        const TvynXDataOptionPriceGroupMatching* matching = Items(i);
        // Otherwise the first usable matching in list order whose ranges allow both kinds and
        // whose materials contain aMaterial wins. Null is returned when none does.
        if (matching->CanUseAsRm2Match()
            && matching->Ranges().Rm2SphaerischTorisch().Contains(aSphaerischTorisch)
            && matching->Ranges().Rm2EinMehrstaerken().Contains(aMehrstaerken)
            && (matching->Material().Contains(aMaterial)
                || matching->Rm2Material().Contains(aMaterial)))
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
    // True when the list has no RM2-usable matchings. Unusable ones are ignored.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsRm2Match() && !Items(i)->Ranges().Rm2SpHTorEgal())
            return false;
    return true;
}

bool TvynXDataOptionPriceGroupMatchingListe::Rm2EinMehrEgal() const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsRm2Match() && !Items(i)->Ranges().Rm2EinMehrEgal())
            return false;
    return true;
}

void TvynXDataOptionPriceGroupMatchingListe::Rm2EgalKinds(bool& aSphTorEgal, bool& aEinMehrEgal) const
{
    aSphTorEgal = true;
    aEinMehrEgal = true;
    // Both checks run in one pass, which stops once both have become false. As in the two methods
    // above, the result is true when there are no usable matchings.
    for (int i = 0; i < Count() && (aSphTorEgal || aEinMehrEgal); ++i)
        if (Items(i)->CanUseAsRm2Match()) {
            const TvynXDataPowerRangeListe& ranges = Items(i)->Ranges();
            aSphTorEgal = aSphTorEgal && ranges.Rm2SpHTorEgal();
            aEinMehrEgal = aEinMehrEgal && ranges.Rm2EinMehrEgal();
        }
}

bool TvynXDataOptionPriceGroupMatchingListe::HasRm2SonderPreisGlas(const QString& aGlasEdv) const
{
    // An empty code never counts as a special-price lens.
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
    // The union of the RM2 materials over all usable matchings; empty when there are none.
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
    // Codes from all usable matchings, filtered by the address, sorted once with duplicates
    // dropped.
    return SortedUnique(codes);
}

void TvynXDataOptionPriceGroupMatchingListe::DeleteNotExistingLensCodes()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->DeleteNotExistingLensCodes();
}

Tvyn6DataBeschichtung* TvynXDataOptionPriceGroupMatchingListe::ParentBeschichtung() const
{
    // Null when the parent is not a coating.
    return dynamic_cast<Tvyn6DataBeschichtung*>(Parent());
}

// ---------------------------------------------------------------------------

QString Rm2PreiskombinationZeilenName(const Tvyn6Dataobject* aRoot, const TvynxBeschichtungsPreisRm2Prop& aKey)
{
    // A special-price lens gives "RM2 - (code) " followed by the lens's long name. The name part
    // is empty when there is no root or the code is unknown.
    if (!aKey.SonderPreisGlasEDV.isEmpty()) {
        const Tvyn6DataGlas* lens =
            aRoot != nullptr ? aRoot->Glasliste()->GlasObjectByEdvCode(aKey.SonderPreisGlasEDV, 1) : nullptr;
        return u"RM2 - ("_s + aKey.SonderPreisGlasEDV + u") "_s
               + (lens != nullptr ? lens->GetBezeichnung(1, blkLang) : QString());
    }
    // Otherwise the material, sph/tor and single/multi names are joined with " / ", with empty
    // names skipped.
    return u"RM2 - "_s
           + JoinArraySkipEmpty({vyn6MaterialNameFromTyp(aKey.Material),
                                 vyn6BeschichtungSphTorNameFromTyp(aKey.SphTor, true),
                                 vyn6BeschichtungEinMehrNameFromTyp(aKey.EinMehr, true)},
                                u" / "_s);
}
