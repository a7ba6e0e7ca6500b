#pragma once
// The export of the document's price data as an RM2 ZIP with the order file
// (plain export with list or calculated prices, and the order ZIP of a print
// order or cloud export that is then uploaded).
//
// Upload kinds: 0 plain export (the user picks the file), 1/2 Tandrel DE/AT
// print order, 3/4 Tandrel DE/AT cloud export, 5 Wolkrath, 6 Wolkrath-CH,
// 7 Nuvik, 8 Sorbel.
//
// Names: every part of the ZIP name that comes from the document or the
// settings keeps only ASCII letters, digits, "_" and "-", so it is always one
// plain file name in the data directory.

#include "catalogue_types/price_field_types.h"
#include "catalogue_types/rm2/rm2_version.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;
struct DocumentAddress;
class PriceListDocument;
class TVyn6ViewerIni;
class Tvyn6EvynVorgaben;

enum PrintOrderKind : int {
    pokExport = 0,
    pokTandrelDe = 1,
    pokTandrelAt = 2,
    pokTandrelDeCloud = 3,
    pokTandrelAtCloud = 4,
    pokWolkrath = 5,
    pokWolkrathCh = 6,
    pokNuvik = 7,
    pokSorbel = 8,
};

// The five exported price fields and, for one scheme, the types "head.dat"
// declares instead of the writer's.
struct PrintOrderPriceFields {
    std::array<Tvyn6PreisFeldTyp, 5> P{pftNichtGefuellt, pftNichtGefuellt, pftNichtGefuellt,
                                       pftNichtGefuellt, pftNichtGefuellt};
    std::array<Tvyn6PreisFeldTyp, 5> H{pftNichtGefuellt, pftNichtGefuellt, pftNichtGefuellt,
                                       pftNichtGefuellt, pftNichtGefuellt};
    bool RewriteHead = false;
};
PrintOrderPriceFields ChoosePrintOrderPriceFields(const Tvyn6EvynVorgaben& aVorgaben,
                                                  bool aListPrices);

// The customer part of the ZIP name: the customer number's digits (Tandrel
// DE/AT), its digits and ASCII letters (Wolkrath editions), else empty.
QString PrintOrderCustomerPart(const TVyn6ViewerIni& aIni);
// Whether the edition needs a customer part (Tandrel DE/AT, Wolkrath).
bool PrintOrderNeedsCustomerPart(const TVyn6ViewerIni& aIni);
// Keeps ASCII letters, digits, "_" and "-".
QString PrintOrderNamePart(const QString& aText);

// "<code>-<sub>-<lang>-<land>-<yyyymmdd>-1" and, with a suffix,
// "." + customer part + "." + time "yyyy-MM-dd-hh-mm-ss"; then ".zip".
QString PrintOrderZipFileName(const DocumentAddress& aAdresse, bool aWithSuffix,
                              const QString& aCustomerPart, const QDateTime& aTime);

// "kvvyn6viewer-" + the program's version a.b.c.d.
QString PrintOrderSoftwareId();

// Writes the RM2 ZIP of the document's price data (WriteOrderZip, the
// document's first address as the maker) with the order file (when given)
// as "printorder.dat" and, with aRewriteHead, "head.dat" declaring the types
// aHead. The file is written through a temporary file and a rename, so a
// failure leaves no half-written ZIP. aUid empty: the ZIP's file name.
// Raises what the writer and the ZIP layer raise (EInOutError and kin).
//
// aProgress, when set, is told the part of the export done (0..1) and
// returns false to cancel it: the export then ends at the next step with
// false and leaves the file as it was (no file when there was none).
using ExportProgress = std::function<bool(double aDone)>;
bool WriteOrderExportZip(PriceListDocument& aDocument, const QString& aZipPath,
                         const std::array<Tvyn6PreisFeldTyp, 5>& aHead, bool aRewriteHead,
                         const QStringList* aOrderFile, const std::array<int, 5>& aDesignationIds,
                         const QString& aSoftwareId, const QString& aUid,
                         TVyn6Rm2Version aRm2Version,
                         const ExportProgress& aProgress = ExportProgress());

// Chooses the price fields, builds the order file of the edition and writes
// the ZIP. Raises what WriteOrderExportZip raises.
bool ExportWithPrintOrder(PriceListDocument& aDocument, const Tvyn6EvynVorgaben& aVorgaben,
                          const TVyn6ViewerIni& aIni, bool aListPrices,
                          const QString& aZipPath, TVyn6Rm2Version aRm2Version,
                          const ExportProgress& aProgress = ExportProgress());

// The export and print-order commands of the main window's menu "Extras" >
// "Export Standardformat 6.x" (and "Cloud", "PDF-Preisliste öffnen"). The
// window keeps one object, ticks the export-format item it shows and calls
// one method per menu item. Messages and dialogs go through RunDialog.
class PrintOrderCommands {
public:
    PrintOrderCommands(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent);

    // "Listenpreise" and "kalkulierte Preise": a plain export (kind 0).
    void ExportListPrices() { SendPrintOrder(true, pokExport); }
    void ExportCalculatedPrices() { SendPrintOrder(false, pokExport); }
    // "prof. Druck": the order dialog of the edition, then the order ZIP
    // and its upload.
    void PrintOrder();
    // "Cloud" (Tandrel editions).
    void CloudExport();
    // "PDF-Preisliste öffnen": prepares the folder "xfdf" and ends with the
    // error "Fehler beim Erzeugen der XFDF-Dateien" (raised as EkvException).
    void OpenPdfPriceList();

    // "Exportformat 6.10.3" (default), "6.10.2", "6.10.1".
    void SetExportFormat(TVyn6Rm2Version aVersion) { FRm2Version = aVersion; }
    TVyn6Rm2Version ExportFormat() const { return FRm2Version; }

    // Checks the customer number, names the ZIP, exports and starts the
    // upload of the kind. Returns the ZIP written (empty when none). An
    // export that takes more than a second shows a progress dialog (through
    // the dialog service) whose cancel button ends it without a file.
    QString SendPrintOrder(bool aListPrices, int aKind);

    // --- what tests and the window may replace ---
    // The file chosen for a plain export (proposed: data directory + name);
    // empty: cancelled. Default: the save dialog "zip|*.zip".
    std::function<QString(const QString& aProposedPath)> ChooseExportFile;
    // Starts the upload window of the kind (default: the Exec_Form...Upload
    // routines).
    std::function<void(int aKind, const QString& aZipPath)> StartUpload;
    std::function<QDateTime()> Clock;

private:
    PriceListDocument& FDocument;
    TVyn6ViewerIni& FIni;
    QWidget* FParent;
    TVyn6Rm2Version FRm2Version = rm2_6_10_3;
};
