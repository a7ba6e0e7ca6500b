/*
 * Forwards each order-option service call to the root's order-option model or to its value-range
 * list. Each call fetches that object from the root afresh. Id checking of the model goes groups
 * first, then rules.
 */
#include "catalogue_rules/order_options/order_option_services.h"

#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "model/core/data_object.h"

void OrderOptionLists::RemoveUnvalidIdAssignments()
{
    fRoot.OrderOptionData()->RemoveUnvalidIdAssignments();
}

void OrderOptionLists::CheckIdsGroups()
{
    fRoot.OrderOptionData()->Groups()->CheckIds();
    fRoot.OrderOptionData()->Rules()->CheckIds();
}

void OrderOptionLists::ReorgRM2DataToTJ9()
{
    fRoot.OrderOptionRanges()->ReorgRM2DataToTJ9();
}

void OrderOptionLists::CheckOrderOptions()
{
    fRoot.OrderOptionRanges()->CheckOrderOptions();
}

void OrderOptionLists::CheckIdsRanges()
{
    fRoot.OrderOptionRanges()->CheckIds();
}

void OrderOptionLists::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    fRoot.OrderOptionData()->FillTj9FehlerinfoToStrings(aFehlerInfo);
}
