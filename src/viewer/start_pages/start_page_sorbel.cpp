/*
 * Builds a four-section start page with no video page and no logo. Every text label and link is
 * first created with empty text. SetLanguageValues then fills them, choosing French strings when
 * the global active language is French and German strings otherwise. The constructor ends with
 * SetLanguageValues, and the main window calls it again at every language change, so all of the
 * wording is kept in that one method. The links report StartWizard, OpenCalculation,
 * OpenPricePages and OpenPrintPage through the base frame's RunCommand.
 */
#include "viewer/start_pages/start_page_sorbel.h"

#include "base/texts/language_types.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrameUebersichtSorbel::TFrameUebersichtSorbel(TVyn6ViewerIni& aIni,
                                               const EditionSwitches& aSwitches, QWidget* aParent)
    : StartPageFrame(aIni, aSwitches, aParent)
{
    setObjectName(QStringLiteral("FrameUebersichtSorbel"));
    // These captions are only the starting text; SetLanguageValues overwrites all four buttons.
    // The arguments false, 258, false mean no video page (TsVideohilfe stays nullptr), a 258-pixel
    // panel and no logo.
    BuildSections({QStringLiteral("Allgemeine Infos ansehen"), QStringLiteral("Preise kalkulieren"),
                   QStringLiteral("Preisseiten anschauen"), QStringLiteral("Preisseiten drucken")},
                  false, 258, false);

    // Created empty; the text is set in SetLanguageValues.
    LabTInfo01 = AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabTInfo01"), QString());
    LabTInfo02 = AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabTInfo02"), QString());

    LabTPreiseBerechnen01 =
        AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabTPreiseBerechnen01"), QString());
    // The wizard sentence in one row, 10 pixels between the parts.
    auto* lRow = new QWidget(TsUebersichtPreiseKalkulieren);
    // This row is built by hand instead of with AddSentenceWithLink because it uses a uniform
    // 10-pixel spacing between all three parts.
    auto* lRowLayout = new QHBoxLayout(lRow);
    lRowLayout->setContentsMargins(0, 0, 0, 0);
    lRowLayout->setSpacing(10);
    LabTPreiseBerechnen02a = new QLabel(lRow);
    // Unlike the other widgets, this label's object name does not follow its field name, so a
    // lookup by name must use calculatePricesLeadLabel.
    LabTPreiseBerechnen02a->setObjectName(QStringLiteral("calculatePricesLeadLabel"));
    LabTPreiseBerechnen02b = MakeLink(QStringLiteral("LabTPreiseBerechnen02b"), QString(),
                                      StartPageCommand::StartWizard);
    // MakeLink parents the link to the frame, so it is moved into the row before it is laid out.
    LabTPreiseBerechnen02b->setParent(lRow);
    // The closing part of the sentence has no object name.
    LabTPreiseBerechnen02c = new QLabel(lRow);
    lRowLayout->addWidget(LabTPreiseBerechnen02a);
    lRowLayout->addWidget(LabTPreiseBerechnen02b);
    lRowLayout->addWidget(LabTPreiseBerechnen02c);
    lRowLayout->addStretch(1);
    PageLayout(TsUebersichtPreiseKalkulieren)->addWidget(lRow);
    LabUebersichtPreisekalkulierenStarten = AddLink(
        TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtPreisekalkulierenStarten"),
        QString(), StartPageCommand::OpenCalculation);

    LabTPreiseAnschauen01 =
        AddText(TsPreisseitenAnschauen, QStringLiteral("LabTPreiseAnschauen01"), QString());
    LabTPreiseAnschauen03 = AddLink(TsPreisseitenAnschauen, QStringLiteral("LabTPreiseAnschauen03"),
                                    QString(), StartPageCommand::OpenPricePages);
    LabTPreisseiteDrucken01 =
        AddText(TsPreisseitenDrucken, QStringLiteral("LabTPreisseiteDrucken01"), QString());
    LabTPreisseiteDrucken03 =
        AddLink(TsPreisseitenDrucken, QStringLiteral("LabTPreisseiteDrucken03"), QString(),
                StartPageCommand::OpenPrintPage);
    // This runs last because SetLanguageValues dereferences every label and button field without a
    // null check. All of them must exist first.
    SetLanguageValues();
}

