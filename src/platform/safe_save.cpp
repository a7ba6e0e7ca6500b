#include "platform/safe_save.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

const char kIncomplete[] = "die Daten konnten nicht vollständig geschrieben werden";

QString SystemErrorText(int aErrno)
{
    return QString::fromLocal8Bit(std::strerror(aErrno));
}

// The reason a device gives, or a general one when it gives none.
QString DeviceReason(const QIODevice& aDevice)
{
    const QString text = aDevice.errorString();
    return text.isEmpty() || text == QLatin1String("Unknown error") ? QString::fromUtf8(kIncomplete)
                                                                    : text;
}

// Forces what was written to the file descriptor onto the disk. 0 when done
// or when the file system cannot do it (a special file), else errno.
int SyncToDisk(int aHandle)
{
    if (aHandle < 0)
        return 0;
    while (::fsync(aHandle) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == EROFS || errno == ENOTSUP)
            return 0;
        return errno;
    }
    return 0;
}

// The device a writer gets: every write is passed on to the file whole, or
// the save fails with the first failure's reason (a short write included,
// which the file device does not report as an error of its own).
class CheckedWriteDevice final : public QIODevice {
public:
    explicit CheckedWriteDevice(QFileDevice& aTarget) : FTarget(aTarget)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return FTarget.size(); }
    bool seek(qint64 aPos) override
    {
        if (!FailureReason.isEmpty() || !QIODevice::seek(aPos))
            return false;
        if (!FTarget.seek(aPos)) {
            FailureReason = DeviceReason(FTarget);
            return false;
        }
        return true;
    }

    QString FailureReason;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* aData, qint64 aLength) override
    {
        if (!FailureReason.isEmpty())
            return -1;
        qint64 done = 0;
        while (done < aLength) {
            const qint64 n = FTarget.write(aData + done, aLength - done);
            if (n <= 0) {
                FailureReason = DeviceReason(FTarget);
                setErrorString(FailureReason);
                return -1;
            }
            done += n;
        }
        return aLength;
    }

private:
    QFileDevice& FTarget;
};

SaveFileResult Failed(const QString& aFileName, const QString& aReason)
{
    SaveFileResult result;
    result.FileName = aFileName;
    result.Reason = aReason.isEmpty() ? QString::fromUtf8(kIncomplete) : aReason;
    return result;
}

SaveFileResult Saved(const QString& aFileName)
{
    SaveFileResult result;
    result.FileName = aFileName;
    result.Ok = true;
    return result;
}

// The file exists and may be written, but its folder takes no new file.
bool FolderIsLocked(const QString& aFileName)
{
    const QFileInfo info(aFileName);
    return info.isFile() && info.isWritable() && !QFileInfo(info.absolutePath()).isWritable();
}

// Writes aBytes over the start of the open file and cuts it to their
// length; empty on success, else the reason.
QString OverwriteWith(QFile& aFile, const QByteArray& aBytes)
{
    if (!aFile.seek(0))
        return DeviceReason(aFile);
    if (aFile.write(aBytes) != aBytes.size() || !aFile.flush()
        || aFile.error() != QFileDevice::NoError)
        return DeviceReason(aFile);
    if (!aFile.resize(aBytes.size()))
        return DeviceReason(aFile);
    if (const int error = SyncToDisk(aFile.handle()); error != 0)
        return SystemErrorText(error);
    return QString();
}

// Rewrites the file where it is, for a folder that takes no temporary
// file. The content is made in memory first; when writing it fails, the
// old content is written back.
SaveFileResult SaveInPlace(const QString& aFileName, const SaveFileWriter& aWriter,
                           const SaveFileOptions& aOptions)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString writerError;
    if (!aWriter(buffer, writerError))
        return Failed(aFileName, writerError);
    const QByteArray bytes = buffer.data();
    QFile file(aFileName);
    // ReadWrite keeps the content; without a buffer a failed write leaves
    // nothing behind that a later flush would write.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return Failed(aFileName, file.errorString());
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failed(aFileName, file.errorString());
    if (aOptions.BeforeReplace) {
        QString error;
        if (!aOptions.BeforeReplace(error))
            return Failed(aFileName, error);
    }
    const QString reason = OverwriteWith(file, bytes);
    if (reason.isEmpty())
        return Saved(aFileName);
    file.unsetError();
    const QString restore = OverwriteWith(file, old);
    if (restore.isEmpty())
        return Failed(aFileName, reason);
    return Failed(aFileName, reason + QStringLiteral("; der bisherige Inhalt konnte nicht "
                                                     "zurückgeschrieben werden: ")
                                 + restore);
}

} // namespace

QString SaveFileResult::Message() const
{
    if (Ok)
        return QString();
    return QDir::toNativeSeparators(FileName) + QStringLiteral(": ") + Reason;
}

SaveFileResult SaveFileSafely(const QString& aFileName, const QByteArray& aBytes,
                              const SaveFileOptions& aOptions)
{
    return SaveFileSafely(
        aFileName,
        [&aBytes](QIODevice& aOut, QString&) {
            aOut.write(aBytes);
            return true;
        },
        aOptions);
}

SaveFileResult SaveFileSafely(const QString& aFileName, const SaveFileWriter& aWriter,
                              const SaveFileOptions& aOptions)
{
    if (aFileName.isEmpty())
        return Failed(aFileName, QStringLiteral("kein Dateiname"));
    // Until commit() the content goes to a temporary file; leaving this
    // function any other way (an exception of the writer included) removes
    // it and keeps the old file.
    QSaveFile file(aFileName);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (aOptions.InPlaceWhenFolderIsLocked && FolderIsLocked(aFileName))
            return SaveInPlace(aFileName, aWriter, aOptions);
        return Failed(aFileName, file.errorString());
    }
    CheckedWriteDevice out(file);
    QString writerError;
    if (!aWriter(out, writerError)) {
        file.cancelWriting();
        return Failed(aFileName, writerError.isEmpty() ? out.FailureReason : writerError);
    }
    if (!out.FailureReason.isEmpty()) {
        file.cancelWriting();
        return Failed(aFileName, out.FailureReason);
    }
    // Small writes sit in the file's buffer: on a full disk they fail here,
    // and commit() would not notice it.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = DeviceReason(file);
        file.cancelWriting();
        return Failed(aFileName, reason);
    }
    if (const int error = SyncToDisk(file.handle()); error != 0) {
        file.cancelWriting();
        return Failed(aFileName, SystemErrorText(error));
    }
    if (aOptions.BeforeReplace) {
        QString error;
        if (!aOptions.BeforeReplace(error)) {
            file.cancelWriting();
            return Failed(aFileName, error);
        }
    }
    if (!file.commit())
        return Failed(aFileName, DeviceReason(file));
    return Saved(aFileName);
}
