#pragma once
// Parts an object makes only when they are first needed.
//
// A record made in a root outside an XML load takes, in its constructor, a
// run of ids in reserve in the order its parts would take them had it made
// them at once, and the edit date of that moment. A part is made on first
// use under its reserved ids (the part, then the objects it makes in its
// constructor) with that edit date, so that every id and the XML are what
// they would be had the record made it at once. A part not made yet writes
// the element of a fresh part under its reserved ids.
//
// A part lives in a DeferredPart: one word that holds either the made part,
// which it owns and frees with its owner, or, while the part is not made,
// the first of the ids it holds in reserve (0 when the owner keeps its ids
// elsewhere). Lenses, coatings, their order options, the sets of price
// matchings and the local formulas of price rows all keep their parts so.
// The rows of a coating's price list, of which a catalogue holds many
// thousands, keep their formula's first id in the slot; the others keep a
// run of ids beside it. The registry renumbers reserved ids through
// references (ForEachReservedObjectId) that it may hold until it is done, so
// an id it is handed must live in a qint64 of its own: an owner that keeps
// an id in the slot moves its ids apart (a coating price row into its block
// of rare values) before it hands them over.
//
// How a part is made is its kind: a class stands for PlainPart<class>,
// which makes it through vynxCreate; a kind of its own (DeferredPartType and
// Make) sets what the part's owner sets on it, e.g. the tag of an id list.

#include "model/core/object_dictionary.h"
#include "model/core/vynx_object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

class QIODevice;

// The slot of a part made on first use, one word long. A made part's
// address is even (objects are aligned to at least two bytes), so a held id
// is kept as 2 * id + 1: ids from -2^62 to 2^62 - 1 fit (CanHold); an owner
// keeps any other id elsewhere or makes the part at once.
template <class T>
class DeferredPart {
public:
    // Not made, holding no id.
    DeferredPart() noexcept = default;
    DeferredPart(const DeferredPart&) = delete;
    DeferredPart& operator=(const DeferredPart&) = delete;
    DeferredPart(DeferredPart&& aOther) noexcept : fWord(std::exchange(aOther.fWord, kNone)) {}
    DeferredPart& operator=(DeferredPart&& aOther) noexcept
    {
        if (this != &aOther)
            Replace(std::exchange(aOther.fWord, kNone));
        return *this;
    }
    // Takes the part, as reset(aPart).
    DeferredPart& operator=(std::unique_ptr<T>&& aPart) noexcept
    {
        reset(std::move(aPart));
        return *this;
    }
    ~DeferredPart() { Replace(kNone); }

    bool Made() const noexcept { return (fWord & 1) == 0; }
    // The part; nullptr while not made.
    T* get() const noexcept { return Made() ? reinterpret_cast<T*>(static_cast<std::uintptr_t>(fWord)) : nullptr; }
    T& operator*() const noexcept { return *get(); }
    T* operator->() const noexcept { return get(); }
    explicit operator bool() const noexcept { return Made(); }
    friend bool operator==(const DeferredPart& aSlot, std::nullptr_t) noexcept { return !aSlot.Made(); }

    // The id held while the part is not made; 0 once it is.
    qint64 HeldId() const noexcept { return Made() ? 0 : static_cast<qint64>(fWord) >> 1; }
    static constexpr bool CanHold(qint64 aId) noexcept { return aId >= kLowestId && aId <= kHighestId; }
    // Frees a made part and holds the id (which the slot can hold).
    void Hold(qint64 aId) noexcept
    {
        Q_ASSERT(CanHold(aId));
        Replace((static_cast<quint64>(aId) << 1) | 1);
    }
    // Frees a made part: not made, holding no id.
    void reset() noexcept { Replace(kNone); }
    // Takes the part (nullptr: as reset()).
    void reset(std::unique_ptr<T> aPart) noexcept
    {
        static_assert(alignof(T) >= 2, "the low bit of a part's address marks a held id");
        T* part = aPart.release();
        Replace(part != nullptr ? static_cast<quint64>(reinterpret_cast<std::uintptr_t>(part)) : kNone);
    }

private:
    static constexpr quint64 kNone = 1;
    static constexpr qint64 kLowestId = -(qint64(1) << 62);
    static constexpr qint64 kHighestId = (qint64(1) << 62) - 1;
    // As unique_ptr::reset: the slot holds the new word before the old part
    // goes, so that the part's destructor finds its owner without it.
    void Replace(quint64 aWord) noexcept
    {
        T* old = get();
        fWord = aWord;
        if (old != nullptr) {
            static_assert(sizeof(T) > 0, "a part is freed where its class is complete");
            delete old;
        }
    }
    quint64 fWord = kNone;
};
static_assert(sizeof(DeferredPart<TCustomVynxObject>) == sizeof(qint64), "a slot is one word");

template <class T>
struct PlainPart {
    using DeferredPartType = T;
    static std::unique_ptr<T> Make(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent, bool aWithId)
    {
        return vynxCreate<T>(aRoot, aParent, aWithId);
    }
};

template <class X, class = void>
struct PartKindOf {
    using Kind = PlainPart<X>;
};
template <class X>
struct PartKindOf<X, std::void_t<typename X::DeferredPartType>> {
    using Kind = X;
};
// The kind of a kind or of a class, and the class of the part.
template <class X>
using PartKind = typename PartKindOf<X>::Kind;
template <class X>
using PartOf = typename PartKind<X>::DeferredPartType;

