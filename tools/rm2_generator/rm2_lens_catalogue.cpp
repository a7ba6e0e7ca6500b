// The lenses of a generated catalogue: types, power ranges, price groups and
// grids, base curves and geometries.
#include "rm2_generator/rm2_catalogue_parts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace rm2gen {

namespace {

// ---------------------------------------------------------------- materials

struct MaterialInfo {
    Tvyn6Material Material;
    // Refractive index; the lens rules compare it with 1.59 and 1.67 to choose asphericity, UV
    // data and flatter base curves.
    double Index;
    double Density;
    double Abbe;
    const char* CodePart;  // characters 3-4 of the lens code
    const char* IndexText;
    // Multiplies the focal type's base price together with the design and variant factors.
    double PriceFactor;
    // Most negative sphere of the material; it becomes SphVon of every main range, clamped further
    // for multifocal types.
    int MaxMinus;
    // Highest plus sphere; the first diameter's SphBis starts here and drops by 2 for each larger
    // diameter.
    int MaxPlus;
    // Relative draw weight of the material; the weights of the table sum to 100.
    int Weight;
};

// A material's position in this table is the number kept in LensDraft, walked cyclically when a
// code prefix is full and used in SortOrder. Two materials may share a CodePart ("60") because the
// material letter before it keeps their prefixes apart, e.g. "EK60" and "ES60".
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

// Second character of a lens code; plastic and any material not listed fall back to 'K'.
QChar MaterialLetter(Tvyn6Material aMaterial)
{
    switch (aMaterial) {
    case emSilikat: return u'S';
    case emPolycarbonat: return u'P';
    case emTrivex: return u'T';
    default: return u'K';
    }
}

// Material word in the lens name; plastic gets none, so its name goes straight from design to
// index.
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
    // Multiplies the price; a factor of 1.5 or more also selects freeform for progressive and
    // office lenses and super hard coating.
    double PriceFactor;
};

struct FocalInfo {
    Tvyn6Einmehrstaerken Typ;
    // First character of the lens code.
    QChar Letter;
    const char* Name;
    const char* Short;
    // Price before the material, design, variant and random factors are applied.
    double BasePrice;
    // Draw weight of the focal type; the weights of the table sum to 100.
    int Weight;
    // Fixed room for six designs; only the first DesignCount entries are filled and drawn from.
    std::array<Design, 6> Designs;
    int DesignCount;
};

// Design names matter beyond the text: "Premium"/"Individual" and "Basis"/"Start" choose the brand
// class, "Drive" marks contrast enhancement, "Individual" wavefront optimisation, and the bifocal
// "35" a wide near segment.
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

// Indexes the three arrays below, so their order must follow the enumerators; the lens draw
// weights the variants 70, 8, 10, 4, 8 in the same order.
enum Variant { vClear, vSun, vPhoto, vPolar, vBlue };
const char* const kVariantNames[] = {"", "Sun", "Photo", "Polar", "Blue"};
const char* const kVariantShort[] = {"", "S", "PH", "PO", "BL"};
const double kVariantFactor[] = {1.0, 1.3, 1.6, 1.8, 1.15};

// Fills Catalogue.Record.Lenses and Catalogue.Designs, reading Options, IncludedCoatings and
// Prices; if IncludedCoatings is still empty when this runs, no range gets an included coating.
class LensMaker {
public:
    explicit LensMaker(Catalogue& aCatalogue) : FCatalogue(aCatalogue) {}

    // -------------------------------------------------------------- lenses
    struct LensDraft {
        // Indexes into kFocals, kMaterials and the focal's Designs, plus the variant, as drawn
        // before the code prefix is settled.
        int Focal;
        int Material;
        int Design;
        Variant Var;
    };

