/*
 * Tests the zip wrapper: the static TkvZip helpers and the TkvZipAb instance built on the same
 * options. The tests cover extraction with path and overwrite modes and masks, and adding by masks
 * and skip lists into files and streams. Text members, explicit open and close, logs, event
 * callbacks and argument checks are covered as well. Archives come from MakeZip "name=content"
 * specs, or directly from TZipFile when a member's time matters. Results are checked through
 * directory listings, member names and the counts the calls return.
 */
#include "services/zip_wrapper.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/zip_archive.h"
#include "services_test_support.h"
#include "support/test_print.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

using namespace servicestest;

namespace {
// Lists only the direct entries of aDir, with folders marked by a trailing "/". System is included
// so that special entries left by an extraction are listed too.
QStringList FilesUnder(const QString& aDir)
{
    QStringList lFiles;
    QDir lDir(aDir);
    for (const QFileInfo& lInfo : lDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        lFiles.append(lInfo.isDir() ? lInfo.fileName() + QLatin1Char('/') : lInfo.fileName());
    return lFiles;
}
} // namespace

TEST(ZipWrapper, FolderEntryAndTwoFilesExtractTwo)
{
    testsupport::TempDir lTemp;
    const QString lZip = lTemp.file(QStringLiteral("a.zip"));
    ASSERT_TRUE(MakeZip(lZip, {QStringLiteral("sub/"), QStringLiteral("sub/one.txt=1"),
                               QStringLiteral("two.txt=2")}));
    // The "sub/" folder entry is not counted, so three members extract as two files and the folder
    // is created on the way.
    EXPECT_EQ(TkvZip::ExtractAllFiles(lZip, lTemp.file(QStringLiteral("out"))), 2);
    EXPECT_EQ(ReadFile(lTemp.file(QStringLiteral("out/sub/one.txt"))), QByteArray("1"));
    EXPECT_EQ(ReadFile(lTemp.file(QStringLiteral("out/two.txt"))), QByteArray("2"));

    // Without paths both land in the folder itself; masks pick members.
    TkvZipAb lAb;
    lAb.SetZipFileName(lZip);
    lAb.SetExtractModes(TkvZipExtractOverwriteMode::Always, TkvZipExtractPathMode::NoPath);
    // Masks match the member's file name without its path, so "one.*" picks "sub/one.txt", and
    // NoPath writes it straight into "flat".
    EXPECT_EQ(lAb.ExtractFiles({QStringLiteral("one.*")}, {}, lTemp.file(QStringLiteral("flat"))), 1);
    EXPECT_EQ(FilesUnder(lTemp.file(QStringLiteral("flat"))), QStringList{QStringLiteral("one.txt")});
}

TEST(ZipWrapper, NestedOpenAndUnbalancedClose)
{
    testsupport::TempDir lTemp;
    TkvZipAb lAb;
    // With neither a file name nor a stream set there is no archive to open, so OpenArchive
    // throws.
    EXPECT_THROW(lAb.OpenArchive(), EkvException); // neither name nor stream
    lAb.SetZipFileName(lTemp.file(QStringLiteral("n.zip")));
    // While the archive stays open, each StringsToTextfile call adds to the same archive, which is
    // why Count sees both members after the close.
    lAb.OpenArchive();
    lAb.StringsToTextfile(QStringLiteral("a.txt"), {QStringLiteral("x")});
    lAb.StringsToTextfile(QStringLiteral("b.txt"), {QStringLiteral("y")});
    EXPECT_TRUE(lAb.ArchiveIsOpen());
    lAb.CloseArchive();
    EXPECT_FALSE(lAb.ArchiveIsOpen());
    EXPECT_EQ(lAb.Count(), 2);
    try {
        // A second close without an open throws, and the archive stays closed.
        lAb.CloseArchive();
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Archiv bereits geschlossen")));
    }
    EXPECT_FALSE(lAb.ArchiveIsOpen());
}

TEST(ZipWrapper, OverwriteModes)
{
    testsupport::TempDir lTemp;
    const QString lZip = lTemp.file(QStringLiteral("m.zip"));
    {
        TZipFile lFile;
        // The member is dated ten days back, so the target ages of 1 and 20 days fall on either
        // side of it for IfNewer.
        lFile.Open(lZip, TZipMode::zmWrite);
        lFile.Add(QByteArray("member"), QStringLiteral("f.txt"),
                  QDateTime::currentDateTime().addDays(-10));
        lFile.Close();
    }
    const QString lOut = lTemp.file(QStringLiteral("out"));
    const QString lTarget = lTemp.file(QStringLiteral("out/f.txt"));
    struct Case {
        TkvZipExtractOverwriteMode Mode;
        int TargetAgeDays; // target's age; -1: no target
        int Extracted;
    } const lCases[] = {
        {TkvZipExtractOverwriteMode::Never, 1, 0},
        {TkvZipExtractOverwriteMode::Never, -1, 1},
        {TkvZipExtractOverwriteMode::Always, 1, 1},
        {TkvZipExtractOverwriteMode::IfNewer, 1, 0},  // target newer than the member
        {TkvZipExtractOverwriteMode::IfNewer, 20, 1}, // target older
    };
    for (const Case& lCase : lCases) {
        // Cleared for each case, so the "no target" row really starts with nothing on disk.
        QDir(lOut).removeRecursively();
        if (lCase.TargetAgeDays >= 0) {
            WriteFile(lTarget, "target");
            QFile lFile(lTarget);
            // The file is opened before setFileTime is called, because QFile sets times only on an
            // open file.
            lFile.open(QIODevice::ReadWrite);
            lFile.setFileTime(QDateTime::currentDateTime().addDays(-lCase.TargetAgeDays),
                              QFileDevice::FileModificationTime);
        }
        TkvZipAb lAb;
        lAb.SetZipFileName(lZip);
        lAb.SetExtractModes(lCase.Mode, TkvZipExtractPathMode::RestorePath);
        EXPECT_EQ(lAb.ExtractAllFiles(lOut), lCase.Extracted) << int(lCase.Mode) << " " << lCase.TargetAgeDays;
        // The target's content shows whether it was overwritten. In the "no target" row the member
        // is extracted, so it reads "member".
        EXPECT_EQ(ReadFile(lTarget), lCase.Extracted ? QByteArray("member") : QByteArray("target"));
    }
}

TEST(ZipWrapper, TextFilesAndEmptyStream)
{
    QByteArray lBytes;
    QBuffer lStream(&lBytes);
    lStream.open(QIODevice::ReadWrite);
    QStringList lLines{QStringLiteral("stale")};
    // A stream with no archive in it gives an empty list instead of throwing, and the stale line
    // is cleared.
    TkvZip::TextfileToStrings(lStream, QString(), lLines);
    EXPECT_TRUE(lLines.isEmpty());

    testsupport::TempDir lTemp;
    const QString lZip = lTemp.file(QStringLiteral("t.zip"));
    TkvZip::StringsToTextfile(lZip, QStringLiteral("t.txt"),
                              {QStringLiteral("eins"), QStringLiteral("zwei ä")});
    // Lines are joined with CRLF and no line break follows the last one.
    EXPECT_EQ(TkvZip::TextfileToString(lZip, QStringLiteral("t.txt")), QStringLiteral("eins\r\nzwei ä"));
    TkvZip::TextfileToStrings(lZip, QStringLiteral("missing.txt"), lLines);
    EXPECT_TRUE(lLines.isEmpty());
}

// Hostile archives write nothing outside the destination, and members that
// do not match the masks are not written at all.
TEST(ZipWrapper, HostileMembersAreRefused)
{
    testsupport::TempDir lTemp;
    const QString lZip = lTemp.file(QStringLiteral("evil.zip"));
    // Seven members. Four have names that escape the folder or carry a drive or backslash, one is
    // the "@link:" entry matched by the "link" mask, one is good and one matches no mask.
    ASSERT_TRUE(MakeZip(lZip, {QStringLiteral("../escaped.txt=x"), QStringLiteral("/tmp/abs.txt=x"),
                               QStringLiteral("a\\b.txt=x"), QStringLiteral("C:/drive.txt=x"),
                               QStringLiteral("@link:link=/etc"), QStringLiteral("good.txt=ok"),
                               QStringLiteral("other.dat=x")}));
    // The destination sits one level down in "box", so an escape by "../" would show up as an
    // extra entry in "box".
    const QString lOut = lTemp.file(QStringLiteral("box/out"));
    QDir().mkpath(lOut);
    QByteArray lBytes = ReadFile(lZip);
    QBuffer lStream(&lBytes);
    lStream.open(QIODevice::ReadWrite);
    QStringList lErrors;
    // Five refused members are reported in lErrors. other.dat misses the masks and is skipped
    // without an error, and good.txt is the one file counted.
    const int lCount = TkvZip::ExtractFiles(lStream, {QStringLiteral("*.txt"), QStringLiteral("link")},
                                            {}, lOut, TkvZipExtractOverwriteMode::Always,
                                            TkvZipExtractPathMode::RestorePath, &lErrors);
    EXPECT_EQ(lCount, 1);
    EXPECT_EQ(lErrors.size(), 5) << lErrors.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(FilesUnder(lOut), QStringList{QStringLiteral("good.txt")});
    EXPECT_EQ(FilesUnder(lTemp.file(QStringLiteral("box"))), QStringList{QStringLiteral("out/")});
    // An "/tmp/abs.txt" that existed before only fails the check if it holds the member's content.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/abs.txt")) && ReadFile(QStringLiteral("/tmp/abs.txt")) == "x");

    // A link already inside the destination does not lead the write outside.
    const QString lOut2 = lTemp.file(QStringLiteral("box2"));
    QDir().mkpath(lOut2);
    QDir().mkpath(lTemp.file(QStringLiteral("outside")));
    // "box2/sub" is a symlink to "outside", so writing "sub/x.txt" would land outside; the
    // extraction writes nothing and returns 0.
    QFile::link(lTemp.file(QStringLiteral("outside")), lTemp.file(QStringLiteral("box2/sub")));
    const QString lZip2 = lTemp.file(QStringLiteral("through.zip"));
    ASSERT_TRUE(MakeZip(lZip2, {QStringLiteral("sub/x.txt=x")}));
    EXPECT_EQ(TkvZip::ExtractAllFiles(lZip2, lOut2), 0);
    EXPECT_TRUE(FilesUnder(lTemp.file(QStringLiteral("outside"))).isEmpty());
}

namespace {
// base/a.txt, base/b.dat, base/sub/c.txt
QString MakeAddFolder(const testsupport::TempDir& aTemp)
{
    const QString lBase = aTemp.file(QStringLiteral("base"));
    WriteFile(lBase + QStringLiteral("/a.txt"), "a");
    WriteFile(lBase + QStringLiteral("/b.dat"), "b");
    WriteFile(lBase + QStringLiteral("/sub/c.txt"), "c");
    return lBase;
}

// Member order in the archive is not relied on, so names are sorted before comparing.
QStringList SortedNames(TkvZipAb& aZip)
{
    QStringList lNames;
    aZip.FilenamesToStrings(lNames);
    lNames.sort();
    return lNames;
}

QStringList NamesInFile(const QString& aZip)
{
    TkvZipAb lAb;
    lAb.SetZipFileName(aZip);
    return SortedNames(lAb);
}

QStringList NamesInStream(QIODevice& aStream)
{
    TkvZipAb lAb;
    // The same buffer that AddFiles wrote is read back through a fresh instance.
    lAb.SetZipStream(&aStream);
    return SortedNames(lAb);
}
} // namespace

// Every form of TkvZip.AddFiles: into a file by list or array, into a
// stream by arrays (with and without path mode) or by a parameter record.
TEST(ZipWrapper, AddFilesInEveryForm)
{
    testsupport::TempDir lTemp;
    const QString lBase = MakeAddFolder(lTemp);

    // File + array: paths stored, the folder searched.
    const QString lArray = lTemp.file(QStringLiteral("array.zip"));
    // With paths stored the base folder is searched into subfolders: "*.txt" finds "a.txt" and
    // "sub/c.txt".
    EXPECT_EQ(TkvZip::AddFiles(lArray, QStringList{QStringLiteral("*.txt")}, {}, lBase), 2);
    EXPECT_EQ(NamesInFile(lArray), (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub/c.txt")}));

    // File + list, with a skip list; without paths only the folder itself.
    const TStringList lMasks(QStringList{QStringLiteral("*.txt"), QStringLiteral("*.dat")});
    const TStringList lSkip(QStringList{QStringLiteral("b.*")});
    const QString lList = lTemp.file(QStringLiteral("list.zip"));
    // The skip mask "b.*" removes "b.dat", which leaves the two ".txt" files of the array case.
    EXPECT_EQ(TkvZip::AddFiles(lList, &lMasks, &lSkip, lBase), 2);
    EXPECT_EQ(NamesInFile(lList), (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub/c.txt")}));
    const QString lFlat = lTemp.file(QStringLiteral("flat.zip"));
    // NoPath searches only the base folder itself, so "sub/c.txt" is missed and "b.dat" is taken.
    EXPECT_EQ(TkvZip::AddFiles(lFlat, &lMasks, nullptr, lBase, TkvZipAddFilesPathMode::NoPath), 2);
    EXPECT_EQ(NamesInFile(lFlat), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.dat")}));
    try {
        // A null mask list throws EkvArgumentNilException. Its message names TkvZipAb.AddFiles and
        // the parameter, even though the call goes through TkvZip.
        TkvZip::AddFiles(lList, static_cast<const TStringList*>(nullptr), nullptr, lBase);
        FAIL() << "nil mask list accepted";
    } catch (const EkvArgumentNilException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TkvZipAb.AddFiles"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("aFilenamesToAdd = NIL"))) << e.Message().toStdString();
    }

    // Stream + arrays: an empty stream starts a new archive; paths stored
    // unless the mode says otherwise.
    QByteArray lBytes;
    QBuffer lStream(&lBytes);
    lStream.open(QIODevice::ReadWrite);
    // "*.*" would take all three files; the skip "*.dat" leaves two.
    EXPECT_EQ(TkvZip::AddFiles(lStream, {QStringLiteral("*.*")}, {QStringLiteral("*.dat")}, lBase), 2);
    EXPECT_EQ(NamesInStream(lStream), (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub/c.txt")}));
    QByteArray lFlatBytes;
    QBuffer lFlatStream(&lFlatBytes);
    lFlatStream.open(QIODevice::ReadWrite);
    // NoPath together with "*.txt" leaves only "a.txt" in the base folder, so the count is 1.
    EXPECT_EQ(TkvZip::AddFiles(lFlatStream, {QStringLiteral("*.txt")}, {}, lBase,
                               TkvZipAddFilesPathMode::NoPath),
              1);
    EXPECT_EQ(NamesInStream(lFlatStream), QStringList{QStringLiteral("a.txt")});

    // Stream + parameter record: its events are told.
    TkvZipAddFileParams lParams;
    lParams.FilenamesToAdd = {QStringLiteral("*.txt")};
    lParams.BaseDir = lBase;
    QStringList lEnded;
    int lLastTotal = -1;
    int lFilePercents = 0;
    lParams.ZipFileActionEnd = [&lEnded](QObject*, const QString& aName) { lEnded.append(aName); };
    lParams.ZipTotalPercentDone = [&lLastTotal](QObject*, int aPercent) { lLastTotal = aPercent; };
    lParams.ZipFilePercentDone = [&lFilePercents](QObject*, const QString&, int) { ++lFilePercents; };
    QByteArray lParamBytes;
    QBuffer lParamStream(&lParamBytes);
    lParamStream.open(QIODevice::ReadWrite);
    EXPECT_EQ(TkvZip::AddFiles(lParamStream, lParams), 2);
    lEnded.sort();
    EXPECT_EQ(lEnded, (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub/c.txt")}));
    // The last total percent reported is 100, and at least one file percent arrives for each file
    // added.
    EXPECT_EQ(lLastTotal, 100);
    EXPECT_GE(lFilePercents, 2);
    // Clear restores the defaults: no masks, StorePath and no callbacks.
    lParams.Clear();
    EXPECT_TRUE(lParams.FilenamesToAdd.isEmpty());
    EXPECT_EQ(lParams.AddFilesPathMode, TkvZipAddFilesPathMode::StorePath);
    EXPECT_FALSE(lParams.ZipFileActionEnd);

    // The instance's text form: masks separated by ";".
    TkvZipAb lAb;
    lAb.SetZipFileName(lTemp.file(QStringLiteral("text.zip")));
    lAb.SetAddFilesPathMode(TkvZipAddFilesPathMode::StorePath);
    // The skip "c.*" matches "sub/c.txt" by file name alone, so only "a.txt" and "b.dat" are
    // stored.
    EXPECT_EQ(lAb.AddFiles(QStringLiteral("*.txt;*.dat"), QStringLiteral("c.*"), lBase), 2);
    EXPECT_EQ(SortedNames(lAb), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.dat")}));
    // 7 is no TkvZipAddFilesPathMode value, so AddFiles rejects it with an exception.
    lAb.SetAddFilesPathMode(static_cast<TkvZipAddFilesPathMode>(7));
    try {
        lAb.AddFiles(QStringList{QStringLiteral("*.txt")}, {}, lBase);
        FAIL() << "path mode 7 accepted";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Ungültiger Wert für AddFilesPathMode")))
            << e.Message().toStdString();
    }
}

TEST(ZipWrapper, LogsAndSingleMembers)
{
    testsupport::TempDir lTemp;
    const QString lBase = MakeAddFolder(lTemp);

    // AddFilesLog: the log of the add, the save's end events included.
    const QString lZip = lTemp.file(QStringLiteral("log.zip"));
    QStringList lLog{QStringLiteral("stale")};
    // The log list is replaced, not appended to: its first entry is the indented confirm event,
    // not "stale".
    EXPECT_EQ(TkvZip::AddFilesLog(lZip, {QStringLiteral("a.*")}, {}, lBase, lLog), 1);
    EXPECT_EQ(lLog.first(), QStringLiteral("     AbbreviaConfirmProcessItemEvent - Add - a.txt"));
    EXPECT_TRUE(lLog.contains(QStringLiteral("DoTotalPercentDone 100"))) << lLog.join(u'|').toStdString();
    EXPECT_EQ(lLog.last(), QStringLiteral("DoFileActionEnd a.txt"));
    EXPECT_EQ(TkvZip::TextfileToString(lZip, QStringLiteral("a.txt")), QStringLiteral("a"));

    // AddFile into a file from a stream stores no path.
    QByteArray lMember("from a stream");
    QBuffer lMemberStream(&lMember);
    lMemberStream.open(QIODevice::ReadOnly);
    // Only the file name of "folder/s.txt" is stored. The member joins the existing archive, and
    // "a.txt" stays beside it.
    EXPECT_TRUE(TkvZip::AddFile(lZip, lMemberStream, QStringLiteral("folder/s.txt")));
    EXPECT_EQ(NamesInFile(lZip), (QStringList{QStringLiteral("a.txt"), QStringLiteral("s.txt")}));
    EXPECT_EQ(TkvZip::TextfileToString(lZip, QStringLiteral("s.txt")), QStringLiteral("from a stream"));

    // ExtractFilesLog and the list form of ExtractFiles.
    QStringList lExtractLog;
    EXPECT_EQ(TkvZip::ExtractFilesLog(lZip, {QStringLiteral("s.txt")}, lTemp.file(QStringLiteral("out")),
                                      lExtractLog),
              1);
    EXPECT_EQ(lExtractLog.first(), QStringLiteral("     AbbreviaConfirmProcessItemEvent - Extract - s.txt"));
    // The log names the target by its resolved path, so the expectation resolves the temp path the
    // same way.
    EXPECT_TRUE(lExtractLog.contains(QStringLiteral("DoFileActionBegin ")
                                     + QFileInfo(lTemp.file(QStringLiteral("out/s.txt"))).canonicalFilePath()))
        << lExtractLog.join(u'|').toStdString();
    const TStringList lMasks(QStringList{QStringLiteral("a.*")});
    EXPECT_EQ(TkvZip::ExtractFiles(lZip, &lMasks, lTemp.file(QStringLiteral("list"))), 1);
    EXPECT_EQ(ReadFile(lTemp.file(QStringLiteral("list/a.txt"))), QByteArray("a"));
    try {
        // The list form of ExtractFiles rejects a null list the same way AddFiles does, naming
        // TkvZipAb.ExtractFiles and its parameter.
        TkvZip::ExtractFiles(lZip, static_cast<const TStringList*>(nullptr), lTemp.file(QStringLiteral("list")));
        FAIL() << "nil mask list accepted";
    } catch (const EkvArgumentNilException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TkvZipAb.ExtractFiles"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("aFilenamesToExtract = NIL"))) << e.Message().toStdString();
    }
}
