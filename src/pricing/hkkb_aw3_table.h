#pragma once
// The 268 standard work positions of an optician's shop (refraction, frame
// consultation, fitting, lens consultation, centring and workshop work,
// coating surcharges, prism and cylinder work, administration and repairs)
// with one editable time per position, which starts at the position's
// default time. Times are work units (one twentieth of an hour).
//
// Position 19.620 stands in the table twice (a hinge and, next, its screw);
// lookups by number find the first. Times are stored by position number, so
// the second row keeps its default time: it cannot be edited.

#include <QString>
#include <QStringList>
#include <vector>

class TStringList;

class Tvyn6HkkbAw3Werte {
public:
    Tvyn6HkkbAw3Werte();

    // 268.
    static int Count();
    // Every time back to its row's default.
    void Clear();
    // The times of another table.
    void assign(const Tvyn6HkkbAw3Werte& aSource);

    // The first row with that number (ignoring case); -1 when none.
    static int IndexFromPosNr(const QString& aPosNr);
    // Texts of row i; empty outside 0..267.
    static QString PosNr(int aIndex);
    static QString Bezeichnung(int aIndex);
    // "B", "W", "R" or "B/R".
    static QString WertstattBeratungKuerzel(int aIndex);
    // The kind contains "B" / "W" (either case); false outside.
    static bool IsBeratung(int aIndex);
    static bool IsWerkstatt(int aIndex);
    // Lowest, default and highest standard time; 0 outside.
    static double Aw3Von(int aIndex);
    static double Aw3Vorgabe(int aIndex);
    static double Aw3Bis(int aIndex);
    // The three time texts joined by " - "; empty outside.
    static QString Aw3Wertebereich(int aIndex);

    // The current time of a position; 0 for a number the table does not hold.
    double GetZeitvorgabe(const QString& aPosNr) const;
    // Ignored for a number the table does not hold.
    void SetZeitvorgabe(const QString& aPosNr, double aValue);
    double GetZeitvorgabeFromIndex(int aIndex) const;
    // Ignored outside the table and for the second row of a doubled number.
    void SetZeitvorgabeFromIndex(int aIndex, double aValue);
    // Whether the time of the row can be edited (false for the second row of
    // a doubled number and outside the table).
    static bool ZeitvorgabeIsEditierbar(int aIndex);
    // The current time with two decimals and ".".
    QString ZeitvorgabeStr(int aIndex) const;
    // The current time equals the default (difference zero by doubZero).
    bool ZeitvorgabeIsOriginal(int aIndex) const;
    // Clears the list, then every position number in table order.
    static void Aw3PosToStrings(TStringList& aStrings);

private:
    static bool InRange(int aIndex) { return aIndex >= 0 && aIndex < Count(); }
    std::vector<double> fZeitvorgabe;
};
