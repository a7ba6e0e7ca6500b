// Not a check: writes a picture of the main window on each of its pages into
// the build folder (screenshots/), for people to look at.
#include "viewer/main_window/main_window.h"

#include "base/texts/language_types.h"
#include "demo_document/demo_document.h"
#include "document/app/price_list_document.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "viewer/page_viewer.h"
#include "settings/viewer_ini.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QStackedWidget>

#include <gtest/gtest.h>

TEST(MainWindowScreenshots, EveryPageIsWrittenAsPng)
{
    testsupport::TempDir lDir;
    DemoDocumentOptions o;
    o.PricePages = 2;
    const QString lFile = lDir.file(QStringLiteral("vyn6viewer.kvg"));
    BuildDemoDocument(o, lFile);
    GlobalActiveLanguage = kvLtDe;
    PriceListDocument lDocument;
    ASSERT_TRUE(lDocument.open(lFile));
    TVyn6ViewerIni lIni(lDir.path());
    ScriptedDialogAnswerer lAnswers;
    ScopedDialogAnswerer lScoped(lAnswers);
    MainWindowContext c;
    c.Ini = &lIni;
    c.Document = &lDocument;
    c.State.DataDir = lDir.path();
    c.StartUpdateTimer = false;
    TFormVyn6ViewerHf w(c);
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    const QDir lOut(QStringLiteral(LPL_SCREENSHOT_DIR));
    ASSERT_TRUE(lOut.mkpath(QStringLiteral(".")));
    // The page viewer on a price page, then every page of the window.
    w.FramePreislistenseiten->TabControlBildschirmoptimiert->setCurrentIndex(0);
    w.MiPreisanzeige[dpEK]->trigger();
    QApplication::processEvents();
    int n = 0;
    for (QWidget* lPage :
         {w.TsPreislistenseiten, w.TsUebersicht, w.TsGlasauswahl, w.TsKalkulation, w.TsDruck}) {
        w.SetActiveTabSheet(lPage);
        QApplication::processEvents();
        const QString lName = lOut.filePath(
            QStringLiteral("main_window_%1_%2.png").arg(++n).arg(lPage->objectName()));
        EXPECT_TRUE(w.grab().save(lName)) << lName.toStdString();
    }
}
