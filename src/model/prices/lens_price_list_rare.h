#pragma once
// What few lens price lists need (Tvyn6DataGlasPreisListe::Rare): shared by
// the files of the list's storage and lookups.

#include "model/prices/lens_prices.h"
#include "model/prices/prescription_index.h"

#include <memory>
#include <vector>

struct Tvyn6DataGlasPreisListe::Rare {
    std::vector<TDateTime> MoreDates;
    // Row numbers by hash of their key, -1 for a free slot; a power of two
    // in size, at most half full.
    std::vector<qint32> Index;
    int IndexCount = -1;
    // The read-only lookup's rows by prescription, emptied with the index
    // (made by the first read-only lookup).
    std::unique_ptr<PrescriptionIndex> Prescriptions;
};
