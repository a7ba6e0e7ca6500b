/*
 * Defines the fixed-column layouts of five RM2 records for order options, product groups and code
 * substitution, and binds their parse and write functions to them. Three records carry a 4-column
 * field type, converted in both directions through the order-option field-type index. Only three
 * of the records get line writers. The OrderOptions writer first checks that the target version
 * can carry the field type.
 */
#include "catalogue_types/rm2/rm2_order_option_lines.h"

namespace {

using K = Rm2FieldKind;

// These two adapters give IndexFromTyp and TypFromIndex the plain-function form that Rm2CodeField
// takes as template arguments.
int FeldTypCode(TvynxOrderOptionsFeldTypEnum aTyp)
{
    return TvynxOrderOptionsFeldTyp::IndexFromTyp(aTyp);
}
TvynxOrderOptionsFeldTypEnum FeldTypFromCode(int aCode)
{
    return TvynxOrderOptionsFeldTyp::TypFromIndex(aCode);
}

// Works for any record with a FeldTyp member, so OrderOptions, OrderOptionsNames and
// OrderOptionsRange share one conversion.
template <class R>
constexpr Rm2CodeAccess<R> FeldTypField()
{
    return Rm2CodeField<R, TvynxOrderOptionsFeldTypEnum, &R::FeldTyp, FeldTypCode, FeldTypFromCode>();
}

using OO = TRm2DataOrderOptions;
// The field type starts at column 8 in records keyed by product type and EDV code, and at column 1
// in the names record. The layouts' trailing 7 and 4 equal those leading key widths.
const Rm2Field<OO> kOrderOptionsFields[] = {
    {"ProduktTypGlasBesch", 1, 1, K::Integer, &OO::ProduktTypGlasBesch},
    {"EDVCode", 2, 6, K::Text, &OO::EDVCode},
    {"FeldTyp", 8, 4, K::Code, FeldTypField<OO>()},
    {"Prioritaet", 12, 1, K::Integer, &OO::Prioritaet},
};
const Rm2Layout<OO> kOrderOptionsLayout{"TRm2DataOrderOptions", kOrderOptionsFields, false, 7};

using ON = TRm2DataOrderOptionsNames;
const Rm2Field<ON> kOrderOptionsNamesFields[] = {
    {"FeldTyp", 1, 4, K::Code, FeldTypField<ON>()},
    {"HerstellerBezeichnungKurz", 5, 15, K::Text, &ON::HerstellerBezeichnungKurz},
    {"HerstellerBezeichnungLang", 20, 40, K::Text, &ON::HerstellerBezeichnungLang},
};
const Rm2Layout<ON> kOrderOptionsNamesLayout{"TRm2DataOrderOptionsNames",
                                              kOrderOptionsNamesFields, false, 4};

using OR = TRm2DataOrderOptionsRange;
// Min, Max and Stufe are signed, 8 columns each (12-19, 20-27, 28-35), with scale 100.
const Rm2Field<OR> kOrderOptionsRangeFields[] = {
    {"ProduktTypGlasBesch", 1, 1, K::Integer, &OR::ProduktTypGlasBesch},
    {"EDVCode", 2, 6, K::Text, &OR::EDVCode},
    {"FeldTyp", 8, 4, K::Code, FeldTypField<OR>()},
    {"Min", 12, 8, K::SignedDecimal, &OR::Min, 100},
    {"Max", 20, 8, K::SignedDecimal, &OR::Max, 100},
    {"Stufe", 28, 8, K::SignedDecimal, &OR::Stufe, 100},
};
const Rm2Layout<OR> kOrderOptionsRangeLayout{"TRm2DataOrderOptionsRange",
                                              kOrderOptionsRangeFields, false, 7};

using PG = TRm2DataProductgroup;
const Rm2Field<PG> kProductgroupFields[] = {
    {"ProduktTypGlasBesch", 1, 1, K::Integer, &PG::ProduktTypGlasBesch},
    {"EDVCode", 2, 6, K::Text, &PG::EDVCode},
    {"ProduktgruppenName", 8, 30, K::Text, &PG::ProduktgruppenName},
};
const Rm2Layout<PG> kProductgroupLayout{"TRm2DataProductgroup", kProductgroupFields, false, 7};

using CS = TRm2DataCodeSubst;
// Aktion, one column at 8, sits between the old code and the three new codes at 9, 15 and 21.
const Rm2Field<CS> kCodeSubstFields[] = {
    {"ProduktTypGlasBesch", 1, 1, K::Integer, &CS::ProduktTypGlasBesch},
    {"EdvAlt", 2, 6, K::Text, &CS::EdvAlt},
    {"Aktion", 8, 1, K::Code, RM2_CODE(CS, Aktion, CodeSubstAction)},
    {"EdvNeu1", 9, 6, K::Text, &CS::EdvNeu1},
    {"EdvNeu2", 15, 6, K::Text, &CS::EdvNeu2},
    {"EdvNeu3", 21, 6, K::Text, &CS::EdvNeu3},
};
const Rm2Layout<CS> kCodeSubstLayout{"TRm2DataCodeSubst", kCodeSubstFields, false, 7};

} // namespace

