/*
 * Keeps the price rows of one coating and finds them by key. A row (Tvyn6DataBeschichtungspreis)
 * belongs to one price designation and is keyed either by a TJ9 matching GUID or by RM2
 * properties: material, spherical/toric kind and single/multifocal kind, or else a special-price
 * lens code. Its seldom-set fields sit in a separately allocated block, and its local formula is
 * made only when first asked for. The list (Tvyn6DataBeschichtungspreisListe) numbers GUIDs into
 * small integers and finds rows through an open-addressed table of row indices, falling back to a
 * linear search; it appends missing rows unless a read-only lookup runs. It caches lens rows and
 * automatic TJ9 sources per lookup change count, which every key setter moves, and it builds the
 * coating's price combinations and moves RM2 prices onto TJ9 matchings.
 */
#include "model/coatings/coating_prices.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "catalogue_types/tj9/tj9_enum_procs.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/price_matchings.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/core/read_only_lookup.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/price_designations.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_groups.h"
#include "pricing/hkkb_simple.h"
#include "pricing/local_formulas.h"

#include <QSet>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;
// Line break placed between the parts of the hint texts built by HintGlobaleFormel and
// HintLokaleFormel.
const QString kCrLf = u"\r\n"_s;

// Routine name handed to RaiseKvException by both the GUID getter and the GUID setter, so both
// guard failures report the same place.
const QString kSetGuidRoutine = u"Tvyn6DataBeschichtungspreis.SetTJ9MatchingGuid"_s;

// True when the GUID is the automatic TJ9 value, compared without regard to case, so a differently
// cased copy of the automatic GUID is caught as well.
bool IsTj9Auto(const QString& aGuid)
{
    return aGuid.compare(MatchingGuidTJ9Auto(), Qt::CaseInsensitive) == 0;
}

// The four materials without emegal; the unique RM2 price lines are built and compared only for
// these, so an "any material" key never forms a line of its own.
const Tvyn6Material kRealMaterials[] = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};

} // namespace

// Forwards to the local formula class, so the guard on the price row and the formula compare
// against one and the same value.
QString MatchingGuidTJ9Auto()
{
    return Tvyn6DataFormelLokalBeschichtung::MatchingGuidTJ9Auto();
}

// ---------------------------------------------------------------------------
// Tvyn6DataBeschichtungspreis

static_assert(sizeof(Tvyn6DataBeschichtungspreis) <= 88,
              "a catalogue holds many thousands of price rows");

// Fields most rows leave empty, kept out of line behind a pointer so that the row itself stays
// within the size the static_assert above allows.
struct Tvyn6DataBeschichtungspreis::Rare {
    // Lens code of a special price; while it is set, the row's material comes from that lens and
    // its single/multifocal kind counts as bemEgal.
    QString SonderPreisGlasEDV;
    // GUID text kept only when the parent list gave it no number: no parent list, text that
    // PackedGuid::FromText rejects, or a GUID table already at its limit.
    QString MatchingGuidText;
    // Held here from the first time the registry is handed them (it may
    // renumber them apart) or the row's edit date changes.
    std::optional<LocalFormulaIds> FormelIds;

    // True when nothing is held; ReleaseEmptyRare then frees the block, so a row that had its lens
    // code or GUID cleared goes back to its small size.
    bool Empty() const { return SonderPreisGlasEDV.isEmpty() && MatchingGuidText.isEmpty() && !FormelIds; }
};

// With MakeAtOnce the formula is built at once and nothing is reserved. Otherwise two ids are
// reserved with the row's edit date. When they are consecutive and the inline holder can take the
// first, only that one is held inline and the second is derived later as first plus one; any other
// pair goes into the rare block whole.
Tvyn6DataBeschichtungspreis::Tvyn6DataBeschichtungspreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                         bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId && aRootvyn6Dataobject != nullptr)
{
    if (LocalFormulaIds::MakeAtOnce(aRootvyn6Dataobject)) {
        fLokaleFormel = vynxCreate<Tvyn6DataFormelLokalBeschichtung>(
            aRootvyn6Dataobject, this, aRootvyn6Dataobject != nullptr);
        return;
    }
    const LocalFormulaIds ids = LocalFormulaIds::Reserve(*aRootvyn6Dataobject, EditDate());
    if (ids.Calc == ids.Formel + 1 && fLokaleFormel.CanHold(ids.Formel))
        fLokaleFormel.Hold(ids.Formel);
    else
        MadeRare().FormelIds = ids;
}

// Makes a row with no object id, no formula and no reserved ids; StandIn builds on this for rows
// that must leave the registry untouched.
Tvyn6DataBeschichtungspreis::Tvyn6DataBeschichtungspreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                         NoIds)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, false)
{
}

// Returns a row the caller owns. It is parented to the list but not appended, so list indices and
// the row table stay as they were.
std::unique_ptr<Tvyn6DataBeschichtungspreis> Tvyn6DataBeschichtungspreis::StandIn(
    Tvyn6DataBeschichtungspreisListe* aList, const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aKey,
    int aPreisbezeichnungsId)
{
    // The keys set as the setters would, without counting a lookup change
    // or entering the GUID into the list's table.
    std::unique_ptr<Tvyn6DataBeschichtungspreis> row(
        new Tvyn6DataBeschichtungspreis(aList->Rootvyn6Dataobject(), aList, NoIds()));
    // The GUID is kept as text and never numbered, so the list's GUID table gains no entry from a
    // row that is not in it.
    if (!aTJ9MatchingGuid.isEmpty())
        row->MadeRare().MatchingGuidText = aTJ9MatchingGuid;
    if (!aKey.SonderPreisGlasEDV.isEmpty())
        row->MadeRare().SonderPreisGlasEDV = aKey.SonderPreisGlasEDV;
    // The keys are written straight into the fields: the setters would each count a lookup change
    // and drop the caches built on that count.
    row->fPreisBezeichnungsID = aPreisbezeichnungsId;
    row->fRm2SphaerischTorisch = aKey.SphTor;
    row->fRm2Mehrstaerken = aKey.EinMehr;
    row->fRm2Material = aKey.Material;
    return row;
}

// Defaulted here, where Rare is a complete type, so the unique_ptr to it can be destroyed.
Tvyn6DataBeschichtungspreis::~Tvyn6DataBeschichtungspreis() = default;

// Allocates the block on first write; readers check fRare themselves and never allocate.
Tvyn6DataBeschichtungspreis::Rare& Tvyn6DataBeschichtungspreis::MadeRare()
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    return *fRare;
}

// Frees the block once every field in it is empty. Callers clear a field first and then call this.
void Tvyn6DataBeschichtungspreis::ReleaseEmptyRare()
{
    if (fRare && fRare->Empty())
        fRare.reset();
}

// Once the formula exists nothing stays reserved, so the ids are empty. Ids parked in the rare
// block win; otherwise they are rebuilt from the inline id, for example held id 500 gives formula
// 500 and calc 501, with the row's current edit date.
LocalFormulaIds Tvyn6DataBeschichtungspreis::ReservedFormelIds() const
{
    if (fLokaleFormel.Made())
        return {};
    if (fRare && fRare->FormelIds)
        return *fRare->FormelIds;
    LocalFormulaIds ids;
    ids.Formel = fLokaleFormel.HeldId();
    ids.Calc = ids.Formel + 1;
    ids.EditDate = EditDate();
    return ids;
}

// Makes the formula on first call, even from const callers, using the reserved ids and their edit
// date. It then drops the parked ids because the formula now owns them.
Tvyn6DataFormelLokalBeschichtung* Tvyn6DataBeschichtungspreis::LokaleFormel() const
{
    if (!fLokaleFormel.Made()) {
        auto* self = const_cast<Tvyn6DataBeschichtungspreis*>(this);
        const LocalFormulaIds ids = ReservedFormelIds();
        MadePart<Tvyn6DataFormelLokalBeschichtung>(fLokaleFormel, self, ids.AsArray(),
                                                   ids.EditDate);
        // The parked ids are spent; the block is freed if it held nothing else.
        if (fRare) {
            fRare->FormelIds.reset();
            self->ReleaseEmptyRare();
        }
    }
    Tvyn6DataFormelLokalBeschichtung* formula = fLokaleFormel.get();
    // A pending automatic TJ9 source, noted by SetToLokaleFormelTj9Auto while the formula did not
    // exist yet, is handed to the new formula with the row's current designation.
    if (fLokaleFormelTj9Auto) {
        // Made now in the state the row noted; the change was counted then.
        fLokaleFormelTj9Auto = false;
        formula->TakeTj9AutoSource(fPreisBezeichnungsID);
    }
    return formula;
}

// While the automatic source is only pending, the price is found without making the formula:
// through the parent list's cache of sources when there is a list, else directly from the formula
// class.
TvynxGetPreisResultEnum Tvyn6DataBeschichtungspreis::PriceFromLocalFormula(double& aPreis)
{
    if (!fLokaleFormelTj9Auto)
        return CoatingPriceCellView::PriceFromLocalFormula(aPreis);
    const Tvyn6DataBeschichtungspreisListe* list = ParentBeschichtungsPreisliste();
    CoatingPriceCellView* source =
        list != nullptr
            ? list->AutomaticTj9Source(*this)
            : Tvyn6DataFormelLokalBeschichtung::AutomaticTj9Source(*this, fPreisBezeichnungsID);
    return Tvyn6DataFormelLokalBeschichtung::AutomaticTj9Price(source, aPreis);
}

// The ids are visited by reference so the registry can renumber them in place. Moving them into
// the rare block first means the renumbered values, not the ones derived from the inline id, are
// what later reads see.
void Tvyn6DataBeschichtungspreis::ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit)
{
    if (fLokaleFormel.Made())
        return;
    // The registry may hold on to the ids it is handed until it has
    // renumbered them all: from now on they live in the rare block.
    Rare& rare = MadeRare();
    if (!rare.FormelIds)
        rare.FormelIds = ReservedFormelIds();
    aVisit(rare.FormelIds->Formel);
    aVisit(rare.FormelIds->Calc);
}

