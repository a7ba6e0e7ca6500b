#pragma once
// The place of the design board in the page viewer: a darker background on
// which the board sits as a sheet with a thin edge and a shadow, and the
// scroll bars of the page.
//
// A page that fits the view is centred with its edge and shadow all round.
// In a direction the page is larger than the view, the board fills the view
// from edge to edge, the scroll bar of that direction appears and moves the
// board's draw offset; no edge is drawn there, as the page goes on beyond
// the window. Dragging the page moves the same offset; the bars follow, and
// the offsets are kept inside the page (after a zoom, a drag, a resize).
// Without a sheet (the empty page) only the background shows.

#include <QColor>
#include <QRect>
#include <QWidget>

class QScrollBar;
class TZORDesignBoard;

class PageSheetHost : public QWidget {
    Q_OBJECT
public:
    static constexpr int Margin = 12;
    static constexpr int Shadow = 4;
    // Pixels one arrow key or one wheel notch scrolls.
    static constexpr int ScrollStep = 40;

    explicit PageSheetHost(QWidget* aParent = nullptr);

    void SetBoard(TZORDesignBoard* aBoard);
    void SetSheetVisible(bool aVisible);
    bool SheetVisible() const { return FSheetVisible; }
    // Places bars and board for the page's size at the board's scale and
    // keeps the draw offsets inside the page.
    void Relayout();

    // The page's drawn size in pixels at the board's scale.
    QSize PagePixels() const;

    // Where the sheet goes for a page of aPage pixels in a view of aView
    // pixels (the host without its scroll bars).
    static QRect SheetRect(const QSize& aPage, const QSize& aView);

    // Scrolls the page by pixels (positive: towards its right or bottom).
    void ScrollBy(int aDx, int aDy);

    QScrollBar* ScrollbarHorizontal() const { return FHorizontal; }
    QScrollBar* ScrollbarVertical() const { return FVertical; }

    static QColor BackgroundColour() { return QColor(0x80, 0x84, 0x8A); }
    static QColor EdgeColour() { return QColor(0x30, 0x30, 0x30); }
    static QColor ShadowColour() { return QColor(0x40, 0x40, 0x44); }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // Sets the bars from the board's offsets (no clamping).
    void SyncBars();
    void BarMoved();

    TZORDesignBoard* FBoard = nullptr;
    QScrollBar* FHorizontal;
    QScrollBar* FVertical;
    bool FSheetVisible = false;
    bool FSyncing = false;
};
