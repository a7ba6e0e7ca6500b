// The design board's display and preview: scale cap, wheel, panning without
// redrawing, white-out outside a page, scrolling to the edges, zooming to an
// area, the refresh bracket and the background page; metafiles painted
// when their drawing is ready.
#include "board_test_support.h"

#include "base/exceptions.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_metafile_converter.h"
#include "layout_engine/zor_metafile_jobs.h"
#include "layout_engine/zor_picture_fixtures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace boardtest;

TEST(DesignBoardView, ScaleIsCappedAt40WithoutLowerBound)
{
    BoardFixture f;
    f.B().SetScale(50);
    EXPECT_DOUBLE_EQ(f.B().Scale(), 40);
    // Already at the cap, a further 1.1 step is held at 40.
    f.B().ScaleBy(1.1);
    EXPECT_DOUBLE_EQ(f.B().Scale(), 40);
    // There is no lower bound, so a tiny scale is kept as given.
    f.B().SetScale(0.001);
    EXPECT_DOUBLE_EQ(f.B().Scale(), 0.001);
}

TEST(DesignBoardView, WheelZoomsByTheSignOfTheDeltaAndScrollsByTenths)
{
    struct Case {
        int Delta;
        Qt::KeyboardModifiers Mods;
        double ScaleFactor; // expected scale / 1.0
        int VerBar;         // expected vertical bar position (start 50)
        int HorBar;         // expected horizontal bar position (start 50)
    };
    const Case lCases[] = {
        {120, Qt::ControlModifier, 1 / 1.1, 50, 50},   // away from the user: zoom out
        {-120, Qt::ControlModifier, 1.1, 50, 50},      // towards the user: zoom in
        {5, Qt::ControlModifier, 1 / 1.1, 50, 50},     // touchpad deltas keep their direction
        {-5, Qt::ControlModifier, 1.1, 50, 50},
        {0, Qt::ControlModifier, 1.0, 50, 50},
        {-120, Qt::NoModifier, 1.0, 62, 50},            // step = delta / 10
        {120, Qt::NoModifier, 1.0, 38, 50},
        {-7, Qt::NoModifier, 1.0, 50, 50},              // step 0: nothing scrolls
        {-120, Qt::ShiftModifier, 1.0, 50, 62},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(testing::Message() << "delta " << c.Delta << " mods " << int(c.Mods));
        // A 40 by 40 cm page, large enough that both scroll bars have room around position 50.
        BoardFixture f(40, 40);
        f.B().ScrollbarVer()->setValue(50);
        f.B().ScrollbarHor()->setValue(50);
        // With Ctrl the sign of the delta alone picks zoom out or in by 1.1, and 0 changes
        // nothing. Without it the bar moves by minus delta / 10 in integer steps: −120 gives +12,
        // so 50 becomes 62, while −7 gives 0. Shift moves the horizontal bar instead.
        Wheel(f.B(), c.Delta, c.Mods);
        EXPECT_NEAR(f.B().Scale(), c.ScaleFactor, 1e-12);
        EXPECT_EQ(f.B().ScrollbarVer()->value(), c.VerBar);
        EXPECT_EQ(f.B().ScrollbarHor()->value(), c.HorBar);
    }
}

TEST(DesignBoardView, WheelScrollStopsBelowTheLastPositionAndSetsTheOffset)
{
    BoardFixture f(40, 40);
    f.B().ScrollbarVer()->setValue(95);
    Wheel(f.B(), -120, Qt::NoModifier);
    // 95 + 12 = 107 is held at 99.
    EXPECT_EQ(f.B().ScrollbarVer()->value(), 99);
    // Position p shows p / 100 of (page height - view height + 1 cm).
    const int lH = f.B().CmToPixelY(40);
    // At position 99 the offset is 0.99 × (page height − view height in cm + 1 cm).
    EXPECT_NEAR(f.B().DrawOffsetY(), 99 * (f.B().PixelToCmY(lH - f.B().height()) + 1) / 100, 1e-9);
}

