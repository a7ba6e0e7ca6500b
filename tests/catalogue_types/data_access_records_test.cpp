/*
 * Tests the data access records: options grouped by name and carrying anti-reflection, tint and
 * hardness kinds, material and focal type pairs, material properties, focal groups, addresses and
 * lenses. Lists join groups ignoring case and answer lookups by name or code. On a miss they
 * return fixed defaults or leave the output untouched. Each list writes a JSON object and loads
 * back from one, throwing Exception on a bad entry while keeping the entries read before it.
 */
#include "catalogue_types/data_access_records.h"

#include "base/exceptions.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The option code is the name plus "C", so code lookups below can use e.g. "simplec".
TvynxDataAccessOption Option(const QString& aName, Tvyn6Entspiegelung aEt, Tvyn6Farbe aFarbe,
                             TVyn6Hartschicht aHart)
{
    return TvynxDataAccessOption::Create(aName, aName + u"C"_s, aEt, aFarbe, aHart);
}

} // namespace

TEST(DataAccessOption, OptionMatchTakesTheFirstKindInPrecedence)
{
    struct Row {
        TvynxDataAccessOption Opt;
        bool Ar, Col, Hard, Other, Expected;
    };
    // Each option carries several kinds, and OptionMatch only considers the first kind present, in
    // the order anti-reflection, tint, hardness, other. So arAndTint matches when only the
    // anti-reflection flag is asked and fails for every other flag, tint included.
    const TvynxDataAccessOption arAndTint = Option(u"A"_s, eteinfachEt, faFilter, hasHart);
    const TvynxDataAccessOption tintAndHard = Option(u"T"_s, etkeine, faFarbe, hasHart);
    const TvynxDataAccessOption hard = Option(u"H"_s, etkeine, faKeine, hasSuperHart);
    const TvynxDataAccessOption other = Option(u"O"_s, etkeine, faKeine, hasNein);
    const Row rows[] = {
        {arAndTint, true, false, false, false, true},
        {arAndTint, false, true, true, true, false},  // an anti-reflection option only
        {tintAndHard, false, true, false, false, true},
        {tintAndHard, false, false, true, true, false},
        {hard, false, false, true, false, true},
        {hard, true, true, false, true, false},
        {other, false, false, false, true, true},
        {other, true, true, true, false, false},
    };
    // The option name is printed on failure to tell the rows apart.
    for (const Row& row : rows)
        EXPECT_EQ(row.Opt.OptionMatch(row.Ar, row.Col, row.Hard, row.Other), row.Expected)
            << row.Opt.OptionName.toStdString();
}

TEST(DataAccessOptions, GroupsJoinIgnoringCaseAndNamesFilterByGroupAndKind)
{
    TvynxDataAccessOptions options;
    options.AddData(u"AR"_s, Option(u"Super"_s, etSuperET, faKeine, hasNein));
    options.AddData(u"ar"_s, Option(u"Simple"_s, eteinfachEt, faKeine, hasNein));
    options.AddData(u"Tints"_s, Option(u"Brown"_s, etkeine, faFarbe, hasNein));
    // "TINTS" finds the existing Tints group ignoring case and adds nothing. Empty becomes a group
    // with no options, so DataCount, which counts options, stays at 3.
    options.AddGroup(u"TINTS"_s);  // exists already
    options.AddGroup(u"Empty"_s);

    ASSERT_EQ(options.DataCount(), 3);
    // The first spelling added names the group, and "ar" was joined into "AR".
    EXPECT_EQ(options.OptionGroupData[0].GroupName, u"AR"_s);
    EXPECT_EQ(options.OptionGroupData[0].DataCount(), 2);
    EXPECT_EQ(options.IndexFromGroupname(u"Ar"_s), 0);
    EXPECT_EQ(options.IndexFromGroupname(u"Other"_s), -1);

    // An empty group name lists every option in insertion order. The four flags filter by kind, so
    // asking for tint options in the AR group gives none.
    EXPECT_EQ(options.OptionNamesAsStringArray(QString()), (QStringList{u"Super"_s, u"Simple"_s, u"Brown"_s}));
    EXPECT_EQ(options.OptionNamesAsStringArray(u"tints"_s), QStringList{u"Brown"_s});
    EXPECT_EQ(options.OptionNamesAsStringArray(false, true, false, false), QStringList{u"Brown"_s});
    EXPECT_EQ(options.OptionNamesAsStringArray(u"AR"_s, false, true, false, false), QStringList());
    // Only groups holding an option of a requested kind are listed; Empty holds none and is left
    // out.
    EXPECT_EQ(options.GroupNamesAsStringArray(true, true, false, false), (QStringList{u"AR"_s, u"Tints"_s}));
    // Lookups by option name and by option code both ignore case.
    EXPECT_EQ(options.OptionCodeByOptionName(u"BROWN"_s), u"BrownC"_s);
    TvynxDataAccessOption found;
    EXPECT_TRUE(options.DataRecFromOptionCode(u"simplec"_s, found));
    EXPECT_EQ(found.OptionName, u"Simple"_s);
    EXPECT_FALSE(options.DataRecFromOptionName(u"None"_s, found));
    EXPECT_EQ(found.OptionName, u"Simple"_s);  // untouched on a miss
}

