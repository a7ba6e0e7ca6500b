/*
 * CommandButtonStartPage builds a four-section page with a logo and no video page. Each section
 * holds texts from the viewer text table and buttons that report commands. Subclasses pass three
 * texts of their own and an optional widget placed after the welcome text. TFrameUebersichtTandrel
 * adds a price-recommendation panel and a checkbox bound to the ini's start-page setting. The
 * panel is shown only for one edition switch and only while no choice is stored in the ini. Each
 * panel choice writes a timestamped record to the ini and hides the panel. The second choice also
 * asks for confirmation, runs an optional assigner callback and opens the calculation.
 */
#include "viewer/start_pages/start_page_tandrel.h"

#include "base/controls/message_dialog.h"
#include "settings/viewer_ini.h"
#include "settings/viewer_texts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

using VT = TkvLanguageItems_Vyn6Viewer;

// Builds nothing itself; the subclass constructor must call BuildCommandPages.
CommandButtonStartPage::CommandButtonStartPage(TVyn6ViewerIni& aIni,
                                               const EditionSwitches& aSwitches, QWidget* aParent)
    : StartPageFrame(aIni, aSwitches, aParent)
{
}

void CommandButtonStartPage::BuildCommandPages(const QString& aWelcome, const QString& aCalculation,
                                               const QString& aPrint, QWidget* aBetween)
{
    // The captions are read from the viewer text table at build time; SetLanguageValues sets them
    // again later. With aLogo left at its default, the panel gets a logo label.
    BuildSections({ViewerText(VT::vyn6Vl_TdsUeb_BtnUebersichtAllgemeineInfos),
                   ViewerText(VT::vyn6Vl_TdsUeb_BtnUebersichtPreiseKalkulieren),
                   ViewerText(VT::vyn6Vl_TdsUeb_BtnUebersichtPreisseiten),
                   ViewerText(VT::vyn6Vl_TdsUeb_BtnUebersichtPreisseitenDrucken)},
                  false, 241);

    // Information: the welcome text, then the three buttons 10 pixels apart.
    LabTWillkommen =
        AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabTWillkommen"), aWelcome);
    if (aBetween != nullptr) {
        // aBetween is moved onto the information page and lands between the welcome text and the
        // "what next" text. A null widget simply leaves that slot out.
        aBetween->setParent(TsUebersichtAllgemeineInfos);
        PageLayout(TsUebersichtAllgemeineInfos)->addWidget(aBetween);
    }
    LabTWasAlsNaechstesErledigen =
        AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabTWasAlsNaechstesErledigen"),
                ViewerText(VT::vyn6Vl_TdsUeb_LabTWasAlsNaechstesErledigen));
    BtnPreislistenseiten1 = AddButton(
        TsUebersichtAllgemeineInfos, QStringLiteral("BtnPreislistenseiten1"),
        ViewerText(VT::vyn6Vl_TdsUeb_BtnPreislistenseiten1), StartPageCommand::OpenPricePages);
    BtnKalkulation1 =
        AddButton(TsUebersichtAllgemeineInfos, QStringLiteral("BtnKalkulation1"),
                  ViewerText(VT::vyn6Vl_TdsUeb_BtnKalkulation1), StartPageCommand::OpenCalculation);
    BtnPreislistendruck1 = AddButton(
        TsUebersichtAllgemeineInfos, QStringLiteral("BtnPreislistendruck1"),
        ViewerText(VT::vyn6Vl_TdsUeb_BtnPreislistendruck1), StartPageCommand::OpenPrintPage);
    LabTUebersichtInfo = AddText(TsUebersichtAllgemeineInfos, QStringLiteral("LabTUebersichtInfo"),
                                 ViewerText(VT::vyn6Vl_TdsUeb_LabTUebersichtInfo));

    // Calculation.
    LabTPreiseKalkulieren =
        AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabTPreiseKalkulieren"),
                ViewerText(VT::vyn6Vl_TdsUeb_LabTPreiseKalkulieren));
    // The result is not stored, so SetLanguageValues never updates this text. The same holds for
    // the fixed German texts added at 567, 573 and 583, and for the print text at 594.
    AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtPreisekalkulieren01"),
            aCalculation);
    BtnKalkulation2 =
        AddButton(TsUebersichtPreiseKalkulieren, QStringLiteral("BtnKalkulation2"),
                  ViewerText(VT::vyn6Vl_TdsUeb_BtnKalkulation2), StartPageCommand::OpenCalculation);
    AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtPreisekalkulieren05"),
            QStringLiteral(
                "Der Kalkulations-Assistent führt Sie Schritt für Schritt zu Ihren Formeln."));
    BtnKalkulationsassistent = AddButton(
        TsUebersichtPreiseKalkulieren, QStringLiteral("BtnKalkulationsassistent"),
        ViewerText(VT::vyn6Vl_TdsUeb_BtnKalkulationsassistent), StartPageCommand::StartWizard);
    AddText(TsUebersichtPreiseKalkulieren, QStringLiteral("LabUebersichtPreisekalkulieren06"),
            QStringLiteral("Formeln einer früheren Version können Sie übernehmen."));
    BtnFormelnImportieren = AddButton(
        TsUebersichtPreiseKalkulieren, QStringLiteral("BtnFormelnImportieren"),
        ViewerText(VT::vyn6Vl_TdsUeb_BtnFormelnImportieren), StartPageCommand::ImportFormulas);

    // Price pages.
    LabTPreisseitenAnschauen =
        AddText(TsPreisseitenAnschauen, QStringLiteral("LabTPreisseitenAnschauen"),
                ViewerText(VT::vyn6Vl_TdsUeb_LabTPreisseitenAnschauen));
    AddText(TsPreisseitenAnschauen, QStringLiteral("LabTPreisseitenAnschauen2"),
            QStringLiteral(
                "Auf den Preisseiten sehen Sie alle Gläser und Beschichtungen mit Einkaufs- oder "
                "Verkaufspreisen."));
    BtnPreisseiten2 =
        AddButton(TsPreisseitenAnschauen, QStringLiteral("BtnPreisseiten2"),
                  ViewerText(VT::vyn6Vl_TdsUeb_BtnPreisseiten2), StartPageCommand::OpenPricePages);

    // Printing.
    LabTPreisseitenDrucken = AddText(TsPreisseitenDrucken, QStringLiteral("LabTPreisseitenDrucken"),
                                     ViewerText(VT::vyn6Vl_TdsUeb_LabTPreisseitenDrucken));
    AddText(TsPreisseitenDrucken, QStringLiteral("LabUebersichtPreisSeitenDrucken02"), aPrint);
    BtnPreisseitenDrucken = AddButton(TsPreisseitenDrucken, QStringLiteral("BtnPreisseitenDrucken"),
                                      ViewerText(VT::vyn6Vl_TdsUeb_BtnPreisseitenDrucken),
                                      StartPageCommand::OpenPrintPage);
}

