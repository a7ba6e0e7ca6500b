/*
 * Tests lenses against a filter record and builds filtered, sorted lens lists from it.
 * Tvyn6DataGlasFilterRec holds the criteria: empty Tj9 lists and the full Rm2 sets mean no
 * restriction. Tvyn6DataGlas::GlasFilterIsValid applies every criterion to one lens.
 * Tvyn6DataGlasliste runs that test over its items, sorts the result and turns it into text lines.
 * Tvyn6DataGlasSimpleList adds set-like edits and bulk changes on lens pointers it does not own.
 * The custom-sort part renumbers CustomSortOrderId across the parent list, then spreads it into
 * the optimised numbers, with a separate merging scheme for lists of 1000 or more.
 */
#include "model/lenses/lens_filter.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_editing.h"
#include "model/lenses/lens_list.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// Filter record

void Tvyn6DataGlasFilterRec::Clear()
{
    // Rm2 sets start full and the Tj9 lists empty, so a cleared record lets every lens through
    // those tests.
    Rm2EinMehrstaerken = {emEinstaerken, emEinstaerkenExtended, emBifo, emTrifo, emGleitsicht, emOffice};
    Tj9EinMehrstaerken.clear();
    Rm2Material = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};
    Tj9Material.clear();
    OhneTj9LensGroup = false;
    Tj9LensGroups.clear();
    BrechungsIndex = 0;
    Lieferdatum = 0;
    LagerglasFilter = lgfAlleGlaeser;
    OhneGlasEDV.clear();
    Sortierung = soNoSort;
    Suchbegriff.clear();
    SucheInBezeichnungNr.Clear();
    SucheInGlasCodeNr.Clear();
    // Searching covers designation and code numbers 1 through 10 until SetFromaSuchFilteroptionen
    // narrows them.
    for (int nr = 1; nr <= 10; ++nr) {
        SucheInBezeichnungNr.Include(nr);
        SucheInGlasCodeNr.Include(nr);
    }
    UseSpaceSeparatedFilterstring = true;
    QuickIndex.Clear();
}

Tvyn6DataGlasFilterRec Tvyn6DataGlasFilterRec::create()
{
    return Tvyn6DataGlasFilterRec();
}

// Only the two Rm2 sets are replaced; every other field keeps its default-constructed value.
Tvyn6DataGlasFilterRec Tvyn6DataGlasFilterRec::create(const Tvyn6EinmehrstaerkenSet& aRm2EinMehrstaerken,
                                                      const Tvyn6MaterialSet& aRm2Material)
{
    Tvyn6DataGlasFilterRec result;
    result.Rm2EinMehrstaerken = aRm2EinMehrstaerken;
    result.Rm2Material = aRm2Material;
    return result;
}

Tvyn6DataGlasFilterRec Tvyn6DataGlasFilterRec::create(const Tvyn6MaterialSet& aMaterial,
                                                      const Tvyn6EinmehrstaerkenSet& aEinMehrstaerken,
                                                      double aBrechungsIndex, const QString& aFilterstring,
                                                      const TVyn6SuchFilteroptionenBezeichnungCode& aSuchFilteroptionen,
                                                      bool aUseSpaceSeparatedFilterstring)
{
    Tvyn6DataGlasFilterRec result;
    result.Rm2Material = aMaterial;
    result.Rm2EinMehrstaerken = aEinMehrstaerken;
    result.BrechungsIndex = aBrechungsIndex;
    result.Suchbegriff = aFilterstring;
    // The search sets are replaced, not merged. Only designations 1 to 3 and code 1 can be chosen,
    // so Bezeichnung2 and EdvCode1 alone give designations {2} and codes {1}.
    result.SetFromaSuchFilteroptionen(aSuchFilteroptionen);
    result.UseSpaceSeparatedFilterstring = aUseSpaceSeparatedFilterstring;
    return result;
}

