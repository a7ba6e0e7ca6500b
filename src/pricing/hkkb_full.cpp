/*
 * Prices spectacle lenses and coating surcharges by cost: a buying price raised by material
 * overhead and a risk percentage, plus work units at hourly rates, then profit and VAT, rounded
 * and finally weighted toward the recommended list price. The object keeps the formula parameters
 * and an editable table of work-unit times, writes them as XML elements and reads them back
 * through xmlScanline, where an AW3 start tag must bring its PosNr attribute before its value. The
 * static selectors sort a lens into an effect group and a risk group and pick table positions for
 * material, consultation and workshop work. The HkkbCalc methods combine these with the parameters
 * into a record of every intermediate value. The cell methods fetch list, bonus and recommended
 * prices from sibling cells, fill the inputs, run those calculations and treat any error message
 * as failure.
 */
#include "pricing/hkkb_full.h"

#include "base/conversions.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"
#include "pricing/price_cell_view.h"

using namespace Qt::StringLiterals;

namespace {

// The focal class of a lens: 0 single vision, 1 bifocal, 2 trifocal,
// 3 progressive and office.
int FokusKlasse(Tvyn6Einmehrstaerken aEinMehr)
{
    switch (aEinMehr) {
    case emBifo: return 1;
    case emTrifo: return 2;
    case emGleitsicht:
    case emOffice: return 3;
    default: return 0;
    }
}

// Maps the anti-reflection kind to the numeric code read by HkkbAw3PosNrZuschlag. That method adds
// a position only for 2, 5 and 8, so the back-side coating (9) and every other kind add no time
// there.
int EntspiegelungCode(Tvyn6Entspiegelung aValue)
{
    switch (aValue) {
    case eteinfachEt: return 2;
    case etMehrfachEt: return 5;
    case etSuperET: return 8;
    case etRueckseitigeET: return 9;
    default: return 0;
    }
}

// Codes as HkkbAw3PosNrZuschlag reads them: 1 adds 16.010, 2 adds 16.040, each gradient code 4, 5
// or 6 adds 16.045, and 0 adds nothing.
int FarbeCode(Tvyn6Farbe aValue)
{
    switch (aValue) {
    case faFilter: return 1;
    case faFarbe: return 2;
    case faEinfachVerlauf: return 4;
    case faZweifachVerlauf: return 5;
    case faDreifachVerlauf: return 6;
    default: return 0;
    }
}

// The low (group < 3) or high position of a pair.
QString LowHigh(int aGruppe, const char16_t* aLow, const char16_t* aHigh)
{
    // Groups 0, 1 and 2 take the low number, 3 and above the high one. For example, group 2 with
    // the pair 14.160/14.161 gives 14.160, and group 4 gives 14.161.
    return QString::fromUtf16(aGruppe < 3 ? aLow : aHigh);
}

// The group's position (groups 1..5) of a table row, else the fallback.
QString GroupPosition(int aGruppe, const std::array<const char16_t*, 5>& aRow, const QString& aFallback)
{
    // Group 3 takes the third entry (index 2). Group 0, which comes from plano or unclassified
    // lenses, and any group above 5 take the fallback.
    if (aGruppe >= 1 && aGruppe <= 5)
        return QString::fromUtf16(aRow[static_cast<size_t>(aGruppe - 1)]);
    return aFallback;
}

struct Prices {
    LensPriceCellView* ListenEk = nullptr;
    LensPriceCellView* BonusEk = nullptr;
    LensPriceCellView* EmpfVk = nullptr;
};

} // namespace

Tvyn6DataFormelHKKB::Tvyn6DataFormelHKKB(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                         bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
    // Sets the defaults at once, so a new object prices with them before any XML is read.
    Clear();
}

void Tvyn6DataFormelHKKB::Clear()
{
    // Percentages are plain percent values, so MGK 43.3 means 43.3 %. The two AW3 values are
    // hourly rates that the price methods divide by 20 to get a rate per work unit: 50 gives 2.5
    // and 30 gives 1.5. Clearing also puts every position time back to its default.
    fPreisgewichtung = 100;
    fRisikogruppe2 = 15;
    fRisikogruppe3 = 20;
    fRisikogruppe1 = 10;
    fMGK = 43.3;
    fRunden = fru000;
    fMwSt = 19;
    fAW3Werkstatt = 30;
    fRisikogruppeHwl = 10;
    fGewinn = 8;
    fAW3Beratung = 50;
    fBonusweitergabe = 100;
    faw3ZeitvorgabenListe.Clear();
}

void Tvyn6DataFormelHKKB::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    Clear();
    // Forgets the position number of an AW3 element that is still open, so a later value cannot
    // land on a position left over from an earlier read.
    fReadingPosNr.clear();
}

