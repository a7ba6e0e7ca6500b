// Where a lens is delivered: the exclusion sets of the product groups,
// export groups and addresses, seen from the lens (by its code 1).

#include "base/exceptions.h"
#include "base/string_list_helpers.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/export_groups.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The names as one text: aAllWord when asked and every group is named,
// otherwise the lines joined by the separator.
QString NamesAsLine(const TStringList& aNames, int aGroupCount, bool aWortAlle, const QString& aAllWord,
                    const QString& aSeperator)
{
    // With aWortAlle set, the all-word replaces the list only when the name count equals
    // aGroupCount. The callers add at most one name per group, so 5 of 5 groups gives just the
    // all-word, while 4 of 5 gives the four names joined by aSeperator. With no groups at all, 0
    // names equal 0 groups and the all-word comes back too.
    if (aWortAlle && aNames.Count() == aGroupCount)
        return StringsToLine(TStringList(QStringList{aAllWord}), aSeperator);
    return StringsToLine(aNames, aSeperator);
}

// The getters build address names and the setters look them up with this name type;
// kAddressSeparator joins the parts of a name.
const THerstellernameKombiType kAddressNameType = hnktNameSubName;
const QString kAddressSeparator = u" - "_s;

} // namespace

// ---------------------------------------------------------------------------
// Product groups

void Tvyn6DataGlas::GetProduktgruppen(TStringList& aStrings, int aBezeichnungsNr,
                                      TBezeichnung123Order aStufenweiseAbwaerts, bool aLieferbar) const
{
    // The output is cleared first, so earlier content is never kept. It stays empty when the lens
    // has no root data object.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataProduktgruppenliste* groups = Rootvyn6Dataobject()->ProduktgruppenListe();
    for (int i = 0; i < groups->Count(); ++i) {
        const Tvyn6DataProduktgruppe* group = groups->Items(i);
        // A group is listed when its set answers for the lens's code 1 the same as aLieferbar, so
        // false lists the groups that exclude the lens. Each group adds at most one line, in list
        // order.
        if (group->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(GlasEdvCode1()) == aLieferbar)
            aStrings.Add(group->Bezeichnung123(aBezeichnungsNr, aStufenweiseAbwaerts));
    }
}

QString Tvyn6DataGlas::GetProduktgruppen(int aBezeichnungsNr, bool aLieferbar, bool aWortAlleProduktgruppen,
                                         const QString& aSeperator) const
{
    TStringList names;
    GetProduktgruppen(names, aBezeichnungsNr, No1, aLieferbar);
    // Without a root, both the names and this count are 0, which NamesAsLine turns into the
    // all-word when aWortAlleProduktgruppen is set.
    const int count = Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->ProduktgruppenListe()->Count() : 0;
    return NamesAsLine(names, count, aWortAlleProduktgruppen, u"Alle Produktgruppen"_s, aSeperator);
}

QStringList Tvyn6DataGlas::GetProduktgruppenAsArray(int aBezeichnungsNr, bool aLieferbar) const
{
    TStringList names;
    GetProduktgruppen(names, aBezeichnungsNr, No1, aLieferbar);
    return names.ToQStringList();
}

// Only groups delivering the lens are searched, compared with SameTextAscii. With no root the list
// is empty and the answer is false.
bool Tvyn6DataGlas::ProduktgruppeZugewiesen(const QString& aProduktgruppe, int aBezeichnungsNr) const
{
    TStringList names;
    GetProduktgruppen(names, aBezeichnungsNr, No1, true);
    for (const QString& name : names)
        if (SameTextAscii(name, aProduktgruppe))
            return true;
    return false;
}

// Relative change: only the named groups are touched, and names that ProduktgruppeObjectByName
// does not resolve are skipped. Every other group keeps its state, and without a root nothing
// happens.
void Tvyn6DataGlas::SetProduktgruppen(const TStringList& aStrings, int aBezeichnungsNr, bool aLieferbar)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    for (const QString& name : aStrings)
        if (Tvyn6DataProduktgruppe* group =
                Rootvyn6Dataobject()->ProduktgruppenListe()->ProduktgruppeObjectByName(name, aBezeichnungsNr))
            group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(GlasEdvCode1(), aLieferbar);
}

