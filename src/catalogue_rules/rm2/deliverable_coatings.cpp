// The deliverable coatings and colours of a lens and the combination test:
// members of the rule list, see deliverable_coatings.h.
#include "catalogue_rules/rm2/deliverable_coatings.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/text_compare.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/core/edv_codes.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"

#include <array>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// A slot holding exactly this text matches every coating. The forbidding branch of TestKombi skips
// such slots, so they mark no tested coating as an error.
const QString kAllCodes = u"******"_s;
// A rule colour equal to this text means any colour. The coating lists treat such rules as pure
// coating rules, and the colour pass in ComputeColourLists skips them.
const QString kAllColours = u"***"_s;

// No restriction on materials: every coating counts, also one without any.
const Tvyn6MaterialSet kAllMaterials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};

// Sorted, letter case ignored, each text once.
TStringList WorkingList()
{
    // Duplicates are dropped on Add, so counts taken from these lists (errors.Count() in
    // TestKombi, for one) count distinct codes.
    return TStringList(true, dupIgnore);
}

bool CodesMatch(const QString& aCode1, const QString& aCode2)
{
    // The codes count as matching when EdvCodeMismatchPos, with '*' as the wildcard character,
    // reports position 0.
    return EdvCodeMismatchPos(aCode1, aCode2, u'*') == 0;
}

bool HasText(const TStringList& aList, const QString& aText)
{
    // On working lists the lookup ignores letter case.
    return aList.IndexOf(aText) >= 0;
}

void RemoveText(TStringList& aList, const QString& aText)
{
    // Only the first occurrence is removed, which on a working list is the only one. A text not in
    // the list leaves it unchanged.
    const int i = aList.IndexOf(aText);
    if (i >= 0)
        aList.Delete(i);
}

// Moves the text from one list to the other when the first holds it.
void MoveText(TStringList& aFrom, TStringList& aTo, const QString& aText)
{
    const int i = aFrom.IndexOf(aText);
    if (i < 0)
        return;
    // The stored entry is copied rather than aText, so the spelling kept in aFrom moves along with
    // it.
    aTo.Add(aFrom[i]);
    aFrom.Delete(i);
}

void AssignList(const TStringList& aSource, TStringList* aTarget)
{
    // A null target is skipped, which makes every output list optional for the callers that fill
    // through this helper.
    if (aTarget != nullptr)
        aTarget->Assign(aSource);
}

// The codes of the coatings of the kinds and materials (a working list).
TStringList CoatingCodesOf(const Tvyn6DataBeschichtungsliste& aCoatings, const Tvyn6MaterialSet& aMaterials,
                         const Tvyn6BeschichtungsTypSet& aKinds)
{
    // The codes are gathered in a plain list first and then added to a working list, so the result
    // is sorted and deduplicated.
    TStringList codes;
    aCoatings.AlleBeschichtungsEdvCodesToStrings(codes, false, kfTj9Rm2, aMaterials, aKinds, 0, QString());
    TStringList result = WorkingList();
    result.AddStrings(codes);
    return result;
}

Tvyn6BeschichtungsTypSet CoatingKinds(bool aMitPrismaZylinder)
{
    // The prism/cylinder kind is included only on request. The other three kinds are always part
    // of the set.
    return aMitPrismaZylinder ? Tvyn6BeschichtungsTypSet{btEt, btFarbe, BtSonstiges, btPrismaCylinder}
                              : Tvyn6BeschichtungsTypSet{btEt, btFarbe, BtSonstiges};
}

QStringList SlotCodes(const Tvyn6DataRm2Kombination& aRule)
{
    // The three slot codes in slot order, wildcards and blanks included.
    return {aRule.Besch1EDVCode(), aRule.Besch2EDVCode(), aRule.Besch3EDVCode()};
}

QStringList SlotCodesWithoutWildcard(const Tvyn6DataRm2Kombination& aRule)
{
    // A code with '*' anywhere in it is dropped, partial wildcards too. Blank codes are kept, so
    // callers test IsBlank where a blank slot must not count as a coating.
    QStringList result;
    for (const QString& code : SlotCodes(aRule))
        if (!code.contains(u'*'))
            result.append(code);
    return result;
}

bool IsBlank(const QString& aCode)
{
    return TrimBlanks(aCode).isEmpty();
}

QList<const Tvyn6DataRm2Kombination*> RulesOf(const Tvyn6DataKombinationsListeSimple& aList)
{
    // Each view is cast down without a check, so the list must hold only Tvyn6DataRm2Kombination
    // entries.
    QList<const Tvyn6DataRm2Kombination*> result;
    for (const CombinationRuleView* view : aList)
        result.append(static_cast<const Tvyn6DataRm2Kombination*>(view));
    return result;
}

// The long designations 1 of the coatings of the codes. An empty code (an
// allowing rule with an empty slot puts one among the deliverable codes)
// names no coating.
void CoatingNames(const Tvyn6DataBeschichtungsliste& aCoatings, const TStringList& aCodes, TStringList* aNames)
{
    if (aNames == nullptr)
        return;
    // The codes are copied so the caller's list keeps its empty entries.
    TStringList codes(aCodes);
    DeleteEmptyStrings(codes);
    aCoatings.BeschichtungsnamenFromEdvCodes(codes, *aNames, false);
}