void TFrameUebersichtSorbel::SetLanguageValues()
{
    // Any language other than French, including German, gives the German texts.
    const bool lFr = GlobalActiveLanguage == kvLtFr;
    // T returns one of two null-terminated UTF-16 literals as a QString, so each call site keeps
    // the German and French versions side by side.
    auto T = [lFr](const char16_t* aDe, const char16_t* aFr) {
        return lFr ? QString::fromUtf16(aFr) : QString::fromUtf16(aDe);
    };
    // The section buttons are reset as well, because the captions passed to BuildSections are
    // German only.
    BtnUebersichtAllgemeineInfos->setText(
        T(u"Allgemeine Infos ansehen", u"Informations générales"));
    BtnUebersichtPreiseKalkulieren->setText(T(u"Preise kalkulieren", u"Calculer les prix"));
    BtnUebersichtPreisseiten->setText(T(u"Preisseiten anschauen", u"Voir les pages de prix"));
    BtnUebersichtPreisseitenDrucken->setText(
        T(u"Preisseiten drucken", u"Imprimer les pages de prix"));
    LabTInfo01->setText(T(u"Willkommen zur elektronischen Preisliste von Sorbel.",
                          u"Bienvenue dans la liste de prix électronique de Sorbel."));
    LabTInfo02->setText(
        T(u"Bei Fragen hilft Ihnen unsere Hotline in der Schweiz gerne weiter: +41 00 000 00 00",
          u"Pour toute question, notre hotline en Suisse est à votre disposition : "
          u"+41 00 000 00 00"));
    LabTPreiseBerechnen01->setText(
        T(u"In der Kalkulation legen Sie fest, wie aus den Einkaufspreisen Ihre "
          u"Verkaufspreise werden.",
          u"Dans le calcul, vous définissez comment vos prix de vente sont "
          u"établis à partir des prix d'achat."));
    LabTPreiseBerechnen02a->setText(
        T(u"Wenn Sie zum ersten Mal Preise kalkulieren, klicken Sie bitte ",
          u"Si vous calculez des prix pour la première fois, veuillez cliquer "));
    // Only the word in the middle of the sentence is the clickable link that starts the wizard.
    LabTPreiseBerechnen02b->setText(T(u"hier", u"ici"));
    LabTPreiseBerechnen02c->setText(
        T(u"um den Kalkulations-Assistenten zu starten.", u"pour démarrer l'assistant de calcul."));
    LabUebersichtPreisekalkulierenStarten->setText(
        T(u"Klicken Sie hier, um direkt zur Kalkulation zu gelangen ",
          u"Cliquez ici pour accéder directement au calcul "));
    LabTPreiseAnschauen01->setText(
        T(u"Auf den Preisseiten sehen Sie alle Gläser und Beschichtungen mit ihren "
          u"Preisen.",
          u"Les pages de prix montrent tous les verres et traitements avec leurs "
          u"prix."));
    LabTPreiseAnschauen03->setText(
        T(u"(Klicken Sie hier, um direkt zu den Preislistenseiten zu gelangen)",
          u"(Cliquez ici pour accéder directement aux pages de prix)"));
    LabTPreisseiteDrucken01->setText(T(u"Wählen Sie die Seiten, die Sie drucken möchten.",
                                       u"Choisissez les pages que vous souhaitez imprimer."));
    LabTPreisseiteDrucken03->setText(
        T(u"(Klicken Sie hier, um direkt zum Preislistendruck zu gelangen)",
          u"(Cliquez ici pour accéder directement à l'impression)"));
}
