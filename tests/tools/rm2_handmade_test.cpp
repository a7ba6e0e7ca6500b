// The hand-made container: every member is there, every line parses and
// formats back, and exactly the malformed diameter line is reported.
#include "rm2_generator/rm2_generator.h"

#include "base/zip_archive.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;

namespace {

QString Folder()
{
    return QStringLiteral(LPL_FIXTURE_DIR) + QStringLiteral("/rm2/handmade");
}

} // namespace

TEST(Rm2Handmade, TouchesEveryMemberAndReportsOnlyTheMalformedDiameter)
{
    const Rm2MemberLines members = Rm2ReadMemberFolder(Folder());
    ASSERT_EQ(members.size(), TRm2MemberCount);
    for (const TRm2Member m : Rm2MembersInFieldOrder())
        EXPECT_FALSE(members.value(Rm2MemberName(m)).isEmpty()) << Rm2MemberName(m).toStdString();

    const QList<TRm2LineIssue> issues = Rm2CheckMemberLines(members);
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
    EXPECT_EQ(headAgain.size(), members.value("Head.dat").size());
    for (const QString& line : headAgain)
        EXPECT_TRUE(members.value("Head.dat").contains(line)) << line.toStdString();
    for (const QString& line : members.value("LensType.Dat")) {
        TRm2DataLensType t;
        t.SetFromLine(line);
        EXPECT_EQ(vynxRm2LensTypeLine(rm2_6_10_3, t), line);
    }
    for (const QString& line : members.value("LensRange.Dat")) {
        TRm2DataLensRange r;
        r.SetFromLine(line);
        EXPECT_EQ(vynxRm2LensRangeLine(rm2_6_10_3, r), line);
    }
    const QStringList prices = members.value("LensPrice.Dat");
    for (int i = 0; i < prices.size(); ++i) {
        if (i == 4)
            continue;  // the malformed line
        TRm2DataLensPrice p;
        p.SetFromLine(prices[i], head.PriceFieldDecimals, head.FileVersionNumber());
        EXPECT_EQ(vynxRm2LensPriceLine(rm2_6_10_3, p, head.PreisfelderInUse(), head.PriceFieldDecimals),
                  prices[i]);
    }
    for (const QString& line : members.value("Options.Dat")) {
        TRm2DataOptions o;
        o.SetFromLine(line);
        EXPECT_EQ(vynxRm2OptionsLine(rm2_6_10_3, o), line);
    }
    for (const QString& line : members.value("OptionsPrice.Dat")) {
        TRm2DataoptionsPrice p;
        p.SetFromLine(line, head.PriceFieldDecimals);
        EXPECT_EQ(vynxRm2OptionsPriceLine(rm2_6_10_3, p, head.PreisfelderInUse(), head.PriceFieldDecimals),
                  line);
    }
    for (const QString& line : members.value("LensGeo.Dat")) {
        TRm2DataLensGeo g;
        g.SetFromLine(line);
        EXPECT_EQ(vynxRm2LensGeoLine(rm2_6_10_3, g.EDVCode == "GK1600" ? emGleitsicht : emEinstaerken, g),
                  line);
    }
    for (const QString& line : members.value("CodeSubstitution.Dat")) {
        TRm2DataCodeSubst s;
        s.SetFromLine(line);
        EXPECT_EQ(Rm2FormatFields(s, TRm2DataCodeSubst::Layout(), {rm2_6_10_3}), line);
    }
}

TEST(Rm2Handmade, ZippedFolderHoldsTheFilesUnchanged)
{
    TempDir dir;
    const QString zipName = dir.file("handmade.zip");
    Rm2ZipMemberFolder(Folder(), zipName, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmRead);
    ASSERT_EQ(zip.FileCount(), TRm2MemberCount);
    for (int i = 0; i < zip.FileCount(); ++i)
        EXPECT_EQ(zip.Read(i), readAll(QDir(Folder()).filePath(zip.FileName(i))))
            << zip.FileName(i).toStdString();
}

TEST(Rm2Handmade, InMemoryMembersWrittenAsAContainer)
{
    TempDir dir;
    Rm2MemberLines members = Rm2ReadMemberFolder(Folder());
    members.insert("Extra.txt", {"nicht Teil von RM2"});
    const QString zipName = dir.file("again.zip");
    Rm2WriteContainer(members, zipName, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    TZipFile zip;
    zip.Open(zipName, TZipMode::zmRead);
    ASSERT_EQ(zip.FileCount(), TRm2MemberCount + 1);
    EXPECT_EQ(zip.FileName(0), "Head.dat");
    EXPECT_EQ(zip.FileName(TRm2MemberCount), "Extra.txt");
    EXPECT_EQ(zip.Read(zip.IndexOf("LensPrice.Dat")),
              readAll(QDir(Folder()).filePath("LensPrice.Dat")));
}

TEST(Rm2Handmade, MissingFolderIsAnError)
{
    EXPECT_THROW(Rm2ReadMemberFolder(Folder() + "-missing"), EInOutError);
}
