/*
 * Tests the viewer's start-up helpers: an owner object that holds a viewer ini tied to a data
 * folder together with a price-list document, a probe that checks whether a folder is writable and
 * must leave no file behind, a check for the hvkv.dat marker file, and copying a document's
 * edition flags into the ini.
 */
#include "viewer/global_objects.h"

#include "document/app/price_list_document.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::TempDir;

TEST(GlobalObjects, BothObjectsExistForTheOwnersLifetime)
{
    TempDir lDir;
    ViewerGlobalObjects lGlobals(lDir.path());
    EXPECT_EQ(lGlobals.GlobalViewerIni().DataDir(), lDir.path());
    // A document made with nothing opened reports language number 1.
    EXPECT_EQ(lGlobals.Document().languageNumber(), 1);
}

TEST(GlobalObjects, WriteTestLeavesNothingBehind)
{
    TempDir lDir;
    EXPECT_TRUE(DataFolderIsWritable(lDir.path()));
    // Hidden files are listed too, so a leftover probe file with a dot name would also fail this
    // check.
    EXPECT_TRUE(QDir(lDir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // A folder that is not there, and a file in place of a folder.
    EXPECT_FALSE(DataFolderIsWritable(lDir.file(QStringLiteral("gone"))));
    testsupport::writeAll(lDir.file(QStringLiteral("plain")), "x");
    EXPECT_FALSE(DataFolderIsWritable(lDir.file(QStringLiteral("plain"))));
    // An empty path also counts as not writable.
    EXPECT_FALSE(DataFolderIsWritable(QString()));
}

TEST(GlobalObjects, MarkerFileOnlyCountsWhenPresent)
{
    TempDir lDir;
    EXPECT_FALSE(EditionMarkerFileExists(lDir.path()));
    // The marker file is written empty, so only its presence is checked, not its contents.
    testsupport::writeAll(lDir.file(QStringLiteral("hvkv.dat")), QByteArray());
    EXPECT_TRUE(EditionMarkerFileExists(lDir.path()));
}

TEST(GlobalObjects, EditionFlagsOfAnEmptyDocumentAreAllOff)
{
    TVyn6ViewerIni lIni;
    // Both flags start out true, so the test can see the copy clear them.
    lIni.SetIsNuvikPreisliste(true);
    lIni.SetIsParceloPreisliste(true);
    PriceListDocument lDocument;
    CopyEditionFlagsToViewerIni(lDocument, lIni);
    EXPECT_FALSE(lIni.IsNuvikPreisliste());
    EXPECT_FALSE(lIni.IsParceloPreisliste());
}
