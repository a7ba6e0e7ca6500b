#pragma once
// Conversion between IEEE double and the x87 80-bit extended-precision format
// in which the value stream stores every float (10 bytes, little-endian:
// 64-bit significand with explicit integer bit, then sign and 15-bit exponent).
// Portable: plain integer arithmetic, no use of long double.

#include <array>
#include <cstdint>

using TZorExtended80 = std::array<std::uint8_t, 10>;

// Exact: every double (zeros, subnormals, infinities) has an extended form.
// A NaN keeps its sign and payload and is made quiet.
TZorExtended80 ExtendedFromDouble(double aValue);

// Rounds to the nearest double (ties to even). Values beyond the double range
// give +-infinity, values below it +-0 or a subnormal. Extended NaNs give a
// quiet NaN with sign and the upper payload bits; encodings the x87 treats as
// invalid operands (unnormals, pseudo-NaN, pseudo-infinity) give the x87's
// default NaN (negative, quiet).
double DoubleFromExtended(const std::uint8_t* aBytes);
inline double DoubleFromExtended(const TZorExtended80& aBytes)
{
    return DoubleFromExtended(aBytes.data());
}
