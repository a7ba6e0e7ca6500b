// The draw item base: its record in every version, the position record and
// its codes, copies, the field protocol in each language, hiding by a
// reference element, the highlight and small helpers.
#include "layout_engine/zor_draw_item.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_picture_type.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

using namespace zortest;
using enum TkvLanguageItems_Zor;

namespace {

// Every test starts with German active, because the field names and property texts checked below
// are German; the global language is saved first and restored in TearDown, so language switches do
// not leak into later tests.
class ZorDrawItem : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKinds();
        SetZorFontFamiliesSource([] { return QStringList(); });
        FSavedLanguage = GlobalActiveLanguage;
        GlobalActiveLanguage = kvLtDe;
    }
    void TearDown() override
    {
        GlobalActiveLanguage = FSavedLanguage;
        SetZorFontFamiliesSource(nullptr);
    }

private:
    TkvLanguageType FSavedLanguage = kvLtDe;
};

// Written as the item uid from record version 6 on; the first test compares Uid() with it to see
// whether a version carried one.
const QString cUid = QStringLiteral("00112233445566778899AABBCCDDEEFF");

// A box record of the given version, written field by field as the version
// has them; the left side carries one value term of 0.5 from version 7 on.
void WriteBoxRecord(TZorWriter& w, int v)
{
    // Field order of the item record: class name, version, element name, uid, fixed flag,
    // position, then layer, data field, connection fields, group and reference; each version gate
    // below adds one field at its place in that order.
    w.WriteString(QStringLiteral("TTestBox"));
    w.WriteInteger(v);
    w.WriteString(QStringLiteral("Kasten"));
    if (v >= 6)
        w.WriteString(cUid);
    if (v >= 2)
        w.WriteBoolean(true);
    // Before version 7 only left, top, width and height are stored as plain floats; from 7 on all
    // eight sides are stored, each followed by its own term list.
    if (v < 7) {
        for (double lValue : {1.5, 2.5, 3.0, 4.0})
            w.WriteFloat(lValue);
    } else {
        // left, top, width, height, right, bottom, horizontal and vertical centre
        const double lValues[] = {1.5, 2.5, 3.0, 4.0, 4.5, 6.5, 3.0, 4.5};
        for (int i = 0; i < 8; ++i) {
            w.WriteFloat(lValues[i]);
            w.WriteListBegin();
            // Only the left side gets a term. Its stored value exists only from version 8, so
            // version 7 evaluates left as 0 and version 8 as 0.5, not the plain 1.5 written before
            // the list.
            if (i == 0) {
                w.WriteInteger(0); // ctPlus
                w.WriteInteger(0); // vsValue
                if (v >= 8)
                    w.WriteFloat(0.5);
                w.WriteString(QString());
                w.WriteInteger(0);
            }
            w.WriteListEnd();
        }
    }
    w.WriteInteger(7);
    w.WriteString(QStringLiteral("Feld"));
    w.WriteString(QStringLiteral("Anker"));
    w.WriteInteger(3); // CpBottom
    // The flush position exists from version 3, the group number from 4 and the hiding reference
    // from 5; older versions read them as CpNone, 0 and empty, as the next test's case table
    // expects.
    if (v >= 3)
        w.WriteInteger(2); // CpTop
    w.WriteFloat(0.25);
    if (v >= 4)
        w.WriteInteger(9);
    if (v >= 5)
        w.WriteString(QStringLiteral("Bezug"));
}

// Wraps one box record in a page stream: begin markers and page header values, the box, the end
// marker, then two floats and ten empty strings that complete the page record.
QByteArray PageWithBox(int aVersion)
{
    return WrittenBytes([&](TZorWriter& w) {
        w.WriteString(QStringLiteral("ZORContainerBegin"));
        w.WriteListBegin();
        w.WriteString(QStringLiteral("ZORContainerBegin2"));
        w.WriteInteger(5);
        w.WriteString(QStringLiteral("Seite"));
        w.WriteInteger(1);
        w.WriteString(QStringLiteral("G"));
        WriteBoxRecord(w, aVersion);
        w.WriteString(QStringLiteral("ZORContainerEnd"));
        w.WriteListEnd();
        w.WriteFloat(21);
        w.WriteFloat(29.7);
        for (int i = 0; i < 10; ++i)
            w.WriteString(QString());
    });
}

