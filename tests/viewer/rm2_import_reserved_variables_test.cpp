// The document's reserved variables taken from the settings: the table of
// which value each variable gets, per edition.
#include "viewer/import/reserved_variables.h"

#include "document/records/variables.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// Fixture that fills every setting the reserved-variable table reads, each with its own value, so
// a row that took another row's setting shows up as a wrong value.
class ReservedVariables : public testing::Test {
protected:
    void SetUp() override
    {
        fIni.SetOptiker_Name("Optik Meier");
        fIni.SetOptiker_Strasse("Hauptstr. 1");
        fIni.SetOptiker_Plz("80331");
        fIni.SetOptiker_Ort("München");
        fIni.SetOptiker_KdNr("12345678");
        fIni.SetOptiker_Ansprechpartner("Frau Meier");
        fIni.SetOptiker_Telefon("089 1");
        fIni.SetOptiker_Fax("089 2");
        fIni.SetOptiker_EMail("info@example.com");
        fIni.SetOptiker_UstId("DE1");
        fIni.SetBestellparameterWolkrathLieferadresseName("L Name");
        fIni.SetBestellparameterWolkrathLieferadresseStrasse("L Str");
        fIni.SetBestellparameterWolkrathLieferadressePlz("L Plz");
        fIni.SetBestellparameterWolkrathLieferadresseOrt("L Ort");
        fIni.SetBestellparameterWolkrathRechnungsadresseName("R Name");
        fIni.SetBestellparameterWolkrathRechnungsadresseStrasse("R Str");
        fIni.SetBestellparameterWolkrathRechnungsadressePlz("R Plz");
        fIni.SetBestellparameterWolkrathRechnungsadresseOrt("R Ort");
        // Distinct order counts per edition (3, 4, 5) show which edition supplied the order
        // quantity.
        fIni.SetBestellparameterWolkrathAnzahlDerAusdrucke(3);
        fIni.SetBestellparameterNuvikAnzahlDerAusdrucke(4);
        fIni.SetBestellparameterSorbelAnzahlDerAusdrucke(5);
        fIni.SetBestellparameterWolkrathKapitel(2);
        fIni.SetBestellparameterWolkrathGutscheincodes("G1");
        fIni.SetBestellparameterWolkrathRechnungsbetrag("10.00 EUR");
        fIni.SetBestellparameterWolkrathRechnungsbetragAbzGutschrift("8.00 EUR");
        fIni.SetBestellparameterBestelldatum("01.02.2025 10:00");
        // Setting 1 maps to the text "PDF-Bestellung", as the PdfBestellungText cases below show.
        fIni.SetBestellparameterSorbelPDFBestellung(1);
    }

    // Reads from fVariablen, the list the tests fill from the settings.
    QString Value(TVyn6DesignerVariableReservierteWoerterType aType) const
    {
        return fVariablen.GetEvynVariablen(aType);
    }

    // Declared before fIni, which is built on its path; members are constructed in declaration
    // order, so moving it below fIni would pass a folder not yet created.
    TempDir fDir;
    TVyn6ViewerIni fIni{fDir.path()};
    TVyn6DesignerVariablenListe fVariablen;
};

