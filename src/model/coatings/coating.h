#pragma once
// The coating record ("BESCH"): one option an optician can order on top of a
// lens: an anti-reflection or other coating, a tint with its colours, a
// prism surcharge ("P1".."P6"), a cylinder surcharge ("Z1".."Z3") or any other
// extra. It carries up to ten EDV codes and designations, its features and
// delivery window, its TJ9 option groups, its price rows and the TJ9 option
// price-group matchings that key them, its RM2 import values and its explicit
// formula assignments.
//
// EDV code 1 is the key by which rules, groups, formulas and deliverability
// sets refer to a coating; a change of it is carried into all of them.
//
// Which lenses a coating is priced for follows from its matchings; the
// sphere and diameter windows, the UV and filter values and the other
// features are descriptive.
//
// The coating owns its RM2 order options ("OROP"), its TJ9 order-option
// assignment ("OOIDS") and its order-option range assignment (not written: a
// coating's ranges travel in the RM2 data; Assign carries them), as the lens
// does.

#include "base/date_tools.h"
#include "base/string_list.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/data_access_records.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/katalog_format.h"
#include "model/core/deferred_parts.h"
#include "model/core/record_views.h"
#include "model/core/vynx_object.h"
#include "pricing/price_cell_view.h"

#include <array>
#include <functional>
#include <memory>

class Tvyn6DataAdresse;
class Tvyn6DataBeschichtungsliste;
class Tvyn6DataBeschichtungspreis;
class Tvyn6DataBeschichtungspreisListe;
class Tvyn6DataFarbListe;
class Tvyn6DataFormelZuweisung;
class Tvyn6DataIdList;
class Tvyn6DataInfo;
class Tvyn6DataOrderOptionsRm2;
class Tvyn6DataOrderOptionsRm2Tj9;
class Tvyn6DataStringDictionary;
class TvynxDataOrderOptionAssignment;
class TvynxDataOrderOptionRangeAssignment;
class TvynXDataOptionPriceGroupMatchingListe;
class TvynxDataOptionGroup;
struct TvynxBeschichtungBulkEditData;

