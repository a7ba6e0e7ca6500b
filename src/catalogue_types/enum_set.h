#pragma once
// A small value set over an enumeration or a byte range, in the manner of the
// Pascal set types the stored data was designed with: members are integers
// 0..Count-1, values outside that range are never members.

#include <bitset>
#include <cstddef>
#include <initializer_list>

template <typename E, std::size_t Count>
class TvynxEnumSet {
public:
    constexpr TvynxEnumSet() = default;
    TvynxEnumSet(std::initializer_list<E> aMembers)
    {
        for (E m : aMembers)
            Include(m);
    }

    static constexpr std::size_t Capacity() { return Count; }

    bool Contains(E aValue) const
    {
        const long long i = static_cast<long long>(aValue);
        return i >= 0 && i < static_cast<long long>(Count) && fBits.test(static_cast<std::size_t>(i));
    }
    void Include(E aValue)
    {
        const long long i = static_cast<long long>(aValue);
        if (i >= 0 && i < static_cast<long long>(Count))
            fBits.set(static_cast<std::size_t>(i));
    }
    void Exclude(E aValue)
    {
        const long long i = static_cast<long long>(aValue);
        if (i >= 0 && i < static_cast<long long>(Count))
            fBits.reset(static_cast<std::size_t>(i));
    }
    void Clear() { fBits.reset(); }
    bool IsEmpty() const { return fBits.none(); }
    std::size_t Size() const { return fBits.count(); }

    TvynxEnumSet operator|(const TvynxEnumSet& aOther) const
    {
        TvynxEnumSet r;
        r.fBits = fBits | aOther.fBits;
        return r;
    }
    TvynxEnumSet operator&(const TvynxEnumSet& aOther) const
    {
        TvynxEnumSet r;
        r.fBits = fBits & aOther.fBits;
        return r;
    }
    TvynxEnumSet operator-(const TvynxEnumSet& aOther) const
    {
        TvynxEnumSet r;
        r.fBits = fBits & ~aOther.fBits;
        return r;
    }
    bool Intersects(const TvynxEnumSet& aOther) const { return (fBits & aOther.fBits).any(); }
    bool operator==(const TvynxEnumSet& aOther) const { return fBits == aOther.fBits; }
    bool operator!=(const TvynxEnumSet& aOther) const { return fBits != aOther.fBits; }

private:
    std::bitset<Count> fBits;
};
