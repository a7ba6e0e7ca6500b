#pragma once
// Small stand-ins for the lenses, coatings and price cells of the data model,
// seen through the price calculation's views, so that formula groups, local
// formulas and the cost-based schemes can be driven without the lens model.
//
//   Tvyn6Dataobject root;
//   FakePriceModel model(root);            // designations, lens, coating
//   FakeLensCell* ek = model.Lens().Cell(2, 0, model.Dm65(), model.Ids().ListenEk);
//   ek->SetPreis(100);
//   FakeLensCell* vk = model.Lens().Cell(2, 0, model.Dm65(), model.Ids().KalkVk);
//   double price; vk->GetPreis(price, true);
//
// The lens "GL1" has the sphere and cylinder groups {0, 2, 4} and the
// diameters 65 and 70/65E; the coating "AR1" is an anti-reflection coating.
// Cells are kept in the order they were made; lookups give the last match
// (lens) or the first match (coating), and with creation allowed make a cell
// only when the lens flags both groups and the designation exists.

#include "model/core/model_services.h"
#include "model/core/vynx_object.h"
#include "pricing/hkkb_simple.h"
#include "pricing/price_cell_view.h"
#include "support/model_builder.h"

#include <QMap>
#include <QSet>
#include <memory>
#include <vector>

class FakeLens;
class FakeCoating;
class Tvyn6DataFormelZuweisung;

// A lens price cell; a data object so that its local formula has it as parent.
class FakeLensCell : public TCustomVynxObject, public LensPriceCellView {
public:
    FakeLensCell(Tvyn6Dataobject* aRoot, FakeLens* aLens, int aSph, int aCyl, const Tvyn6Durchmesser& aDM,
                 int aPreisBezeichnungsID, int aLieferbereichsindex);
    ~FakeLensCell() override;

    QString xmlTagName() const override { return QStringLiteral("FAKEGP"); }

    Tvyn6Dataobject* CellRoot() const override { return Rootvyn6Dataobject(); }
    int PreisBezeichnungsID() const override { return fPreisBezeichnungsID; }
    TVyn6PreisquelleTyp Preisquelle() const override { return fPreisquelle; }
    double StoredPrice() const override { return fPreis; }
    int SphGruppe() const override { return fSph; }
    int CylGruppe() const override { return fCyl; }
    Tvyn6Durchmesser Durchmesser() const override { return fDM; }
    int Lieferbereichsindex() const override { return fLieferbereichsindex; }
    LensPricingView* ParentGlas() const override;
    Tvyn6DataFormelLokalGlas* LokaleFormel() const override { return fLokaleFormel.get(); }
    QString Hint() const override { return fHint; }

    // Stores the price; the source becomes pqtLokalerPreis.
    void SetPreis(double aPreis) override;
    void SetPreisquelle(TVyn6PreisquelleTyp aValue) { fPreisquelle = aValue; }
    void SetHint(const QString& aHint) { fHint = aHint; }

private:
    FakeLens* fLens;
    int fSph;
    int fCyl;
    Tvyn6Durchmesser fDM;
    int fPreisBezeichnungsID;
    int fLieferbereichsindex;
    TVyn6PreisquelleTyp fPreisquelle = pqtGlobaleFormel;
    double fPreis = 0;
    QString fHint;
    std::unique_ptr<Tvyn6DataFormelLokalGlas> fLokaleFormel;
};

class FakeLens : public LensPricingView {
public:
    FakeLens(Tvyn6Dataobject& aRoot, const QString& aCode, const QString& aName);
    ~FakeLens() override;