// Writes the effective material and single/multifocal kind, so a row with a special-price lens
// writes the lens's material and bemEgal whatever its stored fields hold.
void Tvyn6DataBeschichtungspreis::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"MGUID"_s, TJ9MatchingGuid(), true, true);
    WriteXmlElement(aStream, u"Edv"_s, Rm2SonderpreisGlasEDV(), true, true);
    WriteXmlIntElement(aStream, u"ST"_s, vyn6BeschichtungSphTorIndexFromTyp(fRm2SphaerischTorisch), false);
    WriteXmlIntElement(aStream, u"MAT"_s, Tvyn6MaterialHelper::AsIndex(EffectiveRm2Material()), false);
    WriteXmlIntElement(aStream, u"EM"_s, vyn6BeschichtungEinMehrIndexFromTyp(EffectiveRm2Mehrstaerken()), false);
    WriteXmlIntElement(aStream, u"PBID"_s, fPreisBezeichnungsID, false);
    WriteXmlIntElement(aStream, u"PQ"_s, vyn6PreisquelleTypIndexFromTyp(FPreisquelle), false);
    WriteXmlFloatElement(aStream, u"PR"_s, fPreis, false);
    // A pending automatic source is written in the formula's automatic form from the reserved ids,
    // without making the formula just to save it.
    if (fLokaleFormelTj9Auto) {
        Tvyn6DataFormelLokalBeschichtung::WriteTj9AutoXml(aStream, ReservedFormelIds(), fPreisBezeichnungsID);
        return;
    }
    // Writes the formula part from the formula when it exists, otherwise from the reserved ids and
    // their edit date.
    const LocalFormulaIds ids = ReservedFormelIds();
    WritePart<Tvyn6DataFormelLokalBeschichtung>(aStream, fLokaleFormel.get(), ids.AsArray(),
                                                ids.EditDate);
}

// Just before the base class reads the edit date ("ED"), ids derived from the inline id are parked
// in the rare block. They then keep the edit date the row had when it was made, not the one read
// from the file.
void Tvyn6DataBeschichtungspreis::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                              const QString& aElementPath, const QString& aElement,
                                              const QString& aValue, const QString& AttribName,
                                              const QString& AttribValue)
{
    // The formula not made keeps the edit date the row had when it was made.
    if (!fLokaleFormel.Made() && vynxIsValuePart(PartType) && aElement == u"ED"_s
        && !(fRare && fRare->FormelIds))
        MadeRare().FormelIds = ReservedFormelIds();
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // The DFBL start tag opens the formula's sub-tree; the formula is made now and takes over the
    // parser for it.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, "DFBL"_L1))
            LokaleFormel()->SetXmlparser(Sender, this);
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    // Tags that carry numbers get their value parsed up front; text that does not parse becomes 0
    // and so maps to the index-0 value of each enum.
    const int code = StrToIntOrZero(aValue);
    // Keys go through their setters, so a read GUID passes the automatic-GUID guard and is
    // numbered, and each key counts a lookup change. The price source and the price are plain
    // fields.
    if (vynxSameTag(aElement, "MGUID"_L1))
        SetTJ9MatchingGuid(aValue);
    else if (vynxSameTag(aElement, "Edv"_L1))
        SetRm2SonderpreisGlasEDV(aValue);
    else if (vynxSameTag(aElement, "ST"_L1))
        SetRm2SphaerischTorisch(vyn6BeschichtungSphTorTypFromIndex(code));
    else if (vynxSameTag(aElement, "MAT"_L1))
        SetRm2Material(Tvyn6MaterialHelper::TypeFromIndexString(aValue));
    else if (vynxSameTag(aElement, "EM"_L1))
        SetRm2Mehrstaerken(vyn6BeschichtungEinMehrTypFromIndex(code));
    else if (vynxSameTag(aElement, "PBID"_L1))
        SetPreisBezeichnungsID(code);
    else if (vynxSameTag(aElement, "PQ"_L1))
        FPreisquelle = vyn6PreisquelleTypTypFromIndex(code);
    else if (vynxSameTag(aElement, "PR"_L1))
        fPreis = StrToFloatAnySeparator(aValue);
}

// The passed name is ignored. The prefix is the "coating price" text followed by the parent
// coating's long name 1 and code 1 in brackets, or by nothing when the row has no parent coating.
QString Tvyn6DataBeschichtungspreis::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    QString text = TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(Item::vyn6Lng000_Beschichtungspreis)
                                                                 + u" "_s);
    if (const Tvyn6DataBeschichtung* coating = ParentBeschichtung())
        text += u"  "_s + coating->GetBezeichnung(1, blkLang) + u"("_s + coating->GetEDVCode(1) + u")"_s;
    return text;
}

// Resets the RM2 keys to their "any" values, the designation to 0, the source to the global
// formula and the price to 0. Of the rare block only the lens code is cleared here.
void Tvyn6DataBeschichtungspreis::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fRm2SphaerischTorisch = bstEgal;
    fRm2Material = emegal;
    fRm2Mehrstaerken = bemEgal;
    if (fRare) {
        fRare->SonderPreisGlasEDV.clear();
        ReleaseEmptyRare();
    }
    fPreisBezeichnungsID = 0;
    // A formula not made is cleared as it stands: a fresh one.
    fLokaleFormelTj9Auto = false;
    if (fLokaleFormel)
        fLokaleFormel->ClearData(InitData);
    FPreisquelle = pqtGlobaleFormel;
    fPreis = 0;
}

// True without a special-price lens and when the lens list does not know the lens. Otherwise true
// only when at least one of the lens's effect ranges is bonus-capable.
bool Tvyn6DataBeschichtungspreis::GlasBonusfaehig() const
{
    const QString& lensCode = Rm2SonderpreisGlasEDV();
    if (lensCode.isEmpty())
        return true;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const Tvyn6DataGlas* lens = root != nullptr ? root->Glasliste()->GlasObjectByEdvCode(lensCode, 1) : nullptr;
    return lens == nullptr || !lens->WirkungsListe()->KeinWirkungsbereichBonusfaehig();
}

// The stored number is 1-based into the parent list's GUID table; 0 means the GUID, if any, is
// held as text.
const PackedGuid* Tvyn6DataBeschichtungspreis::PackedMatchingGuid() const
{
    // Only a row of a list has a number.
    if (fTJ9MatchingGuid == 0)
        return nullptr;
    return &static_cast<const Tvyn6DataBeschichtungspreisListe*>(Parent())->GuidByNumber(fTJ9MatchingGuid);
}

// The GUID as held, without the guard on the automatic value: the packed text first, then the rare
// text, else empty.
QString Tvyn6DataBeschichtungspreis::StoredGuid() const
{
    if (const PackedGuid* packed = PackedMatchingGuid())
        return packed->Text();
    return fRare ? fRare->MatchingGuidText : QString();
}

// Answers from the number and the rare text without building the GUID string.
bool Tvyn6DataBeschichtungspreis::HasGuid() const
{
    return fTJ9MatchingGuid != 0 || (fRare && !fRare->MatchingGuidText.isEmpty());
}

// Raises when the held GUID is the automatic one, so every key, DictString and matching lookup
// built from this value excludes it.
QString Tvyn6DataBeschichtungspreis::TJ9MatchingGuid() const
{
    const QString guid = StoredGuid();
    if (IsTj9Auto(guid))
        RaiseKvException(kSetGuidRoutine,
                         u"Dem Beschichtungspreis wurde MatchingGuidTJ9Auto zugewiesen. Darf nicht passieren"_s);
    return guid;
}

// When the row sits in a list and the text parses, the GUID is kept as a list number; otherwise,
// including when GuidNumber answers 0 because the table is full, it is kept as text. The other
// form is cleared each time, so only one of them ever holds a GUID.
void Tvyn6DataBeschichtungspreis::SetTJ9MatchingGuid(const QString& aValue)
{
    // Compared as the lookups compare GUIDs: without regard to case.
    if (IsTj9Auto(aValue))
        RaiseKvException(kSetGuidRoutine, u"Einem Beschichtungspreis darf niemals MatchingGuidTJ9Auto zugewiesen werden"_s);
    PackedGuid packed;
    Tvyn6DataBeschichtungspreisListe* list = ParentBeschichtungsPreisliste();
    const quint16 number = list != nullptr && PackedGuid::FromText(aValue, packed) ? list->GuidNumber(packed) : 0;
    if (number != 0) {
        fTJ9MatchingGuid = number;
        if (fRare)
            fRare->MatchingGuidText.clear();
    } else {
        fTJ9MatchingGuid = 0;
        if (!aValue.isEmpty())
            MadeRare().MatchingGuidText = aValue;
        else if (fRare)
            fRare->MatchingGuidText.clear();
    }
    ReleaseEmptyRare();
    // Every key change moves the root's lookup change count, which drops the lens-row and
    // automatic-source caches that are keyed on it.
    NoteLookupChange(Rootvyn6Dataobject());
}

// Built from the effective values, so a row with a lens code carries that lens's material and
// bemEgal.
TvynxBeschichtungsPreisRm2Prop Tvyn6DataBeschichtungspreis::Rm2PreisRm2Prop() const
{
    return TvynxBeschichtungsPreisRm2Prop::create(EffectiveRm2Material(), fRm2SphaerischTorisch,
                                                  EffectiveRm2Mehrstaerken(), Rm2SonderpreisGlasEDV());
}

// The lens's material when the row has a special-price lens the lens list knows; in every other
// case the stored material.
Tvyn6Material Tvyn6DataBeschichtungspreis::EffectiveRm2Material() const
{
    const QString& code = Rm2SonderpreisGlasEDV();
    if (!code.isEmpty())
        if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
            if (const Tvyn6DataGlas* lens = root->Glasliste()->GlasObjectByEdvCode(code, 1))
                return lens->Material();
    return fRm2Material;
}

