/*
 * Keeps the catalogue's coatings in one owned object list and answers lookups on it by designation
 * code, long, short or commercial name, RM1 code, or colour. Filtered, sorted and custom-ordered
 * string lists for selection are built from the same lookups, price questions go on to each
 * coating's price list, and duplicate checks write protocol lines. Code lookups share an index
 * hint in fBeschEdvCache, and lens price facts are cached against the root's lookup change count,
 * so an entry goes stale as soon as lookups change. During XML loading the custom sort is held
 * back until the list's end tag. CoatingListOfRoot and PricingLookupOfRoot reach this list and the
 * lens list through a root object.
 */
#include "model/coatings/coating_list.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "model/addresses/addresses.h"
#include "model/coatings/price_matchings.h"
#include "model/coatings/tint_colours.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/read_only_lookup.h"
#include "model/core/lookup_changes.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/export_groups.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/substitutions/code_substitutions.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Used both as the material set of generated prism and cylinder coatings and as the "no material
// filter" marker in BeschichtungsObjectToList; it leaves out emegal.
const Tvyn6MaterialSet kRealMaterials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
// A type set equal to this one switches the type filter off in BeschichtungsObjectToList instead
// of intersecting with it.
const Tvyn6BeschichtungsTypSet kAllTypes{btEt, btFarbe, BtSonstiges, btPrismaCylinder};

// Every code and name comparison in this file goes through this case-insensitive test, so "ar1"
// and "AR1" count as the same code.
bool SameText(const QString& aA, const QString& aB)
{
    return aA.compare(aB, Qt::CaseInsensitive) == 0;
}

// Linear scan, so callers that run it inside a loop over the coatings cost coatings × list length.
bool Contains(const TStringList& aStrings, const QString& aText)
{
    for (const QString& line : aStrings)
        if (SameText(line, aText))
            return true;
    return false;
}

// Sorted with duplicates allowed, keyed by a text; the objects in key order
// (an entry goes before the entries of an equal key added earlier).
template <class T>
QList<T*> SortedByKey(const QList<std::pair<QString, T*>>& aEntries)
{
    TStringList sorted(true, dupAccept);
    for (const auto& [key, object] : aEntries)
        sorted.AddObject(key, object);
    QList<T*> result;
    for (int i = 0; i < sorted.Count(); ++i)
        result.append(sorted.ObjectAs<T>(i));
    return result;
}

} // namespace

Tvyn6DataBeschichtungsliste::Tvyn6DataBeschichtungsliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataBeschichtung>(aRootvyn6Dataobject, aParent)
{
}

// Hook used by the generic list code: builds a coating whose root is this list's root and whose
// parent is this list, appends it and returns it as the base type.
TCustomVynxObject* Tvyn6DataBeschichtungsliste::AddItem()
{
    return AppendItem(vynxCreate<Tvyn6DataBeschichtung>(Rootvyn6Dataobject(), this, true));
}

// Receives every parse event while the list element is being read; an item tag hands the parser
// over to a new coating, and the list's own end tag ends loading.
void Tvyn6DataBeschichtungsliste::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                              const QString& aElement, const QString& aValue,
                                              const QString& AttribName, const QString& AttribValue)
{
    // Every element start (the event without an attribute name, not one of its attribute events)
    // turns resorting off again, so custom sort ids read one by one never trigger a sort midway.
    if (PartType == ptStartTag && AttribName.isEmpty())
        fCustomSortOrderIdCanResort = false;
    // The item tag is consumed here and not passed to the base, because the new coating takes over
    // the parser for the events inside it.
    if (PartType == ptStartTag && AttribName.isEmpty() && vynxSameTag(aElement, ItemTagName())) {
        Tvyn6DataBeschichtung* coating = AddBeschichtung();
        // Both flags are set before SetXmlparser, so values the coating then reads from its own
        // element come after these resets.
        coating->SetRm2ImportSpHTorEgal(false);
        coating->SetRm2ImportEinMehrEgal(false);
        coating->SetXmlparser(Sender, this);
        return;
    }
    // Only at the end of the whole list is resorting allowed and the custom sort run, once, over
    // all loaded coatings; the end tag still goes on to the base below.
    if (PartType == ptEndTag && vynxSameTag(aElement, xmlTagName())) {
        fCustomSortOrderIdCanResort = true;
        DoSortCustomSortOrderId();
    }
    TVynxObjectListOf<Tvyn6DataBeschichtung>::xmlScanline(Sender, PartType, aElementPath, aElement, aValue,
                                                          AttribName, AttribValue);
}

// With InitData, an emptied list gets the prism and cylinder surcharge coatings back at once,
// replacing any with those codes.
void Tvyn6DataBeschichtungsliste::ClearData(bool InitData)
{
    TVynxObjectListOf<Tvyn6DataBeschichtung>::ClearData(InitData);
    if (InitData)
        CreatePrismaCylinder(true);
}

// Before the base removes the object, references to its designation-1 code are cleared:
// combination rules lose it, and product and export groups replace it with an empty code. Objects
// that are not coatings, or a list without a root, skip this cleanup but are still removed.
int Tvyn6DataBeschichtungsliste::Remove(TCustomVynxObject* aObject)
{
    auto* coating = dynamic_cast<Tvyn6DataBeschichtung*>(aObject);
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (coating != nullptr && root != nullptr) {
        const QString code = coating->GetEDVCode(1);
        root->Services().CombinationRules->DelKombiBesch(code);
        root->ProduktgruppenListe()->ChangeBeschEDVCode(code, QString());
        root->ExportgruppenListe()->ChangeBeschEDVCode(code, QString());
    }
    return TVynxObjectListOf<Tvyn6DataBeschichtung>::Remove(aObject);
}

// Makes sure each cylinder and prism surcharge code has a coating, created with only its code and
// kRealMaterials as RM2 import material set.
void Tvyn6DataBeschichtungsliste::CreatePrismaCylinder(bool OverrideExisting)
{
    QStringList codes = vyn6ZylinderZuschlagCodes();
    codes.append(vyn6PrismaZuschlagCodes());
    for (const QString& code : codes) {
        if (OverrideExisting)
            while (Tvyn6DataBeschichtung* existing = BeschichtungsObjectByEdvCode(code, 1))
                Remove(existing);
        // Without OverrideExisting an existing coating keeps all its data; with it this test is
        // false after the loop and a fresh coating is added.
        if (BeschichtungsObjectByEdvCode(code, 1) != nullptr)
            continue;
        Tvyn6DataBeschichtung* coating = AddBeschichtung();
        coating->SetEDVCodeNoKombichange(code);
        coating->SetRm2ImportMaterialSet(kRealMaterials);
    }
}

// Matches on the designation-1 long name with no lens code, so only the first coating of that name
// is removed even when several share it; returns false when none matches.
bool Tvyn6DataBeschichtungsliste::DeleteFromBeschichtungsName(const QString& aBeschichtungsName)
{
    Tvyn6DataBeschichtung* coating = BeschichtungsObjectByName(aBeschichtungsName, 1, QString());
    if (coating == nullptr)
        return false;
    Remove(coating);
    return true;
}

// Each name removes at most one coating; names that match nothing are passed over silently.
void Tvyn6DataBeschichtungsliste::DeleteFromBeschichtungsName(const TStringList& aStrings)
{
    for (const QString& name : aStrings)
        DeleteFromBeschichtungsName(name);
}

