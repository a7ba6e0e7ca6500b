#pragma once
// The lens record ("GL"): up to ten EDV codes and designations, material
// and focal group, the optical and order features the price list shows, the
// delivery window, the effect ranges, RM2 geometries and base curves, notes
// and information texts, and the children that other parts of the model
// define (price rows, price groups, formula assignment, TJ9 lens ranges,
// order options, combination-tree presets).
//
// EDV code number 1 is the key by which the rest of the model refers to a
// lens: a change of it is carried into the combination rules and into every
// deliverability set (addresses, product groups, export groups).
//
// Material, refractive index, density and Abbe number come from the lens's
// material property, the focal type from its focal group; both lists belong
// to the TJ9 catalogue groups and are read through the root's services. The
// four RM2 fields hold what RM2 data and older files delivered; the XML
// writes the derived values and reads them back into the RM2 fields.
//
// The price rows ("VYN"), the price-group grid ("PG") and the explicit
// formula assignments ("FZU") belong to the lens; PricingView() is the lens
// as the price calculation sees it.
//
// Children kept as read until their classes exist (OpaqueXmlElement, in the
// lens's fixed child order): none; every child has its own class.
//
// The lens owns its RM2 order options ("OROP"), its TJ9 order-option
// assignment ("OOIDS") and its order-option range assignment (not written: a
// lens's ranges travel in the RM2 data; Assign carries them).
//
// The TJ9 side: the default combination-tree references ("COTRLRM2") that
// the lens ranges use unless they have their own, the TJ9 lens ranges
// ("LRL") and the standard TJ9 geometries for centred and decentred fitting.

#include "base/date_tools.h"
#include "base/string_list.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/data_access_records.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/katalog_format.h"
#include "catalogue_types/tj9/tj9_complex_types.h"
#include "model/core/deferred_parts.h"
#include "model/core/model_services.h"
#include "model/core/record_views.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QStringList>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

class LensPricingAdapter;
class LensPricingView;
class OpaqueXmlElement;
class Tvyn6DataAdresse;
class Tvyn6DataFormelZuweisung;
class Tvyn6DataGlasPreisListe;
class Tvyn6DataPreisgruppen;
class Tvyn6DataGlasBasiskurvenListe;
class Tvyn6DataGlasGeometrieListe;
class Tvyn6DataGlasliste;
class Tvyn6DataGlasWirkungsListe;
class Tvyn6DataIdList;
class Tvyn6DataInfo;
class Tvyn6DataLieferbereichsbezeichnungsliste;
class Tvyn6DataOrderOptionsRm2;
class Tvyn6DataOrderOptionsRm2Tj9;
class TvynxDataOrderOptionAssignment;
class TvynxDataOrderOptionRangeAssignment;
class TvynxLensRangeProcs;
class Tvyn7CombinationTreeExtListe;
class Tvyn7DataGlasGeometrie;
class Tvyn7DataGlasGeometrieSimpleList;
class Tvyn7DataLensRangeList;
struct Tvyn6DataGlasFilterRec;
struct TvynxGlasBulkEditData;

class Tvyn6DataGlas : public TCustomVynxObject, public LensRecordView, public OrderOptionProductView {
public:
    // The object id is always registered.
    Tvyn6DataGlas(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId = true);
    ~Tvyn6DataGlas() override;

