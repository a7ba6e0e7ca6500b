/*
 * Sort state, column layout and the header widget of the owner-data lists. TSortCols keeps a
 * priority order of column numbers and a direction per column. ListHeaderLayout owns every column
 * and holds rows of raw pointers into that storage. TkvListHeader forwards to both, turns mouse
 * press, move and release into resizing, moving or sorting, and keeps the drag state as pointers
 * into the layout between those events. The layout and sort choice are saved and read back as one
 * text.
 */
#include "base/controls/list_header.h"

#include "base/controls/list_procs.h"
#include "base/controls/paint_helpers.h"
#include "base/conversions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Pixels on either side of a column's right edge that still grab it for resizing.
constexpr int kEdgeDistance = 5;
// A press and release no more than this far apart on both axes count as a click, not a move.
constexpr int kClickDistance = 5;
// Width floor for dragging and for widths read from a layout text.
constexpr int kMinColumnWidth = 4;

} // namespace

// ---------------------------------------------------------------------------
// TSortCols

TSortCols::TSortCols() : FSortColList(kColumnCount), FSortTypeList(kColumnCount, lhup)
{
    // Starts as the identity order, so column 0 is first and every direction is ascending.
    for (int i = 0; i < kColumnCount; ++i)
        FSortColList[i] = i;
}

void TSortCols::Changed()
{
    if (OnSortColChanged)
        OnSortColChanged();
}

void TSortCols::SetFirstSortCol(int aColumn)
{
    if (aColumn < 0 || aColumn >= kColumnCount)
        return;
    // The list is always a permutation of 0 to 1000, so find succeeds for any column that passed
    // the range check. rotate brings it to the front and keeps the others' order: [0,1,2,3] with
    // column 2 gives [2,0,1,3].
    const auto lIt = std::find(FSortColList.begin(), FSortColList.end(), aColumn);
    std::rotate(FSortColList.begin(), lIt, lIt + 1);
    // Raised even when the column was already first.
    Changed();
}

int TSortCols::SortColFromSortNumber(int aNumber) const
{
    return aNumber >= 0 && aNumber < kColumnCount ? FSortColList[aNumber] : -1;
}

TLhSortType TSortCols::GetSortType(int aColumn) const
{
    return aColumn >= 0 && aColumn < kColumnCount ? FSortTypeList[aColumn] : lhup;
}

void TSortCols::SetSortType(int aColumn, TLhSortType aType)
{
    if (aColumn < 0 || aColumn >= kColumnCount)
        return;
    FSortTypeList[aColumn] = aType;
    Changed();
}

TLhSortType TSortCols::ReverseSortType(int aColumn) const
{
    return GetSortType(aColumn) == lhup ? lhdown : lhup;
}

QString TSortCols::GetSortTypeAsString(int aColumn) const
{
    return GetSortType(aColumn) == lhup ? QStringLiteral("u") : QStringLiteral("d");
}

void TSortCols::SetSortTypeAsString(int aColumn, const QString& aText)
{
    // Any other text leaves the direction as it is and raises no change.
    if (aText.compare(QLatin1String("u"), Qt::CaseInsensitive) == 0)
        SetSortType(aColumn, lhup);
    else if (aText.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0)
        SetSortType(aColumn, lhdown);
}

// ---------------------------------------------------------------------------
// ListHeaderLayout

