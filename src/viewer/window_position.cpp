#include "viewer/window_position.h"

#include "settings/viewer_ini.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The room a window manager's frame (borders and title bar) takes around a
// window's client area; a window is placed before it has a frame, so the
// frame's real size is not known yet.
constexpr QSize kFrameRoom(16, 40);

const QScreen* ScreenOf(const QWidget* aForm)
{
    return aForm->screen() ? aForm->screen() : QGuiApplication::primaryScreen();
}

QSize ScreenSize(const QWidget* aForm)
{
    const QScreen* lScreen = ScreenOf(aForm);
    return lScreen ? lScreen->geometry().size() : QSize();
}

// No stored position: the window keeps its size as far as the screen's
// available area has room for it and its frame, and is centred on that area.
void PlaceAtFirstStart(QWidget* aForm)
{
    const QScreen* lScreen = ScreenOf(aForm);
    if (!lScreen)
        return;
    const QRect lArea = lScreen->availableGeometry();
    aForm->resize(aForm->size().boundedTo(lArea.size() - kFrameRoom));
    // A window that can't be made as small stays on the area's left and top.
    const QSize lOuter = aForm->size() + kFrameRoom;
    aForm->move(lArea.left() + std::max(0, (lArea.width() - lOuter.width()) / 2),
                lArea.top() + std::max(0, (lArea.height() - lOuter.height()) / 2));
}

} // namespace

void SaveWindowPos(TVyn6ViewerIni& aIni, const QString& aFensterName, const QWidget* aForm)
{
    aIni.SaveWindowPos(aFensterName, QRect(aForm->pos(), aForm->size()));
}

void LoadWindowPos(const TVyn6ViewerIni& aIni, const QString& aFensterName, QWidget* aForm)
{
    if (aIni.ReadText(QStringLiteral("Fenster"), aFensterName).isEmpty()) {
        PlaceAtFirstStart(aForm);
        return;
    }
    const QRect lPlace =
        aIni.LoadWindowPos(aFensterName, QRect(aForm->pos(), aForm->size()), ScreenSize(aForm));
    aForm->move(lPlace.topLeft());
    aForm->resize(lPlace.size());
}
