// The binary value stream: exact bytes of every value kind, what each reader
// accepts, and truncated or inflated streams.
#include "layout_engine/zor_stream.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <bit>
#include <functional>
#include <limits>

namespace {

// Builds the expected byte streams from hex text so they can be compared with written output.
QByteArray Hex(const char* aHex)
{
    return QByteArray::fromHex(aHex);
}

// Close is never called here. The returned bytes therefore depend on the writer flushing its
// buffer when it is destroyed at the end of the inner block.
QByteArray Written(const std::function<void(TZorWriter&)>& aWrite, int aBufSize = 200000)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    {
        TZorWriter lWriter(lBuffer, aBufSize);
        aWrite(lWriter);
    }
    return lBytes;
}

// Runs aRead on a reader over aBytes and returns what it returned.
template <class T>
T ReadFrom(const QByteArray& aBytes, const std::function<T(TZorReader&)>& aRead)
{
    QBuffer lBuffer;
    lBuffer.setData(aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    // The buffer is far larger than any stream in these tests, so buffer boundaries come into play
    // only where a test passes a small size itself.
    TZorReader lReader(lBuffer, 200000);
    return aRead(lReader);
}

QString ReadStringFrom(const QByteArray& aBytes)
{
    return ReadFrom<QString>(aBytes, [](TZorReader& r) { return r.ReadString(); });
}

// One expected encoding: a name for SCOPED_TRACE, the write to run, and the exact bytes it must
// produce.
struct ByteCase {
    const char* name;
    std::function<void(TZorWriter&)> write;
    QByteArray bytes;
};

TEST(ZorStream, EveryValueKindHasItsExactBytes)
{
    const QString l300(300, QLatin1Char('x'));
    // Integer cases sit on both sides of each signed range: 127 and -128 take the shortest form,
    // while 128 and -129 take the next one; 32767 and -32768 against 32768 and -32769 mark the
    // next step up. WriteInt64 keeps the shorter form while the value fits, so 5 is as short as
    // WriteInteger(5). Text uses the short form for "abc", and UTF-8 for "Höhe" because its 5
    // bytes are fewer than 8 in UTF-16.
    const ByteCase kCases[] = {
        {"int 0", [](TZorWriter& w) { w.WriteInteger(0); }, Hex("0200")},
        {"int 127", [](TZorWriter& w) { w.WriteInteger(127); }, Hex("027f")},
        {"int -128", [](TZorWriter& w) { w.WriteInteger(-128); }, Hex("0280")},
        {"int 128", [](TZorWriter& w) { w.WriteInteger(128); }, Hex("038000")},
        {"int -129", [](TZorWriter& w) { w.WriteInteger(-129); }, Hex("037fff")},
        {"int 32767", [](TZorWriter& w) { w.WriteInteger(32767); }, Hex("03ff7f")},
        {"int -32768", [](TZorWriter& w) { w.WriteInteger(-32768); }, Hex("030080")},
        {"int 32768", [](TZorWriter& w) { w.WriteInteger(32768); }, Hex("0400800000")},
        {"int -32769", [](TZorWriter& w) { w.WriteInteger(-32769); }, Hex("04ff7fffff")},
        {"int max", [](TZorWriter& w) { w.WriteInteger(std::numeric_limits<qint32>::max()); },
         Hex("04ffffff7f")},
        {"int64 in 32 bits", [](TZorWriter& w) { w.WriteInt64(5); }, Hex("0205")},
        {"int64 2^31", [](TZorWriter& w) { w.WriteInt64(qint64(1) << 31); },
         Hex("130000008000000000")},
        {"false", [](TZorWriter& w) { w.WriteBoolean(false); }, Hex("08")},
        {"true", [](TZorWriter& w) { w.WriteBoolean(true); }, Hex("09")},
        {"float 1", [](TZorWriter& w) { w.WriteFloat(1.0); }, Hex("050000000000000080ff3f")},
        {"float 0", [](TZorWriter& w) { w.WriteFloat(0.0); }, Hex("0500000000000000000000")},
        {"date 1.5", [](TZorWriter& w) { w.WriteDate(1.5); }, Hex("11000000000000f83f")},
        {"list begin, end", [](TZorWriter& w) { w.WriteListBegin(); w.WriteListEnd(); },
         Hex("0100")},
        {"empty text", [](TZorWriter& w) { w.WriteString(QString()); }, Hex("1200000000")},
        {"abc", [](TZorWriter& w) { w.WriteString(QStringLiteral("abc")); }, Hex("0603616263")},
        {"Höhe", [](TZorWriter& w) { w.WriteString(QStringLiteral("Höhe")); },
         Hex("140500000048c3b66865")},
        // UTF-8 not shorter than UTF-16: three CJK characters are 9 bytes against 6
        {"CJK", [](TZorWriter& w) { w.WriteString(QStringLiteral("日本語")); },
         Hex("1203000000e5652c679e8a")},
        // one non-ASCII letter alone: 2 UTF-8 bytes are not shorter than 2 * 1
        {"ä", [](TZorWriter& w) { w.WriteString(QStringLiteral("ä")); }, Hex("1201000000e400")},
        // one non-ASCII letter in two: 3 UTF-8 bytes are shorter than 4
        {"äb", [](TZorWriter& w) { w.WriteString(QStringLiteral("äb")); },
         Hex("1403000000c3a462")},
        // a lone surrogate has no UTF-8 form: kept as UTF-16
        {"lone surrogate", [](TZorWriter& w) { w.WriteString(QString(QChar(0xD800)) + "ab"); },
         Hex("120300000000d861006200")},
        {"strings list", [](TZorWriter& w) { w.WriteStrings({"a", ""}); },
         Hex("0106016112000000" "0000")},
    };
    for (const ByteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Comparing hex with spaces prints a byte-by-byte difference when a case fails.
        EXPECT_EQ(Written(c.write).toHex(' '), c.bytes.toHex(' '));
    }
}

TEST(ZorStream, SevenBitTextSwitchesToLongStringAbove255Bytes)
{
    // 255 bytes still fit the short form's one-byte length, which gives a 2-byte header. 300 bytes
    // need the long form, whose header is one kind byte plus a four-byte length, hence 2 + 255 and
    // 5 + 300.
    const QByteArray l255 = Written([](TZorWriter& w) { w.WriteString(QString(255, 'x')); });
    EXPECT_EQ(l255.left(2), Hex("06ff"));
    EXPECT_EQ(l255.size(), 2 + 255);

    const QByteArray l300 = Written([](TZorWriter& w) { w.WriteString(QString(300, 'x')); });
    EXPECT_EQ(l300.left(5), Hex("0c2c010000"));
    EXPECT_EQ(l300.size(), 5 + 300);
    EXPECT_EQ(ReadStringFrom(l300), QString(300, 'x'));
}

TEST(ZorStream, ValuesReadBackUnchanged)
{
    // The texts cover empty, long, UTF-8, UTF-16, a lone low surrogate and a surrogate pair, so
    // every text form must round-trip.
    const QStringList lTexts = {QString(), "abc", QString(256, 'y'), QStringLiteral("Höhe"),
                                QStringLiteral("日本語"), QString(QChar(0xDC00)),
                                QStringLiteral("😀 emoji"),
                                // a leading U+FEFF is text, not a byte-order mark
                                QString(QChar(0xFEFF)) + QStringLiteral("abc")};
    const QList<qint64> lInts = {0, 127, -128, 128, -32769, std::numeric_limits<qint32>::min(),
                                 qint64(1) << 40, std::numeric_limits<qint64>::min()};
    const QList<double> lFloats = {0.1, -0.0, 1e-310, 6.02214076e23, INFINITY};
    const QByteArray lBytes = Written(
        [&](TZorWriter& w) {
            w.WriteListBegin();
            for (const QString& t : lTexts)
                w.WriteString(t);
            for (qint64 i : lInts)
                w.WriteInt64(i);
            for (double f : lFloats)
                w.WriteFloat(f);
            w.WriteDate(45000.25);
            w.WriteBoolean(true);
            w.WriteBoolean(false);
            w.WriteListEnd();
        },
        7); // a tiny buffer: values span buffer boundaries
    QBuffer lBuffer;
    lBuffer.setData(lBytes);
    lBuffer.open(QIODevice::ReadOnly);
    // A 5-byte reader buffer is smaller than most of the values, so reads must also join values
    // across refills.
    TZorReader r(lBuffer, 5);
    r.ReadListBegin();
    for (const QString& t : lTexts)
        EXPECT_EQ(r.ReadString(), t);
    for (qint64 i : lInts)
        EXPECT_EQ(r.ReadInt64(), i);
    for (double f : lFloats)
        EXPECT_EQ(std::bit_cast<quint64>(r.ReadFloat()), std::bit_cast<quint64>(f));
    EXPECT_EQ(r.ReadDate(), 45000.25);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_TRUE(r.EndOfList());
    r.ReadListEnd();
    // Ending exactly at the stream's size shows that no value left unread or extra bytes.
    EXPECT_EQ(r.Position(), lBytes.size());
}

// Which value kinds each reader takes.
TEST(ZorStream, ReadersAcceptTheirKindsAndRejectOthers)
{
    // One stream per value kind. Each reader below must accept the kinds it is given and throw
    // EReadError for all the others.
    const QByteArray lInt8 = Hex("02fe");
    const QByteArray lInt16 = Hex("0300ff");
    const QByteArray lInt32 = Hex("0400000100");
    const QByteArray lInt64 = Hex("130000000001000000");
    const QByteArray lExtended = Hex("050000000000000080ff3f");
    const QByteArray lDouble = Hex("15000000000000f83f");
    const QByteArray lDate = Hex("11000000000000f83f");
    const QByteArray lTrue = Hex("09");
    const QByteArray lText = Hex("0603616263");

    auto ReadInt = [](const QByteArray& b) {
        return ReadFrom<qint32>(b, [](TZorReader& r) { return r.ReadInteger(); });
    };
    auto ReadFloat = [](const QByteArray& b) {
        return ReadFrom<double>(b, [](TZorReader& r) { return r.ReadFloat(); });
    };
    auto ReadDate = [](const QByteArray& b) {
        return ReadFrom<double>(b, [](TZorReader& r) { return r.ReadDate(); });
    };
    auto ReadBool = [](const QByteArray& b) {
        return ReadFrom<bool>(b, [](TZorReader& r) { return r.ReadBoolean(); });
    };

    // ReadInteger takes the 8-, 16- and 32-bit forms with their sign (a stored 0xfe reads as -2),
    // but it refuses the 64-bit form.
    EXPECT_EQ(ReadInt(lInt8), -2);
    EXPECT_EQ(ReadInt(lInt16), -256);
    EXPECT_EQ(ReadInt(lInt32), 65536);
    for (const QByteArray& b : {lInt64, lExtended, lDouble, lDate, lTrue, lText})
        EXPECT_THROW(ReadInt(b), EReadError) << b.toHex().constData();

    // ReadFloat widens every integer form and takes both float widths, but it refuses a date.
    EXPECT_EQ(ReadFloat(lInt8), -2.0);
    EXPECT_EQ(ReadFloat(lInt16), -256.0);
    EXPECT_EQ(ReadFloat(lInt32), 65536.0);
    EXPECT_EQ(ReadFloat(lInt64), 4294967296.0);
    EXPECT_EQ(ReadFloat(lExtended), 1.0);
    EXPECT_EQ(ReadFloat(lDouble), 1.5);
    for (const QByteArray& b : {lDate, lTrue, lText})
        EXPECT_THROW(ReadFloat(b), EReadError) << b.toHex().constData();

    // ReadDate accepts dates and integers but neither float width, so a float is never taken for a
    // date.
    EXPECT_EQ(ReadDate(lDate), 1.5);
    EXPECT_EQ(ReadDate(lInt16), -256.0);
    for (const QByteArray& b : {lExtended, lDouble, lTrue, lText})
        EXPECT_THROW(ReadDate(b), EReadError) << b.toHex().constData();

    // Only the two boolean kinds read as booleans. An integer, a zero byte and text are all
    // refused.
    EXPECT_TRUE(ReadBool(lTrue));
    EXPECT_FALSE(ReadBool(Hex("08")));
    for (const QByteArray& b : {lInt8, Hex("00"), lText})
        EXPECT_THROW(ReadBool(b), EReadError) << b.toHex().constData();

    // ReadString refuses every non-text kind, including a list begin and the kind that SkipValue
    // also treats as unknown.
    for (const QByteArray& b : {lInt8, lTrue, Hex("01"), Hex("07")})
        EXPECT_THROW(ReadStringFrom(b), EReadError) << b.toHex().constData();
}

TEST(ZorStream, TheBufferSizeNeverChangesTheBytes)
{
    // Values shorter and longer than the buffer, in every text form.
    const auto lWriteAll = [](TZorWriter& w) {
        w.WriteString(QString(300, u'a'));
        w.WriteString(QString(40, u'\u00e4'));                          // UTF-8
        w.WriteString(QString(40, u'\u4e2d'));                          // UTF-16
        w.WriteString(QString::fromUtf8("x\xF0\x9F\x98\x80y"));         // a pair in UTF-8
        w.WriteString(QString(QChar(0xD800)) + QStringLiteral("abc"));   // a lone surrogate
        w.WriteInteger(-70000);
        w.WriteFloat(2.5);
        w.WriteDate(45000.25);
        w.WriteBoolean(true);
        w.Write(QByteArray(50, 'r'));
    };
    // The default 200000-byte buffer holds everything at once, so its output is the reference that
    // each small buffer must match byte for byte.
    const QByteArray lReference = Written(lWriteAll);
    // The sizes run from 1, which splits every multi-byte value, up to 301, which is still below
    // the 305 bytes of the long text with its header.
    for (int lBufSize : {1, 16, 17, 64, 301})
        EXPECT_EQ(Written(lWriteAll, lBufSize), lReference) << lBufSize;
    // Reading back the fourth text checks that the surrogate pair survived being written in
    // pieces.
    EXPECT_EQ(ReadFrom<QString>(lReference, [](TZorReader& r) {
                  for (int i = 0; i < 3; ++i)
                      r.ReadString();
                  return r.ReadString();
              }),
              QString::fromUtf8("x\xF0\x9F\x98\x80y"));
}

TEST(ZorStream, TextKindsDecode)
{
    // single-byte strings are Windows-1252: 0xE4 is "ä", 0x80 the euro sign
    EXPECT_EQ(ReadStringFrom(Hex("0602e480")), QStringLiteral("ä€"));
    // The long single-byte form uses the same code page as the short one.
    EXPECT_EQ(ReadStringFrom(Hex("0c02000000e480")), QStringLiteral("ä€"));
    EXPECT_EQ(ReadStringFrom(Hex("1202000000e4002000")), QStringLiteral("ä "));
    EXPECT_EQ(ReadStringFrom(Hex("1402000000c3a4")), QStringLiteral("ä"));
}

TEST(ZorStream, DamagedUtf8TextRaisesInsteadOfShrinking)
{
    // A cut last sequence, a stray continuation byte, a byte that is never
    // UTF-8, an over-long form and an encoded surrogate: each is a damaged
    // value, never a shorter text.
    for (const char* hex : {"1401000000c3", "140200000061c3", "1402000000e282", "140300000061" "8062",
                            "1401000000ff", "1402000000c0af", "1403000000eda080"}) {
        try {
            ReadStringFrom(Hex(hex));
            ADD_FAILURE() << hex << " read without an error";
        } catch (const EReadError& e) {
            // Damaged UTF-8 is reported with the invalid-value text, not as a short stream.
            EXPECT_EQ(e.BaseText(), cZorInvalidPropertyValue) << hex;
            EXPECT_EQ(e.Position(), 0) << hex; // the kind byte of the damaged value
        }
        // SkipValue checks the UTF-8 as well, so a damaged text cannot be passed over silently.
        EXPECT_THROW(ReadFrom<int>(Hex(hex), [](TZorReader& r) { r.SkipValue(); return 0; }),
                     EReadError)
            << hex;
    }
    // The same failure is also caught as EInOutError, so a loader that catches the broader type
    // sees it too.
    EXPECT_THROW(ReadStringFrom(Hex("1401000000c3")), EInOutError);
}

TEST(ZorStream, WrongKindRaisesInvalidValueNamingTheRecord)
{
    QBuffer lBuffer;
    lBuffer.setData(Hex("0203" "0603616263"));
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader r(lBuffer, 200000);
    // While the scope lives, every error raised by the reader carries this record name.
    TZorRecordScope lScope(r, QStringLiteral("TZorContainer"));
    EXPECT_EQ(r.ReadInteger(), 3);
    try {
        r.ReadInteger();
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.BaseText(), QStringLiteral("Ungültiger Eigenschaftswert"));
        EXPECT_EQ(e.RecordName(), QStringLiteral("TZorContainer"));
        // Position 2 is the kind byte of the second value, directly after the 2-byte first
        // integer.
        EXPECT_EQ(e.Position(), 2);
        // The message combines the base text, the record name and the position.
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Ungültiger Eigenschaftswert (Datensatz TZorContainer, Position 2)"));
    }
    // the failed read consumed nothing: the text is still there
    EXPECT_EQ(r.ReadString(), QStringLiteral("abc"));
}

