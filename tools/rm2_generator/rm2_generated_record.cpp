/*
 * Answers questions about a generator's record: lookups by code, decoding of a lens's flat price
 * grid, expected coating and lens prices, and sample prescriptions. ExplainLensPrice does the lens
 * work: it maps the diameter to a main diameter, checks deliverability against the ranges, finds
 * the price groups and reads the grid cell. It then adds cylinder and prism surcharges, which it
 * takes from the built-in coatings through ExpectedCoatingPrice; ExpectedLensPrice only unwraps
 * its answer. SampleLensPriceQueries draws everything from one seeded Rm2Random, so a seed always
 * yields the same queries.
 */
#include "rm2_generator/rm2_generated_record.h"

#include "base/conversions.h"
#include "catalogue_types/refraction_range.h"
#include "rm2_generator/rm2_random.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Tolerance on the cylinder and addition bounds only; the sphere window in RangeHolds is compared
// without it.
constexpr double kTol = 0.001;

template <class T>
const T* FindByCode(const std::vector<T>& aItems, const QString& aCode)
{
    // Binary search, so the items must be sorted by code ignoring case; otherwise an existing code
    // can be missed.
    auto it = std::lower_bound(aItems.begin(), aItems.end(), aCode,
                               [](const T& aItem, const QString& aKey) {
                                   return QString::compare(aItem.Code(), aKey, Qt::CaseInsensitive) < 0;
                               });
    // lower_bound returns the first element not below the key, which is only a hit if its code
    // compares equal.
    if (it != aItems.end() && QString::compare(it->Code(), aCode, Qt::CaseInsensitive) == 0)
        return &*it;
    return nullptr;
}

Tvyn6DurchmesserArray SmallerDiameters(const TRm2DataLensRange& aRange)
{
    Tvyn6DurchmesserArray result;
    // Fills in the diameters that vyn6DurchmesserStufen derives from the main diameter, the
    // smallest diameter and its step.
    vyn6DurchmesserStufen(aRange.dm, aRange.KleinsterDM, aRange.AbstufungZumKleinstenDM, result);
    return result;
}

bool HasSmaller(const TRm2DataLensRange& aRange, const Tvyn6Durchmesser& aDm)
{
    const Tvyn6DurchmesserArray smaller = SmallerDiameters(aRange);
    return std::any_of(smaller.begin(), smaller.end(),
                       [&](const Tvyn6Durchmesser& d) { return d.SameAs(aDm); });
}

// The range holds the refraction (sphere, cylinder >= 0 in plus-cylinder form).
bool RangeHolds(const TRm2DataLensRange& aRange, double aSph, double aCyl, double aAdd,
                bool aHauptschnittInklAdd)
{
    double sph = aSph;
    double cyl = aCyl;
    // Transposes to plus-cylinder form: sph -1, cyl -2 becomes sph -3, cyl 2.
    if (cyl < -kTol) {
        sph += cyl;
        cyl = -cyl;
    }
    if (aHauptschnittInklAdd)
        sph += aAdd;
    // The sphere window moves with the cylinder by CylWirk percent: SphVon -6, CylWirkVon 100 and
    // cyl 2 give a lower bound of -8.
    if (sph < aRange.SphVon - aRange.CylWirkVon / 100.0 * cyl
        || sph > aRange.SphBis - aRange.CylWirkBis / 100.0 * cyl)
        return false;
    // CylVon and CylBis may come in either order, so both are normalised before the check.
    const double cylVon = std::min(aRange.CylVon, aRange.CylBis);
    const double cylBis = std::max(aRange.CylVon, aRange.CylBis);
    return !(cylVon > cyl + kTol || cylBis < cyl - kTol);
}

// The diameter (main or smaller) is deliverable for the refraction.
bool DiameterDeliverable(const Rm2GeneratedLens& aLens, const Tvyn6Durchmesser& aDm, double aSph,
                         double aCyl, double aAdd)
{
    double sph = aSph;
    double cyl = aCyl;
    // Transposing here leaves a cylinder >= 0, so RangeHolds does not flip it a second time.
    if (cyl < 0) {
        sph += cyl;
        cyl = -cyl;
    }
    const QString text = aDm.AsString();
    // Every range counts, whatever its delivery-range index; the first range that holds the
    // refraction and carries the diameter decides.
    for (const TRm2DataLensRange& r : aLens.Ranges) {
        const double addVon = std::min(r.AddVon, r.AddBis);
        const double addBis = std::max(r.AddVon, r.AddBis);
        if (!RangeHolds(r, sph, cyl, aAdd, aLens.Type.HauptschnittInklAdd)
            || aAdd < addVon - kTol || aAdd > addBis + kTol)
            continue;
        // Diameters are matched by their text here, while HasSmaller and IndexOfDiameter use
        // SameAs.
        if (r.dm.AsString() == text)
            return true;
        for (const Tvyn6Durchmesser& d : SmallerDiameters(r))
            if (d.AsString() == text)
                return true;
    }
    return false;
}

