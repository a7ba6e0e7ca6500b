// Operations that change coatings as a whole: bulk edit, copies of rules and
// deliverability, deliverability in groups and at addresses, creation from
// a template, the RM1 duplicate merge and the reorganisation of RM2 price
// rows into TJ9 option price-group matchings.

#include "model/coatings/coating_editing.h"

#include "base/colors.h"
#include "base/exceptions.h"
#include "base/string_list_helpers.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/price_matchings.h"
#include "model/coatings/tint_colours.h"
#include "model/core/data_object.h"
#include "model/core/value_sets.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/export_groups.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/lens_list.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The same name format and separator are used to list addresses in GetLieferbarFuerAdresse and to
// match names in SetLieferbarFuerAdresseAbsolut. A name produced by the getter can only be found
// by the absolute setter while both use these constants.
const THerstellernameKombiType kAddressNameType = hnktNameSubName;
const QString kAddressSeparator = u" - "_s;

// Joins the names into one line with aSeperator. When aWortAlle is set and the number of names
// equals aGroupCount, only aAllWord is joined instead. Example: with 4 groups and all 4 names
// listed, the result is the single word. With 3 of the 4 listed, the three names are joined.
QString NamesAsLine(const TStringList& aNames, int aGroupCount, bool aWortAlle, const QString& aAllWord,
                    const QString& aSeperator)
{
    if (aWortAlle && aNames.Count() == aGroupCount)
        return StringsToLine(TStringList(QStringList{aAllWord}), aSeperator);
    return StringsToLine(aNames, aSeperator);
}

} // namespace

// ---------------------------------------------------------------------------
// Bulk edit

