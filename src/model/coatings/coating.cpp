/*
 * Holds one coating record of the data model: its codes and designations numbered 1 to 10, its
 * feature flags and enum values, its validity dates, and its owned sub-parts (colour list, price
 * list, price-group matchings, info, order options, formula assignment, option group ids,
 * special-price lens codes). The sub-parts are made in the constructor when there is no root or
 * the root is loading; otherwise the constructor reserves one run of object ids, and each accessor
 * makes its part on first use from its slot in that run. Fields few coatings use sit in a
 * separately allocated Rare block, which setters create only for a non-empty value. xmlWriteFields
 * writes all fields and parts in a fixed order, and xmlScanline reads them back by tag, handing
 * child start tags to the child's parser. A plain pointer list of coatings with merge, intersect,
 * sort and search helpers follows at the end.
 */
#include "model/coatings/coating.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/tj9/combination_graph.h"
#include "catalogue_types/tj9/tj9_simple_types.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/price_matchings.h"
#include "model/coatings/tint_colours.h"
#include "model/core/data_object.h"
#include "model/core/deferred_parts.h"
#include "model/core/designation_texts.h"
#include "model/core/edv_codes.h"
#include "model/core/info_texts.h"
#include "model/core/lookup_changes.h"
#include "model/core/value_sets.h"
#include "model/core/xml_fields.h"
#include "model/deliverability/export_groups.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_assignment.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;
using B = Tvyn6DataBeschichtung;

// Resolves a language item to its text through the base object's lookup; every translated text in
// this file goes through it.
QString Text(Item aItem)
{
    return TCustomVynxObject::LanguageItemText(aItem);
}

// The unit is appended directly with no space: "12.50" and "%" give "12.50%". Without the flag the
// value is returned unchanged.
QString WithUnit(const QString& aValue, bool aMitEinheit, const QString& aUnit)
{
    return aMitEinheit ? aValue + aUnit : aValue;
}

// The number 1..10 of an element aPrefix + number; 0 otherwise.
int NumberOf(const QString& aElement, QLatin1StringView aPrefix)
{
    // The size check rejects the bare prefix, so "EDV" alone gives 0 and is later read as the
    // plain EDV element. The prefix is matched ignoring case, so "edv3" also counts.
    if (aElement.size() <= aPrefix.size() || !aElement.startsWith(aPrefix, Qt::CaseInsensitive))
        return 0;
    const QStringView rest = QStringView(aElement).mid(aPrefix.size());
    // Any non-digit after the prefix rejects the element. This keeps "BC3" from being read as long
    // designation "B" number 3, because "C3" is not all digits.
    for (QChar c : rest)
        if (!c.isDigit())
            return 0;
    const int nr = rest.toInt();
    // Numbers outside 1..10 are rejected after parsing: "EDV11" parses to 11 and gives 0, "B01"
    // gives 1, "EDV0" gives 0.
    return nr >= 1 && nr <= 10 ? nr : 0;
}

// The boolean features written only when true, in writing order.
const XmlFieldOf<B, bool> kFlagsA[] = {{"UV", &B::UV}, {"VS", &B::Verspiegelung}};
// Written right after the AB group, between AD and AF; read back through ReadXmlField like the
// other tables.
const XmlFieldOf<B, bool> kFlagsB[] = {{"ADB", &B::AbweichendeDurchbiegung}, {"AAD", &B::AbweichendeAddition}};
// Written between the AF and BF elements.
const XmlFieldOf<B, bool> kFlagsC[] = {
    {"WAL", &B::WirkungAusserhalbLieferbereich}, {"DEZ", &B::Dezentration},
    {"PRH", &B::PrismatischerHoehenausgleich},   {"MATT", &B::Mattieren},
    {"BENT", &B::BeschichtungEntfernen},         {"BTOR", &B::BiTorischeGlaeser},
    {"ATOR", &B::AussenTorischeGlaeser},
};
// Written after the UV values and before SphVon.
const XmlFieldOf<B, bool> kFlagsD[] = {
    {"BPOL", &B::Polarisierend}, {"BKTS", &B::Kontraststeigernd}, {"BWFO", &B::Wellenfrontoptimierung},
    {"BBRA", &B::Branding},      {"BBLA", &B::Blaulichtfilter},
};
// Both reading and writing use this table. The writer looks up only UVK, UVA and UVB here by tag
// and writes SphVon and SphBis with their own calls. The reader matches all five entries.
const XmlFieldOf<B, double> kNumbers[] = {
    {"UVK", &B::UVKante}, {"UVA", &B::UVA}, {"UVB", &B::UVB}, {"SphVon", &B::sphVon}, {"SphBis", &B::sphbis}};
// Used for reading only. xmlWriteFields writes FK and FKB, and DMVon and DMBis, with their own
// integer calls.
const XmlFieldOf<B, int> kInts[] = {
    {"FK", &B::Filterkategorie}, {"FKB", &B::FilterkategorieBelichtet}, {"DMVon", &B::DMVon}, {"DMBis", &B::DMBis}};

// RM1 elements: the material and whether the element is the designation.
struct Rm1Element {
    // Element name, used as written and compared with vynxSameTag when reading.
    const char* Tag;
    // Used directly as the index into the Rm1Edv or Rm1Bezeichnung array of the Rare block.
    Tvyn6Material Material;
    // True selects the designation array, false the code array.
    bool Bezeichnung;
};
// Trivex is written and read too, so that copies keep it.
const Rm1Element kRm1Elements[] = {
    {"RM1EDVSil", emSilikat, false},      {"RM1BezSil", emSilikat, true},
    {"RM1EDVKun", emKunststoff, false},   {"RM1BezKun", emKunststoff, true},
    {"RM1EDVPol", emPolycarbonat, false}, {"RM1BezPol", emPolycarbonat, true},
    {"RM1EDVTri", emTrivex, false},       {"RM1BezTri", emTrivex, true},
};

// Writes each flag of a table in table order under its tag, reading the member through its
// pointer-to-member. The array reference gives N as the table's length, so only real tables can be
// passed.
template <std::size_t N>
void WriteFlags(QIODevice& aStream, const B& aCoating, const XmlFieldOf<B, bool> (&aFlags)[N])
{
    for (const XmlFieldOf<B, bool>& flag : aFlags)
        WriteXmlBoolElement(aStream, QString::fromLatin1(flag.Tag), aCoating.*flag.Field, true, false);
}

// Line separator for the multi-line texts built below: the RM1 code and designation lists and the
// option group names.
const QString kCrLf = u"\r\n"_s;

// The coating's id list of TJ9 option groups.
struct OptionGroupIdsPart {
    using DeferredPartType = Tvyn6DataIdList;
    // Builds the id list and gives it the tag OGIDS. The writer and the reader both identify the
    // part by this tag through WritePart and IsPartTag.
    static std::unique_ptr<Tvyn6DataIdList> Make(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent, bool aWithId)
    {
        auto ids = std::make_unique<Tvyn6DataIdList>(aRoot, aParent, aWithId);
        ids->SetXmlTagname(u"OGIDS"_s);
        return ids;
    }
};

// The codes of the lenses with special prices read from RM2 data.
struct SonderpreisGlaeserPart {
    using DeferredPartType = Tvyn6DataStringDictionary;
    // Builds the dictionary with the outer tag SOPR, with each stored code under its own EDV
    // sub-element.
    static std::unique_ptr<Tvyn6DataStringDictionary> Make(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent,
                                                           bool aWithId)
    {
        auto codes = vynxCreate<Tvyn6DataStringDictionary>(aRoot, aParent, aWithId);
        codes->SetXmlTagname(u"SOPR"_s);
        codes->SetXmlSubTagName(u"EDV"_s);
        return codes;
    }
};

// One shared empty string, so that accessors returning const QString& have a result that outlives
// the call when the Rare block is absent.
const QString& NoText()
{
    static const QString empty;
    return empty;
}

} // namespace

// What few coatings have: the in-house code, commercial designations, the
// RM1 codes and designations, the parts only TJ9 data and the editor fill,
// and the reserved ids once the registry has renumbered them.
struct Tvyn6DataBeschichtung::Rare {
    // The five pointers of this block, like the ones in the coating itself, stay null until made
    // eagerly or on first use.
    DeferredPart<Tvyn6DataIdList> OptionGroupIds;
    DeferredPart<TvynxDataOrderOptionAssignment> OrderOptionsTJ9;
    DeferredPart<Tvyn6DataFormelZuweisung> FormelZuweisung;
    // Handed to ReservedIdsOf and VisitReservedIds together with fReservedIdBase. It is filled
    // only through the lambda in ForEachReservedObjectId, which allocates Rare if needed.
    std::optional<std::array<qint64, kReservedIdCount>> Ids;
    QString EDVCodeHaus;
    TBezeichnungData BezeichnungCommercial;
    // Both arrays are indexed by Tvyn6Material. The writer and reader cover the four materials
    // named in kRm1Elements.
    std::array<QString, 5> Rm1Edv;
    std::array<QString, 5> Rm1Bezeichnung;
};

