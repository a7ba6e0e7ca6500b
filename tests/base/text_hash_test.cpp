// The keyed hash of the code tables: every byte of a key counts, the seed
// changes every hash, near-identical codes spread over a table's buckets,
// and a table keyed by HashKeyText finds texts as one keyed by QString.
#include "base/text_hash.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace {

constexpr size_t kSeed = 0x5eed0123456789abull;

TEST(TextHash, EveryByteOfEveryLengthCounts)
{
    // Lengths around the 4-, 8- and 16-byte boundaries of the reads and
    // past several 16-byte blocks: changing any one byte changes the hash.
    for (size_t length = 1; length <= 70; ++length) {
        std::vector<unsigned char> bytes(length);
        for (size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<unsigned char>('A' + i % 26);
        const size_t base = BytesHash(bytes.data(), length, kSeed);
        EXPECT_EQ(BytesHash(bytes.data(), length, kSeed), base);
        for (size_t at = 0; at < length; ++at) {
            std::vector<unsigned char> changed = bytes;
            changed[at] ^= 0x01;
            EXPECT_NE(BytesHash(changed.data(), length, kSeed), base) << "length " << length << " byte " << at;
        }
        // A shorter key that is a prefix of it hashes differently.
        EXPECT_NE(BytesHash(bytes.data(), length - 1, kSeed), base) << "length " << length;
    }
}

TEST(TextHash, SeedAndTextsAsStored)
{
    const QString code = QStringLiteral("PLX160AR");
    EXPECT_EQ(TextHash(code, kSeed), TextHash(QString(code.data(), code.size()), kSeed));  // another copy
    EXPECT_EQ(TextHash(QStringView(code).mid(3), kSeed), TextHash(QStringLiteral("160AR"), kSeed));
    EXPECT_NE(TextHash(code, kSeed), TextHash(code, kSeed + 1));
    EXPECT_NE(TextHash(code, 0), TextHash(code, kSeed));
    // Null and empty compare equal as QString and hash alike.
    EXPECT_EQ(TextHash(QString(), kSeed), TextHash(QStringLiteral(""), kSeed));
    // The UTF-16 units count, not only their low bytes.
    EXPECT_NE(TextHash(QStringLiteral("A\u0100"), kSeed), TextHash(QStringLiteral("A\u0000"), kSeed));
}

TEST(TextHash, NearIdenticalCodesSpreadOverBuckets)
{
    // 65,536 codes that differ in one or two digits, as a manufacturer's
    // codes do: no two full hashes meet, and the low bits a table uses
    // fill 4,096 buckets evenly (16 on average).
    std::unordered_set<size_t> hashes;
    std::array<int, 4096> buckets{};
    for (int i = 0; i < 65536; ++i) {
        const QString code = QStringLiteral("PLX%1AR").arg(i, 5, 10, QLatin1Char('0'));
        const size_t hash = TextHash(code, kSeed);
        hashes.insert(hash);
        ++buckets[hash & 4095];
    }
    EXPECT_EQ(hashes.size(), 65536u);
    EXPECT_LE(*std::max_element(buckets.begin(), buckets.end()), 40);
    EXPECT_GE(*std::min_element(buckets.begin(), buckets.end()), 2);
}

TEST(TextHash, TableKeyedByHashKeyText)
{
    TextKeyHash<int> table;
    table.insert(QStringLiteral("ABC"), 1);
    table.insert(QStringLiteral("abc"), 2);  // exact case: a second key
    table.insert(QStringLiteral("ABC"), 3);  // replaces the first
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value(QStringLiteral("ABC")), 3);
    EXPECT_EQ(table.value(QStringLiteral("abc")), 2);
    EXPECT_EQ(table.value(QStringLiteral("ABD"), -1), -1);
    const QString& key = table.constBegin().key();
    EXPECT_TRUE(key == u"ABC" || key == u"abc");

    TextKeySet set;
    for (int i = 0; i < 1000; ++i)
        set.insert(QString::number(i % 250));
    EXPECT_EQ(set.size(), 250);
    EXPECT_TRUE(set.contains(QStringLiteral("249")));
    EXPECT_FALSE(set.contains(QStringLiteral("250")));
}

}  // namespace
