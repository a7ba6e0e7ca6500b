// Stream codes and words of the engine's position enumerations.
#include "layout_engine/zor_simple_types.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

namespace {

using Side = TZorPositionAnchorSideEnumHelper;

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
        EXPECT_EQ(Side::IntegerFromType(r.side), r.code);
        EXPECT_EQ(Side::TypeFromInteger(r.code), r.side);
        EXPECT_EQ(Side::LngStringFromType(r.side), QString::fromUtf16(r.word));
        EXPECT_EQ(Side::TypeFromLngString(QString::fromUtf16(r.word)), r.side);
    }
    // unknown codes and words, and the centre word without its trailing blank
    EXPECT_EQ(Side::TypeFromInteger(7), stLeft);
    EXPECT_EQ(Side::TypeFromLngString("Rechts"), stLeft);
    EXPECT_EQ(Side::TypeFromLngString("vertikale Mitte"), stLeft);

    QStringList lWords{"old"};
    Side::FillStrings(lWords, {stHeight, stTop, stWidth});
    EXPECT_EQ(lWords, QStringList({"oben", "Breite", "Höhe"}));
}

TEST(ZorSimpleTypes, OppositeSidesAndDirections)
{
    EXPECT_TRUE(Side::IsOppositSide(stLeft, stRight));
    EXPECT_TRUE(Side::IsOppositSide(stBottom, stTop));
    EXPECT_FALSE(Side::IsOppositSide(stLeft, stTop));
    for (int s = stLeft; s <= stHeight; ++s)
        EXPECT_FALSE(Side::IsOppositSide(stWidth, TZorPositionAnchorSideEnum(s)));
    EXPECT_EQ(Side::OppositSide(stTop), stBottom);
    EXPECT_EQ(Side::OppositSide(stRight), stLeft);
    EXPECT_EQ(Side::OppositSide(stHorizontalCenterBetweenLeftRight),
              stHorizontalCenterBetweenLeftRight);
    EXPECT_TRUE(Side::IsHorizontal(stWidth));
    EXPECT_FALSE(Side::IsHorizontal(stVerticalCenterBetweenTopBottom));
    EXPECT_TRUE(Side::IsVertical(stHeight));
    EXPECT_TRUE(Side::SideSetInArray({stLeft, stTop}, {{stRight}, {stTop, stLeft}}));
    EXPECT_FALSE(Side::SideSetInArray({stLeft}, {{stRight}, {stTop, stLeft}}));
}

TEST(ZorSimpleTypes, BorderPositionCodesAndExactWords)
{
    EXPECT_EQ(TZorBorderPositionHelper::IntegerFromType(bpOuter), 2);
    EXPECT_EQ(TZorBorderPositionHelper::TypeFromInteger(1), bpInner);
    EXPECT_EQ(TZorBorderPositionHelper::TypeFromInteger(9), bpcenter);
    EXPECT_EQ(TZorBorderPositionHelper::TypeFromString("innen"), bpInner);
    EXPECT_EQ(TZorBorderPositionHelper::TypeFromString("Innen"), bpcenter); // case matters
    QStringList lWords;
    TZorBorderPositionHelper::FillStrings(lWords);
    EXPECT_EQ(lWords, QStringList({"zentriert", "innen", "aussen"}));
}

TEST(ZorSimpleTypes, ArithmeticSourceTypeAndSets)
{
    EXPECT_EQ(TZorPositionArithmeticEnumHelper::Swap(ctPlus), ctMinus);
    EXPECT_EQ(TZorPositionArithmeticEnumHelper::Swap(ctMinus), ctPlus);
    EXPECT_EQ(TZorPositionArithmeticEnumHelper::TypeFromInteger(5), ctPlus);
    EXPECT_EQ(TZorPositionSourceTypeEnumHelper::IntegerFromType(vsDrawitem), 2);
    EXPECT_EQ(TZorPositionSourceTypeEnumHelper::TypeFromInteger(1), vsVariable);
    EXPECT_EQ(TZorPositionSourceTypeEnumHelper::TypeFromInteger(-1), vsValue);

    const TSchnittmarkenueberhangSet lAll{zorsuhLeft, zorsuhTop, zorsuhRight, zorsuhBottom};
    EXPECT_EQ(SchnittmarkenueberhangSetToByte(lAll), 15);
    EXPECT_EQ(SchnittmarkenueberhangSetFromByte(0x05),
              TSchnittmarkenueberhangSet({zorsuhLeft, zorsuhRight}));
}

TEST(ZorSimpleTypes, ValuesOutsideTheMembersRaise)
{
    const auto lBadSide = static_cast<TZorPositionAnchorSideEnum>(42);
    EXPECT_THROW(Side::IntegerFromType(lBadSide), EkvException);
    EXPECT_THROW(Side::OppositSide(lBadSide), EkvException);
    EXPECT_THROW(TZorBorderPositionHelper::StringFromType(static_cast<TZorBorderPosition>(3)),
                 EkvException);
    try {
        TZorPositionArithmeticEnumHelper::Swap(static_cast<TZorPositionArithmeticEnum>(2));
        FAIL();
    } catch (const EkvException& e) {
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
    v.Clear();
    EXPECT_TRUE(v.SetValues);
    EXPECT_FALSE(v.Top);
    EXPECT_EQ(v.TopValue, 0);
}

} // namespace
