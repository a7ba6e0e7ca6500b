/*
 * Measures each text's horizontal advance once per font and then serves it from a hash keyed by
 * the text, emptying the hash whenever the widget's font differs.
 */
#include "calculation/formula_tool/text_widths.h"

#include "base/exceptions.h"

#include <QFontMetrics>
#include <QWidget>

int TextWidths::Width(const QWidget& aWidget, const QString& aText)
{
    if (aWidget.font() != fFont) {
        fFont = aWidget.font();
        fWidths.clear();
    }
    // constFind, unlike operator[], never inserts a default 0 for a missing text and does not
    // detach the hash.
    const auto lFound = fWidths.constFind(aText);
    if (lFound == fWidths.cend()) {
        const int lWidth = aWidget.fontMetrics().horizontalAdvance(aText);
        fWidths.insert(aText, lWidth);
        return lWidth;
    }
#ifdef LPL_CHECK_CACHES
    if (aWidget.fontMetrics().horizontalAdvance(aText) != *lFound)
        throw EkvException(QStringLiteral("TextWidths.Width: the width remembered for \"") + aText
                           + QStringLiteral("\" differs from the measured one"));
#endif
    return *lFound;
}
