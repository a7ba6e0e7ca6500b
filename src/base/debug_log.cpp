/*
 * Keeps a global trace log and a set of named stop-watches, and turns both into text for the
 * clipboard, a Windows-1252 file or a message box. TkvDebugLog adds items only while recording.
 * After each insert, AfterInsert runs the event, the clipboard copy, the file write and the
 * message box in that order, each under its own switch. AppendDebuginfoToStrings builds the log
 * lines that every output shares. TkvDebugTimeCount owns its stop-watches in a map keyed by name
 * space and name, and lists them in creation order; their time comes from a 32-bit millisecond
 * tick counter that wraps.
 */
#include "base/debug_log.h"
#include "base/text_compare.h"

#include "base/date_tools.h"
#include "base/exceptions.h"
#include "base/system_helpers.h"
#include "platform/cp1252.h"
#include "platform/safe_save.h"

#include <QElapsedTimer>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCaption = QStringLiteral("kvDebug");

// "hh:nn:ss:zzz" of the time of day.
QString TimeText(const QDateTime& aTime)
{
    return FormatDateTimeKv(QStringLiteral("hh:nn:ss:zzz"), aTime);
}

// "nn:ss:zzz" of a time span taken as a time of day (whole hours drop out).
QString SpanText(qint64 aMs)
{
    if (aMs < 0)
        aMs = -aMs;
    // The span becomes a fraction of a day, so the formatter reads it as a time of day. For
    // example, 61234 ms prints "01:01:234", and 3661000 ms (one hour, one minute, one second) also
    // prints "01:01:000" because the hour drops out.
    return FormatDateTimeKv(QStringLiteral("nn:ss:zzz"), static_cast<TDateTime>(aMs) / 86400000.0);
}

// Groups the digits with "." from the right; the sign is taken off first and put back in front.
QString ThousandsText(qint64 aValue)
{
    const bool lNegative = aValue < 0;
    QString lDigits = QString::number(lNegative ? -aValue : aValue);
    // Inserting from the end keeps the earlier positions valid: for "1234567", the first insert at
    // 4 gives "1234.567" and the next at 1 gives "1.234.567". Numbers of three digits or fewer get
    // no dot.
    for (qsizetype i = lDigits.size() - 3; i > 0; i -= 3)
        lDigits.insert(i, QLatin1Char('.'));
    return lNegative ? QLatin1Char('-') + lDigits : lDigits;
}

quint32 DefaultTickCount()
{
    // Started on the first call, so ticks count from the first use. The millisecond count is cut
    // to its low 32 bits, so it wraps like the tick counter type says.
    static QElapsedTimer lTimer;
    if (!lTimer.isValid())
        lTimer.start();
    return static_cast<quint32>(static_cast<quint64>(lTimer.elapsed()) & 0xFFFFFFFFu);
}

// Milliseconds from aStart to aNow, across one wrap of the 32-bit counter.
qint64 TicksBetween(quint32 aStart, quint32 aNow)
{
    const qint64 lStart = aStart;
    qint64 lNow = aNow;
    // Adding 2^32 undoes one wrap: start 0xFFFFFF00 and now 0x100 give 0x200, which is 512 ms.
    // More than one wrap between start and stop cannot be told apart.
    if (lNow < lStart)
        lNow += Q_INT64_C(0x100000000);
    return lNow - lStart;
}

TkvDebugBeeper& Beeper()
{
    static TkvDebugBeeper lBeeper;
    return lBeeper;
}

} // namespace

// ---------------------------------------------------------------------------
// Globals

bool IsDebugMode()
{
    return false;
}

void DebugBeep()
{
    if (!IsDebugMode())
        return;
    static QDateTime lLastBeep;
    const QDateTime lNow = QDateTime::currentDateTime();
    if (lLastBeep.isValid() && lLastBeep.msecsTo(lNow) < 5000)
        return;
    lLastBeep = lNow;
    if (Beeper())
        Beeper()();
}

