/*
 * Holds the catalogue's lenses and answers most questions asked of them: adding (singly, in bulk
 * or copied from a template), finding by code or designation, building code and name lists, and
 * running maintenance passes over every lens. Code lookups go through two mutable caches:
 * fGlasEdvCache maps a trimmed code to an index hint, and fCodeIndex holds, per designation
 * number, a hash from case-folded code to the first lens index with it, built on first use. Custom
 * sort order ids are assigned by AddGlas; resorting is held back while XML is read and between
 * BeginBulkAdd and EndBulkAdd, then done once. LensListOfRoot forwards to the root's list, or to
 * LensListServices when there is none.
 */
#include "model/lenses/lens_list.h"

#include "base/conversions.h"
#include "base/debug_log.h"
#include "base/exceptions.h"
#include "base/string_list_helpers.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "catalogue_rules/tj9/lens_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "model/addresses/addresses.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/lenses/base_curves.h"
#include "model/lenses/effect_ranges.h"
#include "model/prices/lens_prices.h"
#include "model/substitutions/code_substitutions.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The lens's text of the number (code, long or short designation).
QString CodeOf(const Tvyn6DataGlas* aLens, int aNr)
{
    // Used to confirm a cache hint: the hinted lens must still carry the looked-up code under this
    // designation number.
    return aLens->GetEDVCode(aNr);
}

// The text with the ASCII letters a..z in upper case: texts that compare
// equal ignoring ASCII case have the same key.
QString FoldedKey(const QString& aText)
{
    // A text without such letters is its own key (shared, not copied).
    const auto lower = std::find_if(aText.cbegin(), aText.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    // Only ASCII letters are folded, so "ä" stays as it is. When no lowercase letter is found, the
    // text is returned as it is.
    if (lower == aText.cend())
        return aText;
    QString result = aText;
    // The loop starts at the first lowercase letter, because everything before it is already
    // unchanged; 'c' (99) minus 32 gives 'C' (67), so "ab1" becomes "AB1".
    for (qsizetype i = lower - aText.cbegin(); i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c >= u'a' && c <= u'z')
            result[i] = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

// Keys for case-insensitive membership tests; texts differing only in ASCII case collapse into one
// entry.
QSet<QString> FoldedSet(const QStringList& aTexts)
{
    QSet<QString> result;
    for (const QString& text : aTexts)
        result.insert(FoldedKey(text));
    return result;
}

} // namespace

Tvyn6DataGlasliste::Tvyn6DataGlasliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataGlas>(aRootvyn6Dataobject, aParent)
{
}

Tvyn6DataGlasliste::~Tvyn6DataGlasliste()
{
    fGlasEdvCache.clear();
}

TCustomVynxObject* Tvyn6DataGlasliste::AddItem()
{
    // Each new lens is created with the root and this list as parent and appended at the end;
    // callers set its sort id.
    return AppendItem(vynxCreate<Tvyn6DataGlas>(Rootvyn6Dataobject(), this, true));
}

void Tvyn6DataGlasliste::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                     const QString& aElement, const QString& aValue, const QString& AttribName,
                                     const QString& AttribValue)
{
    // Any start tag turns resorting off, so lenses read one by one are not resorted each time;
    // only the end tag of the list itself turns it back on and sorts once, before the base class
    // sees that end tag.
    if (PartType == ptStartTag)
        fCustomSortOrderIdCanResort = false;
    if (PartType == ptEndTag && vynxSameTag(aElement, xmlTagName())) {
        fCustomSortOrderIdCanResort = true;
        DoSortCustomSortOrderId();
    }
    TVynxObjectListOf<Tvyn6DataGlas>::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                                  AttribValue);
}

int Tvyn6DataGlasliste::Remove(TCustomVynxObject* aObject)
{
    // The extra cleanup runs only for a lens of this list when there is a root and the lens has
    // code 1; the base removal runs for any object.
    if (auto* lens = dynamic_cast<Tvyn6DataGlas*>(aObject); lens != nullptr && Rootvyn6Dataobject() != nullptr
                                                             && IndexOf(lens) >= 0) {
        // Code 1 is the key under which combination rules and deliverabilities refer to the lens.
        const QString code = lens->GlasEdvCode1();
        if (!code.isEmpty()) {
            Rootvyn6Dataobject()->Services().CombinationRules->DelKombiGlas(code);
            // Also the addresses: a new lens with this code must not inherit
            // the exclusion.
            Rootvyn6Dataobject()->RenameGlasEdvCodeInLieferbarkeiten(code, QString());
        }
    }
    // Objects of other types, or lenses not in the list, go straight to the base removal.
    return TVynxObjectListOf<Tvyn6DataGlas>::Remove(aObject);
}

// ---------------------------------------------------------------------------
// Making lenses

Tvyn6DataGlas* Tvyn6DataGlasliste::AddGlas()
{
    // During a bulk add, ids count up from 100000 (100000, 100001, …), so the later sort keeps the
    // adding order. Outside one, every new lens gets 100000.
    auto* lens = static_cast<Tvyn6DataGlas*>(AddItem());
    if (fBulkAddDepth > 0) {
        // Ids above every renumbered one, in the order of adding.
        lens->SetCustomSortOrderId(100000 + fBulkAddCount++);
        return lens;
    }
    lens->SetCustomSortOrderId(100000);
    return lens;
}

