#pragma once
// A fast keyed hash of texts for the model's code tables.
//
// Reading a price list looks up every code of every line (lens and coating
// codes, the codes of thousands of combination rules, product-group codes).
// Qt 6.4 hashes a QString with AES instructions where the processor has
// them (SipHash or murmur otherwise); on this machine's processor that
// routine alone took 13 % of the samples of a 1,000-lens RM2 load (perf).
// TextHash mixes eight bytes per 64 x 64 -> 128-bit multiplication instead
// (in the manner of wyhash). Measured in BM_Rm2Load (bench/rm2_load_bench.cpp),
// medians of five alternating runs pinned to one core, Qt's hash against
// this one: 1,000 lenses 118 against 76 ms, 3,000 lenses 242 against 197 ms
// (19 to 36 % less time).
//
// It is keyed with the table's seed, which Qt draws at random per process:
// without the seed nobody can choose codes that fall into one bucket, so a
// table of codes read from a file can't be made to degrade.
//
// The 128-bit product uses unsigned __int128, which ties this file to GCC
// and Clang (the compilers of the platforms we build for).
//
// BytesHash is the same for any other key held as bytes.
//
// HashKeyText is a QString that QHash and QSet hash with TextHash; it
// converts from and to QString, so a table keyed by it reads as one keyed by
// QString.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <utility>

// The hash of aLength bytes under aSeed.
size_t BytesHash(const void* aData, size_t aLength, size_t aSeed) noexcept;

// The hash of the text's UTF-16 units under aSeed. Equal texts give equal
// hashes; the empty and the null text hash alike (QString compares them
// equal too).
size_t TextHash(QStringView aText, size_t aSeed) noexcept;

class HashKeyText {
public:
    HashKeyText() = default;
    HashKeyText(const QString& aText) : fText(aText) {}  // NOLINT(google-explicit-constructor)
    HashKeyText(QString&& aText) noexcept : fText(std::move(aText)) {}  // NOLINT(google-explicit-constructor)

    operator const QString&() const noexcept { return fText; }  // NOLINT(google-explicit-constructor)

    friend bool operator==(const HashKeyText& aLeft, const HashKeyText& aRight) noexcept
    {
        return aLeft.fText == aRight.fText;
    }
    friend size_t qHash(const HashKeyText& aKey, size_t aSeed = 0) noexcept { return TextHash(aKey.fText, aSeed); }

private:
    QString fText;
};

// A hash table and a set keyed by texts, hashed with TextHash.
template <typename T>
using TextKeyHash = QHash<HashKeyText, T>;
using TextKeySet = QSet<HashKeyText>;
