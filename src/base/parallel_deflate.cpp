#include "base/parallel_deflate.h"

#include <QThread>
#include <QThreadPool>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace {

constexpr qint64 kDictionarySize = 32 * 1024;

// Chunks finished by all jobs; a waiter sleeps until the count moves.
std::mutex gFinishedMutex;
std::condition_variable gFinishedChanged;
quint64 gFinished = 0;

void CountFinishedChunk()
{
    {
        const std::lock_guard<std::mutex> lock(gFinishedMutex);
        ++gFinished;
    }
    gFinishedChanged.notify_all();
}

// Chunks waiting to be deflated, in the order they were queued; the pool's
// threads take them, and so does a thread that waits for a job.
struct QueuedChunk {
    std::shared_ptr<DeflateJob::State> Job;
    int Index = 0;
};
std::mutex gQueueMutex;
std::deque<QueuedChunk> gQueue;

bool RunQueuedChunk();

// One thread fewer than processors: the thread that makes the jobs goes on
// with its own work meanwhile and deflates too while it waits for them.
int DefaultThreadCount()
{
    return std::max(1, QThread::idealThreadCount() - 1);
}

QThreadPool& DeflatePool()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(DefaultThreadCount());
        return true;
    }();
    (void)configured;
    return pool;
}

// One deflate stream per thread, reset for each chunk (making one costs
// more than deflating a small chunk).
class ThreadStream {
public:
    ~ThreadStream()
    {
        if (FLevel != 0)
            deflateEnd(&FStream);
    }
    z_stream* Ready(int aLevel)
    {
        if (FLevel == aLevel) {
            if (deflateReset(&FStream) == Z_OK)
                return &FStream;
            deflateEnd(&FStream);
            FLevel = 0;
        } else if (FLevel != 0) {
            deflateEnd(&FStream);
            FLevel = 0;
        }
        FStream = z_stream{};
        // Raw deflate, as ZIP stores it; the memory level libzip uses.
        if (deflateInit2(&FStream, aLevel, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
            return nullptr;
        FLevel = aLevel;
        return &FStream;
    }

private:
    z_stream FStream{};
    int FLevel = 0;
};

} // namespace

struct DeflateJob::State {
    QByteArray Data;
    int Level = 6;
    int ChunkCount = 1;
    std::vector<QByteArray> Pieces;
    std::vector<quint32> PieceCrcs;
    std::atomic<int> Remaining{0};
    std::atomic<qint64> Done{0};
    std::atomic<bool> Cancelled{false};
    std::atomic<bool> Failed{false};
    std::atomic<bool> Complete{false};
    // Set once complete.
    quint32 Crc = 0;
    std::vector<qint64> Starts; // offset of each piece in the stream
    qint64 CompressedSize = 0;

    qint64 ChunkStart(int aIndex) const { return qint64(aIndex) * kChunkSize; }
    qint64 ChunkLength(int aIndex) const
    {
        return std::min<qint64>(kChunkSize, Data.size() - ChunkStart(aIndex));
    }

    bool DeflateChunk(int aIndex)
    {
        static thread_local ThreadStream threadStream;
        z_stream* stream = threadStream.Ready(Level);
        if (stream == nullptr)
            return false;
        const qint64 start = ChunkStart(aIndex);
        const qint64 length = ChunkLength(aIndex);
        const auto* data = reinterpret_cast<const Bytef*>(Data.constData());
        if (aIndex > 0) {
            const qint64 dictionary = std::min(kDictionarySize, start);
            if (deflateSetDictionary(stream, data + start - dictionary, uInt(dictionary)) != Z_OK)
                return false;
        }
        const bool last = aIndex == ChunkCount - 1;
        // Deflated into a room of the thread's own (the bound of a finished
        // stream and room for the sync flush's empty block), then copied out
        // at its size: a room of that size made and freed for each chunk
        // costs more than the copy.
        static thread_local QByteArray room;
        const qsizetype bound = qsizetype(deflateBound(stream, uLong(length)) + 16);
        if (room.size() < bound)
            room = QByteArray(bound, Qt::Uninitialized);
        QByteArray& out = room;
        stream->next_in = const_cast<Bytef*>(data + start);
        stream->avail_in = uInt(length);
        qint64 written = 0;
        for (;;) {
            stream->next_out = reinterpret_cast<Bytef*>(out.data() + written);
            stream->avail_out = uInt(out.size() - written);
            const int result = deflate(stream, last ? Z_FINISH : Z_SYNC_FLUSH);
            written = out.size() - qint64(stream->avail_out);
            if (result == Z_STREAM_ERROR)
                return false;
            if (last ? result == Z_STREAM_END : (stream->avail_in == 0 && stream->avail_out > 0))
                break;
            out.resize(out.size() * 2);
        }
        Pieces[size_t(aIndex)] = QByteArray(out.constData(), qsizetype(written));
        PieceCrcs[size_t(aIndex)] = quint32(crc32(0, data + start, uInt(length)));
        return true;
    }

