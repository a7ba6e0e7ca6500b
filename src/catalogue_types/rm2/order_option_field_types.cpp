/*
 * Maps each order-option field type to its data through the kRows table, where the enumerator's
 * ordinal picks the row holding its numeric RM2 code, fixed or text-table name, format
 * availability and TJ9 catalogue enumerator. Every forward lookup goes through Row, which
 * bounds-checks the enumerator before indexing. TypFromIndex runs the other way by a linear scan
 * over the codes. The RM2 and TJ9 helpers use the row's format to decide whether a type belongs to
 * that side, and either report an error or return empty when it does not. The file also maps RM2
 * priority codes both ways and combines Muss/Kann sets.
 */
#include "catalogue_types/rm2/order_option_field_types.h"

#include "base/exceptions.h"
#include "catalogue_types/texts/language_data_vyn6.h"

#include <array>
#include <optional>

namespace {

// One row per field type. Rows are found by their position in kRows, not by Code. The codes are
// not ascending: 2000 and 2001 sit between 21 and 22, so the table order must match the
// enumeration exactly.
struct FeldTypRow {
    // The numeric RM2 field index, unique across the table, so TypFromIndex can find a single row
    // for it.
    int Code;
    const char16_t* FixedName;  // the German text; the only text of a fixed name
    std::optional<TkvLanguageItems_Vyn6> Item;  // text-table entry, none for fixed names
    // Which side knows the type: offBoth, offRm2Only or offTj9Only. The Is*Typ tests and all the
    // RM2/TJ9 conversions decide on this value alone.
    TvynxOrderOptionsFormat Format;
    // The TJ9 catalogue enumerator. Every offRm2Only row holds oropNone here. Two RM2 codes can
    // share one value: 20 and 22 both map to oropINTERPUPILLARY_DISTANCE.
    TB2BCatalogOrderOptionsEnum Tj9;
};

// Generated once from the table of field types; keep the order of the enumeration.
const std::array<FeldTypRow, TvynxOrderOptionsFeldTypCount> kRows = {{
    {0, u"Nicht gef\u00FCllt", TkvLanguageItems_Vyn6::vyn6Lng000_boNichtgefuellt, offBoth, oropNone},
    {10, u"HSA-Korrektur", TkvLanguageItems_Vyn6::vyn6Lng000_boHSAKorrektur, offBoth, oropBACK_VERTEX_DISTANCE},
    {11, u"HSA-Refraktion", TkvLanguageItems_Vyn6::vyn6Lng000_boHSARefraktion, offBoth, oropBACK_VERTEX_DISTANCE_REFRACTION},
    {20, u"Normal PD", TkvLanguageItems_Vyn6::vyn6Lng000_boNormalPD, offBoth, oropINTERPUPILLARY_DISTANCE},
    {21, u"Einschleif PD", TkvLanguageItems_Vyn6::vyn6Lng000_boEinschleifPD, offRm2Only, oropNone},
    {2000, u"MONOCUOLAR_CENTRATION_DISTANCE_FAR", std::nullopt, offTj9Only, oropMONOCUOLAR_CENTRATION_DISTANCE_FAR},
    {2001, u"MONOCUOLAR_CENTRATION_DISTANCE_NEAR", std::nullopt, offTj9Only, oropMONOCUOLAR_CENTRATION_DISTANCE_NEAR},
    {22, u"Einzel PD", TkvLanguageItems_Vyn6::vyn6Lng000_boEinzelPD, offBoth, oropINTERPUPILLARY_DISTANCE},
    {23, u"Zylinder-Achse (Graduellfarben,Polarisierend)", TkvLanguageItems_Vyn6::vyn6Lng000_boZylinderAchse, offBoth, oropAXIS_GRADIENT_COLOR},
    {25, u"Refraktion Ferne", TkvLanguageItems_Vyn6::vyn6Lng000_boRefraktionFerne, offBoth, oropREFRACTION_FAR},
    {26, u"Refraktion N\u00E4he", TkvLanguageItems_Vyn6::vyn6Lng000_boRefraktionNaehe, offBoth, oropREFRACTION_NEAR},
    {30, u"Fassungsvorneigung (Grad/mm)", TkvLanguageItems_Vyn6::vyn6Lng000_boFassungsvorneigungGradmm, offRm2Only, oropNone},
    {31, u"Fassungsvorneigung (Grad)", TkvLanguageItems_Vyn6::vyn6Lng000_boFassungsvorneigungGrad, offBoth, oropPANTOSCOPIC_ANGLE_DEG},
    {32, u"Fassungsvorneigung (mm)", TkvLanguageItems_Vyn6::vyn6Lng000_boFassungsvorneigungmm, offBoth, oropPANTOSCOPIC_ANGLE_MM},
    {40, u"Fassungsscheibenwinkel", TkvLanguageItems_Vyn6::vyn6Lng000_boFassungsscheibenwinkel, offBoth, oropFRAME_WRAP_ANGLE},
    {42, u"Basiskurve Wert", TkvLanguageItems_Vyn6::vyn6Lng000_boBasiskurveWert, offBoth, oropBASE_CURVE},
    {43, u"Basiskurve flach/steil", TkvLanguageItems_Vyn6::vyn6Lng000_boBasiskurveFlachSteil, offRm2Only, oropNone},
    {2010, u"BASE_CURVE_FLAT", std::nullopt, offTj9Only, oropBASE_CURVE_FLAT},
    {2011, u"BASE_CURVE_MORE_CURVED", std::nullopt, offTj9Only, oropBASE_CURVE_MORE_CURVED},
    {44, u"Basiskurve Musterscheibe", TkvLanguageItems_Vyn6::vyn6Lng000_boBasiskurveMusterscheibe, offBoth, oropBASE_CURVE_DEMO_LENS},
    {50, u"Boxbreite", TkvLanguageItems_Vyn6::vyn6Lng000_boBoxBreite, offBoth, oropBOX_WIDTH},
    {51, u"Boxhoehe", TkvLanguageItems_Vyn6::vyn6Lng000_boBoxHoehe, offBoth, oropBOX_HEIGHT},
    {52, u"AZG", TkvLanguageItems_Vyn6::vyn6Lng000_boAZG, offBoth, oropDISTANCE_BETWEEN_LENSES},
    {53, u"Einschleifh\u00F6he", TkvLanguageItems_Vyn6::vyn6Lng000_boEinschleifhoehe, offBoth, oropFITTING_HEIGHT},
    {65, u"Inset", TkvLanguageItems_Vyn6::vyn6Lng000_boInset, offBoth, oropINSET},
    {70, u"Kopfneigung", TkvLanguageItems_Vyn6::vyn6Lng000_boKopfneigung, offBoth, oropHEAD_TILT},
    {71, u"Kopfneigung (gering/mittel/stark)", TkvLanguageItems_Vyn6::vyn6Lng000_boKopfneigungGeringMittelStark, offBoth, oropHEAD_TILT_MAGNITUDE},
    {72, u"Kopfdrehwinkel", TkvLanguageItems_Vyn6::vyn6Lng000_boKopfdrehwinkel, offBoth, oropHEAD_CAPE},
    {74, u"Augendrehpunktabstand b'", TkvLanguageItems_Vyn6::vyn6Lng000_boAugendrehpunktAbstandBStrich, offBoth, oropEYE_ROTATION_CENTER_DISTANCE_FRAME},
    {75, u"Augendrehpunktabstand Z'", TkvLanguageItems_Vyn6::vyn6Lng000_boAugendrehpunktAbstandZStrich, offBoth, oropEYE_ROTATION_CENTER_DISTANCE_CORNEA},
    {80, u"Vorname Kunde", TkvLanguageItems_Vyn6::vyn6Lng000_boVornameKunde, offBoth, oropFIRST_NAME},
    {81, u"Nachname Kunde", TkvLanguageItems_Vyn6::vyn6Lng000_boNachnameKunde, offBoth, oropLAST_NAME},
    {83, u"Geburtsdatum", std::nullopt, offBoth, oropBIRTHDATE},
    {85, u"Craftsmanmode", std::nullopt, offBoth, oropCRAFTSMANMODE},
    {100, u"Pr\u00E4ferenz", TkvLanguageItems_Vyn6::vyn6Lng000_boPraeferenz, offRm2Only, oropNone},
    {103, u"dominates Auge", std::nullopt, offBoth, oropDOMINANT_EYE},
    {110, u"Progressionsl\u00E4nge", TkvLanguageItems_Vyn6::vyn6Lng000_boProgressionslaenge, offBoth, oropPROGRESSION_LENGTH},
    {111, u"Progressionsl\u00E4nge (Framefit-Wert)", TkvLanguageItems_Vyn6::vyn6Lng000_boProgressionslaengeFrameFit, offBoth, oropPROGRESSION_LENGTH_FRAMEFIT},
    {112, u"Progressionsl\u00E4nge (Nah-Fern-Werte)", TkvLanguageItems_Vyn6::vyn6Lng000_boProgressionslaengeNahFernpunkte, offRm2Only, oropNone},
    {113, u"Progressionsl\u00E4nge (CCode-Werte)", TkvLanguageItems_Vyn6::vyn6Lng000_boProgressionslaengeCCodeWert, offBoth, oropPROGRESSION_LENGTH_CCODE},
    {120, u"HeadEyeMover-Quotient", TkvLanguageItems_Vyn6::vyn6Lng000_boHeadEyeMoverQuotient, offBoth, oropHEAD_EYEMOVER_QUOTIENT},
    {121, u"Stabilit\u00E4ts-Koeffizient", TkvLanguageItems_Vyn6::vyn6Lng000_boStabilitaetsKoeffizient, offBoth, oropSTABILITY_COEFFICIENT},
    {130, u"Additionsmessverfahren", TkvLanguageItems_Vyn6::vyn6Lng000_boAdditionsmessverfahren, offBoth, oropADDITION_REFRACTION_METHOD},
    {140, u"Grobform", TkvLanguageItems_Vyn6::vyn6Lng000_boGrobForm, offBoth, oropSHAPE_EXPLICIT},
    {141, u"Feinform", TkvLanguageItems_Vyn6::vyn6Lng000_boFeinForm, offBoth, oropSHAPE_TRACERDATA},
    {142, u"Form-Nr. Datenbank", TkvLanguageItems_Vyn6::vyn6Lng000_boFormNrDatenbank, offBoth, oropSHAPE_SHAPEID_CATALOG},
    {145, u"Randdicke", TkvLanguageItems_Vyn6::vyn6Lng000_boRanddicke, offBoth, oropTHICKNESS_EDGE},
    {146, u"Mittendicke", TkvLanguageItems_Vyn6::vyn6Lng000_boMittendicke, offBoth, oropTHICKNESS_CENTER},
    {147, u"Dicke am Bohrloch", TkvLanguageItems_Vyn6::vyn6Lng000_boDickeAmBohrloch, offBoth, oropTHICKNESS_DRILLHOLE},
    {160, u"Designtyp", TkvLanguageItems_Vyn6::vyn6Lng000_boDesignTyp, offBoth, oropDESIGNTYPE},
    {198, u"Brandingposition", TkvLanguageItems_Vyn6::vyn6Lng000_boBrandingposition, offRm2Only, oropNone},
    {2020, u"COLOR_NAME", std::nullopt, offTj9Only, oropCOLOR_NAME},
    {2025, u"REMARK", std::nullopt, offTj9Only, oropREMARK},
    {2030, u"BRANDING_POSITION_POLAR", std::nullopt, offTj9Only, oropBRANDING_POSITION_POLAR},
    {2031, u"BRANDING_POSITION_CARTESIAN", std::nullopt, offTj9Only, oropBRANDING_POSITION_CARTESIAN},
    {199, u"Banding", TkvLanguageItems_Vyn6::vyn6Lng000_boBranding, offBoth, oropBRANDING},
    {200, u"Gravurtext", TkvLanguageItems_Vyn6::vyn6Lng000_boGravurtext, offBoth, oropENGRAVING_TEXT},
    {201, u"Gravurbitmap", TkvLanguageItems_Vyn6::vyn6Lng000_boGravurBitmap, offRm2Only, oropNone},
    {202, u"Gravurposition", TkvLanguageItems_Vyn6::vyn6Lng000_boGravurposition, offRm2Only, oropNone},
    {203, u"Refraktionsabstand N\u00E4he", TkvLanguageItems_Vyn6::vyn6Lng000_boRefraktionsabstandNaehe, offBoth, oropREFRACTION_DISTANCE_NEAR},
    {204, u"Refraktionsabstand Ferne", TkvLanguageItems_Vyn6::vyn6Lng000_boRefraktionsabstandFerne, offRm2Only, oropNone},
    {205, u"Horizontale Dezentration", TkvLanguageItems_Vyn6::vyn6Lng000_boHorizontaleDezentration, offBoth, oropDECENTRATION_HORIZONTAL},
    {208, u"Berechnungsart Progressionsl\u00E4nge", TkvLanguageItems_Vyn6::vyn6Lng000_boBerechnungsartProgressionslaenge, offBoth, oropPROGRESSION_ZONE_CALCULATION_TYPE},
    {212, u"Hauptsehentfernung N\u00E4he", TkvLanguageItems_Vyn6::vyn6Lng000_boHauptsehentfernungNaehe, offBoth, oropOBJECT_DISTANCE_NEAR},
    {213, u"Designwert", TkvLanguageItems_Vyn6::vyn6Lng000_boDesignwert, offRm2Only, oropNone},
    {215, u"Designpunkt Ferne", TkvLanguageItems_Vyn6::vyn6Lng000_boDesignpunktFerne, offBoth, oropPROGRESSION_FAR_VISION_SHIFT_DISTANCE},
    {216, u"Designpunkt N\u00E4he", TkvLanguageItems_Vyn6::vyn6Lng000_boDesignpunktNaehe, offBoth, oropPROGRESSION_NEAR_VISION_SHIFT_DISTANCE},
    {217, u"Designpunkt Mitte", TkvLanguageItems_Vyn6::vyn6Lng000_boDesignpunktMitte, offBoth, oropPROGRESSION_MIDDLE_VISION_SHIFT_DISTANCE},
    {218, u"Arbeitsentfernung/Hauptsehentfernung Mitte", TkvLanguageItems_Vyn6::vyn6Lng000_boArbeitsentfernungHauptsehentfernungMitte, offBoth, oropOBJECT_DISTANCE_MIDDLE},
    {219, u"Arbeitsentfernung/Hauptsehentfernung Raum", TkvLanguageItems_Vyn6::vyn6Lng000_boArbeitsentfernungHauptsehentfernungRaum, offBoth, oropOBJECT_DISTANCE_FAR},
    {221, u"Designzahl Raum", TkvLanguageItems_Vyn6::vyn6Lng000_boDesignzahlRaum, offBoth, oropAPPLIANCE_WEIGHT_FAR_PERCENT},
    {222, u"Designzahl Mitte", TkvLanguageItems_Vyn6::vyn6Lng000_boDesignzahlMitte, offBoth, oropAPPLIANCE_WEIGHT_MIDDLE_PERCENT},
    {223, u"Designzahl Naehe", TkvLanguageItems_Vyn6::vyn6Lng000_boDesignzahlNaehe, offBoth, oropAPPLIANCE_WEIGHT_NEAR_PERCENT},
    {230, u"Wellenfrontoptimierung", TkvLanguageItems_Vyn6::vyn6Lng000_boWellenfrontoptimierung, offBoth, oropWAVEFRONTOPTIMISATION},
    {240, u"H\u00E4ndigkeit", TkvLanguageItems_Vyn6::vyn6Lng000_boHaendigkeit, offBoth, oropHANDEDNESS},
    {250, u"ThinningPrismAutoType", TkvLanguageItems_Vyn6::vyn6Lng000_boThinningPrismAutoType, offBoth, oropTHINNINGPRISM_AUTO},
    {251, u"ThinningPrismValue", TkvLanguageItems_Vyn6::vyn6Lng000_boThinningPrismValue, offBoth, oropTHINNINGPRISM_VALUE},
    {260, u"Pupillendurchmesser", TkvLanguageItems_Vyn6::vyn6Lng000_boPupillendurchmesser, offBoth, oropPUPIL_DIAMETER},
    {261, u"Beleuchtungsst\u00E4rke", TkvLanguageItems_Vyn6::vyn6Lng000_boBeleuchtungsstaerke, offBoth, oropILLUMINANCE},
    {270, u"NVB", std::nullopt, offBoth, oropNEAR_VISION_BEHAVIOUR},
    {280, u"K\u00F6rpergr\u00F6sse", std::nullopt, offBoth, oropBODYHEIGHT},
    {290, u"Sensitivity Far Vision", std::nullopt, offBoth, oropSENSITIVITY_FARVISION},
    {291, u"Sensitivity Near Vision", std::nullopt, offBoth, oropSENSITIVITY_NEARVISION},
    {292, u"Sensitivity Previous Design", std::nullopt, offBoth, oropSENSITIVITY_PREVIOUSDESIGN},
    {300, u"Insurance Duration", std::nullopt, offBoth, oropINSURANCE_DURATION},
    {310, u"BIOMETRIC_AXIAL_LENGTH", std::nullopt, offBoth, oropBIOMETRIC_AXIAL_LENGTH},
    {311, u"BIOMETRIC_CENTRAL_CORNEA_THICKNESS", std::nullopt, offBoth, oropBIOMETRIC_CENTRAL_CORNEA_THICKNESS},
    {312, u"BIOMETRIC_ANTERIOR_CHAMBER_DEPTH", std::nullopt, offBoth, oropBIOMETRIC_ANTERIOR_CHAMBER_DEPTH},
    {313, u"BIOMETRIC_CRYSTALLINE_LENS_THICKNESS", std::nullopt, offBoth, oropBIOMETRIC_CRYSTALLINE_LENS_THICKNESS},
    {320, u"ADDITION2", std::nullopt, offBoth, oropADDITION2},
    {330, u"ATORIC_OPTIMISATION", std::nullopt, offBoth, oropATORIC_OPTIMISATION},
    {900, u"ooftFeld900", std::nullopt, offRm2Only, oropNone},
    {901, u"ooftFeld901", std::nullopt, offRm2Only, oropNone},
    {902, u"ooftFeld902", std::nullopt, offRm2Only, oropNone},
    {903, u"ooftFeld903", std::nullopt, offRm2Only, oropNone},
    {904, u"ooftFeld904", std::nullopt, offRm2Only, oropNone},
    {905, u"ooftFeld905", std::nullopt, offRm2Only, oropNone},
    {906, u"ooftFeld906", std::nullopt, offRm2Only, oropNone},
    {907, u"ooftFeld907", std::nullopt, offRm2Only, oropNone},
    {908, u"ooftFeld908", std::nullopt, offRm2Only, oropNone},
    {909, u"ooftFeld909", std::nullopt, offRm2Only, oropNone},
    {910, u"ooftFeld910", std::nullopt, offRm2Only, oropNone},
    {911, u"ooftFeld911", std::nullopt, offRm2Only, oropNone},
    {912, u"ooftFeld912", std::nullopt, offRm2Only, oropNone},
    {913, u"ooftFeld913", std::nullopt, offRm2Only, oropNone},
    {914, u"ooftFeld914", std::nullopt, offRm2Only, oropNone},
    {915, u"ooftFeld915", std::nullopt, offRm2Only, oropNone},
    {916, u"ooftFeld916", std::nullopt, offRm2Only, oropNone},
    {917, u"ooftFeld917", std::nullopt, offRm2Only, oropNone},
    {918, u"ooftFeld918", std::nullopt, offRm2Only, oropNone},
    {919, u"ooftFeld919", std::nullopt, offRm2Only, oropNone},
    {920, u"ooftFeld920", std::nullopt, offRm2Only, oropNone},
    {921, u"ooftFeld921", std::nullopt, offRm2Only, oropNone},
    {922, u"ooftFeld922", std::nullopt, offRm2Only, oropNone},
    {923, u"ooftFeld923", std::nullopt, offRm2Only, oropNone},
    {924, u"ooftFeld924", std::nullopt, offRm2Only, oropNone},
    {925, u"ooftFeld925", std::nullopt, offRm2Only, oropNone},
    {926, u"ooftFeld926", std::nullopt, offRm2Only, oropNone},
    {927, u"ooftFeld927", std::nullopt, offRm2Only, oropNone},
    {928, u"ooftFeld928", std::nullopt, offRm2Only, oropNone},
    {929, u"ooftFeld929", std::nullopt, offRm2Only, oropNone},
    {930, u"ooftFeld930", std::nullopt, offRm2Only, oropNone},
    {931, u"ooftFeld931", std::nullopt, offRm2Only, oropNone},
    {932, u"ooftFeld932", std::nullopt, offRm2Only, oropNone},
    {933, u"ooftFeld933", std::nullopt, offRm2Only, oropNone},
    {934, u"ooftFeld934", std::nullopt, offRm2Only, oropNone},
    {935, u"ooftFeld935", std::nullopt, offRm2Only, oropNone},
    {936, u"ooftFeld936", std::nullopt, offRm2Only, oropNone},
    {937, u"ooftFeld937", std::nullopt, offRm2Only, oropNone},
    {938, u"ooftFeld938", std::nullopt, offRm2Only, oropNone},
    {939, u"ooftFeld939", std::nullopt, offRm2Only, oropNone},
    {940, u"ooftFeld940", std::nullopt, offRm2Only, oropNone},
    {941, u"ooftFeld941", std::nullopt, offRm2Only, oropNone},
    {942, u"ooftFeld942", std::nullopt, offRm2Only, oropNone},
    {943, u"ooftFeld943", std::nullopt, offRm2Only, oropNone},
    {944, u"ooftFeld944", std::nullopt, offRm2Only, oropNone},
    {945, u"ooftFeld945", std::nullopt, offRm2Only, oropNone},
    {946, u"ooftFeld946", std::nullopt, offRm2Only, oropNone},
    {947, u"ooftFeld947", std::nullopt, offRm2Only, oropNone},
    {948, u"ooftFeld948", std::nullopt, offRm2Only, oropNone},
    {949, u"ooftFeld949", std::nullopt, offRm2Only, oropNone},
}};

// The unsigned cast also rejects negative enumerator values, because they wrap to huge numbers.
// This makes one comparison cover both ends of the range.
bool InRange(TvynxOrderOptionsFeldTypEnum aTyp)
{
    return unsigned(aTyp) < unsigned(TvynxOrderOptionsFeldTypCount);
}

// aRoutine names the public caller, so an out-of-range type is reported under that caller's name
// rather than under Row.
const FeldTypRow& Row(TvynxOrderOptionsFeldTypEnum aTyp, const char* aRoutine)
{
    if (!InRange(aTyp))
        RaiseUnhandledCaseItem(QString::fromLatin1(aRoutine), QStringLiteral("aTyp"));
    return kRows[std::size_t(aTyp)];
}

// Left-pads the decimal form with zeros to at least three characters, for example 20 gives "020"
// and 5 gives "005". Longer codes such as 2000 stay unchanged.
QString IntToMin3Digits(int aValue)
{
    QString s = QString::number(aValue);
    while (s.size() < 3)
        s.prepend(QLatin1Char('0'));
    return s;
}

} // namespace

