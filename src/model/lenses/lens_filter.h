#pragma once
// The filter of lens choice lists, the non-owning lens list that every lens
// query fills, and its sort orders.
//
// The TJ9 parts of the filter (focal groups, material properties, lens
// groups) name their entries by id: the group lists belong to the TJ9
// catalogue groups.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/designation_sets.h"
#include "base/date_tools.h"

#include <QList>
#include <QStringList>

class TStringList;
class Tvyn6DataGlas;
struct TvynxGlasBulkEditData;

enum Tvyn6DataGlasListeSortOption : quint8 {
    soNoSort,
    soSortByGlasCode,
    soSortByBezeichnung,
    soSortByCustomSortOrder,
};

struct Tvyn6DataGlasFilterRec {
    Tvyn6EinmehrstaerkenSet Rm2EinMehrstaerken;
    // Focal-group ids; empty = any.
    QList<int> Tj9EinMehrstaerken;
    Tvyn6MaterialSet Rm2Material;
    // Material-property ids; empty = any.
    QList<int> Tj9Material;
    // Only lenses without any TJ9 lens group.
    bool OhneTj9LensGroup = false;
    // Lens-group ids of which the lens must have one; empty = any.
    QList<int> Tj9LensGroups;
    // 0 = any.
    double BrechungsIndex = 0;
    // 0 = any.
    TDateTime Lieferdatum = 0;
    TVyn6LagerglasFilter LagerglasFilter = lgfAlleGlaeser;
    // Codes 1 to leave out.
    QStringList OhneGlasEDV;
    Tvyn6DataGlasListeSortOption Sortierung = soNoSort;
    // Empty = any.
    QString Suchbegriff;
    TBezeichnungsNrSet SucheInBezeichnungNr;
    TBezeichnungsNrSet SucheInGlasCodeNr;
    bool UseSpaceSeparatedFilterstring = true;
    // Empty = any.
    TvynxQuickIndexSet QuickIndex;

    Tvyn6DataGlasFilterRec() { Clear(); }
    // All six focal types, the materials Silikat to Trivex (not emegal),
    // designation and code numbers 1..10, the space flag set, the rest empty.
    void Clear();

    static Tvyn6DataGlasFilterRec create();
    static Tvyn6DataGlasFilterRec create(const Tvyn6EinmehrstaerkenSet& aRm2EinMehrstaerken,
                                         const Tvyn6MaterialSet& aRm2Material);
    static Tvyn6DataGlasFilterRec create(const Tvyn6MaterialSet& aMaterial,
                                         const Tvyn6EinmehrstaerkenSet& aEinMehrstaerken, double aBrechungsIndex,
                                         const QString& aFilterstring,
                                         const TVyn6SuchFilteroptionenBezeichnungCode& aSuchFilteroptionen,
                                         bool aUseSpaceSeparatedFilterstring);
    static Tvyn6DataGlasFilterRec createTj9Material(const QList<int>& aTj9Material);
    static Tvyn6DataGlasFilterRec createTj9LensGroups(const QList<int>& aTj9LensGroups);

    // Designation numbers 1, 2, 3 of the options set; code number 1 when
    // EdvCode1 is set.
    void SetFromaSuchFilteroptionen(const TVyn6SuchFilteroptionenBezeichnungCode& aSuchFilteroptionen);
    // True when the list is empty or holds the id.
    bool ContainsTj9Material(int aMaterialEigenschaftId) const;
    bool ContainsTj9EinMehrstaerken(int aFocalGroupId) const;
    // True when the filter's list is empty or shares an id with the given ones.
    bool ContainsTj9LensGroup(const QList<int>& aLensgroupIds) const;
};

// A non-owning list of lenses; duplicates are possible unless an operation
// says otherwise.
class Tvyn6DataGlasSimpleList : public QList<Tvyn6DataGlas*> {
public:
    using QList<Tvyn6DataGlas*>::QList;

    void Assign(const QList<Tvyn6DataGlas*>& aSource);
    // Appends each source lens that the list does not yet hold.
    void AddItems(const QList<Tvyn6DataGlas*>& aSource);
    // Removes the first occurrence of each source lens.
    void RemoveItems(const QList<Tvyn6DataGlas*>& aSource);
    // Keeps the lenses that the source also holds, in the list's own order.
    void IntersectItems(const QList<Tvyn6DataGlas*>& aSource);

    // soNoSort keeps the order; by code 1, long designation 1 (ASCII case
    // ignored) or CustomSortOrderId. Another value raises the
    // unhandled-case error.
    void SortBy(Tvyn6DataGlasListeSortOption aSortOption);
    void SortByGlasCode() { SortBy(soSortByGlasCode); }
    void SortByBezeichnung() { SortBy(soSortByBezeichnung); }

    void GlasCodesToStrings(TStringList& aStrings, int aGlasCodeIndex) const;
    void GlasCodesToStrings(TStringList& aStrings) const { GlasCodesToStrings(aStrings, 1); }
    QStringList GlasCodesAsArray() const;
    QList<Tvyn6DataGlas*> AsArray() const { return *this; }
    void SetMarkerFarbe(quint32 aMarkerFarbe);
    void AssignBulkEditData(const TvynxGlasBulkEditData& aData);
};
