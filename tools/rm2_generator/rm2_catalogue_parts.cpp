/*
 * Turns a purchase price into the five price-field values of a line and supplies small helpers
 * shared by the catalogue parts. PriceMaker::Units rounds the purchase price, derives a retail
 * price from it with VkFactor, and runs each of the five field types through FieldUnits to get
 * whole units of the smallest price step. Prices divides those units back by Multiplier, so every
 * price lands on a value the price fields can hold. The Catalogue constructor sets up the price
 * maker and ValidFrom from the options, and the date and coating-code helpers read that state.
 */
#include "rm2_generator/rm2_catalogue_parts.h"

#include "base/date_tools.h"

#include <algorithm>
#include <cmath>

namespace rm2gen {

namespace {

// A price rounded to a step (in currency units).
double RoundTo(double aValue, double aStep)
{
    // std::nearbyint rounds ties to even under the default rounding mode, so 2.5 with step 1 gives
    // 2, not 3.
    return std::nearbyint(aValue / aStep) * aStep;
}

// Units of one price field from a purchase price (list EK) and a
// recommended retail price.
qint32 FieldUnits(Tvyn6PreisFeldTyp aTyp, double aEk, double aVk, int aMultiplier)
{
    double v = 0;
    switch (aTyp) {
    // An unfilled field is 0, the only result that skips the clamp below.
    case pftNichtGefuellt: return 0;
    case pftEmpfVk:
    case pftImportierterVK: v = aVk; break;
    // Retail-based fields round to whole units, e.g. vk 40 gives 42.
    case pftEmpfVkVers: v = RoundTo(aVk * 1.05, 1); break;
    case pftEmpfVkChLevel1: v = RoundTo(aVk * 1.1, 1); break;
    case pftEmpfVkChLevel2: v = RoundTo(aVk * 1.2, 1); break;
    case pftBonusEk: v = RoundTo(aEk * 0.93, 0.01); break;
    case pftKalkVK:
    case pftKalkVkChLevel1:
    // With ek 12.3: 12.3 × 2.4 = 29.52, rounded to the half step 29.5.
    case pftKalkVkChLevel2: v = RoundTo(aEk * 2.4, 0.5); break;
    case pftKalkMatPreis: v = RoundTo(aEk * 1.8, 0.5); break;
    case pftHwl:
    // With ek 10: 10 × 0.3 + 5 = 8.
    case pftSonstigHwl: v = RoundTo(aEk * 0.3 + 5, 0.5); break;
    case pftSonstigEk: v = RoundTo(aEk * 0.97, 0.01); break;
    case pftSonstigVk: v = RoundTo(aVk * 0.95, 0.5); break;
    // Any other field type takes the purchase price unchanged.
    default: v = aEk; break;
    }
    // Scales to the smallest step, e.g. 29.5 with Multiplier 100 gives 2950 units; the clamp keeps
    // every filled field between 1 and 9999999 units, so a filled field never comes out as 0.
    const double units = std::nearbyint(v * aMultiplier);
    return qint32(std::clamp(units, 1.0, 9999999.0));
}

} // namespace

std::array<qint32, 5> PriceMaker::Units(double aEk) const
{
    // Whole units without decimals, else tenths of the currency.
    const double ek = Multiplier == 1 ? std::max(1.0, RoundTo(aEk, 1)) : RoundTo(aEk, 0.1);
    // The retail price is derived from the rounded purchase price: 12.3 × 2.6 = 31.98, rounded to
    // 32.
    const double vk = RoundTo(ek * VkFactor, 1);
    std::array<qint32, 5> r{};
    for (std::size_t i = 0; i < 5; ++i)
        r[i] = FieldUnits(Types[i], ek, vk, Multiplier);
    return r;
}

Rm2Preise PriceMaker::Prices(const std::array<qint32, 5>& aUnits) const
{
    Rm2Preise p{};
    for (std::size_t i = 0; i < 5; ++i)
        p[i] = double(aUnits[i]) / double(Multiplier);
    return p;
}

Catalogue::Catalogue(const Rm2GeneratorOptions& aOptions, Rm2GeneratedRecord& aRecord)
    : Options(aOptions), Record(aRecord)
{
    Prices.Types = aOptions.Preisfeldtyp;
    // Units and Prices both scale by this multiplier, so it has to match the configured decimals.
    Prices.Multiplier = vyn6PricefieldDecimalsDezimalmultiplikator(aOptions.PriceFieldDecimals);
    ValidFrom = QDateToDateTime(aOptions.GueltigAb);
}

TDateTime Catalogue::DateBefore(Rm2Random& aRnd) const
{
    return ValidFrom - aRnd.Range(30, 360);
}

TDateTime Catalogue::DateAfter(Rm2Random& aRnd) const
{
    return ValidFrom + aRnd.Range(200, 700);
}

QStringList Catalogue::CoatingCodes(std::initializer_list<CoatingKind> aKinds) const
{
    QStringList r;
    // Keeps the order of Drafts, not of aKinds; an empty kind list gives no codes.
    for (const CoatingDraft& d : Drafts)
        if (std::find(aKinds.begin(), aKinds.end(), d.Kind) != aKinds.end())
            r.append(d.Code);
    return r;
}

QString S(const char* aText)
{
    return QString::fromUtf8(aText);
}

QString Base36(int aValue, int aWidth)
{
    QString s(aWidth, u'0');
    // Fills from the rightmost character; higher digits that do not fit are dropped, e.g.
    // Base36(37, 2) gives "11" and Base36(1296, 2) gives "00".
    for (int i = aWidth - 1; i >= 0; --i) {
        const int digit = aValue % kSerialBase;
        s[i] = digit < 10 ? QChar(u'0' + digit) : QChar(u'A' + (digit - 10));
        aValue /= kSerialBase;
    }
    return s;
}

Tvyn6MaterialSet MaterialSetOf(std::initializer_list<Tvyn6Material> aMaterials)
{
    Tvyn6MaterialSet s;
    for (const Tvyn6Material m : aMaterials)
        s.Include(m);
    return s;
}

QList<Tvyn6Material> Members(const Tvyn6MaterialSet& aSet)
{
    QList<Tvyn6Material> r;
    // Only these four materials are checked, so any other member of the set is left out of the
    // result.
    for (const Tvyn6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        if (aSet.Contains(m))
            r.append(m);
    return r;
}

} // namespace rm2gen
