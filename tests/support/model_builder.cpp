/*
 * Builds test data inside a data-object root: addresses, price designations, formula groups,
 * material and focal groups, order options, combination templates and trees, RM2 rules, and lenses
 * and coatings with nearly every field set. The Add helpers each append one item to a root list
 * and return it for further setting. The larger builders (FillEveryList, BuildPriceModel,
 * BuildCalculationModel, BuildLensModel) call those helpers in an order where later items refer to
 * ids and objects made earlier. The file also implements the test lens and coating lists that
 * stand in for the root's services, a small order-option product that writes and reads itself as
 * XML, XML load helpers, and filters that strip object ids and edit dates so written XML can be
 * compared between runs.
 */
#include "support/model_builder.h"

#include "base/string_list.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/differing_names.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "catalogue_rules/tj9/lens_geometry.h"
#include "catalogue_rules/tj9/lens_ranges.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/addresses/addresses.h"
#include "model/core/change_log.h"
#include "model/core/info_texts.h"
#include "model/core/opaque_xml_element.h"
#include "model/deliverability/export_groups.h"
#include "model/deliverability/product_groups.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/price_matchings.h"
#include "model/coatings/tint_colours.h"
#include "model/lenses/base_curves.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens_geometries.h"
#include "model/lenses/lens_list.h"
#include "model/substitutions/code_substitutions.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_designations.h"
#include "model/prices/price_groups.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_assignment.h"
#include "pricing/local_formulas.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"
#include "pricing/hkkb_full.h"
#include "pricing/hkkb_simple.h"

#include <QBuffer>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The order-option model's first group and rule (with the priority), when it
// has them, into the assignment of a lens or coating.
void AssignFirstGroupAndRule(const Tvyn6Dataobject& aRoot, TvynxDataOrderOptionAssignment& aAssignment, int aPrio)
{
    // Only the item at index 0 of each list is used. An empty group or rule list adds nothing, so
    // on a root without order options the assignment stays as it was.
    const TvynxDataOrderOptionData* orderOptions = aRoot.OrderOptionData();
    if (orderOptions->Groups()->Count() > 0)
        aAssignment.GroupIds()->AddOrderOptionGroupId(orderOptions->Groups()->OrderOptionGroupObjectByIndex(0)->Id());
    // The rule is added with the given priority, while the group above is added without one.
    if (orderOptions->Rules()->Count() > 0)
        aAssignment.RuleIds()->AddOrderOptionRulePrio(aPrio,
                                                      orderOptions->Rules()->OrderOptionRuleObjectByIndex(0)->Id());
}

} // namespace

// The program version is set only when the root has none yet, so a root that already carries a
// version keeps it.
ModelBuilder::ModelBuilder(Tvyn6Dataobject& aRoot) : fRoot(aRoot)
{
    if (fRoot.ProgrammVersion().isEmpty())
        fRoot.SetProgrammVersion(ProgramVersion());
}

// A constant date and time, so that change-log entries and the XML written from them come out the
// same on every run.
TDateTime ModelBuilder::FixedDate()
{
    return EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0);
}

// Each call appends a new address, even when one with the same code, sub-code and country already
// exists. FillEveryList and BuildLensModel add the same head address, so calling both on one root
// gives two of them.
Tvyn6DataAdresse* ModelBuilder::AddAddress(const QString& aCode, const QString& aSubCode, const QString& aLand,
                                           const QString& aName, const QString& aSubName)
{
    // The address is appended first and then filled field by field. The caller gets the pointer so
    // it can set more fields or link it to export groups.
    Tvyn6DataAdresse* address = fRoot.Adressliste()->AddAdresse();
    address->SetHerstellerCode(aCode);
    address->SetHerstellerSubCode(aSubCode);
    address->SetLand(aLand);
    address->SetHerstellername(aName);
    address->SetHerstellerSubname(aSubName);
    return address;
}

Tvyn6DataPreisbezeichnung* ModelBuilder::AddDesignation(const QString& aName, Tvyn6PreisFeldTyp aTyp)
{
    // Every designation made here has the currency "EUR" with "ct" as its minor unit. The returned
    // object gives callers its Id for the price cells and formula groups that refer to it.
    return fRoot.Preisbezeichnungsliste()->AddPreisbezeichnung(aName, aTyp, u"EUR"_s, u"ct"_s, QString());
}

Tvyn6DataExportgruppe* ModelBuilder::AddExportGroup(const QString& aName)
{
    // The group is appended and named; its lists of deliverable lenses and coatings are left to
    // the caller.
    Tvyn6DataExportgruppe* group = fRoot.ExportgruppenListe()->AddExportgruppe();
    group->SetBezeichnung(aName);
    return group;
}

Tvyn6DataProduktgruppe* ModelBuilder::AddProductGroup(const QString& aName)
{
    Tvyn6DataProduktgruppe* group = fRoot.ProduktgruppenListe()->AddProduktgruppe();
    // Only name number 1 is set; callers such as FillEveryList add further language names
    // afterwards.
    group->SetBezeichnung(1, aName);
    return group;
}

Tvyn6DataLieferbereichsbezeichnung* ModelBuilder::AddDeliveryRange(const QString& aName)
{
    // Appended after whatever ranges the list already has, for example after those
    // CreateStandardLieferbereiche made.
    Tvyn6DataLieferbereichsbezeichnung* range = fRoot.LieferbereichsListe()->AddLieferbereichsbezeichnung();
    range->SetBezeichnung(aName);
    return range;
}

Tvyn6DataProtokoll* ModelBuilder::AddChangeLogEntry(qint64 aItemObjectId, const QString& aText)
{
    // The user name is fixed and the time comes from FixedDate, so two runs write identical log
    // entries.
    return fRoot.ProtokollListe()->AddProtokoll(aItemObjectId, aText, u"Tester"_s, FixedDate());
}

// The standard designations are created only when no list EK designation exists yet, so a second
// call does not create them again. The bonus EK and calculated VK designations, however, are added
// on every call.
PriceDesignationIds ModelBuilder::AddPriceDesignations()
{
    Tvyn6DataPreisbezeichnungsliste* list = fRoot.Preisbezeichnungsliste();
    // A return of 0 from the lookup by field type is taken here as "no such designation".
    if (list->PreisbezeichnungIdByPreisFeldtyp(pftListenEk) == 0)
        list->CreateStandardpreise();
    PriceDesignationIds ids;
    // List EK and recommended VK come from the standard set and are found by field type. The two
    // added designations take their ids straight from the objects just made.
    ids.ListenEk = list->PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
    ids.EmpfVk = list->PreisbezeichnungIdByPreisFeldtyp(pftEmpfVk);
    ids.BonusEk = AddDesignation(u"Bonus EK"_s, pftBonusEk)->Id();
    ids.KalkVk = AddDesignation(u"kalkulierter VK"_s, pftKalkVK)->Id();
    return ids;
}

Tvyn6DataVariable* ModelBuilder::AddVariable(const QString& aName, double aValue)
{
    // Formula steps refer to a variable by its Id, so the caller keeps the returned object to
    // build such a step.
    Tvyn6DataVariable* variable = fRoot.Variableliste()->AddVariable();
    variable->SetBezeichnung(aName);
    variable->SetWert(aValue);
    return variable;
}

// Every group made here gets a new id, a source designation to read prices from, a target
// designation to assign to, and one calculation range. Callers rely on that range existing as
// Items(0).
Tvyn6DataFormelGruppe* ModelBuilder::AddFormulaGroup(const QString& aName, int aSourceId, int aTargetId)
{
    Tvyn6DataFormelGruppe* group = fRoot.FormelListe()->AddFormelGruppe();
    // The id is created before the group is used, so that formula assignments and later lookups
    // can tell groups apart.
    group->CreateNewId();
    group->SetKurzbeschreibung(aName);
    group->SetQuellePreisBezeichnungsID(aSourceId);
    group->SetAutoZuweisungPreisID(aTargetId);
    // This first range is the one that FillCalculation and BuildPriceModel later reach through
    // Items(0) and give a formula.
    group->FormelCalcListe()->AddFormelCalc();
    return group;
}

// Fills the calculation part of the root: a variable, two formula groups from list EK to
// calculated VK, and the settings of the full and simple cost-based schemes. Both designations
// must already exist, which FillEveryList ensures by making them before calling this.
void ModelBuilder::FillCalculation()
{
    Tvyn6DataPreisbezeichnungsliste* designations = fRoot.Preisbezeichnungsliste();
    const int listenEk = designations->PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
    const int kalkVk = designations->PreisbezeichnungIdByPreisFeldtyp(pftKalkVK);
    // Step 1 of the first range refers to this variable by Id, so it is made before the formula
    // groups.
    Tvyn6DataVariable* faktor = AddVariable(u"Faktor"_s, 1.5);

    Tvyn6DataFormelGruppe* standard = AddFormulaGroup(u"Standard & Co"_s, listenEk, kalkVk);
    // The standard group also takes bonus eligibility into account. It is assigned automatically
    // to progressive plastic lenses and to anti-reflection coatings on polycarbonate.
    standard->SetBonusfaehigBeruecksichtigen(true);
    standard->SetAutoZuweisungGlas(emGleitsicht, emKunststoff, true);
    standard->SetAutoZuweisungBesch(btEt, emPolycarbonat, true);
    // Items(0) is the range AddFormulaGroup made. Its source prices end at 500, and the range
    // added next starts at 500.01, so the two ranges do not overlap at 500.
    Tvyn6DataFormelBereich* range = standard->FormelCalcListe()->Items(0);
    range->SetQuellePreisBis(500);
    range->SetElliptisch(2);
    // Step 1 uses the variable Faktor (1.5) by its Id and step 2 the value 12.5. The rounding mode
    // and a surcharge applied after rounding follow.
    range->Formel()->SetStep(1, ftMalVariabele, faktor->Id(), 0);
    range->Formel()->SetStep(2, ftPlusWert, 0, 12.5);
    range->Formel()->SetRunden(fru050);
    range->Formel()->SetAufschlagNachRundung(0.9);
    // The second range covers source prices above 500 with a single percentage step of 80.
    Tvyn6DataFormelBereich* upper = standard->FormelCalcListe()->AddFormelCalc();
    upper->SetQuellePreisVon(500.01);
    upper->Formel()->SetStep(1, ftPlusWertProzent, 0, 80);
    // A second group with the same source and target, assigned to all coatings, so that two groups
    // compete for the same designations.
    AddFormulaGroup(u"Zweite"_s, listenEk, kalkVk)->AutoZuweisungBeschSetAllTrue();

    // The full cost-based scheme gets a VAT rate, a rounding mode and one time preset, keyed by a
    // position number.
    fRoot.FormelHKKB()->SetMwSt(7.7);
    fRoot.FormelHKKB()->SetRunden(fru010);
    fRoot.FormelHKKB()->aw3ZeitvorgabenListe().SetZeitvorgabe(u"14.110"_s, 1.5);
    Tvyn6DataHkkbSimple& simple = fRoot.FormelHkkbSimple()->HkkbSimple();
    // Defaults are written first, then the bonus and the own value of position 36050, so these two
    // are the last values set.
    simple.SetDefaultWerte();
    simple.SetBonus(3);
    simple.SetAwDataOwnValueByPosNr(36050, 17);
}

