// The price cells of the data model priced end to end: a cell of the model
// builder's lens and coating gets its selling price through every
// calculation kind (hand-computed), through the lens's own formula
// assignment, and through local formulas that find other lenses and coatings
// by code.
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/prices/lens_prices.h"
#include "model/substitutions/code_substitutions.h"
#include "pricing/formula_assignment.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"
#include "pricing/hkkb_simple.h"
#include "pricing/local_formulas.h"
#include "support/model_builder.h"
#include "calculation_kind_cases.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PriceCellTest : public ::testing::Test {
protected:
    // A standard group from source to target for single-vision plastic
    // lenses and anti-reflection plastic coatings, one range, formula x factor.
    Tvyn6DataFormelGruppe* Group(const QString& aName, int aSource, int aTarget, double aFactor)
    {
        Tvyn6DataFormelGruppe* group = fBuild.AddFormulaGroup(aName, aSource, aTarget);
        group->SetAutoZuweisungGlas(emEinstaerken, emKunststoff, true);
        group->SetAutoZuweisungBesch(btEt, emKunststoff, true);
        group->FormelCalcListe()->Items(0)->Formel()->SetStep(1, ftMalWert, 0, aFactor);
        return group;
    }

    Tvyn6DataGlasPreis* LensCell(int aDesignation, Tvyn6DataGlas* aLens = nullptr)
    {
        Tvyn6DataGlas* lens = aLens != nullptr ? aLens : fModel.Lens;
        return lens->GlasPreisListe()->GetGlaspreis(2, 0, CalculationModel::Dm65(), aDesignation, 0, true);
    }

    Tvyn6DataBeschichtungspreis* CoatingCell(int aDesignation, Tvyn6DataBeschichtung* aCoating = nullptr)
    {
        Tvyn6DataBeschichtung* coating = aCoating != nullptr ? aCoating : fModel.Coating;
        return coating->BeschichtungsPreisListe()->GetBeschichtungspreis(QString(), CalculationModel::Key(),
                                                                         aDesignation, true);
    }

    // The price of a cell asked with a fresh recursion list.
    static std::pair<TvynxGetPreisResultEnum, double> Price(PriceCellView& aCell)
    {
        double price = -1;
        const TvynxGetPreisResultEnum result = aCell.GetPreis(price, true);
        return {result, price};
    }

    Tvyn6Dataobject fRoot;
    ModelBuilder fBuild{fRoot};
    CalculationModel fModel = fBuild.BuildCalculationModel();
    PriceDesignationIds& fIds = fModel.Ids;
};

} // namespace

// The selling price of the lens cell (sphere group 2, cylinder group 0,
// diameter 65) and of the plastic coating cell through every calculation
// kind: the same hand-computed table as over the fake cells.
TEST_F(PriceCellTest, EveryCalculationKindPricesTheModelsCells)
{
    LensCell(fIds.ListenEk)->SetPreis(100);
    LensCell(fIds.BonusEk)->SetPreis(90);
    LensCell(fIds.EmpfVk)->SetPreis(250);
    CoatingCell(fIds.ListenEk)->SetPreis(40);
    CoatingCell(fIds.BonusEk)->SetPreis(36);
    fBuild.SetCostBasedTestSettings();
    ASSERT_EQ(fRoot.FormelHkkbSimple()->HkkbSimpleCh().Rundung(), fru100);

    Tvyn6DataFormelGruppe* group = Group(u"kosten"_s, fIds.ListenEk, fIds.KalkVk, 1);
    Tvyn6DataGlasPreis* vk = LensCell(fIds.KalkVk);
    Tvyn6DataBeschichtungspreis* zuschlag = CoatingCell(fIds.KalkVk);
    ExpectCalculationKindPrices(*group, *vk, *zuschlag);
    EXPECT_TRUE(fRoot.RekursionsListe().empty());

    // The same cell asked by prescription: sphere -1.75 lies in group 2.
    group->SetFormelgruppeKalkulationstyp(fgktStandardFormel);
    group->FormelCalcListe()->Items(0)->Formel()->SetStep(1, ftMalWert, 0, 2);
    EXPECT_DOUBLE_EQ(fModel.Lens->GlasPreisListe()->GetGlaspreisByRefra(-1.75, 0, 0, 0, CalculationModel::Dm65(),
                                                                        fIds.KalkVk, 0),
                     200);
}