Tvyn6DataGlasFilterRec Tvyn6DataGlasFilterRec::createTj9Material(const QList<int>& aTj9Material)
{
    Tvyn6DataGlasFilterRec result;
    result.Tj9Material = aTj9Material;
    return result;
}

Tvyn6DataGlasFilterRec Tvyn6DataGlasFilterRec::createTj9LensGroups(const QList<int>& aTj9LensGroups)
{
    Tvyn6DataGlasFilterRec result;
    result.Tj9LensGroups = aTj9LensGroups;
    return result;
}

void Tvyn6DataGlasFilterRec::SetFromaSuchFilteroptionen(
    const TVyn6SuchFilteroptionenBezeichnungCode& aSuchFilteroptionen)
{
    SucheInBezeichnungNr.Clear();
    if (aSuchFilteroptionen.Bezeichnung1)
        SucheInBezeichnungNr.Include(1);
    if (aSuchFilteroptionen.Bezeichnung2)
        SucheInBezeichnungNr.Include(2);
    if (aSuchFilteroptionen.Bezeichnung3)
        SucheInBezeichnungNr.Include(3);
    SucheInGlasCodeNr.Clear();
    if (aSuchFilteroptionen.EdvCode1)
        SucheInGlasCodeNr.Include(1);
}

bool Tvyn6DataGlasFilterRec::ContainsTj9Material(int aMaterialEigenschaftId) const
{
    // An empty list accepts any id, 0 included; GlasFilterIsValid rejects 0 itself before calling
    // this.
    return Tj9Material.isEmpty() || Tj9Material.contains(aMaterialEigenschaftId);
}

bool Tvyn6DataGlasFilterRec::ContainsTj9EinMehrstaerken(int aFocalGroupId) const
{
    return Tj9EinMehrstaerken.isEmpty() || Tj9EinMehrstaerken.contains(aFocalGroupId);
}

bool Tvyn6DataGlasFilterRec::ContainsTj9LensGroup(const QList<int>& aLensgroupIds) const
{
    // With a filter set, at least one shared id is needed, so a lens with no lens groups fails,
    // because any_of over an empty list is false.
    if (Tj9LensGroups.isEmpty())
        return true;
    return std::any_of(aLensgroupIds.begin(), aLensgroupIds.end(),
                       [this](int aId) { return Tj9LensGroups.contains(aId); });
}

// ---------------------------------------------------------------------------
// The lens's filter test

bool Tvyn6DataGlas::GlasFilterIsValid(const Tvyn6DataGlasFilterRec& aGlasFilter) const
{
    // An empty QuickIndex in the filter skips this test; otherwise the lens's index must share at
    // least one entry with it.
    if (!aGlasFilter.QuickIndex.IsEmpty() && !vynxQuickIndexSetIntersects(aGlasFilter.QuickIndex, QuickIndex()))
        return false;
    if (!aGlasFilter.Rm2EinMehrstaerken.Contains(EinMehrstaerken()) || !aGlasFilter.Rm2Material.Contains(Material()))
        return false;
    // A lens without material property or focal group fails a non-empty list.
    const int materialId = MaterialEigenschaft() ? fMaterialEigenschaftId : 0;
    const int focalGroupId = FocalGroup() ? fFocalGroupId : 0;
    if (!aGlasFilter.Tj9Material.isEmpty() && (materialId == 0 || !aGlasFilter.ContainsTj9Material(materialId)))
        return false;
    if (!aGlasFilter.Tj9EinMehrstaerken.isEmpty()
        && (focalGroupId == 0 || !aGlasFilter.ContainsTj9EinMehrstaerken(focalGroupId)))
        return false;
    // OhneTj9LensGroup admits only lenses with no lens group and ignores Tj9LensGroups completely.
    if (aGlasFilter.OhneTj9LensGroup) {
        if (LensGroupIdCount() > 0)
            return false;
    } else if (!aGlasFilter.ContainsTj9LensGroup(LensGroupIds()->IdList())) {
        return false;
    }
    if (!IsBrechnungsIndexOrValueIsZero(aGlasFilter.BrechungsIndex) || !Lieferbar(aGlasFilter.Lieferdatum)
        || !LagerglasFilterisValid(aGlasFilter.LagerglasFilter))
        return false;
    // Code 1 is compared with each excluded code through SameTextAscii, not exactly.
    if (!aGlasFilter.OhneGlasEDV.isEmpty()) {
        const QString code = GlasEdvCode1();
        for (const QString& excluded : aGlasFilter.OhneGlasEDV)
            if (SameTextAscii(excluded, code))
                return false;
    }
    // An empty search term passes. Otherwise a hit in the long or short designations or in the
    // codes, within the chosen numbers, is enough.
    if (aGlasFilter.Suchbegriff.isEmpty())
        return true;
    return BezeichnungContainsSearchtext(aGlasFilter.Suchbegriff, aGlasFilter.UseSpaceSeparatedFilterstring,
                                         aGlasFilter.SucheInBezeichnungNr, {blkLang, blkKurz})
           || GlasCodeContainsSearchtext(aGlasFilter.Suchbegriff, aGlasFilter.UseSpaceSeparatedFilterstring,
                                         aGlasFilter.SucheInGlasCodeNr);
}

