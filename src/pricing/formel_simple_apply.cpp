// Applying the simple formula model to the data model: the designations it
// needs, formula groups built from the simple formulas, the assignment of a
// group to every lens and coating, fixed selling prices in the price cells,
// the cost-based and Swiss settings and the deactivated lenses.

#include "pricing/formel_simple.h"

#include "base/exceptions.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/model_services.h"
#include "model/prices/price_designations.h"
#include "pricing/formula_assignment.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"
#include "pricing/price_cell_view.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The upper bound of the last range of a formula's group: any purchase
// price a price list holds, also in currencies with large numbers.
constexpr double kQuellePreisOffen = 999999999;
// The lower band of a split formula ends this far below the threshold, so
// that every price below the threshold (also between T - 0.01 and T) has a
// range and the threshold itself belongs to the upper band.
constexpr double kBandAbstand = 0.000001;

int IdOfType(const Tvyn6DataPreisbezeichnungsliste& aList, Tvyn6PreisFeldTyp aTyp)
{
    return aList.PreisbezeichnungIdByPreisFeldtyp(aTyp);
}

// A new designation (designation 1 and type); its id.
int AddDesignation(Tvyn6DataPreisbezeichnungsliste& aList, Tvyn6PreisFeldTyp aTyp,
                   const QString& aName)
{
    Tvyn6DataPreisbezeichnung* designation = aList.AddPreisbezeichnung();
    designation->SetBezeichnung(1, aName);
    designation->SetPreisfeldtyp(aTyp);
    return designation->Id();
}

// The id of the first designation of the type; a missing one is added.
int EnsureDesignation(Tvyn6DataPreisbezeichnungsliste& aList, Tvyn6PreisFeldTyp aTyp,
                      const QString& aName)
{
    const int id = IdOfType(aList, aTyp);
    return id != 0 ? id : AddDesignation(aList, aTyp, aName);
}

Tvyn6DataFormelGruppe* AddGroup(Tvyn6DataFormelGruppeListe& aList, const QString& aKurzbeschreibung,
                                int aSource, int aTarget)
{
    Tvyn6DataFormelGruppe* group = aList.AddFormelGruppe();
    group->CreateNewId();
    group->SetKurzbeschreibung(aKurzbeschreibung);
    group->SetQuellePreisBezeichnungsID(aSource);
    group->SetAutoZuweisungPreisID(aTarget);
    return group;
}

// A range for the source prices aVon to aBis with the formula
// x m, + k, x f, + 0.
Tvyn6DataFormelCalc* AddRange(Tvyn6DataFormelGruppe& aGroup, double aVon, double aBis, double aM,
                              double aK, double aF)
{
    Tvyn6DataFormelBereich* range = aGroup.FormelCalcListe()->AddFormelCalc();
    range->SetQuellePreisVon(aVon);
    range->SetQuellePreisBis(aBis);
    Tvyn6DataFormelCalc* formel = range->Formel();
    formel->SetStep(1, ftMalWert, 0, aM);
    formel->SetStep(2, ftPlusWert, 0, aK);
    formel->SetStep(3, ftMalWert, 0, aF);
    formel->SetStep(4, ftPlusWert, 0, 0);
    return formel;
}

// Applying the formulas looks up a group, and a lens's or coating's
// settings, for every lens and coating; scanning the lists each time made
// the work grow with lenses times settings (a formula file's settings and
// local formulas come from outside). These indexes live for one application
// and compare texts as the lists' own lookups do: without regard to case,
// the first of a text winning. The cache-check build asks the lists too.

// The groups by short description; groups appended to the list after the
// index was made are taken in by the next lookup (the application only
// appends).
class GroupsByName {
public:
    explicit GroupsByName(const Tvyn6DataFormelGruppeListe& aList) : fList(aList) {}
    const Tvyn6DataFormelGruppe* Find(const QString& aName)
    {
        for (; fTaken < fList.FormelMenge(); ++fTaken) {
            const Tvyn6DataFormelGruppe* group = fList.FormelgruppeObjectByIndex(fTaken);
            const QString key = group->Kurzbeschreibung().toCaseFolded();
            if (!fByName.contains(key))
                fByName.insert(key, group);
        }
        const Tvyn6DataFormelGruppe* found = fByName.value(aName.toCaseFolded(), nullptr);
        CheckCacheHit("formula groups by name", found, [&] {
            return static_cast<const Tvyn6DataFormelGruppe*>(
                fList.FormelgruppeObjectByKurzbeschreibung(aName));
        });
        return found;
    }

private:
    const Tvyn6DataFormelGruppeListe& fList;
    QHash<QString, const Tvyn6DataFormelGruppe*> fByName;
    int fTaken = 0;
};