// The text is loaded with TStringList::SetText, and each resulting entry is handled as one group
// name.
void Tvyn6DataGlas::SetProduktgruppen(const QString& aString, int aBezeichnungsNr, bool aLieferbar)
{
    TStringList names;
    names.SetText(aString);
    SetProduktgruppen(names, aBezeichnungsNr, aLieferbar);
}

void Tvyn6DataGlas::SetProduktgruppenAbsolut(const QStringList& aProduktgruppen, int aBezeichnungsNr,
                                             bool aLieferbar)
{
    // Absolute change: every group is written, the named ones to aLieferbar and all others to the
    // opposite. For example, groups A, B, C with names {A} and aLieferbar true leave only A
    // delivering the lens. A missing root goes to CheckArgumentNotNil instead of returning
    // quietly.
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataGlas.SetProduktgruppenAbsolut"_s,
                        u"Rootvyn6Dataobject"_s);
    // The set drops duplicate names, and contains matches the designation exactly, case included.
    const QSet<QString> names(aProduktgruppen.begin(), aProduktgruppen.end());
    const Tvyn6DataProduktgruppenliste* groups = Rootvyn6Dataobject()->ProduktgruppenListe();
    for (int i = 0; i < groups->Count(); ++i) {
        Tvyn6DataProduktgruppe* group = groups->Items(i);
        const bool named = names.contains(group->GetBezeichnung(aBezeichnungsNr));
        group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(GlasEdvCode1(), named ? aLieferbar : !aLieferbar);
    }
}

// ---------------------------------------------------------------------------
// Export groups

void Tvyn6DataGlas::GetExportgruppen(TStringList& aStrings, bool aLieferbar) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataExportgruppenliste* groups = Rootvyn6Dataobject()->ExportgruppenListe();
    for (int i = 0; i < groups->Count(); ++i) {
        const Tvyn6DataExportgruppe* group = groups->Items(i);
        // A group is listed when its answer for code 1 equals aLieferbar. Export groups have a
        // single designation, so there is no number or order to pick.
        if (group->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(GlasEdvCode1()) == aLieferbar)
            aStrings.Add(group->Bezeichnung());
    }
}

QString Tvyn6DataGlas::GetExportgruppen(bool aLieferbar, bool aWortAlleExportgruppen,
                                        const QString& aSeperator) const
{
    TStringList names;
    GetExportgruppen(names, aLieferbar);
    // The count is 0 without a root, so the all-word rule works as it does for product groups.
    const int count = Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->ExportgruppenListe()->Count() : 0;
    return NamesAsLine(names, count, aWortAlleExportgruppen, u"Alle Exportgruppen"_s, aSeperator);
}

QStringList Tvyn6DataGlas::GetExportgruppenAsStringArray(bool aLieferbar) const
{
    TStringList names;
    GetExportgruppen(names, aLieferbar);
    return names.ToQStringList();
}

bool Tvyn6DataGlas::ExportgruppeZugewiesen(const QString& aExportgruppe) const
{
    TStringList names;
    // Only groups delivering the lens are searched, compared with SameTextAscii.
    GetExportgruppen(names, true);
    for (const QString& name : names)
        if (SameTextAscii(name, aExportgruppe))
            return true;
    return false;
}

void Tvyn6DataGlas::SetExportgruppen(const QStringList& aArray, bool aLieferbar)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    // Only the named groups change; names that ExportgruppeObjectByName does not find are skipped.
    for (const QString& name : aArray)
        if (Tvyn6DataExportgruppe* group = Rootvyn6Dataobject()->ExportgruppenListe()->ExportgruppeObjectByName(name))
            group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(GlasEdvCode1(), aLieferbar);
}

void Tvyn6DataGlas::SetExportgruppen(const TStringList& aStrings, bool aLieferbar)
{
    // The list and text overloads both end in the array form, so all relative export-group changes
    // share one lookup.
    SetExportgruppen(aStrings.ToQStringList(), aLieferbar);
}

void Tvyn6DataGlas::SetExportgruppen(const QString& aString, bool aLieferbar)
{
    TStringList names;
    names.SetText(aString);
    SetExportgruppen(names, aLieferbar);
}

