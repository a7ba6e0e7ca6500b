/*
 * Builds the two price preset dialogs of the formula tool and the functions that run them modally.
 * Each constructor puts radio buttons in column 0 of a grid, with an amount edit in column 1 on
 * each row that carries an amount, then adds an OK/cancel panel wired to accept and reject. An
 * Exec function preselects a choice, puts the incoming amount into the edits and runs the dialog
 * through RunDialog. On accept it reads the checked button back through Auswahl and picks the
 * amount to return.
 */
#include "calculation/formula_tool/price_preset_dialogs.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/num_edit.h"
#include "base/exceptions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Creates a radio button owned by the dialog in column 0 of the given row. The Latin-1 name
// becomes its object name, so the control can be found by that name.
QRadioButton* NewButton(QWidget* aParent, QGridLayout* aGrid, int aRow, const char* aName, const QString& aText)
{
    auto* lButton = new QRadioButton(aText, aParent);
    lButton->setObjectName(QString::fromLatin1(aName));
    aGrid->addWidget(lButton, aRow, 0);
    return lButton;
}

// Amount edit for column 1 of the same row as its button: two decimals, bounded by 999999 and
// -999999, and a fixed width of 80 so the amount column stays narrow.
TNumEdit* NewAmount(QWidget* aParent, QGridLayout* aGrid, int aRow, const char* aName)
{
    auto* lEdit = new TNumEdit(aParent);
    lEdit->setObjectName(QString::fromLatin1(aName));
    lEdit->SetDecimals(2);
    lEdit->SetMinMaxValue(999999, -999999);
    lEdit->setFixedWidth(80);
    aGrid->addWidget(lEdit, aRow, 1);
    return lEdit;
}

// The OK / cancel panel at the bottom.
QFrame* NewButtonPanel(QDialog& aDialog, QPushButton*& aOk, const char* aOkName, QPushButton*& aCancel)
{
    // The leading stretch pushes both buttons to the right edge. OK is the default button, so
    // Enter accepts. The two clicks end the dialog through accept or reject, and that is the
    // result RunDialog returns.
    auto* lPanel = new QFrame(&aDialog);
    lPanel->setObjectName(QStringLiteral("PanelOkCancel"));
    auto* lLayout = new QHBoxLayout(lPanel);
    lLayout->addStretch(1);
    aOk = new QPushButton(lPanel);
    aOk->setObjectName(QString::fromLatin1(aOkName));
    aOk->setDefault(true);
    aCancel = new QPushButton(lPanel);
    aCancel->setObjectName(QStringLiteral("BtnCancel"));
    lLayout->addWidget(aOk);
    lLayout->addWidget(aCancel);
    QObject::connect(aOk, &QPushButton::clicked, &aDialog, &QDialog::accept);
    QObject::connect(aCancel, &QPushButton::clicked, &aDialog, &QDialog::reject);
    return lPanel;
}

} // namespace

// ---------------------------------------------------------------------------
// Lenses

TFormVyn6FormeltoolPreisVorgaben::TFormVyn6FormeltoolPreisVorgaben(QWidget* aParent) : TFormFormeltoolBase(aParent)
{
    setObjectName(QStringLiteral("FormVyn6FormeltoolPreisVorgaben"));
    auto* lLayout = new QVBoxLayout(this);
    auto* lGrid = new QGridLayout;
    RbPreiseWerdenKalkuliertePreise = NewButton(this, lGrid, 0, "RbPreiseWerdenKalkuliertePreise",
                                                QStringLiteral("Alle gelisteten Preise werden kalkulierte Preise"));
    RbPreiseWerdenFixpreise = NewButton(this, lGrid, 1, "RbPreiseWerdenFixpreise",
                                        QStringLiteral("Alle gelisteten Preise werden Fixpreise"));
    RbPreiseWerdenFixpreiseMitPreiszuordnung = NewButton(
        this, lGrid, 2, "RbPreiseWerdenFixpreiseMitPreiszuordnung",
        QStringLiteral("Alle gelisteten Preise werden Fixpreise. Folgender Betrag wird zugewiesen"));
    // Sits on row 2, the same row as the "Fixpreise mit Preiszuordnung" button, so the amount
    // reads as that choice's argument.
    EdFixpreisBetrag1 = NewAmount(this, lGrid, 2, "EdFixpreisBetrag1");
    RbFixpreisZuweisen = NewButton(this, lGrid, 3, "RbFixpreisZuweisen",
                                   QStringLiteral("Allen bestehenden Fixpreisen wird folgender Betrag zugewiesen"));
    EdFixpreisBetrag2 = NewAmount(this, lGrid, 3, "EdFixpreisBetrag2");
    RbFixpreisAddieren = NewButton(this, lGrid, 4, "RbFixpreisAddieren",
                                   QStringLiteral("Zu allen bestehenden Fixpreisen wird folgender Betrag addiert"));
    EdFixpreisBetragAddieren = NewAmount(this, lGrid, 4, "EdFixpreisBetragAddieren");
    lLayout->addLayout(lGrid);
    lLayout->addStretch(1);
    PanelOkCancel = NewButtonPanel(*this, BtnOK, "BtnOK", BtnCancel);
    lLayout->addWidget(PanelOkCancel);
    // Changing the first amount checks its button, so typing an amount also picks that choice.
    // Only this edit has the handler. Filling suppresses it while Exec writes the starting amount.
    EdFixpreisBetrag1->OnChange = [this](QObject*) {
        if (!Filling)
            RbPreiseWerdenFixpreiseMitPreiszuordnung->setChecked(true);
    };
    // Replaces the literal texts given above with language texts for the title, the OK and cancel
    // buttons and four of the five choices. RbFixpreisAddieren keeps its literal text.
    SetLanguageValues();
}