void Tvyn6DataBeschichtung::AssignBulkEditData(const TvynxBeschichtungBulkEditData& aData)
{
    // Each field is changed only where the edit data asks for it. Some fields use an explicit
    // DoChange flag, as here and in the three-argument ApplyBulkEdit calls. The others use the
    // two-argument form, which is handed the whole edit value for that field.
    if (aData.GueltigFuerKatalogFormatDoChange)
        GueltigFuerKatalogFormat = aData.GueltigFuerKatalogFormat;
    ApplyBulkEdit(aData.LieferbarAb, LieferbarAb);
    ApplyBulkEdit(aData.LieferbarBis, LieferbarBis);
    // The editor colour is stored in packed form, so it is converted before assignment.
    if (aData.EditorFarbe.DoChange)
        EditorListenFarbe = ColorToPacked(aData.EditorFarbe.Value);
    ApplyBulkEdit(aData.MarkeEcoDoChange, aData.MarkeEco, MarkeEco);
    ApplyBulkEdit(aData.EntspiegelungDoChange, aData.Entspiegelung, Entspiegelung);
    ApplyBulkEdit(aData.FarbeDoChange, aData.Farbe, Farbe);
    ApplyBulkEdit(aData.Filterkategorie, Filterkategorie);
    ApplyBulkEdit(aData.FilterkategorieBelichtet, FilterkategorieBelichtet);
    ApplyBulkEdit(aData.UVKante, UVKante);
    ApplyBulkEdit(aData.UVA, UVA);
    ApplyBulkEdit(aData.UVB, UVB);
    ApplyBulkEdit(aData.StvEinschraenkungDoChange, aData.StvEinschraenkung, StvEinschraenkung);
    ApplyBulkEdit(aData.sphVon, sphVon);
    ApplyBulkEdit(aData.sphbis, sphbis);
    ApplyBulkEdit(aData.DMVon, DMVon);
    ApplyBulkEdit(aData.DMBis, DMBis);
    ApplyBulkEdit(aData.Onlinebestellung, Onlinebestellung);
    ApplyBulkEdit(aData.Phototrop, Phototrop);
    ApplyBulkEdit(aData.UV, UV);
    ApplyBulkEdit(aData.Verspiegelung, Verspiegelung);
    ApplyBulkEdit(aData.AbweichendeDurchbiegung, AbweichendeDurchbiegung);
    ApplyBulkEdit(aData.AbweichendeAddition, AbweichendeAddition);
    ApplyBulkEdit(aData.WirkungAusserhalbLieferbereich, WirkungAusserhalbLieferbereich);
    ApplyBulkEdit(aData.Dezentration, Dezentration);
    ApplyBulkEdit(aData.PrismatischerHoehenausgleich, PrismatischerHoehenausgleich);
    ApplyBulkEdit(aData.Mattieren, Mattieren);
    ApplyBulkEdit(aData.BeschichtungEntfernen, BeschichtungEntfernen);
    ApplyBulkEdit(aData.BiTorischeGlaeser, BiTorischeGlaeser);
    ApplyBulkEdit(aData.AussenTorischeGlaeser, AussenTorischeGlaeser);
    ApplyBulkEdit(aData.Versicherung, Versicherung);
    ApplyBulkEdit(aData.Polarisierend, Polarisierend);
    ApplyBulkEdit(aData.Kontraststeigernd, Kontraststeigernd);
    ApplyBulkEdit(aData.Wellenfrontoptimierung, Wellenfrontoptimierung);
    ApplyBulkEdit(aData.Branding, Branding);
    ApplyBulkEdit(aData.Blaulichtfilter, Blaulichtfilter);
    ApplyBulkEdit(aData.AbweichendeDurchmesserDoChange, aData.AbweichendeDurchmesser, AbweichendeDurchmesser);
    ApplyBulkEdit(aData.AbweichendeDickeDoChange, aData.AbweichendeDicke, AbweichendeDicke);
    ApplyBulkEdit(aData.AbweichendeFormDoChange, aData.AbweichendeForm, AbweichendeForm);
    ApplyBulkEdit(aData.EndrandungDoChange, aData.Endrandung, Endrandung);
    ApplyBulkEdit(aData.BonusfaehigDoChange, aData.Bonusfaehig, fBonusfaehig);
    ApplyBulkEdit(aData.CleanDoChange, aData.Clean, Clean);
    ApplyBulkEdit(aData.EinzelglasbestellungDoChange, aData.Einzelglasbestellung, Einzelglasbestellung);
    ApplyBulkEdit(aData.HartDoChange, aData.Hart, Hart);
}

// ---------------------------------------------------------------------------
// Rules and deliverability copied from another coating

void Tvyn6DataBeschichtung::AssignKombi(const Tvyn6DataBeschichtung& aSource)
{
    // Combination rules are copied through the root's CombinationRules service, keyed by code 1 of
    // each coating. A source under a different root raises an exception. If both roots are null,
    // nothing is raised and nothing is copied.
    if (aSource.Rootvyn6Dataobject() != Rootvyn6Dataobject())
        RaiseKvException(u"Tvyn6DataBeschichtung.AssignKombi"_s, u"Rootvyn6Dataobject nicht identisch"_s);
    if (Rootvyn6Dataobject() != nullptr)
        Rootvyn6Dataobject()->Services().CombinationRules->BeschichtungsKombiKopieren(aSource.GetEDVCode(1),
                                                                                      GetEDVCode(1));
}

// Unlike AssignKombi, a source from another root is ignored without an error. Export groups,
// product groups and address lists are copied in that order.
void Tvyn6DataBeschichtung::AssignLieferbarkeit(const Tvyn6DataBeschichtung& aSource)
{
    if (aSource.Rootvyn6Dataobject() != Rootvyn6Dataobject())
        return;
    AssignExportgruppenFromBeschichtung(&aSource);
    AssignProduktgruppeFromBeschichtung(&aSource);
    AssignLieferbarFuerAdresseFromBeschichtung(&aSource);
}