// Every proper prefix of a value is a stream that ends inside it.
TEST(ZorStream, EveryTruncationRaisesStreamReadError)
{
    // Each entry pairs a writer with a reader that accepts its kind. The 64-bit integer is read
    // with ReadFloat because ReadInteger refuses that kind.
    struct Value {
        const char* name;
        std::function<void(TZorWriter&)> write;
        std::function<void(TZorReader&)> read;
    };
    const Value kValues[] = {
        {"int32", [](TZorWriter& w) { w.WriteInteger(1 << 20); },
         [](TZorReader& r) { r.ReadInteger(); }},
        {"int64", [](TZorWriter& w) { w.WriteInt64(qint64(1) << 40); },
         [](TZorReader& r) { r.ReadFloat(); }},
        {"extended", [](TZorWriter& w) { w.WriteFloat(0.1); }, [](TZorReader& r) { r.ReadFloat(); }},
        {"date", [](TZorWriter& w) { w.WriteDate(2.0); }, [](TZorReader& r) { r.ReadDate(); }},
        {"short text", [](TZorWriter& w) { w.WriteString("abc"); },
         [](TZorReader& r) { r.ReadString(); }},
        {"long text", [](TZorWriter& w) { w.WriteString(QString(300, 'a')); },
         [](TZorReader& r) { r.ReadString(); }},
        {"UTF-8 text", [](TZorWriter& w) { w.WriteString(QStringLiteral("Höhe")); },
         [](TZorReader& r) { r.ReadString(); }},
        {"UTF-16 text", [](TZorWriter& w) { w.WriteString(QStringLiteral("日本")); },
         [](TZorReader& r) { r.ReadString(); }},
        {"list", [](TZorWriter& w) { w.WriteStrings({"a", "b"}); },
         [](TZorReader& r) { r.ReadStrings(); }},
    };
    for (const Value& v : kValues) {
        const QByteArray lFull = Written(v.write);
        // n runs from 0, an empty stream, up to one byte short of the full value.
        for (int n = 0; n < lFull.size(); ++n) {
            SCOPED_TRACE(std::string(v.name) + " cut at " + std::to_string(n));
            try {
                ReadFrom<int>(lFull.left(n), [&](TZorReader& r) {
                    TZorRecordScope lScope(r, QStringLiteral("TZorDIText"));
                    v.read(r);
                    return 0;
                });
                ADD_FAILURE() << "no error";
            } catch (const EReadError& e) {
                // A stream that ends early gives the read-error text. That text differs from the
                // invalid-value text used for a wrong kind or damaged UTF-8.
                EXPECT_EQ(e.BaseText(), QStringLiteral("Stream-Lesefehler"));
                EXPECT_EQ(e.RecordName(), QStringLiteral("TZorDIText"));
            }
            // Passing over the value checks its length just as reading it.
            EXPECT_THROW(ReadFrom<int>(lFull.left(n), [](TZorReader& r) { r.SkipValue(); return 0; }),
                         EReadError);
        }
    }
}

