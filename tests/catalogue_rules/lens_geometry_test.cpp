// TJ9 lens geometries: ids, the fitting flags, the office focal type,
// designations, the XML form, and where a geometry is used.
#include "catalogue_rules/tj9/lens_geometry.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/tj9/lens_ranges.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_filter.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Root must stay declared first, because Build and List are initialised from it in declaration
// order.
struct GeometryFixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    Tvyn7DataGlasGeometrieListe& List = *Root.GlasGeometrieListeTJ9();
};

} // namespace

// Ids are handed out as 1, 2, 3. After 2 is removed the next id is 4, so freed ids are not reused.
// Looking up 0 or a removed id gives null.
TEST(LensGeometry, IdsStayPositiveAndUnique)
{
    GeometryFixture f;
    QList<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.append(f.List.AddGlasGeometrie()->Id());
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    f.List.Remove(f.List.GlasGeometrieObjectById(2));
    EXPECT_EQ(f.List.AddGlasGeometrie()->Id(), 4);
    EXPECT_EQ(f.List.GlasGeometrieObjectById(0), nullptr);
    EXPECT_EQ(f.List.GlasGeometrieObjectById(2), nullptr);

    Tvyn7DataGlasGeometrie* read = f.List.AddGlasGeometrie();
    // A read id of -3 does not stick: the geometry keeps a positive id, 5 here, and a read 0 also
    // leaves it positive.
    LoadXml(*read, "<GG7><ID>-3</ID></GG7>");
    EXPECT_EQ(read->Id(), 5);
    LoadXml(*read, "<GG7><ID>0</ID></GG7>");
    EXPECT_GT(read->Id(), 0);

    // A geometry built with no owning list refuses SetId with a nil-argument exception.
    Tvyn7DataGlasGeometrie lonely(&f.Root, nullptr, false);
    EXPECT_THROW(lonely.SetId(0), EkvArgumentNilException);
}

TEST(LensGeometry, FittingFlagsStayConsistent)
{
    GeometryFixture f;
    Tvyn7DataGlasGeometrie* g = f.List.AddGlasGeometrie();
    // Setting recommended top also sets minimum bottom and recommended bottom, but not minimum
    // top.
    g->SetFittingRecomendedTopUsed(true);
    EXPECT_TRUE(g->FittingMinimumBottomUsed());
    EXPECT_TRUE(g->FittingRecomendedBottomUsed());
    EXPECT_FALSE(g->FittingMinimumTopUsed());
    g->SetFittingMinimumTopUsed(true);
    g->SetFittingRecomendedBottomUsed(false);  // the other direction changes nothing else
    EXPECT_TRUE(g->FittingRecomendedTopUsed());
    g->SetFittingRecomendedBottomUsed(true);
    // Clearing minimum bottom clears minimum top, recommended bottom and recommended top along
    // with it.
    g->SetFittingMinimumBottomUsed(false);
    EXPECT_FALSE(g->FittingMinimumTopUsed() || g->FittingRecomendedBottomUsed() || g->FittingRecomendedTopUsed());
    // Reading goes through the same setters.
    LoadXml(*g, "<GG7><ID>1</ID><FitRecTU>1</FitRecTU></GG7>");
    EXPECT_TRUE(g->FittingMinimumBottomUsed());
    EXPECT_TRUE(g->FittingRecomendedBottomUsed());
}

TEST(LensGeometry, OfficeIsRefusedAndReadingGoesOn)
{
    GeometryFixture f;
    Tvyn7DataGlasGeometrie* g = f.Build.AddTj9Geometry(u"Gleitsicht"_s, emGleitsicht);
    try {
        // Reaching FAIL means the setter accepted the value. The refusal is an EkvException whose
        // message names emOffice.
        g->SetEinMehrstaerken(emOffice);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"emOffice darf nicht verwendet werden"_s));
    }
    EXPECT_EQ(g->EinMehrstaerken(), emGleitsicht);  // not stored
    EXPECT_EQ(g->ActiveFocalTypeElementStr(), u"progressive"_s);

    // A document with an office geometry loads; the value is refused and reported.
    LoadXml(f.List, "<GG7L><GG7><Bez>Büro</Bez><ID>1</ID><EM>4</EM><DiaDif>2</DiaDif></GG7>"
                    "<GG7><Bez>Bifo</Bez><ID>2</ID><EM>1</EM></GG7><GG7><ID>3</ID><EM>77</EM></GG7></GG7L>");
    // All three geometries load despite the refused values. The office one falls back to
    // emEinstaerken but keeps its DiaDif, and code 77 also falls back to emEinstaerken.
    ASSERT_EQ(f.List.Count(), 3);
    const Tvyn7DataGlasGeometrie* office = f.List.Items(0);
    EXPECT_EQ(office->EinMehrstaerken(), emEinstaerken);
    EXPECT_DOUBLE_EQ(office->DiameterDiff, 2);
    TStringList lines;
    // HasErrorInfo returns true and fills lines. The first line names the geometry by its
    // designation, Büro.
    EXPECT_TRUE(office->HasErrorInfo(lines));
    EXPECT_TRUE(lines[0].contains(u"Büro"_s)) << qPrintable(lines[0]);
    EXPECT_EQ(f.List.Items(1)->EinMehrstaerken(), emBifo);
    EXPECT_EQ(f.List.Items(2)->EinMehrstaerken(), emEinstaerken);  // an undefined code
}

