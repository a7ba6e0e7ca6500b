#pragma once
// Helpers of the internet-service tests: the loopback HTTP server (a Python
// script started and stopped by process id), ZIP files made by Python's
// zipfile, Ed25519 test keys and a dialog answerer that records messages.

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <deque>
#include <memory>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servicestest {

inline QString Python()
{
    const QString lPython = QStandardPaths::findExecutable(QStringLiteral("python3"));
    return lPython.isEmpty() ? QStringLiteral("/usr/bin/python3") : lPython;
}

// The server serves aRoot and logs each request path; stopped by its process id.
// Its start is waited for generously: on a busy machine the interpreter alone
// may take several seconds.
class LoopbackServer {
public:
    explicit LoopbackServer(const QString& aRoot)
        : FLog(QDir(aRoot).filePath(QStringLiteral("../requests.log")))
    {
        QDir().mkpath(aRoot);
        FProcess.setProgram(Python());
        FProcess.setArguments({QStringLiteral(LPL_SERVICES_TEST_DIR "/test_http_server.py"), aRoot,
                               QDir::cleanPath(FLog)});
        FProcess.start();
        if (FProcess.waitForStarted(60000) && FProcess.waitForReadyRead(60000))
            FPort = FProcess.readLine().trimmed().toInt();
    }
    ~LoopbackServer()
    {
        if (FProcess.processId() > 0)
            ::kill(pid_t(FProcess.processId()), SIGKILL);
        FProcess.waitForFinished(3000);
    }
    int Port() const { return FPort; }
    QString Url(const QString& aPath = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(FPort) + aPath;
    }
    QStringList Requests() const
    {
        QFile lFile(QDir::cleanPath(FLog));
        if (!lFile.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(lFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString FLog;
    QProcess FProcess;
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

inline QString DebianPython()
{
    // pyftpdlib comes as a Debian package, for the system's interpreter.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : Python();
}

// The loopback FTP server (tests/services/ftp_test_server.py), stopped by
// its process id; one user with the password below.
class FtpServer {
public:
    static QString User() { return QStringLiteral("optiker"); }
    static QString Password() { return QStringLiteral("Geh31m!pass"); }
    FtpServer(const QString& aMode, const QString& aRoot, const QString& aLog)
        : FLog(aLog)
    {
        QDir().mkpath(aRoot);
        FProcess.setProgram(DebianPython());
        FProcess.setArguments({QStringLiteral(LPL_SERVICES_TEST_DIR "/ftp_test_server.py"), aMode, aRoot,
                               aLog, User(), Password()});
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        FProcess.start();
        if (FProcess.waitForStarted(60000) && FProcess.waitForReadyRead(60000))
            FPort = FProcess.readLine().trimmed().toInt();
    }
    ~FtpServer()
    {
        if (FProcess.processId() > 0)
            ::kill(pid_t(FProcess.processId()), SIGKILL);
        FProcess.waitForFinished(3000);
    }
    int Port() const { return FPort; }
    QStringList Commands() const
    {
        return QString::fromUtf8(ReadFile(FLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString FLog;
    QProcess FProcess;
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
// keeps the message texts.
class MessageRecorder : public DialogAnswerer {
public:
    MessageRecorder& Then(int aCode)
    {
        FCodes.push_back(aCode);
        return *this;
    }
    int Answer(QDialog& aDialog) override
    {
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

private:
    std::deque<int> FCodes;
};

} // namespace servicestest