TEST(DesignBoardView, PreviewDragShiftsTheImageAndRendersOnlyOnRelease)
{
    BoardFixture f(20, 20);
    AddBox(f.Page, QStringLiteral("Box"), 1, 1, 3, 3);
    // No scroll bars and preview mode with actions enabled, the setup in which dragging pans the
    // page; the open hand shows it.
    f.B().SetShowScroller(false);
    f.B().SetIsPreview(true);
    f.B().SetActionEnabled(true);
    f.B().RefreshCacheBmp();
    EXPECT_EQ(f.B().BoardCursor(), TZORDesignBoard::crHandOffen);

    const int lBefore = f.B().RefreshCacheBmpCount();
    // The press draws the image once and closes the hand.
    Press(f.B(), {100, 100});
    EXPECT_EQ(f.B().BoardCursor(), TZORDesignBoard::crHandZu);
    MoveTo(f.B(), {80, 90});
    MoveTo(f.B(), {50, 70});
    EXPECT_EQ(f.B().RefreshCacheBmpCount(), lBefore + 1); // the press only
    // From the press at (100, 100) to (50, 70) the image moves −50 and −30 pixels, and the draw
    // offset moves the opposite way by the same pixels in centimetres, with no redraw.
    EXPECT_EQ(f.B().CacheBmpOffset(), QPoint(-50, -30));
    EXPECT_NEAR(f.B().DrawOffsetX(), f.B().PixelToCmX(50), 1e-12);
    EXPECT_NEAR(f.B().DrawOffsetY(), f.B().PixelToCmY(30), 1e-12);

    // Releasing draws once more, at the new offset, and puts the image back at (0, 0).
    Release(f.B(), {50, 70});
    EXPECT_EQ(f.B().RefreshCacheBmpCount(), lBefore + 2);
    EXPECT_EQ(f.B().CacheBmpOffset(), QPoint(0, 0));
    EXPECT_EQ(f.B().BoardCursor(), TZORDesignBoard::crHandOffen);
}

TEST(DesignBoardView, PreviewWithScrollBarsDoesNotGrabThePage)
{
    BoardFixture f(20, 20);
    // Scroll bars are left shown, so pressing and dragging moves neither the image nor the offset.
    f.B().SetIsPreview(true);
    Press(f.B(), {100, 100});
    MoveTo(f.B(), {50, 70});
    EXPECT_EQ(f.B().CacheBmpOffset(), QPoint(0, 0));
    EXPECT_DOUBLE_EQ(f.B().DrawOffsetX(), 0);
    Release(f.B(), {50, 70});
}

// A red box reaching 2 cm beyond the right edge of a 5 cm page.
TEST(DesignBoardView, OutsideAPageWithoutBleedIsWhite)
{
    struct Case {
        double Bleed;
        bool Clip;
        bool RedBeyondEdge;
    };
    // With no bleed and clipping on, the part past the edge turns white. With a bleed of 0.3 cm,
    // or with clipping off, red shows at 6 cm, 1 cm past the page edge.
    const Case lCases[] = {{0, true, false}, {0.3, true, true}, {0, false, true}};
    for (const Case& c : lCases) {
        SCOPED_TRACE(testing::Message() << "bleed " << c.Bleed << " clip " << c.Clip);
        BoardFixture f(5, 5);
        f.B().SetShowRuler(false);
        f.B().SetShowBorder(false);
        f.B().SetClipRegion(c.Clip);
        f.Page.SetSchnittmarkenueberhangWert(c.Bleed);
        // The box spans 4 to 7 cm across and 1 to 3 cm down on the 5 cm page. AddBox colours carry
        // red in the low byte, so 0x0000FF paints red.
        AddBox(f.Page, QStringLiteral("Rot"), 4, 1, 3, 2, 0x0000FF);
        f.B().RefreshCacheBmp();
        const QImage& lImage = f.B().CacheBmp();
        // Probes at 4.5 cm, inside the page, and 6 cm, beyond its edge, both at a height of 2 cm
        // within the box.
        const QColor lInside = lImage.pixelColor(f.B().CmToPixelX(4.5), f.B().CmToPixelY(2));
        const QColor lBeyond = lImage.pixelColor(f.B().CmToPixelX(6), f.B().CmToPixelY(2));
        EXPECT_EQ(lInside, QColor(Qt::red));
        EXPECT_EQ(lBeyond, c.RedBeyondEdge ? QColor(Qt::red) : QColor(Qt::white));
    }
}