void Tvyn6DataGlasliste::BeginBulkAdd()
{
    // Nesting counter: only the outermost call saves the resort flag and restarts the id counter,
    // so every call must be paired with EndBulkAdd.
    if (fBulkAddDepth++ == 0) {
        fBulkResortWas = fCustomSortOrderIdCanResort;
        fBulkAddCount = 0;
        fCustomSortOrderIdCanResort = false;
    }
}

void Tvyn6DataGlasliste::EndBulkAdd()
{
    // A call with no open bulk add is ignored. Only the outermost end restores the saved flag and
    // sorts. Begin, Begin, End, End therefore sorts once, at the last End.
    if (fBulkAddDepth == 0 || --fBulkAddDepth > 0)
        return;
    fCustomSortOrderIdCanResort = fBulkResortWas;
    DoSortCustomSortOrderId();
}

// Designation numbers below 1 are refused. Number 1 needs a code, but other numbers may pass an
// empty code: the lookup finds nothing for it, so it counts as free.
bool Tvyn6DataGlasliste::NewLensCodeIsValid(const QString& aEdvCode, int aBezeichnungsNr) const
{
    if (aBezeichnungsNr <= 0)
        return false;
    if (aBezeichnungsNr == 1 && aEdvCode.isEmpty())
        return false;
    return !GlasEdvCodeExists(aEdvCode, aBezeichnungsNr);
}

// Same rule for names: only the long designation 1 must not be empty; the existence test is ASCII
// case-insensitive.
bool Tvyn6DataGlasliste::NewLensNameIsValid(const QString& aname, int aBezeichnungsNr,
                                            TBezeichnungLangKurz aLangKurz) const
{
    if (aBezeichnungsNr <= 0)
        return false;
    if (aBezeichnungsNr == 1 && aLangKurz == blkLang && aname.isEmpty())
        return false;
    return !GlasNameExists(aname, aBezeichnungsNr, aLangKurz);
}

Tvyn6DataGlas* Tvyn6DataGlasliste::AddGlasMitVorlage(const Tvyn6DataGlas& aVorlageGlas,
                                                     const QStringList& aEdvCodesNeu,
                                                     const QStringList& aBezeichnungenNeu,
                                                     TKombinationenKopieren aKombinationenKopieren,
                                                     TLieferbarkeitKopieren aLieferbarkeitKopieren)
{
    // Every check runs before the lens is created, so a failure leaves the list untouched. Codes
    // and names are checked by position: entry i against designation number i+1.
    const QString routine = u"Tvyn6DataGlasliste.AddGlasMitVorlage"_s;
    if (aEdvCodesNeu.isEmpty())
        RaiseKvException(routine, u"Keine neuen EDV-Codes angegeben"_s);
    if (aBezeichnungenNeu.isEmpty())
        RaiseKvException(routine, u"Keine neuen Glasnamen angegeben"_s);
    if (aEdvCodesNeu.first().isEmpty())
        RaiseKvException(routine, u"Leerer EDV-Code angegeben"_s);
    if (aBezeichnungenNeu.first().isEmpty())
        RaiseKvException(routine, u"Leeren Glasnamen angegeben"_s);
    for (int i = 0; i < aEdvCodesNeu.size(); ++i)
        if (GlasEdvCodeExists(aEdvCodesNeu[i], i + 1))
            RaiseKvException(routine, u"Glascode schon voranden: "_s + aEdvCodesNeu[i]);
    for (int i = 0; i < aBezeichnungenNeu.size(); ++i)
        if (GlasNameExists(aBezeichnungenNeu[i], i + 1, blkLang))
            RaiseKvException(routine, u"Glasname schon voranden: "_s + aBezeichnungenNeu[i]);

    // From here on, any exception removes the half-built lens through the base removal and
    // rethrows. This bypasses this class's Remove and its combination and deliverability cleanup.
    Tvyn6DataGlas* lens = AddGlas();
    try {
        lens->Assign(aVorlageGlas);
        lens->ClearEdvCodeAbIndex2();
        lens->ClearBezeichnungAbIndex2();
        // Only the first ten codes and names are written, even when longer lists were checked
        // above.
        for (int i = 0; i < std::min<int>(10, int(aEdvCodesNeu.size())); ++i)
            lens->SetEdvCodeSimple(i + 1, aEdvCodesNeu[i]);
        for (int i = 0; i < std::min<int>(10, int(aBezeichnungenNeu.size())); ++i)
            lens->SetBezeichnung(i + 1, blkLang, aBezeichnungenNeu[i]);
        if (TKombinationenKopierenAsBoolean(aKombinationenKopieren))
            lens->AssignKombi(aVorlageGlas);
        if (TLieferbarkeitKopierenAsBoolean(aLieferbarkeitKopieren))
            lens->AssignLieferbarkeit(aVorlageGlas);
    } catch (...) {
        TVynxObjectListOf<Tvyn6DataGlas>::Remove(lens);
        throw;
    }
    return lens;
}

// ---------------------------------------------------------------------------
// Lookups

