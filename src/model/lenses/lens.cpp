/*
 * Implements the lens of the catalogue model: its codes and designations, its material and
 * focal-group lookups through the root's services, its XML writing and reading, its lens groups,
 * TJ9 geometries and combination-tree presets, and the delivery and diameter questions it passes
 * to its effect-range list. Data that few lenses have lives in a Rare block that MadeRare creates
 * on first need. Several parts (info, price groups, formula assignment, order options, lens-group
 * ids, basis curves) are created at once when the lens has no root or the root is loading.
 * Otherwise the constructor reserves one run of ids and an edit date, and each part's getter
 * creates it later through MadePart from that run. xmlScanline sends each start tag to a child
 * list or to the part's getter, which creates the part, and sends each value element to a field.
 * The pricing view is constructed by placement new in a byte buffer of the lens and destroyed by
 * hand.
 */
#include "model/lenses/lens.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "catalogue_rules/tj9/lens_geometry.h"
#include "catalogue_rules/tj9/lens_ranges.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_types/tj9/tj9_enum_procs.h"
#include "catalogue_types/tj9/tj9_simple_types.h"
#include "model/core/data_object.h"
#include "model/core/deferred_parts.h"
#include "model/core/designation_texts.h"
#include "model/core/edv_codes.h"
#include "model/core/info_texts.h"
#include "model/core/lookup_changes.h"
#include "model/core/object_dictionary.h"
#include "model/core/opaque_xml_element.h"
#include "model/core/value_sets.h"
#include "model/core/xml_fields.h"
#include "model/lenses/base_curves.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens_geometries.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_groups.h"
#include "pricing/formula_assignment.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;

// The number 1..10 of an element named aPrefix + number; 0 for any other name.
int NumberedElement(const QString& aElement, QLatin1StringView aPrefix)
{
    // A name that is no longer than the prefix gives 0, so "EDV" alone never counts as number 0
    // and is read elsewhere. The prefix is compared without regard to case. For example, "edv3"
    // with prefix "EDV" leaves "3" and gives 3, and "EDVH" leaves "H", which is not a digit, and
    // gives 0.
    if (aElement.size() <= aPrefix.size() || !aElement.startsWith(aPrefix, Qt::CaseInsensitive))
        return 0;
    // The rest holds at least one character here, because the size test above excluded an empty
    // rest.
    const QStringView rest = QStringView(aElement).mid(aPrefix.size());
    for (QChar c : rest)
        if (!c.isDigit())
            return 0;
    const int number = rest.toInt();
    // A number that vynxBezeichnungsNrIsValid rejects (such as 12 from "EDV12") gives 0, so the
    // element falls through to the other tags.
    return vynxBezeichnungsNrIsValid(number) ? number : 0;
}

// These are the tags of the sub-lists whose start and end tags the lens writes itself as an empty
// pair when the list has not been created, and that xmlScanline matches to create the list.
const QString kCombinationTreeVorgabeTag = u"COTRLRM2"_s;
const QString kLensRangeListTag = u"LRL"_s;
const QString kBasiskurvenListeTag = u"BAKUL"_s;

// CheckArgumentNotNil is given the routine name for its error. Callers use it before a service
// lookup, so a lens without a root raises there instead of returning a default.
const Tvyn6Dataobject& CheckedRoot(const Tvyn6Dataobject* aRoot, const QString& aRoutine)
{
    CheckArgumentNotNil(aRoot, aRoutine, u"Rootvyn6Dataobject"_s);
    return *aRoot;
}

} // namespace

namespace {

// The lens's id list of lens groups.
struct LensGroupIdsPart {
    using DeferredPartType = Tvyn6DataIdList;
    // The id list is given the tag LGIDS here. MadePart, WritePart and IsPartTag reach this
    // factory through DeferredPartType, so every way of creating the part yields the same tag.
    static std::unique_ptr<Tvyn6DataIdList> Make(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent, bool aWithId)
    {
        auto ids = std::make_unique<Tvyn6DataIdList>(aRoot, aParent, aWithId);
        ids->SetXmlTagname(u"LGIDS"_s);
        return ids;
    }
};

} // namespace

// What few lenses have: notes, commercial designations, the in-house code,
// the quick-filter marks, the parts that only TJ9 data and the editor fill,
// and the reserved ids once the registry has renumbered them.
struct Tvyn6DataGlas::Rare {
    // The two deferred parts are the lens-group ids and the TJ9 order options. The other two parts
    // of the lens that are created on first use are held outside this block.
    DeferredPart<Tvyn6DataIdList> LensGroupIds;
    DeferredPart<TvynxDataOrderOptionAssignment> OrderOptionsTJ9;
    std::unique_ptr<Tvyn7CombinationTreeExtListe> CombinationTreeVorgabe;
    std::unique_ptr<Tvyn7DataLensRangeList> LensRangeListTj9;
    // The procedures point at the effect-range list and at a TJ9 list, which is either
    // LensRangeListTj9 or the shared empty one. The destructor resets them before either list
    // goes.
    std::unique_ptr<TvynxLensRangeProcs> LensRangeProcs;
    // The reserved ids stay empty until they are set (through VisitReservedIds), and ReservedIdsOf
    // is then given them.
    std::optional<std::array<qint64, kReservedIdCount>> Ids;
    TvynxQuickIndexSet QuickIndex;
    QString EDVCodeHaus;
    TBezeichnungData BezeichnungCommercial;
    TStringList Notizen;
};

namespace {

// This is a static empty string, so accessors that return const QString& have something to refer
// to when the lens has no Rare block.
const QString& NoText()
{
    static const QString empty;
    return empty;
}

} // namespace

// The base object is asked for an object id whenever a root is given.
Tvyn6DataGlas::Tvyn6DataGlas(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, aRootvyn6Dataobject != nullptr)
{
    Q_UNUSED(CreateObjectId);
    // The adapter is constructed in the fPricingView buffer at the end of the constructor. Its
    // size may not exceed the buffer, and its alignment may not exceed a pointer's.
    static_assert(sizeof(LensPricingAdapter) <= sizeof(fPricingView)
                      && alignof(LensPricingAdapter) <= alignof(void*),
                  "the pricing view lives in the lens");
    // Without root, and while the root reads its XML (where the file's ids
    // replace the ones handed out), the parts are made at once.
    const bool atOnce = aRootvyn6Dataobject == nullptr || aRootvyn6Dataobject->IsLoading();
    // Without a root, no part asks for an object id.
    const bool withId = aRootvyn6Dataobject != nullptr;
    // When the parts are made at once, each gets its own id from vynxCreate, or from the part's
    // factory.
    if (atOnce) {
        Rare& rare = MadeRare();
        rare.LensGroupIds = LensGroupIdsPart::Make(aRootvyn6Dataobject, this, withId);
        fOrderOptionsRm2 = vynxCreate<Tvyn6DataOrderOptionsRm2>(aRootvyn6Dataobject, this, withId);
        rare.OrderOptionsTJ9 = vynxCreate<TvynxDataOrderOptionAssignment>(aRootvyn6Dataobject, this, withId);
        fOrderOptionRanges = vynxCreate<TvynxDataOrderOptionRangeAssignment>(aRootvyn6Dataobject, this, withId);
    } else {
        // One run of ids, in the order the parts would take them.
        fReservedIdBase = ReserveObjectIdRun(aRootvyn6Dataobject->ObjectDict(), kReservedIdCount);
        // The deferred parts are stamped with this time instead of the time of their creation.
        fReservedEditDate = vynxEditDateNow();
    }
    // The effect-range, RM2 geometry and price lists always exist. xmlWriteFields, xmlScanline and
    // ClearData use them without a null test.
    fWirkungsListe = std::make_unique<Tvyn6DataGlasWirkungsListe>(aRootvyn6Dataobject, this);
    fGlasGeometrieListeRm2 = std::make_unique<Tvyn6DataGlasGeometrieListe>(aRootvyn6Dataobject, this);
    fGlasPreisListe = std::make_unique<Tvyn6DataGlasPreisListe>(aRootvyn6Dataobject, this);
    // The basis-curve list and these three parts exist only when made at once. Otherwise
    // GlasBasiskurvenListe, Preisgruppen, Info and FormelZuweisung create them, and the writer and
    // ClearData test for null first.
    if (atOnce) {
        fGlasBasiskurvenListe = std::make_unique<Tvyn6DataGlasBasiskurvenListe>(aRootvyn6Dataobject, this);
        FPreisgruppen = vynxCreate<Tvyn6DataPreisgruppen>(aRootvyn6Dataobject, this, withId);
        fInfo = vynxCreate<Tvyn6DataInfo>(aRootvyn6Dataobject, this, withId);
        fFormelZuweisung = vynxCreate<Tvyn6DataFormelZuweisung>(aRootvyn6Dataobject, this, withId);
    }
    // This must stay the last step: the adapter is given the finished lens. The destructor ends it
    // by hand.
    new (fPricingView) LensPricingAdapter(*this);
}

Tvyn6DataGlas::~Tvyn6DataGlas()
{
    // The parts go in the reverse order of their making: each leaves the
    // end of the lens's child arrays, and the allocator gets its blocks back
    // in the order that suits it best.
    if (fRare) {
        // The procedures point at the TJ9 list, so they go first. The tree presets follow.
        fRare->LensRangeProcs.reset();
        fRare->LensRangeListTj9.reset();
        fRare->CombinationTreeVorgabe.reset();
    }
    // The adapter was built by placement new, so its destructor is called here explicitly.
    // std::launder gives a pointer that may be used to reach the object living in the buffer.
    std::launder(reinterpret_cast<LensPricingAdapter*>(fPricingView))->~LensPricingAdapter();
    fFormelZuweisung.reset();
    fInfo.reset();
    FPreisgruppen.reset();
    fGlasBasiskurvenListe.reset();
    fGlasPreisListe.reset();
    fGlasGeometrieListeRm2.reset();
    fWirkungsListe.reset();
    fOrderOptionRanges.reset();
    // The TJ9 order options go between the option ranges and the RM2 options, which mirrors the
    // order of the at-once branch in the constructor.
    if (fRare)
        fRare->OrderOptionsTJ9.reset();
    fOrderOptionsRm2.reset();
    // The Rare block goes last. Its parts that need ordering were reset above, and the rest
    // (notes, codes, ids) have no parent links.
    fRare.reset();
}

