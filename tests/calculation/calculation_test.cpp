// The calculation variants on a model built in code: the formula groups the
// simple and the Swiss calculation write (names, order, sources, ranges,
// steps, assignments) checked through the prices the model then computes,
// the settings keys, the deviating formulas, the variant choice, and the
// frames' save/discard flows driven offscreen with scripted answers.
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/number_format.h"
#include "calculation/calculation_page.h"
#include "calculation/group_writer.h"
#include "calculation/simple_calculation.h"
#include "calculation/simple_calculation_frame.h"
#include "calculation/swiss_calculation.h"
#include "calculation/swiss_calculation_frame.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/prices/lens_prices.h"
#include "pricing/formula_assignment.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"
#include "support/model_builder.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"
#include "settings/viewer_ini.h"

#include "catalogue_rules/tj9/catalogue_groups.h"
#include "model/lenses/lens_list.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>

#include <QApplication>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Fixture for the calculation tests. It builds a calculation model in code and adds three lenses
// to the model's own, so that every focal kind and the net (eco) mark are present. Its helpers
// write a list purchase price into a lens or coating cell and read back another designation, so
// each check goes through the formula groups that the code under test wrote.
class CalculationTest : public ::testing::Test {
protected:
    // The deviating-formula tests index this lens order: GL1 at position 0 and MF1 at position 1.
    CalculationTest()
    {
        // The model's own lens is the single vision one. Its code is GL1, the code that the
        // promotion and deviating-formula tests name.
        fSv = fModel.Lens;
        fMf = Lens(u"MF1"_s, emGleitsicht);
        fExt = Lens(u"EX1"_s, emEinstaerkenExtended);
        fEco = Lens(u"NE1"_s, emEinstaerken);
        // The eco mark makes NE1 a net lens. The Swiss groups price it from its purchase price
        // plus a logistics surcharge, times the net factor.
        fEco->MarkeEco = mgEco;
    }

    // Adds a lens named "Glas " plus its code and puts it into the first focal group of aKind. The
    // focal kind decides which groups take the lens; a lens of kind "Einstärken erweitert" gets no
    // standard group at all.
    Tvyn6DataGlas* Lens(const QString& aCode, Tvyn6Einmehrstaerken aKind)
    {
        Tvyn6DataGlas* lens = fBuild.AddCalculationLens(aCode, u"Glas "_s + aCode);
        lens->SetFocalGroupId(fRoot.FocalGroupList()->FirstFocalGroupIdOfFocalType(aKind));
        return lens;
    }
    // Every helper uses the same cell coordinates, so the purchase price written and the target
    // price read belong to one set of price cells of the lens.
    Tvyn6DataGlasPreis* Cell(Tvyn6DataGlas* aLens, int aDesignation)
    {
        return aLens->GlasPreisListe()->GetGlaspreis(2, 0, CalculationModel::Dm65(), aDesignation, 0, true);
    }
    // The price of designation aTarget for a list purchase price aEk.
    double Price(Tvyn6DataGlas* aLens, double aEk, int aTarget)
    {
        // The list purchase price is the source that the groups read when the source setting is 0.
        // Writing it first makes the following read compute from it.
        Cell(aLens, fIds.ListenEk)->SetPreis(aEk);
        // Starting at -1 makes a failed computation show up as -1 here, because Price ignores the
        // status; CalcPrice checks it.
        double price = -1;
        Cell(aLens, aTarget)->GetPreis(price, true);
        return price;
    }
    // The price of aTarget for a list purchase price aEk, nothing when no
    // group prices the lens.
    std::optional<double> CalcPrice(Tvyn6DataGlas* aLens, double aEk, int aTarget)
    {
        Cell(aLens, fIds.ListenEk)->SetPreis(aEk);
        double price = -1;
        // Any status but prOK yields nullopt rather than the stale -1. Examples are a source that
        // falls between two ranges, or a lens that no group takes.
        if (Cell(aLens, aTarget)->GetPreis(price, true) != prOK)
            return std::nullopt;
        return price;
    }
    double CoatingPrice(double aEk, int aTarget)
    {
        // Coating prices are keyed by an empty string and the model's key. Otherwise writing the
        // list price and reading aTarget works as it does for lenses.
        auto* list = fModel.Coating->BeschichtungsPreisListe();
        list->GetBeschichtungspreis(QString(), CalculationModel::Key(), fIds.ListenEk, true)->SetPreis(aEk);
        double price = -1;
        list->GetBeschichtungspreis(QString(), CalculationModel::Key(), aTarget, true)->GetPreis(price, true);
        return price;
    }
    QStringList GroupNames() const
    {
        // Names come in list order, so comparing them with a QStringList checks both which groups
        // were written and their order.
        QStringList names;
        for (int i = 0; i < fRoot.FormelListe()->Count(); ++i)
            names.append(fRoot.FormelListe()->Items(i)->Kurzbeschreibung());
        return names;
    }
    Tvyn6DataFormelGruppe* Group(const QString& aName) const
    {
        // Returns nullptr when no group has that short description, as the refused deviating
        // formula below shows.
        return fRoot.FormelListe()->FormelgruppeObjectByKurzbeschreibung(aName);
    }

    // Members are built in declaration order: the temporary directory before the settings file
    // inside it, the root before the builder, and the builder before the model it builds. This
    // order must be kept.
    QTemporaryDir fDir;
    TVyn6ViewerIni fIni{fDir.path()};
    Tvyn6Dataobject fRoot;
    ModelBuilder fBuild{fRoot};
    CalculationModel fModel = fBuild.BuildCalculationModel();
    // A reference into fModel, valid for the fixture's lifetime.
    PriceDesignationIds& fIds = fModel.Ids;
    Tvyn6DataGlas* fSv = nullptr;
    Tvyn6DataGlas* fMf = nullptr;
    Tvyn6DataGlas* fExt = nullptr;
    Tvyn6DataGlas* fEco = nullptr;
    // Empty lists of deviating formulas, passed when a test wants only the standard groups.
    TErweiterteKalkulationFormelList fNoLenses;
    TErweiterteKalkulationFormelList fNoCoatings;
};

// aOp 0 is plus, 1 is times and 2 is minus; aKind 0 is a percentage and 1 an amount. Times ignores
// aKind: the step table below gives x 3 for kind 7.
SimpleCalcStep SimpleStep(int aOp, int aKind, double aValue)
{
    return {aOp, aKind, aValue};
}

} // namespace