// ---------------------------------------------------------------------------
// Simple list

void Tvyn6DataGlasSimpleList::Assign(const QList<Tvyn6DataGlas*>& aSource)
{
    const QList<Tvyn6DataGlas*> copy = aSource;  // the source may be this list
    clear();
    append(copy);
}

void Tvyn6DataGlasSimpleList::AddItems(const QList<Tvyn6DataGlas*>& aSource)
{
    // The set stops both lenses already held and repeats within aSource, so [a] plus [a, b, b]
    // gives [a, b], in source order.
    const QList<Tvyn6DataGlas*> copy = aSource;
    QSet<Tvyn6DataGlas*> held(begin(), end());
    for (Tvyn6DataGlas* lens : copy)
        if (!held.contains(lens)) {
            append(lens);
            held.insert(lens);
        }
}

void Tvyn6DataGlasSimpleList::RemoveItems(const QList<Tvyn6DataGlas*>& aSource)
{
    const QList<Tvyn6DataGlas*> copy = aSource;
    // removeOne drops one occurrence per entry, so removing [a] from [a, a, b] leaves [a, b].
    for (Tvyn6DataGlas* lens : copy)
        removeOne(lens);
}

void Tvyn6DataGlasSimpleList::IntersectItems(const QList<Tvyn6DataGlas*>& aSource)
{
    const QSet<Tvyn6DataGlas*> keep(aSource.begin(), aSource.end());
    // The order and any duplicates of this list are kept; only the membership in aSource counts.
    removeIf([&keep](Tvyn6DataGlas* aLens) { return !keep.contains(aLens); });
}

void Tvyn6DataGlasSimpleList::SortBy(Tvyn6DataGlasListeSortOption aSortOption)
{
    // Each sort is stable, so lenses with equal keys keep their current relative order.
    switch (aSortOption) {
    case soNoSort:
        return;
    case soSortByGlasCode:
        std::stable_sort(begin(), end(), [](const Tvyn6DataGlas* aA, const Tvyn6DataGlas* aB) {
            return CompareTextAscii(aA->GlasEdvCode1(), aB->GlasEdvCode1()) < 0;
        });
        return;
    case soSortByBezeichnung:
        std::stable_sort(begin(), end(), [](const Tvyn6DataGlas* aA, const Tvyn6DataGlas* aB) {
            return CompareTextAscii(aA->GlasBezeichnungLang1(), aB->GlasBezeichnungLang1()) < 0;
        });
        return;
    case soSortByCustomSortOrder:
        std::stable_sort(begin(), end(), [](const Tvyn6DataGlas* aA, const Tvyn6DataGlas* aB) {
            return aA->CustomSortOrderId() < aB->CustomSortOrderId();
        });
        return;
    }
    // Reached only for a value none of the cases above returns on.
    RaiseUnhandledCaseItem(u"Tvyn6DataGlasSimpleList.SortBy"_s, u"aSortOption"_s);
}

