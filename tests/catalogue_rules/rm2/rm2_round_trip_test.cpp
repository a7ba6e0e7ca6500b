// Every generated container, read and written again in its own version with
// the options it was read with, gives the same members line for line. The
// differences the writer makes on purpose are named in Normalised().
#include "catalogue_rules/rm2/rm2_files.h"

#include "catalogue_types/rm2/rm2_head.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "rm2_generator/rm2_generator.h"
#include "tools/rm2_reformat.h"
#include "catalogue_rules/rm2/rm2_member_files.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// A member's lines with the differences the writer makes on purpose taken
// out:
//  - Productgroup names are written without the blanks that fill their column;
//  - the head carries character set 1 and no post-edit UID;
//  - the sort order of a lens is its place in the custom order (0, 1, 2 ...),
//    so only the order of the values is kept;
//  - a base curve's smallest diameter comes back as its power range gives it:
//    step 1 for "used", the diameter's difference of dm2 and dm1 kept;
//  - a coating's branding flag is not kept by the model;
//  - coating prices of several materials that are equal share one line, so
//    both sides are compared one line per material.
QStringList Normalised(TRm2Member aMember, const QStringList& aLines, const Reformatter& aReformat,
                       const TRm2DataHead& aHead, TVyn6Rm2Version aVersion)
{
    if (aMember == TRm2Member::OptionsDat) {
        QStringList lines;
        for (const QString& line : aLines) {
            TRm2DataOptions o;
            o.SetFromLine(line);
            o.Branding = false;
            lines.append(vynxRm2OptionsLine(aVersion, o));
        }
        return lines;
    }
    if (aMember == TRm2Member::OptionsPriceDat) {
        QStringList lines;
        for (const QString& line : aLines) {
            TRm2DataoptionsPrice p;
            p.SetFromLine(line, aHead.PriceFieldDecimals);
            const Tvyn6MaterialSet materials = p.MaterialSet;
            if (!materials.Intersects(Tvyn6MaterialSet{emSilikat, emKunststoff, emPolycarbonat, emTrivex})) {
                lines.append(line);
                continue;
            }
            for (const Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
                if (!materials.Contains(material))
                    continue;
                p.MaterialSet = Tvyn6MaterialSet{material};
                lines.append(vynxRm2OptionsPriceLine(aVersion, p, aHead.PreisfelderInUse(), aHead.PriceFieldDecimals));
            }
        }
        lines.sort();
        return lines;
    }
    if (aMember == TRm2Member::LensTypeDat) {
        QList<TRm2DataLensType> types;
        for (const QString& line : aLines) {
            TRm2DataLensType t;
            t.SetFromLine(line);
            types.append(t);
        }
        QList<int> byOrder(types.size());
        std::iota(byOrder.begin(), byOrder.end(), 0);
        std::stable_sort(byOrder.begin(), byOrder.end(),
                         [&](int a, int b) { return types[a].SortOrder < types[b].SortOrder; });
        for (int rank = 0; rank < byOrder.size(); ++rank)
            types[byOrder[rank]].SortOrder = rank;
        QStringList lines;
        for (const TRm2DataLensType& t : types)
            lines.append(vynxRm2LensTypeLine(aVersion, t));
        return lines;
    }
    if (aMember == TRm2Member::BaseCurveDat) {
        QStringList lines;
        for (const QString& line : aLines) {
            TRm2DataBaseCurve b;
            b.SetFromLine(line);
            if (b.AbstufungZumKleinstenDM > 0 && b.KleinsterDM.Dm1() != 0) {
                const int diff = b.dm.Dm2() != 0 ? b.dm.Dm2() - b.dm.Dm1() : 0;
                b.KleinsterDM = Tvyn6Durchmesser::Create(b.KleinsterDM.Dm1(), b.KleinsterDM.Dm1() + diff,
                                                         b.dm.Elliptisch());
                b.AbstufungZumKleinstenDM = 1;
            }
            lines.append(vynxRm2BaseCurveLine(aVersion, b));
        }
        return lines;
    }
    if (aMember == TRm2Member::HeadDat) {
        TRm2DataHead head;
        head.LoadFromStrings(aLines);
        head.Zeichensatz = 1;
        head.uidpostedit.clear();
        QStringList lines;
        head.SaveToStrings(lines);
        return lines;
    }
    if (aMember == TRm2Member::ProductgroupDat) {
        QStringList lines;
        for (const QString& line : aLines)
            lines.append(aReformat(aMember, line));
        return lines;
    }
    return aLines;
}

class Rm2RoundTrip : public ::testing::TestWithParam<TVyn6Rm2Version> {};

} // namespace

TEST_P(Rm2RoundTrip, MembersComeBackLineForLine)
{
    Rm2GeneratorOptions generator;
    generator.Version = GetParam();
    generator.Lenses = 60;
    generator.Coatings = 30;
    generator.Colours = 40;
    generator.CombinationRules = 150;
    generator.Seed = 7 + quint64(GetParam());
    const Rm2GeneratedRecord record = Rm2GenerateRecord(generator);
    const Rm2MemberLines members = Rm2MemberTexts(record);

    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(FilesFrom(members).Rm2StringsToDataobject(root, &errors)) << errors.Text().toStdString();
    ASSERT_EQ(errors.Count(), 0) << errors.Text().toStdString();

    Tvyn6DataAdresse* adresse = root.Adressliste()->FirstAdresseObject();
    const auto options = TRm2Files::TSaveOptionsRec::Create(
        adresse, false, 1, No1, adresse->GetRm2PreisbezeichnungsId(1), adresse->GetRm2PreisbezeichnungsId(2),
        adresse->GetRm2PreisbezeichnungsId(3), adresse->GetRm2PreisbezeichnungsId(4),
        adresse->GetRm2PreisbezeichnungsId(5), record.Head.SoftwareID, record.Head.uidmanufacturer, true, false,
        GetParam());
    TRm2Files written;
    written.DataObjectToRm2Strings(root, options);

    const Reformatter reformat(members, GetParam());
    TRm2DataHead head;
    head.LoadFromStrings(members.value(u"Head.dat"_s));
    for (const TRm2Member m : Rm2MembersInFieldOrder()) {
        const QString name = Rm2MemberName(m);
        const QStringList expected = Normalised(m, members.value(name), reformat, head, GetParam());
        const QStringList actual = Normalised(m, written.Member(m).ToQStringList(), reformat, head, GetParam());
        if (expected == actual)
            continue;
        int first = 0;
        while (first < expected.size() && first < actual.size() && expected[first] == actual[first])
            ++first;
        ADD_FAILURE() << name.toStdString() << ": " << expected.size() << " lines read, " << actual.size()
                      << " written; first difference at line " << first + 1 << "\n  read:    "
                      << expected.value(first).toStdString() << "\n  written: " << actual.value(first).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, Rm2RoundTrip,
                         ::testing::Values(rm2_6_9_6, rm2_6_10_1, rm2_6_10_2, rm2_6_10_3),
                         [](const ::testing::TestParamInfo<TVyn6Rm2Version>& aInfo) {
                             return QString(Vyn6Rm2VersionStr(aInfo.param)).replace(u'.', u'_').toStdString();
                         });
