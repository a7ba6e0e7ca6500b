// Positions: sums of terms, broken references and cycles, setting and
// storing values, texts, uids and dictionaries, and the adjustment of an
// item's groups.
#include "layout_engine/zor_position.h"

#include "layout_engine/zor_container.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

using namespace zortest;

namespace {

// Each test registers the test item kinds and uses an empty font family source. The C locale is
// set so that numbers in texts use a decimal point. TearDown undoes both, so the German locale set
// in DescribingText cannot reach later tests.
class ZorPosition : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKinds();
        SetZorFontFamiliesSource([] { return QStringList(); });
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        SetZorFontFamiliesSource(nullptr);
        QLocale::setDefault(QLocale::c());
    }
};

// One term of a computed position: sign, source kind, stored number, referenced item and the side
// read from it.
struct Term {
    TZorPositionArithmeticEnum calc;
    TZorPositionSourceTypeEnum kind;
    double value;
    const char* item; // name of an item of the page, "?" for a uid not on the page
    TZorPositionAnchorSideEnum side;
};

// Boxes are given as left, top, width, height. A spans 1..3 horizontally and 2..5 vertically. For
// "sides of another item", A's right 3 minus its width 2 gives 1. For "centres", 2 + 3.5 = 5.5.
// For the missing uid, the term falls back to its stored 0.25, so 1.0 + 0.25 = 1.25. The variable
// term yields 1.234 with these test kinds, as DescribingText also shows.
TEST_F(ZorPosition, ComputedValueIsTheSignedSumOfItsTerms)
{
    struct Case {
        const char* name;
        QList<Term> terms;
        double value;
        bool broken;
    } kCases[] = {
        {"no terms: the stored value", {}, 7.0, false},
        {"plus and minus", {{ctPlus, vsValue, 2.0, "", stLeft}, {ctMinus, vsValue, 0.5, "", stLeft}}, 1.5, false},
        {"variable", {{ctPlus, vsVariable, 0, "", stLeft}}, 1.234, false},
        {"sides of another item",
         {{ctPlus, vsDrawitem, 0, "A", stRight}, {ctMinus, vsDrawitem, 0, "A", stWidth}}, 1.0, false},
        {"centres", {{ctPlus, vsDrawitem, 0, "A", stHorizontalCenterBetweenLeftRight},
                     {ctPlus, vsDrawitem, 0, "A", stVerticalCenterBetweenTopBottom}}, 2.0 + 3.5, false},
        {"uid not on the page: the term's stored number",
         {{ctPlus, vsValue, 1.0, "", stLeft}, {ctPlus, vsDrawitem, 0.25, "?", stRight}}, 1.25, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TZorContainer lPage;
        TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 2, 2, 3);
        TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 7, 0, 1, 1);
        for (const Term& t : c.terms) {
            // All terms go onto B's left side. B is 1 wide, so its right side is expected at value
            // + 1.
            TZorPositionSourceItem* lTerm = lB->Left().CreateAddSourceValueItem();
            lTerm->SetCalcType(t.calc);
            lTerm->SetValueType(t.kind);
            lTerm->SetStoredValue(t.value);
            // "A" becomes A's uid, "?" becomes a well-formed uid that no item on the page has, and
            // anything else becomes empty.
            lTerm->SetDrawItemId(QString::fromLatin1(t.item) == u"A" ? lA->Uid()
                                 : QString::fromLatin1(t.item) == u"?" ? QStringLiteral("0123456789ABCDEF0123456789ABCDEF")
                                                                        : QString());
            lTerm->SetDrawItemAnchorSide(t.side);
        }
        EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), c.value);
        // Evaluating also writes the result into the stored value.
        EXPECT_DOUBLE_EQ(lB->Left().StoredValue(), c.value);
        // the other sides follow the evaluated left side
        EXPECT_DOUBLE_EQ(lB->Right().GetSimpleValue(), c.value + 1);
        EXPECT_EQ(lB->Left().CheckSourceItemData(), !c.broken);
        // A broken reference is recorded in the container, keyed by the uid of the item that holds
        // the term. The record names the missing target, the holder's name and the side.
        EXPECT_EQ(lPage.DrawItemUidError().contains(lB->Uid()), c.broken);
        if (c.broken) {
            const TPositionSourceItemErrorRec lError = lPage.DrawItemUidError().value(lB->Uid());
            EXPECT_EQ(lError.TargetDrawItemId, QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
            EXPECT_EQ(lError.ParentName, QStringLiteral("B"));
            EXPECT_EQ(lError.side, stLeft);
        }
    }
}

