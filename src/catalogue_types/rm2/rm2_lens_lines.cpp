/*
 * Defines the fixed-column layouts of the lens members LensType, LensGeo, LensPrice, LensRange and
 * BaseCurve, and binds each record type's reading and writing to them. Each layout is a table of
 * fields, with a name, a 1-based start column, a width, a kind, the target member and, for some, a
 * further number and a version constant; Rm2ParseFields and Rm2FormatFields do the column work for
 * all of them. On top of its table, LensGeo reads and writes marker texts in the diameter columns
 * and a flag for blank effect columns. LensPrice picks its layout by file version and clamps group
 * numbers. Rm2ReadPlainLensPrice is a separate reader of price lines that works on the raw bytes
 * without the table.
 */
#include "catalogue_types/rm2/rm2_lens_lines.h"

#include <algorithm>

namespace {

using K = Rm2FieldKind;

// ------------------------------------------------------------ LensType.Dat
using LT = TRm2DataLensType;
// Covers columns 1-143 with no gap; columns 133-136 are a Blank field. Only the last two flags
// carry version constants, rm2_6_10_1 and rm2_6_10_2.
const Rm2Field<LT> kLensTypeFields[] = {
    {"EDVCode", 1, 6, K::Text, &LT::EDVCode},
    {"Bezeichnung", 7, 40, K::Text, &LT::Bezeichnung},
    {"LieferbarAb", 47, 8, K::Date, &LT::LieferbarAb},
    {"LieferbarBis", 55, 8, K::Date, &LT::LieferbarBis},
    {"EinMehrstaerken", 63, 1, K::Code, RM2_CODE(LT, EinMehrstaerken, Einmehrstaerken)},
    {"Ausgleich", 64, 1, K::Flag, &LT::Ausgleich},
    {"AusgleichKonditionGlas", 65, 3, K::Integer, &LT::AusgleichKonditionGlas},
    {"AusgleichKonditionBesch", 68, 3, K::Integer, &LT::AusgleichKonditionBesch},
    {"MarkeEco", 71, 1, K::Code, RM2_CODE(LT, MarkeEco, MarkeEco)},
    {"Material", 72, 1, K::Code, RM2_CODE(LT, Material, Material)},
    {"Brechungsindex", 73, 5, K::Decimal, &LT::Brechungsindex, 10000},
    {"dichte", 78, 3, K::Decimal, &LT::dichte, 100},
    {"abbe", 81, 4, K::Decimal, &LT::abbe, 100},
    {"asphaerisch", 85, 1, K::Code, RM2_CODE(LT, asphaerisch, Asphaerisch)},
    {"LentiGlas", 86, 1, K::Flag, &LT::LentiGlas},
    {"Entspiegelung", 87, 1, K::Code, RM2_CODE(LT, Entspiegelung, Entspiegelung)},
    {"Farbe", 88, 1, K::Code, Rm2FarbeField<LT, &LT::Farbe>()},
    {"Phototrop", 89, 1, K::Flag, &LT::Phototrop},
    {"Hart", 90, 1, K::Code, Rm2HartField<LT, &LT::Hart>()},
    {"Clean", 91, 1, K::Code, RM2_CODE(LT, Clean, Cleanschicht)},
    {"UV", 92, 1, K::Flag, &LT::UV},
    {"Verspiegelt", 93, 1, K::Flag, &LT::Verspiegelt},
    {"MDM", 94, 1, K::Flag, &LT::MDM},
    {"AbweichendeDM", 95, 1, K::Code, RM2_CODE(LT, AbweichendeDM, AbweichendeDM)},
    {"AbweichendeDicke", 96, 1, K::Flag, &LT::AbweichendeDicke},
    {"Versicherung", 97, 1, K::Flag, &LT::Versicherung},
    {"PrismaInkl", 98, 1, K::Flag, &LT::PrismaInkl},
    {"Filterkategorie", 99, 1, K::Integer, &LT::Filterkategorie},
    {"StvEinschraenkung", 100, 1, K::Code, RM2_CODE(LT, StvEinschraenkung, Strasseneinschraenkung)},
    {"UVKante", 101, 3, K::Decimal, &LT::UVKante, 1},
    {"UVA", 104, 4, K::Decimal, &LT::UVA, 100},
    {"UVB", 108, 4, K::Decimal, &LT::UVB, 100},
    {"ErweiterteGarantie", 112, 1, K::Flag, &LT::ErweiterteGarantie},
    {"Einzelglasbestellung", 113, 1, K::Code, RM2_CODE(LT, Einzelglasbestellung, Einzelglasbestellung)},
    {"TravelerService", 114, 1, K::Flag, &LT::TravelerService},
    {"SortOrder", 115, 3, K::Integer, &LT::SortOrder},
    {"KurzBezeichnung", 118, 15, K::TextRaw, &LT::KurzBezeichnung},
    {"(frei)", 133, 4, K::Blank, std::monostate{}},
    {"FilterkategorieBelichtet", 137, 1, K::Integer, &LT::FilterkategorieBelichtet},
    {"OfficeGlasAddDeg", 138, 1, K::Code, RM2_CODE(LT, OfficeGlasAddDeg, OfficeGlasAddDeg)},
    {"Polarisierend", 139, 1, K::Flag, &LT::Polarisierend},
    {"Kontraststeigernd", 140, 1, K::Flag, &LT::Kontraststeigernd},
    {"HauptschnittInklAdd", 141, 1, K::Flag, &LT::HauptschnittInklAdd},
    {"WellenfrontOptimierungInkl", 142, 1, K::Flag, &LT::WellenfrontOptimierungInkl, 1, rm2_6_10_1},
    {"BlaulichtfilterInkl", 143, 1, K::Flag, &LT::BlaulichtfilterInkl, 1, rm2_6_10_2},
};
const Rm2Layout<LT> kLensTypeLayout{"TRm2DataLensType", kLensTypeFields};

// ------------------------------------------------------------- LensGeo.Dat
using LG = TRm2DataLensGeo;
// Covers columns 1-107. Columns 7-11 hold dm, which SetLensGeoFromLine also reads as a marker;
// columns 12-21 hold the two effect bounds and columns 22-29 the two half-axes, and the writer can
// blank each of these groups as a whole.
const Rm2Field<LG> kLensGeoFields[] = {
    {"EDVCode", 1, 6, K::Text, &LG::EDVCode},
    {"dm", 7, 5, K::Diameter, &LG::dm},
    {"WirkungSHvon", 12, 5, K::SignedDecimal, &LG::WirkungSHvon, 100},
    {"WirkungSHBis", 17, 5, K::SignedDecimal, &LG::WirkungSHBis, 100},
    {"DmVerikaleHalbachse", 22, 4, K::Decimal, &LG::DmVerikaleHalbachse, 100},
    {"DmHorizontaleHalbachse", 26, 4, K::Decimal, &LG::DmHorizontaleHalbachse, 100},
    {"Nahteiltyp", 30, 1, K::Code, RM2_CODE(LG, Nahteiltyp, Nahteiltyp)},
    {"VertAbstFernbezugspunkt", 31, 5, K::SignedDecimal, &LG::VertAbstFernbezugspunkt, 100},
    {"HoriAbstFernbezugspunkt", 36, 5, K::SignedDecimal, &LG::HoriAbstFernbezugspunkt, 100},
    {"VertAbstTrennkante", 41, 5, K::SignedDecimal, &LG::VertAbstTrennkante, 100},
    {"HoriAbstTrennkante", 46, 5, K::SignedDecimal, &LG::HoriAbstTrennkante, 100},
    {"VertAbstMittelpunktNahteil", 51, 5, K::SignedDecimal, &LG::VertAbstMittelpunktNahteil, 100},
    {"UntererRadiusNahteil", 56, 4, K::Decimal, &LG::UntererRadiusNahteil, 100},
    {"ObererRadiusNahteil", 60, 4, K::Decimal, &LG::ObererRadiusNahteil, 100},
    {"BreiteNahteil", 64, 4, K::Decimal, &LG::BreiteNahteil, 100},
    {"HoeheNahteil", 68, 4, K::Decimal, &LG::HoeheNahteil, 100},
    {"HoeheZwischenteil", 72, 4, K::Decimal, &LG::HoeheZwischenteil, 100},
    {"VertAbstZentrierKreuzFerne", 76, 4, K::Decimal, &LG::VertAbstZentrierKreuzFerne, 100},
    {"Blickrichtung", 80, 1, K::Code, RM2_CODE(LG, Blickrichtung, Blickrichtung)},
    {"MaxVertAbstNahbezugspunkt", 81, 4, K::Decimal, &LG::MaxVertAbstNahbezugspunkt, 100},
    {"MinVertAbstNahbezugspunkt", 85, 4, K::Decimal, &LG::MinVertAbstNahbezugspunkt, 100},
    {"MaxHoriAbstNahbezugspunkt", 89, 4, K::Decimal, &LG::MaxHoriAbstNahbezugspunkt, 100},
    {"MinHoriAbstNahbezugspunkt", 93, 4, K::Decimal, &LG::MinHoriAbstNahbezugspunkt, 100},
    {"KleinsteDezentration", 97, 2, K::Integer, &LG::KleinsteDezentration},
    {"MinHoriAbstFernbezugspunkt", 99, 5, K::Decimal, &LG::MinHoriAbstFernbezugspunkt, 100},
    {"MinVertAbstZentrierKreuzFerne", 104, 4, K::Decimal, &LG::MinVertAbstZentrierKreuzFerne, 100},
};
const Rm2Layout<LG> kLensGeoLayout{"TRm2DataLensGeo", kLensGeoFields};

// ----------------------------------------------------------- LensPrice.Dat
using LP = TRm2DataLensPrice;
// Five prices of 7 columns each fill columns 19-53; the price fields give the slots 0-4 of Preis
// as their extra number.
const Rm2Field<LP> kLensPriceFields[] = {
    {"EDVCode", 1, 6, K::Text, &LP::EDVCode},
    {"dm", 7, 5, K::Diameter, &LP::dm},
    {"SphGruppe", 12, 2, K::Integer, &LP::SphGruppe},
    {"CylGruppe", 14, 2, K::Integer, &LP::CylGruppe},
    {"LieferbereichIndex", 16, 3, K::Integer, &LP::LieferbereichIndex},
    {"Preis1", 19, 7, K::Price, &LP::Preis, 0},
    {"Preis2", 26, 7, K::Price, &LP::Preis, 1},
    {"Preis3", 33, 7, K::Price, &LP::Preis, 2},
    {"Preis4", 40, 7, K::Price, &LP::Preis, 3},
    {"Preis5", 47, 7, K::Price, &LP::Preis, 4},
    // Two dates, always written empty (and lost again with the trailing blanks).
    {"Datum1", 54, 8, K::Blank, std::monostate{}, 1, rm2_6_10_1},
    {"Datum2", 62, 8, K::Blank, std::monostate{}, 1, rm2_6_10_1},
};
const Rm2Layout<LP> kLensPriceLayout{"TRm2DataLensPrice", kLensPriceFields, true};

// Files before version 6.9.0: the diameter without its elliptic column.
const Rm2Field<LP> kLensPriceFieldsBefore690[] = {
    {"EDVCode", 1, 6, K::Text, &LP::EDVCode},
    {"dm", 7, 4, K::Diameter, &LP::dm},
    {"SphGruppe", 11, 2, K::Integer, &LP::SphGruppe},
    {"CylGruppe", 13, 2, K::Integer, &LP::CylGruppe},
    {"LieferbereichIndex", 15, 3, K::Integer, &LP::LieferbereichIndex},
    {"Preis1", 18, 7, K::Price, &LP::Preis, 0},
    {"Preis2", 25, 7, K::Price, &LP::Preis, 1},
    {"Preis3", 32, 7, K::Price, &LP::Preis, 2},
    {"Preis4", 39, 7, K::Price, &LP::Preis, 3},
    {"Preis5", 46, 7, K::Price, &LP::Preis, 4},
};
// From the diameter on, each column sits one place further left than in the current layout,
// because dm is 4 columns wide here instead of 5; this layout has no date columns.
const Rm2Layout<LP> kLensPriceLayoutBefore690{"TRm2DataLensPrice", kLensPriceFieldsBefore690, true};

// ----------------------------------------------------------- LensRange.Dat
using LR = TRm2DataLensRange;
// The five coating codes fill columns 49-78 and are read trimmed; LieferbereichIndex sits at
// column 104, after the blank column 100.
const Rm2Field<LR> kLensRangeFields[] = {
    {"EDVCode", 1, 6, K::Text, &LR::EDVCode},
    {"dm", 7, 5, K::Diameter, &LR::dm},
    {"SphVon", 12, 5, K::SignedDecimal, &LR::SphVon, 100},
    {"SphBis", 17, 5, K::SignedDecimal, &LR::SphBis, 100},
    {"CylVon", 22, 4, K::Decimal, &LR::CylVon, 100},
    {"CylBis", 26, 4, K::Decimal, &LR::CylBis, 100},
    {"CylWirkVon", 30, 3, K::Integer, &LR::CylWirkVon},
    {"CylWirkBis", 33, 3, K::Integer, &LR::CylWirkBis},
    {"PrismaBis", 36, 4, K::Decimal, &LR::PrismaBis, 100},
    {"AddVon", 40, 4, K::Decimal, &LR::AddVon, 100},
    {"AddBis", 44, 4, K::Decimal, &LR::AddBis, 100},
    {"AddStufe", 48, 1, K::Code, RM2_CODE(LR, AddStufe, WirkAddStufe)},
    {"SchichtCode1", 49, 6, K::TextTrimmed, &LR::SchichtCode1},
    {"SchichtCode2", 55, 6, K::TextTrimmed, &LR::SchichtCode2},
    {"SchichtCode3", 61, 6, K::TextTrimmed, &LR::SchichtCode3},
    {"SchichtCode4", 67, 6, K::TextTrimmed, &LR::SchichtCode4},
    {"SchichtCode5", 73, 6, K::TextTrimmed, &LR::SchichtCode5},
    {"SchichtImPreis", 79, 1, K::Flag, &LR::SchichtImPreis},
    {"LieferbarAb", 80, 8, K::Date, &LR::LieferbarAb},
    {"LieferbarBis", 88, 8, K::Date, &LR::LieferbarBis},
    {"Lagerglas", 96, 1, K::Flag, &LR::Lagerglas},
    {"Lieferzeit", 97, 3, K::Integer, &LR::Lieferzeit},
    {"(frei)", 100, 1, K::Blank, std::monostate{}},
    {"Bonusfaehig", 101, 1, K::Flag, &LR::Bonusfaehig},
    {"DFUERabatt", 102, 1, K::Flag, &LR::DFUERabatt},
    {"Onlinebestellung", 103, 1, K::Flag, &LR::Onlinebestellung},
    {"LieferbereichIndex", 104, 3, K::Integer, &LR::LieferbereichIndex},
    {"KleinsterDM", 107, 4, K::Diameter, &LR::KleinsterDM},
    {"AbstufungZumKleinstenDM", 111, 2, K::Integer, &LR::AbstufungZumKleinstenDM},
    {"SphStufe", 113, 1, K::Code, RM2_CODE(LR, SphStufe, WirkAddStufe)},
    {"CylStufe", 114, 1, K::Code, RM2_CODE(LR, CylStufe, WirkAddStufe)},
    {"KleinsteDezentration", 115, 2, K::Integer, &LR::KleinsteDezentration, 1, rm2_6_10_1},
};
const Rm2Layout<LR> kLensRangeLayout{"TRm2DataLensRange", kLensRangeFields};

// ----------------------------------------------------------- BaseCurve.Dat
using BC = TRm2DataBaseCurve;
// Only the last two fields, KleinsterDM and AbstufungZumKleinstenDM, carry the version constant
// rm2_6_10_2.
const Rm2Field<BC> kBaseCurveFields[] = {
    {"EDVCode", 1, 6, K::Text, &BC::EDVCode},
    {"dm", 7, 5, K::Diameter, &BC::dm},
    {"SphVon", 12, 5, K::SignedDecimal, &BC::SphVon, 100},
    {"SphBis", 17, 5, K::SignedDecimal, &BC::SphBis, 100},
    {"CylVon", 22, 4, K::Decimal, &BC::CylVon, 100},
    {"CylBis", 26, 4, K::Decimal, &BC::CylBis, 100},
    {"CylWirkVon", 30, 3, K::Integer, &BC::CylWirkVon},
    {"CylWirkBis", 33, 3, K::Integer, &BC::CylWirkBis},
    {"Basiskurve", 36, 4, K::IntDecimal, &BC::Basiskurve, 100},
    {"KleinsterDM", 40, 4, K::Diameter, &BC::KleinsterDM, 1, rm2_6_10_2},
    {"AbstufungZumKleinstenDM", 44, 2, K::Integer, &BC::AbstufungZumKleinstenDM, 1, rm2_6_10_2},
};
const Rm2Layout<BC> kBaseCurveLayout{"TRm2DataBaseCurve", kBaseCurveFields};

// Groups of Tvyn6Einmehrstaerken values that vynxRm2LensGeoLine uses to decide which geometry
// fields keep their values.
bool IsBiTrifo(Tvyn6Einmehrstaerken a) { return a == emBifo || a == emTrifo; }
bool IsGleitOffice(Tvyn6Einmehrstaerken a) { return a == emGleitsicht || a == emOffice; }

} // namespace

