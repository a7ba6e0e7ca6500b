// Uids held as 128-bit values: only the usual form (32 upper-case
// hexadecimal digits) becomes a value, two uids are equal exactly when
// their texts are, a value writes what WriteString writes of its text and
// reads back the same through either path of the reader, and the item
// dictionary keys both kinds as their texts compare.
#include "layout_engine/zor_uids.h"

#include "platform/cp1252.h"
#include "zor_test_items.h"

#include <QBuffer>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using zortest::WrittenBytes;

// The first sixteen digits become the value's Hi half and the last sixteen its Lo half.
const QString kUid = u"0123456789ABCDEF00FEDCBA98765432"_s;

TZorUid ReadBack(const QByteArray& aBytes, int aBufSize)
{
    // QBuffer works on a pointer to a modifiable QByteArray, so the const input is copied first.
    QByteArray bytes = aBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader gets the given buffer size, so the same bytes can be read with a buffer larger
    // than the record and with one far smaller.
    TZorReader reader(buffer, aBufSize);
    TZorUid uid;
    uid.Read(reader);
    return uid;
}

} // namespace

TEST(ZorUid, OnlyTheUsualFormBecomesAValueAndEveryTextComesBack)
{
    struct Case {
        QString Text;
        bool Value;
    };
    // Only the first three cases are values: exactly 32 characters, each 0-9 or A-F. The last two
    // non-digit characters lie outside Latin-1 but have the low byte of a digit, so a parse that
    // looked only at the low byte of each UTF-16 unit would accept them; each must still fail.
    const Case cases[] = {
        {kUid, true},
        {u"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"_s, true},
        {u"00000000000000000000000000000000"_s, true},
        {kUid.toLower(), false},
        {kUid.left(31), false},
        {kUid + u"0"_s, false},
        {u"{"_s + kUid + u"}"_s, false},
        {u"0123456789ABCDEF00FEDCBA9876543G"_s, false},
        {u"0123456789ABCDEF00FEDCBA9876543\u00C1"_s, false},  // Latin-1, not a digit
        {u"0123456789ABCDEF00FEDCBA9876543\u0141"_s, false},  // low byte 'A'
        {u"\u01300123456789ABCDEF00FEDCBA987654"_s, false},  // low byte '0'
        {QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const TZorUid uid(c.Text);
        EXPECT_EQ(uid.IsValue(), c.Value);
        // For every case an invalid text is kept as text rather than dropped, and the uid is empty
        // only for the null text.
        EXPECT_EQ(uid.IsEmpty(), c.Text.isEmpty());
        EXPECT_EQ(uid.Text(), c.Text);

        // Texts that StringToCp1252 cannot encode have no byte form and skip the byte checks.
        bool encodable = false;
        const QByteArray bytes = StringToCp1252(c.Text, &encodable);
        if (!encodable)
            continue;
        TZorUid fromBytes;
        fromBytes.AssignBytes(bytes);
        EXPECT_EQ(fromBytes.IsValue(), c.Value);
        // A uid made from bytes equals the one made from the same text, whether or not that text
        // parsed as a value.
        EXPECT_TRUE(fromBytes == uid);
        EXPECT_EQ(fromBytes.Text(), c.Text);
    }

    TZorUid::TValue value;
    ASSERT_TRUE(TZorUid::ParseValue(QStringView(kUid), value));
    EXPECT_EQ(value.Hi, Q_UINT64_C(0x0123456789ABCDEF));
    EXPECT_EQ(value.Lo, Q_UINT64_C(0x00FEDCBA98765432));
}

TEST(ZorUid, EqualExactlyWhenTheTextsAreAndSameIgnoringCaseOtherwise)
{
    TZorUid value(kUid);
    TZorUid lower(kUid.toLower());
    TZorUid fromBytes;
    fromBytes.AssignBytes(kUid.toLatin1());
    TZorUid other(u"abc"_s), otherUpper(u"ABC"_s);

    // Equality follows the text exactly, so the lower-case spelling is a different uid, while
    // SameTextIgnoringCase links them, also across the text and byte forms.
    EXPECT_TRUE(value == fromBytes);
    EXPECT_FALSE(value == lower);
    EXPECT_TRUE(value.SameTextIgnoringCase(lower));
    EXPECT_TRUE(lower.SameTextIgnoringCase(fromBytes));
    // Plain names follow the same rule: equality is case-sensitive.
    EXPECT_FALSE(other == otherUpper);
    EXPECT_TRUE(other.SameTextIgnoringCase(otherUpper));
    EXPECT_FALSE(value.SameTextIgnoringCase(other));

    // After Clear the uid equals a default-constructed one: empty and not a value.
    value.Clear();
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_FALSE(value.IsValue());
    EXPECT_TRUE(value == TZorUid());
}

TEST(ZorUid, WritesWhatWriteStringWritesAndReadsBackThroughEitherPath)
{
    TZorUid value;
    value.AssignBytes(kUid.toLatin1());  // no text made yet
    const QString texts[] = {kUid, kUid.toLower(), u"M\u00fcller"_s, u"\u0141"_s, QString()};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // For kUid the byte-made uid is used, so Write is checked on a uid that holds a value but
        // has built no text yet.
        const TZorUid uid = text == kUid ? value : TZorUid(text);
        const QByteArray bytes = WrittenBytes([&](TZorWriter& w) { uid.Write(w); });
        // A uid's bytes must match WriteString of its text, so a value is written as its text and
        // not as a 128-bit number.
        EXPECT_EQ(bytes, WrittenBytes([&](TZorWriter& w) { w.WriteString(text); }));
        // A buffer that holds the record whole and one that does not.
        for (const int bufSize : {4096, 3}) {
            const TZorUid read = ReadBack(bytes, bufSize);
            // Reading back must restore equality, value-ness and the exact text with either buffer
            // size.
            EXPECT_TRUE(read == uid) << bufSize;
            EXPECT_EQ(read.IsValue(), uid.IsValue()) << bufSize;
            EXPECT_EQ(read.Text(), text) << bufSize;
        }
    }
}