TEST_F(ZorPosition, CyclesEndAsBrokenReferences)
{
    {   // two positions that refer to each other
        TZorContainer lPage;
        TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 0, 1, 1);
        TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 2, 0, 1, 1);
        // A's left reads B's left and B's left reads A's left, each plus 0.5. Evaluation must stop
        // with a finite number instead of recursing without end, and it records the error against
        // A pointing at B.
        lA->Left().CreateDrawItemConnection(lB->Uid(), stLeft, 0.5);
        lB->Left().CreateDrawItemConnection(lA->Uid(), stLeft, 0.5);
        const double lValue = lA->Left().GetSimpleValue();
        EXPECT_TRUE(std::isfinite(lValue));
        EXPECT_FALSE(lA->Left().CheckSourceItemData());
        EXPECT_EQ(lPage.DrawItemUidError().value(lA->Uid()).TargetDrawItemId, lB->Uid());
        EXPECT_EQ(lPage.DrawItemUidError().value(lA->Uid()).side, stLeft);
    }
    {   // a cycle through the free sides of two anchored items
        TZorContainer lPage;
        TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 0, 1, 1);
        TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 2, 0, 1, 1);
        // Each left side reads the other item's right side, which itself depends on that item's
        // left. Adjusting both items leaves at least one error recorded.
        lA->Left().CreateDrawItemConnection(lB->Uid(), stRight, 0);
        lB->Left().CreateDrawItemConnection(lA->Uid(), stRight, 0);
        lA->AdjustAllPositions();
        lB->AdjustAllPositions();
        EXPECT_FALSE(lPage.DrawItemUidError().isEmpty());
    }
    {   // a position that refers to itself
        TZorContainer lPage;
        TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 0, 1, 1);
        // A's top starts at 0 and reads itself plus 1. The result is 1.0, and the reference is
        // reported as broken.
        lA->Top().CreateDrawItemConnection(lA->Uid(), stTop, 1);
        EXPECT_DOUBLE_EQ(lA->Top().GetSimpleValue(), 1.0);
        EXPECT_FALSE(lA->Top().CheckSourceItemData());
    }
}

TEST_F(ZorPosition, LongChainsFollowAndNeverExhaustTheStack)
{
    // Each item below the previous one; read from the last item first.
    TZorContainer lPage;
    // The chain is 500 items longer than the evaluation depth limit. Each item is 0.5 high, and
    // its top is the previous item's bottom plus 0.1.
    const int cCount = ZorMaxPositionEvaluationDepth + 500;
    TZorDrawItem* lPrevious = AddBox(lPage, QStringLiteral("i"), 0, 0, 1, 0.5);
    for (int i = 1; i < cCount; ++i) {
        TTestBox* lItem = AddBox(lPage, QStringLiteral("i"), 0, 0, 1, 0.5);
        lItem->Top().CreateDrawItemConnection(lPrevious->Uid(), stBottom, 0.1);
        lPrevious = lItem;
    }
    // Starting from the last item would need more nested evaluations than the limit allows. The
    // evaluation is cut off and recorded as a broken reference instead of overflowing the stack.
    lPrevious->Bottom().GetSimpleValue(); // deeper than the limit: broken, not a crash
    EXPECT_FALSE(lPage.DrawItemUidError().isEmpty());

    // Read in list order, every item follows its predecessor.
    lPage.RebuildDict();
    // Walking in list order means each predecessor is already computed, so nesting stays shallow
    // and no error remains. With 3 items, for example, the last top is 1.5 + 2 * 0.1 + 1 * 0.5 =
    // 2.2, which matches the formula below.
    lPage.DrawItemByIndex(0)->Height().SetSimpleValue(1.5);
    for (int i = 0; i < cCount; ++i)
        lPage.DrawItemByIndex(i)->AdjustAllPositions();
    EXPECT_TRUE(lPage.DrawItemUidError().isEmpty());
    EXPECT_NEAR(lPrevious->Top().GetSimpleValue(), 1.5 + (cCount - 1) * 0.1 + (cCount - 2) * 0.5, 1e-9);
}

