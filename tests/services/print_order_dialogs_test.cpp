/*
 * Tests the print-order dialogs and their price helpers by driving the dialogs through named child
 * widgets and then checking what was saved to a viewer INI in a temporary directory. Each dialog
 * is built on that INI, given input through spin boxes, radio groups and check boxes, and then
 * accepted or cancelled. A small loopback HTTP server supplies the Nuvik price table and help
 * data, and closed ports stand in for unreachable servers. Message boxes and progress dialogs are
 * captured by a recorder, and opening a URL goes through a swapped-in launcher, so nothing reaches
 * the screen or the desktop.
 */
#include "services/print_orders/order_dialogs.h"

#include "base/controls/radio_group.h"
#include "platform/process_launcher.h"
#include "services_test_support.h"
#include "support/named_child.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <utility>

using namespace servicestest;
using testsupport::named;

namespace {

// Records each URL instead of opening it and reports success, so a test can check which file a
// dialog tried to show.
class RecordingLauncher : public ProcessLauncher {
public:
    bool OpenUrl(const QUrl& aUrl) override
    {
        Opened.append(aUrl);
        return true;
    }
    // Fills up one entry per call, in call order, so its size counts how often a dialog opened
    // something.
    QList<QUrl> Opened;
};

class OrderDialogTest : public ::testing::Test {
protected:
    // FTemp is declared before FIni, so the temporary directory exists before the INI is built on
    // its path; swapping the two members would pass an unconstructed path.
    OrderDialogTest() : FIni(FTemp.path()) {}
    // Fills the optician name, address, customer number, contact and phone, which lets the Sorbel
    // dialog get past its missing-data check.
    void FillOptician()
    {
        FIni.SetOptiker_Name(QStringLiteral("Optik"));
        FIni.SetOptiker_Strasse(QStringLiteral("Weg 1"));
        FIni.SetOptiker_Plz(QStringLiteral("1000"));
        FIni.SetOptiker_Ort(QStringLiteral("Ort"));
        FIni.SetOptiker_KdNr(QStringLiteral("123456"));
        FIni.SetOptiker_Ansprechpartner(QStringLiteral("Herr A"));
        FIni.SetOptiker_Telefon(QStringLiteral("01"));
    }
    testsupport::TempDir FTemp;
    TVyn6ViewerIni FIni;
};

} // namespace

// The two modes format amounts differently: without new pages the decimal separator is a comma and
// 0 or 31 copies give "Menge nicht lieferbar", while with new pages it is a dot and 0 or 1001
// copies give "0.00 EUR".
TEST(OrderPrices, TandrelPriceTexts)
{
    struct Case {
        int Quantity;
        bool NewPages;
        const char* Text;
    } const lCases[] = {
        {1, false, "13,66 EUR"},
        {30, false, "341,30 EUR"},
        {31, false, "Menge nicht lieferbar"},
        {0, false, "Menge nicht lieferbar"},
        {31, true, "93.38 EUR"},
        {0, true, "0.00 EUR"},
        {4, true, "14.02 EUR"},
        {5, true, "17.90 EUR"},
        {8, true, "27.14 EUR"},
        {1000, true, "2884.10 EUR"},
        {1001, true, "0.00 EUR"},
    };
    // Streams the quantity into a failure so the message shows which case failed.
    for (const Case& c : lCases)
        EXPECT_EQ(TandrelPriceText(c.Quantity, c.NewPages), QString::fromUtf8(c.Text))
            << c.Quantity;
}

TEST(OrderPrices, SorbelAndWolkrath)
{
    const SorbelPrices lFour = SorbelPricesFor(4);
    EXPECT_EQ(AmountText(lFour.Price, QStringLiteral("CHF")), QStringLiteral("600.00 CHF"));
    EXPECT_EQ(AmountText(lFour.Postage, QStringLiteral("CHF")), QStringLiteral("9.00 CHF"));
    EXPECT_EQ(AmountText(lFour.Vat, QStringLiteral("CHF")), QStringLiteral("46.28 CHF"));
    // The total is the sum of the three parts: 600.00 + 9.00 + 46.28 = 655.28.
    EXPECT_EQ(AmountText(lFour.Total, QStringLiteral("CHF")), QStringLiteral("655.28 CHF"));
    EXPECT_EQ(SorbelPricesFor(2).Postage, 7);
    EXPECT_EQ(SorbelPricesFor(6).Postage, 10);
    EXPECT_EQ(SorbelPricesFor(101).Total, 0);
    // A unit price of 30 for country 1 and version 2, times 3 copies, gives the 90.00 EUR that the
    // Wolkrath dialog test expects.
    EXPECT_EQ(WolkrathUnitPrice(false, 1, 2) * 3, 90);
    EXPECT_EQ(WolkrathUnitPrice(false, 0, 3), 8.25);
    // With the AT flag set, the unit price is 18.5 for each of the four versions, whatever the
    // country.
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(WolkrathUnitPrice(true, 1, v), 18.5);
}