// ---------------------------------------------------------------- LensType

const Rm2Layout<TRm2DataLensType>& TRm2DataLensType::Layout() { return kLensTypeLayout; }

// Reads one LensType line by kLensTypeLayout; the QLatin1StringView overload below does the same
// on Latin-1 text.
void TRm2DataLensType::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kLensTypeLayout);
}

void TRm2DataLensType::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kLensTypeLayout);
}

QString vynxRm2LensTypeLine(TVyn6Rm2Version aVersion, const TRm2DataLensType& aValues)
{
    return Rm2FormatFields(aValues, kLensTypeLayout, {aVersion});
}

// ----------------------------------------------------------------- LensGeo

const Rm2Layout<TRm2DataLensGeo>& TRm2DataLensGeo::Layout() { return kLensGeoLayout; }

namespace {

// Columns 7-10 tell the diameter property: "00" all centred, "0000" all
// decentred diameters (trailing blanks ignored), anything else the one given.
template <class TView>
void SetLensGeoFromLine(TRm2DataLensGeo& aRec, TView aLine)
{
    // Reads the table first and then overrides it: the diameter columns can also hold a marker, so
    // the parsed dm is kept only when a diameter is given.
    Rm2ParseFields(aRec, aLine, kLensGeoLayout);
    // Reads columns 7-10 only, so that the writer's "00  E" and "0000E" match as well. The choice
    // between round and elliptic comes from dm as parsed, before dm is cleared below.
    TView kind = rm2::FieldView(aLine, 7, 4);
    while (!kind.isEmpty() && kind.back() == QLatin1Char(' '))
        kind.chop(1);
    if (kind == QLatin1String("00"))
        aRec.DurchmesserEigenschaft = aRec.dm.Elliptisch() ? gdAlleZentrischenDurchmesserElliptisch
                                                           : gdAlleZentrischenDurchmesserRund;
    else if (kind == QLatin1String("0000"))
        aRec.DurchmesserEigenschaft = aRec.dm.Elliptisch() ? gdAlleDezentriertenDurchmesserElliptisch
                                                           : gdAlleDezentriertenDurchmesserRund;
    else
        aRec.DurchmesserEigenschaft = gdAngegebenerDurchmesser;
    // In the marker cases the half-axes are zeroed too, which matches the writer, since it blanks
    // columns 22-29 then.
    if (aRec.DurchmesserEigenschaft != gdAngegebenerDurchmesser) {
        aRec.dm.Clear();
        aRec.DmVerikaleHalbachse = 0;
        aRec.DmHorizontaleHalbachse = 0;
    }
    // WirkungKomplett is true when columns 12-21, both effect bounds, are all blanks.
    const TView effect = rm2::FieldView(aLine, 12, 10);
    aRec.WirkungKomplett =
        std::all_of(effect.begin(), effect.end(), [](auto c) { return c == QLatin1Char(' '); });
}

} // namespace