TEST(ZorDrawItemDict, KeysCompareAsTheirTexts)
{
    zortest::TTestBox a, b, c;
    TZorDrawItemDict dict;
    dict.Add(TZorUid(kUid), &a);
    // Keys compare by exact text, so the lower-case spelling gets an entry of its own.
    EXPECT_TRUE(dict.TryAdd(TZorUid(kUid.toLower()), &b)) << "another text, another key";
    EXPECT_TRUE(dict.TryAdd(TZorUid(u"name"_s), &c));
    // A key already present is refused and its item kept; AddIfAbsent instead hands back the item
    // already stored.
    EXPECT_FALSE(dict.TryAdd(TZorUid(kUid), &c));
    EXPECT_EQ(dict.AddIfAbsent(TZorUid(u"name"_s), &a), &c);
    EXPECT_EQ(dict.Count(), 3);

    TZorUid fromBytes;
    fromBytes.AssignBytes(kUid.toLatin1());
    // Find takes a byte-made uid or a plain string and is case-sensitive, so NAME does not find
    // the entry added as name.
    EXPECT_EQ(dict.Find(fromBytes), &a);
    EXPECT_EQ(dict.Find(kUid), &a);
    EXPECT_EQ(dict.Find(kUid.toLower()), &b);
    EXPECT_EQ(dict.Find(u"NAME"_s), nullptr);

    TZorDrawItemSimpleList list;
    dict.ToSimpleList(list);
    // The order of ToSimpleList is not relied on; the items are compared as a set.
    EXPECT_EQ(QSet<TZorDrawItem*>(list.begin(), list.end()), (QSet<TZorDrawItem*>{&a, &b, &c}));

    // Removing by text takes out only the entry under that exact key; the lower-case entry stays.
    dict.RemoveDrawItem(kUid);
    EXPECT_EQ(dict.Find(fromBytes), nullptr);
    EXPECT_EQ(dict.Find(kUid.toLower()), &b);
    EXPECT_EQ(dict.Count(), 2);
}
