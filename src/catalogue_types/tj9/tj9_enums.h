/*
 * Declares the TJ9 enumerations as quint8-based enums numbered from 0 without gaps, which lets
 * their values index the text tables and the model conversion tables. A macro gives six of them a
 * Helper struct of static functions only: DefaultValue, the two schema conversions, and two
 * wrappers, AsSchemaString and SetAsSchemaString, that forward to those conversions. The order
 * options have a separate struct with just the forward conversion and its wrapper, so no
 * text-to-value conversion is declared for them.
 */
#pragma once
// The schema enumerations of the TJ9 catalogue and their companions, which
// convert between a value and its schema string ("PROGRESSIVE",
// "POLYCARBONATE", "0.25", ...).
//
// TypeFromSchemaString compares exactly (ordinal, case-sensitive) and gives the
// enumeration's DefaultValue for a text it does not know; it never raises.
// SchemaStringFromType raises RaiseUnhandledCaseItem ("<Helper>.SchemaStringFromType",
// "aValue") for a number outside the enumeration.

#include <QString>
#include <QtGlobal>

// The enumerator order must match kAntireflexTexts, which is indexed by these values.
enum TB2BCatalogAntireflexTypesEnum : quint8 { arNONE, arSINGLE, arMULTIPLE, arSUPER, arBACK };

// Note the first value's schema string "None" (not "NONE").
enum TB2BCatalogColorTypesEnum : quint8 {
    // cotNone is 0 and cotSAMPLE_GRADIENT is 12; tj9_enums.cpp checks its text table against that
    // last value.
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

// The order matches kFocalTexts: ftPROGRESSIVE is 4, and "PROGRESSIVE" sits at position 4.
enum TB2BCatalogFocalTypesEnum : quint8 {
    ftSINGLEVISION,
    ftSINGLEVISIONEXTENDED,
    ftBIFOCALS,
    ftTRIFOCALS,
    ftPROGRESSIVE,
    ftOFFICE,
};

enum TB2BCatalogHardTypesEnum : quint8 { htNONE, htNORMAL, htSUPER };

// matGLASS to matTRIVEX are 0 to 3, the positions Tvyn6TJ9EnumProcs reaches by subtracting
// emSilikat from the model material.
enum TB2BCatalogMaterialsEnum : quint8 { matGLASS, matPLASTIC, matPOLYCARBONATE, matTRIVEX };

// Step widths in dioptres: 1.0, 0.5, 0.25, 0.125, 0.01.
enum TB2BCatalogRefractionStepEnum : quint8 { rs1000, rs0500, rs0250, rs0125, rs0010 };

// The TJ9 order options; oropNone (empty schema string) is "no TJ9 order option".
enum TB2BCatalogOrderOptionsEnum : quint8 {
    oropNone,
    oropBACK_VERTEX_DISTANCE,
    oropBACK_VERTEX_DISTANCE_REFRACTION,
    oropINTERPUPILLARY_DISTANCE,
    oropAXIS_GRADIENT_COLOR,
    oropMONOCUOLAR_CENTRATION_DISTANCE_FAR,
    oropMONOCUOLAR_CENTRATION_DISTANCE_NEAR,
    oropREFRACTION_FAR,
    oropREFRACTION_NEAR,
    oropPANTOSCOPIC_ANGLE_DEG,
    oropPANTOSCOPIC_ANGLE_MM,
    oropFRAME_WRAP_ANGLE,
    oropBASE_CURVE,
    oropBASE_CURVE_FLAT,
    oropBASE_CURVE_MORE_CURVED,
    oropBASE_CURVE_DEMO_LENS,
    oropBOX_WIDTH,
    oropBOX_HEIGHT,
    oropDISTANCE_BETWEEN_LENSES,
    oropFITTING_HEIGHT,
    oropINSET,
    oropHEAD_TILT,
    oropHEAD_TILT_MAGNITUDE,
    oropHEAD_CAPE,
    oropEYE_ROTATION_CENTER_DISTANCE_FRAME,
    oropEYE_ROTATION_CENTER_DISTANCE_CORNEA,
    oropFIRST_NAME,
    oropLAST_NAME,
    oropBIRTHDATE,
    oropCRAFTSMANMODE,
    oropAPPLIANCE_WEIGHT,
    oropAPPLIANCE_WEIGHT_FAR_PERCENT,
    oropAPPLIANCE_WEIGHT_MIDDLE_PERCENT,
    oropAPPLIANCE_WEIGHT_NEAR_PERCENT,
    oropDOMINANT_EYE,
    oropPROGRESSION_LENGTH,
    oropPROGRESSION_LENGTH_FRAMEFIT,
    oropPROGRESSION_LENGTH_CCODE,
    oropPROGRESSION_FAR_VISION_SHIFT_DISTANCE,
    oropPROGRESSION_MIDDLE_VISION_SHIFT_DISTANCE,
    oropPROGRESSION_NEAR_VISION_SHIFT_DISTANCE,
    oropHEAD_EYEMOVER_QUOTIENT,
    oropSTABILITY_COEFFICIENT,
    oropADDITION_REFRACTION_METHOD,
    oropSHAPE_EXPLICIT,
    oropSHAPE_TRACERDATA,
    oropSHAPE_SHAPEID_CATALOG,
    oropTHICKNESS_EDGE,
    oropTHICKNESS_CENTER,
    oropTHICKNESS_DRILLHOLE,
    oropDESIGNTYPE,
    oropBRANDING,
    oropBRANDING_POSITION_POLAR,
    oropBRANDING_POSITION_CARTESIAN,
    oropENGRAVING_TEXT,
    oropREFRACTION_DISTANCE_NEAR,
    oropDECENTRATION_HORIZONTAL,
    oropPROGRESSION_ZONE_CALCULATION_TYPE,
    oropOBJECT_DISTANCE_NEAR,
    oropOBJECT_DISTANCE_MIDDLE,
    oropOBJECT_DISTANCE_FAR,
    oropWAVEFRONTOPTIMISATION,
    oropHANDEDNESS,
    oropTHINNINGPRISM_AUTO,
    oropTHINNINGPRISM_VALUE,
    oropCOLOR_NAME,
    oropREMARK,
    oropPUPIL_DIAMETER,
    oropILLUMINANCE,
    oropNEAR_VISION_BEHAVIOUR,
    oropBODYHEIGHT,
    oropSENSITIVITY_FARVISION,
    oropSENSITIVITY_NEARVISION,
    oropSENSITIVITY_PREVIOUSDESIGN,
    oropINSURANCE_DURATION,
    oropBIOMETRIC_AXIAL_LENGTH,
    oropBIOMETRIC_CENTRAL_CORNEA_THICKNESS,
    oropBIOMETRIC_ANTERIOR_CHAMBER_DEPTH,
    oropBIOMETRIC_CRYSTALLINE_LENS_THICKNESS,
    oropADDITION2,
    // Last value, 80; the static assert in tj9_enums.cpp checks this number together with the 81
    // texts, so adding an option means updating both.
    oropATORIC_OPTIMISATION,
};

// SetAsSchemaString always overwrites aValue: an unknown text stores DefaultValue, and the
// previous value is never kept. AsSchemaString gives the same result as SchemaStringFromType.
#define TJ9_DECLARE_ENUM_HELPER(TEnum)                                                  \
    struct TEnum##Helper {                                                              \
        static TEnum DefaultValue();                                                    \
        static QString SchemaStringFromType(TEnum aValue);                              \
        static TEnum TypeFromSchemaString(const QString& aText);                        \
        static QString AsSchemaString(TEnum aValue) { return SchemaStringFromType(aValue); } \
        static void SetAsSchemaString(TEnum& aValue, const QString& aText)              \
        {                                                                               \
            aValue = TypeFromSchemaString(aText);                                       \
        }                                                                               \
    };

