#pragma once
// The order in which the container keeps the lines of a sorted member: the
// comparison of a sorted string list that ignores case.

#include <QString>
#include <QStringList>

// < 0, 0, > 0 as the sorted string list compares two lines.
int Rm2CompareLines(const QString& aA, const QString& aB);
// Sorts the lines and drops every line equal (ignoring case) to an earlier one.
void Rm2SortUniqueLines(QStringList& aLines);
