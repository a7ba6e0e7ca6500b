/*
 * Keeps, for each lens and each coating price combination, which simple formula prices it or which
 * fixed selling prices replace that formula, and reads and writes these settings as XML. A lens
 * entry is found by its EDV code. It holds either the id of a formula from the root's lens formula
 * list or a local formula of its own. Besides that it keeps a list of fixed prices keyed by
 * diameter, sph and cyl, and a key counts as fixed-priced exactly when the list has an entry for
 * it. A coating entry is keyed by a whole price combination record and holds a formula id, a
 * formula-or-fixed-price type and a price. Lookups that find no entry fall back to the standard
 * lens or coating formula and to formula pricing, while setters create the missing entry first.
 */
#include "pricing/formel_simple_settings.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_procs.h"
#include "model/core/data_object.h"
#include "model/core/model_services.h"
#include "pricing/formel_simple.h"
#include "pricing/price_cell_view.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// EDV codes and formula ids are compared without regard to case throughout, so "ab12" and "AB12"
// name the same lens or formula.
bool SameCode(const QString& aA, const QString& aB)
{
    return aA.compare(aB, Qt::CaseInsensitive) == 0;
}

bool SameDouble(double aA, double aB)
{
    // The tolerance is relative to the smaller magnitude, but never below 1e-12. For 100 and
    // 100.00000000005 it is 1e-10 and the difference 5e-11 counts as equal. For 0 and 1e-13 the
    // floor of 1e-12 applies and they also count as equal.
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::abs(aA), std::abs(aB)));
    return std::abs(aA - aB) <= tolerance;
}

// Whether a text is a diameter in the 5-character RM2 column form: two
// digits (the first may be a blank), two digits or two blanks, a blank or
// "E". Blanks at the end may be missing.
bool IsRm2DiameterText(const QString& aText)
{
    // A text longer than the five columns can never be a valid diameter.
    if (aText.size() > 5)
        return false;
    // Padding to five blanks lets a shortened text pass. "65" becomes "65   " and is valid (first
    // diameter 65, second blank, no ellipse). The empty text becomes five blanks and fails,
    // because the second character must be a digit.
    const QString s = aText.leftJustified(5, u' ');
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const bool dm1 = (digit(s[0]) || s[0] == u' ') && digit(s[1]);
    const bool dm2 = (digit(s[2]) && digit(s[3])) || (s[2] == u' ' && s[3] == u' ');
    // A lower-case "e" for the ellipse mark is accepted as well.
    const bool ellipse = s[4] == u' ' || s[4] == u'E' || s[4] == u'e';
    return dm1 && dm2 && ellipse;
}

} // namespace

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleGlasformelEingeschaftenVK

void TVyn6FormelSimpleGlasformelEingeschaftenVK::Clear()
{
    // Resets the key and the price, and also drops the invalid mark, so a cleared entry is never
    // removed by the list's end-of-element pass.
    TkvXmlBaseObjectItem::Clear();
    Durchmessser.Clear();
    Sph = 0;
    Cyl = 0;
    VK = 0;
    Ungueltig = false;
}

void TVyn6FormelSimpleGlasformelEingeschaftenVK::WriteContent(QIODevice& aStream) const
{
    TkvXmlBaseObjectItem::WriteContent(aStream);
    // The diameter is stored in the same RM2 column form that SetElementValue checks with
    // IsRm2DiameterText when reading it back.
    WriteXmlElement(aStream, u"Durchmessser"_s, Durchmessser.AsRm2String(), true, false);
    WriteXmlIntElement(aStream, u"Sph"_s, Sph, false);
    WriteXmlIntElement(aStream, u"Cyl"_s, Cyl, false);
    WriteXmlFloatElement(aStream, u"VK"_s, VK, false);
}

void TVyn6FormelSimpleGlasformelEingeschaftenVK::SetElementValue(const QString& aElement, const QString& aValue)
{
    if (SameXmlTag(aElement, "Durchmessser"_L1)) {
        // The text is checked before it is parsed, and an exception from CreateFromRm2Str is
        // treated like a failed check. Either way the previous diameter stays in place.
        bool read = IsRm2DiameterText(aValue);
        if (read) {
            try {
                Durchmessser = Tvyn6Durchmesser::CreateFromRm2Str(aValue);
            } catch (const Exception&) {
                read = false;
            }
        }
        if (!read) {
            // The entry is only marked here. The owning list deletes marked entries once its
            // element ends, and the load note goes to the root only when the entry has one.
            Ungueltig = true;
            if (fRoot != nullptr)
                fRoot->AddLadeHinweis(u"ungültiger RM2 Durchmesser-String: "_s + aValue);
        }
    } else if (SameXmlTag(aElement, "Sph"_L1)) {
        Sph = StrToIntOrZero(aValue);
    } else if (SameXmlTag(aElement, "Cyl"_L1)) {
        Cyl = StrToIntOrZero(aValue);
    } else if (SameXmlTag(aElement, "VK"_L1)) {
        VK = StrToFloatAnySeparator(aValue);
    }
}

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleGlasformelEingeschaftenVKListe

std::unique_ptr<TkvXmlBaseObject> TVyn6FormelSimpleGlasformelEingeschaftenVKListe::CreateItemFromTag(
    const QString& aElement)
{
    // Only "FsGlFoEVk" elements become fixed-price entries; any other tag yields no item.
    if (!SameXmlTag(aElement, "FsGlFoEVk"_L1))
        return nullptr;
    return kvXmlCreate<TVyn6FormelSimpleGlasformelEingeschaftenVK>(fRoot);
}