void TRm2DataLensGeo::SetFromLine(const QString& aLine)
{
    SetLensGeoFromLine(*this, QStringView(aLine));
}

void TRm2DataLensGeo::SetFromLine(QLatin1StringView aLine)
{
    SetLensGeoFromLine(*this, aLine);
}

// Works on a copy. It zeroes the fields that do not apply to aEinMehr, formats by the layout, and
// then writes the marker and the blanks over the columns that Rm2FormatFields wrote.
QString vynxRm2LensGeoLine(TVyn6Rm2Version aVersion, Tvyn6Einmehrstaerken aEinMehr,
                           const TRm2DataLensGeo& aValues)
{
    TRm2DataLensGeo v = aValues;
    // The near-part fields are kept only for emBifo and emTrifo; any other kind gets ntCurved and
    // zeros.
    if (!IsBiTrifo(aEinMehr)) {
        v.Nahteiltyp = ntCurved;
        v.VertAbstTrennkante = 0;
        v.HoriAbstTrennkante = 0;
        v.VertAbstMittelpunktNahteil = 0;
        v.UntererRadiusNahteil = 0;
        v.ObererRadiusNahteil = 0;
        v.BreiteNahteil = 0;
        v.HoeheNahteil = 0;
    }
    // VertAbstFernbezugspunkt and HoriAbstFernbezugspunkt are kept for the four kinds emBifo,
    // emTrifo, emGleitsicht and emOffice.
    if (!IsBiTrifo(aEinMehr) && !IsGleitOffice(aEinMehr)) {
        v.VertAbstFernbezugspunkt = 0;
        v.HoriAbstFernbezugspunkt = 0;
    }
    if (aEinMehr != emTrifo)
        v.HoeheZwischenteil = 0;
    // The centring-cross, viewing-direction and near-reference fields are kept only for
    // emGleitsicht and emOffice.
    if (!IsGleitOffice(aEinMehr)) {
        v.VertAbstZentrierKreuzFerne = 0;
        v.Blickrichtung = brNullBlickRichtung;
        v.MaxVertAbstNahbezugspunkt = 0;
        v.MinVertAbstNahbezugspunkt = 0;
        v.MaxHoriAbstNahbezugspunkt = 0;
        v.MinHoriAbstNahbezugspunkt = 0;
        v.MinHoriAbstFernbezugspunkt = 0;
        v.MinVertAbstZentrierKreuzFerne = 0;
    }
    const bool given = v.DurchmesserEigenschaft == gdAngegebenerDurchmesser;
    // Clears dm and the half-axes before formatting; for the half-axes, the zero digits that this
    // produces are then replaced by blanks below.
    if (!given) {
        v.dm.Clear();
        v.DmVerikaleHalbachse = 0;
        v.DmHorizontaleHalbachse = 0;
    }
    if (v.WirkungKomplett) {
        v.WirkungSHvon = 0;
        v.WirkungSHBis = 0;
    }
    QString line = Rm2FormatFields(v, kLensGeoLayout, {aVersion});
    // Each marker is 5 characters and covers the whole dm field, columns 7-11. Column 11 holds the
    // E of the elliptic variants, and the reader gets round or elliptic back from the dm parsed
    // there.
    switch (v.DurchmesserEigenschaft) {
    case gdAlleZentrischenDurchmesserRund: rm2::PutField(line, 7, QStringLiteral("00   ")); break;
    case gdAlleDezentriertenDurchmesserRund: rm2::PutField(line, 7, QStringLiteral("0000 ")); break;
    case gdAlleZentrischenDurchmesserElliptisch: rm2::PutField(line, 7, QStringLiteral("00  E")); break;
    case gdAlleDezentriertenDurchmesserElliptisch: rm2::PutField(line, 7, QStringLiteral("0000E")); break;
    default: break;
    }
    // Blank effect columns are how SetLensGeoFromLine recognises WirkungKomplett, so reading the
    // line back gives the same flag.
    if (v.WirkungKomplett)
        rm2::PutField(line, 12, Blanks(10));
    if (!given)
        rm2::PutField(line, 22, Blanks(8));
    return line;
}

