#pragma once
// A small price-list model for tests.
//
//   Tvyn6Dataobject root;
//   ModelBuilder build(root);
//   build.FillEveryList();                 // every list and member filled
//   auto* a = build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
//
// The builder only uses the model's own operations. It grows with the model:
// lenses, coatings, prices and formulas get their own Add... functions and a
// part in FillEveryList when their classes exist. Until then the members that
// other parts of the model define are placeholders, which the builder fills
// with a small XML fragment each.
//
// Lenses: AddLens and AddEffectRange make lenses of the root's lens list;
// AddLensWithEveryField sets every field and child of a lens (the XML round
// trip); BuildLensModel makes a model of n lenses for the benchmarks.
//
// TestLensList and TestCoatingList stand in for the lens and coating lists
// behind the root's services (codes and names only), so that deliverability
// and designation code can be driven without the lens model.
// CatalogueGroupEntries adds material properties, focal and lens groups with
// fixed ids to the root's lists; TestCombinationRules records what the lens model asks of the rules.

#include "model/core/data_object.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/tj9/combination_graph.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/price_field_types.h"
#include "model/core/model_services.h"
#include "model/core/record_views.h"

#include <array>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class OpaqueXmlElement;
class Tvyn6DataAdresse;
class Tvyn6DataGlas;
class Tvyn6DataGlasWirkung;
class Tvyn6DataExportgruppe;
class Tvyn6DataLieferbereichsbezeichnung;
class Tvyn6DataPreisbezeichnung;
class Tvyn6DataProduktgruppe;
class Tvyn6DataProtokoll;
class Tvyn6DataVariable;
class Tvyn6DataFormelGruppe;
class TVyn6DataFormelSimpleBasisdatenCH;

class Tvyn6DataBeschichtung;
class Tvyn6DataBeschichtungspreis;
class Tvyn6DataGlasPreis;

class Tvyn6DataRm2Kombination;
class Tvyn7DataCombinationTree;
class Tvyn7DataGlasGeometrie;
class Tvyn7DataLensRange;

// The ids of the designations AddPriceDesignations makes.
struct PriceDesignationIds {
    int ListenEk = 0;
    int EmpfVk = 0;
    int BonusEk = 0;
    int KalkVk = 0;
};
// The model of the price tests (BuildPriceModel).
//
// Lens "PRICE1" (plastic, progressive): sphere groups 2, 4, 6 and cylinder
// groups 0, 2, 4; one effect range "70" with the smaller diameters 65 and 60
// (steps of 5), sphere -8 .. +6, cylinder up to 8, addition 0.75 .. 3.5,
// prism up to 2. Its list purchase prices at 70 are fixed: 100 + 10 x sphere
// group + cylinder group. The calculated selling price comes from the
// formula group "VK": list purchase price x 2 for every lens and coating.
// Surcharges: Z1 20, Z2 30, Z3 40, P1 .. P6 5 .. 10 (plastic rows).
// Coating "AR9" (plastic and polycarbonate, single/multifocal priced apart):
// plastic 30 / 40, polycarbonate 35 / 45 (single / multifocal), and a
// special price 25 for the lens "PRICE1".
// The RM2 rows of all coatings are reorganised into TJ9 matchings, as after
// reading RM2 data.
struct PriceModel {
    PriceDesignationIds Ids;
    Tvyn6DataGlas* Lens = nullptr;
    Tvyn6DataBeschichtung* Coating = nullptr;
    static Tvyn6Durchmesser Dm70() { return Tvyn6Durchmesser::Create(70, 0, false); }
};
// The model of the calculation tests (BuildCalculationModel), built on the
// model's own lenses, coatings and price rows.
//
// The designations of AddPriceDesignations. Lens "GL1" ("Einstärkenglas
// 1.5"): plastic 1.5, single vision, sphere and cylinder groups {0, 2, 4},
// bonus-capable effect ranges at 65 and 70/65E (sphere -10 .. +10, cylinder
// up to 4, addition 0 .. 4). Coating "AR1" ("Superentspiegelung"): super
// anti-reflection, bonus-capable, priced by the RM2 key of plastic (one
// matching plastic / sph-tor and single-multi "egal").
struct CalculationModel {
    PriceDesignationIds Ids;
    Tvyn6DataGlas* Lens = nullptr;
    Tvyn6DataBeschichtung* Coating = nullptr;
    static Tvyn6Durchmesser Dm65() { return Tvyn6Durchmesser::Create(65, 0, false); }
    static Tvyn6Durchmesser Dm70E() { return Tvyn6Durchmesser::Create(70, 65, true); }
    // The RM2 key of a material, kinds "egal", no lens.
    static TvynxBeschichtungsPreisRm2Prop Key(Tvyn6Material aMaterial = emKunststoff)
    {
        return TvynxBeschichtungsPreisRm2Prop::create(aMaterial, bstEgal, bemEgal, QString());
    }
};
struct SmallCombinationGraph;
struct SmallOrderOptionModel;
class TestOrderOptionCoating;
class TestOrderOptionLens;
class TvynxDataCountryGroup;
class TvynxDataLensGroup;
class TvynxDataMaterialEigenschaft;
class TvynxDataOptionGroup;

