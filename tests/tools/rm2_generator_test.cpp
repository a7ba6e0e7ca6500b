// Generated RM2 containers: every member of every version parses cleanly and
// formats back to the same line, is kept in the container's order, says what
// the record says; the same seed gives the same bytes.
#include "rm2_generator/rm2_generator.h"
#include "rm2_reformat.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/zip_archive.h"
#include "support/test_support.h"

#include <QHash>
#include <gtest/gtest.h>

#include <cmath>

using testsupport::readAll;
using testsupport::TempDir;

namespace {

// Gives a small record: 60 lenses, 25 coatings, 40 colours and 120 combination rules.
// FileSaysWhatTheRecordSays relies on the rule and colour counts. The seed defaults to 11.
Rm2GeneratorOptions SmallOptions(TVyn6Rm2Version aVersion, quint64 aSeed = 11)
{
    Rm2GeneratorOptions o;
    o.Lenses = 60;
    o.Coatings = 25;
    o.Colours = 40;
    o.CombinationRules = 120;
    o.Version = aVersion;
    o.Seed = aSeed;
    return o;
}

// An unknown name adds a non-fatal failure and returns HeadDat, so the calling loop goes on.
TRm2Member MemberOf(const QString& aName)
{
    TRm2Member m = TRm2Member::HeadDat;
    EXPECT_TRUE(Rm2MemberFromName(aName, m)) << aName.toStdString();
    return m;
}

} // namespace

// Each TEST_P below runs once per version given to INSTANTIATE_TEST_SUITE_P.
class Rm2GeneratorVersions : public ::testing::TestWithParam<TVyn6Rm2Version> {};

TEST_P(Rm2GeneratorVersions, MembersParseCleanlyAndFormatBackToTheSameLines)
{
    const TVyn6Rm2Version version = GetParam();
    const Rm2GeneratedRecord record = Rm2GenerateRecord(SmallOptions(version));
    const Rm2MemberLines members = Rm2MemberTexts(record);

    // The text map must hold exactly one entry per member, and each member in field order must be
    // among its keys.
    ASSERT_EQ(members.size(), TRm2MemberCount);
    for (const TRm2Member m : Rm2MembersInFieldOrder())
        ASSERT_TRUE(members.contains(Rm2MemberName(m))) << Rm2MemberName(m).toStdString();

    // Each issue the line checker reports becomes its own failure with its message, so all of them
    // show in one run.
    const QList<Rm2LineIssue> issues = Rm2CheckMemberLines(members);
    for (const Rm2LineIssue& i : issues)
        ADD_FAILURE() << i.Message().toStdString();

    // The head names the version.
    TRm2DataHead head;
    head.LoadFromStrings(members.value("Head.dat"));
    EXPECT_EQ(head.Version, Vyn6Rm2VersionStr(version));
    // The head's file version number must agree with the one derived from the version string
    // alone.
    EXPECT_EQ(head.FileVersionNumber(), Rm2FileVersionNumber(Vyn6Rm2VersionStr(version)));

    // Built from these same members, so price lines are read with this head's decimals and
    // geometry lines with the generated lenses' focal types.
    const Reformatter again(members, version);
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        const TRm2Member m = MemberOf(it.key());
        const QStringList& lines = it.value();
        EXPECT_FALSE(lines.isEmpty()) << it.key().toStdString();
        // A sorted member is kept exactly as written.
        if (Rm2MemberIsSorted(m)) {
            // Adding every line to a TStringList built with true and dupIgnore and comparing the
            // result with the input checks that the member already stands in that list's order and
            // loses no line to it.
            TStringList kept(true, dupIgnore);
            for (const QString& line : lines)
                kept.Add(line);
            EXPECT_EQ(kept.ToQStringList(), lines) << it.key().toStdString();
        }
        // ASSERT_EQ ends the test at the first line that formats back differently, naming the
        // member and its one-based line number.
        for (int i = 0; i < lines.size(); ++i)
            ASSERT_EQ(again(m, lines.at(i)), lines.at(i))
                << it.key().toStdString() << " line " << i + 1;
    }
    // The head survives its own reading and writing (sorted as the container keeps it).
    QStringList headAgain;
    // The written head goes through the same kind of list before the comparison, because the
    // member holds it in that list's order.
    head.SaveToStrings(headAgain);
    TStringList sortedHead(true, dupIgnore);
    for (const QString& line : headAgain)
        sortedHead.Add(line);
    EXPECT_EQ(sortedHead.ToQStringList(), members.value("Head.dat"));

    // Order options the version cannot carry leave no line.
    const bool hasPupil = std::any_of(record.OrderOptions.begin(), record.OrderOptions.end(),
                                      [](const TRm2DataOrderOptions& o) {
                                          return o.FeldTyp == ooftPupillendurchmesser;
                                      });
    const QStringList orderOptions = members.value("OrderOptions.Dat");
    // A line counts as written when it holds "0260" at offset 7. One is expected only when the
    // record has a Pupillendurchmesser option and the version is 6.10.3.
    const bool pupilWritten = std::any_of(orderOptions.begin(), orderOptions.end(),
                                          [](const QString& l) { return l.mid(7, 4) == "0260"; });
    EXPECT_EQ(pupilWritten, hasPupil && version == rm2_6_10_3);
}