TEST(DesignBoardView, GridAndGuideLinesAreDrawnFromTheOffsets)
{
    BoardFixture f(10, 10);
    f.B().SetShowBorder(false);
    f.B().addHilfsLinie(true, 2);
    f.B().SetDrawOffsetX(1);
    const QImage& lImage = f.B().CacheBmp();
    // The solid 2 cm grid line sits 1 cm from the left, the guide line at y = 2 cm.
    EXPECT_EQ(lImage.pixelColor(f.B().CmToPixelX(1), f.B().CmToPixelY(5)), QColor(0xC0, 0xC0, 0xC0));
    const int lGuideY = f.B().CmToPixelY(2);
    int lGreen = 0;
    // Counts the green pixels along the guide line's row over the first 8 cm instead of probing a
    // single pixel.
    for (int x = 0; x < f.B().CmToPixelX(8); ++x)
        lGreen += lImage.pixelColor(x, lGuideY) == QColor(0, 0x80, 0);
    EXPECT_GT(lGreen, 0);
    // With guide lines hidden, the same row holds no green pixel.
    f.B().SetShowHelplines(false);
    lGreen = 0;
    for (int x = 0; x < f.B().CmToPixelX(8); ++x)
        lGreen += f.B().CacheBmp().pixelColor(x, lGuideY) == QColor(0, 0x80, 0);
    EXPECT_EQ(lGreen, 0);
}

TEST(DesignBoardView, ScrollToTheEdges)
{
    // The page is 5 by 5 cm.
    BoardFixture f(5, 5); // smaller than the 400 x 300 view
    f.B().ScrollRight();
    EXPECT_LT(f.B().DrawOffsetX(), 0);
    // Right edge: the offset is the page width minus the view width in centimetres, which is
    // negative because the page is narrower than the view.
    EXPECT_NEAR(f.B().DrawOffsetX(), 5 - f.B().PixelToCmX(400), 1e-9);
    f.B().ScrollBottom();
    // Downwards the small page gives 0, not a negative offset.
    EXPECT_DOUBLE_EQ(f.B().DrawOffsetY(), 0);
    f.B().SetDrawDrawHeight(30);
    f.B().ScrollBottom();
    // On a 30 cm page the bottom offset is 30 cm minus the view height in centimetres.
    EXPECT_NEAR(f.B().DrawOffsetY(), 30 - f.B().PixelToCmY(300), 1e-9);
    f.B().ScrollTop();
    f.B().ScrollLeft();
    EXPECT_DOUBLE_EQ(f.B().DrawOffsetX(), 0);
    EXPECT_DOUBLE_EQ(f.B().DrawOffsetY(), 0);
}

TEST(DesignBoardView, ZoomToPositionShowsTheAreaFromEitherCorner)
{
    for (bool lReverse : {false, true}) {
        SCOPED_TRACE(lReverse);
        BoardFixture f(20, 20);
        int lZoomed = 0;
        f.B().OnDesignBoardZoomed = [&](TZORDesignBoard*) { ++lZoomed; };
        if (lReverse)
            f.B().ZoomToPosition(6, 5, -4, -2);
        else
            f.B().ZoomToPosition(2, 3, 4, 2);
        EXPECT_DOUBLE_EQ(f.B().DrawOffsetX(), 2);
        EXPECT_DOUBLE_EQ(f.B().DrawOffsetY(), 3);
        // 4 cm fill the 400 pixels (the limiting side).
        EXPECT_NEAR(f.B().PixelToCmX(400), 4, 1e-9);
        // The zoom callback fires once per call.
        EXPECT_EQ(lZoomed, 1);
    }
}