TEST_F(ZorPosition, LoadingPagesAnswerStoredValues)
{
    TZorContainer lPage;
    TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 0, 2, 1);
    TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 0, 0, 1, 1);
    // B's left is stored as 9. While the page is loading, the new connection is not evaluated and
    // the stored 9 is returned. Afterwards, B's left follows A's right, 1 + 2 = 3.
    lB->Left().Set_f_SimpleValueVariable(9);
    lPage.SetIsLoading(true);
    lB->Left().CreateDrawItemConnection(lA->Uid(), stRight, 0);
    EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), 9.0);
    lPage.SetIsLoading(false);
    EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), 3.0);
}

TEST_F(ZorPosition, SettingValues)
{
    TZorContainer lPage;
    TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 0, 2, 1);
    // A difference of 1e-13 counts as the same number, so the stored value stays exactly 1.0.
    lA->Left().SetSimpleValue(1 + 1e-13); // the same number
    EXPECT_EQ(lA->Left().StoredValue(), 1.0);
    // While the item is fixed on the design board, setting the left side is ignored. Once
    // released, left 5 plus width 2 gives right 7.
    lA->SetFixedOnDesignboard(true);
    lA->Left().SetSimpleValue(5);
    EXPECT_EQ(lA->Left().StoredValue(), 1.0);
    lA->SetFixedOnDesignboard(false);
    lA->Left().SetSimpleValue(5);
    EXPECT_EQ(lA->Right().GetSimpleValue(), 7.0);

    // Left may be negative, but a negative width raises EkvException. Its message names the
    // method, the value, the side, the container, the parent and the position uid, and the width
    // keeps its 2. NaN is refused too.
    lA->Left().Set_f_SimpleValueVariable(-0.1); // a left side may be negative
    try {
        lA->Width().Set_f_SimpleValueVariable(-0.1);
        FAIL() << "no error";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TZorPosition.Set_f_SimpleValueVariable")));
        EXPECT_TRUE(e.Message().contains(
            QStringLiteral("negativer Wert \"-0.1\" für Seite \"Breite\" nicht erlaubt\r\n"
                           "Parentcontainer = ; Parent = A; Side = Breite; Uid = ")
            + lA->Width().PositionUid() + QStringLiteral(";")));
    }
    EXPECT_EQ(lA->Width().StoredValue(), 2.0);
    EXPECT_THROW(lA->Height().Set_f_SimpleValueVariable(std::nan("")), EkvException);
}

