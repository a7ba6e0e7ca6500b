/*
 * Answers price questions by reading the document's data model through DocumentAccess on every
 * call, so a query built before a reload reads the new model. lookup finds the lens by its EDV
 * code, optionally moves to the next deliverable diameter, prices the prescription and, when
 * asked, the coating; any missing piece gives no answer. price then also drops answers whose lens
 * price, or requested coating price, is zero. coatingPrice is a separate path for a coating alone,
 * rejecting blank codes and lenses the coating list does not know.
 */
#include "document/app/price_query.h"

#include "base/conversions.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/root/designer_base_object.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/price_matchings.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_groups.h"
#include "model/prices/prism_cylinder.h"

#include <algorithm>
#include <cmath>

namespace {

// Empty or white space only (as trimmed().isEmpty(), without the copy).
bool IsBlankCode(const QString& aText)
{
    // std::all_of is true on an empty range, so "" counts as blank just like "   ".
    return std::all_of(aText.cbegin(), aText.cend(), [](QChar aChar) { return aChar.isSpace(); });
}

} // namespace

std::optional<PriceAnswer> PriceQuery::price(const PriceRequest& aRequest) const
{
    // For example, a lens priced 0 gives no answer, and a lens priced 40 with a requested coating
    // priced 0 gives no answer too. Without a coating request, a Beschichtungspreis of 0 is
    // accepted.
    std::optional<PriceAnswer> lAnswer = lookup(aRequest);
    // The model gives 0 where it has no price.
    if (lAnswer && (doubZero(lAnswer->Glaspreis)
                    || (!aRequest.BeschichtungEdv.isEmpty() && doubZero(lAnswer->Beschichtungspreis))))
        return std::nullopt;
    return lAnswer;
}

// The model's read-only lookups: the lens price for a refraction (as
// GetGlaspreisByRefra prices it, with the cylinder and prism surcharges) and
// the coating price for the lens, each adding nothing to the model; a row
// the model has not made yet is priced as the one it would make.
std::optional<PriceAnswer> PriceQuery::lookup(const PriceRequest& aRequest) const
{
    const Tvyn6Dataobject& lModel = DocumentAccess::root(fDocument).Vyn6Dataobject();
    // An unknown EDV code ends the lookup with no answer.
    const Tvyn6DataGlas* lLens = lModel.Glasliste()->GlasObjectByEdvCode(aRequest.GlasEdv, 1);
    if (lLens == nullptr)
        return std::nullopt;
    PriceAnswer lAnswer;
    lAnswer.Durchmesser = aRequest.Durchmesser;
    // The requested diameter is used as given unless the next deliverable one is asked for. In
    // that case the search starts at the requested dm1 and takes the prescription into account.
    if (aRequest.NaechstMoeglicherDurchmesser)
        lAnswer.Durchmesser = lLens->WirkungsListe()->GetNextKleinsterDurchmesser(
            aRequest.Durchmesser.Dm1(), false, true, aRequest.Sph, aRequest.Cyl, aRequest.Add, aRequest.Prisma, true);
    // A priced diameter with dm1 0 gives no answer, whether it came from the request or from the
    // search.
    if (lAnswer.Durchmesser.Dm1() == 0)
        return std::nullopt;

    const std::optional<LensPriceAnswer> lLensPrice = lLens->GlasPreisListe()->PriceForPrescription(
        aRequest.Sph, aRequest.Cyl, aRequest.Add, aRequest.Prisma, lAnswer.Durchmesser, aRequest.PreisbezeichnungsId,
        aRequest.Lieferbereichsindex);
    if (!lLensPrice)
        return std::nullopt;
    lAnswer.Glaspreis = lLensPrice->LensPrice;
    lAnswer.CylinderZuschlag = lLensPrice->CylinderSurcharge;
    lAnswer.PrismenZuschlag = lLensPrice->PrismSurcharge;
    // The coating is priced only when a code was asked for. Its spherical or toric kind is derived
    // from the cylinder.
    if (!aRequest.BeschichtungEdv.isEmpty()) {
        const std::optional<double> lCoating = lModel.Beschichtungsliste()->CoatingPriceForLens(
            aRequest.BeschichtungEdv, vyn6BeschichtungSphTorFromCylinder(aRequest.Cyl), aRequest.PreisbezeichnungsId,
            lLens->GlasEdvCode1());
        if (!lCoating)
            return std::nullopt;
        lAnswer.Beschichtungspreis = *lCoating;
    }
    return lAnswer;
}

std::optional<double> PriceQuery::coatingPrice(const QString& aBeschichtungEdv, const QString& aGlasEdv, double aCyl,
                                               int aPreisbezeichnungsId) const
{
    const Tvyn6Dataobject& lModel = DocumentAccess::root(fDocument).Vyn6Dataobject();
    // Blank codes, or a lens the coating list has no price facts for, give no answer before any
    // price is looked up.
    if (IsBlankCode(aBeschichtungEdv) || IsBlankCode(aGlasEdv)
        || lModel.Beschichtungsliste()->LensPriceFactsByEdvCode(aGlasEdv).Lens == nullptr)
        return std::nullopt;
    const std::optional<double> lPrice = lModel.Beschichtungsliste()->CoatingPriceForLens(
        aBeschichtungEdv, vyn6BeschichtungSphTorFromCylinder(aCyl), aPreisbezeichnungsId, aGlasEdv);
    // A zero price is treated like a missing one, as price() does for coatings.
    if (!lPrice || doubZero(*lPrice))
        return std::nullopt;
    return lPrice;
}
