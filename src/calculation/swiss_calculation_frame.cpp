/*
 * Shows and edits the Swiss calculation settings on three tabs: the parameters, the promotion
 * lenses and a worked example. ShowSettings writes a SwissCalcSettings into the edits with
 * FLoading set, and CurrentSettings reads them back. Every edit, button or list move runs
 * FormelParamChanged, which recomputes the example and, outside loading, marks the calculation
 * changed. LoadData fills the edits and the promotion list from the ini file, DoSaveData writes
 * both back, and SetFormelToVyn6Object applies the current edits to the catalogue.
 * TPromotionLensList is a list that takes drops only from its partner list and hands the move to
 * the frame through OnDrop.
 */
#include "calculation/swiss_calculation_frame.h"

#include "base/controls/num_edit.h"
#include "base/conversions.h"
#include "base/number_format.h"
#include "base/string_list.h"
#include "calculation/formeltool_texts.h"
#include "settings/viewer_ini.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

using FT = TkvLanguageItems_Formeltool;

// ---------------------------------------------------------------------------
// TPromotionLensList

TPromotionLensList::TPromotionLensList(QWidget* aParent) : QListWidget(aParent)
{
    // With sorting on, names that MoveSelected appends at the end land in sorted order, so neither
    // list keeps the order of moves.
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    // A drag starts as a move, but dropEvent and the frame's MoveSelected carry out the transfer,
    // not the view's own model handling.
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

// Only drags from the partner list are taken, so a list rejects its own items and drags from any
// other widget. A list without a partner accepts nothing.
void TPromotionLensList::dragEnterEvent(QDragEnterEvent* aEvent)
{
    if (aEvent->source() == Partner && Partner != nullptr)
        aEvent->acceptProposedAction();
    else
        aEvent->ignore();
}

void TPromotionLensList::dragMoveEvent(QDragMoveEvent* aEvent)
{
    if (aEvent->source() == Partner && Partner != nullptr)
        aEvent->acceptProposedAction();
    else
        aEvent->ignore();
}

// The base dropEvent is not called, so the view inserts nothing itself. Setting IgnoreAction means
// the source view does not treat the drag as a finished move and removes no rows of its own.
void TPromotionLensList::dropEvent(QDropEvent* aEvent)
{
    if (aEvent->source() != Partner || Partner == nullptr) {
        aEvent->ignore();
        return;
    }
    // The move is ours: the items are moved, not copied by the view.
    aEvent->setDropAction(Qt::IgnoreAction);
    aEvent->accept();
    // If no OnDrop is set, the drop is still accepted but no item moves.
    if (OnDrop)
        OnDrop(this);
}

// ---------------------------------------------------------------------------
// TFrameKalkulationCH2

namespace {

// Creates the numeric edit used for every parameter, with the given number of decimals and a fixed
// width so the form columns line up.
TNumEdit* NewEdit(QWidget* aParent, int aDecimals)
{
    auto* e = new TNumEdit(aParent);
    e->SetDecimals(aDecimals);
    e->SetMinMaxValue(1e7, -1e7);
    e->setFixedWidth(70);
    return e;
}

} // namespace

// Builds the three tab pages. The captions stay empty until SetLanguage runs at the end, because
// lCaption only records each widget with its text item. SetLanguage, ShowSettings and
// FillNormalList come last because they touch every edit, list and example label.
TFrameKalkulationCH2::TFrameKalkulationCH2(TVyn6ViewerIni& aIni, CalculationCatalogue aCatalogue,
                                           const CalculationDocumentSettings& aDocument, QWidget* aParent)
    : TFrameKalkulationTemplate(aIni, aCatalogue, aParent), FDocument(aDocument)
{
    setObjectName(QStringLiteral("FrameKalkulationCH2"));
    PanelKalkBase->resize(900, 640);
    auto* lLayout = new QVBoxLayout(Content());
    PageControlKalkulation = new QTabWidget(Content());
    PageControlKalkulation->setObjectName(QStringLiteral("calculationTabs"));
    lLayout->addWidget(PageControlKalkulation);
    // Records the widget in FCaptions for SetLanguage and returns it, so the widget can be created
    // and registered in one expression.
    auto lCaption = [this](QWidget* aWidget, FT aItem) {
        FCaptions.emplace_back(aWidget, static_cast<int>(aItem));
        return aWidget;
    };
    auto lLabel = [&](QWidget* aParent, FT aItem) {
        return static_cast<QLabel*>(lCaption(new QLabel(aParent), aItem));
    };

    // Parameters: the general values as a form (caption beside value), the
    // three levels side by side, each a form of its own, and the rounding
    // below; the rows keep their natural height (the space left over stays
    // below them).
    TsFormelParameter = new QWidget;
    TsFormelParameter->setObjectName(QStringLiteral("TsFormelParameter"));
    auto* lParamPage = new QVBoxLayout(TsFormelParameter);
    auto* lColumns = new QHBoxLayout;
    lParamPage->addLayout(lColumns);
    auto* lGeneral = new QFormLayout;
    lGeneral->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    lColumns->addLayout(lGeneral);
    // Creates an edit, stores it through the reference into the member pointer, and adds a caption
    // label as its buddy in the given form.
    auto lParam = [&](QFormLayout* aForm, QWidget* aParent, FT aItem, TNumEdit*& aEdit, int aDecimals,
                      const QString& aName) {
        aEdit = NewEdit(aParent, aDecimals);
        aEdit->setObjectName(aName);
        QLabel* lCaption = lLabel(aParent, aItem);
        lCaption->setBuddy(aEdit);
        aForm->addRow(lCaption, aEdit);
    };
    lParam(lGeneral, TsFormelParameter, FT::vyn6Vl_KALKCH_Bonus, EdBonus, 2, QStringLiteral("EdBonus"));
    lParam(lGeneral, TsFormelParameter, FT::vyn6Vl_KALKCH_Index, EdIndex, 2, QStringLiteral("EdIndex"));
    lParam(lGeneral, TsFormelParameter, FT::vyn6Vl_KALKCH_Risikozuschlag, EdRisikozuschlag, 2,
           QStringLiteral("EdRisikozuschlag"));
    lParam(lGeneral, TsFormelParameter, FT::vyn6Vl_KALKCH_Kreditkartenkommission, EdKkKommission, 2,
           QStringLiteral("EdKkKommission"));
    lParam(lGeneral, TsFormelParameter, FT::vyn6Vl_KALKCH_MwSt, EdMwSt, 2, QStringLiteral("EdMwSt"));
    // The logistics surcharge of net lenses: a heading right above its two
    // fields.
    QLabel* lLogistik = lLabel(TsFormelParameter, FT::vyn6Vl_KALKCH_LogistikzuschlagNettoglaeser);
    lLogistik->setObjectName(QStringLiteral("LabLogistikzuschlagNettoglaeser"));
    lGeneral->addRow(lLogistik);
    lParam(lGeneral, TsFormelParameter, FT::vyn6Vl_KALKCH_BisCHF, EdLogistikzuschlagNettoBis15, 2,
           QStringLiteral("EdLogistikzuschlagNettoBis15"));
    lParam(lGeneral, TsFormelParameter, FT::vyn6Vl_KALKCH_AbCHF, EdLogistikzuschlagNettoab15, 2,
           QStringLiteral("EdLogistikzuschlagNettoab15"));

    // The three levels side by side; level 0 in a panel of its own.
    PanelLevel0 = nullptr;
    for (int l = 0; l < 3; ++l) {
        auto* lPanel = new QWidget(TsFormelParameter);
        lPanel->setObjectName(QStringLiteral("PanelLevel%1").arg(l));
        if (l == 0)
            PanelLevel0 = lPanel;
        auto* lg = new QFormLayout(lPanel);
        lg->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        // These headings are not in FCaptions, so SetLanguage leaves them alone and only
        // ApplyEditionLook may rename them.
        LabLevel[size_t(l)] = new QLabel(QStringLiteral("Level %1").arg(l), lPanel);
        LabLevel[size_t(l)]->setObjectName(QStringLiteral("LabLevel%1").arg(l));
        QFont lBold = LabLevel[size_t(l)]->font();
        lBold.setBold(true);
        LabLevel[size_t(l)]->setFont(lBold);
        lg->addRow(LabLevel[size_t(l)]);
        // Gives each edit a per-level object name, for example "EdPsk" at level 2 becomes
        // "EdPskLevel2".
        auto lLevelParam = [&](FT aItem, std::array<TNumEdit*, 3>& aEdits, int aDecimals, const char* aName) {
            lParam(lg, lPanel, aItem, aEdits[size_t(l)], aDecimals,
                   QString::fromLatin1(aName) + QStringLiteral("Level%1").arg(l));
        };
        lLevelParam(FT::vyn6Vl_KALKCH_ZeitSVBeratung, EdZeitaufwandSvBeratung, 0, "EdZeitaufwandSvBeratung");
        lLevelParam(FT::vyn6Vl_KALKCH_ZeitSVMontage, EdZeitaufwandSvMontage, 0, "EdZeitaufwandSvMontage");
        lLevelParam(FT::vyn6Vl_KALKCH_ZeitMFBeratung, EdZeitaufwandMfBeratung, 0, "EdZeitaufwandMfBeratung");
        lLevelParam(FT::vyn6Vl_KALKCH_ZeitMFMontage, EdZeitaufwandMfMontage, 0, "EdZeitaufwandMfMontage");
        lLevelParam(FT::vyn6Ft_112_LAbPSK, EdPsk, 2, "EdPsk");
        lLevelParam(FT::vyn6Vl_KALKCH_Aufschlag, EdAufschlag, 2, "EdAufschlag");
        lColumns->addSpacing(16);
        lColumns->addWidget(lPanel, 0, Qt::AlignTop);
    }
    lColumns->addStretch(1);
    RbRundenNicht = static_cast<QRadioButton*>(
        lCaption(new QRadioButton(TsFormelParameter), FT::vyn6Vl_KALKCH_Nichtrunden));
    // These three captions are numbers in the display format and are not translated. Only
    // RbRundenNicht goes through FCaptions.
    RbRunden010 = new QRadioButton(NumberFormat::Display().Format(0.10, 2), TsFormelParameter);
    RbRunden050 = new QRadioButton(NumberFormat::Display().Format(0.50, 2), TsFormelParameter);
    RbRunden100 = new QRadioButton(NumberFormat::Display().Format(1.00, 2), TsFormelParameter);
    RbRundenNicht->setObjectName(QStringLiteral("RbRundenNicht"));
    RbRunden010->setObjectName(QStringLiteral("RbRunden010"));
    RbRunden050->setObjectName(QStringLiteral("RbRunden050"));
    RbRunden100->setObjectName(QStringLiteral("RbRunden100"));
    // The group makes the four buttons exclusive. The toggled signal fires for the button losing
    // the check and for the one gaining it, so one switch runs FormelParamChanged twice.
    auto* lRounding = new QButtonGroup(this);
    auto* lRoundRow = new QHBoxLayout;
    for (QRadioButton* b : {RbRundenNicht, RbRunden010, RbRunden050, RbRunden100}) {
        lRounding->addButton(b);
        lRoundRow->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this] { FormelParamChanged(); });
    }
    lRoundRow->addStretch(1);
    lParamPage->addSpacing(8);
    lParamPage->addLayout(lRoundRow);
    lParamPage->addStretch(1);

    // Promotion lenses: each list with its caption right above it, the two
    // lists sharing the page's room, the move buttons between them.
    TsAktionsglaeser = new QWidget;
    TsAktionsglaeser->setObjectName(QStringLiteral("TsAktionsglaeser"));
    auto* a = new QGridLayout(TsAktionsglaeser);
    a->addWidget(lLabel(TsAktionsglaeser, FT::vyn6Vl_KALKCH_GlaeserOhneAktionspreis), 0, 0);
    a->addWidget(lLabel(TsAktionsglaeser, FT::vyn6Vl_KALKCH_Aktionsglaeser), 0, 2);
    LbAktionsglaeserNormal = new TPromotionLensList(TsAktionsglaeser);
    LbAktionsglaeserNormal->setObjectName(QStringLiteral("LbAktionsglaeserNormal"));
    LbAktionsglaeserAktion = new TPromotionLensList(TsAktionsglaeser);
    LbAktionsglaeserAktion->setObjectName(QStringLiteral("LbAktionsglaeserAktion"));
    // The lists are linked both ways, and dragEnterEvent and dropEvent accept only this pairing.
    LbAktionsglaeserNormal->Partner = LbAktionsglaeserAktion;
    LbAktionsglaeserAktion->Partner = LbAktionsglaeserNormal;
    a->addWidget(LbAktionsglaeserNormal, 1, 0);
    a->addWidget(LbAktionsglaeserAktion, 1, 2);
    SbAktionsGlaeserZufuegen = new QPushButton(TsAktionsglaeser);
    SbAktionsGlaeserZufuegen->setObjectName(QStringLiteral("SbAktionsGlaeserZufuegen"));
    SbAktionsGlaeserEntfernen = new QPushButton(TsAktionsglaeser);
    SbAktionsGlaeserEntfernen->setObjectName(QStringLiteral("SbAktionsGlaeserEntfernen"));
    auto* lMoveButtons = new QVBoxLayout;
    lMoveButtons->addWidget(SbAktionsGlaeserZufuegen);
    lMoveButtons->addWidget(SbAktionsGlaeserEntfernen);
    lMoveButtons->addStretch(1);
    a->addLayout(lMoveButtons, 1, 1);
    a->setRowStretch(1, 1);
    a->setColumnStretch(0, 1);
    a->setColumnStretch(2, 1);
    auto* lPercent = new QHBoxLayout;
    QLabel* lPercentCaption = lLabel(TsAktionsglaeser, FT::vyn6Vl_KALKCH_berechneterVKabzueglich);
    lPercent->addWidget(lPercentCaption);
    EdAktionsglaeserAbzueglichProzent = NewEdit(TsAktionsglaeser, 2);
    EdAktionsglaeserAbzueglichProzent->setObjectName(QStringLiteral("EdAktionsglaeserAbzueglichProzent"));
    lPercentCaption->setBuddy(EdAktionsglaeserAbzueglichProzent);
    lPercent->addWidget(EdAktionsglaeserAbzueglichProzent);
    lPercent->addWidget(new QLabel(QStringLiteral("%"), TsAktionsglaeser));
    lPercent->addStretch(1);
    a->addLayout(lPercent, 2, 0, 1, 3);
    connect(SbAktionsGlaeserZufuegen, &QPushButton::clicked, this, [this] { SbAktionsGlaeserZufuegenClick(); });
    connect(SbAktionsGlaeserEntfernen, &QPushButton::clicked, this, [this] { SbAktionsGlaeserEntfernenClick(); });
    connect(LbAktionsglaeserNormal, &QListWidget::itemDoubleClicked, this,
            [this] { SbAktionsGlaeserZufuegenClick(); });
    connect(LbAktionsglaeserAktion, &QListWidget::itemDoubleClicked, this,
            [this] { SbAktionsGlaeserEntfernenClick(); });
    for (TPromotionLensList* lList : {LbAktionsglaeserNormal, LbAktionsglaeserAktion}) {
        // The source of a drop is always the target's partner. For example, a drop on
        // LbAktionsglaeserAktion calls MoveSelected(LbAktionsglaeserNormal,
        // LbAktionsglaeserAktion).
        lList->OnDrop = [this](TPromotionLensList* aTarget) { MoveSelected(aTarget->Partner, aTarget); };
        connect(lList, &QListWidget::itemClicked, this, [this] { FormelParamChanged(); });
    }
    // This edit is not in lParams, so it has its own connection. It marks the calculation changed
    // outside loading and refreshes the example, which also uses the promotion percentage.
    connect(EdAktionsglaeserAbzueglichProzent, &QLineEdit::textChanged, this, [this] {
        if (!FLoading)
            SetIsCalcChanged(true);
        BeispielKalkulationBerechnen();
    });

    // Worked example.
    TsRechenbeispiel = new QWidget;
    TsRechenbeispiel->setObjectName(QStringLiteral("TsRechenbeispiel"));
    auto* e = new QGridLayout(TsRechenbeispiel);
    QLabel* lEkCaption = lLabel(TsRechenbeispiel, FT::vyn6Ft_112_LabRechenBeispielListenEK);
    e->addWidget(lEkCaption, 0, 0);
    EdRechnenbeispielEK = NewEdit(TsRechenbeispiel, 2);
    EdRechnenbeispielEK->setObjectName(QStringLiteral("EdRechnenbeispielEK"));
    lEkCaption->setBuddy(EdRechnenbeispielEK);
    // The example starts with a purchase price of 100 at level 1, single vision, as an ordinary
    // lens.
    EdRechnenbeispielEK->SetValue(100);
    e->addWidget(EdRechnenbeispielEK, 0, 1);
    auto* lLevelGroup = new QButtonGroup(this);
    for (int l = 0; l < 3; ++l) {
        RbRechenBeispielLevel[size_t(l)] = new QRadioButton(QStringLiteral("Level %1").arg(l), TsRechenbeispiel);
        lLevelGroup->addButton(RbRechenBeispielLevel[size_t(l)]);
        e->addWidget(RbRechenBeispielLevel[size_t(l)], 1, l);
    }
    // Level 1 is also the fallback in BeispielKalkulationBerechnen when no level button is
    // checked, so a hidden level 0 button is never selected by default.
    RbRechenBeispielLevel[1]->setChecked(true);
    RbRechenBeispielSv = static_cast<QRadioButton*>(
        lCaption(new QRadioButton(TsRechenbeispiel), FT::vyn6Ft_112_RbRechenBeispielSv));
    RbRechenBeispielMf = static_cast<QRadioButton*>(
        lCaption(new QRadioButton(TsRechenbeispiel), FT::vyn6Ft_112_RbRechenBeispielMf));
    auto* lKindGroup = new QButtonGroup(this);
    lKindGroup->addButton(RbRechenBeispielSv);
    lKindGroup->addButton(RbRechenBeispielMf);
    RbRechenBeispielSv->setChecked(true);
    e->addWidget(RbRechenBeispielSv, 2, 0);
    e->addWidget(RbRechenBeispielMf, 2, 1);
    ChkNettoglas = static_cast<QCheckBox*>(lCaption(new QCheckBox(TsRechenbeispiel), FT::vyn6Vl_KALKCH_Nettoglas));
    ChkNettoglas->setObjectName(QStringLiteral("ChkNettoglas"));
    e->addWidget(ChkNettoglas, 2, 2);
    // The rows, filled by BeispielKalkulationBerechnen: a caption and its
    // value beside it.
    BeispielLayout = new QGridLayout;
    BeispielLayout->setObjectName(QStringLiteral("BeispielLayout"));
    BeispielLayout->setColumnStretch(2, 1);
    e->addLayout(BeispielLayout, 3, 0, 1, 4);
    e->setColumnStretch(3, 1);
    e->setRowStretch(4, 1);
    for (QRadioButton* b : {RbRechenBeispielLevel[0], RbRechenBeispielLevel[1], RbRechenBeispielLevel[2],
                            RbRechenBeispielSv, RbRechenBeispielMf})
        connect(b, &QRadioButton::toggled, this, [this] { BeispielKalkulationBerechnen(); });
    connect(ChkNettoglas, &QCheckBox::toggled, this, [this] { BeispielKalkulationBerechnen(); });
    connect(EdRechnenbeispielEK, &QLineEdit::textChanged, this, [this] { BeispielKalkulationBerechnen(); });

    PageControlKalkulation->addTab(TsFormelParameter, QString());
    PageControlKalkulation->addTab(TsAktionsglaeser, QString());
    PageControlKalkulation->addTab(TsRechenbeispiel, QString());

    // Seven general edits plus six per-level arrays of three make 25 edits, each connected to
    // FormelParamChanged below.
    std::vector<TNumEdit*> lParams = {EdBonus, EdIndex, EdRisikozuschlag, EdKkKommission, EdMwSt,
                                      EdLogistikzuschlagNettoBis15, EdLogistikzuschlagNettoab15};
    for (const auto* lEdits : {&EdZeitaufwandSvBeratung, &EdZeitaufwandSvMontage, &EdZeitaufwandMfBeratung,
                               &EdZeitaufwandMfMontage, &EdPsk, &EdAufschlag})
        lParams.insert(lParams.end(), lEdits->begin(), lEdits->end());
    for (TNumEdit* p : lParams)
        connect(p, &QLineEdit::textChanged, this, [this] { FormelParamChanged(); });

    // The settings start from a default-constructed SwissCalcSettings, all zeros, until LoadData
    // reads the ini file.
    SetLanguage();
    ShowSettings(SwissCalcSettings());
    FillNormalList();
}

