/*
 * Shows the lenses of a page as a sortable table and keeps the list pane's width in its splitter.
 * LensListModel holds the rows and the chosen columns. LensListView sets columns and rows, mirrors
 * its selection into each row's selected flag, and turns its header's order, widths and sort into
 * text and back. Changes the view makes itself run under fApplyingLayout, so only a user's change
 * of the columns reaches OnColSizePosChanged. SplitterWidthKeeper holds the list pane at a chosen
 * width or, until one is chosen, at a width that follows the list's columns and the second pane's
 * needs.
 */
#include "calculation/formula_tool/lens_list_view.h"

#include "base/controls/list_header.h"
#include "calculation/formula_tool/cut_text_tip.h"

#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QEvent>
#include <QSet>
#include <QSplitter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

namespace {

// The case-folded codes in order, duplicates included, so that two row lists compare as the same
// lenses whatever their order or case: "A1","b2" equals "B2","a1".
QStringList SortedFoldedCodes(const QList<LensListRow>& aRows)
{
    QStringList lCodes;
    for (const LensListRow& lRow : aRows)
        lCodes.append(lRow.EdvCode.toCaseFolded());
    lCodes.sort();
    return lCodes;
}

// A column outside the switch yields an empty text; the manufacturer order is shown as its number.
QString CellText(const LensListRow& aRow, LensListColumn aColumn)
{
    switch (aColumn) {
    case LensListColumn::EdvCode:
        return aRow.EdvCode;
    case LensListColumn::Bezeichnung:
        return aRow.Bezeichnung;
    case LensListColumn::Formel:
        return aRow.Formelname;
    case LensListColumn::Typ:
        return aRow.Gruppe;
    case LensListColumn::Verfuegbar:
        return aRow.Verfuegbar;
    case LensListColumn::Herstellersortierung:
        return QString::number(aRow.HerstellerSortierung);
    }
    return QString();
}

// Draws the list's texts; one that runs past the view's right edge ends
// there in "…" (as one in a column narrower than its text), and a text cut
// short shows whole as its tool tip.
class LensListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override
    {
        // Example: a cell from 300 to 500 in a viewport ending at 400 is drawn from 300 to 400, so
        // the elision falls at the visible edge; a cell wholly inside or wholly past the edge
        // keeps its rectangle.
        QStyleOptionViewItem lOption = aOption;
        if (const auto* lView = qobject_cast<const QAbstractItemView*>(aOption.widget)) {
            const int lEdge = lView->viewport()->rect().right();
            if (lOption.rect.left() < lEdge && lOption.rect.right() > lEdge)
                lOption.rect.setRight(lEdge);
        }
        QStyledItemDelegate::paint(aPainter, lOption, aIndex);
    }

    bool helpEvent(QHelpEvent* aEvent, QAbstractItemView* aView, const QStyleOptionViewItem& aOption,
                   const QModelIndex& aIndex) override
    {
        // A tip for text cut short comes first; otherwise the default handling applies.
        if (ShowCutItemTextTip(aEvent, aView, *this, aOption, aIndex))
            return true;
        return QStyledItemDelegate::helpEvent(aEvent, aView, aOption, aIndex);
    }
};

} // namespace

void LensListModel::SetColumns(const QList<LensListColumn>& aColumns, const QStringList& aHeaders)
{
    // A reset, since the number of columns may change.
    beginResetModel();
    fColumns = aColumns;
    fHeaders = aHeaders;
    endResetModel();
}

int LensListModel::rowCount(const QModelIndex& aParent) const
{
    // A flat table: no row has children.
    return aParent.isValid() ? 0 : int(fRows.size());
}

int LensListModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : int(fColumns.size());
}

QVariant LensListModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= fRows.size() || aIndex.column() >= fColumns.size())
        return {};
    const LensListRow& lRow = fRows[aIndex.row()];
    const LensListColumn lColumn = fColumns[aIndex.column()];
    if (aRole == Qt::DisplayRole)
        return CellText(lRow, lColumn);
    if (aRole == Qt::TextAlignmentRole && lColumn == LensListColumn::Herstellersortierung)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant LensListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole)
        return fHeaders.value(aSection);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

void LensListModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    // A column outside the set, such as -1 for no sort, leaves the rows as they are.
    if (aColumn < 0 || aColumn >= fColumns.size())
        return;
    const LensListColumn lColumn = fColumns[aColumn];
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList lOld = persistentIndexList();
    QList<int> lOrder(fRows.size());
    std::iota(lOrder.begin(), lOrder.end(), 0);
    // Descending swaps the operands rather than negating the result, so rows that compare equal
    // keep their former order in both directions.
    std::stable_sort(lOrder.begin(), lOrder.end(), [&](int a, int b) {
        const LensListRow& x = aOrder == Qt::AscendingOrder ? fRows[a] : fRows[b];
        const LensListRow& y = aOrder == Qt::AscendingOrder ? fRows[b] : fRows[a];
        // The manufacturer order compares as a number (2 before 10), every other column as text
        // without regard to case.
        if (lColumn == LensListColumn::Herstellersortierung)
            return x.HerstellerSortierung < y.HerstellerSortierung;
        return CellText(x, lColumn).compare(CellText(y, lColumn), Qt::CaseInsensitive) < 0;
    });
    QList<LensListRow> lSorted;
    QList<int> lNewRowOf(fRows.size());
    // lNewRowOf maps each old row to its new one. Example: codes C, A, B sorted up give lOrder =
    // 1, 2, 0, so old row 0 (C) moves to row 2.
    for (int i = 0; i < lOrder.size(); ++i) {
        lSorted.append(fRows[lOrder[i]]);
        lNewRowOf[lOrder[i]] = i;
    }
    fRows = lSorted;
    QModelIndexList lNew;
    for (const QModelIndex& lIndex : lOld)
        lNew.append(index(lNewRowOf.value(lIndex.row()), lIndex.column()));
    // The persistent indexes, among them the view's selection and current index, move with their
    // rows.
    changePersistentIndexList(lOld, lNew);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool LensListModel::SetRows(const QList<LensListRow>& aRows)
{
    // Returns false when the rows were only updated in place and true after a reset, which tells
    // LoadRows to sort and restore the current lens.
    if (SortedFoldedCodes(aRows) == SortedFoldedCodes(fRows)) {
        // Same lenses: keep order and marks, take the new texts (rows found
        // through one index of the codes: a search per row would make a
        // reload of thousands of lenses quadratic).
        QHash<QString, int> lRowOf;
        lRowOf.reserve(fRows.size());
        for (int i = int(fRows.size()) - 1; i >= 0; --i)
            lRowOf.insert(fRows[i].EdvCode.toCaseFolded(), i); // the first row of a code wins
        for (const LensListRow& lNew : aRows) {
            // A row without a code is skipped.
            const int lRow = lNew.EdvCode.isEmpty() ? -1 : lRowOf.value(lNew.EdvCode.toCaseFolded(), -1);
            if (lRow < 0)
                continue;
            // The mark belongs to the view's selection, which stays on this row, so it outlives
            // the new data.
            const bool lSelected = fRows[lRow].selected;
            fRows[lRow] = lNew;
            fRows[lRow].selected = lSelected;
        }
        if (!fRows.isEmpty())
            emit dataChanged(index(0, 0), index(int(fRows.size()) - 1, int(fColumns.size()) - 1));
        return false;
    }
    // A different set of lenses resets the model; the rows start sorted by code without regard to
    // case, and the view then applies its header's sort.
    beginResetModel();
    fRows = aRows;
    std::stable_sort(fRows.begin(), fRows.end(), [](const LensListRow& a, const LensListRow& b) {
        return a.EdvCode.compare(b.EdvCode, Qt::CaseInsensitive) < 0;
    });
    endResetModel();
    return true;
}

void LensListModel::RefreshRows(const TVyn6FormelSimple& aModel)
{
    // Each row is refreshed from aModel in place; the order stays and the whole table is announced
    // as changed.
    for (int i = 0; i < fRows.size(); ++i)
        RefreshLensRow(aModel, fRows[i]);
    if (!fRows.isEmpty())
        emit dataChanged(index(0, 0), index(int(fRows.size()) - 1, int(fColumns.size()) - 1));
}

void LensListModel::RefreshRow(const TVyn6FormelSimple& aModel, int aRow)
{
    // A row outside the list is ignored.
    if (aRow < 0 || aRow >= fRows.size())
        return;
    RefreshLensRow(aModel, fRows[aRow]);
    emit dataChanged(index(aRow, 0), index(aRow, int(fColumns.size()) - 1));
}