Tvyn6DataGlas* Tvyn6DataGlasliste::GlasObjectByEdvCode(const QString& aEdvCode, int aBezeichnungsNr) const
{
    // Trailing blanks are dropped before lookup, and a code that is empty after that finds
    // nothing.
    const QString code = TrimRightBlanks(aEdvCode);
    if (code.isEmpty())
        return nullptr;
    // A hint: its lens answers only when it still has the code, which is
    // also its check.
    const auto cached = fGlasEdvCache.constFind(code);
    // The cache key is the trimmed code, not its folded form, and carries no designation number; a
    // hint is used only when its index is in range and the lens there still has the code under
    // aBezeichnungsNr.
    if (cached != fGlasEdvCache.constEnd() && InListRange(cached.value())) {
        Tvyn6DataGlas* lens = Items(cached.value());
        if (SameTextAscii(CodeOf(lens, aBezeichnungsNr), code))
            return lens;
    }
    // Cache miss or stale hint: the folded index decides, and its answer becomes the new hint.
    // Example: "ab" misses, index finds 3 for "AB", and the cache stores "ab" -> 3.
    const int index = IndexOfCode(FoldedKey(code), aBezeichnungsNr);
    if (index < 0)
        return nullptr;
    fGlasEdvCache.insert(code, index);
    return Items(index);
}

int Tvyn6DataGlasliste::IndexOfCode(const QString& aFoldedCode, int aBezeichnungsNr) const
{
    if (!vynxBezeichnungsNrIsValid(aBezeichnungsNr))
        return -1;
    // One index per designation number, built from every lens the first time that number is looked
    // up. Empty codes are skipped, and for codes that fold alike the lowest index wins.
    std::unique_ptr<TextKeyHash<int>>& index = fCodeIndex[size_t(aBezeichnungsNr)];
    if (!index) {
        index = std::make_unique<TextKeyHash<int>>();
        index->reserve(Count());
        for (int i = 0; i < Count(); ++i) {
            const QString& code = Items(i)->EdvCodeRef(aBezeichnungsNr);
            if (code.isEmpty())
                continue;
            const QString key = FoldedKey(code);
            if (!index->contains(key))
                index->insert(key, i);
        }
    }
    // The lambda is a linear scan with the same first-match rule, given to CheckCacheHit with the
    // label "lens code index" to compare against the hashed answer.
    const int found = index->value(aFoldedCode, -1);
    CheckCacheHit("lens code index", found, [&] {
        for (int i = 0; i < Count(); ++i)
            if (!Items(i)->EdvCodeRef(aBezeichnungsNr).isEmpty()
                && FoldedKey(Items(i)->EdvCodeRef(aBezeichnungsNr)) == aFoldedCode)
                return i;
        return -1;
    });
    return found;
}

// For each lens with a non-blank code 1, the first lens that the index returns for that code.
// Example: lenses A "X" and B "x" give [A, A].
QList<Tvyn6DataGlas*> Tvyn6DataGlasliste::LensesOfOwnCodes() const
{
    QList<Tvyn6DataGlas*> result;
    result.reserve(Count());
    for (int i = 0; i < Count(); ++i) {
        const QString code = Items(i)->EdvCodeRef(1).trimmed();
        if (code.isEmpty())
            continue;
        const int index = IndexOfCode(FoldedKey(code), 1);
        if (index >= 0)
            result.append(Items(index));
    }
    return result;
}

Tvyn6DataGlas* Tvyn6DataGlasliste::GlasObjectByEdvCode(const QString& aEdvCode,
                                                       const TBezeichnungsNrSet& aBezeichnungsNrSet) const
{
    // Numbers are tried in ascending order from 1 to 10, and the first hit wins.
    for (int nr = 1; nr <= 10; ++nr)
        if (aBezeichnungsNrSet.Contains(nr))
            if (Tvyn6DataGlas* lens = GlasObjectByEdvCode(aEdvCode, nr))
                return lens;
    return nullptr;
}

Tvyn6DataGlas* Tvyn6DataGlasliste::GlasObjectByName(const QString& aBezeichnung, int aBezeichnungsNr,
                                                    TBezeichnungLangKurz aLangKurz) const
{
    // Linear scan, ASCII case-insensitive, first match; an empty name finds nothing.
    if (aBezeichnung.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetBezeichnung(aBezeichnungsNr, aLangKurz), aBezeichnung))
            return Items(i);
    return nullptr;
}

Tvyn6DataGlas* Tvyn6DataGlasliste::GlasObjectByNameCommercial(const QString& aBezeichnung,
                                                              int aBezeichnungsNr) const
{
    if (aBezeichnung.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetBezeichnungCommercial(aBezeichnungsNr), aBezeichnung))
            return Items(i);
    return nullptr;
}

// The existence tests go through the same lookups, so they share their trimming and case rules.
bool Tvyn6DataGlasliste::GlasEdvCodeExists(const QString& aEdvCode, int aBezeichnungsNr) const
{
    return GlasObjectByEdvCode(aEdvCode, aBezeichnungsNr) != nullptr;
}

bool Tvyn6DataGlasliste::GlasNameExists(const QString& aBezeichnung, int aBezeichnungsNr,
                                        TBezeichnungLangKurz aLangKurz) const
{
    return GlasObjectByName(aBezeichnung, aBezeichnungsNr, aLangKurz) != nullptr;
}

bool Tvyn6DataGlasliste::GlasNameCommercialExists(const QString& aBezeichnung, int aBezeichnungsNr) const
{
    return GlasObjectByNameCommercial(aBezeichnung, aBezeichnungsNr) != nullptr;
}

