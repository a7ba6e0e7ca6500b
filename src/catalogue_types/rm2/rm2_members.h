#pragma once
// The 17 members of an RM2 container: their names in the archive, the order
// in which they are written, the read fallback of the base-curve member and
// which members are kept as sorted lists.
//
// Every member is a text of Windows-1252 lines ending in CR LF
// (Rm2MemberBytesToLines / Rm2LinesToMemberBytes, rm2_head.h). All members
// but "Pricelistchanges.Dat" are sorted lists: ascending under the string
// list's case-insensitive comparison, a line equal (ignoring case) to one
// already present is dropped. "Pricelistchanges.Dat" keeps its lines as they
// come, duplicates included.

#include <QString>
#include <QtGlobal>

#include <array>

// The members in the field order of the container.
enum class TRm2Member : quint8 {
    HeadDat,               // "Head.dat"
    LensTypeDat,           // "LensType.Dat"
    LensRangeDat,          // "LensRange.Dat"
    BaseCurveDat,          // "BaseCurve.Dat" (read fallback "LensBaseCurves.Dat")
    LensGeoDat,            // "LensGeo.Dat"
    LensPriceDat,          // "LensPrice.Dat"
    OptionsDat,            // "Options.Dat"
    OptionsColorDat,       // "OptionsColor.Dat"
    OptionsPriceDat,       // "OptionsPrice.Dat"
    CombinationDat,        // "Combination.Dat"
    InformationDat,        // "Information.Dat"
    OrderOptionsDat,       // "OrderOptions.Dat"
    ProductgroupDat,       // "Productgroup.Dat"
    CodeSubstDat,          // "CodeSubstitution.Dat"
    OrderOptionsNamesDat,  // "OrderOptionsNames.Dat"
    OrderOptionsRangeDat,  // "OrderOptionsRange.Dat"
    pricelistChangesDat,   // "Pricelistchanges.Dat"
};
constexpr int TRm2MemberCount = 17;

// The name in the archive, exactly as written ("Head.dat" ends in lower-case
// "dat", all others in "Dat").
QString Rm2MemberName(TRm2Member aMember);
// The name read when the archive has no entry of the member's own name:
// "LensBaseCurves.Dat" for the base curves, empty for every other member.
QString Rm2MemberFallbackName(TRm2Member aMember);
// All members in field order.
const std::array<TRm2Member, TRm2MemberCount>& Rm2MembersInFieldOrder();
// The order in which a container writes its entries: "Head.dat",
// "LensType.Dat", "LensGeo.Dat", "LensPrice.Dat", "Options.Dat",
// "OptionsColor.Dat", "OptionsPrice.Dat", "Combination.Dat", "LensRange.Dat",
// "BaseCurve.Dat", "Information.Dat", "OrderOptions.Dat", "Productgroup.Dat",
// "CodeSubstitution.Dat", "OrderOptionsNames.Dat", "OrderOptionsRange.Dat",
// "Pricelistchanges.Dat".
const std::array<TRm2Member, TRm2MemberCount>& Rm2MembersInWriteOrder();
// Every member but "Pricelistchanges.Dat" is a sorted list without duplicates.
bool Rm2MemberIsSorted(TRm2Member aMember);
// The member with that name or fallback name (compared ignoring case); false
// for any other name.
bool Rm2MemberFromName(const QString& aName, TRm2Member& aMember);
