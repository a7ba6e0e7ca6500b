#include "layout_engine/zor_extended.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t(1) << 62;
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
// The x87's answer to an invalid operand: the negative quiet NaN.
constexpr std::uint64_t kIndefinite = 0xFFF8000000000000ull;

TZorExtended80 Pack(bool aNegative, unsigned aExponent, std::uint64_t aSignificand)
{
    TZorExtended80 lBytes{};
    for (int i = 0; i < 8; ++i)
        lBytes[i] = static_cast<std::uint8_t>(aSignificand >> (8 * i));
    const unsigned lHigh = (aNegative ? 0x8000u : 0u) | (aExponent & 0x7FFFu);
    lBytes[8] = static_cast<std::uint8_t>(lHigh);
    lBytes[9] = static_cast<std::uint8_t>(lHigh >> 8);
    return lBytes;
}

double FromBits(std::uint64_t aBits)
{
    return std::bit_cast<double>(aBits);
}

// aSignificand >> aShift rounded to nearest, ties to even (aShift >= 1).
std::uint64_t ShiftRoundEven(std::uint64_t aSignificand, int aShift)
{
    if (aShift > 64)
        return 0;
    if (aShift == 64) // the value lies in [0, 1): above one half rounds up
        return aSignificand > kIntegerBit ? 1 : 0;
    const std::uint64_t lKept = aSignificand >> aShift;
    const std::uint64_t lRest = aSignificand & ((std::uint64_t(1) << aShift) - 1);
    const std::uint64_t lHalf = std::uint64_t(1) << (aShift - 1);
    if (lRest > lHalf || (lRest == lHalf && (lKept & 1) != 0))
        return lKept + 1;
    return lKept;
}

} // namespace

TZorExtended80 ExtendedFromDouble(double aValue)
{
    const std::uint64_t lBits = std::bit_cast<std::uint64_t>(aValue);
    const bool lNegative = (lBits >> 63) != 0;
    const unsigned lExponent = static_cast<unsigned>((lBits >> 52) & 0x7FF);
    const std::uint64_t lFraction = lBits & ((std::uint64_t(1) << 52) - 1);

    if (lExponent == 0x7FF) {
        if (lFraction == 0)
            return Pack(lNegative, 0x7FFF, kIntegerBit);
        return Pack(lNegative, 0x7FFF, kIntegerBit | kQuietBit | (lFraction << 11));
    }
    if (lExponent == 0) {
        if (lFraction == 0)
            return Pack(lNegative, 0, 0);
        // Subnormal double: normalise, the extended range holds it as a normal number.
        const int lLeading = std::countl_zero(lFraction); // >= 12
        const std::uint64_t lSignificand = lFraction << lLeading;
        const int lUnbiased = (1 - kDoubleBias) - 52 + 63 - lLeading;
        return Pack(lNegative, static_cast<unsigned>(lUnbiased + kExtendedBias), lSignificand);
    }
    const int lUnbiased = static_cast<int>(lExponent) - kDoubleBias;
    return Pack(lNegative, static_cast<unsigned>(lUnbiased + kExtendedBias),
                kIntegerBit | (lFraction << 11));
}

double DoubleFromExtendedGeneral(const std::uint8_t* aBytes)
{
    std::uint64_t lSignificand = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&lSignificand, aBytes, sizeof lSignificand);
    } else {
        for (int i = 7; i >= 0; --i)
            lSignificand = (lSignificand << 8) | aBytes[i];
    }
    const unsigned lHigh = unsigned(aBytes[8]) | (unsigned(aBytes[9]) << 8);
    const bool lNegative = (lHigh & 0x8000u) != 0;
    const int lExponent = static_cast<int>(lHigh & 0x7FFFu);
    const std::uint64_t lSign = lNegative ? (std::uint64_t(1) << 63) : 0;
    const std::uint64_t lQuietNaN = 0x7FF8000000000000ull;

    if (lExponent == 0x7FFF) {
        if ((lSignificand & kIntegerBit) == 0) // pseudo-infinity / pseudo-NaN
            return FromBits(kIndefinite);
        const std::uint64_t lFraction = lSignificand & ~kIntegerBit;
        if (lFraction == 0)
            return FromBits(lSign | 0x7FF0000000000000ull);
        return FromBits(lSign | lQuietNaN | ((lFraction >> 11) & ((std::uint64_t(1) << 52) - 1)));
    }
    if (lSignificand == 0)
        return FromBits(lSign);
    if (lExponent != 0 && (lSignificand & kIntegerBit) == 0) // unnormal
        return FromBits(kIndefinite);

    // value = significand * 2^(e - 63), e the unbiased exponent (denormals: 1 - bias)
    const int lUnbiased = (lExponent == 0 ? 1 : lExponent) - kExtendedBias;
    if (lExponent == 0 || lUnbiased < 1 - kDoubleBias) {
        // Subnormal or zero result: the significand's unit is 2^-1074.
        // value / 2^-1074 = significand * 2^(e - 63 + 1074)
        const long lShift = 63L - 1074L - lUnbiased; // right shift, >= 12 here
        const std::uint64_t lRounded = ShiftRoundEven(lSignificand, static_cast<int>(lShift > 65 ? 65 : lShift));
        // lRounded may reach 2^52: that is exactly the smallest normal number.
        return FromBits(lSign | lRounded);
    }
    if (lUnbiased > kDoubleBias)
        return FromBits(lSign | 0x7FF0000000000000ull);
    // Normal: keep 53 bits; a carry to 2^53 steps the exponent (up to infinity).
    const std::uint64_t lRounded = ShiftRoundEven(lSignificand, 11);
    const std::uint64_t lBits =
        (static_cast<std::uint64_t>(lUnbiased + kDoubleBias - 1) << 52) + lRounded;
    return FromBits(lSign | lBits);
}
