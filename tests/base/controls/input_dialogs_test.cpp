/*
 * Drives the modal input helpers through scripted answers: the pick lists SelectStrings and
 * SelectString, InputText and InputPassword, InputUniqueText with its duplicate warning and retry,
 * and InputNumber. Each helper call opens one or more dialogs, and each opening consumes the next
 * queued step in order. Most steps act like a user, typing through TypeAndEnter or clicking
 * through Press, so the checked outcome follows from the dialog's own keys and buttons.
 */
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "support/scripted_answerer.h"
#include "support/test_print.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Wraps a QStringList in the string list type the dialogs take.
TStringList Texts(const QStringList& aTexts)
{
    return TStringList(aTexts);
}

// A step that types into the dialog's text edit (replacing its text) and presses Enter.
ScriptedDialogAnswerer::Step TypeAndEnter(const QString& aText)
{
    return [aText](QDialog& aDialog) {
        // The edit is found by object name; selectAll makes the typed text replace what the dialog
        // preset, then Return accepts.
        auto* lEdit = aDialog.findChild<QLineEdit*>(QStringLiteral("EditInput"));
        lEdit->selectAll();
        QTest::keyClicks(lEdit, aText);
        QTest::keyClick(lEdit, Qt::Key_Return);
        return 99;
    };
}

ScriptedDialogAnswerer::Step Press(const char* aButton)
{
    return [aButton](QDialog& aDialog) {
        // The button is found by object name, so the name must match the dialog's child exactly.
        QTest::mouseClick(aDialog.findChild<QPushButton*>(QLatin1String(aButton)), Qt::LeftButton);
        return 99;
    };
}

} // namespace

