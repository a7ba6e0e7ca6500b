// GUID texts held as 16 bytes: only the form the model makes is packed (so
// every other text is written back as it came), the packed text is the text
// exactly, and the comparison without regard to case agrees with the texts.
#include "model/coatings/packed_guid.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kGuid = u"0123456789ABCDEF00FEDCBA98765432"_s;

} // namespace

TEST(PackedGuid, OnlyTheModelsFormIsPackedAndGivesItsTextBack)
{
    struct Case {
        QString Text;
        bool Packed;     // FromText
        bool AnyCase;    // FromTextAnyCase
    };
    const Case cases[] = {
        {kGuid, true, true},
        {u"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"_s, true, true},
        {u"00000000000000000000000000000001"_s, true, true},
        {kGuid.toLower(), false, true},
        {u"0123456789abcdef00FEDCBA98765432"_s, false, true},
        {u"00000000000000000000000000000000"_s, false, true},  // null: never packed
        {u"{0123456789ABCDEF00FEDCBA98765432}"_s, false, false},
        {u"01234567-89AB-CDEF-00FE-DCBA98765432"_s, false, false},
        {kGuid.left(31), false, false},
        {kGuid + u"0"_s, false, false},
        {QString(), false, false},
        {u"0123456789ABCDEF00FEDCBA9876543G"_s, false, false},
        {u"0123456789ABCDEF00FEDCBA9876543 "_s, false, false},
        {u"0123456789ABCDEF00FEDCBA9876543\uFF10"_s, false, false},  // full-width digit
        {u"0123456789ABCDEF00FEDCBA9876543\u0141"_s, false, false},  // low byte 0x41 ('A')
    };
    const PackedGuid marker = [] {
        PackedGuid g;
        PackedGuid::FromText(u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"_s, g);
        return g;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        PackedGuid guid = marker;
        EXPECT_EQ(PackedGuid::FromText(c.Text, guid), c.Packed);
        if (c.Packed)
            EXPECT_EQ(guid.Text(), c.Text);
        else
            EXPECT_EQ(guid, marker) << "a text that is not packed leaves the GUID as it was";

        PackedGuid any = marker;
        EXPECT_EQ(PackedGuid::FromTextAnyCase(c.Text, any), c.AnyCase);
        if (c.AnyCase)
            EXPECT_EQ(any.Text(), c.Text.toUpper().remove(QRegularExpression(u"^0{32}$"_s)));
        else
            EXPECT_EQ(any, marker);
    }
}

TEST(PackedGuid, NullAndComparisonWithoutRegardToCase)
{
    const PackedGuid null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.Text(), QString());
    EXPECT_FALSE(null.SameText(u"00000000000000000000000000000000"_s));
    EXPECT_FALSE(null.SameText(QString()));

    PackedGuid guid;
    ASSERT_TRUE(PackedGuid::FromText(kGuid, guid));
    EXPECT_FALSE(guid.IsNull());
    EXPECT_TRUE(guid.SameText(kGuid));
    EXPECT_TRUE(guid.SameText(kGuid.toLower()));
    EXPECT_FALSE(guid.SameText(u"{"_s + kGuid + u"}"_s));
    EXPECT_FALSE(guid.SameText(u"1123456789ABCDEF00FEDCBA98765432"_s));
    EXPECT_FALSE(guid.SameText(u"0123456789ABCDEF00FEDCBA98765433"_s));

    // Equal texts in any case are one key; a different digit anywhere is another.
    PackedGuid lower;
    ASSERT_TRUE(PackedGuid::FromTextAnyCase(kGuid.toLower(), lower));
    EXPECT_EQ(lower, guid);
    EXPECT_EQ(qHash(lower, 7), qHash(guid, 7));
    QHash<PackedGuid, int> keys;
    for (int i = 0; i < 32; ++i) {
        QString text = kGuid;
        text[i] = text[i] == u'F' ? u'E' : u'F';
        PackedGuid other;
        ASSERT_TRUE(PackedGuid::FromText(text, other));
        EXPECT_NE(other, guid) << i;
        keys.insert(other, i);
    }
    keys.insert(guid, 32);
    EXPECT_EQ(keys.size(), 33);
    EXPECT_EQ(keys.value(lower), 32);
}
