// Kinds, details and price combinations of page variables.
#include "document/records/page_variable_kinds.h"

#include "base/string_list.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Checks the free functions that convert page-variable kinds, their details and their price
// combinations to and from numeric codes and captions, and that fill a TStringList with captions.
// Each group has four lookups: member to code, code to member, member to caption and caption to
// member. The cases pin down several edge behaviours: unknown codes and names fall back to a fixed
// member, caption lookup ignores ASCII case only, and detail codes and captions are unique.
// Further cases check which details and combinations each kind offers, and that the list fillers
// replace the list's content in member order.
TEST(PageVariableKinds, KindCodesAndCaptions)
{
    struct Case {
        int Code;
        TZorVYNSeitenvariableAnzeigetyp Kind;
    };
    // Glas 1..30 map to 101..130 and Zuschlag 1..28 to 201..228. An unknown code such as 999 does
    // not fail; it falls back to Glas 1.
    for (const Case& c : {Case{101, ZorVYNSVATGlas1}, Case{130, ZorVYNSVATGlas30}, Case{201, ZorVYNSVATZuschlag1},
                          Case{228, ZorVYNSVATZuschlag28}, Case{300, ZorVYNSVATFreitext},
                          Case{400, ZorVYNSVATSeitenEigenschaften}, Case{999, ZorVYNSVATGlas1}})
        EXPECT_EQ(ZorVYNSVATTypFromIndex(c.Code), c.Kind) << c.Code;
    EXPECT_EQ(ZorVYNSVATIndexFromTyp(ZorVYNSVATZuschlag28), 228);
    EXPECT_EQ(ZorVYNSVATNameFromTyp(ZorVYNSVATZuschlag3), u"Zuschlag 3"_s);
    // Caption lookup ignores case, so "glas 12" finds Glas 12. A caption that names no member,
    // such as "Glas 31", falls back to Glas 1, the same as an unknown code.
    EXPECT_EQ(ZorVYNSVATTypFromName(u"glas 12"_s), ZorVYNSVATGlas12);
    EXPECT_EQ(ZorVYNSVATTypFromName(u"Glas 31"_s), ZorVYNSVATGlas1);

    TStringList lAll;
    ZorVYNSVATToStrings(lAll);
    // One caption per kind, in member order, so the count must equal ZorVYNSVATCount.
    ASSERT_EQ(lAll.Count(), ZorVYNSVATCount);
    EXPECT_EQ(lAll[59], u"Seiteneigenschaften"_s);
    // The list still holds every caption from the call before. SetToStrings replaces that content
    // with the set's captions only, and in member order rather than the order they were handed in,
    // so Glas 2 comes before Freier Text.
    ZorVYNSVATSetToStrings({ZorVYNSVATFreitext, ZorVYNSVATGlas2}, lAll);
    EXPECT_EQ(lAll.ToQStringList(), (QStringList{u"Glas 2"_s, u"Freier Text"_s}));
}