QString Tvyn6DataFormelHKKB::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // The name passed in is ignored; every log entry of this object gets the fixed prefix HKKB.
    return TCustomVynxObject::ProtokollPrefix(aKind, u"HKKB"_s);
}

void Tvyn6DataFormelHKKB::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlFloatElement(aStream, u"MGK"_s, fMGK, false);
    WriteXmlFloatElement(aStream, u"RGR1"_s, fRisikogruppe1, false);
    WriteXmlFloatElement(aStream, u"RGR2"_s, fRisikogruppe2, false);
    WriteXmlFloatElement(aStream, u"RGR3"_s, fRisikogruppe3, false);
    WriteXmlFloatElement(aStream, u"RGRHwl"_s, fRisikogruppeHwl, false);
    WriteXmlFloatElement(aStream, u"AW3B"_s, fAW3Beratung, false);
    WriteXmlFloatElement(aStream, u"AW3W"_s, fAW3Werkstatt, false);
    WriteXmlFloatElement(aStream, u"GEW"_s, fGewinn, false);
    WriteXmlFloatElement(aStream, u"MwSt"_s, fMwSt, false);
    WriteXmlFloatElement(aStream, u"BWG"_s, fBonusweitergabe, false);
    WriteXmlFloatElement(aStream, u"PGW"_s, fPreisgewichtung, false);
    // The rounding type is stored as its index and turned back by vyn6FormelRundenTypTypFromIndex
    // when read.
    WriteXmlIntElement(aStream, u"RUN"_s, vyn6FormelRundenTypIndexFromTyp(fRunden), false);
    // Only times that differ from their default are written, each as an AW3 element carrying its
    // PosNr attribute. A reader sets just these, so every other row keeps whatever the table
    // already holds. The second row of 19.620 always holds its default, so it is never written.
    for (int i = 0; i < Tvyn6HkkbAw3Werte::Count(); ++i) {
        if (faw3ZeitvorgabenListe.ZeitvorgabeIsOriginal(i))
            continue;
        WriteXmlFloatElementAttr(aStream, u"AW3"_s, XmlAttribute(u"PosNr"_s, Tvyn6HkkbAw3Werte::PosNr(i)),
                                 faw3ZeitvorgabenListe.GetZeitvorgabeFromIndex(i), false);
    }
}

void Tvyn6DataFormelHKKB::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                      const QString& aElement, const QString& aValue,
                                      const QString& AttribName, const QString& AttribValue)
{
    // The base class reads its own fields first. Elements this method does not know fall through
    // every test below and change nothing.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // On the start tag of AW3 the PosNr attribute is kept for the value that follows. A start tag
    // reported without an attribute forgets it, so the last test then drops the AW3 value.
    if (PartType == ptStartTag && vynxSameTag(aElement, "AW3"_L1)) {
        if (AttribName.isEmpty())
            fReadingPosNr.clear();
        else if (vynxSameTag(AttribName, "PosNr"_L1))
            fReadingPosNr = AttribValue;
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    // The value is parsed with either decimal separator before the element is known. RUN parses
    // its text again as an integer and does not use this value.
    const double value = StrToFloatAnySeparator(aValue);
    if (vynxSameTag(aElement, "MGK"_L1))
        fMGK = value;
    else if (vynxSameTag(aElement, "RGR1"_L1))
        fRisikogruppe1 = value;
    else if (vynxSameTag(aElement, "RGR2"_L1))
        fRisikogruppe2 = value;
    else if (vynxSameTag(aElement, "RGR3"_L1))
        fRisikogruppe3 = value;
    else if (vynxSameTag(aElement, "RGRHwl"_L1))
        fRisikogruppeHwl = value;
    else if (vynxSameTag(aElement, "AW3B"_L1))
        fAW3Beratung = value;
    else if (vynxSameTag(aElement, "AW3W"_L1))
        fAW3Werkstatt = value;
    else if (vynxSameTag(aElement, "GEW"_L1))
        fGewinn = value;
    else if (vynxSameTag(aElement, "MwSt"_L1))
        fMwSt = value;
    else if (vynxSameTag(aElement, "BWG"_L1))
        fBonusweitergabe = value;
    else if (vynxSameTag(aElement, "PGW"_L1))
        fPreisgewichtung = value;
    else if (vynxSameTag(aElement, "RUN"_L1))
        fRunden = vyn6FormelRundenTypTypFromIndex(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "AW3"_L1) && !fReadingPosNr.isEmpty())
        faw3ZeitvorgabenListe.SetZeitvorgabe(fReadingPosNr, value);
}

// ---------------------------------------------------------------------------
// Selection on plain values