class ModelBuilder {
public:
    explicit ModelBuilder(Tvyn6Dataobject& aRoot);

    Tvyn6Dataobject& Root() { return fRoot; }

    // The program version the builder writes (saving needs one).
    static QString ProgramVersion() { return QStringLiteral("6.0.0"); }
    // The date of the change-log entries the builder makes.
    static TDateTime FixedDate();

    Tvyn6DataAdresse* AddAddress(const QString& aCode, const QString& aSubCode, const QString& aLand,
                                 const QString& aName, const QString& aSubName = QString());
    Tvyn6DataPreisbezeichnung* AddDesignation(const QString& aName, Tvyn6PreisFeldTyp aTyp);
    Tvyn6DataExportgruppe* AddExportGroup(const QString& aName);
    Tvyn6DataProduktgruppe* AddProductGroup(const QString& aName);
    Tvyn6DataLieferbereichsbezeichnung* AddDeliveryRange(const QString& aName);
    Tvyn6DataProtokoll* AddChangeLogEntry(qint64 aItemObjectId, const QString& aText);
    // The standard designations (list purchase price, recommended retail
    // price) and a bonus purchase price and a calculated selling price.
    PriceDesignationIds AddPriceDesignations();
    Tvyn6DataVariable* AddVariable(const QString& aName, double aValue);
    // A standard group from the source to the target designation with one
    // range that accepts everything (formula: the source unchanged).
    Tvyn6DataFormelGruppe* AddFormulaGroup(const QString& aName, int aSourceId, int aTargetId);
    // A variable, two formula groups and changed cost-based settings.
    void FillCalculation();
    // The cost-based settings of the calculation-kind tests: the simple
    // scheme's defaults; Swiss risk 10 %, bonus 10 %, VAT 7.7 %, card
    // commission 2 %, surcharge 5 %, index 1.8 (lenses) / 1.5 (coatings),
    // 120 per hour, 15 + 10 minutes single vision.
    void SetCostBasedTestSettings();
    // The Swiss values of those settings.
    static void SetSwissTestValues(TVyn6DataFormelSimpleBasisdatenCH& aCh);
    // TJ9 catalogue groups.
    TvynxDataMaterialEigenschaft* AddMaterialProperty(const QString& aName, Tvyn6Material aMaterial,
                                                      double aOpticalIndex, double aAbbe, double aSpecificWeight);
    TvynxDataCountryGroup* AddCountryGroup(const QString& aName, const QStringList& aCodes, int aId);
    TvynxDataLensGroup* AddLensGroup(const QString& aName, bool aInternal = false);
    TvynxDataOptionGroup* AddOptionGroup(const QString& aName, bool aInternal = false);
    // A template of the root: entry -> one node per code list, in a chain
    // (each node: those codes, at most one of them) -> exit.
    Tvyn7DataCombinationNodeGroupTemplate* AddCombinationTemplate(const QString& aName,
                                                                  const QList<QStringList>& aNodeCodes);
    // A combination tree of the root: from the entry through a node group of
    // the template (when given), then one node per code list in a chain
    // (each node: those codes, at most one of them).
    Tvyn7DataCombinationTree* AddCombinationTree(const QString& aName, const QList<QStringList>& aNodeCodes,
                                                 const Tvyn7DataCombinationNodeGroupTemplate* aTemplate = nullptr);
    // A TJ9 geometry of the root (decentred when aBgcToPrpIn is not 0).
    Tvyn7DataGlasGeometrie* AddTj9Geometry(const QString& aName, Tvyn6Einmehrstaerken aType, double aBgcToPrpIn = 0);
    // A TJ9 lens range of the lens with one refraction range (own limits,
    // no addition).
    Tvyn7DataLensRange* AddTj9LensRange(Tvyn6DataGlas* aLens, const QString& aDiameter, double aSphFrom,
                                        double aSphTo, double aCylFrom, double aCylTo);
    // An RM2 combination rule of the root.
    Tvyn6DataRm2Kombination* AddRule(const QString& aGlas, const QString& aBesch1, const QString& aBesch2,
                                     const QString& aBesch3, const QString& aFarbe, Tvyn6Lieferbarkeit aLieferbarkeit);
    // The order-option model of SmallOrderOptionModel.
    SmallOrderOptionModel FillOrderOptions();
    // A lens (coating) with its order-option objects, listed by the root's
    // test lens (coating) list, which is installed when the root has none.
    // The caller frees it before the root.
    std::unique_ptr<TestOrderOptionLens> AddOrderOptionLens(const QString& aCode, const QString& aName);
    std::unique_ptr<TestOrderOptionCoating> AddOrderOptionCoating(const QString& aCode, const QString& aName);
    // Sets the inner XML of a placeholder member.
    void SetPlaceholder(OpaqueXmlElement* aMember, const QString& aInnerXml);

