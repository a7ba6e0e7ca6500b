#pragma once
// Free routines over string lists and text arrays: creating sorted lists,
// copying, filtering, removing, comparing contents and joining.
//
// Searches use the list's own comparison (without regard to case unless the
// list is case-sensitive); the routines never change that setting. Routines
// that add or remove more than one text bracket the change with
// BeginUpdate/EndUpdate.

#include "base/string_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// A new, empty, sorted list that allows duplicates.
std::unique_ptr<TStringList> CreateSortedStringList();
// A new, empty, sorted list that silently ignores a text it already holds.
std::unique_ptr<TStringList> CreateSortedStringListIgnoreDup();

bool IsSortedStringList(const TStringList* aStrings);
bool IsValidStringIndex(int aIndex, const TStringList& aStrings);
QString StringAtOrEmpty(const TStringList& aStrings, int aIndex);

// Clears the target and adds all texts (with their objects) of the source.
// Raises "AssignStrings -> aDest = nil" / "AssignStrings -> aSource = nil".
void AssignStrings(TStringList* aDest, const TStringList* aSource);
void AssignStringsFromArray(TStringList* aDest, const QStringList& aTexts);
void OpenArrayToStrings(const QStringList& aTexts, TStringList& aStrings);
void AppendStringsFromArray(const QStringList& aTexts, TStringList& aStrings);

// Each text followed by CR LF.
QString StringArrayToText(const QStringList& aTexts);
// The texts joined by the separator, empty texts skipped.
QString StringsToSeparatedText(const TStringList& aStrings, const QString& aSeparator);
// The list's text without trailing blanks and line breaks, the inner line
// breaks replaced by the separator.
QString StringsToLine(const TStringList& aStrings, const QString& aSeparator);
// Clears the list and adds the decimal numbers from min(a, b) to max(a, b).
void FillIntegerRange(TStringList& aStrings, int aA, int aB);
// Clears the target and adds the source texts that contain the filter without
// regard to case (every text for an empty filter).
void FilterStrings(const TStringList& aSource, TStringList& aTarget, const QString& aFilter);

// The index of the first text equal to aText without regard to case; when
// missing and aAdd is set, the text is added and its index returned; else -1.
int IndexOfTextOrAdd(TStringList& aStrings, const QString& aText, bool aAdd);
// Inserts at the top; a sorted or empty list gets the text added instead.
void InsertFirstString(TStringList& aStrings, const QString& aText);
// An empty first text unless the first text already is empty.
void EnsureEmptyFirstString(TStringList& aStrings);
// Adds aCount empty texts; a negative count raises "AddEmptyString -> aCount: n".
void AddEmptyString(TStringList& aStrings, int aCount);
void DeleteEmptyStrings(TStringList& aStrings);
// Removes every occurrence of the text (by the list's comparison).
void DeleteStringFromStrings(const QString& aText, TStringList& aStrings);

// For each text of aOther, removes one occurrence from aStrings.
void RemoveStrings(TStringList& aStrings, const TStringList& aOther);
void RemoveStringsOfText(TStringList& aStrings, const QString& aText);
void RemoveStringsOfArray(TStringList& aStrings, const QStringList& aTexts);
// Removes every text that aOther lacks.
void KeepCommonStrings(TStringList& aStrings, const TStringList& aOther);
// Walking aStrings from its end, moves every text that aKeep lacks (every text
// when aKeep is nil) to the end of aTarget, so aTarget receives them in
// reverse order. Objects move with their texts.
void MoveStringsNotInList(TStringList& aStrings, TStringList& aTarget, const TStringList* aKeep);

// False for an empty aTexts; with aAll, every text of aTexts is in aStrings,
// otherwise any is.
bool StringsFoundInList(const TStringList& aTexts, const TStringList& aStrings, bool aAll);
// Same count, and every text of each list is found in the other.
bool SameStringsAnyOrder(const TStringList& aA, const TStringList& aB);
// Same count and, as sorted lists, equal item by item without regard to case.
bool SameStringsContent(const TStringList& aA, const TStringList& aB);

class TkvSameContent {
public:
    // Both lists must be sorted (else raises); equal counts and texts equal at
    // every index without regard to case.
    static bool SameSortedStrings(const TStringList& aStringListA, const TStringList& aStringListB);
};

// The same values with the same multiplicities, in any order.
bool SameIntegerContent(const QList<int>& aA, const QList<int>& aB);
