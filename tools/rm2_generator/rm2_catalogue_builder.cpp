// Designs the catalogue of a generated container: the record that the member
// writer turns into lines.
#include "rm2_generator/rm2_generator.h"

#include "base/colors.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "rm2_generator/rm2_line_order.h"
#include "rm2_generator/rm2_random.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Parts of the seed: each part of the catalogue draws from its own stream.
enum Part : quint64 {
    pCoatings = 1,
    pColours,
    pLenses,
    pCoatingPrices,
    pRules,
    pInformation,
    pOrderOptions,
    pProductgroups,
    pCodeSubst,
    pHead,
};

constexpr int kZB = 4;  // cylinder limit of the price groups
constexpr int kZG1 = 6;
constexpr int kZG2 = 8;
constexpr int kPG[5] = {2, 4, 6, 8, 10};
constexpr int kSerialBase = 36;
constexpr int kLensSerials = kSerialBase * kSerialBase - 1;  // "01" .. "ZZ"

QString S(const char* aText)
{
    return QString::fromUtf8(aText);
}

QChar Base36Digit(int aValue)
{
    return aValue < 10 ? QChar(u'0' + aValue) : QChar(u'A' + (aValue - 10));
}

QString Base36(int aValue, int aWidth)
{
    QString s(aWidth, u'0');
    for (int i = aWidth - 1; i >= 0; --i) {
        s[i] = Base36Digit(aValue % kSerialBase);
        aValue /= kSerialBase;
    }
    return s;
}

TDateTime ToDateTime(const QDate& aDate)
{
    return EncodeDate(aDate.year(), aDate.month(), aDate.day());
}

// A price rounded to a step (in currency units).
double RoundTo(double aValue, double aStep)
{
    return std::nearbyint(aValue / aStep) * aStep;
}

// ------------------------------------------------------------- price fields

// Units of the smallest price step of one price field from a purchase price
// (list EK) and a recommended retail price.
qint32 FieldUnits(Tvyn6PreisFeldTyp aTyp, double aEk, double aVk, int aMultiplier)
{
    double v = 0;
    switch (aTyp) {
    case pftNichtGefuellt: return 0;
    case pftEmpfVk:
    case pftImportierterVK: v = aVk; break;
    case pftEmpfVkVers: v = RoundTo(aVk * 1.05, 1); break;
    case pftEmpfVkChLevel1: v = RoundTo(aVk * 1.1, 1); break;
    case pftEmpfVkChLevel2: v = RoundTo(aVk * 1.2, 1); break;
    case pftBonusEk: v = RoundTo(aEk * 0.93, 0.01); break;
    case pftKalkVK:
    case pftKalkVkChLevel1:
    case pftKalkVkChLevel2: v = RoundTo(aEk * 2.4, 0.5); break;
    case pftKalkMatPreis: v = RoundTo(aEk * 1.8, 0.5); break;
    case pftHwl:
    case pftSonstigHwl: v = RoundTo(aEk * 0.3 + 5, 0.5); break;
    case pftSonstigEk: v = RoundTo(aEk * 0.97, 0.01); break;
    case pftSonstigVk: v = RoundTo(aVk * 0.95, 0.5); break;
    default: v = aEk; break;
    }
    const double units = std::nearbyint(v * aMultiplier);
    return qint32(std::clamp(units, 1.0, 9999999.0));
}

struct PriceMaker {
    std::array<Tvyn6PreisFeldTyp, 5> Types;
    int Multiplier;
    double VkFactor;

    std::array<qint32, 5> Units(double aEk) const
    {
        // Whole units without decimals, else tenths of the currency.
        const double ek = Multiplier == 1 ? std::max(1.0, RoundTo(aEk, 1)) : RoundTo(aEk, 0.1);
        const double vk = RoundTo(ek * VkFactor, 1);
        std::array<qint32, 5> r{};
        for (std::size_t i = 0; i < 5; ++i)
            r[i] = FieldUnits(Types[i], ek, vk, Multiplier);
        return r;
    }
    TRm2Preise Prices(const std::array<qint32, 5>& aUnits) const
    {
        TRm2Preise p{};
        for (std::size_t i = 0; i < 5; ++i)
            p[i] = double(aUnits[i]) / double(Multiplier);
        return p;
    }
};

// ---------------------------------------------------------------- materials

struct MaterialInfo {
    Tvyn6Material Material;
    double Index;
    double Density;
    double Abbe;
    const char* CodePart;  // characters 3-4 of the lens code
    const char* IndexText;
    double PriceFactor;
    int MaxMinus;
    int MaxPlus;
    int Weight;
};

const MaterialInfo kMaterials[] = {
    {emKunststoff, 1.5, 1.32, 58, "50", "1.5", 1.0, -8, 6, 22},
    {emKunststoff, 1.6, 1.30, 42, "60", "1.6", 1.5, -10, 7, 24},
    {emKunststoff, 1.67, 1.35, 32, "67", "1.67", 2.2, -12, 8, 16},
    {emKunststoff, 1.74, 1.47, 33, "74", "1.74", 3.3, -14, 6, 8},
    {emSilikat, 1.525, 2.54, 59, "52", "1.525", 0.8, -8, 6, 5},
    {emSilikat, 1.6, 2.63, 42, "60", "1.6", 1.3, -10, 6, 4},
    {emSilikat, 1.7, 3.21, 41, "70", "1.7", 1.9, -12, 6, 3},
    {emSilikat, 1.8, 3.37, 35, "80", "1.8", 2.8, -14, 6, 2},
    {emSilikat, 1.9, 4.02, 31, "90", "1.9", 4.0, -16, 4, 1},
    {emPolycarbonat, 1.59, 1.20, 30, "59", "1.59", 1.6, -10, 6, 9},
    {emTrivex, 1.53, 1.11, 45, "53", "1.53", 1.8, -8, 6, 6},
};
constexpr int kMaterialCount = int(std::size(kMaterials));

QChar MaterialLetter(Tvyn6Material aMaterial)
{
    switch (aMaterial) {
    case emSilikat: return u'S';
    case emPolycarbonat: return u'P';
    case emTrivex: return u'T';
    default: return u'K';
    }
}

QString MaterialWord(Tvyn6Material aMaterial)
{
    switch (aMaterial) {
    case emSilikat: return u"Silikat"_s;
    case emPolycarbonat: return u"PC"_s;
    case emTrivex: return u"Trivex"_s;
    default: return QString();
    }
}

// ------------------------------------------------------------ focal types

struct Design {
    const char* Name;
    const char* Short;
    double PriceFactor;
};

struct FocalInfo {
    Tvyn6Einmehrstaerken Typ;
    QChar Letter;
    const char* Name;
    const char* Short;
    double BasePrice;
    int Weight;
    std::array<Design, 6> Designs;
    int DesignCount;
};

const FocalInfo kFocals[] = {
    {emEinstaerken, u'E', "Einstärken", "ES", 14, 40,
     {{{"Basis", "BAS", 0.8}, {"Komfort", "KOM", 1.0}, {"Premium", "PRE", 1.5},
       {"Sport", "SPO", 1.2}, {"Drive", "DRV", 1.3}, {"Lesen", "LES", 0.9}}},
     6},
    {emEinstaerkenExtended, u'N', "Nahkomfort", "NK", 35, 5,
     {{{"Relax", "RLX", 1.0}, {"Relax Plus", "RLP", 1.3}}},
     2},
    {emGleitsicht, u'G', "Gleitsicht", "GS", 85, 35,
     {{{"Start", "STA", 0.8}, {"Komfort", "KOM", 1.0}, {"Premium", "PRE", 1.5},
       {"Individual", "IND", 2.2}, {"Sport", "SPO", 1.2}}},
     5},
    {emOffice, u'O', "Office", "OF", 70, 8,
     {{{"Raum", "RAU", 1.0}, {"Nah", "NAH", 0.9}, {"Individual", "IND", 1.8}}},
     3},
    {emBifo, u'B', "Bifokal", "BI", 45, 8, {{{"28", "28", 1.0}, {"35", "35", 1.1}}}, 2},
    {emTrifo, u'T', "Trifokal", "TR", 60, 4, {{{"7x28", "728", 1.0}}}, 1},
};
constexpr int kFocalCount = int(std::size(kFocals));

bool IsMultifocal(Tvyn6Einmehrstaerken aTyp)
{
    return vyn6BeschichtungEinMehrFromEinmehrstaerken(aTyp) == bemMehrstaerken;
}

enum Variant { vClear, vSun, vPhoto, vPolar, vBlue };
const char* const kVariantNames[] = {"", "Sun", "Photo", "Polar", "Blue"};
const char* const kVariantShort[] = {"", "S", "PH", "PO", "BL"};
const double kVariantFactor[] = {1.0, 1.3, 1.6, 1.8, 1.15};

// ----------------------------------------------------------------- coatings

enum CoatingKind { ckAR, ckHard, ckTint, ckMirror, ckPhoto, ckPolar, ckService, ckKindCount };
const QChar kKindLetters[ckKindCount] = {u'A', u'H', u'F', u'V', u'C', u'L', u'S'};
const int kKindWeights[ckKindCount] = {34, 10, 20, 6, 5, 4, 21};

bool CarriesColours(CoatingKind aKind)
{
    return aKind == ckTint || aKind == ckMirror || aKind == ckPhoto || aKind == ckPolar;
}