// ---------------------------------------------------------------------------
// One coating

Tvyn6DataBeschichtung* Tvyn6DataBeschichtungsliste::BeschichtungsObjectByEdvCode(const QString& aEdvCode,
                                                                                  int Index) const
{
    // Trailing blanks cut without copying a code that has none.
    qsizetype length = aEdvCode.size();
    // Only trailing spaces are cut; leading blanks and tabs stay. "AR1  " is looked up as "AR1",
    // and an empty or all-space code returns nullptr before the cache is touched.
    while (length > 0 && aEdvCode.at(length - 1) == u' ')
        --length;
    if (length == 0)
        return nullptr;
    const QString code = length == aEdvCode.size() ? aEdvCode : aEdvCode.left(length);
    // A hint: its coating answers only when it still has the code, which is
    // also its check.
    const auto cached = fBeschEdvCache.constFind(code);
    // The hint is keyed by the trimmed text alone, not by Index or case, so a hint stored by
    // another designation number is still checked against GetEDVCode(Index) and simply misses when
    // it does not fit.
    if (cached != fBeschEdvCache.constEnd()) {
        const int index = *cached;
        if (InListRange(index) && SameText(Items(index)->GetEDVCode(Index), code))
            return Items(index);
    }
    // On a miss the scan returns the earliest coating holding the code and records its index for
    // the next call; the text used as key is exactly as passed, so "ar1" and "AR1" get separate
    // entries.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GetEDVCode(Index), code)) {
            fBeschEdvCache.insert(code, i);
            return Items(i);
        }
    return nullptr;
}

// Gives, for each coating in list order whose designation-1 code is not blank, the first coating
// holding that code. Codes ["A","b","a"] give coatings [0,1,0]. Keys are stored untrimmed but
// looked up trimmed, so a lone code "X " is looked up as "x", finds no key and is left out, as
// BeschichtungsObjectByEdvCode("X ") would also find nothing.
QList<Tvyn6DataBeschichtung*> Tvyn6DataBeschichtungsliste::CoatingsOfOwnCodes() const
{
    // The first coating of each code 1, keyed by the case-folded code: equal
    // keys are the texts SameText finds equal.
    QHash<QString, int> first;
    first.reserve(Count());
    QList<QString> codes;
    codes.reserve(Count());
    for (int i = 0; i < Count(); ++i) {
        // Codes are kept in a second list so the second pass and the check scan below read each
        // code once instead of asking the coatings again.
        codes.append(Items(i)->GetEDVCode(1));
        // Empty codes never become keys, yet stay in codes so codes[i] and Items(i) keep the same
        // index.
        if (codes.last().isEmpty())
            continue;
        const QString key = codes.last().toCaseFolded();
        // The first index of a key is kept; later duplicates do not overwrite it.
        if (!first.contains(key))
            first.insert(key, i);
    }
    QList<Tvyn6DataBeschichtung*> result;
    result.reserve(Count());
    for (const QString& ownCode : codes) {
        qsizetype length = ownCode.size();
        while (length > 0 && ownCode.at(length - 1) == u' ')
            --length;
        if (length == 0)
            continue;
        const QString code = length == ownCode.size() ? ownCode : ownCode.left(length);
        const int index = first.value(code.toCaseFolded(), -1);
        // CheckCacheHit receives a plain linear scan over the same codes, which finds the same
        // first index the hash lookup should have given.
        CheckCacheHit("coating code pass", index, [&] {
            for (int i = 0; i < Count(); ++i)
                if (SameText(codes[i], code))
                    return i;
            return -1;
        });
        if (index >= 0)
            result.append(Items(index));
    }
    return result;
}

Tvyn6DataBeschichtung* Tvyn6DataBeschichtungsliste::BeschichtungsObjectByEdvCode(
    const QString& aEdvCode, const TBezeichnungsNrSet& aBezeichnungsNrSet) const
{
    // Designation numbers are tried in rising order from 1 to 10 and the first number with a match
    // wins; numbers in the set outside 1..10 are never tried.
    for (int nr = 1; nr <= 10; ++nr)
        if (aBezeichnungsNrSet.Contains(nr))
            if (Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(aEdvCode, nr))
                return coating;
    return nullptr;
}

bool Tvyn6DataBeschichtungsliste::BeschichtungsEdvCodeExists(const QString& aEdvCode, int aBezeichnungsNr) const
{
    return BeschichtungsObjectByEdvCode(aEdvCode, aBezeichnungsNr) != nullptr;
}

// Empty names give nullptr. Without a lens the first coating of that long name wins. With a lens,
// a later coating of the same name replaces the current result whenever its RM2 material set holds
// the lens material, so of names at 2, 5 and 7 where 5 and 7 fit, 7 is returned.
Tvyn6DataBeschichtung* Tvyn6DataBeschichtungsliste::BeschichtungsObjectByName(const QString& aBezeichnung,
                                                                              int aBezeichnungsNr,
                                                                              const QString& aGlasEdvCode) const
{
    if (aBezeichnung.isEmpty())
        return nullptr;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // The lens is looked up by designation-1 code, and only when a root and a lens code exist; a
    // lens code that is not found acts like no lens.
    const Tvyn6DataGlas* lens = root != nullptr && !aGlasEdvCode.isEmpty()
                                    ? root->Glasliste()->GlasObjectByEdvCode(aGlasEdvCode, 1)
                                    : nullptr;
    Tvyn6DataBeschichtung* result = nullptr;
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataBeschichtung* coating = Items(i);
        if (!SameText(coating->GetBezeichnung(aBezeichnungsNr, blkLang), aBezeichnung))
            continue;
        if (result == nullptr)
            result = coating;
        else if (lens != nullptr && coating->Rm2MaterialSetFromOptionPriceGroupMatching().Contains(lens->Material()))
            result = coating;
    }
    return result;
}

bool Tvyn6DataBeschichtungsliste::BeschichtungsNameExists(const QString& aBezeichnung, int aBezeichnungsNr) const
{
    return BeschichtungsObjectByName(aBezeichnung, aBezeichnungsNr, QString()) != nullptr;
}

// Returns the code of the same designation number the name was matched on, or empty text when no
// coating has that name.
QString Tvyn6DataBeschichtungsliste::BeschichtungsEdvCodeByName(const QString& aBezeichnung, int aBezeichnungsNr,
                                                                const QString& aGlasEdvCode) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByName(aBezeichnung, aBezeichnungsNr, aGlasEdvCode);
    return coating != nullptr ? coating->GetEDVCode(aBezeichnungsNr) : QString();
}

// First coating, in list order, whose short designation matches; an empty name gives nullptr.
Tvyn6DataBeschichtung* Tvyn6DataBeschichtungsliste::BeschichtungsObjectByKurzName(const QString& aBezeichnung,
                                                                                  int aBezeichnungsNr) const
{
    if (aBezeichnung.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GetBezeichnung(aBezeichnungsNr, blkKurz), aBezeichnung))
            return Items(i);
    return nullptr;
}

bool Tvyn6DataBeschichtungsliste::BeschichtungsKurzNameExists(const QString& aBezeichnung, int aBezeichnungsNr) const
{
    return BeschichtungsObjectByKurzName(aBezeichnung, aBezeichnungsNr) != nullptr;
}

