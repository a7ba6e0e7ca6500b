/*
 * Checks the viewer's text table: its size, name and languages, its lookups by name, value and
 * index, the exceptions for an index out of range or an unknown language, the German texts, other
 * languages with their fallback to the German text between stars, and the price-kind captions
 * drawn from it. The fixture sets German and binds the global table for each test. Tests that need
 * another language open a nested ScopedLanguage, and the caption test removes its provider before
 * it ends.
 */
#include "viewer/settings/viewer_texts.h"

#include "base/exceptions.h"
#include "catalogue_types/price_field_types.h"
#include "catalogue_types/price_kind_captions.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

namespace {

using I = TkvLanguageItems_Vyn6Viewer;

// FLanguage is declared before table, so German is set before the table reference is bound.
class ViewerTexts : public testing::Test {
protected:
    testsupport::ScopedLanguage FLanguage{kvLtDe};
    TkvLanguageObjectVyn6Viewer& table = GlobalViewerTexts();
};

} // namespace

TEST_F(ViewerTexts, ShapeOfTheTable)
{
    // With 153 items, valid indexes run from 0 to 152; lines below check both ends and one past
    // the end.
    EXPECT_EQ(table.LanguageItemCount(), 153);
    EXPECT_EQ(table.TypeSubName(), "Vyn6Viewer");
    EXPECT_EQ(table.GetAvailableLanguagesArray(),
              TkvLanguageTypeArray(
                  {kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl, kvLtCz}));
    EXPECT_EQ(table.LanguageItemNameFromIndex(0), "vyn6VL_HF_ElektronischePreisliste");
    EXPECT_EQ(table.LanguageItemNameFromIndex(152), "vyn6Vl_TdsUeb_BtnPreisseitenDrucken");
    EXPECT_EQ(table.LanguageTypeAsString(I::vyn6Vl_KONF_KdNR), "vyn6Vl_KONF_KdNR");
    // The name lookup ignores case, so the upper-case name still finds vyn6VL_HF_Datei; an unknown
    // name returns the default passed in.
    EXPECT_EQ(table.LanguageItemFromItemName("VYN6VL_HF_DATEI", I::vyn6Vl_HF_Hilfe),
              I::vyn6VL_HF_Datei);
    EXPECT_EQ(table.LanguageItemFromItemName("nichts", I::vyn6Vl_HF_Hilfe), I::vyn6Vl_HF_Hilfe);
    // Lookup by German value finds the item whose German text is "kalk. VK 105".
    EXPECT_EQ(table.LanguageItemFromItemValue(kvLtDe, "kalk. VK 105", true, true, false,
                                              I::vyn6Vl_HF_Hilfe),
              I::vyn6Vl_HF_KalkVK105);
    // Index 153 is one past the last item; the exception message has to begin with the class and
    // method name.
    try {
        table.LanguageItemFromIndex(153);
        ADD_FAILURE() << "no range error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("TkvLanguageObjectVyn6Viewer.LanguageItemFromIndex"))
            << e.Message().toStdString();
    }
    try {
        // kvLtGr is not among the available languages, so with the last argument true the lookup
        // throws.
        table.GetLanguageItemOriginalValueFromIndex(kvLtGr, 1, true);
        ADD_FAILURE() << "no language error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TkvLanguageObjectVyn6Viewer.GetLanguageItemOriginalValueFromIndex "
                               "-> aLagtype unbekannt");
    }
    // With the last argument false the same unknown language gives an empty string instead.
    EXPECT_EQ(table.GetLanguageItemOriginalValueFromIndex(kvLtGr, 1, false), QString());
    QStringList missing;
    // Any German item without a value is collected in missing and printed if the check fails.
    EXPECT_TRUE(table.CheckLanguageValues(kvLtDe, &missing)) << missing.join(", ").toStdString();
}