void Tvyn6DataGlasSimpleList::GlasCodesToStrings(TStringList& aStrings, int aGlasCodeIndex) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (const Tvyn6DataGlas* lens : *this)
        aStrings.Add(lens->GetEDVCode(aGlasCodeIndex));
}

QStringList Tvyn6DataGlasSimpleList::GlasCodesAsArray() const
{
    QStringList result;
    for (const Tvyn6DataGlas* lens : *this)
        result.append(lens->GlasEdvCode1());
    return result;
}

// The value is stored as given, with no ColorToPacked conversion as in the bulk edit.
void Tvyn6DataGlasSimpleList::SetMarkerFarbe(quint32 aMarkerFarbe)
{
    for (Tvyn6DataGlas* lens : *this)
        lens->EditorListenFarbe = aMarkerFarbe;
}

void Tvyn6DataGlasSimpleList::AssignBulkEditData(const TvynxGlasBulkEditData& aData)
{
    for (Tvyn6DataGlas* lens : *this)
        lens->AssignBulkEditData(aData);
}

// ---------------------------------------------------------------------------
// Lists by filter

void Tvyn6DataGlasliste::GlasObjectToList(Tvyn6DataGlasSimpleList& aList,
                                          const Tvyn6DataGlasFilterRec& aFilter) const
{
    aList.clear();
    // Filtered in the list's own order, then sorted by the record's Sortierung.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GlasFilterIsValid(aFilter))
            aList.append(Items(i));
    aList.SortBy(aFilter.Sortierung);
}

void Tvyn6DataGlasliste::GlasBezeichnungenToStrings(TStringList& aStrings, const Tvyn6DataGlasFilterRec& aFilter,
                                                    int aBezeichnungsIndex, TBezeichnungLangKurz aLangKurz,
                                                    bool aMitLeerstring, bool aEdvCodeTabGlasname,
                                                    bool aAddObjects) const
{
    Tvyn6DataGlasSimpleList lenses;
    GlasObjectToList(lenses, aFilter);
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // The empty first line shifts every lens line down by one.
    if (aMitLeerstring)
        aStrings.Add(QString());
    for (Tvyn6DataGlas* lens : lenses) {
        QString line = lens->GetBezeichnung(aBezeichnungsIndex, aLangKurz);
        // The same number picks both the code and the designation, joined by a tab.
        if (aEdvCodeTabGlasname)
            line = lens->GetEDVCode(aBezeichnungsIndex) + u"\t"_s + line;
        if (aAddObjects)
            aStrings.AddObject(line, lens);
        else
            aStrings.Add(line);
    }
}

void Tvyn6DataGlasliste::GlasBezeichnungenToStrings(TStringList& aStrings, const Tvyn6DataGlasFilterRec& aFilter,
                                                    int aBezeichnungsIndex, TBezeichnungLangKurz aLangKurz,
                                                    bool aMitLeerstring) const
{
    GlasBezeichnungenToStrings(aStrings, aFilter, aBezeichnungsIndex, aLangKurz, aMitLeerstring, false, false);
}

void Tvyn6DataGlasliste::GlasBezeichnungenToStrings(TStringList& aStrings, bool aMitLeerstring) const
{
    // A default filter record, designation 1 in its long form.
    GlasBezeichnungenToStrings(aStrings, Tvyn6DataGlasFilterRec(), 1, blkLang, aMitLeerstring);
}

// ---------------------------------------------------------------------------
// Custom order

void Tvyn6DataGlas::SetCustomSortOrderId(int aValue)
{
    fCustomSortOrderId = aValue;
    // Setting one lens renumbers its whole parent list.
    DoSortCustomSortOrderId();
}

