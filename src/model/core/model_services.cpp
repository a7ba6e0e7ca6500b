#include "model/core/model_services.h"

#include "base/string_list.h"

// The defaults answer for lists that hold nothing.

void LensListServices::AlleGlasEdvCodesToStrings(TStringList& aStrings) const
{
    aStrings.Clear();
}

void LensListServices::GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                                             TBezeichnungLangKurz aLangKurz, bool aSorted) const
{
    Q_UNUSED(aLangKurz);
    TStringsUpdateGuard guard(aGlasnamen);
    aGlasnamen.Clear();
    if (!aSorted)
        for (int i = 0; i < aEdvCodes.Count(); ++i)
            aGlasnamen.Add(QString());
}

void LensListServices::GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen,
                                                 TStringList& aEdvCodes) const
{
    Q_UNUSED(aGlasnamen);
    aEdvCodes.Clear();
}

void LensListServices::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    Q_UNUSED(aPreisbezeichnungsId);
}

void LensListServices::FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse,
                                                  TStringList& aFehlerInfo) const
{
    Q_UNUSED(aAdresse);
    Q_UNUSED(aFehlerInfo);
}

void CoatingListServices::AlleBeschichtungsEdvCodesToStrings(
    TStringList& aStrings, bool MitLeerstring, TvynxKatalogFormatVerwendungEnum aKatalogFormat,
    const Tvyn6MaterialSet& aMaterial, const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
    TDateTime aLieferdatum, const QString& aSuchbegriff) const
{
    Q_UNUSED(aKatalogFormat);
    Q_UNUSED(aMaterial);
    Q_UNUSED(aBeschichtungsTyp);
    Q_UNUSED(aLieferdatum);
    Q_UNUSED(aSuchbegriff);
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
}

void CoatingListServices::BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes,
                                                         TStringList& aBeschichtungsnamen,
                                                         bool aFarbNamenVerwenden) const
{
    Q_UNUSED(aEdvCodes);
    Q_UNUSED(aFarbNamenVerwenden);
    aBeschichtungsnamen.Clear();
}

void CoatingListServices::BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen,
                                                         TStringList& aEdvCodes) const
{
    Q_UNUSED(aBeschichtungsnamen);
    aEdvCodes.Clear();
}

void CoatingListServices::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    Q_UNUSED(aPreisbezeichnungsId);
}

void CoatingListServices::FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse,
                                                     TStringList& aFehlerInfo) const
{
    Q_UNUSED(aAdresse);
    Q_UNUSED(aFehlerInfo);
}

void CoatingListServices::AllCoatingCodes(TStringList& aStrings) const
{
    const Tvyn6MaterialSet materials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
    const Tvyn6BeschichtungsTypSet types{btEt, btFarbe, BtSonstiges, btPrismaCylinder};
    AlleBeschichtungsEdvCodesToStrings(aStrings, false, kfTj9Rm2, materials, types, 0, QString());
}

void CombinationRuleServices::LieferbareBeschichtungsEDV(
    const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
    TStringList& aLieferbareBeschichtungsEdv, TStringList* aNichtLieferbareBeschichtungsEdv,
    bool aMitPrismaZylinder, bool aHideBeschEdvCodeIfColorisFilled) const
{
    Q_UNUSED(aGlasEdv);
    Q_UNUSED(aAdresseEdvCodeSubcodeLand);
    Q_UNUSED(aMitPrismaZylinder);
    Q_UNUSED(aHideBeschEdvCodeIfColorisFilled);
    aLieferbareBeschichtungsEdv.Clear();
    if (aNichtLieferbareBeschichtungsEdv != nullptr)
        aNichtLieferbareBeschichtungsEdv->Clear();
}