// Encodes a priority as its numeric code: 1, 5, 6 or 8. oopNone, and any value outside the listed
// cases, falls through to 0.
int vynxOrderOptionsRm2PrioCode(TvynxOrderOptionsRm2PrioEnum aPrio)
{
    switch (aPrio) {
    case oopTelFaxMuss: return 1;
    case oopTelFaxDFUEMuss: return 5;
    case oopDFUEMuss: return 6;
    case oopTelFaxDFUEKann: return 8;
    case oopNone: break;
    }
    return 0;
}

// The inverse of vynxOrderOptionsRm2PrioCode. Any code other than 1, 5, 6 or 8, including 0, gives
// oopNone, so every code/enum pair round-trips.
TvynxOrderOptionsRm2PrioEnum vynxOrderOptionsRm2PrioFromCode(int aCode)
{
    switch (aCode) {
    case 1: return oopTelFaxMuss;
    case 5: return oopTelFaxDFUEMuss;
    case 6: return oopDFUEMuss;
    case 8: return oopTelFaxDFUEKann;
    default: return oopNone;
    }
}

// Returns the row's RM2 code, for example "Normal PD" gives 20 and the TJ9-only "BASE_CURVE_FLAT"
// gives 2010.
int TvynxOrderOptionsFeldTyp::IndexFromTyp(TvynxOrderOptionsFeldTypEnum aTyp)
{
    return Row(aTyp, "TvynxOrderOptionsFeldTyp.IndexFromTyp").Code;
}