// An object id is asked for only when there is a root. Without one, CreateObjectId is ignored.
Tvyn6DataBeschichtung::Tvyn6DataBeschichtung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                             bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId && aRootvyn6Dataobject != nullptr)
{
    // Without root, and while the root reads its XML (where the file's ids
    // replace the ones handed out), the parts are made at once.
    const bool atOnce = aRootvyn6Dataobject == nullptr || aRootvyn6Dataobject->IsLoading();
    // Parts get ids only under a root, which matches the base class call above.
    const bool withId = aRootvyn6Dataobject != nullptr;
    if (atOnce) {
        // Eager creation needs the Rare block, because three of the parts live in it. A coating
        // made while the root loads therefore always has Rare, even if its rare fields stay empty.
        Rare& rare = MadeRare();
        rare.OptionGroupIds = OptionGroupIdsPart::Make(aRootvyn6Dataobject, this, withId);
        fOrderOptionsRm2 = vynxCreate<Tvyn6DataOrderOptionsRm2>(aRootvyn6Dataobject, this, withId);
        rare.OrderOptionsTJ9 = vynxCreate<TvynxDataOrderOptionAssignment>(aRootvyn6Dataobject, this, withId);
        fOrderOptionRanges = vynxCreate<TvynxDataOrderOptionRangeAssignment>(aRootvyn6Dataobject, this, withId);
        rare.FormelZuweisung = vynxCreate<Tvyn6DataFormelZuweisung>(aRootvyn6Dataobject, this, withId);
    } else {
        // One run of ids, in the order the parts would take them.
        fReservedIdBase = ReserveObjectIdRun(aRootvyn6Dataobject->ObjectDict(), kReservedIdCount);
        // The edit date is taken at construction and passed to every part made later, so late
        // parts carry this time and not the time of first use.
        fReservedEditDate = vynxEditDateNow();
    }
    // The three lists are made in both branches. The rest of the code therefore dereferences
    // fFarbListe, fBeschichtungsPreisListe and fOptionPriceGroupMatchingListe without null checks.
    fFarbListe = std::make_unique<Tvyn6DataFarbListe>(aRootvyn6Dataobject, this);
    fBeschichtungsPreisListe = std::make_unique<Tvyn6DataBeschichtungspreisListe>(aRootvyn6Dataobject, this);
    fOptionPriceGroupMatchingListe = std::make_unique<TvynXDataOptionPriceGroupMatchingListe>(aRootvyn6Dataobject, this);
    // Under the same condition Info and the special-price codes are also made now. Otherwise
    // Info() and Rm2ImportSonderpreisGlasEDVCodes() make them on first use.
    if (atOnce) {
        fInfo = vynxCreate<Tvyn6DataInfo>(aRootvyn6Dataobject, this, withId);
        fvyn6StringsRm2SonderpreisGlasEDVCodes = SonderpreisGlaeserPart::Make(aRootvyn6Dataobject, this, withId);
    }
}

// Releases the parts one by one in a set order, with the rare parts reset through fRare, and frees
// the Rare block last.
Tvyn6DataBeschichtung::~Tvyn6DataBeschichtung()
{
    // fRare can be null here when no part was made eagerly and no rare field was ever set.
    if (fRare)
        fRare->FormelZuweisung.reset();
    fFarbListe.reset();
    fInfo.reset();
    fBeschichtungsPreisListe.reset();
    fOptionPriceGroupMatchingListe.reset();
    fvyn6StringsRm2SonderpreisGlasEDVCodes.reset();
    fOrderOptionsRm2.reset();
    if (fRare)
        fRare->OrderOptionsTJ9.reset();
    fOrderOptionRanges.reset();
    fRare.reset();
}

// Allocates the block on the first call and returns the same block afterwards. Const getters call
// this, so fRare is declared mutable.
Tvyn6DataBeschichtung::Rare& Tvyn6DataBeschichtung::MadeRare() const
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    return *fRare;
}

// Passes null instead of the Rare override when there is no block, so reading the ids never
// allocates Rare.
std::array<qint64, Tvyn6DataBeschichtung::kReservedIdCount> Tvyn6DataBeschichtung::ReservedIds() const
{
    return ReservedIdsOf<kReservedIdCount>(fReservedIdBase, fRare ? &fRare->Ids : nullptr);
}

// Makes the list on first use, with the id in the kIdOptionGroups slot. Calling this always
// allocates Rare; use OptionGroupIdsOrNull to test for the list without allocating.
Tvyn6DataIdList* Tvyn6DataBeschichtung::OptionGroupIds() const
{
    // The new part needs a non-const parent, so the const getter casts away const on this.
    return MadePart<OptionGroupIdsPart>(MadeRare().OptionGroupIds, const_cast<B*>(this), ReservedIds(),
                                        kIdOptionGroups, fReservedEditDate);
}

Tvyn6DataOrderOptionsRm2* Tvyn6DataBeschichtung::OrderOptionsRm2() const
{
    // fOrderOptionsRm2 lives in the coating itself, not in Rare, so no Rare block is made here.
    return MadePart<Tvyn6DataOrderOptionsRm2>(fOrderOptionsRm2, const_cast<B*>(this), ReservedIds(),
                                              kIdOrderOptionsRm2, fReservedEditDate);
}

TvynxDataOrderOptionAssignment* Tvyn6DataBeschichtung::OrderOptionsTJ9() const
{
    // The reserved ids are passed as a lambda instead of an array computed before the call.
    return MadePart<TvynxDataOrderOptionAssignment>(
        MadeRare().OrderOptionsTJ9, const_cast<B*>(this), [this] { return ReservedIds(); },
        kIdOrderOptionsTJ9, fReservedEditDate);
}

TvynxDataOrderOptionRangeAssignment* Tvyn6DataBeschichtung::OrderOptionRanges() const
{
    return MadePart<TvynxDataOrderOptionRangeAssignment>(fOrderOptionRanges, const_cast<B*>(this), ReservedIds(),
                                                         kIdOrderOptionRanges, fReservedEditDate);
}

Tvyn6DataFormelZuweisung* Tvyn6DataBeschichtung::FormelZuweisung() const
{
    // Like OptionGroupIds, this allocates Rare even when the part already exists.
    return MadePart<Tvyn6DataFormelZuweisung>(MadeRare().FormelZuweisung, const_cast<B*>(this), ReservedIds(),
                                              kIdFormelZuweisung, fReservedEditDate);
}

Tvyn6DataInfo* Tvyn6DataBeschichtung::Info() const
{
    // fInfo is a direct member, so making it never touches Rare.
    return MadePart<Tvyn6DataInfo>(
        fInfo, const_cast<B*>(this), [this] { return ReservedIds(); }, kIdInfo, fReservedEditDate);
}

Tvyn6DataStringDictionary* Tvyn6DataBeschichtung::Rm2ImportSonderpreisGlasEDVCodes() const
{
    // The SOPR/EDV tags are set by SonderpreisGlaeserPart::Make when the part is made here.
    return MadePart<SonderpreisGlaeserPart>(
        fvyn6StringsRm2SonderpreisGlasEDVCodes, const_cast<B*>(this),
        [this] { return ReservedIds(); }, kIdSonderpreisGlaeser, fReservedEditDate);
}

// Never makes anything. Callers use it to test for the part without allocating Rare or the list.
Tvyn6DataIdList* Tvyn6DataBeschichtung::OptionGroupIdsOrNull() const
{
    return fRare ? fRare->OptionGroupIds.get() : nullptr;
}

TvynxDataOrderOptionAssignment* Tvyn6DataBeschichtung::OrderOptionsTJ9OrNull() const
{
    return fRare ? fRare->OrderOptionsTJ9.get() : nullptr;
}

Tvyn6DataFormelZuweisung* Tvyn6DataBeschichtung::FormelZuweisungOrNull() const
{
    return fRare ? fRare->FormelZuweisung.get() : nullptr;
}

// Returns the shared empty string when there is no Rare block.
const QString& Tvyn6DataBeschichtung::EDVCodeHaus() const
{
    return fRare ? fRare->EDVCodeHaus : NoText();
}

void Tvyn6DataBeschichtung::SetEDVCodeHaus(const QString& aValue)
{
    // An empty code on a coating without Rare is dropped, so reading an empty EDVH element
    // allocates nothing. Once Rare exists, every value is stored, empty included.
    if (fRare || !aValue.isEmpty())
        MadeRare().EDVCodeHaus = aValue;
}

// Only the order option ranges carry references. A source of another type, or one without ranges,
// leaves this coating unchanged.
void Tvyn6DataBeschichtung::AssignReferences(const TCustomVynxObject& aSource)
{
    const auto* source = dynamic_cast<const Tvyn6DataBeschichtung*>(&aSource);
    // OrderOptionRanges() makes the target part here if this coating has none yet.
    if (source != nullptr && source->fOrderOptionRanges)
        CopyReferences(*OrderOptionRanges(), *source->fOrderOptionRanges);
}

void Tvyn6DataBeschichtung::ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit)
{
    // Each entry says whether the part exists now, its slot in the reserved run, and how many ids
    // it spans. The RM2 order options take two slots and every other part one. The lambda returns
    // Rare's id override, allocating Rare when the visit needs to write it.
    VisitReservedIds<kReservedIdCount>(
        fReservedIdBase, fRare ? &fRare->Ids : nullptr, [this]() -> auto& { return MadeRare().Ids; },
        {{OptionGroupIdsOrNull() != nullptr, kIdOptionGroups, 1},
         {fOrderOptionsRm2 != nullptr, kIdOrderOptionsRm2, 2},
         {OrderOptionsTJ9OrNull() != nullptr, kIdOrderOptionsTJ9, 1},
         {fOrderOptionRanges != nullptr, kIdOrderOptionRanges, 1},
         {FormelZuweisungOrNull() != nullptr, kIdFormelZuweisung, 1},
         {fInfo != nullptr, kIdInfo, 1},
         {fvyn6StringsRm2SonderpreisGlasEDVCodes != nullptr, kIdSonderpreisGlaeser, 1}},
        aVisit);
}

// ---------------------------------------------------------------------------
// XML