TEST(PageVariableKinds, DetailCodesFollowTheirLayout)
{
    struct Case {
        TZorVYNSeitenvariableAnzeigetypZusatz Detail;
        int Code;
        const char16_t* Caption;
    };
    // Each row is checked in both directions and by caption. The codes are not contiguous: Glas
    // Titel 9 is 1009 but Glas Titel 10 is 1510, and Spalte 4 Zeile 7 is 3047.
    const Case lCases[] = {
        {ZorVYNSVATZNichtDefiniert, 0, u"Nicht definiert"},
        {ZorVYNSVATZGlasTitel9, 1009, u"Glas Titel 9"},
        {ZorVYNSVATZGlasTitel10, 1510, u"Glas Titel 10"},
        {ZorVYNSVATZGlasEDV456, 1017, u"Glas-EDV (456)"},
        {ZorVYNSVATZGlasZuschlagname1, 1030, u"Glas Zuschlagname 1"},
        {ZorVYNSVATZGlasZuschlagEdv5, 1039, u"Glas Zuschlag-Edv 5"},
        {ZorVYNSVATZGlasPreisS3C2, 1132, u"Glaspreis S3 C2"},
        {ZorVYNSVATZGlasPreisS8C4, 1184, u"Glaspreis S8 C4"},
        {ZorVYNSVATZGlasCylC4, 1244, u"Cyl Nr.4"},
        {ZorVYNSVATZGlasDurchmesserElliptischText2, 1362, u"Durchmesser Elliptisch-Text 2"},
        {ZorVYNSVATZGlasDurchmesserAddBis8, 1428, u"Durchmesser Add Bis 8"},
        {ZorVYNSVATZGlasWirkungDM8, 1358, u"Wirkung Durchm. 8"},
        {ZorVYNSVATZGlasEigenschaftUVKante, 1054, u"Glaseigenschaft-UV-Kante"},
        {ZorVYNSVATZZuschlagTitel2, 2202, u"Zuschlag Titel 2"},
        {ZorVYNSVATZInfozeileUrlMPGHinweise, 4049, u"Infozeile Url MPG-Hinweise"},
        {ZorVYNSVATZInfozeileIntern99, 4099, u"Infozeile Intern99"},
        {ZorVYNSVATZFreitextS4Z7, 3047, u"Spalte 4 Zeile 7"},
        {ZorVYNSVATZSeitenEigenschaftSeitennummerZusatz, 3101, u"Seitennummer Zusatz"},
    };
    for (const Case& c : lCases) {
        EXPECT_EQ(ZorVYNSVATZIndexFromTyp(c.Detail), c.Code) << int(c.Detail);
        EXPECT_EQ(ZorVYNSVATZTypFromIndex(c.Code), c.Detail) << c.Code;
        EXPECT_EQ(ZorVYNSVATZNameFromTyp(c.Detail), QString::fromUtf16(c.Caption)) << c.Code;
    }
    // 1234 names no detail, so it maps to Nicht definiert, whose code is 0.
    EXPECT_EQ(ZorVYNSVATZTypFromIndex(1234), ZorVYNSVATZNichtDefiniert);
    // Detail captions are matched regardless of case.
    EXPECT_EQ(ZorVYNSVATZTypFromName(u"glaspreis s3 c2"_s), ZorVYNSVATZGlasPreisS3C2);

    // every member has a code and a caption of its own
    QSet<int> lCodes;
    QSet<QString> lCaptions;
    // Casting every index from 0 to Count-1 relies on the enum being dense from 0. A set smaller
    // than the count would mean two members share a code or a caption.
    for (int i = 0; i < ZorVYNSVATZCount; ++i) {
        lCodes.insert(ZorVYNSVATZIndexFromTyp(TZorVYNSeitenvariableAnzeigetypZusatz(i)));
        lCaptions.insert(ZorVYNSVATZNameFromTyp(TZorVYNSeitenvariableAnzeigetypZusatz(i)));
    }
    EXPECT_EQ(lCodes.size(), ZorVYNSVATZCount);
    EXPECT_EQ(lCaptions.size(), ZorVYNSVATZCount);

    // Info-line details map to their information field type; any other detail, such as a surcharge
    // title, maps to iftNichtDefiniert.
    EXPECT_EQ(ZorVYNSVATZInformationFieldType(ZorVYNSVATZInfozeileTechnischeProduktbeschreibung),
              iftTechnischeProduktbeschreibung);
    EXPECT_EQ(ZorVYNSVATZInformationFieldType(ZorVYNSVATZInfozeileIntern99), iftIntern99);
    EXPECT_EQ(ZorVYNSVATZInformationFieldType(ZorVYNSVATZZuschlagTitel2), iftNichtDefiniert);
}