double Tvyn6DataFormelHKKB::HkkbWirkungsgruppe(bool aMineral, double aIndex, double aSph)
{
    // Sphere bands: above 10 is band 3, above 4.1 up to 10 is band 2, and above 0.2 but below 4.01
    // is band 1. Values in none of them, such as negatives, 0.1 or 4.05, fall into band 0.
    const double s = aSph;
    int band = 0;
    if (s > 10)
        band = 3;
    else if (s > 4.1 && s <= 10)
        band = 2;
    else if (s > 0.2 && s < 4.01)
        band = 1;
    // In band 0, a sphere of exactly zero (by doubZero) gives group 0; every other value gives -1,
    // which HkkbCalcGlasdatarec reports as an error.
    if (band == 0)
        return doubZero(s) ? 0 : -1;
    // Where the low-index test (below 1.651 / 1.551) and the high-index test
    // (above 1.65 / 1.55) both hold, the high class wins.
    static constexpr double kGroups[4][3] = {
        {1.1, 2.1, 3.1},  // mineral, index up to 1.65
        {2.2, 3.2, 4.2},  // mineral, above 1.65
        {2.3, 3.3, 4.3},  // not mineral, up to 1.55
        {3.4, 4.4, 5.4},  // not mineral, above 1.55
    };
    // Example: an organic lens with index 1.6 and sphere 5 gives row 3, band 2 and so 4.4, while a
    // mineral lens with index 1.6 and the same sphere gives 2.1. Callers use the integer part as
    // the group, here 4 and 2.
    const int row = aMineral ? (aIndex > 1.65 ? 1 : 0) : (aIndex > 1.55 ? 3 : 2);
    return kGroups[row][band - 1];
}

// Returns 1, 2 or 3. Single vision is group 1 when the cylinder is zero or the effect group is at
// most 2.9, else 2; bifocal is always 2; higher focal classes are 2 up to 2.9 and 3 above it.
// Effect groups 0 and -1 count as low. Example: an organic progressive lens with index 1.6 and
// sphere 5 (4.4) gives 3, a mineral one (2.1) gives 2.
int Tvyn6DataFormelHKKB::HkkbRisikogruppe(int aFokus, bool aMineral, double aIndex, double aSph, double aCyl)
{
    const double wg = HkkbWirkungsgruppe(aMineral, aIndex, aSph);
    if (aFokus == 0)
        return (doubZero(aCyl) || wg <= 2.9) ? 1 : 2;
    if (aFokus == 1)
        return 2;
    return wg <= 2.9 ? 2 : 3;
}

// Picks the material position from the lens family, the kind column and the effect group; an empty
// text means the family has no position.
QString Tvyn6DataFormelHKKB::HkkbAw3PosNrMaterial(bool aMineral, bool aTorisch, bool aAsphaerisch, bool aMarke,
                                                  bool aLenti, int aFokus, int aGruppe)
{
    // Column of the kinds toric and aspheric: (not t, not a), (t, not a),
    // (not t, a), (t, a).
    const int kind = (aTorisch ? 1 : 0) + (aAsphaerisch ? 2 : 0);
    // Lenticular lenses need a brand and group 3 or more. Single vision and the higher focal
    // classes have their own rows, and bifocal lenticular lenses get no position.
    if (aLenti) {
        if (!aMarke || aGruppe < 3)
            return QString();
        static constexpr const char16_t* kEinst[4] = {u"14.931", u"14.936", u"14.941", u"14.946"};
        static constexpr const char16_t* kMehrst[4] = {u"14.971", u"14.976", u"14.981", u"14.986"};
        if (aFokus == 0)
            return QString::fromUtf16(kEinst[kind]);
        if (aFokus >= 2)
            return QString::fromUtf16(kMehrst[kind]);
        return QString();
    }
    struct Pair {
        const char16_t* Low;
        const char16_t* High;
    };
    // Trifocal, progressive and office lenses share one table, whatever the brand and the
    // material.
    if (aFokus >= 2) {
        static constexpr Pair kAny[4] = {{u"14.760", u"14.761"}, {u"14.765", u"14.766"},
                                         {u"14.770", u"14.771"}, {u"14.775", u"14.776"}};
        return LowHigh(aGruppe, kAny[kind].Low, kAny[kind].High);
    }
    if (aMarke) {
        static constexpr Pair kMarke[2][4] = {
            {{u"14.560", u"14.561"}, {u"14.565", u"14.566"}, {u"14.570", u"14.571"}, {u"14.575", u"14.576"}},
            {{u"14.660", u"14.661"}, {u"14.665", u"14.666"}, {u"14.670", u"14.671"}, {u"14.675", u"14.676"}}};
        // From here on, aFokus can only be 0 or 1, because higher classes returned above, so it
        // safely selects the table row.
        const Pair& p = kMarke[aFokus][kind];
        return LowHigh(aGruppe, p.Low, p.High);
    }
    if (aMineral) {
        // Mineral aspheric lenses have no position. Mineral lenses use only the toric column, not
        // the four-way kind.
        if (aAsphaerisch)
            return QString();
        static constexpr Pair kMineral[2][2] = {{{u"14.110", u"14.111"}, {u"14.115", u"14.116"}},
                                                {{u"14.210", u"14.211"}, {u"14.215", u"14.216"}}};
        const Pair& p = kMineral[aFokus][aTorisch ? 1 : 0];
        return LowHigh(aGruppe, p.Low, p.High);
    }
    static constexpr Pair kOrganic[2][4] = {
        {{u"14.160", u"14.161"}, {u"14.165", u"14.166"}, {u"14.170", u"14.171"}, {u"14.175", u"14.176"}},
        {{u"14.260", u"14.261"}, {u"14.265", u"14.266"}, {u"14.270", u"14.271"}, {u"14.275", u"14.276"}}};
    // Example: an organic toric, non-aspheric single vision lens in group 4 uses kind 1, which
    // gives the pair 14.165/14.166, and the group picks 14.166.
    const Pair& p = kOrganic[aFokus][kind];
    return LowHigh(aGruppe, p.Low, p.High);
}