TEST_F(ZorPosition, ConnectionsAndFixValues)
{
    TZorContainer lPage;
    TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 0, 2, 1);
    TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 0, 0, 1, 1);
    // A fixed part of 1e-13 counts as zero, so only the connection term is added. The call with
    // 0.5 adds a separate fixed term. Adding 0.25 makes the fixed sum 0.75, and A's right of 3
    // plus 0.75 gives 3.75.
    lB->Left().CreateDrawItemConnection(lA->Uid(), stRight, 1e-13);
    EXPECT_EQ(lB->Left().SourceValueCount(), 1);
    lB->Left().CreateDrawItemConnection(lA->Uid(), stRight, 0.5);
    EXPECT_EQ(lB->Left().SourceValueCount(), 2);
    EXPECT_TRUE(lB->Left().HasFixValue());
    lB->Left().AddToFixValue(0.25);
    EXPECT_DOUBLE_EQ(lB->Left().FixValueSum(), 0.75);
    EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), 3.75);
    // Setting the fixed part to 0 removes the fixed term, leaving the single connection to A.
    lB->Left().SetFixValue(0);
    EXPECT_EQ(lB->Left().SourceValueCount(), 1);
    EXPECT_EQ(lB->Left().UsedDrawItemIds(), QStringList{lA->Uid()});
    lA->Top().SetFixValue(3); // simple: nothing
    EXPECT_FALSE(lA->Top().IsCalcValue());
    // Only term index 0 exists, so index 1 is out of range.
    EXPECT_THROW(lB->Left().SourceValueItem(1), EArgumentOutOfRangeException);
    // The lower-case uid still removes the connection, so uid matching ignores case. With no terms
    // left, the position is no longer computed.
    lB->Left().RemoveConnectionWithDrawItem(lA->Uid().toLower());
    EXPECT_FALSE(lB->Left().IsCalcValue());
}

TEST_F(ZorPosition, DescribingText)
{
    TZorContainer lPage;
    TTestBox* lLogo = AddBox(lPage, QStringLiteral("Logo"), 1, 0, 2.5, 1);
    TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 0, 0, 1, 1);
    lB->Left().CreateDrawItemConnection(lLogo->Uid(), stRight, 0.2);
    // The text is the total in brackets, then per term the item name, the side word, that side's
    // current value (1 + 2.5 = 3.5) and the fixed part. A plain position is just its number.
    EXPECT_EQ(lB->Left().DescribingText(), QStringLiteral("(3.7) Logo:rechts:3.5 | Fix:0.2"));
    EXPECT_EQ(lB->Top().DescribingText(), QStringLiteral("0"));
    lB->Top().CreateAddSourceValueItem()->SetValueType(vsVariable);
    lB->Top().SourceValueItem(0)->SetVariableName(QStringLiteral("Rand"));
    lB->Top().SourceValueItem(0)->SetCalcType(ctMinus);
    // A minus term shows "minus" and its variable's name and value, and the total becomes
    // negative.
    EXPECT_EQ(lB->Top().DescribingText(), QStringLiteral("(-1.234) minus Var:Rand:1.234"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Under the German locale, the same text uses decimal commas.
    EXPECT_EQ(lB->Left().DescribingText(), QStringLiteral("(3,7) Logo:rechts:3,5 | Fix:0,2"));
}

TEST_F(ZorPosition, TermEqualityComparesNamesNotUids)
{
    TZorContainer lPage;
    TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 0, 2, 1);
    TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 0, 0, 1, 1);
    TTestBox* lC = AddBox(lPage, QStringLiteral("C"), 0, 0, 1, 1);
    lB->Left().CreateDrawItemConnection(lA->Uid(), stRight, 0.5);
    // The fixed parts differ by 1e-13 and still count as the same. Changing the read side from
    // right to left makes the positions differ.
    lC->Left().CreateDrawItemConnection(lA->Uid(), stRight, 0.5 + 1e-13);
    EXPECT_TRUE(lB->Left().SameValue(lC->Left()));
    lC->Left().SourceValueItem(0)->SetDrawItemAnchorSide(stLeft);
    EXPECT_FALSE(lB->Left().SameValue(lC->Left()));

    // Swapping exchanges value and terms.
    lB->Top().Set_f_SimpleValueVariable(4);
    // B's left, computed, and B's top, plain 4, exchange their contents. Swapping positions of two
    // different items raises EkvException.
    TZorPosition::SwapValues(lB->Left(), lB->Top());
    EXPECT_TRUE(lB->Top().IsCalcValue());
    EXPECT_FALSE(lB->Left().IsCalcValue());
    EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), 4.0);
    EXPECT_THROW(TZorPosition::SwapValues(lB->Left(), lC->Left()), EkvException);
}

