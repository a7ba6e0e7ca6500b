/*
 * Translates each price-list model enumeration to its TJ9 counterpart and back through one
 * constant table per enumeration, in which the position is the model value and the entry is the
 * TJ9 value. The forward direction indexes the table with TryLookup and the backward direction
 * searches it with FindModelIndex. Either kind of miss ends in a raise named through Routine.
 * Materials are the exception: their table starts at emSilikat, so the index is shifted by that
 * value in both directions. The two diameter functions copy three fields between the record types
 * without any table.
 */
#include "catalogue_types/tj9/tj9_enum_procs.h"

#include "base/exceptions.h"

#include <iterator>

namespace {

// Shared message for the forward conversions of focal type, anti-reflex, colour and hard coat; the
// other conversions pass their own text.
const QString kUngueltigerType = QStringLiteral("Ungültiger Type");

// Prefixes the class name, so "HardEnumFromVyn6Hart" becomes
// "Tvyn6TJ9EnumProcs.HardEnumFromVyn6Hart"; fromLatin1 is enough because every name passed here is
// plain ASCII.
QString Routine(const char* aName)
{
    return QStringLiteral("Tvyn6TJ9EnumProcs.") + QString::fromLatin1(aName);
}

// Model value (by position) to TJ9 value.
constexpr TB2BCatalogFocalTypesEnum kFocal[] = {ftSINGLEVISION, ftSINGLEVISIONEXTENDED, ftBIFOCALS,
                                                ftTRIFOCALS,    ftPROGRESSIVE,          ftOFFICE};
// Ties the table length to the model enumeration's last value, so adding a model value stops the
// build until the table has a matching entry; the asserts below do the same for their tables.
static_assert(std::size(kFocal) == emOffice + 1);

constexpr TB2BCatalogAntireflexTypesEnum kAntireflex[] = {arNONE, arSINGLE, arMULTIPLE, arSUPER,
                                                          arBACK};
static_assert(std::size(kAntireflex) == etRueckseitigeET + 1);

constexpr TB2BCatalogColorTypesEnum kColor[] = {
    cotNone,
    cotFILTER,
    cotCOLOR,
    cotGRADIENT_SINGLE,
    cotGRADIENT_DOUBLE,
    cotGRADIENT_TRIPLE,
    cotINDIVIDUAL_FILTER,
    cotINDIVIDUAL_COLOR,
    cotINDIVIDUAL_GRADIENT_SINGLE,
    cotINDIVIDUAL_GRADIENT_DOUBLE,
    cotINDIVIDUAL_GRADIENT_TRIPLE,
    cotSAMPLE_COLOR,
    cotSAMPLE_GRADIENT,
};
static_assert(std::size(kColor) == facotSAMPLE_GRADIENT + 1);

// Indexed by Tvyn6Material from emSilikat on.
constexpr TB2BCatalogMaterialsEnum kMaterial[] = {matGLASS, matPLASTIC, matPOLYCARBONATE,
                                                  matTRIVEX};
// Only emSilikat to emTrivex have entries: after the shift, emSilikat is index 0 (matGLASS) and
// emTrivex is index 3 (matTRIVEX).
static_assert(std::size(kMaterial) == emTrivex - emSilikat + 1);

constexpr TB2BCatalogHardTypesEnum kHard[] = {htNONE, htNORMAL, htSUPER};
static_assert(std::size(kHard) == hasSuperHart + 1);

constexpr TB2BCatalogRefractionStepEnum kStep[] = {rs1000, rs0500, rs0250, rs0125, rs0010};
static_assert(std::size(kStep) == as001 + 1);

// Checks bounds before indexing, because the enum value arrives cast to int and can lie outside
// the table; on false, aResult is left as it was.
template <class TTj9, std::size_t N>
bool TryLookup(const TTj9 (&aTable)[N], int aIndex, TTj9& aResult)
{
    if (aIndex < 0 || aIndex >= int(N))
        return false;
    aResult = aTable[aIndex];
    return true;
}

// The position of the first model value whose TJ9 value equals aValue, or -1.
template <class TTj9, std::size_t N>
int FindModelIndex(const TTj9 (&aTable)[N], TTj9 aValue)
{
    // A linear search is enough for at most 13 entries. The entries of every table here are
    // distinct, so the first match is the only one and each backward conversion inverts its
    // forward one.
    for (int i = 0; i < int(N); ++i) {
        if (aTable[i] == aValue)
            return i;
    }
    return -1;
}

} // namespace

