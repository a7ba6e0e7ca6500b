#pragma once
// Order-option field types: the further order data a manufacturer may require
// or allow for a lens or coating (centration distances, frame measurements,
// customer names, design parameters, engraving, ...). The RM2 format names a
// field type by a numeric code, the TJ9 catalogue by a schema string; some
// field types exist in only one of the two formats.

#include "catalogue_types/enum_set.h"
#include "catalogue_types/tj9/tj9_enums.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The 141 field types in their stored order; the comment gives the RM2 code.
enum TvynxOrderOptionsFeldTypEnum : quint8 {
    ooftNichtgefuellt,  // 0
    ooftHSAKorrektur,  // 10
    ooftHSARefraktion,  // 11
    ooftNormalPD,  // 20
    ooftEinschleifPD,  // 21
    ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR,  // 2000
    ooftMONOCUOLAR_CENTRATION_DISTANCE_NEAR,  // 2001
    ooftEinzelPD,  // 22
    ooftZylinderAchse,  // 23
    ooftRefraktionFerne,  // 25
    ooftRefraktionNaehe,  // 26
    ooftFassungsvorneigungGradmm,  // 30
    ooftFassungsvorneigungGrad,  // 31
    ooftFassungsvorneigungmm,  // 32
    ooftFassungsscheibenwinkel,  // 40
    ooftBasiskurveWert,  // 42
    ooftBasiskurveFlachSteil,  // 43
    ooftBASE_CURVE_FLAT,  // 2010
    ooftBASE_CURVE_MORE_CURVED,  // 2011
    ooftBasiskurveMusterscheibe,  // 44
    ooftBoxBreite,  // 50
    ooftBoxHoehe,  // 51
    ooftAZG,  // 52
    ooftEinschleifhoehe,  // 53
    ooftInset,  // 65
    ooftKopfneigung,  // 70
    ooftKopfneigungGeringMittelStark,  // 71
    ooftKopfdrehwinkel,  // 72
    ooftAugendrehpunktAbstandBStrich,  // 74
    ooftAugendrehpunktAbstandZStrich,  // 75
    ooftVornameKunde,  // 80
    ooftNachnameKunde,  // 81
    ooftGeburtsdatum,  // 83
    ooftCraftsmanMode,  // 85
    ooftPraeferenz,  // 100
    ooftDominatesAuge,  // 103
    ooftProgressionslaenge,  // 110
    ooftProgressionslaengeFrameFitWert,  // 111
    ooftProgressionslaengeNahFernpunkte,  // 112
    ooftProgressionslaengeCCodeWert,  // 113
    ooftHeadEyeMoverQuotient,  // 120
    ooftStabilitaetsKoeffizient,  // 121
    ooftAdditionsmessverfahren,  // 130
    ooftGrobForm,  // 140
    ooftFeinForm,  // 141
    ooftFormNrDatenbank,  // 142
    ooftRanddicke,  // 145
    ooftMittendicke,  // 146
    ooftDickeAmBohrloch,  // 147
    ooftDesignTyp,  // 160
    ooftBrandingPosition,  // 198
    ooftCOLOR_NAME,  // 2020
    ooftREMARK,  // 2025
    ooftBRANDING_POSITION_POLAR,  // 2030
    ooftBRANDING_POSITION_CARTESIAN,  // 2031
    ooftBranding,  // 199
    ooftGravurtext,  // 200
    ooftGravurBitmap,  // 201
    ooftGravurposition,  // 202
    ooftRefraktionsabstandNaehe,  // 203
    ooftRefraktionsabstandFerne,  // 204
    ooftHorizontaleDezentration,  // 205
    ooftBerechnungsartProgressionslaenge,  // 208
    ooftHauptsehentfernungNaehe,  // 212
    ooftDesignwert,  // 213
    ooftDesignPunktFerne,  // 215
    ooftDesignPunktNaehe,  // 216
    ooftDesignPunktMitte,  // 217
    ooftArbeitsentfernungHauptsehentfernungMitte,  // 218
    ooftArbeitsentfernungHauptsehentfernungRaum,  // 219
    ooftDesignzahlRaum,  // 221
    ooftDesignzahlMitte,  // 222
    ooftDesignzahlNaehe,  // 223
    ooftWellenfrontoptimierung,  // 230
    ooftHaendigkeit,  // 240
    ooftThinningPrismAutoType,  // 250
    ooftThinningPrismValue,  // 251
    ooftPupillendurchmesser,  // 260
    ooftBeleuchtungsstaerke,  // 261
    ooftnvb,  // 270
    ooftBodyheight,  // 280
    ooftSensitivityFarVision,  // 290
    ooftSensitivityNearVision,  // 291
    ooftSensitivityPreviousDesign,  // 292
    ooftInsuranceDuration,  // 300
    ooftBIOMETRIC_AXIAL_LENGTH,  // 310
    ooftBIOMETRIC_CENTRAL_CORNEA_THICKNESS,  // 311
    ooftBIOMETRIC_ANTERIOR_CHAMBER_DEPTH,  // 312
    ooftBIOMETRIC_CRYSTALLINE_LENS_THICKNESS,  // 313
    ooftADDITION2,  // 320
    ooftATORIC_OPTIMISATION,  // 330
    ooftFeld900,  // 900
    ooftFeld901,  // 901
    ooftFeld902,  // 902
    ooftFeld903,  // 903
    ooftFeld904,  // 904
    ooftFeld905,  // 905
    ooftFeld906,  // 906
    ooftFeld907,  // 907
    ooftFeld908,  // 908
    ooftFeld909,  // 909
    ooftFeld910,  // 910
    ooftFeld911,  // 911
    ooftFeld912,  // 912
    ooftFeld913,  // 913
    ooftFeld914,  // 914
    ooftFeld915,  // 915
    ooftFeld916,  // 916
    ooftFeld917,  // 917
    ooftFeld918,  // 918
    ooftFeld919,  // 919
    ooftFeld920,  // 920
    ooftFeld921,  // 921
    ooftFeld922,  // 922
    ooftFeld923,  // 923
    ooftFeld924,  // 924
    ooftFeld925,  // 925
    ooftFeld926,  // 926
    ooftFeld927,  // 927
    ooftFeld928,  // 928
    ooftFeld929,  // 929
    ooftFeld930,  // 930
    ooftFeld931,  // 931
    ooftFeld932,  // 932
    ooftFeld933,  // 933
    ooftFeld934,  // 934
    ooftFeld935,  // 935
    ooftFeld936,  // 936
    ooftFeld937,  // 937
    ooftFeld938,  // 938
    ooftFeld939,  // 939
    ooftFeld940,  // 940
    ooftFeld941,  // 941
    ooftFeld942,  // 942
    ooftFeld943,  // 943
    ooftFeld944,  // 944
    ooftFeld945,  // 945
    ooftFeld946,  // 946
    ooftFeld947,  // 947
    ooftFeld948,  // 948
    ooftFeld949,  // 949
};
constexpr int TvynxOrderOptionsFeldTypCount = 141;

