#pragma once
// The commands and pages of the main window that other parts of the program
// provide and that are not part of this build yet: each is one function
// here, which tells the user that the command is not available. When a part
// arrives, its function here is replaced by the call of that part and the
// stub goes.
//
// Pages (start page, lens selection, print page, sticker page, the
// formula-tool calculation variant) are made through their function and
// placed by the main window; until then a page says what is missing.

#include <QString>

class PriceListDocument;
class QWidget;
class TFrameKalkulationTemplate;
class TVyn6DesiSeite;
class TVyn6ViewerIni;
class Tvyn6Dataobject;
struct CalculationDocumentSettings;

// What every stub says, with the command's caption.
QString NotAvailableMessage(const QString& aCommand);

namespace PendingCommands {

// --- pages of the page control ---
// The edition's start page (Übersicht) in aParent.
QWidget* CreateStartPage(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent);
// The customer-data frame that replaces the start page while the
// optician's data are empty (Wolkrath edition); aDone is called when the
// data were entered.
QWidget* CreateCustomerDataPage(PriceListDocument& aDocument, TVyn6ViewerIni& aIni,
                                QWidget* aParent);
// The lens selection (Glasauswahl).
QWidget* CreateLensSelectionPage(PriceListDocument& aDocument, TVyn6ViewerIni& aIni,
                                 QWidget* aParent);
// The print page (Preislistendruck / Druckvorgaben).
QWidget* CreatePrintPage(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent);
// The sticker print page (Aufkleber).
QWidget* CreateStickerPage(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent);
// The formula-tool calculation variant.
TFrameKalkulationTemplate* CreateFormelToolFrame(TVyn6ViewerIni& aIni, Tvyn6Dataobject& aRoot,
                                                 const CalculationDocumentSettings& aSettings,
                                                 QWidget* aParent);

// --- commands ---
// Prints the shown page through the print page ("Druck", "Drucken").
void PrintPage(QWidget* aOwner, TVyn6DesiSeite& aPage);
// The print page's print button ("Druck" on the print page).
void PrintFromPrintPage(QWidget* aOwner);
// The technical drawing window of a page ("Bild").
void ShowTechnicalDrawing(QWidget* aOwner, int aBildId);
// RM2 export with list prices or calculated prices ("Export Standardformat 6.x").
void ExportRm2(QWidget* aOwner, bool aCalculatedPrices, int aExportVersion);
// The edition's print order ("prof. Druck") and the cloud export ("Cloud").
void PrintOrder(QWidget* aOwner);
void CloudExport(QWidget* aOwner);
// RM2 import and the removal of imported data.
void ImportRm2(QWidget* aOwner);
void RemoveImportedData(QWidget* aOwner);
// The formula tool's export and import of a formula file (".cft"), and the
// reload of its store after a backup was put back.
void ExportFormulas(QWidget* aOwner, const QString& aFileName);
void ImportFormulas(QWidget* aOwner, const QString& aFileName);
// Copies the optician's data and order parameters of the settings into
// the document's reserved variables (silent until it exists).
void CopyOptikerDataToReservedVariables(PriceListDocument& aDocument, TVyn6ViewerIni& aIni);
// Hands the settings key "HkkbParameterAusblenden" to the formula tool
// (silent until it exists).
void SetFormelToolHkkbAusblenden(bool aValue);
// The lens selection recalculates its prices (after a page switch to it and
// after a change of the price kind); silent until it exists.
void LensSelectionCalcAll(QWidget* aLensSelectionPage);
// The start page and the print page take the current language; silent
// until they exist.
void PagesSetLanguage(QWidget* aStartPage, QWidget* aPrintPage);
// The formula-tool variant's list layouts: loaded at the end of the set-up,
// written when the window closes; silent until it exists.
void FormelToolLoadIni(TFrameKalkulationTemplate* aFrame);
void FormelToolSaveIni(TFrameKalkulationTemplate* aFrame);
// The formula tool's assignment of every lens and coating to the standard
// formula with the imported selling price taken one to one.
void AssignStandardFormulaWithImportedPrices(QWidget* aOwner);

} // namespace PendingCommands
