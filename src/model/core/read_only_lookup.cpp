#include "model/core/read_only_lookup.h"

#include "model/core/vynx_object.h"

namespace {

// The innermost read-only lookup of the thread.
thread_local ReadOnlyLookup* tInnermost = nullptr;

} // namespace

ReadOnlyLookup::ReadOnlyLookup(const Tvyn6Dataobject* aRoot) : fRoot(aRoot), fOuter(tInnermost)
{
    tInnermost = this;
}

ReadOnlyLookup::~ReadOnlyLookup()
{
    // The stand-ins leave their lists' children before the lookup ends.
    fStandIns.clear();
    tInnermost = fOuter;
}

ReadOnlyLookup* ReadOnlyLookup::Running(const Tvyn6Dataobject* aRoot)
{
    // A null root never matches.
    for (ReadOnlyLookup* lookup = tInnermost; lookup != nullptr; lookup = lookup->fOuter)
        if (lookup->fRoot == aRoot && aRoot != nullptr)
            return lookup;
    return nullptr;
}

bool ReadOnlyLookup::IsStandIn(const TCustomVynxObject* aRow)
{
    if (aRow == nullptr)
        return false;
    for (const ReadOnlyLookup* lookup = tInnermost; lookup != nullptr; lookup = lookup->fOuter)
        for (const auto& kept : lookup->fStandIns)
            if (kept.second.get() == aRow)
                return true;
    return false;
}

TCustomVynxObject* ReadOnlyLookup::StandIn(const void* aList, const QString& aKey) const
{
    const auto it = fStandIns.find({aList, aKey});
    return it != fStandIns.end() ? it->second.get() : nullptr;
}

TCustomVynxObject* ReadOnlyLookup::KeepStandIn(const void* aList, const QString& aKey,
                                               std::unique_ptr<TCustomVynxObject> aRow)
{
    // A second row for the same list and key replaces and frees the first.
    auto& kept = fStandIns[{aList, aKey}];
    kept = std::move(aRow);
    return kept.get();
}