void SetDebugBeeper(TkvDebugBeeper aBeeper)
{
    Beeper() = std::move(aBeeper);
}

TkvDebugLog& DebugLog()
{
    static TkvDebugLog lLog;
    return lLog;
}

// ---------------------------------------------------------------------------
// TkvDebugTimeCount

TkvDebugTimeCount::TkvDebugTimeCount()
    : fActiveNameSpace(QStringLiteral("BasisNS")), fTickCounter(DefaultTickCount)
{
}

TkvDebugTimeCount::~TkvDebugTimeCount() = default;

void TkvDebugTimeCount::SetTickCounter(TkvTickCounter aTickCounter)
{
    // An empty function falls back to the default counter, so fTickCounter can always be called.
    fTickCounter = aTickCounter ? std::move(aTickCounter) : TkvTickCounter(DefaultTickCount);
}

TkvDebugTimeCountItem* TkvDebugTimeCount::ItemFromName(const QString& aNameSpace,
                                                       const QString& aItemName)
{
    // The same item name in two name spaces gives two separate items.
    const QString lKey = aNameSpace + QLatin1Char(':') + aItemName;
    auto lFound = fTimeCountData.find(lKey);
    if (lFound != fTimeCountData.end())
        return lFound->second.get();
    // The map owns the item, and the list keeps a raw pointer to it in creation order for the
    // reports and Reset. Nothing removes items, so the returned pointers stay valid for the
    // object's life.
    auto lItem = std::make_unique<TkvDebugTimeCountItem>(aNameSpace, aItemName);
    TkvDebugTimeCountItem* lResult = lItem.get();
    fTimeCountData.emplace(lKey, std::move(lItem));
    fTimeCountItemList.push_back(lResult);
    return lResult;
}

TkvDebugTimeCountItem* TkvDebugTimeCount::ItemFromName(const QString& aItemName)
{
    return ItemFromName(fActiveNameSpace, aItemName);
}

void TkvDebugTimeCount::Start(const QString& aItemName, bool aIncCount)
{
    TkvDebugTimeCountItem* lItem = ItemFromName(aItemName);
    // With aIncCount false the item is timed again without counting another run.
    if (aIncCount)
        ++lItem->fCount;
    // Starting a running item again only moves its start tick: the time since the earlier start is
    // dropped, not added.
    lItem->fTimeStart = fTickCounter();
    lItem->fRunning = true;
    // Overwrites the remembered name of the active name space, for Stop() and StopStart.
    fLastStartItemName.insert(fActiveNameSpace, aItemName);
}

void TkvDebugTimeCount::StopItem(TkvDebugTimeCountItem& aItem)
{
    // Stopping an item that is not running changes nothing.
    if (!aItem.fRunning)
        return;
    // Elapsed time adds up over every start/stop pair.
    aItem.fElapsedTime += TicksBetween(aItem.fTimeStart, fTickCounter());
    aItem.fTimeStart = 0;
    aItem.fRunning = false;
}

void TkvDebugTimeCount::Stop(const QString& aItemName)
{
    StopItem(*ItemFromName(aItemName));
}

void TkvDebugTimeCount::Stop()
{
    // The name stays remembered after stopping, so a second Stop() finds the item not running and
    // changes nothing.
    const QString lLast = fLastStartItemName.value(fActiveNameSpace);
    if (!lLast.isEmpty())
        Stop(lLast);
}

void TkvDebugTimeCount::StopStart(const QString& aItemName, bool aIncCount)
{
    const QString lLast = fLastStartItemName.value(fActiveNameSpace);
    // This happens, for example, right after PushNameSpace, which clears the remembered name.
    if (lLast.isEmpty())
        throw Exception(QStringLiteral("TkvDebugTimeCount.StopStart -> Kein vorheriges Start angegeben"));
    Stop(lLast);
    Start(aItemName, aIncCount);
}

