/*
 * Number texts that ignore the system locale, RGB/CMYK colour arithmetic with tint and grey tests,
 * bitmap comparison on BMP-encoded bytes, and centimetre/pixel conversion from a device's logical
 * DPI. Every X/Y overload of the conversions only picks a device and an axis and then calls
 * CmToPixel or PixelToCm. Spaced text is built in three steps: the width in cm is measured at a
 * cell height, converted back to a pixel total, and spread over the single-character widths by
 * SpreadCharPositions. DrawSpacedText then writes each character at its position. The text
 * routines change the canvas font: TextWidthCm restores it, while SpacedTextCharPositions and
 * DrawSpacedText leave their own height set.
 */
#include "layout_engine/zor_procs.h"

#include "base/colors.h"
#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// SameBitmap compares two images through the byte strings this produces, not pixel by pixel.
QByteArray SavedBitmapBytes(const QImage& aImage)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    aImage.save(&lBuffer, "BMP");
    return lBytes;
}

// Pixels per centimetre of the device, 0 without one.
double PixelsPerCm(const QPaintDevice* aDevice, bool aHorizontal)
{
    if (aDevice == nullptr)
        return 0;
    const double lDpi = aHorizontal ? aDevice->logicalDpiX() : aDevice->logicalDpiY();
    // 2.54 cm per inch, so 96 dpi gives about 37.795 pixels per cm.
    return lDpi / 2.54;
}

int CmToPixel(const QPaintDevice* aDevice, bool aHorizontal, double aValue, double aScale)
{
    if (aDevice == nullptr)
        return 0;
    const double lPerCm = PixelsPerCm(aDevice, aHorizontal);
    // For example, 1 cm at 96 dpi and scale 1 gives 37.795, which rounds to 38.
    const double lPixels = std::nearbyint(lPerCm * aValue * aScale); // ties to even
    // A NaN, an infinity or a value beyond the int range would make the cast undefined, so all of
    // these map to 0.
    if (!std::isfinite(lPixels) || lPixels > std::numeric_limits<int>::max()
        || lPixels < std::numeric_limits<int>::min())
        return 0;
    const int lResult = static_cast<int>(lPixels);
    // 0.01 cm at 96 dpi gives 0.378, which rounds to 0 and is returned as 1. A length of -0.001 cm
    // also gives +1, not -1.
    if (lResult == 0 && std::abs(aValue) > 1e-12)
        return 1;
    return lResult;
}

double PixelToCm(const QPaintDevice* aDevice, bool aHorizontal, double aPixels, double aScale)
{
    const double lPerCm = PixelsPerCm(aDevice, aHorizontal);
    // The negated comparisons also catch NaN, so a NaN scale or a device with 0 dpi gives 0
    // instead of a division.
    if (!(lPerCm > 0) || !(aScale > 0))
        return 0;
    return aPixels / lPerCm / aScale;
}

int TextWidthPx(const QPainter& aCanvas, const QString& aText)
{
    // The metrics belong to the painter's device, so the same text measures wider on a printer
    // with a higher DPI than on screen.
    return QFontMetrics(aCanvas.font(), aCanvas.device()).horizontalAdvance(aText);
}

} // namespace

void SetCanvasFontCellHeight(QPainter& aCanvas, int aHeight)
{
    // The cell (ascent plus descent), the way a positive font height is meant.
    QFont lFont = aCanvas.font();
    // Sizing with pixel size h first gives a cell c; rescaling by h / c brings the cell close to
    // h. For example, h = 20 and c = 23.3 give 20 * 20 / 23.3 = 17.2, so the final pixel size is
    // 17.
    const int lHeight = std::max(aHeight, 1);
    lFont.setPixelSize(lHeight);
    const QFontMetricsF lMetrics(lFont, aCanvas.device());
    const double lCell = lMetrics.ascent() + lMetrics.descent();
    if (lCell > 0)
        lFont.setPixelSize(std::max(1, static_cast<int>(std::lround(lHeight * lHeight / lCell))));
    aCanvas.setFont(lFont);
}

