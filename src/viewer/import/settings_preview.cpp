/*
 * Finds out what a settings-writing routine would change without touching the real settings file.
 * PreviewSettingsChanges copies the file into a temporary folder and lets the routine write
 * through a scratch settings object there. It then compares a snapshot of all sections and keys
 * taken before with one taken after. ApplySettingsChanges writes the new values from that
 * comparison into the real settings object.
 */
#include "viewer/import/settings_preview.h"

#include "base/exceptions.h"
#include "platform/ini_file.h"
#include "settings/viewer_ini.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

using SettingsValues = QList<std::pair<QString, QList<std::pair<QString, QString>>>>;

// The snapshot is read from the file itself, so it holds whatever aWrite saved there.
SettingsValues ReadAll(const QString& aFile)
{
    SettingsValues lValues;
    for (const QString& lSection : IniSectionNames(aFile))
        lValues.append({lSection, IniSectionKeys(aFile, lSection)});
    return lValues;
}

// The value of the key in the section, both compared without regard to case
// (as the settings file compares them); empty when missing.
QString Lookup(const SettingsValues& aValues, const QString& aSection, const QString& aKey)
{
    for (const auto& lSection : aValues) {
        if (lSection.first.compare(aSection, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& lKey : lSection.second)
            if (lKey.first.compare(aKey, Qt::CaseInsensitive) == 0)
                return lKey.second;
        // A matching section ends the search even when the key is missing, so only the first
        // section that matches case-insensitively is consulted.
        return QString();
    }
    return QString();
}

void CopyEditionFlags(const TVyn6ViewerIni& aFrom, TVyn6ViewerIni& aTo)
{
    aTo.SetIsNuvikPreisliste(aFrom.IsNuvikPreisliste());
    aTo.SetIsTandrelDePreisliste(aFrom.IsTandrelDePreisliste());
    aTo.SetIsTandrelAtPreisliste(aFrom.IsTandrelAtPreisliste());
    aTo.SetIsTandrelChPreisliste(aFrom.IsTandrelChPreisliste());
    aTo.SetIsWolkrathPreisliste(aFrom.IsWolkrathPreisliste());
    aTo.SetIsWolkRathDePreisliste(aFrom.IsWolkRathDePreisliste());
    aTo.SetIsWolkrathCHPreisliste(aFrom.IsWolkrathCHPreisliste());
    aTo.SetIsWolkrathATPreisliste(aFrom.IsWolkrathATPreisliste());
    aTo.SetIsAstrevPreisliste(aFrom.IsAstrevPreisliste());
    aTo.SetIsQXPreisliste(aFrom.IsQXPreisliste());
    aTo.SetIsSorbelPreisliste(aFrom.IsSorbelPreisliste());
    aTo.SetIsParceloPreisliste(aFrom.IsParceloPreisliste());
}

} // namespace

QList<SettingsChange> PreviewSettingsChanges(const TVyn6ViewerIni& aIni,
                                             const std::function<void(TVyn6ViewerIni&)>& aWrite)
{
    QTemporaryDir lDir;
    if (!lDir.isValid())
        throw EInOutError(QStringLiteral("Kein temporärer Ordner für die Einstellungen: ")
                          + lDir.errorString());
    // The scratch object gets the real object's edition flags, so anything in aWrite that depends
    // on the edition sees the same edition.
    TVyn6ViewerIni lScratch(lDir.path());
    CopyEditionFlags(aIni, lScratch);
    const QString lRealFile = aIni.vyn6ViewerIniFile();
    const QString lScratchFile = lScratch.vyn6ViewerIniFile();
    // A missing real file is not an error. The scratch file then starts empty, and every key
    // aWrite adds appears with an empty old value.
    if (QFile::exists(lRealFile) && !QFile::copy(lRealFile, lScratchFile))
        throw EInOutError(lRealFile + QStringLiteral(": kann nicht gelesen werden"));
    const SettingsValues lBefore = ReadAll(lScratchFile);
    aWrite(lScratch);
    QList<SettingsChange> lChanges;
    // Only keys present after aWrite are compared. A key that aWrite removes, or rewrites with the
    // same text, produces no change.
    for (const auto& lSection : ReadAll(lScratchFile))
        for (const auto& lKey : lSection.second) {
            const QString lOld = Lookup(lBefore, lSection.first, lKey.first);
            if (lOld != lKey.second)
                lChanges.append({lSection.first, lKey.first, lOld, lKey.second});
        }
    return lChanges;
}

bool ApplySettingsChanges(TVyn6ViewerIni& aIni, const QList<SettingsChange>& aChanges)
{
    bool lAll = true;
    for (const SettingsChange& lChange : aChanges)
        lAll = aIni.WriteText(lChange.Section, lChange.Key, lChange.NewValue) && lAll;
    return lAll;
}