void CoatingObjects(const Tvyn6DataBeschichtungsliste& aCoatings, const TStringList& aCodes,
                    Tvyn6DataBeschichtungSimpleList* aList)
{
    // Nothing is filled when no target list is given.
    if (aList != nullptr)
        aCoatings.BeschichtungsObjectToListFromOptionCodes(*aList, aCodes.ToQStringList());
}

// The four coating lists of a lens.
struct CoatingLists {
    // Coatings that can be delivered with the lens.
    TStringList Lieferbar = WorkingList();
    // Refused by rule: coatings of the requested kinds that are in none of the other three lists.
    TStringList KombiBedingt = WorkingList();
    // Refused because they lie outside the lens's product group.
    TStringList ProduktgruppenBedingt = WorkingList();
    // Refused by the system: every coating that is not a candidate for the lens.
    TStringList SystemBedingt = WorkingList();
};

// The four colour lists of a lens.
using ColourLists = CoatingLists;

} // namespace

// ---------------------------------------------------------------------------
// Today

QDate Tvyn6DataKombinationsListe::Today() const
{
    // A set date source replaces the system date. TestKombi takes this date to decide which
    // coatings are out of their delivery period.
    return fTodaySource ? fTodaySource() : QDate::currentDate();
}

// ---------------------------------------------------------------------------
// Deliverable coatings

namespace {

// Builds the four coating lists from the lens's material, the shared features, product group and
// rules. With no root, all four lists come back empty. With an unknown lens code, the lens block
// is skipped: Lieferbar, ProduktgruppenBedingt and SystemBedingt stay empty, and KombiBedingt ends
// up holding every coating of the requested kinds.
CoatingLists ComputeCoatingLists(const Tvyn6DataKombinationsListe& aRules, const QString& aGlasEdv,
                                 const QString& aAdresseEdvCodeSubcodeLand, bool aMitPrismaZylinder,
                                 bool aHideBeschEdvCodeIfColorisFilled)
{
    CoatingLists lists;
    const Tvyn6Dataobject* root = aRules.Rootvyn6Dataobject();
    if (root == nullptr)
        return lists;
    const Tvyn6DataBeschichtungsliste& coatings = *root->Beschichtungsliste();
    const Tvyn6BeschichtungsTypSet kinds = CoatingKinds(aMitPrismaZylinder);

    if (const Tvyn6DataGlas* lens = root->Glasliste()->GlasObjectByEdvCode(aGlasEdv, 1)) {
        // Candidates: the coatings of the kinds for the lens's material that
        // share no exclusive feature with the lens.
        TStringList candidates = CoatingCodesOf(coatings, Tvyn6MaterialSet{lens->Material()}, kinds);
        // The loop runs backwards so that deleting index i leaves the indices still to be visited
        // unchanged.
        for (int i = candidates.Count() - 1; i >= 0; --i) {
            const std::optional<CoatingRuleRecord> coating =
                root->Services().Coatings->BeschichtungFuerKombination(candidates[i]);
            // A coating is dropped when no combination record is found for it, or when it shares
            // any feature with the lens.
            if (!coating || !vynxGemeinsameEigenschaften(*lens, *coating).isEmpty())
                candidates.Delete(i);
        }
        // System refusal is worked out over all kinds, prism/cylinder included, whatever the flag
        // says. With the flag off, prism coatings are never candidates, so they always land here.
        lists.SystemBedingt = CoatingCodesOf(coatings, kAllMaterials, CoatingKinds(true));
        // A candidate is never system-refused, so these two lists do not overlap.
        RemoveStrings(lists.SystemBedingt, candidates);
        lists.Lieferbar.Assign(candidates);

        TStringList outside;
        lens->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(outside);
        lists.ProduktgruppenBedingt.AddStrings(outside);
        // A code refused by the system is not also listed as a product-group refusal.
        RemoveStrings(lists.ProduktgruppenBedingt, lists.SystemBedingt);

        Tvyn6DataKombinationsListeSimple forLens;
        // Only the rules that apply to this lens and address are read. They are applied in list
        // order, so a later rule acts on what earlier rules left.
        aRules.FillKombiListFilterGlas(aGlasEdv, aAdresseEdvCodeSubcodeLand, forLens);
        for (const Tvyn6DataRm2Kombination* rule : RulesOf(forLens)) {
            if (rule->Lieferbarkeit() == koNichtLieferbar) {
                // Only rules about one coating with any colour change the list.
                if (rule->FarbeEdvCode() != kAllColours)
                    continue;
                const int full = rule->BeschFullWildCardMenge();
                // All three slots are full wildcards, so every coating is refused. Allowing rules
                // that come later in the list can still add codes back.
                if (full == 3) {
                    lists.Lieferbar.Clear();
                } else if (full == 2) {
                    const QString code = rule->FirstBeschEdvOhneFullWildcard();
                    // A partial wildcard removes every deliverable code it matches. A plain code
                    // removes only itself.
                    if (code.contains(u'*')) {
                        for (int i = lists.Lieferbar.Count() - 1; i >= 0; --i)
                            if (CodesMatch(code, lists.Lieferbar[i]))
                                lists.Lieferbar.Delete(i);
                    } else {
                        RemoveText(lists.Lieferbar, code);
                    }
                }
                continue;
            }
            // An allowing (or forcing) rule that names a refused coating adds nothing.
            const QStringList codes = SlotCodesWithoutWildcard(*rule);
            bool namesRefused = false;
            for (const QString& code : codes)
                namesRefused = namesRefused || HasText(lists.ProduktgruppenBedingt, code)
                               || HasText(lists.SystemBedingt, code);
            if (namesRefused)
                continue;
            QString colourCoating;
            // With hiding on, the tint of the rule's specific colour is not added. For example,
            // slots {A, T, ""} with colour X, where T is the tint of X, add A and "" only.
            if (aHideBeschEdvCodeIfColorisFilled && rule->FarbeEdvCode() != kAllColours)
                colourCoating = coatings.BeschichtungsEdvFromFarbEdv(rule->FarbeEdvCode());
            for (const QString& code : codes)
                if (colourCoating.isEmpty() || !SameTextAscii(code, colourCoating))
                    lists.Lieferbar.Add(code);
        }
    }

    // Refused by rule: every coating of the kinds that is neither deliverable
    // nor refused for another cause.
    lists.KombiBedingt = CoatingCodesOf(coatings, kAllMaterials, kinds);
    RemoveStrings(lists.KombiBedingt, lists.Lieferbar);
    RemoveStrings(lists.KombiBedingt, lists.ProduktgruppenBedingt);
    RemoveStrings(lists.KombiBedingt, lists.SystemBedingt);
    // Candidates that also lie outside the product group leave Lieferbar here. Allowing rules
    // never add such codes, because the namesRefused check skips them.
    RemoveStrings(lists.Lieferbar, lists.ProduktgruppenBedingt);
    return lists;
}

// The refusal lists one after the other: by rule, by product group, by
// system (in the rule-refused place; the two others empty).
CoatingLists WithOneRefusalList(const CoatingLists& aLists)
{
    // The three refusal lists cannot overlap, so appending them yields each code once.
    CoatingLists result;
    result.Lieferbar = aLists.Lieferbar;
    // This is reset to a plain list so the appended order is kept instead of being sorted.
    result.KombiBedingt = TStringList();
    result.KombiBedingt.AddStrings(aLists.KombiBedingt);
    result.KombiBedingt.AddStrings(aLists.ProduktgruppenBedingt);
    result.KombiBedingt.AddStrings(aLists.SystemBedingt);
    return result;
}

// Hands each list to aFill with its output (which may be nullptr).
template <typename Target, typename Fill>
void FillOutputs(const CoatingLists& aLists, Target* aLieferbar, std::type_identity_t<Target>* aKombiBedingt,
                 std::type_identity_t<Target>* aProduktgruppenBedingt, std::type_identity_t<Target>* aSystemBedingt,
                 Fill aFill)
{
    // Because of std::type_identity_t, Target is deduced from aLieferbar alone, so a literal
    // nullptr can be passed for the other outputs.
    aFill(aLists.Lieferbar, aLieferbar);
    aFill(aLists.KombiBedingt, aKombiBedingt);
    aFill(aLists.ProduktgruppenBedingt, aProduktgruppenBedingt);
    aFill(aLists.SystemBedingt, aSystemBedingt);
}

} // namespace

