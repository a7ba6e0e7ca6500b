#include "viewer/import/rm2_import.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "base/exceptions.h"
#include "document/app/price_import.h"
#include "document/app/price_list_document.h"
#include "platform/safe_save.h"
#include "platform/screen_cursor.h"
#include "viewer/import/reserved_variables.h"
#include "viewer/import/settings_preview.h"
#include "settings/viewer_ini.h"

#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct HourGlass {
    HourGlass() { PushHourGlass(); }
    ~HourGlass() { PopScreenCursor(); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// The whole file, read once: the import reads its container, copies it and
// reads its order file from these bytes. False with the reason in aError.
bool ReadWholeFile(const QString& aFileName, QByteArray& aBytes, QString& aError)
{
    if (!QFileInfo(aFileName).isFile()) {
        aError = QStringLiteral("Datei nicht gefunden: ") + aFileName;
        return false;
    }
    QFile lFile(aFileName);
    if (lFile.open(QIODevice::ReadOnly)) {
        aBytes = lFile.readAll();
        if (lFile.error() == QFileDevice::NoError)
            return true;
    }
    qWarning().noquote() << QStringLiteral("RM2-Import: %1:").arg(aFileName) << lFile.errorString();
    aError = QStringLiteral("Die Datei kann nicht gelesen werden.");
    return false;
}

} // namespace

Rm2Importer::Rm2Importer(PriceListDocument& aDocument, TVyn6ViewerIni& aIni,
                         Rm2ImportServices aServices, QWidget* aParent)
    : fDocument(aDocument), fIni(aIni), fServices(std::move(aServices)), fParent(aParent)
{
}

QString Rm2Importer::AltRm2File() const
{
    return fAltRm2File.isEmpty() ? fIni.vyn6Rm2AltFile() : fAltRm2File;
}

void Rm2Importer::MiImportStandardformat6xClick()
{
    QFileDialog lDialog(fParent);
    lDialog.setObjectName(QStringLiteral("OpenDialogRm2"));
    lDialog.setAcceptMode(QFileDialog::AcceptOpen);
    lDialog.setFileMode(QFileDialog::ExistingFile);
    lDialog.setNameFilter(QStringLiteral("zip (*.zip)"));
    if (RunDialog(lDialog) != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
        return;
    ImportRm2File(lDialog.selectedFiles().constFirst(), true);
}

bool Rm2Importer::ImportRm2File(const QString& aFileName, bool aAskImportVk)
{
    HourGlass lCursor;

    // The file, read once, into a model of its own; only a file read whole
    // is taken.
    QByteArray lBytes;
    PriceImport lImport;
    PriceImportFaults lFaults;
    QString lReadError;
    if (!ReadWholeFile(aFileName, lBytes, lReadError))
        lFaults.Messages << lReadError;
    if (!lFaults.Messages.isEmpty() || !lImport.read(fDocument, lBytes, lFaults)) {
        InfoMessageBox(fParent, QStringLiteral("Fehler beim laden der RM2-Datei") + kCrLf + kCrLf + lFaults.Text());
        return false;
    }

    // The same manufacturer.
    if (!lImport.sameManufacturer(fDocument)) {
        InfoMessageBox(fParent, QStringLiteral("Die Datei entspricht nicht der Preislistenvorgabe "
                                               "und kann nicht geladen werden"));
        return false;
    }

    // Prepared apart from the document: imported selling prices, the copy
    // of the file, the settings its order file would change.
    lImport.useImportedSellingPrices();
    const QString lAltFile = AltRm2File();
    QList<SettingsChange> lSettingsChanges;
    try {
        if (fServices.ReadPrintOrderData)
            lSettingsChanges = PreviewSettingsChanges(fIni, [&](TVyn6ViewerIni& aScratch) {
                fServices.ReadPrintOrderData(lBytes, aScratch);
            });
        const SaveFileResult lCopied = SaveFileSafely(lAltFile, lBytes);
        if (!lCopied)
            throw EInOutError(lCopied.Message());
    } catch (const Exception& e) {
        InfoMessageBox(fParent, QStringLiteral("Die Datei konnte nicht importiert werden.") + kCrLf
                                    + kCrLf + e.Message());
        return false;
    }

    // Everything read: the document takes the fresh model. Its views hear of
    // it once, when the import is complete (below).
    lImport.adoptInto(fDocument);

    // The optician's data and order parameters of the order file.
    if (!lSettingsChanges.isEmpty()) {
        ApplySettingsChanges(fIni, lSettingsChanges);
        SetReservedVariablesFromSettings(fDocument.variables(), fIni);
    }

    if (!aAskImportVk) {
        InfoMessageBox(fParent, QStringLiteral("Die Datei wurde geladen."));
    } else if (YesNoMessageBox(fParent,
                               QStringLiteral("Soll für alle Gläser und Beschichtungen der "
                                              "importierte Verkaufspreis verwendet werden?"))
               == kvMrYes) {
        if (fServices.AssignImportedSellingPrices)
            fServices.AssignImportedSellingPrices();
        InfoMessageBox(fParent, QStringLiteral("Die Datei wurde geladen. Alle Gläser sind der "
                                               "Standardformel zugewiesen"));
    }

    if (fServices.ApplyCalculationInput)
        fServices.ApplyCalculationInput();
    // Complete: the views (the lens selection, its comparison lists) price
    // the new data once, with the calculation applied.
    fDocument.notifyDataChanged();
    if (fServices.RefreshButtons)
        fServices.RefreshButtons();
    return true;
}

void Rm2Importer::MiImportierteDatenEntfernenClick()
{
    if (YesNoMessageBox(fParent,
                        QStringLiteral("Sollen die importierten Preisdaten entfernt werden?"))
        != kvMrYes)
        return;
    const QString lAltFile = AltRm2File();
    if (!QFile::exists(lAltFile))
        return;
    QFile lFile(lAltFile);
    if (!lFile.remove()) {
        InfoMessageBox(fParent, QStringLiteral("Die importierten Preisdaten konnten nicht entfernt "
                                               "werden.")
                                    + kCrLf + kCrLf + lAltFile + QStringLiteral(": ")
                                    + lFile.errorString());
        return;
    }
    InfoMessageBox(fParent, QStringLiteral("Importierte Preisdaten wurden entfernt") + kCrLf + kCrLf
                                + QStringLiteral("Bitte starten Sie das Programm erneut"));
}