    // ---- the view ----
    QString GetEDVCode(int aBezeichnungsNr) const override { return aBezeichnungsNr == 1 ? fCode : QString(); }
    QString GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const override;
    Tvyn6Einmehrstaerken EinMehrstaerken() const override { return fEinMehrstaerken; }
    Tvyn6Material Material() const override { return fMaterial; }
    double BrechungsIndex() const override { return fBrechungsIndex; }
    TVyn6Asphaerisch Asphaerisch() const override { return fAsphaerisch; }
    Tvyn6MarkeEco MarkeEco() const override { return fMarkeEco; }
    bool LentiGlas() const override { return fLentiGlas; }
    Tvyn6DataFormelZuweisung* FormelZuweisung() const override { return fFormelZuweisung.get(); }
    int NaechstKleinereSph(int aSph) const override;
    int NaechstKleinererCyl(int aCyl) const override;
    // The plus side (a band whose sphere is not negative) answers BonusPlus,
    // the minus side BonusMinus; the calls are recorded.
    bool WirkungBonusfaehig(const Tvyn6Durchmesser& aDM, double aSphVon, double aCylVon, double aSphBis,
                            double aCylBis) const override;
    LensPriceCellView* GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                                    int aLieferbereichsindex, bool aNeuAnlegen) override;
    double GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                             int aLieferbereichsindex, bool aNeuAnlegen) override;
    QString LieferbereichsnameById(int aLieferbereichsindex) const override;
    bool PreisgruppeExists(int aSph, int aCyl) const override;
    QList<int> SphToIntArray() const override;
    QList<int> CylToIntArray() const override;
    Tvyn6DurchmesserArray GlasdurchmesserAsArray() const override { return Diameters; }
    void ClearFixPreise(int aPreisBezeichnungsID) override;
    bool GlasDeaktiviert() const override { return fDeaktiviert; }
    void SetGlasDeaktiviert(bool aValue) override { fDeaktiviert = aValue; }

    // ---- set-up ----
    // The cell with these values, made when missing (whatever the groups).
    FakeLensCell* Cell(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                       int aLieferbereichsindex = 0);
    // The same cell (groups, diameter, delivery range) in another designation.
    FakeLensCell* Sibling(const FakeLensCell& aCell, int aPreisBezeichnungsID);
    int CellCount() const { return static_cast<int>(fCells.size()); }
    // The cell with these values, nullptr when none (nothing is made).
    FakeLensCell* FindCell(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                           int aLieferbereichsindex = 0) const;
    // Removes the cells of a designation.
    void DeleteCells(int aPreisBezeichnungsID);

    QSet<int> SphGroups = {0, 2, 4};
    QSet<int> CylGroups = {0, 2, 4};
    QSet<int> DeliveryRanges = {0};
    Tvyn6DurchmesserArray Diameters = {Tvyn6Durchmesser::Create(65, 0, false), Tvyn6Durchmesser::Create(70, 65, true)};
    bool BonusPlus = true;
    bool BonusMinus = true;
    mutable QList<QList<double>> BonusCalls;  // sph von, cyl von, sph bis, cyl bis

    void SetEinMehrstaerken(Tvyn6Einmehrstaerken aValue) { fEinMehrstaerken = aValue; }
    void SetMaterial(Tvyn6Material aValue) { fMaterial = aValue; }
    void SetBrechungsIndex(double aValue) { fBrechungsIndex = aValue; }
    void SetAsphaerisch(TVyn6Asphaerisch aValue) { fAsphaerisch = aValue; }
    void SetMarkeEco(Tvyn6MarkeEco aValue) { fMarkeEco = aValue; }
    void SetLentiGlas(bool aValue) { fLentiGlas = aValue; }

private:
    Tvyn6Dataobject& fRoot;
    QString fCode;
    QString fName;
    Tvyn6Einmehrstaerken fEinMehrstaerken = emEinstaerken;
    Tvyn6Material fMaterial = emKunststoff;
    double fBrechungsIndex = 1.5;
    TVyn6Asphaerisch fAsphaerisch = aspSphaerisch;
    Tvyn6MarkeEco fMarkeEco = mgStandard;
    bool fLentiGlas = false;
    bool fDeaktiviert = false;
    std::unique_ptr<Tvyn6DataFormelZuweisung> fFormelZuweisung;
    std::vector<std::unique_ptr<FakeLensCell>> fCells;
};

// A coating price cell.
class FakeCoatingCell : public TCustomVynxObject, public CoatingPriceCellView {
public:
    FakeCoatingCell(Tvyn6Dataobject* aRoot, FakeCoating* aCoating, const QString& aGuid,
                    const TvynxBeschichtungsPreisRm2Prop& aKey, int aPreisBezeichnungsID);
    ~FakeCoatingCell() override;

    QString xmlTagName() const override { return QStringLiteral("FAKEBP"); }