int ZorRound(double aValue)
{
    // The limit of 2e9 keeps the cast inside the int range, whose maximum is about 2.147e9.
    if (!std::isfinite(aValue) || std::fabs(aValue) > 2.0e9)
        return 0;
    return static_cast<int>(std::nearbyint(aValue));
}

double ZorStrToFloat(const QString& aText)
{
    // Turning the first "," and the first "." into the decimal separator,
    // with "." as that separator, leaves any further separator in place, so
    // that a text with two of them does not convert.
    QString lText = aText;
    // Only the first comma becomes a point. "1,5" gives 1.5, but "1,234.5" becomes "1.234.5",
    // which the pattern below rejects.
    const qsizetype lComma = lText.indexOf(QLatin1Char(','));
    if (lComma >= 0)
        lText[lComma] = QLatin1Char('.');
    // Decimal number with one separator and an optional exponent, blanks around.
    static const QRegularExpression lNumber(QStringLiteral(
        "^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    // Hex, "inf", "nan", digit grouping, a second separator and the empty text all fail here and
    // give 0.
    if (!lNumber.match(lText).hasMatch())
        return 0;
    bool lOk = false;
    const double lValue = lText.trimmed().toDouble(&lOk); // QString::toDouble is locale-free
    // A text such as "1e400" passes the pattern but does not give a finite double, so it also
    // gives 0.
    if (!lOk || !std::isfinite(lValue))
        return 0;
    return lValue;
}

QString ZorFloatToStr(double aValue)
{
    return FloatToDataText(false, aValue);
}

QString ZorFloatToDisplayText(double aValue, int aDigits)
{
    QString lText = FloatToGeneralText(aValue, aDigits);
    // Every '.' of the general text takes the default locale's separator, e.g. "0,5" under a
    // locale that uses commas.
    const QString lSeparator = QLocale().decimalPoint();
    if (lSeparator != u".")
        lText.replace(QLatin1Char('.'), lSeparator);
    return lText;
}

QString GetToken(const QString& aText, const QString& aSeparator, int aIndex)
{
    return GetStringToken(aText, aSeparator, aIndex);
}

void RGBToCMYK(int aR, int aG, int aB, int& aC, int& aM, int& aY, int& aK)
{
    // Each channel scales to 0..100 and is inverted. R = 128 gives 128 * 100 / 255 = 50.2, which
    // rounds to 50, so C = 50.
    aC = 100 - ZorRound(aR * 100 / 255.0);
    aM = 100 - ZorRound(aG * 100 / 255.0);
    aY = 100 - ZorRound(aB * 100 / 255.0);
    // Taking the minimum as K leaves at least one of C, M, Y at 0. Grey (128,128,128) gives C = M
    // = Y = 50, then K = 50 and C = M = Y = 0.
    aK = std::min({aC, aM, aY});
    aC -= aK;
    aM -= aK;
    aY -= aK;
}

void CMYKToRGB(int aC, int aM, int aY, int aK, int& aR, int& aG, int& aB)
{
    // (x + K) * 2.55 taken exactly as (x + K) * 255 / 100, so that halves are
    // recognised as halves.
    auto lComponent = [aK](int x) { return std::max(0, 255 - ZorRound((x + aK) * 255 / 100.0)); };
    aR = lComponent(aC);
    aG = lComponent(aM);
    aB = lComponent(aY);
}

quint32 ColorTint(quint32 aColor, int aPercent)
{
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(GetRed(aColor), GetGreen(aColor), GetBlue(aColor), c, m, y, k);
    int r = 0, g = 0, b = 0;
    // Integer division truncates each part. At 50 %, red (0,100,100,0) becomes (0,50,50,0), which
    // gives R 255, G 127, B 127. A percent above 100 can push components past 100; CMYKToRGB
    // clamps those channels to 0.
    CMYKToRGB(c * aPercent / 100, m * aPercent / 100, y * aPercent / 100, k * aPercent / 100, r, g, b);
    return PackRGB(r, g, b);
}

QString ColorToRGBCMYKText(quint32 aColor)
{
    const int r = GetRed(aColor);
    const int g = GetGreen(aColor);
    const int b = GetBlue(aColor);
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(r, g, b, c, m, y, k);
    return QStringLiteral("(R:%1 G:%2 B:%3)(c:%4 m:%5 y:%6 k:%7)")
        .arg(r).arg(g).arg(b).arg(c).arg(m).arg(y).arg(k);
}

bool ZorColorIsGrey(quint32 aColor, int aTolerance)
{
    const int r = GetRed(aColor);
    const int g = GetGreen(aColor);
    const int b = GetBlue(aColor);
    // Only blue is compared with the other two, so red and green may differ by up to twice the
    // tolerance. With tolerance 5, (100,110,105) counts as grey. The mask ignores the high byte
    // when testing for black.
    return std::abs(b - r) <= aTolerance && std::abs(b - g) <= aTolerance
           && (aColor & 0xFFFFFFu) != 0;
}

bool SameBitmap(const QImage& aBitmap1, const QImage& aBitmap2)
{
    if (aBitmap1.width() != aBitmap2.width() || aBitmap1.height() != aBitmap2.height())
        return false;
    const QByteArray lFirst = SavedBitmapBytes(aBitmap1);
    const QByteArray lSecond = SavedBitmapBytes(aBitmap2);
    if (lSecond.size() < lFirst.size())
        return false;
    // The second encoding may be longer than the first and still count as the same, as long as it
    // begins with all of the first one's bytes.
    return lSecond.startsWith(lFirst);
}

int CmToPixelX(const QPaintDevice* aDevice, double aValue, double aScale)
{
    return CmToPixel(aDevice, true, aValue, aScale);
}

int CmToPixelY(const QPaintDevice* aDevice, double aValue, double aScale)
{
    return CmToPixel(aDevice, false, aValue, aScale);
}

int CmToPixelX(const QPainter& aCanvas, double aValue, double aScale)
{
    return CmToPixel(aCanvas.device(), true, aValue, aScale);
}

int CmToPixelY(const QPainter& aCanvas, double aValue, double aScale)
{
    return CmToPixel(aCanvas.device(), false, aValue, aScale);
}

int CmToPixelX(const PaintCanvas& aCanvas, double aValue, double aScale)
{
    return CmToPixel(aCanvas.Device(), true, aValue, aScale);
}

int CmToPixelY(const PaintCanvas& aCanvas, double aValue, double aScale)
{
    return CmToPixel(aCanvas.Device(), false, aValue, aScale);
}

double PixelToCmX(const PaintCanvas& aCanvas, double aPixels, double aScale)
{
    return PixelToCm(aCanvas.Device(), true, aPixels, aScale);
}

double PixelToCmY(const PaintCanvas& aCanvas, double aPixels, double aScale)
{
    return PixelToCm(aCanvas.Device(), false, aPixels, aScale);
}

double PixelToCmX(const QPaintDevice* aDevice, double aPixels, double aScale)
{
    return PixelToCm(aDevice, true, aPixels, aScale);
}

double PixelToCmY(const QPaintDevice* aDevice, double aPixels, double aScale)
{
    return PixelToCm(aDevice, false, aPixels, aScale);
}

double PixelToCmX(const QPainter& aCanvas, double aPixels, double aScale)
{
    return PixelToCm(aCanvas.device(), true, aPixels, aScale);
}

double PixelToCmY(const QPainter& aCanvas, double aPixels, double aScale)
{
    return PixelToCm(aCanvas.device(), false, aPixels, aScale);
}

QList<int> SpreadCharPositions(const QList<int>& aWidths, int aTotal)
{
    const qsizetype n = aWidths.size();
    if (n <= 1)
        return {0, 0};
    // Holds n + 1 positions. Entry i is where character i starts, and entry n is the end.
    QList<int> lPositions(n + 1, 0);
    qint64 lSum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Positions are accumulated in 64 bits and then cast back to int.
        lPositions[i + 1] = static_cast<int>(lPositions[i] + qint64(aWidths[i]));
        lSum += aWidths[i];
    }
    // The end is set to aTotal before the spreading, and the loop below touches only indices
    // 1..n-1, so the end stays at aTotal.
    lPositions[n] = aTotal;
    // Walking the n - 1 inner positions from the left again and again, one
    // pixel per gap while the difference lasts, moves the k-th of them by
    // k * q + min(k, r) with q, r the quotient and remainder of the
    // difference by n - 1 (for a negative difference the same with -1).
    const qint64 lDiff = aTotal - lSum;
    const qint64 lGaps = n - 1;
    const qint64 lSign = lDiff < 0 ? -1 : 1;
    // Example: widths [10,10,10,10] and total 45 give a sum of 40, a difference of 5, 3 gaps, q =
    // 1 and r = 2. The inner positions 10, 20, 30 move by 2, 4, 5 to 12, 24, 35, so the gaps are
    // 12, 12, 11 and the last character keeps 10. A difference of -5 subtracts the same amounts.
    const qint64 q = (lDiff * lSign) / lGaps;
    const qint64 r = (lDiff * lSign) % lGaps;
    for (qint64 k = 1; k <= lGaps; ++k)
        lPositions[k] = static_cast<int>(lPositions[k] + lSign * (k * q + std::min(k, r)));
    return lPositions;
}

double TextWidthCm(QPainter& aCanvas, const QString& aText, double aScale, double aSpacing,
                   double aHeightCm)
{
    const QFont lSaved = aCanvas.font();
    // The cell height comes from the horizontal resolution at scale 1, so it does not depend on
    // aScale; the scale is applied to the result.
    SetCanvasFontCellHeight(aCanvas, CmToPixelX(aCanvas, aHeightCm, 1));
    const int lPixels = TextWidthPx(aCanvas, aText);
    // The caller's font comes back unchanged.
    aCanvas.setFont(lSaved);
    // For example, 189 px at 96 dpi is 5.0 cm, and with spacing 1.2 and scale 2 the result is 12
    // cm.
    return PixelToCmX(aCanvas, lPixels, 1) * aSpacing * aScale;
}

QList<int> SpacedTextCharPositions(QPainter& aCanvas, const QString& aText, double aScale,
                                   double aSpacing, double aHeightCm)
{
    // The scale is already inside the cm width, so the total is converted at scale 1. The
    // per-character widths are measured at the scaled vertical cell height set next, and the
    // canvas keeps that height afterwards.
    const int lTotal = CmToPixelX(aCanvas, TextWidthCm(aCanvas, aText, aScale, aSpacing, aHeightCm), 1);
    SetCanvasFontCellHeight(aCanvas, CmToPixelY(aCanvas, aHeightCm, aScale));
    QList<int> lWidths;
    lWidths.reserve(aText.size());
    for (const QChar c : aText)
        lWidths.append(TextWidthPx(aCanvas, QString(c)));
    return SpreadCharPositions(lWidths, lTotal);
}

void DrawSpacedText(QPainter& aCanvas, const QString& aText, double aScale, double aSpacing,
                    double aXCm, double aYCm, double aHeightCm)
{
    // Characters take the text colour, which the caller gives as the pen's
    // colour; the outline pen is black of width 1 afterwards.
    const QColor lTextColor = aCanvas.pen().color();
    aCanvas.setBackgroundMode(Qt::TransparentMode);
    // This call changes the canvas font, which is why the drawing height is set only after it.
    const QList<int> lPositions = SpacedTextCharPositions(aCanvas, aText, aScale, aSpacing, aHeightCm);
    // The positions leave the canvas at their measuring height: the drawing
    // height is set afterwards.
    SetCanvasFontCellHeight(aCanvas, CmToPixelY(aCanvas, aHeightCm * aScale, 1));
    const int lX = CmToPixelX(aCanvas, aXCm, aScale);
    const int lY = CmToPixelY(aCanvas, aYCm, aScale);
    // drawText places text on its baseline, so adding the ascent puts the top of the cell at lY.
    const int lAscent = QFontMetrics(aCanvas.font(), aCanvas.device()).ascent();
    aCanvas.setPen(QPen(lTextColor, 1));
    // Bounded by both sizes, because a single character still yields the two positions [0, 0].
    for (qsizetype i = 0; i < aText.size() && i < lPositions.size(); ++i)
        aCanvas.drawText(QPoint(lX + lPositions[i], lY + lAscent), QString(aText.at(i)));
    aCanvas.setPen(QPen(Qt::black, 1));
}
