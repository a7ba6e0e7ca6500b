/*
 * Wraps the INI routines of platform/ini_file.h for the settings code: reads pass straight
 * through, while a failed write or section erase becomes an EInOutError whose message names the
 * file, the section and, when given, the key, built by Place.
 */
#include "base/settings_access.h"

#include "platform/ini_file.h"

namespace {

// Builds the location text of an error message, e.g. "app.ini [Main] Mode"; an empty key leaves
// off the last part, giving "app.ini [Main]" as EraseIniSection uses.
QString Place(const QString& aFileName, const QString& aSection, const QString& aKey)
{
    QString place = aFileName + QStringLiteral(" [") + aSection + QStringLiteral("]");
    if (!aKey.isEmpty())
        place += QStringLiteral(" ") + aKey;
    return place;
}

} // namespace

QString ReadWriteIniValue(const QString& aSection, const QString& aKey, const QString& aDefault,
                          const QString& aValue, const QString& aFileName, bool aWrite)
{
    if (!aWrite)
        return IniReadValue(aFileName, aSection, aKey, aDefault);
    QString error;
    if (!IniWriteValue(aFileName, aSection, aKey, aValue, &error))
        throw EInOutError(QStringLiteral("ReadWriteIniValue -> Schreibfehler: ")
                          + Place(aFileName, aSection, aKey) + QStringLiteral(": ") + error);
    return aValue;
}

void EraseIniSection(const QString& aSection, const QString& aFileName)
{
    QString error;
    if (!IniEraseSection(aFileName, aSection, &error))
        throw EInOutError(QStringLiteral("EraseIniSection -> Schreibfehler: ")
                          + Place(aFileName, aSection, QString()) + QStringLiteral(": ") + error);
}

// The list is cleared first, so repeated calls never pile up names.
void ReadIniSectionNames(const QString& aFileName, TStringList& aList)
{
    aList.Clear();
    aList.AddStrings(IniSectionNames(aFileName));
}

QStringList ReadIniSectionNames(const QString& aFileName)
{
    return IniSectionNames(aFileName);
}
