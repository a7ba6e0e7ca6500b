/*
 * Writes the document's price data as an RM2 ZIP, optionally with a "printorder.dat" member, and
 * drives the export and print-order menu commands. ChoosePrintOrderPriceFields picks the five
 * price types, ExportWithPrintOrder resolves them to designation ids and hands them with the order
 * file to WriteOrderExportZip. PrintOrderCommands::SendPrintOrder checks the customer number,
 * builds the ZIP path from the first document address, runs the export under a progress dialog and
 * an hourglass, and then starts the upload for every kind but a plain export. The commands go
 * through the replaceable ChooseExportFile, StartUpload and Clock members, which the constructor
 * sets.
 */
#include "services/print_orders/print_order_export.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "base/date_tools.h"
#include "base/exceptions.h"
#include "base/version_info.h"
#include "document/app/lens_catalogue.h"
#include "document/app/order_export_zip.h"
#include "document/app/price_list_document.h"
#include "document/records/document_settings.h"
#include "platform/screen_cursor.h"
#include "services/print_orders/ftp_upload.h"
#include "services/print_orders/order_dialogs.h"
#include "services/print_orders/print_order_file.h"
#include "settings/viewer_ini.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

// Keeps only ASCII digits, plus ASCII letters when aLetters is set: "KD-12a" gives "12" without
// letters and "12a" with them. Umlauts and other non-ASCII letters are always dropped.
QString KeepChars(const QString& aText, bool aLetters)
{
    QString lResult;
    for (const QChar lChar : aText) {
        const char16_t c = lChar.unicode();
        if ((c >= u'0' && c <= u'9')
            || (aLetters && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))))
            lResult += lChar;
    }
    return lResult;
}

// Restores the cursor however the export ends.
struct HourGlass {
    // Each object pushes exactly one cursor and pops exactly one. Copying is deleted so that a
    // copy cannot pop a second time.
    HourGlass() { PushHourGlass(); }
    ~HourGlass() { PopScreenCursor(); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

} // namespace

// The scheme blocks are tested in order, and a later enabled scheme overwrites the slots an
// earlier one set. Slots no block touches stay pftNichtGefuellt, so with no scheme enabled all
// five are unfilled. H is filled and RewriteHead set only for the Swiss formula tool with
// calculated prices; otherwise H stays all unfilled and is passed to the writer unused.
PrintOrderPriceFields ChoosePrintOrderPriceFields(const Tvyn6EvynVorgaben& aVorgaben,
                                                  bool aListPrices)
{
    PrintOrderPriceFields f;
    if (aVorgaben.KalkulationsSchemaSchweizLevel12Enabled()) {
        if (aListPrices) {
            f.P[0] = pftListenEk;
            f.P[1] = pftEmpfVkChLevel1;
            f.P[2] = pftEmpfVkChLevel2;
        } else {
            f.P[0] = pftListenEk;
            f.P[1] = pftBonusEk;
            f.P[2] = pftKalkVkChLevel1;
            f.P[3] = pftKalkVkChLevel2;
        }
    }
    if (aVorgaben.KalkulationsSchemaFormelToolSchweizEnabled()) {
        if (aListPrices) {
            f.P[0] = pftListenEk;
            f.P[1] = pftEmpfVkChLevel1;
            f.P[2] = pftEmpfVkChLevel2;
        } else {
            f.P[0] = pftListenEk;
            f.P[1] = pftBonusEk;
            f.P[2] = pftKalkVK;
            // All three of these slots take the calculated price, while H declares them to
            // "head.dat" as the calculated, level 1 and level 2 types.
            f.P[3] = pftKalkVK;
            f.P[4] = pftKalkVK;
            f.RewriteHead = true;
            f.H = {pftListenEk, pftBonusEk, pftKalkVK, pftKalkVkChLevel1, pftKalkVkChLevel2};
        }
    }
    if (aVorgaben.KalkulationsSchemaEinfacheKalkulationEnabled()
        || aVorgaben.KalkulationsSchemaFormelToolEnabled()) {
        if (aListPrices) {
            f.P[0] = pftListenEk;
            f.P[1] = pftEmpfVk;
        } else {
            f.P[0] = pftListenEk;
            f.P[1] = pftBonusEk;
            f.P[2] = pftEmpfVk;
            f.P[3] = pftBonusEk;
            f.P[4] = pftKalkVK;
        }
    }
    return f;
}

// The result must agree with the editions for which PrintOrderCustomerPart returns a non-empty
// part, because SendPrintOrder refuses to run only when this holds and that part is empty.
bool PrintOrderNeedsCustomerPart(const TVyn6ViewerIni& aIni)
{
    return aIni.IsTandrelDePreisliste() || aIni.IsTandrelAtPreisliste()
           || aIni.IsWolkrathPreisliste();
}

QString PrintOrderCustomerPart(const TVyn6ViewerIni& aIni)
{
    // Tandrel DE/AT is tested first, so an ini for which both Tandrel and Wolkrath hold keeps
    // digits only.
    if (aIni.IsTandrelDePreisliste() || aIni.IsTandrelAtPreisliste())
        return KeepChars(aIni.GetOptiker_KdNr(), false);
    if (aIni.IsWolkrathPreisliste())
        return KeepChars(aIni.GetOptiker_KdNr(), true);
    return QString();
}

// Unlike KeepChars, this also keeps "_" and "-", so "A/B 1" becomes "AB1".
QString PrintOrderNamePart(const QString& aText)
{
    QString lResult;
    for (const QChar lChar : aText) {
        const char16_t c = lChar.unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
            || c == u'_' || c == u'-')
            lResult += lChar;
    }
    return lResult;
}