    // The chunk's work; the one that ends the job joins the pieces' sums.
    void Run(int aIndex)
    {
        if (Cancelled.load(std::memory_order_relaxed)) {
            Failed = true;
        } else {
            try {
                if (!DeflateChunk(aIndex))
                    Failed = true;
            } catch (...) {
                Failed = true; // no memory: the job fails, nothing leaves it
            }
        }
        Done.fetch_add(ChunkLength(aIndex), std::memory_order_relaxed);
        if (Remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            if (!Failed) {
                Starts.resize(Pieces.size());
                quint32 crc = 0;
                qint64 offset = 0;
                for (size_t i = 0; i < Pieces.size(); ++i) {
                    Starts[i] = offset;
                    offset += Pieces[i].size();
                    crc = i == 0 ? PieceCrcs[0]
                                 : quint32(crc32_combine(crc, PieceCrcs[i], z_off_t(ChunkLength(int(i)))));
                }
                Crc = crc;
                CompressedSize = offset;
            }
            Complete.store(true, std::memory_order_release);
        }
        CountFinishedChunk();
    }
};

namespace {

bool RunQueuedChunk()
{
    QueuedChunk chunk;
    {
        const std::lock_guard<std::mutex> lock(gQueueMutex);
        if (gQueue.empty())
            return false;
        chunk = std::move(gQueue.front());
        gQueue.pop_front();
    }
    chunk.Job->Run(chunk.Index);
    return true;
}

} // namespace

DeflateJob::DeflateJob(QByteArray aData, int aLevel) : FState(std::make_shared<State>())
{
    State& state = *FState;
    state.Data = std::move(aData);
    state.Level = std::clamp(aLevel, 1, 9);
    state.ChunkCount = int(std::max<qint64>(1, (state.Data.size() + kChunkSize - 1) / kChunkSize));
    state.Pieces.resize(size_t(state.ChunkCount));
    state.PieceCrcs.resize(size_t(state.ChunkCount));
    state.Remaining = state.ChunkCount;
    {
        const std::lock_guard<std::mutex> lock(gQueueMutex);
        for (int i = 0; i < state.ChunkCount; ++i)
            gQueue.push_back(QueuedChunk{FState, i});
    }
    QThreadPool& pool = DeflatePool();
    for (int i = std::min(state.ChunkCount, pool.maxThreadCount()); i > 0; --i)
        pool.start([] {
            while (RunQueuedChunk()) {
            }
        });
}

DeflateJob::~DeflateJob()
{
    FState->Cancelled = true;
}

qint64 DeflateJob::Size() const
{
    return FState->Data.size();
}

qint64 DeflateJob::DoneBytes() const
{
    return FState->Done.load(std::memory_order_relaxed);
}

bool DeflateJob::Finished() const
{
    return FState->Complete.load(std::memory_order_acquire);
}

void DeflateJob::Wait() const
{
    while (!Finished())
        WaitForChunk(ChunksFinished(), 100);
}

bool DeflateJob::Ok() const
{
    return Finished() && !FState->Failed;
}

quint32 DeflateJob::Crc() const
{
    return FState->Crc;
}

qint64 DeflateJob::CompressedSize() const
{
    return FState->CompressedSize;
}

qint64 DeflateJob::ReadCompressed(qint64 aOffset, char* aData, qint64 aMaxSize) const
{
    const State& state = *FState;
    if (!Ok() || aOffset < 0 || aOffset >= state.CompressedSize || aMaxSize <= 0)
        return 0;
    // The piece that holds aOffset, then on through the following ones.
    size_t piece = size_t(std::upper_bound(state.Starts.begin(), state.Starts.end(), aOffset) - state.Starts.begin()) - 1;
    qint64 copied = 0;
    while (copied < aMaxSize && piece < state.Pieces.size()) {
        const QByteArray& bytes = state.Pieces[piece];
        const qint64 from = aOffset + copied - state.Starts[piece];
        const qint64 count = std::min(aMaxSize - copied, qint64(bytes.size()) - from);
        if (count > 0) {
            std::copy_n(bytes.constData() + from, count, aData + copied);
            copied += count;
        }
        ++piece;
    }
    return copied;
}

quint64 DeflateJob::ChunksFinished()
{
    const std::lock_guard<std::mutex> lock(gFinishedMutex);
    return gFinished;
}

void DeflateJob::WaitForChunk(quint64 aSeen, int aMilliseconds)
{
    // A waiter deflates a chunk itself rather than sleep while chunks wait.
    if (RunQueuedChunk())
        return;
    std::unique_lock<std::mutex> lock(gFinishedMutex);
    gFinishedChanged.wait_for(lock, std::chrono::milliseconds(aMilliseconds), [aSeen] { return gFinished != aSeen; });
}

int DeflateJob::ThreadCount()
{
    return DeflatePool().maxThreadCount();
}

void DeflateJob::SetThreadCount(int aCount)
{
    DeflatePool().setMaxThreadCount(aCount > 0 ? aCount : DefaultThreadCount());
}