// ChooseCalculationVariant takes the flags in the struct's field order. With no flag set the Swiss
// variant is chosen. Alt or Einfach yields the simple variant even when every formula tool flag is
// set. Any single formula tool flag on its own yields the formula tool.
TEST(CalculationVariantChoice, Table)
{
    using V = CalculationVariant;
    struct Case {
        bool Alt, Einfach, Ft, FtCh, FtSuper;
        V Expected;
    };
    const Case cases[] = {
        {false, false, false, false, false, V::KalkulationCH2},
        {true, false, true, true, true, V::KalkulationEinfach},
        {false, true, true, false, false, V::KalkulationEinfach},
        {false, false, true, false, false, V::KalkulationFormelTool},
        {false, false, false, true, false, V::KalkulationFormelTool},
        {false, false, false, false, true, V::KalkulationFormelTool},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseCalculationVariant(c.Alt, c.Einfach, c.Ft, c.FtCh, c.FtSuper), c.Expected);
}

// Each step becomes a multiplier and a constant: plus 10 % gives 1.1 and 0, plus 10 gives 1 and
// 10, minus 10 % gives 0.9 and 0. A step is neutral when it leaves the price unchanged (plus 0, x
// 1, minus 0). Codes outside the known ones get the factors of a neutral step, yet are not
// reported as neutral.
TEST(SimpleCalculationSteps, ConversionAndNeutrality)
{
    struct Case {
        SimpleCalcStep S;
        double M, C;
        bool Neutral;
    };
    const Case cases[] = {
        {SimpleStep(0, 0, 10), 1.1, 0, false}, {SimpleStep(0, 1, 10), 1, 10, false}, {SimpleStep(1, 7, 3), 3, 0, false},
        {SimpleStep(2, 0, 10), 0.9, 0, false}, {SimpleStep(2, 1, 10), 1, -10, false}, {SimpleStep(0, 0, 0), 1, 0, true},
        {SimpleStep(1, 0, 1), 1, 0, true},     {SimpleStep(2, 1, 0), 1, 0, true},
        // Codes outside the boxes: the neutral step.
        {SimpleStep(-1, 0, 5), 1, 0, false},   {SimpleStep(3, 0, 5), 1, 0, false},    {SimpleStep(0, 2, 5), 1, 0, false},
    };
    // The failure messages print both codes, which tell the cases apart.
    for (const Case& c : cases) {
        const StepFactors f = SimpleCalcStepFactors(c.S);
        EXPECT_DOUBLE_EQ(f.Multiplier, c.M) << c.S.PlusMinus << "/" << c.S.ProzentKonst;
        EXPECT_DOUBLE_EQ(f.Constant, c.C) << c.S.PlusMinus << "/" << c.S.ProzentKonst;
        EXPECT_EQ(SimpleCalcStepIsNeutral(c.S), c.Neutral) << c.S.PlusMinus << "/" << c.S.ProzentKonst;
    }
}

// The groups of the simple calculation and the prices they give: formula 1
// up to the threshold, formula 2 from the next cent to 10000; lenses of the
// kind "Einstärken erweitert" are in no group.
TEST_F(CalculationTest, SimpleCalculationGroupsAndPrices)
{
    SimpleCalcSettings s;
    s.KalkGrundlage = 0;
    // Bonus and Skonto matter only for the "Bonus-EK" group. There, 100 less 10 % and then less 2
    // % gives 88.20.
    s.Bonus = 10;
    s.Skonto = 2;
    s.Einst.Formel1.Step1 = SimpleStep(1, 0, 2);     // x 2
    s.Einst.Formel2.Step1 = SimpleStep(0, 1, 10);    // + 10
    s.Einst.Formel2.Step2 = SimpleStep(0, 0, 50);    // + 50 %
    s.Einst.Preisschwelle = 100;
    s.Mehrst.Formel1.Step1 = SimpleStep(0, 0, 50);   // + 50 %
    s.Zusch.Formel1.Step1 = SimpleStep(1, 0, 3);     // x 3
    // An empty result means that no deviating formula was refused.
    EXPECT_TRUE(ApplySimpleCalculation(fRoot, s, fNoLenses, fNoCoatings).isEmpty());

    EXPECT_EQ(GroupNames(), (QStringList{u"KalkVKEinst"_s, u"KalkVKMehr"_s, u"Zuschläge"_s, u"Bonus-EK"_s}));
    Tvyn6DataFormelGruppe* einst = Group(u"KalkVKEinst"_s);
    EXPECT_EQ(einst->QuellePreisBezeichnungsID(), fIds.ListenEk);
    EXPECT_EQ(einst->AutoZuweisungPreisID(), fIds.KalkVk);
    ASSERT_EQ(einst->FormelCalcListe()->Count(), 2);
    // The two ranges leave a gap under one cent wide: 100.004 lies between 100 and 100.01 and gets
    // no price.
    EXPECT_DOUBLE_EQ(einst->FormelCalcListe()->Items(0)->QuellePreisVon(), 0);
    EXPECT_DOUBLE_EQ(einst->FormelCalcListe()->Items(0)->QuellePreisBis(), 100);
    EXPECT_DOUBLE_EQ(einst->FormelCalcListe()->Items(1)->QuellePreisVon(), 100.01);
    EXPECT_DOUBLE_EQ(einst->FormelCalcListe()->Items(1)->QuellePreisBis(), 10000);
    // Formula 1 sets only its first step, yet the written formula still carries a type for its
    // second step, here a plus step.
    EXPECT_EQ(einst->FormelCalcListe()->Items(0)->Formel()->Formeltyp(1), ftMalWert);
    EXPECT_EQ(einst->FormelCalcListe()->Items(0)->Formel()->Formeltyp(2), ftPlusWert);
    EXPECT_TRUE(Group(u"Bonus-EK"_s)->BonusfaehigBeruecksichtigen());
    EXPECT_EQ(Group(u"Bonus-EK"_s)->AutoZuweisungPreisID(), fIds.BonusEk);

    // 80 lies in range 1: 80 x 2 = 160.
    EXPECT_DOUBLE_EQ(Price(fSv, 80, fIds.KalkVk), 160);
    EXPECT_DOUBLE_EQ(Price(fSv, 100, fIds.KalkVk), 200);  // formula 1 up to the threshold
    // Range 2: (100.01 + 10) x 1.5 = 165.015. At 10000: 10010 x 1.5 = 15015.
    EXPECT_NEAR(Price(fSv, 100.01, fIds.KalkVk), 165.015, 1e-9);
    EXPECT_NEAR(Price(fSv, 10000, fIds.KalkVk), 15015, 1e-9);
    EXPECT_EQ(CalcPrice(fSv, 100.004, fIds.KalkVk), std::nullopt);  // between the ranges
    EXPECT_EQ(CalcPrice(fSv, 10000.01, fIds.KalkVk), std::nullopt);
    EXPECT_EQ(CalcPrice(fExt, 80, fIds.KalkVk), std::nullopt);
    // The multifocal group adds 50 %, so 80 gives 120. The coating is priced by the "Zuschläge"
    // group: 40 x 3 = 120.
    EXPECT_DOUBLE_EQ(Price(fMf, 80, fIds.KalkVk), 120);
    EXPECT_DOUBLE_EQ(CoatingPrice(40, fIds.KalkVk), 120);
    // The bonus price is the list price less the 10 % bonus and less the 2 % cash discount.
    EXPECT_NEAR(Price(fSv, 100, fIds.BonusEk), 100 * 0.9 * 0.98, 1e-9);

    // Rounding 1,00 on every range; the standard source is the recommended
    // retail price.
    s.Runden = 3;
    // Source 1 reads the recommended retail price, so the list price of 1 that Price writes is
    // ignored. 40.40 x 2 = 80.80, rounded to 1.00 gives 81.
    s.KalkGrundlage = 1;
    ApplySimpleCalculation(fRoot, s, fNoLenses, fNoCoatings);
    Cell(fSv, fIds.EmpfVk)->SetPreis(40.4);
    EXPECT_DOUBLE_EQ(Price(fSv, 1, fIds.KalkVk), 81);
}

