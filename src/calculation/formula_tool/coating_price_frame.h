#pragma once
// TFrameFormelBeschichtungspreisPB: the page of one coating formula. Left the
// formula's slider, then the coatings the formula prices (filter on top), and
// a grid with one row per RM2 price key of the marked coatings: purchase
// price, bonus price, base price, margin, the selling price the formula gives
// (or a fixed price: "F" turns the row into one with its own edit), a graph.
//
// Every change of the formula, a fixed price or an assignment is reported
// through OnFormelChange. Bulk operations run inside one update bracket
// (BeginUpdate / EndUpdate): the grid is recalculated once at its end and
// the change is reported once.
//
// Differences from the first version of the page: the grid reads the price
// rows without making missing ones, so browsing leaves the data model
// unchanged; a bulk operation over n rows reports one change, not n.

#include "base/controls/control_events.h"
#include "calculation/formula_tool/coating_formula_logic.h"
#include "calculation/formula_tool/formula_tool_base.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QHeaderView;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QStandardItemModel;
class QToolButton;
class TFrameMulKonstSchieber;
class TNumEdit;
class LensListView;
class SplitterWidthKeeper;
class QPainter;

// A white panel of the grid that paints through its owner.
class CoatingGridCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CoatingGridCanvas(QWidget* aParent);
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
};

struct FrameFormelBeschichtungspreisPBButtonEditRec {
    QToolButton* SbFixPreis = nullptr;
    QToolButton* SbAktion = nullptr;
    TNumEdit* EdFixPreis = nullptr;
};