// Runs the template's creation first, then refreshes the example and the normal list against the
// catalogue, opens the parameter tab, hides the formula import button and applies the edition
// look.
void TFrameKalkulationCH2::DoCreate()
{
    TFrameKalkulationTemplate::DoCreate();
    BeispielKalkulationBerechnen();
    FillNormalList();
    PageControlKalkulation->setCurrentIndex(0);
    BtnFormelImportieren->hide();
    ApplyEditionLook();
}

// For IsTandrelCh, the level headings and example buttons get fixed names that SetLanguage never
// overwrites. Otherwise only the level 0 widgets are hidden, and its values still go into
// CurrentSettings and ApplySwissCalculation.
void TFrameKalkulationCH2::ApplyEditionLook()
{
    if (FDocument.IsTandrelCh) {
        static const char* const kNames[] = {"Level 105", "Level 90", "Level 115"};
        for (int l = 0; l < 3; ++l) {
            LabLevel[size_t(l)]->setText(QString::fromLatin1(kNames[l]));
            RbRechenBeispielLevel[size_t(l)]->setText(QString::fromLatin1(kNames[l]));
        }
    } else {
        // Level 0 keeps its values and its groups; it is only not shown.
        PanelLevel0->hide();
        RbRechenBeispielLevel[0]->hide();
    }
}

