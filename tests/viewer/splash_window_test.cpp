/*
 * Tests the splash window and the free functions beside it: the rectangle a full-screen picture
 * gets inside a panel, the window size chosen from a document's splash picture, an alternative
 * picture in the data folder or a marker file, reading the splash settings from a document
 * archive, which keys close which window, the bounded wait for the first paint, and centring on
 * the screen. Test documents are built on the fly as archives holding a settings member and a BMP
 * picture. Windows made on the stack have delete-on-close switched off, so closing them cannot
 * delete a stack object.
 */
#include "viewer/splash_window.h"

#include "base/colors.h"
#include "base/string_list.h"
#include "base/zip_file.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// Writes a solid BMP to disk. ASSERT_TRUE in a void helper only leaves the helper, so a failed
// save is reported but the calling test goes on.
void SavePicture(const QString& aFile, QSize aSize)
{
    QImage lImage(aSize, QImage::Format_RGB32);
    lImage.fill(Qt::blue);
    ASSERT_TRUE(lImage.save(aFile, "BMP"));
}

// Encodes a solid picture as BMP bytes in memory, so it can be added to an archive without a file
// on disk.
QByteArray PictureBytes(QSize aSize)
{
    QImage lImage(aSize, QImage::Format_RGB32);
    lImage.fill(Qt::green);
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    lImage.save(&lBuffer, "BMP");
    return lBytes;
}

// A document file holding only the settings member, under the name the
// document's writer uses, and a splash picture.
QString DocumentWithSplash(const TempDir& aDir, const QStringList& aSettings)
{
    const QString lFile = aDir.file(QStringLiteral("doc.kvg"));
    TStringList lLines(aSettings);
    // The first call writes the settings lines into the archive and the second adds the picture to
    // the same file, so the reader finds both members.
    EXPECT_TRUE(TkvZipFile::AddFile(lFile, lLines, QStringLiteral("EvynKonfig.dat")));
    QByteArray lBytes = PictureBytes(QSize(300, 200));
    QBuffer lBuffer(&lBytes);
    // Opened read-only because AddFile reads the picture from the device.
    lBuffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(TkvZipFile::AddFile(lFile, lBuffer, QStringLiteral("splash.bmp")));
    return lFile;
}

} // namespace

