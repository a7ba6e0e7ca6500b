// The set of draw-item classes kept by class name.
#include "layout_engine/zor_draw_item_set.h"

#include <gtest/gtest.h>

namespace {

class TTestText : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TTestText)
public:
    void ChangeColorName(const QString&, const QString&) override {}
};
ZOR_IMPLEMENT_CLASS(TTestText, TZorDrawItem)

class TTestPriceText : public TTestText { // a document kind derived from it
    ZOR_DECLARE_CLASS(TTestPriceText)
};
ZOR_IMPLEMENT_CLASS(TTestPriceText, TTestText)

TEST(ZorDrawItemSet, NewSetStandsForEveryItemButNoClass)
{
    TZorDrawItemSetClass s;
    TTestText lText;
    EXPECT_TRUE(s.ClassIsInSet(lText));
    EXPECT_FALSE(s.ClassIsInSet(TTestText::StaticClass()));
}

TEST(ZorDrawItemSet, ClassesAreMatchedByTheirOwnNameOnly)
{
    TZorDrawItemSetClass s;
    s.Clear();
    s.AddClass(TTestText::StaticClass());
    s.AddClass(TTestText::StaticClass());
    EXPECT_EQ(s.ItemsInSet().Count(), 1);
    TTestText lText;
    TTestPriceText lPrice;
    EXPECT_TRUE(s.ClassIsInSet(lText));
    EXPECT_FALSE(s.ClassIsInSet(lPrice));
    EXPECT_FALSE(s.ClassIsInSet(TTestPriceText::StaticClass()));

    s.AddAllToSet();
    EXPECT_TRUE(s.ClassIsInSet(lPrice));
    EXPECT_FALSE(s.ClassIsInSet(TTestPriceText::StaticClass())); // the class overload asks the list
    EXPECT_TRUE(s.ClassIsInSet(TTestText::StaticClass()));

    s.Clear();
    EXPECT_FALSE(s.ClassIsInSet(lText));
}

} // namespace