// First coating, in list order, whose commercial designation matches; an empty name gives nullptr.
Tvyn6DataBeschichtung* Tvyn6DataBeschichtungsliste::BeschichtungsObjectByNameCommercial(const QString& aBezeichnung,
                                                                                        int aBezeichnungsNr) const
{
    if (aBezeichnung.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GetBezeichnungCommercial(aBezeichnungsNr), aBezeichnung))
            return Items(i);
    return nullptr;
}

QString Tvyn6DataBeschichtungsliste::BeschichtungsNameByEdvCode(const QString& aEdvCode) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(aEdvCode, 1);
    return coating != nullptr ? coating->GetBezeichnung(1, blkLang) : QString();
}

// An unknown code counts as not coloured; any Farbe other than faKeine counts as colour.
bool Tvyn6DataBeschichtungsliste::BeschichtungIsFarbe(const QString& aBeschEdv) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    return coating != nullptr && coating->Farbe != faKeine;
}

// An unknown code counts as not anti-reflective; any Entspiegelung other than etkeine counts.
bool Tvyn6DataBeschichtungsliste::BeschichtungIsET(const QString& aBeschEdv) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    return coating != nullptr && coating->Entspiegelung != etkeine;
}

bool Tvyn6DataBeschichtungsliste::BeschichtungsNameIsFarbe(const QString& aName) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByName(aName, 1, QString());
    return coating != nullptr && coating->Farbe != faKeine;
}

bool Tvyn6DataBeschichtungsliste::BeschichtungsNameIsET(const QString& aName) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByName(aName, 1, QString());
    return coating != nullptr && coating->Entspiegelung != etkeine;
}

// Each coating's RM1 codes are compared for all five materials including emegal, and there is no
// early exit, so the last matching coating in list order wins; an empty code gives nullptr.
Tvyn6DataBeschichtung* Tvyn6DataBeschichtungsliste::BeschichtungsObjectByRm1EdvCode(const QString& aRm1BeschEdv) const
{
    if (aRm1BeschEdv.isEmpty())
        return nullptr;
    Tvyn6DataBeschichtung* result = nullptr;
    for (int i = 0; i < Count(); ++i)
        for (Tvyn6Material material : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex})
            if (SameText(Items(i)->GetRM1EdvCode(material), aRm1BeschEdv))
                result = Items(i);
    return result;
}

// When no coating carries the RM1 code, the code comes back unchanged rather than empty.
QString Tvyn6DataBeschichtungsliste::BeschEdvByRm1EdvCode(const QString& aRm1BeschEdv) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByRm1EdvCode(aRm1BeschEdv);
    return coating != nullptr ? coating->GetEDVCode(1) : aRm1BeschEdv;
}

// emSilikat is the answer for unknown codes. Materials are checked in the order egal, Silikat,
// Kunststoff, Polycarbonat, Trivex and the last match wins, so a code stored for both emegal and
// emKunststoff yields emKunststoff.
Tvyn6Material Tvyn6DataBeschichtungsliste::MaterialByRm1EdvCode(const QString& aRm1BeschEdv) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByRm1EdvCode(aRm1BeschEdv);
    Tvyn6Material result = emSilikat;
    if (coating != nullptr)
        for (Tvyn6Material material : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex})
            if (SameText(coating->GetRM1EdvCode(material), aRm1BeschEdv))
                result = material;
    return result;
}

// ---------------------------------------------------------------------------
// Colours

Tvyn6DataFarbe* Tvyn6DataBeschichtungsliste::FarbObjectFromFarbEdv(const QString& aFarbEdv, int aBezeichnungsNr) const
{
    if (aFarbEdv.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Tvyn6DataFarbe* colour = Items(i)->FarbListe()->FarbObjectByEdvCode(aFarbEdv, aBezeichnungsNr))
            return colour;
    return nullptr;
}

// Colour codes are looked up at designation 1, and the coating returned is the one the colour
// reports as its parent.
Tvyn6DataBeschichtung* Tvyn6DataBeschichtungsliste::BeschichtungsObjectFromFarbEdv(const QString& aFarbEdv) const
{
    const Tvyn6DataFarbe* colour = FarbObjectFromFarbEdv(aFarbEdv, 1);
    return colour != nullptr ? colour->ParentBeschichtung() : nullptr;
}

QString Tvyn6DataBeschichtungsliste::BeschichtungsEdvFromFarbEdv(const QString& aFarbEdv) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectFromFarbEdv(aFarbEdv);
    return coating != nullptr ? coating->GetEDVCode(1) : QString();
}

QString Tvyn6DataBeschichtungsliste::BeschichtungsNameFromFarbEdv(const QString& aFarbEdv) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectFromFarbEdv(aFarbEdv);
    return coating != nullptr ? coating->GetBezeichnung(1, blkLang) : QString();
}

QString Tvyn6DataBeschichtungsliste::FarbEdvCodeFromFarbnamen(const QString& aFarbname, int aBezeichnungsNr) const
{
    Q_UNUSED(aBezeichnungsNr);  // designation 1 is compared
    for (int i = 0; i < Count(); ++i)
        if (const Tvyn6DataFarbe* colour = Items(i)->FarbListe()->FarbObjectByName(aFarbname, 1))
            return colour->GetEDVCode(1);
    return QString();
}

// Goes name → code → colour, so when two colours share a code the one returned is the first holder
// of that code, which need not be the colour with the given name.
Tvyn6DataFarbe* Tvyn6DataBeschichtungsliste::FarbObjectFromFarbNamen(const QString& aFarbname,
                                                                     int aBezeichnungsNr) const
{
    return FarbObjectFromFarbEdv(FarbEdvCodeFromFarbnamen(aFarbname, aBezeichnungsNr), 1);
}

// Reads every colour of every coating directly and returns the designation-1 name of the first
// colour whose designation-1 code matches, or empty text.
QString Tvyn6DataBeschichtungsliste::FarbFarbnamenFromFarbEdvCode(const QString& aFarbEdvCode) const
{
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataFarbListe& colours = *Items(i)->FarbListe();
        for (int c = 0; c < colours.Count(); ++c)
            if (SameText(colours.Items(c)->GetEDVCode(1), aFarbEdvCode))
                return colours.Items(c)->GetBezeichnung(1);
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Lists

void Tvyn6DataBeschichtungsliste::BeschichtungsObjectToList(Tvyn6DataBeschichtungSimpleList& aList,
                                                            TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                            const Tvyn6MaterialSet& aMaterial,
                                                            const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
                                                            const QString& aSuchbegriff, TDateTime aLieferdatum) const
{
    aList.clear();
    // Passing exactly kRealMaterials turns the material filter off entirely, so coatings with an
    // empty or emegal-only material set are kept too.
    const bool allMaterials = aMaterial == kRealMaterials;
    const bool allTypes = aBeschichtungsTyp == kAllTypes;
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataBeschichtung* coating = Items(i);
        // Only the two pure formats exclude each other: a kfRm2 coating is dropped from a kfTj9
        // request and a kfTj9 coating from a kfRm2 request; any other value on either side passes,
        // so a kfTj9Rm2 request keeps every coating.
        const TvynxKatalogFormatVerwendungEnum format = coating->GueltigFuerKatalogFormat;
        if ((format == kfRm2 && aKatalogFormatVerwendungEnum == kfTj9)
            || (format == kfTj9 && aKatalogFormatVerwendungEnum == kfRm2))
            continue;
        // A delivery date of 1 or below turns the delivery check off.
        if (aLieferdatum > 1 && !coating->Lieferbar(aLieferdatum))
            continue;
        if (!allMaterials && !coating->Rm2MaterialSetFromOptionPriceGroupMatching().Intersects(aMaterial))
            continue;
        if (!allTypes && !coating->BeschichtungsTypSet().Intersects(aBeschichtungsTyp))
            continue;
        // The search term is a case-insensitive substring of either the designation-1 code or the
        // designation-1 long name; an empty term keeps everything.
        if (!aSuchbegriff.isEmpty() && !coating->GetEDVCode(1).contains(aSuchbegriff, Qt::CaseInsensitive)
            && !coating->GetBezeichnung(1, blkLang).contains(aSuchbegriff, Qt::CaseInsensitive))
            continue;
        // Coatings come out in list order; sorting is left to the callers.
        aList.append(coating);
    }
}

