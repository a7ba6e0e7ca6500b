#pragma once
// The RM2 format versions the program writes, their version codes, the file
// version number read from a head's version text, and the version rules that
// change what is written.

#include "catalogue_types/code_tables.h"

#include <QString>
#include <QtGlobal>

enum TVyn6Rm2Version : quint8 {
    rm2_6_9_6,   // "6.9.6", 60906
    rm2_6_10_1,  // "6.10.1", 61001
    rm2_6_10_2,  // "6.10.2", 61002
    rm2_6_10_3,  // "6.10.3", 61003
};
constexpr int kRm2VersionCount = 4;

// "6.9.6" ...; a value outside the enumeration raises
// "Vyn6Rm2VersionStr -> aVyn6Rm2Version = unbekannt".
QString Vyn6Rm2VersionStr(TVyn6Rm2Version aVersion);
// 60906 ...; a value outside raises "Rm2VersionInt -> aVyn6Rm2Version ungültig".
int Rm2VersionInt(TVyn6Rm2Version aVersion);
// The version with that code; any other code gives rm2_6_10_3.
TVyn6Rm2Version Rm2VersionFromInt(int aCode);
// The version code of a is at least that of b.
bool vyn6Rm2VersionAtLeast(TVyn6Rm2Version aA, TVyn6Rm2Version aB);
QString vyn6Rm2VersionAsIntString(TVyn6Rm2Version aVersion);
// The text read as an integer (no integer counts as 61003), then Rm2VersionFromInt.
TVyn6Rm2Version vyn6Rm2VersionFromIntString(const QString& aText);

// The file version number of a head's version text "a.b.c":
// a x 1000000 + b x 1000 + c, each part through StrToIntOrZero
// ("6.10.3" gives 6010003, "6.8.5" 6008005).
int Rm2FileVersionNumber(const QString& aVersionText);

// The code written for a hard coat: before 6.10.2 a super-hard coat is
// written with the code of a hard coat (1).
int vyn6HartschichtRm2Index(TVyn6Hartschicht aHart, TVyn6Rm2Version aVersion);

// The one-digit tint code of the RM2 columns. The individual and sample tint
// kinds (codes 11 to 23) have no RM2 code of their own: they are written with
// the code of the kind they are made of (an individual filter as a filter,
// individual and sample colours as a colour, individual gradients as the
// gradient of the same count, a sample gradient as a single gradient).
int vyn6FarbeRm2Index(Tvyn6Farbe aFarbe);
