/*
 * Sets the design board on a painted background as a sheet and drives two scroll bars from the
 * page's size in pixels. Relayout is the central step: it works out which bars are needed, sizes
 * the board with SheetRect, sets the bar ranges and clamps the board's draw offsets. Bars and
 * offsets follow each other both ways. A bar move reaches the board through BarMoved, and a drag
 * on the board reaches the bars through SyncBars on each board paint. FSyncing stops either path
 * from feeding back into the other. The event filter on the board also passes arrow keys on and
 * runs Relayout again after a mouse release.
 */
#include "viewer/page_sheet_host.h"

#include "layout_engine/design_board/design_board.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

PageSheetHost::PageSheetHost(QWidget* aParent) : QWidget(aParent)
{
    // paintEvent fills the whole rect with the background, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
    setFocusPolicy(Qt::StrongFocus);
    FHorizontal = new QScrollBar(Qt::Horizontal, this);
    FHorizontal->setObjectName(QStringLiteral("ScrollbarHorizontal"));
    FVertical = new QScrollBar(Qt::Vertical, this);
    FVertical->setObjectName(QStringLiteral("ScrollbarVertical"));
    for (QScrollBar* b : {FHorizontal, FVertical}) {
        b->hide();
        b->setSingleStep(ScrollStep);
        b->setFocusPolicy(Qt::NoFocus);
        // setValue calls made inside SyncBars and Relayout also emit this signal; BarMoved ignores
        // them because FSyncing is set there.
        connect(b, &QScrollBar::valueChanged, this, [this](int) { BarMoved(); });
    }
}

void PageSheetHost::SetBoard(TZORDesignBoard* aBoard)
{
    // The old board loses this filter, so its paints and keys no longer reach this host.
    if (FBoard != nullptr)
        FBoard->removeEventFilter(this);
    FBoard = aBoard;
    if (FBoard != nullptr)
        FBoard->installEventFilter(this);
    Relayout();
}

void PageSheetHost::SetSheetVisible(bool aVisible)
{
    if (FSheetVisible == aVisible)
        return;
    FSheetVisible = aVisible;
    Relayout();
    update();
}

QSize PageSheetHost::PagePixels() const
{
    if (FBoard == nullptr)
        return {};
    return {FBoard->CmToPixelX(FBoard->DrawDrawWidth()) + 1,
            FBoard->CmToPixelY(FBoard->DrawDrawHeight()) + 1};
}

QRect PageSheetHost::SheetRect(const QSize& aPage, const QSize& aView)
{
    // Fitting pages are centred, larger ones fill the view: page 400x500 in view 800x600 gives
    // 400x500 at (200,50), and page 900x1200 gives 800x600 at (0,0). max(1, …) keeps the clamp's
    // upper bound valid for an empty view.
    const int w = std::clamp(aPage.width(), 1, std::max(1, aView.width()));
    const int h = std::clamp(aPage.height(), 1, std::max(1, aView.height()));
    return {(aView.width() - w) / 2, (aView.height() - h) / 2, w, h};
}

void PageSheetHost::Relayout()
{
    if (FBoard == nullptr)
        return;
    FBoard->setVisible(FSheetVisible);
    if (!FSheetVisible) {
        FHorizontal->hide();
        FVertical->hide();
        return;
    }
    const QSize lPage = PagePixels();
    const int lBarW = FVertical->sizeHint().width();
    const int lBarH = FHorizontal->sizeHint().height();
    // A bar takes room from the other direction: decide twice.
    bool lHor = false;
    bool lVer = false;
    // Example with 16-pixel bars, page 790x700, host 800x600. Pass one: horizontal off (790 ≤
    // 800), vertical on (700 > 600). Pass two: horizontal on (790 > 784), and vertical stays on.
    for (int i = 0; i < 2; ++i) {
        lHor = lPage.width() > width() - (lVer ? lBarW : 0);
        lVer = lPage.height() > height() - (lHor ? lBarH : 0);
    }
    const QSize lView(width() - (lVer ? lBarW : 0), height() - (lHor ? lBarH : 0));
    const QRect lSheet = SheetRect(lPage, lView);
    if (FBoard->geometry() != lSheet) {
        FBoard->setGeometry(lSheet);
        update();
    }
    {
        // setRange can clamp a bar's value and emit valueChanged. With FSyncing set, BarMoved does
        // not write those interim values into the board.
        const QScopedValueRollback lSyncing(FSyncing, true);
        FHorizontal->setGeometry(0, lView.height(), lView.width(), lBarH);
        // The range is the part of the page outside the sheet. A page 1000 wide in an 800-pixel
        // sheet gives 0..200, and 200 shows the page's right edge.
        FHorizontal->setRange(0, std::max(0, lPage.width() - lSheet.width()));
        FHorizontal->setPageStep(std::max(1, lSheet.width()));
        FHorizontal->setVisible(lHor);
        FVertical->setGeometry(lView.width(), 0, lBarW, lView.height());
        FVertical->setRange(0, std::max(0, lPage.height() - lSheet.height()));
        FVertical->setPageStep(std::max(1, lSheet.height()));
        FVertical->setVisible(lVer);
    }
    // The offsets stay inside the page: after a zoom out, a larger window
    // or a drag beyond the edge the page is not left shifted.
    const int x = FBoard->DrawOffsetXPx();
    const int y = FBoard->DrawOffsetYPx();
    // Clamping uses the new ranges, so an offset of 300 on a page that now overflows by 200
    // becomes 200.
    const int lX = std::clamp(x, 0, FHorizontal->maximum());
    const int lY = std::clamp(y, 0, FVertical->maximum());
    if (lX != x || lY != y)
        FBoard->SetDrawOffsetPx(lX, lY);
    // Runs outside the block above, where FSyncing is false again, so the bars take the clamped
    // offsets.
    SyncBars();
}