// Each FCaptions entry is either a QLabel or a button (radio or check box), so the two casts cover
// every registered widget. Texts outside FCaptions, such as the tabs, the move buttons with their
// arrows and the standard-values button, are set one by one.
void TFrameKalkulationCH2::SetLanguage()
{
    TFrameKalkulationTemplate::SetLanguage();
    const TkvLanguageObjectFormeltool& t = GlobalFormeltoolTexts();
    for (const auto& [lWidget, lItem] : FCaptions) {
        const QString lText = t.LanguageItemValueFromType(static_cast<FT>(lItem));
        if (auto* lLabel = qobject_cast<QLabel*>(lWidget))
            lLabel->setText(lText);
        else if (auto* lButton = qobject_cast<QAbstractButton*>(lWidget))
            lButton->setText(lText);
    }
    PageControlKalkulation->setTabText(0, FormeltoolText(FT::vyn6Vl_KALKCH_Parameter));
    PageControlKalkulation->setTabText(1, FormeltoolText(FT::vyn6Vl_KALKCH_Aktionsglaeser));
    PageControlKalkulation->setTabText(2, FormeltoolText(FT::vyn6Vl_KALKCH_Rechenbeispiel));
    SbAktionsGlaeserZufuegen->setText(FormeltoolText(FT::vyn6Vl_KALKCH_zufuegen) + QStringLiteral(" >>"));
    SbAktionsGlaeserEntfernen->setText(QStringLiteral("<< ") + FormeltoolText(FT::vyn6Vl_KALKCH_entfernen));
    BtnStandardWerte2->setText(FormeltoolText(FT::vyn6Vl_KALKCH_StandardwerteUebernehmen));
    // Rebuilds the example rows, whose captions come from SwissWorkedExample, once the texts have
    // changed.
    BeispielKalkulationBerechnen();
}