void Tvyn6DataBeschichtungsliste::AlleBeschichtungsEdvCodesToStrings(
    TStringList& aStrings, bool MitLeerstring, TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
    const Tvyn6MaterialSet& aMaterial, const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp, TDateTime aLieferdatum,
    const QString& aSuchbegriff) const
{
    StringListUpdateGuard guard(aStrings);
    // The result is in list order, not sorted, with the optional empty entry first; note that this
    // method takes the date before the search term while BeschichtungsObjectToList takes them the
    // other way round.
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
    Tvyn6DataBeschichtungSimpleList list;
    BeschichtungsObjectToList(list, aKatalogFormatVerwendungEnum, aMaterial, aBeschichtungsTyp, aSuchbegriff,
                              aLieferdatum);
    for (const Tvyn6DataBeschichtung* coating : list)
        aStrings.Add(coating->GetEDVCode(1));
}

void Tvyn6DataBeschichtungsliste::AlleBeschichtungsnamenToStrings(
    TStringList& aStrings, bool MitLeerstring, TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
    const Tvyn6MaterialSet& aMaterial, const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp, TDateTime aLieferdatum,
    bool aSorted, bool aEdvCodeTabBeschichtungsname, const QString& aSuchbegriff, bool aAddObjects) const
{
    Q_UNUSED(aSorted);  // the names always come sorted
    Tvyn6DataBeschichtungSimpleList list;
    BeschichtungsObjectToList(list, aKatalogFormatVerwendungEnum, aMaterial, aBeschichtungsTyp, aSuchbegriff,
                              aLieferdatum);
    // Equal texts are one entry; with objects, each coating keeps an entry of
    // its own, so a coating that shares its name with another is not lost.
    TStringList sorted(true, aAddObjects ? dupAccept : dupIgnore);
    // The empty entry goes into the sorted list too, so it takes its sorted place, and without
    // objects a coating whose name is empty collapses into it.
    if (MitLeerstring)
        sorted.Add(QString());
    for (Tvyn6DataBeschichtung* coating : list) {
        // With aEdvCodeTabBeschichtungsname each entry reads code, tab, name, for example
        // "AR1\tSuper", so the list sorts by code first.
        const QString name = aEdvCodeTabBeschichtungsname
                                 ? coating->GetEDVCode(1) + u"\t"_s + coating->GetBezeichnung(1, blkLang)
                                 : coating->GetBezeichnung(1, blkLang);
        if (aAddObjects)
            sorted.AddObject(name, coating);
        else
            sorted.Add(name);
    }
    // The result is built in a separate list and copied in one step, so aStrings never holds a
    // half-built list.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    aStrings.AddStrings(sorted);
}

void Tvyn6DataBeschichtungsliste::AlleBeschichtungsEdvCodesAusserhalbLieferdatumToStrings(TStringList& aStrings,
                                                                                         TDateTime aDatum) const
{
    // No format, material or type filter here; every coating whose Lieferbar test fails for aDatum
    // is listed, and a date of 0 goes to Lieferbar as it is.
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->Lieferbar(aDatum))
            aStrings.Add(Items(i)->GetEDVCode(1));
}

void Tvyn6DataBeschichtungsliste::AlleBeschichtungsEdvCodesToStringsCustomOrder(TStringList& aStrings,
                                                                               const TStringList* aEdvVorlage) const
{
    aStrings.Clear();
    QList<std::pair<QString, Tvyn6DataBeschichtung*>> entries;
    // A sorted list puts an equal key before the ones it holds: of equal
    // ids the coating later in the list comes first.
    for (int i = 0; i < Count(); ++i)
        entries.append({IntToZeroPaddedText(Items(i)->CustomSortOrderId(), 10), Items(i)});
    for (const Tvyn6DataBeschichtung* coating : SortedByKey(entries))
        if (aEdvVorlage == nullptr || Contains(*aEdvVorlage, coating->GetEDVCode(1)))
            aStrings.Add(coating->GetEDVCode(1));
}

void Tvyn6DataBeschichtungsliste::AlleBeschichtungsnamenToStringsCustomOrder(
    TStringList& aStrings, bool MitLeerstring, TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
    const Tvyn6MaterialSet& aMaterial, const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp, TDateTime aLieferdatum) const
{
    TStringList codes;
    // First the filtered codes, then those codes in custom order, then a name for each: the
    // filters decide which coatings appear, the custom sort decides where.
    AlleBeschichtungsEdvCodesToStrings(codes, false, aKatalogFormatVerwendungEnum, aMaterial, aBeschichtungsTyp,
                                       aLieferdatum, QString());
    TStringList ordered;
    AlleBeschichtungsEdvCodesToStringsCustomOrder(ordered, &codes);
    // The names in the custom order (not in list order).
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
    // Each code is resolved again by lookup, so among coatings sharing a code only the one the
    // lookup finds supplies the name.
    for (const QString& code : ordered)
        if (const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(code, 1))
            aStrings.Add(coating->GetBezeichnung(1, blkLang));
}

void Tvyn6DataBeschichtungsliste::BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes,
                                                                 TStringList& aBeschichtungsnamen,
                                                                 bool aFarbNamenVerwenden) const
{
    // Walks the coating list, not aEdvCodes, so output follows list order and repeated input codes
    // do not repeat output; a coated colour coating contributes all its colour names instead of
    // its own name when aFarbNamenVerwenden is set.
    aBeschichtungsnamen.Clear();
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataBeschichtung* coating = Items(i);
        if (!Contains(aEdvCodes, coating->GetEDVCode(1)))
            continue;
        if (aFarbNamenVerwenden && coating->Farbe != faKeine)
            coating->FarbListe()->AlleFarbnamenToStrings(aBeschichtungsnamen, false);
        else
            aBeschichtungsnamen.Add(coating->GetBezeichnung(1, blkLang));
    }
}

void Tvyn6DataBeschichtungsliste::BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen,
                                                                 TStringList& aEdvCodes) const
{
    // Walks the coating list, so codes come in list order and every coating whose long name is in
    // the input adds its code, several coatings of one name adding several codes.
    aEdvCodes.Clear();
    for (int i = 0; i < Count(); ++i)
        if (Contains(aBeschichtungsnamen, Items(i)->GetBezeichnung(1, blkLang)))
            aEdvCodes.Add(Items(i)->GetEDVCode(1));
}

