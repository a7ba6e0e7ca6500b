#pragma once
// The choice of a file to open. The board asks through an injectable
// chooser; the default shows a file dialog through RunDialog, so a test can
// answer it from a script or replace the chooser altogether.

#include <QString>

class QWidget;

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file, or the empty text when the user cancels. aPattern
    // ("*.*", "*.PDF") filters the files shown, without regard to case.
    virtual QString ChooseFileToOpen(QWidget* aParent, const QString& aPattern) = 0;
};

// A file dialog (Qt's own) shown through RunDialog.
class DialogFileChooser : public FileChooser {
public:
    QString ChooseFileToOpen(QWidget* aParent, const QString& aPattern) override;
};
