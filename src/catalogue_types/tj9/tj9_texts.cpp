// Compiled texts of the TJ9 catalogue values' text table.

#include "catalogue_types/tj9/tj9_texts.h"

#include <iterator>

namespace {

// Counts the items from Tj9Lng_ErsterEintrag to Tj9Lng_LetzterEintrag inclusive. The name list,
// the German column and the last enumerator are all checked against it at compile time. Adding or
// removing an item therefore means changing this number, kItemNames, kDe and the enum together;
// leaving out any one of them stops the build.
constexpr int kItemCount = 215;

// Item names as narrow strings in the order of the enumerators, with the two bracketing entries at
// index 0 and index 214. Positions are kept by hand. The checks below cover only the length and
// the last enumerator, so an exchange of two names in the middle still compiles.
constexpr const char* kItemNames[] = {
    "Tj9Lng_ErsterEintrag",
    "Tj9Lng_arNONE",
    "Tj9Lng_arSINGLE",
    "Tj9Lng_arMULTIPLE",
    "Tj9Lng_arSUPER",
    "Tj9Lng_arBACK",
    "Tj9Lng_bsalFALSE",
    "Tj9Lng_bsalTRUE",
    "Tj9Lng_bsalSAME_AS_LENS",
    "Tj9Lng_brSTANDARD",
    "Tj9Lng_brBRAND",
    "Tj9Lng_brECO",
    "Tj9Lng_brfoSAME_AS_LENS",
    "Tj9Lng_brfoSTANDARD",
    "Tj9Lng_brfoBRAND",
    "Tj9Lng_brfoECO",
    "Tj9Lng_cltNONE",
    "Tj9Lng_cltNORMAL",
    "Tj9Lng_cltSUPER",
    "Tj9Lng_cotNone",
    "Tj9Lng_cotFILTER",
    "Tj9Lng_cotCOLOR",
    "Tj9Lng_cotGRADIENT_SINGLE",
    "Tj9Lng_cotGRADIENT_DOUBLE",
    "Tj9Lng_cotGRADIENT_TRIPLE",
    "Tj9Lng_cotINDIVIDUAL_FILTER",
    "Tj9Lng_cotINDIVIDUAL_COLOR",
    "Tj9Lng_cotINDIVIDUAL_GRADIENT_SINGLE",
    "Tj9Lng_cotINDIVIDUAL_GRADIENT_DOUBLE",
    "Tj9Lng_cotINDIVIDUAL_GRADIENT_TRIPLE",
    "Tj9Lng_cotSAMPLE_COLOR",
    "Tj9Lng_cotSAMPLE_GRADIENT",
    "Tj9Lng_ctORDER",
    "Tj9Lng_ctMARKETING",
    "Tj9Lng_ctTRAINING",
    "Tj9Lng_ctINSTRUMENTS",
    "Tj9Lng_ctFITTING",
    "Tj9Lng_ctLOGISTICS",
    "Tj9Lng_ctTECHNICALSUPPORT",
    "Tj9Lng_ctACCOUNTING",
    "Tj9Lng_dflSAME_AS_LENS",
    "Tj9Lng_ftSINGLEVISION",
    "Tj9Lng_ftSINGLEVISIONEXTENDED",
    "Tj9Lng_ftBIFOCALS",
    "Tj9Lng_ftTRIFOCALS",
    "Tj9Lng_ftPROGRESSIVE",
    "Tj9Lng_ftOFFICE",
    "Tj9Lng_gdMAIN",
    "Tj9Lng_gdZERO",
    "Tj9Lng_htNONE",
    "Tj9Lng_htNORMAL",
    "Tj9Lng_htSUPER",
    "Tj9Lng_itTECHNICAL",
    "Tj9Lng_itMARKETING",
    "Tj9Lng_itORDER",
    "Tj9Lng_itDELIVERY",
    "Tj9Lng_itDELIVERYRANGE",
    "Tj9Lng_itMEDICALLAW",
    "Tj9Lng_itPRODUCTPICTURE",
    "Tj9Lng_matGLASS",
    "Tj9Lng_matPLASTIC",
    "Tj9Lng_matPOLYCARBONATE",
    "Tj9Lng_matTRIVEX",
    "Tj9Lng_mtFAR",
    "Tj9Lng_mtNEAR",
    "Tj9Lng_nptCURVED",
    "Tj9Lng_nptSTRAIGHT",
    "Tj9Lng_nptPANTO",
    "Tj9Lng_nptROUND",
    "Tj9Lng_nptEXECUTIVE",
    "Tj9Lng_ocaREPLACE",
    "Tj9Lng_ocaSUGGESTION",
    "Tj9Lng_oropBACK_VERTEX_DISTANCE",
    "Tj9Lng_oropBACK_VERTEX_DISTANCE_REFRACTION",
    "Tj9Lng_oropINTERPUPILLARY_DISTANCE",
    "Tj9Lng_oropAXIS_GRADIENT_COLOR",
    "Tj9Lng_oropMONOCUOLAR_CENTRATION_DISTANCE_FAR",
    "Tj9Lng_oropMONOCUOLAR_CENTRATION_DISTANCE_NEAR",
    "Tj9Lng_oropREFRACTION_FAR",
    "Tj9Lng_oropREFRACTION_NEAR",
    "Tj9Lng_oropPANTOSCOPIC_ANGLE_DEG",
    "Tj9Lng_oropPANTOSCOPIC_ANGLE_MM",
    "Tj9Lng_oropFRAME_WRAP_ANGLE",
    "Tj9Lng_oropBASE_CURVE",
    "Tj9Lng_oropBASE_CURVE_FLAT",
    "Tj9Lng_oropBASE_CURVE_MORE_CURVED",
    "Tj9Lng_oropBASE_CURVE_DEMO_LENS",
    "Tj9Lng_oropBOX_WIDTH",
    "Tj9Lng_oropBOX_HEIGHT",
    "Tj9Lng_oropDISTANCE_BETWEEN_LENSES",
    "Tj9Lng_oropFITTING_HEIGHT",
    "Tj9Lng_oropINSET",
    "Tj9Lng_oropHEAD_TILT",
    "Tj9Lng_oropHEAD_TILT_MAGNITUDE",
    "Tj9Lng_oropHEAD_CAPE",
    "Tj9Lng_oropEYE_ROTATION_CENTER_DISTANCE_FRAME",
    "Tj9Lng_oropEYE_ROTATION_CENTER_DISTANCE_CORNEA",
    "Tj9Lng_oropFIRST_NAME",
    "Tj9Lng_oropLAST_NAME",
    "Tj9Lng_oropBIRTHDATE",
    "Tj9Lng_oropCRAFTSMANMODE",
    "Tj9Lng_oropAPPLIANCE_WEIGHT",
    "Tj9Lng_oropAPPLIANCE_WEIGHT_FAR_PERCENT",
    "Tj9Lng_oropAPPLIANCE_WEIGHT_MIDDLE_PERCENT",
    "Tj9Lng_oropAPPLIANCE_WEIGHT_NEAR_PERCENT",
    "Tj9Lng_oropDOMINANT_EYE",
    "Tj9Lng_oropPROGRESSION_LENGTH",
    "Tj9Lng_oropPROGRESSION_LENGTH_FRAMEFIT",
    "Tj9Lng_oropPROGRESSION_LENGTH_CCODE",
    "Tj9Lng_oropPROGRESSION_FAR_VISION_SHIFT_DISTANCE",
    "Tj9Lng_oropPROGRESSION_MIDDLE_VISION_SHIFT_DISTANCE",
    "Tj9Lng_oropPROGRESSION_NEAR_VISION_SHIFT_DISTANCE",
    "Tj9Lng_oropHEAD_EYEMOVER_QUOTIENT",
    "Tj9Lng_oropSTABILITY_COEFFICIENT",
    "Tj9Lng_oropADDITION_REFRACTION_METHOD",
    "Tj9Lng_oropSHAPE_EXPLICIT",
    "Tj9Lng_oropSHAPE_TRACERDATA",
    "Tj9Lng_oropSHAPE_SHAPEID_CATALOG",
    "Tj9Lng_oropTHICKNESS_EDGE",
    "Tj9Lng_oropTHICKNESS_CENTER",
    "Tj9Lng_oropTHICKNESS_DRILLHOLE",
    "Tj9Lng_oropDESIGNTYPE",
    "Tj9Lng_oropBRANDING",
    "Tj9Lng_oropBRANDING_POSITION_POLAR",
    "Tj9Lng_oropBRANDING_POSITION_CARTESIAN",
    "Tj9Lng_oropENGRAVING_TEXT",
    "Tj9Lng_oropREFRACTION_DISTANCE_NEAR",
    "Tj9Lng_oropDECENTRATION_HORIZONTAL",
    "Tj9Lng_oropPROGRESSION_ZONE_CALCULATION_TYPE",
    "Tj9Lng_oropOBJECT_DISTANCE_NEAR",
    "Tj9Lng_oropOBJECT_DISTANCE_MIDDLE",
    "Tj9Lng_oropOBJECT_DISTANCE_FAR",
    "Tj9Lng_oropWAVEFRONTOPTIMISATION",
    "Tj9Lng_oropHANDEDNESS",
    "Tj9Lng_oropTHINNINGPRISM_AUTO",
    "Tj9Lng_oropTHINNINGPRISM_VALUE",
    "Tj9Lng_oropCOLOR_NAME",
    "Tj9Lng_oropREMARK",
    "Tj9Lng_oropPUPIL_DIAMETER",
    "Tj9Lng_oropILLUMINANCE",
    "Tj9Lng_oropNEAR_VISION_BEHAVIOUR",
    "Tj9Lng_oropBODYHEIGHT",
    "Tj9Lng_oropSENSITIVITY_FARVISION",
    "Tj9Lng_oropSENSITIVITY_NEARVISION",
    "Tj9Lng_oropSENSITIVITY_PREVIOUSDESIGN",
    "Tj9Lng_oropINSURANCE_DURATION",
    "Tj9Lng_ostMANDATORY",
    "Tj9Lng_ostOPTIONAL",
    "Tj9Lng_ostNOT_ALLOWED",
    "Tj9Lng_ptPURCHASEPRICE",
    "Tj9Lng_ptRECOM_SELLINGPRICE",
    "Tj9Lng_ptRECOM_SELLINGPRICE_WITH_INSURANCE",
    "Tj9Lng_ptRECOM_SELLINGPRICE_LEVEL1",
    "Tj9Lng_ptRECOM_SELLINGPRICE_LEVEL2",
    "Tj9Lng_ptBONUS_PURCHASEPRICE",
    "Tj9Lng_ptCALC_SELLINGPRICE",
    "Tj9Lng_ptCALC_SELLINGPRICE_MATERIAL",
    "Tj9Lng_ptCALC_SELLINGPRICE_MANUALPROCESSING",
    "Tj9Lng_ptCALC_SELLINGPRICE_LEVEL1",
    "Tj9Lng_ptCALC_SELLINGPRICE_LEVEL2",
    "Tj9Lng_ptOTHER_PURCHASEPRICE",
    "Tj9Lng_ptOTHER_SELLINGPRICE",
    "Tj9Lng_plfPDF",
    "Tj9Lng_plfXFDF",
    "Tj9Lng_rs1000",
    "Tj9Lng_rs0500",
    "Tj9Lng_rs0250",
    "Tj9Lng_rs0125",
    "Tj9Lng_rs0010",
    "Tj9Lng_edtNONE",
    "Tj9Lng_edtONSHAPE",
    "Tj9Lng_edtGIVENFRAME",
    "Tj9Lng_edtORDEREDFRAME",
    "Tj9Lng_sloYES",
    "Tj9Lng_sloNO",
    "Tj9Lng_sloVIRTUALLENS",
    "Tj9Lng_slofoSAME_AS_LENS",
    "Tj9Lng_slofoYES",
    "Tj9Lng_slofoNO",
    "Tj9Lng_slofoVIRTUALLENS",
    "Tj9Lng_sotEDITOR",
    "Tj9Lng_sotCALCULATOR",
    "Tj9Lng_sotCONVERTER",
    "Tj9Lng_sotMODIFIER",
    "Tj9Lng_sdtNO",
    "Tj9Lng_sdtSPECIALDIAMETERSTEP",
    "Tj9Lng_sdtOPTIMIZED_SHAPE",
    "Tj9Lng_sdiNO",
    "Tj9Lng_sdiYES",
    "Tj9Lng_sdiONLY_SMALLER_FOR_PLUSLENSES",
    "Tj9Lng_sttNO",
    "Tj9Lng_sttDEVIATING_THICKNESS",
    "Tj9Lng_sttTHICKNESSREDUCTIONSYSTEM",
    "Tj9Lng_trtNONE",
    "Tj9Lng_trtREDUCEWITHSHAPE",
    "Tj9Lng_trtREDUCEWITHSHAPETOROUND",
    "Tj9Lng_topoSPHERICAL",
    "Tj9Lng_topoASPHERIC",
    "Tj9Lng_topoBIASPHERIC",
    "Tj9Lng_topoFREEFORM",
    "Tj9Lng_tretNO_RESTRICTIONS",
    "Tj9Lng_tretNOT_FOR_TRAFFIC",
    "Tj9Lng_tretNOT_FOR_NIGHT_DRIVING",
    "Tj9Lng_tretDEPENDS_ON_THICKNESS_AND_COATING",
    "Tj9Lng_otpMANDATORY",
    "Tj9Lng_otpOPTIONAL",
    "Tj9Lng_pccNOT_SPECIFIED",
    "Tj9Lng_pccREQUIRED",
    "Tj9Lng_pccRECOMMENDED",
    "Tj9Lng_pccNOT_RECOMMENDED",
    "Tj9Lng_pccNOT_ALLOWED",
    "Tj9Lng_rcA",
    "Tj9Lng_rcB",
    "Tj9Lng_rcNO_REFUND",
    "Tj9Lng_LetzterEintrag",
};
// std::size yields the array length at compile time. With 216 names and kItemCount still at 215
// this assertion fails, and it fails just as well for a list one name short.
static_assert(std::size(kItemNames) == kItemCount);
// Requires Tj9Lng_LetzterEintrag to equal 214. If the enumerators take implicit values, adding one
// before it moves it to 215, which fails here until kItemCount is raised. That in turn forces the
// name list and the German column to grow by one.
static_assert(int(TkvLanguageItems_Tj9::Tj9Lng_LetzterEintrag) == kItemCount - 1);

// Ten language types with kvLtXX first; kColumns below has eight rows and none for kvLtXX or
// kvLtGr, so those two appear in this list without a text column here.
constexpr TkvLanguageType kLanguages[] = {kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt,
                                          kvLtHu, kvLtEs, kvLtNl, kvLtCz, kvLtGr};

// German: one entry per item in item order, nullptr where the item has no text.
constexpr const char16_t* kDe[] = {
    nullptr,  // Tj9Lng_ErsterEintrag
    u"NONE",  // Tj9Lng_arNONE
    u"SINGLE",  // Tj9Lng_arSINGLE
    u"MULTIPLE",  // Tj9Lng_arMULTIPLE
    u"SUPER",  // Tj9Lng_arSUPER
    u"BACK",  // Tj9Lng_arBACK
    u"FALSE",  // Tj9Lng_bsalFALSE
    u"TRUE",  // Tj9Lng_bsalTRUE
    u"SAME_AS_LENS",  // Tj9Lng_bsalSAME_AS_LENS
    u"STANDARD",  // Tj9Lng_brSTANDARD
    u"BRAND",  // Tj9Lng_brBRAND
    u"ECO",  // Tj9Lng_brECO
    u"SAME_AS_LENS",  // Tj9Lng_brfoSAME_AS_LENS
    u"STANDARD",  // Tj9Lng_brfoSTANDARD
    u"BRAND",  // Tj9Lng_brfoBRAND
    u"ECO",  // Tj9Lng_brfoECO
    u"NONE",  // Tj9Lng_cltNONE
    u"NORMAL",  // Tj9Lng_cltNORMAL
    u"SUPER",  // Tj9Lng_cltSUPER
    u"NoneXX",  // Tj9Lng_cotNone
    u"FILTER",  // Tj9Lng_cotFILTER
    u"COLOR",  // Tj9Lng_cotCOLOR
    u"GRADIENT_SINGLE",  // Tj9Lng_cotGRADIENT_SINGLE
    u"GRADIENT_DOUBLE",  // Tj9Lng_cotGRADIENT_DOUBLE
    u"GRADIENT_TRIPLE",  // Tj9Lng_cotGRADIENT_TRIPLE
    u"INDIVIDUAL_FILTER",  // Tj9Lng_cotINDIVIDUAL_FILTER
    u"INDIVIDUAL_COLOR",  // Tj9Lng_cotINDIVIDUAL_COLOR
    u"INDIVIDUAL_GRADIENT_SINGLE",  // Tj9Lng_cotINDIVIDUAL_GRADIENT_SINGLE
    u"INDIVIDUAL_GRADIENT_DOUBLE",  // Tj9Lng_cotINDIVIDUAL_GRADIENT_DOUBLE
    u"INDIVIDUAL_GRADIENT_TRIPLE",  // Tj9Lng_cotINDIVIDUAL_GRADIENT_TRIPLE
    u"SAMPLE_COLOR",  // Tj9Lng_cotSAMPLE_COLOR
    u"SAMPLE_GRADIENT",  // Tj9Lng_cotSAMPLE_GRADIENT
    u"ORDER",  // Tj9Lng_ctORDER
    u"MARKETING",  // Tj9Lng_ctMARKETING
    u"TRAINING",  // Tj9Lng_ctTRAINING
    u"INSTRUMENTS",  // Tj9Lng_ctINSTRUMENTS
    u"FITTING",  // Tj9Lng_ctFITTING
    u"LOGISTICS",  // Tj9Lng_ctLOGISTICS
    u"TECHNICALSUPPORT",  // Tj9Lng_ctTECHNICALSUPPORT
    u"ACCOUNTING",  // Tj9Lng_ctACCOUNTING
    u"SAME_AS_LENS",  // Tj9Lng_dflSAME_AS_LENS
    u"Einstärken",  // Tj9Lng_ftSINGLEVISION
    u"Einstärken erweitert",  // Tj9Lng_ftSINGLEVISIONEXTENDED
    u"Bifocal",  // Tj9Lng_ftBIFOCALS
    u"Trifocal",  // Tj9Lng_ftTRIFOCALS
    u"Gleitsicht",  // Tj9Lng_ftPROGRESSIVE
    u"Office",  // Tj9Lng_ftOFFICE
    u"MAIN",  // Tj9Lng_gdMAIN
    u"ZERO",  // Tj9Lng_gdZERO
    u"NONE",  // Tj9Lng_htNONE
    u"NORMAL",  // Tj9Lng_htNORMAL
    u"SUPER",  // Tj9Lng_htSUPER
    u"TECHNICAL",  // Tj9Lng_itTECHNICAL
    u"MARKETING",  // Tj9Lng_itMARKETING
    u"ORDER",  // Tj9Lng_itORDER
    u"DELIVERY",  // Tj9Lng_itDELIVERY
    u"DELIVERYRANGE",  // Tj9Lng_itDELIVERYRANGE
    u"MEDICALLAW",  // Tj9Lng_itMEDICALLAW
    u"PRODUCTPICTURE",  // Tj9Lng_itPRODUCTPICTURE
    u"GLASS",  // Tj9Lng_matGLASS
    nullptr,  // Tj9Lng_matPLASTIC
    u"POLYCARBONATE",  // Tj9Lng_matPOLYCARBONATE
    nullptr,  // Tj9Lng_matTRIVEX
    u"FAR",  // Tj9Lng_mtFAR
    u"NEAR",  // Tj9Lng_mtNEAR
    u"CURVED",  // Tj9Lng_nptCURVED
    u"STRAIGHT",  // Tj9Lng_nptSTRAIGHT
    u"PANTO",  // Tj9Lng_nptPANTO
    u"ROUND",  // Tj9Lng_nptROUND
    u"EXECUTIVE",  // Tj9Lng_nptEXECUTIVE
    u"REPLACE",  // Tj9Lng_ocaREPLACE
    nullptr,  // Tj9Lng_ocaSUGGESTION
    u"BACK_VERTEX_DISTANCE",  // Tj9Lng_oropBACK_VERTEX_DISTANCE
    u"BACK_VERTEX_DISTANCE_REFRACTION",  // Tj9Lng_oropBACK_VERTEX_DISTANCE_REFRACTION
    u"INTERPUPILLARY_DISTANCE",  // Tj9Lng_oropINTERPUPILLARY_DISTANCE
    u"AXIS_GRADIENT_COLOR",  // Tj9Lng_oropAXIS_GRADIENT_COLOR
    u"MONOCUOLAR_CENTRATION_DISTANCE_FAR",  // Tj9Lng_oropMONOCUOLAR_CENTRATION_DISTANCE_FAR
    u"MONOCUOLAR_CENTRATION_DISTANCE_NEAR",  // Tj9Lng_oropMONOCUOLAR_CENTRATION_DISTANCE_NEAR
    u"REFRACTION_FAR",  // Tj9Lng_oropREFRACTION_FAR
    u"REFRACTION_NEAR",  // Tj9Lng_oropREFRACTION_NEAR
    u"PANTOSCOPIC_ANGLE_DEG",  // Tj9Lng_oropPANTOSCOPIC_ANGLE_DEG
    u"PANTOSCOPIC_ANGLE_MM",  // Tj9Lng_oropPANTOSCOPIC_ANGLE_MM
    u"FRAME_WRAP_ANGLE",  // Tj9Lng_oropFRAME_WRAP_ANGLE
    u"BASE_CURVE",  // Tj9Lng_oropBASE_CURVE
    u"BASE_CURVE_FLAT",  // Tj9Lng_oropBASE_CURVE_FLAT
    u"BASE_CURVE_MORE_CURVED",  // Tj9Lng_oropBASE_CURVE_MORE_CURVED
    u"BASE_CURVE_DEMO_LENS",  // Tj9Lng_oropBASE_CURVE_DEMO_LENS
    u"BOX_WIDTH",  // Tj9Lng_oropBOX_WIDTH
    u"BOX_HEIGHT",  // Tj9Lng_oropBOX_HEIGHT
    u"DISTANCE_BETWEEN_LENSES",  // Tj9Lng_oropDISTANCE_BETWEEN_LENSES
    u"FITTING_HEIGHT",  // Tj9Lng_oropFITTING_HEIGHT
    u"INSET",  // Tj9Lng_oropINSET
    u"HEAD_TILT",  // Tj9Lng_oropHEAD_TILT
    u"HEAD_TILT_MAGNITUDE",  // Tj9Lng_oropHEAD_TILT_MAGNITUDE
    u"HEAD_CAPE",  // Tj9Lng_oropHEAD_CAPE
    u"EYE_ROTATION_CENTER_DISTANCE_FRAME",  // Tj9Lng_oropEYE_ROTATION_CENTER_DISTANCE_FRAME
    u"EYE_ROTATION_CENTER_DISTANCE_CORNEA",  // Tj9Lng_oropEYE_ROTATION_CENTER_DISTANCE_CORNEA
    u"FIRST_NAME",  // Tj9Lng_oropFIRST_NAME
    u"LAST_NAME",  // Tj9Lng_oropLAST_NAME
    u"BIRTHDATE",  // Tj9Lng_oropBIRTHDATE
    u"CRAFTSMANMODE",  // Tj9Lng_oropCRAFTSMANMODE
    u"APPLIANCE_WEIGHT",  // Tj9Lng_oropAPPLIANCE_WEIGHT
    u"APPLIANCE_WEIGHT_FAR_PERCENT",  // Tj9Lng_oropAPPLIANCE_WEIGHT_FAR_PERCENT
    u"APPLIANCE_WEIGHT_MIDDLE_PERCENT",  // Tj9Lng_oropAPPLIANCE_WEIGHT_MIDDLE_PERCENT
    u"APPLIANCE_WEIGHT_NEAR_PERCENT",  // Tj9Lng_oropAPPLIANCE_WEIGHT_NEAR_PERCENT
    u"DOMINANT_EYE",  // Tj9Lng_oropDOMINANT_EYE
    u"PROGRESSION_LENGTH",  // Tj9Lng_oropPROGRESSION_LENGTH
    u"PROGRESSION_LENGTH_FRAMEFIT",  // Tj9Lng_oropPROGRESSION_LENGTH_FRAMEFIT
    u"PROGRESSION_LENGTH_CCODE",  // Tj9Lng_oropPROGRESSION_LENGTH_CCODE
    u"PROGRESSION_FAR_VISION_SHIFT_DISTANCE",  // Tj9Lng_oropPROGRESSION_FAR_VISION_SHIFT_DISTANCE
    u"PROGRESSION_MIDDLE_VISION_SHIFT_DISTANCE",  // Tj9Lng_oropPROGRESSION_MIDDLE_VISION_SHIFT_DISTANCE
    u"PROGRESSION_NEAR_VISION_SHIFT_DISTANCE",  // Tj9Lng_oropPROGRESSION_NEAR_VISION_SHIFT_DISTANCE
    u"HEAD_EYEMOVER_QUOTIENT",  // Tj9Lng_oropHEAD_EYEMOVER_QUOTIENT
    u"STABILITY_COEFFICIENT",  // Tj9Lng_oropSTABILITY_COEFFICIENT
    u"ADDITION_REFRACTION_METHOD",  // Tj9Lng_oropADDITION_REFRACTION_METHOD
    u"SHAPE_EXPLICIT",  // Tj9Lng_oropSHAPE_EXPLICIT
    u"SHAPE_TRACERDATA",  // Tj9Lng_oropSHAPE_TRACERDATA
    u"SHAPE_SHAPEID_CATALOG",  // Tj9Lng_oropSHAPE_SHAPEID_CATALOG
    u"THICKNESS_EDGE",  // Tj9Lng_oropTHICKNESS_EDGE
    u"THICKNESS_CENTER",  // Tj9Lng_oropTHICKNESS_CENTER
    u"THICKNESS_DRILLHOLE",  // Tj9Lng_oropTHICKNESS_DRILLHOLE
    u"DESIGNTYPE",  // Tj9Lng_oropDESIGNTYPE
    u"BRANDING",  // Tj9Lng_oropBRANDING
    u"BRANDING_POSITION_POLAR",  // Tj9Lng_oropBRANDING_POSITION_POLAR
    u"BRANDING_POSITION_CARTESIAN",  // Tj9Lng_oropBRANDING_POSITION_CARTESIAN
    u"ENGRAVING_TEXT",  // Tj9Lng_oropENGRAVING_TEXT
    u"REFRACTION_DISTANCE_NEAR",  // Tj9Lng_oropREFRACTION_DISTANCE_NEAR
    u"DECENTRATION_HORIZONTAL",  // Tj9Lng_oropDECENTRATION_HORIZONTAL
    u"PROGRESSION_ZONE_CALCULATION_TYPE",  // Tj9Lng_oropPROGRESSION_ZONE_CALCULATION_TYPE
    u"OBJECT_DISTANCE_NEAR",  // Tj9Lng_oropOBJECT_DISTANCE_NEAR
    u"OBJECT_DISTANCE_MIDDLE",  // Tj9Lng_oropOBJECT_DISTANCE_MIDDLE
    u"OBJECT_DISTANCE_FAR",  // Tj9Lng_oropOBJECT_DISTANCE_FAR
    u"WAVEFRONTOPTIMISATION",  // Tj9Lng_oropWAVEFRONTOPTIMISATION
    u"HANDEDNESS",  // Tj9Lng_oropHANDEDNESS
    u"THINNINGPRISM_AUTO",  // Tj9Lng_oropTHINNINGPRISM_AUTO
    u"THINNINGPRISM_VALUE",  // Tj9Lng_oropTHINNINGPRISM_VALUE
    u"COLOR_NAME",  // Tj9Lng_oropCOLOR_NAME
    u"REMARK",  // Tj9Lng_oropREMARK
    u"PUPIL_DIAMETER",  // Tj9Lng_oropPUPIL_DIAMETER
    u"ILLUMINANCE",  // Tj9Lng_oropILLUMINANCE
    u"NEAR_VISION_BEHAVIOUR",  // Tj9Lng_oropNEAR_VISION_BEHAVIOUR
    u"BODYHEIGHT",  // Tj9Lng_oropBODYHEIGHT
    u"SENSITIVITY_FARVISION",  // Tj9Lng_oropSENSITIVITY_FARVISION
    u"SENSITIVITY_NEARVISION",  // Tj9Lng_oropSENSITIVITY_NEARVISION
    u"SENSITIVITY_PREVIOUSDESIGN",  // Tj9Lng_oropSENSITIVITY_PREVIOUSDESIGN
    u"INSURANCE_DURATION",  // Tj9Lng_oropINSURANCE_DURATION
    u"MANDATORY",  // Tj9Lng_ostMANDATORY
    u"OPTIONAL",  // Tj9Lng_ostOPTIONAL
    u"NOT_ALLOWED",  // Tj9Lng_ostNOT_ALLOWED
    u"PURCHASEPRICE",  // Tj9Lng_ptPURCHASEPRICE
    u"RECOM_SELLINGPRICE",  // Tj9Lng_ptRECOM_SELLINGPRICE
    u"RECOM_SELLINGPRICE_WITH_INSURANCE",  // Tj9Lng_ptRECOM_SELLINGPRICE_WITH_INSURANCE
    u"RECOM_SELLINGPRICE_LEVEL1",  // Tj9Lng_ptRECOM_SELLINGPRICE_LEVEL1
    u"RECOM_SELLINGPRICE_LEVEL2",  // Tj9Lng_ptRECOM_SELLINGPRICE_LEVEL2
    u"BONUS_PURCHASEPRICE",  // Tj9Lng_ptBONUS_PURCHASEPRICE
    u"CALC_SELLINGPRICE",  // Tj9Lng_ptCALC_SELLINGPRICE
    u"CALC_SELLINGPRICE_MATERIAL",  // Tj9Lng_ptCALC_SELLINGPRICE_MATERIAL
    u"CALC_SELLINGPRICE_MANUALPROCESSING",  // Tj9Lng_ptCALC_SELLINGPRICE_MANUALPROCESSING
    u"CALC_SELLINGPRICE_LEVEL1",  // Tj9Lng_ptCALC_SELLINGPRICE_LEVEL1
    u"CALC_SELLINGPRICE_LEVEL2",  // Tj9Lng_ptCALC_SELLINGPRICE_LEVEL2
    u"OTHER_PURCHASEPRICE",  // Tj9Lng_ptOTHER_PURCHASEPRICE
    u"OTHER_SELLINGPRICE",  // Tj9Lng_ptOTHER_SELLINGPRICE
    u"PDF",  // Tj9Lng_plfPDF
    u"XFDF",  // Tj9Lng_plfXFDF
    u"1000",  // Tj9Lng_rs1000
    u"0500",  // Tj9Lng_rs0500
    u"0250",  // Tj9Lng_rs0250
    u"0125",  // Tj9Lng_rs0125
    u"0010",  // Tj9Lng_rs0010
    u"NONE",  // Tj9Lng_edtNONE
    u"ONSHAPE",  // Tj9Lng_edtONSHAPE
    u"GIVENFRAME",  // Tj9Lng_edtGIVENFRAME
    u"ORDEREDFRAME",  // Tj9Lng_edtORDEREDFRAME
    u"YES",  // Tj9Lng_sloYES
    u"NO",  // Tj9Lng_sloNO
    u"VIRTUALLENS",  // Tj9Lng_sloVIRTUALLENS
    u"SAME_AS_LENS",  // Tj9Lng_slofoSAME_AS_LENS
    u"YES",  // Tj9Lng_slofoYES
    u"NO",  // Tj9Lng_slofoNO
    u"VIRTUALLENS",  // Tj9Lng_slofoVIRTUALLENS
    u"EDITOR",  // Tj9Lng_sotEDITOR
    u"CALCULATOR",  // Tj9Lng_sotCALCULATOR
    u"CONVERTER",  // Tj9Lng_sotCONVERTER
    u"MODIFIER",  // Tj9Lng_sotMODIFIER
    u"NO",  // Tj9Lng_sdtNO
    u"SPECIALDIAMETERSTEP",  // Tj9Lng_sdtSPECIALDIAMETERSTEP
    u"OPTIMIZED_SHAPE",  // Tj9Lng_sdtOPTIMIZED_SHAPE
    u"NO",  // Tj9Lng_sdiNO
    u"YES",  // Tj9Lng_sdiYES
    u"ONLY_SMALLER_FOR_PLUSLENSES",  // Tj9Lng_sdiONLY_SMALLER_FOR_PLUSLENSES
    u"NO",  // Tj9Lng_sttNO
    u"DEVIATING_THICKNESS",  // Tj9Lng_sttDEVIATING_THICKNESS
    u"THICKNESSREDUCTIONSYSTEM",  // Tj9Lng_sttTHICKNESSREDUCTIONSYSTEM
    u"NONE",  // Tj9Lng_trtNONE
    u"REDUCEWITHSHAPE",  // Tj9Lng_trtREDUCEWITHSHAPE
    u"REDUCEWITHSHAPETOROUND",  // Tj9Lng_trtREDUCEWITHSHAPETOROUND
    u"SPHERICAL",  // Tj9Lng_topoSPHERICAL
    u"ASPHERIC",  // Tj9Lng_topoASPHERIC
    u"BIASPHERIC",  // Tj9Lng_topoBIASPHERIC
    u"FREEFORM",  // Tj9Lng_topoFREEFORM
    u"NO_RESTRICTIONS",  // Tj9Lng_tretNO_RESTRICTIONS
    u"NOT_FOR_TRAFFIC",  // Tj9Lng_tretNOT_FOR_TRAFFIC
    u"NOT_FOR_NIGHT_DRIVING",  // Tj9Lng_tretNOT_FOR_NIGHT_DRIVING
    u"DEPENDS_ON_THICKNESS_AND_COATING",  // Tj9Lng_tretDEPENDS_ON_THICKNESS_AND_COATING
    u"MANDATORY",  // Tj9Lng_otpMANDATORY
    u"OPTIONAL",  // Tj9Lng_otpOPTIONAL
    u"NOT_SPECIFIED",  // Tj9Lng_pccNOT_SPECIFIED
    u"REQUIRED",  // Tj9Lng_pccREQUIRED
    u"RECOMMENDED",  // Tj9Lng_pccRECOMMENDED
    u"NOT_RECOMMENDED",  // Tj9Lng_pccNOT_RECOMMENDED
    u"NOT_ALLOWED",  // Tj9Lng_pccNOT_ALLOWED
    u"A",  // Tj9Lng_rcA
    u"B",  // Tj9Lng_rcB
    u"NO_REFUND",  // Tj9Lng_rcNO_REFUND
    nullptr,  // Tj9Lng_LetzterEintrag
};
// Ties the German column to the item count, so a missing or extra row stops the build. It does not
// check that each row sits beside its item, since the trailing comments only help the reader. A
// row moved to another place passes this check and shifts the texts between its old and new places
// by one item. The first and last items and three others (matPLASTIC, matTRIVEX, ocaSUGGESTION)
// are nullptr.
static_assert(std::size(kDe) == kItemCount);

// The English column as a list of pairs rather than a full per-item array. Its only pair carries
// 0, the index of Tj9Lng_ErsterEintrag in kItemNames, and the text "first entry".
constexpr TkvLanguageTextEntry kEn[] = {{0, u"first entry"}};
// One pair shared by the six columns kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl and kvLtCz; as with
// kEn, its number is 0, the index of Tj9Lng_ErsterEintrag. Because it is a single array, a change
// here changes all six columns at once, so a column that needs its own text needs its own array.
constexpr TkvLanguageTextEntry kErsterEintrag[] = {{0, u"erster Eintrag"}};

// Eight rows, one per language with text, in the order of kLanguages, and every row's language
// also appears there. Each row names the language, a full per-item array and a pair list, and
// fills one of the two. kvLtDe has kDe and an empty list; every other row has an empty array and a
// pair list.
constexpr TkvLanguageTextColumn kColumns[] = {
    {kvLtDe, kDe, {}},
    {kvLtEn, {}, kEn},
    {kvLtFr, {}, kErsterEintrag},
    {kvLtIt, {}, kErsterEintrag},
    {kvLtHu, {}, kErsterEintrag},
    {kvLtEs, {}, kErsterEintrag},
    {kvLtNl, {}, kErsterEintrag},
    {kvLtCz, {}, kErsterEintrag},
};

// Bundles the class name string, "Vyn6Edit", the item names, the language list and the columns.
// Because it is constexpr, it and every array it refers to are constant-initialized. They
// therefore hold their values before any dynamic initialization runs, including a
// TkvLanguageObjectTj9 constructed during another file's static setup.
constexpr TkvLanguageTableDefinition kDefinition{"TkvLanguageObjectTj9", "Vyn6Edit", kItemNames,
                                                 kLanguages, kColumns};

} // namespace

// Hands the shared definition to TkvLanguageTypedObject. kDefinition and its arrays have static
// storage duration, so they outlive every instance whatever the base keeps of them.
TkvLanguageObjectTj9::TkvLanguageObjectTj9() : TkvLanguageTypedObject(kDefinition) {}

// Returns one process-wide object, built on the first call. The language guarantees that
// concurrent first calls construct it only once, and later calls return the same reference.
TkvLanguageObjectTj9& kvLanguageDataTj9::kvLanguageObject()
{
    // Built on the first call rather than at start-up, so the static initialization order of other
    // files does not matter to it. It is destroyed after main returns, in reverse order of
    // construction among static objects.
    static TkvLanguageObjectTj9 lInstance;
    return lInstance;
}
