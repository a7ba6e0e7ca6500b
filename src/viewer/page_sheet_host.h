#pragma once
// The place of the design board in the page viewer: a darker background on
// which the board sits as a sheet, centred, with a thin edge and a shadow.
// The board gets the page's drawn size, or the room there is when the page
// is larger (the board then shows a part of the page and is moved by
// dragging). Without a sheet (the empty page) only the background shows.

#include <QColor>
#include <QRect>
#include <QWidget>

class TZORDesignBoard;

class PageSheetHost : public QWidget {
    Q_OBJECT
public:
    static constexpr int Margin = 12;
    static constexpr int Shadow = 4;

    explicit PageSheetHost(QWidget* aParent = nullptr);

    void SetBoard(TZORDesignBoard* aBoard);
    void SetSheetVisible(bool aVisible);
    bool SheetVisible() const { return FSheetVisible; }
    // Places the board for the page's size at the board's scale.
    void Relayout();

    // Where the sheet goes for a page of aPage pixels in a host of aHost.
    static QRect SheetRect(const QSize& aPage, const QSize& aHost);

    static QColor BackgroundColour() { return QColor(0x80, 0x84, 0x8A); }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    TZORDesignBoard* FBoard = nullptr;
    bool FSheetVisible = false;
};
