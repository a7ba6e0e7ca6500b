// The class registry: registration from inside and outside the engine,
// creation by stored name, and the clash of two classes under one name.
#include "layout_engine/zor_classes.h"
#include "layout_engine/zor_draw_item.h"

#include <gtest/gtest.h>

namespace {

// A kind as the document subsystem would add one.
class TTestPriceItem : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TTestPriceItem)
public:
    void ChangeColorName(const QString&, const QString&) override {}
};
ZOR_IMPLEMENT_CLASS(TTestPriceItem, TZorDrawItem)

class TTestDerivedPriceItem : public TTestPriceItem {
    ZOR_DECLARE_CLASS(TTestDerivedPriceItem)
};
ZOR_IMPLEMENT_CLASS(TTestDerivedPriceItem, TTestPriceItem)

class TTestPage : public TZorPersistent {
    ZOR_DECLARE_CLASS(TTestPage)
};
ZOR_IMPLEMENT_CLASS(TTestPage, TZorPersistent)

namespace other {
// Another class that claims the same stored name.
class TTestPriceItem : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TTestPriceItem)
public:
    void ChangeColorName(const QString&, const QString&) override {}
};
ZOR_IMPLEMENT_CLASS(TTestPriceItem, TZorDrawItem)
} // namespace other

TEST(ZorClasses, RegisteredClassesAreFoundByNameAndCreated)
{
    RegisterClasses({&TTestPriceItem::StaticClass(), &TTestDerivedPriceItem::StaticClass()});
    EXPECT_EQ(GetClass("TTestPriceItem"), &TTestPriceItem::StaticClass());
    EXPECT_EQ(GetClass("ttestpriceitem"), &TTestPriceItem::StaticClass());
    EXPECT_EQ(GetClass("TTestNothing"), nullptr);
    EXPECT_EQ(GetClass("TZorDrawItem"), nullptr); // abstract bases are not registered

    std::unique_ptr<TZorDrawItem> lItem = CreateRegisteredObject<TZorDrawItem>("TTestDerivedPriceItem");
    ASSERT_NE(lItem, nullptr);
    EXPECT_EQ(lItem->ClassName(), QStringLiteral("TTestDerivedPriceItem"));
    EXPECT_TRUE(lItem->InheritsFrom(TTestPriceItem::StaticClass()));
    EXPECT_TRUE(dynamic_cast<TTestDerivedPriceItem*>(lItem.get()) != nullptr);

    // a registered class of the wrong branch is not handed out as a draw item
    RegisterClass(TTestPage::StaticClass());
    EXPECT_EQ(CreateRegisteredObject<TZorDrawItem>("TTestPage"), nullptr);
    EXPECT_NE(CreateRegisteredObject<TZorPersistent>("TTestPage"), nullptr);
    EXPECT_THROW(TZorDrawItem::StaticClass().CreateInstance(), EFilerError);
}

TEST(ZorClasses, SameClassTwiceIsFineAnotherClassUnderTheNameRaises)
{
    RegisterClass(TTestPriceItem::StaticClass());
    RegisterClass(TTestPriceItem::StaticClass());
    try {
        RegisterClass(other::TTestPriceItem::StaticClass());
        FAIL() << "no error";
    } catch (const EFilerError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Klasse mit der Bezeichnung TTestPriceItem existiert bereits"));
    }
    EXPECT_EQ(GetClass("TTestPriceItem"), &TTestPriceItem::StaticClass());

    UnRegisterClass(other::TTestPriceItem::StaticClass()); // not the registered one: no effect
    EXPECT_EQ(GetClass("TTestPriceItem"), &TTestPriceItem::StaticClass());
    UnRegisterClass(TTestPriceItem::StaticClass());
    EXPECT_EQ(GetClass("TTestPriceItem"), nullptr);
    EXPECT_FALSE(RegisteredClasses().contains(&TTestPriceItem::StaticClass()));
}

} // namespace