TEST_F(OrderDialogTest, TandrelDialogNeedsTheTermsAndStoresOnlyOnOk)
{
    FIni.SetBestellparameterTandrelAnzahlDerAusdrucke(31);
    TFormTandrelFtpDialog lDialog(FIni);
    EXPECT_EQ(named<QSpinBox>(lDialog, "quantityEdit")->value(), 31);
    EXPECT_EQ(named<QLabel>(lDialog, "priceLabel")->text(), QStringLiteral("Menge nicht lieferbar"));
    // With 31 copies stored, the price reads not deliverable until only-new-pages is ticked, which
    // switches to the other price scale.
    named<QCheckBox>(lDialog, "onlyNewPagesCheck")->click();
    EXPECT_EQ(named<QLabel>(lDialog, "priceLabel")->text(), QStringLiteral("93.38 EUR"));
    EXPECT_FALSE(named<QPushButton>(lDialog, "okButton")->isEnabled());
    named<QSpinBox>(lDialog, "quantityEdit")->setValue(2);
    // Calling accept() directly while the terms are unticked must not save anything, so the stored
    // quantity stays 31 and does not become 2.
    lDialog.accept(); // not without the terms
    EXPECT_EQ(FIni.GetBestellparameterTandrelAnzahlDerAusdrucke(), 31);
    named<QCheckBox>(lDialog, "termsAcceptedCheck")->click();
    EXPECT_TRUE(named<QPushButton>(lDialog, "okButton")->isEnabled());
    named<QPushButton>(lDialog, "okButton")->click();
    EXPECT_EQ(lDialog.result(), QDialog::Accepted);
    EXPECT_EQ(FIni.GetBestellparameterTandrelAnzahlDerAusdrucke(), 2);
    EXPECT_TRUE(FIni.GetBestellparameterTandrelNurNeuePreisseitenLiefern());

    // The INI here already holds the Tandrel values saved above; with the defaults, OK saves
    // version index 1 and one copy.
    TFormWolkrathChFtpDialog lCh(FIni);
    named<RadioGroup>(lCh, "versionGroup")->SetItemIndex(1);
    named<QPushButton>(lCh, "okButton")->click();
    EXPECT_EQ(FIni.GetBestellparameterWolkrathVersion(), QStringLiteral("Norm-EXACT"));
    EXPECT_EQ(FIni.GetBestellparameterWolkrathChAnzahlDerAusdrucke(), 1);
    // Cancel must leave the version that the previous dialog saved.
    TFormWolkrathChFtpDialog lCancelled(FIni);
    named<QPushButton>(lCancelled, "cancelButton")->click();
    EXPECT_EQ(FIni.GetBestellparameterWolkrathVersion(), QStringLiteral("Norm-EXACT"));
}