QString Tvyn6DataGlasliste::GlasnameByEdvCode(const QString& aEdvCode, int aBezeichnungsNr,
                                              TBezeichnungLangKurz aLangKurz) const
{
    const Tvyn6DataGlas* lens = GlasObjectByEdvCode(aEdvCode, aBezeichnungsNr);
    return lens != nullptr ? lens->GetBezeichnung(aBezeichnungsNr, aLangKurz) : QString();
}

QString Tvyn6DataGlasliste::GlasEdvCodeByName(const QString& aBezeichnung, int aBezeichnungsNr,
                                              TBezeichnungLangKurz aLangKurz) const
{
    const Tvyn6DataGlas* lens = GlasObjectByName(aBezeichnung, aBezeichnungsNr, aLangKurz);
    return lens != nullptr ? lens->GetEDVCode(aBezeichnungsNr) : QString();
}

QString Tvyn6DataGlasliste::GlasEdvCode123ByEdvCode(const QString& aEdvCode, int aIndex,
                                                    TBezeichnung123Order aStufenweiseAbwaerts) const
{
    // The lens is found by code 1 only; aIndex only chooses which text of it to return.
    const Tvyn6DataGlas* lens = GlasObjectByEdvCode(aEdvCode, 1);
    return lens != nullptr ? lens->EdvCode123(aIndex, aStufenweiseAbwaerts) : QString();
}

Tvyn6Einmehrstaerken Tvyn6DataGlasliste::EinMehrstaerkenFromGlasEdv(const QString& aGlasEdv) const
{
    const Tvyn6DataGlas* lens = GlasObjectByEdvCode(aGlasEdv, 1);
    // An unknown code gives the defaults emEinstaerken and emSilikat, so callers cannot tell it
    // from a lens with those values.
    return lens != nullptr ? lens->EinMehrstaerken() : emEinstaerken;
}

Tvyn6Material Tvyn6DataGlasliste::MaterialFromGlasEdv(const QString& aGlasEdv) const
{
    const Tvyn6DataGlas* lens = GlasObjectByEdvCode(aGlasEdv, 1);
    return lens != nullptr ? lens->Material() : emSilikat;
}

Tvyn6Durchmesser Tvyn6DataGlasliste::GetKleinsterDurchmesser(const QString& aEdvCode, bool KeinSonderlieferbereich,
                                                             bool RefradatenVerwenden, double aSph, double aCyl,
                                                             double aAdd, double aprisma) const
{
    const Tvyn6DataGlas* lens = GlasObjectByEdvCode(aEdvCode, 1);
    // An unknown code gives a cleared diameter rather than an error.
    if (lens == nullptr)
        return Tvyn6Durchmesser::Cleared();
    return lens->WirkungsListe()->GetKleinsterDurchmesser(KeinSonderlieferbereich, RefradatenVerwenden, aSph, aCyl,
                                                          aAdd, aprisma);
}

TvynxDataAccessLens Tvyn6DataGlasliste::AsDataAccessLens(const QString& aLensCode) const
{
    const Tvyn6DataGlas* lens = GlasObjectByEdvCode(aLensCode, 1);
    // An unknown code gives a default-constructed record.
    return lens != nullptr ? lens->AsDataAccessLens() : TvynxDataAccessLens();
}

// ---------------------------------------------------------------------------
// Code and name lists

void Tvyn6DataGlasliste::AlleGlasEdvCodesToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    // Every lens adds its code 1 in list order, including empty codes and duplicates.
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->GlasEdvCode1());
}

void Tvyn6DataGlasliste::AlleGlasEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                                   const Tvyn6MaterialSet& aMaterial,
                                                   const Tvyn6EinmehrstaerkenSet& aEinMehrstaerken,
                                                   const QString& OhneGlasEDV, TDateTime aLieferdatum,
                                                   const QString& aSuchbegriff) const
{
    TStringList ohne;
    // OhneGlasEDV is split into lines. Exclusion is by folded code, while the search matches
    // lowercased code or long name 1 as a substring.
    ohne.SetText(OhneGlasEDV);
    const QSet<QString> excluded = FoldedSet(QStringList(ohne.begin(), ohne.end()));
    const QString search = aSuchbegriff.toLower();
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // With MitLeerstring, an empty entry comes first, ahead of every code.
    if (MitLeerstring)
        aStrings.Add(QString());
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlas* lens = Items(i);
        const QString code = lens->GlasEdvCode1();
        // A lens is skipped when its material or focal kind is not allowed, its code is excluded,
        // or it is not deliverable at aLieferdatum.
        if (!lens->ContainsMaterialAndEinMehrStaerken(aMaterial, aEinMehrstaerken) || excluded.contains(FoldedKey(code))
            || !lens->Lieferbar(aLieferdatum))
            continue;
        if (!search.isEmpty() && !code.toLower().contains(search)
            && !lens->GlasBezeichnungLang1().toLower().contains(search))
            continue;
        aStrings.Add(code);
    }
}

void Tvyn6DataGlasliste::AlleGlasEdvCodesToStringsCustomOrder(TStringList& aStrings,
                                                              const TStringList* aEdvVorlage) const
{
    // Ids are zero-padded to 10 digits so that text order equals numeric order: 99 becomes
    // "0000000099", which sorts before "0000100000". Equal ids are kept (dupAccept).
    TStringList sorted(true, dupAccept);
    for (int i = 0; i < Count(); ++i)
        sorted.AddObject(IntToZeroPaddedText(Items(i)->CustomSortOrderId(), 10), Items(i));
    QSet<QString> allowed;
    // Without a template every code is returned; an empty template returns none.
    if (aEdvVorlage != nullptr)
        allowed = FoldedSet(QStringList(aEdvVorlage->begin(), aEdvVorlage->end()));
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int i = 0; i < sorted.Count(); ++i) {
        const QString code = sorted.ObjectAs<Tvyn6DataGlas>(i)->GlasEdvCode1();
        if (aEdvVorlage == nullptr || allowed.contains(FoldedKey(code)))
            aStrings.Add(code);
    }
}