// bemEgal whenever a special-price lens is set; a lens price does not distinguish single from
// multifocal.
Tvyn6BeschichtungEinMehr Tvyn6DataBeschichtungspreis::EffectiveRm2Mehrstaerken() const
{
    return Rm2SonderpreisGlasEDV().isEmpty() ? fRm2Mehrstaerken : bemEgal;
}

// A function-local empty string lets the method return a reference even when there is no rare
// block.
const QString& Tvyn6DataBeschichtungspreis::Rm2SonderpreisGlasEDV() const
{
    static const QString none;
    return fRare ? fRare->SonderPreisGlasEDV : none;
}

// Without a GUID, the one effective RM2 material. With a GUID, the materials its matching uses
// through its lenses and through its TJ9 material properties; empty when the coating has no
// matching with that GUID.
Tvyn6MaterialSet Tvyn6DataBeschichtungspreis::MaterialSet() const
{
    if (!HasGuid())
        return {EffectiveRm2Material()};
    const TvynXDataOptionPriceGroupMatching* matching = Tj9MatchingObject();
    if (matching == nullptr)
        return {};
    return matching->UsedMaterialFromLenses(nullptr) | matching->UsedMaterialFromTj9MaterialPropertyIds();
}

// The GUID of the matching that best fits the row's RM2 keys, empty when there is none.
QString Tvyn6DataBeschichtungspreis::OptimalTj9MatchingGuidForRm2Data() const
{
    const TvynXDataOptionPriceGroupMatching* matching = OptimalTj9MatchingObjectForRm2Data();
    return matching != nullptr ? matching->MatchingGuid() : QString();
}

// The name of that same best-fitting matching, empty when there is none.
QString Tvyn6DataBeschichtungspreis::OptimalTj9MatchingNameForRm2Data() const
{
    const TvynXDataOptionPriceGroupMatching* matching = OptimalTj9MatchingObjectForRm2Data();
    return matching != nullptr ? matching->Bezeichnung() : QString();
}

// Asks the parent coating's matchings with the effective RM2 keys and the lens code; nullptr when
// the row has no parent coating.
TvynXDataOptionPriceGroupMatching* Tvyn6DataBeschichtungspreis::OptimalTj9MatchingObjectForRm2Data() const
{
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    if (coating == nullptr)
        return nullptr;
    return coating->OptionPriceGroupMatchingListe()->OptimalTj9MatchingObjectForRm2Data(
        fRm2SphaerischTorisch, EffectiveRm2Mehrstaerken(), EffectiveRm2Material(), Rm2SonderpreisGlasEDV());
}

// Searches by TJ9MatchingGuid, which raises for the automatic GUID; nullptr without a parent
// coating.
TvynXDataOptionPriceGroupMatching* Tvyn6DataBeschichtungspreis::Tj9MatchingObject() const
{
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    return coating != nullptr ? coating->OptionPriceGroupMatchingListe()->MatchingObjectByGuid(TJ9MatchingGuid())
                              : nullptr;
}

// nullptr when the row's parent is not a price list.
Tvyn6DataBeschichtungspreisListe* Tvyn6DataBeschichtungspreis::ParentBeschichtungsPreisliste() const
{
    return dynamic_cast<Tvyn6DataBeschichtungspreisListe*>(Parent());
}

// The coating owning the row's list; nullptr when either link is missing.
Tvyn6DataBeschichtung* Tvyn6DataBeschichtungspreis::ParentBeschichtung() const
{
    const Tvyn6DataBeschichtungspreisListe* list = ParentBeschichtungsPreisliste();
    return list != nullptr ? list->ParentBeschichtung() : nullptr;
}

// Raises through CheckArgumentNotNil when the row has no parent coating, instead of returning an
// empty code.
QString Tvyn6DataBeschichtungspreis::ParentBeschichtungEdvCode() const
{
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    CheckArgumentNotNil(coating, u"Tvyn6DataBeschichtungspreis.ParentBeschichtungEdvCode"_s, u"ParentBeschichtung"_s);
    return coating->GetEDVCode(1);
}

// Empty without a root and, as the designation list answers, for an unknown id.
QString Tvyn6DataBeschichtungspreis::PreisbezeichnungsName() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr ? root->Preisbezeichnungsliste()->PreisbezeichnungNameByID(fPreisBezeichnungsID)
                           : QString();
}

// The coating resolves the GUID to its matching's name; empty without a coating.
QString Tvyn6DataBeschichtungspreis::Tj9MatchingName() const
{
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    return coating != nullptr ? coating->MatchingNameByGuid(TJ9MatchingGuid()) : QString();
}

// The name is turned into a GUID by the coating; without a coating an empty GUID is set, which
// clears the row's GUID.
void Tvyn6DataBeschichtungspreis::SetTj9MatchingName(const QString& aValue)
{
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    SetTJ9MatchingGuid(coating != nullptr ? coating->MatchingGuidByName(aValue) : QString());
}

// The name of the special-price lens under the given designation number and long/short form,
// looked up in the root's lens list.
QString Tvyn6DataBeschichtungspreis::GetRm2SonderPreisGlasName(int aBezeichnungsNr,
                                                               TBezeichnungLangKurz aLangKurz) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr ? root->Glasliste()->GlasnameByEdvCode(Rm2SonderpreisGlasEDV(), aBezeichnungsNr, aLangKurz)
                           : QString();
}

// The name is mapped back to a lens code in the root's lens list; without a root the lens code is
// cleared.
void Tvyn6DataBeschichtungspreis::SetRm2SonderPreisGlasName(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz,
                                                            const QString& Value)
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    SetRm2SonderpreisGlasEDV(root != nullptr ? root->Glasliste()->GlasEdvCodeByName(Value, aBezeichnungsNr, aLangKurz)
                                             : QString());
}

// Starts from a default record and fills the RM2 keys with their effective values. Coating
// features are added only when there is a parent coating.
void Tvyn6DataBeschichtungspreis::FillHkkbSimpleZuschlagEigenschaftenRec(
    Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec) const
{
    aRec = Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec();
    aRec.SphaerischTorisch = fRm2SphaerischTorisch;
    aRec.Mehrstaerken = EffectiveRm2Mehrstaerken();
    aRec.Material = EffectiveRm2Material();
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    if (coating == nullptr)
        return;
    aRec.Entspiegelung = coating->Entspiegelung;
    aRec.Farbe = coating->Farbe;
    // Any hardness value other than hasNein counts as hard.
    aRec.Hart = coating->Hart != hasNein;
    aRec.Phototrop = coating->Phototrop;
    aRec.AbweichendeDurchmesser = coating->AbweichendeDurchmesser;
    aRec.AbweichendeDicke = coating->AbweichendeDicke;
    aRec.AbweichendeDurchbiegung = coating->AbweichendeDurchbiegung;
    aRec.BiTorischeGlaeser = coating->BiTorischeGlaeser;
    aRec.PrismatischerHoehenausgleich = coating->PrismatischerHoehenausgleich;
    aRec.AbweichendeAddition = coating->AbweichendeAddition;
    // Prism and cylinder values come from the root's prism/cylinder table by the coating's code 1;
    // each is 0 when the coating is not of that type.
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject()) {
        const QString code = coating->GetEDVCode(1);
        aRec.Prisma = coating->IsPrisma() ? root->PrismenCylinder()->PrismenwertFromGruppenEdv(code) : 0;
        aRec.HoehererZylinder = coating->IsZylinder() ? root->PrismenCylinder()->ZylinderWertFromGruppenEdv(code) : 0;
    }
    aRec.IsBonusfaehig = coating->Bonusfaehig() == bfJa;
}

