#pragma once
// The code tables of the price-list model's stored enumerations: every value
// has a file code (RM2 columns, data-model XML, settings) and most have a
// display name from the data-model text table in the current language.
//
// Uniform conversions per enumeration (vyn6<Name>...):
//   IndexFromTyp  value -> code (a value outside the enumeration gives 0)
//   TypFromIndex  code -> value (a code the table does not hold gives the
//                 table's default, never raises)
//   NameFromTyp   value -> display name
//   TypFromName   display name (ignoring case) -> value, else the default
//   NameIsValid   some value has this display name (ignoring case)
//   SetToStrings  clears the list, adds the names of the set's members in
//                 ascending order
// The values of each enumeration are declared in table order; the default of
// a table is its first value unless stated.

#include "catalogue_types/enum_set.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// ---------------------------------------------------------------- focal type
enum Tvyn6Einmehrstaerken : quint8 {
    emEinstaerken,          // 0 "Einstärken"
    emEinstaerkenExtended,  // 5 "Einstärken erweitert"
    emBifo,                 // 1
    emTrifo,                // 2
    emGleitsicht,           // 3
    emOffice,               // 4 "Office-Glas"
};
using Tvyn6EinmehrstaerkenSet = TvynxEnumSet<Tvyn6Einmehrstaerken, 6>;
int vyn6EinmehrstaerkenIndexFromTyp(Tvyn6Einmehrstaerken aTyp);
Tvyn6Einmehrstaerken vyn6EinmehrstaerkenTypFromIndex(int aIndex);
QString vyn6EinmehrstaerkenNameFromTyp(Tvyn6Einmehrstaerken aTyp);
Tvyn6Einmehrstaerken vyn6EinmehrstaerkenTypFromName(const QString& aName);
void vyn6EinmehrstaerkenSetToStrings(QStringList& aStrings, const Tvyn6EinmehrstaerkenSet& aSet);

// ------------------------------------------------ office lens add/deg input
enum Tvyn6OfficeGlasAddDeg : quint8 {
    gadKeineAngabeNotwendig,  // 0 "Keine Angabe"
    gadAdditionAngeben,       // 1 "Addition"
    gadDegressionAngeben,     // 2 "Degression"
};
int vyn6OfficeGlasAddDegIndexFromTyp(Tvyn6OfficeGlasAddDeg aTyp);
Tvyn6OfficeGlasAddDeg vyn6OfficeGlasAddDegTypFromIndex(int aIndex);
// Fixed German texts.
QString vyn6OfficeGlasAddDegNameFromTyp(Tvyn6OfficeGlasAddDeg aTyp);

// ------------------------------------------------------------------ material
enum Tvyn6Material : quint8 {
    emegal,          // 0 "egal"
    emSilikat,       // 1 "Silikat", "S"
    emKunststoff,    // 2 "Kunststoff", "K"
    emPolycarbonat,  // 3 "Polycarbonat", "P"
    emTrivex,        // 4 "Trivex", "T"
};
using Tvyn6MaterialSet = TvynxEnumSet<Tvyn6Material, 5>;
// Default of the vyn6Material... table: emSilikat.
int vyn6MaterialIndexFromTyp(Tvyn6Material aTyp);
Tvyn6Material vyn6MaterialTypFromIndex(int aIndex);
QString vyn6MaterialNameFromTyp(Tvyn6Material aTyp);
Tvyn6Material vyn6MaterialTypFromName(const QString& aName);
bool vyn6MaterialNameIsValid(const QString& aName);
void vyn6MaterialSetToStrings(QStringList& aStrings, const Tvyn6MaterialSet& aSet);
// Short name ("S", "K", "P", "T"; language dependent).
QString vyn6MaterialNameKuerzelFromTyp(Tvyn6Material aTyp);
// Display names of the members in ascending order joined by aSeparator.
QString vyn6MaterialSetAsString(const Tvyn6MaterialSet& aSet, const QString& aSeparator);
QString vyn6MaterialSetAsText(const Tvyn6MaterialSet& aSet, const QString& aSeparator,
                              bool aKuerzelVerwenden);
