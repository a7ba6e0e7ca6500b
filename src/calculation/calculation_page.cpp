/*
 * Chooses which calculation variant the page shows and provides the base page the variants derive
 * from: a content panel above a bar of four buttons, plus the change tracking that drives those
 * buttons. Variants override the virtual steps (LoadData, DoSaveData, SetFormelToVyn6Object,
 * SetStandardWerte, FormelImportieren). The base runs the flows around them: start-up, the button
 * clicks, leaving the tab, tab changes and the close query. The shared state is FIsCalcChanged
 * together with FDisableSave, and every write of the change flag goes through SetIsCalcChanged so
 * the discard and apply buttons follow it. Each save or discard path ends with the flag cleared,
 * so the page reads as unchanged afterwards.
 */
#include "calculation/calculation_page.h"

#include "base/controls/message_dialog.h"
#include "calculation/formeltool_texts.h"
#include "settings/viewer_texts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The checks run in priority order, so the simple variant wins even when a formula tool scheme is
// also set; for example false, false, false, true, false yields the formula tool, and all five
// false yields KalkulationCH2.
CalculationVariant ChooseCalculationVariant(bool aAltesKalkulationsmodulVerwenden,
                                            bool aEinfacheKalkulationEnabled,
                                            bool aFormelToolEnabled, bool aFormelToolSchweizEnabled,
                                            bool aFormelToolSchweizSupersimpleEnabled)
{
    if (aAltesKalkulationsmodulVerwenden || aEinfacheKalkulationEnabled)
        return CalculationVariant::KalkulationEinfach;
    if (aFormelToolEnabled || aFormelToolSchweizEnabled || aFormelToolSchweizSupersimpleEnabled)
        return CalculationVariant::KalkulationFormelTool;
    return CalculationVariant::KalkulationCH2;
}

TFrameKalkulationTemplate::TFrameKalkulationTemplate(TVyn6ViewerIni& aIni, CalculationCatalogue aCatalogue,
                                                     QWidget* aParent)
    : QWidget(aParent), FIni(aIni), FCatalogue(aCatalogue)
{
    setObjectName(QStringLiteral("FrameKalkulation"));
    // The content panel fills the page; the button bar below it keeps the
    // standard-values and import buttons left of the centre line and the
    // discard and apply buttons right of it, each sized to its caption.
    auto* lFrameLayout = new QVBoxLayout(this);
    lFrameLayout->setContentsMargins(0, 0, 0, 0);
    PanelKalkBase = new QWidget(this);
    PanelKalkBase->setObjectName(QStringLiteral("PanelKalkBase"));
    lFrameLayout->addWidget(PanelKalkBase);
    auto* lLayout = new QVBoxLayout(PanelKalkBase);
    lLayout->setContentsMargins(0, 0, 0, 0);
    FContent = new QWidget(PanelKalkBase);
    FContent->setObjectName(QStringLiteral("PanelKalkContent"));
    lLayout->addWidget(FContent, 1);
    PanelUebernehmenVerwerfen = new QWidget(PanelKalkBase);
    PanelUebernehmenVerwerfen->setObjectName(QStringLiteral("PanelUebernehmenVerwerfen"));
    lLayout->addWidget(PanelUebernehmenVerwerfen);

    // Each button is parented to the bar and gets its object name here; the captions are set later
    // by SetLanguage.
    auto lButton = [this](const char* aName) {
        auto* b = new QPushButton(PanelUebernehmenVerwerfen);
        b->setObjectName(QString::fromLatin1(aName));
        return b;
    };
    BtnStandardWerte2 = lButton("BtnStandardWerte2");
    BtnFormelImportieren = lButton("BtnFormelImportieren");
    BtnEingabeVerwerfen = lButton("BtnEingabeVerwerfen");
    BtnEingabeUebernehmen = lButton("BtnEingabeUebernehmen");
    auto* lBar = new QHBoxLayout(PanelUebernehmenVerwerfen);
    lBar->setContentsMargins(4, 4, 4, 4);
    auto* lLeft = new QHBoxLayout;
    lLeft->addStretch(1);
    lLeft->addWidget(BtnFormelImportieren);
    lLeft->addWidget(BtnStandardWerte2);
    auto* lRight = new QHBoxLayout;
    lRight->addWidget(BtnEingabeVerwerfen);
    lRight->addWidget(BtnEingabeUebernehmen);
    lRight->addStretch(1);
    // Equal halves: the centre line lies between the two pairs.
    lBar->addLayout(lLeft, 1);
    lBar->addLayout(lRight, 1);
    connect(BtnStandardWerte2, &QPushButton::clicked, this, [this] { BtnStandardWerte2Click(); });
    connect(BtnEingabeVerwerfen, &QPushButton::clicked, this, [this] { BtnEingabeVerwerfenClick(); });
    connect(BtnEingabeUebernehmen, &QPushButton::clicked, this, [this] { BtnEingabeUebernehmenClick(); });
    connect(BtnFormelImportieren, &QPushButton::clicked, this, [this] { BtnFormelImportierenClick(); });
    // Both start disabled; SetButtons enables them only once input has changed and saving is not
    // disabled.
    BtnEingabeVerwerfen->setEnabled(false);
    BtnEingabeUebernehmen->setEnabled(false);
}

