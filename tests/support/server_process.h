#pragma once
// A helper program the tests talk to (a loopback server): its standard input
// and output are pipes to the test program, its errors go to a file. It is
// stopped by its process id (SIGKILL) when Stop() is called or the object
// goes; a server that reads its standard input also ends by itself when the
// test program dies, as the pipe then closes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace testsupport {

// The limit for waiting on something a test needs but does not measure (a
// helper program starting, a transfer running in the background). A busy
// machine can take many seconds for what takes milliseconds on an idle one.
inline constexpr int kPatientWaitMs = 60000;

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts aProgram with aArguments; its standard error goes to aErrorFile.
    // False when it could not be started.
    bool Start(const QString& aProgram, const QStringList& aArguments, const QString& aErrorFile);
    // The next line it writes, without the line end. False when none came
    // within aTimeoutMs or its output ended.
    bool ReadLine(QByteArray& aLine, int aTimeoutMs);
    // Writes aLine and a line end to its standard input.
    bool WriteLine(const QByteArray& aLine);
    // Kills it by its process id and waits for its end.
    void Stop();
    bool Running() const { return FPid > 0; }
    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
    int FInput = -1;  // the write end of its standard input
    int FOutput = -1; // the read end of its standard output
    QByteArray FBuffer;
};

} // namespace testsupport
