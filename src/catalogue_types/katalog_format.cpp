/*
 * Converts three small enumerations to and from their integer codes, display texts and XML texts.
 * Each of the first two structs wraps one stored value and offers static conversions whose integer
 * codes are the enumeration ordinals. Unknown input either raises through RaiseKvException under
 * the function's qualified name or falls back to DefaultValue, depending on the overload.
 * TvynxPreferredKatalogFormatHelper stores no value, and reading its XML text never raises.
 */
#include "catalogue_types/katalog_format.h"
#include "base/text_compare.h"

#include "base/exceptions.h"

namespace {
// Shared message for an enumeration value outside the declared ones, used by both EnumAsInteger
// and EnumAsString.
const QString kUngueltig = QStringLiteral("Ungueltiger Type");
}

// ---- TvynxKatalogFormatVerwendung ----

int TvynxKatalogFormatVerwendung::EnumAsInteger(TvynxKatalogFormatVerwendungEnum aValue)
{
    // Each listed value returns its ordinal (kfTj9Rm2 0, kfRm2 1, kfTj9 2). A value cast from an
    // out-of-range integer matches no case and falls through to the raise.
    switch (aValue) {
    case kfTj9Rm2:
    case kfRm2:
    case kfTj9:
        return static_cast<int>(aValue);
    }
    RaiseKvException(QStringLiteral("TvynxKatalogFormatVerwendung.EnumAsInteger"), kUngueltig);
}

QString TvynxKatalogFormatVerwendung::EnumAsString(TvynxKatalogFormatVerwendungEnum aValue)
{
    // These texts are also what EnumFromString matches and what asStringArray lists, so changing
    // one changes what is accepted on input.
    switch (aValue) {
    case kfTj9Rm2:
        return QStringLiteral("RM2/TJ9");
    case kfRm2:
        return QStringLiteral("RM2");
    case kfTj9:
        return QStringLiteral("TJ9");
    }
    RaiseKvException(QStringLiteral("TvynxKatalogFormatVerwendung.EnumAsString"), kUngueltig);
}

TvynxKatalogFormatVerwendungEnum TvynxKatalogFormatVerwendung::EnumFromInteger(int aIntValue,
                                                                               bool aRaiseOnError)
{
    // The bounds 0..2 mirror the three enumerators. For example, 3 raises with aRaiseOnError, and
    // otherwise gives kfTj9Rm2.
    if (aIntValue >= 0 && aIntValue <= 2)
        return static_cast<TvynxKatalogFormatVerwendungEnum>(aIntValue);
    if (aRaiseOnError)
        RaiseKvException(QStringLiteral("TvynxKatalogFormatVerwendung.EnumFromInteger"),
                         QStringLiteral("aIntValue not valid"));
    return DefaultValue();
}

TvynxKatalogFormatVerwendungEnum TvynxKatalogFormatVerwendung::EnumFromString(const QString& aValue,
                                                                              bool aRaiseOnError)
{
    // Tries each value's display text in enumeration order through SameTextAscii, and the first
    // match wins. With no match, the function raises or returns kfTj9Rm2.
    for (auto v : {kfTj9Rm2, kfRm2, kfTj9})
        if (SameTextAscii(EnumAsString(v), aValue))
            return v;
    if (aRaiseOnError)
        RaiseKvException(QStringLiteral("TvynxKatalogFormatVerwendung.EnumFromString"),
                         QStringLiteral("aValue not valid"));
    return DefaultValue();
}

void TvynxKatalogFormatVerwendung::FillStrings(QStringList& aStrings)
{
    // Clearing first means that filling the same list twice does not duplicate the entries.
    aStrings.clear();
    aStrings << asStringArray();
}

QStringList TvynxKatalogFormatVerwendung::asStringArray()
{
    // The order follows the ordinals, so a list index equals the integer code: index 1 is "RM2",
    // which is kfRm2 with code 1.
    return {EnumAsString(kfTj9Rm2), EnumAsString(kfRm2), EnumAsString(kfTj9)};
}

QString TvynxKatalogFormatVerwendung::AsExtString() const
{
    // Switches on the stored value, so an fValue outside the enumeration reaches the
    // unhandled-case raise instead of returning a text.
    switch (fValue) {
    case kfTj9Rm2:
        return QStringLiteral("Für RM2 und TJ9 verfügbar");
    case kfRm2:
        return QStringLiteral("Nur für RM2 verfügbar");
    case kfTj9:
        return QStringLiteral("Nur für TJ9 verfügbar");
    }
    RaiseUnhandledCaseItem(QStringLiteral("TvynxKatalogFormatVerwendung.AsExtString"),
                           QStringLiteral("Value"));
}

