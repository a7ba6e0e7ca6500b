/*
 * Adapts the document's data model for the calculation pages. Reads turn lens and coating list
 * entries into plain rows tagged with their list position, and look up codes, names, price grids
 * and prices. Writes add price designations, formula groups and formula assignments. Every method
 * goes through the one model pointer taken at construction. An Index from lenses() or coatings()
 * is a list position and is what the index-based reads and assignLensFormula expect. Price reads
 * that must not create missing cells belong inside a ReadOnlyScope obtained from readOnly().
 */
#include "document/app/calculation_catalogue.h"

#include "base/string_list.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/core/model_services.h"
#include "model/core/read_only_lookup.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_designations.h"
#include "model/prices/price_groups.h"
#include "pricing/formula_assignment.h"
#include "pricing/formula_groups.h"
#include "pricing/price_cell_view.h"

using namespace Qt::StringLiterals;

namespace {

// Material filter shared by deliverableLensCodes and coatingCodes; coatingExamplePrice uses its
// own list, which tries emegal before these four.
const Tvyn6MaterialSet kCalculationMaterials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};

// Copies element by element in order; an empty list gives an empty QStringList.
QStringList CatalogueStrings(const TStringList& aList)
{
    QStringList lResult;
    lResult.reserve(aList.Count());
    for (int i = 0; i < aList.Count(); ++i)
        lResult.append(aList[i]);
    return lResult;
}

// aIndex is stored as given, so callers pass the entry's position in the lens list; MultiplierInfo
// reads designation 1's internal info text of kind iftIntern92.
CalculationLens CatalogueLensRow(int aIndex, const Tvyn6DataGlas& aLens)
{
    CalculationLens l;
    l.Index = aIndex;
    l.Code = aLens.GlasEdvCode1();
    l.Name = aLens.GlasBezeichnungLang1();
    l.Material = aLens.Material();
    l.Focal = aLens.EinMehrstaerken();
    l.MarkeEco = aLens.MarkeEco;
    l.SortOrder = aLens.CustomSortOrderId();
    l.DeliverableFrom = aLens.LieferbarAb;
    l.MultiplierInfo = aLens.Info()->GetInfotext(1, iftIntern92);
    return l;
}

// AntiReflection is true for every Entspiegelung value other than etkeine.
CalculationCoating CatalogueCoatingRow(int aIndex, const Tvyn6DataBeschichtung& aCoating)
{
    CalculationCoating c;
    c.Index = aIndex;
    c.Code = aCoating.BeschichtungEdvCode1();
    c.Name = aCoating.GetBezeichnung(1, blkLang);
    c.AntiReflection = aCoating.Entspiegelung != etkeine;
    c.Colour = aCoating.IsFarbe();
    c.Prism = aCoating.IsPrisma();
    c.Cylinder = aCoating.IsZylinder();
    c.Photochromic = aCoating.Phototrop;
    return c;
}

} // namespace

// Keeps the document's data model, not the document, so copies of the catalogue share that model
// and need it to outlive them.
CalculationCatalogue::CalculationCatalogue(PriceListDocument& aDocument) : fModel(&DocumentAccess::dataModel(aDocument)) {}

// ---- lenses ----

QList<CalculationLens> CalculationCatalogue::lenses() const
{
    QList<CalculationLens> lResult;
    const Tvyn6DataGlasliste* lList = fModel->Glasliste();
    // A model without a lens list yields an empty result rather than a null dereference.
    if (lList == nullptr)
        return lResult;
    lResult.reserve(lList->Count());
    for (int i = 0; i < lList->Count(); ++i)
        lResult.append(CatalogueLensRow(i, *lList->GlasObjectByIndex(i)));
    return lResult;
}

std::optional<CalculationLens> CalculationCatalogue::lens(const QString& aCode) const
{
    const Tvyn6DataGlasliste* lList = fModel->Glasliste();
    // Looks up by code 1; a missing list and an unknown code both end in nullopt.
    const Tvyn6DataGlas* lLens = lList != nullptr ? lList->GlasObjectByEdvCode(aCode, 1) : nullptr;
    if (lLens == nullptr)
        return std::nullopt;
    // The lookup returns the object, not its position, so IndexByObject supplies the row's Index.
    return CatalogueLensRow(lList->IndexByObject(lLens), *lLens);
}

std::optional<CalculationLens> CalculationCatalogue::lensByName(const QString& aName) const
{
    const Tvyn6DataGlasliste* lList = fModel->Glasliste();
    // Matches long designation 1 (blkLang), the same text CatalogueLensRow puts into Name.
    const Tvyn6DataGlas* lLens = lList != nullptr ? lList->GlasObjectByName(aName, 1, blkLang) : nullptr;
    if (lLens == nullptr)
        return std::nullopt;
    return CatalogueLensRow(lList->IndexByObject(lLens), *lLens);
}

