/*
 * This is the page of one coating formula. On the left is a filterable list of coatings in which
 * several can be marked; on the right is a painted price grid with one row per price key of the
 * marked coatings, and each row's fixed-price editor, fixed toggle and action button lie over the
 * selling-price column. Marking rebuilds the grid through LoadItems, BuildRowControls and
 * CalcMarktPreise, and PaintGrid and PaintEditPanel draw it. Edits go to the model row by row
 * through SaveItem and are reported through FOnFormelChange. BeginUpdate/EndUpdate brackets put
 * off the recalculation and merge the reports into one. A static registry of all living pages lets
 * list layout, list width and header widths be copied between pages, with guard flags that stop
 * the copies from echoing back.
 */
#include "calculation/formula_tool/coating_price_frame.h"

#include "calculation/formula_tool/edition_captions.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/num_edit.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "calculation/formula_tool/hkkb_simple_detail.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "pricing/formel_simple.h"
#include "pricing/formel_simple_formulas.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>

#include <algorithm>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

CoatingGridCanvas::CoatingGridCanvas(QWidget* aParent) : QWidget(aParent)
{
    // The background is filled white; all drawing is handed to OnPaint.
    setAutoFillBackground(true);
    QPalette lPalette = palette();
    lPalette.setColor(QPalette::Window, Qt::white);
    setPalette(lPalette);
}

void CoatingGridCanvas::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    // Without a callback only the white background shows.
    if (OnPaint)
        OnPaint(lPainter);
}

