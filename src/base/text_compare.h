#pragma once
// How the program compares texts "without regard to case": the one rule, and
// the routines that apply it.
//
//  - Names, codes, keys and GUIDs the program or its data files define:
//    lookups in lists and code tables, XML element and attribute names,
//    text-table item names and language codes, command-line flags, record
//    class names, RM2 head keys. Only the ASCII letters A-Z fold, as the
//    runtime's SameText/CompareText do; every other character must match
//    exactly ("EINSTäRKEN" finds "Einstärken", "EINSTÄRKEN" does not).
//    -> SameTextAscii, CompareTextAscii, AsciiCaseKey.
//  - Texts a user searches in or sorts, and names of files: the string list's
//    own comparison, contains-searches and text endings, the normalised
//    comparison, designation searches, ZIP entry names, file masks and paths.
//    Every letter folds (Unicode case folding), as the runtime's Ansi… forms
//    do by the user's locale and as the file system does with file names.
//    -> SameTextUnicode, CompareTextUnicode, ContainsTextUnicode,
//       UnicodeCaseKey.
//  - Settings-file section and key names follow the second rule too, as the
//    system's profile functions compare them (platform/ini_file).
#include <QString>
#include <QStringView>

// < 0, 0, > 0 ignoring the case of A-Z only: letters fold to upper case (so
// "_" sorts after the letters), other characters compare by code unit.
int CompareTextAscii(QStringView aA, QStringView aB);
bool SameTextAscii(QStringView aA, QStringView aB);
bool StartsWithTextAscii(QStringView aText, QStringView aPrefix);
// The text with a-z made upper case: equal keys <=> SameTextAscii.
QString AsciiCaseKey(QStringView aText);

// < 0, 0, > 0 ignoring the case of every letter.
int CompareTextUnicode(QStringView aA, QStringView aB);
bool SameTextUnicode(QStringView aA, QStringView aB);
// Whether aSearch occurs in aText ignoring the case of every letter.
bool ContainsTextUnicode(QStringView aText, QStringView aSearch);
bool StartsWithTextUnicode(QStringView aText, QStringView aPrefix);
bool EndsWithTextUnicode(QStringView aText, QStringView aSuffix);
// The case-folded text: equal keys <=> SameTextUnicode.
QString UnicodeCaseKey(QStringView aText);
