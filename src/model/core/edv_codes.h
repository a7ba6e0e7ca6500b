#pragma once
// EDV codes of lenses and coatings (six characters) and colours (three), with
// a wildcard character inside a code, the surcharge codes of prisms ("P1" ..
// "P6") and cylinders ("Z1" .. "Z3"), the display texts of code entries, the
// validity-period test and two small text helpers.

#include "base/date_tools.h"

#include <QChar>
#include <QString>

// Equal, either is the wildcard, or equal ignoring the case of a..z.
bool EdvCodeCharMatches(QChar aChar1, QChar aChar2, QChar aWildcard);
// 0 when the codes match in their first six characters (shorter codes padded
// with blanks), else the position (1..6) of the first mismatch.
int EdvCodeMismatchPos(const QString& aCode1, const QString& aCode2, QChar aWildcard);

// Whole code, case ignored.
bool IsZylinderCode(const QString& aCode);
bool IsPrismaCode(const QString& aCode);
bool IsPrismaOderZylinderCode(const QString& aCode);

// Display text of a coating-code entry of a rule or effect range: the
// "no coating" placeholder for a code that is empty after removing trailing
// blanks, "all coatings" for "******", aName for a code without "*", else the
// wildcard placeholder (with " (" + code + ")" when aMitCode).
QString GlasCodeFilterText(const QString& aCode, const QString& aName, bool aMitCode);
// The same for a colour code ("***" for any colour).
QString FarbCodeFilterText(const QString& aCode, const QString& aName, bool aMitCode);
// The reverse of GlasCodeFilterText for a selection in a list.
QString CodeFromFilterText(const QString& aText, const QString& aCode);

// A zero date is always in the period; a zero bound is open.
bool DatumImZeitraum(TDateTime aDatum, TDateTime aAb, TDateTime aBis);
// The date in the short date format when it is above 1, else aText (the
// texts of an open delivery bound).
QString DatumOderText(TDateTime aDatum, const QString& aText);

// With aJaNein "Ja"/"Nein"; otherwise aText for true and "" for false.
QString FlagStr(bool aValue, bool aJaNein, const QString& aText);
// aName + " (Kopie " + aNummer + ")".
QString KopieName(const QString& aName, int aNummer);
