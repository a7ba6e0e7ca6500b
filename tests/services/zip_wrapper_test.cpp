#include "services/zip_wrapper.h"

#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "services_test_support.h"
#include "support/test_print.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

using namespace servicestest;

namespace {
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
    EXPECT_EQ(TkvZip::ExtractAllFiles(lZip, lTemp.file(QStringLiteral("out"))), 2);
    EXPECT_EQ(ReadFile(lTemp.file(QStringLiteral("out/sub/one.txt"))), QByteArray("1"));
    EXPECT_EQ(ReadFile(lTemp.file(QStringLiteral("out/two.txt"))), QByteArray("2"));

    // Without paths both land in the folder itself; masks pick members.
    TkvZipAb lAb;
    lAb.SetZipFileName(lZip);
    lAb.SetExtractModes(TkvZipExtractOverwriteMode::Always, TkvZipExtractPathMode::NoPath);
    EXPECT_EQ(lAb.ExtractFiles({QStringLiteral("one.*")}, {}, lTemp.file(QStringLiteral("flat"))), 1);
    EXPECT_EQ(FilesUnder(lTemp.file(QStringLiteral("flat"))), QStringList{QStringLiteral("one.txt")});
}

TEST(ZipWrapper, NestedOpenAndUnbalancedClose)
{
    testsupport::TempDir lTemp;
    TkvZipAb lAb;
    EXPECT_THROW(lAb.OpenArchive(), EkvException); // neither name nor stream
    lAb.SetZipFileName(lTemp.file(QStringLiteral("n.zip")));
    lAb.OpenArchive();
    lAb.StringsToTextfile(QStringLiteral("a.txt"), {QStringLiteral("x")});
    lAb.StringsToTextfile(QStringLiteral("b.txt"), {QStringLiteral("y")});
    EXPECT_TRUE(lAb.ArchiveIsOpen());
    lAb.CloseArchive();
    EXPECT_FALSE(lAb.ArchiveIsOpen());
    EXPECT_EQ(lAb.Count(), 2);
    try {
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
        QDir(lOut).removeRecursively();
        if (lCase.TargetAgeDays >= 0) {
            WriteFile(lTarget, "target");
            QFile lFile(lTarget);
            lFile.open(QIODevice::ReadWrite);
            lFile.setFileTime(QDateTime::currentDateTime().addDays(-lCase.TargetAgeDays),
                              QFileDevice::FileModificationTime);
        }
        TkvZipAb lAb;
        lAb.SetZipFileName(lZip);
        lAb.SetExtractModes(lCase.Mode, TkvZipExtractPathMode::RestorePath);
        EXPECT_EQ(lAb.ExtractAllFiles(lOut), lCase.Extracted) << int(lCase.Mode) << " " << lCase.TargetAgeDays;
        EXPECT_EQ(ReadFile(lTarget), lCase.Extracted ? QByteArray("member") : QByteArray("target"));
    }
}

TEST(ZipWrapper, TextFilesAndEmptyStream)
{
    QByteArray lBytes;
    QBuffer lStream(&lBytes);
    lStream.open(QIODevice::ReadWrite);
    QStringList lLines{QStringLiteral("stale")};
    TkvZip::TextfileToStrings(lStream, QString(), lLines);
    EXPECT_TRUE(lLines.isEmpty());

    testsupport::TempDir lTemp;
    const QString lZip = lTemp.file(QStringLiteral("t.zip"));
    TkvZip::StringsToTextfile(lZip, QStringLiteral("t.txt"),
                              {QStringLiteral("eins"), QStringLiteral("zwei ä")});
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
    ASSERT_TRUE(MakeZip(lZip, {QStringLiteral("../escaped.txt=x"), QStringLiteral("/tmp/abs.txt=x"),
                               QStringLiteral("a\\b.txt=x"), QStringLiteral("C:/drive.txt=x"),
                               QStringLiteral("@link:link=/etc"), QStringLiteral("good.txt=ok"),
                               QStringLiteral("other.dat=x")}));
    const QString lOut = lTemp.file(QStringLiteral("box/out"));
    QDir().mkpath(lOut);
    QByteArray lBytes = ReadFile(lZip);
    QBuffer lStream(&lBytes);
    lStream.open(QIODevice::ReadWrite);
    QStringList lErrors;
    const int lCount = TkvZip::ExtractFiles(lStream, {QStringLiteral("*.txt"), QStringLiteral("link")},
                                            {}, lOut, TkvZipExtractOverwriteMode::Always,
                                            TkvZipExtractPathMode::RestorePath, &lErrors);
    EXPECT_EQ(lCount, 1);
    EXPECT_EQ(lErrors.size(), 5) << lErrors.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(FilesUnder(lOut), QStringList{QStringLiteral("good.txt")});
    EXPECT_EQ(FilesUnder(lTemp.file(QStringLiteral("box"))), QStringList{QStringLiteral("out/")});
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/abs.txt")) && ReadFile(QStringLiteral("/tmp/abs.txt")) == "x");

    // A link already inside the destination does not lead the write outside.
    const QString lOut2 = lTemp.file(QStringLiteral("box2"));
    QDir().mkpath(lOut2);
    QDir().mkpath(lTemp.file(QStringLiteral("outside")));
    QFile::link(lTemp.file(QStringLiteral("outside")), lTemp.file(QStringLiteral("box2/sub")));
    const QString lZip2 = lTemp.file(QStringLiteral("through.zip"));
    ASSERT_TRUE(MakeZip(lZip2, {QStringLiteral("sub/x.txt=x")}));
    EXPECT_EQ(TkvZip::ExtractAllFiles(lZip2, lOut2), 0);
    EXPECT_TRUE(FilesUnder(lTemp.file(QStringLiteral("outside"))).isEmpty());
}
