#include "platform/cp1252.h"

namespace {

// Code points for the bytes 0x80..0x9F; the rest map to the same value.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

bool Cp1252EncodeChar(QChar aChar, char* aByte)
{
    const char16_t u = aChar.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        if (aByte)
            *aByte = static_cast<char>(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighTable[i] == u) {
            if (aByte)
                *aByte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

bool Cp1252CanEncode(QChar aChar)
{
    return Cp1252EncodeChar(aChar, nullptr);
}

QString Cp1252ToString(QByteArrayView aBytes)
{
    QString result;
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
    QByteArray result;
    result.reserve(aText.size());
    bool all = true;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        char b = 0;
        if (Cp1252EncodeChar(c, &b)) {
            result.append(b);
            continue;
        }
        all = false;
        result.append(aReplacement);
        // A surrogate pair is one character: one replacement only.
        if (c.isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate())
            ++i;
    }
    if (aAllEncodable)
        *aAllEncodable = all;
    return result;
}
