/*
 * Holds the process-wide answerer pointer, which falls back to a static modal answerer; RunDialog
 * and ShowProgress route through it.
 */
#include "base/controls/dialog_answerer.h"

namespace {
ModalDialogAnswerer gModalAnswerer;
DialogAnswerer* gAnswerer = &gModalAnswerer;
} // namespace

// The default does nothing and leaves the dialog to itself.
void DialogAnswerer::Progress(QProgressDialog&)
{
}

int ModalDialogAnswerer::Answer(QDialog& aDialog)
{
    return aDialog.exec();
}

DialogAnswerer& CurrentDialogAnswerer()
{
    return *gAnswerer;
}

DialogAnswerer* SetDialogAnswerer(DialogAnswerer* aAnswerer)
{
    DialogAnswerer* lPrevious = gAnswerer;
    // Passing nullptr restores the default, so gAnswerer is never null and CurrentDialogAnswerer
    // can dereference it.
    gAnswerer = aAnswerer != nullptr ? aAnswerer : &gModalAnswerer;
    return lPrevious;
}

int RunDialog(QDialog& aDialog)
{
    return CurrentDialogAnswerer().Answer(aDialog);
}

void ShowProgress(QProgressDialog& aDialog)
{
    CurrentDialogAnswerer().Progress(aDialog);
}