    Tvyn6Dataobject* CellRoot() const override { return Rootvyn6Dataobject(); }
    int PreisBezeichnungsID() const override { return fPreisBezeichnungsID; }
    TVyn6PreisquelleTyp Preisquelle() const override { return fPreisquelle; }
    void SetPreisquelle(TVyn6PreisquelleTyp aValue) override { fPreisquelle = aValue; }
    double StoredPrice() const override { return fPreis; }
    QString TJ9MatchingGuid() const override { return fGuid; }
    TvynxBeschichtungsPreisRm2Prop Rm2PreisRm2Prop() const override { return fKey; }
    Tvyn6MaterialSet MaterialSet() const override;
    bool GlasBonusfaehig() const override { return fGlasBonusfaehig; }
    QString OptimalTj9MatchingGuidForRm2Data() const override;
    QString OptimalTj9MatchingNameForRm2Data() const override;
    CoatingPricingView* ParentBeschichtung() const override;
    Tvyn6DataFormelLokalBeschichtung* LokaleFormel() const override { return fLokaleFormel.get(); }
    void FillHkkbSimpleZuschlagEigenschaftenRec(Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec) const override;

    void SetPreis(double aPreis) override;
    void SetGlasBonusfaehig(bool aValue) { fGlasBonusfaehig = aValue; }

private:
    FakeCoating* fCoating;
    QString fGuid;
    TvynxBeschichtungsPreisRm2Prop fKey;
    int fPreisBezeichnungsID;
    TVyn6PreisquelleTyp fPreisquelle = pqtGlobaleFormel;
    double fPreis = 0;
    bool fGlasBonusfaehig = true;
    std::unique_ptr<Tvyn6DataFormelLokalBeschichtung> fLokaleFormel;
};

class FakeCoating : public CoatingPricingView {
public:
    FakeCoating(Tvyn6Dataobject& aRoot, const QString& aCode, const QString& aName);
    ~FakeCoating() override;

    QString GetEDVCode(int aBezeichnungsNr) const override { return aBezeichnungsNr == 1 ? fCode : QString(); }
    QString GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const override;
    Tvyn6BeschichtungsTyp BeschichtungsTyp() const override { return Typ; }
    Tvyn6OptionBonusfaehig Bonusfaehig() const override { return Bonus; }
    Tvyn6DataFormelZuweisung* FormelZuweisung() const override { return fFormelZuweisung.get(); }
    CoatingFeatureSet CostBasedFeatures() const override { return Merkmale; }
    CoatingPriceCellView* GetBeschichtungspreis(const QString& aTJ9MatchingGuid,
                                                const TvynxBeschichtungsPreisRm2Prop& aRm2Prop,
                                                int aPreisBezeichnungsID, bool aNeuAnlegen) override;
    CoatingPriceCellView* GetRm2BeschichtungsSonderpreis(const QString& aGlasEdvCode, int aPreisBezeichnungsID,
                                                         bool aNeuAnlegen) override;
    QString MatchingNameByGuid(const QString& aGuid) const override;
    QString MatchingGuidByName(const QString& aName) const override;
    void MatchingNamesToStrings(TStringList& aStrings) const override;
    // The RM2 lines of Rm2Materials (kinds "egal" or both kinds when the
    // coating tells them apart), then one per special-price lens.
    void FillPreiskombinationen(Tvyn6DataBeschichtungspreisKombinationen& aKombinationen) const override;
    void ClearFixPreise(int aPreisBezeichnungsID) override;

    // The cell with that key, made when missing.
    FakeCoatingCell* Cell(const QString& aGuid, const TvynxBeschichtungsPreisRm2Prop& aKey, int aPreisBezeichnungsID);
    // An RM2 cell of a material (sph/tor and single/multi "egal").
    FakeCoatingCell* Cell(Tvyn6Material aMaterial, int aPreisBezeichnungsID);
    int CellCount() const { return static_cast<int>(fCells.size()); }
    // The cell with that key, nullptr when none (nothing is made).
    FakeCoatingCell* FindCell(const TvynxBeschichtungsPreisRm2Prop& aKey, int aPreisBezeichnungsID) const
    {
        return Find(QString(), aKey, aPreisBezeichnungsID);
    }
    void DeleteCells(int aPreisBezeichnungsID);