TEST_F(CalculationTest, SimpleCalculationSettingsKeys)
{
    // The three thresholds get distinct values so that the keys they land in can be told apart.
    SimpleCalcSettings s;
    s.Einst.Preisschwelle = 111;
    s.Mehrst.Preisschwelle = 222;
    s.Zusch.Preisschwelle = 333;
    s.Einst.Formel2.Step2 = SimpleStep(2, 1, 5);
    s.Mehrst.Formel1.Step1 = SimpleStep(1, 0, 1.5);
    s.Runden = 2;
    s.Save(fIni);
    const QString e = u"CalcE"_s;
    EXPECT_EQ(fIni.ReadText(e, u"PRSWMEHRST"_s), u"111"_s);  // single vision
    EXPECT_EQ(fIni.ReadText(e, u"PRSWEINST"_s), u"222"_s);   // multifocal
    EXPECT_EQ(fIni.ReadText(e, u"PRSWOPTION"_s), u"333"_s);
    // Step 2 of single vision formula 2 lands in three keys: one for the operation, one for the
    // kind and one for the value.
    EXPECT_EQ(fIni.ReadText(e, u"F2PlusMinusEinst2"_s), u"2"_s);
    EXPECT_EQ(fIni.ReadText(e, u"F2ProzentKonstEinst2"_s), u"1"_s);
    EXPECT_EQ(fIni.ReadText(e, u"F2WertEinst2"_s), u"5"_s);
    // The value is written with a decimal point, as "1.5".
    EXPECT_EQ(fIni.ReadText(e, u"WertMehrst"_s), u"1.5"_s);
    // Loading gives settings equal to those saved, so every field round-trips through the keys.
    EXPECT_EQ(SimpleCalcSettings::Load(fIni), s);

    // Missing keys: source 1 and thresholds 9999; standard values keep the thresholds.
    QTemporaryDir other;
    TVyn6ViewerIni empty(other.path());
    // A fresh directory gives a settings file with no keys, so all values come from the defaults.
    const SimpleCalcSettings d = SimpleCalcSettings::Load(empty);
    EXPECT_EQ(d.KalkGrundlage, 1);
    EXPECT_DOUBLE_EQ(d.Einst.Preisschwelle, 9999);
    // Standard values reset the rounding and the steps but keep the thresholds set earlier.
    s.SetStandardValues();
    EXPECT_DOUBLE_EQ(s.Mehrst.Preisschwelle, 222);
    EXPECT_EQ(s.Runden, 0);
    EXPECT_EQ(s.Einst.Formel2.Step2, SimpleCalcStep());
}

TEST_F(CalculationTest, SimpleCalculationHintAndTitles)
{
    SimpleCalcSettings s;
    s.KalkGrundlage = 1;
    // With source 0 (the list price), the hint names the sections whose steps are all neutral
    // here, single vision and coatings, because their result equals the purchase price. The x 2
    // step in multifocal formula 2 keeps that section off the list.
    EXPECT_TRUE(SimpleCalcHint(s).isEmpty());  // source is the retail price
    s.KalkGrundlage = 0;
    s.Mehrst.Formel2.Step1 = SimpleStep(1, 0, 2);
    EXPECT_EQ(SimpleCalcHint(s), u"Das Ergebnis für den Verkaufspreis der Formeln\r\nEinstärken, Zuschläge\r\n"
                                 u"ergibt den EK-Preis als Ergebnis"_s);
    // Formula 1 runs from 0.00 up to the threshold, printed with two decimals.
    EXPECT_EQ(SimpleCalcFormelTitel(1, u"Listen-EK"_s, 9999), u"Formel 1 (Listen-EK von 0.00 EUR bis 9999.00 EUR)"_s);
    // One separator in a title: the display format's.
    EXPECT_EQ(SimpleCalcFormelTitel(2, u"Listen-EK"_s, 50), u"Formel 2 (Listen-EK von 50.01 EUR bis 9999.99 EUR)"_s);
    // With a comma format of two decimals, formula 2 starts one cent above the threshold and ends
    // at 9999.99.
    const NumberFormat lComma(u',', 2);
    EXPECT_EQ(SimpleCalcFormelTitel(2, u"Listen-EK"_s, 9999, lComma),
              u"Formel 2 (Listen-EK von 9999,01 EUR bis 9999,99 EUR)"_s);
    EXPECT_EQ(SimpleCalcFormelTitel(1, u"Listen-EK"_s, 9999, lComma),
              u"Formel 1 (Listen-EK von 0,00 EUR bis 9999,00 EUR)"_s);
}