void TkvDebugTimeCount::IncCount(const QString& aItemName)
{
    ++ItemFromName(aItemName)->fCount;
}

qint64 TkvDebugTimeCount::Count(const QString& aItemName)
{
    // Like every query by name, this creates an empty item when none exists, so an unknown name
    // later shows up in InfoStr with count 0.
    return ItemFromName(aItemName)->fCount;
}

QString TkvDebugTimeCount::CountStr(const QString& aItemName)
{
    return QString::number(Count(aItemName));
}

qint64 TkvDebugTimeCount::ElapsedMs(const QString& aItemName)
{
    return ItemFromName(aItemName)->fElapsedTime;
}

QString TkvDebugTimeCount::ElapsedMsStr(const QString& aItemName)
{
    return ThousandsText(ElapsedMs(aItemName)) + QStringLiteral(" ms");
}

void TkvDebugTimeCount::Reset(const QString& aItemName)
{
    TkvDebugTimeCountItem* lItem = ItemFromName(aItemName);
    lItem->fCount = 0;
    lItem->fElapsedTime = 0;
}

void TkvDebugTimeCount::Reset()
{
    for (TkvDebugTimeCountItem* lItem : fTimeCountItemList) {
        lItem->fCount = 0;
        lItem->fElapsedTime = 0;
    }
}

void TkvDebugTimeCount::PushNameSpace(const QString& aNewNameSpace)
{
    // The entry of the new name space is cleared, so Stop() and StopStart begin fresh there even
    // if the name space was used before. The outer name space keeps its entry for after
    // PopNameSpace.
    fNameSpaceStack.append(fActiveNameSpace);
    fActiveNameSpace = aNewNameSpace;
    fLastStartItemName.remove(fActiveNameSpace);
}

void TkvDebugTimeCount::PopNameSpace()
{
    // The entry of the name space being left is cleared before the empty-stack check, so a pop
    // that raises still forgets it while the active name space stays.
    fLastStartItemName.remove(fActiveNameSpace);
    if (fNameSpaceStack.isEmpty())
        throw Exception(QStringLiteral("TkvDebugTimeCount.PopNameSpace"));
    fActiveNameSpace = fNameSpaceStack.takeLast();
}

QString TkvDebugTimeCount::InfoStrOf(
    const std::function<bool(const TkvDebugTimeCountItem&)>& aFilter) const
{
    QString lResult;
    for (const TkvDebugTimeCountItem* lItem : fTimeCountItemList) {
        if (!aFilter(*lItem))
            continue;
        lResult += lItem->fNameSpace + QStringLiteral("->") + lItem->fItemName
                   + QStringLiteral(" -> count: ") + QString::number(lItem->fCount)
                   + QStringLiteral("  time: ") + ThousandsText(lItem->fElapsedTime)
                   + QStringLiteral(" ms") + kCrLf;
    }
    return lResult;
}

QString TkvDebugTimeCount::InfoStr() const
{
    return InfoStrOf([](const TkvDebugTimeCountItem&) { return true; });
}

QString TkvDebugTimeCount::InfoStr(const QString& aNameSpacePrefix) const
{
    return InfoStrOf([&](const TkvDebugTimeCountItem& aItem) {
        return StartsWithTextAscii(aItem.fNameSpace, aNameSpacePrefix);
    });
}

QString TkvDebugTimeCount::InfoStr(qint64 aMinCount) const
{
    // With aMinCount 0 every item is listed, since counts start at 0 and only grow or are reset.
    return InfoStrOf([&](const TkvDebugTimeCountItem& aItem) { return aItem.fCount >= aMinCount; });
}

void TkvDebugTimeCount::SaveInfoStrToFile(const QString& aFilenameFullpath) const
{
    SaveTextToFile(aFilenameFullpath, InfoStr());
}

// ---------------------------------------------------------------------------
// TkvDebugLog

