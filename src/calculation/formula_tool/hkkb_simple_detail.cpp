/*
 * Builds and fills the read-only Detail dialog that shows how a simple cost-based sale price was
 * reached. The constructor lays out panels of captions and empty, named value labels. Fill must
 * run before the dialog is shown, because only Fill writes texts: the settings' rates, the
 * record's purchase prices, the work-value lists for advice and workshop, and for each part a
 * formula string built from the same formatted numbers, ending in the record's result. The lens
 * and coating entry points both hand their record to ExecDetail as an HkkbSimpleDatarec.
 */
#include "calculation/formula_tool/hkkb_simple_detail.h"
#include "base/number_format.h"

#include "base/controls/dialog_answerer.h"
#include "base/conversions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Dec(int aDecimals, double aValue)
{
    // Every number on the dialog passes through here, so a figure inside a formula reads exactly
    // like the same figure in its own label.
    return NumberFormat::Display().Format(aValue, aDecimals);
}

// Puts the caption in column 0 and a right-aligned, named value label in column 1 of the given
// row. It returns the value label so Fill can write to it.
QLabel* AddRow(QGridLayout* aGrid, int aRow, const QString& aCaption, const char* aName)
{
    aGrid->addWidget(new QLabel(aCaption), aRow, 0);
    auto* lValue = new QLabel;
    lValue->setObjectName(QString::fromLatin1(aName));
    lValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    aGrid->addWidget(lValue, aRow, 1);
    return lValue;
}

QLabel* NewLabel(const char* aName)
{
    auto* lLabel = new QLabel;
    lLabel->setObjectName(QString::fromLatin1(aName));
    // Selectable, so the user can copy numbers and formula lines.
    lLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return lLabel;
}

QFrame* NewPanel(QWidget* aParent)
{
    auto* lPanel = new QFrame(aParent);
    lPanel->setFrameShape(QFrame::StyledPanel);
    // Auto-fill with the Window role makes the panel paint its own background inside the styled
    // frame.
    lPanel->setAutoFillBackground(true);
    lPanel->setBackgroundRole(QPalette::Window);
    return lPanel;
}

// The lines of the work values: "posnr  designation" and "minutesMin.".
void FillWorkValues(QLabel* aNames, QLabel* aTimes, const QList<int>& aPosNr, const QStringList& aNamesList,
                    const QList<int>& aTimesList)
{
    QString lNames;
    QString lTimes;
    for (int i = 0; i < aPosNr.size(); ++i) {
        // The position list drives the loop. A missing name gives an empty designation and a
        // missing time gives 0, while names or times beyond the positions are not shown. For
        // example, positions {3, 7}, names {"Glas"} and times {5} give the lines "3  Glas" and "7
        // " beside "5Min." and "0Min.".
        lNames += QString::number(aPosNr[i]) + QStringLiteral("  ") + (i < aNamesList.size() ? aNamesList[i] : QString())
                  + QStringLiteral("\r\n");
        lTimes += QString::number(i < aTimesList.size() ? aTimesList[i] : 0) + QStringLiteral("Min.\r\n");
    }
    // Both labels get exactly one line per position, so the n-th designation sits beside the n-th
    // time.
    aNames->setText(lNames);
    aTimes->setText(lTimes);
}

} // namespace

