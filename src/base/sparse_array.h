#pragma once
// Small generic containers and routines: the sparse two-dimensional array
// TkvArray (a value per (x, y) pair, with a value type that knows its zero,
// its sum and its division), sorting and joining of string and double arrays,
// and the equal-values test of integer arrays.
//
// The arithmetic is defined for 32-bit integers, doubles and 64-bit integers.
// For any other value type (an object pointer, say) ZeroValue, DivValues and
// AddValue raise EkvException. Integer division by zero (also by a double
// divisor that rounds to 0) and floating-point division by zero raise
// EkvDivisionByZero; the one integer quotient that does not fit (the smallest
// value divided by -1) raises EkvIntegerOverflow.

#include "base/exceptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>

class EkvDivisionByZero : public EkvException {
public:
    using EkvException::EkvException;
};

class EkvIntegerOverflow : public EkvException {
public:
    using EkvException::EkvException;
};

namespace kvarray_detail {

template <class T>
inline constexpr bool kIsArithmetic =
    std::is_same_v<T, qint32> || std::is_same_v<T, qint64> || std::is_same_v<T, double>;

// The divisor rounded to the nearest integer, halves to even.
double RoundDivisorHalfEven(double aDivisor);

[[noreturn]] void RaiseIntegerDivisionByZero();
[[noreturn]] void RaiseFloatDivisionByZero();
[[noreturn]] void RaiseIntegerOverflow();

template <class T>
T IntegerDivide(T aValue, qint64 aDivisor)
{
    if (aDivisor == 0)
        RaiseIntegerDivisionByZero();
    if (aDivisor == -1) {
        if (aValue == std::numeric_limits<T>::min())
            RaiseIntegerOverflow();
        return T(-aValue);
    }
    return T(qint64(aValue) / aDivisor);
}

} // namespace kvarray_detail

template <class TDataValue>
class TkvArrayBase {
public:
    TkvArrayBase() = default;
    virtual ~TkvArrayBase() = default;
    TkvArrayBase(const TkvArrayBase&) = default;
    TkvArrayBase& operator=(const TkvArrayBase&) = default;

    virtual TDataValue ZeroValue() const
    {
        if constexpr (kvarray_detail::kIsArithmetic<TDataValue>)
            return TDataValue(0);
        else
            throw EkvException(QStringLiteral("TkvArrayBase<TDataValue>.ZeroValue - Unsupported type"));
    }

    virtual TDataValue DivValues(const TDataValue& aValue, double aDivisor) const
    {
        if constexpr (std::is_same_v<TDataValue, double>) {
            if (aDivisor == 0.0)
                kvarray_detail::RaiseFloatDivisionByZero();
            return aValue / aDivisor;
        } else if constexpr (kvarray_detail::kIsArithmetic<TDataValue>) {
            const double rounded = kvarray_detail::RoundDivisorHalfEven(aDivisor);
            if (std::isnan(rounded) || rounded == 0.0)
                kvarray_detail::RaiseIntegerDivisionByZero();
            // A divisor beyond the 64-bit range leaves nothing of any value.
            if (std::fabs(rounded) >= 9.2e18)
                return TDataValue(0);
            return kvarray_detail::IntegerDivide<TDataValue>(aValue, qint64(rounded));
        } else {
            Q_UNUSED(aValue);
            Q_UNUSED(aDivisor);
            throw EkvException(QStringLiteral("TkvArrayBase<TDataValue>.DivValues Unsupported type"));
        }
    }

    virtual TDataValue DivValues(const TDataValue& aValue, int aDivisor) const
    {
        if constexpr (std::is_same_v<TDataValue, double>) {
            if (aDivisor == 0)
                kvarray_detail::RaiseFloatDivisionByZero();
            return aValue / aDivisor;
        } else if constexpr (kvarray_detail::kIsArithmetic<TDataValue>) {
            return kvarray_detail::IntegerDivide<TDataValue>(aValue, aDivisor);
        } else {
            Q_UNUSED(aValue);
            Q_UNUSED(aDivisor);
            throw EkvException(QStringLiteral("TkvArrayBase<TDataValue>.DivValues Unsupported type"));
        }
    }

