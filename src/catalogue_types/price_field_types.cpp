/*
 * Maps price field types to the codes stored in files and to display names, converts the
 * price-precision and rounding-type codes, rounds selling prices, and looks up price-kind
 * captions. A table indexed by enumeration ordinal carries the file code and text item of each
 * price field type. The rounding routine first adds a pre-rounding surcharge, then rounds to the
 * type's step, then adds a post-rounding surcharge. Captions come from whatever provider
 * Vyn6PriceKindCaptionProvider returns at call time.
 */
#include "catalogue_types/price_field_types.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "catalogue_types/price_kind_captions.h"
#include "catalogue_types/texts/language_data_vyn6.h"

namespace {

// One table row: the file code of a price field type and its language text item.
struct PreisFeldTypRow {
    int Code;
    TkvLanguageItems_Vyn6 Item;
};

using I = TkvLanguageItems_Vyn6;

// In enumeration order.
constexpr PreisFeldTypRow kPreisFeldTypTable[Tvyn6PreisFeldTypCount] = {
    {0, I::vyn6Lng000_pftNichtGefuellt},
    {10, I::vyn6Lng000_pftListenEk},
    {20, I::vyn6Lng000_pftEmpfVk},
    {21, I::vyn6Lng000_pftEmpfVkVers},
    {25, I::vyn6Lng000_pftEmpfVkChLevel1},
    {26, I::vyn6Lng000_pftEmpfVkChLevel2},
    {40, I::vyn6Lng000_pftBonusEk},
    {50, I::vyn6Lng000_pftKalkVK},
    {51, I::vyn6Lng000_pftKalkMatPreis},
    {55, I::vyn6Lng000_pftkalkVkChLevel1},
    {56, I::vyn6Lng000_pftkalkVkChLevel2},
    {52, I::vyn6Lng000_pftHwl},
    {90, I::vyn6Lng000_pftSonstigEk},
    {91, I::vyn6Lng000_pftSonstigVk},
    {92, I::vyn6Lng000_pftSonstigHwl},
    {99, I::vyn6Lng000_pftImportierterVK},
    {98, I::vyn6Lng000_pftEVYNBasispreis},
};

// The enumeration's base type is unsigned, so the cast is never negative and only the upper bound
// needs checking.
bool ValidPreisFeldTyp(Tvyn6PreisFeldTyp aValue)
{
    return static_cast<int>(aValue) < Tvyn6PreisFeldTypCount;
}

} // namespace

// Reads the code at the ordinal's row. For example, pftHwl (ordinal 11) gives 52, not a code in
// ascending order.
int PriceFieldTypeCode(Tvyn6PreisFeldTyp aValue)
{
    return ValidPreisFeldTyp(aValue) ? kPreisFeldTypTable[aValue].Code : 0;
}

// Linear search in table order that returns the first row with that code. Both code 0 and an
// unknown code such as 30 give pftNichtGefuellt.
Tvyn6PreisFeldTyp PriceFieldTypeFromCode(int aCode)
{
    for (int i = 0; i < Tvyn6PreisFeldTypCount; ++i)
        if (kPreisFeldTypTable[i].Code == aCode)
            return static_cast<Tvyn6PreisFeldTyp>(i);
    return pftNichtGefuellt;
}

// An invalid value is mapped to row 0 before the lookup, so the table is never indexed out of
// range.
QString PriceFieldTypeName(Tvyn6PreisFeldTyp aValue)
{
    const Tvyn6PreisFeldTyp v = ValidPreisFeldTyp(aValue) ? aValue : pftNichtGefuellt;
    return kvLanguageDataVyn6::Text(kPreisFeldTypTable[v].Item);
}

// Only pfdNoDeceimals gives 1; every other value gives 0.
int vyn6PricefieldDecimalsIndexFromTyp(Tvyn6PricefieldDecimals aValue)
{
    return aValue == pfdNoDeceimals ? 1 : 0;
}

// Only code 1 means whole units; 0 and every unknown code give two decimals.
Tvyn6PricefieldDecimals vyn6PricefieldDecimalsTypFromIndex(int aCode)
{
    return aCode == 1 ? pfdNoDeceimals : pfdTwoDecimals;
}

// The multiplier turns a price into the stored integer: 12.34 with two decimals is written as
// 1234.
int vyn6PricefieldDecimalsDezimalmultiplikator(Tvyn6PricefieldDecimals aValue)
{
    switch (aValue) {
    case pfdTwoDecimals:
        return 100;
    case pfdNoDeceimals:
        return 1;
    }
    throw Exception(QStringLiteral("vyn6PricefieldDecimalsDezimalmultiplikator -> aTyp = unbekannt"));
}