class Tvyn6DataBeschichtung : public TCustomVynxObject,
                              public CoatingPricingView,
                              public CoatingRecordView,
                              public OrderOptionProductView {
public:
    Tvyn6DataBeschichtung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId = true);
    ~Tvyn6DataBeschichtung() override;

    // ---- virtual operations ----
    QString xmlTagName() const override { return QStringLiteral("BESCH"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // "Beschichtung" + code 1 + " " + long designation 1.
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Resets the fields and owned lists; keeps FilterkategorieBelichtet,
    // CustomSortOrderId, Einzelglasbestellung and GueltigFuerKatalogFormat.
    void ClearData(bool InitData) override;

    // ---- CoatingRecordView ----
    QString BeschichtungEdvCode1() const override { return fEDVCode.Value[1]; }

    // ---- OrderOptionProductView ----
    QString OrderOptionProductCode() const override { return BeschichtungEdvCode1(); }
    // Long designation 1 (surcharges give their generated names).
    QString OrderOptionProductName() const override { return GetBezeichnung(1, blkLang); }
    // Made on first use, as the other parts the RM2 data of most coatings
    // leave empty (see the private section).
    TvynxDataOrderOptionAssignment* OrderOptionsTJ9() const override;
    TvynxDataOrderOptionRangeAssignment* OrderOptionRanges() const override;
    Tvyn6DataOrderOptionsRm2* OrderOptionsRm2() const override;
    // The RM2 options beside the TJ9 assignment and the ranges of the coating.
    Tvyn6DataOrderOptionsRm2Tj9 OrderOptions() const;

    // ---- the coating as the calculation sees it ----
    QString GetEDVCode(int Index) const override;
    // Prism and cylinder surcharges give their generated names.
    QString GetBezeichnung(int Index, TBezeichnungLangKurz aLangKurz) const override;
    // btEt before btFarbe before btPrismaCylinder before BtSonstiges.
    Tvyn6BeschichtungsTyp BeschichtungsTyp() const override;
    // The stored value; surcharges take the root's prism/cylinder settings.
    Tvyn6OptionBonusfaehig Bonusfaehig() const override;
    // Made on first use.
    Tvyn6DataFormelZuweisung* FormelZuweisung() const override;
    // nullptr while not made.
    Tvyn6DataFormelZuweisung* FormelZuweisungOrNull() const;
    CoatingFeatureSet CostBasedFeatures() const override;
    CoatingPriceCellView* GetBeschichtungspreis(const QString& aTJ9MatchingGuid,
                                                const TvynxBeschichtungsPreisRm2Prop& aRm2Prop,
                                                int aPreisBezeichnungsID, bool aNeuAnlegen) override;
    CoatingPriceCellView* GetRm2BeschichtungsSonderpreis(const QString& aGlasEdvCode, int aPreisBezeichnungsID,
                                                         bool aNeuAnlegen) override;
    QString MatchingNameByGuid(const QString& aGuid) const override;
    QString MatchingGuidByName(const QString& aName) const override;
    void MatchingNamesToStrings(TStringList& aStrings) const override;
    // Appends the RM2 and special-price keys of the price list.
    void FillPreiskombinationen(Tvyn6DataBeschichtungspreisKombinationen& aKombinationen) const override;
    void ClearFixPreise(int aPreisBezeichnungsID) override;

    // ---- codes and designations (numbers 1..10) ----
    // Number 1: with a root, a non-empty old code and a new code that
    // differs without regard to case, the old code is first renamed in the
    // combination rules, the TJ9 templates and trees and the product and
    // export groups.
    void SetEdvCode(int Index, const QString& NeuEdv);
    // Stores code 1 without renaming anything.
    void SetEDVCodeNoKombichange(const QString& Value);
    QString EdvCode123(int Index, TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString GruppenBezeichnung123(int Index, TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString Bezeichnung123(int aIndex, TBezeichnungLangKurz aLangKurz, TBezeichnung123Order aStufenweiseAbwaerts) const;
    // Ignored for prism and cylinder surcharges.
    void SetBezeichnung(int Index, TBezeichnungLangKurz aLangKurz, const QString& Value);
    QString GetGruppenBezeichnung(int Index) const;
    void SetGruppenBezeichnung(int Index, const QString& Value);
    QString GetBezeichnungCommercial(int Index) const;
    void SetBezeichnungCommercial(int Index, const QString& Value);
    // The code + seven blanks cut to aMinLengthEdvCode, the separator, the
    // long designation of the number.
    QString EdvCodeBezeichnung(int Index, int aMinLengthEdvCode, const QString& aSeparator) const;
    QString EdvCodeBezeichnung(int aIndex) const { return EdvCodeBezeichnung(aIndex, 6, QStringLiteral(" ")); }
    QString EdvCodeBezeichnung(int Index, const QString& aSeparator) const;
    void ClearEdvCodeAbIndex2();
    void ClearBezeichnungAbIndex2();
    bool EdvCodeContainsSearchtext(const QString& aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                   const TBezeichnungsNrSet& aIndexToSearch) const;
    bool BezeichnungContainsSearchtext(const QString& aSearchtext, bool aUseSpaceSeparatedSearchtext,
                                       const TBezeichnungsNrSet& aIndexToSearch,
                                       const TBezeichnungLangKurzSet& aLangKurz) const;
    // RM1 code and designation per material.
    QString GetRM1EdvCode(Tvyn6Material aMaterial) const;
    void SetRM1EdvCode(Tvyn6Material aMaterial, const QString& aValue);
    QString GetRM1Bezeichnung(Tvyn6Material aMaterial) const;
    void SetRM1Bezeichnung(Tvyn6Material aMaterial, const QString& aValue);
    // The non-empty values of materials 0..4, each followed by CR LF.
    QString RM1EdvCodes() const;
    QString RM1Bezeichnungen() const;

    // ---- classification ----
    bool IsEt(bool EtNurOhneFarbeintraege) const;
    bool IsFarbe() const { return Farbe != faKeine; }
    bool IsPrisma() const;
    bool IsZylinder() const;
    bool IsPrismaOrZylinder() const { return IsPrisma() || IsZylinder(); }
    bool IsSonstiges() const;
    Tvyn6BeschichtungsTypSet BeschichtungsTypSet() const;
    // False when both carry one of the exclusive features.
    bool ZusammenLieferbar(const Tvyn6DataBeschichtung& aBesch2) const;
    Tvyn6OptionBonusfaehig StoredBonusfaehig() const { return fBonusfaehig; }
    void SetBonusfaehig(Tvyn6OptionBonusfaehig aValue) { fBonusfaehig = aValue; }

    // ---- validity and texts ----
    bool Lieferbar(TDateTime aDatum) const;
    QString LieferbarAbStr() const;
    QString LieferbarBisStr() const;
    QString LieferbarAbBisStr() const;
    QString AussenTorischeGlaeserStr(bool jn) const;
    QString BiTorischeGlaeserStr(bool jn) const;
    QString UVStr(bool jn) const;
    QString PhototropStr(bool jn) const;
    QString DezentrationStr(bool jn) const;
    QString BeschichtungEntfernenStr(bool jn) const;
    QString PrismatischerHoehenausgleichStr(bool jn) const;
    QString MattierenStr(bool jn) const;
    QString WirkungAusserhalbLieferbereichStr(bool jn) const;
    QString VerspiegelungStr(bool jn) const;
    QString AbweichendeDurchbiegungStr(bool jn) const;
    QString AbweichendeAdditionStr(bool jn) const;
    QString VersicherungStr(bool jn) const;
    QString OnlinebestellungStr(bool jn) const;
    QString KontraststeigerndStr(bool jn) const;
    QString PolarisierendStr(bool jn) const;
    QString WellenfrontOptimierungStr(bool jn) const;
    QString BlaulichtfilterStr(bool jn) const;
    QString BrandingStr(bool jn) const;
    QString EntspiegelungStr() const;
    QString FarbeStr() const;
    QString HartStr() const;
    QString CleanStr() const;
    QString EndrandungStr() const;
    QString AbweichendeDurchmesserStr() const;
    QString AbweichendeDickeStr() const;
    QString AbweichendeFormStr() const;
    QString MarkeEcoStr() const;
    QString StvEinschraenkungStr() const;
    QString EinzelglasbestellungStr() const;
    QString BonusfaehigStr() const;
    QString FilterkategorieStr() const;
    QString FilterkategorieBelichtetStr() const;
    QString UVAStr(bool MitEinheit) const;
    QString UVBStr(bool MitEinheit) const;
    QString UVKanteStr(bool MitEinheit) const;
    QString SphVonStr(bool MitEinheit) const;
    QString SphbisStr(bool MitEinheit) const;
    QString DMVonStr(bool MitEinheit) const;
    QString DMbisStr(bool MitEinheit) const;
    QString MaterialSetStr(const QString& aSeperator, bool aKuerzelVerwenden) const;

    // ---- TJ9 option groups ----
    // Made on first use.
    Tvyn6DataIdList* OptionGroupIds() const;
    int OptionGroupIdCount() const;
    // Raises outside 0..count-1.
    int OptionGroupIdByIndex(int aIndex) const;
    void AddOptionGroupId(int aId);
    void DeleteOptionGroupId(int aId);
    bool ContainsOptionGroupId(int aId) const;
    void AddOptionGroup(const TvynxDataOptionGroup* aOptionGroup);
    void DeleteOptionGroup(const TvynxDataOptionGroup* aOptionGroup);
    // The root's option groups the coating holds, in the root's order
    // (the root is required).
    QList<TvynxDataOptionGroup*> OptionGroupsToList() const;
    void OptionGroupNamesToStrings(TStringList& aStrings, int aIndex, TBezeichnungLangKurz aLangKurz) const;
    QString OptionGroupNamesAsString(int aIndex, TBezeichnungLangKurz aLangKurz, bool aMitLeerstring) const;
    void AddOptionGroupByName(const QString& aOptionGroupName, int aIndex, TBezeichnungLangKurz aLangKurz);
    void DeleteOptionGroupByName(const QString& aOptionGroupName, int aIndex, TBezeichnungLangKurz aLangKurz);
    void AddOptionGroupsByName(const QStringList& aNames, int aIndex, TBezeichnungLangKurz aLangKurz);
    void DeleteOptionGroupsByName(const QStringList& aNames, int aIndex, TBezeichnungLangKurz aLangKurz);

    // ---- special-price lenses and matchings ----
    TvynXDataOptionPriceGroupMatchingListe* OptionPriceGroupMatchingListe() const
    {
        return fOptionPriceGroupMatchingListe.get();
    }
    // What the matchings give: sph/tor and single/multi indifferent for all
    // of them, the union of their materials.
    bool Rm2SpHTorEgalFromOptionPriceGroupMatching() const;
    bool Rm2EinMehrEgalFromOptionPriceGroupMatching() const;
    Tvyn6MaterialSet Rm2MaterialSetFromOptionPriceGroupMatching() const;
    QStringList Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(const Tvyn6DataAdresse* aAdresse) const;
    QString Rm2SonderpreisGlasEDVCodesAsString(const Tvyn6DataAdresse* aAdresse) const;
    int Rm2SonderpreisGlasEDVCodesCount(const Tvyn6DataAdresse* aAdresse) const;
    void SonderpreisGlasNamenToStrings(const Tvyn6DataAdresse* aAdresse, TStringList& aStrings) const;
    bool HasSonderPreisGlas(const Tvyn6DataAdresse* aAdresse, const QString& aGlasEdv) const;
    // RM2 import values: the raw material of the reorganisation. The codes
    // are made on first use.
    Tvyn6DataStringDictionary* Rm2ImportSonderpreisGlasEDVCodes() const;
    void SetRm2ImportSonderpreisGlasNamen(const TStringList& aGlasnamenSl);
    void SetRm2ImportSonderpreisGlasEdvCodes(const QStringList& aCodes);
    void AddRm2ImportSonderpreisGlasEdvCodes(const QString& aCode);
    Tvyn6MaterialSet Rm2ImportMaterialSet() const { return fRm2ImportMaterialSet; }
    void SetRm2ImportMaterialSet(const Tvyn6MaterialSet& Value) { fRm2ImportMaterialSet = Value; }
    void AddToRm2ImportMaterialSet(const Tvyn6MaterialSet& aSet) { fRm2ImportMaterialSet = fRm2ImportMaterialSet | aSet; }
    void AddToRm2ImportMaterialSet(Tvyn6Material aMaterial) { fRm2ImportMaterialSet.Include(aMaterial); }
    bool Rm2ImportSpHTorEgal() const { return FRm2ImportSpHTorEgal; }
    void SetRm2ImportSpHTorEgal(bool Value) { FRm2ImportSpHTorEgal = Value; }
    bool Rm2ImportEinMehrEgal() const { return FRm2ImportEinMehrEgal; }
    void SetRm2ImportEinMehrEgal(bool Value) { FRm2ImportEinMehrEgal = Value; }

    // ---- deliverability in groups and at addresses (by code 1) ----
    void GetProduktgruppen(TStringList& aStrings, int aBezeichnungsNr, TBezeichnung123Order aStufenweiseAbwaerts,
                           bool aLieferbar) const;
    QString GetProduktgruppen(int aBezeichnungsNr, bool aLieferbar, bool aWortAlleProduktgruppen,
                              const QString& aSeperator) const;
    QStringList GetProduktgruppenAsArray(int aBezeichnungsNr, bool aLieferbar) const;
    void SetProduktgruppen(const TStringList& aStrings, int aBezeichnungsNr, bool aLieferbar);
    void SetProduktgruppen(const QString& aString, int aBezeichnungsNr, bool aLieferbar);
    void SetProduktgruppenAbsolut(const QStringList& aProduktgruppen, int aBezeichnungsNr, bool aLieferbar);
    void GetExportgruppen(TStringList& aStrings, bool aLieferbar) const;
    QString GetExportgruppen(bool aLieferbar, bool aWortAlleExportgruppen, const QString& aSeperator) const;
    void SetExportgruppen(const TStringList& aStrings, bool aLieferbar);
    void SetExportgruppen(const QString& aString, bool aLieferbar);
    void GetLieferbarFuerAdresse(TStringList& aStrings, bool aLieferbar) const;
    QString GetLieferbarFuerAdresse(bool aLieferbar, const QString& aSeperator) const;
    QStringList GetLieferbarFuerAdresseAsArray(bool aLieferbar) const;
    void SetLieferbarFuerAdresseAbsolut(const QStringList& aStringArray, bool aLieferbar);
    // Not available: raise "Funktion nicht komplett".
    [[noreturn]] void SetLieferbarFuerAdresse(const TStringList& aStrings, bool aLieferbar);
    [[noreturn]] void SetLieferbarFuerAdresse(const QString& aString, bool aLieferbar);

    // ---- editing (bulk edit, copies of rules and deliverability) ----
    void AssignBulkEditData(const TvynxBeschichtungBulkEditData& aData);
    // Copies the source's combination rules to this code 1; another root raises.
    void AssignKombi(const Tvyn6DataBeschichtung& aSource);
    // This code 1 takes the source's deliverability in export groups,
    // product groups and addresses (nothing for another root).
    void AssignLieferbarkeit(const Tvyn6DataBeschichtung& aSource);
    void AssignProduktgruppeFromBeschichtung(const Tvyn6DataBeschichtung* aSourceBeschichtung);
    void AssignExportgruppenFromBeschichtung(const Tvyn6DataBeschichtung* aSourceBeschichtung);
    void AssignLieferbarFuerAdresseFromBeschichtung(const Tvyn6DataBeschichtung* aSourceBeschichtung);
    // Turns the RM2 price rows into TJ9 option price-group matchings (only
    // for a coating without matchings).
    void ReorgToTJ9OptionPriceGroupMatching();

    // ---- other ----
    Tvyn6DataBeschichtungsliste* ParentBeschichtungsliste() const;
    TvynxDataAccessOption asDataAccessOption() const;
    // Lines for texts longer than the TJ9 limits.
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;
    int CustomSortOrderId() const { return fCustomSortOrderId; }
    // Stores, then renumbers the custom order of the coating list.
    void SetCustomSortOrderId(int aValue);
    void DoSortCustomSortOrderId();

    // ---- owned parts ----
    Tvyn6DataFarbListe* FarbListe() const { return fFarbListe.get(); }
    Tvyn6DataBeschichtungspreisListe* BeschichtungsPreisListe() const { return fBeschichtungsPreisListe.get(); }
    // Made on first use.
    Tvyn6DataInfo* Info() const;
    // The parts while they are made, else nullptr (a part not made is
    // empty): for readers that must not make them, such as an export.
    Tvyn6DataInfo* InfoOrNull() const { return fInfo.get(); }
    Tvyn6DataOrderOptionsRm2* OrderOptionsRm2OrNull() const { return fOrderOptionsRm2.get(); }

    // ---- plain properties ----
    bool AussenTorischeGlaeser = false;
    bool BiTorischeGlaeser = false;
    bool UV = false;
    bool Phototrop = false;
    Tvyn6AbweichendeDicke AbweichendeDicke = adiNein;
    Tvyn6AbweichendeForm AbweichendeForm = afNein;
    bool Dezentration = false;
    TVyn6Hartschicht Hart = hasNein;
    Tvyn6Entspiegelung Entspiegelung = etkeine;
    Tvyn6Endrandung Endrandung = erNein;
    bool BeschichtungEntfernen = false;
    bool PrismatischerHoehenausgleich = false;
    bool Mattieren = false;
    Tvyn6Strasseneinschraenkung StvEinschraenkung = stvokeineAngabe;
    Tvyn6AbweichenderDurchmesser AbweichendeDurchmesser = aduNein;
    int Filterkategorie = 0;
    bool WirkungAusserhalbLieferbereich = false;
    Tvyn6Farbe Farbe = faKeine;
    bool Verspiegelung = false;
    bool AbweichendeDurchbiegung = false;
    TVyn6Cleanschicht Clean = clsNein;
    double UVB = 0;
    double UVKante = 0;
    double UVA = 0;
    TDateTime LieferbarBis = 0;
    TDateTime LieferbarAb = 0;
    bool AbweichendeAddition = false;
    Tvyn6MarkeEco MarkeEco = mgStandard;
    bool Versicherung = false;
    double sphVon = -99.99;
    double sphbis = 99.99;
    int DMVon = 0;
    int DMBis = 99;
    int FilterkategorieBelichtet = 0;
    bool Onlinebestellung = false;
    bool Kontraststeigernd = false;
    bool Polarisierend = false;
    bool Wellenfrontoptimierung = false;
    Tvyn6EinzelglasbestellungOptions Einzelglasbestellung = ebonichtmoeglich;
    // Packed RGB (red in the lowest byte).
    quint32 EditorListenFarbe = 0xFFFFFF;
    bool Blaulichtfilter = false;
    bool Branding = false;
    TvynxKatalogFormatVerwendung GueltigFuerKatalogFormat;
    // The in-house code; few coatings have one (kept apart until set).
    const QString& EDVCodeHaus() const;
    void SetEDVCodeHaus(const QString& aValue);

    // The ids held for the parts not made yet.
    void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit) override;

protected:
    // The order-option ranges (not in the XML): the copy's part is paired
    // with the source's even when the two made their parts in another order.
    void AssignReferences(const TCustomVynxObject& aSource) override;

private:
    void ReportLoading(int aNumber) const;
    // The generated name of a surcharge; empty for other codes.
    QString ZuschlagBezeichnung(TBezeichnungLangKurz aLangKurz) const;

    // What few coatings have (see Rare in coating.cpp), made when first needed.
    struct Rare;
    Rare& MadeRare() const;
    // The id held in reserve for a slot, and all of them in slot order.
    std::array<qint64, 8> ReservedIds() const;
    // The parts made on first use; nullptr while not made.
    Tvyn6DataIdList* OptionGroupIdsOrNull() const;
    TvynxDataOrderOptionAssignment* OrderOptionsTJ9OrNull() const;

    Tvyn6OptionBonusfaehig fBonusfaehig = bfNein;
    bool FRm2ImportSpHTorEgal = true;
    bool FRm2ImportEinMehrEgal = true;
    Tvyn6MaterialSet fRm2ImportMaterialSet;
    int fCustomSortOrderId = 0;
    TBezeichnungDataLangKurz fBezeichnung;
    TBezeichnungData fGruppenBezeichnung;
    TBezeichnungData fEDVCode;

    // Parts that the RM2 data of most coatings leave empty: a coating made
    // in a root outside an XML load makes them on first use, under ids it
    // took in reserve when it was made (so that every id and the XML are
    // what they would be had it made them at once) and with the edit date
    // of that moment. A part not made writes the element of a fresh one.
    // The parts RM2 data fill for some coatings hang on the coating; those
    // only TJ9 data and the editor fill, in the rare block.
    mutable DeferredPart<Tvyn6DataOrderOptionsRm2> fOrderOptionsRm2;
    mutable DeferredPart<TvynxDataOrderOptionRangeAssignment> fOrderOptionRanges;
    mutable DeferredPart<Tvyn6DataInfo> fInfo;
    mutable DeferredPart<Tvyn6DataStringDictionary> fvyn6StringsRm2SonderpreisGlasEDVCodes;
    // The reserved ids, in the order the parts would take them.
    enum ReservedId : quint8 {
        kIdOptionGroups = 0,
        kIdOrderOptionsRm2 = 1,  // and its deprecated ranges
        kIdOrderOptionsTJ9 = 3,
        kIdOrderOptionRanges = 4,
        kIdFormelZuweisung = 5,
        kIdInfo = 6,
        kIdSonderpreisGlaeser = 7,
        kReservedIdCount = 8
    };
    // The coating takes its ids in reserve as one run: the first of them
    // (0 for none). Once the registry renumbers them, each may stand apart:
    // they live in the rare block from then on.
    qint64 fReservedIdBase = 0;
    TDateTime fReservedEditDate = 0;
    std::unique_ptr<Tvyn6DataFarbListe> fFarbListe;
    std::unique_ptr<Tvyn6DataBeschichtungspreisListe> fBeschichtungsPreisListe;
    std::unique_ptr<TvynXDataOptionPriceGroupMatchingListe> fOptionPriceGroupMatchingListe;
    mutable std::unique_ptr<Rare> fRare;

    friend class Tvyn6DataBeschichtungsliste;
};

// A non-owning list of coatings.
class Tvyn6DataBeschichtungSimpleList : public QList<Tvyn6DataBeschichtung*> {
public:
    void Assign(const Tvyn6DataBeschichtungSimpleList& aSource);
    // Appends the source's coatings that are not yet in the list.
    void AddItems(const Tvyn6DataBeschichtungSimpleList& aSource);
    // Removes every coating that is not also in the source.
    void IntersectItems(const Tvyn6DataBeschichtungSimpleList& aSource);
    // By code 1 / long designation 1, without regard to case.
    void SortByCode();
    void SortByBezeichnung();
    QList<Tvyn6DataBeschichtung*> AsArray() const { return *this; }
    QStringList CodesAsArray() const;
    void CodesToStrings(TStringList& aStrings) const;
    // Every coating whose code 1 contains the text or whose long or short
    // designation 1 contains every word of it; all for an empty text.
    void FillListByCodeAndNameSearch(Tvyn6DataBeschichtungSimpleList& aList, const QString& aSearchtext) const;
    void AssignBulkEditData(const TvynxBeschichtungBulkEditData& aData);
    // Coatings without colours as their own option in the group of their
    // group designation 1; tints as one option per colour in the group of
    // their long designation 1.
    TvynxDataAccessOptions asDataAccessOptions() const;
};