    // The sum; integer sums wrap around like the runtime's unchecked arithmetic.
    virtual TDataValue AddValue(const TDataValue& aA, const TDataValue& aB) const
    {
        if constexpr (std::is_same_v<TDataValue, double>) {
            return aA + aB;
        } else if constexpr (kvarray_detail::kIsArithmetic<TDataValue>) {
            using U = std::make_unsigned_t<TDataValue>;
            return TDataValue(U(aA) + U(aB));
        } else {
            Q_UNUSED(aA);
            Q_UNUSED(aB);
            throw EkvException(QStringLiteral("TkvArrayBase<TDataValue>.AddValue - Unsupported type"));
        }
    }

    virtual void Clear() = 0;
};

// The key of a sparse array: the pair (x, y), compared by both values.
template <class X, class Y>
struct TDim {
    X x;
    Y y;
    friend bool operator<(const TDim& aA, const TDim& aB)
    {
        return std::make_pair(aA.x, aA.y) < std::make_pair(aB.x, aB.y);
    }
    friend bool operator==(const TDim& aA, const TDim& aB) { return aA.x == aB.x && aA.y == aB.y; }
};

// A sparse two-dimensional array. Values are not owned (an object pointer
// stays the caller's).
template <class X, class Y, class TDataValue>
class TkvArray : public TkvArrayBase<TDataValue> {
public:
    using Key = TDim<X, Y>;

    // The stored value, or ZeroValue when the pair has none (which raises for
    // a value type without arithmetic).
    TDataValue GetValue(const X& aIndexX, const Y& aIndexY) const
    {
        const auto it = FData.find(Key{aIndexX, aIndexY});
        if (it != FData.end())
            return it->second;
        return this->ZeroValue();
    }

    void SetValue(const X& aIndexX, const Y& aIndexY, const TDataValue& aValue)
    {
        FData[Key{aIndexX, aIndexY}] = aValue;
    }

    void AddValueToArray(const X& aIndexX, const Y& aIndexY, const TDataValue& aValue)
    {
        SetValue(aIndexX, aIndexY, this->AddValue(GetValue(aIndexX, aIndexY), aValue));
    }

    // The sum over the cross product of the x and y lists (missing pairs are 0).
    TDataValue CalcSum(const QList<X>& aIndexesX, const QList<Y>& aIndexesY) const
    {
        TDataValue sum = this->ZeroValue();
        for (const X& x : aIndexesX)
            for (const Y& y : aIndexesY)
                sum = this->AddValue(sum, GetValue(x, y));
        return sum;
    }

    // Whether the pair holds a value (usable for every value type).
    bool HasValue(const X& aIndexX, const Y& aIndexY) const
    {
        return FData.find(Key{aIndexX, aIndexY}) != FData.end();
    }

    int PairCount() const { return int(FData.size()); }

    void Clear() override { FData.clear(); }

private:
    std::map<Key, TDataValue> FData;
};

// Sorting, converting and joining of arrays.
class TkvArrayProc {
public:
    // Ascending, comparing ignoring ASCII case.
    static void Sort(QStringList& aStrings);
    // Ascending; values within the default double tolerance count as equal.
    static void SortDouble(QList<double>& aValues);
    // One text per value, 15 significant digits (data-text form with ".").
    static void DoubleArrayToStringArray(const QList<double>& aValues, QStringList& aResult);
    static void JoinStringArray(const QStringList& aStrings, const QString& aSeparator,
                                QString& aResult);
};

class TkvArrayProcs {
public:
    // Every value equals the first; fewer than two values raise
    // "TkvArrayProcs.SameValues -> need more values. ValueCount:n".
    static bool SameValues(const QList<int>& aValues);
};
