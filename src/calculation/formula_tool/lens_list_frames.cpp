/*
 * Builds the two concrete lens-list frames: one showing all lenses (also used for the new-lenses
 * tab through SetGlaeserLieferbarAb) and one showing only lenses with an individual formula. Each
 * frame has a lens list on the left of a splitter and a formula and price panel on the right.
 * Choosing a lens leads to LoadGlasDetail, which points the embedded price table at that lens. It
 * then leads to LoadFormelTyp, which chooses the formula the table calculates with and the slider
 * edits. Edits go through SetLensIndividual, AssignLensFormula and SetLensesAvailable, and
 * DoFormelChange fires only when those report a change. A file-wide registry of all-lens frames
 * lets those frames share one list layout.
 */
#include "calculation/formula_tool/lens_list_frames.h"

#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/string_list.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/lens_price_table.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "pricing/formel_simple.h"
#include "pricing/formel_simple_formulas.h"
#include "pricing/formel_simple_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;
using I = TkvLanguageItems_Formeltool;

namespace {

QList<TFrameFormelToolAlleGlaeser*>& Registry()
{
    // The static is local to the function, so the list exists before the first frame registers,
    // whatever the order of static initialisation.
    static QList<TFrameFormelToolAlleGlaeser*> sInstances;
    return sInstances;
}

} // namespace

// ---------------------------------------------------------------------------
// All lenses

const QList<TFrameFormelToolAlleGlaeser*>& TFrameFormelToolAlleGlaeser::Instances()
{
    return Registry();
}

QList<LensListPriceFrame*> TFrameFormelToolAlleGlaeser::LayoutPeers() const
{
    // This is a copy of the whole registry, so it includes the asking frame itself.
    return {Registry().cbegin(), Registry().cend()};
}