TkvListHeaderColumn* ListHeaderLayout::AddColumn(const QString& aText, int aDataIndex,
                                                 Qt::AlignmentFlag aAlign, int aWidth, int aRow,
                                                 int aPosition)
{
    // The "nv_" prefix is matched in any case; the caller gets nullptr and nothing is stored.
    if (aText.startsWith(QLatin1String("nv_"), Qt::CaseInsensitive))
        return nullptr;
    // With columns of DataIndex 1 and 4 the new one gets 5; with no columns it gets 0.
    if (aDataIndex < 0) {
        aDataIndex = 0;
        for (const auto& lColumn : FAllColumns)
            aDataIndex = std::max(aDataIndex, lColumn->DataIndex + 1);
    }
    auto lColumn = std::make_unique<TkvListHeaderColumn>();
    lColumn->ColumnText = aText;
    lColumn->DataIndex = aDataIndex;
    lColumn->align = aAlign;
    lColumn->width = aWidth;
    TkvListHeaderColumn* lResult = lColumn.get();
    // FAllColumns owns the column; rows hold only its pointer, which stays valid until
    // ClearAllColumns.
    FAllColumns.push_back(std::move(lColumn));
    const int lRow = std::max(0, aRow);
    EnsureRows(lRow + 1);
    TkvListHeaderRow& lCells = FRows[lRow];
    // A position past the end of the row, or a negative one, appends.
    if (aPosition < 0 || aPosition > lCells.size())
        lCells.append(lResult);
    else
        lCells.insert(aPosition, lResult);
    return lResult;
}

void ListHeaderLayout::ClearAllColumns()
{
    // Destroys every column. The widget clears its drag pointers before calling this, because they
    // point into this storage.
    FRows.clear();
    FAllColumns.clear();
}

void ListHeaderLayout::ClearRows()
{
    // Columns stay owned and findable by DataIndex but stand in no row, so they are neither drawn
    // nor hit until a layout text or a move places them again.
    FRows.clear();
}

TkvListHeaderColumn* ListHeaderLayout::Column(int aPosition, int aRow) const
{
    if (aRow < 0 || aRow >= RowCount() || aPosition < 0 || aPosition >= FRows[aRow].size())
        return nullptr;
    return FRows[aRow][aPosition];
}

TkvListHeaderColumn* ListHeaderLayout::ColumnOfDataIndex(int aDataIndex) const
{
    // The first match in adding order; a later column with the same DataIndex is never returned.
    for (const auto& lColumn : FAllColumns)
        if (lColumn->DataIndex == aDataIndex)
            return lColumn.get();
    return nullptr;
}

int ListHeaderLayout::MaxRowWidth() const
{
    int lMax = 0;
    // Counts every row, including one the widget hides.
    for (const TkvListHeaderRow& lRow : FRows) {
        int lWidth = 0;
        for (const TkvListHeaderColumn* lColumn : lRow)
            lWidth += lColumn->width;
        lMax = std::max(lMax, lWidth);
    }
    return lMax;
}

int ListHeaderLayout::RowOf(const TkvListHeaderColumn* aColumn) const
{
    for (int r = 0; r < RowCount(); ++r)
        if (FRows[r].contains(aColumn))
            return r;
    return -1;
}

int ListHeaderLayout::ColumnLeft(const TkvListHeaderColumn* aColumn) const
{
    const int lRow = RowOf(aColumn);
    if (lRow < 0)
        return -1;
    int lLeft = 0;
    // Widths 120 and 80 in a row give the second column a left edge of 120.
    for (const TkvListHeaderColumn* lColumn : FRows[lRow]) {
        if (lColumn == aColumn)
            break;
        lLeft += lColumn->width;
    }
    return lLeft;
}

int ListHeaderLayout::RowAt(int y, int aColumnHeight, int aShownRows)
{
    if (y < 0 || aColumnHeight <= 0)
        return -1;
    // Band height 20: y 45 gives row 2, which is -1 when only 2 rows are shown.
    const int lRow = y / aColumnHeight;
    return lRow < aShownRows ? lRow : -1;
}

TkvListHeaderColumn* ListHeaderLayout::ColumnAt(int x, int aRow) const
{
    if (aRow < 0 || aRow >= RowCount() || FRows[aRow].isEmpty())
        return nullptr;
    // Widths 120 and 80: x 130 passes 120 and stops at 200, giving the second column; x 250 falls
    // through to the last column; a negative x gives the first.
    int lRight = 0;
    for (TkvListHeaderColumn* lColumn : FRows[aRow]) {
        lRight += lColumn->width;
        if (lRight > x)
            return lColumn;
    }
    return FRows[aRow].last();
}

