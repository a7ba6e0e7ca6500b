#pragma once
// The formula-tool store: the optician's formulas, "vyn6viewerhkkb.dat" in
// the data directory, with time-stamped copies of earlier versions in the
// backup folder ("formelbackup").
//
// Saving never leaves the store missing or half written: the new store is
// written to a temporary file and renamed over the old one; only then is
// the previous version written to the backup folder, under
// "yyyymmddhhnnss_vyn6viewerhkkb.dat" or, when that name is taken (two saves
// within one second), "yyyymmddhhnnss-2_vyn6viewerhkkb.dat", "-3" ... so no
// backup is ever overwritten. A failed write leaves the old store as it was
// and says why.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TVyn6FormelSimple;

// "vyn6viewerhkkb.dat"
QString FormulaToolStoreName();
// <aDataDir>/vyn6viewerhkkb.dat
QString FormulaToolStoreFile(const QString& aDataDir);
// A name in the backup folder for a copy made at aNow that no file has yet.
QString FormulaToolBackupFile(const QString& aBackupDir, const QDateTime& aNow);

struct FormulaStoreWriteResult {
    bool Ok = false;
    // Why the store could not be written (empty when Ok).
    QString Error;
    // The copy of the previous store; empty when there was none to keep or
    // no backup folder.
    QString BackupFile;
    // Why the previous store could not be copied (the new store is written).
    QString BackupError;
};

// Writes aBytes as the store (temporary file + rename), then keeps the
// previous store in aBackupDir when that folder exists.
FormulaStoreWriteResult WriteFormulaToolStore(const QByteArray& aBytes, const QString& aStoreFile,
                                              const QString& aBackupDir, const QDateTime& aNow);
// The model's XML as the store.
FormulaStoreWriteResult SaveFormulaToolStore(const TVyn6FormelSimple& aModel, const QString& aStoreFile,
                                             const QString& aBackupDir, const QDateTime& aNow);

// The names of the files "*.dat" in the backup folder, sorted by name.
QStringList FormulaToolBackupNames(const QString& aBackupDir);
