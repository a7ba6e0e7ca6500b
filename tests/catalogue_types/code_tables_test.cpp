/*
 * Tests the catalogue's code tables, which map each enumeration to a stored numeric code and to a
 * display name in the active language, and back again. Unknown codes or names fall back to a fixed
 * default for each table. Some routines instead throw EkvException for an enum value that has no
 * code or name. Further tests cover material set helpers, lens type names built from focal type
 * and material, surcharge code lists, unit texts and the rules that link the four fitting flags.
 */
#include "catalogue_types/code_tables.h"

#include "base/exceptions.h"
#include "base/texts/language_types.h"
#include "support/test_print.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture shared by every test below.
class CodeTables : public testing::Test {
protected:
    // Kept as a member so the language setting lasts for the whole test body, including while a
    // test assigns GlobalActiveLanguage directly.
    testsupport::ScopedLanguage FLanguage{kvLtDe};
};

// Every table: a code it holds, the value it gives, and what an unknown code gives.
TEST_F(CodeTables, UnknownCodesGiveTheTableDefault)
{
    // One row per table. The lookup is wrapped in a lambda returning int so that tables with
    // different enum types fit in one array.
    struct Case {
        const char* Table;
        std::function<int(int)> TypFromIndex;  // value as ordinal
        int KnownCode;
        int KnownOrdinal;
        int UnknownCode;
        int DefaultOrdinal;
    };
    // Codes and ordinals differ in several tables. For example, Einmehrstaerken code 5 gives
    // emEinstaerkenExtended, while code 6 is unknown and gives emEinstaerken. BeschichtungEinMehr
    // uses the negative code -1 as its unknown code.
    const Case cases[] = {
        {"Einmehrstaerken", [](int c) { return int(vyn6EinmehrstaerkenTypFromIndex(c)); }, 5, emEinstaerkenExtended, 6, emEinstaerken},
        {"OfficeGlasAddDeg", [](int c) { return int(vyn6OfficeGlasAddDegTypFromIndex(c)); }, 2, gadDegressionAngeben, 3, gadKeineAngabeNotwendig},
        {"Material", [](int c) { return int(vyn6MaterialTypFromIndex(c)); }, 0, emegal, 7, emSilikat},
        {"MarkeEco", [](int c) { return int(vyn6MarkeEcoTypFromIndex(c)); }, 9, mgVomGlasUebernehmen, 3, mgStandard},
        {"Asphaerisch", [](int c) { return int(vyn6AsphaerischTypFromIndex(c)); }, 3, aspFreiform, 4, aspSphaerisch},
        {"Entspiegelung", [](int c) { return int(vyn6EntspiegelungTypFromIndex(c)); }, 8, etSuperET, 1, etkeine},
        {"Farbe", [](int c) { return int(vyn6FarbeTypFromIndex(c)); }, 23, facotSAMPLE_GRADIENT, 13, faKeine},
        {"AbweichendeDM", [](int c) { return int(vyn6AbweichendeDMTypFromIndex(c)); }, 2, admImPlusbereich, 3, admNein},
        {"GeoDurchmesser", [](int c) { return int(vyn6GeoDurchmesserTypFromIndex(c)); }, 4, gdAlleDezentriertenDurchmesserElliptisch, 5, gdAngegebenerDurchmesser},
        {"Blickrichtung", [](int c) { return int(vyn6BlickrichtungTypFromIndex(c)); }, 1, brHauptblickrichtung, 2, brNullBlickRichtung},
        {"Strasseneinschraenkung", [](int c) { return int(vyn6StrasseneinschraenkungTypFromIndex(c)); }, 5, stvoAbhaengigvonMittendickeundVeredelung, 6, stvokeineAngabe},
        {"Einzelglasbestellung", [](int c) { return int(vyn6EinzelglasbestellungTypFromIndex(c)); }, 2, ebmitfiktivemGegenglas, 9, ebnichtmoeglich},
        {"EinzelglasbestellungOptions", [](int c) { return int(vyn6EinzelglasbestellungOptionsTypFromIndex(c)); }, 9, eboVomGlasUebernehmen, 1, ebonichtmoeglich},
        {"WirkAddStufe", [](int c) { return int(vyn6WirkAddStufeTypFromIndex(c)); }, 8, as0125, 0, as100},
        {"Nahteiltyp", [](int c) { return int(vyn6NahteiltypTypFromIndex(c)); }, 4, ntExecutive, 5, ntCurved},
        {"Endrandung", [](int c) { return int(vyn6EndrandungTypFromIndex(c)); }, 3, erInBestellterLagerfassung, 4, erNein},
        {"AbweichenderDurchmesser", [](int c) { return int(vyn6AbweichenderDurchmesserTypFromIndex(c)); }, 3, aduOptimiert, 4, aduNein},
        {"AbweichendeDicke", [](int c) { return int(vyn6AbweichendeDickeTypFromIndex(c)); }, 2, adiDickenreduktion, 3, adiNein},
        {"AbweichendeForm", [](int c) { return int(vyn6AbweichendeFormTypFromIndex(c)); }, 3, afAbgeschnitten, 4, afNein},
        {"OptionBonusfaehig", [](int c) { return int(vyn6OptionBonusfaehigTypFromIndex(c)); }, 2, bfAbhaengigVomGlas, 3, bfNein},
        {"Cleanschicht", [](int c) { return int(vyn6CleanschichtTypFromIndex(c)); }, 2, clsSuperclean, 3, clsNein},
        {"BeschichtungSphTor", [](int c) { return int(vyn6BeschichtungSphTorTypFromIndex(c)); }, 2, bstTorisch, 3, bstEgal},
        {"BeschichtungEinMehr", [](int c) { return int(vyn6BeschichtungEinMehrTypFromIndex(c)); }, 2, bemMehrstaerken, -1, bemEgal},
        {"InformationFieldType", [](int c) { return int(vyn6InformationFieldTypeTypFromIndex(c)); }, 47, iftUrlLieferbereichsergaenzungen, 41, iftNichtDefiniert},
        {"CodeSubstAction", [](int c) { return int(vyn6CodeSubstActionTypFromIndex(c)); }, 2, csaProduktvorschlag, 0, csaCodeErsetzen},
        {"Lieferbarkeit", [](int c) { return int(vyn6LieferbarkeitTypFromIndex(c)); }, 0, koNichtLieferbar, 3, koLieferbar},
        {"PreisquelleTyp", [](int c) { return int(vyn6PreisquelleTypTypFromIndex(c)); }, 2, pqtLokaleFormel, 3, pqtGlobaleFormel},
        {"Hartschicht", [](int c) { return int(vyn6HartschichtTypFromIndex(c)); }, 2, hasSuperHart, 3, hasNein},
        {"Formeltyp", [](int c) { return int(vyn6FormeltypTypFromIndex(c)); }, 10, ftMalVariabele, 11, ftnone},
    };
    // SCOPED_TRACE adds the table name to any failure, because every row runs the same two
    // assertions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        EXPECT_EQ(c.TypFromIndex(c.KnownCode), c.KnownOrdinal);
        EXPECT_EQ(c.TypFromIndex(c.UnknownCode), c.DefaultOrdinal);
    }
}

