/*
 * Tests the functions that turn presets, document settings and stored values into what the
 * viewer's menus and title show. They cover which price kinds are offered and in what order, which
 * kind is chosen, title colours, the clamping of stored language and variant numbers, captions and
 * titles by edition, and switching the document language. A local helper turns an offer into one
 * joined caption string, so each case compares a single line.
 */
#include "viewer/view_choices.h"

#include "document/app/price_list_document.h"
#include "support/scoped_settings.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Walks the kinds in menu order rather than enum order, keeps the visible ones, and joins their
// captions with " | ". For example "empf. VK inkl. Vers." comes before "Bonus EK".
QString OfferedCaptions(const PriceKindOffer& aOffer)
{
    const PriceKindVisibility lVisible = OfferedPriceKinds(aOffer);
    QStringList lCaptions;
    for (Tvyn6DesiPreis lKind : PriceKindMenuOrder())
        if (lVisible[lKind])
            lCaptions << PriceKindItems()[lKind].Caption;
    return lCaptions.join(QStringLiteral(" | "));
}

} // namespace

TEST(ViewChoices, PriceItemsOfferedByPresetAndDocumentSettings)
{
    // With the first flag off, the third flag adds "empf. VK inkl. Vers." only when the second
    // flag is on too. On its own it changes nothing.
    struct Case {
        PriceKindOffer Offer;
        const char* Expected;
    } const lCases[] = {
        {{false, false, false}, "Listen-EK | Bonus EK | kalk. VK"},
        {{false, true, false}, "Listen-EK | empf. VK | Bonus EK | kalk. VK"},
        {{false, false, true}, "Listen-EK | Bonus EK | kalk. VK"},
        {{false, true, true}, "Listen-EK | empf. VK | empf. VK inkl. Vers. | Bonus EK | kalk. VK"},
        // The Swiss preset: the levels, and "inkl. Vers." as the form has it.
        {{true, false, false},
         "Listen-EK | empf. VK Level 90 | empf. VK Level 105 | empf. VK Level 115 | "
         "empf. VK inkl. Vers. | Bonus EK | kalk. VK Level 90 | kalk. VK Level 105 | "
         "kalk. VK Level 115"},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(OfferedCaptions(c.Offer), QString::fromUtf8(c.Expected));
}

TEST(ViewChoices, ItemTableFollowsTheKindValues)
{
    // The item table is indexed by the kind's value, which the lookups by kind elsewhere rely on.
    for (int i = 0; i < PriceKindItemCount; ++i)
        EXPECT_EQ(int(PriceKindItems()[i].Kind), i);
    EXPECT_EQ(PriceKindItems()[dpVkInklVers].Name, QStringLiteral("MiPreisanzeigeEmpfVKInklVers"));
}

TEST(ViewChoices, ChosenKind)
{
    const PriceKindVisibility lAll = DesignPriceKindVisibility();
    const PriceKindVisibility lPlain = OfferedPriceKinds({false, false, false});
    // With no stored kind, the calculated selling price is chosen.
    EXPECT_EQ(ChosenPriceKind(std::nullopt, lAll), dpKalkVK);
    EXPECT_EQ(ChosenPriceKind(dpEkBonus, lPlain), dpEkBonus);
    // A stored "inkl. Vers." stays while the set-up runs before hiding it ...
    EXPECT_EQ(ChosenPriceKind(dpVkInklVers, lAll), dpVkInklVers);
    // ... and means the calculated price once the item is hidden.
    EXPECT_EQ(ChosenPriceKind(dpVkInklVers, lPlain), dpKalkVK);
    // Other hidden kinds stay what they are.
    EXPECT_EQ(ChosenPriceKind(dpVk90, lPlain), dpVk90);
}

TEST(ViewChoices, TitleColours)
{
    // Purchase kinds come out red for either flag value. dpVk105 and "inkl. Vers." come out grey.
    // The calculated kinds come out white with false and black with true.
    EXPECT_EQ(PriceKindTitleColor(dpEK, false), QColor(Qt::red));
    EXPECT_EQ(PriceKindTitleColor(dpEkBonus, true), QColor(Qt::red));
    EXPECT_EQ(PriceKindTitleColor(dpVk105, false), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(PriceKindTitleColor(dpVkInklVers, true), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(PriceKindTitleColor(dpKalkVK, false), QColor(Qt::white));
    EXPECT_EQ(PriceKindTitleColor(dpKalkVK115, true), QColor(Qt::black));
}

TEST(ViewChoices, StoredLanguageAndVariantAreClamped)
{
    // The language is stored + 1 clamped to 1..3, and the variant is stored clamped to 1..3. For
    // example stored 1 gives language 2, variant 1, and stored 5 gives 3, 3.
    struct Case {
        int Stored, Language, Variant;
    } const lCases[] = {
        {-3, 1, 1}, {0, 1, 1}, {1, 2, 1}, {2, 3, 2}, {3, 3, 3}, {5, 3, 3},
    };
    for (const Case& c : lCases) {
        EXPECT_EQ(LanguageNumberFromSetting(c.Stored), c.Language) << c.Stored;
        EXPECT_EQ(VariantNumberFromSetting(c.Stored), c.Variant) << c.Stored;
    }
    // Going back, language number 2 is stored as setting 1.
    EXPECT_EQ(LanguageSettingFromNumber(2), 1);
    EXPECT_TRUE(DocumentNameVisible(QStringLiteral("Français")));
    // A name of blanks only counts as no name.
    EXPECT_FALSE(DocumentNameVisible(QStringLiteral("  ")));
    // The language menu shows only when more than one language is available.
    EXPECT_FALSE(LanguageMenuVisible(1));
    EXPECT_TRUE(LanguageMenuVisible(2));
}

TEST(ViewChoices, CaptionsAndTitlesByEdition)
{
    // Only dpVk's caption becomes "UVP" under the flag. Other kinds keep the caption they are
    // given.
    EXPECT_EQ(PriceKindMenuCaption(dpVk, QStringLiteral("empf. VK"), true), QStringLiteral("UVP"));
    EXPECT_EQ(PriceKindMenuCaption(dpVk, QStringLiteral("empf. VK"), false),
              QStringLiteral("empf. VK"));
    EXPECT_EQ(PriceKindMenuCaption(dpEK, QStringLiteral("Listen-EK"), true),
              QStringLiteral("Listen-EK"));

    const QString lText = QStringLiteral("elektronische Preisliste");
    const QString lKalvo = QStringLiteral("Kalvo \u2013 die Tandrel Kalkulationssoftware");
    // Tandrel wins over Marker. Marker alone gives "Prevalo". With neither, the given text is both
    // title and caption.
    struct Case {
        bool Marker, Tandrel;
        QString Title, Caption;
    } const lCases[] = {
        {false, false, lText, lText},
        {true, false, QStringLiteral("Prevalo"), QStringLiteral("Prevalo")},
        {false, true, lKalvo, lKalvo},
        {true, true, lKalvo, lKalvo},
    };
    for (const Case& c : lCases) {
        const WindowTitles lTitles = MainWindowTitles(lText, c.Marker, c.Tandrel);
        EXPECT_EQ(lTitles.Title, c.Title);
        EXPECT_EQ(lTitles.Caption, c.Caption);
    }
}

TEST(ViewChoices, ChoosingALanguageSwitchesTextsDocumentAndSetting)
{
    testsupport::ScopedLanguage lGerman(kvLtDe);
    testsupport::TempDir lDir;
    TVyn6ViewerIni lIni(lDir.path());
    PriceListDocument lDocument;
    // One call switches the global language, the document's language number and the stored
    // setting. The setting is the number minus one, so 2 is stored as 1.
    EXPECT_EQ(ApplyDocumentLanguage(2, kvLtFr, lDocument, lIni), 2);
    EXPECT_EQ(GlobalActiveLanguage, kvLtFr);
    EXPECT_EQ(lDocument.languageNumber(), 2);
    EXPECT_EQ(lIni.GetVorgabe_Sprache(), 1);
    // A number outside 1..3 is clamped, never stored as it is.
    EXPECT_EQ(ApplyDocumentLanguage(7, kvLtDe, lDocument, lIni), 3);
    EXPECT_EQ(lIni.GetVorgabe_Sprache(), 2);
}
