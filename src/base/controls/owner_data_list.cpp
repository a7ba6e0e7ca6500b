/*
 * Implements an owner-data list view on QAbstractScrollArea. Rows are not stored: count, column
 * names, cell texts and cell colours come from callbacks, and selection and check marks go to
 * Onselected or OnChecked when set, or to local arrays otherwise, with row numbers mapped through
 * DataRowOf. A TkvListHeader child lays out the columns, possibly in several header rows, and each
 * list row is as tall as all header rows together. The vertical scroll bar's value is the top row
 * index, while the horizontal one counts pixels and is mirrored into the header offset. Mouse and
 * key handlers move fLocalItemIndex and a pending range FInvertSelectBegin/End, which paintEvent
 * previews and a mouse release applies by inverting.
 */
#include "base/controls/owner_data_list.h"

#include "base/colors.h"
#include "base/controls/list_geometry.h"
#include "base/controls/list_procs.h"
#include "base/debug_log.h"
#include "base/string_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace {

// Upper limit on how many data indices CreateColnames asks OnGetColNames for.
constexpr int kMaxColumns = 1000;

const QColor& Navy()
{
    static const QColor lNavy(0, 0, 128);
    return lNavy;
}

// An index outside the vector yields the default, so columns never set are visible and show data
// but are not checkable.
bool GetFlag(const std::vector<bool>& aFlags, int aIndex, bool aDefault)
{
    return aIndex >= 0 && aIndex < int(aFlags.size()) ? aFlags[aIndex] : aDefault;
}

// Growing fills new entries with the default, so untouched indices keep reading it. Negative
// indices are ignored.
void SetFlag(std::vector<bool>& aFlags, int aIndex, bool aValue, bool aDefault)
{
    if (aIndex < 0)
        return;
    if (aIndex >= int(aFlags.size()))
        aFlags.resize(aIndex + 1, aDefault);
    aFlags[aIndex] = aValue;
}

bool StartsWithAscii(const QString& aText, const QString& aStart)
{
    // Compares only the leading part of aText that is as long as aStart.
    return aText.size() >= aStart.size() && SameTextAscii(aText.left(aStart.size()), aStart);
}

// Raises the selection-count event once for a batch of changes.
class SelcountBatch {
public:
    // Switches the selection-count event off for its scope and restores the earlier value. Nested
    // batches therefore stay silent until the outermost ends, and callers raise SelcountChanged
    // once themselves where needed.
    explicit SelcountBatch(bool& aEnabled) : FEnabled(aEnabled), FOld(aEnabled) { aEnabled = false; }
    ~SelcountBatch() { FEnabled = FOld; }
    SelcountBatch(const SelcountBatch&) = delete;
    SelcountBatch& operator=(const SelcountBatch&) = delete;

private:
    bool& FEnabled;
    bool FOld;
};

// Serves both as a test for a navigation key and as its translation.
std::optional<ListKey> NavigationKeyOf(int aKey)
{
    switch (aKey) {
    case Qt::Key_Up:
        return ListKey::Up;
    case Qt::Key_Down:
        return ListKey::Down;
    case Qt::Key_PageUp:
        return ListKey::PageUp;
    case Qt::Key_PageDown:
        return ListKey::PageDown;
    case Qt::Key_Home:
        return ListKey::Home;
    case Qt::Key_End:
        return ListKey::End;
    default:
        return std::nullopt;
    }
}

} // namespace