TEST_P(Rm2GeneratorVersions, FileSaysWhatTheRecordSays)
{
    // Seed 5 gives a record other than the one the first test checks. Each member's line count is
    // then compared with the record's own count.
    const Rm2GeneratedRecord record = Rm2GenerateRecord(SmallOptions(GetParam(), 5));
    const Rm2MemberLines members = Rm2MemberTexts(record);
    EXPECT_EQ(members.value("LensType.Dat").size(), qsizetype(record.Lenses.size()));
    EXPECT_EQ(members.value("Options.Dat").size(), record.OptionsLineCount());
    EXPECT_EQ(members.value("OptionsColor.Dat").size(), record.ColourCount());
    EXPECT_EQ(members.value("Combination.Dat").size(), record.Rules.size());
    EXPECT_EQ(record.Rules.size(), 120);
    EXPECT_EQ(record.ColourCount(), 40);
    // The names member has one line per order-options field type, however many options the record
    // holds.
    EXPECT_EQ(members.value("OrderOptionsNames.Dat").size(), TvynxOrderOptionsFeldTypCount);

    // Every lens price line holds the record's prices of its cell.
    TRm2DataHead head;
    head.LoadFromStrings(members.value("Head.dat"));
    // Each cell takes five entries of PriceUnits, one per price field, so the cells over all
    // lenses must match the lens price lines one for one.
    qsizetype cells = 0;
    for (const Rm2GeneratedLens& l : record.Lenses)
        cells += qsizetype(l.PriceUnits.size() / 5);
    const QStringList priceLines = members.value("LensPrice.Dat");
    ASSERT_EQ(priceLines.size(), cells);
    for (const QString& line : priceLines) {
        TRm2DataLensPrice p;
        p.SetFromLine(line, head.PriceFieldDecimals, head.FileVersionNumber());
        const Rm2GeneratedLens* lens = record.Lens(p.EDVCode);
        ASSERT_NE(lens, nullptr) << line.toStdString();
        // Finds the index of the line's diameter by SameAs. Together with the indices of its
        // delivery range, sphere group and cylinder group, this selects the cell whose units are
        // compared.
        int d = 0;
        while (d < lens->Diameters.size() && !lens->Diameters.at(d).SameAs(p.dm))
            ++d;
        const std::array<qint32, 5> units =
            lens->CellUnits(int(lens->LieferbereichIndexe.indexOf(p.LieferbereichIndex)), d,
                            int(lens->SphGroups.indexOf(p.SphGruppe)),
                            int(lens->CylGroups.indexOf(p.CylGruppe)));
        // Each of the five parsed prices must equal the record's conversion of the cell's unit
        // exactly, with no tolerance.
        for (std::size_t i = 0; i < 5; ++i)
            ASSERT_EQ(p.Preis[i], record.PriceFromUnits(units[i])) << line.toStdString();
    }
    // Every coating price line is one of the record's.
    for (const QString& line : members.value("OptionsPrice.Dat")) {
        TRm2DataoptionsPrice p;
        p.SetFromLine(line, head.PriceFieldDecimals);
        const Rm2GeneratedCoating* c = record.Coating(p.EDVCodeSchicht);
        ASSERT_NE(c, nullptr) << line.toStdString();
        // The parsed line must match one of the coating's stored prices on lens code, SphTor,
        // EinMehr, material set and all prices.
        EXPECT_TRUE(std::any_of(c->Prices.begin(), c->Prices.end(), [&](const TRm2DataoptionsPrice& r) {
            return r.EDVCodeGlas == p.EDVCodeGlas && r.SphTor == p.SphTor && r.EinMehr == p.EinMehr
                   && r.MaterialSet == p.MaterialSet && r.Preis == p.Preis;
        })) << line.toStdString();
    }
}

