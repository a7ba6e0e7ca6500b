/*
 * Converts between Windows-1252 bytes and QString, one character per byte. Decoding maps
 * 0x80..0x9F through kHighTable and every other byte to the same code point. Encoding goes the
 * other way through Cp1252EncodeChar, which uses HighByte for characters above 0xFF.
 * StringToCp1252 copies 7-bit text four UTF-16 units at a time and sends the rest through
 * Cp1252EncodeChar, writing a replacement byte for each character it cannot encode.
 */
#include "platform/cp1252.h"

#include <cstdint>
#include <cstring>

namespace {

// Code points for the bytes 0x80..0x9F; the rest map to the same value.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

// The byte of a character above 0xFF, or 0 when Windows-1252 has none.
constexpr unsigned char HighByte(char16_t aChar)
{
    // clang-format off
    switch (aChar) {
    // This switch is the inverse of the kHighTable entries above 0xFF. Entries that map a byte to
    // itself are handled in Cp1252EncodeChar instead.
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return 0;
    }
    // clang-format on
}

bool Cp1252EncodeChar(QChar aChar, char* aByte)
{
    const char16_t u = aChar.unicode();
    unsigned char b = 0;
    // Below 0x80 and in 0xA0..0xFF, each code point encodes as the byte of the same value.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        b = static_cast<unsigned char>(u);
    else if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
        b = static_cast<unsigned char>(u); // the undefined bytes stand for themselves
    else if ((b = HighByte(u)) == 0)
        return false;
    // aByte may be null, which is how Cp1252CanEncode asks without writing. On failure aByte is
    // never touched.
    if (aByte)
        *aByte = static_cast<char>(b);
    return true;
}

bool Cp1252CanEncode(QChar aChar)
{
    return Cp1252EncodeChar(aChar, nullptr);
}

QString Cp1252ToString(QByteArrayView aBytes)
{
    QString result;
    // There is exactly one QChar per byte, so the string is sized up front and filled in place.
    // For example, byte 0xE9 lies outside 0x80..0x9F and becomes U+00E9.
    result.resize(aBytes.size());
    QChar* out = result.data();
    for (qsizetype i = 0; i < aBytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(aBytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHighTable[b - 0x80]) : QChar(char16_t(b));
    }
    return result;
}

QByteArray StringToCp1252(QStringView aText, bool* aAllEncodable, char aReplacement)
{
    // No character yields more than one byte, so n bytes is an upper bound; the buffer is trimmed
    // to the bytes actually written at the end.
    QByteArray result(aText.size(), Qt::Uninitialized);
    char* out = result.data();
    const char16_t* in = aText.utf16();
    const qsizetype n = aText.size();
    bool all = true;
    qsizetype i = 0;
    while (i < n) {
        // Runs of 7-bit text four characters at a time.
        while (i + 4 <= n) {
            std::uint64_t four;
            // memcpy reads four 16-bit units without alignment or aliasing trouble. The mask keeps
            // bits 7..15 of each unit, so the test passes only when all four are below 0x80. Every
            // lane has the same mask, so byte order does not matter.
            std::memcpy(&four, in + i, sizeof four);
            if ((four & 0xFF80FF80FF80FF80ull) != 0)
                break;
            out[0] = char(in[i]);
            out[1] = char(in[i + 1]);
            out[2] = char(in[i + 2]);
            out[3] = char(in[i + 3]);
            out += 4;
            i += 4;
        }
        // A fast run that reaches the end exits here. Otherwise one character goes through the
        // full encoder and the loop returns to the fast path.
        if (i >= n)
            break;
        char b = 0;
        if (Cp1252EncodeChar(QChar(in[i]), &b)) {
            *out++ = b;
        } else {
            all = false;
            *out++ = aReplacement;
            // A surrogate pair is one character: one replacement only.
            if (QChar::isHighSurrogate(in[i]) && i + 1 < n && QChar::isLowSurrogate(in[i + 1]))
                ++i;
        }
        ++i;
    }
    // A surrogate pair consumes two units but writes one byte, so the result can be shorter than
    // the input. For example, "abcd" followed by one pair gives four fast-path bytes plus one
    // replacement byte.
    result.truncate(out - result.constData());
    if (aAllEncodable)
        *aAllEncodable = all;
    return result;
}
