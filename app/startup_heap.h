#pragma once
// ReserveStartupHeap: called first thing in main(), it grows the heap once by
// a reserve and asks the kernel to back that reserve with huge pages where
// it can (transparent huge pages, "madvise" mode).
//
// Why: a fresh process meets every page of memory it touches for the first
// time as a page fault; loading a document of 3,000 lenses into the model
// touches some 30 MB of new heap, about 5,000 faults of 4 KB each on the
// main thread, a fifth of the start-up's time. Huge pages make that a few
// dozen faults. What the memory holds, and every result, is the same.
//
// Details (glibc's malloc; elsewhere this does nothing):
//  - the heap's top pad is raised for one growth of the reserve, then set
//    back; the reserve is madvise(MADV_HUGEPAGE)d. Only the pages touched
//    become resident (2 MB at a time inside the reserve);
//  - the trim threshold is raised above the reserve, so that the first free
//    at the heap's top does not hand the reserve back to the system; the
//    mmap threshold is fixed at glibc's own ceiling for the dynamic one
//    (32 MB), which setting the other two would otherwise freeze at 128 KB;
//  - where the kernel has no transparent huge pages (or they are off), the
//    reserve is plain heap, touched page by page as before.
//
// Measured with bench/viewer_startup_bench.cpp (BM_ViewerStartupFreshProcess
// beside BM_MinimalWindowPlusOpenAndPaint, taskset -c 2-7, the same build
// with and without, five paired runs by turns on a machine busy with other
// work): median start-up 525 -> 349 ms (-34 %), median ratio 2.29 -> 1.69.
// Wall time of the program to its first page (perf stat -r 10, three pairs
// by turns while a full test run shared the machine): 1.75 -> 1.35 s on
// average. Minor page faults of one start-up 8,983 -> 1,971; peak resident
// memory 64.5 -> 70.5 MB (whole huge pages of the reserve).
// On the quiet machine (scripts/bench_report.sh, five paired repetitions,
// before and after this and two small changes of the page refresh): median
// start-up 331 -> 191 ms, median ratio 1.98 -> 1.39.
void ReserveStartupHeap();
