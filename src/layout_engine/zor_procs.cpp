#include "layout_engine/zor_procs.h"

#include "base/colors.h"
#include "base/conversions.h"

#include <QBuffer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The engine's Round: nearest integer, an exact half to the even neighbour.
int RoundHalfEven(double aValue)
{
    const double lFloor = std::floor(aValue);
    const double lDiff = aValue - lFloor;
    double lResult = lFloor;
    if (lDiff > 0.5 || (lDiff == 0.5 && std::fmod(lFloor, 2.0) != 0.0))
        lResult = lFloor + 1.0;
    return static_cast<int>(lResult);
}

QByteArray SavedBitmapBytes(const QImage& aImage)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    aImage.save(&lBuffer, "BMP");
    return lBytes;
}

} // namespace

double ZorStrToFloat(const QString& aText)
{
    // Turning the first "," and the first "." into the decimal separator,
    // with "." as that separator, leaves any further separator in place, so
    // that a text with two of them does not convert.
    QString lText = aText;
    const qsizetype lComma = lText.indexOf(QLatin1Char(','));
    if (lComma >= 0)
        lText[lComma] = QLatin1Char('.');
    // Decimal number with one separator and an optional exponent, blanks around.
    static const QRegularExpression lNumber(QStringLiteral(
        "^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!lNumber.match(lText).hasMatch())
        return 0;
    bool lOk = false;
    const double lValue = lText.trimmed().toDouble(&lOk); // QString::toDouble is locale-free
    if (!lOk || !std::isfinite(lValue))
        return 0;
    return lValue;
}

QString ZorFloatToStr(double aValue)
{
    return FloatToDataText(false, aValue);
}

QString GetToken(const QString& aText, const QString& aSeparator, int aIndex)
{
    if (aText.isEmpty() || aIndex < 1)
        return QString();
    if (aSeparator.isEmpty())
        return aIndex == 1 ? aText : QString();
    qsizetype lStart = 0;
    for (int lField = 1;; ++lField) {
        const qsizetype lEnd = aText.indexOf(aSeparator, lStart);
        if (lField == aIndex)
            return lEnd < 0 ? aText.mid(lStart) : aText.mid(lStart, lEnd - lStart);
        if (lEnd < 0)
            return QString();
        lStart = lEnd + aSeparator.size();
    }
}

void RGBToCMYK(int aR, int aG, int aB, int& aC, int& aM, int& aY, int& aK)
{
    aC = 100 - RoundHalfEven(aR * 100 / 255.0);
    aM = 100 - RoundHalfEven(aG * 100 / 255.0);
    aY = 100 - RoundHalfEven(aB * 100 / 255.0);
    aK = std::min({aC, aM, aY});
    aC -= aK;
    aM -= aK;
    aY -= aK;
}

void CMYKToRGB(int aC, int aM, int aY, int aK, int& aR, int& aG, int& aB)
{
    // (x + K) * 2.55 taken exactly as (x + K) * 255 / 100, so that halves are
    // recognised as halves.
    auto lComponent = [aK](int x) { return std::max(0, 255 - RoundHalfEven((x + aK) * 255 / 100.0)); };
    aR = lComponent(aC);
    aG = lComponent(aM);
    aB = lComponent(aY);
}

quint32 ColorTint(quint32 aColor, int aPercent)
{
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(GetRed(aColor), GetGreen(aColor), GetBlue(aColor), c, m, y, k);
    int r = 0, g = 0, b = 0;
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
    return lSecond.startsWith(lFirst);
}
