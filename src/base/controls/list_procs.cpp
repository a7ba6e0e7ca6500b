/*
 * Cuts a text to a pixel width with a trailing "..." and builds width measures that count marker
 * matches in bold. FitTextToWidth takes any TextMeasure, so the measure from MarkerTextMeasure can
 * be handed to it to fit text whose marker parts are drawn bold.
 */
#include "base/controls/list_procs.h"

#include <QFontMetrics>

#include <algorithm>

QString FitTextToWidth(const QString& aText, int aWidth, const TextMeasure& aMeasure)
{
    const int lLimit = aWidth - 6;
    if (aText.isEmpty() || aMeasure(aText) <= lLimit)
        return aText;
    const QString lDots = QStringLiteral("...");
    // Only a starting point: for aWidth 100 the loop begins at 50 characters and then only
    // shortens.
    QString lCut = aText.left(std::max(0, aWidth / 2));
    while (lCut.size() > 1 && aMeasure(lCut + lDots) > lLimit)
        lCut.chop(1);
    return lCut + lDots;
}

TextMeasure MarkerTextMeasure(const QFont& aFont, const QString& aMarker)
{
    QFont lBold = aFont;
    lBold.setBold(true);
    const QFontMetrics lNormal(aFont);
    const QFontMetrics lBoldMetrics(lBold);
    // The metrics and the marker are captured by value, so the measure stays usable after aFont
    // and aMarker are gone.
    return [lNormal, lBoldMetrics, aMarker](const QString& aText) {
        if (aMarker.isEmpty())
            return lNormal.horizontalAdvance(aText);
        int lWidth = 0;
        qsizetype lPos = 0;
        while (lPos < aText.size()) {
            const qsizetype lHit = aText.indexOf(aMarker, lPos, Qt::CaseInsensitive);
            if (lHit < 0) {
                lWidth += lNormal.horizontalAdvance(aText.mid(lPos));
                break;
            }
            lWidth += lNormal.horizontalAdvance(aText.mid(lPos, lHit - lPos));
            lWidth += lBoldMetrics.horizontalAdvance(aText.mid(lHit, aMarker.size()));
            lPos = lHit + aMarker.size();
        }
        return lWidth;
    };
}