TEST_F(ViewerTexts, GermanTexts)
{
    const std::pair<I, const char*> texts[] = {
        {I::vyn6VL_HF_ElektronischePreisliste, "elektronische Preisliste"},
        {I::vyn6VL_HF_Uebersicht, "Übersicht"},
        {I::vyn6Vl_HF_DruckVorgaben, "Preislistendruck / Druckvorgaben"},
        {I::vyn6Vl_HF_empfVK, "UVP"},
        {I::vyn6Vl_HF_KalkVK115, "kalk. VK 115"},
        {I::vyn6VL_HF_MoechtenSieDieGeaenderteKalkulationSpeichern,
         "Möchten Sie die geänderte Kalkulation speichern?"},
        {I::vyn6Vl_PS_TsPreiseEUR, "Preise €"},
        {I::vyn6Vl_KALKE_empfVK, "empf VK"},
        {I::vyn6Vl_KALKE_Rundungsvorgaben,
         "Rundungsvorgaben (auch gültig für die erweiterte Kalkulation)"},
        {I::vyn6Vl_KONF_Strasse, "Strasse"},
        {I::vyn6Vl_KONF_ChkAltesKalkulationsmodulVerwenden,
         "Altes Kalkulationsmodul verwenden (nicht empfohlen)"},
        {I::vyn6Vl_TdsUeb_LabTUebersichtInfo,
         "Sie gelangen zu jederzeit auf diese Seite, wenn Sie den Menüpunkt \"Ansicht\" -> "
         "\"Übersicht\" anklicken."},
        {I::vyn6Vl_TdsUeb_LabUebersichtPreisekalkulieren05,
         "Drücken Sie folgenden Schalter zum zur Kalkulation zu springen"},
        {I::vyn6Vl_TdsUeb_BtnPreisseitenDrucken, "Preislistendruck / Druckvorgaben"},
    };
    // ViewerText uses the current language, German from the fixture.
    for (const auto& [item, text] : texts)
        EXPECT_EQ(ViewerText(item), QString::fromUtf8(text)) << text;
}

TEST_F(ViewerTexts, OtherLanguagesAndTheirFallback)
{
    const std::tuple<I, TkvLanguageType, const char*> texts[] = {
        {I::vyn6Vl_HF_Preisanzeige, kvLtEn, "Price announcement"},
        {I::vyn6Vl_HF_Preisanzeige, kvLtFr, "Type de prix affiché"},
        {I::vyn6Vl_HF_Preisanzeige, kvLtHu, "Ártájékoztató"},
        {I::vyn6Vl_HF_VK, kvLtIt, "PV"},
        {I::vyn6Vl_HF_Kalkulation, kvLtFr, "Calcul"},
        {I::vyn6Vl_GAW_Links, kvLtIt, "S"},
        {I::vyn6Vl_GAW_Rechts, kvLtHu, "J"},
        {I::vyn6Vl_KONF_ChkHkkbParameterAusblenden, kvLtEn, "fade out the HKKB-parameter"},
        // missing: the German text between stars
        {I::vyn6Vl_HF_VK, kvLtHu, "*VK*"},
        {I::vyn6Vl_KONF_ChkHkkbParameterAusblenden, kvLtFr, "*HKKB-Parameter ausblenden*"},
        {I::vyn6Vl_TdsUeb_BtnKalkulationsassistent, kvLtIt, "*Kalkulations-Assistent*"},
        {I::vyn6Vl_TdsUeb_LabUebersichtPreisSeitenDrucken02, kvLtHu,
         "*Drücken Sie folgenden Schalter um zum Bereich Preislistendruck zu gelangen*"},
        {I::vyn6VL_HF_Sprache, kvLtEs, "*Sprache*"},
        {I::vyn6VL_HF_ElektronischePreisliste, kvLtXX, "*elektronische Preisliste*"},
    };
    // Passing the language explicitly looks it up regardless of the current one.
    for (const auto& [item, language, text] : texts)
        EXPECT_EQ(table.LanguageItemValueFromType(language, item), QString::fromUtf8(text)) << text;

    // From here until the test ends, ViewerText answers in French; a text missing in French gets
    // the starred German fallback.
    testsupport::ScopedLanguage french(kvLtFr);
    EXPECT_EQ(ViewerText(I::vyn6Vl_HF_Kalkulation), "Calcul");
    EXPECT_EQ(ViewerText(I::vyn6Vl_TdsUeb_BtnKalkulationsassistent), "*Kalkulations-Assistent*");
    // This overload, with false, is expected to give an empty string for the missing text rather
    // than the starred fallback.
    EXPECT_EQ(table.LanguageItemValueFromType(I::vyn6Vl_TdsUeb_BtnKalkulationsassistent, false),
              QString());
}

TEST_F(ViewerTexts, PriceKindCaptionsComeFromThisTable)
{
    // After installation the captions follow the table and the current language; Spanish lacks
    // "Listen-EK", so it comes back between stars.
    InstallViewerPriceKindCaptions();
    EXPECT_EQ(vyn6DesiPreisLangStr(dpVk), "UVP");
    EXPECT_EQ(vyn6DesiPreisLangStr(dpKalkVK90), "kalk. VK 90");
    testsupport::ScopedLanguage spanish(kvLtEs);
    EXPECT_EQ(vyn6DesiPreisLangStr(dpEK), "*Listen-EK*");
    // The provider is cleared so later tests do not get captions from this table.
    SetVyn6PriceKindCaptionProvider(nullptr);
}
