/*
 * Repeats the cursor stack, document URL and available memory checks in one file, with the same
 * expectations as the single-topic platform tests.
 */
#include "platform/process_launcher.h"
#include "platform/screen_cursor.h"
#include "platform/system_info.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(ScreenCursor, NestedPushesRestoreOuterCursorAndEmptyPopIsHarmless)
{
    // No scoped reset of the cursor stack runs here, so the test needs the stack to be empty when
    // it starts.
    ASSERT_EQ(ScreenCursorStackDepth(), 0);
    PopScreenCursor(); // empty stack: default cursor, no failure
    EXPECT_EQ(ShownScreenCursor(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    PushHourGlass();
    PushScreenCursor(Qt::ArrowCursor); // e.g. a message dialog inside a busy phase
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    PopScreenCursor();
    EXPECT_EQ(ShownScreenCursor(), Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    PopScreenCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ScreenCursorStackDepth(), 0);
}

TEST(ProcessLauncher, DocumentUrls)
{
    // A local path becomes a file URL, and "#" and "?" stay part of the file name. A web address
    // equals its lowercase-scheme form. Other schemes such as mailto are kept.
    EXPECT_EQ(DocumentUrl("/data/hilfe.pdf"), QUrl::fromLocalFile("/data/hilfe.pdf"));
    // A name with "#" or "?" stays a file name, never a fragment or query.
    EXPECT_EQ(DocumentUrl("/data/a#b?.pdf").toLocalFile(), "/data/a#b?.pdf");
    EXPECT_EQ(DocumentUrl("HTTPS://example.com/x?y=1"), QUrl("https://example.com/x?y=1"));
    EXPECT_EQ(DocumentUrl("mailto:info@example.com").scheme(), "mailto");
}

TEST(SystemInfo, AvailableMemoryIsFound)
{
    // The unsigned zero makes the comparison unsigned, matching the byte count's type.
    EXPECT_GT(AvailablePhysicalMemoryBytes(), 0u);
}