TEST_F(CodeTables, CodesThatAreNotOrdinals)
{
    // Going the other way, a value's code is not its ordinal: emEinstaerkenExtended gives 5 and
    // emOffice gives 4.
    EXPECT_EQ(vyn6EinmehrstaerkenIndexFromTyp(emEinstaerkenExtended), 5);
    EXPECT_EQ(vyn6EinmehrstaerkenIndexFromTyp(emOffice), 4);
    EXPECT_EQ(vyn6WirkAddStufeIndexFromTyp(as100), 1);
    EXPECT_EQ(vyn6WirkAddStufeIndexFromTyp(as001), 9);
    // An out-of-range WirkAddStufe value 20 gives code 1, the same code as as100, instead of
    // throwing.
    EXPECT_EQ(vyn6WirkAddStufeIndexFromTyp(static_cast<Tvyn6WirkAddStufe>(20)), 1);
    EXPECT_EQ(vyn6EntspiegelungIndexFromTyp(etRueckseitigeET), 9);
    // MarkeEco also maps an out-of-range value to a code, here 0.
    EXPECT_EQ(vyn6MarkeEcoIndexFromTyp(static_cast<Tvyn6MarkeEco>(20)), 0);
    EXPECT_EQ(vyn6CodeSubstActionIndexFromTyp(csaCodeErsetzen), 1);
    EXPECT_EQ(vyn6InformationFieldTypeIndexFromTyp(iftIntern99), 99);
    EXPECT_EQ(vyn6InformationFieldTypeKuerzel(iftUrlImage), QString("UIMG"));
    // Kuerzel gives an empty string both for iftNichtDefiniert and for an out-of-range value.
    EXPECT_EQ(vyn6InformationFieldTypeKuerzel(iftNichtDefiniert), QString());
    EXPECT_EQ(vyn6InformationFieldTypeKuerzel(static_cast<Tvyn6InformationFieldType>(200)), QString());
    // Tint codes that belong to no tint kind.
    for (int code : {3, 7, 8, 9, 10, 13, 17, 18, 19, 20, 21})
        EXPECT_EQ(vyn6FarbeTypFromIndex(code), faKeine) << code;
    // facotSAMPLE_COLOR gives 22, one below the code 23 that the first test reads as
    // facotSAMPLE_GRADIENT.
    EXPECT_EQ(vyn6FarbeIndexFromTyp(facotSAMPLE_COLOR), 22);
    // Unlike WirkAddStufe and MarkeEco, the Farbe reverse lookup throws EkvException for a value
    // it has no code for.
    EXPECT_THROW(vyn6FarbeIndexFromTyp(static_cast<Tvyn6Farbe>(13)), EkvException);
}

