#include "viewer/page_sheet_host.h"

#include "layout_engine/design_board/design_board.h"

#include <QPainter>

#include <algorithm>

PageSheetHost::PageSheetHost(QWidget* aParent) : QWidget(aParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
}

void PageSheetHost::SetBoard(TZORDesignBoard* aBoard)
{
    FBoard = aBoard;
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

QRect PageSheetHost::SheetRect(const QSize& aPage, const QSize& aHost)
{
    const int lRoomW = std::max(1, aHost.width() - 2 * Margin);
    const int lRoomH = std::max(1, aHost.height() - 2 * Margin);
    const int w = std::clamp(aPage.width(), 1, lRoomW);
    const int h = std::clamp(aPage.height(), 1, lRoomH);
    return {(aHost.width() - w) / 2, aPage.height() <= lRoomH ? (aHost.height() - h) / 2 : Margin,
            w, h};
}

void PageSheetHost::Relayout()
{
    if (FBoard == nullptr)
        return;
    FBoard->setVisible(FSheetVisible);
    if (!FSheetVisible)
        return;
    const QSize lPage(FBoard->CmToPixelX(FBoard->DrawDrawWidth()) + 1,
                      FBoard->CmToPixelY(FBoard->DrawDrawHeight()) + 1);
    const QRect lSheet = SheetRect(lPage, size());
    if (FBoard->geometry() != lSheet) {
        FBoard->setGeometry(lSheet);
        update();
    }
}

void PageSheetHost::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BackgroundColour());
    if (!FSheetVisible || FBoard == nullptr)
        return;
    const QRect lSheet = FBoard->geometry();
    p.fillRect(lSheet.translated(Shadow, Shadow), QColor(0x40, 0x40, 0x44));
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawRect(lSheet.adjusted(-1, -1, 0, 0));
}

void PageSheetHost::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    Relayout();
}
