/*
 * Tests the Vyn6 language table: its size and item names, the languages it offers, the exceptions
 * for a bad index or an unknown language, the German texts, and how many texts each other language
 * holds of its own. A fixture makes German the active language and gives each test the table
 * object. `Text` follows `GlobalActiveLanguage`, which some tests set directly, while
 * `LanguageItemValueFromType` takes the language as an argument. Items with no value of their own
 * come back as an empty string or in a form wrapped in asterisks.
 */
#include "catalogue_types/texts/language_data_vyn6.h"

#include "base/exceptions.h"
#include "support/test_print.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

namespace {

using I = TkvLanguageItems_Vyn6;

// Tests that expect German texts from `Text` rely on `FLanguage`. Tests that assign
// `GlobalActiveLanguage` themselves change the language within their own body.
class DataModelTexts : public testing::Test {
protected:
    testsupport::ScopedLanguage FLanguage{kvLtDe};
    // `table` is a reference to the object returned by `kvLanguageObject`, so every test reads the
    // same table.
    TkvLanguageObjectVyn6& table = kvLanguageDataVyn6::kvLanguageObject();
};

TEST_F(DataModelTexts, ShapeOfTheTable)
{
    // 372 items means indices 0 to 371. Index 0 and index 371 hold the first and last entries, and
    // index 372 raises below.
    EXPECT_EQ(table.LanguageItemCount(), 372);
    EXPECT_EQ(table.TypeSubName(), QString("Vyn6Edit"));
    EXPECT_EQ(table.GetAvailableLanguagesArray(),
              TkvLanguageTypeArray({kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs,
                                    kvLtNl, kvLtCz, kvLtGr}));
    EXPECT_EQ(table.LanguageItemNameFromIndex(0), QString("vyn6Lng999_998A_ErsterEintrag"));
    EXPECT_EQ(table.LanguageItemNameFromIndex(371), QString("vyn6Lng999_999A_LetzterEintrag"));
    EXPECT_EQ(table.LanguageTypeAsString(I::vyn6Lng000_boBranding), QString("vyn6Lng000_boBranding"));
    EXPECT_THROW(table.LanguageItemFromIndex(372), Exception);
    EXPECT_THROW(table.GetLanguageItemOriginalValueFromIndex(kvLtUnknown, 1, true), Exception);
    // These try blocks have no `ADD_FAILURE`, so they only check the message when a throw happens.
    // The `EXPECT_THROW` lines above already prove that a throw happens.
    try {
        table.LanguageItemFromIndex(372);
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("TkvLanguageObjectVyn6.LanguageItemFromIndex")) << e.Message().toStdString();
    }
    try {
        table.GetLanguageItemOriginalValueFromIndex(kvLtUnknown, 1, true);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QString("TkvLanguageObjectVyn6.GetLanguageItemOriginalValueFromIndex -> aLagtype unbekannt"));
    }
    // Every German text the table lists, and no more.
    QStringList missing;
    // `CheckLanguageValues` returns false when some items have no value for the language, and it
    // fills `missing` with those items.
    EXPECT_FALSE(table.CheckLanguageValues(kvLtDe, &missing));
    EXPECT_EQ(missing.size(), 18);  // 2 end markers, EgalKuerzel, 15 Zeichensatz items
}

TEST_F(DataModelTexts, GermanTextsAsTyped)
{
    // Each expectation pins the stored text character for character, so any edit to the table's
    // German texts shows up here.
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_vyn6KombiBezeichnungKeinGlas), QString("[keine Glas]"));
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_boBranding), QString("Banding"));
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_Vericherunginkl), QString("Vericherung inkl."));
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_boAugendrehpunktAbstandBStrich),
              QString("Augendrehpunktabstand b'"));
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_BitteDurchmesserAngegeben),
              QString("Bitte geben Sie Wirkungsbereiche zum Glas ein."));
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_LadenVonBezeichnungsvorgaben),
              QString("Laden vom Bezeichnungsvorgaben..."));
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_MussPerTelFaxDfue), QString::fromUtf8("Muss per TelFaxDFÜ"));
}

TEST_F(DataModelTexts, FallbacksAndOtherLanguages)
{
    // With the fallback turned off, the table's own German value for `EgalKuerzel` is empty (see
    // the next lines), yet `Text` still returns "*W*". `Zeichensatz5` returns an empty string
    // through `Text`.
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_EgalKuerzel), QString("*W*"));
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_Zeichensatz5), QString());
    EXPECT_EQ(table.LanguageItemValueFromType(I::vyn6Lng000_EgalKuerzel, false), QString());

    // In Czech, `SilikatKuerzel` has its own value. `Glas` has none, and `Text` returns it wrapped
    // in asterisks.
    GlobalActiveLanguage = kvLtCz;
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_SilikatKuerzel), QString("Min"));
    EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_Glas), QString("*Glas*"));

    // Here the language is passed to `LanguageItemValueFromType` directly rather than set
    // globally, so these values come straight from each language's own column.
    const std::pair<TkvLanguageType, const char*> kunststoff[] = {
        {kvLtEn, "L"}, {kvLtFr, "K"}, {kvLtIt, "L"}, {kvLtHu, "K"}, {kvLtEs, "K"}, {kvLtNl, "K"}};
    for (auto [lang, text] : kunststoff)
        EXPECT_EQ(table.LanguageItemValueFromType(lang, I::vyn6Lng000_KunststoffKuerzel), QString(text));
    EXPECT_EQ(table.LanguageItemValueFromType(kvLtNl, I::vyn6Lng000_SilikatKuerzel), QString("G"));
    EXPECT_EQ(table.LanguageItemValueFromType(kvLtEn, I::vyn6Lng999_998A_ErsterEintrag), QString("first entry"));
}

TEST_F(DataModelTexts, OnlyTheTableOwnTextsBesideGerman)
{
    // Beside German the table holds the abbreviations, the Czech names and two
    // English items; every other text comes through the fallback.
    const std::pair<TkvLanguageType, int> counts[] = {
        {kvLtXX, 0}, {kvLtEn, 6}, {kvLtFr, 4}, {kvLtIt, 4}, {kvLtHu, 4},
        {kvLtEs, 4}, {kvLtNl, 4}, {kvLtCz, 10}, {kvLtGr, 0}};
    // The number of a language's own texts is 372 minus the count of missing items. For example,
    // Czech has 372 − 362 = 10. The boolean result is not needed here.
    for (auto [lang, count] : counts) {
        QStringList missing;
        table.CheckLanguageValues(lang, &missing);
        EXPECT_EQ(372 - missing.size(), count) << int(lang);
    }
    // In English, French and Italian these two items have no own value, so `Text` gives the
    // asterisk-wrapped form for all three.
    for (TkvLanguageType lang : {kvLtEn, kvLtFr, kvLtIt}) {
        GlobalActiveLanguage = lang;
        EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_Kunststoff), QString("*Kunststoff*"));
        EXPECT_EQ(kvLanguageDataVyn6::Text(I::vyn6Lng000_pftListenEk), QString("*Listen EK*"));
    }
}

} // namespace