TB2BCatalogFocalTypesEnum Tvyn6TJ9EnumProcs::FocalTypeEnumFromVyn6EinMehr(Tvyn6Einmehrstaerken aEinMehr)
{
    TB2BCatalogFocalTypesEnum lResult;
    // Example: model value 4 reads kFocal[4], which is ftPROGRESSIVE; a value below 0 or above 5
    // fails the lookup and raises.
    if (!TryLookup(kFocal, int(aEinMehr), lResult))
        RaiseKvException(Routine("FocalTypeEnumFromVyn6EinMehr"), kUngueltigerType);
    return lResult;
}

Tvyn6Einmehrstaerken Tvyn6TJ9EnumProcs::Vyn6EinMehrFromFocalTypeEnum(
    TB2BCatalogFocalTypesEnum aFocalTypeEnum)
{
    // The model value is the TJ9 value's position, e.g. ftBIFOCALS is found at 2 and returned as
    // model value 2; a TJ9 number outside the table is not found and raises.
    const int lIndex = FindModelIndex(kFocal, aFocalTypeEnum);
    if (lIndex < 0)
        RaiseKvException(Routine("Vyn6EinMehrFromFocalTypeEnum"),
                         QStringLiteral("aFocalTypeEnum ungültig"));
    return static_cast<Tvyn6Einmehrstaerken>(lIndex);
}

TB2BCatalogAntireflexTypesEnum Tvyn6TJ9EnumProcs::antireflexEnumFromVyn6Entspiegelung(
    Tvyn6Entspiegelung aEntspiegelung)
{
    TB2BCatalogAntireflexTypesEnum lResult;
    if (!TryLookup(kAntireflex, int(aEntspiegelung), lResult))
        RaiseKvException(Routine("antireflexEnumFromVyn6Entspiegelung"), kUngueltigerType);
    return lResult;
}

Tvyn6Entspiegelung Tvyn6TJ9EnumProcs::Vyn6EntspiegelungFromantireflexEnum(
    TB2BCatalogAntireflexTypesEnum aAntireflexTypesEnum)
{
    const int lIndex = FindModelIndex(kAntireflex, aAntireflexTypesEnum);
    if (lIndex < 0)
        RaiseKvException(Routine("Vyn6EntspiegelungFromantireflexEnum"),
                         QStringLiteral("aAntireflexTypesEnum ungültig"));
    return static_cast<Tvyn6Entspiegelung>(lIndex);
}

TB2BCatalogColorTypesEnum Tvyn6TJ9EnumProcs::colorEnumFromVyn6Farbe(Tvyn6Farbe aFarbe)
{
    TB2BCatalogColorTypesEnum lResult;
    if (!TryLookup(kColor, int(aFarbe), lResult))
        RaiseKvException(Routine("colorEnumFromVyn6Farbe"), kUngueltigerType);
    return lResult;
}

Tvyn6Farbe Tvyn6TJ9EnumProcs::Vyn6FarbeFromcolorEnum(TB2BCatalogColorTypesEnum aColorTypes)
{
    const int lIndex = FindModelIndex(kColor, aColorTypes);
    if (lIndex < 0)
        RaiseKvException(Routine("Vyn6FarbeFromcolorEnum"), QStringLiteral("aColorTypes ungültig"));
    return static_cast<Tvyn6Farbe>(lIndex);
}

TB2BCatalogMaterialsEnum Tvyn6TJ9EnumProcs::MaterialTypeEnumFromVyn6Material(Tvyn6Material aMaterial)
{
    TB2BCatalogMaterialsEnum lResult;
    // A model value below emSilikat becomes a negative index, which TryLookup rejects; the message
    // appends the raw model number.
    if (!TryLookup(kMaterial, int(aMaterial) - int(emSilikat), lResult))
        RaiseKvException(Routine("MaterialTypeEnumFromVyn6Material"),
                         QStringLiteral("aMaterial ohne TJ9-Material: ")
                             + QString::number(int(aMaterial)));
    return lResult;
}

