// The start pages: which frame each edition gets, the section buttons, every
// command control of every frame, the settings the Tandrel and Astrev pages
// write, the Wolkrath wizard refusal, the Sorbel languages and the
// customer-data frame.
#include "viewer/start_pages/customer_data_frame.h"
#include "viewer/start_pages/start_page_astrev.h"
#include "viewer/start_pages/start_page_default.h"
#include "viewer/start_pages/start_page_sorbel.h"
#include "viewer/start_pages/start_page_tandrel.h"
#include "viewer/start_pages/start_page_wolkrath.h"

#include "base/controls/message_dialog.h"
#include "platform/process_launcher.h"
#include "support/named_child.h"
#include "support/scoped_settings.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "viewer/configuration_dialog.h"
#include "settings/viewer_ini.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <gtest/gtest.h>

using testsupport::named;
using testsupport::TempDir;

namespace {

// Stands in for the process launcher: starting a program is refused with false, and each URL
// handed over is recorded and reported as opened, so tests see which pages would open without a
// browser.
class RecordingLauncher : public ProcessLauncher {
public:
    bool StartDetached(const QString&, const QStringList&, const QString&) override
    {
        return false;
    }
    bool OpenUrl(const QUrl& aUrl) override
    {
        Opened << aUrl;
        return true;
    }
    QList<QUrl> Opened;
};

// Returns the info text of a message dialog with carriage returns removed, so expected texts use
// plain newlines; any other dialog type gives an empty string, which then fails the comparison.
QString StartPageMessageOf(QDialog& aDialog)
{
    auto* lBox = dynamic_cast<TFormKVMessageDlg*>(&aDialog);
    return lBox != nullptr ? lBox->LabInfo->text().remove('\r') : QString();
}

class StartPages : public testing::Test {
protected:
    // Installs the recording launcher for the whole test and keeps the one before; the destructor
    // puts that one back, so later tests do not see this fixture's launcher.
    StartPages() { fPrevious = SetProcessLauncher(&fLauncher); }
    ~StartPages() override { SetProcessLauncher(fPrevious); }

    // Clicks the control of that name (button or clickable label) and
    // returns the commands the frame reported.
    QList<StartPageCommand> Click(StartPageFrame& aFrame, const QString& aName)
    {
        QList<StartPageCommand> lCommands;
        // Connected before the click because the signal is delivered synchronously during click();
        // the lambda holds a reference to the local list.
        const auto lConnection = QObject::connect(&aFrame, &StartPageFrame::commandRequested,
                                                  [&](StartPageCommand c) { lCommands << c; });
        QWidget* lControl = aFrame.findChild<QWidget*>(aName);
        // EXPECT rather than ASSERT: a missing control is reported and the empty command list
        // makes the caller's comparison fail as well.
        EXPECT_NE(lControl, nullptr) << aName.toStdString();
        // Only push buttons and clickable labels are clicked; any other widget of that name yields
        // no commands.
        if (auto* lButton = qobject_cast<QPushButton*>(lControl))
            lButton->click();
        else if (auto* lLink = qobject_cast<ClickableLabel*>(lControl))
            lLink->click();
        // Disconnected before returning, since the lambda refers to a local list that is destroyed
        // when this function ends.
        QObject::disconnect(lConnection);
        return lCommands;
    }

