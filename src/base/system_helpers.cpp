/*
 * Wraps platform services behind plain functions. These copy and move files, save text, derive a
 * parent folder, and read file times. They also start programs or open documents through the
 * current ProcessLauncher, move texts to and from the clipboard, wait while events run, and query
 * free memory. File names longer than kvMaxFileNameLength make the file functions return false,
 * and over-long commands raise.
 */
#include "base/system_helpers.h"
#include "base/path_helpers.h"

#include "platform/cp1252.h"
#include "platform/process_launcher.h"
#include "platform/safe_save.h"
#include "platform/system_info.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace {

QString Unquoted(const QString& aText)
{
    // Only one pair of quotes that encloses the whole text is removed: "\"x" and a lone "\"" stay
    // unchanged.
    if (aText.size() >= 2 && aText.front() == u'"' && aText.back() == u'"')
        return aText.mid(1, aText.size() - 2);
    return aText;
}

bool NameTooLong(const QString& aName)
{
    return aName.size() > kvMaxFileNameLength;
}

void CheckCommandLength(const QString& aProgram, const QStringList& aParameters)
{
    // The command is measured as one line of text: the program, one blank, and the parameters
    // joined by blanks. For example, "p" with {"a","bc"} gives 1 + 1 + 4 = 6.
    qsizetype length = aProgram.size();
    if (!aParameters.isEmpty())
        length += 1 + aParameters.join(u' ').size();
    if (length > kvMaxFileNameLength)
        throw Exception(QStringLiteral("kvWinExec -> Länge größer 1000"));
}

// Starts a program with its arguments, or opens a document or address.
bool StartOrOpen(const QString& aProgram, const QStringList& aParameters,
                 const QString& aWorkingDirectory)
{
    ProcessLauncher& launcher = CurrentProcessLauncher();
    // With parameters, the program is always started directly. Without them, an executable file is
    // started, and anything else, or a start that fails, goes to OpenUrl as a document.
    if (!aParameters.isEmpty())
        return launcher.StartDetached(aProgram, aParameters, aWorkingDirectory);
    const QFileInfo info(aProgram);
    if (info.isFile() && info.isExecutable()
        && launcher.StartDetached(aProgram, QStringList(), aWorkingDirectory))
        return true;
    return launcher.OpenUrl(DocumentUrl(aProgram));
}

