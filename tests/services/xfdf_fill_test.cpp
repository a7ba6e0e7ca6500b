/*
 * Tests the XFDF filler, which fills customer fields from a customer record and computes price
 * fields from codes in the field's own name against a price model. It also covers filling XFDF
 * text and files in place. The fixture builds a price model into FRoot and wraps it in
 * OrderFormPrices. Helpers then pass the model's list id to the free functions. The file tests
 * check that only the contents of value elements change and that every other byte, line break and
 * comment survives. The last test checks that XfdfFolderFile keeps document names inside one
 * folder.
 */
#include "services/print_orders/xfdf_fill.h"

#include "document/app/order_form_prices.h"
#include "services_test_support.h"
#include "support/model_builder.h"
#include "support/test_support.h"

#include <QLocale>
#include <QProcess>

using namespace servicestest;

namespace {

class XfdfFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The customer name mixes umlauts with &, < and >, so the expectations can show both
        // numeric character references and entity escaping in one value.
        ModelBuilder lBuild(FRoot);
        FModel = lBuild.BuildPriceModel();
        FKunde.Firma = QStringLiteral("Müller & Söhne <GmbH>");
        FKunde.KdNr = QStringLiteral("4711");
        FKunde.Ort = QStringLiteral("Köln");
        FKunde.Datum = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    }
    // The price list id that every price lookup in these tests runs against.
    int Id() const { return FModel.Ids.ListenEk; }
    // XfdfPriceValue returns its text even when it fails, so the helper hands back the text and
    // reports the flag only to callers that pass aOk.
    QString Price(const QString& aName, bool* aOk = nullptr)
    {
        QString lText;
        const bool lOk = XfdfPriceValue(FPrices, Id(), aName, lText);
        if (aOk)
            *aOk = lOk;
        return lText;
    }

    Tvyn6Dataobject FRoot;
    // Built from FRoot in its initializer, so FRoot must stay declared before FPrices to be
    // constructed first.
    OrderFormPrices FPrices{FRoot};
    PriceModel FModel;
    TXfdfKundeRec FKunde;
};

} // namespace

TEST_F(XfdfFillTest, CustomerFields)
{
    // The date field follows the default locale, so the default is set for the table and restored
    // before the rest of the test and the other tests run.
    const QLocale lBefore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The expectations show non-ASCII characters as decimal references, and "x.kl" in lower case
    // still matches, so field codes compare without case.
    struct Case {
        const char* Name;
        const char* Value;
    } const lCases[] = {
        {"Kunde.KC", "M&#252;ller &amp; S&#246;hne &lt;GmbH&gt;"},
        {"Seite1.KNummer", "4711"},
        {"x.KL.KN", "4711"}, // the last code wins
        {"x.kl", "K&#246;ln"},
        {"Kopf.KD", "14.12.26"},
    };
    for (const Case& c : lCases) {
        QString lText;
        EXPECT_TRUE(XfdfCustomerValue(FKunde, QLatin1String(c.Name), lText)) << c.Name;
        EXPECT_EQ(lText, QString::fromUtf8(c.Value)) << c.Name;
    }
    QLocale::setDefault(lBefore);
    // The "stale" preset shows that a failed lookup clears the output rather than leaving the old
    // text.
    QString lText = QStringLiteral("stale");
    FKunde.Firma.clear();
    EXPECT_FALSE(XfdfCustomerValue(FKunde, QStringLiteral("Kunde.KC"), lText));
    EXPECT_TRUE(lText.isEmpty());
}