// Reverse of IndexFromTyp. Codes that match no row give ooftNichtgefuellt rather than an error.
TvynxOrderOptionsFeldTypEnum TvynxOrderOptionsFeldTyp::TypFromIndex(int aIndex)
{
    // Code 82 has no row of its own and is read as the engraving text, whose row code is 200. So
    // TypFromIndex(82) followed by IndexFromTyp yields 200, not 82.
    if (aIndex == 82)
        return ooftGravurtext;
    // Linear scan in table order. Since each code appears once, the first match is the only one,
    // and its position is the enumerator value.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].Code == aIndex)
            return TvynxOrderOptionsFeldTypEnum(i);
    return ooftNichtgefuellt;
}

// The text-table entry wins when the row has one. Rows without one, such as the TJ9-only schema
// names or the numbered 900..949 fields, return their fixed text unchanged.
QString TvynxOrderOptionsFeldTyp::NameFromTyp(TvynxOrderOptionsFeldTypEnum aTyp)
{
    const FeldTypRow& r = Row(aTyp, "TvynxOrderOptionsFeldTyp.NameFromTyp");
    if (r.Item)
        return kvLanguageDataVyn6::Text(*r.Item);
    return QString::fromUtf16(r.FixedName);
}

TvynxOrderOptionsFormat TvynxOrderOptionsFeldTyp::FormatFromTyp(TvynxOrderOptionsFeldTypEnum aTyp)
{
    return Row(aTyp, "TvynxOrderOptionsFeldTyp.FormatFromTyp").Format;
}