namespace {

QList<TFrameFormelBeschichtungspreisPB*>& Registry()
{
    // Holds every frame from its constructor to its destructor, in order of construction, so
    // first() is the oldest living page.
    static QList<TFrameFormelBeschichtungspreisPB*> sInstances;
    return sInstances;
}

// Shared by all pages: it is true while header widths are being copied, so the sectionResized
// signals that the copy raises do not start another copy.
bool sCopyingHeaderSizes = false;

// Restores the cursor on every exit of the scope, also when a call inside it raises, as
// CoatingRowMarktPreis can inside LoadItems.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

const QList<TFrameFormelBeschichtungspreisPB*>& TFrameFormelBeschichtungspreisPB::Instances()
{
    return Registry();
}

TFrameFormelBeschichtungspreisPB::TFrameFormelBeschichtungspreisPB(QWidget* aParent)
    : TFrameFormeltoolBase(aParent)
{
    auto* lLayout = new QHBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    FrameMulKonstSchieber = new TFrameMulKonstSchieber(this);
    FrameMulKonstSchieber->setObjectName(u"FrameMulKonstSchieber"_s);
    lLayout->addWidget(FrameMulKonstSchieber);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(u"Splitter1"_s);
    lLayout->addWidget(Splitter1, 1);

    PanelOptionsList = new QWidget(Splitter1);
    PanelOptionsList->setObjectName(u"PanelOptionsList"_s);
    auto* lListLayout = new QVBoxLayout(PanelOptionsList);
    lListLayout->setContentsMargins(0, 0, 0, 0);
    EdFilter = new QLineEdit(PanelOptionsList);
    EdFilter->setObjectName(u"EdFilter"_s);
    // The coatings' list: code, designation and the material set (in the
    // type column of the lens rows).
    ListOptions = new LensListView(PanelOptionsList);
    ListOptions->setObjectName(u"ListOptions"_s);
    ListOptions->SetMultiSelect(true);
    lListLayout->addWidget(EdFilter);
    lListLayout->addWidget(ListOptions, 1);

    auto* lGridPanel = new QWidget(Splitter1);
    auto* lGridLayout = new QVBoxLayout(lGridPanel);
    lGridLayout->setContentsMargins(0, 0, 0, 0);
    lGridLayout->setSpacing(0);
    auto* lTitle = new QWidget(lGridPanel);
    auto* lTitleLayout = new QHBoxLayout(lTitle);
    lTitleLayout->setContentsMargins(4, 2, 4, 2);
    ChkNurFixpreise = new QCheckBox(u"Nur Fixpreise zeigen"_s, lTitle);
    ChkNurFixpreise->setObjectName(u"ChkNurFixpreise"_s);
    ChkEK0PreiseAnzeigen = new QCheckBox(u"Preise mit EK=0 anzeigen"_s, lTitle);
    ChkEK0PreiseAnzeigen->setObjectName(u"ChkEK0PreiseAnzeigen"_s);
    lTitleLayout->addWidget(ChkNurFixpreise);
    lTitleLayout->addWidget(ChkEK0PreiseAnzeigen);
    lTitleLayout->addStretch(1);
    lGridLayout->addWidget(lTitle);
    // The header model only carries the column titles for HeaderControl; the rows themselves are
    // painted, not kept in a model.
    fHeaderModel = new QStandardItemModel(0, kSectionCount, this);
    HeaderControl = new QHeaderView(Qt::Horizontal, lGridPanel);
    HeaderControl->setObjectName(u"HeaderControl"_s);
    HeaderControl->setModel(fHeaderModel);
    HeaderControl->setMinimumSectionSize(1);
    HeaderControl->setStretchLastSection(false);
    HeaderControl->setSectionResizeMode(QHeaderView::Interactive);
    // The selling-price column has a fixed width because EditPanel is laid over it at exactly
    // kSellingPriceWidth.
    HeaderControl->setSectionResizeMode(kSellingPriceSection, QHeaderView::Fixed);
    // Defaults for code, description, EK, bonus, base price, margin, selling price and graph, in
    // section order.
    const int lDefaults[kSectionCount] = {60, 200, 60, 60, 60, 60, kSellingPriceWidth, 150};
    for (int i = 0; i < kSectionCount; ++i)
        HeaderControl->resizeSection(i, lDefaults[i]);
    lGridLayout->addWidget(HeaderControl);
    ScrollBox = new QScrollArea(lGridPanel);
    ScrollBox->setObjectName(u"ScrollBox"_s);
    // The canvas keeps the size LayoutColumns gives it and scrolls, rather than being squeezed
    // into the viewport.
    ScrollBox->setWidgetResizable(false);
    // Made without a parent; setWidget makes it a child of the scroll area.
    PanelPaintboxParent = new CoatingGridCanvas(nullptr);
    PanelPaintboxParent->setObjectName(u"PanelPaintboxParent"_s);
    PanelPaintboxParent->OnPaint = [this](QPainter& p) { PaintGrid(p); };
    ScrollBox->setWidget(PanelPaintboxParent);
    // A child of the canvas, so the row controls scroll together with the painted rows.
    EditPanel = new CoatingGridCanvas(PanelPaintboxParent);
    EditPanel->setObjectName(u"EditPanel"_s);
    EditPanel->OnPaint = [this](QPainter& p) { PaintEditPanel(p); };
    lGridLayout->addWidget(ScrollBox, 1);
    Splitter1->setStretchFactor(1, 1);
    // Keeps the list's width in the splitter so it can be read and copied to other pages.
    fListWidth = new SplitterWidthKeeper(Splitter1, ListOptions);

    Registry().append(this);
    // A new page takes the list layout and width of the oldest one.
    if (Registry().size() > 1) {
        SetListBeschichtungIniHeaderData(Registry().first()->ListBeschichtungIniHeaderData());
        // The width is only copied when the oldest page has kept one; otherwise the splitter's
        // default stays.
        if (Registry().first()->fListWidth->Kept())
            SetListBeschichtungWidth(Registry().first()->ListBeschichtungWidth());
    }

    // A factor change on the slider recalculates and repaints the grid and reports the change,
    // which is held back inside a bracket.
    FrameMulKonstSchieber->SetOnFormelChange([this](QObject*) { SliderChanged(); });
    FrameMulKonstSchieber->Clear();

    // Changing the filter or the fixed-only box refills the list, and refilling clears the marks.
    connect(EdFilter, &QLineEdit::textChanged, this, [this] { FillOptionsList(); });
    connect(ChkNurFixpreise, &QCheckBox::clicked, this, [this] { FillOptionsList(); });
    // The EK=0 box changes which rows the grid holds, so the grid is rebuilt.
    connect(ChkEK0PreiseAnzeigen, &QCheckBox::toggled, this, [this] { LoadItems(); });
    connect(ListOptions->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Selection changes raised while FillOptionsList loads rows and clears marks are ignored,
        // because FillOptionsList calls LoadItems once itself.
        if (!fLoadingRows)
            LoadItems();
    });
    ListOptions->OnColSizePosChanged = [this](QObject*) {
        // Set while this page is applying a layout copied from another page, so the copy is not
        // sent back.
        if (fIsUpdatingIniHeaderData)
            return;
        for (TFrameFormelBeschichtungspreisPB* lOther : Registry())
            if (lOther != this)
                lOther->SetListBeschichtungIniHeaderData(ListBeschichtungIniHeaderData());
    };
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        if (fIsUpdatingListWidth)
            return;
        // The kept width follows the user's drag before it is passed to the other pages.
        fListWidth->TakeFromSplitter();
        for (TFrameFormelBeschichtungspreisPB* lOther : Registry())
            if (lOther != this)
                lOther->SetListBeschichtungWidth(ListBeschichtungWidth());
    });
    connect(HeaderControl, &QHeaderView::sectionResized, this, [this] { HeaderSectionResized(); });

    ApplyTexts();
    // 50 is also the smallest scale CoatingGrafikMaxPreis returns, so PaintGrid never divides by
    // zero.
    FGrafikMaxPreis = 50;
    LayoutColumns();
}

TFrameFormelBeschichtungspreisPB::~TFrameFormelBeschichtungspreisPB()
{
    // The list goes after this frame's own parts: it must not call back.
    ListOptions->selectionModel()->disconnect(this);
    // Leaving the registry stops other pages from copying layout or widths into this frame once it
    // is gone.
    Registry().removeAll(this);
}