void LensListModel::SetMarkedRows(const QSet<int>& aRows)
{
    // Every row's flag is overwritten, so a row not in aRows ends unmarked.
    for (int i = 0; i < fRows.size(); ++i)
        fRows[i].selected = aRows.contains(i);
}

int LensListModel::RowOfCode(const QString& aCode) const
{
    // An empty code matches no row; otherwise a linear search returns the first row whose code
    // matches without regard to case.
    if (aCode.isEmpty())
        return -1;
    for (int i = 0; i < fRows.size(); ++i)
        if (fRows[i].EdvCode.compare(aCode, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------

LensListView::LensListView(QWidget* aParent) : QTableView(aParent), fModel(new LensListModel(this))
{
    // The model is the view's child and goes with it.
    setModel(fModel);
    setItemDelegate(new LensListDelegate(this));
    // A text ended at the view's edge is drawn again whole where a sideways
    // scroll brings the rest into view (a scroll only draws the strip it
    // uncovers).
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    // One row at a time unless SetMultiSelect widens it; cells never edit, and a header click
    // sorts through LensListModel::sort.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    setWordWrap(false);
    // The vertical scroll bar keeps its room with few rows as with many, so
    // that a pane sized to the columns (WidthForColumns) ends at a column's
    // edge either way.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(true);
    // Indicator -1: no column is sorted until the user clicks a header, so the rows keep the code
    // order of SetRows.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setHighlightSections(false);
    // Only a change of the columns that the view does not make itself reaches OnColSizePosChanged.
    auto lLayoutChanged = [this] {
        if (fApplyingLayout)
            return;
        if (OnColSizePosChanged)
            OnColSizePosChanged(this);
    };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, lLayoutChanged);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, lLayoutChanged);
    connect(this, &QTableView::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The marks live in the rows too, so that they read as the rows' own.
        QSet<int> lMarked;
        for (const QModelIndex& lIndex : selectionModel()->selectedRows())
            lMarked.insert(lIndex.row());
        fModel->SetMarkedRows(lMarked);
    });
}

void LensListView::SetColumns(const QList<LensListColumn>& aColumns, const QStringList& aHeaders)
{
    // The layout text is read before the reset and applied again only when the number of columns
    // stays; with a different count every column starts at its title's width.
    const QString lLayout = fModel->columnCount() == aColumns.size() ? IniHeaderData() : QString();
    // The header's own resizes for the new columns are no width chosen.
    const bool lApplying = fApplyingLayout;
    // The former flag is restored afterwards, so a call made within another layout change stays
    // silent too.
    fApplyingLayout = true;
    fModel->SetColumns(aColumns, aHeaders);
    if (lLayout.isEmpty()) {
        // New columns start as wide as their titles; the first rows widen
        // them to their texts (LoadRows).
        QHeaderView* lHeader = horizontalHeader();
        for (int c = 0; c < lHeader->count(); ++c)
            lHeader->resizeSection(c, lHeader->sectionSizeHint(c));
    }
    fApplyingLayout = lApplying;
    if (!lLayout.isEmpty())
        SetIniHeaderData(lLayout);
    FitColumns();
}

// Only widens: a column narrower than its title grows to it, a wider one stays, and hidden columns
// are skipped; none of this is reported.
void LensListView::FitColumns()
{
    QHeaderView* lHeader = horizontalHeader();
    const bool lApplying = fApplyingLayout;
    fApplyingLayout = true;
    for (int c = 0; c < lHeader->count(); ++c) {
        const int lNeeded = lHeader->sectionSizeHint(c);
        if (!lHeader->isSectionHidden(c) && lHeader->sectionSize(c) < lNeeded)
            lHeader->resizeSection(c, lNeeded);
    }
    fApplyingLayout = lApplying;
}