// The lens settings by code.
QHash<QString, const TVyn6FormelSimpleGlasformelEingeschaften*>
LensSettingsByCode(const TVyn6FormelSimpleGlasformelEingeschaftenliste& aList)
{
    QHash<QString, const TVyn6FormelSimpleGlasformelEingeschaften*> result;
    result.reserve(aList.Count());
    for (int i = 0; i < aList.Count(); ++i) {
        const TVyn6FormelSimpleGlasformelEingeschaften* entry =
            aList.GlasformelEingeschaftenFromIndex(i);
        const QString key = entry->EdvCode().toCaseFolded();
        if (!result.contains(key))
            result.insert(key, entry);
    }
    return result;
}

// The formula ids of the coating settings by code (the entries without a
// lens of a special price, as ZuschlagsformelformelIdFromEdvCode takes them).
QHash<QString, QString>
CoatingFormulaIdsByCode(const TVyn6FormelSimpleZuschlagsformelEingeschaftenliste& aList)
{
    QHash<QString, QString> result;
    result.reserve(aList.Count());
    for (int i = 0; i < aList.Count(); ++i) {
        const TVyn6FormelSimpleZuschlagsformelEingeschaften* entry =
            aList.ZuschlagsformelEingeschaftenFromIndex(i);
        const Tvyn6DataBeschichtungspreisKombinationenRecord& key =
            entry->BeschichtungspreisKombination;
        if (!key.RM2GlasSonderpreisEDVCode.isEmpty())
            continue;
        const QString folded = key.RM2EdvCode.toCaseFolded();
        if (!result.contains(folded))
            result.insert(folded, entry->FormelId());
    }
    return result;
}

void SetAllFlags(Tvyn6DataFormelGruppe& aGroup)
{
    aGroup.AutoZuweisungGlasSetAllTrue();
    aGroup.AutoZuweisungBeschSetAllTrue();
}

} // namespace

void TVyn6FormelSimple::AddVyn6FormelSimpleMulKonstToVyn6DataFormelGruppeListe(
    const TVyn6FormelSimpleMulKonst& aVyn6FormelSimpleMulKonst,
    Tvyn6DataFormelGruppeListe& aFormelGruppeListe, bool aEk0GleichVk0) const
{
    const TVyn6FormelSimpleMulKonst& f = aVyn6FormelSimpleMulKonst;
    const Tvyn6Dataobject* root = aFormelGruppeListe.Rootvyn6Dataobject();
    const int source =
        root != nullptr ? IdOfType(*root->Preisbezeichnungsliste(), f.PreisQuelle()) : 0;
    Tvyn6DataFormelGruppe* group = AddGroup(aFormelGruppeListe, f.FormelId(), source, 0);
    group->SetFormelgruppeKalkulationstyp(fgktStandardFormel);

    if (aEk0GleichVk0)
        AddRange(*group, 0, 0, 0, 0, 0);
    const double von = aEk0GleichVk0 ? 0.01 : 0;
    const double mwst = f.ZzglMwSt() ? 1 + MwStSatz() / 100 : 1;

    QList<Tvyn6DataFormelCalc*> formeln;
    if (f.UseAufschlagProzent()) {
        formeln.append(
            AddRange(*group, von, kQuellePreisOffen, 1 + f.AufschlagProzent() / 100, 0, mwst));
    } else if (!f.EkSplit()) {
        formeln.append(
            AddRange(*group, von, kQuellePreisOffen, f.Multiplikator1(), f.Konstante1(), mwst));
    } else {
        const double schwelle = f.Preisschwelle();
        formeln.append(AddRange(*group, von, schwelle - kBandAbstand, f.Multiplikator1(),
                                f.Konstante1(), mwst));
        formeln.append(AddRange(*group, schwelle, kQuellePreisOffen, f.Multiplikator2(),
                                f.Konstante2(), mwst));
    }
    for (Tvyn6DataFormelCalc* formel : formeln) {
        formel->SetRunden(Rundung());
        formel->SetAufschlagVorRundung(AufschlagVorRundung());
        formel->SetAufschlagNachRundung(AufschlagNachRundung());
    }
}

