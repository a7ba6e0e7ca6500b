/*
 * Describes a lens availability range by maximum-meridian, cylinder, cylinder-part and
 * addition/degression limits, and tests refractions and refraction ranges against it. Setters
 * clamp each value into its allowed span, and OrderFromTo is then called to keep each from/to pair
 * in order. A preset flag switches the effective add/deg limits between the stored values and the
 * preset values; while the flag is set, the add/deg setters do nothing. Sphere limits depend on
 * the cylinder through the cylinder part (a percentage), and a cylinder of the other sign is
 * tested after transposition. Free functions transpose sphere, cylinder and axis between plus- and
 * minus-cylinder form.
 */
#include "catalogue_types/refraction_range.h"

#include "base/conversions.h"
#include "base/exceptions.h"

#include <algorithm>
#include <cmath>

namespace {

// The lower limit must not exceed the upper one for std::clamp; every call here passes fixed
// limits with low < high.
double Clamp(double aValue, double aLow, double aHigh)
{
    return std::clamp(aValue, aLow, aHigh);
}

int ClampInt(int aValue, int aLow, int aHigh)
{
    return std::clamp(aValue, aLow, aHigh);
}

// Nearest integer, a half to the even neighbour.
QString RoundedKeyPart(double aValue)
{
    // Used for id keys after scaling by 1000. For example, a meridian of -2.25 becomes "-2250".
    return QString::number(static_cast<qint64>(std::nearbyint(aValue)));
}

} // namespace

TVynxRefractionRange TVynxRefractionRange::Create(double aMaxMeridianFrom, double aMaxMeridianTo,
                                                  double aCylinderFrom, double aCylinderTo,
                                                  int aCylinderPartFrom, int aCylinderPartTo,
                                                  TVynXAddDegEnum aAddDegUsage, double aAddDegFrom,
                                                  double aAddDegTo, bool aAddDegVorgabeVerwenden,
                                                  double aAddDegVorgabeFrom, double aAddDegVorgabeTo)
{
    // A new range starts with the preset flag off, so it takes the add/deg limits.
    TVynxRefractionRange r;
    // Goes through the clamping setters, and SetData finishes with OrderFromTo, so swapped or
    // out-of-range arguments still give a consistent range.
    r.SetData(aMaxMeridianFrom, aMaxMeridianTo, aCylinderFrom, aCylinderTo, aCylinderPartFrom,
              aCylinderPartTo, aAddDegUsage, aAddDegFrom, aAddDegTo, aAddDegVorgabeVerwenden,
              aAddDegVorgabeFrom, aAddDegVorgabeTo);
    return r;
}

void TVynxRefractionRange::SetData(double aMaxMeridianFrom, double aMaxMeridianTo,
                                   double aCylinderFrom, double aCylinderTo, int aCylinderPartFrom,
                                   int aCylinderPartTo, TVynXAddDegEnum aAddDegUsage,
                                   double aAddDegFrom, double aAddDegTo,
                                   bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom,
                                   double aAddDegVorgabeTo)
{
    // Each setter clamps its value: meridians to -99..99, cylinders to -30..30, and parts to
    // 0..100.
    SetMaxMeridianFrom(aMaxMeridianFrom);
    SetMaxMeridianTo(aMaxMeridianTo);
    SetCylinderFrom(aCylinderFrom);
    SetCylinderTo(aCylinderTo);
    SetCylinderPartFrom(aCylinderPartFrom);
    SetCylinderPartTo(aCylinderPartTo);
    fAddDegUsage = aAddDegUsage;
    // Under the preset flag the record holds before this call.
    SetAddDegFrom(aAddDegFrom);
    SetAddDegTo(aAddDegTo);
    // The flag is set only after the add/deg setters above have run, so it affects later add/deg
    // writes but not this call's.
    FRefractionRangeAddDegVorgabeVerwenden = aAddDegVorgabeVerwenden;
    SetRefractionRangeAddDegVorgabeFrom(aAddDegVorgabeFrom);
    SetRefractionRangeAddDegVorgabeTo(aAddDegVorgabeTo);
    // Runs last, after every clamp, so each pair is ordered in its final, clamped form.
    OrderFromTo();
}

