// The debug log (line format, switches, event, file, clipboard, message box)
// and the stop-watches, with an injected clock and tick counter.
#include "base/debug_log.h"
#include "base/exceptions.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Fixed start time that every clock fallback returns; each expected line below begins with its
// 10:02:03:004 form.
const QDateTime kT0(QDate(2026, 3, 4), QTime(10, 2, 3, 4));

// A log whose clock returns the queued times in order.
struct LogFixture {
    // Log under test, with its clock and message box replaced by the fixture's own.
    TkvDebugLog Log;
    // Times handed out in queue order, one per clock call.
    QList<QDateTime> Times;
    // Each message box shown, recorded as caption and text joined by '|'.
    QStringList Boxes;
    LogFixture()
    {
        // Each clock call consumes the front of Times, and kT0 once the queue is empty, so tests
        // that queue nothing see kT0 on every line.
        Log.SetClock([this] { return Times.isEmpty() ? kT0 : Times.takeFirst(); });
        // The box is captured instead of shown, so tests can check its caption and text without
        // any window.
        Log.SetMessageBox([this](const QString& aCaption, const QString& aText) {
            Boxes.append(aCaption + QLatin1Char('|') + aText);
        });
    }
};

TEST(DebugLog, NothingIsRecordedWhileOff)
{
    LogFixture f;
    int lEvents = 0;
    f.Log.SetOnAddInfo([&](TkvDebugLog*, const TkvDebugItem&) { ++lEvents; });
    f.Log.SetShowMessageAferAddInfo(true);
    f.Log.AddInfo(QStringLiteral("x"));
    f.Log.AddSeparator();
    f.Log.ShowMessage(QStringLiteral("y"));
    EXPECT_EQ(f.Log.LogCount(), 0);
    EXPECT_EQ(lEvents, 0);
    EXPECT_TRUE(f.Boxes.isEmpty());
    // The shared log reached through DebugLog() starts with recording off, and each call returns
    // the same instance.
    EXPECT_FALSE(DebugLog().Recording());
    EXPECT_EQ(&DebugLog(), &DebugLog());
    EXPECT_FALSE(IsDebugMode());
}