TEST_F(ZorPosition, UidsAndDictionaries)
{
    TZorContainer lPage;
    TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 0, 2, 1);
    TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 0, 0, 1, 1);
    static const QRegularExpression cUid(QStringLiteral("^[0-9A-F]{32}$"));
    // Item and position uids are both 32 upper-case hexadecimal characters.
    EXPECT_TRUE(cUid.match(lA->Uid()).hasMatch());
    EXPECT_TRUE(cUid.match(lA->Left().PositionUid()).hasMatch());
    EXPECT_EQ(lPage.PositionFromId(lA->Bottom().PositionUid()), &lA->Bottom());
    EXPECT_EQ(lPage.DrawItemfromId(QString()), nullptr);
    // The item already has a uid, so creating another one raises an error.
    EXPECT_THROW(lA->CreateUid(), EkvException);

    // A uid already on the page is not taken.
    const QString lOldUid = lA->Uid();
    TZorDrawItem::ClearUIdChangeDict();
    // Changing to a uid that B already holds is refused and A keeps its uid. The change dictionary
    // still records the requested uid against the old one.
    EXPECT_FALSE(lA->ChangeUid(lB->Uid(), &lPage));
    EXPECT_EQ(lA->Uid(), lOldUid);
    EXPECT_EQ(ZorUidChangeDict().value(lB->Uid()), lOldUid);

    // Renewing keeps the connections.
    lB->Left().CreateDrawItemConnection(lA->Uid(), stRight, 0);
    // Renewing gives A a new uid and rewrites B's term to it. The old uid no longer resolves, and
    // B's left still reads A's right, 1 + 2 = 3.
    lPage.RenewDrawItemUids();
    EXPECT_NE(lA->Uid(), lOldUid);
    EXPECT_EQ(lB->Left().SourceValueItem(0)->DrawItemId(), lA->Uid());
    EXPECT_EQ(lPage.DrawItemfromId(lA->Uid()), lA);
    EXPECT_EQ(lPage.DrawItemfromId(lOldUid), nullptr);
    EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), 3.0);

    // Names are unique on the page, compared exactly.
    try {
        // A name already used on the page is refused, and B keeps "B". "a" is accepted, because
        // names are compared with case.
        lB->SetName(QStringLiteral("A"));
        FAIL() << "no error";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(
            QStringLiteral("Der Name \"A\" ist bereits von einem anderen DrawItem registriert")));
    }
    EXPECT_EQ(lB->Name(), QStringLiteral("B"));
    lB->SetName(QStringLiteral("a"));
    EXPECT_EQ(lPage.DrawItemByName(QStringLiteral("a")), lB);
    EXPECT_EQ(lPage.DrawItemIdFromName(QStringLiteral("A")), lA->Uid());
    EXPECT_EQ(lPage.DrawItemNameFromId(lB->Uid()), QStringLiteral("a"));
}