// Deviating formulas: the list text, lens and coating of one code kept
// apart, a source without designation refused, the older section taken
// over once.
TEST_F(CalculationTest, DeviatingFormulas)
{
    // Without a deviating formula, the object describes itself as the standard calculation.
    TErweiterteKalkulationFormelObject o;
    EXPECT_EQ(o.Formelstring(), u"Standardkalkulation"_s);
    o.SonderkalkulationVerwenden = true;
    o.Formelbeschreibung = u"Sonder"_s;
    // Source 2 is the bonus purchase price, shown as "Bonus EK". Each step reads as plus, mal or
    // minus, with % for kind 0. The unset second step of formula 2 shows as "plus 0%", and
    // threshold 50 makes formula 2 start at 50.01.
    o.KalkGrundlage = 2;
    o.PreisschwelleFormel2 = 50;
    o.Formel1PlusMinus1 = 0;
    o.Formel1Wert1 = 10;
    o.Formel1PlusMinus2 = 1;
    o.Formel1Wert2 = 1.5;
    o.Formel2PlusMinus1 = 2;
    o.Formel2ProzentKonstante1 = 1;
    o.Formel2Wert1 = 3;
    EXPECT_EQ(o.Formelstring(), u"Sonder (Formel1: Bonus EK bis 50.00 EUR  plus 10% mal 1.5) "
                                u"(Formel2: Bonus EK ab 50.01 EUR  minus 3 plus 0%)"_s);

    // A lens with the coating's code.
    fBuild.AddCalculationLens(u"AR1"_s, u"Glas AR1"_s);
    TErweiterteKalkulationFormelList lenses, coatings;
    // Loading builds one entry per lens (the fixture's four plus AR1) and one per coating.
    LoadErweiterteKalkulation(fIni, fRoot, lenses, coatings);
    ASSERT_EQ(lenses.size(), 5u);
    ASSERT_EQ(coatings.size(), 1u);
    // AR1 was added last, so it is the last entry.
    TErweiterteKalkulationFormelObject* lensAr1 = lenses.back().get();
    ASSERT_EQ(lensAr1->EdvCode, u"AR1"_s);
    lensAr1->AssignFormel(o);
    coatings[0]->AssignFormel(o);
    coatings[0]->KalkGrundlage = 0;
    coatings[0]->Formel1Wert1 = 50;
    // Lens keys carry the code after "KALGR_" and coating keys after "BKALGR_", so a lens and a
    // coating with one code keep separate values.
    SaveErweiterteKalkulation(fIni, lenses, coatings);
    EXPECT_EQ(fIni.ReadText(u"CalcESonderkalk"_s, u"KALGR_AR1"_s), u"2"_s);
    EXPECT_EQ(fIni.ReadText(u"CalcESonderkalk"_s, u"BKALGR_AR1"_s), u"0"_s);
    EXPECT_EQ(fIni.ReadText(u"CalcESonderkalk"_s, u"F2PLMI1_AR1"_s), u"2"_s);
    // Reading back restores 2 for the lens, and 0 and 50 for the coating.
    LoadErweiterteKalkulation(fIni, fRoot, lenses, coatings);
    EXPECT_EQ(lenses.back()->KalkGrundlage, 2);
    EXPECT_EQ(coatings[0]->KalkGrundlage, 0);
    EXPECT_DOUBLE_EQ(coatings[0]->Formel1Wert1, 50);

    // Groups: one per active formula, assigned explicitly.
    SimpleCalcSettings s;
    s.KalkGrundlage = 0;
    Cell(fSv, fIds.BonusEk)->SetPreis(40);
    // lenses[0] is GL1. It reads its bonus price of 40, set just above, so the list price that
    // Price writes is ignored.
    lenses[0]->AssignFormel(o);  // GL1 from its bonus price
    EXPECT_TRUE(ApplySimpleCalculation(fRoot, s, lenses, coatings).isEmpty());
    // After the four standard groups comes one group per active formula: GL1, the lens AR1 and the
    // coating AR1. The last two share one name.
    EXPECT_EQ(GroupNames().mid(4), (QStringList{u"Abweichende Kalkulation GL1"_s, u"Abweichende Kalkulation AR1"_s,
                                               u"Abweichende Kalkulation AR1"_s}));
    // ID 0: the group is assigned to its lens directly, not through a designation.
    EXPECT_EQ(Group(u"Abweichende Kalkulation GL1"_s)->AutoZuweisungPreisID(), 0);
    const auto* ranges = Group(u"Abweichende Kalkulation GL1"_s)->FormelCalcListe();
    ASSERT_EQ(ranges->Count(), 2);
    EXPECT_DOUBLE_EQ(ranges->Items(0)->QuellePreisBis(), 50);
    EXPECT_DOUBLE_EQ(ranges->Items(1)->QuellePreisVon(), 50.01);
    EXPECT_DOUBLE_EQ(ranges->Items(1)->QuellePreisBis(), 10000);
    // 40 lies in range 1 (up to 50): plus 10 % and then x 1.5 gives 66.
    EXPECT_DOUBLE_EQ(Price(fSv, 1, fIds.KalkVk), 40 * 1.1 * 1.5);
    // The coating reads its list price: 40 plus 50 % (Formel1Wert1 was set to 50) and then x 1.5
    // gives 90.
    EXPECT_DOUBLE_EQ(CoatingPrice(40, fIds.KalkVk), 40 * 1.5 * 1.5);
    // The default settings hold only neutral steps, so MF1's price equals its source.
    EXPECT_DOUBLE_EQ(Price(fMf, 40, fIds.KalkVk), 40);  // standard: source unchanged

    // A source other than 0 to 2 is refused with a message; the lens keeps
    // the standard calculation.
    lenses[0]->KalkGrundlage = 3;
    // Source 3 is outside the range 0 to 2.
    const QStringList refused = ApplySimpleCalculation(fRoot, s, lenses, coatings);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].contains(u"GL1"_s));
    EXPECT_EQ(Group(u"Abweichende Kalkulation GL1"_s), nullptr);
    // GL1 falls back to the standard groups, whose default steps are neutral, so 30 stays 30.
    EXPECT_DOUBLE_EQ(Price(fSv, 30, fIds.KalkVk), 30);

    // Take-over of the older section, once.
    fIni.SaveGlaeserAbwKalkEdvCodes({u"mf1"_s, u"XX9"_s});
    fIni.SetCalcE_KalkGrundlageAbwKalk(0);
    fIni.SetCalcE_PlusMinusAbwKalk(0);
    fIni.SetCalcE_ProzentKonstAbwKalk(1);
    fIni.SetCalcE_WertAbwKalk(7);
    LoadErweiterteKalkulation(fIni, fRoot, lenses, coatings);
    // Loading copies the older values into the new section under the upper-case code MF1.
    EXPECT_EQ(fIni.ReadText(u"CalcESonderkalk"_s, u"WERT1_MF1"_s), u"7"_s);
    QStringList old;
    // The older list is emptied, so a later load does not take it over again.
    fIni.LoadGlaeserAbwKalkEdvCodes(old);
    EXPECT_TRUE(old.isEmpty());
    LoadErweiterteKalkulation(fIni, fRoot, lenses, coatings);
    // lenses[1] is MF1, and it keeps the values taken over.
    EXPECT_TRUE(lenses[1]->SonderkalkulationVerwenden);
    EXPECT_DOUBLE_EQ(lenses[1]->Formel1Wert1, 7);
}

