/*
 * Applies the two case-insensitive rules. The ASCII routines fold a-z by hand and compare code
 * units; the Unicode routines hand the work to QStringView's case-insensitive operations. The two
 * key builders map each character the way their comparison does, so a key can stand in for the
 * text in a hash or a sort.
 */
#include "base/text_compare.h"

#include <algorithm>

namespace {

// Only a-z move down by 32 to A-Z; every other unit, including Latin-1 letters such as "ä", stays
// as it is.
char16_t AsciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

} // namespace

int CompareTextAscii(QStringView aA, QStringView aB)
{
    // Compares the common prefix unit by unit. When that prefix is equal, the shorter text sorts
    // first: "ab" against "AbC" folds equal over two units, then 2 < 3 gives -1.
    const qsizetype n = std::min(aA.size(), aB.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = AsciiUpper(aA[i].unicode());
        const char16_t b = AsciiUpper(aB[i].unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    return aA.size() == aB.size() ? 0 : (aA.size() < aB.size() ? -1 : 1);
}

bool SameTextAscii(QStringView aA, QStringView aB)
{
    // The size test rejects texts of different lengths before the loop runs.
    return aA.size() == aB.size() && CompareTextAscii(aA, aB) == 0;
}

bool StartsWithTextAscii(QStringView aText, QStringView aPrefix)
{
    // A prefix longer than the text fails the size test, so left() always cuts exactly
    // aPrefix.size() units.
    return aText.size() >= aPrefix.size() && SameTextAscii(aText.left(aPrefix.size()), aPrefix);
}

QString AsciiCaseKey(QStringView aText)
{
    QString key = aText.toString();
    for (QChar& c : key)
        c = QChar(AsciiUpper(c.unicode()));
    return key;
}

int CompareTextUnicode(QStringView aA, QStringView aB)
{
    return aA.compare(aB, Qt::CaseInsensitive);
}

bool SameTextUnicode(QStringView aA, QStringView aB)
{
    return aA.compare(aB, Qt::CaseInsensitive) == 0;
}

bool ContainsTextUnicode(QStringView aText, QStringView aSearch)
{
    return aText.contains(aSearch, Qt::CaseInsensitive);
}

bool StartsWithTextUnicode(QStringView aText, QStringView aPrefix)
{
    return aText.startsWith(aPrefix, Qt::CaseInsensitive);
}

bool EndsWithTextUnicode(QStringView aText, QStringView aSuffix)
{
    return aText.endsWith(aSuffix, Qt::CaseInsensitive);
}

QString UnicodeCaseKey(QStringView aText)
{
    // Each character folded on its own, as the comparison folds it (so equal
    // keys and SameTextUnicode agree); 7-bit text without a table look-up.
    QString key(aText.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    const char16_t* in = reinterpret_cast<const char16_t*>(aText.data());
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            // In the 7-bit branch only A-Z fold, down to lower case, which is what Unicode folding
            // gives for these characters.
            out[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, in[i + 1]));
            out[i] = QChar::highSurrogate(folded);
            out[i + 1] = QChar::lowSurrogate(folded);
            ++i;
        } else {
            // Lone surrogates and all other units outside 7-bit are folded one by one, and the
            // result is cut back to 16 bits.
            out[i] = char16_t(QChar::toCaseFolded(char32_t(c)));
        }
    }
    return key;
}