QString PrintOrderZipFileName(const DocumentAddress& aAdresse, bool aWithSuffix,
                              const QString& aCustomerPart, const QDateTime& aTime)
{
    const QChar lDash = QLatin1Char('-');
    // With the codes "AB" and "01", the language "de" and the country "DE", this gives
    // "AB-01-de-DE-<yyyymmdd>-1". A part that filters to nothing leaves two dashes side by side.
    QString lName = PrintOrderNamePart(aAdresse.HerstellerCode) + lDash
                    + PrintOrderNamePart(aAdresse.HerstellerSubCode) + lDash
                    + PrintOrderNamePart(aAdresse.Rm2Sprachversion) + lDash
                    + PrintOrderNamePart(aAdresse.Land) + lDash
                    + DateToYyyymmdd(false, aAdresse.GueltigAb) + lDash + QStringLiteral("1");
    // The customer part is filtered again here, so callers may pass it raw. Example suffix:
    // ".12345.<yyyy-MM-dd-hh-mm-ss>", which then takes ".zip".
    if (aWithSuffix)
        lName += QLatin1Char('.') + PrintOrderNamePart(aCustomerPart) + QLatin1Char('.')
                 + aTime.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    return lName + QStringLiteral(".zip");
}

QString PrintOrderSoftwareId()
{
    return QStringLiteral("kvvyn6viewer-") + ProgramVersionText();
}

bool WriteOrderExportZip(PriceListDocument& aDocument, const QString& aZipPath,
                         const std::array<Tvyn6PreisFeldTyp, 5>& aHead, bool aRewriteHead,
                         const QStringList* aOrderFile, const std::array<int, 5>& aDesignationIds,
                         const QString& aSoftwareId, const QString& aUid,
                         TVyn6Rm2Version aRm2Version, const ExportProgress& aProgress)
{
    OrderZipContent lContent;
    lContent.DesignationIds = aDesignationIds;
    lContent.Head = aHead;
    lContent.RewriteHead = aRewriteHead;
    lContent.SoftwareId = aSoftwareId;
    lContent.Uid = aUid;
    lContent.Rm2Version = aRm2Version;
    // A null aOrderFile means the ZIP gets no "printorder.dat" at all, rather than an empty
    // member.
    if (aOrderFile)
        lContent.Extra.push_back(
            {QStringLiteral("printorder.dat"), PrintOrderFileBytes(*aOrderFile)});
    return WriteOrderZip(aDocument, aZipPath, lContent, aProgress);
}