TEST(LensGeometry, DesignationsAndFocalTypeSets)
{
    GeometryFixture f;
    Tvyn7DataGlasGeometrie* single = f.Build.AddTj9Geometry(u"Einstärken"_s, emEinstaerken);
    Tvyn7DataGlasGeometrie* extended = f.Build.AddTj9Geometry(u"Erweitert"_s, emEinstaerkenExtended);
    f.Build.AddTj9Geometry(u"Bifokal"_s, emBifo);
    Tvyn7DataGlasGeometrie* progressive = f.Build.AddTj9Geometry(u"Gleitsicht"_s, emGleitsicht);
    // With true, the focal type name is appended in parentheses after the designation.
    EXPECT_EQ(progressive->BezeichnungExt(true),
              u"Gleitsicht ("_s + vyn6EinmehrstaerkenNameFromTyp(emGleitsicht) + u")"_s);
    // With true the lookup compares against the extended designation, ignoring case. So plain
    // "gleitsicht" gives 0 there but is found with false.
    EXPECT_EQ(f.List.GlasGeometrieIdByBezeichnung(progressive->BezeichnungExt(true).toLower(), true),
              progressive->Id());
    EXPECT_EQ(f.List.GlasGeometrieIdByBezeichnung(u"gleitsicht"_s, true), 0);
    EXPECT_EQ(f.List.GlasGeometrieIdByBezeichnung(u"gleitsicht"_s, false), progressive->Id());
    EXPECT_EQ(f.List.GlasGeometrieBezeichnungById(single->Id(), false), u"Einstärken"_s);

    // With the set {emOffice}, three designations come back and Bifokal is left out.
    EXPECT_EQ(f.List.BezeichnungAsArray(Tvyn6EinmehrstaerkenSet{emOffice}, false, false, false),
              (QStringList{u"Einstärken"_s, u"Erweitert"_s, u"Gleitsicht"_s}));
    TStringList names;
    // With {emEinstaerkenExtended}, only Erweitert is listed, after an empty entry and Glasvorgabe
    // that the two true flags put first.
    f.List.BezeichnungToStrings(names, Tvyn6EinmehrstaerkenSet{emEinstaerkenExtended}, true, true, false);
    EXPECT_EQ(names.ToQStringList(), (QStringList{QString(), u"Glasvorgabe"_s, u"Erweitert"_s}));
    EXPECT_EQ(extended->ActiveFocalTypeElementStr(), u"singlevision extended"_s);

    // A geometry counts as decentred once BgcToPrpUp is non-zero, here 2.
    EXPECT_FALSE(single->IsDezentriert());
    single->BgcToPrpUp = 2;
    EXPECT_TRUE(single->IsDezentriert());
}

TEST(LensGeometry, XmlRoundTripsToIdenticalText)
{
    GeometryFixture f;
    f.Build.FillEveryList();
    const QByteArray xml = f.List.XmlBytes();
    // Ids and edit dates are stripped so that the comparison does not depend on them.
    const QString text = XmlWithoutIdsAndEditDates(xml);
    // Only fields that were set are written, and & is escaped as &amp;. The plain Standard
    // geometry writes just Bez, ID and BLR.
    EXPECT_TRUE(text.contains(u"<GG7><Bez>Gleitsicht &amp; mehr</Bez><ID>2</ID><EM>3</EM><BLR>0</BLR>"
                              u"<FitMinBU>1</FitMinBU><FitMinB>14</FitMinB><FitRecBU>1</FitRecBU><FitRecTU>1</FitRecTU>"
                              u"<FitRecT>22.5</FitRecT><BgcToPrpIn>2.5</BgcToPrpIn><BgcToPrpUp>-4</BgcToPrpUp>"
                              u"<PrpToLrpMmsUsed>1</PrpToLrpMmsUsed><PrpToLrpInMin>-2</PrpToLrpInMin>"
                              u"<PrpToLrpUpMax>8</PrpToLrpUpMax><PrpToNrpIn>2.5</PrpToNrpIn><NPType>1</NPType>"
                              u"<NPWidth>28</NPWidth></GG7>"_s))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(u"<GG7><Bez>Standard</Bez><ID>1</ID><BLR>1</BLR></GG7>"_s)) << qPrintable(text);
    Tvyn6Dataobject other;
    // Reading into another root's list and writing again must give the same text.
    LoadXml(*other.GlasGeometrieListeTJ9(), xml);
    EXPECT_EQ(XmlWithoutIdsAndEditDates(other.GlasGeometrieListeTJ9()->XmlBytes()), text);
}

