/*
 * Default implementations of the model's service interfaces, which answer as if the lens, coating,
 * combination-rule, catalogue-group, order-option, TJ9 and pricing lists were empty and change
 * nothing. Most methods clear their output lists and return 0, an empty string, nullptr or false;
 * ZusammenLieferbar and CountryGroupExists answer true, and the two code-123 lookups hand back the
 * code they were given. The composite methods (AllCoatingCodes, BeschichtungFuerKombination,
 * FarbeExists, the catalogue lookups, LensesOfAllCodes and CoatingsOfAllCodes) call the virtual
 * list primitives. An implementation that overrides only those primitives therefore gets working
 * lookups from them without further code.
 */
#include "model/core/model_services.h"

#include "base/string_list.h"
#include "base/text_compare.h"

#include <cmath>

using namespace Qt::StringLiterals;

// The defaults answer for lists that hold nothing.

void LensListServices::AlleGlasEdvCodesToStrings(TStringList& aStrings) const
{
    // Clearing makes the output replace whatever the caller passed in, and an empty result means
    // the list holds no lens codes.
    aStrings.Clear();
}

void LensListServices::GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                                             TBezeichnungLangKurz aLangKurz, bool aSorted) const
{
    Q_UNUSED(aLangKurz);
    // The guard is held across the clear and the adds below, so the whole refill of aGlasnamen
    // happens under it.
    StringListUpdateGuard guard(aGlasnamen);
    aGlasnamen.Clear();
    // Unsorted output keeps one line per input code so that positions line up with aEdvCodes; with
    // no lenses, three codes give three empty lines. Sorted output lists only the names of
    // matching lenses, so here it stays empty.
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
    // The empty first entry is added even when no coating passes, so a caller that asks for it
    // gets exactly one empty line from the default.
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

QString CoatingListServices::BeschichtungsNameByEdvCode(const QString& aEdvCode) const
{
    TStringList names;
    // Goes through the virtual list method with a one-code list, so an override of
    // BeschichtungsnamenFromEdvCodes also serves this lookup; the first name found is taken, and
    // an empty string comes back when nothing matched.
    BeschichtungsnamenFromEdvCodes(TStringList(QStringList{aEdvCode}), names, false);
    return names.Count() > 0 ? names[0] : QString();
}

QString CoatingListServices::FarbFarbnamenFromFarbEdvCode(const QString& aFarbEdvCode) const
{
    Q_UNUSED(aFarbEdvCode);
    return QString();
}

void CoatingListServices::FarbEDVCodesFromBeschichtungsEDVCodes(const TStringList& aBeschichtungsEdvCodes,
                                                                TStringList& aFarbEdvCodes) const
{
    Q_UNUSED(aBeschichtungsEdvCodes);
    aFarbEdvCodes.Clear();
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
    // These sets name every material and every coating type, so the filter of
    // AlleBeschichtungsEdvCodesToStrings lets each coating pass on those two criteria. The call
    // adds no empty first entry and passes kfTj9Rm2 as the format, 0 as the delivery date and an
    // empty search term.
    const Tvyn6MaterialSet materials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
    const Tvyn6BeschichtungsTypSet types{btEt, btFarbe, BtSonstiges, btPrismaCylinder};
    AlleBeschichtungsEdvCodesToStrings(aStrings, false, kfTj9Rm2, materials, types, 0, QString());
}

std::optional<CoatingRuleRecord> CoatingListServices::BeschichtungFuerKombination(const QString& aEdvCode) const
{
    TStringList codes;
    AllCoatingCodes(codes);
    // Linear scan in list order where the first match wins; empty codes are skipped, so an empty
    // aEdvCode never finds a record even if the list holds an empty code.
    for (const QString& code : codes)
        if (!code.isEmpty() && SameTextAscii(code, aEdvCode)) {
            // The record carries the code as the list spells it, not as asked, and every feature
            // flag stays false; with no features, ZusammenLieferbar-style exclusions cannot follow
            // from it.
            CoatingRuleRecord record;
            record.EdvCode = code;
            return record;
        }
    return std::nullopt;
}

bool CoatingListServices::FarbeExists(const QString& aFarbEdvCode) const
{
    TStringList coatings;
    // Collects the colour codes of every coating and scans them. Empty colour codes are skipped,
    // so FarbeExists of an empty string is false.
    AllCoatingCodes(coatings);
    TStringList colours;
    FarbEDVCodesFromBeschichtungsEDVCodes(coatings, colours);
    for (const QString& code : colours)
        if (!code.isEmpty() && SameTextAscii(code, aFarbEdvCode))
            return true;
    return false;
}

bool CoatingListServices::ZusammenLieferbar(const QString& aBeschEdv1, const QString& aBeschEdv2) const
{
    Q_UNUSED(aBeschEdv1);
    Q_UNUSED(aBeschEdv2);
    // No pair is excluded, so any two coatings count as deliverable together.
    return true;
}

QString CoatingListServices::BeschichtungsEdvCode123(const QString& aEdvCode, int aNr,
                                                     TBezeichnung123Order aStufenweiseAbwaerts) const
{
    Q_UNUSED(aNr);
    Q_UNUSED(aStufenweiseAbwaerts);
    // With no coating to step through, the given code is the answer whatever aNr and the order
    // are.
    return aEdvCode;
}

QString CoatingListServices::FarbEdvCode123(const QString& aFarbEdvCode, int aNr,
                                            TBezeichnung123Order aStufenweiseAbwaerts) const
{
    Q_UNUSED(aNr);
    Q_UNUSED(aStufenweiseAbwaerts);
    return aFarbEdvCode;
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
    // The list of coatings that cannot be delivered is optional, and only a non-null pointer is
    // cleared.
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
    // Each of the three optional lists is cleared only when it is given; the colour error flag is
    // reset and 0 errors are returned, so every combination reads as deliverable.
    for (TStringList* list : {aBeschEdvFehlerList, aBeschEdvZwangsFehlerList, aFarbEdvZwangsFehlerList})
        if (list != nullptr)
            list->Clear();
    aFarbFehler = false;
    return 0;
}

void CombinationRuleServices::ChangeGlasEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    Q_UNUSED(aAltEdv);
    Q_UNUSED(aNeuEdv);
}