// Test names come from the version string with dots turned into underscores, since gtest allows
// only letters, digits and underscores there; 6.10.3 becomes 6_10_3.
INSTANTIATE_TEST_SUITE_P(AllVersions, Rm2GeneratorVersions,
                         ::testing::Values(rm2_6_9_6, rm2_6_10_1, rm2_6_10_2, rm2_6_10_3),
                         [](const auto& aInfo) {
                             return Vyn6Rm2VersionStr(aInfo.param).replace('.', '_').toStdString();
                         });

TEST(Rm2Generator, EveryDeliverableCornerOfARangeHasAPrice)
{
    // Runs twice, with PreisdefinitionCylinderPlus off and on, on a larger record of 200 lenses.
    for (const bool plus : {false, true}) {
        Rm2GeneratorOptions o = SmallOptions(rm2_6_10_3, 3);
        o.Lenses = 200;
        o.PreisdefinitionCylinderPlus = plus;
        const Rm2GeneratedRecord record = Rm2GenerateRecord(o);
        for (const Rm2GeneratedLens& lens : record.Lenses)
            for (const TRm2DataLensRange& r : lens.Ranges) {
                const double add = r.AddVon;
                // When the type's HauptschnittInklAdd is set, the window is taken to include the
                // addition, so the addition is taken off the queried sphere.
                const double shift = lens.Type.HauptschnittInklAdd ? add : 0;
                // Only the two cylinder ends of the range are tried, zero and CylBis.
                for (const double cyl : {0.0, r.CylBis}) {
                    // The sphere window at that cylinder (empty when the range
                    // limits sphere plus cylinder).
                    const double low = std::ceil((r.SphVon - r.CylWirkVon / 100.0 * cyl) * 4) / 4;
                    const double high = std::floor((r.SphBis - r.CylWirkBis / 100.0 * cyl) * 4) / 4;
                    if (low > high)
                        continue;
                    // Both edges of the window must be priced at the range's diameter, addition
                    // and delivery index. On failure, Reason is printed with the query.
                    for (const double sph : {low, high}) {
                        Rm2LensPriceQuery q;
                        q.LensCode = lens.Code();
                        q.Durchmesser = r.dm;
                        q.Sph = sph - shift;
                        q.Cyl = cyl;
                        q.Add = add;
                        q.Lieferbereichsindex = r.LieferbereichIndex;
                        const Rm2LensPriceExplanation e = record.ExplainLensPrice(q);
                        EXPECT_TRUE(e.Priced && e.Total > 0)
                            << lens.Code().toStdString() << " " << r.dm.AsString().toStdString()
                            << " sph " << q.Sph << " cyl " << q.Cyl << ": " << e.Reason.toStdString();
                    }
                }
            }
    }
}

TEST(Rm2Generator, SampleQueriesAreMostlyPricedAndRepeatable)
{
    const Rm2GeneratedRecord record = Rm2GenerateRecord(SmallOptions(rm2_6_10_2));
    // Two calls with the same count and seed must give the same queries, checked on lens code and
    // sphere.
    const QList<Rm2LensPriceQuery> a = record.SampleLensPriceQueries(200, 9);
    const QList<Rm2LensPriceQuery> b = record.SampleLensPriceQueries(200, 9);
    ASSERT_EQ(a.size(), 200);
    int priced = 0;
    int surcharged = 0;
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].LensCode, b[i].LensCode);
        EXPECT_EQ(a[i].Sph, b[i].Sph);
        const Rm2LensPriceExplanation e = record.ExplainLensPrice(a[i]);
        if (e.Priced) {
            ++priced;
            EXPECT_GT(e.Total, 0);
        }
        if (e.Priced && (!e.CylSurchargeCode.isEmpty() || !e.PrismSurchargeCode.isEmpty()))
            ++surcharged;
    }
    // More than 120 of the 200 queries must be priced but not all of them, and more than 10 of the
    // priced ones must carry a cylinder or prism surcharge.
    EXPECT_GT(priced, 120);
    EXPECT_LT(priced, 200);  // some are meant to be outside the ranges
    EXPECT_GT(surcharged, 10);
}

// Writing the same options twice must give identical archives, entry times included. Only the seed
// differs between a and c, and that alone must change the bytes.
TEST(Rm2Generator, SameSeedSameBytesOtherSeedOtherBytes)
{
    TempDir dir;
    const Rm2GeneratorOptions o = SmallOptions(rm2_6_10_3, 21);
    Rm2WriteContainer(Rm2GenerateRecord(o), dir.file("a.zip"));
    Rm2WriteContainer(Rm2GenerateRecord(o), dir.file("b.zip"));
    Rm2GeneratorOptions other = o;
    other.Seed = 22;
    Rm2WriteContainer(Rm2GenerateRecord(other), dir.file("c.zip"));
    EXPECT_EQ(readAll(dir.file("a.zip")), readAll(dir.file("b.zip")));
    EXPECT_NE(readAll(dir.file("a.zip")), readAll(dir.file("c.zip")));
}

