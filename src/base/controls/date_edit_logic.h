#pragma once
// The arithmetic under the date edit and its calendar, free of widgets:
// reading a typed date, the steps of the arrow keys and the letter
// shortcuts, the 42-cell month grid and the calendar's key moves and
// geometry. "Now" is always handed in.

#include "base/controls/edge_rect.h"
#include "base/date_tools.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// Where the date controls read the current date and time.
using NowSource = std::function<TDateTime()>;

// The date of a typed text; 0 for an empty or impossible text.
// Six digits read as ddmmyy in the 2000s, eight as ddmmyyyy; otherwise every
// non-digit separates the parts, whose meaning follows the first three
// "."-separated parts of the mask (y year, m month, d day). A missing year
// is the current one. Two-digit years stay as they are, except in a birthday
// edit, where they fall into this century up to the current year and into
// the last one beyond it.
TDateTime DateEditTextToDate(const QString& aText, const QString& aDateMask, bool aIsBirthdayEdit,
                             TDateTime aNow);

// The date moved by whole months or years; a day the target month lacks
// becomes its last day (31 March - 1 month = 28/29 February). The time of day
// is kept.
TDateTime AddMonthsClamped(TDateTime aDate, int aMonths);
TDateTime AddYearsClamped(TDateTime aDate, int aYears);

enum class DateKeyStep { Day, Week, Month, Year };
// The arrow-key step of the edit: aDirection +1 (Up) or -1 (Down). A result
// before 2 January 1900 (below 3) gives aNow.
TDateTime StepDate(TDateTime aDate, int aDirection, DateKeyStep aStep, TDateTime aNow);

// The day offset of a letter shortcut (case ignored): H today, M tomorrow,
// G yesterday, Ü the day after tomorrow, V the day before yesterday.
std::optional<int> DateLetterOffset(QChar aChar);

// One month of the calendar: cells 1 to 42, row by row, Monday to Sunday.
struct CalendarMonth {
    int Year = 0;
    int Month = 0;
    int FirstWeekday = 1; // of the 1st: Monday 1 to Sunday 7
    int Days = 0;

    static CalendarMonth Of(int aYear, int aMonth);
    static CalendarMonth OfDate(TDateTime aDate);
    // The day number shown in a cell, or 0 for a blank cell.
    int DayOfCell(int aCell) const;
    int CellOfDay(int aDay) const { return FirstWeekday + aDay - 1; }
    // The day as text, two blanks for a blank cell.
    QString CellText(int aCell) const;
    static bool IsSundayCell(int aCell) { return aCell % 7 == 0; }
};

enum class CalendarMove { PageUp, PageDown, End, Home, Left, Right, Up, Down };
// PageUp goes back by the days of the previous month, PageDown forward by
// the days of the current one; End and Home one year forward and back (the
// same day, the 29th of February becoming the 28th); Left/Right one day,
// Up/Down seven days.
TDateTime CalendarMoveDate(TDateTime aDate, CalendarMove aMove);

// The calendar's geometry from its cell unit: FontWidth is 1.6 x the average
// character width and FontHeight 4/3 x the font height.
struct CalendarGeometry {
    int FontWidth = 0;
    int FontHeight = 0;

    // Before quick buttons are added.
    QSize FormSize() const { return QSize(21 * FontWidth + 8, 9 * FontHeight + 108); }
    EdgeRect TitleStrip(int aClientWidth) const
    {
        return EdgeRect{20, 2, aClientWidth - 20, FontHeight};
    }
    EdgeRect DayTitleCell(int aColumn) const; // 0 Monday to 6 Sunday
    EdgeRect DayGrid() const
    {
        return EdgeRect{4, 2 * FontHeight + 2, 21 * FontWidth + 4, 8 * FontHeight + 2};
    }
    EdgeRect DayCell(int aCell) const; // 1 to 42
    // The cell under a point of the grid, 0 outside.
    int CellAt(const QPoint& aPoint) const;
    EdgeRect PreviousBox() const { return EdgeRect::FromBounds(4, 2, 16, 16); }
    EdgeRect NextBox() const { return EdgeRect{21 * FontWidth - 12, 2, 21 * FontWidth + 4, 18}; }
    EdgeRect CancelStrip(const QSize& aClient) const
    {
        return EdgeRect{0, aClient.height() - FontHeight - 2, aClient.width(), aClient.height()};
    }
    // Quick button n (0 first): 20 high, 3 from the left, the form's width - 6
    // wide, 4 below the element above it (the first below the day grid).
    EdgeRect QuickButton(int aIndex, int aClientWidth) const;
    // The form's height with that many buttons (the cancel button included).
    int HeightWithButtons(int aButtonCount) const;
};
