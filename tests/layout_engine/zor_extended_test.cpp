// The 80-bit extended converter, on exact bit patterns.
#include "layout_engine/zor_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using Bytes = TZorExtended80;

std::uint64_t Bits(double d)
{
    return std::bit_cast<std::uint64_t>(d);
}

struct Case {
    const char* name;
    double value;
    Bytes extended;
};

const Case kCases[] = {
    {"zero", 0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
    {"minus zero", -0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}},
    {"one", 1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
    {"minus 2.5", -2.5, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
    {"0.1", 0.1, {0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
    {"1e308", 1e308, {0x00, 0x00, 0x45, 0x5E, 0x2F, 0x9C, 0x67, 0x8E, 0xFE, 0x43}},
    {"max double", std::numeric_limits<double>::max(),
     {0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}},
    {"min normal", std::numeric_limits<double>::min(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C}},
    {"min subnormal", std::numeric_limits<double>::denorm_min(),
     {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}},
    {"infinity", std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
    {"minus infinity", -std::numeric_limits<double>::infinity(),
     {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
    // the runtime's NaN (0/0): negative quiet NaN
    {"NaN", std::bit_cast<double>(0xFFF8000000000000ull), {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF}},
};

TEST(ZorExtended, DoubleToExtendedBitPatternsAndBack)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtendedFromDouble(c.value), c.extended);
        EXPECT_EQ(Bits(DoubleFromExtended(c.extended)), Bits(c.value));
    }
}

TEST(ZorExtended, ExtendedToDoubleRoundsAndSaturates)
{
    struct ReadCase {
        const char* name;
        Bytes extended;
        std::uint64_t doubleBits;
    };
    const ReadCase kRead[] = {
        // 0.1 as a full 64-bit significand (written by an extended-precision program)
        {"extended 0.1", {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F},
         Bits(0.1)},
        // 1 + 2^-53 exactly half-way: ties to even gives 1
        {"tie to even down", {0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, Bits(1.0)},
        // 1 + 3 * 2^-53: half-way above an odd last bit rounds up
        {"tie to even up", {0x00, 0x0C, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},
         Bits(1.0) + 2},
        // 2^16383 is far beyond double: infinity, keeping the sign
        {"overflow", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0xFF}, Bits(-INFINITY)},
        // all-ones significand at the top double exponent rounds up to infinity
        {"rounds to infinity", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43},
         Bits(INFINITY)},
        // 2^-16382 is far below double: zero, keeping the sign
        {"underflow", {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80}, Bits(-0.0)},
        // 2^-1075 is half the smallest subnormal: ties to even gives 0
        {"half smallest subnormal", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCC, 0x3B}, 0},
        // 1.5 * 2^-1075 rounds up to the smallest subnormal
        {"above half smallest subnormal", {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xCC, 0x3B}, 1},
        // extended denormal: zero
        {"extended denormal", {1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}, 0},
        // NaN with payload keeps sign and upper payload bits
        {"NaN payload", {0x00, 0x08, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}, 0x7FF8000000000001ull},
        // invalid encodings: the x87 default NaN
        {"unnormal", {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}, 0xFFF8000000000000ull},
        {"pseudo-infinity", {0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F}, 0xFFF8000000000000ull},
    };
    for (const ReadCase& c : kRead) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bits(DoubleFromExtended(c.extended)), c.doubleBits);
    }
}

TEST(ZorExtended, SignallingNaNBecomesQuietWithPayload)
{
    const double snan = std::bit_cast<double>(0x7FF0000000000001ull);
    const Bytes e = ExtendedFromDouble(snan);
    EXPECT_EQ(e[7], 0xC0);
    EXPECT_EQ(e[1], 0x08); // payload bit 0 moved up by 11
    EXPECT_EQ(Bits(DoubleFromExtended(e)), 0x7FF8000000000001ull);
}

// The inline conversion of numbers a double holds exactly and the general
// one give the same bits (the general one for everything else as well).
TEST(ZorExtended, InlineConversionAgreesWithTheGeneralOne)
{
    std::mt19937_64 rng(13122026);
    for (int i = 0; i < 100000; ++i) {
        const double d = std::bit_cast<double>(rng());
        const Bytes e = ExtendedFromDouble(d);
        EXPECT_EQ(Bits(DoubleFromExtended(e)), Bits(DoubleFromExtendedGeneral(e.data()))) << d;
        if (!std::isnan(d)) {
            ASSERT_EQ(Bits(DoubleFromExtended(e)), Bits(d));
        }
    }
    for (const Case& c : kCases) {
        EXPECT_EQ(Bits(DoubleFromExtended(c.extended)), Bits(DoubleFromExtendedGeneral(c.extended.data())))
            << c.name;
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// On x86 the compiler's long double is the same 80-bit format: an independent
// check of both directions on many random patterns.
TEST(ZorExtended, AgreesWithTheX87OnRandomPatterns)
{
    std::mt19937_64 rng(20261213);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = rng();
        const double d = std::bit_cast<double>(bits);
        if (!std::isnan(d)) {
            const long double ld = d;
            Bytes expected{};
            std::memcpy(expected.data(), &ld, 10);
            ASSERT_EQ(ExtendedFromDouble(d), expected) << std::hex << bits;
        }
        Bytes e{};
        const std::uint64_t significand = rng();
        std::memcpy(e.data(), &significand, 8);
        // exponents near the double range, and anywhere
        const unsigned exponent = (i % 2) ? static_cast<unsigned>(rng() & 0xFFFF)
                                          : static_cast<unsigned>(16383 - 1100 + rng() % 2200)
                                                | static_cast<unsigned>(rng() & 0x8000);
        e[8] = static_cast<std::uint8_t>(exponent);
        e[9] = static_cast<std::uint8_t>(exponent >> 8);
        long double source = 0;
        std::memcpy(&source, e.data(), 10);
        const double hardware = static_cast<double>(source);
        const double ours = DoubleFromExtended(e);
        if (std::isnan(hardware))
            ASSERT_TRUE(std::isnan(ours));
        else
            ASSERT_EQ(Bits(ours), Bits(hardware)) << std::hex << significand << " " << exponent;
    }
}
#endif

} // namespace
