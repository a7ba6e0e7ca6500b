#include "layout_engine/zor_metafile_jobs.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

int& PageWaitLimit()
{
    static int lLimit = cPageMetafileWaitMs;
    return lLimit;
}

// A drawing made on a worker belongs to the GUI thread; one dropped
// elsewhere (by the last worker holding its job) is deleted there.
struct RendererDeleter {
    void operator()(QSvgRenderer* aRenderer) const
    {
        if (aRenderer->thread() == QThread::currentThread())
            delete aRenderer;
        else
            aRenderer->deleteLater();
    }
};

// The worker threads. Made after the events object, so that they are gone
// (their conversions stopped and waited for) before it.
struct Workers {
    QThreadPool Pool;
    std::atomic<bool> ShuttingDown{false};
    std::atomic<int> Pending{0};
    std::atomic<bool> Announced{false};

    Workers() { Pool.setMaxThreadCount(cMetafileWorkers); }
    ~Workers() { Stop(); }
    // Conversions running stop, those queued end at once as they come to
    // run (each job ends, so that nobody waits for one for ever).
    void Stop()
    {
        ShuttingDown = true;
        Pool.waitForDone();
    }
};

void StopWorkers();

Workers& TheWorkers()
{
    MetafileConversionEvents::Instance();
    static Workers lWorkers = [] {
        // Conversions end with the application, while Qt still runs.
        qAddPostRoutine(StopWorkers);
        return Workers();
    }();
    return lWorkers;
}

void StopWorkers()
{
    TheWorkers().Stop();
}

} // namespace

void SetPageMetafileWaitLimit(int aMilliseconds)
{
    PageWaitLimit() = aMilliseconds > 0 ? aMilliseconds : cPageMetafileWaitMs;
}

int PageMetafileWaitLimit()
{
    return PageWaitLimit();
}

// ---------------------------------------------------------------------------
// The job's state, shared with the worker

struct MetafileConversionJob::State {
    enum class Stage { Idle, Queued, Running, Finished };

    QByteArray Bytes;
    MetafileConverterOptions Options;
    std::atomic<bool> Cancelled{false};

    std::mutex Mutex;
    std::condition_variable Ended;
    Stage At = Stage::Idle;
    QRunnable* Queued = nullptr; // in the pool's queue, not begun
    bool Ahead = false;          // queued ahead of the screen's
    QByteArray Svg;
    std::unique_ptr<QSvgRenderer, RendererDeleter> Renderer;
    QString Failure;

    bool StopAsked() const { return Cancelled.load() || TheWorkers().ShuttingDown.load(); }
    void Run();
};

namespace {

class JobRunnable : public QRunnable {
public:
    explicit JobRunnable(std::shared_ptr<MetafileConversionJob::State> aState) : FState(std::move(aState)) {}
    void run() override { FState->Run(); }

private:
    std::shared_ptr<MetafileConversionJob::State> FState;
};

// One signal for the ends that come before the GUI thread takes it.
void Announce()
{
    Workers& lWorkers = TheWorkers();
    if (lWorkers.Announced.exchange(true))
        return;
    MetafileConversionEvents& lEvents = MetafileConversionEvents::Instance();
    QMetaObject::invokeMethod(
        &lEvents,
        [&lEvents] {
            TheWorkers().Announced = false;
            Q_EMIT lEvents.conversionsFinished();
        },
        Qt::QueuedConnection);
}

} // namespace

void MetafileConversionJob::State::Run()
{
    MetafileConverterOptions lOptions;
    {
        std::lock_guard lLock(Mutex);
        Queued = nullptr;
        At = Stage::Running;
        lOptions = Options;
    }
    MetafileConversion lConversion;
    std::unique_ptr<QSvgRenderer, RendererDeleter> lRenderer;
    if (StopAsked()) {
        lConversion.Failure = QStringLiteral("Umwandlung abgebrochen");
    } else {
        lOptions.Cancelled = [this] { return StopAsked(); };
        lConversion = ConvertMetafileToSvg(Bytes, lOptions);
        if (!lConversion.Svg.isEmpty() && !StopAsked()) {
            // Read here: a large drawing takes seconds.
            auto lRead = std::make_unique<QSvgRenderer>(lConversion.Svg);
            if (!lRead->isValid()) {
                lConversion.Svg.clear();
                lConversion.Failure = QStringLiteral("ungültige Zeichnung");
            } else {
                if (const QCoreApplication* lApp = QCoreApplication::instance();
                    lApp != nullptr && lRead->thread() != lApp->thread())
                    lRead->moveToThread(lApp->thread());
                lRenderer.reset(lRead.release());
            }
        }
    }
    {
        std::lock_guard lLock(Mutex);
        Svg = lConversion.Svg;
        Failure = lConversion.Failure;
        Renderer = std::move(lRenderer);
        At = Stage::Finished;
    }
    Ended.notify_all();
    --TheWorkers().Pending;
    Announce();
}

