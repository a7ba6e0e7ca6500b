// The engine text table on the base text-table mechanism.
#include "layout_engine/zor_language.h"

#include "base/exceptions.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

namespace {

using Item = TkvLanguageItems_Zor;

TEST(ZorLanguage, GermanTextsAndFallbackForMissingLanguages)
{
    TkvLanguageObjectZor& t = ZorLanguageObject();
    EXPECT_EQ(t.LanguageItemCount(), 125);
    EXPECT_EQ(t.TypeSubName(), QStringLiteral("Zor"));
    EXPECT_EQ(t.GetAvailableLanguagesArray(),
              TkvLanguageTypeArray({kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl,
                                    kvLtCz}));

    EXPECT_EQ(t.LanguageItemValueFromType(kvLtDe, Item::kvLng_cZorDiFrameLeft, true),
              QStringLiteral("Rahmen links"));
    EXPECT_EQ(t.LanguageItemValueFromType(kvLtDe, Item::kvLng_cZorLngDlgBandhoeheHinweisZusatzhoehe, true),
              QStringLiteral("Die Eingabe für die Höhe ist nicht korrekt."));
    // English has no text for the frame fields: the fallback marks the German one
    EXPECT_EQ(t.GetLanguageItemOriginalValueFromIndex(kvLtEn, 2, true), QString());
    EXPECT_EQ(t.LanguageItemValueFromType(kvLtEn, Item::kvLng_cZorDiFrameLeft, true),
              QStringLiteral("*Rahmen links*"));
    EXPECT_EQ(t.LanguageItemValueFromType(kvLtEn, Item::kvLng_cZorDiLeft, true), QStringLiteral("left"));
    EXPECT_EQ(t.LanguageItemValueFromType(kvLtHu, Item::kvLng_cZorDiDatafield1, true),
              QStringLiteral("Adatmezõ 1."));
    EXPECT_EQ(t.LanguageItemValueFromType(kvLtXX, Item::kvLng_cZorDiItemName, false),
              QStringLiteral("Elementname"));
}

TEST(ZorLanguage, CurrentLanguageLookupFollowsTheGlobalLanguage)
{
    {
        // The braces end the French scope before the German one begins; LanguageItemText reads the
        // global language each time it is called, so the same item gives a different text in each
        // scope.
        const testsupport::ScopedLanguage french(kvLtFr);
        EXPECT_EQ(LanguageItemText(Item::kvLng_cZorLngAbbrechen), QStringLiteral("Interompre"));
    }
    const testsupport::ScopedLanguage german(kvLtDe);
    EXPECT_EQ(LanguageItemText(Item::kvLng_cZorLngAbbrechen), QStringLiteral("Abbrechen"));
}

TEST(ZorLanguage, LanguagesWithoutTextsAndUnknownLanguages)
{
    TkvLanguageObjectZor& t = ZorLanguageObject();
    // Spanish appears among the available languages, but none of its 125 items has an original
    // text of its own.
    for (int i = 0; i < 125; ++i)
        EXPECT_TRUE(t.GetLanguageItemOriginalValueFromIndex(kvLtEs, i, true).isEmpty());
    EXPECT_EQ(t.GetLanguageItemOriginalValueFromIndex(kvLtGr, 0, false), QString());
    try {
        t.GetLanguageItemOriginalValueFromIndex(kvLtGr, 0, true);
        // This line is reached only if the lookup above returned instead of throwing.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(
            "TkvLanguageObjectZor.GetLanguageItemOriginalValueFromIndex -> aLagtype unbekannt"));
    }
}

TEST(ZorLanguage, ItemsByNameValueAndIndex)
{
    TkvLanguageObjectZor& t = ZorLanguageObject();
    EXPECT_EQ(t.LanguageItemFromItemName("KVLNG_CZORDITEXT", Item::kvLng_cZorDiNone),
              Item::kvLng_cZorDiText);
    // This pins the item's place in the enum, which index-based lookups depend on.
    EXPECT_EQ(static_cast<int>(Item::kvLng_cZorDiText), 41);
    EXPECT_EQ(t.LanguageItemFromItemName("nichts", Item::kvLng_cZorDiNone), Item::kvLng_cZorDiNone);
    EXPECT_EQ(t.LanguageTypeAsString(Item::kvLng_cZorDiFrameLeft), QStringLiteral("kvLng_cZorDiFrameLeft"));
    // Mixed case such as "rahmen LINKS" still matches the German value when all three flags are
    // true.
    EXPECT_EQ(t.LanguageItemFromItemValue(kvLtDe, "rahmen LINKS", true, true, true, Item::kvLng_cZorDiNone),
              Item::kvLng_cZorDiFrameLeft);
    // With 125 items, 124 is the last valid index; 125 is one past the end and throws.
    EXPECT_EQ(t.LanguageItemFromIndex(124), Item::kvLng_cZorLngDlgBandhoeheHinweisZusatzhoehe);
    try {
        t.LanguageItemFromIndex(125);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("TkvLanguageObjectZor.LanguageItemFromIndex"));
    }
}

} // namespace
