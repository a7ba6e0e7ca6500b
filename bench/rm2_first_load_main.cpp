// The first RM2 load of a process, as a user meets it: started fresh, with
// glibc's heap as it comes (no settings), so the load pays for every page of
// heap it touches and for the program's code it pages in.
//
//   lpl_bench_first_load load <container.zip>
//   lpl_bench_first_load load-no-prefetch <container.zip>
//   lpl_bench_first_load split <container.zip>
//
// "load" reads the container into a new data model; "load-no-prefetch" the
// same with every member unpacked on the reading thread (no second thread,
// member_prefetcher.h); "split" only unpacks every member and splits it into
// lines with memchr (the floor of a load).
// Prints one line: the time in nanoseconds, the growth of the resident
// memory's high-water mark over the work, and the growth of the file-backed
// part of the resident memory (the program's code and libraries paged in),
// all three as integers separated by spaces.
#include "base/string_list.h"
#include "base/zip_archive.h"
#include "catalogue_rules/rm2/member_prefetcher.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "model/core/data_object.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A value in kB of /proc/self/status ("VmRSS:", "VmHWM:", "RssFile:").
long long StatusKb(const char* aKey)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t keyLength = std::strlen(aKey);
    while (std::getline(status, line))
        if (line.compare(0, keyLength, aKey) == 0)
            return std::stoll(line.substr(keyLength));
    return -1;
}

bool ResetHighWaterMark()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return bool(clear);
}

// Every member unpacked and split at its line ends; the number of lines.
long long UnpackAndSplit(const QString& aFile)
{
    TZipFile zip;
    zip.Open(aFile, TZipMode::zmRead);
    std::vector<const char*> starts;
    long long lines = 0;
    for (int i = 0; i < zip.FileCount(); ++i) {
        const QByteArray bytes = zip.Read(i);
        const char* at = bytes.constData();
        const char* const end = at + bytes.size();
        starts.clear();
        while (at < end) {
            starts.push_back(at);
            const auto* next = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
            if (next == nullptr)
                break;
            at = next + 1;
        }
        lines += static_cast<long long>(starts.size());
    }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    const bool noPrefetch = argc == 3 && std::strcmp(argv[1], "load-no-prefetch") == 0;
    if (argc != 3
        || (std::strcmp(argv[1], "load") != 0 && std::strcmp(argv[1], "split") != 0
            && !noPrefetch)) {
        std::fprintf(stderr, "usage: %s load|load-no-prefetch|split <container.zip>\n", argv[0]);
        return 2;
    }
    const bool load = std::strcmp(argv[1], "load") == 0 || noPrefetch;
    MemberPrefetcher::SetEnabled(!noPrefetch);
    const QString file = QString::fromLocal8Bit(argv[2]);
    if (!ResetHighWaterMark()) {
        std::fprintf(stderr, "the high-water mark of the memory can't be reset\n");
        return 1;
    }
    const long long rssBefore = StatusKb("VmRSS:");
    const long long fileBefore = StatusKb("RssFile:");
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Tvyn6Dataobject> root;
    if (load) {
        root = std::make_unique<Tvyn6Dataobject>();
        TStringList errors;
        if (!TRm2Files::LoadRm2ZIPToDataobject(*root, file, &errors) || errors.Count() > 0) {
            std::fprintf(stderr, "the container did not load cleanly\n");
            return 1;
        }
    } else if (UnpackAndSplit(file) == 0) {
        std::fprintf(stderr, "the container has no lines\n");
        return 1;
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    const long long peak = StatusKb("VmHWM:");
    const long long fileAfter = StatusKb("RssFile:");
    std::printf("%lld %lld %lld\n", static_cast<long long>(ns.count()), (peak - rssBefore) * 1024,
                (fileAfter - fileBefore) * 1024);
    // The model is freed by the process's end, as when the program closes.
    std::fflush(stdout);
    std::_Exit(0);
}