// Groups 1 to 5 pick the consultation position from one of four rows, chosen by brand and by
// single vision versus any other focal class. Group 0, or a group above 5, gives 15.001 when the
// sphere and cylinder groups are both zero and an empty text otherwise.
QString Tvyn6DataFormelHKKB::HkkbAw3PosNrBeratung(int aGruppe, int aFokus, int aSph, int aCyl, bool aMarke)
{
    const QString plano = (aSph == 0 && aCyl == 0) ? u"15.001"_s : QString();
    if (aMarke)
        return aFokus != 0
                   ? GroupPosition(aGruppe, {u"15.201", u"15.204", u"15.207", u"15.211", u"15.214"}, plano)
                   : GroupPosition(aGruppe, {u"15.101", u"15.104", u"15.107", u"15.111", u"15.114"}, plano);
    return aFokus != 0 ? GroupPosition(aGruppe, {u"15.051", u"15.055", u"15.061", u"15.065", u"15.071"}, plano)
                       : GroupPosition(aGruppe, {u"15.011", u"15.015", u"15.021", u"15.025", u"15.031"}, plano);
}

// Makes the same choice as HkkbAw3PosNrBeratung but from the workshop rows; the plano fallback is
// 15.002.
QString Tvyn6DataFormelHKKB::HkkbAw3PosNrWerkstatt(int aGruppe, int aFokus, int aSph, int aCyl, bool aMarke)
{
    const QString plano = (aSph == 0 && aCyl == 0) ? u"15.002"_s : QString();
    if (aMarke)
        return aFokus != 0
                   ? GroupPosition(aGruppe, {u"15.202", u"15.205", u"15.208", u"15.212", u"15.215"}, plano)
                   : GroupPosition(aGruppe, {u"15.102", u"15.105", u"15.108", u"15.112", u"15.115"}, plano);
    return aFokus != 0 ? GroupPosition(aGruppe, {u"15.052", u"15.056", u"15.062", u"15.066", u"15.072"}, plano)
                       : GroupPosition(aGruppe, {u"15.012", u"15.016", u"15.022", u"15.026", u"15.032"}, plano);
}

