#pragma once
// Helpers of the internet-service tests: the loopback HTTP and FTP servers
// (Python scripts started once and stopped by process id), ZIP files made by
// Python's zipfile (and damaged on purpose), Ed25519 test keys and a dialog
// answerer that records messages.

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "support/server_process.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <deque>
#include <memory>
#include <utility>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servicestest {

// Debian's interpreter, with the packaged modules (pyftpdlib); python3 from
// PATH only where it is missing. A version manager's python3 in PATH is
// often a shell script that starts further programs first, which costs
// seconds per start on a busy machine.
inline QString Python()
{
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    const QString lPython = QStandardPaths::findExecutable(QStringLiteral("python3"));
    return lPython.isEmpty() ? QStringLiteral("python3") : lPython;
}

// A loopback server shared by the tests of one test program: a Python script
// started once (by a suite's SetUpTestSuite, or by the first test that needs
// it), told on its standard input which folder and log the current test
// wants, and stopped by its process id when the suite ends or with the test
// program (the script also ends when its input closes, should the test
// program die). A loaded machine can take many seconds to start Python, so
// the start is waited for patiently.
class SharedServer {
public:
    SharedServer(const QString& aName, QString aProgram, QStringList aArguments)
        : FName(aName), FProgram(std::move(aProgram)), FArguments(std::move(aArguments))
    {
    }
    // Starts the server unless it runs; false (and a test failure) when it
    // did not report its ports in time.
    bool Start()
    {
        if (FProcess.Running() && !FPorts.isEmpty())
            return true;
        FPorts.clear();
        if (!FErrors.isValid()) {
            ADD_FAILURE() << "no temporary folder for the " << FName.toStdString();
            return false;
        }
        QByteArray lLine;
        if (!FProcess.Start(FProgram, FArguments, ErrorFile())
            || !FProcess.ReadLine(lLine, testsupport::kPatientWaitMs)) {
            FProcess.Stop();
            ADD_FAILURE() << "the " << FName.toStdString() << " did not report its port within "
                          << testsupport::kPatientWaitMs / 1000 << " s: " << ReadErrors().toStdString();
            return false;
        }
        for (const QByteArray& lPort : lLine.split(' '))
            FPorts.append(lPort.toInt());
        return true;
    }
    void Stop()
    {
        FProcess.Stop();
        FPorts.clear();
    }
    // Sends aCommand and waits for its "ok".
    bool Command(const QByteArray& aCommand)
    {
        QByteArray lAnswer;
        if (FProcess.WriteLine(aCommand) && FProcess.ReadLine(lAnswer, testsupport::kPatientWaitMs)
            && lAnswer == "ok")
            return true;
        ADD_FAILURE() << "the " << FName.toStdString() << " did not take \"" << aCommand.toStdString()
                      << "\": " << ReadErrors().toStdString();
        Stop();
        return false;
    }
    // The ports it reported, in its order.
    int Port(int aIndex = 0) const { return FPorts.value(aIndex); }

private:
    QString ErrorFile() const { return FErrors.filePath(QStringLiteral("errors.txt")); }
    QString ReadErrors() const
    {
        QFile lFile(ErrorFile());
        return lFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lFile.readAll()) : QString();
    }

    QString FName;
    QString FProgram;
    QStringList FArguments;
    QTemporaryDir FErrors;
    testsupport::ServerProcess FProcess;
    QList<int> FPorts;
};

// A test's view of the shared server: one at a time per server.
class SharedServerUse {
protected:
    explicit SharedServerUse(int& aCount) : FCount(aCount)
    {
        if (++FCount > 1)
            ADD_FAILURE() << "a second loopback server of the same kind in one test";
    }
    ~SharedServerUse() { --FCount; }
    SharedServerUse(const SharedServerUse&) = delete;
    SharedServerUse& operator=(const SharedServerUse&) = delete;

private:
    int& FCount;
};

// The loopback HTTP server (tests/services/test_http_server.py): while the
// object lives it serves aRoot and logs each request path.
class LoopbackServer : SharedServerUse {
public:
    explicit LoopbackServer(const QString& aRoot)
        : SharedServerUse(Uses()), FLog(QDir::cleanPath(QDir(aRoot).filePath(QStringLiteral("../requests.log"))))
    {
        QDir().mkpath(aRoot);
        if (StartShared()
            && Shared().Command("serve\t" + QFile::encodeName(QDir(aRoot).absolutePath()) + '\t'
                                + QFile::encodeName(FLog))) {
            FPort = Shared().Port();
            FTlsPort = Shared().Port(1);
        }
    }
    ~LoopbackServer()
    {
        if (FPort > 0)
            Shared().Command("idle");
    }
    // For a suite's SetUpTestSuite and TearDownTestSuite.
    static bool StartShared() { return Shared().Start(); }
    static void StopShared() { Shared().Stop(); }