struct Hue {
    const char* Code;
    const char* Name;
    int R, G, B;
};
const Hue kHues[] = {
    {"BR", "Braun", 139, 90, 43},   {"GR", "Grau", 110, 110, 110}, {"GN", "Grün", 70, 110, 60},
    {"BL", "Blau", 60, 90, 150},    {"RO", "Rosé", 210, 140, 150}, {"GE", "Gelb", 230, 200, 60},
    {"VI", "Violett", 120, 80, 150}, {"OR", "Orange", 230, 140, 50}, {"SI", "Silber", 200, 200, 210},
    {"GO", "Gold", 210, 170, 60},
};
constexpr int kHueCount = int(std::size(kHues));
constexpr int kColoursPerCoating = kHueCount * 9;

struct ServiceInfo {
    const char* Name;
    const char* Short;
    void (*Apply)(TRm2DataOptions&);
};
const ServiceInfo kServices[] = {
    {"Dezentration", "DEZ", [](TRm2DataOptions& o) { o.Dezentration = true; }},
    {"Prismatischer Höhenausgleich", "PHA",
     [](TRm2DataOptions& o) { o.PrismatischerHoehenausgleich = true; }},
    {"Dickenreduktion", "DRD", [](TRm2DataOptions& o) { o.AbweichendeDicke = adiDickenreduktion; }},
    {"Dickenoptimierung", "DOP", [](TRm2DataOptions& o) { o.AbweichendeDicke = adiAbweichendeDicke; }},
    {"Einschleifen in Fassung", "EIN", [](TRm2DataOptions& o) { o.Endrandung = erInGegebeneFassung; }},
    {"Randbearbeitung Tracerform", "RBT", [](TRm2DataOptions& o) { o.Endrandung = erGetracteForm; }},
    {"Durchmesseroptimierung", "DMO",
     [](TRm2DataOptions& o) {
         o.AbweichendeDurchmesser = aduOptimiert;
         o.DMVon = 50;
         o.DMBis = 80;
     }},
    {"Übergröße", "UEG",
     [](TRm2DataOptions& o) {
         o.AbweichendeDurchmesser = aduGroesser;
         o.DMVon = 75;
         o.DMBis = 85;
     }},
    {"Ovalschliff", "OVA", [](TRm2DataOptions& o) { o.AbweichendeForm = afOvalStattRund; }},
    {"Mattieren", "MAT", [](TRm2DataOptions& o) { o.Mattieren = true; }},
    {"Schicht entfernen", "SEN", [](TRm2DataOptions& o) { o.BeschichtungEntfernen = true; }},
    {"Bitorische Fertigung", "BIT", [](TRm2DataOptions& o) { o.BiTorischeGlaeser = true; }},
    {"Außentorische Fertigung", "ATO", [](TRm2DataOptions& o) { o.AussenTorischeGlaeser = true; }},
    {"Abweichende Durchbiegung", "ADB", [](TRm2DataOptions& o) { o.AbweichendeDurchbiegung = true; }},
    {"Abweichende Addition", "ADD", [](TRm2DataOptions& o) { o.AbweichendeAddition = true; }},
    {"Wirkung außerhalb Lieferbereich", "WAL",
     [](TRm2DataOptions& o) {
         o.WirkungAusserhalbLieferbereich = true;
         o.SphVon = -20;
         o.SphBis = 12;
     }},
};
constexpr int kServiceCount = int(std::size(kServices));

// A coating while the catalogue is made: its kind and pricing hints.
struct CoatingDraft {
    CoatingKind Kind = ckAR;
    double BasePrice = 10;
    int SplitSphTorPercent = 0;
    int SplitEinMehrPercent = 10;
    bool Gradient = false;
};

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
    for (const Tvyn6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        if (aSet.Contains(m))
            r.append(m);
    return r;
}

double MaterialPriceFactor(Tvyn6Material aMaterial)
{
    switch (aMaterial) {
    case emSilikat: return 0.85;
    case emPolycarbonat: return 1.1;
    case emTrivex: return 1.15;
    default: return 1.0;
    }
}

// ------------------------------------------------------------------ builder

class CatalogueBuilder {
public:
    explicit CatalogueBuilder(const Rm2GeneratorOptions& aOptions) : FOptions(aOptions)
    {
        FRecord.Options = aOptions;
        FPrices.Types = aOptions.Preisfeldtyp;
        FPrices.Multiplier = vyn6PricefieldDecimalsDezimalmultiplikator(aOptions.PriceFieldDecimals);
        FPrices.VkFactor = 2.6;
        FValidFrom = ToDateTime(aOptions.GueltigAb);
    }

    Rm2GeneratedRecord Build()
    {
        MakeHead();
        MakeCoatings();
        NoteDraftCodes();
        MakeColours();
        MakeLenses();
        MakeCoatingPrices();
        MakeBuiltinCoatings();
        SortCoatings();
        MakeRules();
        MakeInformation();
        MakeOrderOptions();
        MakeProductgroups();
        MakeCodeSubstitutions();
        MakePricelistChanges();
        return std::move(FRecord);
    }

private:
    QString LineOf(const TRm2DataCombination& aRule) const
    {
        return vynxRm2CombinationLine(FOptions.Version, aRule);
    }

    // A date in the year before the start of validity.
    TDateTime DateBefore(Rm2Random& aRnd) const { return FValidFrom - aRnd.Range(30, 360); }
    TDateTime DateAfter(Rm2Random& aRnd) const { return FValidFrom + aRnd.Range(200, 700); }

