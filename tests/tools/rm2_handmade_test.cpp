// The hand-made container: every member is there, every line parses and
// formats back, and exactly the malformed diameter line is reported.
#include "rm2_generator/rm2_generator.h"
#include "rm2_reformat.h"

#include "base/string_list.h"
#include "base/zip_archive.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;

namespace {

// The fixture folder holds one file per member; LPL_FIXTURE_DIR is a string macro given at build
// time.
QString Folder()
{
    return QStringLiteral(LPL_FIXTURE_DIR) + QStringLiteral("/rm2/handmade");
}

} // namespace

TEST(Rm2Handmade, TouchesEveryMemberAndReportsOnlyTheMalformedDiameter)
{
    // Reads each file of the folder into lines keyed by its file name.
    const Rm2MemberLines members = Rm2ReadMemberFolder(Folder());
    ASSERT_EQ(members.size(), TRm2MemberCount);
    for (const TRm2Member m : Rm2MembersInFieldOrder())
        EXPECT_FALSE(members.value(Rm2MemberName(m)).isEmpty()) << Rm2MemberName(m).toStdString();

    const QList<Rm2LineIssue> issues = Rm2CheckMemberLines(members);
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].Context.Member, "LensPrice.Dat");
    EXPECT_EQ(issues[0].Context.LineNumber, 5);
    EXPECT_EQ(issues[0].Line.mid(6, 5), "65-5 ");
    EXPECT_TRUE(issues[0].Skipped);

    // Written as the program writes: each line formats back to itself.
    TRm2DataHead head;
    head.LoadFromStrings(members.value("Head.dat"));
    EXPECT_EQ(head.Version, "6.10.3");
    QStringList headAgain;
    head.SaveToStrings(headAgain);
    // The head is compared without regard to order: the same line count, and each written line
    // present in the member.
    EXPECT_EQ(headAgain.size(), members.value("Head.dat").size());
    for (const QString& line : headAgain)
        EXPECT_TRUE(members.value("Head.dat").contains(line)) << line.toStdString();
    const Reformatter again(members, rm2_6_10_3);
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        TRm2Member m = TRm2Member::HeadDat;
        ASSERT_TRUE(Rm2MemberFromName(it.key(), m));
        for (int i = 0; i < it.value().size(); ++i) {
            // The malformed line is left out, as it does not parse into a record that could format
            // back to it.
            if (!(m == TRm2Member::LensPriceDat && i + 1 == 5)) {  // the malformed line
                EXPECT_EQ(again(m, it.value().at(i)), it.value().at(i))
                    << it.key().toStdString() << " line " << i + 1;
            }
        }
        // In the container's order already, so the line numbers stay when it is loaded.
        if (Rm2MemberIsSorted(m)) {
            TStringList kept(true, dupIgnore);
            for (const QString& line : it.value())
                kept.Add(line);
            EXPECT_EQ(kept.ToQStringList(), it.value()) << it.key().toStdString();
        }
    }
}

TEST(Rm2Handmade, ZippedFolderHoldsTheFilesUnchanged)
{
    TempDir dir;
    const QString zipName = dir.file("handmade.zip");
    // A fixed entry time is passed for the archive's entries.
    Rm2ZipMemberFolder(Folder(), zipName, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmRead);
    ASSERT_EQ(zip.FileCount(), TRm2MemberCount);
    // Each zipped entry must be byte for byte the file of the same name.
    for (int i = 0; i < zip.FileCount(); ++i)
        EXPECT_EQ(zip.Read(i), readAll(QDir(Folder()).filePath(zip.FileName(i))))
            << zip.FileName(i).toStdString();
}

TEST(Rm2Handmade, InMemoryMembersWrittenAsAContainer)
{
    TempDir dir;
    Rm2MemberLines members = Rm2ReadMemberFolder(Folder());
    // A name that is no RM2 member is still written, after all the members.
    members.insert("Extra.txt", {"nicht Teil von RM2"});
    const QString zipName = dir.file("again.zip");
    Rm2WriteContainer(members, zipName, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmRead);
    // Head.dat comes first and Extra.txt last, at index TRm2MemberCount.
    ASSERT_EQ(zip.FileCount(), TRm2MemberCount + 1);
    EXPECT_EQ(zip.FileName(0), "Head.dat");
    EXPECT_EQ(zip.FileName(TRm2MemberCount), "Extra.txt");
    // LensPrice.Dat is written as read, malformed line included.
    EXPECT_EQ(zip.Read(zip.IndexOf("LensPrice.Dat")),
              readAll(QDir(Folder()).filePath("LensPrice.Dat")));
}

TEST(Rm2Handmade, MissingFolderIsAnError)
{
    // Reading a folder that does not exist throws EInOutError.
    EXPECT_THROW(Rm2ReadMemberFolder(Folder() + "-missing"), EInOutError);
}