int CombinationRuleServices::TestKombi(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                       const TStringList& aBeschEdvList,
                                       TStringList* aBeschEdvFehlerList,
                                       TStringList* aBeschEdvZwangsFehlerList,
                                       const QString& aFarbEdvCode, bool& aFarbFehler,
                                       TStringList* aFarbEdvZwangsFehlerList) const
{
    Q_UNUSED(aGlasEdv);
    Q_UNUSED(aAdresseEdvCodeSubcodeLand);
    Q_UNUSED(aBeschEdvList);
    Q_UNUSED(aFarbEdvCode);
    for (TStringList* list : {aBeschEdvFehlerList, aBeschEdvZwangsFehlerList, aFarbEdvZwangsFehlerList})
        if (list != nullptr)
            list->Clear();
    aFarbFehler = false;
    return 0;
}

bool CatalogueGroupServices::CountryGroupExists(int aId) const
{
    Q_UNUSED(aId);
    return true;
}

QStringList CatalogueGroupServices::CountryGroupNamesFromIds(const QList<int>& aIds) const
{
    Q_UNUSED(aIds);
    return {};
}

QList<int> CatalogueGroupServices::CountryGroupIdsFromNames(const QStringList& aNames) const
{
    Q_UNUSED(aNames);
    return {};
}

void CatalogueGroupServices::CountryGroupFillTj9FehlerinfoToStrings(int aId, TStringList& aFehlerInfo) const
{
    Q_UNUSED(aId);
    Q_UNUSED(aFehlerInfo);
}

void CatalogueGroupServices::CountryGroupListFillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    Q_UNUSED(aFehlerInfo);
}

Tvyn6Material CatalogueGroupServices::MaterialOfMaterialProperty(int aId) const
{
    Q_UNUSED(aId);
    return emSilikat;
}

double CatalogueGroupServices::OpticalIndexOfMaterialProperty(int aId) const
{
    Q_UNUSED(aId);
    return 0.0;
}

Tvyn6Einmehrstaerken CatalogueGroupServices::FocalTypeOfFocalGroup(int aId) const
{
    Q_UNUSED(aId);
    return emEinstaerken;
}

int CatalogueGroupServices::MaterialPropertyIdByData(Tvyn6Material aMaterial, bool aCreate,
                                                     double aSpecificWeight, double aAbbe, double aOpticalIndex)
{
    Q_UNUSED(aMaterial);
    Q_UNUSED(aCreate);
    Q_UNUSED(aSpecificWeight);
    Q_UNUSED(aAbbe);
    Q_UNUSED(aOpticalIndex);
    return 0;
}

int CatalogueGroupServices::FirstFocalGroupIdOfFocalType(Tvyn6Einmehrstaerken aFocalType) const
{
    Q_UNUSED(aFocalType);
    return 0;
}

void OrderOptionServices::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    Q_UNUSED(aFehlerInfo);
}

void Tj9ModelServices::GeometryFillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse,
                                                          TStringList& aFehlerInfo) const
{
    Q_UNUSED(aAdresse);
    Q_UNUSED(aFehlerInfo);
}

LensPricingView* PricingLookupServices::GlasByEdvCode(const QString& aEdvCode) const
{
    Q_UNUSED(aEdvCode);
    return nullptr;
}

QString PricingLookupServices::GlasEdvCodeByName(const QString& aName, int aBezeichnungsNr,
                                                 TBezeichnungLangKurz aLangKurz) const
{
    Q_UNUSED(aName);
    Q_UNUSED(aBezeichnungsNr);
    Q_UNUSED(aLangKurz);
    return QString();
}

CoatingPricingView* PricingLookupServices::BeschichtungByEdvCode(const QString& aEdvCode) const
{
    Q_UNUSED(aEdvCode);
    return nullptr;
}

QString PricingLookupServices::BeschichtungsEdvCodeByName(const QString& aName) const
{
    Q_UNUSED(aName);
    return QString();
}

QList<QPair<QString, QString>> PricingLookupServices::GlasCodeErsetzungen() const
{
    return {};
}

QList<QPair<QString, QString>> PricingLookupServices::BeschichtungCodeErsetzungen() const
{
    return {};
}