TEST_F(XfdfFillTest, PriceTerms)
{
    // PRICE1 at 70: 100 + 10 x sph group + cyl group; AR9 plastic multifocal 40,
    // its special price for PRICE1 25.
    bool lOk = false;
    // With no sign the lens is added: 100 + 10 x 2 + 0 = 120.
    EXPECT_EQ(Price(QStringLiteral("Preis.+LPRICE1.S2.C0.D70"), &lOk), QStringLiteral("120.00"));
    EXPECT_TRUE(lOk);
    // 100 + 10 x 4 + 2 = 142, and "-O" subtracts the coating's 40, giving 102.
    EXPECT_EQ(Price(QStringLiteral("Preis.+LPRICE1.S4.C2.D70.-OAR9.U2")), QStringLiteral("102.00"));
    // The G code puts the coating's special price for PRICE1 in place of its list price: 120 + 25
    // = 145, not 120 + 40.
    EXPECT_EQ(Price(QStringLiteral("p.LPRICE1.S2.C0.D70.OAR9.U2.GPRICE1")),
              QStringLiteral("145.00"));
    // A special code after a lens priced 0 (unknown here) adds nothing.
    EXPECT_EQ(Price(QStringLiteral("Preis.+LNOSUCH.S2.C0.D70.+OAR9.U2.GPRICE1"), &lOk),
              QStringLiteral("0.00"));
    EXPECT_FALSE(lOk);
    // Without a lens the coating's own material is taken.
    EXPECT_EQ(Price(QStringLiteral("Preis.+OAR9.U1.I2")), QStringLiteral("30.00"));
    // An unknown coating yields "0.00" and a false flag, not an error.
    EXPECT_EQ(Price(QStringLiteral("Preis.+OUNKNOWN"), &lOk), QStringLiteral("0.00"));
    EXPECT_FALSE(lOk);
    // A diameter that is no diameter prices the lens at nothing; the other
    // terms still count.
    EXPECT_EQ(Price(QStringLiteral("Preis.+LPRICE1.S2.C0.D-8"), &lOk), QStringLiteral("0.00"));
    EXPECT_FALSE(lOk);
    // The lens drops to 0 for diameter 999, and the coating alone gives the same 30.00 as without
    // a lens.
    EXPECT_EQ(Price(QStringLiteral("Preis.+LPRICE1.S2.C0.D999.+OAR9.U1.I2")), QStringLiteral("30.00"));
}

TEST_F(XfdfFillTest, FileIsFilledInPlaceAndStaysWellFormed)
{
    testsupport::TempDir lTemp;
    const QString lFile = lTemp.file(QStringLiteral("liste.xfdf"));
    const QByteArray lHead =
        "<?xml version='1.0' encoding='UTF-8'?>\r\n"
        "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\r\n<fields>\r\n";
    const QByteArray lTail = "</fields>\r\n<!-- kept: \xC3\xA4 -->\r\n</xfdf>\r\n";
    // Fields cover these cases: a filled value, a value with whitespace around it, an unknown
    // price with an old value, and a self-closing field that has no value element.
    WriteFile(lFile,
              lHead
                  + "<field name=\"Kunde.KC\"><value>alt</value></field>\r\n"
                    "<field name=\"Preis.+LPRICE1.S2.C0.D70\">\r\n  <value></value>\r\n</field>\r\n"
                    "<field name=\"Preis.+LNOSUCH\"><value>9.99</value></field>\r\n"
                    "<field name=\"ohne Wert\"/>\r\n"
                  + lTail);
    QStringList lMissing;
    ASSERT_TRUE(FillXfdfFile(FPrices, FKunde, Id(), &lMissing, lFile));
    // The whitespace around the value is kept. The unknown price's old value is emptied rather
    // than kept, and the self-closing field stays as it was.
    EXPECT_EQ(
        ReadFile(lFile),
        lHead
            + "<field name=\"Kunde.KC\"><value>M&#252;ller &amp; S&#246;hne &lt;GmbH&gt;</value></field>\r\n"
              "<field name=\"Preis.+LPRICE1.S2.C0.D70\">\r\n  <value>120.00</value>\r\n</field>\r\n"
              "<field name=\"Preis.+LNOSUCH\"><value></value></field>\r\n"
              "<field name=\"ohne Wert\"/>\r\n"
            + lTail);
    // Only fields whose value could not be computed are reported, by their full name.
    EXPECT_EQ(lMissing, QStringList{QStringLiteral("Preis.+LNOSUCH")});
    // This check needs xmllint on the PATH; a non-zero status means the written file is not
    // well-formed XML.
    EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), lFile}), 0);

    // The first line compares without case; another first line, or no file:
    // left alone.
    WriteFile(
        lFile,
        "<?XML VERSION='1.0' ENCODING='UTF-8'?>\n<field name=\"Kunde.KN\"><value/></field>\n");
    // No xfdf root element is needed; the upper-case declaration alone is enough for the fill to
    // succeed.
    EXPECT_TRUE(FillXfdfFile(FPrices, FKunde, Id(), nullptr, lFile));
    const QByteArray lOther =
        "<?xml version=\"1.0\"?>\n<xfdf><field name=\"Kunde.KC\"><value>x</value></field></xfdf>\n";
    WriteFile(lFile, lOther);
    EXPECT_FALSE(FillXfdfFile(FPrices, FKunde, Id(), nullptr, lFile));
    EXPECT_EQ(ReadFile(lFile), lOther);
    EXPECT_FALSE(
        FillXfdfFile(FPrices, FKunde, Id(), nullptr, lTemp.file(QStringLiteral("none.xfdf"))));
}