TEST_F(ZorDrawItem, EveryItemRecordVersionReads)
{
    struct Case {
        int version;
        bool fixed;
        TZorConnectPosition buendig;
        int group;
        const char* reference;
        bool uid;
        double left; // evaluated: the value term, read as 0 without its value
        int terms;
    } kCases[] = {
        {1, false, CpNone, 0, "", false, 1.5, 0}, {2, true, CpNone, 0, "", false, 1.5, 0},
        {3, true, CpTop, 0, "", false, 1.5, 0},   {4, true, CpTop, 9, "", false, 1.5, 0},
        {5, true, CpTop, 9, "Bezug", false, 1.5, 0}, {6, true, CpTop, 9, "Bezug", true, 1.5, 0},
        {7, true, CpTop, 9, "Bezug", true, 0.0, 1}, {8, true, CpTop, 9, "Bezug", true, 0.5, 1},
        {12, true, CpTop, 9, "Bezug", true, 0.5, 1}, // newer: read as 8
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.version);
        TZorContainer lPage;
        LoadPage(lPage, PageWithBox(c.version));
        ASSERT_EQ(lPage.DrawItemCount(), 1);
        TZorDrawItem& i = *lPage.DrawItemByIndex(0);
        EXPECT_EQ(i.ClassName(), QStringLiteral("TTestBox"));
        EXPECT_EQ(i.Name(), QStringLiteral("Kasten"));
        EXPECT_EQ(i.Uid() == cUid, c.uid);
        EXPECT_EQ(i.GetFixedOnDesignboard(), c.fixed);
        EXPECT_EQ(i.Left().SourceValueCount(), c.terms);
        EXPECT_DOUBLE_EQ(i.Left().GetSimpleValue(), c.left);
        EXPECT_DOUBLE_EQ(i.Top().GetSimpleValue(), 2.5);
        // right, bottom and centres follow from left, top, width and height
        EXPECT_DOUBLE_EQ(i.Right().GetSimpleValue(), c.left + 3);
        // For version 8: left 0.5 and width 3 give right 3.5 and horizontal centre 2.0; top 2.5
        // and height 4 give bottom 6.5 and vertical centre 4.5 in every version.
        EXPECT_DOUBLE_EQ(i.HorizontalCenter().GetSimpleValue(), c.left + 1.5);
        EXPECT_DOUBLE_EQ(i.Bottom().GetSimpleValue(), 6.5);
        EXPECT_DOUBLE_EQ(i.VerticalCenter().GetSimpleValue(), 4.5);
        EXPECT_EQ(i.LayerNr(), 7);
        EXPECT_EQ(i.Datenfeld1(), QStringLiteral("Feld"));
        // The page converts the legacy connection fields and empties them
        // (no item "Anker" is on the page: nothing is connected); the item's
        // own record holds them.
        EXPECT_TRUE(i.ConnectTo().isEmpty());
        TTestBox lRead;
        // Reading the bare record with no page keeps the legacy connection fields as stored; the
        // flush position is CpNone for versions 1 and 2, whose records lack that field.
        ReadItem(lRead, WrittenBytes([&](TZorWriter& w) { WriteBoxRecord(w, c.version); }));
        EXPECT_EQ(lRead.ConnectTo(), QStringLiteral("Anker"));
        EXPECT_EQ(lRead.ConnectPosition(), CpBottom);
        EXPECT_EQ(lRead.ConnectPositionBuendig(), c.buendig);
        EXPECT_EQ(lRead.ConnectDistance(), 0.25);
        EXPECT_EQ(i.GroupNr(), c.group);
        EXPECT_EQ(i.AusblendenBezugsElement(), QString::fromLatin1(c.reference));
    }
}