using TvynxOrderOptionsFeldTypSet =
    TvynxEnumSet<TvynxOrderOptionsFeldTypEnum, TvynxOrderOptionsFeldTypCount>;
using TvynxOrderOptionsFeldTypArray = QList<TvynxOrderOptionsFeldTypEnum>;

// In which catalogue format a field type exists.
enum TvynxOrderOptionsFormat : quint8 { offBoth, offRm2Only, offTj9Only };

// The kind of requirement of an order option in "OrderOptions.Dat".
enum TvynxOrderOptionsRm2PrioEnum : quint8 {
    oopNone,
    oopTelFaxMuss,      // priority 1: mandatory for telephone and fax orders
    oopTelFaxDFUEMuss,  // priority 5: mandatory for telephone, fax and electronic orders
    oopDFUEMuss,        // priority 6: mandatory for electronic orders
    oopTelFaxDFUEKann,  // priority 8: optional
};
// The priority digit of the file (0 for oopNone).
int vynxOrderOptionsRm2PrioCode(TvynxOrderOptionsRm2PrioEnum aPrio);
// 1, 5, 6, 8 give their kind; any other priority gives oopNone.
TvynxOrderOptionsRm2PrioEnum vynxOrderOptionsRm2PrioFromCode(int aCode);

// Class routines on the enumeration.
struct TvynxOrderOptionsFeldTyp {
    // The RM2 code; a value outside the enumeration raises the unhandled-case error.
    static int IndexFromTyp(TvynxOrderOptionsFeldTypEnum aTyp);
    // Code 82 (the older engraving-text code) gives ooftGravurtext; otherwise
    // the first value with that code; no match gives ooftNichtgefuellt.
    static TvynxOrderOptionsFeldTypEnum TypFromIndex(int aIndex);
    // The display name (data-model text table in the active language, or a
    // fixed text); a value outside raises the unhandled-case error.
    static QString NameFromTyp(TvynxOrderOptionsFeldTypEnum aTyp);
    static TvynxOrderOptionsFormat FormatFromTyp(TvynxOrderOptionsFeldTypEnum aTyp);
    static bool IsRm2Typ(TvynxOrderOptionsFeldTypEnum aTyp);
    static bool IsTj9Typ(TvynxOrderOptionsFeldTypEnum aTyp);

