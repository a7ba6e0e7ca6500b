#pragma once
// Settings-file access: single values of an INI-format file, read and written
// at every call with no cache (see platform/ini_file.h for the file rules).
#include "base/exceptions.h"
#include "base/string_list.h"

#include <QString>
#include <QStringList>

// With aWrite set, writes aValue under aKey in aSection (creating file, section
// and key as needed) and returns aValue; a write that fails raises
// EInOutError ("ReadWriteIniValue -> ..." with file, section, key and the
// reason), so a lost setting never looks like a saved one. Without aWrite,
// returns the key's value, whole, or aDefault when the file, section or key is
// missing.
QString ReadWriteIniValue(const QString& aSection, const QString& aKey, const QString& aDefault,
                          const QString& aValue, const QString& aFileName, bool aWrite);

// Deletes the section with all its keys; a missing file or section is no
// error, a file that cannot be rewritten raises EInOutError.
void EraseIniSection(const QString& aSection, const QString& aFileName);

// Clears the list and fills it with the file's section names in file order
// (empty for a missing file or one without sections).
void ReadIniSectionNames(const QString& aFileName, TStringList& aList);
QStringList ReadIniSectionNames(const QString& aFileName);
