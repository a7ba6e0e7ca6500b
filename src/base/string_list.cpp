/*
 * Implements TStringList: texts with optional object pointers, sorting under duplicate policies,
 * change notifications, delimited and name=value text, and loading and saving as Windows-1252,
 * UTF-8 or UTF-16. Each Item is an offset into one of two shared blocks, FNarrow for texts that
 * fit 8-bit characters and FWide (marked by kWide) for the rest, and Ref turns it into a TextRef
 * view that comparison, search and output read without copying. Replaced and deleted texts stay
 * behind, counted in FReleased, until Compact rewrites both blocks. Objects sit in a parallel
 * ObjectColumn that may be absent, a counted run, or one or two words per item.
 */
#include "base/string_list.h"

#include "platform/cp1252.h"
#include "platform/safe_save.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Every character up to and including space (0x20) counts as blank, the rule delimited text uses
// both to quote items and to skip around them.
bool IsBlankOrControl(QChar aChar)
{
    return aChar.unicode() <= 0x20;
}

} // namespace

TStringList::TStringList(bool aSorted, TDuplicates aDuplicates, bool aCaseSensitive)
    : FSorted(aSorted), FDuplicates(aDuplicates), FCaseSensitive(aCaseSensitive)
{
}

TStringList::TStringList(const QStringList& aTexts)
{
    AddStrings(aTexts);
}

// The blocks come with the items so every offset stays valid in the copy; FReleased and FLoadedEnd
// must match those blocks, as Footprint and Ref read offsets by them. The update count and the
// handlers are not copied.
TStringList::TStringList(const TStringList& aOther)
    : FItems(aOther.FItems), FNarrow(aOther.FNarrow), FWide(aOther.FWide),
      FReleased(aOther.FReleased), FLoadedEnd(aOther.FLoadedEnd), FObjects(aOther.FObjects)
{
    CopySettings(aOther);
}

TStringList& TStringList::operator=(const TStringList& aOther)
{
    if (this != &aOther) {
        Changing();
        FItems = aOther.FItems;
        FNarrow = aOther.FNarrow;
        FWide = aOther.FWide;
        FReleased = aOther.FReleased;
        FLoadedEnd = aOther.FLoadedEnd;
        FObjects = aOther.FObjects;
        CopySettings(aOther);
        Changed();
    }
    return *this;
}

// The source keeps its settings but is emptied through ClearItems, so it is left a valid empty
// list.
TStringList::TStringList(TStringList&& aOther) noexcept
    : FItems(std::move(aOther.FItems)), FNarrow(std::move(aOther.FNarrow)),
      FWide(std::move(aOther.FWide)), FReleased(aOther.FReleased), FLoadedEnd(aOther.FLoadedEnd),
      FObjects(std::move(aOther.FObjects))
{
    CopySettings(aOther);
    aOther.ClearItems();
}

TStringList& TStringList::operator=(TStringList&& aOther) noexcept
{
    if (this != &aOther) {
        FItems = std::move(aOther.FItems);
        FNarrow = std::move(aOther.FNarrow);
        FWide = std::move(aOther.FWide);
        FReleased = aOther.FReleased;
        FLoadedEnd = aOther.FLoadedEnd;
        FObjects = std::move(aOther.FObjects);
        CopySettings(aOther);
        aOther.ClearItems();
    }
    return *this;
}

void TStringList::CopySettings(const TStringList& aOther)
{
    FSorted = aOther.FSorted;
    FDuplicates = aOther.FDuplicates;
    FCaseSensitive = aOther.FCaseSensitive;
    FDelimiter = aOther.FDelimiter;
    FQuoteChar = aOther.FQuoteChar;
    FStrictDelimiter = aOther.FStrictDelimiter;
    FNameValueSeparator = aOther.FNameValueSeparator;
    FEncoding = aOther.FEncoding;
}

// --- storage -----------------------------------------------------------------
//
// A text stored in the 8-bit block is its length (7 bits a byte, low bits
// first, the top bit set on every byte but the last: one byte for texts below
// 128 characters) followed by its characters; in the 16-bit block its length
// is one character (below 0x8000) or two (0x8000 | the high 15 bits, then the
// low 16 bits) followed by its characters. A line of loaded bytes has no
// length of its own: it ends at the next CR or LF (or where the loaded bytes
// end).

namespace {

// Worst-case prefix sizes, in bytes and in characters, so Store can check for room before it knows
// the exact prefix.
constexpr qsizetype kMaxNarrowPrefix = 5;
constexpr qsizetype kMaxWidePrefix = 2;

// One byte per 7 bits of the size, at least one: 0 and 127 take one byte, 128 takes two, 16384
// three.
qsizetype NarrowPrefixSize(qsizetype aSize)
{
    qsizetype bytes = 1;
    for (quint64 rest = quint64(aSize) >> 7; rest != 0; rest >>= 7)
        ++bytes;
    return bytes;
}

qsizetype WidePrefixSize(qsizetype aSize)
{
    return aSize < 0x8000 ? 1 : 2;
}

// Room for a text of aSize characters with its length at the end of the
// block: where its characters go. aOffset: where the text begins.
char* GrowNarrow(QByteArray& aBlock, qsizetype aSize, quint32& aOffset)
{
    // The block is resized once for prefix and text; the size is then written low 7 bits first,
    // the top bit marking that more follow, so 300 becomes 0xAC 0x02. The pointer returned holds
    // until the block next changes.
    const qsizetype offset = aBlock.size();
    aBlock.resize(offset + NarrowPrefixSize(aSize) + aSize);
    auto* out = reinterpret_cast<unsigned char*>(aBlock.data() + offset);
    quint64 rest = quint64(aSize);
    for (; rest >= 0x80; rest >>= 7)
        *out++ = static_cast<unsigned char>(rest | 0x80);
    *out++ = static_cast<unsigned char>(rest);
    aOffset = quint32(offset);
    return reinterpret_cast<char*>(out);
}

// Appends the text with its length; the offset where it begins.
quint32 AppendNarrow(QByteArray& aBlock, const char* aText, qsizetype aSize)
{
    quint32 offset = 0;
    std::copy_n(aText, aSize, GrowNarrow(aBlock, aSize, offset));
    return offset;
}

// A size of 0x8000 or more takes two characters with bit 15 of the first as the marker: 0x12345 is
// written 0x8001, 0x2345.
quint32 AppendWide(QString& aBlock, const QChar* aText, qsizetype aSize)
{
    const qsizetype offset = aBlock.size();
    if (aSize < 0x8000) {
        aBlock.append(QChar(char16_t(aSize)));
    } else {
        aBlock.append(QChar(char16_t(0x8000 | (aSize >> 16))));
        aBlock.append(QChar(char16_t(aSize & 0xFFFF)));
    }
    aBlock.append(aText, aSize);
    return quint32(offset);
}

// How many bytes of the text are LF (the compiler does not vectorise
// std::count over bytes; this takes a third of its instructions).
qsizetype CountLineFeeds(const char* aData, qsizetype aSize)
{
    qsizetype count = 0;
    qsizetype pos = 0;
#if defined(__SSE2__)
    // Each byte lane counts its matches (a match compares as -1) for up to
    // 255 blocks; the lanes are then summed.
    const __m128i lf = _mm_set1_epi8('\n');
    while (pos + 16 <= aSize) {
        __m128i lanes = _mm_setzero_si128();
        // At most 255 blocks a round, so no byte lane, rising by one per matching block, can pass
        // 255 and wrap.
        for (int block = 0; block < 255 && pos + 16 <= aSize; ++block, pos += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aData + pos));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(v, lf));
        }
        // _mm_sad_epu8 against zero sums the eight lanes of each half into a 64-bit value; both
        // halves are added to the count.
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; pos < aSize; ++pos)
        count += aData[pos] == '\n' ? 1 : 0;
    return count;
}

