#pragma once
// Fits a multiplier M and a constant K to pairs of purchase price (EK) and
// selling price (VK), VK ~ M x EK + K, the shape of the formula tool's
// simple formulas, by a grid search: M from the largest VK/EK downwards in
// steps of 0.01, K from 0 upwards in steps of 0.1 (below the largest VK, at
// least 10), each walk stopping after 30 steps without improvement. The
// score of (M, K) is the largest or the mean deviation |K + M x EK - VK|.

#include <QList>

class Tvyn6DataFormelReverseCalcObject {
public:
    // The search stops after this many deviations of single pairs have been
    // computed (evaluations x pairs), so that a huge start multiplier or a
    // huge selling price cannot make it run for hours; it then answers the
    // best values found so far.
    static constexpr qint64 MaxPaarAuswertungen = 50'000'000;

    struct EkVk {
        double EK = 0;
        double VK = 0;
    };

    void AddEkVK(double aEK, double aVK) { lPreise.append({aEK, aVK}); }
    int Count() const { return static_cast<int>(lPreise.size()); }
    void Clear() { lPreise.clear(); }

    // The fit; minimises the largest deviation with aUseAbsoluteAbweichung,
    // else the mean deviation. Gives M and K (0 and 0 when nothing was
    // evaluated: no pairs, or no positive start multiplier) and the largest
    // and mean deviation of the pairs for them (0 without pairs).
    void CalcMultKonst(bool aUseAbsoluteAbweichung, double& aMultiplikator, double& aKonstante, double& aMaxAbw,
                       double& aDurchschnittAbw) const;

    // How many (M, K) the last fit scored.
    qint64 LetzteAuswertungen() const { return fLetzteAuswertungen; }

private:
    double Score(bool aUseAbsoluteAbweichung, double aM, double aK) const;

    QList<EkVk> lPreise;
    mutable qint64 fLetzteAuswertungen = 0;
};
