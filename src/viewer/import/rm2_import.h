#pragma once
// RM2 import and imported data: the optician loads the prices of an RM2
// file of the same manufacturer (for instance an export with calculated
// prices made on another computer) into the running document; a copy of the
// file becomes the alternative price file, which start-up merges into the
// document from then on, and "Importierte Daten entfernen" deletes it again.
// An imported order ZIP also brings back the optician's data and order
// parameters ("printorder.dat").
//
// An import either happens completely or not at all: the file is read into
// a fresh data model (a file that is empty, no ZIP archive, damaged, or has
// one faulty line is refused with "Fehler beim laden der RM2-Datei" and the
// reasons in German), checked against the document's manufacturer, turned
// into imported selling prices, copied beside the alternative price file,
// and its order file is read into a scratch copy of the settings. Only when
// all of that worked is the copy renamed over the alternative price file and
// the fresh model taken over by the document; a failure before leaves the
// open document, the alternative price file and the settings exactly as
// they were. The order file's values are then written into the settings
// (customer data and order parameters) without a question.
//
// The document's views are told of the new data once (dataChanged), after
// the question about the selling prices is answered and the calculation
// input applied again: until then they show the figures they had.
//
// Every question and message goes through the dialog service
// (base/controls/dialog_answerer.h).
//
// What the import needs from outside this library comes as callbacks, so
// the main window wires them (an empty callback is skipped):
//   Rm2ImportServices s;
//   s.ReadPrintOrderData = [](const QByteArray& zip, TVyn6ViewerIni& ini) { ReadPrintOrderFromZipData(zip, ini); };
//   s.AssignImportedSellingPrices = [this] { StandardformelUndImpVK1Zu1Zuweisen(); };
//   s.ApplyCalculationInput = [this] { /* the formula tool's "Änderungen übernehmen" */ };
//   s.RefreshButtons = [this] { SetButtons(); };
//   Rm2Importer importer(document, ini, s, this);
//   importer.MiImportStandardformat6xClick();

#include <QByteArray>
#include <QString>

#include <functional>

class PriceListDocument;
class QWidget;
class TVyn6ViewerIni;

struct Rm2ImportServices {
    // Reads "printorder.dat" of the ZIP, from the bytes the import has read
    // already (so the file is read once), back into the given settings (a
    // ZIP without one changes nothing). It is run on a scratch copy of the
    // settings first; it must not touch the document.
    std::function<void(const QByteArray& aZipBytes, TVyn6ViewerIni& aIni)> ReadPrintOrderData;
    // Assigns every lens and coating of the formula tool to the standard
    // formula with the imported selling price one to one.
    std::function<void()> AssignImportedSellingPrices;
    // Applies the calculation variant's input to the data model again (the
    // formula tool's "Änderungen übernehmen").
    std::function<void()> ApplyCalculationInput;
    // Updates the main window's buttons.
    std::function<void()> RefreshButtons;
};

class Rm2Importer {
public:
    Rm2Importer(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, Rm2ImportServices aServices,
                QWidget* aParent = nullptr);

    // The alternative price file (the settings' one unless the command line
    // named another).
    QString AltRm2File() const;
    void SetAltRm2File(const QString& aFileName) { fAltRm2File = aFileName; }

    // "Extras" > "Import Standardformat 6.x": asks for the file ("zip"
    // files) and imports it with the question about the selling prices.
    void MiImportStandardformat6xClick();

    // Imports the file (see the file comment). aAskImportVk: ask whether the
    // imported selling prices are assigned to all lenses and coatings;
    // without it "Die Datei wurde geladen." is shown. True when imported.
    bool ImportRm2File(const QString& aFileName, bool aAskImportVk);

    // "Importierte Daten entfernen": asks, then deletes the alternative
    // price file when it exists. The loaded prices stay until the program
    // is started again.
    void MiImportierteDatenEntfernenClick();

private:
    PriceListDocument& fDocument;
    TVyn6ViewerIni& fIni;
    Rm2ImportServices fServices;
    QWidget* fParent;
    QString fAltRm2File;
};