    // Members are built in declaration order: the settings file needs the temporary folder first,
    // and the scoped answerer needs the scripted answerer before it. German is set so the captions
    // and messages compare against German texts.
    testsupport::ScopedLanguage fLanguage{kvLtDe};
    TempDir fDir;
    TVyn6ViewerIni fIni{fDir.path()};
    ScriptedDialogAnswerer fAnswerer;
    // While this lives, dialogs are answered by the scripted answerer instead of waiting for a
    // user.
    ScopedDialogAnswerer fScoped{fAnswerer};
    RecordingLauncher fLauncher;
    ProcessLauncher* fPrevious = nullptr;
};

// Builds edition switches from the defaults with only the fields the lambda sets.
EditionSwitches Edition(std::function<void(EditionSwitches&)> aSet)
{
    EditionSwitches s;
    aSet(s);
    return s;
}

TEST_F(StartPages, EachKindMakesItsFrameWithItsSectionButtons)
{
    struct Row {
        StartPageKind Kind;
        const char* ObjectName;
        QStringList Captions;
    };
    // Four standard captions; the default frame adds the video caption as a fifth.
    const QStringList lStandard = {"Allgemeine Infos ansehen", "Preise kalkulieren",
                                   "Preisseiten anschauen", "Preisseiten drucken"};
    const QList<Row> lRows = {
        {StartPageKind::Default, "FrameUebersicht",
         lStandard + QStringList{"Videohilfe anschauen"}},
        {StartPageKind::Nuvik, "FrameUebersichtNuvik", lStandard},
        {StartPageKind::Tandrel, "FrameUebersichtTandrel", lStandard},
        {StartPageKind::Astrev, "FrameUebersichtAstrev", lStandard},
        {StartPageKind::Wolkrath,
         "FrameUebersichtWolkrath",
         {"Startinformationen erhalten", "Verkaufspreise kalkulieren", "Preisseiten",
          "Preisseiten drucken"}},
        {StartPageKind::Sorbel, "FrameUebersichtSorbel", lStandard},
    };
    for (const Row& r : lRows) {
        SCOPED_TRACE(r.ObjectName);
        std::unique_ptr<StartPageFrame> f(
            CreateStartPage(r.Kind, EditionSwitches(), fIni, nullptr));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), r.ObjectName);
        // Every frame opens on the general-information page before any button is clicked.
        EXPECT_EQ(f->ShownSection(), named<QWidget>(*f, "TsUebersichtAllgemeineInfos"));
        // A frame without a section has neither its button nor its page.
        auto lButton = [&f](const char* aName) { return f->findChild<QPushButton*>(QLatin1String(aName)); };
        auto lPage = [&f](const char* aName) { return f->findChild<QWidget*>(QLatin1String(aName)); };
        QList<QPushButton*> lButtons = {lButton("BtnUebersichtAllgemeineInfos"), lButton("BtnUebersichtPreiseKalkulieren"),
                                        lButton("BtnUebersichtPreisseiten"), lButton("BtnUebersichtPreisseitenDrucken"),
                                        lButton("BtnUebersichtVideohilfe")};
        QList<QWidget*> lPages = {lPage("TsUebersichtAllgemeineInfos"), lPage("TsUebersichtPreiseKalkulieren"),
                                  lPage("TsPreisseitenAnschauen"), lPage("TsPreisseitenDrucken"), lPage("TsVideohilfe")};
        // The caption count decides which buttons must exist: with four captions the fifth, the
        // video button, must be absent. Each present button must show the page at the same index
        // once clicked.
        for (qsizetype i = 0; i < lButtons.size(); ++i) {
            if (i >= r.Captions.size()) {
                EXPECT_EQ(lButtons[i], nullptr);
                continue;
            }
            ASSERT_NE(lButtons[i], nullptr);
            EXPECT_EQ(lButtons[i]->text(), r.Captions[i]);
            lButtons[i]->click();
            EXPECT_EQ(f->ShownSection(), lPages[i]);
        }
    }
    // The customer-data kind makes no frame through the factory; that frame is built directly, as
    // in the last test.
    EXPECT_EQ(CreateStartPage(StartPageKind::CustomerData, EditionSwitches(), fIni, nullptr),
              nullptr);
    // The Nuvik frame has the video page without a section button.
    std::unique_ptr<StartPageFrame> lNuvik(
        CreateStartPage(StartPageKind::Nuvik, EditionSwitches(), fIni, nullptr));
    EXPECT_NE(named<QWidget>(*lNuvik, "TsVideohilfe"), nullptr);
}

