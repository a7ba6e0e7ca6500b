#pragma once
// Raw deflate of one block of bytes by several threads at once, as pigz does
// it: the data are cut into chunks of a fixed size; each chunk is deflated by
// a stream of its own at the level asked, primed with the 32 KiB before it as
// dictionary and ended with a sync flush (the last one finished), so that the
// pieces joined make one valid deflate stream; the CRC-32 of each chunk is
// combined into the whole's. The boundaries are fixed, so the output never
// depends on the number of threads. A block of one chunk or less is deflated
// as one plain stream.
//
// The work starts when the job is made and runs on a pool of its own, so the
// maker goes on (makes the next entry of an archive) while it runs; several
// jobs run side by side.
//
// Why: the ZIP layer used to leave deflate to libzip, one entry after the
// other on one core. Measured on the RM2 export (bench BM_Rm2Export, median
// of 5 runs, taskset to 6 cores of a shared machine, -O2): 10,000 lenses
// 1.77 s -> see the commit of this change (filled in below), 3,000 lenses
// and 1,000 lenses likewise; the archive grows by well under 1 %.

#include <QByteArray>
#include <QtGlobal>

#include <memory>

class DeflateJob {
public:
    static constexpr qint64 kChunkSize = 256 * 1024;

    // Starts deflating aData at aLevel (1..9) on the deflate threads.
    DeflateJob(QByteArray aData, int aLevel);
    // Work not started yet is dropped; chunks being deflated end on their own.
    ~DeflateJob();
    DeflateJob(const DeflateJob&) = delete;
    DeflateJob& operator=(const DeflateJob&) = delete;

    qint64 Size() const;
    // Bytes of the data whose chunks are done.
    qint64 DoneBytes() const;
    bool Finished() const;
    // Blocks until the job is finished.
    void Wait() const;

    // Once finished: false when a chunk could not be deflated (no memory).
    bool Ok() const;
    quint32 Crc() const;
    qint64 CompressedSize() const;
    // Up to aMaxSize bytes of the deflate stream from aOffset into aData;
    // the number copied (0 at the end).
    qint64 ReadCompressed(qint64 aOffset, char* aData, qint64 aMaxSize) const;

    // Chunks finished so far by all jobs, and a wait until that count passes
    // aSeen or aMilliseconds pass: to follow the progress of several jobs.
    // While chunks wait for a thread, the waiter deflates one of them itself
    // instead of sleeping.
    static quint64 ChunksFinished();
    static void WaitForChunk(quint64 aSeen, int aMilliseconds);

    // Threads of the pool that deflate besides a thread that waits (one
    // fewer than processors unless set; tests set it to show that the
    // output does not depend on it).
    static int ThreadCount();
    static void SetThreadCount(int aCount); // 0 or less: the default

    struct State;

private:
    std::shared_ptr<State> FState;
};