    // The RM2 code in decimal; a TJ9-only value raises EkvException with
    // aRaiseOnError, else gives the empty text.
    static QString Rm2IndexStrFromTyp(TvynxOrderOptionsFeldTypEnum aTyp, bool aRaiseOnError);
    // "010: HSA-Korrektur": the code with at least three digits, ": ", the name;
    // TJ9-only values as in Rm2IndexStrFromTyp.
    static QString Rm2IndexStrNameFromTyp(TvynxOrderOptionsFeldTypEnum aTyp, bool aRaiseOnError);
    // The TJ9 order option; an RM2-only value raises EkvException.
    static TB2BCatalogOrderOptionsEnum B2BCatalogOrderOptionsFromTyp(TvynxOrderOptionsFeldTypEnum aTyp);
    // The TJ9 schema string; an RM2-only value raises EkvException with
    // aRaiseOnError, else gives the empty text.
    static QString TJ9NameFromTyp(TvynxOrderOptionsFeldTypEnum aTyp, bool aRaiseOnError);

    // Display names of the members in ordinal order.
    static QStringList SetAsStringArray(const TvynxOrderOptionsFeldTypSet& aSet);
    static TvynxOrderOptionsFeldTypArray SetAsArray(const TvynxOrderOptionsFeldTypSet& aSet);
    // Display names of the elements in array order joined by aSeparator.
    static QString ArrayAsString(const TvynxOrderOptionsFeldTypArray& aArray,
                                 const QString& aSeparator);
    static QString SetAsString(const TvynxOrderOptionsFeldTypSet& aSet, const QString& aSeparator);
    // Display names in ordinal order joined by ", ".
    static QString SetAsCommaText(const TvynxOrderOptionsFeldTypSet& aSet);
};

// The mandatory and the optional order-option field types of a lens or coating.
struct Tvyn6OrderOptionsFeldTypRm2MussKannRec {
    TvynxOrderOptionsFeldTypSet Muss;
    TvynxOrderOptionsFeldTypSet Kann;

    void Clear();
    void RemoveooftNichtgefuellt();
    TvynxOrderOptionsFeldTypSet MussKann() const;
    Tvyn6OrderOptionsFeldTypRm2MussKannRec operator+(const Tvyn6OrderOptionsFeldTypRm2MussKannRec& aOther) const;
};