// The helper takes index, Abbe number and specific weight in that order, while the list call takes
// weight, Abbe number and index. Swapping arguments here would mix up the material's figures.
TvynxDataMaterialEigenschaft* ModelBuilder::AddMaterialProperty(const QString& aName, Tvyn6Material aMaterial,
                                                                double aOpticalIndex, double aAbbe,
                                                                double aSpecificWeight)
{
    return fRoot.MaterialEigenschaftliste()->AddMaterialEigenschaft(aName, false, aSpecificWeight, aAbbe,
                                                                    aOpticalIndex, aMaterial);
}

// The id is set after creation, replacing whatever the list assigned. This lets designations name
// fixed ids such as 3 and 7, as FillEveryList does.
TvynxDataCountryGroup* ModelBuilder::AddCountryGroup(const QString& aName, const QStringList& aCodes, int aId)
{
    TvynxDataCountryGroup* group = fRoot.CountryGroupList()->AddCountryGroup(aName, aCodes);
    group->SetId(aId);
    return group;
}

// The same text is passed for both names of the group; only the internal-use flag differs between
// calls.
TvynxDataLensGroup* ModelBuilder::AddLensGroup(const QString& aName, bool aInternal)
{
    TvynxDataLensGroup* group = fRoot.LensGroupList()->AddLensGroup(aName, aName);
    group->SetInterneVerwendung(aInternal);
    return group;
}

TvynxDataOptionGroup* ModelBuilder::AddOptionGroup(const QString& aName, bool aInternal)
{
    TvynxDataOptionGroup* group = fRoot.OptionGroupList()->AddOptionGroup(aName, aName);
    group->SetInterneVerwendung(aInternal);
    return group;
}

// Chains the template as parent connector → one node per code list → child connector. Each node
// has maximum selection 1, an id counted from 1 and its codes joined by '/' as description. For
// example {{AR1, AR2}, {F1}} gives node 1 "AR1/AR2", then node 2 "F1", then the child connector.
// An empty list links the parent connector straight to the child connector.
Tvyn7DataCombinationNodeGroupTemplate* ModelBuilder::AddCombinationTemplate(const QString& aName,
                                                                            const QList<QStringList>& aNodeCodes)
{
    Tvyn7DataCombinationNodeGroupTemplate* templ = fRoot.CombinationNodeContainerTemplates()->AddContainerTemplate();
    templ->SetTemplateName(aName);
    Tvyn7DataCustomCombinationItem* previous = templ->Parentconnector();
    int id = 1;
    for (const QStringList& codes : aNodeCodes) {
        Tvyn7DataCombinationNode* node = templ->AddNode();
        node->SetOptionCodes(codes);
        node->SetMaxSelection(1);
        node->SetId(id++);
        node->SetInternalDescription(codes.join(u'/'));
        // Each node becomes the child of the previous item, so the nodes form a single chain
        // rather than siblings.
        previous->AddChild(node);
        previous = node;
    }
    // Closing the chain at the template's child connector joins the last node, or the parent
    // connector when there are no nodes, to the template's exit.
    previous->AddChild(templ->Childconnector());
    return templ;
}

// Builds a tree the same way as a template's chain, but the last node is not joined to any
// connector and node ids are left unset. With a template, a node group using it comes first in the
// chain, ahead of the nodes.
Tvyn7DataCombinationTree* ModelBuilder::AddCombinationTree(const QString& aName, const QList<QStringList>& aNodeCodes,
                                                           const Tvyn7DataCombinationNodeGroupTemplate* aTemplate)
{
    Tvyn7DataCombinationTree* tree = fRoot.CombinationTreeList()->AddCombinationTree();
    tree->SetInternalDescription(aName);
    Tvyn7DataCustomCombinationItem* previous = tree->Parentconnector();
    if (aTemplate != nullptr) {
        Tvyn7DataCombinationNodeGroup* group = tree->AddNodeGroup();
        group->SetTemplate(aTemplate);
        previous->AddChild(group);
        previous = group;
    }
    for (const QStringList& codes : aNodeCodes) {
        Tvyn7DataCombinationNode* node = tree->AddNode();
        node->SetOptionCodes(codes);
        node->SetMaxSelection(1);
        node->SetInternalDescription(codes.join(u'/'));
        previous->AddChild(node);
        previous = node;
    }
    return tree;
}

// The name and the BGC-to-PRP inset go straight into public fields; the lens type goes through its
// setter.
Tvyn7DataGlasGeometrie* ModelBuilder::AddTj9Geometry(const QString& aName, Tvyn6Einmehrstaerken aType,
                                                     double aBgcToPrpIn)
{
    Tvyn7DataGlasGeometrie* geometry = fRoot.GlasGeometrieListeTJ9()->AddGlasGeometrie();
    geometry->Bezeichnung = aName;
    geometry->SetEinMehrstaerken(aType);
    geometry->BgcToPrpIn = aBgcToPrpIn;
    return geometry;
}

// Adds a TJ9 lens range for one diameter text with exactly one refraction range.
// AddLensWithEveryField later reaches that range through Items(0).
Tvyn7DataLensRange* ModelBuilder::AddTj9LensRange(Tvyn6DataGlas* aLens, const QString& aDiameter, double aSphFrom,
                                                  double aSphTo, double aCylFrom, double aCylTo)
{
    Tvyn7DataLensRange* range = aLens->LensRangeListTj9()->AddLensRange();
    range->SetDMStr(aDiameter);
    TvynXDataRefractionRange* refraction = range->RefractionRangeList()->AddRefractionRange();
    // The add/degression preset is turned off. The sphere values go into the maximum-meridian
    // fields and the cylinder values into the cylinder fields.
    refraction->SetAddDegVorgabeVerwenden(false);
    refraction->SetmaxMeridianFrom(aSphFrom);
    refraction->SetmaxMeridianTo(aSphTo);
    refraction->SetcylinderFrom(aCylFrom);
    refraction->SetcylinderTo(aCylTo);
    return range;
}

Tvyn6DataRm2Kombination* ModelBuilder::AddRule(const QString& aGlas, const QString& aBesch1, const QString& aBesch2,
                                               const QString& aBesch3, const QString& aFarbe,
                                               Tvyn6Lieferbarkeit aLieferbarkeit)
{
    // The list's SetKombi makes or sets the rule for these five codes and returns it, so callers
    // can restrict it further, for example by invalid addresses.
    return fRoot.KombinationsListe()->SetKombi(aGlas, aBesch1, aBesch2, aBesch3, aFarbe, aLieferbarkeit);
}

// Builds a container with two node groups that share one template (a single node AR1/AR2, shown
// collapsed). Node P1 hangs under group A and Z1 under group B, and both groups hang under the
// container's parent connector. The returned graph owns the container.
SmallCombinationGraph ModelBuilder::BuildSmallCombinationGraph()
{
    SmallCombinationGraph graph;
    graph.Template = AddCombinationTemplate(u"Veredelung"_s, {{u"AR1"_s, u"AR2"_s}});
    graph.Template->ItemFromIndex(0)->SetCollapsed(true);
    graph.Container = std::make_unique<TestCombinationContainer>(&fRoot);
    // AfterConstruction is called before any item is added, so the container is fully set up when
    // the groups and nodes are made.
    graph.Container->AfterConstruction();
    TestCombinationContainer& container = *graph.Container;
    auto addNode = [&](const QString& aCode) {
        // The nodes are made with minimum and maximum selection 1, and each node's description is
        // its code.
        Tvyn7DataCombinationNode* node = AddCombinationNode(container, {aCode}, 1, 1);
        node->SetInternalDescription(aCode);
        return node;
    };
    graph.GroupA = container.AddNodeGroup();
    graph.GroupA->SetTemplate(graph.Template);
    graph.GroupB = container.AddNodeGroup();
    graph.GroupB->SetTemplate(graph.Template);
    graph.Prisma = addNode(u"P1"_s);
    graph.Zylinder = addNode(u"Z1"_s);
    container.Parentconnector()->AddChild(graph.GroupA);
    container.Parentconnector()->AddChild(graph.GroupB);
    graph.GroupA->AddChild(graph.Prisma);
    graph.GroupB->AddChild(graph.Zylinder);
    // Only group A gets a diagram position; group B keeps its default.
    graph.GroupA->SetDiagramPosition(QPoint(10, -20));
    return graph;
}

