// Windows at the first start (no stored position) on a small screen of
// 1024 x 768 and a large one of 1920 x 1080: the window keeps its size as far
// as the screen has room for it and a frame, and is centred on the screen's
// available area; a stored position is restored as stored.
//
// The offscreen platform is told of the two screens before the test program
// starts its application (its own screen is one of 800 x 600); the small one
// is the primary screen, where a new main window opens.
#include "settings/viewer_ini.h"
#include "support/test_support.h"
#include "viewer/main_window/main_window.h"
#include "viewer/main_window/six_page_demo.h"
#include "viewer/window_position.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const bool kTwoScreens = [] {
    const QByteArray lPlatform = qgetenv("QT_QPA_PLATFORM");
    if (!lPlatform.isEmpty() && lPlatform != "offscreen")
        return false;
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" LPL_FIXTURE_DIR "/screens_1024x768_1920x1080.json");
    return true;
}();

QScreen* ScreenNamed(const QString& aName)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == aName)
            return s;
    return nullptr;
}

// The window lies within the screen's available area, centred on it (up to
// the room of a window frame, which a window placed before it is shown does
// not have yet).
void ExpectCentredWithin(const QWidget& aWindow, const QRect& aArea)
{
    const QRect lWindow = aWindow.frameGeometry();
    EXPECT_TRUE(aArea.contains(lWindow)) << "window " << lWindow.x() << "," << lWindow.y() << " "
                                         << lWindow.width() << "x" << lWindow.height();
    const QPoint lOff = lWindow.center() - aArea.center();
    EXPECT_LE(std::abs(lOff.x()), 20) << lOff.x();
    EXPECT_LE(std::abs(lOff.y()), 25) << lOff.y();
}

} // namespace

TEST(WindowFirstStart, DesignSizeCutToTheScreenAndCentred)
{
    ASSERT_TRUE(kTwoScreens) << "the test needs the offscreen platform";
    const QSize lDesign(1276, 745);
    const struct {
        const char* Screen;
        bool Cut; // the design size is larger than the screen
    } kCases[] = {{"small", true}, {"large", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.Screen);
        QScreen* lScreen = ScreenNamed(QString::fromLatin1(c.Screen));
        ASSERT_NE(lScreen, nullptr);
        const QRect lArea = lScreen->availableGeometry();
        testsupport::TempDir lDir;
        TVyn6ViewerIni lIni(lDir.path());
        QWidget lWindow;
        lWindow.setScreen(lScreen);
        lWindow.resize(lDesign);
        LoadWindowPos(lIni, QStringLiteral("Hauptfenster"), &lWindow);
        ExpectCentredWithin(lWindow, lArea);
        if (c.Cut) {
            // Cut no more than a frame needs.
            EXPECT_GT(lWindow.width(), lArea.width() - 50);
            EXPECT_GT(lWindow.height(), lArea.height() - 80);
        } else {
            EXPECT_EQ(lWindow.size(), lDesign);
        }
    }
}

TEST(WindowFirstStart, StoredPositionIsRestoredOnEitherScreen)
{
    for (const char* lName : {"small", "large"}) {
        SCOPED_TRACE(lName);
        QScreen* lScreen = ScreenNamed(QString::fromLatin1(lName));
        ASSERT_NE(lScreen, nullptr);
        testsupport::TempDir lDir;
        TVyn6ViewerIni lIni(lDir.path());
        lIni.WriteText(QStringLiteral("Fenster"), QStringLiteral("Hauptfenster"),
                       QStringLiteral("12/8/1500/900"));
        QWidget lWindow;
        lWindow.setScreen(lScreen);
        lWindow.resize(1276, 745);
        LoadWindowPos(lIni, QStringLiteral("Hauptfenster"), &lWindow);
        EXPECT_EQ(lWindow.pos(), QPoint(12, 8));
        EXPECT_EQ(lWindow.size(), QSize(1500, 900));
    }
}

class MainWindowFirstStart : public SixPageDemoWindowTest {
protected:
    std::unique_ptr<TFormVyn6ViewerHf> MadeAsAtStart()
    {
        MainWindowContext c;
        c.Ini = &ini;
        c.Document = &document;
        c.State.DocumentFile = SixPageDemo();
        c.State.DataDir = dir.path();
        c.StartUpdateTimer = false;
        return std::make_unique<TFormVyn6ViewerHf>(c);
    }
};

// The main window on the small screen: all of it, register list and all, is
// on the screen.
TEST_F(MainWindowFirstStart, FitsTheSmallScreenCentred)
{
    ASSERT_TRUE(kTwoScreens) << "the test needs the offscreen platform";
    const auto w = MadeAsAtStart();
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(w->screen()->name(), QStringLiteral("small"));
    ExpectCentredWithin(*w, w->screen()->availableGeometry());
    EXPECT_GT(w->width(), 900);
    EXPECT_GT(w->height(), 650);
}