void Tvyn6DataGlasliste::AlleGlasnamenToStringsNurOnlineBestellbare(TStringList& aStrings,
                                                                    TBezeichnungLangKurz aLangKurz) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Names are taken from designation number 1.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsDfueBestellbar())
            aStrings.Add(Items(i)->GetBezeichnung(1, aLangKurz));
}

void Tvyn6DataGlasliste::AlleEdvCodeToStringsNurMarkeEco(TStringList& aStrings,
                                                         const QList<Tvyn6MarkeEco>& aMarkeEcoSet) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Lenses are chosen when their MarkeEco value is in the list.
    for (int i = 0; i < Count(); ++i)
        if (aMarkeEcoSet.contains(Items(i)->MarkeEco))
            aStrings.Add(Items(i)->GlasEdvCode1());
}

void Tvyn6DataGlasliste::GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                                               TBezeichnungLangKurz aLangKurz, bool aSorted) const
{
    StringListUpdateGuard guard(aGlasnamen);
    aGlasnamen.Clear();
    // Sorted mode follows this list's order and skips unknown codes; repeated input codes give one
    // name. Otherwise input order is kept, with an empty name for each unknown code. Example:
    // input "B","A" with both known gives the names in list order when sorted, and in B, A order
    // when not.
    if (aSorted) {
        const QSet<QString> codes = FoldedSet(QStringList(aEdvCodes.begin(), aEdvCodes.end()));
        for (int i = 0; i < Count(); ++i)
            if (codes.contains(FoldedKey(Items(i)->GlasEdvCode1())))
                aGlasnamen.Add(Items(i)->GetBezeichnung(1, aLangKurz));
        return;
    }
    for (const QString& code : aEdvCodes)
        aGlasnamen.Add(GlasnameByEdvCode(code, 1, aLangKurz));
}

// Codes and names are passed as line-separated text, and always as long designations.
QString Tvyn6DataGlasliste::GlasEDVListeToGlasNamenListe(const QString& aEdvList, bool aSorted) const
{
    TStringList codes;
    codes.SetText(aEdvList);
    TStringList names;
    GlasnamenFromEdvCodes(codes, names, blkLang, aSorted);
    return names.Text();
}

void Tvyn6DataGlasliste::GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen, TStringList& aEdvCodes) const
{
    // Result in list order; matching is on long name 1, ASCII case-insensitive.
    const QSet<QString> names = FoldedSet(QStringList(aGlasnamen.begin(), aGlasnamen.end()));
    StringListUpdateGuard guard(aEdvCodes);
    aEdvCodes.Clear();
    for (int i = 0; i < Count(); ++i)
        if (names.contains(FoldedKey(Items(i)->GlasBezeichnungLang1())))
            aEdvCodes.Add(Items(i)->GlasEdvCode1());
}

void Tvyn6DataGlasliste::GlasEdvCodesLeerNamenFromEdvCodes(const TStringList& aEdvCodes,
                                                           TStringList& aGlasEdvLeerNamen, bool aSorted) const
{
    TStringList lines;
    for (const QString& code : aEdvCodes) {
        const Tvyn6DataGlas* lens = GlasObjectByEdvCode(code, 1);
        lines.Add(PadRightBlanks(code, 6) + u" "_s + (lens != nullptr ? lens->GlasBezeichnungLang1() : u"???"_s));
    }
    if (aSorted)
        lines.Sort();
    aGlasEdvLeerNamen.Assign(lines);
}

void Tvyn6DataGlasliste::BezeichnungToEdvCodeTabBezeichnung(const TStringList& aBezeichnungen,
                                                            TStringList& aEdvCodeTabBezeichnungen) const
{
    StringListUpdateGuard guard(aEdvCodeTabBezeichnungen);
    aEdvCodeTabBezeichnungen.Clear();
    // Each line is "code<TAB>name"; an unknown name gives an empty code before the tab.
    for (const QString& name : aBezeichnungen)
        aEdvCodeTabBezeichnungen.Add(GlasEdvCodeByName(name, 1, blkLang) + u"\t"_s + name);
}

void Tvyn6DataGlasliste::FillEdvCodeBezeichnungList(Tvyn6EdvCodeBezeichnungList& aList) const
{
    aList.Clear();
    for (int i = 0; i < Count(); ++i) {
        const QString code = Items(i)->GlasEdvCode1();
        // Real data hold lenses that share code 1: the first one stays.
        if (!aList.Contains(code))
            aList.AddData(code, Items(i)->GlasBezeichnungLang1());
    }
}

void Tvyn6DataGlasliste::DeaktivierteGlasnamenToStrings(TStringList& aStrings, int aBezeichnungsNr) const
{
    // The list is not cleared first, so names are appended to what aStrings already holds.
    StringListUpdateGuard guard(aStrings);
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GlasDeaktiviert)
            aStrings.Add(Items(i)->GetBezeichnung(aBezeichnungsNr, blkLang));
}

