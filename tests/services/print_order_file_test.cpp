/*
 * Checks how the printorder.dat text of an order is built, encoded and read back into settings.
 * BuildPrintOrderFile turns the settings of the active edition into key=value lines, and
 * PrintOrderFileBytes joins them as Windows-1252 with CRLF endings. ReadPrintOrderLines and
 * ReadPrintOrderFromZip store such lines in a settings object again. The fixture fills one
 * optician's data into a fresh settings file, and Customer() holds the customer block that every
 * edition's file repeats after its supplier line. Text() joins lines with LF so that expected
 * files read as plain literals; the CRLF form is checked separately.
 */
#include "services/print_orders/print_order_file.h"

#include "base/zip_archive.h"
#include "services_test_support.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <algorithm>

using namespace servicestest;

namespace {

class PrintOrderFileTest : public ::testing::Test {
protected:
    // FTemp is declared before FIni, so it is constructed first and its path exists when FIni is
    // built from it.
    PrintOrderFileTest() : FIni(FTemp.path())
    {
        // Each optician field gets a distinct value, so a wrong or swapped key shows up as a wrong
        // line.
        FIni.SetOptiker_KdNr(QStringLiteral("AB-12 34"));
        FIni.SetOptiker_Name(QStringLiteral("Optik Müller"));
        FIni.SetOptiker_Strasse(QStringLiteral("Hauptstr. 1"));
        FIni.SetOptiker_Plz(QStringLiteral("12345"));
        FIni.SetOptiker_Ort(QStringLiteral("Köln"));
        FIni.SetOptiker_Ansprechpartner(QStringLiteral("Frau Müller"));
        FIni.SetOptiker_Telefon(QStringLiteral("0221 1"));
        FIni.SetOptiker_Fax(QStringLiteral("0221 2"));
        FIni.SetOptiker_EMail(QStringLiteral("info@mueller.example"));
        FIni.SetOptiker_UstId(QStringLiteral("DE123"));
        FIni.SetBestellparameterBestelldatum(QStringLiteral("14.12.2026 10:00"));
    }
    // The customer block in the order the file writes it. The VAT id is not part of it: only some
    // editions add it, directly after this block.
    QString Customer() const
    {
        return QStringLiteral(
            "Kundennummer=AB-12 34\nName=Optik Müller\nStrasse=Hauptstr. 1\nPLZ=12345\n"
            "Ort=Köln\nAnsprechpartner=Frau Müller\nTelefon=0221 1\nFax=0221 2\n"
            "E-Mail=info@mueller.example\n");
    }
    // Appends a final LF after the join, so the result matches a file whose last line is
    // terminated; an empty list gives a single newline.
    static QString Text(const QStringList& aLines)
    {
        return aLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    testsupport::TempDir FTemp;
    TVyn6ViewerIni FIni;
};

} // namespace

TEST_F(PrintOrderFileTest, LinesPerEdition)
{
    // With no edition flag set, no lines are built at all.
    EXPECT_TRUE(BuildPrintOrderFile(FIni).isEmpty()); // Astrev and the other editions: none

    FIni.SetIsTandrelDePreisliste(true);
    FIni.SetBestellparameterTandrelAnzahlDerAusdrucke(3);
    FIni.SetBestellparameterTandrelLayout(QStringLiteral("A4"));
    FIni.SetBestellparameterTandrelBemerkung(QStringLiteral("bitte schnell"));
    // The boolean is written as 1 here and as 0 when unset, as the byte test below shows.
    FIni.SetBestellparameterTandrelNurNeuePreisseitenLiefern(true);
    EXPECT_EQ(Text(BuildPrintOrderFile(FIni)),
              QStringLiteral("Lieferant=Tandrel\n") + Customer()
                  + QStringLiteral("Anzahl_Ausdrucke=3\nLayout=A4\nBemerkung=bitte schnell\n"
                                   "Nur_Neue_Seiten_Liefern=1\n"));
    FIni.SetIsTandrelDePreisliste(false);

    // Wolkrath-CH carries the Wolkrath flag too: the same lines.
    FIni.SetIsWolkrathPreisliste(true);
    FIni.SetIsWolkrathCHPreisliste(true);
    FIni.SetBestellparameterWolkrathAnzahlDerAusdrucke(2);
    FIni.SetBestellparameterWolkrathLieferadresseName(QStringLiteral("Filiale"));
    FIni.SetBestellparameterWolkrathGutscheincodes(QStringLiteral("A1#B2"));
    FIni.SetBestellparameterWolkrathRechnungsbetrag(QStringLiteral("90.00 EUR"));
    FIni.SetBestellparameterWolkrathRechnungsbetragAbzGutschrift(QStringLiteral("90.00 EUR"));
    FIni.SetBestellparameterWolkrathVersion(QStringLiteral("NORM-EXACT"));
    FIni.SetBestellparameterWolkrathKapitel(2);
    // Address keys that were never set are still written, with empty values, so the key list of an
    // edition stays fixed.
    EXPECT_EQ(Text(BuildPrintOrderFile(FIni)),
              QStringLiteral("Lieferant=Wolkrath\n") + Customer()
                  + QStringLiteral(
                      "UstId=DE123\nAnzahl_Ausdrucke=2\nLieferadresse_Name=Filiale\n"
                      "Lieferadresse_Strasse=\nLieferadresse_Plz=\nLieferadresse_Ort=\n"
                      "Rechnungsadresse_Name=\nRechnungsadresse_Strasse=\nRechnungsadresse_Plz=\n"
                      "Rechnungsadresse_Ort=\nGutscheincodes=A1#B2\nRechnungsbetrag=90.00 EUR\n"
                      "RechnungsbetragAbzGutschrift=90.00 EUR\nBestelldatum=14.12.2026 10:00\n"
                      "Version=NORM-EXACT\nKapitel=2\n"));
    FIni.SetIsWolkrathPreisliste(false);
    FIni.SetIsWolkrathCHPreisliste(false);

    FIni.SetIsNuvikPreisliste(true);
    FIni.SetBestellparameterNuvikAnzahlDerAusdrucke(5);
    FIni.SetBestellparameterNuvikRechnungsbetrag(QStringLiteral("20.71 EUR"));
    FIni.SetBestellparameterNuvikElvKontonummer(QStringLiteral("4711"));
    // This edition writes its amount block and bank fields in a fixed order, empty where unset,
    // followed by the order date.
    EXPECT_EQ(Text(BuildPrintOrderFile(FIni)),
              QStringLiteral("Lieferant=NUVIK\n") + Customer()
                  + QStringLiteral(
                      "Anzahl_Ausdrucke=5\nRechnungsbetrag=20.71 EUR\nRechnungsbetragNetto=\n"
                      "RechnungsbetragPortoNetto=\nRechnungsbetragMwSt=\nElvKontoinhaber=\n"
                      "ElvKontonummer=4711\nElvBankleitzahl=\nElvKreditinstitut=\n"
                      "Bestelldatum=14.12.2026 10:00\n"));
    FIni.SetIsNuvikPreisliste(false);

    FIni.SetIsSorbelPreisliste(true);
    FIni.SetBestellparameterSorbelAnzahlDerAusdrucke(4);
    FIni.SetBestellparameterSorbelRechnungsbetrag(QStringLiteral("655.28 CHF"));
    FIni.SetBestellparameterSorbelPDFBestellung(1);
    // This edition writes a supplier line of its own and a shorter amount block that ends with
    // PDFBestellung before the order date.
    EXPECT_EQ(Text(BuildPrintOrderFile(FIni)),
              QStringLiteral("Lieferant=NUVIK-CH\n") + Customer()
                  + QStringLiteral(
                      "Anzahl_Ausdrucke=4\nRechnungsbetrag=655.28 CHF\nRechnungsbetragNetto=\n"
                      "RechnungsbetragMwSt=\nPDFBestellung=1\nBestelldatum=14.12.2026 10:00\n"));
}

TEST_F(PrintOrderFileTest, BytesAreWindows1252WithCrLfAndNoInjectedLines)
{
    // The settings refuse line breaks; the order file would turn one into a
    // blank all the same, so a value never starts a line of its own.
    EXPECT_EQ(PrintOrderValue(QStringLiteral("Zeile 1\r\nKundennummer=999\rx\ny")),
              QStringLiteral("Zeile 1 Kundennummer=999 x y"));
    FIni.SetIsTandrelDePreisliste(true);
    const QStringList lLines = BuildPrintOrderFile(FIni);
    // The bytes are Windows-1252, so ü is the single byte 0xFC, and every line ends in CRLF.
    const QByteArray lBytes = PrintOrderFileBytes(lLines);
    EXPECT_TRUE(lBytes.startsWith(
        "Lieferant=Tandrel\r\nKundennummer=AB-12 34\r\nName=Optik M\xFCller\r\n"));
    EXPECT_TRUE(lBytes.endsWith("Nur_Neue_Seiten_Liefern=0\r\n"));
    // The counts of CRLF, LF and CR all equal the number of lines, so no stray CR or LF exists
    // anywhere.
    EXPECT_EQ(lBytes.count("\r\n"), lLines.size());
    EXPECT_EQ(lBytes.count('\n'), lLines.size());
    EXPECT_EQ(lBytes.count('\r'), lLines.size());
    // A character outside Windows-1252 is written as a question mark.
    EXPECT_EQ(PrintOrderFileBytes({QStringLiteral("Name=\u4E2D")}), QByteArray("Name=?\r\n"));
}

TEST_F(PrintOrderFileTest, ReadBackEmptiesSettingsTheFileLacks)
{
    // The order file carries one optician's data: a key it lacks stores the
    // empty text (0 for a number), so nothing of an optician read before
    // stays beside it. A Tandrel order file has no VAT id line.
    FIni.SetIsTandrelDePreisliste(true);
    FIni.SetBestellparameterTandrelAnzahlDerAusdrucke(7);
    FIni.SetBestellparameterTandrelLayout(QStringLiteral("A4"));
    FIni.SetBestellparameterTandrelBemerkung(QStringLiteral("eilig"));
    QStringList lLines = BuildPrintOrderFile(FIni);
    // The name is changed and three lines are dropped, so the read-back must both overwrite a
    // value and clear values the target already holds.
    lLines.replaceInStrings(QStringLiteral("Name=Optik Müller"),
                            QStringLiteral("Name=Optik Meier"));
    for (const QString& lKey : {QStringLiteral("Fax="), QStringLiteral("Anzahl_Ausdrucke="),
                                QStringLiteral("Bemerkung=")}) {
        const qsizetype lCount = lLines.size();
        lLines.erase(std::remove_if(lLines.begin(), lLines.end(),
                                    [&lKey](const QString& aLine) { return aLine.startsWith(lKey); }),
                     lLines.end());
        // Each key must occur exactly once, or removing it would take away more than the one line.
        ASSERT_EQ(lLines.size(), lCount - 1) << lKey.toStdString();
    }

    testsupport::TempDir lOther;
    TVyn6ViewerIni lTarget(lOther.path());
    // The target holds older values for the dropped keys and for the VAT id, plus a chapter number
    // that belongs to another supplier.
    lTarget.SetOptiker_UstId(QStringLiteral("DE999"));
    lTarget.SetOptiker_Fax(QStringLiteral("0000"));
    lTarget.SetBestellparameterTandrelAnzahlDerAusdrucke(3);
    lTarget.SetBestellparameterTandrelBemerkung(QStringLiteral("alt"));
    lTarget.SetBestellparameterWolkrathKapitel(4);
    const QString lZip = lOther.file(QStringLiteral("order.zip"));
    {
        TZipFile lFile;
        lFile.Open(lZip, TZipMode::zmWrite);
        // The ZIP has a head.dat beside the order file, and the order file is found by its member
        // name.
        lFile.Add(QByteArray("Version  6.10.3\r\n"), QStringLiteral("head.dat"));
        lFile.Add(PrintOrderFileBytes(lLines), QStringLiteral("printorder.dat"));
        lFile.Close();
    }
    // After the read, the name is replaced and Ort is kept as the file has it. The VAT id and fax
    // are cleared, the count falls back to 0, Layout is read, and Bemerkung is cleared.
    EXPECT_TRUE(ReadPrintOrderFromZip(lZip, lTarget));
    EXPECT_EQ(lTarget.GetOptiker_Name(), QStringLiteral("Optik Meier"));
    EXPECT_EQ(lTarget.GetOptiker_Ort(), QStringLiteral("Köln"));
    EXPECT_EQ(lTarget.GetOptiker_UstId(), QString());
    EXPECT_EQ(lTarget.GetOptiker_Fax(), QString());
    EXPECT_EQ(lTarget.GetBestellparameterTandrelAnzahlDerAusdrucke(), 0);
    EXPECT_EQ(lTarget.GetBestellparameterTandrelLayout(), QStringLiteral("A4"));
    EXPECT_EQ(lTarget.GetBestellparameterTandrelBemerkung(), QString());
    // Only the named supplier's order parameters are read.
    EXPECT_EQ(lTarget.GetBestellparameterWolkrathKapitel(), 4);

    // A ZIP without an order file changes nothing.
    testsupport::TempDir lThird;
    TVyn6ViewerIni lUntouched(lThird.path());
    lUntouched.SetOptiker_Name(QStringLiteral("bleibt"));
    const QString lPlain = lThird.file(QStringLiteral("plain.zip"));
    // A ZIP holding head.dat only makes the read return false and leaves the stored name as it
    // was.
    ASSERT_TRUE(MakeZip(lPlain, {QStringLiteral("head.dat=x")}));
    EXPECT_FALSE(ReadPrintOrderFromZip(lPlain, lUntouched));
    EXPECT_EQ(lUntouched.GetOptiker_Name(), QStringLiteral("bleibt"));
}

TEST_F(PrintOrderFileTest, WolkrathReadBackFillsEmptyAddressesFromTheOptician)
{
    TVyn6ViewerIni& lIni = FIni;
    lIni.SetBestellparameterWolkrathRechnungsadresseName(QStringLiteral("alt"));
    // Both the key and the supplier value match regardless of case. A count that is not a number
    // reads as 0, and an "=" inside a value is kept, as in A=1. Empty delivery address keys take
    // the name, street, PLZ and city from the optician lines of the same file, while a billing
    // name given in the file is stored.
    const QStringList lLines{QStringLiteral("lieferant=WOLKRATH"),
                             QStringLiteral("Name=Optik Neu"),
                             QStringLiteral("Strasse=Weg 2"),
                             QStringLiteral("PLZ=5000"),
                             QStringLiteral("Ort=Aarau"),
                             QStringLiteral("Anzahl_Ausdrucke=x"),
                             QStringLiteral("Lieferadresse_Name="),
                             QStringLiteral("Lieferadresse_Strasse="),
                             QStringLiteral("Lieferadresse_Plz="),
                             QStringLiteral("Lieferadresse_Ort="),
                             QStringLiteral("Rechnungsadresse_Name=Zentrale"),
                             QStringLiteral("Gutscheincodes=A=1"),
                             QStringLiteral("Kapitel=3"),
                             QStringLiteral("Bestelldatum=01.02.2026 10:00")};
    ASSERT_TRUE(ReadPrintOrderLines(lLines, lIni));
    EXPECT_EQ(lIni.GetBestellparameterWolkrathAnzahlDerAusdrucke(), 0);
    EXPECT_EQ(lIni.GetBestellparameterWolkrathLieferadresseName(), QStringLiteral("Optik Neu"));
    EXPECT_EQ(lIni.GetBestellparameterWolkrathLieferadresseStrasse(), QStringLiteral("Weg 2"));
    EXPECT_EQ(lIni.GetBestellparameterWolkrathLieferadressePlz(), QStringLiteral("5000"));
    EXPECT_EQ(lIni.GetBestellparameterWolkrathLieferadresseOrt(), QStringLiteral("Aarau"));
    EXPECT_EQ(lIni.GetBestellparameterWolkrathRechnungsadresseName(), QStringLiteral("Zentrale"));
    EXPECT_EQ(lIni.GetBestellparameterWolkrathGutscheincodes(), QStringLiteral("A=1"));
    EXPECT_EQ(lIni.GetBestellparameterWolkrathKapitel(), 3);
    EXPECT_EQ(lIni.GetBestellparameterBestelldatum(), QStringLiteral("01.02.2026 10:00"));

    // An empty supplier fails the read, and the Name line after it is not stored: the name from
    // the previous read remains.
    EXPECT_FALSE(
        ReadPrintOrderLines({QStringLiteral("Lieferant="), QStringLiteral("Name=x")}, lIni));
    EXPECT_EQ(lIni.GetOptiker_Name(), QStringLiteral("Optik Neu"));
}

TEST_F(PrintOrderFileTest, QuotedAndPaddedValuesReadBackAsTheFileHoldsThem)
{
    // The settings file removes blanks and one pair of quotes on reading; a
    // value read from the order file must not lose them, and the order file
    // written again must carry the same lines.
    const QStringList lLines{QStringLiteral("Lieferant=Tandrel"),
                             QStringLiteral("Name=\"Optik am Dom\""),
                             QStringLiteral("Bemerkung=''eilig''"), QStringLiteral("Layout= A4 ")};
    ASSERT_TRUE(ReadPrintOrderLines(lLines, FIni));
    EXPECT_EQ(FIni.GetOptiker_Name(), QStringLiteral("\"Optik am Dom\""));
    EXPECT_EQ(FIni.GetBestellparameterTandrelBemerkung(), QStringLiteral("''eilig''"));
    EXPECT_EQ(FIni.GetBestellparameterTandrelLayout(), QStringLiteral(" A4 "));

    FIni.SetIsTandrelDePreisliste(true);
    const QStringList lWritten = BuildPrintOrderFile(FIni);
    // Every line except the supplier line must reappear unchanged when written again.
    for (const QString& lLine : lLines.mid(1))
        EXPECT_TRUE(lWritten.contains(lLine)) << lLine.toStdString();
    testsupport::TempDir lOther;
    TVyn6ViewerIni lAgain(lOther.path());
    // A second settings object reads the written lines. With its edition flag set, it writes the
    // same list, so the values survive a full round trip.
    ASSERT_TRUE(ReadPrintOrderLines(lWritten, lAgain));
    lAgain.SetIsTandrelDePreisliste(true);
    EXPECT_EQ(BuildPrintOrderFile(lAgain), lWritten);
}
