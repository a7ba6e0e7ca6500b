// Read-only price lookups: asking prices leaves the model as it was, and the
// answers are those of the lookups that append missing rows.
#include "model/core/read_only_lookup.h"

#include "model/coatings/coating_list.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/prices/price_groups.h"
#include "model/lenses/lens.h"
#include "model/prices/lens_prices.h"
#include "support/model_builder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Query {
    double Sph;
    double Cyl;
    double Add;
    double Prism;
    Tvyn6Durchmesser Dm;
    int Id;
};

// Prescriptions over the price model's lens: inside and beyond its groups
// (cylinders beyond the limit take the cylinder surcharge), with and without
// prism, at its main diameter, its smaller ones and one it does not have,
// for each designation (the calculated selling price has no rows: its
// formula group prices it from the list purchase price).
void ForEachQuery(const PriceModel& aModel, const std::function<void(const Query&)>& aVisit)
{
    const int ids[] = {aModel.Ids.ListenEk, aModel.Ids.EmpfVk, aModel.Ids.BonusEk, aModel.Ids.KalkVk, 999};
    const int diameters[] = {70, 65, 60, 50};
    for (const int id : ids)
        for (const int dm : diameters)
            for (double sph = -9; sph <= 7; sph += 1.25)
                for (double cyl = 0; cyl >= -9; cyl -= 1.5)
                    for (const double prism : {0.0, 1.5})
                        aVisit({sph, cyl, 1.5, prism, Tvyn6Durchmesser::Create(dm, 0, false), id});
}

const QStringList kCoatingCodes = {u"AR9"_s, u"Z1"_s, u"P3"_s, u"UNKNOWN"_s};

} // namespace

TEST(ReadOnlyLookup, AskingEveryPriceLeavesTheModelAsItWas)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    root.SetProgrammVersion(ModelBuilder::ProgramVersion());
    const PriceModel model = build.BuildPriceModel();
    const QByteArray before = root.XmlBytes();
    const qint64 lastId = root.ObjectDict().LastObjectId();

    int priced = 0;
    ForEachQuery(model, [&](const Query& q) {
        const std::optional<LensPriceAnswer> answer =
            model.Lens->GlasPreisListe()->PriceForPrescription(q.Sph, q.Cyl, q.Add, q.Prism, q.Dm, q.Id, 0);
        priced += answer && answer->Price != 0 ? 1 : 0;
        for (const QString& code : kCoatingCodes)
            for (Tvyn6BeschichtungSphTor sphTor : {bstEgal, bstSphaerisch, bstTorisch})
                root.Beschichtungsliste()->CoatingPriceForLens(code, sphTor, q.Id, u"PRICE1"_s);
    });

    EXPECT_GT(priced, 100);
    EXPECT_EQ(root.XmlBytes(), before);
    EXPECT_EQ(root.ObjectDict().LastObjectId(), lastId);
}

TEST(ReadOnlyLookup, AnswersWhatTheLookupWithCreationAnswers)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    root.SetProgrammVersion(ModelBuilder::ProgramVersion());
    const PriceModel model = build.BuildPriceModel();
    Tvyn6DataGlasPreisListe& prices = *model.Lens->GlasPreisListe();
    const QByteArray before = root.XmlBytes();

    int standIns = 0;
    ForEachQuery(model, [&](const Query& q) {
        const std::optional<LensPriceAnswer> answer =
            prices.PriceForPrescription(q.Sph, q.Cyl, q.Add, q.Prism, q.Dm, q.Id, 0);
        const double created = prices.GetGlaspreisByRefra(q.Sph, q.Cyl, q.Add, q.Prism, q.Dm, q.Id, 0);
        ASSERT_EQ(answer ? answer->Price : 0.0, created)
            << q.Sph << " " << q.Cyl << " " << q.Prism << " " << q.Dm.Dm1() << " " << q.Id;
        if (answer) {
            EXPECT_EQ(answer->Price, answer->LensPrice + answer->CylinderSurcharge + answer->PrismSurcharge);
            standIns += answer->RowStored ? 0 : 1;
        }
        for (const QString& code : kCoatingCodes)
            for (Tvyn6BeschichtungSphTor sphTor : {bstEgal, bstSphaerisch, bstTorisch}) {
                const std::optional<double> coating =
                    root.Beschichtungsliste()->CoatingPriceForLens(code, sphTor, q.Id, u"PRICE1"_s);
                ASSERT_EQ(coating.value_or(0),
                          root.Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(code, sphTor, q.Id,
                                                                                          u"PRICE1"_s))
                    << code.toStdString() << " " << q.Id;
            }
    });

    // The grid reached rows that only the lookup with creation adds.
    EXPECT_GT(standIns, 0);
    EXPECT_NE(root.XmlBytes(), before);
}