void Tvyn6DataKombinationsListe::LieferbareBeschichtungsEDV(
    const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand, TStringList* aLieferbareBeschichtungsEdv,
    TStringList* aNichtLieferbareBeschichtungsEdvKombiBedingt,
    TStringList* aNichtLieferbareBeschichtungsEdvProduktgruppenBedingt,
    TStringList* aNichtLieferbareBeschichtungsEdvSystemBedingt, bool aMitPrismaZylinder,
    bool aHideBeschEdvCodeIfColorisFilled) const
{
    // Each non-null output is replaced by its list. With no root, the non-null outputs are set to
    // empty lists.
    FillOutputs(ComputeCoatingLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand, aMitPrismaZylinder,
                                    aHideBeschEdvCodeIfColorisFilled),
                aLieferbareBeschichtungsEdv, aNichtLieferbareBeschichtungsEdvKombiBedingt,
                aNichtLieferbareBeschichtungsEdvProduktgruppenBedingt, aNichtLieferbareBeschichtungsEdvSystemBedingt,
                AssignList);
}

void Tvyn6DataKombinationsListe::LieferbareBeschichtungsEDV(const QString& aGlasEdv,
                                                            const QString& aAdresseEdvCodeSubcodeLand,
                                                            TStringList* aLieferbareBeschichtungsEdv,
                                                            TStringList* aNichtLieferbareBeschichtungsEdv,
                                                            bool aMitPrismaZylinder,
                                                            bool aHideBeschEdvCodeIfColorisFilled) const
{
    // The two null outputs match the lists WithOneRefusalList leaves empty.
    FillOutputs(WithOneRefusalList(ComputeCoatingLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand,
                                                       aMitPrismaZylinder, aHideBeschEdvCodeIfColorisFilled)),
                aLieferbareBeschichtungsEdv, aNichtLieferbareBeschichtungsEdv, nullptr, nullptr, AssignList);
}

