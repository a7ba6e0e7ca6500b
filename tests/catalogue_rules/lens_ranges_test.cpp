// TJ9 lens ranges and refraction ranges: the XML forms, the add/deg preset,
// clamping, the sphere/cylinder tests, the TJ9 record forms, diameters and
// geometries.
#include "catalogue_rules/tj9/lens_ranges.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "catalogue_rules/tj9/lens_geometry.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lens must be declared before Ranges, which is bound to Lens's range list.
struct RangesFixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    Tvyn6DataGlas* Lens = Build.AddLens(u"L1"_s, u"Eins"_s);
    Tvyn7DataLensRangeList& Ranges = *Lens->LensRangeListTj9();
};

// The content of the first element with that name; "<none>" when missing.
QString Element(const QString& aXml, const QString& aTag)
{
    // Matches only text without a nested tag and returns it unescaped. For example,
    // <ADF>0.75</ADF> gives 0.75 and <DM></DM> gives an empty string.
    const QRegularExpression re(u"<"_s + aTag + u">([^<]*)</"_s + aTag + u">"_s);
    const QRegularExpressionMatch match = re.match(aXml);
    return match.hasMatch() ? match.captured(1) : u"<none>"_s;
}

} // namespace

TEST(LensRanges, NewRangeXmlAndReadingBack)
{
    RangesFixture f;
    Tvyn7DataLensRange* range = f.Ranges.AddLensRange();
    // A new range writes step code 4 for all three steps, geometry id 0, an empty RRL and COTRVO
    // 1, with no tree list of its own.
    const QString xml = XmlWithoutIdsAndEditDates(range->XmlBytes());
    EXPECT_EQ(xml, u"<LR><DM></DM><SPHSTEP>4</SPHSTEP><CYLSTEP>4</CYLSTEP><ADDDEGSTEP>4</ADDDEGSTEP><GGID>0</GGID>"
                   u"<RRL></RRL><COTRVO>1</COTRVO></LR>"_s);

    // Own references are written (and read) only when the preset is not used.
    range->KombinationsvorgabeVerwenden = false;
    // With the preset off, RAF and KOVOVE are written, and the own tree list COTRLRM2 closes the
    // element.
    range->Rabattfaehig = true;
    const QString own = XmlWithoutIdsAndEditDates(range->XmlBytes());
    EXPECT_EQ(Element(own, u"RAF"_s), u"1"_s);
    EXPECT_EQ(Element(own, u"KOVOVE"_s), u"1"_s);
    EXPECT_TRUE(own.endsWith(u"</RRL><COTRLRM2></COTRLRM2></LR>"_s)) << qPrintable(own);
    Tvyn7DataLensRange* read = f.Ranges.AddLensRange();
    // SPHSTEP 7 is not a defined code and is read as as100. ADDDEG 1 gives adDeg, and the one
    // COTRRM2 entry becomes the range's own tree list.
    LoadXml(*read, "<LR><DM>65/70E</DM><SPHSTEP>7</SPHSTEP><KOVOVE>1</KOVOVE><ADDDEG>1</ADDDEG>"
                   "<COTRLRM2><COTRRM2><CTGUID>G1</CTGUID></COTRRM2></COTRLRM2></LR>");
    EXPECT_EQ(read->DMStr(), u"65/70E"_s);
    EXPECT_EQ(read->SphStep, as100);  // an undefined step code
    EXPECT_TRUE(read->Rabattfaehig);
    EXPECT_EQ(read->UsedAddDegForStep, adDeg);
    EXPECT_FALSE(read->KombinationsvorgabeVerwenden);
    EXPECT_EQ(read->CombinationTrees()->Count(), 1);
    // CombinationTreesOrVorgabe follows the flag: the own trees while it is false, the lens preset
    // once it is true.
    EXPECT_EQ(read->CombinationTreesOrVorgabe(), read->CombinationTrees());
    read->KombinationsvorgabeVerwenden = true;
    EXPECT_EQ(read->CombinationTreesOrVorgabe(), f.Lens->CombinationTreeVorgabe());

    // A range with no lens has no preset to fall back to, so the call throws a nil-argument
    // exception.
    Tvyn7DataLensRange lonely(&f.Root, nullptr, false);
    lonely.AfterConstruction();
    EXPECT_THROW(lonely.CombinationTreesOrVorgabe(), EkvArgumentNilException);
}