// For every product group, the source's deliverability under its code 1 is copied onto this
// coating's code 1. CopyLieferbarkeitByEdvCode takes the target code first and the source code
// second.
void Tvyn6DataBeschichtung::AssignProduktgruppeFromBeschichtung(const Tvyn6DataBeschichtung* aSourceBeschichtung)
{
    if (aSourceBeschichtung == nullptr || Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataProduktgruppenliste* groups = Rootvyn6Dataobject()->ProduktgruppenListe();
    for (int i = 0; i < groups->Count(); ++i)
        groups->Items(i)->LieferbareBeschichtungen()->CopyLieferbarkeitByEdvCode(GetEDVCode(1),
                                                                                 aSourceBeschichtung->GetEDVCode(1));
}

// Same as the product group copy, applied to every export group's list of deliverable coatings.
void Tvyn6DataBeschichtung::AssignExportgruppenFromBeschichtung(const Tvyn6DataBeschichtung* aSourceBeschichtung)
{
    if (aSourceBeschichtung == nullptr || Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataExportgruppenliste* groups = Rootvyn6Dataobject()->ExportgruppenListe();
    for (int i = 0; i < groups->Count(); ++i)
        groups->Items(i)->LieferbareBeschichtungen()->CopyLieferbarkeitByEdvCode(GetEDVCode(1),
                                                                                 aSourceBeschichtung->GetEDVCode(1));
}

// Writes to each address's local list (LieferbareBeschichtungenLokal). GetLieferbarFuerAdresse
// reads a different list, LieferbareBeschichtungenMitExportgruppenupdate.
void Tvyn6DataBeschichtung::AssignLieferbarFuerAdresseFromBeschichtung(const Tvyn6DataBeschichtung* aSourceBeschichtung)
{
    if (aSourceBeschichtung == nullptr || Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataAdressliste* addresses = Rootvyn6Dataobject()->Adressliste();
    for (int i = 0; i < addresses->Count(); ++i)
        addresses->Items(i)->LieferbareBeschichtungenLokal()->CopyLieferbarkeitByEdvCode(
            GetEDVCode(1), aSourceBeschichtung->GetEDVCode(1));
}

// ---------------------------------------------------------------------------
// Deliverability in groups and at addresses

void Tvyn6DataBeschichtung::GetProduktgruppen(TStringList& aStrings, int aBezeichnungsNr,
                                              TBezeichnung123Order aStufenweiseAbwaerts, bool aLieferbar) const
{
    // The list is cleared under the update guard before the root check, so a coating without a
    // root yields an empty list.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataProduktgruppenliste* groups = Rootvyn6Dataobject()->ProduktgruppenListe();
    for (int i = 0; i < groups->Count(); ++i) {
        const Tvyn6DataProduktgruppe* group = groups->Items(i);
        // A group is collected when its deliverable state for code 1 equals aLieferbar. With
        // aLieferbar false, the result lists the groups where the coating is not deliverable.
        if (group->LieferbareBeschichtungen()->IsBeschichtungsEdvCodeLieferbar(GetEDVCode(1)) == aLieferbar)
            aStrings.Add(group->Bezeichnung123(aBezeichnungsNr, aStufenweiseAbwaerts));
    }
}

// Always uses order No1. The total number of product groups decides whether "Alle Produktgruppen"
// replaces the names.
QString Tvyn6DataBeschichtung::GetProduktgruppen(int aBezeichnungsNr, bool aLieferbar, bool aWortAlleProduktgruppen,
                                                 const QString& aSeperator) const
{
    TStringList names;
    GetProduktgruppen(names, aBezeichnungsNr, No1, aLieferbar);
    const int count = Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->ProduktgruppenListe()->Count() : 0;
    return NamesAsLine(names, count, aWortAlleProduktgruppen, u"Alle Produktgruppen"_s, aSeperator);
}

// Same collection as the string form, but with no all-word substitution.
QStringList Tvyn6DataBeschichtung::GetProduktgruppenAsArray(int aBezeichnungsNr, bool aLieferbar) const
{
    TStringList names;
    GetProduktgruppen(names, aBezeichnungsNr, No1, aLieferbar);
    return names.ToQStringList();
}

// Only groups found by name are changed; unknown names are skipped. Groups not named keep their
// state, unlike SetProduktgruppenAbsolut.
void Tvyn6DataBeschichtung::SetProduktgruppen(const TStringList& aStrings, int aBezeichnungsNr, bool aLieferbar)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    for (const QString& name : aStrings)
        if (Tvyn6DataProduktgruppe* group =
                Rootvyn6Dataobject()->ProduktgruppenListe()->ProduktgruppeObjectByName(name, aBezeichnungsNr))
            group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(GetEDVCode(1), aLieferbar);
}

// The text is turned into a list by SetText, and each resulting entry is treated as one group
// name.
void Tvyn6DataBeschichtung::SetProduktgruppen(const QString& aString, int aBezeichnungsNr, bool aLieferbar)
{
    TStringList names;
    names.SetText(aString);
    SetProduktgruppen(names, aBezeichnungsNr, aLieferbar);
}

// Sets every product group, not only the named ones. Named groups get aLieferbar and all others
// get its opposite. Example: groups A, B and C with list {A} and aLieferbar true makes A
// deliverable and B and C not. Repeated names collapse in the set.
void Tvyn6DataBeschichtung::SetProduktgruppenAbsolut(const QStringList& aProduktgruppen, int aBezeichnungsNr,
                                                     bool aLieferbar)
{
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataBeschichtung.SetProduktgruppenAbsolut"_s,
                        u"Rootvyn6Dataobject"_s);
    const QSet<QString> names(aProduktgruppen.begin(), aProduktgruppen.end());
    const Tvyn6DataProduktgruppenliste* groups = Rootvyn6Dataobject()->ProduktgruppenListe();
    for (int i = 0; i < groups->Count(); ++i) {
        Tvyn6DataProduktgruppe* group = groups->Items(i);
        const bool named = names.contains(group->GetBezeichnung(aBezeichnungsNr));
        group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(GetEDVCode(1),
                                                                            named ? aLieferbar : !aLieferbar);
    }
}

// Export groups are listed by Bezeichnung, with no name number or order argument, unlike product
// groups.
void Tvyn6DataBeschichtung::GetExportgruppen(TStringList& aStrings, bool aLieferbar) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const Tvyn6DataExportgruppenliste* groups = Rootvyn6Dataobject()->ExportgruppenListe();
    for (int i = 0; i < groups->Count(); ++i) {
        const Tvyn6DataExportgruppe* group = groups->Items(i);
        if (group->LieferbareBeschichtungen()->IsBeschichtungsEdvCodeLieferbar(GetEDVCode(1)) == aLieferbar)
            aStrings.Add(group->Bezeichnung());
    }
}

