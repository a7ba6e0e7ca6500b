/*
 * Holds and computes the prices of one row of the lens comparison list. Prices sit in a table
 * indexed by part (0 for surcharge, 1 for lens), by side and by one of three stored price types.
 * GetPreis derives the figures for both sides together, Vk plus Hwl, and the difference. CalcItem
 * fills in the names from the catalogue. For each side it then finds the next diameter and asks
 * the price query for lens and surcharge prices under the three price designations.
 */
#include "viewer/lens_selection/comparison_list_data.h"

#include "base/exceptions.h"
#include "document/app/lens_catalogue.h"
#include "document/app/price_query.h"

namespace {

const QString kSetPreis = QStringLiteral("TGlaeservergleichslisteListenDataObject.SetPreis");
const QString kGetPreis = QStringLiteral("TGlaeservergleichslisteListenDataObject.GetPreis");

// Only these three types have a slot in the table; the other types are computed by GetPreis and
// cannot be set.
bool StoredType(TGlaeservergleichslistePreisAnzeigeTyp aTyp)
{
    return aTyp == gvlpaPreisTypEk || aTyp == gvlpaPreisTypVk || aTyp == gvlpaPreisTypHwl;
}

} // namespace

void TGlaeservergleichslisteListenDataObject::SetPreis(int aKind, TRechtsLinks aSide,
                                                       TGlaeservergleichslistePreisAnzeigeTyp aTyp, double aValue)
{
    // Writing to both sides at once is rejected, because the both-sides figure exists only as a
    // sum when read.
    if (aSide != RlRechts && aSide != RLLinks)
        throw EkvException(kSetPreis + QStringLiteral(" -> Fehler bei Erweiterung TRechtsLinks"));
    if (!StoredType(aTyp))
        throw EkvException(kSetPreis
                           + QStringLiteral(" -> Fehler bei Erweiterung TGlaeservergleichslistePreisAnzeigeTyp"));
    fPreisData[aKind][aSide][aTyp] = aValue;
}

double TGlaeservergleichslisteListenDataObject::GetPreis(int aKind, TRechtsLinks aSide,
                                                         TGlaeservergleichslistePreisAnzeigeTyp aTyp) const
{
    // Both sides is the sum of the two single sides, each resolved by the switch below. For
    // example, a difference of 12 on the right and 8 on the left gives 20.
    if (aSide == RlRechtsUndLinks)
        return GetPreis(aKind, RlRechts, aTyp) + GetPreis(aKind, RLLinks, aTyp);
    if (aSide != RlRechts && aSide != RLLinks)
        throw EkvException(kGetPreis + QStringLiteral(" -> Fehler bei Erweiterung TRechtsLinks"));
    switch (aTyp) {
    case gvlpaPreisTypEk:
    case gvlpaPreisTypVk:
    case gvlpaPreisTypHwl:
        return fPreisData[aKind][aSide][aTyp];
    case gvlpaPreisTypVKHwl:
        return GetPreis(aKind, aSide, gvlpaPreisTypVk) + GetPreis(aKind, aSide, gvlpaPreisTypHwl);
    case gvlpaPreisTypDifferenz:
        // The difference is (Vk + Hwl) − Ek; for example, Vk 80, Hwl 5 and Ek 50 give 35. It is
        // never stored, so it always reflects the latest values set.
        return GetPreis(aKind, aSide, gvlpaPreisTypVKHwl) - GetPreis(aKind, aSide, gvlpaPreisTypEk);
    }
    throw EkvException(kGetPreis + QStringLiteral(" -> Fehler bei Erweiterung TGlaeservergleichslistePreisAnzeigeTyp"));
}

void TGlaeservergleichslisteListenDataObject::SetGlasPreis(TRechtsLinks aSide,
                                                           TGlaeservergleichslistePreisAnzeigeTyp aTyp, double aValue)
{
    // Index 1 is the lens part and index 0 (in SetZuschlagPreis) the surcharge part;
    // GlasUndZuschlagPreis adds the two.
    SetPreis(1, aSide, aTyp, aValue);
}

void TGlaeservergleichslisteListenDataObject::SetZuschlagPreis(TRechtsLinks aSide,
                                                               TGlaeservergleichslistePreisAnzeigeTyp aTyp,
                                                               double aValue)
{
    SetPreis(0, aSide, aTyp, aValue);
}

double TGlaeservergleichslisteListenDataObject::GetGlasPreis(TRechtsLinks aSide,
                                                             TGlaeservergleichslistePreisAnzeigeTyp aTyp) const
{
    return GetPreis(1, aSide, aTyp);
}

double TGlaeservergleichslisteListenDataObject::GetZuschlagPreis(TRechtsLinks aSide,
                                                                 TGlaeservergleichslistePreisAnzeigeTyp aTyp) const
{
    return GetPreis(0, aSide, aTyp);
}

double TGlaeservergleichslisteListenDataObject::GlasUndZuschlagPreis(TRechtsLinks aSide,
                                                                     TGlaeservergleichslistePreisAnzeigeTyp aTyp) const
{
    return GetGlasPreis(aSide, aTyp) + GetZuschlagPreis(aSide, aTyp);
}

void TGlaeservergleichslisteListenDataObject::ClearPreise()
{
    fPreisData = {};
}

void TGlaeservergleichslisteListenDataObject::Assign(const TGlaeservergleichslisteListenDataObject& aSource)
{
    // The price table is saved before the assignment and put back afterwards, so the row keeps its
    // own prices and takes everything else from aSource.
    const auto lPreise = fPreisData;
    *this = aSource;
    fPreisData = lPreise;
}

