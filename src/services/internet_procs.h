#pragma once
// TFormInternetProcs: the hidden window of the internet procedures (one
// instance for the program's life, never shown): the usage log, the online
// information, the remote version queries and downloads of the updates and
// the download of the help data.
//
// Addresses: the update server and the help-data host are built in (a test
// names its own through test_overrides.h; the settings file can't); the
// online information and the data update addresses come from the document
// settings and are fetched only when they are http or https addresses.
// Every request gives up after 10 s without a connection or 20 s without a
// byte, a download after less than 1 KiB a second for 60 s
// (test_overrides.h shortens these times for tests).
//
// Downloads stream to a file and stop at the size limit. Program and
// document files are checked against their detached signatures, which bind
// them to the version the server's version file names
// (update_signature.h), before anything is unpacked; they are unpacked into
// a folder made for that download alone (DownloadDir), and only the members
// the caller names. Requests the user waits for (downloads, version files,
// the usage log) show a progress dialog that can cancel them; the online
// information can also be fetched in the background (StartOnlineInfo).

#include "base/zip_archive.h"
#include "services/http_get.h"
#include "services/program_version.h"
#include "services/update_signature.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QTemporaryDir;

class TVyn6ViewerIni;
class Tvyn6EvynVorgaben;

enum class TLogDataAction {
    ldaStart = 0,
    ldaAskForVersion = 1,
    ldaAskForVyn6ViewerVersion = 2,
    ldaAskForKvgVersion = 3,
    ldaDowloadVyn6Viewer = 4,
    ldaDownloadKvg = 5
};

// The values of one usage-log request.
struct UsageLogValues {
    TLogDataAction Action = TLogDataAction::ldaStart;
    QString ProgramVersion;    // a.b.c.d
    QString NewProgramVersion; // empty when none
    QString AddressKey;        // 8 characters, or empty without an address
    int DataVersion = 0;
    QString NewDataVersion;    // empty when none
    QString CustomerNumber;
};

// What the update timer learns from the server.
struct RemoteVersions {
    int Data = -1;          // -1: unknown
    ProgramVersion Needed;  // the lowest program version the new data need
    QString Program;        // empty: unknown
};

// Everything the update timer's requests need, read on the window's thread
// so that a worker thread can run them (RunUpdateQueries).
struct UpdateQueries {
    QString StartLogUrl;       // empty: no start log
    bool AskVersions = false;  // the version queries and their usage log
    QString DataVersionUrl;    // empty: the data version is unknown
    QString ProgramVersionUrl;
    QString UpdateServer;
    UsageLogValues AskLog;     // without the new versions
    HttpOptions Options;
};

// Runs the requests on the calling thread (any thread): the start log, and
// with AskVersions the data version file, the program version file and the
// usage log of the question. A request that fails (refused, timed out, an
// error status) leaves its value unknown and the next request is made all
// the same; only aCancel, once set, ends them early.
RemoteVersions RunUpdateQueries(const UpdateQueries& aQueries, const std::atomic<bool>* aCancel = nullptr);

// One query pair percent-encoded as a whole: ASCII letters, digits, "-",
// "_", ".", "~" and "=" stay, every other character becomes "%XX" of each
// byte of its UTF-8 form.
QString UsageLogEncode(const QString& aPair);
// "/vyn6viewerlog.php?" + the "&"-joined pairs (three for the start action,
// seven otherwise).
QString UsageLogPath(const UsageLogValues& aValues);

