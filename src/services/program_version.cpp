/*
 * Parses and prints the four components that ProgramVersion compares one by one.
 */
#include "services/program_version.h"

#include <QStringList>

ProgramVersion ProgramVersion::FromText(const QString& aText)
{
    ProgramVersion lVersion;
    const QStringList lParts = aText.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < lParts.size(); ++i) {
        bool lOk = false;
        const qint64 lValue = lParts.at(i).trimmed().toLongLong(&lOk);
        // Negative or non-numeric parts become 0, and parts after the fourth are ignored:
        // "-5.2.x.3.9" gives 0.2.0.3.
        lVersion.Parts[size_t(i)] = lOk && lValue > 0 ? lValue : 0;
    }
    return lVersion;
}

QString ProgramVersion::Text() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(Parts[0]).arg(Parts[1]).arg(Parts[2]).arg(Parts[3]);
}
