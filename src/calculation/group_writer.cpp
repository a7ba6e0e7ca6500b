/*
 * Helpers that append formula ranges to a group and switch on its automatic assignments.
 * AddOpenRange adds a range, numbers the given steps from 1 in order and sets the rounding.
 * AddRange does the same and then sets the source-price bounds. The assignment helpers enable
 * automatic assignment for each listed focal kind or coating type across all four materials in
 * kMaterials.
 */
#include "calculation/group_writer.h"

#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"

namespace calculation {

namespace {
constexpr Tvyn6Material kMaterials[] = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};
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
    // Only AddRange sets the bounds; AddOpenRange keeps the ones a new range starts with.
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
    // Four coating types times four materials gives sixteen assignments.
    for (Tvyn6BeschichtungsTyp t : {btEt, btFarbe, BtSonstiges, btPrismaCylinder})
        for (Tvyn6Material m : kMaterials)
            aGroup.SetAutoZuweisungBesch(t, m, true);
}

void AssignAllFocalKinds(Tvyn6DataFormelGruppe& aGroup)
{
    // Six focal kinds times four materials gives twenty-four assignments.
    AssignFocalKinds(aGroup, {emEinstaerken, emEinstaerkenExtended, emBifo, emTrifo, emGleitsicht,
                              emOffice});
}

} // namespace calculation