bool CalculationCatalogue::lensInProductGroup(int aIndex, const QString& aGroupName) const
{
    // Membership is checked by the group's name 1; aIndex must be a valid lens position.
    return fModel->Glasliste()->GlasObjectByIndex(aIndex)->ProduktgruppeZugewiesen(aGroupName, 1);
}

QStringList CalculationCatalogue::lensCodes() const
{
    TStringList lCodes;
    fModel->Glasliste()->AlleGlasEdvCodesToStrings(lCodes);
    return CatalogueStrings(lCodes);
}

QStringList CalculationCatalogue::deliverableLensCodes(const QString& aFilter, TDateTime aOn) const
{
    const Tvyn6DataGlasliste* lList = fModel->Glasliste();
    if (lList == nullptr)
        return {};
    // Six focal kinds pass this filter; combined with kCalculationMaterials and the date and text
    // filters they restrict the codes to lenses the calculation handles.
    const Tvyn6EinmehrstaerkenSet lFocal{emEinstaerken, emEinstaerkenExtended, emBifo,
                                         emTrifo,       emGleitsicht,          emOffice};
    TStringList lCodes;
    lList->AlleGlasEdvCodesToStrings(lCodes, false, kCalculationMaterials, lFocal, QString(), aOn, aFilter);
    return CatalogueStrings(lCodes);
}

QString CalculationCatalogue::lensName(const QString& aCode) const
{
    return fModel->Glasliste()->GlasnameByEdvCode(aCode, 1, blkLang);
}

QStringList CalculationCatalogue::lensNames() const
{
    TStringList lNames;
    fModel->Glasliste()->GlasBezeichnungenToStrings(lNames, false);
    return CatalogueStrings(lNames);
}

QStringList CalculationCatalogue::lensCodesOfNames(const QStringList& aNames) const
{
    // The names are copied into a TStringList because the list's lookup takes that type.
    TStringList lNames;
    for (const QString& lName : aNames)
        lNames.Add(lName);
    TStringList lCodes;
    fModel->Glasliste()->GlasEdvCodesFromGlasnamen(lNames, lCodes);
    return CatalogueStrings(lCodes);
}

// ---- coatings ----

QList<CalculationCoating> CalculationCatalogue::coatings() const
{
    QList<CalculationCoating> lResult;
    const Tvyn6DataBeschichtungsliste* lList = fModel->Beschichtungsliste();
    if (lList == nullptr)
        return lResult;
    lResult.reserve(lList->Count());
    for (int i = 0; i < lList->Count(); ++i)
        lResult.append(CatalogueCoatingRow(i, *lList->BeschichtungsObjectByIndex(i)));
    return lResult;
}

std::optional<CalculationCoating> CalculationCatalogue::coatingByName(const QString& aName) const
{
    const Tvyn6DataBeschichtungsliste* lList = fModel->Beschichtungsliste();
    const Tvyn6DataBeschichtung* lCoating =
        lList != nullptr ? lList->BeschichtungsObjectByName(aName, 1, QString()) : nullptr;
    if (lCoating == nullptr)
        return std::nullopt;
    // The found object carries no position, so the list is scanned for the same pointer to fill
    // Index; if the pointer is not in the list, nullopt is returned.
    for (int i = 0; i < lList->Count(); ++i)
        if (lList->BeschichtungsObjectByIndex(i) == lCoating)
            return CatalogueCoatingRow(i, *lCoating);
    return std::nullopt;
}

QStringList CalculationCatalogue::coatingCodes() const
{
    TStringList lCodes;
    const Tvyn6BeschichtungsTypSet lTypes{btEt, btFarbe, BtSonstiges, btPrismaCylinder};
    fModel->Beschichtungsliste()->AlleBeschichtungsEdvCodesToStrings(lCodes, false, kfTj9Rm2, kCalculationMaterials,
                                                                     lTypes, 0, QString());
    return CatalogueStrings(lCodes);
}

QString CalculationCatalogue::coatingName(const QString& aCode) const
{
    return fModel->Beschichtungsliste()->BeschichtungsNameByEdvCode(aCode);
}

CoatingPricingView* CalculationCatalogue::coatingPriceView(const QString& aCode) const
{
    // The pricing lookup services may be absent, in which case nullptr is returned instead of a
    // view.
    const PricingLookupServices* lLookup = fModel->Services().Pricing.get();
    return lLookup != nullptr ? lLookup->BeschichtungByEdvCode(aCode) : nullptr;
}

