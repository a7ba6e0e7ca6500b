/*
 * Converts a GUID between its text of 32 hexadecimal digits and 16 bytes. Pack reads the digits in
 * pairs, high digit first. FromText takes upper-case digits only and refuses all zeros.
 * FromTextAnyCase also takes lower case, and Text writes upper-case digits back.
 */
#include "model/coatings/packed_guid.h"

namespace {

// The value of a hexadecimal digit; -1 for any other character.
int HexValue(QChar aChar, bool aLowerToo)
{
    const char16_t c = aChar.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (aLowerToo && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// Any length but 32, or any character that is not a digit, gives false. The bytes are built in a
// local array first, so aBytes keeps its old value on failure. For example, "1F" packs to 0x1F
// (31).
bool Pack(QStringView aText, bool aLowerToo, std::array<quint8, 16>& aBytes)
{
    if (aText.size() != 32)
        return false;
    std::array<quint8, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(aText[qsizetype(2 * i)], aLowerToo);
        const int low = HexValue(aText[qsizetype(2 * i + 1)], aLowerToo);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = quint8(high << 4 | low);
    }
    aBytes = bytes;
    return true;
}

} // namespace

bool PackedGuid::FromText(QStringView aText, PackedGuid& aGuid)
{
    PackedGuid guid;
    // An all-zero text would pack to the null value and so could not be told from no GUID. It is
    // refused here, and its owner keeps it as text.
    if (!Pack(aText, false, guid.fBytes) || guid.IsNull())
        return false;
    aGuid = guid;
    return true;
}

bool PackedGuid::FromTextAnyCase(QStringView aText, PackedGuid& aGuid)
{
    return Pack(aText, true, aGuid.fBytes);
}

QString PackedGuid::Text() const
{
    if (IsNull())
        return QString();
    static constexpr char cHex[] = "0123456789ABCDEF";
    QString text(32, Qt::Uninitialized);
    QChar* out = text.data();
    for (const quint8 b : fBytes) {
        *out++ = QLatin1Char(cHex[b >> 4]);
        *out++ = QLatin1Char(cHex[b & 0x0F]);
    }
    return text;
}

bool PackedGuid::SameText(QStringView aText) const
{
    PackedGuid other;
    // A null GUID matches no text, not even 32 zeros. The text may use either case, so "ab…"
    // matches a GUID whose Text() is "AB…".
    return !IsNull() && FromTextAnyCase(aText, other) && other == *this;
}