// The Swiss calculation's worked example and the groups that compute it.
TEST_F(CalculationTest, SwissExampleAndGroups)
{
    SwissCalcSettings s;
    s.SetStandardValues(10);
    // The arguments after the settings are the purchase price, the level, multifocal and net.
    // Worked through: 100 less 10 % bonus = 90; x index 2 = 180; plus 10 % risk of 100 = 190; plus
    // 1 % card commission = 191.90; plus 7.6 % VAT = 206.48. Adding fitting (17.93) and consulting
    // (8.15) gives about 232.57, rounded to 233.
    const SwissExample ordinary = SwissWorkedExample(s, 100, 1, false, false);
    EXPECT_NEAR(ordinary.Summe, 232.57, 0.005);
    EXPECT_DOUBLE_EQ(ordinary.Verkaufspreis, 233);
    // A net lens: the example computes what the groups compute.
    const SwissExample net = SwissWorkedExample(s, 10, 1, false, true);
    EXPECT_NEAR(net.Summe, 71.73, 0.005);

    // No promotion lenses are given here.
    ApplySwissCalculation(fRoot, s, {});
    const QStringList names = GroupNames();
    // 28 groups: 24 lens groups (three levels x single vision or multifocal x NO or NE x KA or
    // AK), three coating levels and "EK". The indexes checked show the loop order: ordinary before
    // net, single vision before multifocal, then the level, then KA before AK.
    ASSERT_EQ(names.size(), 28);
    EXPECT_EQ(names.mid(0, 4), (QStringList{u"L0-SV-NO-KA"_s, u"L0-SV-NO-AK"_s, u"L1-SV-NO-KA"_s, u"L1-SV-NO-AK"_s}));
    EXPECT_EQ(names[6], u"L0-MF-NO-KA"_s);
    EXPECT_EQ(names[12], u"L0-SV-NE-KA"_s);
    EXPECT_EQ(names.mid(24), (QStringList{u"Beschichtung Level 0"_s, u"Beschichtung Level 1"_s,
                                         u"Beschichtung Level 2"_s, u"EK"_s}));
    // The level 1 designation id comes from the catalogue; 0 would mean there is none.
    const int level1 = CalculationCatalogue(fRoot).designationId(pftKalkVkChLevel1);
    ASSERT_NE(level1, 0);
    EXPECT_DOUBLE_EQ(Price(fSv, 100, level1), 233);
    EXPECT_EQ(CalcPrice(fExt, 100, level1), std::nullopt);  // no group takes "Einstärken erweitert"
    EXPECT_DOUBLE_EQ(Price(fEco, 10, level1), 72);          // 71.73 rounded
    // The net lenses' ranges: 0 to 15, 15.005 to 9999.
    auto netPrice = [&](double aEk, double aLogistik) {
        // A net price is the purchase price plus logistics, times the net factor, plus the level 1
        // single vision time costs, rounded to 1.00.
        return RoundPriceByType(fru100, (aEk + aLogistik) * s.FNE() + s.Plus(1, false), 0, 0);
    };
    // Logistics is 10 up to 15 and 20 in the upper range. That range starts at 15.005, so 15.004
    // gets no price.
    EXPECT_DOUBLE_EQ(Price(fEco, 15, level1), netPrice(15, 10));
    EXPECT_EQ(CalcPrice(fEco, 15.004, level1), std::nullopt);
    EXPECT_DOUBLE_EQ(Price(fEco, 15.005, level1), netPrice(15.005, 20));
    EXPECT_DOUBLE_EQ(Price(fEco, 9999, level1), netPrice(9999, 20));
    EXPECT_EQ(CalcPrice(fEco, 9999.01, level1), std::nullopt);
    // Ordinary multifocal: the purchase price times FNO, plus the multifocal time costs.
    EXPECT_DOUBLE_EQ(Price(fMf, 100, level1), RoundPriceByType(fru100, 100 * s.FNO() + s.Plus(1, true), 0, 0));
    // Coatings carry no time costs; only the net factor applies.
    EXPECT_DOUBLE_EQ(CoatingPrice(40, level1), RoundPriceByType(fru100, 40 * s.FNE(), 0, 0));
    // The Swiss bonus price subtracts only the bonus: 100 less 10 % is 90.
    EXPECT_DOUBLE_EQ(Price(fSv, 100, fIds.BonusEk), 90);

    // Promotion lenses: 20 % off.
    s.AktionsglasAbzueglichProzent = 20;
    // The listed codes are priced by the AK groups, which take 20 % off the unrounded sum before
    // rounding.
    ApplySwissCalculation(fRoot, s, {u"GL1"_s, u"NE1"_s});
    EXPECT_DOUBLE_EQ(Price(fSv, 100, level1), RoundPriceByType(fru100, 232.570064 * 0.8, 0, 0));
    EXPECT_DOUBLE_EQ(Price(fEco, 10, level1), RoundPriceByType(fru100, 71.727 * 0.8, 0, 0));
}

// Lenses of the kind "Einstärken erweitert" get no group of their own; as
// net or promotion lenses they are assigned to the multifocal groups.
TEST_F(CalculationTest, SwissExtendedLensesGoToTheMultifocalGroups)
{
    Tvyn6DataGlas* extPromotion = Lens(u"EX2"_s, emEinstaerkenExtended);
    Tvyn6DataGlas* extNet = Lens(u"EX3"_s, emEinstaerkenExtended);
    extNet->MarkeEco = mgEco;
    SwissCalcSettings s;
    s.SetStandardValues(10);
    s.AktionsglasAbzueglichProzent = 20;
    // Only EX2 is a promotion lens.
    ApplySwissCalculation(fRoot, s, {u"EX2"_s});
    const int level1 = CalculationCatalogue(fRoot).designationId(pftKalkVkChLevel1);
    // The plain extended lens still gets no price.
    EXPECT_EQ(CalcPrice(fExt, 100, level1), std::nullopt);
    EXPECT_DOUBLE_EQ(Price(extPromotion, 100, level1),
                     RoundPriceByType(fru100, (100 * s.FNO() + s.Plus(1, true)) * 0.8, 0, 0));
    // Net extended lens: 10 plus 10 logistics = 20, times the net factor, plus the multifocal time
    // costs.
    EXPECT_DOUBLE_EQ(Price(extNet, 10, level1), RoundPriceByType(fru100, 20 * s.FNE() + s.Plus(1, true), 0, 0));
    // Reading the group assigned for the level 1 designation shows which group the lens was put
    // into.
    EXPECT_EQ(extPromotion->FormelZuweisung()->FormelObjectFromPreisId(level1, emegal)->Kurzbeschreibung(),
              u"L1-MF-NO-AK"_s);
    EXPECT_EQ(extNet->FormelZuweisung()->FormelObjectFromPreisId(level1, emegal)->Kurzbeschreibung(),
              u"L1-MF-NE-KA"_s);
}

