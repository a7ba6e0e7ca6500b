#pragma once
// TFormInternetProcs: the hidden window of the internet procedures (one
// instance for the program's life, never shown): the usage log, the online
// information, the remote version queries and downloads of the updates and
// the download of the help data.
//
// Addresses: the update server and the help-data host come from the
// settings (section "Internet", keys "UpdateServer" and "HelpDataServer",
// defaults below); the online information and the data update addresses
// come from the document settings and are fetched only when they are http
// or https addresses. Timeouts: "ConnectTimeoutMs" and "TimeoutMs".
//
// Downloads of program and document files are checked against their
// detached signatures (update_signature.h) before anything is unpacked, and
// only the members the caller names are extracted.

#include "base/zip_archive.h"
#include "services/http_get.h"
#include "services/program_version.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class TVyn6ViewerIni;
class Tvyn6Dataobject;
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

// The fixed 8-character key of the data model's first address ("glhst");
// empty without a model or an address.
QString FirstAddressKey(const Tvyn6Dataobject* aModel);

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
    // The help-data archive's caps: its unpacked total at most the largest
    // member the ZIP layer unpacks, and a few PDF files, far below the entry cap.
    static constexpr TkvZipUnpackLimits kHelpDataLimits{1000, TZipFile::kDefaultMemberSizeLimit};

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

    QString UpdateServer() const;
    QString HelpDataServer() const;
    HttpOptions Options() const;
    // "<program>.ver" and "<program>.zip" on the update server.
    QString ProgramVersionUrl() const;
    QString ProgramZipUrl() const;
    // The reason of the last failed download, for the messages.
    const QString& LastError() const { return FLastError; }

    // --- usage log and information ---
    void SendLogData(TLogDataAction aAction, const QString& aNewProgramVersion,
                     const QString& aNewDataVersion);
    // 0 with the lines; 1 after the message "Info konnte nicht abgerufen werden".
    int OnlineInfoToStrings(QStringList& aLines);
    // The help documents (PDF files only) into the data directory; true on
    // failure (the reason in LastError). An archive with more entries or a
    // larger unpacked total than kHelpDataLimits is refused as a whole.
    bool DownloadNuvikHelpData();

    // --- update queries ---
    QString EvynUpdatevyn6ViewerVersionStr();
    int EvynUpdateKvgVersion();
    ProgramVersion EvynUpdateKvgNeededVyn6Version();

    // --- downloads (true on failure; the reason in LastError) ---
    // The signed program ZIP into the temporary folder; only the named
    // members (plain file names) are extracted.
    bool DownloadVyn6ViewerToTmp(const QStringList& aExpectedMembers);
    // The signed data ZIP; only "vyn6viewer.kvg" is extracted.
    bool DownloadVyn6ViewerKVgToTmp();

    // Fetches a file and its signature (address + ".sig") and checks them.
    // 0 with the verified bytes; the HTTP result code, or -2 for a missing
    // or wrong signature.
    int FetchSigned(const QString& aUrl, QByteArray& aData);

private:
    bool DownloadSignedZip(const QString& aUrl, const QStringList& aMembers, TLogDataAction aAction,
                           const QString& aNewProgram, const QString& aNewData);
    QStringList DataVersionLines(bool& aOk);

    TVyn6ViewerIni* FIni;
    const Tvyn6EvynVorgaben* FVorgaben;
    QString FAddressKey;
    QString FProgramFile;
    QString FProgramVersionText;
    QString FLastError;
};