// The smallest flagged group not below |aValue| (0.0001 tolerance); -1 when none.
int GroupFor(const QList<int>& aGroups, double aValue)
{
    // Groups are ascending, so the first hit is the smallest; the 0.0001 absorbs floating noise at
    // an edge. With groups {2, 4, 6}, -3.25 gives 4, 0 gives 2, and 6.25 gives -1.
    const double v = std::fabs(aValue) - 0.0001;
    for (const int g : aGroups)
        if (g >= v)
            return g;
    return -1;
}

int IndexOfDiameter(const Tvyn6DurchmesserArray& aList, const Tvyn6Durchmesser& aDm)
{
    for (int i = 0; i < aList.size(); ++i)
        if (aList.at(i).SameAs(aDm))
            return i;
    return -1;
}

} // namespace

// ------------------------------------------------------------------ options

QString Rm2GeneratorOptions::FileName() const
{
    return HerstellerCode + u'-' + HerstellerSubCode + u'-' + Sprachversion + u'-' + Land + u'-'
           + GueltigAb.toString(u"yyyyMMdd"_s) + u'-' + QString::number(Rm2VersionInt(Version))
           + u".zip"_s;
}

// -------------------------------------------------------------------- lens

std::array<qint32, 5> Rm2GeneratedLens::CellUnits(int aLieferbereich, int aDiameter, int aSph,
                                                  int aCyl) const
{
    // Layout of the flat grid: with 2 diameters, 3 sphere groups and 2 cylinder groups, cell (l 1,
    // d 0, s 2, c 1) starts at ((((1*2+0)*3+2)*2+1)*5) = 85 and spans 85..89.
    const std::size_t d = std::size_t(Diameters.size());
    const std::size_t s = std::size_t(SphGroups.size());
    const std::size_t c = std::size_t(CylGroups.size());
    const std::size_t base =
        ((((std::size_t(aLieferbereich) * d + std::size_t(aDiameter)) * s + std::size_t(aSph)) * c
          + std::size_t(aCyl))
         * 5);
    std::array<qint32, 5> r{};
    for (std::size_t i = 0; i < 5; ++i)
        r[i] = PriceUnits.at(base + i);
    return r;
}

// ----------------------------------------------------------------- coating

bool Rm2GeneratedCoating::SphTorEgal() const
{
    // The first ordinary line (no special-price lens) decides for the whole coating; a coating
    // without one counts as egal.
    for (const TRm2DataoptionsPrice& p : Prices)
        if (p.EDVCodeGlas.isEmpty())
            return p.SphTor == bstEgal;
    return true;
}

bool Rm2GeneratedCoating::EinMehrEgal() const
{
    for (const TRm2DataoptionsPrice& p : Prices)
        if (p.EDVCodeGlas.isEmpty())
            return p.EinMehr == bemEgal;
    return true;
}

bool Rm2GeneratedCoating::HasSpecialPrice(const QString& aLensCode) const
{
    return std::any_of(Prices.begin(), Prices.end(), [&](const TRm2DataoptionsPrice& p) {
        // An empty special-price code never matches, even for an empty lens code.
        return !p.EDVCodeGlas.isEmpty()
               && QString::compare(p.EDVCodeGlas, aLensCode, Qt::CaseInsensitive) == 0;
    });
}

// ------------------------------------------------------------------ record

const Rm2GeneratedLens* Rm2GeneratedRecord::Lens(const QString& aCode) const
{
    return FindByCode(Lenses, aCode);
}

const Rm2GeneratedCoating* Rm2GeneratedRecord::Coating(const QString& aCode) const
{
    return FindByCode(Coatings, aCode);
}

int Rm2GeneratedRecord::PriceMultiplier() const
{
    return vyn6PricefieldDecimalsDezimalmultiplikator(Head.PriceFieldDecimals);
}

double Rm2GeneratedRecord::PriceFromUnits(qint32 aUnits) const
{
    // With two decimals the multiplier is 100, so 1999 units give 19.99.
    return double(aUnits) / double(PriceMultiplier());
}