void Tvyn6DataBeschichtungsliste::BezeichnungToEdvCodeTabBezeichnung(const TStringList& aBezeichnungen,
                                                                     TStringList& aEdvCodeTabBezeichnungen) const
{
    // One output line per input name, as "code\tname"; an unknown name gives "\tname" with an
    // empty code.
    aEdvCodeTabBezeichnungen.Clear();
    for (const QString& name : aBezeichnungen)
        aEdvCodeTabBezeichnungen.Add(BeschichtungsEdvCodeByName(name, 1, QString()) + u"\t"_s + name);
}

// In place: each entry keeps its text and gets the coating for that code as its object, or nullptr
// when the code is unknown.
void Tvyn6DataBeschichtungsliste::BeschichtungsObjectsToStringsVorgabe(TStringList& aStrings) const
{
    for (int i = 0; i < aStrings.Count(); ++i)
        aStrings.PutObject(i, BeschichtungsObjectByEdvCode(aStrings[i], 1));
}

void Tvyn6DataBeschichtungsliste::BeschichtungsEdvFromFarbEdv(const TStringList& aSlFarbEdv,
                                                              TStringList& aSlBeschichtungsEdv) const
{
    // Sorted, each code once; a colour code that belongs to no coating yields empty text, which is
    // also added once.
    TStringList codes(true, dupIgnore);
    for (const QString& colour : aSlFarbEdv)
        codes.Add(BeschichtungsEdvFromFarbEdv(colour));
    aSlBeschichtungsEdv.Assign(codes.ToQStringList());
}

void Tvyn6DataBeschichtungsliste::AlleFarbnamenToStrings(TStringList& aStrings, bool MitLeerstring,
                                                         TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                         const Tvyn6MaterialSet& aMaterial, bool aSorted,
                                                         TDateTime aLieferdatum) const
{
    // Only coatings with btFarbe pass the type filter, since {btFarbe} is not kAllTypes; their
    // colour names are appended in coating list order, aSorted having no effect.
    Q_UNUSED(aSorted);
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
    Tvyn6DataBeschichtungSimpleList list;
    BeschichtungsObjectToList(list, aKatalogFormatVerwendungEnum, aMaterial, {btFarbe}, QString(), aLieferdatum);
    for (const Tvyn6DataBeschichtung* coating : list)
        coating->FarbListe()->AlleFarbnamenToStrings(aStrings, false);
}

void Tvyn6DataBeschichtungsliste::AlleFarbEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                                            TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                            const Tvyn6MaterialSet& aMaterial,
                                                            TDateTime aLieferdatum) const
{
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
    Tvyn6DataBeschichtungSimpleList list;
    // Same filtering as AlleFarbnamenToStrings, appending colour codes instead of names.
    BeschichtungsObjectToList(list, aKatalogFormatVerwendungEnum, aMaterial, {btFarbe}, QString(), aLieferdatum);
    for (const Tvyn6DataBeschichtung* coating : list)
        coating->FarbListe()->AlleFarbEdvCodesToStrings(aStrings, false);
}

void Tvyn6DataBeschichtungsliste::FarbnamenFromBeschichtungsEDVCodes(const TStringList& aEdvCodes,
                                                                     TStringList& aFarbnamen) const
{
    StringListUpdateGuard guard(aFarbnamen);
    aFarbnamen.Clear();
    // Output follows the order of aEdvCodes; unknown codes add nothing.
    for (const QString& code : aEdvCodes)
        if (const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(code, 1))
            coating->FarbListe()->AlleFarbnamenToStrings(aFarbnamen, false);
}

void Tvyn6DataBeschichtungsliste::FarbnamenFromBeschichtungsEDVCode(const QString& aEdvCode,
                                                                    TStringList& aFarbnamen) const
{
    FarbnamenFromBeschichtungsEDVCodes(TStringList(QStringList{aEdvCode}), aFarbnamen);
}

void Tvyn6DataBeschichtungsliste::FarbnamenFromBeschichtungsNamen(const TStringList& aBeschichtungsnamen,
                                                                  TStringList& aFarbnamen) const
{
    TStringList codes;
    BeschichtungsEdvCodesFromNamen(aBeschichtungsnamen, codes);
    FarbnamenFromBeschichtungsEDVCodes(codes, aFarbnamen);
}

void Tvyn6DataBeschichtungsliste::FarbnamenFromBeschichtungsName(const QString& aText, TStringList& aFarbnamen) const
{
    TStringList names;
    // SetText builds the name list from aText, which then takes the multi-name path.
    names.SetText(aText);
    FarbnamenFromBeschichtungsNamen(names, aFarbnamen);
}

void Tvyn6DataBeschichtungsliste::FarbEDVCodesFromBeschichtungsEDVCodes(const TStringList& aEdvCodes,
                                                                        TStringList& aFarbEDVCodes) const
{
    aFarbEDVCodes.Clear();
    // Output follows the order of aEdvCodes; unknown codes add nothing and existing entries are
    // cleared first.
    for (const QString& code : aEdvCodes)
        if (const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(code, 1))
            coating->FarbListe()->AlleFarbEdvCodesToStrings(aFarbEDVCodes, false);
}

void Tvyn6DataBeschichtungsliste::FarbEDVCodesFromBeschichtungsEDVCode(const QString& aEdvCode,
                                                                       TStringList& aFarbEDVCodes) const
{
    FarbEDVCodesFromBeschichtungsEDVCodes(TStringList(QStringList{aEdvCode}), aFarbEDVCodes);
}

void Tvyn6DataBeschichtungsliste::FarbEdvCodesFromFarbnamen(const TStringList& aFarbnamen,
                                                            TStringList& aFarbEDVCodes) const
{
    aFarbEDVCodes.Clear();
    // One entry per input name, empty for an unknown name, so output index i always belongs to
    // input index i.
    for (const QString& name : aFarbnamen)
        aFarbEDVCodes.Add(FarbEdvCodeFromFarbnamen(name, 1));
}

void Tvyn6DataBeschichtungsliste::FarbFarbnamenFromFarbEdvCodes(const TStringList& aFarbEDVCodes,
                                                                TStringList& aFarbnamen) const
{
    aFarbnamen.Clear();
    // One entry per input code, empty for an unknown code, so the output stays aligned index for
    // index with the input.
    for (const QString& code : aFarbEDVCodes)
        aFarbnamen.Add(FarbFarbnamenFromFarbEdvCode(code));
}

void Tvyn6DataBeschichtungsliste::GruppennamenToStrings(TStringList& aStrings, int aIndex) const
{
    // Sorted, each group name once, empty names skipped.
    TStringList names(true, dupIgnore);
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->GetGruppenBezeichnung(aIndex);
        if (!name.isEmpty())
            names.Add(name);
    }
    aStrings.Assign(names.ToQStringList());
}

void Tvyn6DataBeschichtungsliste::BeschichtungsObjectToListFromOptionCodes(Tvyn6DataBeschichtungSimpleList& aList,
                                                                           const QStringList& aOptionCodes) const
{
    aList.clear();
    // Keeps the order of aOptionCodes; unknown codes are skipped and repeated codes give repeated
    // entries.
    for (const QString& code : aOptionCodes)
        if (Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(code, 1))
            aList.append(coating);
}

void Tvyn6DataBeschichtungsliste::BeschichtungsObjectToListFromOptionGroupId(Tvyn6DataBeschichtungSimpleList* aList,
                                                                             int aOptionGroupId) const
{
    // A null list is rejected here before anything is cleared.
    CheckArgumentNotNil(aList, u"Tvyn6DataBeschichtungsliste.BeschichtungsObjectToListFromOptionGroupId"_s,
                        u"aList"_s);
    aList->clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ContainsOptionGroupId(aOptionGroupId))
            aList->append(Items(i));
}