// Reads every edit into a fresh settings value. The times are read as integers. The rounding maps
// 1,00 to 3, 0,50 to 2, 0,10 to 1 and "not rounded" to 0, as SwissCalcSettings::Runden expects.
SwissCalcSettings TFrameKalkulationCH2::CurrentSettings() const
{
    SwissCalcSettings s;
    s.Bonus = EdBonus->value();
    s.Index = EdIndex->value();
    s.Risiko = EdRisikozuschlag->value();
    s.KkKommission = EdKkKommission->value();
    s.MwSt = EdMwSt->value();
    s.LogZuschlagBis15 = EdLogistikzuschlagNettoBis15->value();
    s.LogZuschlagAb15 = EdLogistikzuschlagNettoab15->value();
    for (size_t l = 0; l < 3; ++l) {
        s.ZeitSvBeratung[l] = EdZeitaufwandSvBeratung[l]->intvalue();
        s.ZeitSvMontage[l] = EdZeitaufwandSvMontage[l]->intvalue();
        s.ZeitMfBeratung[l] = EdZeitaufwandMfBeratung[l]->intvalue();
        s.ZeitMfMontage[l] = EdZeitaufwandMfMontage[l]->intvalue();
        s.Psk[l] = EdPsk[l]->value();
        s.Aufschlag[l] = EdAufschlag[l]->value();
    }
    s.Runden = RbRunden100->isChecked() ? 3 : RbRunden050->isChecked() ? 2 : RbRunden010->isChecked() ? 1 : 0;
    s.AktionsglasAbzueglichProzent = EdAktionsglaeserAbzueglichProzent->value();
    return s;
}

