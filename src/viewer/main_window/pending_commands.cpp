/*
 * Supplies the main window's pages and commands that this build does not provide. Page functions
 * build a widget under aParent that only shows NotAvailableMessage for their caption, and command
 * functions show that message in an info box owned by aOwner. CreateFormelToolFrame still builds a
 * real TFrameKalkulationTemplate, so callers get the type they expect, but it puts the message on
 * PanelKalkBase and hides PanelUebernehmenVerwerfen. Document and settings arguments are accepted
 * but not read.
 */
#include "viewer/main_window/pending_commands.h"

#include "base/controls/message_dialog.h"
#include "calculation/calculation_page.h"

#include <QLabel>
#include <QVBoxLayout>

// The command's caption appears in double quotes inside one fixed English sentence.
QString NotAvailableMessage(const QString& aCommand)
{
    return QStringLiteral("\"%1\" is not available in this version of the program.").arg(aCommand);
}

namespace {

// The page, layout and label are parented to aParent, which owns and deletes them.
QWidget* Placeholder(const QString& aCaption, QWidget* aParent)
{
    auto* lPage = new QWidget(aParent);
    auto* lLayout = new QVBoxLayout(lPage);
    auto* lLabel = new QLabel(NotAvailableMessage(aCaption), lPage);
    // This object name lets the script runner's name lookup find the message on any of these
    // pages.
    lLabel->setObjectName(QStringLiteral("LabNotAvailable"));
    lLabel->setAlignment(Qt::AlignCenter);
    // Word wrap keeps a long caption inside a narrow page.
    lLabel->setWordWrap(true);
    lLayout->addWidget(lLabel);
    return lPage;
}

// The message goes to an info box whose owner is aOwner.
void Say(QWidget* aOwner, const QString& aCommand)
{
    InfoMessageBox(aOwner, NotAvailableMessage(aCommand));
}

} // namespace

namespace PendingCommands {

QWidget* CreateStartPage(PriceListDocument&, TVyn6ViewerIni&, QWidget* aParent)
{
    return Placeholder(QStringLiteral("Übersicht"), aParent);
}

QWidget* CreateCustomerDataPage(PriceListDocument&, TVyn6ViewerIni&, QWidget* aParent)
{
    return Placeholder(QStringLiteral("Kundendaten eingeben"), aParent);
}

QWidget* CreateLensSelectionPage(PriceListDocument&, TVyn6ViewerIni&, QWidget* aParent)
{
    return Placeholder(QStringLiteral("Glasauswahl"), aParent);
}

QWidget* CreatePrintPage(PriceListDocument&, TVyn6ViewerIni&, QWidget* aParent)
{
    return Placeholder(QStringLiteral("Preislistendruck / Druckvorgaben"), aParent);
}

QWidget* CreateStickerPage(PriceListDocument&, TVyn6ViewerIni&, QWidget* aParent)
{
    return Placeholder(QStringLiteral("Aufkleber"), aParent);
}

// The settings argument is not read; aIni and aRoot only go to the frame's constructor.
TFrameKalkulationTemplate* CreateFormelToolFrame(TVyn6ViewerIni& aIni, Tvyn6Dataobject& aRoot,
                                                 const CalculationDocumentSettings&,
                                                 QWidget* aParent)
{
    // The page's frame with nothing to calculate: its inputs never change.
    auto* lFrame = new TFrameKalkulationTemplate(aIni, aRoot, aParent);
    // This name lets scripts tell this variant's frame apart.
    lFrame->setObjectName(QStringLiteral("FrameKalkulationFormelTool"));
    auto* lLabel =
        new QLabel(NotAvailableMessage(QStringLiteral("Formeltool")), lFrame->PanelKalkBase);
    lLabel->setObjectName(QStringLiteral("LabNotAvailable"));
    // The label gets a fixed position and size on the panel instead of being added to a layout.
    lLabel->setGeometry(20, 20, 600, 40);
    // With nothing to calculate, PanelUebernehmenVerwerfen is hidden.
    lFrame->PanelUebernehmenVerwerfen->hide();
    return lFrame;
}

void PrintPage(QWidget* aOwner, TVyn6DesiSeite&)
{
    Say(aOwner, QStringLiteral("Drucken"));
}

void PrintFromPrintPage(QWidget* aOwner)
{
    Say(aOwner, QStringLiteral("Druck"));
}

void ShowTechnicalDrawing(QWidget* aOwner, int)
{
    Say(aOwner, QStringLiteral("technische Zeichnung"));
}

void ExportRm2(QWidget* aOwner, bool aCalculatedPrices, int)
{
    // The caption depends only on the price kind; the export version is not read.
    Say(aOwner,
        aCalculatedPrices ? QStringLiteral("kalkulierte Preise") : QStringLiteral("Listenpreise"));
}

void PrintOrder(QWidget* aOwner)
{
    Say(aOwner, QStringLiteral("prof. Druck"));
}

void CloudExport(QWidget* aOwner)
{
    Say(aOwner, QStringLiteral("Cloud"));
}

void ImportRm2(QWidget* aOwner)
{
    Say(aOwner, QStringLiteral("Import Standardformat 6.x"));
}

void RemoveImportedData(QWidget* aOwner)
{
    Say(aOwner, QStringLiteral("Importierte Daten entfernen"));
}

void ExportFormulas(QWidget* aOwner, const QString&)
{
    Say(aOwner, QStringLiteral("Formeln exportieren"));
}

void ImportFormulas(QWidget* aOwner, const QString&)
{
    Say(aOwner, QStringLiteral("Formeln importieren"));
}

void CopyOptikerDataToReservedVariables(PriceListDocument&, TVyn6ViewerIni&)
{
}

void SetFormelToolHkkbAusblenden(bool)
{
}

void LensSelectionCalcAll(QWidget*)
{
}

void PagesSetLanguage(QWidget*, QWidget*)
{
}

void FormelToolLoadIni(TFrameKalkulationTemplate*)
{
}

void FormelToolSaveIni(TFrameKalkulationTemplate*)
{
}

void AssignStandardFormulaWithImportedPrices(QWidget* aOwner)
{
    Say(aOwner, QStringLiteral("UseImportedSellingPrice"));
}

} // namespace PendingCommands
