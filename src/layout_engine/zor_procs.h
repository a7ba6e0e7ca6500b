#pragma once
// Plain routines of the engine: number texts independent of the system
// locale, splitting a text into tokens, RGB/CMYK colour conversions, the grey
// test of colour-separated output and bitmap comparison.
// Colours are 32-bit values with red in the low byte, then green, then blue;
// the high byte is ignored.

#include <QImage>
#include <QString>
#include <QtGlobal>

// The first "," and the first "." each taken as the decimal separator; the
// empty text or a text that does not convert gives 0 (1.234,5 gives 0).
double ZorStrToFloat(const QString& aText);
// General format, 15 significant digits, always "." (0.5 -> "0.5", 1E20 -> "1E20").
QString ZorFloatToStr(double aValue);

// The aIndex-th field (from 1) of aText split at aSeparator; empty when there
// are fewer fields.
QString GetToken(const QString& aText, const QString& aSeparator, int aIndex);

// R, G, B in 0..255 to C, M, Y, K in percent (K taken out of C, M, Y).
void RGBToCMYK(int aR, int aG, int aB, int& aC, int& aM, int& aY, int& aK);
// R := 255 - Round((C + K) * 2.55), at least 0; G from M, B from Y.
void CMYKToRGB(int aC, int aM, int aY, int aK, int& aR, int& aG, int& aB);
// The colour's CMYK values times aPercent / 100 (integer division), back to RGB.
quint32 ColorTint(quint32 aColor, int aPercent);
// "(R:255 G:0 B:0)(c:0 m:100 y:100 k:0)"
QString ColorToRGBCMYKText(quint32 aColor);
// Blue within aTolerance of red and of green, and not black.
bool ZorColorIsGrey(quint32 aColor, int aTolerance);

// Same size, and the first picture's saved bytes begin the second's. A second
// picture whose saved form is shorter is different.
bool SameBitmap(const QImage& aBitmap1, const QImage& aBitmap2);