TEST(LensRanges, EveryFieldRoundTripsToIdenticalText)
{
    RangesFixture f;
    f.Build.AddLensWithEveryField(u"ES12AB"_s, u"Alle"_s);
    // The lens is looked up by its EDV code with index 1.
    const Tvyn6DataGlas* lens = f.Root.Glasliste()->GlasObjectByEdvCode(u"ES12AB"_s, 1);
    const QByteArray xml = lens->LensRangeListTj9()->XmlBytes();
    Tvyn7DataLensRangeList& copy = *f.Build.AddLens(u"C"_s, u"Kopie"_s)->LensRangeListTj9();
    LoadXml(copy, xml);
    // Writing, reading into another lens and writing again must give the same text.
    EXPECT_EQ(XmlWithoutIdsAndEditDates(copy.XmlBytes()), XmlWithoutIdsAndEditDates(xml));
    const QString text = XmlWithoutIdsAndEditDates(xml);
    // Every listed tag must be present, so each of these fields is written.
    for (const QString& tag : {u"KDP"_s, u"KDSS"_s, u"KDCS"_s, u"DEZIMIN"_s, u"DEZUMAX"_s, u"MAXRADV"_s, u"MAXRAD"_s,
                               u"ADDDEG"_s, u"PRVON"_s, u"ADDVOBIS"_s, u"LG"_s, u"LGLZ"_s, u"OLBM"_s, u"OLBR"_s,
                               u"OFLBAP"_s, u"BAA"_s, u"RAF"_s, u"KOVOVE"_s, u"MMF"_s, u"CYPT"_s, u"ADF"_s, u"CTGUID"_s})
        EXPECT_NE(Element(text, tag), u"<none>"_s) << qPrintable(tag);
    // The fractional value is written with a decimal point, as 2.5.
    EXPECT_EQ(Element(text, u"LGLZ"_s), u"2.5"_s);

    // The lens with its ranges through a copy of the lens.
    Tvyn6DataGlas* lensCopy = f.Root.Glasliste()->AddGlas();
    // Assign carries the ranges over, so the copy writes the same range text.
    lensCopy->Assign(*lens);
    EXPECT_EQ(XmlWithoutIdsAndEditDates(lensCopy->LensRangeListTj9()->XmlBytes()), text);
    // Assigning the ranges again with true leaves 4, so they are replaced, not appended. A
    // self-assign with false also keeps 4.
    lensCopy->AssignTj9Ranges(*lens, true);
    EXPECT_EQ(lensCopy->LensRangeListTj9()->Count(), 4);
    lensCopy->AssignTj9Ranges(*lensCopy, false);
    EXPECT_EQ(lensCopy->LensRangeListTj9()->Count(), 4);
}

