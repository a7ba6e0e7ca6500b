/*
 * Converts uids between the 32-digit upper-case hexadecimal text and a 128-bit value, reads and
 * writes them as stream strings, and implements the uid and position dictionaries. On reading,
 * Read takes the string bytes straight from the reader's buffer when it can and hands them to
 * AssignBytes. AssignBytes stores a value when the bytes parse and Windows-1252 text when they
 * don't. Text spells out a value only on first request. The draw-item dictionary picks its value
 * hash or its text hash by the same test, so Add, Find and Remove must all use the key kind to
 * choose the hash.
 */
#include "layout_engine/zor_uids.h"

#include "base/exceptions.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_position.h"
#include "layout_engine/zor_stream.h"
#include "base/text_compare.h"
#include "platform/cp1252.h"

#include <array>
#include <type_traits>

// ---------------------------------------------------------------------------
// TZorUid

namespace {

constexpr char cUidHexDigits[] = "0123456789ABCDEF";
constexpr int cUidLength = 32;

// The values of the upper-case hexadecimal digits by character code; 0x10
// for every other code below 256.
constexpr std::array<quint8, 256> cUidDigitValues = [] {
    std::array<quint8, 256> lValues{};
    // Bit 4 (0x10) marks a character that is not a digit. Lower-case 'a' to 'f' get this mark too,
    // so "abc…" parses to no value.
    lValues.fill(0x10);
    for (int i = 0; i < 10; ++i)
        lValues[size_t('0' + i)] = quint8(i);
    for (int i = 0; i < 6; ++i)
        lValues[size_t('A' + i)] = quint8(10 + i);
    return lValues;
}();

// Without a branch per digit: uid digits are random, a branch on each one
// would be mispredicted half of the time.
template <typename Char>
bool ParseUidChars(const Char* aText, qsizetype aSize, TZorUid::TValue& aValue)
{
    if (aSize != cUidLength)
        return false;
    quint64 lWords[2] = {0, 0};
    // Collects bit 4 of every digit value so that one test after the loop decides validity.
    unsigned lInvalid = 0;
    for (int w = 0; w < 2; ++w) {
        quint64 lWord = 0;
        for (int i = 16 * w; i < 16 * (w + 1); ++i) {
            const unsigned lCode = unsigned(aText[i]);
            // A UTF-16 code above 0xFF is marked invalid explicitly, because its low byte alone
            // could look like a digit. For example, U+0130 has low byte 0x30, which is '0'.
            const unsigned lDigit = cUidDigitValues[lCode & 0xFF] | (lCode > 0xFF ? 0x10u : 0u);
            lInvalid |= lDigit;
            // Shifts each digit in as 4 bits with the first digit most significant. For example,
            // 15 zeros followed by "1" give Hi = 1.
            lWord = (lWord << 4) | (lDigit & 0xF);
        }
        lWords[w] = lWord;
    }
    if ((lInvalid & 0x10) != 0)
        return false;
    // aValue is changed only when all 32 characters are valid.
    aValue.Hi = lWords[0];
    aValue.Lo = lWords[1];
    return true;
}

void UidDigits(const TZorUid::TValue& aValue, char* aOut)
{
    // Digit i comes from bits 63-4i down to 60-4i, so i = 0 gives the top nibble.
    for (int i = 0; i < 16; ++i)
        aOut[i] = cUidHexDigits[(aValue.Hi >> (60 - 4 * i)) & 0xF];
    for (int i = 0; i < 16; ++i)
        aOut[16 + i] = cUidHexDigits[(aValue.Lo >> (60 - 4 * i)) & 0xF];
}

} // namespace

bool TZorUid::ParseValue(QStringView aText, TValue& aValue)
{
    return ParseUidChars(reinterpret_cast<const char16_t*>(aText.utf16()), aText.size(), aValue);
}

bool TZorUid::ParseValue(QByteArrayView aText, TValue& aValue)
{
    return ParseUidChars(reinterpret_cast<const unsigned char*>(aText.data()), aText.size(), aValue);
}

void TZorUid::Assign(QString aText)
{
    FIsValue = ParseValue(QStringView(aText), FValue);
    // A value keeps the text it came with: it is the text it would make.
    FText = std::move(aText);
}

void TZorUid::AssignBytes(QByteArrayView aBytes)
{
    FIsValue = ParseValue(aBytes, FValue);
    // A value drops its text so that Text() rebuilds it later in canonical form.
    if (FIsValue)
        FText.clear();
    else
        Cp1252ToString(aBytes, FText);
}

void TZorUid::Clear()
{
    FIsValue = false;
    FText.clear();
}

const QString& TZorUid::Text() const
{
    if (FIsValue && FText.isEmpty()) {
        char lDigits[cUidLength];
        UidDigits(FValue, lDigits);
        FText = QString::fromLatin1(lDigits, cUidLength);
    }
    return FText;
}

