/*
 * Runs an external helper program that turns metafile bytes into SVG: the bytes go to its standard
 * input and the SVG is read from its standard output. The helper's path and time limit are kept in
 * one static settings object. CurrentMetafileConverterOptions copies them into an options value,
 * and the two-argument ConvertMetafileToSvg works only from that value. A conversion first checks
 * the program, then starts it under memory, processor and core-file limits. It then polls the
 * output, the deadline and the cancel callback in one loop until the helper exits. Each failure
 * returns an empty SVG with a German reason.
 */
#include "layout_engine/zor_metafile_converter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

namespace {

// The helper's address space: far above what a real metafile needs, low
// enough that a runaway conversion cannot take the machine's memory.
constexpr rlim_t cHelperMemoryBytes = rlim_t(1) << 30;
// How often a waiting conversion asks whether it is to stop.
constexpr int cCancelCheckMs = 50;

struct TConverterSettings {
    QString Path;
    int TimeLimit = 5000;
};

// A function-local static made on first use; no lock guards its fields.
TConverterSettings& Settings()
{
    static TConverterSettings lSettings;
    return lSettings;
}

MetafileConversion Failed(const QString& aWhy)
{
    return MetafileConversion{QByteArray(), aWhy};
}

} // namespace

void SetMetafileConverterPath(const QString& aPath)
{
    Settings().Path = aPath;
}

QString MetafileConverterPath()
{
    if (!Settings().Path.isEmpty())
        return Settings().Path;
    if (QCoreApplication::instance() == nullptr)
        return QString();
    // Before the QCoreApplication exists, an unset path gives an empty string, which a conversion
    // reports as not found.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("emf_to_svg"));
}

void SetMetafileConverterTimeLimit(int aMilliseconds)
{
    // Zero or negative values are stored as 1 ms.
    Settings().TimeLimit = qMax(1, aMilliseconds);
}

int MetafileConverterTimeLimit()
{
    return Settings().TimeLimit;
}

MetafileConverterOptions CurrentMetafileConverterOptions()
{
    MetafileConverterOptions lOptions;
    lOptions.Program = MetafileConverterPath();
    lOptions.TimeLimit = MetafileConverterTimeLimit();
    return lOptions;
}

MetafileConversion ConvertMetafileToSvg(const QByteArray& aMetafile)
{
    return ConvertMetafileToSvg(aMetafile, CurrentMetafileConverterOptions());
}

MetafileConversion ConvertMetafileToSvg(const QByteArray& aMetafile, const MetafileConverterOptions& aOptions)
{
    const QString lProgram = aOptions.Program;
    const QFileInfo lInfo(lProgram);
    if (lProgram.isEmpty() || !lInfo.isFile() || !lInfo.isExecutable())
        return Failed(QStringLiteral("Umwandlungsprogramm nicht gefunden (") + lProgram
                      + QStringLiteral(")"));

    // Options built by hand are clamped the same way. For example, 5000 ms gives a processor limit
    // of 5 + 1 = 6 s, and 1500 ms gives 2 + 1 = 3 s.
    const int lTimeLimit = qMax(1, aOptions.TimeLimit);
    // Processor seconds: the time limit rounded up, and one more.
    const rlim_t lCpuSeconds = rlim_t((lTimeLimit + 999) / 1000 + 1);
    QProcess lProcess;
    lProcess.setProgram(lProgram);
    lProcess.setArguments({});
    // Error output is discarded, so only standard output is collected.
    lProcess.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child between fork and exec: only setrlimit is called.
    lProcess.setChildProcessModifier([lCpuSeconds] {
        const rlimit lMemory{cHelperMemoryBytes, cHelperMemoryBytes};
        // Soft and hard limits are equal, so the helper cannot raise them.
        setrlimit(RLIMIT_AS, &lMemory);
        const rlimit lCpu{lCpuSeconds, lCpuSeconds};
        setrlimit(RLIMIT_CPU, &lCpu);
        const rlimit lNoCore{0, 0};
        setrlimit(RLIMIT_CORE, &lNoCore);
    });

    // One deadline covers starting, feeding and running; each wait gets only what is left of it.
    QDeadlineTimer lDeadline(lTimeLimit);
    lProcess.start(QIODevice::ReadWrite);
    if (!lProcess.waitForStarted(int(lDeadline.remainingTime())))
        return Failed(QStringLiteral("Umwandlungsprogramm nicht gestartet (") + lProcess.errorString()
                      + QStringLiteral(")"));
    // Closing the write channel tells the helper that its input has ended.
    lProcess.write(aMetafile);
    lProcess.closeWriteChannel();

    // Waits up to a second after the kill, so the process has ended before lProcess is destroyed.
    const auto lStop = [&lProcess] {
        lProcess.kill();
        lProcess.waitForFinished(1000);
    };
    QByteArray lSvg;
    for (;;) {
        lSvg += lProcess.readAllStandardOutput();
        // Checked after every read, so an oversized drawing is stopped before the helper ends.
        if (lSvg.size() > cMaxMetafileSvgBytes) {
            lStop();
            return Failed(QStringLiteral("Zeichnung zu groß"));
        }
        // Output is read before this check, so data written just before exit is kept.
        if (lProcess.state() == QProcess::NotRunning)
            break;
        if (lDeadline.hasExpired()) {
            lStop();
            return Failed(QStringLiteral("Zeitlimit von ") + QString::number(lTimeLimit)
                          + QStringLiteral(" ms überschritten"));
        }
        if (aOptions.Cancelled && aOptions.Cancelled()) {
            lStop();
            return Failed(QStringLiteral("Umwandlung abgebrochen"));
        }
        // Writes the input and reads the output as they can go; a helper
        // that closed its output is waited for.
        const int lWait = int(qMin<qint64>(lDeadline.remainingTime(), cCancelCheckMs));
        // lWait is at most 50 ms, or whatever is left of the deadline. A pass without data waits
        // once more for the exit, so stop requests are seen within about 100 ms.
        if (!lProcess.waitForReadyRead(lWait) && lProcess.state() != QProcess::NotRunning)
            lProcess.waitForFinished(lWait);
    }
    if (lProcess.exitStatus() == QProcess::CrashExit)
        return Failed(QStringLiteral("Umwandlungsprogramm abgebrochen"));
    if (lProcess.exitCode() != 0)
        return Failed(QStringLiteral("Umwandlung abgelehnt (Code ") + QString::number(lProcess.exitCode())
                      + QStringLiteral(")"));
    // An exit code of 0 with no output still counts as failure.
    if (lSvg.isEmpty())
        return Failed(QStringLiteral("keine Zeichnung erhalten"));
    return MetafileConversion{lSvg, QString()};
}