TEST_F(OrderDialogTest, WolkrathDialogPricesAndStores)
{
    TFormWolkrathFtpDialog lDialog(FIni);
    named<QSpinBox>(lDialog, "quantityEdit")->setValue(3);
    named<RadioGroup>(lDialog, "countryGroup")->SetItemIndex(1);
    named<RadioGroup>(lDialog, "versionGroup")->SetItemIndex(2);
    // 3 copies at the unit price for country 1 and version 2 (30) give 90.00.
    EXPECT_EQ(named<QLabel>(lDialog, "priceLabel")->text(), QStringLiteral("90.00 EUR"));
    EXPECT_FALSE(named<QPushButton>(lDialog, "sendButton")->isEnabled());
    named<QCheckBox>(lDialog, "termsAcceptedCheck")->click();
    named<QPushButton>(lDialog, "sendButton")->click();
    // The same version index gives different text here than in the CH dialog ("NORM-EXACT" against
    // "Norm-EXACT"), and the test pins both spellings.
    EXPECT_EQ(FIni.GetBestellparameterWolkrathVersion(), QStringLiteral("NORM-EXACT"));
    EXPECT_EQ(FIni.GetBestellparameterWolkrathAnzahlDerAusdrucke(), 3);
    EXPECT_EQ(FIni.GetBestellparameterWolkrathRechnungsbetrag(), QStringLiteral("90.00 EUR"));
    EXPECT_EQ(FIni.GetBestellparameterWolkrathRechnungsbetragAbzGutschrift(),
              QStringLiteral("90.00 EUR"));

    // The AT edition: no country, 18.5 a set, and the VAT id is required.
    FIni.SetIsWolkrathATPreisliste(true);
    // The AT flag is set before construction, so this dialog hides the country group and prices at
    // 18.5 a copy: 2 × 18.5 = 37.00.
    TFormWolkrathFtpDialog lAt(FIni);
    EXPECT_FALSE(named<RadioGroup>(lAt, "countryGroup")->isVisibleTo(&lAt));
    named<QSpinBox>(lAt, "quantityEdit")->setValue(2);
    named<RadioGroup>(lAt, "versionGroup")->SetItemIndex(3);
    EXPECT_EQ(named<QLabel>(lAt, "priceLabel")->text(), QStringLiteral("37.00 EUR"));
    MessageRecorder lMessages;
    ScopedDialogAnswerer lScope(lMessages);
    // Execute checks the data before showing the form; with no VAT id stored it fails and shows
    // exactly one message listing what is missing.
    EXPECT_FALSE(TFormWolkrathFtpDialog::Execute(FIni));
    ASSERT_EQ(lMessages.Messages.size(), 1);
    EXPECT_TRUE(lMessages.Messages[0].contains(
        QStringLiteral("Folgende Daten fehlen oder sind unvollständig:")));
    EXPECT_TRUE(lMessages.Messages[0].contains(QStringLiteral("Ust.-ID")));
}