TkvListHeaderColumn* ListHeaderLayout::EdgeAt(int x, int aRow) const
{
    if (aRow < 0 || aRow >= RowCount())
        return nullptr;
    // Later matches overwrite earlier ones. With widths 120 and 4 the edges lie at 120 and 124,
    // and x 122 picks the 4-pixel column. A missing row (-1 from RowAt) gives nullptr.
    TkvListHeaderColumn* lResult = nullptr;
    int lRight = 0;
    for (TkvListHeaderColumn* lColumn : FRows[aRow]) {
        lRight += lColumn->width;
        if (std::abs(lRight - x) <= kEdgeDistance)
            lResult = lColumn;
    }
    return lResult;
}

ListHeaderLayout::DropTarget ListHeaderLayout::DropTargetAt(int x, int aRow) const
{
    // An empty target (no column) makes MoveColumn start a new last row; RowAt gives -1 below the
    // shown rows.
    if (aRow < 0 || aRow >= RowCount() || FRows[aRow].isEmpty())
        return DropTarget{};
    int lLeft = 0;
    for (TkvListHeaderColumn* lColumn : FRows[aRow]) {
        // A width-120 column at left 0 takes x 30 before it and x 90 behind it. With width 1 the
        // left half is empty, so its pixel means behind.
        const int lMiddle = lLeft + lColumn->width / 2;
        if (x >= lLeft && x < lMiddle)
            return DropTarget{lColumn, true};
        if (x >= lMiddle && x < lLeft + lColumn->width)
            return DropTarget{lColumn, false};
        lLeft += lColumn->width;
    }
    // x to the right of the row, or a negative x, goes behind the last column.
    return DropTarget{FRows[aRow].last(), false};
}

void ListHeaderLayout::TakeOut(TkvListHeaderColumn* aColumn)
{
    // removeAll clears the column from every row, so it stands in at most one place after the
    // insert.
    for (TkvListHeaderRow& lRow : FRows)
        lRow.removeAll(aColumn);
}

void ListHeaderLayout::EnsureRows(int aCount)
{
    while (FRows.size() < aCount)
        FRows.append(TkvListHeaderRow());
}

void ListHeaderLayout::RemoveEmptyRows()
{
    FRows.removeIf([](const TkvListHeaderRow& aRow) { return aRow.isEmpty(); });
}

void ListHeaderLayout::MoveColumn(TkvListHeaderColumn* aColumn, const DropTarget& aTarget)
{
    if (aColumn == nullptr || aTarget.Column == aColumn)
        return;
    // Taken out first, so the target's index is looked up in the rows as they are after the
    // removal.
    TakeOut(aColumn);
    if (aTarget.Column == nullptr) {
        FRows.append(TkvListHeaderRow{aColumn});
    } else {
        for (TkvListHeaderRow& lRow : FRows) {
            const qsizetype lPos = lRow.indexOf(aTarget.Column);
            if (lPos >= 0)
                lRow.insert(aTarget.Before ? lPos : lPos + 1, aColumn);
        }
    }
    // The row the column came from may now be empty.
    RemoveEmptyRows();
}

QString ListHeaderLayout::LayoutText() const
{
    QString lText;
    for (const TkvListHeaderRow& lRow : FRows) {
        // Rows end in ';' with empty ones skipped, e.g. "1:120,2:80;3:200;".
        if (lRow.isEmpty())
            continue;
        QStringList lEntries;
        for (const TkvListHeaderColumn* lColumn : lRow)
            lEntries.append(QString::number(lColumn->DataIndex) + QLatin1Char(':')
                            + QString::number(lColumn->width));
        lText += lEntries.join(QLatin1Char(',')) + QLatin1Char(';');
    }
    return lText;
}

