#pragma once
// The developer's trace facility: a global log of time-stamped lines and
// separators (recorded only while switched on), a set of named stop-watches
// in nested name spaces, and the debug-mode switch (always off).

#include <QDateTime>
#include <QHash>
#include <map>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Always false in this program.
bool IsDebugMode();
// In debug mode a system beep at most once per 5 seconds (through the beeper
// a program with windows installs); otherwise nothing.
void DebugBeep();
using TkvDebugBeeper = std::function<void()>;
// Installs the beeper (nullptr: none); base/controls/debug_log_dialogs.h has
// the one of a program with windows.
void SetDebugBeeper(TkvDebugBeeper aBeeper);

class TkvDebugItem {
public:
    TkvDebugItem(bool aIsSeparator, const QString& aHeader, const QString& aInfo,
                 const QDateTime& aTimeStamp)
        : fIsSeparator(aIsSeparator), fHeader(aHeader), fInfo(aInfo), fTimeStamp(aTimeStamp)
    {
    }
    bool IsSeparator() const { return fIsSeparator; }
    const QString& Header() const { return fHeader; }
    const QString& Info() const { return fInfo; }
    const QDateTime& TimeStamp() const { return fTimeStamp; }

private:
    bool fIsSeparator;
    QString fHeader;
    QString fInfo;
    QDateTime fTimeStamp;
};

// One stop-watch.
class TkvDebugTimeCountItem {
public:
    TkvDebugTimeCountItem(const QString& aNameSpace, const QString& aItemName)
        : fItemName(aItemName), fNameSpace(aNameSpace)
    {
    }
    const QString& ItemName() const { return fItemName; }
    const QString& NameSpace() const { return fNameSpace; }
    qint64 Count() const { return fCount; }
    qint64 ElapsedTime() const { return fElapsedTime; }
    bool Running() const { return fRunning; }

private:
    friend class TkvDebugTimeCount;
    QString fItemName;
    QString fNameSpace;
    qint64 fCount = 0;
    qint64 fElapsedTime = 0; // milliseconds
    quint32 fTimeStart = 0;  // tick count at start
    bool fRunning = false;
};

// The millisecond tick counter of the stop-watches (32 bits, wraps).
using TkvTickCounter = std::function<quint32()>;

// Named stop-watches in name spaces; "BasisNS" is active at creation.
class TkvDebugTimeCount {
public:
    TkvDebugTimeCount();
    ~TkvDebugTimeCount();

    // For tests: replaces the tick counter (default: a monotonic clock in ms).
    void SetTickCounter(TkvTickCounter aTickCounter);

    // Finds or creates the item under aNameSpace + ":" + aItemName.
    TkvDebugTimeCountItem* ItemFromName(const QString& aNameSpace, const QString& aItemName);
    TkvDebugTimeCountItem* ItemFromName(const QString& aItemName);

    void Start(const QString& aItemName, bool aIncCount = true);
    void Stop(const QString& aItemName);
    // Stops the item last started in the active name space (nothing when none).
    void Stop();
    // Stops the last started item of the active name space and starts
    // aItemName; raises when the name space has no last started item.
    void StopStart(const QString& aItemName, bool aIncCount = true);

    void IncCount(const QString& aItemName);
    qint64 Count(const QString& aItemName);
    QString CountStr(const QString& aItemName);
    qint64 ElapsedMs(const QString& aItemName);
    // Milliseconds with "." as thousands separator, then " ms" ("1.234 ms").
    QString ElapsedMsStr(const QString& aItemName);
    void Reset(const QString& aItemName);
    void Reset();

    void PushNameSpace(const QString& aNewNameSpace);
    void PopNameSpace();
    const QString& ActiveNameSpace() const { return fActiveNameSpace; }

    // One line per item in creation order:
    // "<ns>-><name> -> count: <n>  time: <elapsed> ms" + CR LF.
    QString InfoStr() const;
    // Only items whose name space begins with aNameSpacePrefix (any case).
    QString InfoStr(const QString& aNameSpacePrefix) const;
    // Only items counted at least aMinCount times.
    QString InfoStr(qint64 aMinCount) const;
    void SaveInfoStrToFile(const QString& aFilenameFullpath) const;