Tvyn6Material Tvyn6TJ9EnumProcs::Vyn6MaterialFromMaterialTypeEnum(TB2BCatalogMaterialsEnum aMaterial)
{
    const int lIndex = FindModelIndex(kMaterial, aMaterial);
    if (lIndex < 0)
        RaiseKvException(Routine("Vyn6MaterialFromMaterialTypeEnum"),
                         QStringLiteral("aMaterial ungültig"));
    // Adds the shift back: matPOLYCARBONATE is found at 2 and becomes emSilikat + 2.
    return static_cast<Tvyn6Material>(int(emSilikat) + lIndex);
}

TB2BCatalogHardTypesEnum Tvyn6TJ9EnumProcs::HardEnumFromVyn6Hart(TVyn6Hartschicht aHart)
{
    TB2BCatalogHardTypesEnum lResult;
    if (!TryLookup(kHard, int(aHart), lResult))
        RaiseKvException(Routine("HardEnumFromVyn6Hart"), kUngueltigerType);
    return lResult;
}

TVyn6Hartschicht Tvyn6TJ9EnumProcs::Vyn6HartFromHardEnum(TB2BCatalogHardTypesEnum aHardTypesEnum)
{
    const int lIndex = FindModelIndex(kHard, aHardTypesEnum);
    if (lIndex < 0)
        RaiseKvException(Routine("Vyn6HartFromHardEnum"), QStringLiteral("aHardTypesEnum"));
    return static_cast<TVyn6Hartschicht>(lIndex);
}

TB2BCatalogRefractionStepEnum Tvyn6TJ9EnumProcs::RefractionStepEnumFromVyn6WirkAddStufe(
    Tvyn6WirkAddStufe aWirkAddStufe)
{
    TB2BCatalogRefractionStepEnum lResult;
    // Unlike the other forward conversions, a miss here goes to RaiseUnhandledCaseItem with the
    // parameter name.
    if (!TryLookup(kStep, int(aWirkAddStufe), lResult))
        RaiseUnhandledCaseItem(Routine("RefractionStepEnumFromVyn6WirkAddStufe"),
                               QStringLiteral("aWirkAddStufe"));
    return lResult;
}

Tvyn6WirkAddStufe Tvyn6TJ9EnumProcs::Vyn6WirkAddStufeFromRefractionStepEnum(
    TB2BCatalogRefractionStepEnum aRefractionStep)
{
    const int lIndex = FindModelIndex(kStep, aRefractionStep);
    if (lIndex < 0)
        RaiseKvException(Routine("Vyn6WirkAddStufeFromRefractionStepEnum"),
                         QStringLiteral("aRefractionStep ungültig"));
    return static_cast<Tvyn6WirkAddStufe>(lIndex);
}

Tvyn6Durchmesser Tvyn6TJ9EnumProcs::Vyn6DurchmesserFromCatalogDiameter(
    const TB2BCatalogDiameter& aDiameter)
{
    Tvyn6Durchmesser lResult;
    lResult.SetDm1(aDiameter.physical());
    lResult.SetDm2(aDiameter.optical());
    lResult.SetElliptisch(aDiameter.elliptic());
    return lResult;
}

TB2BCatalogDiameter Tvyn6TJ9EnumProcs::CatalogDiameterFromVyn6Durchmesser(
    const Tvyn6Durchmesser& aDiameter)
{
    TB2BCatalogDiameter lResult;
    // Dm1 and Dm2 are cast to quint8 before the setters take them; e.g. Dm1 70 and Dm2 65 give
    // physical 70 and optical 65.
    lResult.SetPhysical(quint8(aDiameter.Dm1()));
    lResult.SetOptical(quint8(aDiameter.Dm2()));
    lResult.SetElliptic(aDiameter.Elliptisch());
    return lResult;
}