void TVynxRefractionRange::SetDataAddVorgabe(bool aAddDegVorgabeVerwenden,
                                             double aAddDegVorgabeFrom, double aAddDegVorgabeTo)
{
    // Sets only the preset flag and limits, but OrderFromTo then reorders every pair of the range.
    FRefractionRangeAddDegVorgabeVerwenden = aAddDegVorgabeVerwenden;
    SetRefractionRangeAddDegVorgabeFrom(aAddDegVorgabeFrom);
    SetRefractionRangeAddDegVorgabeTo(aAddDegVorgabeTo);
    OrderFromTo();
}

void TVynxRefractionRange::AssignKeepAddDeg(const TVynxRefractionRange& aRefractionRange)
{
    // Saves the effective add/deg limits (the preset ones if the own flag is set), together with
    // the usage, flag and preset values that are restored after the copy.
    const TVynXAddDegEnum ownUsage = fAddDegUsage;
    const bool ownFlag = FRefractionRangeAddDegVorgabeVerwenden;
    const double ownPresetFrom = FRefractionRangeAddDegVorgabeFrom;
    const double ownPresetTo = FRefractionRangeAddDegVorgabeTo;
    const double ownAddDegFrom = GetAddDegFrom();
    const double ownAddDegTo = GetAddDegTo();

    *this = aRefractionRange;
    // Set while the taken-over preset flag is in force.
    SetAddDegFrom(ownAddDegFrom);
    // Written only if the copied flag is off. Otherwise the stored add/deg limits keep the values
    // copied from aRefractionRange.
    SetAddDegTo(ownAddDegTo);

    // Restoring these only after the setters matters: restoring the flag first would make the
    // setters obey this object's flag instead of the copied one.
    fAddDegUsage = ownUsage;
    FRefractionRangeAddDegVorgabeVerwenden = ownFlag;
    FRefractionRangeAddDegVorgabeFrom = ownPresetFrom;
    FRefractionRangeAddDegVorgabeTo = ownPresetTo;
}

// Unlike a default-constructed record, a cleared one has the preset flag on. So GetAddDegFrom/To
// return the preset limits, and SetAddDegFrom/To do nothing until the flag is turned off.
void TVynxRefractionRange::Clear()
{
    *this = TVynxRefractionRange();
    fAddDegUsage = adAdd;
    FRefractionRangeAddDegVorgabeVerwenden = true;
}

void TVynxRefractionRange::OrderFromTo()
{
    // Uses OrderDoubles/OrderIntegers on each from/to pair, including both the stored and the
    // preset add/deg limits.
    OrderDoubles(FMaxMeridianFrom, FMaxMeridianTo);
    OrderDoubles(FCylinderFrom, FCylinderTo);
    OrderIntegers(FCylinderPartFrom, FCylinderPartTo);
    OrderDoubles(FAddDegFrom, FAddDegTo);
    OrderDoubles(FRefractionRangeAddDegVorgabeFrom, FRefractionRangeAddDegVorgabeTo);
}

double TVynxRefractionRange::GetAddDegFrom() const
{
    // The preset limit replaces the stored one whenever the flag is on. All add/deg tests and
    // UniqueId read through these getters.
    return FRefractionRangeAddDegVorgabeVerwenden ? FRefractionRangeAddDegVorgabeFrom : FAddDegFrom;
}

double TVynxRefractionRange::GetAddDegTo() const
{
    return FRefractionRangeAddDegVorgabeVerwenden ? FRefractionRangeAddDegVorgabeTo : FAddDegTo;
}

