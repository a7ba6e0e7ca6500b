#include "test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir()
{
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
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

QList<qint64> xmlObjectIds(const QByteArray& xml)
{
    static const QRegularExpression oid(QStringLiteral("<OID>(-?[0-9]+)</OID>"));
    QList<qint64> ids;
    for (const QRegularExpressionMatch& m : oid.globalMatch(QString::fromLatin1(xml)))
        ids.append(m.captured(1).toLongLong());
    return ids;
}

} // namespace testsupport