TFrameFormelToolAlleGlaeser::TFrameFormelToolAlleGlaeser(QWidget* aParent) : LensListPriceFrame(aParent)
{
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    PanelInfo = new QWidget(this);
    auto* lInfoLayout = new QHBoxLayout(PanelInfo);
    LabInfo = new QLabel(PanelInfo);
    LabInfo->setWordWrap(true);
    lInfoLayout->addWidget(LabInfo);
    lLayout->addWidget(PanelInfo);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    lLayout->addWidget(Splitter1, 1);
    PanelGlaeser = MakeListPanel(Splitter1, u"PanelGlaeser"_s);

    PanelFormeltypGlaspreis = new QWidget(Splitter1);
    auto* lRight = new QHBoxLayout(PanelFormeltypGlaspreis);
    lRight->setContentsMargins(0, 0, 0, 0);
    auto* lLeft = new QWidget(PanelFormeltypGlaspreis);
    auto* lLeftLayout = new QVBoxLayout(lLeft);
    lLeftLayout->setContentsMargins(0, 0, 0, 0);
    RbZugewieseneFormel = new QRadioButton(u"zugewiesene Formel"_s, lLeft);
    RbIndividuelleFormel = new QRadioButton(u"individuelle Formel"_s, lLeft);
    lLeftLayout->addWidget(RbZugewieseneFormel);
    lLeftLayout->addWidget(RbIndividuelleFormel);
    PageControlFormel = new QStackedWidget(lLeft);
    TsIndividuelleFormel = new QWidget(PageControlFormel);
    auto* lIndLayout = new QVBoxLayout(TsIndividuelleFormel);
    lIndLayout->setContentsMargins(0, 0, 0, 0);
    FrameMulKonstSchieber = new TFrameMulKonstSchieber(TsIndividuelleFormel);
    lIndLayout->addWidget(FrameMulKonstSchieber);
    TsZugewieseneFormel = new QWidget(PageControlFormel);
    auto* lZugLayout = new QVBoxLayout(TsZugewieseneFormel);
    lZugLayout->setContentsMargins(0, 0, 0, 0);
    LabTZugewieseneFormel = new QLabel(u"Zugewiesene Formel"_s, TsZugewieseneFormel);
    LabFormelname = new QLabel(TsZugewieseneFormel);
    LabTFormel = new QLabel(u"Formel"_s, TsZugewieseneFormel);
    LabFormel = new QLabel(TsZugewieseneFormel);
    BtnAndereFormelWaeheln = new QPushButton(u"andere Formel wählen"_s, TsZugewieseneFormel);
    for (QWidget* w : {static_cast<QWidget*>(LabTZugewieseneFormel), static_cast<QWidget*>(LabFormelname),
                       static_cast<QWidget*>(LabTFormel), static_cast<QWidget*>(LabFormel),
                       static_cast<QWidget*>(BtnAndereFormelWaeheln)})
        lZugLayout->addWidget(w);
    lZugLayout->addStretch(1);
    // Pages are switched with setCurrentWidget, so the order in which they are added here does not
    // matter.
    PageControlFormel->addWidget(TsIndividuelleFormel);
    PageControlFormel->addWidget(TsZugewieseneFormel);
    lLeftLayout->addWidget(PageControlFormel, 1);
    ChkGlasVerfuegbar = new QCheckBox(u"Glas verfügbar"_s, lLeft);
    // Objects the tests and scripts find by name.
    for (const auto& [lObject, lName] : std::initializer_list<std::pair<QObject*, const char*>>{
             {Splitter1, "Splitter1"}, {PanelFormeltypGlaspreis, "PanelFormeltypGlaspreis"},
             {RbZugewieseneFormel, "RbZugewieseneFormel"}, {RbIndividuelleFormel, "RbIndividuelleFormel"},
             {PageControlFormel, "PageControlFormel"}, {TsIndividuelleFormel, "TsIndividuelleFormel"},
             {TsZugewieseneFormel, "TsZugewieseneFormel"}, {LabTZugewieseneFormel, "LabTZugewieseneFormel"},
             {LabFormelname, "LabFormelname"}, {LabTFormel, "LabTFormel"}, {LabFormel, "LabFormel"},
             {BtnAndereFormelWaeheln, "BtnAndereFormelWaeheln"}, {ChkGlasVerfuegbar, "ChkGlasVerfuegbar"}})
        lObject->setObjectName(QString::fromLatin1(lName));
    lLeftLayout->addWidget(ChkGlasVerfuegbar);
    lRight->addWidget(lLeft);
    FrameFormelToolGlaspreis = new TFrameFormelToolGlaspreis(PanelFormeltypGlaspreis);
    lRight->addWidget(FrameFormelToolGlaspreis, 1);
    // Index 1 is the formula and price panel, so it takes any extra width when the splitter grows.
    Splitter1->setStretchFactor(1, 1);
    KeepListWidth();

    Registry().append(this);
    // A new tab takes the layout of the first one.
    TFrameFormelToolAlleGlaeser* lFirst = Registry().first();
    // This pass covers every registered frame except the first, not just the one being built.
    for (TFrameFormelToolAlleGlaeser* lOther : Registry())
        if (lOther != lFirst)
            lOther->TakeListLayoutOf(*lFirst);

    ConnectPriceParts();
    // The panel stays hidden until LoadGlasDetail first sees a current lens. That method only
    // shows it, and never hides it again.
    PanelFormeltypGlaspreis->hide();
    // An empty text hides the info panel until SetInfoText is given something to say.
    SetInfoText(QString());
    SetLanguageValues();

    ConnectList();
    connect(RbZugewieseneFormel, &QRadioButton::clicked, this, [this] { RbIndividuelleZugewieseneFormelClick(); });
    connect(RbIndividuelleFormel, &QRadioButton::clicked, this, [this] { RbIndividuelleZugewieseneFormelClick(); });
    connect(BtnAndereFormelWaeheln, &QPushButton::clicked, this, [this] { BtnAndereFormelWaehelnClick(); });
    connect(ChkGlasVerfuegbar, &QCheckBox::clicked, this, [this] { ChkGlasVerfuegbarClick(); });
    ShareListLayout();
}

TFrameFormelToolAlleGlaeser::~TFrameFormelToolAlleGlaeser()
{
    Registry().removeAll(this);
}

void TFrameFormelToolAlleGlaeser::SetLanguageValues()
{
    TFrameFormeltoolGlaeserBase::SetLanguageValues();
    FrameMulKonstSchieber->SetLanguageValues();
    FrameFormelToolGlaspreis->SetLanguageValues();
    RbZugewieseneFormel->setText(FtText(I::vyn6Ft_116_RbZugewieseneFormel));
    RbIndividuelleFormel->setText(FtText(I::vyn6Ft_116_RbIndividuelleFormel));
    LabTZugewieseneFormel->setText(FtText(I::vyn6Ft_116_LabTZugewieseneFormel));
    LabTFormel->setText(FtText(I::vyn6Ft_116_LabTFormel));
    BtnAndereFormelWaeheln->setText(FtText(I::vyn6Ft_116_BtnAndereFormelWaeheln));
    ListGlaeser->SetColumns({LensListColumn::EdvCode, LensListColumn::Bezeichnung, LensListColumn::Formel,
                             LensListColumn::Verfuegbar, LensListColumn::Herstellersortierung},
                            {FtText(I::vyn6Ft_116_EdvCode), FtText(I::vyn6Ft_116_Bezeichnung),
                             FtText(I::vyn6Ft_116_Formel), u"Verfügbar"_s, u"Herstellersortierung"_s});
}

