#pragma once
// A list of (text, value) pairs that sorts by the text, ignoring ASCII case.
// The sort direction is descending after creation; setting
// SortdirectionAscending to a new value sorts the list again at once.

#include "base/exceptions.h"
#include "base/string_list.h"

#include <QList>
#include <QString>

#include <algorithm>

template <class T>
class TkvStringValuePairList {
public:
    struct TPair {
        QString Key;
        T Value;
    };

    TkvStringValuePairList() = default;
    virtual ~TkvStringValuePairList() = default;

    void AddPair(const QString& aString, const T& aValue) { fData.append(TPair{aString, aValue}); }
    int Count() const { return int(fData.size()); }
    void Clear() { fData.clear(); }

    // An index outside 0..Count-1 raises EArgumentOutOfRangeException.
    const QString& StringItem(int aIndex) const { return fData.at(Checked(aIndex)).Key; }
    void SetStringItem(int aIndex, const QString& aValue) { fData[Checked(aIndex)].Key = aValue; }
    const T& ValueItem(int aIndex) const { return fData.at(Checked(aIndex)).Value; }
    void SetValueItem(int aIndex, const T& aValue) { fData[Checked(aIndex)].Value = aValue; }

    bool SortdirectionAscending() const { return FSortdirectionAscending; }
    void SetSortdirectionAscending(bool aValue)
    {
        if (FSortdirectionAscending == aValue)
            return;
        FSortdirectionAscending = aValue;
        Sort();
    }

    // By the texts ignoring ASCII case, in the current direction; pairs with
    // equal texts keep their order.
    void Sort()
    {
        const bool ascending = FSortdirectionAscending;
        std::stable_sort(fData.begin(), fData.end(), [ascending](const TPair& a, const TPair& b) {
            const int c = CompareTextAscii(a.Key, b.Key);
            return ascending ? c < 0 : c > 0;
        });
    }

private:
    int Checked(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= Count())
            throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
        return aIndex;
    }

    QList<TPair> fData;
    bool FSortdirectionAscending = false;
};

class TkvStringIntegerPairList : public TkvStringValuePairList<int> {
};