int TGlaeservergleichslisteListenDataObject::TextLineCount(bool aShowHersteller) const
{
    int n = 0;
    // Counts one line per non-empty code and one more for a non-blank manufacturer code when
    // asked. For example, lens and coating codes shown with the manufacturer give 3.
    for (const QString* lCode : {&BasisData.GlasEdv, &BasisData.VergEdv, &BasisData.FarbeEdv, &BasisData.Option1Edv,
                                 &BasisData.Option2Edv, &BasisData.Option3Edv})
        if (!lCode->isEmpty())
            ++n;
    if (aShowHersteller && !BasisData.HerstellerEdvCodeSubCodeLand.trimmed().isEmpty())
        ++n;
    return n;
}

void TGlaeservergleichslisteListenDataObject::CalcItem(const LensCatalogue& aCatalogue, const PriceQuery& aPrices,
                                                       const TGlaeservergleichsListeCalcParams& aCalcParams)
{
    CalcParams = aCalcParams;
    // In the loop below, the index t serves both as the position in this array and as the price
    // type passed to SetGlasPreis. Position t must therefore hold the id for enum value t.
    const int lIds[3] = {aCatalogue.priceDesignationIdOfType(aCalcParams.PftEk),
                         aCatalogue.priceDesignationIdOfType(aCalcParams.PftVK),
                         aCatalogue.priceDesignationIdOfType(aCalcParams.PftHwl)};

    // Names.
    const LensFacts lLens = aCatalogue.lens(BasisData.GlasEdv);
    Herstellername = aCatalogue.manufacturerName(BasisData.HerstellerEdvCodeSubCodeLand);
    GlasName = lLens.Name;
    VergName = aCatalogue.coatingName(BasisData.VergEdv);
    FarbName = aCatalogue.colourName(BasisData.FarbeEdv);
    FarbGruppeEdv = aCatalogue.coatingCodeOfColour(BasisData.FarbeEdv);
    // The lens selection puts a tint's coating code here, not a colour code:
    // that coating is then the surcharge itself.
    if (FarbGruppeEdv.isEmpty() && aCatalogue.hasCoating(BasisData.FarbeEdv)) {
        FarbGruppeEdv = BasisData.FarbeEdv;
        FarbName = aCatalogue.coatingName(BasisData.FarbeEdv);
    }
    Option1Name = aCatalogue.coatingName(BasisData.Option1Edv);
    Option2Name = aCatalogue.coatingName(BasisData.Option2Edv);
    Option3Name = aCatalogue.coatingName(BasisData.Option3Edv);
    Material = lLens.Material;
    EinMehrstaerken = lLens.EinMehrstaerken;

    // Diameters, fault flags and prices are reset first, so an unfound lens, or a side without a
    // diameter, shows zeros rather than old figures.
    RDurchmesser.clear();
    LDurchmesser.clear();
    RFehler = false;
    LFehler = false;
    ClearPreise();
    // For an unfound lens, both sides are marked faulty; the names set above still stay updated.
    if (!lLens.Found) {
        RFehler = true;
        LFehler = true;
        FehlerBezeichnung = QStringLiteral("Glas nicht gefunden");
        return;
    }

    QStringList lZuschlaege = BasisData.ZuschlagEdvCodes();
    lZuschlaege << FarbGruppeEdv;
    for (const TRechtsLinks lSide : {RlRechts, RLLinks}) {
        const bool r = lSide == RlRechts;
        const double lSph = r ? aCalcParams.SphR : aCalcParams.SphL;
        const double lCyl = r ? aCalcParams.CylR : aCalcParams.CylL;
        const double lAdd = r ? aCalcParams.AddR : aCalcParams.AddL;
        const double lPrisma = r ? aCalcParams.PrismaR : aCalcParams.PrismaL;
        const Tvyn6Durchmesser lDm =
            aCatalogue.nextDiameter(lLens.Code, r ? aCalcParams.MinDmR : aCalcParams.MinDmL, lSph, lCyl, lAdd, lPrisma);
        // A diameter of zero or less means none fits. That side is marked faulty and keeps zero
        // prices, while the other side is still priced.
        if (lDm.Dm1() <= 0) {
            (r ? RFehler : LFehler) = true;
            continue;
        }
        (r ? RDurchmesser : LDurchmesser) = lDm.AsString();
        for (int t = 0; t < 3; ++t) {
            PriceRequest lRequest;
            lRequest.GlasEdv = lLens.Code;
            lRequest.Sph = lSph;
            lRequest.Cyl = lCyl;
            lRequest.Add = lAdd;
            lRequest.Prisma = lPrisma;
            lRequest.Durchmesser = lDm;
            lRequest.PreisbezeichnungsId = lIds[t];
            const std::optional<PriceAnswer> lAnswer = aPrices.price(lRequest);
            // A missing lens price counts as 0, and so does each missing coating price. For
            // example, coatings priced at 10 and 15 plus one unpriced coating give a surcharge of
            // 25.
            SetGlasPreis(lSide, TGlaeservergleichslistePreisAnzeigeTyp(t), lAnswer ? lAnswer->Gesamtpreis() : 0);
            double lZuschlag = 0;
            for (const QString& lCode : lZuschlaege)
                lZuschlag += aPrices.coatingPrice(lCode, lLens.Code, lCyl, lIds[t]).value_or(0);
            SetZuschlagPreis(lSide, TGlaeservergleichslistePreisAnzeigeTyp(t), lZuschlag);
        }
    }
    // The error text is cleared even when one side was faulty; only RFehler and LFehler record
    // that.
    FehlerBezeichnung.clear();
}