void TFrameFormelBeschichtungspreisPB::DoFormelChange()
{
    if (FOnFormelChange)
        FOnFormelChange(this);
}

void TFrameFormelBeschichtungspreisPB::ReportChange()
{
    // Inside a bracket the change is only noted; the outermost EndUpdate reports it once.
    if (fBeginUpdateCount > 0)
        fChangedInUpdate = true;
    else
        DoFormelChange();
}

TVyn6FormelSimple* TFrameFormelBeschichtungspreisPB::Vyn6FormelSimple() const
{
    // Raises rather than return null; callers that allow a missing model test fVyn6FormelSimple
    // directly.
    if (fVyn6FormelSimple == nullptr)
        throw EkvException(u"TFrameFormelBeschichtungspreisPB.GetVyn6FormelSimple -> fVyn6FormelSimple = NIL"_s);
    return fVyn6FormelSimple;
}

Tvyn6Dataobject* TFrameFormelBeschichtungspreisPB::Vyn6Data() const
{
    if (fVyn6Data == nullptr)
        throw EkvException(u"TFrameFormelBeschichtungspreisPB.GetVyn6Data -> fGetVyn6Data = NIL"_s);
    return fVyn6Data;
}

TVyn6FormelSimpleMulKonst* TFrameFormelBeschichtungspreisPB::Vyn6FormelSimpleMulKonst() const
{
    // nullptr while there is no model.
    return fVyn6FormelSimple != nullptr ? fVyn6FormelSimple->BeschichtungsFormeln()->FormelFromId(FFormelId) : nullptr;
}

void TFrameFormelBeschichtungspreisPB::SetFormelId(const QString& aValue)
{
    // The same id, ignoring case, changes nothing. An empty current id always goes on, so the
    // first SetFormelId, even with an empty id, loads the slider and the grid.
    if (aValue.compare(FFormelId, Qt::CaseInsensitive) == 0 && !FFormelId.isEmpty())
        return;
    FFormelId = aValue;
    FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(Vyn6FormelSimpleMulKonst());
    LoadItems();
}

void TFrameFormelBeschichtungspreisPB::SetSbAktionVisible(bool aValue)
{
    fSbAktionVisible = aValue;
    // Action buttons are shown only on rows that have data; the controls kept beyond fDataArray
    // stay hidden.
    for (int i = 0; i < fButtonEditArray.size(); ++i)
        fButtonEditArray[i].SbAktion->setVisible(aValue && i < fDataArray.size());
}

bool TFrameFormelBeschichtungspreisPB::EKSplitVisible() const
{
    return FrameMulKonstSchieber->EKSplitVisible();
}

void TFrameFormelBeschichtungspreisPB::SetEKSplitVisible(bool aValue)
{
    FrameMulKonstSchieber->SetEKSplitVisible(aValue);
}

bool TFrameFormelBeschichtungspreisPB::BasispreisVisible() const
{
    return FrameMulKonstSchieber->BasispreisVisible();
}

void TFrameFormelBeschichtungspreisPB::SetBasispreisVisible(bool aValue)
{
    FrameMulKonstSchieber->SetBasispreisVisible(aValue);
    // The flag drives the base-price text in BuildCoatingPriceGrid and the title in ApplyTexts;
    // the grid rows only change at the next LoadItems.
    fBasispreisVisible = aValue;
    ApplyTexts();
}

bool TFrameFormelBeschichtungspreisPB::UvpVisible() const
{
    return FrameMulKonstSchieber->UvpVisible();
}

void TFrameFormelBeschichtungspreisPB::SetUvpVisible(bool aValue)
{
    FrameMulKonstSchieber->SetUvpVisible(aValue);
}

QString TFrameFormelBeschichtungspreisPB::ListBeschichtungIniHeaderData() const
{
    return ListOptions->IniHeaderData();
}

void TFrameFormelBeschichtungspreisPB::SetListBeschichtungIniHeaderData(const QString& aValue)
{
    // The guard stops OnColSizePosChanged from copying this layout back to the other pages.
    fIsUpdatingIniHeaderData = true;
    ListOptions->SetIniHeaderData(aValue);
    fIsUpdatingIniHeaderData = false;
}

int TFrameFormelBeschichtungspreisPB::ListBeschichtungWidth() const
{
    return fListWidth->Width();
}

void TFrameFormelBeschichtungspreisPB::SetListBeschichtungWidth(int aValue)
{
    // The guard stops the splitter handler from passing the width on again.
    fIsUpdatingListWidth = true;
    fListWidth->SetWidth(aValue);
    fIsUpdatingListWidth = false;
}

// ---------------------------------------------------------------------------
// Lists and rows