void Tvyn6DataGlas::SetExportgruppenAbsolut(const QStringList& aArray)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    // A group delivers the lens exactly when IndexOf finds its designation here, so an empty array
    // turns the lens off in every export group. Unlike the product-group version, a missing root
    // returns quietly.
    TStringList names(true, dupIgnore);
    names.AddStrings(aArray);
    const Tvyn6DataExportgruppenliste* groups = Rootvyn6Dataobject()->ExportgruppenListe();
    for (int i = 0; i < groups->Count(); ++i) {
        Tvyn6DataExportgruppe* group = groups->Items(i);
        group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(GlasEdvCode1(), names.IndexOf(group->Bezeichnung()) >= 0);
    }
}

void Tvyn6DataGlas::SetExportgruppenAbsolut(const TStringList& aStrings)
{
    SetExportgruppenAbsolut(aStrings.ToQStringList());
}

// ---------------------------------------------------------------------------
// Addresses

QList<Tvyn6DataAdresse*> Tvyn6DataGlas::GetLieferbarFuerAdressen(bool aLieferbar) const
{
    // This reads each address's set with export-group update, while the address setters below
    // write LieferbareGlaeserLokal. Reading and writing therefore use different sets.
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataGlas.GetLieferbarFuerAdressen"_s,
                        u"Rootvyn6Dataobject"_s);
    QList<Tvyn6DataAdresse*> result;
    const Tvyn6DataAdressliste* addresses = Rootvyn6Dataobject()->Adressliste();
    for (int i = 0; i < addresses->Count(); ++i)
        if (IsLieferbarFuerAdresse(addresses->Items(i)) == aLieferbar)
            result.append(addresses->Items(i));
    return result;
}

void Tvyn6DataGlas::GetLieferbarFuerAdresse(TStringList& aStrings, bool aLieferbar) const
{
    // Each line is built with kAddressNameType, the type set {egtGlas} and kAddressSeparator, one
    // line per address in address-list order.
    const QList<Tvyn6DataAdresse*> addresses = GetLieferbarFuerAdressen(aLieferbar);
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (const Tvyn6DataAdresse* address : addresses)
        aStrings.Add(address->HerstellerNameKombiniert(kAddressNameType, TExportgruppeTypeSet{egtGlas},
                                                       kAddressSeparator));
}

QString Tvyn6DataGlas::GetLieferbarFuerAdresse(bool aLieferbar, const QString& aSeperator) const
{
    TStringList names;
    GetLieferbarFuerAdresse(names, aLieferbar);
    // There is no all-word form here; every matching address name is joined.
    return StringsToLine(names, aSeperator);
}

QStringList Tvyn6DataGlas::GetLieferbarFuerAdresseAsArray(bool aLieferbar) const
{
    TStringList names;
    GetLieferbarFuerAdresse(names, aLieferbar);
    return names.ToQStringList();
}

bool Tvyn6DataGlas::IsLieferbarFuerAdresse(Tvyn6DataAdresse* aAdresse) const
{
    // A null address counts as not delivering.
    if (aAdresse == nullptr)
        return false;
    return aAdresse->LieferbareGlaeserMitExportgruppenUpdate()->IsGlasEdvCodeLieferbar(GlasEdvCode1());
}

void Tvyn6DataGlas::SetLieferbarFuerAdresse(const QStringList& aStringArray, bool aLieferbar)
{
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataGlas.SetLieferbarFuerAdresse"_s,
                        u"Rootvyn6Dataobject"_s);
    // Relative change: names resolve through AdresseObjectByHerstellernameKombiniert with the
    // getters' name type. Unresolved names are skipped, and only the local set of each address
    // changes.
    for (const QString& name : aStringArray)
        if (Tvyn6DataAdresse* address =
                Rootvyn6Dataobject()->Adressliste()->AdresseObjectByHerstellernameKombiniert(kAddressNameType, name))
            address->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(GlasEdvCode1(), aLieferbar);
}

void Tvyn6DataGlas::SetLieferbarFuerAdresse(const TStringList& aStrings, bool aLieferbar)
{
    Q_UNUSED(aStrings);
    Q_UNUSED(aLieferbar);
    throw Exception(u"Tvyn6DataGlas.SetLieferbarFuerAdresse -> Funktion nicht komplett"_s);
}

