#pragma once
// Readable QString values in test failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& aText, std::ostream* aOut)
{
    *aOut << '"' << aText.toStdString() << '"';
}

inline void PrintTo(const QStringList& aTexts, std::ostream* aOut)
{
    *aOut << '[' << aTexts.join(QStringLiteral("|")).toStdString() << ']';
}
