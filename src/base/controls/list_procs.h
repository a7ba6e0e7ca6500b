#pragma once
// Fitting a text into a cell width for the list header and the owner-data
// list: a text that does not fit is cut and ends with "...".

#include <QFont>
#include <QString>

#include <functional>

// The width of a text in pixels.
using TextMeasure = std::function<int(const QString&)>;

// The text when it is empty or fits within aWidth - 6; otherwise it is cut to aWidth / 2
// characters and shortened one character at a time until it fits with "..."
// appended (or one character is left), and "..." is appended.
QString FitTextToWidth(const QString& aText, int aWidth, const TextMeasure& aMeasure);

// Measures in the font, with every occurrence of aMarker (ignoring case)
// counted in the bold face of the font; no marker when it is empty.
TextMeasure MarkerTextMeasure(const QFont& aFont, const QString& aMarker);
