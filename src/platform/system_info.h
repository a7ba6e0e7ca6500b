#pragma once
// Facts about the running system.
#include <QUuid>
#include <QtGlobal>

// The physical memory available to new work, in bytes (the kernel's
// "MemAvailable", else the free pages); 0 when it cannot be found.
quint64 AvailablePhysicalMemoryBytes();

// A new random GUID.
QUuid CreateGuid();
