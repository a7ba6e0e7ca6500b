#pragma once
// What the core of the model asks of lists that other parts of the model
// define: the lens list, the coating list, the combination rules, the
// catalogue groups, the order options and the TJ9 catalogue model.
//
// The root holds one object of each interface (Tvyn6Dataobject::Services()).
// Until the list that answers a service exists, the root holds the defaults
// below, which answer for an empty list and change nothing; the class that
// defines the list implements the interface and takes the default's place.
// Tests install their own implementations to drive the core alone.

#include "base/date_tools.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/katalog_format.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TStringList;
class Tvyn6DataAdresse;
class LensPricingView;
class OrderOptionProductView;
class CoatingPricingView;

// The lens list (element "GLL").
class LensListServices {
public:
    virtual ~LensListServices() = default;
    // Code 1 of every lens in list order.
    virtual void AlleGlasEdvCodesToStrings(TStringList& aStrings) const;
    // With aSorted: designation 1 of every lens, in list order, whose code 1
    // is among the codes; without: for each code in its order the name of
    // its lens, an empty line for a code that no lens has.
    virtual void GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                                       TBezeichnungLangKurz aLangKurz, bool aSorted) const;
    // Code 1 of every lens, in list order, whose long designation 1 is among
    // the names.
    virtual void GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen,
                                           TStringList& aEdvCodes) const;
    // Removes every lens price row of the designation.
    virtual void DeletePreisBezeichnung(int aPreisbezeichnungsId);
    // After-load steps.
    virtual void ReorgRM2Data() {}
    virtual void RMOldVersionKorrektur() {}
    // TJ9 error lines of the lenses valid at the address.
    virtual void FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse,
                                            TStringList& aFehlerInfo) const;
    // The lenses in list order as the order-option model sees them.
    virtual QList<OrderOptionProductView*> OrderOptionProducts() const { return {}; }
};

// What the combination rules read of one coating: its code 1 and the
// features that exclude it from a lens that carries them too.
struct CoatingRuleRecord {
    QString EdvCode;
    bool Entspiegelung = false;            // an anti-reflection kind other than none
    bool Phototrop = false;
    bool Hart = false;                     // a hard coat
    bool Clean = false;
    bool UV = false;
    bool Verspiegelung = false;            // a mirror coating
    bool AbweichenderDurchmesser = false;  // a different-diameter kind other than none
    bool operator==(const CoatingRuleRecord&) const = default;
};

// The coating list (element "DBL").
class CoatingListServices {
public:
    virtual ~CoatingListServices() = default;
    // Clears the strings; code 1 of each coating that passes the filter, in
    // list order, with an empty first entry when asked.
    virtual void AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                                    TvynxKatalogFormatVerwendungEnum aKatalogFormat,
                                                    const Tvyn6MaterialSet& aMaterial,
                                                    const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
                                                    TDateTime aLieferdatum,
                                                    const QString& aSuchbegriff) const;
    // Long designation 1 of each coating, in list order, whose code 1 is
    // among the codes.
    virtual void BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes,
                                                TStringList& aBeschichtungsnamen,
                                                bool aFarbNamenVerwenden) const;
    virtual void BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen,
                                                TStringList& aEdvCodes) const;
    // Long designation 1 of the coating with the code; empty when none.
    virtual QString BeschichtungsNameByEdvCode(const QString& aEdvCode) const;
    // The name of the colour with the code; empty when none.
    virtual QString FarbFarbnamenFromFarbEdvCode(const QString& aFarbEdvCode) const;
    // The codes of all colours of the given coatings (replaces the content).
    virtual void FarbEDVCodesFromBeschichtungsEDVCodes(const TStringList& aBeschichtungsEdvCodes,
                                                       TStringList& aFarbEdvCodes) const;
    virtual void DeletePreisBezeichnung(int aPreisbezeichnungsId);
    // After-load steps.
    virtual void CreatePrismaCylinder(bool aForce) { Q_UNUSED(aForce); }
    virtual void CheckDoppelteBeschichtungspreise() {}
    virtual void ReorgToTJ9OptionPriceGroupMatching() {}
    virtual void FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse,
                                            TStringList& aFehlerInfo) const;
    // The coatings in list order as the order-option model sees them.
    virtual QList<OrderOptionProductView*> OrderOptionProducts() const { return {}; }

    // Every coating code of all four coating types, the materials emSilikat
    // to emTrivex and both catalogue formats.
    void AllCoatingCodes(TStringList& aStrings) const;

    // ---- what the combination rules ask ----
    // The coating whose code 1 equals the code without regard to case; none
    // when no coating has it. The default finds the code among
    // AllCoatingCodes and knows no features.
    virtual std::optional<CoatingRuleRecord> BeschichtungFuerKombination(const QString& aEdvCode) const;
    // Whether some coating carries a colour with the code (the default looks
    // among the colours of all coatings).
    virtual bool FarbeExists(const QString& aFarbEdvCode) const;
    // Whether the two coatings can be delivered together: false when both
    // carry one of the exclusive features. The default answers true.
    virtual bool ZusammenLieferbar(const QString& aBeschEdv1, const QString& aBeschEdv2) const;
    // The code of designation number aNr of the coating (colour) with the
    // code, stepping down when asked; the code itself when none has it.
    virtual QString BeschichtungsEdvCode123(const QString& aEdvCode, int aNr,
                                            TBezeichnung123Order aStufenweiseAbwaerts) const;
    virtual QString FarbEdvCode123(const QString& aFarbEdvCode, int aNr,
                                   TBezeichnung123Order aStufenweiseAbwaerts) const;
};