void Tvyn6DataBeschichtung::xmlWriteFields(QIODevice& aStream) const
{
    // Base fields come first; then the numbered texts, so that code 1 is known before the
    // designations when reading back.
    TCustomVynxObject::xmlWriteFields(aStream);
    // Slots 1 to 10 are written; index 0 of the arrays is never written or read. The numbers match
    // what NumberOf accepts on reading.
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"EDV"_s + QString::number(nr), fEDVCode.Value[size_t(nr)], true, true);
    WriteXmlIntElement(aStream, u"GFKF"_s, GueltigFuerKatalogFormat.AsInteger(), false);
    // Written even when empty. On reading, SetEDVCodeHaus then skips the empty value, so no Rare
    // block is made.
    WriteXmlElement(aStream, u"EDVH"_s, EDVCodeHaus(), true, true);
    // Goes through GetBezeichnung, so prism and cylinder surcharges write their derived text. On
    // reading, SetBezeichnung ignores it for them.
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"B"_s + QString::number(nr), GetBezeichnung(nr, blkLang), true, true);
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"KB"_s + QString::number(nr), GetBezeichnung(nr, blkKurz), true, true);
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"GB"_s + QString::number(nr), fGruppenBezeichnung.Value[size_t(nr)], true, true);
    // Without Rare, all ten commercial designations are written as empty texts.
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"BC"_s + QString::number(nr),
                        fRare ? fRare->BezeichnungCommercial.Value[size_t(nr)] : NoText(), true, true);
    WriteXmlDateElement(aStream, u"LA"_s, LieferbarAb);
    WriteXmlDateElement(aStream, u"LB"_s, LieferbarBis);

    auto integer = [&](const QString& aTag, qint64 aValue) { WriteXmlIntElement(aStream, aTag, aValue, false); };
    auto flag = [&](const QString& aTag, bool aValue) { WriteXmlBoolElement(aStream, aTag, aValue, true, false); };
    integer(u"ME"_s, vyn6MarkeEcoIndexFromTyp(MarkeEco));
    integer(u"ET"_s, vyn6EntspiegelungIndexFromTyp(Entspiegelung));
    integer(u"FA"_s, vyn6FarbeIndexFromTyp(Farbe));
    flag(u"PH"_s, Phototrop);
    integer(u"HA"_s, vyn6HartschichtIndexFromTyp(Hart));
    integer(u"CL"_s, vyn6CleanschichtIndexFromTyp(Clean));
    WriteFlags(aStream, *this, kFlagsA);
    integer(u"ER"_s, vyn6EndrandungIndexFromTyp(Endrandung));
    integer(u"ADU"_s, vyn6AbweichenderDurchmesserIndexFromTyp(AbweichendeDurchmesser));
    integer(u"AD"_s, vyn6AbweichendeDickeIndexFromTyp(AbweichendeDicke));
    WriteFlags(aStream, *this, kFlagsB);
    integer(u"AF"_s, vyn6AbweichendeFormIndexFromTyp(AbweichendeForm));
    WriteFlags(aStream, *this, kFlagsC);
    // Writes the derived Bonusfaehig(), not fBonusfaehig. For a prism or cylinder coating the BF
    // element carries the root's setting, and reading stores that value in fBonusfaehig.
    integer(u"BF"_s, vyn6OptionBonusfaehigIndexFromTyp(Bonusfaehig()));
    // Vers is written as the text 1 or 0, whatever its value, and not through the boolean writer.
    WriteXmlElement(aStream, u"Vers"_s, Versicherung ? u"1"_s : u"0"_s, false, false);
    integer(u"Stvo"_s, vyn6StrasseneinschraenkungIndexFromTyp(StvEinschraenkung));
    integer(u"FK"_s, Filterkategorie);
    integer(u"FKB"_s, FilterkategorieBelichtet);
    // Picks the UV values from kNumbers by tag, so they are written in the order UVK, UVA, UVB
    // whatever the table's order. SphVon and SphBis, also in the table, are written separately
    // further down.
    for (const char* tag : {"UVK", "UVA", "UVB"})
        for (const XmlFieldOf<B, double>& number : kNumbers)
            if (qstrcmp(number.Tag, tag) == 0)
                WriteXmlFloatElement(aStream, QString::fromLatin1(tag), this->*number.Field, false);
    WriteFlags(aStream, *this, kFlagsD);
    WriteXmlFloatElement(aStream, u"SphVon"_s, sphVon, false);
    WriteXmlFloatElement(aStream, u"SphBis"_s, sphbis, false);
    integer(u"DMVon"_s, DMVon);
    integer(u"DMBis"_s, DMBis);
    flag(u"OLB"_s, Onlinebestellung);
    integer(u"CSNR"_s, fCustomSortOrderId);
    // EMEG and STEG come from the price-group matchings, but reading them sets the Rm2 import
    // fields, which ClearData starts at true.
    flag(u"EMEG"_s, Rm2EinMehrEgalFromOptionPriceGroupMatching());
    flag(u"STEG"_s, Rm2SpHTorEgalFromOptionPriceGroupMatching());
    // Each material in the set gives its own MAT element with the material's index, and an empty
    // set writes none. The reader adds each MAT value into fRm2ImportMaterialSet, not into the
    // matchings.
    const Tvyn6MaterialSet materials = Rm2MaterialSetFromOptionPriceGroupMatching();
    for (Tvyn6Material material : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        if (materials.Contains(material))
            integer(u"MAT"_s, Tvyn6MaterialHelper::AsIndex(material));
    // All eight RM1 elements are written every time, empty when there is no Rare block, so that
    // Trivex entries survive a write and read.
    for (const Rm1Element& element : kRm1Elements)
        WriteXmlElement(aStream, QString::fromLatin1(element.Tag),
                        !fRare                ? NoText()
                        : element.Bezeichnung ? fRare->Rm1Bezeichnung[element.Material]
                                              : fRare->Rm1Edv[element.Material],
                        true, true);
    integer(u"EGB"_s, vyn6EinzelglasbestellungOptionsIndexFromTyp(Einzelglasbestellung));
    integer(u"LIFA"_s, qint32(EditorListenFarbe));

    // The reserved ids are computed once. Each WritePart then gets the tail of the run starting at
    // its part's slot, together with a part pointer that is null for a part never made.
    const std::array<qint64, kReservedIdCount> reserved = ReservedIds();
    const std::span<const qint64> ids(reserved);
    WritePart<SonderpreisGlaeserPart>(aStream, fvyn6StringsRm2SonderpreisGlasEDVCodes.get(),
                                      ids.subspan(kIdSonderpreisGlaeser), fReservedEditDate);
    // Parts and lists are written in this fixed order, but the reader matches them by tag and not
    // by position.
    fFarbListe->SaveToXmlStream(aStream);
    WritePart<Tvyn6DataInfo>(aStream, fInfo.get(), ids.subspan(kIdInfo), fReservedEditDate);
    fBeschichtungsPreisListe->SaveToXmlStream(aStream);
    WritePart<Tvyn6DataFormelZuweisung>(aStream, FormelZuweisungOrNull(), ids.subspan(kIdFormelZuweisung),
                                        fReservedEditDate);
    WritePart<Tvyn6DataOrderOptionsRm2>(aStream, fOrderOptionsRm2.get(), ids.subspan(kIdOrderOptionsRm2),
                                        fReservedEditDate);
    WritePart<TvynxDataOrderOptionAssignment>(aStream, OrderOptionsTJ9OrNull(), ids.subspan(kIdOrderOptionsTJ9),
                                              fReservedEditDate);
    WritePart<OptionGroupIdsPart>(aStream, OptionGroupIdsOrNull(), ids.subspan(kIdOptionGroups),
                                  fReservedEditDate);
    fOptionPriceGroupMatchingListe->SaveToXmlStream(aStream);
}

