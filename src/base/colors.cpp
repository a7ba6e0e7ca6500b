/*
 * Converts colours to and from the packed 32-bit form of the data files, lightens and darkens
 * them, and picks text colours that contrast with a background. ContrastRatio builds on
 * RelativeLuminance with linear channels, while ContrastTextColor uses a simpler weighted sum of
 * the raw components. WithReadableSelection measures a palette's selection pair with ContrastRatio
 * and replaces any pair that falls short.
 */
#include "base/colors.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int Clamp255(qint64 aValue)
{
    return int(std::clamp<qint64>(aValue, 0, 255));
}

// Relative luminance: the linear sRGB channels weighted for the eye.
double RelativeLuminance(const QColor& aColor)
{
    const auto lLinear = [](double v) {
        // Undoes the sRGB transfer curve: channels up to 0.03928 scale linearly, brighter ones
        // follow the 2.4 power.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor c = aColor.toRgb();
    return 0.2126 * lLinear(c.redF()) + 0.7152 * lLinear(c.greenF()) + 0.0722 * lLinear(c.blueF());
}

} // namespace

quint32 PackRGB(int aRed, int aGreen, int aBlue)
{
    // Example: PackRGB(300, -5, 128) packs 255, 0 and 128, giving 0x8000FF.
    return quint32(Clamp255(aRed)) | (quint32(Clamp255(aGreen)) << 8)
        | (quint32(Clamp255(aBlue)) << 16);
}

int GetRed(quint32 aColor)
{
    return int(aColor & 0xFF);
}

int GetGreen(quint32 aColor)
{
    return int((aColor >> 8) & 0xFF);
}

int GetBlue(quint32 aColor)
{
    return int((aColor >> 16) & 0xFF);
}

QColor PackedToColor(quint32 aColor)
{
    return QColor(GetRed(aColor), GetGreen(aColor), GetBlue(aColor));
}

quint32 ColorToPacked(const QColor& aColor)
{
    const QColor rgb = aColor.toRgb();
    return PackRGB(rgb.red(), rgb.green(), rgb.blue());
}

QColor LightenColor(const QColor& aColor, int aPercent)
{
    if (aPercent > 99)
        return QColor(255, 255, 255);
    const QColor c = aColor.toRgb();
    // Example: c = 100 at 50 percent gives 100 + 155 * 50 / 100 = 177.
    auto lighten = [aPercent](int v) { return Clamp255(v + qint64(255 - v) * aPercent / 100); };
    return QColor(lighten(c.red()), lighten(c.green()), lighten(c.blue()));
}

QColor DarkenColor(const QColor& aColor, int aPercent)
{
    if (aPercent > 99)
        return QColor(0, 0, 0);
    const QColor c = aColor.toRgb();
    // Example: c = 200 at 30 percent gives 200 - 6000 / 100 = 140.
    auto darken = [aPercent](int v) { return Clamp255(v - qint64(v) * aPercent / 100); };
    return QColor(darken(c.red()), darken(c.green()), darken(c.blue()));
}

QColor ShadeColor(const QColor& aColor, int aPercent)
{
    if (aPercent == 0)
        return aColor;
    if (aPercent > 0)
        return LightenColor(aColor, aPercent);
    // INT_MIN cannot be negated, so it maps to 100, which DarkenColor turns into black.
    return DarkenColor(aColor, aPercent == INT_MIN ? 100 : -aPercent);
}

QColor ContrastTextColor(const QColor& aBackground)
{
    const QColor c = aBackground.toRgb();
    // Raw 0..255 components, not linear ones: pure green gives 0.7152 and black text, pure blue
    // 0.0722 and white text.
    const double luminance = (0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue()) / 255.0;
    return luminance <= 0.5 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColour(const QColor& aText, const QColor& aGround, double aMinimum)
{
    if (ContrastRatio(aText, aGround) >= aMinimum)
        return aText;
    const QColor lBlack(0, 0, 0);
    const QColor lWhite(255, 255, 255);
    // On a tie, black is chosen.
    return ContrastRatio(lBlack, aGround) >= ContrastRatio(lWhite, aGround) ? lBlack : lWhite;
}

QColor ReadableSelectionColour()
{
    return QColor(0x28, 0x74, 0xA4);
}

QPalette WithReadableSelection(QPalette aPalette)
{
    // Each group is checked on its own, so one may keep its colours while the other is replaced.
    for (const QPalette::ColorGroup lGroup : {QPalette::Active, QPalette::Inactive}) {
        if (ContrastRatio(aPalette.color(lGroup, QPalette::HighlightedText),
                          aPalette.color(lGroup, QPalette::Highlight))
            >= MinimumTextContrast)
            continue;
        aPalette.setColor(lGroup, QPalette::Highlight, ReadableSelectionColour());
        aPalette.setColor(lGroup, QPalette::HighlightedText, QColor(255, 255, 255));
    }
    return aPalette;
}
