/*
 * Holds the body of the fit. Score rates one (M, K) against every stored pair. CalcMultKonst calls
 * it once per grid point and keeps the lowest score. It then rescores the chosen pair both ways to
 * give the reported deviations.
 */
#include "pricing/formula_reverse_calc.h"

#include "base/conversions.h"

#include <algorithm>
#include <cmath>

double Tvyn6DataFormelReverseCalcObject::Score(bool aUseAbsoluteAbweichung, double aM, double aK) const
{
    double largest = 0;
    double sum = 0;
    for (const EkVk& pair : lPreise) {
        const double deviation = std::abs(aK + aM * pair.EK - pair.VK);
        largest = std::max(largest, deviation);
        sum += deviation;
    }
    if (aUseAbsoluteAbweichung)
        return largest;
    // Without pairs the mean would divide by zero, so it is 0.
    return lPreise.isEmpty() ? 0 : sum / lPreise.size();
}

void Tvyn6DataFormelReverseCalcObject::CalcMultKonst(bool aUseAbsoluteAbweichung, double& aMultiplikator,
                                                     double& aKonstante, double& aMaxAbw,
                                                     double& aDurchschnittAbw) const
{
    constexpr int kMaxFehlschritte = 30;
    double kBis = 10;
    double startM = 0;
    for (const EkVk& pair : lPreise) {
        kBis = std::max(kBis, pair.VK);
        // Pairs whose EK doubZero treats as zero give no ratio, so with only such pairs startM
        // stays 0 and no M is tried.
        if (!doubZero(pair.EK))
            startM = std::max(startM, pair.VK / pair.EK);
    }

    double best = 1000;
    double bestM = startM;
    double bestK = 0;
    double bestNachLetztemDurchlauf = 1000;
    int durchlaeufeOhneVerbesserung = 0;
    qint64 auswertungen = 0;
    // The pair budget is split by the number of pairs: with 1000 pairs, 50,000 calls to Score are
    // allowed.
    const qint64 maxAuswertungen = lPreise.isEmpty() ? 0 : MaxPaarAuswertungen / lPreise.size();
    bool abgebrochen = false;

    for (double m = startM; m > 0 && durchlaeufeOhneVerbesserung < kMaxFehlschritte && !doubZero(best) && !abgebrochen;
         m -= 0.01) {
        double durchlaufBest = 1000;
        int fehlschritte = 0;
        for (double k = 0; k < kBis && fehlschritte < kMaxFehlschritte; k += 0.1) {
            if (auswertungen >= maxAuswertungen) {
                abgebrochen = true;
                break;
            }
            const double score = Score(aUseAbsoluteAbweichung, m, k);
            ++auswertungen;
            if (score < durchlaufBest) {
                durchlaufBest = score;
                fehlschritte = 0;
            } else {
                ++fehlschritte;
            }
            if (score < best) {
                best = score;
                bestM = m;
                bestK = k;
            }
        }
        // A whole M pass that does not lower the overall best counts toward the 30 failing passes
        // that end the outer loop.
        if (best < bestNachLetztemDurchlauf) {
            bestNachLetztemDurchlauf = best;
            durchlaeufeOhneVerbesserung = 0;
        } else {
            ++durchlaeufeOhneVerbesserung;
        }
    }
    fLetzteAuswertungen = auswertungen;

    // Zero evaluations means there were no pairs, no positive startM, or a budget of 0, so 0 and 0
    // are reported.
    aMultiplikator = auswertungen > 0 ? bestM : 0;
    aKonstante = auswertungen > 0 ? bestK : 0;
    aMaxAbw = 0;
    aDurchschnittAbw = 0;
    if (lPreise.isEmpty())
        return;
    aMaxAbw = Score(true, aMultiplikator, aKonstante);
    aDurchschnittAbw = Score(false, aMultiplikator, aKonstante);
}