std::optional<CalculationCatalogue::CoatingMaterials>
CalculationCatalogue::coatingMaterials(const CoatingPricingView& aCoating)
{
    // Only views that are really Tvyn6DataBeschichtung objects carry the material data; any other
    // CoatingPricingView gives nullopt.
    const auto* lCoating = dynamic_cast<const Tvyn6DataBeschichtung*>(&aCoating);
    if (lCoating == nullptr)
        return std::nullopt;
    // The text joins the material names with ';'.
    return CoatingMaterials{lCoating->Rm2MaterialSetFromOptionPriceGroupMatching(),
                            lCoating->MaterialSetStr(u";"_s, false)};
}

// ---- prices ----

int CalculationCatalogue::designationId(Tvyn6PreisFeldTyp aType) const
{
    return fModel->Preisbezeichnungsliste()->PreisbezeichnungIdByPreisFeldtyp(aType);
}

std::optional<CalculationLensPriceGroups> CalculationCatalogue::lensPriceGroups(const QString& aCode) const
{
    const Tvyn6DataGlasliste* lList = fModel->Glasliste();
    const Tvyn6DataGlas* lLens = lList != nullptr ? lList->GlasObjectByEdvCode(aCode, 1) : nullptr;
    if (lLens == nullptr)
        return std::nullopt;
    CalculationLensPriceGroups g;
    g.Name = lLens->GetBezeichnung(1, blkLang);
    g.Focal = lLens->EinMehrstaerken();
    g.Material = lLens->Material();
    TStringList lDiameters;
    // Diameters are formatted as text by the lens itself; Sph and Cyl come from its price groups
    // as integer arrays.
    lLens->GlasDruchmesserToStrings(lDiameters, nullptr, true, false);
    g.Diameters = CatalogueStrings(lDiameters);
    g.Sph = lLens->Preisgruppen()->SphToIntArray();
    g.Cyl = lLens->Preisgruppen()->CylToIntArray();
    return g;
}

CalculationLensPriceCell CalculationCatalogue::lensPriceCell(const QString& aCode, int aSph, int aCyl,
                                                             const Tvyn6Durchmesser& aDm, int aEkId,
                                                             int aImportiertId, int aEmpfVkId) const
{
    CalculationLensPriceCell lCell;
    const Tvyn6DataGlasliste* lList = fModel->Glasliste();
    Tvyn6DataGlas* lLens = lList != nullptr ? lList->GlasObjectByEdvCode(aCode, 1) : nullptr;
    if (lLens == nullptr)
        return lCell;
    // Reads one designation's price from the cell at aSph, aCyl, aDm. Id 0 returns 0 before
    // touching the price list and leaves *aFound unset, and a missing cell also gives 0. When
    // aFound is given it receives the cell pointer, possibly null.
    auto lPrice = [&](int aId, Tvyn6DataGlasPreis** aFound) {
        if (aId == 0)
            return 0.0;
        Tvyn6DataGlasPreis* p = lLens->GlasPreisListe()->GetGlaspreis(aSph, aCyl, aDm, aId, 0, true);
        if (aFound != nullptr)
            *aFound = p;
        return p != nullptr ? p->GetPreis() : 0.0;
    };
    // Only the purchase-price cell is kept, for its cost properties. With aEkId 0 and
    // aImportiertId 5, Ek stays 0, EkProperties stays default, and ImportierterVK is read from
    // designation 5.
    Tvyn6DataGlasPreis* lEkCell = nullptr;
    lCell.Ek = lPrice(aEkId, &lEkCell);
    if (lEkCell != nullptr)
        lEkCell->FillHkkbSimpleGlasEigenschaftenRec(lCell.EkProperties);
    lCell.ImportierterVK = lPrice(aImportiertId, nullptr);
    lCell.EmpfVK = lPrice(aEmpfVkId, nullptr);
    return lCell;
}

double CalculationCatalogue::lensSphericalToricPrice(int aIndex, int aDesignationId) const
{
    return fModel->Glasliste()->GlasObjectByIndex(aIndex)->GlasPreisListe()->GetGlaspreisSphaerischTorisch(
        aDesignationId, 0, false);
}

double CalculationCatalogue::coatingExamplePrice(int aIndex, int aDesignationId) const
{
    Tvyn6DataBeschichtung& lCoating = *fModel->Beschichtungsliste()->BeschichtungsObjectByIndex(aIndex);
    // Tries emegal, then the four calculation materials, and returns the first non-zero price. If
    // any material gives 0 and plastic gives 12.5, the result is 12.5 and polycarbonate and Trivex
    // are not read. A real price of 0 looks the same as no price.
    for (Tvyn6Material lMaterial : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
        const double lValue = lCoating.BeschichtungsPreisListe()->GetBeschichtungspreisValueEgalVerwenden(
            QString(), TvynxBeschichtungsPreisRm2Prop::create(lMaterial, bstEgal, bemEgal, QString()), aDesignationId,
            false);
        if (lValue != 0)
            return lValue;
    }
    return 0;
}

