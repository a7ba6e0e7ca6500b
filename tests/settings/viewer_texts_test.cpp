/*
 * Checks the viewer's built-in text table: its size, item names and lookups, the German texts,
 * which items each language lacks, the starred German fallback, and that translations keep the
 * German text's edges. Every test starts with German as the current language through the fixture's
 * ScopedLanguage, and tests that need another language open a further ScopedLanguage inside. The
 * helpers turn item lists into one joined line, so a failing comparison prints the whole
 * difference at once.
 */
#include "settings/viewer_texts.h"

#include "base/exceptions.h"
#include "catalogue_types/price_field_types.h"
#include "catalogue_types/price_kind_captions.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using I = TkvLanguageItems_Vyn6Viewer;

class ViewerTexts : public testing::Test {
protected:
    // Makes German the current language for the lifetime of each test, so ViewerText calls without
    // a language give German texts.
    testsupport::ScopedLanguage FLanguage{kvLtDe};
    TkvLanguageObjectVyn6Viewer& table = GlobalViewerTexts();

    // The names of the items without a built-in text in aLanguage, in item order.
    QStringList ItemsWithoutText(TkvLanguageType aLanguage) const
    {
        QStringList lNames;
        // Walks indices 0 to LanguageItemCount() - 1 and reads the stored text without fallback;
        // an empty string marks a missing text, so the result is empty for a complete language and
        // holds all 153 names for a language with none.
        for (int i = 0; i < table.LanguageItemCount(); ++i)
            if (table.LanguageItemOriginalValueFromIndex(aLanguage, i).isEmpty())
                lNames << table.LanguageItemNameFromIndex(i);
        return lNames;
    }
    // A list of names as one readable line for the comparisons.
    static std::string Line(const QStringList& aNames) { return aNames.join(", ").toStdString(); }
    // Keeps the given order, so expected lists must be written in item order to match what
    // ItemsWithoutText returns.
    QStringList Names(std::initializer_list<I> aItems) const
    {
        QStringList lNames;
        for (I lItem : aItems)
            lNames << table.LanguageTypeAsString(lItem);
        return lNames;
    }
    // French and Italian lack the same four items.
    QStringList FrenchItalianGaps() const
    {
        // Listed in item order, as ItemsWithoutText returns them.
        return Names({I::vyn6Vl_KONF_ChkHkkbParameterAusblenden,
                      I::vyn6Vl_TdsUeb_BtnKalkulationsassistent,
                      I::vyn6Vl_TdsUeb_LabUebersichtPreisekalkulieren06,
                      I::vyn6Vl_TdsUeb_LabUebersichtPreisSeitenDrucken02});
    }
};

} // namespace

TEST_F(ViewerTexts, ShapeOfTheTable)
{
    // 153 items means indices 0 to 152, as the first and last names below confirm; kvLtXX is
    // listed as available although it has no texts at all.
    EXPECT_EQ(table.LanguageItemCount(), 153);
    EXPECT_EQ(table.TypeSubName(), "Vyn6Viewer");
    EXPECT_EQ(table.GetAvailableLanguagesArray(),
              TkvLanguageTypeArray(
                  {kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl, kvLtCz}));
    EXPECT_EQ(table.LanguageItemNameFromIndex(0), "vyn6VL_HF_ElektronischePreisliste");
    EXPECT_EQ(table.LanguageItemNameFromIndex(152), "vyn6Vl_TdsUeb_BtnPreisseitenDrucken");
    EXPECT_EQ(table.LanguageTypeAsString(I::vyn6Vl_KONF_KdNR), "vyn6Vl_KONF_KdNR");
    // Name lookup ignores case, so the upper-case spelling finds vyn6VL_HF_Datei; an unknown name
    // gives back the default passed as second argument.
    EXPECT_EQ(table.LanguageItemFromItemName("VYN6VL_HF_DATEI", I::vyn6Vl_HF_Hilfe),
              I::vyn6VL_HF_Datei);
    EXPECT_EQ(table.LanguageItemFromItemName("nichts", I::vyn6Vl_HF_Hilfe), I::vyn6Vl_HF_Hilfe);
    // Finds the item from its German text, with the same default as above when nothing matches.
    EXPECT_EQ(table.LanguageItemFromItemValue(kvLtDe, "kalk. VK 105", true, true, false,
                                              I::vyn6Vl_HF_Hilfe),
              I::vyn6Vl_HF_KalkVK105);
    // Index 153 is one past the end and must throw an Exception whose message begins with class
    // and method name; ADD_FAILURE runs only if nothing was thrown.
    try {
        table.LanguageItemFromIndex(153);
        ADD_FAILURE() << "no range error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("TkvLanguageObjectVyn6Viewer.LanguageItemFromIndex"))
            << e.Message().toStdString();
    }
    try {
        // kvLtGr is not among the table's languages: with the last argument true the call throws,
        // with false it returns an empty string instead.
        table.GetLanguageItemOriginalValueFromIndex(kvLtGr, 1, true);
        ADD_FAILURE() << "no language error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TkvLanguageObjectVyn6Viewer.GetLanguageItemOriginalValueFromIndex "
                               "-> aLagtype unbekannt");
    }
    EXPECT_EQ(table.GetLanguageItemOriginalValueFromIndex(kvLtGr, 1, false), QString());
    QStringList missing;
    // German must have a text for every item; any names put into missing are printed on failure.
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
    // ViewerText reads the current language, German from the fixture.
    for (const auto& [item, text] : texts)
        EXPECT_EQ(ViewerText(item), QString::fromUtf8(text)) << text;
}