void Tvyn6DataGlas::SetLieferbarFuerAdresse(const QString& aString, bool aLieferbar)
{
    Q_UNUSED(aString);
    Q_UNUSED(aLieferbar);
    throw Exception(u"Tvyn6DataGlas.SetLieferbarFuerAdresse -> Funktion nicht komplett"_s);
}

void Tvyn6DataGlas::SetLieferbarFuerAdresseAbsolut(const QStringList& aStringArray, bool aLieferbar)
{
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataGlas.SetLieferbarFuerAdresseAbsolut"_s,
                        u"Rootvyn6Dataobject"_s);
    // Absolute change: every address's local set is written, named ones to aLieferbar and all
    // others to the opposite. Names are matched exactly after duplicates collapse in the set.
    const QSet<QString> names(aStringArray.begin(), aStringArray.end());
    const Tvyn6DataAdressliste* addresses = Rootvyn6Dataobject()->Adressliste();
    for (int i = 0; i < addresses->Count(); ++i) {
        Tvyn6DataAdresse* address = addresses->Items(i);
        const bool named = names.contains(address->HerstellerNameKombiniert(kAddressNameType, kAddressSeparator));
        address->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(GlasEdvCode1(), named ? aLieferbar : !aLieferbar);
    }
}

// ---------------------------------------------------------------------------
// Coatings that share a product group with the lens

void Tvyn6DataGlas::BeschichtungenInGleicherProduktgruppeEdvCodesToStrings(TStringList& aSlBeschichtungenEdv) const
{
    aSlBeschichtungenEdv.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList groups;
    // These are the product groups delivering the lens, by designation 1.
    GetProduktgruppen(groups, 1, No1, true);
    // When the lens is in every group, all coating codes are taken. This also holds for an empty
    // group list, where 0 equals 0.
    if (groups.Count() == Rootvyn6Dataobject()->ProduktgruppenListe()->Count()) {
        Rootvyn6Dataobject()->Services().Coatings->AllCoatingCodes(aSlBeschichtungenEdv);
        return;
    }
    // Otherwise only the coatings deliverable in the lens's groups are taken, looked up by the
    // same designation 1.
    Rootvyn6Dataobject()->ProduktgruppenListe()->LieferbarBeschichtungsEdvCodesInProduktgruppenToStrings(
        groups, 1, aSlBeschichtungenEdv);
}

void Tvyn6DataGlas::BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(
    TStringList& aSlBeschichtungenEdv) const
{
    aSlBeschichtungenEdv.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList all;
    Rootvyn6Dataobject()->Services().Coatings->AllCoatingCodes(all);
    TStringList shared;
    BeschichtungenInGleicherProduktgruppeEdvCodesToStrings(shared);
    // The result is the complement: all {A, B, C} with shared {A} leaves {B, C}, and a lens in
    // every group leaves nothing.
    RemoveStrings(all, shared);
    aSlBeschichtungenEdv.Assign(all);
}

void Tvyn6DataGlas::FarbenNichtInGleicherProduktgruppeEdvCodesToStrings(TStringList& aSlFarbEdv) const
{
    TStringList coatings;
    BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(coatings);
    // The coating call already returns empty without a root, but the colour output must still be
    // cleared here.
    if (Rootvyn6Dataobject() == nullptr) {
        aSlFarbEdv.Clear();
        return;
    }
    Rootvyn6Dataobject()->Services().Coatings->FarbEDVCodesFromBeschichtungsEDVCodes(coatings, aSlFarbEdv);
}

// ---------------------------------------------------------------------------
// Copies

void Tvyn6DataGlas::AssignLieferbarkeit(const Tvyn6DataGlas& aSource)
{
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Copies only within one root data object. Otherwise, or without a root, nothing happens and
    // nothing is raised.
    if (root == nullptr || root != aSource.Rootvyn6Dataobject())
        return;
    const QString target = GlasEdvCode1();
    const QString source = aSource.GlasEdvCode1();
    // In every export group, product group and address local set, the target's code 1 takes the
    // state the source's code 1 has there.
    for (int i = 0; i < root->ExportgruppenListe()->Count(); ++i)
        root->ExportgruppenListe()->Items(i)->LieferbareGlaeser()->CopyLieferbarkeitByEdvCode(target, source);
    for (int i = 0; i < root->ProduktgruppenListe()->Count(); ++i)
        root->ProduktgruppenListe()->Items(i)->LieferbareGlaeser()->CopyLieferbarkeitByEdvCode(target, source);
    for (int i = 0; i < root->Adressliste()->Count(); ++i)
        root->Adressliste()->Items(i)->LieferbareGlaeserLokal()->CopyLieferbarkeitByEdvCode(target, source);
}