void ListHeaderLayout::ApplyLayoutText(const QString& aText)
{
    // Group g fills row g + 1, so row 0 keeps the columns the text does not name. The trailing ';'
    // gives an empty last group that adds nothing.
    const QStringList lGroups = aText.split(QLatin1Char(';'));
    for (qsizetype g = 0; g < lGroups.size(); ++g) {
        int lPlace = 0;
        for (const QString& lEntry : lGroups[g].split(QLatin1Char(','))) {
            const QStringList lParts = lEntry.split(QLatin1Char(':'));
            // Entries without both parts, or with an empty part, are skipped, as are DataIndexes
            // no column has.
            if (lParts.size() < 2 || lParts[0].isEmpty() || lParts[1].isEmpty())
                continue;
            TkvListHeaderColumn* lColumn = ColumnOfDataIndex(StrToIntOrZero(lParts[0]));
            if (lColumn == nullptr)
                continue;
            lColumn->width = std::max(kMinColumnWidth, StrToIntOrZero(lParts[1]));
            TakeOut(lColumn);
            // "1:120,2:80;3:200;" puts columns 1 and 2 into row 1 and column 3 into row 2. If row
            // 0 is then empty, its removal shifts them up to rows 0 and 1.
            EnsureRows(int(g) + 2);
            TkvListHeaderRow& lRow = FRows[g + 1];
            // lPlace counts accepted entries of the group, so named columns go to the front in
            // text order ahead of those already there. If row 1 held column 7, "1:120,2:80" gives
            // [1,2,7].
            lRow.insert(std::min<qsizetype>(lPlace, lRow.size()), lColumn);
            ++lPlace;
        }
    }
    RemoveEmptyRows();
}

// ---------------------------------------------------------------------------
// TkvListHeader

TkvListHeader::TkvListHeader(QWidget* aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("TkvListHeader"));
    setMouseTracking(true);
    // A font sized in pixels reports a point size of -1, so 8 points are assumed; 9 points give a
    // cell height of 22.
    const int lPoints = font().pointSize() > 0 ? font().pointSize() : 8;
    Fheadercolumnheight = lPoints * 2 + 4;
    // Forwards every sort change as the widget's own event, with the widget as sender.
    FSortCols.OnSortColChanged = [this] {
        if (OnSortColChanged)
            OnSortColChanged(this);
    };
    resize(30, HeaderHeight());
}

TkvListHeaderColumn* TkvListHeader::addColumndirect(const QString& aColumnText, int aDataIndex,
                                                    bool aRepaint, Qt::AlignmentFlag aAlign,
                                                    int aWidth, int aRow, int aPosition)
{
    TkvListHeaderColumn* lColumn =
        FLayout.AddColumn(aColumnText, aDataIndex, aAlign, aWidth, aRow, aPosition);
    // A column in a new row can change the header's height.
    SetHeight();
    if (aRepaint)
        update();
    return lColumn;
}

void TkvListHeader::SetColumName(int adataindex, const QString& aText)
{
    if (TkvListHeaderColumn* lColumn = FLayout.ColumnOfDataIndex(adataindex)) {
        lColumn->ColumnText = aText;
        update();
    }
}

int TkvListHeader::GetColWidthFromDataIndex(int adataindex) const
{
    const TkvListHeaderColumn* lColumn = FLayout.ColumnOfDataIndex(adataindex);
    return lColumn != nullptr ? lColumn->width : 10;
}

void TkvListHeader::SetColWidthFromDataIndex(int adataindex, int aColWidth)
{
    if (TkvListHeaderColumn* lColumn = FLayout.ColumnOfDataIndex(adataindex)) {
        // Unlike dragging, no minimum width is applied here and OnColSizePosChanged is not raised.
        lColumn->width = aColWidth;
        update();
    }
}

int TkvListHeader::HeaderRowCount() const
{
    const int lRows = FLayout.RowCount();
    // A single row is shown even when the last row is meant to be hidden.
    return !FLastRowVisible && lRows >= 2 ? lRows - 1 : lRows;
}

int TkvListHeader::HeaderColCountInRow(int aRow) const
{
    return aRow >= 0 && aRow < FLayout.RowCount() ? int(FLayout.Row(aRow).size()) : 0;
}

TkvListHeaderColumn* TkvListHeader::GetHeaderColumn(int aPosition, int aRow) const
{
    return FLayout.Column(aPosition, aRow);
}

bool TkvListHeader::PointerBelowRows() const
{
    // True while a column is being dragged below the shown rows, so HeaderHeight adds a row as the
    // drop area for a new last row.
    return FDragging && FMoveItem != nullptr && FResizeItem == nullptr
           && FLastMovePoint.y() >= 0 && GetHeaderRowFromMousepos(FLastMovePoint.y()) < 0;
}