TEST_F(ZorDrawItem, PositionRecordBytesAndCodes)
{
    TTestBox lItem;
    // Builds a left side of simple value 2 with one term that subtracts the horizontal centre of
    // item U, whose side code is 5 in the table below.
    TZorPositionSourceItem* lTerm = lItem.Left().CreateAddSourceValueItem(QStringLiteral("U"),
                                                                          stHorizontalCenterBetweenLeftRight);
    lTerm->SetCalcType(ctMinus);
    lItem.Left().Set_f_SimpleValueVariable(2);
    // value 2, list begin, ctMinus, vsDrawitem, value 0, "U", code 5, list end
    EXPECT_EQ(WrittenBytes([&](TZorWriter& w) { lItem.WritePositionData(w, lItem.Left()); }),
              QByteArray::fromHex("0500000000000000800040"
                                  "01" "0201" "0202" "0500000000000000000000" "060155" "0205" "00"));

    // Side, arithmetic and kind codes; codes outside the tables read as the first member.
    struct Code {
        int calc, kind, side;
        TZorPositionArithmeticEnum expCalc;
        TZorPositionSourceTypeEnum expKind;
        TZorPositionAnchorSideEnum expSide;
    } kCodes[] = {
        {0, 0, 0, ctPlus, vsValue, stLeft},
        {1, 1, 1, ctMinus, vsVariable, stTop},
        {0, 2, 2, ctPlus, vsDrawitem, stRight},
        {0, 2, 3, ctPlus, vsDrawitem, stBottom},
        {0, 2, 4, ctPlus, vsDrawitem, stVerticalCenterBetweenTopBottom},
        {0, 2, 5, ctPlus, vsDrawitem, stHorizontalCenterBetweenLeftRight},
        {0, 2, 10, ctPlus, vsDrawitem, stWidth},
        {0, 2, 11, ctPlus, vsDrawitem, stHeight},
        {2, 3, 6, ctPlus, vsValue, stLeft},
        {-1, 99, 99, ctPlus, vsValue, stLeft},
    };
    // One side record: value 1, then one term per table row, each with stored value 0.75, item id
    // ID and the row's raw calc, kind and side codes.
    const QByteArray lBytes = WrittenBytes([&](TZorWriter& w) {
        w.WriteFloat(1);
        w.WriteListBegin();
        for (const Code& c : kCodes) {
            w.WriteInteger(c.calc);
            w.WriteInteger(c.kind);
            w.WriteFloat(0.75);
            w.WriteString(QStringLiteral("ID"));
            w.WriteInteger(c.side);
        }
        w.WriteListEnd();
    });
    QBuffer lBuffer;
    lBuffer.setData(lBytes);
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader lReader(lBuffer, 100);
    TTestBox lRead;
    // Version 8 is passed so each term is read with its stored value, matching the stream built
    // above; every row must come back, including those with unknown codes.
    lRead.ReadPositionData(lReader, lRead.Top(), 8);
    ASSERT_EQ(lRead.Top().SourceValueCount(), int(std::size(kCodes)));
    for (int i = 0; i < lRead.Top().SourceValueCount(); ++i) {
        const TZorPositionSourceItem* t = lRead.Top().SourceValueItem(i);
        EXPECT_EQ(t->CalcType(), kCodes[i].expCalc) << i;
        EXPECT_EQ(t->ValueType(), kCodes[i].expKind) << i;
        EXPECT_EQ(t->DrawItemAnchorSide(), kCodes[i].expSide) << i;
        EXPECT_EQ(t->StoredValue(), 0.75);
        EXPECT_EQ(t->DrawItemId(), QStringLiteral("ID"));
    }
}