bool ExportWithPrintOrder(PriceListDocument& aDocument, const Tvyn6EvynVorgaben& aVorgaben,
                          const TVyn6ViewerIni& aIni, bool aListPrices, const QString& aZipPath,
                          TVyn6Rm2Version aRm2Version, const ExportProgress& aProgress)
{
    const PrintOrderPriceFields lFields = ChoosePrintOrderPriceFields(aVorgaben, aListPrices);
    const QStringList lOrderFile = BuildPrintOrderFile(aIni);
    // Index i of the ids matches slot i of lFields.P. The catalogue decides which id an unfilled
    // type maps to.
    std::array<int, 5> lIds{};
    const LensCatalogue lCatalogue(aDocument);
    for (size_t i = 0; i < lIds.size(); ++i)
        lIds[i] = lCatalogue.priceDesignationIdOfType(lFields.P[i]);
    // An empty order file, as for an edition without a supplier, becomes a null pointer, so no
    // order member is written. The uid is left empty, so the writer falls back to the ZIP's file
    // name.
    return WriteOrderExportZip(aDocument, aZipPath, lFields.H, lFields.RewriteHead,
                               lOrderFile.isEmpty() ? nullptr : &lOrderFile, lIds,
                               PrintOrderSoftwareId(), QString(), aRm2Version, aProgress);
}

// --- the commands ---