// The method is const but creates the block on the first call, so every getter that calls it
// allocates even on a const lens. The OrNull accessors and the const readers test fRare instead.
Tvyn6DataGlas::Rare& Tvyn6DataGlas::MadeRare() const
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    return *fRare;
}

std::array<qint64, Tvyn6DataGlas::kReservedIdCount> Tvyn6DataGlas::ReservedIds() const
{
    // The base of the reserved run and, when the Rare block exists, its renumbered ids are handed
    // to ReservedIdsOf for the array of ids.
    return ReservedIdsOf<kReservedIdCount>(fReservedIdBase, fRare ? &fRare->Ids : nullptr);
}

Tvyn6DataIdList* Tvyn6DataGlas::LensGroupIds() const
{
    // MadePart is given the part's slot, the lens as parent, a source of the reserved ids, the
    // part's offset kIdLensGroups and the reserved edit date. The getters below differ only in
    // slot and offset. This one creates the Rare block through MadeRare even when the part already
    // exists.
    return MadePart<LensGroupIdsPart>(
        MadeRare().LensGroupIds, const_cast<Tvyn6DataGlas*>(this), [this] { return ReservedIds(); },
        kIdLensGroups, fReservedEditDate);
}

Tvyn6DataOrderOptionsRm2* Tvyn6DataGlas::OrderOptionsRm2() const
{
    return MadePart<Tvyn6DataOrderOptionsRm2>(
        fOrderOptionsRm2, const_cast<Tvyn6DataGlas*>(this), [this] { return ReservedIds(); },
        kIdOrderOptionsRm2, fReservedEditDate);
}

TvynxDataOrderOptionAssignment* Tvyn6DataGlas::OrderOptionsTJ9() const
{
    // The slot is in the Rare block, so this call also creates the block.
    return MadePart<TvynxDataOrderOptionAssignment>(
        MadeRare().OrderOptionsTJ9, const_cast<Tvyn6DataGlas*>(this),
        [this] { return ReservedIds(); }, kIdOrderOptionsTJ9, fReservedEditDate);
}

TvynxDataOrderOptionRangeAssignment* Tvyn6DataGlas::OrderOptionRanges() const
{
    return MadePart<TvynxDataOrderOptionRangeAssignment>(
        fOrderOptionRanges, const_cast<Tvyn6DataGlas*>(this), [this] { return ReservedIds(); },
        kIdOrderOptionRanges, fReservedEditDate);
}

Tvyn6DataPreisgruppen* Tvyn6DataGlas::Preisgruppen() const
{
    return MadePart<Tvyn6DataPreisgruppen>(
        FPreisgruppen, const_cast<Tvyn6DataGlas*>(this), [this] { return ReservedIds(); },
        kIdPreisgruppen, fReservedEditDate);
}

Tvyn6DataInfo* Tvyn6DataGlas::Info() const
{
    return MadePart<Tvyn6DataInfo>(
        fInfo, const_cast<Tvyn6DataGlas*>(this), [this] { return ReservedIds(); }, kIdInfo,
        fReservedEditDate);
}

Tvyn6DataFormelZuweisung* Tvyn6DataGlas::FormelZuweisung() const
{
    return MadePart<Tvyn6DataFormelZuweisung>(
        fFormelZuweisung, const_cast<Tvyn6DataGlas*>(this), [this] { return ReservedIds(); },
        kIdFormelZuweisung, fReservedEditDate);
}

Tvyn6DataGlasBasiskurvenListe* Tvyn6DataGlas::GlasBasiskurvenListe() const
{
    // The basis-curve list is created here without reserved ids, unlike the parts that MadePart
    // creates.
    if (!fGlasBasiskurvenListe)
        fGlasBasiskurvenListe =
            std::make_unique<Tvyn6DataGlasBasiskurvenListe>(Rootvyn6Dataobject(), const_cast<Tvyn6DataGlas*>(this));
    return fGlasBasiskurvenListe.get();
}

TStringList& Tvyn6DataGlas::Notizen()
{
    // Asking for the writable notes creates the Rare block even when nothing is written.
    return MadeRare().Notizen;
}

const TStringList& Tvyn6DataGlas::Notizen() const
{
    static const TStringList empty;
    // Reading never allocates: a lens without a Rare block shows a shared empty list.
    return fRare ? fRare->Notizen : empty;
}

const QString& Tvyn6DataGlas::EDVCodeHaus() const
{
    return fRare ? fRare->EDVCodeHaus : NoText();
}

void Tvyn6DataGlas::SetEDVCodeHaus(const QString& aValue)
{
    // An empty value on a lens without a Rare block is dropped, because reading gives an empty
    // text anyway. Only a non-empty value, or a lens that already has the block, stores it.
    if (fRare || !aValue.isEmpty())
        MadeRare().EDVCodeHaus = aValue;
}

const TvynxQuickIndexSet& Tvyn6DataGlas::QuickIndex() const
{
    static const TvynxQuickIndexSet empty;
    return fRare ? fRare->QuickIndex : empty;
}

void Tvyn6DataGlas::SetQuickIndex(const TvynxQuickIndexSet& aValue)
{
    // As with the in-house code, an empty set creates no block.
    if (fRare || !aValue.IsEmpty())
        MadeRare().QuickIndex = aValue;
}

void Tvyn6DataGlas::AssignReferences(const TCustomVynxObject& aSource)
{
    const auto* source = dynamic_cast<const Tvyn6DataGlas*>(&aSource);
    // References are copied only when the source has created its option ranges.
    // OrderOptionRanges() then creates this lens's own part if needed.
    if (source != nullptr && source->fOrderOptionRanges)
        CopyReferences(*OrderOptionRanges(), *source->fOrderOptionRanges);
}

void Tvyn6DataGlas::ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit)
{
    // Each entry states whether the part has been created, its offset in the reserved run and how
    // many ids it takes (two for the RM2 order options). The lambda hands over the Ids slot of the
    // Rare block and creates the block when needed.
    VisitReservedIds<kReservedIdCount>(
        fReservedIdBase, fRare ? &fRare->Ids : nullptr, [this]() -> auto& { return MadeRare().Ids; },
        {{LensGroupIdsOrNull() != nullptr, kIdLensGroups, 1},
         {fOrderOptionsRm2 != nullptr, kIdOrderOptionsRm2, 2},
         {OrderOptionsTJ9OrNull() != nullptr, kIdOrderOptionsTJ9, 1},
         {fOrderOptionRanges != nullptr, kIdOrderOptionRanges, 1},
         {FPreisgruppen != nullptr, kIdPreisgruppen, 1},
         {fInfo != nullptr, kIdInfo, 1},
         {fFormelZuweisung != nullptr, kIdFormelZuweisung, 1}},
        aVisit);
}

Tvyn7CombinationTreeExtListe* Tvyn6DataGlas::CombinationTreeVorgabe() const
{
    // Like the other getters, this creates the Rare block and then the preset list on the first
    // call.
    Rare& rare = MadeRare();
    if (!rare.CombinationTreeVorgabe)
        rare.CombinationTreeVorgabe = std::make_unique<Tvyn7CombinationTreeExtListe>(
            Rootvyn6Dataobject(), const_cast<Tvyn6DataGlas*>(this));
    return rare.CombinationTreeVorgabe.get();
}

namespace {

// The empty TJ9 lens ranges that a lens's range procedures see until the
// lens makes its own list.
const Tvyn7DataLensRangeList& NoTj9Ranges()
{
    // A single list without root or parent is shared by every lens that has no TJ9 list of its
    // own.
    static const Tvyn7DataLensRangeList empty(nullptr, nullptr);
    return empty;
}

} // namespace

Tvyn7DataLensRangeList* Tvyn6DataGlas::LensRangeListTj9() const
{
    Rare& rare = MadeRare();
    // Procedures made earlier hold the shared empty list. They are assigned in place, so pointers
    // to them held by callers stay valid.
    if (!rare.LensRangeListTj9) {
        rare.LensRangeListTj9 =
            std::make_unique<Tvyn7DataLensRangeList>(Rootvyn6Dataobject(), const_cast<Tvyn6DataGlas*>(this));
        // Procedures handed out before see the new list from now on.
        if (rare.LensRangeProcs)
            *rare.LensRangeProcs = TvynxLensRangeProcs(fWirkungsListe.get(), rare.LensRangeListTj9.get());
    }
    return rare.LensRangeListTj9.get();
}

TvynxLensRangeProcs* Tvyn6DataGlas::LensRangeProcs() const
{
    Rare& rare = MadeRare();
    // The procedures see the lens's own TJ9 list when it exists, and otherwise the shared empty
    // one. The const_cast is needed because TvynxLensRangeProcs stores a non-const pointer.
    if (!rare.LensRangeProcs)
        rare.LensRangeProcs = std::make_unique<TvynxLensRangeProcs>(
            fWirkungsListe.get(), rare.LensRangeListTj9 ? rare.LensRangeListTj9.get()
                                                        : const_cast<Tvyn7DataLensRangeList*>(&NoTj9Ranges()));
    return rare.LensRangeProcs.get();
}

Tvyn7DataLensRangeList* Tvyn6DataGlas::Tj9RangesOrNull() const
{
    // None of the OrNull accessors creates the Rare block or the part. They answer null instead,
    // so the writer and the queries can test for existence without allocating.
    return fRare ? fRare->LensRangeListTj9.get() : nullptr;
}

Tvyn6DataIdList* Tvyn6DataGlas::LensGroupIdsOrNull() const
{
    return fRare ? fRare->LensGroupIds.get() : nullptr;
}

