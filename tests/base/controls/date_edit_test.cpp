/*
 * Exercises the date edit control and the free functions behind it: reading typed text against a
 * mask, stepping by keys and letter shortcuts, the month grid and calendar moves, popup geometry
 * and placement, then the widget itself under keys, focus loss, setters and its calendar dialog.
 * Every widget comes from MakeEdit, which fixes "now" to FixedNow so results that depend on the
 * current date are reproducible. Calendar dialogs opened during a test are answered in order by
 * the steps queued on a ScriptedDialogAnswerer while its ScopedDialogAnswerer lives.
 */
#include "base/controls/date_edit.h"
#include "support/scripted_answerer.h"
#include "support/test_print.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a whole-day date with no time part, so equality with dates produced by the code compares
// days exactly.
TDateTime D(int aYear, int aMonth, int aDay)
{
    return EncodeDate(aYear, aMonth, aDay);
}

// Monday 10 June 2024, 14:30.
TDateTime FixedNow()
{
    // Carries a 14:30 time fraction, so a test expecting exactly FixedNow() proves the time was
    // kept, while Text() drops it and compares the day only.
    return D(2024, 6, 10) + EncodeTime(14, 30, 0);
}

QString Text(TDateTime aDate)
{
    // Zero stands for "no date" here; printing it as "0" instead of formatting it makes a failed
    // parse read plainly in failure messages.
    return aDate == 0 ? QStringLiteral("0") : FormatDateTimeKv(QStringLiteral("dd.mm.yyyy"), aDate);
}

std::unique_ptr<TkvDateEdit> MakeEdit(const QString& aText = QString())
{
    auto lEdit = std::make_unique<TkvDateEdit>();
    // The edit asks this function for the current time, so empty-edit steps, letter shortcuts and
    // current-year defaults all resolve against 10 June 2024.
    lEdit->SetNowSource(&FixedNow);
    lEdit->resize(120, 24);
    lEdit->setText(aText);
    return lEdit;
}

} // namespace

TEST(DateEditLogic, ReadingTypedDates)
{
    const QString lMask = QStringLiteral("dd.mm.yyyy");
    struct Case {
        const char* Text;
        bool Birthday;
        const char* Expected;
    };
    // Packed digits and separated parts differ: "010524" reads as day 01, month 05 and year 2024,
    // while a separated "24" stays year 24 unless aBirthday is set; then 24, not past the current
    // two-digit year, lands in 2024 and 25 lands in 1925. An impossible day such as 31 February
    // gives 0, and a trailing word after three parts is ignored.
    const Case lCases[] = {
        {"", false, "0"},
        {"010524", false, "01.05.2024"},
        {"01052023", false, "01.05.2023"},
        {"1.5", false, "01.05.2024"},      // the current year
        {"15", false, "0"},                // no month
        {"1-5-24", false, "01.05.0024"},   // two-digit years stay
        {"1-5-24", true, "01.05.2024"},    // up to the current year: this century
        {"1-5-25", true, "01.05.1925"},
        {"31.02.2024", false, "0"},
        {"29/2/2024", false, "29.02.2024"},
        {"1 5 2024 x", false, "01.05.2024"},
        {"0105", false, "0"},              // four digits are one part
    };
    for (const Case& c : lCases)
        EXPECT_EQ(Text(DateEditTextToDate(QLatin1String(c.Text), lMask, c.Birthday, FixedNow())),
                  QLatin1String(c.Expected))
            << c.Text;
    // the mask names the order of the parts
    EXPECT_EQ(DateEditTextToDate(QStringLiteral("2024-05-01"), QStringLiteral("yyyy.mm.dd"), false,
                                 FixedNow()),
              D(2024, 5, 1));
}