// Called once per parse event for this coating's element. Start tags of children hand parsing on
// to that child; value events set fields by tag.
void Tvyn6DataBeschichtung::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                        const QString& aElement, const QString& aValue, const QString& AttribName,
                                        const QString& AttribValue)
{
    // The base class sees every event first, so its own fields are read before the tags below are
    // checked.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // A start tag with an attribute name is an attribute event, not a child start, and falls
    // through to the value checks below.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        ModelXmlNode* const children[] = {
            fFarbListe.get(),
            fBeschichtungsPreisListe.get(),
            fOptionPriceGroupMatchingListe.get(),
        };
        // The three lists always exist, so they are matched directly against their tags.
        for (ModelXmlNode* child : children)
            if (vynxSameTag(aElement, child->xmlTagName())) {
                child->SetXmlparser(Sender, this);
                return;
            }
        // The parts made on first use: an element of theirs makes them.
        ModelXmlNode* part = nullptr;
        // Each of these getters makes its part if needed. A lazily made part therefore appears
        // only for coatings whose file has its element.
        if (IsPartTag<SonderpreisGlaeserPart>(aElement))
            part = Rm2ImportSonderpreisGlasEDVCodes();
        else if (IsPartTag<Tvyn6DataInfo>(aElement))
            part = Info();
        else if (IsPartTag<Tvyn6DataFormelZuweisung>(aElement))
            part = FormelZuweisung();
        else if (IsPartTag<Tvyn6DataOrderOptionsRm2>(aElement))
            part = OrderOptionsRm2();
        else if (IsPartTag<TvynxDataOrderOptionAssignment>(aElement))
            part = OrderOptionsTJ9();
        else if (IsPartTag<OptionGroupIdsPart>(aElement))
            part = OptionGroupIds();
        if (part != nullptr)
            part->SetXmlparser(Sender, this);
        // Any other start tag is ignored, and value handling is skipped for it.
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;

    // Numbered elements are tried before the plain tags. For example, "B3" sets long designation
    // 3, and "KB3" fails the "B" test because it does not start with B. A bare "EDV" gives 0 and
    // falls through to SetEDVCodeNoKombichange.
    if (const int nr = NumberOf(aElement, "EDV"_L1)) {
        // EDV1 also goes through SetEdvCode. It renames references only when a different code 1
        // already exists, so a first load just stores the code.
        SetEdvCode(nr, aValue);
        return;
    }
    if (const int nr = NumberOf(aElement, "B"_L1)) {
        SetBezeichnung(nr, blkLang, aValue);
        // Progress is reported once for each long designation read, with the code of the same
        // number.
        ReportLoading(nr);
        return;
    }
    if (const int nr = NumberOf(aElement, "KB"_L1)) {
        SetBezeichnung(nr, blkKurz, aValue);
        return;
    }
    if (const int nr = NumberOf(aElement, "BC"_L1)) {
        SetBezeichnungCommercial(nr, aValue);
        return;
    }
    if (const int nr = NumberOf(aElement, "GB"_L1)) {
        SetGruppenBezeichnung(nr, aValue);
        return;
    }
    // FK, FKB, DMVon and DMBis reach kInts here, and UVK, UVA, UVB, SphVon and SphBis reach
    // kNumbers.
    if (ReadXmlField(*this, aElement, aValue, kFlagsA) || ReadXmlField(*this, aElement, aValue, kFlagsB)
        || ReadXmlField(*this, aElement, aValue, kFlagsC) || ReadXmlField(*this, aElement, aValue, kFlagsD)
        || ReadXmlField(*this, aElement, aValue, kNumbers) || ReadXmlField(*this, aElement, aValue, kInts))
        return;
    // Tags are compared in table order. Each matched element stores into the Rare array of its
    // material and stops further checks.
    for (const Rm1Element& element : kRm1Elements)
        if (vynxSameTag(aElement, QLatin1StringView(element.Tag))) {
            // Setting an empty RM1 value on a coating without Rare is dropped by the setter.
            if (element.Bezeichnung)
                SetRM1Bezeichnung(element.Material, aValue);
            else
                SetRM1EdvCode(element.Material, aValue);
            return;
        }

    // A non-numeric value gives 0, which every enum conversion below receives as index 0. For LIFA
    // only the low 24 bits are kept: -1 gives 0xFFFFFF, the same value ClearData sets.
    const int code = StrToIntOrZero(aValue);
    // An OGID element calls AddOptionGroupId, which ignores duplicates and makes the id list on
    // the first id. A MAT element adds one material to fRm2ImportMaterialSet.
    if (vynxSameTag(aElement, "EDV"_L1))
        SetEDVCodeNoKombichange(aValue);
    else if (vynxSameTag(aElement, "GFKF"_L1))
        GueltigFuerKatalogFormat = TvynxKatalogFormatVerwendung::EnumFromInteger(code, false);
    else if (vynxSameTag(aElement, "EDVH"_L1))
        SetEDVCodeHaus(aValue);
    else if (vynxSameTag(aElement, "LA"_L1))
        LieferbarAb = CompactTextToDateTime(aValue);
    else if (vynxSameTag(aElement, "LB"_L1))
        LieferbarBis = CompactTextToDateTime(aValue);
    else if (vynxSameTag(aElement, "ME"_L1))
        MarkeEco = vyn6MarkeEcoTypFromIndex(code);
    else if (vynxSameTag(aElement, "ET"_L1))
        Entspiegelung = vyn6EntspiegelungTypFromIndex(code);
    else if (vynxSameTag(aElement, "FA"_L1))
        Farbe = vyn6FarbeTypFromIndex(code);
    else if (vynxSameTag(aElement, "PH"_L1))
        Phototrop = StrToBooleanExt(aValue);
    else if (vynxSameTag(aElement, "HA"_L1))
        Hart = vyn6HartschichtTypFromIndex(code);
    else if (vynxSameTag(aElement, "CL"_L1))
        Clean = vyn6CleanschichtTypFromIndex(code);
    else if (vynxSameTag(aElement, "ER"_L1))
        Endrandung = vyn6EndrandungTypFromIndex(code);
    else if (vynxSameTag(aElement, "ADU"_L1))
        AbweichendeDurchmesser = vyn6AbweichenderDurchmesserTypFromIndex(code);
    else if (vynxSameTag(aElement, "AD"_L1))
        AbweichendeDicke = vyn6AbweichendeDickeTypFromIndex(code);
    else if (vynxSameTag(aElement, "AF"_L1))
        AbweichendeForm = vyn6AbweichendeFormTypFromIndex(code);
    else if (vynxSameTag(aElement, "BF"_L1))
        fBonusfaehig = vyn6OptionBonusfaehigTypFromIndex(code);
    else if (vynxSameTag(aElement, "Vers"_L1))
        Versicherung = StrToBooleanExt(aValue);
    else if (vynxSameTag(aElement, "Stvo"_L1))
        StvEinschraenkung = vyn6StrasseneinschraenkungTypFromIndex(code);
    else if (vynxSameTag(aElement, "OLB"_L1))
        Onlinebestellung = StrToBooleanExt(aValue);
    else if (vynxSameTag(aElement, "CSNR"_L1))
        SetCustomSortOrderId(code);
    else if (vynxSameTag(aElement, "EMEG"_L1)) {
        // EMEG can only switch the flag on. A value of 0 leaves whatever ClearData set, which is
        // true.
        if (code > 0)
            FRm2ImportEinMehrEgal = true;
    } else if (vynxSameTag(aElement, "STEG"_L1)) {
        // Same rule as EMEG: only a positive value is applied.
        if (code > 0)
            FRm2ImportSpHTorEgal = true;
    } else if (vynxSameTag(aElement, "MAT"_L1))
        fRm2ImportMaterialSet.Include(Tvyn6MaterialHelper::TypeFromIndexString(aValue));
    else if (vynxSameTag(aElement, "OGID"_L1))
        AddOptionGroupId(code);
    else if (vynxSameTag(aElement, "EGB"_L1))
        Einzelglasbestellung = vyn6EinzelglasbestellungOptionsTypFromIndex(code);
    else if (vynxSameTag(aElement, "LIFA"_L1))
        EditorListenFarbe = quint32(code) & 0xFFFFFFu;
}

// Shows the code, the long designation and the parent list's current count in the root's info
// text. Nothing is shown for a coating without a root or outside a list.
void Tvyn6DataBeschichtung::ReportLoading(int aNumber) const
{
    const Tvyn6DataBeschichtungsliste* list = ParentBeschichtungsliste();
    if (Rootvyn6Dataobject() == nullptr || list == nullptr)
        return;
    Rootvyn6Dataobject()->DoInfoString(Text(Item::vyn6Lng000_LadenVon) + u" "_s + GetEDVCode(aNumber) + u"  "_s
                                       + GetBezeichnung(aNumber, blkLang) + u"   ("_s + QString::number(list->Count())
                                       + u")"_s);
}

// The passed name is ignored. The prefix always uses the coating text, followed by code 1 and long
// designation 1.
QString Tvyn6DataBeschichtung::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, Text(Item::vyn6Lng000_Beschichtung)) + GetEDVCode(1) + u" "_s
           + GetBezeichnung(1, blkLang);
}

// Resets fields to their defaults. Parts that were never made stay unmade and Rare is not freed,
// so clearing never allocates.
void Tvyn6DataBeschichtung::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    AussenTorischeGlaeser = BiTorischeGlaeser = UV = Phototrop = false;
    fBonusfaehig = bfNein;
    AbweichendeDicke = adiNein;
    AbweichendeForm = afNein;
    Dezentration = false;
    Hart = hasNein;
    Entspiegelung = etkeine;
    Endrandung = erNein;
    BeschichtungEntfernen = PrismatischerHoehenausgleich = Mattieren = false;
    StvEinschraenkung = stvokeineAngabe;
    AbweichendeDurchmesser = aduNein;
    Filterkategorie = 0;
    WirkungAusserhalbLieferbereich = false;
    Farbe = faKeine;
    Verspiegelung = AbweichendeDurchbiegung = false;
    Clean = clsNein;
    UVB = UVKante = UVA = 0;
    fBezeichnung.Clear();
    fGruppenBezeichnung.Clear();
    fEDVCode.Clear();
    // Optional parts are cleared only if they exist; the three lists always exist and are cleared
    // unconditionally.
    if (OptionGroupIdsOrNull())
        OptionGroupIdsOrNull()->ClearData(InitData);
    LieferbarBis = LieferbarAb = 0;
    fFarbListe->ClearData(InitData);
    AbweichendeAddition = false;
    fBeschichtungsPreisListe->ClearData(InitData);
    fOptionPriceGroupMatchingListe->ClearData(InitData);
    // The Rare texts are emptied in place, and the Rare block itself is kept.
    if (fRare) {
        fRare->BezeichnungCommercial.Clear();
        fRare->Rm1Edv.fill(QString());
        fRare->Rm1Bezeichnung.fill(QString());
        fRare->EDVCodeHaus.clear();
    }
    MarkeEco = mgStandard;
    Versicherung = false;
    // The sphere range defaults to -99.99..99.99 and the diameter range to 0..99.
    sphVon = -99.99;
    sphbis = 99.99;
    DMVon = 0;
    DMBis = 99;
    if (FormelZuweisungOrNull())
        FormelZuweisungOrNull()->ClearData(InitData);
    Onlinebestellung = false;
    Kontraststeigernd = Polarisierend = Wellenfrontoptimierung = false;
    // The editor list colour defaults to the full 24-bit value 0xFFFFFF, the same mask used when
    // LIFA is read.
    EditorListenFarbe = 0xFFFFFF;
    Blaulichtfilter = Branding = false;
    if (fOrderOptionsRm2)
        fOrderOptionsRm2->ClearData(InitData);
    if (OrderOptionsTJ9OrNull())
        OrderOptionsTJ9OrNull()->ClearData(InitData);
    if (fOrderOptionRanges)
        fOrderOptionRanges->ClearData(InitData);
    if (fInfo)
        fInfo->ClearData(InitData);
    if (fvyn6StringsRm2SonderpreisGlasEDVCodes)
        fvyn6StringsRm2SonderpreisGlasEDVCodes->ClearData(InitData);
    // The RM2 import flags start at true; reading EMEG or STEG can only leave them true.
    FRm2ImportSpHTorEgal = FRm2ImportEinMehrEgal = true;
    fRm2ImportMaterialSet.Clear();
}

Tvyn6DataOrderOptionsRm2Tj9 Tvyn6DataBeschichtung::OrderOptions() const
{
    // The returned object is built from the root and this coating at the time of the call.
    return Tvyn6DataOrderOptionsRm2Tj9(Rootvyn6Dataobject(), *this);
}

// ---------------------------------------------------------------------------
// The coating as the calculation sees it

QString Tvyn6DataBeschichtung::GetEDVCode(int Index) const
{
    return BezeichnungsText(fEDVCode, Index);
}

QString Tvyn6DataBeschichtung::GetBezeichnung(int Index, TBezeichnungLangKurz aLangKurz) const
{
    // An index outside 1..10 gives an empty text before any lookup.
    if (Index < 1 || Index > 10)
        return QString();
    // Prism and cylinder surcharges ignore the stored designations and get a text built from the
    // root's bounds.
    if (IsPrismaOrZylinder())
        return ZuschlagBezeichnung(aLangKurz);
    return BezeichnungsText(fBezeichnung.LangKurz[aLangKurz], Index);
}

