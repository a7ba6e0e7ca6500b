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
// other on one core, after the last entry was made. Measured with bench
// BM_Rm2Export and BM_Rm2ExportCompress (taskset to 6 cores of a machine that
// other builds kept at a load of 11 to 14, old and new binary run in turns,
// medians of 3 to 5 runs, -O2): compressing the member texts of 3,000 lenses
// 230-311 ms -> 133-195 ms (-35 to -45 %); the export of 1,000 lenses
// 180-239 ms -> 141-194 ms, of 10,000 lenses 1,643-2,308 ms -> 1,394-1,786 ms
// (-8 to -15 %: the export waits mostly on making its texts, which stays on
// one thread, and the deflate threads got only part of a busy machine). The
// archive changes by less than 0.1 % (3.833 MB -> 3.830 MB at 10,000).
// On the quiet machine (nothing else running, same build flags, three runs
// each): the export of 10,000 lenses 1,131-1,160 ms -> 578-762 ms, of 3,000
// lenses 343-428 ms -> 239-248 ms, of 1,000 lenses 128-160 ms -> 69-73 ms;
// compressing the member texts of 3,000 lenses 193-194 ms -> 29-30 ms.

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