QStringList vyn6MaterialSetAsStringArray(const Tvyn6MaterialSet& aSet);
// The materials whose display name stands in the list (ignoring case).
Tvyn6MaterialSet vyn6MaterialSetFromStrings(const QStringList& aStrings);
Tvyn6MaterialSet vyn6MaterialSetFromString(const QStringList& aNames);
// Lowest member; emSilikat for the empty set.
Tvyn6Material vyn6MaterialFirstInSet(const Tvyn6MaterialSet& aSet);
// The flagged materials; {emegal} when no flag is set.
Tvyn6MaterialSet vyn6MaterialSetFromFlags(bool aSilikat, bool aKunststoff, bool aPolycarbonat,
                                          bool aTrivex);

// Operations on a material value. Unlike vyn6MaterialTypFromIndex, the
// default of TypeFromIndex is emegal; the class routines raise for a value
// outside the enumeration.
struct Tvyn6MaterialHelper {
    static Tvyn6Material DefaultValue() { return emegal; }
    static int IndexFromType(Tvyn6Material aValue);
    static Tvyn6Material TypeFromIndex(int aIndex);
    static QString NameStringFromType(Tvyn6Material aValue);
    static QString KuerzelStringFromType(Tvyn6Material aValue);
    static Tvyn6Material TypeFromIndexString(const QString& aText);

    static int AsIndex(Tvyn6Material aValue) { return IndexFromType(aValue); }
    static void SetFromIndex(Tvyn6Material& aValue, int aIndex) { aValue = TypeFromIndex(aIndex); }
    static QString AsName(Tvyn6Material aValue) { return NameStringFromType(aValue); }
    static QString AsKuerzel(Tvyn6Material aValue) { return KuerzelStringFromType(aValue); }
    static QString AsIndexString(Tvyn6Material aValue) { return QString::number(AsIndex(aValue)); }
};

// ---------------------------------------------------------------- brand class
enum Tvyn6MarkeEco : quint8 {
    mgStandard,            // 0
    mgMarke,               // 1
    mgEco,                 // 2 "ECO"
    mgVomGlasUebernehmen,  // 9 "vom Glas übernehmen"
};
using Tvyn6MarkeEcoSet = TvynxEnumSet<Tvyn6MarkeEco, 4>;
int vyn6MarkeEcoIndexFromTyp(Tvyn6MarkeEco aTyp);
Tvyn6MarkeEco vyn6MarkeEcoTypFromIndex(int aIndex);
QString vyn6MarkeEcoNameFromTyp(Tvyn6MarkeEco aTyp);
Tvyn6MarkeEco vyn6MarkeEcoTypFromName(const QString& aName);
bool vyn6MarkeEcoNameIsValid(const QString& aName);

// -------------------------------------------------------------- asphericity
enum TVyn6Asphaerisch : quint8 {
    aspSphaerisch,         // 0
    aspAsphaerisch,        // 1
    aspDoppelAsphaerisch,  // 2
    aspFreiform,           // 3
};
int vyn6AsphaerischIndexFromTyp(TVyn6Asphaerisch aTyp);
TVyn6Asphaerisch vyn6AsphaerischTypFromIndex(int aIndex);
QString vyn6AsphaerischNameFromTyp(TVyn6Asphaerisch aTyp);
TVyn6Asphaerisch vyn6AsphaerischTypFromName(const QString& aName);
bool vyn6AsphaerischNameIsValid(const QString& aName);

// ------------------------------------------------------------- anti-reflex
enum Tvyn6Entspiegelung : quint8 {
    etkeine,           // 0
    eteinfachEt,       // 2
    etMehrfachEt,      // 5
    etSuperET,         // 8
    etRueckseitigeET,  // 9
};
int vyn6EntspiegelungIndexFromTyp(Tvyn6Entspiegelung aTyp);
Tvyn6Entspiegelung vyn6EntspiegelungTypFromIndex(int aIndex);
QString vyn6EntspiegelungNameFromTyp(Tvyn6Entspiegelung aTyp);