void Tvyn6DataGlas::DoSortCustomSortOrderId()
{
    Tvyn6DataGlasliste* list = ParentGlasliste();
    if (list == nullptr || !list->CustomSortOrderIdCanResort())
        return;
    // While the flag is false, nested calls stop at the check above. It is set back to true on
    // both the normal and the exception path.
    list->SetCustomSortOrderIdCanResort(false);
    struct Entry {
        qint64 Key;
        int Index;
        Tvyn6DataGlas* Lens;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        Tvyn6DataGlas* lens = list->Items(i);
        // The lens being set gets the lower key among equal ids. For example, A=0, B=1, C=2 with C
        // set to 0 give keys A=1, B=11, C=0, so the order is C, A, B and the new ids are C=0, A=1,
        // B=2.
        entries.push_back({qint64(lens->fCustomSortOrderId) * 10 + (lens == this ? 0 : 1), i, lens});
    }
    // Of equal keys the lens later in the list comes first.
    std::sort(entries.begin(), entries.end(), [](const Entry& aA, const Entry& aB) {
        return aA.Key != aB.Key ? aA.Key < aB.Key : aA.Index > aB.Index;
    });
    // Ids become 0 to n-1 by sorted position, so gaps and duplicates vanish.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].Lens->fCustomSortOrderId = int(i);
    try {
        // The optimised numbers are rebuilt with no address, so every lens takes part.
        list->DoSortCustomSortOrderIdOptimized(nullptr);
    } catch (...) {
        list->SetCustomSortOrderIdCanResort(true);
        throw;
    }
    list->SetCustomSortOrderIdCanResort(true);
}

void Tvyn6DataGlas::DoSortCustomSortOrderIdOptimized(const Tvyn6DataAdresse* aAdresse)
{
    Tvyn6DataGlasliste* list = ParentGlasliste();
    // Unlike DoSortCustomSortOrderId, which returns quietly, a lens without a parent list raises
    // here.
    if (list == nullptr)
        throw Exception(u"Tvyn6DataGlas.DoSortCustomSortOrderIdOptimized -> ParentGlasliste = NIL"_s);
    list->DoSortCustomSortOrderIdOptimized(aAdresse);
}

void Tvyn6DataGlasliste::DoSortCustomSortOrderId()
{
    // The lens method renumbers the whole parent list, so starting from the first item is enough.
    // An empty list does nothing.
    if (Count() > 0)
        Items(0)->DoSortCustomSortOrderId();
}

void Tvyn6DataGlasliste::DoSortCustomSortOrderIdOptimized(const Tvyn6DataAdresse* aAdresse)
{
    QList<Tvyn6DataGlas*> lenses;
    const Tvyn6DataLieferbareGlaeser* deliverable =
        aAdresse != nullptr ? const_cast<Tvyn6DataAdresse*>(aAdresse)->LieferbareGlaeserMitExportgruppenUpdate()
                            : nullptr;
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataGlas* lens = Items(i);
        if (deliverable == nullptr || deliverable->IsGlasEdvCodeLieferbar(lens->GlasEdvCode1()))
            lenses.append(lens);
        else
            lens->SetCustomSortOrderIdOptimized(0);
    }
    std::stable_sort(lenses.begin(), lenses.end(), [](const Tvyn6DataGlas* aA, const Tvyn6DataGlas* aB) {
        return aA->CustomSortOrderId() < aB->CustomSortOrderId();
    });
    // Below 1000 lenses each gets its position; from 1000 on, lenses are merged so that they share
    // numbers.
    if (lenses.size() < 1000)
        DoSortCustomSortOrderIdOptimizedBis999Items(lenses);
    else
        DoSortCustomSortOrderIdOptimizedAb1000Items(lenses);
}