TEST(LensRanges, RefractionRangePresetAndClamping)
{
    RangesFixture f;
    Tvyn7DataLensRange* range = f.Ranges.AddLensRange();
    // The range presets run from 0.5 to 40.
    range->AdditionsvorgabeVon = 0.5;
    range->AdditionsvorgabeBis = 40;
    TvynXDataRefractionRange* rr = range->RefractionRangeList()->AddRefractionRange();
    // A new refraction range starts on the preset, so the setter is ignored and the limits come
    // from the owning range.
    EXPECT_TRUE(rr->AddDegVorgabeVerwenden());
    rr->SetAddDegFrom(2);  // ignored while the preset is used
    EXPECT_DOUBLE_EQ(rr->AddDegFrom(), 0.5);
    // The preset upper limit of 40 is clamped to 30, and nothing is written as ADF.
    EXPECT_DOUBLE_EQ(rr->AddDegTo(), 30);  // the preset clamped
    EXPECT_EQ(Element(XmlWithoutIdsAndEditDates(rr->XmlBytes()), u"ADF"_s), u"<none>"_s);

    rr->SetAddDegVorgabeVerwenden(false);
    rr->SetAddDegFrom(0.75);
    rr->SetAddDegTo(3.5);
    // Each setter clamps its value: -40 becomes -30, 150 becomes 100 and 120 becomes 99.
    rr->SetcylinderFrom(-40);
    rr->SetcylinderPartTo(150);
    rr->SetmaxMeridianFrom(120);
    EXPECT_DOUBLE_EQ(rr->cylinderFrom(), -30);
    EXPECT_EQ(rr->cylinderPartTo(), 100);
    EXPECT_DOUBLE_EQ(rr->maxMeridianFrom(), 99);
    const QString xml = XmlWithoutIdsAndEditDates(rr->XmlBytes());
    // The element order is fixed, with ADV 0 before the own ADF and ADT.
    EXPECT_EQ(xml, u"<RR><MMF>99</MMF><CYF>-30</CYF><CYPT>100</CYPT><ADV>0</ADV><ADF>0.75</ADF><ADT>3.5</ADT></RR>"_s);
    TvynXDataRefractionRange* read = range->RefractionRangeList()->AddRefractionRange();
    LoadXml(*read, xml.toLatin1());
    EXPECT_FALSE(read->AddDegVorgabeVerwenden());
    EXPECT_DOUBLE_EQ(read->AddDegFrom(), 0.75);
    EXPECT_DOUBLE_EQ(read->AddDegTo(), 3.5);
    // With the preset flag first, own limits in the file are ignored.
    LoadXml(*read, "<RR><ADV>1</ADV><ADF>2</ADF></RR>");
    EXPECT_DOUBLE_EQ(read->StoredRefractionRange().StoredAddDegFrom(), 0);

    // Without an owning range there is no preset to read, so AddDegFrom throws.
    TvynXDataRefractionRange outside(&f.Root, nullptr, false);
    EXPECT_THROW(outside.AddDegFrom(), EkvArgumentNilException);
}

TEST(LensRanges, SphereCylinderTestsTakeOneArgumentOrder)
{
    RangesFixture f;
    // The range covers sphere -6..4 and cylinder -2..0, going by the arguments passed to the
    // builder.
    Tvyn7DataLensRange* range = f.Build.AddTj9LensRange(f.Lens, u"70"_s, -6, 4, -2, 0);
    const TvynXDataRefractionRangeList& list = *range->RefractionRangeList();
    struct Case {
        double SphFrom, SphTo, CylFrom, CylTo;
        bool Expected;
    };
    // Some point of the rectangle in the range is enough.
    const std::vector<Case> cases = {
        {-1, 1, -1, 0, true},
        {3, 8, -1, 0, true},     // overlaps at the upper sphere limit
        {5, 8, -1, 0, false},
        {-1, 1, -4, -3, false},  // cylinder beyond
        {-1, 1, -3, -1, true},   // cylinder overlaps
        {-8, -7, 0, 0, false},
    };
    // The cases work as follows. 3..8 touches sphere 4. 5..8 lies above it. -4..-3 lies beyond
    // cylinder -2, while -3..-1 reaches it. -8..-7 lies below sphere -6.
    for (const Case& c : cases)
        EXPECT_EQ(list.SphCylRangeInRange(c.SphFrom, c.SphTo, c.CylFrom, c.CylTo), c.Expected)
            << c.SphFrom << ".." << c.SphTo << " / " << c.CylFrom << ".." << c.CylTo;
    EXPECT_TRUE(list.SphCylInRange(-2, 1));  // transposed: -1 / -1
    // 5 / 0 stays unchanged, and sphere 5 lies above 4.
    EXPECT_FALSE(list.SphCylInRange(5, 0));
    // A range with no refraction ranges answers false for any rectangle.
    EXPECT_FALSE(f.Ranges.AddLensRange()->RefractionRangeList()->SphCylRangeInRange(-1, 1, -1, 0));
    EXPECT_EQ(list.RefractionRangesAsArray().size(), 1);
}

