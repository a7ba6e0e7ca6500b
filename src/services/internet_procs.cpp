#include "services/internet_procs.h"

#include "base/controls/message_dialog.h"
#include "base/controls/wait_message.h"
#include "base/version_info.h"
#include "catalogue_types/address_code.h"
#include "document/records/document_settings.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "services/update_signature.h"
#include "services/zip_wrapper.h"
#include "viewer/settings/viewer_ini.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Internet");

QString JoinUrl(const QString& aBase, const QString& aPath)
{
    QString lBase = aBase.trimmed();
    while (lBase.endsWith(QLatin1Char('/')))
        lBase.chop(1);
    return lBase + (aPath.startsWith(QLatin1Char('/')) ? aPath : QLatin1Char('/') + aPath);
}
} // namespace

QString FirstAddressKey(const Tvyn6Dataobject* aModel)
{
    const Tvyn6DataAdressliste* lList = aModel ? aModel->Adressliste() : nullptr;
    const Tvyn6DataAdresse* lFirst = lList ? lList->ItemByIndex(0) : nullptr;
    return lFirst ? lFirst->AdressCodeRec().AsFixedString() : QString();
}

QString UsageLogEncode(const QString& aPair)
{
    QString lResult;
    const QByteArray lUtf8 = aPair.toUtf8();
    for (const char lChar : lUtf8) {
        const auto lByte = static_cast<unsigned char>(lChar);
        if ((lByte >= 'A' && lByte <= 'Z') || (lByte >= 'a' && lByte <= 'z')
            || (lByte >= '0' && lByte <= '9') || lByte == '-' || lByte == '_' || lByte == '.'
            || lByte == '~' || lByte == '=')
            lResult += QLatin1Char(char(lByte));
        else
            lResult += QLatin1Char('%')
                       + QString::number(lByte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return lResult;
}

QString UsageLogPath(const UsageLogValues& aValues)
{
    QStringList lPairs;
    auto lAdd = [&lPairs](const char* aKey, const QString& aValue) {
        lPairs.append(UsageLogEncode(QLatin1String(aKey) + QLatin1Char('=') + aValue));
    };
    lAdd("action", QString::number(int(aValues.Action)));
    lAdd("vyn6viewerver", aValues.ProgramVersion);
    if (aValues.Action != TLogDataAction::ldaStart)
        lAdd("vyn6viewerverneu", aValues.NewProgramVersion);
    lAdd("glhst", aValues.AddressKey);
    if (aValues.Action != TLogDataAction::ldaStart) {
        lAdd("kvgver", QString::number(aValues.DataVersion));
        lAdd("kvgverneu", aValues.NewDataVersion);
        lAdd("kdnr", aValues.CustomerNumber);
    }
    return QStringLiteral("/vyn6viewerlog.php?") + lPairs.join(QLatin1Char('&'));
}

TFormInternetProcs::TFormInternetProcs(TVyn6ViewerIni* aIni, const Tvyn6EvynVorgaben* aVorgaben,
                                       QWidget* aOwner)
    : QWidget(aOwner)
    , FIni(aIni)
    , FVorgaben(aVorgaben)
{
    setObjectName(QStringLiteral("FormInternetProcs"));
}

QString TFormInternetProcs::ProgramFile() const
{
    return FProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : FProgramFile;
}

QString TFormInternetProcs::ProgramVersionText() const
{
    return FProgramVersionText.isEmpty() ? ::ProgramVersionText() : FProgramVersionText;
}

QString TFormInternetProcs::UpdateServer() const
{
    return FIni ? FIni->ReadText(kSection, QStringLiteral("UpdateServer"),
                                 QLatin1String(kDefaultUpdateServer))
                : QLatin1String(kDefaultUpdateServer);
}

QString TFormInternetProcs::HelpDataServer() const
{
    return FIni ? FIni->ReadText(kSection, QStringLiteral("HelpDataServer"),
                                 QLatin1String(kDefaultHelpDataServer))
                : QLatin1String(kDefaultHelpDataServer);
}

HttpOptions TFormInternetProcs::Options() const
{
    HttpOptions lOptions;
    if (FIni) {
        const int lConnect = FIni->ReadInt(kSection, QStringLiteral("ConnectTimeoutMs"));
        const int lTotal = FIni->ReadInt(kSection, QStringLiteral("TimeoutMs"));
        if (lConnect > 0)
            lOptions.ConnectTimeoutMs = lConnect;
        if (lTotal > 0)
            lOptions.TotalTimeoutMs = lTotal;
    }
    return lOptions;
}

QString TFormInternetProcs::ProgramVersionUrl() const
{
    return JoinUrl(UpdateServer(), QFileInfo(ProgramFile()).fileName() + QStringLiteral(".ver"));
}

QString TFormInternetProcs::ProgramZipUrl() const
{
    const QFileInfo lInfo(ProgramFile());
    const QString lName = lInfo.suffix().isEmpty() ? lInfo.fileName() : lInfo.completeBaseName();
    return JoinUrl(UpdateServer(), lName + QStringLiteral(".zip"));
}

void TFormInternetProcs::SendLogData(TLogDataAction aAction, const QString& aNewProgramVersion,
                                     const QString& aNewDataVersion)
{
    UsageLogValues lValues;
    lValues.Action = aAction;
    lValues.ProgramVersion = ProgramVersionText();
    lValues.NewProgramVersion = aNewProgramVersion;
    lValues.AddressKey = FAddressKey;
    lValues.DataVersion = FVorgaben ? FVorgaben->KVgVersion() : 0;
    lValues.NewDataVersion = aNewDataVersion;
    lValues.CustomerNumber = FIni ? FIni->GetOptiker_KdNr() : QString();
    HttpGetStrings(JoinUrl(UpdateServer(), UsageLogPath(lValues)), nullptr, Options());
}

int TFormInternetProcs::OnlineInfoToStrings(QStringList& aLines)
{
    QStringList lLines;
    const QString lUrl = FVorgaben ? FVorgaben->UrlOnlineInfo() : QString();
    if (THttpClient::IsWebAddress(lUrl) && HttpGetStrings(lUrl, &lLines, Options()) == 0) {
        aLines = lLines;
        return 0;
    }
    InfoMessageBox(nullptr, QStringLiteral("Info konnte nicht abgerufen werden"));
    return 1;
}

bool TFormInternetProcs::DownloadNuvikHelpData()
{
    const QString lDataDir = FIni ? FIni->DataDir() : QString();
    if (lDataDir.isEmpty())
        return true;
    FLastError.clear();
    setEnabled(false);
    const QString lUrl = JoinUrl(HelpDataServer(), QStringLiteral("/helpdata.zip"));
    QString lWhy;
    const int lResult = DownloadZipAndExtract(lUrl, lDataDir, {QStringLiteral("*.pdf")}, HttpProgress(),
                                              Options(), kHelpDataLimits, &lWhy);
    setEnabled(true);
    if (lResult != 0)
        FLastError = QStringLiteral("Die Hilfedaten konnten nicht geladen werden (") + lUrl
                     + QStringLiteral("): ") + lWhy;
    return lResult != 0;
}

QString TFormInternetProcs::EvynUpdatevyn6ViewerVersionStr()
{
    QStringList lLines;
    if (HttpGetStrings(ProgramVersionUrl(), &lLines, Options()) != 0 || lLines.isEmpty())
        return QString();
    return lLines.first().trimmed();
}

QStringList TFormInternetProcs::DataVersionLines(bool& aOk)
{
    aOk = false;
    const QString lUrl = FVorgaben ? FVorgaben->UrlkvgUpdateVersionDatei() : QString();
    QStringList lLines;
    if (lUrl.trimmed().isEmpty())
        return lLines;
    aOk = THttpClient::IsWebAddress(lUrl) && HttpGetStrings(lUrl, &lLines, Options()) == 0;
    return lLines;
}

int TFormInternetProcs::EvynUpdateKvgVersion()
{
    bool lOk = false;
    const QStringList lLines = DataVersionLines(lOk);
    if (!lOk || lLines.isEmpty())
        return -1;
    bool lNumber = false;
    const int lValue = lLines.first().trimmed().toInt(&lNumber);
    return lNumber ? lValue : 0;
}

ProgramVersion TFormInternetProcs::EvynUpdateKvgNeededVyn6Version()
{
    bool lOk = false;
    const QStringList lLines = DataVersionLines(lOk);
    if (!lOk || lLines.size() < 2)
        return ProgramVersion();
    return ProgramVersion::FromText(lLines.at(1));
}

int TFormInternetProcs::FetchSigned(const QString& aUrl, QByteArray& aData)
{
    aData.clear();
    THttpClient lClient(Options());
    lClient.SetOnDocData([](qint64 aReceived, qint64) {
        ShowInfoMessage(QStringLiteral("Download Update. Bitte warten. ") + QString::number(aReceived)
                            + QStringLiteral(" Bytes geladen"),
                        QStringLiteral("Download"));
    });
    QByteArray lData;
    int lResult = lClient.Get(aUrl, lData);
    if (lResult != 0) {
        FLastError = aUrl + QStringLiteral(": ") + lClient.LastError();
        return lResult;
    }
    lClient.SetOnDocData(HttpProgress());
    // A signature file is 64 bytes, or their Base64 text: nothing larger is kept.
    lClient.Options().MaxBodyBytes = 4096;
    QByteArray lSignatureFile;
    lResult = lClient.Get(aUrl + QStringLiteral(".sig"), lSignatureFile);
    if (lResult != 0) {
        FLastError = QStringLiteral("Keine Signatur zum Update vorhanden (") + lClient.LastError()
                     + QLatin1Char(')');
        return -2;
    }
    QString lWhy;
    if (!VerifyDetachedSignature(lData, DecodeSignature(lSignatureFile), UpdatePublicKey(FIni),
                                 &lWhy)) {
        FLastError = QStringLiteral("Das Update ist nicht gültig signiert: ") + lWhy;
        return -2;
    }
    aData = std::move(lData);
    return 0;
}

bool TFormInternetProcs::DownloadSignedZip(const QString& aUrl, const QStringList& aMembers,
                                           TLogDataAction aAction, const QString& aNewProgram,
                                           const QString& aNewData)
{
    FLastError.clear();
    const QString lTmp = FIni ? FIni->TempDir(true) : QString();
    if (lTmp.isEmpty() || !QFileInfo(lTmp).isDir()) {
        FLastError = QStringLiteral("Kein temporärer Ordner vorhanden");
        return true;
    }
    for (const QString& lMember : aMembers) {
        if (lMember.isEmpty() || lMember.contains(QLatin1Char('/'))
            || lMember.contains(QLatin1Char('\\')) || lMember == QLatin1String("..")
            || lMember.contains(QLatin1Char(':'))) {
            FLastError = QStringLiteral("Ungültiger Dateiname im Update: ") + lMember;
            return true;
        }
    }
    if (!THttpClient::IsWebAddress(aUrl)) {
        FLastError = QStringLiteral("Adresse wird nicht abgerufen (nur http und https): ") + aUrl;
        return true;
    }
    setEnabled(false);
    SendLogData(aAction, aNewProgram, aNewData);
    for (const QString& lMember : aMembers)
        QFile::remove(QDir(lTmp).filePath(lMember));
    ShowInfoMessage(QStringLiteral("Download Update. Bitte warten."), QStringLiteral("Download"));
    bool lFailed = true;
    QByteArray lData;
    if (FetchSigned(aUrl, lData) == 0) {
        try {
            QBuffer lStream(&lData);
            lStream.open(QIODevice::ReadWrite);
            QStringList lErrors;
            TkvZip::ExtractFiles(lStream, aMembers, {}, lTmp, TkvZipExtractOverwriteMode::Always,
                                 TkvZipExtractPathMode::NoPath, &lErrors);
            lFailed = !lErrors.isEmpty();
            for (const QString& lMember : aMembers)
                lFailed = lFailed || !QFileInfo(QDir(lTmp).filePath(lMember)).isFile();
            if (lFailed)
                FLastError = QStringLiteral("Das Update enthält nicht die erwarteten Dateien");
        } catch (const std::exception& e) {
            FLastError = QString::fromUtf8(e.what());
        }
    }
    HideInfoMessage();
    setEnabled(true);
    return lFailed;
}

bool TFormInternetProcs::DownloadVyn6ViewerToTmp(const QStringList& aExpectedMembers)
{
    return DownloadSignedZip(ProgramZipUrl(), aExpectedMembers, TLogDataAction::ldaDowloadVyn6Viewer,
                             EvynUpdatevyn6ViewerVersionStr(), QString());
}

bool TFormInternetProcs::DownloadVyn6ViewerKVgToTmp()
{
    const QString lUrl = FVorgaben ? FVorgaben->UrlkvgUpdateDatei() : QString();
    return DownloadSignedZip(lUrl, {QLatin1String(kDocumentFileName)}, TLogDataAction::ldaDownloadKvg,
                             QString(), QString::number(EvynUpdateKvgVersion()));
}