TEST(DataAccessLists, DistinctNamesKeepFirstOccurrenceAndIndicesAreSorted)
{
    TvynxDataAccessMaterialFocalTypes pairs;
    // The third material name differs from the first only in case.
    for (const QString& name : {u"Kunststoff"_s, u"Silikat"_s, u"kunststoff"_s})
        pairs.AddData(TvynxDataAccessMaterialFocalType::Create(emGleitsicht, u"Gleitsicht"_s, emKunststoff,
                                                               name, name + u" Gleitsicht"_s));
    // Distinct names keep the first spelling and first order, so "kunststoff" is dropped.
    EXPECT_EQ(pairs.MaterialNamesAsStringArray(), (QStringList{u"Kunststoff"_s, u"Silikat"_s}));
    EXPECT_EQ(pairs.FocaltypeNamesAsStringArray(), QStringList{u"Gleitsicht"_s});
    TvynxDataAccessMaterialFocalType pair;
    EXPECT_TRUE(pairs.DataRecFromName(u"SILIKAT"_s, u"gleitsicht"_s, pair));
    EXPECT_EQ(pair.MaterialName, u"Silikat"_s);

    TvynxDataAccessMaterialProperties properties;
    // The duplicate index 1.6 appears once, the list is sorted ascending, and values are written
    // with four decimals.
    for (double index : {1.6, 1.5, 1.6})
        properties.AddData(TvynxDataAccessMaterialProperty::Create(1, u"P"_s, emKunststoff, u"K"_s, index));
    EXPECT_EQ(properties.OpticalIndexAsStringArray(), (QStringList{u"1.5000"_s, u"1.6000"_s}));
    EXPECT_EQ(TvynxDataAccessMaterialProperty().OpticalIndexAsString(), u"0.0000"_s);
}

TEST(DataAccessLists, MissesGiveTheFixedResults)
{
    TvynxDataAccessMaterialFocalGroups groups;
    groups.AddData(TvynxDataAccessMaterialFocalGroup::Create(7, emGleitsicht, emKunststoff, u"Kunststoff"_s,
                                                             u"Gleitsicht"_s, u"Kunststoff Gleitsicht"_s));
    // The focal group lookup ignores case and gives 0 when nothing matches. MaterialTypeFromName
    // gives emegal for an unknown name, and FocalTypeFromName on an empty list gives
    // emEinstaerken.
    EXPECT_EQ(groups.FocalGroupIdFromName(u"gleitsicht"_s), 7);
    EXPECT_EQ(groups.FocalGroupIdFromName(u"Bifokal"_s), 0);
    EXPECT_EQ(groups.MaterialTypeFromName(u"Glas"_s), emegal);
    EXPECT_EQ(TvynxDataAccessMaterialFocalTypes().FocalTypeFromName(u"x"_s), emEinstaerken);

    TvynxDataAccessAdresses addresses;
    addresses.AddData(TvynxDataAccessAdress::Create(u"Zentrale"_s, TvynxAdressCodeRec::create(u"ES"_s, {}, u"DE"_s)));
    // An unknown address name gives a record with all three parts empty.
    const TvynxAdressCodeRec none = addresses.AdressCodeByAdressName(u"Filiale"_s);
    EXPECT_TRUE(none.AdressCode().isEmpty() && none.AdressSubCode().isEmpty() && none.Land().isEmpty());
    // Address codes are listed in the fixed eight-character form.
    EXPECT_EQ(addresses.AdressCodesAsStringArray(), QStringList{u"ES    DE"_s});

    TvynxDataAccessLens lens = TvynxDataAccessLens::Create(u"L"_s, u"C"_s, emTrivex, 3);
    // Clear sets the material to emSilikat, not back to the emTrivex passed in, and sets the focal
    // group to 0.
    lens.Clear();
    EXPECT_EQ(lens.MaterialType, emSilikat);
    EXPECT_EQ(lens.FocalgroupId, 0);
}