void Tvyn6DataBeschichtungspreis::SetRm2SphaerischTorisch(Tvyn6BeschichtungSphTor aValue)
{
    fRm2SphaerischTorisch = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataBeschichtungspreis::SetRm2Material(Tvyn6Material aValue)
{
    fRm2Material = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataBeschichtungspreis::SetRm2Mehrstaerken(Tvyn6BeschichtungEinMehr aValue)
{
    fRm2Mehrstaerken = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataBeschichtungspreis::SetRm2SonderpreisGlasEDV(const QString& aValue)
{
    if (!aValue.isEmpty()) {
        MadeRare().SonderPreisGlasEDV = aValue;
    } else if (fRare) {
        fRare->SonderPreisGlasEDV.clear();
        ReleaseEmptyRare();
    }
    NoteLookupChange(Rootvyn6Dataobject());
}

// When the automatic source is pending and the designation changes, the formula is made first.
// LokaleFormel hands it the old designation as its source designation before the new id is stored.
void Tvyn6DataBeschichtungspreis::SetPreisBezeichnungsID(int aValue)
{
    // A formula not made but set to the automatic match keeps the
    // designation it was set with as its source designation.
    if (fLokaleFormelTj9Auto && aValue != fPreisBezeichnungsID)
        LokaleFormel();
    fPreisBezeichnungsID = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

// Setting a price makes the row a fixed local price. No lookup change is counted, since the keys
// stay the same.
void Tvyn6DataBeschichtungspreis::SetPreis(double aPreis)
{
    fPreis = aPreis;
    FPreisquelle = pqtLokalerPreis;
}

// The hint explains the price: how the global or local formula reached it. A fixed local price has
// no hint.
QString Tvyn6DataBeschichtungspreis::Hint() const
{
    switch (FPreisquelle) {
    case pqtGlobaleFormel: return HintGlobaleFormel();
    case pqtLokaleFormel: return HintLokaleFormel();
    case pqtLokalerPreis: return QString();
    }
    return QString();
}

// Gives the formula error text when the designation is unknown, and a plain note when the formula
// list has no coating formula for the row. Otherwise it reads the source row, with the same keys
// under the group's source designation and made if missing, and shows its price with two decimals
// before the formula's own hint.
QString Tvyn6DataBeschichtungspreis::HintGlobaleFormel() const
{
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr || root->Preisbezeichnungsliste()->PreisbezeichnungObjectById(fPreisBezeichnungsID) == nullptr)
        return LanguageItemText(Item::vyn6Lng000_FormelFehler) + kCrLf;
    auto* self = const_cast<Tvyn6DataBeschichtungspreis*>(this);
    const Tvyn6DataFormelGruppe* group = root->FormelListe()->GetBeschFormel(*self);
    if (group == nullptr)
        return u"Keine Formel zugewiesen"_s;
    QString text = u"Preisquelle: "_s + group->QuellePreisbezeichnungName() + kCrLf;
    Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    // StoredGuid is used rather than TJ9MatchingGuid, so building a hint never raises on the
    // automatic GUID.
    Tvyn6DataBeschichtungspreis* source =
        coating != nullptr ? coating->BeschichtungsPreisListe()->GetBeschichtungspreis(
                                 StoredGuid(), Rm2PreisRm2Prop(), group->QuellePreisBezeichnungsID(), true)
                           : nullptr;
    if (source == nullptr)
        return text + u"Preis konnte nicht erlittelt werden."_s;
    double price = 0;
    if (source->GetPreis(price, true) != prOK)
        return text + u"Betrag der Preisquelle konnte nicht ermittelt werden"_s;
    return text + u"Betrag der Preisquelle: "_s + FloatTo2DecimalText(false, price) + kCrLf
           + LanguageItemText(Item::vyn6Lng000_FormelZurPreisbezeichnung) + u": "_s + group->Kurzbeschreibung()
           + kCrLf + group->HintBeschFormel(price);
}

// Makes the formula if needed. The hint is empty when the formula's source row cannot give a
// price, and shows the error text when there is no source at all.
QString Tvyn6DataBeschichtungspreis::HintLokaleFormel() const
{
    const Tvyn6DataFormelLokalBeschichtung* formula = LokaleFormel();
    CoatingPriceCellView* source = formula->FormelBeschichtungspreisQuelle();
    if (source == nullptr)
        return LanguageItemText(Item::vyn6Lng000_lokaleFormelPreisquelleFehlerhaft) + kCrLf;
    double price = 0;
    if (source->GetPreis(price, true) != prOK)
        return QString();
    return LanguageItemText(Item::vyn6Lng000_lokaleFormel) + u":"_s + kCrLf + kCrLf + formula->Hint();
}

// The old simple price is read from the list-purchase designation's row with this row's effective
// keys; 0 when the row is not in a list.
double Tvyn6DataBeschichtungspreis::GetHkkbSimplePreisAlt(bool aMatPreis, bool aHwlPreis, bool aMitGewinn)
{
    const Tvyn6DataBeschichtungspreisListe* list = ParentBeschichtungsPreisliste();
    if (list == nullptr)
        return 0;
    return const_cast<Tvyn6DataBeschichtungspreisListe*>(list)->GetHkkbSimplePreisAlt(
        aMatPreis, aHwlPreis, aMitGewinn, fRm2SphaerischTorisch, EffectiveRm2Mehrstaerken(), EffectiveRm2Material(),
        Rm2SonderpreisGlasEDV());
}

// Fills ldata from the list's row with the same keys; false without a list.
bool Tvyn6DataBeschichtungspreis::GetHkkbSimplePreisAlt(Tvyn6DataHkkbSimpleZuschlagDatarec& ldata)
{
    Tvyn6DataBeschichtungspreisListe* list = ParentBeschichtungsPreisliste();
    return list != nullptr
           && list->GetHkkbSimplePreisAlt(fRm2SphaerischTorisch, EffectiveRm2Mehrstaerken(), EffectiveRm2Material(),
                                          Rm2SonderpreisGlasEDV(), ldata);
}

// Key text: the designation id, then "A" and the GUID, or "B" and the RM2 key text. For example id
// 3 with GUID g gives "3A" followed by g. The letter keeps a GUID key and an RM2 key from ever
// producing the same text.
QString Tvyn6DataBeschichtungspreis::DictString(const QString& aGuid, const TvynxBeschichtungsPreisRm2Prop& aProp,
                                                int aId)
{
    return QString::number(aId) + (aGuid.isEmpty() ? u"B"_s + aProp.DictString() : u"A"_s + aGuid);
}

// Uses TJ9MatchingGuid, so it raises on the automatic GUID.
QString Tvyn6DataBeschichtungspreis::DictString() const
{
    return DictString(TJ9MatchingGuid(), Rm2PreisRm2Prop(), fPreisBezeichnungsID);
}

// The designation must match first. An asked GUID decides alone, compared case-insensitively
// against the number's text or the rare text. Otherwise an asked lens code must equal the row's
// lens code. Without either, the row must have no lens code and equal effective material and
// kinds.
bool Tvyn6DataBeschichtungspreis::IsMatch(const QString& aTJ9MatchingGuid,
                                          const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
                                          int aPreisbezeichnungsId) const
{
    if (fPreisBezeichnungsID != aPreisbezeichnungsId)
        return false;
    if (!aTJ9MatchingGuid.isEmpty()) {
        if (const PackedGuid* packed = PackedMatchingGuid())
            return packed->SameText(aTJ9MatchingGuid);
        return fRare && fRare->MatchingGuidText.compare(aTJ9MatchingGuid, Qt::CaseInsensitive) == 0;
    }
    const QString& code = Rm2SonderpreisGlasEDV();
    if (!aBeschichtungsPreisRm2Prop.SonderPreisGlasEDV.isEmpty())
        return code.compare(aBeschichtungsPreisRm2Prop.SonderPreisGlasEDV, Qt::CaseInsensitive) == 0;
    return code.isEmpty() && fRm2SphaerischTorisch == aBeschichtungsPreisRm2Prop.SphTor
           && EffectiveRm2Material() == aBeschichtungsPreisRm2Prop.Material
           && EffectiveRm2Mehrstaerken() == aBeschichtungsPreisRm2Prop.EinMehr;
}

// Does nothing for a row with a GUID. A made formula switches itself; otherwise the row only notes
// the switch, and LokaleFormel completes it once the formula exists.
void Tvyn6DataBeschichtungspreis::SetToLokaleFormelTj9Auto()
{
    if (HasGuid())
        return;
    if (fLokaleFormel.Made()) {
        LokaleFormel()->SetQuelleTj9MatchingToTj9Auto();
        return;
    }
    // What SetQuelleTj9MatchingToTj9Auto does to the row and the lookups;
    // the formula takes its part when it is made.
    FPreisquelle = pqtLokaleFormel;
    fLokaleFormelTj9Auto = true;
    NoteLookupChange(Rootvyn6Dataobject());
}

// ---------------------------------------------------------------------------
// Tvyn6DataBeschichtungspreisKombinationenRecord

TvynXDataOptionPriceGroupMatching* QuelleTj9MatchingObject(const Tvyn6DataFormelLokalBeschichtung& aFormel)
{
    // Finds the parent coating through the formula. nullptr when the formula has no coating or no
    // source GUID; otherwise the coating's matching with that GUID.
    const auto* coating = dynamic_cast<const Tvyn6DataBeschichtung*>(aFormel.ParentBeschichtung());
    if (coating == nullptr || aFormel.QuelleTJ9MatchingGuid().isEmpty())
        return nullptr;
    return coating->OptionPriceGroupMatchingListe()->MatchingObjectByGuid(aFormel.QuelleTJ9MatchingGuid());
}

// Maps the record's RM2 material to the catalogue material enum.
TB2BCatalogMaterialsEnum CatalogMaterialTj9(const Tvyn6DataBeschichtungspreisKombinationenRecord& aRecord)
{
    return Tvyn6TJ9EnumProcs::MaterialTypeEnumFromVyn6Material(aRecord.Rm2Material);
}

// ---------------------------------------------------------------------------
// Tvyn6DataBeschichtungspreisListe

Tvyn6DataBeschichtungspreisListe::Tvyn6DataBeschichtungspreisListe(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                   ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataBeschichtungspreis>(aRootvyn6Dataobject, aParent)
{
}

// Each new row gets an object id and its reserved formula ids.
TCustomVynxObject* Tvyn6DataBeschichtungspreisListe::AddItem()
{
    return AppendItem(vynxCreate<Tvyn6DataBeschichtungspreis>(Rootvyn6Dataobject(), this, true));
}

// nullptr when the list does not sit under a coating; most lookups then return early.
Tvyn6DataBeschichtung* Tvyn6DataBeschichtungspreisListe::ParentBeschichtung() const
{
    return dynamic_cast<Tvyn6DataBeschichtung*>(Parent());
}

// The ids of all of the root's price designations in designation-list order; empty without a root.
QList<int> Tvyn6DataBeschichtungspreisListe::AllPreisbezeichnungIds() const
{
    QList<int> ids;
    if (const Tvyn6Dataobject* root = Rootvyn6Dataobject()) {
        const Tvyn6DataPreisbezeichnungsliste& designations = *root->Preisbezeichnungsliste();
        for (int i = 0; i < designations.Count(); ++i)
            ids.append(designations.Items(i)->Id());
    }
    return ids;
}

// For every designation and every TJ9/RM2 combination the existing row is looked up without being
// made. Only rows reached this way are written, in list order, so rows no current key reaches stay
// in memory but are not saved.
void Tvyn6DataBeschichtungspreisListe::xmlWriteItems(QIODevice& aStream) const
{
    // The rows the coating's keys reach; the others stay in the model.
    QSet<const Tvyn6DataBeschichtungspreis*> reached;
    Tvyn6DataBeschichtungspreisKombinationen combinations;
    FillPreiskombinationen(combinations, kfTj9Rm2, true);
    auto* self = const_cast<Tvyn6DataBeschichtungspreisListe*>(this);
    for (int id : AllPreisbezeichnungIds())
        for (const Tvyn6DataBeschichtungspreisKombinationenRecord& combination : combinations)
            if (const Tvyn6DataBeschichtungspreis* row = self->GetBeschichtungspreis(
                    combination.TJ9MatchingGuid, combination.Rm2PreisRm2Prop(), id, false))
                reached.insert(row);
    for (int i = 0; i < Count(); ++i)
        if (reached.contains(Items(i)))
            Items(i)->SaveToXmlStream(aStream);
}

// Walks backwards so that deleting a row does not shift rows still to be visited.
void Tvyn6DataBeschichtungspreisListe::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->PreisBezeichnungsID() == aPreisbezeichnungsId)
            Delete(i);
}

// Only fixed local prices of that designation fall back to the global formula; the stored price
// value is left in the row.
void Tvyn6DataBeschichtungspreisListe::ClearFixPreise(int aPreisbezeichnungsId)
{
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataBeschichtungspreis* row = Items(i);
        if (row->PreisBezeichnungsID() == aPreisbezeichnungsId && row->Preisquelle() == pqtLokalerPreis)
            row->SetPreisquelle(pqtGlobaleFormel);
    }
}

// For each source row the row with the same key is found or made here, and the source row is
// copied onto it. A row that cannot be made, such as id 0 or an unknown designation, is skipped;
// the answer is always true.
bool Tvyn6DataBeschichtungspreisListe::AddPreiseFromBeschichtungspreisliste(
    const Tvyn6DataBeschichtungspreisListe& SourceBeschichtungspreisListe)
{
    for (int i = 0; i < SourceBeschichtungspreisListe.Count(); ++i) {
        const Tvyn6DataBeschichtungspreis* source = SourceBeschichtungspreisListe.Items(i);
        Tvyn6DataBeschichtungspreis* target = GetBeschichtungspreis(
            source->TJ9MatchingGuid(), source->Rm2PreisRm2Prop(), source->PreisBezeichnungsID(), true);
        if (target != nullptr)
            target->Assign(*source);
    }
    return true;
}

void Tvyn6DataBeschichtungspreisListe::CheckDoppelteBeschichtungspreise()
{
    // The lookup answers with the first row of a key: that one stays.
    QSet<QString> seen;
    // The index moves on only when nothing was deleted, because deleting moves the next row into
    // the same index.
    for (int i = 0; i < Count();) {
        const QString key = Items(i)->DictString();
        if (seen.contains(key)) {
            Delete(i);
            continue;
        }
        seen.insert(key);
        ++i;
    }
}

bool Tvyn6DataBeschichtungspreisListe::GetHkkbSimplePreisAlt(Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                             Tvyn6BeschichtungEinMehr aMehrstaerken,
                                                             Tvyn6Material aMaterial,
                                                             const QString& aSonderPreisGlasEDV,
                                                             Tvyn6DataHkkbSimpleZuschlagDatarec& ldata)
{
    // 0 means the root has no list-purchase designation, so there is no old simple price.
    const int listenEk = PreisbezeichnungIdOfType(Rootvyn6Dataobject(), pftListenEk);
    if (listenEk == 0)
        return false;
    // The row is looked up by RM2 keys alone, with no GUID, and made if it is missing.
    Tvyn6DataBeschichtungspreis* row = GetBeschichtungspreis(
        QString(), TvynxBeschichtungsPreisRm2Prop::create(aMaterial, aSphaerischTorisch, aMehrstaerken, aSonderPreisGlasEDV),
        listenEk, true);
    return row != nullptr && row->CoatingPriceCellView::GetHkkbSimplePreis(ldata);
}

double Tvyn6DataBeschichtungspreisListe::GetHkkbSimplePreisAlt(bool aMatPreis, bool aHwlPreis, bool aMitGewinn,
                                                               Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                               Tvyn6BeschichtungEinMehr aMehrstaerken,
                                                               Tvyn6Material aMaterial,
                                                               const QString& aSonderPreisGlasEDV)
{
    // 0 when no row answers; otherwise the parts of the price chosen by the three flags.
    Tvyn6DataHkkbSimpleZuschlagDatarec ldata;
    if (!GetHkkbSimplePreisAlt(aSphaerischTorisch, aMehrstaerken, aMaterial, aSonderPreisGlasEDV, ldata))
        return 0;
    return ldata.Teilpreise(aMatPreis, aHwlPreis, aMitGewinn);
}

// ---------------------------------------------------------------------------
// Lookups

Tvyn6DataBeschichtungspreis* Tvyn6DataBeschichtungspreisListe::GetBeschichtungspreis(
    const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
    int aPreisbezeichnungsId, bool NeuAnlegen)
{
    // Designation 0 never has a row.
    if (aPreisbezeichnungsId == 0)
        return nullptr;
    // A key with no GUID, no lens code and the "any" material finds no row and makes none.
    if (aBeschichtungsPreisRm2Prop.Material == emegal && aTJ9MatchingGuid.isEmpty()
        && aBeschichtungsPreisRm2Prop.SonderPreisGlasEDV.isEmpty())
        return nullptr;
    const quint32 hash = RowKeyHash(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, aPreisbezeichnungsId);
    // Linear probing over a power-of-two table: each step moves to the next slot, wrapping through
    // the mask, and a free slot ends the search.
    if (!fRowSlots.empty()) {
        const size_t mask = fRowSlots.size() - 1;
        for (size_t s = hash & mask; !fRowSlots[s].Free(); s = (s + 1) & mask) {
            const RowSlot& slot = fRowSlots[s];
            // A slot holds only a hash tag and a row index. The index may be out of range or point
            // at another row after deletions, so the row itself is checked with IsMatch. The found
            // index is checked against the plain search through CheckCacheHit.
            if (slot.Tag() == TagOf(hash) && InListRange(slot.Row())
                && Items(slot.Row())->IsMatch(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, aPreisbezeichnungsId)) {
                // The first matching row answers, as the search without the table.
                CheckCacheHit("coating price rows by key", slot.Row(), [&] {
                    for (int i = 0; i < Count(); ++i)
                        if (Items(i)->IsMatch(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, aPreisbezeichnungsId))
                            return i;
                    return -1;
                });
                return Items(slot.Row());
            }
        }
    }
    // Table miss: the first matching row in list order answers, and its index is entered into the
    // table for the next lookup.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsMatch(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, aPreisbezeichnungsId)) {
            RememberRow(hash, i);
            return Items(i);
        }
    // A missing row is made only when asked to, when the list has a coating and a root, and when
    // the designation exists.
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (!NeuAnlegen || ParentBeschichtung() == nullptr || root == nullptr
        || root->Preisbezeichnungsliste()->PreisbezeichnungObjectById(aPreisbezeichnungsId) == nullptr)
        return nullptr;
    // While a read-only lookup runs nothing is appended. The lookup keeps one detached row per
    // DictString key, so repeated asks for one key get the same object.
    if (ReadOnlyLookup* lookup = ReadOnlyLookup::Running(root)) {
        const QString key = Tvyn6DataBeschichtungspreis::DictString(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop,
                                                                     aPreisbezeichnungsId);
        if (TCustomVynxObject* kept = lookup->StandIn(this, key))
            return static_cast<Tvyn6DataBeschichtungspreis*>(kept);
        return static_cast<Tvyn6DataBeschichtungspreis*>(lookup->KeepStandIn(
            this, key,
            Tvyn6DataBeschichtungspreis::StandIn(this, aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop,
                                                 aPreisbezeichnungsId)));
    }
    // The guarded setter first, so that the automatic GUID adds no row.
    auto row = vynxCreate<Tvyn6DataBeschichtungspreis>(const_cast<Tvyn6Dataobject*>(root), this, true);
    // The remaining keys are set through their setters, each of which counts a lookup change; the
    // row is then appended and its index entered.
    row->SetTJ9MatchingGuid(aTJ9MatchingGuid);
    row->SetPreisBezeichnungsID(aPreisbezeichnungsId);
    row->SetRm2SphaerischTorisch(aBeschichtungsPreisRm2Prop.SphTor);
    row->SetRm2Mehrstaerken(aBeschichtungsPreisRm2Prop.EinMehr);
    row->SetRm2Material(aBeschichtungsPreisRm2Prop.Material);
    row->SetRm2SonderpreisGlasEDV(aBeschichtungsPreisRm2Prop.SonderPreisGlasEDV);
    auto* added = static_cast<Tvyn6DataBeschichtungspreis*>(AppendItem(std::move(row)));
    RememberRow(hash, Count() - 1);
    return added;
}