// True for offBoth and offRm2Only rows, so only TJ9-only types are excluded.
bool TvynxOrderOptionsFeldTyp::IsRm2Typ(TvynxOrderOptionsFeldTypEnum aTyp)
{
    return FormatFromTyp(aTyp) != offTj9Only;
}

// True for offBoth and offTj9Only rows, so only RM2-only types are excluded.
bool TvynxOrderOptionsFeldTyp::IsTj9Typ(TvynxOrderOptionsFeldTypEnum aTyp)
{
    return FormatFromTyp(aTyp) != offRm2Only;
}

// Gives the RM2 code as plain decimal text, for example "11" for "HSA-Refraktion". A TJ9-only type
// has no RM2 code.
QString TvynxOrderOptionsFeldTyp::Rm2IndexStrFromTyp(TvynxOrderOptionsFeldTypEnum aTyp,
                                                     bool aRaiseOnError)
{
    const FeldTypRow& r = Row(aTyp, "TvynxOrderOptionsFeldTyp.Rm2IndexStrFromTyp");
    // With aRaiseOnError false, a TJ9-only type quietly yields an empty string, which callers can
    // test for instead of handling an exception.
    if (r.Format == offTj9Only) {
        if (aRaiseOnError)
            RaiseKvException(QStringLiteral("TvynxOrderOptionsFeldTyp.Rm2IndexStrFromTyp"),
                             QStringLiteral("RM2-OrderOption Vorraussetzung: Index:")
                                 + QString::number(r.Code));
        return QString();
    }
    return QString::number(r.Code);
}

