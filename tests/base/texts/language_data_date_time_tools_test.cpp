// The date-period text table: shape and exact texts (trailing blanks included).
#include "base/texts/language_data_date_time_tools.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

namespace {

// One expected lookup: language, item index and the exact UTF-16 text.
struct TextCase {
    TkvLanguageType Language;
    int Index;
    const char16_t* Expected;
};
TEST(DateTimeToolsTexts, ShapeAndTexts)
{
    // kvLanguageObject returns a table that already exists and is shared, so only a const
    // reference is held.
    const TkvLanguageObjectDateTimeTools& lTable = kvLanguageDataDateTimeTools::kvLanguageObject();
    EXPECT_EQ(lTable.TypeSubName(), QStringLiteral("DateTimeTools"));
    EXPECT_EQ(lTable.LanguageItemCount(), 21);
    // kvLtXX is listed first, so the fallback order starts with it.
    EXPECT_EQ(lTable.AvailableLanguagesArray(),
              (TkvLanguageTypeArray{kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtHu, kvLtIt, kvLtGr}));
    EXPECT_EQ(lTable.LanguageTypeAsString(TkvLanguageItems_DateTimeTools::kvLng_kvdtpYearBeforeBefore),
              QStringLiteral("kvLng_kvdtpYearBeforeBefore"));

    // Expected texts are exact, spelling and trailing blanks included. The starred ones are
    // fallbacks for listed languages that lack that text, and they take the first text found in
    // member order.
    const TextCase lCases[] = {
        {kvLtDe, 0, u"Kein definierter Zeitraum"},
        {kvLtDe, 13, u"Übernaechster Monat"},
        {kvLtDe, 14, u"Letzer Monat"},
        {kvLtEn, 8, u"the next but one week x"},
        {kvLtFr, 7, u"la semain prochaine"},
        {kvLtFr, 19, u"l'an passé"},
        {kvLtIt, 0, u"nessun periodo di tempo definito "},
        {kvLtIt, 20, u"due anni fa"},
        {kvLtHu, 1, u"Ma"},
        {kvLtHu, 20, u"2 éve"},
        {kvLtGr, 1, u"*Heute*"},
        {kvLtXX, 20, u"*Vorletztes Jahr*"},
    };
    // All three switches are on: overrides, special-text handling and fallback.
    for (const TextCase& c : lCases)
        EXPECT_EQ(lTable.LanguageItemValueFromIndex(c.Language, c.Index, true, true, true),
                  QString::fromUtf16(c.Expected))
            << "language " << c.Language << " item " << c.Index;
}

TEST(DateTimeToolsTexts, LanguagesOutsideTheListRaiseWhenAsked)
{
    try {
        // kvLtNl is not in the list, so asking for an exception must throw. ADD_FAILURE marks the
        // test failed if the call returns normally.
        kvLanguageDataDateTimeTools::kvLanguageObject().GetLanguageItemOriginalValueFromIndex(kvLtNl, 0,
                                                                                             true);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TkvLanguageObjectDateTimeTools.GetLanguageItemOriginalValueFromIndex"
                                              " -> aLagtype unbekannt"));
    }
    // A listed language without texts gives empty and does not raise.
    EXPECT_EQ(kvLanguageDataDateTimeTools::kvLanguageObject().GetLanguageItemOriginalValueFromIndex(kvLtGr, 0, true),
              QString());
}

} // namespace
