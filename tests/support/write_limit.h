#pragma once
// A full disk for the length of a scope, without root: while a WriteLimit
// lives, the process may not make any file larger than the given number of
// bytes (RLIMIT_FSIZE, with SIGXFSZ ignored), so a write past that size
// fails with EFBIG the way a write to a full disk fails with ENOSPC. Small
// writes into a buffered device succeed and fail only when the buffer is
// flushed, as they do on a full disk.
//
// Keep the scope narrow: it covers every file the test process writes
// (pipes and terminals are not affected). The previous limit and signal
// action come back at the end of the scope.
#include <csignal>

#include <sys/resource.h>

namespace testsupport {

class WriteLimit {
public:
    explicit WriteLimit(rlim_t aBytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &m_previousAction);
        rlimit limit = m_previous;
        limit.rlim_cur = aBytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~WriteLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        sigaction(SIGXFSZ, &m_previousAction, nullptr);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

    // False when the limit could not be set (the hard limit is lower).
    bool active() const { return m_active; }

private:
    rlimit m_previous = {};
    struct sigaction m_previousAction = {};
    bool m_active = false;
};

} // namespace testsupport
