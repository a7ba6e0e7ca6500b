#pragma once
// Small choice helpers: picking a number by a flag and the yes/no word of the
// current language.

#include <QString>

// a when aFlag is set, else b.
constexpr int IfThenInt(bool aFlag, int a, int b) { return aFlag ? a : b; }

// "Ja" for true, "Nein" for false, in the active language with fallback.
QString BoolToYesNoText(bool aFlag);