namespace {

// Combines a value into the running hash; the shifts make the result depend on the order of the
// values.
quint32 MixHash(quint32 aHash, quint32 aValue)
{
    aHash ^= aValue + 0x9E3779B9u + (aHash << 6) + (aHash >> 2);
    return aHash;
}

} // namespace

// Follows IsMatch's three cases: the designation, then a marker 0, 1 or 2 for GUID, lens code or
// effective keys, then that case's data. The marker keeps, for example, a GUID and a lens code
// with the same text on different hashes.
quint32 Tvyn6DataBeschichtungspreisListe::RowKeyHash(const QString& aGuid,
                                                     const TvynxBeschichtungsPreisRm2Prop& aProp, int aId)
{
    quint32 hash = MixHash(0, quint32(aId));
    // Characters are case-folded so that keys differing only in case, which IsMatch treats as
    // equal, hash alike.
    const auto text = [&hash](const QString& aText) {
        for (const QChar c : aText) {
            // ASCII (GUIDs, codes) folded without a call into Qt's tables.
            const char16_t u = c.unicode();
            // For ASCII only A to Z change: 'A' (0x41) becomes 'a' (0x61). Other characters go
            // through toCaseFolded.
            const char16_t folded = u < 0x80 ? (u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u)
                                             : c.toCaseFolded().unicode();
            hash = MixHash(hash, folded);
        }
    };
    if (!aGuid.isEmpty()) {
        hash = MixHash(hash, 0);
        text(aGuid);
    } else if (!aProp.SonderPreisGlasEDV.isEmpty()) {
        hash = MixHash(hash, 1);
        text(aProp.SonderPreisGlasEDV);
    } else {
        hash = MixHash(hash, 2);
        hash = MixHash(hash, quint32(Tvyn6MaterialHelper::AsIndex(aProp.Material)));
        hash = MixHash(hash, quint32(vyn6BeschichtungSphTorIndexFromTyp(aProp.SphTor)));
        hash = MixHash(hash, quint32(vyn6BeschichtungEinMehrIndexFromTyp(aProp.EinMehr)));
    }
    // Spread the bits the table's mask keeps.
    hash ^= hash >> 16;
    hash *= 0x7FEB352Du;
    hash ^= hash >> 15;
    return hash;
}

