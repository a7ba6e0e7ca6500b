/*
 * Separator helpers: "/" and "\" both count and only "/" is added; JoinPath relies on
 * WithTrailingSeparator, so a folder ending in either separator gets none added.
 */
#include "base/path_helpers.h"

bool IsPathSeparator(QChar aChar)
{
    return aChar == u'/' || aChar == u'\\';
}

QString WithTrailingSeparator(const QString& aPath)
{
    if (aPath.isEmpty() || IsPathSeparator(aPath.back()))
        return aPath;
    return aPath + u'/';
}

QString WithoutTrailingSeparator(const QString& aPath)
{
    QString path = aPath;
    // Stopping at one character keeps a root "/", while "a//" becomes "a".
    while (path.size() > 1 && IsPathSeparator(path.back()))
        path.chop(1);
    return path;
}

QString JoinPath(const QString& aFolder, const QString& aName)
{
    if (aFolder.isEmpty())
        return aName;
    return WithTrailingSeparator(aFolder) + aName;
}