void Tvyn6DataKombinationsListe::LieferbareBeschichtungsNamen(
    const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand, TStringList* aLieferbareBeschichtungsNamen,
    TStringList* aNichtLieferbareBeschichtungsNamenKombiBedingt,
    TStringList* aNichtLieferbareBeschichtungsNamenProduktgruppenBedingt,
    TStringList* aNichtLieferbareBeschichtungsNamenSystemBedingt, bool aMitPrismaZylinder,
    bool aHideBeschEdvCodeIfColorisFilled) const
{
    // With no root, this returns early and leaves every output untouched, unlike the code
    // variants, which assign empty lists.
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataBeschichtungsliste& coatings = *Rootvyn6Dataobject()->Beschichtungsliste();
    // Each non-null output receives the names of its codes. Empty codes are dropped first, so they
    // produce no name.
    FillOutputs(ComputeCoatingLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand, aMitPrismaZylinder,
                                    aHideBeschEdvCodeIfColorisFilled),
                aLieferbareBeschichtungsNamen, aNichtLieferbareBeschichtungsNamenKombiBedingt,
                aNichtLieferbareBeschichtungsNamenProduktgruppenBedingt,
                aNichtLieferbareBeschichtungsNamenSystemBedingt,
                [&](const TStringList& aCodes, TStringList* aNames) { CoatingNames(coatings, aCodes, aNames); });
}

void Tvyn6DataKombinationsListe::LieferbareBeschichtungsNamen(const QString& aGlasEdv,
                                                              const QString& aAdresseEdvCodeSubcodeLand,
                                                              TStringList* aLieferbareBeschichtungsNamen,
                                                              TStringList* aNichtLieferbareBeschichtungsNamen,
                                                              bool aMitPrismaZylinder,
                                                              bool aHideBeschEdvCodeIfColorisFilled) const
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataBeschichtungsliste& coatings = *Rootvyn6Dataobject()->Beschichtungsliste();
    FillOutputs(WithOneRefusalList(ComputeCoatingLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand,
                                                       aMitPrismaZylinder, aHideBeschEdvCodeIfColorisFilled)),
                aLieferbareBeschichtungsNamen, aNichtLieferbareBeschichtungsNamen, nullptr, nullptr,
                [&](const TStringList& aCodes, TStringList* aNames) { CoatingNames(coatings, aCodes, aNames); });
}

void Tvyn6DataKombinationsListe::LieferbareBeschichtungenToList(
    const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
    Tvyn6DataBeschichtungSimpleList* aLieferbareBeschichtungen,
    Tvyn6DataBeschichtungSimpleList* aNichtLieferbareBeschichtungenKombiBedingt,
    Tvyn6DataBeschichtungSimpleList* aNichtLieferbareBeschichtungenProduktgruppenBedingt,
    Tvyn6DataBeschichtungSimpleList* aNichtLieferbareBeschichtungenSystemBedingt, bool aMitPrismaZylinder,
    bool aHideBeschEdvCodeIfColorisFilled) const
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataBeschichtungsliste& coatings = *Rootvyn6Dataobject()->Beschichtungsliste();
    // Each non-null output receives the coating objects for its codes.
    FillOutputs(ComputeCoatingLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand, aMitPrismaZylinder,
                                    aHideBeschEdvCodeIfColorisFilled),
                aLieferbareBeschichtungen, aNichtLieferbareBeschichtungenKombiBedingt,
                aNichtLieferbareBeschichtungenProduktgruppenBedingt, aNichtLieferbareBeschichtungenSystemBedingt,
                [&](const TStringList& aCodes, Tvyn6DataBeschichtungSimpleList* aList) {
                    CoatingObjects(coatings, aCodes, aList);
                });
}

void Tvyn6DataKombinationsListe::LieferbareBeschichtungenToList(
    const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
    Tvyn6DataBeschichtungSimpleList* aLieferbareBeschichtungen,
    Tvyn6DataBeschichtungSimpleList* aNichtLieferbareBeschichtungen, bool aMitPrismaZylinder,
    bool aHideBeschEdvCodeIfColorisFilled) const
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataBeschichtungsliste& coatings = *Rootvyn6Dataobject()->Beschichtungsliste();
    FillOutputs(WithOneRefusalList(ComputeCoatingLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand,
                                                       aMitPrismaZylinder, aHideBeschEdvCodeIfColorisFilled)),
                aLieferbareBeschichtungen, aNichtLieferbareBeschichtungen,
                nullptr, nullptr,
                [&](const TStringList& aCodes, Tvyn6DataBeschichtungSimpleList* aList) {
                    CoatingObjects(coatings, aCodes, aList);
                });
}

// ---------------------------------------------------------------------------
// Deliverable colours

