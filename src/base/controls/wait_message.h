#pragma once
// The wait message: a small frameless window that says a long operation is
// running ("Bitte warten ...") and what it does right now. It is not modal:
// the operation keeps running and updates the texts, and every change is
// repainted at once. The whole window can be switched off (start-up does so
// while the splash window shows its own progress).

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;

class TFormInfoMessage : public QWidget {
    Q_OBJECT
public:
    TFormInfoMessage();

    QFrame* PanelMain;
    QFrame* PanelInnerMain;
    QLabel* LabTitel;
    QFrame* PanelInfo;
    QLabel* labInfo;
    // The window to show again when the message is hidden.
    QPointer<QWidget> lLastWindow;
};

// Does nothing while disabled. Otherwise creates the window if needed; with
// aShow shows it (centred over the main window) and remembers aLastWindow; a
// non-empty title replaces the title text; the info text replaces the
// progress text. Changed labels are repainted at once.
void ShowInfoMessage(const QString& aInfo, const QString& aTitle = QString(), bool aShow = true,
                     QWidget* aLastWindow = nullptr);
// Hides the window (when it exists) and shows the remembered window again.
void HideInfoMessage();
void EnableInfoMessage();
// Switches the wait message off and hides it.
void DisableInfoMessage();
bool InfoMessageEnabled();
// The window, or nil while it was never needed.
TFormInfoMessage* InfoMessageForm();
// Frees the window (at program end; a later ShowInfoMessage creates it anew).
void FreeInfoMessage();
