// The coatings of a generated catalogue: anti-reflection, hard coats, tints,
// mirrors, photochromic and polarising options and services, their colours
// and price lines, and the built-in cylinder and prism surcharges.
#include "rm2_generator/rm2_catalogue_parts.h"

#include "base/colors.h"
#include "base/conversions.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rm2gen {

namespace {

// One code letter per CoatingKind, indexed by the enum value, so the order has to follow
// CoatingKind.
const QChar kKindLetters[ckKindCount] = {u'A', u'H', u'F', u'V', u'C', u'L', u'S'};
// Draw weights per kind with the same indexing; they sum to 100.
const int kKindWeights[ckKindCount] = {34, 10, 20, 6, 5, 4, 21};

struct Hue {
    const char* Code;
    const char* Name;
    int R, G, B;
};
// Each hue's RGB is its full-strength colour, which MakeColour lightens toward white according to
// absorption.
const Hue kHues[] = {
    {"BR", "Braun", 139, 90, 43},   {"GR", "Grau", 110, 110, 110}, {"GN", "Grün", 70, 110, 60},
    {"BL", "Blau", 60, 90, 150},    {"RO", "Rosé", 210, 140, 150}, {"GE", "Gelb", 230, 200, 60},
    {"VI", "Violett", 120, 80, 150}, {"OR", "Orange", 230, 140, 50}, {"SI", "Silber", 200, 200, 210},
    {"GO", "Gold", 210, 170, 60},
};
constexpr int kHueCount = int(std::size(kHues));
// 10 hues × 9 steps give at most 90 distinct colours per coating.
constexpr int kColoursPerCoating = kHueCount * 9;

struct ServiceInfo {
    const char* Name;
    const char* Short;
    void (*Apply)(TRm2DataOptions&);
};
// Apply sets the option flags for that service; the short code plus the serial becomes the short
// name.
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

// Scales coating purchase prices by the first material of a price group; plastic and any unlisted
// material stay at 1.0.
double MaterialPriceFactor(Tvyn6Material aMaterial)
{
    switch (aMaterial) {
    case emSilikat: return 0.85;
    case emPolycarbonat: return 1.1;
    case emTrivex: return 1.15;
    default: return 1.0;
    }
}

// Holds the catalogue by reference only, and every step writes into its Record and Drafts, so the
// steps have to run in the order the two free functions at the end call them.
class CoatingMaker {
public:
    explicit CoatingMaker(Catalogue& aCatalogue) : FCatalogue(aCatalogue) {}

    // ------------------------------------------------------------ coatings
    void MakeCoatings()
    {
        // Draws from the pCoatings stream of the seed, which is kept apart from the streams of the
        // other parts.
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pCoatings);
        // Per-kind counters, so each kind numbers its own serials starting at 1.
        std::array<int, ckKindCount> serial{};
        QList<CoatingKind> kinds;
        for (int i = 0; i < FCatalogue.Options.Coatings; ++i)
            kinds.append(CoatingKind(rnd.Weighted(std::span<const int>(kKindWeights))));
        // If colours are wanted but no drawn kind can carry them, the last coating becomes a tint
        // so MakeColours has a carrier; with zero coatings nothing changes.
        if (FCatalogue.Options.Colours > 0 && !kinds.isEmpty()
            && std::none_of(kinds.begin(), kinds.end(), CarriesColours))
            kinds.last() = ckTint;
        for (const CoatingKind kind : kinds) {
            const int n = ++serial[kind];
            Rm2GeneratedCoating c;
            CoatingDraft d;
            d.Kind = kind;
            TRm2DataOptions& o = c.Options;
            o.EDVCode = kKindLetters[kind] + IntToZeroPaddedText(n, 5);
            d.Code = o.EDVCode;
            MakeCoatingKind(rnd, o, d, n);
            o.MarkeEco = rnd.Percent(60) ? mgVomGlasUebernehmen : mgStandard;
            o.Bonusfaehig = Tvyn6OptionBonusfaehig(rnd.Weighted({40, 40, 20}));
            o.Versicherung = rnd.Percent(5);
            o.Onlinebestellung = rnd.Percent(70);
            o.Einzelglasbestellung = rnd.Percent(80) ? eboVomGlasUebernehmen : ebomitfiktivemGegenglas;
            o.Branding = rnd.Percent(3);
            if (rnd.Percent(20))
                o.LieferbarAb = FCatalogue.DateBefore(rnd);
            if (rnd.Percent(3))
                o.LieferbarBis = FCatalogue.DateAfter(rnd);
            // Sort key with the kind in the hundreds and the serial modulo 100 below, e.g. the 7th
            // tint gets 2 × 100 + 7 = 207; from serial 100 on, the low part starts again at 0.
            o.SortOrder = int(kind) * 100 + n % 100;
            if (kind == ckHard || kind == ckAR)
                FCatalogue.IncludedCoatings.append(o.EDVCode);
            // Record.Coatings and Drafts grow together, so index i of one matches index i of the
            // other; MakeColours and MakeCoatingPrices depend on this pairing.
            FCatalogue.Record.Coatings.push_back(c);
            FCatalogue.Drafts.push_back(d);
        }
    }