int Rm2GeneratedRecord::OptionsLineCount() const
{
    return int(std::count_if(Coatings.begin(), Coatings.end(),
                             [](const Rm2GeneratedCoating& c) { return !c.Builtin; }));
}

int Rm2GeneratedRecord::ColourCount() const
{
    int n = 0;
    for (const Rm2GeneratedCoating& c : Coatings)
        n += int(c.Colours.size());
    return n;
}

std::optional<double> Rm2GeneratedRecord::ExpectedCoatingPrice(const QString& aCoatingCode,
                                                               const QString& aLensCode,
                                                               Tvyn6BeschichtungSphTor aSphTor,
                                                               int aPriceField) const
{
    const Rm2GeneratedCoating* coating = Coating(aCoatingCode);
    // The range test comes first, so Preisfeldtyp is only indexed with 0..4.
    if (coating == nullptr || aPriceField < 1 || aPriceField > 5
        || Head.Preisfeldtyp[std::size_t(aPriceField - 1)] == pftNichtGefuellt)
        return std::nullopt;
    const std::size_t field = std::size_t(aPriceField - 1);
    // A special-price line wins before the kinds are looked at, and it is found even when the
    // record has no lens with that code.
    if (coating->HasSpecialPrice(aLensCode)) {
        for (const TRm2DataoptionsPrice& p : coating->Prices)
            if (QString::compare(p.EDVCodeGlas, aLensCode, Qt::CaseInsensitive) == 0)
                return p.Preis[field];
    }
    const Rm2GeneratedLens* lens = Lens(aLensCode);
    if (lens == nullptr)
        return std::nullopt;
    // Without egal lines the asked sphere/toric kind is used, and the single/multifocal kind comes
    // from the lens's Einmehrstaerken.
    const Tvyn6BeschichtungSphTor sphTor = coating->SphTorEgal() ? bstEgal : aSphTor;
    const Tvyn6BeschichtungEinMehr einMehr =
        coating->EinMehrEgal() ? bemEgal
                               : vyn6BeschichtungEinMehrFromEinmehrstaerken(lens->Type.EinMehrstaerken);
    // The first ordinary line that matches both kinds and contains the lens's material gives the
    // price.
    for (const TRm2DataoptionsPrice& p : coating->Prices)
        if (p.EDVCodeGlas.isEmpty() && p.SphTor == sphTor && p.EinMehr == einMehr
            && p.MaterialSet.Contains(lens->Type.Material))
            return p.Preis[field];
    return std::nullopt;
}

std::optional<double> Rm2GeneratedRecord::ExpectedLensPrice(const Rm2LensPriceQuery& aQuery) const
{
    const Rm2LensPriceExplanation e = ExplainLensPrice(aQuery);
    // Total already contains the cylinder and prism surcharges.
    if (!e.Priced)
        return std::nullopt;
    return e.Total;
}

std::optional<double> Rm2GeneratedRecord::ExpectedLensPrice(const QString& aLensCode,
                                                            const Tvyn6Durchmesser& aDurchmesser,
                                                            double aSph, double aCyl,
                                                            int aPriceField) const
{
    // Addition, prism and delivery-range index keep the query's defaults of 0.
    Rm2LensPriceQuery q;
    q.LensCode = aLensCode;
    q.Durchmesser = aDurchmesser;
    q.Sph = aSph;
    q.Cyl = aCyl;
    q.PriceField = aPriceField;
    return ExpectedLensPrice(q);
}