void TVyn6FormelSimpleGlasformelEingeschaftenVKListe::ElementEnd()
{
    // Runs after all child entries of the list are read, so every entry whose diameter failed to
    // load is already marked.
    TkvXmlBaseObjectList::ElementEnd();
    // The list is walked from the end so that deleting an entry does not shift the indices still
    // to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (GlaspreislistenGlasformelEingeschaftenVKFromIndex(i)->Ungueltig)
            Delete(i);
}

TVyn6FormelSimpleGlasformelEingeschaftenVK*
TVyn6FormelSimpleGlasformelEingeschaftenVKListe::AddXmlGlaspreislistenGlasformelEingeschaftenVK(
    const Tvyn6Durchmesser& aDurchmesser, int aSph, int aCyl, double aVK)
{
    // The entry is appended without looking for an existing one with the same key. SetVK and
    // SetFormelTyp search with IndexFromValues first, which keeps one entry per key.
    auto price = kvXmlCreate<TVyn6FormelSimpleGlasformelEingeschaftenVK>(fRoot);
    price->Durchmessser = aDurchmesser;
    price->Sph = aSph;
    price->Cyl = aCyl;
    price->VK = aVK;
    TVyn6FormelSimpleGlasformelEingeschaftenVK* result = price.get();
    Add(std::move(price));
    return result;
}

TVyn6FormelSimpleGlasformelEingeschaftenVK*
TVyn6FormelSimpleGlasformelEingeschaftenVKListe::GlaspreislistenGlasformelEingeschaftenVKFromIndex(int aIndex) const
{
    // The cast relies on the list holding only fixed-price entries, as CreateItemFromTag and
    // AddXmlGlaspreislistenGlasformelEingeschaftenVK create.
    return static_cast<TVyn6FormelSimpleGlasformelEingeschaftenVK*>(ObjectFromIndex(aIndex));
}

