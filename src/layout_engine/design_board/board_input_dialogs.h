#pragma once
// The small input dialogs of the design board's field editing: a text, a
// text with choices, text lines, a pick from a filtered list and a yes/no
// box. Each builds its form, shows it through RunDialog (so a test answers
// it from a script) and hands back the answer: OK gives true and the answer,
// Cancel gives false and leaves the caller's values as they were.

#include "base/string_list.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// OK and Cancel at the bottom, captioned from the engine texts.
class TFormZorDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormZorDialogBase(QWidget* aOwner = nullptr);
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    // Puts aContent above the buttons.
    void SetContent(QWidget* aContent);
};

class TFormZORTextEingabe : public TFormZorDialogBase {
    Q_OBJECT
public:
    TFormZORTextEingabe();
    // aNumberType (0 text, 2 number) is kept on the form; it does not
    // restrict the input.
    static bool Execute(const QString& aPrompt, QString& aText, int aNumberType);
    QLabel* LabelPrompt;
    QLineEdit* EditText;
    int NumberType = 0;
};

class TFormZORTextEingabeCB : public TFormZorDialogBase {
    Q_OBJECT
public:
    TFormZORTextEingabeCB();
    // With aOnlyList a fixed list (the entry equal to aText selected), else
    // an editable box showing aText.
    static bool Execute(const QString& aPrompt, QString& aText, const TStringList& aChoices,
                        bool aOnlyList);
    QLabel* LabelPrompt;
    QComboBox* ComboText;
};

class TFormZORTextZeilenEingabe : public TFormZorDialogBase {
    Q_OBJECT
public:
    TFormZORTextZeilenEingabe();
    static bool Execute(const QString& aTitel, TStringList& Zeilen);
    QPlainTextEdit* MemoZeilen;
};

class TFormZORTextAuswahlLb : public TFormZorDialogBase {
    Q_OBJECT
public:
    TFormZORTextAuswahlLb();
    // aValues sorted and each once; the filter shows the values containing
    // its text (case ignored). With aSelected several entries may be chosen.
    static bool Execute(const QString& aTitel, QString& aText, TStringList* aSelected,
                        const TStringList& aValues);
    void SetValues(const TStringList& aValues);
    void ApplyFilter();
    QLineEdit* EditFilter;
    QListWidget* LbValues;

private:
    QStringList FValues;
};

class TFormZORBooleanEingabe : public TFormZorDialogBase {
    Q_OBJECT
public:
    TFormZORBooleanEingabe();
    static bool Execute(const QString& aTitel, bool& aboolean);
    QCheckBox* CheckValue;
};