TEST_F(OrderDialogTest, NuvikPricesComeFromTheServerAndGateTheSending)
{
    const QString lRoot = FTemp.file(QStringLiteral("www"));
    // Both "4,90" and "20.00" must parse, so commas and dots are accepted as decimal separators;
    // the "kommentar" line has no '=' and adds no quantity.
    WriteFile(lRoot + QStringLiteral("/nuvik.printprices.dat"),
              "versand=4,90\r\nmwst=19\r\nmenge5=12,50\r\nmenge10=20.00\r\nkommentar\r\n");
    LoopbackServer lServer(lRoot);
    ASSERT_GT(lServer.Port(), 0);
    // Short timeouts keep the unreachable-server case fast; the elapsed-time check below relies on
    // them.
    HttpOptions lShort;
    lShort.ConnectTimeoutMs = 1000;
    lShort.TotalTimeoutMs = 2000;

    TFormNuvikFtpDialog lDialog(FIni);
    ASSERT_TRUE(lDialog.LoadPrices(lServer.Url(QStringLiteral("/nuvik.printprices.dat")), lShort));
    ASSERT_EQ(named<QComboBox>(lDialog, "quantityCombo")->count(), 2);
    EXPECT_EQ(named<QComboBox>(lDialog, "quantityCombo")->itemText(1), QStringLiteral("10"));
    EXPECT_EQ(named<QLabel>(lDialog, "priceLabel")->text(), QStringLiteral("12.50 EUR"));
    EXPECT_EQ(named<QLabel>(lDialog, "postageLabel")->text(), QStringLiteral("4.90 EUR"));
    // VAT is 19 % of price plus postage: (12.50 + 4.90) × 0.19 = 3.306, which rounds to 3.31, and
    // the total is 17.40 + 3.31 = 20.71.
    EXPECT_EQ(named<QLabel>(lDialog, "vatLabel")->text(), QStringLiteral("3.31 EUR"));
    EXPECT_EQ(named<QLabel>(lDialog, "totalLabel")->text(), QStringLiteral("20.71 EUR"));
    EXPECT_FALSE(named<QPushButton>(lDialog, "sendButton")->isEnabled());
    named<QCheckBox>(lDialog, "termsAcceptedCheck")->click();
    ASSERT_TRUE(named<QPushButton>(lDialog, "sendButton")->isEnabled());
    named<QPushButton>(lDialog, "sendButton")->click();
    EXPECT_EQ(FIni.GetBestellparameterNuvikAnzahlDerAusdrucke(), 5);
    EXPECT_EQ(FIni.GetBestellparameterNuvikRechnungsbetrag(), QStringLiteral("20.71 EUR"));
    EXPECT_EQ(FIni.GetBestellparameterNuvikRechnungsbetragNetto(), QStringLiteral("12.50 EUR"));
    EXPECT_EQ(FIni.GetBestellparameterNuvikRechnungsbetragPortoNetto(), QStringLiteral("4.90 EUR"));
    EXPECT_EQ(FIni.GetBestellparameterNuvikRechnungsbetragMwSt(), QStringLiteral("3.31 EUR"));

    // No price table (404, nobody listening): no sending with 0.00 amounts,
    // and the reason in German.
    const std::pair<QString, QString> lFailures[] = {
        {lServer.Url(QStringLiteral("/missing.dat")),
         QStringLiteral("die Adresse auf dem Server nicht vorhanden ist (HTTP-Status 404).")},
        {QStringLiteral("http://127.0.0.1:%1/nuvik.printprices.dat").arg(ClosedPort()),
         QStringLiteral("der Server die Verbindung abgelehnt hat oder nicht erreichbar ist.")},
    };
    // Each failure must leave the quantity list empty and sending disabled even with the terms
    // ticked, so an order can never go out with 0.00 amounts.
    for (const auto& [lUrl, lReason] : lFailures) {
        QElapsedTimer lTimer;
        lTimer.start();
        TFormNuvikFtpDialog lFailed(FIni);
        EXPECT_FALSE(lFailed.LoadPrices(lUrl, lShort));
        // Finishing within 4 s shows LoadPrices keeps to the 1 s connect and 2 s total timeouts it
        // was given.
        EXPECT_LT(lTimer.elapsed(), 4000);
        EXPECT_EQ(named<QComboBox>(lFailed, "quantityCombo")->count(), 0);
        EXPECT_EQ(named<QLabel>(lFailed, "priceLabel")->text(), QStringLiteral("Menge nicht lieferbar"));
        named<QCheckBox>(lFailed, "termsAcceptedCheck")->click();
        EXPECT_FALSE(named<QPushButton>(lFailed, "sendButton")->isEnabled());
        EXPECT_EQ(named<QLabel>(lFailed, "loadErrorLabel")->text(),
                  QStringLiteral("Die Preise konnten nicht geladen werden, weil ") + lReason);
    }
    // The static lookup is expected to give 0 for "menge7", a quantity that does not appear in the
    // served file.
    EXPECT_EQ(TNuvikPrintPrices::PreisFromItemStr(QStringLiteral("menge7")), 0);
}

TEST_F(OrderDialogTest, SorbelDialogAndMissingData)
{
    MessageRecorder lMessages;
    ScopedDialogAnswerer lScope(lMessages);
    // With an empty INI both entry points refuse to open and each shows one message, so two
    // messages are recorded in all.
    EXPECT_FALSE(Exec_FormSorbelFtpDialog(FIni));
    EXPECT_FALSE(Exec_FormNuvikFtpDialog(FIni));
    ASSERT_EQ(lMessages.Messages.size(), 2);
    EXPECT_TRUE(lMessages.Messages[0].startsWith(QStringLiteral("Ihre persönlichen Daten wurden")));

    FillOptician();
    TFormSorbelFtpDialog lDialog(FIni);
    // 101 copies is out of range: the price reads not deliverable, postage is blank and the total
    // falls to 0.00 CHF.
    named<QSpinBox>(lDialog, "quantityEdit")->setValue(101);
    EXPECT_EQ(named<QLabel>(lDialog, "priceLabel")->text(), QStringLiteral("Menge nicht lieferbar"));
    EXPECT_TRUE(named<QLabel>(lDialog, "postageLabel")->text().isEmpty());
    EXPECT_EQ(named<QLabel>(lDialog, "totalLabel")->text(), QStringLiteral("0.00 CHF"));
    named<QSpinBox>(lDialog, "quantityEdit")->setValue(4);
    // Index 1 of the PDF group is saved as PDF order value 1.
    named<RadioGroup>(lDialog, "pdfFileGroup")->SetItemIndex(1);
    named<QPushButton>(lDialog, "sendButton")->click();
    EXPECT_EQ(FIni.GetBestellparameterSorbelAnzahlDerAusdrucke(), 4);
    EXPECT_EQ(FIni.GetBestellparameterSorbelRechnungsbetrag(), QStringLiteral("655.28 CHF"));
    EXPECT_EQ(FIni.GetBestellparameterSorbelRechnungsbetragNetto(), QStringLiteral("600.00 CHF"));
    EXPECT_EQ(FIni.GetBestellparameterSorbelRechnungsbetragMwSt(), QStringLiteral("46.28 CHF"));
    EXPECT_EQ(FIni.GetBestellparameterSorbelPDFBestellung(), 1);
}