void TFrameFormelBeschichtungspreisPB::FillOptionsList()
{
    QList<LensListRow> lRows;
    // Without model or data object the list becomes empty.
    if (fVyn6FormelSimple != nullptr && fVyn6Data != nullptr)
        for (const CoatingListEntry& lEntry : FormulaCoatings(*fVyn6FormelSimple, FFormelId, EdFilter->text())) {
            LensListRow lRow;
            lRow.EdvCode = lEntry.EdvCode;
            lRow.Bezeichnung = lEntry.Bezeichnung;
            // The material goes into the group field, which the list shows in its type column.
            lRow.Gruppe = lEntry.Material;
            lRows.append(lRow);
        }
    // fLoadingRows stops the selection handler from rebuilding the grid for each row loaded and
    // for the cleared marks.
    fLoadingRows = true;
    ListOptions->LoadRows(lRows);
    ListOptions->ClearMarks();
    fLoadingRows = false;
    // The marks were just cleared, so the grid is rebuilt for a list with nothing marked.
    LoadItems();
}

QStringList TFrameFormelBeschichtungspreisPB::SelectedOptionCodes() const
{
    return ListOptions->MarkedCodes();
}

void TFrameFormelBeschichtungspreisPB::LoadItems()
{
    WaitCursor lCursor;
    // Without a model or data object, the keys and rows are cleared while the row controls remain
    // and are hidden by BuildRowControls.
    if (fVyn6Data == nullptr || fVyn6FormelSimple == nullptr) {
        fPreisKombinationen.clear();
        fDataArray.clear();
    } else {
        CoatingPriceGrid lGrid = BuildCoatingPriceGrid(*fVyn6FormelSimple, SelectedOptionCodes(), fBasispreisVisible,
                                                       ChkEK0PreiseAnzeigen->isChecked());
        // Keys and Rows share their index: row i is priced from key i, and BuildRowControls,
        // SaveItem and PaintGrid rely on this.
        fPreisKombinationen = lGrid.Keys;
        fDataArray = lGrid.Rows;
        // The text widths are measured with this page's font.
        const QFontMetrics lMetrics(font());
        for (FrameFormelBeschichtungspreisPBDataRec& lRow : fDataArray) {
            lRow.EKStrWidth = lMetrics.horizontalAdvance(lRow.EKStr);
            lRow.EKBonusStrWidth = lMetrics.horizontalAdvance(lRow.EKBonusStr);
            lRow.HkkbMatHwlVkCHStrWidth = lMetrics.horizontalAdvance(lRow.HkkbMatHwlVkCHStr);
        }
    }
    BuildRowControls();
    CalcMarktPreise();
    // Inside a bracket the scale is left alone; EndUpdate sets it through RecalcAndRepaint.
    if (fBeginUpdateCount == 0)
        FGrafikMaxPreis = CoatingGrafikMaxPreis(fDataArray);
    LayoutColumns();
}

void TFrameFormelBeschichtungspreisPB::BuildRowControls()
{
    fLoadingRows = true;
    // Controls only grow and are never deleted; rows beyond fDataArray are hidden in the loop
    // below, so the handlers keep their captured index i for good.
    while (fButtonEditArray.size() < fDataArray.size()) {
        const int i = int(fButtonEditArray.size());
        FrameFormelBeschichtungspreisPBButtonEditRec lRec;
        lRec.EdFixPreis = new TNumEdit(EditPanel);
        lRec.EdFixPreis->SetDecimals(2);
        // Row i is placed i*kRowHeight down; for example, row 2 lies at 2*kRowHeight+1, with the
        // toggle at x 60 and the action button at x 82.
        lRec.EdFixPreis->setGeometry(0, i * kRowHeight + 1, 50, 22);
        lRec.SbFixPreis = new QToolButton(EditPanel);
        lRec.SbFixPreis->setText(u"F"_s);
        lRec.SbFixPreis->setCheckable(true);
        lRec.SbFixPreis->setGeometry(60, i * kRowHeight + 2, 20, 20);
        lRec.SbAktion = new QToolButton(EditPanel);
        lRec.SbAktion->setText(u"..."_s);
        lRec.SbAktion->setGeometry(82, i * kRowHeight + 2, 20, 20);
        for (QWidget* w : {static_cast<QWidget*>(lRec.EdFixPreis), static_cast<QWidget*>(lRec.SbFixPreis),
                           static_cast<QWidget*>(lRec.SbAktion)})
            w->hide();
        connect(lRec.SbFixPreis, &QToolButton::clicked, this, [this, i] { SbFixPreisClick(i); });
        connect(lRec.SbAktion, &QToolButton::clicked, this, [this, i] { SbAktionClick(i); });
        connect(lRec.EdFixPreis, &QLineEdit::textEdited, this, [this, i] { EdFixPreisChange(i); });
        fButtonEditArray.append(lRec);
    }
    for (int i = 0; i < fButtonEditArray.size(); ++i) {
        FrameFormelBeschichtungspreisPBButtonEditRec& lRec = fButtonEditArray[i];
        const bool lExists = i < fDataArray.size();
        double lVk = 0;
        // The fixed state and its price are read from the model for the row's price key, not kept
        // from the row that earlier sat at the same index.
        const bool lFix = lExists && fVyn6FormelSimple != nullptr
                          && CoatingKeyFixpreis(*fVyn6FormelSimple, fPreisKombinationen[i], lVk);
        lRec.SbFixPreis->setChecked(lFix);
        if (lFix)
            lRec.EdFixPreis->SetValue(lVk);
        lRec.SbFixPreis->setVisible(lExists);
        lRec.SbAktion->setVisible(lExists && fSbAktionVisible);
        lRec.EdFixPreis->setVisible(lFix);
    }
    // While fLoadingRows was set, EdFixPreisChange ignored any call raised by the values set
    // above.
    fLoadingRows = false;
}

