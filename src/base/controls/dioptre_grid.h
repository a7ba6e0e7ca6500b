#pragma once
// The value grid of the dioptre picker, free of widgets: 12 rows of quarter
// (4 columns) or eighth (8 columns) dioptres below a top row value t. Row i
// holds (t - i) + j * s in column j while t - i is 0 or more, and
// (t - i) + 1 - j * s below: positive rows count up from their whole
// dioptre, negative rows count down, and 0 stands in two cells.
//
//   1.00  1.25  1.50  1.75
//   0.00  0.25  0.50  0.75
//   0.00 -0.25 -0.50 -0.75
//  -1.00 -1.25 -1.50 -1.75

#include "base/controls/edge_rect.h"

#include <QPoint>
#include <QSize>

class DioptreGrid {
public:
    static constexpr int kRowCount = 12;

    DioptreGrid(double aMinvalue, double aMaxvalue, int aTopValue);

    bool AchtelDpt() const { return FAchtelDpt; }
    void SetAchtelDpt(bool aValue) { FAchtelDpt = aValue; }
    int ColCount() const { return FAchtelDpt ? 8 : 4; }
    double SphPartValue() const { return FAchtelDpt ? 0.125 : 0.25; }
    int Nachkommastellen() const { return FAchtelDpt ? 3 : 2; }

    double Minvalue() const { return FMinvalue; }
    double Maxvalue() const { return FMaxvalue; }
    int TopValue() const { return FTopValue; }
    void SetTopValue(int aValue) { FTopValue = aValue; }
    double Cell(int aRow, int aColumn) const;
    bool InBounds(double aValue) const { return aValue >= FMinvalue && aValue <= FMaxvalue; }

    double Value() const { return FValue; }
    // Nothing when equal; otherwise the value, limited to the bounds, and a
    // new top row (the value + 6, halves to even) when the value lies outside
    // the shown rows.
    void SetValue(double aValue);
    // The last cell holding the value, scanning column by column and row by row.
    bool FindCell(double aValue, int& aRow, int& aColumn) const;
    // Moves the selection by columns and rows: a column before the first
    // continues at the end of the row above, one beyond the last at the start
    // of the row below; rows beyond the grid scroll it. From 0 one row up is
    // 1; from one step Left is the end of row 1, and from there Right one step.
    // The top row stays within -40 to 50.
    void Move(int aColumns, int aRows);
    // Value 0 with the grid's top row at aTopValue.
    void Reset(int aTopValue);

private:
    double FMinvalue;
    double FMaxvalue;
    int FTopValue;
    double FValue = 0;
    bool FAchtelDpt = false;
};

// Where the picker draws, from its cell size.
struct DioptreGeometry {
    int CellWidth = 0;
    int CellHeight = 0;
    int ColCount = 4;

    QSize FormSize() const { return QSize(ColCount * CellWidth + 7, 13 * CellHeight + 8); }
    EdgeRect CellRect(int aRow, int aColumn) const
    {
        return EdgeRect{4 + aColumn * CellWidth, 4 + aRow * CellHeight,
                        4 + (aColumn + 1) * CellWidth, 4 + (aRow + 1) * CellHeight};
    }
    // The cell under a point, false outside the grid.
    bool CellAt(const QPoint& aPoint, int& aRow, int& aColumn) const;
    EdgeRect DownBox(const QSize& aClient) const;
    EdgeRect UpBox(const QSize& aClient) const;
    EdgeRect CancelBox(const QSize& aClient) const;
};