// FLoading is saved and restored rather than cleared, so a call inside a wider loading step does
// not end it early. While it is set, each textChanged only recomputes the example and does not
// mark the calculation changed.
void TFrameKalkulationCH2::ShowSettings(const SwissCalcSettings& s)
{
    const bool lLoading = FLoading;
    FLoading = true;
    EdBonus->SetValue(s.Bonus);
    EdIndex->SetValue(s.Index);
    EdRisikozuschlag->SetValue(s.Risiko);
    EdKkKommission->SetValue(s.KkKommission);
    EdMwSt->SetValue(s.MwSt);
    EdLogistikzuschlagNettoBis15->SetValue(s.LogZuschlagBis15);
    EdLogistikzuschlagNettoab15->SetValue(s.LogZuschlagAb15);
    for (size_t l = 0; l < 3; ++l) {
        EdZeitaufwandSvBeratung[l]->SetValue(s.ZeitSvBeratung[l]);
        EdZeitaufwandSvMontage[l]->SetValue(s.ZeitSvMontage[l]);
        EdZeitaufwandMfBeratung[l]->SetValue(s.ZeitMfBeratung[l]);
        EdZeitaufwandMfMontage[l]->SetValue(s.ZeitMfMontage[l]);
        EdPsk[l]->SetValue(s.Psk[l]);
        EdAufschlag[l]->SetValue(s.Aufschlag[l]);
    }
    QRadioButton* const lRounding[] = {RbRundenNicht, RbRunden010, RbRunden050, RbRunden100};
    // The button order matches Runden 0 to 3. Any value outside that range checks "not rounded",
    // for example Runden 5 selects RbRundenNicht.
    lRounding[s.Runden >= 0 && s.Runden <= 3 ? s.Runden : 0]->setChecked(true);
    EdAktionsglaeserAbzueglichProzent->SetValue(s.AktionsglasAbzueglichProzent);
    FLoading = lLoading;
    // One final recompute after all values are in place, since the recomputes triggered during
    // loading saw half-filled settings.
    BeispielKalkulationBerechnen();
}