// ---------------------------------------------------------------------------
// Job

MetafileConversionJob::MetafileConversionJob(const QByteArray& aMetafile)
    : FState(std::make_shared<State>())
{
    FState->Bytes = aMetafile;
}

MetafileConversionJob::~MetafileConversionJob()
{
    FState->Cancelled = true;
}

void MetafileConversionJob::Start(bool aAhead)
{
    // The pool's priority: higher runs first.
    constexpr int cAheadPriority = 1;
    Workers& lWorkers = TheWorkers();
    std::lock_guard lLock(FState->Mutex);
    if (FState->At == State::Stage::Queued && aAhead && !FState->Ahead) {
        // Taken from the queue and queued again ahead, unless a worker has
        // taken it (it then runs already). The worker that begins it locks
        // this state first, so it cannot run while it is moved.
        if (FState->Queued != nullptr && lWorkers.Pool.tryTake(FState->Queued)) {
            lWorkers.Pool.start(FState->Queued, cAheadPriority);
            FState->Ahead = true;
        }
        return;
    }
    if (FState->At != State::Stage::Idle)
        return;
    FState->Options = CurrentMetafileConverterOptions();
    auto* lRunnable = new JobRunnable(FState);
    lRunnable->setAutoDelete(true);
    FState->Queued = lRunnable;
    FState->At = State::Stage::Queued;
    FState->Ahead = aAhead;
    ++lWorkers.Pending;
    lWorkers.Pool.start(lRunnable, aAhead ? cAheadPriority : 0);
}

bool MetafileConversionJob::Started() const
{
    std::lock_guard lLock(FState->Mutex);
    return FState->At != State::Stage::Idle;
}

bool MetafileConversionJob::Finished() const
{
    std::lock_guard lLock(FState->Mutex);
    return FState->At == State::Stage::Finished;
}

bool MetafileConversionJob::Wait(QDeadlineTimer aDeadline)
{
    Start(true);
    std::unique_lock lLock(FState->Mutex);
    const auto lEnded = [this] { return FState->At == State::Stage::Finished; };
    if (aDeadline.isForever()) {
        // Not begun yet: run here rather than wait behind other drawings.
        // The worker that would begin it locks this state first, so the
        // runnable is still in the queue while it is taken.
        if (FState->At == State::Stage::Queued && FState->Queued != nullptr
            && TheWorkers().Pool.tryTake(FState->Queued)) {
            std::unique_ptr<QRunnable> lTaken(FState->Queued);
            FState->Queued = nullptr;
            lLock.unlock();
            lTaken->run();
            return true;
        }
        FState->Ended.wait(lLock, lEnded);
        return true;
    }
    return FState->Ended.wait_for(lLock, std::chrono::milliseconds(qMax<qint64>(0, aDeadline.remainingTime())),
                                  lEnded);
}

QByteArray MetafileConversionJob::Svg() const
{
    std::lock_guard lLock(FState->Mutex);
    return FState->At == State::Stage::Finished ? FState->Svg : QByteArray();
}

QSvgRenderer* MetafileConversionJob::Renderer() const
{
    std::lock_guard lLock(FState->Mutex);
    return FState->At == State::Stage::Finished ? FState->Renderer.get() : nullptr;
}

QString MetafileConversionJob::Failure() const
{
    std::lock_guard lLock(FState->Mutex);
    return FState->At == State::Stage::Finished ? FState->Failure : QString();
}

bool MetafileConversionJob::FailureToReport()
{
    if (FFailureReported || !Finished() || Renderer() != nullptr)
        return false;
    FFailureReported = true;
    return true;
}

// ---------------------------------------------------------------------------
// Events

MetafileConversionEvents::MetafileConversionEvents() = default;

MetafileConversionEvents& MetafileConversionEvents::Instance()
{
    static MetafileConversionEvents lEvents;
    return lEvents;
}

void MetafileConversionEvents::WaitForAll()
{
    TheWorkers().Pool.waitForDone();
}

int MetafileConversionEvents::Pending()
{
    return TheWorkers().Pending.load();
}