TEST(ZorStream, TextsReadIntoOneStringAsIntoNewOnes)
{
    const QStringList kTexts = {QStringLiteral("TZorDIText"), QStringLiteral("äöü€"), QString(),
                                QString(300, QLatin1Char('y')), QStringLiteral("Höhe ☺"),
                                QStringLiteral("日本"), QStringLiteral("ab")};
    const QByteArray lBytes = Written([&](TZorWriter& w) {
        for (const QString& lText : kTexts)
            w.WriteString(lText);
    });
    const QStringList lRead = ReadFrom<QStringList>(lBytes, [&](TZorReader& r) {
        QStringList lTexts;
        QString lInto;
        for (qsizetype i = 0; i < kTexts.size(); ++i) {
            // The same QString is reused for every read, so each read must replace all earlier
            // content. For example, shorter texts and an empty one follow the 300-character text.
            r.ReadString(lInto);
            lTexts.append(lInto);
        }
        return lTexts;
    });
    EXPECT_EQ(lRead, kTexts);
}

// Inflated length fields fail before anything of that size is allocated.
TEST(ZorStream, InflatedOrNegativeLengthsRaise)
{
    const QByteArray kStreams[] = {
        Hex("0cffffff7f616263"),  // long text claiming 2 GB
        Hex("14ffffff7f616263"),  // UTF-8 text claiming 2 GB
        Hex("12ffffff3f616263"),  // UTF-16 text claiming 1 G code units
        Hex("12ffffff7f616263"),  // ... 2 G code units (4 GB)
        Hex("0cffffffff616263"),  // negative length
        Hex("12feffffff"),        // negative count
        Hex("0610616263"),        // short text claiming 16 bytes of 3
    };
    for (const QByteArray& b : kStreams)
        EXPECT_THROW(ReadStringFrom(b), EReadError) << b.toHex().constData();

    // ReadBytes also refuses a count beyond the two bytes that remain, and a negative count.
    EXPECT_THROW(ReadFrom<QByteArray>(Hex("0102"), [](TZorReader& r) { return r.ReadBytes(3); }),
                 EReadError);
    EXPECT_THROW(ReadFrom<QByteArray>(Hex("0102"), [](TZorReader& r) { return r.ReadBytes(-1); }),
                 EReadError);
}

