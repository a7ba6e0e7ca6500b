// The record cursor of a data source and the page operations that fill
// items from data fields or set and clear the fields page-wide.
#include "layout_engine/zor_data_obj.h"

#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_startup.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;

namespace {

// A source of a number of records whose moves answer from a script.
class TScriptedSource : public TZorDataObj {
public:
    // Number returned by RecordCount; the Cursor cases use 0 for an empty source and 3 otherwise.
    int Records = 0;
    // Scripted answer of all four raw moves; the public Next, Prior, First and Last derive their
    // result and the eof/bof flags from it, as the Cursor cases expect.
    bool MovesSucceed = true;
    // Each GetString call appends the field name followed by the numeric data type, so a request
    // for "Kunde" with type 1 is logged as "Kunde1".
    QStringList Asked;

    bool GotoNext() override { return MovesSucceed; }
    bool GotoPrior() override { return MovesSucceed; }
    bool GotoFirst() override { return MovesSucceed; }
    bool GotoLast() override { return MovesSucceed; }
    int RecordCount() override { return Records; }

    QString GetString(const QString& aName, TZorDobDataType aType) override
    {
        Asked.append(aName + QString::number(int(aType)));
        // The prefix lets a test see which field filled an item: "Kunde" gives "Wert von Kunde".
        return QStringLiteral("Wert von ") + aName;
    }
    void FillBitmap(const QString&, ZorRasterPicture& aBitmap, TZorDobDataType) override
    {
        // A 3x2 image, so a filled picture item reports width 3 and a cleared one 0.
        QImage lImage(3, 2, QImage::Format_RGB32);
        lImage.fill(Qt::red);
        aBitmap.SetImage(lImage);
    }
    void FillStrings(const QString& aName, TStringList& aStrings, TZorDobDataType) override
    {
        // Cleared first so the list holds exactly two lines: the field name, then a fixed second
        // line.
        aStrings.Clear();
        aStrings.Add(aName);
        aStrings.Add(QStringLiteral("zweite Zeile"));
    }
};

class ZorDataObj : public ZorEngineTest {
protected:
    template <class T>
    T& Add(const QString& aName, const QString& aField)
    {
        auto lItem = std::make_unique<T>();
        // The reference is taken before the move because lItem is empty afterwards; the object
        // itself then belongs to FPage, which keeps the reference valid for the test.
        T& lRef = *lItem;
        lItem->SetDatenfeld1(aField);
        FPage.AddDrawItemX(std::move(lItem), aName);
        return lRef;
    }

    TZorContainer FPage;
};

} // namespace

TEST_F(ZorDataObj, Cursor)
{
    enum Move { Next, Prior, First, Last };
    struct Case {
        int records;
        bool succeed;
        Move move;
        // Expected return value of the move, and the eof and bof flags after it.
        bool result, eof, bof;
    } kCases[] = {
        {0, true, First, true, true, true}, // no records: at both ends
        {0, true, Next, true, true, true},
        {3, true, Next, true, false, false},
        {3, false, Next, false, true, false},
        {3, true, Prior, false, false, false}, // Prior answers the new bof
        {3, false, Prior, true, false, true},
        {3, true, First, true, false, false},
        {3, false, Last, false, true, true},
    };
    for (const Case& c : kCases) {
        // Trace key built from the case, e.g. 3 records, failing moves and Prior give 300 + 0 + 1
        // = 301.
        SCOPED_TRACE(c.records * 100 + c.succeed * 10 + c.move);
        TScriptedSource lSource;
        // A fresh source starts at both ends, before Records or MovesSucceed are set.
        EXPECT_TRUE(lSource.eof() && lSource.bof());
        lSource.Records = c.records;
        lSource.MovesSucceed = c.succeed;
        bool lResult = false;
        switch (c.move) {
        case Next:
            lResult = lSource.Next();
            break;
        case Prior:
            lResult = lSource.Prior();
            break;
        case First:
            lResult = lSource.First();
            break;
        case Last:
            lResult = lSource.Last();
            break;
        }
        EXPECT_EQ(lResult, c.result);
        EXPECT_EQ(lSource.eof(), c.eof);
        EXPECT_EQ(lSource.bof(), c.bof);
    }
    // The unscripted base class: First still returns true and the cursor stays at both ends, as in
    // the empty cases.
    TZorDataObj lBase;
    EXPECT_TRUE(lBase.First());
    EXPECT_TRUE(lBase.eof() && lBase.bof());
}