int TkvListHeader::HeaderHeight() const
{
    const int lProduct =
        (HeaderRowCount() + (PointerBelowRows() ? 1 : 0)) * (Fheadercolumnheight - 1);
    // Neighbouring rows share one border pixel: 2 rows of height 22 give 2 × 21 + 1 = 43; no rows
    // give 4.
    return lProduct < 3 ? 4 : lProduct + 1;
}

void TkvListHeader::SetHeight()
{
    const int lHeight = FVisible ? HeaderHeight() : 0;
    if (height() != lHeight)
        resize(width(), lHeight);
}

int TkvListHeader::DataIndexFromMousePos(int x, int y) const
{
    // FhPaintoffset is minus the scroll position, so subtracting it turns control x into content
    // x: scroll 50 and x 10 give 60.
    const TkvListHeaderColumn* lColumn =
        FLayout.ColumnAt(x - FhPaintoffset, GetHeaderRowFromMousepos(y));
    return lColumn != nullptr ? lColumn->DataIndex : -1;
}

int TkvListHeader::GetHeaderRowFromMousepos(int y) const
{
    // Rows hidden through LastRowVisible give -1, like points below the header.
    return ListHeaderLayout::RowAt(y, Fheadercolumnheight, HeaderRowCount());
}

void TkvListHeader::ClearDragState()
{
    // These pointers point into the layout and must be dropped before its columns are destroyed or
    // its rows rebuilt.
    FResizeItem = nullptr;
    FMoveItem = nullptr;
    FInsertBeforeItem = nullptr;
    FInsertBehindItem = nullptr;
    FDragging = false;
}

void TkvListHeader::ClearAllColumns()
{
    ClearDragState();
    FLayout.ClearAllColumns();
    SetHeight();
    update();
}

void TkvListHeader::ClearRows()
{
    ClearDragState();
    FLayout.ClearRows();
    SetHeight();
    update();
}

void TkvListHeader::SetSortEnabled(bool aValue)
{
    // Column 0 stands for no sorting: disabling puts it first, and enabling while it is first puts
    // column 1 first.
    fSortEnabled = aValue;
    if (!aValue)
        SetSortIndex(0);
    else if (FSortCols.FirstSortCol() == 0)
        SetSortIndex(1);
}

int TkvListHeader::SortIndex() const
{
    return fSortEnabled ? FSortCols.FirstSortCol() : 0;
}

void TkvListHeader::SetSortIndex(int aValue)
{
    // An out-of-range value changes nothing in FSortCols, but the header still repaints.
    FSortCols.SetFirstSortCol(aValue);
    update();
}

void TkvListHeader::SetLastRowVisible(bool aValue)
{
    FLastRowVisible = aValue;
    SetHeight();
    update();
}

void TkvListHeader::SetHeaderColumnHeight(int aValue)
{
    Fheadercolumnheight = aValue;
    SetHeight();
    update();
}

void TkvListHeader::SetHeaderVisible(bool aValue)
{
    FVisible = aValue;
    SetHeight();
    update();
}

void TkvListHeader::SethScrolloffset(int aValue)
{
    // Scroll position 50 makes the columns start 50 pixels left of the control.
    FhPaintoffset = -aValue;
    update();
}

QString TkvListHeader::INIstring() const
{
    const int lSortIndex = SortIndex();
    // E.g. "1:120,2:80;3:200;$2$d".
    return FLayout.LayoutText() + QLatin1Char('$') + QString::number(lSortIndex)
           + QLatin1Char('$') + FSortCols.GetSortTypeAsString(lSortIndex);
}

