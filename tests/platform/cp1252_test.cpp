/*
 * Tests the Windows-1252 helpers. Decoding single bytes covers ASCII, the 0x80 to 0x9F range and
 * its five undefined bytes. All 256 byte values must survive a decode and encode round trip.
 * Decoding into an existing string must reuse its buffer unless that buffer is shared. Characters
 * the code page cannot hold are replaced and reported.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, DecodesHighRangeAndLatin1)
{
    const struct { unsigned char byte; char16_t code; } cases[] = {
        {0x41, u'A'}, {0x80, 0x20AC}, {0x8A, 0x0160}, {0x96, 0x2013},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFF, 0x00FF},
        // undefined bytes keep their value
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const auto& c : cases) {
        const char b = static_cast<char>(c.byte);
        const QString s = Cp1252ToString(QByteArrayView(&b, 1));
        // Each byte must give exactly one UTF-16 unit, so the size check guards s[0]. On failure
        // the byte value is printed.
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].unicode(), c.code) << int(c.byte);
    }
}

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    bool ok = false;
    // Decoding and then encoding must return every byte in order, including the undefined ones,
    // and must set ok to true.
    EXPECT_EQ(StringToCp1252(Cp1252ToString(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Cp1252, DecodingIntoAStringUsesItsStorageAgain)
{
    QByteArray all;
    for (int i = 255; i >= 0; --i)
        all.append(static_cast<char>(i));
    QString text;
    Cp1252ToString(all, text);
    EXPECT_EQ(text, Cp1252ToString(all));
    const QChar* storage = text.constData();
    Cp1252ToString(QByteArrayView("ab\x80"), text);
    EXPECT_EQ(text, QStringLiteral("ab€"));
    // A 3-character result written into the buffer of the 256-character string keeps the same data
    // pointer, so the decode reused that buffer.
    EXPECT_EQ(text.constData(), storage);
    const QString shared = text; // a shared string is left as it is
    Cp1252ToString(QByteArrayView("xyz"), text);
    EXPECT_EQ(text, QStringLiteral("xyz"));
    // The shared copy still shows the old text, so a decode into a shared string detaches it
    // rather than overwriting the storage both strings hold.
    EXPECT_EQ(shared, QStringLiteral("ab€"));
}

TEST(Cp1252, UnencodableCharactersAreReplacedAndReported)
{
    bool ok = true;
    // U+0100 (no byte), U+1F600 (surrogate pair: one replacement), euro sign.
    const QString text = QString::fromUtf8("a\xC4\x80 \xF0\x9F\x98\x80\xE2\x82\xAC");
    EXPECT_EQ(StringToCp1252(text, &ok, '_'), QByteArray("a_ _\x80"));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Cp1252CanEncode(QChar(0x0100)));
    EXPECT_FALSE(Cp1252CanEncode(QChar(0x0080))); // the euro's slot, not U+0080
    EXPECT_TRUE(Cp1252CanEncode(QChar(0x2122)));
}
