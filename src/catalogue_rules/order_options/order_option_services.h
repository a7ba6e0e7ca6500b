#pragma once
// The root's order-option services answered by its own order-option model
// ("OOO") and value-range list ("OORL").

#include "model/core/model_services.h"

class Tvyn6Dataobject;

class OrderOptionLists : public OrderOptionServices {
public:
    // The lists are fetched from the root at each call (they are new
    // objects after every load).
    explicit OrderOptionLists(Tvyn6Dataobject& aRoot) : fRoot(aRoot) {}

    void RemoveUnvalidIdAssignments() override;
    // Group ids, then rule ids: valid, and unique in their lists.
    void CheckIdsGroups() override;
    void ReorgRM2DataToTJ9() override;
    void CheckOrderOptions() override;
    void CheckIdsRanges() override;
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const override;

private:
    Tvyn6Dataobject& fRoot;
};
