#pragma once
// The two "Info" dialogs of the formula tool, with fixed German texts: the
// explanation of the cost-based base-price fields and the help on the
// calculation.

#include "calculation/formula_tool/formula_tool_base.h"

class QFrame;
class QLabel;
class QPushButton;

class TFormFormelToolHilfeHkkbFelder : public TFormFormeltoolBase {
    Q_OBJECT
public:
    explicit TFormFormelToolHilfeHkkbFelder(QWidget* aParent = nullptr);
    // The text of LabInfo.
    static QString InfoText();

    QLabel* LabInfo;
    QFrame* PanelOkCancel;
    QPushButton* BtnSchliessen;
};

class TFormFormelToolHilfeFormelFelder : public TFormFormeltoolBase {
    Q_OBJECT
public:
    explicit TFormFormelToolHilfeFormelFelder(QWidget* aParent = nullptr);

    QLabel* LabInfo;
    QFrame* PanelOkCancel;
    QPushButton* BtnSchliessen;
};

// Show the dialog modally (through the dialog answerer); true when it closed
// with OK, which its close button never gives.
bool ExecFormFormelToolHilfeHkkbFelder();
bool ExecFormFormelToolHilfeFormelFelder();
