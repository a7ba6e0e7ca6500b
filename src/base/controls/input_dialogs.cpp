/*
 * Builds a form for picking strings and a form for a single input, plus routines that fill one,
 * run it through RunDialog and copy the answer back. Both forms place their children by hand in
 * resizeEvent and finish with done(kvMrOk) or done(kvMrCancel), so callers compare the result with
 * kvMrOk. TFormInputDlg holds three input controls, of which ShowOnly leaves one usable.
 * InputQuestion sets its title, captions and width, and each text or number routine then prepares
 * its control, calls ShowOnly and runs it.
 */
#include "base/controls/input_dialogs.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// Pixel sizes shared by both hand-made layouts; MakeButton sizes every button to kButtonWidth by
// kButtonHeight, which the button placement assumes.
constexpr int kListMargin = 8;
constexpr int kPickPanelHeight = 41;
constexpr int kInputPanelHeight = 45;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kInputTop = 16;

QString DefaultOkCaption()
{
    return QStringLiteral("OK");
}

QString DefaultCancelCaption()
{
    return QStringLiteral("Abbruch");
}

QPushButton* MakeButton(QWidget* aParent, const char* aName, const QString& aCaption)
{
    // The parent owns the button, so it is destroyed with the form.
    auto* lButton = new QPushButton(aCaption, aParent);
    lButton->setObjectName(QLatin1String(aName));
    lButton->resize(kButtonWidth, kButtonHeight);
    return lButton;
}

// Builds an input dialog for one question and runs it; true on OK.
class InputQuestion {
public:
    InputQuestion(int aWidth, const QString& aCaption, const QString& aOkCaption,
                  const QString& aCancelCaption)
    {
        FForm.setWindowTitle(aCaption);
        FForm.BtnOK->setText(aOkCaption);
        FForm.BtnCancel->setText(aCancelCaption);
        FForm.SetFormWidth(aWidth);
    }
    TFormInputDlg& Form() { return FForm; }
    // Only an OK result counts; any other RunDialog result is treated as a cancel.
    bool Run() { return RunDialog(FForm) == kvMrOk; }

private:
    TFormInputDlg FForm;
};

} // namespace

// ---------------------------------------------------------------------------
// TFormBtStringauswahl

