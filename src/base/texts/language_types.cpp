/*
 * Implements the class-level operations on the fixed languages table: conversions between a
 * language member and its two-letter code, display name and numeric id, and listings and
 * conversions between language sets and arrays. Every row access goes through Row, which first
 * runs CheckLanguageTypeData, so a member whose ordinal is out of range, or whose table row
 * repeats a different member, raises an exception instead of reading a wrong row. Sets hold
 * membership only. GetTypeArrayFromSet turns a set into an array in member order, and arrays lose
 * their duplicates by passing through a set. GlobalActiveLanguage is shared mutable state that
 * starts as kvLtDe.
 */
#include "base/texts/language_types.h"
#include "base/text_compare.h"

#include "base/exceptions.h"

// Rows must stay in enum order, because CheckLanguageTypeData rejects any row whose LanguageType
// differs from its index. Ids are independent of ordinals: kvLtXX has ordinal 1 but id 100, and
// kvLtDe has ordinal 2 but id 1.
const TkvLanguageTypeData kvLanguageTypeData[kvLanguageTypeCount] = {
    {kvLtUnknown, u"", u"", 0},
    {kvLtXX, u"XX", u"XX", 100},
    {kvLtDe, u"De", u"Deutsch", 1},
    {kvLtEn, u"En", u"English", 2},
    {kvLtFr, u"Fr", u"Français", 3},
    {kvLtIt, u"It", u"Italiano", 4},
    {kvLtHu, u"Hu", u"Magyar", 5},
    {kvLtEs, u"Es", u"Español", 6},
    {kvLtNl, u"Nl", u"Nederlands", 7},
    {kvLtCz, u"Cz", u"Cesko", 8},
    {kvLtGr, u"Gr", u"Greek", 9},
};

// Shared by the whole program; nothing in this file reads or changes it.
TkvLanguageType GlobalActiveLanguage = kvLtDe;

namespace {

const TkvLanguageTypeData& Row(TkvLanguageType aLanguage)
{
    TkvLanguageBaseClassObject::CheckLanguageTypeData(aLanguage);
    // The ordinal doubles as the row index, which is only valid after the check above has passed.
    return kvLanguageTypeData[static_cast<int>(aLanguage)];
}

QString CodeOf(TkvLanguageType aLanguage)
{
    return QString::fromUtf16(Row(aLanguage).Code);
}

QString NameOf(TkvLanguageType aLanguage)
{
    return QString::fromUtf16(Row(aLanguage).Name);
}

TkvLanguageType Member(int aOrdinal)
{
    return static_cast<TkvLanguageType>(aOrdinal);
}

} // namespace

void TkvLanguageBaseClassObject::CheckLanguageTypeData(TkvLanguageType aLanguage)
{
    const int lOrdinal = static_cast<int>(aLanguage);
    // Rejects ordinals outside 0..10 as well as a row that repeats a different member; the number
    // in the message is the failing ordinal.
    if (lOrdinal < 0 || lOrdinal >= kvLanguageTypeCount
        || kvLanguageTypeData[lOrdinal].LanguageType != aLanguage)
        throw Exception(
            QStringLiteral("TkvLanguageBaseClassObject.CheckLanguageTypeData -> "
                           "kvLanguageTypeData nicht korrekt: ")
            + QString::number(lOrdinal));
}

QString TkvLanguageBaseClassObject::GetLngCodeFromType(TkvLanguageType aLanguage)
{
    const QString lCode = CodeOf(aLanguage);
    // The code must be exactly two characters long, otherwise the exception names the code and the
    // language's display name. For example, kvLtFr passes with "Fr".
    if (lCode.length() != 2)
        throw Exception(QStringLiteral("TkvLanguageBaseClassObject.GetLngCodeFromType -> "
                                       "languageCode besteht nicht aus zwei Zeichen -> ")
                        + lCode + QStringLiteral("  ") + NameOf(aLanguage));
    return lCode;
}

TkvLanguageType TkvLanguageBaseClassObject::GetTypeFromLngCode(const QString& aCode)
{
    // The search starts at kvLtXX, so kvLtUnknown comes back only as the no-match result; codes
    // are compared with SameTextAscii.
    for (int i = kvLtXX; i <= kvLtLast; ++i)
        if (SameTextAscii(CodeOf(Member(i)), aCode))
            return Member(i);
    return kvLtUnknown;
}

QString TkvLanguageBaseClassObject::GetLngNameFromType(TkvLanguageType aLanguage)
{
    return NameOf(aLanguage);
}

