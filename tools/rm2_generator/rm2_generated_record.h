#pragma once
// The parameters of a generated RM2 container and the generator's own record
// of what it put into it, with the price answers a reader test compares the
// data model with.
//
// What the record holds
// ---------------------
// The record keeps every line of the container as the record of its line
// layout (TRm2DataLensType, TRm2DataLensRange, TRm2DataoptionsPrice, ...),
// holding the values before the version rules of the line writers: a
// super-hard coat stays hasSuperHart in the record although versions before
// 6.10.2 write it as a hard coat, fields a version does not carry (group
// names of coatings before 6.10.1, ...) are in the record but not in the
// file, and order options that a version cannot carry are in the record but
// written by no line. The lens prices are kept compactly (one integer per
// price field and cell, below), not as one TRm2DataLensPrice per line.
//
// Lens prices ("LensPrice.Dat"). Each lens has:
//  - Diameters: its main diameters, the diameters of its LensRange lines
//    (smaller diameters that a range can be cut to are not among them);
//  - SphGroups, CylGroups: the flagged price groups in ascending order,
//    group numbers in whole dioptres (group n covers |value| from the next
//    lower flagged group + 0.25 up to n; the lowest flagged group covers 0 up
//    to itself);
//  - LieferbereichIndexe: the delivery-range indices of its ranges (0, and 1
//    for lenses with an extended delivery range);
//  - a full price grid: one LensPrice line for every delivery-range index x
//    diameter x sphere group x cylinder group, the same groups for every
//    diameter. PriceUnits holds the five prices of each line as integers in
//    the smallest unit of the head's price decimals (cents with two decimals,
//    whole currency units without): the file column is exactly this number,
//    and the price the reader gets is units / PriceMultiplier() (the same
//    division the line parser does). A price field whose head type is
//    pftNichtGefuellt has the units 0 and blank columns in the file.
//
// Coating prices ("OptionsPrice.Dat"). Each coating has its price lines as
// TRm2DataoptionsPrice records: coating code, special-price lens code (empty
// for an ordinary line), sphere/toric kind, single/multifocal kind, material
// set and five prices (value as read). The lines of one coating are either
// all bstEgal or all bstSphaerisch/bstTorisch, and either all bemEgal or all
// bemEinstaerken/bemMehrstaerken (special-price lines are always bstEgal,
// bemEgal and carry all four materials). The built-in surcharge coatings
// "Z1" to "Z3" (cylinder) and "P1" to "P6" (prism) have price lines and no
// Options line.
//
// How a test maps a prescription to an expected price
// ---------------------------------------------------
// A price field i (1 to 5) of the head becomes the price designation with id
// i when the data model reads the file (unused fields are dropped), so a
// test asks the model for designation id i and the record for field i.
//
// ExpectedLensPrice (lens code, diameter, sphere, cylinder, addition, prism,
// price field, delivery-range index) answers what the lens price lookup for a
// prescription must give (the price of the price row plus surcharges):
//  1. Diameter: a smaller diameter of a range (one no range has as main
//     diameter) is priced by the main diameter of the first range, in line
//     order, that can be cut to it.
//  2. Deliverable: the diameter is deliverable for the refraction when some
//     range of the lens (any delivery range) with that diameter, main or
//     smaller, holds it: a minus cylinder is first turned into plus-cylinder
//     form (sphere + cylinder, -cylinder); with HauptschnittInklAdd the
//     addition is added to the sphere; then SphVon - CylWirkVon/100 x cyl <=
//     sphere <= SphBis - CylWirkBis/100 x cyl, CylVon <= cyl <= CylBis (0.001
//     tolerance) and AddVon <= addition <= AddBis (0.001 tolerance).
//  3. Price groups: the refraction is put into the cylinder form of the
//     price list (the head's "pricedefinition-cylinder": "-" moves a plus
//     cylinder to minus form, "+" a minus cylinder to plus form, by adding the
//     cylinder to the sphere and negating it); the sphere group is the
//     smallest flagged group n with n >= |sphere| - 0.0001, the cylinder group
//     likewise with |cylinder|.
//  4. When the diameter is deliverable but no group is found (a cylinder
//     beyond the highest cylinder group), the lens is priced at the cylinder
//     limit ZB of the head (with the sign of the cylinder; step 2 and 3 again
//     with that cylinder) plus the cylinder surcharge coating: "Z1" when
//     |cylinder| < ZG1, "Z3" when |cylinder| >= ZG2, else "Z2"; the surcharge
//     is the coating price of that code for the lens with kind bstEgal
//     (ExpectedCoatingPrice).
//  5. A prism other than 0 on a lens without PrismaInkl adds the prism
//     surcharge: "P1" for prism <= PG1, ... "P5" for <= PG5, else "P6", priced
//     with the sphere/toric kind of the prescription's cylinder.
//  6. No price (std::nullopt; the model answers 0) when the diameter is not
//     deliverable, no group is found after step 4, the lens has no prices for
//     that delivery range, or the price field is not in use.
//
// ExpectedCoatingPrice (coating code, lens code, sphere/toric kind, price
// field) answers the coating price for one lens: the special-price line of
// that lens when the coating has one; otherwise the ordinary line whose kinds
// match (bstEgal when the coating's lines are bstEgal, else the asked kind;
// bemEgal when the coating's lines are bemEgal, else bemEinstaerken for
// single-vision lenses and bemMehrstaerken for all others) and whose material
// set holds the lens's material. No such line: std::nullopt.

