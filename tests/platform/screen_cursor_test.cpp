/*
 * Checks the screen cursor stack. Popping an empty stack is harmless and leaves the arrow. An
 * inner push overrides an outer hourglass until it is popped. The last pop clears the application
 * override cursor.
 */
#include "platform/screen_cursor.h"
#include "support/scoped_settings.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(ScreenCursor, NestedPushesRestoreOuterCursorAndEmptyPopIsHarmless)
{
    const testsupport::ScopedCursorStackReset cursors;
    ASSERT_EQ(ScreenCursorStackDepth(), 0);
    PopScreenCursor(); // empty stack: default cursor, no failure
    EXPECT_EQ(ShownScreenCursor(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    PushHourGlass();
    PushScreenCursor(Qt::ArrowCursor); // e.g. a message dialog inside a busy phase
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    PopScreenCursor();
    // After the inner pop, both the shown cursor and the application override go back to the outer
    // wait shape.
    EXPECT_EQ(ShownScreenCursor(), Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    PopScreenCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ScreenCursorStackDepth(), 0);
}