TFormFormelToolHkkbSimpleDetail::TFormFormelToolHkkbSimpleDetail(QWidget* aParent) : TFormFormeltoolBase(aParent)
{
    setObjectName(QStringLiteral("FormFormelToolHkkbSimpleDetail"));
    setWindowTitle(QStringLiteral("Detail"));
    auto* lLayout = new QVBoxLayout(this);

    QFrame* lBase = NewPanel(this);
    auto* lBaseGrid = new QGridLayout(lBase);
    // In the base grid, columns 0 and 1 hold the material rows, column 2 holds the captions of the
    // rate rows, and columns 3 and 4 hold the advice and workshop values.
    lBaseGrid->addWidget(new QLabel(QStringLiteral("Material / Beratung")), 0, 0, 1, 2);
    LabListenEk = AddRow(lBaseGrid, 1, QStringLiteral("Listen-EK"), "LabListenEk");
    LabBonusEk = AddRow(lBaseGrid, 2, QStringLiteral("Bonus-EK"), "LabBonusEk");
    LAbMgk = AddRow(lBaseGrid, 3, QStringLiteral("MGK"), "LAbMgk");
    LabMwSt = AddRow(lBaseGrid, 4, QStringLiteral("MwSt."), "LabMwSt");
    LabGewinn = AddRow(lBaseGrid, 5, QStringLiteral("Gewinn"), "LabGewinn");
    lBaseGrid->addWidget(new QLabel(QStringLiteral("Beratung")), 0, 3);
    lBaseGrid->addWidget(new QLabel(QStringLiteral("Werkstatt")), 0, 4);
    lBaseGrid->addWidget(new QLabel(QStringLiteral("Stundenpreis")), 1, 2);
    lBaseGrid->addWidget(new QLabel(QStringLiteral("Risikozuschlag")), 2, 2);
    LabMinutenpreisBeratung = NewLabel("LabMinutenpreisBeratung");
    LabRisikozuschlagBeratung = NewLabel("LabRisikozuschlagBeratung");
    LabMinutenpreisWerkstatt = NewLabel("LabMinutenpreisWerkstatt");
    LabRisikozuschlagWerkstatt = NewLabel("LabRisikozuschlagWerkstatt");
    lBaseGrid->addWidget(LabMinutenpreisBeratung, 1, 3);
    lBaseGrid->addWidget(LabRisikozuschlagBeratung, 2, 3);
    lBaseGrid->addWidget(LabMinutenpreisWerkstatt, 1, 4);
    lBaseGrid->addWidget(LabRisikozuschlagWerkstatt, 2, 4);
    lLayout->addWidget(lBase);

    // Adds one work-value panel. The QLabel*& parameters store the created labels straight into
    // the member pointers.
    auto lWorkValues = [&](QLabel*& aNames, QLabel*& aTimes, const char* aNamesName, const char* aTimesName) {
        QFrame* lPanel = NewPanel(this);
        auto* lGrid = new QGridLayout(lPanel);
        lGrid->addWidget(new QLabel(QStringLiteral("Arbeitswerte")), 0, 0, 1, 2);
        aNames = NewLabel(aNamesName);
        aTimes = NewLabel(aTimesName);
        aTimes->setAlignment(Qt::AlignRight | Qt::AlignTop);
        aNames->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lGrid->addWidget(aNames, 1, 0);
        lGrid->addWidget(aTimes, 1, 1);
        lLayout->addWidget(lPanel);
    };
    // Adds one formula panel. A null aSecondLabel gives the second caption without a value label
    // under it; the advice panel uses this for its trailing "Werkstatt" heading.
    auto lCalculation = [&](const QString& aFormula, const QString& aSecond, QLabel*& aFormulaLabel,
                            const char* aName, QLabel** aSecondLabel, const char* aSecondName) {
        QFrame* lPanel = NewPanel(this);
        auto* lColumn = new QVBoxLayout(lPanel);
        lColumn->addWidget(new QLabel(aFormula));
        aFormulaLabel = NewLabel(aName);
        lColumn->addWidget(aFormulaLabel);
        lColumn->addWidget(new QLabel(aSecond));
        if (aSecondLabel != nullptr) {
            *aSecondLabel = NewLabel(aSecondName);
            lColumn->addWidget(*aSecondLabel);
        }
        lLayout->addWidget(lPanel);
    };

    // The order of these calls sets the vertical order: advice work values and formula, then
    // workshop work values and formula, with the sum last.
    lWorkValues(LabAwBezeichnungBeratung, LabAwZeitBeratung, "LabAwBezeichnungBeratung", "LabAwZeitBeratung");
    lCalculation(QStringLiteral("Formel: VK = [(EK+MGK)+(Arbeitszeit*Stundenpreis/60)]  + Risiko + Gewinn + MwSt"),
                 QStringLiteral("Werkstatt"), LabFormelBeratung, "LabFormelBeratung", nullptr, nullptr);
    lWorkValues(LabAwBezeichnungWerkstatt, LabAwZeitWerkstatt, "LabAwBezeichnungWerkstatt", "LabAwZeitWerkstatt");
    lCalculation(QStringLiteral("Formel: VK = [(Arbeitszeit*Stundenpreis/60)]  + Risiko + Gewinn + MwSt"),
                 QStringLiteral("Summe"), LabFormelWerkstatt, "LabFormelWerkstatt", &LabSumme, "LabSumme");

    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch(1);
    BtnSchliessen = new QPushButton(CommonText(TkvLanguageItems_Standard::kvLng_Schliessen), this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    lButtons->addWidget(BtnSchliessen);
    lLayout->addLayout(lButtons);
    connect(BtnSchliessen, &QPushButton::clicked, this, &QDialog::reject);
}

// Each figure is formatted once and the string is reused, so the top panel and the formula lines
// always show the same rounding.
void TFormFormelToolHkkbSimpleDetail::Fill(const Tvyn6DataHkkbSimple& aSettings, const HkkbSimpleDatarec& aData)
{
    const QString lGewinn = Dec(0, aSettings.Gewinn());
    const QString lMgk = Dec(1, aSettings.MaterialGemeinkosten());
    const QString lMwSt = Dec(0, aSettings.MwStSatz());
    const QString lRisikoBeratung = Dec(1, aSettings.RisikoBeratung());
    const QString lRisikoWerkstatt = Dec(1, aSettings.RisikoWerkstatt());
    // The hourly rates go into the Minutenpreis labels, which sit in the Stundenpreis row.
    const QString lSatzBeratung = Dec(2, aSettings.StundenSatzBeratung());
    const QString lSatzWerkstatt = Dec(2, aSettings.StundenSatzWerkstatt());
    const QString lBonusEk = Dec(2, aData.EkBonus);
    LabGewinn->setText(lGewinn);
    LAbMgk->setText(lMgk);
    LabMwSt->setText(lMwSt);
    LabRisikozuschlagBeratung->setText(lRisikoBeratung);
    LabRisikozuschlagWerkstatt->setText(lRisikoWerkstatt);
    LabMinutenpreisBeratung->setText(lSatzBeratung);
    LabMinutenpreisWerkstatt->setText(lSatzWerkstatt);
    LabListenEk->setText(Dec(2, aData.Ek));
    LabBonusEk->setText(lBonusEk);

    FillWorkValues(LabAwBezeichnungBeratung, LabAwZeitBeratung, aData.AwPosNrEinzelBeratung,
                   aData.AwBezeichnungBeratung, aData.AwZeitEinzelBeratung);
    FillWorkValues(LabAwBezeichnungWerkstatt, LabAwZeitWerkstatt, aData.AwPosNrEinzelWerkstatt,
                   aData.AwBezeichnungWerkstatt, aData.AwZeitEinzelWerkstatt);

    const QString lMatBeratung = Dec(2, aData.VkMaterialBeratungMitGewinn());
    const QString lWerkstatt = Dec(2, aData.VkWerkstattMitGewinn);
    // The string only shows the inputs; it computes nothing. It reads: bonus purchase price plus
    // overhead percent, then minutes times hourly rate over 60, then the risk, profit and VAT
    // percentages, and it ends in the result the record already holds.
    LabFormelBeratung->setText(QStringLiteral("[(") + lBonusEk + QStringLiteral("+") + lMgk + QStringLiteral("%) + ")
                               + QStringLiteral("(") + QString::number(aData.MinutenBeratung) + QStringLiteral("*")
                               + lSatzBeratung + QStringLiteral("/60)] + ") + lRisikoBeratung + QStringLiteral("% + ")
                               + lGewinn + QStringLiteral("% + ") + lMwSt + QStringLiteral("% = ") + lMatBeratung);
    LabFormelWerkstatt->setText(QStringLiteral("(") + QString::number(aData.MinutenWerkstatt) + QStringLiteral("*")
                                + lSatzWerkstatt + QStringLiteral("/60) + ") + lRisikoWerkstatt
                                + QStringLiteral("% + ") + lGewinn + QStringLiteral("% + ") + lMwSt
                                + QStringLiteral("% = ") + lWerkstatt);
    // The total shown comes from the record's own combined result, not from adding the two shown
    // strings.
    LabSumme->setText(lMatBeratung + QStringLiteral(" + ") + lWerkstatt + QStringLiteral(" = ")
                      + Dec(2, aData.VkMaterialBeratungWerkstattMitGewinn()));
}

namespace {

bool ExecDetail(const Tvyn6DataHkkbSimple& aSettings, const HkkbSimpleDatarec& aData)
{
    // Fill runs before RunDialog, so the dialog is never shown with empty labels.
    TFormFormelToolHkkbSimpleDetail lDialog;
    lDialog.Fill(aSettings, aData);
    return RunDialog(lDialog) == QDialog::Accepted;
}

} // namespace

bool Exec_HkkbSimpleDetailGlas(const Tvyn6DataHkkbSimple& aSettings, const Tvyn6DataHkkbSimpleGlasdatarec& aData)
{
    // The lens record is read through the shared HkkbSimpleDatarec that Fill expects.
    return ExecDetail(aSettings, aData);
}

bool Exec_HkkbSimpleDetailBeschichtung(const Tvyn6DataHkkbSimple& aSettings,
                                       const Tvyn6DataHkkbSimpleZuschlagDatarec& aData)
{
    return ExecDetail(aSettings, aData);
}