// Same availability rule as Rm2IndexStrFromTyp, but the result also carries the name for display.
QString TvynxOrderOptionsFeldTyp::Rm2IndexStrNameFromTyp(TvynxOrderOptionsFeldTypEnum aTyp,
                                                         bool aRaiseOnError)
{
    const FeldTypRow& r = Row(aTyp, "TvynxOrderOptionsFeldTyp.Rm2IndexStrNameFromTyp");
    if (r.Format == offTj9Only) {
        if (aRaiseOnError)
            RaiseKvException(QStringLiteral("TvynxOrderOptionsFeldTyp.Rm2IndexStrNameFromTyp"),
                             QStringLiteral("RM2-OrderOption Vorraussetzung: Index:")
                                 + QString::number(r.Code));
        return QString();
    }
    // The code is padded to three digits before the name is added, for example code 20 gives "020:
    // " followed by the name from NameFromTyp. The four-digit codes are not cut.
    return IntToMin3Digits(r.Code) + QStringLiteral(": ") + NameFromTyp(aTyp);
}

// Returns the TJ9 enumerator for the type. Unlike the name and index helpers, this one has no
// quiet mode: RM2-only types are always reported.
TB2BCatalogOrderOptionsEnum
TvynxOrderOptionsFeldTyp::B2BCatalogOrderOptionsFromTyp(TvynxOrderOptionsFeldTypEnum aTyp)
{
    const FeldTypRow& r = Row(aTyp, "TvynxOrderOptionsFeldTyp.B2BCatalogOrderOptionsFromTyp");
    // Only offRm2Only is rejected here. The "Nicht gefüllt" row is offBoth, so it passes and
    // yields oropNone.
    if (r.Format == offRm2Only)
        RaiseKvException(QStringLiteral("TvynxOrderOptionsFeldTyp.B2BCatalogOrderOptionsFromTyp"),
                         QStringLiteral("RM2-Orderoption nicht in TJ9 verf\u00FCgbar"));
    return r.Tj9;
}

