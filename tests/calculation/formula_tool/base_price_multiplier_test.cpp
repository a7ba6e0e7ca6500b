// The base-price multiplier page: groups by info value, the track bar, the
// formula's shape after an edit and the worked example.
#include "calculation/formula_tool/base_price_multiplier.h"

#include "base/controls/num_edit.h"
#include "calculation/formeltool_texts.h"
#include "document/app/calculation_catalogue.h"
#include "model/core/info_texts.h"
#include "pricing/formula_tool_document.h"
#include "support/named_child.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// MultiplierPage builds a document whose three lenses carry the info values "03", "x" and " 1",
// makes a model with Swiss test values, and binds and loads the page; the data and model are set
// before the sections are created and loaded.
struct MultiplierPage {
    MultiplierPage()
    {
        // "03" reads as 3 and puts GL1 in group index 2, " 1" puts GL3 in group 0, and "x" reads
        // as 0, so GL2 joins no group.
        doc.Gl1.Info()->SetInfotext(1, iftIntern92, u"03"_s);
        doc.Gl2.Info()->SetInfotext(1, iftIntern92, u"x"_s);
        doc.Gl3.Info()->SetInfotext(1, iftIntern92, u" 1"_s);
        model = doc.NewModel(true);
        ModelBuilder::SetSwissTestValues(lCh);
        model->FormelSimpleBasisdatenCH()->LoadFromTVyn6DataFormelSimpleBasisdatenCH(lCh);
        page.SetVyn6Data(&doc.Root);
        page.SetVyn6FormelSimple(model.get());
        page.CreateSections();
        page.LoadSections();
    }
    FormulaToolDocument doc;
    TVyn6DataFormelSimpleBasisdatenCH lCh;
    std::unique_ptr<TVyn6FormelSimple> model;
    TFramevyn6FormeltoolBasispreisMultiplikator page;
};

} // namespace

TEST(BasePriceMultiplier, LensesJoinTheGroupOfTheirInfoValue)
{
    MultiplierPage p;
    const CalculationCatalogue catalogue(p.doc.Root);
    EXPECT_EQ(MultiplierInfoValue(*catalogue.lens(p.doc.Gl1.GlasEdvCode1())), 3);
    EXPECT_EQ(MultiplierInfoValue(*catalogue.lens(p.doc.Gl2.GlasEdvCode1())), 0);
    const auto* list = p.model->GlasFormelEingeschaftenliste();
    EXPECT_EQ(list->GlasformelIdFromEdvCode(u"GL1"_s), MultiplierGroupIds()[2]);
    EXPECT_EQ(list->GlasformelIdFromEdvCode(u"GL3"_s), MultiplierGroupIds()[0]);
    EXPECT_EQ(list->GlasformelEingeschaftenFromEdvCode(u"GL2"_s), nullptr);
    // The page shows five item frames, and asking for index 5 throws EkvException.
    EXPECT_EQ(p.page.ItemCount(), 5);
    EXPECT_EQ(named<QComboBox>(*p.page.ItemFrame(2), "CbBeispielname")->currentText(), u"Einstärkenglas 1.5"_s);
    EXPECT_EQ(named<QLabel>(*p.page.ItemFrame(4), "LabItembezeichnung")->text(),
              FormeltoolText(TkvLanguageItems_Formeltool::TandGbbLng_FT_Zuschlaege));
    EXPECT_THROW(p.page.ItemFrame(5), EkvException);
}

TEST(BasePriceMultiplier, TrackBarPositionTable)
{
    // The position is the multiplier times 100, held to 0..200, and halves go to the even
    // position: 0.125 gives 12.5 and then 12, while 0.375 gives 37.5 and then 38; 2.5 gives 250,
    // which is capped at 200.
    const std::pair<double, int> cases[] = {{1.37, 137}, {2.5, 200}, {0.125, 12}, {0.375, 38},
                                            {0, 0},      {-1, 0},    {2, 200}};
    for (const auto& [multiplier, position] : cases)
        EXPECT_EQ(MultiplierTrackBarPosition(multiplier), position) << multiplier;
}