// ---------------------------------------------------------------------- tint
enum Tvyn6Farbe : quint8 {
    faKeine,                          // 0
    faFilter,                         // 1
    faFarbe,                          // 2
    faEinfachVerlauf,                 // 4
    faZweifachVerlauf,                // 5
    faDreifachVerlauf,                // 6
    facotINDIVIDUAL_FILTER,           // 11
    facotINDIVIDUAL_COLOR,            // 12
    facotINDIVIDUAL_GRADIENT_SINGLE,  // 14
    facotINDIVIDUAL_GRADIENT_DOUBLE,  // 15
    facotINDIVIDUAL_GRADIENT_TRIPLE,  // 16
    facotSAMPLE_COLOR,                // 22
    facotSAMPLE_GRADIENT,             // 23
};
// IndexFromTyp and NameFromTyp raise the unhandled-case error for a value
// outside the enumeration.
int vyn6FarbeIndexFromTyp(Tvyn6Farbe aTyp);
Tvyn6Farbe vyn6FarbeTypFromIndex(int aIndex);
QString vyn6FarbeNameFromTyp(Tvyn6Farbe aTyp);

// ------------------------------------------- smaller diameter (option flag)
enum Tvyn6AbweichendeDM : quint8 {
    admNein,           // 0 "nicht inkl."
    admInklusive,      // 1
    admImPlusbereich,  // 2
};
int vyn6AbweichendeDMIndexFromTyp(Tvyn6AbweichendeDM aTyp);
Tvyn6AbweichendeDM vyn6AbweichendeDMTypFromIndex(int aIndex);
QString vyn6AbweichendeDMNameFromTyp(Tvyn6AbweichendeDM aTyp);

// ------------------------------------------------- geometry diameter scope
enum Tvyn6GeoDurchmesser : quint8 {
    gdAngegebenerDurchmesser,                  // 0
    gdAlleZentrischenDurchmesserRund,          // 1
    gdAlleDezentriertenDurchmesserRund,        // 2
    gdAlleZentrischenDurchmesserElliptisch,    // 3
    gdAlleDezentriertenDurchmesserElliptisch,  // 4
};
int vyn6GeoDurchmesserIndexFromTyp(Tvyn6GeoDurchmesser aTyp);
Tvyn6GeoDurchmesser vyn6GeoDurchmesserTypFromIndex(int aIndex);
QString vyn6GeoDurchmesserNameFromTyp(Tvyn6GeoDurchmesser aTyp);

// --------------------------------------------------------- viewing direction
enum Tvyn6Blickrichtung : quint8 {
    brNullBlickRichtung,   // 0
    brHauptblickrichtung,  // 1
};
int vyn6BlickrichtungIndexFromTyp(Tvyn6Blickrichtung aTyp);
Tvyn6Blickrichtung vyn6BlickrichtungTypFromIndex(int aIndex);
QString vyn6BlickrichtungNameFromTyp(Tvyn6Blickrichtung aTyp);
Tvyn6Blickrichtung vyn6BlickrichtungTypFromName(const QString& aName);

// -------------------------------------------------------- traffic suitability
enum Tvyn6Strasseneinschraenkung : quint8 {
    stvokeineAngabe,                           // 0
    stvokeineEinschraenkung,                   // 1
    stvoNichtVerkehrstauglich,                 // 2
    stvoNichtnachtfahrtauglich,                // 3
    stvonichtKFZTauglich,                      // 4
    stvoAbhaengigvonMittendickeundVeredelung,  // 5
};
int vyn6StrasseneinschraenkungIndexFromTyp(Tvyn6Strasseneinschraenkung aTyp);
Tvyn6Strasseneinschraenkung vyn6StrasseneinschraenkungTypFromIndex(int aIndex);
QString vyn6StrasseneinschraenkungNameFromTyp(Tvyn6Strasseneinschraenkung aTyp);