// Gives the TJ9 schema name of the type. The text comes from the catalogue enumerator's helper,
// not from the row's own name.
QString TvynxOrderOptionsFeldTyp::TJ9NameFromTyp(TvynxOrderOptionsFeldTypEnum aTyp,
                                                 bool aRaiseOnError)
{
    const FeldTypRow& r = Row(aTyp, "TvynxOrderOptionsFeldTyp.TJ9NameFromTyp");
    if (r.Format == offRm2Only) {
        if (aRaiseOnError)
            RaiseKvException(QStringLiteral("TvynxOrderOptionsFeldTyp.TJ9NameFromTyp"),
                             QStringLiteral("TJ9-OrderOption Vorraussetzung: Index:")
                                 + QString::number(r.Code));
        return QString();
    }
    // Because 20 and 22 share a TJ9 enumerator, "Normal PD" and "Einzel PD" both give the same
    // schema name.
    return TB2BCatalogOrderOptionsEnumHelper::SchemaStringFromType(r.Tj9);
}

// Names come out in enumeration order, as produced by SetAsArray, not in RM2 code order. For
// example, the set {"Einzel PD", "MONOCUOLAR_CENTRATION_DISTANCE_FAR"} lists the far distance
// first (ordinal 5 before 7).
QStringList TvynxOrderOptionsFeldTyp::SetAsStringArray(const TvynxOrderOptionsFeldTypSet& aSet)
{
    QStringList result;
    for (TvynxOrderOptionsFeldTypEnum t : SetAsArray(aSet))
        result.append(NameFromTyp(t));
    return result;
}

