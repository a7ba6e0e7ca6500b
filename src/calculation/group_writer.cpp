#include "calculation/group_writer.h"

#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/price_designations.h"
#include "pricing/formula_assignment.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"

namespace calculation {

namespace {
constexpr Tvyn6Material kMaterials[] = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};
}

int EnsureDesignation(Tvyn6Dataobject& aRoot, Tvyn6PreisFeldTyp aType, const QString& aName)
{
    Tvyn6DataPreisbezeichnungsliste* lList = aRoot.Preisbezeichnungsliste();
    const int lId = lList->PreisbezeichnungIdByPreisFeldtyp(aType);
    if (lId != 0)
        return lId;
    Tvyn6DataPreisbezeichnung* lNew = lList->AddPreisbezeichnung();
    lNew->SetBezeichnung(1, aName);
    lNew->SetPreisfeldtyp(aType);
    return lNew->Id();
}

int DesignationId(const Tvyn6Dataobject& aRoot, Tvyn6PreisFeldTyp aType)
{
    return aRoot.Preisbezeichnungsliste()->PreisbezeichnungIdByPreisFeldtyp(aType);
}

void RemoveAllGroups(Tvyn6Dataobject& aRoot)
{
    aRoot.FormelListe()->ClearData(true);
}

void ClearLensAssignments(Tvyn6Dataobject& aRoot)
{
    const Tvyn6DataGlasliste* lList = aRoot.Glasliste();
    for (int i = 0; i < lList->Count(); ++i)
        if (Tvyn6DataFormelZuweisung* z = lList->GlasObjectByIndex(i)->FormelZuweisungOrNull())
            z->ClearData(true);
}

void ClearCoatingAssignments(Tvyn6Dataobject& aRoot)
{
    const Tvyn6DataBeschichtungsliste* lList = aRoot.Beschichtungsliste();
    for (int i = 0; i < lList->Count(); ++i)
        if (Tvyn6DataFormelZuweisung* z = lList->Items(i)->FormelZuweisungOrNull())
            z->ClearData(true);
}

Tvyn6DataFormelGruppe* AddGroup(Tvyn6Dataobject& aRoot, const QString& aName, int aSourceId,
                                int aTargetId)
{
    Tvyn6DataFormelGruppe* lGroup = aRoot.FormelListe()->AddFormelGruppe();
    lGroup->CreateNewId();
    lGroup->SetKurzbeschreibung(aName);
    lGroup->SetQuellePreisBezeichnungsID(aSourceId);
    lGroup->SetAutoZuweisungPreisID(aTargetId);
    return lGroup;
}

Tvyn6DataFormelBereich* AddOpenRange(Tvyn6DataFormelGruppe& aGroup,
                                     std::initializer_list<std::pair<Tvyn6Formeltyp, double>> aSteps,
                                     Tvyn6FormelRundenTyp aRunden)
{
    Tvyn6DataFormelBereich* lRange = aGroup.FormelCalcListe()->AddFormelCalc();
    int lStep = 1;
    for (const auto& [lTyp, lWert] : aSteps)
        lRange->Formel()->SetStep(lStep++, lTyp, 0, lWert);
    lRange->Formel()->SetRunden(aRunden);
    return lRange;
}

Tvyn6DataFormelBereich* AddRange(Tvyn6DataFormelGruppe& aGroup, double aFrom, double aTo,
                                 std::initializer_list<std::pair<Tvyn6Formeltyp, double>> aSteps,
                                 Tvyn6FormelRundenTyp aRunden)
{
    Tvyn6DataFormelBereich* lRange = AddOpenRange(aGroup, aSteps, aRunden);
    lRange->SetQuellePreisVon(aFrom);
    lRange->SetQuellePreisBis(aTo);
    return lRange;
}

void AssignFocalKinds(Tvyn6DataFormelGruppe& aGroup, std::initializer_list<Tvyn6Einmehrstaerken> aKinds)
{
    for (Tvyn6Einmehrstaerken k : aKinds)
        for (Tvyn6Material m : kMaterials)
            aGroup.SetAutoZuweisungGlas(k, m, true);
}

void AssignAllCoatingTypes(Tvyn6DataFormelGruppe& aGroup)
{
    for (Tvyn6BeschichtungsTyp t : {btEt, btFarbe, BtSonstiges, btPrismaCylinder})
        for (Tvyn6Material m : kMaterials)
            aGroup.SetAutoZuweisungBesch(t, m, true);
}

void AssignAllFocalKinds(Tvyn6DataFormelGruppe& aGroup)
{
    AssignFocalKinds(aGroup, {emEinstaerken, emEinstaerkenExtended, emBifo, emTrifo, emGleitsicht,
                              emOffice});
}

} // namespace calculation