    const std::vector<TkvDebugTimeCountItem*>& Items() const { return fTimeCountItemList; }

private:
    QString InfoStrOf(const std::function<bool(const TkvDebugTimeCountItem&)>& aFilter) const;
    void StopItem(TkvDebugTimeCountItem& aItem);

    std::map<QString, std::unique_ptr<TkvDebugTimeCountItem>> fTimeCountData;
    std::vector<TkvDebugTimeCountItem*> fTimeCountItemList;
    QStringList fNameSpaceStack;
    QString fActiveNameSpace;
    QHash<QString, QString> fLastStartItemName;
    TkvTickCounter fTickCounter;
};

class TkvDebugLog;
using TkvDebugAddInfoEvent = std::function<void(TkvDebugLog* aSender, const TkvDebugItem& aDebugItem)>;
using TkvDebugClock = std::function<QDateTime()>;
using TkvDebugMessageBox = std::function<void(const QString& aCaption, const QString& aText)>;

class TkvDebugLog {
public:
    TkvDebugLog();
    ~TkvDebugLog();

    // For tests: the clock of the time stamps (default: local current time).
    // The message box of ShowMessage: none until one is set (base has no
    // windows; base/controls/debug_log_dialogs.h installs the information
    // box of a program with windows).
    void SetClock(TkvDebugClock aClock);
    void SetMessageBox(TkvDebugMessageBox aMessageBox);

    void AddInfo(const QString& aInfo);
    void AddSeparator();
    void Clear();

    // The log lines: a separator is 54 stars; every other item is its time
    // "hh:nn:ss:zzz", a blank, the time since the previous non-separator item
    // "nn:ss:zzz", a blank and the text; the first item has 10 blanks in place
    // of the difference and its blank, so all texts start in one column.
    void AppendDebuginfoToStrings(QStringList& aStrings) const;
    void DebuginfoToStrings(QStringList& aStrings) const;
    // The lines, each ended by CR LF.
    QString DebuginfoAsString() const;

    // Puts the lines on the clipboard and keeps processing events for 0.1 s.
    void SaveToClipboard();
    // With a log file name: writes the lines (Windows-1252, CR LF), replacing
    // the file. Write errors are ignored.
    void SaveToFile();
    // While recording: a message box "kvDebug" with the header, CR LF, the text.
    void ShowMessage(const QString& aText);

    int LogCount() const { return static_cast<int>(fList.size()); }
    const TkvDebugItem& Item(int aIndex) const { return *fList.at(static_cast<size_t>(aIndex)); }
    TkvDebugTimeCount& TimeCount() { return *fTimeCount; }

    bool Recording() const { return fRecording; }
    void SetRecording(bool aValue) { fRecording = aValue; }
    const QString& Header() const { return fHeader; }
    void SetHeader(const QString& aValue) { fHeader = aValue; }
    const QString& LogFileName() const { return FLogFileName; }
    void SetLogFileName(const QString& aValue) { FLogFileName = aValue; }
    bool WriteLogFileEnabled() const { return fWriteLogFileEnabled; }
    void SetWriteLogFileEnabled(bool aValue) { fWriteLogFileEnabled = aValue; }
    bool SaveToClipboardAfterInsert() const { return fSaveToClipboardAfterInsert; }
    void SetSaveToClipboardAfterInsert(bool aValue) { fSaveToClipboardAfterInsert = aValue; }
    bool ShowMessageAferAddInfo() const { return FShowMessageAferAddInfo; }
    void SetShowMessageAferAddInfo(bool aValue) { FShowMessageAferAddInfo = aValue; }
    const TkvDebugAddInfoEvent& OnAddInfo() const { return fOnAddInfo; }
    void SetOnAddInfo(TkvDebugAddInfoEvent aEvent) { fOnAddInfo = std::move(aEvent); }

private:
    void AfterInsert(bool aShowMessage);

    std::vector<std::unique_ptr<TkvDebugItem>> fList;
    bool fRecording = false;
    QString fHeader;
    QString FLogFileName;
    bool fWriteLogFileEnabled = false;
    bool fSaveToClipboardAfterInsert = false;
    bool FShowMessageAferAddInfo = false;
    TkvDebugAddInfoEvent fOnAddInfo;
    std::unique_ptr<TkvDebugTimeCount> fTimeCount;
    TkvDebugClock fClock;
    TkvDebugMessageBox fMessageBox;
};

// The global log, created on first call and freed at program end.
TkvDebugLog& DebugLog();
