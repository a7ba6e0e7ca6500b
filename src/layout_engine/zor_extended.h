#pragma once
// Conversion between IEEE double and the x87 80-bit extended-precision format
// in which the value stream stores every float (10 bytes, little-endian:
// 64-bit significand with explicit integer bit, then sign and 15-bit exponent).
// Portable: plain integer arithmetic, no use of long double.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

using TZorExtended80 = std::array<std::uint8_t, 10>;

// Exact: every double (zeros, subnormals, infinities) has an extended form.
// A NaN keeps its sign and payload and is made quiet.
TZorExtended80 ExtendedFromDouble(double aValue);

// Rounds to the nearest double (ties to even). Values beyond the double range
// give +-infinity, values below it +-0 or a subnormal. Extended NaNs give a
// quiet NaN with sign and the upper payload bits; encodings the x87 treats as
// invalid operands (unnormals, pseudo-NaN, pseudo-infinity) give the x87's
// default NaN (negative, quiet).
double DoubleFromExtendedGeneral(const std::uint8_t* aBytes); // every encoding
inline double DoubleFromExtended(const std::uint8_t* aBytes)
{
    // Inline: a normal number within the double range that a double holds
    // exactly (what ExtendedFromDouble writes); the rest takes the general path.
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t lSignificand;
        std::memcpy(&lSignificand, aBytes, sizeof lSignificand);
        const unsigned lHigh = unsigned(aBytes[8]) | (unsigned(aBytes[9]) << 8);
        const unsigned lExponent = lHigh & 0x7FFFu;
        if (lExponent >= 16383u - 1022u && lExponent <= 16383u + 1023u
            && (lSignificand >> 63) != 0 && (lSignificand & 0x7FFu) == 0) {
            const std::uint64_t lBits = (std::uint64_t(lHigh >> 15) << 63)
                                        | (std::uint64_t(lExponent - 16383u + 1023u) << 52)
                                        | ((lSignificand >> 11) & ((std::uint64_t(1) << 52) - 1));
            return std::bit_cast<double>(lBits);
        }
        if (lSignificand == 0 && (lHigh & 0x7FFFu) == 0) // +-0, common in records
            return (lHigh & 0x8000u) != 0 ? -0.0 : 0.0;
    }
    return DoubleFromExtendedGeneral(aBytes);
}
inline double DoubleFromExtended(const TZorExtended80& aBytes)
{
    return DoubleFromExtended(aBytes.data());
}
