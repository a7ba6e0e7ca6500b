#include "viewer/window_position.h"

#include "settings/viewer_ini.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QSize ScreenSize(const QWidget* aForm)
{
    const QScreen* lScreen = aForm->screen() ? aForm->screen() : QGuiApplication::primaryScreen();
    return lScreen ? lScreen->geometry().size() : QSize();
}

} // namespace

void SaveWindowPos(TVyn6ViewerIni& aIni, const QString& aFensterName, const QWidget* aForm)
{
    aIni.SaveWindowPos(aFensterName, QRect(aForm->pos(), aForm->size()));
}

void LoadWindowPos(const TVyn6ViewerIni& aIni, const QString& aFensterName, QWidget* aForm)
{
    const QRect lPlace =
        aIni.LoadWindowPos(aFensterName, QRect(aForm->pos(), aForm->size()), ScreenSize(aForm));
    aForm->move(lPlace.topLeft());
    aForm->resize(lPlace.size());
}
