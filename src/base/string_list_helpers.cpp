/*
 * Helpers built on TStringList's own Add, Delete, IndexOf, Assign and AddStrings. They create
 * sorted lists, copy texts in and out, join texts into one string, filter and remove texts, and
 * compare the contents of two lists. Routines that change a list several times hold a
 * StringListUpdateGuard for the whole change. Searches go through the list's IndexOf or
 * CompareStrings, so they follow its case rule. IndexOfTextOrAdd and SameSortedStrings instead use
 * SameTextUnicode, which compares without regard to case.
 */
#include "base/string_list_helpers.h"
#include "base/text_compare.h"

#include "base/conversions.h"
#include "base/exceptions.h"

#include <algorithm>

std::unique_ptr<TStringList> CreateSortedStringList()
{
    return std::make_unique<TStringList>(true, dupAccept);
}

std::unique_ptr<TStringList> CreateSortedStringListIgnoreDup()
{
    return std::make_unique<TStringList>(true, dupIgnore);
}

bool IsSortedStringList(const TStringList* aStrings)
{
    return aStrings != nullptr && aStrings->Sorted();
}

bool IsValidStringIndex(int aIndex, const TStringList& aStrings)
{
    return aIndex >= 0 && aIndex < aStrings.Count();
}

QString StringAtOrEmpty(const TStringList& aStrings, int aIndex)
{
    // An index outside 0..Count()-1, negative ones included, gives an empty QString instead of the
    // list's index error.
    return IsValidStringIndex(aIndex, aStrings) ? aStrings[aIndex] : QString();
}

void AssignStrings(TStringList* aDest, const TStringList* aSource)
{
    // Both pointers are checked before Assign clears aDest, so a null source leaves the target as
    // it was.
    if (aDest == nullptr)
        throw EkvException(QStringLiteral("AssignStrings -> aDest = nil"));
    if (aSource == nullptr)
        throw EkvException(QStringLiteral("AssignStrings -> aSource = nil"));
    aDest->Assign(*aSource);
}

void AssignStringsFromArray(TStringList* aDest, const QStringList& aTexts)
{
    CheckArgumentNotNil(aDest, QStringLiteral("AssignStringsFromArray"), QStringLiteral("aDest"));
    aDest->Assign(aTexts);
}

void OpenArrayToStrings(const QStringList& aTexts, TStringList& aStrings)
{
    aStrings.Assign(aTexts);
}

void AppendStringsFromArray(const QStringList& aTexts, TStringList& aStrings)
{
    aStrings.AddStrings(aTexts);
}

QString StringArrayToText(const QStringList& aTexts)
{
    QString result;
    // Every text gets its own CR LF, the last one included: {"a"} gives "a\r\n", and an empty
    // array gives "".
    for (const QString& s : aTexts)
        result += s + TStringList::LineBreak();
    return result;
}

QString StringsToSeparatedText(const TStringList& aStrings, const QString& aSeparator)
{
    return JoinArraySkipEmpty(aStrings.ToQStringList(), aSeparator);
}

QString StringsToLine(const TStringList& aStrings, const QString& aSeparator)
{
    // Text ends every line with CR LF, so the trailing ones are trimmed first; otherwise the
    // result would end with a separator. With separator ";", {"a","b"} becomes "a\r\nb\r\n", then
    // "a\r\nb", then "a;b".
    QString text = TrimTrailingLineBreaks(TrimRightBlanks(aStrings.Text()));
    return text.replace(TStringList::LineBreak(), aSeparator);
}

void FillIntegerRange(TStringList& aStrings, int aA, int aB)
{
    // The bounds are widened to 64 bits so that `i <= to` still ends when aB is INT_MAX. For
    // example, (3, 1) adds "1", "2", "3". On a sorted list the numbers sort as texts, so 1..10
    // gives "1", "10", "2", and so on.
    const qint64 from = std::min(aA, aB);
    const qint64 to = std::max(aA, aB);
    StringListUpdateGuard update(aStrings);
    aStrings.Clear();
    for (qint64 i = from; i <= to; ++i)
        aStrings.Add(QString::number(i));
}

void FilterStrings(const TStringList& aSource, TStringList& aTarget, const QString& aFilter)
{
    StringListUpdateGuard update(aTarget);
    aTarget.Clear();
    for (const QString& s : aSource)
        if (EmptyOrContainsText(s, aFilter))
            aTarget.Add(s);
}

int IndexOfTextOrAdd(TStringList& aStrings, const QString& aText, bool aAdd)
{
    // A linear scan with SameTextUnicode, independent of the list's CaseSensitive setting. On a
    // sorted list, the added text's index is its sorted place, which need not be the end.
    for (int i = 0; i < aStrings.Count(); ++i)
        if (SameTextUnicode(aStrings[i], aText))
            return i;
    return aAdd ? aStrings.Add(aText) : -1;
}

void InsertFirstString(TStringList& aStrings, const QString& aText)
{
    // A sorted list refuses Insert, so the text goes to its sorted place instead. On an empty
    // list, Add and Insert(0) give the same result.
    if (aStrings.Sorted() || aStrings.IsEmpty())
        aStrings.Add(aText);
    else
        aStrings.Insert(0, aText);
}

void EnsureEmptyFirstString(TStringList& aStrings)
{
    if (aStrings.IsEmpty() || !aStrings[0].isEmpty())
        InsertFirstString(aStrings, QString());
}

void AddEmptyString(TStringList& aStrings, int aCount)
{
    if (aCount < 0)
        throw EkvException(QStringLiteral("AddEmptyString -> aCount: ") + QString::number(aCount));
    StringListUpdateGuard update(aStrings);
    for (int i = 0; i < aCount; ++i)
        aStrings.Add(QString());
}