// Gives each distinct GUID a 1-based number. The first sixteen are found by a linear scan of the
// array, and from then on through a hash map.
quint16 Tvyn6DataBeschichtungspreisListe::GuidNumber(const PackedGuid& aGuid)
{
    constexpr quint16 kScanned = 16;
    if (fGuidNumbers) {
        if (const quint16 number = fGuidNumbers->value(aGuid, 0))
            return number;
    } else {
        for (quint16 i = 0; i < fGuidCount; ++i)
            if (fGuids[i] == aGuid)
                return quint16(i + 1);
    }
    // 0 means no number; the row then keeps the GUID as text.
    if (fGuidCount == std::numeric_limits<quint16>::max())
        return 0;
    // Reaching sixteen GUIDs, all of them are moved into the hash map, which serves every later
    // lookup.
    if (fGuidCount == kScanned) {
        fGuidNumbers = std::make_unique<QHash<PackedGuid, quint16>>();
        fGuidNumbers->reserve(2 * kScanned);
        for (quint16 i = 0; i < fGuidCount; ++i)
            fGuidNumbers->insert(fGuids[i], quint16(i + 1));
    }
    // Full at four and at every power of two above.
    if (fGuidCount >= 4 && (fGuidCount & (fGuidCount - 1)) == 0) {
        auto grown = std::make_unique<PackedGuid[]>(size_t(fGuidCount) * 2);
        std::copy(fGuids.get(), fGuids.get() + fGuidCount, grown.get());
        fGuids = std::move(grown);
    } else if (!fGuids) {
        fGuids = std::make_unique<PackedGuid[]>(4);
    }
    // The new number is the count after the increment: the fifth GUID gets 5.
    fGuids[fGuidCount++] = aGuid;
    if (fGuidNumbers)
        fGuidNumbers->insert(aGuid, fGuidCount);
    return fGuidCount;
}

// Rebuilds a row's hash from its own keys, using the same case that IsMatch and the asked key use.
// TJ9MatchingGuid raises on the automatic GUID.
quint32 Tvyn6DataBeschichtungspreisListe::RowKeyHash(const Tvyn6DataBeschichtungspreis& aRow)
{
    const int id = aRow.PreisBezeichnungsID();
    const QString guid = aRow.TJ9MatchingGuid();
    if (!guid.isEmpty())
        return RowKeyHash(guid, TvynxBeschichtungsPreisRm2Prop::createEgal(), id);
    const QString& code = aRow.Rm2SonderpreisGlasEDV();
    // Only the lens code counts in this case, so material and kinds are passed as their "any"
    // values.
    if (!code.isEmpty())
        return RowKeyHash(QString(), TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, code), id);
    return RowKeyHash(QString(),
                      TvynxBeschichtungsPreisRm2Prop::create(aRow.EffectiveRm2Material(),
                                                             aRow.StoredRm2SphaerischTorisch(),
                                                             aRow.EffectiveRm2Mehrstaerken(), QString()),
                      id);
}

// Indices that would reach the free marker cannot be packed and are not entered. The table grows
// when one more entry would fill it beyond half: size 8 with 4 used grows to 16.
void Tvyn6DataBeschichtungspreisListe::RememberRow(quint32 aHash, int aRow) const
{
    if (aRow < 0 || quint32(aRow) >= RowSlot::kFree)
        return;
    if (size_t(fRowSlotsUsed + 1) * 2 > fRowSlots.size()) {
        // Only tags and indices are stored, so entries are rehashed from their rows. Out-of-range
        // indices are dropped here.
        const std::vector<RowSlot> old = std::move(fRowSlots);
        fRowSlots.assign(std::max<size_t>(8, old.size() * 2), RowSlot());
        fRowSlotsUsed = 0;
        for (const RowSlot& slot : old)
            if (!slot.Free() && InListRange(slot.Row()))
                EnterRow(RowKeyHash(*Items(slot.Row())), slot.Row());
    }
    EnterRow(aHash, aRow);
}

// Takes the first free slot from the hash's home slot on. Growth in RememberRow keeps the table no
// more than half full, so a free slot always exists.
void Tvyn6DataBeschichtungspreisListe::EnterRow(quint32 aHash, int aRow) const
{
    const size_t mask = fRowSlots.size() - 1;
    size_t s = aHash & mask;
    while (!fRowSlots[s].Free())
        s = (s + 1) & mask;
    // Packs the tag above the row bits and the row index below them.
    fRowSlots[s].Packed = TagOf(aHash) << RowSlot::kRowBits | quint32(aRow);
    ++fRowSlotsUsed;
}

// Looks up the key's special-price lens in the root's lens list, so the shared path can read its
// bonus capability.
Tvyn6DataBeschichtungspreis* Tvyn6DataBeschichtungspreisListe::GetBeschichtungspreisEgalVerwenden(
    const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
    int aPreisbezeichnungsId, bool NeuAnlegen)
{
    Q_UNUSED(NeuAnlegen);  // a missing row is always made
    const Tvyn6DataGlas* lens = nullptr;
    if (!aBeschichtungsPreisRm2Prop.SonderPreisGlasEDV.isEmpty())
        if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
            lens = root->Glasliste()->GlasObjectByEdvCode(aBeschichtungsPreisRm2Prop.SonderPreisGlasEDV, 1);
    return EgalVerwendenForLens(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, aPreisbezeichnungsId, lens);
}

// Kinds that the coating's matchings treat as "any" are widened to their "any" value in the key. A
// lens code is kept only if the coating has a special price for that lens; otherwise the row is
// found by material and kinds. The lens is bonus-capable unless it is known and none of its effect
// ranges is.
Tvyn6DataBeschichtungspreis* Tvyn6DataBeschichtungspreisListe::EgalVerwendenForLens(
    const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
    int aPreisbezeichnungsId, const Tvyn6DataGlas* aLens, bool* aGlasBonusfaehig)
{
    TvynxBeschichtungsPreisRm2Prop key = aBeschichtungsPreisRm2Prop;
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    if (coating != nullptr) {
        bool sphTorEgal = true;
        bool einMehrEgal = true;
        coating->OptionPriceGroupMatchingListe()->Rm2EgalKinds(sphTorEgal, einMehrEgal);
        if (sphTorEgal)
            key.SphTor = bstEgal;
        if (einMehrEgal)
            key.EinMehr = bemEgal;
    }
    bool lensBonus = true;
    if (!key.SonderPreisGlasEDV.isEmpty()) {
        if (aLens != nullptr)
            lensBonus = !aLens->WirkungsListe()->KeinWirkungsbereichBonusfaehig();
        if (coating == nullptr || !coating->HasSonderPreisGlas(nullptr, key.SonderPreisGlasEDV))
            key.SonderPreisGlasEDV.clear();
    }
    if (aGlasBonusfaehig != nullptr)
        *aGlasBonusfaehig = lensBonus;
    return GetBeschichtungspreis(aTJ9MatchingGuid, key, aPreisbezeichnungsId, true);
}

// Nothing when no row answers; otherwise the row's price with the lens's bonus capability.
std::optional<double> Tvyn6DataBeschichtungspreisListe::PriceEgalVerwenden(
    const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
    int aPreisbezeichnungsId)
{
    const Tvyn6DataGlas* lens = nullptr;
    if (!aBeschichtungsPreisRm2Prop.SonderPreisGlasEDV.isEmpty())
        if (const Tvyn6Dataobject* root = Rootvyn6Dataobject())
            lens = root->Glasliste()->GlasObjectByEdvCode(aBeschichtungsPreisRm2Prop.SonderPreisGlasEDV, 1);
    bool lensBonus = true;
    Tvyn6DataBeschichtungspreis* row =
        EgalVerwendenForLens(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, aPreisbezeichnungsId, lens, &lensBonus);
    if (row == nullptr)
        return std::nullopt;
    return row->PriceWithLensBonus(lensBonus);
}

// 0 when no row answers; the row is made first when NeuAnlegen asks for it.
double Tvyn6DataBeschichtungspreisListe::GetBeschichtungspreisValue(
    const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
    int aPreisbezeichnungsId, bool NeuAnlegen)
{
    Tvyn6DataBeschichtungspreis* row =
        GetBeschichtungspreis(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, aPreisbezeichnungsId, NeuAnlegen);
    return row != nullptr ? row->GetPreis() : 0;
}

double Tvyn6DataBeschichtungspreisListe::GetBeschichtungspreisValueEgalVerwenden(
    const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
    int aPreisbezeichnungsId, bool NeuAnlegen)
{
    Q_UNUSED(NeuAnlegen);  // a missing row is always made
    return PriceEgalVerwenden(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, aPreisbezeichnungsId).value_or(0);
}

// Like PriceForLens, with 0 in place of no price.
double Tvyn6DataBeschichtungspreisListe::GetBeschichtungspreisMitGlasEdvValue(Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                             int aPreisbezeichnungsId,
                                                                             const QString& aGlasEdv)
{
    return PriceForLens(aSphaerischTorisch, aPreisbezeichnungsId, aGlasEdv).value_or(0);
}