// ---- TVynXAddDeg ----

int TVynXAddDeg::EnumAsInteger(TVynXAddDegEnum aValue)
{
    // Both values return their ordinal (adAdd 0, adDeg 1). Anything else reaches the raise.
    switch (aValue) {
    case adAdd:
    case adDeg:
        return static_cast<int>(aValue);
    }
    RaiseKvException(QStringLiteral("TVynXAddDeg.EnumAsInteger"), kUngueltig);
}

QString TVynXAddDeg::EnumAsString(TVynXAddDegEnum aValue)
{
    switch (aValue) {
    case adAdd:
        return QStringLiteral("Add");
    case adDeg:
        return QStringLiteral("Deg");
    }
    RaiseKvException(QStringLiteral("TVynXAddDeg.EnumAsString"), kUngueltig);
}

bool TVynXAddDeg::EnumFromInteger(int aValue, TVynXAddDegEnum& aEnum)
{
    // Only 0 and 1 are accepted. On failure aEnum is left untouched, and the Def and raising
    // overloads rely on that.
    if (aValue < 0 || aValue > 1)
        return false;
    aEnum = static_cast<TVynXAddDegEnum>(aValue);
    return true;
}

TVynXAddDegEnum TVynXAddDeg::EnumFromInteger(int aValue)
{
    // r is preset only so that it has a value; the failure path raises instead of returning it.
    TVynXAddDegEnum r = DefaultValue();
    if (!EnumFromInteger(aValue, r))
        RaiseKvException(QStringLiteral("TVynXAddDeg.EnumFromInteger"),
                         QStringLiteral("aValue not valid"));
    return r;
}

TVynXAddDegEnum TVynXAddDeg::EnumFromIntegerDef(int aValue, TVynXAddDegEnum aDefault)
{
    // On failure r still holds aDefault, because EnumFromInteger writes only on success.
    TVynXAddDegEnum r = aDefault;
    return EnumFromInteger(aValue, r) ? r : aDefault;
}

bool TVynXAddDeg::EnumFromString(const QString& aValue, TVynXAddDegEnum& aEnum)
{
    // Uses an exact, case-sensitive ==, so "add" or "ADD" is not recognised here.
    for (auto v : {adAdd, adDeg})
        if (EnumAsString(v) == aValue) {
            aEnum = v;
            return true;
        }
    return false;
}

TVynXAddDegEnum TVynXAddDeg::EnumFromString(const QString& aValue)
{
    TVynXAddDegEnum r = DefaultValue();
    if (!EnumFromString(aValue, r))
        RaiseKvException(QStringLiteral("TVynXAddDeg.EnumFromString"),
                         QStringLiteral("aValue not valid"));
    return r;
}

TVynXAddDegEnum TVynXAddDeg::EnumFromStringDef(const QString& aValue, TVynXAddDegEnum aDefault)
{
    TVynXAddDegEnum r = aDefault;
    return EnumFromString(aValue, r) ? r : aDefault;
}

void TVynXAddDeg::FillStrings(QStringList& aStrings)
{
    // Appends without clearing, unlike the Verwendung FillStrings; a caller that wants a fresh
    // list must clear it first.
    aStrings << EnumAsString(adAdd) << EnumAsString(adDeg);
}

// ---- TvynxPreferredKatalogFormatHelper ----

QString TvynxPreferredKatalogFormatHelper::XMLStringFromType(TvynxPreferredKatalogFormatEnum aValue)
{
    // Text written under the XML tag; TypeFromXMLString reads it back.
    switch (aValue) {
    case lkfRm2:
        return QStringLiteral("RM2");
    case lkfTj9:
        return QStringLiteral("TJ9");
    }
    RaiseUnhandledCaseItem(QStringLiteral("TvynxPreferredKatalogFormatHelper.XMLStringFromType"),
                           QStringLiteral("aValue"));
}

TvynxPreferredKatalogFormatEnum TvynxPreferredKatalogFormatHelper::TypeFromXMLString(const QString& aValue)
{
    // Only the exact text "RM2" yields lkfRm2. "TJ9", "rm2" and an empty text all give lkfTj9,
    // which is also DefaultValue.
    if (aValue == QLatin1String("RM2"))
        return lkfRm2;
    return lkfTj9;
}