// fClock supplies the time for Stamp. Here it reads the current local date and time.
TFrameUebersichtTandrel::TFrameUebersichtTandrel(TVyn6ViewerIni& aIni,
                                                 const EditionSwitches& aSwitches, QWidget* aParent)
    : CommandButtonStartPage(aIni, aSwitches, aParent),
      fClock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("FrameUebersichtTandrel"));

    // The price-recommendation panel with its two choices.
    PanelAllgemeineInfosUvp = new QWidget(this);
    PanelAllgemeineInfosUvp->setObjectName(QStringLiteral("PanelAllgemeineInfosUvp"));
    auto* lUvpLayout = new QVBoxLayout(PanelAllgemeineInfosUvp);
    lUvpLayout->setContentsMargins(0, 10, 0, 10);
    lUvpLayout->setSpacing(10);
    // These panel texts and button captions are fixed German strings, so SetLanguageValues leaves
    // them as they are.
    lUvpLayout->addWidget(
        new QLabel(QStringLiteral("Ab sofort stellen wir Ihnen wieder unverbindliche "
                                  "Preisempfehlungen zur Verfügung."),
                   PanelAllgemeineInfosUvp));
    lUvpLayout->addWidget(new QLabel(QStringLiteral("Wählen Sie eine der folgenden Optionen"),
                                     PanelAllgemeineInfosUvp));
    BtnUvpBestehendeKalkulationBeibehalten = new QPushButton(
        QStringLiteral("Bestehende Kalkulation beibehalten"), PanelAllgemeineInfosUvp);
    BtnUvpBestehendeKalkulationBeibehalten->setObjectName(
        QStringLiteral("BtnUvpBestehendeKalkulationBeibehalten"));
    BtnUvpFuerAlleGlaeserundBeschichtungenVerwenden = new QPushButton(
        QStringLiteral("UVP für alle Gläser und Zuschläge verwenden"), PanelAllgemeineInfosUvp);
    BtnUvpFuerAlleGlaeserundBeschichtungenVerwenden->setObjectName(
        QStringLiteral("BtnUvpFuerAlleGlaeserundBeschichtungenVerwenden"));
    lUvpLayout->addWidget(BtnUvpBestehendeKalkulationBeibehalten, 0, Qt::AlignLeft);
    lUvpLayout->addWidget(BtnUvpFuerAlleGlaeserundBeschichtungenVerwenden, 0, Qt::AlignLeft);
    connect(BtnUvpBestehendeKalkulationBeibehalten, &QPushButton::clicked, this,
            &TFrameUebersichtTandrel::BtnUvpBestehendeKalkulationBeibehaltenClick);
    connect(BtnUvpFuerAlleGlaeserundBeschichtungenVerwenden, &QPushButton::clicked, this,
            &TFrameUebersichtTandrel::BtnUvpFuerAlleGlaeserundBeschichtungenVerwendenClick);

    BuildCommandPages(
        QStringLiteral(
            "Willkommen bei Kalvo, der Kalkulationssoftware von Tandrel. Hier finden Sie die "
            "Preisseiten aller Tandrel-Gläser, kalkulieren Ihre Verkaufspreise und drucken "
            "Ihre Preisliste."),
        QStringLiteral(
            "In der Kalkulation legen Sie fest, wie aus den Einkaufspreisen Ihre Verkaufspreise "
            "werden."),
        QStringLiteral(
            "Wählen Sie die Seiten, die Sie drucken möchten, oder bestellen Sie professionell "
            "gedruckte Preisseiten."),
        PanelAllgemeineInfosUvp);

    // Added after BuildCommandPages, so the checkbox is the last item on the information page. Its
    // text stays empty until SetLanguageValues runs.
    ChkUebersichtDieseSeiteBeiJedemStartZeigen = new QCheckBox(TsUebersichtAllgemeineInfos);
    ChkUebersichtDieseSeiteBeiJedemStartZeigen->setObjectName(
        QStringLiteral("ChkUebersichtDieseSeiteBeiJedemStartZeigen"));
    PageLayout(TsUebersichtAllgemeineInfos)->addWidget(ChkUebersichtDieseSeiteBeiJedemStartZeigen);
    // The starting state comes from the ini. The connection below uses clicked, which Qt emits
    // only for user interaction and not for setChecked, so this line does not write back to the
    // ini.
    ChkUebersichtDieseSeiteBeiJedemStartZeigen->setChecked(
        fIni.GetVorgabe_UebersichtIstStartseite());
    connect(ChkUebersichtDieseSeiteBeiJedemStartZeigen, &QCheckBox::clicked, this,
            &TFrameUebersichtTandrel::ChkUebersichtDieseSeiteBeiJedemStartZeigenClick);

    // The panel stays hidden once either choice has stored a record. Frames built after that, for
    // example at the next start, keep it hidden.
    PanelAllgemeineInfosUvp->setVisible(aSwitches.TandrelDeAt()
                                        && fIni.GetUvpHinweisButtonauswahl().isEmpty());
    // BuildSections was given a logo here, so the check passes. The text becomes the logo's
    // content, and eventFilter positions it at the next panel resize.
    if (ImageLogo != nullptr)
        ImageLogo->setText(QStringLiteral("Tandrel"));
    SetLanguageValues();
}