    void MakeCoatingKind(Rm2Random& aRnd, TRm2DataOptions& o, CoatingDraft& d, int aSerial)
    {
        // Leading space so the serial can be appended straight to a name.
        const QString number = u' ' + QString::number(aSerial);
        const Tvyn6MaterialSet all = MaterialSetOf({emSilikat, emKunststoff, emPolycarbonat, emTrivex});
        switch (d.Kind) {
        case ckAR: {
            static const char* const names[] = {"Classic", "Clear", "Superclear", "Blue Protect",
                                                "Night Drive", "Easy Clean", "Premium UV", "Rückseite"};
            static const Tvyn6Entspiegelung levels[] = {eteinfachEt, etMehrfachEt, etSuperET, etSuperET,
                                                        etSuperET, etMehrfachEt, etSuperET, etRueckseitigeET};
            // k indexes both names and levels, so the two arrays have to stay parallel.
            const int k = aRnd.Index(std::size(names));
            o.Bezeichnung = u"Entspiegelung "_s + S(names[k]) + number;
            o.KurzBezeichnung = (u"ET "_s + S(names[k]).toUpper()).left(15);
            o.Entspiegelung = levels[k];
            // Superclear (2) and Premium UV (6) get a super-hard coat when they get a hard coat at
            // all.
            o.Hart = aRnd.Percent(70) ? (k == 2 || k == 6 ? hasSuperHart : hasHart) : hasNein;
            // Superclear and Easy Clean always get superclean; the other names get clean or none
            // on a coin flip.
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
            // The name index raises the price, e.g. Blue Protect (k 3) costs 16 + 4 × 3 = 28 plus
            // a Range(0, 8) draw.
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
            // Weights favour single-colour tints; k picks both the name and the tint type.
            const int k = aRnd.Weighted({50, 30, 10, 10});
            o.Bezeichnung = S(names[k]) + number;
            o.KurzBezeichnung = (u"TOEN "_s + QString::number(aSerial)).left(15);
            o.Farbe = tints[k];
            // Single and double gradients set Gradient, which adds 5 to the price here and makes
            // MakeColour fade the lower absorption.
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
        // ckKindCount goes to the service branch as well.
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
        // Truncation after the switch holds every kind to 40 and 15 characters, including service
        // short names that carry an appended serial.
        o.Bezeichnung = o.Bezeichnung.left(40);
        o.KurzBezeichnung = o.KurzBezeichnung.left(15);
    }

    void MakeColours()
    {
        // Colours draw from their own pColours stream.
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pColours);
        QList<int> carriers;
        for (int i = 0; i < int(FCatalogue.Record.Coatings.size()); ++i)
            if (CarriesColours(FCatalogue.Drafts[std::size_t(i)].Kind))
                carriers.append(i);
        if (carriers.isEmpty())
            return;
        // Caps the request at 90 colours per carrier, e.g. Colours 500 with 3 carriers gives a
        // total of 270.
        const int total = std::min<qint64>(FCatalogue.Options.Colours, qint64(carriers.size()) * kColoursPerCoating);
        // Each carrier gets its share, the rest goes round.
        QList<int> counts(carriers.size(), 0);
        // Each colour goes to a random carrier, and a full carrier passes it on to the next one,
        // wrapping round; because total never exceeds the combined room, the search always finds
        // space.
        for (int k = 0; k < total; ++k) {
            int c = rnd.Index(carriers.size());
            while (counts[c] >= kColoursPerCoating)
                c = (c + 1) % int(carriers.size());
            ++counts[c];
        }
        for (int k = 0; k < carriers.size(); ++k) {
            Rm2GeneratedCoating& coating = FCatalogue.Record.Coatings[std::size_t(carriers[k])];
            const CoatingDraft& d = FCatalogue.Drafts[std::size_t(carriers[k])];
            // Distinct hue/step pairs for this coating.
            QList<int> picks;
            for (int i = 0; i < kColoursPerCoating; ++i)
                picks.append(i);
            // Shuffles the indices 0..89 from the back, so the first counts[k] entries are
            // distinct hue/step pairs.
            for (int i = int(picks.size()) - 1; i > 0; --i)
                picks.swapItemsAt(i, rnd.Range(0, i));
            for (int i = 0; i < counts[k]; ++i) {
                // E.g. pick 23 gives hue 23 % 10 = 3 (Blau) and step 23 / 10 + 1 = 3.
                const Hue& hue = kHues[picks[i] % kHueCount];
                const int step = picks[i] / kHueCount + 1;  // 1..9
                coating.Colours.append(MakeColour(coating.Options, d, hue, step));
            }
            // Colours are ordered by code as plain strings, whatever order they were picked in.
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
        // Absorption in percent from the step: step 1 gives 15, step 9 gives 95.
        const int top = aStep * 10 + 5;
        // Gradients fade by 60 points but not below 0: top 35 gives bottom 0, top 95 gives 35.
        const int bottom = aDraft.Gradient ? std::max(0, top - 60) : top;
        c.AbsorptionOben = top;
        c.AbsorptionUnten = bottom;
        c.Bezeichnung = aDraft.Gradient
                            ? QStringLiteral("%1 Verlauf %2/%3 %").arg(S(aHue.Name)).arg(top).arg(bottom)
                            : QStringLiteral("%1 %2 %").arg(S(aHue.Name)).arg(top);
        // Mirror coatings replace the name built above.
        if (aDraft.Kind == ckMirror)
            c.Bezeichnung = S(aHue.Name) + u" verspiegelt "_s + QString::number(top) + u" %"_s;
        auto shade = [&](int aAbsorption) {
            // Blends each channel toward white by absorption: at 0 % a channel is 255, at 100 % it
            // is the hue's own value; Braun's red 139 at 35 % gives 255 − 116 × 35 / 100 = 255 −
            // 40 = 215 in integer arithmetic.
            auto part = [&](int v) { return 255 - (255 - v) * aAbsorption / 100; };
            return int(PackRGB(part(aHue.R), part(aHue.G), part(aHue.B)));
        };
        c.rgboben = shade(top);
        // The middle shade uses the integer average of top and bottom.
        c.RGBMitte = shade((top + bottom) / 2);
        c.rgbunten = shade(bottom);
        // Filter category from the top absorption: 15 gives 0, 35 gives 1, 65 gives 2, 85 gives 3,
        // 95 gives 4.
        c.Filterkategorie = top < 20 ? 0 : top < 43 ? 1 : top < 80 ? 2 : top < 92 ? 3 : 4;
        // Category 4 and categories 2–3 each map to their own restriction; 0 and 1 have none.
        c.StvEinschraenkung = c.Filterkategorie == 4   ? stvonichtKFZTauglich
                              : c.Filterkategorie >= 2 ? stvoNichtnachtfahrtauglich
                                                       : stvokeineEinschraenkung;
        c.UVKante = 400;
        c.UVA = 0.5;
        c.UVB = 0.1;
        return c;
    }

    // ------------------------------------------------------ coating prices
    void MakeCoatingPrices()
    {
        // Prices draw from the pCoatingPrices stream, so the random draws here are separate from
        // those for coatings and colours.
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pCoatingPrices);
        for (std::size_t i = 0; i < FCatalogue.Record.Coatings.size(); ++i) {
            Rm2GeneratedCoating& c = FCatalogue.Record.Coatings[i];
            const CoatingDraft& d = FCatalogue.Drafts[i];
            const QList<Tvyn6Material> mats = Members(c.Options.MaterialSet);
            QList<Tvyn6MaterialSet> groups;
            // Grouping 2, or a one-material set, gives each material its own group; grouping 0
            // with silicate present splits silicate from the rest; any other case puts the whole
            // set into one group.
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
            // The split chances come from the draft, e.g. 35 % for AR and 30 % for photochromic
            // between single-vision and multifocal.
            const bool splitSphTor = rnd.Percent(d.SplitSphTorPercent);
            const bool splitEinMehr = rnd.Percent(d.SplitEinMehrPercent);
            const QList<Tvyn6BeschichtungSphTor> sphTors =
                splitSphTor ? QList{bstSphaerisch, bstTorisch} : QList{bstEgal};
            const QList<Tvyn6BeschichtungEinMehr> einMehrs =
                splitEinMehr ? QList{bemEinstaerken, bemMehrstaerken} : QList{bemEgal};
            // Lines are groups × sphTors × einMehrs, e.g. 2 groups with both splits give 8 lines.
            for (const Tvyn6MaterialSet& g : groups) {
                const double materialFactor = MaterialPriceFactor(Members(g).first());
                for (const Tvyn6BeschichtungSphTor st : sphTors)
                    for (const Tvyn6BeschichtungEinMehr em : einMehrs) {
                        TRm2DataoptionsPrice p;
                        p.EDVCodeSchicht = c.Code();
                        p.SphTor = st;
                        p.EinMehr = em;
                        p.MaterialSet = g;
                        // With base 20 for silicate, multifocal and toric: 20 × 0.85 × 1.2 × 1.25
                        // = 25.5, then a random factor between −5 % and +5 %.
                        const double ek = d.BasePrice * materialFactor
                                          * (em == bemMehrstaerken ? 1.2 : 1.0)
                                          * (st == bstTorisch ? 1.25 : 1.0)
                                          * (1 + rnd.Range(-5, 5) / 100.0);
                        // Going through Units and then Prices snaps the price to what the price
                        // fields can hold.
                        p.Preis = FCatalogue.Prices.Prices(FCatalogue.Prices.Units(ek));
                        c.Prices.append(p);
                    }
            }
            // Special prices of a lens or two.
            if (!FCatalogue.Record.Lenses.empty() && rnd.Percent(8)) {
                QSet<QString> done;
                const int n = rnd.Range(1, 2);
                for (int k = 0; k < n; ++k) {
                    const QString lens = FCatalogue.Record.Lenses[std::size_t(rnd.Index(qsizetype(FCatalogue.Record.Lenses.size())))].Code();
                    if (done.contains(lens))
                        continue;
                    done.insert(lens);
                    TRm2DataoptionsPrice p;
                    p.EDVCodeSchicht = c.Code();
                    p.EDVCodeGlas = lens;
                    p.SphTor = bstEgal;
                    p.EinMehr = bemEgal;
                    p.MaterialSet = MaterialSetOf({emSilikat, emKunststoff, emPolycarbonat, emTrivex});
                    p.Preis = FCatalogue.Prices.Prices(FCatalogue.Prices.Units(d.BasePrice * 0.8));
                    c.Prices.append(p);
                }
            }
            SortPrices(c);
        }
    }

    void SortPrices(Rm2GeneratedCoating& c) const
    {
        SortByLine(c.Prices, [&](const TRm2DataoptionsPrice& p) {
            // Sorts by the written price line itself, which depends on the version, the price
            // fields in use and the decimals.
            return vynxRm2OptionsPriceLine(FCatalogue.Options.Version, p, FCatalogue.Record.Head.PreisfelderInUse(),
                                           FCatalogue.Options.PriceFieldDecimals);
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
                // Silicate costs 10 % less, e.g. P1 gives 5.4 for silicate and 6 for the other
                // materials.
                p.Preis = FCatalogue.Prices.Prices(FCatalogue.Prices.Units(b.Price * (g.Contains(emSilikat) ? 0.9 : 1.0)));
                c.Prices.append(p);
            }
            SortPrices(c);
            // Built-ins are appended with no Drafts entry, so from here on Record.Coatings is
            // longer than Drafts.
            FCatalogue.Record.Coatings.push_back(c);
        }
    }

    void SortCoatings()
    {
        // After this reordering, Record.Coatings no longer lines up with Drafts by index.
        std::sort(FCatalogue.Record.Coatings.begin(), FCatalogue.Record.Coatings.end(),
                  [](const Rm2GeneratedCoating& a, const Rm2GeneratedCoating& b) {
                      return Rm2CompareLines(a.Code(), b.Code()) < 0;
                  });
    }

private:
    Catalogue& FCatalogue;
};

} // namespace

void MakeCoatings(Catalogue& aCatalogue)
{
    CoatingMaker maker(aCatalogue);
    maker.MakeCoatings();
    // Colours need the carriers and their drafts, so they follow the coatings.
    maker.MakeColours();
}

void MakeCoatingPrices(Catalogue& aCatalogue)
{
    CoatingMaker maker(aCatalogue);
    // Generated prices come first because they pair Record.Coatings with Drafts by index; the
    // built-ins and the final sort both break that pairing, so they come last.
    maker.MakeCoatingPrices();
    maker.MakeBuiltinCoatings();
    maker.SortCoatings();
}

} // namespace rm2gen
