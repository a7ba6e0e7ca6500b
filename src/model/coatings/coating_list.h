#pragma once
// The coating list of the price list ("DBL"): all coatings, tints and
// surcharges. It finds coatings by code (through a code cache that is never
// cleared and checks every hit), by designation (with a lens: the last
// same-named coating that offers the lens's material), by RM1 code and
// through their colours; it builds the code and name lists of the viewer,
// filtered by catalogue format, delivery date, type, material and search
// text; it keeps the prism and cylinder surcharges present and removes a
// coating together with its rules and group entries.

#include "base/text_hash.h"
#include "base/date_tools.h"
#include "base/string_list.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/katalog_format.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_prices.h"
#include "model/core/counted_cache.h"
#include "model/core/model_services.h"
#include "model/core/vynx_object.h"

#include <QHash>
#include <optional>

class Tvyn6DataFarbe;
class Tvyn6DataGlas;
struct Tvyn6DataOrderOptionsRm2ZuweisungRecData;
struct Tvyn6EdvCodeBezeichnung;

class Tvyn6DataBeschichtungsliste : public TVynxObjectListOf<Tvyn6DataBeschichtung> {
public:
    Tvyn6DataBeschichtungsliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("DBL"); }
    QString ItemTagName() const override { return QStringLiteral("BESCH"); }
    // Coatings read are made with both RM2 import flags false; the custom
    // order is renumbered once at the list's end tag.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Removes all coatings; with InitData then the nine surcharges.
    void ClearData(bool InitData) override;
    // Deletes the coating's rules and group entries first.
    int Remove(TCustomVynxObject* aObject) override;

    bool CustomSortOrderIdCanResort() const { return fCustomSortOrderIdCanResort; }
    void SetCustomSortOrderIdCanResort(bool aValue) { fCustomSortOrderIdCanResort = aValue; }

    Tvyn6DataBeschichtung* AddBeschichtung() { return static_cast<Tvyn6DataBeschichtung*>(AddItem()); }
    // "Z1", "Z2", "Z3", "P1".."P6": an existing one removed when asked, a
    // missing one made with the four real materials as import material set.
    void CreatePrismaCylinder(bool OverrideExisting);
    bool DeleteFromBeschichtungsName(const QString& aBeschichtungsName);
    void DeleteFromBeschichtungsName(const TStringList& aStrings);

    // ---- one coating ----
    Tvyn6DataBeschichtung* BeschichtungsObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int IndexByObject(const Tvyn6DataBeschichtung* aObject) const { return IndexOf(aObject); }
    Tvyn6DataBeschichtung* BeschichtungsObjectByEdvCode(const QString& aEdvCode, int Index = 1) const;
    // For every coating in list order, the first coating whose code number 1
    // equals its code 1 with trailing blanks cut, as BeschichtungsObjectByEdvCode
    // compares; a coating whose code gives none adds nothing, a code several
    // coatings share gives the first of them each time.
    QList<Tvyn6DataBeschichtung*> CoatingsOfOwnCodes() const;
    Tvyn6DataBeschichtung* BeschichtungsObjectByEdvCode(const QString& aEdvCode,
                                                        const TBezeichnungsNrSet& aBezeichnungsNrSet) const;
    bool BeschichtungsEdvCodeExists(const QString& aEdvCode, int aBezeichnungsNr) const;
    Tvyn6DataBeschichtung* BeschichtungsObjectByName(const QString& aBezeichnung, int aBezeichnungsNr,
                                                     const QString& aGlasEdvCode) const;
    bool BeschichtungsNameExists(const QString& aBezeichnung, int aBezeichnungsNr) const;
    QString BeschichtungsEdvCodeByName(const QString& aBezeichnung, int aBezeichnungsNr,
                                       const QString& aGlasEdvCode) const;
    Tvyn6DataBeschichtung* BeschichtungsObjectByKurzName(const QString& aBezeichnung, int aBezeichnungsNr) const;
    bool BeschichtungsKurzNameExists(const QString& aBezeichnung, int aBezeichnungsNr) const;
    Tvyn6DataBeschichtung* BeschichtungsObjectByNameCommercial(const QString& aBezeichnung, int aBezeichnungsNr) const;
    QString BeschichtungsNameByEdvCode(const QString& aEdvCode) const;
    bool BeschichtungIsFarbe(const QString& aBeschEdv) const;
    bool BeschichtungIsET(const QString& aBeschEdv) const;
    bool BeschichtungsNameIsFarbe(const QString& aName) const;
    bool BeschichtungsNameIsET(const QString& aName) const;
    // The LAST coating holding the RM1 code for any material.
    Tvyn6DataBeschichtung* BeschichtungsObjectByRm1EdvCode(const QString& aRm1BeschEdv) const;
    QString BeschEdvByRm1EdvCode(const QString& aRm1BeschEdv) const;
    Tvyn6Material MaterialByRm1EdvCode(const QString& aRm1BeschEdv) const;

    // ---- colours ----
    Tvyn6DataFarbe* FarbObjectFromFarbEdv(const QString& aFarbEdv, int aBezeichnungsNr = 1) const;
    Tvyn6DataBeschichtung* BeschichtungsObjectFromFarbEdv(const QString& aFarbEdv) const;
    QString BeschichtungsEdvFromFarbEdv(const QString& aFarbEdv) const;
    QString BeschichtungsNameFromFarbEdv(const QString& aFarbEdv) const;
    QString FarbEdvCodeFromFarbnamen(const QString& aFarbname, int aBezeichnungsNr = 1) const;
    Tvyn6DataFarbe* FarbObjectFromFarbNamen(const QString& aFarbname, int aBezeichnungsNr = 1) const;
    QString FarbFarbnamenFromFarbEdvCode(const QString& aFarbEdvCode) const;

    // ---- lists ----
    void BeschichtungsObjectToList(Tvyn6DataBeschichtungSimpleList& aList,
                                   TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                   const Tvyn6MaterialSet& aMaterial, const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
                                   const QString& aSuchbegriff, TDateTime aLieferdatum) const;
    void AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                            TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                            const Tvyn6MaterialSet& aMaterial,
                                            const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp, TDateTime aLieferdatum,
                                            const QString& aSuchbegriff) const;
    // Sorted without duplicate texts; a coating that shares its name with
    // another is kept with its own object (aAddObjects).
    void AlleBeschichtungsnamenToStrings(TStringList& aStrings, bool MitLeerstring,
                                         TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                         const Tvyn6MaterialSet& aMaterial,
                                         const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp, TDateTime aLieferdatum,
                                         bool aSorted, bool aEdvCodeTabBeschichtungsname, const QString& aSuchbegriff,
                                         bool aAddObjects) const;
    void AlleBeschichtungsEdvCodesAusserhalbLieferdatumToStrings(TStringList& aStrings, TDateTime aDatum) const;
    void AlleBeschichtungsEdvCodesToStringsCustomOrder(TStringList& aStrings, const TStringList* aEdvVorlage) const;
    // The names in the custom order.
    void AlleBeschichtungsnamenToStringsCustomOrder(TStringList& aStrings, bool MitLeerstring,
                                                    TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                                    const Tvyn6MaterialSet& aMaterial,
                                                    const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
                                                    TDateTime aLieferdatum) const;
    void BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aBeschichtungsnamen,
                                        bool aFarbNamenVerwenden) const;
    void BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen, TStringList& aEdvCodes) const;
    void BezeichnungToEdvCodeTabBezeichnung(const TStringList& aBezeichnungen,
                                            TStringList& aEdvCodeTabBezeichnungen) const;
    void BeschichtungsObjectsToStringsVorgabe(TStringList& aStrings) const;
    void BeschichtungsEdvFromFarbEdv(const TStringList& aSlFarbEdv, TStringList& aSlBeschichtungsEdv) const;
    void AlleFarbnamenToStrings(TStringList& aStrings, bool MitLeerstring,
                                TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                const Tvyn6MaterialSet& aMaterial, bool aSorted, TDateTime aLieferdatum) const;
    void AlleFarbEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                   TvynxKatalogFormatVerwendungEnum aKatalogFormatVerwendungEnum,
                                   const Tvyn6MaterialSet& aMaterial, TDateTime aLieferdatum) const;
    void FarbnamenFromBeschichtungsEDVCodes(const TStringList& aEdvCodes, TStringList& aFarbnamen) const;
    void FarbnamenFromBeschichtungsEDVCode(const QString& aEdvCode, TStringList& aFarbnamen) const;
    void FarbnamenFromBeschichtungsNamen(const TStringList& aBeschichtungsnamen, TStringList& aFarbnamen) const;
    void FarbnamenFromBeschichtungsName(const QString& aText, TStringList& aFarbnamen) const;
    void FarbEDVCodesFromBeschichtungsEDVCodes(const TStringList& aEdvCodes, TStringList& aFarbEDVCodes) const;
    void FarbEDVCodesFromBeschichtungsEDVCode(const QString& aEdvCode, TStringList& aFarbEDVCodes) const;
    void FarbEdvCodesFromFarbnamen(const TStringList& aFarbnamen, TStringList& aFarbEDVCodes) const;
    void FarbFarbnamenFromFarbEdvCodes(const TStringList& aFarbEDVCodes, TStringList& aFarbnamen) const;
    void GruppennamenToStrings(TStringList& aStrings, int aIndex) const;
    void BeschichtungsObjectToListFromOptionCodes(Tvyn6DataBeschichtungSimpleList& aList,
                                                  const QStringList& aOptionCodes) const;
    // aList must not be nil.
    void BeschichtungsObjectToListFromOptionGroupId(Tvyn6DataBeschichtungSimpleList* aList, int aOptionGroupId) const;
    QList<Tvyn6DataBeschichtung*> AsArray() const;

    // ---- prices ----
    void ClearFixPreise(int aPreisbezeichnungsId);
    void DeletePreisBezeichnung(int aPreisbezeichnungsId);
    void CheckDoppelteBeschichtungspreise();
    // 0 when no coating has the code.
    double GetBeschichtungspreisMitGlasEdvValue(const QString& aBeschEdv, Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                int aPreisbezeichnungsId, const QString& aGlasEdv) const;
    // The price of the coating with code 1 aBeschEdv for the lens with code 1
    // aGlasEdv, looked up read-only (read_only_lookup.h): the lookup above
    // appends the rows it misses, this one adds nothing to the model and
    // prices a missing row as the appended one would be. Nothing for an
    // unknown coating or when no row prices (the lookup above answers 0).
    std::optional<double> CoatingPriceForLens(const QString& aBeschEdv, Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                              int aPreisbezeichnungsId, const QString& aGlasEdv) const;
    // The price of the coating with code 1 aBeschEdv for an RM2 key
    // (GetBeschichtungspreisEgalVerwenden's row, priced for the key's lens),
    // looked up read-only like CoatingPriceForLens. Nothing for an unknown
    // coating or when no row answers.
    std::optional<double> CoatingPriceForKey(const QString& aBeschEdv, const TvynxBeschichtungsPreisRm2Prop& aKey,
                                             int aPreisbezeichnungsId) const;
    double GetBeschichtungspreisMitGlasEdvValue(const QStringList& aBeschEdvArray,
                                                Tvyn6BeschichtungSphTor aSphaerischTorisch, int aPreisbezeichnungsId,
                                                const QString& aGlasEdv) const;
    void FillPreiskombinationen(const QStringList& aEdvCodes, Tvyn6DataBeschichtungspreisKombinationen& aPreisKombinationen,
                                TvynxKatalogFormatVerwendungEnum aFormatVerwendung) const;
    void FillPreiskombinationenUniqueStringToStrings(const QStringList& aEdvCodes, TStringList& slUniqueString,
                                                     TvynxKatalogFormatVerwendungEnum aFormatVerwendung) const;

    // ---- checks ----
    bool DoppelteFarbnamenFehlerVorhanden(TStringList& aProtokoll) const;
    bool DoppelteFarbEdvCodeFehlerVorhanden(TStringList& aProtokoll) const;
    bool DoppelteZuschlagUndFarbEdvCodeFehlerVorhanden(TStringList& aProtokoll) const;
    bool NewOptionCodeIsValid(const QString& aEdvCode, int aBezeichnungsNr) const;
    bool NewOptionNameIsValid(const QString& aname, int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    void FillTj9FehlerinfoToStrings(Tvyn6DataAdresse* aAdresse, TStringList& aFehlerInfo) const;
    void DoSortCustomSortOrderId();

    // ---- editing ----
    // A new coating copied from the template with new codes and names.
    Tvyn6DataBeschichtung* AddBeschichtungMitVorlage(const Tvyn6DataBeschichtung& aVorlageBeschichtung,
                                                     const QStringList& aEdvCodesNeu,
                                                     const QStringList& aBezeichnungenNeu, bool aKombinationenKopieren,
                                                     bool aLieferbarkeitKopieren);
    // Turns the RM2 price rows of every coating into matchings, once per
    // price list (nothing when any coating has matchings or they were read).
    void ReorgToTJ9OptionPriceGroupMatching();
    // Merges coatings that RM1 data listed once per material.
    void Rm1DoublettenZusammenfassen();

    // ---- price lookups ----
    // What a coating price for a lens needs of the lens with code number 1
    // aGlasEdv: the lens (nullptr when the lens list does not know it), its
    // material and coating single/multifocal kind (emegal and bemEgal
    // without lens) and whether any of its effect ranges is bonus-capable
    // (true without lens). Kept per code until the root's lookup change count
    // moves.
    struct LensPriceFacts {
        const Tvyn6DataGlas* Lens = nullptr;
        Tvyn6Material Material = emegal;
        Tvyn6BeschichtungEinMehr EinMehr = bemEgal;
        bool Bonusfaehig = true;
        bool operator==(const LensPriceFacts&) const = default;
    };
    LensPriceFacts LensPriceFactsByEdvCode(const QString& aGlasEdv) const;

    // ---- order options ----
    // For every order option, the coatings whose RM2 options use it (code,
    // name, priority) in list order.
    void FillOrderOptionsRm2ZuweisungRecList(Tvyn6DataOrderOptionsRm2ZuweisungRecData& aData) const;
    // The coatings in list order as the order-option model sees them.
    QList<OrderOptionProductView*> OrderOptionProducts() const;

private:
    // The facts found anew (no cache).
    LensPriceFacts LensPriceFactsOf(const QString& aGlasEdv) const;

    mutable TextKeyHash<int> fBeschEdvCache;
    bool fCustomSortOrderIdCanResort = true;
    mutable CountedCache<QString, LensPriceFacts> fLensPriceFacts;
};

