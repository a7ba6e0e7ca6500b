#pragma once
// Price field types (what each of the five price columns of a data file
// holds), the price precision of the fixed-column files, the rounding types of
// the selling-price formulas with the one price rounding routine, and the
// designer's price kinds with their captions.

#include <QString>
#include <QtGlobal>

// The value order is the enumeration order; the code is what files store.
enum Tvyn6PreisFeldTyp : quint8 {
    pftNichtGefuellt,   // 0
    pftListenEk,        // 10
    pftEmpfVk,          // 20
    pftEmpfVkVers,      // 21
    pftEmpfVkChLevel1,  // 25
    pftEmpfVkChLevel2,  // 26
    pftBonusEk,         // 40
    pftKalkVK,          // 50
    pftKalkMatPreis,    // 51
    pftKalkVkChLevel1,  // 55
    pftKalkVkChLevel2,  // 56
    pftHwl,             // 52
    pftSonstigEk,       // 90
    pftSonstigVk,       // 91
    pftSonstigHwl,      // 92
    pftImportierterVK,  // 99
    pftEvynBasispreis,  // 98
};
constexpr int Tvyn6PreisFeldTypCount = 17;

// File code of a price field type; a value outside the enumeration gives 0.
int PriceFieldTypeCode(Tvyn6PreisFeldTyp aValue);
// The type with that code; no match gives pftNichtGefuellt.
Tvyn6PreisFeldTyp PriceFieldTypeFromCode(int aCode);
// Display name in the current language (data-model text table); a value
// outside the enumeration gives the name of pftNichtGefuellt.
QString PriceFieldTypeName(Tvyn6PreisFeldTyp aValue);

enum Tvyn6PricefieldDecimals : quint8 {
    pfdTwoDecimals,  // code 0: prices written in hundredths
    pfdNoDeceimals,  // code 1: prices written as whole units
};
int vyn6PricefieldDecimalsIndexFromTyp(Tvyn6PricefieldDecimals aValue);
Tvyn6PricefieldDecimals vyn6PricefieldDecimalsTypFromIndex(int aCode);
// 100 or 1; any other value raises
// "vyn6PricefieldDecimalsDezimalmultiplikator -> aTyp = unbekannt".
int vyn6PricefieldDecimalsDezimalmultiplikator(Tvyn6PricefieldDecimals aValue);

// Rounding of selling prices; code = ordinal.
enum Tvyn6FormelRundenTyp : quint8 {
    fru000,   // no rounding
    fru005,   // to 0.05
    fru010,   // to 0.10
    fru050,   // to 0.50
    fru100,   // to 1
    fru200,   // to 2
    fru500,   // to 5
    fru1000,  // to 10
};
int vyn6FormelRundenTypIndexFromTyp(Tvyn6FormelRundenTyp aValue);
Tvyn6FormelRundenTyp vyn6FormelRundenTypTypFromIndex(int aCode);

// (aPreis + aAufschlagVorRundung) rounded commercially to the type's step,
// then aAufschlagNachRundung added unrounded. Never raises.
double RoundPriceByType(Tvyn6FormelRundenTyp aRundenTyp, double aPreis,
                        double aAufschlagVorRundung, double aAufschlagNachRundung);
// The same as text with two decimals and ".".
QString RoundPriceByTypeAsText(Tvyn6FormelRundenTyp aRundenTyp, double aPreis,
                               double aAufschlagVorRundung, double aAufschlagNachRundung);

// The designer's price kinds (price assignment of the document).
enum Tvyn6DesiPreis : quint8 {
    dpEK,
    dpEkBonus,
    dpVk,
    dpVkInklVers,
    dpVk90,
    dpVk105,
    dpVk115,
    dpKalkVK,
    dpKalkVK90,
    dpKalkVK105,
    dpKalkVK115,
};

// Caption of a price kind from the viewer's text table (through the
// installed caption provider); another value raises the unhandled-case error.
QString vyn6DesiPreisLangStr(Tvyn6DesiPreis aDesiPreis);