void Tvyn6DataFormelHKKB::HkkbCalcGlasdatarec(const HkkbLensInput& aInput, vyn6hkkbGlasdatarec& aRec,
                                              double aGewichtung) const
{
    aRec.Fehlermeldung.clear();
    aRec.MPMGK = fMGK;
    aRec.Gewinn = fGewinn;
    aRec.Mwst = fMwSt;
    // Bonus pass-on moves the buying price from the list price toward the bonus price. With list
    // 40 and bonus 30, a pass-on of 100 gives 30 and a pass-on of 50 gives 35.
    aRec.MPGlasEK = aInput.ListenEk - (aInput.ListenEk - aInput.BonusEk) * fBonusweitergabe / 100;
    // Material work units are priced at the consultation rate, so 50 per hour gives 2.5 per unit.
    aRec.MPAW3Wert = fAW3Beratung / 20;

    const double sph = aInput.SphGruppe;
    const double cyl = aInput.CylGruppe;
    switch (HkkbRisikogruppe(aInput.Fokus, aInput.Mineral, aInput.Index, sph, cyl)) {
    case 1: aRec.MPRisiko = fRisikogruppe1; break;
    case 2: aRec.MPRisiko = fRisikogruppe2; break;
    case 3: aRec.MPRisiko = fRisikogruppe3; break;
    default: aRec.MPRisiko = -1; break;
    }
    // The message is set, but the calculation goes on with zero risk so the record stays complete.
    // A later error message replaces this one, and callers treat any message as failure.
    if (aRec.MPRisiko < 0) {
        aRec.Fehlermeldung = u"Risikowert (Glas) nicht gefunden"_s;
        aRec.MPRisiko = 0;
    }
    aRec.MPWirkGruppe = HkkbWirkungsgruppe(aInput.Mineral, aInput.Index, sph);
    if (aRec.MPWirkGruppe < 0) {
        aRec.Fehlermeldung = u"Wirkungsgruppe nicht gefunden"_s;
        aRec.MPWirkGruppe = 0;
    }
    // Truncation keeps the group number: 4.4 becomes 4 and 2.1 becomes 2, while plano lenses and
    // the error case give 0.
    const int gruppe = static_cast<int>(aRec.MPWirkGruppe);
    const bool torisch = aInput.CylGruppe > 0;

    aRec.MPPosNr = HkkbAw3PosNrMaterial(aInput.Mineral, torisch, aInput.Asphaerisch, aInput.Marke, aInput.Lenti,
                                        aInput.Fokus, gruppe);
    aRec.MPAnzAw3 = faw3ZeitvorgabenListe.GetZeitvorgabe(aRec.MPPosNr);
    const double gewinnMwst = (1 + aRec.Gewinn / 100) * (1 + aRec.Mwst / 100);
    // Example with the defaults, a buying price of 30, risk group 1 (10 %) and 2 work units: 1.433
    // × 30 × 1.1 = 47.289, plus 2 × 2.5 gives 52.289, and times 1.08 × 1.19 = 1.2852 that is about
    // 67.20 before rounding.
    aRec.MPVKMaretialpreis = ((1 + aRec.MPMGK / 100) * aRec.MPGlasEK * (1 + aRec.MPRisiko / 100)
                              + aRec.MPAnzAw3 * aRec.MPAW3Wert)
                             * gewinnMwst;

    aRec.HWLBerPosNr = HkkbAw3PosNrBeratung(gruppe, aInput.Fokus, aInput.SphGruppe, aInput.CylGruppe, aInput.Marke);
    aRec.HWLBerAnzAW3 = faw3ZeitvorgabenListe.GetZeitvorgabe(aRec.HWLBerPosNr);
    aRec.HWLBerAW3Wert = fAW3Beratung / 20;
    aRec.HWLRisiko = fRisikogruppeHwl;
    aRec.HWLWerPosNr = HkkbAw3PosNrWerkstatt(gruppe, aInput.Fokus, aInput.SphGruppe, aInput.CylGruppe, aInput.Marke);
    aRec.HWLWerAnzAW3 = faw3ZeitvorgabenListe.GetZeitvorgabe(aRec.HWLWerPosNr);
    // Workshop units use the workshop rate (30 per hour gives 1.5 per unit), while consultation
    // units use the consultation rate.
    aRec.HWLWerAW3Wert = fAW3Werkstatt / 20;
    // The service risk applies to the workshop part only.
    aRec.HWLPreis = ((1 + aRec.HWLRisiko / 100) * aRec.HWLWerAnzAW3 * aRec.HWLWerAW3Wert
                     + aRec.HWLBerAnzAW3 * aRec.HWLBerAW3Wert)
                    * gewinnMwst;

    // Both parts are rounded before they are added, so the total is the sum of two rounded values.
    aRec.HWLPreis = Rundung(aRec.HWLPreis);
    aRec.MPVKMaretialpreis = Rundung(aRec.MPVKMaretialpreis);
    aRec.VKListe = aInput.EmpfVk;
    aRec.GlasGesamtpreis = aRec.HWLPreis + aRec.MPVKMaretialpreis;
    // Weighting moves the total from the recommended list price toward the calculated one. With
    // list 100 and calculated 120, a weighting of 50 gives 110, 100 gives 120 and 0 gives 100.
    aRec.GlasGesamtpreisGewichtet = aRec.VKListe + (aRec.GlasGesamtpreis - aRec.VKListe) * aGewichtung / 100;
    // The whole shift from weighting lands on the material part; the service price stays
    // unweighted.
    aRec.MPVKMaretialpreisGewichtet = aRec.GlasGesamtpreisGewichtet - aRec.HWLPreis;
}

