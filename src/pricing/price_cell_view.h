#pragma once
// What the price calculation reads of the price cells, lenses and coatings of
// the data model.
//
// A price cell is one price of a lens (LensPriceCellView) or of a coating
// (CoatingPriceCellView) for one price designation. The data-model classes
// of the cells, lenses and coatings derive from these views and implement
// their pure virtual members (most of them carry the names and meanings of
// the model's own members, so the model's member functions override them
// directly). The views give the cells the behaviour that belongs to the
// calculation: the price of a cell by its price source with the recursion
// guard (GetPreis), the band of a lens cell and the simple cost-based
// prices.
//
// The root's PricingLookupServices (model_services.h) find lenses and
// coatings by code for the local formulas.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/price_field_types.h"
#include "pricing/coating_price_key.h"

#include <QList>
#include <QString>

class TStringList;
class Tvyn6Dataobject;
class Tvyn6DataFormelZuweisung;
class Tvyn6DataFormelLokalGlas;
class Tvyn6DataFormelLokalBeschichtung;
struct Tvyn6DataHkkbSimpleGlasEigenschaftenRec;
struct Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec;
struct Tvyn6DataHkkbSimpleGlasdatarec;
struct Tvyn6DataHkkbSimpleZuschlagDatarec;
class LensPriceCellView;
class CoatingPriceCellView;

// ---------------------------------------------------------------------------
// Lens

// What the calculation reads of a lens.
class LensPricingView {
public:
    virtual ~LensPricingView() = default;

    // Designation number 1..10; empty outside.
    virtual QString GetEDVCode(int aBezeichnungsNr) const = 0;
    virtual QString GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const = 0;
    // The focal type of the lens's focal group (emEinstaerken when none).
    virtual Tvyn6Einmehrstaerken EinMehrstaerken() const = 0;
    // The material of its material property (emSilikat when none).
    virtual Tvyn6Material Material() const = 0;
    // The optical index of its material property (0 when none).
    virtual double BrechungsIndex() const = 0;
    virtual TVyn6Asphaerisch Asphaerisch() const = 0;
    virtual Tvyn6MarkeEco MarkeEco() const = 0;
    virtual bool LentiGlas() const = 0;
    // The lens's explicit formula assignments; nullptr counts as none.
    virtual Tvyn6DataFormelZuweisung* FormelZuweisung() const = 0;

    // Price groups: the nearest flagged group below the given one, -1 when none.
    virtual int NaechstKleinereSph(int aSph) const = 0;
    virtual int NaechstKleinererCyl(int aCyl) const = 0;
    // Effect ranges: whether the band of powers at the diameter is
    // bonus-capable (all ranges capable: true; none: false; mixed: false when
    // a range of that diameter holding the band is not capable).
    virtual bool WirkungBonusfaehig(const Tvyn6Durchmesser& aDM, double aSphVon, double aCylVon,
                                    double aSphBis, double aCylBis) const = 0;

    // Price list: the last cell with these groups, diameter, designation and
    // delivery range; with aNeuAnlegen a missing cell is appended when the
    // lens flags both groups and the designation and delivery range exist;
    // nullptr otherwise.
    virtual LensPriceCellView* GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDM,
                                            int aPreisBezeichnungsID, int aLieferbereichsindex,
                                            bool aNeuAnlegen) = 0;
    // The price value of that cell (a smaller diameter mapped to its main
    // diameter first); 0 when there is none or its price fails.
    virtual double GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDM,
                                     int aPreisBezeichnungsID, int aLieferbereichsindex,
                                     bool aNeuAnlegen) = 0;
    // The name of a delivery range in the lens's delivery-range list; empty
    // when unknown.
    virtual QString LieferbereichsnameById(int aLieferbereichsindex) const = 0;

    // ---- what the formula tool reads and writes ----
    // Whether the lens flags both groups in its price groups.
    virtual bool PreisgruppeExists(int aSph, int aCyl) const = 0;
    // The flagged sphere and cylinder groups, ascending.
    virtual QList<int> SphToIntArray() const = 0;
    virtual QList<int> CylToIntArray() const = 0;
    // The diameters of the lens's effect ranges, each once.
    virtual Tvyn6DurchmesserArray GlasdurchmesserAsArray() const = 0;
    // Every cell of the designation holding a stored price (pqtLokalerPreis)
    // is priced by the formula groups again (pqtGlobaleFormel).
    virtual void ClearFixPreise(int aPreisBezeichnungsID) = 0;
    virtual bool GlasDeaktiviert() const = 0;
    virtual void SetGlasDeaktiviert(bool aValue) = 0;
};