TEST(ZorStream, PeekingDoesNotConsume)
{
    QBuffer lBuffer;
    lBuffer.setData(Hex("0100"));
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader r(lBuffer, 200000);
    // NextValue reports the kind without consuming it, so EndOfList still sees the list begin and
    // answers false.
    EXPECT_EQ(r.NextValue(), vaList);
    EXPECT_FALSE(r.EndOfList());
    // CheckValue consumes the kind only when it matches. Afterwards EndOfList is true, and asking
    // twice shows that it consumes nothing.
    r.CheckValue(vaList);
    EXPECT_TRUE(r.EndOfList());
    EXPECT_TRUE(r.EndOfList());
    // A mismatching CheckValue throws. The list end that remains is then consumed as vaNull.
    EXPECT_THROW(r.CheckValue(vaList), EReadError);
    r.CheckValue(vaNull);
    // With nothing left in the stream, peeking throws instead of returning a kind.
    EXPECT_THROW(r.NextValue(), EReadError); // at the end
}

TEST(ZorStream, SkipValueSkipsNestedListsAndStopsOnGarbage)
{
    const QByteArray lBytes = Written([](TZorWriter& w) {
        w.WriteListBegin();
        w.WriteString("a");
        w.WriteListBegin();
        w.WriteFloat(1);
        w.WriteDate(2);
        w.WriteListEnd();
        w.WriteInt64(qint64(1) << 40);
        w.WriteListEnd();
        w.WriteInteger(42);
    });
    // One SkipValue passes the whole outer list, including the nested list and the 64-bit value,
    // which leaves the reader on 42.
    EXPECT_EQ(ReadFrom<qint32>(lBytes, [](TZorReader& r) { r.SkipValue(); return r.ReadInteger(); }),
              42);
    // an unknown kind, a bare list end, a list that never ends
    for (const QByteArray& b : {Hex("07"), Hex("00"), QByteArray(100000, '\x01')})
        EXPECT_THROW(ReadFrom<int>(b, [](TZorReader& r) { r.SkipValue(); return 0; }), EReadError);
}