TEST_F(ReservedVariables, EveryVariableTakesItsSettingInTableOrder)
{
    // The Wolkrath edition makes the order quantity its count 3 and writes chapter number 2.
    fIni.SetIsWolkrathPreisliste(true);
    SetReservedVariablesFromSettings(fVariablen, fIni);
    // Expected rows in table order with their values; the chapter text is taken from the settings'
    // own chapter string rather than a literal.
    const QList<std::pair<TVyn6DesignerVariableReservierteWoerterType, QString>> lExpected = {
        {gdrwName, "Optik Meier"},
        {gdrwStrasse, "Hauptstr. 1"},
        {gdrwPlz, "80331"},
        {gdrwOrt, "München"},
        {gdrwKdNr, "12345678"},
        {gdrwAnsprechpartner, "Frau Meier"},
        {gdrwTelefon, "089 1"},
        {gdrwFax, "089 2"},
        {gdrwEmail, "info@example.com"},
        {gdrwUstId, "DE1"},
        {gdrwPremiumdruckLieferadresseName, "L Name"},
        {gdrwPremiumdruckLieferadresseStrasse, "L Str"},
        {gdrwPremiumdruckLieferadressePlz, "L Plz"},
        {gdrwPremiumdruckLieferadresseOrt, "L Ort"},
        {gdrwPremiumdruckRechnungsadresseName, "R Name"},
        {gdrwPremiumdruckRechnungsadresseStrasse, "R Str"},
        {gdrwPremiumdruckRechnungsadressePlz, "R Plz"},
        {gdrwPremiumdruckRechnungsadresseOrt, "R Ort"},
        {gdrwPremiumdruckBestellmenge, "3"},
        {gdrwPremiumdruckKapitel, fIni.BestellparameterWolkrathKapitelStr()},
        {gdrwPremiumdruckKapitelNr, "2"},
        {gdrwPremiumdruckGutscheincode, "G1"},
        {gdrwPremiumdruckRechnungsbetrag, "10.00 EUR"},
        {gdrwPremiumdruckRechnungsbetragAbzGutschrift, "8.00 EUR"},
        {gdrwPremiumdruckBestelldatum, "01.02.2025 10:00"},
        {gdrwPremiumdruckPDFBestellung, "PDF-Bestellung"},
    };
    // The table's row order is checked apart from the values the list received.
    QList<TVyn6DesignerVariableReservierteWoerterType> lOrder;
    for (const ReservedVariableRow& lRow : ReservedVariablesFromSettings(fIni))
        lOrder << lRow.Type;
    // Fatal on a count mismatch, so the indexed loop never reads past the end of lOrder.
    ASSERT_EQ(lOrder.size(), lExpected.size());
    for (qsizetype i = 0; i < lExpected.size(); ++i) {
        SCOPED_TRACE(
            TVyn6DesignerVariableReservierteWoerter::EnumName(lExpected[i].first).toStdString());
        EXPECT_EQ(lOrder[i], lExpected[i].first);
        EXPECT_EQ(Value(lExpected[i].first), lExpected[i].second);
    }
}

TEST_F(ReservedVariables, OrderQuantityAndChapterFollowTheEdition)
{
    // One edition setup, the order quantity it should give, and whether the chapter number is
    // written.
    struct Case {
        const char* Edition;
        std::function<void(TVyn6ViewerIni&)> Set;
        const char* Menge; // nullptr: not set
        bool Kapitel;
    };
    const QList<Case> lCases = {
        {"Wolkrath", [](TVyn6ViewerIni& i) { i.SetIsWolkrathPreisliste(true); }, "3", true},
        {"Wolkrath and Nuvik",
         [](TVyn6ViewerIni& i) {
             // With both flags, Wolkrath decides: count 3 and the chapter, not Nuvik's 4.
             i.SetIsWolkrathPreisliste(true);
             i.SetIsNuvikPreisliste(true);
         },
         "3", true},
        {"Nuvik", [](TVyn6ViewerIni& i) { i.SetIsNuvikPreisliste(true); }, "4", false},
        {"Sorbel", [](TVyn6ViewerIni& i) { i.SetIsSorbelPreisliste(true); }, "5", false},
        {"Tandrel DE", [](TVyn6ViewerIni& i) { i.SetIsTandrelDePreisliste(true); }, nullptr, false},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Edition);
        // A fresh settings object over the fixture's folder; the expected counts 3, 4, 5 and
        // chapter 2 are the values SetUp stored there.
        TVyn6ViewerIni lIni(fDir.path());
        c.Set(lIni);
        TVyn6DesignerVariablenListe lVariablen;
        // The presets are read first, so cases that leave a value unset can check that it kept
        // what a new list starts with.
        const QString lPresetMenge = lVariablen.GetEvynVariablen(gdrwPremiumdruckBestellmenge);
        const QString lPresetKapitel = lVariablen.GetEvynVariablen(gdrwPremiumdruckKapitelNr);
        SetReservedVariablesFromSettings(lVariablen, lIni);
        EXPECT_EQ(lVariablen.GetEvynVariablen(gdrwPremiumdruckBestellmenge),
                  c.Menge != nullptr ? QString(c.Menge) : lPresetMenge);
        EXPECT_EQ(lVariablen.GetEvynVariablen(gdrwPremiumdruckKapitelNr),
                  c.Kapitel ? "2" : lPresetKapitel);
    }
}

// Values 1 and 2 give the plain order text, 0 gives an empty string, and 3 or a negative value
// gives the error text.
TEST(ReservedVariablesPdf, PdfOrderText)
{
    EXPECT_EQ(PdfBestellungText(0), "");
    EXPECT_EQ(PdfBestellungText(1), "PDF-Bestellung");
    EXPECT_EQ(PdfBestellungText(2), "PDF-Bestellung");
    EXPECT_EQ(PdfBestellungText(3), "PDF-Bestellung - Fehler");
    EXPECT_EQ(PdfBestellungText(-1), "PDF-Bestellung - Fehler");
}

} // namespace
