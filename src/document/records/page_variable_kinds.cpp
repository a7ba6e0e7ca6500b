/*
 * Builds three lookup tables, one per enumeration in the header, each once on first use. Rows are
 * appended in enumeration order, so a row's index is the enumeration value. The public functions
 * only index or search these tables: a value gives its row's code and caption; a code or caption
 * is found by a linear search that answers row 0 when nothing matches; an out-of-range value also
 * reads row 0. The list builders clear the target list first, then add captions in enumeration
 * order.
 */
#include "document/records/page_variable_kinds.h"

#include "base/string_list.h"
#include "base/text_compare.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One table row: the code written to the document's streams and the German caption that lists show
// and names are matched against.
struct Entry {
    int Code = 0;
    QString Caption;
};

// A code table in the members' order, built by the formulas of its layout.
class Table {
public:
    // Rows are only ever appended, so the order of the Add calls fixes each member's value; a row
    // added out of place shifts the code and caption of every later member.
    void Add(int aCode, const QString& aCaption) { FRows.push_back({aCode, aCaption}); }
    int Count() const { return int(FRows.size()); }
    // A value outside 0..Count()-1 reads row 0 instead of indexing past the end: in Kinds, Row(-1)
    // and Row(60) both give code 101, "Glas 1".
    const Entry& Row(int aValue) const { return FRows[size_t(Valid(aValue) ? aValue : 0)]; }
    bool Valid(int aValue) const { return aValue >= 0 && aValue < Count(); }
    // Linear search from row 0: with duplicate codes the first row wins, and an unknown code
    // answers 0, the same as a match in the first row.
    int ValueFromCode(int aCode) const
    {
        for (int i = 0; i < Count(); ++i)
            if (FRows[size_t(i)].Code == aCode)
                return i;
        return 0;
    }
    // Compares with SameTextAscii, so "GLAS 3" finds the row of "Glas 3" (value 2); no match gives
    // 0.
    int ValueFromCaption(const QString& aCaption) const
    {
        for (int i = 0; i < Count(); ++i)
            if (SameTextAscii(FRows[size_t(i)].Caption, aCaption))
                return i;
        return 0;
    }

private:
    std::vector<Entry> FRows;
};

QString KindNumber(int aValue)
{
    return QString::number(aValue);
}

// Kind codes: lenses 101..130, surcharges 201..228, free text 300, page properties 400, which is
// 60 rows to match ZorVYNSVATCount. For example, ZorVYNSVATZuschlag2 (value 31) has code 202 and
// caption "Zuschlag 2".
const Table& Kinds()
{
    static const Table lTable = [] {
        Table t;
        for (int n = 1; n <= 30; ++n)
            t.Add(100 + n, u"Glas "_s + KindNumber(n));
        for (int n = 1; n <= 28; ++n)
            t.Add(200 + n, u"Zuschlag "_s + KindNumber(n));
        t.Add(300, u"Freier Text"_s);
        t.Add(400, u"Seiteneigenschaften"_s);
        return t;
    }();
    return lTable;
}

