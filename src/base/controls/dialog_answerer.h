#pragma once
// Every modal dialog of the program is shown through one answerer. The
// default answerer runs the dialog's own modal loop and returns its result;
// a test installs an answerer that answers from a script instead, so that no
// test ever waits for a user.
//
// A caller prepares the dialog completely (texts, buttons, values), hands it
// to RunDialog and reads the dialog's controls afterwards, exactly as after
// QDialog::exec(). Closing the dialog with QDialog::done(code) inside the
// answerer ends the question with that code.

#include <QDialog>

class QProgressDialog;

class DialogAnswerer {
public:
    virtual ~DialogAnswerer() = default;
    // Shows the prepared dialog modally and returns the code it was closed with.
    virtual int Answer(QDialog& aDialog) = 0;
    // A progress dialog of work that starts now on this thread, told once
    // before the work begins. By default the dialog shows itself once the
    // work has taken its minimum duration; a test's answerer may look at it
    // or cancel it.
    virtual void Progress(QProgressDialog& aDialog);
};

// The real user: QDialog::exec().
class ModalDialogAnswerer : public DialogAnswerer {
public:
    int Answer(QDialog& aDialog) override;
};

// The answerer in use (the modal one unless another is installed).
DialogAnswerer& CurrentDialogAnswerer();
// Installs an answerer (not owned; it must outlive its installation); nullptr
// installs the modal one again. Returns the answerer installed before.
DialogAnswerer* SetDialogAnswerer(DialogAnswerer* aAnswerer);
// CurrentDialogAnswerer().Answer(aDialog).
int RunDialog(QDialog& aDialog);
// CurrentDialogAnswerer().Progress(aDialog).
void ShowProgress(QProgressDialog& aDialog);

// Installs an answerer for the lifetime of the object and restores the one
// before afterwards.
class ScopedDialogAnswerer {
public:
    explicit ScopedDialogAnswerer(DialogAnswerer& aAnswerer)
        : FPrevious(SetDialogAnswerer(&aAnswerer))
    {
    }
    ~ScopedDialogAnswerer() { SetDialogAnswerer(FPrevious); }
    ScopedDialogAnswerer(const ScopedDialogAnswerer&) = delete;
    ScopedDialogAnswerer& operator=(const ScopedDialogAnswerer&) = delete;

private:
    DialogAnswerer* FPrevious;
};
