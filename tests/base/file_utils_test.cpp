/*
 * Exercises the TkvFile helpers against real files in a temporary folder: wildcard matching,
 * sizes, creating and emptying files, writing and reading text in a single-byte code page, listing
 * files and folders with and without recursion, deleting and moving by mask, saving a stream and
 * making temporary file names, and detecting files of zero bytes only. Listing results are sorted
 * first, so checks do not depend on the order the file system returns.
 */
#include "base/file_utils.h"
#include "base/string_list.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

using testsupport::TempDir;
using testsupport::readAll;
using testsupport::writeAll;

// Copies the names and sorts them, so comparisons ignore listing order.
QStringList Sorted(const TStringList& aList)
{
    QStringList r = aList.ToQStringList();
    std::sort(r.begin(), r.end());
    return r;
}

// Matching ignores case, "*.*" matches a name without a dot, an empty pattern matches nothing, and
// "*" matches "..".
TEST(FileUtils, MatchesMask)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"a.txt", "*.txt", true},   {"A.TXT", "*.txt", true},  {"a.txt.bak", "*.txt", false},
        {"noext", "*.*", true},     {"ab", "a?", true},        {"a", "a?", false},
        {"abcbc", "a*bc", true},    {"x", "", false},          {"..", "*", true},
        {"data1.dat", "data*.d?t", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TkvFile::MatchesMask(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(FileUtils, SizeAndCreate)
{
    TempDir dir;
    EXPECT_EQ(TkvFile::Size(dir.file("missing")), -1);
    EXPECT_TRUE(TkvFile::CreateEmptyFile(dir.file("empty"), false));
    EXPECT_EQ(TkvFile::Size(dir.file("empty")), 0);
    writeAll(dir.file("five.bin"), "12345");
    // A wildcard path gives the size of a matching file, and -1 when nothing matches.
    EXPECT_EQ(TkvFile::Size(dir.file("*.bin")), 5);
    EXPECT_EQ(TkvFile::Size(dir.file("*.none")), -1);

    // Emptying an existing file; creating missing folders only when asked.
    EXPECT_TRUE(TkvFile::CreateEmptyFile(dir.file("five.bin"), false));
    EXPECT_EQ(TkvFile::Size(dir.file("five.bin")), 0);
    // Without the flag a missing folder makes creation fail; with it the whole chain sub/deeper is
    // made.
    EXPECT_FALSE(TkvFile::CreateEmptyFile(dir.file("sub/x"), false));
    EXPECT_TRUE(TkvFile::CreateEmptyFile(dir.file("sub/deeper/x"), true));
    EXPECT_TRUE(QFileInfo::exists(dir.file("sub/deeper/x")));
    // A bare file name with no folder part fails even with the flag set.
    EXPECT_FALSE(TkvFile::CreateEmptyFile("nofolder.txt", true));

    // A folder where the file should be: raises, the Try form says false.
    QDir(dir.path()).mkdir("taken");
    // A folder in the way raises EInOutError, while the Try form reports false.
    EXPECT_THROW(TkvFile::CreateEmptyFile(dir.file("taken"), false), EInOutError);
    EXPECT_FALSE(TkvFile::TryCreateEmptyFile(dir.file("taken"), false));
}

TEST(FileUtils, ContentRoundTripInAnsi)
{
    TempDir dir;
    const QString text = QString::fromUtf8("Größe 1,5\nzweite € Zeile\r\nΩ");
    TkvFile::CreateFileWithContent(dir.file("c.txt"), text);
    EXPECT_EQ(readAll(dir.file("c.txt")),
              QByteArray("Gr\xF6\xDF" "e 1,5\r\nzweite \x80 Zeile\r\n?\r\n"));
    TStringList lines;
    ASSERT_TRUE(TkvFile::TryLoadFromFile(dir.file("c.txt"), lines));
    EXPECT_EQ(lines.ToQStringList(),
              (QStringList{QString::fromUtf8("Größe 1,5"), QString::fromUtf8("zweite € Zeile"), "?"}));

    // UTF-8 content with a leading byte order mark is read as UTF-8.
    writeAll(dir.file("u.txt"), "\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F" "e\r\n");
    ASSERT_TRUE(TkvFile::TryLoadFromFile(dir.file("u.txt"), lines));
    EXPECT_EQ(lines.ToQStringList(), QStringList{QString::fromUtf8("Größe")});
    EXPECT_FALSE(TkvFile::TryLoadFromFile(dir.file("missing.txt"), lines));
    // A folder path is not loadable and gives false rather than raising.
    EXPECT_FALSE(TkvFile::TryLoadFromFile(dir.path(), lines));
}

TEST(FileUtils, Listing)
{
    TempDir dir;
    writeAll(dir.file("a.txt"), "a");
    writeAll(dir.file("b.dat"), "b");
    QDir(dir.path()).mkpath("sub.txt/inner.txt");
    QDir(dir.path()).mkpath("other");
    writeAll(dir.file("sub.txt/c.txt"), "c");
    writeAll(dir.file("other/d.txt"), "d");

    TStringList list;
    // Third flag true lists folders, "." and ".." included; the fourth flag off keeps to the top
    // level.
    TkvFile::LoadFileNamesToStrings(dir.file("*"), list, true, false);
    EXPECT_EQ(Sorted(list), (QStringList{".", "..", "a.txt", "b.dat", "other", "sub.txt"}));

    // The list is replaced on each call; the folder sub.txt is dropped here because folders are
    // off.
    TkvFile::LoadFileNamesToStrings(dir.file("*.txt"), list, false, false);
    EXPECT_EQ(Sorted(list), QStringList{"a.txt"});

    // Only subfolders that match the pattern are entered.
    TkvFile::LoadFileNamesToStrings(dir.file("*.txt"), list, false, true);
    EXPECT_EQ(Sorted(list), (QStringList{"a.txt", "sub.txt/c.txt"}));
    TkvFile::LoadFileNamesToStrings(dir.file("*.txt"), list, true, true);
    // The "." and ".." entries do not match *.txt, so they are absent even with folders on.
    EXPECT_EQ(Sorted(list), (QStringList{"a.txt", "sub.txt", "sub.txt/c.txt", "sub.txt/inner.txt"}));

    // With both flags off, only the real subfolders are listed, without the dot entries.
    TkvFile::LoadDirNamesToStrings(dir.file("*"), list, false, false);
    EXPECT_EQ(Sorted(list), (QStringList{"other", "sub.txt"}));
    // With both flags on, each level adds its own "." and ".." under its relative path.
    TkvFile::LoadDirNamesToStrings(dir.file("*"), list, true, true);
    EXPECT_EQ(Sorted(list), (QStringList{".", "..", "other", "other/.", "other/..", "sub.txt",
                                         "sub.txt/.", "sub.txt/..", "sub.txt/inner.txt",
                                         "sub.txt/inner.txt/.", "sub.txt/inner.txt/.."}));

    // Windows-style separators are accepted; a missing folder gives nothing.
    TkvFile::LoadFileNamesToStrings(dir.path() + "\\*.dat", list, false, false);
    EXPECT_EQ(list.ToQStringList(), QStringList{"b.dat"});
    // A missing folder empties the list instead of raising.
    TkvFile::LoadFileNamesToStrings(dir.file("nope/*"), list, true, true);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(FileUtils, DeleteFilesLeavesFoldersAndStaysInside)
{
    TempDir dir;
    QDir(dir.path()).mkpath("work/keep.tmp");
    writeAll(dir.file("work/a.tmp"), "a");
    writeAll(dir.file("work/b.TMP"), "b");
    writeAll(dir.file("work/c.txt"), "c");
    writeAll(dir.file("work/keep.tmp/inner.tmp"), "i");
    writeAll(dir.file("outside.tmp"), "o");

    // The mask ignores case (b.TMP goes) but skips the matching folder keep.tmp and its contents,
    // and touches nothing outside work.
    TkvFile::DeleteFiles(dir.file("work/*.tmp"), false);
    EXPECT_FALSE(QFileInfo::exists(dir.file("work/a.tmp")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("work/b.TMP")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("work/c.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("work/keep.tmp/inner.tmp")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("outside.tmp")));

    // "*" matches ".." too, but folders are never deleted.
    TkvFile::DeleteFiles(dir.file("work/*"), false);
    EXPECT_FALSE(QFileInfo::exists(dir.file("work/c.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("outside.tmp")));
    EXPECT_TRUE(QFileInfo(dir.file("work/keep.tmp")).isDir());

    // With the flag set, the same mask raises once only the folder is left.
    EXPECT_THROW(TkvFile::DeleteFiles(dir.file("work/*"), true), EkvException);
    EXPECT_NO_THROW(TkvFile::DeleteFiles(dir.file("missing/*"), false));
    // A missing file is no error for DeleteIfExists.
    EXPECT_NO_THROW(TkvFile::DeleteIfExists(dir.file("missing")));
}

TEST(FileUtils, MoveFileToDir)
{
    TempDir dir;
    QDir(dir.path()).mkpath("from/folder.dat");
    QDir(dir.path()).mkpath("to");
    writeAll(dir.file("from/1.dat"), "1");
    writeAll(dir.file("from/2.dat"), "2");
    writeAll(dir.file("from/3.txt"), "3");

    try {
        // The destination is checked before any file is touched, with this exact message.
        TkvFile::MoveFileToDir(dir.file("from/*.dat"), dir.file("nowhere"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TkvFile.MoveFileToDir -> aDestinationDir does not exist"));
    }
    // Only matching files move; the folder named like a match and the .txt file stay.
    EXPECT_TRUE(TkvFile::MoveFileToDir(dir.file("from/*.dat"), dir.file("to")));
    EXPECT_EQ(readAll(dir.file("to/1.dat")), QByteArray("1"));
    EXPECT_EQ(readAll(dir.file("to/2.dat")), QByteArray("2"));
    EXPECT_TRUE(QFileInfo::exists(dir.file("from/3.txt")));
    EXPECT_TRUE(QFileInfo(dir.file("from/folder.dat")).isDir());

    // An existing target is not overwritten.
    writeAll(dir.file("from/1.dat"), "new");
    // An existing target makes the move raise, and both files are left as they were.
    EXPECT_THROW(TkvFile::MoveFileToDir(dir.file("from/1.dat"), dir.file("to")), EInOutError);
    EXPECT_EQ(readAll(dir.file("to/1.dat")), QByteArray("1"));
    EXPECT_EQ(readAll(dir.file("from/1.dat")), QByteArray("new"));
}

TEST(FileUtils, SaveStreamAndTempFile)
{
    TempDir dir;
    // Over 3 MiB with varying bytes, so a truncated or shifted copy would differ.
    QByteArray data(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The read position is moved on purpose: the saved file must still hold all the data from its
    // first byte.
    buffer.seek(100); // rewound before copying
    EXPECT_TRUE(TkvFile::SaveStream(&buffer, dir.file("s.bin")));
    EXPECT_EQ(readAll(dir.file("s.bin")), data);

    QByteArray none;
    QBuffer empty(&none);
    empty.open(QIODevice::ReadOnly);
    // An empty stream returns false but still leaves an empty file behind.
    EXPECT_FALSE(TkvFile::SaveStream(&empty, dir.file("e.bin")));
    EXPECT_EQ(TkvFile::Size(dir.file("e.bin")), 0);
    EXPECT_THROW(TkvFile::SaveStream(nullptr, dir.file("n.bin")), EkvArgumentNilException);
    EXPECT_THROW(TkvFile::SaveStream(&buffer, dir.file("no/such/folder/x")), EInOutError);

    // Two calls give different names in the system temp folder, starting with "kv", each already
    // created as an empty file.
    const QString t1 = TkvFile::GetTempFileName("kv/");
    const QString t2 = TkvFile::GetTempFileName("kv/");
    EXPECT_NE(t1, t2);
    EXPECT_EQ(QFileInfo(t1).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(t1).fileName().startsWith("kv"));
    EXPECT_EQ(TkvFile::Size(t1), 0);
    QFile::remove(t1);
    QFile::remove(t2);
}

TEST(FileUtils, FileContainsOnlyNullChars)
{
    TempDir dir;
    // Empty files, missing files and folders all count as not null-only.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool result;
    } cases[] = {
        {"zero1", QByteArray(1, '\0'), true},
        {"one1", QByteArray(1, '\1'), false},
        {"empty", QByteArray(), false},
        {"lastbyte", QByteArray(99, '\0') + '\1', false},
        {"big", QByteArray(100000, '\0'), true},
        {"bigtail", QByteArray(100000, '\0') + 'x', false},
    };
    for (const auto& c : cases) {
        writeAll(dir.file(c.name), c.bytes);
        EXPECT_EQ(TkvFile::FileContainsOnlyNullChars(dir.file(c.name)), c.result) << c.name;
    }
    EXPECT_FALSE(TkvFile::FileContainsOnlyNullChars(dir.file("missing")));
    EXPECT_FALSE(TkvFile::FileContainsOnlyNullChars(dir.path()));
}

} // namespace
