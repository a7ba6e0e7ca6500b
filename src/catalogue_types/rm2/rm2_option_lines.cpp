/*
 * Defines the fixed-column layouts of five RM2 record types and binds each record's parse and
 * write functions to its layout. Each field row gives a name, a start column counted from 1, a
 * width, a kind and the member it fills. Parsing and formatting go through Rm2ParseFields and
 * Rm2FormatFields with the same table, so a change of column or width here changes both directions
 * at once. Writers pass the target version; the price writer also passes the decimal setting and
 * which price fields are in use.
 */
#include "catalogue_types/rm2/rm2_option_lines.h"

namespace {

using K = Rm2FieldKind;

// ------------------------------------------------------------- Options.Dat
using OP = TRm2DataOptions;
// Columns run without gaps, for example EDVCode at 1-6 and Bezeichnung at 7-46, so LieferbarAb
// starts at 47. Kontraststeigernd ends the 6.9.6 line at column 138, rows tagged rm2_6_10_1 fill
// 139-180 and rows tagged rm2_6_10_2 fill 181-182, which matches the line lengths in the header.
// On decimal rows the number after the member is the scale: 10 for UVA and UVB, 100 for the sphere
// limits.
const Rm2Field<OP> kOptionsFields[] = {
    {"EDVCode", 1, 6, K::TextTrimmed, &OP::EDVCode},
    {"Bezeichnung", 7, 40, K::TextTrimmed, &OP::Bezeichnung},
    {"LieferbarAb", 47, 8, K::Date, &OP::LieferbarAb},
    {"LieferbarBis", 55, 8, K::Date, &OP::LieferbarBis},
    {"MarkeEco", 63, 1, K::Code, RM2_CODE(OP, MarkeEco, MarkeEco)},
    {"MaterialSet", 64, 4, K::MaterialFlags, &OP::MaterialSet},
    {"Entspiegelung", 68, 1, K::Code, RM2_CODE(OP, Entspiegelung, Entspiegelung)},
    {"Farbe", 69, 1, K::Code, Rm2FarbeField<OP, &OP::Farbe>()},
    {"Phototrop", 70, 1, K::Flag, &OP::Phototrop},
    {"Hart", 71, 1, K::Code, Rm2HartField<OP, &OP::Hart>()},
    {"Clean", 72, 1, K::Code, RM2_CODE(OP, Clean, Cleanschicht)},
    {"UV", 73, 1, K::Flag, &OP::UV},
    {"Verspiegelung", 74, 1, K::Flag, &OP::Verspiegelung},
    {"Endrandung", 75, 1, K::Code, RM2_CODE(OP, Endrandung, Endrandung)},
    {"AbweichendeDurchmesser", 76, 1, K::Code, RM2_CODE(OP, AbweichendeDurchmesser, AbweichenderDurchmesser)},
    {"AbweichendeDicke", 77, 1, K::Code, RM2_CODE(OP, AbweichendeDicke, AbweichendeDicke)},
    {"AbweichendeDurchbiegung", 78, 1, K::Flag, &OP::AbweichendeDurchbiegung},
    {"AbweichendeAddition", 79, 1, K::Flag, &OP::AbweichendeAddition},
    {"AbweichendeForm", 80, 1, K::Code, RM2_CODE(OP, AbweichendeForm, AbweichendeForm)},
    {"WirkungAusserhalbLieferbereich", 81, 1, K::Flag, &OP::WirkungAusserhalbLieferbereich},
    {"Dezentration", 82, 1, K::Flag, &OP::Dezentration},
    {"PrismatischerHoehenausgleich", 83, 1, K::Flag, &OP::PrismatischerHoehenausgleich},
    {"Mattieren", 84, 1, K::Flag, &OP::Mattieren},
    {"BeschichtungEntfernen", 85, 1, K::Flag, &OP::BeschichtungEntfernen},
    {"BiTorischeGlaeser", 86, 1, K::Flag, &OP::BiTorischeGlaeser},
    {"AussenTorischeGlaeser", 87, 1, K::Flag, &OP::AussenTorischeGlaeser},
    {"Bonusfaehig", 88, 1, K::Code, RM2_CODE(OP, Bonusfaehig, OptionBonusfaehig)},
    {"Versicherung", 89, 1, K::Flag, &OP::Versicherung},
    {"StvEinschraenkung", 90, 1, K::Code, RM2_CODE(OP, StvEinschraenkung, Strasseneinschraenkung)},
    {"Filterkategorie", 91, 1, K::Integer, &OP::Filterkategorie},
    {"UVKante", 92, 3, K::Decimal, &OP::UVKante, 1},
    {"UVA", 95, 4, K::Decimal, &OP::UVA, 10},
    {"UVB", 99, 4, K::Decimal, &OP::UVB, 10},
    {"SphVon", 103, 5, K::SignedDecimal, &OP::SphVon, 100},
    {"SphBis", 108, 5, K::SignedDecimal, &OP::SphBis, 100},
    {"DMVon", 113, 2, K::Integer, &OP::DMVon},
    {"DMBis", 115, 2, K::Integer, &OP::DMBis},
    {"SortOrder", 117, 3, K::Integer, &OP::SortOrder},
    {"KurzBezeichnung", 120, 15, K::TextRaw, &OP::KurzBezeichnung},
    {"FilterkategorieBelichtet", 135, 1, K::Integer, &OP::FilterkategorieBelichtet},
    {"Onlinebestellung", 136, 1, K::Flag, &OP::Onlinebestellung},
    {"Polarisierend", 137, 1, K::Flag, &OP::Polarisierend},
    {"Kontraststeigernd", 138, 1, K::Flag, &OP::Kontraststeigernd},
    {"Wellenfrontoptimierung", 139, 1, K::Flag, &OP::Wellenfrontoptimierung, 1, rm2_6_10_1},
    {"Gruppenbezeichnung", 140, 40, K::TextRaw, &OP::Gruppenbezeichnung, 1, rm2_6_10_1},
    {"Einzelglasbestellung", 180, 1, K::Code,
     RM2_CODE(OP, Einzelglasbestellung, EinzelglasbestellungOptions), 1, rm2_6_10_1},
    {"Branding", 181, 1, K::Flag, &OP::Branding, 1, rm2_6_10_2},
    {"Blaulichtfilter", 182, 1, K::Flag, &OP::Blaulichtfilter, 1, rm2_6_10_2},
};
// The two SetFromLine overloads and vynxRm2OptionsLine share this one table, and Layout() hands it
// out to other code.
const Rm2Layout<OP> kOptionsLayout{"TRm2DataOptions", kOptionsFields};

// -------------------------------------------------------- OptionsColor.Dat
using OC = TRm2DataoptionsColor;
// The three RGB fields are 9 columns each (54-62, 63-71, 72-80), and UVB at 90-93 ends the line at
// the 93 characters given in the header.
const Rm2Field<OC> kOptionsColorFields[] = {
    {"EDVCodeColor", 1, 3, K::Text, &OC::EDVCodeColor},
    {"EDVCodeSchicht", 4, 6, K::Text, &OC::EDVCodeSchicht},
    {"Bezeichnung", 10, 40, K::Text, &OC::Bezeichnung},
    {"AbsorptionOben", 50, 2, K::Integer, &OC::AbsorptionOben},
    {"AbsorptionUnten", 52, 2, K::Integer, &OC::AbsorptionUnten},
    {"rgboben", 54, 9, K::Rgb, &OC::rgboben},
    {"RGBMitte", 63, 9, K::Rgb, &OC::RGBMitte},
    {"rgbunten", 72, 9, K::Rgb, &OC::rgbunten},
    {"StvEinschraenkung", 81, 1, K::Code, RM2_CODE(OC, StvEinschraenkung, Strasseneinschraenkung)},
    {"Filterkategorie", 82, 1, K::Integer, &OC::Filterkategorie},
    {"UVKante", 83, 3, K::Decimal, &OC::UVKante, 1},
    {"UVA", 86, 4, K::Decimal, &OC::UVA, 10},
    {"UVB", 90, 4, K::Decimal, &OC::UVB, 10},
};
// The 9 spans the 3-column colour code plus the 6-column coating code, columns 1-9.
const Rm2Layout<OC> kOptionsColorLayout{"TRm2DataoptionsColor", kOptionsColorFields, false, 9};

// -------------------------------------------------------- OptionsPrice.Dat
using OPr = TRm2DataoptionsPrice;
// All five price rows fill the one Preis member. The trailing 0 to 4 pairs each row with one of
// its five entries, so Preis1 at columns 19-25 goes with entry 0 and Preis5 at 47-53 with entry 4.
const Rm2Field<OPr> kOptionsPriceFields[] = {
    {"EDVCodeSchicht", 1, 6, K::Text, &OPr::EDVCodeSchicht},
    {"EDVCodeGlas", 7, 6, K::Text, &OPr::EDVCodeGlas},
    {"SphTor", 13, 1, K::Code, RM2_CODE(OPr, SphTor, BeschichtungSphTor)},
    {"EinMehr", 14, 1, K::Code, RM2_CODE(OPr, EinMehr, BeschichtungEinMehr)},
    {"MaterialSet", 15, 4, K::MaterialFlags, &OPr::MaterialSet},
    {"Preis1", 19, 7, K::Price, &OPr::Preis, 0},
    {"Preis2", 26, 7, K::Price, &OPr::Preis, 1},
    {"Preis3", 33, 7, K::Price, &OPr::Preis, 2},
    {"Preis4", 40, 7, K::Price, &OPr::Preis, 3},
    {"Preis5", 47, 7, K::Price, &OPr::Preis, 4},
};
// Passes true, like the Information layout. These are the two members whose written lines the
// header describes as losing their trailing blanks.
const Rm2Layout<OPr> kOptionsPriceLayout{"TRm2DataoptionsPrice", kOptionsPriceFields, true};

// --------------------------------------------------------- Combination.Dat
using CO = TRm2DataCombination;
// The three 6-column coating codes start at 8, 14 and 20, and the 3-column colour code sits at
// 26-28. SetFromLine's short-line check tests for that column.
const Rm2Field<CO> kCombinationFields[] = {
    {"EDVCode", 1, 6, K::Text, &CO::EDVCode},
    {"Lieferbarkeit", 7, 1, K::Code, RM2_CODE(CO, Lieferbarkeit, Lieferbarkeit)},
    {"EdvCodeSchicht1", 8, 6, K::Text, &CO::EdvCodeSchicht1},
    {"EdvCodeSchicht2", 14, 6, K::Text, &CO::EdvCodeSchicht2},
    {"EdvCodeSchicht3", 20, 6, K::Text, &CO::EdvCodeSchicht3},
    {"EdvCodeFarbe", 26, 3, K::Text, &CO::EdvCodeFarbe},
};
const Rm2Layout<CO> kCombinationLayout{"TRm2DataCombination", kCombinationFields};

// --------------------------------------------------------- Information.Dat
using IN = TRm2DataInformation;
// InfoZeile takes 250 columns from column 13, so a full line is 262 characters. The layout's 7
// spans the product type and EDV code, columns 1-7.
const Rm2Field<IN> kInformationFields[] = {
    {"ProduktTypGlasBesch", 1, 1, K::Integer, &IN::ProduktTypGlasBesch},
    {"EDVCode", 2, 6, K::Text, &IN::EDVCode},
    {"InfotypNr", 8, 2, K::Code, RM2_CODE(IN, InfotypNr, InformationFieldType)},
    {"ZeilenNr", 10, 3, K::Integer, &IN::ZeilenNr},
    {"InfoZeile", 13, 250, K::TextRaw, &IN::InfoZeile},
};
const Rm2Layout<IN> kInformationLayout{"TRm2DataInformation", kInformationFields, true, 7};

} // namespace