QList<Tvyn6DataBeschichtung*> Tvyn6DataBeschichtungsliste::AsArray() const
{
    QList<Tvyn6DataBeschichtung*> result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i));
    return result;
}

// ---------------------------------------------------------------------------
// Prices

void Tvyn6DataBeschichtungsliste::ClearFixPreise(int aPreisbezeichnungsId)
{
    // Each coating's own price list removes its fixed prices for this price designation.
    for (int i = 0; i < Count(); ++i)
        Items(i)->BeschichtungsPreisListe()->ClearFixPreise(aPreisbezeichnungsId);
}

void Tvyn6DataBeschichtungsliste::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->BeschichtungsPreisListe()->DeletePreisBezeichnung(aPreisbezeichnungsId);
}

void Tvyn6DataBeschichtungsliste::CheckDoppelteBeschichtungspreise()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->BeschichtungsPreisListe()->CheckDoppelteBeschichtungspreise();
}

// Entries are kept per lens code together with the lookup change count; a stored entry answers
// only while that count is unchanged, so any lookup change makes every older entry miss and
// recomputes on demand.
Tvyn6DataBeschichtungsliste::LensPriceFacts Tvyn6DataBeschichtungsliste::LensPriceFactsByEdvCode(
    const QString& aGlasEdv) const
{
    const quint64 count = LookupChangeCount(Rootvyn6Dataobject());
    if (const LensPriceFacts* known = fLensPriceFacts.Find(aGlasEdv, count)) {
        // CheckCacheHit is handed a fresh computation to compare the stored facts against before
        // they are returned.
        CheckCacheHit("lens price facts", *known, [&] { return LensPriceFactsOf(aGlasEdv); });
        return *known;
    }
    return fLensPriceFacts.Keep(aGlasEdv, count, LensPriceFactsOf(aGlasEdv));
}

// Without a root or when the lens code is unknown, the facts stay default-constructed with Lens
// null and the other fields unset by this method.
Tvyn6DataBeschichtungsliste::LensPriceFacts Tvyn6DataBeschichtungsliste::LensPriceFactsOf(
    const QString& aGlasEdv) const
{
    LensPriceFacts facts;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root != nullptr)
        facts.Lens = root->Glasliste()->GlasObjectByEdvCode(aGlasEdv, 1);
    if (facts.Lens != nullptr) {
        facts.Material = facts.Lens->Material();
        facts.EinMehr = facts.Lens->BeschichtungsEinMehrstaerken();
        // Bonusfaehig is the negation of the effect list's KeinWirkungsbereichBonusfaehig.
        facts.Bonusfaehig = !facts.Lens->WirkungsListe()->KeinWirkungsbereichBonusfaehig();
    }
    return facts;
}

std::optional<double> Tvyn6DataBeschichtungsliste::CoatingPriceForLens(const QString& aBeschEdv,
                                                                        Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                        int aPreisbezeichnungsId,
                                                                        const QString& aGlasEdv) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    // An unknown coating gives no value at all, so callers can tell "no coating" from a price of
    // 0.
    if (coating == nullptr)
        return std::nullopt;
    // The ReadOnlyLookup object lives exactly for the price query below, by its scope.
    const ReadOnlyLookup lookup(Rootvyn6Dataobject());
    return coating->BeschichtungsPreisListe()->PriceForLens(aSphaerischTorisch, aPreisbezeichnungsId, aGlasEdv);
}

std::optional<double> Tvyn6DataBeschichtungsliste::CoatingPriceForKey(const QString& aBeschEdv,
                                                                       const TvynxBeschichtungsPreisRm2Prop& aKey,
                                                                       int aPreisbezeichnungsId) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    if (coating == nullptr)
        return std::nullopt;
    const ReadOnlyLookup lookup(Rootvyn6Dataobject());
    // The key alone selects the price here; the lens code passed on is empty.
    return coating->BeschichtungsPreisListe()->PriceEgalVerwenden(QString(), aKey, aPreisbezeichnungsId);
}

double Tvyn6DataBeschichtungsliste::GetBeschichtungspreisMitGlasEdvValue(const QString& aBeschEdv,
                                                                        Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                        int aPreisbezeichnungsId,
                                                                        const QString& aGlasEdv) const
{
    const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    // Unlike CoatingPriceForLens, an unknown coating yields 0, which looks the same as a real
    // price of 0.
    if (coating == nullptr)
        return 0;
    return coating->BeschichtungsPreisListe()->GetBeschichtungspreisMitGlasEdvValue(aSphaerischTorisch,
                                                                                   aPreisbezeichnungsId, aGlasEdv);
}

double Tvyn6DataBeschichtungsliste::GetBeschichtungspreisMitGlasEdvValue(const QStringList& aBeschEdvArray,
                                                                        Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                        int aPreisbezeichnungsId,
                                                                        const QString& aGlasEdv) const
{
    // Unknown codes add 0, so ["A","X"] with A priced 12.5 and X unknown sums to 12.5.
    double sum = 0;
    for (const QString& code : aBeschEdvArray)
        sum += GetBeschichtungspreisMitGlasEdvValue(code, aSphaerischTorisch, aPreisbezeichnungsId, aGlasEdv);
    return sum;
}

void Tvyn6DataBeschichtungsliste::FillPreiskombinationen(const QStringList& aEdvCodes,
                                                         Tvyn6DataBeschichtungspreisKombinationen& aPreisKombinationen,
                                                         TvynxKatalogFormatVerwendungEnum aFormatVerwendung) const
{
    // Cleared once, then each known coating's price list adds its combinations in the order of
    // aEdvCodes.
    aPreisKombinationen.clear();
    for (const QString& code : aEdvCodes)
        if (const Tvyn6DataBeschichtung* coating = BeschichtungsObjectByEdvCode(code, 1))
            coating->BeschichtungsPreisListe()->FillPreiskombinationen(aPreisKombinationen, aFormatVerwendung, false);
}

void Tvyn6DataBeschichtungsliste::FillPreiskombinationenUniqueStringToStrings(
    const QStringList& aEdvCodes, TStringList& slUniqueString, TvynxKatalogFormatVerwendungEnum aFormatVerwendung) const
{
    Tvyn6DataBeschichtungspreisKombinationen combinations;
    FillPreiskombinationen(aEdvCodes, combinations, aFormatVerwendung);
    // slUniqueString is not cleared; one unique string per combination is appended to what it
    // already holds.
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& record : combinations)
        slUniqueString.Add(record.UniqueString());
}

// ---------------------------------------------------------------------------
// Checks

namespace {

// Each pair of neighbouring lines (sorted) whose first field is equal puts
// both lines into the result.
TStringList DuplicateLines(const TStringList& aSortedLines)
{
    // Identical lines collapse into one entry, so a line found in two neighbouring pairs is
    // reported once.
    TStringList duplicates(true, dupIgnore);
    auto firstField = [](const QString& aLine) { return aLine.section(u'\t', 0, 0); };
    // Relies on the input being sorted so equal first fields sit side by side; three equal fields
    // make pairs (0,1) and (1,2), and the middle line is added twice but kept once.
    for (int i = 1; i < aSortedLines.Count(); ++i)
        if (SameText(firstField(aSortedLines[i - 1]), firstField(aSortedLines[i]))) {
            duplicates.Add(aSortedLines[i - 1]);
            duplicates.Add(aSortedLines[i]);
        }
    return duplicates;
}

} // namespace

