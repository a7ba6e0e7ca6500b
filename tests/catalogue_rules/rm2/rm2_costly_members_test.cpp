// Containers that name many things in few bytes (tools/rm2_generator,
// rm2_costly_members.h): reading them costs in proportion to their lines,
// counted in what the model keeps and in the peak memory of the read.
#include "catalogue_rules/rm2/rm2_files.h"

#include "catalogue_rules/order_options/order_option_ranges.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "rm2_generator/rm2_costly_members.h"

#include <QFile>

#include <functional>
#include <malloc.h>

#include <gtest/gtest.h>

#include "catalogue_rules/rm2/rm2_member_files.h"

using namespace Qt::StringLiterals;

namespace {

// Reads the members into the model as the load entry points do (each
// member emptied once read); the messages go to aErrors.
bool Read(const Rm2MemberLines& aMembers, Tvyn6Dataobject& aRoot, TStringList& aErrors)
{
    return FilesFrom(aMembers).MoveRm2StringsToDataobject(aRoot, &aErrors);
}

// A value in kB of /proc/self/status ("VmRSS:", "VmHWM:").
qint64 StatusKb(const QByteArray& aKey)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(aKey))
            return line.mid(aKey.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// How far the resident memory's high-water mark rises over aWork above the
// memory before it (Linux "clear_refs" 5 resets the mark); -1 where the
// mark can't be reset.
qint64 PeakGrowth(const std::function<void()>& aWork)
{
    malloc_trim(0);
    QFile clear(u"/proc/self/clear_refs"_s);
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    const qint64 before = StatusKb("VmRSS:");
    aWork();
    return (StatusKb("VmHWM:") - before) * 1024;
}

// The UTF-16 size of the member's lines.
qint64 TextBytes(const Rm2MemberLines& aMembers, const QString& aMember)
{
    qint64 size = 0;
    for (const QString& line : aMembers.value(aMember))
        size += 2 * (line.size() + 2);
    return size;
}

} // namespace

// Every distinct range of a lens's option takes the next free name in turn;
// finding ranges and names costs a few steps per range (a pass over the
// ranges per line would make four times the lines cost sixteen times).
TEST(Rm2CostlyMembers, ManyValueRangesTakeTheirNamesInTurnAtLinearCost)
{
    // The cache-check build recomputes every look-up without its index,
    // which makes these reads quadratic on purpose: their cost is what is
    // measured here, so they run in the normal build only.
    if (CacheChecksBuiltIn())
        GTEST_SKIP() << "costs are not measured in the cache-check build";
    qint64 steps[2] = {0, 0};
    const int counts[2] = {1000, 4000};
    for (int k = 0; k < 2; ++k) {
        Tvyn6Dataobject root;
        TStringList errors;
        ASSERT_TRUE(Read(Rm2ManyValueRanges(counts[k]), root, errors));
        EXPECT_EQ(errors.Count(), 0) << errors.Text().toStdString();
        const TvynxDataOrderOptionRangeList* ranges = root.OrderOptionRanges();
        ASSERT_EQ(ranges->Count(), counts[k]);
        for (int i = 0; i < ranges->Count(); ++i)
            ASSERT_EQ(ranges->Items(i)->RangeName(), i == 0 ? u"RM2Import"_s : u"RM2Import%1"_s.arg(i));
        // The lens keeps the range of its last line.
        const Tvyn6DataGlas* lens = root.Glasliste()->GlasObjectByEdvCode(Rm2CostlyLensCode(0), 1);
        ASSERT_NE(lens, nullptr);
        EXPECT_EQ(lens->OrderOptionRanges()->OrderOptionRangesToArray(),
                  QList<TvynxDataOrderOptionRange*>({ranges->Items(counts[k] - 1)}));
        steps[k] = ranges->LookupSteps();
    }
    EXPECT_GT(steps[0], 0);
    EXPECT_LE(steps[1], 5 * steps[0]) << steps[0] << " steps for 1,000 ranges, " << steps[1] << " for 4,000";
}