TEST(LensGeometry, UseAtLensesAndAddresses)
{
    GeometryFixture f;
    Tvyn7DataGlasGeometrie* centred = f.Build.AddTj9Geometry(u"Zentriert"_s, emEinstaerken);
    Tvyn7DataGlasGeometrie* ranges = f.Build.AddTj9Geometry(u"Bereiche"_s, emEinstaerken);
    Tvyn7DataGlasGeometrie* unused = f.Build.AddTj9Geometry(u"Frei"_s, emEinstaerken);
    Tvyn6DataGlas* lens = f.Build.AddLens(u"L1"_s, u"Eins"_s);
    Tvyn6DataGlas* other = f.Build.AddLens(u"L2"_s, u"Zwei"_s);
    lens->SetGeometrieTj9StandardVorgabeObject(dmzZentriert, centred);
    lens->SetGeometrieTj9StandardVorgabeObject(dmzDeZentriert, centred);
    f.Build.AddTj9LensRange(lens, u"70"_s, -4, 4, -2, 0)->SetGlasGeometrie(ranges);
    f.Build.AddTj9LensRange(lens, u"65"_s, -4, 4, -2, 0)->SetGlasGeometrie(ranges);
    f.Build.AddTj9LensRange(other, u"60"_s, -4, 4, -2, 0)->SetGlasGeometrie(ranges);

    // Standard use is reported as "Glasvorgabe zentriert" even though both slots hold centred.
    // Range use lists this lens's diameters in the order they were added, 70 then 65, without the
    // other lens's 60. An unused geometry or a null lens gives an empty string.
    EXPECT_EQ(centred->GlasverwendungStr(lens), u"Glasvorgabe zentriert"_s);
    EXPECT_EQ(ranges->GlasverwendungStr(lens), u"70 65"_s);
    EXPECT_EQ(unused->GlasverwendungStr(lens), QString());
    EXPECT_EQ(centred->GlasverwendungStr(nullptr), QString());

    Tvyn6DataGlasSimpleList users;
    // The list is refilled on each call: the second call leaves only lens, not lens and other plus
    // lens.
    ranges->FillGlasSimpleListFromUsedLenses(users);
    EXPECT_EQ(users, (Tvyn6DataGlasSimpleList{lens, other}));
    centred->FillGlasSimpleListFromUsedLenses(users);
    EXPECT_EQ(users, Tvyn6DataGlasSimpleList{lens});
    // With nullptr, the geometries used anywhere are returned; unused is left out.
    EXPECT_EQ(f.List.UsedGlasgeometrieObjectsAsArray(nullptr),
              (QList<Tvyn7DataGlasGeometrie*>{centred, ranges}));

    Tvyn7DataGlasGeometrieSimpleList list;
    for (Tvyn7DataGlasGeometrie* g : {centred, ranges, centred, unused, ranges})
        list.Add(g);
    // The last occurrence of each geometry is kept: {centred, ranges, centred, unused, ranges}
    // becomes {centred, unused, ranges}.
    list.RemoveDuplicates();
    EXPECT_EQ(list.ToArray(), (QList<Tvyn7DataGlasGeometrie*>{centred, unused, ranges}));

    // A geometry of another list is not taken as a standard.
    Tvyn6Dataobject elsewhere;
    Tvyn7DataGlasGeometrie* foreign = ModelBuilder(elsewhere).AddTj9Geometry(u"Fremd"_s, emBifo);
    // The geometry belongs to another root's list, so the setter keeps the previous standard,
    // centred.
    lens->SetGeometrieTj9StandardVorgabeObject(dmzZentriert, foreign);
    EXPECT_EQ(lens->GetGeometrieTj9StandardVorgabeObject(dmzZentriert), centred);
}