// The RM2 combination rules (element "KOL").
class CombinationRuleServices {
public:
    virtual ~CombinationRuleServices() = default;
    // Renames the lens code in every rule.
    virtual void ChangeGlasEDVCode(const QString& aAltEdv, const QString& aNeuEdv);
    // Removes the rules of the lens code.
    virtual void DelKombiGlas(const QString& aGlasEdv);
    // Copies the rules of the source lens code to the target lens code.
    virtual void GlasKombiKopieren(const QString& aQuellGlasEdv, const QString& aZielGlasEdv);
    // The same for coating and colour codes: rename in every rule (nothing
    // when equal without regard to case), remove the rules of a coating code,
    // copy the rules of one coating code to another.
    virtual void ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv);
    virtual void ChangeFarbEDVCode(const QString& aAltEdv, const QString& aNeuEdv);
    virtual void DelKombiBesch(const QString& aBeschEdv);
    virtual void BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu);
    // The coating codes the rules allow with the lens at the address (fixed
    // 8-character key); the second list may be nil.
    virtual void LieferbareBeschichtungsEDV(const QString& aGlasEdv,
                                            const QString& aAdresseEdvCodeSubcodeLand,
                                            TStringList& aLieferbareBeschichtungsEdv,
                                            TStringList* aNichtLieferbareBeschichtungsEdv,
                                            bool aMitPrismaZylinder,
                                            bool aHideBeschEdvCodeIfColorisFilled) const;
    // Number of errors of the combination (0 = deliverable).
    virtual int TestKombi(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                          const TStringList& aBeschEdvList, TStringList* aBeschEdvFehlerList,
                          TStringList* aBeschEdvZwangsFehlerList, const QString& aFarbEdvCode,
                          bool& aFarbFehler, TStringList* aFarbEdvZwangsFehlerList) const;
};

// A material property of the root's material-property list ("MAEIL") as
// the lens model reads it.
struct MaterialPropertyRecord {
    int Id = 0;
    QString Bezeichnung;
    Tvyn6Material Material = emSilikat;
    double OpticalIndex = 0;    // refractive index
    double SpecificWeight = 0;  // density in g/cm3
    double Abbe = 0;
};

// A focal group of the root's focal-group list ("FOGRL").
struct FocalGroupRecord {
    int Id = 0;
    Tvyn6Einmehrstaerken FocalType = emEinstaerken;
    TBezeichnungDataLangKurz Bezeichnung;
};

// A TJ9 lens group of the root's lens-group list ("LEGRL").
struct LensGroupRecord {
    int Id = 0;
    TBezeichnungDataLangKurz Bezeichnung;
};

// The TJ9 catalogue groups: material properties, country, focal, lens and
// option groups.
//
// The lists give their entries in list order; the lookups have defaults
// that search those lists (first match; names without regard to case), so
// an implementation must give the lists and may answer the lookups faster.
// The defaults of the lists answer "none".
class CatalogueGroupServices {
public:
    virtual ~CatalogueGroupServices() = default;

    // ---- material properties ----
    virtual QList<MaterialPropertyRecord> MaterialProperties() const { return {}; }
    virtual std::optional<MaterialPropertyRecord> MaterialPropertyById(int aId) const;
    // 0 when no property has the designation.
    virtual int MaterialPropertyIdByName(const QString& aName) const;
    // The id of the first property with these data; when none has them and
    // aCreate is set, of a new one; else 0 (the default makes none).
    virtual int MaterialPropertyIdByData(Tvyn6Material aMaterial, bool aCreate, double aSpecificWeight,
                                         double aAbbe, double aOpticalIndex);
    // The ids, in list order, of the properties whose material is in the set
    // and whose optical index is aOpticalIndex (any index for 0).
    virtual QList<int> MaterialEigenschaftIdsByEigenschaft(const Tvyn6MaterialSet& aMaterialSet,
                                                           double aOpticalIndex) const;

    // ---- focal groups ----
    virtual QList<FocalGroupRecord> FocalGroups() const { return {}; }
    virtual std::optional<FocalGroupRecord> FocalGroupById(int aId) const;
    // 0 when no group has that designation of the number and form.
    virtual int FocalGroupIdByName(const QString& aName, int aBezeichnungsNr,
                                   TBezeichnungLangKurz aLangKurz) const;
    // The id of the first group of the focal type; 0 when none.
    virtual int FirstFocalGroupIdOfFocalType(Tvyn6Einmehrstaerken aFocalType) const;

    // ---- lens groups ----
    virtual QList<LensGroupRecord> LensGroups() const { return {}; }
    virtual int LensGroupIdByName(const QString& aName, int aBezeichnungsNr,
                                  TBezeichnungLangKurz aLangKurz) const;