    // A lens of the root's lens list with code 1 and long designation 1.
    Tvyn6DataGlas* AddLens(const QString& aCode, const QString& aName);
    // An effect range of the lens: diameter text ("70", "65/70E"), sphere
    // window, cylinder window as magnitudes, addition window.
    Tvyn6DataGlasWirkung* AddEffectRange(Tvyn6DataGlas* aLens, const QString& aDiameter, double aSphVon,
                                         double aSphBis, double aCylVon = 0, double aCylBis = 4,
                                         double aAddVon = 0, double aAddBis = 0);
    // A lens with every field and child set (codes, designations, features,
    // notes, effect ranges, geometry, base curve, info, lens groups, a tree
    // reference, TJ9 lens ranges and the children kept as read). Makes a
    // combination tree when the root has none.
    Tvyn6DataGlas* AddLensWithEveryField(const QString& aCode, const QString& aName);
    // aCount lenses ("L00001" ... with names "Lens 00001 a" ...), each with
    // 2 to 4 diameters of effect ranges, made in one bulk add; three
    // addresses, the second excluding every seventh lens and the third
    // taking its lenses from an export group that excludes every fifth.
    ModelBuilder& BuildLensModel(int aCount);
    static QString LensCode(int aNumber);
    static QString LensName(int aNumber);

    // A coating of the root's coating list with code 1 and long designation 1.
    Tvyn6DataBeschichtung* AddCoating(const QString& aCode, const QString& aName);
    // A fixed price of a coating for an RM2 key (the row made on demand).
    Tvyn6DataBeschichtungspreis* AddCoatingPrice(Tvyn6DataBeschichtung* aCoating,
                                                 const TvynxBeschichtungsPreisRm2Prop& aKey,
                                                 int aPreisbezeichnungsId, double aPreis);
    // A coating with every field and child set: codes, designations,
    // features, colours, option groups, RM1 values (Trivex too), a matching
    // with its rows, a local formula, a formula assignment, RM2 order options
    // and the order-option model's first group and rule (when it has them).
    Tvyn6DataBeschichtung* AddCoatingWithEveryField(const QString& aCode, const QString& aName);
    // The model of the price tests (see PriceModel).
    PriceModel BuildPriceModel();
    // The model of the calculation tests (see CalculationModel).
    CalculationModel BuildCalculationModel();
    // A lens like "GL1" of the calculation model: plastic 1.5 (the material
    // property made once), single vision, groups {0, 2, 4}, bonus-capable
    // effect ranges at 65 and 70/65E.
    Tvyn6DataGlas* AddCalculationLens(const QString& aCode, const QString& aName);
    // The RM2 keys of a coating come from its matchings: one per material
    // (kinds "egal", or both single/multi kinds with aEinMehrGetrennt), then
    // one per special-price lens. Replaces the coating's matchings.
    void SetCoatingKeys(Tvyn6DataBeschichtung* aCoating, const QList<Tvyn6Material>& aMaterials,
                        const QStringList& aSonderpreisGlaeser = {}, bool aEinMehrGetrennt = false);