Tvyn7CombinationTreeExtListe* Tvyn6DataGlas::TreePresetsOrNull() const
{
    return fRare ? fRare->CombinationTreeVorgabe.get() : nullptr;
}

TvynxDataOrderOptionAssignment* Tvyn6DataGlas::OrderOptionsTJ9OrNull() const
{
    return fRare ? fRare->OrderOptionsTJ9.get() : nullptr;
}

int Tvyn6DataGlas::Tj9RangeCount() const
{
    // A lens without a TJ9 list counts 0 ranges, which lets the loops below run without a null
    // test.
    return Tj9RangesOrNull() ? Tj9RangesOrNull()->Count() : 0;
}

// ---------------------------------------------------------------------------
// XML

void Tvyn6DataGlas::xmlWriteFields(QIODevice& aStream) const
{
    // A progress text with code 1 and long designation 1 is reported to the root before the fields
    // are written.
    if (Rootvyn6Dataobject() != nullptr)
        Rootvyn6Dataobject()->DoInfoString(LanguageItemText(Item::vyn6Lng000_SchreibenVon) + u" "_s
                                           + GlasEdvCode1() + u" "_s + GlasBezeichnungLang1());
    TCustomVynxObject::xmlWriteFields(aStream);
    // All ten code elements are written, empty ones included. The reader takes them back through
    // NumberedElement.
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"EDV"_s + QString::number(nr), fEDVCode.Value[size_t(nr)], true, true);
    WriteXmlElement(aStream, u"EDVH"_s, EDVCodeHaus(), true, true);
    WriteXmlIntElement(aStream, u"GFKF"_s, GueltigFuerKatalogFormat.AsInteger(), false);
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"B"_s + QString::number(nr), fBezeichnung.LangKurz[blkLang].Value[size_t(nr)],
                        true, true);
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"KB"_s + QString::number(nr), fBezeichnung.LangKurz[blkKurz].Value[size_t(nr)],
                        true, true);
    // The fRare test sits in the loop condition, so no BC elements are written for a lens without
    // a Rare block.
    for (int nr = 1; fRare && nr <= 10; ++nr)
        WriteXmlElement(aStream, u"BC"_s + QString::number(nr), fRare->BezeichnungCommercial.Value[size_t(nr)],
                        true, true);
    WriteXmlDateElement(aStream, u"LA"_s, LieferbarAb);
    WriteXmlDateElement(aStream, u"LB"_s, LieferbarBis);

    // flag and flagAlways differ only in the first of the two booleans they pass to
    // WriteXmlBoolElement. The fields AD, Vers and Pri go through flagAlways.
    auto integer = [&](const QString& aTag, qint64 aValue) { WriteXmlIntElement(aStream, aTag, aValue, false); };
    auto number = [&](const QString& aTag, double aValue) { WriteXmlFloatElement(aStream, aTag, aValue, false); };
    auto flag = [&](const QString& aTag, bool aValue) { WriteXmlBoolElement(aStream, aTag, aValue, true, false); };
    auto flagAlways = [&](const QString& aTag, bool aValue) {
        WriteXmlBoolElement(aStream, aTag, aValue, false, false);
    };
    integer(u"FGID"_s, fFocalGroupId);
    // EM is written from the focal group's type. On reading, it takes effect only while no FGID
    // has set a focal group, and FGID is written first.
    integer(u"EM"_s, vyn6EinmehrstaerkenIndexFromTyp(EinMehrstaerken()));
    flag(u"AG"_s, Ausgleich);
    integer(u"AGKG"_s, AusgleichKonditionGlas);
    integer(u"AGKB"_s, AusgleichKonditionBesch);
    integer(u"ME"_s, vyn6MarkeEcoIndexFromTyp(MarkeEco));
    integer(u"MATID"_s, fMaterialEigenschaftId);
    // MAT, BR, DI and AB are written from the material property record. On reading they go into
    // the Rm2 fields, from which ReorgMaterialEigenschaften can find a property id.
    integer(u"MAT"_s, Tvyn6MaterialHelper::AsIndex(Material()));
    number(u"BR"_s, BrechungsIndex());
    number(u"DI"_s, Dichte());
    number(u"AB"_s, abbe());
    integer(u"AS"_s, vyn6AsphaerischIndexFromTyp(Asphaerisch));
    flag(u"ST"_s, LentiGlas);
    flag(u"HIA"_s, fHauptschnittInklAdd);
    flag(u"WFO"_s, WellenfrontOptimierungInkl);
    flag(u"BLA"_s, BlaulichtfilterInkl);
    integer(u"ET"_s, vyn6EntspiegelungIndexFromTyp(Entspiegelung));
    integer(u"FA"_s, vyn6FarbeIndexFromTyp(Farbe));
    flag(u"PH"_s, Phototrop);
    integer(u"HA"_s, vyn6HartschichtIndexFromTyp(Hart));
    integer(u"CL"_s, vyn6CleanschichtIndexFromTyp(Clean));
    flag(u"UV"_s, UV);
    flag(u"VS"_s, Verspiegelt);
    flag(u"MDM"_s, MDM);
    integer(u"KDM"_s, vyn6AbweichendeDMIndexFromTyp(AbweichendeDM));
    flagAlways(u"AD"_s, AbweichendeDicke);
    flagAlways(u"Vers"_s, Versicherung);
    flagAlways(u"Pri"_s, fPrismaInkl);
    integer(u"FK"_s, Filterkategorie);
    integer(u"FKB"_s, FilterkategorieBelichtet);
    integer(u"STV"_s, vyn6StrasseneinschraenkungIndexFromTyp(StvEinschraenkung));
    number(u"UVK"_s, UVKante);
    number(u"UVA"_s, UVA);
    number(u"UVB"_s, UVB);
    flag(u"EG"_s, ErweiterteGarantie);
    flag(u"TS"_s, TravelerService);
    integer(u"EGB"_s, vyn6EinzelglasbestellungIndexFromTyp(Einzelglasbestellung));
    integer(u"EdDmA"_s, EditorDurchmesserAusrichtung);
    integer(u"CSNR"_s, fCustomSortOrderId);
    integer(u"OAD"_s, vyn6OfficeGlasAddDegIndexFromTyp(OfficeGlasAddDeg));
    flag(u"POL"_s, Polarisierend);
    flag(u"KTS"_s, Kontraststeigernd);
    integer(u"LIFA"_s, qint32(EditorListenFarbe));
    const TStringList& notes = Notizen();
    // Empty notes are written as an empty NOTE element. Because the reader ignores an empty NOTE,
    // no Rare block is created when the file is read again.
    WriteXmlElement(aStream, u"NOTE"_s, notes.Count() > 0 ? notes.Text() : QString(), true, true);

    fWirkungsListe->SaveToXmlStream(aStream);
    // A basis-curve list that was never created is written as an empty pair of tags, so the
    // element is present in every written lens.
    if (fGlasBasiskurvenListe) {
        fGlasBasiskurvenListe->SaveToXmlStream(aStream);
    } else {
        WriteXmlTag(aStream, kBasiskurvenListeTag, false);
        WriteXmlTag(aStream, kBasiskurvenListeTag, true);
    }
    fGlasGeometrieListeRm2->SaveToXmlStream(aStream);
    fGlasPreisListe->SaveToXmlStream(aStream);
    // Each WritePart is given the part (null when not created), the reserved ids from the part's
    // offset on and the reserved edit date.
    const std::array<qint64, kReservedIdCount> reserved = ReservedIds();
    const std::span<const qint64> ids(reserved);
    WritePart<Tvyn6DataInfo>(aStream, fInfo.get(), ids.subspan(kIdInfo), fReservedEditDate);
    WritePart<Tvyn6DataPreisgruppen>(aStream, FPreisgruppen.get(), ids.subspan(kIdPreisgruppen), fReservedEditDate);
    WritePart<Tvyn6DataFormelZuweisung>(aStream, fFormelZuweisung.get(), ids.subspan(kIdFormelZuweisung),
                                        fReservedEditDate);
    WritePart<LensGroupIdsPart>(aStream, LensGroupIdsOrNull(), ids.subspan(kIdLensGroups), fReservedEditDate);
    integer(u"GSVID"_s, fGeometrieTj9StandardVorgabeId[dmzZentriert]);
    integer(u"GSVIDDEZ"_s, fGeometrieTj9StandardVorgabeId[dmzDeZentriert]);
    WritePart<Tvyn6DataOrderOptionsRm2>(aStream, fOrderOptionsRm2.get(), ids.subspan(kIdOrderOptionsRm2),
                                        fReservedEditDate);
    WritePart<TvynxDataOrderOptionAssignment>(aStream, OrderOptionsTJ9OrNull(), ids.subspan(kIdOrderOptionsTJ9),
                                              fReservedEditDate);
    // References to trees the root does not have are inert: they are left
    // out of what is written (the lens keeps them).
    WriteXmlTag(aStream, kCombinationTreeVorgabeTag, false);
    for (int i = 0; TreePresetsOrNull() && i < TreePresetsOrNull()->Count(); ++i) {
        const Tvyn7CombinationTreeExt* reference = TreePresetsOrNull()->Items(i);
        if (Rootvyn6Dataobject() == nullptr || reference->combinationTree() != nullptr)
            reference->SaveToXmlStream(aStream);
    }
    WriteXmlTag(aStream, kCombinationTreeVorgabeTag, true);
    // The TJ9 list is written as an empty pair of tags when the lens has none, as with the basis
    // curves.
    if (Tj9RangesOrNull()) {
        Tj9RangesOrNull()->SaveToXmlStream(aStream);
    } else {
        WriteXmlTag(aStream, kLensRangeListTag, false);
        WriteXmlTag(aStream, kLensRangeListTag, true);
    }
}

