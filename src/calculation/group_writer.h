#pragma once
// Small helpers with which the calculation variants write their formula
// groups, designations and explicit assignments into the data model.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/price_field_types.h"

#include <QString>

#include <initializer_list>
#include <utility>

class Tvyn6DataFormelBereich;
class Tvyn6DataFormelGruppe;
class Tvyn6Dataobject;

namespace calculation {

// The id of the first designation of the type; when none exists, one is
// appended with that name 1 and type.
int EnsureDesignation(Tvyn6Dataobject& aRoot, Tvyn6PreisFeldTyp aType, const QString& aName);
// The id of the first designation of the type, 0 when none.
int DesignationId(const Tvyn6Dataobject& aRoot, Tvyn6PreisFeldTyp aType);

// Removes every formula group.
void RemoveAllGroups(Tvyn6Dataobject& aRoot);
// Empties the explicit formula assignments of every lens (and coating).
void ClearLensAssignments(Tvyn6Dataobject& aRoot);
void ClearCoatingAssignments(Tvyn6Dataobject& aRoot);

// A new group at the end of the list, with a new id.
Tvyn6DataFormelGruppe* AddGroup(Tvyn6Dataobject& aRoot, const QString& aName, int aSourceId,
                                int aTargetId);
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