// ----------------------------------------------------------------- Options

const Rm2Layout<TRm2DataOptions>& TRm2DataOptions::Layout() { return kOptionsLayout; }

// Both overloads use the same layout, so a QString line and an 8-bit line give the same record.
void TRm2DataOptions::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kOptionsLayout);
}

void TRm2DataOptions::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kOptionsLayout);
}

// The version decides which version-tagged rows are written, so a 6.9.6 line stops after
// Kontraststeigernd.
QString vynxRm2OptionsLine(TVyn6Rm2Version aVersion, const TRm2DataOptions& aValues)
{
    return Rm2FormatFields(aValues, kOptionsLayout, {aVersion});
}

// ------------------------------------------------------------ OptionsColor

const Rm2Layout<TRm2DataoptionsColor>& TRm2DataoptionsColor::Layout()
{
    return kOptionsColorLayout;
}

void TRm2DataoptionsColor::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kOptionsColorLayout);
}

void TRm2DataoptionsColor::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kOptionsColorLayout);
}

QString vynxRm2OptionsColorLine(TVyn6Rm2Version aVersion, const TRm2DataoptionsColor& aValues)
{
    return Rm2FormatFields(aValues, kOptionsColorLayout, {aVersion});
}

// ------------------------------------------------------------ OptionsPrice