TkvListCustom::TkvListCustom(QWidget* aParent)
    : QAbstractScrollArea(aParent), fHeader(new TkvListHeader(this))
{
    setObjectName(QStringLiteral("TkvListCustom"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With tracking off, mouseMoveEvent arrives only while a button is held.
    viewport()->setMouseTracking(false);
    fHeader->OnColSizePosChanged = [this](QObject*) { HeaderLayoutChanged(); };
    fHeader->OnSortColChanged = [this](QObject*) { SortColChanged(); };
    // Sizes header, viewport margins and scroll bars for the empty list.
    UpdateLayout();
}

// ---------------------------------------------------------------------------
// Rows and columns

int TkvListCustom::ItemCount()
{
    // Column names are created lazily on the first count query once OnGetColNames is set, and
    // sorting then defaults to data index 1 if none was chosen.
    if (!ColnamesCreated && OnGetColNames) {
        CreateColnames();
        if (SortIndex() < 1)
            SetSortIndex(1);
    }
    // The callback receives the current count and may change it; SetItemCount runs only on a real
    // change. This also happens from paintEvent, where SetItemCount schedules another repaint.
    if (OnGetItemCount) {
        int lCount = fItemCount;
        OnGetItemCount(this, lCount);
        if (lCount != fItemCount)
            SetItemCount(lCount);
    }
    return fItemCount;
}

void TkvListCustom::SetItemCount(int aValue)
{
    // Negative counts become 0, and the top row is recomputed so that it still fits the new count.
    fItemCount = std::max(0, aValue);
    UpdateScrollBars();
    SetTopRow(ListTopRowForCount(TopRow(), WindowRowCount(), fItemCount));
    viewport()->update();
}

void TkvListCustom::CreateColnames()
{
    if (!OnGetColNames)
        return;
    ColnamesCreated = true;
    fHeader->ClearAllColumns();
    // Data indices are 1-based. A positive FMaxRows lowers the limit, e.g. 5 asks indices 1 to 5.
    // The loop stops at the first empty name.
    const int lLimit = FMaxRows > 0 ? std::min(FMaxRows, kMaxColumns) : kMaxColumns;
    for (int lDataIndex = 1; lDataIndex <= lLimit; ++lDataIndex) {
        QString lName;
        int lWidth = 50;
        Qt::AlignmentFlag lAlign = Qt::AlignLeft;
        OnGetColNames(this, lDataIndex, lName, lWidth, lAlign);
        if (lName.isEmpty())
            break;
        // Hidden columns are still asked, so data indices stay stable, but they get no header
        // column.
        if (GetColVisible(lDataIndex))
            fHeader->addColumndirect(lName, lDataIndex, false, lAlign, lWidth, 0, -1);
    }
    UpdateLayout();
    RefreshColnames();
}

void TkvListCustom::RefreshColnames()
{
    if (!OnGetColNames)
        return;
    // Only names are refreshed here; width and alignment from the callback are ignored.
    for (int lDataIndex = 1; lDataIndex <= ColCount(); ++lDataIndex) {
        QString lName;
        int lWidth = 50;
        Qt::AlignmentFlag lAlign = Qt::AlignLeft;
        OnGetColNames(this, lDataIndex, lName, lWidth, lAlign);
        fHeader->SetColumName(lDataIndex, lName);
    }
}

bool TkvListCustom::GetColVisible(int aIndex) const
{
    return GetFlag(fColVisible, aIndex, true);
}

void TkvListCustom::SetColVisible(int aIndex, bool aValue)
{
    SetFlag(fColVisible, aIndex, aValue, true);
}

bool TkvListCustom::GetColShowData(int aIndex) const
{
    return GetFlag(fColShowData, aIndex, true);
}

void TkvListCustom::SetColShowData(int aIndex, bool aValue)
{
    SetFlag(fColShowData, aIndex, aValue, true);
    viewport()->update();
}

bool TkvListCustom::GetColCheckable(int aIndex) const
{
    return GetFlag(fColCheckable, aIndex, false);
}

void TkvListCustom::SetColCheckable(int aIndex, bool aValue)
{
    SetFlag(fColCheckable, aIndex, aValue, false);
    viewport()->update();
}

void TkvListCustom::OptimiseColwidth(int aAddToWidth)
{
    const int lCount = ItemCount();
    if (lCount == 0)
        return;
    const QFontMetrics lMetrics(font());
    // Each column becomes its widest cell text plus aAddToWidth plus 10 pixels. This calls
    // OnGetItemData once per row per column.
    for (const auto& lColumn : fHeader->Columns().AllColumns()) {
        int lWidest = 0;
        for (int lRow = 0; lRow < lCount; ++lRow) {
            QString lText;
            TkvListDataType lType = cdtString;
            GetItemData(lText, lType, lColumn->DataIndex - 1, lRow);
            lWidest = std::max(lWidest, lMetrics.horizontalAdvance(lText));
        }
        lColumn->width = lWidest + aAddToWidth + 10;
    }
    // Fitted texts are cached by width, so the cache is dropped before the new widths take effect.
    fResizeTextDict.clear();
    HeaderLayoutChanged();
}

QString TkvListCustom::IniHeaderData() const
{
    return fHeader->INIstring();
}

void TkvListCustom::SetIniHeaderData(const QString& aText)
{
    // The column set must exist before the stored layout is applied to it.
    if (!ColnamesCreated)
        CreateColnames();
    fHeader->SetINIstring(aText);
    UpdateLayout();
}

QString TkvListCustom::DatumFormatOhneJahr() const
{
    QString lFormat = FDatumFormat;
    // Drops the year letters and then any leading or trailing '.' and ':'. Example: "dd.MM.yyyy"
    // becomes "dd.MM." and then "dd.MM".
    lFormat.remove(QLatin1Char('y'), Qt::CaseInsensitive);
    const auto lTrimmable = [](QChar aChar) {
        return aChar == QLatin1Char('.') || aChar == QLatin1Char(':');
    };
    while (!lFormat.isEmpty() && lTrimmable(lFormat.front()))
        lFormat.remove(0, 1);
    while (!lFormat.isEmpty() && lTrimmable(lFormat.back()))
        lFormat.chop(1);
    return lFormat;
}

// ---------------------------------------------------------------------------
// Current row and selection

int TkvListCustom::CurrentRow()
{
    // Capped at the last row so a shrunken list never reports a row past its end; with no items it
    // gives -1.
    return std::min(fLocalItemIndex, ItemCount() - 1);
}

void TkvListCustom::SetCurrentRow(int aRow)
{
    // -1 means no current row. In single-select the selection and the pending range are dropped.
    const int lRow = std::clamp(aRow, -1, ItemCount() - 1);
    if (!FMultiselect) {
        UnselectAll(false);
        FInvertSelectBegin = -1;
        FInvertSelectEnd = -1;
    }
    fLocalItemIndex = lRow;
    SetTopRow(ListTopRowForItemindex(lRow, TopRow(), WindowRowCount()));
    viewport()->update();
}

int TkvListCustom::Itemindex()
{
    return CurrentRow();
}

void TkvListCustom::SetItemindex(int aValue)
{
    SetCurrentRow(aValue);
}

void TkvListCustom::MoveItemindex(int aDelta)
{
    SetCurrentRow(CurrentRow() + aDelta);
}

void TkvListCustom::SelectFirstItemindex()
{
    if (ItemCount() > 0)
        SetCurrentRow(0);
}

void TkvListCustom::SelectLastItemindex()
{
    if (ItemCount() > 0)
        SetCurrentRow(ItemCount() - 1);
}

bool TkvListCustom::IsFirstItem()
{
    return Itemindex() == 0;
}

bool TkvListCustom::IsLastItem()
{
    // With no items Itemindex is -1, so -1+1 == 0 makes this true.
    return Itemindex() + 1 == ItemCount();
}

void TkvListCustom::SelcountChanged()
{
    if (FEnableSelCountChange && OnSelcountChange)
        OnSelcountChange(this);
}

void TkvListCustom::SelectStore(bool& aValue, int aRow, bool aStore)
{
    // In single-select mode, or for rows out of range, reads yield false and stores are ignored.
    if (!FMultiselect || aRow < 0 || aRow >= fItemCount) {
        if (!aStore)
            aValue = false;
        return;
    }
    const int lDataRow = DataRowOf(aRow);
    if (Onselected) {
        Onselected(this, aValue, lDataRow, aStore);
    } else if (aStore) {
        if (lDataRow >= int(fLocalSelectedArray.size()))
            fLocalSelectedArray.resize((lDataRow / 10 + 1) * 10, false);
        fLocalSelectedArray[lDataRow] = aValue;
    } else {
        aValue = GetFlag(fLocalSelectedArray, lDataRow, false);
    }
    // Each store reports the selection count unless a SelcountBatch is active.
    if (aStore)
        SelcountChanged();
}

void TkvListCustom::CheckStore(bool& aValue, int aCol, bool aStore, int aRow)
{
    if (aRow < 0 || aRow >= fItemCount || aCol < 0 || aCol >= ColCount()) {
        if (!aStore)
            aValue = false;
        return;
    }
    const int lDataRow = DataRowOf(aRow);
    if (OnChecked)
        OnChecked(this, aValue, aCol, lDataRow, aStore);
    else if (aStore)
        fLocalCheckedItems.SetValue(aCol, lDataRow, aValue ? 1 : 0);
    else
        aValue = fLocalCheckedItems.HasValue(aCol, lDataRow)
                 && fLocalCheckedItems.GetValue(aCol, lDataRow) == 1;
    if (aStore)
        SelcountChanged();
}

bool TkvListCustom::RowSelected(int aRow)
{
    bool lValue = false;
    SelectStore(lValue, aRow, false);
    return lValue;
}

void TkvListCustom::SetRowSelected(int aRow, bool aValue)
{
    SelectStore(aValue, aRow, true);
    viewport()->update();
}

bool TkvListCustom::CellChecked(int aCol, int aRow)
{
    bool lValue = false;
    CheckStore(lValue, aCol, false, aRow);
    return lValue;
}

void TkvListCustom::SetCellChecked(int aCol, int aRow, bool aValue)
{
    CheckStore(aValue, aCol, true, aRow);
    viewport()->update();
}

void TkvListCustom::StoreSelection(int aCount, bool aValue)
{
    SelcountBatch lBatch(FEnableSelCountChange);
    // Stores rows from 0 up to the smaller of aCount and the item count, so SelectXItems selects
    // the first aItemCount rows.
    for (int lRow = 0; lRow < std::min(aCount, fItemCount); ++lRow) {
        bool lValue = aValue;
        SelectStore(lValue, lRow, true);
    }
}

void TkvListCustom::ClearSelection()
{
    // The local array is simply emptied. With Onselected every row is stored as false one by one,
    // which SelectStore honours only in multi-select.
    fLocalSelectedArray.clear();
    if (Onselected && FMultiselect)
        StoreSelection(fItemCount, false);
}

void TkvListCustom::SelectionChanged(bool aDoClick)
{
    SelcountChanged();
    viewport()->update();
    if (aDoClick)
        Click();
}

void TkvListCustom::UnselectAll(bool aDoClick)
{
    ClearSelection();
    SelectionChanged(aDoClick);
}

void TkvListCustom::SelectAll(bool aDoClick)
{
    StoreSelection(fItemCount, true);
    SelectionChanged(aDoClick);
}

void TkvListCustom::SelectXItems(int aItemCount, bool aDoClick)
{
    ClearSelection();
    StoreSelection(aItemCount, true);
    SelectionChanged(aDoClick);
}

int TkvListCustom::Selcount()
{
    // Queries every row, so the cost grows with the item count.
    const int lCount = ItemCount();
    int lSelected = 0;
    for (int lRow = 0; lRow < lCount; ++lRow)
        if (RowSelected(lRow))
            ++lSelected;
    return lSelected;
}

int TkvListCustom::TopRow() const
{
    return verticalScrollBar()->value();
}

void TkvListCustom::SetTopRow(int aRow)
{
    // The top row stays within 0 to count-1, so the last row can scroll to the top.
    verticalScrollBar()->setValue(std::clamp(aRow, 0, std::max(0, fItemCount - 1)));
}

int TkvListCustom::RowHeight() const
{
    // Adjacent header rows share a one-pixel line: 2 header rows of height 20 give 2*19+1 = 39.
    // The height never drops below 4.
    return fHeader->HeaderRowCount() * (fHeader->HeaderColumnHeight() - 1) + 1 < 4
               ? 4
               : fHeader->HeaderRowCount() * (fHeader->HeaderColumnHeight() - 1) + 1;
}

int TkvListCustom::HeaderAreaHeight() const
{
    return fHeader->HeaderVisible() ? fHeader->HeaderHeight() : 0;
}

int TkvListCustom::WindowRowCount() const
{
    // Space for rows: widget height minus both frames, the header and a shown horizontal bar.
    int lHeight = height() - 2 * frameWidth() - HeaderAreaHeight();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        lHeight -= horizontalScrollBar()->sizeHint().height();
    return ListWindowRowCount(lHeight, RowHeight());
}

int TkvListCustom::RowAtPoint(const QPoint& aPoint)
{
    return ListRowAt(aPoint.y(), RowHeight(), TopRow(), ItemCount());
}

int TkvListCustom::DataColumnAtPoint(const QPoint& aPoint) const
{
    if (aPoint.y() < 0)
        return -1;
    // The offset within the row picks the header row, so stacked header layouts resolve to the
    // right column. The result is a 0-based data column, or -1.
    const int lInRow = aPoint.y() % RowHeight();
    const int lDataIndex = fHeader->DataIndexFromMousePos(aPoint.x(), lInRow);
    return lDataIndex > 0 ? lDataIndex - 1 : -1;
}

QRect TkvListCustom::CellRect(int aDataColumn, int aRow) const
{
    const ListHeaderLayout& lLayout = fHeader->Columns();
    const TkvListHeaderColumn* lColumn = lLayout.ColumnOfDataIndex(aDataColumn + 1);
    // A column that is hidden or not placed in any header row has no cell rectangle.
    if (lColumn == nullptr || lLayout.RowOf(lColumn) < 0)
        return QRect();
    const int lHeaderRow = lLayout.RowOf(lColumn);
    // Viewport coordinates: the row's offset from the top row plus the offset of the column's
    // header row.
    const int y = (aRow - TopRow()) * RowHeight()
                  + lHeaderRow * (fHeader->HeaderColumnHeight() - 1);
    const int x = lLayout.ColumnLeft(lColumn) - horizontalScrollBar()->value();
    return QRect(x, y, lColumn->width, fHeader->HeaderColumnHeight());
}

// ---------------------------------------------------------------------------
// Properties

void TkvListCustom::SetMultiselect(bool aValue)
{
    FMultiselect = aValue;
    viewport()->update();
}

void TkvListCustom::SethighlightText(const QString& aValue)
{
    FhighlightText = aValue;
    fResizeTextDict.clear();
    viewport()->update();
}

void TkvListCustom::SetVisibleHeader(bool aValue)
{
    fHeader->SetHeaderVisible(aValue);
    UpdateLayout();
}

void TkvListCustom::SetRowColor1(const QColor& aValue)
{
    fRowColor1 = aValue;
    viewport()->update();
}

void TkvListCustom::SetRowColor2(const QColor& aValue)
{
    fRowColor2 = aValue;
    viewport()->update();
}

int TkvListCustom::FontSize() const
{
    return font().pointSize();
}

void TkvListCustom::SetFontSize(int aValue)
{
    QFont lFont = font();
    lFont.setPointSize(aValue);
    setFont(lFont);
    fHeader->setFont(lFont);
    // Column height follows the point size: 10 pt gives 24 pixels.
    fHeader->SetHeaderColumnHeight(aValue * 2 + 4);
    fResizeTextDict.clear();
    UpdateLayout();
}

int TkvListCustom::SortIndex() const
{
    return fHeader->SortIndex();
}

void TkvListCustom::SetSortIndex(int aValue)
{
    fHeader->SetSortIndex(aValue);
}

void TkvListCustom::SetSortType(TLhSortType aValue)
{
    // The sort type applies to the current sort column.
    fHeader->SortCols().SetSortType(SortIndex(), aValue);
}

// ---------------------------------------------------------------------------
// Owner's data

void TkvListCustom::OwnerItemData(QString& aDataString, TkvListDataType& aDataType, int aCol,
                                  int aDataRow)
{
    if (OnGetItemData)
        OnGetItemData(this, aDataString, aDataType, aCol, aDataRow);
}

void TkvListCustom::GetItemData(QString& aDataString, TkvListDataType& aDataType, int aCol,
                                int aRow)
{
    OwnerItemData(aDataString, aDataType, aCol, DataRowOf(aRow));
}

void TkvListCustom::GetItemBgColor(QColor& aColor, int aCol, int aRow)
{
    if (OnGetItemBgColor)
        OnGetItemBgColor(this, aColor, aCol, DataRowOf(aRow));
}

// ---------------------------------------------------------------------------
// Layout and scroll bars

void TkvListCustom::UpdateLayout()
{
    fHeader->SetHeight();
    const int lHeaderHeight = HeaderAreaHeight();
    setViewportMargins(0, lHeaderHeight, 0, 0);
    fHeader->setGeometry(frameWidth(), frameWidth(), std::max(0, width() - 2 * frameWidth()),
                         lHeaderHeight);
    UpdateScrollBars();
    viewport()->update();
}

void TkvListCustom::UpdateScrollBars()
{
    const int lAreaWidth = width() - 2 * frameWidth();
    const int lWidest = fHeader->MaxHeaderRowWidth();
    QScrollBar* lHorizontal = horizontalScrollBar();
    QScrollBar* lVertical = verticalScrollBar();
    // The horizontal bar appears once the widest header row is at least as wide as the list area.
    const bool lHorizontalShown = lWidest > 0 && lWidest >= lAreaWidth;
    setHorizontalScrollBarPolicy(lHorizontalShown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    const int lRows = WindowRowCount();
    const bool lVerticalShown = fItemCount > 0 && fItemCount >= lRows;
    setVerticalScrollBarPolicy(lVerticalShown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The range runs to count-1 so the last row can become the top row. A page is two rows short
    // of the window, e.g. 18 for 20 visible rows.
    lVertical->setRange(0, std::max(0, fItemCount - 1));
    lVertical->setPageStep(std::max(1, lRows - 2));
    lVertical->setSingleStep(1);

    if (lHorizontalShown) {
        // The page is the area minus a shown vertical bar. Example: widest 800, area 500, bar 15
        // gives a page of 485 and a range of 315.
        const int lPage =
            std::max(1, lAreaWidth - (lVerticalShown ? lVertical->sizeHint().width() : 0));
        lHorizontal->setRange(0, std::max(0, lWidest - lPage));
        lHorizontal->setPageStep(lPage);
        lHorizontal->setSingleStep(10);
    } else {
        lHorizontal->setRange(0, 0);
        // Without horizontal scrolling the header offset returns to 0.
        fHeader->SethScrolloffset(0);
    }
}

void TkvListCustom::HeaderLayoutChanged()
{
    fResizeTextDict.clear();
    UpdateLayout();
    if (OnColSizePosChanged)
        OnColSizePosChanged(this);
}

void TkvListCustom::resizeEvent(QResizeEvent* aEvent)
{
    QAbstractScrollArea::resizeEvent(aEvent);
    UpdateLayout();
}

void TkvListCustom::scrollContentsBy(int, int)
{
    // The deltas are ignored: the header offset is copied from the bar, and the whole viewport
    // repaints because painting reads the bar values directly.
    fHeader->SethScrolloffset(horizontalScrollBar()->value());
    viewport()->update();
}

// ---------------------------------------------------------------------------
// Mouse

void TkvListCustom::Click()
{
    if (OnClick)
        OnClick(this);
}

void TkvListCustom::mousePressEvent(QMouseEvent* aEvent)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint lPos = aEvent->position().toPoint();
    const Qt::MouseButton lButton = aEvent->button();
    FMouseDownButton = lButton;
    const int lRow = RowAtPoint(lPos);
    // A right click acts like a left click only in single-select, so in multi-select it leaves the
    // selection as it is.
    if ((lButton == Qt::LeftButton || (lButton == Qt::RightButton && !FMultiselect)) && lRow >= 0) {
        const int lCol = DataColumnAtPoint(lPos);
        // A click in a checkable column toggles the mark and does not move the current row.
        if (lCol >= 0 && GetColCheckable(lCol)) {
            SetCellChecked(lCol, lRow, !CellChecked(lCol, lRow));
        } else {
            // Extended select without Shift starts afresh; plain multi-select keeps the existing
            // selection and later inverts the range.
            if (!FMultiselect
                || (FExtendedSelect && !aEvent->modifiers().testFlag(Qt::ShiftModifier)))
                UnselectAll(false);
            fLocalItemIndex = lRow;
            // The pending range starts at the clicked row and is applied on release.
            FInvertSelectBegin = lRow;
            FInvertSelectEnd = lRow;
            FMouseIsDown = true;
            fMouseDownPos = lPos;
        }
    }
    viewport()->update();
    aEvent->accept();
}

void TkvListCustom::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!FMouseIsDown || !aEvent->buttons().testFlag(Qt::LeftButton))
        return;
    const int lRow = RowAtPoint(aEvent->position().toPoint());
    if (lRow < 0)
        return;
    fLocalItemIndex = lRow;
    FInvertSelectEnd = lRow;
    // In single-select the range shrinks to the row under the mouse.
    if (!FMultiselect)
        FInvertSelectBegin = lRow;
    viewport()->update();
}

void TkvListCustom::mouseReleaseEvent(QMouseEvent* aEvent)
{
    // Each row in the range is inverted, so dragging over selected rows unselects them. The batch
    // keeps this to one count event.
    if (FMouseIsDown && aEvent->button() == Qt::LeftButton && FInvertSelectBegin >= 0) {
        {
            SelcountBatch lBatch(FEnableSelCountChange);
            const int lFrom = std::min(FInvertSelectBegin, FInvertSelectEnd);
            const int lTo = std::max(FInvertSelectBegin, FInvertSelectEnd);
            for (int lRow = lFrom; lRow <= lTo; ++lRow)
                SetRowSelected(lRow, !RowSelected(lRow));
        }
        SelcountChanged();
    }
    FMouseIsDown = false;
    FInvertSelectBegin = -1;
    FInvertSelectEnd = -1;
    viewport()->update();
    // Click is raised once for any press that reached this widget.
    const bool lPressed = FMouseDownButton != Qt::NoButton;
    FMouseDownButton = Qt::NoButton;
    aEvent->accept();
    if (lPressed)
        Click();
}

void TkvListCustom::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    // Cancelling the range here keeps the release after a double click from inverting rows again.
    FMouseIsDown = false;
    FInvertSelectBegin = -1;
    FInvertSelectEnd = -1;
    viewport()->update();
    aEvent->accept();
    if (OnDblClick)
        OnDblClick(this);
}