// Adds three groups, two rules and three value ranges to the root's order-option data and returns
// pointers to them. The set lambda appends one option set per call, so a holder called twice, like
// Fassung, ends up with two sets: an optional box width and height, and a mandatory one.
SmallOrderOptionModel ModelBuilder::FillOrderOptions()
{
    SmallOrderOptionModel model;
    TvynxDataOrderOptionData* data = fRoot.OrderOptionData();
    auto set = [](TvynxDataOrderOptionGroupCustom* aHolder, bool aMandatory,
                  std::initializer_list<TvynxOrderOptionsFeldTypEnum> aOptions) {
        TvynxDataOrderOptionSetDataRec rec;
        rec.IsMandatory = aMandatory;
        rec.OrderOptions = TvynxOrderOptionsFeldTypSet(aOptions);
        aHolder->AddOrderOptionSet(rec);
    };
    model.Zentrierung = data->Groups()->AddOrderOptionGroup(u"Zentrierung"_s);
    set(model.Zentrierung, true, {ooftNormalPD, ooftEinschleifhoehe});
    model.Fassung = data->Groups()->AddOrderOptionGroup(u"Fassung"_s);
    set(model.Fassung, false, {ooftBoxBreite, ooftBoxHoehe});
    set(model.Fassung, true, {ooftAZG});
    model.Gravur = data->Groups()->AddOrderOptionGroup(u"Gravur & Text"_s);
    set(model.Gravur, false, {ooftGravurtext, ooftGravurposition});

    // A rule has a matching part and a replacement part, and each gets its own option set.
    // Einzel-PD replaces normal PD and fitting height with single PD and fitting height.
    model.EinzelPd = data->Rules()->AddOrderOptionRule(u"Einzel-PD"_s);
    set(model.EinzelPd->Matching(), true, {ooftNormalPD, ooftEinschleifhoehe});
    set(model.EinzelPd->Replacement(), true, {ooftEinzelPD, ooftEinschleifhoehe});
    model.InsetImmer = data->Rules()->AddOrderOptionRule(u"Inset immer"_s);
    set(model.InsetImmer->Replacement(), false, {ooftInset});
    // Both rules also become global rules, Einzel-PD with priority 1 and Inset immer with priority
    // 2.
    data->GlobalRules()->AddOrderOptionRulePrio(1, model.EinzelPd->Id());
    data->GlobalRules()->AddOrderOptionRulePrio(2, model.InsetImmer->Id());

    TvynxDataOrderOptionRangeList* ranges = fRoot.OrderOptionRanges();
    // The first range is made in one call with its numeric bounds. The other two are built step by
    // step as a list of numeric values and a list of text values, each with a recommended value.
    model.Standard = ranges->AddOrderOptionRange(ooftEinschleifhoehe, u"Standard"_s, 10, 30, 0.5);
    model.Standard->SetRecommendedUsed(true);
    model.Standard->SetNumValuesRecommendedNumValue(18);
    model.Kurven = ranges->AddOrderOptionRange();
    model.Kurven->SetOrderOption(ooftBasiskurveWert);
    model.Kurven->SetRangeName(u"Kurven"_s);
    model.Kurven->SetValueKind(vkNumValues);
    model.Kurven->NumValues()->SetValues(QList<double>{2, 4, 6.5});
    model.Texte = ranges->AddOrderOptionRange();
    model.Texte->SetOrderOption(ooftGravurtext);
    model.Texte->SetRangeName(u"Texte"_s);
    model.Texte->SetValueKind(vkTextValue);
    model.Texte->TextValues()->SetStrings(QStringList{u"ABC"_s, u"xyz"_s});
    model.Texte->SetRecommendedUsed(true);
    model.Texte->SetTextValuesRecommendedTextValue(u"ABC"_s);
    // CheckIds runs once, after every range has been added.
    ranges->CheckIds();
    return model;
}

// Uses the root's lens service when it already is a TestLensList, and otherwise installs a new
// one, which replaces the current service. The caller owns the returned lens, while the list keeps
// only its raw pointer in Products, so the lens must outlive every use of the list.
std::unique_ptr<TestOrderOptionLens> ModelBuilder::AddOrderOptionLens(const QString& aCode, const QString& aName)
{
    auto* list = dynamic_cast<TestLensList*>(fRoot.Services().Lenses.get());
    if (list == nullptr)
        list = &InstallTestLensList(fRoot);
    auto lens = std::make_unique<TestOrderOptionLens>(&fRoot, aCode, aName);
    list->Lenses.append({aCode, aName});
    list->Products.append(lens.get());
    return lens;
}

std::unique_ptr<TestOrderOptionCoating> ModelBuilder::AddOrderOptionCoating(const QString& aCode,
                                                                            const QString& aName)
{
    // Same pattern as for lenses, for the coating service. Each coating is registered with the
    // type btEt, so it passes a type filter that includes btEt.
    auto* list = dynamic_cast<TestCoatingList*>(fRoot.Services().Coatings.get());
    if (list == nullptr)
        list = &InstallTestCoatingList(fRoot);
    auto coating = std::make_unique<TestOrderOptionCoating>(&fRoot, aCode, aName);
    list->Coatings.append({aCode, aName, btEt});
    list->Products.append(coating.get());
    return coating;
}

void ModelBuilder::SetPlaceholder(OpaqueXmlElement* aMember, const QString& aInnerXml)
{
    // The given text becomes the member's inner XML as it is, without being parsed into fields.
    aMember->SetInnerXml(aInnerXml);
}

Tvyn6DataGlas* ModelBuilder::AddLens(const QString& aCode, const QString& aName)
{
    // A new lens has its code and long name in designation number 1 only.
    Tvyn6DataGlas* lens = fRoot.Glasliste()->AddGlas();
    lens->SetEdvCode(1, aCode);
    lens->SetBezeichnung(1, blkLang, aName);
    return lens;
}

// The diameter text is parsed by Tvyn6Durchmesser::Create, so both plain values such as "70" and
// forms such as "65/70E" are accepted. The cylinder limits go through the RM2 setter.
Tvyn6DataGlasWirkung* ModelBuilder::AddEffectRange(Tvyn6DataGlas* aLens, const QString& aDiameter, double aSphVon,
                                                   double aSphBis, double aCylVon, double aCylBis, double aAddVon,
                                                   double aAddBis)
{
    Tvyn6DataGlasWirkung* range = aLens->WirkungsListe()->AddWirkung();
    range->DM = Tvyn6Durchmesser::Create(aDiameter);
    range->SetSphVonBis(aSphVon, aSphBis);
    range->SetCylVonBisRm2(aCylVon, aCylBis);
    range->SetAddVonBis(aAddVon, aAddBis);
    return range;
}