// At 0 % promotion every "-AK" group equals its "-KA" group: net lenses
// without promotion end up in the "-AK" group, and a net promotion lens has
// no assignment and is priced by the ordinary groups, without logistics.
TEST_F(CalculationTest, SwissZeroPromotionPricesNetPromotionLensesAsOrdinary)
{
    Tvyn6DataGlas* netOther = Lens(u"NE2"_s, emEinstaerken);
    netOther->MarkeEco = mgEco;
    SwissCalcSettings s;
    s.SetStandardValues(10);
    s.AktionsglasAbzueglichProzent = 0;
    ApplySwissCalculation(fRoot, s, {u"NE1"_s});
    const int level1 = CalculationCatalogue(fRoot).designationId(pftKalkVkChLevel1);
    // The net promotion lens gets no group assigned for level 1.
    EXPECT_EQ(fEco->FormelZuweisung()->FormelObjectFromPreisId(level1, emegal), nullptr);
    // It is priced as an ordinary lens: no logistics, and FNO instead of the net factor.
    EXPECT_DOUBLE_EQ(Price(fEco, 12.20, level1), RoundPriceByType(fru100, 12.20 * s.FNO() + s.Plus(1, false), 0, 0));
    EXPECT_EQ(netOther->FormelZuweisung()->FormelObjectFromPreisId(level1, emegal)->Kurzbeschreibung(),
              u"L1-SV-NE-AK"_s);
    // 12.20 plus 10 logistics = 22.20, times the net factor.
    EXPECT_DOUBLE_EQ(Price(netOther, 12.20, level1),
                     RoundPriceByType(fru100, 22.20 * s.FNE() + s.Plus(1, false), 0, 0));
}

// The worked example shows every step with the percentage or amount it used.
TEST_F(CalculationTest, SwissWorkedExampleRows)
{
    SwissCalcSettings s;
    s.SetStandardValues(10);
    s.AktionsglasAbzueglichProzent = 20;
    struct Row {
        QString Caption;
        double Value;
        bool Total;
    };
    // Compares the row count first, then each row's caption, value and total flag.
    auto check = [](const SwissExample& x, const std::vector<Row>& aExpected) {
        ASSERT_EQ(x.Rows.size(), aExpected.size());
        for (size_t i = 0; i < aExpected.size(); ++i) {
            SCOPED_TRACE(aExpected[i].Caption.toStdString());
            EXPECT_EQ(x.Rows[i].Caption, aExpected[i].Caption);
            EXPECT_NEAR(x.Rows[i].Value, aExpected[i].Value, 1e-9);
            EXPECT_EQ(x.Rows[i].Total, aExpected[i].Total);
        }
    };
    // Subtotals before VAT: material 191.90; fitting 15 x 1.1 x 1.01 = 16.665; consulting 7.5 x
    // 1.01 = 7.575, with no risk row. Each total is its subtotal times 1.076.
    const double material = 191.9 * 1.076;
    const double fitting = 16.665 * 1.076;
    const double consulting = 7.575 * 1.076;
    check(SwissWorkedExample(s, 100, 1, false, false),
          {{u"Listen-EK"_s, 100, false},
           {u"- Bonus 10.00 %"_s, 90, false},
           {u"x Index 2.00"_s, 180, false},
           {u"+ Risikozuschlag 10.00 % von 100.00"_s, 190, false},
           {u"+ Kreditkartenkommission 1.00 %"_s, 191.9, false},
           {u"+ MwSt 7.60 %"_s, material, false},
           {u"Materialkosten"_s, material, true},
           {u"Zeit * PSK (10 / 60 x 90.00)"_s, 15, false},
           {u"+ Risikozuschlag 10.00 %"_s, 16.5, false},
           {u"+ Kreditkartenkommission 1.00 %"_s, 16.665, false},
           {u"+ MwSt 7.60 %"_s, fitting, false},
           {u"Montagekosten"_s, fitting, true},
           {u"Zeit * PSK (5 / 60 x 90.00)"_s, 7.5, false},
           {u"+ Kreditkartenkommission 1.00 %"_s, 7.575, false},
           {u"+ MwSt 7.60 %"_s, consulting, false},
           {u"Beratungskosten"_s, consulting, true},
           {u"Aufschlag"_s, 0, true},
           {u"Verkaufspreis (1.00)"_s, 233, true},
           {u"Verkaufspreis Aktionsglas (- 20.00 %)"_s, 186, true}});

    // A net lens: the logistics surcharge in place of the bonus; the
    // multifocal minutes of level 2.
    s.Runden = 0;
    // Level 2 multifocal uses 20 minutes of fitting at 115 per hour. The risk is 10 % of 20, the
    // purchase price plus logistics: 40 + 2 = 42.
    const SwissExample net = SwissWorkedExample(s, 10, 2, true, true);
    ASSERT_EQ(net.Rows.size(), 19u);
    EXPECT_EQ(net.Rows[1].Caption, u"+ Logistikzuschlag 10.00"_s);
    EXPECT_DOUBLE_EQ(net.Rows[1].Value, 20);
    EXPECT_EQ(net.Rows[3].Caption, u"+ Risikozuschlag 10.00 % von 20.00"_s);
    EXPECT_DOUBLE_EQ(net.Rows[3].Value, 42);
    EXPECT_EQ(net.Rows[7].Caption, u"Zeit * PSK (20 / 60 x 115.00)"_s);
    // Runden 0 leaves the sum unrounded.
    EXPECT_EQ(net.Rows[17].Caption, u"Verkaufspreis (Nicht runden)"_s);
    EXPECT_DOUBLE_EQ(net.Rows[17].Value, net.Summe);
}

// Buttons follow IsCalcChanged and DisableSave.
TEST_F(CalculationTest, ButtonsFollowChangedAndDisableSave)
{
    // The base page, built on the settings file and the root only.
    TFrameKalkulationTemplate page(fIni, fRoot);
    struct Case {
        bool Changed, Disable, Enabled;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false},
                         Case{false, true, false}}) {
        // DisableSave is set before the change flag. The page reports a change only while saving
        // is not disabled.
        page.SetDisableSave(c.Disable);
        page.SetIsCalcChanged(c.Changed);
        EXPECT_EQ(named<QPushButton>(page, "BtnEingabeUebernehmen")->isEnabled(), c.Enabled);
        EXPECT_EQ(named<QPushButton>(page, "BtnEingabeVerwerfen")->isEnabled(), c.Enabled);
        EXPECT_EQ(page.IsCalcChanged(), c.Changed && !c.Disable);
    }
    // The panel fills the page at any size (no fixed box).
    page.show();
    for (const QSize lSize : {QSize(400, 300), QSize(1600, 1000)}) {
        page.resize(lSize);
        // Processing events lets the layout apply the resize before the geometry is compared.
        QApplication::processEvents();
        EXPECT_EQ(named<QWidget>(page, "PanelKalkBase")->geometry(), page.rect());
    }
}

