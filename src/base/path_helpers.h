#pragma once
// Folder separators in paths: "/" and "\" both count (paths may come from
// documents and settings written on Windows), "/" is what gets written.
#include <QChar>
#include <QString>

bool IsPathSeparator(QChar aChar);
// The path with one separator at its end ("" stays "", a path that ends in
// "/" or "\" stays as it is).
QString WithTrailingSeparator(const QString& aPath);
// The path without separators at its end; a root "/" stays.
QString WithoutTrailingSeparator(const QString& aPath);
// aFolder + "/" + aName, without a second separator; aName alone for an
// empty folder.
QString JoinPath(const QString& aFolder, const QString& aName);
