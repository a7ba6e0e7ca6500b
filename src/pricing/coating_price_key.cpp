/*
 * Compares, keys, searches and converts a coating price line: a non-empty TJ9 GUID decides alone,
 * otherwise the RM2 fields do.
 */
#include "pricing/coating_price_key.h"

using namespace Qt::StringLiterals;

bool Tvyn6DataBeschichtungspreisKombinationenRecord::SameValue(
    const Tvyn6DataBeschichtungspreisKombinationenRecord& aOther) const
{
    // Only this record's GUID is tested. A GUID here and none on the other compares unequal, and
    // without one here the other's GUID is ignored.
    if (!TJ9MatchingGuid.isEmpty())
        return TJ9MatchingGuid.compare(aOther.TJ9MatchingGuid, Qt::CaseInsensitive) == 0;
    return RM2EdvCode.compare(aOther.RM2EdvCode, Qt::CaseInsensitive) == 0
           && Rm2SphaerischTorisch == aOther.Rm2SphaerischTorisch && RM2EinstMehrst == aOther.RM2EinstMehrst
           && Rm2Material == aOther.Rm2Material
           && RM2GlasSonderpreisEDVCode.compare(aOther.RM2GlasSonderpreisEDVCode, Qt::CaseInsensitive) == 0;
}

QString Tvyn6DataBeschichtungspreisKombinationenRecord::UniqueString() const
{
    if (!TJ9MatchingGuid.isEmpty())
        return TJ9MatchingGuid;
    // The three kinds go in as index numbers, not names. For coating code AR1, indices 1, 2 and 0
    // and no lens, the key is AR1, TAB, 1, TAB, 2, TAB, 0, TAB, with the last TAB kept. Case is
    // kept here although SameValue ignores it.
    const QChar tab(u'\t');
    return RM2EdvCode + tab + QString::number(vyn6BeschichtungSphTorIndexFromTyp(Rm2SphaerischTorisch)) + tab
           + QString::number(vyn6BeschichtungEinMehrIndexFromTyp(RM2EinstMehrst)) + tab
           + QString::number(vyn6MaterialIndexFromTyp(Rm2Material)) + tab + RM2GlasSonderpreisEDVCode;
}

bool Tvyn6DataBeschichtungspreisKombinationenRecord::ContainsSearchtext(const QString& aSearchtext,
                                                                        bool aEmptyStringReturnsTrue) const
{
    if (aSearchtext.isEmpty())
        return aEmptyStringReturnsTrue;
    return ZeilenName.contains(aSearchtext, Qt::CaseInsensitive)
           || RM2EdvCode.contains(aSearchtext, Qt::CaseInsensitive)
           || RM2Bezeichnung.contains(aSearchtext, Qt::CaseInsensitive);
}

// The GUID and the display names play no part in the cell key.
TvynxBeschichtungsPreisRm2Prop Tvyn6DataBeschichtungspreisKombinationenRecord::Rm2PreisRm2Prop() const
{
    return TvynxBeschichtungsPreisRm2Prop::create(Rm2Material, Rm2SphaerischTorisch, RM2EinstMehrst,
                                                  RM2GlasSonderpreisEDVCode);
}
