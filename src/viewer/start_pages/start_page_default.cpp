/*
 * TFrameUebersicht's public constructor and TFrameUebersichtNuvik both delegate to the protected
 * constructor, which varies only by aNuvik. That flag decides the object name, the logo text, the
 * fifth section caption, the introduction, the first spacing number of the wizard sentence and
 * whether the hidden professional-print link exists. Five pages are filled through the base
 * helpers: plain text via AddText, and clickable labels tied to StartPageCommand values via
 * AddLink, MakeLink and AddSentenceWithLink.
 */
#include "viewer/start_pages/start_page_default.h"

#include <QStringList>

TFrameUebersicht::TFrameUebersicht(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                                   QWidget* aParent)
    : TFrameUebersicht(aIni, aSwitches, aParent, false)
{
}

TFrameUebersicht::TFrameUebersicht(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                                   QWidget* aParent, bool aNuvik)
    : StartPageFrame(aIni, aSwitches, aParent)
{
    setObjectName(aNuvik ? QStringLiteral("FrameUebersichtNuvik")
                         : QStringLiteral("FrameUebersicht"));
    // The Nuvik frame passes an empty fifth caption, which leaves its video page without a section
    // button.
    BuildSections({QStringLiteral("Allgemeine Infos ansehen"), QStringLiteral("Preise kalkulieren"),
                   QStringLiteral("Preisseiten anschauen"), QStringLiteral("Preisseiten drucken"),
                   aNuvik ? QString() : QStringLiteral("Videohilfe anschauen")},
                  true, 241);
    // The default frame sets an empty logo text, while the Nuvik frame shows its name.
    if (ImageLogo != nullptr)
        ImageLogo->setText(aNuvik ? QStringLiteral("NUVIK") : QString());

    // General information with the three ways into the program.
    const QString lIntro =
        !aNuvik && aSwitches.Parcelo
            ? QStringLiteral(
                "Willkommen zur elektronischen Preisliste von Parcelo. Hier finden Sie alle "
                "Gläser und Beschichtungen mit ihren Preisen, können Ihre Verkaufspreise "
                "kalkulieren und die Preisseiten drucken.")
            : QStringLiteral(
                "Willkommen zur elektronischen Preisliste. Hier finden Sie alle Gläser und "
                "Beschichtungen mit ihren Preisen, können Ihre Verkaufspreise kalkulieren "
                "und die Preisseiten drucken.");
    LabUebersichtEinleitung =
        AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabUebersichtEinleitung"), lIntro);
    AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabUebersichtAllgemeineInfosBereiche"),
            QStringLiteral("Das Programm besteht aus diesen Bereichen:"));
    // These three links run the same commands as the direct links on the later pages.
    LabUebersichtAllgemeineInfosPreislistenseiten =
        AddLink(TsUebersichtAllgemeineInfos,
                QStringLiteral("LabUebersichtAllgemeineInfosPreislistenseiten"),
                QStringLiteral("· Preislistenseiten"), StartPageCommand::OpenPricePages);
    LabUebersichtAllgemeineInfosKalkulation = AddLink(
        TsUebersichtAllgemeineInfos, QStringLiteral("LabUebersichtAllgemeineInfosKalkulation"),
        QStringLiteral("· Kalkulation"), StartPageCommand::OpenCalculation);
    LabUebersichtAllgemeineInfosDruck = AddLink(
        TsUebersichtAllgemeineInfos, QStringLiteral("LabUebersichtAllgemeineInfosDruck"),
        QStringLiteral("· Preisseitendruck / Druckvorgaben"), StartPageCommand::OpenPrintPage);

    // Calculating prices, with the wizard sentence kept on one line.
    AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtPreisekalkulieren01"),
            QStringLiteral("In der Kalkulation legen Sie fest, wie aus den Einkaufspreisen Ihre "
                           "Verkaufspreise werden."));
    // MakeLink only creates the label; AddSentenceWithLink then places it between the two sentence
    // parts.
    LabTWizardStarten = MakeLink(QStringLiteral("LabTWizardStarten"), QStringLiteral("hier"),
                                 StartPageCommand::StartWizard);
    // The two numbers differ between the frames only in the first: 4 for Nuvik, 10 otherwise.
    AddSentenceWithLink(TsUebersichtPreiseKalkulieren,
                        QStringLiteral("Wenn Sie zum ersten Mal Preise kalkulieren, klicken Sie"),
                        LabTWizardStarten,
                        QStringLiteral("um den Kalkulations-Assistenten zu starten."),
                        aNuvik ? 4 : 10, 4);
    LabUebersichtPreisekalkulierenStarten = AddLink(
        TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtPreisekalkulierenStarten"),
        QStringLiteral("(Klicken Sie hier, um direkt zur Kalkulation zu gelangen)"),
        StartPageCommand::OpenCalculation);

    // Looking at the price pages.
    AddText(TsPreisseitenAnschauen, QStringLiteral("LabUebersichtPreiseAnschauen01"),
            QStringLiteral(
                "Auf den Preislistenseiten sehen Sie die Seiten der Preisliste mit Einkaufs- "
                "oder kalkulierten Verkaufspreisen."));
    LabUebersichtPreiseAnschauenStarten = AddLink(
        TsPreisseitenAnschauen, QStringLiteral("LabUebersichtPreiseAnschauenStarten"),
        QStringLiteral("(Klicken Sie hier, um direkt zu den Preislistenseiten zu gelangen)"),
        StartPageCommand::OpenPricePages);

    // Printing.
    AddText(TsPreisseitenDrucken, QStringLiteral("LabUebersichtPreisSeitenDrucken01"),
            QStringLiteral("Unter Druckvorgaben wählen Sie die Seiten, die Sie drucken möchten."));
    LabUebersichtPreisSeitenDruckenStarten =
        AddLink(TsPreisseitenDrucken, QStringLiteral("LabUebersichtPreisSeitenDruckenStarten"),
                QStringLiteral("(Klicken Sie hier, um direkt zum Preislistendruck zu gelangen)"),
                StartPageCommand::OpenPrintPage);
    // The Nuvik frame leaves this pointer null, so code that uses it must check for null.
    if (!aNuvik) {
        // No edition of this frame has professional print: an empty caption
        // can be neither seen nor clicked.
        LabUebersichtPreisSeitenPremiumDruckStarten = AddLink(
            TsPreisseitenDrucken, QStringLiteral("LabUebersichtPreisSeitenPremiumDruckStarten"),
            QString(), StartPageCommand::ProfessionalPrint);
        LabUebersichtPreisSeitenPremiumDruckStarten->hide();
    }

    // Video help.
    AddText(TsVideohilfe, QStringLiteral("LabUebersichtVideohilfe01"),
            QStringLiteral("Kurze Videos zeigen Ihnen die wichtigsten Schritte im Programm."));
    // This link is built for both frames, so the Nuvik frame's video page still has its link.
    LabUebersichtVideoHilfeStarten =
        AddLink(TsVideohilfe, QStringLiteral("LabUebersichtVideoHilfeStarten"),
                QStringLiteral("(Klicken Sie hier, um die Videohilfe zu starten)"),
                StartPageCommand::VideoHelp);
}

// The body is empty: every Nuvik difference comes from passing true to the protected constructor.
TFrameUebersichtNuvik::TFrameUebersichtNuvik(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                                             QWidget* aParent)
    : TFrameUebersicht(aIni, aSwitches, aParent, true)
{
}