TEST_F(CodeTables, GermanNamesAndNameLookups)
{
    // Names with non-ASCII letters are compared as UTF-8 decoded strings.
    EXPECT_EQ(vyn6EinmehrstaerkenNameFromTyp(emEinstaerken), QString::fromUtf8("Einstärken"));
    EXPECT_EQ(vyn6MaterialNameFromTyp(emegal), QString("egal"));
    EXPECT_EQ(vyn6GeoDurchmesserNameFromTyp(gdAlleZentrischenDurchmesserRund),
              QString::fromUtf8("Geom. für alle zentrischen Ø (rund)"));
    EXPECT_EQ(vyn6NahteiltypNameFromTyp(ntExecutive), QString("Executiv"));
    EXPECT_EQ(vyn6AbweichendeDMNameFromTyp(admNein), QString("nicht inkl."));
    EXPECT_EQ(vyn6OfficeGlasAddDegNameFromTyp(gadAdditionAngeben), QString("Addition"));
    EXPECT_EQ(vyn6HartschichtNameFromTyp(hasSuperHart), QString("Superhart"));
    EXPECT_EQ(vyn6OptionBonusfaehigNameFromTyp(bfJa), QString("Ja"));
    EXPECT_EQ(vyn6EinzelglasbestellungOptionsNameFromTyp(eboVomGlasUebernehmen),
              QString::fromUtf8("Vom Glas übernehmen"));

    // FarbeNameFromTyp throws for value 40 rather than returning an empty name.
    EXPECT_EQ(vyn6FarbeNameFromTyp(facotINDIVIDUAL_FILTER), QString("Filter < 15% individual"));
    EXPECT_EQ(vyn6FarbeNameFromTyp(facotSAMPLE_COLOR), QString("farbig Muster"));
    EXPECT_EQ(vyn6FarbeNameFromTyp(facotSAMPLE_GRADIENT), QString("Verlauf Muster"));
    EXPECT_THROW(vyn6FarbeNameFromTyp(static_cast<Tvyn6Farbe>(40)), EkvException);

    // Name lookups ignore case ("panto" finds ntPanto). An unknown name gives the table default:
    // koLieferbar for Lieferbarkeit and emSilikat for Material.
    EXPECT_EQ(vyn6NahteiltypTypFromName("panto"), ntPanto);
    EXPECT_EQ(vyn6WirkAddStufeTypFromName(QString::fromUtf8("stufe 0.25 DPT")), as025);
    EXPECT_EQ(vyn6LieferbarkeitTypFromName("irgendwas"), koLieferbar);
    EXPECT_EQ(vyn6LieferbarkeitTypFromName("NUR LIEFERBAR"), koNurLieferbar);
    EXPECT_EQ(vyn6MaterialTypFromName("unbekannt"), emSilikat);
    // Names are looked up ignoring the case of the ASCII letters only.
    EXPECT_EQ(vyn6EinmehrstaerkenTypFromName(QString::fromUtf8("EINSTäRKEN ERWEITERT")),
              emEinstaerkenExtended);
    // With the uppercase Ä the name no longer matches and the lookup returns the default
    // emEinstaerken, while the lowercase ä above matches.
    EXPECT_EQ(vyn6EinmehrstaerkenTypFromName(QString::fromUtf8("EINSTÄRKEN ERWEITERT")), emEinstaerken);
    // NameIsValid reports whether a name is found, without falling back to a default.
    EXPECT_TRUE(vyn6MarkeEcoNameIsValid("eco"));
    EXPECT_FALSE(vyn6AsphaerischNameIsValid("rund"));

    // Passing true as the second argument makes the egal value's name empty in both coating
    // tables; other values keep their names, e.g. "Mehrst.".
    EXPECT_EQ(vyn6BeschichtungSphTorNameFromTyp(bstEgal, true), QString());
    EXPECT_EQ(vyn6BeschichtungSphTorNameFromTyp(bstEgal, false), QString("egal"));
    EXPECT_EQ(vyn6BeschichtungEinMehrNameFromTyp(bemEgal, true), QString());
    EXPECT_EQ(vyn6BeschichtungEinMehrNameFromTyp(bemMehrstaerken, true), QString("Mehrst."));
    // Value 3 has no name in either coating table and throws EkvException.
    EXPECT_THROW(vyn6BeschichtungSphTorNameFromTyp(static_cast<Tvyn6BeschichtungSphTor>(3), false),
                 EkvException);
    EXPECT_THROW(vyn6BeschichtungEinMehrNameFromTyp(static_cast<Tvyn6BeschichtungEinMehr>(3), false),
                 EkvException);

    // SetToStrings replaces the list's earlier content ("old" is gone) instead of appending.
    QStringList list{"old"};
    vyn6EinmehrstaerkenSetToStrings(list, {emGleitsicht, emEinstaerken, emEinstaerkenExtended});
    EXPECT_EQ(list, QStringList({QString::fromUtf8("Einstärken"),
                                 QString::fromUtf8("Einstärken erweitert"), "Gleitsicht"}));
}