TEST_F(ZorDrawItem, AssignCopiesTheWholeRecord)
{
    TZorContainer lPage;
    AddBox(lPage, QStringLiteral("Anker"), 1, 1, 1, 1);
    auto lSource = std::make_unique<TTestText>();
    lSource->Text = QStringLiteral("Quelle");
    lSource->SetLayerNr(4);
    lSource->SetConnectTo(QStringLiteral("Anker"));
    lSource->SetAusblendenBezugsElement(QStringLiteral("Anker"));
    lSource->Left().CreateAddSourceValueItem(0.3);
    TTestText* lSourcePtr = lSource.get();
    lPage.AddDrawItemX(std::move(lSource), QStringLiteral("Quelle"));

    auto lTarget = std::make_unique<TTestText>();
    lTarget->Assign(*lSourcePtr);
    EXPECT_EQ(lTarget->Text, QStringLiteral("Quelle"));
    TZorContainer lOther; // the copy takes the stored uid on its page
    TTestText* lTargetPtr = lTarget.get();
    lOther.AddDrawItemX(std::move(lTarget), QStringLiteral("Quelle"));
    const auto lRecord = [](TZorDrawItem& aItem) {
        return WrittenBytes([&](TZorWriter& w) { aItem.WriteData(w); });
    };
    // Comparing the full written records checks that layer, connection, reference and the left
    // term were all copied, not only the text.
    EXPECT_EQ(lRecord(*lTargetPtr), lRecord(*lSourcePtr));

    // Anything but a draw item is ignored.
    TZorContainer lNotAnItem;
    lTargetPtr->Assign(lNotAnItem);
    EXPECT_EQ(lTargetPtr->Text, QStringLiteral("Quelle"));
}

TEST_F(ZorDrawItem, FieldNamesInEachCaseAndLanguage)
{
    TTestBox lItem;
    TStringList lNames;
    // Names come from the active language, German here, joined by Text() with CRLF after each;
    // element name, flush position and distance are typed below but not in this list.
    lItem.GetFieldNames(lNames);
    EXPECT_EQ(lNames.Text(),
              QStringLiteral("Fixiert\r\nRahmen links\r\nRahmen oben\r\nRahmen rechts\r\nRahmen unten\r\n"
                             "Rahmen Breite\r\nRahmen Höhe\r\nRahmen Mitte Hor.\r\nRahmen Mitte Vert.\r\n"
                             "Layer-Nr.\r\nDatenfeld 1\r\nAusblenden Bezugselement\r\n"));

    struct Case {
        TkvLanguageType language;
        const char16_t* name;
        TZorFieldtype type;
    } kCases[] = {
        {kvLtDe, u"Rahmen links", FTPosition},
        {kvLtDe, u"rahmen LINKS", FTPosition},
        {kvLtDe, u"RAHMEN HöHE", FTPosition},  // A to Z fold ...
        {kvLtDe, u"RAHMEN HÖHE", FtNone},      // ... other letters must match
        {kvLtDe, u"Breite", FtNone},
        {kvLtDe, u"Fixiert", FtBoolean},
        {kvLtDe, u"layer-nr.", FtInteger},
        {kvLtDe, u"Elementname", FtString},
        {kvLtDe, u"VERBINDUNG bündig", FtString},
        {kvLtDe, u"Verbindungsabstand", Ftfloat},
        {kvLtDe, u"Farbe", FtNone},
        {kvLtEn, u"*Rahmen links*", FTPosition}, // no English text: the fallback
        {kvLtEn, u"Rahmen links", FtNone},
        {kvLtEn, u"LAYER NO.", FtInteger},
        {kvLtEn, u"Element Label", FtString},
        {kvLtFr, u"NOM D'éLéMENT", FtString},
        {kvLtHu, u"adatmezõ 1.", FtString},
    };
    for (const Case& c : kCases) {
        GlobalActiveLanguage = c.language;
        const QString lName = QString::fromUtf16(c.name);
        EXPECT_EQ(lItem.GetFieldNameType(lName), c.type) << lName.toStdString();
    }
    // With English active, HasFieldname accepts the asterisk-wrapped German name for a listed
    // field.
    GlobalActiveLanguage = kvLtEn;
    EXPECT_TRUE(lItem.HasFieldname(QStringLiteral("*rahmen breite*")));
    EXPECT_FALSE(lItem.HasFieldname(QStringLiteral("Element label"))); // typed, but not listed
}

