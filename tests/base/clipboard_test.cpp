// Byte streams on the clipboard under format names (offscreen platform,
// in-process clipboard).
#include "base/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(Clipboard, StreamRoundTripUnderAFormatName)
{
    const QString format = QStringLiteral("Vyn6ObjectClipBrdTvyn6DataAdresse");
    // The source holds an embedded zero byte followed by more bytes, so a copy that stopped at the
    // zero would fail the comparison below.
    QByteArray source("<DA><ED></ED><OID>0</OID></DA>\0tail", 36);
    QBuffer in(&source);
    in.open(QIODevice::ReadWrite);
    in.seek(5);
    // Copying takes the whole stream regardless of its position (seek 5) and leaves the stream
    // rewound to 0; a format name that is only a prefix of the stored one does not match.
    CopyStreamToClipboard(format, in);
    EXPECT_EQ(in.pos(), 0);
    EXPECT_TRUE(ClipboardHasFormat(format));
    EXPECT_FALSE(ClipboardHasFormat(QStringLiteral("Vyn6ObjectClipBrd")));

    // The target had longer content before: nothing of it stays behind.
    QByteArray target(100, 'x');
    QBuffer out(&target);
    out.open(QIODevice::ReadWrite);
    out.seek(50);
    // Reading replaces the target's whole contents: the 100 bytes of 'x' shrink to the source
    // bytes, and the position ends at 0.
    CopyStreamFromClipboard(format, out);
    EXPECT_EQ(out.pos(), 0);
    EXPECT_EQ(target, source);
}

TEST(Clipboard, MissingFormatLeavesTheStreamAlone)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    EXPECT_FALSE(ClipboardHasFormat(QStringLiteral("Vyn6ObjectListClipBrdX")));
    QByteArray bytes("unchanged");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    stream.seek(3);
    // With the format absent, both the bytes and the stream position 3 stay as they were.
    CopyStreamFromClipboard(QStringLiteral("Vyn6ObjectListClipBrdX"), stream);
    EXPECT_EQ(bytes, QByteArray("unchanged"));
    EXPECT_EQ(stream.pos(), 3);
}

TEST(Clipboard, FormatNamesBecomeDistinctMimeTypes)
{
    EXPECT_EQ(ClipboardMimeTypeForFormat(QStringLiteral("Vyn6ObjectClipBrd")),
              QStringLiteral("application/x-kv-Vyn6ObjectClipBrd"));
    // Names that differ only in a space or a slash must still give different MIME types, and no
    // space may reach the type.
    EXPECT_NE(ClipboardMimeTypeForFormat(QStringLiteral("a b")),
              ClipboardMimeTypeForFormat(QStringLiteral("a/b")));
    EXPECT_FALSE(ClipboardMimeTypeForFormat(QStringLiteral("ns::T x")).contains(QLatin1Char(' ')));

    // An empty stream is a valid clipboard content.
    QByteArray empty;
    QBuffer in(&empty);
    in.open(QIODevice::ReadOnly);
    CopyStreamToClipboard(QStringLiteral("E"), in);
    EXPECT_TRUE(ClipboardHasFormat(QStringLiteral("E")));
}
