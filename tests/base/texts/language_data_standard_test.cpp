// The standard text table: shape, exact texts in every column (trailing
// blanks included) and the fallback of sparse languages.
#include "base/texts/language_data_standard.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

namespace {

// One row of the lookup check: a language, an item index into the standard table, and the exact
// text expected. The text is stored as UTF-16, so the non-ASCII texts compare without an 8-bit
// decoding step.
struct StandardTextCase {
    TkvLanguageType Language;
    int Index;
    const char16_t* Expected;
};

TEST(StandardTexts, Shape)
{
    const TkvLanguageObjectStandard& lTable = kvLanguageDataStandard::kvLanguageObject();
    EXPECT_EQ(lTable.TypeSubName(), QStringLiteral("Standard"));
    // With 46 items the valid indexes run from 0 to 45, and the cases below probe both ends.
    EXPECT_EQ(lTable.LanguageItemCount(), 46);
    // The array is compared with its order, so a reordering of the language columns fails here.
    EXPECT_EQ(lTable.AvailableLanguagesArray(),
              (TkvLanguageTypeArray{kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl,
                                    kvLtCz, kvLtGr}));
    EXPECT_EQ(lTable.LanguageTypeAsString(TkvLanguageItems_Standard::kvLng_BtnJa), QStringLiteral("kvLng_BtnJa"));
    EXPECT_EQ(lTable.LanguageTypeAsString(TkvLanguageItems_Standard::kvLng_Dateiname),
              QStringLiteral("kvLng_Dateiname"));
    // Item names map back to their position: kvLng_Bestaetigung is index 9, the index the
    // Hungarian case below reads.
    EXPECT_EQ(lTable.LanguageItemIndexFromItemName(QStringLiteral("kvLng_Bestaetigung")), 9);
}

TEST(StandardTexts, TextsWithFallback)
{
    const StandardTextCase lCases[] = {
        // one text per column and some near the ends, to catch shifted rows
        {kvLtDe, 0, u"&Ja"},
        {kvLtDe, 23, u"Markierunge entfernen"},
        {kvLtDe, 45, u"Dateiname"},
        {kvLtEn, 1, u"No"},
        {kvLtEn, 4, u"yes"},
        {kvLtEn, 5, u"no"},
        {kvLtEn, 3, u"break"},
        {kvLtFr, 1, u"non "},
        {kvLtFr, 3, u"Interompre"},
        {kvLtFr, 30, u"gauche "},
        {kvLtIt, 2, u"OK "},
        {kvLtIt, 27, u"Signor "},
        {kvLtIt, 45, u"Nome del file "},
        {kvLtHu, 9, u"Megerõsítés"},
        {kvLtHu, 34, u"H "},
        {kvLtHu, 40, u"V "},
        {kvLtEs, 7, u"falla"},
        {kvLtNl, 12, u"verwijderen"},
        {kvLtXX, 0, u"Ja"},
        // fallback: first language in member order with a text, between stars
        {kvLtFr, 19, u"*Mintro drucken*"},
        {kvLtCz, 6, u"&OK"},
        {kvLtCz, 7, u"*Abbrechen*"},
        {kvLtCz, 0, u"*Ja*"},
        {kvLtNl, 0, u"*Ja*"},
        {kvLtGr, 4, u"*Ja*"},
        {kvLtEs, 1, u"*&Nein*"},
    };
    const TkvLanguageObjectStandard& lTable = kvLanguageDataStandard::kvLanguageObject();
    // With all three flags true a missing text is borrowed and wrapped in stars. A language's own
    // text, such as kvLtCz item 6, comes back without stars.
    for (const StandardTextCase& c : lCases)
        EXPECT_EQ(lTable.LanguageItemValueFromIndex(c.Language, c.Index, true, true, true),
                  QString::fromUtf16(c.Expected))
            << "language " << c.Language << " item " << c.Index;
}

TEST(StandardTexts, CompleteLanguagesAndGaps)
{
    const TkvLanguageObjectStandard& lTable = kvLanguageDataStandard::kvLanguageObject();
    // Each of these four languages has a text for every item, so the check passes, and nullptr
    // asks for no list of missing names.
    for (TkvLanguageType lLanguage : {kvLtDe, kvLtEn, kvLtIt, kvLtHu})
        EXPECT_TRUE(lTable.CheckLanguageValues(lLanguage, nullptr)) << lLanguage;
    QStringList lMissing;
    // French lacks exactly one item, which is why French item 19 falls back to a starred text
    // above.
    EXPECT_FALSE(lTable.CheckLanguageValues(kvLtFr, &lMissing));
    EXPECT_EQ(lMissing, QStringList{QStringLiteral("kvLng_MintroDrucken")});
    lMissing.clear();
    // Only the count is checked here: kvLtCz has its own text for one of the 46 items (item 6), so
    // 45 names are reported.
    lTable.CheckLanguageValues(kvLtCz, &lMissing);
    EXPECT_EQ(lMissing.size(), 45);
    // With the last flag false, the missing French text gives an empty string instead of a
    // borrowed one.
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtFr, TkvLanguageItems_Standard::kvLng_MintroDrucken, false),
              QString());
}

TEST(StandardTexts, ActiveLanguageLookup)
{
    const TkvLanguageObjectStandard& lTable = kvLanguageDataStandard::kvLanguageObject();
    // This lookup takes no language and uses the active one; German is active at start, so the
    // German text comes back.
    EXPECT_EQ(lTable.LanguageItemValueFromType(TkvLanguageItems_Standard::kvLng_Bestaetigung),
              QStringLiteral("Bestätigung"));
    // Reverse lookup from an Italian text given in capitals; the result must be the cancel button
    // item, not kvLng_OK, which is passed as the last argument.
    EXPECT_EQ(lTable.LanguageItemFromItemValue(kvLtIt, QStringLiteral("ANNULLA"), true, true, true,
                                               TkvLanguageItems_Standard::kvLng_OK),
              TkvLanguageItems_Standard::kvLng_BtnAbbrechen);
}

TEST(StandardTexts, LanguagesOutsideTheListRaiseWhenAsked)
{
    try {
        // kvLtUnknown is not in the available list, so with the last argument true the lookup
        // throws, naming class and method in the message.
        kvLanguageDataStandard::kvLanguageObject().GetLanguageItemOriginalValueFromIndex(kvLtUnknown, 0,
                                                                                        true);
        // Reached only if the call returned normally.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TkvLanguageObjectStandard.GetLanguageItemOriginalValueFromIndex"
                                              " -> aLagtype unbekannt"));
    }
}

} // namespace