TEST_F(ZorDrawItem, FieldAccessors)
{
    TZorContainer lPage;
    TTestBox* lItem = AddBox(lPage, QStringLiteral("Kasten"), 1, 1, 2, 2);
    // Set through the field protocol, 300 reads back as 44, which is 300 - 256.
    lItem->SetIntegerField(QStringLiteral("Layer-Nr."), 300);
    EXPECT_EQ(lItem->LayerNr(), 44);
    // The item holds the distance, but the field protocol neither reads nor writes it: the getter
    // returns 0 and setting 2 leaves 0.5.
    lItem->SetConnectDistance(0.5);
    EXPECT_EQ(lItem->GetFloatField(QStringLiteral("Verbindungsabstand")), 0.0);
    lItem->SetFloatField(QStringLiteral("Verbindungsabstand"), 2);
    EXPECT_EQ(lItem->ConnectDistance(), 0.5);
    // Farbe is no field of the box, and the colour getter then returns white.
    EXPECT_EQ(lItem->GetColorField(QStringLiteral("Farbe")), clZorWhite);
    // Width 5 on a box at left 1 moves the right side to 1 + 5 = 6, so dependent sides follow a
    // field write.
    lItem->SetFloatField(QStringLiteral("rahmen breite"), 5);
    EXPECT_EQ(lItem->GetFloatField(QStringLiteral("Rahmen rechts")), 6.0);
    lItem->SetBooleanField(QStringLiteral("Fixiert"), true);
    lItem->SetFloatField(QStringLiteral("Rahmen links"), 9); // fixed: ignored
    EXPECT_EQ(lItem->Left().GetSimpleValue(), 1.0);
    lItem->SetStringField(QStringLiteral("Datenfeld 1"), QStringLiteral("Preis"));
    // The connection target cannot be set through the field protocol; it stays empty.
    lItem->SetStringField(QStringLiteral("Verbinden mit"), QStringLiteral("ignoriert"));
    EXPECT_EQ(lItem->Datenfeld1(), QStringLiteral("Preis"));
    EXPECT_EQ(lItem->ConnectTo(), QString());
    // Renaming uses a lower-case field name, yet the page finds the item under its new name.
    lItem->SetStringField(QStringLiteral("elementname"), QStringLiteral("Neu"));
    EXPECT_EQ(lPage.DrawItemByName(QStringLiteral("Neu")), lItem);

    // Returns the item's own position object for a known name and nullptr for a name that is not a
    // field.
    EXPECT_EQ(lItem->GetPositionField(QStringLiteral("rahmen breite")), &lItem->Width());
    EXPECT_EQ(lItem->GetPositionField(QStringLiteral("Breite")), nullptr);

    // Texts for the property list.
    EXPECT_EQ(lItem->FieldValueAsPropertyString(QStringLiteral("Fixiert")), QStringLiteral("Ja"));
    EXPECT_EQ(lItem->FieldValueAsPropertyString(QStringLiteral("Layer-Nr.")), QStringLiteral("44"));
    EXPECT_EQ(lItem->FieldValueAsPropertyString(QStringLiteral("Rahmen Breite")), QStringLiteral("5"));
    // The distance text is 0 although the item holds 0.5, matching the field getter above.
    EXPECT_EQ(lItem->FieldValueAsPropertyString(QStringLiteral("Verbindungsabstand")), QStringLiteral("0"));
    EXPECT_EQ(lItem->FieldValueAsPropertyString(QStringLiteral("Elementname")), QStringLiteral("Neu"));
    EXPECT_EQ(lItem->FieldValueAsPropertyString(QStringLiteral("unbekannt")), QString());
    GlobalActiveLanguage = kvLtEn;
    // With English active the asterisk-wrapped name is accepted and the value text is wrapped in
    // asterisks the same way.
    EXPECT_EQ(lItem->FieldValueAsPropertyString(QStringLiteral("*Fixiert*")), QStringLiteral("*Ja*"));
}