TEST_F(CodeTables, NamesFollowTheActiveLanguage)
{
    // Switches the active language directly; the lookups below then answer in Czech.
    GlobalActiveLanguage = kvLtCz;
    EXPECT_EQ(vyn6MaterialNameFromTyp(emSilikat), QString::fromUtf8("Minerální"));
    // Kuerzel gives the short form in the active language: "Pla" here, "K" in German and "G" for
    // emSilikat in English.
    EXPECT_EQ(vyn6MaterialNameKuerzelFromTyp(emKunststoff), QString("Pla"));
    EXPECT_EQ(vyn6MaterialTypFromName(QString::fromUtf8("plastové")), emKunststoff);
    // No Czech text: the German one between stars.
    EXPECT_EQ(vyn6MaterialNameKuerzelFromTyp(emTrivex), QString("*T*"));
    GlobalActiveLanguage = kvLtEn;
    EXPECT_EQ(vyn6MaterialNameKuerzelFromTyp(emSilikat), QString("G"));
}

TEST_F(CodeTables, MaterialRoutines)
{
    // Material index order differs from enum order: index 7 gives emegal, index 3 gives
    // emPolycarbonat, and a non-numeric string also gives emegal.
    EXPECT_EQ(Tvyn6MaterialHelper::TypeFromIndex(7), emegal);
    EXPECT_EQ(Tvyn6MaterialHelper::TypeFromIndexString("3"), emPolycarbonat);
    EXPECT_EQ(Tvyn6MaterialHelper::TypeFromIndexString("x"), emegal);
    EXPECT_EQ(Tvyn6MaterialHelper::AsIndexString(emTrivex), QString("4"));
    // Value 5 has no material index and no name, so both routines throw.
    EXPECT_THROW(Tvyn6MaterialHelper::IndexFromType(static_cast<Tvyn6Material>(5)), EkvException);
    EXPECT_THROW(Tvyn6MaterialHelper::NameStringFromType(static_cast<Tvyn6Material>(5)), EkvException);
    EXPECT_EQ(vyn6MaterialNameKuerzelFromTyp(emKunststoff), QString("K"));
    EXPECT_EQ(vyn6MaterialNameKuerzelFromTyp(emegal), QString("*W*"));  // only English has it

    // With no flag set, the result is {emegal}, not an empty set. The first and fourth flags give
    // emSilikat and emTrivex.
    EXPECT_EQ(vyn6MaterialSetFromFlags(false, false, false, false), Tvyn6MaterialSet({emegal}));
    EXPECT_EQ(vyn6MaterialSetFromFlags(true, false, false, true), Tvyn6MaterialSet({emSilikat, emTrivex}));
    // An empty set gives emSilikat as its first member. For {emTrivex, emKunststoff}, emKunststoff
    // comes first whatever the initialiser order.
    EXPECT_EQ(vyn6MaterialFirstInSet(Tvyn6MaterialSet()), emSilikat);
    EXPECT_EQ(vyn6MaterialFirstInSet({emTrivex, emKunststoff}), emKunststoff);

    const Tvyn6MaterialSet set{emTrivex, emSilikat};
    // Output order does not follow insertion order: Trivex was inserted first but Silikat is
    // written first. With true, AsText writes the short forms S and T.
    EXPECT_EQ(vyn6MaterialSetAsString(set, ", "), QString("Silikat, Trivex"));
    EXPECT_EQ(vyn6MaterialSetAsText(set, "/", true), QString("S/T"));
    // FromStrings matches names ignoring case ("trivex") and skips a name it does not know
    // ("Glas").
    EXPECT_EQ(vyn6MaterialSetFromStrings({"trivex", "Glas", "Silikat"}), set);
    EXPECT_EQ(vyn6MaterialSetAsStringArray(set), QStringList({"Silikat", "Trivex"}));
}

