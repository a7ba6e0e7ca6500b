// The order-option model over the root's own coating list: a coating carries
// its RM2 options and TJ9 assignment in its XML and its value ranges through
// Assign; the model's usage counts, allocation overview, reference repair and
// the conversion of deprecated ranges reach it.
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/order_options/rule_priorities.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "order_option_fixture.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList ProductCodes(const QList<OrderOptionProductView*>& aProducts)
{
    QStringList result;
    for (const OrderOptionProductView* product : aProducts)
        result.append(product->OrderOptionProductCode());
    return result;
}

void Load(Tvyn6Dataobject& aRoot, QByteArray aBytes)
{
    QBuffer buffer(&aBytes);
    buffer.open(QIODevice::ReadOnly);
    aRoot.LoadFromXMLStream(buffer);
}

// A lens and two coatings of the root's lists using the builder's model:
//   L1: group Gravur; rule Einzel-PD (2)
//   AR1: groups Fassung, Zentrierung; rule Inset immer (3); RM2 options
//   HC: group Fassung
struct CoatingFixture {
    CoatingFixture()
    {
        root.SetProgrammVersion(ModelBuilder::ProgramVersion());
        lens = build.AddLens(u"L1"_s, u"Einstärken"_s);
        ar = build.AddCoating(u"AR1"_s, u"Super ET"_s);
        hc = build.AddCoating(u"HC"_s, u"Hartschicht"_s);
        lens->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId(model.Gravur->Id());
        lens->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(2, model.EinzelPd->Id());
        ar->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupIds({model.Fassung->Id(), model.Zentrierung->Id()});
        ar->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(3, model.InsetImmer->Id());
        ar->OrderOptionsRm2()->SetOptionsTelFaxMuss({ooftNormalPD, ooftEinzelPD});
        ar->OrderOptionsRm2()->SetOrderOptionPrio(ooftBoxBreite, oopTelFaxDFUEKann);
        hc->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId(model.Fassung->Id());
        // Loading makes the surcharges present; the root has them already.
        root.Beschichtungsliste()->CreatePrismaCylinder(false);
        root.Beschichtungsliste()->DoSortCustomSortOrderId();
    }

    Tvyn6DataBeschichtung* Coating(const Tvyn6Dataobject& aRoot, const QString& aCode) const
    {
        return aRoot.Beschichtungsliste()->BeschichtungsObjectByEdvCode(aCode, 1);
    }

    Tvyn6Dataobject root;
    ModelBuilder build{root};
    SmallOrderOptionModel model = build.FillOrderOptions();
    Tvyn6DataGlas* lens = nullptr;
    Tvyn6DataBeschichtung* ar = nullptr;
    Tvyn6DataBeschichtung* hc = nullptr;
};

} // namespace

