// The demo document's splash pictures as the splash window shows them at
// start-up and as the about box: every variant opens with a picture of the
// document, not the empty grey box.
#include "demo_document/demo_document.h"
#include "viewer/splash_window.h"

#include "support/test_support.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <gtest/gtest.h>

using testsupport::TempDir;

TEST(DemoSplash, EveryVariantShowsTheDocumentsPicture)
{
    TempDir lDir;
    const QString lFile = lDir.file(QStringLiteral("demo.kvg"));
    DemoDocumentOptions lOptions;
    lOptions.Pages = 2;
    BuildDemoDocument(lOptions, lFile);

    for (int lVariant = 1; lVariant <= 3; ++lVariant) {
        SCOPED_TRACE(lVariant);
        const SplashDocumentSettings lSettings = ReadSplashDocumentSettings(lFile, lVariant);
        ASSERT_FALSE(lSettings.Picture.isNull());
        EXPECT_GT(lSettings.ProgressbarColor, 0u);

        TFormVyn6ViewerSplash lSplash(lFile, lDir.path(), lVariant);
        lSplash.setAttribute(Qt::WA_DeleteOnClose, false);
        // The picture fills the window's picture area: the designed size.
        EXPECT_EQ(lSplash.size(), QSize(TFormVyn6ViewerSplash::DesignWidth, TFormVyn6ViewerSplash::DesignHeight));
        EXPECT_EQ(lSplash.Image1->pixmap().size(), lSettings.Picture.size());

        // Probes inside the picture: the blue ground, the lenses' light
        // glass and white frame, the white name - none is the window's grey.
        const QImage lGrab = lSplash.grab().toImage();
        const QColor lGrey = lSplash.palette().color(QPalette::Window);
        const QPoint lOrigin = lSplash.Image1->geometry().topLeft();
        for (const QPoint lAt : {QPoint(20, 20), QPoint(20, 320), QPoint(450, 200)}) {
            const QColor c = lGrab.pixelColor(lOrigin + lAt);
            EXPECT_NE(c, lGrey) << lAt.x() << "," << lAt.y();
            EXPECT_GT(c.blue(), c.red() + 40) << lAt.x() << "," << lAt.y() << " is not the blue ground";
        }
        EXPECT_NE(lGrab.pixelColor(lOrigin + QPoint(166, 100)), lGrey);
        EXPECT_NE(lSplash.ProgressBar1->palette().color(QPalette::Highlight), QColor());
    }
}
