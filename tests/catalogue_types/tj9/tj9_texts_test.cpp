// The TJ9 text table: item names, German texts, fallback and the ends.

#include "catalogue_types/tj9/tj9_texts.h"

#include "base/exceptions.h"
#include "support/test_print.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

using I = TkvLanguageItems_Tj9;

// The table has 215 items, indices 0 to 214, framed by the first and last markers. Index 215
// raises.
TEST(Tj9Texts, TableShape)
{
    const auto& lTable = kvLanguageDataTj9::kvLanguageObject();
    EXPECT_EQ(lTable.LanguageItemCount(), 215);
    EXPECT_EQ(lTable.TypeSubName(), QStringLiteral("Vyn6Edit"));
    EXPECT_EQ(lTable.LanguageItemNameFromIndex(0), QStringLiteral("Tj9Lng_ErsterEintrag"));
    EXPECT_EQ(lTable.LanguageItemNameFromIndex(214), QStringLiteral("Tj9Lng_LetzterEintrag"));
    EXPECT_THROW(lTable.LanguageItemNameFromIndex(215), Exception);
    EXPECT_EQ(lTable.AvailableLanguagesArray(),
              TkvLanguageTypeArray({kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl,
                                    kvLtCz, kvLtGr}));
    // Items keep their place: the order-option words follow the schema order.
    EXPECT_EQ(lTable.LanguageTypeAsString(I::Tj9Lng_oropMONOCUOLAR_CENTRATION_DISTANCE_FAR),
              QStringLiteral("Tj9Lng_oropMONOCUOLAR_CENTRATION_DISTANCE_FAR"));
    // The gap of 73 between these two items ties their positions, so adding or removing an item
    // between them fails here.
    EXPECT_EQ(int(I::Tj9Lng_oropINSURANCE_DURATION) - int(I::Tj9Lng_oropBACK_VERTEX_DISTANCE), 73);

    // An unknown language raises, and the exact message text is compared as it stands.
    try {
        lTable.GetLanguageItemOriginalValueFromIndex(kvLtUnknown, 1, true);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TkvLanguageObjectTj9.GetLanguageItemOriginalValueFromIndex -> aLagtype unbekannt"));
    }
}

// The expectations show several kinds of result: a translated German text, the bare schema word,
// an empty text, a word wrapped in asterisks for English and Greek, and French returning the
// German first-entry text.
TEST(Tj9Texts, GermanTextsAndFallback)
{
    const auto& lTable = kvLanguageDataTj9::kvLanguageObject();
    struct Case {
        TkvLanguageType Language;
        I Item;
        // char16_t literals keep characters such as "ä" independent of the source file's narrow
        // encoding.
        const char16_t* Expected;
    };
    const Case cases[] = {
        {kvLtDe, I::Tj9Lng_ftPROGRESSIVE, u"Gleitsicht"},
        {kvLtDe, I::Tj9Lng_ftSINGLEVISIONEXTENDED, u"Einstärken erweitert"},
        {kvLtDe, I::Tj9Lng_cotNone, u"NoneXX"},
        {kvLtDe, I::Tj9Lng_rs0250, u"0250"},
        {kvLtDe, I::Tj9Lng_ptCALC_SELLINGPRICE, u"CALC_SELLINGPRICE"},
        {kvLtDe, I::Tj9Lng_rcNO_REFUND, u"NO_REFUND"},
        {kvLtDe, I::Tj9Lng_matPLASTIC, u""},  // no text in any language
        {kvLtEn, I::Tj9Lng_matTRIVEX, u""},
        {kvLtDe, I::Tj9Lng_ocaSUGGESTION, u""},
        {kvLtEn, I::Tj9Lng_arNONE, u"*NONE*"},
        {kvLtEn, I::Tj9Lng_ErsterEintrag, u"first entry"},
        {kvLtFr, I::Tj9Lng_ErsterEintrag, u"erster Eintrag"},
        {kvLtGr, I::Tj9Lng_htSUPER, u"*SUPER*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lTable.LanguageItemValueFromType(c.Language, c.Item, true),
                  QString::fromUtf16(c.Expected))
            << lTable.LanguageTypeAsString(c.Item).toStdString() << " in " << int(c.Language);

    // While german is alive, the overload without a language argument is expected to return the
    // German text.
    const testsupport::ScopedLanguage german(kvLtDe);
    EXPECT_EQ(lTable.LanguageItemValueFromType(I::Tj9Lng_ftOFFICE), QStringLiteral("Office"));
}
