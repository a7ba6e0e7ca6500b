// The import of the simple calculation's formulas into the formula tool.
#include "calculation/old_formula_import.h"

#include "pricing/formula_tool_document.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds one step from operation code, kind and value; by the table below, code 0 adds and 2
// subtracts, a percentage with kind 0 and a constant with kind 1, while code 1 multiplies by the
// value.
SimpleCalcStep S(int aOp, int aKind, double aValue)
{
    return {aOp, aKind, aValue};
}

} // namespace

// Each formula must become price · multiplier + constant: +80 % then +12 gives 1.8 and 12, ×2 then
// −5 gives 2 and −5, and −5 % gives 0.95. A constant in the first step, a 10 % second step or code
// 3 fails, a constant of 1e-12 counts as none, and a failure in either formula zeroes all four
// values.
TEST(OldFormulaImport, ConversionTable)
{
    struct Case {
        const char* Name;
        SimpleCalcFormula F1;
        SimpleCalcFormula F2;
        bool Ok;
        double M1, K1, M2, K2;
    };
    const Case lCases[] = {
        {"all codes and values 0", {S(0, 0, 0), S(0, 0, 0)}, {S(0, 0, 0), S(0, 0, 0)}, true, 1, 0, 1, 0},
        {"plus 80 %, plus 12", {S(0, 0, 80), S(0, 1, 12)}, {S(1, 0, 2), S(2, 1, 5)}, true, 1.8, 12, 2, -5},
        {"minus 5 %, mal any kind", {S(2, 0, 5), S(1, 1, 1)}, {S(1, 1, 3), S(0, 0, 0)}, true, 0.95, 0, 3, 0},
        {"first step adds a constant", {S(0, 1, 5), S(0, 0, 0)}, {S(0, 0, 0), S(0, 0, 0)}, false, 0, 0, 0, 0},
        {"second step multiplies", {S(1, 0, 2), S(0, 0, 10)}, {S(0, 0, 0), S(0, 0, 0)}, false, 0, 0, 0, 0},
        {"formula 2 fails alone", {S(1, 0, 2), S(0, 1, 4)}, {S(0, 1, 1), S(0, 0, 0)}, false, 0, 0, 0, 0},
        {"code outside the table", {S(3, 0, 2), S(0, 0, 0)}, {S(0, 0, 0), S(0, 0, 0)}, false, 0, 0, 0, 0},
        {"constant within 1e-11", {S(0, 1, 1e-12), S(0, 0, 0)}, {S(0, 0, 0), S(0, 0, 0)}, true, 1, 0, 1, 0},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        const OldFormulaBands b = ConvertOldFormula(c.F1, c.F2);
        EXPECT_EQ(b.Ok, c.Ok);
        EXPECT_NEAR(b.Multiplikator1, c.M1, 1e-12);
        EXPECT_NEAR(b.Konstante1, c.K1, 1e-12);
        EXPECT_NEAR(b.Multiplikator2, c.M2, 1e-12);
        EXPECT_NEAR(b.Konstante2, c.K2, 1e-12);
    }
}