// The first CR or LF from aPos on; aEnd when none.
qsizetype NextLineEnd(const char* aData, qsizetype aPos, qsizetype aEnd)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // The mask has one bit per CR or LF byte, lowest first, so its trailing zeros give the offset:
    // a mask of 0b1000 means aPos + 3.
    for (; aPos + 16 <= aEnd; aPos += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aData + aPos));
        const unsigned bits =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (bits != 0)
            return aPos + std::countr_zero(bits);
    }
#endif
    for (; aPos < aEnd; ++aPos)
        if (aData[aPos] == '\r' || aData[aPos] == '\n')
            return aPos;
    return aEnd;
}

} // namespace

// Texts whose characters all lie at or below 0xFF take one byte a character in the 8-bit block;
// others go to the 16-bit block with kWide set in the offset. A block that would pass kBlockLimit
// is compacted first, and EStringListError is raised if it still would not fit. As Compact
// replaces both blocks, aText must not view them, and TextRefs taken earlier are stale afterwards.
TStringList::Item TStringList::Store(QStringView aText)
{
    const qsizetype n = aText.size();
    if (QtPrivate::isLatin1(aText)) {
        if (FNarrow.size() + n + kMaxNarrowPrefix > kBlockLimit)
            Compact();
        if (FNarrow.size() + n + kMaxNarrowPrefix > kBlockLimit)
            throw EStringListError(QStringLiteral("String list too large"));
        quint32 offset = 0;
        char* out = GrowNarrow(FNarrow, n, offset);
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<char>(aText[i].unicode());
        return Item{offset};
    }
    if (FWide.size() + n + kMaxWidePrefix > kBlockLimit)
        Compact();
    if (FWide.size() + n + kMaxWidePrefix > kBlockLimit)
        throw EStringListError(QStringLiteral("String list too large"));
    return Item{AppendWide(FWide, aText.data(), n) | kWide};
}

// Counted in byte units, so FReleased compares with FNarrow.size() + 2 * FWide.size(): a wide text
// of 10 characters counts 2 * 11 = 22, a loaded line just its characters, and any other 8-bit text
// its length bytes too.
qint64 TStringList::Footprint(const Item& aItem) const
{
    const TextRef ref = Ref(aItem);
    if (ref.Wide)
        return 2 * qint64(ref.Size + WidePrefixSize(ref.Size));
    if ((aItem.Ref & ~kWide) < FLoadedEnd)
        return ref.Size;  // its line end counted as released on loading
    return ref.Size + NarrowPrefixSize(ref.Size);
}

void TStringList::Release(const Item& aItem)
{
    // The old bytes stay in the block and are only counted. Example: with 200,000 bytes in the
    // blocks and 120,000 released, 120,000 exceeds both 65,536 and the 80,000 still in use, so
    // Compact runs.
    FReleased += Footprint(aItem);
    // Texts no item uses are dropped once they are the larger part.
    if (FReleased > 64 * 1024 && FReleased > FNarrow.size() + 2 * FWide.size() - FReleased)
        Compact();
}

// Rebuilds both blocks from the items in list order, giving each item a new offset and leaving out
// every released byte. Loaded lines get length prefixes like any text, which is why FLoadedEnd
// drops to 0. TextRefs and Latin1View views taken earlier point at the old blocks.
void TStringList::Compact()
{
    QByteArray narrow;
    QString wide;
    for (Item& item : FItems) {
        const TextRef ref = Ref(item);
        if (ref.Wide)
            item.Ref = AppendWide(wide, ref.Wide, ref.Size) | kWide;
        else
            item.Ref = AppendNarrow(narrow, ref.Narrow, ref.Size);
    }
    FNarrow = std::move(narrow);
    FWide = std::move(wide);
    FReleased = 0;
    FLoadedEnd = 0;
}

void TStringList::ClearItems()
{
    FItems = std::vector<Item>();  // the room too: a cleared list may live on
    FNarrow.clear();
    FWide.clear();
    FReleased = 0;
    FLoadedEnd = 0;
    FObjects.clear();
}

// --- objects -----------------------------------------------------------------

void TStringList::ObjectColumn::clear()
{
    FWords = std::vector<quint32>();
    FMode = kWords;
    FNumbered = 0;
}

void TStringList::ObjectColumn::assignNull(size_t aCount)
{
    clear();
    FWords.assign(aCount, 0);
}

// Numbered mode keeps only a count: item i reads as i + 1, written out by Materialize when needed.
// A count of zero just clears.
void TStringList::ObjectColumn::assignNumbers(size_t aCount)
{
    clear();
    if (aCount == 0)
        return;
    FMode = kNumbered;
    FNumbered = quint32(aCount);
}

// A count of 3 becomes the words {1, 2, 3}; the other modes are left alone.
void TStringList::ObjectColumn::Materialize()
{
    if (FMode != kNumbered)
        return;
    std::vector<quint32> words(FNumbered);
    std::iota(words.begin(), words.end(), quint32(1));
    FWords = std::move(words);
    FMode = kWords;
    FNumbered = 0;
}

// Two words per item, low half first, for an object one word cannot hold; existing values get a
// zero high word. The two spare words leave room for the entry that usually follows.
void TStringList::ObjectColumn::Widen()
{
    Materialize();
    std::vector<quint32> wide;
    wide.reserve(2 * FWords.size() + 2);
    for (const quint32 value : FWords) {
        wide.push_back(value);
        wide.push_back(0);
    }
    FWords = std::move(wide);
    FMode = kWideWords;
}

// Writing the number a numbered item already reads as changes nothing; any other value
// materializes first, and one that Fits rejects widens the column before it is stored.
void TStringList::ObjectColumn::set(size_t aIndex, void* aObject)
{
    if (FMode == kNumbered) {
        if (IsNumber(aIndex, aObject))
            return;
        Materialize();
    }
    if (FMode == kWords && !Fits(aObject))
        Widen();
    const quint64 value = quintptr(aObject);
    if (FMode == kWideWords) {
        FWords[2 * aIndex] = quint32(value);
        FWords[2 * aIndex + 1] = quint32(value >> 32);
    } else {
        FWords[aIndex] = quint32(value);
    }
}