TEST(BasePriceMultiplier, EditsWriteTheBasePriceShape)
{
    MultiplierPage p;
    auto* item = p.page.ItemFrame(2);
    TVyn6FormelSimpleMulKonst* f = p.model->GlasFormeln()->FormelFromId(MultiplierGroupIds()[2]);
    ASSERT_NE(f, nullptr);
    // A loaded formula with a second band shows only its first band.
    f->SetMultiplikator1(1.1);
    f->SetKonstante1(5);
    f->SetMultiplikator2(1.2);
    f->SetEkSplit(true);
    f->SetPreisschwelle(100);
    // changes counts the OnFormelChange calls, and loading a formula into the item must not fire
    // any.
    int changes = 0;
    p.page.OnFormelChange = [&](QObject*) { ++changes; };
    item->LoadFromVyn6FormelSimpleMulKonst();
    EXPECT_EQ(changes, 0);
    EXPECT_DOUBLE_EQ(item->Multiplikator(), 1.1);
    EXPECT_EQ(named<QSlider>(*item, "TrackBarValue")->value(), 110);
    EXPECT_EQ(f->Multiplikator2(), 1.2);

    // Moving the track bar to 137 sets the multiplier to 1.37 and writes it into band 1. It keeps
    // the constant at 5, sets the price source to the base price, and clears the second band, the
    // EK split and the price threshold.
    item->TrackBarMoved(137);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(item->Multiplikator(), 1.37);
    EXPECT_DOUBLE_EQ(f->Multiplikator1(), 1.37);
    EXPECT_DOUBLE_EQ(f->Konstante1(), 5);
    EXPECT_EQ(f->PreisQuelle(), pftEvynBasispreis);
    EXPECT_EQ(f->Multiplikator2(), 0);
    EXPECT_FALSE(f->EkSplit());
    EXPECT_EQ(f->Preisschwelle(), 0);

    // SetMultiplikator drives the slider the other way: 2.5 puts it at its 200 cap while the
    // formula keeps the full 2.5.
    item->SetMultiplikator(2.5);
    EXPECT_EQ(named<QSlider>(*item, "TrackBarValue")->value(), 200);
    EXPECT_DOUBLE_EQ(f->Multiplikator1(), 2.5);
}

TEST(BasePriceMultiplier, WorkedExample)
{
    MultiplierPage p;
    auto* item = p.page.ItemFrame(2);
    // Group 2 gets multiplier 2 and constant 3 before the example is computed for the lens named
    // "Einstärkenglas 1.5".
    item->SetMultiplikator(2);
    item->SetKonstante(3);
    const MultiplierExample e = ComputeMultiplierExample(*p.model, p.doc.Root,
                                                         *p.model->GlasFormeln()->FormelFromId(MultiplierGroupIds()[2]),
                                                         true, u"Einstärkenglas 1.5"_s);
    // The computed price must equal the formula's own CalcPreis of the example's base price, and
    // the page label must show the same three numbers.
    EXPECT_DOUBLE_EQ(e.Kalkuliert, p.model->GlasFormeln()->FormelFromId(MultiplierGroupIds()[2])->CalcPreis(e.Basispreis));
    EXPECT_EQ(named<QLabel>(*item, "LabBasispreis")->text(), MultiplierExampleText(e.Ek, e.Basispreis, e.Kalkuliert));
    using FT = TkvLanguageItems_Formeltool;
    // Amounts print without trailing zeros (20.5) and each is followed by CHF, with four blanks
    // after the EK part and five after the base price part.
    EXPECT_EQ(MultiplierExampleText(10, 20.5, 0), FormeltoolText(FT::vyn6Ft_135_EK) + u": 10 CHF    "_s
                                                      + FormeltoolText(FT::vyn6Ft_135_Basispreis) + u": 20.5 CHF     "_s
                                                      + FormeltoolText(FT::vyn6Ft_135_kalkuliert) + u": 0 CHF"_s);
    // Not found: all 0.
    const MultiplierExample none = ComputeMultiplierExample(
        *p.model, p.doc.Root, *p.model->GlasFormeln()->FormelFromId(MultiplierGroupIds()[2]), true, u"fehlt"_s);
    EXPECT_EQ(none.Ek, 0);
    EXPECT_EQ(none.Kalkuliert, 0);
}

TEST(BasePriceMultiplier, CoatingExampleFallsBackThroughTheMaterials)
{
    FormulaToolDocument doc;
    // Ar1 is keyed on silicate and then plastic; the silicate price is 0, so the example price
    // comes from plastic, 12.5.
    doc.Build.SetCoatingKeys(&doc.Ar1, {emSilikat, emKunststoff});
    const int ek = doc.Model.Ids.ListenEk;
    FormulaToolDocument::Cell(doc.Ar1, emSilikat, ek)->SetPreis(0);
    FormulaToolDocument::Cell(doc.Ar1, emKunststoff, ek)->SetPreis(12.5);
    const CalculationCatalogue catalogue(doc.Root);
    // The coating is found by its name at index 1 in the blkLang language.
    const std::optional<CalculationCoating> ar1 = catalogue.coatingByName(doc.Ar1.GetBezeichnung(1, blkLang));
    ASSERT_TRUE(ar1);
    EXPECT_DOUBLE_EQ(catalogue.coatingExamplePrice(ar1->Index, ek), 12.5);
}
