// The small input dialogs of the design board's field editing.

#include "layout_engine/design_board/board_input_dialogs.h"

#include "base/controls/dialog_answerer.h"
#include "layout_engine/zor_language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a shared OK/Cancel frame and five modal input forms on top of it. Each static Execute
// creates its form on the stack, loads the caller's values into the widgets, runs it through
// RunDialog and copies the widget state back into the reference arguments only when the result is
// Accepted. Every constructor builds its content and hands it to SetContent, which depends on the
// base constructor having already installed the vertical layout with the button row as its only
// item. The list form keeps the whole value set in FValues and rebuilds the visible list from it
// on every filter change.
TFormZorDialogBase::TFormZorDialogBase(QWidget* aOwner) : QDialog(aOwner)
{
    auto* lLayout = new QVBoxLayout(this);
    auto* lButtons = new QHBoxLayout();
    BtnOK = new QPushButton(LanguageItemText(TkvLanguageItems_Zor::kvLng_cZorLngOk), this);
    BtnCancel = new QPushButton(LanguageItemText(TkvLanguageItems_Zor::kvLng_cZorLngAbbrechen), this);
    // Return in any field of the form presses OK, so a typed answer can be confirmed from the
    // keyboard.
    BtnOK->setDefault(true);
    lButtons->addStretch();
    lButtons->addWidget(BtnOK);
    lButtons->addWidget(BtnCancel);
    lLayout->addLayout(lButtons);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormZorDialogBase::SetContent(QWidget* aContent)
{
    // Index 0 puts the content above the button row. The cast holds only because the base
    // constructor gave this dialog a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, aContent);
}

// --- text ---------------------------------------------------------------------

TFormZORTextEingabe::TFormZORTextEingabe()
{
    setWindowTitle(LanguageItemText(TkvLanguageItems_Zor::kvLng_cZorLngEingabe));
    auto* lBox = new QWidget(this);
    auto* lLayout = new QVBoxLayout(lBox);
    LabelPrompt = new QLabel(lBox);
    EditText = new QLineEdit(lBox);
    lLayout->addWidget(LabelPrompt);
    lLayout->addWidget(EditText);
    SetContent(lBox);
}

bool TFormZORTextEingabe::Execute(const QString& aPrompt, QString& aText, int aNumberType)
{
    TFormZORTextEingabe lForm;
    lForm.LabelPrompt->setText(aPrompt);
    lForm.EditText->setText(aText);
    lForm.NumberType = aNumberType;
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    aText = lForm.EditText->text();
    return true;
}

// --- text with choices ----------------------------------------------------------

TFormZORTextEingabeCB::TFormZORTextEingabeCB()
{
    setWindowTitle(LanguageItemText(TkvLanguageItems_Zor::kvLng_cZorLngEingabe));
    auto* lBox = new QWidget(this);
    auto* lLayout = new QVBoxLayout(lBox);
    LabelPrompt = new QLabel(lBox);
    ComboText = new QComboBox(lBox);
    lLayout->addWidget(LabelPrompt);
    lLayout->addWidget(ComboText);
    SetContent(lBox);
}

// Cancel leaves the caller's text as it was.
bool TFormZORTextEingabeCB::Execute(const QString& aPrompt, QString& aText,
                                    const TStringList& aChoices, bool aOnlyList)
{
    TFormZORTextEingabeCB lForm;
    lForm.LabelPrompt->setText(aPrompt);
    // Only the free-text mode lets the user type a value that is not among aChoices.
    lForm.ComboText->setEditable(!aOnlyList);
    for (int i = 0; i < aChoices.Count(); ++i)
        lForm.ComboText->addItem(aChoices[i]);
    if (aOnlyList)
        lForm.ComboText->setCurrentIndex(lForm.ComboText->findText(aText, Qt::MatchFixedString));
    else
        lForm.ComboText->setEditText(aText);
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    // With no selected entry, list-only mode returns an empty string. Otherwise the list's own
    // spelling comes back, so "red" above returns as "Red".
    aText = aOnlyList ? (lForm.ComboText->currentIndex() >= 0 ? lForm.ComboText->currentText() : QString())
                      : lForm.ComboText->currentText();
    return true;
}

// --- text lines -------------------------------------------------------------------

TFormZORTextZeilenEingabe::TFormZORTextZeilenEingabe()
{
    MemoZeilen = new QPlainTextEdit(this);
    SetContent(MemoZeilen);
}

bool TFormZORTextZeilenEingabe::Execute(const QString& aTitel, TStringList& Zeilen)
{
    TFormZORTextZeilenEingabe lForm;
    lForm.setWindowTitle(aTitel);
    QStringList lLines;
    for (int i = 0; i < Zeilen.Count(); ++i)
        lLines.append(Zeilen[i]);
    // Each list entry becomes one line of the editor.
    lForm.MemoZeilen->setPlainText(lLines.join(QLatin1Char('\n')));
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    Zeilen.Clear();
    const QString lText = lForm.MemoZeilen->toPlainText();
    // An empty editor gives an empty list rather than one empty line. split keeps empty parts, so
    // "a\nb\n" gives "a", "b" and "".
    if (!lText.isEmpty())
        Zeilen.AddStrings(lText.split(QLatin1Char('\n')));
    return true;
}

// --- list selection -----------------------------------------------------------------

TFormZORTextAuswahlLb::TFormZORTextAuswahlLb()
{
    auto* lBox = new QWidget(this);
    auto* lLayout = new QVBoxLayout(lBox);
    auto* lFilterRow = new QHBoxLayout();
    lFilterRow->addWidget(new QLabel(QStringLiteral("Filter"), lBox));
    EditFilter = new QLineEdit(lBox);
    lFilterRow->addWidget(EditFilter);
    lLayout->addLayout(lFilterRow);
    LbValues = new QListWidget(lBox);
    lLayout->addWidget(LbValues);
    SetContent(lBox);
    // Typing in the filter rebuilds the list at once. OK is enabled only while something is
    // selected. A double-click accepts directly.
    connect(EditFilter, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    connect(LbValues, &QListWidget::itemSelectionChanged, this,
            [this] { BtnOK->setEnabled(!LbValues->selectedItems().isEmpty()); });
    connect(LbValues, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    BtnOK->setEnabled(false);
}

void TFormZORTextAuswahlLb::SetValues(const TStringList& aValues)
{
    // The values pass through lSorted so that FValues holds them in that list's order without
    // repeats. ApplyFilter only filters this set and never reorders it.
    TStringList lSorted(true, dupIgnore, false);
    lSorted.AddStrings(aValues);
    FValues.clear();
    for (int i = 0; i < lSorted.Count(); ++i)
        FValues.append(lSorted[i]);
    ApplyFilter();
}

void TFormZORTextAuswahlLb::ApplyFilter()
{
    const QString lFilter = EditFilter->text();
    // The selection is saved by text before clear() and is restored only on rows that are still
    // visible. Example: "Blau" is selected and the filter "gr" hides it; clearing the filter shows
    // "Blau" again, but unselected.
    QStringList lSelected;
    for (QListWidgetItem* lItem : LbValues->selectedItems())
        lSelected.append(lItem->text());
    LbValues->clear();
    for (const QString& lValue : FValues)
        if (lFilter.isEmpty() || lValue.contains(lFilter, Qt::CaseInsensitive)) {
            LbValues->addItem(lValue);
            if (lSelected.contains(lValue))
                LbValues->item(LbValues->count() - 1)->setSelected(true);
        }
    BtnOK->setEnabled(!LbValues->selectedItems().isEmpty());
}

bool TFormZORTextAuswahlLb::Execute(const QString& aTitel, QString& aText, TStringList* aSelected,
                                    const TStringList& aValues)
{
    TFormZORTextAuswahlLb lForm;
    lForm.setWindowTitle(aTitel);
    // A caller that passes no aSelected list gets single selection.
    lForm.LbValues->setSelectionMode(aSelected ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
    lForm.SetValues(aValues);
    // The preselection ignores case, like the combo form. It also becomes the current item, which
    // the result logic below prefers.
    const QList<QListWidgetItem*> lFound = lForm.LbValues->findItems(aText, Qt::MatchFixedString);
    if (!lFound.isEmpty()) {
        lFound.first()->setSelected(true);
        lForm.LbValues->setCurrentItem(lFound.first());
    }
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    const QList<QListWidgetItem*> lChosen = lForm.LbValues->selectedItems();
    // An accept with nothing selected still returns false and leaves aText untouched.
    if (lChosen.isEmpty())
        return false;
    QListWidgetItem* lCurrent = lForm.LbValues->currentItem();
    // aText is the current item if it is selected, otherwise the first selected row in list order.
    aText = (lCurrent && lCurrent->isSelected() ? lCurrent : lChosen.first())->text();
    if (aSelected) {
        aSelected->Clear();
        for (QListWidgetItem* lItem : lChosen)
            aSelected->Add(lItem->text());
    }
    return true;
}

// --- yes/no -------------------------------------------------------------------------

TFormZORBooleanEingabe::TFormZORBooleanEingabe()
{
    setWindowTitle(LanguageItemText(TkvLanguageItems_Zor::kvLng_cZorLngEingabe));
    CheckValue = new QCheckBox(this);
    SetContent(CheckValue);
}

bool TFormZORBooleanEingabe::Execute(const QString& aTitel, bool& aboolean)
{
    TFormZORBooleanEingabe lForm;
    // The title appears as the checkbox caption. The window keeps the generic input title set in
    // the constructor.
    lForm.CheckValue->setText(aTitel);
    lForm.CheckValue->setChecked(aboolean);
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    aboolean = lForm.CheckValue->isChecked();
    return true;
}
