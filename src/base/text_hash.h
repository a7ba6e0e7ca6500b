#pragma once
// A fast keyed hash of texts for the model's code tables.
//
// Qt hashes a QString with SipHash, which is built to be safe but costs tens
// of nanoseconds for a short code. Reading a price list looks up every code
// of every line (lens and coating codes, the codes of thousands of
// combination rules, product-group codes), and that hashing alone took a
// sixth of the reading time. TextHash mixes eight bytes per multiplication
// instead (in the manner of wyhash) and is keyed with the table's seed,
// which Qt draws at random per process: without the seed nobody can choose
// codes that fall into one bucket, so a table of codes read from a file
// can't be made to degrade.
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