// The scope's effect rests on the ReadOnlyLookup it owns, which lives exactly as long as the
// scope.
CalculationCatalogue::ReadOnlyScope::ReadOnlyScope(const Tvyn6Dataobject& aModel)
    : fLookup(std::make_unique<ReadOnlyLookup>(&aModel))
{
}

// Defined here, not inline, so the unique_ptr can delete ReadOnlyLookup, which the header only
// forward-declares.
CalculationCatalogue::ReadOnlyScope::~ReadOnlyScope() = default;

std::optional<CalculationMaker> CalculationCatalogue::maker() const
{
    const Tvyn6DataAdressliste* lList = fModel->Adressliste();
    // Only the first address is used; a missing or empty address list gives nullopt.
    if (lList == nullptr || lList->Count() == 0)
        return std::nullopt;
    const Tvyn6DataAdresse* lAdresse = lList->AdresseObjectByIndex(0);
    if (lAdresse == nullptr)
        return std::nullopt;
    return CalculationMaker{lAdresse->HerstellerCode(), lAdresse->Land(), lAdresse->WaehrungVK()};
}

// ---- writes ----

int CalculationCatalogue::ensureDesignation(Tvyn6PreisFeldTyp aType, const QString& aName)
{
    Tvyn6DataPreisbezeichnungsliste* lList = fModel->Preisbezeichnungsliste();
    // An existing designation of the type is reused and aName is then ignored, so repeated calls
    // with one type append at most one designation.
    const int lId = lList->PreisbezeichnungIdByPreisFeldtyp(aType);
    if (lId != 0)
        return lId;
    // Name 1 and the type are set right after appending, so a later lookup by type finds the new
    // entry.
    Tvyn6DataPreisbezeichnung* lNew = lList->AddPreisbezeichnung();
    lNew->SetBezeichnung(1, aName);
    lNew->SetPreisfeldtyp(aType);
    return lNew->Id();
}

void CalculationCatalogue::removeAllGroups()
{
    fModel->FormelListe()->ClearData(true);
}

Tvyn6DataFormelGruppe& CalculationCatalogue::addGroup(const QString& aName, int aSourceId, int aTargetId)
{
    Tvyn6DataFormelGruppe* lGroup = fModel->FormelListe()->AddFormelGruppe();
    // The group gets its own id before it is returned, so callers can assign it once its ranges
    // are filled.
    lGroup->CreateNewId();
    lGroup->SetKurzbeschreibung(aName);
    // aSourceId becomes the group's source designation and aTargetId its automatic assignment.
    lGroup->SetQuellePreisBezeichnungsID(aSourceId);
    lGroup->SetAutoZuweisungPreisID(aTargetId);
    return *lGroup;
}

void CalculationCatalogue::clearLensAssignments()
{
    const Tvyn6DataGlasliste* lList = fModel->Glasliste();
    for (int i = 0; i < lList->Count(); ++i)
        if (Tvyn6DataFormelZuweisung* z = lList->GlasObjectByIndex(i)->FormelZuweisungOrNull())
            z->ClearData(true);
}

void CalculationCatalogue::clearCoatingAssignments()
{
    const Tvyn6DataBeschichtungsliste* lList = fModel->Beschichtungsliste();
    for (int i = 0; i < lList->Count(); ++i)
        if (Tvyn6DataFormelZuweisung* z = lList->Items(i)->FormelZuweisungOrNull())
            z->ClearData(true);
}

void CalculationCatalogue::clearFixedPrices(int aDesignationId)
{
    // The same designation is cleared in both lists, lenses first.
    fModel->Glasliste()->ClearFixPreise(aDesignationId);
    fModel->Beschichtungsliste()->ClearFixPreise(aDesignationId);
}

void CalculationCatalogue::assignLensFormula(int aIndex, int aDesignationId, int aGroupId)
{
    // emegal makes the assignment apply to every material.
    fModel->Glasliste()->GlasObjectByIndex(aIndex)->FormelZuweisung()->SetFormelzuweisung(aDesignationId, aGroupId,
                                                                                          emegal);
}

void CalculationCatalogue::assignCoatingFormula(const QString& aCode, int aDesignationId, int aGroupId)
{
    // An unknown code is ignored without any change.
    if (Tvyn6DataBeschichtung* c = fModel->Beschichtungsliste()->BeschichtungsObjectByEdvCode(aCode))
        c->FormelZuweisung()->SetFormelzuweisung(aDesignationId, aGroupId, emegal);
}