void CombinationRuleServices::DelKombiGlas(const QString& aGlasEdv)
{
    Q_UNUSED(aGlasEdv);
}

void CombinationRuleServices::GlasKombiKopieren(const QString& aQuellGlasEdv, const QString& aZielGlasEdv)
{
    Q_UNUSED(aQuellGlasEdv);
    Q_UNUSED(aZielGlasEdv);
}

void CombinationRuleServices::ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    Q_UNUSED(aAltEdv);
    Q_UNUSED(aNeuEdv);
}

void CombinationRuleServices::ChangeFarbEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    Q_UNUSED(aAltEdv);
    Q_UNUSED(aNeuEdv);
}

void CombinationRuleServices::DelKombiBesch(const QString& aBeschEdv)
{
    Q_UNUSED(aBeschEdv);
}

void CombinationRuleServices::BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu)
{
    Q_UNUSED(aEdvAlt);
    Q_UNUSED(aEdvNeu);
}

std::optional<MaterialPropertyRecord> CatalogueGroupServices::MaterialPropertyById(int aId) const
{
    // First property in list order with the id. MaterialProperties() is called anew on each
    // lookup, so an override that builds the list pays that cost per call.
    for (const MaterialPropertyRecord& property : MaterialProperties())
        if (property.Id == aId)
            return property;
    return std::nullopt;
}

int CatalogueGroupServices::MaterialPropertyIdByName(const QString& aName) const
{
    // Case-insensitive comparison of the designation, and the first match wins. 0 stands for
    // "none" here, as in the other id lookups of this class.
    for (const MaterialPropertyRecord& property : MaterialProperties())
        if (property.Bezeichnung.compare(aName, Qt::CaseInsensitive) == 0)
            return property.Id;
    return 0;
}

int CatalogueGroupServices::MaterialPropertyIdByData(Tvyn6Material aMaterial, bool aCreate,
                                                     double aSpecificWeight, double aAbbe, double aOpticalIndex)
{
    Q_UNUSED(aCreate);
    // Doubles match within an absolute 1e-9: a density of 1.5 matches 1.5000000001 (a difference
    // of 1e-10) but not 1.501. aCreate is ignored by the default, so when nothing matches no
    // property is made and 0 comes back.
    auto same = [](double aA, double aB) { return std::abs(aA - aB) <= 1e-9; };
    for (const MaterialPropertyRecord& property : MaterialProperties())
        if (property.Material == aMaterial && same(property.SpecificWeight, aSpecificWeight)
            && same(property.Abbe, aAbbe) && same(property.OpticalIndex, aOpticalIndex))
            return property.Id;
    return 0;
}

QList<int> CatalogueGroupServices::MaterialEigenschaftIdsByEigenschaft(const Tvyn6MaterialSet& aMaterialSet,
                                                                       double aOpticalIndex) const
{
    QList<int> result;
    for (const MaterialPropertyRecord& property : MaterialProperties())
        if (aMaterialSet.Contains(property.Material)
            && (std::abs(aOpticalIndex) <= 1e-12 || std::abs(property.OpticalIndex - aOpticalIndex) <= 1e-9))
            result.append(property.Id);
    return result;
}

