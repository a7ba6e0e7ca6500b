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

LineMemberIndex::LineMemberIndex(const TStringList& aLines)
{
    FValues.reserve(aLines.Count());
    for (int i = 0; i < aLines.Count(); ++i) {
        const QString lLine = aLines.Strings(i);
        const qsizetype p = lLine.indexOf(aLines.NameValueSeparator());
        if (p < 0)
            continue;
        const QString lKey = lLine.left(p).toCaseFolded();
        if (!FValues.contains(lKey))
            FValues.insert(lKey, lLine.mid(p + 1));
    }
}

QString LineMemberIndex::Value(const QString& aKey) const
{
    return FValues.value(aKey.toCaseFolded());
}

bool LineMemberIndex::Flag(const QString& aKey) const
{
    return StrToIntOrZero(Value(aKey)) > 0;
}