TEST(DebugLog, LineFormat)
{
    LogFixture f;
    // Five times for five clock calls: erste, zweite, the separator, dritte and vierte each take
    // one, and SetHeader takes none, since erste still shows kT0.
    f.Times = {kT0, kT0.addMSecs(1500), kT0.addMSecs(1600), kT0.addMSecs(1500 + 61001),
               kT0.addMSecs(1500 + 61001 + 3600000 + 7)};
    f.Log.SetRecording(true);
    f.Log.SetHeader(QStringLiteral("Kopf"));
    f.Log.AddInfo(QStringLiteral("erste"));
    f.Log.AddInfo(QStringLiteral("zweite"));
    f.Log.AddSeparator();
    f.Log.AddInfo(QStringLiteral("dritte"));
    f.Log.AddInfo(QStringLiteral("vierte"));

    // The pre-filled "alt" line must disappear: DebuginfoToStrings replaces the list's content
    // rather than adding to it.
    QStringList lLines{QStringLiteral("alt")};
    f.Log.DebuginfoToStrings(lLines);
    const QStringList lExpected{
        QStringLiteral("10:02:03:004           erste"),
        QStringLiteral("10:02:04:504 00:01:500 zweite"),
        QString(54, QLatin1Char('*')),
        // the separator does not count as the previous item
        QStringLiteral("10:03:05:505 01:01:001 dritte"),
        // whole hours drop out of the difference column
        QStringLiteral("11:03:05:512 00:00:007 vierte"),
    };
    EXPECT_EQ(lLines, lExpected);
    // the texts of the first and the later lines start in the same column
    EXPECT_EQ(lLines.at(0).indexOf(QStringLiteral("erste")), lLines.at(1).indexOf(QStringLiteral("zweite")));
    // The string form joins the lines with CRLF and also ends the last one with CRLF.
    EXPECT_EQ(f.Log.DebuginfoAsString(), lExpected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    f.Log.AppendDebuginfoToStrings(lLines);
    // Appending adds the same five lines after the existing five, giving 10.
    EXPECT_EQ(lLines.size(), 10);
    // The header set before the first entry is kept on the items themselves.
    EXPECT_EQ(f.Log.Item(0).Header(), QStringLiteral("Kopf"));
    EXPECT_TRUE(f.Log.Item(2).IsSeparator());

    f.Log.Clear();
    EXPECT_EQ(f.Log.LogCount(), 0);
    EXPECT_EQ(f.Log.DebuginfoAsString(), QString());
}

// With nothing recorded before the separator, the first entry has no previous item, so its
// difference column stays blank.
TEST(DebugLog, LeadingSeparatorLeavesTheFirstItemWithoutDifference)
{
    LogFixture f;
    f.Log.SetRecording(true);
    f.Log.AddSeparator();
    f.Log.AddInfo(QStringLiteral("a"));
    QStringList lLines;
    f.Log.DebuginfoToStrings(lLines);
    // Index 1 because index 0 is the line of stars.
    EXPECT_EQ(lLines.at(1), QStringLiteral("10:02:03:004           a"));
}

// The add event fires for separators too and passes the log itself as sender.
TEST(DebugLog, EventAndMessageBoxAfterInsertion)
{
    LogFixture f;
    QStringList lEvents;
    f.Log.SetOnAddInfo([&](TkvDebugLog* aSender, const TkvDebugItem& aItem) {
        EXPECT_EQ(aSender, &f.Log);
        lEvents.append(aItem.IsSeparator() ? QStringLiteral("<sep>") : aItem.Info());
    });
    f.Log.SetRecording(true);
    f.Log.SetHeader(QStringLiteral("H"));
    f.Log.SetShowMessageAferAddInfo(true);
    f.Log.AddInfo(QStringLiteral("eins"));
    f.Log.AddSeparator();
    EXPECT_EQ(lEvents, (QStringList{"eins", "<sep>"}));
    // Only the info entry opens a box, not the separator; the caption is kvDebug, and the text is
    // the header, CRLF, then the info.
    EXPECT_EQ(f.Boxes, QStringList{QStringLiteral("kvDebug|H\r\neins")});
}

TEST(DebugLog, LogFileIsWrittenAfterEachInsertion)
{
    testsupport::TempDir lDir;
    LogFixture f;
    f.Log.SetRecording(true);
    // With no file name set, saving does nothing and does not raise.
    f.Log.SaveToFile(); // no file name: nothing happens
    f.Log.SetLogFileName(lDir.file(QStringLiteral("debug.log")));
    f.Log.SetWriteLogFileEnabled(true);
    f.Log.AddInfo(QStringLiteral("Größe"));
    // The file holds the formatted line in a single-byte encoding, not UTF-8, and ends it with
    // CRLF.
    EXPECT_EQ(testsupport::readAll(f.Log.LogFileName()),
              QByteArray("10:02:03:004           Gr\xF6\xDF" "e\r\n"));
    f.Log.AddSeparator();
    // After the separator the file has exactly one line of 54 stars, the first line having none.
    EXPECT_EQ(testsupport::readAll(f.Log.LogFileName()).count('*'), 54);

    // A file that cannot be written is ignored.
    f.Log.SetLogFileName(lDir.file(QStringLiteral("missing/debug.log")));
    // Write errors on the log file are swallowed, so logging never raises because of the file.
    EXPECT_NO_THROW(f.Log.AddInfo(QStringLiteral("x")));
}

TEST(DebugLog, ClipboardAfterInsertion)
{
    LogFixture f;
    f.Log.SetRecording(true);
    f.Log.SetSaveToClipboardAfterInsert(true);
    f.Log.AddInfo(QStringLiteral("Zwischenablage"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("10:02:03:004           Zwischenablage\r\n"));
}

// ---------------------------------------------------------------------------
// stop-watches

struct TimeCountFixture {
    TkvDebugTimeCount Watches;
    // Ticks start at 1000 and each test moves them by hand; the watches read only this value.
    quint32 Ticks = 1000;
    TimeCountFixture()
    {
        Watches.SetTickCounter([this] { return Ticks; });
    }
};

// Trace: start at 1000 and stop at 1250 give 250; the second stop at 2250 changes nothing;
// restarting with false keeps the 250 and adds 50, giving 300; the two starts leave a count of 1.
TEST(DebugTimeCount, StartStopAccumulates)
{
    TimeCountFixture f;
    f.Watches.Start(QStringLiteral("a"));
    f.Ticks += 250;
    f.Watches.Stop(QStringLiteral("a"));
    f.Ticks += 1000;
    f.Watches.Stop(QStringLiteral("a")); // already stopped: left alone
    f.Watches.Start(QStringLiteral("a"), false);
    f.Ticks += 50;
    f.Watches.Stop(); // the last started one of the active name space
    EXPECT_EQ(f.Watches.ElapsedMs(QStringLiteral("a")), 300);
    EXPECT_EQ(f.Watches.Count(QStringLiteral("a")), 1);
    f.Watches.IncCount(QStringLiteral("a"));
    EXPECT_EQ(f.Watches.CountStr(QStringLiteral("a")), QStringLiteral("2"));

    // Stopping a name that was never started raises nothing and reads as 0 ms.
    f.Watches.Stop(QStringLiteral("never"));
    EXPECT_EQ(f.Watches.ElapsedMs(QStringLiteral("never")), 0);

    f.Watches.Reset(QStringLiteral("a"));
    EXPECT_EQ(f.Watches.ElapsedMs(QStringLiteral("a")), 0);
    EXPECT_EQ(f.Watches.Count(QStringLiteral("a")), 0);
}

// The 32-bit counter wraps between start and stop: 0x100 past the wrap plus 0x100 before it give
// 0x200, that is 512 ms, not a huge negative value.
TEST(DebugTimeCount, IntervalAcrossCounterWrap)
{
    TimeCountFixture f;
    f.Ticks = 0xFFFFFF00u;
    f.Watches.Start(QStringLiteral("w"));
    f.Ticks = 0x100u;
    f.Watches.Stop(QStringLiteral("w"));
    EXPECT_EQ(f.Watches.ElapsedMs(QStringLiteral("w")), 512);
}

// Trace: a runs 1000..1010; StopStart stops a and starts b at 1010; Innen:a runs 1030..1035; after
// popping, Stop ends b at 1035, giving 25.
TEST(DebugTimeCount, StopStartAndNameSpaces)
{
    TimeCountFixture f;
    EXPECT_EQ(f.Watches.ActiveNameSpace(), QStringLiteral("BasisNS"));
    f.Watches.Start(QStringLiteral("a"));
    f.Ticks += 10;
    f.Watches.StopStart(QStringLiteral("b"));
    f.Ticks += 20;
    f.Watches.PushNameSpace(QStringLiteral("Innen"));
    // StopStart inside the new name space raises, since nothing was started in that name space
    // yet.
    try {
        f.Watches.StopStart(QStringLiteral("c"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TkvDebugTimeCount.StopStart -> Kein vorheriges Start angegeben"));
    }
    f.Watches.Start(QStringLiteral("a")); // a different item: Innen:a
    f.Ticks += 5;
    f.Watches.Stop();
    f.Watches.PopNameSpace();
    f.Watches.Stop(); // stops "b" of BasisNS
    EXPECT_EQ(f.Watches.ElapsedMs(QStringLiteral("a")), 10);
    // Pushing a name space does not stop the watches of the outer one.
    EXPECT_EQ(f.Watches.ElapsedMs(QStringLiteral("b")), 25); // ran on inside "Innen"
    EXPECT_EQ(f.Watches.ItemFromName(QStringLiteral("Innen"), QStringLiteral("a"))->ElapsedTime(), 5);
    // Only the base name space is left, so popping it raises.
    EXPECT_THROW(f.Watches.PopNameSpace(), Exception);
}

// The watches' report text: one line per watch, filtered by name text or by count, and saved to a
// file.
TEST(DebugTimeCount, InfoText)
{
    TimeCountFixture f;
    f.Watches.Start(QStringLiteral("lang"));
    // 1234567 ms, which the report prints with points as thousands marks.
    f.Ticks += 1234567;
    f.Watches.Stop(QStringLiteral("lang"));
    f.Watches.PushNameSpace(QStringLiteral("Zweit"));
    // IncCount on an unknown name creates the item with a count but no time.
    f.Watches.IncCount(QStringLiteral("kurz"));
    f.Watches.IncCount(QStringLiteral("kurz"));
    EXPECT_EQ(f.Watches.ElapsedMsStr(QStringLiteral("kurz")), QStringLiteral("0 ms"));
    EXPECT_EQ(f.Watches.ItemFromName(QStringLiteral("BasisNS"), QStringLiteral("lang"))->ElapsedTime(), 1234567);

    // Line form: name space, "->", name, " -> count: ", count, two blanks, "time: ", time in ms,
    // CRLF.
    const QString lLang = QStringLiteral("BasisNS->lang -> count: 1  time: 1.234.567 ms\r\n");
    const QString lKurz = QStringLiteral("Zweit->kurz -> count: 2  time: 0 ms\r\n");
    EXPECT_EQ(f.Watches.InfoStr(), lLang + lKurz);
    // The text filter "zw" picks Zweit->kurz despite the capital Z, and leaves out BasisNS->lang.
    EXPECT_EQ(f.Watches.InfoStr(QStringLiteral("zw")), lKurz);
    // A number filters by count: 2 keeps kurz (count 2) and drops lang (count 1).
    EXPECT_EQ(f.Watches.InfoStr(qint64(2)), lKurz);

    testsupport::TempDir lDir;
    f.Watches.SaveInfoStrToFile(lDir.file(QStringLiteral("info.txt")));
    EXPECT_TRUE(testsupport::readAll(lDir.file(QStringLiteral("info.txt"))).startsWith(lLang.toLatin1()));

    f.Watches.Reset();
    // Reset without a name affects every watch, so none passes the count filter of 1.
    EXPECT_EQ(f.Watches.InfoStr(qint64(1)), QString());
}

} // namespace
