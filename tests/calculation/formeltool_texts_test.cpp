// The formula tool's text table: items, names, which languages carry texts
// and the starred fallback.
#include "calculation/formeltool_texts.h"
#include "pricing/formel_object_texts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using I = TkvLanguageItems_Formeltool;

namespace {
const TkvLanguageObjectFormeltool& T()
{
    return GlobalFormeltoolTexts();
}
// Text casts the plain index to the item enum and reads the text in the given language; with
// aFallback set, an item the language lacks comes back as another text wrapped in stars, and
// without it comes back empty.
QString Text(TkvLanguageType aLanguage, int aIndex, bool aFallback)
{
    return T().LanguageItemValueFromType(aLanguage, static_cast<I>(aIndex), aFallback);
}
} // namespace

TEST(FormeltoolTexts, ItemsAndNames)
{
    // The table holds 183 items, so valid indices run from 0 to 182, and index 183 must throw.
    EXPECT_EQ(T().LanguageItemCount(), 183);
    EXPECT_EQ(T().TypeSubName(), u"Formeltool"_s);
    EXPECT_EQ(T().LanguageItemNameFromIndex(182), u"TandGbbLng_FT_Zuschlaege"_s);
    EXPECT_EQ(T().LanguageItemNameFromIndex(177), u"vyn6Vl_KALKCH_SollendieStandardwerteUebernomenwerden"_s);
    EXPECT_ANY_THROW(T().LanguageItemFromIndex(183));
    // The name lookup ignores case, since the upper-case name still finds vyn6Ft_110_TsHinweis; an
    // unknown name returns the default that was passed in, here 99.
    EXPECT_EQ(T().LanguageItemFromItemName(u"VYN6FT_110_TSHINWEIS"_s, static_cast<I>(99)), I::vyn6Ft_110_TsHinweis);
    EXPECT_EQ(T().LanguageItemFromItemName(u"keinItem"_s, static_cast<I>(99)), static_cast<I>(99));
    // The array is compared in full and in order, so kvLtXX must come first.
    EXPECT_EQ(T().GetAvailableLanguagesArray(),
              (TkvLanguageTypeArray{kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl, kvLtCz}));
}

// Which items each language holds, compiled texts only.
TEST(FormeltoolTexts, PresencePerLanguage)
{
    // lMissing collects the indices whose original value is empty; original values skip the
    // starred fallback, so only compiled texts count.
    auto lMissing = [](TkvLanguageType aLanguage) {
        QList<int> lList;
        for (int i = 0; i < 183; ++i)
            if (T().LanguageItemOriginalValueFromIndex(aLanguage, i).isEmpty())
                lList.append(i);
        return lList;
    };
    EXPECT_TRUE(lMissing(kvLtDe).isEmpty());
    EXPECT_TRUE(lMissing(kvLtEn).isEmpty());
    EXPECT_EQ(lMissing(kvLtFr), (QList<int>{77, 106, 138}));
    EXPECT_EQ(lMissing(kvLtIt), (QList<int>{9, 36, 106, 138, 140, 141, 142, 143, 144, 145, 178, 179, 180, 181, 182}));
    // Hungarian carries just 32 texts and kvLtXX carries one, while Spanish, Dutch and Czech carry
    // none and rely wholly on the fallback.
    EXPECT_EQ(lMissing(kvLtHu).size(), 183 - 32);
    EXPECT_EQ(lMissing(kvLtXX).size(), 182);
    for (TkvLanguageType l : {kvLtEs, kvLtNl, kvLtCz})
        EXPECT_EQ(lMissing(l).size(), 183) << l;
    // Greek is not in the available array, yet asking for it gives an empty text rather than an
    // exception.
    EXPECT_TRUE(T().LanguageItemOriginalValueFromIndex(kvLtGr, 0).isEmpty());
}

TEST(FormeltoolTexts, TextsAndFallback)
{
    // Each Case is one lookup: language, item index, whether the fallback is allowed, and the
    // exact text expected.
    struct Case {
        TkvLanguageType Language;
        int Index;
        bool Fallback;
        QString Expected;
    };
    const Case lCases[] = {
        {kvLtDe, 177, true, u"Sollen die Standardwerte übernomen werden?"_s},
        {kvLtDe, 0, true, u"Wizard"_s},
        {kvLtEn, 3, true, u"adopt the change"_s},
        {kvLtFr, 5, true, u"Paramétrage de base du calcul"_s},
        {kvLtIt, 53, true, u"eliminare? "_s},  // the trailing blank belongs to the text
        {kvLtIt, 9, true, u"*Basispreis Multiplikator*"_s},
        {kvLtIt, 9, false, QString()},
        {kvLtHu, 162, true, u"Lekerekítés nélkül"_s},
        {kvLtHu, 170, true, u"Idõ  × személyi ráfordítás"_s},
        {kvLtHu, 4, true, u"*Hinweis*"_s},
        {kvLtNl, 0, true, u"*Template*"_s},
        {kvLtNl, 182, true, u"*Zuschläge*"_s},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(Text(c.Language, c.Index, c.Fallback), c.Expected) << c.Language << " " << c.Index;
}

// The simple formula model keeps eleven of these items in a table of its own
// (the formula texts it writes); both tables must give the same text for the
// same item in every language.
TEST(FormeltoolTexts, FormulaModelItemsAgreeWithTheFormulaModelTable)
{
    // The formula object table is a separate, smaller table of eleven items that share names with
    // this one.
    const TkvLanguageObjectFormelObject& lModel = kvLanguageDataFormelObject::kvLanguageObject();
    ASSERT_EQ(lModel.LanguageItemCount(), 11);
    for (int i = 0; i < lModel.LanguageItemCount(); ++i) {
        const QString lName = lModel.LanguageItemNameFromIndex(i);
        // -1 acts as a sentinel, so a model item name that the formula tool table lacks fails the
        // assert.
        const I lItem = T().LanguageItemFromItemName(lName, static_cast<I>(-1));
        ASSERT_NE(lItem, static_cast<I>(-1)) << lName.toStdString();
        for (TkvLanguageType lLanguage : T().GetAvailableLanguagesArray()) {
            const QString lOurs = T().LanguageItemOriginalValueFromIndex(lLanguage, int(lItem));
            const QString lTheirs = lModel.LanguageItemOriginalValueFromIndex(lLanguage, i);
            // Only languages where both tables carry a text are compared, so a text missing from
            // either side is not counted as a mismatch.
            if (!lOurs.isEmpty() && !lTheirs.isEmpty()) {
                EXPECT_EQ(lOurs.toStdString(), lTheirs.toStdString()) << lName.toStdString() << " language " << int(lLanguage);
            }
        }
    }
}