// Chooses by code 1 in upper case. P1..P5 give "up to" the bound PG1..PG5 of the same number, P6
// gives "over" PG5, and Z1..Z3 give the cylinder ranges between ZB, ZG1 and ZG2. Without a root,
// or for any other code, the text is empty.
QString Tvyn6DataBeschichtung::ZuschlagBezeichnung(TBezeichnungLangKurz aLangKurz) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return QString();
    const Tvyn6DataPrismenCylinder& pc = *root->PrismenCylinder();
    const QString code = GetEDVCode(1).toUpper();
    const bool lang = aLangKurz == blkLang;
    const int prismBounds[] = {pc.PG1, pc.PG2, pc.PG3, pc.PG4, pc.PG5};
    // For example, code "p3" becomes "P3" and matches at i = 2. With PG3 = 4, the short form is
    // "Pri bis 4" and the long form is the prism text plus " 4 cm/m".
    for (int i = 0; i < 5; ++i)
        if (code == u"P"_s + QString::number(i + 1)) {
            const QString bound = QString::number(prismBounds[i]);
            return lang ? Text(Item::vyn6Lng000_Prismabis) + u" "_s + bound + u" cm/m"_s : u"Pri bis "_s + bound;
        }
    if (code == u"P6"_s)
        return lang ? Text(Item::vyn6Lng000_Prismaueber) + u" "_s + QString::number(pc.PG5) + u" cm/m"_s
                    : u"Pri über "_s + QString::number(pc.PG5);
    if (code == u"Z1"_s)
        return lang ? u"Zylinder über "_s + QString::number(pc.ZB) + u" bis "_s + QString::number(pc.ZG1) + u" dpt"_s
                    : u"Zyl bis "_s + QString::number(pc.ZG1);
    if (code == u"Z2"_s)
        return lang ? u"Zylinder über "_s + QString::number(pc.ZG1) + u" bis "_s + QString::number(pc.ZG2)
                          + u" dpt"_s
                    : u"Zyl bis "_s + QString::number(pc.ZG2);
    if (code == u"Z3"_s)
        return lang ? Text(Item::vyn6Lng000_Cylinderueber) + u" "_s + QString::number(pc.ZG2) + u" dpt"_s
                    : u"Zyl über "_s + QString::number(pc.ZG2);
    return QString();
}

// Picks the first match in the order anti-reflection, colour, prism or cylinder, other. A coating
// with both Entspiegelung and Farbe set is btEt here, while BeschichtungsTypSet includes both
// types.
Tvyn6BeschichtungsTyp Tvyn6DataBeschichtung::BeschichtungsTyp() const
{
    if (Entspiegelung != etkeine)
        return btEt;
    if (Farbe != faKeine)
        return btFarbe;
    if (IsPrismaOrZylinder())
        return btPrismaCylinder;
    return BtSonstiges;
}

// Prism and cylinder surcharges take their flag from the root's PrismenCylinder settings. The
// stored fBonusfaehig applies to every other coating and whenever there is no root.
Tvyn6OptionBonusfaehig Tvyn6DataBeschichtung::Bonusfaehig() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root != nullptr && IsPrisma())
        return root->PrismenCylinder()->PrismaIsBonusfaehig ? bfJa : bfNein;
    if (root != nullptr && IsZylinder())
        return root->PrismenCylinder()->CylinderIsBonusfaehig ? bfJa : bfNein;
    return fBonusfaehig;
}

// Copies only a subset of the features. For example, Polarisierend, Blaulichtfilter, Endrandung
// and MarkeEco are not carried into the set.
CoatingFeatureSet Tvyn6DataBeschichtung::CostBasedFeatures() const
{
    CoatingFeatureSet set;
    set.Entspiegelung = Entspiegelung;
    set.Farbe = Farbe;
    set.Hart = Hart;
    set.Clean = Clean;
    set.UV = UV;
    set.Phototrop = Phototrop;
    set.AbweichendeDurchmesser = AbweichendeDurchmesser;
    set.AbweichendeDicke = AbweichendeDicke;
    set.AbweichendeDurchbiegung = AbweichendeDurchbiegung;
    set.Dezentration = Dezentration;
    set.Verspiegelung = Verspiegelung;
    set.Mattieren = Mattieren;
    set.BiTorischeGlaeser = BiTorischeGlaeser;
    set.PrismatischerHoehenausgleich = PrismatischerHoehenausgleich;
    set.AbweichendeAddition = AbweichendeAddition;
    return set;
}

// The price lookups are handed to the price list, with aNeuAnlegen passed through unchanged.
CoatingPriceCellView* Tvyn6DataBeschichtung::GetBeschichtungspreis(const QString& aTJ9MatchingGuid,
                                                                   const TvynxBeschichtungsPreisRm2Prop& aRm2Prop,
                                                                   int aPreisBezeichnungsID, bool aNeuAnlegen)
{
    return fBeschichtungsPreisListe->GetBeschichtungspreis(aTJ9MatchingGuid, aRm2Prop, aPreisBezeichnungsID,
                                                           aNeuAnlegen);
}

CoatingPriceCellView* Tvyn6DataBeschichtung::GetRm2BeschichtungsSonderpreis(const QString& aGlasEdvCode,
                                                                            int aPreisBezeichnungsID,
                                                                            bool aNeuAnlegen)
{
    return fBeschichtungsPreisListe->GetRm2BeschichtungsSonderpreis(aGlasEdvCode, aPreisBezeichnungsID, aNeuAnlegen);
}

QString Tvyn6DataBeschichtung::MatchingNameByGuid(const QString& aGuid) const
{
    return fOptionPriceGroupMatchingListe->MatchingNameByGuid(aGuid);
}

QString Tvyn6DataBeschichtung::MatchingGuidByName(const QString& aName) const
{
    return fOptionPriceGroupMatchingListe->MatchingGuidByName(aName);
}

void Tvyn6DataBeschichtung::MatchingNamesToStrings(TStringList& aStrings) const
{
    fOptionPriceGroupMatchingListe->MatchingNamesToStrings(aStrings);
}

void Tvyn6DataBeschichtung::FillPreiskombinationen(Tvyn6DataBeschichtungspreisKombinationen& aKombinationen) const
{
    // Always fills the RM2 combinations (kfRm2), with false as the last flag.
    fBeschichtungsPreisListe->FillPreiskombinationen(aKombinationen, kfRm2, false);
}

void Tvyn6DataBeschichtung::ClearFixPreise(int aPreisBezeichnungsID)
{
    fBeschichtungsPreisListe->ClearFixPreise(aPreisBezeichnungsID);
}

// ---------------------------------------------------------------------------
// Codes and designations

void Tvyn6DataBeschichtung::SetEdvCode(int Index, const QString& NeuEdv)
{
    // Only a change of code 1 renames references in the root: in the combination rules, the node
    // templates, the product groups and the export groups. The old code is read before the new one
    // is stored.
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const QString old = fEDVCode.Value[1];
    // The comparison ignores case. Changing "ABC" to "abc" renames nothing but still stores "abc";
    // an empty old code renames nothing either.
    if (Index == 1 && root != nullptr && !old.isEmpty() && old.compare(NeuEdv, Qt::CaseInsensitive) != 0) {
        root->Services().CombinationRules->ChangeBeschEDVCode(old, NeuEdv);
        root->CombinationNodeContainerTemplates()->ChangeOptionCode(old, NeuEdv);
        // The TJ9 combination trees are kept as read: nothing to rename there yet.
        root->ProduktgruppenListe()->ChangeBeschEDVCode(old, NeuEdv);
        root->ExportgruppenListe()->ChangeBeschEDVCode(old, NeuEdv);
    }
    SetBezeichnungsText(fEDVCode, Index, NeuEdv);
    // Called for every index, not only index 1.
    NoteLookupChange(root);
}

// Sets code 1 directly with no renaming in the root. The reader uses this for a bare EDV element.
void Tvyn6DataBeschichtung::SetEDVCodeNoKombichange(const QString& Value)
{
    fEDVCode.Value[1] = Value;
    NoteLookupChange(Rootvyn6Dataobject());
}

QString Tvyn6DataBeschichtung::EdvCode123(int Index, TBezeichnung123Order aStufenweiseAbwaerts) const
{
    return fEDVCode.Value123(Index, aStufenweiseAbwaerts);
}

QString Tvyn6DataBeschichtung::GruppenBezeichnung123(int Index, TBezeichnung123Order aStufenweiseAbwaerts) const
{
    return fGruppenBezeichnung.Value123(Index, aStufenweiseAbwaerts);
}

QString Tvyn6DataBeschichtung::Bezeichnung123(int aIndex, TBezeichnungLangKurz aLangKurz,
                                              TBezeichnung123Order aStufenweiseAbwaerts) const
{
    if (IsPrismaOrZylinder())
        return ZuschlagBezeichnung(aLangKurz);
    return fBezeichnung.LangKurz[aLangKurz].Value123(aIndex, aStufenweiseAbwaerts);
}

// Ignored for prism and cylinder surcharges. This check needs code 1, which the writer puts before
// the B and KB elements so that it is known when they are read.
void Tvyn6DataBeschichtung::SetBezeichnung(int Index, TBezeichnungLangKurz aLangKurz, const QString& Value)
{
    if (IsPrismaOrZylinder())
        return;
    SetBezeichnungsText(fBezeichnung.LangKurz[aLangKurz], Index, Value);
}

QString Tvyn6DataBeschichtung::GetGruppenBezeichnung(int Index) const
{
    return BezeichnungsText(fGruppenBezeichnung, Index);
}

void Tvyn6DataBeschichtung::SetGruppenBezeichnung(int Index, const QString& Value)
{
    SetBezeichnungsText(fGruppenBezeichnung, Index, Value);
}

QString Tvyn6DataBeschichtung::GetBezeichnungCommercial(int Index) const
{
    return fRare ? BezeichnungsText(fRare->BezeichnungCommercial, Index) : QString();
}

void Tvyn6DataBeschichtung::SetBezeichnungCommercial(int Index, const QString& Value)
{
    // Same rule as SetEDVCodeHaus: an empty value without Rare is dropped, and with Rare every
    // value is stored.
    if (fRare || !Value.isEmpty())
        SetBezeichnungsText(MadeRare().BezeichnungCommercial, Index, Value);
}

QString Tvyn6DataBeschichtung::EdvCodeBezeichnung(int Index, int aMinLengthEdvCode, const QString& aSeparator) const
{
    // Pads the code with seven blanks and cuts it to aMinLengthEdvCode. For example, "AR" with
    // length 5 gives "AR   ", and a longer code is cut to that length.
    return (GetEDVCode(Index) + Blanks(7)).left(aMinLengthEdvCode) + aSeparator + GetBezeichnung(Index, blkLang);
}

QString Tvyn6DataBeschichtung::EdvCodeBezeichnung(int Index, const QString& aSeparator) const
{
    return GetEDVCode(Index) + aSeparator + GetBezeichnung(Index, blkLang);
}