void TkvListHeader::SetINIstring(const QString& aText)
{
    ClearDragState();
    // With a '$', tokens 1, 2 and 3 are read as rows, sort column and direction; without one the
    // whole text is the rows part.
    const bool lHasSort = aText.contains(QLatin1Char('$'));
    const QString lSeparator = QStringLiteral("$");
    FLayout.ApplyLayoutText(lHasSort ? GetStringToken(aText, lSeparator, 1) : aText);
    SetHeight();
    update();
    if (lHasSort) {
        const int lSortIndex = StrToIntOrZero(GetStringToken(aText, lSeparator, 2));
        // The column is made first before its direction is set, because the direction is stored
        // per column.
        SetSortIndex(lSortIndex);
        FSortCols.SetSortTypeAsString(lSortIndex, GetStringToken(aText, lSeparator, 3));
    }
    // Raised even when the text changed nothing.
    ColSizePosChanged();
}

void TkvListHeader::ColSizePosChanged()
{
    if (OnColSizePosChanged)
        OnColSizePosChanged(this);
}

void TkvListHeader::mousePressEvent(QMouseEvent* aEvent)
{
    QWidget* lParent = parentWidget();
    // A click on the header moves focus to the parent list when that list takes focus.
    if (lParent != nullptr && lParent->focusPolicy() != Qt::NoFocus && !lParent->hasFocus())
        lParent->setFocus(Qt::MouseFocusReason);
    const QPoint lPos = aEvent->position().toPoint();
    // Each press starts from clean drag state, so nothing from a previous press carries over.
    ClearDragState();
    if (lPos.y() < HeaderHeight()) {
        const int lRow = GetHeaderRowFromMousepos(lPos.y());
        const int x = lPos.x() - FhPaintoffset;
        // Both may be set. Near an edge the resize wins: move handling and click sorting both
        // require FResizeItem to be null.
        FResizeItem = FLayout.EdgeAt(x, lRow);
        FMoveItem = FLayout.ColumnAt(x, lRow);
        // All three points are kept in content coordinates.
        FMouseDownPoint = QPoint(x, lPos.y());
        FResizePoint = FMouseDownPoint;
        FLastMovePoint = FMouseDownPoint;
    }
    aEvent->accept();
}

void TkvListHeader::mouseMoveEvent(QMouseEvent* aEvent)
{
    const QPoint lPos = aEvent->position().toPoint();
    const int x = lPos.x() - FhPaintoffset;
    if (FResizeItem != nullptr && aEvent->buttons() != Qt::NoButton) {
        // Width 120 and a move of 15 pixels right give 135; moving left never goes below 4.
        // FResizePoint moves along so each event adds only its own delta.
        FResizeItem->width = std::max(kMinColumnWidth, FResizeItem->width + x - FResizePoint.x());
        FResizePoint = QPoint(x, lPos.y());
        update();
        ColSizePosChanged();
    } else if (aEvent->buttons() == Qt::NoButton || FMoveItem == nullptr) {
        const bool lOnEdge = FLayout.EdgeAt(x, GetHeaderRowFromMousepos(lPos.y())) != nullptr;
        setCursor(lOnEdge ? Qt::SplitHCursor : Qt::ArrowCursor);
    } else {
        FDragging = true;
        FLastMovePoint = QPoint(x, lPos.y());
        const ListHeaderLayout::DropTarget lTarget =
            FLayout.DropTargetAt(x, GetHeaderRowFromMousepos(std::max(0, lPos.y())));
        FInsertBeforeItem = lTarget.Before ? lTarget.Column : nullptr;
        FInsertBehindItem = lTarget.Before ? nullptr : lTarget.Column;
        // Grows the header by a row while the pointer is below the rows, and shrinks it back when
        // it returns.
        SetHeight();
        update();
    }
    aEvent->accept();
}

void TkvListHeader::mouseReleaseEvent(QMouseEvent* aEvent)
{
    const QPoint lPos = aEvent->position().toPoint();
    const int x = lPos.x() - FhPaintoffset;
    // Press and release within 5 pixels on both axes count as a click, even if the column was
    // dragged in between.
    if (FMoveItem != nullptr && FResizeItem == nullptr) {
        if (std::abs(x - FMouseDownPoint.x()) <= kClickDistance
            && std::abs(lPos.y() - FMouseDownPoint.y()) <= kClickDistance) {
            if (fSortEnabled) {
                const int lDataIndex = FMoveItem->DataIndex;
                // Clicking the sorted column reverses its direction; another column becomes first
                // and keeps its stored direction.
                if (lDataIndex == SortIndex())
                    FSortCols.SetSortType(lDataIndex, FSortCols.ReverseSortType(lDataIndex));
                else
                    SetSortIndex(lDataIndex);
            }
        } else {
            const int lRow = GetHeaderRowFromMousepos(std::max(0, lPos.y()));
            // A drop below the rows gives an empty target, which puts the column into a new last
            // row.
            FLayout.MoveColumn(FMoveItem, FLayout.DropTargetAt(x, lRow));
            ColSizePosChanged();
        }
    }
    // Clearing the drag state drops the extra drop row, which SetHeight then takes away.
    ClearDragState();
    SetHeight();
    update();
    aEvent->accept();
}