void TFrameFormelBeschichtungspreisPB::CalcMarktPreise()
{
    // Skipped inside a bracket; EndUpdate recalculates once.
    if (fBeginUpdateCount > 0)
        return;
    ++fCalcCount;
    const TVyn6FormelSimpleMulKonst* lFormel = Vyn6FormelSimpleMulKonst();
    const QFontMetrics lMetrics(font());
    for (int i = 0; i < fDataArray.size(); ++i) {
        FrameFormelBeschichtungspreisPBDataRec& lRow = fDataArray[i];
        const bool lFix = i < fButtonEditArray.size() && fButtonEditArray[i].SbFixPreis->isChecked();
        // A fixed row takes the value in its editor, for example 49.90, while any other row takes
        // what the formula gives it, which is 0 without a formula.
        lRow.MarktPreis = lFix ? fButtonEditArray[i].EdFixPreis->value() : CoatingRowMarktPreis(lRow, lFormel);
        SetCoatingRowPriceTexts(lRow);
        lRow.MarktPreisStrWidth = lMetrics.horizontalAdvance(lRow.MarktPreisStr);
        lRow.MargeStrWidth = lMetrics.horizontalAdvance(lRow.MargeStr);
    }
}

void TFrameFormelBeschichtungspreisPB::RecalcAndRepaint()
{
    // Inside a bracket neither prices nor scale are touched until EndUpdate.
    if (fBeginUpdateCount > 0)
        return;
    CalcMarktPreise();
    FGrafikMaxPreis = CoatingGrafikMaxPreis(fDataArray);
    PanelPaintboxParent->update();
    EditPanel->update();
}

void TFrameFormelBeschichtungspreisPB::SliderChanged()
{
    RecalcAndRepaint();
    ReportChange();
}

void TFrameFormelBeschichtungspreisPB::SaveItems()
{
    for (int i = 0; i < fDataArray.size(); ++i)
        SaveItem(i);
}

void TFrameFormelBeschichtungspreisPB::SaveItem(int aRow)
{
    // Rows without a key or without controls are ignored.
    if (aRow < 0 || aRow >= fPreisKombinationen.size() || aRow >= fButtonEditArray.size())
        return;
    const FrameFormelBeschichtungspreisPBButtonEditRec& lRec = fButtonEditArray[aRow];
    // Saves the fixed flag and the editor value for this row's key under this page's formula;
    // raises without a model.
    SaveCoatingKey(*Vyn6FormelSimple(), fPreisKombinationen[aRow], FFormelId, lRec.SbFixPreis->isChecked(),
                   lRec.EdFixPreis->value());
}

bool TFrameFormelBeschichtungspreisPB::FixpreiseVorhanden() const
{
    // Only rows with data count; hidden controls beyond fDataArray keep whatever state they had.
    for (int i = 0; i < fDataArray.size() && i < fButtonEditArray.size(); ++i)
        if (fButtonEditArray[i].SbFixPreis->isChecked())
            return true;
    return false;
}

void TFrameFormelBeschichtungspreisPB::SbFixPreisClick(int aRow)
{
    if (aRow < 0 || aRow >= fDataArray.size())
        return;
    FrameFormelBeschichtungspreisPBButtonEditRec& lRec = fButtonEditArray[aRow];
    if (lRec.SbFixPreis->isChecked())
        lRec.EdFixPreis->SetValue(fDataArray[aRow].MarktPreis);
    lRec.EdFixPreis->setVisible(lRec.SbFixPreis->isChecked());
    // Focus only goes to the editor while the panel is shown, which BeginUpdate prevents.
    if (lRec.EdFixPreis->isVisible() && EditPanel->isVisible())
        lRec.EdFixPreis->setFocus();
    SaveItem(aRow);
    // Inside a bracket the recalculation and the FNumEditChangeP notice are left to EndUpdate.
    if (fBeginUpdateCount == 0) {
        RecalcAndRepaint();
        if (FNumEditChangeP)
            FNumEditChangeP(this);
    }
    ReportChange();
}

void TFrameFormelBeschichtungspreisPB::EdFixPreisChange(int aRow)
{
    // Every edit of the editor is saved, recalculated and reported at once; calls while rows load
    // are ignored.
    if (fLoadingRows || aRow < 0 || aRow >= fDataArray.size())
        return;
    SaveItem(aRow);
    RecalcAndRepaint();
    if (FNumEditChangeP)
        FNumEditChangeP(this);
    ReportChange();
}