// ---------------------------------------------------------------------------
// Coating

// The features of a coating that the cost-based schemes price.
struct CoatingFeatureSet {
    Tvyn6Entspiegelung Entspiegelung = etkeine;
    Tvyn6Farbe Farbe = faKeine;
    TVyn6Hartschicht Hart = hasNein;
    TVyn6Cleanschicht Clean = clsNein;
    bool UV = false;
    bool Phototrop = false;
    Tvyn6AbweichenderDurchmesser AbweichendeDurchmesser = aduNein;
    Tvyn6AbweichendeDicke AbweichendeDicke = adiNein;
    bool AbweichendeDurchbiegung = false;
    bool Dezentration = false;
    bool Verspiegelung = false;
    bool Mattieren = false;
    bool BiTorischeGlaeser = false;
    bool PrismatischerHoehenausgleich = false;
    bool AbweichendeAddition = false;
};

// What the calculation reads of a coating.
class CoatingPricingView {
public:
    virtual ~CoatingPricingView() = default;

    // Designation number 1..10; empty outside.
    virtual QString GetEDVCode(int aBezeichnungsNr) const = 0;
    virtual QString GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const = 0;
    virtual Tvyn6BeschichtungsTyp BeschichtungsTyp() const = 0;
    // Prism and cylinder surcharges answer the root's settings.
    virtual Tvyn6OptionBonusfaehig Bonusfaehig() const = 0;
    // The coating's explicit formula assignments; nullptr counts as none.
    virtual Tvyn6DataFormelZuweisung* FormelZuweisung() const = 0;
    virtual CoatingFeatureSet CostBasedFeatures() const = 0;

    // Price list: the cell with that TJ9 matching GUID (or, without GUID,
    // that RM2 key) and designation; nullptr for designation 0 or for
    // material emegal without GUID and lens code; with aNeuAnlegen a missing
    // cell is appended when the designation exists.
    virtual CoatingPriceCellView* GetBeschichtungspreis(const QString& aTJ9MatchingGuid,
                                                        const TvynxBeschichtungsPreisRm2Prop& aRm2Prop,
                                                        int aPreisBezeichnungsID, bool aNeuAnlegen) = 0;
    // The special-price cell of the coating for a lens.
    virtual CoatingPriceCellView* GetRm2BeschichtungsSonderpreis(const QString& aGlasEdvCode,
                                                                 int aPreisBezeichnungsID,
                                                                 bool aNeuAnlegen) = 0;
    // Option price-group matchings of the coating: name by GUID and GUID by
    // name (empty when none; names compared without regard to case), and all
    // names sorted, each once, replacing the content of aStrings.
    virtual QString MatchingNameByGuid(const QString& aGuid) const = 0;
    virtual QString MatchingGuidByName(const QString& aName) const = 0;
    virtual void MatchingNamesToStrings(TStringList& aStrings) const = 0;

    // ---- what the formula tool reads and writes ----
    // Appends the keys of the coating's RM2 price lines: one per material
    // of its material set, single/multi and sph/tor kind (the "egal" kind
    // alone where the coating does not tell them apart), then one per
    // special-price lens, with the coating's code and name, the lens's
    // name and material, and the row name.
    virtual void FillPreiskombinationen(Tvyn6DataBeschichtungspreisKombinationen& aKombinationen) const = 0;
    // As for lenses: stored prices of the designation go back to the
    // formula groups.
    virtual void ClearFixPreise(int aPreisBezeichnungsID) = 0;
};