TEST(Rm2Generator, ContainerHoldsTheMembersInWriteOrderAsWindows1252Lines)
{
    TempDir dir;
    const Rm2GeneratedRecord record = Rm2GenerateRecord(SmallOptions(rm2_6_10_1));
    const QString zipName = dir.file(record.Options.FileName());
    EXPECT_EQ(record.Options.FileName(), "MGO-001-de-DE-20240101-61001.zip");
    Rm2WriteContainer(record, zipName);

    TZipFile zip;
    zip.Open(zipName, TZipMode::zmRead);
    QStringList expectedNames;
    for (const TRm2Member m : Rm2MembersInWriteOrder())
        expectedNames.append(Rm2MemberName(m));
    // The entry names must equal the names in Rm2MembersInWriteOrder, one for one.
    ASSERT_EQ(zip.FileNames(), expectedNames);
    for (int i = 0; i < zip.FileCount(); ++i) {
        const TRm2Member m = Rm2MembersInWriteOrder()[std::size_t(i)];
        const QByteArray bytes = zip.Read(i);
        // Each entry must equal Rm2MemberBytes for its member, end in CRLF, have no bare line
        // feed, and carry the record's entry time.
        EXPECT_EQ(bytes, Rm2MemberBytes(record, m)) << zip.FileName(i).toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        EXPECT_EQ(zip.Info(i).Modified, Rm2EntryTime(record));
    }
    // Umlauts as single Windows-1252 bytes ("ä" is 0xE4).
    const QByteArray changes = zip.Read(zip.IndexOf("Pricelistchanges.Dat"));
    EXPECT_TRUE(changes.startsWith("Preis\xE4nderungen"));
    // Turning the bytes back into lines must give the record's PricelistChanges unchanged.
    EXPECT_EQ(Rm2MemberBytesToLines(changes), record.PricelistChanges);
}

TEST(Rm2Generator, RefusesOptionsItCannotMeet)
{
    // Options are reset to defaults before each case, so each throw comes from the one field that
    // was set.
    Rm2GeneratorOptions o;
    o.Lenses = -1;
    EXPECT_THROW(Rm2GenerateRecord(o), EkvException);
    o = Rm2GeneratorOptions();
    o.HerstellerCode = "LONG";
    EXPECT_THROW(Rm2GenerateRecord(o), EkvException);
    o = Rm2GeneratorOptions();
    o.Preisfeldtyp.fill(pftNichtGefuellt);
    EXPECT_THROW(Rm2GenerateRecord(o), EkvException);
}

TEST(Rm2Generator, WholeUnitPricesAndOtherPriceFields)
{
    Rm2GeneratorOptions o = SmallOptions(rm2_6_10_3, 4);
    o.PriceFieldDecimals = pfdNoDeceimals;
    // Only fields 1, 3 and 4 are filled. Field 4's name must come through writing and reading the
    // head unchanged and not be empty.
    o.Preisfeldtyp = {pftNichtGefuellt, pftListenEk, pftNichtGefuellt, pftBonusEk, pftSonstigVk};
    const Rm2GeneratedRecord record = Rm2GenerateRecord(o);
    const Rm2MemberLines members = Rm2MemberTexts(record);
    EXPECT_TRUE(Rm2CheckMemberLines(members).isEmpty());
    // With pfdNoDeceimals the record's PriceMultiplier must be 1, and the container must still
    // pass the line checker.
    EXPECT_EQ(record.PriceMultiplier(), 1);
    TRm2DataHead head;
    head.LoadFromStrings(members.value("Head.dat"));
    EXPECT_EQ(head.PreisfeldBezeichnung[4], record.Head.PreisfeldBezeichnung[4]);
    EXPECT_FALSE(head.PreisfeldBezeichnung[4].isEmpty());
    for (const QString& line : members.value("LensPrice.Dat")) {
        EXPECT_EQ(line.mid(18, 7), "       ");  // field 1 unused
        TRm2DataLensPrice p;
        p.SetFromLine(line, head.PriceFieldDecimals, head.FileVersionNumber());
        // Every field-1 price must be positive and whole, as no decimals are written.
        EXPECT_GT(p.Preis[1], 0);
        EXPECT_EQ(p.Preis[1], std::floor(p.Preis[1]));
    }
}
