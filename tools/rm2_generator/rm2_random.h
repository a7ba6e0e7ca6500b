#pragma once
// A small random source with a fully specified sequence (SplitMix64), so that
// one seed gives the same container on every build and platform; the
// distributions of <random> are not specified bit for bit and are not used.

#include <QtGlobal>

#include <initializer_list>
#include <span>

class Rm2Random {
public:
    explicit Rm2Random(quint64 aSeed) : FState(aSeed) {}

    // The next 64 random bits.
    quint64 Next()
    {
        quint64 z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer in aLow..aHigh (both included).
    int Range(int aLow, int aHigh)
    {
        if (aHigh <= aLow)
            return aLow;
        const quint64 span = quint64(qint64(aHigh) - qint64(aLow) + 1);
        return int(qint64(aLow) + qint64(Next() % span));
    }
    // True with the probability aPercent / 100.
    bool Percent(int aPercent) { return Range(0, 99) < aPercent; }
    // An index 0..aCount-1 (0 for aCount <= 0).
    int Index(qsizetype aCount) { return aCount <= 0 ? 0 : Range(0, int(aCount) - 1); }
    // An index chosen by relative weights.
    int Weighted(std::span<const int> aWeights)
    {
        int total = 0;
        for (const int w : aWeights)
            total += w;
        int pick = Range(0, total - 1);
        for (std::size_t i = 0; i < aWeights.size(); ++i) {
            if (pick < aWeights[i])
                return int(i);
            pick -= aWeights[i];
        }
        return int(aWeights.size()) - 1;
    }
    int Weighted(std::initializer_list<int> aWeights)
    {
        return Weighted(std::span<const int>(aWeights.begin(), aWeights.size()));
    }
    // A separate stream of the seed for one part of the container, so that
    // changing how one part is made leaves the others as they were.
    static Rm2Random Stream(quint64 aSeed, quint64 aPart)
    {
        Rm2Random r(aSeed ^ (aPart * 0xD6E8FEB86659FD93ull));
        r.Next();
        return r;
    }

private:
    quint64 FState;
};