TEST(LensRanges, Tj9RecordForms)
{
    RangesFixture f;
    Tvyn7DataLensRange* range = f.Ranges.AddLensRange();
    range->SetDMStr(u"65/70"_s);
    range->KleinsterDurchmesserPhysical = 60;
    range->KleinsterDurchmesserSpecialDiameterStep = 2;
    // Only the special step is listed while the catalogue step is 0; once it is 5, both steps
    // appear.
    EXPECT_EQ(range->KleinsterDurchmesserStr(), u"60 Special-Step:2"_s);
    range->KleinsterDurchmesserCatalogStep = 5;
    EXPECT_EQ(range->KleinsterDurchmesserStr(), u"60 Katalog-Step:5 Special-Step:2"_s);
    EXPECT_EQ(range->minDiameter(), TB2BCatalogDiameterSteps(60, 5, 2));
    // The optical diameter comes from the second value of "65/70".
    EXPECT_EQ(range->DiameterTj9().optical(), 70);

    // A MaxRadius of 0 in the decentration clears MaxRadiusVerwendet. The field 5 is then not
    // reported, and 4 sets the flag.
    range->SetDecentration(TB2BCatalogInUpRangeDecentration(-1, 2, 0, 3, 0));
    EXPECT_FALSE(range->MaxRadiusVerwendet);
    EXPECT_EQ(range->Decentration().MaxRadius, 0);
    range->MaxRadius = 5;
    EXPECT_EQ(range->Decentration().MaxRadius, 0);  // not used
    range->SetDecentration(TB2BCatalogInUpRangeDecentration(-1, 2, 0, 3, 4));
    EXPECT_TRUE(range->MaxRadiusVerwendet);
    EXPECT_EQ(range->Decentration(), TB2BCatalogInUpRangeDecentration(-1, 2, 0, 3, 4));
    // The lookup needs diameter, decentration and minimum diameter to match. A default
    // decentration finds nothing.
    EXPECT_EQ(f.Ranges.LensRangeObjectByValues(Tvyn6Durchmesser::Create(65, 70, false), range->Decentration(),
                                               TB2BCatalogDiameterSteps(60, 5, 2)),
              range);
    EXPECT_EQ(f.Ranges.LensRangeObjectByValues(range->DM, TB2BCatalogInUpRangeDecentration(), range->minDiameter()),
              nullptr);

    range->UsedAddDegForStep = adDeg;
    range->AddDegStep = as050;
    // StepsStr contains no spaces, starts with Sph: and has a Deg: part because degression is
    // used. as050 shows up as rs0500.
    EXPECT_EQ(range->StepsStr().remove(u' '), range->StepsStr());
    EXPECT_TRUE(range->StepsStr().startsWith(u"Sph:"_s));
    EXPECT_TRUE(range->StepsStr().contains(u"Deg:"_s));
    EXPECT_TRUE(range->Steps().UseDegression());
    EXPECT_EQ(range->Steps().degression(), rs0500);

    // The lens-range record: refractions carry the effective add/deg limits
    // in the degression range.
    range->AdditionsvorgabeVon = 1;
    range->AdditionsvorgabeBis = 2;
    range->RefractionRangeList()->AddRefractionRange()->SetmaxMeridianTo(4);
    const TB2BCatalogLensRange record = range->B2BCatalogLensRange();
    ASSERT_EQ(record.refractions.Count(), 1);
    EXPECT_DOUBLE_EQ(record.refractions.Getrefraction(0).degression.toValue.Value(), 2);
    EXPECT_TRUE(record.refractions.Getrefraction(0).addition.IsEmpty());

    // Writing it into a fresh range: its add/deg limits are kept although the
    // new refraction range starts with the preset.
    Tvyn7DataLensRange* fresh = f.Ranges.AddLensRange();
    // Setting the record copies the diameter, step use, decentration and the one refraction. The
    // copied range holds 1..2 as its own limits with the preset off.
    fresh->SetB2BCatalogLensRange(record);
    EXPECT_EQ(fresh->DMStr(), u"65/70"_s);
    EXPECT_EQ(fresh->UsedAddDegForStep, adDeg);
    EXPECT_EQ(fresh->Decentration(), range->Decentration());
    ASSERT_EQ(fresh->RefractionRangeList()->Count(), 1);
    const TvynXDataRefractionRange* copied = fresh->RefractionRangeList()->Items(0);
    EXPECT_FALSE(copied->AddDegVorgabeVerwenden());
    EXPECT_DOUBLE_EQ(copied->AddDegFrom(), 1);
    EXPECT_DOUBLE_EQ(copied->AddDegTo(), 2);
    // Reading the fresh range back into a record gives the same record.
    EXPECT_TRUE(fresh->B2BCatalogLensRange() == record);
}