void DeleteEmptyStrings(TStringList& aStrings)
{
    StringListUpdateGuard update(aStrings);
    // Because the empty text sorts first, deleting index 0 until the first text is non-empty
    // removes every empty text.
    if (aStrings.Sorted()) {
        // Empty texts sort first.
        while (!aStrings.IsEmpty() && aStrings[0].isEmpty())
            aStrings.Delete(0);
        return;
    }
    // Walking backwards keeps the indexes that are still to be visited valid after each Delete.
    for (int i = aStrings.Count() - 1; i >= 0; --i)
        if (aStrings[i].isEmpty())
            aStrings.Delete(i);
}

void DeleteStringFromStrings(const QString& aText, TStringList& aStrings)
{
    StringListUpdateGuard update(aStrings);
    for (int i = aStrings.Count() - 1; i >= 0; --i)
        if (aStrings.CompareStrings(aStrings[i], aText) == 0)
            aStrings.Delete(i);
}

void RemoveStrings(TStringList& aStrings, const TStringList& aOther)
{
    if (aStrings.IsEmpty() || aOther.IsEmpty())
        return;
    // The work is done on a copy with the same settings, and the result is then assigned back.
    // IndexOf finds one occurrence per text of aOther, so {"a","a","b"} minus {"a"} leaves
    // {"a","b"}.
    TStringList copy(aStrings);
    for (const QString& s : aOther) {
        const int i = copy.IndexOf(s);
        if (i >= 0)
            copy.Delete(i);
    }
    aStrings.Assign(copy);
}

void RemoveStringsOfText(TStringList& aStrings, const QString& aText)
{
    TStringList lines;
    lines.SetText(aText);
    RemoveStrings(aStrings, lines);
}

void RemoveStringsOfArray(TStringList& aStrings, const QStringList& aTexts)
{
    RemoveStrings(aStrings, TStringList(aTexts));
}

void KeepCommonStrings(TStringList& aStrings, const TStringList& aOther)
{
    StringListUpdateGuard update(aStrings);
    // Walking backwards keeps the indexes that are still to be visited valid after each Delete.
    for (int i = aStrings.Count() - 1; i >= 0; --i)
        if (aOther.IndexOf(aStrings[i]) < 0)
            aStrings.Delete(i);
}

void MoveStringsNotInList(TStringList& aStrings, TStringList& aTarget, const TStringList* aKeep)
{
    // Adding to the list being walked while deleting from it would revisit and move the same
    // items.
    if (&aStrings == &aTarget)
        return; // nothing can move onto itself
    StringListUpdateGuard update(aStrings);
    StringListUpdateGuard updateTarget(aTarget);
    for (int i = aStrings.Count() - 1; i >= 0; --i) {
        const QString s = aStrings[i];
        if (aKeep == nullptr || aKeep->IndexOf(s) < 0) {
            aTarget.AddObject(s, aStrings.Objects(i));
            aStrings.Delete(i);
        }
    }
}

bool StringsFoundInList(const TStringList& aTexts, const TStringList& aStrings, bool aAll)
{
    if (aTexts.IsEmpty())
        return false;
    // The loop stops at the first answer. With aAll, texts {"a","b"} against {"A"} give false at
    // "b". Without aAll, they give true at "a".
    for (const QString& s : aTexts) {
        const bool found = aStrings.IndexOf(s) >= 0;
        if (aAll && !found)
            return false;
        if (!aAll && found)
            return true;
    }
    return aAll;
}

bool SameStringsAnyOrder(const TStringList& aA, const TStringList& aB)
{
    if (aA.Count() != aB.Count())
        return false;
    // Only membership is checked, both ways, after the counts agree. So {"a","a","b"} and
    // {"a","b","b"} count as the same.
    return std::all_of(aA.begin(), aA.end(), [&](const QString& s) { return aB.IndexOf(s) >= 0; })
        && std::all_of(aB.begin(), aB.end(), [&](const QString& s) { return aA.IndexOf(s) >= 0; });
}

bool SameStringsContent(const TStringList& aA, const TStringList& aB)
{
    if (aA.Count() != aB.Count())
        return false;
    if (aA.Sorted() && aB.Sorted())
        return TkvSameContent::SameSortedStrings(aA, aB);
    // Copies that are sorted with duplicates accepted bring equal texts to the same positions,
    // whatever the order of the input lists. The texts are passed as a QStringList, so objects are
    // not copied.
    TStringList a(true, dupAccept);
    TStringList b(true, dupAccept);
    a.AddStrings(aA.ToQStringList());
    b.AddStrings(aB.ToQStringList());
    return TkvSameContent::SameSortedStrings(a, b);
}

bool TkvSameContent::SameSortedStrings(const TStringList& aStringListA, const TStringList& aStringListB)
{
    const QString routine = QStringLiteral("TkvSameContent.SameSortedStrings");
    if (!aStringListA.Sorted())
        RaiseKvException(routine, QStringLiteral("aStringListA.sorted fehlerhaft"));
    if (!aStringListB.Sorted())
        RaiseKvException(routine, QStringLiteral("aStringListB.sorted fehlerhaft"));
    if (aStringListA.Count() != aStringListB.Count())
        return false;
    // The counts are already equal, so a pairwise comparison by index decides the result.
    for (int i = 0; i < aStringListA.Count(); ++i)
        if (!SameTextUnicode(aStringListA[i], aStringListB[i]))
            return false;
    return true;
}

bool SameIntegerContent(const QList<int>& aA, const QList<int>& aB)
{
    if (aA.size() != aB.size())
        return false;
    // The lists are copied and sorted so that equal multisets compare equal: {1,2,2} and {2,1,2}
    // both become {1,2,2}.
    QList<int> a = aA;
    QList<int> b = aB;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}