// A numbered run grows only by the next number at its end while the count stays below 0xFFFFFFFF;
// other inserts materialize. The position scales by Width, one or two words per item.
void TStringList::ObjectColumn::insert(size_t aIndex, void* aObject)
{
    if (FMode == kNumbered) {
        if (aIndex == FNumbered && IsNumber(aIndex, aObject) && FNumbered < 0xFFFFFFFFu) {
            ++FNumbered;
            return;
        }
        Materialize();
    }
    if (FMode == kWords && !Fits(aObject))
        Widen();
    const quint64 value = quintptr(aObject);
    const auto at = FWords.begin() + qsizetype(aIndex * Width());
    if (FMode == kWideWords)
        FWords.insert(at, {quint32(value), quint32(value >> 32)});
    else
        FWords.insert(at, quint32(value));
}

// Dropping the last numbered entry only lowers the count, and dropping the only one clears the
// column; any other position materializes first.
void TStringList::ObjectColumn::erase(size_t aIndex)
{
    if (FMode == kNumbered) {
        if (aIndex + 1 == FNumbered) {
            if (--FNumbered == 0)
                clear();
            return;
        }
        Materialize();
    }
    const auto at = FWords.begin() + qsizetype(aIndex * Width());
    FWords.erase(at, at + qsizetype(Width()));
}

// A shrinking numbered run stays numbered (cleared at 0); growing materializes, and the added
// entries are zero words, that is null objects.
void TStringList::ObjectColumn::resize(size_t aCount)
{
    if (FMode == kNumbered) {
        if (aCount <= FNumbered) {
            if (aCount == 0)
                clear();
            else
                FNumbered = quint32(aCount);
            return;
        }
        Materialize();
    }
    FWords.resize(aCount * Width());
}

// Swapping two different entries materializes the words first.
void TStringList::ObjectColumn::swap(size_t aIndex1, size_t aIndex2)
{
    if (aIndex1 == aIndex2)
        return;
    Materialize();
    for (size_t w = 0; w < Width(); ++w)
        std::swap(FWords[aIndex1 * Width() + w], FWords[aIndex2 * Width() + w]);
}

void TStringList::ObjectColumn::reverse(size_t aBegin, size_t aEnd)
{
    if (aEnd <= aBegin + 1)
        return;
    for (size_t i = aBegin, j = aEnd - 1; i < j; ++i, --j)
        swap(i, j);
}