TEST_F(ViewerTexts, OtherLanguagesAndTheirFallback)
{
    // Each row reads one item in one language with the default lookup, which gives the German text
    // between stars when that language has no text.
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
    for (const auto& [item, language, text] : texts)
        EXPECT_EQ(table.LanguageItemValueFromType(language, item), QString::fromUtf8(text)) << text;

    // French is made current on top of the fixture's German: ViewerText now gives French texts,
    // and for an item French lacks, the starred German text.
    testsupport::ScopedLanguage french(kvLtFr);
    EXPECT_EQ(ViewerText(I::vyn6Vl_HF_Kalkulation), "Calcul");
    EXPECT_EQ(ViewerText(I::vyn6Vl_TdsUeb_BtnKalkulationsassistent), "*Kalkulations-Assistent*");
    // With the fallback switched off the same item gives an empty string.
    EXPECT_EQ(table.LanguageItemValueFromType(I::vyn6Vl_TdsUeb_BtnKalkulationsassistent, false),
              QString());
}

TEST_F(ViewerTexts, PriceKindCaptionsComeFromThisTable)
{
    // After installing the provider the captions come from this table: dpVk gives UVP, the German
    // text of vyn6Vl_HF_empfVK.
    InstallViewerPriceKindCaptions();
    EXPECT_EQ(vyn6DesiPreisLangStr(dpVk), "UVP");
    EXPECT_EQ(vyn6DesiPreisLangStr(dpKalkVK90), "kalk. VK 90");
    testsupport::ScopedLanguage spanish(kvLtEs);
    // Spanish has no texts, so the caption is the German one between stars.
    EXPECT_EQ(vyn6DesiPreisLangStr(dpEK), "*Listen-EK*");
    // Removes the provider so it does not outlive the test; failed EXPECTs above do not stop the
    // test, so this line still runs.
    SetVyn6PriceKindCaptionProvider(nullptr);
}

TEST_F(ViewerTexts, EnglishHasEveryText)
{
    // An empty line means no item lacks an English text.
    EXPECT_EQ(Line(ItemsWithoutText(kvLtEn)), "");
}

TEST_F(ViewerTexts, FrenchLacksFourTexts)
{
    EXPECT_EQ(Line(ItemsWithoutText(kvLtFr)), Line(FrenchItalianGaps()));
}

TEST_F(ViewerTexts, ItalianLacksTheSameFourTexts)
{
    EXPECT_EQ(Line(ItemsWithoutText(kvLtIt)), Line(FrenchItalianGaps()));
}

