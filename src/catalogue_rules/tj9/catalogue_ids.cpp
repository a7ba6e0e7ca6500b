/*
 * Returns the name itself when aTaken refuses it, else appends " (n)" with n counting up from 1.
 */
#include "catalogue_rules/tj9/catalogue_ids.h"

#include "base/exceptions.h"

QString vynxFreeNumberedName(const QString& aName, const std::function<bool(const QString&)>& aTaken)
{
    if (!aTaken(aName))
        return aName;
    // No upper bound: with "Lens" and "Lens (1)" taken, the result is "Lens (2)".
    for (int n = 1;; ++n) {
        const QString name = aName + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
        if (!aTaken(name))
            return name;
    }
}