void Tvyn6DataGlasliste::DeleteDeaktivierteGlasnamenFromStrings(TStringList& aStrings, int aBezeichnungsNr) const
{
    TStringList names;
    DeaktivierteGlasnamenToStrings(names, aBezeichnungsNr);
    // Only the first occurrence of each deactivated name is deleted.
    for (const QString& name : names) {
        const int index = aStrings.IndexOf(name);
        if (index >= 0)
            aStrings.Delete(index);
    }
}

void Tvyn6DataGlasliste::DeleteDeaktivierteGlasnamenFromList(Tvyn6DataGlasSimpleList& aList) const
{
    // The list is walked backwards so that removeAt does not shift entries still to be visited.
    for (qsizetype i = aList.size() - 1; i >= 0; --i)
        if (aList[i]->GlasDeaktiviert)
            aList.removeAt(i);
}

void Tvyn6DataGlasliste::ClearDeaktivierteGlascodes()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->GlasDeaktiviert = false;
}

// ---------------------------------------------------------------------------
// Lens lists

void Tvyn6DataGlasliste::GlasObjectToList(Tvyn6DataGlasSimpleList& aList) const
{
    aList.Assign(AsArray());
}

void Tvyn6DataGlasliste::GlasObjectToList(Tvyn6DataGlasSimpleList& aList, Tvyn6DataAdresse* aAdresse) const
{
    // Without an address every lens is listed; with one, the address's deliverable lenses are used
    // instead.
    if (aAdresse == nullptr) {
        GlasObjectToList(aList);
        return;
    }
    aAdresse->LieferbareGlaeserMitExportgruppenUpdate()->LieferbarGlaeserToList(aList, true);
}

void Tvyn6DataGlasliste::GlasObjectToListByGlasCodes(Tvyn6DataGlasSimpleList& aList, const QStringList& aGlasCodes,
                                                     int aBezeichnungsNr) const
{
    // Unknown codes are skipped; repeated codes add the same lens again.
    aList.clear();
    for (const QString& code : aGlasCodes)
        if (Tvyn6DataGlas* lens = GlasObjectByEdvCode(code, aBezeichnungsNr))
            aList.append(lens);
}

void Tvyn6DataGlasliste::GlasObjectToListFromGlasCodes(Tvyn6DataGlasSimpleList& aList,
                                                       const TStringList& aGlasCodes) const
{
    GlasObjectToListByGlasCodes(aList, QStringList(aGlasCodes.begin(), aGlasCodes.end()), 1);
}

QList<Tvyn6DataGlas*> Tvyn6DataGlasliste::AsArray() const
{
    QList<Tvyn6DataGlas*> result;
    result.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i));
    return result;
}

namespace {

// The lenses for a data-access list: deliverable to the address (when
// found), of the focal group or type, with one of the material properties;
// sorted by long designation 1.
template <class TFocalTest>
TvynxDataAccessLenses DataAccessLenses(const Tvyn6DataGlasliste& aList, const TvynxAdressCodeRec& aAdressCode,
                                       const Tvyn6MaterialSet& aMaterialSet, double aOpticalIndex,
                                       TFocalTest aFocalTest)
{
    // Without a root the result is empty. An address that is not found gives nullptr, which falls
    // back to all lenses.
    TvynxDataAccessLenses result;
    Tvyn6Dataobject* root = aList.Rootvyn6Dataobject();
    if (root == nullptr)
        return result;
    Tvyn6DataAdresse* address = root->Adressliste()->AdresseObjectByAdressCode(aAdressCode);
    const QList<int> materials =
        root->Services().CatalogueGroups->MaterialEigenschaftIdsByEigenschaft(aMaterialSet, aOpticalIndex);
    Tvyn6DataGlasSimpleList lenses;
    aList.GlasObjectToList(lenses, address);
    Tvyn6DataGlasSimpleList chosen;
    for (Tvyn6DataGlas* lens : lenses)
        if (aFocalTest(*lens) && materials.contains(lens->MaterialEigenschaftId()))
            chosen.append(lens);
    // Only lenses passing both the focal test and the material-property test are kept, then sorted
    // by designation before conversion.
    chosen.SortBy(soSortByBezeichnung);
    for (const Tvyn6DataGlas* lens : chosen)
        result.AddData(lens->AsDataAccessLens());
    return result;
}

} // namespace

TvynxDataAccessLenses Tvyn6DataGlasliste::AsDataAccessLenses(const TvynxAdressCodeRec& aAdressCode,
                                                             const Tvyn6MaterialSet& aMaterialSet,
                                                             int aFocalgroupId, double aOpticalIndex) const
{
    // Focal group 0 means any group.
    return DataAccessLenses(*this, aAdressCode, aMaterialSet, aOpticalIndex, [&](const Tvyn6DataGlas& aLens) {
        return aFocalgroupId == 0 || aLens.FocalGroupId() == aFocalgroupId;
    });
}

TvynxDataAccessLenses Tvyn6DataGlasliste::AsDataAccessLenses(const TvynxAdressCodeRec& aAdressCode,
                                                             const Tvyn6MaterialSet& aMaterialSet,
                                                             const Tvyn6EinmehrstaerkenSet& aFocalTypeSet,
                                                             double aOpticalIndex) const
{
    return DataAccessLenses(*this, aAdressCode, aMaterialSet, aOpticalIndex, [&](const Tvyn6DataGlas& aLens) {
        return aFocalTypeSet.Contains(aLens.EinMehrstaerken());
    });
}

