#pragma once
// Plain routines of the engine: number texts independent of the system
// locale, splitting a text into tokens, RGB/CMYK colour conversions, the grey
// test of colour-separated output, bitmap comparison, centimetre/pixel
// conversion on a canvas and text with spread characters in centimetres.
// Colours are 32-bit values with red in the low byte, then green, then blue;
// the high byte is ignored.

#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>

class PaintCanvas;
class QPainter;
class QPaintDevice;

// The engine's Round: the nearest integer, an exact half to the even
// neighbour (2.5 gives 2, 3.5 gives 4); a value that is not finite or lies
// outside +-2e9 gives 0.
int ZorRound(double aValue);

// The first "," and the first "." each taken as the decimal separator; the
// empty text or a text that does not convert gives 0 (1.234,5 gives 0).
double ZorStrToFloat(const QString& aText);
// General format, 15 significant digits, always "." (0.5 -> "0.5", 1E20 -> "1E20").
QString ZorFloatToStr(double aValue);
// General format with aDigits significant digits and the decimal separator of
// the default locale (the texts shown to the user: 6 digits in descriptions
// and property lists, 15 in messages).
QString ZorFloatToDisplayText(double aValue, int aDigits = 6);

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

// Centimetres to device pixels: Round(logical DPI / 2.54 * aValue * aScale),
// an exact half to the even neighbour; a non-zero length never gives 0 pixels
// (it gives 1, also for a negative one). No device or a result outside the
// integer range gives 0. X uses the horizontal, Y the vertical resolution.
int CmToPixelX(const QPaintDevice* aDevice, double aValue, double aScale);
int CmToPixelY(const QPaintDevice* aDevice, double aValue, double aScale);
int CmToPixelX(const QPainter& aCanvas, double aValue, double aScale);
int CmToPixelY(const QPainter& aCanvas, double aValue, double aScale);
int CmToPixelX(const PaintCanvas& aCanvas, double aValue, double aScale);
int CmToPixelY(const PaintCanvas& aCanvas, double aValue, double aScale);
// Pixels to centimetres: aPixels / (DPI / 2.54) / aScale; 0 for no device, a
// resolution or a scale that is not above 0.
double PixelToCmX(const QPaintDevice* aDevice, double aPixels, double aScale);
double PixelToCmY(const QPaintDevice* aDevice, double aPixels, double aScale);
double PixelToCmX(const QPainter& aCanvas, double aPixels, double aScale);
double PixelToCmY(const QPainter& aCanvas, double aPixels, double aScale);
double PixelToCmX(const PaintCanvas& aCanvas, double aPixels, double aScale);
double PixelToCmY(const PaintCanvas& aCanvas, double aPixels, double aScale);

// Character positions with the difference between a wanted total width and
// the sum of the character widths spread over the gaps between characters,
// one pixel per gap from the left, cumulatively. aWidths holds the width of
// each character alone; the result holds n + 1 positions, the first 0 and the
// last aTotal; fewer than two characters give [0, 0].
QList<int> SpreadCharPositions(const QList<int>& aWidths, int aTotal);

// Gives the canvas font a character cell (ascent plus descent) of aHeight
// pixels (at least 1).
void SetCanvasFontCellHeight(QPainter& aCanvas, int aHeight);

// Spread text in centimetres. The canvas font's height is given as the
// height of its character cell (ascent plus descent) in pixels.
// The text width at a cell height of CmToPixelX(aHeightCm, 1) (the canvas
// font is restored), back in cm, times aSpacing and aScale.
double TextWidthCm(QPainter& aCanvas, const QString& aText, double aScale, double aSpacing,
                   double aHeightCm);
// The x position in pixels of every character (and of the end) relative to
// the text's start: the characters' own widths at the cell height
// CmToPixelY(aHeightCm, aScale), spread to the total width
// CmToPixelX(TextWidthCm(...), 1).
QList<int> SpacedTextCharPositions(QPainter& aCanvas, const QString& aText, double aScale,
                                   double aSpacing, double aHeightCm);
// Writes each character at (CmToPixelX(aXCm, aScale) + its position,
// CmToPixelY(aYCm, aScale)) (the top of its cell) in the text colour (the
// canvas pen's colour on entry), with the cell height
// CmToPixelY(aHeightCm * aScale, 1) and a transparent background; afterwards
// the canvas keeps that font height and background and has a black pen of
// width 1.
void DrawSpacedText(QPainter& aCanvas, const QString& aText, double aScale, double aSpacing,
                    double aXCm, double aYCm, double aHeightCm);