    // ---------------------------------------------------------------- head
    void MakeHead()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pHead);
        TRm2DataHead& h = FRecord.Head;
        h.Version = Vyn6Rm2VersionStr(FOptions.Version);
        h.SoftwareID = u"LPL rm2gen 1"_s;
        h.Comment = u"Testdaten, erzeugt mit Startwert "_s + QString::number(FOptions.Seed);
        QString uid;
        for (int i = 0; i < 4; ++i)
            uid += QStringLiteral("%1").arg(quint32(rnd.Next()), 8, 16, QLatin1Char('0')).toUpper();
        h.uidmanufacturer = uid;
        h.GueltigAb = FValidFrom;
        h.GueltigBis = ToDateTime(FOptions.GueltigAb.addYears(1).addDays(-1));
        h.Land = FOptions.Land;
        h.SprachVersion = FOptions.Sprachversion;
        h.HerstellerCode = FOptions.HerstellerCode;
        h.HerstellerSubCode = FOptions.HerstellerSubCode;
        h.Herstellername = FOptions.Herstellername;
        h.HerstellerSubname = u"Vertrieb "_s + FOptions.Land;
        h.Strasse = u"Linsenweg 12"_s;
        h.PLZ = u"12345"_s;
        h.Ort = u"Glashausen"_s;
        h.PlzPf = u"12340"_s;
        h.Postfach = u"Postfach 10 20 30"_s;
        h.TelefonZentrale = u"+49 123 4567-0"_s;
        h.FaxZentrale = u"+49 123 4567-99"_s;
        h.TelefonBestellannahme = u"+49 123 4567-10"_s;
        h.FaxBestellannahme = u"+49 123 4567-19"_s;
        h.HerstellerMailTo = u"bestellung@example.com"_s;
        h.HerstellerUrl = u"https://www.example.com"_s;
        h.PreisdefinitionCylinderPlus = FOptions.PreisdefinitionCylinderPlus;
        h.ZB = kZB;
        h.ZG1 = kZG1;
        h.ZG2 = kZG2;
        h.PG1 = kPG[0];
        h.PG2 = kPG[1];
        h.PG3 = kPG[2];
        h.PG4 = kPG[3];
        h.PG5 = kPG[4];
        h.WaehrungVorKomma = u"Euro"_s;
        h.WaehrungnachKomma = u"Cent"_s;
        h.PriceFieldDecimals = FOptions.PriceFieldDecimals;
        h.Preisfeldtyp = FOptions.Preisfeldtyp;
        for (std::size_t i = 0; i < 5; ++i) {
            if (h.Preisfeldtyp[i] == pftSonstigEk)
                h.PreisfeldBezeichnung[i] = u"Aktionspreis EK"_s;
            else if (h.Preisfeldtyp[i] == pftSonstigVk)
                h.PreisfeldBezeichnung[i] = u"Aktionspreis VK"_s;
        }
        h.Zeichensatz = 1;
        h.XfdfPdfFilename = u"Preisliste.pdf"_s;
        h.XfdfFilename = u"Preisliste.xfdf"_s;
    }

    // ------------------------------------------------------------ coatings
    void MakeCoatings()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pCoatings);
        std::array<int, ckKindCount> serial{};
        QList<CoatingKind> kinds;
        for (int i = 0; i < FOptions.Coatings; ++i)
            kinds.append(CoatingKind(rnd.Weighted(std::span<const int>(kKindWeights))));
        if (FOptions.Colours > 0 && !kinds.isEmpty()
            && std::none_of(kinds.begin(), kinds.end(), CarriesColours))
            kinds.last() = ckTint;
        for (const CoatingKind kind : kinds) {
            const int n = ++serial[kind];
            Rm2GeneratedCoating c;
            CoatingDraft d;
            d.Kind = kind;
            TRm2DataOptions& o = c.Options;
            o.EDVCode = kKindLetters[kind] + IntToZeroPaddedText(n, 5);
            MakeCoatingKind(rnd, o, d, n);
            o.MarkeEco = rnd.Percent(60) ? mgVomGlasUebernehmen : mgStandard;
            o.Bonusfaehig = Tvyn6OptionBonusfaehig(rnd.Weighted({40, 40, 20}));
            o.Versicherung = rnd.Percent(5);
            o.Onlinebestellung = rnd.Percent(70);
            o.Einzelglasbestellung = rnd.Percent(80) ? eboVomGlasUebernehmen : ebomitfiktivemGegenglas;
            o.Branding = rnd.Percent(3);
            if (rnd.Percent(20))
                o.LieferbarAb = DateBefore(rnd);
            if (rnd.Percent(3))
                o.LieferbarBis = DateAfter(rnd);
            o.SortOrder = int(kind) * 100 + n % 100;
            FRecord.Coatings.push_back(c);
            FDrafts.push_back(d);
        }
    }

    void MakeCoatingKind(Rm2Random& aRnd, TRm2DataOptions& o, CoatingDraft& d, int aSerial)
    {
        const QString number = u' ' + QString::number(aSerial);
        const Tvyn6MaterialSet all = MaterialSetOf({emSilikat, emKunststoff, emPolycarbonat, emTrivex});
        switch (d.Kind) {
        case ckAR: {
            static const char* const names[] = {"Classic", "Clear", "Superclear", "Blue Protect",
                                                "Night Drive", "Easy Clean", "Premium UV", "Rückseite"};
            static const Tvyn6Entspiegelung levels[] = {eteinfachEt, etMehrfachEt, etSuperET, etSuperET,
                                                        etSuperET, etMehrfachEt, etSuperET, etRueckseitigeET};
            const int k = aRnd.Index(std::size(names));
            o.Bezeichnung = u"Entspiegelung "_s + S(names[k]) + number;
            o.KurzBezeichnung = (u"ET "_s + S(names[k]).toUpper()).left(15);
            o.Entspiegelung = levels[k];
            o.Hart = aRnd.Percent(70) ? (k == 2 || k == 6 ? hasSuperHart : hasHart) : hasNein;
            o.Clean = k == 2 || k == 5 ? clsSuperclean : (aRnd.Percent(50) ? clsClean : clsNein);
            o.Blaulichtfilter = k == 3;
            o.Kontraststeigernd = k == 4;
            o.UV = k == 6 || aRnd.Percent(30);
            if (o.UV) {
                o.UVKante = 400;
                o.UVA = 0.5;
                o.UVB = 0.1;
            }
            o.Gruppenbezeichnung = u"Entspiegelungen"_s;
            o.MaterialSet = all;
            d.BasePrice = 16 + 4 * k + aRnd.Range(0, 8);
            d.SplitEinMehrPercent = 35;
            break;
        }
        case ckHard: {
            const bool super = aRnd.Percent(30);
            o.Bezeichnung = (super ? u"Superhartschicht"_s : u"Hartschicht"_s) + number;
            o.KurzBezeichnung = super ? u"SUPERHART"_s : u"HART"_s;
            o.Hart = super ? hasSuperHart : hasHart;
            o.Gruppenbezeichnung = u"Hartschichten"_s;
            o.MaterialSet = MaterialSetOf({emKunststoff, emPolycarbonat, emTrivex});
            d.BasePrice = super ? 10 + aRnd.Range(0, 4) : 6 + aRnd.Range(0, 3);
            break;
        }
        case ckTint: {
            static const char* const names[] = {"Tönung einfarbig", "Tönung Verlauf",
                                                "Tönung Doppelverlauf", "Kantenfilter"};
            static const Tvyn6Farbe tints[] = {faFarbe, faEinfachVerlauf, faZweifachVerlauf, faFilter};
            const int k = aRnd.Weighted({50, 30, 10, 10});
            o.Bezeichnung = S(names[k]) + number;
            o.KurzBezeichnung = (u"TOEN "_s + QString::number(aSerial)).left(15);
            o.Farbe = tints[k];
            d.Gradient = k == 1 || k == 2;
            o.UV = true;
            o.UVKante = 400;
            o.UVA = 0.5;
            o.UVB = 0.1;
            if (k == 3)
                o.StvEinschraenkung = stvoAbhaengigvonMittendickeundVeredelung;
            o.Gruppenbezeichnung = u"Tönungen"_s;
            o.MaterialSet = aRnd.Percent(50) ? MaterialSetOf({emKunststoff})
                                             : MaterialSetOf({emKunststoff, emPolycarbonat});
            d.BasePrice = 10 + aRnd.Range(0, 10) + (d.Gradient ? 5 : 0);
            d.SplitSphTorPercent = 10;
            break;
        }
        case ckMirror: {
            static const char* const names[] = {"Silber", "Gold", "Blau", "Grün"};
            const int k = aRnd.Index(std::size(names));
            o.Bezeichnung = u"Verspiegelung "_s + S(names[k]) + number;
            o.KurzBezeichnung = (u"VERSP "_s + S(names[k]).toUpper()).left(15);
            o.Verspiegelung = true;
            o.Gruppenbezeichnung = u"Tönungen"_s;
            o.MaterialSet = MaterialSetOf({emSilikat, emKunststoff});
            d.BasePrice = 20 + aRnd.Range(0, 15);
            break;
        }
        case ckPhoto: {
            o.Bezeichnung = u"Phototrop"_s + number;
            o.KurzBezeichnung = u"PHOTO"_s;
            o.Phototrop = true;
            o.FilterkategorieBelichtet = 3;
            o.Gruppenbezeichnung = u"Tönungen"_s;
            o.MaterialSet = MaterialSetOf({emKunststoff});
            d.BasePrice = 45 + aRnd.Range(0, 35);
            d.SplitEinMehrPercent = 30;
            break;
        }
        case ckPolar: {
            o.Bezeichnung = u"Polarisierend"_s + number;
            o.KurzBezeichnung = u"POLAR"_s;
            o.Polarisierend = true;
            o.Filterkategorie = 3;
            o.StvEinschraenkung = stvoNichtnachtfahrtauglich;
            o.Gruppenbezeichnung = u"Tönungen"_s;
            o.MaterialSet = MaterialSetOf({emKunststoff});
            d.BasePrice = 40 + aRnd.Range(0, 20);
            break;
        }
        case ckService:
        case ckKindCount: {
            const ServiceInfo& s = kServices[aRnd.Index(kServiceCount)];
            o.Bezeichnung = S(s.Name) + number;
            o.KurzBezeichnung = S(s.Short) + number;
            s.Apply(o);
            o.Gruppenbezeichnung = u"Zusatzleistungen"_s;
            o.MaterialSet = aRnd.Percent(70) ? all : MaterialSetOf({emKunststoff, emSilikat});
            d.BasePrice = 5 + aRnd.Range(0, 20);
            d.SplitSphTorPercent = 25;
            break;
        }
        }
        o.Bezeichnung = o.Bezeichnung.left(40);
        o.KurzBezeichnung = o.KurzBezeichnung.left(15);
    }

    void MakeColours()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pColours);
        QList<int> carriers;
        for (int i = 0; i < int(FRecord.Coatings.size()); ++i)
            if (CarriesColours(FDrafts[std::size_t(i)].Kind))
                carriers.append(i);
        if (carriers.isEmpty())
            return;
        const int total = std::min<qint64>(FOptions.Colours, qint64(carriers.size()) * kColoursPerCoating);
        // Each carrier gets its share, the rest goes round.
        QList<int> counts(carriers.size(), 0);
        for (int k = 0; k < total; ++k) {
            int c = rnd.Index(carriers.size());
            while (counts[c] >= kColoursPerCoating)
                c = (c + 1) % int(carriers.size());
            ++counts[c];
        }
        for (int k = 0; k < carriers.size(); ++k) {
            Rm2GeneratedCoating& coating = FRecord.Coatings[std::size_t(carriers[k])];
            const CoatingDraft& d = FDrafts[std::size_t(carriers[k])];
            // Distinct hue/step pairs for this coating.
            QList<int> picks;
            for (int i = 0; i < kColoursPerCoating; ++i)
                picks.append(i);
            for (int i = int(picks.size()) - 1; i > 0; --i)
                picks.swapItemsAt(i, rnd.Range(0, i));
            for (int i = 0; i < counts[k]; ++i) {
                const Hue& hue = kHues[picks[i] % kHueCount];
                const int step = picks[i] / kHueCount + 1;  // 1..9
                coating.Colours.append(MakeColour(coating.Options, d, hue, step));
            }
            std::sort(coating.Colours.begin(), coating.Colours.end(),
                      [](const TRm2DataoptionsColor& a, const TRm2DataoptionsColor& b) {
                          return a.EDVCodeColor < b.EDVCodeColor;
                      });
        }
    }

    static TRm2DataoptionsColor MakeColour(const TRm2DataOptions& aCoating, const CoatingDraft& aDraft,
                                           const Hue& aHue, int aStep)
    {
        TRm2DataoptionsColor c;
        c.EDVCodeColor = S(aHue.Code) + QString::number(aStep);
        c.EDVCodeSchicht = aCoating.EDVCode;
        const int top = aStep * 10 + 5;
        const int bottom = aDraft.Gradient ? std::max(0, top - 60) : top;
        c.AbsorptionOben = top;
        c.AbsorptionUnten = bottom;
        c.Bezeichnung = aDraft.Gradient
                            ? QStringLiteral("%1 Verlauf %2/%3 %").arg(S(aHue.Name)).arg(top).arg(bottom)
                            : QStringLiteral("%1 %2 %").arg(S(aHue.Name)).arg(top);
        if (aDraft.Kind == ckMirror)
            c.Bezeichnung = S(aHue.Name) + u" verspiegelt "_s + QString::number(top) + u" %"_s;
        auto shade = [&](int aAbsorption) {
            auto part = [&](int v) { return 255 - (255 - v) * aAbsorption / 100; };
            return int(PackRGB(part(aHue.R), part(aHue.G), part(aHue.B)));
        };
        c.rgboben = shade(top);
        c.RGBMitte = shade((top + bottom) / 2);
        c.rgbunten = shade(bottom);
        c.Filterkategorie = top < 20 ? 0 : top < 43 ? 1 : top < 80 ? 2 : top < 92 ? 3 : 4;
        c.StvEinschraenkung = c.Filterkategorie == 4   ? stvonichtKFZTauglich
                              : c.Filterkategorie >= 2 ? stvoNichtnachtfahrtauglich
                                                       : stvokeineEinschraenkung;
        c.UVKante = 400;
        c.UVA = 0.5;
        c.UVB = 0.1;
        return c;
    }

    // -------------------------------------------------------------- lenses
    struct LensDraft {
        int Focal;
        int Material;
        int Design;
        Variant Var;
    };

    void MakeLenses()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pLenses);
        QHash<QString, int> serials;  // code prefix -> last serial
        std::array<int, kFocalCount> focalWeights{};
        for (int i = 0; i < kFocalCount; ++i)
            focalWeights[std::size_t(i)] = kFocals[i].Weight;
        std::array<int, kMaterialCount> materialWeights{};
        for (int i = 0; i < kMaterialCount; ++i)
            materialWeights[std::size_t(i)] = kMaterials[i].Weight;
        for (int i = 0; i < FOptions.Lenses; ++i) {
            LensDraft d;
            d.Focal = rnd.Weighted(focalWeights);
            d.Material = rnd.Weighted(materialWeights);
            d.Design = rnd.Index(kFocals[d.Focal].DesignCount);
            d.Var = Variant(rnd.Weighted({70, 8, 10, 4, 8}));
            // A full code prefix takes the next free one.
            QString prefix;
            for (int k = 0; k < kFocalCount * kMaterialCount; ++k) {
                const FocalInfo& f = kFocals[(d.Focal + k / kMaterialCount) % kFocalCount];
                const MaterialInfo& m = kMaterials[(d.Material + k) % kMaterialCount];
                prefix = f.Letter + QString(MaterialLetter(m.Material)) + QLatin1String(m.CodePart);
                if (serials.value(prefix) < kLensSerials) {
                    d.Focal = int(&f - kFocals);
                    d.Material = int(&m - kMaterials);
                    break;
                }
            }
            const int serial = ++serials[prefix];
            FRecord.Lenses.push_back(MakeLens(rnd, d, prefix + Base36(serial, 2)));
        }
        std::sort(FRecord.Lenses.begin(), FRecord.Lenses.end(),
                  [](const Rm2GeneratedLens& a, const Rm2GeneratedLens& b) {
                      return Rm2CompareLines(a.Code(), b.Code()) < 0;
                  });
    }

    Rm2GeneratedLens MakeLens(Rm2Random& aRnd, const LensDraft& d, const QString& aCode)
    {
        const FocalInfo& f = kFocals[d.Focal];
        const MaterialInfo& m = kMaterials[d.Material];
        const Design& design = f.Designs[std::size_t(d.Design)];
        const bool multi = IsMultifocal(f.Typ);
        const bool plastic = m.Material != emSilikat;
        Rm2GeneratedLens lens;
        TRm2DataLensType& t = lens.Type;
        t.EDVCode = aCode;
        QString name = S(f.Name) + u' ' + S(design.Name);
        if (!MaterialWord(m.Material).isEmpty())
            name += u' ' + MaterialWord(m.Material);
        name += u' ' + S(m.IndexText);
        if (d.Var != vClear)
            name += u' ' + S(kVariantNames[d.Var]);
        t.Bezeichnung = name.left(40);
        t.KurzBezeichnung = (S(f.Short) + u' ' + S(design.Short) + u' ' + S(m.IndexText) + u' '
                             + S(kVariantShort[d.Var]))
                                .trimmed()
                                .left(15);
        if (aRnd.Percent(30))
            t.LieferbarAb = DateBefore(aRnd);
        if (aRnd.Percent(4))
            t.LieferbarBis = DateAfter(aRnd);
        t.EinMehrstaerken = f.Typ;
        t.Ausgleich = aRnd.Percent(5);
        if (t.Ausgleich) {
            t.AusgleichKonditionGlas = aRnd.Range(5, 30);
            t.AusgleichKonditionBesch = aRnd.Range(5, 30);
        }
        const QString designName = S(design.Name);
        t.MarkeEco = designName == u"Premium"_s || designName == u"Individual"_s ? mgMarke
                     : designName == u"Basis"_s || designName == u"Start"_s ? mgEco
                                                                             : mgStandard;
        t.Material = m.Material;
        t.Brechungsindex = m.Index;
        t.dichte = m.Density;
        t.abbe = m.Abbe;
        if (f.Typ == emGleitsicht || f.Typ == emOffice)
            t.asphaerisch = design.PriceFactor >= 1.5 ? aspFreiform : aspAsphaerisch;
        else if (m.Index >= 1.67)
            t.asphaerisch = aRnd.Percent(30) ? aspDoppelAsphaerisch : aspAsphaerisch;
        else if (m.Index >= 1.59)
            t.asphaerisch = aRnd.Percent(50) ? aspAsphaerisch : aspSphaerisch;
        t.LentiGlas = !multi && m.MaxMinus <= -12 && aRnd.Percent(5);
        if (d.Var == vBlue) {
            t.Entspiegelung = etSuperET;
            t.BlaulichtfilterInkl = true;
        } else if (aRnd.Percent(15)) {
            t.Entspiegelung = etMehrfachEt;
        }
        t.Farbe = d.Var == vSun ? faFarbe : faKeine;
        t.Phototrop = d.Var == vPhoto;
        t.Polarisierend = d.Var == vPolar;
        if (plastic && aRnd.Percent(85))
            t.Hart = design.PriceFactor >= 1.5 ? hasSuperHart : hasHart;
        if (t.Entspiegelung != etkeine)
            t.Clean = aRnd.Percent(50) ? clsSuperclean : clsClean;
        t.UV = plastic && (m.Index >= 1.59 || d.Var != vClear);
        if (t.UV) {
            t.UVKante = 400;
            t.UVA = 0.5;
            t.UVB = 0.05;
        }
        t.Verspiegelt = d.Var == vSun && aRnd.Percent(20);
        t.MDM = aRnd.Percent(10);
        t.AbweichendeDM = aRnd.Percent(5) ? admInklusive : admNein;
        t.AbweichendeDicke = aRnd.Percent(5);
        t.Versicherung = aRnd.Percent(10);
        t.PrismaInkl = aRnd.Percent(8);
        t.Filterkategorie = d.Var == vSun || d.Var == vPolar ? 3 : 0;
        t.StvEinschraenkung = t.Filterkategorie >= 2 ? stvoNichtnachtfahrtauglich
                              : aRnd.Percent(50)     ? stvokeineEinschraenkung
                                                     : stvokeineAngabe;
        t.ErweiterteGarantie = aRnd.Percent(8);
        t.Einzelglasbestellung = Tvyn6Einzelglasbestellung(aRnd.Weighted({10, 80, 10}));
        t.TravelerService = aRnd.Percent(3);
        t.SortOrder = d.Design * 100 + d.Material * 9 + int(d.Var) + 1;
        t.FilterkategorieBelichtet = d.Var == vPhoto ? 3 : 0;
        if (f.Typ == emOffice)
            t.OfficeGlasAddDeg = aRnd.Percent(50) ? gadDegressionAngeben : gadAdditionAngeben;
        t.Kontraststeigernd = designName == u"Drive"_s;
        t.HauptschnittInklAdd = f.Typ == emGleitsicht && aRnd.Percent(10);
        t.WellenfrontOptimierungInkl = designName == u"Individual"_s;

        MakeDiametersAndRanges(aRnd, lens, f, m);
        MakeGroups(aRnd, lens);
        MakeLensPrices(aRnd, lens, f.BasePrice * m.PriceFactor * design.PriceFactor
                                       * kVariantFactor[d.Var]);
        if (!multi && plastic && aRnd.Percent(35))
            MakeBaseCurves(lens, m);
        MakeGeometries(aRnd, lens, f, design);
        FDesigns.insert(aCode, designName);
        return lens;
    }

    void MakeDiametersAndRanges(Rm2Random& aRnd, Rm2GeneratedLens& aLens, const FocalInfo& f,
                                const MaterialInfo& m)
    {
        const Tvyn6Einmehrstaerken typ = f.Typ;
        QList<int> sizes;
        int count = 2;
        if (typ == emEinstaerken || typ == emEinstaerkenExtended) {
            sizes = {55, 60, 65, 70, 75, 80};
            count = aRnd.Range(2, 4);
        } else if (typ == emGleitsicht || typ == emOffice) {
            sizes = {65, 70, 75, 80};
            count = aRnd.Range(2, 3);
        } else {
            sizes = {60, 65, 70};
            count = 2;
        }
        const int start = aRnd.Range(0, int(sizes.size()) - count);
        for (int i = 0; i < count; ++i)
            aLens.Diameters.append(Tvyn6Durchmesser::Create(sizes[start + i], 0, false));
        // Now and then a decentred or an elliptic blank in place of the largest.
        if (typ == emEinstaerken && aRnd.Percent(4)) {
            const int dm = aLens.Diameters.last().Dm1();
            aLens.Diameters.last() = Tvyn6Durchmesser::Create(dm, dm + 5, false);
        } else if (typ == emGleitsicht && aRnd.Percent(3)) {
            aLens.Diameters.last().SetElliptisch(true);
        }
        std::sort(aLens.Diameters.begin(), aLens.Diameters.end(),
                  [](const Tvyn6Durchmesser& a, const Tvyn6Durchmesser& b) {
                      return Rm2CompareLines(a.AsRm2String(), b.AsRm2String()) < 0;
                  });

        int maxMinus = m.MaxMinus;
        int maxPlus = m.MaxPlus;
        double addVon = 0;
        double addBis = 0;
        double prisma = 5;
        int cylBis = 0;
        switch (typ) {
        case emEinstaerken: cylBis = std::array{2, 4, 6}[std::size_t(aRnd.Weighted({15, 45, 40}))]; break;
        case emEinstaerkenExtended:
            addVon = 0.5;
            addBis = 1.25;
            cylBis = 4;
            break;
        case emGleitsicht:
        case emOffice:
            addVon = 0.75;
            addBis = typ == emOffice ? 2.5 : 3.5;
            prisma = 4;
            cylBis = aRnd.Percent(50) ? 4 : 6;
            maxMinus = std::max(maxMinus, -10);
            break;
        default:
            addVon = 1;
            addBis = 3;
            prisma = 3;
            cylBis = aRnd.Percent(50) ? 2 : 4;
            maxMinus = std::max(maxMinus, -6);
            maxPlus = std::min(maxPlus, 6);
            break;
        }
        const bool sumLimited = aRnd.Percent(15);
        const bool extended = (typ == emEinstaerken || typ == emGleitsicht) && aRnd.Percent(10);
        const bool smaller = (typ == emEinstaerken || typ == emEinstaerkenExtended)
                             && !aLens.Diameters.first().IsDezentriert()
                             && aLens.Diameters.first().Dm1() >= 55 && aRnd.Percent(25);
        for (int k = 0; k < aLens.Diameters.size(); ++k) {
            TRm2DataLensRange r;
            r.EDVCode = aLens.Code();
            r.dm = aLens.Diameters.at(k);
            r.SphVon = maxMinus;
            r.SphBis = std::max(2, maxPlus - 2 * k);
            r.CylVon = 0;
            r.CylBis = cylBis;
            r.CylWirkBis = sumLimited ? 100 : 0;
            r.PrismaBis = prisma;
            r.AddVon = addVon;
            r.AddBis = addBis;
            r.AddStufe = as025;
            r.SphStufe = as025;
            r.CylStufe = as025;
            if (aRnd.Percent(15) && !FIncludedCoatings.isEmpty()) {
                r.SchichtCode1 = FIncludedCoatings.at(aRnd.Index(FIncludedCoatings.size()));
                r.SchichtImPreis = true;
            }
            r.Lagerglas = typ == emEinstaerken && r.dm.Dm1() <= 70 && cylBis <= 4 && aRnd.Percent(30);
            r.Lieferzeit = r.Lagerglas ? 24 : aRnd.Range(3, 5) * 24;
            r.Bonusfaehig = aRnd.Percent(60);
            r.DFUERabatt = aRnd.Percent(40);
            r.Onlinebestellung = aRnd.Percent(70);
            r.LieferbereichIndex = 0;
            if (smaller && k == 0) {
                r.KleinsterDM = Tvyn6Durchmesser::Create(r.dm.Dm1() - 10, 0, false);
                r.AbstufungZumKleinstenDM = 5;
            }
            r.KleinsteDezentration = r.dm.IsDezentriert() ? 2 : 0;
            aLens.Ranges.append(r);
            if (extended) {
                TRm2DataLensRange x = r;
                x.SphBis = r.SphVon - 0.25;
                x.SphVon = r.SphVon - 4;
                x.LieferbereichIndex = 1;
                x.Lagerglas = false;
                x.Lieferzeit = 240;
                x.SchichtCode1.clear();
                x.SchichtImPreis = false;
                x.KleinsterDM = Tvyn6Durchmesser();
                x.AbstufungZumKleinstenDM = 0;
                aLens.Ranges.append(x);
            }
        }
        aLens.LieferbereichIndexe = extended ? QList<int>{0, 1} : QList<int>{0};
        SortByLine(aLens.Ranges, [&](const TRm2DataLensRange& r) {
            return vynxRm2LensRangeLine(FOptions.Version, r);
        });
    }

    // Sorts the items by the lines they are written as (each line made once).
    template <class T, class F>
    static void SortByLine(QList<T>& aItems, F aLine)
    {
        std::vector<std::pair<QString, qsizetype>> keys;
        keys.reserve(std::size_t(aItems.size()));
        for (qsizetype i = 0; i < aItems.size(); ++i)
            keys.emplace_back(aLine(aItems.at(i)), i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            return Rm2CompareLines(a.first, b.first) < 0;
        });
        QList<T> sorted;
        sorted.reserve(aItems.size());
        for (const auto& k : keys)
            sorted.append(aItems.at(k.second));
        aItems = std::move(sorted);
    }

    void MakeGroups(Rm2Random& aRnd, Rm2GeneratedLens& aLens)
    {
        double reach = 0;
        double cylBis = 0;
        for (const TRm2DataLensRange& r : aLens.Ranges) {
            reach = std::max({reach, std::fabs(r.SphVon), std::fabs(r.SphBis)});
            cylBis = std::max(cylBis, r.CylBis);
        }
        reach += cylBis;
        int top = int(std::ceil(reach - 1e-9));
        top += top % 2;
        top = std::min(top, 48);
        static const int kTemplate[] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40};
        QList<int> groups;
        for (const int g : kTemplate)
            if (g < top)
                groups.append(g);
        groups.append(top);
        if (groups.size() > 2 && aRnd.Percent(40))
            groups.removeFirst();
        for (int i = int(groups.size()) - 2; i >= 1; --i)
            if (groups.at(i) > 8 && aRnd.Percent(40))
                groups.removeAt(i);
        while (groups.size() > 7)
            groups.removeAt(aRnd.Range(1, int(groups.size()) - 2));
        aLens.SphGroups = groups;

        const int cylTop = int(std::min<double>(cylBis, kZB));
        if (cylTop >= kZB)
            aLens.CylGroups = std::array{QList<int>{2, 4}, QList<int>{0, 2, 4},
                                         QList<int>{1, 2, 3, 4}}[std::size_t(aRnd.Weighted({45, 35, 20}))];
        else
            aLens.CylGroups = aRnd.Percent(50) ? QList<int>{cylTop} : QList<int>{0, cylTop};
    }

    void MakeLensPrices(Rm2Random& aRnd, Rm2GeneratedLens& aLens, double aBase)
    {
        const double base = aBase * (0.9 + aRnd.Range(0, 20) / 100.0);
        const int hasZeroCyl = aLens.CylGroups.first() == 0 ? 1 : 0;
        for (int l = 0; l < aLens.LieferbereichIndexe.size(); ++l)
            for (int d = 0; d < aLens.Diameters.size(); ++d)
                for (int s = 0; s < aLens.SphGroups.size(); ++s)
                    for (int c = 0; c < aLens.CylGroups.size(); ++c) {
                        const double ek = base * (1 + 0.06 * s) * (1 + 0.18 * (c + 1 - hasZeroCyl))
                                          * (1 + 0.03 * d) * (l > 0 ? 1.25 : 1.0)
                                          * (1 + aRnd.Range(-10, 10) / 1000.0);
                        const std::array<qint32, 5> units = FPrices.Units(ek);
                        aLens.PriceUnits.insert(aLens.PriceUnits.end(), units.begin(), units.end());
                    }
    }

    void MakeBaseCurves(Rm2GeneratedLens& aLens, const MaterialInfo& m)
    {
        const double flatter = m.Index >= 1.67 ? 0.5 : 0;
        for (const TRm2DataLensRange& r : aLens.Ranges) {
            if (r.LieferbereichIndex != 0)
                continue;
            const double windows[3][3] = {{r.SphVon, -4, 2}, {-3.75, 0, 4}, {0.25, r.SphBis, 6}};
            for (const auto& w : windows) {
                if (w[0] > w[1])
                    continue;
                TRm2DataBaseCurve b;
                b.EDVCode = aLens.Code();
                b.dm = r.dm;
                b.SphVon = w[0];
                b.SphBis = w[1];
                b.CylVon = r.CylVon;
                b.CylBis = r.CylBis;
                b.CylWirkVon = r.CylWirkVon;
                b.CylWirkBis = r.CylWirkBis;
                b.Basiskurve = w[2] - flatter;
                b.KleinsterDM = r.KleinsterDM;
                b.AbstufungZumKleinstenDM = r.AbstufungZumKleinstenDM;
                aLens.BaseCurves.append(b);
            }
        }
        SortByLine(aLens.BaseCurves, [&](const TRm2DataBaseCurve& b) {
            return vynxRm2BaseCurveLine(FOptions.Version, b);
        });
    }

    void MakeGeometries(Rm2Random& aRnd, Rm2GeneratedLens& aLens, const FocalInfo& f,
                        const Design& aDesign)
    {
        const Tvyn6Einmehrstaerken typ = f.Typ;
        if (typ == emGleitsicht || typ == emOffice) {
            const int progression = std::array{14, 16, 18}[std::size_t(aRnd.Index(3))];
            for (const Tvyn6Durchmesser& dm : aLens.Diameters) {
                TRm2DataLensGeo g;
                g.EDVCode = aLens.Code();
                g.DurchmesserEigenschaft = gdAngegebenerDurchmesser;
                g.dm = dm;
                g.DmHorizontaleHalbachse = dm.Dm1() / 2.0;
                g.DmVerikaleHalbachse = dm.Elliptisch() ? dm.Dm1() / 2.0 - 5 : dm.Dm1() / 2.0;
                g.WirkungKomplett = aRnd.Percent(70);
                if (!g.WirkungKomplett) {
                    g.WirkungSHvon = aLens.Ranges.first().SphVon;
                    g.WirkungSHBis = aLens.Ranges.first().SphBis;
                }
                g.VertAbstFernbezugspunkt = typ == emOffice ? 8 : 4;
                g.VertAbstZentrierKreuzFerne = 4;
                g.Blickrichtung = brHauptblickrichtung;
                g.MaxVertAbstNahbezugspunkt = progression + 4;
                g.MinVertAbstNahbezugspunkt = progression;
                g.MaxHoriAbstNahbezugspunkt = 2.5;
                g.MinHoriAbstNahbezugspunkt = 2;
                g.MinVertAbstZentrierKreuzFerne = 2;
                aLens.Geometries.append(g);
            }
        } else {
            TRm2DataLensGeo g;
            g.EDVCode = aLens.Code();
            g.DurchmesserEigenschaft = gdAlleZentrischenDurchmesserRund;
            g.WirkungKomplett = true;
            if (typ == emBifo || typ == emTrifo) {
                const bool wide = S(aDesign.Name) == u"35"_s;
                g.Nahteiltyp = aRnd.Percent(70) ? ntCurved : ntStraight;
                g.VertAbstFernbezugspunkt = 4;
                g.VertAbstTrennkante = -4;
                g.VertAbstMittelpunktNahteil = -9;
                g.UntererRadiusNahteil = wide ? 17.5 : 14;
                g.ObererRadiusNahteil = 40;
                g.BreiteNahteil = wide ? 35 : 28;
                g.HoeheNahteil = 19;
                if (typ == emTrifo)
                    g.HoeheZwischenteil = 7;
            }
            aLens.Geometries.append(g);
            if (std::any_of(aLens.Diameters.begin(), aLens.Diameters.end(),
                            [](const Tvyn6Durchmesser& d) { return d.IsDezentriert(); })) {
                TRm2DataLensGeo dz = g;
                dz.DurchmesserEigenschaft = gdAlleDezentriertenDurchmesserRund;
                dz.KleinsteDezentration = 2;
                aLens.Geometries.append(dz);
            }
        }
        SortByLine(aLens.Geometries, [&](const TRm2DataLensGeo& g) {
            return vynxRm2LensGeoLine(FOptions.Version, aLens.Type.EinMehrstaerken, g);
        });
    }

    // ------------------------------------------------------ coating prices
    void MakeCoatingPrices()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pCoatingPrices);
        for (std::size_t i = 0; i < FRecord.Coatings.size(); ++i) {
            Rm2GeneratedCoating& c = FRecord.Coatings[i];
            const CoatingDraft& d = FDrafts[i];
            const QList<Tvyn6Material> mats = Members(c.Options.MaterialSet);
            QList<Tvyn6MaterialSet> groups;
            const int grouping = rnd.Weighted({55, 25, 20});
            if (grouping == 2 || mats.size() == 1) {
                for (const Tvyn6Material m : mats)
                    groups.append(MaterialSetOf({m}));
            } else if (grouping == 0 && mats.contains(emSilikat)) {
                groups.append(MaterialSetOf({emSilikat}));
                Tvyn6MaterialSet rest = c.Options.MaterialSet;
                rest.Exclude(emSilikat);
                groups.append(rest);
            } else {
                groups.append(c.Options.MaterialSet);
            }
            const bool splitSphTor = rnd.Percent(d.SplitSphTorPercent);
            const bool splitEinMehr = rnd.Percent(d.SplitEinMehrPercent);
            const QList<Tvyn6BeschichtungSphTor> sphTors =
                splitSphTor ? QList{bstSphaerisch, bstTorisch} : QList{bstEgal};
            const QList<Tvyn6BeschichtungEinMehr> einMehrs =
                splitEinMehr ? QList{bemEinstaerken, bemMehrstaerken} : QList{bemEgal};
            for (const Tvyn6MaterialSet& g : groups) {
                const double materialFactor = MaterialPriceFactor(Members(g).first());
                for (const Tvyn6BeschichtungSphTor st : sphTors)
                    for (const Tvyn6BeschichtungEinMehr em : einMehrs) {
                        TRm2DataoptionsPrice p;
                        p.EDVCodeSchicht = c.Code();
                        p.SphTor = st;
                        p.EinMehr = em;
                        p.MaterialSet = g;
                        const double ek = d.BasePrice * materialFactor
                                          * (em == bemMehrstaerken ? 1.2 : 1.0)
                                          * (st == bstTorisch ? 1.25 : 1.0)
                                          * (1 + rnd.Range(-5, 5) / 100.0);
                        p.Preis = FPrices.Prices(FPrices.Units(ek));
                        c.Prices.append(p);
                    }
            }
            // Special prices of a lens or two.
            if (!FRecord.Lenses.empty() && rnd.Percent(8)) {
                QSet<QString> done;
                const int n = rnd.Range(1, 2);
                for (int k = 0; k < n; ++k) {
                    const QString lens = FRecord.Lenses[std::size_t(rnd.Index(qsizetype(FRecord.Lenses.size())))].Code();
                    if (done.contains(lens))
                        continue;
                    done.insert(lens);
                    TRm2DataoptionsPrice p;
                    p.EDVCodeSchicht = c.Code();
                    p.EDVCodeGlas = lens;
                    p.SphTor = bstEgal;
                    p.EinMehr = bemEgal;
                    p.MaterialSet = MaterialSetOf({emSilikat, emKunststoff, emPolycarbonat, emTrivex});
                    p.Preis = FPrices.Prices(FPrices.Units(d.BasePrice * 0.8));
                    c.Prices.append(p);
                }
            }
            SortPrices(c);
        }
    }

    void SortPrices(Rm2GeneratedCoating& c) const
    {
        SortByLine(c.Prices, [&](const TRm2DataoptionsPrice& p) {
            return vynxRm2OptionsPriceLine(FOptions.Version, p, FRecord.Head.PreisfelderInUse(),
                                           FOptions.PriceFieldDecimals);
        });
    }

    void MakeBuiltinCoatings()
    {
        struct Builtin {
            const char* Code;
            const char* Name;
            double Price;
        };
        static const Builtin kBuiltins[] = {
            {"P1", "Prismenzuschlag 1", 6},  {"P2", "Prismenzuschlag 2", 9},
            {"P3", "Prismenzuschlag 3", 13}, {"P4", "Prismenzuschlag 4", 18},
            {"P5", "Prismenzuschlag 5", 25}, {"P6", "Prismenzuschlag 6", 35},
            {"Z1", "Zylinderzuschlag 1", 8}, {"Z2", "Zylinderzuschlag 2", 14},
            {"Z3", "Zylinderzuschlag 3", 22},
        };
        for (const Builtin& b : kBuiltins) {
            Rm2GeneratedCoating c;
            c.Builtin = true;
            c.Options.EDVCode = S(b.Code);
            c.Options.Bezeichnung = S(b.Name);
            c.Options.MaterialSet = MaterialSetOf({emSilikat, emKunststoff, emPolycarbonat, emTrivex});
            const Tvyn6MaterialSet groups[] = {MaterialSetOf({emSilikat}),
                                               MaterialSetOf({emKunststoff, emPolycarbonat, emTrivex})};
            for (const Tvyn6MaterialSet& g : groups) {
                TRm2DataoptionsPrice p;
                p.EDVCodeSchicht = c.Code();
                p.SphTor = bstEgal;
                p.EinMehr = bemEgal;
                p.MaterialSet = g;
                p.Preis = FPrices.Prices(FPrices.Units(b.Price * (g.Contains(emSilikat) ? 0.9 : 1.0)));
                c.Prices.append(p);
            }
            SortPrices(c);
            FRecord.Coatings.push_back(c);
        }
    }

    void SortCoatings()
    {
        std::sort(FRecord.Coatings.begin(), FRecord.Coatings.end(),
                  [](const Rm2GeneratedCoating& a, const Rm2GeneratedCoating& b) {
                      return Rm2CompareLines(a.Code(), b.Code()) < 0;
                  });
    }

    QStringList CoatingCodes(std::initializer_list<CoatingKind> aKinds) const
    {
        QStringList r;
        for (std::size_t i = 0; i < FDrafts.size(); ++i)
            if (std::find(aKinds.begin(), aKinds.end(), FDrafts[i].Kind) != aKinds.end())
                r.append(FDraftCodes[i]);
        return r;
    }

    // --------------------------------------------------------------- rules
    void MakeRules()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pRules);
        if (FRecord.Lenses.empty() || FOptions.CombinationRules <= 0)
            return;
        const QStringList ar = CoatingCodes({ckAR});
        const QStringList hard = CoatingCodes({ckHard});
        const QStringList tints = CoatingCodes({ckTint, ckMirror, ckPhoto, ckPolar});
        const QStringList services = CoatingCodes({ckService});
        QStringList any;
        for (const Rm2GeneratedCoating& c : FRecord.Coatings)
            if (!c.Builtin)
                any.append(c.Code());
        if (any.isEmpty())
            return;
        auto pick = [&](const QStringList& aList) {
            const QStringList& l = aList.isEmpty() ? any : aList;
            return l.at(rnd.Index(l.size()));
        };
        auto lensCode = [&]() {
            return FRecord.Lenses[std::size_t(rnd.Index(qsizetype(FRecord.Lenses.size())))].Code();
        };
        auto colourOf = [&](const QString& aCoating) {
            const Rm2GeneratedCoating* c = FRecord.Coating(aCoating);
            if (c == nullptr || c->Colours.isEmpty())
                return QString();
            return c->Colours.at(rnd.Index(c->Colours.size())).EDVCodeColor;
        };
        QSet<QString> seen;
        const int attempts = FOptions.CombinationRules * 20 + 100;
        for (int a = 0; a < attempts && FRecord.Rules.size() < FOptions.CombinationRules; ++a) {
            TRm2DataCombination r;
            r.Lieferbarkeit = koLieferbar;
            switch (rnd.Weighted({35, 12, 12, 10, 3, 5, 5, 10, 3, 5})) {
            case 0: r.EDVCode = lensCode(); r.EdvCodeSchicht1 = pick(ar); break;
            case 1:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(hard);
                r.EdvCodeSchicht2 = pick(ar);
                break;
            case 2:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(tints);
                r.EdvCodeFarbe = colourOf(r.EdvCodeSchicht1);
                break;
            case 3:
                r.EDVCode = lensCode().left(4) + u"**"_s;
                r.EdvCodeSchicht1 = pick(any);
                r.Lieferbarkeit = koNichtLieferbar;
                break;
            case 4:
                r.EDVCode = u"*S****"_s;
                r.EdvCodeSchicht1 = pick(hard);
                r.Lieferbarkeit = koNichtLieferbar;
                break;
            case 5:
                r.EDVCode = u"******"_s;
                r.EdvCodeSchicht1 = pick(services);
                break;
            case 6:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(ar);
                r.Lieferbarkeit = koNurLieferbar;
                break;
            case 7:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(ar);
                r.EdvCodeSchicht2 = pick(tints);
                r.EdvCodeFarbe = u"***"_s;
                break;
            case 8:
                r.EDVCode = u"******"_s;
                r.EdvCodeSchicht1 = pick(tints);
                r.EdvCodeFarbe = colourOf(r.EdvCodeSchicht1);
                r.Lieferbarkeit = koNichtLieferbar;
                break;
            default:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(ar);
                r.EdvCodeSchicht2 = pick(hard);
                r.EdvCodeSchicht3 = pick(tints);
                r.EdvCodeFarbe = colourOf(r.EdvCodeSchicht3);
                break;
            }
            const QString key = LineOf(r).toUpper();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            FRecord.Rules.append(r);
        }
        SortByLine(FRecord.Rules, [&](const TRm2DataCombination& r) { return LineOf(r); });
    }

    // --------------------------------------------------------- information
    void MakeInformation()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pInformation);
        auto add = [&](int aTyp, const QString& aCode, Tvyn6InformationFieldType aInfo,
                       const QStringList& aLines) {
            for (int i = 0; i < aLines.size(); ++i) {
                TRm2DataInformation in;
                in.ProduktTypGlasBesch = aTyp;
                in.EDVCode = aCode;
                in.InfotypNr = aInfo;
                in.ZeilenNr = i + 1;
                in.InfoZeile = aLines.at(i).left(250);
                FRecord.Information.append(in);
            }
        };
        for (const Rm2GeneratedLens& l : FRecord.Lenses) {
            const TRm2DataLensType& t = l.Type;
            if (rnd.Percent(35)) {
                QStringList dms;
                for (const Tvyn6Durchmesser& d : l.Diameters)
                    dms.append(d.AsString());
                add(0, l.Code(), iftTechnischeProduktbeschreibung,
                    {t.Bezeichnung + u", Brechungsindex "_s + FloatToDataText(false, t.Brechungsindex)
                         + (t.Hart != hasNein ? u", hart beschichtet."_s : u"."_s),
                     u"Lieferbar in den Durchmessern "_s + dms.join(u", "_s) + u" mm."_s});
            }
            if (IsMultifocal(t.EinMehrstaerken) && rnd.Percent(40))
                add(0, l.Code(), iftMarketingBeschreibung,
                    {u"Breite Sehbereiche und sanfte Übergänge für den ganzen Tag."_s});
            if (rnd.Percent(5))
                add(0, l.Code(), iftUrlImage,
                    {u"https://www.example.com/produkte/"_s + l.Code().toLower() + u".jpg"_s});
            if (rnd.Percent(5))
                add(0, l.Code(), iftLieferhinweise, {u"Lieferzeit ca. 5 Arbeitstage."_s});
        }
        for (const Rm2GeneratedCoating& c : FRecord.Coatings)
            if (!c.Builtin && rnd.Percent(40))
                add(1, c.Code(), iftTechnischeProduktbeschreibung,
                    {c.Options.Bezeichnung + u": "_s + c.Options.Gruppenbezeichnung
                     + u", für alle Glastypen der Materialliste."_s});
    }

    // ------------------------------------------------------- order options
    void MakeOrderOptions()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pOrderOptions);
        struct RangeInfo {
            TvynxOrderOptionsFeldTypEnum Typ;
            double Min, Max, Step;
            const char* Short;
            const char* Long;
        };
        static const RangeInfo kRanges[] = {
            {ooftEinzelPD, 25, 40, 0.5, "PD mono", "Pupillendistanz monokular"},
            {ooftEinschleifhoehe, 14, 32, 0.5, "Einschleifhöhe", "Einschleifhöhe über Scheibentiefstpunkt"},
            {ooftHSARefraktion, 8, 20, 0.5, "HSA", "Hornhautscheitelabstand der Refraktion"},
            {ooftFassungsvorneigungGrad, 0, 20, 1, "Vorneigung", "Fassungsvorneigung in Grad"},
            {ooftFassungsscheibenwinkel, 0, 30, 1, "FSW", "Fassungsscheibenwinkel"},
            {ooftBoxBreite, 30, 70, 0.1, "Boxbreite", "Scheibenbreite nach Boxsystem"},
            {ooftBoxHoehe, 20, 60, 0.1, "Boxhöhe", "Scheibenhöhe nach Boxsystem"},
            {ooftAZG, 10, 30, 0.1, "AZG", "Abstand zwischen den Gläsern"},
            {ooftProgressionslaenge, 14, 18, 1, "Progression", "Progressionslänge"},
            {ooftPupillendurchmesser, 2, 8, 0.5, "Pupille", "Pupillendurchmesser"},
            {ooftHorizontaleDezentration, -5, 5, 0.5, "Dez. horiz.", "Horizontale Dezentration"},
        };
        auto info = [&](TvynxOrderOptionsFeldTypEnum aTyp) -> const RangeInfo* {
            for (const RangeInfo& r : kRanges)
                if (r.Typ == aTyp)
                    return &r;
            return nullptr;
        };
        auto add = [&](int aProdukt, const QString& aCode, TvynxOrderOptionsFeldTypEnum aTyp,
                       int aPrio) {
            TRm2DataOrderOptions o;
            o.ProduktTypGlasBesch = aProdukt;
            o.EDVCode = aCode;
            o.FeldTyp = aTyp;
            o.Prioritaet = aPrio;
            FRecord.OrderOptions.append(o);
            const RangeInfo* r = info(aTyp);
            if (aProdukt == 0 && r != nullptr) {
                TRm2DataOrderOptionsRange rg;
                rg.ProduktTypGlasBesch = 0;
                rg.EDVCode = aCode;
                rg.FeldTyp = aTyp;
                rg.Min = r->Min;
                rg.Max = r->Max;
                rg.Stufe = r->Step;
                FRecord.OrderOptionsRanges.append(rg);
            }
        };
        for (const Rm2GeneratedLens& l : FRecord.Lenses) {
            const Tvyn6Einmehrstaerken typ = l.Type.EinMehrstaerken;
            const bool individual = FDesigns.value(l.Code()) == u"Individual"_s;
            if (typ == emGleitsicht || typ == emOffice) {
                const int must = individual ? 6 : 5;
                add(0, l.Code(), ooftEinzelPD, must);
                add(0, l.Code(), ooftEinschleifhoehe, must);
                add(0, l.Code(), ooftHSARefraktion, individual ? 6 : 8);
                add(0, l.Code(), ooftFassungsvorneigungGrad, individual ? 6 : 8);
                add(0, l.Code(), ooftFassungsscheibenwinkel, individual ? 6 : 8);
                if (individual) {
                    add(0, l.Code(), ooftBoxBreite, 6);
                    add(0, l.Code(), ooftBoxHoehe, 6);
                    add(0, l.Code(), ooftAZG, 6);
                    add(0, l.Code(), ooftProgressionslaenge, 8);
                    add(0, l.Code(), ooftPupillendurchmesser, 8);
                }
            } else if (typ == emBifo || typ == emTrifo) {
                add(0, l.Code(), ooftEinzelPD, 5);
                add(0, l.Code(), ooftEinschleifhoehe, 5);
            } else if (rnd.Percent(25)) {
                add(0, l.Code(), ooftEinzelPD, 1);
            }
        }
        for (std::size_t i = 0; i < FRecord.Coatings.size(); ++i) {
            const Rm2GeneratedCoating& c = FRecord.Coatings[i];
            if (c.Options.Dezentration)
                add(1, c.Code(), ooftHorizontaleDezentration, 1);
        }
        // Names of every field type, the manufacturer's own for those it uses.
        for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
            TRm2DataOrderOptionsNames n;
            n.FeldTyp = TvynxOrderOptionsFeldTypEnum(i);
            if (const RangeInfo* r = info(n.FeldTyp)) {
                n.HerstellerBezeichnungKurz = S(r->Short);
                n.HerstellerBezeichnungLang = S(r->Long);
            }
            FRecord.OrderOptionsNames.append(n);
        }
    }

    // ------------------------------------------------------ product groups
    void MakeProductgroups()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pProductgroups);
        auto add = [&](int aTyp, const QString& aCode, const QString& aGroup) {
            TRm2DataProductgroup g;
            g.ProduktTypGlasBesch = aTyp;
            g.EDVCode = aCode;
            g.ProduktgruppenName = aGroup;
            FRecord.Productgroups.append(g);
        };
        for (const Rm2GeneratedLens& l : FRecord.Lenses) {
            if (!rnd.Percent(35))
                continue;
            const QString design = FDesigns.value(l.Code());
            const TRm2DataLensType& t = l.Type;
            if (design == u"Premium"_s || design == u"Individual"_s) {
                add(0, l.Code(), u"Premium"_s);
                if (rnd.Percent(30))
                    add(0, l.Code(), u"Komfort"_s);
            } else if (design == u"Sport"_s || t.Farbe != faKeine || t.Polarisierend) {
                add(0, l.Code(), u"Sport und Sonne"_s);
            } else if (t.EinMehrstaerken == emOffice) {
                add(0, l.Code(), u"Arbeitsplatz"_s);
            } else {
                add(0, l.Code(), rnd.Percent(50) ? u"Standard"_s : u"Komfort"_s);
            }
        }
        for (std::size_t i = 0; i < FDrafts.size(); ++i) {
            if (!rnd.Percent(30))
                continue;
            const CoatingKind kind = FDrafts[i].Kind;
            add(1, FDraftCodes[i],
                kind == ckAR && FRecord.Coating(FDraftCodes[i])->Options.Entspiegelung == etSuperET
                    ? u"Premium"_s
                    : CarriesColours(kind) ? u"Sport und Sonne"_s
                                           : u"Standard"_s);
        }
    }

    // --------------------------------------------------- code substitutions
    void MakeCodeSubstitutions()
    {
        Rm2Random rnd = Rm2Random::Stream(FOptions.Seed, pCodeSubst);
        QSet<QString> lensCodes;
        for (const Rm2GeneratedLens& l : FRecord.Lenses)
            lensCodes.insert(l.Code());
        QSet<QString> usedOld;
        auto add = [&](int aTyp, const QString& aOld, TVyn6CodeSubstAction aAction,
                       const QStringList& aNew) {
            if (usedOld.contains(aOld))
                return;
            usedOld.insert(aOld);
            TRm2DataCodeSubst s;
            s.ProduktTypGlasBesch = aTyp;
            s.EdvAlt = aOld;
            s.Aktion = aAction;
            s.EdvNeu1 = aNew.value(0);
            s.EdvNeu2 = aNew.value(1);
            s.EdvNeu3 = aNew.value(2);
            FRecord.CodeSubstitutions.append(s);
        };
        const int lensCount = FRecord.Lenses.empty() ? 0 : std::max(2, FOptions.Lenses / 100);
        for (int k = 0; k < lensCount; ++k) {
            const QString target = FRecord.Lenses[std::size_t(rnd.Index(qsizetype(FRecord.Lenses.size())))].Code();
            // An old code of the same family that is not in use.
            for (int serial = kLensSerials; serial > 0; --serial) {
                const QString old = target.left(4) + Base36(serial, 2);
                if (!lensCodes.contains(old) && !usedOld.contains(old)) {
                    add(0, old, rnd.Percent(80) ? csaCodeErsetzen : csaProduktvorschlag, {target});
                    break;
                }
            }
        }
        if (!FDrafts.empty()) {
            const int n = std::max(1, int(FDrafts.size()) / 40);
            for (int k = 0; k < n; ++k) {
                const std::size_t i = std::size_t(rnd.Index(qsizetype(FDrafts.size())));
                QStringList targets = {FDraftCodes[i]};
                const int extra = rnd.Range(0, 2);
                for (int e = 0; e < extra; ++e) {
                    const QString more = FDraftCodes[std::size_t(rnd.Index(qsizetype(FDraftCodes.size())))];
                    if (!targets.contains(more))
                        targets.append(more);
                }
                const QString old = FDraftCodes[i].left(1) + u'9' + IntToZeroPaddedText(k + 1, 4);
                add(1, old, rnd.Percent(80) ? csaCodeErsetzen : csaProduktvorschlag, targets);
            }
        }
        QStringList colours;
        for (const Rm2GeneratedCoating& c : FRecord.Coatings)
            for (const TRm2DataoptionsColor& col : c.Colours)
                if (!colours.contains(col.EDVCodeColor))
                    colours.append(col.EDVCodeColor);
        if (!colours.isEmpty()) {
            const int n = std::max(1, int(colours.size()) / 60);
            for (int k = 0; k < n; ++k) {
                const QString target = colours.at(rnd.Index(colours.size()));
                add(2, target.left(2) + u'0', csaCodeErsetzen, {target});
            }
        }
        SortByLine(FRecord.CodeSubstitutions, [&](const TRm2DataCodeSubst& s) {
            return Rm2FormatFields(s, TRm2DataCodeSubst::Layout(), {FOptions.Version});
        });
    }

    void MakePricelistChanges()
    {
        const QString date = FOptions.GueltigAb.toString(u"dd.MM.yyyy"_s);
        QStringList& p = FRecord.PricelistChanges;
        p.append(u"Preisänderungen zur Preisliste gültig ab "_s + date);
        p.append(u"Einstärkengläser:"_s);
        p.append(u"- Preise unverändert"_s);
        p.append(u"Gleitsichtgläser:"_s);
        p.append(u"- Preise unverändert"_s);
        const QStringList ar = CoatingCodes({ckAR});
        if (!ar.isEmpty())
            p.append(u"Entspiegelungen: neu im Programm \""_s + FRecord.Coating(ar.first())->Options.Bezeichnung
                     + u"\""_s);
        if (!FRecord.CodeSubstitutions.isEmpty())
            p.append(u"Ersetzte Artikel siehe Code-Umschlüsselung (Lieferung ab "_s + date + u")"_s);
    }

    const Rm2GeneratorOptions& FOptions;
    Rm2GeneratedRecord FRecord;
    PriceMaker FPrices;
    TDateTime FValidFrom = 0;
    std::vector<CoatingDraft> FDrafts;   // parallel to the coatings until they are sorted
    QStringList FDraftCodes;             // codes of FDrafts
    QStringList FIncludedCoatings;       // hard coats and AR a lens range may include
    QHash<QString, QString> FDesigns;    // lens code -> design name

    // After MakeCoatings: remember the draft codes before the coatings are sorted.
    void NoteDraftCodes()
    {
        for (std::size_t i = 0; i < FDrafts.size(); ++i) {
            FDraftCodes.append(FRecord.Coatings[i].Code());
            if (FDrafts[i].Kind == ckHard || FDrafts[i].Kind == ckAR)
                FIncludedCoatings.append(FRecord.Coatings[i].Code());
        }
    }
};

