/*
 * Tests that SaveWindowPos writes a window's position and size as "x/y/w/h" under the given key
 * and that LoadWindowPos restores them. A stored position beyond the primary screen is pulled to
 * 30 pixels inside its bottom-right corner.
 */
#include "viewer/window_position.h"

#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowPosition, StoredAndRestoredWithinTheScreen)
{
    testsupport::TempDir dir;
    TVyn6ViewerIni ini(dir.path());
    QWidget window;
    window.move(12, 8);
    window.resize(500, 350);
    SaveWindowPos(ini, "Hauptfenster", &window);
    EXPECT_EQ(ini.ReadText("Fenster", "Hauptfenster"), "12/8/500/350");
    QWidget restored;
    LoadWindowPos(ini, "Hauptfenster", &restored);
    EXPECT_EQ(restored.pos(), QPoint(12, 8));
    EXPECT_EQ(restored.size(), QSize(500, 350));

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // A zero width and height leave the window's current 500 x 350 in place. A position of 99999
    // becomes the screen size minus 30.
    ini.WriteText("Fenster", "Hauptfenster", "99999/99999/0/0");
    LoadWindowPos(ini, "Hauptfenster", &restored);
    EXPECT_EQ(restored.pos(), QPoint(screen.width() - 30, screen.height() - 30));
    EXPECT_EQ(restored.size(), QSize(500, 350));
}