const Rm2Layout<TRm2DataoptionsPrice>& TRm2DataoptionsPrice::Layout()
{
    return kOptionsPriceLayout;
}

// aDecimals goes to the parser with the line, so it must match the setting the line was written
// with by vynxRm2OptionsPriceLine.
void TRm2DataoptionsPrice::SetFromLine(const QString& aLine, Tvyn6PricefieldDecimals aDecimals)
{
    Rm2ParseFields(*this, aLine, kOptionsPriceLayout, {aDecimals});
}

void TRm2DataoptionsPrice::SetFromLine(QLatin1StringView aLine, Tvyn6PricefieldDecimals aDecimals)
{
    Rm2ParseFields(*this, aLine, kOptionsPriceLayout, {aDecimals});
}

// The only writer here that needs aPreisInUse and aDecimals besides the version, to lay out the
// five price columns.
QString vynxRm2OptionsPriceLine(TVyn6Rm2Version aVersion, const TRm2DataoptionsPrice& aValues,
                                const Rm2PreisfelderInUse& aPreisInUse,
                                Tvyn6PricefieldDecimals aDecimals)
{
    return Rm2FormatFields(aValues, kOptionsPriceLayout, {aVersion, aDecimals, aPreisInUse});
}

// ------------------------------------------------------------- Combination

