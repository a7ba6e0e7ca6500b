/*
 * Gives the lens pages their shared wiring of list, slider and price table. A page builds the
 * controls (MakeListPanel makes EdFilter and ListGlaeser), then connects them; KeepListWidth must
 * come before ShareListLayout, whose splitter handler uses fListWidth. The column switches go to
 * the slider, and the base-price switch to the price table as well. Layout changes pass to the
 * peers through the public setters, and the two fIsUpdating flags keep a peer from handing the
 * same change back.
 */
#include "calculation/formula_tool/lens_list_price_frame.h"

#include "calculation/formula_tool/lens_formula_logic.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/lens_price_table.h"
#include "calculation/formula_tool/mul_konst_slider.h"

#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// This cuts every connection from the selection model to this frame, so the ConnectList handler
// cannot reach LoadGlasDetail; the check covers a page that never made its list.
LensListPriceFrame::~LensListPriceFrame()
{
    // The list goes after this frame's own parts: it must not call back.
    if (ListGlaeser != nullptr)
        ListGlaeser->selectionModel()->disconnect(this);
}

bool LensListPriceFrame::GetEKSplitVisible() const
{
    return FrameMulKonstSchieber->EKSplitVisible();
}

void LensListPriceFrame::SetEKSplitVisible(bool aValue)
{
    FrameMulKonstSchieber->SetEKSplitVisible(aValue);
}

bool LensListPriceFrame::GetBasispreisVisible() const
{
    return FrameMulKonstSchieber->BasispreisVisible();
}

void LensListPriceFrame::SetBasispreisVisible(bool aValue)
{
    FrameMulKonstSchieber->SetBasispreisVisible(aValue);
    FrameFormelToolGlaspreis->SetBasispreisVisible(aValue);
}

bool LensListPriceFrame::GetUvpVisible() const
{
    return FrameMulKonstSchieber->UvpVisible();
}

void LensListPriceFrame::SetUvpVisible(bool aValue)
{
    FrameMulKonstSchieber->SetUvpVisible(aValue);
}

QString LensListPriceFrame::AktiverGlasEdvCode() const
{
    // Empty unless a row is both current and selected.
    return ListGlaeser->CurrentCode();
}

QWidget* LensListPriceFrame::MakeListPanel(QWidget* aParent, const QString& aName)
{
    auto* lPanel = new QWidget(aParent);
    if (!aName.isEmpty())
        lPanel->setObjectName(aName);
    auto* lLayout = new QVBoxLayout(lPanel);
    lLayout->setContentsMargins(0, 0, 0, 0);
    EdFilter = new QLineEdit(lPanel);
    EdFilter->setObjectName(u"EdFilter"_s);
    ListGlaeser = new LensListView(lPanel);
    ListGlaeser->setObjectName(u"ListGlaeser"_s);
    lLayout->addWidget(EdFilter);
    lLayout->addWidget(ListGlaeser, 1);
    return lPanel;
}

void LensListPriceFrame::ConnectPriceParts()
{
    FrameFormelToolGlaspreis->SetOnFormelChange([this](QObject* aSender) { FormelChange(aSender); });
    FrameFormelToolGlaspreis->SetOnNumEditChanged([this](QObject* aSender) { NumEditChange(aSender); });
    FrameMulKonstSchieber->SetOnFormelChange([this](QObject*) {
        // The prices are recalculated before DoFormelChange reports, so the host hears of the
        // change with the table already showing the slider's new prices.
        FrameFormelToolGlaspreis->CalcAndshowPreise();
        DoFormelChange();
    });
}

void LensListPriceFrame::ConnectList()
{
    connect(EdFilter, &QLineEdit::textChanged, this, [this] { LoadGlaeser(); });
    connect(ListGlaeser->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The marks reach fGlaeserListe before LoadGlasDetail runs, so the detail works on the
        // rows marked now.
        CopyMarks(*ListGlaeser, fGlaeserListe);
        LoadGlasDetail();
    });
}