TEST(PageVariableKinds, DetailChoicesPerKind)
{
    TStringList l;
    // The offered details depend on the kind. A surcharge kind offers 39 captions starting with
    // Zuschlagsname, with the info-line captions from index 5 on and Nicht definiert last.
    ZorVYNSVATZToStrings(ZorVYNSVATZuschlag3, l);
    ASSERT_EQ(l.Count(), 39);
    EXPECT_EQ(l[0], u"Zuschlagsname"_s);
    EXPECT_EQ(l[5], u"Infozeile technische Produktbeschreibung"_s);
    EXPECT_EQ(l.Last(), u"Nicht definiert"_s);

    ZorVYNSVATZToStrings(ZorVYNSVATGlas1, l);
    // A glass kind offers 197 captions: its own glass details up to index 162, then the info lines
    // from 163, and again Nicht definiert at the end.
    ASSERT_EQ(l.Count(), 197);
    EXPECT_EQ(l[0], u"Glas Titel 1"_s);
    EXPECT_EQ(l[162], u"Glaseigenschaft-UV-Kante"_s);
    EXPECT_EQ(l[163], u"Infozeile technische Produktbeschreibung"_s);
    EXPECT_EQ(l.Last(), u"Nicht definiert"_s);

    // The same list object is reused for each kind, so every call must replace the earlier content
    // rather than append to it.
    ZorVYNSVATZToStrings(ZorVYNSVATFreitext, l);
    EXPECT_EQ(l.Count(), 46);
    // Page properties offer only the two page-number details plus Nicht definiert.
    ZorVYNSVATZToStrings(ZorVYNSVATSeitenEigenschaften, l);
    EXPECT_EQ(l.ToQStringList(), (QStringList{u"Seitennummer"_s, u"Seitennummer Zusatz"_s, u"Nicht definiert"_s}));

    // Set order does not matter: Glasname is listed before Spalte 1 Zeile 1 because it comes first
    // among the members.
    ZorVYNSVATZSetToStrings({ZorVYNSVATZFreitextS1Z1, ZorVYNSVATZGlasName}, l);
    EXPECT_EQ(l.ToQStringList(), (QStringList{u"Glasname"_s, u"Spalte 1 Zeile 1"_s}));
}

TEST(PageVariableKinds, PriceCombinations)
{
    // A price combination's code is the string of surcharge digits it contains: 0 means none,
    // 12345 means all.
    EXPECT_EQ(ZorVYNSVATPKIndexFromTyp(ZorVYNSVATPKGlasOhneZuschlaege), 0);
    EXPECT_EQ(ZorVYNSVATPKIndexFromTyp(ZorVYNSVATPKGlasAlleZuschlaege), 12345);
    EXPECT_EQ(ZorVYNSVATPKTypFromIndex(12), ZorVYNSVATPKGlasZuschlag12);
    // 21 matches no combination and falls back to all surcharges, not to none.
    EXPECT_EQ(ZorVYNSVATPKTypFromIndex(21), ZorVYNSVATPKGlasAlleZuschlaege);
    // the members' codes are the digits their names carry
    const struct {
        TZorVYNSeitenvariableAnzeigetypPreiskombination Member;
        int Code;
    } lNamed[] = {{ZorVYNSVATPKGlasZuschlag1, 1},      {ZorVYNSVATPKGlasZuschlag1235, 1235},
                  {ZorVYNSVATPKGlasZuschlag145, 145},  {ZorVYNSVATPKGlasZuschlag2, 2},
                  {ZorVYNSVATPKGlasZuschlag2345, 2345}, {ZorVYNSVATPKGlasZuschlag5, 5}};
    for (const auto& n : lNamed) {
        EXPECT_EQ(ZorVYNSVATPKIndexFromTyp(n.Member), n.Code);
        EXPECT_EQ(ZorVYNSVATPKNameFromTyp(n.Member), u"Glas + Zuschlag "_s + QString::number(n.Code));
    }
    EXPECT_EQ(ZorVYNSVATPKNameFromTyp(ZorVYNSVATPKGlasAlleZuschlaege), u"Glas + alle Zuschläge"_s);
    EXPECT_EQ(ZorVYNSVATPKTypFromName(u"GLAS OHNE ZUSCHLÄGE"_s), ZorVYNSVATPKGlasAlleZuschlaege); // Ä does not fold
    // Once the umlaut has the matching case, the whole caption is found, even though it is in
    // lower case.
    EXPECT_EQ(ZorVYNSVATPKTypFromName(u"glas ohne zuschläge"_s), ZorVYNSVATPKGlasOhneZuschlaege);

    TStringList l;
    // A glass kind offers 32 combinations. A surcharge kind offers none, and the call empties the
    // list it is given.
    ZorVYNSVATPKToStrings(ZorVYNSVATGlas7, l);
    EXPECT_EQ(l.Count(), 32);
    ZorVYNSVATPKToStrings(ZorVYNSVATZuschlag1, l);
    EXPECT_EQ(l.Count(), 0);
}
