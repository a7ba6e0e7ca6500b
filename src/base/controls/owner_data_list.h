#pragma once
// The owner-data list: a list control that holds no data of its own. It asks
// its owner, through the events below, for the number of rows, the column
// names, the text and kind of each cell, cell colours and (optionally) the
// selection and check marks. It draws the visible rows itself in the
// multi-row column layout of its header (TkvListHeader), and offers single,
// multiple and extended selection by mouse and keys, check boxes,
// incremental search by typing, and scroll bars.
//
// Rows are numbered from 0 in display order; data column c belongs to the
// header column with DataIndex c + 1.

#include "base/controls/control_events.h"
#include "base/controls/list_header.h"
#include "base/sparse_array.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

enum TkvListDataType { cdtInteger, cdtString, cdtFloat, cdtDate, cdtCustom, cdtBitmap };

class TkvListCustom;
using TkvListGetItemCount = std::function<void(TkvListCustom* Sender, int& ItemCount)>;
// An empty name ends the columns.
using TkvListGetColNames = std::function<void(TkvListCustom* Sender, int DataIndex,
                                              QString& ColumnText, int& width,
                                              Qt::AlignmentFlag& align)>;
// The kind is cdtString unless the owner sets it.
using TkvListGetItemData = std::function<void(TkvListCustom* Sender, QString& aDataString,
                                              TkvListDataType& aDataType, int aCol, int aRow)>;
using TkvListGetItemBgColor =
    std::function<void(TkvListCustom* Sender, QColor& aColor, int aCol, int aRow)>;
// Reads the selection of a row, or stores it with aSetSelected.
using TkvListGetselected =
    std::function<void(TkvListCustom* Sender, bool& Selected, int aRow, bool aSetSelected)>;
// Reads the check mark of a cell, or stores it with aSetSelected.
using TkvListGetChecked = std::function<void(TkvListCustom* Sender, bool& aChecked, int aCol,
                                             int aRow, bool aSetSelected)>;
using TkvListSelcountChange = std::function<void(TkvListCustom* Sender)>;

class TkvListCustom : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TkvListCustom(QWidget* aParent = nullptr);

    TkvListHeader* Header() const { return fHeader; }

    // --- rows and columns -----------------------------------------------
    // Asks for the columns first when not done yet; then the count from
    // OnGetItemCount (stored when it differs), else the stored count.
    virtual int ItemCount();
    virtual void SetItemCount(int aValue);
    // Asks OnGetColNames for DataIndex 1, 2, ... (at most 1000 or MaxRows).
    void CreateColnames();
    void RefreshColnames();
    int ColCount() const { return fHeader->ColCount(); }
    // By DataIndex; true when not set.
    bool GetColVisible(int aIndex) const;
    void SetColVisible(int aIndex, bool aValue);
    // By data column; true when not set; otherwise cells show "#####".
    bool GetColShowData(int aIndex) const;
    void SetColShowData(int aIndex, bool aValue);
    // By data column; false when not set; cells of checkable columns show a check box.
    bool GetColCheckable(int aIndex) const;
    void SetColCheckable(int aIndex, bool aValue);
    // Each data column as wide as its widest text + aAddToWidth + 10.
    void OptimiseColwidth(int aAddToWidth = 0);
    QString IniHeaderData() const;
    void SetIniHeaderData(const QString& aText);
    // DatumFormat without the year ("dd.mm" for the default).
    QString DatumFormatOhneJahr() const;

    // --- current row and selection --------------------------------------
    // The current display row (at most the last row).
    int CurrentRow();
    // Limited to -1 .. last row; without Multiselect all rows are unselected;
    // the row is made visible.
    void SetCurrentRow(int aRow);
    // The current row in the owner's numbering (the display row here).
    virtual int Itemindex();
    virtual void SetItemindex(int aValue);
    void MoveItemindex(int aDelta);
    void SelectFirstItemindex();
    void SelectLastItemindex();
    bool IsFirstItem();
    bool IsLastItem();
    // Selection and check marks of display rows (only with Multiselect, only
    // for existing rows); stored through the events or locally.
    bool RowSelected(int aRow);
    void SetRowSelected(int aRow, bool aValue);
    bool CellChecked(int aCol, int aRow);
    void SetCellChecked(int aCol, int aRow, bool aValue);
    void UnselectAll(bool aDoClick = false);
    void SelectAll(bool aDoClick = false);
    void SelectXItems(int aItemCount, bool aDoClick = false);
    int Selcount();
    int TopRow() const;
    void SetTopRow(int aRow);
    int WindowRowCount() const;
    int RowHeight() const;
    // The display row and data column under a point of the row area (-1 when none).
    int RowAtPoint(const QPoint& aPoint);
    int DataColumnAtPoint(const QPoint& aPoint) const;
    // The rectangle of a data column's cell in a shown row (row area coordinates).
    QRect CellRect(int aDataColumn, int aRow) const;

    // --- properties ------------------------------------------------------
    bool Multiselect() const { return FMultiselect; }
    void SetMultiselect(bool aValue);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool aValue) { FExtendedSelect = aValue; }
    QString highlightText() const { return FhighlightText; }
    void SethighlightText(const QString& aValue);
    bool VisibleHeader() const { return fHeader->HeaderVisible(); }
    void SetVisibleHeader(bool aValue);
    bool EnableSelectSearchtext() const { return FEnableSelectSearchtext; }
    void SetEnableSelectSearchtext(bool aValue) { FEnableSelectSearchtext = aValue; }
    QString IncSearchtext() const { return FIncSearchtext; }
    bool EnableSelCountChange() const { return FEnableSelCountChange; }
    void SetEnableSelCountChange(bool aValue) { FEnableSelCountChange = aValue; }
    int MaxRows() const { return FMaxRows; }
    void SetMaxRows(int aValue) { FMaxRows = aValue; }
    QString DatumFormat() const { return FDatumFormat; }
    void SetDatumFormat(const QString& aValue) { FDatumFormat = aValue; }
    QString DatumZeitFormat() const { return FDatumZeitFormat; }
    void SetDatumZeitFormat(const QString& aValue) { FDatumZeitFormat = aValue; }
    QColor RowColor1() const { return fRowColor1; }
    void SetRowColor1(const QColor& aValue);
    QColor RowColor2() const { return fRowColor2; }
    void SetRowColor2(const QColor& aValue);
    int FontSize() const;
    // The list's and the header's font size; header rows size x 2 + 4 high.
    void SetFontSize(int aValue);
    // The sort column of the header (0: none).
    virtual int SortIndex() const;
    virtual void SetSortIndex(int aValue);
    virtual void SetSortType(TLhSortType aValue);
    // The drag range of a mouse selection in progress (-1 when none).
    int InvertSelectBegin() const { return FInvertSelectBegin; }
    int InvertSelectEnd() const { return FInvertSelectEnd; }

    // --- owner's events -------------------------------------------------
    TkvListGetItemCount OnGetItemCount;
    TkvListGetColNames OnGetColNames;
    TkvListGetItemData OnGetItemData;
    TkvListGetItemBgColor OnGetItemBgColor;
    TkvListGetselected Onselected;
    TkvListGetChecked OnChecked;
    TkvListSelcountChange OnSelcountChange;
    TControlEvent OnColSizePosChanged;
    TControlEvent OnClick;
    TControlEvent OnDblClick;

    // The cell's text and kind for a display row (the owner is asked for the
    // data row of it).
    virtual void GetItemData(QString& aDataString, TkvListDataType& aDataType, int aCol, int aRow);
    // The cell's background, aColor holding the default on entry.
    virtual void GetItemBgColor(QColor& aColor, int aCol, int aRow);

