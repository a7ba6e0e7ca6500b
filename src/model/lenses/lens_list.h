#pragma once
// The root's list of all lenses ("GLL"), its lookups, code and name lists,
// filters, custom order and list-wide maintenance.
//
// The code lookup keeps a map from the searched text (trailing blanks
// removed) to the index of the lens last found for it. It is only a hint:
// every hit is checked (index in range, the lens's code of the requested
// number still matching), so the map is never cleared when the list
// changes; a miss asks the code index and refreshes the entry. With
// duplicate codes the lens found therefore depends on what was looked up
// before (the cached lens when it matches, else the first in list order).
//
// The code index maps, per code number, each code (ASCII case folded) to the
// first lens in list order that has it. It is made at the first lookup of
// that number and dropped whenever the list's items or order change or a
// lens of the list changes a code, so a lookup never walks the list.
//
// Custom order: every lens has a CustomSortOrderId, kept as 0..n-1 by
// renumbering after each change while the list may re-sort. A bulk add
// (BeginBulkAdd/EndBulkAdd) puts new lenses at the end in the order they
// were added and renumbers once at the end.

#include "base/text_hash.h"
#include "base/string_list.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/data_access_records.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/diameter.h"
#include "model/core/model_services.h"
#include "model/core/vynx_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_filter.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <array>
#include <memory>

class Tvyn6DataAdresse;
class Tvyn6EdvCodeBezeichnungList;
class Tvyn7DataCombinationTree;
struct Tvyn6DataOrderOptionsRm2ZuweisungRecData;

