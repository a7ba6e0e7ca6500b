/*
 * Out-of-line answers to the build switch and the throw of CacheDisagrees.
 */
#include "model/core/cache_check.h"

bool CacheChecksBuiltIn()
{
    return kCheckCaches;
}

void RaiseCacheDisagrees(const char* aCache)
{
    throw CacheDisagrees(QStringLiteral("Cache disagrees with the data: ") + QString::fromUtf8(aCache));
}