// The cylinder part is a percentage, so 0..100 keeps the cylinder share between none and all of
// it.
void TVynxRefractionRange::SetMaxMeridianFrom(double aValue) { FMaxMeridianFrom = Clamp(aValue, -99, 99); }
void TVynxRefractionRange::SetMaxMeridianTo(double aValue) { FMaxMeridianTo = Clamp(aValue, -99, 99); }
void TVynxRefractionRange::SetCylinderFrom(double aValue) { FCylinderFrom = Clamp(aValue, -30, 30); }
void TVynxRefractionRange::SetCylinderTo(double aValue) { FCylinderTo = Clamp(aValue, -30, 30); }
void TVynxRefractionRange::SetCylinderPartFrom(int aValue) { FCylinderPartFrom = ClampInt(aValue, 0, 100); }
void TVynxRefractionRange::SetCylinderPartTo(int aValue) { FCylinderPartTo = ClampInt(aValue, 0, 100); }

void TVynxRefractionRange::SetAddDegFrom(double aValue)
{
    // Silently ignored while the preset flag is on, so the value is lost rather than deferred.
    if (!FRefractionRangeAddDegVorgabeVerwenden)
        FAddDegFrom = Clamp(aValue, 0, 30);
}

void TVynxRefractionRange::SetAddDegTo(double aValue)
{
    if (!FRefractionRangeAddDegVorgabeVerwenden)
        FAddDegTo = Clamp(aValue, 0, 30);
}

void TVynxRefractionRange::SetRefractionRangeAddDegVorgabeFrom(double aValue)
{
    FRefractionRangeAddDegVorgabeFrom = Clamp(aValue, 0, 30);
}

void TVynxRefractionRange::SetRefractionRangeAddDegVorgabeTo(double aValue)
{
    FRefractionRangeAddDegVorgabeTo = Clamp(aValue, 0, 30);
}

// ---- tests with explicit limits ----

double TVynxRefractionRange::MeridianUsingCylinderPart(double aSph, double acyl, int aCylPart)
{
    // Shifts the meridian by the given percentage of the cylinder. For example, sph 4, cyl -2 and
    // part 50 give 4 - 50 * (-2) / 100 = 5.
    return aSph - aCylPart * acyl / 100;
}

bool TVynxRefractionRange::InCylRange(double acyl, double aCylinderFrom, double aCylinderTo)
{
    return IsBetween(acyl, aCylinderFrom, aCylinderTo);
}

bool TVynxRefractionRange::InSphRange(double aSph, double acyl, double aMaxMeridianFrom,
                                      int aCylinderPartFrom, double aMaxMeridianTo,
                                      int aCylinderPartTo)
{
    // The sphere limits are adjusted for this cylinder before the comparison, so the same sphere
    // can pass at one cylinder and fail at another.
    return IsBetween(aSph, MeridianUsingCylinderPart(aMaxMeridianFrom, acyl, aCylinderPartFrom),
                     MeridianUsingCylinderPart(aMaxMeridianTo, acyl, aCylinderPartTo));
}

bool TVynxRefractionRange::InRange(double aSph, double acyl, double aMaxMeridianFrom,
                                   double aMaxMeridianTo, double aCylinderFrom, double aCylinderTo,
                                   int aCylinderPartFrom, int aCylinderPartTo)
{
    // A cylinder inside the limits is tested as given. The sign-flipped cylinder is tried only
    // when this test fails.
    if (InCylRange(acyl, aCylinderFrom, aCylinderTo))
        return InSphRange(aSph, acyl, aMaxMeridianFrom, aCylinderPartFrom, aMaxMeridianTo,
                          aCylinderPartTo);
    // For example, with cylinder limits 0..4, sph -1 and cyl -2 fail as given. Transposing gives
    // sph -3 and cyl 2, which are then tested against the sphere limits.
    if (InCylRange(-acyl, aCylinderFrom, aCylinderTo)) {
        double sph = aSph;
        double cyl = acyl;
        vynxTransposeCylinder(sph, cyl);
        return InSphRange(sph, cyl, aMaxMeridianFrom, aCylinderPartFrom, aMaxMeridianTo,
                          aCylinderPartTo);
    }
    return false;
}