void TkvListCustom::wheelEvent(QWheelEvent* aEvent)
{
    const int lCount = ItemCount();
    // 120 units per notch give 4 rows; a notch towards the user (-120) moves the top down by 4.
    const int lRows = -(aEvent->angleDelta().y() / 30);
    SetTopRow(std::clamp(TopRow() + lRows, 0, std::max(0, lCount - 1)));
    // While dragging, the wheel extends the pending range to the row now under the cursor.
    if (aEvent->buttons().testFlag(Qt::LeftButton) && FMouseIsDown) {
        const int lRow = RowAtPoint(aEvent->position().toPoint());
        if (lRow >= 0) {
            fLocalItemIndex = lRow;
            FInvertSelectEnd = lRow;
            if (!FMultiselect)
                FInvertSelectBegin = lRow;
        }
    }
    viewport()->update();
    aEvent->accept();
}

// ---------------------------------------------------------------------------
// Keys

void TkvListCustom::keyPressEvent(QKeyEvent* aEvent)
{
    const int lKey = aEvent->key();
    if (lKey == Qt::Key_Shift) {
        // The row current at the first Shift press becomes the anchor of Shift ranges until Shift
        // is released.
        if (fShiftDownItem < 0)
            fShiftDownItem = CurrentRow();
        aEvent->accept();
        return;
    }
    if (lKey == Qt::Key_Space && FMultiselect) {
        const int lRow = CurrentRow();
        if (lRow >= 0)
            SetRowSelected(lRow, !RowSelected(lRow));
        aEvent->accept();
        return;
    }
    if (NavigationKeyOf(lKey)) {
        NavigationKey(aEvent);
        aEvent->accept();
        return;
    }
    const QString lTyped = aEvent->text();
    const bool lShortcut = aEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Printable Latin-1 characters without Ctrl or Alt go to incremental search.
    if (!lShortcut && lTyped.size() == 1 && lTyped[0].unicode() >= 32 && lTyped[0].unicode() <= 255) {
        SearchText(lTyped);
        aEvent->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(aEvent);
}

void TkvListCustom::keyReleaseEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Shift)
        fShiftDownItem = -1;
    QAbstractScrollArea::keyReleaseEvent(aEvent);
}