// ------------------------------------------------------ single-lens ordering
enum Tvyn6Einzelglasbestellung : quint8 {
    ebnichtmoeglich,         // 0
    ebmoeglich,              // 1
    ebmitfiktivemGegenglas,  // 2
};
int vyn6EinzelglasbestellungIndexFromTyp(Tvyn6Einzelglasbestellung aTyp);
Tvyn6Einzelglasbestellung vyn6EinzelglasbestellungTypFromIndex(int aIndex);
QString vyn6EinzelglasbestellungNameFromTyp(Tvyn6Einzelglasbestellung aTyp);
Tvyn6Einzelglasbestellung vyn6EinzelglasbestellungTypFromName(const QString& aName);
bool vyn6EinzelglasbestellungNameIsValid(const QString& aName);

enum Tvyn6EinzelglasbestellungOptions : quint8 {
    ebonichtmoeglich,         // 0
    ebomitfiktivemGegenglas,  // 2
    eboVomGlasUebernehmen,    // 9
};
int vyn6EinzelglasbestellungOptionsIndexFromTyp(Tvyn6EinzelglasbestellungOptions aTyp);
Tvyn6EinzelglasbestellungOptions vyn6EinzelglasbestellungOptionsTypFromIndex(int aIndex);
QString vyn6EinzelglasbestellungOptionsNameFromTyp(Tvyn6EinzelglasbestellungOptions aTyp);

// ---------------------------------------------------------- refraction step
enum Tvyn6WirkAddStufe : quint8 {
    as100,   // 1
    as050,   // 2
    as025,   // 4
    as0125,  // 8
    as001,   // 9
};
// A value outside the enumeration gives 1.
int vyn6WirkAddStufeIndexFromTyp(Tvyn6WirkAddStufe aTyp);
Tvyn6WirkAddStufe vyn6WirkAddStufeTypFromIndex(int aIndex);
QString vyn6WirkAddStufeNameFromTyp(Tvyn6WirkAddStufe aTyp);
Tvyn6WirkAddStufe vyn6WirkAddStufeTypFromName(const QString& aName);

// ---------------------------------------------------------- near-part shape
enum TvynXNahteiltyp : quint8 {
    ntCurved,     // 0 "C"
    ntStraight,   // 1 "S"
    ntPanto,      // 2
    ntRound,      // 3 "Rund"
    ntExecutive,  // 4 "Executiv"
};
int vyn6NahteiltypIndexFromTyp(TvynXNahteiltyp aTyp);
TvynXNahteiltyp vyn6NahteiltypTypFromIndex(int aIndex);
QString vyn6NahteiltypNameFromTyp(TvynXNahteiltyp aTyp);
TvynXNahteiltyp vyn6NahteiltypTypFromName(const QString& aName);

// ------------------------------------------------------------------ edging
enum Tvyn6Endrandung : quint8 {
    erNein,                      // 0
    erGetracteForm,              // 1
    erInGegebeneFassung,         // 2
    erInBestellterLagerfassung,  // 3
};
int vyn6EndrandungIndexFromTyp(Tvyn6Endrandung aTyp);
Tvyn6Endrandung vyn6EndrandungTypFromIndex(int aIndex);
QString vyn6EndrandungNameFromTyp(Tvyn6Endrandung aTyp);

// --------------------------------------------------- deviating diameter
enum Tvyn6AbweichenderDurchmesser : quint8 {
    aduNein,       // 0
    aduKleiner,    // 1
    aduGroesser,   // 2
    aduOptimiert,  // 3
};
int vyn6AbweichenderDurchmesserIndexFromTyp(Tvyn6AbweichenderDurchmesser aTyp);
Tvyn6AbweichenderDurchmesser vyn6AbweichenderDurchmesserTypFromIndex(int aIndex);
QString vyn6AbweichenderDurchmesserNameFromTyp(Tvyn6AbweichenderDurchmesser aTyp);