void Tvyn6DataGlas::AssignKombi(const Tvyn6DataGlas& aSource)
{
    // Different roots raise even when one side is null. The same null root on both sides makes the
    // call do nothing.
    if (Rootvyn6Dataobject() != aSource.Rootvyn6Dataobject())
        RaiseKvException(u"Tvyn6DataGlas.AssignKombi"_s, u"Rootvyn6Dataobject nicht identisch"_s);
    if (Rootvyn6Dataobject() != nullptr)
        Rootvyn6Dataobject()->Services().CombinationRules->GlasKombiKopieren(aSource.GlasEdvCode1(),
                                                                             GlasEdvCode1());
}

// ---------------------------------------------------------------------------
// The deliverability sets and product groups with lens objects

bool Tvyn6DataLieferbareGlaeser::IsGlasLieferbar(const Tvyn6DataGlas& aGlas) const
{
    return IsGlasEdvCodeLieferbar(aGlas.GlasEdvCode1());
}

void Tvyn6DataLieferbareGlaeser::SetGlasEDVCodeLieferbar(const QList<Tvyn6DataGlas*>& aGlaeser, bool Lieferbar)
{
    for (const Tvyn6DataGlas* lens : aGlaeser)
        SetGlasEDVCodeLieferbar(lens->GlasEdvCode1(), Lieferbar);
}

void Tvyn6DataLieferbareGlaeser::LieferbarGlaeserToList(Tvyn6DataGlasSimpleList& aList, bool aLieferbar) const
{
    LieferbarGlaeserToList(aList, nullptr, aLieferbar);
}

void Tvyn6DataLieferbareGlaeser::LieferbarGlaeserToList(Tvyn6DataGlasSimpleList& aList,
                                                        const Tvyn6DataGlasSimpleList* aVorgabeList,
                                                        bool aLieferbar) const
{
    // candidates is filled before aList is cleared, so aVorgabeList may point at aList itself.
    // With neither a preset nor a root, the result is empty.
    QList<Tvyn6DataGlas*> candidates;
    if (aVorgabeList != nullptr)
        candidates = *aVorgabeList;
    else if (Rootvyn6Dataobject() != nullptr)
        candidates = Rootvyn6Dataobject()->Glasliste()->AsArray();
    aList.clear();
    for (Tvyn6DataGlas* lens : candidates)
        if (IsGlasLieferbar(*lens) == aLieferbar)
            aList.append(lens);
}

QList<Tvyn6DataGlas*> Tvyn6DataLieferbareGlaeser::LieferbarGlaeserAsArray(bool aLieferbar) const
{
    Tvyn6DataGlasSimpleList list;
    // No preset is passed, so every lens of the root's lens list is tested.
    LieferbarGlaeserToList(list, aLieferbar);
    return list;
}

bool Tvyn6DataProduktgruppenliste::IsGlasInAllenProduktgruppenLieferbar(const Tvyn6DataGlas& aGlas) const
{
    return IsGlasEdvCodeInAllenProduktgruppenLieferbar(aGlas.GlasEdvCode1());
}

void Tvyn6DataProduktgruppenliste::LieferbarGlaeserInAllenProduktgruppenToList(
    Tvyn6DataGlasSimpleList& aGlasListe) const
{
    aGlasListe.clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    // A lens is taken when it is deliverable in all product groups by its code 1. Without a root
    // the list stays empty.
    for (Tvyn6DataGlas* lens : Rootvyn6Dataobject()->Glasliste()->AsArray())
        if (IsGlasInAllenProduktgruppenLieferbar(*lens))
            aGlasListe.append(lens);
}

QList<Tvyn6DataGlas*> Tvyn6DataProduktgruppenliste::LieferbarGlaeserInAllenProduktgruppenAsArray() const
{
    Tvyn6DataGlasSimpleList list;
    LieferbarGlaeserInAllenProduktgruppenToList(list);
    return list;
}