void CheckOptions(const Rm2GeneratorOptions& o)
{
    const QString routine = u"Rm2GenerateRecord"_s;
    if (o.Lenses < 0 || o.Coatings < 0 || o.Colours < 0 || o.CombinationRules < 0)
        RaiseKvException(routine, u"Anzahlen dürfen nicht negativ sein"_s);
    if (o.Lenses > kFocalCount * kMaterialCount * kLensSerials)
        RaiseKvException(routine, u"zu viele Gläser: "_s + QString::number(o.Lenses));
    if (o.Coatings > 90000)
        RaiseKvException(routine, u"zu viele Beschichtungen: "_s + QString::number(o.Coatings));
    if (o.HerstellerCode.size() > 3 || o.HerstellerSubCode.size() > 3 || o.Land.size() > 3)
        RaiseKvException(routine, u"Hersteller-Code, Sub-Code und Land haben höchstens 3 Zeichen"_s);
    if (std::all_of(o.Preisfeldtyp.begin(), o.Preisfeldtyp.end(),
                    [](Tvyn6PreisFeldTyp t) { return t == pftNichtGefuellt; }))
        RaiseKvException(routine, u"kein Preisfeld belegt"_s);
    if (!o.GueltigAb.isValid())
        RaiseKvException(routine, u"ungültiges Datum GueltigAb"_s);
}

} // namespace

Rm2GeneratedRecord Rm2GenerateRecord(const Rm2GeneratorOptions& aOptions)
{
    CheckOptions(aOptions);
    CatalogueBuilder builder(aOptions);
    return builder.Build();
}
