#include "calculation/calculation_page.h"

#include "base/controls/message_dialog.h"
#include "calculation/formeltool_texts.h"
#include "viewer/settings/viewer_texts.h"

#include <QEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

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

TFrameKalkulationTemplate::TFrameKalkulationTemplate(TVyn6ViewerIni& aIni, Tvyn6Dataobject& aRoot,
                                                     QWidget* aParent)
    : QWidget(aParent), FIni(aIni), FRoot(aRoot)
{
    setObjectName(QStringLiteral("FrameKalkulation"));
    PanelKalkBase = new QWidget(this);
    PanelKalkBase->setObjectName(QStringLiteral("PanelKalkBase"));
    auto* lLayout = new QVBoxLayout(PanelKalkBase);
    lLayout->setContentsMargins(0, 0, 0, 0);
    FContent = new QWidget(PanelKalkBase);
    lLayout->addWidget(FContent, 1);
    PanelUebernehmenVerwerfen = new QWidget(PanelKalkBase);
    PanelUebernehmenVerwerfen->setObjectName(QStringLiteral("PanelUebernehmenVerwerfen"));
    PanelUebernehmenVerwerfen->setFixedHeight(40);
    lLayout->addWidget(PanelUebernehmenVerwerfen);
    PanelUebernehmenVerwerfen->installEventFilter(this);

    auto lButton = [this](const char* aName) {
        auto* b = new QPushButton(PanelUebernehmenVerwerfen);
        b->setObjectName(QString::fromLatin1(aName));
        b->setGeometry(0, 8, 160, 25);
        return b;
    };
    BtnStandardWerte2 = lButton("BtnStandardWerte2");
    BtnFormelImportieren = lButton("BtnFormelImportieren");
    BtnEingabeVerwerfen = lButton("BtnEingabeVerwerfen");
    BtnEingabeUebernehmen = lButton("BtnEingabeUebernehmen");
    connect(BtnStandardWerte2, &QPushButton::clicked, this, [this] { BtnStandardWerte2Click(); });
    connect(BtnEingabeVerwerfen, &QPushButton::clicked, this, [this] { BtnEingabeVerwerfenClick(); });
    connect(BtnEingabeUebernehmen, &QPushButton::clicked, this, [this] { BtnEingabeUebernehmenClick(); });
    connect(BtnFormelImportieren, &QPushButton::clicked, this, [this] { BtnFormelImportierenClick(); });
    PanelKalkBase->resize(900, 600);
    BtnEingabeVerwerfen->setEnabled(false);
    BtnEingabeUebernehmen->setEnabled(false);
}

TFrameKalkulationTemplate::~TFrameKalkulationTemplate() = default;

void TFrameKalkulationTemplate::DoCreate()
{
    if (parentWidget() != nullptr)
        setGeometry(parentWidget()->contentsRect());
    FDisableSave = false;
    SetIsCalcChanged(false);
    FrameResize();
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
    SetIsCalcChanged(true);
}

void TFrameKalkulationTemplate::SaveData()
{
    if (FDisableSave)
        return;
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
    const bool lEnabled = FIsCalcChanged && !FDisableSave;
    BtnEingabeVerwerfen->setEnabled(lEnabled);
    BtnEingabeUebernehmen->setEnabled(lEnabled);
}

void TFrameKalkulationTemplate::FormelImportieren() {}

bool TFrameKalkulationTemplate::IsCalcChanged() const
{
    return !FDisableSave && FIsCalcChanged;
}

void TFrameKalkulationTemplate::SetIsCalcChanged(bool aValue)
{
    FIsCalcChanged = aValue;
    SetButtons();
}

void TFrameKalkulationTemplate::BtnStandardWerte2Click()
{
    const QString lQuestion = FormeltoolText(
        TkvLanguageItems_Formeltool::vyn6Vl_KALKCH_SollendieStandardwerteUebernomenwerden);
    if (YesNoMessageBox(this, lQuestion) == kvMrYes)
        SetStandardWerte();
}

void TFrameKalkulationTemplate::BtnEingabeVerwerfenClick()
{
    LoadData();
    SetIsCalcChanged(false);
}

void TFrameKalkulationTemplate::BtnEingabeUebernehmenClick()
{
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
    if (!aSettingsFileExisted)
        SetStandardWerte();
    if (!aSettingsFileExisted || !LoadDataAppliesFormulas())
        SetFormelToVyn6Object();
    SetIsCalcChanged(false);
}

void TFrameKalkulationTemplate::LeaveCalculationTab()
{
    if (BtnEingabeUebernehmen->isEnabled()
        && YesNoMessageBox(this, QStringLiteral("Möchten Sie Ihre Eingabe speichern?")) == kvMrYes)
        BtnEingabeUebernehmenClick();
}

void TFrameKalkulationTemplate::AfterTabChange()
{
    if (!IsCalcChanged())
        return;
    const QString lQuestion =
        ViewerText(TkvLanguageItems_Vyn6Viewer::vyn6VL_HF_MoechtenSieDieGeaenderteKalkulationSpeichern);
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
    if (!aProblems.isEmpty())
        InfoMessageBox(this, aProblems.join(QStringLiteral("\r\n")));
}

void TFrameKalkulationTemplate::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    FrameResize();
}

bool TFrameKalkulationTemplate::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == PanelUebernehmenVerwerfen && aEvent->type() == QEvent::Resize)
        PanelUebernehmenVerwerfenResize();
    return QWidget::eventFilter(aWatched, aEvent);
}

void TFrameKalkulationTemplate::FrameResize()
{
    PanelKalkBase->move(CenteredOffset(width(), PanelKalkBase->width()),
                        CenteredOffset(height(), PanelKalkBase->height()));
    PanelUebernehmenVerwerfenResize();
}

void TFrameKalkulationTemplate::PanelUebernehmenVerwerfenResize()
{
    const int h = PanelUebernehmenVerwerfen->width() / 2;
    BtnStandardWerte2->move(h - BtnStandardWerte2->width() - 2, BtnStandardWerte2->y());
    BtnFormelImportieren->move(BtnStandardWerte2->x() - BtnFormelImportieren->width() - 4,
                               BtnFormelImportieren->y());
    BtnEingabeVerwerfen->move(h + 2, BtnEingabeVerwerfen->y());
    BtnEingabeUebernehmen->move(BtnEingabeVerwerfen->x() + BtnEingabeVerwerfen->width() + 4,
                                BtnEingabeUebernehmen->y());
}
