// Commands and start-up rules of the main window: the version box, the
// close query, the configuration password, "ShowPageNr=" and the customer
// data of the Wolkrath edition.
#include "viewer/main_window/main_window.h"

#include "base/command_line.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/texts/language_types.h"
#include "calculation/calculation_page.h"
#include "demo_document/demo_document.h"
#include "document/app/price_list_document.h"
#include "document/records/document_settings.h"
#include "document/root/designer_base_object.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "viewer/global_objects.h"
#include "viewer/settings/viewer_ini.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>

#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

QString BuildDemo(const QString& aHersteller, const QString& aLand)
{
    static TempDir lDir;
    const QString lName = lDir.file(aHersteller + aLand + QStringLiteral(".kvg"));
    if (!QFileInfo::exists(lName)) {
        DemoDocumentOptions o;
        o.Lenses = 8;
        o.Coatings = 3;
        o.Pages = 3;
        o.PricePages = 1;
        o.HerstellerCode = aHersteller;
        o.Land = aLand;
        BuildDemoDocument(o, lName);
    }
    return lName;
}

class MainWindowCommands : public testing::Test {
protected:
    void SetUp() override { GlobalActiveLanguage = kvLtDe; }

    std::unique_ptr<TFormVyn6ViewerHf> Open(const QString& aFile, const QStringList& aArguments = {})
    {
        EXPECT_TRUE(document.open(aFile));
        CopyEditionFlagsToViewerIni(document.root(), ini);
        params = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(
            QStringList{dir.file(QStringLiteral("lens-price-list"))} + aArguments);
        MainWindowContext c;
        c.Ini = &ini;
        c.Document = &document;
        c.Params = params.get();
        c.State.DataDir = dir.path();
        c.State.FreeMemoryBeforeStart = 5000;
        c.State.FreeMemoryAfterStart = 3000;
        c.StartUpdateTimer = false;
        return std::make_unique<TFormVyn6ViewerHf>(c);
    }

    TempDir dir;
    TVyn6ViewerIni ini{dir.path()};
    PriceListDocument document;
    std::unique_ptr<Tvyn6ViewerParamStr> params;
    ScriptedDialogAnswerer answers;
    ScopedDialogAnswerer scoped{answers};
};

} // namespace

TEST_F(MainWindowCommands, VersionBoxShowsValidityOnlyWhenSet)
{
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    QString t = w->ProgrammversionText();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Demopreisliste\r\n\r\n\r\nPreisliste gültig ab: "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nKVG-Version:3\r\n"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral("Speicher belegt: 2000"))) << t.toStdString();
    Tvyn6EvynVorgaben& v = document.root().EvynVorgaben();
    v.SetVersionsInfoGueltigAb(0);
    v.SetVersionsInfoGueltigBis(0);
    t = w->ProgrammversionText();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Demopreisliste\r\n\r\n\r\n\r\n\r\n"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("gültig")));
}

TEST_F(MainWindowCommands, CloseQueryKeepsTheWindowOnCancelAndSavesPlaceOnClose)
{
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    w->show();
    w->ActualKalkulationsFrame()->SetIsCalcChanged(true);
    answers.ThenAnswer(kvMrCancel);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    answers.ThenAnswer(kvMrNo);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(answers.AllStepsUsed());
    EXPECT_FALSE(ini.ReadText(QStringLiteral("Fenster"), QStringLiteral("Hauptfenster")).isEmpty());
}

TEST_F(MainWindowCommands, WrongConfigurationPasswordOpensNoDialog)
{
    ini.SetPasswordIterations(1000);
    ini.SetVorgabe_PasswortKonfig(QStringLiteral("abc"));
    const auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    answers
        .Then([](QDialog& d) {
            dynamic_cast<TFormInputDlg&>(d).EditInput->setText(QStringLiteral("xyz"));
            return int(kvMrOk);
        })
        .Then([](QDialog& d) {
            EXPECT_EQ(dynamic_cast<TFormKVMessageDlg&>(d).LabInfo->text(), QStringLiteral("Passwort fehlerhaft"));
            return int(kvMrOk);
        });
    w->MiKonfigurationClick();
    EXPECT_TRUE(answers.AllStepsUsed());
    EXPECT_EQ(answers.Asked(), 2);
}

TEST_F(MainWindowCommands, ShowPageNrOpensThePageThroughThePasswordQuestion)
{
    ini.SetPasswordIterations(1000);
    ini.SetVorgabe_PasswortKalkulation(QStringLiteral("abc"));
    answers.ThenAnswer(kvMrCancel);
    auto w = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")), {QStringLiteral("ShowPageNr=2")});
    EXPECT_EQ(w->ActiveTabSheet(), w->TsPreislistenseiten);
    EXPECT_EQ(answers.Asked(), 1);
    w.reset();
    const auto lPrint = Open(BuildDemo(QStringLiteral("MGO"), QStringLiteral("DE")), {QStringLiteral("ShowPageNr=5")});
    EXPECT_EQ(lPrint->ActiveTabSheet(), lPrint->TsDruck);
    EXPECT_TRUE(lPrint->MiDateiDruck->isEnabled());
    // The header buttons do nothing off the page viewer.
    const double lScale = ini.GetVorgabe_Scale();
    lPrint->SbNaviClick(lPrint->SbGroesser);
    EXPECT_EQ(ini.GetVorgabe_Scale(), lScale);
}

TEST_F(MainWindowCommands, WolkrathWithoutCustomerDataOffersOnlyTheirPage)
{
    const QString lDoc = BuildDemo(QStringLiteral("WKR"), QStringLiteral("AT"));
    {
        const auto w = Open(lDoc);
        EXPECT_EQ(w->ActiveTabSheet(), w->TsUebersicht);
        EXPECT_TRUE(w->PanelSeitenbezeichnung->isHidden());
        for (QAction* a : w->menuBar()->actions())
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        // The Wolkrath menu items.
        EXPECT_FALSE(w->MiUeber->isVisible());
        EXPECT_TRUE(w->MiHilfeHinweiseZuVerwendetenIcons->isVisible());
        EXPECT_EQ(w->MiAnsichtDruckVorgaben->text(), QStringLiteral("Preislisten Selbstdruck"));
    }
    ini.SetOptiker_Name(QStringLiteral("Optik Muster"));
    const auto w = Open(lDoc);
    EXPECT_EQ(w->ActiveTabSheet(), w->TsPreislistenseiten);
    EXPECT_FALSE(w->PanelSeitenbezeichnung->isHidden());
    EXPECT_TRUE(w->menuBar()->actions().constFirst()->isEnabled());
}