TEST_F(StartPages, EveryControlRunsItsCommand)
{
    using C = StartPageCommand;
    // Clickable labels used by the default frame and the Nuvik frame, each paired with the one
    // command it must report.
    const QList<std::pair<const char*, C>> lLabels = {
        {"LabUebersichtAllgemeineInfosPreislistenseiten", C::OpenPricePages},
        {"LabUebersichtPreiseAnschauenStarten", C::OpenPricePages},
        {"LabUebersichtAllgemeineInfosKalkulation", C::OpenCalculation},
        {"LabUebersichtPreisekalkulierenStarten", C::OpenCalculation},
        {"LabUebersichtAllgemeineInfosDruck", C::OpenPrintPage},
        {"LabUebersichtPreisSeitenDruckenStarten", C::OpenPrintPage},
        {"LabTWizardStarten", C::StartWizard},
    };
    // Buttons used by the Tandrel and Astrev frames; two buttons lead to each of the first three
    // commands.
    const QList<std::pair<const char*, C>> lButtons = {
        {"BtnPreislistenseiten1", C::OpenPricePages}, {"BtnPreisseiten2", C::OpenPricePages},
        {"BtnKalkulation1", C::OpenCalculation},      {"BtnKalkulation2", C::OpenCalculation},
        {"BtnPreislistendruck1", C::OpenPrintPage},   {"BtnPreisseitenDrucken", C::OpenPrintPage},
        {"BtnKalkulationsassistent", C::StartWizard}, {"BtnFormelnImportieren", C::ImportFormulas},
    };
    const QList<std::pair<const char*, C>> lWolkrath = {
        {"BtnKalkulation2", C::OpenCalculation},
        {"BtnKalkulationsassistent", C::StartWizard},
        {"BtnDatenImportieren", C::ImportData},
        {"BtnDatenExportieren", C::ExportData},
        {"BtnPreisseiten2", C::OpenPricePages},
        {"BtnPreisseitenDrucken", C::OpenPrintPage},
        {"BtnPreisseitenProfessionellerDruck", C::ProfessionalPrint},
    };
    const QList<std::pair<const char*, C>> lSorbel = {
        {"LabTPreiseBerechnen02b", C::StartWizard},
        {"LabUebersichtPreisekalkulierenStarten", C::OpenCalculation},
        {"LabTPreiseAnschauen03", C::OpenPricePages},
        {"LabTPreisseiteDrucken03", C::OpenPrintPage},
    };
    // Each frame kind paired with the controls it must have; a missing control fails in Click
    // through its named check.
    const QList<std::pair<StartPageKind, QList<std::pair<const char*, C>>>> lFrames = {
        {StartPageKind::Default, lLabels},    {StartPageKind::Nuvik, lLabels},
        {StartPageKind::Tandrel, lButtons},   {StartPageKind::Astrev, lButtons},
        {StartPageKind::Wolkrath, lWolkrath}, {StartPageKind::Sorbel, lSorbel},
    };
    for (const auto& lFrame : lFrames) {
        std::unique_ptr<StartPageFrame> f(
            CreateStartPage(lFrame.first, EditionSwitches(), fIni, nullptr));
        for (const auto& lControl : lFrame.second) {
            SCOPED_TRACE(f->objectName().toStdString() + " " + lControl.first);
            // Comparing with a one-element list also fails when a click reports the command twice
            // or reports a second command.
            EXPECT_EQ(Click(*f, lControl.first), QList<C>{lControl.second});
        }
    }

    // The video help opens the maker's page itself.
    for (StartPageKind k : {StartPageKind::Default, StartPageKind::Nuvik}) {
        // The video link reports no command; it hands the page to the launcher, once per frame, so
        // two equal URLs are expected.
        std::unique_ptr<StartPageFrame> f(CreateStartPage(k, EditionSwitches(), fIni, nullptr));
        EXPECT_TRUE(Click(*f, "LabUebersichtVideoHilfeStarten").isEmpty());
    }
    EXPECT_EQ(fLauncher.Opened, QList<QUrl>({QUrl(VideoHilfeUrl()), QUrl(VideoHilfeUrl())}));
    // The default frame's professional print link can be neither seen nor clicked.
    TFrameUebersicht lDefault(fIni, EditionSwitches());
    // Built directly with default switches, the premium print label has no text and is hidden, so
    // it cannot be clicked.
    EXPECT_TRUE(named<ClickableLabel>(lDefault, "LabUebersichtPreisSeitenPremiumDruckStarten")->text().isEmpty());
    EXPECT_TRUE(named<ClickableLabel>(lDefault, "LabUebersichtPreisSeitenPremiumDruckStarten")->isHidden());
    // None of the clicks above opened a dialog.
    EXPECT_EQ(fAnswerer.Asked(), 0);
}

