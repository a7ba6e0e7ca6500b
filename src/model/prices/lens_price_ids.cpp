// The lens price list's id bookkeeping: the ids of records kept as offsets
// from a base id (implied while they run on), found and renumbered for the
// registry.
#include "model/prices/lens_prices.h"

#include "catalogue_rules/tj9/lens_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "model/coatings/coating_list.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/core/read_only_lookup.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/price_designations.h"
#include "model/prices/price_groups.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_calc.h"
#include "pricing/local_formulas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;


bool Tvyn6DataGlasPreisListe::IdOffsetOf(qint64 aId, quint32& aOffset) const
{
    if (!fIdBaseSet || aId < fIdBase || aId - fIdBase > qint64(std::numeric_limits<quint32>::max()))
        return false;
    aOffset = quint32(aId - fIdBase);
    return true;
}


void Tvyn6DataGlasPreisListe::WriteOutIdOffsets() const
{
    if (!IdsImplied())
        return;
    fIdOffsetTable = std::make_unique<std::vector<quint32>>(fRows.size());
    for (size_t i = 0; i < IdOffsets().size(); ++i)
        IdOffsets()[i] = quint32(kIdSpan * i);
    fIdsAscending = true;
}


void Tvyn6DataGlasPreisListe::ImplyIdsWhereTheyRun()
{
    if (IdsImplied())
        return;
    if (fRows.empty()) {
        fIdOffsetTable.reset();
        return;
    }
    // The offset the run gives row 0 (as a shift of the base), fixed by the
    // first record.
    bool first = true;
    qint64 shift = 0;
    for (size_t i = 0; i < fRows.size(); ++i) {
        if (fRows[i].Made())
            continue;
        const qint64 run = qint64(IdOffsets()[i]) - qint64(kIdSpan) * qint64(i);
        if (first) {
            shift = run;
            first = false;
        } else if (run != shift || !ImpliedOffsetFits(i)) {
            return;
        }
    }
    if (!ImpliedOffsetFits(fRows.size() - 1))
        return;
    fIdBase += shift;
    fIdOffsetTable.reset();
}


int Tvyn6DataGlasPreisListe::FindRecordById(qint64 aId) const
{
    quint32 offset = 0;
    if (!IdOffsetOf(aId, offset))
        return -1;
    if (IdsImplied()) {
        const size_t index = offset / kIdSpan;
        return offset % kIdSpan == 0 && index < fRows.size() && !fRows[index].Made() ? int(index) : -1;
    }
    if (!fIdsAscending) {
        // Renumbering or a move may have changed the order: the made rows'
        // offsets follow the record before them again, and the order holds
        // when the records' offsets ascend.
        qint64 previous = -1;
        bool ascending = true;
        for (size_t i = 0; i < fRows.size(); ++i) {
            if (fRows[i].Made()) {
                IdOffsets()[i] = quint32(std::max<qint64>(previous, 0));
            } else {
                ascending = ascending && qint64(IdOffsets()[i]) > previous;
                previous = IdOffsets()[i];
            }
        }
        fIdsAscending = ascending;
    }
    if (fIdsAscending) {
        for (auto it = std::lower_bound(IdOffsets().begin(), IdOffsets().end(), offset);
             it != IdOffsets().end() && *it == offset; ++it) {
            const size_t index = size_t(it - IdOffsets().begin());
            if (!fRows[index].Made())
                return int(index);
        }
        return -1;
    }
    for (size_t i = 0; i < fRows.size(); ++i)
        if (!fRows[i].Made() && IdOffsets()[i] == offset)
            return int(i);
    return -1;
}


TCustomVynxObject* Tvyn6DataGlasPreisListe::MakeObjectForRecordId(qint64 aId)
{
    const int index = FindRecordById(aId);
    return index >= 0 ? MakeObject(index) : nullptr;
}


void Tvyn6DataGlasPreisListe::ForEachRecordId(const std::function<void(qint64&)>& aVisit)
{
    // The registry may keep the references until it has written new ids
    // (RecordIdsVisited): they point into a table that stays till then.
    size_t records = 0;
    for (const LensPriceRecord& row : fRows)
        records += row.Made() ? 0 : 1;
    fVisitedIds.reset();
    if (records == 0)
        return;
    fVisitedIds = std::make_unique_for_overwrite<qint64[]>(records);
    size_t k = 0;
    for (size_t i = 0; i < fRows.size(); ++i)
        if (!fRows[i].Made())
            fVisitedIds[k++] = fIdBase + IdOffsetAt(i);
    for (size_t i = 0; i < records; ++i)
        aVisit(fVisitedIds[i]);
}


void Tvyn6DataGlasPreisListe::RecordIdsVisited()
{
    if (!fVisitedIds)
        return;
    const std::unique_ptr<qint64[]> ids = std::move(fVisitedIds);
    // The ids still (or again) run on from the first row: implied.
    bool run = true;
    qint64 runBase = 0;
    size_t k = 0;
    for (size_t i = 0; i < fRows.size() && run; ++i) {
        if (fRows[i].Made())
            continue;
        const qint64 id = ids[k++];
        if (k == 1)
            runBase = id - qint64(kIdSpan) * qint64(i);
        run = ImpliedOffsetFits(i) && id == runBase + qint64(kIdSpan) * qint64(i);
    }
    if (run && ImpliedOffsetFits(fRows.size() - 1)) {
        fIdBase = runBase;
        fIdBaseSet = true;
        fIdOffsetTable.reset();
        return;
    }
    // The lowest id is the new base; a record too far above it (not after a
    // renumbering, which keeps the ids close) is made as its object.
    qint64 base = std::numeric_limits<qint64>::max();
    k = 0;
    for (const LensPriceRecord& row : fRows)
        if (!row.Made())
            base = std::min(base, ids[k++]);
    fIdBase = base;
    fIdBaseSet = true;
    // The made rows' offsets are set again by FindRecordById.
    fIdOffsetTable = std::make_unique<std::vector<quint32>>(fRows.size());
    k = 0;
    for (size_t i = 0; i < fRows.size(); ++i) {
        if (fRows[i].Made())
            continue;
        const qint64 id = ids[k++];
        quint32 offset = 0;
        if (IdOffsetOf(id, offset))
            IdOffsets()[i] = offset;
        else
            MakeObjectAt(int(i), id);
    }
    fIdsAscending = false;
}