// Default arNONE.
TJ9_DECLARE_ENUM_HELPER(TB2BCatalogAntireflexTypesEnum)
// Default cotFILTER (the second value).
TJ9_DECLARE_ENUM_HELPER(TB2BCatalogColorTypesEnum)
// Default ftSINGLEVISION.
TJ9_DECLARE_ENUM_HELPER(TB2BCatalogFocalTypesEnum)
// Default htNONE.
TJ9_DECLARE_ENUM_HELPER(TB2BCatalogHardTypesEnum)
// Default matGLASS.
TJ9_DECLARE_ENUM_HELPER(TB2BCatalogMaterialsEnum)
// Default rs1000.
TJ9_DECLARE_ENUM_HELPER(TB2BCatalogRefractionStepEnum)

#undef TJ9_DECLARE_ENUM_HELPER

// Order options convert only to their schema strings.
struct TB2BCatalogOrderOptionsEnumHelper {
    // Raises through RaiseUnhandledCaseItem for a number above 80.
    static QString SchemaStringFromType(TB2BCatalogOrderOptionsEnum aValue);
    static QString AsSchemaString(TB2BCatalogOrderOptionsEnum aValue)
    {
        // Same result as SchemaStringFromType, matching the wrapper that the macro helpers offer.
        return SchemaStringFromType(aValue);
    }
};