// Each matching feature appends its position number after a space, so the text starts with a
// space, and adds that position's time. Numbers can repeat, and each repeat adds its time again:
// 16.130 can come from the D01 code, diameter code 2 and decentration, and 16.010 and 16.040 can
// each come twice.
HkkbPositionText Tvyn6DataFormelHKKB::HkkbAw3PosNrZuschlag(const HkkbCoatingInput& aInput) const
{
    HkkbPositionText result;
    auto add = [&](const QString& aPosNr) {
        result.PosNr += u" "_s + aPosNr;
        result.Zeit += faw3ZeitvorgabenListe.GetZeitvorgabe(aPosNr);
    };
    const QString& code = aInput.EdvCode;
    // The tests on the first characters of the code are case-sensitive.
    if (code.size() >= 2 && code[0] == u'P' && code[1] >= u'0' && code[1] <= u'6')
        add(u"16.110"_s);
    if (code.startsWith(u'Z'))
        add(u"16.120"_s);
    // D01 must match the whole code, but in any case.
    if (code.compare(u"D01"_s, Qt::CaseInsensitive) == 0)
        add(u"16.130"_s);
    switch (aInput.EntspiegelungCode) {
    case 2: add(u"16.031"_s); break;
    case 5: add(u"16.032"_s); break;
    case 8: add(u"16.033"_s); break;
    default: break;
    }
    if (aInput.Verspiegelung)
        add(u"16.040"_s);
    if (aInput.FarbeCode == 1)
        add(u"16.010"_s);
    if (aInput.Hart)
        add(u"16.020"_s);
    if (aInput.Clean)
        add(u"16.038"_s);
    if (aInput.UV)
        add(u"16.015"_s);
    if (aInput.FarbeCode == 2)
        add(u"16.040"_s);
    if (aInput.FarbeCode == 4 || aInput.FarbeCode == 5 || aInput.FarbeCode == 6)
        add(u"16.045"_s);
    if (aInput.Phototrop)
        add(u"16.050"_s);
    // Diameter code 2 adds 16.130, and codes 1 and 3 add 16.135; any other code adds nothing.
    if (aInput.DurchmesserCode == 2)
        add(u"16.130"_s);
    else if (aInput.DurchmesserCode == 1 || aInput.DurchmesserCode == 3)
        add(u"16.135"_s);
    // Thickness code 1 adds 16.140 and code 2 adds 16.160; any other code adds nothing.
    if (aInput.DickeCode == 1)
        add(u"16.140"_s);
    else if (aInput.DickeCode == 2)
        add(u"16.160"_s);
    if (aInput.AbweichendeDurchbiegung)
        add(u"16.145"_s);
    if (aInput.Dezentration)
        add(u"16.130"_s);
    // Matting is priced as a tint surcharge: one number for text and time.
    if (aInput.Mattieren)
        add(u"16.010"_s);
    if (aInput.BiTorischeGlaeser)
        add(u"16.150"_s);
    if (aInput.PrismatischerHoehenausgleich)
        add(u"16.215"_s);
    if (aInput.ZylinderdifferenzFerneNaehe)
        add(u"16.225"_s);
    if (aInput.AbweichendeAddition)
        add(u"16.246"_s);
    return result;
}

// Prism height compensation wins over the code. Otherwise the first two characters of the EDV code
// pick the position, compared with case: P4 and P5 share 17.013, and codes such as P0, Z4 or a
// lower-case p1 give an empty text.
QString Tvyn6DataFormelHKKB::HkkbAw3PosNrPrismaZylinder(const QString& aEdvCode, bool aPrismatischerHoehenausgleich)
{
    if (aPrismatischerHoehenausgleich)
        return u"17.030"_s;
    const QString start = aEdvCode.left(2);
    static const struct {
        const char16_t* Code;
        const char16_t* PosNr;
    } kPositions[] = {{u"P1", u"17.010"}, {u"P2", u"17.011"}, {u"P3", u"17.012"}, {u"P4", u"17.013"},
                      {u"P5", u"17.013"}, {u"P6", u"17.014"}, {u"Z1", u"17.020"}, {u"Z2", u"17.021"},
                      {u"Z3", u"17.022"}};
    for (const auto& p : kPositions)
        if (start == QStringView(p.Code))
            return QString::fromUtf16(p.PosNr);
    return QString();
}

