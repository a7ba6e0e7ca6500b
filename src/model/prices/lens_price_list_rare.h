#pragma once
// What few lens price lists need (Tvyn6DataGlasPreisListe::Rare): shared by
// the files of the list's storage and lookups.

#include "model/prices/lens_prices.h"

#include <vector>

struct Tvyn6DataGlasPreisListe::Rare {
    std::vector<TDateTime> MoreDates;
    // Row numbers by hash of their key, -1 for a free slot; a power of two
    // in size, at most half full.
    std::vector<qint32> Index;
    int IndexCount = -1;
};
