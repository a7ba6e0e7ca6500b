// Lines kept as 8-bit text are parsed without a 16-bit copy: every record
// kind must read the same values from the 8-bit line as from its copy.
#include "catalogue_types/rm2/rm2_lens_lines.h"
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "catalogue_types/rm2/rm2_order_option_lines.h"
#include "rm2_generator/rm2_generator.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Every field of the layout holds the same value in both records (doubles to
// the bit).
template <class R>
void ExpectSameFields(const R& aA, const R& aB, const Rm2Layout<R>& aLayout)
{
    // Each field of the layout is checked in turn; SCOPED_TRACE puts the field's name into any
    // failure message, so a mismatch names the column that read differently.
    for (const Rm2Field<R>& f : aLayout.Fields) {
        SCOPED_TRACE(f.Name);
        // VisitField passes the lambda a member reference of its real type, and the if-constexpr
        // chain picks the comparison for that type at compile time; a std::monostate field has
        // nothing to compare.
        rm2::VisitField<R>(f.Ref, [&](auto ref) {
            using T = decltype(ref);
            if constexpr (std::is_same_v<T, std::monostate>) {
            } else if constexpr (std::is_same_v<T, double R::*>) {
                // Doubles are compared by their bit patterns, so 0 and -0 count as different and
                // two NaNs with the same bits count as equal, which a plain == would not do.
                EXPECT_EQ(std::bit_cast<quint64>(aA.*ref), std::bit_cast<quint64>(aB.*ref));
            } else if constexpr (std::is_same_v<T, Rm2Preise R::*>) {
                // Rm2Preise is compared entry by entry over its five entries, each one bit for
                // bit.
                for (std::size_t i = 0; i < 5; ++i)
                    EXPECT_EQ(std::bit_cast<quint64>((aA.*ref)[i]), std::bit_cast<quint64>((aB.*ref)[i]));
            } else if constexpr (std::is_same_v<T, Tvyn6Durchmesser R::*>) {
                // Diameters are compared by their RM2 text form.
                EXPECT_EQ((aA.*ref).AsRm2String(), (aB.*ref).AsRm2String());
            } else if constexpr (std::is_same_v<T, Rm2CodeAccess<R>>) {
                // Codes are read through the accessor with version rm2_6_10_3 for both records, so
                // both sides go through the same version rule.
                EXPECT_EQ(ref.Get(aA, rm2_6_10_3), ref.Get(aB, rm2_6_10_3));
            } else {
                // Every other field type is compared with ==.
                EXPECT_EQ(aA.*ref, aB.*ref);
            }
        });
    }
}

// Each line of the member, read both ways; aExtra compares what the record
// sets beyond its layout.
template <class R>
void CheckMember(const QStringList& aLines, auto aParse,
                 const std::function<void(const R&, const R&)>& aExtra = {})
{
    for (const QString& line : aLines) {
        const QByteArray bytes = line.toLatin1();
        if (QString::fromLatin1(bytes) != line)
            continue;  // not an 8-bit line
        SCOPED_TRACE(line.toStdString());
        // Both records start default-built, so any difference comes only from reading the 16-bit
        // line versus the 8-bit view of the same bytes.
        R wide;
        R narrow;
        aParse(wide, line);
        // The QLatin1StringView points into bytes, which stays alive until the end of this pass of
        // the loop.
        aParse(narrow, QLatin1StringView(bytes));
        ExpectSameFields(wide, narrow, R::Layout());
        // aExtra compares values the record sets outside its layout.
        if (aExtra)
            aExtra(wide, narrow);
    }
}