void TFrameFormelBeschichtungspreisPB::SbAktionClick(int aRow)
{
    // The row is remembered even when it has no data; the detail dialog opens only for a row that
    // has data.
    fPressedButtonTag = aRow;
    if (aRow >= 0 && aRow < fDataArray.size())
        Exec_HkkbSimpleDetailBeschichtung(Vyn6FormelSimple()->HkkbSimple(), fDataArray[aRow].HkkbSimpleZuschlagDatarec);
}

void TFrameFormelBeschichtungspreisPB::AlleMarkieren()
{
    ListOptions->MarkAll();
}

void TFrameFormelBeschichtungspreisPB::MarkierungEntfernen()
{
    ListOptions->ClearMarks();
}

void TFrameFormelBeschichtungspreisPB::MarkierteVerschieben(const QString& aFormelname)
{
    // Only a move that changed the model is reported, but FLoadAll always runs so that every page
    // reloads.
    if (MoveCoatingsToFormula(*Vyn6FormelSimple(), SelectedOptionCodes(), aFormelname))
        ReportChange();
    if (FLoadAll)
        FLoadAll(nullptr);
}

void TFrameFormelBeschichtungspreisPB::MarkierteVerschieben()
{
    TStringList lNames;
    Vyn6FormelSimple()->BeschichtungsFormeln()->FormelnamenToStrings(lNames, false);
    QString lChoice;
    // A cancel or an empty choice moves nothing.
    if (SelectString(FtText(TkvLanguageItems_Formeltool::vyn6Ft_114_FormelAuswaehlen), lNames, lChoice,
                     CommonText(TkvLanguageItems_Standard::kvLng_BtnOK), CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen))
        && !lChoice.isEmpty())
        MarkierteVerschieben(lChoice);
}

void TFrameFormelBeschichtungspreisPB::AlleGelistetenPreiseSindFixPreise()
{
    BeginUpdate();
    // fButtonEditArray is at least as long as fDataArray after BuildRowControls, so indexing it by
    // data row is in range. Each click saves its row, and the bracket reports once.
    for (int i = 0; i < fDataArray.size(); ++i) {
        fButtonEditArray[i].SbFixPreis->setChecked(true);
        SbFixPreisClick(i);
    }
    EndUpdate();
}

void TFrameFormelBeschichtungspreisPB::AlleGelistetenPreiseSindKalkuliertePreise()
{
    BeginUpdate();
    for (int i = 0; i < fDataArray.size(); ++i) {
        fButtonEditArray[i].SbFixPreis->setChecked(false);
        SbFixPreisClick(i);
    }
    EndUpdate();
}

void TFrameFormelBeschichtungspreisPB::AlleGelistetenPreiseZuweisen(double aNeuerPreis)
{
    BeginUpdate();
    // Only rows that are already fixed take the new price; calculated rows are left as they are.
    for (int i = 0; i < fDataArray.size(); ++i)
        if (fButtonEditArray[i].SbFixPreis->isChecked()) {
            fButtonEditArray[i].EdFixPreis->SetValue(aNeuerPreis);
            EdFixPreisChange(i);
        }
    EndUpdate();
}

void TFrameFormelBeschichtungspreisPB::BeginUpdate()
{
    // Brackets nest: only the outermost BeginUpdate sets the wait cursor, hides the editors and
    // starts a new change flag.
    if (fBeginUpdateCount == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        EditPanel->hide();
        fChangedInUpdate = false;
    }
    ++fBeginUpdateCount;
}

void TFrameFormelBeschichtungspreisPB::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate raises.
    if (fBeginUpdateCount == 0)
        RaiseKvException(u"TFrameFormelBeschichtungspreisPB.EndUpdate"_s, u"Zu viel Endupdate"_s);
    --fBeginUpdateCount;
    if (fBeginUpdateCount > 0)
        return;
    // The count is 0 here, so RecalcAndRepaint runs and sets the scale for everything changed
    // inside the bracket.
    RecalcAndRepaint();
    EditPanel->show();
    QApplication::restoreOverrideCursor();
    // Everything changed inside the bracket leads to one FNumEditChangeP notice and one report.
    if (fChangedInUpdate) {
        fChangedInUpdate = false;
        if (FNumEditChangeP)
            FNumEditChangeP(this);
        DoFormelChange();
    }
}

// ---------------------------------------------------------------------------
// Header and painting

QList<int> TFrameFormelBeschichtungspreisPB::GetHeaderSize() const
{
    QList<int> lSizes;
    for (int i = 0; i < kSectionCount; ++i)
        lSizes.append(HeaderControl->sectionSize(i));
    return lSizes;
}