// Visits every ordinal from 0 to TvynxOrderOptionsFeldTypCount - 1 and keeps the members, so the
// array is ascending and holds no duplicates. An empty set gives an empty array.
TvynxOrderOptionsFeldTypArray TvynxOrderOptionsFeldTyp::SetAsArray(const TvynxOrderOptionsFeldTypSet& aSet)
{
    TvynxOrderOptionsFeldTypArray result;
    for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i)
        if (aSet.Contains(TvynxOrderOptionsFeldTypEnum(i)))
            result.append(TvynxOrderOptionsFeldTypEnum(i));
    return result;
}

// Keeps the array's own order and any repeated entries, unlike the set-based helpers. An empty
// array gives an empty string.
QString TvynxOrderOptionsFeldTyp::ArrayAsString(const TvynxOrderOptionsFeldTypArray& aArray,
                                                const QString& aSeparator)
{
    QStringList names;
    for (TvynxOrderOptionsFeldTypEnum t : aArray)
        names.append(NameFromTyp(t));
    return names.join(aSeparator);
}

// Ordered by enumeration, with the caller's separator. SetAsCommaText gives the same text as this
// with ", ".
QString TvynxOrderOptionsFeldTyp::SetAsString(const TvynxOrderOptionsFeldTypSet& aSet,
                                              const QString& aSeparator)
{
    return ArrayAsString(SetAsArray(aSet), aSeparator);
}