// Sets nearly every field of a lens to a value other than its default, and adds two effect ranges,
// price groups, a fixed and a local price cell, order options, and TJ9 trees and ranges. The TJ9
// order-option assignment only gets a group and rule when FillOrderOptions has run first, as
// FillEveryList arranges.
Tvyn6DataGlas* ModelBuilder::AddLensWithEveryField(const QString& aCode, const QString& aName)
{
    Tvyn6DataGlas* lens = AddLens(aCode, aName);
    // Codes 2 to 10 get the number as a suffix, so "ES12AB" gives "ES12AB2" to "ES12AB10"; code 1
    // is already set by AddLens.
    for (int nr = 2; nr <= 10; ++nr)
        lens->SetEdvCodeSimple(nr, aCode + QString::number(nr));
    for (int nr = 1; nr <= 10; ++nr) {
        // The long name 1 comes from AddLens, so only the other languages get one here. Short
        // names "K1" to "K10" and commercial names are set for all ten.
        if (nr > 1)
            lens->SetBezeichnung(nr, blkLang, aName + u" Sprache "_s + QString::number(nr));
        lens->SetBezeichnung(nr, blkKurz, u"K"_s + QString::number(nr));
        // The commercial names contain '&', '<' and '>', which XML writing has to escape and
        // reading has to restore.
        lens->SetBezeichnungCommercial(nr, u"Commercial & <"_s + QString::number(nr) + u">"_s);
    }
    lens->SetEDVCodeHaus(u"HAUS-1"_s);
    lens->GueltigFuerKatalogFormat = kfRm2;
    lens->LieferbarAb = EncodeDate(2024, 1, 1);
    lens->LieferbarBis = EncodeDate(2030, 12, 31);
    lens->SetFocalGroupId(7);
    lens->Ausgleich = true;
    lens->AusgleichKonditionGlas = 80;
    lens->AusgleichKonditionBesch = 90;
    lens->MarkeEco = mgEco;
    lens->SetMaterialEigenschaftId(3);
    lens->Asphaerisch = aspFreiform;
    lens->LentiGlas = true;
    lens->SetHauptschnittInklAdd(true);
    lens->WellenfrontOptimierungInkl = true;
    lens->BlaulichtfilterInkl = true;
    lens->Entspiegelung = etSuperET;
    lens->Farbe = faZweifachVerlauf;
    lens->Phototrop = true;
    lens->Hart = hasSuperHart;
    lens->Clean = clsSuperclean;
    lens->UV = true;
    lens->Verspiegelt = true;
    lens->MDM = true;
    lens->AbweichendeDM = admImPlusbereich;
    lens->AbweichendeDicke = true;
    lens->Versicherung = true;
    lens->SetPrismaInkl(true);
    lens->Filterkategorie = 3;
    lens->FilterkategorieBelichtet = 4;
    lens->StvEinschraenkung = stvoNichtnachtfahrtauglich;
    lens->UVKante = 400;
    lens->UVA = 99.5;
    lens->UVB = 98.25;
    lens->ErweiterteGarantie = true;
    lens->TravelerService = true;
    lens->Einzelglasbestellung = ebmitfiktivemGegenglas;
    lens->EditorDurchmesserAusrichtung = 2;
    lens->OfficeGlasAddDeg = gadDegressionAngeben;
    lens->Polarisierend = true;
    lens->Kontraststeigernd = true;
    lens->EditorListenFarbe = 0x12AB34;
    lens->Notizen().SetText(u"Erste Zeile\r\nZweite & <dritte>"_s);
    lens->SetGeometrieTj9StandardVorgabeId(dmzZentriert, 11);
    lens->SetGeometrieTj9StandardVorgabeId(dmzDeZentriert, 12);
    lens->AddLensGroupId(5);
    lens->AddLensGroupId(6);

    // The first effect range gets its extra fields set below; the second range (65/70E) keeps its
    // defaults.
    Tvyn6DataGlasWirkung* range = AddEffectRange(lens, u"70"_s, -6, 4, 0, 2, 0.75, 3.5);
    range->KleinsterDM = Tvyn6Durchmesser::Create(60, 0, false);
    range->AbstufungZumKleinstenDM = 5;
    range->PrismaBis = 3;
    range->CylWirkVon = 50;
    range->CylWirkBis = 25;
    range->Lagerglas = range->DFUERabatt = range->Onlinebestellung = true;
    range->SetBonusfaehig(true);
    range->SchichtImPreis = true;
    range->SetSchichtCode(1, u"AR1"_s);
    range->SetSchichtCode(5, u"HC"_s);
    range->SetLieferbarAb(EncodeDate(2024, 2, 1));
    range->Lieferzeit = 48;
    range->LieferbereichIndex = 1;
    range->SphStufe = as050;
    range->KleinsteDezentration = 2;
    range->UngueltigeAdressenEdvCodes().Add(u"ES N1 AT"_s);
    AddEffectRange(lens, u"65/70E"_s, -4, 2);
    Tvyn6DataGlasGeometrie* geometry = lens->GlasGeometrieListeRm2()->AddGlasGeometrie();
    geometry->DM = Tvyn6Durchmesser::Create(70, 0, false);
    geometry->WirkungSHvon = -2;
    Tvyn6DataGlasBasiskurve* curve = lens->GlasBasiskurvenListe()->AddBasiskurve();
    curve->SetBasiskurve(4.5);
    curve->PowerRanges()->AddPowerRange()->SetUseCylinder(true);
    lens->Info()->SetInfotext(1, iftTechnischeProduktbeschreibung, u"Technik"_s);
    // Sphere groups 0, 2 and 50 and cylinder groups 0 and 10 are flagged, which covers the groups
    // of both price cells below.
    lens->Preisgruppen()->SetSph(0, true);
    lens->Preisgruppen()->SetSph(2, true);
    lens->Preisgruppen()->SetSph(50, true);
    lens->Preisgruppen()->SetCyl(0, true);
    lens->Preisgruppen()->SetCyl(10, true);
    // A fixed price of 12.5 in sphere group 2, diameter 70, designation 1 and delivery range 1.
    Tvyn6DataGlasPreis* fixed = lens->GlasPreisListe()->AddGlaspreis();
    fixed->SetSphGruppe(2);
    fixed->SetDurchmesser(Tvyn6Durchmesser::Create(70, 0, false));
    fixed->SetPreisBezeichnungsID(1);
    fixed->SetLieferbereichsindex(1);
    fixed->SetPreis(12.5);
    // A local-formula cell in sphere group 50 and cylinder group 10. Its source sphere group,
    // designation and delivery range are those of the fixed cell above.
    Tvyn6DataGlasPreis* local = lens->GlasPreisListe()->AddGlaspreis();
    local->SetSphGruppe(50);
    local->SetCylGruppe(10);
    local->SetDurchmesser(Tvyn6Durchmesser::Create(u"65/70E"_s));
    local->SetPreisBezeichnungsID(2);
    local->SetPreisquelle(pqtLokaleFormel);
    local->LokaleFormel()->SetQuelleSph(2);
    local->LokaleFormel()->SetQuellePreisBezeichnungsID(1);
    local->LokaleFormel()->SetQuelleLieferbereichsindex(1);
    lens->FormelZuweisung()->SetFormelzuweisung(4, 2, emKunststoff);
    const QString item = u"<ED>202403151030</ED><OID>%1</OID>"_s;
    lens->OrderOptionsRm2()->SetOptionsTelFaxMuss({ooftNormalPD, ooftEinschleifhoehe});
    lens->OrderOptionsRm2()->SetOptionsTelFaxDFUEKann({ooftFeld900});
    lens->OrderOptionsRm2()->SetOrderOptionPrio(ooftEinzelPD, oopDFUEMuss);
    // TJ9 order options take the first group and rule of the order-option model with priority 4;
    // nothing is added when that model is empty.
    AssignFirstGroupAndRule(fRoot, *lens->OrderOptionsTJ9(), 4);

    // TJ9: a default tree reference and two lens ranges, the first with its
    // own references and two refraction ranges.
    Tvyn7DataCombinationTreeList* trees = fRoot.CombinationTreeList();
    // The first existing tree is reused when there is one. In FillEveryList that is the tree
    // "Standard"; on an empty root a tree "Vorgabe" is made.
    Tvyn7DataCombinationTree* tree =
        trees->Count() > 0 ? trees->Items(0) : AddCombinationTree(u"Vorgabe"_s, {{u"AR1"_s, u"AR2"_s}});
    lens->CombinationTreeVorgabe()->AddCombinationTree(tree)->AdressGueltigkeit()->AddUngueltigeAdressenEdvCode(
        u"ES N1 AT"_s);
    // The first TJ9 range (diameter 70) gets its own tree references, its extra fields and a
    // second refraction range below.
    Tvyn7DataLensRange* lensRange = AddTj9LensRange(lens, u"70"_s, -8, 6, -4, 0);
    lensRange->KleinsterDurchmesserPhysical = 60;
    lensRange->KleinsterDurchmesserCatalogStep = 5;
    lensRange->KleinsterDurchmesserSpecialDiameterStep = 2;
    lensRange->DezenztrationInMin = -1.5;
    lensRange->DezenztrationInMax = 2;
    lensRange->DezenztrationUpMin = -1;
    lensRange->DezenztrationUpMax = 3.25;
    lensRange->MaxRadius = 4;
    lensRange->MaxRadiusVerwendet = true;
    lensRange->SphStep = as050;
    lensRange->CylStep = as100;
    lensRange->AddDegStep = as0125;
    lensRange->UsedAddDegForStep = adDeg;
    lensRange->PrismaVon = 0.5;
    lensRange->PrismaBis = 4;
    lensRange->AdditionsvorgabeVon = 0.75;
    lensRange->AdditionsvorgabeBis = 3;
    lensRange->Lagerglas = true;
    lensRange->LagerglasLieferzeit = 2.5;
    lensRange->OnlinebestellungMoeglich = lensRange->OnlinebestellungRabattiert = true;
    lensRange->OfflinebestellungAufpreis = lensRange->BestellungAufAnfrage = lensRange->Rabattfaehig = true;
    lensRange->GlasgeometrieId = 12;
    // Items(0) is the refraction range AddTj9LensRange made; it gets cylinder-part and
    // add/degression limits on top of its sphere and cylinder limits.
    TvynXDataRefractionRange* refraction = lensRange->RefractionRangeList()->Items(0);
    refraction->SetcylinderPartFrom(50);
    refraction->SetcylinderPartTo(100);
    refraction->SetAddDegFrom(1.25);
    refraction->SetAddDegTo(2.5);
    // The second refraction range sets only maximum-meridian limits.
    TvynXDataRefractionRange* preset = lensRange->RefractionRangeList()->AddRefractionRange();
    preset->SetmaxMeridianFrom(6);
    preset->SetmaxMeridianTo(10.5);
    lensRange->KombinationsvorgabeVerwenden = false;
    lensRange->CombinationTrees()->AddCombinationTree(tree);
    // The second TJ9 range (65/70E) keeps its defaults apart from its refraction limits.
    AddTj9LensRange(lens, u"65/70E"_s, -4, 2, -2, 0);
    return lens;
}

Tvyn6DataBeschichtung* ModelBuilder::AddCoating(const QString& aCode, const QString& aName)
{
    Tvyn6DataBeschichtung* coating = fRoot.Beschichtungsliste()->AddBeschichtung();
    // As for lenses, a new coating has its code and long name in designation number 1 only.
    coating->SetEdvCode(1, aCode);
    coating->SetBezeichnung(1, blkLang, aName);
    return coating;
}

// Asks the coating's price list for the row with an empty matching GUID, the given key and
// designation, allowing it to be made, and sets its price.
Tvyn6DataBeschichtungspreis* ModelBuilder::AddCoatingPrice(Tvyn6DataBeschichtung* aCoating,
                                                           const TvynxBeschichtungsPreisRm2Prop& aKey,
                                                           int aPreisbezeichnungsId, double aPreis)
{
    Tvyn6DataBeschichtungspreis* row =
        aCoating->BeschichtungsPreisListe()->GetBeschichtungspreis(QString(), aKey, aPreisbezeichnungsId, true);
    row->SetPreis(aPreis);
    return row;
}

