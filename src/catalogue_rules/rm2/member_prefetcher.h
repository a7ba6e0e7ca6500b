#pragma once
// MemberPrefetcher: unpacks the members of an RM2 load on a second thread
// while the reader stores the member before into the model.
//
//  - Given the members in the order the reader asks for them, a worker
//    thread reads each one's bytes from the archives and makes its lines
//    (TRm2Files' split: number, sort), while fewer than aAhead members it
//    made wait for the reader: the memory in use grows by those members at
//    most. Four by default: the reader asks for the largest member (the
//    lens prices) fifth, after four that take it about as long to store as
//    the worker takes to unpack that one; with one or two ahead the worker
//    starts it too late to gain.
//  - Take hands a member's lines to the reader, waiting for the worker when
//    it is still at it. A member asked out of that order (or one the worker
//    has not reached) is read on the caller's thread instead.
//  - The archives are used by one thread at a time: every read, the
//    worker's and the caller's, goes through ReadBytes under one lock. The
//    worker touches neither the model nor the reader, and the lines it makes
//    use nothing shared (a fresh TStringList of the bytes).
//  - A member that can't be read (damaged, too large, too many lines) raises
//    its exception on the caller's thread when Take asks for it, not before:
//    the worker keeps it (std::exception_ptr) and stops there.
//  - The destructor stops the worker and waits for it (it finishes the member
//    it is at); the owner destroys it before the archives are closed, also
//    when the read raised.
//
// Measured with bench/rm2_load_bench.cpp, with and without in one run
// (taskset -c 2-7, BM_Rm2FirstLoad against BM_Rm2FirstLoad/no_prefetch, a
// fresh process each): first load of 1,000 lenses 44.7 -> 39.4 ms (-12 %),
// 3,000 107 -> 91.7 ms (-14 %), 10,000 308 -> 244 ms (-21 %); the warm
// load (BM_Rm2Load) 42.2 -> 35.8, 97.9 -> 81.3, 277 -> 240 ms. Over four
// such runs the first load gained 7..24 %, 6..21 % and 21..27 %; run by
// turns in 12 fresh processes each, the median of 10,000 went 321 -> 228 ms
// and of 1,000 40.8 -> 35.1 ms. With one or two members ahead the 10,000 one
// gained nothing. The memory of the first load over the member text: 1,000
// 3.70 -> 3.86 (+0.4 MB: the thread's code paged in and the worker's own
// heap, which holds the line tables it makes), 3,000 2.48 -> 2.54, 10,000
// 2.27 -> 2.29. The members' bytes take room the reading thread made
// (MakeRoom): without it the 1,000 figure grew 0.6 MB.

#include "base/string_list.h"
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
    // the caller's thread: the memory of the members comes from the heap of
    // the thread that frees it and builds the model meanwhile (glibc keeps a
    // heap per thread; memory a worker took and the reader freed could not
    // serve the model). Called under the lock of the archives.
    using MakeRoom = std::function<QByteArray(TRm2Member)>;
    // The member's bytes as the archive holds them, unpacked into the room
    // (TZipFile::Read). Called under the lock of the archives, on the worker
    // or on the caller's thread.
    using ReadBytes = std::function<QByteArray(TRm2Member, QByteArray aRoom)>;
    // The member's lines of its bytes; may raise. Uses nothing shared.
    using MakeLines = std::function<TStringList(TRm2Member, const QByteArray&)>;

    // Starts the worker on the members of aOrder.
    MemberPrefetcher(const std::vector<TRm2Member>& aOrder, const MakeRoom& aRoom, ReadBytes aRead,
                     MakeLines aMake, int aAhead = kAhead);
    // Stops the worker and waits for it.
    ~MemberPrefetcher();
    MemberPrefetcher(const MemberPrefetcher&) = delete;
    MemberPrefetcher& operator=(const MemberPrefetcher&) = delete;

    // The member's lines (each member once); raises what reading or making
    // them raised.
    TStringList Take(TRm2Member aMember);
    // The member is no longer wanted: the worker passes over it, or its lines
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
        TStringList Lines;
        std::exception_ptr Failure;
        bool Dropped = false; // while the worker was at it
    };

    void Run();
    // Reads the bytes under the lock of the archives and makes the lines.
    TStringList Unpack(TRm2Member aMember, QByteArray aRoom);
    Job* Find(TRm2Member aMember);

    ReadBytes FRead;
    MakeLines FMake;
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