bool TVynxRefractionRange::InRange(double aSph, double acyl, double aAddDeg,
                                   double aMaxMeridianFrom, double aMaxMeridianTo,
                                   double aCylinderFrom, double aCylinderTo, int aCylinderPartFrom,
                                   int aCylinderPartTo, double aAddDegFrom, double aAddDegTo)
{
    // Requires the refraction test and aAddDegFrom <= aAddDeg <= aAddDegTo, with both add/deg ends
    // included.
    return InRange(aSph, acyl, aMaxMeridianFrom, aMaxMeridianTo, aCylinderFrom, aCylinderTo,
                   aCylinderPartFrom, aCylinderPartTo)
           && aAddDegFrom <= aAddDeg && aAddDeg <= aAddDegTo;
}

// Tests whether the cylinder ranges overlap at all, not whether one contains the other.
bool TVynxRefractionRange::RangeInCylRange(double aCylinderFrom1, double aCylinderTo1,
                                           double aCylinderFrom2, double aCylinderTo2)
{
    return RangesOverlap(aCylinderFrom1, aCylinderTo1, aCylinderFrom2, aCylinderTo2);
}

bool TVynxRefractionRange::RangeInSphRange(double aSphFrom, double aSphTo, double acyl,
                                           double aMaxMeridianFrom, int aCylinderPartFrom,
                                           double aMaxMeridianTo, int aCylinderPartTo)
{
    // The meridian limits are shifted by the cylinder part at this one cylinder value, then tested
    // for overlap with the sphere range.
    return RangesOverlap(aSphFrom, aSphTo,
                         MeridianUsingCylinderPart(aMaxMeridianFrom, acyl, aCylinderPartFrom),
                         MeridianUsingCylinderPart(aMaxMeridianTo, acyl, aCylinderPartTo));
}

bool TVynxRefractionRange::RangeInRange(double aSphFrom, double aSphTo, double aCylFrom,
                                        double aCylTo, double aMaxMeridianFrom,
                                        double aMaxMeridianTo, double aCylinderFrom,
                                        double aCylinderTo, int aCylinderPartFrom,
                                        int aCylinderPartTo)
{
    // Without cylinder overlap, the sphere test is skipped.
    if (!RangeInCylRange(aCylFrom, aCylTo, aCylinderFrom, aCylinderTo))
        return false;
    // Sphere overlap is tested at four cylinder values only: both ends of the given cylinder range
    // and both ends of the own one. The first hit returns true.
    for (double cyl : {aCylFrom, aCylTo, aCylinderFrom, aCylinderTo})
        if (RangeInSphRange(aSphFrom, aSphTo, cyl, aMaxMeridianFrom, aCylinderPartFrom,
                            aMaxMeridianTo, aCylinderPartTo))
            return true;
    return false;
}

void TVynxRefractionRange::FitRangeToValueRect(double aValueRectSphFrom, double aValueRectSphTo,
                                               double aValueRectCylinderFrom,
                                               double aValueRectCylinderTo, int aCylinderPartFrom,
                                               int aCylinderPartTo, TVynxRefractionRange& aRange)
{
    // Starts from a cleared range, so the preset flag is on and the add/deg limits are the preset
    // ones. No OrderFromTo follows.
    aRange.Clear();
    // Chosen so that MaxMeridianFrom_UsingCylRange gives back aValueRectSphFrom. For example,
    // sphFrom -4, cylTo 2 and partFrom 50 store -3, and -3 - 50 * 2 / 100 = -4 (when no clamp
    // applies).
    aRange.SetMaxMeridianFrom(aValueRectSphFrom + aCylinderPartFrom * aValueRectCylinderTo / 100);
    // The To limit pairs with the cylinder From, the same pairing MaxMeridianTo_UsingCylRange
    // undoes.
    aRange.SetMaxMeridianTo(aValueRectSphTo + aCylinderPartTo * aValueRectCylinderFrom / 100);
    aRange.SetCylinderFrom(aValueRectCylinderFrom);
    aRange.SetCylinderTo(aValueRectCylinderTo);
    aRange.SetCylinderPartFrom(aCylinderPartFrom);
    aRange.SetCylinderPartTo(aCylinderPartTo);
}

