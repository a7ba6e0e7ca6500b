/*
 * These free functions work on TDateTime, using QDate for calendar arithmetic, and TimeOf and
 * WithDate carry the time of day across month and year moves. DateEditTextToDate first normalizes
 * the typed text, then assigns its parts by the mask's letters. CalendarMonth maps days to the 42
 * grid cells by cell = FirstWeekday + day - 1, and DayOfCell inverts this. CalendarGeometry lays
 * everything out in multiples of FontWidth and FontHeight, and CellAt is the inverse of DayCell.
 */
#include "base/controls/date_edit_logic.h"

#include "base/conversions.h"

#include <QDate>

#include <cmath>

namespace {

TDateTime TimeOf(TDateTime aValue)
{
    return aValue - DateOf(aValue);
}

TDateTime WithDate(const QDate& aDate, TDateTime aTimeSource)
{
    // An invalid QDate gives 0, which the edit shows as empty.
    if (!aDate.isValid())
        return 0;
    return QDateToDateTime(aDate) + TimeOf(aTimeSource);
}

} // namespace

TDateTime DateEditTextToDate(const QString& aText, const QString& aDateMask, bool aIsBirthdayEdit,
                             TDateTime aNow)
{
    if (aText.isEmpty())
        return 0;
    QString lText = aText;
    if (IsDigitsOnly(lText)) {
        // "010324" becomes "01.03.2024" and "01032024" becomes "01.03.2024"; other digit-only
        // lengths pass unchanged.
        if (lText.size() == 6)
            lText = lText.left(2) + QLatin1Char('.') + lText.mid(2, 2) + QStringLiteral(".20")
                    + lText.mid(4);
        else if (lText.size() == 8)
            lText = lText.left(2) + QLatin1Char('.') + lText.mid(2, 2) + QLatin1Char('.')
                    + lText.mid(4);
    }
    // Every non-digit becomes a dot, so "1/3/24" and "1-3-24" both read as "1.3.24".
    for (QChar& lChar : lText)
        if (!IsDigitChar(lChar))
            lChar = QLatin1Char('.');

    int lYear = 0;
    int lMonth = 0;
    int lDay = 0;
    // With mask "dd.mm.yyyy", the text "1.3.24" gives day 1, month 3 and year 24; a mask part
    // starting with another letter leaves its value unused.
    for (int lPart = 1; lPart <= 3; ++lPart) {
        const QString lMask = GetStringToken(aDateMask, QStringLiteral("."), lPart);
        const int lValue = StrToIntOrZero(GetStringToken(lText, QStringLiteral("."), lPart));
        const QChar lKind = lMask.isEmpty() ? QChar() : lMask[0].toLower();
        if (lKind == QLatin1Char('y'))
            lYear = lValue;
        else if (lKind == QLatin1Char('m'))
            lMonth = lValue;
        else if (lKind == QLatin1Char('d'))
            lDay = lValue;
    }
    int lNowYear = 0;
    int lNowMonth = 0;
    int lNowDay = 0;
    DecodeDate(aNow, lNowYear, lNowMonth, lNowDay);
    if (lYear == 0)
        lYear = lNowYear;
    // If the current year ends in 24, then 24 becomes 2024 and 25 becomes 1925; outside a birthday
    // edit a two-digit year stays as typed.
    if (aIsBirthdayEdit && lYear < 100)
        lYear += lYear <= lNowYear % 100 ? 2000 : 1900;
    TDateTime lResult = 0;
    // An impossible date such as the 31st of February gives 0.
    return TryEncodeDate(lYear, lMonth, lDay, lResult) ? lResult : 0;
}

TDateTime AddMonthsClamped(TDateTime aDate, int aMonths)
{
    // QDate::addMonths clamps the day to the target month's length, and WithDate restores the
    // time.
    return WithDate(DateTimeToQDate(aDate).addMonths(aMonths), aDate);
}

TDateTime AddYearsClamped(TDateTime aDate, int aYears)
{
    return WithDate(DateTimeToQDate(aDate).addYears(aYears), aDate);
}

TDateTime StepDate(TDateTime aDate, int aDirection, DateKeyStep aStep, TDateTime aNow)
{
    TDateTime lResult = aDate;
    switch (aStep) {
    case DateKeyStep::Day:
        lResult = aDate + aDirection;
        break;
    case DateKeyStep::Week:
        lResult = aDate + 7 * aDirection;
        break;
    case DateKeyStep::Month:
        lResult = AddMonthsClamped(aDate, aDirection);
        break;
    case DateKeyStep::Year:
        lResult = AddYearsClamped(aDate, aDirection);
        break;
    }
    // The threshold applies after every step kind, so a year step below it also gives aNow.
    return lResult < 3 ? aNow : lResult;
}