// The list reloads right away, so the new date filters the rows without a separate call.
void TFrameFormelToolAlleGlaeser::SetGlaeserLieferbarAb(TDateTime aValue)
{
    FGlaeserLieferbarAb = aValue;
    LoadGlaeser();
}

QString TFrameFormelToolAlleGlaeser::InfoText() const
{
    return LabInfo->text();
}

void TFrameFormelToolAlleGlaeser::SetInfoText(const QString& aValue)
{
    LabInfo->setText(aValue);
    PanelInfo->setVisible(!aValue.isEmpty());
}

QString TFrameFormelToolAlleGlaeser::ListAlleGlaeserIniHeaderData() const
{
    return ListIniHeaderData();
}

void TFrameFormelToolAlleGlaeser::SetListAlleGlaeserIniHeaderData(const QString& aValue)
{
    SetListIniHeaderData(aValue);
}

int TFrameFormelToolAlleGlaeser::ListAlleGlaeserWidth() const
{
    return ListWidth();
}

void TFrameFormelToolAlleGlaeser::SetListAlleGlaeserWidth(int aValue)
{
    SetListWidth(aValue);
}

void TFrameFormelToolAlleGlaeser::ShowRows()
{
    ListGlaeser->LoadRows(ToLensListRows(fGlaeserListe));
}

void TFrameFormelToolAlleGlaeser::RefreshRowsShown()
{
    RefreshLensRows();
    ShowRows();
}

void TFrameFormelToolAlleGlaeser::LoadGlaeser()
{
    // The current code is remembered before the rows are rebuilt. Re-selecting it afterwards also
    // refreshes the detail panel for that lens.
    const QString lCode = ListGlaeser->CurrentCode();
    if (GetVyn6Data() != nullptr)
        FillLensRows(DeliverableLensCodes(GetVyn6Data(), EdFilter->text(), fClock(), FGlaeserLieferbarAb));
    else
        fGlaeserListe.clear();
    ShowRows();
    SetAktiverEdvCode(lCode);
}

void TFrameFormelToolAlleGlaeser::SetAktiverEdvCode(const QString& aEdvCode)
{
    ListGlaeser->SetCurrentCode(aEdvCode);
    LoadGlasDetail();
}

void TFrameFormelToolAlleGlaeser::LoadGlasDetail()
{
    const QString lCode = ListGlaeser->CurrentCode();
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    // With no current lens this returns without hiding the panel, so the last lens's prices stay
    // visible.
    if (lCode.isEmpty() || lModel == nullptr)
        return;
    // The formula view is reloaded only when the lens differs from the table's, compared
    // caselessly. Re-selecting the same lens leaves the slider and radio buttons as they are, but
    // the availability box is still refreshed.
    if (FrameFormelToolGlaspreis->GlasEdv().compare(lCode, Qt::CaseInsensitive) != 0) {
        PanelFormeltypGlaspreis->show();
        FrameFormelToolGlaspreis->SetGlasEdv(lCode);
        LoadFormelTyp();
    }
    ChkGlasVerfuegbar->setChecked(!lModel->GetGlasIsDeaktiviert(lCode));
}