// --------------------------------------------------- deviating thickness
enum Tvyn6AbweichendeDicke : quint8 {
    adiNein,              // 0
    adiAbweichendeDicke,  // 1
    adiDickenreduktion,   // 2
};
int vyn6AbweichendeDickeIndexFromTyp(Tvyn6AbweichendeDicke aTyp);
Tvyn6AbweichendeDicke vyn6AbweichendeDickeTypFromIndex(int aIndex);
QString vyn6AbweichendeDickeNameFromTyp(Tvyn6AbweichendeDicke aTyp);

// ------------------------------------------------------- deviating shape
enum Tvyn6AbweichendeForm : quint8 {
    afNein,           // 0
    afOvalStattRund,  // 1
    afRundStattOval,  // 2
    afAbgeschnitten,  // 3
};
int vyn6AbweichendeFormIndexFromTyp(Tvyn6AbweichendeForm aTyp);
Tvyn6AbweichendeForm vyn6AbweichendeFormTypFromIndex(int aIndex);
QString vyn6AbweichendeFormNameFromTyp(Tvyn6AbweichendeForm aTyp);

// ------------------------------------------------------- bonus capability
enum Tvyn6OptionBonusfaehig : quint8 {
    bfNein,              // 0
    bfJa,                // 1
    bfAbhaengigVomGlas,  // 2
};
int vyn6OptionBonusfaehigIndexFromTyp(Tvyn6OptionBonusfaehig aTyp);
Tvyn6OptionBonusfaehig vyn6OptionBonusfaehigTypFromIndex(int aIndex);
QString vyn6OptionBonusfaehigNameFromTyp(Tvyn6OptionBonusfaehig aTyp);

// --------------------------------------------------------------- clean coat
enum TVyn6Cleanschicht : quint8 {
    clsNein,        // 0
    clsClean,       // 1
    clsSuperclean,  // 2
};
int vyn6CleanschichtIndexFromTyp(TVyn6Cleanschicht aTyp);
TVyn6Cleanschicht vyn6CleanschichtTypFromIndex(int aIndex);
QString vyn6CleanschichtNameFromTyp(TVyn6Cleanschicht aTyp);

// ------------------------------------- spherical/toric kind of a coating price
enum Tvyn6BeschichtungSphTor : quint8 {
    bstEgal,        // 0
    bstSphaerisch,  // 1
    bstTorisch,     // 2
};
using Tvyn6BeschichtungSphTorSet = TvynxEnumSet<Tvyn6BeschichtungSphTor, 3>;
int vyn6BeschichtungSphTorIndexFromTyp(Tvyn6BeschichtungSphTor aTyp);
Tvyn6BeschichtungSphTor vyn6BeschichtungSphTorTypFromIndex(int aIndex);
// With aEmptyForEgal, bstEgal gives the empty text; a value outside the
// enumeration raises the unhandled-case error.
QString vyn6BeschichtungSphTorNameFromTyp(Tvyn6BeschichtungSphTor aTyp, bool aEmptyForEgal);

// ------------------------------------ single/multi-focal kind of a coating
enum Tvyn6BeschichtungEinMehr : quint8 {
    bemEgal,          // 0
    bemEinstaerken,   // 1 "Einst."
    bemMehrstaerken,  // 2 "Mehrst."
};
using Tvyn6BeschichtungEinMehrSet = TvynxEnumSet<Tvyn6BeschichtungEinMehr, 3>;
int vyn6BeschichtungEinMehrIndexFromTyp(Tvyn6BeschichtungEinMehr aTyp);
Tvyn6BeschichtungEinMehr vyn6BeschichtungEinMehrTypFromIndex(int aIndex);
QString vyn6BeschichtungEinMehrNameFromTyp(Tvyn6BeschichtungEinMehr aTyp, bool aEmptyForEgal);
Tvyn6BeschichtungEinMehr vyn6BeschichtungEinMehrTypFromName(const QString& aName);
void vyn6BeschichtungEinMehrSetToStrings(QStringList& aStrings,
                                         const Tvyn6BeschichtungEinMehrSet& aSet);