#include "catalogue_types/rm2/rm2_head.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "catalogue_types/rm2/rm2_order_option_lines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// What to generate. Every count is an upper bound that is met whenever the
// catalogue has room for it (a few lenses and coatings cannot carry thousands
// of distinct combination rules); the record says what was made.
struct Rm2GeneratorOptions {
    int Lenses = 40;             // LensType.Dat lines
    int Coatings = 20;           // Options.Dat lines (the surcharge coatings Z1-Z3, P1-P6 come on top)
    int Colours = 30;            // OptionsColor.Dat lines, spread over the tints and mirrors
    int CombinationRules = 100;  // Combination.Dat lines
    TVyn6Rm2Version Version = rm2_6_10_3;
    quint64 Seed = 1;

    // Sales unit of the head, also the parts of the file name.
    QString HerstellerCode = QStringLiteral("MGO");
    QString HerstellerSubCode = QStringLiteral("001");
    QString Land = QStringLiteral("DE");
    QString Sprachversion = QStringLiteral("de");
    QString Herstellername = QStringLiteral("Musterglas Optik GmbH");
    QDate GueltigAb = QDate(2024, 1, 1);

    // Cylinder convention of the price groups ("+" in the head when true).
    bool PreisdefinitionCylinderPlus = false;
    Tvyn6PricefieldDecimals PriceFieldDecimals = pfdTwoDecimals;
    // Types of the five price fields; pftNichtGefuellt leaves a field unused.
    std::array<Tvyn6PreisFeldTyp, 5> Preisfeldtyp = {pftListenEk, pftEmpfVk, pftNichtGefuellt,
                                                     pftNichtGefuellt, pftNichtGefuellt};

    // The RM2 file name: code-subcode-language-country-yyyymmdd-versioncode.zip
    // ("MGO-001-de-DE-20240101-61003.zip").
    QString FileName() const;
};

// One lens: its lines and its price grid.
struct Rm2GeneratedLens {
    TRm2DataLensType Type;                 // the LensType line
    QList<TRm2DataLensRange> Ranges;       // LensRange lines, in line order
    QList<TRm2DataBaseCurve> BaseCurves;   // BaseCurve lines, in line order
    QList<TRm2DataLensGeo> Geometries;     // LensGeo lines, in line order
    Tvyn6DurchmesserArray Diameters;       // main diameters, in line order
    QList<int> SphGroups;                  // flagged sphere groups, ascending
    QList<int> CylGroups;                  // flagged cylinder groups, ascending
    QList<int> LieferbereichIndexe;        // delivery-range indices, ascending
    // Price units, index ((((l x D + d) x S + s) x C + c) x 5 + field) for
    // delivery range l, diameter d, sphere group s, cylinder group c (indices
    // into the lists above).
    std::vector<qint32> PriceUnits;

