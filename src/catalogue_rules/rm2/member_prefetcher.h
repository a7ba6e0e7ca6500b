#pragma once
// MemberPrefetcher: unpacks the members of an RM2 load on a second thread
// while the reader stores the member before into the model.
//
//  - Given the members in the order the reader asks for them, a worker
//    thread unpacks each one's bytes from the archives (inflate and
//    checksum, the bulk of a member's cost), while fewer than aAhead members
//    it unpacked wait for the reader: the memory in use grows by those
//    members at most. Four by default: the reader asks for the largest
//    member (the lens prices) fifth, after four that take it about as long
//    to store as the worker takes to unpack that one; with one or two ahead
//    the worker starts it too late to gain much.
//  - Take hands a member's bytes to the reader, waiting for the worker when
//    it is still at it. A member asked out of that order (or one the worker
//    has not reached) is read on the caller's thread instead.
//  - The archives are used by one thread at a time: every read, the
//    worker's and the caller's, goes through ReadBytes under one lock. The
//    worker touches neither the model nor the reader. The members' bytes go
//    into room the caller made at the start (MakeRoom), and the caller
//    splits them into lines: what the load keeps comes from the heap of the
//    reading thread (glibc keeps a heap per thread; memory the worker took
//    and the reader freed could not serve the model that grows meanwhile).
//  - A member that can't be read (damaged, too large) raises its exception
//    on the caller's thread when Take asks for it, not before: the worker
//    keeps it (std::exception_ptr) and stops there.
//  - The destructor stops the worker and waits for it (it finishes the member
//    it is at); the owner destroys it before the archives are closed, also
//    when the read raised.
//
// Measured with bench/rm2_load_bench.cpp, with and without in one run
// (taskset -c 2-7, BM_Rm2FirstLoad against BM_Rm2FirstLoad/no_prefetch, a
// fresh process each): first load of 1,000 lenses 39.5 -> 30.3 ms (-23 %),
// 3,000 96.3 -> 70.7 ms (-27 %), 10,000 300 -> 227 ms (-24 %); the warm
// load (BM_Rm2Load) 33.5 -> 28.9, 83.1 -> 64.9, 261 -> 201 ms. Run by turns
// in 12 fresh processes each, the medians went 36.3 -> 30.0, 86.1 -> 69.1
// and 273 -> 221 ms (-17 %, -20 %, -19 %); with one or two members ahead
// the 10,000 one gained 7 and 8 %. On a machine busy with other work the gain
// varies (from none to a third). The memory of the first load over the
// member text: 1,000 3.71 -> 3.78 (+0.2 MB, about what a thread costs: its
// stack, its heap, its code paged in), 3,000 2.50 -> 2.55, 10,000 2.27 ->
// 2.29. Without the room made by the reading thread the 1,000 figure grew
// 0.55 MB, with the worker also splitting the lines 0.4 MB.

#include "catalogue_types/rm2/rm2_members.h"

#include <QByteArray>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MemberPrefetcher {
public:
    // The members done ahead of the reader by default.
    static constexpr int kAhead = 4;

    // Room for the member's bytes (TZipFile::ReadRoom), made at the start on
    // the caller's thread. Called under the lock of the archives.
    using MakeRoom = std::function<QByteArray(TRm2Member)>;
    // The member's bytes as the archive holds them, unpacked into the room
    // (TZipFile::Read). Called under the lock of the archives, on the worker
    // or on the caller's thread.
    using ReadBytes = std::function<QByteArray(TRm2Member, QByteArray aRoom)>;

    // Starts the worker on the members of aOrder.
    MemberPrefetcher(const std::vector<TRm2Member>& aOrder, const MakeRoom& aRoom, ReadBytes aRead,
                     int aAhead = kAhead);
    // Stops the worker and waits for it.
    ~MemberPrefetcher();
    MemberPrefetcher(const MemberPrefetcher&) = delete;
    MemberPrefetcher& operator=(const MemberPrefetcher&) = delete;

    // The member's bytes (each member once); raises what reading them
    // raised.
    QByteArray Take(TRm2Member aMember);
    // The member is no longer wanted: the worker passes over it, or its bytes
    // are dropped.
    void Drop(TRm2Member aMember);

    // Whether a load uses a prefetcher: not switched off, and the process may
    // run on two processors or more.
    static bool Enabled();
    // Switches prefetching off and on for the whole process (the benchmarks'
    // comparison, the tests). On by default.
    static void SetEnabled(bool aEnabled);
    // The members asked for before one that comes earlier in the order,
    // since the process began (the reader's order and the prefetcher's must
    // agree, or the worker unpacks what is not needed yet).
    static int TakenOutOfOrder();

private:
    enum class State { Waiting, Running, Done, Taken };
    struct Job {
        TRm2Member Member = TRm2Member::HeadDat;
        State Now = State::Waiting;
        QByteArray Room;
        QByteArray Bytes;
        std::exception_ptr Failure;
        bool Dropped = false; // while the worker was at it
    };

    void Run();
    // Reads the bytes under the lock of the archives.
    QByteArray Unpack(TRm2Member aMember, QByteArray aRoom);
    Job* Find(TRm2Member aMember);

    ReadBytes FRead;
    int FAhead;
    std::vector<Job> FJobs;
    std::mutex FArchives; // every use of the archives
    std::mutex FMutex;    // the jobs, FReady and FStopping
    std::condition_variable FChanged;
    int FReady = 0; // jobs done and not yet taken
    int FNext = -1; // the job the worker is at or waits for; -1 once it ended
    bool FStopping = false;
    std::thread FWorker;
};