void Tvyn6DataGlasliste::DoSortCustomSortOrderIdOptimizedBis999Items(const QList<Tvyn6DataGlas*>& aList)
{
    if (aList.size() >= 1000)
        throw Exception(u"Tvyn6DataGlasliste.DoSortCustomSortOrderIdOptimizedBis999Items -> Liste hat mehr als 999 Items"_s);
    // Numbers are 0 to n-1 in the order of aList.
    for (qsizetype i = 0; i < aList.size(); ++i)
        aList[i]->SetCustomSortOrderIdOptimized(int(i));
}

void Tvyn6DataGlasliste::DoSortCustomSortOrderIdOptimizedAb1000Items(const QList<Tvyn6DataGlas*>& aList)
{
    if (aList.size() < 1000)
        throw Exception(u"Tvyn6DataGlasliste.DoSortCustomSortOrderIdOptimizedAb1000Items -> Liste hat weniger als 1000 Items"_s);
    // Deleting from the working list only ever removes the element at the
    // walking position, so the walks go over the positions of the list
    // before each pass and skip what was deleted (linear, not quadratic).
    QList<QPair<Tvyn6DataGlas*, Tvyn6DataGlas*>> pairs;  // (kept, merged)
    qsizetype remaining = aList.size();
    // Pass 1: neighbours whose names differ only in their last word.
    QList<Tvyn6DataGlas*> w;
    w.reserve(aList.size());
    {
        std::vector<bool> merged(size_t(aList.size()), false);
        qsizetype upper = aList.size() - 1;  // the nearest lens above the walk that stays
        // Walking from the end, a lens is merged into the nearest kept lens above it when both
        // long designations match up to their last blank. For example, "X 1.5", "X 1.6" and "X
        // 1.67" in a row all merge into the last of them. Merging stops as soon as fewer than 1000
        // lenses remain.
        for (qsizetype i = aList.size() - 2; i >= 0 && remaining >= 1000; --i) {
            if (SameTextAscii(TextBeforeLastBlank(aList[upper]->GlasBezeichnungLang1()),
                              TextBeforeLastBlank(aList[i]->GlasBezeichnungLang1()))) {
                pairs.append(qMakePair(aList[upper], aList[i]));
                merged[size_t(i)] = true;
                --remaining;
            } else {
                upper = i;
            }
        }
        // w keeps the unmerged lenses in their original order.
        for (qsizetype i = 0; i < aList.size(); ++i)
            if (!merged[size_t(i)])
                w.append(aList[i]);
    }
    // Pass 2: every second lens from the end into its upper neighbour.
    {
        std::vector<bool> merged(size_t(w.size()), false);
        // Lenses n-2, n-4 and so on of w merge into their upper neighbour, which this pass never
        // merges, again stopping below 1000.
        for (qsizetype i = w.size() - 2; i >= 0 && remaining >= 1000; i -= 2) {
            pairs.append(qMakePair(w[i + 1], w[i]));
            merged[size_t(i)] = true;
            --remaining;
        }
        QList<Tvyn6DataGlas*> kept;
        kept.reserve(remaining);
        for (qsizetype i = 0; i < w.size(); ++i)
            if (!merged[size_t(i)])
                kept.append(w[i]);
        w.swap(kept);
    }
    // If even both passes leave 1000 or more, every lens gets number 1.
    if (w.size() >= 1000) {
        for (Tvyn6DataGlas* lens : aList)
            lens->SetCustomSortOrderIdOptimized(1);
        return;
    }
    // Kept lenses are numbered by position, then each merged lens copies its partner's number.
    for (qsizetype i = 0; i < w.size(); ++i)
        w[i]->SetCustomSortOrderIdOptimized(int(i));
    // Latest pairs first: a lens kept in pass 1 may be merged in pass 2, and
    // its partners must take its final number.
    for (qsizetype i = pairs.size() - 1; i >= 0; --i)
        pairs[i].second->SetCustomSortOrderIdOptimized(pairs[i].first->CustomSortOrderIdOptimized());
}
