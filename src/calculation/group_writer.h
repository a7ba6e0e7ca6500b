#pragma once
// Small helpers with which the calculation variants fill the formula groups
// they add through the calculation catalogue (document/app/
// calculation_catalogue.h): ranges and automatic assignments.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/price_field_types.h"

#include <QString>

#include <initializer_list>
#include <utility>

class Tvyn6DataFormelBereich;
class Tvyn6DataFormelGruppe;

namespace calculation {

// A new range of the group from aFrom to aTo; steps are (kind, value) pairs
// in order, then the rounding.
Tvyn6DataFormelBereich* AddRange(Tvyn6DataFormelGruppe& aGroup, double aFrom, double aTo,
                                 std::initializer_list<std::pair<Tvyn6Formeltyp, double>> aSteps,
                                 Tvyn6FormelRundenTyp aRunden);
// A new range with the bounds of a new range.
Tvyn6DataFormelBereich* AddOpenRange(Tvyn6DataFormelGruppe& aGroup,
                                     std::initializer_list<std::pair<Tvyn6Formeltyp, double>> aSteps,
                                     Tvyn6FormelRundenTyp aRunden);

// Automatic assignment for these focal kinds (every coating type) with
// every material.
void AssignFocalKinds(Tvyn6DataFormelGruppe& aGroup, std::initializer_list<Tvyn6Einmehrstaerken> aKinds);
void AssignAllCoatingTypes(Tvyn6DataFormelGruppe& aGroup);
void AssignAllFocalKinds(Tvyn6DataFormelGruppe& aGroup);

} // namespace calculation
