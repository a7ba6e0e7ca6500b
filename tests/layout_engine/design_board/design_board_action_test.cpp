// Action areas in preview: a click marks exactly the topmost action, an
// item above an action takes the click, marking by name, and failures while
// painting reach the engine's notifier.
#include "board_test_support.h"

#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_notice.h"

#include <gtest/gtest.h>

using namespace boardtest;

namespace {

// Like AddBox, but it creates an action area whose action name and item name are both aName.
TZorDIAction* AddAction(TZorContainer& aPage, const QString& aName, double l, double t, double w,
                        double h)
{
    auto lItem = std::make_unique<TZorDIAction>();
    TZorDIAction* lRaw = lItem.get();
    lRaw->SetActionName(aName);
    lRaw->Left().SetSimpleValue(l);
    lRaw->Top().SetSimpleValue(t);
    lRaw->Width().SetSimpleValue(w);
    lRaw->Height().SetSimpleValue(h);
    aPage.AddDrawItemX(std::move(lItem), aName);
    return lRaw;
}

// An item whose painting fails.
class TFailingItem : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TFailingItem)
public:
    void ChangeColorName(const QString&, const QString&) override {}
    void Draw(PaintCanvas&, const TZorPaintContext&) override
    {
        throw EkvException(QStringLiteral("Zeichnen fehlgeschlagen"));
    }
};
ZOR_IMPLEMENT_CLASS(TFailingItem, TZorDrawItem)

struct PreviewBoard : BoardFixture {
    // Actions respond to clicks only in preview with actions enabled. The scrollbars are hidden as
    // well.
    PreviewBoard()
    {
        B().SetShowScroller(false);
        B().SetIsPreview(true);
        B().SetActionEnabled(true);
    }
};

} // namespace

// "Oben" is added after "Unten" and overlaps it at (3, 3), so only "Oben" may fire and be marked.
// Marking must also clear the earlier mark on "Anderswo".
TEST(DesignBoardActions, AClickMarksOnlyTheTopmostAction)
{
    PreviewBoard f;
    TZorDIAction* lUnder = AddAction(f.Page, QStringLiteral("Unten"), 1, 1, 4, 4);
    TZorDIAction* lOver = AddAction(f.Page, QStringLiteral("Oben"), 2, 2, 4, 4);
    TZorDIAction* lElse = AddAction(f.Page, QStringLiteral("Anderswo"), 7, 7, 1, 1);
    lElse->SetShowActionRect(true);
    QStringList lFired;
    f.B().OnVYNAction = [&](TZORDesignBoard*, const QString& aName, bool& aShow) {
        lFired.append(aName);
        // The board ignores aShow.
        aShow = false; // not read by the board
    };
    // The counter taken before the click proves that the click redraws the cached image.
    const int lBefore = f.B().RefreshCacheBmpCount();
    Press(f.B(), f.Px(3, 3));
    Release(f.B(), f.Px(3, 3));
    EXPECT_EQ(lFired, QStringList({QStringLiteral("Oben")}));
    EXPECT_TRUE(lOver->ShowActionRect());
    EXPECT_FALSE(lUnder->ShowActionRect());
    EXPECT_FALSE(lElse->ShowActionRect());
    EXPECT_EQ(f.B().GetActionFromHighlighted(), QStringLiteral("Oben"));
    EXPECT_GT(f.B().RefreshCacheBmpCount(), lBefore);
    // The marked rectangle is painted in red.
    EXPECT_EQ(f.B().CacheBmp().pixelColor(f.B().CmToPixelX(2), f.B().CmToPixelY(4)), QColor(255, 0, 0));
    EXPECT_EQ(f.B().BoardCursor(), TZORDesignBoard::crHandOffen); // not grabbed

    // Where only the lower one lies, it is the one marked.
    Press(f.B(), f.Px(1.5, 1.5));
    Release(f.B(), f.Px(1.5, 1.5));
    EXPECT_TRUE(lUnder->ShowActionRect());
    EXPECT_FALSE(lOver->ShowActionRect());
}

TEST(DesignBoardActions, AnItemAboveAnActionTakesTheClickAndThePageIsGrabbed)
{
    PreviewBoard f;
    TZorDIAction* lAction = AddAction(f.Page, QStringLiteral("Link"), 1, 1, 4, 4);
    AddBox(f.Page, QStringLiteral("Deckel"), 2, 2, 1, 1);
    int lFired = 0;
    f.B().OnVYNAction = [&](TZORDesignBoard*, const QString&, bool&) { ++lFired; };
    // The box "Deckel" lies above the action at (2.5, 2.5). Pressing there grabs the page with the
    // closed hand, and no action fires.
    Press(f.B(), f.Px(2.5, 2.5));
    EXPECT_EQ(f.B().BoardCursor(), TZORDesignBoard::crHandZu);
    Release(f.B(), f.Px(2.5, 2.5));
    EXPECT_EQ(lFired, 0);
    EXPECT_FALSE(lAction->ShowActionRect());

    // With actions off a click on the action pans as well.
    f.B().SetActionEnabled(false);
    Press(f.B(), f.Px(1.5, 1.5));
    EXPECT_EQ(f.B().BoardCursor(), TZORDesignBoard::crHandZu);
    Release(f.B(), f.Px(1.5, 1.5));
    EXPECT_EQ(lFired, 0);
}

TEST(DesignBoardActions, MarkingByNameAndByTopmost)
{
    PreviewBoard f;
    TZorDIAction* a = AddAction(f.Page, QStringLiteral("Erste"), 1, 1, 1, 1);
    TZorDIAction* b = AddAction(f.Page, QStringLiteral("Zweite"), 3, 1, 1, 1);
    f.B().HighlightActionByActionname(QStringLiteral("ZWEITE"));
    EXPECT_FALSE(a->ShowActionRect());
    EXPECT_TRUE(b->ShowActionRect());
    f.B().HighlightActionByActionname(QStringLiteral("gibt es nicht"));
    EXPECT_FALSE(a->ShowActionRect());
    EXPECT_FALSE(b->ShowActionRect());
    EXPECT_EQ(f.B().GetActionFromHighlighted(), QString());
    f.B().HighlightActionByMostTop();
    EXPECT_TRUE(b->ShowActionRect());
    EXPECT_FALSE(a->ShowActionRect());
}

TEST(DesignBoardActions, APaintFailureIsReportedAndTheBoardGoesOn)
{
    QStringList lNotices;
    SetZorNotifier([&](TZorNoticeKind, const QString& aText) { lNotices.append(aText); });
    {
        BoardFixture f;
        f.Page.AddDrawItemX(std::make_unique<TFailingItem>(), QStringLiteral("Kaputt"));
        f.B().RefreshCacheBmp();
        f.B().show();
        // repaint paints at once, so the failure has been reported by the next line.
        f.B().repaint();
        EXPECT_TRUE(lNotices.join(QLatin1Char('|')).contains(QStringLiteral("Zeichnen fehlgeschlagen")));
        f.B().SetScale(2); // still works
        EXPECT_DOUBLE_EQ(f.B().Scale(), 2);
    }
    SetZorNotifier({});
}
