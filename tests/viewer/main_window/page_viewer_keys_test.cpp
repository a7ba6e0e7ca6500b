// The page viewer as a user drives it: scroll bars when the page is larger
// than the view (the sheet's edge only where the page ends), the keys that
// turn pages, scroll and zoom, the wheel that zooms about the mouse, "1:1"
// after scrolling, the register panel's width, the selected entry's
// colours and the menus' mnemonics and standard keys.
#include "viewer/main_window/main_window.h"
#include "viewer/main_window/menu_mnemonics.h"

#include "base/texts/language_types.h"
#include "demo_document/demo_document.h"
#include "document/app/price_list_document.h"
#include "document/records/registers.h"
#include "layout_engine/design_board/design_board.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "six_page_demo.h"
#include "viewer/page_sheet_host.h"
#include "viewer/page_viewer.h"
#include "viewer/register_list.h"
#include "settings/viewer_ini.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using testsupport::named;
using testsupport::TempDir;

namespace {

// Fixture on the six-page demo window; its helpers open a shown, active window and find the
// price-list frame's children by object name, so each test reads the same widgets the user sees.
class PageViewer : public SixPageDemoWindowTest {
protected:
    // Waits until the window is active so that QTest key clicks reach the focused widget, then
    // processes pending events so layout and geometry are settled before any test reads sizes.
    std::unique_ptr<TFormVyn6ViewerHf> Open()
    {
        auto w = NewWindow();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        return w;
    }

    static PageSheetHost& Host(TFramePreislistenseiten& f)
    {
        // Looked up by object name; a renamed child makes this fail here rather than in the
        // geometry checks.
        auto* h = f.findChild<PageSheetHost*>(QStringLiteral("PanelDesignboard"));
        EXPECT_NE(h, nullptr);
        return *h;
    }
    static QScrollBar* Bar(TFramePreislistenseiten& f, const char* aName)
    {
        // Returns null when no scroll bar carries that name, which is why callers assert on the
        // result before using it.
        return f.findChild<QScrollBar*>(QString::fromLatin1(aName));
    }
    static TZORDesignBoard& Board(TFramePreislistenseiten& f)
    {
        return *f.findChild<TZORDesignBoard*>(QStringLiteral("ZORDesignBoard"));
    }
};

} // namespace

// Checks both states: zoomed out, the sheet sits inside the host with its edge drawn, and zoomed
// in, it fills the area up to the bars.
TEST_F(PageViewer, ScrollBarsShowWhenThePageIsLargerThanTheView)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    PageSheetHost& h = Host(f);
    QScrollBar* lHor = Bar(f, "ScrollbarHorizontal");
    QScrollBar* lVer = Bar(f, "ScrollbarVertical");
    ASSERT_TRUE(lHor && lVer);

    // Small: the whole page on the background, edge and shadow all round.
    for (int i = 0; i < 8; ++i)
        f.SbKleinerClick();
    QApplication::processEvents();
    // Guards the premise: eight zoom-out steps must leave the page shorter than the host, or the
    // hidden-bar checks would prove nothing.
    ASSERT_LT(h.PagePixels().height(), h.height());
    EXPECT_FALSE(lHor->isVisible());
    EXPECT_FALSE(lVer->isVisible());
    QRect lSheet = Board(f).geometry();
    QImage lImage = h.grab().toImage();
    // Pixels one step left of and above the sheet must carry the edge colour, while a point near
    // the host's corner shows only the background.
    EXPECT_EQ(lImage.pixelColor(lSheet.left() - 1, lSheet.center().y()), PageSheetHost::EdgeColour());
    EXPECT_EQ(lImage.pixelColor(lSheet.center().x(), lSheet.top() - 1), PageSheetHost::EdgeColour());
    EXPECT_EQ(lImage.pixelColor(2, 2), PageSheetHost::BackgroundColour());

    // Large: both bars, the page runs under the window's edges, no edge drawn.
    for (int i = 0; i < 12; ++i)
        f.SbGroesserClick();
    QApplication::processEvents();
    const QSize lPage = h.PagePixels();
    EXPECT_TRUE(lHor->isVisible());
    EXPECT_TRUE(lVer->isVisible());
    lSheet = Board(f).geometry();
    // The sheet starts at the host's corner and ends exactly where each bar begins, so no
    // background strip shows between page and bar.
    EXPECT_EQ(lSheet.topLeft(), QPoint(0, 0));
    EXPECT_EQ(lSheet.right() + 1, lVer->geometry().left());
    EXPECT_EQ(lSheet.bottom() + 1, lHor->geometry().top());
    // A bar's range is the part of the page that does not fit: a page 1500 px wide on a sheet 900
    // px wide gives a maximum of 600.
    EXPECT_EQ(lHor->maximum(), lPage.width() - lSheet.width());
    EXPECT_EQ(lVer->maximum(), lPage.height() - lSheet.height());
    // The bar moves the page.
    lHor->setValue(100);
    // The board's pixel offset follows the bar's value one to one.
    EXPECT_EQ(Board(f).DrawOffsetXPx(), 100);
    lVer->setValue(lVer->maximum());
    EXPECT_EQ(Board(f).DrawOffsetYPx(), lVer->maximum());
}