TFormBtStringauswahl::TFormBtStringauswahl()
{
    setObjectName(QStringLiteral("TFormBtStringauswahl"));
    LbStrings = new QListWidget(this);
    LbStrings->setObjectName(QStringLiteral("LbStrings"));
    PanelButtons = new QFrame(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    BtnOK = MakeButton(PanelButtons, "BtnOK", DefaultOkCaption());
    BtnCancel = MakeButton(PanelButtons, "BtnCancel", DefaultCancelCaption());
    BtnOK->setDefault(true);
    // OK and a double click finish with kvMrOk, while Cancel goes through reject.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(kvMrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, &TFormBtStringauswahl::reject);
    connect(LbStrings, &QListWidget::itemDoubleClicked, this, [this] { done(kvMrOk); });
    resize(359, 431);
}

// Overridden so that Cancel, Escape and closing the window, which QDialog routes to reject, all
// return kvMrCancel.
void TFormBtStringauswahl::reject()
{
    done(kvMrCancel);
}

void TFormBtStringauswahl::resizeEvent(QResizeEvent* aEvent)
{
    QDialog::resizeEvent(aEvent);
    // At the initial 359 by 431, the list is 343 by 382 at (8, 8) and the panel starts at y 390,
    // with Cancel at x 276 and OK at x 193, both at y 8.
    PanelButtons->setGeometry(0, height() - kPickPanelHeight, width(), kPickPanelHeight);
    LbStrings->setGeometry(kListMargin, kListMargin, std::max(0, width() - 2 * kListMargin),
                           std::max(0, height() - kPickPanelHeight - kListMargin));
    const int lTop = (kPickPanelHeight - kButtonHeight) / 2;
    BtnCancel->move(width() - kListMargin - kButtonWidth, lTop);
    BtnOK->move(BtnCancel->x() - kListMargin - kButtonWidth, lTop);
}

// ---------------------------------------------------------------------------
// TFormInputDlg

TFormInputDlg::TFormInputDlg()
{
    setObjectName(QStringLiteral("TFormInputDlg"));
    PanelButton = new QFrame(this);
    PanelButton->setObjectName(QStringLiteral("PanelButton"));
    auto* lLine = new QFrame(PanelButton);
    lLine->setFrameShape(QFrame::HLine);
    lLine->setFrameShadow(QFrame::Sunken);
    // The 10000-pixel width lets the separator span any dialog width without a resize step; the
    // panel clips it.
    lLine->setGeometry(0, 0, 10000, 2);
    BtnOK = MakeButton(PanelButton, "BtnOK", DefaultOkCaption());
    BtnCancel = MakeButton(PanelButton, "BtnCancel", DefaultCancelCaption());
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(kvMrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, &TFormInputDlg::reject);

    EditInput = new QLineEdit(this);
    EditInput->setObjectName(QStringLiteral("EditInput"));
    NumEditInput = new TNumEdit(this);
    NumEditInput->setObjectName(QStringLiteral("NumEditInput"));
    // wide bounds: the arrow keys and the wheel must not clip the number
    NumEditInput->SetMinMaxValue(1e12, -1e12);
    ComboBoxInput = new QComboBox(this);
    ComboBoxInput->setObjectName(QStringLiteral("ComboBoxInput"));
    // Installed after every child exists, so all of them, the buttons included, send key presses
    // here; children added later are not filtered.
    for (QWidget* lChild : findChildren<QWidget*>())
        lChild->installEventFilter(this);
    ShowOnly(EditInput);
    // A fixed size; SetFormWidth later changes only the width, so the height stays 99.
    setFixedSize(442, 99);
}

void TFormInputDlg::reject()
{
    done(kvMrCancel);
}

void TFormInputDlg::SetFormWidth(int aValue)
{
    // SetFormWidth(100) gives 170, because the floor is 2 * 75 + 20.
    setFixedWidth(std::max(aValue, 2 * kButtonWidth + 20));
}

void TFormInputDlg::ShowOnly(QWidget* aInput)
{
    for (QWidget* lInput : {static_cast<QWidget*>(EditInput), static_cast<QWidget*>(NumEditInput),
                            static_cast<QWidget*>(ComboBoxInput)}) {
        lInput->setVisible(lInput == aInput);
        // Disabled inputs also drop out of the tab order.
        lInput->setEnabled(lInput == aInput);
    }
    aInput->setFocus();
}

bool TFormInputDlg::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const int lKey = static_cast<QKeyEvent*>(aEvent)->key();
        // Return and the keypad Enter both finish with OK, and returning true keeps the key from
        // the control that had focus.
        if (lKey == Qt::Key_Return || lKey == Qt::Key_Enter) {
            done(kvMrOk);
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TFormInputDlg::resizeEvent(QResizeEvent* aEvent)
{
    QDialog::resizeEvent(aEvent);
    PanelButton->setGeometry(0, height() - kInputPanelHeight, width(), kInputPanelHeight);
    const int lTop = (kInputPanelHeight - kButtonHeight) / 2;
    // The buttons sit right-aligned with 5-pixel gaps, at y (45 - 25) / 2 = 10 in the panel.
    BtnCancel->move(PanelButton->width() - 5 - BtnCancel->width(), lTop);
    BtnOK->move(BtnCancel->x() - 5 - BtnOK->width(), lTop);
    // All three inputs share one place, which works because ShowOnly leaves only one of them
    // visible.
    for (QWidget* lInput : {static_cast<QWidget*>(EditInput), static_cast<QWidget*>(NumEditInput),
                            static_cast<QWidget*>(ComboBoxInput)})
        lInput->setGeometry(20, kInputTop, std::max(0, width() - 40),
                            lInput->sizeHint().height());
}

// ---------------------------------------------------------------------------
// Routines

bool SelectStrings(const QString& aCaption, const TStringList& aChoices, TStringList& aSelection,
                   bool aMultiSelect, const QString& aOkCaption, const QString& aCancelCaption)
{
    TFormBtStringauswahl lForm;
    lForm.setWindowTitle(aCaption);
    lForm.BtnOK->setText(aOkCaption);
    lForm.BtnCancel->setText(aCancelCaption);
    QListWidget* lList = lForm.LbStrings;
    // Extended mode allows Shift and Ctrl selection of several items.
    lList->setSelectionMode(aMultiSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    // Row i holds aChoices[i], which the preselection loop relies on.
    lList->addItems(aChoices.ToQStringList());
    for (int i = 0; i < aChoices.Count(); ++i) {
        if (aSelection.IndexOf(aChoices[i]) < 0)
            continue;
        if (aMultiSelect)
            lList->item(i)->setSelected(true);
        else
            lList->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    }
    // Returning before the Clear below is what keeps aSelection on cancel.
    if (RunDialog(lForm) != kvMrOk)
        return false;
    aSelection.Clear();
    for (int i = 0; i < lList->count(); ++i)
        if (lList->item(i)->isSelected())
            aSelection.Add(lList->item(i)->text());
    return true;
}

bool SelectString(const QString& aCaption, const TStringList& aChoices, QString& aText,
                  const QString& aOkCaption, const QString& aCancelCaption)
{
    TStringList lSelection;
    lSelection.SetText(aText);
    if (!SelectStrings(aCaption, aChoices, lSelection, false, aOkCaption, aCancelCaption))
        return false;
    if (lSelection.Count() > 0)
        aText = lSelection[0];
    return true;
}

namespace {

// One text of at most 255 characters, shown as "*" characters for a password.
bool AskText(int aWidth, const QString& aCaption, const QString& aOkCaption,
             const QString& aCancelCaption, QString& aText, bool aPassword)
{
    InputQuestion lQuestion(aWidth, aCaption, aOkCaption, aCancelCaption);
    QLineEdit* lEdit = lQuestion.Form().EditInput;
    lEdit->setMaxLength(255);
    if (aPassword) {
        lEdit->setEchoMode(QLineEdit::Password);
        // The style sheet sets the mask character shown for each typed character.
        lEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    // Set after the length limit, so a longer starting text is cut to 255 characters.
    lEdit->setText(aText);
    lQuestion.Form().ShowOnly(lEdit);
    if (!lQuestion.Run())
        return false;
    aText = lEdit->text();
    return true;
}

} // namespace

bool InputTextButtons(int aWidth, const QString& aCaption, const QString& aOkCaption,
                      QString& aText, const QString& aCancelCaption)
{
    return AskText(aWidth, aCaption, aOkCaption, aCancelCaption, aText, false);
}

bool InputText(int aWidth, const QString& aCaption, QString& aText)
{
    return InputTextButtons(aWidth, aCaption, DefaultOkCaption(), aText, DefaultCancelCaption());
}

bool InputUniqueText(int aWidth, const QString& aCaption, QString& aText,
                     const QString& aOkCaption, const QString& aCancelCaption,
                     const TStringList& aExistingTexts)
{
    // A working copy: aText changes only when a text is accepted, and a duplicate is offered again
    // for editing in the next round.
    QString lText = aText;
    while (InputTextButtons(aWidth, aCaption, aOkCaption, lText, aCancelCaption)) {
        if (aExistingTexts.IndexOf(lText) < 0) {
            aText = lText;
            return true;
        }
        // Duplicates are judged by TStringList's IndexOf, and then the loop asks again.
        ShowInfoBox(QStringLiteral("Diesen Eintrag gibt es schon.\r\nBitte wählen Sie einen anderen !"));
    }
    return false;
}

bool InputNumber(int aWidth, const QString& aCaption, double& aValue, const QString& aOkCaption,
                 const QString& aCancelCaption, int aDecimals)
{
    // Unlike InputTextButtons, empty captions here fall back to the defaults.
    InputQuestion lQuestion(aWidth, aCaption,
                            aOkCaption.isEmpty() ? DefaultOkCaption() : aOkCaption,
                            aCancelCaption.isEmpty() ? DefaultCancelCaption() : aCancelCaption);
    TNumEdit* lEdit = lQuestion.Form().NumEditInput;
    lEdit->SetDecimals(aDecimals);
    lEdit->SetValue(aValue);
    lQuestion.Form().ShowOnly(lEdit);
    if (!lQuestion.Run())
        return false;
    // aValue changes only on OK.
    aValue = lEdit->value();
    return true;
}

bool InputPassword(int aWidth, const QString& aCaption, QString& aText)
{
    // Default captions, with the text masked.
    return AskText(aWidth, aCaption, DefaultOkCaption(), DefaultCancelCaption(), aText, true);
}