// Goes through SetEdvCode, which renames references only for index 1, so clearing 2..10 renames
// nothing but still notes a lookup change for each index.
void Tvyn6DataBeschichtung::ClearEdvCodeAbIndex2()
{
    for (int nr = 2; nr <= 10; ++nr)
        SetEdvCode(nr, QString());
}

// Clears the arrays directly instead of calling SetBezeichnung, so it also works for prism and
// cylinder coatings, where SetBezeichnung does nothing.
void Tvyn6DataBeschichtung::ClearBezeichnungAbIndex2()
{
    for (int nr = 2; nr <= 10; ++nr) {
        fBezeichnung.LangKurz[blkLang].Value[size_t(nr)].clear();
        fBezeichnung.LangKurz[blkKurz].Value[size_t(nr)].clear();
    }
}

bool Tvyn6DataBeschichtung::EdvCodeContainsSearchtext(const QString& aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                                      const TBezeichnungsNrSet& aIndexToSearch) const
{
    return fEDVCode.ContainsSearchText(aSearchtext, aUseSpaceSeparatedSearchtext, aIndexToSearch);
}

bool Tvyn6DataBeschichtung::BezeichnungContainsSearchtext(const QString& aSearchtext,
                                                          bool aUseSpaceSeparatedSearchtext,
                                                          const TBezeichnungsNrSet& aIndexToSearch,
                                                          const TBezeichnungLangKurzSet& aLangKurz) const
{
    return fBezeichnung.ContainsSearchText(aSearchtext, aUseSpaceSeparatedSearchtext, aIndexToSearch, aLangKurz);
}

QString Tvyn6DataBeschichtung::GetRM1EdvCode(Tvyn6Material aMaterial) const
{
    return fRare ? fRare->Rm1Edv[aMaterial] : QString();
}

// An empty value on a coating without Rare is dropped; once Rare exists, empty values are stored
// too.
void Tvyn6DataBeschichtung::SetRM1EdvCode(Tvyn6Material aMaterial, const QString& aValue)
{
    if (fRare || !aValue.isEmpty())
        MadeRare().Rm1Edv[aMaterial] = aValue;
}

QString Tvyn6DataBeschichtung::GetRM1Bezeichnung(Tvyn6Material aMaterial) const
{
    return fRare ? fRare->Rm1Bezeichnung[aMaterial] : QString();
}

// Same rule as SetRM1EdvCode.
void Tvyn6DataBeschichtung::SetRM1Bezeichnung(Tvyn6Material aMaterial, const QString& aValue)
{
    if (fRare || !aValue.isEmpty())
        MadeRare().Rm1Bezeichnung[aMaterial] = aValue;
}

// Joins the non-empty codes in material index order, each followed by CR LF, so a non-empty result
// ends with a line break. Without Rare the result is empty.
QString Tvyn6DataBeschichtung::RM1EdvCodes() const
{
    QString text;
    for (int m = 0; fRare && m < int(fRare->Rm1Edv.size()); ++m)
        if (!fRare->Rm1Edv[size_t(m)].isEmpty())
            text += fRare->Rm1Edv[size_t(m)] + kCrLf;
    return text;
}

QString Tvyn6DataBeschichtung::RM1Bezeichnungen() const
{
    QString text;
    for (int m = 0; fRare && m < int(fRare->Rm1Bezeichnung.size()); ++m)
        if (!fRare->Rm1Bezeichnung[size_t(m)].isEmpty())
            text += fRare->Rm1Bezeichnung[size_t(m)] + kCrLf;
    return text;
}

// ---------------------------------------------------------------------------
// Classification

bool Tvyn6DataBeschichtung::IsEt(bool EtNurOhneFarbeintraege) const
{
    // With the flag set, a coating that has colour entries in its colour list no longer counts as
    // anti-reflection.
    return Entspiegelung != etkeine && (!EtNurOhneFarbeintraege || !fFarbListe->FarbeintraegeVorhanden());
}

bool Tvyn6DataBeschichtung::IsPrisma() const
{
    return IsPrismaCode(GetEDVCode(1));
}

bool Tvyn6DataBeschichtung::IsZylinder() const
{
    return IsZylinderCode(GetEDVCode(1));
}

bool Tvyn6DataBeschichtung::IsSonstiges() const
{
    // Uses IsEt(false), so colour entries do not matter here.
    return !IsPrismaOrZylinder() && !IsEt(false) && !IsFarbe();
}

// Unlike BeschichtungsTyp, the set can hold several types at once. BtSonstiges is included only
// when none of the other three applies.
Tvyn6BeschichtungsTypSet Tvyn6DataBeschichtung::BeschichtungsTypSet() const
{
    Tvyn6BeschichtungsTypSet set;
    if (IsFarbe())
        set.Include(btFarbe);
    if (IsEt(false))
        set.Include(btEt);
    if (IsSonstiges())
        set.Include(BtSonstiges);
    if (IsPrismaOrZylinder())
        set.Include(btPrismaCylinder);
    return set;
}