// Rebuilds the normal list from the catalogue. It depends on the promotion list, so it must run
// after that list is filled.
void TFrameKalkulationCH2::FillNormalList()
{
    // Every lens without one occurrence of each promotion designation.
    QStringList lAll = Catalogue().lensNames();
    // removeOne drops only the first match. With catalogue names A, B, A and promotion list A, the
    // normal list keeps B and one A.
    for (int i = 0; i < LbAktionsglaeserAktion->count(); ++i)
        lAll.removeOne(LbAktionsglaeserAktion->item(i)->text());
    LbAktionsglaeserNormal->clear();
    LbAktionsglaeserNormal->addItems(lAll);
}

// Codes are trimmed and upper-cased on both sides, so " ab1" in the ini file matches the catalogue
// code "AB1". Stored codes with no lens in the catalogue simply drop out of the list.
void TFrameKalkulationCH2::LoadData()
{
    TFrameKalkulationTemplate::LoadData();
    ShowSettings(SwissCalcSettings::Load(Ini()));
    QStringList lCodes;
    Ini().LoadAktionsGlaeserEdvCodes(lCodes);
    QSet<QString> lSet;
    for (const QString& c : lCodes)
        lSet.insert(c.trimmed().toUpper());
    LbAktionsglaeserAktion->clear();
    // The list shows lens names and not codes, so AktionsEdvCodes has to map the names back to
    // codes through the catalogue.
    for (const CalculationLens& g : Catalogue().lenses())
        if (lSet.contains(g.Code.trimmed().toUpper()))
            LbAktionsglaeserAktion->addItem(g.Name);
    FillNormalList();
    // Filling the lists does not go through FormelParamChanged, and clearing the flag here leaves
    // the freshly loaded state unmarked.
    SetIsCalcChanged(false);
}

