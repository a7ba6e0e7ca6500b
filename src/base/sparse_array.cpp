/*
 * Holds the out-of-line parts of the sparse-array routines: the half-to-even rounding of divisors
 * and the helpers that raise its division-by-zero and overflow exceptions, plus the string and
 * double sorting, formatting and joining of TkvArrayProc and the equal-values check of
 * TkvArrayProcs.
 */
#include "base/sparse_array.h"

#include "base/conversions.h"
#include "base/string_list.h"

#include <algorithm>

namespace kvarray_detail {

// Rounds to the nearest integer with ties going to the even neighbour: 2.5 gives 2, 3.5 gives 4,
// and -2.5 (floor -3, fraction 0.5, -3 odd) gives -2. Infinities and NaN come back unchanged, so
// the caller can reject NaN itself.
double RoundDivisorHalfEven(double aDivisor)
{
    if (!std::isfinite(aDivisor))
        return aDivisor;
    const double lower = std::floor(aDivisor);
    const double fraction = aDivisor - lower;
    if (fraction < 0.5)
        return lower;
    if (fraction > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

void RaiseIntegerDivisionByZero()
{
    throw EkvDivisionByZero(QStringLiteral("Division by zero"));
}

void RaiseFloatDivisionByZero()
{
    throw EkvDivisionByZero(QStringLiteral("Floating point division by zero"));
}

void RaiseIntegerOverflow()
{
    throw EkvIntegerOverflow(QStringLiteral("Integer overflow"));
}

} // namespace kvarray_detail


void TkvArrayProc::Sort(QStringList& aStrings)
{
    // Ordering uses CompareTextAscii, so ASCII case is ignored; std::sort is not stable, so texts
    // that differ only in case may end in either order.
    std::sort(aStrings.begin(), aStrings.end(),
              [](const QString& a, const QString& b) { return CompareTextAscii(a, b) < 0; });
}

void TkvArrayProc::SortDouble(QList<double>& aValues)
{
    // Plain ascending order is also ascending under the tolerance; NaN goes last
    // so that the comparison stays a strict weak order.
    std::sort(aValues.begin(), aValues.end(), [](double a, double b) {
        if (std::isnan(a))
            return false;
        if (std::isnan(b))
            return true;
        return a < b;
    });
}

void TkvArrayProc::DoubleArrayToStringArray(const QList<double>& aValues, QStringList& aResult)
{
    aResult.clear();
    aResult.reserve(aValues.size());
    for (double v : aValues)
        aResult.append(FloatToDataText(false, v));
}

void TkvArrayProc::JoinStringArray(const QStringList& aStrings, const QString& aSeparator,
                                   QString& aResult)
{
    aResult = aStrings.join(aSeparator);
}

bool TkvArrayProcs::SameValues(const QList<int>& aValues)
{
    if (aValues.size() < 2)
        throw EkvException(QStringLiteral("TkvArrayProcs.SameValues -> need more values. ValueCount:")
                           + QString::number(aValues.size()));
    return std::all_of(aValues.begin(), aValues.end(), [&](int v) { return v == aValues.first(); });
}