// The total number of export groups decides whether "Alle Exportgruppen" replaces the names.
QString Tvyn6DataBeschichtung::GetExportgruppen(bool aLieferbar, bool aWortAlleExportgruppen,
                                                const QString& aSeperator) const
{
    TStringList names;
    GetExportgruppen(names, aLieferbar);
    const int count = Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->ExportgruppenListe()->Count() : 0;
    return NamesAsLine(names, count, aWortAlleExportgruppen, u"Alle Exportgruppen"_s, aSeperator);
}

// Changes only the export groups found by name; all other groups are left as they are.
void Tvyn6DataBeschichtung::SetExportgruppen(const TStringList& aStrings, bool aLieferbar)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    for (const QString& name : aStrings)
        if (Tvyn6DataExportgruppe* group = Rootvyn6Dataobject()->ExportgruppenListe()->ExportgruppeObjectByName(name))
            group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(GetEDVCode(1), aLieferbar);
}

// Each entry that SetText produces from the text is taken as one export group name.
void Tvyn6DataBeschichtung::SetExportgruppen(const QString& aString, bool aLieferbar)
{
    TStringList names;
    names.SetText(aString);
    SetExportgruppen(names, aLieferbar);
}

// Unlike the group getters, this checks the root before use instead of returning an empty list.
// Addresses are listed by their combined name in the format fixed by kAddressNameType.
void Tvyn6DataBeschichtung::GetLieferbarFuerAdresse(TStringList& aStrings, bool aLieferbar) const
{
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataBeschichtung.GetLieferbarFuerAdresse"_s,
                        u"Rootvyn6Dataobject"_s);
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    const Tvyn6DataAdressliste* addresses = Rootvyn6Dataobject()->Adressliste();
    for (int i = 0; i < addresses->Count(); ++i) {
        Tvyn6DataAdresse* address = addresses->Items(i);
        if (address->LieferbareBeschichtungenMitExportgruppenupdate()->IsBeschichtungsEdvCodeLieferbar(GetEDVCode(1))
            == aLieferbar)
            aStrings.Add(address->HerstellerNameKombiniert(kAddressNameType, kAddressSeparator));
    }
}

