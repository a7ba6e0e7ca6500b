#pragma once
// A price lookup that writes nothing. While one runs on a root, the lookups
// that would append a missing price row (a lens or coating price looked up
// with creation, as the price calculation asks for its source rows) append
// none: they answer a stand-in row instead, a row of the same keys that no
// list holds, takes no id and is freed when the lookup ends. A stand-in
// prices as the appended row would (price 0, priced by the formula group),
// so a read-only lookup answers what the lookup with creation answers and
// leaves the model as it was: no row, no id. Rows kept as records and parts
// made on first use may be made as their objects meanwhile, which the model
// saves no differently.
//
// Caches that keep rows do not keep stand-ins (they are gone when the
// lookup ends); rows of the model a read-only lookup finds they keep. Read-only lookups nest; the model is used on the GUI thread
// only.

#include <QString>
#include <map>
#include <memory>
#include <utility>

class TCustomVynxObject;
class Tvyn6Dataobject;

class ReadOnlyLookup {
public:
    explicit ReadOnlyLookup(const Tvyn6Dataobject* aRoot);
    ~ReadOnlyLookup();
    ReadOnlyLookup(const ReadOnlyLookup&) = delete;
    ReadOnlyLookup& operator=(const ReadOnlyLookup&) = delete;

    // The read-only lookup running on the root, nullptr when none.
    static ReadOnlyLookup* Running(const Tvyn6Dataobject* aRoot);
    // Whether the row is a stand-in of a read-only lookup running now (a
    // cache may keep any other row a read-only lookup finds).
    static bool IsStandIn(const TCustomVynxObject* aRow);

    // The stand-in of a list for the key, nullptr when none was made yet.
    TCustomVynxObject* StandIn(const void* aList, const QString& aKey) const;
    // Keeps the stand-in until the lookup ends.
    TCustomVynxObject* KeepStandIn(const void* aList, const QString& aKey, std::unique_ptr<TCustomVynxObject> aRow);

private:
    const Tvyn6Dataobject* fRoot;
    ReadOnlyLookup* fOuter;
    std::map<std::pair<const void*, QString>, std::unique_ptr<TCustomVynxObject>> fStandIns;
};
