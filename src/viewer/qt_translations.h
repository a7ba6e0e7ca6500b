#pragma once
// Qt's own translations (the texts of the print, open and save dialogs and
// the standard buttons) for the user's language: "qtbase" (with "qt" as the
// older catalogue name) from Qt's translation folder. Where a catalogue is
// missing the dialogs stay in Qt's English, without a message.

#include "base/texts/language_types.h"

#include <QLocale>
#include <QString>

// The locale of a user language of the program (German for a language
// without a locale).
QLocale LocaleOfLanguage(TkvLanguageType aLanguage);

// The start-up language: the system's when the program speaks it, else
// German.
TkvLanguageType StartupLanguage(const QLocale& aSystem = QLocale::system());

// Installs the catalogues of aLocale in place of those installed before;
// returns whether one was found. aFolder empty: Qt's translation folder.
bool InstallQtTranslations(const QLocale& aLocale, const QString& aFolder = QString());
