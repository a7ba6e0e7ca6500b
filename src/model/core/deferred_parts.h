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
// How a part is made is its kind: a class stands for PlainPart<class>,
// which makes it through vynxCreate; a kind of its own (DeferredPartType and
// Make) sets what the part's owner sets on it, e.g. the tag of an id list.

#include "model/core/object_dictionary.h"
#include "model/core/vynx_object.h"

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>

class QIODevice;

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

// The part, made now under its reserved ids when it is not made yet.
template <class X, size_t N>
PartOf<X>* MadePart(std::unique_ptr<PartOf<X>>& aPart, TCustomVynxObject* aOwner, const std::array<qint64, N>& aIds,
                    size_t aFirst, TDateTime aEditDate)
{
    if (!aPart) {
        std::unique_ptr<PartOf<X>> part = PartKind<X>::Make(aOwner->Rootvyn6Dataobject(), aOwner, false);
        part->TakeReservedIds(std::span(aIds).subspan(aFirst), aEditDate);
        aPart = std::move(part);
    }
    return aPart.get();
}

// The same with the reserved ids asked for only when the part is made (a
// made part is reached often while reading).
template <class X, class Ids>
    requires std::is_invocable_v<Ids>
PartOf<X>* MadePart(std::unique_ptr<PartOf<X>>& aPart, TCustomVynxObject* aOwner, Ids&& aIds, size_t aFirst,
                    TDateTime aEditDate)
{
    if (aPart)
        return aPart.get();
    return MadePart<X>(aPart, aOwner, aIds(), aFirst, aEditDate);
}

// The element of the part; a part not made yet writes that of a fresh one
// under its reserved ids.
template <class X>
void WritePart(QIODevice& aStream, const PartOf<X>* aPart, std::span<const qint64> aIds, TDateTime aEditDate)
{
    if (aPart) {
        aPart->SaveToXmlStream(aStream);
        return;
    }
    PartOf<X>& pattern = PartPattern<X>();
    pattern.TakeReservedIds(aIds, aEditDate);
    pattern.SaveToXmlStream(aStream);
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