// Re-reads the text of every stored widget from the viewer text table. Unstored texts and the
// recommendation panel keep the text they were built with.
void TFrameUebersichtTandrel::SetLanguageValues()
{
    BtnUebersichtAllgemeineInfos->setText(
        ViewerText(VT::vyn6Vl_TdsUeb_BtnUebersichtAllgemeineInfos));
    BtnUebersichtPreiseKalkulieren->setText(
        ViewerText(VT::vyn6Vl_TdsUeb_BtnUebersichtPreiseKalkulieren));
    BtnUebersichtPreisseiten->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnUebersichtPreisseiten));
    BtnUebersichtPreisseitenDrucken->setText(
        ViewerText(VT::vyn6Vl_TdsUeb_BtnUebersichtPreisseitenDrucken));
    LabTWasAlsNaechstesErledigen->setText(
        ViewerText(VT::vyn6Vl_TdsUeb_LabTWasAlsNaechstesErledigen));
    LabTUebersichtInfo->setText(ViewerText(VT::vyn6Vl_TdsUeb_LabTUebersichtInfo));
    ChkUebersichtDieseSeiteBeiJedemStartZeigen->setText(
        ViewerText(VT::vyn6Vl_TdsUeb_ChkUebersichtDieseSeiteBeiJedemStartZeigen));
    BtnPreislistenseiten1->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnPreislistenseiten1));
    BtnKalkulation1->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnKalkulation1));
    BtnPreislistendruck1->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnPreislistendruck1));
    LabTPreiseKalkulieren->setText(ViewerText(VT::vyn6Vl_TdsUeb_LabTPreiseKalkulieren));
    BtnKalkulation2->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnKalkulation2));
    BtnKalkulationsassistent->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnKalkulationsassistent));
    BtnFormelnImportieren->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnFormelnImportieren));
    LabTPreisseitenAnschauen->setText(ViewerText(VT::vyn6Vl_TdsUeb_LabTPreisseitenAnschauen));
    BtnPreisseiten2->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnPreisseiten2));
    LabTPreisseitenDrucken->setText(ViewerText(VT::vyn6Vl_TdsUeb_LabTPreisseitenDrucken));
    BtnPreisseitenDrucken->setText(ViewerText(VT::vyn6Vl_TdsUeb_BtnPreisseitenDrucken));
}

