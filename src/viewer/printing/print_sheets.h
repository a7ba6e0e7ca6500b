#pragma once
// What the print frame prints, without widgets: the print sheets of the
// document's pages (one page per sheet, or two facing pages per sheet), the
// margins and scale per edition, the print run onto any QPrinter through the
// document's PageRenderer, and the control file of a professional print
// order.
//
//   const QList<PrintSheetRow> rows = FillPrintSheets(doc, true);
//   QPrinter printer;  printer.setOutputFileName("out.pdf");
//   PrintSheetRows(doc, printer, rows, options);

#include "document/app/page_renderer.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

enum TVyn6DesignerVariableReservierteWoerterType : int;

class PriceListDocument;
class QPrinter;
class TVyn6ViewerIni;

// One print sheet: its first (left) and second (right) page; an id below 1
// means none.
struct PrintSheetRow {
    int ErsteId = 0;
    QString ErsteNummer;
    QString ErsteName;
    int ZweiteId = 0;
    QString ZweiteNummer;
    QString ZweiteName;

    // Six tab-separated fields, each followed by a tab: id, number and print
    // name of the first page, then of the second; an empty side gives three
    // empty fields.
    QString Text() const;
    bool operator==(const PrintSheetRow&) const = default;
};

// Single print: one row per page. Double print: pages 2i and 2i+1 per row;
// an odd last page gets a row of its own (so that it can be printed).
// Sticker pages and pages that are not printable are left out of their
// row; a row without pages is skipped.
QList<PrintSheetRow> FillPrintSheets(const PriceListDocument& aDocument, bool aDoppeldruck);

// The edition groups the print frame knows.
struct PrintEdition {
    bool TandrelDeAt = false;   // Tandrel DE or AT: own margin panel
    bool TandrelRaender = false;  // Tandrel DE, AT or CH: Tandrel margins
    bool Sorbel = false;
    bool Querformat = false;    // Tandrel DE, AT, Astrev: landscape
    bool Nuvik = false;
    bool Wolkrath = false;      // any country
    static PrintEdition FromIni(const TVyn6ViewerIni& aIni);
};

// The margin inputs (cm) and the scale (percent) of the frame's edits.
struct PrintMarginInput {
    double AbstandOben = 0;
    double AbstandLinks1 = 0;
    double AbstandLinks2 = 15;
    double Skalierung = 100;
    double TandrelAbstandLinks = 0;
    double TandrelAbstandOben = 0;
};
// Margins in cm and the scale as a factor.
struct PrintMargins {
    double Links1 = 0;
    double Links2 = 0;
    double Oben = 0;
    double Skalierung = 1;
};
PrintMargins ComputePrintMargins(bool aSchnittmarken, const PrintEdition& aEdition, const PrintMarginInput& aInput);

struct PrintJobOptions {
    bool Schnittmarken = false;
    bool PreiseAusblenden = false;
    PrintMargins Margins;
};

// Prints the rows, a sheet each, onto the printer: the second page with the
// second-page left margin, then the first page with the first-page margin;
// in crop-mark mode with the document's print settings (variant 1) and the
// sheet made as large as the page with its marks. The pages are painted
// with the document's active price kind and language for print output.
// Returns the messages of items that could not be refreshed; a printer that
// cannot be started raises EInOutError.
QStringList PrintSheetRows(PriceListDocument& aDocument, QPrinter& aPrinter, const QList<PrintSheetRow>& aRows,
                           const PrintJobOptions& aOptions);

// The control file of a professional print order: a header line and one
// line of the 25 reserved values in the same order, ";"-separated, in
// Windows-1252 with CR LF. A ";" in a value becomes ",", a line break or
// tab a blank, so the columns stay in place.
QString PrintControlFileText(const PriceListDocument& aDocument);
void WritePrintControlFile(const PriceListDocument& aDocument, const QString& aFileName);
// The header line.
QString PrintControlFileHeader();

// The value of a reserved variable; empty while it holds its preset (the
// variable's own name, as "PremiumdruckBestellmenge"), so no placeholder
// word reaches a file or a file name.
QString ReservedVariableValue(const PriceListDocument& aDocument,
                              TVyn6DesignerVariableReservierteWoerterType aType);

// The print job title of a professional print: customer number, order
// quantity and chapter number of the reserved values and the day as
// yyyymmdd, joined by "_"; each value reduced to a safe file-name part (no
// folder, no "/", "\", "..", control characters); a value that is not
// filled is left out.
QString PrintJobTitle(const PriceListDocument& aDocument, const QDate& aToday);
QString SafeFileNamePart(const QString& aValue);