// --------------------------------------------------------------- LensPrice

const Rm2Layout<TRm2DataLensPrice>& TRm2DataLensPrice::Layout() { return kLensPriceLayout; }
const Rm2Layout<TRm2DataLensPrice>& TRm2DataLensPrice::LayoutBefore690()
{
    return kLensPriceLayoutBefore690;
}

// File version numbers above 6008999 use the layout with the 5-column diameter, and all others use
// the older one; aDecimals goes on to the price parsing. The groups are then clamped: SphGruppe 50
// or more becomes 49 and CylGruppe above 9 becomes 9, so 73 and 12 read as 49 and 9.
void TRm2DataLensPrice::SetFromLine(const QString& aLine, Tvyn6PricefieldDecimals aDecimals,
                                    int aFileVersionNumber)
{
    Rm2ParseFields(*this, aLine,
                   aFileVersionNumber > 6008999 ? kLensPriceLayout : kLensPriceLayoutBefore690,
                   {aDecimals});
    if (SphGruppe >= 50)
        SphGruppe = 49;
    if (CylGruppe > 9)
        CylGruppe = 9;
}

namespace {

// aCount characters, all digits: their value.
Q_ALWAYS_INLINE bool PlainDigits(const unsigned char* aText, int aCount, int& aValue)
{
    // Has no branch per character: a character below '0' wraps the unsigned subtraction to a large
    // value, so digit > 9 catches characters on both sides of the digits. The value is built
    // regardless, and only the result tells whether it holds; "07" gives 7 and true, and " 7"
    // gives false.
    int value = 0;
    unsigned other = 0;
    for (int i = 0; i < aCount; ++i) {
        const unsigned digit = unsigned(aText[i]) - '0';
        other |= unsigned(digit > 9);
        value = value * 10 + int(digit);
    }
    aValue = value;
    return other == 0;
}

} // namespace

