#pragma once
// Small modal question dialogs: pick one or several texts from a list, or
// enter a text, a unique text, a number or a password. Each routine builds
// its dialog for one question, shows it through RunDialog
// (dialog_answerer.h) and hands back the answer; OK gives true.

#include "base/string_list.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QFrame;
class QListWidget;
class QLineEdit;
class QPushButton;
class TNumEdit;

// Picks texts from a list; a double click takes the item under it.
class TFormBtStringauswahl : public QDialog {
    Q_OBJECT
public:
    TFormBtStringauswahl();
    void reject() override;

    QListWidget* LbStrings;
    QFrame* PanelButtons;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
};

// Enters one text, password or number; any Enter in the dialog takes it.
class TFormInputDlg : public QDialog {
    Q_OBJECT
public:
    TFormInputDlg();
    void reject() override;

    // Sets the client width, but at least both buttons' width + 20.
    void SetFormWidth(int aValue);
    // Shows and enables exactly this one of the three input controls.
    void ShowOnly(QWidget* aInput);

    QFrame* PanelButton;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QLineEdit* EditInput;
    TNumEdit* NumEditInput;
    QComboBox* ComboBoxInput;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
};

// Shows the choices (several selectable at once with aMultiSelect); choices
// found in aSelection (by its comparison) are selected first, in single mode
// the last of them. On OK aSelection receives the chosen choices in list
// order; on cancel it stays as it was.
bool SelectStrings(const QString& aCaption, const TStringList& aChoices, TStringList& aSelection,
                   bool aMultiSelect, const QString& aOkCaption, const QString& aCancelCaption);
// Single selection with the lines of aText as the selection; on OK aText
// becomes the chosen choice (unchanged when none is chosen or on cancel).
bool SelectString(const QString& aCaption, const TStringList& aChoices, QString& aText,
                  const QString& aOkCaption, const QString& aCancelCaption);

// A text of at most 255 characters.
bool InputTextButtons(int aWidth, const QString& aCaption, const QString& aOkCaption,
                      QString& aText, const QString& aCancelCaption);
// With the captions "OK" and "Abbruch".
bool InputText(int aWidth, const QString& aCaption, QString& aText);
// Asks again (after "Diesen Eintrag gibt es schon.") until the text is not
// among the existing texts or the user cancels (aText then unchanged).
bool InputUniqueText(int aWidth, const QString& aCaption, QString& aText,
                     const QString& aOkCaption, const QString& aCancelCaption,
                     const TStringList& aExistingTexts);
// A number with aDecimals decimals; empty captions keep "OK" and "Abbruch".
bool InputNumber(int aWidth, const QString& aCaption, double& aValue, const QString& aOkCaption,
                 const QString& aCancelCaption, int aDecimals);
// A text shown as "*" characters.
bool InputPassword(int aWidth, const QString& aCaption, QString& aText);