void Tvyn6DataFormelHKKB::HkkbCalcZuschlagDatarec(const HkkbCoatingInput& aInput, vyn6hkkbZuschlagDatarec& aRec,
                                                  double aGewichtung) const
{
    // The whole record is reset first, so no field or message from a previous calculation
    // survives; the lens calculation only clears its message.
    aRec = vyn6hkkbZuschlagDatarec();
    aRec.MPMGK = fMGK;
    aRec.Gewinn = fGewinn;
    aRec.Mwst = fMwSt;
    aRec.MPAW3Wert = fAW3Beratung / 20;
    aRec.MPZuschlagEK = aInput.ListenEk - (aInput.ListenEk - aInput.BonusEk) * fBonusweitergabe / 100;

    const HkkbPositionText positions = HkkbAw3PosNrZuschlag(aInput);
    aRec.MPPosNr = positions.PosNr;
    aRec.MPAnzAw3 = positions.Zeit;
    const QString first = aRec.MPPosNr.trimmed().section(u' ', 0, 0);
    // The risk follows the first listed position. " 16.031 16.020" starts with 16.031 and takes
    // group 1, while " 16.110 …", or no position at all, takes group 2.
    aRec.MPRisiko = first.startsWith(u"16.0"_s) ? fRisikogruppe1 : fRisikogruppe2;
    if (aRec.MPAnzAw3 < 0) {
        aRec.Fehlermeldung = u"AW3-Anzahl nicht gefunden"_s;
        aRec.MPAnzAw3 = 0;
    }
    const double gewinnMwst = (1 + aRec.Gewinn / 100) * (1 + aRec.Mwst / 100);
    aRec.MPVKMaretialpreis = ((1 + aRec.MPMGK / 100) * aRec.MPZuschlagEK * (1 + aRec.MPRisiko / 100)
                              + aRec.MPAnzAw3 * aRec.MPAW3Wert)
                             * gewinnMwst;

    aRec.HWLRisiko = fRisikogruppeHwl;
    aRec.HWLWerPosNr = HkkbAw3PosNrPrismaZylinder(aInput.EdvCode, aInput.PrismatischerHoehenausgleich);
    aRec.HWLWerAnzAW3 = faw3ZeitvorgabenListe.GetZeitvorgabe(aRec.HWLWerPosNr);
    if (aRec.HWLWerAnzAW3 < 0) {
        aRec.Fehlermeldung = u"AW3-Wert nicht gefunden"_s;
        aRec.HWLWerAnzAW3 = 0;
    }
    aRec.HWLWerAW3Wert = fAW3Werkstatt / 20;
    // The service part of a surcharge is workshop time only, raised by the service risk, with no
    // consultation part.
    aRec.HWLPreis = (1 + aRec.HWLRisiko / 100) * aRec.HWLWerAnzAW3 * aRec.HWLWerAW3Wert * gewinnMwst;

    aRec.HWLPreis = Rundung(aRec.HWLPreis);
    aRec.MPVKMaretialpreis = Rundung(aRec.MPVKMaretialpreis);
    aRec.VKListe = aInput.EmpfVk;
    aRec.ZuschlagGesamtpreis = aRec.HWLPreis + aRec.MPVKMaretialpreis;
    aRec.ZuschlagGesamtpreisGewichtet =
        aRec.VKListe + (aRec.ZuschlagGesamtpreis - aRec.VKListe) * aGewichtung / 100;
    aRec.MPVKMaretialpreisGewichtet = aRec.ZuschlagGesamtpreisGewichtet - aRec.HWLPreis;
}

// ---------------------------------------------------------------------------
// Cells

bool Tvyn6DataFormelHKKB::CalcGlasMaterialHwlPreis(LensPriceCellView& aGlaspreis, vyn6hkkbGlasdatarec& aRec) const
{
    // Takes the sibling cells with the same sphere group, cylinder group, diameter and delivery
    // range, under the price labels for list purchase, bonus purchase and recommended sale. It
    // fails without a lens, a root, a list cell or a bonus cell, or when either of those two
    // prices is not prOK. A missing recommended cell counts as 0.
    LensPricingView* lens = aGlaspreis.ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (lens == nullptr || root == nullptr)
        return false;
    auto cellOf = [&](Tvyn6PreisFeldTyp aTyp) {
        return lens->GetGlaspreis(aGlaspreis.SphGruppe(), aGlaspreis.CylGruppe(), aGlaspreis.Durchmesser(),
                                  PreisbezeichnungIdOfType(root, aTyp), aGlaspreis.Lieferbereichsindex(), false);
    };
    LensPriceCellView* listenEk = cellOf(pftListenEk);
    LensPriceCellView* bonusEk = cellOf(pftBonusEk);
    LensPriceCellView* empfVk = cellOf(pftEmpfVk);
    if (listenEk == nullptr || bonusEk == nullptr)
        return false;
    HkkbLensInput input;
    input.EmpfVk = empfVk != nullptr ? empfVk->GetPreis() : 0;
    if (listenEk->GetPreis(input.ListenEk, false) != prOK || bonusEk->GetPreis(input.BonusEk, false) != prOK)
        return false;
    input.Fokus = FokusKlasse(lens->EinMehrstaerken());
    input.Index = lens->BrechungsIndex();
    // Mineral means the material emegal or emSilikat, and aspheric covers both single and double
    // aspheric.
    input.Mineral = lens->Material() == emegal || lens->Material() == emSilikat;
    input.Asphaerisch = lens->Asphaerisch() == aspAsphaerisch || lens->Asphaerisch() == aspDoppelAsphaerisch;
    input.Lenti = lens->LentiGlas();
    input.Marke = lens->MarkeEco() == mgMarke;
    input.SphGruppe = aGlaspreis.SphGruppe();
    input.CylGruppe = aGlaspreis.CylGruppe();
    HkkbCalcGlasdatarec(input, aRec);
    // An error of the calculation makes the prices invalid.
    return aRec.Fehlermeldung.isEmpty();
}