std::optional<FocalGroupRecord> CatalogueGroupServices::FocalGroupById(int aId) const
{
    for (const FocalGroupRecord& group : FocalGroups())
        if (group.Id == aId)
            return group;
    return std::nullopt;
}

int CatalogueGroupServices::FocalGroupIdByName(const QString& aName, int aBezeichnungsNr,
                                               TBezeichnungLangKurz aLangKurz) const
{
    // An empty name or a designation number outside 1..10 gives 0 before any group is read, which
    // keeps the index into Value within the numbers 1 to 10.
    if (aName.isEmpty() || aBezeichnungsNr < 1 || aBezeichnungsNr > 10)
        return 0;
    for (const FocalGroupRecord& group : FocalGroups())
        if (group.Bezeichnung.LangKurz[aLangKurz].Value[size_t(aBezeichnungsNr)].compare(aName, Qt::CaseInsensitive)
            == 0)
            return group.Id;
    return 0;
}

int CatalogueGroupServices::FirstFocalGroupIdOfFocalType(Tvyn6Einmehrstaerken aFocalType) const
{
    // Focal types may repeat across groups; only the earliest group in list order is reported.
    for (const FocalGroupRecord& group : FocalGroups())
        if (group.FocalType == aFocalType)
            return group.Id;
    return 0;
}

int CatalogueGroupServices::LensGroupIdByName(const QString& aName, int aBezeichnungsNr,
                                              TBezeichnungLangKurz aLangKurz) const
{
    // Same guard as FocalGroupIdByName, so invalid numbers and empty names never reach the
    // designation index.
    if (aName.isEmpty() || aBezeichnungsNr < 1 || aBezeichnungsNr > 10)
        return 0;
    for (const LensGroupRecord& group : LensGroups())
        if (group.Bezeichnung.LangKurz[aLangKurz].Value[size_t(aBezeichnungsNr)].compare(aName, Qt::CaseInsensitive)
            == 0)
            return group.Id;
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

void OrderOptionServices::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    Q_UNUSED(aFehlerInfo);
}

QString Tj9ModelServices::GlasGeometrieBezeichnungById(int aId) const
{
    Q_UNUSED(aId);
    return QString();
}

int Tj9ModelServices::GlasGeometrieIdByBezeichnung(const QString& aBezeichnung) const
{
    Q_UNUSED(aBezeichnung);
    return 0;
}

bool Tj9ModelServices::GlasGeometrieExists(int aId) const
{
    Q_UNUSED(aId);
    // With no geometries, no id exists, and GlasGeometrieIsDezentriert below is false for the same
    // reason.
    return false;
}

bool Tj9ModelServices::GlasGeometrieIsDezentriert(int aId) const
{
    Q_UNUSED(aId);
    return false;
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
    // nullptr is the "no lens" answer that LensesOfAllCodes filters out.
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

QList<LensPricingView*> PricingLookupServices::LensesOfAllCodes(const LensListServices& aLenses) const
{
    TStringList codes;
    // Codes come from the lens list service, and each one is resolved through this service's own
    // GlasByEdvCode. With both defaults the result is empty; with real lists, codes that resolve
    // to nothing are dropped without leaving a gap.
    aLenses.AlleGlasEdvCodesToStrings(codes);
    QList<LensPricingView*> result;
    for (const QString& code : codes)
        if (LensPricingView* lens = GlasByEdvCode(code))
            result.append(lens);
    return result;
}

QList<CoatingPricingView*> PricingLookupServices::CoatingsOfAllCodes(const CoatingListServices& aCoatings) const
{
    TStringList codes;
    // Uses AllCoatingCodes, so the coatings come through the same fixed material and type filter
    // as BeschichtungFuerKombination, and each code is resolved by BeschichtungByEdvCode.
    aCoatings.AllCoatingCodes(codes);
    QList<CoatingPricingView*> result;
    for (const QString& code : codes)
        if (CoatingPricingView* coating = BeschichtungByEdvCode(code))
            result.append(coating);
    return result;
}

QList<QPair<QString, QString>> PricingLookupServices::GlasCodeErsetzungen() const
{
    // No substitutions: callers that apply these pairs leave every lens code as it is.
    return {};
}

QList<QPair<QString, QString>> PricingLookupServices::BeschichtungCodeErsetzungen() const
{
    return {};
}