TEST_F(PageViewer, KeysTurnPagesScrollAndZoom)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    // At least three entries are needed so that PageUp from the last entry lands on a different
    // entry than Home.
    const int lCount = f.RegisterModel().rowCount();
    ASSERT_GE(lCount, 3);
    const auto lPageOf = [&](int aRow) { return f.RegisterModel().Entry(aRow)->DesiSeiteId(); };
    f.LbRegister->setFocus();
    ASSERT_EQ(f.SelectedRegisterIndex(), 0);

    // PageDown moves one register entry, not a screenful, and switches the shown page with it.
    QTest::keyClick(f.LbRegister, Qt::Key_PageDown);
    EXPECT_EQ(f.SelectedRegisterIndex(), 1);
    EXPECT_EQ(f.ActiveSeitenId(), lPageOf(1));
    QTest::keyClick(f.LbRegister, Qt::Key_End);
    EXPECT_EQ(f.ActiveSeitenId(), lPageOf(lCount - 1));
    // PageDown on the last entry keeps the selection there instead of wrapping.
    QTest::keyClick(f.LbRegister, Qt::Key_PageDown);
    EXPECT_EQ(f.SelectedRegisterIndex(), lCount - 1);
    QTest::keyClick(f.LbRegister, Qt::Key_PageUp);
    EXPECT_EQ(f.ActiveSeitenId(), lPageOf(lCount - 2));
    QTest::keyClick(f.LbRegister, Qt::Key_Home);
    EXPECT_EQ(f.ActiveSeitenId(), lPageOf(0));

    // Zoom keys, stored like the buttons' zoom.
    TZORDesignBoard& b = Board(f);
    // One Ctrl++ step from 1.0 gives 1.1; a further plus followed by minus returns to 1.1, so the
    // two steps undo each other.
    QTest::keyClick(f.LbRegister, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(b.Scale(), 1.1, 1e-9);
    QTest::keyClick(f.LbRegister, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(f.LbRegister, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(b.Scale(), 1.1, 1e-9);
    // The zoom is stored as a whole percentage, so 1.1 is written as 110.
    EXPECT_EQ(ini.ReadInt(QStringLiteral("Vorgabe"), QStringLiteral("Scale")), 110);
    // Ctrl+0 resets the zoom to 1:1 whatever the previous scale.
    QTest::keyClick(f.LbRegister, Qt::Key_0, Qt::ControlModifier);
    EXPECT_NEAR(b.Scale(), 1.0, 1e-9);

    // Arrows on the page scroll it.
    for (int i = 0; i < 10; ++i)
        f.SbGroesserClick();
    QApplication::processEvents();
    PageSheetHost& h = Host(f);
    // Both bars are reset so the arrow keys' effect can be measured from a zero offset.
    h.ScrollbarHorizontal()->setValue(0);
    h.ScrollbarVertical()->setValue(0);
    h.setFocus();
    // Each arrow key moves by ScrollStep: one Right and two Downs give offsets of one and two
    // steps.
    QTest::keyClick(&h, Qt::Key_Right);
    QTest::keyClick(&h, Qt::Key_Down);
    QTest::keyClick(&h, Qt::Key_Down);
    EXPECT_EQ(b.DrawOffsetXPx(), PageSheetHost::ScrollStep);
    EXPECT_EQ(b.DrawOffsetYPx(), 2 * PageSheetHost::ScrollStep);
    // A key sent to the board itself also scrolls, and the horizontal bar follows the offset back
    // to zero.
    QTest::keyClick(&b, Qt::Key_Left);
    EXPECT_EQ(b.DrawOffsetXPx(), 0);
    EXPECT_EQ(h.ScrollbarHorizontal()->value(), 0);
}

TEST_F(PageViewer, CtrlWheelUpZoomsInAboutTheMouse)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    TZORDesignBoard& b = Board(f);
    f.SbEinsZuEinsClick();
    QApplication::processEvents();
    const QPoint lMouse(b.width() / 3, b.height() / 2);
    // The mouse point is kept in host coordinates because zooming resizes and moves the board;
    // each wheel event maps it back into the board's current coordinates.
    const QPoint lInHost = b.mapToParent(lMouse);
    const QPointF lBefore = b.PixelToPagePoint(lMouse);
    const int lWidth = b.width();
    const auto lWheel = [&](int aDelta) {
        const QPoint lAt = b.mapFromParent(lInHost);
        // A delta of 120 is one wheel notch; the Control modifier makes the wheel zoom instead of
        // scroll.
        QWheelEvent e(QPointF(lAt), QPointF(b.mapToGlobal(lAt)), QPoint(), QPoint(0, aDelta),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&b, &e);
    };
    lWheel(120);
    EXPECT_NEAR(b.Scale(), 1.1, 1e-9);
    EXPECT_EQ(ini.ReadInt(QStringLiteral("Vorgabe"), QStringLiteral("Scale")), 110);
    // The sheet grows with the page.
    EXPECT_GT(b.width(), lWidth);
    // The sheet grows but never beyond the page's pixel width.
    EXPECT_EQ(b.width(), std::min(Host(f).PagePixels().width(), b.width()));
    // The page point under the mouse stayed there (to a pixel).
    const QPointF lAfter = b.PixelToPagePoint(b.mapFromParent(lInHost));
    // The tolerance of 1.5 pixels is converted into page centimetres at the current scale.
    EXPECT_NEAR(lAfter.x(), lBefore.x(), b.PixelToCmX(1.5));
    EXPECT_NEAR(lAfter.y(), lBefore.y(), b.PixelToCmY(1.5));
    // Two notches down from 1.1 divide by 1.1 twice, leaving 1/1.1.
    lWheel(-120);
    lWheel(-120);
    EXPECT_NEAR(b.Scale(), 1 / 1.1, 1e-9);
    // After zooming out the sheet shrinks with the page: no white band.
    EXPECT_EQ(b.width(), Host(f).PagePixels().width());
}

TEST_F(PageViewer, OriginalSizeAfterScrollingShowsThePageFromItsTopLeftCorner)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    TZORDesignBoard& b = Board(f);
    QScrollBar* lHor = Bar(f, "ScrollbarHorizontal");
    QScrollBar* lVer = Bar(f, "ScrollbarVertical");
    // The window is lower than a page at 1:1: the page scrolls up and down there.
    w->resize(1200, 600);
    QApplication::processEvents();
    // The button "1:1" and the key Ctrl+0, each after scrolling right and down.
    const std::function<void()> lOriginalSize[] = {
        [&] { f.SbEinsZuEinsClick(); },
        [&] { QTest::keyClick(f.LbRegister, Qt::Key_0, Qt::ControlModifier); }};
    // Both ways of returning to 1:1 run in turn; the second starts from the 1:1 state the first
    // left behind and zooms in again.
    for (const auto& lPress : lOriginalSize) {
        for (int i = 0; i < 8; ++i)
            f.SbGroesserClick();
        QApplication::processEvents();
        ASSERT_TRUE(lHor->isVisible() && lVer->isVisible());
        // Scrolling to each bar's maximum makes both offsets positive, so the reset must actively
        // move the page back.
        lHor->setValue(lHor->maximum());
        lVer->setValue(lVer->maximum());
        ASSERT_GT(b.DrawOffsetXPx(), 0);
        ASSERT_GT(b.DrawOffsetYPx(), 0);
        lPress();
        QApplication::processEvents();
        EXPECT_NEAR(b.Scale(), 1.0, 1e-9);
        // At 1:1 the page's width fits: nothing is cut at the left.
        ASSERT_LE(Host(f).PagePixels().width(), Host(f).width());
        EXPECT_FALSE(lHor->isVisible());
        // Both the pixel offset and the offset in page units must be zero, so neither can leave
        // the page shifted.
        EXPECT_EQ(b.DrawOffsetXPx(), 0);
        EXPECT_DOUBLE_EQ(b.DrawOffsetX(), 0.0);
        // The page is higher than the view: shown from its top.
        ASSERT_TRUE(lVer->isVisible());
        EXPECT_EQ(lVer->value(), lVer->minimum());
        EXPECT_EQ(b.DrawOffsetYPx(), 0);
        EXPECT_DOUBLE_EQ(b.DrawOffsetY(), 0.0);
    }
}

