// The reverse calculation of multiplier and constant from pairs of purchase
// and selling price.
#include "pricing/formula_reverse_calc.h"

#include <gtest/gtest.h>

namespace {

struct Fit {
    double M = -1;
    double K = -1;
    double MaxAbw = -1;
    double MeanAbw = -1;
};

Fit Calc(const Tvyn6DataFormelReverseCalcObject& aCalc, bool aAbsolute)
{
    Fit fit;
    aCalc.CalcMultKonst(aAbsolute, fit.M, fit.K, fit.MaxAbw, fit.MeanAbw);
    return fit;
}

} // namespace

TEST(FormelReverseCalc, ExactPairsEndAfterTheFirstMultiplier)
{
    Tvyn6DataFormelReverseCalcObject calc;
    calc.AddEkVK(10, 20);
    calc.AddEkVK(20, 40);
    const Fit fit = Calc(calc, true);
    EXPECT_DOUBLE_EQ(fit.M, 2);
    EXPECT_DOUBLE_EQ(fit.K, 0);
    EXPECT_DOUBLE_EQ(fit.MaxAbw, 0);
    EXPECT_DOUBLE_EQ(fit.MeanAbw, 0);
    // One walk over the constants: the first, then 30 that do not beat it.
    EXPECT_EQ(calc.LetzteAuswertungen(), 31);
}

TEST(FormelReverseCalc, NoPairsAndNoStartMultiplierGiveZero)
{
    Tvyn6DataFormelReverseCalcObject calc;
    Fit fit = Calc(calc, false);
    EXPECT_EQ(fit.M, 0);
    EXPECT_EQ(fit.K, 0);
    EXPECT_EQ(fit.MaxAbw, 0);
    EXPECT_EQ(fit.MeanAbw, 0);

    // Pairs without purchase price give no start multiplier, but their
    // deviation is still reported.
    calc.AddEkVK(0, 5);
    fit = Calc(calc, false);
    EXPECT_EQ(fit.M, 0);
    EXPECT_EQ(fit.K, 0);
    EXPECT_DOUBLE_EQ(fit.MaxAbw, 5);
    EXPECT_EQ(calc.LetzteAuswertungen(), 0);
    calc.Clear();
    EXPECT_EQ(calc.Count(), 0);
}

TEST(FormelReverseCalc, NoisyPairsFitCloseToTheLine)
{
    // VK = 2.5 x EK + 3, each off by a few cents.
    Tvyn6DataFormelReverseCalcObject calc;
    const double noise[] = {0.04, -0.03, 0.02, -0.05, 0.01, 0.03};
    const double ek[] = {12, 25, 40, 55, 80, 120};
    for (int i = 0; i < 6; ++i)
        calc.AddEkVK(ek[i], 2.5 * ek[i] + 3 + noise[i]);
    // A pair without purchase price takes part in the score only.
    calc.AddEkVK(0, 3);
    for (bool absolute : {true, false}) {
        const Fit fit = Calc(calc, absolute);
        EXPECT_NEAR(fit.M, 2.5, 0.011) << absolute;
        EXPECT_NEAR(fit.K, 3, 0.55) << absolute;
        EXPECT_LT(fit.MaxAbw, 1) << absolute;
        EXPECT_LE(fit.MeanAbw, fit.MaxAbw) << absolute;
    }
}

TEST(FormelReverseCalc, HugeStartMultiplierStopsAtTheWorkCap)
{
    // A start multiplier of 990000 whose score improves with every step of
    // 0.01 would take some hundred million passes.
    Tvyn6DataFormelReverseCalcObject calc;
    calc.AddEkVK(0.001, 990);
    calc.AddEkVK(0.002, 990);
    const Fit fit = Calc(calc, true);
    EXPECT_EQ(calc.LetzteAuswertungen(), Tvyn6DataFormelReverseCalcObject::MaxPaarAuswertungen / 2);
    // The best values found so far, with their deviations.
    EXPECT_GT(fit.M, 0);
    EXPECT_LT(fit.M, 990000);
    EXPECT_LT(fit.MaxAbw, 990);
    EXPECT_LE(fit.MeanAbw, fit.MaxAbw);
}