QString TFrameUebersichtTandrel::Stamp() const
{
    // Produces 14 digits giving year, month, day, hour, minute and second. It is used as the
    // prefix of the stored choice record.
    return fClock().toString(QStringLiteral("yyyyMMddhhmmss"));
}

void TFrameUebersichtTandrel::ChkUebersichtDieseSeiteBeiJedemStartZeigenClick()
{
    // Writes the state to the ini on every user click, so the setting changes without any separate
    // save step.
    fIni.SetVorgabe_UebersichtIstStartseite(
        ChkUebersichtDieseSeiteBeiJedemStartZeigen->isChecked());
}

void TFrameUebersichtTandrel::BtnUvpBestehendeKalkulationBeibehaltenClick()
{
    // Stores the record as the stamp followed by " - 1 - " and the choice text. Because the record
    // is non-empty from now on, later frames no longer show the panel.
    fIni.SetUvpHinweisButtonauswahl(Stamp()
                                    + QStringLiteral(" - 1 - Bestehende Kalkulation beibehalten"));
    InfoMessageBox(this, QStringLiteral("Die Kalkulation wurde nicht geändert"));
    PanelAllgemeineInfosUvp->hide();
}

void TFrameUebersichtTandrel::BtnUvpFuerAlleGlaeserundBeschichtungenVerwendenClick()
{
    // The choice is stored before the question. Answering anything but Yes returns with the record
    // already kept and the panel still visible for now.
    fIni.SetUvpHinweisButtonauswahl(
        Stamp() + QStringLiteral(" - 2 - UVP für alle Gläser und Zuschläge verwenden"));
    if (YesNoMessageBox(this,
                        QStringLiteral("Wollen Sie wirklich die UVP als Preis für alle Gläser und "
                                       "Zuschläge verwenden?"))
        != kvMrYes)
        return;
    // The assigner is an optional callback. When it is empty, nothing is assigned, but the success
    // message still appears.
    if (fUvpAssigner)
        fUvpAssigner();
    InfoMessageBox(this,
                   QStringLiteral("Die UVP wurden allen Gläsern und Beschichtungen zugewiesen!"));
    PanelAllgemeineInfosUvp->hide();
    // Goes through RunCommand, so the main window opens the calculation through commandRequested.
    RunCommand(StartPageCommand::OpenCalculation);
}