QStringList TFrameKalkulationCH2::AktionsEdvCodes() const
{
    QStringList lNames;
    for (int i = 0; i < LbAktionsglaeserAktion->count(); ++i)
        lNames.append(LbAktionsglaeserAktion->item(i)->text());
    // The catalogue turns the displayed names into the EDV codes that are saved and passed to
    // ApplySwissCalculation.
    return Catalogue().lensCodesOfNames(lNames);
}

// Saves the [CalcCh] values and the promotion codes. Both are taken from the widgets, not from an
// earlier loaded copy.
void TFrameKalkulationCH2::DoSaveData()
{
    CurrentSettings().Save(Ini());
    Ini().SaveAktionsGlaeserEdvCodes(AktionsEdvCodes());
}

// Starts from the current edits, so the promotion percentage, which SetStandardValues leaves
// alone, keeps its value. The bonus comes from the document settings, and the result is saved
// right away.
void TFrameKalkulationCH2::SetStandardWerte()
{
    TFrameKalkulationTemplate::SetStandardWerte();
    SwissCalcSettings s = CurrentSettings();
    s.SetStandardValues(FDocument.KalkulationStandardwerteCH_Bonus);
    ShowSettings(s);
    SaveData();
}

// Uses the values currently in the edits, which may differ from what was last saved to the ini
// file.
void TFrameKalkulationCH2::SetFormelToVyn6Object()
{
    ApplySwissCalculation(Catalogue(), CurrentSettings(), AktionsEdvCodes());
}

