/*
 * Converts a line member's bytes to a string list and back in the Ansi encoding, and reads keys
 * from that list: present when the value is non-empty, a flag only when it parses above zero.
 */
#include "document/records/line_member.h"

#include "base/conversions.h"

using namespace Qt::StringLiterals;

TStringList LineMemberFromBytes(const QByteArray& aBytes)
{
    TStringList lLines;
    lLines.LoadFromBytes(aBytes, TkvTextEncoding::Ansi);
    return lLines;
}

QByteArray LineMemberToBytes(const TStringList& aLines)
{
    return aLines.ToBytes(TkvTextEncoding::Ansi);
}

bool HasLineValue(const TStringList& aLines, const QString& aKey)
{
    return !aLines.Values(aKey).isEmpty();
}

bool ReadFlag(const TStringList& aLines, const QString& aKey)
{
    return StrToIntOrZero(aLines.Values(aKey)) > 0;
}

QString FlagText(bool aValue)
{
    return aValue ? u"1"_s : u"0"_s;
}
