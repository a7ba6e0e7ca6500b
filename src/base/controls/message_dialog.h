#pragma once
// The language-aware message dialog: a title, a message of any length and up
// to four buttons (Yes, No, OK, Cancel) captioned by the caller, and the
// small box routines that caption them from the standard text table in the
// current language.
//
// The first visible button in the order Yes, No, OK, Cancel has the focus
// when the dialog shows and is its default button: Enter and Space press it,
// Tab moves to the next button.
//
// Results: 1 OK, 2 Cancel, 6 Yes, 7 No. Esc (and the window's close box)
// always ends the dialog with 2, also in a box without a Cancel button, so a
// caller must treat 2 as "not yes". Every dialog goes through RunDialog
// (dialog_answerer.h).

#include "base/controls/edge_rect.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QSize>
#include <QString>

class QFontMetrics;
class QFrame;
class QPaintEvent;
class QPushButton;
class QScrollArea;
class QShowEvent;

// Button set bits.
enum : int { kvMbYes = 1, kvMbNo = 2, kvMbOk = 4, kvMbCancel = 8 };
// Modal results.
enum : int { kvMrNone = 0, kvMrOk = 1, kvMrCancel = 2, kvMrYes = 6, kvMrNo = 7 };

// The layout rule of the dialog, free of widgets.
struct MessageDlgLayoutInput {
    EdgeRect Label;               // the message label in the scroll box
    QList<int> VisibleButtonWidths; // widths of the visible buttons, Yes to Cancel
    int PanelHeight = 38;
    QSize Screen;
};
struct MessageDlgLayout {
    QSize Client;
    // Left edges of the visible buttons, in the order Yes to Cancel.
    QList<int> ButtonLefts;
};
MessageDlgLayout ComputeMessageDlgLayout(const MessageDlgLayoutInput& aInput);

// The text a message shows in a label at most aWidth pixels wide: every line
// of aText that is wider and holds a path separator ('/' or '\\') gets
// breaks (QChar::LineSeparator) inserted, so that each piece fits. A piece
// ends right after the last separator that fits; where none fits, after the
// last space that does; where neither does, it ends anywhere (between two
// characters). Nothing else changes: without the inserted breaks the result
// is aText. Lines that fit, or have no separator, are kept whole.
QString BreakWideMessageLines(const QString& aText, const QFontMetrics& aMetrics, int aWidth);

// The message label: text() is the message as set, and the label shows (and
// sizes itself to) ShownText(), the message with the breaks of
// BreakWideMessageLines for the width given to FitWidth.
class TMessageLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Breaks the wide lines of the current text for a label of at most
    // aWidth pixels (0: no breaks). Call adjustSize() afterwards.
    void FitWidth(int aWidth);
    // The text as shown: text() with breaks (QChar::LineSeparator) inserted.
    QString ShownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    // The text FShown was made for; a text set since shows unbroken.
    QString FShownFor;
    QString FShown;
};

class TFormKVMessageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFormKVMessageDlg(QWidget* aOwner = nullptr);

    // Shows the dialog modally (with the arrow cursor) and returns the button's
    // result. A nil owner uses the application.
    static int Execute(QWidget* aOwner, const QString& aTitelText, const QString& aMessagetext,
                       int aButtons, const QString& aLngYes, const QString& aLngNo,
                       const QString& aLngOk, const QString& aLngCancel);
    static int Execute(const QString& aTitelText, const QString& aMessagetext, int aButtons,
                       const QString& aLngYes, const QString& aLngNo, const QString& aLngOk,
                       const QString& aLngCancel);

    // Sets the message, shows exactly the buttons of the set (the first of
    // them the default) and lays the form out. A message line too wide for
    // the widest box the screen allows shows broken after its path
    // separators (see BreakWideMessageLines), so that a long file name reads
    // without sideways scrolling; LabInfo->text() stays the message.
    void SetMessage(const QString& aMessagetext);
    void SetButtons(int aButtons);
    void SetButtonCaptions(const QString& aLngYes, const QString& aLngNo, const QString& aLngOk,
                           const QString& aLngCancel);
    void Doresize();

    // Esc and the close box end the dialog with Cancel (2).
    void reject() override;
    // The first visible button in tab order; nullptr when none is shown.
    QPushButton* FirstVisibleButton() const;

    QFrame* PanelOkCancel;
    QPushButton* BtnYes;
    QPushButton* BtnNo;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QScrollArea* ScrollBox;
    TMessageLabel* LabInfo;

protected:
    // Gives the focus to the first visible button.
    void showEvent(QShowEvent* aEvent) override;

private:
    QList<QPushButton*> Buttons() const;
    int FButtons = 0;
};

// Execute with the captions of the standard items "Ja", "Nein", "OK",
// "Abbrechen" in the current language.
int LanguageMessageBox(QWidget* aOwner, const QString& aTitle, const QString& aMessage,
                       int aButtons);
// OK only; an empty title becomes "Bestätigung"; a line length above 0 first
// cuts every line into pieces of that many characters.
int InfoMessageBox(QWidget* aOwner, const QString& aMessage, const QString& aTitle = QString(),
                   int aLineLength = 0);
int ShowInfoBox(const QString& aMessage, const QString& aTitle = QString(), int aLineLength = 0);
// Under the title "Bestätigung": OK and Cancel; Yes and No; Yes, No and Cancel.
int OkCancelMessageBox(QWidget* aOwner, const QString& aMessage);
int AskOkCancel(const QString& aMessage);
int YesNoMessageBox(QWidget* aOwner, const QString& aMessage);
int AskYesNo(const QString& aMessage);
int YesNoCancelMessageBox(QWidget* aOwner, const QString& aMessage);
int AskYesNoCancel(const QString& aMessage);
