/*
 * Maps each RM2 member to its archive name and back, and supplies the two fixed orders in which
 * members are listed. Names are looked up by the enum's numeric value. Name lookup walks the field
 * order and also accepts the base-curve fallback name.
 */
#include "catalogue_types/rm2/rm2_members.h"

namespace {

using M = TRm2Member;

// Indexed by the enum's underlying value, so entries must stay in the enum's declaration order;
// reordering them here would give members the wrong names.
constexpr const char* kNames[TRm2MemberCount] = {
    "Head.dat",          "LensType.Dat",          "LensRange.Dat",         "BaseCurve.Dat",
    "LensGeo.Dat",       "LensPrice.Dat",         "Options.Dat",           "OptionsColor.Dat",
    "OptionsPrice.Dat",  "Combination.Dat",       "Information.Dat",       "OrderOptions.Dat",
    "Productgroup.Dat",  "CodeSubstitution.Dat",  "OrderOptionsNames.Dat", "OrderOptionsRange.Dat",
    "Pricelistchanges.Dat",
};

constexpr std::array<M, TRm2MemberCount> kFieldOrder = {
    M::HeadDat,         M::LensTypeDat,     M::LensRangeDat,         M::BaseCurveDat,
    M::LensGeoDat,      M::LensPriceDat,    M::OptionsDat,           M::OptionsColorDat,
    M::OptionsPriceDat, M::CombinationDat,  M::InformationDat,       M::OrderOptionsDat,
    M::ProductgroupDat, M::CodeSubstDat,    M::OrderOptionsNamesDat, M::OrderOptionsRangeDat,
    M::pricelistChangesDat,
};

// Holds the same members as the field order, except that LensRange and BaseCurve come after
// Combination instead of third and fourth.
constexpr std::array<M, TRm2MemberCount> kWriteOrder = {
    M::HeadDat,         M::LensTypeDat,     M::LensGeoDat,      M::LensPriceDat,
    M::OptionsDat,      M::OptionsColorDat, M::OptionsPriceDat, M::CombinationDat,
    M::LensRangeDat,    M::BaseCurveDat,    M::InformationDat,  M::OrderOptionsDat,
    M::ProductgroupDat, M::CodeSubstDat,    M::OrderOptionsNamesDat, M::OrderOptionsRangeDat,
    M::pricelistChangesDat,
};

} // namespace

QString Rm2MemberName(TRm2Member aMember)
{
    return QString::fromLatin1(kNames[int(aMember)]);
}

QString Rm2MemberFallbackName(TRm2Member aMember)
{
    return aMember == M::BaseCurveDat ? QStringLiteral("LensBaseCurves.Dat") : QString();
}

const std::array<TRm2Member, TRm2MemberCount>& Rm2MembersInFieldOrder()
{
    return kFieldOrder;
}

const std::array<TRm2Member, TRm2MemberCount>& Rm2MembersInWriteOrder()
{
    return kWriteOrder;
}

bool Rm2MemberIsSorted(TRm2Member aMember)
{
    return aMember != M::pricelistChangesDat;
}

// Checks each member's own name, then its fallback, ignoring case, so "HEAD.DAT" gives HeadDat and
// "lensbasecurves.dat" gives BaseCurveDat; aMember is left untouched when nothing matches.
bool Rm2MemberFromName(const QString& aName, TRm2Member& aMember)
{
    for (const M m : kFieldOrder) {
        const QString fallback = Rm2MemberFallbackName(m);
        if (aName.compare(Rm2MemberName(m), Qt::CaseInsensitive) == 0
            || (!fallback.isEmpty() && aName.compare(fallback, Qt::CaseInsensitive) == 0)) {
            aMember = m;
            return true;
        }
    }
    return false;
}
