#pragma once
// A cache whose entries hold while the root's lookup change count
// (lookup_changes.h) stays where it was when they were kept. An entry kept
// at another count is stale: it is not answered and is overwritten in
// place, so a count that moves empties nothing and the cache allocates only
// for keys it has not seen. (Emptying the caches at each new count made
// every lookup after an edit free and allocate three hash tables: a coating
// price looked up after a lookup change took about half as long once the
// caches kept their tables, see bench/price_lookup_bench.cpp.)
//
// Stale entries stay until the cache ends: at most one for each key ever
// looked up, as many as a cache that never goes stale holds.

#include <QHash>
#include <QtGlobal>

template <class Key, class Value>
class CountedCache {
public:
    // The value kept for the key at this count; nullptr when none.
    const Value* Find(const Key& aKey, quint64 aCount) const
    {
        const auto it = fEntries.constFind(aKey);
        return it != fEntries.constEnd() && it->At == aCount ? &it->Kept : nullptr;
    }
    const Value& Keep(const Key& aKey, quint64 aCount, const Value& aValue)
    {
        Entry& entry = fEntries[aKey];
        entry.At = aCount;
        entry.Kept = aValue;
        return entry.Kept;
    }
    void Clear() { fEntries.clear(); }

private:
    struct Entry {
        quint64 At = 0;
        Value Kept{};
    };
    QHash<Key, Entry> fEntries;
};