TEST(ZorStream, MixedListsEndAtTheMarkerOrAtListEnd)
{
    // Reads class names until ReadNextClassName returns false, and reads the record version that
    // follows each name.
    auto ClassNames = [](const QByteArray& aBytes) {
        return ReadFrom<QStringList>(aBytes, [](TZorReader& r) {
            QStringList lNames;
            QString lName;
            r.ReadListBegin();
            // The marker match ignores case: the "zorcontainerEND" written below must end the
            // loop. The outer list end must end it just as well when the marker is absent.
            while (ReadNextClassName(r, QStringLiteral("ZORContainerEnd"), lName)) {
                lNames.append(lName);
                r.ReadInteger(); // the record's version
            }
            r.ReadListEnd();
            return lNames;
        });
    };
    const QByteArray lWithMarker = Written([](TZorWriter& w) {
        w.WriteListBegin();
        w.WriteString("TZorDIText");
        w.WriteInteger(8);
        w.WriteString("TZorDILine");
        w.WriteInteger(8);
        w.WriteString("zorcontainerEND");
        w.WriteListEnd();
    });
    QByteArray lWithoutMarker = lWithMarker;
    // The marker is a 15-character short text, so it takes 1 kind byte + 1 length byte + 15 = 17
    // bytes. It begins 18 bytes from the end because the list-end byte follows it.
    lWithoutMarker.remove(lWithMarker.size() - 18, 17); // drop the marker string
    // After the removal, the stream ends with the last version integer 8 and then the list end.
    ASSERT_EQ(lWithoutMarker.right(3), Hex("020800"));
    EXPECT_EQ(ClassNames(lWithMarker), QStringList({"TZorDIText", "TZorDILine"}));
    EXPECT_EQ(ClassNames(lWithoutMarker), QStringList({"TZorDIText", "TZorDILine"}));
}