TEST_F(ViewerTexts, HungarianLacksFortyFiveTexts)
{
    // Fourteen single items from the HF, PS and GAW groups in item order, followed below by every
    // item from vyn6Vl_KONF_LabTPasswordKalkulation to the end of the table.
    QStringList lExpected = Names({
        I::vyn6VL_HF_Uebersicht,
        I::vyn6VL_HF_Preisseiten,
        I::vyn6Vl_HF_VK,
        I::vyn6Vl_HF_ImportRM2,
        I::vyn6Vl_HF_MiExtrasFormelnexportieren,
        I::vyn6Vl_HF_MiExtrasFormelImportieren,
        I::vyn6Vl_HF_Backupimportieren1,
        I::vyn6Vl_HF_InternetUpdateDaten,
        I::vyn6Vl_HF_InternetUpdateProgramm,
        I::vyn6VL_HF_BackupdateiAuswaehlen,
        I::vyn6Vl_PS_TsPreiseEUR,
        I::vyn6Vl_PS_TsProduktinformation,
        I::vyn6Vl_PS_TsGesamtansicht,
        I::vyn6Vl_GAW_AlleEingabenZuruecksetzen,
    });
    // The last eight items of the configuration dialog and the whole Tandrel start page.
    int lKonf = 0;
    int lTdsUeb = 0;
    // The enum value serves as the table index, so this loop covers that item through index 152.
    for (int i = static_cast<int>(I::vyn6Vl_KONF_LabTPasswordKalkulation);
         i < table.LanguageItemCount(); ++i) {
        const QString lName = table.LanguageItemNameFromIndex(i);
        lKonf += lName.contains(QStringLiteral("_KONF_"));
        lTdsUeb += lName.contains(QStringLiteral("_TdsUeb_"));
        lExpected << lName;
    }
    // 8 + 23 = 31 tail items and 14 + 31 = 45; the ASSERT stops the test on a wrong count before
    // the name comparison.
    EXPECT_EQ(lKonf, 8);
    EXPECT_EQ(lTdsUeb, 23);
    ASSERT_EQ(lExpected.size(), 45);
    EXPECT_EQ(Line(ItemsWithoutText(kvLtHu)), Line(lExpected));
}

TEST_F(ViewerTexts, LanguagesWithoutTextsGiveEmptyTexts)
{
    // These four languages are listed as available but have no stored text for any item.
    for (TkvLanguageType lLanguage : {kvLtXX, kvLtEs, kvLtNl, kvLtCz}) {
        EXPECT_EQ(ItemsWithoutText(lLanguage).size(), 153) << int(lLanguage);
        EXPECT_EQ(table.LanguageItemValueFromType(lLanguage, I::vyn6Vl_HF_Hilfe, false), QString());
        // The default lookup falls back to the German text Hilfe between stars.
        EXPECT_EQ(table.LanguageItemValueFromType(lLanguage, I::vyn6Vl_HF_Hilfe), "*Hilfe*");
    }
}

TEST_F(ViewerTexts, SampleRowsInAllFiveLanguages)
{
    struct Row {
        I Item;
        const char* Texts[5]; // de, en, fr, it, hu; nullptr: no text
    };
    const Row rows[] = {
        {I::vyn6VL_HF_ElektronischePreisliste,
         {"elektronische Preisliste", "electronic price-list", "Tarif électronique",
          "Tariffa elettronica", "Elektronikus árlista"}},
        {I::vyn6Vl_HF_Preisanzeige,
         {"Preisanzeige", "Price announcement", "Type de prix affiché", "Modo prezzo",
          "Ártájékoztató"}},
        {I::vyn6Vl_HF_VK, {"VK", "selling price", "PV", "PV", nullptr}},
        {I::vyn6VL_HF_MoechtenSieDieGeaenderteKalkulationSpeichern,
         {"Möchten Sie die geänderte Kalkulation speichern?", "Do you want to save the calculation",
          "Voulez vous sauvegarder les calcul?", "salvare le modifiche?",
          "Szeretné a megváltoztatott kalkulációt menteni?"}},
        {I::vyn6Vl_GAW_Rechts, {"R", "R", "D", "D", "J"}},
        {I::vyn6Vl_GAW_Links, {"L", "L", "G", "S", "B"}},
        {I::vyn6Vl_KONF_ChkHkkbParameterAusblenden,
         {"HKKB-Parameter ausblenden", "fade out the HKKB-parameter", nullptr, nullptr, nullptr}},
    };
    const TkvLanguageType lLanguages[] = {kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu};
    // A null entry compares as an empty string, the no-fallback result for a missing text; the
    // item name and the language index 0 to 4 identify a failing cell.
    for (const Row& r : rows)
        for (int l = 0; l < 5; ++l)
            EXPECT_EQ(table.LanguageItemValueFromType(lLanguages[l], r.Item, false).toStdString(),
                      r.Texts[l] ? r.Texts[l] : "")
                << table.LanguageTypeAsString(r.Item).toStdString() << " " << l;

    // The page title of the price-list pages in French with calculated prices.
    testsupport::ScopedLanguage french(kvLtFr);
    // Pages du tarif and PV joined with two blanks and brackets give the title below.
    EXPECT_EQ((ViewerText(I::vyn6VL_HF_Preislistenseiten) + "  (" + ViewerText(I::vyn6Vl_HF_VK) + ")")
                  .toStdString(),
              "Pages du tarif  (PV)");
}

