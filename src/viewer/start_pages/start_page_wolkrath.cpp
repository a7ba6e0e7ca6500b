/*
 * Builds one edition's start page with four sections (start information, calculation, price pages,
 * printing), fitted at creation to the country switches. CH, AT and the remaining case differ in
 * the welcome text, spacing and which notes and buttons show. Most widgets are made in every case
 * and only hidden, so their members are set after construction. LabUvpHinweis is the exception: it
 * exists only under the DE switch. RunCommand stops the wizard while the old calculation module is
 * set and hands every other command to the base frame.
 */
#include "viewer/start_pages/start_page_wolkrath.h"

#include "base/controls/message_dialog.h"
#include "settings/viewer_ini.h"

#include <QPushButton>
#include <QVBoxLayout>

TFrameUebersichtWolkrath::TFrameUebersichtWolkrath(TVyn6ViewerIni& aIni,
                                                   const EditionSwitches& aSwitches,
                                                   QWidget* aParent)
    : StartPageFrame(aIni, aSwitches, aParent)
{
    setObjectName(QStringLiteral("FrameUebersichtWolkrath"));
    // The widgets below are placed on the section pages named by the Ts* members, so this call
    // runs before any of them.
    BuildSections({QStringLiteral("Startinformationen erhalten"),
                   QStringLiteral("Verkaufspreise kalkulieren"), QStringLiteral("Preisseiten"),
                   QStringLiteral("Preisseiten drucken")},
                  false, 241);
    // The logo is only labelled when the frame has one; a null ImageLogo is skipped.
    if (ImageLogo != nullptr)
        ImageLogo->setText(QStringLiteral("Wolkrath"));
    // Read once; neither switch set means the page takes its non-CH, non-AT texts (for example the
    // German hotline below).
    const bool lCh = aSwitches.WolkrathCh;
    const bool lAt = aSwitches.WolkrathAt;

    // Start information.
    if (lCh) {
        // The CH welcome carries no hotline line.
        AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabTWillkommen"),
                QStringLiteral("Willkommen zur elektronischen Preisliste von Wolkrath."));
    } else {
        // AT gets its own hotline line; any other non-CH edition gets the German one.
        const QString lHotline = lAt ? QStringLiteral("Hotline Österreich: +43 1 000 00 00")
                                     : QStringLiteral("Hotline Deutschland: +49 30 000 00 00");
        // The hotline stands on its own line after a CRLF, below the welcome sentence.
        AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabTWillkommen"),
                QStringLiteral(
                    "Willkommen zur elektronischen Preisliste von Wolkrath. Bei Fragen hilft "
                    "Ihnen unsere Hotline gerne weiter.\r\n")
                    + lHotline);
    }
    // Only under the DE switch is LabUvpHinweis created; in every other edition it stays nullptr,
    // so code using it must test for null.
    if (aSwitches.WolkrathDe)
        LabUvpHinweis =
            AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabUvpHinweis"),
                    QStringLiteral("Die Preisseiten zeigen auf Wunsch die unverbindlichen "
                                   "Preisempfehlungen von Wolkrath."));
    LabNeueGlaeserHinweis =
        AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabNeueGlaeserHinweis"),
                QStringLiteral("Neue Gläser erhalten ihre Verkaufspreise aus Ihrer "
                               "Kalkulation."));
    // Always created but hidden in CH, so the member is never null after construction.
    LabNeueGlaeserHinweis->setVisible(!lCh);

    // Calculation: the labels and buttons stacked (compact in CH).
    QVBoxLayout* lCalc = PageLayout(TsUebersichtPreiseKalkulieren);
    // Example: CH stacks the calculation texts and buttons 4 pixels apart, every other edition 10.
    lCalc->setSpacing(lCh ? 4 : 10);
    AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtPreisekalkulieren01"),
            QStringLiteral("In der Kalkulation legen Sie fest, wie aus den Einkaufspreisen Ihre "
                           "Verkaufspreise werden."));
    // The VAT note exists only in AT; it sits between the first text and the calculation button.
    if (lAt)
        AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtPreisekalkulierenAt"),
                QStringLiteral(
                    "Die Preise verstehen sich inklusive der österreichischen Mehrwertsteuer."));
    // Each button carries its StartPageCommand; a StartWizard click can still be refused in
    // RunCommand.
    BtnKalkulation2 = AddButton(TsUebersichtPreiseKalkulieren, QStringLiteral("BtnKalkulation2"),
                                QStringLiteral("Kalkulation"), StartPageCommand::OpenCalculation);
    BtnKalkulationsassistent =
        AddButton(TsUebersichtPreiseKalkulieren, QStringLiteral("BtnKalkulationsassistent"),
                  QStringLiteral("Kalkulations-Assistent"), StartPageCommand::StartWizard);
    AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtDaten"),
            QStringLiteral("Ihre Kalkulation können Sie auf einen anderen Rechner übertragen."));
    BtnDatenImportieren =
        AddButton(TsUebersichtPreiseKalkulieren, QStringLiteral("BtnDatenImportieren"),
                  QStringLiteral("Daten importieren"), StartPageCommand::ImportData);
    // CH keeps data export but hides data import.
    BtnDatenImportieren->setVisible(!lCh);
    BtnDatenExportieren =
        AddButton(TsUebersichtPreiseKalkulieren, QStringLiteral("BtnDatenExportieren"),
                  QStringLiteral("Daten exportieren"), StartPageCommand::ExportData);

    // Price pages.
    AddText(TsPreisseitenAnschauen, QStringLiteral("LabTPreisseitenAnschauen2"),
            QStringLiteral(
                "Auf den Preisseiten sehen Sie alle Gläser und Beschichtungen mit ihren Preisen."));
    BtnPreisseiten2 =
        AddButton(TsPreisseitenAnschauen, QStringLiteral("BtnPreisseiten2"),
                  QStringLiteral("Preislistenseiten"), StartPageCommand::OpenPricePages);

    // Printing: self print and professional print.
    AddText(TsPreisseitenDrucken, QStringLiteral("LabUebersichtPreisSeitenDrucken02"),
            QStringLiteral("Drucken Sie Ihre Preisseiten selbst aus."));
    // Self print stays in every edition; only the professional print part below depends on the
    // country.
    BtnPreisseitenDrucken =
        AddButton(TsPreisseitenDrucken, QStringLiteral("BtnPreisseitenDrucken"),
                  QStringLiteral("Preisseiten Selbstdruck"), StartPageCommand::OpenPrintPage);
    LabTProfessionellerDruck =
        AddText(TsPreisseitenDrucken, QStringLiteral("LabTProfessionellerDruck"),
                QStringLiteral("Professioneller Druck"));
    LabProfessionellerDruckText =
        AddText(TsPreisseitenDrucken, QStringLiteral("LabProfessionellerDruckText"),
                QStringLiteral("Oder lassen Sie Ihre Preisliste von Wolkrath "
                               "professionell drucken."));
    LabProfessionellerDruckHinweis =
        AddText(TsPreisseitenDrucken, QStringLiteral("LabProfessionellerDruckHinweis"),
                QStringLiteral("Ihre Kunden- und Bestelldaten werden mit dem "
                               "Auftrag übertragen."));
    BtnPreisseitenProfessionellerDruck = AddButton(
        TsPreisseitenDrucken, QStringLiteral("BtnPreisseitenProfessionellerDruck"),
        QStringLiteral("Professioneller Preisseitendruck"), StartPageCommand::ProfessionalPrint);
    // AT: no professional print section; CH: no professional print button.
    for (QWidget* lWidget : {static_cast<QWidget*>(LabTProfessionellerDruck),
                             static_cast<QWidget*>(LabProfessionellerDruckText),
                             static_cast<QWidget*>(LabProfessionellerDruckHinweis)})
        lWidget->setVisible(!lAt);
    // The three professional print texts follow only the AT switch, but the button follows both.
    // Example: CH with AT off shows the texts without the button; AT hides the texts and the
    // button.
    BtnPreisseitenProfessionellerDruck->setVisible(!lAt && !lCh);
}

// Only StartWizard is ever intercepted; every other command reaches StartPageFrame::RunCommand
// unchanged.
void TFrameUebersichtWolkrath::RunCommand(StartPageCommand aCommand)
{
    // The setting is read at each click, so switching the old module off in the configuration
    // takes effect without rebuilding the page.
    if (aCommand == StartPageCommand::StartWizard
        && fIni.GetVorgabe_AltesKalkulationsmodulVerwenden()) {
        InfoMessageBox(
            this, QStringLiteral("Sie haben in der Konfiguration das alte Kalkulationsverfahren "
                                 "aktiviert.\r\nDer Kalkulationsassistent kann aus diesem Grund "
                                 "nicht gestartet werden."));
        // Returning here skips the base call, so the wizard does not start.
        return;
    }
    StartPageFrame::RunCommand(aCommand);
}