TkvDebugLog::TkvDebugLog()
    : fTimeCount(std::make_unique<TkvDebugTimeCount>()),
      fClock([] { return QDateTime::currentDateTime(); })
{
}

TkvDebugLog::~TkvDebugLog() = default;

void TkvDebugLog::SetClock(TkvDebugClock aClock)
{
    // An empty clock falls back to the local current time.
    if (aClock)
        fClock = std::move(aClock);
    else
        fClock = [] { return QDateTime::currentDateTime(); };
}

void TkvDebugLog::SetMessageBox(TkvDebugMessageBox aMessageBox)
{
    fMessageBox = std::move(aMessageBox);
}

void TkvDebugLog::AddInfo(const QString& aInfo)
{
    if (!fRecording)
        return;
    // Each item keeps the header and time current at insertion; changing the header later leaves
    // older items as they are.
    fList.push_back(std::make_unique<TkvDebugItem>(false, fHeader, aInfo, fClock()));
    AfterInsert(true);
}

void TkvDebugLog::AddSeparator()
{
    if (!fRecording)
        return;
    fList.push_back(std::make_unique<TkvDebugItem>(true, fHeader, QString(), fClock()));
    // Separators never open the message box.
    AfterInsert(false);
}

// The clipboard copy and the file write each take the whole log, so every insert rewrites all
// lines.
void TkvDebugLog::AfterInsert(bool aShowMessage)
{
    const TkvDebugItem& lItem = *fList.back();
    if (fOnAddInfo)
        fOnAddInfo(this, lItem);
    if (fSaveToClipboardAfterInsert)
        SaveToClipboard();
    if (fWriteLogFileEnabled)
        SaveToFile();
    if (aShowMessage && FShowMessageAferAddInfo)
        ShowMessage(lItem.Info());
}

void TkvDebugLog::Clear()
{
    fList.clear();
}

void TkvDebugLog::AppendDebuginfoToStrings(QStringList& aStrings) const
{
    // Separators do not reset it: the span after a separator is measured from the last item before
    // it.
    const TkvDebugItem* lPrevious = nullptr; // the previous non-separator item
    for (const auto& lItem : fList) {
        if (lItem->IsSeparator()) {
            aStrings.append(QString(54, QLatin1Char('*')));
            continue;
        }
        // The first line has 10 blanks in place of the difference and its
        // blank, so the texts of all lines start in the same column.
        const QString lSpan =
            lPrevious == nullptr
                ? QString(10, QLatin1Char(' '))
                : SpanText(lPrevious->TimeStamp().msecsTo(lItem->TimeStamp())) + QLatin1Char(' ');
        aStrings.append(TimeText(lItem->TimeStamp()) + QLatin1Char(' ') + lSpan + lItem->Info());
        lPrevious = lItem.get();
    }
}

void TkvDebugLog::DebuginfoToStrings(QStringList& aStrings) const
{
    // Replaces the contents of aStrings, unlike AppendDebuginfoToStrings.
    aStrings.clear();
    AppendDebuginfoToStrings(aStrings);
}

QString TkvDebugLog::DebuginfoAsString() const
{
    QStringList lLines;
    AppendDebuginfoToStrings(lLines);
    QString lResult;
    for (const QString& lLine : lLines)
        lResult += lLine + kCrLf;
    return lResult;
}

void TkvDebugLog::SaveToClipboard()
{
    CopyTextToClipboard(DebuginfoAsString());
    WaitSeconds(0.1);
}

void TkvDebugLog::SaveToFile()
{
    if (FLogFileName.isEmpty())
        return;
    SaveFileSafely(FLogFileName, StringToCp1252(DebuginfoAsString()));
}

void TkvDebugLog::ShowMessage(const QString& aText)
{
    // Nothing shows while recording is off or when no box is installed, even when called directly.
    if (!fRecording || !fMessageBox)
        return;
    fMessageBox(kCaption, fHeader + kCrLf + aText);
}