// The lens and the coating own their formula assignments: an assigned
// group applies whatever its flags; the coating's material assignment
// comes before the one for any material.
TEST_F(PriceCellTest, OwnFormulaAssignmentsOfLensAndCoating)
{
    Tvyn6DataFormelGruppe* twice = Group(u"zwei"_s, fIds.ListenEk, fIds.KalkVk, 2);
    Tvyn6DataFormelGruppe* thrice = Group(u"drei"_s, fIds.ListenEk, fIds.KalkVk, 3);
    thrice->SetAutoZuweisungGlas(emEinstaerken, emKunststoff, false);
    thrice->SetAutoZuweisungBesch(btEt, emKunststoff, false);
    LensCell(fIds.ListenEk)->SetPreis(100);
    CoatingCell(fIds.ListenEk)->SetPreis(40);
    Tvyn6DataGlasPreis* vk = LensCell(fIds.KalkVk);
    Tvyn6DataBeschichtungspreis* zuschlag = CoatingCell(fIds.KalkVk);
    EXPECT_EQ(Price(*vk), std::make_pair(prOK, 200.0));
    EXPECT_EQ(Price(*zuschlag), std::make_pair(prOK, 80.0));

    ASSERT_NE(fModel.Lens->FormelZuweisung(), nullptr);
    ASSERT_EQ(fModel.Lens->PricingView()->FormelZuweisung(), fModel.Lens->FormelZuweisung());
    fModel.Lens->FormelZuweisung()->SetFormelzuweisung(fIds.KalkVk, thrice->Id(), emegal);
    EXPECT_EQ(Price(*vk), std::make_pair(prOK, 300.0));
    fModel.Coating->FormelZuweisung()->SetFormelzuweisung(fIds.KalkVk, thrice->Id(), emegal);
    fModel.Coating->FormelZuweisung()->SetFormelzuweisung(fIds.KalkVk, twice->Id(), emKunststoff);
    EXPECT_EQ(Price(*zuschlag), std::make_pair(prOK, 80.0));

    // The assignment goes with the lens's XML and its copies.
    EXPECT_TRUE(QString::fromUtf8(fModel.Lens->XmlBytes()).contains(u"<FZU>"_s));
    Tvyn6DataGlas* copy = fBuild.AddLens(u"GL1C"_s, u"Kopie"_s);
    copy->Assign(*fModel.Lens);
    EXPECT_EQ(copy->FormelZuweisung()->FormelObjectFromPreisId(fIds.KalkVk, emegal), thrice);
}

// Local formulas find other lenses and coatings by code through the root.
TEST_F(PriceCellTest, LocalFormulasReadOtherLensesAndCoatingsByCode)
{
    Tvyn6DataGlas* other = fBuild.AddCalculationLens(u"GL9"_s, u"Vorlage"_s);
    LensCell(fIds.ListenEk, other)->SetPreis(80);
    Tvyn6DataGlasPreis* cell = LensCell(fIds.KalkVk);
    cell->SetPreisquelle(pqtLokaleFormel);
    cell->LokaleFormel()->SetQuelleGlasEDV(u"gl9 "_s);
    cell->LokaleFormel()->SetQuellePreisBezeichnungsID(fIds.ListenEk);
    cell->LokaleFormel()->Formel()->SetStep(1, ftPlusWert, 0, 5);
    EXPECT_EQ(Price(*cell), std::make_pair(prOK, 85.0));
    EXPECT_EQ(cell->LokaleFormel()->FormelGlaspreisQuelle(), LensCell(fIds.ListenEk, other));

    Tvyn6DataBeschichtung* uv = fBuild.AddCoating(u"UV1"_s, u"UV-Schutz"_s);
    fBuild.SetCoatingKeys(uv, {emKunststoff});
    CoatingCell(fIds.ListenEk, uv)->SetPreis(12);
    Tvyn6DataBeschichtungspreis* zuschlag = CoatingCell(fIds.KalkVk);
    zuschlag->SetPreisquelle(pqtLokaleFormel);
    zuschlag->LokaleFormel()->SetQuelleBeschichtungEDV(u"UV1"_s);
    zuschlag->LokaleFormel()->SetQuellePreisBezeichnungsID(fIds.ListenEk);
    zuschlag->LokaleFormel()->SetQuelleMaterial(-1);  // the cell's own material
    zuschlag->LokaleFormel()->Formel()->SetStep(1, ftMalWert, 0, 2);
    EXPECT_EQ(Price(*zuschlag), std::make_pair(prOK, 24.0));

    // A lookup never creates the source: an unknown code prices nothing.
    const int rows = other->GlasPreisListe()->Count();
    cell->LokaleFormel()->SetQuellePreisBezeichnungsID(fIds.EmpfVk);
    EXPECT_EQ(Price(*cell), std::make_pair(prError, 0.0));
    EXPECT_EQ(other->GlasPreisListe()->Count(), rows);
    zuschlag->LokaleFormel()->SetQuelleBeschichtungEDV(u"XX"_s);
    EXPECT_EQ(Price(*zuschlag), std::make_pair(prError, 0.0));
}

// The root's code substitutions reach the calculation as (old, new) pairs.
TEST_F(PriceCellTest, CodeSubstitutionsAsPairs)
{
    Tvyn6DataCodeSubstGlas* lens = fRoot.CodeSubstGlasList()->AddCodeSubstGlas();
    lens->GlasEdvCodeAlt = u"ALT"_s;
    lens->GlasEdvCodeNeu = u"GL1"_s;
    Tvyn6DataCodeSubstGlas* proposal = fRoot.CodeSubstGlasList()->AddCodeSubstGlas();
    proposal->GlasEdvCodeAlt = u"VOR"_s;
    proposal->GlasEdvCodeNeu = u"GL1"_s;
    proposal->Aktion = csaProduktvorschlag;
    Tvyn6DataCodeSubstBesch* coating = fRoot.CodeSubstBeschList()->AddCodeSubstBesch();
    coating->BeschEdvCodeAlt = u"AR0"_s;
    coating->BeschEdvCodeNeu1 = u"AR1"_s;
    const PricingLookupServices& lookup = *fRoot.Services().Pricing;
    EXPECT_EQ(lookup.GlasCodeErsetzungen(), (QList<QPair<QString, QString>>{{u"ALT"_s, u"GL1"_s}}));
    EXPECT_EQ(lookup.BeschichtungCodeErsetzungen(), (QList<QPair<QString, QString>>{{u"AR0"_s, u"AR1"_s}}));
    EXPECT_EQ(lookup.GlasByEdvCode(u"gl1"_s), fModel.Lens->PricingView());
    EXPECT_EQ(lookup.BeschichtungByEdvCode(u"ar1"_s), fModel.Coating);
}
