/*
 * Tests the start-up user interface: the splash window, a start-up run that fails on a missing
 * data file, and the palette the program sets up. The splash test opens and closes a
 * WidgetStartupUi directly. The failure test wires a StartupController to real settings, document,
 * parameters and file access, but swaps in stubs that install no update and open no main window.
 * The answers to dialogs are scripted, so a run that asks the user never blocks.
 */
#include "viewer/startup_ui.h"

#include "base/colors.h"
#include "base/command_line.h"
#include "base/controls/message_dialog.h"
#include "document/app/price_list_document.h"
#include "document/root/designer_base_object.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"
#include "viewer/splash_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Reports that no program update was installed, so the controller goes on with the document.
class NoUpdate : public ProgramUpdater {
public:
    bool InstallProgramUpdate() override { return false; }
};

// Does nothing, so no main window ever appears, even if the controller gets that far.
class NoWindow : public MainWindowFactory {
public:
    void CreateMainWindow(const StartupState&) override {}
};

} // namespace

TEST(StartupUi, SplashShowsWithoutCloseButtonAndIsFreedOnClose)
{
    WidgetStartupUi lUi;
    lUi.ShowSplash(QString(), QString(), 1);
    QPointer<TFormVyn6ViewerSplash> lSplash(lUi.Splash());
    ASSERT_FALSE(lSplash.isNull());
    EXPECT_TRUE(lSplash->isVisible());
    EXPECT_TRUE(lSplash->SbClose->isHidden());
    lUi.CloseSplash();
    // CloseSplash only schedules the splash for deletion, so the QPointer turns null only once
    // deferred-delete events have been processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lSplash.isNull());
}

TEST(StartupUi, MissingDocumentAsksTheUserExactlyOnce)
{
    ScriptedDialogAnswerer lAnswerer;
    ScopedDialogAnswerer lScoped(lAnswerer);
    QString lShown;
    // The one scripted answer records the message text and confirms with OK. A second dialog would
    // count as unexpected.
    lAnswerer.Then([&](QDialog& aDialog) {
        lShown = dynamic_cast<TFormKVMessageDlg&>(aDialog).LabInfo->text();
        return kvMrOk;
    });
    testsupport::TempDir lDir;
    TVyn6ViewerIni lIni(lDir.path());
    PriceListDocument lDocument;
    // Both paths lie in a fresh temporary folder, so the second file does not exist.
    const auto lParams = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(
        {lDir.file(QStringLiteral("lens-price-list")), lDir.file(QStringLiteral("missing.kvg"))});
    StartupFileSystem lFiles;
    WidgetStartupUi lUi;
    NoUpdate lUpdater;
    NoWindow lWindows;
    StartupController lController(lIni, lDocument, *lParams, lFiles, lUi, lUpdater, lWindows);
    EXPECT_EQ(lController.Run(), StartupOutcome::Failed);
    // Exactly one dialog was asked, and none beyond the script.
    EXPECT_EQ(lAnswerer.Asked(), 1);
    EXPECT_EQ(lAnswerer.Unexpected(), 0);
    EXPECT_EQ(lShown, QStringLiteral("Datendatei ") + lDir.file(QStringLiteral("missing.kvg"))
                          + QStringLiteral(" konnte nicht geladen werden, weil sie nicht "
                                           "vorhanden ist."));
    // The splash is gone even though the run failed.
    EXPECT_EQ(lUi.Splash(), nullptr);
    // Running the controller leaves the Fusion style set on the application.
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
}

// The program's palette: selected text reads on the selection colour at
// 4.5:1 or more, in the active and the inactive colour group, where the
// Fusion style gives white on #308CC6 (3.69:1).
TEST(StartupUi, SelectedTextReadsOnTheApplicationsSelectionColour)
{
    const QPalette lSaved = QApplication::palette();
    WidgetStartupUi().SetUpApplication();
    const QPalette lPalette = QApplication::palette();
    // The palette is read and then the saved one is put back at once, so later tests in the same
    // process see the palette they started with.
    QApplication::setPalette(lSaved);
    for (const QPalette::ColorGroup lGroup : {QPalette::Active, QPalette::Inactive}) {
        SCOPED_TRACE(int(lGroup));
        const QColor lGround = lPalette.color(lGroup, QPalette::Highlight);
        const QColor lText = lPalette.color(lGroup, QPalette::HighlightedText);
        EXPECT_EQ(lGround, ReadableSelectionColour()) << lGround.name().toStdString();
        EXPECT_EQ(lText, QColor(Qt::white));
        EXPECT_GE(ContrastRatio(lText, lGround), MinimumTextContrast);
    }
}
