#pragma once
// The two "Preise" dialogs of the formula selections: what happens to the
// prices of a formula tab's price table (fixed prices, calculated prices, an
// amount). The lens dialog acts on all listed prices (choices 0 to 4), the
// coating dialog on the marked prices (choices 0 to 2).

#include "calculation/formula_tool/formula_tool_base.h"

class QFrame;
class QPushButton;
class QRadioButton;
class TNumEdit;

class TFormVyn6FormeltoolPreisVorgaben : public TFormFormeltoolBase {
    Q_OBJECT
public:
    explicit TFormVyn6FormeltoolPreisVorgaben(QWidget* aParent = nullptr);
    void SetLanguageValues();
    // The value (0..4) of the checked button; -1 when none.
    int Auswahl() const;

    QRadioButton* RbPreiseWerdenKalkuliertePreise;
    QRadioButton* RbPreiseWerdenFixpreise;
    QRadioButton* RbPreiseWerdenFixpreiseMitPreiszuordnung;
    TNumEdit* EdFixpreisBetrag1;
    QRadioButton* RbFixpreisZuweisen;
    TNumEdit* EdFixpreisBetrag2;
    QRadioButton* RbFixpreisAddieren;
    TNumEdit* EdFixpreisBetragAddieren;
    QFrame* PanelOkCancel;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    // While set, a change of the first amount does not choose its button
    // (the dialog is being filled).
    bool Filling = false;
};

class TFormVyn6FormeltoolPreisVorgabenBeschichtung : public TFormFormeltoolBase {
    Q_OBJECT
public:
    explicit TFormVyn6FormeltoolPreisVorgabenBeschichtung(QWidget* aParent = nullptr);
    void SetLanguageValues();
    int Auswahl() const;

    QRadioButton* RbPreiseWerdenKalkuliertePreise;
    QRadioButton* RbPreiseWerdenFixpreise;
    QRadioButton* RbPreiseWerdenFixpreiseMitPreiszuordnung;
    TNumEdit* EdFixpreisBetrag1;
    QFrame* PanelOkCancel;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
};

// In: the preselected choice (0 to 4; another raises
// "Exec_FormVyn6FormeltoolPreisVorgaben -> aAuswahlTyp = ungültiger Wert")
// and the amount shown in the three amount edits. On OK: the choice and the
// amount of its edit (0 for choices 0 and 1), true; otherwise false and both
// unchanged.
bool Exec_FormVyn6FormeltoolPreisVorgaben(int& aAuswahlTyp, double& aBetrag);
// Choices 0 to 2 (another checks nothing). On OK: the choice (unchanged when
// none is checked) and the amount whatever was chosen, true.
bool Exec_FormVyn6FormeltoolPreisVorgabenBeschichtung(int& aAuswahlTyp, double& aBetrag);
