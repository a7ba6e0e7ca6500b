#pragma once
// The uncompressed size of an archive's members: the text a load reads,
// which the benchmarks print beside memory and time figures.
#include "base/zip_archive.h"

#include <QString>

namespace {

inline qint64 UncompressedSize(const QString& aFileName)
{
    TZipFile zip;
    zip.Open(aFileName, TZipMode::zmRead);
    qint64 size = 0;
    for (int i = 0; i < zip.FileCount(); ++i)
        size += zip.Info(i).Size;
    zip.Discard();
    return size;
}

} // namespace
