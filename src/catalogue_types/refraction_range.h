#pragma once
// Refraction ranges (sphere via the strongest meridian, cylinder, add/deg)
// with their membership and overlap tests, and the cylinder transposition.

#include "catalogue_types/katalog_format.h"

#include <QString>

// A refraction range. Every setter clamps its value: meridian -99..99,
// cylinder -30..30, cylinder parts 0..100 (percent), add/deg and preset
// add/deg 0..30. While the preset flag is set the preset add/deg limits
// replace the own ones everywhere they are read, and SetAddDegFrom/To do
// nothing. A default-constructed range is all zero with the preset flag off.
class TVynxRefractionRange {
public:
    TVynxRefractionRange() = default;

    static TVynxRefractionRange Create(double aMaxMeridianFrom, double aMaxMeridianTo,
                                       double aCylinderFrom, double aCylinderTo,
                                       int aCylinderPartFrom, int aCylinderPartTo,
                                       TVynXAddDegEnum aAddDegUsage, double aAddDegFrom,
                                       double aAddDegTo, bool aAddDegVorgabeVerwenden,
                                       double aAddDegVorgabeFrom, double aAddDegVorgabeTo);
    void SetData(double aMaxMeridianFrom, double aMaxMeridianTo, double aCylinderFrom,
                 double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo,
                 TVynXAddDegEnum aAddDegUsage, double aAddDegFrom, double aAddDegTo,
                 bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom, double aAddDegVorgabeTo);
    void SetDataAddVorgabe(bool aAddDegVorgabeVerwenden, double aAddDegVorgabeFrom,
                           double aAddDegVorgabeTo);
    // Takes every field of aRefractionRange but keeps its own add/deg usage,
    // preset flag and preset limits, and its own former effective add/deg limits.
    void AssignKeepAddDeg(const TVynxRefractionRange& aRefractionRange);
    // All limits and parts 0, usage adAdd, preset flag set.
    void Clear();
    // Swaps From and To of every pair where From is above To.
    void OrderFromTo();

    // --- fields ---
    double MaxMeridianFrom() const { return FMaxMeridianFrom; }
    double MaxMeridianTo() const { return FMaxMeridianTo; }
    double CylinderFrom() const { return FCylinderFrom; }
    double CylinderTo() const { return FCylinderTo; }
    int CylinderPartFrom() const { return FCylinderPartFrom; }
    int CylinderPartTo() const { return FCylinderPartTo; }
    TVynXAddDegEnum AddDegUsage() const { return fAddDegUsage; }
    bool RefractionRangeAddDegVorgabeVerwenden() const { return FRefractionRangeAddDegVorgabeVerwenden; }
    double RefractionRangeAddDegVorgabeFrom() const { return FRefractionRangeAddDegVorgabeFrom; }
    double RefractionRangeAddDegVorgabeTo() const { return FRefractionRangeAddDegVorgabeTo; }
    // Effective add/deg limits (the preset ones while the preset flag is set).
    double GetAddDegFrom() const;
    double GetAddDegTo() const;
    // The own add/deg limits as stored, whatever the preset flag says.
    double StoredAddDegFrom() const { return FAddDegFrom; }
    double StoredAddDegTo() const { return FAddDegTo; }

    void SetMaxMeridianFrom(double aValue);
    void SetMaxMeridianTo(double aValue);
    void SetCylinderFrom(double aValue);
    void SetCylinderTo(double aValue);
    void SetCylinderPartFrom(int aValue);
    void SetCylinderPartTo(int aValue);
    void SetAddDegFrom(double aValue);
    void SetAddDegTo(double aValue);
    void SetAddDegUsage(TVynXAddDegEnum aValue) { fAddDegUsage = aValue; }
    void SetRefractionRangeAddDegVorgabeVerwenden(bool aValue)
    {
        FRefractionRangeAddDegVorgabeVerwenden = aValue;
    }
    void SetRefractionRangeAddDegVorgabeFrom(double aValue);
    void SetRefractionRangeAddDegVorgabeTo(double aValue);