TEST_F(ZorDataObj, PageFilledFromTheSource)
{
    auto& lText = Add<TTestText>(QStringLiteral("Name"), QStringLiteral("Kunde"));
    auto& lFree = Add<TTestText>(QStringLiteral("frei"), QString());
    auto& lLines = Add<TZorDIStrings>(QStringLiteral("Liste"), QStringLiteral("Adresse"));
    auto& lPicture = Add<TZorDIBitmap>(QStringLiteral("Foto"), QStringLiteral("Bild"));
    TScriptedSource lSource;
    FPage.FillDataFromZorDataObj(lSource);
    EXPECT_EQ(lText.Text, QStringLiteral("Wert von Kunde"));
    // An item without a data field keeps its default text.
    EXPECT_EQ(lFree.Text, QStringLiteral("Text"));
    EXPECT_EQ(lSource.Asked, QStringList{QStringLiteral("Kunde1")}); // detail data only
    // The strings item is filled through FillStrings rather than GetString, so it is absent from
    // Asked; its first line is the field name.
    ASSERT_EQ(lLines.Lines().Count(), 2);
    EXPECT_EQ(lLines.Lines().Strings(0), QStringLiteral("Adresse"));
    // Width 3 comes from the image set by FillBitmap.
    EXPECT_EQ(lPicture.Bitmap().Width(), 3);

    // clearing the filled content of an item bound to a field
    lPicture.clearDatenfeldData();
    EXPECT_EQ(lPicture.Bitmap().Width(), 0);
}

TEST_F(ZorDataObj, FieldsSetAndClearedPageWide)
{
    auto& a = Add<TTestText>(QStringLiteral("a"), QStringLiteral("Preis"));
    auto& b = Add<TTestText>(QStringLiteral("b"), QStringLiteral("PREIS"));
    auto& c = Add<TTestText>(QStringLiteral("c"), QStringLiteral("Menge"));
    auto& d = Add<TTestText>(QStringLiteral("d"), QString());

    // Names match without regard to case: "preis" reaches both "Preis" and "PREIS", while the
    // "Menge" item and the unbound item keep their default.
    FPage.SetTextToDatenfeld1ToAllItems(QStringLiteral("preis"), QStringLiteral("12,50"));
    EXPECT_EQ(QStringList({a.Text, b.Text, c.Text, d.Text}),
              QStringList({QStringLiteral("12,50"), QStringLiteral("12,50"), QStringLiteral("Text"),
                           QStringLiteral("Text")}));
    // an empty name: every item with a data field, none without
    FPage.SetTextToDatenfeld1ToAllItems(QString(), QStringLiteral("x"));
    EXPECT_EQ(QStringList({a.Text, b.Text, c.Text, d.Text}),
              QStringList({QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                           QStringLiteral("Text")}));

    TStringList lFields;
    // Collects the field names page-wide: the unbound item adds the empty name and "Preis"/"PREIS"
    // count once, giving 3 entries with the empty one first.
    FPage.Datenfeld1DataToStrings(lFields);
    EXPECT_EQ(lFields.Count(), 3); // "", "Menge", "Preis" (once, case ignored)
    EXPECT_EQ(lFields.Strings(0), QString());
    EXPECT_EQ(lFields.Strings(1), QStringLiteral("Menge"));

    FPage.ClearDatenfeld1ToAllItems(QString()); // only items without a field match
    EXPECT_EQ(c.GetDatenfeld1(), QStringLiteral("Menge"));
    // Clearing also ignores case and leaves fields with other names untouched.
    FPage.ClearDatenfeld1ToAllItems(QStringLiteral("preis"));
    EXPECT_TRUE(a.GetDatenfeld1().isEmpty());
    EXPECT_TRUE(b.GetDatenfeld1().isEmpty());
    EXPECT_EQ(c.GetDatenfeld1(), QStringLiteral("Menge"));
}