const Rm2Layout<TRm2DataOrderOptions>& TRm2DataOrderOptions::Layout()
{
    return kOrderOptionsLayout;
}

void TRm2DataOrderOptions::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kOrderOptionsLayout);
}

void TRm2DataOrderOptions::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kOrderOptionsLayout);
}

// Only the three listed field types depend on the version; all others, ooftNichtgefuellt included,
// are writable in every version. For example, ooftnvb gives false for 6.10.2 and true for 6.10.3.
// An out-of-range version throws here for those three types, since the comparison goes through
// Rm2VersionInt.
bool vynxRm2OrderOptionWritable(TVyn6Rm2Version aVersion, TvynxOrderOptionsFeldTypEnum aFeldTyp)
{
    if (aFeldTyp == ooftPupillendurchmesser || aFeldTyp == ooftBeleuchtungsstaerke
        || aFeldTyp == ooftnvb)
        return vyn6Rm2VersionAtLeast(aVersion, rm2_6_10_3);
    return true;
}

// The check comes before formatting, so no line is built for a type the version cannot carry.
// Callers get an empty QString and must tell it apart from a real line.
QString vynxRm2OrderOptionsLine(TVyn6Rm2Version aVersion, const TRm2DataOrderOptions& aValues)
{
    if (!vynxRm2OrderOptionWritable(aVersion, aValues.FeldTyp))
        return QString();
    return Rm2FormatFields(aValues, kOrderOptionsLayout, {aVersion});
}

const Rm2Layout<TRm2DataOrderOptionsNames>& TRm2DataOrderOptionsNames::Layout()
{
    return kOrderOptionsNamesLayout;
}

void TRm2DataOrderOptionsNames::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kOrderOptionsNamesLayout);
}

void TRm2DataOrderOptionsNames::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kOrderOptionsNamesLayout);
}

QString vynxRm2OrderOptionsNamesLine(TVyn6Rm2Version aVersion,
                                     const TRm2DataOrderOptionsNames& aValues)
{
    return Rm2FormatFields(aValues, kOrderOptionsNamesLayout, {aVersion});
}

const Rm2Layout<TRm2DataOrderOptionsRange>& TRm2DataOrderOptionsRange::Layout()
{
    return kOrderOptionsRangeLayout;
}

void TRm2DataOrderOptionsRange::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kOrderOptionsRangeLayout);
}

void TRm2DataOrderOptionsRange::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kOrderOptionsRangeLayout);
}

QString vynxRm2OrderOptionsRangeLine(TVyn6Rm2Version aVersion,
                                     const TRm2DataOrderOptionsRange& aValues)
{
    return Rm2FormatFields(aValues, kOrderOptionsRangeLayout, {aVersion});
}

// Productgroup and CodeSubst get a layout and parsers only; no line writer is defined for them.
const Rm2Layout<TRm2DataProductgroup>& TRm2DataProductgroup::Layout()
{
    return kProductgroupLayout;
}

void TRm2DataProductgroup::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kProductgroupLayout);
}

void TRm2DataProductgroup::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kProductgroupLayout);
}

const Rm2Layout<TRm2DataCodeSubst>& TRm2DataCodeSubst::Layout() { return kCodeSubstLayout; }

void TRm2DataCodeSubst::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kCodeSubstLayout);
}

void TRm2DataCodeSubst::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kCodeSubstLayout);
}
