#pragma once
// A lens diameter: physical diameter dm1 and optical diameter dm2 in whole
// millimetres (0..99, 0 = none) and the elliptic flag, with its display form
// ("70", "70/75", "70E", "70/75E"), its 5-character RM2 column form ("70   ",
// "7075E") and a tolerant universal form that accepts either.

#include <QList>
#include <QString>

enum TDurchmesserZentration : quint8 { dmzZentriert, dmzDeZentriert };

class Tvyn6Durchmesser {
public:
    Tvyn6Durchmesser() = default;

    // dm1 and dm2 through the checking setters, then the flag.
    static Tvyn6Durchmesser Create(int aDm1, int aDm2, bool aElliptisch);
    void Init(int aDm1, int aDm2, bool aElliptisch);
    // From the display form (SetAsString).
    static Tvyn6Durchmesser Create(const QString& aDmStr);
    // The display form with out-of-range diameters brought into range
    // ("120/95" gives 99/95; a text of more than 6 characters stays invalid).
    static Tvyn6Durchmesser CreateAndEnsureDmRange(const QString& aDmStr);
    static Tvyn6Durchmesser CreateAndEnsureDmRange(const QString& aDmStr,
                                                   const QString& aDebugExceptionInfo);
    static Tvyn6Durchmesser CreateFromRm2Str(const QString& aRm2Str);
    static Tvyn6Durchmesser CreateFromRm2Str(QStringView aRm2Str);
    static Tvyn6Durchmesser CreateFromUniversalString(const QString& aValue);
    static Tvyn6Durchmesser Cleared() { return Tvyn6Durchmesser(); }

    // All fields 0 and false; the range flag is left alone.
    void Clear();
    // dm1 = 0 and dm2 = 0.
    bool IsEmpty() const;

    // Checking accessors: a value outside 0..99 raises
    // EkvArgumentOutOfRangeException under "Tvyn6Durchmesser.CheckDMValue"
    // and leaves the diameter as it was (setters first bring it into range
    // while the range flag is set).
    int Dm1() const { return fdm1; }
    int Dm2() const { return fdm2; }
    int GetDm1() const { return Dm1(); }
    int GetDm2() const { return Dm2(); }
    void SetDm1(int aValue);
    void SetDm2(int aValue);
    bool Elliptisch() const { return felliptisch; }
    void SetElliptisch(bool aValue) { felliptisch = aValue; }

    // Display form.
    QString AsString() const;
    // An empty or invalid text leaves the diameter empty; a single diameter
    // that is no number raises the conversion error; a diameter above 99
    // raises unless the range flag is set.
    void SetAsString(const QString& aValue);
    // Valid text: SetAsString, true; else Clear, false.
    bool TrySetAsString(const QString& aValue);
    // RM2 column form.
    QString AsRm2String() const;
    void SetAsRm2String(const QString& aValue);
    void SetAsRm2String(QStringView aValue);
    // Display or column form by length; never raises (a failure leaves the
    // diameter empty).
    void SetAsUniversalString(const QString& aValue);

    static QString StringToRM2String(const QString& aDmStr);
    static QString RM2StringToString(const QString& aRm2Str);

    // Empty is valid; other characters than "/", digits, "E", "e" or more
    // than 6 characters are invalid; with aRaiseOnError an invalid text
    // raises under aFunctionName.
    static bool DiameterStringIsValid(const QString& aValue, bool aRaiseOnError,
                                      const QString& aFunctionName);
    static bool DiameterStringIsValid(const QString& aValue);

    QString Dm1Str() const;        // "0" for none
    QString Dm2Str() const;        // empty when 0
    QString ElliptischStr() const; // "E" or empty
    // "70/75 Stufe 5mm"; empty for step 0.
    QString AsStufenString(int aStufe) const;

    // dm2 - dm1 when dm2 > 0, else 0.
    int DiameterDiff() const;
    double Dezentration() const;
    bool IsDezentriert() const;
    TDurchmesserZentration Zentration() const;

    bool SameAs(const Tvyn6Durchmesser& aDm) const { return SameValues(*this, aDm); }
    // dm1, dm2 and the elliptic flag equal (the range flag is ignored).
    static bool SameValues(const Tvyn6Durchmesser& aA, const Tvyn6Durchmesser& aB);
    bool operator==(const Tvyn6Durchmesser& aOther) const { return SameValues(*this, aOther); }
    bool operator!=(const Tvyn6Durchmesser& aOther) const { return !SameValues(*this, aOther); }

    // Same decentration as aMaxDiameter and aMinDiameter <= dm1 <= dm1 of aMaxDiameter.
    static bool InDiameterRange(const Tvyn6Durchmesser& aTestValue,
                                const Tvyn6Durchmesser& aMaxDiameter, int aMinDiameter);

private:
    static void CheckDMValue(int aValue);
    int EnsuredValue(int aValue) const;

    // 0..99 each: a value outside raises before it is stored.
    quint8 fdm1 = 0;
    quint8 fdm2 = 0;
    bool felliptisch = false;
    bool fEnsureRangeOnSet = false;  // while out-of-range values are brought into range
};

using Tvyn6DurchmesserArray = QList<Tvyn6Durchmesser>;

// Appends to aArray the smaller diameters in which a lens is also available:
// aDm.dm1 less aAbstufung, less 2 x aAbstufung, ... down to aKleinsterDM.dm1,
// each with the optical diameter shifted alike. aDm itself is not appended,
// the array is not cleared; nothing for aAbstufung <= 0.
void vyn6DurchmesserStufen(const Tvyn6Durchmesser& aDm, const Tvyn6Durchmesser& aKleinsterDM,
                           int aAbstufung, Tvyn6DurchmesserArray& aArray);