TEST(ZorStream, PositionsCountBufferedBytes)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    lBuffer.write("xy"); // the writer starts where the stream stands
    TZorWriter w(lBuffer, 200000);
    // Positions count from where the device stood when the writer was created, here 2, not from 0.
    EXPECT_EQ(w.Position(), 2);
    w.WriteString("abc");
    // "abc" as a short text takes 5 bytes, so 2 + 5 = 7, even though the device still holds only
    // the 2 bytes written before.
    EXPECT_EQ(w.Position(), 7);
    EXPECT_EQ(lBytes.size(), 2); // still buffered
    // Close writes the buffered bytes out to the device.
    w.Close();
    EXPECT_EQ(lBytes, QByteArray("xy") + Hex("0603616263"));
}

// A device that takes at most aCapacity bytes in all, then refuses or takes
// only a part of a write (a full disk).
class TShortDevice : public QIODevice {
public:
    explicit TShortDevice(qint64 aCapacity) : FCapacity(aCapacity) { open(QIODevice::WriteOnly); }
    // Holds only the bytes the device actually accepted.
    QByteArray Data;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* aData, qint64 aLen) override
    {
        // n never exceeds the capacity left, so once the device is full every write returns 0. The
        // writer reports such a write as EWriteError.
        const qint64 n = std::min(aLen, FCapacity - Data.size());
        Data.append(aData, n);
        return n;
    }

