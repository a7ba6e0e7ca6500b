#pragma once
// Access to INI-format settings files, one value at a time.
//
// The file is a text of sections ("[name]" on a line of its own) followed by
// "key=value" lines, with CR LF line ends: Windows-1252, or UTF-8 or UTF-16
// (little or big endian) when it starts with that byte-order mark. A file is
// read in its encoding and written back in it; a new file is Windows-1252.
// There is no cache:
// every call reads the file from disk, and every write goes to disk at once
// (through a temporary file and a rename, so a crash or a full disk mid-write
// loses nothing; only when the folder allows no new file is the file
// rewritten in place, its old content written back should that fail).
//
// Reading rules:
//  - section and key names are compared without regard to case (for every
//    letter, as the system's profile functions do), blanks around them do not
//    count; the first matching section and the first matching key in it win;
//  - a name is looked up in the form it takes in the file: in a Windows-1252
//    file "Łódź" is written and found as "?ód?";
//  - a value is trimmed of blanks and control characters, then one pair of
//    surrounding double or single quotes is removed; it is returned whole,
//    however long it is;
//  - lines whose first non-blank character is ";" are comments; lines before
//    the first section and lines with neither "[" nor "=" are ignored.
//
// Writing keeps every other line of the file byte for byte as it was; a new
// key goes behind the last non-blank line of its section, a new section to
// the end of the file, and a missing file is created (its folder must exist).
// A value the reading rules would change (blanks or control characters at an
// end, a pair of surrounding quotes) is written in a further pair of double
// quotes, so that every value reads back as it was written.
// In a Windows-1252 file a character it cannot hold is written as "?".
#include <QString>
#include <QStringList>

#include <utility>

// The value of aKey in aSection, or aDefault when the file, the section or
// the key is missing or the file cannot be read. An existing key with an empty
// value gives the empty text.
QString IniReadValue(const QString& aFileName, const QString& aSection, const QString& aKey,
                     const QString& aDefault);

// Writes aKey=aValue into aSection, creating file, section and key as needed.
// Returns false (and the reason in *aError) when nothing could be written:
// the file exists but cannot be read, it cannot be saved, or a name or the
// value cannot stand in the file format (an empty or "="-holding key, a
// section name with "]", a line break in any of them).
// A file that holds the value already is not saved again and the result is
// true. Here and in the routines below, *aSaved tells whether the file was
// saved, so that a caller does not take a call that had nothing to save for
// a write that worked (on a full disk it would not have).
bool IniWriteValue(const QString& aFileName, const QString& aSection, const QString& aKey,
                   const QString& aValue, QString* aError = nullptr, bool* aSaved = nullptr);

// One value of IniWriteValues.
struct IniEntry {
    QString Section;
    QString Key;
    QString Value;
};

// Writes the values in their order as IniWriteValue does, in one save of
// the file. When one of them cannot stand in the file format, nothing is
// written (false, the reason in *aError).
bool IniWriteValues(const QString& aFileName, const QList<IniEntry>& aEntries,
                    QString* aError = nullptr, bool* aSaved = nullptr);

// Removes the first section of that name with every line up to the next
// section. A missing file or section is no error (nothing to remove).
bool IniEraseSection(const QString& aFileName, const QString& aSection,
                     QString* aError = nullptr, bool* aSaved = nullptr);

// The names of all sections in file order (empty for a missing file).
QStringList IniSectionNames(const QString& aFileName);

// The key lines of the first section of that name, in file order: each key
// and its value as IniReadValue gives it (empty for a missing file or
// section).
QList<std::pair<QString, QString>> IniSectionKeys(const QString& aFileName,
                                                  const QString& aSection);

// Rewrites the file in one save (temporary file and rename): every section
// named in aRemove goes, with all its lines; then, when aSection is not empty,
// its body becomes aLines (each written as it stands, usually "key=value").
// Without aAtEnd the section keeps the place of its first occurrence (a new
// one goes to the end); with aAtEnd it always becomes the last section.
// Further sections of the name aSection are removed, so it is there once.
// Refused with *aError, writing nothing: a section name that cannot stand in
// the file (as for IniWriteValue), a line with a line break, or a line that
// would open a section (its first non-blank character "["). A missing file
// is created.
bool IniRewriteSections(const QString& aFileName, const QStringList& aRemove,
                        const QString& aSection, const QStringList& aLines, bool aAtEnd,
                        QString* aError = nullptr, bool* aSaved = nullptr);