void TFrameFormelToolAlleGlaeser::LoadFormelTyp()
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    const QString lCode = ListGlaeser->CurrentCode();
    if (lModel == nullptr || lCode.isEmpty())
        return;
    TVyn6FormelSimpleGlasformelEingeschaften* lSettings =
        lModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(lCode);
    // A lens whose settings are missing, or whose local formula is inactive, is treated as
    // assigned. Its formula id comes from the settings when they exist, otherwise from the
    // standard lens formula.
    if (lSettings != nullptr && lSettings->LokaleFormelAktiv()) {
        RbIndividuelleFormel->setChecked(true);
        PageControlFormel->setCurrentWidget(TsIndividuelleFormel);
        FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(lSettings->LokaleFormel());
        FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
        FrameFormelToolGlaspreis->SetVyn6FormelSimpleMulKonst(lSettings->LokaleFormel());
    } else {
        RbZugewieseneFormel->setChecked(true);
        PageControlFormel->setCurrentWidget(TsZugewieseneFormel);
        // Detaching the slider stops edits made while the assigned page is shown from reaching a
        // local formula.
        FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(nullptr);
        const QString lId = lSettings != nullptr ? lSettings->FormelId() : StandardformelIdGlas();
        TVyn6FormelSimpleMulKonst* lFormel = lModel->GlasFormeln()->FormelFromId(lId);
        LabFormelname->setText(lFormel != nullptr ? lFormel->FormelName() : QString());
        LabFormel->setText(lFormel != nullptr ? lFormel->FormelSmallStr() : QString());
        FrameFormelToolGlaspreis->SetVyn6FormelSimpleMulKonst(lFormel);
    }
    FrameFormelToolGlaspreis->CalcAndshowPreise();
}

void TFrameFormelToolAlleGlaeser::RbIndividuelleZugewieseneFormelClick()
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    const QString lCode = ListGlaeser->CurrentCode();
    if (lModel == nullptr || lCode.isEmpty())
        return;
    // The change is reported and the rows refreshed only when SetLensIndividual returns true. The
    // formula view, the reload request and the table's lens are renewed on every click, so the
    // radio buttons snap back to the model's state.
    if (SetLensIndividual(*lModel, lCode, RbIndividuelleFormel->isChecked())) {
        DoFormelChange();
        RefreshRowsShown();
    }
    LoadFormelTyp();
    DoLoadAll();
    FrameFormelToolGlaspreis->SetGlasEdv(lCode);
}

void TFrameFormelToolAlleGlaeser::BtnAndereFormelWaehelnClick()
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    if (lModel == nullptr)
        return;
    TStringList lNames;
    lModel->GlasFormeln()->FormelnamenToStrings(lNames, true);
    QString lName;
    // A cancelled dialog returns before anything is reported.
    if (!SelectString(FtText(I::vyn6Ft_116_FormelAuswaehlen), lNames, lName,
                      CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                      CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen)))
        return;
    const QString lCode = ListGlaeser->CurrentCode();
    // A false result from AssignLensFormula leaves the frame untouched and reports nothing.
    if (!AssignLensFormula(*lModel, lCode, lName))
        return;
    // The formula view is reloaded before the owner hears of the change, so listeners that read
    // this frame already see the new formula.
    LoadFormelTyp();
    DoLoadAll();
    DoFormelChange();
    RefreshRowsShown();
}

void TFrameFormelToolAlleGlaeser::ChkGlasVerfuegbarClick()
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    const QString lCode = ListGlaeser->CurrentCode();
    if (lModel == nullptr || lCode.isEmpty())
        return;
    const bool lChanged = SetLensesAvailable(*lModel, {lCode}, ChkGlasVerfuegbar->isChecked());
    // The rows are refreshed even without a change, so the availability column always matches the
    // model. Only a real change is reported.
    RefreshRowsShown();
    if (lChanged)
        DoFormelChange();
}

void TFrameFormelToolAlleGlaeser::MarkierteVerschieben(const QString& aFormelname)
{
    // This moves through the shared MoveActiveLens, as the individual-formula frame does.
    MoveActiveLens(aFormelname);
}

// ---------------------------------------------------------------------------
// Lenses with an individual formula

TFrameFormelToolGlaeserIndividuelleFormel::TFrameFormelToolGlaeserIndividuelleFormel(QWidget* aParent)
    : LensListPriceFrame(aParent)
{
    auto* lLayout = new QHBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(u"Splitter1"_s);
    lLayout->addWidget(Splitter1);
    PanelGlaeser = MakeListPanel(Splitter1, u"PanelGlaeser"_s);
    PanelFormeltypGlaspreis = new QWidget(Splitter1);
    PanelFormeltypGlaspreis->setObjectName(u"PanelFormeltypGlaspreis"_s);
    auto* lRight = new QHBoxLayout(PanelFormeltypGlaspreis);
    lRight->setContentsMargins(0, 0, 0, 0);
    FrameMulKonstSchieber = new TFrameMulKonstSchieber(PanelFormeltypGlaspreis);
    lRight->addWidget(FrameMulKonstSchieber);
    FrameFormelToolGlaspreis = new TFrameFormelToolGlaspreis(PanelFormeltypGlaspreis);
    lRight->addWidget(FrameFormelToolGlaspreis, 1);
    Splitter1->setStretchFactor(1, 1);
    KeepListWidth();

    ConnectPriceParts();
    SetLanguageValues();
    // This runs before ConnectList and before any model is set, so the slider's formula is cleared
    // and, when no lens is current, the panel is hidden.
    LoadGlasDetail();

    ConnectList();
}