    void MakeLenses()
    {
        // Every draw below comes from this one stream in a fixed order per lens; adding, removing
        // or reordering a draw changes all later lenses for the same seed.
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pLenses);
        // A prefix not yet present reads as serial 0, so the first lens of a prefix gets serial 1.
        QHash<QString, int> serials;  // code prefix -> last serial
        std::array<int, kFocalCount> focalWeights{};
        for (int i = 0; i < kFocalCount; ++i)
            focalWeights[std::size_t(i)] = kFocals[i].Weight;
        std::array<int, kMaterialCount> materialWeights{};
        for (int i = 0; i < kMaterialCount; ++i)
            materialWeights[std::size_t(i)] = kMaterials[i].Weight;
        for (int i = 0; i < FCatalogue.Options.Lenses; ++i) {
            LensDraft d;
            d.Focal = rnd.Weighted(focalWeights);
            d.Material = rnd.Weighted(materialWeights);
            d.Design = rnd.Index(kFocals[d.Focal].DesignCount);
            d.Var = Variant(rnd.Weighted({70, 8, 10, 4, 8}));
            // A full code prefix takes the next free one.
            QString prefix;
            // Tries each of the 66 focal/material pairings exactly once: the material advances
            // every step, the focal type every kMaterialCount steps. E.g. a full GK60 is followed
            // by GK67, and after the eleventh material by the next focal type.
            for (int k = 0; k < kFocalCount * kMaterialCount; ++k) {
                const FocalInfo& f = kFocals[(d.Focal + k / kMaterialCount) % kFocalCount];
                const MaterialInfo& m = kMaterials[(d.Material + k) % kMaterialCount];
                prefix = f.Letter + QString(MaterialLetter(m.Material)) + QLatin1String(m.CodePart);
                if (serials.value(prefix) < kLensSerials) {
                    // Adopts the pairing found, so the lens's type and material agree with its
                    // code.
                    d.Focal = int(&f - kFocals);
                    d.Material = int(&m - kMaterials);
                    break;
                }
            }
            // The serial follows the four-character prefix as two base-36 characters.
            const int serial = ++serials[prefix];
            FCatalogue.Record.Lenses.push_back(MakeLens(rnd, d, prefix + Base36(serial, 2)));
        }
        // Lenses are kept in the container's line order of their codes, case ignored, as the
        // sorted members require.
        std::sort(FCatalogue.Record.Lenses.begin(), FCatalogue.Record.Lenses.end(),
                  [](const Rm2GeneratedLens& a, const Rm2GeneratedLens& b) {
                      return Rm2CompareLines(a.Code(), b.Code()) < 0;
                  });
    }

    // Fills the lens-type record from the draft, then the dependent parts in a fixed order: ranges
    // before groups, which are derived from them, and groups, diameters and delivery ranges before
    // prices, whose grid they span.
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
        // Example: single vision Basis in plastic 1.5, clear, gives "Einstärken Basis 1.5" and the
        // short name "ES BAS 1.5"; trimmed() drops the space left by the empty clear-variant
        // short.
        t.Bezeichnung = name.left(40);
        t.KurzBezeichnung = (S(f.Short) + u' ' + S(design.Short) + u' ' + S(m.IndexText) + u' '
                             + S(kVariantShort[d.Var]))
                                .trimmed()
                                .left(15);
        if (aRnd.Percent(30))
            t.LieferbarAb = FCatalogue.DateBefore(aRnd);
        if (aRnd.Percent(4))
            t.LieferbarBis = FCatalogue.DateAfter(aRnd);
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
        // Progressive and office lenses get freeform for a design factor of 1.5 or more (Premium,
        // Individual), else aspheric; other types choose by index, and below 1.59 the field keeps
        // its default.
        if (f.Typ == emGleitsicht || f.Typ == emOffice)
            t.asphaerisch = design.PriceFactor >= 1.5 ? aspFreiform : aspAsphaerisch;
        else if (m.Index >= 1.67)
            t.asphaerisch = aRnd.Percent(30) ? aspDoppelAsphaerisch : aspAsphaerisch;
        else if (m.Index >= 1.59)
            t.asphaerisch = aRnd.Percent(50) ? aspAsphaerisch : aspSphaerisch;
        // Only materials with MaxMinus of -12 or lower (index 1.67 and up in the table) can be
        // lenticular.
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
        // Clean coat is drawn only when some anti-reflection was set just above.
        if (t.Entspiegelung != etkeine)
            t.Clean = aRnd.Percent(50) ? clsSuperclean : clsClean;
        // Silicate never gets UV data; other materials get it from index 1.59 up or with any
        // non-clear variant, e.g. plastic 1.5 clear has none and plastic 1.5 Sun has it.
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
        // Sun and polarising lenses get filter category 3, which forces the not-night-driving
        // restriction; photochromic ones stay 0 here and carry 3 only in FilterkategorieBelichtet.
        t.Filterkategorie = d.Var == vSun || d.Var == vPolar ? 3 : 0;
        t.StvEinschraenkung = t.Filterkategorie >= 2 ? stvoNichtnachtfahrtauglich
                              : aRnd.Percent(50)     ? stvokeineEinschraenkung
                                                     : stvokeineAngabe;
        t.ErweiterteGarantie = aRnd.Percent(8);
        t.Einzelglasbestellung = Tvyn6Einzelglasbestellung(aRnd.Weighted({10, 80, 10}));
        t.TravelerService = aRnd.Percent(3);
        // Variant + 1 is at most 5 and material × 9 at most 90, so the value is distinct for each
        // design, material and variant within one focal type; e.g. design 2, material 3, Photo
        // gives 200 + 27 + 3 = 230.
        t.SortOrder = d.Design * 100 + d.Material * 9 + int(d.Var) + 1;
        t.FilterkategorieBelichtet = d.Var == vPhoto ? 3 : 0;
        if (f.Typ == emOffice)
            t.OfficeGlasAddDeg = aRnd.Percent(50) ? gadDegressionAngeben : gadAdditionAngeben;
        t.Kontraststeigernd = designName == u"Drive"_s;
        t.HauptschnittInklAdd = f.Typ == emGleitsicht && aRnd.Percent(10);
        t.WellenfrontOptimierungInkl = designName == u"Individual"_s;

        MakeDiametersAndRanges(aRnd, lens, f, m);
        MakeGroups(aRnd, lens);
        // Example: Gleitsicht Premium in plastic 1.6, Photo: 85 × 1.5 × 1.5 × 1.6 = 306 before the
        // random factors of MakeLensPrices.
        MakeLensPrices(aRnd, lens, f.BasePrice * m.PriceFactor * design.PriceFactor
                                       * kVariantFactor[d.Var]);
        // Base curves only for lenses that IsMultifocal rejects, and not in silicate.
        if (!multi && plastic && aRnd.Percent(35))
            MakeBaseCurves(lens, m);
        MakeGeometries(aRnd, lens, f, design);
        FCatalogue.Designs.insert(aCode, designName);
        return lens;
    }

    // Picks a run of neighbouring stock diameters, then one range per diameter, plus an
    // extended-minus copy of each when the lens gets a second delivery range.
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
        // Start is drawn so that start + count stays within sizes; e.g. six single-vision sizes
        // with count 3 and start 2 give 65, 70, 75.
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
        // Sorted after the replacement above, by RM2 text as the container orders lines; the
        // diameter index then sets SphBis per range and the price-grid position.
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
        // Bifocal and trifocal lenses take the default branch: additions 1 to 3, prism 3, sphere
        // clamped to -6..+6. Progressive and office lenses stop at -10, e.g. -14 of plastic 1.74
        // becomes -10.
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
        // These three are drawn once per lens and apply to all of its ranges.
        const bool sumLimited = aRnd.Percent(15);
        const bool extended = (typ == emEinstaerken || typ == emGleitsicht) && aRnd.Percent(10);
        // smaller gives the first range a smallest diameter 10 below in steps of 5, e.g. 55 down
        // to 45.
        const bool smaller = (typ == emEinstaerken || typ == emEinstaerkenExtended)
                             && !aLens.Diameters.first().IsDezentriert()
                             && aLens.Diameters.first().Dm1() >= 55 && aRnd.Percent(25);
        for (int k = 0; k < aLens.Diameters.size(); ++k) {
            TRm2DataLensRange r;
            r.EDVCode = aLens.Code();
            r.dm = aLens.Diameters.at(k);
            r.SphVon = maxMinus;
            // The plus limit falls by 2 for each larger diameter but not below 2: MaxPlus 6 gives
            // 6, 4, 2, 2.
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
            if (aRnd.Percent(15) && !FCatalogue.IncludedCoatings.isEmpty()) {
                r.SchichtCode1 = FCatalogue.IncludedCoatings.at(aRnd.Index(FCatalogue.IncludedCoatings.size()));
                r.SchichtImPreis = true;
            }
            // Stock lenses are single vision only, diameter up to 70 and cylinder up to 4,
            // delivered in 24 hours; the others take a whole number of days, from 3 to 5, times
            // 24.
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
            // The extension covers the 4 dioptres below the main range, e.g. SphVon -8 gives -12
            // to -8.25, as delivery range 1 with 240 hours, no stock, no included coating and no
            // smallest diameter.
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
        // The delivery range indexes in use; MakeLensPrices loops over them as the outermost grid
        // axis.
        aLens.LieferbereichIndexe = extended ? QList<int>{0, 1} : QList<int>{0};
        // Sorted by the line each range writes in the options' version, so the stored order is the
        // member's order.
        SortByLine(aLens.Ranges, [&](const TRm2DataLensRange& r) {
            return vynxRm2LensRangeLine(FCatalogue.Options.Version, r);
        });
    }

    // Sphere groups end at the largest sphere magnitude plus the cylinder, rounded up to an even
    // number and capped at 48; the template values below that come first and some are then thinned
    // out at random.
    void MakeGroups(Rm2Random& aRnd, Rm2GeneratedLens& aLens)
    {
        double reach = 0;
        double cylBis = 0;
        for (const TRm2DataLensRange& r : aLens.Ranges) {
            reach = std::max({reach, std::fabs(r.SphVon), std::fabs(r.SphBis)});
            cylBis = std::max(cylBis, r.CylBis);
        }
        reach += cylBis;
        // The 1e-9 stops an integer reach carrying a rounding error from going up by one. Example:
        // reach 8 + 4 = 12 gives top 12 and groups 2, 4, 6, 8, 10, 12; a reach of 13 would give
        // 14.
        int top = int(std::ceil(reach - 1e-9));
        top += top % 2;
        top = std::min(top, 48);
        static const int kTemplate[] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40};
        QList<int> groups;
        for (const int g : kTemplate)
            if (g < top)
                groups.append(g);
        groups.append(top);
        // The last group (top) is never removed: the first only when there are more than two
        // groups, while the thinning and the cap of 7 only touch indexes from 1 to size-2.
        if (groups.size() > 2 && aRnd.Percent(40))
            groups.removeFirst();
        for (int i = int(groups.size()) - 2; i >= 1; --i)
            if (groups.at(i) > 8 && aRnd.Percent(40))
                groups.removeAt(i);
        while (groups.size() > 7)
            groups.removeAt(aRnd.Range(1, int(groups.size()) - 2));
        aLens.SphGroups = groups;

        // When cylBis reaches kZB one of three fixed patterns is drawn; otherwise the only group
        // is cylTop, half of the time with a leading 0.
        const int cylTop = int(std::min<double>(cylBis, kZB));
        if (cylTop >= kZB)
            aLens.CylGroups = std::array{QList<int>{2, 4}, QList<int>{0, 2, 4},
                                         QList<int>{1, 2, 3, 4}}[std::size_t(aRnd.Weighted({45, 35, 20}))];
        else
            aLens.CylGroups = aRnd.Percent(50) ? QList<int>{cylTop} : QList<int>{0, cylTop};
    }

    // Fills the price grid with delivery range, diameter, sphere group and cylinder group from
    // outermost to innermost, five units per cell, so PriceUnits holds 5 × L × D × S × C values in
    // that order.
    void MakeLensPrices(Rm2Random& aRnd, Rm2GeneratedLens& aLens, double aBase)
    {
        // Per-lens random factor of about ±10% around the given base.
        const double base = aBase * (0.9 + aRnd.Range(0, 20) / 100.0);
        // A leading 0 cylinder group prices at the plain base; without one the first group already
        // carries +18%. Example: base 100, s = 2, c = 1 after a 0 group, first diameter, main
        // delivery: 100 × 1.12 × 1.18 = 132.16, then ±1% noise.
        const int hasZeroCyl = aLens.CylGroups.first() == 0 ? 1 : 0;
        for (int l = 0; l < aLens.LieferbereichIndexe.size(); ++l)
            for (int d = 0; d < aLens.Diameters.size(); ++d)
                for (int s = 0; s < aLens.SphGroups.size(); ++s)
                    for (int c = 0; c < aLens.CylGroups.size(); ++c) {
                        const double ek = base * (1 + 0.06 * s) * (1 + 0.18 * (c + 1 - hasZeroCyl))
                                          * (1 + 0.03 * d) * (l > 0 ? 1.25 : 1.0)
                                          * (1 + aRnd.Range(-10, 10) / 1000.0);
                        const std::array<qint32, 5> units = FCatalogue.Prices.Units(ek);
                        aLens.PriceUnits.insert(aLens.PriceUnits.end(), units.begin(), units.end());
                    }
    }

    // Only the main delivery range gets base curves, in three sphere windows with bases 2, 4 and 6
    // (0.5 flatter from index 1.67); a window whose lower end lies above its upper end is left
    // out.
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
            return vynxRm2BaseCurveLine(FCatalogue.Options.Version, b);
        });
    }

    // Progressive and office lenses get one geometry per diameter, with one progression length of
    // 14, 16 or 18 drawn per lens; other types get one geometry for all centred round diameters,
    // plus a copy for decentred ones when any diameter is decentred.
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
                // An elliptic blank is 5 shorter vertically: 70 gives half axes 35 and 30.
                g.DmVerikaleHalbachse = dm.Elliptisch() ? dm.Dm1() / 2.0 - 5 : dm.Dm1() / 2.0;
                g.WirkungKomplett = aRnd.Percent(70);
                if (!g.WirkungKomplett) {
                    // When power is not complete over the blank, the first range's sphere span is
                    // given.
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
                // Design "35" is the wide near segment: width 35 with lower radius 17.5, otherwise
                // 28 and 14.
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
        // The written line depends on the focal type too, so the lens's own type is passed in.
        SortByLine(aLens.Geometries, [&](const TRm2DataLensGeo& g) {
            return vynxRm2LensGeoLine(FCatalogue.Options.Version, aLens.Type.EinMehrstaerken, g);
        });
    }

private:
    Catalogue& FCatalogue;
};

} // namespace

void MakeLenses(Catalogue& aCatalogue)
{
    LensMaker(aCatalogue).MakeLenses();
}

// The number of distinct lens codes: 66 prefixes times kLensSerials serials each.
int LensCodeCapacity()
{
    return kFocalCount * kMaterialCount * kLensSerials;
}

} // namespace rm2gen
