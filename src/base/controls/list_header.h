#pragma once
// The column header of the owner-data lists. Its columns may stand in
// several rows (a list item is then drawn in as many lines, each column below
// its header cell); the user resizes a column by dragging its right edge,
// moves it to another place or row by dragging it, and clicks it to sort (a
// second click reverses the direction). The whole layout is one text:
//
//   "1:120,2:80;3:200;$2$d"
//
// rows separated by ";", columns "DataIndex:width" separated by ",", then
// "$", the sort column and "$u" (ascending) or "$d" (descending).

#include "base/controls/control_events.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

enum TLhSortType { lhup, lhdown };

// Sort columns (0 to 1000) in priority order with a direction each.
class TSortCols {
public:
    static constexpr int kColumnCount = 1001;
    TSortCols();

    int FirstSortCol() const { return SortColFromSortNumber(0); }
    // Moves the column to the front (columns 0 to 1000 only) and raises OnSortColChanged.
    void SetFirstSortCol(int aColumn);
    // The n-th column of the priority order, -1 beyond it.
    int SortColFromSortNumber(int aNumber) const;
    // lhup for columns above 1000.
    TLhSortType GetSortType(int aColumn) const;
    void SetSortType(int aColumn, TLhSortType aType);
    // The other direction of the column.
    TLhSortType ReverseSortType(int aColumn) const;
    // "u" or "d".
    QString GetSortTypeAsString(int aColumn) const;
    // "u" or "d" in any case; anything else changes nothing.
    void SetSortTypeAsString(int aColumn, const QString& aText);

    std::function<void()> OnSortColChanged;

private:
    void Changed();

    std::vector<int> FSortColList;
    std::vector<TLhSortType> FSortTypeList;
};

struct TkvListHeaderColumn {
    int width = 50;
    QString ColumnText;
    // The number that names the column towards the list (1 for its first data column).
    int DataIndex = 0;
    // Qt::AlignLeft or Qt::AlignRight.
    Qt::AlignmentFlag align = Qt::AlignLeft;
};

using TkvListHeaderRow = QList<TkvListHeaderColumn*>;

// The columns and rows of a header with the geometry and layout-text rules,
// free of widgets. Positions are in content coordinates (unscrolled).
class ListHeaderLayout {
public:
    // Where a dragged column would go: before or behind a column, or (no
    // column) into a new last row.
    struct DropTarget {
        TkvListHeaderColumn* Column = nullptr;
        bool Before = false;
    };

    // A DataIndex below 0 becomes the largest one + 1 (0 for the first
    // column); a text beginning with "nv_" adds nothing (nil). The column goes
    // into the row (below 0: 0; missing rows are created) at the position
    // (appended when outside the row).
    TkvListHeaderColumn* AddColumn(const QString& aText, int aDataIndex, Qt::AlignmentFlag aAlign,
                                   int aWidth, int aRow, int aPosition);
    void ClearAllColumns();
    void ClearRows();

    int ColCount() const { return int(FAllColumns.size()); }
    int RowCount() const { return int(FRows.size()); }
    const TkvListHeaderRow& Row(int aRow) const { return FRows[aRow]; }
    TkvListHeaderColumn* Column(int aPosition, int aRow) const;
    TkvListHeaderColumn* ColumnOfDataIndex(int aDataIndex) const;
    const std::vector<std::unique_ptr<TkvListHeaderColumn>>& AllColumns() const { return FAllColumns; }
    // The largest sum of widths of a row.
    int MaxRowWidth() const;
    // The row holding the column and its left edge there (-1 when in no row).
    int RowOf(const TkvListHeaderColumn* aColumn) const;
    int ColumnLeft(const TkvListHeaderColumn* aColumn) const;

    // The row whose band of aColumnHeight pixels holds y, -1 outside the
    // aShownRows rows.
    static int RowAt(int y, int aColumnHeight, int aShownRows);
    // The first column of the row whose right edge lies beyond x; the last
    // one for points further right; nil for an empty or missing row.
    TkvListHeaderColumn* ColumnAt(int x, int aRow) const;
    // The last column of the row whose right edge lies within 5 pixels of x.
    TkvListHeaderColumn* EdgeAt(int x, int aRow) const;
    // The column whose left half holds x (before it) or whose right half does
    // (behind it); else behind the last column of the row; no column for a
    // row below the rows.
    DropTarget DropTargetAt(int x, int aRow) const;
    // Takes the column out of every row and puts it at the target (a new last
    // row without a target column); empty rows are removed. A target that is
    // the column itself changes nothing.
    void MoveColumn(TkvListHeaderColumn* aColumn, const DropTarget& aTarget);
    void RemoveEmptyRows();

