// The languages table: codes, names, ids, sets and the active language.
#include "base/texts/language_types.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the call and returns the message of the Exception it throws, or a fixed marker text when it
// returns normally. A missing throw then shows up as a string mismatch.
QString ErrorMessageOf(const std::function<void()>& aCall)
{
    try {
        aCall();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// ---------------------------------------------------------------------------
// languages table
TEST(LanguageTypes, CodeNameIdRoundTrips)
{
    using B = TkvLanguageBaseClassObject;
    // Walks the enum from kvLtXX to kvLtGr by integer value; each code, name and id must lead back
    // to the same language.
    for (int i = kvLtXX; i <= kvLtGr; ++i) {
        const auto lLanguage = static_cast<TkvLanguageType>(i);
        EXPECT_EQ(B::GetTypeFromLngCode(B::GetLngCodeFromType(lLanguage)), lLanguage);
        EXPECT_EQ(B::GetTypeFromLngName(B::GetLngNameFromType(lLanguage)), lLanguage);
        EXPECT_EQ(B::GetTypeFromLngId(B::GetLngIdFromType(lLanguage)), lLanguage);
    }
    EXPECT_EQ(B::GetLngNameFromType(kvLtFr), QStringLiteral("Français"));
    EXPECT_EQ(B::GetLngIdFromType(kvLtXX), 100);
}

TEST(LanguageTypes, LookupsIgnoreCaseAndMissYieldUnknown)
{
    using B = TkvLanguageBaseClassObject;
    EXPECT_EQ(B::GetTypeFromLngCode(QStringLiteral("de")), kvLtDe);
    // Code lookups ignore case: "xx" finds kvLtXX, while the listings below show the code of
    // kvLtDe as "De". Unknown or empty codes give kvLtUnknown rather than throwing.
    EXPECT_EQ(B::GetTypeFromLngCode(QStringLiteral("xx")), kvLtXX);
    EXPECT_EQ(B::GetTypeFromLngCode(QStringLiteral("Qq")), kvLtUnknown);
    EXPECT_EQ(B::GetTypeFromLngCode(QString()), kvLtUnknown);
    EXPECT_EQ(B::GetTypeFromLngName(QStringLiteral("ITALIANO")), kvLtIt);
    EXPECT_EQ(B::GetTypeFromLngName(QString()), kvLtUnknown);
    // Ids 0 and 42 belong to no language.
    EXPECT_EQ(B::GetTypeFromLngId(0), kvLtUnknown);
    EXPECT_EQ(B::GetTypeFromLngId(42), kvLtUnknown);
}

TEST(LanguageTypes, BadLanguagesRaise)
{
    using B = TkvLanguageBaseClassObject;
    // Unlike the lookups above, the direction from type to code throws for kvLtUnknown, because
    // its code is not two characters long.
    EXPECT_EQ(ErrorMessageOf([] { B::GetLngCodeFromType(kvLtUnknown); }),
              QStringLiteral("TkvLanguageBaseClassObject.GetLngCodeFromType -> languageCode besteht "
                             "nicht aus zwei Zeichen ->   "));
    // A cast value of 11 fails the language data check, and the message reports the raw number.
    EXPECT_EQ(ErrorMessageOf([] { B::GetLngNameFromType(static_cast<TkvLanguageType>(11)); }),
              QStringLiteral("TkvLanguageBaseClassObject.CheckLanguageTypeData -> "
                             "kvLanguageTypeData nicht korrekt: 11"));
}

TEST(LanguageTypes, SetsArraysAndListings)
{
    using B = TkvLanguageBaseClassObject;
    // kvLtFr appears twice: four entries, three distinct languages.
    const TkvLanguageTypeArray lArray{kvLtFr, kvLtDe, kvLtFr, kvLtXX};
    EXPECT_EQ(B::DifferentLanguagesCount(lArray), 3);
    // Duplicates are dropped, and the result comes in the order kvLtXX, kvLtDe, kvLtFr, not in
    // input order.
    EXPECT_EQ(B::AvailableLanguageTypes(lArray), (TkvLanguageTypeArray{kvLtXX, kvLtDe, kvLtFr}));
    const TkvLanguageTypeSet lSet = B::GetTypeSetFromArray(lArray);
    EXPECT_EQ(B::DifferentLanguagesCount(lSet), 3);
    // The set listing follows that same order and puts the prefix before each code. The array
    // listing keeps input order and duplicates.
    EXPECT_EQ(B::GetLngTypeSetAsString(lSet, QStringLiteral("L"), QStringLiteral(";")),
              QStringLiteral("LXX;LDe;LFr"));
    EXPECT_EQ(B::GetLngTypeArrayAsString(lArray, QString(), QStringLiteral(",")),
              QStringLiteral("Fr,De,Fr,XX"));

    QStringList lNames{QStringLiteral("old")};
    // Without a selection the list is replaced, not appended to: "old" is gone and nine names
    // remain.
    B::LngNamesToStrings(lNames);
    ASSERT_EQ(lNames.size(), 9);
    EXPECT_EQ(lNames.first(), QStringLiteral("Deutsch"));
    EXPECT_EQ(lNames.last(), QStringLiteral("Greek"));
    B::LngNamesToStrings(lNames, lArray);
    // Given an array or a set, the names follow that container exactly, duplicates and XX
    // included.
    EXPECT_EQ(lNames, (QStringList{"Français", "Deutsch", "Français", "XX"}));
    B::LngNamesToStrings(lNames, lSet);
    EXPECT_EQ(lNames, (QStringList{"XX", "Deutsch", "Français"}));
}

TEST(LanguageTypes, GermanIsActiveAtStart)
{
    // Reads the global directly, so this holds only while nothing earlier in the same run has
    // changed the active language.
    EXPECT_EQ(GlobalActiveLanguage, kvLtDe);
}

} // namespace