class Tvyn6DataGlasliste : public TVynxObjectListOf<Tvyn6DataGlas> {
public:
    Tvyn6DataGlasliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);
    ~Tvyn6DataGlasliste() override;

    // A new lens with an object id, appended.
    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("GLL"); }
    QString ItemTagName() const override { return QStringLiteral("GL"); }
    TCustomVynxObject* AddItemFromXml() override { return AddGlas(); }
    // Re-sorting is suspended while the lenses are read and runs once at the
    // list's end tag.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // A lens first leaves the combination rules and every deliverability
    // set (addresses, product and export groups), then the list.
    int Remove(TCustomVynxObject* aObject) override;

    // ---- making lenses ----
    // AddItem, then CustomSortOrderId := 100000 (the end of the custom order).
    Tvyn6DataGlas* AddGlas();
    // Between these, AddGlas does not renumber; EndBulkAdd renumbers once.
    // Pairs nest.
    void BeginBulkAdd();
    void EndBulkAdd();
    // A copy of the template under new codes and long designations; raises
    // for missing or existing codes and names and then changes nothing.
    Tvyn6DataGlas* AddGlasMitVorlage(const Tvyn6DataGlas& aVorlageGlas, const QStringList& aEdvCodesNeu,
                                     const QStringList& aBezeichnungenNeu,
                                     TKombinationenKopieren aKombinationenKopieren,
                                     TLieferbarkeitKopieren aLieferbarkeitKopieren);
    bool NewLensCodeIsValid(const QString& aEdvCode, int aBezeichnungsNr) const;
    bool NewLensNameIsValid(const QString& aname, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;

    bool CustomSortOrderIdCanResort() const { return fCustomSortOrderIdCanResort; }
    void SetCustomSortOrderIdCanResort(bool aValue) { fCustomSortOrderIdCanResort = aValue; }

    // ---- lookups ----
    // For every lens in list order, the lens that the root's pricing lookup
    // gives for its code number 1 (surrounding blanks cut): the first lens
    // with that code, so a code several lenses share gives the first of them
    // each time. A lens whose code gives none (empty, or only another lens's
    // code with blanks) adds nothing.
    QList<Tvyn6DataGlas*> LensesOfOwnCodes() const;
    Tvyn6DataGlas* GlasObjectByEdvCode(const QString& aEdvCode, int aBezeichnungsNr) const;
    // Numbers of the set in ascending order; the first lens found.
    Tvyn6DataGlas* GlasObjectByEdvCode(const QString& aEdvCode, const TBezeichnungsNrSet& aBezeichnungsNrSet) const;
    // The first lens whose long or short designation (by aLangKurz) of the
    // number equals the name (ASCII case ignored); nullptr for an empty name.
    Tvyn6DataGlas* GlasObjectByName(const QString& aBezeichnung, int aBezeichnungsNr,
                                    TBezeichnungLangKurz aLangKurz) const;
    Tvyn6DataGlas* GlasObjectByNameCommercial(const QString& aBezeichnung, int aBezeichnungsNr) const;
    Tvyn6DataGlas* GlasObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int IndexByObject(const Tvyn6DataGlas* aObject) const { return IndexOf(aObject); }
    bool GlasEdvCodeExists(const QString& aEdvCode, int aBezeichnungsNr) const;
    bool GlasNameExists(const QString& aBezeichnung, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    bool GlasNameCommercialExists(const QString& aBezeichnung, int aBezeichnungsNr) const;
    QString GlasnameByEdvCode(const QString& aEdvCode, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    QString GlasEdvCodeByName(const QString& aBezeichnung, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    QString GlasEdvCode123ByEdvCode(const QString& aEdvCode, int aIndex,
                                    TBezeichnung123Order aStufenweiseAbwaerts) const;
    // emEinstaerken / emSilikat when no lens has the code.
    Tvyn6Einmehrstaerken EinMehrstaerkenFromGlasEdv(const QString& aGlasEdv) const;
    Tvyn6Material MaterialFromGlasEdv(const QString& aGlasEdv) const;
    Tvyn6Durchmesser GetKleinsterDurchmesser(const QString& aEdvCode, bool KeinSonderlieferbereich,
                                             bool RefradatenVerwenden, double aSph, double aCyl, double aAdd,
                                             double aprisma) const;
    // A cleared record when no lens has the code.
    TvynxDataAccessLens AsDataAccessLens(const QString& aLensCode) const;

    // ---- code and name lists ----
    void AlleGlasEdvCodesToStrings(TStringList& aStrings) const;
    void AlleGlasEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring, const Tvyn6MaterialSet& aMaterial,
                                   const Tvyn6EinmehrstaerkenSet& aEinMehrstaerken, const QString& OhneGlasEDV,
                                   TDateTime aLieferdatum, const QString& aSuchbegriff) const;
    // By CustomSortOrderId (of equal ids the later lens first); with a
    // template only codes it holds.
    void AlleGlasEdvCodesToStringsCustomOrder(TStringList& aStrings, const TStringList* aEdvVorlage) const;
    void AlleGlasnamenToStringsNurOnlineBestellbare(TStringList& aStrings, TBezeichnungLangKurz aLangKurz) const;
    void AlleEdvCodeToStringsNurMarkeEco(TStringList& aStrings, const QList<Tvyn6MarkeEco>& aMarkeEcoSet) const;
    void GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen, TBezeichnungLangKurz aLangKurz,
                               bool aSorted) const;
    QString GlasEDVListeToGlasNamenListe(const QString& aEdvList, bool aSorted) const;
    void GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen, TStringList& aEdvCodes) const;
    // "code padded to 6, blank, name" (or "???").
    void GlasEdvCodesLeerNamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasEdvLeerNamen,
                                           bool aSorted) const;
    // "code TAB name" per name.
    void BezeichnungToEdvCodeTabBezeichnung(const TStringList& aBezeichnungen,
                                            TStringList& aEdvCodeTabBezeichnungen) const;
    // Code 1 and long designation 1 of every lens; of lenses sharing a code
    // the first one stays.
    void FillEdvCodeBezeichnungList(Tvyn6EdvCodeBezeichnungList& aList) const;
    void DeaktivierteGlasnamenToStrings(TStringList& aStrings, int aBezeichnungsNr) const;
    void DeleteDeaktivierteGlasnamenFromStrings(TStringList& aStrings, int aBezeichnungsNr) const;
    void DeleteDeaktivierteGlasnamenFromList(Tvyn6DataGlasSimpleList& aList) const;
    void ClearDeaktivierteGlascodes();

    // ---- lens lists ----
    void GlasObjectToList(Tvyn6DataGlasSimpleList& aList) const;
    // The lenses deliverable to the address; all lenses for nullptr.
    void GlasObjectToList(Tvyn6DataGlasSimpleList& aList, Tvyn6DataAdresse* aAdresse) const;
    // The lenses that pass the filter, sorted as it asks.
    void GlasObjectToList(Tvyn6DataGlasSimpleList& aList, const Tvyn6DataGlasFilterRec& aFilter) const;
    void GlasObjectToListByGlasCodes(Tvyn6DataGlasSimpleList& aList, const QStringList& aGlasCodes,
                                     int aBezeichnungsNr) const;
    void GlasObjectToListFromGlasCodes(Tvyn6DataGlasSimpleList& aList, const TStringList& aGlasCodes) const;
    QList<Tvyn6DataGlas*> AsArray() const;
    // The lenses whose combination-tree presets name the tree (nothing for
    // nullptr).
    void GlasObjectToListFromCombinationTreeVorgabe(Tvyn6DataGlasSimpleList& aList,
                                                    const Tvyn7DataCombinationTree* aCombinationTree) const;
    // The lenses one of whose TJ9 lens ranges names the tree in its own
    // references (nothing for nullptr).
    void GlasObjectToListFromCombinationTreeUsedInTj9LensRange(Tvyn6DataGlasSimpleList& aList,
                                                               const Tvyn7DataCombinationTree* aCombinationTree) const;
    TvynxDataAccessLenses AsDataAccessLenses(const TvynxAdressCodeRec& aAdressCode,
                                             const Tvyn6MaterialSet& aMaterialSet, int aFocalgroupId,
                                             double aOpticalIndex) const;
    TvynxDataAccessLenses AsDataAccessLenses(const TvynxAdressCodeRec& aAdressCode,
                                             const Tvyn6MaterialSet& aMaterialSet,
                                             const Tvyn6EinmehrstaerkenSet& aFocalTypeSet,
                                             double aOpticalIndex) const;
    // Designations of the lenses of the filter; with aEdvCodeTabGlasname
    // "code TAB name"; with aAddObjects each line carries its lens.
    void GlasBezeichnungenToStrings(TStringList& aStrings, const Tvyn6DataGlasFilterRec& aFilter,
                                    int aBezeichnungsIndex, TBezeichnungLangKurz aLangKurz, bool aMitLeerstring,
                                    bool aEdvCodeTabGlasname, bool aAddObjects) const;
    void GlasBezeichnungenToStrings(TStringList& aStrings, const Tvyn6DataGlasFilterRec& aFilter,
                                    int aBezeichnungsIndex, TBezeichnungLangKurz aLangKurz,
                                    bool aMitLeerstring) const;
    void GlasBezeichnungenToStrings(TStringList& aStrings, bool aMitLeerstring) const;

    // ---- derived value lists ----
    Tvyn6MaterialSet MaterialSetAlleVerwendeten() const;
    void BrechungsindexToStrings(TStringList& aStrings, const Tvyn6EinmehrstaerkenSet& aEinMehrstaerkenSet,
                                 const Tvyn6MaterialSet& aMaterialSet) const;
    void ValidMaterialGlastypToStrings(TStringList& aStrings, TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                                       bool aClear, TDateTime aLieferdatum) const;

    // ---- maintenance ----
    // Fixed prices live in the price rows, which are kept as read for now.
    void ClearFixPreise(int aPreisbezeichnungsId);
    // In every lens's effect ranges, combination-tree presets and the own
    // tree references of its TJ9 lens ranges.
    void ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode);
    void ReorgRM2Data();
    // For every order option, the lenses whose RM2 options use it (code,
    // name, priority) in list order.
    void FillOrderOptionsRm2ZuweisungRecList(Tvyn6DataOrderOptionsRm2ZuweisungRecData& aData) const;
    // The lenses in list order as the order-option model sees them.
    QList<OrderOptionProductView*> OrderOptionProducts() const;
    void OptimizeLensGeos();
    void OptimizeCombinationTrees();
    void FillTj9FehlerinfoToStrings(Tvyn6DataAdresse* aAdresse, TStringList& aFehlerInfo) const;
    // Long designation 1 of every lens: every occurrence of aSuchen (case
    // ignored) replaced by aErsetzen.
    void SuchenErsetzen(const QString& aSuchen, const QString& aErsetzen);
    // Removes the first lens with that long designation 1; true when one was removed.
    bool DeleteFromGlasName(const QString& aGlasName);
    void DeleteFromGlasName(const TStringList& aGlasNamen);

    // ---- custom order ----
    void DoSortCustomSortOrderId();
    void DoSortCustomSortOrderIdOptimized(const Tvyn6DataAdresse* aAdresse);
    // Raise when called with 1000 or more / fewer than 1000 lenses.
    static void DoSortCustomSortOrderIdOptimizedBis999Items(const QList<Tvyn6DataGlas*>& aList);
    static void DoSortCustomSortOrderIdOptimizedAb1000Items(const QList<Tvyn6DataGlas*>& aList);