void Tvyn6DataGlas::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                const QString& aElement, const QString& aValue, const QString& AttribName,
                                const QString& AttribValue)
{
    // The base class sees every event first, and the lens then handles its own elements.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // A start tag without an attribute either hands the parser to a child list or part, or is
    // ignored. In both cases it returns here and never reaches the value handling.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        ModelXmlNode* const children[] = {
            fWirkungsListe.get(),
            fGlasGeometrieListeRm2.get(),
            fGlasPreisListe.get(),
        };
        // The three lists that always exist are matched first by tag name.
        for (ModelXmlNode* child : children)
            if (vynxSameTag(aElement, child->xmlTagName())) {
                child->SetXmlparser(Sender, this);
                return;
            }
        // The parts made on first use: an element of theirs makes them.
        ModelXmlNode* part = nullptr;
        if (IsPartTag<Tvyn6DataInfo>(aElement))
            part = Info();
        else if (IsPartTag<Tvyn6DataPreisgruppen>(aElement))
            part = Preisgruppen();
        else if (IsPartTag<Tvyn6DataFormelZuweisung>(aElement))
            part = FormelZuweisung();
        else if (IsPartTag<Tvyn6DataOrderOptionsRm2>(aElement))
            part = OrderOptionsRm2();
        else if (IsPartTag<TvynxDataOrderOptionAssignment>(aElement))
            part = OrderOptionsTJ9();
        else if (vynxSameTag(aElement, kCombinationTreeVorgabeTag))
            part = CombinationTreeVorgabe();
        else if (vynxSameTag(aElement, kLensRangeListTag))
            part = LensRangeListTj9();
        else if (vynxSameTag(aElement, kBasiskurvenListeTag))
            part = GlasBasiskurvenListe();
        else if (IsPartTag<LensGroupIdsPart>(aElement))
            part = LensGroupIds();
        if (part != nullptr)
            part->SetXmlparser(Sender, this);
        return;
    }
    // Only value parts go on. The tests below compare element names, and aValue holds the value.
    if (!vynxIsValuePart(PartType))
        return;

    // Numbered elements are tested before the tables. Number 1 goes through SetEdvCode, which may
    // rename code 1 in the root's rules when the lens already had a different non-empty code.
    if (int nr = NumberedElement(aElement, "EDV"_L1)) {
        SetEdvCode(nr, aValue);
        return;
    }
    if (int nr = NumberedElement(aElement, "B"_L1)) {
        SetBezeichnung(nr, blkLang, aValue);
        // Each long designation read also reports loading progress with that number's code and
        // text.
        ReportLoading(nr);
        return;
    }
    if (int nr = NumberedElement(aElement, "KB"_L1)) {
        SetBezeichnung(nr, blkKurz, aValue);
        return;
    }
    if (int nr = NumberedElement(aElement, "BC"_L1)) {
        SetBezeichnungCommercial(nr, aValue);
        return;
    }

    using G = Tvyn6DataGlas;
    // The tables map an element name to a field of the lens. KMDM and KDMA fill the old fields
    // that RMOldVersionKorrektur turns into smallest diameters of the effect ranges.
    static const XmlFieldOf<G, int> ints[] = {
        {"AGKG", &G::AusgleichKonditionGlas},
        {"AGKB", &G::AusgleichKonditionBesch},
        {"FK", &G::Filterkategorie},
        {"FKB", &G::FilterkategorieBelichtet},
        {"EdDmA", &G::EditorDurchmesserAusrichtung},
        {"KMDM", &G::OldFieldKleinsterMoeglicherDurchesser},
        {"KDMA", &G::OldFieldKleinsterDurchesserAbstufung},
        {"MATID", &G::fMaterialEigenschaftId},
        {"FGID", &G::fFocalGroupId},
    };
    static const XmlFieldOf<G, double> doubles[] = {
        {"BR", &G::Rm2Brechungsindex}, {"DI", &G::Rm2Dichte}, {"AB", &G::Rm2abbe},
        {"UVK", &G::UVKante},          {"UVA", &G::UVA},      {"UVB", &G::UVB},
    };
    static const XmlFieldOf<G, bool> bools[] = {
        {"AG", &G::Ausgleich},
        {"ST", &G::LentiGlas},
        {"HIA", &G::fHauptschnittInklAdd},
        {"WFO", &G::WellenfrontOptimierungInkl},
        {"BLA", &G::BlaulichtfilterInkl},
        {"PH", &G::Phototrop},
        {"UV", &G::UV},
        {"VS", &G::Verspiegelt},
        {"MDM", &G::MDM},
        {"AD", &G::AbweichendeDicke},
        {"Vers", &G::Versicherung},
        {"Pri", &G::fPrismaInkl},
        {"EG", &G::ErweiterteGarantie},
        {"TS", &G::TravelerService},
        {"POL", &G::Polarisierend},
        {"KTS", &G::Kontraststeigernd},
    };
    // ReadXmlField reports whether it matched the element, so the first table that has the name
    // ends the scan.
    if (ReadXmlField(*this, aElement, aValue, ints) || ReadXmlField(*this, aElement, aValue, doubles)
        || ReadXmlField(*this, aElement, aValue, bools))
        return;

    // The value as an integer, 0 when it is no number. It is used by the enum elements below.
    const int code = StrToIntOrZero(aValue);
    // An EDV without a number is taken as code 1 and set without the renaming that SetEdvCode
    // does.
    if (vynxSameTag(aElement, "EDV"_L1))
        SetEdvCodeSimple(1, aValue);
    else if (vynxSameTag(aElement, "EDVH"_L1))
        SetEDVCodeHaus(aValue);
    else if (vynxSameTag(aElement, "GFKF"_L1))
        GueltigFuerKatalogFormat = TvynxKatalogFormatVerwendung::EnumFromInteger(code, false);
    else if (vynxSameTag(aElement, "LA"_L1))
        LieferbarAb = CompactTextToDateTime(aValue);
    else if (vynxSameTag(aElement, "LB"_L1))
        LieferbarBis = CompactTextToDateTime(aValue);
    else if (vynxSameTag(aElement, "EM"_L1))
        SetFocalGroupFromEinmehrstaerkenForImportUsage(vyn6EinmehrstaerkenTypFromIndex(code));
    else if (vynxSameTag(aElement, "MAT"_L1))
        fRm2Material = Tvyn6MaterialHelper::TypeFromIndexString(aValue);
    else if (vynxSameTag(aElement, "ME"_L1))
        MarkeEco = vyn6MarkeEcoTypFromIndex(code);
    else if (vynxSameTag(aElement, "AS"_L1))
        Asphaerisch = vyn6AsphaerischTypFromIndex(code);
    else if (vynxSameTag(aElement, "ET"_L1))
        Entspiegelung = vyn6EntspiegelungTypFromIndex(code);
    else if (vynxSameTag(aElement, "FA"_L1))
        Farbe = vyn6FarbeTypFromIndex(code);
    else if (vynxSameTag(aElement, "HA"_L1))
        Hart = vyn6HartschichtTypFromIndex(code);
    else if (vynxSameTag(aElement, "CL"_L1))
        Clean = vyn6CleanschichtTypFromIndex(code);
    else if (vynxSameTag(aElement, "KDM"_L1))
        AbweichendeDM = vyn6AbweichendeDMTypFromIndex(code);
    else if (vynxSameTag(aElement, "STV"_L1))
        StvEinschraenkung = vyn6StrasseneinschraenkungTypFromIndex(code);
    else if (vynxSameTag(aElement, "EGB"_L1))
        Einzelglasbestellung = vyn6EinzelglasbestellungTypFromIndex(code);
    else if (vynxSameTag(aElement, "OAD"_L1))
        OfficeGlasAddDeg = vyn6OfficeGlasAddDegTypFromIndex(code);
    else if (vynxSameTag(aElement, "CSNR"_L1))
        SetCustomSortOrderId(code);
    else if (vynxSameTag(aElement, "LIFA"_L1))
        EditorListenFarbe = quint32(code) & 0xFFFFFFu;
    else if (vynxSameTag(aElement, "NOTE"_L1)) {
        // An empty NOTE on a lens without a Rare block stores nothing, so reading creates no
        // block.
        if (fRare || !aValue.isEmpty())
            Notizen().SetText(aValue);
    }
    else if (vynxSameTag(aElement, "GSVID"_L1))
        fGeometrieTj9StandardVorgabeId[dmzZentriert] = code;
    else if (vynxSameTag(aElement, "GSVIDDEZ"_L1))
        fGeometrieTj9StandardVorgabeId[dmzDeZentriert] = code;
    else if (vynxSameTag(aElement, "LGID"_L1))
        AddLensGroupId(code);
}

// Progress is reported only for a lens that is in a lens list of a rooted model. The figure in
// brackets is the list's count at that moment.
void Tvyn6DataGlas::ReportLoading(int aNumber) const
{
    const Tvyn6DataGlasliste* list = ParentGlasliste();
    if (Rootvyn6Dataobject() == nullptr || list == nullptr)
        return;
    Rootvyn6Dataobject()->DoInfoString(LanguageItemText(Item::vyn6Lng000_LadenVon) + u" "_s + GetEDVCode(aNumber)
                                       + u"  "_s + GetBezeichnung(aNumber, blkLang) + u"   ("_s
                                       + QString::number(list->Count()) + u")"_s);
}

QString Tvyn6DataGlas::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // aName is not used. The base prefix is always built with the text for lens, followed by long
    // designation 1 and code 1 in brackets.
    return TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(Item::vyn6Lng000_Glas)) + u" "_s
           + GlasBezeichnungLang1() + u"("_s + GlasEdvCode1() + u")"_s;
}