// Accepts only the plain form: digits in the group and delivery-range columns, and each price
// either all digits or all blanks. On the first column that does not fit, it returns false with
// aValues possibly partly written.
bool Rm2ReadPlainLensPrice(QLatin1StringView aLine, double aPriceScale, Rm2PlainLensPrice& aValues)
{
    // Columns: code 1-6, diameter 7-11, sphere group 12-13, cylinder group
    // 14-15, delivery range 16-18, prices from 19 in 7 columns each (the
    // layout table kLensPriceFields).
    constexpr int kPriceColumn = 19;
    constexpr int kPriceWidth = 7;
    const qsizetype n = aLine.size();
    // Fewer than 18 characters are rejected. With exactly 18 characters, every price column has
    // width 0, counts as blank and gives 0.
    if (n < kPriceColumn - 1)
        return false;
    const auto* const c = reinterpret_cast<const unsigned char*>(aLine.data());
    qsizetype codeEnd = 6;
    // The code is columns 1-6 without trailing blanks, so "AB12  " gives "AB12".
    while (codeEnd > 0 && c[codeEnd - 1] == ' ')
        --codeEnd;
    if (!rm2::ReadPlainDiameterParts(c + 6, aValues.Dm1, aValues.Dm2, aValues.Elliptisch)
        || !PlainDigits(c + 11, 2, aValues.SphGruppe) || !PlainDigits(c + 13, 2, aValues.CylGruppe)
        || !PlainDigits(c + 15, 3, aValues.LieferbereichIndex))
        return false;
    // Each price is read over its 7 columns, or over what is left of the line. A short last column
    // such as "1250" is still all digits and gives 1250 / aPriceScale, which is 12.5 for a scale
    // of 100. A column with blanks and digits mixed, such as "   1250", is neither all digits nor
    // all blanks, so the whole read fails.
    for (int i = 0; i < 5; ++i) {
        const qsizetype begin = kPriceColumn - 1 + i * kPriceWidth;
        const int width = int(std::clamp<qsizetype>(n - begin, 0, kPriceWidth));
        const unsigned char* const p = c + begin;
        int value = 0;
        if (width > 0 && PlainDigits(p, width, value)) {
            aValues.Preis[size_t(i)] = double(value) / aPriceScale;
        } else if (std::all_of(p, p + width, [](unsigned char aChar) { return aChar == ' '; })) {
            aValues.Preis[size_t(i)] = 0.0 / aPriceScale;
        } else {
            return false;
        }
    }
    // EDVCode is set only after all the columns have been accepted.
    aValues.EDVCode = aLine.first(codeEnd);
    // Same clamping as TRm2DataLensPrice::SetFromLine, so both readers give the same groups.
    if (aValues.SphGruppe >= 50)
        aValues.SphGruppe = 49;
    if (aValues.CylGruppe > 9)
        aValues.CylGruppe = 9;
    return true;
}

