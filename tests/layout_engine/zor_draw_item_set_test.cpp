// The set of draw-item classes kept by class name.
#include "layout_engine/zor_draw_item_set.h"

#include <gtest/gtest.h>

namespace {

class TSetText : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TSetText)
public:
    void ChangeColorName(const QString&, const QString&) override {}
};
ZOR_IMPLEMENT_CLASS(TSetText, TZorDrawItem)

class TSetPriceText : public TSetText { // a document kind derived from it
    ZOR_DECLARE_CLASS(TSetPriceText)
};
ZOR_IMPLEMENT_CLASS(TSetPriceText, TSetText)

TEST(ZorDrawItemSet, NewSetStandsForEveryItemButNoClass)
{
    // A fresh set matches every item instance, yet the class overload reports no class as listed,
    // so the two overloads answer from different state.
    TZorDrawItemSetClass s;
    TSetText lText;
    EXPECT_TRUE(s.ClassIsInSet(lText));
    EXPECT_FALSE(s.ClassIsInSet(TSetText::StaticClass()));
}

TEST(ZorDrawItemSet, ClassesAreMatchedByTheirOwnNameOnly)
{
    TZorDrawItemSetClass s;
    // Clear leaves the all-items mode so only added classes match; adding the same class twice
    // keeps a single entry.
    s.Clear();
    s.AddClass(TSetText::StaticClass());
    s.AddClass(TSetText::StaticClass());
    EXPECT_EQ(s.ItemsInSet().Count(), 1);
    TSetText lText;
    TSetPriceText lPrice;
    EXPECT_TRUE(s.ClassIsInSet(lText));
    // Matching is by the item's own class name, so a derived class is not covered by its listed
    // base.
    EXPECT_FALSE(s.ClassIsInSet(lPrice));
    EXPECT_FALSE(s.ClassIsInSet(TSetPriceText::StaticClass()));

    s.AddAllToSet();
    EXPECT_TRUE(s.ClassIsInSet(lPrice));
    EXPECT_FALSE(s.ClassIsInSet(TSetPriceText::StaticClass())); // the class overload asks the list
    EXPECT_TRUE(s.ClassIsInSet(TSetText::StaticClass()));

    s.Clear();
    EXPECT_FALSE(s.ClassIsInSet(lText));
}

} // namespace