TEST(DataAccessJson, EntriesRoundTripWithStringValuesAndSchemaNames)
{
    TvynxDataAccessLenses lenses;
    lenses.AddData(TvynxDataAccessLens::Create(u"Progressiv 1.6"_s, u"PR16"_s, emKunststoff, 7));
    // Lenses are written under a "lenses" array, and numeric members such as focalgroupId are
    // stored as JSON strings.
    const QJsonObject json = lenses.CreateJsonObject();
    const QJsonObject entry = json.value(u"lenses"_s).toArray().at(0).toObject();
    EXPECT_EQ(entry.value(u"focalgroupId"_s), QJsonValue(u"7"_s));
    EXPECT_TRUE(entry.value(u"materialType"_s).isString());

    TvynxDataAccessLenses back;
    back.LoadFromJsonObject(json);
    ASSERT_EQ(back.DataCount(), 1);
    EXPECT_EQ(back.Data[0].LensCode, u"PR16"_s);
    EXPECT_EQ(back.Data[0].MaterialType, emKunststoff);
    EXPECT_EQ(back.Data[0].FocalgroupId, 7);

    // A focalgroupId that is not a number reads as 0 rather than failing.
    QJsonObject odd = entry;
    odd.insert(u"focalgroupId"_s, u"sieben"_s);
    TvynxDataAccessLens read;
    read.LoadFromJsonObject(odd);
    EXPECT_EQ(read.FocalgroupId, 0);

    // All three option kinds survive a write and a read.
    TvynxDataAccessOptions options;
    options.AddData(u"AR"_s, Option(u"Super"_s, etSuperET, faZweifachVerlauf, hasSuperHart));
    TvynxDataAccessOptions optionsBack;
    optionsBack.LoadFromJsonObject(options.CreateJsonObject());
    ASSERT_EQ(optionsBack.DataCount(), 1);
    const TvynxDataAccessOption& o = optionsBack.OptionGroupData[0].OptionsData.at(0);
    EXPECT_EQ(o.Antireflex, etSuperET);
    EXPECT_EQ(o.Color, faZweifachVerlauf);
    EXPECT_EQ(o.Hard, hasSuperHart);

    TvynxDataAccessAdresses addresses;
    addresses.AddData(TvynxDataAccessAdress::Create(u"Wien"_s, TvynxAdressCodeRec::create(u"ES"_s, u"N1"_s, u"AT"_s)));
    TvynxDataAccessAdresses addressesBack;
    addressesBack.LoadFromJsonObject(addresses.CreateJsonObject());
    ASSERT_EQ(addressesBack.DataCount(), 1);
    EXPECT_TRUE(addressesBack.Data[0].AdressCode.IsSame(addresses.Data[0].AdressCode));
}

TEST(DataAccessJson, FailuresAndMissingMembers)
{
    // emegal has no TJ9 material.
    TvynxDataAccessLens egal = TvynxDataAccessLens::Create(u"L"_s, u"C"_s, emegal, 0);
    EXPECT_THROW(egal.CreateJsonObject(), EkvException);

    TvynxDataAccessLenses lenses;
    lenses.AddData(egal);
    // Loading from an object without a "lenses" member empties the list, so the entry added before
    // is gone.
    lenses.LoadFromJsonObject(QJsonObject{{u"other"_s, QJsonArray()}});
    EXPECT_EQ(lenses.DataCount(), 0);

    // The second entry lacks a member: the first stays.
    QJsonArray array;
    array.append(TvynxDataAccessLens::Create(u"A"_s, u"A1"_s, emSilikat, 1).CreateJsonObject());
    array.append(u"not an object"_s);
    array.append(QJsonObject{{u"lensName"_s, u"B"_s}});
    // Loading stops at a bad entry with Exception, but the list keeps what was read before it:
    // here only the A1 lens.
    EXPECT_THROW(lenses.LoadFromJsonObject(QJsonObject{{u"lenses"_s, array}}), Exception);
    ASSERT_EQ(lenses.DataCount(), 1);
    EXPECT_EQ(lenses.Data[0].LensCode, u"A1"_s);

    TvynxDataAccessAdress address;
    // A four-character code is too long for the address code record, so loading the address
    // throws.
    EXPECT_THROW(address.LoadFromJsonObject(QJsonObject{{u"code"_s, u"ABCD"_s},
                                                        {u"subCode"_s, QString()},
                                                        {u"country"_s, u"DE"_s},
                                                        {u"name"_s, u"X"_s}}),
                 Exception);
}
