/*
 * Derives each cell value from a top row value and a step, keeps the selected value within bounds
 * and in view, and moves it cell by cell. Move finds the value with FindCell, shifts the row and
 * column, scrolls by changing FTopValue, reads the target through Cell and passes it to SetValue,
 * which may recentre the top row. DioptreGeometry is plain pixel arithmetic with a 4-pixel margin.
 */
#include "base/controls/dioptre_grid.h"

#include "base/conversions.h"

#include <algorithm>
#include <cmath>

DioptreGrid::DioptreGrid(double aMinvalue, double aMaxvalue, int aTopValue)
    : FMinvalue(aMinvalue), FMaxvalue(aMaxvalue), FTopValue(aTopValue)
{
}

double DioptreGrid::Cell(int aRow, int aColumn) const
{
    const int lWhole = FTopValue - aRow;
    const double s = SphPartValue();
    // With top row 1 and quarter steps, row 1, column 2 gives 0 + 0.5 = 0.5, and row 2, column 2
    // gives -1 + 1 - 0.5 = -0.5.
    return lWhole >= 0 ? lWhole + aColumn * s : lWhole + 1 - aColumn * s;
}

void DioptreGrid::SetValue(double aValue)
{
    if (doubZero(aValue - FValue))
        return;
    // std::max keeps clamp's lower bound from lying above its upper one; with Maxvalue below
    // Minvalue, every value becomes Minvalue.
    FValue = std::clamp(aValue, FMinvalue, std::max(FMinvalue, FMaxvalue));
    // With value 10 and top row 3, 9 > 3, so the top row becomes 16.
    if (FValue - 1 > FTopValue || FTopValue > FValue + 12)
        FTopValue = int(std::nearbyint(FValue + 6));
}

bool DioptreGrid::FindCell(double aValue, int& aRow, int& aColumn) const
{
    // The scan does not stop at a match: 0 stands in column 0 of two rows and is found in the
    // lower one.
    bool lFound = false;
    for (int j = 0; j < ColCount(); ++j)
        for (int i = 0; i < kRowCount; ++i)
            if (doubZero(Cell(i, j) - aValue)) {
                aRow = i;
                aColumn = j;
                lFound = true;
            }
    return lFound;
}

void DioptreGrid::Move(int aColumns, int aRows)
{
    const double s = SphPartValue();
    const double lRowEnd = (ColCount() - 1) * s + 1;
    double lNew = 0;
    int lRow = 0;
    int lColumn = 0;
    // Because FindCell finds 0 in the lower row, a plain step up from it would land on the other
    // 0.
    if (doubZero(FValue) && aRows == -1) {
        lNew = 1;
    } else if (doubZero(FValue - s) && aColumns == -1) {
        lNew = lRowEnd;
    } else if (doubZero(FValue - lRowEnd) && aColumns == 1) {
        lNew = s;
    } else if (!FindCell(FValue, lRow, lColumn)) {
        lNew = Cell(1, 0);
    } else {
        lColumn += aColumns;
        lRow += aRows;
        if (lColumn < 0) {
            lColumn = ColCount() - 1;
            --lRow;
        } else if (lColumn >= ColCount()) {
            lColumn = 0;
            ++lRow;
        }
        while (lRow < 0) {
            ++FTopValue;
            ++lRow;
        }
        while (lRow >= kRowCount) {
            --FTopValue;
            --lRow;
        }
        lNew = Cell(lRow, lColumn);
    }
    SetValue(lNew);
    // The clamp comes after SetValue, so a recentred top row is limited too.
    FTopValue = std::clamp(FTopValue, -40, 50);
}

void DioptreGrid::Reset(int aTopValue)
{
    FValue = std::clamp(0.0, FMinvalue, std::max(FMinvalue, FMaxvalue));
    FTopValue = aTopValue;
}

bool DioptreGeometry::CellAt(const QPoint& aPoint, int& aRow, int& aColumn) const
{
    // These checks come before dividing: they avoid division by zero, and they stop a point 1 to 3
    // pixels from the edge from rounding toward zero into column or row 0.
    if (CellWidth <= 0 || CellHeight <= 0 || aPoint.x() < 4 || aPoint.y() < 4)
        return false;
    const int lColumn = (aPoint.x() - 4) / CellWidth;
    const int lRow = (aPoint.y() - 4) / CellHeight;
    if (lColumn >= ColCount || lRow >= DioptreGrid::kRowCount)
        return false;
    aRow = lRow;
    aColumn = lColumn;
    return true;
}

EdgeRect DioptreGeometry::DownBox(const QSize& aClient) const
{
    const int lBottom = aClient.height() - 2;
    return EdgeRect{4, lBottom - CellHeight, 4 + CellHeight, lBottom};
}

EdgeRect DioptreGeometry::UpBox(const QSize& aClient) const
{
    const int lBottom = aClient.height() - 2;
    const int lRight = aClient.width() - 4;
    return EdgeRect{lRight - CellHeight, lBottom - CellHeight, lRight, lBottom};
}

EdgeRect DioptreGeometry::CancelBox(const QSize& aClient) const
{
    const EdgeRect lDown = DownBox(aClient);
    const EdgeRect lUp = UpBox(aClient);
    return EdgeRect{lDown.Right + 8, lDown.Top, lUp.Left - 8, lDown.Bottom};
}