// The root's coating service answered by its coating list.
class CoatingListOfRoot : public CoatingListServices {
public:
    explicit CoatingListOfRoot(Tvyn6Dataobject* aRoot) : fRoot(aRoot) {}

    void AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                            TvynxKatalogFormatVerwendungEnum aKatalogFormat,
                                            const Tvyn6MaterialSet& aMaterial,
                                            const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp, TDateTime aLieferdatum,
                                            const QString& aSuchbegriff) const override;
    void BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aBeschichtungsnamen,
                                        bool aFarbNamenVerwenden) const override;
    void BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen, TStringList& aEdvCodes) const override;
    QString BeschichtungsNameByEdvCode(const QString& aEdvCode) const override;
    QString FarbFarbnamenFromFarbEdvCode(const QString& aFarbEdvCode) const override;
    void FarbEDVCodesFromBeschichtungsEDVCodes(const TStringList& aBeschichtungsEdvCodes,
                                               TStringList& aFarbEdvCodes) const override;
    void DeletePreisBezeichnung(int aPreisbezeichnungsId) override;
    void CreatePrismaCylinder(bool aForce) override;
    void CheckDoppelteBeschichtungspreise() override;
    void ReorgToTJ9OptionPriceGroupMatching() override;
    void FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse, TStringList& aFehlerInfo) const override;
    QList<OrderOptionProductView*> OrderOptionProducts() const override;
    // The coating of the code with its exclusive features.
    std::optional<CoatingRuleRecord> BeschichtungFuerKombination(const QString& aEdvCode) const override;
    // Both coatings exist and cannot be delivered together: false.
    bool ZusammenLieferbar(const QString& aBeschEdv1, const QString& aBeschEdv2) const override;