// Decodes an item by its kind: a wide offset reads one or two length characters; an 8-bit offset
// below FLoadedEnd is a loaded line ending at the next CR or LF; any other 8-bit offset reads the
// 7-bit length bytes. The pointers hold until the blocks next change.
TStringList::TextRef TStringList::Ref(const Item& aItem) const
{
    const quint32 offset = aItem.Ref & ~kWide;
    if (aItem.Ref & kWide) {
        const QChar* at = FWide.constData() + offset;
        const qsizetype size = at[0].unicode();
        if (size < 0x8000)
            return TextRef{nullptr, at + 1, size};
        return TextRef{nullptr, at + 2, ((size & 0x7FFF) << 16) | at[1].unicode()};
    }
    const char* data = FNarrow.constData();
    if (offset < FLoadedEnd)
        return TextRef{data + offset, nullptr, NextLineEnd(data, offset, FLoadedEnd) - offset};
    const auto* at = reinterpret_cast<const unsigned char*>(data + offset);
    qsizetype size = 0;
    // Example: the bytes 0xAC 0x02 give 0x2C | (0x02 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = *at++;
        size |= qsizetype(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    return TextRef{reinterpret_cast<const char*>(at), nullptr, size};
}

QString TStringList::TextOf(const Item& aItem) const
{
    const TextRef ref = Ref(aItem);
    if (ref.Wide)
        return QString(ref.Wide, ref.Size);
    return QString::fromLatin1(ref.Narrow, ref.Size);
}

namespace {

// The length of the bytes two 8-bit texts share at their start.
qsizetype SharedStart(const char* aA, const char* aB, qsizetype aSize)
{
    qsizetype i = 0;
    for (; i + 8 <= aSize; i += 8) {
        quint64 a = 0;
        quint64 b = 0;
        std::memcpy(&a, aA + i, 8);
        std::memcpy(&b, aB + i, 8);
        if (a != b) {
            if constexpr (std::endian::native == std::endian::little)
                return i + std::countr_zero(a ^ b) / 8;
            break;
        }
    }
    while (i < aSize && aA[i] == aB[i])
        ++i;
    return i;
}

// Whether the byte is the same under every case rule: an ASCII character
// that is no letter.
inline bool CaselessByte(unsigned char aByte)
{
    return aByte < 0x80 && !((aByte | 0x20) >= 'a' && (aByte | 0x20) <= 'z');
}

// Compares texts that are each 8-bit or 16-bit with the Qt comparison for that pairing, converting
// neither; only the sign of the result is meant.
int CompareTexts(const char* aNarrowA, const QChar* aWideA, qsizetype aSizeA, const char* aNarrowB,
                 const QChar* aWideB, qsizetype aSizeB, Qt::CaseSensitivity aCase)
{
    if (aNarrowA && aNarrowB) {
        // Equal bytes compare equal under either rule: the comparison starts
        // where they differ (neighbouring lines of a member mostly share a
        // long start, the lens code). Measured on the order check of the
        // members of the generated 10,000-lens RM2 container (MakeSorted):
        // 204 M -> 109 M instructions, the members' step as a whole 437 M
        // -> 186 M together with the line count below; the whole first
        // load 4 % fewer instructions by this comparison alone.
        const qsizetype shared = SharedStart(aNarrowA, aNarrowB, std::min(aSizeA, aSizeB));
        if (shared < aSizeA && shared < aSizeB) {
            // Two bytes that no case rule changes decide at once (only the
            // sign of the result counts).
            const auto a = static_cast<unsigned char>(aNarrowA[shared]);
            const auto b = static_cast<unsigned char>(aNarrowB[shared]);
            if (CaselessByte(a) && CaselessByte(b))
                return int(a) - int(b);
        }
        return QtPrivate::compareStrings(QLatin1StringView(aNarrowA + shared, aSizeA - shared),
                                         QLatin1StringView(aNarrowB + shared, aSizeB - shared), aCase);
    }
    if (aNarrowA)
        return QtPrivate::compareStrings(QLatin1StringView(aNarrowA, aSizeA),
                                         QStringView(aWideB, aSizeB), aCase);
    if (aNarrowB)
        return QtPrivate::compareStrings(QStringView(aWideA, aSizeA),
                                         QLatin1StringView(aNarrowB, aSizeB), aCase);
    return QtPrivate::compareStrings(QStringView(aWideA, aSizeA), QStringView(aWideB, aSizeB),
                                     aCase);
}

} // namespace

int TStringList::CompareRefs(const TextRef& aA, const TextRef& aB) const
{
    // The list's rule (CompareStrings): every letter's case ignored; a
    // case-sensitive list then puts lower case first.
    const int c =
        CompareTexts(aA.Narrow, aA.Wide, aA.Size, aB.Narrow, aB.Wide, aB.Size, Qt::CaseInsensitive);
    // Example in a case-sensitive list: "abc" and "ABC" tie ignoring case; the case-sensitive
    // result for "abc" against "ABC" is positive and is negated, so "abc" sorts first.
    if (c != 0 || !FCaseSensitive)
        return c;
    return -CompareTexts(aA.Narrow, aA.Wide, aA.Size, aB.Narrow, aB.Wide, aB.Size,
                         Qt::CaseSensitive);
}

int TStringList::CompareItem(int aIndex, QStringView aText) const
{
    return CompareRefs(Ref(FItems[size_t(aIndex)]), TextRef{nullptr, aText.data(), aText.size()});
}

// The column is made on first need with a null word per current item, so a list that never holds
// an object keeps none.
void TStringList::EnsureObjects()
{
    if (FObjects.empty())
        FObjects.assignNull(FItems.size());
}

// --- checks and notifications ----------------------------------------------

void TStringList::CheckIndex(int aIndex, int aMax) const
{
    // aMax is inclusive: reads pass Count() - 1 and inserts Count(), so inserting at the end
    // works, while an empty list rejects every read.
    if (aIndex < 0 || aIndex > aMax)
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
}

void TStringList::CheckNotSorted() const
{
    if (FSorted)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
}

// Nothing is sent while an update is open; BeginUpdate sends the single Changing itself before
// raising the count.
void TStringList::Changing()
{
    if (FUpdateCount == 0 && OnChanging)
        OnChanging(*this);
}

void TStringList::Changed()
{
    if (FUpdateCount == 0 && OnChange)
        OnChange(*this);
}

void TStringList::BeginUpdate()
{
    if (FUpdateCount == 0)
        Changing();
    ++FUpdateCount;
}

void TStringList::EndUpdate()
{
    // An unmatched EndUpdate is ignored; only closing the outermost update sends Changed.
    if (FUpdateCount <= 0)
        return;
    --FUpdateCount;
    if (FUpdateCount == 0)
        Changed();
}

// --- items -----------------------------------------------------------------

QString TStringList::Strings(int aIndex) const
{
    CheckIndex(aIndex, Count() - 1);
    return TextOf(FItems[size_t(aIndex)]);
}

// Resizes the caller's string and writes into it, instead of returning a new QString as Strings
// does; 8-bit bytes widen to the same code points.
void TStringList::CopyString(int aIndex, QString& aText) const
{
    CheckIndex(aIndex, Count() - 1);
    const TextRef ref = Ref(FItems[size_t(aIndex)]);
    aText.resize(ref.Size);
    char16_t* out = reinterpret_cast<char16_t*>(aText.data());
    if (ref.Wide) {
        std::copy_n(reinterpret_cast<const char16_t*>(ref.Wide), ref.Size, out);
    } else {
        const auto* in = reinterpret_cast<const unsigned char*>(ref.Narrow);
        for (qsizetype i = 0; i < ref.Size; ++i)
            out[i] = in[i];
    }
}

// A view straight into the 8-bit block, or false for a wide text; it holds only until the blocks
// next change.
bool TStringList::Latin1View(int aIndex, QLatin1StringView& aText) const
{
    CheckIndex(aIndex, Count() - 1);
    const TextRef ref = Ref(FItems[size_t(aIndex)]);
    if (ref.Wide)
        return false;
    aText = QLatin1StringView(ref.Narrow, ref.Size);
    return true;
}

void TStringList::Put(int aIndex, const QString& aText)
{
    CheckNotSorted();
    CheckIndex(aIndex, Count() - 1);
    Changing();
    const Item old = FItems[size_t(aIndex)];
    FItems[size_t(aIndex)] = Store(aText);
    Release(old);
    Changed();
}

void* TStringList::Objects(int aIndex) const
{
    CheckIndex(aIndex, Count() - 1);
    return FObjects.empty() ? nullptr : FObjects.get(size_t(aIndex));
}

void TStringList::PutObject(int aIndex, void* aObject)
{
    CheckIndex(aIndex, Count() - 1);
    Changing();
    // Storing null where no column exists creates none; the handlers are still notified.
    if (aObject != nullptr || !FObjects.empty()) {
        EnsureObjects();
        FObjects.set(size_t(aIndex), aObject);
    }
    Changed();
}

// Item i reads i + 1 (the first item reads 1) without a word stored per item.
void TStringList::NumberObjects()
{
    Changing();
    FObjects.assignNumbers(FItems.size());
    Changed();
}

qintptr TStringList::IntegerObjects(int aIndex) const
{
    return reinterpret_cast<qintptr>(Objects(aIndex));
}

void TStringList::PutIntegerObject(int aIndex, qintptr aValue)
{
    PutObject(aIndex, reinterpret_cast<void*>(aValue));
}

int TStringList::Add(const QString& aText)
{
    return AddObject(aText, nullptr);
}

// An unsorted list appends. A sorted list takes its place from Find: with an equal text present,
// dupIgnore returns that index without adding, dupError raises, and any other policy inserts
// before the equal ones, e.g. "b" into a b c at index 1.
int TStringList::AddObject(const QString& aText, void* aObject)
{
    int index = Count();
    if (FSorted && Find(aText, index)) {
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            throw EStringListError(QStringLiteral("String list does not allow duplicates"));
    }
    InsertItem(index, aText, aObject);
    return index;
}

int TStringList::AddIntegerObject(const QString& aText, qintptr aValue)
{
    return AddObject(aText, reinterpret_cast<void*>(aValue));
}

void TStringList::AddStrings(const TStringList& aSource)
{
    // A list added to itself goes through a copy, as the loop would otherwise see its own new
    // items and never end. One update covers all adds and is closed again on a throw, such as a
    // duplicate under dupError; items added before the throw stay.
    if (&aSource == this) {
        const TStringList copy(aSource);
        AddStrings(copy);
        return;
    }
    BeginUpdate();
    try {
        for (int i = 0; i < aSource.Count(); ++i)
            AddObject(aSource.Strings(i), aSource.Objects(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::AddStrings(const QStringList& aTexts)
{
    BeginUpdate();
    try {
        for (const QString& s : aTexts)
            Add(s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::Assign(const TStringList& aSource)
{
    // Texts and objects are replaced in one update; the source's settings are not taken, and
    // assigning a list to itself changes nothing.
    if (&aSource == this)
        return;
    BeginUpdate();
    try {
        Clear();
        AddStrings(aSource);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::Assign(const QStringList& aTexts)
{
    BeginUpdate();
    try {
        Clear();
        AddStrings(aTexts);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::Insert(int aIndex, const QString& aText)
{
    InsertObject(aIndex, aText, nullptr);
}

void TStringList::InsertObject(int aIndex, const QString& aText, void* aObject)
{
    CheckNotSorted();
    CheckIndex(aIndex, Count());
    InsertItem(aIndex, aText, aObject);
}

void TStringList::InsertItem(int aIndex, QStringView aText, void* aObject)
{
    Changing();
    const Item item = Store(aText);
    FItems.insert(FItems.begin() + aIndex, item);
    if (aObject != nullptr)
        EnsureObjects(); // sized for the new item too
    // A column made just now already has a null entry for the new item, so the object is set; an
    // older column is one entry short and gets it inserted.
    if (!FObjects.empty()) {
        if (FObjects.size() < FItems.size())
            FObjects.insert(size_t(aIndex), aObject);
        else
            FObjects.set(size_t(aIndex), aObject);
    }
    Changed();
}

void TStringList::Delete(int aIndex)
{
    CheckIndex(aIndex, Count() - 1);
    Changing();
    const Item old = FItems[size_t(aIndex)];
    FItems.erase(FItems.begin() + aIndex);
    if (!FObjects.empty())
        FObjects.erase(size_t(aIndex));
    // The text's bytes are only counted as released, which may trigger Compact.
    Release(old);
    Changed();
}

void TStringList::Clear()
{
    // An empty list sends nothing and keeps whatever released bytes its blocks hold.
    if (FItems.empty())
        return;
    Changing();
    ClearItems();
    Changed();
}

void TStringList::Exchange(int aIndex1, int aIndex2)
{
    CheckIndex(aIndex1, Count() - 1);
    CheckIndex(aIndex2, Count() - 1);
    Changing();
    std::swap(FItems[size_t(aIndex1)], FItems[size_t(aIndex2)]);
    if (!FObjects.empty())
        FObjects.swap(size_t(aIndex1), size_t(aIndex2));
    Changed();
}

void TStringList::Move(int aCurIndex, int aNewIndex)
{
    // Equal indices return before any check. aNewIndex is the place after removal: moving 0 to 2
    // in A B C D gives B C A D.
    if (aCurIndex == aNewIndex)
        return;
    CheckNotSorted();
    CheckIndex(aCurIndex, Count() - 1);
    CheckIndex(aNewIndex, Count() - 1);
    Changing();
    const Item item = FItems[size_t(aCurIndex)];
    FItems.erase(FItems.begin() + aCurIndex);
    FItems.insert(FItems.begin() + aNewIndex, item);
    if (!FObjects.empty()) {
        void* object = FObjects.get(size_t(aCurIndex));
        FObjects.erase(size_t(aCurIndex));
        FObjects.insert(size_t(aNewIndex), object);
    }
    Changed();
}

// --- searching ---------------------------------------------------------------

int TStringList::CompareStrings(const QString& aA, const QString& aB) const
{
    return CompareRefs(TextRef{nullptr, aA.constData(), aA.size()},
                       TextRef{nullptr, aB.constData(), aB.size()});
}

// Binary search for the first item not less than aText: a hit keeps looking left, so aIndex ends
// at the first equal item, and a miss leaves it where aText would go. Example with A B B D and B:
// mid 1 is equal, high becomes 0; mid 0 is less, low becomes 1; true with index 1. Meaningful only
// when the items are in the list's order.
bool TStringList::Find(const QString& aText, int& aIndex) const
{
    bool found = false;
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int c = CompareItem(mid, aText);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0)
                found = true;
        }
    }
    aIndex = low;
    return found;
}

int TStringList::IndexOf(const QString& aText) const
{
    // Both ways use the list's rule, so a case-insensitive list finds "ABC" for "abc".
    if (FSorted) {
        int index = -1;
        return Find(aText, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareItem(i, aText) == 0)
            return i;
    return -1;
}

// Compares only the part before the first separator, under the list's rule and building no
// strings; lines without a separator are skipped, and an empty name matches a line that starts
// with the separator. The first match in item order wins, in sorted lists too.
int TStringList::IndexOfName(const QString& aName) const
{
    const TextRef name{nullptr, aName.constData(), aName.size()};
    for (const Item& item : FItems) {
        TextRef text = Ref(item);
        const qsizetype p =
            text.Wide ? QStringView(text.Wide, text.Size).indexOf(FNameValueSeparator)
                      : QLatin1StringView(text.Narrow, text.Size).indexOf(FNameValueSeparator);
        if (p < 0)
            continue;
        text.Size = p;
        if (CompareRefs(text, name) == 0)
            return int(&item - FItems.data());
    }
    return -1;
}

int TStringList::IndexOfObject(const void* aObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == aObject)
            return i;
    return -1;
}

// --- settings and sorting ----------------------------------------------------

void TStringList::SetSorted(bool aValue)
{
    // Sort runs while FSorted is still false, as it returns at once for a sorted list; duplicates
    // already present stay whatever the policy. Turning sorting off keeps the current order.
    if (FSorted == aValue)
        return;
    if (aValue)
        Sort();
    FSorted = aValue;
}

void TStringList::SetCaseSensitive(bool aValue)
{
    if (FCaseSensitive == aValue)
        return;
    FCaseSensitive = aValue;
    // A sorted list is re-sorted under the new rule, with FSorted lowered for the same reason as
    // in SetSorted.
    if (FSorted) {
        FSorted = false;
        Sort();
        FSorted = true;
    }
}

// Sorts indices with a stable sort, so equal items keep their order, then applies the permutation.
// Changing goes out only after every comparison, so a comparison that throws leaves the list
// untouched. Example: order {2, 0, 1} on A B C fills place 0 from C, place 2 from B and place 1
// from the saved A, giving C A B.
void TStringList::SortItems(const std::function<bool(int, int)>& aLess)
{
    if (Count() < 2)
        return;
    std::vector<int> order(static_cast<size_t>(Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), aLess);
    Changing();
    // The order applied in place, cycle by cycle (item k takes the item at
    // order[k]; a place done is marked by order[k] == k), so that sorting
    // takes no second copy of the items and their objects.
    const bool objects = !FObjects.empty();
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == int(start))
            continue;
        const Item item = FItems[start];
        void* object = objects ? FObjects.get(start) : nullptr;
        size_t k = start;
        for (;;) {
            const size_t from = size_t(order[k]);
            order[k] = int(k);
            if (from == start) {
                FItems[k] = item;
                if (objects)
                    FObjects.set(k, object);
                break;
            }
            FItems[k] = FItems[from];
            if (objects)
                FObjects.set(k, FObjects.get(from));
            k = from;
        }
    }
    Changed();
}

void TStringList::Sort()
{
    if (FSorted)
        return; // already in order
    // With the stable sort equal texts keep their current order; duplicates stay whatever the
    // policy.
    SortItems([this](int a, int b) {
        return CompareRefs(Ref(FItems[size_t(a)]), Ref(FItems[size_t(b)])) < 0;
    });
}

// Marks the list sorted, sorting it first unless its items are strictly ascending and then
// applying the duplicate policy; equal neighbours fail the check so the policy sees them. Example:
// A B B under dupIgnore keeps A B.
void TStringList::MakeSorted()
{
    if (FSorted)
        return;
    bool ascending = true;
    if (!FItems.empty()) {
        TextRef previous = Ref(FItems[0]);
        for (size_t i = 1; i < FItems.size() && ascending; ++i) {
            const TextRef current = Ref(FItems[i]);
            ascending = CompareRefs(previous, current) < 0;
            previous = current;
        }
    }
    if (!ascending) {
        SortItems([this](int a, int b) {
            return CompareRefs(Ref(FItems[size_t(a)]), Ref(FItems[size_t(b)])) < 0;
        });
        if (FDuplicates == dupAccept) {
            // Adding puts a text before the equal ones: the latest comes first.
            for (size_t begin = 0; begin < FItems.size();) {
                size_t end = begin + 1;
                while (end < FItems.size() && CompareRefs(Ref(FItems[begin]), Ref(FItems[end])) == 0)
                    ++end;
                // Example: equal texts x1, x2, x3 after the stable sort end as x3, x2, x1.
                std::reverse(FItems.begin() + qsizetype(begin), FItems.begin() + qsizetype(end));
                if (!FObjects.empty())
                    FObjects.reverse(begin, end);
                begin = end;
            }
        } else if (FDuplicates == dupError) {
            // The first equal pair raises; the items keep their new order and the list is not
            // marked sorted.
            for (size_t i = 1; i < FItems.size(); ++i)
                if (CompareRefs(Ref(FItems[i - 1]), Ref(FItems[i])) == 0)
                    throw EStringListError(QStringLiteral("String list does not allow duplicates"));
        } else if (FDuplicates == dupIgnore) {
            // Keeps the first of each run of equal texts, moving kept items and their objects to
            // the front; the dropped texts' footprints go to FReleased under the compaction rule
            // of Release.
            size_t kept = 0;
            qint64 released = 0;
            for (size_t i = 0; i < FItems.size(); ++i) {
                if (kept > 0 && CompareRefs(Ref(FItems[kept - 1]), Ref(FItems[i])) == 0) {
                    released += Footprint(FItems[i]);
                    continue;
                }
                FItems[kept] = FItems[i];
                if (!FObjects.empty())
                    FObjects.set(kept, FObjects.get(i));
                ++kept;
            }
            if (kept < FItems.size()) {
                Changing();
                FItems.resize(kept);
                if (!FObjects.empty())
                    FObjects.resize(kept);
                FReleased += released;
                if (FReleased > 64 * 1024 && FReleased > FNarrow.size() + 2 * FWide.size() - FReleased)
                    Compact();
                Changed();
            }
        }
    }
    FSorted = true;
}

void TStringList::CustomSort(const TStringListSortCompare& aCompare)
{
    if (!aCompare || FSorted)
        return; // a sorted list keeps the order its searches rely on
    // Only a negative result means less. The indices are current positions, which hold because
    // SortItems moves nothing before all comparisons are done.
    SortItems([this, &aCompare](int a, int b) { return aCompare(*this, a, b) < 0; });
}

// --- texts -------------------------------------------------------------------

QString TStringList::Text() const
{
    // Every item, the last included, is followed by CR LF: an empty list gives "" and one empty
    // item gives "\r\n". The first pass reserves the exact length.
    qsizetype length = 0;
    for (const Item& item : FItems)
        length += Ref(item).Size + 2;
    QString result;
    result.reserve(length);
    for (const Item& item : FItems) {
        const TextRef ref = Ref(item);
        if (ref.Wide)
            result.append(ref.Wide, ref.Size);
        else
            result.append(QLatin1StringView(ref.Narrow, ref.Size));
        result.append(QLatin1StringView("\r\n"));
    }
    return result;
}

// Splits on CR LF, a lone CR and a lone LF, with no empty item after a final line end:
// "a\r\nb\r\n" gives a and b, "a\n\n" gives a and an empty item. The unsorted path sends no
// notifications, so callers bracket it in an update.
void TStringList::AppendLines(QStringView aText)
{
    const qsizetype n = aText.size();
    qsizetype lines = 0;
    // The count only sizes the reservations.
    for (qsizetype i = 0; i < n; ++i) {
        if (aText[i] == u'\n' || (aText[i] == u'\r' && (i + 1 >= n || aText[i + 1] != u'\n')))
            ++lines;
    }
    if (FSorted) {
        // A sorted list places each line by its order and policy.
        qsizetype start = 0;
        for (qsizetype i = 0; i <= n; ++i) {
            if (i == n || aText[i] == u'\r' || aText[i] == u'\n') {
                if (i < n || start < n)
                    Add(aText.sliced(start, i - start).toString());
                if (i < n && aText[i] == u'\r' && i + 1 < n && aText[i + 1] == u'\n')
                    ++i;
                start = i + 1;
            }
        }
        return;
    }
    // The blocks are sized for the whole text at once, and what is left
    // over is given back at the end.
    FItems.reserve(FItems.size() + size_t(lines) + 1);
    FNarrow.reserve(FNarrow.size() + n + lines + 1);  // mostly a byte of length a line
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || aText[i] == u'\r' || aText[i] == u'\n') {
            if (i < n || start < n) {
                FItems.push_back(Store(aText.sliced(start, i - start)));
                // An existing object column gets a null entry per new line.
                if (!FObjects.empty())
                    FObjects.push_back(nullptr);
            }
            if (i < n && aText[i] == u'\r' && i + 1 < n && aText[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Room beyond an eighth of the size plus 64 is given back: with 1,000 bytes used, a capacity
    // above 1,189 is squeezed.
    if (FNarrow.capacity() > FNarrow.size() + FNarrow.size() / 8 + 64)
        FNarrow.squeeze();
    if (FWide.capacity() > FWide.size() + FWide.size() / 8 + 64)
        FWide.squeeze();
}

namespace {

// A byte of a Windows-1252 line that needs a look: CR, LF, or a byte of
// 0x80..0x9F (most of which decode beyond U+00FF).
inline bool IsLineEndOrC1(unsigned char aByte)
{
    // (aByte & 0xE0) == 0x80 holds just for 0x80..0x9F, whose top three bits are 100.
    return aByte == '\r' || aByte == '\n' || (aByte & 0xE0) == 0x80;
}

// The first byte from aPos on that IsLineEndOrC1 takes; aSize when none.
qsizetype NextLineEndOrC1(const char* aData, qsizetype aPos, qsizetype aSize)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i topBits = _mm_set1_epi8(char(0xE0));
    const __m128i c1 = _mm_set1_epi8(char(0x80));
    for (; aPos + 16 <= aSize; aPos += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aData + aPos));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                         _mm_cmpeq_epi8(_mm_and_si128(v, topBits), c1));
        const unsigned bits = unsigned(_mm_movemask_epi8(hit));
        if (bits != 0)
            return aPos + std::countr_zero(bits);
    }
#endif
    for (; aPos < aSize; ++aPos)
        if (IsLineEndOrC1(static_cast<unsigned char>(aData[aPos])))
            return aPos;
    return aSize;
}

// The bytes Windows-1252 leaves undefined decode to the code point of the
// same value; every other byte of 0x80..0x9F to a character beyond U+00FF.
inline bool Cp1252DecodesWide(unsigned char aByte)
{
    return aByte >= 0x80 && aByte <= 0x9F && aByte != 0x81 && aByte != 0x8D && aByte != 0x8F
           && aByte != 0x90 && aByte != 0x9D;
}

} // namespace

// Replaces every item and drops all objects in one update, closed again even when storing throws.
void TStringList::SetText(const QString& aText)
{
    BeginUpdate();
    try {
        Clear();
        AppendLines(aText);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// A single empty item is written as two quotes so it reads back as one item, not none. An item is
// quoted when it holds the quote, the delimiter or, unless StrictDelimiter, a blank or control
// character; inner quotes are doubled. Example with ',' and '"': a, b c and say "hi" give a,"b
// c","say ""hi""". Other empty items are written as nothing between delimiters.
QString TStringList::DelimitedText() const
{
    if (Count() == 1 && Ref(FItems[0]).Size == 0)
        return QString(2, FQuoteChar);
    QString result;
    for (int i = 0; i < Count(); ++i) {
        const QString s = Strings(i);
        bool quote = false;
        for (QChar c : s) {
            if (c == FQuoteChar || c == FDelimiter || (!FStrictDelimiter && IsBlankOrControl(c))) {
                quote = true;
                break;
            }
        }
        if (i > 0)
            result += FDelimiter;
        if (quote) {
            QString q = s;
            q.replace(FQuoteChar, QString(2, FQuoteChar));
            result += FQuoteChar + q + FQuoteChar;
        } else {
            result += s;
        }
    }
    return result;
}

// Reads what DelimitedText writes, in one update: a quoted item ends at a single quote, doubled
// quotes reading as one; an unquoted item ends at the delimiter or, unless StrictDelimiter, at a
// blank, so "a b" gives two items. Blanks around items are skipped when not strict, and a
// delimiter at the very end adds an empty item: a, "b ""c""", gives a, b "c" and an empty item.
void TStringList::SetDelimitedText(const QString& aText)
{
    const int n = aText.size();
    auto skipBlanks = [&](int& p) {
        if (!FStrictDelimiter)
            while (p < n && IsBlankOrControl(aText.at(p)))
                ++p;
    };
    BeginUpdate();
    try {
        Clear();
        int p = 0;
        skipBlanks(p);
        while (p < n) {
            QString item;
            if (aText.at(p) == FQuoteChar) {
                // Quoted item: a doubled quote stands for one quote.
                ++p;
                while (p < n) {
                    if (aText.at(p) == FQuoteChar) {
                        if (p + 1 < n && aText.at(p + 1) == FQuoteChar) {
                            item += FQuoteChar;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    item += aText.at(p);
                    ++p;
                }
            } else {
                const int start = p;
                while (p < n && aText.at(p) != FDelimiter
                       && (FStrictDelimiter || !IsBlankOrControl(aText.at(p))))
                    ++p;
                item = aText.mid(start, p - start);
            }
            Add(item);
            skipBlanks(p);
            if (p < n && aText.at(p) == FDelimiter) {
                if (p + 1 == n)
                    Add(QString());
                ++p;
                skipBlanks(p);
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QString TStringList::CommaText() const
{
    // A copy takes the comma settings, leaving the list's own delimiter, quote and strictness as
    // they are.
    TStringList view(*this);
    view.FDelimiter = QLatin1Char(',');
    view.FQuoteChar = QLatin1Char('"');
    view.FStrictDelimiter = false;
    return view.DelimitedText();
}

// Parses with comma, double quote and blanks as separators, then restores the list's three
// settings, after a throw too.
void TStringList::SetCommaText(const QString& aText)
{
    const QChar delimiter = FDelimiter;
    const QChar quote = FQuoteChar;
    const bool strict = FStrictDelimiter;
    FDelimiter = QLatin1Char(',');
    FQuoteChar = QLatin1Char('"');
    FStrictDelimiter = false;
    try {
        SetDelimitedText(aText);
    } catch (...) {
        FDelimiter = delimiter;
        FQuoteChar = quote;
        FStrictDelimiter = strict;
        throw;
    }
    FDelimiter = delimiter;
    FQuoteChar = quote;
    FStrictDelimiter = strict;
}

// --- name=value lines --------------------------------------------------------

QString TStringList::Names(int aIndex) const
{
    const QString& s = Strings(aIndex);
    const int p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString TStringList::ValueFromIndex(int aIndex) const
{
    // Everything after the first separator, so "a=b=c" gives "b=c"; a line without a separator
    // gives an empty value.
    const QString& s = Strings(aIndex);
    const int p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.mid(p + 1) : QString();
}

// An empty value deletes the whole line. Otherwise the line is rebuilt from its name, so "abc"
// with value "x" becomes "=x"; Put refuses this on a sorted list.
void TStringList::SetValueFromIndex(int aIndex, const QString& aValue)
{
    if (aValue.isEmpty()) {
        Delete(aIndex);
        return;
    }
    Put(aIndex, Names(aIndex) + FNameValueSeparator + aValue);
}

QString TStringList::Values(const QString& aName) const
{
    const int i = IndexOfName(aName);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

// An empty value removes the name's line, or does nothing when the name is absent. Only the first
// line with the name is touched.
void TStringList::SetValues(const QString& aName, const QString& aValue)
{
    const int i = IndexOfName(aName);
    if (aValue.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    const QString line = aName + FNameValueSeparator + aValue;
    if (i < 0) {
        Add(line);
    } else if (FSorted) {
        // A sorted list takes the new line at its place in the order.
        BeginUpdate();
        try {
            Delete(i);
            Add(line);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    } else {
        Put(i, line);
    }
}

// Case-sensitive whatever either list's setting; objects and settings are not compared.
bool TStringList::Equals(const TStringList& aOther) const
{
    if (Count() != aOther.Count())
        return false;
    for (int i = 0; i < Count(); ++i) {
        const TextRef a = Ref(FItems[size_t(i)]);
        const TextRef b = aOther.Ref(aOther.FItems[size_t(i)]);
        if (CompareTexts(a.Narrow, a.Wide, a.Size, b.Narrow, b.Wide, b.Size, Qt::CaseSensitive)
            != 0)
            return false;
    }
    return true;
}

QStringList TStringList::ToQStringList() const
{
    QStringList texts;
    texts.reserve(Count());
    for (const Item& item : FItems)
        texts.append(TextOf(item));
    return texts;
}

// --- files and streams -------------------------------------------------------

namespace {

const QByteArray kBomUtf8("\xEF\xBB\xBF", 3);
const QByteArray kBomUtf16Le("\xFF\xFE", 2);
const QByteArray kBomUtf16Be("\xFE\xFF", 2);

QString DecodeUtf16(QByteArrayView aBytes, QStringDecoder::Encoding aEncoding)
{
    QStringDecoder decoder(aEncoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(aBytes);
}

} // namespace

// Takes the encoding from a byte order mark (UTF-8, UTF-16 little- or big-endian) or reads
// Windows-1252, replaces the items and keeps the encoding for saving. Unmarked bytes for an
// unsorted list up to a third of kBlockLimit take the path below, which decodes only wide lines;
// everything else goes through SetText.
void TStringList::LoadFromBytes(const QByteArray& aBytes)
{
    if (!FSorted && !aBytes.startsWith(kBomUtf8) && !aBytes.startsWith(kBomUtf16Le)
        && !aBytes.startsWith(kBomUtf16Be) && aBytes.size() <= kBlockLimit / 3) {
        // Windows-1252 into an unsorted list (a sorted one places each line
        // by its order and policy, below): the bytes become the 8-bit block
        // as they are (shared, not copied); only lines that hold characters
        // beyond U+00FF are decoded, into the 16-bit block (which can't
        // outgrow its offsets below this size, so it is never compacted
        // here: a larger text goes the general way).
        StringListUpdateGuard update(*this);
        Clear();
        ClearItems();  // also what deleted items left in the blocks
        const qsizetype n = aBytes.size();
        // A plain line's Item offset is its start in these bytes; Ref finds its end at the next CR
        // or LF below FLoadedEnd.
        FNarrow = aBytes;
        const char* data = FNarrow.constData();
        // One item per LF plus one for a last line without an end; lone CRs can exceed this,
        // costing the vector a regrowth.
        FItems.reserve(size_t(CountLineFeeds(data, n)) + 1);
        qint64 used = 0;
        qsizetype start = 0;
        qsizetype pos = 0;
        bool wide = false;
        for (;;) {
            // The scan stops at line ends and at bytes 0x80..0x9F; one that Windows-1252 maps
            // beyond U+00FF marks the line wide, and the scan goes on in the same line.
            const qsizetype p = NextLineEndOrC1(data, pos, n);
            if (p < n && data[p] != '\r' && data[p] != '\n') {
                wide |= Cp1252DecodesWide(static_cast<unsigned char>(data[p]));
                pos = p + 1;
                continue;
            }
            // The rule of AppendLines: no empty item after a final line end. A wide line is
            // decoded into the 16-bit block; any other is just its start offset, its bytes added
            // to used.
            if (p < n || start < n) {
                if (wide) {
                    FItems.push_back(Store(Cp1252ToString(QByteArrayView(data + start, p - start))));
                } else {
                    FItems.push_back(Item{quint32(start)});
                    used += p - start;
                }
            }
            if (p == n)
                break;
            pos = p + 1;
            if (data[p] == '\r' && pos < n && data[pos] == '\n')
                ++pos;
            start = pos;
            wide = false;
        }
        // Example: "ab\r\ncd" has 6 bytes, 4 of them in lines, so 2 are released, which is why
        // Footprint leaves a loaded line's end out.
        FReleased = qint64(n) - used;  // line ends and decoded lines
        FLoadedEnd = quint32(n);
        FEncoding = TkvTextEncoding::Ansi;
        return;
    }
    // A big-endian UTF-16 file is recorded as Utf16 too, which ToBytes writes little-endian.
    if (aBytes.startsWith(kBomUtf8)) {
        SetText(QString::fromUtf8(QByteArrayView(aBytes).sliced(3)));
        FEncoding = TkvTextEncoding::Utf8;
    } else if (aBytes.startsWith(kBomUtf16Le)) {
        SetText(DecodeUtf16(QByteArrayView(aBytes).sliced(2), QStringDecoder::Utf16LE));
        FEncoding = TkvTextEncoding::Utf16;
    } else if (aBytes.startsWith(kBomUtf16Be)) {
        SetText(DecodeUtf16(QByteArrayView(aBytes).sliced(2), QStringDecoder::Utf16BE));
        FEncoding = TkvTextEncoding::Utf16;
    } else {
        SetText(Cp1252ToString(aBytes));
        FEncoding = TkvTextEncoding::Ansi;
    }
}

// Reads in the given encoding instead of detecting it: Utf8 skips a UTF-8 mark, Utf16 reads
// little-endian and skips only a little-endian mark, and Ansi bytes with a UTF mark decode the
// mark as Windows-1252 along with the rest.
void TStringList::LoadFromBytes(const QByteArray& aBytes, TkvTextEncoding aEncoding)
{
    QByteArrayView bytes(aBytes);
    switch (aEncoding) {
    case TkvTextEncoding::Ansi:
        if (!aBytes.startsWith(kBomUtf8) && !aBytes.startsWith(kBomUtf16Le) && !aBytes.startsWith(kBomUtf16Be)) {
            LoadFromBytes(aBytes);  // the same without a mark to detect
            return;
        }
        SetText(Cp1252ToString(bytes));
        break;
    case TkvTextEncoding::Utf8:
        SetText(QString::fromUtf8(aBytes.startsWith(kBomUtf8) ? bytes.sliced(3) : bytes));
        break;
    case TkvTextEncoding::Utf16:
        SetText(DecodeUtf16(aBytes.startsWith(kBomUtf16Le) ? bytes.sliced(2) : bytes,
                            QStringDecoder::Utf16LE));
        break;
    }
    FEncoding = aEncoding;
}

// Reads from the stream's current position to its end.
void TStringList::LoadFromStream(QIODevice& aStream)
{
    LoadFromBytes(aStream.readAll());
}

// Reads the whole file into memory; failing to open or to read raises EInOutError with the file
// name and Qt's error text.
static QByteArray ReadWholeFile(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(aFileName, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(aFileName, file.errorString()));
    return bytes;
}

void TStringList::LoadFromFile(const QString& aFileName)
{
    LoadFromBytes(ReadWholeFile(aFileName));
}

void TStringList::LoadFromFile(const QString& aFileName, TkvTextEncoding aEncoding)
{
    LoadFromBytes(ReadWholeFile(aFileName), aEncoding);
}

// Ends each item with CR LF. Utf8 writes the UTF-8 mark first and Utf16 writes little-endian after
// its mark, both from the whole text built first; Ansi writes no mark.
QByteArray TStringList::ToBytes(TkvTextEncoding aEncoding) const
{
    if (aEncoding == TkvTextEncoding::Ansi) {
        // Straight from the blocks, without the text in between: an 8-bit
        // text is its own bytes unless it holds characters of 0x80..0x9F.
        // Room for every character of both blocks and the line ends: at
        // least what is written.
        QByteArray bytes;
        bytes.reserve(FNarrow.size() + FWide.size() + 2 * qsizetype(FItems.size()));
        for (const Item& item : FItems) {
            const TextRef ref = Ref(item);
            // A wide text, or an 8-bit one with a byte of 0x80..0x9F, goes through StringToCp1252,
            // since most of those code points differ from their Windows-1252 byte; other texts are
            // copied as they are.
            if (ref.Wide)
                bytes += StringToCp1252(QStringView(ref.Wide, ref.Size));
            else if (std::none_of(ref.Narrow, ref.Narrow + ref.Size,
                                  [](char c) { return (static_cast<unsigned char>(c) & 0xE0) == 0x80; }))
                bytes.append(ref.Narrow, ref.Size);
            else
                bytes += StringToCp1252(QString::fromLatin1(ref.Narrow, ref.Size));
            bytes.append("\r\n", 2);
        }
        return bytes;
    }
    const QString text = Text();
    switch (aEncoding) {
    case TkvTextEncoding::Utf8:
        return kBomUtf8 + text.toUtf8();
    case TkvTextEncoding::Utf16: {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
        QByteArray bytes = encoder.encode(text);
        return kBomUtf16Le + bytes;
    }
    case TkvTextEncoding::Ansi:
        break;
    }
    return StringToCp1252(text);
}

// Writes in FEncoding, which loading sets, and raises EInOutError when fewer bytes than the whole
// are written.
void TStringList::SaveToStream(QIODevice& aStream) const
{
    const QByteArray bytes = ToBytes(FEncoding);
    if (aStream.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Stream write error. %1").arg(aStream.errorString()));
}

void TStringList::SaveToFile(const QString& aFileName) const
{
    SaveToFile(aFileName, FEncoding);
}

void TStringList::SaveToFile(const QString& aFileName, TkvTextEncoding aEncoding) const
{
    // The result tests false on failure and carries the Reason used in the message.
    const SaveFileResult saved = SaveFileSafely(aFileName, ToBytes(aEncoding));
    if (!saved)
        throw EInOutError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(aFileName, saved.Reason));
}