// Sets nearly every field of a coating, adds a colour, two option price-group matchings and three
// price rows, one of them a local formula. The list EK lookup needs the standard designations,
// which FillEveryList makes beforehand.
Tvyn6DataBeschichtung* ModelBuilder::AddCoatingWithEveryField(const QString& aCode, const QString& aName)
{
    Tvyn6DataBeschichtung* coating = AddCoating(aCode, aName);
    // Unlike lenses, codes 2 to 10 go through SetEdvCode, together with long names. Short names,
    // group names and commercial names are set for all ten.
    for (int nr = 1; nr <= 10; ++nr) {
        if (nr > 1) {
            coating->SetEdvCode(nr, aCode + QString::number(nr));
            coating->SetBezeichnung(nr, blkLang, aName + u" Sprache "_s + QString::number(nr));
        }
        coating->SetBezeichnung(nr, blkKurz, u"K"_s + QString::number(nr));
        coating->SetGruppenBezeichnung(nr, u"Gruppe "_s + QString::number(nr));
        coating->SetBezeichnungCommercial(nr, u"Commercial & <"_s + QString::number(nr) + u">"_s);
    }
    coating->SetEDVCodeHaus(u"HAUS-B"_s);
    coating->GueltigFuerKatalogFormat = kfTj9;
    coating->LieferbarAb = EncodeDate(2024, 1, 1);
    coating->LieferbarBis = EncodeDate(2030, 12, 31);
    coating->MarkeEco = mgEco;
    coating->Entspiegelung = etSuperET;
    coating->Farbe = faEinfachVerlauf;
    coating->Phototrop = coating->UV = coating->Verspiegelung = true;
    coating->Hart = hasSuperHart;
    coating->Clean = clsSuperclean;
    coating->Endrandung = erGetracteForm;
    coating->AbweichendeDurchmesser = aduGroesser;
    coating->AbweichendeDicke = adiDickenreduktion;
    coating->AbweichendeDurchbiegung = coating->AbweichendeAddition = true;
    coating->AbweichendeForm = afAbgeschnitten;
    coating->WirkungAusserhalbLieferbereich = coating->Dezentration = coating->PrismatischerHoehenausgleich = true;
    coating->Mattieren = coating->BeschichtungEntfernen = coating->BiTorischeGlaeser = true;
    coating->AussenTorischeGlaeser = true;
    coating->SetBonusfaehig(bfAbhaengigVomGlas);
    coating->Versicherung = true;
    coating->StvEinschraenkung = stvoNichtVerkehrstauglich;
    coating->Filterkategorie = 2;
    coating->FilterkategorieBelichtet = 3;
    coating->UVKante = 380;
    coating->UVA = 99.5;
    coating->UVB = 98.25;
    coating->Polarisierend = coating->Kontraststeigernd = coating->Wellenfrontoptimierung = true;
    coating->Branding = coating->Blaulichtfilter = coating->Onlinebestellung = true;
    coating->sphVon = -10;
    coating->sphbis = 8.5;
    coating->DMVon = 50;
    coating->DMBis = 80;
    coating->Einzelglasbestellung = ebomitfiktivemGegenglas;
    coating->EditorListenFarbe = 0x34AB12;
    // Each of the four materials gets an RM1 code made of "R" and the material's integer value,
    // and a name built from the material's name.
    for (Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
        coating->SetRM1EdvCode(material, u"R"_s + QString::number(int(material)));
        coating->SetRM1Bezeichnung(material, u"RM1 "_s + vyn6MaterialNameFromTyp(material));
    }
    coating->AddOptionGroupId(1);
    coating->AddRm2ImportSonderpreisGlasEdvCodes(u"ES12AB"_s);
    coating->Info()->SetInfotext(1, iftTechnischeProduktbeschreibung, u"Schicht"_s);
    coating->FormelZuweisung()->SetFormelzuweisung(4, 1, emPolycarbonat);
    coating->OrderOptionsRm2()->SetOptionsDFUEMuss({ooftHorizontaleDezentration, ooftGravurtext});
    coating->OrderOptionsRm2()->SetOrderOptionPrio(ooftFeld901, oopTelFaxDFUEKann);
    coating->OrderOptionsRm2()->SetOrderOptionPrio(ooftEinzelPD, oopTelFaxDFUEMuss);
    // TJ9 order options take the first group and rule with priority 2, again only when the
    // order-option model has them.
    AssignFirstGroupAndRule(fRoot, *coating->OrderOptionsTJ9(), 2);

    // The colour has two codes derived from the coating's code, a name with XML special
    // characters, and three RGB values.
    Tvyn6DataFarbe* colour = coating->FarbListe()->AddFarbe();
    colour->SetEdvCode(1, aCode + u"-BR"_s);
    colour->SetEdvCode(2, aCode + u"-BR2"_s);
    colour->SetBezeichnung(1, u"Braun & <dunkel>"_s);
    colour->EDVCodeHaus = u"F-HAUS"_s;
    colour->AbsorptionOben = 85;
    colour->AbsorptionUnten = 20;
    colour->RGBOben = 0x0000FF;
    colour->RGBMitte = 0x00FF00;
    colour->RGBUnten = 0xFF0000;
    colour->Filterkategorie = 3;
    colour->UVKante = 400;
    colour->UVA = 100;
    colour->UVB = 99;
    colour->StvEinschraenkung = stvonichtKFZTauglich;

    TvynXDataOptionPriceGroupMatchingListe* matchings = coating->OptionPriceGroupMatchingListe();
    // The first matching is limited to plastic, toric and multifocal lenses in RM2 format,
    // material properties 1 and 2, lens group 1 and the lens code ES12AB.
    TvynXDataOptionPriceGroupMatching* plastic = matchings->AddMatching(emKunststoff, bstTorisch, bemMehrstaerken);
    plastic->SetGueltigFuerKatalogFormat(kfRm2);
    plastic->MaterialPropertyIds()->SetAsArray({1, 2});
    plastic->LensGroupIds()->SetAsArray({1});
    plastic->Lenscodes()->Add(u"ES12AB"_s);
    // The second matching covers polycarbonate with both kinds "egal" and lists the option code
    // HC.
    TvynXDataOptionPriceGroupMatching* options = matchings->AddMatching(emPolycarbonat, bstEgal, bemEgal);
    options->Optioncodes()->Add(u"HC"_s);
    const int listenEk = fRoot.Preisbezeichnungsliste()->PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
    Tvyn6DataBeschichtungspreisListe* rows = coating->BeschichtungsPreisListe();
    // The first matching's list EK row holds the fixed price 49.9.
    rows->GetBeschichtungspreis(plastic->MatchingGuid(), TvynxBeschichtungsPreisRm2Prop::createEgal(), listenEk, true)
        ->SetPreis(49.9);
    // The second matching's row takes its price from a local formula whose source is the first
    // matching's row in the same designation.
    Tvyn6DataBeschichtungspreis* local =
        rows->GetBeschichtungspreis(options->MatchingGuid(), TvynxBeschichtungsPreisRm2Prop::createEgal(), listenEk, true);
    local->SetPreisquelle(pqtLokaleFormel);
    local->LokaleFormel()->SetQuelleTJ9MatchingGuid(plastic->MatchingGuid());
    local->LokaleFormel()->SetQuellePreisBezeichnungsID(listenEk);
    // A special-price row for the lens ES12AB with "egal" material and kinds, at 39.5.
    AddCoatingPrice(coating, TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, u"ES12AB"_s), listenEk,
                    39.5);
    return coating;
}

// Builds a root for price tests: designations, standard delivery ranges, default focal groups, one
// plastic material property, a progressive lens with nine list EK cells, a VK formula group,
// surcharge prices for the prism and cylinder coatings, and an anti-reflection coating with RM2
// rows. All TJ9 matchings are derived at the end.
PriceModel ModelBuilder::BuildPriceModel()
{
    PriceModel model;
    model.Ids = AddPriceDesignations();
    fRoot.LieferbereichsListe()->CreateStandardLieferbereiche();
    // Clearing with initialisation leaves the default focal groups, and the progressive one is
    // looked up from them below.
    fRoot.FocalGroupList()->ClearData(true);
    const int plastic = AddMaterialProperty(u"Kunststoff 1.5"_s, emKunststoff, 1.5, 58, 1.32)->Id();

    Tvyn6DataGlas* lens = AddLens(u"PRICE1"_s, u"Preisglas"_s);
    lens->SetMaterialEigenschaftId(plastic);
    lens->SetFocalGroupId(fRoot.FocalGroupList()->FirstFocalGroupIdOfFocalType(emGleitsicht));
    Tvyn6DataGlasWirkung* range = AddEffectRange(lens, u"70"_s, -8, 6, 0, 8, 0.75, 3.5);
    range->KleinsterDM = Tvyn6Durchmesser::Create(60, 0, false);
    range->AbstufungZumKleinstenDM = 5;
    range->PrismaBis = 2;
    // Each combination of sphere groups 2, 4, 6 and cylinder groups 0, 2, 4 gets a list EK cell at
    // diameter 70 and delivery range 0, priced 100 + 10·sph + cyl. Sphere 4 and cylinder 2 give
    // 142, so the prices run from 120 to 164.
    for (int sph : {2, 4, 6}) {
        lens->Preisgruppen()->SetSph(sph, true);
        for (int cyl : {0, 2, 4}) {
            lens->Preisgruppen()->SetCyl(cyl, true);
            lens->GlasPreisListe()
                ->GetGlaspreis(sph, cyl, PriceModel::Dm70(), model.Ids.ListenEk, 0, true)
                ->SetPreis(100 + 10 * sph + cyl);
        }
    }
    model.Lens = lens;

    // The VK group reads list EK and writes calculated VK for every lens and coating. Step 1 of
    // its only range uses the value 2.
    Tvyn6DataFormelGruppe* vk = AddFormulaGroup(u"VK"_s, model.Ids.ListenEk, model.Ids.KalkVk);
    vk->AutoZuweisungGlasSetAllTrue();
    vk->AutoZuweisungBeschSetAllTrue();
    vk->FormelCalcListe()->Items(0)->Formel()->SetStep(1, ftMalWert, 0, 2);

    const TvynxBeschichtungsPreisRm2Prop plasticKey =
        TvynxBeschichtungsPreisRm2Prop::create(emKunststoff, bstEgal, bemEgal, QString());
    // Creates the prism and cylinder coatings. The loop below looks each code up in designation
    // number 1 and uses the result directly, so every code in the table must be found.
    fRoot.Beschichtungsliste()->CreatePrismaCylinder(false);
    const QList<std::pair<QString, double>> surcharges = {
        {u"Z1"_s, 20}, {u"Z2"_s, 30}, {u"Z3"_s, 40}, {u"P1"_s, 5},  {u"P2"_s, 6},
        {u"P3"_s, 7},  {u"P4"_s, 8},  {u"P5"_s, 9},  {u"P6"_s, 10},
    };
    // Each surcharge code gets a list EK row for plastic with both kinds "egal": Z1 to Z3 at 20,
    // 30, 40 and P1 to P6 at 5 to 10.
    for (const auto& [code, price] : surcharges)
        AddCoatingPrice(fRoot.Beschichtungsliste()->BeschichtungsObjectByEdvCode(code, 1), plasticKey,
                        model.Ids.ListenEk, price);

    Tvyn6DataBeschichtung* coating = AddCoating(u"AR9"_s, u"Super ET"_s);
    coating->Entspiegelung = etSuperET;
    coating->SetBonusfaehig(bfJa);
    // RM2 import settings: plastic and polycarbonate, sphere/toric not told apart, single/multi
    // told apart, and PRICE1 as a special-price lens.
    coating->SetRm2ImportMaterialSet({emKunststoff, emPolycarbonat});
    coating->SetRm2ImportSpHTorEgal(true);
    coating->SetRm2ImportEinMehrEgal(false);
    coating->AddRm2ImportSonderpreisGlasEdvCodes(u"PRICE1"_s);
    // One row per material and single/multi kind (30, 40, 35, 45), matching the import settings
    // just above.
    const QList<std::tuple<Tvyn6Material, Tvyn6BeschichtungEinMehr, double>> rows = {
        {emKunststoff, bemEinstaerken, 30},
        {emKunststoff, bemMehrstaerken, 40},
        {emPolycarbonat, bemEinstaerken, 35},
        {emPolycarbonat, bemMehrstaerken, 45},
    };
    for (const auto& [material, einMehr, price] : rows)
        AddCoatingPrice(coating, TvynxBeschichtungsPreisRm2Prop::create(material, bstEgal, einMehr, QString()),
                        model.Ids.ListenEk, price);
    // The special-price row for PRICE1 costs 25, below each of the four material rows.
    AddCoatingPrice(coating, TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, u"PRICE1"_s),
                    model.Ids.ListenEk, 25);
    model.Coating = coating;

    // The TJ9 matchings are derived last, after the RM2 import settings and every price row have
    // been set.
    fRoot.Beschichtungsliste()->ReorgToTJ9OptionPriceGroupMatching();
    return model;
}

