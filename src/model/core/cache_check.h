#pragma once
// Checked caches. Built with the CMake option LPL_CHECK_CACHES, every answer a
// cache of the model gives is computed again without the cache, and the two
// must agree; when they differ, CacheDisagrees is raised with the cache's
// name. Without the option the checks compile to nothing.
//
// A cache that is only a hint (its answer is any one the search accepts, as
// the code lookups that keep the lens or coating last found) is checked by
// the search accepting it.

#include "base/exceptions.h"

class CacheDisagrees : public EkvException {
public:
    using EkvException::EkvException;
};

// The switch is set for the libraries that keep caches only (the data model
// and the layout engine), so that everything built on them compiles the same
// with and without it; code outside them asks CacheChecksBuiltIn().
#ifdef LPL_CHECK_CACHES
constexpr bool kCheckCaches = true;
#else
constexpr bool kCheckCaches = false;
#endif

// Whether the data model was built with its caches checked.
bool CacheChecksBuiltIn();

[[noreturn]] void RaiseCacheDisagrees(const char* aCache);

// Raises CacheDisagrees naming aCache unless aCached equals what aRecompute()
// gives; in a build without the check, nothing.
template <class T, class Recompute>
inline void CheckCacheHit(const char* aCache, const T& aCached, Recompute&& aRecompute)
{
    if constexpr (kCheckCaches) {
        if (!(aCached == aRecompute()))
            RaiseCacheDisagrees(aCache);
    }
}

// The same for a hint: aAccepted() says whether the cached answer is one the
// search without the cache accepts.
template <class Accepted>
inline void CheckCacheHint(const char* aCache, Accepted&& aAccepted)
{
    if constexpr (kCheckCaches) {
        if (!aAccepted())
            RaiseCacheDisagrees(aCache);
    }
}
