/*
 * Helpers for tests: a temporary folder, whole-file reading and writing, the OID numbers in XML
 * text, and a ZIP archive of empty members built byte by byte. Each failure throws
 * std::runtime_error, so a test stops with a message instead of going on with a bad file.
 */
#include "test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir()
{
    // The QTemporaryDir member is built before this body runs; when it is invalid there is no
    // folder for path() and file() to name.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QByteArray readAll(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + fileName.toStdString());
    return f.readAll();
}

void writeAll(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    // A short write counts as a failure, just as a failed open does.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

QList<qint64> xmlObjectIds(const QByteArray& xml)
{
    // Built once; the optional minus keeps negative ids, and Latin-1 keeps each byte one
    // character, so the ids come back in document order.
    static const QRegularExpression oid(QStringLiteral("<OID>(-?[0-9]+)</OID>"));
    QList<qint64> ids;
    for (const QRegularExpressionMatch& m : oid.globalMatch(QString::fromLatin1(xml)))
        ids.append(m.captured(1).toLongLong());
    return ids;
}

namespace {

// Little-endian: lowest byte first, exactly aBytes bytes, higher bytes dropped; Put(out, 0x21, 2)
// appends 0x21 then 0x00.
void Put(QByteArray& aOut, quint64 aValue, int aBytes)
{
    for (int i = 0; i < aBytes; ++i)
        aOut.append(char((aValue >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray zipOfEmptyMembers(int aCount, bool aZip64)
{
    QByteArray local;
    QByteArray central;
    // Each local header is 30 bytes plus its name and each central entry 46 plus its name; for
    // aCount 2 the offsets are 0 and 32, local ends at 64 bytes and central at 96.
    for (int i = 0; i < aCount; ++i) {
        const QByteArray name = "e" + QByteArray::number(i);
        const quint64 offset = quint64(local.size());
        local.append("PK\x03\x04", 4);
        Put(local, 20, 2);   // version needed
        Put(local, 0, 4);    // flags, method
        Put(local, 0, 2);    // time
        Put(local, 0x21, 2); // date: 1 January 1980
        Put(local, 0, 12);   // crc, sizes
        Put(local, quint64(name.size()), 2);
        Put(local, 0, 2);
        local.append(name);
        central.append("PK\x01\x02", 4);
        Put(central, 20, 2);
        Put(central, 20, 2);
        Put(central, 0, 4);
        Put(central, 0, 2);
        Put(central, 0x21, 2);
        Put(central, 0, 12);
        Put(central, quint64(name.size()), 2);
        Put(central, 0, 12); // extra, comment, disk, attributes
        Put(central, offset, 4);
        central.append(name);
    }
    QByteArray archive = local + central;
    if (aZip64) {
        // The locator written after the ZIP64 end record stores this offset, so it points back at
        // that record.
        const quint64 record = quint64(archive.size());
        archive.append("PK\x06\x06", 4);
        Put(archive, 44, 8);
        Put(archive, 45, 2);
        Put(archive, 45, 2);
        Put(archive, 0, 8); // disks
        Put(archive, quint64(aCount), 8);
        Put(archive, quint64(aCount), 8);
        Put(archive, quint64(central.size()), 8);
        Put(archive, quint64(local.size()), 8);
        archive.append("PK\x06\x07", 4);
        Put(archive, 0, 4);
        Put(archive, record, 8);
        Put(archive, 1, 4);
    }
    archive.append("PK\x05\x06", 4);
    Put(archive, 0, 4);
    const quint64 stated = aZip64 ? 0xFFFF : quint64(aCount);
    Put(archive, stated, 2);
    Put(archive, stated, 2);
    // The central directory starts right after the local headers, so local.size() is its offset.
    Put(archive, quint64(central.size()), 4);
    Put(archive, quint64(local.size()), 4);
    Put(archive, 0, 2);
    return archive;
}

} // namespace testsupport