class TFrameFormelBeschichtungspreisPB : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kSectionCount = 8;
    static constexpr int kSellingPriceSection = 6;
    static constexpr int kSellingPriceWidth = 110;

    explicit TFrameFormelBeschichtungspreisPB(QWidget* aParent = nullptr);
    ~TFrameFormelBeschichtungspreisPB() override;

    // The live pages (layouts are copied between them).
    static const QList<TFrameFormelBeschichtungspreisPB*>& Instances();

    virtual void DoFormelChange();

    // ---- properties ----
    const QString& FormelId() const { return FFormelId; }
    // A different id (without regard to case): the slider edits that
    // formula and the grid reloads.
    void SetFormelId(const QString& aValue);
    void SetLoadAll(TControlEvent aValue) { FLoadAll = std::move(aValue); }
    void SetNumEditChangeP(TControlEvent aValue) { FNumEditChangeP = std::move(aValue); }
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }
    // Raise when unset.
    TVyn6FormelSimple* Vyn6FormelSimple() const;
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) { fVyn6FormelSimple = aValue; }
    Tvyn6Dataobject* Vyn6Data() const;
    void SetVyn6Data(Tvyn6Dataobject* aValue) { fVyn6Data = aValue; }
    bool SbAktionVisible() const { return fSbAktionVisible; }
    void SetSbAktionVisible(bool aValue);
    bool EKSplitVisible() const;
    void SetEKSplitVisible(bool aValue);
    bool BasispreisVisible() const;
    void SetBasispreisVisible(bool aValue);
    bool UvpVisible() const;
    void SetUvpVisible(bool aValue);
    QString ListBeschichtungIniHeaderData() const;
    void SetListBeschichtungIniHeaderData(const QString& aValue);
    int ListBeschichtungWidth() const;
    void SetListBeschichtungWidth(int aValue);
    // The coating formula of FormelId (nullptr when none or no model).
    TVyn6FormelSimpleMulKonst* Vyn6FormelSimpleMulKonst() const;

    // ---- operations ----
    void FillOptionsList();
    QStringList SelectedOptionCodes() const;
    void LoadItems();
    void CalcMarktPreise();
    void SaveItems();
    void SaveItem(int aRow);
    bool FixpreiseVorhanden() const;
    void AlleMarkieren();
    void MarkierungEntfernen();
    // Moves the coatings of the marked rows to the coating formula of that
    // name and asks every page to reload.
    void MarkierteVerschieben(const QString& aFormelname);
    // Asks for the target formula first.
    void MarkierteVerschieben();
    void AlleGelistetenPreiseSindFixPreise();
    void AlleGelistetenPreiseSindKalkuliertePreise();
    void AlleGelistetenPreiseZuweisen(double aNeuerPreis);
    void AlleMarkiertenPreiseSindFixPreise() { AlleGelistetenPreiseSindFixPreise(); }
    void AlleMarkiertenPreiseSindKalkuliertePreise() { AlleGelistetenPreiseSindKalkuliertePreise(); }
    void AlleMarkiertenPreiseZuweisen(double aNeuerPreis) { AlleGelistetenPreiseZuweisen(aNeuerPreis); }
    QList<int> GetHeaderSize() const;
    // Widths below 30 become 30; the selling-price section stays 110.
    void SetHeaderSize(const QList<int>& aSizes);
    void SetHeadersizeToAllForms(const QList<int>& aSizes);
    void SetLanguageValues();
    void BeginUpdate();
    // Raises "Zu viel Endupdate" without a matching BeginUpdate.
    void EndUpdate();

    // ---- reading the grid ----
    const QList<FrameFormelBeschichtungspreisPBDataRec>& Rows() const { return fDataArray; }
    const Tvyn6DataBeschichtungspreisKombinationen& Keys() const { return fPreisKombinationen; }
    const QList<FrameFormelBeschichtungspreisPBButtonEditRec>& RowControls() const { return fButtonEditArray; }
    double GrafikMaxPreis() const { return FGrafikMaxPreis; }
    // How often the selling prices were calculated (a bracket defers it).
    int CalcCount() const { return fCalcCount; }
    // Left edge and width of a grid column (raises outside the header).
    int ColumnLeft(int aSection) const;
    int ColumWidth(int aSection) const;

    // ---- the slider and the EK=0 switch (the coating formula page drives them) ----
    TFrameMulKonstSchieber* FrameMulKonstSchieber;
    QCheckBox* ChkEK0PreiseAnzeigen;

    // ---- handlers ----
    void SbFixPreisClick(int aRow);
    void EdFixPreisChange(int aRow);
    void SbAktionClick(int aRow);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QSplitter* Splitter1;
    QWidget* PanelOptionsList;
    QLineEdit* EdFilter;
    LensListView* ListOptions;
    QCheckBox* ChkNurFixpreise;
    QHeaderView* HeaderControl;
    QScrollArea* ScrollBox;
    CoatingGridCanvas* PanelPaintboxParent;
    CoatingGridCanvas* EditPanel;

    void BuildRowControls();
    void LayoutColumns();
    void RecalcAndRepaint();
    void SliderChanged();
    void ReportChange();
    void HeaderSectionResized();
    void PaintGrid(QPainter& aPainter);
    void PaintEditPanel(QPainter& aPainter);
    void ApplyTexts();

    TVyn6FormelSimple* fVyn6FormelSimple = nullptr;
    Tvyn6Dataobject* fVyn6Data = nullptr;
    QString FFormelId;
    TControlEvent FLoadAll;
    TControlEvent FNumEditChangeP;
    TControlEvent FOnFormelChange;
    bool fSbAktionVisible = false;
    bool fBasispreisVisible = true;
    Tvyn6DataBeschichtungspreisKombinationen fPreisKombinationen;
    QList<FrameFormelBeschichtungspreisPBDataRec> fDataArray;
    QList<FrameFormelBeschichtungspreisPBButtonEditRec> fButtonEditArray;
    double FGrafikMaxPreis = 50;
    QStandardItemModel* fHeaderModel;
    bool fIsUpdatingIniHeaderData = false;
    bool fIsUpdatingListWidth = false;
    SplitterWidthKeeper* fListWidth;
    bool fLoadingRows = false;
    int fPressedButtonTag = -1;
    int fBeginUpdateCount = 0;
    bool fChangedInUpdate = false;
    int fCalcCount = 0;
};