// ---------------------------------------------------------------------------
// Derived value lists

Tvyn6MaterialSet Tvyn6DataGlasliste::MaterialSetAlleVerwendeten() const
{
    // The union of the materials of all lenses.
    Tvyn6MaterialSet result;
    for (int i = 0; i < Count(); ++i)
        result.Include(Items(i)->Material());
    return result;
}

void Tvyn6DataGlasliste::BrechungsindexToStrings(TStringList& aStrings,
                                                 const Tvyn6EinmehrstaerkenSet& aEinMehrstaerkenSet,
                                                 const Tvyn6MaterialSet& aMaterialSet) const
{
    // A sorted list that ignores duplicates yields distinct refractive-index texts with 4
    // decimals, in text order. The sorted flag is then cleared so callers can reorder or add
    // entries.
    TStringList sorted(true, dupIgnore);
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlas* lens = Items(i);
        if (aMaterialSet.Contains(lens->Material()) && aEinMehrstaerkenSet.Contains(lens->EinMehrstaerken()))
            sorted.Add(lens->BrechungsindexStr(4));
    }
    aStrings.Assign(sorted);
    aStrings.SetSorted(false);
}

void Tvyn6DataGlasliste::ValidMaterialGlastypToStrings(TStringList& aStrings,
                                                       TVyn6GlastypNameReihenfolge aNamenReihenfolge, bool aClear,
                                                       TDateTime aLieferdatum) const
{
    // A date below 1 means "now".
    if (aLieferdatum < 1)
        aLieferdatum = NowDateTime();
    StringListUpdateGuard guard(aStrings);
    if (aClear)
        aStrings.Clear();
    constexpr int focalCount = int(emOffice) + 1;
    // One flag per material and focal kind. The table relies on the enum ranges
    // emSilikat..emTrivex and 0..emOffice, so each deliverable pair gives one name, however many
    // lenses share it.
    bool marked[int(emTrivex) + 1][focalCount] = {};
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlas* lens = Items(i);
        if (lens->Lieferbar(aLieferdatum))
            marked[lens->Material()][lens->EinMehrstaerken()] = true;
    }
    // Names come out material by material, and within each material by focal kind.
    for (int material = emSilikat; material <= emTrivex; ++material)
        for (int focal = 0; focal < focalCount; ++focal)
            if (marked[material][focal])
                aStrings.Add(vyn6GlastypName(static_cast<Tvyn6Einmehrstaerken>(focal),
                                             static_cast<Tvyn6Material>(material), aNamenReihenfolge));
}

// ---------------------------------------------------------------------------
// Maintenance

void Tvyn6DataGlasliste::ClearFixPreise(int aPreisbezeichnungsId)
{
    // Each lens's price list clears its fixed prices for this price designation.
    for (int i = 0; i < Count(); ++i)
        Items(i)->GlasPreisListe()->ClearFixPreise(aPreisbezeichnungsId);
}

void Tvyn6DataGlasliste::ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode)
{
    // Either code empty means nothing is done. Otherwise each lens renames the address code in its
    // effect list, its combination-tree presets and the trees of every TJ9 range.
    if (aOldCode.isEmpty() || aNewCode.isEmpty())
        return;
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataGlas* lens = Items(i);
        lens->WirkungsListe()->ChangeAdressenEdvCodes(aOldCode, aNewCode);
        lens->CombinationTreeVorgabe()->ChangeAdressenEdvCodes(aOldCode, aNewCode);
        // Ranges with references of their own keep them in step too.
        const Tvyn7DataLensRangeList* ranges = lens->LensRangeListTj9();
        for (int j = 0; j < ranges->Count(); ++j)
            ranges->Items(j)->CombinationTrees()->ChangeAdressenEdvCodes(aOldCode, aNewCode);
    }
}

void Tvyn6DataGlasliste::FillOrderOptionsRm2ZuweisungRecList(Tvyn6DataOrderOptionsRm2ZuweisungRecData& aData) const
{
    vynxFillOrderOptionsRm2ZuweisungRecList(OrderOptionProducts(), aData);
}

QList<OrderOptionProductView*> Tvyn6DataGlasliste::OrderOptionProducts() const
{
    return vynxOrderOptionProductsOf(*this);
}

void Tvyn6DataGlasliste::ReorgRM2Data()
{
    // Material properties of all lenses are reorganised first, then the base curves of those
    // lenses that have a base-curve list.
    for (int i = 0; i < Count(); ++i)
        Items(i)->ReorgMaterialEigenschaften();
    for (int i = 0; i < Count(); ++i)
        if (Tvyn6DataGlasBasiskurvenListe* curves = Items(i)->GlasBasiskurvenListeOrNull())
            curves->ReorgBasiskurven();
}

void Tvyn6DataGlasliste::OptimizeLensGeos()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->OptimizeLensGeos();
}

void Tvyn6DataGlasliste::OptimizeCombinationTrees()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->OptimizeCombinationTrees();
}

void Tvyn6DataGlasliste::GlasObjectToListFromCombinationTreeVorgabe(
    Tvyn6DataGlasSimpleList& aList, const Tvyn7DataCombinationTree* aCombinationTree) const
{
    // The list is cleared first; a null tree yields an empty list.
    aList.clear();
    if (aCombinationTree == nullptr)
        return;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CombinationTreeVorgabe()->ContainsCombinationTree(aCombinationTree))
            aList.append(Items(i));
}