private:
    bool fCustomSortOrderIdCanResort = true;
    int fBulkAddDepth = 0;
    int fBulkAddCount = 0;
    bool fBulkResortWas = true;
    mutable TextKeyHash<int> fGlasEdvCache;
    // Per code number 1..10 (slot 0 unused); empty when not made.
    mutable std::array<std::unique_ptr<TextKeyHash<int>>, 11> fCodeIndex;

    // The index of the first lens with the code (folded) under the number, -1 when none.
    int IndexOfCode(const QString& aFoldedCode, int aBezeichnungsNr) const;

protected:
    void ItemsChanged() override { CodesChanged(); }

public:
    // Drops the code index (a lens of the list changed a code).
    void CodesChanged()
    {
        for (auto& index : fCodeIndex)
            index.reset();
    }
};

// What the core of the model asks of the lens list, answered by the root's
// own lens list.
class LensListOfRoot : public LensListServices {
public:
    explicit LensListOfRoot(Tvyn6Dataobject* aRoot) : fRoot(aRoot) {}

    void AlleGlasEdvCodesToStrings(TStringList& aStrings) const override;
    void GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                               TBezeichnungLangKurz aLangKurz, bool aSorted) const override;
    void GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen, TStringList& aEdvCodes) const override;
    void DeletePreisBezeichnung(int aPreisbezeichnungsId) override;
    void ReorgRM2Data() override;
    void RMOldVersionKorrektur() override;
    void FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse, TStringList& aFehlerInfo) const override;
    QList<OrderOptionProductView*> OrderOptionProducts() const override;

private:
    Tvyn6Dataobject* fRoot;
};

// Suspends the renumbering of the custom order for the length of a scope.
class LensBulkAddScope {
public:
    explicit LensBulkAddScope(Tvyn6DataGlasliste& aList) : fList(aList) { fList.BeginBulkAdd(); }
    ~LensBulkAddScope() { fList.EndBulkAdd(); }
    LensBulkAddScope(const LensBulkAddScope&) = delete;
    LensBulkAddScope& operator=(const LensBulkAddScope&) = delete;

private:
    Tvyn6DataGlasliste& fList;
};
