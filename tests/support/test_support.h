#pragma once
// Small helpers shared by the tests.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary folder that lives as long as the object.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
private:
    QTemporaryDir m_dir;
};

QByteArray readAll(const QString& fileName);
void writeAll(const QString& fileName, const QByteArray& bytes);

// A ZIP archive of aCount empty stored members ("e0", "e1", ...), written
// byte by byte (libzip takes long for many); with ZIP64 end records when
// asked (the plain end record then says 0xFFFF).
QByteArray zipOfEmptyMembers(int aCount, bool aZip64 = false);

// The object ids ("OID") a model's XML holds, in order.
QList<qint64> xmlObjectIds(const QByteArray& xml);

} // namespace testsupport