// The generated lines, and copies of some with odd texts put into their
// columns or cut off.
QStringList LinesWithOddColumns(const QStringList& aLines)
{
    // Texts a column may not expect: a decimal comma, padded or lone signs, letters, a tab, long
    // digit runs, blanks, an exponent and a non-ASCII Latin-1 letter.
    const QString odd[] = {u"12,5"_s, u" -3 "_s, u"+"_s, u"abc"_s, u"\t"_s, u"99999999999999999"_s,
                           u"20241301"_s, u"00000000"_s, u"2024 1 1"_s, u"-0"_s, u" 1.5e2 "_s,
                           u"        "_s, u"0"_s, u"1"_s, u"E"_s, u"ja"_s, u"\u00E4"_s};
    constexpr int kOdd = int(std::size(odd));
    QStringList lines = aLines;
    // Only the first 12 lines are varied, each into kOdd (17) copies, so at most 204 lines are
    // added after the originals.
    for (int k = 0; k < std::min<int>(int(aLines.size()), 12); ++k) {
        for (int m = 0; m < kOdd; ++m) {
            QString line = aLines.at(k);
            // Lines shorter than 8 characters get no variants.
            if (line.size() < 8)
                continue;
            // The first six characters are never touched; for example, k=1, m=2 and a 40-character
            // line give (13+14)%34 = 27, so column 33. The column is always inside the line,
            // because it is at most 6 + (size-7).
            const int column = 6 + (k * 13 + m * 7) % int(line.size() - 6);
            // The odd text rotates with k as well as m, so different lines get different texts at
            // the same m.
            const QString& text = odd[(m + k) % kOdd];
            // At most the rest of the line is overwritten; a text longer than the rest makes the
            // line longer (column 33 of 40 with 17 characters gives 50 characters).
            line.replace(column, std::min<int>(int(text.size()), int(line.size()) - column), text);
            // Every fifth copy (m = 0, 5, 10, 15) is cut just after the first replaced character,
            // so the line ends partway into a column.
            if (m % 5 == 0)
                line.truncate(column + 1);
            lines.append(line);
        }
    }
    return lines;
}

} // namespace

TEST(Rm2NarrowLines, EveryRecordKindReadsTheSameAsFromItsSixteenBitCopy)
{
    // Both versions are parsed, because the generator writes the lines of each version.
    for (TVyn6Rm2Version version : {rm2_6_9_6, rm2_6_10_3}) {
        Rm2GeneratorOptions options;
        options.Lenses = 30;
        options.Coatings = 20;
        options.Colours = 20;
        options.CombinationRules = 40;
        options.Version = version;
        const Rm2MemberLines members = Rm2MemberTexts(Rm2GenerateRecord(options));
        // A missing member is reported without stopping the test, and its empty list then checks
        // nothing.
        const auto lines = [&](TRm2Member aMember) {
            const QStringList found = members.value(Rm2MemberName(aMember));
            EXPECT_FALSE(found.isEmpty()) << qPrintable(Rm2MemberName(aMember));
            return LinesWithOddColumns(found);
        };
        // This is a generic lambda, so the same call builds both the QString and the
        // QLatin1StringView parse.
        const auto parse = [](auto& r, const auto& l) { r.SetFromLine(l); };
        using M = TRm2Member;
        CheckMember<TRm2DataLensType>(lines(M::LensTypeDat), parse);
        CheckMember<TRm2DataLensRange>(lines(M::LensRangeDat), parse);
        CheckMember<TRm2DataBaseCurve>(lines(M::BaseCurveDat), parse);
        // LensGeo also sets DurchmesserEigenschaft and WirkungKomplett beyond its layout, so these
        // are compared through aExtra.
        CheckMember<TRm2DataLensGeo>(lines(M::LensGeoDat), parse,
                                     [](const TRm2DataLensGeo& a, const TRm2DataLensGeo& b) {
                                         EXPECT_EQ(a.DurchmesserEigenschaft, b.DurchmesserEigenschaft);
                                         EXPECT_EQ(a.WirkungKomplett, b.WirkungKomplett);
                                     });
        CheckMember<TRm2DataOptions>(lines(M::OptionsDat), parse);
        CheckMember<TRm2DataoptionsColor>(lines(M::OptionsColorDat), parse);
        // Option price lines are read with a decimals setting, and the same pfdTwoDecimals is
        // given to both reads.
        CheckMember<TRm2DataoptionsPrice>(lines(M::OptionsPriceDat),
                                          [](auto& r, const auto& l) { r.SetFromLine(l, pfdTwoDecimals); });
        CheckMember<TRm2DataCombination>(lines(M::CombinationDat), parse);
        CheckMember<TRm2DataInformation>(lines(M::InformationDat), parse);
        CheckMember<TRm2DataOrderOptions>(lines(M::OrderOptionsDat), parse);
        CheckMember<TRm2DataOrderOptionsNames>(lines(M::OrderOptionsNamesDat), parse);
        CheckMember<TRm2DataOrderOptionsRange>(lines(M::OrderOptionsRangeDat), parse);
        CheckMember<TRm2DataProductgroup>(lines(M::ProductgroupDat), parse);
        CheckMember<TRm2DataCodeSubst>(lines(M::CodeSubstDat), parse);
    }
}