// ---------------------------------------------------------------------------
// Cells

// What lens and coating cells have in common.
class PriceCellView {
public:
    PriceCellView() = default;
    virtual ~PriceCellView() = default;
    PriceCellView(const PriceCellView&) = delete;
    PriceCellView& operator=(const PriceCellView&) = delete;

    // The root of the cell's model; nullptr when it has none.
    virtual Tvyn6Dataobject* CellRoot() const = 0;
    virtual int PreisBezeichnungsID() const = 0;
    virtual TVyn6PreisquelleTyp Preisquelle() const = 0;
    // The stored price (used with pqtLokalerPreis).
    virtual double StoredPrice() const = 0;
    // Stores the price; the source becomes pqtLokalerPreis.
    virtual void SetPreis(double aPreis) = 0;

    // The price by the cell's source: price := 0; without root prError; with
    // aClearRekursionsliste the root's recursion list is emptied first; a
    // cell already on the list gives prRecursionError; otherwise the cell is
    // put on the list, priced (pqtGlobaleFormel: the formula groups,
    // pqtLokalerPreis: the stored price, pqtLokaleFormel: its local formula)
    // and taken off again, also when an exception passes.
    TvynxGetPreisResultEnum GetPreis(double& aPreis, bool aClearRekursionsliste);
    // The stored price of a pqtLokalerPreis cell, else the priced value
    // (recursion list kept); 0 when pricing fails.
    double GetPreis();
    // The price-field type of the cell's designation (pftNichtGefuellt
    // without root or designation).
    Tvyn6PreisFeldTyp PreisbezeichnungPreisfeldTyp() const;

protected:
    // The price of a cell priced by the formula groups / its local formula.
    virtual TvynxGetPreisResultEnum PriceFromFormulaGroup(double& aPreis) = 0;
    virtual TvynxGetPreisResultEnum PriceFromLocalFormula(double& aPreis) = 0;
};

// The band of powers a lens cell stands for, and its bonus capability.
struct LensCellBand {
    double SphVon = 0;
    double SphBis = 0;
    double CylVon = 0;
    double CylBis = 0;
    bool BonusPlus = false;   // the band on the plus side is bonus-capable
    bool BonusMinus = false;  // the same band on the minus side
};

// One price of a lens.
class LensPriceCellView : public PriceCellView {
public:
    // Whole-dioptre groups: the upper ends of the cell's band.
    virtual int SphGruppe() const = 0;
    virtual int CylGruppe() const = 0;
    virtual Tvyn6Durchmesser Durchmesser() const = 0;
    virtual int Lieferbereichsindex() const = 0;
    // The lens that owns the cell; nullptr when none.
    virtual LensPricingView* ParentGlas() const = 0;
    // The cell's own local formula (owned by the cell); nullptr when none.
    virtual Tvyn6DataFormelLokalGlas* LokaleFormel() const = 0;
    // The cell's explanation text.
    virtual QString Hint() const = 0;

    // From the next smaller flagged group + 0.25 (0 when that is negative)
    // up to the cell's group, for sphere and cylinder; bonus capability of
    // that band on the plus side and, sphere negated, on the minus side.
    // Without lens everything is 0 / false.
    LensCellBand Band() const;