TkvLanguageType TkvLanguageBaseClassObject::GetTypeFromLngName(const QString& aName)
{
    for (int i = kvLtFirst; i <= kvLtLast; ++i)
        if (SameTextAscii(NameOf(Member(i)), aName))
            return Member(i);
    return kvLtUnknown;
}

int TkvLanguageBaseClassObject::GetLngIdFromType(TkvLanguageType aLanguage)
{
    return Row(aLanguage).Id;
}

TkvLanguageType TkvLanguageBaseClassObject::GetTypeFromLngId(int aId)
{
    // Linear search over all eleven rows by Id: 3 gives kvLtFr, 100 gives kvLtXX, and an id that
    // no row carries gives kvLtUnknown.
    for (int i = kvLtFirst; i <= kvLtLast; ++i)
        if (Row(Member(i)).Id == aId)
            return Member(i);
    return kvLtUnknown;
}

void TkvLanguageBaseClassObject::LngNamesToStrings(QStringList& aStrings)
{
    aStrings.clear();
    // Lists kvLtDe to kvLtGr only, leaving out kvLtUnknown and kvLtXX.
    for (int i = kvLtDe; i <= kvLtGr; ++i)
        aStrings.append(NameOf(Member(i)));
}

void TkvLanguageBaseClassObject::LngNamesToStrings(QStringList& aStrings,
                                                   const TkvLanguageTypeSet& aSet)
{
    aStrings.clear();
    for (int i = kvLtFirst; i <= kvLtLast; ++i)
        if (aSet.Contains(Member(i)))
            aStrings.append(NameOf(Member(i)));
}

void TkvLanguageBaseClassObject::LngNamesToStrings(QStringList& aStrings,
                                                   const TkvLanguageTypeArray& aArray)
{
    aStrings.clear();
    // No check and no deduplication here: each entry is looked up in array order, and Row throws
    // for an invalid member.
    for (TkvLanguageType lLanguage : aArray)
        aStrings.append(NameOf(lLanguage));
}

QString TkvLanguageBaseClassObject::GetLngTypeSetAsString(const TkvLanguageTypeSet& aSet,
                                                          const QString& aPrefix,
                                                          const QString& aSeparator)
{
    // Members appear in member order, not in insertion order. Example: the set {Fr, De} with
    // prefix "_" and separator "," gives "_De,_Fr"; an empty set gives an empty string.
    return GetLngTypeArrayAsString(GetTypeArrayFromSet(aSet), aPrefix, aSeparator);
}

QString TkvLanguageBaseClassObject::GetLngTypeArrayAsString(const TkvLanguageTypeArray& aArray,
                                                            const QString& aPrefix,
                                                            const QString& aSeparator)
{
    QStringList lParts;
    for (TkvLanguageType lLanguage : aArray)
        lParts.append(aPrefix + CodeOf(lLanguage));
    return lParts.join(aSeparator);
}

int TkvLanguageBaseClassObject::DifferentLanguagesCount(const TkvLanguageTypeSet& aSet)
{
    return static_cast<int>(GetTypeArrayFromSet(aSet).size());
}

int TkvLanguageBaseClassObject::DifferentLanguagesCount(const TkvLanguageTypeArray& aArray)
{
    // Duplicates count once: [En, De, En] becomes [De, En], so the result is 2.
    return static_cast<int>(AvailableLanguageTypes(aArray).size());
}

TkvLanguageTypeSet TkvLanguageBaseClassObject::GetTypeSetFromArray(const TkvLanguageTypeArray& aArray)
{
    TkvLanguageTypeSet lSet;
    for (TkvLanguageType lLanguage : aArray) {
        // Each entry is checked before it is included, so an invalid member raises here instead of
        // being silently ignored by the 16-bit set.
        CheckLanguageTypeData(lLanguage);
        lSet.Include(lLanguage);
    }
    return lSet;
}

TkvLanguageTypeArray TkvLanguageBaseClassObject::GetTypeArrayFromSet(const TkvLanguageTypeSet& aSet)
{
    TkvLanguageTypeArray lArray;
    for (int i = kvLtFirst; i <= kvLtLast; ++i)
        if (aSet.Contains(Member(i)))
            lArray.append(Member(i));
    return lArray;
}

TkvLanguageTypeArray TkvLanguageBaseClassObject::AvailableLanguageTypes(const TkvLanguageTypeArray& aArray)
{
    // The round trip through a set removes duplicates and sorts into member order; invalid members
    // throw in GetTypeSetFromArray.
    return GetTypeArrayFromSet(GetTypeSetFromArray(aArray));
}
