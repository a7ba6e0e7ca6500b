#pragma once
// The start pages ("Übersicht"): one frame per edition that explains the
// program and leads the user to the other pages. Every frame has the section
// buttons on the left (PanelUebersichtButtons, with the edition logo) and one
// page per section on the right (PageControlUebersicht, tab headers hidden);
// the pages hold explanatory texts and the links and buttons of the
// commands.
//
// A frame does not reach into the main window: every command is reported
// through commandRequested, and the window runs it through its "Ansicht"
// handler (so passwords and the saving question apply):
//   OpenPricePages    open "Preislistenseiten"
//   OpenCalculation   open "Kalkulation"
//   OpenPrintPage     open "Druckvorgaben"
//   StartWizard       open "Kalkulation", then the formula-tool variant's wizard
//   ImportFormulas    open "Kalkulation", then the variant's formula import
//   ProfessionalPrint the command "prof. Druck"
//   ImportData        the command "Import Standardformat 6.x"
//   ExportData        the export command with calculated prices
// The video help opens the maker's web page itself (platform/process_launcher.h).
//
//   StartPageFrame* f = CreateStartPage(look.StartPage, switches, ini, panel);
//   connect(f, &StartPageFrame::commandRequested, window, &MainWindow::RunStartPageCommand);

#include "viewer/edition_look.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TVyn6ViewerIni;

enum class StartPageCommand {
    OpenPricePages,
    OpenCalculation,
    OpenPrintPage,
    StartWizard,
    ImportFormulas,
    ProfessionalPrint,
    ImportData,
    ExportData,
    VideoHelp,
};

// The maker's video help page.
QString VideoHilfeUrl();

// A label that runs a command when clicked.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& aText, QWidget* aParent = nullptr);
    // As a click of the user.
    void click();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
};

class StartPageFrame : public QWidget {
    Q_OBJECT
public:
    StartPageFrame(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches, QWidget* aParent);

    // The texts that follow the user language (Tandrel, Sorbel); the main
    // window calls it at every language change.
    virtual void SetLanguageValues() {}

    // Runs a command of the page: the video help here, every other one
    // through commandRequested.
    virtual void RunCommand(StartPageCommand aCommand);

    // The section button's page becomes the shown one (BtnUebersichtClick).
    void BtnUebersichtClick(QPushButton* aButton);
    QWidget* ShownSection() const;

    QWidget* PanelUebersichtButtons = nullptr;
    QLabel* ImageLogo = nullptr;
    QStackedWidget* PageControlUebersicht = nullptr;
    QPushButton* BtnUebersichtAllgemeineInfos = nullptr;
    QPushButton* BtnUebersichtPreiseKalkulieren = nullptr;
    QPushButton* BtnUebersichtPreisseiten = nullptr;
    QPushButton* BtnUebersichtPreisseitenDrucken = nullptr;
    QPushButton* BtnUebersichtVideohilfe = nullptr; // default frame only
    QWidget* TsUebersichtAllgemeineInfos = nullptr;
    QWidget* TsUebersichtPreiseKalkulieren = nullptr;
    QWidget* TsPreisseitenAnschauen = nullptr;
    QWidget* TsPreisseitenDrucken = nullptr;
    QWidget* TsVideohilfe = nullptr;

signals:
    void commandRequested(StartPageCommand aCommand);

protected:
    // Builds the section panel and pages. aCaptions: the four (or, with a
    // video page, five) section button captions; an empty fifth caption
    // makes the video page without a section button.
    void BuildSections(const QStringList& aCaptions, bool aVideoPage, int aPanelWidth,
                       bool aLogo = true);
    // The page's vertical layout (texts stacked aSpacing pixels apart).
    QVBoxLayout* PageLayout(QWidget* aPage) const;
    QLabel* AddText(QWidget* aPage, const QString& aName, const QString& aText);
    ClickableLabel* AddLink(QWidget* aPage, const QString& aName, const QString& aCaption,
                            StartPageCommand aCommand);
    ClickableLabel* MakeLink(const QString& aName, const QString& aCaption,
                             StartPageCommand aCommand);
    QPushButton* AddButton(QWidget* aPage, const QString& aName, const QString& aCaption,
                           StartPageCommand aCommand);
    QPushButton* MakeButton(const QString& aName, const QString& aCaption,
                            StartPageCommand aCommand);
    // A sentence around a link on one line: first part, the link, the rest,
    // with the gaps given.
    void AddSentenceWithLink(QWidget* aPage, const QString& aFirst, ClickableLabel* aLink,
                             const QString& aRest, int aGapBefore, int aGapAfter);

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    TVyn6ViewerIni& fIni;
    EditionSwitches fSwitches;
};

// Creates the start page frame of that kind (nullptr for CustomerData: the
// customer-data frame is made by CreateCustomerDataFrame).
StartPageFrame* CreateStartPage(StartPageKind aKind, const EditionSwitches& aSwitches,
                                TVyn6ViewerIni& aIni, QWidget* aParent);