std::optional<int> DateLetterOffset(QChar aChar)
{
    // toUpper makes the shortcuts case-insensitive, including ü.
    switch (aChar.toUpper().unicode()) {
    case u'H':
        return 0;
    case u'M':
        return 1;
    case u'G':
        return -1;
    case u'Ü':
        return 2;
    case u'V':
        return -2;
    default:
        return std::nullopt;
    }
}

CalendarMonth CalendarMonth::Of(int aYear, int aMonth)
{
    const QDate lFirst(aYear, aMonth, 1);
    CalendarMonth lMonth;
    lMonth.Year = aYear;
    lMonth.Month = aMonth;
    // QDate numbers Monday as 1 and Sunday as 7, which makes the weekday the cell index of the
    // 1st.
    lMonth.FirstWeekday = lFirst.dayOfWeek();
    lMonth.Days = lFirst.daysInMonth();
    return lMonth;
}

CalendarMonth CalendarMonth::OfDate(TDateTime aDate)
{
    const QDate lDate = DateTimeToQDate(aDate);
    return Of(lDate.year(), lDate.month());
}

int CalendarMonth::DayOfCell(int aCell) const
{
    // For a month starting on a Wednesday (FirstWeekday 3) with 30 days, cells 3 to 32 hold days 1
    // to 30; cell 2 gives 0 and cell 10 gives 8.
    if (aCell < FirstWeekday || aCell > FirstWeekday + Days - 1)
        return 0;
    return aCell - FirstWeekday + 1;
}

QString CalendarMonth::CellText(int aCell) const
{
    const int lDay = DayOfCell(aCell);
    return lDay == 0 ? QStringLiteral("  ") : QString::number(lDay);
}

TDateTime CalendarMoveDate(TDateTime aDate, CalendarMove aMove)
{
    switch (aMove) {
    case CalendarMove::PageUp:
        // From the 15th of March this subtracts February's 28 days, giving the 15th of February;
        // from the 31st of March it gives the 3rd of March.
        return aDate - DateTimeToQDate(AddMonthsClamped(aDate, -1)).daysInMonth();
    case CalendarMove::PageDown:
        return aDate + DateTimeToQDate(aDate).daysInMonth();
    case CalendarMove::End:
        return AddYearsClamped(aDate, 1);
    case CalendarMove::Home:
        return AddYearsClamped(aDate, -1);
    case CalendarMove::Left:
        return aDate - 1;
    case CalendarMove::Right:
        return aDate + 1;
    case CalendarMove::Up:
        return aDate - 7;
    case CalendarMove::Down:
        return aDate + 7;
    }
    return aDate;
}

EdgeRect CalendarGeometry::DayTitleCell(int aColumn) const
{
    const int lLeft = 4 + aColumn * 3 * FontWidth;
    return EdgeRect{lLeft, FontHeight + 2, lLeft + 3 * FontWidth, 2 * FontHeight + 2};
}

EdgeRect CalendarGeometry::DayCell(int aCell) const
{
    // Cells count from 1 across rows of 7; cell 8 is row 2, column 1.
    const int lRow = (aCell + 6) / 7;
    const int lColumn = aCell - 7 * (lRow - 1);
    const int lLeft = 4 + (lColumn - 1) * 3 * FontWidth;
    const int lTop = 2 * FontHeight + 2 + (lRow - 1) * FontHeight;
    return EdgeRect{lLeft, lTop, lLeft + 3 * FontWidth, lTop + FontHeight};
}

int CalendarGeometry::CellAt(const QPoint& aPoint) const
{
    const EdgeRect lGrid = DayGrid();
    if (FontWidth <= 0 || FontHeight <= 0 || aPoint.x() < lGrid.Left
        || aPoint.x() >= lGrid.Right || aPoint.y() < lGrid.Top || aPoint.y() >= lGrid.Bottom)
        return 0;
    // With FontWidth 10 and FontHeight 20, the point (35, 50) gives column 31/30 = 1 and row 8/20
    // = 0, so cell 2.
    const int lColumn = (aPoint.x() - lGrid.Left) / (3 * FontWidth);
    const int lRow = (aPoint.y() - lGrid.Top) / FontHeight;
    return lRow * 7 + lColumn + 1;
}

EdgeRect CalendarGeometry::QuickButton(int aIndex, int aClientWidth) const
{
    // Slots are 24 px apart: 20 px of button and a 4 px gap.
    const int lTop = DayGrid().Bottom + 4 + aIndex * 24;
    return EdgeRect::FromBounds(3, lTop, aClientWidth - 6, 20);
}

int CalendarGeometry::HeightWithButtons(int aButtonCount) const
{
    if (aButtonCount <= 0)
        return FormSize().height();
    // the bottom of the element above the last button + 29
    const int lAbove = aButtonCount == 1 ? DayGrid().Bottom
                                         : QuickButton(aButtonCount - 2, 0).Bottom;
    // With three buttons and FontHeight 20, button 1 ends at 210, so the height is 239, leaving 5
    // px under the last button.
    return lAbove + 29;
}