const Table& Details()
{
    static const Table lTable = [] {
        Table t;
        t.Add(0, u"Nicht definiert"_s);
        for (int n = 1; n <= 9; ++n)
            t.Add(1000 + n, u"Glas Titel "_s + KindNumber(n));
        // Titles 10 and 11 follow title 9 in the enumeration but take codes 1510 and 1511; 1010 is
        // Glasname's code.
        t.Add(1510, u"Glas Titel 10"_s);
        t.Add(1511, u"Glas Titel 11"_s);
        t.Add(1010, u"Glasname"_s);
        t.Add(1015, u"Glas-EDV"_s);
        t.Add(1016, u"Glas-EDV (123)"_s);
        t.Add(1017, u"Glas-EDV (456)"_s);
        t.Add(1020, u"Durchmesser"_s);
        // Name and Edv rows alternate per surcharge: n = 3 adds 1034 "Glas Zuschlagname 3" at
        // value 21 and 1035 "Glas Zuschlag-Edv 3" at value 22.
        for (int n = 1; n <= 5; ++n) {
            t.Add(1028 + 2 * n, u"Glas Zuschlagname "_s + KindNumber(n));
            t.Add(1029 + 2 * n, u"Glas Zuschlag-Edv "_s + KindNumber(n));
        }
        // Sphere label outer, cylinder label inner: S2C3 is row 27 + 4·(2-1) + (3-1) = 33, with
        // code 1123.
        for (int s = 1; s <= 8; ++s)
            for (int c = 1; c <= 4; ++c)
                t.Add(1100 + 10 * s + c, u"Glaspreis S"_s + KindNumber(s) + u" C"_s + KindNumber(c));
        for (int s = 1; s <= 8; ++s)
            t.Add(1200 + s, u"Sph Nr."_s + KindNumber(s));
        for (int c = 1; c <= 4; ++c)
            t.Add(1240 + c, u"Cyl Nr."_s + KindNumber(c));
        // Eleven groups of eight rows. The enumeration follows this array's order, not the base
        // codes, so the 1360 group comes second and the 1300 group eighth.
        const struct {
            int Base;
            const char16_t* Caption;
        } lEight[] = {
            {1250, u"Durchmesser "},
            {1360, u"Durchmesser Elliptisch-Text "},
            {1260, u"Durchmesser Sph Von "},
            {1270, u"Durchmesser Sph Bis "},
            {1400, u"Durchmesser Cyl Bis "},
            {1410, u"Durchmesser Add Von "},
            {1420, u"Durchmesser Add Bis "},
            {1300, u"Wirkung von/bis "},
            {1310, u"Wirkung von "},
            {1320, u"Wirkung bis "},
            {1350, u"Wirkung Durchm. "},
        };
        // The code is base + d and the caption is the text plus d; the texts end in a space. The
        // third group's second row is 1262 "Durchmesser Sph Von 2" at value 88, and the 88 rows
        // end at value 158.
        for (const auto& lGroup : lEight)
            for (int d = 1; d <= 8; ++d)
                t.Add(lGroup.Base + d, QString::fromUtf16(lGroup.Caption) + KindNumber(d));
        // Lens properties 1050..1054 at values 159..163 close the range that the lens detail list
        // takes.
        t.Add(1050, u"Glaseigenschaft-Brechungsindex"_s);
        t.Add(1051, u"Glaseigenschaft-Abbe"_s);
        t.Add(1052, u"Glaseigenschaft-Dichte"_s);
        t.Add(1053, u"Glaseigenschaft-UVA"_s);
        t.Add(1054, u"Glaseigenschaft-UV-Kante"_s);
        t.Add(2000, u"Zuschlagsname"_s);
        t.Add(2010, u"Zuschlags-EDV"_s);
        t.Add(2100, u"Zuschlagspreis"_s);
        t.Add(2201, u"Zuschlag Titel 1"_s);
        t.Add(2202, u"Zuschlag Titel 2"_s);
        t.Add(4002, u"Infozeile technische Produktbeschreibung"_s);
        t.Add(4003, u"Infozeile Marketingbeschreibung"_s);
        t.Add(4005, u"Infozeile Bestellinformationen"_s);
        t.Add(4006, u"Infozeile Lieferhinweise"_s);
        t.Add(4007, u"Infozeile Lieferbereichsergänzungen"_s);
        t.Add(4009, u"Infozeile MPG-Hinweise"_s);
        t.Add(4040, u"Infozeile Url-Image"_s);
        t.Add(4042, u"Infozeile Url Technische Produktbeschreibung"_s);
        t.Add(4043, u"Infozeile Url Marketing Beschreibung"_s);
        t.Add(4045, u"Infozeile Url Bestellinformationen"_s);
        t.Add(4046, u"Infozeile Url Lieferhinweise"_s);
        t.Add(4047, u"Infozeile Url Lieferbereichsergänzungen"_s);
        t.Add(4049, u"Infozeile Url MPG-Hinweise"_s);
        // Twenty internal lines, codes 4080..4099 at values 182..201; the caption has no space
        // before the number, e.g. "Infozeile Intern85".
        for (int i = 80; i <= 99; ++i)
            t.Add(4000 + i, u"Infozeile Intern"_s + KindNumber(i));
        // Column s outer, row z inner: S3Z4 is 202 + 9·2 + 3 = 223, with code 3034.
        for (int s = 1; s <= 5; ++s)
            for (int z = 1; z <= 9; ++z)
                t.Add(3000 + 10 * s + z, u"Spalte "_s + KindNumber(s) + u" Zeile "_s + KindNumber(z));
        t.Add(3100, u"Seitennummer"_s);
        t.Add(3101, u"Seitennummer Zusatz"_s);
        return t;
    }();
    return lTable;
}