// ---- tests on the own limits ----

bool TVynxRefractionRange::InRange(double aSph, double acyl) const
{
    return InRange(aSph, acyl, FMaxMeridianFrom, FMaxMeridianTo, FCylinderFrom, FCylinderTo,
                   FCylinderPartFrom, FCylinderPartTo);
}

bool TVynxRefractionRange::InRange(double aSph, double acyl, double aAddDeg,
                                   TVynXAddDegEnum aAddDegUsage) const
{
    // The caller's aAddDegUsage selects the test. If it differs from the range's own usage, the
    // chosen test raises.
    switch (aAddDegUsage) {
    case adAdd:
        return InRangeAdd(aSph, acyl, aAddDeg);
    case adDeg:
        return InRangeDeg(aSph, acyl, aAddDeg);
    }
    RaiseUnhandledCaseItem(QStringLiteral("TVynxRefractionRange.InRange"), QStringLiteral("aAddDegUsage"));
}

bool TVynxRefractionRange::InRangeAdd(double aSphFar, double acyl, double aAdd) const
{
    // Raises instead of returning false when the range holds degressions.
    if (fAddDegUsage != adAdd)
        RaiseKvException(QStringLiteral("TVynxRefractionRange.InRangeAdd"),
                         QStringLiteral("Degression statt Addition vorhanden"));
    return InRange(aSphFar, acyl, aAdd, FMaxMeridianFrom, FMaxMeridianTo, FCylinderFrom,
                   FCylinderTo, FCylinderPartFrom, FCylinderPartTo, GetAddDegFrom(),
                   GetAddDegTo());
}

bool TVynxRefractionRange::InRangeDeg(double aSphNear, double acyl, double aDeg) const
{
    if (fAddDegUsage != adDeg)
        RaiseKvException(QStringLiteral("TVynxRefractionRange.InRangeDeg"),
                         QStringLiteral("Addition statt Degression vorhanden"));
    // The near sphere is turned into the far sphere before testing. For example, near 1.0 with
    // degression 1.5 is tested as -0.5, while the degression itself is checked against the add/deg
    // limits.
    return InRange(aSphNear - aDeg, acyl, aDeg, FMaxMeridianFrom, FMaxMeridianTo, FCylinderFrom,
                   FCylinderTo, FCylinderPartFrom, FCylinderPartTo, GetAddDegFrom(),
                   GetAddDegTo());
}

bool TVynxRefractionRange::RangeInSphRange(double aSphFrom, double aSphTo, double acyl) const
{
    return RangeInSphRange(aSphFrom, aSphTo, acyl, FMaxMeridianFrom, FCylinderPartFrom,
                           FMaxMeridianTo, FCylinderPartTo);
}

bool TVynxRefractionRange::RangeInCylRange(double aCylFrom, double aCylTo) const
{
    return RangeInCylRange(aCylFrom, aCylTo, FCylinderFrom, FCylinderTo);
}

bool TVynxRefractionRange::RangeInRange(double aSphFrom, double aSphTo, double aCylFrom,
                                        double aCylTo) const
{
    return RangeInRange(aSphFrom, aSphTo, aCylFrom, aCylTo, FMaxMeridianFrom, FMaxMeridianTo,
                        FCylinderFrom, FCylinderTo, FCylinderPartFrom, FCylinderPartTo);
}