TFrameKalkulationTemplate::~TFrameKalkulationTemplate() = default;

// Resets DisableSave and clears the change flag, which through SetButtons also disables the
// discard and apply buttons.
void TFrameKalkulationTemplate::DoCreate()
{
    FDisableSave = false;
    SetIsCalcChanged(false);
}

void TFrameKalkulationTemplate::DoDestroy() {}

void TFrameKalkulationTemplate::SetLanguage()
{
    using I = TkvLanguageItems_Vyn6Viewer;
    BtnFormelImportieren->setText(ViewerText(I::vyn6Vl_KalkTemp_FormelImportieren));
    BtnStandardWerte2->setText(ViewerText(I::vyn6Vl_KalkTemp_StandardWerte2));
    BtnEingabeVerwerfen->setText(ViewerText(I::vyn6Vl_KalkTemp_EingabeVerwerfen));
    BtnEingabeUebernehmen->setText(ViewerText(I::vyn6Vl_KalkTemp_EingabeUebernehmen));
}

void TFrameKalkulationTemplate::SetStandardWerte()
{
    // The base version only marks the input as changed, which enables the discard and apply
    // buttons unless saving is disabled.
    SetIsCalcChanged(true);
}

// "DisableSave" only keeps the window from asking and its buttons from
// saving (IsCalcChanged reads false, the buttons stay disabled); callers that
// save directly, the wizard and the RM2 import, still save.
void TFrameKalkulationTemplate::SaveData()
{
    // Single entry for saving; the variant's own writing happens in DoSaveData, which does nothing
    // in the base.
    DoSaveData();
}

void TFrameKalkulationTemplate::DoSaveData() {}

void TFrameKalkulationTemplate::LoadData()
{
    SetIsCalcChanged(false);
}

void TFrameKalkulationTemplate::SetFormelToVyn6Object() {}

void TFrameKalkulationTemplate::SetButtons()
{
    // Example: changed true and DisableSave false enable both buttons; with DisableSave true they
    // stay disabled whatever the flag says.
    const bool lEnabled = FIsCalcChanged && !FDisableSave;
    BtnEingabeVerwerfen->setEnabled(lEnabled);
    BtnEingabeUebernehmen->setEnabled(lEnabled);
}

void TFrameKalkulationTemplate::FormelImportieren() {}

bool TFrameKalkulationTemplate::IsCalcChanged() const
{
    // Reads false while DisableSave is set, so the tab-change and close flows neither ask nor save
    // in that state.
    return !FDisableSave && FIsCalcChanged;
}

void TFrameKalkulationTemplate::SetIsCalcChanged(bool aValue)
{
    FIsCalcChanged = aValue;
    // Refreshing here keeps the buttons in step with every change of the flag.
    SetButtons();
}

