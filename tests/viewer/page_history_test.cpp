/*
 * Tests the page history, which keeps shown pages newest first without duplicates and trades pages
 * with a forward list on back and forward, and the favourites, which store every change through
 * the viewer settings and filter stored ids on load.
 */
#include "viewer/page_history.h"

#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QStringList>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {
// Page ids; their numbers reappear as the stored strings "11", "13" and "14" below.
enum { A = 11, B = 12, C = 13, D = 14 };
}

TEST(PageHistory, BackAndForward)
{
    PageHistory lHistory;
    for (int lPage : {A, B, C, A})
        lHistory.Shown(lPage);
    // Showing A again moves it to the front rather than adding a second entry.
    EXPECT_EQ(lHistory.Pages(), (QList<int>{A, C, B}));

    // Back puts the current page A on the forward list and returns the new front page.
    EXPECT_EQ(lHistory.Back(), C);
    EXPECT_EQ(lHistory.ForwardPages(), QList<int>{A});
    EXPECT_EQ(lHistory.Back(), B);
    EXPECT_EQ(lHistory.Pages(), QList<int>{B});
    // Only one page left: back does nothing.
    EXPECT_EQ(lHistory.Back(), std::nullopt);
    // Forward shows the page left by the second back, then the first.
    EXPECT_EQ(lHistory.Forward(), C);
    EXPECT_EQ(lHistory.Pages(), (QList<int>{C, B}));
    // Showing another page keeps the forward list.
    lHistory.Shown(D);
    EXPECT_EQ(lHistory.Forward(), A);
    EXPECT_EQ(lHistory.Forward(), std::nullopt);
    EXPECT_EQ(lHistory.Pages(), (QList<int>{A, D, C, B}));
}

TEST(PageHistory, MenuShowsFifteenOfALongerHistory)
{
    PageHistory lHistory;
    for (int i = 1; i <= 20; ++i)
        lHistory.Shown(i);
    EXPECT_EQ(lHistory.Pages().size(), 20);
    // The fifteen newest of twenty: 20 down to 6.
    const QList<int> lMenu = lHistory.MenuPages();
    ASSERT_EQ(lMenu.size(), 15);
    EXPECT_EQ(lMenu.first(), 20);
    EXPECT_EQ(lMenu.last(), 6);
}

TEST(PageFavourites, LinkedPagesAreAddedOnceAndSurviveANewSettingsObject)
{
    TempDir lDir;
    {
        TVyn6ViewerIni lIni(lDir.path());
        PageFavourites lFavourites(lIni);
        // A and both linked pages are new, so 3; the repeat adds none; D adds only itself because
        // A is already there.
        EXPECT_EQ(lFavourites.Add(A, {B, C}), 3);
        EXPECT_EQ(lFavourites.Add(A, {B, C}), 0);
        EXPECT_EQ(lFavourites.Add(D, {A}), 1);
        EXPECT_TRUE(lFavourites.Remove(B));
        EXPECT_FALSE(lFavourites.Remove(B));
        // No explicit save and no destruction order: every change is stored.
    }
    TVyn6ViewerIni lIni(lDir.path());
    PageFavourites lFavourites(lIni);
    lFavourites.Load([](int) { return true; });
    EXPECT_EQ(lFavourites.Pages(), (QList<int>{A, C, D}));
}

TEST(PageFavourites, PagesTheDocumentLacksAreDroppedAtTheNextSave)
{
    TempDir lDir;
    TVyn6ViewerIni lIni(lDir.path());
    // The non-numeric entry and any id the predicate rejects are left out on load.
    lIni.SaveFavoritenId({QString::number(A), QStringLiteral("x"), QString::number(C)});
    PageFavourites lFavourites(lIni);
    lFavourites.Load([](int aId) { return aId == A || aId == C; });
    EXPECT_EQ(lFavourites.Pages(), (QList<int>{A, C}));
    lFavourites.Add(D);
    QStringList lStored;
    // The next change rewrites the stored list from the loaded pages, so the dropped entries are
    // gone.
    lIni.LoadFavoritenId(lStored);
    EXPECT_EQ(lStored,
              (QStringList{QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("14")}));
}

TEST(PageFavourites, SelectionAfterRemove)
{
    // The cases show the first argument kept below the second, and -1 when the second is zero.
    EXPECT_EQ(PageFavourites::SelectionAfterRemove(0, 0), -1); // the empty page
    EXPECT_EQ(PageFavourites::SelectionAfterRemove(1, 3), 1);
    EXPECT_EQ(PageFavourites::SelectionAfterRemove(3, 3), 2);
}