    // Fills every list and member of the root: presets, product and export
    // groups, two addresses (one taking its lenses from export groups),
    // designations with the standard ones, delivery ranges, the change log,
    // notes, XFDF names, material properties, the catalogue groups, a
    // combination template, two combination trees, two TJ9 geometries, RM2
    // combination rules, the order-option model (FillOrderOptions) and each
    // placeholder member.
    ModelBuilder& FillEveryList();

    // The small combination graph (see SmallCombinationGraph).
    SmallCombinationGraph BuildSmallCombinationGraph();

private:
    Tvyn6Dataobject& fRoot;
};

// A container that holds node groups, as combination trees do (element
// "TESTCONT"), for graphs with node groups.
class TestCombinationContainer : public Tvyn7DataCombinationCustomNodeContainer {
public:
    explicit TestCombinationContainer(Tvyn6Dataobject* aRoot);
    QString xmlTagName() const override { return QStringLiteral("TESTCONT"); }
    using Tvyn7DataCombinationCustomNodeContainer::AddNodeGroup;

protected:
    // Also "CONOG".
    Tvyn7DataCustomCombinationItem* CreateItemForTag(const QString& aElement) override;
};

// A template reused by two node groups. The template "Veredelung" is
// entry -> node "Entspiegelung" (AR1, AR2; at most one) -> exit. The container
// leads from its entry to group A and to group B, both of that template;
// A goes on to node "Prisma" (P1; exactly one), B to node "Zylinder" (Z1;
// exactly one). Valid sets: {P1}, {AR1, P1}, {Z1}, {AR2, Z1} ...
struct SmallCombinationGraph {
    Tvyn7DataCombinationNodeGroupTemplate* Template = nullptr;
    std::unique_ptr<TestCombinationContainer> Container;  // free it before the root
    Tvyn7DataCombinationNodeGroup* GroupA = nullptr;
    Tvyn7DataCombinationNodeGroup* GroupB = nullptr;
    Tvyn7DataCombinationNode* Prisma = nullptr;
    Tvyn7DataCombinationNode* Zylinder = nullptr;
};

// The order-option model FillOrderOptions makes:
//  - group "Zentrierung": mandatory {NormalPD, Einschleifhoehe};
//  - group "Fassung": optional {BoxBreite, BoxHoehe}, mandatory {AZG};
//  - group "Gravur": optional {Gravurtext, Gravurposition} (Gravurposition is
//    no TJ9 option);
//  - rule "Einzel-PD" (id 1): matches Zentrierung's set, replaces it by
//    mandatory {EinzelPD, Einschleifhoehe};
//  - rule "Inset immer" (id 2): matches every order, adds optional {Inset};
//  - global references: priority 1 to rule 1, priority 2 to rule 2;
//  - ranges: "Standard" for Einschleifhoehe (10 to 30 in steps of 0.5,
//    recommended 18), "Kurven" for BasiskurveWert (numbers 2, 4, 6.5),
//    "Texte" for Gravurtext (texts "ABC", "xyz", recommended "ABC").
struct SmallOrderOptionModel {
    TvynxDataOrderOptionGroup* Zentrierung = nullptr;
    TvynxDataOrderOptionGroup* Fassung = nullptr;
    TvynxDataOrderOptionGroup* Gravur = nullptr;
    TvynxDataOrderOptionRule* EinzelPd = nullptr;
    TvynxDataOrderOptionRule* InsetImmer = nullptr;
    TvynxDataOrderOptionRange* Standard = nullptr;
    TvynxDataOrderOptionRange* Kurven = nullptr;
    TvynxDataOrderOptionRange* Texte = nullptr;
};

// The deprecated RM2 value ranges of a test product (those a lens keeps with
// its RM2 order options), counting how often they are cleared.
class TestDeprecatedRanges : public Tvyn6DataOrderOptionsRangeRm2Deprecated {
public:
    TestDeprecatedRanges() : Tvyn6DataOrderOptionsRangeRm2Deprecated(nullptr, nullptr, false) {}