void TFrameKalkulationTemplate::BtnStandardWerte2Click()
{
    const QString lQuestion = FormeltoolText(
        TkvLanguageItems_Formeltool::vyn6Vl_KALKCH_SollendieStandardwerteUebernomenwerden);
    // Only a Yes answer applies the standard values; any other answer leaves the inputs untouched.
    if (YesNoMessageBox(this, lQuestion) == kvMrYes)
        SetStandardWerte();
}

void TFrameKalkulationTemplate::BtnEingabeVerwerfenClick()
{
    // Reloading the stored inputs drops the edits; the explicit clear afterwards keeps the result
    // independent of whether an overriding LoadData clears the flag itself.
    LoadData();
    SetIsCalcChanged(false);
}

void TFrameKalkulationTemplate::BtnEingabeUebernehmenClick()
{
    // The inputs are saved first, then the formulas are applied to the data model, and only then
    // is the flag cleared so the buttons disable.
    SaveData();
    SetFormelToVyn6Object();
    SetIsCalcChanged(false);
}

void TFrameKalkulationTemplate::BtnFormelImportierenClick()
{
    FormelImportieren();
}

void TFrameKalkulationTemplate::StartUp(bool aSettingsFileExisted)
{
    // Loading builds what a variant keeps per lens and coating, also from a
    // settings file that does not exist yet.
    LoadData();
    // Without a settings file, the standard values replace the loaded state before the formulas
    // run.
    if (!aSettingsFileExisted)
        SetStandardWerte();
    // Formulas are applied unless LoadData already did so; with a fresh settings file they are
    // applied anyway, because the standard values were set after loading and would otherwise not
    // reach the data model.
    if (!aSettingsFileExisted || !LoadDataAppliesFormulas())
        SetFormelToVyn6Object();
    // SetStandardWerte marked the page changed; clearing here means start-up never counts as an
    // edit.
    SetIsCalcChanged(false);
}

void TFrameKalkulationTemplate::LeaveCalculationTab()
{
    // The apply button's enabled state stands for pending, saveable input; a No answer changes
    // nothing here.
    if (BtnEingabeUebernehmen->isEnabled()
        && YesNoMessageBox(this, QStringLiteral("Möchten Sie Ihre Eingabe speichern?")) == kvMrYes)
        BtnEingabeUebernehmenClick();
}

void TFrameKalkulationTemplate::AfterTabChange()
{
    // Nothing to ask when the input is unchanged or DisableSave is set.
    if (!IsCalcChanged())
        return;
    const QString lQuestion =
        ViewerText(TkvLanguageItems_Vyn6Viewer::vyn6VL_HF_MoechtenSieDieGeaenderteKalkulationSpeichern);
    // Yes saves, clears the flag, applies the formulas and then reports the recalculation; No
    // reloads the stored inputs so the edits are discarded.
    if (YesNoMessageBox(this, lQuestion) == kvMrYes) {
        SaveData();
        SetIsCalcChanged(false);
        SetFormelToVyn6Object();
        InfoMessageBox(this, QStringLiteral("Die Preise wurden neu kalkuliert."));
    } else {
        LoadData();
        SetIsCalcChanged(false);
    }
}

bool TFrameKalkulationTemplate::CloseQuery()
{
    if (!IsCalcChanged())
        return true;
    const QString lQuestion =
        ViewerText(TkvLanguageItems_Vyn6Viewer::vyn6VL_HF_MoechtenSieDieGeaenderteKalkulationSpeichern);
    // Yes saves and applies before allowing the close, No allows it without saving, and Cancel or
    // any other answer keeps the window open.
    const int lAnswer = YesNoCancelMessageBox(this, lQuestion);
    if (lAnswer == kvMrYes) {
        SaveData();
        SetIsCalcChanged(false);
        SetFormelToVyn6Object();
        return true;
    }
    return lAnswer == kvMrNo;
}

void TFrameKalkulationTemplate::ReportProblems(const QStringList& aProblems)
{
    // An empty list shows no dialog; otherwise all problems appear in one message, one per line.
    if (!aProblems.isEmpty())
        InfoMessageBox(this, aProblems.join(QStringLiteral("\r\n")));
}
