#pragma once
// Key-to-count maps: counting occurrences and testing set membership.
// Text keys compare exactly (with case). Counts may reach 0 or go negative and
// stay stored; Exists asks for a count above 0.

#include "base/string_list.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>

template <class T>
class TkvDataCount {
public:
    TkvDataCount() = default;
    virtual ~TkvDataCount() = default;

    void Clear() { fData.clear(); }

    // The key's count plus the increment; the key is created when absent.
    void IncCount(const T& aKey, int aIncValue)
    {
        int& count = fData[aKey];
        count = int(quint32(count) + quint32(aIncValue)); // wraps instead of overflowing
    }
    void IncCount(const T& aKey) { IncCount(aKey, 1); }
    void DecCount(const T& aKey) { IncCount(aKey, -1); }

    int Count(const T& aKey) const { return fData.value(aKey, 0); }
    void Remove(const T& aKey) { fData.remove(aKey); }
    bool Exists(const T& aKey) const { return Count(aKey) > 0; }
    int KeyCount() const { return int(fData.size()); }

    // Clear, then IncCount for every element.
    void LoadFromArray(const QList<T>& aArray)
    {
        Clear();
        for (const T& key : aArray)
            IncCount(key);
    }

    // The keys in the map's own (unspecified) order.
    QList<T> KeyToArray() const { return fData.keys(); }
    // The keys sorted with the class's key comparison.
    QList<T> KeyToArraySorted() const
    {
        QList<T> keys = KeyToArray();
        std::stable_sort(keys.begin(), keys.end(),
                         [this](const T& a, const T& b) { return CompareKeys(a, b) < 0; });
        return keys;
    }
    // The keys whose count lies between the bounds, inclusive.
    QList<T> KeyToArrayWhereCountInRange(int aCountFrom, int aCountTo) const
    {
        QList<T> keys;
        for (auto it = fData.cbegin(); it != fData.cend(); ++it)
            if (it.value() >= aCountFrom && it.value() <= aCountTo)
                keys.append(it.key());
        return keys;
    }
    void KeyToList(QList<T>& aList) const { aList = KeyToArray(); }

    // Clears the list and adds "key" + separator + count per key, in the
    // order of KeyToArraySorted.
    virtual void KeyAndCountToStrings(TStringList& aStrings, const QString& aSeparator) const = 0;

protected:
    // The key order of KeyToArraySorted; the base reports every pair as equal.
    virtual int CompareKeys(const T& aA, const T& aB) const
    {
        Q_UNUSED(aA);
        Q_UNUSED(aB);
        return 0;
    }

    QHash<T, int> fData;
};

class TkvStringCount : public TkvDataCount<QString> {
public:
    using TkvDataCount<QString>::KeyToList;
    // Clears the list and adds the keys.
    void KeyToList(TStringList& aList) const;
    void KeyAndCountToStrings(TStringList& aStrings, const QString& aSeparator) const override;

protected:
    // Exact code-unit order, so that sorted keys come out the same every time.
    int CompareKeys(const QString& aA, const QString& aB) const override;
};

class TkvIntegerCount : public TkvDataCount<int> {
public:
    void KeyAndCountToStrings(TStringList& aStrings, const QString& aSeparator) const override;
    // The smallest / largest key; with no keys RaiseKvException
    // ("TkvIntegerCount.LowNr" / "TkvIntegerCount.HighNr", "0 Elemente").
    int LowNr() const;
    int HighNr() const;

protected:
    int CompareKeys(const int& aA, const int& aB) const override;
};