// Adjustment keeps right = left + width and centre = left + width / 2 in
// each group, respecting anchored sides.
TEST_F(ZorPosition, AdjustingAGroupKeepsTheChangedPosition)
{
    // The anchor spans 2..6 (width 4) and the item spans 2..5 (width 3). Setting the centre to 10
    // keeps the width 3, giving left 8.5 and right 11.5. In "left and right anchored", the width
    // is forced back to 6 - 2 = 4. Crossed anchors (left to 6, right to 2) are exchanged when
    // read. A width also tied to the anchor's height has its terms dropped, leaving 4.
    struct Case {
        const char* name;
        std::function<void(TZorDrawItem& anchor, TZorDrawItem& item)> act;
        double left, right, width, centre;
    } kCases[] = {
        {"left set", [](TZorDrawItem&, TZorDrawItem& i) { i.Left().SetSimpleValue(5); }, 5, 8, 3, 6.5},
        {"centre set", [](TZorDrawItem&, TZorDrawItem& i) { i.HorizontalCenter().SetSimpleValue(10); },
         8.5, 11.5, 3, 10},
        {"right set", [](TZorDrawItem&, TZorDrawItem& i) { i.Right().SetSimpleValue(4); }, 1, 4, 3, 2.5},
        {"width of an item with anchored left",
         [](TZorDrawItem& a, TZorDrawItem& i) {
             i.Left().CreateDrawItemConnection(a.Uid(), stRight, 0);
             i.Width().SetSimpleValue(4);
         }, 6, 10, 4, 8},
        {"left and right anchored",
         [](TZorDrawItem& a, TZorDrawItem& i) {
             i.Left().CreateDrawItemConnection(a.Uid(), stLeft, 0);
             i.Right().CreateDrawItemConnection(a.Uid(), stRight, 0);
             i.Width().SetSimpleValue(9); // no lasting effect
         }, 2, 6, 4, 4},
        {"anchors crossed over exchange",
         [](TZorDrawItem& a, TZorDrawItem& i) {
             i.Left().CreateDrawItemConnection(a.Uid(), stRight, 0);
             i.Right().CreateDrawItemConnection(a.Uid(), stLeft, 0);
             i.Width().GetSimpleValue();
         }, 2, 6, 4, 4},
        {"a third computed position loses its terms",
         [](TZorDrawItem& a, TZorDrawItem& i) {
             i.Left().CreateDrawItemConnection(a.Uid(), stLeft, 0);
             i.Right().CreateDrawItemConnection(a.Uid(), stRight, 0);
             i.Width().CreateDrawItemConnection(a.Uid(), stHeight, 0);
             i.AdjustPositions(i.Left());
         }, 2, 6, 4, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TZorContainer lPage;
        TTestBox* lAnchor = AddBox(lPage, QStringLiteral("anker"), 2, 0, 4, 1);
        TTestBox* lItem = AddBox(lPage, QStringLiteral("item"), 2, 0, 3, 1);
        c.act(*lAnchor, *lItem);
        EXPECT_DOUBLE_EQ(lItem->Left().GetSimpleValue(), c.left);
        EXPECT_DOUBLE_EQ(lItem->Right().GetSimpleValue(), c.right);
        EXPECT_DOUBLE_EQ(lItem->Width().GetSimpleValue(), c.width);
        EXPECT_DOUBLE_EQ(lItem->HorizontalCenter().GetSimpleValue(), c.centre);
        // At most two positions of the horizontal group stay anchored after adjustment.
        EXPECT_LE(lItem->HorizontalAnchorCount(), 2);
    }
}

TEST_F(ZorPosition, AnchoredItemsFollowTheirAnchorWhenRead)
{
    TZorContainer lPage;
    TTestBox* lTable = AddBox(lPage, QStringLiteral("Tabelle"), 1, 1, 10, 3);
    TTestBox* lBelow = AddBox(lPage, QStringLiteral("darunter"), 1, 0, 5, 2);
    lBelow->Top().CreateDrawItemConnection(lTable->Uid(), stBottom, 0.5);
    // The table spans 1..4 vertically, so the lower box starts at 4 + 0.5 = 4.5 and ends at 6.5.
    // With height 7, the table ends at 8, so the box spans 8.5..10.5 with centre 9.5.
    EXPECT_DOUBLE_EQ(lBelow->Bottom().GetSimpleValue(), 6.5);
    lTable->Height().SetSimpleValue(7); // the table grows
    EXPECT_DOUBLE_EQ(lBelow->VerticalCenter().GetSimpleValue(), 9.5);
    EXPECT_DOUBLE_EQ(lBelow->Bottom().GetSimpleValue(), 10.5);
    EXPECT_TRUE(lBelow->HasVerticalAnchor());
    EXPECT_FALSE(lBelow->HasHorizontalAnchor());
    // The anchored top cannot be set directly, but the free height can. The top's destination list
    // holds exactly the table's bottom.
    EXPECT_FALSE(lBelow->CanChangePositionValue(stTop));
    EXPECT_TRUE(lBelow->CanChangePositionValue(stHeight));
    EXPECT_EQ(lBelow->Top().GetDestinationAnchorPositions(), QList<TZorPosition*>{&lTable->Bottom()});
}

} // namespace