PrintOrderCommands::PrintOrderCommands(PriceListDocument& aDocument, TVyn6ViewerIni& aIni,
                                       QWidget* aParent)
    : FDocument(aDocument), FIni(aIni), FParent(aParent)
{
    // All three defaults capture this, so they call back into this object. Replace them before the
    // object is copied or moved.
    ChooseExportFile = [this](const QString& aProposed) {
        QFileDialog lDialog(FParent);
        lDialog.setAcceptMode(QFileDialog::AcceptSave);
        lDialog.setFileMode(QFileDialog::AnyFile);
        lDialog.setNameFilter(QStringLiteral("zip (*.zip)"));
        lDialog.selectFile(aProposed);
        // A cancelled or empty selection yields the empty string, which SendPrintOrder treats as
        // "stop without a message".
        if (RunDialog(lDialog) != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
            return QString();
        return lDialog.selectedFiles().constFirst();
    };
    StartUpload = [this](int aKind, const QString& aZip) {
        StartPrintOrderUpload(aKind, aZip, FIni, FParent);
    };
    Clock = [] { return QDateTime::currentDateTime(); };
}

QString PrintOrderCommands::SendPrintOrder(bool aListPrices, int aKind)
{
    const QString lCustomer = PrintOrderCustomerPart(FIni);
    // The customer check comes before any dialog or file name. Editions that need no customer part
    // pass it even with an empty part.
    if (PrintOrderNeedsCustomerPart(FIni) && lCustomer.isEmpty()) {
        InfoMessageBox(
            FParent,
            QStringLiteral("Bitte geben Sie zuerst in der Konfiguration Ihre Kundennummer ein!"));
        return QString();
    }
    const DocumentAddress lAdresse = FDocument.firstAddress();
    // A document without an address returns quietly, with no message.
    if (!lAdresse.Found)
        return QString();

    QString lZipPath;
    // A plain export proposes the name without the customer and time suffix and lets the user
    // choose. Every other kind writes straight into the data directory under the suffixed name,
    // with no dialog.
    if (aKind == pokExport) {
        const QString lProposed =
            QDir(FIni.DataDir())
                .filePath(PrintOrderZipFileName(lAdresse, false, QString(), Clock()));
        lZipPath = ChooseExportFile ? ChooseExportFile(lProposed) : QString();
        if (lZipPath.isEmpty())
            return QString();
        // Only a missing suffix gets ".zip": "prices" becomes "prices.zip", while "prices.dat"
        // stays as chosen.
        if (QFileInfo(lZipPath).suffix().isEmpty())
            lZipPath += QStringLiteral(".zip");
    } else {
        lZipPath = QDir(FIni.DataDir())
                       .filePath(PrintOrderZipFileName(lAdresse, true, lCustomer, Clock()));
    }

    // Cancelling is safe at every step: the ZIP is written to a temporary
    // file and renamed only when complete.
    QProgressDialog lProgress(QStringLiteral("Die Preisdaten werden exportiert ..."),
                              QStringLiteral("Abbrechen"), 0, 1000, FParent);
    lProgress.setWindowModality(Qt::WindowModal);
    // The dialog appears only after a second. With autoClose and autoReset off, reaching 1000
    // neither hides nor resets it, so wasCanceled stays readable until hide().
    lProgress.setMinimumDuration(1000);
    lProgress.setAutoClose(false);
    lProgress.setAutoReset(false);
    ShowProgress(lProgress);
    // Maps the writer's fraction onto 0..1000, so 0.5 gives 500 and values outside 0..1 are
    // clamped. It returns false once cancelled, which the writer takes as the request to stop.
    const ExportProgress lReport = [&lProgress](double aDone) {
        if (!lProgress.wasCanceled())
            lProgress.setValue(qBound(0, int(aDone * 1000), 1000));
        return !lProgress.wasCanceled();
    };

    QString lError;
    bool lOk = false;
    {
        // The hourglass lives only in this block, so the cursor is restored before any message
        // box. Exceptions other than these two types leave the method with the cursor popped.
        HourGlass lCursor;
        try {
            lOk = ExportWithPrintOrder(FDocument, FDocument.settings(), FIni, aListPrices,
                                       lZipPath, FRm2Version, lReport);
        } catch (const Exception& e) {
            lError = e.Message();
        } catch (const std::exception& e) {
            lError = QString::fromUtf8(e.what());
        }
    }
    lProgress.hide();
    // A cancelled export ends with no message and no path, whatever lOk is.
    if (lProgress.wasCanceled())
        return QString();
    // A reported success whose file is missing is turned into a failure with its own message text.
    if (lOk && !QFileInfo::exists(lZipPath)) {
        lOk = false;
        lError = QStringLiteral("Die Datei ist nicht vorhanden.");
    }
    if (!lOk) {
        InfoMessageBox(FParent, QStringLiteral("Der Export ist fehlgeschlagen:")
                                    + QStringLiteral("\r\n\r\n")
                                    + QDir::toNativeSeparators(lZipPath)
                                    + QStringLiteral("\r\n\r\n") + lError.trimmed());
        return QString();
    }
    // Upload is started only for non-export kinds, and only when StartUpload is set. The path is
    // returned in both cases.
    if (aKind != pokExport && StartUpload)
        StartUpload(aKind, lZipPath);
    return lZipPath;
}

void PrintOrderCommands::PrintOrder()
{
    // The order date is reset before any edition's dialog runs, so the dialogs and the order file
    // built later see the current default.
    FIni.SetBestellparameterBestelldatumToStandardWert();
    // Tandrel alone asks for a yes/no confirmation after its dialog. Every branch sends calculated
    // prices (false), and an edition matching no test does nothing.
    if (FIni.IsTandrelDePreisliste() || FIni.IsTandrelAtPreisliste()) {
        if (!Exec_FormTandrelFtpDialog(FIni, FParent))
            return;
        if (YesNoMessageBox(FParent,
                            QStringLiteral("Alle Preisseiten sind für den Druck freigegeben.")
                                + QStringLiteral("\r\n\r\n")
                                + QStringLiteral("Sie wollen Ihren Auftrag jetzt erteilen?"))
            != kvMrYes)
            return;
        SendPrintOrder(false, FIni.IsTandrelDePreisliste() ? pokTandrelDe : pokTandrelAt);
    } else if (FIni.IsWolkrathCHPreisliste()) {
        if (Exec_FormWolkrathChFtpDialog(FIni, FParent))
            SendPrintOrder(false, pokWolkrathCh);
    } else if (FIni.IsWolkrathPreisliste()) {
        if (TFormWolkrathFtpDialog::Execute(FIni, FParent))
            SendPrintOrder(false, pokWolkrath);
    } else if (FIni.IsNuvikPreisliste()) {
        if (Exec_FormNuvikFtpDialog(FIni, FParent))
            SendPrintOrder(false, pokNuvik);
    } else if (FIni.IsSorbelPreisliste()) {
        if (Exec_FormSorbelFtpDialog(FIni, FParent))
            SendPrintOrder(false, pokSorbel);
    }
}

void PrintOrderCommands::CloudExport()
{
    if (!Exec_FormTandrelFtpDialogCloud(FParent))
        return;
    // Any edition that is not Tandrel AT, including one that is neither, is sent as the DE cloud
    // kind.
    SendPrintOrder(false, FIni.IsTandrelAtPreisliste() ? pokTandrelAtCloud : pokTandrelDeCloud);
}