TEST(ReadOnlyLookup, DetailsOfAnAnswer)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    const PriceModel model = build.BuildPriceModel();
    const Tvyn6DataGlasPreisListe& prices = *model.Lens->GlasPreisListe();

    // Sphere -3 lies in group 4, cylinder -1 in group 2; 65 is priced at 70.
    const std::optional<LensPriceAnswer> plain =
        prices.PriceForPrescription(-3, -1, 1.5, 0, Tvyn6Durchmesser::Create(65, 0, false), model.Ids.ListenEk, 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Price, 142);
    EXPECT_EQ(plain->Diameter.Dm1(), 70);
    EXPECT_EQ(plain->SphGroup, 4);
    EXPECT_EQ(plain->CylGroup, 2);
    EXPECT_TRUE(plain->RowStored);

    // The calculated selling price: twice the list purchase price, from a
    // row the model does not hold.
    const std::optional<LensPriceAnswer> selling =
        prices.PriceForPrescription(-3, -1, 1.5, 0, PriceModel::Dm70(), model.Ids.KalkVk, 0);
    ASSERT_TRUE(selling);
    EXPECT_EQ(selling->Price, 284);
    EXPECT_FALSE(selling->RowStored);

    // A diameter the lens does not have: nothing.
    EXPECT_FALSE(
        prices.PriceForPrescription(-3, -1, 1.5, 0, Tvyn6Durchmesser::Create(50, 0, false), model.Ids.ListenEk, 0));
    EXPECT_FALSE(root.Beschichtungsliste()->CoatingPriceForLens(u"UNKNOWN"_s, bstEgal, model.Ids.ListenEk,
                                                                u"PRICE1"_s));
    // The special price of the coating for this lens.
    EXPECT_EQ(root.Beschichtungsliste()->CoatingPriceForLens(u"AR9"_s, bstEgal, model.Ids.ListenEk, u"PRICE1"_s), 25);
}

// The read-only lookup keeps what it found for a prescription (the row, not
// the price): each change below, made after the answer for sphere -3,
// cylinder -1 at 70 (list purchase price 142) was kept, alters that answer,
// and the next read-only answer is what the lookup with creation gives then.
TEST(ReadOnlyLookup, AnswersFollowChangesAfterAnAnswerWasKept)
{
    using Apply = std::function<void(const PriceModel&)>;
    const auto listenEkRow = [](const PriceModel& m) {
        return m.Lens->GlasPreisListe()->GetGlaspreis(4, 2, PriceModel::Dm70(), m.Ids.ListenEk, 0, false);
    };
    const struct {
        const char* Name;
        Apply Change;
    } changes[] = {
        {"price of the row", [](const PriceModel& m) {
             m.Lens->GlasPreisListe()->SetGlaspreis(4, 2, PriceModel::Dm70(), m.Ids.ListenEk, 0, 150);
         }},
        {"row moved to another group", [&](const PriceModel& m) { listenEkRow(m)->SetSphGruppe(6); }},
        {"a later row of the key", [](const PriceModel& m) {
             Tvyn6DataGlasPreis* row = m.Lens->GlasPreisListe()->AddGlaspreis();
             row->SetKeys(4, 2, PriceModel::Dm70(), m.Ids.ListenEk, 0);
             row->SetPreis(170);
         }},
        {"row removed", [](const PriceModel& m) {
             Tvyn6DataGlasPreisListe& prices = *m.Lens->GlasPreisListe();
             prices.Delete(prices.IndexOfGlaspreis(4, 2, PriceModel::Dm70(), m.Ids.ListenEk, 0, false));
         }},
        {"sphere group dropped", [](const PriceModel& m) { m.Lens->Preisgruppen()->SetSph(4, false); }},
        {"effect range narrowed", [](const PriceModel& m) {
             m.Lens->WirkungsListe()->WirkungsObjectByIndex(0)->SetSphVonBis(-2, 6);
         }},
    };
    for (const auto& c : changes) {
        Tvyn6Dataobject root;
        ModelBuilder build(root);
        const PriceModel model = build.BuildPriceModel();
        const Tvyn6DataGlasPreisListe& prices = *model.Lens->GlasPreisListe();
        auto ask = [&] {
            const std::optional<LensPriceAnswer> a =
                prices.PriceForPrescription(-3, -1, 1.5, 0, PriceModel::Dm70(), model.Ids.ListenEk, 0);
            return a ? a->Price : 0.0;
        };
        ASSERT_EQ(ask(), 142) << c.Name;
        ASSERT_EQ(ask(), 142) << c.Name;
        c.Change(model);
        const double readOnly = ask();
        const double created = model.Lens->GlasPreisListe()->GetGlaspreisByRefra(-3, -1, 1.5, 0, PriceModel::Dm70(),
                                                                                model.Ids.ListenEk, 0);
        EXPECT_EQ(readOnly, created) << c.Name;
        EXPECT_NE(created, 142) << c.Name << ": the change must alter the answer";
    }

    // A coating row found by a read-only lookup is kept as well: the
    // coating's special price for the lens, once removed, no longer answers.
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    const PriceModel model = build.BuildPriceModel();
    Tvyn6DataBeschichtungsliste& coatings = *root.Beschichtungsliste();
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(coatings.CoatingPriceForLens(u"AR9"_s, bstEgal, model.Ids.ListenEk, u"PRICE1"_s), 25);
    Tvyn6DataBeschichtungspreisListe& rows = *model.Coating->BeschichtungsPreisListe();
    for (int r = rows.Count() - 1; r >= 0; --r)
        if (!rows.BeschichtungspreisByIndex(r)->Rm2SonderpreisGlasEDV().isEmpty())
            rows.Delete(r);
    const std::optional<double> after = coatings.CoatingPriceForLens(u"AR9"_s, bstEgal, model.Ids.ListenEk, u"PRICE1"_s);
    EXPECT_EQ(after.value_or(0),
              coatings.GetBeschichtungspreisMitGlasEdvValue(u"AR9"_s, bstEgal, model.Ids.ListenEk, u"PRICE1"_s));
    EXPECT_NE(after.value_or(0), 25);
}