    // Whether the country-group list has a group with the id. The default
    // answers true, so that designations keep their country-group ids while
    // the country groups are not in the model.
    virtual bool CountryGroupExists(int aId) const;
    virtual QStringList CountryGroupNamesFromIds(const QList<int>& aIds) const;
    virtual QList<int> CountryGroupIdsFromNames(const QStringList& aNames) const;
    // The group's own TJ9 validation lines.
    virtual void CountryGroupFillTj9FehlerinfoToStrings(int aId, TStringList& aFehlerInfo) const;
    // The list's lines ("Es wurden keine Countrygroups angelegt" ...).
    virtual void CountryGroupListFillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;
    // Before lenses are read: an empty focal-group list gets its defaults.
    virtual void InitFocalGroupsIfEmpty() {}
    // After-load steps.
    virtual void CheckIdsMaterialProperties() {}
    virtual void CheckIdsFocalGroups() {}
    virtual void CheckIdsLensGroups() {}
    virtual void CheckIdsOptionGroups() {}
    virtual void CheckIdsCountryGroups() {}
};

// The TJ9 order-option model (elements "OOO", "OORL").
class OrderOptionServices {
public:
    virtual ~OrderOptionServices() = default;
    // After-load steps (CheckIdsGroups makes group and rule ids valid).
    virtual void RemoveUnvalidIdAssignments() {}
    virtual void CheckIdsGroups() {}
    virtual void ReorgRM2DataToTJ9() {}
    virtual void CheckOrderOptions() {}
    virtual void CheckIdsRanges() {}
    virtual void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;
};

// The TJ9 catalogue model: geometries, effect-range templates.
class Tj9ModelServices {
public:
    virtual ~Tj9ModelServices() = default;
    // The designation of the TJ9 geometry; empty when none.
    virtual QString GlasGeometrieBezeichnungById(int aId) const;
    // 0 when none.
    virtual int GlasGeometrieIdByBezeichnung(const QString& aBezeichnung) const;
    virtual bool GlasGeometrieExists(int aId) const;
    // The geometry is one for decentred diameters (false when none).
    virtual bool GlasGeometrieIsDezentriert(int aId) const;
    // TJ9 error lines of the geometries used at the address.
    virtual void GeometryFillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse,
                                                    TStringList& aFehlerInfo) const;
    // After-load step: the effect-range templates from all lenses.
    virtual void CreateEffectRangeTemplates() {}
};

// Lenses and coatings as the price calculation sees them: local formulas
// find their source cells through them (the lens and coating lists answer).
class PricingLookupServices {
public:
    virtual ~PricingLookupServices() = default;
    // The lens whose code number 1 equals the trimmed code without regard to
    // case; nullptr when none (or the code is empty).
    virtual LensPricingView* GlasByEdvCode(const QString& aEdvCode) const;
    // Code 1 of the first lens whose designation (number, long or short)
    // equals the name without regard to case; empty when none.
    virtual QString GlasEdvCodeByName(const QString& aName, int aBezeichnungsNr,
                                      TBezeichnungLangKurz aLangKurz) const;
    // The coating whose code number 1 equals the code without regard to
    // case; nullptr when none.
    virtual CoatingPricingView* BeschichtungByEdvCode(const QString& aEdvCode) const;
    // Code 1 of the first coating whose long designation 1 equals the name
    // without regard to case; empty when none.
    virtual QString BeschichtungsEdvCodeByName(const QString& aName) const;
    // GlasByEdvCode of every code of aLenses.AlleGlasEdvCodesToStrings, in
    // that order, leaving out the codes that give none: a code several
    // lenses share gives the same lens each time.
    virtual QList<LensPricingView*> LensesOfAllCodes(const LensListServices& aLenses) const;
    // BeschichtungByEdvCode of every code of aCoatings.AllCoatingCodes, the
    // same way.
    virtual QList<CoatingPricingView*> CoatingsOfAllCodes(const CoatingListServices& aCoatings) const;
    // The code substitutions of lenses and coatings that replace a code
    // (kind csaCodeErsetzen): (old code, new code) in list order.
    virtual QList<QPair<QString, QString>> GlasCodeErsetzungen() const;
    virtual QList<QPair<QString, QString>> BeschichtungCodeErsetzungen() const;
};

// One implementation of each service.
struct ModelServiceSet {
    std::unique_ptr<LensListServices> Lenses = std::make_unique<LensListServices>();
    std::unique_ptr<CoatingListServices> Coatings = std::make_unique<CoatingListServices>();
    std::unique_ptr<CombinationRuleServices> CombinationRules =
        std::make_unique<CombinationRuleServices>();
    std::unique_ptr<CatalogueGroupServices> CatalogueGroups =
        std::make_unique<CatalogueGroupServices>();
    std::unique_ptr<OrderOptionServices> OrderOptions = std::make_unique<OrderOptionServices>();
    std::unique_ptr<Tj9ModelServices> Tj9Model = std::make_unique<Tj9ModelServices>();
    std::unique_ptr<PricingLookupServices> Pricing = std::make_unique<PricingLookupServices>();
};
