// Stream codes and words of the engine's position enumerations.
#include "layout_engine/zor_simple_types.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

namespace {

using SideCodes = TZorPositionAnchorSideEnumHelper;

// The codes are not in declaration order: vertical centre is 4, horizontal centre is 5, width 10
// and height 11, and the vertical centre word ends in a blank.
TEST(ZorSimpleTypes, AnchorSideCodesAndWords)
{
    struct Row {
        TZorPositionAnchorSideEnum side;
        int code;
        const char16_t* word;
    };
    const Row kRows[] = {
        {stLeft, 0, u"links"},
        {stTop, 1, u"oben"},
        {stRight, 2, u"rechts"},
        {stBottom, 3, u"unten"},
        {stHorizontalCenterBetweenLeftRight, 5, u"horizontale Mitte"},
        {stVerticalCenterBetweenTopBottom, 4, u"vertikale Mitte "},
        {stWidth, 10, u"Breite"},
        {stHeight, 11, u"Höhe"},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.code);
        // Each side must convert to its code and word, and back again.
        EXPECT_EQ(SideCodes::IntegerFromType(r.side), r.code);
        EXPECT_EQ(SideCodes::TypeFromInteger(r.code), r.side);
        EXPECT_EQ(SideCodes::LngStringFromType(r.side), QString::fromUtf16(r.word));
        EXPECT_EQ(SideCodes::TypeFromLngString(QString::fromUtf16(r.word)), r.side);
    }
    // unknown codes and words, and the centre word without its trailing blank
    EXPECT_EQ(SideCodes::TypeFromInteger(7), stLeft);
    // Words match case-sensitively and blank-exactly; a near miss falls back to stLeft.
    EXPECT_EQ(SideCodes::TypeFromLngString("Rechts"), stLeft);
    EXPECT_EQ(SideCodes::TypeFromLngString("vertikale Mitte"), stLeft);

    QStringList lWords{"old"};
    // FillStrings replaces what was in the list and writes words in code order, not in the order
    // given: stTop, stWidth, stHeight.
    SideCodes::FillStrings(lWords, {stHeight, stTop, stWidth});
    EXPECT_EQ(lWords, QStringList({"oben", "Breite", "Höhe"}));
}

TEST(ZorSimpleTypes, OppositeSidesAndDirections)
{
    EXPECT_TRUE(SideCodes::IsOppositSide(stLeft, stRight));
    EXPECT_TRUE(SideCodes::IsOppositSide(stBottom, stTop));
    EXPECT_FALSE(SideCodes::IsOppositSide(stLeft, stTop));
    // Width has no opposite in the loop's checks, not even height.
    for (int s = stLeft; s <= stHeight; ++s)
        EXPECT_FALSE(SideCodes::IsOppositSide(stWidth, TZorPositionAnchorSideEnum(s)));
    EXPECT_EQ(SideCodes::OppositSide(stTop), stBottom);
    EXPECT_EQ(SideCodes::OppositSide(stRight), stLeft);
    EXPECT_EQ(SideCodes::OppositSide(stHorizontalCenterBetweenLeftRight),
              stHorizontalCenterBetweenLeftRight);
    EXPECT_TRUE(SideCodes::IsHorizontal(stWidth));
    EXPECT_FALSE(SideCodes::IsHorizontal(stVerticalCenterBetweenTopBottom));
    EXPECT_TRUE(SideCodes::IsVertical(stHeight));
    // Only a set equal to one of the listed sets counts, in any member order; {stLeft} is part of
    // {stTop, stLeft} but still fails.
    EXPECT_TRUE(SideCodes::SideSetInArray({stLeft, stTop}, {{stRight}, {stTop, stLeft}}));
    EXPECT_FALSE(SideCodes::SideSetInArray({stLeft}, {{stRight}, {stTop, stLeft}}));
}

TEST(ZorSimpleTypes, BorderPositionCodesAndExactWords)
{
    EXPECT_EQ(TZorBorderPositionHelper::IntegerFromType(bpOuter), 2);
    EXPECT_EQ(TZorBorderPositionHelper::TypeFromInteger(1), bpInner);
    // An unknown code gives bpcenter, and so does an unknown word below.
    EXPECT_EQ(TZorBorderPositionHelper::TypeFromInteger(9), bpcenter);
    EXPECT_EQ(TZorBorderPositionHelper::TypeFromString("innen"), bpInner);
    EXPECT_EQ(TZorBorderPositionHelper::TypeFromString("Innen"), bpcenter); // case matters
    QStringList lWords;
    TZorBorderPositionHelper::FillStrings(lWords);
    // The words follow the codes 0, 1, 2.
    EXPECT_EQ(lWords, QStringList({"zentriert", "innen", "aussen"}));
}

TEST(ZorSimpleTypes, ArithmeticSourceTypeAndSets)
{
    EXPECT_EQ(TZorPositionArithmeticEnumHelper::Swap(ctPlus), ctMinus);
    EXPECT_EQ(TZorPositionArithmeticEnumHelper::Swap(ctMinus), ctPlus);
    EXPECT_EQ(TZorPositionArithmeticEnumHelper::TypeFromInteger(5), ctPlus);
    EXPECT_EQ(TZorPositionSourceTypeEnumHelper::IntegerFromType(vsDrawitem), 2);
    EXPECT_EQ(TZorPositionSourceTypeEnumHelper::TypeFromInteger(1), vsVariable);
    // Code -1 falls back to vsValue, and code 5 for the arithmetic falls back to ctPlus.
    EXPECT_EQ(TZorPositionSourceTypeEnumHelper::TypeFromInteger(-1), vsValue);

    const TSchnittmarkenueberhangSet lAll{zorsuhLeft, zorsuhTop, zorsuhRight, zorsuhBottom};
    EXPECT_EQ(SchnittmarkenueberhangSetToByte(lAll), 15);
    // 0x05 sets bits 0 and 2, which read back as left and right; all four members give 15.
    EXPECT_EQ(SchnittmarkenueberhangSetFromByte(0x05),
              TSchnittmarkenueberhangSet({zorsuhLeft, zorsuhRight}));
}

TEST(ZorSimpleTypes, ValuesOutsideTheMembersRaise)
{
    const auto lBadSide = static_cast<TZorPositionAnchorSideEnum>(42);
    // Values outside the declared members raise EkvException, not a fallback.
    EXPECT_THROW(SideCodes::IntegerFromType(lBadSide), EkvException);
    EXPECT_THROW(SideCodes::OppositSide(lBadSide), EkvException);
    EXPECT_THROW(TZorBorderPositionHelper::StringFromType(static_cast<TZorBorderPosition>(3)),
                 EkvException);
    try {
        TZorPositionArithmeticEnumHelper::Swap(static_cast<TZorPositionArithmeticEnum>(2));
        FAIL();
    } catch (const EkvException& e) {
        // The message names the method that did not handle the value.
        EXPECT_TRUE(e.Message().contains("TZorPositionArithmeticEnumHelper.Swap"));
        EXPECT_TRUE(e.Message().contains("Case-Item nicht berücksichtigt -> Self"));
    }
}

TEST(ZorSimpleTypes, PositionEditValuesClear)
{
    TZorPositionEditValues v;
    v.SetValues = false;
    v.Top = true;
    v.TopValue = 3;
    // Clear sets SetValues back to true and resets the flags and values to false and 0.
    v.Clear();
    EXPECT_TRUE(v.SetValues);
    EXPECT_FALSE(v.Top);
    EXPECT_EQ(v.TopValue, 0);
}

} // namespace