TEST_F(PageViewer, RegisterTabsShowTheirWholeCaptionsAndTheWidthIsKept)
{
    {
        const auto w = Open();
        TFramePreislistenseiten& f = *w->FramePreislistenseiten;
        QTabBar* t = f.TabControlBildschirmoptimiert;
        ASSERT_TRUE(t->isVisible());
        // Each tab must be at least as wide as its caption's text, so no caption is cut off.
        for (int i = 0; i < t->count(); ++i)
            EXPECT_GE(t->tabRect(i).width(), t->fontMetrics().horizontalAdvance(t->tabText(i)))
                << t->tabText(i).toStdString();
        // Widened by the user: kept for the next start.
        QList<int> lSizes = f.Splitter->sizes();
        // The total of both panes is kept while the register pane is given 420 pixels.
        f.Splitter->setSizes({lSizes[0] + lSizes[1] - 420, 420});
        w->close();
    }
    EXPECT_EQ(ini.GetPreislistenSeitenRegisterbreite(), 420);
    const auto w = Open();
    // value(1) yields 0 instead of failing if the splitter has fewer than two panes.
    EXPECT_EQ(named<QSplitter>(*w->FramePreislistenseiten, "Splitter")->sizes().value(1), 420);
}

TEST(RegisterColoursTest, SelectedTextReadsOnTheSelectedBackground)
{
    // Red on blue becomes white; readable colours stay the document's.
    EXPECT_EQ(ReadableTextColour(QColor(255, 0, 0), QColor(0, 0, 255)), QColor(Qt::white));
    // Red on yellow reads poorly, so black is chosen; in both cases the document's colour is
    // replaced.
    EXPECT_EQ(ReadableTextColour(QColor(255, 0, 0), QColor(255, 255, 0)), QColor(Qt::black));
    // White on dark red already reads well and is kept unchanged.
    EXPECT_EQ(ReadableTextColour(QColor(255, 255, 255), QColor(0xC0, 0x30, 0x30)),
              QColor(255, 255, 255));
    EXPECT_EQ(ReadableTextColour(QColor(0, 0, 128), QColor(255, 255, 224)), QColor(0, 0, 128));
}

