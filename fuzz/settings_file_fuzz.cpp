// Fuzz target of the settings-file reader and writer: any bytes on disk must
// read without a crash, and a write must change only what it writes.
//
// Checked on the way:
//  - every key the section listing reports reads back through the single
//    value lookup with the same value (the first key of a name in the first
//    section of a name wins in both);
//  - a value written into a section of our own reads back exactly, and every
//    value of every other section reads as it did before the write;
//  - erasing our section again leaves every other value as it was.
#include "fuzz_check.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

using Values = QList<std::pair<QString, QString>>;

// The first section of each name (names without case) with its keys, the
// first key of each name only, as the lookups see them.
QList<std::pair<QString, Values>> Snapshot(const QString& aFile, const QString& aSkip)
{
    QList<std::pair<QString, Values>> all;
    QSet<QString> sections;
    for (const QString& section : IniSectionNames(aFile)) {
        const QString folded = section.trimmed().toCaseFolded();
        if (sections.contains(folded) || folded == aSkip.toCaseFolded())
            continue;
        sections.insert(folded);
        Values first;
        QSet<QString> keys;
        for (const auto& [key, value] : IniSectionKeys(aFile, section)) {
            const QString k = key.trimmed().toCaseFolded();
            if (keys.contains(k))
                continue;
            keys.insert(k);
            first.append({key, value});
        }
        all.append({section, first});
    }
    return all;
}

void Dump(const char* aWhat, const QList<std::pair<QString, Values>>& aSnapshot)
{
    std::fprintf(stderr, "%s:\n", aWhat);
    for (const auto& [section, values] : aSnapshot) {
        std::fprintf(stderr, "  [%s]\n", section.toUtf8().toPercentEncoding(" []=").constData());
        for (const auto& [key, value] : values)
            std::fprintf(stderr, "    %s=%s\n", key.toUtf8().toPercentEncoding(" ").constData(),
                         value.toUtf8().toPercentEncoding(" ").constData());
    }
}

void CheckSame(const QString& aFile, const QString& aOwn,
               const QList<std::pair<QString, Values>>& aBefore)
{
    const auto now = Snapshot(aFile, aOwn);
    if (now != aBefore) {
        Dump("before the write", aBefore);
        Dump("after", now);
    }
    CHECK(now == aBefore);
}

void CheckLookups(const QString& aFile, const QList<std::pair<QString, Values>>& aSnapshot)
{
    const QString missing = QStringLiteral("\x01missing\x01");
    for (const auto& [section, values] : aSnapshot)
        for (const auto& [key, value] : values) {
            const QString read = IniReadValue(aFile, section, key, missing);
            if (read != value)
                std::fprintf(stderr, "[%s] %s: listed \"%s\", read \"%s\"\n",
                             qPrintable(section), qPrintable(key), qPrintable(value),
                             qPrintable(read));
            CHECK(read == value);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    static QTemporaryDir dir;
    CHECK(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Vyn6Viewer.Ini"));
    {
        QFile f(file);
        CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        CHECK(f.write(reinterpret_cast<const char*>(aData), static_cast<qint64>(aSize)) ==
              static_cast<qint64>(aSize));
    }

    const QString own = QStringLiteral("FuzzOwnSection");
    const auto before = Snapshot(file, own);
    CheckLookups(file, before);

    // A write of our own: it reads back, the rest reads as before.
    const QString value = QStringLiteral("Wert 1,5");
    QString error;
    if (IniWriteValue(file, own, QStringLiteral("Schluessel"), value, &error)) {
        CHECK(IniReadValue(file, own, QStringLiteral("Schluessel"), QString()) == value);
        CheckLookups(file, before);
        CheckSame(file, own, before);
        CHECK(IniEraseSection(file, own, &error));
        CHECK(IniReadValue(file, own, QStringLiteral("Schluessel"), QStringLiteral("-")) ==
              QStringLiteral("-"));
        CheckSame(file, own, before);
    }
    QFile::remove(file);
    return 0;
}
