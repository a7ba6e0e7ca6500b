#pragma once
// Peak resident memory of a piece of work, measured in a child process
// (Linux: /proc/self/status and clear_refs). Shared by the benchmarks that
// print a peak beside the size of what was read.
#include <QByteArray>
#include <QFile>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// A value in kB of /proc/self/status ("VmRSS:", "VmHWM:").
inline qint64 StatusKb(const QByteArray& aKey)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(aKey))
            return line.mid(aKey.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The growth of the resident memory's high-water mark over aWork above the
// memory before it (Linux "clear_refs" 5 resets the mark); -1 when the mark
// can't be reset.
inline qint64 HighWaterGrowth(const std::function<void()>& aWork)
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    const qint64 before = StatusKb("VmRSS:");
    aWork();
    return (StatusKb("VmHWM:") - before) * 1024;
}

struct PeakFigures {
    qint64 Warm = -1;  // the growth of a second run of the work
    qint64 Cold = -1;  // the growth of the first run
};

// Peak resident memory of the work above the memory before it, measured in a
// child process (fork), so what earlier runs of this process left in the
// heap can't hide the work's own growth. The first run in the child also
// pages in the program's own code and read-only data it touches (file-backed
// pages, about 5 MB for a load, that count as resident): that is the cold
// figure. The child then frees what the first run left (malloc_trim), resets
// the high-water mark and runs the work again: the warm figure, the memory
// the work itself takes. Both come back through a pipe.
inline PeakFigures PeakBytes(const std::function<void()>& aWork)
{
    PeakFigures figures;
    int fds[2];
    if (pipe(fds) != 0)
        return figures;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        figures.Cold = HighWaterGrowth(aWork);
        figures.Warm = HighWaterGrowth(aWork);
        const ssize_t written = write(fds[1], &figures, sizeof figures);
        _exit(written == ssize_t(sizeof figures) ? 0 : 1);
    }
    close(fds[1]);
    if (child < 0 || read(fds[0], &figures, sizeof figures) != ssize_t(sizeof figures))
        figures = PeakFigures();
    close(fds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return figures;
}

} // namespace
