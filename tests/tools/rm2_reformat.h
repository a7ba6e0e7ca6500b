/*
 * Rebuilds a member line by parsing it with its member's record type and writing it again with the
 * version's line writer, so the tests can check that every line formats back to itself. The
 * constructor reads the head and the lens types once. Each call then picks the parser and writer
 * by member. The two price members get the head's price decimals, file version number and fields
 * in use, and geometry lines get their lens's focal type. Head and price-list-change lines come
 * back exactly as given.
 */
#pragma once
// For the RM2 tests: a member line parsed with its member's parser and
// written again with the line writer of the version (the head's decimals and
// price fields for price lines, the lens's focal type for geometries).

#include "rm2_generator/rm2_generator.h"

#include <QHash>

// The line parsed with its member's parser and written again.
class Reformatter {
public:
    // Maps each lens code to its EinMehrstaerken value. Geometry lines carry only the lens code,
    // so this map lets them be written for their own lens's focal type.
    Reformatter(const Rm2MemberLines& aMembers, TVyn6Rm2Version aVersion) : FVersion(aVersion)
    {
        FHead.LoadFromStrings(aMembers.value("Head.dat"));
        for (const QString& line : aMembers.value("LensType.Dat")) {
            TRm2DataLensType t;
            t.SetFromLine(line);
            FFocal.insert(t.EDVCode, t.EinMehrstaerken);
        }
    }

    // Returns the line as the version would write the record parsed from it; a caller compares the
    // result with the input to find lines that do not survive the round trip.
    QString operator()(TRm2Member aMember, const QString& aLine) const
    {
        const Tvyn6PricefieldDecimals dec = FHead.PriceFieldDecimals;
        const Rm2PreisfelderInUse inUse = FHead.PreisfelderInUse();
        switch (aMember) {
        case TRm2Member::LensTypeDat: return Again<TRm2DataLensType>(aLine, vynxRm2LensTypeLine);
        case TRm2Member::LensRangeDat: return Again<TRm2DataLensRange>(aLine, vynxRm2LensRangeLine);
        case TRm2Member::BaseCurveDat: return Again<TRm2DataBaseCurve>(aLine, vynxRm2BaseCurveLine);
        case TRm2Member::LensGeoDat: {
            TRm2DataLensGeo g;
            g.SetFromLine(aLine);
            // A geometry line whose lens code is not in LensType.Dat gets QHash's
            // default-constructed focal type.
            return vynxRm2LensGeoLine(FVersion, FFocal.value(g.EDVCode), g);
        }
        case TRm2Member::LensPriceDat: {
            TRm2DataLensPrice p;
            // Reading a lens price line takes the head's decimals and file version number; writing
            // it also takes the price fields in use.
            p.SetFromLine(aLine, dec, FHead.FileVersionNumber());
            return vynxRm2LensPriceLine(FVersion, p, inUse, dec);
        }
        case TRm2Member::OptionsDat: return Again<TRm2DataOptions>(aLine, vynxRm2OptionsLine);
        case TRm2Member::OptionsColorDat:
            return Again<TRm2DataoptionsColor>(aLine, vynxRm2OptionsColorLine);
        case TRm2Member::OptionsPriceDat: {
            TRm2DataoptionsPrice p;
            // Coating prices are parsed with the decimals alone, without a file version number.
            p.SetFromLine(aLine, dec);
            return vynxRm2OptionsPriceLine(FVersion, p, inUse, dec);
        }
        case TRm2Member::CombinationDat:
            return Again<TRm2DataCombination>(aLine, vynxRm2CombinationLine);
        case TRm2Member::InformationDat:
            return Again<TRm2DataInformation>(aLine, vynxRm2InformationLine);
        case TRm2Member::OrderOptionsDat:
            return Again<TRm2DataOrderOptions>(aLine, vynxRm2OrderOptionsLine);
        case TRm2Member::OrderOptionsNamesDat:
            return Again<TRm2DataOrderOptionsNames>(aLine, vynxRm2OrderOptionsNamesLine);
        case TRm2Member::OrderOptionsRangeDat:
            return Again<TRm2DataOrderOptionsRange>(aLine, vynxRm2OrderOptionsRangeLine);
        case TRm2Member::ProductgroupDat: return ByLayout<TRm2DataProductgroup>(aLine);
        case TRm2Member::CodeSubstDat: return ByLayout<TRm2DataCodeSubst>(aLine);
        // These two members have no line writer here, so their lines fall through to the return
        // below unchanged.
        case TRm2Member::HeadDat:
        case TRm2Member::pricelistChangesDat: break;
        }
        return aLine;
    }

private:
    // R is deduced from the writer's parameter type, so each case names only the record type and
    // its writer.
    template <class R>
    QString Again(const QString& aLine, QString (*aWriter)(TVyn6Rm2Version, const R&)) const
    {
        R r;
        r.SetFromLine(aLine);
        return aWriter(FVersion, r);
    }
    // For members without a writer function, the parsed record is written field by field from its
    // type's Layout through the generic formatter.
    template <class R>
    QString ByLayout(const QString& aLine) const
    {
        R r;
        r.SetFromLine(aLine);
        return Rm2FormatFields(r, R::Layout(), {FVersion});
    }

    // Passed to every writer, so the same instance always writes in one version's layout.
    TVyn6Rm2Version FVersion;
    TRm2DataHead FHead;
    // Lens code to focal type, filled from LensType.Dat in the constructor and read only by the
    // geometry case.
    QHash<QString, Tvyn6Einmehrstaerken> FFocal;
};
