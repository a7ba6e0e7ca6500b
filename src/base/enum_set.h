#pragma once
// A set of the values of an enumeration (or of a small integer range), kept
// as a bit set in the form the stored data use: bit n stands for the value
// with ordinal n, for the ordinals 0..Count-1; values outside that range are
// never members (including or excluding them does nothing).
//
// The one set template of the program; the program's set types are aliases:
//   TvynxEnumSet<E, Count> (catalogue types), TZorSet<E> (engine, 32 members),
//   TkvLanguageTypeSet (16 languages).
// Up to 64 members a set converts to and from a bit mask (bit n = member n),
// the form in which stored sets are written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <typename E, std::size_t Count>
class EnumSet {
    static constexpr std::size_t kWords = (Count + 63) / 64;

public:
    // The bit mask type: the smallest unsigned type that holds Count bits.
    using BitMask = std::conditional_t<
        (Count <= 8), std::uint8_t,
        std::conditional_t<(Count <= 16), std::uint16_t,
                           std::conditional_t<(Count <= 32), std::uint32_t, std::uint64_t>>>;

    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> aMembers)
    {
        for (E m : aMembers)
            Include(m);
    }

    static constexpr std::size_t Capacity() { return Count; }

    constexpr bool Contains(E aValue) const
    {
        const long long i = static_cast<long long>(aValue);
        return InRange(i) && (FWords[Word(i)] & Mask(i)) != 0;
    }
    constexpr void Include(E aValue)
    {
        const long long i = static_cast<long long>(aValue);
        if (InRange(i))
            FWords[Word(i)] |= Mask(i);
    }
    constexpr void Exclude(E aValue)
    {
        const long long i = static_cast<long long>(aValue);
        if (InRange(i))
            FWords[Word(i)] &= ~Mask(i);
    }
    constexpr void Clear() { FWords = {}; }
    constexpr bool IsEmpty() const
    {
        for (std::uint64_t w : FWords)
            if (w != 0)
                return false;
        return true;
    }
    // The number of members.
    constexpr std::size_t Size() const
    {
        std::size_t n = 0;
        for (std::uint64_t w : FWords)
            for (; w != 0; w &= w - 1)
                ++n;
        return n;
    }

    constexpr EnumSet operator|(const EnumSet& aOther) const
    {
        EnumSet r;
        for (std::size_t i = 0; i < kWords; ++i)
            r.FWords[i] = FWords[i] | aOther.FWords[i];
        return r;
    }
    constexpr EnumSet operator&(const EnumSet& aOther) const
    {
        EnumSet r;
        for (std::size_t i = 0; i < kWords; ++i)
            r.FWords[i] = FWords[i] & aOther.FWords[i];
        return r;
    }
    constexpr EnumSet operator-(const EnumSet& aOther) const
    {
        EnumSet r;
        for (std::size_t i = 0; i < kWords; ++i)
            r.FWords[i] = FWords[i] & ~aOther.FWords[i];
        return r;
    }
    constexpr bool Intersects(const EnumSet& aOther) const { return !(*this & aOther).IsEmpty(); }
    constexpr bool operator==(const EnumSet&) const = default;

    // Bit n = member n (sets of up to 64 members).
    constexpr BitMask Bits() const requires(Count <= 64) { return static_cast<BitMask>(FWords[0]); }
    static constexpr EnumSet FromBits(std::uint64_t aBits) requires(Count <= 64)
    {
        EnumSet s;
        s.FWords[0] = Count == 64 ? aBits : aBits & ((std::uint64_t(1) << Count) - 1);
        return s;
    }

private:
    static constexpr bool InRange(long long aIndex)
    {
        return aIndex >= 0 && aIndex < static_cast<long long>(Count);
    }
    static constexpr std::size_t Word(long long aIndex) { return std::size_t(aIndex) / 64; }
    static constexpr std::uint64_t Mask(long long aIndex)
    {
        return std::uint64_t(1) << (std::size_t(aIndex) % 64);
    }

    std::array<std::uint64_t, kWords> FWords{};
};