TEST_F(StartPages, TandrelRecommendationPanelKeepingTheCalculation)
{
    const EditionSwitches lDe = Edition([](EditionSwitches& s) { s.TandrelDe = true; });
    // The DE switch alone shows the recommendation panel, while the default edition built below
    // hides it.
    TFrameUebersichtTandrel f(fIni, lDe);
    // A fixed clock makes the recorded choice predictable: its date and time are written as digits
    // without separators, followed by the choice number and the button caption.
    f.SetClock([] { return QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)); });
    EXPECT_FALSE(named<QWidget>(f, "PanelAllgemeineInfosUvp")->isHidden());
    // Only in the DE/AT editions.
    EXPECT_TRUE(
        TFrameUebersichtTandrel(fIni, EditionSwitches()).PanelAllgemeineInfosUvp->isHidden());

    QString lMessage;
    // Queues the answer for the next dialog: the handler records the message and returns OK as the
    // dialog result.
    fAnswerer.Then([&](QDialog& d) {
        lMessage = StartPageMessageOf(d);
        return int(kvMrOk);
    });
    named<QPushButton>(f, "BtnUvpBestehendeKalkulationBeibehalten")->click();
    // The choice is written to the settings file, which is why a new frame on the same settings
    // hides the panel from then on.
    EXPECT_EQ(fIni.GetUvpHinweisButtonauswahl(),
              "20250304050607 - 1 - Bestehende Kalkulation beibehalten");
    EXPECT_EQ(lMessage, "Die Kalkulation wurde nicht geändert");
    EXPECT_TRUE(named<QWidget>(f, "PanelAllgemeineInfosUvp")->isHidden());
    // Never shown again.
    EXPECT_TRUE(TFrameUebersichtTandrel(fIni, lDe).PanelAllgemeineInfosUvp->isHidden());
}

TEST_F(StartPages, TandrelRecommendationPanelTakingTheRecommendedPrices)
{
    const EditionSwitches lAt = Edition([](EditionSwitches& s) { s.TandrelAt = true; });
    // The AT switch shows the panel as well; the formula tool is replaced by a counter so
    // assigning prices can be observed.
    TFrameUebersichtTandrel f(fIni, lAt);
    f.SetClock([] { return QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)); });
    int lAssigned = 0;
    f.SetUvpAssigner([&] { ++lAssigned; });
    QList<StartPageCommand> lCommands;
    QObject::connect(&f, &StartPageFrame::commandRequested,
                     [&](StartPageCommand c) { lCommands << c; });

    // No: the choice is recorded, nothing else happens.
    QString lQuestion;
    fAnswerer.Then([&](QDialog& d) {
        lQuestion = StartPageMessageOf(d);
        return int(kvMrNo);
    });
    named<QPushButton>(f, "BtnUvpFuerAlleGlaeserundBeschichtungenVerwenden")->click();
    // Answering No still writes the choice, so a new frame hides the panel, but nothing is
    // assigned, the panel stays in this frame and no command is reported.
    EXPECT_EQ(lQuestion,
              "Wollen Sie wirklich die UVP als Preis für alle Gläser und Zuschläge verwenden?");
    EXPECT_EQ(fIni.GetUvpHinweisButtonauswahl(),
              "20250304050607 - 2 - UVP für alle Gläser und Zuschläge verwenden");
    EXPECT_EQ(lAssigned, 0);
    EXPECT_FALSE(named<QWidget>(f, "PanelAllgemeineInfosUvp")->isHidden());
    EXPECT_TRUE(lCommands.isEmpty());
    EXPECT_TRUE(TFrameUebersichtTandrel(fIni, lAt).PanelAllgemeineInfosUvp->isHidden());

    // Yes: the formula tool assigns, the panel goes, the calculation opens.
    QString lMessage;
    // Two dialogs are scripted in order: the question is answered Yes, then the confirmation is
    // recorded and closed with OK.
    fAnswerer.ThenAnswer(kvMrYes).Then([&](QDialog& d) {
        lMessage = StartPageMessageOf(d);
        return int(kvMrOk);
    });
    named<QPushButton>(f, "BtnUvpFuerAlleGlaeserundBeschichtungenVerwenden")->click();
    EXPECT_EQ(lAssigned, 1);
    EXPECT_EQ(lMessage, "Die UVP wurden allen Gläsern und Beschichtungen zugewiesen!");
    EXPECT_TRUE(named<QWidget>(f, "PanelAllgemeineInfosUvp")->isHidden());
    EXPECT_EQ(lCommands, QList<StartPageCommand>{StartPageCommand::OpenCalculation});
    // Unexpected() counts dialogs that came after the script ran out; zero means no third dialog
    // appeared.
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