TEST_F(OrderDialogTest, TermsPdfOpensAsAFileOrIsReportedMissing)
{
    RecordingLauncher lLauncher;
    // Swaps in the recorder and restores the previous launcher at the end, so later tests keep the
    // launcher they had before.
    ProcessLauncher* lPrevious = SetProcessLauncher(&lLauncher);
    MessageRecorder lMessages;
    ScopedDialogAnswerer lScope(lMessages);
    const QString lPdf = FTemp.file(QStringLiteral("druckereiagb.pdf"));
    TFormWolkrathFtpDialog lDialog(FIni);
    named<QPushButton>(lDialog, "termsButton")->click();
    ASSERT_EQ(lMessages.Messages.size(), 1);
    EXPECT_EQ(lMessages.Messages[0], QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(lPdf)
                                         + QStringLiteral("\" ist nicht vorhanden"));
    // Once the file exists, the same button opens it as a local-file URL instead of reporting it
    // missing.
    WriteFile(lPdf, "%PDF-1.4\n");
    named<QPushButton>(lDialog, "termsButton")->click();
    ASSERT_EQ(lLauncher.Opened.size(), 1);
    EXPECT_EQ(lLauncher.Opened[0], QUrl::fromLocalFile(lPdf));
    SetProcessLauncher(lPrevious);
}

// "AGB anschauen" in the Nuvik dialog fetches the help data when the terms
// are missing; when that fails, the message names the file and says why.
TEST_F(OrderDialogTest, NuvikTermsThatCannotBeDownloadedSayWhy)
{
    // The www directory holds no help data, so a request to this server gets a 404.
    LoopbackServer lServer(FTemp.file(QStringLiteral("www"))); // serves no help data
    ASSERT_GT(lServer.Port(), 0);
    const std::pair<QString, QString> lCases[] = {
        {lServer.Url(), QStringLiteral("die Adresse auf dem Server nicht vorhanden ist (HTTP-Status 404).")},
        {QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort()),
         QStringLiteral("der Server die Verbindung abgelehnt hat oder nicht erreichbar ist.")},
    };
    RecordingLauncher lLauncher;
    ProcessLauncher* lPrevious = SetProcessLauncher(&lLauncher);
    MessageRecorder lMessages;
    ScopedDialogAnswerer lScope(lMessages);
    TFormNuvikFtpDialog lDialog(FIni);
    // The same dialog is reused, and the messages are cleared before each click, so each case
    // checks only its own single message.
    for (const auto& [lHost, lReason] : lCases) {
        // Points the help-data download at the case's host only for this loop pass.
        ScopedEnvironment lHelpHost("LPL_TEST_HELP_DATA_SERVER", lHost.toUtf8());
        lMessages.Messages.clear();
        named<QPushButton>(lDialog, "termsButton")->click();
        EXPECT_EQ(lMessages.Messages,
                  QStringList{QStringLiteral("Die Datei \"")
                              + QDir::toNativeSeparators(FTemp.file(QStringLiteral("druckhausagb.pdf")))
                              + QStringLiteral("\" ist nicht vorhanden\n\nDie Hilfedaten konnten nicht geladen "
                                               "werden, weil ")
                              + lReason});
    }
    // One progress dialog per click, two in all, shows that each click tried the download; the
    // empty launcher list shows no PDF was opened.
    EXPECT_EQ(lMessages.ProgressTitles.size(), 2);
    EXPECT_TRUE(lLauncher.Opened.isEmpty());
    SetProcessLauncher(lPrevious);
}