double Tvyn6DataFormelHKKB::CalcGlasMaterialPreis(LensPriceCellView& aGlaspreis) const
{
    vyn6hkkbGlasdatarec rec;
    // Each call runs the whole calculation again; a failed calculation gives 0.
    return CalcGlasMaterialHwlPreis(aGlaspreis, rec) ? rec.MPVKMaretialpreisGewichtet : 0;
}

double Tvyn6DataFormelHKKB::CalcGlasHwlPreis(LensPriceCellView& aGlaspreis) const
{
    vyn6hkkbGlasdatarec rec;
    return CalcGlasMaterialHwlPreis(aGlaspreis, rec) ? rec.HWLPreis : 0;
}

bool Tvyn6DataFormelHKKB::CalcBeschichtungMaterialHwlPreis(CoatingPriceCellView& aPreis,
                                                           vyn6hkkbZuschlagDatarec& aRec) const
{
    // Uses the same pattern as the lens cells, but the sibling cells are keyed by this cell's Rm2
    // property. Here the recommended price also counts as 0 when its cell does not report prOK.
    CoatingPricingView* coating = aPreis.ParentBeschichtung();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (coating == nullptr || root == nullptr)
        return false;
    const TvynxBeschichtungsPreisRm2Prop key = aPreis.Rm2PreisRm2Prop();
    auto cellOf = [&](Tvyn6PreisFeldTyp aTyp) {
        return coating->GetBeschichtungspreis(QString(), key, PreisbezeichnungIdOfType(root, aTyp), false);
    };
    CoatingPriceCellView* listenEk = cellOf(pftListenEk);
    CoatingPriceCellView* bonusEk = cellOf(pftBonusEk);
    CoatingPriceCellView* empfVk = cellOf(pftEmpfVk);
    if (listenEk == nullptr || bonusEk == nullptr)
        return false;
    HkkbCoatingInput input;
    if (listenEk->GetPreis(input.ListenEk, false) != prOK || bonusEk->GetPreis(input.BonusEk, false) != prOK)
        return false;
    if (empfVk == nullptr || empfVk->GetPreis(input.EmpfVk, false) != prOK)
        input.EmpfVk = 0;
    const CoatingFeatureSet features = coating->CostBasedFeatures();
    input.EdvCode = coating->GetEDVCode(1);
    input.EntspiegelungCode = EntspiegelungCode(features.Entspiegelung);
    input.FarbeCode = FarbeCode(features.Farbe);
    input.Hart = features.Hart != hasNein;
    input.Clean = features.Clean != clsNein;
    input.UV = features.UV;
    input.Phototrop = features.Phototrop;
    // The diameter and thickness enums are passed as their integer values, which
    // HkkbAw3PosNrZuschlag tests against 1, 2 and 3.
    input.DurchmesserCode = static_cast<int>(features.AbweichendeDurchmesser);
    input.DickeCode = static_cast<int>(features.AbweichendeDicke);
    input.AbweichendeDurchbiegung = features.AbweichendeDurchbiegung;
    input.Dezentration = features.Dezentration;
    input.Verspiegelung = features.Verspiegelung;
    input.Mattieren = features.Mattieren;
    input.BiTorischeGlaeser = features.BiTorischeGlaeser;
    input.PrismatischerHoehenausgleich = features.PrismatischerHoehenausgleich;
    // The cylinder difference between far and near is always off here, so a coating cell never
    // adds 16.225.
    input.ZylinderdifferenzFerneNaehe = false;
    input.AbweichendeAddition = features.AbweichendeAddition;
    HkkbCalcZuschlagDatarec(input, aRec);
    return aRec.Fehlermeldung.isEmpty();
}

double Tvyn6DataFormelHKKB::CalcBeschichtungMaterialPreis(CoatingPriceCellView& aPreis) const
{
    vyn6hkkbZuschlagDatarec rec;
    return CalcBeschichtungMaterialHwlPreis(aPreis, rec) ? rec.MPVKMaretialpreisGewichtet : 0;
}

double Tvyn6DataFormelHKKB::CalcBeschichtungHwlPreis(CoatingPriceCellView& aPreis) const
{
    vyn6hkkbZuschlagDatarec rec;
    // Runs the coating calculation again, like the material wrapper above, and gives 0 when it
    // fails.
    return CalcBeschichtungMaterialHwlPreis(aPreis, rec) ? rec.HWLPreis : 0;
}
