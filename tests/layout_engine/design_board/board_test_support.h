#pragma once
// Helpers of the design board tests: a board on its own page, items placed
// in cm, and mouse, wheel and key events sent straight to the board.
#include "layout_engine/design_board/design_board.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_startup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <memory>

namespace boardtest {

// A rectangle item at (l, t) with size (w, h) cm, filled with aColor.
inline TZorDIRectangle* AddBox(TZorContainer& aPage, const QString& aName, double l, double t,
                               double w, double h, TColor aColor = 0x0000FF)
{
    auto lItem = std::make_unique<TZorDIRectangle>();
    TZorDIRectangle* lRaw = lItem.get();
    lRaw->SetColor(aColor);
    lRaw->SetBorderColor(aColor);
    lRaw->Left().SetSimpleValue(l);
    lRaw->Top().SetSimpleValue(t);
    lRaw->Width().SetSimpleValue(w);
    lRaw->Height().SetSimpleValue(h);
    aPage.AddDrawItemX(std::move(lItem), aName);
    return lRaw;
}

// A top-level board of 400 x 300 pixels showing its own page (aPageW x aPageH cm).
struct BoardFixture {
    explicit BoardFixture(double aPageW = 10, double aPageH = 10)
    {
        ZorEngineInitialization();
        Board = std::make_unique<TZORDesignBoard>();
        Board->resize(400, 300);
        Page.SetDrawDrawWidth(aPageW);
        Page.SetDrawDrawHeight(aPageH);
        Board->SetZorContainer(&Page);
        Board->RefreshCacheBmp();
    }
    ~BoardFixture() { Board.reset(); }
    TZorContainer Page;
    std::unique_ptr<TZORDesignBoard> Board;
    TZORDesignBoard& B() { return *Board; }
    // The widget pixel of a page point.
    QPoint Px(double x, double y)
    {
        return {B().CmToPixelX(x - B().DrawOffsetX()), B().CmToPixelY(y - B().DrawOffsetY())};
    }
};

inline void SendMouse(QWidget& aWidget, QEvent::Type aType, QPoint aPos,
                      Qt::KeyboardModifiers aMods = Qt::NoModifier,
                      Qt::MouseButton aButton = Qt::LeftButton)
{
    const Qt::MouseButtons lButtons =
        aType == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(aButton);
    QMouseEvent lEvent(aType, QPointF(aPos), aWidget.mapToGlobal(QPointF(aPos)),
                       aType == QEvent::MouseMove ? Qt::NoButton : aButton, lButtons, aMods);
    QApplication::sendEvent(&aWidget, &lEvent);
}
inline void Press(QWidget& w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    SendMouse(w, QEvent::MouseButtonPress, p, m);
}
inline void MoveTo(QWidget& w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    SendMouse(w, QEvent::MouseMove, p, m);
}
inline void Release(QWidget& w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    SendMouse(w, QEvent::MouseButtonRelease, p, m);
}
inline void Drag(QWidget& w, QPoint aFrom, QPoint aTo, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    Press(w, aFrom, m);
    MoveTo(w, aTo, m);
    Release(w, aTo, m);
}

inline void Wheel(QWidget& aWidget, int aDelta, Qt::KeyboardModifiers aMods)
{
    QWheelEvent lEvent(QPointF(50, 50), aWidget.mapToGlobal(QPointF(50, 50)), QPoint(),
                       QPoint(0, aDelta), Qt::NoButton, aMods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&aWidget, &lEvent);
}

inline void Key(QWidget& aWidget, int aKey, Qt::KeyboardModifiers aMods = Qt::NoModifier)
{
    QKeyEvent lEvent(QEvent::KeyPress, aKey, aMods);
    QApplication::sendEvent(&aWidget, &lEvent);
}

} // namespace boardtest