void TFrameFormelToolGlaeserIndividuelleFormel::SetBasispreisVisible(bool aValue)
{
    // Only the slider's base-price column follows this setting; the price table is not touched
    // here.
    FrameMulKonstSchieber->SetBasispreisVisible(aValue);
}

void TFrameFormelToolGlaeserIndividuelleFormel::SetLanguageValues()
{
    TFrameFormeltoolGlaeserBase::SetLanguageValues();
    FrameMulKonstSchieber->SetLanguageValues();
    FrameFormelToolGlaspreis->SetLanguageValues();
    ListGlaeser->SetColumns({LensListColumn::EdvCode, LensListColumn::Bezeichnung, LensListColumn::Formel,
                             LensListColumn::Herstellersortierung},
                            {FtText(I::vyn6Ft_117_EdvCode), FtText(I::vyn6Ft_117_Bezeichnung),
                             FtText(I::vyn6Ft_117_Formel), u"Herstellersortierung"_s});
}

void TFrameFormelToolGlaeserIndividuelleFormel::LoadGlaeser()
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    if (lModel != nullptr && GetVyn6Data() != nullptr)
        FillLensRows(IndividualFormulaLensCodes(*lModel, GetVyn6Data(), EdFilter->text(), fClock()));
    else
        fGlaeserListe.clear();
    ListGlaeser->LoadRows(ToLensListRows(fGlaeserListe));
    // Clearing the table's lens first makes the caseless compare in LoadGlasDetail differ for any
    // current lens. After every reload the table is therefore set to that lens again.
    FrameFormelToolGlaspreis->SetGlasEdv(QString());
    LoadGlasDetail();
}

void TFrameFormelToolGlaeserIndividuelleFormel::LoadGlasDetail()
{
    const QString lCode = ListGlaeser->CurrentCode();
    // Unlike the all-lens frame, this frame hides the panel whenever no lens is current.
    PanelFormeltypGlaspreis->setVisible(!lCode.isEmpty());
    if (FrameFormelToolGlaspreis->GlasEdv().compare(lCode, Qt::CaseInsensitive) != 0)
        FrameFormelToolGlaspreis->SetGlasEdv(lCode);
    // The formula view is reloaded on every call, even when the table already shows this lens.
    LoadFormelTyp();
}

void TFrameFormelToolGlaeserIndividuelleFormel::LoadFormelTyp()
{
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    const QString lCode = ListGlaeser->CurrentCode();
    // Without a model or a current lens the slider is detached, so it cannot edit a formula left
    // over from an earlier lens.
    if (lModel == nullptr || lCode.isEmpty()) {
        FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(nullptr);
        return;
    }
    TVyn6FormelSimpleGlasformelEingeschaften* lSettings =
        lModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(lCode);
    if (lSettings == nullptr || !lSettings->LokaleFormelAktiv()) {
        // The list is older than the model: say so once, and price the lens
        // by the standard formula without letting this page edit that one.
        if (!fInconsistencyReported) {
            // The flag belongs to the frame instance, so each frame shows the box at most once for
            // its lifetime.
            fInconsistencyReported = true;
            ShowInfoBox(u"TFrameFormelToolGlaeserIndividuelleFormel.LoadFormelTyp -> ZugewieseneFormel darf hier "
                        u"garnicht erscheinen"_s);
        }
        FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(nullptr);
        FrameMulKonstSchieber->Clear();
        // The slider stays detached and cleared, while the table calculates with the standard lens
        // formula.
        FrameFormelToolGlaspreis->SetVyn6FormelSimpleMulKonst(lModel->GlasFormeln()->FormelFromId(StandardformelIdGlas()));
    } else {
        FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(lSettings->LokaleFormel());
        FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
        FrameFormelToolGlaspreis->SetVyn6FormelSimpleMulKonst(lSettings->LokaleFormel());
    }
    FrameFormelToolGlaspreis->CalcAndshowPreise();
}

void TFrameFormelToolGlaeserIndividuelleFormel::MarkierteVerschieben(const QString& aFormelname)
{
    MoveActiveLens(aFormelname);
}