// Always writes the current layout with the 5-column diameter, never the older one; aPreisInUse
// and aDecimals go with the version to Rm2FormatFields.
QString vynxRm2LensPriceLine(TVyn6Rm2Version aVersion, const TRm2DataLensPrice& aValues,
                             const Rm2PreisfelderInUse& aPreisInUse,
                             Tvyn6PricefieldDecimals aDecimals)
{
    return Rm2FormatFields(aValues, kLensPriceLayout, {aVersion, aDecimals, aPreisInUse});
}

// --------------------------------------------------------------- LensRange

const Rm2Layout<TRm2DataLensRange>& TRm2DataLensRange::Layout() { return kLensRangeLayout; }

void TRm2DataLensRange::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kLensRangeLayout);
}

void TRm2DataLensRange::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kLensRangeLayout);
}

// Like the LensType and BaseCurve writers, passes only the version to Rm2FormatFields.
QString vynxRm2LensRangeLine(TVyn6Rm2Version aVersion, const TRm2DataLensRange& aValues)
{
    return Rm2FormatFields(aValues, kLensRangeLayout, {aVersion});
}

// --------------------------------------------------------------- BaseCurve

const Rm2Layout<TRm2DataBaseCurve>& TRm2DataBaseCurve::Layout() { return kBaseCurveLayout; }

void TRm2DataBaseCurve::SetFromLine(const QString& aLine)
{
    Rm2ParseFields(*this, aLine, kBaseCurveLayout);
}

void TRm2DataBaseCurve::SetFromLine(QLatin1StringView aLine)
{
    Rm2ParseFields(*this, aLine, kBaseCurveLayout);
}

// Writes by kBaseCurveLayout; the version goes to Rm2FormatFields along with the table's version
// constants.
QString vynxRm2BaseCurveLine(TVyn6Rm2Version aVersion, const TRm2DataBaseCurve& aValues)
{
    return Rm2FormatFields(aValues, kBaseCurveLayout, {aVersion});
}