TEST_F(CodeTables, LensTypeNameBothWays)
{
    // The order flag decides whether material or focal type comes first, and the last number picks
    // a form. Form 1 gives both words and writes emegal as Silikat; form 0 gives only the focal
    // type; form 3 writes "Material Unbekannt"; form 2 with gtnrEinMehrMaterial gives an empty
    // result.
    EXPECT_EQ(vyn6GlastypName(emGleitsicht, emKunststoff, gtnrMaterialEinMehr, 1),
              QString("Kunststoff Gleitsicht"));
    EXPECT_EQ(vyn6GlastypName(emBifo, emegal, gtnrEinMehrMaterial, 1), QString("Bifo Silikat"));
    EXPECT_EQ(vyn6GlastypName(emBifo, emegal, gtnrEinMehrMaterial, 2), QString());
    EXPECT_EQ(vyn6GlastypName(emBifo, emegal, gtnrMaterialEinMehr, 3), QString("Material Unbekannt Bifo"));
    EXPECT_EQ(vyn6GlastypName(emBifo, emegal, gtnrMaterialEinMehr, 0), QString("Bifo"));

    // Parsing expects the word order of the flag. "Gleitsicht Kunststoff" read as material-first
    // yields the default emEinstaerken, not emGleitsicht.
    EXPECT_EQ(vyn6EinmehrstaerkenFromGlastypName("kunststoff gleitsicht", gtnrMaterialEinMehr), emGleitsicht);
    EXPECT_EQ(vyn6EinmehrstaerkenFromGlastypName("Gleitsicht Kunststoff", gtnrMaterialEinMehr), emEinstaerken);
    // An empty or unreadable name gives the passed default material, here emTrivex.
    EXPECT_EQ(vyn6MaterialFromGlastypName("Trifo Polycarbonat", gtnrEinMehrMaterial, emegal), emPolycarbonat);
    EXPECT_EQ(vyn6MaterialFromGlastypName("", gtnrEinMehrMaterial, emTrivex), emTrivex);
    EXPECT_EQ(vyn6MaterialFromGlastypName("nichts", gtnrEinMehrMaterial, emTrivex), emTrivex);
}