    int ClearCount = 0;

    // Switches the range on with the values.
    void Set(TvynxOrderOptionsFeldTypEnum aIndex, double aMin, double aMax, double aStep)
    {
        SetUseRange(aIndex, true);
        SetMinValue(aIndex, aMin);
        SetMaxValue(aIndex, aMax);
        SetStufeValue(aIndex, aStep);
    }
    void ClearDeprecatedRanges() override
    {
        Tvyn6DataOrderOptionsRangeRm2Deprecated::ClearDeprecatedRanges();
        ++ClearCount;
    }
};

// A lens or coating as the order-option model sees it (element "TESTOOP":
// "CODE", "NAME", "OOIDS", "OORAS"). It has no parent; free it before the
// root.
class TestOrderOptionProduct : public TCustomVynxObject, public OrderOptionProductView {
public:
    TestOrderOptionProduct(Tvyn6Dataobject* aRoot, const QString& aCode, const QString& aName);
    ~TestOrderOptionProduct() override;

    QString xmlTagName() const override { return QStringLiteral("TESTOOP"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    QString OrderOptionProductCode() const override { return fCode; }
    QString OrderOptionProductName() const override { return fName; }
    TvynxDataOrderOptionAssignment* OrderOptionsTJ9() const override { return fOrderOptionsTJ9.get(); }
    TvynxDataOrderOptionRangeAssignment* OrderOptionRanges() const override { return fOrderOptionRanges.get(); }
    DeprecatedOrderOptionRangeView* OrderOptionsRangeRm2Deprecated() const override { return &fDeprecated; }
    TestDeprecatedRanges& Deprecated() { return fDeprecated; }

private:
    QString fCode;
    QString fName;
    std::unique_ptr<TvynxDataOrderOptionAssignment> fOrderOptionsTJ9;
    std::unique_ptr<TvynxDataOrderOptionRangeAssignment> fOrderOptionRanges;
    mutable TestDeprecatedRanges fDeprecated;
};

class TestOrderOptionLens : public TestOrderOptionProduct, public LensRecordView {
public:
    using TestOrderOptionProduct::TestOrderOptionProduct;
    QString GlasEdvCode1() const override { return OrderOptionProductCode(); }
    QString GlasBezeichnungLang1() const override { return OrderOptionProductName(); }
    Tvyn6Einmehrstaerken GlasEinmehrstaerken() const override { return emEinstaerken; }
    bool HasEffectRangeMainDiameter(const Tvyn6Durchmesser&) const override { return false; }
};

class TestOrderOptionCoating : public TestOrderOptionProduct, public CoatingRecordView {
public:
    using TestOrderOptionProduct::TestOrderOptionProduct;
    QString BeschichtungEdvCode1() const override { return OrderOptionProductCode(); }
};

// A node of the container with the codes and the number of them that may be
// chosen.
Tvyn7DataCombinationNode* AddCombinationNode(Tvyn7DataCombinationCustomNodeContainer& aContainer,
                                             const QStringList& aCodes, int aMin = 0,
                                             int aMax = Tvyn7DataCombinationNode::kNoUpperBound);

// Reads an object or a list from XML text (LoadFromXMLStream).
void LoadXml(TCustomVynxObject& aObject, const QByteArray& aXml);
void LoadXml(TCustomVynxObjectList& aList, const QByteArray& aXml);
// The XML text without its object ids, so that copies compare.
QString XmlWithoutIds(const QByteArray& aXml);
// Also without the edit dates, so that the fields can be compared with a text.
QString XmlWithoutIdsAndEditDates(const QByteArray& aXml);

// The lens list behind the services: code 1 and long designation 1 of each
// lens, in list order. Records the designations whose rows were deleted.
class TestLensList : public LensListServices {
public:
    QList<QPair<QString, QString>> Lenses;  // code, name
    QList<int> DeletedDesignations;
    QList<OrderOptionProductView*> Products;  // not owned

    void AlleGlasEdvCodesToStrings(TStringList& aStrings) const override;
    void GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                               TBezeichnungLangKurz aLangKurz, bool aSorted) const override;
    void GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen, TStringList& aEdvCodes) const override;
    void DeletePreisBezeichnung(int aPreisbezeichnungsId) override { DeletedDesignations.append(aPreisbezeichnungsId); }
    QList<OrderOptionProductView*> OrderOptionProducts() const override { return Products; }
};