const Table& Combinations()
{
    static const Table lTable = [] {
        // Every increasing sequence of the surcharges 1..5 but all five, in
        // the order of their digit texts.
        QStringList lSequences;
        // Masks 1..30 leave out 0 (no surcharge) and 31 (all five), which have rows of their own.
        // Bit b adds digit b+1, so mask 13 (binary 01101) gives "134".
        for (int lMask = 1; lMask < 31; ++lMask) {
            QString lDigits;
            for (int b = 0; b < 5; ++b)
                if (lMask & (1 << b))
                    lDigits += QChar(u'1' + b);
            lSequences.append(lDigits);
        }
        // Text order, not numeric: "1235" sorts before "124" and "15" before "2", which is the
        // enumeration's order from value 2 on.
        lSequences.sort();
        Table t;
        // The two fixed rows come first: all surcharges is value 0 and none (code 0) is value 1.
        // With the 30 sequences that makes 32 rows.
        t.Add(12345, u"Glas + alle Zuschläge"_s);
        t.Add(0, u"Glas ohne Zuschläge"_s);
        for (const QString& lDigits : lSequences)
            t.Add(lDigits.toInt(), u"Glas + Zuschlag "_s + lDigits);
        return t;
    }();
    return lTable;
}

void AddDetails(int aFirst, int aLast, TStringList& aStrings)
{
    for (int i = aFirst; i <= aLast; ++i)
        aStrings.Add(Details().Row(i).Caption);
}

// Information-line details, values 169..201: 13 named lines, then 20 internal ones.
constexpr int cFirstInfo = ZorVYNSVATZInfozeileTechnischeProduktbeschreibung;
constexpr int cLastInfo = ZorVYNSVATZInfozeileIntern99;

} // namespace

// --- kinds ------------------------------------------------------------------

int ZorVYNSVATIndexFromTyp(TZorVYNSeitenvariableAnzeigetyp aTyp)
{
    // For example, ZorVYNSVATGlas5 (value 4) gives 105; an out-of-range value gives 101.
    return Kinds().Row(aTyp).Code;
}

TZorVYNSeitenvariableAnzeigetyp ZorVYNSVATTypFromIndex(int aCode)
{
    return TZorVYNSeitenvariableAnzeigetyp(Kinds().ValueFromCode(aCode));
}

QString ZorVYNSVATNameFromTyp(TZorVYNSeitenvariableAnzeigetyp aTyp)
{
    return Kinds().Row(aTyp).Caption;
}

TZorVYNSeitenvariableAnzeigetyp ZorVYNSVATTypFromName(const QString& aName)
{
    return TZorVYNSeitenvariableAnzeigetyp(Kinds().ValueFromCaption(aName));
}

void ZorVYNSVATToStrings(TStringList& aStrings)
{
    aStrings.Clear();
    for (int i = 0; i < ZorVYNSVATCount; ++i)
        aStrings.Add(Kinds().Row(i).Caption);
}

void ZorVYNSVATSetToStrings(const TZorVYNSeitenvariableAnzeigetypSet& aSet, TStringList& aStrings)
{
    aStrings.Clear();
    for (int i = 0; i < ZorVYNSVATCount; ++i)
        if (aSet.Contains(TZorVYNSeitenvariableAnzeigetyp(i)))
            aStrings.Add(Kinds().Row(i).Caption);
}

bool IsLensKind(TZorVYNSeitenvariableAnzeigetyp aTyp)
{
    return aTyp >= ZorVYNSVATGlas1 && aTyp <= ZorVYNSVATGlas30;
}

bool IsSurchargeKind(TZorVYNSeitenvariableAnzeigetyp aTyp)
{
    return aTyp >= ZorVYNSVATZuschlag1 && aTyp <= ZorVYNSVATZuschlag28;
}

// --- details ----------------------------------------------------------------

int ZorVYNSVATZIndexFromTyp(TZorVYNSeitenvariableAnzeigetypZusatz aTyp)
{
    return Details().Row(aTyp).Code;
}