TEST(SplashWindow, FullScreenPictureIsScaledIntoThePanel)
{
    // Worked cases: 400x100 is wider in proportion than 1000x600, so it takes width 1000 and
    // height 1000*100/400 = 250, top 16. 100x100 takes height 600-32 = 568 and width 568, left
    // (1000-568)/2 = 216, top 16.
    struct Case {
        QSize Picture, Panel;
        QRect Expected;
    } const lCases[] = {
        // Wider than the panel in proportion: the panel's width.
        {{400, 100}, {1000, 600}, {0, 16, 1000, 250}},
        // Taller: the panel's height less 32, centred.
        {{100, 100}, {1000, 600}, {216, 16, 568, 568}},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(FullScreenSplashPictureRect(c.Picture, c.Panel), c.Expected);
}

TEST(SplashWindow, SizeFollowsTheAlternativePictureAndTheMarker)
{
    TempDir lDir;
    // The document holds plain text and is no archive, so the size can only come from the
    // alternative picture in the data folder.
    testsupport::writeAll(lDir.file(QStringLiteral("doc.kvg")), "not read");
    SavePicture(lDir.file(QStringLiteral("vyn6ViewerAltSplash.bmp")), QSize(200, 100));
    {
        TFormVyn6ViewerSplash lSplash(lDir.file(QStringLiteral("doc.kvg")), lDir.path(), 1);
        lSplash.setAttribute(Qt::WA_DeleteOnClose, false);
        // 200x100 gives 210x130: 10 wider and 30 taller, the same margins as 300x200 giving
        // 310x230 further down.
        EXPECT_EQ(lSplash.size(), QSize(210, 130));
        EXPECT_FALSE(lSplash.IsFullScreenPicture());
    }
    // The marker file is empty: it only has to exist. The fourth constructor argument is the
    // screen size the full-screen window takes, and the picture label gets its width.
    testsupport::writeAll(lDir.file(QStringLiteral("hvkv.dat")), QByteArray());
    TFormVyn6ViewerSplash lSplash(lDir.file(QStringLiteral("doc.kvg")), lDir.path(), 1,
                                  QSize(1280, 800));
    lSplash.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(lSplash.IsFullScreenPicture());
    EXPECT_EQ(lSplash.size(), QSize(1280, 800));
    EXPECT_EQ(lSplash.Image1->width(), 1280);
}

TEST(SplashWindow, WithoutDocumentTheDesignedSizeStays)
{
    // A path that does not exist and an empty data folder leave nothing to read, so the designed
    // size is kept.
    TFormVyn6ViewerSplash lSplash(QStringLiteral("/nonexistent/doc.kvg"), QString(), 1);
    lSplash.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(lSplash.size(), QSize(486, 378));
    EXPECT_TRUE(lSplash.LabRm2Import->isHidden());
    // The note the update installer shows there reads on the grey panel.
    EXPECT_GE(ContrastRatio(lSplash.LabRm2Import->palette().color(QPalette::WindowText),
                            lSplash.PanelImage->palette().color(QPalette::Window)),
              MinimumTextContrast);
    EXPECT_EQ(lSplash.ProgressBar1->maximum(), 10);
}

TEST(SplashWindow, DocumentSettingsAreFoundWhateverTheMemberCase)
{
    TempDir lDir;
    const QString lDoc = DocumentWithSplash(lDir, {QStringLiteral("SplashLogoVerwenden=1"),
                                                   QStringLiteral("SplashProgressbarColor=255")});
    // HasLines is set once the settings member was read; the picture is taken because the logo key
    // is 1.
    const SplashDocumentSettings lSettings = ReadSplashDocumentSettings(lDoc, 1);
    EXPECT_TRUE(lSettings.HasLines);
    EXPECT_EQ(lSettings.Picture.size(), QSize(300, 200));
    // The stored value 255 becomes a red highlight below, so the low byte of the stored value
    // carries red.
    EXPECT_EQ(lSettings.ProgressbarColor, 255u);

    TFormVyn6ViewerSplash lSplash(lDoc, lDir.path(), 1);
    lSplash.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(lSplash.size(), QSize(310, 230));
    // Same 255 as above, now as the progress bar's highlight colour.
    EXPECT_EQ(lSplash.ProgressBar1->palette().color(QPalette::Highlight), QColor(Qt::red));
}

TEST(SplashWindow, LogoSwitchedOffKeepsTheBuiltInPicture)
{
    TempDir lDir;
    const QString lDoc = DocumentWithSplash(lDir, {QStringLiteral("SplashLogoVerwenden=0")});
    const SplashDocumentSettings lSettings = ReadSplashDocumentSettings(lDoc, 1);
    EXPECT_TRUE(lSettings.HasLines);
    // No picture although the archive holds splash.bmp, because the logo key is 0; a missing
    // colour key reads as 0.
    EXPECT_TRUE(lSettings.Picture.isNull());
    EXPECT_EQ(lSettings.ProgressbarColor, 0u);
    // Not an archive at all: no settings, no error.
    testsupport::writeAll(lDir.file(QStringLiteral("bad.kvg")), "garbage");
    // A file that is no archive gives HasLines false and no exception.
    EXPECT_FALSE(ReadSplashDocumentSettings(lDir.file(QStringLiteral("bad.kvg")), 1).HasLines);
}

TEST(SplashWindow, KeysCloseOnlyTheAboutBox)
{
    // The test marks the start-up splash by hiding its close button and the about box by hiding
    // its progress bar; the QPointer guards turn null once the window is deleted.
    auto* lStart = new TFormVyn6ViewerSplash(QString(), QString(), 1);
    QPointer<TFormVyn6ViewerSplash> lStartGuard(lStart);
    lStart->SbClose->hide();
    lStart->show();
    QTest::keyClick(lStart, Qt::Key_Space);
    EXPECT_TRUE(lStart->isVisible());
    lStart->close();
    // Runs the pending deferred deletions now, so a null guard proves that closing deleted the
    // window and did not only hide it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lStartGuard.isNull());

    auto* lAbout = new TFormVyn6ViewerSplash(QString(), QString(), 1);
    QPointer<TFormVyn6ViewerSplash> lAboutGuard(lAbout);
    lAbout->ProgressBar1->hide();
    lAbout->show();
    // Any key, here A, closes the about box, whereas Space left the start-up splash open.
    QTest::keyClick(lAbout, Qt::Key_A);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lAboutGuard.isNull());
}

// Showing the splash window waits for its first paint, but no longer than
// the bound: a window that is never painted does not hold the caller.
TEST(SplashWindow, ShowingWaitsForTheFirstPaintWithinABound)
{
    TFormVyn6ViewerSplash lShown(QString(), QString(), 1);
    // Returns true once the first paint arrived within the bound.
    EXPECT_TRUE(lShown.ShowPainted(10000));
    EXPECT_TRUE(lShown.Painted());

    // A window that gets no paint events stands for a display that never
    // answers.
    TFormVyn6ViewerSplash lNeverPainted(QString(), QString(), 1);
    // With updates disabled no paint event comes, so the wait runs out after the bound and returns
    // false, yet the window stays shown.
    lNeverPainted.setUpdatesEnabled(false);
    EXPECT_FALSE(lNeverPainted.ShowPainted(100));
    EXPECT_TRUE(lNeverPainted.isVisible());
}

// The start-up splash and the about box open in the middle of the screen,
// whatever their size; the full-screen picture fills the screen instead.
TEST(SplashWindow, OpensCentredOnTheScreen)
{
    TempDir lDir;
    const QString lDoc = DocumentWithSplash(lDir, {QStringLiteral("SplashLogoVerwenden=1")});
    // An empty file name keeps the designed size; the document gives the picture's size, so
    // centring is checked for both sizes.
    for (const QString& lFile : {QString(), lDoc}) {
        TFormVyn6ViewerSplash lSplash(lFile, lDir.path(), 1);
        lSplash.setAttribute(Qt::WA_DeleteOnClose, false);
        lSplash.show();
        const QRect lArea = lSplash.screen()->availableGeometry();
        // frameGeometry includes the window frame, so the whole window is compared with the
        // available area, not only its client part.
        const QPoint lOffset = lSplash.frameGeometry().center() - lArea.center();
        // Two pixels of tolerance absorb rounding when an odd difference is halved.
        EXPECT_LE(lOffset.manhattanLength(), 2) << lFile.toStdString() << ": the splash stands at "
                                                << lSplash.pos().x() << "," << lSplash.pos().y();
        EXPECT_TRUE(lArea.contains(lSplash.frameGeometry()));
    }
}
