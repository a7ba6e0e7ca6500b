/*
 * Builds one lens formula's page: the multiplier slider, a filterable multi-select lens list and
 * the price table of the marked lenses, side by side in a splitter. Each page registers itself in
 * a process-wide list, so a new page starts from the first page's list layout and the pages share
 * layouts. Setting the formula id hands the formula to slider and table and reloads the rows, and
 * marked codes drive what the price table shows. Bulk price changes and lens moves reach the host
 * through DoFormelChange once, however many rows they touched.
 */
#include "calculation/formula_tool/lens_price_formula_frame.h"

#include "calculation/formula_tool/lens_formula_logic.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/lens_price_table.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "pricing/formel_simple.h"
#include "pricing/formel_simple_formulas.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A function-local static, so the list exists before the first page is built and is shared by all
// pages; each page adds itself in its constructor and removes itself in its destructor.
QList<TFrameFormelGlaspreisPB*>& Registry()
{
    static QList<TFrameFormelGlaspreisPB*> sInstances;
    return sInstances;
}

} // namespace

void RunPriceTableBulk(TFrameFormelToolGlaspreis* aTable, const std::function<void()>& aAction,
                       const std::function<void()>& aReport)
{
    if (aTable == nullptr)
        return;
    // The table reports each changed row through OnFormelChange, so for the run that handler is
    // swapped for a counter and the old one is restored afterwards, also when aAction throws.
    // Example: fixing 30 listed prices bumps the counter 30 times and calls aReport once; a run
    // that changes nothing reports nothing.
    const TControlEvent lOld = aTable->OnFormelChange();
    int lChanges = 0;
    aTable->SetOnFormelChange([&lChanges](QObject*) { ++lChanges; });
    try {
        aAction();
    } catch (...) {
        aTable->SetOnFormelChange(lOld);
        throw;
    }
    aTable->SetOnFormelChange(lOld);
    if (lChanges > 0 && aReport)
        aReport();
}

const QList<TFrameFormelGlaspreisPB*>& TFrameFormelGlaspreisPB::Instances()
{
    return Registry();
}

QList<LensListPriceFrame*> TFrameFormelGlaspreisPB::LayoutPeers() const
{
    // Every registered page, this one included, is a peer that this page shares its list layout
    // with.
    return {Registry().cbegin(), Registry().cend()};
}

TFrameFormelGlaspreisPB::TFrameFormelGlaspreisPB(QWidget* aParent) : LensListPriceFrame(aParent)
{
    auto* lLayout = new QHBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    FrameMulKonstSchieber = new TFrameMulKonstSchieber(this);
    FrameMulKonstSchieber->setObjectName(u"FrameMulKonstSchieber"_s);
    FrameMulKonstSchieber->SetMultiplierScale(2, 1000);
    lLayout->addWidget(FrameMulKonstSchieber);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(u"Splitter1"_s);
    lLayout->addWidget(Splitter1, 1);
    PanelGlasliste = MakeListPanel(Splitter1, QString());
    ListGlaeser->SetMultiSelect(true);
    PanelGlaspreisFrame = new QWidget(Splitter1);
    PanelGlaspreisFrame->setObjectName(u"PanelGlaspreisFrame"_s);
    auto* lTableLayout = new QVBoxLayout(PanelGlaspreisFrame);
    lTableLayout->setContentsMargins(0, 0, 0, 0);
    FrameFormelToolGlaspreis = new TFrameFormelToolGlaspreis(PanelGlaspreisFrame);
    lTableLayout->addWidget(FrameFormelToolGlaspreis);
    Splitter1->setStretchFactor(1, 1);
    KeepListWidth();
    SetLanguageValues();

    // Registered before TakeListLayoutOf, so a page built while another exists starts from the
    // first page's layout rather than its own defaults.
    Registry().append(this);
    if (Registry().size() > 1)
        TakeListLayoutOf(*Registry().first());

    ConnectPriceParts();
    FrameMulKonstSchieber->Clear();
    ConnectList();
    ShareListLayout();
}

TFrameFormelGlaspreisPB::~TFrameFormelGlaspreisPB()
{
    Registry().removeAll(this);
}

void TFrameFormelGlaspreisPB::SetLanguageValues()
{
    using I = TkvLanguageItems_Formeltool;
    FrameMulKonstSchieber->SetLanguageValues();
    FrameFormelToolGlaspreis->SetLanguageValues();
    ListGlaeser->SetColumns({LensListColumn::EdvCode, LensListColumn::Bezeichnung, LensListColumn::Typ,
                             LensListColumn::Verfuegbar, LensListColumn::Herstellersortierung},
                            {FtText(I::vyn6Ft_113_lbEdvCode), FtText(I::vyn6Ft_113_lbBezeichnung),
                             FtText(I::vyn6Ft_113_lbTyp), u"verfügbar"_s, u"Herstellersortierung"_s});
}