const Rm2Layout<TRm2DataCombination>& TRm2DataCombination::Layout()
{
    return kCombinationLayout;
}

// Runs after Rm2ParseFields so that it replaces whatever the parser left for the missing colour
// column. A 19-character line holding only two coating codes yields "***"; a 26-character line has
// column 26 and keeps the parsed code.
void TRm2DataCombination::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kCombinationLayout);
    if (aLine.size() < 26)
        EdvCodeFarbe = QStringLiteral("***");
}

// Same rule as the QString overload; the two must be changed together.
void TRm2DataCombination::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kCombinationLayout);
    if (aLine.size() < 26)
        EdvCodeFarbe = QStringLiteral("***");
}

// Maps the 1-based index onto the three members, so EDVCodeSchicht(1) returns EdvCodeSchicht1. An
// index of 0 or 4 throws with the index in the message, for example "(0)".
QString TRm2DataCombination::EDVCodeSchicht(int aIndex) const
{
    switch (aIndex) {
    case 1: return EdvCodeSchicht1;
    case 2: return EdvCodeSchicht2;
    case 3: return EdvCodeSchicht3;
    default:
        throw Exception(QStringLiteral("TRm2DataCombination.EdvCodeSchicht -> Index ausserhalb (")
                        + QString::number(aIndex) + QStringLiteral(")"));
    }
}

// Only formats through the layout, so the colour-code writing the header describes comes from the
// layout and Rm2FormatFields.
QString vynxRm2CombinationLine(TVyn6Rm2Version aVersion, const TRm2DataCombination& aValues)
{
    return Rm2FormatFields(aValues, kCombinationLayout, {aVersion});
}

// ------------------------------------------------------------- Information

const Rm2Layout<TRm2DataInformation>& TRm2DataInformation::Layout()
{
    return kInformationLayout;
}

void TRm2DataInformation::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kInformationLayout);
}

void TRm2DataInformation::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kInformationLayout);
}

// The 250-column width of InfoZeile in the layout is what bounds the written text.
QString vynxRm2InformationLine(TVyn6Rm2Version aVersion, const TRm2DataInformation& aValues)
{
    return Rm2FormatFields(aValues, kInformationLayout, {aVersion});
}
