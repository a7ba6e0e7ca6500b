// Engine utility routines: locale-free number texts, tokens, colours.
#include "layout_engine/zor_procs.h"

#include "base/colors.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

TEST(ZorProcs, NumberTextsIgnoreTheSystemLocale)
{
    const QLocale lSaved;
    for (const char* lLocale : {"de_DE", "en_US", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(lLocale)));
        SCOPED_TRACE(lLocale);
        EXPECT_EQ(ZorStrToFloat("1,5"), 1.5);
        EXPECT_EQ(ZorStrToFloat("1.5"), 1.5);
        EXPECT_EQ(ZorStrToFloat(" -2.25E2 "), -225.0);
        EXPECT_EQ(ZorStrToFloat("1.234,5"), 0.0);
        EXPECT_EQ(ZorStrToFloat("1,234,5"), 0.0);
        EXPECT_EQ(ZorStrToFloat(""), 0.0);
        EXPECT_EQ(ZorStrToFloat("abc"), 0.0);
        EXPECT_EQ(ZorStrToFloat("1e999"), 0.0);
        EXPECT_EQ(ZorStrToFloat("nan"), 0.0);
        EXPECT_EQ(ZorFloatToStr(0.5), QStringLiteral("0.5"));
        EXPECT_EQ(ZorFloatToStr(1e20), QStringLiteral("1E20"));
        EXPECT_EQ(ZorFloatToStr(-12.25), QStringLiteral("-12.25"));
        EXPECT_EQ(ZorFloatToStr(0.1 + 0.2), QStringLiteral("0.3"));
    }
    QLocale::setDefault(lSaved);
}

TEST(ZorProcs, GetTokenCountsFieldsFromOne)
{
    EXPECT_EQ(GetToken("a;b;c", ";", 1), QStringLiteral("a"));
    EXPECT_EQ(GetToken("a;b;c", ";", 2), QStringLiteral("b"));
    EXPECT_EQ(GetToken("a;b;c", ";", 3), QStringLiteral("c"));
    EXPECT_EQ(GetToken("a;b;c", ";", 4), QString());
    EXPECT_EQ(GetToken("a;;c", ";", 2), QString());
    EXPECT_EQ(GetToken("", ";", 1), QString());
    EXPECT_EQ(GetToken("name=value=x", "=", 2), QStringLiteral("value"));
    // long texts keep their full fields
    const QString lLong = QString(300, 'x') + "\t" + QString(400, 'y');
    EXPECT_EQ(GetToken(lLong, "\t", 2), QString(400, 'y'));
}

TEST(ZorProcs, ColourConversions)
{
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(255, 0, 0, c, m, y, k);
    EXPECT_EQ(QList<int>({c, m, y, k}), QList<int>({0, 100, 100, 0}));
    RGBToCMYK(128, 128, 128, c, m, y, k);
    EXPECT_EQ(QList<int>({c, m, y, k}), QList<int>({0, 0, 0, 50}));
    int r = 0, g = 0, b = 0;
    CMYKToRGB(0, 100, 100, 0, r, g, b);
    EXPECT_EQ(QList<int>({r, g, b}), QList<int>({255, 0, 0}));
    CMYKToRGB(80, 0, 0, 60, r, g, b); // over 100 %: at least 0
    EXPECT_EQ(QList<int>({r, g, b}), QList<int>({0, 102, 102}));

    // black at 50 %: K 50, 255 - Round(127.5) = 127 (half to even)
    EXPECT_EQ(ColorTint(PackRGB(0, 0, 0), 50), PackRGB(127, 127, 127));
    EXPECT_EQ(ColorTint(PackRGB(255, 0, 0), 100), PackRGB(255, 0, 0));
    EXPECT_EQ(ColorTint(PackRGB(12, 200, 99), 0), PackRGB(255, 255, 255));
    EXPECT_EQ(ColorToRGBCMYKText(PackRGB(255, 0, 0)),
              QStringLiteral("(R:255 G:0 B:0)(c:0 m:100 y:100 k:0)"));

    EXPECT_FALSE(ZorColorIsGrey(PackRGB(0, 0, 0), 0));
    EXPECT_TRUE(ZorColorIsGrey(PackRGB(128, 128, 128), 0));
    EXPECT_FALSE(ZorColorIsGrey(PackRGB(128, 128, 129), 0));
    EXPECT_TRUE(ZorColorIsGrey(PackRGB(120, 130, 140), 20));
    EXPECT_TRUE(ZorColorIsGrey(0x01808080u, 0)); // the high byte is ignored
}

TEST(ZorProcs, SameBitmapComparesSizeAndSavedBytes)
{
    QImage a(4, 3, QImage::Format_RGB32);
    a.fill(Qt::red);
    QImage b = a.copy();
    EXPECT_TRUE(SameBitmap(a, b));
    b.setPixel(1, 1, qRgb(0, 0, 255));
    EXPECT_FALSE(SameBitmap(a, b));
    EXPECT_FALSE(SameBitmap(a, a.scaled(5, 3)));
    // a second picture with a shorter saved form is different, not a read past its end
    QImage lMono = a.convertToFormat(QImage::Format_Mono);
    EXPECT_FALSE(SameBitmap(a, lMono));
}

} // namespace