// Adds a single-vision plastic lens whose sphere and cylinder groups {0, 2, 4} and diameters 65
// and 70/65E are those the fake lens of the price tests uses. The material property "Kunststoff
// 1.5" is reused by name when present and made otherwise.
Tvyn6DataGlas* ModelBuilder::AddCalculationLens(const QString& aCode, const QString& aName)
{
    TvynxDataMaterialEigenschaft* plastic =
        fRoot.MaterialEigenschaftliste()->MaterialEigenschaftObjectByName(u"Kunststoff 1.5"_s);
    if (plastic == nullptr)
        plastic = AddMaterialProperty(u"Kunststoff 1.5"_s, emKunststoff, 1.5, 58, 1.32);
    // The focal groups are reset to their defaults only when no single-vision group exists; a list
    // that already has one is kept.
    if (fRoot.FocalGroupList()->FirstFocalGroupIdOfFocalType(emEinstaerken) == 0)
        fRoot.FocalGroupList()->ClearData(true);

    Tvyn6DataGlas* lens = AddLens(aCode, aName);
    lens->SetMaterialEigenschaftId(plastic->Id());
    lens->SetFocalGroupId(fRoot.FocalGroupList()->FirstFocalGroupIdOfFocalType(emEinstaerken));
    for (int group : {0, 2, 4}) {
        lens->Preisgruppen()->SetSph(group, true);
        lens->Preisgruppen()->SetCyl(group, true);
    }
    // Both effect ranges cover sphere −10 to 10, cylinder 0 to 4 and add 0 to 4, and are marked
    // bonus-eligible.
    for (const QString& diameter : {u"65"_s, u"70/65E"_s})
        AddEffectRange(lens, diameter, -10, 10, 0, 4, 0, 4)->SetBonusfaehig(true);
    return lens;
}

// Replaces the coating's option price-group matchings. The existing ones are cleared first, so the
// result depends only on the arguments. Each material gives one matching with both kinds "egal",
// or two (single and multi) when aEinMehrGetrennt is set. Each special-price lens then gives a
// matching named by its code and listing that code. For example, two materials told apart plus one
// lens give five matchings.
void ModelBuilder::SetCoatingKeys(Tvyn6DataBeschichtung* aCoating, const QList<Tvyn6Material>& aMaterials,
                                  const QStringList& aSonderpreisGlaeser, bool aEinMehrGetrennt)
{
    TvynXDataOptionPriceGroupMatchingListe* matchings = aCoating->OptionPriceGroupMatchingListe();
    matchings->ClearData(true);
    for (Tvyn6Material material : aMaterials) {
        if (aEinMehrGetrennt) {
            matchings->AddMatching(material, bstEgal, bemEinstaerken);
            matchings->AddMatching(material, bstEgal, bemMehrstaerken);
        } else {
            matchings->AddMatching(material, bstEgal, bemEgal);
        }
    }
    for (const QString& code : aSonderpreisGlaeser) {
        TvynXDataOptionPriceGroupMatching* special = matchings->AddMatching();
        special->SetBezeichnung(code);
        special->Lenscodes()->Add(code);
    }
}

void ModelBuilder::SetCostBasedTestSettings()
{
    // Simple-scheme defaults are written first, then the Swiss basic data are set.
    fRoot.FormelHkkbSimple()->HkkbSimple().SetDefaultWerte();
    SetSwissTestValues(fRoot.FormelHkkbSimple()->HkkbSimpleCh());
}

// Fixed test figures for the Swiss basic data: surcharges and bonus as percentages, a VAT rate,
// calculation indices for lens and surcharge, and consultation and fitting times.
void ModelBuilder::SetSwissTestValues(TVyn6DataFormelSimpleBasisdatenCH& aCh)
{
    aCh.SetRisikozuschlag(10);
    aCh.SetBonus(10);
    aCh.SetMwStSatz(7.7);
    aCh.SetKreditkartenkommission(2);
    aCh.SetAufschlag(5);
    aCh.SetCalcIndexGlas(1.8);
    aCh.SetCalcIndexZuschlag(1.5);
    aCh.SetPSK(120);
    aCh.SetZeitaufwandSvBeratung(15);
    aCh.SetZeitaufwandSvMontage(10);
}

// Builds the lens GL1 and coating AR1 that FakePriceModel's fakes stand for: the calculation lens,
// and a bonus-eligible super anti-reflection coating with one plastic matching.
CalculationModel ModelBuilder::BuildCalculationModel()
{
    CalculationModel model;
    model.Ids = AddPriceDesignations();
    fRoot.LieferbereichsListe()->CreateStandardLieferbereiche();
    model.Lens = AddCalculationLens(u"GL1"_s, u"Einstärkenglas 1.5"_s);
    model.Coating = AddCoating(u"AR1"_s, u"Superentspiegelung"_s);
    model.Coating->Entspiegelung = etSuperET;
    model.Coating->SetBonusfaehig(bfJa);
    SetCoatingKeys(model.Coating, {emKunststoff});
    return model;
}

QString ModelBuilder::LensCode(int aNumber)
{
    // Pads the number with zeros to five digits, so 42 gives "L00042". Numbers above 99999 are not
    // cut and give longer codes.
    return u"L"_s + QString::number(aNumber).rightJustified(5, u'0');
}

QString ModelBuilder::LensName(int aNumber)
{
    // The suffix cycles with the number modulo 3, so 42 gives "Lens 00042 a" and 43 gives "Lens
    // 00042 b"'s successor "Lens 00043 b".
    static const QString variants[] = {u"a"_s, u"b"_s, u"c"_s};
    return u"Lens "_s + QString::number(aNumber).rightJustified(5, u'0') + u" "_s + variants[aNumber % 3];
}

// Adds three addresses, an export group and aCount lenses, each with two to four effect ranges.
// Every 7th lens is not deliverable at branch N1, and every 5th is not deliverable in the export
// group, which the third address takes its deliverable lenses from. The builder is returned for
// chaining.
ModelBuilder& ModelBuilder::BuildLensModel(int aCount)
{
    AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s, u"Zentrale"_s);
    Tvyn6DataAdresse* branch = AddAddress(u"ES"_s, u"N1"_s, u"AT"_s, u"Essilo"_s, u"Wien"_s);
    Tvyn6DataAdresse* exported = AddAddress(u"ES"_s, u"S1"_s, u"CH"_s, u"Essilo"_s, u"Zürich"_s);
    Tvyn6DataExportgruppe* group = AddExportGroup(u"Export"_s);
    exported->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    exported->LieferbareExportgruppen()->SetExportgruppeLieferbar(u"Export"_s, true);
    static const char* const diameters[] = {"55", "60", "65", "70", "75"};
    Tvyn6DataGlasliste* list = fRoot.Glasliste();
    // The scope lives until the function returns, so it encloses all the AddGlas calls of the
    // loop.
    LensBulkAddScope bulk(*list);
    for (int n = 1; n <= aCount; ++n) {
        Tvyn6DataGlas* lens = list->AddGlas();
        lens->SetEdvCodeSimple(1, LensCode(n));
        lens->SetBezeichnung(1, blkLang, LensName(n));
        // The count is 2 + n mod 3. Because it is at most 4 and the diameters are taken cyclically
        // from five entries by (n + d) mod 5, no lens gets the same diameter twice.
        const int count = 2 + n % 3;  // 2 to 4 diameters
        for (int d = 0; d < count; ++d) {
            // For n = 7 (three ranges, n mod 5 = 2): d = 0 gives diameter 65 with sphere −6 to 3
            // and cylinder 0 to 2; d = 1 gives 70 with −7 to 3.5 and 0 to 3; d = 2 gives 75 with
            // −8 to 4 and 0 to 4.
            const double reach = 4 + d + n % 5;
            AddEffectRange(lens, QString::fromLatin1(diameters[(n + d) % 5]), -reach, reach / 2, 0, 2 + d);
        }
        // The codes are stored against the address and group by text, so they match the lens codes
        // made by LensCode.
        if (n % 7 == 0)
            branch->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(LensCode(n), false);
        if (n % 5 == 0)
            group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(LensCode(n), false);
    }
    return *this;
}

