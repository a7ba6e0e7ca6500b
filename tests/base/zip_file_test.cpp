// TkvZipFile: single entries, texts, sets of files with progress, extraction
// with overwrite modes and the refusal of names outside the target folder,
// log rotation.
#include "base/zip_file.h"

#include "support/test_support.h"
#include "zip_interop.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;
using testsupport::writeAll;

namespace {

// Returns the entry names in the order the archive holds them, which the list comparisons below
// depend on; an archive file that does not exist yields an empty list rather than an exception.
QStringList NamesIn(const QString& aZipFilename)
{
    TStringList names;
    TkvZipFile::FileNamesinZip(names, aZipFilename);
    return names.ToQStringList();
}

// Extracts one entry into an in-memory buffer. A failed extraction records a test failure naming
// the entry, but the helper still returns the buffer's bytes so the caller's own comparison also
// runs.
QByteArray EntryBytes(const QString& aZipFilename, const QString& aName)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_TRUE(TkvZipFile::ExtractFile(aZipFilename, aName, buffer)) << aName.toStdString();
    return buffer.data();
}

// Builds fixture archives with TZipFile directly rather than through TkvZipFile, so setting up a
// test does not depend on the code being tested. Entries are added in list order; each pair holds
// the name first and the content second.
void MakeZip(const QString& aZipFilename, const QList<QPair<QString, QByteArray>>& aEntries)
{
    TZipFile zip;
    zip.Open(aZipFilename, TZipMode::zmWrite);
    for (const auto& entry : aEntries)
        zip.Add(entry.second, entry.first);
    zip.Close();
}

// The ASSERTs only return from this helper, so a failure here is reported but the calling test
// goes on with the file's old time.
void SetMTime(const QString& aFile, const QDateTime& aTime)
{
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(aTime, QFileDevice::FileModificationTime));
}

// Lists every entry below the folder as a relative path, with a trailing slash on folders and
// hidden files included. A symbolic link to a folder is listed under its own name and not
// followed, so a link that points outside is never walked. The final sort makes comparisons
// independent of the order the file system returns entries in.
QStringList AllFilesBelow(const QString& aFolder)
{
    QStringList files;
    QDir dir(aFolder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (info.isDir() && !info.isSymLink()) {
            files.append(info.fileName() + "/");
            for (const QString& sub : AllFilesBelow(info.filePath()))
                files.append(info.fileName() + "/" + sub);
        } else
            files.append(info.fileName());
    }
    files.sort();
    return files;
}

} // namespace

// --- single entries ----------------------------------------------------------

TEST(ZipFile, AddFileCreatesTheArchiveAndReplacesAnEntryOfTheSameName)
{
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    QBuffer content;
    content.setData("first");
    content.open(QIODevice::ReadOnly);
    content.seek(3); // AddFile rewinds
    // Storing "first" rather than "st" shows that the whole device was read, not just the part
    // after the current position.
    EXPECT_TRUE(TkvZipFile::AddFile(zipName, content, "Head.dat"));
    EXPECT_EQ(NamesIn(zipName), QStringList{"Head.dat"});
    EXPECT_EQ(EntryBytes(zipName, "Head.dat"), QByteArray("first"));

    TStringList lines;
    lines.Add("line 1");
    lines.Add("Straße");
    // The name differs from Head.dat only in case, so it replaces that entry; the listing then
    // shows the new spelling.
    EXPECT_TRUE(TkvZipFile::AddFile(zipName, lines, "head.dat"));
    EXPECT_EQ(NamesIn(zipName), QStringList{"head.dat"});
    // The list's default form: Windows-1252, every line followed by CR LF.
    EXPECT_EQ(EntryBytes(zipName, "HEAD.DAT"), QByteArray("line 1\r\nStra\xDF" "e\r\n"));

    writeAll(dir.file("disk.txt"), "from disk");
    EXPECT_TRUE(TkvZipFile::AddFile(zipName, dir.file("disk.txt"), "sub/disk.txt"));
    // A source file that does not exist makes AddFile return false and leaves the archive as it
    // was, as the next listing shows.
    EXPECT_FALSE(TkvZipFile::AddFile(zipName, dir.file("missing.txt"), "missing.txt"));
    EXPECT_EQ(NamesIn(zipName), QStringList({"head.dat", "sub/disk.txt"}));

    // The external unzip tool checks that the archive is still intact after an entry has been
    // replaced.
    const auto unzip = ziptest::RunTool("unzip", {"-t", zipName});
    EXPECT_EQ(unzip.ExitCode, 0) << unzip.Output.toStdString();
}