TEST_F(XfdfFillTest, UnfillableFieldsAndOtherBytesStayAsTheyWere)
{
    // A value without its end inside the field is left alone: the rest of
    // the field, or of the file, is not cut off.
    const QString lOpen = QStringLiteral("<field name=\"Kunde.KN\"><value>offen</field>\n");
    const QString lLast = QStringLiteral("<field name=\"Kunde.KN\"><value>offen\n</fields>\n");
    const QString lClosed = QStringLiteral("<field name=\"Kunde.KN\"><value>x</value></field>\n");
    const QString lFilled =
        QStringLiteral("<field name=\"Kunde.KN\"><value>4711</value></field>\n");
    // The unclosed value stays as it was, and the next field is still filled.
    EXPECT_EQ(FillXfdfText(FPrices, FKunde, Id(), nullptr, lOpen + lClosed), lOpen + lFilled);
    // A value left open to the end of the text is kept as it stands, text included.
    EXPECT_EQ(FillXfdfText(FPrices, FKunde, Id(), nullptr, lClosed + lLast), lFilled + lLast);
    // Nor is a "<value>" inside the name a value.
    const QString lInName =
        QStringLiteral("<field name=\"Kunde.KN<value>x</value>\"><value>y</value></field>");
    // Only the value element after the closing quote of the name is replaced.
    EXPECT_EQ(FillXfdfText(FPrices, FKunde, Id(), nullptr, lInName),
              QStringLiteral("<field name=\"Kunde.KN<value>x</value>\"><value>4711</value></field>"));
    const QString lUnnamed = QStringLiteral("<field name=\"Kunde.KN><value>x</value></field>");
    // The name's quote is never closed, so nothing is taken as a field and the text comes back
    // unchanged.
    EXPECT_EQ(FillXfdfText(FPrices, FKunde, Id(), nullptr, lUnnamed), lUnnamed);

    // In a file a byte-order mark stays; a file that is not UTF-8 is not
    // written at all.
    testsupport::TempDir lTemp;
    const QString lFile = lTemp.file(QStringLiteral("liste.xfdf"));
    const QByteArray lHead = "<?xml version='1.0' encoding='UTF-8'?>\r\n";
    WriteFile(lFile, "\xEF\xBB\xBF" + lHead + lClosed.toUtf8());
    EXPECT_TRUE(FillXfdfFile(FPrices, FKunde, Id(), nullptr, lFile));
    EXPECT_EQ(ReadFile(lFile), "\xEF\xBB\xBF" + lHead + lFilled.toUtf8());
    const QByteArray lLatin1 = lHead + "<!-- M\xFCller -->\r\n" + lClosed.toUtf8();
    WriteFile(lFile, lLatin1);
    EXPECT_FALSE(FillXfdfFile(FPrices, FKunde, Id(), nullptr, lFile));
    EXPECT_EQ(ReadFile(lFile), lLatin1);
}

// Only the last path part is kept, with both "\" and "/" as separators. A last part of ".." gives
// an empty result.
TEST(XfdfNames, DocumentNamesStayInTheFolder)
{
    EXPECT_EQ(XfdfFolderFile(QStringLiteral("/d/xfdf"), QStringLiteral("..\\..\\evil.xfdf")),
              QStringLiteral("/d/xfdf/evil.xfdf"));
    EXPECT_EQ(XfdfFolderFile(QStringLiteral("/d/xfdf"), QStringLiteral("/etc/liste.pdf")),
              QStringLiteral("/d/xfdf/liste.pdf"));
    EXPECT_TRUE(XfdfFolderFile(QStringLiteral("/d/xfdf"), QStringLiteral("a/..")).isEmpty());
}