void LensListView::SetMultiSelect(bool aValue)
{
    // Extended selection marks several rows with Shift and Ctrl.
    setSelectionMode(aValue ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void LensListView::LoadRows(const QList<LensListRow>& aRows)
{
    // The current code is taken before the rows change, since a reset drops the selection.
    const QString lCurrent = CurrentCode();
    const bool lApplying = fApplyingLayout;
    fApplyingLayout = true;
    // Resizes caused by the model's reset are not reported as a user's layout.
    const bool lRebuilt = fModel->SetRows(aRows);
    fApplyingLayout = lApplying;
    if (lRebuilt) {
        // The header's sort choice applies to the new rows as well.
        const int lSortColumn = horizontalHeader()->sortIndicatorSection();
        if (lSortColumn >= 0 && lSortColumn < fModel->columnCount())
            fModel->sort(lSortColumn, horizontalHeader()->sortIndicatorOrder());
        // Only in single selection is the former lens selected again; a rebuilt multi-selection
        // list starts unmarked.
        if (!lCurrent.isEmpty() && selectionMode() == QAbstractItemView::SingleSelection)
            SetCurrentCode(lCurrent);
        FitColumns();
        // The first rows widen the columns to their texts, once; the pages
        // of one kind take that layout like one the user made.
        if (!fContentFitted && fModel->rowCount() > 0) {
            // The flag is set before widening, so this runs once per view even when no column
            // grows; later loads only fit the titles.
            fContentFitted = true;
            QHeaderView* lHeader = horizontalHeader();
            bool lWidened = false;
            fApplyingLayout = true;
            for (int c = 0; c < lHeader->count(); ++c)
                if (!lHeader->isSectionHidden(c) && lHeader->sectionSize(c) < sizeHintForColumn(c)) {
                    lHeader->resizeSection(c, sizeHintForColumn(c));
                    lWidened = true;
                }
            fApplyingLayout = lApplying;
            if (lWidened)
                updateGeometry(); // a list pane that follows its columns widens
            // Reporting the widening lets the host hand it to the peers like a user's change.
            if (lWidened && OnColSizePosChanged)
                OnColSizePosChanged(this);
        }
    }
}

QStringList LensListView::MarkedCodes() const
{
    QList<int> lRows;
    for (const QModelIndex& lIndex : selectionModel()->selectedRows())
        lRows.append(lIndex.row());
    // Rows are sorted so the codes follow the list's order rather than the order of marking.
    std::sort(lRows.begin(), lRows.end());
    QStringList lCodes;
    for (int lRow : lRows)
        lCodes.append(fModel->Rows().value(lRow).EdvCode);
    return lCodes;
}

QString LensListView::CurrentCode() const
{
    const QModelIndex lIndex = currentIndex();
    // A current index whose row is not selected, as after ClearMarks, counts as no current lens.
    if (!lIndex.isValid() || !selectionModel()->isRowSelected(lIndex.row(), QModelIndex()))
        return QString();
    return fModel->Rows().value(lIndex.row()).EdvCode;
}

void LensListView::SetCurrentCode(const QString& aCode)
{
    // The selection is cleared first, so an unknown or empty code leaves no lens marked.
    selectionModel()->clear();
    const int lRow = fModel->RowOfCode(aCode);
    if (lRow < 0)
        return;
    const QModelIndex lIndex = fModel->index(lRow, 0);
    selectionModel()->setCurrentIndex(lIndex, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(lIndex);
}

void LensListView::MarkAll()
{
    // Qt's selectAll does nothing under single selection, so this marks rows only after
    // SetMultiSelect(true).
    selectAll();
}

void LensListView::ClearMarks()
{
    // The current index stays but is no longer selected, so CurrentCode returns empty.
    selectionModel()->clearSelection();
}

int LensListView::WidthForColumns(int aMost, int aAtLeast) const
{
    const QHeaderView* lHeader = horizontalHeader();
    // lExtra adds the frame on both sides and the vertical scroll bar, which is always shown.
    const int lExtra = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    int lEdge = 0;
    int lShown = 0;
    for (int lVisual = 0; lVisual < lHeader->count(); ++lVisual) {
        const int lLogical = lHeader->logicalIndex(lVisual);
        if (lHeader->isSectionHidden(lLogical))
            continue;
        // sectionPosition is the column's left edge in visual order, so lEnd is its right edge.
        const int lEnd = lHeader->sectionPosition(lLogical) + lHeader->sectionSize(lLogical);
        // Columns are added in visual order while the width stays within aMost, but the first
        // aAtLeast shown columns always count. Example: columns of 80, 120 and 100 with lExtra 20
        // give 220 for aMost 250 and aAtLeast 0, and 100 for aMost 0 and aAtLeast 1.
        if (lShown >= aAtLeast && lEnd + lExtra > aMost)
            break;
        lEdge = lEnd;
        ++lShown;
    }
    return lEdge + lExtra;
}

QString LensListView::IniHeaderData() const
{
    const QHeaderView* lHeader = horizontalHeader();
    ListHeaderLayout lLayout;
    for (int lVisual = 0; lVisual < lHeader->count(); ++lVisual) {
        const int lLogical = lHeader->logicalIndex(lVisual);
        lLayout.AddColumn(fModel->headerData(lLogical, Qt::Horizontal).toString(), lLogical + 1, Qt::AlignLeft,
                          lHeader->sectionSize(lLogical), 0, -1);
    }
    const int lSort = lHeader->sortIndicatorSection();
    const int lSortCol = lSort >= 0 && lSort < lHeader->count() ? lSort + 1 : 0;
    return lLayout.LayoutText() + u'$' + QString::number(lSortCol) + u'$'
           + (lHeader->sortIndicatorOrder() == Qt::DescendingOrder ? u'd' : u'u');
}

void LensListView::SetIniHeaderData(const QString& aText)
{
    // An empty text, or the layout already shown, changes nothing.
    if (aText.isEmpty() || aText == IniHeaderData())
        return;
    QHeaderView* lHeader = horizontalHeader();
    // The columns in their present order; those the text does not name stay.
    ListHeaderLayout lLayout;
    for (int lVisual = 0; lVisual < lHeader->count(); ++lVisual) {
        const int lLogical = lHeader->logicalIndex(lVisual);
        lLayout.AddColumn(fModel->headerData(lLogical, Qt::Horizontal).toString(), lLogical + 1, Qt::AlignLeft,
                          lHeader->sectionSize(lLogical), 0, -1);
    }
    // Only the part before the first '$' is the column layout; the sort part follows it.
    lLayout.ApplyLayoutText(aText.section(u'$', 0, 0));
    fApplyingLayout = true;
    // The list has one row of columns: the rows of the text follow each other.
    int lVisual = 0;
    for (int lRow = 0; lRow < lLayout.RowCount(); ++lRow)
        for (const TkvListHeaderColumn* lColumn : lLayout.Row(lRow)) {
            // DataIndex is 1-based; an index outside the present columns is skipped.
            const int lLogical = lColumn->DataIndex - 1;
            if (lLogical < 0 || lLogical >= lHeader->count())
                continue;
            // Each named column moves to the next visual place, in the order of the text.
            lHeader->moveSection(lHeader->visualIndex(lLogical), lVisual++);
            // A width of 0 in the text still leaves the column 1 pixel wide.
            lHeader->resizeSection(lLogical, std::max(1, lColumn->width));
        }
    // A text without the sort part keeps the current sort, and so does a sort column of 0 or out
    // of range.
    if (aText.count(u'$') >= 2) {
        const int lSortCol = aText.section(u'$', 1, 1).toInt();
        const Qt::SortOrder lOrder =
            aText.section(u'$', 2, 2).compare(u"d", Qt::CaseInsensitive) == 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
        if (lSortCol >= 1 && lSortCol <= lHeader->count())
            sortByColumn(lSortCol - 1, lOrder);
    }
    fApplyingLayout = false;
    // Afterwards no column is narrower than its title, whatever width the text gave.
    FitColumns();
}

QList<LensListRow> ToLensListRows(const std::vector<TFormelToolGlaeserListData>& aRows)
{
    QList<LensListRow> lRows;
    lRows.reserve(qsizetype(aRows.size()));
    for (const TFormelToolGlaeserListData& lData : aRows) {
        LensListRow lRow;
        lRow.EdvCode = lData.EdvCode;
        lRow.Bezeichnung = lData.Bezeichnung;
        lRow.Formelname = lData.Formelname;
        lRow.Gruppe = lData.Gruppe;
        lRow.Verfuegbar = lData.Verfuegbar;
        lRow.selected = lData.selected;
        // A value that reads as no number becomes 0.
        lRow.HerstellerSortierung = lData.HerstellerSortierung.toInt();
        lRows.append(lRow);
    }
    return lRows;
}

void CopyMarks(const LensListView& aView, std::vector<TFormelToolGlaeserListData>& aRows)
{
    // Codes compare case-folded, and every row of aRows is overwritten: one the view does not
    // mark, or does not hold, ends unmarked.
    QSet<QString> lMarked;
    for (const QString& lCode : aView.MarkedCodes())
        lMarked.insert(lCode.toCaseFolded());
    for (TFormelToolGlaeserListData& lRow : aRows)
        lRow.selected = lMarked.contains(lRow.EdvCode.toCaseFolded());
}

// The keeper is the splitter's child and watches its events; a negative fWidth stands for no
// chosen width.
SplitterWidthKeeper::SplitterWidthKeeper(QSplitter* aSplitter, const LensListView* aList)
    : QObject(aSplitter), fSplitter(aSplitter), fList(aList)
{
    fSplitter->installEventFilter(this);
}

int SplitterWidthKeeper::Width() const
{
    // Without a chosen width this is the list pane's present size, or 0 if the splitter has no
    // panes.
    return fWidth >= 0 ? fWidth : fSplitter->sizes().value(0);
}

void SplitterWidthKeeper::SetWidth(int aWidth)
{
    // A negative width becomes 0, so setting always yields a chosen width.
    fWidth = std::max(0, aWidth);
    Apply();
}

void SplitterWidthKeeper::TakeFromSplitter()
{
    // The size the user dragged to becomes the chosen width; the splitter already shows it, so
    // nothing is applied.
    fWidth = fSplitter->sizes().value(0);
}

void SplitterWidthKeeper::Apply()
{
    // Nothing to do with fewer than two panes, or with no chosen width and no list to follow.
    if (fSplitter->count() < 2 || (fWidth < 0 && fList == nullptr))
        return;
    const int lRoom = fSplitter->width() - fSplitter->handleWidth();
    const int lWidth = fWidth >= 0 ? fWidth : FollowingWidth(lRoom);
    // lTotal leaves the second pane at least 1 when the list is wider than the room. Example: a
    // splitter 1000 wide with a 5-pixel handle and width 300 gets sizes 300 and 695.
    const int lTotal = std::max(lRoom, lWidth + 1);
    // setSizes runs only when the list pane differs, so the resizes it causes do not apply the
    // same sizes again.
    if (fSplitter->sizes().value(0) != lWidth)
        fSplitter->setSizes({lWidth, lTotal - lWidth});
}

int SplitterWidthKeeper::FollowingWidth(int aRoom) const
{
    const QWidget* lSecond = fSplitter->widget(1);
    // Without needs of the second pane, or with that pane hidden, the list takes the columns that
    // fit a third of the room.
    if (!fSecondPaneNeed || lSecond == nullptr || lSecond->isHidden())
        return fList->WidthForColumns(aRoom / 3);
    const PaneNeed lNeed = fSecondPaneNeed();
    // The list's width lies between lLeast and lMost; each need in turn
    // narrows that span as far as the needs before it leave room.
    int lLeast = std::min(aRoom, 1);
    int lMost = aRoom;
    const auto lPane = [&](int aNeed) { lMost = std::max(lLeast, std::min(lMost, aRoom - aNeed)); };
    const auto lList = [&](int aNeed) { lLeast = std::min(lMost, std::max(lLeast, aNeed)); };
    // An earlier need is never squeezed by a later one. Example: room 900, pane needs 400, 600 and
    // 700, list first column 150, all list columns 450: lMost 500, lLeast 150, lMost 300, lLeast
    // 300, lMost 300, so the list is 300 wide.
    lPane(lNeed.Essential);
    lList(fList->WidthForColumns(0, 1));
    lPane(lNeed.All);
    lList(fList->WidthForColumns(0));
    lPane(lNeed.Whole);
    // Within the span, the list takes the columns that fit the lesser of a third of the room and
    // lMost.
    return std::clamp(fList->WidthForColumns(std::min(aRoom / 3, lMost)), lLeast, lMost);
}

bool SplitterWidthKeeper::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A layout request comes when the list's columns widen.
    if (aWatched == fSplitter
        && (aEvent->type() == QEvent::Resize || aEvent->type() == QEvent::Show
            || (aEvent->type() == QEvent::LayoutRequest && fWidth < 0)))
        Apply();
    return QObject::eventFilter(aWatched, aEvent);
}
