#include "base/exceptions.h"

#include <gtest/gtest.h>

namespace {

struct Animal {
    virtual ~Animal() = default;
};
struct Dog : Animal {};
struct Cat : Animal {};

template <class E, class F>
QString messageOf(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    ADD_FAILURE() << "no exception";
    return {};
}

TEST(Exceptions, RaiseKvExceptionLayout)
{
    EXPECT_EQ(messageOf<EkvException>([] { RaiseKvException("R", "M"); }),
              QString("\r\n\r\nR\r\n\r\nM\r\n\r\n"));
    EXPECT_TRUE(messageOf<EkvException>([] { RaiseUnhandledCaseItem("R", 7); })
                    .contains(QString::fromUtf8("Case-Item nicht berücksichtigt -> 7")));
}

TEST(Exceptions, CheckIndexInRangeBoundsAndMessage)
{
    EXPECT_NO_THROW(CheckIndexInRange(5, 0, 5, "R"));
    EXPECT_NO_THROW(CheckIndexInRange(0, 0, 5, "R"));
    for (int bad : {6, -1}) {
        const QString msg = messageOf<EkvArgumentOutOfRangeException>(
            [bad] { CheckIndexInRange(bad, 0, 5, "T.M"); });
        EXPECT_EQ(msg, QString("T.M -> Index out of Range \r\n\r\n Index:%1 MinValue:0 MaxValue:5")
                           .arg(bad));
    }
    EXPECT_THROW(CheckIndexInRange(3, 5, 1, "R"), EkvArgumentOutOfRangeException);
    EXPECT_EQ(messageOf<EArgumentOutOfRangeException>([] { RaiseIndexOutOfRange(9, "R", "aIdx"); }),
              QString("R -> Index out of Range \r\n\r\naIdx:9"));
}

TEST(Exceptions, ChecksOnNilEmptyAndClass)
{
    EXPECT_EQ(messageOf<EkvArgumentNilException>([] { CheckArgumentNotNil(nullptr, "R", "aObj"); }),
              QString("R\r\n\r\naObj = NIL"));
    EXPECT_NO_THROW(CheckStringNotEmpty("R", "aName", "  "));
    EXPECT_THROW(CheckStringNotEmpty("R", "aName", ""), EkvException);

    const Animal* nil = nullptr;
    EXPECT_FALSE((ObjectIsClass<Dog>(nil, "R", false, true)));
    EXPECT_THROW((ObjectIsClass<Dog>(nil, "R", true, false)), EkvException);
    Dog dog;
    Cat cat;
    const Animal* a = &dog;
    EXPECT_TRUE((ObjectIsClass<Animal>(a, "R", true, true)));
    EXPECT_TRUE((ObjectIsClass<Dog>(a, "R", true, true)));
    a = &cat;
    EXPECT_FALSE((ObjectIsClass<Dog>(a, "R", true, false)));
    const QString msg = messageOf<EkvException>([a] { CheckObjectIsClass<Dog>(a, "R"); });
    EXPECT_TRUE(msg.contains("Klasse ")) << msg.toStdString();
    EXPECT_TRUE(msg.contains(" nicht vom Type ")) << msg.toStdString();
}

} // namespace