TEST(OldFormulaImport, ImportedFormulasPriceAsTheOldOnesOnBothSidesOfTheThreshold)
{
    FormulaToolDocument doc;
    auto model = doc.NewModel();
    SimpleCalcSettings old;
    old.KalkGrundlage = 2;  // bonus purchase price
    old.Bonus = 3;
    old.Runden = 0;
    // Multifocal: up to 100 x 1.8 + 12, above x 2 - 5.
    old.Mehrst.Formel1 = {S(0, 0, 80), S(0, 1, 12)};
    old.Mehrst.Formel2 = {S(1, 0, 2), S(2, 1, 5)};
    old.Mehrst.Preisschwelle = 100;
    // Single vision: formula 2 gives zero (x 0): no second band.
    old.Einst.Formel1 = {S(1, 0, 2.5), S(0, 1, 4)};
    old.Einst.Formel2 = {S(1, 0, 0), S(0, 0, 0)};
    // Coatings: a first step with a constant cannot be imported.
    old.Zusch.Formel1 = {S(0, 1, 5), S(0, 0, 0)};

    const OldFormulaImportResult r = ImportOldFormulas(*model, old);
    // One failed formula does not refuse the import: the rest is written and the coating formula
    // is named in Messages.
    EXPECT_FALSE(r.Refused);
    EXPECT_EQ(r.Messages, QStringList({u"Die Formel für Beschichtungen konnte nicht importiert werden"_s}));

    const TVyn6FormelSimpleMulKonst* mehr = model->GlasFormeln()->FormelFromId(OldImportMehrstFormelId());
    ASSERT_NE(mehr, nullptr);
    EXPECT_EQ(mehr->FormelName(), u"Mehrstärken"_s);
    EXPECT_EQ(mehr->PreisQuelle(), pftBonusEk);
    EXPECT_TRUE(mehr->EkSplit());
    // The old first formula included the threshold itself.
    EXPECT_NEAR(mehr->CalcPreis(100), 192, 1e-9);
    EXPECT_NEAR(mehr->CalcPreis(100.01), 195.02, 1e-9);
    EXPECT_NEAR(mehr->CalcPreis(50), 102, 1e-9);

    const TVyn6FormelSimpleMulKonst* ein = model->GlasFormeln()->FormelFromId(OldImportEinstFormelId());
    ASSERT_NE(ein, nullptr);
    EXPECT_FALSE(ein->EkSplit());
    EXPECT_EQ(ein->Multiplikator2(), 0);
    // 20000 · 2.5 + 4 = 50004: without EkSplit the first band covers every price.
    EXPECT_NEAR(ein->CalcPreis(20000), 50004, 1e-9);

    const TVyn6FormelSimpleMulKonst* zu = model->BeschichtungsFormeln()->FormelFromId(OldImportCoatingFormelId());
    ASSERT_NE(zu, nullptr);
    // The failed coating formula still exists, as the only coating formula, with Multiplikator1 0.
    EXPECT_EQ(zu->Multiplikator1(), 0);
    EXPECT_FALSE(zu->EkSplit());
    EXPECT_EQ(model->BeschichtungsFormeln()->Count(), 1);
    // The old bonus is carried into the HkkbSimple settings.
    EXPECT_EQ(model->HkkbSimple().Bonus(), 3);

    // Lenses by focal kind; every coating key takes the coating formula.
    EXPECT_EQ(model->GlasFormelEingeschaftenliste()->GlasformelIdFromEdvCode(u"GL1"_s), OldImportEinstFormelId());
    EXPECT_EQ(model->GlasFormelEingeschaftenliste()->GlasformelIdFromEdvCode(u"GL2"_s), OldImportMehrstFormelId());
    EXPECT_EQ(model->ZuschlagsformelEingeschaftenliste()->ZuschlagsformelformelIdFromEdvCode(u"AR1"_s),
              OldImportCoatingFormelId());
}

TEST(OldFormulaImport, TwoLensesWithOneCodeGetOneEntry)
{
    FormulaToolDocument doc;
    // A second lens whose code differs only in case; the import still gives that code one entry,
    // found by the case-insensitive count below.
    doc.Build.AddCalculationLens(u"gl1"_s, u"Zweites Glas mit gleichem Code"_s);
    auto model = doc.NewModel();
    SimpleCalcSettings old;
    old.KalkGrundlage = 0;
    ImportOldFormulas(*model, old);
    int lEntries = 0;
    for (int i = 0; i < model->GlasFormelEingeschaftenliste()->Count(); ++i)
        if (model->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromIndex(i)->EdvCode().compare(
                u"GL1"_s, Qt::CaseInsensitive) == 0)
            ++lEntries;
    EXPECT_EQ(lEntries, 1);
}

TEST(OldFormulaImport, RecommendedRetailSourceIsRefusedAndChangesNothing)
{
    FormulaToolDocument doc;
    // Both source codes are refused; each pass builds a fresh model holding one formula of its
    // own, and its saved bytes must match after the refusal.
    for (int source : {1, 3}) {
        SCOPED_TRACE(source);
        auto model = doc.NewModel();
        model->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s, u"Meine"_s, true);
        const QByteArray before = model->SaveToBytes();
        SimpleCalcSettings old;
        old.KalkGrundlage = source;
        const OldFormulaImportResult r = ImportOldFormulas(*model, old);
        EXPECT_TRUE(r.Refused);
        EXPECT_EQ(r.Messages, QStringList({OldImportRefusedMessage()}));
        EXPECT_EQ(model->SaveToBytes(), before);
    }
}