    // ---- virtual operations ----
    QString xmlTagName() const override { return QStringLiteral("GL"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // "Glas" + " " + long designation 1 + "(" + code 1 + ")".
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Resets the fields to their defaults and clears the owned lists; keeps
    // FilterkategorieBelichtet, Kontraststeigernd, Polarisierend,
    // Rm2EinMehrstaerken, FocalGroupId, both standard geometry ids,
    // CustomSortOrderIdOptimized, QuickIndex, GlasDeaktiviert, the lens-group
    // ids, the TJ9 lens ranges and the order options.
    void ClearData(bool InitData) override;
    // Moves the old smallest-diameter fields into the effect ranges.
    void RMOldVersionKorrektur() override;
    // Codes that do not match the TJ9 code pattern.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;

    // ---- LensRecordView ----
    QString GlasEdvCode1() const override { return fEDVCode.Value[1]; }
    QString GlasBezeichnungLang1() const override { return fBezeichnung.LangKurz[blkLang].Value[1]; }
    Tvyn6Einmehrstaerken GlasEinmehrstaerken() const override { return EinMehrstaerken(); }
    bool HasEffectRangeMainDiameter(const Tvyn6Durchmesser& aDM) const override;

    // ---- OrderOptionProductView ----
    QString OrderOptionProductCode() const override { return GlasEdvCode1(); }
    QString OrderOptionProductName() const override { return GlasBezeichnungLang1(); }
    // Made on first use, as the other parts of the head of the private
    // section.
    TvynxDataOrderOptionAssignment* OrderOptionsTJ9() const override;
    TvynxDataOrderOptionRangeAssignment* OrderOptionRanges() const override;
    Tvyn6DataOrderOptionsRm2* OrderOptionsRm2() const override;
    // The RM2 options beside the TJ9 assignment and the ranges of the lens.
    Tvyn6DataOrderOptionsRm2Tj9 OrderOptions() const;

    // ---- codes and designations (numbers 1..10; others read empty and
    // are ignored on writing) ----
    QString GetEDVCode(int Index) const;
    // The stored code of a number 1..10, without a copy.
    const QString& EdvCodeRef(int Index) const { return fEDVCode.Value[size_t(Index)]; }
    // Number 1: with a root, a non-empty old code and a new code that is not
    // the same text, the old code is renamed to the new one in the root's
    // combination rules and deliverability sets first.
    void SetEdvCode(int Index, const QString& Value);
    // Stores without renaming.
    void SetEdvCodeSimple(int Index, const QString& Value);
    QString EdvCode123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString GetBezeichnung(int Index, TBezeichnungLangKurz aLangKurz) const;
    void SetBezeichnung(int Index, TBezeichnungLangKurz aLangKurz, const QString& Value);
    QString Bezeichnung123(int aIndex, TBezeichnungLangKurz aLangKurz,
                           TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString GetBezeichnungCommercial(int Index) const;
    void SetBezeichnungCommercial(int Index, const QString& Value);
    // SetEdvCode with the empty text for numbers 2..10.
    void ClearEdvCodeAbIndex2();
    // Long and short designations 2..10 (commercial ones stay).
    void ClearBezeichnungAbIndex2();
    bool GlasCodeContainsSearchtext(const QString& aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                    const TBezeichnungsNrSet& aIndexToSearch) const;
    bool BezeichnungContainsSearchtext(const QString& aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                       const TBezeichnungsNrSet& aIndexToSearch,
                                       const TBezeichnungLangKurzSet& aLangKurz) const;
    Tvyn6DataGlasliste* ParentGlasliste() const;

    // ---- enumerations by display name: an empty text stores aDefaultValue
    // when asked and gives aResultIfEmptyString; a display name of the
    // enumeration stores its value (true); any other text stores nothing
    // (false) ----
    bool SetAsphaerischStr(const QString& aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                           TVyn6Asphaerisch aDefaultValue);
    bool SetMarkeEcoStr(const QString& aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                        Tvyn6MarkeEco aDefaultValue);
    bool SetEinzelglasbestellungStr(const QString& aValue, bool aResultIfEmptyString,
                                    bool aSetDefaultValueIfEmpty, Tvyn6Einzelglasbestellung aDefaultValue);
    bool SetRm2MaterialStr(const QString& aValue, bool aResultIfEmptyString, bool aSetDefaultValueIfEmpty,
                           Tvyn6Material aDefaultValue);

    // ---- material property and focal group (need a root: without one
    // EkvArgumentNilException) ----
    std::optional<MaterialPropertyRecord> MaterialEigenschaft() const;
    // The property's id, 0 for none.
    void SetMaterialEigenschaft(const MaterialPropertyRecord* aValue);
    QString MaterialEigenschaftBezeichnung() const;
    // A name that no property has stores 0.
    void SetMaterialEigenschaftBezeichnung(const QString& aValue);
    // An empty record without property.
    TB2BCatalogLensMaterialProperty MaterialEigenschaftTj9() const;
    // emSilikat without property.
    Tvyn6Material Material() const;
    // 0 without property.
    double BrechungsIndex() const;
    double Dichte() const;
    double abbe() const;
    std::optional<FocalGroupRecord> FocalGroup() const;
    void SetFocalGroup(const FocalGroupRecord* aValue);
    // emEinstaerken without focal group.
    Tvyn6Einmehrstaerken EinMehrstaerken() const;
    QString GetFocalGroupBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const;
    // A name that no group has stores 0.
    void SetFocalGroupBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString& Value);
    // Only without focal group: the first group of the focal type (0 when none).
    void SetFocalGroupFromEinmehrstaerkenForImportUsage(Tvyn6Einmehrstaerken aEinMehrstaerken);
    Tvyn6BeschichtungEinMehr BeschichtungsEinMehrstaerken() const;
    // Without material property: the property found or made for the RM2 values.
    void ReorgMaterialEigenschaften();
    // The property's id is one of the ids (false without property).
    bool ContainsMaterial(const QList<int>& aMaterialEigenschaftIds) const;
    bool ContainsEinMehrStaerken(const QList<int>& aFocalGroupIds) const;
    bool ContainsMaterialAndEinMehrStaerken(const Tvyn6MaterialSet& aMaterialSet,
                                            const Tvyn6EinmehrstaerkenSet& aEinMehrstaerkenSet) const;
    // The value is zero or equals the refractive index.
    bool IsBrechnungsIndexOrValueIsZero(double aValue) const;
    TvynxDataAccessLens AsDataAccessLens() const;

    // ---- lens groups (each id once) ----
    // Made on first use.
    Tvyn6DataIdList* LensGroupIds() const;
    int LensGroupIdCount() const;
    // Raises outside 0..count-1.
    int LensgroupIdByIndex(int aIndex) const;
    void AddLensGroupId(int aId);
    void DeleteLensGroupId(int aId);
    bool ContainsLensGroupId(int aId) const;
    // The root's lens groups whose id the lens holds, in root order.
    QList<LensGroupRecord> LensGroupsAsArray() const;
    // Appends their designations (root order).
    void LensGroupNamesToStrings(TStringList& aStrings, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    // The names sorted without duplicates, each line ended by CR LF.
    QString LensGroupNamesAsString(int aIndex, TBezeichnungLangKurz aLangKurz, bool aMitLeerstring) const;
    void AddLensGroupByName(const QString& aLensGroupName, int aIndex, TBezeichnungLangKurz aLangKurz);
    void DeleteLensGroupByName(const QString& aLensGroupName, int aIndex, TBezeichnungLangKurz aLangKurz);
    void AddLensGroupsByName(const QStringList& aNames, int aIndex, TBezeichnungLangKurz aLangKurz);
    void DeleteLensGroupsByName(const QStringList& aNames, int aIndex, TBezeichnungLangKurz aLangKurz);

    // ---- TJ9 geometries ----
    int GetGeometrieTj9StandardVorgabeId(TDurchmesserZentration aZentration) const;
    void SetGeometrieTj9StandardVorgabeId(TDurchmesserZentration aZentration, int Value);
    QString GetGeometrieTj9StandardVorgabeString(TDurchmesserZentration aZentration) const;
    void SetGeometrieTj9StandardVorgabeString(TDurchmesserZentration aZentration, const QString& Value);
    // The geometry of the root's TJ9 list (nullptr when none); setting takes
    // the id only of a geometry of that list.
    Tvyn7DataGlasGeometrie* GetGeometrieTj9StandardVorgabeObject(TDurchmesserZentration aZentration) const;
    void SetGeometrieTj9StandardVorgabeObject(TDurchmesserZentration aZentration,
                                              const Tvyn7DataGlasGeometrie* Value);
    // The standard geometries (centred, then decentred) when set, then those
    // of the TJ9 lens ranges, each id once.
    QList<int> UsedGeometrieTj9Ids() const;
    // The same as geometries of the root's list (ids of no geometry left out).
    void UsedGeometrieTj9ToList(Tvyn7DataGlasGeometrieSimpleList& aList) const;
    bool GeometrieTj9IdIsUsed(int aId) const;
    // Every / no TJ9 lens range uses the preset (true without ranges).
    bool NurKombinationsvorgabeVerwendet() const;
    bool KeineKombinationsvorgabeVerwendet() const;
    // With exactly one geometry used: it becomes the standard of its kind and
    // the TJ9 lens ranges take the standard.
    void OptimizeLensGeos();
    // The references most lens ranges share become the preset, and the
    // ranges with the same references use it.
    void OptimizeCombinationTrees();
    // The references of the first lens range whose references recur most
    // often among the later ranges; nullptr when no two ranges share them.
    Tvyn7CombinationTreeExtListe* MostUsedCombinationTrees() const;
    // Every lens range whose references are the preset's uses the preset.
    void SetCombinationTreesToVorgabeIfSame();
    // The TJ9 lens ranges of the source copied in (after the own ones with
    // aKeepExisting).
    void AssignTj9Ranges(const Tvyn6DataGlas& aSource, bool aKeepExisting);

    // ---- RM2 combination rules from the TJ9 trees ----
    // Replaces the lens's rules by those its default trees give at every
    // address of the model.
    void CreateRm2KombiFromTj9CombinationTree();
    // Adds the rules for one address (nullptr raises).
    void CreateRm2KombiFromTj9CombinationTreeFromAdresse(const Tvyn6DataAdresse* aAdresse);

    // ---- delivery, stock, diameters ----
    bool Lieferbar(TDateTime aDatum) const;
    bool IsLagerGlas() const;
    bool IsDfueBestellbar() const;
    bool LagerglasFilterisValid(TVyn6LagerglasFilter aLagerglasFilter) const;
    // Some effect range's diameter has dm2 - dm1 = aMM (or aMM = 0 and no dm2).
    bool DezentrationsAufschlagOK(int aMM) const;
    int KleinsterMoeglicherDurchesser() const { return 0; }
    // The diameters of the effect ranges (valid at the address when one is
    // given, with the smaller diameters when asked) and the diameters of the
    // TJ9 lens ranges (which apply at every address and have no smaller
    // diameters), sorted without duplicates and with an empty first line
    // when asked, replace the content of aStrings.
    void GlasDruchmesserToStrings(TStringList& aStrings, const Tvyn6DataAdresse* aDataAdresse,
                                  bool aMitKleinereDurchmesser, bool MitLeerZeile) const;
    // The progression lengths of the RM2 geometries for the diameter.
    void ProgressionslaengeToStrings(TStringList& aStrings, const Tvyn6Durchmesser& aDM) const;

    // ---- filter and custom order ----
    bool GlasFilterIsValid(const Tvyn6DataGlasFilterRec& aGlasFilter) const;
    int CustomSortOrderId() const { return fCustomSortOrderId; }
    // Stores, then renumbers the custom order of the lens list.
    void SetCustomSortOrderId(int aValue);
    int CustomSortOrderIdOptimized() const { return fCustomSortOrderIdOptimized; }
    void SetCustomSortOrderIdOptimized(int aValue) { fCustomSortOrderIdOptimized = aValue; }
    void DoSortCustomSortOrderId();
    // Raises without parent list.
    void DoSortCustomSortOrderIdOptimized(const Tvyn6DataAdresse* aAdresse);

    // ---- deliverability in groups and at addresses ----
    void GetProduktgruppen(TStringList& aStrings, int aBezeichnungsNr, TBezeichnung123Order aStufenweiseAbwaerts,
                           bool aLieferbar) const;
    QString GetProduktgruppen(int aBezeichnungsNr, bool aLieferbar, bool aWortAlleProduktgruppen,
                              const QString& aSeperator) const;
    QStringList GetProduktgruppenAsArray(int aBezeichnungsNr, bool aLieferbar) const;
    bool ProduktgruppeZugewiesen(const QString& aProduktgruppe, int aBezeichnungsNr) const;
    void SetProduktgruppen(const TStringList& aStrings, int aBezeichnungsNr, bool aLieferbar);
    void SetProduktgruppen(const QString& aString, int aBezeichnungsNr, bool aLieferbar);
    void SetProduktgruppenAbsolut(const QStringList& aProduktgruppen, int aBezeichnungsNr, bool aLieferbar);
    void GetExportgruppen(TStringList& aStrings, bool aLieferbar) const;
    QString GetExportgruppen(bool aLieferbar, bool aWortAlleExportgruppen, const QString& aSeperator) const;
    QStringList GetExportgruppenAsStringArray(bool aLieferbar) const;
    bool ExportgruppeZugewiesen(const QString& aExportgruppe) const;
    void SetExportgruppen(const TStringList& aStrings, bool aLieferbar);
    void SetExportgruppen(const QString& aString, bool aLieferbar);
    void SetExportgruppen(const QStringList& aArray, bool aLieferbar);
    void SetExportgruppenAbsolut(const TStringList& aStrings);
    void SetExportgruppenAbsolut(const QStringList& aArray);
    void GetLieferbarFuerAdresse(TStringList& aStrings, bool aLieferbar) const;
    QString GetLieferbarFuerAdresse(bool aLieferbar, const QString& aSeperator) const;
    QStringList GetLieferbarFuerAdresseAsArray(bool aLieferbar) const;
    QList<Tvyn6DataAdresse*> GetLieferbarFuerAdressen(bool aLieferbar) const;
    // False for nil.
    bool IsLieferbarFuerAdresse(Tvyn6DataAdresse* aAdresse) const;
    void SetLieferbarFuerAdresse(const QStringList& aStringArray, bool aLieferbar);
    // Not available: raise "Funktion nicht komplett".
    void SetLieferbarFuerAdresse(const TStringList& aStrings, bool aLieferbar);
    void SetLieferbarFuerAdresse(const QString& aString, bool aLieferbar);
    void SetLieferbarFuerAdresseAbsolut(const QStringList& aStringArray, bool aLieferbar);
    void BeschichtungenInGleicherProduktgruppeEdvCodesToStrings(TStringList& aSlBeschichtungenEdv) const;
    void BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(TStringList& aSlBeschichtungenEdv) const;
    void FarbenNichtInGleicherProduktgruppeEdvCodesToStrings(TStringList& aSlFarbEdv) const;
    // Copies the deliverability of the source's code 1 (same root only).
    void AssignLieferbarkeit(const Tvyn6DataGlas& aSource);
    // Copies the combination rules of the source; another root raises.
    void AssignKombi(const Tvyn6DataGlas& aSource);

    // ---- editing ----
    void AssignBulkEditData(const TvynxGlasBulkEditData& aData);
    void AssignRm2Ranges(const Tvyn6DataGlas& aSource, bool aKeepExisting);

    // ---- errors ----
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;

    // ---- text forms ----
    QString AusgleichStr(bool jn) const;
    QString LentiGlasStr(bool jn) const;
    QString HauptschnittInklAddStr(bool jn) const;
    QString WellenfrontOptimierungInklStr(bool jn) const;
    QString BlaulichtfilterInklStr(bool jn) const;
    QString PhototropStr(bool jn) const;
    QString UVStr(bool jn) const;
    QString VerspiegeltStr(bool jn) const;
    QString MDMStr(bool jn) const;
    QString AbweichendeDickeStr(bool jn) const;
    QString VersicherungStr(bool jn) const;
    QString PrismaInklStr(bool jn) const;
    QString ErweiterteGarantieStr(bool jn) const;
    QString TravelerServiceStr(bool jn) const;
    QString PolarisierendStr(bool jn) const;
    QString KontraststeigerndStr(bool jn) const;
    QString EinMehrstaerkenStr() const;
    QString MaterialStr() const;
    QString MarkeEcoStr() const;
    QString AsphaerischStr() const;
    QString EntspiegelungStr() const;
    QString FarbeStr() const;
    QString HartStr() const;
    QString CleanStr() const;
    QString AbweichendeDMStr() const;
    QString StvEinschraenkungStr() const;
    QString EinzelglasbestellungStr() const;
    QString OfficeGlasAddDegStr() const;
    QString BrechungsindexStr(int aNachkommastellen) const;
    QString abbeStr(int aNachkommastellen) const;
    QString DichteStr(bool MitEinheit, int aNachkommastellen) const;
    QString UVAStr(bool MitEinheit, int aNachkommastellen) const;
    QString UVBStr(bool MitEinheit, int aNachkommastellen) const;
    QString UVKanteStr(bool MitEinheit) const;
    QString KleinsterMoeglicherDurchesserStr(bool MitEinheit) const;
    QString AusgleichKonditionGlasStr(bool MitEinheit) const;
    QString AusgleichKonditionBeschStr(bool MitEinheit) const;
    QString FilterkategorieStr() const;
    QString FilterkategorieBelichtetStr() const;
    QString LieferbarAbStr() const;
    QString LieferbarBisStr() const;
    QString LieferbarAbBisStr() const;

    // ---- owned parts ----
    Tvyn6DataGlasWirkungsListe* WirkungsListe() const { return fWirkungsListe.get(); }
    Tvyn6DataGlasGeometrieListe* GlasGeometrieListeRm2() const { return fGlasGeometrieListeRm2.get(); }
    // Made on first use (most lenses have no base curves).
    Tvyn6DataGlasBasiskurvenListe* GlasBasiskurvenListe() const;
    // nullptr while not made.
    Tvyn6DataGlasBasiskurvenListe* GlasBasiskurvenListeOrNull() const { return fGlasBasiskurvenListe.get(); }
    // Made on first use.
    Tvyn6DataInfo* Info() const;
    // The parts while they are made, else nullptr (a part not made is
    // empty): for readers that must not make them, such as an export.
    Tvyn6DataInfo* InfoOrNull() const { return fInfo.get(); }
    Tvyn6DataOrderOptionsRm2* OrderOptionsRm2OrNull() const { return fOrderOptionsRm2.get(); }
    TvynxDataOrderOptionRangeAssignment* OrderOptionRangesOrNull() const { return fOrderOptionRanges.get(); }
    // The notes; the const form of a lens without notes reads an empty list.
    TStringList& Notizen();
    const TStringList& Notizen() const;
    TvynxLensRangeProcs* LensRangeProcs() const;
    Tvyn6DataGlasPreisListe* GlasPreisListe() const { return fGlasPreisListe.get(); }
    // Made on first use.
    Tvyn6DataPreisgruppen* Preisgruppen() const;
    Tvyn6DataFormelZuweisung* FormelZuweisung() const;
    // nullptr while not made (a lens without assignments).
    Tvyn6DataFormelZuweisung* FormelZuweisungOrNull() const { return fFormelZuweisung.get(); }
    LensPricingView* PricingView() const;
    // The TJ9 parts, which lenses of RM2 data never fill: made on first use
    // (the pointer stays valid as long as the lens).
    Tvyn7CombinationTreeExtListe* CombinationTreeVorgabe() const;
    Tvyn7DataLensRangeList* LensRangeListTj9() const;
    // The root's delivery-range designations.
    Tvyn6DataLieferbereichsbezeichnungsliste* LieferbereichsListe() const;

    // ---- plain properties ----
    // (Ordered by size, so that a lens has no padding inside.)
    TDateTime LieferbarAb = 0;
    TDateTime LieferbarBis = 0;
    double Rm2Brechungsindex = 0;
    double Rm2Dichte = 0;
    double Rm2abbe = 0;
    double UVKante = 0;
    double UVA = 0;
    double UVB = 0;
    int AusgleichKonditionGlas = 100;
    int AusgleichKonditionBesch = 100;
    int OldFieldKleinsterMoeglicherDurchesser = 0;
    int OldFieldKleinsterDurchesserAbstufung = 0;
    int Filterkategorie = 0;
    int FilterkategorieBelichtet = 0;
    int EditorDurchmesserAusrichtung = 0;
    // Packed RGB (red in the lowest byte).
    quint32 EditorListenFarbe = 0xFFFFFF;
    TvynxKatalogFormatVerwendung GueltigFuerKatalogFormat;
    Tvyn6MarkeEco MarkeEco = mgStandard;
    TVyn6Asphaerisch Asphaerisch = aspSphaerisch;
    Tvyn6Entspiegelung Entspiegelung = etkeine;
    Tvyn6Farbe Farbe = faKeine;
    TVyn6Hartschicht Hart = hasNein;
    TVyn6Cleanschicht Clean = clsNein;
    Tvyn6AbweichendeDM AbweichendeDM = admNein;
    Tvyn6Strasseneinschraenkung StvEinschraenkung = stvokeineAngabe;
    Tvyn6Einzelglasbestellung Einzelglasbestellung = ebnichtmoeglich;
    Tvyn6OfficeGlasAddDeg OfficeGlasAddDeg = gadKeineAngabeNotwendig;
    bool Ausgleich = false;
    bool LentiGlas = false;
    bool WellenfrontOptimierungInkl = false;
    bool BlaulichtfilterInkl = false;
    bool Phototrop = false;
    bool UV = false;
    bool Verspiegelt = false;
    bool MDM = false;
    bool AbweichendeDicke = false;
    bool Versicherung = false;
    bool ErweiterteGarantie = false;
    bool TravelerService = false;
    bool Polarisierend = false;
    bool Kontraststeigernd = false;
    bool GlasDeaktiviert = false;
    // What the price lookups read or may read (the material property made
    // from the RM2 material, the deliverability of the effect ranges, the
    // prism surcharge): written through the setters, which count a lookup
    // change.
    Tvyn6Einmehrstaerken Rm2EinMehrstaerken() const { return fRm2EinMehrstaerken; }
    void SetRm2EinMehrstaerken(Tvyn6Einmehrstaerken aValue);
    Tvyn6Material Rm2Material() const { return fRm2Material; }
    void SetRm2Material(Tvyn6Material aValue);
    // The main meridian includes the addition (the effect ranges add it).
    bool HauptschnittInklAdd() const { return fHauptschnittInklAdd; }
    void SetHauptschnittInklAdd(bool aValue);
    // The prism is included in the lens price (no prism surcharge).
    bool PrismaInkl() const { return fPrismaInkl; }
    void SetPrismaInkl(bool aValue);
    // Fields that few lenses fill, kept apart until one is set: the in-house
    // code and the quick-filter marks.
    const QString& EDVCodeHaus() const;
    void SetEDVCodeHaus(const QString& aValue);
    const TvynxQuickIndexSet& QuickIndex() const;
    void SetQuickIndex(const TvynxQuickIndexSet& aValue);
    // The material property's and the focal group's ids (0 = none), stored
    // without a check. The coating price lookups keep what they give, so
    // they are written only through the setters, which count a lookup change.
    int MaterialEigenschaftId() const { return fMaterialEigenschaftId; }
    void SetMaterialEigenschaftId(int aValue);
    int FocalGroupId() const { return fFocalGroupId; }
    void SetFocalGroupId(int aValue);

    // The ids held for the parts not made yet.
    void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit) override;

protected:
    // Resets what ClearData keeps and the XML carries, so that a copy
    // through the XML is exact.
    void ResetForXmlLoad() override;
    // The order-option ranges (not in the XML): the copy's part is paired
    // with the source's even when the two made their parts in another order.
    void AssignReferences(const TCustomVynxObject& aSource) override;

private:
    Tvyn6Einmehrstaerken fRm2EinMehrstaerken = emEinstaerken;
    Tvyn6Material fRm2Material = emSilikat;
    bool fHauptschnittInklAdd = false;
    bool fPrismaInkl = false;
    // The progress text while a lens list reads its lenses.
    void ReportLoading(int aNumber) const;
    // Tells the lens list that holds the lens that a code changed.
    void CodesChanged() const;
    // The number of TJ9 lens ranges (0 while the list is not made).
    int Tj9RangeCount() const;

    // What few lenses have (see Rare in lens.cpp), made when first needed.
    struct Rare;
    Rare& MadeRare() const;
    // The id held in reserve for a slot, and all of them in slot order.
    std::array<qint64, 8> ReservedIds() const;
    // The parts of the rare block; nullptr while not made.
    Tvyn7DataLensRangeList* Tj9RangesOrNull() const;
    Tvyn6DataIdList* LensGroupIdsOrNull() const;
    Tvyn7CombinationTreeExtListe* TreePresetsOrNull() const;
    TvynxDataOrderOptionAssignment* OrderOptionsTJ9OrNull() const;

    TBezeichnungData fEDVCode;
    TBezeichnungDataLangKurz fBezeichnung;
    int fMaterialEigenschaftId = 0;
    int fFocalGroupId = 0;
    int fCustomSortOrderId = 0;
    int fCustomSortOrderIdOptimized = 0;
    std::array<int, 2> fGeometrieTj9StandardVorgabeId{};

    // Parts that most lenses never fill: a lens made in a root outside an
    // XML load makes them on first use, under ids it took in reserve when
    // it was made (so that every id and the XML are what they would be had
    // it made them at once) and with the edit date of that moment. A part
    // not made writes the element of a fresh one. The parts that RM2 data
    // fill hang on the lens; the others, with the TJ9 parts, in the rare
    // block.
    mutable DeferredPart<Tvyn6DataOrderOptionsRm2> fOrderOptionsRm2;
    mutable DeferredPart<TvynxDataOrderOptionRangeAssignment> fOrderOptionRanges;
    mutable DeferredPart<Tvyn6DataPreisgruppen> FPreisgruppen;
    mutable DeferredPart<Tvyn6DataInfo> fInfo;
    mutable DeferredPart<Tvyn6DataFormelZuweisung> fFormelZuweisung;
    // The reserved ids, in the order the parts above would take them.
    enum ReservedId : quint8 {
        kIdLensGroups = 0,
        kIdOrderOptionsRm2 = 1,  // and its deprecated ranges
        kIdOrderOptionsTJ9 = 3,
        kIdOrderOptionRanges = 4,
        kIdPreisgruppen = 5,
        kIdInfo = 6,
        kIdFormelZuweisung = 7,
        kReservedIdCount = 8
    };
    // The lens takes its ids in reserve as one run: the first of them (0
    // for none). Once the registry renumbers them, each may stand apart:
    // they live in the rare block from then on.
    qint64 fReservedIdBase = 0;
    TDateTime fReservedEditDate = 0;
    std::unique_ptr<Tvyn6DataGlasWirkungsListe> fWirkungsListe;
    std::unique_ptr<Tvyn6DataGlasGeometrieListe> fGlasGeometrieListeRm2;
    std::unique_ptr<Tvyn6DataGlasPreisListe> fGlasPreisListe;
    mutable std::unique_ptr<Tvyn6DataGlasBasiskurvenListe> fGlasBasiskurvenListe;
    mutable std::unique_ptr<Rare> fRare;
    // The pricing view lives in the lens (it is two words: the class's
    // table and the lens).
    alignas(void*) std::byte fPricingView[2 * sizeof(void*)];
};