class TFormInternetProcs : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDefaultUpdateServer = "https://update.lenspricelist.de";
    static constexpr const char* kDefaultHelpDataServer = "https://help.lenspricelist.de";
    static constexpr const char* kDocumentFileName = "vyn6viewer.kvg";
    // The folder of the help data in the data directory: the help archive
    // is unpacked there and nowhere else.
    static constexpr const char* kHelpDataFolder = "hilfedaten";
    // The help-data archive's caps: its unpacked total at most the largest
    // member the ZIP layer unpacks, and a few PDF files, far below the entry cap.
    static constexpr TkvZipUnpackLimits kHelpDataLimits{1000, TZipFile::kDefaultMemberSizeLimit};
    // The largest download, and the largest answer kept in memory (version
    // files, the online information).
    static constexpr qint64 kMaxDownloadBytes = qint64(512) * 1024 * 1024;
    static constexpr qint64 kMaxTextBytes = qint64(4) * 1024 * 1024;

    // Neither object is owned; both must outlive the window. aVorgaben may
    // be nil while no document is loaded.
    TFormInternetProcs(TVyn6ViewerIni* aIni, const Tvyn6EvynVorgaben* aVorgaben,
                       QWidget* aOwner = nullptr);

    void SetVorgaben(const Tvyn6EvynVorgaben* aVorgaben) { FVorgaben = aVorgaben; }
    // The address key of the document's first address ("glhst"), empty
    // without an address.
    void SetAddressKey(const QString& aKey) { FAddressKey = aKey; }
    // The program file whose name the server files carry, and the running
    // program's version (default: this program and its build version).
    void SetProgramFile(const QString& aFile) { FProgramFile = aFile; }
    void SetProgramVersionText(const QString& aText) { FProgramVersionText = aText; }
    QString ProgramFile() const;
    QString ProgramVersionText() const;

    ~TFormInternetProcs() override;

    QString UpdateServer() const;
    QString HelpDataServer() const;
    // The options of short requests (version files, usage log, information).
    HttpOptions Options() const;
    // The options of downloads: no total limit, the download size limit,
    // and the download's low-speed rule below.
    HttpOptions DownloadOptions() const;
    // A download that brings fewer bytes a second than this for so many
    // seconds gives up (a server that trickles).
    static constexpr int kDownloadLowSpeedBytes = 1024;
    static constexpr int kDownloadLowSpeedTimeS = 60;
    // The help-data folder of a data directory, and where a help document
    // lies: in the data directory, else in the help-data folder (the data
    // directory's path when it is in neither).
    static QString HelpDataDir(const QString& aDataDir);
    static QString HelpFile(const QString& aDataDir, const QString& aName);
    // "<program>.ver" and "<program>.zip" on the update server.
    QString ProgramVersionUrl() const;
    QString ProgramZipUrl() const;
    // The reason of the last failed download, for the messages.
    const QString& LastError() const { return FLastError; }

    // --- usage log and information ---
    // The requests below, called on the application's thread, wait behind
    // a progress dialog that the user can cancel (http_get.h); Cancelled()
    // tells whether the user did so in the last of them.
    void SendLogData(TLogDataAction aAction, const QString& aNewProgramVersion,
                     const QString& aNewDataVersion);
    // 0 with the lines; 1 after the message "Info konnte nicht abgerufen
    // werden" (none when the user cancelled).
    int OnlineInfoToStrings(QStringList& aLines);
    // The same on a worker thread, for a window that stays usable: aDone
    // follows on aOwner's thread with 0 and the lines, or with 1 (after the
    // message unless the request was cancelled). The returned request
    // belongs to aOwner and deletes itself after aDone; Cancel() ends it.
    using OnlineInfoDone = std::function<void(int aResult, const QStringList& aLines)>;
    BackgroundHttpGet* StartOnlineInfo(QObject* aOwner, const OnlineInfoDone& aDone);
    bool Cancelled() const { return FCancelled; }
    // The help documents (PDF files only) into the help-data folder
    // (HelpDataDir), never elsewhere; true on failure (the reason in
    // LastError). An archive with more entries or a larger unpacked total
    // than kHelpDataLimits is refused as a whole. With aHelpFile the
    // archive must bring that help document: one without it fails too.
    bool DownloadNuvikHelpData(const QString& aHelpFile = QString());

    // --- update queries ---
    QString EvynUpdatevyn6ViewerVersionStr();
    int EvynUpdateKvgVersion();
    ProgramVersion EvynUpdateKvgNeededVyn6Version();
    // Why the last of these three could not fetch its version file
    // ("Die Versionsdatei konnte nicht geladen werden, weil ..."); empty
    // when it was fetched, when no address is set, or when the user
    // cancelled.
    const QString& VersionError() const { return FVersionError; }
    // The requests of the update timer, for RunUpdateQueries.
    UpdateQueries PrepareUpdateQueries(bool aStartLog, bool aAskVersions) const;

    // --- downloads (true on failure; the reason in LastError) ---
    // The program ZIP signed for aVersion (the program version file's
    // text) into a new DownloadDir; only the named members (plain file
    // names) are extracted.
    bool DownloadVyn6ViewerToTmp(const QStringList& aExpectedMembers, const QString& aVersion);
    // The data ZIP signed for aVersion; only "vyn6viewer.kvg" is extracted.
    bool DownloadVyn6ViewerKVgToTmp(int aVersion);
    // The folder of the last download: made for it alone (mode 0700, in the
    // system's temporary folder), removed with the next download or with
    // this window unless kept for a program started from it.
    QString DownloadDir() const;
    void KeepDownloadDir();

    // Fetches aUrl into aFile (open, empty) and its signature (address +
    // ".sig"), and checks the signature of the statement for aKind and
    // aVersion. 0 when it holds; the HTTP result code, or -2 for a missing
    // or wrong signature.
    int FetchSigned(const QString& aUrl, UpdateKind aKind, const QString& aVersion, QIODevice& aFile);

private:
    bool DownloadSignedZip(const QString& aUrl, const QStringList& aMembers, UpdateKind aKind,
                           const QString& aVersion, TLogDataAction aAction, const QString& aNewProgram,
                           const QString& aNewData);
    QStringList DataVersionLines(bool& aOk);
    // A short request (Options()); records whether it was cancelled.
    // aWhy, when given, gets why it failed (aWhat + ", weil " + the
    // reason), empty after a success or a cancel.
    int GetLines(const QString& aUrl, QStringList* aLines, const QString& aWhat = QString(),
                 QString* aWhy = nullptr);

    TVyn6ViewerIni* FIni;
    const Tvyn6EvynVorgaben* FVorgaben;
    QString FAddressKey;
    QString FProgramFile;
    QString FProgramVersionText;
    QString FLastError;
    QString FVersionError;
    bool FCancelled = false;
    std::unique_ptr<QTemporaryDir> FDownloadDir;
};
