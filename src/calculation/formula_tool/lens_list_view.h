#pragma once
// The lens lists of the formula tool's pages: a table view over a model of
// lens rows (LensListRow). The page chooses its columns; the user sorts by
// clicking a header (the manufacturer's sort order sorts as a number, the
// texts without regard to case), resizes and moves columns. The column
// layout is one text (IniHeaderData) that the pages copy to each other and
// the settings keep, in the form of the owner-data lists' header
// ("1:120,3:80,2:200;$2$d": columns "number:width" in their order, then the
// sort column, 0 for none, and its direction), so stored layouts still apply.
//
// The marks are the view's selection; an unchanged set of codes keeps the
// rows (their order and marks) and only refreshes their texts.

#include "base/controls/control_events.h"
#include "calculation/formula_tool/lens_formula_logic.h"
#include "calculation/formula_tool/lens_list_base.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QTableView>

#include <functional>

class QSplitter;

enum class LensListColumn { EdvCode, Bezeichnung, Formel, Typ, Verfuegbar, Herstellersortierung };

class LensListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LensListModel(QObject* aParent = nullptr) : QAbstractTableModel(aParent) {}

    void SetColumns(const QList<LensListColumn>& aColumns, const QStringList& aHeaders);
    LensListColumn ColumnKind(int aColumn) const { return fColumns.value(aColumn); }

    int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

    const QList<LensListRow>& Rows() const { return fRows; }
    // True when the rows were rebuilt (a different set of codes).
    bool SetRows(const QList<LensListRow>& aRows);
    void RefreshRows(const TVyn6FormelSimple& aModel);
    void RefreshRow(const TVyn6FormelSimple& aModel, int aRow);
    // The marks of the rows (the view's selection).
    void SetMarkedRows(const QSet<int>& aRows);
    // -1 when no row has the code (without regard to case).
    int RowOfCode(const QString& aCode) const;

private:
    QList<LensListColumn> fColumns;
    QStringList fHeaders;
    QList<LensListRow> fRows;
};

class LensListView : public QTableView {
    Q_OBJECT
public:
    explicit LensListView(QWidget* aParent = nullptr);

    LensListModel* Model() const { return fModel; }
    void SetColumns(const QList<LensListColumn>& aColumns, const QStringList& aHeaders);
    // Multi-selection with extended selection (formula pages) or single
    // selection (the other pages).
    void SetMultiSelect(bool aValue);

    // Rows from the codes (see LensListModel::SetRows); the current lens and
    // the marks stay when the codes are the same. The first rows widen every
    // column narrower than its texts (reported as OnColSizePosChanged).
    void LoadRows(const QList<LensListRow>& aRows);
    // The codes of the marked rows in display order.
    QStringList MarkedCodes() const;
    // The code of the current row; empty when none.
    QString CurrentCode() const;
    // Makes the row of the code current (and the only mark); none when empty or absent.
    void SetCurrentCode(const QString& aCode);
    void MarkAll();
    void ClearMarks();

    // The width that shows the columns in their order, up to the last one
    // that ends within aMost (at least the first aAtLeast: by default two,
    // code and name), with the frame and the vertical scroll bar.
    int WidthForColumns(int aMost, int aAtLeast = 2) const;

    QString IniHeaderData() const;
    // A stored layout: order, widths (at least a column's title and
    // contents) and sort column.
    void SetIniHeaderData(const QString& aText);

    // The user resized or moved a column.
    TControlEvent OnColSizePosChanged;
    // The marks or the current row changed by the user.
    TControlEvent OnClick;

private:
    // Widens every column narrower than its title (no title is cut; wider
    // columns stay as the user or a stored layout made them, and pages of
    // one kind keep equal layouts).
    void FitColumns();

    LensListModel* fModel;
    bool fApplyingLayout = false;
    bool fContentFitted = false;
};

// The rows of a lens page's base frame as the view shows them, and the
// view's marks written back into those rows.
QList<LensListRow> ToLensListRows(const std::vector<TFormelToolGlaeserListData>& aRows);
void CopyMarks(const LensListView& aView, std::vector<TFormelToolGlaeserListData>& aRows);

// Keeps the first pane of a splitter (a page's list) at a chosen width, also
// while the page is hidden or not laid out yet: the width is applied again
// whenever the splitter gets its size. While no width is chosen, the pane
// takes the width that shows aList's columns (WidthForColumns), at most a
// third of the splitter.
//
// When the second pane (shown) says what it needs (SetSecondPaneNeed), the
// room goes, in this order, to the essential part of the second pane (a
// price table's columns up to the selling price, its names shortened), to
// the list's codes, to the rest of the second pane (its names still
// shortened), to the list's names, to the second pane whole, and to the
// list's further columns that fit in a third of the splitter. What does not
// fit gives way in the reverse order; the list keeps a width of its own
// (the splitter never folds it away).
class SplitterWidthKeeper : public QObject {
public:
    // Widths of the second pane: what shows its essential part, what shows
    // all of it with its names shortened, and what shows all of it whole.
    struct PaneNeed {
        int Essential = 0;
        int All = 0;
        int Whole = 0;
    };

    explicit SplitterWidthKeeper(QSplitter* aSplitter, const LensListView* aList = nullptr);
    void SetSecondPaneNeed(std::function<PaneNeed()> aNeed) { fSecondPaneNeed = std::move(aNeed); }
    // The kept width; the first pane's width while none is kept.
    int Width() const;
    // Whether a width is kept (set or taken from the user).
    bool Kept() const { return fWidth >= 0; }
    void SetWidth(int aWidth);
    // Keeps the width the user gave the first pane.
    void TakeFromSplitter();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Apply();
    // The list's width while none is chosen, in aRoom.
    int FollowingWidth(int aRoom) const;

    QSplitter* fSplitter;
    const LensListView* fList;
    std::function<PaneNeed()> fSecondPaneNeed;
    int fWidth = -1;
};
