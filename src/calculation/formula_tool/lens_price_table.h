#pragma once
// TFrameFormelToolGlaspreis: the lens price table of the formula tool. Given
// lens EDV codes and one simple formula it lists a row per lens, diameter,
// sph and cyl price group with EK, EK-Bonus, UVP, base price, margin,
// selling price and a bar graph; per row the "F" switch turns the cell into
// a fixed selling price with its own value, "..." opens the cost-based
// detail. Fixed prices and formula/fixed choices go into the formula model.
//
// The ten header sections are shared by every live price table: resizing a
// section on one copies the widths to all others at once (guarded against
// echo).
//
// Until the user resizes a column or widths are set (the stored layout), the
// columns take the widths their titles and rows need, measured with the
// font's metrics, and widen when a later load needs more (they do not
// shrink, so that they stay put while the user goes from lens to lens;
// other titles, as in another language, are measured afresh). The
// selling-price column keeps its fixed width; the graph takes the room left,
// at least its title. Where the view is narrower than the columns need, the
// names column gives way first, down to its title's width: its names end in
// "…", and a name cut short shows whole as the cell's tool tip. The frame's
// size hint is the width that shows every column whole, so that the page it
// stands on can give it that room. Chosen widths outlast a language switch:
// a column widens where a title needs it and takes its chosen width again
// with titles that fit.
//
// Differences from the first version: the rows are a table model with a
// delegate instead of owner-drawn boxes with a pool of row controls (so the
// table has exactly as many rows as it shows); a load reads the data model
// read-only, so browsing lenses adds no price rows to the document.

#include "base/controls/control_events.h"
#include "calculation/formula_tool/formula_tool_base.h"
#include "calculation/formula_tool/lens_price_table_model.h"
#include "calculation/formula_tool/text_widths.h"

#include <QList>
#include <QStyledItemDelegate>

#include <initializer_list>

class QCheckBox;
class QFrame;
class QHeaderView;
class QLabel;
class QListWidget;
class QTableView;
class TStringList;

// Draws the selling-price column (price, "F", "...") and the graph column.
class LensPriceTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LensPriceTableDelegate(QObject* aParent = nullptr);

    // Left edges of the "F" and "..." buttons in the selling-price column,
    // and their size.
    static constexpr int FixButtonLeft = 60;
    static constexpr int AktionButtonLeft = 82;
    static constexpr int ButtonSize = 20;

    // Which button of the selling-price cell aCell lies under aPos: 1 "F",
    // 2 "..." (when shown), 0 none.
    static int ButtonAt(const QRect& aCell, const QPoint& aPos, bool aAktionVisible);

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override;
    // The text columns with the room paint leaves right of their texts; the
    // selling price its fixed width; the graph none.
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override;
    // A text the cell shows cut short comes whole as its tool tip.
    bool helpEvent(QHelpEvent* aEvent, QAbstractItemView* aView, const QStyleOptionViewItem& aOption,
                   const QModelIndex& aIndex) override;
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption,
                          const QModelIndex& aIndex) const override;
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override;
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override;
    void updateEditorGeometry(QWidget* aEditor, const QStyleOptionViewItem& aOption,
                              const QModelIndex& aIndex) const override;
};

