#include "document/app/price_query.h"

#include "base/conversions.h"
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

#include <cmath>

namespace {

// The price row of a coating for a lens, found as the model finds it (the
// coating's indifferent kinds applied, the lens code kept only for a
// special-price lens) but never made: 0 when the row is not there.
double CoatingPrice(const Tvyn6Dataobject& aModel, const QString& aBeschEdv, Tvyn6BeschichtungSphTor aSphTor,
                    int aPreisbezeichnungsId, const QString& aGlasEdv)
{
    const Tvyn6DataBeschichtung* lCoating = aModel.Beschichtungsliste()->BeschichtungsObjectByEdvCode(aBeschEdv);
    if (lCoating == nullptr || aPreisbezeichnungsId == 0)
        return 0;
    const Tvyn6DataBeschichtungsliste::LensPriceFacts lLens =
        aModel.Beschichtungsliste()->LensPriceFactsByEdvCode(aGlasEdv);
    TvynxBeschichtungsPreisRm2Prop lKey =
        TvynxBeschichtungsPreisRm2Prop::create(lLens.Material, aSphTor, lLens.EinMehr, aGlasEdv);
    bool lSphTorEgal = true;
    bool lEinMehrEgal = true;
    lCoating->OptionPriceGroupMatchingListe()->Rm2EgalKinds(lSphTorEgal, lEinMehrEgal);
    if (lSphTorEgal)
        lKey.SphTor = bstEgal;
    if (lEinMehrEgal)
        lKey.EinMehr = bemEgal;
    if (!lCoating->HasSonderPreisGlas(nullptr, lKey.SonderPreisGlasEDV))
        lKey.SonderPreisGlasEDV.clear();
    Tvyn6DataBeschichtungspreis* lRow =
        lCoating->BeschichtungsPreisListe()->GetBeschichtungspreis(QString(), lKey, aPreisbezeichnungsId, false);
    return lRow != nullptr ? lRow->GetPreis() : 0;
}

// The row of the lens for a refraction at a main diameter; -1 when the
// diameter is not deliverable for it, its groups are not flagged or the
// row is not there (never made).
int LensRow(Tvyn6DataGlas& aLens, double aSph, double aCyl, double aAdd, const Tvyn6Durchmesser& aDurchmesser,
            int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    if (!aLens.WirkungsListe()->GlasdurchmesserLieferbar(aDurchmesser, aSph, aCyl, aAdd, 0))
        return -1;
    int lSph = -1;
    int lCyl = -1;
    if (!aLens.Preisgruppen()->PricegroupFromFromRefraValue(aSph, aCyl, lSph, lCyl))
        return -1;
    return aLens.GlasPreisListe()->IndexOfGlaspreis(lSph, lCyl, aDurchmesser, aPreisbezeichnungsId,
                                                    aLieferbereichsindex, false);
}

} // namespace

std::optional<PriceAnswer> PriceQuery::price(const PriceRequest& aRequest) const
{
    std::optional<PriceAnswer> lAnswer = lookup(aRequest);
    // The model gives 0 where it has no price.
    if (lAnswer && (doubZero(lAnswer->Glaspreis)
                    || (!aRequest.BeschichtungEdv.isEmpty() && doubZero(lAnswer->Beschichtungspreis))))
        return std::nullopt;
    return lAnswer;
}

// read-only lookup: the steps of the lens list's price for a refraction
// (GetGlaspreisByRefra with the next diameter, the cylinder and prism
// surcharges) and of the coating price for a lens, with every row looked up
// without being made, so asking leaves the model as it was.
std::optional<PriceAnswer> PriceQuery::lookup(const PriceRequest& aRequest) const
{
    const Tvyn6Dataobject& lModel = fDocument.root().Vyn6Dataobject();
    Tvyn6DataGlas* lLens = lModel.Glasliste()->GlasObjectByEdvCode(aRequest.GlasEdv, 1);
    if (lLens == nullptr)
        return std::nullopt;
    const Tvyn6DataGlasWirkungsListe& lRanges = *lLens->WirkungsListe();
    PriceAnswer lAnswer;
    lAnswer.Durchmesser = aRequest.Durchmesser;
    if (aRequest.NaechstMoeglicherDurchmesser)
        lAnswer.Durchmesser = lRanges.GetNextKleinsterDurchmesser(aRequest.Durchmesser.Dm1(), false, true,
                                                                  aRequest.Sph, aRequest.Cyl, aRequest.Add,
                                                                  aRequest.Prisma, true);
    Tvyn6Durchmesser lDm = lAnswer.Durchmesser;
    if (lRanges.IsKleinererDurchmesser(lDm))
        lDm = lRanges.HauptDurchmesserFromKleinerenDurchmesser(lDm);
    if (lDm.Dm1() == 0)
        return std::nullopt;

    const Tvyn6DataPrismenCylinder& lPC = *lModel.PrismenCylinder();
    const int lId = aRequest.PreisbezeichnungsId;
    const QString lGlasEdv = lLens->GlasEdvCode1();
    int lRow = LensRow(*lLens, aRequest.Sph, aRequest.Cyl, aRequest.Add, lDm, lId, aRequest.Lieferbereichsindex);
    if (lRow < 0 && lRanges.GlasdurchmesserLieferbar(lDm, aRequest.Sph, aRequest.Cyl, aRequest.Add, 0)) {
        // A cylinder beyond the groups: the price at the limit and the
        // surcharge of the cylinder's band.
        const double lLimit = aRequest.Cyl >= 0 ? lPC.ZB : -lPC.ZB;
        lRow = LensRow(*lLens, aRequest.Sph, lLimit, aRequest.Add, lDm, lId, aRequest.Lieferbereichsindex);
        const double c = std::fabs(aRequest.Cyl);
        const QString lBand = c < lPC.ZG1 ? QStringLiteral("Z1") : (c >= lPC.ZG2 ? QStringLiteral("Z3") : QStringLiteral("Z2"));
        lAnswer.CylinderZuschlag = CoatingPrice(lModel, lBand, bstEgal, lId, lGlasEdv);
    }
    if (lRow < 0)
        return std::nullopt;
    lAnswer.Glaspreis = lLens->GlasPreisListe()->PreisOfRow(lRow);
    if (!doubZero(aRequest.Prisma) && !lLens->PrismaInkl) {
        const QString lCode = lPC.GruppenEdvFromPrismenwert(aRequest.Prisma);
        if (!lCode.isEmpty())
            lAnswer.PrismenZuschlag =
                CoatingPrice(lModel, lCode, vyn6BeschichtungSphTorFromCylinder(aRequest.Cyl), lId, lGlasEdv);
    }
    if (!aRequest.BeschichtungEdv.isEmpty())
        lAnswer.Beschichtungspreis = CoatingPrice(lModel, aRequest.BeschichtungEdv,
                                                  vyn6BeschichtungSphTorFromCylinder(aRequest.Cyl), lId, lGlasEdv);
    return lAnswer;
}