void TFormVyn6FormeltoolPreisVorgaben::SetLanguageValues()
{
    using I = TkvLanguageItems_Formeltool;
    setWindowTitle(FtText(I::vyn6Ft_123_TitelPreise));
    BtnOK->setText(CommonText(TkvLanguageItems_Standard::kvLng_BtnOK));
    BtnCancel->setText(CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen));
    RbPreiseWerdenFixpreise->setText(FtText(I::vyn6Ft_123_RbPreiseWerdenFixpreise));
    RbPreiseWerdenKalkuliertePreise->setText(FtText(I::vyn6Ft_123_RbPreiseWerdenKalkuliertePreise));
    RbPreiseWerdenFixpreiseMitPreiszuordnung->setText(FtText(I::vyn6Ft_123_RbPreiseWerdenFixpreiseMitPreiszuordnung));
    RbFixpreisZuweisen->setText(FtText(I::vyn6Ft_123_RbFixpreisZuweisen));
}

int TFormVyn6FormeltoolPreisVorgaben::Auswahl() const
{
    // Same order as the array in Exec_FormVyn6FormeltoolPreisVorgaben, so the index returned here
    // is the choice number that Exec preselects. Radio buttons sharing a parent are
    // auto-exclusive, so at most one matches.
    const QRadioButton* lButtons[] = {RbPreiseWerdenKalkuliertePreise, RbPreiseWerdenFixpreise,
                                      RbPreiseWerdenFixpreiseMitPreiszuordnung, RbFixpreisZuweisen,
                                      RbFixpreisAddieren};
    for (int i = 0; i < 5; ++i)
        if (lButtons[i]->isChecked())
            return i;
    return -1;
}