private:
    Tvyn6DataBeschichtungsliste* List() const;

    Tvyn6Dataobject* fRoot;
};

// The lenses and coatings of the root for the local formulas.
class PricingLookupOfRoot : public PricingLookupServices {
public:
    explicit PricingLookupOfRoot(Tvyn6Dataobject* aRoot) : fRoot(aRoot) {}

    LensPricingView* GlasByEdvCode(const QString& aEdvCode) const override;
    QString GlasEdvCodeByName(const QString& aName, int aBezeichnungsNr,
                              TBezeichnungLangKurz aLangKurz) const override;
    CoatingPricingView* BeschichtungByEdvCode(const QString& aEdvCode) const override;
    QString BeschichtungsEdvCodeByName(const QString& aName) const override;
    // One pass over the lists without a lookup per code.
    QList<LensPricingView*> LensesOfAllCodes(const LensListServices& aLenses) const override;
    QList<CoatingPricingView*> CoatingsOfAllCodes(const CoatingListServices& aCoatings) const override;
    // The root's code substitutions that replace a code.
    QList<QPair<QString, QString>> GlasCodeErsetzungen() const override;
    QList<QPair<QString, QString>> BeschichtungCodeErsetzungen() const override;

private:
    Tvyn6Dataobject* fRoot;
};