TEST(ZipFile, ExtractFileOfMissingAndEmptyEntries)
{
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    // The empty entry lets the test tell an entry that is found but empty apart from one that is
    // not found.
    MakeZip(zipName, {{"empty.dat", QByteArray()}, {"data.dat", "12345"}});

    QBuffer stream;
    stream.setData("old content");
    stream.open(QIODevice::ReadWrite);
    // A missing entry returns false and also empties the stream, so old content cannot pass for
    // extracted data.
    EXPECT_FALSE(TkvZipFile::ExtractFile(zipName, "nothing.dat", stream));
    EXPECT_TRUE(stream.data().isEmpty());
    // The entry is found despite the different case; an empty entry counts as success and leaves
    // the stream empty.
    EXPECT_TRUE(TkvZipFile::ExtractFile(zipName, "EMPTY.DAT", stream));
    EXPECT_TRUE(stream.data().isEmpty());
    EXPECT_TRUE(TkvZipFile::ExtractFile(zipName, "data.dat", stream));
    EXPECT_EQ(stream.data(), QByteArray("12345"));
    // The stream is left at position 0, so the caller can read the extracted data from the start
    // without seeking first.
    EXPECT_EQ(stream.pos(), 0);

    TStringList lines;
    lines.Add("stale");
    // The string list is cleared on a miss as well, so "stale" does not survive.
    EXPECT_FALSE(TkvZipFile::ExtractFile(zipName, "nothing.dat", lines));
    EXPECT_EQ(lines.Count(), 0);

    // An archive file that does not exist throws EZipException here, while RenameFile and
    // FileExistInZip below return false for the same case.
    EXPECT_THROW(TkvZipFile::ExtractFile(dir.file("missing.zip"), "x", stream), EZipException);

    // This TZipFile is never opened, so its mode is zmClosed. The message must name both the
    // method and the condition that failed.
    TZipFile closed;
    try {
        TkvZipFile::ExtractFile(closed, "data.dat", stream);
        ADD_FAILURE() << "no error";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains("TkvZipFile.ExtractFile"));
        EXPECT_TRUE(e.Message().contains("aZipFile.Mode = zmClosed"));
    }
}

TEST(ZipFile, DeleteRenameAndExistence)
{
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    MakeZip(zipName, {{"Head.dat", "h"}, {"Lens.dat", "l"}});

    // Rename onto an existing name (any case) and of a missing name: false, nothing changes.
    const QByteArray before = readAll(zipName);
    // "HEAD.dat" collides with Head.dat when case is ignored, so the rename is refused.
    EXPECT_FALSE(TkvZipFile::RenameFile(zipName, "Lens.dat", "HEAD.dat"));
    EXPECT_FALSE(TkvZipFile::RenameFile(zipName, "missing.dat", "new.dat"));
    EXPECT_FALSE(TkvZipFile::RenameFile(dir.file("missing.zip"), "Lens.dat", "new.dat"));
    // The archive bytes are compared, not just its listing, so that none of the three failed
    // renames rewrote the file.
    EXPECT_EQ(readAll(zipName), before);
    // The source name is matched without regard to case. The new name is stored exactly as given,
    // and the entry keeps its place after Head.dat.
    EXPECT_TRUE(TkvZipFile::RenameFile(zipName, "lens.DAT", "Glas.dat"));
    EXPECT_EQ(NamesIn(zipName), QStringList({"Head.dat", "Glas.dat"}));
    EXPECT_EQ(EntryBytes(zipName, "Glas.dat"), QByteArray("l"));

    EXPECT_TRUE(TkvZipFile::FileExistInZip("HEAD.DAT", zipName));
    EXPECT_FALSE(TkvZipFile::FileExistInZip("Lens.dat", zipName));
    EXPECT_FALSE(TkvZipFile::FileExistInZip("Head.dat", dir.file("missing.zip")));
    QBuffer emptyStream;
    emptyStream.open(QIODevice::ReadWrite);
    // An empty stream is not a readable archive; FileExistInZip reports false instead of throwing.
    EXPECT_FALSE(TkvZipFile::FileExistInZip("Head.dat", emptyStream));

    TZipFile zip;
    zip.Open(zipName, TZipMode::zmReadWrite);
    EXPECT_TRUE(TkvZipFile::DeleteFile(zip, "never.dat")); // absent afterwards
    TStringList errors, processed;
    // Both names are matched without regard to case. The errors list stays empty here, which is
    // why it holds only "x" after the next call.
    EXPECT_TRUE(TkvZipFile::DeleteFiles(zip, {"head.dat", "glas.dat"}, &errors, &processed));
    EXPECT_EQ(processed.Count(), 2);
    EXPECT_FALSE(TkvZipFile::DeleteFile(zip, "never.dat")); // no entries
    // The processed list may be nullptr; names that could not be deleted still go into errors.
    EXPECT_FALSE(TkvZipFile::DeleteFiles(zip, {"x"}, &errors, nullptr));
    EXPECT_EQ(errors.ToQStringList(), QStringList{"x"});
    // An empty list of names counts as success.
    EXPECT_TRUE(TkvZipFile::DeleteFiles(zip, {}));
    zip.Close();
    // The deletions made through the open TZipFile take effect in the file once it is closed.
    EXPECT_TRUE(NamesIn(zipName).isEmpty());
    EXPECT_TRUE(NamesIn(dir.file("missing.zip")).isEmpty());
}

