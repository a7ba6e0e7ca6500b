#pragma once
// The order-option model of the builder (three groups, two rules, two global
// references, three ranges) with two lenses and a coating that use it:
//   L1: groups Zentrierung, Fassung; rules Einzel-PD (prio 1), Inset immer (3)
//   L2: group Gravur; rule Inset immer (1)
//   C1: group Fassung; rule Einzel-PD (2)
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "model/core/data_object.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include "base/exceptions.h"

#include <functional>
#include <gtest/gtest.h>

class OrderOptionFixture : public ::testing::Test {
protected:
    OrderOptionFixture() : build(root), model(build.FillOrderOptions())
    {
        lens1 = build.AddOrderOptionLens(QStringLiteral("L1"), QStringLiteral("Einstärken"));
        lens2 = build.AddOrderOptionLens(QStringLiteral("L2"), QStringLiteral("Gleitsicht"));
        coating = build.AddOrderOptionCoating(QStringLiteral("C1"), QStringLiteral("Super-Entspiegelung"));
        lens1->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupIds({model.Zentrierung->Id(), model.Fassung->Id()});
        lens1->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(1, model.EinzelPd->Id());
        lens1->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(3, model.InsetImmer->Id());
        lens2->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId(model.Gravur->Id());
        lens2->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(1, model.InsetImmer->Id());
        coating->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId(model.Fassung->Id());
        coating->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(2, model.EinzelPd->Id());
    }

    TvynxDataOrderOptionData* data() const { return root.OrderOptionData(); }

    Tvyn6Dataobject root;
    ModelBuilder build;
    SmallOrderOptionModel model;
    std::unique_ptr<TestOrderOptionLens> lens1;
    std::unique_ptr<TestOrderOptionLens> lens2;
    std::unique_ptr<TestOrderOptionCoating> coating;
};

// A record of the options with the flag.
inline TvynxDataOrderOptionSetDataRec OptionRec(bool aMandatory,
                                               std::initializer_list<TvynxOrderOptionsFeldTypEnum> aOptions)
{
    TvynxDataOrderOptionSetDataRec rec;
    rec.IsMandatory = aMandatory;
    rec.OrderOptions = TvynxOrderOptionsFeldTypSet(aOptions);
    return rec;
}

// The group ids and the (priority, rule id) pairs of a product's assignment,
// in list order.
inline QList<int> AssignedGroupIds(const TvynxDataOrderOptionAssignment& aAssignment)
{
    QList<int> result;
    for (int i = 0; i < aAssignment.GroupIds()->Count(); ++i)
        result.append(aAssignment.GroupIds()->ObjectByIndex(i)->GroupId());
    return result;
}
inline QList<QPair<int, int>> AssignedRulePrios(const TvynxDataOrderOptionAssignment& aAssignment)
{
    QList<QPair<int, int>> result;
    for (int i = 0; i < aAssignment.RuleIds()->Count(); ++i) {
        const TvynxDataOrderOptionRulePrio* ref = aAssignment.RuleIds()->ObjectByIndex(i);
        result.append({ref->Prio(), ref->RuleId()});
    }
    return result;
}

// The message of the exception the call raises; empty when it raises none.
inline QString ExceptionText(const std::function<void()>& aCall)
{
    try {
        aCall();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}