    int Port() const { return FPort; }
    QString Url(const QString& aPath = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(FPort) + aPath;
    }
    // The same files over TLS, with a certificate that nobody trusts; the
    // port is 0 where no certificate could be made.
    int TlsPort() const { return FTlsPort; }
    QString TlsUrl(const QString& aPath = QString()) const
    {
        return QStringLiteral("https://127.0.0.1:%1").arg(FTlsPort) + aPath;
    }
    QStringList Requests() const
    {
        QFile lFile(FLog);
        if (!lFile.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(lFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    static SharedServer& Shared()
    {
        static SharedServer sServer(QStringLiteral("loopback HTTP server"), Python(),
                                    {QStringLiteral(LPL_SERVICES_TEST_DIR "/test_http_server.py"),
                                     QStringLiteral("--control")});
        return sServer;
    }
    static int& Uses()
    {
        static int sUses = 0;
        return sUses;
    }

    QString FLog;
    int FPort = 0;
    int FTlsPort = 0;
};

// A port on 127.0.0.1 that never accepts a connection while the object
// lives: it listens without room in its queue, and one connection fills it,
// so the kernel drops every further attempt and the client waits for its
// connect time-out (a port without a listener would refuse at once).
class UnansweredPort {
public:
    UnansweredPort()
    {
        sockaddr_in lAddress{};
        lAddress.sin_family = AF_INET;
        lAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lSize = sizeof lAddress;
        FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (FListener < 0 || ::bind(FListener, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress) != 0
            || ::listen(FListener, 0) != 0
            || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&lAddress), &lSize) != 0) {
            ADD_FAILURE() << "no listening socket on 127.0.0.1";
            return;
        }
        FFiller = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (FFiller < 0 || ::connect(FFiller, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress) != 0) {
            ADD_FAILURE() << "the queue of the listening socket could not be filled";
            return;
        }
        FPort = ntohs(lAddress.sin_port);
    }
    ~UnansweredPort()
    {
        for (int lSocket : {FFiller, FListener})
            if (lSocket >= 0)
                ::close(lSocket);
    }
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;
    int Port() const { return FPort; }

private:
    int FListener = -1;
    int FFiller = -1;
    int FPort = 0;
};

// A port with nothing listening (bound and closed again).
inline int ClosedPort()
{
    const int lSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in lAddress{};
    lAddress.sin_family = AF_INET;
    lAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(lSocket, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress);
    socklen_t lSize = sizeof lAddress;
    ::getsockname(lSocket, reinterpret_cast<sockaddr*>(&lAddress), &lSize);
    ::close(lSocket);
    return ntohs(lAddress.sin_port);
}

// Members: "name=text", "dir/" or "@link:name=target" (see make_zip.py).
inline bool MakeZip(const QString& aFile, const QStringList& aMembers)
{
    QStringList lArgs{QStringLiteral(LPL_SERVICES_TEST_DIR "/make_zip.py"), aFile};
    lArgs += aMembers;
    return QProcess::execute(Python(), lArgs) == 0;
}

// The ZIP archive with a wrong checksum for the member aName, in its
// directory entry and its local header: the archive opens, but unpacking
// that member fails.
inline QByteArray WithDamagedMember(QByteArray aZip, const QString& aName)
{
    const auto lNumber = [&aZip](qsizetype aAt, int aBytes) {
        qsizetype lValue = 0;
        for (int i = aBytes - 1; i >= 0; --i)
            lValue = (lValue << 8) | quint8(aZip.at(aAt + i));
        return lValue;
    };
    const QByteArray lName = aName.toUtf8();
    bool lFound = false;
    for (qsizetype lAt = aZip.indexOf("PK\x01\x02"); lAt >= 0; lAt = aZip.indexOf("PK\x01\x02", lAt + 4)) {
        if (aZip.mid(lAt + 46, lNumber(lAt + 28, 2)) != lName)
            continue;
        const qsizetype lLocal = lNumber(lAt + 42, 4);
        aZip[lAt + 16] = char(aZip.at(lAt + 16) ^ 0x5A);
        aZip[lLocal + 14] = char(aZip.at(lLocal + 14) ^ 0x5A);
        lFound = true;
    }
    EXPECT_TRUE(lFound) << "no member " << aName.toStdString();
    return aZip;
}

inline QByteArray ReadFile(const QString& aFile)
{
    QFile lFile(aFile);
    return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray();
}

inline void WriteFile(const QString& aFile, const QByteArray& aBytes)
{
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    QFile lFile(aFile);
    ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
    lFile.write(aBytes);
}

// The loopback FTP server (tests/services/ftp_test_server.py), shared as
// the HTTP server is: while the object lives it serves aRoot in aMode
// ("normal", "readonly", "echo" or "silent") and logs each command to aLog;
// one user with the password below.
class FtpServer : SharedServerUse {
public:
    static QString User() { return QStringLiteral("optiker"); }
    static QString Password() { return QStringLiteral("Geh31m!pass"); }
    FtpServer(const QString& aMode, const QString& aRoot, const QString& aLog)
        : SharedServerUse(Uses()), FLog(aLog)
    {
        QDir().mkpath(aRoot);
        if (StartShared()
            && Shared().Command("serve\t" + aMode.toUtf8() + '\t' + QFile::encodeName(QDir(aRoot).absolutePath())
                                + '\t' + QFile::encodeName(QFileInfo(aLog).absoluteFilePath())))
            FPort = Shared().Port(aMode == QLatin1String("silent") ? 1 : 0);
    }
    ~FtpServer()
    {
        if (FPort > 0)
            Shared().Command("idle");
    }
    // For a suite's SetUpTestSuite and TearDownTestSuite.
    static bool StartShared() { return Shared().Start(); }
    static void StopShared() { Shared().Stop(); }