void TkvListHeader::paintEvent(QPaintEvent* aEvent)
{
    QPainter lPainter(this);
    const QColor lFace = palette().color(QPalette::Button);
    const QColor lNavy(0, 0, 128);
    lPainter.fillRect(rect(), lFace);
    if (height() > 1) {
        lPainter.setPen(lNavy);
        lPainter.drawLine(0, 0, 0, height() - 1);
    }
    QFont lBold = font();
    lBold.setBold(true);
    // Both measures are built once per paint, not per cell.
    const TextMeasure lMeasure = MarkerTextMeasure(font(), QString());
    const TextMeasure lBoldMeasure = MarkerTextMeasure(lBold, QString());
    const int lColumnHeight = Fheadercolumnheight;
    const int lSortIndex = SortIndex();
    for (int r = 0; r < HeaderRowCount(); ++r) {
        // Rows step by one pixel less than their height, matching HeaderHeight.
        const int y = r * (lColumnHeight - 1);
        int x = FhPaintoffset;
        for (const TkvListHeaderColumn* lColumn : FLayout.Row(r)) {
            const int w = lColumn->width;
            // One pixel wider than the column, so neighbouring cells share their border line.
            const QRect lCell(x, y, w + 1, lColumnHeight);
            x += w;
            // x advances before cells outside the repaint area are skipped, so the cells after
            // them keep their place.
            if (!lCell.intersects(aEvent->rect()))
                continue;
            lPainter.setPen(Qt::black);
            lPainter.setBrush(lFace);
            lPainter.drawRect(lCell.adjusted(0, 0, -1, -1));
            lPainter.setBrush(Qt::NoBrush);
            const bool lSorted = fSortEnabled && lColumn->DataIndex == lSortIndex;
            QString lText = lColumn->ColumnText;
            if (lSorted)
                lText = (FSortCols.GetSortType(lSortIndex) == lhup ? QStringLiteral("\u25B2 ")
                                                                   : QStringLiteral("\u25BC "))
                        + lText;
            lPainter.setFont(lSorted ? lBold : font());
            // Fitted to the width less 4 pixels, measured with the font the text is drawn in; the
            // sorted column draws in bold with a triangle first.
            lText = FitTextToWidth(lText, w - 4, lSorted ? lBoldMeasure : lMeasure);
            const QRect lTextRect = lCell.adjusted(3, 3, -3, 0);
            lPainter.drawText(lTextRect,
                              int(lColumn->align == Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft)
                                  | Qt::AlignTop,
                              lText);
            DrawEdge3D(lPainter, lCell.adjusted(1, 1, -2, -2), false);
            lPainter.setPen(QPen(lNavy, 1));
            // A two-pixel navy bar marks the drop side: inside the left edge for before, inside
            // the right edge for behind.
            if (lColumn == FInsertBeforeItem) {
                lPainter.drawLine(lCell.left() + 1, lCell.top(), lCell.left() + 1, lCell.bottom());
                lPainter.drawLine(lCell.left() + 2, lCell.top(), lCell.left() + 2, lCell.bottom());
            }
            if (lColumn == FInsertBehindItem) {
                lPainter.drawLine(lCell.right() - 1, lCell.top(), lCell.right() - 1, lCell.bottom());
                lPainter.drawLine(lCell.right() - 2, lCell.top(), lCell.right() - 2, lCell.bottom());
            }
        }
    }
}