class TFrameFormelToolGlaspreis : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    static constexpr int HeaderSectionCount = 10;
    static constexpr int VerkaufspreisSectionWidth = 110;

    explicit TFrameFormelToolGlaspreis(QWidget* aParent = nullptr);
    ~TFrameFormelToolGlaspreis() override;

    // ---- properties ----
    // The lens EDV codes, one per line; writing reloads.
    QString GlasEdv() const;
    void SetGlasEdv(const QString& aValue);
    const QStringList& SlGlasEdv() const { return fslGlasEdv; }
    Tvyn6Dataobject* Vyn6Data() const { return fVyn6Data; }
    void SetVyn6Data(Tvyn6Dataobject* aValue) { fVyn6Data = aValue; }
    // Raises "TFrameFormelToolGlaspreis.GetVyn6FormelSimple -> fVyn6FormelSimple = NIL" when unset.
    TVyn6FormelSimple* Vyn6FormelSimple() const;
    TVyn6FormelSimple* Vyn6FormelSimpleOrNull() const { return fVyn6FormelSimple; }
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) { fVyn6FormelSimple = aValue; }
    // The formula that prices the rows; nil gives selling price 0.
    TVyn6FormelSimpleMulKonst* Vyn6FormelSimpleMulKonst() const { return fVyn6FormelSimpleMulKonst; }
    void SetVyn6FormelSimpleMulKonst(TVyn6FormelSimpleMulKonst* aValue) { fVyn6FormelSimpleMulKonst = aValue; }
    const TControlEvent& OnFormelChange() const { return FOnFormelChange; }
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }
    const TControlEvent& OnNumEditChanged() const { return FOnNumEditChanged; }
    void SetOnNumEditChanged(TControlEvent aValue) { FOnNumEditChanged = std::move(aValue); }
    bool SbAktionVisible() const { return FSbAktionVisible; }
    void SetSbAktionVisible(bool aValue);
    bool BasispreisVisible() const { return fBasispreisVisible; }
    void SetBasispreisVisible(bool aValue);

    // ---- loading and prices ----
    void FillSphCylListe();
    void LoadPreisGruppen();
    void CalcMarktPreise();
    void CalcGrafikMaxPreis();
    double GrafikMaxPreis() const;
    void CalcAndshowPreise();
    void OptimizeHeaderControl();
    void SetLanguageValues();

    // ---- fixed prices ----
    void Save();
    void SaveItem(int aIndex);
    bool FixpreiseVorhanden() const;
    void AlleGelistetenPreiseSindFixPreise();
    void AlleGelistetenPreiseSindKalkuliertePreise();
    void AlleGelistetenPreiseWertAddieren(double aValue);
    void AlleGelistetenPreiseZuweisen(double aNewPrice);
    // Puts the row's "F" switch down or up and runs its click handling.
    void SetRowFixPreis(int aRow, bool aDown);
    // A click on the row's "F" (after the switch changed) and on "...".
    void SbFixPreisClick(int aRow);
    void SbAktionClick(int aRow);
    // A change of the row's fixed-price edit.
    void EdFixPreisChange(int aRow, double aValue);
    int PressedButtonTag() const { return fPressedButtonTag; }

    // ---- header ----
    QList<int> GetHeaderSize() const;
    // Widths of the sections in order (the selling price keeps its fixed
    // width); an empty list or one of zeros sets nothing.
    void SetHeaderSize(const QList<int>& aSizes);
    // Whether the widths were chosen (by the user or set); false while the
    // columns follow what their titles and rows need.
    bool HeaderSizeChosen() const { return fHeaderSizeChosen; }
    // The width the column needs: its title and the texts of its rows (the
    // selling price its fixed width, the graph its title). A title goes on
    // two lines where that keeps its column narrower.
    int ColumnNeed(int aColumn) const;
    // The frame's width that shows the first aCount columns whole at their
    // present widths, the graph at what it needs, and, while no widths are
    // chosen, the names column with its names whole (aNamesWhole) or at its
    // title's width. The vertical scroll bar is counted, shown or not, so
    // that the columns fit also when the rows outgrow the view.
    int WidthForColumns(int aCount, bool aNamesWhole = true) const;
    QSize sizeHint() const override;
    void SetHeadersizeToAllForms(const QList<int>& aSizes);
    // The live price tables.
    static const QList<TFrameFormelToolGlaspreis*>& Instances();

    LensPriceTableModel* Model() const { return FModel; }

protected:
    // Clicks on "F" and "..." of the rows (also while a row's fixed price is
    // being edited).
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QFrame* PanelLinks;
    QLabel* LabTSphCyl;
    QLabel* LabTDurchmesser;
    QListWidget* LbDurchmesser;
    QListWidget* LbSphCyl;
    QFrame* PanelTitel;
    QCheckBox* ChkNurFixpreise;
    QCheckBox* ChkEK0PreiseAnzeigen;
    QTableView* Table;
    QHeaderView* HeaderControl;

    void HeaderSectionResized(int aSection, int aOldSize, int aNewSize);
    // Widens the columns to what they need (see ColumnNeed) while no widths
    // are chosen, else to their titles: all of them, or those named (the
    // names column as far as the view leaves room: FitNameColumn).
    void FitColumns();
    void FitColumns(std::initializer_list<int> aColumns);
    // The width the texts of the column's rows need (none for the selling
    // price and the graph, which are drawn to the column).
    int RowsNeed(int aColumn) const;
    // While no widths are chosen: the names column as wide as its names
    // need, as far as the view leaves room for the other columns (the graph
    // at its title), but at least as wide as its title.
    void FitNameColumn();
    // The names column's width with its names whole, and at least.
    int NameColumnWhole() const;
    int NameColumnLeast() const;
    // For other titles: the columns back at their least width while no
    // widths are chosen (FitColumns then measures titles and rows anew),
    // else back at the widths chosen (FitColumns widens those a title needs).
    void StartColumnsOver();
    // The left panel as wide as its captions and list items.
    void FitPanelLinks();
    LensPriceTableFilter CurrentFilter() const;
    void FixPreisSwitched(int aRow, bool aOpenEditor);
    void DoFormelChange();

    static QList<TFrameFormelToolGlaspreis*>& LiveInstances();
    static bool& CopyingHeaderSizes();

    LensPriceTableModel* FModel;
    LensPriceTableDelegate* FDelegate;
    QStringList fslGlasEdv;
    // The section titles on one line (the header shows some on two).
    QStringList fHeaderTitles;
    TVyn6FormelSimple* fVyn6FormelSimple = nullptr;
    Tvyn6Dataobject* fVyn6Data = nullptr;
    TVyn6FormelSimpleMulKonst* fVyn6FormelSimpleMulKonst = nullptr;
    TControlEvent FOnFormelChange;
    TControlEvent FOnNumEditChanged;
    bool FSbAktionVisible = true;
    bool fBasispreisVisible = true;
    int fPressedButtonTag = -1;
    bool fFillingLists = false;
    bool fLayingOutHeader = false;
    bool fHeaderSizeChosen = false;
    // The widths last chosen (by the user or set), before any column
    // widened for its title.
    QList<int> fChosenSizes;
    // What the names column needs for its title and names, measured while
    // no widths are chosen (it only grows, as the other columns' widths).
    int fNameNeed = 0;
    // The codes' and names' widths, measured once (RowsNeed).
    mutable TextWidths fTextWidths;
};
