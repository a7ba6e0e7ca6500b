// The order-option model over the root's own lens list: a lens carries its
// TJ9 assignment in its XML and its value ranges through Assign, and the
// model's reference repair reaches it.
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "order_option_fixture.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// This fixture sets up two lenses on the builder's order-option model. L1 has the groups
// Zentrierung and Gravur and the rule Einzel-PD at priority 2. L2 has the group Gravur and the
// rule Inset immer at priority 1. The members are initialised in declaration order, so root must
// come before build, and build before model.
struct LensFixture {
    LensFixture()
    {
        lens1 = build.AddLens(u"L1"_s, u"Einstärken"_s);
        lens2 = build.AddLens(u"L2"_s, u"Gleitsicht"_s);
        lens1->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupIds({model.Zentrierung->Id(), model.Gravur->Id()});
        lens1->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(2, model.EinzelPd->Id());
        lens2->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId(model.Gravur->Id());
        lens2->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(1, model.InsetImmer->Id());
    }

    Tvyn6Dataobject root;
    ModelBuilder build{root};
    // FillOrderOptions runs on build, so this member must stay declared after build.
    SmallOrderOptionModel model = build.FillOrderOptions();
    Tvyn6DataGlas* lens1 = nullptr;
    Tvyn6DataGlas* lens2 = nullptr;
};

} // namespace

TEST(OrderOptionLens, TheLensListIsWhatTheModelWalks)
{
    LensFixture f;
    QList<OrderOptionProductView*> used;
    // Both lenses share Gravur, and they are returned in lens-list order.
    f.model.Gravur->FillUsedLensesToList(used);
    ASSERT_EQ(used.size(), 2);
    EXPECT_EQ(used[0]->OrderOptionProductCode(), u"L1"_s);
    EXPECT_EQ(used[1]->OrderOptionProductName(), u"Gleitsicht"_s);
    EXPECT_EQ(f.model.EinzelPd->UsedLensesCount(), 1);

    TvynxDataOrderOptionRulePrioAllocationSimpleData data(&f.root);
    f.model.InsetImmer->FillRulePrioAllocation(data);
    // Global rules may follow the lens entries, so only the first entry, which is L2's, is
    // checked.
    ASSERT_GE(data.Count(), 1);
    EXPECT_EQ(data.GetAllocation(0), attLens);
    EXPECT_EQ(data.GetProductCode(0), u"L2"_s);
    EXPECT_EQ(data.ProductName(0), u"Gleitsicht"_s);
}

TEST(OrderOptionLens, RemovingAGroupOrRuleRepairsTheLenses)
{
    LensFixture f;
    f.root.OrderOptionData()->Groups()->Remove(f.model.Gravur);
    f.root.OrderOptionData()->Rules()->Remove(f.model.InsetImmer);
    // Removing Gravur takes it from both lenses. Removing Inset immer takes L2's only rule, while
    // L1 keeps its Einzel-PD reference.
    EXPECT_EQ(AssignedGroupIds(*f.lens1->OrderOptionsTJ9()), QList<int>{f.model.Zentrierung->Id()});
    EXPECT_EQ(AssignedGroupIds(*f.lens2->OrderOptionsTJ9()), QList<int>());
    EXPECT_EQ(AssignedRulePrios(*f.lens1->OrderOptionsTJ9()).size(), 1);
    EXPECT_EQ(AssignedRulePrios(*f.lens2->OrderOptionsTJ9()).size(), 0);
}

TEST(OrderOptionLens, TheAssignmentTravelsInTheDocumentAndDanglingReferencesGoOnLoad)
{
    LensFixture f;
    // A reference the lists no longer back (as an older file may hold).
    f.lens2->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId()->SetGroupId(77);
    // The ids are captured before saving so the loaded lenses can be checked against them.
    const int zentrierung = f.model.Zentrierung->Id();
    const int gravur = f.model.Gravur->Id();

    QByteArray bytes = f.root.XmlBytes();
    EXPECT_FALSE(bytes.contains("<OORAS>"));  // a lens's ranges are not part of the document
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Tvyn6Dataobject loaded;
    loaded.LoadFromXMLStream(buffer);

    ASSERT_EQ(loaded.Glasliste()->Count(), 2);
    const Tvyn6DataGlas* l1 = loaded.Glasliste()->GlasObjectByIndex(0);
    const Tvyn6DataGlas* l2 = loaded.Glasliste()->GlasObjectByIndex(1);
    EXPECT_EQ(AssignedGroupIds(*l1->OrderOptionsTJ9()), (QList<int>{zentrierung, gravur}));
    EXPECT_EQ(AssignedRulePrios(*l1->OrderOptionsTJ9()), AssignedRulePrios(*f.lens1->OrderOptionsTJ9()));
    // The group id 77 added to L2 names no group, so it is dropped on load and only Gravur
    // remains.
    EXPECT_EQ(AssignedGroupIds(*l2->OrderOptionsTJ9()), QList<int>{gravur});
    EXPECT_EQ(AssignedRulePrios(*l2->OrderOptionsTJ9()), AssignedRulePrios(*f.lens2->OrderOptionsTJ9()));
}

TEST(OrderOptionLens, AssignAndACopyWithATemplateKeepTheRanges)
{
    LensFixture f;
    f.lens1->OrderOptionRanges()->AddOrderOptionRange(f.model.Standard);
    f.lens1->OrderOptionRanges()->AddOrderOptionRange(f.model.Texte);

    Tvyn6DataGlas* copy = f.build.AddLens(u"L3"_s, u"Kopie"_s);
    // Assign copies the list of range references, so the copy points at the same range objects as
    // L1.
    copy->Assign(*f.lens1);
    EXPECT_EQ(copy->OrderOptionRanges()->OrderOptionRangesToArray(),
              (QList<TvynxDataOrderOptionRange*>{f.model.Standard, f.model.Texte}));
    EXPECT_EQ(AssignedGroupIds(*copy->OrderOptionsTJ9()), AssignedGroupIds(*f.lens1->OrderOptionsTJ9()));

    // Deleting a range leaves the lenses with nothing for its option.
    f.root.OrderOptionRanges()->Remove(f.model.Standard);
    // Removing a range from the root's list also takes it out of the copy's references.
    EXPECT_EQ(copy->OrderOptionRanges()->OrderOptionRangesToArray(),
              QList<TvynxDataOrderOptionRange*>{f.model.Texte});
    // OrderOptionRangeCount does not follow the array's length here: it stays 2 after the removal.
    EXPECT_EQ(copy->OrderOptionRanges()->OrderOptionRangeCount(), 2);
}
