/*
 * Answers the order form's price questions from one data model, which it holds by reference and
 * never changes. Each method looks the lens or coating up by EDV code in the model's lists and
 * reads its material or its price list. When the list, the object or the price list is missing, it
 * gives a neutral value instead: not found, an empty set or 0.
 */
#include "document/app/order_form_prices.h"

#include "document/app/document_access.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"

namespace {

// The lookup shared by the three coating methods; null when the model has no coating list or no
// coating of that code.
Tvyn6DataBeschichtung* OrderFormCoating(const Tvyn6Dataobject& aModel, const QString& aEdvCode)
{
    return aModel.Beschichtungsliste()
               ? aModel.Beschichtungsliste()->BeschichtungsObjectByEdvCode(aEdvCode, 1)
               : nullptr;
}

} // namespace

OrderFormPrices::OrderFormPrices(const PriceListDocument& aDocument)
    : fModel(DocumentAccess::dataModel(aDocument))
{
}

OrderFormPrices::LensPrice OrderFormPrices::lensPrice(const QString& aEdvCode, int aSph, int aCyl,
                                                      const Tvyn6Durchmesser& aDm, int aRange,
                                                      int aPreisbezeichnungsId) const
{
    LensPrice lResult;
    const Tvyn6DataGlas* lGlas =
        fModel.Glasliste() ? fModel.Glasliste()->GlasObjectByEdvCode(aEdvCode, 1) : nullptr;
    // No lens list or no such lens: Found stays false, Material emegal and Price 0.
    if (!lGlas)
        return lResult;
    lResult.Found = true;
    lResult.Material = lGlas->Material();
    // The price list takes the designation before the range, unlike this method's parameters. A
    // lens found without a price list is Found with a price of 0.
    lResult.Price = lGlas->GlasPreisListe() ? lGlas->GlasPreisListe()->GetGlaspreisValue(
                        aSph, aCyl, aDm, aPreisbezeichnungsId, aRange, false)
                                            : 0;
    return lResult;
}

bool OrderFormPrices::hasCoating(const QString& aEdvCode) const
{
    return OrderFormCoating(fModel, aEdvCode) != nullptr;
}

Tvyn6MaterialSet OrderFormPrices::coatingMaterials(const QString& aEdvCode) const
{
    const Tvyn6DataBeschichtung* lCoating = OrderFormCoating(fModel, aEdvCode);
    // An unknown code gives an empty set, so callers cannot tell it from a coating whose groups
    // name no material.
    return lCoating ? lCoating->Rm2MaterialSetFromOptionPriceGroupMatching() : Tvyn6MaterialSet();
}

double OrderFormPrices::coatingPrice(const QString& aEdvCode,
                                     const TvynxBeschichtungsPreisRm2Prop& aKey,
                                     int aPreisbezeichnungsId) const
{
    const Tvyn6DataBeschichtung* lCoating = OrderFormCoating(fModel, aEdvCode);
    // A missing coating and a coating without a price list both give 0, just like a list with no
    // matching entry.
    if (!lCoating || !lCoating->BeschichtungsPreisListe())
        return 0;
    return lCoating->BeschichtungsPreisListe()->GetBeschichtungspreisValueEgalVerwenden(
        QString(), aKey, aPreisbezeichnungsId, false);
}
