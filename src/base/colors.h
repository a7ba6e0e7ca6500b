#pragma once
// Colour arithmetic. Colours are QColor; the stored 32-bit form of the data
// files keeps red in the lowest byte, green in the second and blue in the
// third (PackRGB, GetRed, GetGreen, GetBlue).

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// r | g << 8 | b << 16, each component cut to 0..255.
quint32 PackRGB(int aRed, int aGreen, int aBlue);
int GetRed(quint32 aColor);
int GetGreen(quint32 aColor);
int GetBlue(quint32 aColor);
QColor PackedToColor(quint32 aColor);
quint32 ColorToPacked(const QColor& aColor);

// Percent above 99 gives white; otherwise each component c becomes
// c + (255 - c) * percent / 100 (integer division), kept within 0..255.
QColor LightenColor(const QColor& aColor, int aPercent);
// Percent above 99 gives black; otherwise each component c becomes
// c - c * percent / 100, kept within 0..255.
QColor DarkenColor(const QColor& aColor, int aPercent);
// 0: unchanged; positive: lightened by the percentage; negative: darkened by
// its absolute value.
QColor ShadeColor(const QColor& aColor, int aPercent);
// White on backgrounds whose relative luminance
// (0.2126 R + 0.7152 G + 0.0722 B) / 255 is at most 0.5, black otherwise.
QColor ContrastTextColor(const QColor& aBackground);

// The contrast ratio of two colours from their relative luminance (sRGB
// channels made linear): (lighter + 0.05) / (darker + 0.05), 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// Text reads at this ratio or more; large text (24 pixels, or 18.66 pixels
// bold, and up) at MinimumLargeTextContrast.
constexpr double MinimumTextContrast = 4.5;
constexpr double MinimumLargeTextContrast = 3.0;
// The colour to write text of colour aText on aGround: aText itself where
// it reads there at aMinimum or more; otherwise black or white, whichever
// stands further from the ground.
QColor ReadableTextColour(const QColor& aText, const QColor& aGround,
                          double aMinimum = MinimumTextContrast);

// The selection colour of the program's lists: the Fusion style's blue
// #308CC6 (white text on it: 3.69:1) made darker at the same hue and
// saturation, #2874A4, on which white text reads at 5.09:1.
QColor ReadableSelectionColour();
// aPalette with a selection (HighlightedText on Highlight) that reads at
// MinimumTextContrast in the active and the inactive colour group: a pair
// that reads stays, any other becomes white on ReadableSelectionColour().
QPalette WithReadableSelection(QPalette aPalette);