namespace {

// Derives the four colour lists from the tint coatings in the four coating lists. Rules that name
// a colour then move it, and an optional colour group restricts what stays deliverable. Only
// deliverable and rule-refused colours ever move between lists.
ColourLists ComputeColourLists(const Tvyn6DataKombinationsListe& aRules, const QString& aGlasEdv,
                               const QString& aAdresseEdvCodeSubcodeLand, const QString& aFarbgruppenName)
{
    ColourLists colours;
    const Tvyn6Dataobject* root = aRules.Rootvyn6Dataobject();
    if (root == nullptr)
        return colours;
    const Tvyn6DataBeschichtungsliste& coatings = *root->Beschichtungsliste();

    // The colours of the tints among the four coating lists.
    CoatingLists lists = ComputeCoatingLists(aRules, aGlasEdv, aAdresseEdvCodeSubcodeLand, false, true);
    // Every coating of the tint kind, over all materials.
    const TStringList tints = CoatingCodesOf(coatings, kAllMaterials, Tvyn6BeschichtungsTypSet{btFarbe});
    const std::array<std::pair<TStringList*, TStringList*>, 4> pairs = {{
        {&lists.Lieferbar, &colours.Lieferbar},
        {&lists.KombiBedingt, &colours.KombiBedingt},
        {&lists.ProduktgruppenBedingt, &colours.ProduktgruppenBedingt},
        {&lists.SystemBedingt, &colours.SystemBedingt},
    }};
    for (const auto& [coatingCodes, colourCodes] : pairs) {
        // Each coating list is cut down to tints in place before its colours are read, which is
        // why the coating lists are not const.
        KeepCommonStrings(*coatingCodes, tints);
        coatings.FarbEDVCodesFromBeschichtungsEDVCodes(*coatingCodes, *colourCodes);
    }

    // Rules that name a colour move it between deliverable and refused by rule.
    Tvyn6DataKombinationsListeSimple forLens;
    aRules.FillKombiListFilterGlas(aGlasEdv, aAdresseEdvCodeSubcodeLand, forLens);
    for (const Tvyn6DataRm2Kombination* rule : RulesOf(forLens)) {
        const QString& colour = rule->FarbeEdvCode();
        // Only rules that name one specific, non-blank colour move colours.
        if (colour == kAllColours || IsBlank(colour))
            continue;
        // An allowing or forcing rule makes a rule-refused colour deliverable. A forbidding rule
        // makes a deliverable colour rule-refused, but only when all three of its slots are full
        // wildcards. Colours refused by product group or system never move.
        if (rule->Lieferbarkeit() != koNichtLieferbar)
            MoveText(colours.KombiBedingt, colours.Lieferbar, colour);
        else if (rule->BeschFullWildCardMenge() == 3)
            MoveText(colours.Lieferbar, colours.KombiBedingt, colour);
    }

    // A colour group keeps only its own colours deliverable.
    if (!aFarbgruppenName.isEmpty()) {
        // The group's colours are the colours of the coating found under the group name.
        TStringList groupColours;
        coatings.FarbEDVCodesFromBeschichtungsEDVCode(coatings.BeschichtungsEdvCodeByName(aFarbgruppenName, 1, QString()),
                                                      groupColours);
        // The loop runs backwards because each move deletes the entry at index i.
        for (int i = colours.Lieferbar.Count() - 1; i >= 0; --i)
            if (!HasText(groupColours, colours.Lieferbar[i]))
                MoveText(colours.Lieferbar, colours.KombiBedingt, colours.Lieferbar[i]);
    }
    return colours;
}

} // namespace

void Tvyn6DataKombinationsListe::LieferbareFarbEDV(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                                   TStringList& aLieferbareFarbEdv,
                                                   TStringList* aNichtLieferbareFarbEdvKombiBedingt,
                                                   TStringList* aNichtLieferbareFarbEdvProduktgruppenBedingt,
                                                   TStringList* aNichtLieferbareFarbEdvSystemBedingt,
                                                   const QString& aFarbgruppenName) const
{
    // The deliverable list is always assigned, with an empty list when there is no root. Null
    // refused outputs are skipped.
    const ColourLists colours = ComputeColourLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand, aFarbgruppenName);
    aLieferbareFarbEdv.Assign(colours.Lieferbar);
    AssignList(colours.KombiBedingt, aNichtLieferbareFarbEdvKombiBedingt);
    AssignList(colours.ProduktgruppenBedingt, aNichtLieferbareFarbEdvProduktgruppenBedingt);
    AssignList(colours.SystemBedingt, aNichtLieferbareFarbEdvSystemBedingt);
}

void Tvyn6DataKombinationsListe::LieferbareFarbNamen(const QString& aGlasEdv,
                                                     const QString& aAdresseEdvCodeSubcodeLand,
                                                     TStringList& aLieferbareFarbNamen,
                                                     TStringList* aNichtLieferbareFarbNamenKombiBedingt,
                                                     TStringList* aNichtLieferbareFarbNamenProduktgruppenBedingt,
                                                     TStringList* aNichtLieferbareFarbNamenSystemBedingt,
                                                     const QString& aFarbgruppenName) const
{
    // Cleared first, so a missing root leaves it empty while the refused outputs stay untouched.
    aLieferbareFarbNamen.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const ColourLists colours = ComputeColourLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand, aFarbgruppenName);
    const Tvyn6DataBeschichtungsliste& coatings = *Rootvyn6Dataobject()->Beschichtungsliste();
    coatings.FarbFarbnamenFromFarbEdvCodes(colours.Lieferbar, aLieferbareFarbNamen);
    // Each refused list is translated into colour names only when its output is given.
    const std::array<std::pair<const TStringList*, TStringList*>, 3> refused = {{
        {&colours.KombiBedingt, aNichtLieferbareFarbNamenKombiBedingt},
        {&colours.ProduktgruppenBedingt, aNichtLieferbareFarbNamenProduktgruppenBedingt},
        {&colours.SystemBedingt, aNichtLieferbareFarbNamenSystemBedingt},
    }};
    for (const auto& [codes, names] : refused)
        if (names != nullptr)
            coatings.FarbFarbnamenFromFarbEdvCodes(*codes, *names);
}

