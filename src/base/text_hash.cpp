#include "base/text_hash.h"

#include <cstdint>
#include <cstring>

namespace {

// Odd 64-bit constants with about half their bits set.
constexpr std::uint64_t kMixA = 0xa0761d6478bd642full;
constexpr std::uint64_t kMixB = 0xe7037ed1a0b428dbull;
constexpr std::uint64_t kMixC = 0x8ebc6af09c88c6e3ull;

// The 128-bit product of the two words, its halves folded into one.
inline std::uint64_t Fold(std::uint64_t aLeft, std::uint64_t aRight) noexcept
{
    const unsigned __int128 product = static_cast<unsigned __int128>(aLeft) * aRight;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

inline std::uint64_t Load64(const unsigned char* aBytes) noexcept
{
    std::uint64_t value;
    std::memcpy(&value, aBytes, sizeof value);
    return value;
}

inline std::uint64_t Load32(const unsigned char* aBytes) noexcept
{
    std::uint32_t value;
    std::memcpy(&value, aBytes, sizeof value);
    return value;
}

}  // namespace

size_t BytesHash(const void* aData, size_t aLength, size_t aSeed) noexcept
{
    const auto* bytes = static_cast<const unsigned char*>(aData);
    const std::size_t length = aLength;
    // Both operands of every multiplication carry the seed, so no input can
    // zero one of them (and with it drop what came before) without knowing
    // the seed.
    const std::uint64_t key = Fold(static_cast<std::uint64_t>(aSeed) ^ kMixA, kMixB) ^ static_cast<std::uint64_t>(aSeed);
    const std::uint64_t keyA = key ^ kMixA;
    const std::uint64_t keyB = key ^ kMixB;
    std::uint64_t state = key ^ kMixC;
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (length <= 16) {
        if (length >= 4) {
            // Two overlapping pairs of 4-byte reads cover 4 to 16 bytes.
            const std::size_t step = (length >> 3) << 2;
            first = (Load32(bytes) << 32) | Load32(bytes + step);
            last = (Load32(bytes + length - 4) << 32) | Load32(bytes + length - 4 - step);
        } else if (length > 0) {
            first = (std::uint64_t(bytes[0]) << 16) | (std::uint64_t(bytes[length >> 1]) << 8) | bytes[length - 1];
        }
    } else {
        std::size_t rest = length;
        const unsigned char* at = bytes;
        while (rest > 16) {
            state = Fold(Load64(at) ^ keyA, Load64(at + 8) ^ keyB ^ state);
            at += 16;
            rest -= 16;
        }
        first = Load64(at + rest - 16);
        last = Load64(at + rest - 8);
    }
    const std::uint64_t mixed = Fold(first ^ keyA, last ^ keyB ^ state);
    return static_cast<size_t>(Fold(mixed ^ keyA ^ length, kMixC ^ key));
}

size_t TextHash(QStringView aText, size_t aSeed) noexcept
{
    return BytesHash(aText.utf16(), static_cast<size_t>(aText.size()) * 2, aSeed);
}