bool TZorUid::SameTextIgnoringCase(const TZorUid& aOther) const
{
    // Two values compare as numbers. Otherwise the texts are compared, ignoring the case of A to
    // Z, so a lower-case spelling kept as text still matches the value of its upper-case form.
    if (FIsValue && aOther.FIsValue)
        return FValue == aOther.FValue;
    return SameTextAscii(Text(), aOther.Text());
}

void TZorUid::Read(TZorReader& aReader)
{
    QByteArrayView lBytes;
    // The fast path builds no QString for a short string lying in the buffer. ReadString handles
    // the other string kinds and refills the buffer when needed.
    if (aReader.ReadShortStringBytes(lBytes))
        AssignBytes(lBytes);
    else
        Assign(aReader.ReadString());
}

void TZorUid::Write(TZorWriter& aWriter) const
{
    if (!FIsValue) {
        aWriter.WriteString(FText);
        return;
    }
    // What WriteString makes of the text: 7-bit text of 32 bytes.
    char lValue[2 + cUidLength];
    // Writes the 34 bytes in one Write call: the kind byte, the length 32, then the digits.
    lValue[0] = static_cast<char>(vaString);
    lValue[1] = static_cast<char>(cUidLength);
    UidDigits(FValue, lValue + 2);
    aWriter.Write(lValue, sizeof(lValue));
}

void TZorDrawItemSimpleList::Assign(const TZorDrawItemSimpleList&)
{
    RaiseKvException(QStringLiteral("TZorDrawItemSimpleList.Assign"),
                     QStringLiteral("Funktion nicht vollständig implementiert"));
}

void TZorDrawItemSimpleList::UpdateUidFromChangeDict()
{
    for (TZorDrawItem* lItem : std::as_const(*this))
        lItem->UpdateUidFromChangeDict();
}

void TZorPositionDict::AddPosition(TZorPosition* aPosition)
{
    CheckArgumentNotNil(aPosition, QStringLiteral("TZorPositionDict.AddPosition"),
                        QStringLiteral("aPosition"));
    // Adding the same position again is accepted, and the insert simply stores it again.
    const TZorPosition* lRegistered = FItems.value(aPosition->PositionUid(), nullptr);
    if (lRegistered != nullptr && lRegistered != aPosition)
        RaiseKvException(QStringLiteral("TZorPositionDict.AddPosition"),
                         QStringLiteral("PositionUid wurde bereits unter einem anderen Element zugefügt\r\n")
                             + lRegistered->DebugText() + QStringLiteral("\r\n")
                             + aPosition->DebugText());
    FItems.insert(aPosition->PositionUid(), aPosition);
}

void TZorDrawItemDict::AddDrawItem(TZorDrawItem* aDrawItem)
{
    CheckArgumentNotNil(aDrawItem, QStringLiteral("TZorDrawItemDict.AddDrawItem"),
                        QStringLiteral("aDrawItem"));
    // Add replaces any item already stored under the same uid.
    Add(aDrawItem->UidKey(), aDrawItem);
}

void TZorDrawItemDict::RemoveDrawItem(TZorDrawItem* aDrawItem)
{
    CheckArgumentNotNil(aDrawItem, QStringLiteral("TZorDrawItemDict.RemoveDrawItem"),
                        QStringLiteral("aDrawItem"));
    Remove(aDrawItem->UidKey());
}

void TZorDrawItemDict::Remove(const TZorUid& aKey)
{
    if (aKey.IsValue())
        FByValue.remove(aKey.Value());
    else
        FByText.remove(aKey.Text());
}

TZorDrawItem* TZorDrawItemDict::Find(const QString& aKey) const
{
    TZorUid::TValue lValue;
    // A text of the usual form was stored by its value through Entry, so it is looked up in the
    // value hash.
    if (TZorUid::ParseValue(QStringView(aKey), lValue))
        return FByValue.value(lValue, nullptr);
    return FByText.value(aKey, nullptr);
}

void TZorDrawItemDict::Clear()
{
    FByValue.clear();
    FByText.clear();
}

namespace {

template <typename Hash>
void AppendItems(const Hash& aItems, TZorDrawItemSimpleList& aList)
{
    for (auto it = aItems.cbegin(); it != aItems.cend(); ++it)
        aList.append(it.value());
}

} // namespace

void TZorDrawItemDict::ToSimpleList(TZorDrawItemSimpleList& aList) const
{
    // Value-keyed items come first, then text-keyed ones. The order within each hash follows QHash
    // iteration.
    aList.clear();
    AppendItems(FByValue, aList);
    AppendItems(FByText, aList);
}

void TZorDrawItemNameDict::ToSimpleList(TZorDrawItemSimpleList& aList) const
{
    aList.clear();
    AppendItems(FItems, aList);
}

QHash<QString, QString>& ZorUidChangeDict()
{
    // The dictionary is created on the first call and shared by every caller.
    static QHash<QString, QString> lDict;
    return lDict;
}