TEST_F(ZorDrawItem, ChoiceLists)
{
    TZorContainer lPage;
    TTestBox* lItem = AddBox(lPage, QStringLiteral("Kasten"), 0, 0, 1, 1);
    AddBox(lPage, QStringLiteral("b-Box"), 0, 0, 1, 1);
    auto lText = std::make_unique<TTestText>();
    lPage.AddDrawItemX(std::move(lText), QStringLiteral("Zahl"));
    lPage.AddDrawItemX(std::make_unique<TTestText>(), QStringLiteral("A-Text"));

    // The list starts with an entry alt that never shows in any expected result, so
    // GetStringFieldVorgaben replaces the list rather than appending to it.
    const auto lChoices = [&](const char16_t* aField) {
        TStringList lList;
        lList.Add(QStringLiteral("alt"));
        lItem->GetStringFieldVorgaben(QString::fromUtf16(aField), lList);
        QStringList lTexts;
        for (int i = 0; i < lList.Count(); ++i)
            lTexts.append(lList[i]);
        return lTexts.join(QLatin1Char('|'));
    };
    // Flush choices depend on the connection position: CpNone allows only keine, CpLeft adds Oben
    // and Unten, CpBottom adds Links and Rechts.
    struct Case {
        TZorConnectPosition position;
        const char16_t* field;
        const char* choices;
        int code;
    } kCases[] = {
        {CpNone, u"Verbindung bündig", "|keine", 2},
        {CpLeft, u"Verbindung bündig", "|keine|Oben|Unten", 2},
        {CpBottom, u"Verbindung bündig", "|keine|Links|Rechts", 2},
        {CpNone, u"Verbindungsposition", "|Links|Rechts|Oben|Unten", 2},
        {CpNone, u"Verbinden mit", "A-Text|b-Box|Zahl", 2},
        {CpNone, u"Ausblenden Bezugselement", "|Zahl|A-Text", 2},
        {CpNone, u"Datenfeld 1", "", 2},
        {CpNone, u"Elementname", "", 0},
    };
    // Verbinden mit lists the other items sorted without regard to case and leaves out the item
    // itself; Ausblenden Bezugselement lists an empty entry and then only the text items, in the
    // order they were added.
    for (const Case& c : kCases) {
        lItem->SetConnectPosition(c.position);
        EXPECT_EQ(lChoices(c.field), QString::fromLatin1(c.choices)) << QString::fromUtf16(c.field).toStdString();
        // Elementname has no choices and code 0, while Datenfeld 1 has none yet reports 2.
        EXPECT_EQ(lItem->HasStringFieldVorgaben(QString::fromUtf16(c.field)), c.code);
    }
}