void LensListPriceFrame::KeepListWidth()
{
    fListWidth = new SplitterWidthKeeper(Splitter1, ListGlaeser);
    // The pane of the prices shows every column of the table, or at least
    // those up to the selling price, while the table has rows; the table's
    // names may give way to its price columns.
    fListWidth->SetSecondPaneNeed([this] {
        const TFrameFormelToolGlaspreis* t = FrameFormelToolGlaspreis;
        if (t->Model()->Count() == 0)
            return SplitterWidthKeeper::PaneNeed{};
        // The pane's width at the table's size hint (every column, names
        // whole), less what the table's columns give up.
        const int lWhole = Splitter1->widget(1)->sizeHint().width();
        // Example: the pane's hint is 600, all table columns take 500, and those up to the selling
        // price take 300, so the essential need is 600 - 500 + 300 = 400.
        const int lColumnsWhole = t->WidthForColumns(TFrameFormelToolGlaspreis::HeaderSectionCount);
        const auto lWith = [&](int aCount) { return lWhole - lColumnsWhole + t->WidthForColumns(aCount, false); };
        return SplitterWidthKeeper::PaneNeed{lWith(LensPriceTableModel::ColVerkaufspreis + 1),
                                             lWith(TFrameFormelToolGlaspreis::HeaderSectionCount), lWhole};
    });
}

void LensListPriceFrame::ShareListLayout()
{
    ListGlaeser->OnColSizePosChanged = [this](QObject*) {
        // While SetListIniHeaderData applies a peer's layout, the flag keeps that text from being
        // handed around the peers again.
        if (fIsUpdatingIniHeaderData)
            return;
        for (LensListPriceFrame* lOther : LayoutPeers())
            if (lOther != this)
                lOther->SetListIniHeaderData(ListIniHeaderData());
    };
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        if (fIsUpdatingListWidth)
            return;
        // A drag turns the width into a chosen one, which from then on is kept and handed on.
        fListWidth->TakeFromSplitter();
        for (LensListPriceFrame* lOther : LayoutPeers())
            if (lOther != this)
                lOther->SetListWidth(ListWidth());
    });
}

void LensListPriceFrame::TakeListLayoutOf(const LensListPriceFrame& aFirst)
{
    SetListIniHeaderData(aFirst.ListIniHeaderData());
    // A width that only follows the columns is not copied, so this page goes on following its own.
    if (aFirst.fListWidth->Kept())
        SetListWidth(aFirst.ListWidth());
}

QString LensListPriceFrame::ListIniHeaderData() const
{
    return ListGlaeser->IniHeaderData();
}

void LensListPriceFrame::SetListIniHeaderData(const QString& aValue)
{
    fIsUpdatingIniHeaderData = true;
    ListGlaeser->SetIniHeaderData(aValue);
    fIsUpdatingIniHeaderData = false;
}

int LensListPriceFrame::ListWidth() const
{
    return fListWidth->Kept() ? fListWidth->Width() : 0;
}

void LensListPriceFrame::SetListWidth(int aValue)
{
    // The flag tells the ShareListLayout handler that this width comes from a peer.
    fIsUpdatingListWidth = true;
    fListWidth->SetWidth(aValue);
    fIsUpdatingListWidth = false;
}

void LensListPriceFrame::MoveActiveLens(const QString& aFormelname)
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    const QString lCode = ListGlaeser->CurrentCode();
    // Without a formula model or an active lens, nothing moves and nothing is reported.
    if (lModel == nullptr || lCode.isEmpty())
        return;
    const bool lChanged = MoveLensesToFormula(*lModel, {lCode}, aFormelname);
    // The marks are cleared and the page reloads whether or not the move changed anything; only a
    // real change is reported.
    ListGlaeser->ClearMarks();
    if (lChanged)
        DoFormelChange();
    DoLoadAll();
}