    struct Matching {
        QString Name;
        Tvyn6MaterialSet Materials;
    };
    QMap<QString, Matching> Matchings;  // by GUID
    // The best matching of every RM2 cell. As in the model, a change of what
    // a local formula's source lookup reads counts a lookup change.
    const QString& OptimalMatchingGuid() const { return fOptimalMatchingGuid; }
    void SetOptimalMatchingGuid(const QString& aGuid);
    Tvyn6BeschichtungsTyp Typ = btEt;
    Tvyn6OptionBonusfaehig Bonus = bfJa;
    CoatingFeatureSet Merkmale;
    double Prisma = 0;
    double HoehererZylinder = 0;
    // The price lines FillPreiskombinationen gives.
    Tvyn6MaterialSet Rm2Materials{emKunststoff};
    bool SphTorEgal = true;
    bool EinMehrEgal = true;
    QStringList SonderpreisGlaeser;

private:
    FakeCoatingCell* Find(const QString& aGuid, const TvynxBeschichtungsPreisRm2Prop& aKey,
                          int aPreisBezeichnungsID) const;

    Tvyn6Dataobject& fRoot;
    QString fCode;
    QString fName;
    QString fOptimalMatchingGuid;
    std::unique_ptr<Tvyn6DataFormelZuweisung> fFormelZuweisung;
    std::vector<std::unique_ptr<FakeCoatingCell>> fCells;
};

// The lookups of the local formulas over fake lenses and coatings.
class FakePricingLookup : public PricingLookupServices {
public:
    QList<FakeLens*> Lenses;
    QList<FakeCoating*> Coatings;

    LensPricingView* GlasByEdvCode(const QString& aEdvCode) const override;
    QString GlasEdvCodeByName(const QString& aName, int aBezeichnungsNr,
                              TBezeichnungLangKurz aLangKurz) const override;
    CoatingPricingView* BeschichtungByEdvCode(const QString& aEdvCode) const override;
    QString BeschichtungsEdvCodeByName(const QString& aName) const override;
    QList<QPair<QString, QString>> GlasCodeErsetzungen() const override { return GlasErsetzungen; }
    QList<QPair<QString, QString>> BeschichtungCodeErsetzungen() const override { return BeschichtungErsetzungen; }

    QList<QPair<QString, QString>> GlasErsetzungen;
    QList<QPair<QString, QString>> BeschichtungErsetzungen;
};

// The lens and coating lists behind the root's services: the model
// builder's test lists, filled with the codes and names of the fake lenses
// and coatings as they are added (coating types as at adding); removing a
// designation also removes its fake cells.
class FakeLensList : public TestLensList {
public:
    explicit FakeLensList(const FakePricingLookup& aLookup) : fLookup(aLookup) {}
    void DeletePreisBezeichnung(int aPreisbezeichnungsId) override;

private:
    const FakePricingLookup& fLookup;
};

class FakeCoatingList : public TestCoatingList {
public:
    explicit FakeCoatingList(const FakePricingLookup& aLookup) : fLookup(aLookup) {}
    void DeletePreisBezeichnung(int aPreisbezeichnungsId) override;

private:
    const FakePricingLookup& fLookup;
};

// The root with the designations of the model builder, one lens "GL1" and
// one coating "AR1", known to the root's pricing lookups and lens and
// coating lists.
class FakePriceModel {
public:
    explicit FakePriceModel(Tvyn6Dataobject& aRoot);
    ~FakePriceModel();

    Tvyn6Dataobject& Root() { return fRoot; }
    const PriceDesignationIds& Ids() const { return fIds; }
    FakeLens& Lens() { return *fLens; }
    FakeCoating& Coating() { return *fCoating; }
    FakePricingLookup& Lookup() { return *fLookup; }
    // Another lens or coating, known to the lookups.
    FakeLens& AddLens(const QString& aCode, const QString& aName);
    FakeCoating& AddCoating(const QString& aCode, const QString& aName);

    static Tvyn6Durchmesser Dm65() { return Tvyn6Durchmesser::Create(65, 0, false); }
    static Tvyn6Durchmesser Dm70E() { return Tvyn6Durchmesser::Create(70, 65, true); }

private:
    Tvyn6Dataobject& fRoot;
    PriceDesignationIds fIds;
    FakePricingLookup* fLookup;
    FakeLensList* fLensList;
    FakeCoatingList* fCoatingList;
    std::vector<std::unique_ptr<FakeLens>> fLenses;
    std::vector<std::unique_ptr<FakeCoating>> fCoatings;
    FakeLens* fLens;
    FakeCoating* fCoating;
};
