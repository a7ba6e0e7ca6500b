#pragma once
// Window positions in the settings file (section "Fenster"): a window's
// position and size under its name, restored at start within the screen.

#include <QString>

class QWidget;
class TVyn6ViewerIni;

// Writes the window's left, top, width and height ("12/8/1280/960").
void SaveWindowPos(TVyn6ViewerIni& aIni, const QString& aFensterName, const QWidget* aForm);
// Places the window as stored: a missing width or height keeps the current
// one, and a left or top beyond the screen less 30 pixels comes back to it.
// Without a stored position (the first start) the window keeps its current
// size as far as the screen's available area has room for it and a window
// frame, and is centred on that area.
void LoadWindowPos(const TVyn6ViewerIni& aIni, const QString& aFensterName, QWidget* aForm);