Rm2LensPriceExplanation Rm2GeneratedRecord::ExplainLensPrice(const Rm2LensPriceQuery& aQuery) const
{
    // Priced stays false on each early return, and Reason says why.
    Rm2LensPriceExplanation e;
    const Rm2GeneratedLens* lens = Lens(aQuery.LensCode);
    if (lens == nullptr) {
        e.Reason = u"kein Glas mit diesem Code"_s;
        return e;
    }
    if (aQuery.PriceField < 1 || aQuery.PriceField > 5
        || Head.Preisfeldtyp[std::size_t(aQuery.PriceField - 1)] == pftNichtGefuellt) {
        e.Reason = u"Preisfeld nicht belegt"_s;
        return e;
    }
    // lbi is the position in LieferbereichIndexe, which CellUnits needs, not the delivery-range
    // value itself.
    const int lbi = int(lens->LieferbereichIndexe.indexOf(aQuery.Lieferbereichsindex));
    if (lbi < 0) {
        e.Reason = u"keine Preise für diesen Lieferbereich"_s;
        return e;
    }

    // 1. A smaller diameter is priced by the main diameter of its range.
    Tvyn6Durchmesser dm = aQuery.Durchmesser;
    const bool isMain = std::any_of(lens->Ranges.begin(), lens->Ranges.end(),
                                    [&](const TRm2DataLensRange& r) { return r.dm.SameAs(dm); });
    // A diameter that no range has as main diameter is replaced by the main diameter of the first
    // range, in line order, that lists it among its smaller diameters. An unknown diameter stays
    // as asked and later fails the deliverability check.
    if (!isMain) {
        for (const TRm2DataLensRange& r : lens->Ranges)
            if (HasSmaller(r, dm)) {
                dm = r.dm;
                break;
            }
    }
    // Catches an empty diameter in the query.
    if (dm.Dm1() == 0) {
        e.Reason = u"kein Durchmesser"_s;
        return e;
    }
    e.PriceDiameter = dm;

    // 2./3. Deliverable, then the price groups in the list's cylinder form.
    auto groupsFor = [&](double aCyl, int& aSphGroup, int& aCylGroup) {
        // Deliverability is tested with the main diameter chosen above, at the given cylinder.
        if (!DiameterDeliverable(*lens, dm, aQuery.Sph, aCyl, aQuery.Add))
            return false;
        double sph = aQuery.Sph;
        double cyl = aCyl;
        // The groups are defined in the price list's cylinder form, so the refraction is
        // transposed into that form before the lookup.
        if (Head.PreisdefinitionCylinderPlus)
            vynxTransposeToPlusCylinder(sph, cyl);
        else
            vynxTransposeToMinusCylinder(sph, cyl);
        aSphGroup = GroupFor(lens->SphGroups, sph);
        aCylGroup = GroupFor(lens->CylGroups, cyl);
        return aSphGroup >= 0 && aCylGroup >= 0;
    };
    bool found = groupsFor(aQuery.Cyl, e.SphGruppe, e.CylGruppe);

    // 4. Beyond the cylinder groups: priced at the cylinder limit plus a surcharge.
    if (!found && DiameterDeliverable(*lens, dm, aQuery.Sph, aQuery.Cyl, aQuery.Add)) {
        // The limit keeps the cylinder's sign: cyl -5 with ZB 4 prices at -4.
        const double limit = aQuery.Cyl >= 0 ? Head.ZB : -Head.ZB;
        found = groupsFor(limit, e.SphGruppe, e.CylGruppe);
        const double c = std::fabs(aQuery.Cyl);
        // With ZG1 2 and ZG2 4, |cyl| 1.5 gives Z1, 3 gives Z2 and 5 gives Z3.
        e.CylSurchargeCode = c < Head.ZG1 ? u"Z1"_s : (c >= Head.ZG2 ? u"Z3"_s : u"Z2"_s);
        // A missing surcharge price counts as 0; the code and surcharge stay filled in even when
        // the retry finds no group.
        e.CylSurcharge =
            ExpectedCoatingPrice(e.CylSurchargeCode, lens->Code(), bstEgal, aQuery.PriceField)
                .value_or(0);
    }
    if (!found) {
        e.Reason = u"nicht lieferbar oder keine Preisgruppe"_s;
        return e;
    }
    const int d = IndexOfDiameter(lens->Diameters, dm);
    const int s = int(lens->SphGroups.indexOf(e.SphGruppe));
    // s and c cannot be -1, because both groups were taken from these lists.
    const int c = int(lens->CylGroups.indexOf(e.CylGruppe));
    if (d < 0) {
        e.Reason = u"keine Preise für diesen Durchmesser"_s;
        return e;
    }
    const std::array<qint32, 5> units = lens->CellUnits(lbi, d, s, c);
    // PriceField was checked to lie in 1..5, so the index is 0..4.
    e.LensPrice = PriceFromUnits(units[std::size_t(aQuery.PriceField - 1)]);
    e.Priced = true;
    e.Total = e.LensPrice + e.CylSurcharge;

    // 5. Prism surcharge.
    if (!doubZero(aQuery.Prisma) && !lens->Type.PrismaInkl) {
        const double p = aQuery.Prisma;
        const std::array<int, 5> bounds = {Head.PG1, Head.PG2, Head.PG3, Head.PG4, Head.PG5};
        int n = 6;
        // The first bound that is not below the prism picks P1..P5, and above PG5 it is P6: with
        // PG1 1 and PG2 2, a prism of 1.5 gives P2.
        for (int i = 0; i < 5; ++i)
            if (p <= bounds[std::size_t(i)]) {
                n = i + 1;
                break;
            }
        e.PrismSurchargeCode = u"P"_s + QString::number(n);
        // The kind comes from the asked cylinder, and a missing price counts as 0.
        e.PrismSurcharge = ExpectedCoatingPrice(e.PrismSurchargeCode, lens->Code(),
                                                vyn6BeschichtungSphTorFromCylinder(aQuery.Cyl),
                                                aQuery.PriceField)
                               .value_or(0);
        e.Total += e.PrismSurcharge;
    }
    return e;
}