void TkvListCustom::NavigationKey(QKeyEvent* aEvent)
{
    // Any navigation key restarts the incremental search text.
    FIncSearchtext.clear();
    const int lCount = ItemCount();
    if (lCount == 0)
        return;
    const bool lShift = aEvent->modifiers().testFlag(Qt::ShiftModifier);
    const int lPrevious = CurrentRow();
    // When no Shift press was seen, the previous row (at least 0) becomes the anchor.
    if (lShift && fShiftDownItem < 0)
        fShiftDownItem = std::max(0, lPrevious);
    if (!FMultiselect || (FExtendedSelect && !lShift))
        UnselectAll(false);
    const int lNew = ListKeyTarget(*NavigationKeyOf(aEvent->key()), lPrevious, TopRow(),
                                   WindowRowCount(), lCount);
    if (FMultiselect && lShift) {
        // the range from the anchor follows the current row: rows that enter
        // it are selected, rows that leave it unselected
        const int lAnchor = fShiftDownItem;
        const int lOld = std::max(0, lPrevious);
        const auto lInRange = [lAnchor](int aRow, int aEnd) {
            return aRow >= std::min(lAnchor, aEnd) && aRow <= std::max(lAnchor, aEnd);
        };
        // Only rows whose membership changes are stored. Example: anchor 5, current 7, new 9
        // selects 8 and 9; going back from 9 to 6 unselects 7 to 9.
        SelcountBatch lBatch(FEnableSelCountChange);
        const int lFrom = std::min({lAnchor, lOld, lNew});
        const int lTo = std::max({lAnchor, lOld, lNew});
        for (int lRow = lFrom; lRow <= lTo; ++lRow)
            if (lInRange(lRow, lOld) != lInRange(lRow, lNew))
                SetRowSelected(lRow, lInRange(lRow, lNew));
    } else if (FMultiselect && FExtendedSelect) {
        // Extended select without Shift leaves only the new row selected.
        SetRowSelected(lNew, true);
    }
    if (FMultiselect && lShift)
        SelcountChanged();
    fLocalItemIndex = lNew;
    // Single-select still reports the count on each move.
    if (!FMultiselect)
        SelcountChanged();
    SetTopRow(ListTopRowForKey(lNew, TopRow(), WindowRowCount()));
    viewport()->update();
    Click();
}