TEST(OrderOptionCoating, UsageAllocationAndBothFormsReachTheCoatings)
{
    CoatingFixture f;
    QList<OrderOptionProductView*> users;
    f.model.Fassung->FillUsedOptionsToList(users);
    EXPECT_EQ(ProductCodes(users), (QStringList{u"AR1"_s, u"HC"_s}));
    EXPECT_EQ(f.model.Fassung->UsedLensesCount(), 0);
    EXPECT_EQ(f.model.InsetImmer->UsedOptionsCount(), 1);

    // The allocation overview: lenses, coatings (code and name), global rules.
    TvynxDataOrderOptionRulePrioAllocationSimpleData data(&f.root);
    f.model.InsetImmer->FillRulePrioAllocation(data);
    ASSERT_EQ(data.Count(), 2);
    EXPECT_EQ(data.GetAllocation(0), attOption);
    EXPECT_EQ(data.GetProductCode(0), u"AR1"_s);
    EXPECT_EQ(data.ProductName(0), u"Super ET"_s);
    EXPECT_EQ(data.GetAllocation(1), attGlobalRule);
    EXPECT_EQ(f.ar->OrderOptionsTJ9()->RuleIds()->ObjectByIndex(0)->AllocationDataAsString(), u"Zuschlag (AR1)"_s);

    // Who uses an RM2 option, coatings in list order with their channel.
    f.hc->OrderOptionsRm2()->SetOrderOptionPrio(ooftEinzelPD, oopDFUEMuss);
    Tvyn6DataOrderOptionsRm2ZuweisungRecData usage;
    f.root.Beschichtungsliste()->FillOrderOptionsRm2ZuweisungRecList(usage);
    const auto& einzelPd = usage.OrderOptionZuweisungArray[ooftEinzelPD];
    ASSERT_EQ(einzelPd.size(), 2);
    EXPECT_EQ(einzelPd[0].code, u"AR1"_s);
    EXPECT_EQ(einzelPd[0].Prio, oopTelFaxMuss);
    EXPECT_EQ(einzelPd[1].GlasZuschlagBezeichnung, u"Hartschicht"_s);
    EXPECT_EQ(einzelPd[1].Prio, oopDFUEMuss);

    // RM2 beside TJ9: the groups ask for PD, fitting height, box width and
    // height and AZG; the RM2 options for PD, single PD and box width.
    const Tvyn6DataOrderOptionsRm2Tj9 both = f.ar->OrderOptions();
    EXPECT_EQ(both.OrderOptionsRM2TJ9MissingInTJ9(), TvynxOrderOptionsFeldTypSet{ooftEinzelPD});
    EXPECT_EQ(both.OrderOptionsRM2TJ9MissingInRM2(),
              (TvynxOrderOptionsFeldTypSet{ooftBoxHoehe, ooftAZG, ooftEinschleifhoehe}));
}

TEST(OrderOptionCoating, RemovingAGroupRuleOrRangeRepairsTheCoatings)
{
    CoatingFixture f;
    f.ar->OrderOptionRanges()->AddOrderOptionRange(f.model.Standard);
    f.ar->OrderOptionRanges()->AddOrderOptionRange(f.model.Texte);
    f.root.OrderOptionData()->Groups()->Remove(f.model.Fassung);
    f.root.OrderOptionData()->Rules()->Remove(f.model.InsetImmer);
    f.root.OrderOptionRanges()->Remove(f.model.Texte);
    EXPECT_EQ(AssignedGroupIds(*f.ar->OrderOptionsTJ9()), QList<int>{f.model.Zentrierung->Id()});
    EXPECT_TRUE(AssignedRulePrios(*f.ar->OrderOptionsTJ9()).isEmpty());
    EXPECT_FALSE(f.hc->OrderOptionsTJ9()->ContainsData());
    EXPECT_EQ(f.ar->OrderOptionRanges()->OrderOptionRangesToArray(),
              QList<TvynxDataOrderOptionRange*>{f.model.Standard});
    // The lens keeps what it has.
    EXPECT_EQ(AssignedGroupIds(*f.lens->OrderOptionsTJ9()), QList<int>{f.model.Gravur->Id()});
}