TEST_F(CodeTables, SmallRules)
{
    // For coatings, emEinstaerkenExtended counts as single vision and emOffice as multifocal.
    EXPECT_EQ(vyn6BeschichtungEinMehrFromEinmehrstaerken(emEinstaerkenExtended), bemEinstaerken);
    EXPECT_EQ(vyn6BeschichtungEinMehrFromEinmehrstaerken(emOffice), bemMehrstaerken);
    // The two cylinder routines use different thresholds. 5E-12 is spherical for the coating type
    // but toric for the lens type, 1E-12 is spherical for the lens type, and -0.25 is toric.
    EXPECT_EQ(vyn6BeschichtungSphTorFromCylinder(5E-12), bstSphaerisch);
    EXPECT_EQ(vyn6BeschichtungSphTorFromCylinder(-0.25), bstTorisch);
    EXPECT_EQ(vyn6SphTorTypeFromCylinder(1E-12), stSphaerisch);
    EXPECT_EQ(vyn6SphTorTypeFromCylinder(5E-12), stTorisch);

    // A unit text exists only when the first flag is true, and only for some numbers: 2 gives dpt,
    // 5 gives cm/m, and 6 gives nothing.
    EXPECT_EQ(vyn6EinheitText(true, 2), QString("dpt"));
    EXPECT_EQ(vyn6EinheitText(true, 5), QString("cm/m"));
    EXPECT_EQ(vyn6EinheitText(true, 6), QString());
    EXPECT_EQ(vyn6EinheitText(false, 1), QString());
    // Zero is written as a sentence; other values are written as the plain number.
    EXPECT_EQ(vyn6KleinsteDezentrationAsText(0), QString("Keine variable Dezentration"));
    EXPECT_EQ(vyn6KleinsteDezentrationAsText(2), QString("2"));

    // With code ABC123 the string is A followed by the code. With an empty code it is B followed
    // by three characters, and createEgal gives B000.
    EXPECT_EQ(TvynxBeschichtungsPreisRm2Prop::create(emTrivex, bstTorisch, bemEinstaerken, "ABC123").DictStríng(),
              QString("AABC123"));
    EXPECT_EQ(TvynxBeschichtungsPreisRm2Prop::create(emKunststoff, bstSphaerisch, bemEgal, "").DictStríng(),
              QString("B210"));
    EXPECT_EQ(TvynxBeschichtungsPreisRm2Prop::createEgal().DictStríng(), QString("B000"));

    // Index sets here hold members as large as 200 and 255. Intersects is true when one member is
    // shared (200) and false when none is.
    TvynxQuickIndexSet a{3, 200};
    EXPECT_TRUE(vynxQuickIndexSetIntersects(a, {200}));
    EXPECT_FALSE(vynxQuickIndexSetIntersects(a, {4, 255}));

    // Fixed code lists: three cylinder surcharge codes and six prism surcharge codes.
    EXPECT_EQ(vyn6ZylinderZuschlagCodes(), QStringList({"Z1", "Z2", "Z3"}));
    EXPECT_EQ(vyn6PrismaZuschlagCodes().size(), 6);
    // Fixed labels for a combination without a lens and for all lenses.
    EXPECT_EQ(vyn6KombiBezeichnungKeinGlas(), QString("[keine Glas]"));
    EXPECT_EQ(vyn6KombiBezeichnungAlleGlaeser(), QString::fromUtf8("[alle Gläser]"));
}

TEST_F(CodeTables, FittingFlagRules)
{
    // The flags are minimum bottom, minimum top, recommended bottom and recommended top. Each
    // setter takes the new value first, then all four flags by reference.
    bool minBottom = false, minTop = false, recBottom = false, recTop = false;
    recTop = true;
    // Setting recommended top also sets minimum bottom and recommended bottom, but leaves minimum
    // top false.
    vynxFittingUsedSetRecommendedTop(recTop, minBottom, minTop, recBottom, recTop);
    EXPECT_TRUE(minBottom);
    EXPECT_TRUE(recBottom);
    EXPECT_FALSE(minTop);
    minTop = true;
    vynxFittingUsedSetMinimumTop(minTop, minBottom, minTop, recBottom, recTop);
    recBottom = false;  // a false value changes nothing else
    // After recommended bottom is cleared, minimum bottom and recommended top stay set.
    vynxFittingUsedSetRecommendedBottom(recBottom, minBottom, minTop, recBottom, recTop);
    EXPECT_TRUE(minBottom);
    EXPECT_TRUE(recTop);
    minBottom = false;
    // Clearing minimum bottom also clears minimum top, recommended bottom and recommended top.
    vynxFittingUsedSetMinimumBottom(minBottom, minBottom, minTop, recBottom, recTop);
    EXPECT_FALSE(minTop || recBottom || recTop);
}

} // namespace
