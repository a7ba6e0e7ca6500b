// Saving a file whole or not at all: a full disk (small writes that fail
// only when the buffer is flushed, large ones that fail at once), a writer
// that fails or throws, a refused replacement, and the in-place write for a
// folder that takes no new file.
#include "platform/safe_save.h"

#include "support/test_support.h"
#include "support/write_limit.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;
using testsupport::writeAll;

namespace {

QStringList FilesIn(const QString& aFolder)
{
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Makes a folder unwritable for the life of the object, also for root
// (through the immutable flag); Ok() tells whether that worked.
class LockedFolder {
public:
    explicit LockedFolder(const QString& aPath) : FPath(aPath)
    {
        QFile::setPermissions(aPath, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0)
            FImmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), aPath}) == 0;
    }
    ~LockedFolder()
    {
        if (FImmutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), FPath});
        QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool Ok() const { return geteuid() != 0 || FImmutable; }

private:
    QString FPath;
    bool FImmutable = false;
};

} // namespace

TEST(SafeSave, WritesNewAndReplacesExistingFiles)
{
    TempDir dir;
    const QString f = dir.file("a.txt");
    SaveFileResult r = SaveFileSafely(f, QByteArray("first"));
    ASSERT_TRUE(r.Ok) << r.Message().toStdString();
    EXPECT_TRUE(r.Reason.isEmpty());
    EXPECT_TRUE(r.Message().isEmpty());
    EXPECT_EQ(readAll(f), "first");
    r = SaveFileSafely(f, QByteArray());
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(readAll(f), "");
    // A writer that seeks back and patches what it wrote.
    r = SaveFileSafely(f, [](QIODevice& aOut, QString&) {
        aOut.write("xxxx tail");
        return aOut.seek(0) && aOut.write("head") == 4;
    });
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(readAll(f), "head tail");
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"a.txt"});

    r = SaveFileSafely(dir.file("no/such/folder.txt"), QByteArray("x"));
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Reason.isEmpty());
    EXPECT_TRUE(r.Message().startsWith(dir.file("no/such/folder.txt") + ": "))
        << r.Message().toStdString();
}

TEST(SafeSave, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    // Sizes below the file's write buffer fail only at the flush; larger
    // ones fail (or are cut short) at the write itself; a writer that hands
    // the data in pieces and checks nothing is caught all the same.
    const struct {
        const char* what;
        qsizetype size;
        rlim_t room;
        bool inPieces;
    } cases[] = {
        {"small, nothing fits", 721, 0, false},
        {"small, part fits", 3000, 1024, false},
        {"large, part fits", 56315, 4096, false},
        {"large, in unchecked pieces", 56315, 4096, true},
        {"pieces, the last one cut", 40000, 39000, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString f = dir.file("Vyn6Viewer.Ini");
        const QByteArray old(2000, 'o');
        writeAll(f, old);
        const QByteArray content(c.size, 'n');
        SaveFileResult r;
        {
            testsupport::WriteLimit disk(c.room);
            ASSERT_TRUE(disk.active());
            if (c.inPieces)
                r = SaveFileSafely(f, [&](QIODevice& aOut, QString&) {
                    for (qsizetype at = 0; at < content.size(); at += 20000)
                        aOut.write(content.mid(at, 20000));
                    return true;
                });
            else
                r = SaveFileSafely(f, content);
        }
        EXPECT_FALSE(r.Ok) << c.what;
        EXPECT_FALSE(r.Reason.isEmpty()) << c.what;
        EXPECT_TRUE(r.Message().contains("Vyn6Viewer.Ini")) << r.Message().toStdString();
        EXPECT_EQ(readAll(f), old) << c.what;
        EXPECT_EQ(FilesIn(dir.path()), QStringList{"Vyn6Viewer.Ini"}) << c.what;
    }
}

TEST(SafeSave, AFailingOrThrowingWriterOrARefusedReplacementKeepsTheOldFile)
{
    TempDir dir;
    const QString f = dir.file("a.txt");
    writeAll(f, "old");

    SaveFileResult r = SaveFileSafely(f, [](QIODevice& aOut, QString& aError) {
        aOut.write("half");
        aError = "source unreadable";
        return false;
    });
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Reason, "source unreadable");

    EXPECT_THROW(SaveFileSafely(f,
                                [](QIODevice& aOut, QString&) -> bool {
                                    aOut.write("half");
                                    throw std::runtime_error("damaged entry");
                                }),
                 std::runtime_error);

    // The replacement is asked for once, after the content was written
    // (a failed write asks nothing), while the old file is still there.
    int asked = 0;
    SaveFileOptions refuse;
    refuse.BeforeReplace = [&](QString& aError) {
        ++asked;
        EXPECT_EQ(readAll(f), "old");
        aError = "no backup";
        return false;
    };
    r = SaveFileSafely(f, QByteArray("new content"), refuse);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Reason, "no backup");
    EXPECT_EQ(asked, 1);
    {
        testsupport::WriteLimit disk(0);
        EXPECT_FALSE(SaveFileSafely(f, QByteArray("new content"), refuse).Ok);
    }
    EXPECT_EQ(asked, 1);

    EXPECT_EQ(readAll(f), "old");
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"a.txt"});
}

TEST(SafeSave, ALockedFolderIsWrittenInPlaceOnlyWhenAskedAndRestoredOnFailure)
{
    TempDir dir;
    const QString folder = dir.file("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString f = QDir(folder).filePath("Vyn6Viewer.Ini");
    const QByteArray old(3000, 'o');
    writeAll(f, old);
    SaveFileOptions inPlace;
    inPlace.InPlaceWhenFolderIsLocked = true;
    {
        LockedFolder locked(folder);
        if (!locked.Ok())
            GTEST_SKIP() << "the folder cannot be locked here";
        EXPECT_FALSE(SaveFileSafely(f, QByteArray("refused")).Ok);
        EXPECT_EQ(readAll(f), old);

        SaveFileResult r;
        {
            // Longer than the file: the part beyond its end does not fit.
            testsupport::WriteLimit disk(3000);
            r = SaveFileSafely(f, QByteArray(5000, 'n'), inPlace);
        }
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(readAll(f), old);

        r = SaveFileSafely(f, QByteArray("short"), inPlace);
        EXPECT_TRUE(r.Ok) << r.Message().toStdString();
        EXPECT_EQ(readAll(f), "short");
        EXPECT_FALSE(SaveFileSafely(QDir(folder).filePath("new.ini"), QByteArray("x"), inPlace).Ok);
    }
    EXPECT_EQ(FilesIn(folder), QStringList{"Vyn6Viewer.Ini"});
}