// A fresh part of the kind without root: its tag, and the pattern whose
// element a part not made yet writes.
template <class X>
PartOf<X>& PartPattern()
{
    thread_local const std::unique_ptr<PartOf<X>> pattern = PartKind<X>::Make(nullptr, nullptr, false);
    return *pattern;
}

template <class X>
bool IsPartTag(const QString& aElement)
{
    return vynxSameTag(aElement, PartPattern<X>().xmlTagName());
}

// A part of the kind made now in the owner's root, under the ids (the
// part, then the objects it makes in its constructor) and with the edit date.
template <class X>
std::unique_ptr<PartOf<X>> MakePartUnder(TCustomVynxObject* aOwner, std::span<const qint64> aIds,
                                         TDateTime aEditDate)
{
    std::unique_ptr<PartOf<X>> part = PartKind<X>::Make(aOwner->Rootvyn6Dataobject(), aOwner, false);
    part->TakeReservedIds(aIds, aEditDate);
    return part;
}

// The part, made now under its reserved ids when it is not made yet.
template <class X>
PartOf<X>* MadePart(DeferredPart<PartOf<X>>& aPart, TCustomVynxObject* aOwner, std::span<const qint64> aIds,
                    TDateTime aEditDate)
{
    if (!aPart)
        aPart.reset(MakePartUnder<X>(aOwner, aIds, aEditDate));
    return aPart.get();
}

// The same, the part's ids from aFirst on in the owner's reserved run.
template <class X, size_t N>
PartOf<X>* MadePart(DeferredPart<PartOf<X>>& aPart, TCustomVynxObject* aOwner, const std::array<qint64, N>& aIds,
                    size_t aFirst, TDateTime aEditDate)
{
    return MadePart<X>(aPart, aOwner, std::span<const qint64>(aIds).subspan(aFirst), aEditDate);
}

// The same with the reserved ids asked for only when the part is made (a
// made part is reached often while reading).
template <class X, class Ids>
    requires std::is_invocable_v<Ids>
PartOf<X>* MadePart(DeferredPart<PartOf<X>>& aPart, TCustomVynxObject* aOwner, Ids&& aIds, size_t aFirst,
                    TDateTime aEditDate)
{
    if (aPart)
        return aPart.get();
    return MadePart<X>(aPart, aOwner, aIds(), aFirst, aEditDate);
}

// The element that a part made from the pattern (a part without root)
// under the ids and with the edit date writes.
inline void WritePatternPart(QIODevice& aStream, TCustomVynxObject& aPattern, std::span<const qint64> aIds,
                             TDateTime aEditDate)
{
    aPattern.TakeReservedIds(aIds, aEditDate);
    aPattern.SaveToXmlStream(aStream);
}

// The element of the part; a part not made yet writes that of a fresh one
// under its reserved ids.
template <class X>
void WritePart(QIODevice& aStream, const PartOf<X>* aPart, std::span<const qint64> aIds, TDateTime aEditDate)
{
    if (aPart)
        aPart->SaveToXmlStream(aStream);
    else
        WritePatternPart(aStream, PartPattern<X>(), aIds, aEditDate);
}

// Takes a run of aCount ids from the root's registry for parts made later
// (the first of them; 0 for aCount 0).
inline qint64 ReserveObjectIdRun(TvynxObjectDictionary& aDictionary, int aCount)
{
    qint64 first = 0;
    for (int k = 0; k < aCount; ++k) {
        const qint64 id = aDictionary.NextObjectId();
        aDictionary.SetLastObjectId(id);
        if (k == 0)
            first = id;
    }
    return first;
}

// The ids a record holds in reserve as a run from aBase (all 0 for none),
// or, once the registry has renumbered them, those in aApart.
template <size_t N>
std::array<qint64, N> ReservedIdsOf(qint64 aBase, const std::optional<std::array<qint64, N>>* aApart)
{
    if (aApart != nullptr && *aApart)
        return **aApart;
    std::array<qint64, N> ids{};
    if (aBase != 0)
        for (size_t k = 0; k < N; ++k)
            ids[k] = aBase + qint64(k);
    return ids;
}

// One part's slots in a record's reserved run.
struct ReservedSlot {
    bool Made;
    int First;
    int Count;
};

// Hands the registry the reserved ids of the parts not made yet. The
// registry may hold on to them until it has renumbered them all, so they
// stand apart from then on: aApart() gives the record's place for them.
template <size_t N, class Apart>
void VisitReservedIds(qint64 aBase, std::optional<std::array<qint64, N>>* aKnownApart, Apart aApart,
                      std::initializer_list<ReservedSlot> aSlots, const std::function<void(qint64&)>& aVisit)
{
    if (aBase == 0 && !(aKnownApart != nullptr && *aKnownApart))
        return;
    bool allMade = true;
    for (const ReservedSlot& slot : aSlots)
        allMade = allMade && slot.Made;
    if (allMade)
        return;
    std::optional<std::array<qint64, N>>& apart = aApart();
    if (!apart)
        apart = ReservedIdsOf<N>(aBase, nullptr);
    for (const ReservedSlot& slot : aSlots)
        if (!slot.Made)
            for (int k = 0; k < slot.Count; ++k)
                aVisit((*apart)[size_t(slot.First + k)]);
}
