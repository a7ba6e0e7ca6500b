#pragma once
// Line members of the document file: text lines in Windows-1252 with CR LF
// and no byte-order mark, each a key, "=", and a value, read and written as
// the named values of a string list (setting a key to an empty value
// removes its line). The helpers here hold the reading and writing rules
// the document's line members share.

#include "base/string_list.h"

#include <QByteArray>
#include <QString>

// The lines of a member's bytes (Windows-1252; a mark at the start is
// skipped).
TStringList LineMemberFromBytes(const QByteArray& aBytes);
// The member's bytes: Windows-1252, CR LF after every line, no mark.
QByteArray LineMemberToBytes(const TStringList& aLines);

// Whether the list has a line of that key with a non-empty value.
bool HasLineValue(const TStringList& aLines, const QString& aKey);
// A flag: true when the value is a number greater than 0.
bool ReadFlag(const TStringList& aLines, const QString& aKey);
// "1" or "0".
QString FlagText(bool aValue);