// Addresses are always listed by name; there is no all-word variant.
QString Tvyn6DataBeschichtung::GetLieferbarFuerAdresse(bool aLieferbar, const QString& aSeperator) const
{
    TStringList names;
    GetLieferbarFuerAdresse(names, aLieferbar);
    return StringsToLine(names, aSeperator);
}

QStringList Tvyn6DataBeschichtung::GetLieferbarFuerAdresseAsArray(bool aLieferbar) const
{
    TStringList names;
    GetLieferbarFuerAdresse(names, aLieferbar);
    return names.ToQStringList();
}

// Like SetProduktgruppenAbsolut but for addresses, matched by combined name and written to the
// local list. Addresses sharing one combined name receive the same state.
void Tvyn6DataBeschichtung::SetLieferbarFuerAdresseAbsolut(const QStringList& aStringArray, bool aLieferbar)
{
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn6DataBeschichtung.SetLieferbarFuerAdresseAbsolut"_s,
                        u"Rootvyn6Dataobject"_s);
    const QSet<QString> names(aStringArray.begin(), aStringArray.end());
    const Tvyn6DataAdressliste* addresses = Rootvyn6Dataobject()->Adressliste();
    for (int i = 0; i < addresses->Count(); ++i) {
        Tvyn6DataAdresse* address = addresses->Items(i);
        const bool named = names.contains(address->HerstellerNameKombiniert(kAddressNameType, kAddressSeparator));
        address->LieferbareBeschichtungenLokal()->SetBeschichtungsEDVCodeLieferbar(GetEDVCode(1),
                                                                                   named ? aLieferbar : !aLieferbar);
    }
}

void Tvyn6DataBeschichtung::SetLieferbarFuerAdresse(const TStringList& aStrings, bool aLieferbar)
{
    Q_UNUSED(aStrings);
    Q_UNUSED(aLieferbar);
    throw EkvException(u"Tvyn6DataBeschichtung.SetLieferbarFuerAdresse -> Funktion nicht komplett"_s);
}

void Tvyn6DataBeschichtung::SetLieferbarFuerAdresse(const QString& aString, bool aLieferbar)
{
    Q_UNUSED(aString);
    Q_UNUSED(aLieferbar);
    throw EkvException(u"Tvyn6DataBeschichtung.SetLieferbarFuerAdresse -> Funktion nicht komplett"_s);
}

// ---------------------------------------------------------------------------
// Reorganisation of RM2 prices into matchings

