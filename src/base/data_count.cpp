/*
 * Fills string lists from the counting maps declared in the header and supplies the key orders
 * behind KeyToArraySorted: exact case-sensitive text comparison and numeric order for integers.
 * The list fillers clear the target first and do their work inside one update bracket, and LowNr
 * and HighNr scan every key because the hash keeps no order.
 */
#include "base/data_count.h"

#include "base/exceptions.h"

void TkvStringCount::KeyToList(TStringList& aList) const
{
    StringListUpdateGuard update(aList);
    aList.Clear();
    for (const QString& key : KeyToArray())
        aList.Add(key);
}

void TkvStringCount::KeyAndCountToStrings(TStringList& aStrings, const QString& aSeparator) const
{
    StringListUpdateGuard update(aStrings);
    aStrings.Clear();
    // Sorted keys make the text output repeat exactly between runs, e.g. keys "b"=2 and "a"=1 with
    // separator "=" give "a=1" then "b=2".
    for (const QString& key : KeyToArraySorted())
        aStrings.Add(key + aSeparator + QString::number(Count(key)));
}

int TkvStringCount::CompareKeys(const QString& aA, const QString& aB) const
{
    return QString::compare(aA, aB, Qt::CaseSensitive);
}

void TkvIntegerCount::KeyAndCountToStrings(TStringList& aStrings, const QString& aSeparator) const
{
    StringListUpdateGuard update(aStrings);
    aStrings.Clear();
    for (int key : KeyToArraySorted())
        aStrings.Add(QString::number(key) + aSeparator + QString::number(Count(key)));
}

int TkvIntegerCount::CompareKeys(const int& aA, const int& aB) const
{
    return aA < aB ? -1 : (aA > aB ? 1 : 0);
}

int TkvIntegerCount::LowNr() const
{
    if (fData.isEmpty())
        RaiseKvException(QStringLiteral("TkvIntegerCount.LowNr"), QStringLiteral("0 Elemente"));
    return *std::min_element(fData.keyBegin(), fData.keyEnd());
}

int TkvIntegerCount::HighNr() const
{
    if (fData.isEmpty())
        RaiseKvException(QStringLiteral("TkvIntegerCount.HighNr"), QStringLiteral("0 Elemente"));
    return *std::max_element(fData.keyBegin(), fData.keyEnd());
}