void TVynxRefractionRange::FitRangeToValueRect(double aValueRectSphFrom, double aValueRectSphTo,
                                               double aValueRectCylinderFrom,
                                               double aValueRectCylinderTo, int aCylinderPartFrom,
                                               int aCylinderPartTo)
{
    FitRangeToValueRect(aValueRectSphFrom, aValueRectSphTo, aValueRectCylinderFrom,
                        aValueRectCylinderTo, aCylinderPartFrom, aCylinderPartTo, *this);
}

double TVynxRefractionRange::MaxMeridianFrom_UsingCylRange() const
{
    // Subtracts the part of the upper cylinder limit. This inverts the formula FitRangeToValueRect
    // uses for the From limit.
    return FMaxMeridianFrom - FCylinderPartFrom * FCylinderTo / 100;
}

double TVynxRefractionRange::MaxMeridianTo_UsingCylRange() const
{
    return FMaxMeridianTo - FCylinderPartTo * FCylinderFrom / 100;
}

QString TVynxRefractionRange::UniqueId() const
{
    const QString x = QStringLiteral("X");
    // Joins the limits with "X", with dioptre values scaled by 1000 and rounded. The add/deg parts
    // are the effective ones, so the id changes with the preset flag, but not with fAddDegUsage.
    // Example: "-2250X4000X0X2000X50X50X750X3000".
    return RoundedKeyPart(FMaxMeridianFrom * 1000) + x + RoundedKeyPart(FMaxMeridianTo * 1000) + x
           + RoundedKeyPart(FCylinderFrom * 1000) + x + RoundedKeyPart(FCylinderTo * 1000) + x
           + QString::number(FCylinderPartFrom) + x + QString::number(FCylinderPartTo) + x
           + RoundedKeyPart(GetAddDegFrom() * 1000) + x + RoundedKeyPart(GetAddDegTo() * 1000);
}

// ---- transposition ----

namespace {
void Transpose(double& aSph, double& aCyl, double& aAxis)
{
    // The sphere takes up the cylinder and the cylinder changes sign. For example, sph -1 and cyl
    // -2 give sph -3 and cyl 2.
    aSph = aSph + aCyl;
    aCyl = -aCyl;
    // Turns the axis by 90, and one subtraction of 180 brings it back. For example, axis 100 gives
    // 190, which becomes 10.
    aAxis = aAxis + 90;
    if (aAxis >= 180)
        aAxis = aAxis - 180;
}
} // namespace

void vynxTransposeToPlusCylinder(double& aSph, double& aCyl, double& aAxis)
{
    // Only a negative cylinder is transposed; zero or a plus cylinder is left as it is.
    if (aCyl < 0)
        Transpose(aSph, aCyl, aAxis);
}

void vynxTransposeToPlusCylinder(double& aSph, double& aCyl)
{
    // A dummy axis, so the two-argument forms change only sphere and cylinder.
    double axis = 0;
    vynxTransposeToPlusCylinder(aSph, aCyl, axis);
}

void vynxTransposeToMinusCylinder(double& aSph, double& aCyl, double& aAxis)
{
    if (aCyl > 0)
        Transpose(aSph, aCyl, aAxis);
}

void vynxTransposeToMinusCylinder(double& aSph, double& aCyl)
{
    double axis = 0;
    vynxTransposeToMinusCylinder(aSph, aCyl, axis);
}

void vynxTransposeCylinder(double& aSph, double& aCyl, double& aAxis)
{
    // A cylinder within 1E-12 of zero is treated as none and nothing changes. Any other cylinder
    // always flips its sign.
    if (std::abs(aCyl) <= 1E-12)
        return;
    if (aCyl > 0)
        vynxTransposeToMinusCylinder(aSph, aCyl, aAxis);
    else
        vynxTransposeToPlusCylinder(aSph, aCyl, aAxis);
}

void vynxTransposeCylinder(double& aSph, double& aCyl)
{
    double axis = 0;
    vynxTransposeCylinder(aSph, aCyl, axis);
}