void TkvListCustom::SearchText(const QString& aTyped)
{
    // Typed text accumulates until a navigation key and is kept even when search is off. The
    // search runs from row 0 over every column, and the first row with a cell starting with the
    // text becomes current.
    FIncSearchtext += aTyped;
    if (!FEnableSelectSearchtext)
        return;
    const int lCount = ItemCount();
    for (int lRow = 0; lRow < lCount; ++lRow) {
        for (const auto& lColumn : fHeader->Columns().AllColumns()) {
            QString lText;
            TkvListDataType lType = cdtString;
            GetItemData(lText, lType, lColumn->DataIndex - 1, lRow);
            if (!StartsWithAscii(lText, FIncSearchtext))
                continue;
            if (!FMultiselect || FExtendedSelect)
                UnselectAll(false);
            fLocalItemIndex = lRow;
            SetTopRow(ListTopRowForKey(lRow, TopRow(), WindowRowCount()));
            viewport()->update();
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Painting

QString TkvListCustom::FittedText(const QString& aText, int aWidth)
{
    // The cache key joins width and text, e.g. "96$Abc". The cache is cleared whenever font,
    // highlight or widths change.
    const QString lKey = QString::number(aWidth) + QLatin1Char('$') + aText;
    const auto lIt = fResizeTextDict.constFind(lKey);
    if (lIt != fResizeTextDict.constEnd())
        return *lIt;
    const QString lFitted = FitTextToWidth(aText, aWidth, MarkerTextMeasure(font(), FhighlightText));
    fResizeTextDict.insert(lKey, lFitted);
    return lFitted;
}

void TkvListCustom::PaintCell(QPainter& aPainter, const QRect& aCell, int aCol, int aRow,
                              const QColor& aRowColor, bool aSeveralRows)
{
    QString lText;
    TkvListDataType lType = cdtString;
    // Columns whose data is hidden show a placeholder text instead.
    if (GetColShowData(aCol))
        GetItemData(lText, lType, aCol, aRow);
    else
        lText = QStringLiteral("#####");
    // The row colour is the default; the owner may override it per cell, and the text colour
    // contrasts with the result.
    QColor lBackground = aRowColor;
    GetItemBgColor(lBackground, aCol, aRow);
    const QColor lForeground = ContrastTextColor(lBackground);
    DebugLog().AddInfo(QStringLiteral("Paint -> ") + lText);

    aPainter.fillRect(aCell, lBackground);
    if (aSeveralRows) {
        aPainter.setPen(QColor(192, 192, 192));
        aPainter.drawRect(aCell.adjusted(0, 0, -1, -1));
    }
    int lLeft = aCell.left() + 1;
    if (GetColCheckable(aCol)) {
        // The check box is a square sized from the column height, and the text starts just right
        // of it.
        const int lSize = fHeader->HeaderColumnHeight() - 6;
        const QRect lBox(aCell.left() + 2, aCell.top() + 2, lSize, lSize);
        aPainter.setPen(lForeground);
        aPainter.drawRect(lBox.adjusted(0, 0, -1, -1));
        if (CellChecked(aCol, aRow)) {
            const QRect lInner = lBox.adjusted(2, 2, -3, -3);
            aPainter.drawLine(lInner.topLeft(), lInner.bottomRight());
            aPainter.drawLine(lInner.topRight(), lInner.bottomLeft());
        }
        lLeft = lBox.right() + 4;
    }
    const QString lFitted = FittedText(lText, aCell.width() - 4);
    const TkvListHeaderColumn* lColumn = fHeader->Columns().ColumnOfDataIndex(aCol + 1);
    const bool lRight = lColumn != nullptr && lColumn->align == Qt::AlignRight;
    QFont lBold = font();
    lBold.setBold(true);
    const QFontMetrics lNormalMetrics(font());
    const QFontMetrics lBoldMetrics(lBold);
    int x = lLeft;
    // Right-aligned text keeps an 8-pixel margin and is measured the same way as when it was
    // fitted.
    if (lRight)
        x = aCell.right() + 1 - 8 - MarkerTextMeasure(font(), FhighlightText)(lFitted);
    const int lBaseline = aCell.top() + 2 + lNormalMetrics.ascent();
    aPainter.save();
    aPainter.setClipRect(aCell);
    qsizetype lPos = 0;
    while (lPos < lFitted.size()) {
        // Splits the text into plain and matching runs, ignoring case, and draws matches bold in
        // green. Each run moves x by its own font's width. Example: "abcab" with "ab" gives an
        // empty plain run, bold "ab", plain "c", bold "ab".
        const qsizetype lHit = FhighlightText.isEmpty()
                                   ? -1
                                   : lFitted.indexOf(FhighlightText, lPos, Qt::CaseInsensitive);
        const QString lPlain = lFitted.mid(lPos, lHit < 0 ? -1 : lHit - lPos);
        aPainter.setFont(font());
        aPainter.setPen(lForeground);
        aPainter.drawText(QPoint(x, lBaseline), lPlain);
        x += lNormalMetrics.horizontalAdvance(lPlain);
        if (lHit < 0)
            break;
        const QString lMarked = lFitted.mid(lHit, FhighlightText.size());
        aPainter.setFont(lBold);
        aPainter.setPen(QColor(0, 128, 0));
        aPainter.drawText(QPoint(x, lBaseline), lMarked);
        x += lBoldMetrics.horizontalAdvance(lMarked);
        lPos = lHit + FhighlightText.size();
    }
    aPainter.restore();
}

void TkvListCustom::paintEvent(QPaintEvent*)
{
    QPainter lPainter(viewport());
    const int lCount = ItemCount();
    const int lRowHeight = RowHeight();
    const int lColumnHeight = fHeader->HeaderColumnHeight();
    const int lTop = TopRow();
    const int lRows = WindowRowCount();
    const int lWidth = viewport()->width();
    const int lScroll = horizontalScrollBar()->value();
    const bool lSeveralRows = fHeader->HeaderRowCount() > 1;
    // The selection colour is navy while focused and a shaded navy otherwise.
    const QColor lSelection = hasFocus() ? Navy() : ShadeColor(Navy(), 80);
    const int lCurrent = CurrentRow();
    lPainter.fillRect(viewport()->rect(), Qt::white);
    // One row more than fits is painted so that a partly visible bottom row is drawn.
    for (int i = 0; i <= lRows; ++i) {
        const int lRow = lTop + i;
        const QRect lRowRect(0, i * lRowHeight, lWidth, lRowHeight);
        if (lRow >= lCount)
            continue;
        const bool lInRange = FInvertSelectBegin >= 0
                              && lRow >= std::min(FInvertSelectBegin, FInvertSelectEnd)
                              && lRow <= std::max(FInvertSelectBegin, FInvertSelectEnd);
        // A row looks selected when exactly one of stored selection and pending range holds, which
        // previews the inversion the release will apply. In single-select the current row always
        // looks selected.
        const bool lSelectedLook =
            lInRange != RowSelected(lRow) || (lRow == lCurrent && !FMultiselect);
        // Stripes alternate by window position i, not by row index.
        const QColor lRowColor = lSelectedLook ? lSelection : (i % 2 == 1 ? fRowColor1 : fRowColor2);
        lPainter.fillRect(lRowRect, lRowColor);
        // Grid lines are black only for stacked header rows; otherwise they take the fill colour
        // and do not show.
        lPainter.setPen(lSeveralRows ? QColor(Qt::black) : lRowColor);
        lPainter.drawRect(lRowRect.adjusted(0, 0, -1, -1));
        for (int lHeaderRow = 0; lHeaderRow < fHeader->HeaderRowCount(); ++lHeaderRow) {
            int x = -lScroll;
            for (const TkvListHeaderColumn* lColumn : fHeader->Columns().Row(lHeaderRow)) {
                const QRect lCell(x, lRowRect.top() + lHeaderRow * (lColumnHeight - 1),
                                  lColumn->width, lColumnHeight);
                x += lColumn->width;
                // x keeps advancing for skipped cells, so later cells stay in place.
                if (lCell.right() < 0 || lCell.left() > lWidth)
                    continue;
                PaintCell(lPainter, lCell, lColumn->DataIndex - 1, lRow, lRowColor, lSeveralRows);
            }
        }
        // A dotted frame marks the current row on top of its cells.
        if (lRow == lCurrent) {
            lPainter.setPen(QPen(lSelection, 1, Qt::DotLine));
            lPainter.setBrush(Qt::NoBrush);
            lPainter.drawRect(lRowRect.adjusted(0, 0, -1, -1));
        }
    }
}
