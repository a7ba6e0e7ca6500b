#pragma once
// The read-only lens price lookup's index (Tvyn6DataGlasPreisListe::
// PriceForPrescription): for each prescription a lens's price list was asked
// for, what the lookup found apart from the prices: the diameter priced, the
// stored row that prices it (or that none does), its groups and whether the
// cylinder lay beyond the tabulated groups. A lookup that finds an entry
// prices its row and surcharges at once and skips the search through the
// effect ranges, price groups and row index.
//
// A cache, not model data: the list keeps it beside its row index, and it
// holds only while neither moves. It is emptied whenever the list's row
// index is built, extended or given back (rows added, removed, moved or
// re-keyed), and an entry answers only at the root's lookup change count it
// was kept at (effect ranges, price groups, delivery ranges, designations,
// lens codes: lookup_changes.h). Rows the read-only lookup stands in for are
// not kept (the stand-in ends with the lookup); the prices themselves are
// never kept, they are read from the row on each lookup. In the cache-check
// build every hit is searched again without the index and must agree.
//
// Measured (bench/price_query_bench.cpp: PriceQuery on an opened document
// of 3,000 lenses, the generator's sample prescriptions, warm; medians of
// five runs on a busy machine, ours / one hash lookup of the same run): a
// lens price took 100x a hash lookup without the index (21.7 us / 262 ns
// wall time under load; about 2 us on a quiet machine) and 40x with it
// (5.4 us / 182 ns), a gain of 2.5x. (The coating price, 150x before, is
// helped by the coating caches keeping rows a read-only lookup finds, not
// by this index.)

#include "catalogue_types/diameter.h"
#include "model/core/counted_cache.h"

#include <QHashFunctions>
#include <cmath>

// A prescription as a lens price list is asked for it.
struct PrescriptionKey {
    double Sph = 0;
    double Cyl = 0;
    double Add = 0;
    int Dm1 = 0;
    int Dm2 = 0;
    bool Elliptisch = false;
    int PreisbezeichnungsId = 0;
    int Lieferbereichsindex = 0;

    // False for a value no key can hold (NaN never equals itself).
    bool Keyable() const { return !std::isnan(Sph) && !std::isnan(Cyl) && !std::isnan(Add); }
    bool operator==(const PrescriptionKey&) const = default;
};

inline size_t qHash(const PrescriptionKey& aKey, size_t aSeed = 0)
{
    // +0.0 for -0.0: keys that compare equal hash alike.
    return qHashMulti(aSeed, aKey.Sph + 0.0, aKey.Cyl + 0.0, aKey.Add + 0.0, aKey.Dm1, aKey.Dm2, aKey.Elliptisch,
                      aKey.PreisbezeichnungsId, aKey.Lieferbereichsindex);
}

// What the lookup found for a prescription, the prices aside.
struct PrescriptionRow {
    // The diameter whose rows price (a smaller diameter's main diameter).
    Tvyn6Durchmesser Diameter;
    // The stored row, -1 when no row prices.
    int Row = -1;
    int SphGroup = -1;
    int CylGroup = -1;
    // The row is the one at the cylinder limit (the cylinder surcharge
    // applies).
    bool BeyondCylinder = false;
    // A stand-in row prices (never kept: it tells such a search, made again
    // in a check, from one that found no row).
    bool StandIn = false;

    bool operator==(const PrescriptionRow& aOther) const
    {
        return Diameter.Dm1() == aOther.Diameter.Dm1() && Diameter.Dm2() == aOther.Diameter.Dm2()
               && Diameter.Elliptisch() == aOther.Diameter.Elliptisch() && Row == aOther.Row
               && SphGroup == aOther.SphGroup && CylGroup == aOther.CylGroup
               && BeyondCylinder == aOther.BeyondCylinder && StandIn == aOther.StandIn;
    }
};

class PrescriptionIndex {
public:
    // The row kept for the prescription at this lookup change count;
    // nullptr when none.
    const PrescriptionRow* Find(const PrescriptionKey& aKey, quint64 aCount) const
    {
        return fRows.Find(aKey, aCount);
    }
    void Keep(const PrescriptionKey& aKey, quint64 aCount, const PrescriptionRow& aRow)
    {
        if (aKey.Keyable() && !aRow.StandIn)
            fRows.Keep(aKey, aCount, aRow);
    }

private:
    CountedCache<PrescriptionKey, PrescriptionRow> fRows;
};