TEST(OrderOptionCoating, TheDocumentKeepsTheOptionsDropsDanglingReferencesAndConvertsOldRanges)
{
    CoatingFixture f;
    // References the lists no longer back (as an older file may hold), and
    // equal deprecated RM2 ranges of both coatings.
    f.hc->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId()->SetGroupId(77);
    f.hc->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(1, 99);
    for (Tvyn6DataBeschichtung* coating : {f.ar, f.hc}) {
        Tvyn6DataOrderOptionsRangeRm2Deprecated* old = coating->OrderOptionsRm2()->OrderOptionsRangeDeprecated();
        old->SetUseRange(ooftInset, true);
        old->SetMinValue(ooftInset, 0.5);
        old->SetMaxValue(ooftInset, 3);
        old->SetStufeValue(ooftInset, 0.25);
    }
    QByteArray bytes = f.root.XmlBytes();
    EXPECT_FALSE(bytes.contains("<OORAS>"));  // a coating's ranges are not part of the document

    Tvyn6Dataobject loaded;
    loaded.SetProgrammVersion(ModelBuilder::ProgramVersion());
    Load(loaded, bytes);
    const Tvyn6DataBeschichtung* ar = f.Coating(loaded, u"AR1"_s);
    const Tvyn6DataBeschichtung* hc = f.Coating(loaded, u"HC"_s);
    ASSERT_NE(ar, nullptr);
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(AssignedGroupIds(*ar->OrderOptionsTJ9()), AssignedGroupIds(*f.ar->OrderOptionsTJ9()));
    EXPECT_EQ(AssignedRulePrios(*ar->OrderOptionsTJ9()), AssignedRulePrios(*f.ar->OrderOptionsTJ9()));
    EXPECT_EQ(AssignedGroupIds(*hc->OrderOptionsTJ9()), QList<int>{f.model.Fassung->Id()});
    EXPECT_TRUE(AssignedRulePrios(*hc->OrderOptionsTJ9()).isEmpty());
    EXPECT_EQ(ar->OrderOptionsRm2()->OptionsTelFaxMuss(), (TvynxOrderOptionsFeldTypSet{ooftNormalPD, ooftEinzelPD}));
    EXPECT_EQ(ar->OrderOptionsRm2()->GetOrderOptionPrio(ooftBoxBreite), oopTelFaxDFUEKann);

    // Equal deprecated values became one shared range "OldRM2Range".
    const TvynxDataOrderOptionRange* old = ar->OrderOptionRanges()->OrderOptionRangeByOrderOption(ooftInset);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->RangeName(), u"OldRM2Range"_s);
    EXPECT_GT(old->Id(), 0);
    EXPECT_EQ(hc->OrderOptionRanges()->OrderOptionRangeByOrderOption(ooftInset), old);
    EXPECT_FALSE(ar->OrderOptionsRm2()->OrderOptionsRangeDeprecated()->GetUseRange(ooftInset));

    // What is loaded is written again to the same text (the coating list).
    const QByteArray again = loaded.XmlBytes();
    Tvyn6Dataobject reloaded;
    reloaded.SetProgrammVersion(ModelBuilder::ProgramVersion());
    Load(reloaded, again);
    EXPECT_EQ(QString::fromLatin1(reloaded.Beschichtungsliste()->XmlBytes()),
              QString::fromLatin1(loaded.Beschichtungsliste()->XmlBytes()));
}

TEST(OrderOptionCoating, ACopyTakesTheRangesOfItsSourceOnly)
{
    CoatingFixture f;
    f.ar->OrderOptionRanges()->AddOrderOptionRange(f.model.Standard);
    f.ar->OrderOptionRanges()->AddOrderOptionRange(f.model.Texte);

    // A new coating from a template.
    Tvyn6DataBeschichtung* copy =
        f.root.Beschichtungsliste()->AddBeschichtungMitVorlage(*f.ar, {u"AR9"_s}, {u"Kopie"_s}, false, false);
    EXPECT_EQ(copy->OrderOptionRanges()->OrderOptionRangesToArray(),
              (QList<TvynxDataOrderOptionRange*>{f.model.Standard, f.model.Texte}));
    EXPECT_EQ(AssignedGroupIds(*copy->OrderOptionsTJ9()), AssignedGroupIds(*f.ar->OrderOptionsTJ9()));
    EXPECT_EQ(copy->OrderOptionsRm2()->OptionsVerwendet(), f.ar->OrderOptionsRm2()->OptionsVerwendet());

    // Assign onto a coating with ranges of its own: only the source's remain.
    f.hc->OrderOptionRanges()->AddOrderOptionRange(f.model.Kurven);
    f.hc->Assign(*f.ar);
    EXPECT_EQ(f.hc->OrderOptionRanges()->OrderOptionRangesToArray(),
              (QList<TvynxDataOrderOptionRange*>{f.model.Standard, f.model.Texte}));
}