void TVyn6FormelSimple::CopyToVyn6Dataobject(bool aUseKV3Bezeichnungen)
{
    CheckVyn6Dataobject(u"TVyn6FormelSimple.CopyToVyn6Dataobject"_s);
    Tvyn6Dataobject& d = *fVyn6Dataobject;
    const PricingLookupServices& lookup = *Lookup();
    Tvyn6DataPreisbezeichnungsliste& designations = *d.Preisbezeichnungsliste();
    Tvyn6DataFormelGruppeListe& groups = *d.FormelListe();

    // Settings.
    d.FormelHkkbSimple()->HkkbSimple().Assign(fHkkbSimple);
    fFormelSimpleBasisdatenCH->SaveToTVyn6DataFormelSimpleBasisdatenCH(
        d.FormelHkkbSimple()->HkkbSimpleCh());

    // Designations.
    const int kalkVk = EnsureDesignation(designations, pftKalkVK, u"VkKalk"_s);
    const int bonusEk = EnsureDesignation(designations, pftBonusEk, u"BonusEK"_s);
    EnsureDesignation(designations, pftImportierterVK, u"VKImp"_s);
    EnsureDesignation(designations, pftEmpfVk, u"VKEmpf"_s);
    const int basispreis = EnsureDesignation(designations, pftEvynBasispreis, u"EvynBasispreis"_s);
    int target = kalkVk;
    int kv3Ek = 0;
    if (aUseKV3Bezeichnungen) {
        // Removing a designation removes its price cells with it.
        for (Tvyn6PreisFeldTyp typ : {pftKalkVK, pftHwl, pftSonstigEk, pftSonstigVk}) {
            if (const int id = IdOfType(designations, typ))
                designations.Remove(designations.PreisbezeichnungObjectById(id));
        }
        kv3Ek = AddDesignation(designations, pftSonstigEk, u"Korvane3 Ek"_s);
        target = AddDesignation(designations, pftSonstigVk, u"Korvane3 VK"_s);
    }
    const int listenEk = IdOfType(designations, pftListenEk);

    // The lenses and coatings of the data model, as the lookup gives them for
    // the codes of the lists (a shared code gives its first one each time).
    const QList<LensPricingView*> lenses = lookup.LensesOfAllCodes(*LensList());
    const QList<CoatingPricingView*> coatings = lookup.CoatingsOfAllCodes(*CoatingList());

    // The formula state is rebuilt as a whole.
    groups.ClearData(false);
    for (LensPricingView* lens : lenses) {
        lens->ClearFixPreise(target);
        if (Tvyn6DataFormelZuweisung* assignment = lens->FormelZuweisung())
            assignment->ClearData(false);
    }
    for (CoatingPricingView* coating : coatings) {
        coating->ClearFixPreise(target);
        if (Tvyn6DataFormelZuweisung* assignment = coating->FormelZuweisung())
            assignment->ClearData(false);
    }

    // Bonus purchase price: the list price less the bonus, for what is bonus-capable.
    Tvyn6DataFormelGruppe* bonusGroup = AddGroup(groups, u"BonusEK"_s, listenEk, bonusEk);
    bonusGroup->SetBonusfaehigBeruecksichtigen(true);
    SetAllFlags(*bonusGroup);
    const double bonus = fLandCh ? fFormelSimpleBasisdatenCH->Werte().Bonus : fHkkbSimple.Bonus();
    Tvyn6DataFormelCalc* bonusFormel = bonusGroup->FormelCalcListe()->AddFormelCalc()->Formel();
    bonusFormel->SetStep(1, ftMalWert, 0, (100 - bonus) / 100);
    bonusFormel->SetRunden(fru000);

    // Base price: the cost-based calculation.
    Tvyn6DataFormelGruppe* baseGroup = AddGroup(groups, u"EvynBasispreis"_s, listenEk, basispreis);
    baseGroup->SetFormelgruppeKalkulationstyp(fLandCh ? fgktHkkbSimpleCh
                                                      : fgktHkkbSimpleMaterialHwl);
    SetAllFlags(*baseGroup);

    if (aUseKV3Bezeichnungen) {
        Tvyn6DataFormelGruppe* kv3Group = AddGroup(groups, u"Bonus EK KV3"_s, bonusEk, kv3Ek);
        kv3Group->SetBonusfaehigBeruecksichtigen(true);
        SetAllFlags(*kv3Group);
        Tvyn6DataFormelCalc* formel = kv3Group->FormelCalcListe()->AddFormelCalc()->Formel();
        formel->SetStep(1, ftMalWert, 0, 1);
        formel->SetStep(2, ftMalWert, 0, 1);
        formel->SetRunden(fru000);
    }

    // Lens formulas, then each lens's group.
    for (int i = 0; i < fGlasFormeln->Count(); ++i)
        AddVyn6FormelSimpleMulKonstToVyn6DataFormelGruppeListe(*fGlasFormeln->FormelFromIndex(i),
                                                               groups, false);
    // Groups are only appended below: once found, the standard formula's
    // group stays the first of its name.
    GroupsByName groupsByName(groups);
    const QString standardId = StandardformelIdGlas();
    const Tvyn6DataFormelGruppe* standardGroup = groupsByName.Find(standardId);
    const auto lensSettings = LensSettingsByCode(*fGlasFormelEingeschaftenliste);
    for (LensPricingView* lens : lenses) {
        const TVyn6FormelSimpleGlasformelEingeschaften* entry =
            lensSettings.isEmpty()
                ? nullptr
                : lensSettings.value(lens->GetEDVCode(1).toCaseFolded(), nullptr);
        CheckCacheHit("lens formula settings by code", entry, [&] {
            return static_cast<const TVyn6FormelSimpleGlasformelEingeschaften*>(
                fGlasFormelEingeschaftenliste->GlasformelEingeschaftenFromEdvCode(
                    lens->GetEDVCode(1)));
        });
        const Tvyn6DataFormelGruppe* group = standardGroup;
        if (entry != nullptr || group == nullptr) {
            QString id = standardId;
            if (entry != nullptr) {
                id = entry->FormelId();
                if (entry->LokaleFormelAktiv()) {
                    AddVyn6FormelSimpleMulKonstToVyn6DataFormelGruppeListe(*entry->LokaleFormel(),
                                                                           groups, false);
                    id = entry->LokaleFormel()->FormelId();
                }
            }
            group = groupsByName.Find(id);
        }
        if (group != nullptr && lens->FormelZuweisung() != nullptr)
            lens->FormelZuweisung()->SetFormelzuweisung(target, group->Id(), emegal);
    }

    // Fixed lens prices, at delivery range 0.
    for (int i = 0; i < fGlasFormelEingeschaftenliste->Count(); ++i) {
        const TVyn6FormelSimpleGlasformelEingeschaften* entry =
            fGlasFormelEingeschaftenliste->GlasformelEingeschaftenFromIndex(i);
        LensPricingView* lens = lookup.GlasByEdvCode(entry->EdvCode());
        if (lens == nullptr)
            continue;
        const TVyn6FormelSimpleGlasformelEingeschaftenVKListe* prices = entry->VKListe();
        for (int p = 0; p < prices->Count(); ++p) {
            const TVyn6FormelSimpleGlasformelEingeschaftenVK* price =
                prices->GlaspreislistenGlasformelEingeschaftenVKFromIndex(p);
            if (LensPriceCellView* cell = lens->GetGlaspreis(price->Sph, price->Cyl,
                                                             price->Durchmessser, target, 0, true))
                cell->SetPreis(price->VK);
        }
    }

    // Coating formulas (a purchase price of 0 gives 0), then each coating's group.
    for (int i = 0; i < fBeschichtungsFormeln->Count(); ++i)
        AddVyn6FormelSimpleMulKonstToVyn6DataFormelGruppeListe(
            *fBeschichtungsFormeln->FormelFromIndex(i), groups, true);
    const QHash<QString, QString> coatingFormulaIds =
        CoatingFormulaIdsByCode(*fZuschlagsformelEingeschaftenliste);
    const QString standardCoatingId = StandardformelIdBeschichtung();
    for (CoatingPricingView* coating : coatings) {
        const QString id =
            coatingFormulaIds.isEmpty()
                ? standardCoatingId
                : coatingFormulaIds.value(coating->GetEDVCode(1).toCaseFolded(), standardCoatingId);
        CheckCacheHit("coating formula settings by code", id, [&] {
            return fZuschlagsformelEingeschaftenliste->ZuschlagsformelformelIdFromEdvCode(
                coating->GetEDVCode(1));
        });
        const Tvyn6DataFormelGruppe* group = groupsByName.Find(id);
        if (group != nullptr && coating->FormelZuweisung() != nullptr)
            coating->FormelZuweisung()->SetFormelzuweisung(target, group->Id(), emegal);
    }

    // Fixed coating prices.
    for (int i = 0; i < fZuschlagsformelEingeschaftenliste->Count(); ++i) {
        const TVyn6FormelSimpleZuschlagsformelEingeschaften* entry =
            fZuschlagsformelEingeschaftenliste->ZuschlagsformelEingeschaftenFromIndex(i);
        if (entry->FormelTyp != ftFixpreis)
            continue;
        CoatingPricingView* coating =
            lookup.BeschichtungByEdvCode(entry->BeschichtungspreisKombination.RM2EdvCode);
        if (coating == nullptr)
            continue;
        if (CoatingPriceCellView* cell = coating->GetBeschichtungspreis(
                QString(), entry->BeschichtungspreisKombination.Rm2PreisRm2Prop(), target, true))
            cell->SetPreis(entry->VK);
    }

    // Deactivated lenses.
    for (LensPricingView* lens : lenses)
        lens->SetGlasDeaktiviert(fDeaktivierteGlaeser.Contains(lens->GetEDVCode(1)));
}