void PageSheetHost::SyncBars()
{
    if (FBoard == nullptr || FSyncing)
        return;
    const QScopedValueRollback lSyncing(FSyncing, true);
    FHorizontal->setValue(FBoard->DrawOffsetXPx());
    FVertical->setValue(FBoard->DrawOffsetYPx());
}

void PageSheetHost::BarMoved()
{
    if (FBoard == nullptr || FSyncing)
        return;
    const QScopedValueRollback lSyncing(FSyncing, true);
    // A hidden bar means the page fits in that direction, so the offset there is 0 whatever the
    // bar last held.
    FBoard->SetDrawOffsetPx(FHorizontal->isVisible() ? FHorizontal->value() : 0,
                            FVertical->isVisible() ? FVertical->value() : 0);
}

void PageSheetHost::ScrollBy(int aDx, int aDy)
{
    // setValue clamps to the bar's range and emits valueChanged, which reaches BarMoved and moves
    // the board.
    if (aDx != 0 && FHorizontal->isVisible())
        FHorizontal->setValue(FHorizontal->value() + aDx);
    if (aDy != 0 && FVertical->isVisible())
        FVertical->setValue(FVertical->value() + aDy);
}

void PageSheetHost::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BackgroundColour());
    if (!FSheetVisible || FBoard == nullptr)
        return;
    const QRect lSheet = FBoard->geometry();
    // Edges only where the page ends: not in a direction it scrolls.
    const bool lEndsLeftRight = !FHorizontal->isVisible();
    const bool lEndsTopBottom = !FVertical->isVisible();
    // The shadow is shifted by Shadow down and right, so it shows only below and to the right of
    // the sheet.
    if (lEndsLeftRight)
        p.fillRect(QRect(lSheet.right() + 1, lSheet.top() + Shadow, Shadow, lSheet.height()),
                   ShadowColour());
    if (lEndsTopBottom)
        p.fillRect(QRect(lSheet.left() + Shadow, lSheet.bottom() + 1, lSheet.width(), Shadow),
                   ShadowColour());
    p.setPen(EdgeColour());
    if (lEndsLeftRight) {
        p.drawLine(lSheet.left() - 1, lSheet.top() - 1, lSheet.left() - 1, lSheet.bottom() + 1);
        p.drawLine(lSheet.right() + 1, lSheet.top() - 1, lSheet.right() + 1, lSheet.bottom() + 1);
    }
    if (lEndsTopBottom) {
        p.drawLine(lSheet.left() - 1, lSheet.top() - 1, lSheet.right() + 1, lSheet.top() - 1);
        p.drawLine(lSheet.left() - 1, lSheet.bottom() + 1, lSheet.right() + 1, lSheet.bottom() + 1);
    }
}

void PageSheetHost::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    // The host's new size can change which bars are needed and where the sheet sits.
    Relayout();
}

void PageSheetHost::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Left:
        ScrollBy(-ScrollStep, 0);
        break;
    case Qt::Key_Right:
        ScrollBy(ScrollStep, 0);
        break;
    case Qt::Key_Up:
        ScrollBy(0, -ScrollStep);
        break;
    case Qt::Key_Down:
        ScrollBy(0, ScrollStep);
        break;
    default:
        // Other keys go to QWidget and are not accepted here.
        QWidget::keyPressEvent(aEvent);
        return;
    }
    aEvent->accept();
}

bool PageSheetHost::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FBoard) {
        switch (aEvent->type()) {
        case QEvent::Paint:
            // A drag moves the board's offsets: the bars follow.
            SyncBars();
            // Paint is the hook for following a drag, as the board's offsets change without a
            // signal here.
            break;
        case QEvent::MouseButtonRelease:
            // After the board has ended the drag, back inside the page.
            QMetaObject::invokeMethod(this, &PageSheetHost::Relayout, Qt::QueuedConnection);
            break;
        case QEvent::KeyPress: {
            // The page's arrows scroll (the preview moves no items).
            const int k = static_cast<QKeyEvent*>(aEvent)->key();
            if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) {
                // Handled here and returned true, so the board never receives the arrow keys.
                keyPressEvent(static_cast<QKeyEvent*>(aEvent));
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