QClipboard* Clipboard()
{
    // QGuiApplication::clipboard needs a GUI application. A console program, or one with no
    // application object, gets null, and the callers then do nothing or paste empty text.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

bool FileCopy(const QString& aSource, const QString& aTarget, bool aOverwrite)
{
    if (NameTooLong(aSource) || NameTooLong(aTarget) || aSource.isEmpty() || aTarget.isEmpty())
        return false;
    if (!aOverwrite)
        return QFile::copy(aSource, aTarget); // fails on an existing target
    QFile source(aSource);
    // The source is opened before SaveFileSafely runs, so a missing or unreadable source leaves
    // the target untouched.
    if (!QFileInfo(aSource).isFile() || !source.open(QIODevice::ReadOnly))
        return false;
    // This is recorded before the save, because afterwards the target always exists.
    const bool targetExisted = QFileInfo::exists(aTarget);
    const SaveFileResult copied = SaveFileSafely(aTarget, [&source](QIODevice& aOut, QString&) {
        // The file is copied in 1 MiB chunks, so memory stays bounded. A read error or a short
        // write returns false, and SaveFileSafely then reports a failure.
        constexpr qint64 kChunk = 1 << 20;
        while (!source.atEnd()) {
            const QByteArray chunk = source.read(kChunk);
            if (source.error() != QFileDevice::NoError || aOut.write(chunk) != chunk.size())
                return false;
        }
        return true;
    });
    if (!copied)
        return false;
    // A new file gets the source's permissions (a copied program stays
    // executable); a replaced one keeps its own.
    if (!targetExisted)
        QFile::setPermissions(aTarget, source.permissions());
    return true;
}

bool FileMove(const QString& aSource, const QString& aTarget)
{
    if (NameTooLong(aSource) || NameTooLong(aTarget) || aSource.isEmpty() || aTarget.isEmpty())
        return false;
    return QFile::rename(aSource, aTarget); // fails on an existing target
}

void SaveTextToFile(const QString& aFileName, const QString& aText)
{
    // The text is converted by StringToCp1252 and ends with exactly one CR LF. A failed save
    // raises EInOutError with the file name and the reason SaveFileSafely gave.
    const SaveFileResult saved =
        SaveFileSafely(aFileName, StringToCp1252(aText) + QByteArrayLiteral("\r\n"));
    if (!saved)
        throw EInOutError(QStringLiteral("SaveTextToFile -> ") + aFileName + QStringLiteral(": ")
                          + saved.Reason);
}

QString ParentDirectory(const QString& aPath)
{
    QString path = aPath;
    // One trailing separator is dropped, and the text before the last remaining separator is
    // returned. The loop stops at index 1, so a separator at index 0 does not count. For example,
    // "C:\a\b\" gives "C:\a", while "/usr" and "a" give "".
    if (!path.isEmpty() && IsPathSeparator(path.back()))
        path.chop(1);
    for (qsizetype i = path.size() - 1; i >= 1; --i)
        if (IsPathSeparator(path[i]))
            return path.left(i);
    return QString();
}

QDateTime FileDateTimeOrZero(const QString& aFileName)
{
    const QFileInfo info(aFileName);
    // An empty name or a missing file gives a null QDateTime; otherwise, the modification time is
    // converted to local time.
    if (aFileName.isEmpty() || !info.exists())
        return QDateTime();
    return info.lastModified().toLocalTime();
}

bool kvWinExec(const QString& aProgram, const QStringList& aParameters, TShowMode aShowMode)
{
    Q_UNUSED(aShowMode);
    CheckCommandLength(aProgram, aParameters);
    // The length check counts the quotes, but the program is launched without them.
    return StartOrOpen(Unquoted(aProgram), aParameters, QString());
}

bool WinExecInFileDir(const QString& aProgram, const QStringList& aParameters,
                      TShowMode aShowMode)
{
    Q_UNUSED(aShowMode);
    CheckCommandLength(aProgram, aParameters);
    const QString folder = ParentDirectory(Unquoted(aProgram));
    const QFileInfo info(folder);
    // The folder must be an existing directory with execute permission, which lets it be entered;
    // otherwise, the function raises. The folder then becomes the working directory of the start.
    if (folder.isEmpty() || !info.isDir() || !info.isExecutable())
        RaiseKvException(QStringLiteral("WinExecInFileDir"),
                         QStringLiteral("Verzeichnis kann nicht gewechselt werden: ") + folder);
    return StartOrOpen(Unquoted(aProgram), aParameters, folder);
}

void CopyTextToClipboard(const QString& aText)
{
    if (QClipboard* clipboard = Clipboard())
        clipboard->setText(aText);
}

void CopyStringsToClipboard(const TStringList& aStrings)
{
    // The lines are joined by CR LF with no trailing break, unlike Text, which ends each line with
    // one.
    CopyTextToClipboard(aStrings.ToQStringList().join(QStringLiteral("\r\n")));
}

void PasteStringsFromClipboard(TStringList& aStrings)
{
    QClipboard* clipboard = Clipboard();
    // Without a clipboard, the list is set from empty text.
    aStrings.SetText(clipboard ? clipboard->text() : QString());
}

void WaitSeconds(double aSeconds)
{
    // The negated test also returns at once for zero, negative values and NaN.
    if (!(aSeconds > 0))
        return;
    // The delay is rounded to whole milliseconds: 1.2345 s becomes 1235 ms.
    const QDeadlineTimer deadline(static_cast<qint64>(aSeconds * 1000.0 + 0.5));
    // Without an application there is no event loop, so the thread simply sleeps.
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(deadline.remainingTime()));
        return;
    }
    // Each pass runs an event loop that the single-shot timer quits after the remaining time, so
    // events are processed while waiting. The deadline is checked again after each pass.
    while (!deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

quint64 AvailablePhysicalMemory()
{
    return AvailablePhysicalMemoryBytes();
}