void Tvyn6DataBeschichtung::ReorgToTJ9OptionPriceGroupMatching()
{
    // Runs only when this coating has no matchings yet, so an existing matching list leaves all
    // prices in place.
    TvynXDataOptionPriceGroupMatchingListe& matchings = *fOptionPriceGroupMatchingListe;
    if (matchings.Count() > 0)
        return;
    Tvyn6DataBeschichtungspreisListe& prices = *fBeschichtungsPreisListe;
    // Without special price: one matching per material and kind.
    for (Tvyn6Material material : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
        // Materials outside the RM2 import set get no matching.
        if (!fRm2ImportMaterialSet.Contains(material))
            continue;
        for (Tvyn6BeschichtungSphTor sphTor : {bstEgal, bstSphaerisch, bstTorisch})
            for (Tvyn6BeschichtungEinMehr einMehr : {bemEgal, bemEinstaerken, bemMehrstaerken}) {
                // A combination is kept only when its "egal" state agrees with the import flags.
                // Example: FRm2ImportSpHTorEgal true and FRm2ImportEinMehrEgal false keep bstEgal
                // with bemEinstaerken and with bemMehrstaerken, giving two matchings per material.
                // Both flags true give one matching; both false give four.
                if ((sphTor == bstEgal) != FRm2ImportSpHTorEgal || (einMehr == bemEgal) != FRm2ImportEinMehrEgal)
                    continue;
                // The RM2 prices of this material and kind with an empty lens code are moved under
                // the new matching's GUID.
                TvynXDataOptionPriceGroupMatching* matching = matchings.AddMatching(material, sphTor, einMehr);
                prices.MoveBeschichtungspreisRm2ToTj9(
                    matching->MatchingGuid(), TvynxBeschichtungsPreisRm2Prop::create(material, sphTor, einMehr, {}));
            }
    }
    // With special price: lenses with identical prices share one matching.
    const QStringList codes = fvyn6StringsRm2SonderpreisGlasEDVCodes
                                  ? fvyn6StringsRm2SonderpreisGlasEDVCodes->ToStringArray()
                                  : QStringList();
    // Special price rows are keyed by lens code alone, with material and both kinds set to egal.
    auto keyOf = [](const QString& aCode) {
        return TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, aCode);
    };
    // Each code's price line, taken once: moving one code's prices leaves
    // the lines of the other codes as they are, so only the line of a code
    // just moved is taken again.
    std::vector<QString> codeLines;
    codeLines.reserve(size_t(codes.size()));
    // Built with dupIgnore, so codes whose price lines are equal add one entry and later share one
    // matching.
    TStringList lines(true, dupIgnore);
    for (const QString& code : codes) {
        // codeLines[k] holds the line of codes[k], keeping index k valid across both vectors.
        codeLines.push_back(prices.UniquePreisZeile(QString(), keyOf(code)));
        lines.Add(codeLines.back());
    }
    // The codes of lenses the model has (those without a lens are not
    // matched); the lens list does not change here.
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Holds indices into codes rather than the codes themselves, so codeLines can be read and
    // updated at the same position.
    std::vector<qsizetype> lensCodes;
    if (root != nullptr)
        for (qsizetype k = 0; k < codes.size(); ++k)
            if (root->Glasliste()->GlasObjectByEdvCode(codes[k], 1) != nullptr)
                lensCodes.push_back(k);
    // Each distinct price line gets its own new matching. The codes with a lens whose current line
    // equals it are moved into that matching.
    for (const QString& line : lines) {
        TvynXDataOptionPriceGroupMatching* matching = matchings.AddMatching();
        int count = 0;
        for (const qsizetype k : lensCodes) {
            if (codeLines[size_t(k)] != line)
                continue;
            const QString& code = codes[k];
            matching->AddLensCode(code);
            prices.MoveBeschichtungspreisRm2ToTj9(matching->MatchingGuid(), keyOf(code));
            // Taken again after the move, so that codeLines stays current for the lines still to
            // come in the outer loop.
            codeLines[size_t(k)] = prices.UniquePreisZeile(QString(), keyOf(code));
            ++count;
        }
        // Names the matching by how many codes it received. Example: 3 codes give "3 Gläser".
        matching->SetBezeichnung(QString::number(count) + u" Gläser"_s);
    }
}