void Tvyn6DataGlas::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // After the codes are cleared, the parent list is told at once through CodesChanged.
    fEDVCode.Clear();
    CodesChanged();
    fBezeichnung.Clear();
    fMaterialEigenschaftId = 0;
    Rm2abbe = Rm2Brechungsindex = Rm2Dichte = 0;
    fRm2Material = emSilikat;
    Asphaerisch = aspSphaerisch;
    MarkeEco = mgStandard;
    LentiGlas = Ausgleich = false;
    LieferbarAb = LieferbarBis = 0;
    UVKante = UVB = UVA = 0;
    Einzelglasbestellung = ebnichtmoeglich;
    Filterkategorie = 0;
    StvEinschraenkung = stvokeineAngabe;
    UV = MDM = Verspiegelt = AbweichendeDicke = Phototrop = false;
    Entspiegelung = etkeine;
    Hart = hasNein;
    Farbe = faKeine;
    Clean = clsNein;
    AbweichendeDM = admNein;
    // The three lists that always exist are cleared. The parts that may not exist are cleared only
    // when they have been created, so clearing never creates one.
    fGlasGeometrieListeRm2->ClearData(InitData);
    fWirkungsListe->ClearData(InitData);
    if (fGlasBasiskurvenListe)
        fGlasBasiskurvenListe->ClearData(InitData);
    fGlasPreisListe->ClearData(InitData);
    if (FPreisgruppen)
        FPreisgruppen->ClearData(InitData);
    if (fInfo)
        fInfo->ClearData(InitData);
    // The two compensation conditions restart at 100, not 0.
    AusgleichKonditionBesch = AusgleichKonditionGlas = 100;
    Versicherung = fPrismaInkl = false;
    if (fFormelZuweisung)
        fFormelZuweisung->ClearData(InitData);
    ErweiterteGarantie = TravelerService = false;
    EditorDurchmesserAusrichtung = 0;
    fCustomSortOrderId = 0;
    OldFieldKleinsterDurchesserAbstufung = OldFieldKleinsterMoeglicherDurchesser = 0;
    OfficeGlasAddDeg = gadKeineAngabeNotwendig;
    fHauptschnittInklAdd = WellenfrontOptimierungInkl = false;
    // The list colour restarts at 0xFFFFFF, the largest value that reading LIFA can give after
    // masking.
    EditorListenFarbe = 0xFFFFFF;
    // The block itself is kept, and only its texts are emptied. The ids, quick-index marks and
    // deferred parts stay.
    if (fRare) {
        fRare->BezeichnungCommercial.Clear();
        fRare->EDVCodeHaus.clear();
        fRare->Notizen.Clear();
    }
    BlaulichtfilterInkl = false;
    if (TreePresetsOrNull())
        TreePresetsOrNull()->ClearData(false);
    // The catalogue-format validity restarts at kfTj9Rm2.
    GueltigFuerKatalogFormat = kfTj9Rm2;
}

void Tvyn6DataGlas::ResetForXmlLoad()
{
    // Resets what ClearData leaves: the focal group, the TJ9 geometry defaults, the lens groups,
    // the TJ9 ranges and both order-option parts. Parts that were never created are skipped, so
    // none is created.
    FilterkategorieBelichtet = 0;
    Kontraststeigernd = Polarisierend = false;
    fFocalGroupId = 0;
    fGeometrieTj9StandardVorgabeId = {0, 0};
    if (LensGroupIdsOrNull())
        LensGroupIdsOrNull()->ClearData(false);
    if (Tj9RangesOrNull())
        Tj9RangesOrNull()->ClearData(false);
    if (fOrderOptionsRm2)
        fOrderOptionsRm2->ClearData(false);
    if (OrderOptionsTJ9OrNull())
        OrderOptionsTJ9OrNull()->ClearData(false);
}

void Tvyn6DataGlas::RMOldVersionKorrektur()
{
    TCustomVynxObject::RMOldVersionKorrektur();
    // Both old fields must be positive. A file without them, or with a zero in either, leaves the
    // ranges unchanged.
    if (OldFieldKleinsterMoeglicherDurchesser <= 0 || OldFieldKleinsterDurchesserAbstufung <= 0)
        return;
    const int m = OldFieldKleinsterMoeglicherDurchesser;
    // The smallest diameter is the first in text order, without address or refraction.
    const Tvyn6Durchmesser smallest = fWirkungsListe->GetKleinsterDurchmesser(false, false, 0, 0, 0, 0);
    for (int i = 0; i < fWirkungsListe->Count(); ++i) {
        Tvyn6DataGlasWirkung* range = fWirkungsListe->Items(i);
        Tvyn6Durchmesser k;
        // Worked example with m = 40 and ranges 50 and 60/65: if 50 is the smallest, range 50 gets
        // 40 with dm2 0. Range 60/65 takes the next smaller main diameter 50 plus one, which is
        // 51, with dm2 65 + 40 - 60 = 45.
        if (range->DM.Dm1() == smallest.Dm1()) {
            k.SetDm1(m);
        } else {
            k = fWirkungsListe->GetNextKleinererDurchmesser(range->DM.Dm1());
            k.SetDm1(k.Dm1() + 1);
        }
        // A centred range (dm2 <= 0) keeps a centred smallest diameter. Otherwise dm2 is m plus
        // the range's decentration.
        k.SetDm2(range->DM.Dm2() <= 0 ? 0 : range->DM.Dm2() + m - range->DM.Dm1());
        range->KleinsterDM = k;
        range->AbstufungZumKleinstenDM = OldFieldKleinsterDurchesserAbstufung;
    }
}

void Tvyn6DataGlas::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    TCustomVynxObject::FillErrorInfoToStrings(aErrorInfo);
    for (int nr = 1; nr <= 10; ++nr) {
        const QString& code = fEDVCode.Value[size_t(nr)];
        // Only non-empty codes are checked, and each one that does not match the catalogue code
        // pattern is listed.
        if (!code.isEmpty() && !TB2BCatalogCode::IsPatternMatch(code))
            aErrorInfo.Add(u"Der EDV-Code \""_s + code + u"\" ist ungültig"_s);
    }
}

LensPricingView* Tvyn6DataGlas::PricingView() const
{
    // The adapter living in the buffer is reached through std::launder. The const_cast is needed
    // because a view that can be written is handed out from a const lens.
    return std::launder(reinterpret_cast<LensPricingAdapter*>(const_cast<std::byte*>(fPricingView)));
}

Tvyn6DataOrderOptionsRm2Tj9 Tvyn6DataGlas::OrderOptions() const
{
    return Tvyn6DataOrderOptionsRm2Tj9(Rootvyn6Dataobject(), *this);
}

bool Tvyn6DataGlas::HasEffectRangeMainDiameter(const Tvyn6Durchmesser& aDM) const
{
    return fWirkungsListe->GlasdurchmesserVorhanden(aDM);
}

// ---------------------------------------------------------------------------
// Codes and designations

QString Tvyn6DataGlas::GetEDVCode(int Index) const
{
    return BezeichnungsText(fEDVCode, Index);
}

void Tvyn6DataGlas::SetEdvCode(int Index, const QString& Value)
{
    // Only code 1 of a rooted lens is carried into the combination rules and the deliverability
    // sets. Setting a first code (when the old one is empty) carries nothing.
    if (Index == 1 && Rootvyn6Dataobject() != nullptr) {
        const QString old = fEDVCode.Value[1];
        // A change of the case alone is carried too: the deliverability sets
        // compare with exact case.
        if (!old.isEmpty() && old != Value) {
            Rootvyn6Dataobject()->Services().CombinationRules->ChangeGlasEDVCode(old, Value);
            Rootvyn6Dataobject()->RenameGlasEdvCodeInLieferbarkeiten(old, Value);
        }
    }
    // Every index ends here: the text is set, the list is told, and a lookup change is noted.
    SetEdvCodeSimple(Index, Value);
}