    int Port() const { return FPort; }
    QStringList Commands() const
    {
        return QString::fromUtf8(ReadFile(FLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    static SharedServer& Shared()
    {
        static SharedServer sServer(QStringLiteral("loopback FTP server"), Python(),
                                    {QStringLiteral(LPL_SERVICES_TEST_DIR "/ftp_test_server.py"),
                                     QStringLiteral("--control"), User(), Password()});
        return sServer;
    }
    static int& Uses()
    {
        static int sUses = 0;
        return sUses;
    }

    QString FLog;
    int FPort = 0;
};

// An Ed25519 key made for the test.
class TestKey {
public:
    TestKey()
    {
        EVP_PKEY_CTX* lCtx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(lCtx);
        EVP_PKEY_keygen(lCtx, &FKey);
        EVP_PKEY_CTX_free(lCtx);
    }
    ~TestKey() { EVP_PKEY_free(FKey); }
    QByteArray PublicKey() const
    {
        QByteArray lKey(32, 0);
        size_t lSize = 32;
        EVP_PKEY_get_raw_public_key(FKey, reinterpret_cast<unsigned char*>(lKey.data()), &lSize);
        return lKey;
    }
    QByteArray Sign(const QByteArray& aData) const
    {
        QByteArray lSignature(64, 0);
        size_t lSize = 64;
        EVP_MD_CTX* lCtx = EVP_MD_CTX_new();
        EVP_DigestSignInit(lCtx, nullptr, nullptr, nullptr, FKey);
        EVP_DigestSign(lCtx, reinterpret_cast<unsigned char*>(lSignature.data()), &lSize,
                       reinterpret_cast<const unsigned char*>(aData.constData()),
                       size_t(aData.size()));
        EVP_MD_CTX_free(lCtx);
        return lSignature;
    }

private:
    EVP_PKEY* FKey = nullptr;
};

// Answers each message box with the next code (OK when none is left) and
// keeps the message texts. A request's progress dialog is counted apart
// and left to run to its end, or cancelled when CancelProgress is set (only
// those whose label starts with CancelLabel, when that is set).
class MessageRecorder : public DialogAnswerer {
public:
    MessageRecorder& Then(int aCode)
    {
        FCodes.push_back(aCode);
        return *this;
    }
    int Answer(QDialog& aDialog) override
    {
        if (auto* lProgress = qobject_cast<QProgressDialog*>(&aDialog)) {
            ProgressTitles.append(aDialog.windowTitle());
            if (CancelProgress && lProgress->labelText().startsWith(CancelLabel))
                lProgress->cancel();
            return QDialog::Accepted;
        }
        if (auto* lBox = qobject_cast<TFormKVMessageDlg*>(&aDialog))
            Messages.append(lBox->LabInfo->text());
        else
            Messages.append(aDialog.windowTitle());
        if (FCodes.empty())
            return kvMrOk;
        const int lCode = FCodes.front();
        FCodes.pop_front();
        return lCode;
    }
    QStringList Messages;
    QStringList ProgressTitles;
    bool CancelProgress = false;
    QString CancelLabel;

private:
    std::deque<int> FCodes;
};

// Sets an environment variable (a test override of the services, see
// services/test_overrides.h) for the object's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* aName, const QByteArray& aValue)
        : FName(aName), FHad(qEnvironmentVariableIsSet(aName)), FBefore(qgetenv(aName))
    {
        qputenv(aName, aValue);
    }
    ~ScopedEnvironment()
    {
        if (FHad)
            qputenv(FName.constData(), FBefore);
        else
            qunsetenv(FName.constData());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QByteArray FName;
    bool FHad;
    QByteArray FBefore;
};

// The process's memory figures of /proc/self/status in KiB ("VmRSS:",
// "VmHWM:"); -1 when unreadable.
inline qint64 ProcessStatusKb(const char* aKey)
{
    QFile lFile(QStringLiteral("/proc/self/status"));
    if (!lFile.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray lKey(aKey);
    for (const QByteArray& lLine : lFile.readAll().split('\n'))
        if (lLine.startsWith(lKey))
            return lLine.mid(lKey.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Resets the peak resident size (VmHWM) to the current one; false where the
// kernel does not allow it.
inline bool ResetPeakMemory()
{
    QFile lFile(QStringLiteral("/proc/self/clear_refs"));
    return lFile.open(QIODevice::WriteOnly) && lFile.write("5") == 1 && lFile.flush();
}

} // namespace servicestest