// Long texts grown row by row: the read keeps the texts, not every prefix
// they grow through (4 texts of 999 rows of 250 characters are 2 MB as
// text; all their prefixes would be 1 GB).
TEST(Rm2CostlyMembers, LongInfoTextsTakeMemoryForTheirTextOnly)
{
    // The cache-check build recomputes every look-up without its index,
    // which makes these reads quadratic on purpose: their cost is what is
    // measured here, so they run in the normal build only.
    if (CacheChecksBuiltIn())
        GTEST_SKIP() << "costs are not measured in the cache-check build";
    const Rm2MemberLines members = Rm2LongInfoTexts(4, 999, 250);
    const qint64 text = TextBytes(members, u"Information.Dat"_s);
    Tvyn6Dataobject root;
    TStringList errors;
    bool read = false;
    const qint64 peak = PeakGrowth([&] { read = Read(members, root, errors); });
    ASSERT_TRUE(read);
    EXPECT_EQ(errors.Count(), 0) << errors.Text().toStdString();
    const Tvyn6DataGlas* lens = root.Glasliste()->GlasObjectByEdvCode(Rm2CostlyLensCode(0), 1);
    ASSERT_NE(lens, nullptr);
    for (const Tvyn6InformationFieldType kind :
         {iftTechnischeProduktbeschreibung, iftMarketingBeschreibung, iftBestellinformationen, iftLieferhinweise}) {
        const QString infotext = lens->Info()->GetInfotext(1, kind);
        EXPECT_EQ(infotext.count(u"\r\n"_s), 999);
        EXPECT_EQ(infotext.size(), 999 * 252);
        EXPECT_EQ(lens->Info()->GetInfotextRow(1, kind, 999).left(10), u"Zeile 999 "_s);
    }
    if (peak < 0)
        GTEST_SKIP() << "the peak memory can't be measured here";
    EXPECT_LE(peak, 4 * text) << peak << " bytes of peak for " << text << " bytes of text";
}

// Thousands of product groups naming one lens each: the groups keep what
// their lines name, not every lens they exclude, and answer as before.
TEST(Rm2CostlyMembers, ManyProductGroupsTakeMemoryForTheirLinesOnly)
{
    // The cache-check build recomputes every look-up without its index,
    // which makes these reads quadratic on purpose: their cost is what is
    // measured here, so they run in the normal build only.
    if (CacheChecksBuiltIn())
        GTEST_SKIP() << "costs are not measured in the cache-check build";
    const int count = 2000;
    const Rm2MemberLines members = Rm2OneLensPerGroup(count);
    // The peer: the same lenses without groups.
    Rm2MemberLines lensesOnly = members;
    lensesOnly.remove(u"Productgroup.Dat"_s);
    const qint64 lensesPeak = PeakGrowth([&] {
        Tvyn6Dataobject root;
        TStringList errors;
        Read(lensesOnly, root, errors);
    });
    Tvyn6Dataobject root;
    TStringList errors;
    bool read = false;
    const qint64 peak = PeakGrowth([&] { read = Read(members, root, errors); });
    ASSERT_TRUE(read);
    EXPECT_EQ(errors.Count(), 0) << errors.Text().toStdString();
    const Tvyn6DataProduktgruppenliste* groups = root.ProduktgruppenListe();
    ASSERT_EQ(groups->Count(), count);
    for (const int g : {0, 1, count / 2, count - 1}) {
        const Tvyn6DataProduktgruppe* group = groups->ProduktgruppeObjectByName(u"Gruppe %1"_s.arg(g), 1);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Id(), groups->ProduktgruppeIndexByObject(group) + 1);
        const Tvyn6DataLieferbareGlaeser* lenses = group->LieferbareGlaeser();
        EXPECT_EQ(lenses->NichtLieferbarCount(), count - 1);
        for (const int l : {0, 1, count / 2, count - 1})
            EXPECT_EQ(lenses->IsGlasEdvCodeLieferbar(Rm2CostlyLensCode(l)), l == g) << g << ' ' << l;
    }
    if (peak < 0 || lensesPeak < 0)
        GTEST_SKIP() << "the peak memory can't be measured here";
    // A group takes about 4 kB while it is read (its object, its sets, the
    // reader's entries); four million exclusions would take well over
    // 100 MB.
    EXPECT_LE(peak - lensesPeak, qint64(count) * 16 * 1024)
        << peak << " bytes of peak with the groups, " << lensesPeak << " without";
}