bool Tvyn6DataBeschichtungsliste::DoppelteFarbnamenFehlerVorhanden(TStringList& aProtokoll) const
{
    aProtokoll.Clear();
    // A sorted list without duplicates drops lines identical in all four fields, so two colours
    // equal in name, code and coating count once and are not reported.
    TStringList lines(true, dupIgnore);
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataBeschichtung* coating = Items(i);
        for (int c = 0; c < coating->FarbListe()->Count(); ++c) {
            const Tvyn6DataFarbe* colour = coating->FarbListe()->Items(c);
            // The colour name comes first so DuplicateLines compares colour names, for example
            // "Blau\tSun\tB1\tS1".
            lines.Add(colour->GetBezeichnung(1) + u"\t"_s + coating->GetBezeichnung(1, blkLang) + u"\t"_s
                      + colour->GetEDVCode(1) + u"\t"_s + coating->GetEDVCode(1));
        }
    }
    for (const QString& line : DuplicateLines(lines)) {
        const QStringList f = line.split(u'\t');
        // That line is reported as "Blau (S1 Sun)": colour name, then coating code and coating
        // name.
        aProtokoll.Add(f[0] + u" ("_s + f[3] + u" "_s + f[1] + u")"_s);
    }
    return aProtokoll.Count() > 0;
}

bool Tvyn6DataBeschichtungsliste::DoppelteFarbEdvCodeFehlerVorhanden(TStringList& aProtokoll) const
{
    aProtokoll.Clear();
    TStringList lines(true, dupIgnore);
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataBeschichtung* coating = Items(i);
        for (int c = 0; c < coating->FarbListe()->Count(); ++c) {
            const Tvyn6DataFarbe* colour = coating->FarbListe()->Items(c);
            // The colour code comes first here, so DuplicateLines compares colour codes and
            // reports "code (coating code coating name)".
            lines.Add(colour->GetEDVCode(1) + u"\t"_s + coating->GetEDVCode(1) + u"\t"_s + colour->GetBezeichnung(1)
                      + u"\t"_s + coating->GetBezeichnung(1, blkLang));
        }
    }
    for (const QString& line : DuplicateLines(lines)) {
        const QStringList f = line.split(u'\t');
        aProtokoll.Add(f[0] + u" ("_s + f[1] + u" "_s + f[3] + u")"_s);
    }
    return aProtokoll.Count() > 0;
}

bool Tvyn6DataBeschichtungsliste::DoppelteZuschlagUndFarbEdvCodeFehlerVorhanden(TStringList& aProtokoll) const
{
    // aProtokoll is not cleared here, unlike the two checks above, so findings are appended to
    // what it holds.
    TStringList codes;
    for (int i = 0; i < Count(); ++i)
        codes.Add(Items(i)->GetEDVCode(1));
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataBeschichtung* coating = Items(i);
        const Tvyn6DataFarbListe& colours = *coating->FarbListe();
        // Coatings without colours, or whose single colour carries the coating's own code, are
        // skipped; a coating with colours B1 and S1 where S1 is also a coating code is reported.
        if (colours.Count() == 0
            || (colours.Count() == 1 && SameText(colours.Items(0)->GetEDVCode(1), coating->GetEDVCode(1))))
            continue;
        // The coating code is added once for each of its colours that hits any coating code, its
        // own included, so one coating can appear several times.
        for (int c = 0; c < colours.Count(); ++c)
            if (Contains(codes, colours.Items(c)->GetEDVCode(1)))
                aProtokoll.Add(coating->GetEDVCode(1));
    }
    return aProtokoll.Count() > 0;
}

bool Tvyn6DataBeschichtungsliste::NewOptionCodeIsValid(const QString& aEdvCode, int aBezeichnungsNr) const
{
    // Numbers below 1 are never valid and an empty code is refused for designation 1. For higher
    // numbers an empty code passes only if no coating has an empty code at that number, since
    // SameText treats two empty texts as equal.
    if (aBezeichnungsNr < 1 || (aBezeichnungsNr == 1 && aEdvCode.isEmpty()))
        return false;
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GetEDVCode(aBezeichnungsNr), aEdvCode))
            return false;
    return true;
}

bool Tvyn6DataBeschichtungsliste::NewOptionNameIsValid(const QString& aname, int aBezeichnungsNr,
                                                       TBezeichnungLangKurz aLangKurz) const
{
    Q_UNUSED(aLangKurz);  // the long designations are compared
    // Same rules as NewOptionCodeIsValid, applied to the long designation whatever aLangKurz says.
    if (aBezeichnungsNr < 1 || (aBezeichnungsNr == 1 && aname.isEmpty()))
        return false;
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GetBezeichnung(aBezeichnungsNr, blkLang), aname))
            return false;
    return true;
}

void Tvyn6DataBeschichtungsliste::FillTj9FehlerinfoToStrings(Tvyn6DataAdresse* aAdresse,
                                                             TStringList& aFehlerInfo) const
{
    StringListUpdateGuard guard(aFehlerInfo);
    Tvyn6DataBeschichtungSimpleList list;
    // Every format, material and type and no delivery date, so no coating is filtered out before
    // the address check.
    BeschichtungsObjectToList(list, kfTj9Rm2, kRealMaterials, kAllTypes, QString(), 0);
    const Tvyn6DataLieferbareBeschichtungen* deliverable =
        aAdresse != nullptr ? aAdresse->LieferbareBeschichtungenMitExportgruppenupdate() : nullptr;
    // A null address, or one without deliverable coatings, lets every coating add its info;
    // aFehlerInfo is appended to, not cleared.
    for (const Tvyn6DataBeschichtung* coating : list)
        if (deliverable == nullptr || deliverable->IsBeschichtungsEdvCodeLieferbar(coating->GetEDVCode(1)))
            coating->FillTj9FehlerinfoToStrings(aFehlerInfo);
}

void Tvyn6DataBeschichtungsliste::FillOrderOptionsRm2ZuweisungRecList(
    Tvyn6DataOrderOptionsRm2ZuweisungRecData& aData) const
{
    vynxFillOrderOptionsRm2ZuweisungRecList(OrderOptionProducts(), aData);
}

QList<OrderOptionProductView*> Tvyn6DataBeschichtungsliste::OrderOptionProducts() const
{
    return vynxOrderOptionProductsOf(*this);
}

void Tvyn6DataBeschichtungsliste::DoSortCustomSortOrderId()
{
    // The sort is handed to the first coating; an empty list does nothing.
    if (Count() > 0)
        Items(0)->DoSortCustomSortOrderId();
}

// ---------------------------------------------------------------------------
// The root's services

Tvyn6DataBeschichtungsliste* CoatingListOfRoot::List() const
{
    // Null when there is no root; OrderOptionProducts is the one method below that checks for
    // this.
    return fRoot != nullptr ? fRoot->Beschichtungsliste() : nullptr;
}

void CoatingListOfRoot::AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                                           TvynxKatalogFormatVerwendungEnum aKatalogFormat,
                                                           const Tvyn6MaterialSet& aMaterial,
                                                           const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
                                                           TDateTime aLieferdatum, const QString& aSuchbegriff) const
{
    List()->AlleBeschichtungsEdvCodesToStrings(aStrings, MitLeerstring, aKatalogFormat, aMaterial, aBeschichtungsTyp,
                                               aLieferdatum, aSuchbegriff);
}