TEST(PickDialog, MultiSelectKeepsOnlyChosenChoices)
{
    const TStringList lChoices = Texts({QStringLiteral("Rot"), QStringLiteral("Grün"),
                                        QStringLiteral("Blau")});
    TStringList lSelection = Texts({QStringLiteral("blau"), QStringLiteral("Gelb"),
                                    QStringLiteral("rot")});
    ScriptedDialogAnswerer lScript;
    QStringList lPreselected;
    // Preselection ignores case: "blau" and "rot" mark "Blau" and "Rot", and "Gelb" marks nothing.
    // The step then adds "Grün" and returns kvMrOk without clicking, and SelectStrings reports
    // true.
    lScript.Then([&](QDialog& aDialog) {
        auto& lForm = dynamic_cast<TFormBtStringauswahl&>(aDialog);
        EXPECT_EQ(aDialog.windowTitle(), QStringLiteral("Farben"));
        EXPECT_EQ(lForm.BtnOK->text(), QStringLiteral("Übernehmen"));
        for (QListWidgetItem* lItem : lForm.LbStrings->selectedItems())
            lPreselected.append(lItem->text());
        lForm.LbStrings->item(1)->setSelected(true);
        return kvMrOk;
    });
    lScript.Then(Press("BtnCancel"));
    ScopedDialogAnswerer lScope(lScript);
    EXPECT_TRUE(SelectStrings(QStringLiteral("Farben"), lChoices, lSelection, true,
                              QStringLiteral("Übernehmen"), QStringLiteral("Abbrechen")));
    lPreselected.sort();
    EXPECT_EQ(lPreselected, (QStringList{QStringLiteral("Blau"), QStringLiteral("Rot")}));
    // "Gelb" is not a choice and is dropped; list order
    EXPECT_EQ(lSelection.ToQStringList(),
              (QStringList{QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau")}));
    // cancel leaves the selection as it was
    EXPECT_FALSE(SelectStrings(QStringLiteral("Farben"), lChoices, lSelection, true,
                               QStringLiteral("OK"), QStringLiteral("Abbrechen")));
    // Cancel returns false and leaves all three entries in place.
    EXPECT_EQ(lSelection.Count(), 3);
}

TEST(PickDialog, SingleSelectionAndSelectString)
{
    const TStringList lChoices = Texts({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ScriptedDialogAnswerer lScript;
    int lCurrent = -1;
    // the last preselected choice becomes the chosen item; a double click takes another
    lScript.Then([&](QDialog& aDialog) {
        auto& lForm = dynamic_cast<TFormBtStringauswahl&>(aDialog);
        // The text "b\r\nc" preselects B and C line by line, ignoring case, and the current row
        // ends on the last of them, C at row 2.
        lCurrent = lForm.LbStrings->currentRow();
        QListWidget* lList = lForm.LbStrings;
        lList->doItemsLayout();
        const QRect lItem = lList->visualItemRect(lList->item(0));
        QTest::mouseClick(lList->viewport(), Qt::LeftButton, Qt::NoModifier, lItem.center());
        // The double click is sent as a raw event on the viewport; it accepts item 0, so the text
        // becomes "A".
        QMouseEvent lDouble(QEvent::MouseButtonDblClick, QPointF(lItem.center()),
                            lList->viewport()->mapToGlobal(QPointF(lItem.center())), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lList->viewport(), &lDouble);
        return 99;
    });
    lScript.Then(Press("BtnCancel"));
    lScript.Then(Press("BtnOK"));
    ScopedDialogAnswerer lScope(lScript);
    QString lText = QStringLiteral("b\r\nc");
    EXPECT_TRUE(SelectString(QStringLiteral("Wahl"), lChoices, lText, QStringLiteral("OK"),
                             QStringLiteral("Abbruch")));
    EXPECT_EQ(lCurrent, 2);
    EXPECT_EQ(lText, QStringLiteral("A"));
    // a cancelled choice leaves a text of several lines whole
    lText = QStringLiteral("B\r\nC");
    EXPECT_FALSE(SelectString(QStringLiteral("Wahl"), lChoices, lText, QStringLiteral("OK"),
                              QStringLiteral("Abbruch")));
    EXPECT_EQ(lText, QStringLiteral("B\r\nC"));
    // OK without a chosen item keeps the text
    lText = QStringLiteral("X");
    // "X" matches no choice, so nothing is chosen and OK keeps the text while still returning
    // true.
    EXPECT_TRUE(SelectString(QStringLiteral("Wahl"), lChoices, lText, QStringLiteral("OK"),
                             QStringLiteral("Abbruch")));
    EXPECT_EQ(lText, QStringLiteral("X"));
}

TEST(InputDialog, TextPasswordAndLimits)
{
    ScriptedDialogAnswerer lScript;
    int lMaxLength = 0;
    int lWidth = 0;
    QLineEdit::EchoMode lEcho = QLineEdit::Normal;
    // The first opening shows only the text edit, preset with the current value, limited to 255
    // characters and at the requested width of 300.
    lScript.Then([&](QDialog& aDialog) {
        auto& lForm = dynamic_cast<TFormInputDlg&>(aDialog);
        lMaxLength = lForm.EditInput->maxLength();
        lWidth = aDialog.width();
        EXPECT_TRUE(lForm.EditInput->isVisible());
        EXPECT_FALSE(lForm.NumEditInput->isVisible());
        EXPECT_FALSE(lForm.ComboBoxInput->isVisible());
        EXPECT_EQ(lForm.EditInput->text(), QStringLiteral("alt"));
        EXPECT_EQ(lForm.BtnCancel->text(), QStringLiteral("Abbruch"));
        // the buttons sit flush right in the panel, OK left of Cancel
        EXPECT_EQ(lForm.BtnCancel->geometry().right() + 1, lForm.PanelButton->width() - 5);
        EXPECT_EQ(lForm.BtnOK->geometry().right() + 1, lForm.BtnCancel->x() - 5);
        return TypeAndEnter(QStringLiteral("neu"))(aDialog);
    });
    // Cancel returns false and keeps "neu".
    lScript.Then(Press("BtnCancel"));
    lScript.Then([&](QDialog& aDialog) {
        auto& lForm = dynamic_cast<TFormInputDlg&>(aDialog);
        lEcho = lForm.EditInput->echoMode();
        lWidth = aDialog.width();
        // Enter on the focused cancel button still takes the input
        QTest::keyClicks(lForm.EditInput, QStringLiteral("geheim"));
        QTest::keyClick(lForm.BtnCancel, Qt::Key_Enter);
        return 99;
    });
    ScopedDialogAnswerer lScope(lScript);
    QString lText = QStringLiteral("alt");
    EXPECT_TRUE(InputText(300, QStringLiteral("Name"), lText));
    EXPECT_EQ(lText, QStringLiteral("neu"));
    EXPECT_EQ(lMaxLength, 255);
    EXPECT_EQ(lWidth, 300);
    EXPECT_FALSE(InputText(300, QStringLiteral("Name"), lText));
    EXPECT_EQ(lText, QStringLiteral("neu"));
    QString lPassword;
    EXPECT_TRUE(InputPassword(10, QStringLiteral("Passwort"), lPassword));
    EXPECT_EQ(lPassword, QStringLiteral("geheim"));
    EXPECT_EQ(lEcho, QLineEdit::Password);
    // a width below both buttons gives their width + 20
    TFormInputDlg lForm;
    EXPECT_EQ(lWidth, 2 * lForm.BtnOK->width() + 20);
}

TEST(InputDialog, UniqueTextAsksAgain)
{
    const TStringList lExisting = Texts({QStringLiteral("A"), QStringLiteral("B")});
    ScriptedDialogAnswerer lScript;
    QString lInfo;
    // "a" collides with "A" ignoring case, so a message box warns and the input dialog opens again
    // with "a" still typed; "C" is then accepted.
    lScript.Then(TypeAndEnter(QStringLiteral("a")));
    lScript.Then([&](QDialog& aDialog) {
        lInfo = dynamic_cast<TFormKVMessageDlg&>(aDialog).LabInfo->text();
        return kvMrOk;
    });
    lScript.Then([](QDialog& aDialog) {
        // asked again with what was typed
        EXPECT_EQ(aDialog.findChild<QLineEdit*>(QStringLiteral("EditInput"))->text(),
                  QStringLiteral("a"));
        return TypeAndEnter(QStringLiteral("C"))(aDialog);
    });
    // The second call takes the same path: "b" collides, ThenAnswer(kvMrOk) dismisses the warning,
    // and Cancel on the reopened dialog returns false with "D" unchanged.
    lScript.Then(TypeAndEnter(QStringLiteral("b")));
    lScript.ThenAnswer(kvMrOk);
    lScript.Then(Press("BtnCancel"));
    ScopedDialogAnswerer lScope(lScript);
    QString lText = QStringLiteral("neu");
    EXPECT_TRUE(InputUniqueText(300, QStringLiteral("Name"), lText, QStringLiteral("OK"),
                                QStringLiteral("Abbruch"), lExisting));
    EXPECT_EQ(lText, QStringLiteral("C"));
    EXPECT_EQ(lInfo, QStringLiteral("Diesen Eintrag gibt es schon.\nBitte wählen Sie einen anderen !"));
    // Confirms the second dialog opened was the message box, not another input dialog.
    EXPECT_EQ(lScript.Names()[1], QStringLiteral("TFormKVMessageDlg"));
    lText = QStringLiteral("D");
    EXPECT_FALSE(InputUniqueText(300, QStringLiteral("Name"), lText, QStringLiteral("OK"),
                                 QStringLiteral("Abbruch"), lExisting));
    EXPECT_EQ(lText, QStringLiteral("D"));
    EXPECT_TRUE(lScript.AllStepsUsed());
}

TEST(InputDialog, Number)
{
    ScriptedDialogAnswerer lScript;
    QString lShown;
    QString lOk;
    QString lCancel;
    lScript.Then([&](QDialog& aDialog) {
        auto& lForm = dynamic_cast<TFormInputDlg&>(aDialog);
        // The start value 1.5 shows with the two requested decimals as "1.50"; an empty OK caption
        // falls back to "OK" while the cancel caption is taken as given.
        lShown = lForm.NumEditInput->text();
        lOk = lForm.BtnOK->text();
        lCancel = lForm.BtnCancel->text();
        EXPECT_TRUE(lForm.NumEditInput->isVisible());
        EXPECT_FALSE(lForm.EditInput->isVisible());
        lForm.NumEditInput->selectAll();
        // A comma is typed as the decimal mark, and Return is pressed inside the number edit to
        // accept.
        QTest::keyClicks(lForm.NumEditInput, QStringLiteral("2,755"));
        QTest::keyClick(lForm.NumEditInput, Qt::Key_Return);
        return 99;
    });
    lScript.Then(Press("BtnCancel"));
    ScopedDialogAnswerer lScope(lScript);
    double lValue = 1.5;
    EXPECT_TRUE(InputNumber(300, QStringLiteral("Preis"), lValue, QString(),
                            QStringLiteral("Zurück"), 2));
    EXPECT_EQ(lShown, QStringLiteral("1.50"));
    EXPECT_EQ(lOk, QStringLiteral("OK"));
    EXPECT_EQ(lCancel, QStringLiteral("Zurück"));
    EXPECT_DOUBLE_EQ(lValue, 2.75);  // the third decimal was refused
    // Cancel returns false and leaves 2.75.
    EXPECT_FALSE(InputNumber(300, QStringLiteral("Preis"), lValue, QString(), QString(), 2));
    EXPECT_DOUBLE_EQ(lValue, 2.75);
}