// ------------------------------------------------- information text kinds
enum Tvyn6InformationFieldType : quint8 {
    iftNichtDefiniert,                    // 0 ""
    iftTechnischeProduktbeschreibung,     // 2 "TEC"
    iftMarketingBeschreibung,             // 3 "MTG"
    iftBestellinformationen,              // 5 "BSI"
    iftLieferhinweise,                    // 6 "LIH"
    iftLieferbereichsergaenzungen,        // 7 "LBE"
    iftMPGHinweise,                       // 9 "MPG"
    iftUrlImage,                          // 40 "UIMG"
    iftUrlTechnischeProduktbeschreibung,  // 42 "UTEC"
    iftUrlMarketingBeschreibung,          // 43 "UMTG"
    iftUrlBestellinformationen,           // 45 "UBSI"
    iftUrlLieferhinweise,                 // 46 "ULIH"
    iftUrlLieferbereichsergaenzungen,     // 47 "ULBE"
    iftUrlMPGHinweise,                    // 49 "UMPG"
    iftIntern80,                          // 80 "II80" ... 99 "II99"
    iftIntern81,
    iftIntern82,
    iftIntern83,
    iftIntern84,
    iftIntern85,
    iftIntern86,
    iftIntern87,
    iftIntern88,
    iftIntern89,
    iftIntern90,
    iftIntern91,
    iftIntern92,
    iftIntern93,
    iftIntern94,
    iftIntern95,
    iftIntern96,
    iftIntern97,
    iftIntern98,
    iftIntern99,
};
int vyn6InformationFieldTypeIndexFromTyp(Tvyn6InformationFieldType aTyp);
Tvyn6InformationFieldType vyn6InformationFieldTypeTypFromIndex(int aIndex);
// The short tag; a value outside the table gives the empty text.
QString vyn6InformationFieldTypeKuerzel(Tvyn6InformationFieldType aTyp);

// ------------------------------------------------ code substitution action
enum TVyn6CodeSubstAction : quint8 {
    csaCodeErsetzen,      // 1
    csaProduktvorschlag,  // 2
};
int vyn6CodeSubstActionIndexFromTyp(TVyn6CodeSubstAction aTyp);
TVyn6CodeSubstAction vyn6CodeSubstActionTypFromIndex(int aIndex);

// ------------------------------------------------------------ deliverability
enum Tvyn6Lieferbarkeit : quint8 {
    koNichtLieferbar,  // 0
    koLieferbar,       // 1
    koNurLieferbar,    // 2
};
// Default of this table: koLieferbar.
int vyn6LieferbarkeitIndexFromTyp(Tvyn6Lieferbarkeit aTyp);
Tvyn6Lieferbarkeit vyn6LieferbarkeitTypFromIndex(int aIndex);
QString vyn6LieferbarkeitNameFromTyp(Tvyn6Lieferbarkeit aTyp);
Tvyn6Lieferbarkeit vyn6LieferbarkeitTypFromName(const QString& aName);

// ------------------------------------------------------------ price source
enum TVyn6PreisquelleTyp : quint8 {
    pqtGlobaleFormel,  // 0
    pqtLokalerPreis,   // 1
    pqtLokaleFormel,   // 2
};
int vyn6PreisquelleTypIndexFromTyp(TVyn6PreisquelleTyp aTyp);
TVyn6PreisquelleTyp vyn6PreisquelleTypTypFromIndex(int aIndex);