void Tvyn6DataGlasliste::GlasObjectToListFromCombinationTreeUsedInTj9LensRange(
    Tvyn6DataGlasSimpleList& aList, const Tvyn7DataCombinationTree* aCombinationTree) const
{
    aList.clear();
    if (aCombinationTree == nullptr)
        return;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->LensRangeListTj9()->ContainsCombinationTree(aCombinationTree))
            aList.append(Items(i));
}

void Tvyn6DataGlasliste::FillTj9FehlerinfoToStrings(Tvyn6DataAdresse* aAdresse, TStringList& aFehlerInfo) const
{
    // Uses the address's deliverable lenses, or all lenses without an address, and appends to
    // aFehlerInfo without clearing it.
    Tvyn6DataGlasSimpleList lenses;
    GlasObjectToList(lenses, aAdresse);
    StringListUpdateGuard guard(aFehlerInfo);
    for (const Tvyn6DataGlas* lens : lenses)
        lens->FillTj9FehlerinfoToStrings(aFehlerInfo);
}

void Tvyn6DataGlasliste::SuchenErsetzen(const QString& aSuchen, const QString& aErsetzen)
{
    // An empty search text changes nothing. Otherwise long name 1 of every lens is replaced
    // case-insensitively and set again, even when it is unchanged.
    if (aSuchen.isEmpty())
        return;
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataGlas* lens = Items(i);
        QString name = lens->GlasBezeichnungLang1();
        name.replace(aSuchen, aErsetzen, Qt::CaseInsensitive);
        lens->SetBezeichnung(1, blkLang, name);
    }
}

bool Tvyn6DataGlasliste::DeleteFromGlasName(const QString& aGlasName)
{
    // Only the first lens whose long name 1 matches (ASCII case-insensitive) is removed, through
    // this class's Remove and its cleanup. The loop returns because removal shifts the indexes.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GlasBezeichnungLang1(), aGlasName)) {
            Remove(Items(i));
            return true;
        }
    return false;
}

void Tvyn6DataGlasliste::DeleteFromGlasName(const TStringList& aGlasNamen)
{
    // Each name removes at most one lens, so a name listed twice removes up to two lenses that
    // carry it.
    for (const QString& name : aGlasNamen)
        DeleteFromGlasName(name);
}

// ---------------------------------------------------------------------------
// The root's lens service

namespace {

// nullptr when there is no root, which is what sends the service calls below to their fallbacks.
Tvyn6DataGlasliste* ListOf(Tvyn6Dataobject* aRoot)
{
    return aRoot != nullptr ? aRoot->Glasliste() : nullptr;
}

} // namespace

void LensListOfRoot::AlleGlasEdvCodesToStrings(TStringList& aStrings) const
{
    // Uses the root's list when there is one, otherwise the LensListServices base behaviour.
    if (Tvyn6DataGlasliste* list = ListOf(fRoot))
        list->AlleGlasEdvCodesToStrings(aStrings);
    else
        LensListServices::AlleGlasEdvCodesToStrings(aStrings);
}

void LensListOfRoot::GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                                           TBezeichnungLangKurz aLangKurz, bool aSorted) const
{
    if (Tvyn6DataGlasliste* list = ListOf(fRoot))
        list->GlasnamenFromEdvCodes(aEdvCodes, aGlasnamen, aLangKurz, aSorted);
    else
        LensListServices::GlasnamenFromEdvCodes(aEdvCodes, aGlasnamen, aLangKurz, aSorted);
}

void LensListOfRoot::GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen, TStringList& aEdvCodes) const
{
    if (Tvyn6DataGlasliste* list = ListOf(fRoot))
        list->GlasEdvCodesFromGlasnamen(aGlasnamen, aEdvCodes);
    else
        LensListServices::GlasEdvCodesFromGlasnamen(aGlasnamen, aEdvCodes);
}

QList<OrderOptionProductView*> LensListOfRoot::OrderOptionProducts() const
{
    const Tvyn6DataGlasliste* list = ListOf(fRoot);
    // No root gives an empty product list.
    return list != nullptr ? list->OrderOptionProducts() : QList<OrderOptionProductView*>();
}

void LensListOfRoot::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    // With no root nothing is deleted; otherwise every lens's price list drops the price
    // designation.
    if (Tvyn6DataGlasliste* list = ListOf(fRoot))
        for (int i = 0; i < list->Count(); ++i)
            list->Items(i)->GlasPreisListe()->DeletePreisBezeichnung(aPreisbezeichnungsId);
}

void LensListOfRoot::ReorgRM2Data()
{
    if (Tvyn6DataGlasliste* list = ListOf(fRoot))
        list->ReorgRM2Data();
}

void LensListOfRoot::RMOldVersionKorrektur()
{
    if (Tvyn6DataGlasliste* list = ListOf(fRoot))
        list->RMOldVersionKorrektur();
}

void LensListOfRoot::FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse, TStringList& aFehlerInfo) const
{
    // The list method takes a non-const address pointer, hence the const_cast of the reference
    // passed in.
    if (Tvyn6DataGlasliste* list = ListOf(fRoot))
        list->FillTj9FehlerinfoToStrings(const_cast<Tvyn6DataAdresse*>(&aAdresse), aFehlerInfo);
}
