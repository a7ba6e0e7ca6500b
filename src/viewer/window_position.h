#pragma once
// Window positions in the settings file (section "Fenster"): a window's
// position and size under its name, restored at start within the screen.

#include <QString>

class QWidget;
class TVyn6ViewerIni;

// Writes the window's left, top, width and height ("12/8/1280/960").
void SaveWindowPos(TVyn6ViewerIni& aIni, const QString& aFensterName, const QWidget* aForm);
// Places the window as stored: a missing width or height keeps the current
// one, a left or top beyond the screen less 30 pixels comes back to it, and
// a missing key puts the window at 0/0 with its current size.
void LoadWindowPos(const TVyn6ViewerIni& aIni, const QString& aFensterName, QWidget* aForm);
