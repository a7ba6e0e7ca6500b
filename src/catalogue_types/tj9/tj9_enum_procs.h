#pragma once
// Conversions between the price-list model's enumerations and diameter and
// the TJ9 schema enumerations and diameter record, in both directions: focal
// type, anti-reflex coating, tint, material, hard coat, refraction step and
// diameter.
//
// Every conversion returns a value or raises EkvException; there is no
// default. Model to TJ9 raises for a model value without a TJ9 counterpart
// (the material emegal); TJ9 to model raises for a value outside the TJ9
// enumeration.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/tj9/tj9_complex_types.h"
#include "catalogue_types/tj9/tj9_enums.h"

class Tvyn6TJ9EnumProcs {
public:
    Tvyn6TJ9EnumProcs() = delete;

    static TB2BCatalogFocalTypesEnum FocalTypeEnumFromVyn6EinMehr(Tvyn6Einmehrstaerken aEinMehr);
    static Tvyn6Einmehrstaerken Vyn6EinMehrFromFocalTypeEnum(TB2BCatalogFocalTypesEnum aFocalTypeEnum);

    static TB2BCatalogAntireflexTypesEnum antireflexEnumFromVyn6Entspiegelung(
        Tvyn6Entspiegelung aEntspiegelung);
    static Tvyn6Entspiegelung Vyn6EntspiegelungFromantireflexEnum(
        TB2BCatalogAntireflexTypesEnum aAntireflexTypesEnum);

    static TB2BCatalogColorTypesEnum colorEnumFromVyn6Farbe(Tvyn6Farbe aFarbe);
    static Tvyn6Farbe Vyn6FarbeFromcolorEnum(TB2BCatalogColorTypesEnum aColorTypes);

    // emegal has no TJ9 material and raises.
    static TB2BCatalogMaterialsEnum MaterialTypeEnumFromVyn6Material(Tvyn6Material aMaterial);
    // Gives emSilikat to emTrivex, never emegal.
    static Tvyn6Material Vyn6MaterialFromMaterialTypeEnum(TB2BCatalogMaterialsEnum aMaterial);

    static TB2BCatalogHardTypesEnum HardEnumFromVyn6Hart(TVyn6Hartschicht aHart);
    static TVyn6Hartschicht Vyn6HartFromHardEnum(TB2BCatalogHardTypesEnum aHardTypesEnum);

    static TB2BCatalogRefractionStepEnum RefractionStepEnumFromVyn6WirkAddStufe(
        Tvyn6WirkAddStufe aWirkAddStufe);
    static Tvyn6WirkAddStufe Vyn6WirkAddStufeFromRefractionStepEnum(
        TB2BCatalogRefractionStepEnum aRefractionStep);

    // dm1 := physical, dm2 := optical through the diameter's checking setters
    // (above 99 raises), elliptic flag := elliptic. The TJ9 record's null
    // marker is not looked at.
    static Tvyn6Durchmesser Vyn6DurchmesserFromCatalogDiameter(const TB2BCatalogDiameter& aDiameter);
    // physical := dm1, optical := dm2, elliptic; the result is never null.
    static TB2BCatalogDiameter CatalogDiameterFromVyn6Durchmesser(const Tvyn6Durchmesser& aDiameter);
};