QList<Rm2LensPriceQuery> Rm2GeneratedRecord::SampleLensPriceQueries(int aCount, quint64 aSeed) const
{
    QList<Rm2LensPriceQuery> result;
    if (Lenses.empty())
        return result;
    Rm2Random rnd(aSeed);
    // Draws a multiple of 0.25 between the bounds; the 1e-9 keeps exact quarters from being lost
    // to floating error. For 0.1..0.6 it gives 0.25 or 0.5; when no quarter fits, aLow itself is
    // returned.
    auto quarter = [&](double aLow, double aHigh) {
        const int lo = int(std::ceil(aLow * 4 - 1e-9));
        const int hi = int(std::floor(aHigh * 4 + 1e-9));
        return hi < lo ? aLow : rnd.Range(lo, hi) / 4.0;
    };
    // Defaults to the first field in use, or 1 when none is in use.
    int firstField = 1;
    for (int i = 0; i < 5; ++i)
        if (Head.Preisfeldtyp[std::size_t(i)] != pftNichtGefuellt) {
            firstField = i + 1;
            break;
        }
    for (int k = 0; k < aCount; ++k) {
        const Rm2GeneratedLens& lens = Lenses[std::size_t(rnd.Index(qsizetype(Lenses.size())))];
        const TRm2DataLensRange& r = lens.Ranges.at(rnd.Index(lens.Ranges.size()));
        Rm2LensPriceQuery q;
        q.LensCode = lens.Code();
        q.Lieferbereichsindex = r.LieferbereichIndex;
        q.PriceField = firstField;
        // Each field in use may replace the choice with 30 % chance, so later fields win when
        // several draws hit.
        for (int i = 0; i < 5; ++i)
            if (Head.Preisfeldtyp[std::size_t(i)] != pftNichtGefuellt && rnd.Percent(30))
                q.PriceField = i + 1;
        q.Durchmesser = r.dm;
        const Tvyn6DurchmesserArray smaller = SmallerDiameters(r);
        if (!smaller.isEmpty() && rnd.Percent(50))
            q.Durchmesser = smaller.at(rnd.Index(smaller.size()));
        q.Add = quarter(std::min(r.AddVon, r.AddBis), std::max(r.AddVon, r.AddBis));
        const int kind = rnd.Weighted({60, 15, 15, 10});  // inside, beyond the limit, prism, outside
        // Capping the cylinder at the highest cylinder group keeps ordinary queries inside the
        // grid.
        const int topGroup = lens.CylGroups.isEmpty() ? 0 : lens.CylGroups.last();
        double cyl = quarter(std::min(r.CylVon, r.CylBis), std::min(std::max(r.CylVon, r.CylBis),
                                                                     double(topGroup)));
        // A cylinder beyond the limit is only drawn when the range reaches past ZB.
        if (kind == 1 && std::max(r.CylVon, r.CylBis) > Head.ZB)
            cyl = quarter(Head.ZB + 0.25, std::max(r.CylVon, r.CylBis));
        // Sphere in plus-cylinder form inside the window at that cylinder.
        double low = r.SphVon - r.CylWirkVon / 100.0 * cyl;
        double high = r.SphBis - r.CylWirkBis / 100.0 * cyl;
        if (lens.Type.HauptschnittInklAdd) {
            low -= q.Add;
            high -= q.Add;
        }
        double sph = quarter(low, high);
        // Places the sphere 2 dioptres outside the window, so the query is not deliverable.
        if (kind == 3)
            sph = rnd.Percent(50) ? high + 2 : low - 2;
        // Prisms come in half-dioptre steps from rnd.Range(1, 24) / 2.
        if (kind == 2)
            q.Prisma = rnd.Range(1, 24) / 2.0;
        // Either cylinder form of the same prescription.
        if (cyl > 0 && rnd.Percent(50)) {
            sph += cyl;
            cyl = -cyl;
        }
        q.Sph = sph;
        q.Cyl = cyl;
        result.append(q);
    }
    return result;
}
