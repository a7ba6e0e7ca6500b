#pragma once
// The "Detail" dialog of the simple cost-based price (read only): for one
// lens price cell or one coating price key, how the base price was built,
// each step written out as a formula with the actual numbers.

#include "calculation/formula_tool/formula_tool_base.h"
#include "pricing/hkkb_simple.h"

class QLabel;
class QPushButton;

class TFormFormelToolHkkbSimpleDetail : public TFormFormeltoolBase {
    Q_OBJECT
public:
    explicit TFormFormelToolHkkbSimpleDetail(QWidget* aParent = nullptr);

    // Fills the captions from the settings and the result record.
    void Fill(const Tvyn6DataHkkbSimple& aSettings, const HkkbSimpleDatarec& aData);

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QLabel* LabListenEk;
    QLabel* LabBonusEk;
    QLabel* LAbMgk;
    QLabel* LabMwSt;
    QLabel* LabGewinn;
    QLabel* LabMinutenpreisBeratung;
    QLabel* LabRisikozuschlagBeratung;
    QLabel* LabMinutenpreisWerkstatt;
    QLabel* LabRisikozuschlagWerkstatt;
    QLabel* LabAwBezeichnungBeratung;
    QLabel* LabAwZeitBeratung;
    QLabel* LabFormelBeratung;
    QLabel* LabAwBezeichnungWerkstatt;
    QLabel* LabAwZeitWerkstatt;
    QLabel* LabFormelWerkstatt;
    QLabel* LabSumme;
    QPushButton* BtnSchliessen;
};

// Fill and show the dialog modally (through the dialog answerer); true only
// when it ends with OK, which its close button never gives.
bool Exec_HkkbSimpleDetailGlas(const Tvyn6DataHkkbSimple& aSettings, const Tvyn6DataHkkbSimpleGlasdatarec& aData);
bool Exec_HkkbSimpleDetailBeschichtung(const Tvyn6DataHkkbSimple& aSettings,
                                       const Tvyn6DataHkkbSimpleZuschlagDatarec& aData);
