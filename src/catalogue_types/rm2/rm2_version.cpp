/*
 * Maps RM2 format versions to their display texts and numeric codes and back, and compares
 * versions by code. It also derives per-version RM2 indices for hard coatings and colours. Unknown
 * codes resolve to the newest version, 6.10.3.
 */
#include "catalogue_types/rm2/rm2_version.h"

#include "base/conversions.h"
#include "base/exceptions.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {
// Casting to unsigned makes a negative value wrap to a large number, so one comparison rejects
// both ends.
bool IsVersion(TVyn6Rm2Version aVersion)
{
    return unsigned(aVersion) < unsigned(kRm2VersionCount);
}
constexpr int kCodes[kRm2VersionCount] = {60906, 61001, 61002, 61003};
constexpr const char* kTexts[kRm2VersionCount] = {"6.9.6", "6.10.1", "6.10.2", "6.10.3"};
} // namespace

QString Vyn6Rm2VersionStr(TVyn6Rm2Version aVersion)
{
    if (!IsVersion(aVersion))
        throw Exception(QStringLiteral("Vyn6Rm2VersionStr -> aVyn6Rm2Version = unbekannt"));
    return QString::fromLatin1(kTexts[aVersion]);
}

int Rm2VersionInt(TVyn6Rm2Version aVersion)
{
    if (!IsVersion(aVersion))
        throw Exception(QStringLiteral("Rm2VersionInt -> aVyn6Rm2Version ungültig"));
    return kCodes[aVersion];
}

// An unmatched code, for example 60000, falls back to the newest version instead of failing.
TVyn6Rm2Version Rm2VersionFromInt(int aCode)
{
    for (int i = 0; i < kRm2VersionCount; ++i)
        if (kCodes[i] == aCode)
            return TVyn6Rm2Version(i);
    return rm2_6_10_3;
}

bool vyn6Rm2VersionAtLeast(TVyn6Rm2Version aA, TVyn6Rm2Version aB)
{
    return Rm2VersionInt(aA) >= Rm2VersionInt(aB);
}

QString vyn6Rm2VersionAsIntString(TVyn6Rm2Version aVersion)
{
    return QString::number(Rm2VersionInt(aVersion));
}

TVyn6Rm2Version vyn6Rm2VersionFromIntString(const QString& aText)
{
    bool ok = false;
    // A text that is not a number after trimming blanks is treated as 61003, which is 6.10.3.
    const int code = TrimBlanks(aText).toInt(&ok);
    return Rm2VersionFromInt(ok ? code : 61003);
}

int Rm2FileVersionNumber(const QString& aVersionText)
{
    const QStringList parts = aVersionText.split(QLatin1Char('.'));
    // Weights major by 1000000 and minor by 1000, so "6.10.2" gives 6010002 and "6.9" gives
    // 6009000. Missing parts count as 0.
    auto part = [&](int i) -> qint64 { return i < parts.size() ? StrToIntOrZero(parts.at(i)) : 0; };
    // Computed wide and held to the range of int: a malformed text with huge
    // parts must neither overflow nor turn a new file into an old one.
    const qint64 number = part(0) * 1000000 + part(1) * 1000 + part(2);
    return int(std::clamp<qint64>(number, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// Before 6.10.2 a super-hard coating is written with the index of hasHart; from 6.10.2 on it keeps
// its own index.
int vyn6HartschichtRm2Index(TVyn6Hartschicht aHart, TVyn6Rm2Version aVersion)
{
    if (aHart == hasSuperHart && !vyn6Rm2VersionAtLeast(aVersion, rm2_6_10_2))
        return vyn6HartschichtIndexFromTyp(hasHart);
    return vyn6HartschichtIndexFromTyp(aHart);
}

// The facot colour kinds collapse onto basic kinds: filter, colour, or a gradient by its number of
// steps. Every other value keeps its own index.
int vyn6FarbeRm2Index(Tvyn6Farbe aFarbe)
{
    switch (aFarbe) {
    case facotINDIVIDUAL_FILTER: return vyn6FarbeIndexFromTyp(faFilter);
    case facotINDIVIDUAL_COLOR:
    case facotSAMPLE_COLOR: return vyn6FarbeIndexFromTyp(faFarbe);
    case facotINDIVIDUAL_GRADIENT_SINGLE:
    case facotSAMPLE_GRADIENT: return vyn6FarbeIndexFromTyp(faEinfachVerlauf);
    case facotINDIVIDUAL_GRADIENT_DOUBLE: return vyn6FarbeIndexFromTyp(faZweifachVerlauf);
    case facotINDIVIDUAL_GRADIENT_TRIPLE: return vyn6FarbeIndexFromTyp(faDreifachVerlauf);
    default: return vyn6FarbeIndexFromTyp(aFarbe);
    }
}