TEST(LensRanges, DiametersAndGeometries)
{
    RangesFixture f;
    // Adding 70, 65 and 70 gives two distinct diameters, listed sorted as 65, 70.
    for (const QString& dm : {u"70"_s, u"65"_s, u"70"_s})
        f.Ranges.AddLensRange()->SetDMStr(dm);
    TStringList texts;
    f.Ranges.GlasDruchmesserToStrings(texts, nullptr, false, false);
    EXPECT_EQ(texts.ToQStringList(), (QStringList{u"65"_s, u"70"_s}));
    // The third flag puts an empty entry first. The fourth flag makes this list throw, as it does
    // not answer for smaller diameters.
    f.Ranges.GlasDruchmesserToStrings(texts, nullptr, true, false);
    EXPECT_EQ(texts.ToQStringList(), (QStringList{QString(), u"65"_s, u"70"_s}));
    EXPECT_THROW(f.Ranges.GlasDruchmesserToStrings(texts, nullptr, false, true), EkvException);
    EXPECT_EQ(f.Ranges.GlasdurchmesserToArray().size(), 2);
    // The same value with the third Create argument true counts as a different diameter and is not
    // found.
    EXPECT_TRUE(f.Ranges.GlasdurchmesserVorhanden(Tvyn6Durchmesser::Create(65, 0, false)));
    EXPECT_FALSE(f.Ranges.GlasdurchmesserVorhanden(Tvyn6Durchmesser::Create(65, 0, true)));

    Tvyn7DataLensRange* range = f.Ranges.LensRangeObjectByIndex(0);
    // Without a geometry, the range shows the preset designation, Glasvorgabe.
    EXPECT_EQ(range->GlasgeometrieBezeichnung(), u"Glasvorgabe"_s);
    Tvyn7DataGlasGeometrie* own = f.Build.AddTj9Geometry(u"Eigene"_s, emGleitsicht);
    Tvyn7DataGlasGeometrie* standard = f.Build.AddTj9Geometry(u"Standard"_s, emEinstaerken);
    // The extended designation in upper case is still matched to the geometry.
    range->SetGlasgeometrieBezeichnung(own->BezeichnungExt(true).toUpper());
    EXPECT_EQ(range->GlasGeometrie(), own);
    // Setting "glasvorgabe" in any case resets the id to 0. Until the lens has a centred standard
    // there is nothing to fall back to.
    range->SetGlasgeometrieBezeichnung(u"glasvorgabe"_s);
    EXPECT_EQ(range->GlasgeometrieId, 0);
    EXPECT_EQ(range->GlasGeometrieOrVorlageGeometrie(), nullptr);
    f.Lens->SetGeometrieTj9StandardVorgabeObject(dmzZentriert, standard);
    EXPECT_EQ(range->GlasGeometrieOrVorlageGeometrie(), standard);
    // The fallback designation with true names the standard and the slot it came from.
    EXPECT_EQ(range->GlasGeometrieOrVorlageGeometrieBezeichnung(true), u"Standard (Glasvorgabe zentriert)"_s);
    range->SetGlasGeometrie(own);
    EXPECT_EQ(range->GlasGeometrieOrVorlageGeometrieID(), own->Id());
    EXPECT_EQ(range->GlasGeometrieOrVorlageGeometrieBezeichnung(true), u"Eigene"_s);
    // An id matching no geometry gives an empty designation. RemoveGlasgeometrieIdFromAllRanges
    // resets each range holding 99 to 0.
    range->GlasgeometrieId = 99;
    EXPECT_EQ(range->GlasgeometrieBezeichnung(), QString());
    f.Ranges.RemoveGlasgeometrieIdFromAllRanges(99);
    EXPECT_EQ(range->GlasgeometrieId, 0);
}