// Fills every list of the root with at least one item, in an order where each reference points at
// something already made. Country groups come before the designation that names ids 3 and 7,
// designations come before the address and FillCalculation, order options and trees come before
// the full lens and coating, and the prism and cylinder coatings come before the full coating.
ModelBuilder& ModelBuilder::FillEveryList()
{
    fRoot.SetPreferredKatalogFormat(lkfTj9);
    fRoot.SetHasWolkrathData(true);
    fRoot.Notizen().SetText(u"Erste Notiz\r\nZweite Notiz & <Klammern>"_s);
    fRoot.PricelistChanges().SetText(u"Preise 2024 geändert"_s);

    Tvyn6DataBezeichnungsvorgaben* presets = fRoot.Bezeichnungsvorgaben();
    presets->SetBezeichnungsname(1, u"Deutsch"_s);
    presets->SetSprache(1, u"de"_s);
    presets->SetBezeichnungsname(2, u"Français"_s);
    presets->SetSprache(2, u"fr"_s);

    // The TJ9 catalogue groups first: designations name country groups.
    AddMaterialProperty(u"Kunststoff 1.5"_s, emKunststoff, 1.5, 58, 1.32);
    AddMaterialProperty(u"Silikat 1.6 & mehr"_s, emSilikat, 1.604, 42.5, 2.6);
    // Id 3 is the material property id that AddLensWithEveryField sets on ES12AB.
    AddMaterialProperty(u"Kunststoff 1.6"_s, emKunststoff, 1.6, 42, 1.3)->SetId(3);  // the lens ES12AB's
    AddCountryGroup(u"DACH"_s, {u"DE"_s, u"AT"_s, u"CH"_s}, 3);
    AddCountryGroup(u"Benelux"_s, {u"BE"_s, u"NL"_s, u"LU"_s}, 7);
    // Clearing with initialisation restores the default focal groups. The renames below use
    // indexes 1 and 4 of that default list, so it must have at least five entries.
    fRoot.FocalGroupList()->ClearData(true);
    // The short form that reading gives the default's long name.
    fRoot.FocalGroupList()->FocalGroupObjectByIndex(1)->SetBezeichnung(1, blkKurz, u"Einstärken erw."_s);
    fRoot.FocalGroupList()->FocalGroupObjectByIndex(4)->SetBezeichnung(2, blkKurz, u"Progressif"_s);
    // The lens ES12AB's.
    TvynxDataFocalGroup* comfort = fRoot.FocalGroupList()->AddFocalGroup(u"Gleitsicht Komfort"_s, u"GS Komfort"_s);
    comfort->SetFocalType(emGleitsicht);
    // Id 7 is the focal group id that AddLensWithEveryField sets on ES12AB.
    comfort->SetId(7);
    AddLensGroup(u"Premium-Gläser"_s, true);
    AddLensGroup(u"Basis"_s);
    AddOptionGroup(u"Entspiegelungen"_s);
    AddCombinationTemplate(u"Entspiegelung und Farbe"_s, {{u"AR1"_s, u"AR2"_s}, {u"F1"_s}});

    Tvyn6DataProduktgruppe* premium = AddProductGroup(u"Premium"_s);
    premium->SetBezeichnung(2, u"Prime"_s);
    premium->SetBeschreibung(u"Die besten Gläser"_s);
    // Deliverability is stored by code, so BASIC1 and HC can be marked here although they are only
    // added further down.
    premium->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"BASIC1"_s, false);
    premium->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(u"HC"_s, false);
    AddProductGroup(u"Basis"_s);

    Tvyn6DataExportgruppe* north = AddExportGroup(u"Nord"_s);
    north->SetBeschreibung(u"Filialen im Norden"_s);
    north->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"ES12AB"_s, false);
    Tvyn6DataExportgruppe* south = AddExportGroup(u"Süd"_s);
    south->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(u"AR2"_s, false);

    // Here the standard designations are created without first checking for list EK, unlike
    // AddPriceDesignations.
    fRoot.Preisbezeichnungsliste()->CreateStandardpreise();
    Tvyn6DataPreisbezeichnung* bonus = AddDesignation(u"Bonus EK"_s, pftBonusEk);
    bonus->SetBezeichnung(2, u"Bonus achat"_s);
    bonus->SetInklMwSt(false);
    // These are the ids set on the two country groups above.
    bonus->SetMatchingCountyGroupIds({3, 7});
    AddDesignation(u"kalkulierter VK"_s, pftKalkVK);

    Tvyn6DataAdresse* main = AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s, u"Zentrale"_s);
    main->SetStrasse(u"Hauptstraße 1"_s);
    main->SetPLZ(u"10115"_s);
    main->SetOrt(u"Berlin"_s);
    main->SetTelefonZentrale(u"030 1234"_s);
    main->SetHerstellerMailTo(u"info@example.invalid"_s);
    main->SetHerstellerUrl(u"https://example.invalid/preise"_s);
    main->SetGueltigAb(EncodeDate(2024, 1, 1));
    main->SetWaehrungVK(u"EUR"_s);
    main->SetWaehrungNK(u"ct"_s);
    main->SetUidManufacturer(u"UID-4711"_s);
    main->SetRm2BezeichnungsNr(2);
    // The RM2 designation slot 3 refers to the bonus designation by the Id it got when added.
    main->SetRm2PreisbezeichnungsId(3, bonus->Id());
    main->Tj9PreisbezeichnungAddId(1);
    main->Tj9PreisbezeichnungAddId(bonus->Id());
    main->SetTj9BezeichnungNrAvailable(1, true);
    main->SetTj9BezeichnungNrAvailable(2, true);
    main->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(u"OLD1"_s, false);
    main->LieferbareBeschichtungenLokal()->SetBeschichtungsEDVCodeLieferbar(u"AR2"_s, false);
    main->LieferbareExportgruppen()->SetExportgruppeLieferbar(u"Nord"_s, true);

    Tvyn6DataAdresse* branch = AddAddress(u"ES"_s, u"N1"_s, u"AT"_s, u"Essilo"_s, u"Wien"_s);
    branch->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    branch->SetPriceFieldDecimals(pfdNoDeceimals);
    branch->SetRm2Version(rm2_6_10_1);
    branch->LieferbareExportgruppen()->SetExportgruppeLieferbar(u"Süd"_s, true);
    branch->SetKommentar(u"Zweigstelle"_s);

    // Standard delivery ranges first, then one extra range after them.
    fRoot.LieferbereichsListe()->CreateStandardLieferbereiche();
    AddDeliveryRange(u"Sonderbereich"_s);

    // Each log entry refers to its object by ObjectID and gets the fixed user and time from
    // AddChangeLogEntry.
    AddChangeLogEntry(main->ObjectID(), u"Adresse angelegt"_s);
    AddChangeLogEntry(bonus->ObjectID(), u"Preisbezeichnung angelegt"_s);

    FillCalculation();

    fRoot.XFDF()->SetPdfFilename(u"preisliste.pdf"_s);
    fRoot.XFDF()->SetXfdfFilename(u"preisliste.xfdf"_s);

    // One small fragment per placeholder member, each in the form its own
    // class writes (an element per item, "ED" and "OID" first).
    const QString item = u"<ED>202403151030</ED><OID>%1</OID>"_s;
    Tvyn6DataOrderOptionsNames* names = fRoot.OrderOptionsNames();
    names->SetTitelnameAb900(ooftFeld900, u"Gravur links"_s);
    names->SetHerstellerbezeichnung(ooftNormalPD, 1, blkLang, u"Pupillendistanz"_s);
    names->SetHerstellerbezeichnung(ooftNormalPD, 2, blkKurz, u"PD"_s);
    TvynxDataOrderOptionsDifferingName* differing =
        names->OrderOptionsDifferingNameList()->AddDifferingName(ooftEinschleifhoehe, u"Montagehöhe"_s, u"MH"_s);
    // The differing name applies to the lens ES12AB in designation number 1, before that lens
    // exists.
    differing->GlasZuordnung()->AddCodeBezeichnungsId(u"ES12AB"_s, 1);
    // Must run before AddLensWithEveryField and AddCoatingWithEveryField, whose TJ9 assignments
    // take the first group and rule of this model.
    FillOrderOptions();

    // TJ9 geometries, combination trees and RM2 rules.
    AddTj9Geometry(u"Standard"_s, emEinstaerken);
    Tvyn7DataGlasGeometrie* progressive = AddTj9Geometry(u"Gleitsicht & mehr"_s, emGleitsicht, 2.5);
    progressive->BgcToPrpUp = -4;
    progressive->SetFittingRecomendedTopUsed(true);
    progressive->FittingMinimumBottom = 14;
    progressive->FittingRecomendedTop = 22.5;
    progressive->PrpToLrpMmsUsed = true;
    progressive->PrpToLrpInMin = -2;
    progressive->PrpToLrpUpMax = 8;
    progressive->PrpToNrpIn = 2.5;
    progressive->NearPortionType = ntStraight;
    progressive->NearPortionWidth = 28;
    progressive->Blickrichtung = brNullBlickRichtung;
    // Items(0) is the template "Entspiegelung und Farbe" added above, so the tree "Standard"
    // starts with a node group using it.
    Tvyn7DataCombinationTree* standardTree =
        AddCombinationTree(u"Standard"_s, {{u"P1"_s}}, fRoot.CombinationNodeContainerTemplates()->Items(0));
    standardTree->SetValidStart(EncodeDate(2024, 1, 1));
    standardTree->SetId(1);
    AddCombinationTree(u"Sonnenschutz"_s, {{u"F1"_s, u"F2"_s}})->SetId(2);
    // Three RM2 rules with the lens ES12AB: one with every other field "******" that is not
    // deliverable, one with AR2 that is deliverable except at branch N1, and one for AR* with
    // colour F1 whose lieferbarkeit is koNurLieferbar.
    AddRule(u"ES12AB"_s, u"******"_s, u"******"_s, u"******"_s, u"***"_s, koNichtLieferbar);
    AddRule(u"ES12AB"_s, u"AR2"_s, u"******"_s, u"******"_s, u"***"_s, koLieferbar)
        ->UngueltigeAdressenEdvCodes()
        .Add(u"ES N1 AT"_s);
    AddRule(u"******"_s, u"AR*"_s, QString(), QString(), u"F1"_s, koNurLieferbar);

    // Runs after FillOrderOptions and the combination trees, so the lens gets the first group and
    // rule and reuses the tree "Standard".
    AddLensWithEveryField(u"ES12AB"_s, u"Einstärken 1.6"_s);
    fRoot.PrismenCylinder()->ZB = 5;
    fRoot.PrismenCylinder()->PG5 = 20;
    // Makes the prism and cylinder coatings before the coatings below. The custom sort order is
    // applied once all coatings have been added.
    fRoot.Beschichtungsliste()->CreatePrismaCylinder(false);
    AddCoatingWithEveryField(u"AR2"_s, u"Super ET"_s);
    AddCoating(u"HC"_s, u"Hartschicht"_s)->Hart = hasHart;
    fRoot.Beschichtungsliste()->DoSortCustomSortOrderId();
    // BASIC1 is added after the product group that already marks it as not deliverable.
    Tvyn6DataGlas* basic = AddLens(u"BASIC1"_s, u"Basis"_s);
    basic->SetFocalGroupId(fRoot.FocalGroupList()->FirstFocalGroupIdOfFocalType(emEinstaerken));
    basic->SetMaterialEigenschaftId(2);
    AddEffectRange(basic, u"65"_s, -8, 6);
    // One substitution each for a lens, a coating (one old code to two new ones) and a colour.
    Tvyn6DataCodeSubstGlas* lensSubst = fRoot.CodeSubstGlasList()->AddCodeSubstGlas();
    lensSubst->GlasEdvCodeAlt = u"A1"_s;
    lensSubst->GlasEdvCodeNeu = u"ES12AB"_s;
    lensSubst->Aktion = csaProduktvorschlag;
    lensSubst->GueltigBis = EncodeDate(2026, 6, 30);
    lensSubst->Bemerkung = u"Nachfolger"_s;
    Tvyn6DataCodeSubstBesch* coatingSubst = fRoot.CodeSubstBeschList()->AddCodeSubstBesch();
    coatingSubst->BeschEdvCodeAlt = u"B1"_s;
    coatingSubst->BeschEdvCodeNeu1 = u"AR2"_s;
    coatingSubst->BeschEdvCodeNeu2 = u"HC"_s;
    Tvyn6DataCodeSubstFarbe* colourSubst = fRoot.CodeSubstFarbeList()->AddCodeSubstFarbe();
    colourSubst->FarbeEdvCodeAlt = u"F1"_s;
    colourSubst->FarbeEdvCodeNeu = u"F2"_s;
    return *this;
}

// ---------------------------------------------------------------------------

void TestLensList::AlleGlasEdvCodesToStrings(TStringList& aStrings) const
{
    // The codes come in the order the lenses were registered.
    aStrings.Clear();
    for (const auto& lens : Lenses)
        aStrings.Add(lens.first);
}

// Sorted: names are given in the list's order, only for codes found in aEdvCodes. Unsorted: one
// name per input code in input order, matched without regard to case, empty when the code is
// unknown. With the lenses (A, x) and (B, y) and the codes B, Z, A, unsorted gives y, "", x and
// sorted gives x, y.
void TestLensList::GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                                         TBezeichnungLangKurz aLangKurz, bool aSorted) const
{
    // Every lens has one name only, so long and short are the same here.
    Q_UNUSED(aLangKurz);
    aGlasnamen.Clear();
    if (aSorted) {
        for (const auto& lens : Lenses)
            if (aEdvCodes.IndexOf(lens.first) >= 0)
                aGlasnamen.Add(lens.second);
        return;
    }
    for (const QString& code : aEdvCodes) {
        QString name;
        for (const auto& lens : Lenses)
            if (lens.first.compare(code, Qt::CaseInsensitive) == 0) {
                name = lens.second;
                break;
            }
        aGlasnamen.Add(name);
    }
}

