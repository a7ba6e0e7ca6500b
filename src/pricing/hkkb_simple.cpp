/*
 * Builds the simple cost-based prices. A fixed work-position table, a user "own" minutes value per
 * row and a set of rates (overhead, risk, hourly rates, VAT, profit, bonus) feed the calculation.
 * For a lens or coating, the code picks work positions from its properties and splits them into
 * consulting ('B') and workshop ('W') lists. It then sums their own minutes and turns the list
 * purchase price plus those minutes into material, consulting and workshop selling prices. Free
 * functions price lenses and coatings by a separate Swiss scheme. Tvyn6DataFormelHkkbSimple stores
 * both sets of settings as a model object and writes and reads them as XML; the reader keeps the
 * "PosNr" of each "AW" start tag for the value that follows.
 */
#include "pricing/hkkb_simple.h"

#include "base/conversions.h"
#include "base/xml/xml_parser.h"

using namespace Qt::StringLiterals;

namespace {

// Each row holds a position number, a designation, a place ('B' consulting, 'W' workshop) and
// three minute values. Lookups search this array by position number, so each number must appear
// only once. The own value of row i is kept at index i of fAwOwnData, so reordering rows also
// reorders the stored own values.
constexpr Tvyn6HkkbSimpleAwDataRec kAwData[Tvyn6DataHkkbSimple::AwDataCount] = {
    {100, u"Dokumentation", u'B', 2, 3, 5},
    {200, u"Benachrichtigung des Kunden", u'B', 1, 1, 2},
    {30100, u"Sph/Tor, Gruppe 0-2, ECO, Einst.", u'B', 2, 4, 6},
    {30150, u"Sph/Tor, Gruppe 3-5, ECO, Einst.", u'B', 3, 5, 7},
    {30500, u"Sph/Tor, Gruppe 0-2, ECO, Mehrst.", u'B', 3, 5, 9},
    {30550, u"Sph/Tor, Gruppe 3-5, ECO, Mehrst.", u'B', 4, 8, 12},
    {31100, u"Sph/Tor, Gruppe 0-2, Einst.", u'B', 5, 8, 11},
    {31150, u"Sph/Tor, Gruppe 3-5, Einst.", u'B', 7, 10, 14},
    {31300, u"Sph/Tor, Gruppe 0-2, Einst., Asphärische Glasgeometrie", u'B', 8, 11, 15},
    {31350, u"Sph/Tor, Gruppe 3-5, Einst., Asphärische Glasgeometrie", u'B', 9, 12, 17},
    {33100, u"Sph/Tor, Gruppe 0-2, Mehrst.", u'B', 11, 13, 18},
    {33150, u"Sph/Tor, Gruppe 3-5, Mehrst.", u'B', 12, 13, 20},
    {33300, u"Sph/Tor, Gruppe 0-2, Mehrst., Asphärische Glasgeometrie", u'B', 13, 15, 21},
    {33350, u"Sph/Tor, Gruppe 3-5, Mehrst., Asphärische Glasgeometrie", u'B', 14, 16, 23},
    {34100, u"Entspiegelung oder Hartschicht oder Filtertönung", u'B', 2, 2, 3},
    {34210, u"Farbe", u'B', 3, 4, 4},
    {34220, u"Farbe, verlauf", u'B', 5, 5, 6},
    {34230, u"Phototrop", u'B', 5, 6, 7},
    {34400, u"Prisma ", u'B', 4, 4, 5},
    {34450, u"höherer Zylinder ", u'B', 1, 2, 4},
    {34500, u"größerer Durchmesser", u'B', 1, 1, 2},
    {34550, u"optimierter Durchmesser", u'B', 5, 5, 6},
    {34600, u"abweichende Dicken", u'B', 1, 2, 4},
    {34650, u"Dickenreduzierung", u'B', 5, 6, 8},
    {34700, u"abweichende Durchbiegung", u'B', 2, 3, 5},
    {34750, u"Bi-Gläser  ", u'B', 2, 3, 5},
    {34800, u"prismatischer Höhenausgleich (Slab-off)", u'B', 5, 6, 8},
    {34810, u"Unterschied Zylinder F/N", u'B', 7, 8, 9},
    {34820, u"abweichende Addition", u'B', 4, 4, 5},
    {36000, u"Ermittlung Zentrierdaten, Gruppe 1 (Auftragsverwaltung) ", u'B', 7, 8, 9},
    {36050, u"Handwerksleistung Werkstatt - Gruppe 1", u'W', 8, 13, 20},
    {36100, u"Ermittlung Zentrierdaten, Gruppe 2 (Auftragsverwaltung) ", u'B', 7, 8, 9},
    {36150, u"Handwerksleistung Werkstatt - Gruppe 2", u'W', 9, 14, 21},
    {36200, u"Ermittlung Zentrierdaten, Gruppe 3 (Auftragsverwaltung) ", u'B', 7, 8, 9},
    {36250, u"Handwerksleistung Werkstatt - Gruppe 3", u'W', 11, 16, 22},
    {36300, u"Ermittlung Zentrierdaten, Gruppe 4 (Auftragsverwaltung)  ", u'B', 7, 8, 9},
    {36350, u"Handwerksleistung Werkstatt - Gruppe 4", u'W', 13, 18, 24},
    {36400, u"Ermittlung Zentrierdaten, Gruppe 5 (Auftragsverwaltung) ", u'B', 7, 8, 9},
    {36450, u"Handwerksleistung Werkstatt - Gruppe 5", u'W', 15, 21, 35},
    {37100, u"Prisma bis 3 cm/m", u'W', 5, 5, 6},
    {37110, u"Prisma bis 6 cm/m", u'W', 6, 7, 8},
    {37120, u"Prisma bis 10 cm/m", u'W', 11, 12, 14},
    {37130, u"Prisma bis 15 cm/m", u'W', 15, 17, 20},
    {37140, u"Prisma über 15 cm/m ", u'W', 20, 22, 25},
    {37150, u"prismatischer Höhenausgleich (Slab off), pro Glas", u'W', 5, 5, 6},
    {37200, u"Zylinder bis 6 dpt", u'W', 5, 5, 6},
    {37210, u"Zylinder bis 8 dpt", u'W', 9, 10, 11},
    {37220, u"Zylinder über 8 dpt", u'W', 14, 15, 17},
};

// The prism position of a prism above 0.01 cm/m.
int PrismaPosition(double aPrisma)
{
    // The thresholds are 0.01 above the band limits, so 3.0 still counts as "bis 3". A prism of 12
    // is not below 3.01, 6.01 or 10.01 and not at least 15.01, so it gets 37130. Callers only ask
    // for prisms above 0.01.
    if (aPrisma < 3.01)
        return 37100;
    if (aPrisma < 6.01)
        return 37110;
    if (aPrisma < 10.01)
        return 37120;
    if (aPrisma >= 15.01)
        return 37140;
    return 37130;
}

// The cylinder position of a cylinder above the threshold.
int ZylinderPosition(double aZylinder)
{
    // 6.0 gets 37200 and 8.0 gets 37210. 7 is neither below 6.01 nor at least 8.01, so it also
    // gets 37210. 8.01 and above gets 37220.
    if (aZylinder < 6.01)
        return 37200;
    if (aZylinder >= 8.01)
        return 37220;
    return 37210;
}

// False for a position that is not in the table. The place letter is upper-cased before comparing,
// so a lower-case letter in a row still matches.
bool IsPlace(int aPosNr, char16_t aPlace)
{
    const int index = Tvyn6DataHkkbSimple::AwDataIndexFromPosNr(aPosNr);
    return index >= 0 && QChar(kAwData[index].Ort).toUpper() == QChar(aPlace);
}

// Unless both are asked, only the positions of the asked place remain.
QList<int> FilterPlaces(const QList<int>& aPositions, bool aBeratung, bool aWerkstatt)
{
    // With both places asked, the list comes back untouched, including any position missing from
    // the table.
    if (aBeratung && aWerkstatt)
        return aPositions;
    // With neither place asked, the result is empty. Otherwise unknown positions are dropped,
    // because IsPlace rejects them.
    QList<int> result;
    for (int pos : aPositions)
        if ((aBeratung && IsPlace(pos, u'B')) || (aWerkstatt && IsPlace(pos, u'W')))
            result.append(pos);
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn6DataHkkbSimple

Tvyn6DataHkkbSimple::Tvyn6DataHkkbSimple()
{
    // A new object starts with every rate and every own time at zero, not with the defaults of
    // SetDefaultWerte.
    Clear();
}

// Sets every rate and own minute value to zero. Exceptions: the bonus pass-on goes to 100 % and
// rounding to fru000.
void Tvyn6DataHkkbSimple::Clear()
{
    FMaterialGemeinkosten = 0;
    FStundenSatzBeratung = 0;
    FMwStSatz = 0;
    FRisikoWerkstatt = 0;
    FRisikoBeratung = 0;
    FStundenSatzWerkstatt = 0;
    FGewinn = 0;
    fAwOwnData.fill(0);
    FBonusweitergabeProz = 100;
    FBonus = 0;
    fRundung = fru000;
    fAufschlagNachRundung = 0;
    fAufschlagVorRundung = 0;
}

// Plain member-wise copy through the copy assignment operator.
void Tvyn6DataHkkbSimple::Assign(const Tvyn6DataHkkbSimple& aSource)
{
    *this = aSource;
}

// Does not touch FBonusweitergabeProz, which keeps whatever value it had, for example 100 after
// Clear.
void Tvyn6DataHkkbSimple::SetDefaultWerte()
{
    FMaterialGemeinkosten = 40.3;
    FStundenSatzBeratung = 60;
    FMwStSatz = 19;
    FRisikoWerkstatt = 10;
    FRisikoBeratung = 20;
    FStundenSatzWerkstatt = 50;
    FGewinn = 10;
    // Each own time takes the table's AwMittel value of its row.
    for (int i = 0; i < AwDataCount; ++i)
        fAwOwnData[static_cast<size_t>(i)] = kAwData[i].AwMittel;
    FBonus = 10;
    fRundung = fru000;
    fAufschlagNachRundung = 0;
    fAufschlagVorRundung = 0;
}

// No range check: aIndex must lie in 0..AwDataCount-1. The same holds for every ...FromIndex and
// ...ByIndex method that uses it.
const Tvyn6HkkbSimpleAwDataRec& Tvyn6DataHkkbSimple::AwDataRow(int aIndex)
{
    return kAwData[aIndex];
}

QString Tvyn6DataHkkbSimple::AwDataBezeichnungFromIndex(int aIndex) const
{
    return QString::fromUtf16(AwDataRow(aIndex).Bezeichnung);
}

QString Tvyn6DataHkkbSimple::AwDataOrtFromIndex(int aIndex) const
{
    return QString(QChar(AwDataRow(aIndex).Ort));
}

int Tvyn6DataHkkbSimple::GetAwDataOwnValueByIndex(int aIndex) const
{
    return fAwOwnData[static_cast<size_t>(aIndex)];
}

void Tvyn6DataHkkbSimple::SetAwDataOwnValueByIndex(int aIndex, int aValue)
{
    fAwOwnData[static_cast<size_t>(aIndex)] = aValue;
}

// Cost is the own minutes times the hourly rate of the row's place, divided by 60. For example, 8
// own minutes at a consulting rate of 60 give 8. A row whose place is neither B nor W costs 0.
double Tvyn6DataHkkbSimple::AwDataKostenFromIndex(int aIndex) const
{
    const QChar place = QChar(AwDataRow(aIndex).Ort).toUpper();
    const double minutes = GetAwDataOwnValueByIndex(aIndex);
    if (place == u'B')
        return minutes * FStundenSatzBeratung / 60;
    if (place == u'W')
        return minutes * FStundenSatzWerkstatt / 60;
    return 0;
}

int Tvyn6DataHkkbSimple::AwDataIndexFromPosNr(int aPosNr)
{
    for (int i = 0; i < AwDataCount; ++i)
        if (kAwData[i].PosNr == aPosNr)
            return i;
    return -1;
}

QString Tvyn6DataHkkbSimple::AwDataBezeichnungFromPosNr(int aPosNr) const
{
    const int index = AwDataIndexFromPosNr(aPosNr);
    return index >= 0 ? AwDataBezeichnungFromIndex(index) : QString();
}

QString Tvyn6DataHkkbSimple::AwDataOrtFromPosNr(int aPosNr) const
{
    const int index = AwDataIndexFromPosNr(aPosNr);
    // An unknown position yields a single blank, not an empty string.
    return index >= 0 ? AwDataOrtFromIndex(index) : u" "_s;
}

int Tvyn6DataHkkbSimple::AwDataAwMinFromPosNr(int aPosNr) const
{
    const int index = AwDataIndexFromPosNr(aPosNr);
    return index >= 0 ? kAwData[index].AwMin : 0;
}

int Tvyn6DataHkkbSimple::AwDataAwMittelFromPosNr(int aPosNr) const
{
    const int index = AwDataIndexFromPosNr(aPosNr);
    return index >= 0 ? kAwData[index].AwMittel : 0;
}

int Tvyn6DataHkkbSimple::AwDataAwMaxFromPosNr(int aPosNr) const
{
    const int index = AwDataIndexFromPosNr(aPosNr);
    return index >= 0 ? kAwData[index].AwMax : 0;
}

int Tvyn6DataHkkbSimple::GetAwDataOwnValueByPosNr(int aPosNr) const
{
    const int index = AwDataIndexFromPosNr(aPosNr);
    return index >= 0 ? GetAwDataOwnValueByIndex(index) : 0;
}

void Tvyn6DataHkkbSimple::SetAwDataOwnValueByPosNr(int aPosNr, int aValue)
{
    const int index = AwDataIndexFromPosNr(aPosNr);
    if (index >= 0)
        SetAwDataOwnValueByIndex(index, aValue);
}

// When the padded text has exactly five characters, a dot goes after the first two, so 30100 gives
// "30.100". Any other length is returned without a dot.
QString Tvyn6DataHkkbSimple::FormatPosNr(int aPosNr)
{
    const QString digits = IntToZeroPaddedText(aPosNr, 5);
    if (digits.size() != 5)
        return digits;
    return digits.left(2) + u"."_s + digits.mid(2);
}

void Tvyn6DataHkkbSimple::AwDataBezeichnungToStrings(QStringList& aStrings) const
{
    for (int i = 0; i < AwDataCount; ++i)
        aStrings.append(AwDataBezeichnungFromIndex(i));
}

double Tvyn6DataHkkbSimple::PreisAbzBonus(double aPreis) const
{
    // With FBonus 10, a price of 50 becomes 45.
    return (100 - FBonus) * aPreis / 100;
}

QList<int> Tvyn6DataHkkbSimple::GetAwPositionenGlas(double aSph, double aCyl, double aPrisma,
                                                    bool isMehrsaerken, bool IsAsphaerisch, bool IsEco,
                                                    bool aBeratung, bool aWerkstatt) const
{
    // Documentation (100) and customer notification (200) are always part of a lens.
    QList<int> positions = {100, 200};
    // The position pairs in the table are split at sph 8.01 (rows named "Gruppe 0-2" versus
    // "Gruppe 3-5"). aSph is compared exactly as passed, with no change of sign.
    const bool upper = aSph >= 8.01;
    // ECO lenses take no asphere variant: IsAsphaerisch only matters for non-ECO lenses.
    if (IsEco)
        positions.append(isMehrsaerken ? (upper ? 30550 : 30500) : (upper ? 30150 : 30100));
    else if (isMehrsaerken)
        positions.append(IsAsphaerisch ? (upper ? 33350 : 33300) : (upper ? 33150 : 33100));
    else
        positions.append(IsAsphaerisch ? (upper ? 31350 : 31300) : (upper ? 31150 : 31100));

    // Each band adds a pair: the centring position (B) and the workshop position (W) of the same
    // group. For example, sph 9 gives 36200 and 36250.
    if (aSph < 4.01)
        positions << 36000 << 36050;
    else if (aSph < 8.01)
        positions << 36100 << 36150;
    else if (aSph < 10.01)
        positions << 36200 << 36250;
    else if (aSph < 20.01)
        positions << 36300 << 36350;
    else
        positions << 36400 << 36450;

    // Trace: sph 9, cyl 5, prism 0, single vision, not aspheric, not ECO gives 100, 200, 31150,
    // 36200, 36250 and, through the cylinder check, 37200.
    if (aPrisma > 0.01)
        positions.append(PrismaPosition(aPrisma));
    if (aCyl > 4.01)
        positions.append(ZylinderPosition(aCyl));
    // Filtering happens last, so the consulting and workshop lists keep the order in which
    // positions were added.
    return FilterPlaces(positions, aBeratung, aWerkstatt);
}

QList<int> Tvyn6DataHkkbSimple::GetAwPositionenBeschichtung(const HkkbSimpleCoatingFlags& aFlags,
                                                            bool aBeratung, bool aWerkstatt) const
{
    QList<int> positions;
    // The order of this array fixes the order of the resulting positions and so of the times and
    // designations built from them.
    const std::pair<bool, int> flagged[] = {
        {aFlags.EtHardFilter, 34100},
        {aFlags.Color, 34210},
        {aFlags.ColorVerlauf, 34220},
        {aFlags.Phototrop, 34230},
        {aFlags.GroessererDurchmesser, 34500},
        {aFlags.OptimierterDurchmesser, 34550},
        {aFlags.AbwDicke, 34600},
        {aFlags.Dickenreduzierung, 34650},
        {aFlags.AbwDurchbiegung, 34700},
        {aFlags.BiGlaeser, 34750},
        {aFlags.SlabOff, 34800},
        {aFlags.UnterschZylinderFerneNaehe, 34810},
        {aFlags.AbwAddition, 34820},
    };
    for (const auto& [set, pos] : flagged)
        if (set)
            positions.append(pos);
    // The two cylinder checks differ. A cylinder of exactly 4 fails "> 4" and gets no 34450, but
    // passes "> 3.99" and gets workshop position 37200 below.
    if (aFlags.Zylinder > 4)
        positions.append(34450);
    // A prism adds both the consulting position 34400 and the workshop prism position of its band.
    if (aFlags.Prisma > 0.01)
        positions << 34400 << PrismaPosition(aFlags.Prisma);
    // Slab-off also adds the per-lens workshop position 37150, on top of 34800 from the array.
    if (aFlags.SlabOff)
        positions.append(37150);
    if (aFlags.Zylinder > 3.99)
        positions.append(ZylinderPosition(aFlags.Zylinder));
    return FilterPlaces(positions, aBeratung, aWerkstatt);
}

// Builds three parallel lists in the order of aPositions: position numbers, own minutes and
// designations. Summe adds the minutes. A position missing from the table contributes 0 minutes
// and an empty designation.
HkkbSimplePositionList Tvyn6DataHkkbSimple::WithTimes(const QList<int>& aPositions) const
{
    HkkbSimplePositionList list;
    list.PosNr = aPositions;
    for (int pos : aPositions) {
        const int minutes = GetAwDataOwnValueByPosNr(pos);
        list.Zeiten.append(minutes);
        list.Bezeichnungen.append(AwDataBezeichnungFromPosNr(pos));
        list.Summe += minutes;
    }
    return list;
}

HkkbSimplePositionList Tvyn6DataHkkbSimple::GetAwPositionenZeitenGlas(double aSph, double aCyl, double aPrisma,
                                                                      bool isMehrsaerken, bool IsAsphaerisch,
                                                                      bool IsEco, bool aBeratung,
                                                                      bool aWerkstatt) const
{
    return WithTimes(GetAwPositionenGlas(aSph, aCyl, aPrisma, isMehrsaerken, IsAsphaerisch, IsEco, aBeratung,
                                         aWerkstatt));
}

HkkbSimplePositionList Tvyn6DataHkkbSimple::GetAwPositionenZeitenBeschichtung(const HkkbSimpleCoatingFlags& aFlags,
                                                                              bool aBeratung,
                                                                              bool aWerkstatt) const
{
    return WithTimes(GetAwPositionenBeschichtung(aFlags, aBeratung, aWerkstatt));
}

HkkbSimpleCoatingFlags Tvyn6DataHkkbSimple::CoatingFlagsFrom(const Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec)
{
    HkkbSimpleCoatingFlags flags;
    // One flag covers any antireflection other than etkeine, a hard coat, or a filter tint, so
    // several of them still add 34100 only once.
    flags.EtHardFilter = aRec.Entspiegelung != etkeine || aRec.Hart || aRec.Farbe == faFilter;
    flags.Color = aRec.Farbe == faFarbe;
    switch (aRec.Farbe) {
    case faEinfachVerlauf:
    case faZweifachVerlauf:
    case faDreifachVerlauf:
    case facotINDIVIDUAL_GRADIENT_SINGLE:
    case facotINDIVIDUAL_GRADIENT_DOUBLE:
    case facotINDIVIDUAL_GRADIENT_TRIPLE:
    case facotSAMPLE_GRADIENT:
        flags.ColorVerlauf = true;
        break;
    default:
        break;
    }
    flags.Phototrop = aRec.Phototrop;
    flags.GroessererDurchmesser = aRec.AbweichendeDurchmesser == aduGroesser;
    flags.OptimierterDurchmesser = aRec.AbweichendeDurchmesser == aduOptimiert;
    flags.AbwDicke = aRec.AbweichendeDicke == adiAbweichendeDicke;
    flags.Dickenreduzierung = aRec.AbweichendeDicke == adiDickenreduktion;
    flags.AbwDurchbiegung = aRec.AbweichendeDurchbiegung;
    flags.BiGlaeser = aRec.BiTorischeGlaeser;
    flags.SlabOff = aRec.PrismatischerHoehenausgleich;
    // Fixed to false, so these coating properties never select 34810.
    flags.UnterschZylinderFerneNaehe = false;
    flags.AbwAddition = aRec.AbweichendeAddition;
    flags.Prisma = aRec.Prisma;
    flags.Zylinder = aRec.HoehererZylinder;
    return flags;
}

// Copies each place's summed minutes and its three lists into the record; FillPrices reads the two
// minute sums afterwards.
void Tvyn6DataHkkbSimple::FillPositions(const HkkbSimplePositionList& aBeratung,
                                        const HkkbSimplePositionList& aWerkstatt, HkkbSimpleDatarec& ldata) const
{
    ldata.MinutenBeratung = aBeratung.Summe;
    ldata.AwPosNrEinzelBeratung = aBeratung.PosNr;
    ldata.AwZeitEinzelBeratung = aBeratung.Zeiten;
    ldata.AwBezeichnungBeratung = aBeratung.Bezeichnungen;
    ldata.MinutenWerkstatt = aWerkstatt.Summe;
    ldata.AwPosNrEinzelWerkstatt = aWerkstatt.PosNr;
    ldata.AwZeitEinzelWerkstatt = aWerkstatt.Zeiten;
    ldata.AwBezeichnungWerkstatt = aWerkstatt.Bezeichnungen;
}

void Tvyn6DataHkkbSimple::FillPrices(double aListenEk, bool aIsBonusfaehig, HkkbSimpleDatarec& ldata) const
{
    ldata.Ek = aListenEk;
    // Trace with Ek 100, bonus 10, bonus-capable: EkBonus is 90. With pass-on 100 %, EkWGBonus is
    // 100 - 10 = 90. With pass-on 50 %, it is 100 - 5 = 95.
    ldata.EkBonus = aIsBonusfaehig ? ldata.Ek * (100 - FBonus) / 100 : ldata.Ek;
    ldata.EkWGBonus = ldata.Ek - (ldata.Ek - ldata.EkBonus) * FBonusweitergabeProz / 100;
    // With MGK 40.3 and risk 20: 1.403 * 90 * 1.2 = 151.524.
    ldata.VkMaterial = (1 + FMaterialGemeinkosten / 100) * ldata.EkWGBonus * (1 + FRisikoBeratung / 100);
    // 30 minutes at 60 per hour with risk 20 give 30 * 1.2 = 36.
    ldata.VkBeratung = ldata.MinutenBeratung * FStundenSatzBeratung / 60 * (1 + FRisikoBeratung / 100);
    ldata.VkWerkstatt = ldata.MinutenWerkstatt * FStundenSatzWerkstatt / 60 * (1 + FRisikoWerkstatt / 100);
    // The fields without profit are overwritten here with gross values: 151.524 * 1.19 = 180.314
    // and 36 * 1.19 = 42.84.
    ldata.VkMaterial = ldata.VkMaterial * (100 + FMwStSatz) / 100;
    ldata.VkBeratung = ldata.VkBeratung * (100 + FMwStSatz) / 100;
    ldata.VkWerkstatt = ldata.VkWerkstatt * (100 + FMwStSatz) / 100;
    // Profit is applied to the gross amounts: with profit 10, 180.314 becomes 198.345 and 42.84
    // becomes 47.124.
    ldata.VkMaterialMitGewinn = ldata.VkMaterial * (1 + FGewinn / 100);
    ldata.VkBeratungMitGewinn = ldata.VkBeratung * (1 + FGewinn / 100);
    ldata.VkWerkstattMitGewinn = ldata.VkWerkstatt * (1 + FGewinn / 100);
}

bool Tvyn6DataHkkbSimple::GetHkkbSimplePreisGlas(double aListenEk, const Tvyn6DataHkkbSimpleGlasEigenschaftenRec& aRec,
                                                 Tvyn6DataHkkbSimpleGlasdatarec& ldata) const
{
    // A record used before keeps nothing of its former cell.
    ldata.Clear();
    // A zero purchase price leaves the cleared record and still returns true. This method never
    // returns false, so true does not signal that a price was found.
    if (doubZero(aListenEk))
        return true;
    // Positions are selected twice, once for consulting only and once for workshop only. The prism
    // is passed as 0, so a lens never gets prism positions here.
    FillPositions(GetAwPositionenZeitenGlas(aRec.sph, aRec.cyl, 0, aRec.IsMehrstaerken, aRec.IsAsphaerisch,
                                            aRec.IsEco, true, false),
                  GetAwPositionenZeitenGlas(aRec.sph, aRec.cyl, 0, aRec.IsMehrstaerken, aRec.IsAsphaerisch,
                                            aRec.IsEco, false, true),
                  ldata);
    FillPrices(aListenEk, aRec.IsBonusfaehig, ldata);
    return true;
}

bool Tvyn6DataHkkbSimple::GetHkkbSimplePreisBeschichtung(double aListenEk,
                                                         const Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec,
                                                         Tvyn6DataHkkbSimpleZuschlagDatarec& ldata) const
{
    ldata.Clear();
    if (doubZero(aListenEk))
        return true;
    const HkkbSimpleCoatingFlags flags = CoatingFlagsFrom(aRec);
    FillPositions(GetAwPositionenZeitenBeschichtung(flags, true, false),
                  GetAwPositionenZeitenBeschichtung(flags, false, true), ldata);
    FillPrices(aListenEk, aRec.IsBonusfaehig, ldata);
    return true;
}

// ---------------------------------------------------------------------------
// Swiss scheme

double SwissLensPrice(const SwissCalcValues& aWerte, double aEk, bool IsMultifocal, bool aRunden,
                      bool aGlasIstBonusfaehig)
{
    // Only the bonus-capable price is reduced by the bonus. The risk share below is still taken
    // from the full aEk.
    const double e = aGlasIstBonusfaehig ? aEk * (1 - aWerte.Bonus / 100) : aEk;
    const double kommission = 1 + aWerte.Kreditkartenkommission / 100;
    const double mwst = 1 + aWerte.MwStSatz / 100;
    // Trace: Ek 100 without bonus, risk 10, CalcIndexGlas 2, commission 0, VAT 0 gives (10 + 200)
    // = 210.
    const double material = (aWerte.Risikozuschlag / 100 * aEk + e * aWerte.CalcIndexGlas) * kommission * mwst;
    const double beratungMinuten = IsMultifocal ? aWerte.ZeitaufwandMFBeratung : aWerte.ZeitaufwandSvBeratung;
    const double montageMinuten = IsMultifocal ? aWerte.ZeitaufwandMFMontage : aWerte.ZeitaufwandSvMontage;
    const double beratung = kommission * aWerte.PSK / 60 * beratungMinuten * mwst;
    // Unlike consulting, mounting carries the risk: PSK 120 and 10 minutes give 1.1 * 2 * 10 = 22,
    // while 15 consulting minutes give 2 * 15 = 30. Total: 262.
    const double montage = (1 + aWerte.Risikozuschlag / 100) * aWerte.PSK / 60 * montageMinuten * kommission * mwst;
    // Aufschlag is added after commission and VAT and before rounding.
    const double result = material + beratung + montage + aWerte.Aufschlag;
    return aRunden ? RoundPriceByType(aWerte.Rundung, result, 0, 0) : result;
}

double SwissCoatingPrice(const SwissCalcValues& aWerte, double aEk, bool aRunden)
{
    // No bonus and no Aufschlag here. Commission 2, risk 10, index 1.5, Ek 20, VAT 8 give 1.02 *
    // 1.6 * 20 * 1.08 = 35.2512.
    const double x = (100 + aWerte.Kreditkartenkommission) / 100 * (aWerte.Risikozuschlag / 100 + aWerte.CalcIndexZuschlag)
                     * aEk * (100 + aWerte.MwStSatz) / 100;
    return aRunden ? RoundPriceByType(aWerte.Rundung, x, 0, 0) : x;
}

void TVyn6DataFormelSimpleBasisdatenCH::Clear()
{
    // All Swiss values go back to their defaults, except rounding, which becomes fru100.
    fWerte = SwissCalcValues();
    fWerte.Rundung = fru100;
}

// ---------------------------------------------------------------------------
// Tvyn6DataFormelHkkbSimple

Tvyn6DataFormelHkkbSimple::Tvyn6DataFormelHkkbSimple(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                     bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataFormelHkkbSimple::xmlWriteFields(QIODevice& aStream) const
{
    // The base fields come first, ahead of the settings.
    TCustomVynxObject::xmlWriteFields(aStream);
    const Tvyn6DataHkkbSimple& s = fvyn6DataHkkbSimple;
    WriteXmlFloatElement(aStream, u"MGK"_s, s.MaterialGemeinkosten(), false);
    WriteXmlFloatElement(aStream, u"RIBER"_s, s.RisikoBeratung(), false);
    WriteXmlFloatElement(aStream, u"RIWER"_s, s.RisikoWerkstatt(), false);
    WriteXmlFloatElement(aStream, u"MwStSatz"_s, s.MwStSatz(), false);
    WriteXmlFloatElement(aStream, u"BONUS"_s, s.Bonus(), false);
    WriteXmlFloatElement(aStream, u"STDBER"_s, s.StundenSatzBeratung(), false);
    WriteXmlFloatElement(aStream, u"STDWER"_s, s.StundenSatzWerkstatt(), false);
    WriteXmlFloatElement(aStream, u"GEW"_s, s.Gewinn(), false);
    WriteXmlFloatElement(aStream, u"BWG"_s, s.BonusweitergabeProz(), false);
    // Rounding is stored as its index, not as the enum value; xmlScanline maps it back with
    // vyn6FormelRundenTypTypFromIndex.
    WriteXmlIntElement(aStream, u"ROUND"_s, vyn6FormelRundenTypIndexFromTyp(s.Rundung()), false);
    // Every own value, so that each survives writing and reading.
    for (int i = 0; i < Tvyn6DataHkkbSimple::AwDataCount; ++i)
        WriteXmlIntElementAttr(aStream, u"AW"_s,
                               XmlAttribute(u"PosNr"_s, QString::number(s.AwDataPosNrFromIndex(i))),
                               s.GetAwDataOwnValueByIndex(i), false);
}

void Tvyn6DataFormelHkkbSimple::SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* akvXMLParserUebergebenVon)
{
    // Before a handed-over parser reads, every own time is set to the table minimum. A row with no
    // "AW" element in the XML therefore keeps its minimum, not its earlier value.
    if (akvXMLParserUebergebenVon != nullptr) {
        for (int i = 0; i < Tvyn6DataHkkbSimple::AwDataCount; ++i)
            fvyn6DataHkkbSimple.SetAwDataOwnValueByIndex(i, fvyn6DataHkkbSimple.AwDataAwMinFromIndex(i));
    }
    TCustomVynxObject::SetXmlparser(akvXMLParser, akvXMLParserUebergebenVon);
}

void Tvyn6DataFormelHkkbSimple::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                            const QString& aElement, const QString& aValue,
                                            const QString& AttribName, const QString& AttribValue)
{
    // The base class sees every part first, including the "AW" start tag handled here.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // An "AW" start tag without an attribute name sets the position to 0, so its value is ignored.
    // With a "PosNr" attribute, the following value goes to that position, and
    // SetAwDataOwnValueByPosNr skips numbers that are not in the table.
    if (PartType == ptStartTag && vynxSameTag(aElement, "AW"_L1)) {
        if (AttribName.isEmpty())
            fReadingPosNr = 0;
        else if (vynxSameTag(AttribName, "PosNr"_L1))
            fReadingPosNr = StrToIntOrZero(AttribValue);
        return;
    }
    // From here on, only value parts are read. Each known tag sets one setting and unknown tags
    // are ignored.
    if (!vynxIsValuePart(PartType))
        return;
    Tvyn6DataHkkbSimple& s = fvyn6DataHkkbSimple;
    if (vynxSameTag(aElement, "MGK"_L1))
        s.SetMaterialGemeinkosten(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "RIBER"_L1))
        s.SetRisikoBeratung(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "RIWER"_L1))
        s.SetRisikoWerkstatt(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "MwStSatz"_L1))
        s.SetMwStSatz(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "BONUS"_L1))
        s.SetBonus(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "STDBER"_L1))
        s.SetStundenSatzBeratung(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "STDWER"_L1))
        s.SetStundenSatzWerkstatt(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "GEW"_L1))
        s.SetGewinn(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "BWG"_L1))
        s.SetBonusweitergabeProz(StrToFloatAnySeparator(aValue));
    else if (vynxSameTag(aElement, "ROUND"_L1))
        s.SetRundung(vyn6FormelRundenTypTypFromIndex(StrToIntOrZero(aValue)));
    else if (vynxSameTag(aElement, "AW"_L1) && fReadingPosNr != 0)
        s.SetAwDataOwnValueByPosNr(fReadingPosNr, StrToIntOrZero(aValue));
}

void Tvyn6DataFormelHkkbSimple::ClearData(bool InitData)
{
    // Resets the settings with Clear (zero rates, not SetDefaultWerte), the Swiss values and the
    // pending "AW" position.
    TCustomVynxObject::ClearData(InitData);
    fvyn6DataHkkbSimple.Clear();
    fHkkbSimpleCh.Clear();
    fReadingPosNr = 0;
}