void Tvyn6DataKombinationsListe::LieferbareFarbGruppenEDV(const QString& aGlasEdv,
                                                          const QString& aAdresseEdvCodeSubcodeLand,
                                                          TStringList& aLieferbareFarbGruppenEdv) const
{
    aLieferbareFarbGruppenEdv.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    // No colour group is applied, so every deliverable colour counts.
    const ColourLists colours = ComputeColourLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand, QString());
    // The deliverable colours are mapped back to their tint coating codes.
    Rootvyn6Dataobject()->Beschichtungsliste()->BeschichtungsEdvFromFarbEdv(colours.Lieferbar,
                                                                            aLieferbareFarbGruppenEdv);
}

void Tvyn6DataKombinationsListe::LieferbareFarbGruppenNamen(const QString& aGlasEdv,
                                                            const QString& aAdresseEdvCodeSubcodeLand,
                                                            TStringList& aLieferbareFarbGruppenNamen) const
{
    aLieferbareFarbGruppenNamen.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList codes;
    // Empty codes from the mapping are dropped by CoatingNames before names are looked up.
    LieferbareFarbGruppenEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, codes);
    CoatingNames(*Rootvyn6Dataobject()->Beschichtungsliste(), codes, &aLieferbareFarbGruppenNamen);
}

// ---------------------------------------------------------------------------
// Combination test

void Tvyn6DataKombinationsListe::FillKombiListFilterGlasBesch(const QString& aGlasEdv, const TStringList& aBeschList,
                                                              const QString& aFarbeEdv,
                                                              const QString& aAdresseEdvCodeSubcodeLand,
                                                              Tvyn6DataKombinationsListeSimple& aList) const
{
    // Collects forcing rules and forbid-all rules even when they do not match, plus every other
    // rule that matches the coatings and colour. TestKombi relies on this to gather forced
    // coatings from rules that were not met.
    Tvyn6DataKombinationsListeSimple forLens;
    FillKombiListFilterGlas(aGlasEdv, aAdresseEdvCodeSubcodeLand, forLens);
    // Cleared only after the lens rules are read, so aList and the rules' source may be the same
    // object.
    aList.clear();
    for (const Tvyn6DataRm2Kombination* rule : RulesOf(forLens)) {
        const bool forbidsAll = rule->Lieferbarkeit() == koNichtLieferbar && rule->BeschFullWildCardMenge() == 3
                                && rule->FarbeEdvCode() == kAllColours;
        if (rule->Lieferbarkeit() == koNurLieferbar || forbidsAll || rule->MatchOK(aBeschList, aFarbeEdv))
            aList.append(rule);
    }
}