TEST(DateEditLogic, KeyStepsAndLetters)
{
    struct Case {
        TDateTime From;
        int Direction;
        DateKeyStep Step;
        TDateTime Expected;
    };
    // Month and year steps keep the day where the target month has it and otherwise clamp to its
    // last day, as 31 March minus a month gives 29 February in 2024 and 28 in 2023. A start on or
    // before 2 January 1900, including 0, yields now with its time instead of a step: the 3rd
    // steps back to the 2nd, but the 2nd steps to now.
    const Case lCases[] = {
        {D(2024, 6, 10), -1, DateKeyStep::Day, D(2024, 6, 9)},
        {D(2024, 6, 10), 1, DateKeyStep::Week, D(2024, 6, 17)},
        {D(2024, 6, 10), -1, DateKeyStep::Month, D(2024, 5, 10)},
        {D(2024, 6, 10), 1, DateKeyStep::Year, D(2025, 6, 10)},
        // a day the target month lacks becomes its last day
        {D(2024, 3, 31), -1, DateKeyStep::Month, D(2024, 2, 29)},
        {D(2023, 3, 31), -1, DateKeyStep::Month, D(2023, 2, 28)},
        {D(2024, 1, 31), 1, DateKeyStep::Month, D(2024, 2, 29)},
        {D(2024, 2, 29), 1, DateKeyStep::Year, D(2025, 2, 28)},
        {D(2024, 2, 29), -1, DateKeyStep::Year, D(2023, 2, 28)},
        // before 2 January 1900 (an empty edit): now
        {0, -1, DateKeyStep::Day, FixedNow()},
        {0, 1, DateKeyStep::Day, FixedNow()},
        {D(1900, 1, 3), -1, DateKeyStep::Day, D(1900, 1, 2)},
        {D(1900, 1, 2), -1, DateKeyStep::Day, FixedNow()},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(StepDate(c.From, c.Direction, c.Step, FixedNow()), c.Expected)
            << Text(c.From).toStdString() << " " << c.Direction << " " << int(c.Step);

    // Offsets count days from now, not from the edit's text; 'V' here and 'v' in KeySequences both
    // give -2, 'ü' and 'Ü' both give +2, and a letter without a meaning gives nullopt.
    EXPECT_EQ(DateLetterOffset(QLatin1Char('h')), 0);
    EXPECT_EQ(DateLetterOffset(QLatin1Char('M')), 1);
    EXPECT_EQ(DateLetterOffset(QLatin1Char('g')), -1);
    EXPECT_EQ(DateLetterOffset(QChar(0xFC)), 2); // ü
    EXPECT_EQ(DateLetterOffset(QLatin1Char('V')), -2);
    EXPECT_EQ(DateLetterOffset(QLatin1Char('x')), std::nullopt);
}

TEST(DateEditLogic, MonthGrid)
{
    // December 2024 begins on a Sunday and has 31 days: six rows
    const CalendarMonth lDecember = CalendarMonth::Of(2024, 12);
    // Cells are numbered from 1, seven to a row with Monday first, so a month starting on Sunday
    // has weekday 7 and its day 1 in cell 7; day d sits in cell FirstWeekday + d - 1, here 7 + 31
    // - 1 = 37.
    EXPECT_EQ(lDecember.FirstWeekday, 7);
    EXPECT_EQ(lDecember.CellOfDay(31), 37);
    // Cells before the first day show two spaces, and DayOfCell gives 0 past the last day, as cell
    // 38 follows the 31st in 37.
    EXPECT_EQ(lDecember.CellText(6), QStringLiteral("  "));
    EXPECT_EQ(lDecember.CellText(7), QStringLiteral("1"));
    EXPECT_EQ(lDecember.DayOfCell(37), 31);
    EXPECT_EQ(lDecember.DayOfCell(38), 0);
    // February follows the Gregorian rule: 2100 is a century year not divisible by 400 and gets 28
    // days, 2000 is divisible by 400 and gets 29.
    EXPECT_EQ(CalendarMonth::Of(2024, 2).Days, 29);
    EXPECT_EQ(CalendarMonth::Of(2100, 2).Days, 28);
    EXPECT_EQ(CalendarMonth::Of(2000, 2).Days, 29);
    // Cell 42 is the seventh column of the sixth row, a Sunday in a Monday-first grid; cell 36
    // opens that row and is a Monday.
    EXPECT_TRUE(CalendarMonth::IsSundayCell(42));
    EXPECT_FALSE(CalendarMonth::IsSundayCell(36));
}

TEST(DateEditLogic, CalendarMoves)
{
    struct Case {
        TDateTime From;
        CalendarMove Move;
        TDateTime Expected;
    };
    // Paging shifts by a day count, not by calendar month: PageUp subtracts the preceding month's
    // length (28 for February 2023, 31 for December) and PageDown adds the current month's, so 31
    // January plus 31 days is 2 March. Home and End move a whole year with 29 February clamped to
    // the 28th; arrows move one day sideways or seven up and down, crossing month and year
    // borders.
    const Case lCases[] = {
        {D(2023, 3, 31), CalendarMove::PageUp, D(2023, 3, 3)},  // by 28 days
        {D(2024, 3, 31), CalendarMove::PageUp, D(2024, 3, 2)},  // by 29 days
        {D(2024, 1, 15), CalendarMove::PageUp, D(2023, 12, 15)},
        {D(2024, 1, 31), CalendarMove::PageDown, D(2024, 3, 2)},
        {D(2023, 3, 15), CalendarMove::End, D(2024, 3, 15)},    // whole years
        {D(2024, 1, 15), CalendarMove::End, D(2025, 1, 15)},
        {D(2024, 2, 29), CalendarMove::End, D(2025, 2, 28)},
        {D(2024, 3, 15), CalendarMove::Home, D(2023, 3, 15)},
        {D(2024, 2, 29), CalendarMove::Home, D(2023, 2, 28)},
        {D(2024, 3, 1), CalendarMove::Left, D(2024, 2, 29)},
        {D(2024, 12, 31), CalendarMove::Right, D(2025, 1, 1)},
        {D(2024, 6, 3), CalendarMove::Up, D(2024, 5, 27)},
        {D(2024, 6, 27), CalendarMove::Down, D(2024, 7, 4)},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(Text(CalendarMoveDate(c.From, c.Move)), Text(c.Expected))
            << Text(c.From).toStdString() << " move " << int(c.Move);
}

TEST(DateEditLogic, CalendarGeometry)
{
    const CalendarGeometry lGeometry{10, 14};
    // Mapping each cell's centre back to a cell number proves the hit test and the drawn cells
    // agree for all 42 cells.
    for (int lCell = 1; lCell <= 42; ++lCell)
        EXPECT_EQ(lGeometry.CellAt(lGeometry.DayCell(lCell).ToQRect().center()), lCell);
    // The outer cells touch the grid's edges, so the six rows of seven fill the day grid exactly.
    EXPECT_EQ(lGeometry.DayCell(1).Left, lGeometry.DayGrid().Left);
    EXPECT_EQ(lGeometry.DayCell(42).Right, lGeometry.DayGrid().Right);
    EXPECT_EQ(lGeometry.DayCell(42).Bottom, lGeometry.DayGrid().Bottom);
    // A point left of the grid hits no cell and gives 0.
    EXPECT_EQ(lGeometry.CellAt(QPoint(2, 40)), 0);
    // buttons stack 4 pixels apart below the grid; the form ends 5 below the last
    EXPECT_EQ(lGeometry.QuickButton(0, 218).Top, lGeometry.DayGrid().Bottom + 4);
    EXPECT_EQ(lGeometry.QuickButton(1, 218).Top, lGeometry.QuickButton(0, 218).Bottom + 4);
    EXPECT_EQ(lGeometry.HeightWithButtons(3), lGeometry.QuickButton(2, 218).Bottom + 5);
    // Buttons are 6 pixels narrower than the width passed in, 212 for 218.
    EXPECT_EQ(lGeometry.QuickButton(0, 218).Width(), 212);

    const QRect lScreen(0, 0, 800, 600);
    const QSize lPopup(200, 150);
    // The popup opens one pixel right of the anchor's left edge and one below its lower edge: x
    // 101, y 100 + 20 + 1 = 121. At x 700, 701 + 200 passes 800, so x becomes 800 - 200 - 1 = 599;
    // at y 500, 521 + 150 passes 600, so the popup's bottom meets the anchor's top, 500 - 150 =
    // 350.
    EXPECT_EQ(PopupPosition(QRect(100, 100, 80, 20), lPopup, lScreen), QPoint(101, 121));
    // leaves the screen at the right: right edge one pixel inside
    EXPECT_EQ(PopupPosition(QRect(700, 100, 80, 20), lPopup, lScreen), QPoint(599, 121));
    // at the bottom: directly above
    EXPECT_EQ(PopupPosition(QRect(100, 500, 80, 20), lPopup, lScreen), QPoint(101, 350));
}

TEST(DateEdit, KeySequences)
{
    struct Case {
        const char* Start;
        std::function<void(QWidget*)> Keys;
        const char* Expected;
    };
    auto lKey = [](Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
        return [=](QWidget* w) { QTest::keyClick(w, aKey, aModifiers); };
    };
    auto lChars = [](const QString& aText) {
        return [=](QWidget* w) { QTest::keyClicks(w, aText); };
    };
    // Down and Up step a day back or forward, Shift makes it a week, Control a month and both a
    // year; typed '+' and '-' step one day. Letters set now plus their offset whatever the text
    // held, as "01.01.2020" with 'M' gives 11 June 2024, and partial text like "1.5" is read with
    // the current year before Up adds a day.
    const Case lCases[] = {
        {"", lChars(QStringLiteral("h")), "10.06.2024"},
        {"01.01.2020", lChars(QStringLiteral("M")), "11.06.2024"},
        {"", lChars(QStringLiteral("g")), "09.06.2024"},
        {"", lChars(QStringLiteral("\u00dc")), "12.06.2024"},
        {"", lChars(QStringLiteral("v")), "08.06.2024"},
        {"10.06.2024", lChars(QStringLiteral("++-+")), "12.06.2024"},
        {"10.06.2024", lKey(Qt::Key_Down), "09.06.2024"},
        {"10.06.2024", lKey(Qt::Key_Up, Qt::ShiftModifier), "17.06.2024"},
        {"10.06.2024", lKey(Qt::Key_Down, Qt::ControlModifier), "10.05.2024"},
        {"10.06.2024", lKey(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier), "10.06.2025"},
        {"31.03.2024", lKey(Qt::Key_Down, Qt::ControlModifier), "29.02.2024"},
        {"31.05.2024", lKey(Qt::Key_Up, Qt::ControlModifier), "30.06.2024"},
        {"", lKey(Qt::Key_Down), "10.06.2024"},
        {"1.5", lKey(Qt::Key_Up), "02.05.2024"},
    };
    // A fresh edit per case keeps one case's text and modified flag from leaking into the next.
    for (const Case& c : lCases) {
        auto lEdit = MakeEdit(QLatin1String(c.Start));
        c.Keys(lEdit.get());
        EXPECT_EQ(lEdit->text(), QLatin1String(c.Expected)) << "from " << c.Start;
    }
    // Down on an empty edit takes the current date and time
    auto lEdit = MakeEdit();
    // Stepping from an empty edit stores FixedNow() with its time, and because a key did it, the
    // edit reports itself modified.
    QTest::keyClick(lEdit.get(), Qt::Key_Down);
    EXPECT_EQ(lEdit->Date(), FixedNow());
    EXPECT_TRUE(lEdit->isModified());
}

TEST(DateEdit, LeavingRewritesTheText)
{
    // Typed text stays as typed until focus leaves; then it is rewritten in the mask's form, and
    // text that does not read as a date is cleared.
    auto lEdit = MakeEdit();
    QTest::keyClicks(lEdit.get(), QStringLiteral("010524"));
    QFocusEvent lOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(lEdit.get(), &lOut);
    EXPECT_EQ(lEdit->text(), QStringLiteral("01.05.2024"));
    lEdit->setText(QStringLiteral("Unsinn"));
    QApplication::sendEvent(lEdit.get(), &lOut);
    EXPECT_EQ(lEdit->text(), QString());
}

TEST(DateEdit, SettersAndChecks)
{
    QWidget lForm;
    auto lEdit = MakeEdit();
    lEdit->setParent(&lForm);
    int lChanges = 0;
    // Counting OnChange calls tells the silent setter apart from SetDate.
    lEdit->OnChange = [&](QObject*) { ++lChanges; };
    lEdit->SetDateAndNoOnchange(D(2024, 1, 2));
    EXPECT_EQ(lChanges, 0);
    EXPECT_EQ(lEdit->text(), QStringLiteral("02.01.2024"));
    lEdit->SetDate(0);
    EXPECT_EQ(lChanges, 1);
    EXPECT_EQ(lEdit->text(), QString());
    EXPECT_TRUE(lEdit->DateIsNull());
    // Only the first call fills the edit; the second finds text already there and leaves
    // 04.03.2024.
    lEdit->SetDateIfEmptyAndVisible(D(2024, 3, 4));
    EXPECT_EQ(lEdit->text(), QStringLiteral("04.03.2024"));
    lEdit->SetDateIfEmptyAndVisible(D(2025, 1, 1));
    EXPECT_EQ(lEdit->text(), QStringLiteral("04.03.2024"));
    lEdit->setText(QStringLiteral("31.01.2024"));
    // IncMonth clamps like a month key step: 31 January becomes 29 February 2024.
    lEdit->IncMonth();
    EXPECT_EQ(lEdit->text(), QStringLiteral("29.02.2024"));

    // Index 7 lies past the seven day titles, so setting it is ignored and reading it gives an
    // empty string.
    lEdit->Setm_DayTitles(7, QStringLiteral("x"));
    lEdit->Setm_DayTitles(0, QStringLiteral("Lu"));
    EXPECT_EQ(lEdit->m_DayTitles(0), QStringLiteral("Lu"));
    EXPECT_EQ(lEdit->m_DayTitles(7), QString());

    // Under default format settings DatumOK accepts commas and rewrites them to dots without
    // padding the parts, unlike focus loss, and rejects day 32 and an empty edit.
    // ResetKvFormatSettings restores the global settings for later tests and still runs after a
    // failed EXPECT, which does not stop the test.
    SetKvFormatSettings(TkvFormatSettings{});
    lEdit->setText(QStringLiteral("1,5,2024"));
    EXPECT_TRUE(lEdit->DatumOK());
    EXPECT_EQ(lEdit->text(), QStringLiteral("1.5.2024"));
    lEdit->setText(QStringLiteral("32.5.2024"));
    EXPECT_FALSE(lEdit->DatumOK());
    lEdit->clear();
    EXPECT_FALSE(lEdit->DatumOK());
    ResetKvFormatSettings();
}

TEST(DateEdit, CalendarByKeys)
{
    auto lEdit = MakeEdit(QStringLiteral("31.03.2023"));
    int lClicks = 0;
    // OnClick fires both when F4 opens the calendar and when OpenCalendar is called, so the
    // counter reaches 1 and then 2.
    lEdit->Button()->OnClick = [&](QObject*) { ++lClicks; };
    ScriptedDialogAnswerer lScript;
    int lStartCell = 0;
    lScript.Then([&](QDialog& aDialog) {
        auto& lCalendar = dynamic_cast<TfrmCalPop&>(aDialog);
        // Read before any key, so it records the cell the dialog opened on.
        lStartCell = lCalendar.m_CurrentDateIndex();
        // PageUp subtracts February 2023's 28 days from 31 March.
        QTest::keyClick(&aDialog, Qt::Key_PageUp);  // 3 March
        QTest::keyClick(&aDialog, Qt::Key_Right);   // 4 March
        QTest::keyClick(&aDialog, Qt::Key_Down);    // 11 March
        QTest::keyClick(&aDialog, Qt::Key_End);     // 11 March 2024
        QTest::keyClick(&aDialog, Qt::Key_Return);
        return 0;
    });
    // Left moves the selection, but Escape closes without taking it, so the text stays 11.03.2024.
    lScript.Then([](QDialog& aDialog) {
        QTest::keyClick(&aDialog, Qt::Key_Left);
        QTest::keyClick(&aDialog, Qt::Key_Escape);
        return 1;
    });
    ScopedDialogAnswerer lScope(lScript);
    QTest::keyClick(lEdit.get(), Qt::Key_F4);
    // 1 March 2023 is a Wednesday: the 31st sits in cell 33
    EXPECT_EQ(lStartCell, 33);
    EXPECT_EQ(lEdit->text(), QStringLiteral("11.03.2024"));
    EXPECT_EQ(lClicks, 1);
    lEdit->OpenCalendar();
    EXPECT_EQ(lEdit->text(), QStringLiteral("11.03.2024"));
    EXPECT_EQ(lClicks, 2);
    EXPECT_EQ(lScript.Names(), (QStringList{QStringLiteral("TfrmCalPop"), QStringLiteral("TfrmCalPop")}));
}

TEST(DateEdit, CalendarByMouseAndQuickButtons)
{
    auto lEdit = MakeEdit();
    // These day counts become the quick buttons, captioned from the counts, and SetCancelStr
    // replaces the cancel caption.
    lEdit->SetDatumsVorgaben({7, 14});
    lEdit->SetCancelStr(QStringLiteral("Annuler"));
    ScriptedDialogAnswerer lScript;
    QStringList lCaptions;
    // press on the 3rd, drag to the 20th, release there
    lScript.Then([&](QDialog& aDialog) {
        auto& lCalendar = dynamic_cast<TfrmCalPop&>(aDialog);
        for (QPushButton* lButton : lCalendar.QuickButtons())
            lCaptions.append(lButton->text());
        lCaptions.append(lCalendar.CancelButton()->text());
        const CalendarGeometry& g = lCalendar.Geometry();
        // Targets come from the dialog's own month and geometry, so no pixel values are
        // hard-coded; an empty edit opens on the current month, June 2024.
        const QPoint lThird = g.DayCell(lCalendar.Month().CellOfDay(3)).ToQRect().center();
        const QPoint lTwentieth = g.DayCell(lCalendar.Month().CellOfDay(20)).ToQRect().center();
        QTest::mousePress(&aDialog, Qt::LeftButton, Qt::NoModifier, lThird);
        // The move is sent directly so its button state carries the held left button; the day
        // under the release, not the press, is taken.
        QMouseEvent lMove(QEvent::MouseMove, QPointF(lTwentieth), aDialog.mapToGlobal(QPointF(lTwentieth)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&aDialog, &lMove);
        QTest::mouseRelease(&aDialog, Qt::LeftButton, Qt::NoModifier, lTwentieth);
        return 0;
    });
    // a press on an empty cell does nothing; "next" pages a month; the quick button for 7 days
    lScript.Then([](QDialog& aDialog) {
        auto& lCalendar = dynamic_cast<TfrmCalPop&>(aDialog);
        const CalendarGeometry& g = lCalendar.Geometry();
        // In June 2024 day 1 falls on Saturday, cell 6, and the 30th in cell 35, so cell 42 is
        // empty and the click leaves the dialog open.
        QTest::mouseClick(&aDialog, Qt::LeftButton, Qt::NoModifier, g.DayCell(42).ToQRect().center());
        EXPECT_TRUE(aDialog.isVisible());
        QTest::mouseClick(&aDialog, Qt::LeftButton, Qt::NoModifier, g.NextBox().ToQRect().center());
        EXPECT_EQ(lCalendar.Month().Month, 7);
        // The quick button adds its days to now, time included, not to the shown month, as
        // FixedNow() + 7 below shows.
        QTest::mouseClick(lCalendar.QuickButtons().first(), Qt::LeftButton);
        return 0;
    });
    // cancel leaves the edit alone
    lScript.Then([](QDialog& aDialog) {
        QTest::mouseClick(dynamic_cast<TfrmCalPop&>(aDialog).CancelButton(), Qt::LeftButton);
        return 1;
    });
    ScopedDialogAnswerer lScope(lScript);
    lEdit->OpenCalendar();
    EXPECT_EQ(lEdit->text(), QStringLiteral("20.06.2024"));
    EXPECT_EQ(lCaptions, (QStringList{QStringLiteral("Heute + 7 Tage"), QStringLiteral("Heute + 14 Tage"),
                                      QStringLiteral("Annuler")}));
    lEdit->OpenCalendar();
    EXPECT_EQ(lEdit->Date(), FixedNow() + 7);
    EXPECT_EQ(lEdit->text(), QStringLiteral("17.06.2024"));
    lEdit->OpenCalendar();
    EXPECT_EQ(lEdit->text(), QStringLiteral("17.06.2024"));
    // Confirms each queued step was consumed by the three openings.
    EXPECT_TRUE(lScript.AllStepsUsed());
}