// ---------------------------------------------------------------- hard coat
enum TVyn6Hartschicht : quint8 {
    hasNein,       // 0
    hasHart,       // 1
    hasSuperHart,  // 2
};
int vyn6HartschichtIndexFromTyp(TVyn6Hartschicht aTyp);
TVyn6Hartschicht vyn6HartschichtTypFromIndex(int aIndex);
QString vyn6HartschichtNameFromTyp(TVyn6Hartschicht aTyp);

// ------------------------------------------------------ formula step kinds
enum Tvyn6Formeltyp : quint8 {
    ftnone,
    ftPlusWert,
    ftPlusWertProzent,
    ftMinusWert,
    ftMinusWertProzent,
    ftMalWert,
    ftPlusVariabele,
    ftPlusVariabeleProzent,
    ftMinusVariabele,
    ftMinusVariabeleProzent,
    ftMalVariabele,
};
int vyn6FormeltypIndexFromTyp(Tvyn6Formeltyp aTyp);
Tvyn6Formeltyp vyn6FormeltypTypFromIndex(int aIndex);

// ------------------------------------------- enumerations without code table
enum Tvyn6BeschichtungsTyp : quint8 { btEt, btFarbe, BtSonstiges, btPrismaCylinder };
using Tvyn6BeschichtungsTypSet = TvynxEnumSet<Tvyn6BeschichtungsTyp, 4>;
enum Tvyn6SphTorType : quint8 { stEgal, stSphaerisch, stTorisch };
enum TVyn6GlastypNameReihenfolge : quint8 { gtnrMaterialEinMehr, gtnrEinMehrMaterial };
enum TVyn6LagerglasFilter : quint8 { lgfAlleGlaeser, lgfNurLagerGlaeser, lgfKeineLagerGlaeser };
enum Tvyn6DataFormelGruppeKalkulationsTyp : quint8 {
    fgktStandardFormel,
    fgktHkkbMaterial,
    fgktHkkbHwl,
    fgktHkkbSimpleMaterial,
    fgktHkkbSimpleHwl,
    fgktHkkbSimpleMaterialHwl,
    fgktHkkbSimpleCh,
};
// Result of every price evaluation of a lens or coating price row.
enum TvynxGetPreisResultEnum : quint8 { prOK, prError, prRecursionError };
// A set of byte values 0..255.
using TvynxQuickIndexSet = TvynxEnumSet<int, 256>;
bool vynxQuickIndexSetIntersects(const TvynxQuickIndexSet& aA, const TvynxQuickIndexSet& aB);

// ------------------------------------------------------------ further rules

// emEinstaerken and emEinstaerkenExtended give bemEinstaerken, every other
// focal type bemMehrstaerken.
Tvyn6BeschichtungEinMehr vyn6BeschichtungEinMehrFromEinmehrstaerken(Tvyn6Einmehrstaerken aTyp);
// bstSphaerisch when doubZero(aCylinder), else bstTorisch.
Tvyn6BeschichtungSphTor vyn6BeschichtungSphTorFromCylinder(double aCylinder);
// stSphaerisch when |aCylinder| <= 1E-12, else stTorisch.
Tvyn6SphTorType vyn6SphTorTypeFromCylinder(double aCylinder);

// Lens-type name of focal type and material ("Kunststoff Gleitsicht").
// aMaterialEgal: how emegal is shown (1: as silicate, 2: whole name empty,
// 3: "Material Unbekannt", other: no material word). Every caller passes 1.
QString vyn6GlastypName(Tvyn6Einmehrstaerken aEinMehr, Tvyn6Material aMaterial,
                        TVyn6GlastypNameReihenfolge aReihenfolge = gtnrMaterialEinMehr,
                        int aMaterialEgal = 1);
// The focal type / material of the last lens-type name equal to aText
// (ignoring case); else emEinstaerken / aDefault (an empty text gives aDefault).
Tvyn6Einmehrstaerken vyn6EinmehrstaerkenFromGlastypName(
    const QString& aText, TVyn6GlastypNameReihenfolge aReihenfolge = gtnrMaterialEinMehr);
