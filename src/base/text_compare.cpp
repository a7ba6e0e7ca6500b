#include "base/text_compare.h"

#include <algorithm>

namespace {

char16_t AsciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

} // namespace

int CompareTextAscii(QStringView aA, QStringView aB)
{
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
    return aA.size() == aB.size() && CompareTextAscii(aA, aB) == 0;
}

bool StartsWithTextAscii(QStringView aText, QStringView aPrefix)
{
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
    return aText.toString().toCaseFolded();
}