TEST(DesignBoardView, RefreshBracketMergesRedrawsAndChecksItsBalance)
{
    BoardFixture f;
    const int lBefore = f.B().RefreshCacheBmpCount();
    f.B().RefreshCacheBmpBeginUpdate();
    // Inside the bracket, an explicit refresh and changed settings add no drawing.
    f.B().RefreshCacheBmp();
    f.B().SetDrawOffsetX(1);
    f.B().SetShowRuler(false);
    EXPECT_EQ(f.B().RefreshCacheBmpCount(), lBefore);
    f.B().SetAutoHeight(true);
    f.B().GetAutoHeightValue(); // draws even inside the bracket
    EXPECT_EQ(f.B().RefreshCacheBmpCount(), lBefore + 1);
    f.B().RefreshCacheBmpEndUpdate();
    // Closing the bracket draws once for everything changed inside it.
    EXPECT_EQ(f.B().RefreshCacheBmpCount(), lBefore + 2);
    // A second close, without a matching open, throws.
    EXPECT_THROW(f.B().RefreshCacheBmpEndUpdate(false), EkvException);
}

TEST(DesignBoardView, AutoHeightFollowsTheLowestItem)
{
    BoardFixture f(10, 29.7);
    AddBox(f.Page, QStringLiteral("A"), 1, 1, 1, 4);
    // Auto height off: the draw height, 29.7, is returned unchanged.
    EXPECT_DOUBLE_EQ(f.B().GetAutoHeightValue(), 29.7);
    f.B().SetAutoHeight(true);
    f.B().SetAutoHeightAddValue(0.5);
    // The box's bottom is 1 + 4 = 5, plus the 0.5 added value gives 5.5.
    EXPECT_DOUBLE_EQ(f.B().GetAutoHeightValue(), 5.5);
}

TEST(DesignBoardView, BackgroundIndexKeepsTheFileNameAndEmptyRemovesTheBoard)
{
    BoardFixture f;
    QString lAsked;
    // The callback gets the plain file name and the background board, and fills that board with
    // one item.
    f.B().OnDesignbordBackgroundLoadFromfile = [&](TZORDesignBoard*, TZORDesignBoard* aBoard,
                                                   const QString& aName) {
        lAsked = aName;
        AddBox(aBoard->LocalZorContainer(), QStringLiteral("Hinten"), 0, 0, 1, 1);
    };
    f.B().SetDesignBoardBackgroundIndexString(QStringLiteral("C:\\Seiten\\..\\hinten.zor"));
    // The directory part of the path is dropped and only the file name is kept.
    EXPECT_EQ(f.B().DesignBoardBackgroundIndexString(), QStringLiteral("hinten.zor"));
    EXPECT_EQ(lAsked, QStringLiteral("hinten.zor"));
    ASSERT_NE(f.B().DesignBoardBackground(), nullptr);
    f.B().SetDesignBoardBackgroundIndexString(QString());
    // An empty string removes the background board.
    EXPECT_EQ(f.B().DesignBoardBackground(), nullptr);
}