// The archive lives entirely in a QBuffer, exercising the stream overloads without a file on disk.
TEST(ZipFile, StreamArchivesAndTextForms)
{
    QBuffer zipStream;
    zipStream.open(QIODevice::ReadWrite);
    TStringList lines;
    lines.Add("Größe");
    lines.Add("€ 12");
    // A list written as Utf8 gets a UTF-8 byte-order mark, as the check after the first extraction
    // shows.
    EXPECT_TRUE(TkvZipFile::AddFile(zipStream, lines, "utf8.txt", TkvTextEncoding::Utf8));
    // Without an encoding, the list is written as Windows-1252, so the euro sign becomes a single
    // byte.
    EXPECT_TRUE(TkvZipFile::AddFile(zipStream, lines, "ansi.txt"));
    // A single string in Utf16 is written as little-endian bytes with no byte-order mark, unlike
    // the lists above.
    EXPECT_TRUE(TkvZipFile::AddFile(zipStream, QStringLiteral("a\r\nb"), "text.txt",
                                    TkvTextEncoding::Utf16));
    EXPECT_TRUE(TkvZipFile::FileExistInZip("UTF8.TXT", zipStream));

    QBuffer raw;
    raw.open(QIODevice::ReadWrite);
    ASSERT_TRUE(TkvZipFile::ExtractFile(zipStream, "utf8.txt", raw));
    // Every line of a list ends in CR LF, the last one included.
    EXPECT_EQ(raw.data(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Größe\r\n€ 12\r\n").toUtf8());
    ASSERT_TRUE(TkvZipFile::ExtractFile(zipStream, "ansi.txt", raw));
    EXPECT_EQ(raw.data(), QByteArray("Gr\xF6\xDF" "e\r\n\x80 12\r\n"));
    ASSERT_TRUE(TkvZipFile::ExtractFile(zipStream, "text.txt", raw));
    EXPECT_EQ(raw.data(), QByteArray("a\0\r\0\n\0b\0", 8)); // a single text has no mark

    // Without an encoding, a byte-order mark decides; otherwise Windows-1252.
    QString text;
    // Although one entry is UTF-8 with a mark and the other Windows-1252 without one, both decode
    // to the same text.
    for (const char* name : {"utf8.txt", "ansi.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TkvZipFile::ExtractFile(zipStream, name, text));
        EXPECT_EQ(text, QStringLiteral("Größe\r\n€ 12")); // no break after the last line
    }
    // text.txt has no mark, so its encoding has to be passed in; otherwise it would be read as
    // Windows-1252.
    EXPECT_TRUE(TkvZipFile::ExtractFile(zipStream, "text.txt", text, TkvTextEncoding::Utf16));
    EXPECT_EQ(text, QStringLiteral("a\r\nb"));
    // A miss leaves the QString empty, not holding the previous text.
    EXPECT_FALSE(TkvZipFile::ExtractFile(zipStream, "none.txt", text));
    EXPECT_EQ(text, QString());

    // The stream holds a regular archive.
    TZipFile zip;
    // TZipFile itself reads the buffer and lists the entries in the order they were added, which
    // shows the buffer holds an ordinary archive.
    zip.Open(&zipStream, TZipMode::zmRead);
    EXPECT_EQ(zip.FileNames(), QStringList({"utf8.txt", "ansi.txt", "text.txt"}));
    // The TZipFile named open is never opened, so adding text to it throws EkvException.
    TZipFile open;
    EXPECT_THROW(TkvZipFile::AddFile(open, QStringLiteral("x"), "x.txt", TkvTextEncoding::Ansi),
                 EkvException);
}

TEST(ZipFile, StringListsKeepTheirOwnEncoding)
{
    QBuffer zipStream;
    zipStream.open(QIODevice::ReadWrite);
    const QByteArray utf16Be = QByteArray("\xFE\xFF\0G\0\xF6\x03\xA9\0\r\0\n", 12); // "GöΩ"
    // The QBuffer reads the constant array in place; the const_cast is only needed by the
    // constructor, and the buffer is opened read-only.
    QBuffer raw(const_cast<QByteArray*>(&utf16Be));
    raw.open(QIODevice::ReadOnly);
    // Adding a raw stream stores its bytes unchanged, byte-order mark included.
    ASSERT_TRUE(TkvZipFile::AddFile(zipStream, raw, "be.txt"));

    // Without an encoding the mark decides, and the list remembers the encoding.
    TStringList lines;
    ASSERT_TRUE(TkvZipFile::ExtractFile(zipStream, "be.txt", lines));
    EXPECT_EQ(lines.ToQStringList(), QStringList{QStringLiteral("GöΩ")});
    // The mark is recognised on reading, and the list reports Utf16 as its encoding.
    EXPECT_EQ(lines.Encoding(), TkvTextEncoding::Utf16);

    // A list read from UTF-8 is written back as UTF-8 when no encoding is given,
    // so a character outside Windows-1252 survives the round trip.
    TStringList utf8;
    // Loading bytes that begin with a UTF-8 mark sets the list's encoding to Utf8, which AddFile
    // then uses when none is passed.
    utf8.LoadFromBytes(QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ω\r\n").toUtf8());
    ASSERT_TRUE(TkvZipFile::AddFile(zipStream, utf8, "u.txt"));
    TStringList back;
    ASSERT_TRUE(TkvZipFile::ExtractFile(zipStream, "u.txt", back));
    EXPECT_EQ(back.ToQStringList(), QStringList{QStringLiteral("Ω")});
    EXPECT_EQ(back.Encoding(), TkvTextEncoding::Utf8);

    // An explicit encoding wins over the mark-less bytes.
    ASSERT_TRUE(TkvZipFile::AddFile(zipStream, QStringLiteral("Größe"), "plain.txt", TkvTextEncoding::Utf8));
    ASSERT_TRUE(TkvZipFile::ExtractFile(zipStream, "plain.txt", back, TkvTextEncoding::Utf8));
    EXPECT_EQ(back.ToQStringList(), QStringList{QStringLiteral("Größe")});
    // Read again without an encoding, the same UTF-8 bytes are taken as Windows-1252, so each
    // two-byte character turns into two characters.
    ASSERT_TRUE(TkvZipFile::ExtractFile(zipStream, "plain.txt", back));
    EXPECT_EQ(back.ToQStringList(), QStringList{QStringLiteral("GrÃ¶ÃŸe")}); // no mark: Windows-1252
}

TEST(ZipFile, TextFileEntries)
{
    TempDir dir;
    const QString zipName = dir.file("log.zip");
    // The first call creates both the archive and the entry. The second call names the entry in a
    // different case, yet appends to the same one: the checks below find a single entry holding
    // both texts.
    EXPECT_TRUE(TkvZipFile::AddTextToTextFile(zipName, "log.txt", QStringLiteral("erste Zeile")));
    EXPECT_TRUE(TkvZipFile::AddTextToTextFile(zipName, "LOG.TXT", QStringLiteral("zweite Zeile ä")));
    QString text = QStringLiteral("unchanged");
    // Unlike ExtractFile, this leaves the output text untouched when the entry is missing.
    EXPECT_FALSE(TkvZipFile::GetTextFromTextFile(zipName, "other.txt", text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    EXPECT_TRUE(TkvZipFile::GetTextFromTextFile(zipName, "log.txt", text));
    // Each appended text is followed by CR LF, the last one included.
    EXPECT_EQ(text, QStringLiteral("erste Zeile\r\nzweite Zeile ä\r\n"));
    EXPECT_EQ(NamesIn(zipName).size(), 1);
}

// --- sets of files ---------------------------------------------------------

TEST(ZipFile, GetStorePath)
{
    // One row per case: the path mode, the prefix, the source file, the base folder, and the
    // stored name expected.
    struct Case {
        TkvZipFilePathModeStorePath Mode;
        const char* Prefix;
        const char* File;
        const char* Base;
        const char* Expected;
    };
    using M = TkvZipFilePathModeStorePath;
    // In mode no, the folders are dropped and only the file name is kept, plus any prefix.
    // AbsolutePath keeps the whole path without its leading slash or drive, and backslashes become
    // slashes. RelativePath keeps the path below the base; a trailing separator on the base does
    // not change the result, and a prefix written with backslashes is converted without doubling
    // its final separator.
    const Case cases[] = {
        {M::no, "", "/data/in/sub/a.txt", "/data/in", "a.txt"},
        {M::no, "logs", "/data/in/sub/a.txt", "/data/in", "logs/a.txt"},
        {M::AbsolutePath, "", "/data/in/sub/a.txt", "/data/in", "data/in/sub/a.txt"},
        {M::AbsolutePath, "", "C:\\data\\a.txt", "C:\\data", "data/a.txt"},
        {M::RelativePath, "", "/data/in/sub/a.txt", "/data/in", "sub/a.txt"},
        {M::RelativePath, "", "/data/in/sub/a.txt", "/data/in/", "sub/a.txt"},
        {M::RelativePath, "x\\y\\", "/data/in/sub/a.txt", "/data/in", "x/y/sub/a.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File + std::string(" ") + c.Base + " " + c.Prefix);
        const auto options = TkvZipFileStoreOptions::Create(TkvZipOverwriteMode::NoOverwrite, c.Mode,
                                                            QString::fromLatin1(c.Prefix));
        EXPECT_EQ(options.GetStorePath(c.File, c.Base), QString::fromLatin1(c.Expected));
    }
    TkvZipFileStoreOptions cleared = TkvZipFileStoreOptions::Create(
        TkvZipOverwriteMode::OverwriteAllways, M::no, "p");
    // Clear sets all three fields back to the values checked below, whatever Create set before.
    cleared.Clear();
    EXPECT_EQ(cleared.OverwriteMode, TkvZipOverwriteMode::NoOverwrite);
    EXPECT_EQ(cleared.PathMode, M::RelativePath);
    EXPECT_TRUE(cleared.StorePathPrefix.isEmpty());
}

TEST(ZipFile, ProgressHelperAddsUpFilesAndPositionWraps)
{
    std::vector<qint64> done;
    TkvZipFileProgressHelper helper;
    helper.BytesTotal = 300;
    // The callback collects BytesDone and checks that every report carries the total that was set.
    helper.fOnPercentDone = [&](const TkvZipFilePercentDoneData& d) {
        done.push_back(d.BytesDone);
        EXPECT_EQ(d.BytesTotal, 300);
    };
    // Trace: positions are per file, so a reports 0 then 100. When b starts, a's last position of
    // 100 counts as done, giving 100+50=150 and then 100+200=300.
    helper.DoZipProgress("a", 0);
    helper.DoZipProgress("a", 100);
    helper.DoZipProgress("b", 50);
    helper.DoZipProgress("b", 200);
    EXPECT_EQ(done, (std::vector<qint64>{0, 100, 150, 300}));

    // A 32-bit position counter that starts again below its last value.
    helper.DoZipProgress("b", 10);
    // Going from 200 down to 10 in the same file is taken as a wrapped 32-bit counter: 100 for a,
    // plus 2^32, plus 10, which is 4294967406.
    EXPECT_EQ(done.back(), 100 + (qint64(1) << 32) + 10);

    TkvZipFilePercentDoneData data;
    // A zero total yields 0 rather than a division by zero.
    EXPECT_EQ(data.Percent(), 0);
    data.BytesTotal = 3;
    data.BytesDone = 2;
    // Two thirds gives 66, so the percentage is truncated, not rounded.
    EXPECT_EQ(data.Percent(), 66);
}

TEST(ZipFile, AddFilesWithPatternsProgressAndOverwriteModes)
{
    TempDir dir;
    const QString base = dir.file("in");
    QDir().mkpath(base + "/sub/deeper");
    writeAll(base + "/a.txt", QByteArray(1000, 'a'));
    writeAll(base + "/B.TXT", QByteArray(3000, 'b'));
    writeAll(base + "/skip.bak", "x");
    writeAll(base + "/sub/c.txt", QByteArray(500, 'c'));
    writeAll(base + "/sub/deeper/d.txt", "d");
    writeAll(base + "/sub/old.txt", "o");

    TkvZipFile::TFilesRec files;
    // Recursive search with exclusion: skip.bak fails both patterns and old.txt matches old*. Each
    // file appears once although two patterns are given, and B.TXT sorts before a.txt.
    TkvZipFile::FilesFromFilter(base, {"*.txt", "*.TXT"}, files, true, {"old*"});
    EXPECT_EQ(files.BaseDir, base);
    EXPECT_EQ(files.Files, QStringList({base + "/B.TXT", base + "/a.txt", base + "/sub/c.txt",
                                        base + "/sub/deeper/d.txt"}));
    // Without recursion only the three top-level files match *.*. The list is replaced, not
    // appended to.
    TkvZipFile::FilesFromFilter(base, {"*.*"}, files, false);
    EXPECT_EQ(files.Files.size(), 3);

    const QString zipName = dir.file("out/set.zip");
    QDir().mkpath(dir.file("out"));
    std::vector<TkvZipFilePercentDoneData> events;
    TStringList errors, processed;
    const auto options = TkvZipFileStoreOptions::Create(TkvZipOverwriteMode::NoOverwrite,
                                                        TkvZipFilePathModeStorePath::RelativePath, "");
    // The patterns, the exclusion and recursion are passed straight to AddFiles, which collects
    // the files itself and reports progress through the lambda.
    EXPECT_TRUE(TkvZipFile::AddFiles(zipName, base, QStringList{"*.txt"}, QStringList{"old*"}, true,
                                     options, [&](const auto& d) { events.push_back(d); }, &errors,
                                     &processed));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(processed.Count(), 4);
    EXPECT_EQ(NamesIn(zipName), QStringList({"B.TXT", "a.txt", "sub/c.txt", "sub/deeper/d.txt"}));
    EXPECT_EQ(EntryBytes(zipName, "sub/c.txt"), QByteArray(500, 'c'));
    ASSERT_FALSE(events.empty());
    // Progress never goes backwards across files.
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_GE(events[i].BytesDone, events[i - 1].BytesDone);
    // 1000+3000+500+1 = 4501 bytes. old.txt is excluded, so its byte is not part of the total.
    EXPECT_EQ(events.back().BytesTotal, 4501);
    EXPECT_EQ(events.back().BytesDone, 4501);
    EXPECT_EQ(events.back().Percent(), 100);

    // NoOverwrite: the file whose name is stored already fails.
    errors.Clear();
    processed.Clear();
    // The content on disk changes, so a replaced entry would be visible; the entry keeps the 1000
    // bytes of 'a'.
    writeAll(base + "/a.txt", "changed");
    EXPECT_FALSE(TkvZipFile::AddFiles(zipName, TkvZipFile::TFilesRec::Create(base, {base + "/a.txt"}),
                                      options, {}, &errors, &processed));
    // The failure is reported by the full source path, not by the stored name.
    EXPECT_EQ(errors.ToQStringList(), QStringList{base + "/a.txt"});
    EXPECT_EQ(processed.Count(), 0);
    EXPECT_EQ(EntryBytes(zipName, "a.txt"), QByteArray(1000, 'a'));

    // OverwriteIfNewer: only a file later than the entry replaces it.
    TZipFile zip;
    // The entry's stored time is read back so the file's time can be set relative to it.
    zip.Open(zipName, TZipMode::zmRead);
    const QDateTime entryTime = zip.Info(zip.IndexOf("a.txt")).Modified;
    zip.Close();
    auto ifNewer = options;
    ifNewer.OverwriteMode = TkvZipOverwriteMode::OverwriteIfNewer;
    const auto aOnly = TkvZipFile::TFilesRec::Create(base, {base + "/a.txt"});
    // A file one minute older than the entry is not added, and AddFiles returns false.
    SetMTime(base + "/a.txt", entryTime.addSecs(-60));
    EXPECT_FALSE(TkvZipFile::AddFiles(zipName, aOnly, ifNewer));
    EXPECT_EQ(EntryBytes(zipName, "a.txt"), QByteArray(1000, 'a'));
    // One minute newer than the entry, the file replaces it.
    SetMTime(base + "/a.txt", entryTime.addSecs(60));
    EXPECT_TRUE(TkvZipFile::AddFiles(zipName, aOnly, ifNewer));
    EXPECT_EQ(EntryBytes(zipName, "a.txt"), QByteArray("changed"));

    // An empty set leaves a missing archive alone; a folder that cannot hold it gives false.
    EXPECT_TRUE(TkvZipFile::AddFiles(dir.file("none.zip"), TkvZipFile::TFilesRec::Create(base, {}), options));
    EXPECT_FALSE(QFileInfo::exists(dir.file("none.zip")));
    // A folder that does not exist gives false, not an exception.
    EXPECT_FALSE(TkvZipFile::AddFiles(dir.file("no/such/folder.zip"), aOnly, options));

    // Python's testzip returns None when every entry's checksum matches; that maps to exit code 0.
    const auto python = ziptest::RunPython(
        "import zipfile,sys; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)", {zipName});
    EXPECT_EQ(python.ExitCode, 0) << python.Output.toStdString();
}

TEST(ZipFile, AddFileHelperRejectsFilesOutsideTheBaseFolder)
{
    TempDir dir;
    writeAll(dir.file("a.txt"), "a");
    TZipFile zip;
    zip.Open(dir.file("x.zip"), TZipMode::zmWrite);
    const TkvZipFileStoreOptions options;
    // A source file that does not exist gives false. The three cases after it throw: an empty file
    // name, an empty base folder, and a base folder that does not exist.
    EXPECT_FALSE(TkvZipFile::AddFileHelper(zip, dir.file("missing.txt"), dir.path(), options, nullptr));
    EXPECT_THROW(TkvZipFile::AddFileHelper(zip, "", dir.path(), options, nullptr), EkvException);
    EXPECT_THROW(TkvZipFile::AddFileHelper(zip, dir.file("a.txt"), "", options, nullptr), EkvException);
    EXPECT_THROW(TkvZipFile::AddFileHelper(zip, dir.file("a.txt"), dir.file("nodir"), options, nullptr),
                 EkvException);
    QDir().mkpath(dir.file("other"));
    try {
        // a.txt does not lie below the folder named other; the message quotes the failed check.
        TkvZipFile::AddFileHelper(zip, dir.file("a.txt"), dir.file("other"), options, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains("aFileNameFullpath startet nicht mit lBaseDir"));
    }
    // None of the rejected calls left an entry behind.
    EXPECT_EQ(zip.FileCount(), 0);
}

TEST(ZipFile, MoveFilesDeletesExactlyTheAddedFilesAfterWriting)
{
    TempDir dir;
    writeAll(dir.file("one.log"), "1");
    writeAll(dir.file("two.log"), "2");
    const QString zipName = dir.file("arch/logs.zip");
    QDir().mkpath(dir.file("arch"));
    // The archive already holds two.log, so only one.log can be moved under options that do not
    // overwrite.
    MakeZip(zipName, {{"two.log", "old"}});

    TZipFile zip;
    zip.Open(zipName, TZipMode::zmReadWrite);
    TStringList errors, processed;
    // Default options do not replace two.log. MoveFiles returns false because one file failed, and
    // reports each file by its full path.
    EXPECT_FALSE(TkvZipFile::MoveFiles(zip, dir.path(), QStringLiteral("*.log"), false,
                                       TkvZipFileStoreOptions(), {}, &errors, &processed));
    EXPECT_EQ(processed.ToQStringList(), QStringList{dir.file("one.log")});
    EXPECT_EQ(errors.ToQStringList(), QStringList{dir.file("two.log")});
    // one.log is already deleted while the archive is still open, and two.log, which was not
    // added, stays on disk.
    EXPECT_FALSE(QFileInfo::exists(dir.file("one.log")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("two.log")));
    zip.Close();
    // After Close, the new entry holds the moved content and the existing entry keeps its old
    // bytes.
    EXPECT_EQ(EntryBytes(zipName, "one.log"), QByteArray("1"));
    EXPECT_EQ(EntryBytes(zipName, "two.log"), QByteArray("old"));
}

// --- extraction --------------------------------------------------------------

TEST(ZipFile, ExtractFilesWithOverwriteModes)
{
    TempDir dir;
    const QString zipName = dir.file("a.zip");
    // A fixed time lets the test compare file times with the entry exactly.
    const QDateTime entryTime(QDate(2022, 3, 4), QTime(10, 20, 30));
    {
        TZipFile zip;
        zip.Open(zipName, TZipMode::zmWrite);
        // The entry for a folder has a trailing slash and no data.
        zip.Add(QByteArray("new"), "Sub/B.txt", entryTime);
        zip.Add(QByteArray("new"), "a.txt", entryTime);
        zip.Add(QByteArray(), "emptydir/", entryTime);
        zip.Close();
    }
    const QString dest = dir.file("dest");

    TStringList notExtracted, extracted;
    // Requested names are matched without regard to case, and the return value counts the entries
    // written. Extracted names are listed as stored in the archive, not as requested; a name with
    // no entry goes to notExtracted.
    EXPECT_EQ(TkvZipFile::ExtractFiles(zipName, QStringList{"A.TXT", "sub/b.txt", "emptydir/", "missing"},
                                       dest, TkvZipOverwriteMode::NoOverwrite, &notExtracted, &extracted),
              3);
    EXPECT_EQ(extracted.ToQStringList(), QStringList({"a.txt", "emptydir/", "Sub/B.txt"}));
    EXPECT_EQ(notExtracted.ToQStringList(), QStringList{"missing"});
    EXPECT_EQ(readAll(dest + "/Sub/B.txt"), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(dest + "/emptydir").isDir());
    EXPECT_EQ(QFileInfo(dest + "/a.txt").lastModified(), entryTime); // the member's time is kept

    struct Case {
        const char* Name;
        TkvZipOverwriteMode Mode;
        int FileAgeSecs; // the existing file's time relative to the entry's
        bool Extracted;
    };
    // FileAgeSecs places the existing file before or after the entry's time. OverwriteIfNewer
    // extracts only when the entry is the newer of the two.
    const Case cases[] = {
        {"never", TkvZipOverwriteMode::NoOverwrite, -3600, false},
        {"always, file newer", TkvZipOverwriteMode::OverwriteAllways, 3600, true},
        {"if newer, file older", TkvZipOverwriteMode::OverwriteIfNewer, -3600, true},
        {"if newer, file newer", TkvZipOverwriteMode::OverwriteIfNewer, 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        writeAll(dest + "/a.txt", "mine");
        SetMTime(dest + "/a.txt", entryTime.addSecs(c.FileAgeSecs));
        TStringList skipped;
        // A file that is not extracted is counted in the skipped list and makes the return value
        // 0.
        EXPECT_EQ(TkvZipFile::ExtractFiles(zipName, QStringList{"a.txt"}, dest, c.Mode, &skipped),
                  c.Extracted ? 1 : 0);
        EXPECT_EQ(readAll(dest + "/a.txt"), c.Extracted ? QByteArray("new") : QByteArray("mine"));
        EXPECT_EQ(skipped.Count(), c.Extracted ? 0 : 1);
    }

    // All entries.
    const QString all = dir.file("all");
    // This overload extracts every entry; Sub/ is created as a folder for Sub/B.txt even though
    // the archive has no entry for it.
    EXPECT_EQ(TkvZipFile::ExtractFiles(zipName, all, TkvZipOverwriteMode::NoOverwrite), 3);
    EXPECT_EQ(AllFilesBelow(all), QStringList({"Sub/", "Sub/B.txt", "a.txt", "emptydir/"}));
}

TEST(ZipFile, ExtractFilesRefusesNamesOutsideTheTargetFolder)
{
    TempDir dir;
    const QString dest = dir.file("dest");
    const QString outside = dir.file("outside");
    QDir().mkpath(dest);
    QDir().mkpath(outside);
    // The link inside the target points to a folder outside it, so a name through link/ would
    // write outside the target.
    ASSERT_TRUE(QFile::link(outside, dest + "/link"));

    // The names leave the target by a parent step, an absolute path, a leading backslash, a drive
    // letter, or the link, and "." names the target itself.
    const QStringList badNames = {"../evil.txt",  "sub/../../evil.txt", "/tmp/evil.txt",
                                  "\\evil.txt",   "..\\evil.txt",       "C:/evil.txt",
                                  "c:evil.txt",   "link/evil.txt",      "."};
    // Written by Python, which stores the names as given: bad<i>.zip holds
    // "good.txt" and the i-th name.
    const auto made = ziptest::RunPython(
        "import zipfile,sys\n"
        "for i,n in enumerate(sys.argv[2:]):\n"
        "  z=zipfile.ZipFile('%s/bad%d.zip'%(sys.argv[1],i),'w')\n"
        "  z.writestr('good.txt', b'fine')\n"
        "  z.writestr(zipfile.ZipInfo(n), b'evil')\n"
        "  z.close()",
        QStringList{dir.path()} + badNames);
    ASSERT_EQ(made.ExitCode, 0) << made.Output.toStdString();
    for (qsizetype i = 0; i < badNames.size(); ++i) {
        const QString& bad = badNames[i];
        SCOPED_TRACE(bad.toStdString());
        const QString zipName = dir.file(QStringLiteral("bad%1.zip").arg(i));
        try {
            // The whole extraction is refused with an exception naming the bad entry; good.txt,
            // which comes first, is not written either.
            TkvZipFile::ExtractFiles(zipName, dest, TkvZipOverwriteMode::OverwriteAllways);
            ADD_FAILURE() << "no error";
        } catch (const EZipException& e) {
            EXPECT_TRUE(e.Message().contains(bad)) << e.Message().toStdString();
        }
        // Nothing was written, inside or outside.
        EXPECT_EQ(AllFilesBelow(dest), QStringList{"link"});
        EXPECT_TRUE(AllFilesBelow(outside).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dir.file("evil.txt")));
        EXPECT_FALSE(QFileInfo::exists("/tmp/evil.txt"));
    }

    // A name that only looks odd stays inside and is extracted.
    const QString zipName = dir.file("ok.zip");
    // ".." inside a longer name is not a parent step, and the leading "./" does not leave the
    // target, so the file lands at a..b/c.txt.
    MakeZip(zipName, {{"./a..b/c.txt", "ok"}});
    EXPECT_EQ(TkvZipFile::ExtractFiles(zipName, dest, TkvZipOverwriteMode::NoOverwrite), 1);
    EXPECT_EQ(readAll(dest + "/a..b/c.txt"), QByteArray("ok"));
}

TEST(ZipFile, ExtractFilesRefusesConflictsBeforeWritingAnything)
{
    // Each archive starts with a good member, which must not be written
    // either: every member is checked before the first one is.
    TempDir dir;
    // The second entry carries Unix symbolic-link bits in its external attributes, and its data is
    // a link target outside the folder.
    const auto made = ziptest::RunPython(
        "import zipfile,sys\n"
        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
        "z.writestr('good.txt', b'fine')\n"
        "i=zipfile.ZipInfo('link'); i.create_system=3; i.external_attr=0o120777<<16\n"
        "z.writestr(i, b'/etc/passwd')\n"
        "z.close()",
        QStringList{dir.file("symlink.zip")});
    ASSERT_EQ(made.ExitCode, 0) << made.Output.toStdString();
    // Each of the next four archives breaks only because of another entry or an item already on
    // disk: "a" is a file but also the folder of a/b.txt; "d" is needed as a folder before it
    // appears as a file; onDisk is a file on disk; folderOnDisk is a folder on disk.
    MakeZip(dir.file("file-then-folder.zip"), {{"good.txt", "fine"}, {"a", "file"}, {"a/b.txt", "in a folder"}});
    MakeZip(dir.file("folder-then-file.zip"), {{"good.txt", "fine"}, {"d/x.txt", "x"}, {"d", "file"}});
    MakeZip(dir.file("into-a-file.zip"), {{"good.txt", "fine"}, {"onDisk/b.txt", "x"}});
    MakeZip(dir.file("over-a-folder.zip"), {{"good.txt", "fine"}, {"folderOnDisk", "x"}});

    // Named is the entry the message must name, and Says is a fragment of the message text.
    const struct {
        const char* Zip;
        const char* Named; // what the message names
        const char* Says;
    } cases[] = {
        {"symlink.zip", "link", "außerhalb des Zielverzeichnisses"},
        {"file-then-folder.zip", "a/b.txt", "Verzeichnis"},
        {"folder-then-file.zip", "d", "Verzeichnis"},
        {"into-a-file.zip", "onDisk/b.txt", "Verzeichnis"},
        {"over-a-folder.zip", "folderOnDisk", "Verzeichnis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Zip);
        const QString dest = dir.file(QStringLiteral("dest-") + c.Zip);
        // Each target gets its own copy of the folder and the file that two of the archives
        // conflict with.
        QDir().mkpath(dest + "/folderOnDisk");
        writeAll(dest + "/onDisk", "a file");
        try {
            TkvZipFile::ExtractFiles(dir.file(c.Zip), dest, TkvZipOverwriteMode::OverwriteAllways);
            ADD_FAILURE() << "no error";
        } catch (const EZipException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Named))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Says))) << e.Message().toStdString();
        }
        // After every refusal, only the prepared items remain: good.txt was never written.
        EXPECT_EQ(AllFilesBelow(dest), QStringList({"folderOnDisk/", "onDisk"}));
    }
}

// --- log rotation ---------------------------------------------------------

TEST(ZipFile, LogRotateNamesArchivesBySecondAndNeverOverwrites)
{
    TempDir dir;
    const QString log = dir.file("app.log");
    // A fixed time makes the archive name predictable.
    const QDateTime now(QDate(2024, 2, 29), QTime(13, 5, 9));

    writeAll(log, "short");
    QString logFileName = "x";
    // 5 bytes is below the limit of 100, so nothing is rotated, and the output name is cleared
    // rather than left as "x".
    EXPECT_FALSE(TkvZipFile::LogRotate(log, 100, logFileName, true, now));
    EXPECT_TRUE(logFileName.isEmpty());
    // A missing log is not rotated, even with a limit of 0.
    EXPECT_FALSE(TkvZipFile::LogRotate(dir.file("missing.log"), 0, logFileName, true, now));

    writeAll(log, QByteArray(200, 'x'));
    // 200 bytes is over the limit. The archive is named after the log plus the date and time down
    // to the second, and the log itself is removed.
    EXPECT_TRUE(TkvZipFile::LogRotate(log, 100, logFileName, true, now));
    EXPECT_EQ(logFileName, log + ".2024.02.29-13.05.09.zip");
    EXPECT_FALSE(QFileInfo::exists(log));
    // The entry is named by the log's file name only, without its folder.
    EXPECT_EQ(NamesIn(logFileName), QStringList{"app.log"});
    EXPECT_EQ(EntryBytes(logFileName, "app.log"), QByteArray(200, 'x'));

    // The same second again: a new archive, the first one untouched.
    const QByteArray first = readAll(logFileName);
    writeAll(log, QByteArray(300, 'y'));
    // This overload returns the archive's name instead of filling in an argument.
    const QString second = TkvZipFile::LogRotate(log, 100, false, true, now);
    // An archive with this second's name already exists, so "-2" is added rather than overwriting
    // it.
    EXPECT_EQ(second, log + ".2024.02.29-13.05.09-2.zip");
    EXPECT_EQ(readAll(logFileName), first);
    EXPECT_EQ(EntryBytes(second, "app.log"), QByteArray(300, 'y'));
    // An empty name means no archive was written.
    EXPECT_TRUE(TkvZipFile::LogRotate(log, 0, false, true, now).isEmpty()); // nothing to rotate
}
