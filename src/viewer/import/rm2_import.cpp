#include "viewer/import/rm2_import.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "document/app/price_list_document.h"
#include "document/root/designer_base_object.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "platform/screen_cursor.h"
#include "viewer/import/reserved_variables.h"
#include "viewer/import/settings_preview.h"
#include "viewer/settings/viewer_ini.h"

#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

#include <new>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct HourGlass {
    HourGlass() { PushHourGlass(); }
    ~HourGlass() { PopScreenCursor(); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// The first address's manufacturer code; empty without an address.
bool FirstHerstellerCode(const Tvyn6Dataobject& aModel, QString& aCode)
{
    const Tvyn6DataAdresse* lAddress = aModel.Adressliste()->FirstAdresseObject();
    if (lAddress == nullptr)
        return false;
    aCode = lAddress->HerstellerCode();
    return true;
}

// Copies aSource into the save file (not committed yet). False with the
// reason in aError.
bool CopyInto(const QString& aSource, QSaveFile& aTarget, QString& aError)
{
    QFile lSource(aSource);
    if (!lSource.open(QIODevice::ReadOnly)) {
        aError = aSource + QStringLiteral(": ") + lSource.errorString();
        return false;
    }
    if (!aTarget.open(QIODevice::WriteOnly)) {
        aError = aTarget.fileName() + QStringLiteral(": ") + aTarget.errorString();
        return false;
    }
    constexpr qint64 kChunk = 1 << 20;
    while (!lSource.atEnd()) {
        const QByteArray lBytes = lSource.read(kChunk);
        if (lBytes.isEmpty() && lSource.error() != QFileDevice::NoError) {
            aError = aSource + QStringLiteral(": ") + lSource.errorString();
            return false;
        }
        if (aTarget.write(lBytes) != lBytes.size()) {
            aError = aTarget.fileName() + QStringLiteral(": ") + aTarget.errorString();
            return false;
        }
    }
    return true;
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
    Tvyn6Dataobject& lLive = fDocument.root().Vyn6Dataobject();

    // The file into a fresh model.
    Tvyn6Dataobject lFresh;
    lFresh.SetProgrammVersion(lLive.ProgrammVersion());
    TStringList lErrors;
    bool lLoaded = false;
    try {
        lLoaded = TRm2Files::LoadRm2ZIPToDataobject(lFresh, aFileName, &lErrors);
    } catch (const Exception& e) {
        lErrors.Add(e.Message());
    } catch (const std::bad_alloc&) {
        lErrors.Add(QStringLiteral("Nicht genug Speicher zum Lesen der RM2-Daten"));
    }
    if (!lLoaded) {
        InfoMessageBox(fParent, QStringLiteral("Fehler beim laden der RM2-Datei") + kCrLf + kCrLf
                                    + lErrors.ToQStringList().join(kCrLf));
        return false;
    }

    // The same manufacturer.
    QString lFreshCode;
    QString lLiveCode;
    if (!FirstHerstellerCode(lFresh, lFreshCode) || !FirstHerstellerCode(lLive, lLiveCode)
        || lFreshCode.compare(lLiveCode, Qt::CaseInsensitive) != 0) {
        InfoMessageBox(fParent, QStringLiteral("Die Datei entspricht nicht der Preislistenvorgabe "
                                               "und kann nicht geladen werden"));
        return false;
    }

    // Prepared apart from the document: imported selling prices, the copy
    // of the file, the settings its order file would change.
    lFresh.Preisbezeichnungsliste()->SetVkPreiseToImportVKPreise();
    const QString lAltFile = AltRm2File();
    QSaveFile lCopy(lAltFile);
    QString lCopyError;
    QList<SettingsChange> lSettingsChanges;
    try {
        if (!CopyInto(aFileName, lCopy, lCopyError))
            throw EInOutError(lCopyError);
        if (fServices.ReadPrintOrder)
            lSettingsChanges = PreviewSettingsChanges(fIni, [&](TVyn6ViewerIni& aScratch) {
                fServices.ReadPrintOrder(aFileName, aScratch);
            });
        if (!lCopy.commit())
            throw EInOutError(lAltFile + QStringLiteral(": ") + lCopy.errorString());
    } catch (const Exception& e) {
        lCopy.cancelWriting();
        InfoMessageBox(fParent, QStringLiteral("Die Datei konnte nicht importiert werden.") + kCrLf
                                    + kCrLf + e.Message());
        return false;
    }

    // Everything read: the document takes the fresh model.
    lLive.AdoptContent(lFresh);
    fDocument.notifyDataChanged();

    // The optician's data of the order file, when the user agrees.
    if (!lSettingsChanges.isEmpty()) {
        const QString lQuestion =
            QStringLiteral("Die Datei enthält Kunden- und Bestelldaten, die folgende Einstellungen "
                           "ändern:")
            + kCrLf + kCrLf + SettingsChangesText(lSettingsChanges) + kCrLf + kCrLf
            + QStringLiteral("Sollen diese Daten übernommen werden?");
        if (YesNoMessageBox(fParent, lQuestion) == kvMrYes) {
            ApplySettingsChanges(fIni, lSettingsChanges);
            SetReservedVariablesFromSettings(fDocument.root().VariablenListe(), fIni);
        }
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