protected:
    // The owner's row behind a display row, and back (the same number here).
    virtual int DataRowOf(int aDisplayRow) const { return aDisplayRow; }
    virtual int DisplayRowOf(int aDataRow) const { return aDataRow; }
    // Asks the owner for the raw text of a data row (no display formatting).
    void OwnerItemData(QString& aDataString, TkvListDataType& aDataType, int aCol, int aDataRow);
    // The header's sort column or direction changed.
    virtual void SortColChanged() {}
    virtual void Resort() {}
    // Keeps the rows, bars and header in place after a change of layout or count.
    void UpdateLayout();
    void SelcountChanged();

    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void scrollContentsBy(int aDx, int aDy) override;

private:
    void SelectStore(bool& aValue, int aRow, bool aStore);
    // Stores the value for the rows 0 to aCount - 1, without events.
    void StoreSelection(int aCount, bool aValue);
    // Unselects every row without events.
    void ClearSelection();
    // Raises the selection-count event once, repaints and clicks when asked.
    void SelectionChanged(bool aDoClick);
    void CheckStore(bool& aValue, int aCol, bool aStore, int aRow);
    void HeaderLayoutChanged();
    void UpdateScrollBars();
    int HeaderAreaHeight() const;
    void NavigationKey(QKeyEvent* aEvent);
    void SearchText(const QString& aTyped);
    void Click();
    QString FittedText(const QString& aText, int aWidth);
    void PaintCell(QPainter& aPainter, const QRect& aCell, int aCol, int aRow,
                   const QColor& aRowColor, bool aSeveralRows);

    TkvListHeader* fHeader;
    int fItemCount = 0;
    int fLocalItemIndex = -1;
    int fShiftDownItem = -1;
    int FInvertSelectBegin = -1;
    int FInvertSelectEnd = -1;
    bool FMultiselect = false;
    bool FExtendedSelect = false;
    bool ColnamesCreated = false;
    QString FhighlightText;
    QString FIncSearchtext;
    bool FEnableSelectSearchtext = true;
    bool FEnableSelCountChange = true;
    bool FMouseIsDown = false;
    QPoint fMouseDownPos;
    Qt::MouseButton FMouseDownButton = Qt::NoButton;
    int FMaxRows = 0;
    QString FDatumFormat = QStringLiteral("dd.mm.yyyy");
    QString FDatumZeitFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    std::vector<bool> fColVisible;
    std::vector<bool> fColShowData;
    std::vector<bool> fColCheckable;
    QColor fRowColor1 = QColor(255, 255, 255);
    QColor fRowColor2 = QColor(221, 221, 221);
    std::vector<bool> fLocalSelectedArray;
    TkvArray<int, int, int> fLocalCheckedItems;
    QHash<QString, QString> fResizeTextDict;
};