void TFrameFormelBeschichtungspreisPB::SetHeaderSize(const QList<int>& aSizes)
{
    // Widths below 30 become 30 first. The selling-price column always gets kSellingPriceWidth,
    // and any other column at least its title's width: 20 becomes 30, then 45 if the title needs
    // 45.
    const QList<int> lSizes = ClampedHeaderSizes(aSizes);
    // The flag is saved and restored rather than cleared, because this call may run inside
    // SetHeadersizeToAllForms, whose flag must stay set until that loop ends.
    const bool lCopying = sCopyingHeaderSizes;
    sCopyingHeaderSizes = true;
    // A width narrower than the column's title gives way to the title.
    for (int i = 0; i < kSectionCount && i < lSizes.size(); ++i)
        HeaderControl->resizeSection(i, i == kSellingPriceSection
                                            ? kSellingPriceWidth
                                            : std::max(lSizes[i], HeaderControl->sectionSizeHint(i)));
    sCopyingHeaderSizes = lCopying;
    LayoutColumns();
}

void TFrameFormelBeschichtungspreisPB::SetHeadersizeToAllForms(const QList<int>& aSizes)
{
    // A copy already under way is not copied on again, which would loop between the pages.
    if (sCopyingHeaderSizes)
        return;
    sCopyingHeaderSizes = true;
    for (TFrameFormelBeschichtungspreisPB* lOther : Registry())
        if (lOther != this)
            lOther->SetHeaderSize(aSizes);
    sCopyingHeaderSizes = false;
}

void TFrameFormelBeschichtungspreisPB::HeaderSectionResized()
{
    // The selling-price column is pulled back to its fixed width, so EditPanel still covers it.
    if (HeaderControl->sectionSize(kSellingPriceSection) != kSellingPriceWidth)
        HeaderControl->resizeSection(kSellingPriceSection, kSellingPriceWidth);
    LayoutColumns();
    // A resize by the user is copied to every other page; resizes raised by such a copy are not.
    if (!sCopyingHeaderSizes)
        SetHeadersizeToAllForms(GetHeaderSize());
}

int TFrameFormelBeschichtungspreisPB::ColumnLeft(int aSection) const
{
    // Section must be 0 to kSectionCount-1, otherwise CheckIndexInRange raises.
    CheckIndexInRange(aSection, 0, kSectionCount - 1, u"TFrameFormelBeschichtungspreisPB.ColumWidth"_s);
    // The left edge is the sum of the widths before the section: with widths 60 and 200 before it,
    // section 2 starts at 260.
    int lLeft = 0;
    for (int i = 0; i < aSection; ++i)
        lLeft += HeaderControl->sectionSize(i);
    return lLeft;
}

int TFrameFormelBeschichtungspreisPB::ColumWidth(int aSection) const
{
    CheckIndexInRange(aSection, 0, kSectionCount - 1, u"TFrameFormelBeschichtungspreisPB.ColumWidth"_s);
    return HeaderControl->sectionSize(aSection);
}

void TFrameFormelBeschichtungspreisPB::LayoutColumns()
{
    // Height of all row controls, at least one row, hidden ones included.
    const int lRowsHeight = std::max(1, int(fButtonEditArray.size())) * kRowHeight;
    int lWidth = 0;
    for (int i = 0; i < kSectionCount; ++i)
        lWidth += HeaderControl->sectionSize(i);
    // The canvas is at least as wide as the visible viewport less 2, so the graph column reaches
    // the right edge.
    lWidth = std::max(lWidth, ScrollBox->viewport()->width() - 2);
    PanelPaintboxParent->resize(lWidth, std::max(int(fDataArray.size()), 1) * kRowHeight);
    // EditPanel covers the selling-price column, 2 pixels narrower than it.
    EditPanel->setGeometry(ColumnLeft(kSellingPriceSection), 0, kSellingPriceWidth - 2, lRowsHeight);
    PanelPaintboxParent->update();
    EditPanel->update();
}

void TFrameFormelBeschichtungspreisPB::resizeEvent(QResizeEvent* aEvent)
{
    TFrameFormeltoolBase::resizeEvent(aEvent);
    LayoutColumns();
}