// Lens codes that no longer exist are removed from every coating first. The reorganisation then
// stops when any coating uses an xml scanline or already has matchings. Only if none does is each
// coating reorganised.
void Tvyn6DataBeschichtungsliste::ReorgToTJ9OptionPriceGroupMatching()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->OptionPriceGroupMatchingListe()->DeleteNotExistingLensCodes();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->OptionPriceGroupMatchingListe()->xmlScanlineUsed())
            return;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->OptionPriceGroupMatchingListe()->Count() > 0)
            return;
    for (int i = 0; i < Count(); ++i)
        Items(i)->ReorgToTJ9OptionPriceGroupMatching();
}

// ---------------------------------------------------------------------------
// Template copy and the RM1 merge

Tvyn6DataBeschichtung* Tvyn6DataBeschichtungsliste::AddBeschichtungMitVorlage(
    const Tvyn6DataBeschichtung& aVorlageBeschichtung, const QStringList& aEdvCodesNeu,
    const QStringList& aBezeichnungenNeu, bool aKombinationenKopieren, bool aLieferbarkeitKopieren)
{
    // All checks run before the list is changed, so a failing input adds no coating.
    const QString routine = u"Tvyn6DataBeschichtungsliste.AddBeschichtungMitVorlage"_s;
    if (aEdvCodesNeu.isEmpty())
        RaiseKvException(routine, u"Keine neuen EDV-Codes angegeben"_s);
    if (aBezeichnungenNeu.isEmpty())
        RaiseKvException(routine, u"Keine neuen Beschichtungsnamen angegeben"_s);
    // Only the first entries must be non-empty. Later empty entries are not rejected here.
    if (aEdvCodesNeu.first().isEmpty())
        RaiseKvException(routine, u"Leerer EDV-Code angegeben"_s);
    if (aBezeichnungenNeu.first().isEmpty())
        RaiseKvException(routine, u"Leeren Beschichtungsnamen angegeben"_s);
    // At most ten entries are used. Entry i is checked as code number i+1, so a list of 12 codes
    // ignores the last two.
    for (int i = 0; i < aEdvCodesNeu.size() && i < 10; ++i)
        if (BeschichtungsEdvCodeExists(aEdvCodesNeu[i], i + 1))
            RaiseKvException(routine, u"Beschichtungscode schon voranden: "_s + aEdvCodesNeu[i]);
    for (int i = 0; i < aBezeichnungenNeu.size() && i < 10; ++i)
        if (BeschichtungsObjectByName(aBezeichnungenNeu[i], i + 1, QString()) != nullptr)
            RaiseKvException(routine, u"Beschichtungsname schon voranden: "_s + aBezeichnungenNeu[i]);

    // The copy takes everything from the template. Codes 2 to 10 and names from 2 on are then
    // cleared, so only the new identifiers remain.
    Tvyn6DataBeschichtung* coating = AddBeschichtung();
    coating->Assign(aVorlageBeschichtung);
    // fEDVCode.Value is indexed by code number directly, so positions 2 to 10 are cleared here.
    for (int nr = 2; nr <= 10; ++nr)
        coating->fEDVCode.Value[size_t(nr)].clear();
    coating->ClearBezeichnungAbIndex2();
    // Code 1 is set through SetEDVCodeNoKombichange, while codes 2 onward go through SetEdvCode.
    coating->SetEDVCodeNoKombichange(aEdvCodesNeu.first());
    for (int i = 1; i < aEdvCodesNeu.size() && i < 10; ++i)
        coating->SetEdvCode(i + 1, aEdvCodesNeu[i]);
    for (int i = 0; i < aBezeichnungenNeu.size() && i < 10; ++i)
        coating->SetBezeichnung(i + 1, blkLang, aBezeichnungenNeu[i]);
    // The template's colours are not kept in the new coating.
    coating->FarbListe()->ClearData(false);
    // Rules and deliverability are copied only after the new code 1 is set. Both copies key this
    // coating by GetEDVCode(1).
    if (aKombinationenKopieren)
        coating->AssignKombi(aVorlageBeschichtung);
    if (aLieferbarkeitKopieren)
        coating->AssignLieferbarkeit(aVorlageBeschichtung);
    return coating;
}