    const QString& Code() const { return Type.EDVCode; }
    // The price units of one cell (five fields).
    std::array<qint32, 5> CellUnits(int aLieferbereich, int aDiameter, int aSph, int aCyl) const;
};

// One coating (or built-in surcharge coating) with its colours and prices.
struct Rm2GeneratedCoating {
    TRm2DataOptions Options;                  // the Options line (code only for built-ins)
    bool Builtin = false;                     // Z1-Z3, P1-P6: no Options line
    QList<TRm2DataoptionsColor> Colours;      // its OptionsColor lines
    QList<TRm2DataoptionsPrice> Prices;       // its OptionsPrice lines

    const QString& Code() const { return Options.EDVCode; }
    // The ordinary lines are bstEgal / bemEgal.
    bool SphTorEgal() const;
    bool EinMehrEgal() const;
    // A special-price line names the lens.
    bool HasSpecialPrice(const QString& aLensCode) const;
};

// A prescription for ExpectedLensPrice.
struct Rm2LensPriceQuery {
    QString LensCode;
    Tvyn6Durchmesser Durchmesser;
    double Sph = 0;
    double Cyl = 0;
    double Add = 0;
    double Prisma = 0;
    int PriceField = 1;          // 1..5 = price designation id in the model
    int Lieferbereichsindex = 0;
};

// How ExpectedLensPrice came to its answer.
struct Rm2LensPriceExplanation {
    bool Priced = false;              // a price row was found
    Tvyn6Durchmesser PriceDiameter;   // the main diameter priced
    int SphGruppe = -1;
    int CylGruppe = -1;
    double LensPrice = 0;             // price of the row
    QString CylSurchargeCode;         // "Z1".."Z3" when the cylinder limit was used
    double CylSurcharge = 0;
    QString PrismSurchargeCode;       // "P1".."P6" when a prism surcharge applies
    double PrismSurcharge = 0;
    double Total = 0;
    QString Reason;                   // why there is no price
};

struct Rm2GeneratedRecord {
    Rm2GeneratorOptions Options;
    TRm2DataHead Head;
    std::vector<Rm2GeneratedLens> Lenses;        // ascending by code
    std::vector<Rm2GeneratedCoating> Coatings;   // ascending by code, built-ins included
    QList<TRm2DataCombination> Rules;
    QList<TRm2DataInformation> Information;
    QList<TRm2DataOrderOptions> OrderOptions;    // also those the version cannot write
    QList<TRm2DataOrderOptionsNames> OrderOptionsNames;
    QList<TRm2DataOrderOptionsRange> OrderOptionsRanges;
    QList<TRm2DataProductgroup> Productgroups;
    QList<TRm2DataCodeSubst> CodeSubstitutions;
    QStringList PricelistChanges;

    // nullptr when no lens / coating has the code (compared ignoring case).
    const Rm2GeneratedLens* Lens(const QString& aCode) const;
    const Rm2GeneratedCoating* Coating(const QString& aCode) const;
    // 100 with two decimals, 1 without.
    int PriceMultiplier() const;
    // The price the model reads for units of the file.
    double PriceFromUnits(qint32 aUnits) const;
    int OptionsLineCount() const;   // coatings with an Options line
    int ColourCount() const;

    std::optional<double> ExpectedLensPrice(const Rm2LensPriceQuery& aQuery) const;
    // The same without addition and prism, for the standard delivery range.
    std::optional<double> ExpectedLensPrice(const QString& aLensCode,
                                            const Tvyn6Durchmesser& aDurchmesser, double aSph,
                                            double aCyl, int aPriceField = 1) const;
    Rm2LensPriceExplanation ExplainLensPrice(const Rm2LensPriceQuery& aQuery) const;
    std::optional<double> ExpectedCoatingPrice(const QString& aCoatingCode,
                                               const QString& aLensCode,
                                               Tvyn6BeschichtungSphTor aSphTor = bstSphaerisch,
                                               int aPriceField = 1) const;

    // Prescriptions over the lenses of the record for a price table: inside
    // the ranges at group edges, cylinders beyond the cylinder limit, smaller
    // diameters, prisms, and a few that are not deliverable. Deterministic
    // for the seed.
    QList<Rm2LensPriceQuery> SampleLensPriceQueries(int aCount, quint64 aSeed) const;
};