// The simple variant: start applies the stored settings; an edit, a "No"
// after a tab change restores them; a "Yes" saves and applies.
TEST_F(CalculationTest, SimpleFrameStartSaveAndDiscard)
{
    // Stored: x 3 in single vision formula 1, with the list price as source.
    SimpleCalcSettings stored;
    stored.KalkGrundlage = 0;
    stored.Einst.Formel1.Step1 = SimpleStep(1, 0, 3);
    stored.Save(fIni);

    TFrameKalkulationEinfach frame(fIni, fRoot, CalculationDocumentSettings{});
    frame.DoCreate();
    // StartUp(true) starts from the stored settings: 10 x 3 = 30.
    frame.StartUp(true);
    EXPECT_FALSE(frame.IsCalcChanged());
    EXPECT_DOUBLE_EQ(Price(fSv, 10, fIds.KalkVk), 30);  // applied at start

    ScriptedDialogAnswerer answers;
    // The scope routes the dialogs opened during the test to the scripted answers.
    ScopedDialogAnswerer scope(answers);
    named<TNumEdit>(frame, "bonusEdit")->SetValue(12);
    EXPECT_TRUE(frame.IsCalcChanged());
    EXPECT_TRUE(named<QPushButton>(frame, "BtnEingabeUebernehmen")->isEnabled());
    // The No answers the save question asked on the tab change. The edit is dropped and the bonus
    // goes back to the stored 0.
    answers.ThenAnswer(kvMrNo);
    frame.AfterTabChange();
    EXPECT_DOUBLE_EQ(named<TNumEdit>(frame, "bonusEdit")->value(), 0);
    EXPECT_FALSE(frame.IsCalcChanged());

    named<TNumEdit>(frame, "singleVisionFormula1Step1ValueEdit")->SetValue(4);
    // Yes saves, and Ok answers the message shown afterwards, which makes three questions in all.
    // The saved x 4 gives 10 x 4 = 40.
    answers.ThenAnswer(kvMrYes).ThenAnswer(kvMrOk);
    frame.AfterTabChange();
    EXPECT_EQ(answers.Asked(), 3);
    EXPECT_DOUBLE_EQ(fIni.GetCalcE_WertEinst1(false), 4);
    EXPECT_DOUBLE_EQ(Price(fSv, 10, fIds.KalkVk), 40);

    // Standard values asked with "Nein" change nothing; with DisableSave
    // the window offers no save: the buttons stay off and closing asks
    // nothing.
    answers.ThenAnswer(kvMrNo);
    // Standard values are asked for before resetting; No leaves everything as it was.
    frame.BtnStandardWerte2Click();
    EXPECT_FALSE(frame.IsCalcChanged());
    frame.SetDisableSave(true);
    named<TNumEdit>(frame, "singleVisionFormula1Step1ValueEdit")->SetValue(9);
    EXPECT_FALSE(frame.IsCalcChanged());
    EXPECT_FALSE(named<QPushButton>(frame, "BtnEingabeUebernehmen")->isEnabled());
    EXPECT_DOUBLE_EQ(fIni.GetCalcE_WertEinst1(false), 4);
    // Closing is allowed. Unexpected() of 0 means no dialog came up without a scripted answer.
    EXPECT_TRUE(frame.CloseQuery());
    EXPECT_EQ(answers.Unexpected(), 0);
}

// The deviating-formula dialog: every selected row takes the values,
// starting from the first selected one.
TEST_F(CalculationTest, SimpleFrameEditsSelectedDeviatingFormulas)
{
    TFrameKalkulationEinfach frame(fIni, fRoot, CalculationDocumentSettings{});
    frame.DoCreate();
    frame.StartUp(true);
    // The four lenses of the fixture; rows 1 and 3 get selected.
    ASSERT_EQ(frame.ListGlaeser().size(), 4u);
    frame.ListGlaeser()[1]->selected = true;
    frame.ListGlaeser()[3]->selected = true;
    ScriptedDialogAnswerer answers;
    ScopedDialogAnswerer scope(answers);
    // The dialog opens with the values of the first selected row: standard calculation on and
    // threshold 9999.99.
    answers.Then([](QDialog& d) {
        auto& dlg = static_cast<TFormKalkulationEinfachEingabe&>(d);
        EXPECT_TRUE(named<QCheckBox>(dlg, "standardCalculationCheck")->isChecked());
        EXPECT_DOUBLE_EQ(named<TNumEdit>(dlg, "thresholdEdit")->value(), 9999.99);
        named<QCheckBox>(dlg, "standardCalculationCheck")->setChecked(false);
        named<QRadioButton>(dlg, "bonusPriceSourceButton")->setChecked(true);
        named<QComboBox>(dlg, "formula1Step1OperationCombo")->setCurrentIndex(1);
        named<TNumEdit>(dlg, "formula1Step1ValueEdit")->SetValue(2);
        return int(QDialog::Accepted);
    });
    frame.BtnErweiterteKalkulationFormelBearbeitenClick(false);
    EXPECT_TRUE(frame.IsCalcChanged());
    for (int i : {1, 3}) {
        EXPECT_TRUE(frame.ListGlaeser()[size_t(i)]->SonderkalkulationVerwenden);
        EXPECT_EQ(frame.ListGlaeser()[size_t(i)]->KalkGrundlage, 2);
        EXPECT_DOUBLE_EQ(frame.ListGlaeser()[size_t(i)]->Formel1Wert1, 2);
    }
    // Row 0 was not selected, so it keeps the standard calculation.
    EXPECT_FALSE(frame.ListGlaeser()[0]->SonderkalkulationVerwenden);
}

