// The formula-tool store: saving through a temporary file, the backup of the
// previous store under a name no other backup has, and a failed write that
// keeps the old store.
#include "calculation/formula_tool_store.h"

#include "support/test_support.h"
#include "support/write_limit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray ReadFile(const QString& aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the starting content of a store. A failing ASSERT_TRUE in this void helper ends only the
// helper, not the calling test.
void WriteFile(const QString& aPath, const QByteArray& aBytes)
{
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(aBytes);
}

// Makes a folder unwritable for the life of the object, also for root
// (through the immutable flag); Ok() tells whether that worked.
class ReadOnlyFolder {
public:
    // Dropping the owner's write permission is enough for an ordinary user but does not stop root.
    // So as root the immutable attribute is also set through chattr, and whether that succeeded is
    // recorded.
    explicit ReadOnlyFolder(const QString& aPath) : fPath(aPath)
    {
        QFile::setPermissions(aPath, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0)
            fImmutable = QProcess::execute(u"chattr"_s, {u"+i"_s, aPath}) == 0;
    }
    // The immutable flag comes off first, because an immutable folder's permissions cannot be
    // changed. It must also come off before QTemporaryDir tries to remove the folder.
    ~ReadOnlyFolder()
    {
        if (fImmutable)
            QProcess::execute(u"chattr"_s, {u"-i"_s, fPath});
        QFile::setPermissions(fPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // For an ordinary user the permission change counts as enough. For root, only a successful
    // chattr does.
    bool Ok() const { return geteuid() != 0 || fImmutable; }

private:
    QString fPath;
    bool fImmutable = false;
};

} // namespace

TEST(FormulaStore, SavesKeepEveryPreviousStoreUnderItsOwnBackupName)
{
    QTemporaryDir lData;
    ASSERT_TRUE(lData.isValid());
    const QString lStore = FormulaToolStoreFile(lData.path());
    EXPECT_EQ(QFileInfo(lStore).fileName(), u"vyn6viewerhkkb.dat"_s);
    const QString lBackupDir = QDir(lData.path()).filePath(u"formelbackup"_s);
    ASSERT_TRUE(QDir().mkpath(lBackupDir));
    // One fixed time is used for every save in this test, so each backup name is predictable and
    // all of them share the same timestamp part.
    const QDateTime lNow(QDate(2026, 3, 4), QTime(5, 6, 7));

    // The first save has nothing to keep.
    FormulaStoreWriteResult r = WriteFormulaToolStore("v1", lStore, lBackupDir, lNow);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    // No store exists yet, so there is nothing to move aside and no backup file is reported.
    EXPECT_TRUE(r.BackupFile.isEmpty());
    EXPECT_EQ(ReadFile(lStore), "v1");

    // Three more saves in the same second: each previous store is kept.
    for (const QByteArray& lNext : {QByteArray("v2"), QByteArray("v3"), QByteArray("v4")}) {
        r = WriteFormulaToolStore(lNext, lStore, lBackupDir, lNow);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_EQ(ReadFile(lStore), lNext);
    }
    const QStringList lNames = FormulaToolBackupNames(lBackupDir);
    // The expected list is in byte order: '-' sorts before '_', so the suffixed names come before
    // the plain one.
    EXPECT_EQ(lNames, QStringList({u"20260304050607-2_vyn6viewerhkkb.dat"_s, u"20260304050607-3_vyn6viewerhkkb.dat"_s,
                                   u"20260304050607_vyn6viewerhkkb.dat"_s}));
    // The unsuffixed backup holds v1, the first store that was replaced. The next two replacements
    // get -2 and -3, and v4 remains the live store.
    EXPECT_EQ(ReadFile(QDir(lBackupDir).filePath(u"20260304050607_vyn6viewerhkkb.dat"_s)), "v1");
    EXPECT_EQ(ReadFile(QDir(lBackupDir).filePath(u"20260304050607-2_vyn6viewerhkkb.dat"_s)), "v2");
    EXPECT_EQ(ReadFile(QDir(lBackupDir).filePath(u"20260304050607-3_vyn6viewerhkkb.dat"_s)), "v3");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(lData.path()).entryList(QDir::Files), QStringList({u"vyn6viewerhkkb.dat"_s}));
}