void Tvyn6DataGlas::SetMaterialEigenschaftId(int aValue)
{
    fMaterialEigenschaftId = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlas::SetRm2EinMehrstaerken(Tvyn6Einmehrstaerken aValue)
{
    fRm2EinMehrstaerken = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlas::SetRm2Material(Tvyn6Material aValue)
{
    fRm2Material = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlas::SetHauptschnittInklAdd(bool aValue)
{
    fHauptschnittInklAdd = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlas::SetPrismaInkl(bool aValue)
{
    fPrismaInkl = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlas::SetFocalGroupId(int aValue)
{
    fFocalGroupId = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlas::SetEdvCodeSimple(int Index, const QString& Value)
{
    SetBezeichnungsText(fEDVCode, Index, Value);
    // The parent list learns of every code change, and the root counts a lookup change. Unlike
    // SetEdvCode, this makes no renames.
    CodesChanged();
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlas::CodesChanged() const
{
    if (Tvyn6DataGlasliste* list = ParentGlasliste())
        list->CodesChanged();
}

QString Tvyn6DataGlas::EdvCode123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const
{
    return fEDVCode.Value123(aIndex, aStufenweiseAbwaerts);
}

QString Tvyn6DataGlas::GetBezeichnung(int Index, TBezeichnungLangKurz aLangKurz) const
{
    return BezeichnungsText(fBezeichnung.LangKurz[aLangKurz], Index);
}

void Tvyn6DataGlas::SetBezeichnung(int Index, TBezeichnungLangKurz aLangKurz, const QString& Value)
{
    SetBezeichnungsText(fBezeichnung.LangKurz[aLangKurz], Index, Value);
}

QString Tvyn6DataGlas::Bezeichnung123(int aIndex, TBezeichnungLangKurz aLangKurz,
                                      TBezeichnung123Order aStufenweiseAbwaerts) const
{
    return fBezeichnung.LangKurz[aLangKurz].Value123(aIndex, aStufenweiseAbwaerts);
}

QString Tvyn6DataGlas::GetBezeichnungCommercial(int Index) const
{
    return fRare ? BezeichnungsText(fRare->BezeichnungCommercial, Index) : QString();
}

void Tvyn6DataGlas::SetBezeichnungCommercial(int Index, const QString& Value)
{
    if (fRare || !Value.isEmpty())
        SetBezeichnungsText(MadeRare().BezeichnungCommercial, Index, Value);
}

void Tvyn6DataGlas::ClearEdvCodeAbIndex2()
{
    // Indexes 2..10 go through SetEdvCode, so no renaming happens, and each step notes a change.
    for (int nr = 2; nr <= 10; ++nr)
        SetEdvCode(nr, QString());
}

void Tvyn6DataGlas::ClearBezeichnungAbIndex2()
{
    for (int nr = 2; nr <= 10; ++nr) {
        SetBezeichnung(nr, blkLang, QString());
        SetBezeichnung(nr, blkKurz, QString());
    }
}

bool Tvyn6DataGlas::GlasCodeContainsSearchtext(const QString& aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                               const TBezeichnungsNrSet& aIndexToSearch) const
{
    // An empty search text matches every lens.
    if (aSearchtext.isEmpty())
        return true;
    return fEDVCode.ContainsSearchText(aSearchtext, aUseSpaceSeparatedSearchtext, aIndexToSearch);
}

bool Tvyn6DataGlas::BezeichnungContainsSearchtext(const QString& aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                                  const TBezeichnungsNrSet& aIndexToSearch,
                                                  const TBezeichnungLangKurzSet& aLangKurz) const
{
    if (aSearchtext.isEmpty())
        return true;
    return fBezeichnung.ContainsSearchText(aSearchtext, aUseSpaceSeparatedSearchtext, aIndexToSearch, aLangKurz);
}

Tvyn6DataGlasliste* Tvyn6DataGlas::ParentGlasliste() const
{
    return dynamic_cast<Tvyn6DataGlasliste*>(Parent());
}

// ---------------------------------------------------------------------------
// Enumerations by display name

namespace {

// The value of the enumeration whose display name equals the text (case
// ignored), walking the codes aFirst..aLast.
template <class TEnum>
bool EnumFromDisplayName(const QString& aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                         TEnum aDefaultValue, TEnum& aTarget, int aCount, QString (*aName)(TEnum))
{
    // The text is trimmed first, so blanks alone count as empty. An empty text sets the default
    // only when asked to, and returns the caller's chosen result.
    const QString text = aValue.trimmed();
    if (text.isEmpty()) {
        if (aSetDefaultValueIfEmpty)
            aTarget = aDefaultValue;
        return aResultIfEmptyString;
    }
    // The counts passed are the last enumerator plus one, so the walk covers every code from 0 to
    // it. The first name that is equal apart from case wins. With no match the target is unchanged
    // and false is returned.
    for (int i = 0; i < aCount; ++i) {
        const auto value = static_cast<TEnum>(i);
        if (aName(value).compare(text, Qt::CaseInsensitive) == 0) {
            aTarget = value;
            return true;
        }
    }
    return false;
}

} // namespace

bool Tvyn6DataGlas::SetAsphaerischStr(const QString& aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                                      TVyn6Asphaerisch aDefaultValue)
{
    return EnumFromDisplayName(aValue, aResultIfEmptyString, aSetDefaultValueIfEmpty, aDefaultValue, Asphaerisch,
                               aspFreiform + 1, &vyn6AsphaerischNameFromTyp);
}

bool Tvyn6DataGlas::SetMarkeEcoStr(const QString& aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                                   Tvyn6MarkeEco aDefaultValue)
{
    return EnumFromDisplayName(aValue, aResultIfEmptyString, aSetDefaultValueIfEmpty, aDefaultValue, MarkeEco,
                               mgVomGlasUebernehmen + 1, &vyn6MarkeEcoNameFromTyp);
}

bool Tvyn6DataGlas::SetEinzelglasbestellungStr(const QString& aValue, bool aResultIfEmptyString,
                                               bool aSetDefaultValueIfEmpty,
                                               Tvyn6Einzelglasbestellung aDefaultValue)
{
    return EnumFromDisplayName(aValue, aResultIfEmptyString, aSetDefaultValueIfEmpty, aDefaultValue,
                               Einzelglasbestellung, ebmitfiktivemGegenglas + 1,
                               &vyn6EinzelglasbestellungNameFromTyp);
}

bool Tvyn6DataGlas::SetRm2MaterialStr(const QString& aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                                      Tvyn6Material aDefaultValue)
{
    // The lookup change is noted whether or not a name matched.
    const bool result = EnumFromDisplayName(aValue, aResultIfEmptyString, aSetDefaultValueIfEmpty, aDefaultValue,
                                            fRm2Material, emTrivex + 1, &vyn6MaterialNameFromTyp);
    NoteLookupChange(Rootvyn6Dataobject());
    return result;
}

// ---------------------------------------------------------------------------
// Material property and focal group

std::optional<MaterialPropertyRecord> Tvyn6DataGlas::MaterialEigenschaft() const
{
    // The root is checked before the id, so a lens without a root raises even when it has no
    // property. Id 0 means no property.
    const Tvyn6Dataobject& root = CheckedRoot(Rootvyn6Dataobject(), u"Tvyn6DataGlas.GetMaterialEigenschaft"_s);
    if (fMaterialEigenschaftId == 0)
        return std::nullopt;
    return root.Services().CatalogueGroups->MaterialPropertyById(fMaterialEigenschaftId);
}

void Tvyn6DataGlas::SetMaterialEigenschaft(const MaterialPropertyRecord* aValue)
{
    SetMaterialEigenschaftId(aValue != nullptr ? aValue->Id : 0);
}

QString Tvyn6DataGlas::MaterialEigenschaftBezeichnung() const
{
    // Without a property the name of a default record is returned.
    return MaterialEigenschaft().value_or(MaterialPropertyRecord()).Bezeichnung;
}

void Tvyn6DataGlas::SetMaterialEigenschaftBezeichnung(const QString& aValue)
{
    // Whatever id the service gives for the name is stored and noted as a lookup change.
    const Tvyn6Dataobject& root = CheckedRoot(Rootvyn6Dataobject(), u"Tvyn6DataGlas.GetMaterialEigenschaft"_s);
    SetMaterialEigenschaftId(root.Services().CatalogueGroups->MaterialPropertyIdByName(aValue));
}

TB2BCatalogLensMaterialProperty Tvyn6DataGlas::MaterialEigenschaftTj9() const
{
    TB2BCatalogLensMaterialProperty result;
    // Without a property the result keeps its default values.
    if (const std::optional<MaterialPropertyRecord> property = MaterialEigenschaft()) {
        result.material = Tvyn6TJ9EnumProcs::MaterialTypeEnumFromVyn6Material(property->Material);
        result.opticalIndex = property->OpticalIndex;
        result.abbe = property->Abbe;
        result.specificWeight = property->SpecificWeight;
    }
    return result;
}

// Without property the record's defaults answer: emSilikat and 0.
Tvyn6Material Tvyn6DataGlas::Material() const
{
    // Each of these four getters repeats the lookup through the root's services, and each raises
    // without a root.
    return MaterialEigenschaft().value_or(MaterialPropertyRecord()).Material;
}

double Tvyn6DataGlas::BrechungsIndex() const
{
    return MaterialEigenschaft().value_or(MaterialPropertyRecord()).OpticalIndex;
}

double Tvyn6DataGlas::Dichte() const
{
    return MaterialEigenschaft().value_or(MaterialPropertyRecord()).SpecificWeight;
}

double Tvyn6DataGlas::abbe() const
{
    return MaterialEigenschaft().value_or(MaterialPropertyRecord()).Abbe;
}

std::optional<FocalGroupRecord> Tvyn6DataGlas::FocalGroup() const
{
    const Tvyn6Dataobject& root = CheckedRoot(Rootvyn6Dataobject(), u"Tvyn6DataGlas.GetFocalGroup"_s);
    if (fFocalGroupId == 0)
        return std::nullopt;
    // Id 0 answers that there is no group without asking the service.
    return root.Services().CatalogueGroups->FocalGroupById(fFocalGroupId);
}

void Tvyn6DataGlas::SetFocalGroup(const FocalGroupRecord* aValue)
{
    SetFocalGroupId(aValue != nullptr ? aValue->Id : 0);
}

Tvyn6Einmehrstaerken Tvyn6DataGlas::EinMehrstaerken() const
{
    // A record without group has the defaults: emEinstaerken.
    return FocalGroup().value_or(FocalGroupRecord()).FocalType;
}

QString Tvyn6DataGlas::GetFocalGroupBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const
{
    const std::optional<FocalGroupRecord> group = FocalGroup();
    // Without a focal group the designation is empty.
    return group ? BezeichnungsText(group->Bezeichnung.LangKurz[aLangKurz], aIndex) : QString();
}

void Tvyn6DataGlas::SetFocalGroupBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString& Value)
{
    const Tvyn6Dataobject& root = CheckedRoot(Rootvyn6Dataobject(), u"Tvyn6DataGlas.GetFocalGroup"_s);
    SetFocalGroupId(root.Services().CatalogueGroups->FocalGroupIdByName(Value, aIndex, aLangKurz));
}

void Tvyn6DataGlas::SetFocalGroupFromEinmehrstaerkenForImportUsage(Tvyn6Einmehrstaerken aEinMehrstaerken)
{
    // EM from a file only sets the focal group while none is set, so an FGID read earlier wins. A
    // lens without a root is left unchanged.
    if (fFocalGroupId != 0 || Rootvyn6Dataobject() == nullptr)
        return;
    SetFocalGroupId(Rootvyn6Dataobject()->Services().CatalogueGroups->FirstFocalGroupIdOfFocalType(aEinMehrstaerken));
}

Tvyn6BeschichtungEinMehr Tvyn6DataGlas::BeschichtungsEinMehrstaerken() const
{
    return vyn6BeschichtungEinMehrFromEinmehrstaerken(EinMehrstaerken());
}

void Tvyn6DataGlas::ReorgMaterialEigenschaften()
{
    // Only a lens without a property id is matched to a property found from its Rm2 material,
    // density, abbe number and refractive index.
    if (fMaterialEigenschaftId > 0 || Rootvyn6Dataobject() == nullptr)
        return;
    SetMaterialEigenschaftId(Rootvyn6Dataobject()->Services().CatalogueGroups->MaterialPropertyIdByData(
        fRm2Material, true, Rm2Dichte, Rm2abbe, Rm2Brechungsindex));
}

bool Tvyn6DataGlas::ContainsMaterial(const QList<int>& aMaterialEigenschaftIds) const
{
    const std::optional<MaterialPropertyRecord> property = MaterialEigenschaft();
    // A lens without a property matches no list.
    return property && aMaterialEigenschaftIds.contains(property->Id);
}

bool Tvyn6DataGlas::ContainsEinMehrStaerken(const QList<int>& aFocalGroupIds) const
{
    return aFocalGroupIds.contains(fFocalGroupId);
}

bool Tvyn6DataGlas::ContainsMaterialAndEinMehrStaerken(const Tvyn6MaterialSet& aMaterialSet,
                                                       const Tvyn6EinmehrstaerkenSet& aEinMehrstaerkenSet) const
{
    // emegal in the material set lets any material pass, but the focal type must still be in its
    // set.
    return (aMaterialSet.Contains(Material()) || aMaterialSet.Contains(emegal))
           && aEinMehrstaerkenSet.Contains(EinMehrstaerken());
}

bool Tvyn6DataGlas::IsBrechnungsIndexOrValueIsZero(double aValue) const
{
    // A value near zero passes without looking up the index.
    if (std::abs(aValue) <= 1e-12)
        return true;
    const double index = BrechungsIndex();
    // The tolerance is relative to the smaller magnitude but never below 1e-12. For example, 1.5
    // against an index of 1.5 passes, and 1.6 against 1.5 fails.
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::abs(aValue), std::abs(index)));
    return std::abs(aValue - index) <= tolerance;
}

TvynxDataAccessLens Tvyn6DataGlas::AsDataAccessLens() const
{
    return TvynxDataAccessLens::Create(GlasBezeichnungLang1(), GlasEdvCode1(), Material(), fFocalGroupId);
}

// ---------------------------------------------------------------------------
// Lens groups

int Tvyn6DataGlas::LensGroupIdCount() const
{
    return LensGroupIdsOrNull() ? LensGroupIdsOrNull()->Count() : 0;
}

int Tvyn6DataGlas::LensgroupIdByIndex(int aIndex) const
{
    // The range is checked before the list is touched. A lens without a list counts 0, so the
    // range is 0..-1 and any index raises.
    CheckIndexInRange(aIndex, 0, LensGroupIdCount() - 1, u"Tvyn6DataGlas.LensgroupIdByIndex"_s);
    return LensGroupIdsOrNull()->IdList().at(aIndex);
}

void Tvyn6DataGlas::AddLensGroupId(int aId)
{
    // Duplicates are skipped. The first id added creates the list part and the Rare block.
    if (!ContainsLensGroupId(aId))
        LensGroupIds()->Append(aId);
}

void Tvyn6DataGlas::DeleteLensGroupId(int aId)
{
    // Deleting from a list that was never created does nothing.
    if (LensGroupIdsOrNull())
        LensGroupIdsOrNull()->RemoveAll(aId);
}

bool Tvyn6DataGlas::ContainsLensGroupId(int aId) const
{
    return LensGroupIdsOrNull() && LensGroupIdsOrNull()->IdList().contains(aId);
}

QList<LensGroupRecord> Tvyn6DataGlas::LensGroupsAsArray() const
{
    QList<LensGroupRecord> result;
    if (Rootvyn6Dataobject() == nullptr)
        return result;
    // The result follows the order of the root's lens groups, not the order in which the lens
    // stored the ids.
    for (const LensGroupRecord& group : Rootvyn6Dataobject()->Services().CatalogueGroups->LensGroups())
        if (ContainsLensGroupId(group.Id))
            result.append(group);
    return result;
}

void Tvyn6DataGlas::LensGroupNamesToStrings(TStringList& aStrings, int aIndex, TBezeichnungLangKurz aLangKurz) const
{
    StringListUpdateGuard guard(aStrings);
    for (const LensGroupRecord& group : LensGroupsAsArray())
        aStrings.Add(BezeichnungsText(group.Bezeichnung.LangKurz[aLangKurz], aIndex));
}

QString Tvyn6DataGlas::LensGroupNamesAsString(int aIndex, TBezeichnungLangKurz aLangKurz,
                                              bool aMitLeerstring) const
{
    TStringList names;
    LensGroupNamesToStrings(names, aIndex, aLangKurz);
    // The names are sorted and duplicates dropped before joining. Each name is followed by CR LF,
    // and aMitLeerstring puts one empty line in front.
    TStringList sorted(true, dupIgnore);
    sorted.AddStrings(names);
    QString result = aMitLeerstring ? u"\r\n"_s : QString();
    for (const QString& name : sorted)
        result += name + u"\r\n"_s;
    return result;
}

void Tvyn6DataGlas::AddLensGroupByName(const QString& aLensGroupName, int aIndex, TBezeichnungLangKurz aLangKurz)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const int id = Rootvyn6Dataobject()->Services().CatalogueGroups->LensGroupIdByName(aLensGroupName, aIndex,
                                                                                      aLangKurz);
    // Id 0 means the service knows no group by that name, and then nothing is added or deleted.
    if (id != 0)
        AddLensGroupId(id);
}

void Tvyn6DataGlas::DeleteLensGroupByName(const QString& aLensGroupName, int aIndex, TBezeichnungLangKurz aLangKurz)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const int id = Rootvyn6Dataobject()->Services().CatalogueGroups->LensGroupIdByName(aLensGroupName, aIndex,
                                                                                      aLangKurz);
    if (id != 0)
        DeleteLensGroupId(id);
}

void Tvyn6DataGlas::AddLensGroupsByName(const QStringList& aNames, int aIndex, TBezeichnungLangKurz aLangKurz)
{
    for (const QString& name : aNames)
        AddLensGroupByName(name, aIndex, aLangKurz);
}

void Tvyn6DataGlas::DeleteLensGroupsByName(const QStringList& aNames, int aIndex, TBezeichnungLangKurz aLangKurz)
{
    for (const QString& name : aNames)
        DeleteLensGroupByName(name, aIndex, aLangKurz);
}

// ---------------------------------------------------------------------------
// TJ9 geometries

int Tvyn6DataGlas::GetGeometrieTj9StandardVorgabeId(TDurchmesserZentration aZentration) const
{
    return fGeometrieTj9StandardVorgabeId[aZentration];
}

void Tvyn6DataGlas::SetGeometrieTj9StandardVorgabeId(TDurchmesserZentration aZentration, int Value)
{
    fGeometrieTj9StandardVorgabeId[aZentration] = Value;
}

QString Tvyn6DataGlas::GetGeometrieTj9StandardVorgabeString(TDurchmesserZentration aZentration) const
{
    if (Rootvyn6Dataobject() == nullptr)
        return QString();
    // Without a root the text is empty, and the service turns the stored id into a designation.
    return Rootvyn6Dataobject()->Services().Tj9Model->GlasGeometrieBezeichnungById(
        fGeometrieTj9StandardVorgabeId[aZentration]);
}

void Tvyn6DataGlas::SetGeometrieTj9StandardVorgabeString(TDurchmesserZentration aZentration, const QString& Value)
{
    // Without a root the id stays unchanged.
    if (Rootvyn6Dataobject() != nullptr)
        fGeometrieTj9StandardVorgabeId[aZentration] =
            Rootvyn6Dataobject()->Services().Tj9Model->GlasGeometrieIdByBezeichnung(Value);
}

Tvyn7DataGlasGeometrie* Tvyn6DataGlas::GetGeometrieTj9StandardVorgabeObject(TDurchmesserZentration aZentration) const
{
    const Tvyn7DataGlasGeometrieListe* geometries =
        Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->GlasGeometrieListeTJ9() : nullptr;
    return geometries != nullptr ? geometries->GlasGeometrieObjectById(fGeometrieTj9StandardVorgabeId[aZentration])
                                 : nullptr;
}

void Tvyn6DataGlas::SetGeometrieTj9StandardVorgabeObject(TDurchmesserZentration aZentration,
                                                         const Tvyn7DataGlasGeometrie* Value)
{
    const Tvyn7DataGlasGeometrieListe* geometries =
        Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->GlasGeometrieListeTJ9() : nullptr;
    // Only a geometry that is found in the root's TJ9 geometry list is taken. Null, or one from
    // elsewhere, leaves the id unchanged.
    if (Value != nullptr && geometries != nullptr && geometries->GlasGeometrieIndexByObject(Value) >= 0)
        fGeometrieTj9StandardVorgabeId[aZentration] = Value->Id();
}

QList<int> Tvyn6DataGlas::UsedGeometrieTj9Ids() const
{
    QList<int> result;
    // Only ids above 0 are taken, each once. The two standard defaults come first, then the
    // ranges' ids in range order.
    auto add = [&result](int aId) {
        if (aId > 0 && !result.contains(aId))
            result.append(aId);
    };
    for (TDurchmesserZentration z : {dmzZentriert, dmzDeZentriert})
        add(fGeometrieTj9StandardVorgabeId[z]);
    for (int i = 0; i < Tj9RangeCount(); ++i)
        add(Tj9RangesOrNull()->Items(i)->GlasgeometrieId);
    return result;
}

void Tvyn6DataGlas::UsedGeometrieTj9ToList(Tvyn7DataGlasGeometrieSimpleList& aList) const
{
    aList.Clear();
    const Tvyn7DataGlasGeometrieListe* geometries =
        Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->GlasGeometrieListeTJ9() : nullptr;
    if (geometries == nullptr)
        return;
    // AddAndIgnoreDuplicate keeps the list free of repeated objects.
    for (int id : UsedGeometrieTj9Ids())
        aList.AddAndIgnoreDuplicate(geometries->GlasGeometrieObjectById(id));
}

bool Tvyn6DataGlas::GeometrieTj9IdIsUsed(int aId) const
{
    // Ids below 1 are never counted as used.
    return aId >= 1 && UsedGeometrieTj9Ids().contains(aId);
}

bool Tvyn6DataGlas::NurKombinationsvorgabeVerwendet() const
{
    // With no TJ9 ranges this and the next test both return true.
    for (int i = 0; i < Tj9RangeCount(); ++i)
        if (!Tj9RangesOrNull()->Items(i)->KombinationsvorgabeVerwenden)
            return false;
    return true;
}

bool Tvyn6DataGlas::KeineKombinationsvorgabeVerwendet() const
{
    for (int i = 0; i < Tj9RangeCount(); ++i)
        if (Tj9RangesOrNull()->Items(i)->KombinationsvorgabeVerwenden)
            return false;
    return true;
}

void Tvyn6DataGlas::OptimizeLensGeos()
{
    Tvyn7DataGlasGeometrieSimpleList used;
    UsedGeometrieTj9ToList(used);
    // Nothing changes unless exactly one geometry is in use.
    if (used.Count() != 1)
        return;
    const Tvyn7DataGlasGeometrie* geometry = used.Items(0);
    // The single geometry becomes the default for its centration, and the ranges' own ids are
    // cleared to 0.
    fGeometrieTj9StandardVorgabeId[geometry->IsDezentriert() ? dmzDeZentriert : dmzZentriert] = geometry->Id();
    for (int i = 0; i < Tj9RangeCount(); ++i)
        Tj9RangesOrNull()->Items(i)->GlasgeometrieId = 0;
}

void Tvyn6DataGlas::OptimizeCombinationTrees()
{
    // When every range already uses the preset (or there are no ranges) nothing changes.
    if (NurKombinationsvorgabeVerwendet())
        return;
    // A single range gives its trees to the preset and is marked to use it.
    if (Tj9RangeCount() == 1) {
        Tvyn7DataLensRange* range = Tj9RangesOrNull()->Items(0);
        CombinationTreeVorgabe()->assignData(range->CombinationTrees());
        range->KombinationsvorgabeVerwenden = true;
        return;
    }
    // A preset is only chosen from the ranges when no range uses one. If no trees repeat,
    // MostUsedCombinationTrees gives null and nothing changes. Otherwise the existing preset is
    // kept and matched.
    if (KeineKombinationsvorgabeVerwendet()) {
        const Tvyn7CombinationTreeExtListe* mostUsed = MostUsedCombinationTrees();
        if (mostUsed == nullptr)
            return;
        CombinationTreeVorgabe()->assignData(mostUsed);
    }
    SetCombinationTreesToVorgabeIfSame();
}

Tvyn7CombinationTreeExtListe* Tvyn6DataGlas::MostUsedCombinationTrees() const
{
    Tvyn7CombinationTreeExtListe* result = nullptr;
    int highest = 0;
    const int count = Tj9RangeCount();
    // Each range counts the later ranges with equal tree content, and a strictly higher count is
    // needed to replace the pick. For example, A, B, A, B gives 1 for both A and B, so the first A
    // wins. When all are different every count is 0 and the result stays null.
    for (int j = 0; j < count; ++j) {
        const Tvyn7CombinationTreeExtListe* trees = Tj9RangesOrNull()->Items(j)->CombinationTrees();
        int same = 0;
        for (int k = j + 1; k < count; ++k)
            if (trees->SameCombinationTreeContent(*Tj9RangesOrNull()->Items(k)->CombinationTrees()))
                ++same;
        if (same > highest) {
            highest = same;
            result = Tj9RangesOrNull()->Items(j)->CombinationTrees();
        }
    }
    return result;
}

void Tvyn6DataGlas::SetCombinationTreesToVorgabeIfSame()
{
    // Every range whose trees equal the preset is marked to use it. Ranges that differ keep their
    // flag.
    for (int i = 0; i < Tj9RangeCount(); ++i) {
        Tvyn7DataLensRange* range = Tj9RangesOrNull()->Items(i);
        if (range->CombinationTrees()->SameCombinationTreeContent(*CombinationTreeVorgabe()))
            range->KombinationsvorgabeVerwenden = true;
    }
}

void Tvyn6DataGlas::AssignTj9Ranges(const Tvyn6DataGlas& aSource, bool aKeepExisting)
{
    // Only a source that has ranges creates this lens's list. A source without ranges, when not
    // keeping, empties an existing list by assigning the shared empty one, and creates none.
    if (aSource.Tj9RangeCount() > 0)
        LensRangeListTj9()->Assign(*aSource.Tj9RangesOrNull(), aKeepExisting);
    else if (!aKeepExisting && Tj9RangesOrNull())
        Tj9RangesOrNull()->Assign(NoTj9Ranges(), false);
}

// ---------------------------------------------------------------------------
// Delivery, stock, diameters

bool Tvyn6DataGlas::Lieferbar(TDateTime aDatum) const
{
    // The lens's LieferbarAb and LieferbarBis fields bound the window that DatumImZeitraum checks
    // the date against.
    return DatumImZeitraum(aDatum, LieferbarAb, LieferbarBis);
}

bool Tvyn6DataGlas::IsLagerGlas() const
{
    return fWirkungsListe->IsLagerGlas();
}

bool Tvyn6DataGlas::IsDfueBestellbar() const
{
    return fWirkungsListe->IsDfueBestellbar();
}

bool Tvyn6DataGlas::LagerglasFilterisValid(TVyn6LagerglasFilter aLagerglasFilter) const
{
    // Any other filter value lets the lens pass.
    switch (aLagerglasFilter) {
    case lgfNurLagerGlaeser:
        return IsLagerGlas();
    case lgfKeineLagerGlaeser:
        return !IsLagerGlas();
    case lgfAlleGlaeser:
    default:
        return true;
    }
}

bool Tvyn6DataGlas::DezentrationsAufschlagOK(int aMM) const
{
    for (int i = 0; i < fWirkungsListe->Count(); ++i) {
        const Tvyn6Durchmesser& dm = fWirkungsListe->Items(i)->DM;
        // A decentred main diameter matches when dm2 - dm1 equals aMM, so 60/65 matches 5. A
        // centred one (dm2 0) matches only aMM 0.
        if ((dm.Dm2() > 0 && dm.Dm2() - dm.Dm1() == aMM) || (aMM == 0 && dm.Dm2() == 0))
            return true;
    }
    return false;
}

void Tvyn6DataGlas::GlasDruchmesserToStrings(TStringList& aStrings, const Tvyn6DataAdresse* aDataAdresse,
                                             bool aMitKleinereDurchmesser, bool MitLeerZeile) const
{
    // The diameters of the effect ranges valid at the address, then those of
    // the TJ9 lens ranges: these apply at every address and have no smaller
    // diameters, so they are asked without either.
    TStringList diameters;
    // The effect ranges are asked without refraction data.
    fWirkungsListe->GlasDruchmesserToStrings(diameters, aDataAdresse, aMitKleinereDurchmesser, false, false, 0, 0,
                                             0, 0);
    // A sorted list that ignores duplicates merges both sources, so a diameter found in both
    // appears once.
    TStringList sorted(true, dupIgnore);
    sorted.AddStrings(diameters);
    TStringList tj9Diameters;
    (Tj9RangesOrNull() ? *Tj9RangesOrNull() : NoTj9Ranges())
        .GlasDruchmesserToStrings(tj9Diameters, nullptr, MitLeerZeile, false);
    sorted.AddStrings(tj9Diameters);
    // The output is cleared and refilled under an update guard.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (const QString& text : sorted)
        aStrings.Add(text);
}

void Tvyn6DataGlas::ProgressionslaengeToStrings(TStringList& aStrings, const Tvyn6Durchmesser& aDM) const
{
    // The deprecated RM2 option ranges come first once the order options
    // exist; until then the RM2 geometries answer.
    fGlasGeometrieListeRm2->ProgressionslaengeToStrings(aStrings, aDM, false);
}

Tvyn6DataLieferbereichsbezeichnungsliste* Tvyn6DataGlas::LieferbereichsListe() const
{
    // Without a root there is no list of delivery ranges.
    return Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->LieferbereichsListe() : nullptr;
}

// ---------------------------------------------------------------------------
// Errors

void Tvyn6DataGlas::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    StringListUpdateGuard guard(aFehlerInfo);
    // Each error line starts with the lens's code 1.
    const QString prefix = u"Glas: "_s + GlasEdvCode1() + u" > "_s;
    // Empty texts are never reported. A non-empty text is reported with its kind and number when
    // it fails its rule.
    auto check = [&](const QString& aText, bool aMatches, const QString& aWhat, int aNr) {
        if (!aText.isEmpty() && !aMatches)
            aFehlerInfo.Add(prefix + aWhat + QString::number(aNr) + u" > \""_s + aText + u"\" ist fehlerhaft"_s);
    };
    for (int nr = 1; nr <= 10; ++nr) {
        const QString& code = fEDVCode.Value[size_t(nr)];
        check(code, TB2BCatalogCode::IsPatternMatch(code), u"Glascode "_s, nr);
        const QString& lang = fBezeichnung.LangKurz[blkLang].Value[size_t(nr)];
        check(lang, TB2BCatalogNameDefault::IsPatternMatch(lang), u"Bezeichnung lang "_s, nr);
        const QString& kurz = fBezeichnung.LangKurz[blkKurz].Value[size_t(nr)];
        // A short designation may have at most 15 characters and no line break. A commercial
        // designation may have at most 100 characters and no line break.
        check(kurz, kurz.size() <= 15 && !kurz.contains(u'\n'), u"Bezeichnung kurz "_s, nr);
        const QString& commercial = fRare ? fRare->BezeichnungCommercial.Value[size_t(nr)] : NoText();
        check(commercial, commercial.size() <= 100 && !commercial.contains(u'\n'), u"Bezeichnung Commercial "_s,
              nr);
    }
    for (int i = 0; i < Tj9RangeCount(); ++i) {
        const Tvyn7DataLensRange* range = Tj9RangesOrNull()->Items(i);
        // A TJ9 lens range without refraction ranges is reported with its diameter.
        if (range->RefractionRangeList()->Count() == 0)
            aFehlerInfo.Add(u"Glas: "_s + GlasEdvCode1() + u" > Durchmesser "_s + range->DMStr()
                            + u" > Keine Refraktionsbereiche vorhanden"_s);
    }
}