Tvyn6Material vyn6MaterialFromGlastypName(
    const QString& aText, TVyn6GlastypNameReihenfolge aReihenfolge = gtnrMaterialEinMehr,
    Tvyn6Material aDefault = emSilikat);

// Unit text for formatted values: 1 "mm", 2 "dpt", 3 "%", 4 "h", 5 "cm/m";
// empty for another kind or when aMitEinheit is false.
QString vyn6EinheitText(bool aMitEinheit, int aEinheit);
// "Keine variable Dezentration" for 0 or less, else the number.
QString vyn6KleinsteDezentrationAsText(int aMillimeter);

// Key under which the coating prices of an RM2 import are collected.
struct TvynxBeschichtungsPreisRm2Prop {
    Tvyn6Material Material = emegal;
    Tvyn6BeschichtungSphTor SphTor = bstEgal;
    Tvyn6BeschichtungEinMehr EinMehr = bemEgal;
    QString SonderPreisGlasEDV;  // lens code of a special price; empty for none

    static TvynxBeschichtungsPreisRm2Prop create(Tvyn6Material aMaterial,
                                                 Tvyn6BeschichtungSphTor aSphTor,
                                                 Tvyn6BeschichtungEinMehr aEinMehr,
                                                 const QString& aSonderPreisGlasEDV);
    // All three kinds at their first value, no lens code.
    static TvynxBeschichtungsPreisRm2Prop createEgal();
    // "A" + lens code when a special-price lens code is set, else "B" + the
    // material, SphTor and EinMehr codes ("B210").
    QString DictStríng() const;
    QString DictString() const { return DictStríng(); }

    bool operator==(const TvynxBeschichtungsPreisRm2Prop&) const = default;
};

// Which designations and the code a search looks at.
struct TVyn6SuchFilteroptionenBezeichnungCode {
    bool Bezeichnung1 = false;
    bool Bezeichnung2 = false;
    bool Bezeichnung3 = false;
    bool EdvCode1 = false;
    void SetAllTrue();
};

// Cylinder surcharge codes "Z1".."Z3" and prism surcharge codes "P1".."P6",
// in this order.
const QStringList& vyn6ZylinderZuschlagCodes();
const QStringList& vyn6PrismaZuschlagCodes();

// Fitting-height flag rules of a lens geometry: the setter of one flag
// stores its new value first, then calls its rule with the new value and all
// four flags.
//   MinimumBottom false -> the other three false.
//   MinimumTop true -> MinimumBottom true.
//   RecommendedBottom true -> MinimumBottom true.
//   RecommendedTop true -> MinimumBottom and RecommendedBottom true.
void vynxFittingUsedSetMinimumBottom(bool aValue, bool& aMinimumBottom, bool& aMinimumTop,
                                     bool& aRecomendedBottom, bool& aRecomendedTop);
void vynxFittingUsedSetMinimumTop(bool aValue, bool& aMinimumBottom, bool& aMinimumTop,
                                  bool& aRecomendedBottom, bool& aRecomendedTop);
void vynxFittingUsedSetRecommendedBottom(bool aValue, bool& aMinimumBottom, bool& aMinimumTop,
                                         bool& aRecomendedBottom, bool& aRecomendedTop);
void vynxFittingUsedSetRecommendedTop(bool aValue, bool& aMinimumBottom, bool& aMinimumTop,
                                      bool& aRecomendedBottom, bool& aRecomendedTop);

// Placeholder texts of the combination rules in the current language.
QString vyn6KombiBezeichnungWildcard();
QString vyn6KombiBezeichnungKeineBeschichtung();
QString vyn6KombiBezeichnungAlleBeschichtungen();
QString vyn6KombiBezeichnungKeineFarbe();
QString vyn6KombiBezeichnungAlleFarben();
QString vyn6KombiBezeichnungKeinGlas();
QString vyn6KombiBezeichnungAlleGlaeser();