    // "idx:width,idx:width;..." for the non-empty rows.
    QString LayoutText() const;
    // Reads the rows part of a layout text: each named column gets its width
    // and moves into the row of its group (groups fill rows 1, 2, ...);
    // unnamed columns stay; empty rows are removed.
    void ApplyLayoutText(const QString& aText);

private:
    void TakeOut(TkvListHeaderColumn* aColumn);
    void EnsureRows(int aCount);

    std::vector<std::unique_ptr<TkvListHeaderColumn>> FAllColumns;
    QList<TkvListHeaderRow> FRows;
};

class TkvListHeader : public QWidget {
    Q_OBJECT
public:
    explicit TkvListHeader(QWidget* aParent = nullptr);

    TSortCols& SortCols() { return FSortCols; }
    const ListHeaderLayout& Columns() const { return FLayout; }

    TkvListHeaderColumn* addColumndirect(const QString& aColumnText, int aDataIndex, bool aRepaint,
                                         Qt::AlignmentFlag aAlign = Qt::AlignLeft, int aWidth = 50,
                                         int aRow = 0, int aPosition = -1);
    void SetColumName(int adataindex, const QString& aText);
    // 10 when no column has that DataIndex.
    int GetColWidthFromDataIndex(int adataindex) const;
    void SetColWidthFromDataIndex(int adataindex, int aColWidth);
    int ColCount() const { return FLayout.ColCount(); }
    // The rows, one less when the last row is hidden and there are two or more.
    int HeaderRowCount() const;
    int HeaderColCountInRow(int aRow) const;
    TkvListHeaderColumn* GetHeaderColumn(int aPosition, int aRow) const;
    int MaxHeaderRowWidth() const { return FLayout.MaxRowWidth(); }
    // (rows, plus one while a dragged column is below them) x
    // (HeaderColumnHeight - 1) + 1; 4 when that product is below 3.
    int HeaderHeight() const;
    // Makes the control HeaderHeight high (0 while hidden).
    void SetHeight();
    // Control coordinates (the scroll offset is taken into account).
    int DataIndexFromMousePos(int x, int y) const;
    int GetHeaderRowFromMousepos(int y) const;
    void ClearAllColumns();
    void ClearRows();

    bool SortEnabled() const { return fSortEnabled; }
    void SetSortEnabled(bool aValue);
    // The first sort column while sorting is enabled, else 0.
    int SortIndex() const;
    void SetSortIndex(int aValue);
    bool LastRowVisible() const { return FLastRowVisible; }
    void SetLastRowVisible(bool aValue);
    int HeaderColumnHeight() const { return Fheadercolumnheight; }
    void SetHeaderColumnHeight(int aValue);
    bool HeaderVisible() const { return FVisible; }
    void SetHeaderVisible(bool aValue);
    int hScrolloffset() const { return -FhPaintoffset; }
    void SethScrolloffset(int aValue);

    QString INIstring() const;
    void SetINIstring(const QString& aText);

    // The dragged column's drop target (nil when none).
    TkvListHeaderColumn* InsertBeforeItem() const { return FInsertBeforeItem; }
    TkvListHeaderColumn* InsertBehindItem() const { return FInsertBehindItem; }

    TControlEvent OnSortColChanged;
    TControlEvent OnColSizePosChanged;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    void ColSizePosChanged();
    bool PointerBelowRows() const;
    void ClearDragState();

    TSortCols FSortCols;
    ListHeaderLayout FLayout;
    int Fheadercolumnheight;
    TkvListHeaderColumn* FResizeItem = nullptr;
    QPoint FResizePoint;
    TkvListHeaderColumn* FMoveItem = nullptr;
    QPoint FMouseDownPoint;
    QPoint FLastMovePoint;
    bool FDragging = false;
    TkvListHeaderColumn* FInsertBeforeItem = nullptr;
    TkvListHeaderColumn* FInsertBehindItem = nullptr;
    int FhPaintoffset = 0;
    bool FVisible = true;
    bool FLastRowVisible = true;
    bool fSortEnabled = true;
};