// Two coatings can be delivered together unless both have the same one of the twenty features. Two
// hard-coated coatings clash, while one with Farbe and one with Entspiegelung do not, since Farbe
// is not in the list.
bool Tvyn6DataBeschichtung::ZusammenLieferbar(const Tvyn6DataBeschichtung& aBesch2) const
{
    auto exclusive = [](const Tvyn6DataBeschichtung& aB) {
        return std::array<bool, 20>{aB.Entspiegelung != etkeine,
                                    aB.Phototrop,
                                    aB.Hart != hasNein,
                                    aB.Clean != clsNein,
                                    aB.UV,
                                    aB.Verspiegelung,
                                    aB.AbweichendeDurchbiegung,
                                    aB.AbweichendeAddition,
                                    aB.WirkungAusserhalbLieferbereich,
                                    aB.Dezentration,
                                    aB.PrismatischerHoehenausgleich,
                                    aB.Mattieren,
                                    aB.BeschichtungEntfernen,
                                    aB.BiTorischeGlaeser,
                                    aB.Polarisierend,
                                    aB.Kontraststeigernd,
                                    aB.Wellenfrontoptimierung,
                                    aB.Branding,
                                    aB.Blaulichtfilter,
                                    aB.AussenTorischeGlaeser};
    };
    const auto a = exclusive(*this);
    const auto b = exclusive(aBesch2);
    // Both arrays come from the same lambda, so position i is the same feature in each.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] && b[i])
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Validity and texts

bool Tvyn6DataBeschichtung::Lieferbar(TDateTime aDatum) const
{
    return DatumImZeitraum(aDatum, LieferbarAb, LieferbarBis);
}

QString Tvyn6DataBeschichtung::LieferbarAbStr() const
{
    return DatumOderText(LieferbarAb, Text(Item::vyn6Lng000_sofort));
}

QString Tvyn6DataBeschichtung::LieferbarBisStr() const
{
    return DatumOderText(LieferbarBis, Text(Item::vyn6Lng000_OhneBegrenzung));
}

QString Tvyn6DataBeschichtung::LieferbarAbBisStr() const
{
    return LieferbarAbStr() + u" - "_s + LieferbarBisStr();
}

QString Tvyn6DataBeschichtung::AussenTorischeGlaeserStr(bool jn) const
{
    return FlagStr(AussenTorischeGlaeser, jn, Text(Item::vyn6Lng000_aussentorischeGlaeser));
}

QString Tvyn6DataBeschichtung::BiTorischeGlaeserStr(bool jn) const
{
    return FlagStr(BiTorischeGlaeser, jn, Text(Item::vyn6Lng000_BiTorischeGlaeser));
}

QString Tvyn6DataBeschichtung::UVStr(bool jn) const
{
    return FlagStr(UV, jn, Text(Item::vyn6Lng000_UV));
}

QString Tvyn6DataBeschichtung::PhototropStr(bool jn) const
{
    return FlagStr(Phototrop, jn, Text(Item::vyn6Lng000_Phototrop));
}

QString Tvyn6DataBeschichtung::DezentrationStr(bool jn) const
{
    return FlagStr(Dezentration, jn, Text(Item::vyn6Lng000_Dezentration));
}

QString Tvyn6DataBeschichtung::BeschichtungEntfernenStr(bool jn) const
{
    return FlagStr(BeschichtungEntfernen, jn, Text(Item::vyn6Lng000_Beschichtungentfernen));
}

QString Tvyn6DataBeschichtung::PrismatischerHoehenausgleichStr(bool jn) const
{
    return FlagStr(PrismatischerHoehenausgleich, jn, Text(Item::vyn6Lng000_prismatischerHoehenausgleich));
}

QString Tvyn6DataBeschichtung::MattierenStr(bool jn) const
{
    return FlagStr(Mattieren, jn, Text(Item::vyn6Lng000_Mattieren));
}

QString Tvyn6DataBeschichtung::WirkungAusserhalbLieferbereichStr(bool jn) const
{
    return FlagStr(WirkungAusserhalbLieferbereich, jn, Text(Item::vyn6Lng000_WirkungausserhalbdesLieferbereichs));
}

QString Tvyn6DataBeschichtung::VerspiegelungStr(bool jn) const
{
    return FlagStr(Verspiegelung, jn, Text(Item::vyn6Lng000_Verspiegelung));
}

QString Tvyn6DataBeschichtung::AbweichendeDurchbiegungStr(bool jn) const
{
    return FlagStr(AbweichendeDurchbiegung, jn, Text(Item::vyn6Lng000_abweichendeDurchbiegung));
}

QString Tvyn6DataBeschichtung::AbweichendeAdditionStr(bool jn) const
{
    return FlagStr(AbweichendeAddition, jn, Text(Item::vyn6Lng000_abweichendeAddition));
}

QString Tvyn6DataBeschichtung::VersicherungStr(bool jn) const
{
    return FlagStr(Versicherung, jn, Text(Item::vyn6Lng000_Versicherung));
}

QString Tvyn6DataBeschichtung::OnlinebestellungStr(bool jn) const
{
    return FlagStr(Onlinebestellung, jn, Text(Item::vyn6Lng000_Onlinebestellung));
}

QString Tvyn6DataBeschichtung::KontraststeigerndStr(bool jn) const
{
    return FlagStr(Kontraststeigernd, jn, Text(Item::vyn6Lng000_Kontraststeigernd));
}

QString Tvyn6DataBeschichtung::PolarisierendStr(bool jn) const
{
    return FlagStr(Polarisierend, jn, Text(Item::vyn6Lng000_Polarisierend));
}

QString Tvyn6DataBeschichtung::WellenfrontOptimierungStr(bool jn) const
{
    return FlagStr(Wellenfrontoptimierung, jn, Text(Item::vyn6Lng000_Wellenfrontoptimierung));
}

QString Tvyn6DataBeschichtung::BlaulichtfilterStr(bool jn) const
{
    return FlagStr(Blaulichtfilter, jn, Text(Item::vyn6Lng000_Blaulichtfilter));
}

QString Tvyn6DataBeschichtung::BrandingStr(bool jn) const
{
    return FlagStr(Branding, jn, Text(Item::vyn6Lng000_Branding));
}

QString Tvyn6DataBeschichtung::EntspiegelungStr() const
{
    return vyn6EntspiegelungNameFromTyp(Entspiegelung);
}

QString Tvyn6DataBeschichtung::FarbeStr() const
{
    return vyn6FarbeNameFromTyp(Farbe);
}

QString Tvyn6DataBeschichtung::HartStr() const
{
    return vyn6HartschichtNameFromTyp(Hart);
}

QString Tvyn6DataBeschichtung::CleanStr() const
{
    return vyn6CleanschichtNameFromTyp(Clean);
}

QString Tvyn6DataBeschichtung::EndrandungStr() const
{
    return vyn6EndrandungNameFromTyp(Endrandung);
}

QString Tvyn6DataBeschichtung::AbweichendeDurchmesserStr() const
{
    return vyn6AbweichenderDurchmesserNameFromTyp(AbweichendeDurchmesser);
}

QString Tvyn6DataBeschichtung::AbweichendeDickeStr() const
{
    return vyn6AbweichendeDickeNameFromTyp(AbweichendeDicke);
}

QString Tvyn6DataBeschichtung::AbweichendeFormStr() const
{
    return vyn6AbweichendeFormNameFromTyp(AbweichendeForm);
}

QString Tvyn6DataBeschichtung::MarkeEcoStr() const
{
    return vyn6MarkeEcoNameFromTyp(MarkeEco);
}

QString Tvyn6DataBeschichtung::StvEinschraenkungStr() const
{
    return vyn6StrasseneinschraenkungNameFromTyp(StvEinschraenkung);
}

QString Tvyn6DataBeschichtung::EinzelglasbestellungStr() const
{
    return vyn6EinzelglasbestellungOptionsNameFromTyp(Einzelglasbestellung);
}

QString Tvyn6DataBeschichtung::BonusfaehigStr() const
{
    return vyn6OptionBonusfaehigNameFromTyp(Bonusfaehig());
}

QString Tvyn6DataBeschichtung::FilterkategorieStr() const
{
    return QString::number(Filterkategorie);
}

QString Tvyn6DataBeschichtung::FilterkategorieBelichtetStr() const
{
    return QString::number(FilterkategorieBelichtet);
}

// Two decimals with the unit appended with no space; UVKanteStr uses no decimals and nm.
QString Tvyn6DataBeschichtung::UVAStr(bool MitEinheit) const
{
    return WithUnit(FloatToDecimalText(2, false, false, UVA), MitEinheit, u"%"_s);
}

QString Tvyn6DataBeschichtung::UVBStr(bool MitEinheit) const
{
    return WithUnit(FloatToDecimalText(2, false, false, UVB), MitEinheit, u"%"_s);
}

QString Tvyn6DataBeschichtung::UVKanteStr(bool MitEinheit) const
{
    return WithUnit(FloatToDecimalText(0, false, false, UVKante), MitEinheit, u"nm"_s);
}

QString Tvyn6DataBeschichtung::SphVonStr(bool MitEinheit) const
{
    return FloatToDecimalText(2, true, false, sphVon) + vyn6EinheitText(MitEinheit, 2);
}

QString Tvyn6DataBeschichtung::SphbisStr(bool MitEinheit) const
{
    return FloatToDecimalText(2, true, false, sphbis) + vyn6EinheitText(MitEinheit, 2);
}

QString Tvyn6DataBeschichtung::DMVonStr(bool MitEinheit) const
{
    return QString::number(DMVon) + vyn6EinheitText(MitEinheit, 1);
}

QString Tvyn6DataBeschichtung::DMbisStr(bool MitEinheit) const
{
    return QString::number(DMBis) + vyn6EinheitText(MitEinheit, 1);
}

QString Tvyn6DataBeschichtung::MaterialSetStr(const QString& aSeperator, bool aKuerzelVerwenden) const
{
    return vyn6MaterialSetAsText(Rm2MaterialSetFromOptionPriceGroupMatching(), aSeperator, aKuerzelVerwenden);
}

// ---------------------------------------------------------------------------
// TJ9 option groups

int Tvyn6DataBeschichtung::OptionGroupIdCount() const
{
    return OptionGroupIdsOrNull() ? OptionGroupIdsOrNull()->Count() : 0;
}

int Tvyn6DataBeschichtung::OptionGroupIdByIndex(int aIndex) const
{
    // With no list the count is 0 and the range 0..-1 is empty, so the index check must reject
    // every index before the list pointer below is used.
    CheckIndexInRange(aIndex, 0, OptionGroupIdCount() - 1, u"Tvyn6DataBeschichtung.OptionGroupIdByIndex"_s);
    return OptionGroupIdsOrNull()->IdList().at(aIndex);
}

// Duplicates are ignored, and the list is made when the first id is added.
void Tvyn6DataBeschichtung::AddOptionGroupId(int aId)
{
    if (!ContainsOptionGroupId(aId))
        OptionGroupIds()->Append(aId);
}

void Tvyn6DataBeschichtung::DeleteOptionGroupId(int aId)
{
    // Removes every copy of the id. A coating without a list is left as it is.
    if (OptionGroupIdsOrNull())
        OptionGroupIdsOrNull()->RemoveAll(aId);
}

bool Tvyn6DataBeschichtung::ContainsOptionGroupId(int aId) const
{
    return OptionGroupIdsOrNull() && OptionGroupIdsOrNull()->IdList().contains(aId);
}

void Tvyn6DataBeschichtung::AddOptionGroup(const TvynxDataOptionGroup* aOptionGroup)
{
    if (aOptionGroup != nullptr)
        AddOptionGroupId(aOptionGroup->Id());
}

void Tvyn6DataBeschichtung::DeleteOptionGroup(const TvynxDataOptionGroup* aOptionGroup)
{
    if (aOptionGroup != nullptr)
        DeleteOptionGroupId(aOptionGroup->Id());
}

QList<TvynxDataOptionGroup*> Tvyn6DataBeschichtung::OptionGroupsToList() const
{
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataBeschichtung.OptionGroupsToList"_s, u"Rootvyn6Dataobject"_s);
    const TvynxDataOptionGroupList* groups = Rootvyn6Dataobject()->OptionGroupList();
    // Requires a root. Ids with no group in the root's list are left out of the result.
    return groups->Filter([&](const TvynxDataOptionGroup& aGroup) { return ContainsOptionGroupId(aGroup.Id()); });
}

void Tvyn6DataBeschichtung::OptionGroupNamesToStrings(TStringList& aStrings, int aIndex,
                                                      TBezeichnungLangKurz aLangKurz) const
{
    // Clears the target first; the guard spans clearing and filling.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (const TvynxDataOptionGroup* group : OptionGroupsToList())
        aStrings.Add(group->GetBezeichnung(aIndex, aLangKurz));
}

QString Tvyn6DataBeschichtung::OptionGroupNamesAsString(int aIndex, TBezeichnungLangKurz aLangKurz,
                                                        bool aMitLeerstring) const
{
    TStringList names;
    OptionGroupNamesToStrings(names, aIndex, aLangKurz);
    // Puts an empty first line in front unless the first name is already empty. For example, names
    // A and B give "\r\nA\r\nB", and no names give an empty text.
    if (aMitLeerstring && (names.Count() == 0 || !names[0].isEmpty()))
        names.Insert(0, QString());
    return names.ToQStringList().join(kCrLf);
}

void Tvyn6DataBeschichtung::AddOptionGroupByName(const QString& aOptionGroupName, int aIndex,
                                                 TBezeichnungLangKurz aLangKurz)
{
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataBeschichtung.AddOptionGroupByName"_s, u"Rootvyn6Dataobject"_s);
    // A name that is not found gives a null group, which AddOptionGroup ignores.
    AddOptionGroup(Rootvyn6Dataobject()->OptionGroupList()->OptionGroupObjectByName(aOptionGroupName, aIndex, aLangKurz));
}

void Tvyn6DataBeschichtung::DeleteOptionGroupByName(const QString& aOptionGroupName, int aIndex,
                                                    TBezeichnungLangKurz aLangKurz)
{
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataBeschichtung.DeleteOptionGroupByName"_s,
                        u"Rootvyn6Dataobject"_s);
    DeleteOptionGroup(
        Rootvyn6Dataobject()->OptionGroupList()->OptionGroupObjectByName(aOptionGroupName, aIndex, aLangKurz));
}

void Tvyn6DataBeschichtung::AddOptionGroupsByName(const QStringList& aNames, int aIndex, TBezeichnungLangKurz aLangKurz)
{
    for (const QString& name : aNames)
        AddOptionGroupByName(name, aIndex, aLangKurz);
}

void Tvyn6DataBeschichtung::DeleteOptionGroupsByName(const QStringList& aNames, int aIndex,
                                                     TBezeichnungLangKurz aLangKurz)
{
    for (const QString& name : aNames)
        DeleteOptionGroupByName(name, aIndex, aLangKurz);
}

// ---------------------------------------------------------------------------
// Special-price lenses and matchings

bool Tvyn6DataBeschichtung::Rm2SpHTorEgalFromOptionPriceGroupMatching() const
{
    // The matching list answers these RM2 questions; the coating holds no copy of its own.
    return fOptionPriceGroupMatchingListe->Rm2SpHTorEgal();
}

bool Tvyn6DataBeschichtung::Rm2EinMehrEgalFromOptionPriceGroupMatching() const
{
    return fOptionPriceGroupMatchingListe->Rm2EinMehrEgal();
}

Tvyn6MaterialSet Tvyn6DataBeschichtung::Rm2MaterialSetFromOptionPriceGroupMatching() const
{
    return fOptionPriceGroupMatchingListe->Rm2MaterialSet();
}