TZorVYNSeitenvariableAnzeigetypZusatz ZorVYNSVATZTypFromIndex(int aCode)
{
    return TZorVYNSeitenvariableAnzeigetypZusatz(Details().ValueFromCode(aCode));
}

QString ZorVYNSVATZNameFromTyp(TZorVYNSeitenvariableAnzeigetypZusatz aTyp)
{
    return Details().Row(aTyp).Caption;
}

TZorVYNSeitenvariableAnzeigetypZusatz ZorVYNSVATZTypFromName(const QString& aName)
{
    return TZorVYNSeitenvariableAnzeigetypZusatz(Details().ValueFromCaption(aName));
}

// A lens kind gets details 1..163 and 169..201, a surcharge kind 164..201, free text 202..246, and
// page properties 247..248. Every list ends with "Nicht definiert", and a value outside these
// branches gets only that entry.
void ZorVYNSVATZToStrings(TZorVYNSeitenvariableAnzeigetyp aTyp, TStringList& aStrings)
{
    aStrings.Clear();
    if (IsLensKind(aTyp)) {
        AddDetails(ZorVYNSVATZGlasTitel1, ZorVYNSVATZGlasEigenschaftUVKante, aStrings);
        AddDetails(cFirstInfo, cLastInfo, aStrings);
    } else if (IsSurchargeKind(aTyp)) {
        AddDetails(ZorVYNSVATZZuschlagName, ZorVYNSVATZZuschlagTitel2, aStrings);
        AddDetails(cFirstInfo, cLastInfo, aStrings);
    } else if (aTyp == ZorVYNSVATFreitext) {
        AddDetails(ZorVYNSVATZFreitextS1Z1, ZorVYNSVATZFreitextS5Z9, aStrings);
    } else if (aTyp == ZorVYNSVATSeitenEigenschaften) {
        AddDetails(ZorVYNSVATZSeitenEigenschaftSeitennummer, ZorVYNSVATZSeitenEigenschaftSeitennummerZusatz,
                   aStrings);
    }
    aStrings.Add(Details().Row(ZorVYNSVATZNichtDefiniert).Caption);
}

void ZorVYNSVATZSetToStrings(const TZorVYNSeitenvariableAnzeigetypZusatzSet& aSet, TStringList& aStrings)
{
    aStrings.Clear();
    for (int i = 0; i < ZorVYNSVATZCount; ++i)
        if (aSet.Contains(TZorVYNSeitenvariableAnzeigetypZusatz(i)))
            aStrings.Add(Details().Row(i).Caption);
}

Tvyn6InformationFieldType ZorVYNSVATZInformationFieldType(TZorVYNSeitenvariableAnzeigetypZusatz aTyp)
{
    if (aTyp < cFirstInfo || aTyp > cLastInfo)
        return iftNichtDefiniert;
    // The result is the offset from the first information line: detail 171 gives the member two
    // after iftTechnischeProduktbeschreibung. This ties the detail order 169..201 to that
    // enumeration's order.
    return Tvyn6InformationFieldType(int(iftTechnischeProduktbeschreibung) + (aTyp - cFirstInfo));
}

// --- price combinations -----------------------------------------------------

int ZorVYNSVATPKIndexFromTyp(TZorVYNSeitenvariableAnzeigetypPreiskombination aTyp)
{
    return Combinations().Row(aTyp).Code;
}

TZorVYNSeitenvariableAnzeigetypPreiskombination ZorVYNSVATPKTypFromIndex(int aCode)
{
    return TZorVYNSeitenvariableAnzeigetypPreiskombination(Combinations().ValueFromCode(aCode));
}

QString ZorVYNSVATPKNameFromTyp(TZorVYNSeitenvariableAnzeigetypPreiskombination aTyp)
{
    return Combinations().Row(aTyp).Caption;
}

TZorVYNSeitenvariableAnzeigetypPreiskombination ZorVYNSVATPKTypFromName(const QString& aName)
{
    return TZorVYNSeitenvariableAnzeigetypPreiskombination(Combinations().ValueFromCaption(aName));
}

void ZorVYNSVATPKToStrings(TZorVYNSeitenvariableAnzeigetyp aTyp, TStringList& aStrings)
{
    aStrings.Clear();
    if (!IsLensKind(aTyp))
        return;
    for (int i = 0; i < ZorVYNSVATPKCount; ++i)
        aStrings.Add(Combinations().Row(i).Caption);
}