TEST(DesignBoardView, PreviewPaintsTheRefreshedPageStraightAndLikeItsImage)
{
    BoardFixture f(10, 10);
    AddBox(f.Page, QStringLiteral("Box"), 1, 1, 3, 2);
    // The scroll bars stay shown, so this is a plain preview with no panning.
    f.B().SetIsPreview(true);
    f.B().addHilfsLinie(true, 5);
    f.B().RefreshCacheBmp();
    const QPoint lProbes[] = {{f.B().CmToPixelX(2), f.B().CmToPixelY(2)},     // the box
                              {f.B().CmToPixelX(5.5), f.B().CmToPixelY(5.5)}, // white
                              {f.B().CmToPixelX(2), f.B().CmToPixelY(6)},     // the grid line
                              {f.B().CmToPixelX(7), f.B().CmToPixelY(5)}};    // the guide line
    // The first paint draws the page onto the widget, the second copies the
    // image: both show what the image holds.
    QImage lStraight(f.B().size(), QImage::Format_RGB32);
    f.B().render(&lStraight);
    QImage lCopied(f.B().size(), QImage::Format_RGB32);
    f.B().render(&lCopied);
    const QImage& lImage = f.B().CacheBmp();
    // The box's red and the page's white show in the painted widget.
    EXPECT_EQ(lStraight.pixelColor(lProbes[0]), QColor(Qt::red));
    EXPECT_EQ(lStraight.pixelColor(lProbes[1]), QColor(Qt::white));
    for (const QPoint& p : lProbes) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        EXPECT_EQ(lStraight.pixel(p), lImage.pixel(p));
        EXPECT_EQ(lCopied.pixel(p), lImage.pixel(p));
    }
    // A page changed and refreshed shows anew at the next paint.
    AddBox(f.Page, QStringLiteral("Blau"), 5, 5, 2, 2, 0xFF0000);
    // A blue box (0xFF0000, red in the low byte) covers the white probe at 5.5 cm.
    f.B().RefreshCacheBmp();
    f.B().render(&lStraight);
    EXPECT_EQ(lStraight.pixelColor(lProbes[1]), QColor(Qt::blue));
    EXPECT_EQ(f.B().CacheBmp().pixelColor(lProbes[1]), QColor(Qt::blue));
}

// A metafile whose drawing is still being made shows its placeholder on the
// board, which paints again by itself when the drawing is ready.
TEST(DesignBoardView, MetafilesShowTheirPlaceholderUntilTheirDrawingIsReady)
{
    // The converter path must be set before the item is loaded, and it is cleared again only at
    // the end.
    SetMetafileConverterPath(QStringLiteral(LPL_EMF_TO_SVG));
    {
        BoardFixture f(10, 10);
        auto lOwned = std::make_unique<TZorDIMetafile>();
        TZorDIMetafile& lItem = *lOwned;
        lItem.Left().SetSimpleValue(1);
        lItem.Top().SetSimpleValue(1);
        lItem.Width().SetSimpleValue(4);
        lItem.Height().SetSimpleValue(2);
        // Metafile content in one colour, 0x0000FF, which shows as red once converted.
        lItem.LocalMetafile().LoadFromBytes(zortest::EmfBytes(0x0000FF));
        f.Page.AddDrawItemX(std::move(lOwned), QStringLiteral("Zeichnung"));
        // Catches the conversion-finished signal, so the loop below can wait on it.
        QSignalSpy lReady(&MetafileConversionEvents::Instance(), &MetafileConversionEvents::conversionsFinished);
        f.B().RefreshCacheBmp();
        // The centre of the 1..5 by 1..3 cm box is at (3, 2).
        const QPoint lCentre = f.Px(3, 2);
        // Straight after loading, the placeholder is shown, not the red drawing.
        EXPECT_NE(f.B().CacheBmp().pixelColor(lCentre), QColor(Qt::red));

        // Waits for the conversion in steps of up to a second, for at most 60 seconds.
        const QDeadlineTimer lGenerous(60000);
        while (!lItem.Metafile().ConversionEnded() && !lGenerous.hasExpired())
            lReady.wait(1000);
        ASSERT_TRUE(lItem.Metafile().ConversionEnded());
        // Runs pending events, so the board's own repaint after the finished conversion happens
        // before the check.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.B().CacheBmp().pixelColor(lCentre), QColor(Qt::red));
    }
    // Waits for every conversion only after the board is gone, then clears the converter path.
    MetafileConversionEvents::WaitForAll();
    SetMetafileConverterPath(QString());
}