    // --- tests with explicit limits ---
    // aSph - aCylPart * acyl / 100.
    static double MeridianUsingCylinderPart(double aSph, double acyl, int aCylPart);
    static bool InCylRange(double acyl, double aCylinderFrom, double aCylinderTo);
    static bool InSphRange(double aSph, double acyl, double aMaxMeridianFrom, int aCylinderPartFrom,
                           double aMaxMeridianTo, int aCylinderPartTo);
    // The cylinder as given, else transposed (-acyl in range), else false.
    static bool InRange(double aSph, double acyl, double aMaxMeridianFrom, double aMaxMeridianTo,
                        double aCylinderFrom, double aCylinderTo, int aCylinderPartFrom,
                        int aCylinderPartTo);
    // Plus aAddDegFrom <= aAddDeg <= aAddDegTo (limits not swapped).
    static bool InRange(double aSph, double acyl, double aAddDeg, double aMaxMeridianFrom,
                        double aMaxMeridianTo, double aCylinderFrom, double aCylinderTo,
                        int aCylinderPartFrom, int aCylinderPartTo, double aAddDegFrom,
                        double aAddDegTo);
    static bool RangeInCylRange(double aCylinderFrom1, double aCylinderTo1, double aCylinderFrom2,
                                double aCylinderTo2);
    static bool RangeInSphRange(double aSphFrom, double aSphTo, double acyl,
                                double aMaxMeridianFrom, int aCylinderPartFrom,
                                double aMaxMeridianTo, int aCylinderPartTo);
    static bool RangeInRange(double aSphFrom, double aSphTo, double aCylFrom, double aCylTo,
                             double aMaxMeridianFrom, double aMaxMeridianTo, double aCylinderFrom,
                             double aCylinderTo, int aCylinderPartFrom, int aCylinderPartTo);
    // Clears aRange and sets the limits whose sphere/cylinder rectangle is the given one.
    static void FitRangeToValueRect(double aValueRectSphFrom, double aValueRectSphTo,
                                    double aValueRectCylinderFrom, double aValueRectCylinderTo,
                                    int aCylinderPartFrom, int aCylinderPartTo,
                                    TVynxRefractionRange& aRange);

    // --- the same tests on the own limits ---
    bool InRange(double aSph, double acyl) const;
    // Dispatches on aAddDegUsage to InRangeAdd / InRangeDeg.
    bool InRange(double aSph, double acyl, double aAddDeg, TVynXAddDegEnum aAddDegUsage) const;
    // Raise "Degression statt Addition vorhanden" / "Addition statt Degression
    // vorhanden" when the range holds the other kind.
    bool InRangeAdd(double aSphFar, double acyl, double aAdd) const;
    bool InRangeDeg(double aSphNear, double acyl, double aDeg) const;
    bool RangeInSphRange(double aSphFrom, double aSphTo, double acyl) const;
    bool RangeInCylRange(double aCylFrom, double aCylTo) const;
    bool RangeInRange(double aSphFrom, double aSphTo, double aCylFrom, double aCylTo) const;
    void FitRangeToValueRect(double aValueRectSphFrom, double aValueRectSphTo,
                             double aValueRectCylinderFrom, double aValueRectCylinderTo,
                             int aCylinderPartFrom, int aCylinderPartTo);
    double MaxMeridianFrom_UsingCylRange() const;
    double MaxMeridianTo_UsingCylRange() const;
    // Key text, e.g. "-10000X6000X-4000X0X0X100X750X3500".
    QString UniqueId() const;

    bool operator==(const TVynxRefractionRange&) const = default;

private:
    double FMaxMeridianFrom = 0;
    double FMaxMeridianTo = 0;
    double FCylinderFrom = 0;
    double FCylinderTo = 0;
    int FCylinderPartTo = 0;
    int FCylinderPartFrom = 0;
    double FAddDegTo = 0;
    double FAddDegFrom = 0;
    TVynXAddDegEnum fAddDegUsage = adAdd;
    bool FRefractionRangeAddDegVorgabeVerwenden = false;
    double FRefractionRangeAddDegVorgabeTo = 0;
    double FRefractionRangeAddDegVorgabeFrom = 0;
};

// Cylinder transposition on a sphere/cylinder pair (axis in degrees).
// To plus: a negative cylinder becomes positive (sphere + cylinder, cylinder
// negated, axis + 90 taken below 180); to minus the same for a positive
// cylinder; vynxTransposeCylinder flips the sign of any cylinder with
// |cylinder| > 1E-12.
void vynxTransposeToPlusCylinder(double& aSph, double& aCyl, double& aAxis);
void vynxTransposeToPlusCylinder(double& aSph, double& aCyl);
void vynxTransposeToMinusCylinder(double& aSph, double& aCyl, double& aAxis);
void vynxTransposeToMinusCylinder(double& aSph, double& aCyl);
void vynxTransposeCylinder(double& aSph, double& aCyl, double& aAxis);
void vynxTransposeCylinder(double& aSph, double& aCyl);