// The Swiss variant: standard values are written at once; a discarded move
// puts the lens back into the normal list.
TEST_F(CalculationTest, SwissFrameStandardValuesAndDiscard)
{
    CalculationDocumentSettings document;
    document.KalkulationStandardwerteCH_Bonus = 10;
    // The bonus for the standard values comes from the document settings.
    TFrameKalkulationCH2 frame(fIni, fRoot, document);
    frame.DoCreate();
    // Standard values round to 1.00 (Runden 3), so the worked example gives 233.
    frame.StartUp(false);  // no settings file yet: standard values, saved
    EXPECT_DOUBLE_EQ(fIni.GetCalcCh_Bonus(), 10);
    EXPECT_EQ(fIni.GetCalcCh_Runden(), 3);
    EXPECT_DOUBLE_EQ(frame.Beispiel.Verkaufspreis, 233);
    const int level1 = CalculationCatalogue(fRoot).designationId(pftKalkVkChLevel1);
    EXPECT_DOUBLE_EQ(Price(fSv, 100, level1), 233);

    // The count is kept to check that discarding restores the normal list.
    const int before = named<QListWidget>(frame, "LbAktionsglaeserNormal")->count();
    named<QListWidget>(frame, "LbAktionsglaeserNormal")->item(0)->setSelected(true);
    frame.SbAktionsGlaeserZufuegenClick();
    EXPECT_EQ(named<QListWidget>(frame, "LbAktionsglaeserAktion")->count(), 1);
    EXPECT_TRUE(frame.IsCalcChanged());
    // Discarding returns the lens to the normal list and disables the buttons again.
    frame.BtnEingabeVerwerfenClick();
    EXPECT_EQ(named<QListWidget>(frame, "LbAktionsglaeserAktion")->count(), 0);
    EXPECT_EQ(named<QListWidget>(frame, "LbAktionsglaeserNormal")->count(), before);
    EXPECT_FALSE(named<QPushButton>(frame, "BtnEingabeUebernehmen")->isEnabled());

    named<QListWidget>(frame, "LbAktionsglaeserNormal")->item(0)->setSelected(true);
    const QString moved = named<QListWidget>(frame, "LbAktionsglaeserNormal")->item(0)->text();
    frame.SbAktionsGlaeserZufuegenClick();
    frame.BtnEingabeUebernehmenClick();
    QStringList codes;
    fIni.LoadAktionsGlaeserEdvCodes(codes);
    ASSERT_EQ(codes.size(), 1);
    // The settings store the lens code while the list shows the lens name. Looking up the name by
    // the stored code gives the moved item's text.
    EXPECT_EQ(fRoot.Glasliste()->GlasnameByEdvCode(codes[0], 1, blkLang), moved);
}

// The worked example's page: every caption with its value beside it, on
// the same line, in a layout that sizes itself.
TEST_F(CalculationTest, SwissFrameWorkedExampleCaptionsBesideValues)
{
    CalculationDocumentSettings document;
    document.KalkulationStandardwerteCH_Bonus = 10;
    TFrameKalkulationCH2 frame(fIni, fRoot, document);
    frame.DoCreate();
    frame.StartUp(false);
    frame.resize(1000, 800);
    frame.show();
    named<QTabWidget>(frame, "calculationTabs")->setCurrentWidget(named<QWidget>(frame, "TsRechenbeispiel"));
    // Checking the net box switches the example to a net lens: 19 rows, with logistics in row 1.
    named<QCheckBox>(frame, "ChkNettoglas")->setChecked(true);
    QCoreApplication::processEvents();
    // Captions and values are labels numbered by row.
    const auto captions = frame.findChildren<QLabel*>(QRegularExpression(u"^LabBeispielCaption\\d+$"_s));
    ASSERT_EQ(size_t(captions.size()), frame.Beispiel.Rows.size());
    ASSERT_EQ(captions.size(), 19);
    EXPECT_TRUE(frame.Beispiel.Rows[1].Caption.contains(u"Logistikzuschlag"_s));
    auto* layout = named<QGridLayout>(frame, "BeispielLayout");
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* caption = named<QLabel>(frame, u"LabBeispielCaption%1"_s.arg(i));
        auto* value = named<QLabel>(frame, u"LabBeispielValue%1"_s.arg(i));
        SCOPED_TRACE(caption->text().toStdString());
        EXPECT_EQ(caption->text(), frame.Beispiel.Rows[size_t(i)].Caption);
        // Values are shown with two decimals, as QString::number formats them with 'f'.
        EXPECT_EQ(value->text(), QString::number(frame.Beispiel.Rows[size_t(i)].Value, 'f', 2));
        // The rows start unequal (-1 and -2), so that if getItemPosition leaves them unset for a
        // label missing from the layout, the comparison fails. span only receives both spans and
        // is not checked.
        int captionRow = -1, captionColumn = -1, valueRow = -2, valueColumn = -1, span = 0;
        layout->getItemPosition(layout->indexOf(caption), &captionRow, &captionColumn, &span, &span);
        layout->getItemPosition(layout->indexOf(value), &valueRow, &valueColumn, &span, &span);
        EXPECT_EQ(captionRow, valueRow);
        EXPECT_LT(captionColumn, valueColumn);
        EXPECT_TRUE(caption->isVisible());
        EXPECT_LT(caption->geometry().left(), value->geometry().left());
        EXPECT_EQ(caption->geometry().center().y(), value->geometry().center().y());
        // The caption is not cut: its row is as wide as its text needs.
        EXPECT_GE(caption->width(), caption->sizeHint().width());
    }
}

// A first start without a settings file: the lists of deviating formulas
// hold every lens and coating, so a deviating formula can be set up.
TEST_F(CalculationTest, SimpleFrameFirstStartBuildsTheDeviatingLists)
{
    TFrameKalkulationEinfach frame(fIni, fRoot, CalculationDocumentSettings{});
    frame.DoCreate();
    // StartUp(false): there is no settings file yet.
    frame.StartUp(false);
    EXPECT_FALSE(frame.IsCalcChanged());
    ASSERT_EQ(frame.ListGlaeser().size(), 4u);
    ASSERT_EQ(frame.ListBeschichtungen().size(), 1u);
    for (const auto* list : {&frame.ListGlaeser(), &frame.ListBeschichtungen()})
        for (const auto& o : *list)
            EXPECT_FALSE(o->SonderkalkulationVerwenden) << o->EdvCode.toStdString();

    // Row 0 is GL1.
    frame.ListGlaeser()[0]->selected = true;
    ScriptedDialogAnswerer answers;
    ScopedDialogAnswerer scope(answers);
    answers.Then([](QDialog& d) {
        auto& dlg = static_cast<TFormKalkulationEinfachEingabe&>(d);
        named<QCheckBox>(dlg, "standardCalculationCheck")->setChecked(false);
        named<QRadioButton>(dlg, "listPriceSourceButton")->setChecked(true);
        // Operation index 1 multiplies, as the price of 30 for a list price of 10 shows below.
        named<QComboBox>(dlg, "formula1Step1OperationCombo")->setCurrentIndex(1);
        named<TNumEdit>(dlg, "formula1Step1ValueEdit")->SetValue(3);
        return int(QDialog::Accepted);
    });
    frame.BtnErweiterteKalkulationFormelBearbeitenClick(false);
    // Saving writes the deviating section: source 0 under KALGR_GL1, and GL1 priced at 10 x 3 =
    // 30.
    frame.BtnEingabeUebernehmenClick();
    EXPECT_EQ(fIni.ReadText(u"CalcESonderkalk"_s, u"KALGR_GL1"_s), u"0"_s);
    EXPECT_DOUBLE_EQ(Price(fSv, 10, fIds.KalkVk), 30);
}