private:
    qint64 FCapacity;
};

TEST(ZorStream, AWriteTheDeviceTakesOnlyInPartRaises)
{
    {
        // "abcdef" as a short text is 8 bytes, more than the capacity of 4. It stays buffered
        // until Close, so Close is what raises.
        TShortDevice lDevice(4); // the buffered path: flushed by Close
        TZorWriter w(lDevice, 200000);
        w.WriteString("abcdef");
        EXPECT_THROW(w.Close(), EWriteError);
    }
    {
        TShortDevice lDevice(4); // the direct path: more than the buffer holds
        // With an 8-byte buffer, 20 bytes go straight to the device, which takes only 4, so the
        // write raises. The second write then finds the device full.
        TZorWriter w(lDevice, 8);
        EXPECT_THROW(w.Write(QByteArray(20, 'x')), EWriteError);
        // Stream errors are I/O errors: a loader catches them with the others.
        EXPECT_THROW(w.Write(QByteArray(20, 'x')), EInOutError);
    }
    {
        TShortDevice lDevice(100);
        TZorWriter w(lDevice, 200000);
        w.WriteString("abcdef");
        w.Close();
        // With enough capacity, all 8 bytes of the short text arrive.
        EXPECT_EQ(lDevice.Data, Hex("0606616263646566"));
    }
}

TEST(ZorStream, ClosingTheReaderLeavesTheStreamAfterTheLastValue)
{
    QBuffer lBuffer;
    lBuffer.setData(Hex("0205" "0603616263" "ffff"));
    lBuffer.open(QIODevice::ReadOnly);
    {
        TZorReader r(lBuffer, 200000); // reads ahead into its buffer
        EXPECT_EQ(r.ReadInteger(), 5);
        EXPECT_EQ(r.Position(), 2);
    }
    // Destroying the reader puts the device back directly after the integer, even though the
    // reader had read further ahead.
    EXPECT_EQ(lBuffer.pos(), 2);
    // A 3-byte buffer makes the 5-byte text cross a refill.
    TZorReader r2(lBuffer, 3);
    EXPECT_EQ(r2.ReadString(), QStringLiteral("abc"));
    // Positions are absolute in the stream: r2 started at 2, yet position 0 reaches the first
    // integer.
    r2.SetPosition(0);
    EXPECT_EQ(r2.ReadInteger(), 5);
    // The stream holds 2 + 5 + 2 = 9 bytes. After re-reading the 2-byte integer, 7 bytes remain.
    EXPECT_EQ(r2.BytesRemaining(), 7);
    r2.Close();
    // Close, like destruction, leaves the device directly after the last value read.
    EXPECT_EQ(lBuffer.pos(), 2);
}

} // namespace