std::optional<CoatingRuleRecord> CoatingListOfRoot::BeschichtungFuerKombination(const QString& aEdvCode) const
{
    // The record takes the code as stored on the coating, not as passed, and turns each enum
    // setting into a bool that is true for any choice other than its "none" value.
    const Tvyn6DataBeschichtung* coating = List()->BeschichtungsObjectByEdvCode(aEdvCode, 1);
    if (coating == nullptr)
        return std::nullopt;
    CoatingRuleRecord record;
    record.EdvCode = coating->GetEDVCode(1);
    record.Entspiegelung = coating->Entspiegelung != etkeine;
    record.Phototrop = coating->Phototrop;
    record.Hart = coating->Hart != hasNein;
    record.Clean = coating->Clean != clsNein;
    record.UV = coating->UV;
    record.Verspiegelung = coating->Verspiegelung;
    record.AbweichenderDurchmesser = coating->AbweichendeDurchmesser != aduNein;
    return record;
}

bool CoatingListOfRoot::ZusammenLieferbar(const QString& aBeschEdv1, const QString& aBeschEdv2) const
{
    const Tvyn6DataBeschichtung* coating1 = List()->BeschichtungsObjectByEdvCode(aBeschEdv1, 1);
    const Tvyn6DataBeschichtung* coating2 = List()->BeschichtungsObjectByEdvCode(aBeschEdv2, 1);
    // A code that names no coating counts as compatible, so the result is false only when both
    // coatings exist and ZusammenLieferbar says no.
    return coating1 == nullptr || coating2 == nullptr || coating1->ZusammenLieferbar(*coating2);
}

void CoatingListOfRoot::BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aBeschichtungsnamen,
                                                       bool aFarbNamenVerwenden) const
{
    List()->BeschichtungsnamenFromEdvCodes(aEdvCodes, aBeschichtungsnamen, aFarbNamenVerwenden);
}

void CoatingListOfRoot::BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen,
                                                       TStringList& aEdvCodes) const
{
    List()->BeschichtungsEdvCodesFromNamen(aBeschichtungsnamen, aEdvCodes);
}

QString CoatingListOfRoot::BeschichtungsNameByEdvCode(const QString& aEdvCode) const
{
    return List()->BeschichtungsNameByEdvCode(aEdvCode);
}

QString CoatingListOfRoot::FarbFarbnamenFromFarbEdvCode(const QString& aFarbEdvCode) const
{
    return List()->FarbFarbnamenFromFarbEdvCode(aFarbEdvCode);
}

void CoatingListOfRoot::FarbEDVCodesFromBeschichtungsEDVCodes(const TStringList& aBeschichtungsEdvCodes,
                                                              TStringList& aFarbEdvCodes) const
{
    List()->FarbEDVCodesFromBeschichtungsEDVCodes(aBeschichtungsEdvCodes, aFarbEdvCodes);
}

void CoatingListOfRoot::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    List()->DeletePreisBezeichnung(aPreisbezeichnungsId);
}

void CoatingListOfRoot::CreatePrismaCylinder(bool aForce)
{
    List()->CreatePrismaCylinder(aForce);
}

void CoatingListOfRoot::CheckDoppelteBeschichtungspreise()
{
    List()->CheckDoppelteBeschichtungspreise();
}

void CoatingListOfRoot::ReorgToTJ9OptionPriceGroupMatching()
{
    List()->ReorgToTJ9OptionPriceGroupMatching();
}

void CoatingListOfRoot::FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse, TStringList& aFehlerInfo) const
{
    // The list method takes a non-const address pointer, hence the cast; the address itself is
    // only passed on.
    List()->FillTj9FehlerinfoToStrings(const_cast<Tvyn6DataAdresse*>(&aAdresse), aFehlerInfo);
}

QList<OrderOptionProductView*> CoatingListOfRoot::OrderOptionProducts() const
{
    const Tvyn6DataBeschichtungsliste* list = List();
    return list != nullptr ? list->OrderOptionProducts() : QList<OrderOptionProductView*>();
}

LensPricingView* PricingLookupOfRoot::GlasByEdvCode(const QString& aEdvCode) const
{
    // Trims both ends here, whereas the coating code lookup trims only trailing spaces.
    Tvyn6DataGlas* lens = fRoot->Glasliste()->GlasObjectByEdvCode(aEdvCode.trimmed(), 1);
    return lens != nullptr ? lens->PricingView() : nullptr;
}

QString PricingLookupOfRoot::GlasEdvCodeByName(const QString& aName, int aBezeichnungsNr,
                                               TBezeichnungLangKurz aLangKurz) const
{
    return fRoot->Glasliste()->GlasEdvCodeByName(aName, aBezeichnungsNr, aLangKurz);
}

QList<LensPricingView*> PricingLookupOfRoot::LensesOfAllCodes(const LensListServices& aLenses) const
{
    // The argument is ignored; lenses always come from the root's lens list.
    Q_UNUSED(aLenses);
    QList<LensPricingView*> result;
    const QList<Tvyn6DataGlas*> lenses = fRoot->Glasliste()->LensesOfOwnCodes();
    result.reserve(lenses.size());
    for (Tvyn6DataGlas* lens : lenses)
        result.append(lens->PricingView());
    return result;
}

QList<CoatingPricingView*> PricingLookupOfRoot::CoatingsOfAllCodes(const CoatingListServices& aCoatings) const
{
    Q_UNUSED(aCoatings);
    const QList<Tvyn6DataBeschichtung*> coatings = fRoot->Beschichtungsliste()->CoatingsOfOwnCodes();
    // The list is built from the range, converting each coating pointer to CoatingPricingView*.
    return QList<CoatingPricingView*>(coatings.begin(), coatings.end());
}

CoatingPricingView* PricingLookupOfRoot::BeschichtungByEdvCode(const QString& aEdvCode) const
{
    // The coating pointer converts to the view type on return; nullptr when the code is unknown.
    return fRoot->Beschichtungsliste()->BeschichtungsObjectByEdvCode(aEdvCode, 1);
}

QString PricingLookupOfRoot::BeschichtungsEdvCodeByName(const QString& aName) const
{
    return fRoot->Beschichtungsliste()->BeschichtungsEdvCodeByName(aName, 1, QString());
}

namespace {

// (old code, new code) of the substitutions of a list that replace a code.
template <typename List>
QList<QPair<QString, QString>> CodeErsetzungen(const List& aList)
{
    // Only substitutions of type csaCodeErsetzen are listed, each paired with the new code
    // GetCodeSubst gives for its old code, in the order AllOldCodesToStrings returns them.
    TStringList oldCodes;
    aList.AllOldCodesToStrings(oldCodes, csaCodeErsetzen);
    QList<QPair<QString, QString>> result;
    for (int i = 0; i < oldCodes.Count(); ++i)
        result.append({oldCodes[i], aList.GetCodeSubst(oldCodes[i])});
    return result;
}

} // namespace

QList<QPair<QString, QString>> PricingLookupOfRoot::GlasCodeErsetzungen() const
{
    return CodeErsetzungen(*fRoot->CodeSubstGlasList());
}

QList<QPair<QString, QString>> PricingLookupOfRoot::BeschichtungCodeErsetzungen() const
{
    return CodeErsetzungen(*fRoot->CodeSubstBeschList());
}