TEST(MenuMnemonicsTest, EveryCaptionGetsAFreeLetter)
{
    EXPECT_EQ(WithMnemonics({QStringLiteral("Datei"), QStringLiteral("Ansicht"),
                             QStringLiteral("Extras"), QStringLiteral("Hilfe")}),
              (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Ansicht"),
                           QStringLiteral("&Extras"), QStringLiteral("&Hilfe")}));
    // Taken letters move on; a set mnemonic is kept; "&" is doubled.
    EXPECT_EQ(WithMnemonics({QStringLiteral("Druck"), QStringLiteral("Drucken"),
                             QStringLiteral("&Konfiguration"), QStringLiteral("Kunde"),
                             QStringLiteral("A & B")}),
              (QStringList{QStringLiteral("&Druck"), QStringLiteral("D&rucken"),
                           QStringLiteral("&Konfiguration"), QStringLiteral("K&unde"),
                           QStringLiteral("&A && B")}));
    // A single ampersand is removed and a doubled one turns back into a literal ampersand.
    EXPECT_EQ(WithoutMnemonic(QStringLiteral("D&rucken && mehr")), QStringLiteral("Drucken & mehr"));
}

TEST_F(PageViewer, MenusHaveMnemonicsAndStandardKeys)
{
    const auto w = Open();
    QStringList lMenus;
    for (QAction* a : w->menuBar()->actions())
        lMenus << a->text();
    EXPECT_EQ(lMenus, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Ansicht"),
                                   QStringLiteral("&Extras"), QStringLiteral("&Hilfe")}));
    for (QMenu* m : w->menuBar()->findChildren<QMenu*>()) {
        // This menu is skipped, so its entries are not required to carry a mnemonic.
        if (m->objectName() == QStringLiteral("PopupMenuVerlauf"))
            continue;
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            // A caption carries a mnemonic exactly when stripping it changes the text.
            EXPECT_NE(WithoutMnemonic(a->text()), a->text())
                << a->objectName().toStdString() << " " << a->text().toStdString();
        }
    }
    EXPECT_EQ(w->MiDateiDruck->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(w->MiOnlinehilfe->shortcut(), QKeySequence(QKeySequence::HelpContents));
    // Ctrl+P prints the shown page.
    int lPrinted = 0;
    // The print callback is replaced by a counter, so the test sees the print request without
    // printing.
    w->FramePreislistenseiten->OnPrintSeite = [&](TVyn6DesiSeite&) { ++lPrinted; };
    // Ctrl+P pressed in the register list must lead to exactly one print of the shown page.
    QTest::keyClick(named<QWidget>(*w->FramePreislistenseiten, "LbRegister"), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(lPrinted, 1);
}