TEST_F(ZorDrawItem, HiddenByAReferenceElementThatShowsNothing)
{
    // A box is hidden when its reference names a text item on the page whose text is empty, or is
    // 0,00 with NullAusblenden set; a missing item, a non-text item or no reference never hides
    // it.
    struct Case {
        const char* name;
        const char* referenceText;
        bool nullAusblenden;
        const char* reference;
        bool hidden;
    } kCases[] = {
        {"zero hidden", "0,00", true, "Preis", true},
        {"zero shown", "0,00", false, "Preis", false},
        {"empty text", "", false, "Preis", true},
        {"a number", "12,50", true, "Preis", false},
        {"no such item", "", false, "Fehlt", false},
        {"not a text item", "", false, "Box", false},
        {"no reference", "", false, "", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TZorContainer lPage;
        auto lText = std::make_unique<TTestText>();
        lText->Text = QString::fromLatin1(c.referenceText);
        lText->NullAusblenden = c.nullAusblenden;
        lPage.AddDrawItemX(std::move(lText), QStringLiteral("Preis"));
        TTestBox* lBox = AddBox(lPage, QStringLiteral("Box"), 0, 0, 1, 1);
        lBox->SetAusblendenBezugsElement(QString::fromLatin1(c.reference));
        EXPECT_EQ(lBox->AusgeblendetwegenBezugsElement(), c.hidden);
    }
    TTestBox lFree;
    lFree.SetAusblendenBezugsElement(QStringLiteral("Preis"));
    EXPECT_FALSE(lFree.AusgeblendetwegenBezugsElement());
}

// Counts pixels that are not pure white over the inclusive bounds of the area, as QRect's bottom
// and right are the last row and column.
int NonWhitePixels(const QImage& aImage, const QRect& aArea)
{
    int lCount = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            if (aImage.pixel(x, y) != qRgb(255, 255, 255))
                ++lCount;
    return lCount;
}

TEST_F(ZorDrawItem, HighlightIsPaintedOnlyWhereThePageListAsksForIt)
{
    QImage lImage(100, 100, QImage::Format_RGB32);
    lImage.fill(Qt::white);
    QPainter lPainter(&lImage);
    PaintCanvas lCanvas(lPainter);
    TZorPaintContext lContext;

    TTestBox lFree;
    lFree.SetHilightBackground(true);
    lFree.Draw(lCanvas, lContext); // without a page: no highlight, no error

    TZorContainer lPage;
    TTestBox* lBox = AddBox(lPage, QStringLiteral("Box"), 0.5, 0.5, 1, 1);
    lBox->Draw(lCanvas, lContext); // highlight off: the page is not asked
    lBox->SetHilightBackground(true);
    lBox->SetHilightBackgroundColor(0x0000FF);
    // With the highlight on, drawing asks the page for its page list, and a page without one
    // throws.
    EXPECT_THROW(lBox->Draw(lCanvas, lContext), Exception);
    TZorContainerList lList;
    lPage.SetParentZorContainerList(&lList);
    // A page list is attached but its highlight switch is still off, so nothing is painted; the
    // count of 0 also shows the test box paints nothing of its own.
    lBox->Draw(lCanvas, lContext);
    EXPECT_EQ(NonWhitePixels(lImage, lImage.rect()), 0);
    lList.SetHilightBackgroundEnabled(true);
    lBox->Draw(lCanvas, lContext);
    lPainter.end();
    // 0.5 cm is 19 px and 1 cm 38 px at 96 dpi: pixels 19 .. 56.
    EXPECT_GT(NonWhitePixels(lImage, QRect(19, 19, 38, 38)), 38 * 4);
    // The colour 0x0000FF paints as qRgb(255, 0, 0), so its low byte is the red channel.
    EXPECT_EQ(lImage.pixel(19, 19), qRgb(255, 0, 0));
    EXPECT_EQ(NonWhitePixels(lImage, QRect(0, 0, 100, 19)), 0);
    EXPECT_EQ(NonWhitePixels(lImage, QRect(57, 0, 43, 100)), 0);
}

TEST_F(ZorDrawItem, ScalingMovesAndResizesAlsoFixedItems)
{
    TZorContainer lPage;
    TTestBox* lBox = AddBox(lPage, QStringLiteral("Box"), 2, 3, 1, 2);
    lBox->SetFixedOnDesignboard(true);
    // The results fit scaling about the point (1, 1) by 2: left (2 - 1) * 2 + 1 = 3, top 5, right
    // (3 - 1) * 2 + 1 = 5, bottom 9; the fixed flag neither blocks it nor is cleared.
    lBox->DoScaleBy(1, 1, 2);
    EXPECT_EQ(lBox->Left().GetSimpleValue(), 3.0);
    EXPECT_EQ(lBox->Top().GetSimpleValue(), 5.0);
    EXPECT_EQ(lBox->Right().GetSimpleValue(), 5.0);
    EXPECT_EQ(lBox->Bottom().GetSimpleValue(), 9.0);
    EXPECT_TRUE(lBox->GetFixedOnDesignboard());

    // Centring in another item's rectangle.
    TTestBox* lFrame = AddBox(lPage, QStringLiteral("Rahmen"), 0, 0, 10, 4);
    lBox->SetFixedOnDesignboard(false);
    // The 2 by 4 box is centred in the 10 by 4 frame: centres 5 and 2, so its left is 5 - 1 = 4
    // and its top 2 - 2 = 0.
    lBox->CenterItemInItem(*lFrame);
    EXPECT_EQ(lBox->HorizontalCenter().GetSimpleValue(), 5.0);
    EXPECT_EQ(lBox->VerticalCenter().GetSimpleValue(), 2.0);
    EXPECT_TRUE(lBox->SamePosition(4, 0));
    // An empty class list matches any item; otherwise the item matches when a listed class is its
    // class or a base of it.
    EXPECT_TRUE(lBox->IsType({}));
    EXPECT_FALSE(lBox->IsType({&TTestText::StaticClass()}));
    EXPECT_TRUE(lBox->IsType({&TTestText::StaticClass(), &TZorDrawItem::StaticClass()}));
}

TEST_F(ZorDrawItem, LivenessOfTestIds)
{
    qint64 lId = 0;
    {
        TTestBox lBox;
        lId = lBox.TestId();
        // Passes while the item lives; once it is destroyed the same id fails with an EkvException
        // naming the id.
        TZorDrawItem::CheckDrawItemIsValid(lId);
    }
    try {
        TZorDrawItem::CheckDrawItemIsValid(lId);
        FAIL() << "no error";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Object nicht gültig: ") + QString::number(lId)));
    }

    // Many items, freed out of order: every id stays live exactly as long as
    // its item, also across the blocks in which the ids are kept.
    const int lLiveBefore = TZorDrawItem::LiveDrawItemCount();
    std::vector<std::unique_ptr<TTestBox>> lBoxes;
    for (int i = 0; i < 9000; ++i)
        lBoxes.push_back(std::make_unique<TTestBox>());
    std::vector<qint64> lIds;
    for (const auto& lBox : lBoxes)
        lIds.push_back(lBox->TestId());
    EXPECT_EQ(TZorDrawItem::LiveDrawItemCount(), lLiveBefore + 9000);
    // Frees every third item and then the range 4000 to 8499, so freed and live ids mix within
    // blocks and whole runs are freed.
    for (size_t i = 0; i < lBoxes.size(); i += 3)
        lBoxes[i].reset();
    for (size_t i = 4000; i < 8500; ++i)
        lBoxes[i].reset();
    int lLive = 0;
    for (size_t i = 0; i < lBoxes.size(); ++i) {
        EXPECT_EQ(TZorDrawItem::IsLiveTestId(lIds[i]), lBoxes[i] != nullptr) << i;
        lLive += lBoxes[i] != nullptr ? 1 : 0;
    }
    EXPECT_EQ(TZorDrawItem::LiveDrawItemCount(), lLiveBefore + lLive);
    lBoxes.clear();
    EXPECT_EQ(TZorDrawItem::LiveDrawItemCount(), lLiveBefore);
    EXPECT_FALSE(TZorDrawItem::IsLiveTestId(lIds.back()));
    TTestBox lNext;
    EXPECT_TRUE(TZorDrawItem::IsLiveTestId(lNext.TestId()));
}

TEST_F(ZorDrawItem, PictureTypeFromFileName)
{
    // Extensions match without regard to case: wmf and emf give a metafile, jpeg and jpg JPEG, png
    // and pdf their own types, anything else or none a bitmap; only the last path component's
    // suffix counts.
    struct Case {
        const char* file;
        TZorPictureListItemPictureType type;
    } kCases[] = {
        {"logo.WMF", ptMetafile}, {"a.emf", ptMetafile}, {"foto.JPEG", ptJpeg}, {"f.jpg", ptJpeg},
        {"x.Png", ptpng},         {"seite.pdf", ptpdf},  {"bild.gif", ptBitmap}, {"ohne", ptBitmap},
        {"ordner.pdf/bild.bmp", ptBitmap},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(PictureTypeFromFileName(QString::fromLatin1(c.file)), c.type) << c.file;
}

} // namespace