TEST_F(StartPages, StartPageCheckBoxesWriteTheSetting)
{
    // Tandrel: shows the setting (on when missing) and writes it.
    TFrameUebersichtTandrel t(fIni, EditionSwitches());
    // The fresh settings file lacks the key, and the checkbox still starts checked.
    EXPECT_TRUE(named<QCheckBox>(t, "ChkUebersichtDieseSeiteBeiJedemStartZeigen")->isChecked());
    // Unchecking writes 0 at once, without any save step.
    named<QCheckBox>(t, "ChkUebersichtDieseSeiteBeiJedemStartZeigen")->click();
    EXPECT_EQ(fIni.ReadText("Vorgabe", "UebersichtIstStartseite"), "0");
    EXPECT_EQ(named<QCheckBox>(t, "ChkUebersichtDieseSeiteBeiJedemStartZeigen")->text(),
              "Diese Seite bei jedem Start zeigen");

    // Astrev: the inverse.
    fIni.SetVorgabe_UebersichtIstStartseite(true);
    TFrameUebersichtAstrev a(fIni, Edition([](EditionSwitches& s) { s.Astrev = true; }));
    EXPECT_FALSE(named<QCheckBox>(a, "ChkUebersichtDieseSeiteBeiStartNichtZeigen")->isChecked());
    // Checking "do not show" writes 0, and a new frame on the same settings then starts checked;
    // checking it off again writes 1.
    named<QCheckBox>(a, "ChkUebersichtDieseSeiteBeiStartNichtZeigen")->click();
    EXPECT_EQ(fIni.ReadText("Vorgabe", "UebersichtIstStartseite"), "0");
    EXPECT_TRUE(TFrameUebersichtAstrev(fIni, EditionSwitches())
                    .ChkUebersichtDieseSeiteBeiStartNichtZeigen->isChecked());
    named<QCheckBox>(a, "ChkUebersichtDieseSeiteBeiStartNichtZeigen")->click();
    EXPECT_EQ(fIni.ReadText("Vorgabe", "UebersichtIstStartseite"), "1");
    EXPECT_EQ(named<QLabel>(a, "LabElektronischeAstrevPreislisteAnzeigen")->text(),
              "Elektronischen Astrev Preisliste");
    // The QX switch changes only the name inside the price-list label.
    TFrameUebersichtAstrev qx(fIni, Edition([](EditionSwitches& s) { s.QX = true; }));
    EXPECT_EQ(named<QLabel>(qx, "LabElektronischeAstrevPreislisteAnzeigen")->text(), "Elektronischen QX Preisliste");
}

TEST_F(StartPages, WolkrathWizardRefusedUnderTheOldCalculationAndCountryLayouts)
{
    // With the old calculation module switched on, the wizard must be refused; the ordinary
    // calculation stays available.
    fIni.SetVorgabe_AltesKalkulationsmodulVerwenden(true);
    TFrameUebersichtWolkrath f(
        fIni, Edition([](EditionSwitches& s) { s.Wolkrath = s.WolkrathDe = true; }));
    QString lMessage;
    fAnswerer.Then([&](QDialog& d) {
        lMessage = StartPageMessageOf(d);
        return int(kvMrOk);
    });
    // The refusal is a message only: the wizard button reports no command.
    EXPECT_TRUE(Click(f, "BtnKalkulationsassistent").isEmpty());
    EXPECT_EQ(lMessage,
              "Sie haben in der Konfiguration das alte Kalkulationsverfahren aktiviert.\nDer "
              "Kalkulationsassistent kann aus diesem Grund nicht gestartet werden.");
    EXPECT_EQ(Click(f, "BtnKalkulation2"),
              QList<StartPageCommand>{StartPageCommand::OpenCalculation});
    // named() fails the test when the label is absent, so the DE frame must have the
    // recommendation hint.
    EXPECT_NE(named<QLabel>(f, "LabUvpHinweis"), nullptr);

    TFrameUebersichtWolkrath ch(
        fIni, Edition([](EditionSwitches& s) { s.Wolkrath = s.WolkrathCh = true; }));
    EXPECT_TRUE(named<QPushButton>(ch, "BtnDatenImportieren")->isHidden());
    EXPECT_TRUE(named<QPushButton>(ch, "BtnPreisseitenProfessionellerDruck")->isHidden());
    EXPECT_TRUE(named<QLabel>(ch, "LabNeueGlaeserHinweis")->isHidden());
    // The CH frame does not create the hint label at all, so findChild is used here to expect
    // null.
    EXPECT_EQ(ch.findChild<QLabel*>(QStringLiteral("LabUvpHinweis")), nullptr);
    TFrameUebersichtWolkrath at(
        fIni, Edition([](EditionSwitches& s) { s.Wolkrath = s.WolkrathAt = true; }));
    // AT keeps data import but hides professional print and its label; only the DE frame above
    // shows the professional print button.
    EXPECT_FALSE(named<QPushButton>(at, "BtnDatenImportieren")->isHidden());
    EXPECT_TRUE(named<QPushButton>(at, "BtnPreisseitenProfessionellerDruck")->isHidden());
    EXPECT_TRUE(named<QLabel>(at, "LabTProfessionellerDruck")->isHidden());
    EXPECT_FALSE(named<QPushButton>(f, "BtnPreisseitenProfessionellerDruck")->isHidden());
}