TVyn6FormelSimpleMulKonst* TFrameFormelGlaspreisPB::Vyn6FormelSimpleMulKonst() const
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    return lModel != nullptr ? lModel->GlasFormeln()->FormelFromId(FFormelId) : nullptr;
}

void TFrameFormelGlaspreisPB::SetFormelId(const QString& aValue)
{
    // The id is stored first because Vyn6FormelSimpleMulKonst looks the formula up by it; slider
    // and table get the formula, or null without a model, before the rows are reloaded.
    FFormelId = aValue;
    TVyn6FormelSimpleMulKonst* lFormel = Vyn6FormelSimpleMulKonst();
    FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(lFormel);
    FrameFormelToolGlaspreis->SetVyn6FormelSimpleMulKonst(lFormel);
    LoadGlaeser();
}

void TFrameFormelGlaspreisPB::ShowRows()
{
    ListGlaeser->LoadRows(ToLensListRows(fGlaeserListe));
    // Writes the view's marks back into fGlaeserListe, since LoadRows keeps the marks when the set
    // of codes is unchanged.
    CopyMarks(*ListGlaeser, fGlaeserListe);
}

void TFrameFormelGlaspreisPB::LoadGlaeser()
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    if (lModel != nullptr && GetVyn6Data() != nullptr)
        FillLensRows(FormulaLensCodes(*lModel, FFormelId, EdFilter->text()));
    else
        fGlaeserListe.clear();
    ShowRows();
    // The price table is emptied because it shows only marked lenses; LoadGlasDetail fills it
    // again from the marks.
    FrameFormelToolGlaspreis->SetGlasEdv(QString());
}

void TFrameFormelGlaspreisPB::LoadGlasDetail()
{
    // The marked codes go as one CRLF-separated text, the form SetGlasEdv splits again.
    FrameFormelToolGlaspreis->SetGlasEdv(ListGlaeser->MarkedCodes().join(u"\r\n"_s));
}

void TFrameFormelGlaspreisPB::MarkierteVerschieben(const QString& aFormelname)
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    if (lModel == nullptr)
        return;
    const bool lChanged = MoveLensesToFormula(*lModel, ListGlaeser->MarkedCodes(), aFormelname);
    // Marks are cleared before the reload; the host hears of the move only when the model changed,
    // and every page reloads either way.
    ListGlaeser->ClearMarks();
    if (lChanged)
        DoFormelChange();
    DoLoadAll();
}

void TFrameFormelGlaspreisPB::SetAvailable(bool aVerfuegbar)
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    if (lModel == nullptr)
        return;
    const bool lChanged = SetLensesAvailable(*lModel, ListGlaeser->MarkedCodes(), aVerfuegbar);
    // Row texts are refreshed in place; with an unchanged set of codes LoadRows keeps order and
    // marks and only updates the texts.
    RefreshLensRows();
    ListGlaeser->LoadRows(ToLensListRows(fGlaeserListe));
    if (lChanged)
        DoFormelChange();
}

void TFrameFormelGlaspreisPB::MarkierteGlaeserSindVerfuegbar()
{
    SetAvailable(true);
}

void TFrameFormelGlaspreisPB::MarkierteGlaeserSindNichtVerfuegbar()
{
    SetAvailable(false);
}

void TFrameFormelGlaspreisPB::AlleMarkieren()
{
    ListGlaeser->MarkAll();
}

void TFrameFormelGlaspreisPB::MarkierungEntfernen()
{
    ListGlaeser->ClearMarks();
}

void TFrameFormelGlaspreisPB::AlleGelistetenPreiseSindFixPreise()
{
    RunPriceTableBulk(FrameFormelToolGlaspreis, [this] { FrameFormelToolGlaspreis->AlleGelistetenPreiseSindFixPreise(); },
                      [this] { DoFormelChange(); });
}

void TFrameFormelGlaspreisPB::AlleGelistetenPreiseSindKalkuliertePreise()
{
    RunPriceTableBulk(FrameFormelToolGlaspreis,
                      [this] { FrameFormelToolGlaspreis->AlleGelistetenPreiseSindKalkuliertePreise(); },
                      [this] { DoFormelChange(); });
}

void TFrameFormelGlaspreisPB::AlleGelistetenPreiseZuweisen(double aNeuerPreis)
{
    RunPriceTableBulk(FrameFormelToolGlaspreis,
                      [this, aNeuerPreis] { FrameFormelToolGlaspreis->AlleGelistetenPreiseZuweisen(aNeuerPreis); },
                      [this] { DoFormelChange(); });
}

QString TFrameFormelGlaspreisPB::ListGlaeserIniHeaderData() const
{
    return ListIniHeaderData();
}

void TFrameFormelGlaspreisPB::SetListGlaeserIniHeaderData(const QString& aValue)
{
    SetListIniHeaderData(aValue);
}

int TFrameFormelGlaspreisPB::ListGlaeserWidth() const
{
    return ListWidth();
}

void TFrameFormelGlaspreisPB::SetListGlaeserWidth(int aValue)
{
    SetListWidth(aValue);
}
