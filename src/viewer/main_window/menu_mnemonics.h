#pragma once
// Mnemonics for the menus: every menu title and menu item gets an
// underlined letter (Alt+letter in the menu bar, the letter inside an open
// menu), unique among its neighbours where the caption allows. The captions
// come from the text table in the user's language, so the letters are
// chosen after every language switch: a caption that already holds a
// mnemonic keeps it, the others take their first letter not yet used, else
// the first letter.

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

// The captions with "&" placed before each one's chosen letter (a literal
// "&" in a caption without a mnemonic is doubled).
QStringList WithMnemonics(const QStringList& aCaptions);

// Sets the mnemonics of the bar's menus and, recursively, of their items.
void AssignMenuMnemonics(QMenuBar& aBar);
void AssignMenuMnemonics(QMenu& aMenu);

// The caption without its mnemonic marks.
QString WithoutMnemonic(const QString& aCaption);