TEST_F(StartPages, SorbelFollowsTheUserLanguage)
{
    {
        // The inner scope switches to French only for this frame; leaving it restores the
        // fixture's German.
        testsupport::ScopedLanguage lFrench(kvLtFr);
        TFrameUebersichtSorbel f(fIni, EditionSwitches());
        EXPECT_EQ(named<ClickableLabel>(f, "LabTPreiseBerechnen02b")->text(), "ici");
        EXPECT_EQ(named<QLabel>(f, "calculatePricesLeadLabel")->text(),
                  "Si vous calculez des prix pour la première fois, veuillez cliquer ");
    }
    TFrameUebersichtSorbel f(fIni, EditionSwitches());
    // Built under German, so its texts are German.
    EXPECT_EQ(named<ClickableLabel>(f, "LabTPreiseBerechnen02b")->text(), "hier");
    testsupport::ScopedLanguage lFrench(kvLtFr);
    // Changing the language does not change an existing frame; the texts follow only after
    // SetLanguageValues is called.
    f.SetLanguageValues();
    EXPECT_EQ(named<ClickableLabel>(f, "LabTPreiseBerechnen02b")->text(), "ici");
}

TEST_F(StartPages, CustomerDataFrameEndsTheProgramOnlyAfterTheConfiguration)
{
    TFrameInfoKundendatenEingeben f(fIni);
    // The spy counts close requests, so the test can tell the cancelled attempt from the accepted
    // one.
    QSignalSpy lClose(&f, &TFrameInfoKundendatenEingeben::closeMainWindowRequested);
    EXPECT_EQ(named<QLabel>(f, "infoLabel")->text(), "Ihre Kundendaten sind nicht vollständig.");
    EXPECT_EQ(named<QPushButton>(f, "BtnKundendatenEingeben")->text(), "Kundendaten Eingeben");

    // Cancelled: the frame stays, nothing written.
    fAnswerer.Then([](QDialog& d) {
        // Rejecting the configuration dialog leaves the frame in place, writes no customer name
        // and requests no close.
        d.reject();
        return int(QDialog::Rejected);
    });
    named<QPushButton>(f, "BtnKundendatenEingeben")->click();
    EXPECT_EQ(lClose.size(), 0);
    EXPECT_TRUE(fIni.GetOptiker_Name().isEmpty());

    // OK: saved, the message, then the window is asked to close.
    QString lMessage;
    fAnswerer
        .Then([](QDialog& d) {
            // The reference cast throws if the first dialog is not the configuration dialog, which
            // fails the test.
            auto& k = dynamic_cast<TFormKonfiguration&>(d);
            named<QLineEdit>(k, "EdOptikerName")->setText("Optik Meier");
            // Accepting after setting the name field makes the frame save the name into the
            // settings file.
            k.accept();
            return int(QDialog::Accepted);
        })
        .Then([&](QDialog& d) {
            lMessage = StartPageMessageOf(d);
            return int(kvMrOk);
        });
    named<QPushButton>(f, "BtnKundendatenEingeben")->click();
    EXPECT_EQ(fIni.GetOptiker_Name(), "Optik Meier");
    EXPECT_EQ(lMessage, "Das Programm wird nun beendet. Bitte Starten Sie das Programm erneut.");
    // Exactly one close request, only after the accepted configuration.
    EXPECT_EQ(lClose.size(), 1);
    EXPECT_EQ(fAnswerer.Unexpected(), 0);
}

} // namespace
