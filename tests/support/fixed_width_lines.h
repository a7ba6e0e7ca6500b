#pragma once
// Golden lines of fixed-width records, typed column by column: P pads a text
// with blanks (or cuts it) to its column's width, Cat joins the columns.
#include <QString>

#include <initializer_list>

namespace testsupport {

inline QString P(const char* aText, int aWidth)
{
    return QString::fromUtf8(aText).leftJustified(aWidth, QLatin1Char(' '), true);
}

inline QString Cat(std::initializer_list<QString> aParts)
{
    QString s;
    for (const QString& p : aParts)
        s += p;
    return s;
}

} // namespace testsupport