// Returns the number of distinct error codes, plus the number of forced codes when those are
// reported. Refusals, the colour check, matching rules, tab entries and pairwise delivery run in
// this order, and later steps may add or remove errors left by earlier ones.
int Tvyn6DataKombinationsListe::TestKombi(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                          const TStringList& aBeschEdvList, TStringList* aBeschEdvFehlerList,
                                          TStringList* aBeschEdvZwangsFehlerList, const QString& aFarbEdvCode,
                                          bool& aFarbFehler, TStringList* aFarbEdvZwangsFehlerList) const
{
    aFarbFehler = false;
    TStringList errors = WorkingList();        // E
    TStringList forced = WorkingList();        // F: coatings forcing rules demand
    TStringList forcedColours = WorkingList(); // C
    TStringList entries = WorkingList();       // T: coatings a forbidding rule names together
    int forcedMatched = 0;                     // M: forcing rules the combination meets

    // The tested coatings, which later also include the tint of the tested colour.
    TStringList tested = WorkingList();  // B
    // Empty codes are skipped, and a code given twice is tested once.
    for (const QString& code : aBeschEdvList)
        if (!code.isEmpty())
            tested.Add(code);
    // The forced outputs are cleared up front, so they stay empty whenever no shortfall is
    // reported. The error list is assigned only at the end.
    for (TStringList* list : {aBeschEdvZwangsFehlerList, aFarbEdvZwangsFehlerList})
        if (list != nullptr)
            list->Clear();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Without a root, the error list is emptied and 0 is returned.
    if (root == nullptr) {
        AssignList(errors, aBeschEdvFehlerList);
        return 0;
    }
    const Tvyn6DataBeschichtungsliste& coatings = *root->Beschichtungsliste();
    TStringList outOfPeriod;  // O
    // Used only to drop forced coatings that are out of their delivery period on Today().
    coatings.AlleBeschichtungsEdvCodesAusserhalbLieferdatumToStrings(outOfPeriod, QDateToDateTime(Today()));

    // The tint of a tested colour is tested too.
    const bool colourTested = !aFarbEdvCode.isEmpty();
    QString colourCoating;  // K
    if (colourTested) {
        // The colour's tint joins the tested coatings, so refusals and rules that name it apply.
        colourCoating = coatings.BeschichtungsEdvFromFarbEdv(aFarbEdvCode);
        if (!colourCoating.isEmpty())
            tested.Add(colourCoating);
    }

    // Refused coatings.
    const CoatingLists lists = ComputeCoatingLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand, true, false);
    TStringList refused = WorkingList();
    refused.AddStrings(WithOneRefusalList(lists).KombiBedingt);
    // Any tested code in any of the three refusal lists is an error.
    for (const QString& code : tested)
        if (HasText(refused, code))
            errors.Add(code);

    // The colour: a deliverable colour makes its tint no error.
    if (colourTested) {
        // The colour is checked against all deliverable colours, with no group filter. If it is
        // deliverable, its tint is cleared, so a tint refused as a coating is accepted for a
        // colour that is deliverable.
        const ColourLists colours = ComputeColourLists(*this, aGlasEdv, aAdresseEdvCodeSubcodeLand, QString());
        if (!HasText(colours.Lieferbar, aFarbEdvCode))
            aFarbFehler = true;
        else if (!colourCoating.isEmpty())
            RemoveText(errors, colourCoating);
    }

    // The rules that bear on the combination.
    Tvyn6DataKombinationsListeSimple relevant;
    FillKombiListFilterGlasBesch(aGlasEdv, tested, aFarbEdvCode, aAdresseEdvCodeSubcodeLand, relevant);
    for (const Tvyn6DataRm2Kombination* rule : RulesOf(relevant)) {
        const QString& ruleColour = rule->FarbeEdvCode();
        if (rule->Lieferbarkeit() == koNurLieferbar) {
            // Without a forced list, forcing rules are ignored completely: they neither clear
            // errors nor count as met.
            if (aBeschEdvZwangsFehlerList == nullptr)
                continue;
            // A met forcing rule clears its named coatings from the errors and records its
            // specific colour.
            if (rule->MatchOK(tested, aFarbEdvCode)) {
                ++forcedMatched;
                for (const QString& code : SlotCodesWithoutWildcard(*rule))
                    RemoveText(errors, code);
                if (!ruleColour.contains(u'*') && !IsBlank(ruleColour))
                    forcedColours.Add(ruleColour);
            }
            // An empty slot demands no coating.
            for (const QString& code : SlotCodesWithoutWildcard(*rule))
                if (!IsBlank(code) && !HasText(refused, code))
                    forced.Add(code);
            continue;
        }
        // Forbid-all rules that FillKombiListFilterGlasBesch kept without a match are filtered out
        // again here.
        if (!rule->MatchOK(tested, aFarbEdvCode))
            continue;
        if (rule->Lieferbarkeit() == koNichtLieferbar) {
            for (const QString& slot : SlotCodes(*rule)) {
                // Each remaining slot, which may be a pattern, is compared with every tested code.
                // The slot text, not the tested code, is what enters errors.
                if (slot == kAllCodes)
                    continue;
                for (const QString& code : tested) {
                    if (!CodesMatch(slot, code))
                        continue;
                    errors.Add(slot);
                    // Forced codes matching the slot are no longer demanded.
                    for (int i = forced.Count() - 1; i >= 0; --i)
                        if (CodesMatch(slot, forced[i]))
                            forced.Delete(i);
                }
            }
            // A forbidding rule with a specific colour marks the colour as an error whenever a
            // colour is tested.
            if (!ruleColour.contains(u'*') && colourTested) {
                aFarbFehler = true;
                RemoveText(forcedColours, ruleColour);
            }
            // Kept so that the combination entries below can be checked, unless a later allowing
            // rule with the same entry removes it.
            entries.Add(rule->BeschEdvCodeToTabString());
        } else {
            // An allowing rule clears only errors already present, and only on exact matches that
            // ignore ASCII case. Errors added later by forbidding rules, entries or the delivery
            // check stay.
            for (const QString& slot : SlotCodesWithoutWildcard(*rule))
                for (const QString& code : tested)
                    if (SameTextAscii(slot, code))
                        RemoveText(errors, code);
            RemoveText(entries, rule->BeschEdvCodeToTabString());
            // This also clears a colour error set by the deliverable check above.
            if (!ruleColour.contains(u'*') && colourTested)
                aFarbFehler = false;
        }
    }

    // A forbidding rule that names two coatings, or a coating and a colour,
    // makes all of them errors unless an allowing rule cancelled it.
    for (const QString& entry : entries) {
        if (entry.isEmpty())
            continue;
        // Padding to four fields lets a shorter entry be indexed up to parts[3].
        QStringList parts = entry.split(u'\t');
        while (parts.size() < 4)
            parts.append(QString());
        // Entries that name a single coating are skipped, since the slot loop has already handled
        // them. For example, "A\t\t\tX" makes A an error and sets aFarbFehler, while "A\t\t\t"
        // adds nothing.
        if (parts[0].isEmpty() || (parts[1].isEmpty() && parts[3].isEmpty()))
            continue;
        for (int i = 0; i < 3; ++i)
            if (!parts[i].isEmpty())
                errors.Add(parts[i]);
        if (!parts[3].isEmpty())
            aFarbFehler = true;
    }

    // Coatings that cannot be delivered together.
    if (tested.Count() > 1) {
        QList<const Tvyn6DataBeschichtung*> objects;
        for (const QString& code : tested)
            objects.append(coatings.BeschichtungsObjectByEdvCode(code, 1));
        for (int i = 0; i < tested.Count(); ++i)
            for (int j = i + 1; j < tested.Count(); ++j)
                if (objects[i] != nullptr && objects[j] != nullptr && !objects[i]->ZusammenLieferbar(*objects[j])) {
                    errors.Add(tested[i]);
                    errors.Add(tested[j]);
                }
    }

    RemoveStrings(forced, outOfPeriod);
    // Distinct error codes, since errors is a working list.
    int result = errors.Count();
    // Forced coatings are reported only when no forcing rule was met and a list was asked for. For
    // example, rules demanding A and B, none met, give forced {A, B} and add 2. If the rule
    // demanding A is met, nothing is reported.
    if (forcedMatched == 0 && aBeschEdvZwangsFehlerList != nullptr && !forced.IsEmpty()) {
        aBeschEdvZwangsFehlerList->Assign(forced);
        result += forced.Count();
        // Forced colours come only from forcing rules that were met, so this
        // list stays empty here; forced colours are not reported.
        AssignList(forcedColours, aFarbEdvZwangsFehlerList);
    }
    AssignList(errors, aBeschEdvFehlerList);
    return result;
}