// Callers put texts together with blanks, colons, numbers and other texts:
// a translation keeps the German text's outer blanks and closing punctuation.
TEST_F(ViewerTexts, TranslationsKeepTheEdgesOfTheGermanText)
{
    // Describes a text's edges as a string, e.g. " Preis:" gives "leading blank :", so one
    // comparison checks the blanks and a closing ?, ! or : together.
    const auto Edges = [](const QString& aText) {
        QString lEdges;
        if (aText.front().isSpace())
            lEdges += "leading blank ";
        if (aText.back().isSpace())
            lEdges += "trailing blank ";
        if (QStringLiteral("?!:").contains(aText.back()))
            lEdges += aText.back();
        return lEdges;
    };
    for (TkvLanguageType lLanguage : {kvLtEn, kvLtFr, kvLtIt, kvLtHu})
        for (int i = 0; i < table.LanguageItemCount(); ++i) {
            const QString lText = table.LanguageItemOriginalValueFromIndex(lLanguage, i);
            // Missing texts are skipped; what they show is the starred German fallback.
            if (lText.isEmpty())
                continue;
            // a given English text without its question mark
            if (lLanguage == kvLtEn
                && i == int(I::vyn6VL_HF_MoechtenSieDieGeaenderteKalkulationSpeichern))
                continue;
            const QString lGerman = table.LanguageItemOriginalValueFromIndex(kvLtDe, i);
            EXPECT_EQ(Edges(lText).toStdString(), Edges(lGerman).toStdString())
                << int(lLanguage) << " " << table.LanguageItemNameFromIndex(i).toStdString();
            // a closing full stop stays (an abbreviation may add one)
            if (lGerman.endsWith('.')) {
                // Only this direction is checked: a translation may end with a full stop the
                // German text lacks.
                EXPECT_TRUE(lText.endsWith('.')) << lText.toStdString();
            }
            // A stored text starting with a star could not be told apart from the fallback for a
            // missing text.
            EXPECT_FALSE(lText.startsWith('*')) << lText.toStdString();
        }
}

// The start page's hint names the menu items by the captions the menu shows.
TEST_F(ViewerTexts, StartPageHintNamesTheMenuAsItIsCaptioned)
{
    // Hungarian is left out because it has no text for vyn6VL_HF_Uebersicht or any item of the
    // start page.
    for (TkvLanguageType lLanguage : {kvLtDe, kvLtEn, kvLtFr, kvLtIt}) {
        const QString lHint =
            table.LanguageItemValueFromType(lLanguage, I::vyn6Vl_TdsUeb_LabTUebersichtInfo);
        // Builds the quoted menu path from that language's own captions; for German it must match
        // the path in the hint text shown in GermanTexts.
        const QString lPath = "\"" + table.LanguageItemValueFromType(lLanguage, I::vyn6VL_HF_Ansicht)
                              + "\" -> \""
                              + table.LanguageItemValueFromType(lLanguage, I::vyn6VL_HF_Uebersicht)
                              + "\"";
        EXPECT_TRUE(lHint.contains(lPath)) << lHint.toStdString();
    }
}