// The coating list behind the services: code 1, name, type and the rule
// features of each coating. Two coatings that both carry the anti-reflection
// feature cannot be delivered together.
class TestCoatingList : public CoatingListServices {
public:
    struct Coating {
        QString Code;
        QString Name;
        Tvyn6BeschichtungsTyp Typ = btEt;
        CoatingRuleRecord Features = {};
    };
    QList<Coating> Coatings;
    QList<int> DeletedDesignations;
    QList<OrderOptionProductView*> Products;  // not owned

    std::optional<CoatingRuleRecord> BeschichtungFuerKombination(const QString& aEdvCode) const override;
    bool ZusammenLieferbar(const QString& aBeschEdv1, const QString& aBeschEdv2) const override;

    void AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                            TvynxKatalogFormatVerwendungEnum aKatalogFormat,
                                            const Tvyn6MaterialSet& aMaterial,
                                            const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
                                            TDateTime aLieferdatum, const QString& aSuchbegriff) const override;
    void BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aBeschichtungsnamen,
                                        bool aFarbNamenVerwenden) const override;
    void BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen,
                                        TStringList& aEdvCodes) const override;
    void DeletePreisBezeichnung(int aPreisbezeichnungsId) override { DeletedDesignations.append(aPreisbezeichnungsId); }
    QList<OrderOptionProductView*> OrderOptionProducts() const override { return Products; }
};

// Entries of the root's own TJ9 lists with the ids a test names; each
// returns the record through which the lens model sees the entry.
class CatalogueGroupEntries {
public:
    explicit CatalogueGroupEntries(Tvyn6Dataobject& aRoot) : fRoot(aRoot) {}

    MaterialPropertyRecord AddProperty(int aId, const QString& aName, Tvyn6Material aMaterial, double aIndex,
                                       double aWeight = 1.2, double aAbbe = 40);
    FocalGroupRecord AddFocalGroup(int aId, const QString& aName, Tvyn6Einmehrstaerken aType);

private:
    Tvyn6Dataobject& fRoot;
};

// Records the calls of the lens model to the combination rules.
class TestCombinationRules : public CombinationRuleServices {
public:
    QStringList Calls;  // "rename A>B", "delete A", "copy A>B"; coatings and colours the same with a "B:"/"F:" prefix

    void ChangeGlasEDVCode(const QString& aAltEdv, const QString& aNeuEdv) override
    {
        Calls.append(QStringLiteral("rename ") + aAltEdv + QStringLiteral(">") + aNeuEdv);
    }
    void DelKombiGlas(const QString& aGlasEdv) override { Calls.append(QStringLiteral("delete ") + aGlasEdv); }
    void GlasKombiKopieren(const QString& aQuellGlasEdv, const QString& aZielGlasEdv) override
    {
        Calls.append(QStringLiteral("copy ") + aQuellGlasEdv + QStringLiteral(">") + aZielGlasEdv);
    }
    void ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv) override
    {
        Calls.append(QStringLiteral("B:rename ") + aAltEdv + QStringLiteral(">") + aNeuEdv);
    }
    void ChangeFarbEDVCode(const QString& aAltEdv, const QString& aNeuEdv) override
    {
        Calls.append(QStringLiteral("F:rename ") + aAltEdv + QStringLiteral(">") + aNeuEdv);
    }
    void DelKombiBesch(const QString& aBeschEdv) override { Calls.append(QStringLiteral("B:delete ") + aBeschEdv); }
    void BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu) override
    {
        Calls.append(QStringLiteral("B:copy ") + aEdvAlt + QStringLiteral(">") + aEdvNeu);
    }
};

TestCombinationRules& InstallTestCombinationRules(Tvyn6Dataobject& aRoot);

// Installs a TestLensList / TestCoatingList in the root and returns it.
TestLensList& InstallTestLensList(Tvyn6Dataobject& aRoot);
TestCoatingList& InstallTestCoatingList(Tvyn6Dataobject& aRoot);
