/*
 * Writes the formula store file and keeps earlier versions as backups. WriteFormulaToolStore reads
 * the current store into memory, writes the new bytes through SaveFileSafely, and only after that
 * succeeds writes the remembered bytes under a fresh name from FormulaToolBackupFile.
 * SaveFormulaToolStore passes it the model's serialized bytes, and FormulaToolBackupNames lists
 * the folder from which backups are restored.
 */
#include "calculation/formula_tool_store.h"

#include "platform/safe_save.h"
#include "pricing/formel_simple.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Writes the bytes through a temporary file and a rename; empty on success,
// else the reason.
QString WriteWhole(const QString& aFile, const QByteArray& aBytes)
{
    return SaveFileSafely(aFile, aBytes).Reason;
}

} // namespace

QString FormulaToolStoreName()
{
    return u"vyn6viewerhkkb.dat"_s;
}

QString FormulaToolStoreFile(const QString& aDataDir)
{
    return QDir(aDataDir).filePath(FormulaToolStoreName());
}

QString FormulaToolBackupFile(const QString& aBackupDir, const QDateTime& aNow)
{
    // With stamp S, the first candidate is S_ plus the store name. If that file exists, the loop
    // tries S-2_, then S-3_ and so on until a name is free.
    const QString lStamp = aNow.toString(u"yyyyMMddHHmmss"_s);
    const QDir lDir(aBackupDir);
    QString lName = lDir.filePath(lStamp + u'_' + FormulaToolStoreName());
    for (int n = 2; QFileInfo::exists(lName); ++n)
        lName = lDir.filePath(lStamp + u'-' + QString::number(n) + u'_' + FormulaToolStoreName());
    return lName;
}

FormulaStoreWriteResult WriteFormulaToolStore(const QByteArray& aBytes, const QString& aStoreFile,
                                              const QString& aBackupDir, const QDateTime& aNow)
{
    FormulaStoreWriteResult lResult;
    // The previous version, kept in memory until the new store is in place.
    QByteArray lPrevious;
    bool lHasPrevious = false;
    {
        QFile lOld(aStoreFile);
        if (lOld.exists()) {
            if (lOld.open(QIODevice::ReadOnly)) {
                lPrevious = lOld.readAll();
                // A read error counts as having no previous version. The reason is recorded in
                // BackupError, but the new store is still written.
                lHasPrevious = lOld.error() == QFileDevice::NoError;
            }
            if (!lHasPrevious)
                lResult.BackupError = u"Die bisherigen Formeln konnten nicht gelesen werden: "_s + lOld.errorString();
        }
    }
    const QString lError = WriteWhole(aStoreFile, aBytes);
    if (!lError.isEmpty()) {
        lResult.Error = u"Die Formeln konnten nicht gespeichert werden (\""_s
                        + QDir::toNativeSeparators(aStoreFile) + u"\"): "_s + lError;
        // After a failed store write BackupError is cleared, so only Error explains the failure.
        lResult.BackupError.clear();
        return lResult;
    }
    lResult.Ok = true;
    // No backup is made when there was no readable previous store, or when the backup folder is
    // empty or not a directory. Ok stays true in all these cases.
    if (!lHasPrevious || aBackupDir.isEmpty() || !QFileInfo(aBackupDir).isDir())
        return lResult;
    const QString lBackup = FormulaToolBackupFile(aBackupDir, aNow);
    const QString lBackupError = WriteWhole(lBackup, lPrevious);
    if (lBackupError.isEmpty())
        lResult.BackupFile = lBackup;
    else
        lResult.BackupError = u"Die Sicherungskopie \""_s + QDir::toNativeSeparators(lBackup)
                              + u"\" konnte nicht geschrieben werden: "_s + lBackupError;
    return lResult;
}

FormulaStoreWriteResult SaveFormulaToolStore(const TVyn6FormelSimple& aModel, const QString& aStoreFile,
                                             const QString& aBackupDir, const QDateTime& aNow)
{
    return WriteFormulaToolStore(aModel.SaveToBytes(), aStoreFile, aBackupDir, aNow);
}

QStringList FormulaToolBackupNames(const QString& aBackupDir)
{
    if (aBackupDir.isEmpty())
        return {};
    // Only regular files matching "*.dat" are listed, whatever their names otherwise are.
    return QDir(aBackupDir).entryList({u"*.dat"_s}, QDir::Files, QDir::Name);
}
