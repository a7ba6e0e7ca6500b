#include "catalogue_rules/rm2/member_prefetcher.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

namespace {

std::atomic<bool> gEnabled{true};
std::atomic<int> gTakenOutOfOrder{0};

} // namespace

bool MemberPrefetcher::Enabled()
{
    // The processors this process may run on (its affinity), not those of
    // the machine.
    return gEnabled.load() && QThread::idealThreadCount() >= 2;
}

void MemberPrefetcher::SetEnabled(bool aEnabled)
{
    gEnabled.store(aEnabled);
}

int MemberPrefetcher::TakenOutOfOrder()
{
    return gTakenOutOfOrder.load();
}

MemberPrefetcher::MemberPrefetcher(const std::vector<TRm2Member>& aOrder, const MakeRoom& aRoom,
                                   ReadBytes aRead, int aAhead)
    : FRead(std::move(aRead)), FAhead(std::max(aAhead, 1))
{
    FJobs.reserve(aOrder.size());
    {
        const std::lock_guard lock(FArchives);
        for (const TRm2Member m : aOrder) {
            Job& job = FJobs.emplace_back();
            job.Member = m;
            job.Room = aRoom(m);
        }
    }
    FNext = FJobs.empty() ? -1 : 0;
    try {
        FWorker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: every member is read when it is asked for.
        FNext = -1;
        for (Job& job : FJobs)
            job.Now = State::Taken;
    }
}

MemberPrefetcher::~MemberPrefetcher()
{
    {
        const std::lock_guard lock(FMutex);
        FStopping = true;
        FChanged.notify_all();
    }
    if (FWorker.joinable())
        FWorker.join();
}

MemberPrefetcher::Job* MemberPrefetcher::Find(TRm2Member aMember)
{
    for (Job& job : FJobs)
        if (job.Member == aMember)
            return &job;
    return nullptr;
}

QByteArray MemberPrefetcher::Unpack(TRm2Member aMember, QByteArray aRoom)
{
    const std::lock_guard lock(FArchives);
    return FRead(aMember, std::move(aRoom));
}

void MemberPrefetcher::Run()
{
    std::unique_lock lock(FMutex);
    const struct NextScope {
        MemberPrefetcher& Prefetcher;
        ~NextScope() { Prefetcher.FNext = -1; } // under the lock: the worker is done
    } next{*this};
    for (size_t i = 0; i < FJobs.size(); ++i) {
        Job& job = FJobs[i];
        FNext = int(i);
        FChanged.wait(lock,
                      [&] { return FStopping || job.Now != State::Waiting || FReady < FAhead; });
        if (FStopping)
            return;
        if (job.Now != State::Waiting)
            continue; // read by the caller, or dropped
        job.Now = State::Running;
        QByteArray room = std::move(job.Room);
        lock.unlock();
        QByteArray bytes;
        std::exception_ptr failure;
        try {
            bytes = Unpack(job.Member, std::move(room));
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (job.Dropped) {
            job.Now = State::Taken;
            FChanged.notify_all();
            continue;
        }
        job.Bytes = std::move(bytes);
        job.Failure = failure;
        job.Now = State::Done;
        ++FReady;
        FChanged.notify_all();
        // Nothing more is read from an archive found damaged: the reader
        // stops at this member; one asked all the same is read then.
        if (failure)
            return;
    }
}

QByteArray MemberPrefetcher::Take(TRm2Member aMember)
{
    std::unique_lock lock(FMutex);
    Job* job = Find(aMember);
    if (job != nullptr && std::any_of(FJobs.data(), job, [](const Job& aBefore) {
            return aBefore.Now != State::Taken;
        }))
        ++gTakenOutOfOrder;
    // The worker is at it, or it is the worker's next and the worker is
    // free to go on: wait for the worker.
    if (job != nullptr
        && (job->Now == State::Running
            || (job->Now == State::Waiting && FNext == int(job - FJobs.data()) && FReady < FAhead)))
        FChanged.wait(lock,
                      [job] { return job->Now != State::Running && job->Now != State::Waiting; });
    if (job != nullptr && job->Now == State::Done) {
        job->Now = State::Taken;
        --FReady;
        QByteArray bytes = std::move(job->Bytes);
        const std::exception_ptr failure = std::exchange(job->Failure, nullptr);
        FChanged.notify_all();
        lock.unlock();
        if (failure)
            std::rethrow_exception(failure);
        return bytes;
    }
    // Not reached by the worker (or not one of its members): read here.
    QByteArray room;
    if (job != nullptr) {
        job->Now = State::Taken;
        room = std::move(job->Room);
    }
    FChanged.notify_all();
    lock.unlock();
    return Unpack(aMember, std::move(room));
}

void MemberPrefetcher::Drop(TRm2Member aMember)
{
    QByteArray dropped; // freed outside the lock
    {
        const std::lock_guard lock(FMutex);
        Job* job = Find(aMember);
        if (job == nullptr || job->Now == State::Taken)
            return;
        if (job->Now == State::Running) {
            job->Dropped = true; // the worker drops what it makes
            return;
        }
        if (job->Now == State::Done) {
            --FReady;
            dropped = std::move(job->Bytes);
            job->Failure = nullptr;
        }
        job->Room = QByteArray();
        job->Now = State::Taken;
        FChanged.notify_all();
    }
}
