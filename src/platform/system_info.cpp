/*
 * Reads the available memory from /proc/meminfo, falling back to sysconf page counts, and creates
 * GUIDs through QUuid.
 */
#include "platform/system_info.h"

#include <QFile>

#include <unistd.h>

quint64 AvailablePhysicalMemoryBytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        while (!meminfo.atEnd()) {
            const QByteArray line = meminfo.readLine();
            if (line.startsWith("MemAvailable:")) {
                const QList<QByteArray> parts = line.simplified().split(' ');
                bool ok = false;
                // simplified() collapses the spaces, so "MemAvailable:   12345 kB" splits into the
                // label, 12345 and kB. The value is in KiB.
                const quint64 kib = parts.size() >= 2 ? parts[1].toULongLong(&ok) : 0;
                if (ok)
                    return kib * 1024;
            }
        }
    }
    // Reached when the file cannot be opened or has no parsable MemAvailable line.
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
}

QUuid CreateGuid()
{
    return QUuid::createUuid();
}