int Tvyn6DataKombinationsListe::TestKombi(const QString& aGlasEdv, const QString& aBeschEdv1,
                                          const QString& aBeschEdv2, const QString& aBeschEdv3,
                                          const QString& aBeschEdv4, const QString& aBeschEdv5,
                                          const QString& aBeschEdv6, const QString& aFarbEdv,
                                          const QString& aAdresseEdvCodeSubcodeLand) const
{
    // The six codes are gathered with empty ones skipped. The error list and the colour flag are
    // discarded, and null forced lists make forcing rules play no part in the count.
    TStringList codes;
    for (const QString* code : {&aBeschEdv1, &aBeschEdv2, &aBeschEdv3, &aBeschEdv4, &aBeschEdv5, &aBeschEdv6})
        if (!code->isEmpty())
            codes.Add(*code);
    TStringList errors;
    bool colourError = false;
    return TestKombi(aGlasEdv, aAdresseEdvCodeSubcodeLand, codes, &errors, nullptr, aFarbEdv, colourError, nullptr);
}

// ---------------------------------------------------------------------------
// The root's services

void KombinationsListeOfRoot::LieferbareBeschichtungsEDV(const QString& aGlasEdv,
                                                         const QString& aAdresseEdvCodeSubcodeLand,
                                                         TStringList& aLieferbareBeschichtungsEdv,
                                                         TStringList* aNichtLieferbareBeschichtungsEdv,
                                                         bool aMitPrismaZylinder,
                                                         bool aHideBeschEdvCodeIfColorisFilled) const
{
    // Without a rule list, the base service answers instead.
    const Tvyn6DataKombinationsListe* list = List();
    if (list == nullptr) {
        CombinationRuleServices::LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand,
                                                            aLieferbareBeschichtungsEdv,
                                                            aNichtLieferbareBeschichtungsEdv, aMitPrismaZylinder,
                                                            aHideBeschEdvCodeIfColorisFilled);
        return;
    }
    // The reference output is handed on by address, so it is always filled.
    list->LieferbareBeschichtungsEDV(aGlasEdv, aAdresseEdvCodeSubcodeLand, &aLieferbareBeschichtungsEdv,
                                     aNichtLieferbareBeschichtungsEdv, aMitPrismaZylinder,
                                     aHideBeschEdvCodeIfColorisFilled);
}

int KombinationsListeOfRoot::TestKombi(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                       const TStringList& aBeschEdvList, TStringList* aBeschEdvFehlerList,
                                       TStringList* aBeschEdvZwangsFehlerList, const QString& aFarbEdvCode,
                                       bool& aFarbFehler, TStringList* aFarbEdvZwangsFehlerList) const
{
    // Without a rule list, the base service's result is returned instead.
    const Tvyn6DataKombinationsListe* list = List();
    if (list == nullptr)
        return CombinationRuleServices::TestKombi(aGlasEdv, aAdresseEdvCodeSubcodeLand, aBeschEdvList,
                                                  aBeschEdvFehlerList, aBeschEdvZwangsFehlerList, aFarbEdvCode,
                                                  aFarbFehler, aFarbEdvZwangsFehlerList);
    return list->TestKombi(aGlasEdv, aAdresseEdvCodeSubcodeLand, aBeschEdvList, aBeschEdvFehlerList,
                           aBeschEdvZwangsFehlerList, aFarbEdvCode, aFarbFehler, aFarbEdvZwangsFehlerList);
}