// Rows are cached by material, kind, spherical/toric kind and designation. The lens code joins the
// key only when a matching of the coating uses lenses as an RM2 match, so otherwise all lenses of
// one material and kind share an entry. CheckLensRows runs before the key is built, so that flag
// is current.
std::optional<double> Tvyn6DataBeschichtungspreisListe::PriceForLens(Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                     int aPreisbezeichnungsId, const QString& aGlasEdv)
{
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return std::nullopt;
    // The lens's material, kind and bonus capability, as the lens list gives them.
    const Tvyn6DataBeschichtungsliste::LensPriceFacts lens =
        root->Beschichtungsliste()->LensPriceFactsByEdvCode(aGlasEdv);
    CheckLensRows(LookupChangeCount(root));
    LensRowKey key;
    key.Material = Tvyn6MaterialHelper::AsIndex(lens.Material);
    key.EinMehr = vyn6BeschichtungEinMehrIndexFromTyp(lens.EinMehr);
    key.SphTor = vyn6BeschichtungSphTorIndexFromTyp(aSphaerischTorisch);
    key.Id = aPreisbezeichnungsId;
    if (fLensRowsBySonderpreis)
        key.GlasEdv = aGlasEdv;
    Tvyn6DataBeschichtungspreis* row = nullptr;
    if (Tvyn6DataBeschichtungspreis* const* known = fLensRows.Find(key, fLensRowsAt)) {
        row = *known;
        CheckCacheHit("coating price rows for lenses", row, [&] {
            return EgalVerwendenForLens(
                QString(),
                TvynxBeschichtungsPreisRm2Prop::create(lens.Material, aSphaerischTorisch, lens.EinMehr, aGlasEdv),
                aPreisbezeichnungsId, lens.Lens);
        });
    } else {
        row = EgalVerwendenForLens(
            QString(), TvynxBeschichtungsPreisRm2Prop::create(lens.Material, aSphaerischTorisch, lens.EinMehr, aGlasEdv),
            aPreisbezeichnungsId, lens.Lens);
        // A row made just now has moved the count: the row found now is kept
        // at the new count (a stand-in is not kept, a row of the list found
        // by a read-only lookup is: PriceQuery's coating price on an opened
        // document of 3,000 lenses, warm, went from 150x to 53x one hash
        // lookup with this and the automatic sources below kept so, see
        // bench/price_query_bench.cpp).
        CheckLensRows(LookupChangeCount(root));
        if (!ReadOnlyLookup::IsStandIn(row))
            fLensRows.Keep(key, fLensRowsAt, row);
    }
    if (row == nullptr)
        return std::nullopt;
    return row->PriceWithLensBonus(lens.Bonusfaehig);
}

// Empties the cache state once the change count moves and works out again whether rows depend on
// the lens code. The loop stops at the first matching that uses lenses and can serve as an RM2
// match.
void Tvyn6DataBeschichtungspreisListe::CheckLensRows(quint64 aChangeCount) const
{
    if (fLensRowsAt == aChangeCount)
        return;
    fLensRowsAt = aChangeCount;
    fLensRowsBySonderpreis = false;
    if (const Tvyn6DataBeschichtung* coating = ParentBeschichtung()) {
        const TvynXDataOptionPriceGroupMatchingListe& matchings = *coating->OptionPriceGroupMatchingListe();
        for (int i = 0; i < matchings.Count() && !fLensRowsBySonderpreis; ++i)
            fLensRowsBySonderpreis = matchings.Items(i)->TJ9UsesLenses() && matchings.Items(i)->CanUseAsRm2Match();
    }
}

// The row of a special-price lens: any material and kinds, keyed only by the lens code.
Tvyn6DataBeschichtungspreis* Tvyn6DataBeschichtungspreisListe::GetRm2BeschichtungsSonderpreis(
    const QString& aSonderPreisGlasEDV, int aPreisbezeichnungsId, bool NeuAnlegen)
{
    return GetBeschichtungspreis(QString(),
                                 TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, aSonderPreisGlasEDV),
                                 aPreisbezeichnungsId, NeuAnlegen);
}

// A count of 0 means changes are not counted, so nothing is cached. Otherwise the source is cached
// per row at the current count, and a hit is checked against a fresh search.
CoatingPriceCellView*
Tvyn6DataBeschichtungspreisListe::AutomaticTj9Source(const Tvyn6DataBeschichtungspreis& aRow) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const quint64 count = LookupChangeCount(root);
    if (count != 0) {
        if (CoatingPriceCellView* const* known = fAutomaticTj9Sources.Find(&aRow, count)) {
            CheckCacheHit("automatic TJ9 sources", *known, [&] {
                return Tvyn6DataFormelLokalBeschichtung::AutomaticTj9Source(aRow, aRow.PreisBezeichnungsID());
            });
            return *known;
        }
    }
    CoatingPriceCellView* source =
        Tvyn6DataFormelLokalBeschichtung::AutomaticTj9Source(aRow, aRow.PreisBezeichnungsID());
    // Finding the source can make rows and move the count, so the source is kept at the count read
    // afterwards.
    const quint64 after = LookupChangeCount(root);
    // Stand-ins of a read-only lookup (the row or its source) are not kept.
    if (after == 0 || ReadOnlyLookup::IsStandIn(&aRow)
        || ReadOnlyLookup::IsStandIn(dynamic_cast<const TCustomVynxObject*>(source)))
        return source;
    fAutomaticTj9Sources.Keep(&aRow, after, source);
    return source;
}

// ---------------------------------------------------------------------------
// Price combinations

void Tvyn6DataBeschichtungspreisListe::FillPreiskombinationen(
    Tvyn6DataBeschichtungspreisKombinationen& aPreisKombinationen, TvynxKatalogFormatVerwendungEnum aFormatVerwendung,
    bool aClear) const
{
    // With aClear false, records are appended to what the caller passed.
    if (aClear)
        aPreisKombinationen.clear();
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    if (coating == nullptr)
        return;
    const TvynXDataOptionPriceGroupMatchingListe& matchings = *coating->OptionPriceGroupMatchingListe();
    // TJ9 formats get one record per matching of the coating, with the matching's line name and
    // GUID.
    if (aFormatVerwendung == kfTj9Rm2 || aFormatVerwendung == kfTj9)
        for (int i = 0; i < matchings.Count(); ++i) {
            Tvyn6DataBeschichtungspreisKombinationenRecord record;
            record.ZeilenName = matchings.Items(i)->PreiskombinationZeilenName();
            record.TJ9MatchingGuid = matchings.Items(i)->MatchingGuid();
            aPreisKombinationen.append(record);
        }
    // Only the combined and RM2 formats go on to the RM2 records.
    if (aFormatVerwendung != kfTj9Rm2 && aFormatVerwendung != kfRm2)
        return;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const Tvyn6MaterialSet materials = coating->Rm2MaterialSetFromOptionPriceGroupMatching();
    const bool einMehrEgal = coating->Rm2EinMehrEgalFromOptionPriceGroupMatching();
    const bool sphTorEgal = coating->Rm2SpHTorEgalFromOptionPriceGroupMatching();
    // A kind the matchings treat as "any" gives one value, otherwise both. Two materials with
    // neither kind as "any" give 2 x 2 x 2 = 8 records.
    const QList<Tvyn6BeschichtungEinMehr> einMehrKinds =
        einMehrEgal ? QList<Tvyn6BeschichtungEinMehr>{bemEgal} : QList<Tvyn6BeschichtungEinMehr>{bemEinstaerken, bemMehrstaerken};
    const QList<Tvyn6BeschichtungSphTor> sphTorKinds =
        sphTorEgal ? QList<Tvyn6BeschichtungSphTor>{bstEgal} : QList<Tvyn6BeschichtungSphTor>{bstSphaerisch, bstTorisch};
    // Materials run in this fixed order and emegal is included, so a set holding the "any"
    // material also gets records.
    for (Tvyn6Material material : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
        if (!materials.Contains(material))
            continue;
        for (Tvyn6BeschichtungEinMehr einMehr : einMehrKinds)
            for (Tvyn6BeschichtungSphTor sphTor : sphTorKinds) {
                Tvyn6DataBeschichtungspreisKombinationenRecord record;
                record.RM2EdvCode = coating->GetEDVCode(1);
                record.RM2Bezeichnung = coating->GetBezeichnung(1, blkLang);
                record.Rm2Material = material;
                record.Rm2SphaerischTorisch = sphTor;
                record.RM2EinstMehrst = einMehr;
                record.ZeilenName = Rm2PreiskombinationZeilenName(
                    root, TvynxBeschichtungsPreisRm2Prop::create(material, sphTor, einMehr, QString()));
                aPreisKombinationen.append(record);
            }
    }
    // Then one record per special-price lens code, named "RM2 - (code) name". The name and
    // material are filled in only when the lens list knows the code.
    for (const QString& code : coating->Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(nullptr)) {
        Tvyn6DataBeschichtungspreisKombinationenRecord record;
        record.RM2EdvCode = coating->GetEDVCode(1);
        record.RM2Bezeichnung = coating->GetBezeichnung(1, blkLang);
        record.RM2GlasSonderpreisEDVCode = code;
        if (const Tvyn6DataGlas* lens = root != nullptr ? root->Glasliste()->GlasObjectByEdvCode(code, 1) : nullptr) {
            record.RM2GlasName = lens->GetBezeichnung(1, blkLang);
            record.Rm2Material = lens->Material();
        }
        record.ZeilenName = u"RM2 - ("_s + code + u") "_s + record.RM2GlasName;
        aPreisKombinationen.append(record);
    }
}

// One unique string per combination, in combination order.
void Tvyn6DataBeschichtungspreisListe::FillPreiskombinationenUniqueStringToStrings(
    TStringList& slUniqueString, TvynxKatalogFormatVerwendungEnum aFormatVerwendung, bool aClear) const
{
    if (aClear)
        slUniqueString.Clear();
    Tvyn6DataBeschichtungspreisKombinationen combinations;
    FillPreiskombinationen(combinations, aFormatVerwendung, true);
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& record : combinations)
        slUniqueString.Add(record.UniqueString());
}

// Clears the list first, then adds one line name per combination.
void Tvyn6DataBeschichtungspreisListe::PreisKombinamenToStrings(TStringList& aStrings,
                                                               TvynxKatalogFormatVerwendungEnum aFormatVerwendung) const
{
    aStrings.Clear();
    Tvyn6DataBeschichtungspreisKombinationen combinations;
    FillPreiskombinationen(combinations, aFormatVerwendung, true);
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& record : combinations)
        aStrings.Add(record.ZeilenName);
}

