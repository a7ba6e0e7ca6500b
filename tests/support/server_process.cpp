/*
 * Runs a helper program as a child whose standard input and output are pipes held by this object,
 * and talks to it line by line. Start spawns it and keeps the pid and the parent's two pipe ends.
 * ReadLine gathers output in FBuffer and hands out one line per call, WriteLine writes a whole
 * line, and Stop kills, reaps and closes. Start calls Stop first, so one object can be started
 * again, and each fd field is -1 while closed.
 */
#include "server_process.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

// Resetting to -1 makes a second close a no-op and lets the other methods test the field for
// "closed".
void CloseFd(int& aFd)
{
    if (aFd >= 0)
        ::close(aFd);
    aFd = -1;
}

} // namespace

bool ServerProcess::Start(const QString& aProgram, const QStringList& aArguments, const QString& aErrorFile)
{
    Stop();
    // A write to a server that has died must give an error, not end the test
    // program.
    struct sigaction lPipe {};
    // Only a default action is replaced, so a handler the test program set stays; with SIGPIPE
    // ignored, such a write fails with EPIPE inside WriteLine.
    if (::sigaction(SIGPIPE, nullptr, &lPipe) == 0 && lPipe.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);

    // Both pipes close on exec: no other child holds them open.
    int lInput[2];
    int lOutput[2];
    if (::pipe2(lInput, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(lOutput, O_CLOEXEC) != 0) {
        ::close(lInput[0]);
        ::close(lInput[1]);
        return false;
    }
    // An empty name sends the server's errors to /dev/null; a named file is created or truncated
    // on each start.
    const QByteArray lErrorFile = QFile::encodeName(aErrorFile.isEmpty() ? QStringLiteral("/dev/null") : aErrorFile);
    posix_spawn_file_actions_t lActions;
    posix_spawn_file_actions_init(&lActions);
    posix_spawn_file_actions_adddup2(&lActions, lInput[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&lActions, lOutput[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&lActions, STDERR_FILENO, lErrorFile.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The server starts with no signal blocked and every signal at its default.
    posix_spawnattr_t lAttributes;
    posix_spawnattr_init(&lAttributes);
    sigset_t lNone;
    sigemptyset(&lNone);
    sigset_t lAll;
    sigfillset(&lAll);
    posix_spawnattr_setsigmask(&lAttributes, &lNone);
    // The full set also resets SIGPIPE, which the parent may have just ignored and which the child
    // would otherwise inherit as ignored.
    posix_spawnattr_setsigdefault(&lAttributes, &lAll);
    posix_spawnattr_setflags(&lAttributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // lArgs owns the bytes lArgv points into, so it must outlive the spawn; posix_spawn does not
    // search PATH, so aProgram must be a path.
    std::vector<QByteArray> lArgs{QFile::encodeName(aProgram)};
    for (const QString& lArgument : aArguments)
        lArgs.push_back(QFile::encodeName(lArgument));
    std::vector<char*> lArgv;
    for (QByteArray& lArg : lArgs)
        lArgv.push_back(lArg.data());
    lArgv.push_back(nullptr);

    pid_t lPid = -1;
    const int lError = ::posix_spawn(&lPid, lArgv[0], &lActions, &lAttributes, lArgv.data(), environ);
    posix_spawn_file_actions_destroy(&lActions);
    posix_spawnattr_destroy(&lAttributes);
    ::close(lInput[0]);
    ::close(lOutput[1]);
    if (lError != 0) {
        ::close(lInput[1]);
        ::close(lOutput[0]);
        return false;
    }
    FPid = lPid;
    FInput = lInput[1];
    FOutput = lOutput[0];
    FBuffer.clear();
    return true;
}

bool ServerProcess::ReadLine(QByteArray& aLine, int aTimeoutMs)
{
    aLine.clear();
    const QDeadlineTimer lDeadline(aTimeoutMs);
    for (;;) {
        // Buffered lines come out before the closed and deadline checks, so output received before
        // the server ended is still returned; FBuffer "ok\r\nnext" gives "ok" and keeps "next".
        const qsizetype lEnd = FBuffer.indexOf('\n');
        if (lEnd >= 0) {
            aLine = FBuffer.left(lEnd);
            FBuffer.remove(0, lEnd + 1);
            if (aLine.endsWith('\r'))
                aLine.chop(1);
            return true;
        }
        if (FOutput < 0 || lDeadline.hasExpired())
            return false;
        pollfd lPoll{FOutput, POLLIN, 0};
        const int lReady = ::poll(&lPoll, 1, int(lDeadline.remainingTime()));
        if (lReady < 0 && errno == EINTR)
            continue;
        if (lReady <= 0)
            return false;
        char lChunk[4096];
        const ssize_t lRead = ::read(FOutput, lChunk, sizeof lChunk);
        if (lRead < 0 && errno == EINTR)
            continue;
        if (lRead <= 0) { // the output ended: the server is gone
            CloseFd(FOutput);
            return false;
        }
        FBuffer.append(lChunk, lRead);
    }
}

bool ServerProcess::WriteLine(const QByteArray& aLine)
{
    const QByteArray lBytes = aLine + '\n';
    qsizetype lDone = 0;
    while (FInput >= 0 && lDone < lBytes.size()) {
        const ssize_t lWritten = ::write(FInput, lBytes.constData() + lDone, size_t(lBytes.size() - lDone));
        if (lWritten < 0 && errno == EINTR)
            continue;
        if (lWritten <= 0)
            return false;
        lDone += lWritten;
    }
    return FInput >= 0;
}

void ServerProcess::Stop()
{
    if (FPid > 0) {
        ::kill(FPid, SIGKILL);
        // Waiting reaps the killed child so no zombie is left; an interrupted wait is retried.
        while (::waitpid(FPid, nullptr, 0) < 0 && errno == EINTR) {
        }
        FPid = -1;
    }
    CloseFd(FInput);
    CloseFd(FOutput);
    // Dropping the buffer keeps unread output of this server from reaching the next Start.
    FBuffer.clear();
}

} // namespace testsupport