// Linear search that returns the first entry whose diameter is SameAs the given one and whose sph
// and cyl match exactly, or -1.
int TVyn6FormelSimpleGlasformelEingeschaftenVKListe::IndexFromValues(const Tvyn6Durchmesser& aDm, int aSph,
                                                                     int aCyl) const
{
    for (int i = 0; i < Count(); ++i) {
        const TVyn6FormelSimpleGlasformelEingeschaftenVK* price = GlaspreislistenGlasformelEingeschaftenVKFromIndex(i);
        if (price->Durchmessser.SameAs(aDm) && price->Sph == aSph && price->Cyl == aCyl)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleGlasformelEingeschaften

TVyn6FormelSimpleGlasformelEingeschaften::TVyn6FormelSimpleGlasformelEingeschaften(TVyn6FormelSimple* aRoot)
    : fRoot(aRoot),
      FLokaleFormel(TVyn6FormelSimpleMulKonst::Create(aRoot)),
      FVKListe(kvXmlCreate<TVyn6FormelSimpleGlasformelEingeschaftenVKListe>(aRoot))
{
}

void TVyn6FormelSimpleGlasformelEingeschaften::Clear()
{
    // The formula id becomes a fresh GUID, so a cleared entry names no formula of the list until
    // SetFormelId is called.
    TkvXmlBaseObjectItem::Clear();
    FEdvCode.clear();
    FFormelId = NewGuidString();
    FLokaleFormelAktiv = false;
    FLokaleFormel->Clear();
    // Clearing the formula empties its id, so the local formula gets its own GUID again here.
    if (FLokaleFormel->FormelId().isEmpty())
        FLokaleFormel->SetFormelId(NewGuidString());
    FVKListe->Clear();
}

void TVyn6FormelSimpleGlasformelEingeschaften::WriteContent(QIODevice& aStream) const
{
    TkvXmlBaseObjectItem::WriteContent(aStream);
    WriteXmlElement(aStream, u"EdvCode"_s, FEdvCode, true, false);
    // Only one of the two is written: the nested local formula, or the id of a list formula. On
    // reading, a nested "FSMulKonst" switches the local formula on and a "FormelId" element
    // switches it off, so whichever comes last wins.
    if (FLokaleFormelAktiv)
        FLokaleFormel->WriteToStream(aStream);
    else
        WriteXmlElement(aStream, u"FormelId"_s, FFormelId, true, false);
    FVKListe->WriteToStream(aStream);
}

void TVyn6FormelSimpleGlasformelEingeschaften::SetElementValue(const QString& aElement, const QString& aValue)
{
    if (SameXmlTag(aElement, "EdvCode"_L1)) {
        FEdvCode = aValue;
    } else if (SameXmlTag(aElement, "FormelId"_L1)) {
        FFormelId = aValue;
        // A formula id read after a nested local formula turns that local formula off again.
        FLokaleFormelAktiv = false;
    }
}

// Returns children the entry owns; the XML reader fills them in place.
TkvXmlBaseObject* TVyn6FormelSimpleGlasformelEingeschaften::ChildObjectFromTag(const QString& aElement)
{
    if (SameXmlTag(aElement, "FSMulKonst"_L1)) {
        FLokaleFormelAktiv = true;
        return FLokaleFormel.get();
    }
    if (SameXmlTag(aElement, "FsGlFoEVkList"_L1))
        return FVKListe.get();
    return nullptr;
}

TVyn6FormelSimpleFormelType TVyn6FormelSimpleGlasformelEingeschaften::GetFormelTyp(const Tvyn6Durchmesser& aDm,
                                                                                   int aSph, int aCyl) const
{
    // The type is derived purely from the fixed-price list: a key with an entry is ftFixpreis, any
    // other key is ftFormel.
    return FVKListe->IndexFromValues(aDm, aSph, aCyl) >= 0 ? ftFixpreis : ftFormel;
}

void TVyn6FormelSimpleGlasformelEingeschaften::SetFormelTyp(const Tvyn6Durchmesser& aDm, int aSph, int aCyl,
                                                            TVyn6FormelSimpleFormelType aValue)
{
    const int index = FVKListe->IndexFromValues(aDm, aSph, aCyl);
    // Switching to a fixed price adds the key with price 0, and switching to a formula deletes its
    // entry. Setting the type a key already has changes nothing.
    if (aValue == ftFixpreis && index < 0)
        FVKListe->AddXmlGlaspreislistenGlasformelEingeschaftenVK(aDm, aSph, aCyl, 0);
    else if (aValue == ftFormel && index >= 0)
        FVKListe->Delete(index);
}

double TVyn6FormelSimpleGlasformelEingeschaften::GetVK(const Tvyn6Durchmesser& aDm, int aSph, int aCyl) const
{
    // A key without a fixed price reports 0.
    const int index = FVKListe->IndexFromValues(aDm, aSph, aCyl);
    return index >= 0 ? FVKListe->GlaspreislistenGlasformelEingeschaftenVKFromIndex(index)->VK : 0;
}

void TVyn6FormelSimpleGlasformelEingeschaften::SetVK(const Tvyn6Durchmesser& aDm, int aSph, int aCyl, double aValue)
{
    const int index = FVKListe->IndexFromValues(aDm, aSph, aCyl);
    // Setting a price on a formula-priced key adds it to the list, which makes that key
    // fixed-priced as a side effect.
    if (index >= 0)
        FVKListe->GlaspreislistenGlasformelEingeschaftenVKFromIndex(index)->VK = aValue;
    else
        FVKListe->AddXmlGlaspreislistenGlasformelEingeschaftenVK(aDm, aSph, aCyl, aValue);
}

QString TVyn6FormelSimpleGlasformelEingeschaften::FormelName() const
{
    // The name is resolved through the root's lens formula list; without a root it is empty.
    return fRoot != nullptr ? fRoot->GlasFormeln()->FormelNameFromId(FFormelId) : QString();
}

LensPricingView* TVyn6FormelSimpleGlasformelEingeschaften::Glas() const
{
    // Yields nullptr when there is no root, no lookup service or no lens with the entry's EDV
    // code.
    const PricingLookupServices* lookup = fRoot != nullptr ? fRoot->Lookup() : nullptr;
    return lookup != nullptr ? lookup->GlasByEdvCode(FEdvCode) : nullptr;
}

bool TVyn6FormelSimpleGlasformelEingeschaften::AllFixpreiseWithValidSphCyl() const
{
    // An empty price list, or a lens that cannot be looked up, counts as valid, since nothing can
    // be checked.
    if (FVKListe->Count() == 0)
        return true;
    const LensPricingView* lens = Glas();
    if (lens == nullptr)
        return true;
    for (int i = 0; i < FVKListe->Count(); ++i) {
        const TVyn6FormelSimpleGlasformelEingeschaftenVK* price = FVKListe->GlaspreislistenGlasformelEingeschaftenVKFromIndex(i);
        // The check fails at the first fixed price whose sph/cyl pair has no price group on the
        // lens.
        if (!lens->PreisgruppeExists(price->Sph, price->Cyl))
            return false;
    }
    return true;
}

bool TVyn6FormelSimpleGlasformelEingeschaften::AllFixpreiseWithSamePrice() const
{
    if (FVKListe->Count() == 0)
        return true;
    // Every other price is compared with the first using SameDouble, so differences far below a
    // cent still count as the same price.
    const double first = FVKListe->GlaspreislistenGlasformelEingeschaftenVKFromIndex(0)->VK;
    for (int i = 1; i < FVKListe->Count(); ++i)
        if (!SameDouble(FVKListe->GlaspreislistenGlasformelEingeschaftenVKFromIndex(i)->VK, first))
            return false;
    return true;
}

void TVyn6FormelSimpleGlasformelEingeschaften::OptimizeFixPreise()
{
    // A single price says nothing about the others: it is kept as it is.
    if (FVKListe->Count() < 2 || AllFixpreiseWithValidSphCyl() || !AllFixpreiseWithSamePrice())
        return;
    // Otherwise the list holds at least two prices, all equal, and at least one of them sits at an
    // sph/cyl pair the lens has no price group for.
    const LensPricingView* lens = Glas();
    if (lens == nullptr)
        return;
    // The price is read before Clear, which deletes the entries it comes from.
    const double price = FVKListe->GlaspreislistenGlasformelEingeschaftenVKFromIndex(0)->VK;
    FVKListe->Clear();
    // The result covers every combination of the lens's sph, cyl and diameter values with the
    // shared price. For example, three sph values, two cyl values and two diameters give twelve
    // entries.
    const Tvyn6DurchmesserArray diameters = lens->GlasdurchmesserAsArray();
    for (int sph : lens->SphToIntArray())
        for (int cyl : lens->CylToIntArray())
            for (const Tvyn6Durchmesser& dm : diameters)
                FVKListe->AddXmlGlaspreislistenGlasformelEingeschaftenVK(dm, sph, cyl, price);
}

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleGlasformelEingeschaftenliste

std::unique_ptr<TkvXmlBaseObject> TVyn6FormelSimpleGlasformelEingeschaftenliste::CreateItemFromTag(
    const QString& aElement)
{
    // Only "FsGlFoE" elements become lens entries.
    if (!SameXmlTag(aElement, "FsGlFoE"_L1))
        return nullptr;
    return kvXmlCreate<TVyn6FormelSimpleGlasformelEingeschaften>(fRoot);
}

TVyn6FormelSimpleGlasformelEingeschaften*
TVyn6FormelSimpleGlasformelEingeschaftenliste::AddXmlGlaspreislistenGlasformelEingeschaften(const QString& aEdvCode)
{
    // An existing entry for the code, matched without regard to case, is returned unchanged. A new
    // one starts with the standard lens formula.
    if (TVyn6FormelSimpleGlasformelEingeschaften* existing = GlasformelEingeschaftenFromEdvCode(aEdvCode))
        return existing;
    auto entry = kvXmlCreate<TVyn6FormelSimpleGlasformelEingeschaften>(fRoot);
    entry->SetEdvCode(aEdvCode);
    entry->SetFormelId(StandardformelIdGlas());
    TVyn6FormelSimpleGlasformelEingeschaften* result = entry.get();
    Add(std::move(entry));
    return result;
}

TVyn6FormelSimpleGlasformelEingeschaften*
TVyn6FormelSimpleGlasformelEingeschaftenliste::GlasformelEingeschaftenFromEdvCode(const QString& aEdvCode) const
{
    // Returns the first entry with a matching code; checkDoppelEintraege keeps only the last of
    // equal codes.
    for (int i = 0; i < Count(); ++i)
        if (SameCode(GlasformelEingeschaftenFromIndex(i)->EdvCode(), aEdvCode))
            return GlasformelEingeschaftenFromIndex(i);
    return nullptr;
}

TVyn6FormelSimpleGlasformelEingeschaften*
TVyn6FormelSimpleGlasformelEingeschaftenliste::GlasformelEingeschaftenFromIndex(int aIndex) const
{
    return static_cast<TVyn6FormelSimpleGlasformelEingeschaften*>(ObjectFromIndex(aIndex));
}

QString TVyn6FormelSimpleGlasformelEingeschaftenliste::GlasformelIdFromEdvCode(const QString& aEdvCode) const
{
    const TVyn6FormelSimpleGlasformelEingeschaften* entry = GlasformelEingeschaftenFromEdvCode(aEdvCode);
    // A lens without its own entry is priced by the standard lens formula.
    return entry != nullptr ? entry->FormelId() : StandardformelIdGlas();
}

QString TVyn6FormelSimpleGlasformelEingeschaftenliste::GlasformelNameFromEdvCode(const QString& aEdvCode) const
{
    // Without a root the name is empty, even though the id falls back to the standard formula.
    return fRoot != nullptr ? fRoot->GlasFormeln()->FormelNameFromId(GlasformelIdFromEdvCode(aEdvCode)) : QString();
}

TVyn6FormelSimpleFormelType TVyn6FormelSimpleGlasformelEingeschaftenliste::GetFormelTyp(const QString& aEdvCode,
                                                                                       const Tvyn6Durchmesser& aDm,
                                                                                       int aSph, int aCyl) const
{
    const TVyn6FormelSimpleGlasformelEingeschaften* entry = GlasformelEingeschaftenFromEdvCode(aEdvCode);
    // A lens without an entry is always formula-priced.
    return entry != nullptr ? entry->GetFormelTyp(aDm, aSph, aCyl) : ftFormel;
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::SetFormelTyp(const QString& aEdvCode, const Tvyn6Durchmesser& aDm,
                                                                 int aSph, int aCyl, TVyn6FormelSimpleFormelType aValue)
{
    // The lens entry is created first if it is missing, so even setting ftFormel on an unlisted
    // lens adds an entry with the standard formula.
    AddXmlGlaspreislistenGlasformelEingeschaften(aEdvCode)->SetFormelTyp(aDm, aSph, aCyl, aValue);
}

double TVyn6FormelSimpleGlasformelEingeschaftenliste::GetVK(const QString& aEdvCode, const Tvyn6Durchmesser& aDm,
                                                            int aSph, int aCyl) const
{
    const TVyn6FormelSimpleGlasformelEingeschaften* entry = GlasformelEingeschaftenFromEdvCode(aEdvCode);
    return entry != nullptr ? entry->GetVK(aDm, aSph, aCyl) : 0;
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::SetVK(const QString& aEdvCode, const Tvyn6Durchmesser& aDm,
                                                          int aSph, int aCyl, double aValue)
{
    AddXmlGlaspreislistenGlasformelEingeschaften(aEdvCode)->SetVK(aDm, aSph, aCyl, aValue);
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::GlasEinerFormelZuweisen(const QString& aGlasEdv,
                                                                            const QString& aFormelId)
{
    // Only the formula id changes. If the lens has a local formula switched on, it stays on, and
    // WriteContent still writes the local formula instead of this id.
    AddXmlGlaspreislistenGlasformelEingeschaften(aGlasEdv)->SetFormelId(aFormelId);
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::GlaeserEinerFormelZuweisen(const TStringList& aGlasEdv,
                                                                               const QString& aFormelId)
{
    for (int i = 0; i < aGlasEdv.Count(); ++i)
        GlasEinerFormelZuweisen(aGlasEdv[i], aFormelId);
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::AlleGaeserEinerFormelZuweisen(const QString& aFormelId)
{
    // Both a root and its data object are required, because the lens codes come from the root.
    if (fRoot == nullptr || fRoot->Vyn6Dataobject() == nullptr)
        throw EkvException(u"TVyn6FormelSimpleGlasformelEingeschaftenliste.AlleGaeserEinerFormelZuweisen -> "
                           u"RootVyn6FormelSimple.Vyn6Dataobject = NIL"_s);
    TStringList codes;
    fRoot->AlleGlasEdvCodesToStrings(codes);
    GlaeserEinerFormelZuweisen(codes, aFormelId);
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::GlasEdvCodesLokaleFormelAktivToStrings(TStringList& aStrings) const
{
    // The strings are cleared first, then the codes of entries using a local formula are added in
    // list order.
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        if (GlasformelEingeschaftenFromIndex(i)->LokaleFormelAktiv())
            aStrings.Add(GlasformelEingeschaftenFromIndex(i)->EdvCode());
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::FillGlasEdvCodesFromFormelId(TStringList& aSlEdvCodes,
                                                                                 const QString& aFormelId,
                                                                                 const QString& aSuchbegriff) const
{
    // Starts from all lens codes of the root. A non-empty search term keeps a code only if the
    // code itself or the lens's long name contains it, compared without regard to case.
    TStringList codes(true, dupAccept, false);
    TStringList all;
    if (fRoot != nullptr)
        fRoot->AlleGlasEdvCodesToStrings(all);
    const PricingLookupServices* lookup = fRoot != nullptr ? fRoot->Lookup() : nullptr;
    for (int i = 0; i < all.Count(); ++i) {
        if (!aSuchbegriff.isEmpty()) {
            const LensPricingView* lens = lookup != nullptr ? lookup->GlasByEdvCode(all[i]) : nullptr;
            const QString name = lens != nullptr ? lens->GetBezeichnung(1, blkLang) : QString();
            if (!all[i].contains(aSuchbegriff, Qt::CaseInsensitive) && !name.contains(aSuchbegriff, Qt::CaseInsensitive))
                continue;
        }
        codes.Add(all[i]);
    }
    // For the standard formula, a lens with no entry, with an empty id or with the standard id
    // belongs to it. For any other formula, only lenses with an entry holding that id belong to
    // it. A lens whose local formula is switched on is dropped in both cases.
    const bool standard = SameCode(aFormelId, StandardformelIdGlas());
    // Walks backwards because codes are deleted while iterating.
    for (int i = codes.Count() - 1; i >= 0; --i) {
        const TVyn6FormelSimpleGlasformelEingeschaften* entry = GlasformelEingeschaftenFromEdvCode(codes[i]);
        bool keep = true;
        if (!standard)
            keep = entry != nullptr && SameCode(entry->FormelId(), aFormelId);
        else if (entry != nullptr && !entry->FormelId().isEmpty() && !SameCode(entry->FormelId(), aFormelId))
            keep = false;
        if (entry != nullptr && entry->LokaleFormelAktiv())
            keep = false;
        if (!keep)
            codes.Delete(i);
    }
    // The caller's list receives the filtered codes; its previous contents are replaced.
    aSlEdvCodes.Assign(codes);
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::FillGlasNamenFromFormelId(TStringList& aSlGlasnamen,
                                                                              const QString& aFormelId) const
{
    TStringList codes;
    FillGlasEdvCodesFromFormelId(codes, aFormelId, QString());
    // The names list stays empty when there is no root or no lens list service.
    aSlGlasnamen.Clear();
    if (const LensListServices* lenses = fRoot != nullptr ? fRoot->LensList() : nullptr)
        lenses->GlasnamenFromEdvCodes(codes, aSlGlasnamen, blkLang, true);
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::checkDoppelEintraege()
{
    QSet<QString> seen;
    // Walking from the last entry to the first with upper-cased codes keeps the last entry of each
    // code. For example, with "ab1" before "AB1", the earlier "ab1" is deleted.
    for (int i = Count() - 1; i >= 0; --i) {
        const QString code = GlasformelEingeschaftenFromIndex(i)->EdvCode().toUpper();
        if (seen.contains(code))
            Delete(i);
        else
            seen.insert(code);
    }
}

void TVyn6FormelSimpleGlasformelEingeschaftenliste::OptimizeFixPreise()
{
    // Each lens entry optimises its own fixed prices independently.
    for (int i = 0; i < Count(); ++i)
        GlasformelEingeschaftenFromIndex(i)->OptimizeFixPreise();
}

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleZuschlagsformelEingeschaften

TVyn6FormelSimpleZuschlagsformelEingeschaften::TVyn6FormelSimpleZuschlagsformelEingeschaften(
    TVyn6FormelSimple* aRoot, TkvXmlBaseObjectList* aParentList)
    : fRoot(aRoot), fParentList(aParentList)
{
}

void TVyn6FormelSimpleZuschlagsformelEingeschaften::Clear()
{
    TkvXmlBaseObjectItem::Clear();
    BeschichtungspreisKombination.Clear();
    // A cleared entry is formula-priced, with price 0 and a fresh GUID as its id.
    FormelTyp = ftFormel;
    FFormelId = NewGuidString();
    VK = 0;
}

QString TVyn6FormelSimpleZuschlagsformelEingeschaften::FormelId() const
{
    // A combination tied to a special lens price code does not use its stored id. It follows the
    // coating's plain entry with the same coating EDV code and no special lens code, or the
    // standard coating formula if there is none. This needs the parent list to be the coating
    // list.
    const auto* list = dynamic_cast<const TVyn6FormelSimpleZuschlagsformelEingeschaftenliste*>(fParentList);
    if (list != nullptr && !BeschichtungspreisKombination.RM2GlasSonderpreisEDVCode.isEmpty())
        return list->ZuschlagsformelformelIdFromEdvCode(BeschichtungspreisKombination.RM2EdvCode);
    return FFormelId;
}

void TVyn6FormelSimpleZuschlagsformelEingeschaften::WriteContent(QIODevice& aStream) const
{
    TkvXmlBaseObjectItem::WriteContent(aStream);
    const Tvyn6DataBeschichtungspreisKombinationenRecord& key = BeschichtungspreisKombination;
    // The written id is the effective one from FormelId(), so a lens-specific combination is saved
    // with the id of its coating's plain entry.
    WriteXmlElement(aStream, u"FormelId"_s, FormelId(), true, false);
    // A fixed price is written as 1 and a formula as 0. On reading, 1 gives ftFixpreis and any
    // other value gives ftFormel.
    WriteXmlIntElement(aStream, u"FormelTyp"_s, FormelTyp == ftFixpreis ? 1 : 0, false);
    WriteXmlFloatElement(aStream, u"VK"_s, VK, false);
    WriteXmlElement(aStream, u"EdvCode"_s, key.RM2EdvCode, true, false);
    WriteXmlElement(aStream, u"Bezeichnung"_s, key.RM2Bezeichnung, true, false);
    // The enumerations are stored as indices through the conversion functions, and SetElementValue
    // maps them back with the matching FromIndex functions.
    WriteXmlIntElement(aStream, u"SphaerischTorisch"_s, vyn6BeschichtungSphTorIndexFromTyp(key.Rm2SphaerischTorisch),
                       false);
    WriteXmlIntElement(aStream, u"EinstMehrst"_s, vyn6BeschichtungEinMehrIndexFromTyp(key.RM2EinstMehrst), false);
    WriteXmlIntElement(aStream, u"Material"_s, vyn6MaterialIndexFromTyp(key.Rm2Material), false);
    WriteXmlElement(aStream, u"GlasSonderpreisEDVCode"_s, key.RM2GlasSonderpreisEDVCode, true, false);
    WriteXmlElement(aStream, u"GlasName"_s, key.RM2GlasName, true, false);
    WriteXmlElement(aStream, u"ZeilenName"_s, key.ZeilenName, true, false);
}

void TVyn6FormelSimpleZuschlagsformelEingeschaften::SetElementValue(const QString& aElement, const QString& aValue)
{
    // The key fields are set in place through this reference.
    Tvyn6DataBeschichtungspreisKombinationenRecord& key = BeschichtungspreisKombination;
    if (SameXmlTag(aElement, "FormelId"_L1))
        FFormelId = aValue;
    else if (SameXmlTag(aElement, "FormelTyp"_L1))
        FormelTyp = StrToIntOrZero(aValue) == 1 ? ftFixpreis : ftFormel;
    else if (SameXmlTag(aElement, "VK"_L1))
        VK = StrToFloatAnySeparator(aValue);
    else if (SameXmlTag(aElement, "EdvCode"_L1))
        key.RM2EdvCode = aValue;
    else if (SameXmlTag(aElement, "Bezeichnung"_L1))
        key.RM2Bezeichnung = aValue;
    else if (SameXmlTag(aElement, "SphaerischTorisch"_L1))
        key.Rm2SphaerischTorisch = vyn6BeschichtungSphTorTypFromIndex(StrToIntOrZero(aValue));
    else if (SameXmlTag(aElement, "EinstMehrst"_L1))
        key.RM2EinstMehrst = vyn6BeschichtungEinMehrTypFromIndex(StrToIntOrZero(aValue));
    else if (SameXmlTag(aElement, "Material"_L1))
        key.Rm2Material = vyn6MaterialTypFromIndex(StrToIntOrZero(aValue));
    else if (SameXmlTag(aElement, "GlasSonderpreisEDVCode"_L1))
        key.RM2GlasSonderpreisEDVCode = aValue;
    else if (SameXmlTag(aElement, "GlasName"_L1))
        key.RM2GlasName = aValue;
    else if (SameXmlTag(aElement, "ZeilenName"_L1))
        key.ZeilenName = aValue;
}

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleZuschlagsformelEingeschaftenliste

std::unique_ptr<TkvXmlBaseObject> TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::CreateItemFromTag(
    const QString& aElement)
{
    // Only "FsZuFoE" elements become coating entries. The list passes itself as the parent so that
    // FormelId() can look up the coating's plain entry.
    if (!SameXmlTag(aElement, "FsZuFoE"_L1))
        return nullptr;
    return kvXmlCreate<TVyn6FormelSimpleZuschlagsformelEingeschaften>(fRoot, this);
}

Tvyn6Dataobject* TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::Vyn6Dataobject() const
{
    // Raises when there is no root; otherwise returns the root's data object as it is.
    if (fRoot == nullptr)
        throw EkvException(u"TVyn6FormelSimpleZuschlagsformelEingeschaftenliste.Vyn6Dataobject -> "
                           u"RootVyn6FormelSimple = NIL"_s);
    return fRoot->Vyn6Dataobject();
}

TVyn6FormelSimpleZuschlagsformelEingeschaften*
TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::AddXmlGlaspreislistenZuschlagsformelEingeschaften(
    const Tvyn6DataBeschichtungspreisKombinationenRecord& aDataRecord)
{
    // An entry whose combination SameValue matches is reused. Otherwise a copy of the record is
    // appended with the cleared defaults.
    if (auto* existing = ZuschlagsformelEingeschaftFromBeschichtungspreisKombinationen(aDataRecord))
        return existing;
    auto entry = kvXmlCreate<TVyn6FormelSimpleZuschlagsformelEingeschaften>(fRoot, this);
    entry->BeschichtungspreisKombination = aDataRecord;
    TVyn6FormelSimpleZuschlagsformelEingeschaften* result = entry.get();
    Add(std::move(entry));
    return result;
}

TVyn6FormelSimpleZuschlagsformelEingeschaften*
TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::ZuschlagsformelEingeschaftFromBeschichtungspreisKombinationen(
    const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey) const
{
    // Returns the first entry whose combination equals the key by SameValue; checkDoppelEintraege
    // removes earlier duplicates.
    for (int i = 0; i < Count(); ++i)
        if (ZuschlagsformelEingeschaftenFromIndex(i)->BeschichtungspreisKombination.SameValue(aKey))
            return ZuschlagsformelEingeschaftenFromIndex(i);
    return nullptr;
}

TVyn6FormelSimpleFormelType TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::FormelTypFromBeschichtungspreisKombinationen(
    const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey) const
{
    const auto* entry = ZuschlagsformelEingeschaftFromBeschichtungspreisKombinationen(aKey);
    // A combination without an entry is formula-priced.
    return entry != nullptr ? entry->FormelTyp : ftFormel;
}

TVyn6FormelSimpleZuschlagsformelEingeschaften*
TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::ZuschlagsformelEingeschaftenFromIndex(int aIndex) const
{
    return static_cast<TVyn6FormelSimpleZuschlagsformelEingeschaften*>(ObjectFromIndex(aIndex));
}

void TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::ZuschlagsformelEingeschaftFromEdvCodeToList(
    const QString& aEdvCode, QList<TVyn6FormelSimpleZuschlagsformelEingeschaften*>& aList) const
{
    // The list is cleared, then every entry of the coating code is collected in list order,
    // matched without regard to case and including lens-specific combinations.
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (SameCode(ZuschlagsformelEingeschaftenFromIndex(i)->BeschichtungspreisKombination.RM2EdvCode, aEdvCode))
            aList.append(ZuschlagsformelEingeschaftenFromIndex(i));
}

QString TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::ZuschlagsformelformelIdFromEdvCode(const QString& aEdvCode) const
{
    for (int i = 0; i < Count(); ++i) {
        const auto* entry = ZuschlagsformelEingeschaftenFromIndex(i);
        const Tvyn6DataBeschichtungspreisKombinationenRecord& key = entry->BeschichtungspreisKombination;
        // Only the coating's plain entry, the one without a special lens code, decides the
        // coating's formula. The first such entry wins.
        if (SameCode(key.RM2EdvCode, aEdvCode) && key.RM2GlasSonderpreisEDVCode.isEmpty())
            return entry->FormelId();
    }
    // A coating without a plain entry is priced by the standard coating formula.
    return StandardformelIdBeschichtung();
}

void TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::ZuschlaegeEinerFormelZuweisen(const TStringList& aZuschlagEdv,
                                                                                      const QString& aFormelId)
{
    const PricingLookupServices* lookup = fRoot != nullptr ? fRoot->Lookup() : nullptr;
    // Without a lookup service nothing is assigned, and codes of unknown coatings are skipped.
    if (lookup == nullptr)
        return;
    for (int i = 0; i < aZuschlagEdv.Count(); ++i) {
        const CoatingPricingView* coating = lookup->BeschichtungByEdvCode(aZuschlagEdv[i]);
        if (coating == nullptr)
            continue;
        Tvyn6DataBeschichtungspreisKombinationen keys;
        coating->FillPreiskombinationen(keys);
        // Every price combination of the coating gets an entry, created if missing. For
        // lens-specific combinations the id is only stored, since FormelId() answers for them from
        // the coating's plain entry.
        for (const Tvyn6DataBeschichtungspreisKombinationenRecord& key : keys)
            AddXmlGlaspreislistenZuschlagsformelEingeschaften(key)->SetFormelId(aFormelId);
    }
}

void TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::AllZuschlaegeEinerFormelZuweisen(const QString& aFormelId)
{
    TStringList codes;
    // Without a root the list of codes stays empty and nothing is assigned.
    if (fRoot != nullptr)
        fRoot->AlleBeschichtungsEdvCodesToStrings(codes);
    ZuschlaegeEinerFormelZuweisen(codes, aFormelId);
}

void TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::FillBeschichtungspreiskombinationen(
    const QString& aFormelId, Tvyn6DataBeschichtungspreisKombinationen& aKombinationen, const QString& aSuchbegriff,
    bool aNurFixpreise) const
{
    aKombinationen.clear();
    if (fRoot == nullptr)
        return;
    // The root's coating and lens codes are gathered into these lists for the Contains checks
    // below.
    TStringList coatingCodes(true, dupIgnore, false);
    {
        TStringList codes;
        fRoot->AlleBeschichtungsEdvCodesToStrings(codes);
        coatingCodes.AddStrings(codes);
    }
    TStringList lensCodes(true, dupIgnore, false);
    {
        TStringList codes;
        fRoot->AlleGlasEdvCodesToStrings(codes);
        lensCodes.AddStrings(codes);
    }
    // Only combinations whose material some lens of the root uses are offered.
    const Tvyn6MaterialSet materials = fRoot->GlasMaterialSetAlleVerwendeten();

    // A formula other than the standard one only has the combinations stored with its id. Such a
    // combination is offered when its coating still exists, its special lens code is empty or
    // names an existing lens, its material is in use, it matches the search term, and it is a
    // fixed price whenever only fixed prices are wanted.
    if (!SameCode(aFormelId, StandardformelIdBeschichtung())) {
        for (int i = 0; i < Count(); ++i) {
            const auto* entry = ZuschlagsformelEingeschaftenFromIndex(i);
            const Tvyn6DataBeschichtungspreisKombinationenRecord& key = entry->BeschichtungspreisKombination;
            const bool lensKnown =
                key.RM2GlasSonderpreisEDVCode.isEmpty() || lensCodes.Contains(key.RM2GlasSonderpreisEDVCode);
            if (SameCode(entry->FormelId(), aFormelId) && coatingCodes.Contains(key.RM2EdvCode)
                && key.ContainsSearchtext(aSuchbegriff, true) && lensKnown && materials.Contains(key.Rm2Material)
                && (!aNurFixpreise || entry->FormelTyp == ftFixpreis))
                aKombinationen.append(key);
        }
        return;
    }

    // For the standard formula the combinations come from the coatings themselves, because a
    // coating with no entries at all is still priced by the standard formula.
    const PricingLookupServices* lookup = fRoot->Lookup();
    TStringList allCodes;
    fRoot->AlleBeschichtungsEdvCodesToStrings(allCodes);
    for (int c = 0; c < allCodes.Count(); ++c) {
        const QString& code = allCodes[c];
        bool otherFormula = false;
        // A coating is skipped as a whole as soon as any of its entries holds a non-empty id other
        // than the standard one.
        for (int i = 0; i < Count() && !otherFormula; ++i) {
            const auto* entry = ZuschlagsformelEingeschaftenFromIndex(i);
            const QString id = entry->FormelId();
            otherFormula = SameCode(entry->BeschichtungspreisKombination.RM2EdvCode, code) && !id.isEmpty()
                           && !SameCode(id, aFormelId);
        }
        const CoatingPricingView* coating = lookup != nullptr ? lookup->BeschichtungByEdvCode(code) : nullptr;
        if (otherFormula || coating == nullptr)
            continue;
        Tvyn6DataBeschichtungspreisKombinationen keys;
        coating->FillPreiskombinationen(keys);
        for (const Tvyn6DataBeschichtungspreisKombinationenRecord& key : keys) {
            if (!key.ContainsSearchtext(aSuchbegriff, true) || !materials.Contains(key.Rm2Material))
                continue;
            // A combination without an entry counts as formula-priced, so with aNurFixpreise only
            // stored fixed prices pass.
            if (aNurFixpreise && FormelTypFromBeschichtungspreisKombinationen(key) != ftFixpreis)
                continue;
            aKombinationen.append(key);
        }
    }
}

void TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::FillBeschichtungsEdvCodes(TStringList& aSlEdvCodes,
                                                                                   const QString& aFormelId,
                                                                                   const QString& aSuchbegriff,
                                                                                   const Tvyn6MaterialSet& aMaterialSet) const
{
    Q_UNUSED(aMaterialSet);
    Tvyn6DataBeschichtungspreisKombinationen keys;
    // The codes come from the coating's price combinations, so a coating appears only if at least
    // one of its combinations passes the formula, search and material filters.
    FillBeschichtungspreiskombinationen(aFormelId, keys, aSuchbegriff, false);
    TStringList codes(true, dupIgnore, false);
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& key : keys)
        codes.Add(key.RM2EdvCode);
    aSlEdvCodes.Assign(codes);
}

void TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::FillBeschichtungsNamen(TStringList& aSlNamen,
                                                                                const QString& aFormelId,
                                                                                const QString& aSuchbegriff,
                                                                                const Tvyn6MaterialSet& aMaterialSet) const
{
    Q_UNUSED(aSuchbegriff);
    Q_UNUSED(aMaterialSet);
    Tvyn6DataBeschichtungspreisKombinationen keys;
    // The names are taken from every combination assigned to the formula, without a search term.
    FillBeschichtungspreiskombinationen(aFormelId, keys, QString(), false);
    TStringList names(true, dupIgnore, false);
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& key : keys)
        names.Add(key.RM2Bezeichnung);
    aSlNamen.Assign(names);
}

void TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::FillBeschichtungSimpleList(
    QList<CoatingPricingView*>& aBeschichtungList, const QString& aFormelId, const QString& aSuchbegriff,
    const Tvyn6MaterialSet& aMaterialSet) const
{
    TStringList codes;
    // The codes are turned into coating views through the lookup service; codes without a view are
    // dropped, and without a lookup service the list stays empty.
    FillBeschichtungsEdvCodes(codes, aFormelId, aSuchbegriff, aMaterialSet);
    aBeschichtungList.clear();
    const PricingLookupServices* lookup = fRoot != nullptr ? fRoot->Lookup() : nullptr;
    if (lookup == nullptr)
        return;
    for (int i = 0; i < codes.Count(); ++i)
        if (CoatingPricingView* coating = lookup->BeschichtungByEdvCode(codes[i]))
            aBeschichtungList.append(coating);
}

void TVyn6FormelSimpleZuschlagsformelEingeschaftenliste::checkDoppelEintraege()
{
    QSet<QString> seen;
    // Combinations are compared by their upper-cased UniqueString, walking from the last to the
    // first, so the last entry of equal combinations is the one kept.
    for (int i = Count() - 1; i >= 0; --i) {
        const QString text =
            ZuschlagsformelEingeschaftenFromIndex(i)->BeschichtungspreisKombination.UniqueString().toUpper();
        if (seen.contains(text))
            Delete(i);
        else
            seen.insert(text);
    }
}