// The texts are collected first because takeItem invalidates the pointers returned by
// selectedItems. Each collected text removes the first item with that text, so two selected items
// with the same name remove two entries.
void TFrameKalkulationCH2::MoveSelected(QListWidget* aFrom, QListWidget* aTo)
{
    QStringList lMoved;
    for (QListWidgetItem* i : aFrom->selectedItems())
        lMoved.append(i->text());
    // With nothing selected, the method returns before FormelParamChanged, so an empty move does
    // not mark the calculation changed.
    if (lMoved.isEmpty())
        return;
    for (const QString& t : lMoved) {
        for (int i = 0; i < aFrom->count(); ++i)
            if (aFrom->item(i)->text() == t) {
                delete aFrom->takeItem(i);
                break;
            }
    }
    aTo->addItems(lMoved);
    FormelParamChanged();
}

void TFrameKalkulationCH2::SbAktionsGlaeserZufuegenClick()
{
    MoveSelected(LbAktionsglaeserNormal, LbAktionsglaeserAktion);
}

void TFrameKalkulationCH2::SbAktionsGlaeserEntfernenClick()
{
    MoveSelected(LbAktionsglaeserAktion, LbAktionsglaeserNormal);
}

// Called by every parameter widget. The example always follows the edits, but the changed flag is
// only set outside ShowSettings and loading.
void TFrameKalkulationCH2::FormelParamChanged()
{
    BeispielKalkulationBerechnen();
    if (!FLoading)
        SetIsCalcChanged(true);
}

void TFrameKalkulationCH2::BeispielKalkulationBerechnen()
{
    // The guard stops calls that come before the example grid exists from touching its widgets.
    if (BeispielLayout == nullptr)
        return;
    // If several level buttons were checked, the last checked one would win. If none is checked,
    // level 1 is used.
    int lLevel = 1;
    for (int l = 0; l < 3; ++l)
        if (RbRechenBeispielLevel[size_t(l)]->isChecked())
            lLevel = l;
    Beispiel = SwissWorkedExample(CurrentSettings(), EdRechnenbeispielEK->value(), lLevel,
                                  RbRechenBeispielMf->isChecked(), ChkNettoglas->isChecked());
    // Label pairs are only ever added, never deleted. For example, with 8 pairs kept and a result
    // of 6 rows, the loop below shows 6 pairs and hides the last 2.
    while (BeispielZeilen.size() < Beispiel.Rows.size()) {
        const int lRow = int(BeispielZeilen.size());
        BeispielZeile z;
        z.Caption = new QLabel(TsRechenbeispiel);
        z.Caption->setObjectName(QStringLiteral("LabBeispielCaption%1").arg(lRow));
        z.Value = new QLabel(TsRechenbeispiel);
        z.Value->setObjectName(QStringLiteral("LabBeispielValue%1").arg(lRow));
        z.Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The value belongs to its caption (the layout check holds it there).
        z.Caption->setBuddy(z.Value);
        BeispielLayout->addWidget(z.Caption, lRow, 0);
        BeispielLayout->addWidget(z.Value, lRow, 1);
        BeispielZeilen.push_back(z);
    }
    for (size_t i = 0; i < BeispielZeilen.size(); ++i) {
        const BeispielZeile& z = BeispielZeilen[i];
        const bool lShown = i < Beispiel.Rows.size();
        z.Caption->setVisible(lShown);
        z.Value->setVisible(lShown);
        if (!lShown)
            continue;
        const SwissExampleRow& r = Beispiel.Rows[i];
        z.Caption->setText(r.Caption);
        // Values are shown with two decimals in the display format, whatever rounding the settings
        // chose.
        z.Value->setText(NumberFormat::Display().Format(r.Value, 2));
        // Labels are reused between results, so the weight is set every time: bold for subtotals
        // and prices, normal again for other rows.
        for (QLabel* l : {z.Caption, z.Value}) {
            QFont lFont = l->font();
            lFont.setBold(r.Total);
            l->setFont(lFont);
        }
    }
}