void TFrameFormelBeschichtungspreisPB::PaintGrid(QPainter& aPainter)
{
    // Section 7 is the graph; it runs from its left edge to the canvas's right edge.
    const int lGraphLeft = ColumnLeft(7);
    const int lGraphWidth = std::max(1, PanelPaintboxParent->width() - lGraphLeft);
    for (int i = 0; i < fDataArray.size(); ++i) {
        const FrameFormelBeschichtungspreisPBDataRec& lRow = fDataArray[i];
        const Tvyn6DataBeschichtungspreisKombinationenRecord& lKey = fPreisKombinationen[i];
        const int lTop = i * kRowHeight;
        const int lTextTop = lTop + 4;
        const int lLine = aPainter.fontMetrics().height();
        auto Text = [&](int aSection, const QString& aText, bool aRight, const QColor& aColor) {
            aPainter.setPen(aColor);
            const QRect lCell(ColumnLeft(aSection) + 2, lTextTop, ColumWidth(aSection) - 6, lLine);
            aPainter.drawText(lCell, (aRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, aText);
        };
        Text(0, lKey.RM2EdvCode, false, Qt::darkGreen);
        // The description joins the RM2 designation and the key's row name with " - ".
        Text(1, lKey.RM2Bezeichnung + u" - "_s + lKey.ZeilenName, false, Qt::black);
        Text(2, lRow.EKStr, true, Qt::black);
        Text(3, lRow.EKBonusStr, true, Qt::black);
        Text(4, lRow.HkkbMatHwlVkCHStr, true, Qt::black);
        Text(5, lRow.MargeStr, true, Qt::black);
        // Pixels per price unit. For example, a 300-pixel graph with a scale of 150 gives 2, so an
        // EK of 40 is an 80-pixel bar.
        const double lScale = lGraphWidth / FGrafikMaxPreis;
        // Three 6-pixel bars per row: EK in red on top, the base price in the middle, and the
        // selling price in green below.
        aPainter.fillRect(QRectF(lGraphLeft, lTop, lRow.Ek() * lScale, 6), Qt::red);
        // For CH a single bar shows VkCH; elsewhere the material and workshop parts are drawn end
        // to end.
        if (lRow.LandCH) {
            aPainter.fillRect(QRectF(lGraphLeft, lTop + 6, lRow.HkkbMatHwlVkCh() * lScale, 6), QColor(0, 0, 128));
        } else {
            aPainter.fillRect(QRectF(lGraphLeft, lTop + 6, lRow.HkkbMat() * lScale, 6), QColor(0, 0, 128));
            aPainter.fillRect(QRectF(lGraphLeft + lRow.HkkbMat() * lScale, lTop + 6, lRow.HkkbHwl() * lScale, 6),
                              QColor(128, 128, 0));
        }
        aPainter.fillRect(QRectF(lGraphLeft, lTop + 12, lRow.MarktPreis * lScale, 6), Qt::darkGreen);
    }
}

void TFrameFormelBeschichtungspreisPB::PaintEditPanel(QPainter& aPainter)
{
    aPainter.setPen(Qt::darkGreen);
    const int lLine = aPainter.fontMetrics().height();
    for (int i = 0; i < fDataArray.size(); ++i) {
        // A fixed row shows its editor instead, so only calculated prices are drawn, right-aligned
        // in the 45 pixels left of the toggle.
        if (i < fButtonEditArray.size() && fButtonEditArray[i].SbFixPreis->isChecked())
            continue;
        aPainter.drawText(QRect(0, i * kRowHeight + 4, 45, lLine), Qt::AlignRight | Qt::AlignTop,
                          fDataArray[i].MarktPreisStr);
    }
}

void TFrameFormelBeschichtungspreisPB::ApplyTexts()
{
    using I = TkvLanguageItems_Formeltool;
    // EditionCaptionOr picks between the edition's caption and the language text for EK, base
    // price and selling price. The base-price title is empty while that column is hidden.
    const QStringList lHeaders = {FtText(I::vyn6Ft_114_EDV),
                                  FtText(I::vyn6Ft_114_Bezeichnung),
                                  EditionCaptionOr(FormulaToolEditionCaptionsInUse().Ek, FtText(I::vyn6Ft_114_EK)),
                                  FtText(I::vyn6Ft_114_EKBonus),
                                  fBasispreisVisible ? EditionCaptionOr(FormulaToolEditionCaptionsInUse().Basispreis,
                                                                       FtText(I::vyn6Ft_114_Basispreis))
                                                     : QString(),
                                  FtText(I::vyn6Ft_114_Marge),
                                  EditionCaptionOr(FormulaToolEditionCaptionsInUse().Verkaufspreis,
                                                   FtText(I::vyn6Ft_114_Verkaufspreis)),
                                  FtText(I::vyn6Ft_114_Grafik)};
    fHeaderModel->setHorizontalHeaderLabels(lHeaders);
    // A column is at least as wide as its title.
    for (int i = 0; i < kSectionCount; ++i)
        if (i != kSellingPriceSection && HeaderControl->sectionSize(i) < HeaderControl->sectionSizeHint(i))
            HeaderControl->resizeSection(i, HeaderControl->sectionSizeHint(i));
    ChkNurFixpreise->setText(FtText(I::vyn6Ft_114_ChkNurFixpreise));
    ChkEK0PreiseAnzeigen->setText(FtText(I::vyn6Ft_114_ChkEK0PreiseAnzeigen));
    // The list's type column is titled Material, since FillOptionsList puts the material in it.
    ListOptions->SetColumns({LensListColumn::EdvCode, LensListColumn::Bezeichnung, LensListColumn::Typ},
                            {u"EDV-Code"_s, u"Bezeichnung"_s, u"Material"_s});
}

void TFrameFormelBeschichtungspreisPB::SetLanguageValues()
{
    FrameMulKonstSchieber->SetLanguageValues();
    ApplyTexts();
}
