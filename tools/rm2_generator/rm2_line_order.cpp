/*
 * Orders lines the way a sorted, case-ignoring string list does, with one shared list doing every
 * comparison; the stable sort lets de-duplication keep the first line.
 */
#include "rm2_generator/rm2_line_order.h"

#include "base/string_list.h"

#include <algorithm>

namespace {

const TStringList& SortRule()
{
    static const TStringList rule(true, dupIgnore, false);
    return rule;
}

} // namespace

int Rm2CompareLines(const QString& aA, const QString& aB)
{
    return SortRule().CompareStrings(aA, aB);
}

void Rm2SortUniqueLines(QStringList& aLines)
{
    std::stable_sort(aLines.begin(), aLines.end(), [](const QString& aA, const QString& aB) {
        return Rm2CompareLines(aA, aB) < 0;
    });
    // Keeps the earliest line of each case-equal run.
    aLines.erase(std::unique(aLines.begin(), aLines.end(),
                             [](const QString& aA, const QString& aB) {
                                 return Rm2CompareLines(aA, aB) == 0;
                             }),
                 aLines.end());
}
