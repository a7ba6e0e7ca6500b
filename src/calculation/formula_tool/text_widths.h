#pragma once
// The widths of texts in a widget's font, each text measured once. Filling
// the lens price table measures the codes and names of its lenses at every
// load, so that its columns fit them, and measuring a text (shaping it)
// costs far more than looking its width up: in the benchmark
// BM_LensPriceTableFill (200 lenses, 3,600 rows; instructions counted with
// callgrind) a fill takes 11 % fewer instructions with the widths
// remembered than with every width measured anew (99 against 112 million).
// Built with LPL_CHECK_CACHES, every width looked up is measured again and
// must agree.

#include <QFont>
#include <QHash>
#include <QString>

class QWidget;

class TextWidths {
public:
    // aText's horizontal advance in aWidget's font (its font metrics). When
    // the widget's font is not the one of the widths remembered so far,
    // they are dropped.
    int Width(const QWidget& aWidget, const QString& aText);

private:
    QFont fFont;
    QHash<QString, int> fWidths;
};