// The codes come in the list's order, not the order of aGlasnamen, and only for names found there.
void TestLensList::GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen, TStringList& aEdvCodes) const
{
    aEdvCodes.Clear();
    for (const auto& lens : Lenses)
        if (aGlasnamen.IndexOf(lens.second) >= 0)
            aEdvCodes.Add(lens.first);
}

// Of the filters, only the coating type is applied; the catalogue format, material, delivery date
// and search term are accepted and ignored.
void TestCoatingList::AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                                         TvynxKatalogFormatVerwendungEnum aKatalogFormat,
                                                         const Tvyn6MaterialSet& aMaterial,
                                                         const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
                                                         TDateTime aLieferdatum, const QString& aSuchbegriff) const
{
    Q_UNUSED(aKatalogFormat);
    Q_UNUSED(aMaterial);
    Q_UNUSED(aLieferdatum);
    Q_UNUSED(aSuchbegriff);
    aStrings.Clear();
    // The empty entry comes first so it is the list's first choice.
    if (MitLeerstring)
        aStrings.Add(QString());
    for (const Coating& coating : Coatings)
        if (aBeschichtungsTyp.Contains(coating.Typ))
            aStrings.Add(coating.Code);
}

// Names are given in the list's order for codes found in aEdvCodes; colour names are not used.
void TestCoatingList::BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes,
                                                     TStringList& aBeschichtungsnamen,
                                                     bool aFarbNamenVerwenden) const
{
    Q_UNUSED(aFarbNamenVerwenden);
    aBeschichtungsnamen.Clear();
    for (const Coating& coating : Coatings)
        if (aEdvCodes.IndexOf(coating.Code) >= 0)
            aBeschichtungsnamen.Add(coating.Name);
}

// Codes are given in the list's order for names found in aBeschichtungsnamen.
void TestCoatingList::BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen,
                                                     TStringList& aEdvCodes) const
{
    aEdvCodes.Clear();
    for (const Coating& coating : Coatings)
        if (aBeschichtungsnamen.IndexOf(coating.Name) >= 0)
            aEdvCodes.Add(coating.Code);
}

// The product and both of its order-option children take the root and pass aRoot != nullptr as
// their last argument. The children are made with this product as parent.
TestOrderOptionProduct::TestOrderOptionProduct(Tvyn6Dataobject* aRoot, const QString& aCode, const QString& aName)
    : TCustomVynxObject(aRoot, nullptr, aRoot != nullptr),
      fCode(aCode),
      fName(aName),
      fOrderOptionsTJ9(vynxCreate<TvynxDataOrderOptionAssignment>(aRoot, this, aRoot != nullptr)),
      fOrderOptionRanges(vynxCreate<TvynxDataOrderOptionRangeAssignment>(aRoot, this, aRoot != nullptr))
{
}

TestOrderOptionProduct::~TestOrderOptionProduct() = default;

// Writes the base fields, then CODE and NAME, then the two children's own elements. xmlScanline
// reads the same elements back.
void TestOrderOptionProduct::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"CODE"_s, fCode, true, true);
    WriteXmlElement(aStream, u"NAME"_s, fName, true, true);
    fOrderOptionsTJ9->SaveToXmlStream(aStream);
    fOrderOptionRanges->SaveToXmlStream(aStream);
}

// A start tag without an attribute whose element matches one child's tag hands parsing to that
// child. Value parts of CODE and NAME set the two strings; everything is first passed to the base
// class.
void TestOrderOptionProduct::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                         const QString& aElement, const QString& aValue,
                                         const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        for (TCustomVynxObject* child : {static_cast<TCustomVynxObject*>(fOrderOptionsTJ9.get()),
                                         static_cast<TCustomVynxObject*>(fOrderOptionRanges.get())})
            if (vynxSameTag(aElement, child->xmlTagName()))
                child->SetXmlparser(Sender, this);
    } else if (vynxIsValuePart(PartType) && vynxSameTag(aElement, "CODE"_L1)) {
        fCode = aValue;
    } else if (vynxIsValuePart(PartType) && vynxSameTag(aElement, "NAME"_L1)) {
        fName = aValue;
    }
}

// Clears the base, the code and the name, then both children with the same InitData.
void TestOrderOptionProduct::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fCode.clear();
    fName.clear();
    fOrderOptionsTJ9->ClearData(InitData);
    fOrderOptionRanges->ClearData(InitData);
}

// The container takes the root and passes aRoot != nullptr as its last argument, like the test
// product.
TestCombinationContainer::TestCombinationContainer(Tvyn6Dataobject* aRoot)
    : Tvyn7DataCombinationCustomNodeContainer(aRoot, nullptr, aRoot != nullptr)
{
}

// A "CONOG" element read from XML makes a node group; every other tag is left to the base
// container.
Tvyn7DataCustomCombinationItem* TestCombinationContainer::CreateItemForTag(const QString& aElement)
{
    if (vynxSameTag(aElement, "CONOG"_L1))
        return AddNodeGroup();
    return Tvyn7DataCombinationCustomNodeContainer::CreateItemForTag(aElement);
}

// The node is added to the container without being linked to any other item; the caller connects
// it.
Tvyn7DataCombinationNode* AddCombinationNode(Tvyn7DataCombinationCustomNodeContainer& aContainer,
                                             const QStringList& aCodes, int aMin, int aMax)
{
    Tvyn7DataCombinationNode* node = aContainer.AddNode();
    node->SetOptionCodes(aCodes);
    node->SetMinSelection(aMin);
    node->SetMaxSelection(aMax);
    return node;
}

namespace {

// The XML is wrapped in a read-only buffer, which the target reads through LoadFromXMLStream.
template <class T>
void LoadXmlInto(T& aTarget, const QByteArray& aXml)
{
    QBuffer buffer;
    buffer.setData(aXml);
    buffer.open(QIODevice::ReadOnly);
    aTarget.LoadFromXMLStream(buffer);
}

} // namespace

void LoadXml(TCustomVynxObject& aObject, const QByteArray& aXml)
{
    LoadXmlInto(aObject, aXml);
}

void LoadXml(TCustomVynxObjectList& aList, const QByteArray& aXml)
{
    LoadXmlInto(aList, aXml);
}

// Removes whole OID elements with an optional minus sign, so "<X><OID>-12</OID></X>" becomes
// "<X></X>". The bytes are read as Latin-1.
QString XmlWithoutIds(const QByteArray& aXml)
{
    static const QRegularExpression oid(u"<OID>-?[0-9]+</OID>"_s);
    return QString::fromLatin1(aXml).remove(oid);
}

// After the ids, ED elements with any run of digits, including none, are removed as well.
QString XmlWithoutIdsAndEditDates(const QByteArray& aXml)
{
    static const QRegularExpression editDate(u"<ED>[0-9]*</ED>"_s);
    return XmlWithoutIds(aXml).remove(editDate);
}

// Adds a material property with a fixed id and returns the record that the root's catalogue groups
// service gives for that id. The record is dereferenced, so the service must find it. The argument
// order here is index, weight, Abbe number.
MaterialPropertyRecord CatalogueGroupEntries::AddProperty(int aId, const QString& aName, Tvyn6Material aMaterial,
                                                         double aIndex, double aWeight, double aAbbe)
{
    fRoot.MaterialEigenschaftliste()->AddMaterialEigenschaft(aName, false, aWeight, aAbbe, aIndex, aMaterial)->SetId(aId);
    return *fRoot.Services().CatalogueGroups->MaterialPropertyById(aId);
}

// Adds a focal group with the same long and short name, a focal type and a fixed id, and returns
// the catalogue service's record for that id.
FocalGroupRecord CatalogueGroupEntries::AddFocalGroup(int aId, const QString& aName, Tvyn6Einmehrstaerken aType)
{
    TvynxDataFocalGroup* group = fRoot.FocalGroupList()->AddFocalGroup(aName, aName);
    group->SetFocalType(aType);
    group->SetId(aId);
    return *fRoot.Services().CatalogueGroups->FocalGroupById(aId);
}

// The root takes ownership of the new rules. The returned reference stays valid only while the
// root keeps this service.
TestCombinationRules& InstallTestCombinationRules(Tvyn6Dataobject& aRoot)
{
    auto rules = std::make_unique<TestCombinationRules>();
    TestCombinationRules& result = *rules;
    aRoot.Services().CombinationRules = std::move(rules);
    return result;
}

// The first coating whose code matches without regard to case gives a copy of its features with
// its code filled in; an unknown code gives no record.
std::optional<CoatingRuleRecord> TestCoatingList::BeschichtungFuerKombination(const QString& aEdvCode) const
{
    for (const Coating& coating : Coatings)
        if (coating.Code.compare(aEdvCode, Qt::CaseInsensitive) == 0) {
            CoatingRuleRecord record = coating.Features;
            record.EdvCode = coating.Code;
            return record;
        }
    return std::nullopt;
}

// Only two known coatings that both have anti-reflection set count as not deliverable together. An
// unknown code, or any other pair, gives true.
bool TestCoatingList::ZusammenLieferbar(const QString& aBeschEdv1, const QString& aBeschEdv2) const
{
    const std::optional<CoatingRuleRecord> first = BeschichtungFuerKombination(aBeschEdv1);
    const std::optional<CoatingRuleRecord> second = BeschichtungFuerKombination(aBeschEdv2);
    return !(first && second && first->Entspiegelung && second->Entspiegelung);
}

// Replaces the root's lens service with an empty test list, which the root owns, and returns it
// for filling.
TestLensList& InstallTestLensList(Tvyn6Dataobject& aRoot)
{
    auto lenses = std::make_unique<TestLensList>();
    TestLensList& result = *lenses;
    aRoot.Services().Lenses = std::move(lenses);
    return result;
}

// Replaces the root's coating service with an empty test list in the same way.
TestCoatingList& InstallTestCoatingList(Tvyn6Dataobject& aRoot)
{
    auto coatings = std::make_unique<TestCoatingList>();
    TestCoatingList& result = *coatings;
    aRoot.Services().Coatings = std::move(coatings);
    return result;
}