QStringList Tvyn6DataBeschichtung::Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(
    const Tvyn6DataAdresse* aAdresse) const
{
    return fOptionPriceGroupMatchingListe->GetRm2SonderPreisGlasEDVCodes(aAdresse);
}

QString Tvyn6DataBeschichtung::Rm2SonderpreisGlasEDVCodesAsString(const Tvyn6DataAdresse* aAdresse) const
{
    // The codes are joined as TStringList text.
    return TStringList(Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse)).Text();
}

int Tvyn6DataBeschichtung::Rm2SonderpreisGlasEDVCodesCount(const Tvyn6DataAdresse* aAdresse) const
{
    return int(Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse).size());
}

void Tvyn6DataBeschichtung::SonderpreisGlasNamenToStrings(const Tvyn6DataAdresse* aAdresse,
                                                          TStringList& aStrings) const
{
    aStrings.Clear();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return;
    // Codes with no lens in the root's list are skipped, so the output can be shorter than the
    // code list.
    for (const QString& code : Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse))
        if (const Tvyn6DataGlas* lens = root->Glasliste()->GlasObjectByEdvCode(code, 1))
            aStrings.Add(lens->GetBezeichnung(1, blkLang));
}

bool Tvyn6DataBeschichtung::HasSonderPreisGlas(const Tvyn6DataAdresse* aAdresse, const QString& aGlasEdv) const
{
    // An empty lens code never matches.
    if (aGlasEdv.isEmpty())
        return false;
    // Without an address, the matching list is asked directly. With one, the lens code is compared
    // case-insensitively against that address's codes.
    if (aAdresse == nullptr)
        return fOptionPriceGroupMatchingListe->HasRm2SonderPreisGlas(aGlasEdv);
    return Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse).contains(aGlasEdv,
                                                                                              Qt::CaseInsensitive);
}

void Tvyn6DataBeschichtung::SetRm2ImportSonderpreisGlasNamen(const TStringList& aGlasnamenSl)
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return;
    // Clears first, which makes the dictionary if needed, even when no name resolves to a code.
    Rm2ImportSonderpreisGlasEDVCodes()->Clear();
    for (const QString& name : aGlasnamenSl) {
        const QString code = root->Glasliste()->GlasEdvCodeByName(name, 1, blkLang);
        if (!code.isEmpty())
            Rm2ImportSonderpreisGlasEDVCodes()->Add(code);
    }
}

void Tvyn6DataBeschichtung::SetRm2ImportSonderpreisGlasEdvCodes(const QStringList& aCodes)
{
    Rm2ImportSonderpreisGlasEDVCodes()->SetStrings(aCodes);
}

void Tvyn6DataBeschichtung::AddRm2ImportSonderpreisGlasEdvCodes(const QString& aCode)
{
    Rm2ImportSonderpreisGlasEDVCodes()->Add(aCode);
}

// ---------------------------------------------------------------------------
// Other

Tvyn6DataBeschichtungsliste* Tvyn6DataBeschichtung::ParentBeschichtungsliste() const
{
    return dynamic_cast<Tvyn6DataBeschichtungsliste*>(Parent());
}

TvynxDataAccessOption Tvyn6DataBeschichtung::asDataAccessOption() const
{
    return TvynxDataAccessOption::Create(GetBezeichnung(1, blkLang), GetEDVCode(1), Entspiegelung, Farbe, Hart);
}

// For each index 1..10, adds one line per text longer than its catalogue limit. The line names
// code 1, the field, the index, the limit and the text.
void Tvyn6DataBeschichtung::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    StringListUpdateGuard guard(aFehlerInfo);
    auto lang = [this](int aNr) { return GetBezeichnung(aNr, blkLang); };
    auto kurz = [this](int aNr) { return GetBezeichnung(aNr, blkKurz); };
    for (int nr = 1; nr <= 10; ++nr) {
        const std::pair<QString, std::pair<int, QString>> texts[] = {
            {u"Zuschlagscode"_s, {TB2BCatalogCode::MaxLength(), GetEDVCode(nr)}},
            {u"Bezeichnung"_s, {TB2BCatalogNameDefault::MaxLength(), lang(nr)}},
            {u"Kurzbezeichnung"_s, {TB2BCatalogNameShort::MaxLength(), kurz(nr)}},
            {u"Bezeichnung Commerical"_s, {TB2BCatalogNameDefault::MaxLength(), GetBezeichnungCommercial(nr)}},
        };
        // The limit is compared with the text length in QChar units.
        for (const auto& [kind, limitAndText] : texts)
            if (limitAndText.second.size() > limitAndText.first)
                aFehlerInfo.Add(u"Zuschlag: "_s + GetEDVCode(1) + u" > "_s + kind + u" "_s + QString::number(nr)
                                + u" > Max "_s + QString::number(limitAndText.first) + u" Zeichen > "_s
                                + limitAndText.second);
    }
}

// Reading CSNR goes through here, so each value read resorts the whole parent list.
void Tvyn6DataBeschichtung::SetCustomSortOrderId(int aValue)
{
    fCustomSortOrderId = aValue;
    DoSortCustomSortOrderId();
}

void Tvyn6DataBeschichtung::DoSortCustomSortOrderId()
{
    Tvyn6DataBeschichtungsliste* list = ParentBeschichtungsliste();
    // The can-resort flag blocks re-entry while a renumbering runs. A coating outside a list just
    // keeps its value.
    if (list == nullptr || !list->CustomSortOrderIdCanResort())
        return;
    list->SetCustomSortOrderIdCanResort(false);
    TStringList sorted(true, dupAccept);
    for (int i = 0; i < list->Count(); ++i) {
        Tvyn6DataBeschichtung* coating = list->Items(i);
        // The key is id * 10, plus 0 for this coating and 1 for the others, so this coating sorts
        // before any other with the same id. With both ids at 3, this coating gets 30 and the
        // other 31. Padding to nine digits makes the text order follow the numeric order for
        // non-negative keys.
        const qint64 key = qint64(coating->fCustomSortOrderId) * 10 + (coating == this ? 0 : 1);
        sorted.AddObject(IntToZeroPaddedText(key, 9), coating);
    }
    // The ids are then renumbered 0..count-1 in sorted order, which closes any gaps and moves the
    // others behind this coating.
    for (int i = 0; i < sorted.Count(); ++i)
        sorted.ObjectAs<Tvyn6DataBeschichtung>(i)->fCustomSortOrderId = i;
    // Resorting is switched back on only after every id has been written.
    list->SetCustomSortOrderIdCanResort(true);
}

// ---------------------------------------------------------------------------
// Tvyn6DataBeschichtungSimpleList

void Tvyn6DataBeschichtungSimpleList::Assign(const Tvyn6DataBeschichtungSimpleList& aSource)
{
    *this = aSource;
}

// Appends only pointers not yet present and keeps the existing order; duplicates already in this
// list stay.
void Tvyn6DataBeschichtungSimpleList::AddItems(const Tvyn6DataBeschichtungSimpleList& aSource)
{
    for (Tvyn6DataBeschichtung* coating : aSource)
        if (!contains(coating))
            append(coating);
}

void Tvyn6DataBeschichtungSimpleList::IntersectItems(const Tvyn6DataBeschichtungSimpleList& aSource)
{
    // Keeps only the items also in aSource, in this list's order.
    removeIf([&](Tvyn6DataBeschichtung* aCoating) { return !aSource.contains(aCoating); });
}

void Tvyn6DataBeschichtungSimpleList::SortByCode()
{
    // Stable, so coatings with equal codes, case ignored, keep their relative order.
    std::stable_sort(begin(), end(), [](const Tvyn6DataBeschichtung* aA, const Tvyn6DataBeschichtung* aB) {
        return aA->GetEDVCode(1).compare(aB->GetEDVCode(1), Qt::CaseInsensitive) < 0;
    });
}

void Tvyn6DataBeschichtungSimpleList::SortByBezeichnung()
{
    std::stable_sort(begin(), end(), [](const Tvyn6DataBeschichtung* aA, const Tvyn6DataBeschichtung* aB) {
        return aA->GetBezeichnung(1, blkLang).compare(aB->GetBezeichnung(1, blkLang), Qt::CaseInsensitive) < 0;
    });
}

QStringList Tvyn6DataBeschichtungSimpleList::CodesAsArray() const
{
    QStringList codes;
    for (const Tvyn6DataBeschichtung* coating : *this)
        codes.append(coating->GetEDVCode(1));
    return codes;
}

void Tvyn6DataBeschichtungSimpleList::CodesToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    aStrings.AddStrings(CodesAsArray());
}

void Tvyn6DataBeschichtungSimpleList::FillListByCodeAndNameSearch(Tvyn6DataBeschichtungSimpleList& aList,
                                                                  const QString& aSearchtext) const
{
    // An empty search text copies every item. Otherwise an item matches on a substring of code 1,
    // or when all words are found in long or short designation 1.
    aList.clear();
    for (Tvyn6DataBeschichtung* coating : *this)
        if (aSearchtext.isEmpty() || coating->GetEDVCode(1).contains(aSearchtext, Qt::CaseInsensitive)
            || ContainsAllWords(coating->GetBezeichnung(1, blkLang), aSearchtext)
            || ContainsAllWords(coating->GetBezeichnung(1, blkKurz), aSearchtext))
            aList.append(coating);
}

void Tvyn6DataBeschichtungSimpleList::AssignBulkEditData(const TvynxBeschichtungBulkEditData& aData)
{
    for (Tvyn6DataBeschichtung* coating : *this)
        coating->AssignBulkEditData(aData);
}

// A coating without colours adds itself under its group designation 1. A coating with colours adds
// each colour instead, under the coating's long designation 1.
TvynxDataAccessOptions Tvyn6DataBeschichtungSimpleList::asDataAccessOptions() const
{
    TvynxDataAccessOptions options;
    for (const Tvyn6DataBeschichtung* coating : *this) {
        const Tvyn6DataFarbListe& colours = *coating->FarbListe();
        if (colours.Count() == 0) {
            options.AddData(coating->GetGruppenBezeichnung(1), coating->asDataAccessOption());
            continue;
        }
        for (int i = 0; i < colours.Count(); ++i)
            options.AddData(coating->GetBezeichnung(1, blkLang), colours.Items(i)->asDataAccessOption());
    }
    return options;
}