bool Exec_FormVyn6FormeltoolPreisVorgaben(int& aAuswahlTyp, double& aBetrag)
{
    TFormVyn6FormeltoolPreisVorgaben lDialog;
    QRadioButton* lButtons[] = {lDialog.RbPreiseWerdenKalkuliertePreise, lDialog.RbPreiseWerdenFixpreise,
                                lDialog.RbPreiseWerdenFixpreiseMitPreiszuordnung, lDialog.RbFixpreisZuweisen,
                                lDialog.RbFixpreisAddieren};
    // Checked before indexing the five-entry array. For example, 5 or -1 raises the exception
    // instead of reading outside the array.
    if (aAuswahlTyp < 0 || aAuswahlTyp > 4)
        throw EkvException(QStringLiteral("Exec_FormVyn6FormeltoolPreisVorgaben -> aAuswahlTyp = ungültiger Wert"));
    lButtons[aAuswahlTyp]->setChecked(true);
    // Filling stays set while all three edits take the incoming amount. Otherwise the first edit's
    // handler could check button 2 and override the preselection made just above.
    lDialog.Filling = true;
    for (TNumEdit* lEdit : {lDialog.EdFixpreisBetrag1, lDialog.EdFixpreisBetrag2, lDialog.EdFixpreisBetragAddieren})
        lEdit->SetValue(aBetrag);
    lDialog.Filling = false;
    // On cancel, nothing has been written yet, so both out-parameters keep their incoming values.
    if (RunDialog(lDialog) != QDialog::Accepted)
        return false;
    const int lAuswahl = lDialog.Auswahl();
    // Auswahl returns -1 only when no button is checked. The preselection above makes that an
    // unexpected state, so it raises an exception.
    if (lAuswahl < 0)
        throw EkvException(QStringLiteral("Exec_FormVyn6FormeltoolPreisVorgaben -> aAuswahlTyp = ungültiger Wert RB"));
    aAuswahlTyp = lAuswahl;
    // Reset first, so choices 0 and 1 return 0. Each amount choice reads its own edit. For
    // example, choice 3 with 12.50 in EdFixpreisBetrag2 returns 12.50, whatever the other two
    // edits hold.
    aBetrag = 0;
    switch (lAuswahl) {
    case 2:
        aBetrag = lDialog.EdFixpreisBetrag1->value();
        break;
    case 3:
        aBetrag = lDialog.EdFixpreisBetrag2->value();
        break;
    case 4:
        aBetrag = lDialog.EdFixpreisBetragAddieren->value();
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Coatings

TFormVyn6FormeltoolPreisVorgabenBeschichtung::TFormVyn6FormeltoolPreisVorgabenBeschichtung(QWidget* aParent)
    : TFormFormeltoolBase(aParent)
{
    setObjectName(QStringLiteral("FormVyn6FormeltoolPreisVorgabenBeschichtung"));
    auto* lLayout = new QVBoxLayout(this);
    auto* lGrid = new QGridLayout;
    RbPreiseWerdenKalkuliertePreise = NewButton(this, lGrid, 0, "RbPreiseWerdenKalkuliertePreise",
                                                QStringLiteral("Alle markierten Preise werden kalkulierte Preise"));
    RbPreiseWerdenFixpreise = NewButton(this, lGrid, 1, "RbPreiseWerdenFixpreise",
                                        QStringLiteral("Alle markierten Preise werden Fixpreise"));
    RbPreiseWerdenFixpreiseMitPreiszuordnung = NewButton(
        this, lGrid, 2, "RbPreiseWerdenFixpreiseMitPreiszuordnung",
        QStringLiteral("Alle markierten Preise werden Fixpreise. Folgender Betrag wird zugewiesen"));
    EdFixpreisBetrag1 = NewAmount(this, lGrid, 2, "EdFixpreisBetrag1");
    lLayout->addLayout(lGrid);
    lLayout->addStretch(1);
    // This dialog names its OK button "BtnOk", unlike "BtnOK" in the lens dialog. Lookups by
    // object name must use the matching spelling.
    PanelOkCancel = NewButtonPanel(*this, BtnOk, "BtnOk", BtnCancel);
    lLayout->addWidget(PanelOkCancel);
    SetLanguageValues();
}

void TFormVyn6FormeltoolPreisVorgabenBeschichtung::SetLanguageValues()
{
    using I = TkvLanguageItems_Formeltool;
    setWindowTitle(FtText(I::vyn6Ft_122_TitelPreise));
    BtnOk->setText(CommonText(TkvLanguageItems_Standard::kvLng_BtnOK));
    BtnCancel->setText(CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen));
    RbPreiseWerdenFixpreise->setText(FtText(I::vyn6Ft_122_RbPreiseWerdenFixpreise));
    RbPreiseWerdenKalkuliertePreise->setText(FtText(I::vyn6Ft_122_RbPreiseWerdenKalkuliertePreise));
    RbPreiseWerdenFixpreiseMitPreiszuordnung->setText(FtText(I::vyn6Ft_122_RbPreiseWerdenFixpreiseMitPreiszuordnung));
}

// Checks the three buttons in choice order and returns the first checked one, or -1 when none is
// checked.
int TFormVyn6FormeltoolPreisVorgabenBeschichtung::Auswahl() const
{
    if (RbPreiseWerdenKalkuliertePreise->isChecked())
        return 0;
    if (RbPreiseWerdenFixpreise->isChecked())
        return 1;
    if (RbPreiseWerdenFixpreiseMitPreiszuordnung->isChecked())
        return 2;
    return -1;
}

bool Exec_FormVyn6FormeltoolPreisVorgabenBeschichtung(int& aAuswahlTyp, double& aBetrag)
{
    TFormVyn6FormeltoolPreisVorgabenBeschichtung lDialog;
    QRadioButton* lButtons[] = {lDialog.RbPreiseWerdenKalkuliertePreise, lDialog.RbPreiseWerdenFixpreise,
                                lDialog.RbPreiseWerdenFixpreiseMitPreiszuordnung};
    // Unlike the lens dialog, an out-of-range preselection raises nothing. No button is checked
    // then, unless the user checks one.
    if (aAuswahlTyp >= 0 && aAuswahlTyp <= 2)
        lButtons[aAuswahlTyp]->setChecked(true);
    // No Filling guard is needed here, because this dialog's amount edit has no change handler.
    lDialog.EdFixpreisBetrag1->SetValue(aBetrag);
    if (RunDialog(lDialog) != QDialog::Accepted)
        return false;
    const int lAuswahl = lDialog.Auswahl();
    // When nothing is checked on OK, the caller's incoming choice is kept rather than replaced by
    // -1.
    if (lAuswahl >= 0)
        aAuswahlTyp = lAuswahl;
    // The amount is returned for every choice, including 0 and 1, where the lens dialog would
    // return 0.
    aBetrag = lDialog.EdFixpreisBetrag1->value();
    return true;
}