void Tvyn6DataBeschichtungsliste::Rm1DoublettenZusammenfassen()
{
    // The materials whose RM1 names are compared when looking for a match; emegal is not among
    // them.
    const Tvyn6Material matchOrder[] = {emSilikat, emKunststoff, emTrivex, emPolycarbonat};
    // Phase 1: merge the coatings of one RM1 option.
    bool restart = true;
    while (restart) {
        restart = false;
        for (int a = 0; a < Count() && !restart; ++a) {
            Tvyn6DataBeschichtung* first = Items(a);
            if (first->IsPrismaOrZylinder())
                continue;
            // The RM1 names are padded with CRLF on both sides, so that contains matches only a
            // whole entry. Example: "AR" does not match inside "AR Plus".
            const QString names = u"\r\n"_s + first->RM1Bezeichnungen() + u"\r\n"_s;
            // Prism and cylinder coatings take part neither as first nor as other.
            for (int b = a + 1; b < Count(); ++b) {
                Tvyn6DataBeschichtung* other = Items(b);
                if (other->IsPrismaOrZylinder())
                    continue;
                bool match = false;
                for (Tvyn6Material material : matchOrder) {
                    const QString name = other->GetRM1Bezeichnung(material);
                    if (!name.isEmpty() && names.contains(u"\r\n"_s + name + u"\r\n"_s)) {
                        match = true;
                        break;
                    }
                }
                if (!match)
                    continue;
                // For the materials listed, a slot of first that has no RM1 name takes the code
                // and name from other. Slots already filled stay unchanged.
                for (Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat})
                    if (first->GetRM1Bezeichnung(material).isEmpty() && !other->GetRM1Bezeichnung(material).isEmpty()) {
                        first->SetRM1EdvCode(material, other->GetRM1EdvCode(material));
                        first->SetRM1Bezeichnung(material, other->GetRM1Bezeichnung(material));
                    }
                // Colours and prices of other are added to first before other is removed.
                first->FarbListe()->AddFarbenFromFarbliste(*other->FarbListe());
                first->BeschichtungsPreisListe()->AddPreiseFromBeschichtungspreisliste(
                    *other->BeschichtungsPreisListe());
                // Removing shifts the indices, so the scan restarts from the start. Each restart
                // removes one coating, and the loop ends after a full pass with no match.
                Remove(other);
                restart = true;
                break;
            }
        }
    }
    // Phase 2: code 1 from the shared part of the RM1 codes.
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataBeschichtung* coating = Items(i);
        QStringList codes;
        for (Tvyn6Material material : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex})
            if (!coating->GetRM1EdvCode(material).isEmpty())
                codes.append(coating->GetRM1EdvCode(material));
        // Only coatings with at least two non-empty RM1 codes are shortened.
        if (codes.size() < 2)
            continue;
        // Checks whether every RM1 code has the same three characters from aFrom, ignoring case.
        auto allShare = [&](int aFrom) {
            const QString part = codes.first().mid(aFrom, 3);
            for (const QString& code : codes)
                if (code.mid(aFrom, 3).compare(part, Qt::CaseInsensitive) != 0)
                    return false;
            return true;
        };
        // Code 1 is cut from its own current value, not from the RM1 codes. Example: RM1 codes
        // "ABC123" and "abc456" share the start, so code 1 becomes its first three characters,
        // trimmed. Codes "XYZ123" and "ABC123" share only positions 3 to 5, so characters 3 to 5
        // of code 1 are used.
        if (allShare(0))
            coating->SetEdvCode(1, coating->GetEDVCode(1).left(3).trimmed());
        else if (allShare(3))
            coating->SetEdvCode(1, coating->GetEDVCode(1).mid(3, 3).trimmed());
    }
}