TEST(FormulaStore, WithoutBackupFolderTheStoreIsReplaced)
{
    QTemporaryDir lData;
    const QString lStore = FormulaToolStoreFile(lData.path());
    WriteFile(lStore, "old");
    // The backup folder is never created here, yet the save still succeeds by overwriting the
    // store without keeping the old content.
    const FormulaStoreWriteResult r =
        WriteFormulaToolStore("new", lStore, QDir(lData.path()).filePath(u"formelbackup"_s), QDateTime::currentDateTime());
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.BackupFile.isEmpty());
    EXPECT_EQ(ReadFile(lStore), "new");
}

TEST(FormulaStore, AFailedWriteKeepsTheOldStoreAndSaysWhy)
{
    QTemporaryDir lData;
    const QString lStore = FormulaToolStoreFile(lData.path());
    const QString lBackupDir = QDir(lData.path()).filePath(u"formelbackup"_s);
    ASSERT_TRUE(QDir().mkpath(lBackupDir));
    WriteFile(lStore, "the optician's formulas");
    FormulaStoreWriteResult r;
    {
        // The read-only scope closes before the checks, so the old store can be read afterwards
        // and the temporary folder removed.
        ReadOnlyFolder lReadOnly(lData.path());
        if (!lReadOnly.Ok())
            GTEST_SKIP() << "the folder cannot be made read-only here";
        r = WriteFormulaToolStore("new", lStore, lBackupDir, QDateTime::currentDateTime());
    }
    EXPECT_FALSE(r.Ok);
    // Only the German prefix of the error text is checked; the rest may carry details.
    EXPECT_TRUE(r.Error.startsWith(u"Die Formeln konnten nicht gespeichert werden"_s)) << r.Error.toStdString();
    EXPECT_EQ(ReadFile(lStore), "the optician's formulas");
    EXPECT_TRUE(FormulaToolBackupNames(lBackupDir).isEmpty());
}

TEST(FormulaStore, AFullDiskKeepsTheOldStoreAndSaysWhy)
{
    // A store small enough to sit in the file's write buffer (the write
    // itself succeeds, the flush fails) and one larger than the buffer.
    const struct { qsizetype size; rlim_t room; } cases[] = {{3000, 1024}, {56315, 4096}};
    for (const auto& c : cases) {
        QTemporaryDir lData;
        const QString lStore = FormulaToolStoreFile(lData.path());
        const QString lBackupDir = QDir(lData.path()).filePath(u"formelbackup"_s);
        ASSERT_TRUE(QDir().mkpath(lBackupDir));
        // The old store is written before any limit applies. At 20000 bytes it differs in size and
        // content from any partial new write.
        const QByteArray lOld(20000, 'o');
        WriteFile(lStore, lOld);
        FormulaStoreWriteResult r;
        {
            // The limit lasts only for this block, so the reads and cleanup after it run normally.
            testsupport::WriteLimit lDisk(c.room);
            ASSERT_TRUE(lDisk.active());
            r = WriteFormulaToolStore(QByteArray(c.size, 'n'), lStore, lBackupDir, QDateTime::currentDateTime());
        }
        EXPECT_FALSE(r.Ok) << c.size;
        EXPECT_TRUE(r.Error.startsWith(u"Die Formeln konnten nicht gespeichert werden"_s)) << r.Error.toStdString();
        EXPECT_EQ(ReadFile(lStore), lOld) << c.size;
        EXPECT_TRUE(FormulaToolBackupNames(lBackupDir).isEmpty());
        // The store is the only file left, so the failed write left no temporary file behind.
        EXPECT_EQ(QDir(lData.path()).entryList(QDir::Files), QStringList({u"vyn6viewerhkkb.dat"_s}));
    }
}