    // The input record of the simple cost-based scheme: the cell's groups,
    // multifocal (emBifo..emOffice), aspheric (not aspSphaerisch), economy
    // (not mgMarke) and the bonus capability of the band on the plus side.
    void FillHkkbSimpleGlasEigenschaftenRec(Tvyn6DataHkkbSimpleGlasEigenschaftenRec& aRec) const;
    // The simple cost-based price record: the list purchase price of the
    // cell's groups, diameter and delivery range in the first pftListenEk
    // designation (cell created on demand), before any bonus; the root's
    // simple scheme deducts the bonus once. When the data have no pftListenEk
    // designation, the pftBonusEk price is taken and no further bonus is
    // deducted; neither gives 0. Always true.
    bool GetHkkbSimplePreis(Tvyn6DataHkkbSimpleGlasdatarec& ldata);
    // With profit: VkMaterialBeratungMitGewinn when aMatPreis plus
    // VkWerkstattMitGewinn when aHwlPreis; without: the same without profit.
    double GetHkkbSimplePreis(bool aMatPreis, bool aHwlPreis, bool aMitGewinn);

protected:
    TvynxGetPreisResultEnum PriceFromFormulaGroup(double& aPreis) override;
    TvynxGetPreisResultEnum PriceFromLocalFormula(double& aPreis) override;
};

// One price of a coating.
class CoatingPriceCellView : public PriceCellView {
public:
    // GUID of the cell's TJ9 option price-group matching; empty for a cell
    // keyed by its RM2 properties.
    virtual QString TJ9MatchingGuid() const = 0;
    // Material (of the special-price lens when one is set), sph/tor kind,
    // single/multi kind (bemEgal with a special-price lens) and lens code.
    virtual TvynxBeschichtungsPreisRm2Prop Rm2PreisRm2Prop() const = 0;
    // Without GUID the RM2 material; with GUID the materials of the matching.
    virtual Tvyn6MaterialSet MaterialSet() const = 0;
    // Bonus capability of the lens of a cell priced on its own (the cell's
    // special-price lens; true without one).
    virtual bool GlasBonusfaehig() const = 0;
    // The best TJ9 matching of the coating for the cell's RM2 data.
    virtual QString OptimalTj9MatchingGuidForRm2Data() const = 0;
    virtual QString OptimalTj9MatchingNameForRm2Data() const = 0;
    // The coating that owns the cell; nullptr when none.
    virtual CoatingPricingView* ParentBeschichtung() const = 0;
    virtual Tvyn6DataFormelLokalBeschichtung* LokaleFormel() const = 0;
    // Stores the price source and nothing else.
    virtual void SetPreisquelle(TVyn6PreisquelleTyp aValue) = 0;
    // The input record of the simple cost-based scheme for this cell.
    virtual void FillHkkbSimpleZuschlagEigenschaftenRec(
        Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec) const = 0;

    // The cell's price for a lens of that bonus capability: GetPreis(),
    // with the lens's capability in place of GlasBonusfaehig() where the
    // coating's bonus depends on the lens. Changes nothing in the cell.
    double PriceWithLensBonus(bool aGlasBonusfaehig);

    Tvyn6BeschichtungSphTor Rm2SphaerischTorisch() const { return Rm2PreisRm2Prop().SphTor; }
    Tvyn6Material Rm2Material() const { return Rm2PreisRm2Prop().Material; }
    Tvyn6BeschichtungEinMehr Rm2Mehrstaerken() const { return Rm2PreisRm2Prop().EinMehr; }

    // The simple cost-based price record, as for lens cells: the list
    // purchase price of the cell's key (GUID and RM2 key) in the first
    // pftListenEk designation, before any bonus. Always true.
    bool GetHkkbSimplePreis(Tvyn6DataHkkbSimpleZuschlagDatarec& ldata);
    double GetHkkbSimplePreis(bool aMatPreis, bool aHwlPreis, bool aMitGewinn);

protected:
    TvynxGetPreisResultEnum PriceFromFormulaGroup(double& aPreis) override;
    TvynxGetPreisResultEnum PriceFromLocalFormula(double& aPreis) override;
};

// The id of the first designation of the type in the root's list; 0 without
// root or designation.
int PreisbezeichnungIdOfType(const Tvyn6Dataobject* aRoot, Tvyn6PreisFeldTyp aTyp);