// The first combination of the combined format whose line name matches without regard to case; a
// default record when none does.
Tvyn6DataBeschichtungspreisKombinationenRecord Tvyn6DataBeschichtungspreisListe::PreisKombiFromName(
    const QString& aname) const
{
    Tvyn6DataBeschichtungspreisKombinationen combinations;
    FillPreiskombinationen(combinations, kfTj9Rm2, true);
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& record : combinations)
        if (record.ZeilenName.compare(aname, Qt::CaseInsensitive) == 0)
            return record;
    return {};
}

QString Tvyn6DataBeschichtungspreisListe::Tj9MatchingGuidFromPreisKombiName(const QString& aname) const
{
    return PreisKombiFromName(aname).TJ9MatchingGuid;
}

// nullptr when the name gives no GUID or there is no coating.
TvynXDataOptionPriceGroupMatching* Tvyn6DataBeschichtungspreisListe::OptionPriceGroupMatchingFromKombiname(
    const QString& aname) const
{
    const QString guid = Tj9MatchingGuidFromPreisKombiName(aname);
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    if (guid.isEmpty() || coating == nullptr)
        return nullptr;
    return coating->OptionPriceGroupMatchingListe()->MatchingObjectByGuid(guid);
}

// The line across all of the root's designations.
QString Tvyn6DataBeschichtungspreisListe::UniquePreisZeile(
    const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop)
{
    return UniquePreisZeile(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, AllPreisbezeichnungIds());
}

// One part per designation: "nilXnil" without a row, "res", the result number and "res" when no
// price comes out, else the price in cents padded to seven digits. Rows are made when missing.
// Price 0.125 gives 12.5, which rounds to 12 and becomes "0000012".
QString Tvyn6DataBeschichtungspreisListe::UniquePreisZeile(
    const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
    const QList<int>& aPreisBezeichnungIds)
{
    QString line;
    for (int id : aPreisBezeichnungIds) {
        Tvyn6DataBeschichtungspreis* row = GetBeschichtungspreis(aTJ9MatchingGuid, aBeschichtungsPreisRm2Prop, id, true);
        if (row == nullptr) {
            line += u"nilXnil"_s;
            continue;
        }
        double price = 0;
        const TvynxGetPreisResultEnum result = row->GetPreis(price, true);
        if (result != prOK) {
            line += u"res"_s + QString::number(int(result)) + u"res"_s;
            continue;
        }
        // Nearest integer, ties to even (the default rounding mode).
        line += IntToZeroPaddedText(qint64(std::nearbyint(price * 100)), 7);
    }
    return line;
}

// One line per real material the coating's matchings offer. The list drops equal lines, so
// materials priced alike under every designation collapse into one line.
void Tvyn6DataBeschichtungspreisListe::UniqueRm2PreisZeilenToStrings(TStringList& aStrings,
                                                                     Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                     Tvyn6BeschichtungEinMehr aMehrstaerken,
                                                                     const QList<int>& aPreisBezeichnungIds)
{
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    TStringList lines(true, dupIgnore);
    if (coating != nullptr) {
        const Tvyn6MaterialSet materials = coating->Rm2MaterialSetFromOptionPriceGroupMatching();
        for (Tvyn6Material material : kRealMaterials)
            if (materials.Contains(material))
                lines.Add(UniquePreisZeile(
                    QString(), TvynxBeschichtungsPreisRm2Prop::create(material, aSphaerischTorisch, aMehrstaerken, {}),
                    aPreisBezeichnungIds));
    }
    aStrings.Assign(lines.ToQStringList());
}

// How many distinct price lines the materials give.
int Tvyn6DataBeschichtungspreisListe::UniqueRm2PreisZeilenCount(Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                Tvyn6BeschichtungEinMehr aMehrstaerken,
                                                                const QList<int>& aPreisBezeichnungIds)
{
    TStringList lines;
    UniqueRm2PreisZeilenToStrings(lines, aSphaerischTorisch, aMehrstaerken, aPreisBezeichnungIds);
    return lines.Count();
}

// The real materials whose line equals the line at aIndex. An index out of range compares against
// an empty line.
Tvyn6MaterialSet Tvyn6DataBeschichtungspreisListe::UniqueRm2PreisZeilenAvailableMaterial(
    int aIndex, Tvyn6BeschichtungSphTor aSphaerischTorisch, Tvyn6BeschichtungEinMehr aMehrstaerken,
    const QList<int>& aPreisBezeichnungIds)
{
    TStringList lines;
    UniqueRm2PreisZeilenToStrings(lines, aSphaerischTorisch, aMehrstaerken, aPreisBezeichnungIds);
    const QString line = aIndex >= 0 && aIndex < lines.Count() ? lines[aIndex] : QString();
    Tvyn6MaterialSet result;
    for (Tvyn6Material material : kRealMaterials)
        if (UniquePreisZeile(QString(),
                             TvynxBeschichtungsPreisRm2Prop::create(material, aSphaerischTorisch, aMehrstaerken, {}),
                             aPreisBezeichnungIds)
            == line)
            result.Include(material);
    return result;
}

// The price under aPreisbezeichnungsId of the first material whose line equals the indexed line,
// read without making a row; 0 when no material matches.
double Tvyn6DataBeschichtungspreisListe::UniqueRm2PreisZeilenValue(int aIndex, Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                   Tvyn6BeschichtungEinMehr aMehrstaerken,
                                                                   const QList<int>& aPreisBezeichnungIds,
                                                                   int aPreisbezeichnungsId)
{
    TStringList lines;
    UniqueRm2PreisZeilenToStrings(lines, aSphaerischTorisch, aMehrstaerken, aPreisBezeichnungIds);
    const QString line = aIndex >= 0 && aIndex < lines.Count() ? lines[aIndex] : QString();
    for (Tvyn6Material material : kRealMaterials) {
        const TvynxBeschichtungsPreisRm2Prop key =
            TvynxBeschichtungsPreisRm2Prop::create(material, aSphaerischTorisch, aMehrstaerken, {});
        if (UniquePreisZeile(QString(), key, aPreisBezeichnungIds) == line)
            return GetBeschichtungspreisValue(QString(), key, aPreisbezeichnungsId, false);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Reorganisation

void Tvyn6DataBeschichtungspreisListe::MoveBeschichtungspreisRm2ToTj9(
    const QString& aMatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop)
{
    // Nothing is moved for a coating without code 1.
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    if (coating == nullptr || coating->GetEDVCode(1).isEmpty())
        return;
    // For each designation, an existing RM2 row is carried to the TJ9 row of the GUID, which is
    // made with "any" RM2 keys; designations without an RM2 row are skipped.
    for (int id : AllPreisbezeichnungIds()) {
        Tvyn6DataBeschichtungspreis* rm2Row = GetBeschichtungspreis(QString(), aBeschichtungsPreisRm2Prop, id, false);
        if (rm2Row == nullptr)
            continue;
        Tvyn6DataBeschichtungspreis* tj9Row =
            GetBeschichtungspreis(aMatchingGuid, TvynxBeschichtungsPreisRm2Prop::createEgal(), id, true);
        if (tj9Row == nullptr)
            continue;
        // The RM2 row's price is frozen into the TJ9 row only when it can be computed; otherwise
        // the TJ9 row stays as it was.
        auto takeFixedPrice = [&]() {
            double price = 0;
            if (rm2Row->GetPreis(price, true) == prOK)
                tj9Row->SetPreis(price);
        };
        switch (rm2Row->Preisquelle()) {
        case pqtGlobaleFormel: tj9Row->SetPreisquelle(pqtGlobaleFormel); break;
        case pqtLokalerPreis: takeFixedPrice(); break;
        case pqtLokaleFormel:
            // A formula on the row's own key under another designation moves
            // with the row; any other formula is frozen into its price.
            if (rm2Row->LokaleFormel()->PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId()) {
                tj9Row->SetPreisquelle(pqtLokaleFormel);
                tj9Row->LokaleFormel()->Assign(*rm2Row->LokaleFormel());
                tj9Row->LokaleFormel()->SetQuelleTJ9MatchingGuid(aMatchingGuid);
            } else {
                takeFixedPrice();
            }
            break;
        default:
            RaiseUnhandledCaseItem(u"Tvyn6DataBeschichtungspreisListe.MoveBeschichtungspreisRm2ToTj9"_s,
                                   u"lBeschichtungspreisRm2.Preisquelle"_s);
        }
        // The RM2 row then takes its price from the matching automatically; rows with a GUID are
        // left unchanged by this call.
        rm2Row->SetToLokaleFormelTj9Auto();
    }
}

// For every designation and every RM2 combination the row is found or made and switched to the
// automatic TJ9 source. When a row cannot be made, CheckArgumentNotNil raises.
void Tvyn6DataBeschichtungspreisListe::SetAllRm2PriceToTj9Auto(const QList<int>& aPreisbezeichnungsIds)
{
    Tvyn6DataBeschichtungspreisKombinationen combinations;
    FillPreiskombinationen(combinations, kfRm2, true);
    for (int id : aPreisbezeichnungsIds)
        for (const Tvyn6DataBeschichtungspreisKombinationenRecord& combination : combinations) {
            Tvyn6DataBeschichtungspreis* row =
                GetBeschichtungspreis(QString(), combination.Rm2PreisRm2Prop(), id, true);
            CheckArgumentNotNil(row, u"Tvyn6DataBeschichtungspreisListe.SetAllRm2PriceToTj9Auto"_s,
                                u"lBeschichtungspreis"_s);
            row->SetToLokaleFormelTj9Auto();
        }
}

// Switches the rows of all of the root's designations.
void Tvyn6DataBeschichtungspreisListe::SetAllRm2PriceToTj9Auto()
{
    SetAllRm2PriceToTj9Auto(AllPreisbezeichnungIds());
}