// Builds the list of names first and joins them afterwards, so a single-member set gives just that
// name with no separator.
QString TvynxOrderOptionsFeldTyp::SetAsCommaText(const TvynxOrderOptionsFeldTypSet& aSet)
{
    return SetAsStringArray(aSet).join(QStringLiteral(", "));
}

void Tvyn6OrderOptionsFeldTypRm2MussKannRec::Clear()
{
    Muss.Clear();
    Kann.Clear();
}

// Drops the "not filled" placeholder from both the mandatory and the optional set, so it is never
// counted as a real field. The other members stay.
void Tvyn6OrderOptionsFeldTypRm2MussKannRec::RemoveooftNichtgefuellt()
{
    Muss.Exclude(ooftNichtgefuellt);
    Kann.Exclude(ooftNichtgefuellt);
}

// The union of mandatory and optional types. A type present in both appears once.
TvynxOrderOptionsFeldTypSet Tvyn6OrderOptionsFeldTypRm2MussKannRec::MussKann() const
{
    return Muss | Kann;
}

// Merges two records set by set: Muss with Muss and Kann with Kann. A type that is mandatory in
// one record and optional in the other therefore ends up in both sets of the result.
Tvyn6OrderOptionsFeldTypRm2MussKannRec
Tvyn6OrderOptionsFeldTypRm2MussKannRec::operator+(const Tvyn6OrderOptionsFeldTypRm2MussKannRec& aOther) const
{
    Tvyn6OrderOptionsFeldTypRm2MussKannRec r;
    r.Muss = Muss | aOther.Muss;
    r.Kann = Kann | aOther.Kann;
    return r;
}
