/*
 * Shows Qt's non-native open dialog for one existing file, filtered by the pattern in both cases,
 * and gives back the chosen path or empty text on cancel.
 */
#include "layout_engine/design_board/file_chooser.h"

#include "base/controls/dialog_answerer.h"

#include <QFileDialog>

QString DialogFileChooser::ChooseFileToOpen(QWidget* aParent, const QString& aPattern)
{
    QFileDialog lDialog(aParent);
    lDialog.setOption(QFileDialog::DontUseNativeDialog);
    lDialog.setFileMode(QFileDialog::ExistingFile);
    lDialog.setAcceptMode(QFileDialog::AcceptOpen);
    QString lFilter = aPattern.isEmpty() ? QStringLiteral("*") : aPattern;
    // A pattern with letters is offered in lower and upper case: "*.PDF" becomes "*.pdf *.PDF";
    // "*" has no letters and stays as it is.
    if (lFilter != lFilter.toLower() || lFilter != lFilter.toUpper())
        lFilter = lFilter.toLower() + QLatin1Char(' ') + lFilter.toUpper();
    lDialog.setNameFilter(lFilter);
    if (RunDialog(lDialog) != QDialog::Accepted)
        return QString();
    const QStringList lFiles = lDialog.selectedFiles();
    return lFiles.isEmpty() ? QString() : lFiles.first();
}