// Ordinals 0..7 pass unchanged; anything else becomes 0.
int vyn6FormelRundenTypIndexFromTyp(Tvyn6FormelRundenTyp aValue)
{
    const int i = static_cast<int>(aValue);
    return (i >= 0 && i <= 7) ? i : 0;
}

// Codes 1..7 map to their ordinal; 0 and any other code give fru000.
Tvyn6FormelRundenTyp vyn6FormelRundenTypTypFromIndex(int aCode)
{
    return (aCode >= 1 && aCode <= 7) ? static_cast<Tvyn6FormelRundenTyp>(aCode) : fru000;
}

double RoundPriceByType(Tvyn6FormelRundenTyp aRundenTyp, double aPreis,
                        double aAufschlagVorRundung, double aAufschlagNachRundung)
{
    // The order of the operations is part of the result: t * 100 / 5 and
    // t * 20 can differ in the last bit, which decides a half cent.
    const double t = aPreis + aAufschlagVorRundung;
    // r starts at t, so a value outside the enumeration matches no case and returns t unrounded,
    // which is why this never raises.
    double r = t;
    switch (aRundenTyp) {
    case fru000:
        r = t;
        break;
    case fru005:
        // Rounds in units of 5 cents. For example, t = 12.37 gives 1237 / 5 = 247.4, which rounds
        // to 247, then 247 * 5 / 100 = 12.35.
        r = CommercialRound(t * 100 / 5) * 5 / 100;
        break;
    case fru010:
        r = CommercialRound(t * 10) / 10;
        break;
    case fru050:
        // Rounds in units of 50 cents. For example, 12.37 gives 123.7 / 5 = 24.74, which rounds to
        // 25, then 25 * 5 / 10 = 12.5.
        r = CommercialRound(t * 10 / 5) * 5 / 10;
        break;
    case fru100:
        r = CommercialRound(t);
        break;
    case fru200:
        // Rounds in units of 2. For example, 12.9 gives 6.45, which rounds to 6, and the result is
        // 12.
        r = CommercialRound(t / 2) * 2;
        break;
    case fru500:
        r = CommercialRound(t / 5) * 5;
        break;
    case fru1000:
        r = CommercialRound(t / 10) * 10;
        break;
    }
    // The post-rounding surcharge is added after rounding, so it can move the result off the
    // rounding step (12.35 + 0.99 = 13.34).
    return r + aAufschlagNachRundung;
}

QString RoundPriceByTypeAsText(Tvyn6FormelRundenTyp aRundenTyp, double aPreis,
                               double aAufschlagVorRundung, double aAufschlagNachRundung)
{
    // Formats the same double that RoundPriceByType returns, so both forms always agree.
    return FloatTo2DecimalText(
        false, RoundPriceByType(aRundenTyp, aPreis, aAufschlagVorRundung, aAufschlagNachRundung));
}

QString vyn6DesiPreisLangStr(Tvyn6DesiPreis aDesiPreis)
{
    using C = ViewerPriceCaptionItem;
    // Fetches the provider once per call, so a provider installed later takes effect on the next
    // call.
    const PriceKindCaptionProvider& p = Vyn6PriceKindCaptionProvider();
    switch (aDesiPreis) {
    case dpEK:
        return p.PriceKindCaption(C::vyn6Vl_HF_ListenEK);
    case dpEkBonus:
        return p.PriceKindCaption(C::vyn6Vl_HF_BonusEK);
    case dpVk:
        return p.PriceKindCaption(C::vyn6Vl_HF_empfVK);
    // This kind has a fixed text that does not go through the caption provider, so it stays the
    // same in every language.
    case dpVkInklVers:
        return QStringLiteral("UVP inkl. Vers");
    case dpVk90:
        return p.PriceKindCaption(C::vyn6Vl_HF_EmpfVK90);
    case dpVk105:
        return p.PriceKindCaption(C::vyn6Vl_HF_EmpfVK105);
    case dpVk115:
        return p.PriceKindCaption(C::vyn6Vl_HF_EmpfVK115);
    case dpKalkVK:
        return p.PriceKindCaption(C::vyn6Vl_HF_KalkVK);
    case dpKalkVK90:
        return p.PriceKindCaption(C::vyn6Vl_HF_KalkVK90);
    case dpKalkVK105:
        return p.PriceKindCaption(C::vyn6Vl_HF_KalkVK105);
    case dpKalkVK115:
        return p.PriceKindCaption(C::vyn6Vl_HF_KalkVK115);
    }
    RaiseUnhandledCaseItem(QStringLiteral("vyn6DesiPreisLangStr"), QStringLiteral("aDesiPreis"));
}
