// Lens geometries, base curves with their merge, power ranges and the
// delivery-range designations.
#include "model/lenses/lens_geometries.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/core/record_views.h"
#include "model/lenses/base_curves.h"
#include "model/lenses/power_ranges.h"
#include "model/prices/delivery_ranges.h"
#include "support/test_print.h"

#include <QBuffer>
#include <cmath>
#include <gtest/gtest.h>

#include "support/model_builder.h"

using namespace Qt::StringLiterals;

namespace {

// A lens as the geometries and base curves see their owner.
class TestLens : public TCustomVynxObject, public LensRecordView {
public:
    // Both lists take this lens as owner. The geometries read the lens kind, codes and main
    // diameter through the LensRecordView overrides below.
    explicit TestLens(Tvyn6Dataobject* aRoot)
        : TCustomVynxObject(aRoot, nullptr, true),
          Geometries(std::make_unique<Tvyn6DataGlasGeometrieListe>(aRoot, this)),
          BaseCurves(std::make_unique<Tvyn6DataGlasBasiskurvenListe>(aRoot, this))
    {
    }
    QString xmlTagName() const override { return u"GL"_s; }
    // The code and name are the text that protocol prefixes end with.
    QString GlasEdvCode1() const override { return u"ES12AB"_s; }
    QString GlasBezeichnungLang1() const override { return u"Gleitsicht 1.6"_s; }
    Tvyn6Einmehrstaerken GlasEinmehrstaerken() const override { return Kind; }
    // Only a round 70 counts as a main diameter of an effect range.
    // CheckDurchmesserExistsInLensRange relies on this.
    bool HasEffectRangeMainDiameter(const Tvyn6Durchmesser& aDM) const override
    {
        return aDM.SameAs(Tvyn6Durchmesser::Create(70, 0, false));
    }

    // Public and mutable, so tests switch the lens kind between display calls.
    Tvyn6Einmehrstaerken Kind = emGleitsicht;
    std::unique_ptr<Tvyn6DataGlasGeometrieListe> Geometries;
    std::unique_ptr<Tvyn6DataGlasBasiskurvenListe> BaseCurves;
};

Tvyn6Durchmesser Dm(int aDm1, int aDm2 = 0, bool aElliptic = false)
{
    return Tvyn6Durchmesser::Create(aDm1, aDm2, aElliptic);
}

QStringList Progression(const Tvyn6DataGlasGeometrieListe& aList, const Tvyn6Durchmesser& aDm, bool aTenths)
{
    TStringList lengths;
    // Fills the list with the near-point distances the geometries allow for the diameter, in whole
    // millimetres or in tenths.
    aList.ProgressionslaengeToStrings(lengths, aDm, aTenths);
    return lengths.ToQStringList();
}

} // namespace

TEST(LensGeometries, ProgressionLengths)
{
    Tvyn6Dataobject root;
    TestLens lens(&root);
    Tvyn6DataGlasGeometrie* geometry = lens.Geometries->AddGlasGeometrie();
    geometry->DM = Dm(70);
    geometry->MaxVertAbstNahbezugspunkt = 18;
    // With no minimum set, only the maximum 18 is listed.
    EXPECT_EQ(Progression(*lens.Geometries, Dm(70), false), QStringList{u"18"_s});
    geometry->MinVertAbstNahbezugspunkt = 14;
    EXPECT_EQ(Progression(*lens.Geometries, Dm(70), false),
              (QStringList{u"14"_s, u"15"_s, u"16"_s, u"17"_s, u"18"_s}));
    const QStringList tenths = Progression(*lens.Geometries, Dm(70), true);
    // 14.0 to 18.0 in steps of 0.1 gives 40 steps plus the start, 41 entries.
    EXPECT_EQ(tenths.size(), 41);
    EXPECT_EQ(tenths.first(), u"14.0"_s);
    EXPECT_EQ(tenths.last(), u"18.0"_s);
    // The only geometry is for 70, so 65 gets nothing.
    EXPECT_TRUE(Progression(*lens.Geometries, Dm(65), false).isEmpty());
    // A geometry without diameter counts for every diameter; one at 0.1 mm
    // or below for none.
    Tvyn6DataGlasGeometrie* any = lens.Geometries->AddGlasGeometrie();
    any->MinVertAbstNahbezugspunkt = 11;
    any->MaxVertAbstNahbezugspunkt = 12;
    // A maximum of 0.1 adds nothing for any diameter, so 65 gets only the 11..12 of the
    // diameterless geometry.
    lens.Geometries->AddGlasGeometrie()->MaxVertAbstNahbezugspunkt = 0.1;
    EXPECT_EQ(Progression(*lens.Geometries, Dm(65), false), (QStringList{u"11"_s, u"12"_s}));
}

TEST(LensGeometries, DisplayTextsFollowTheLensKind)
{
    Tvyn6Dataobject root;
    TestLens lens(&root);
    Tvyn6DataGlasGeometrie* geometry = lens.Geometries->AddGlasGeometrie();
    geometry->SetBreiteNahteil(28);
    geometry->MinVertAbstNahbezugspunkt = 14.5;
    geometry->VertAbstFernbezugspunkt = 4;
    struct Case {
        Tvyn6Einmehrstaerken Kind;
        QString Segment, Progression, FarPoint;
    };
    const Case cases[] = {
        {emEinstaerken, QString(), QString(), QString()},
        {emBifo, u"28.00mm"_s, QString(), u"4.00mm"_s},
        {emGleitsicht, QString(), u"14.50mm"_s, u"4.00mm"_s},
        {emOffice, QString(), u"14.50mm"_s, u"4.00mm"_s},
    };
    // Single vision shows none of the three texts. Bifocal shows the segment width and the far
    // point. Progressive and office show the progression and the far point.
    for (const Case& c : cases) {
        lens.Kind = c.Kind;
        EXPECT_EQ(geometry->BreiteNahteilStr(true), c.Segment);
        EXPECT_EQ(geometry->MinVertAbstNahbezugspunktStr(true), c.Progression);
        EXPECT_EQ(geometry->VertAbstFernbezugspunktStr(true), c.FarPoint);
    }
    lens.Kind = emBifo;
    // Without the unit flag the value is shown without "mm".
    EXPECT_EQ(geometry->BreiteNahteilStr(false), u"28.00"_s);
    geometry->WirkungSHvon = 2;
    geometry->WirkungSHBis = -1.5;
    // Each bound carries its own sign and "dpt".
    EXPECT_EQ(geometry->WirkungSHvonbisStr(), u"+2.00dpt / -1.50dpt"_s);
    geometry->WirkungKomplett = true;
    // With WirkungKomplett set, the single "from" text is empty.
    EXPECT_EQ(geometry->WirkungSHvonStr(), QString());
    EXPECT_EQ(geometry->DmVerikaleHalbachseStr(true), QString()) << "no diameter";
    geometry->DurchmesserEigenschaft = gdAlleZentrischenDurchmesserRund;
    // Once a diameter property is set, the diameter text is that property's name.
    EXPECT_EQ(geometry->DMStr(), vyn6GeoDurchmesserNameFromTyp(gdAlleZentrischenDurchmesserRund));

    Tvyn6DataGlasGeometrie loose(&root, nullptr, false);
    loose.SetBreiteNahteil(28);
    // A geometry with no parent lens has no lens kind and shows nothing.
    EXPECT_EQ(loose.BreiteNahteilStr(true), QString()) << "no parent lens";
}

TEST(LensGeometries, DiameterCheckAndLookup)
{
    Tvyn6Dataobject root;
    TestLens lens(&root);
    Tvyn6DataGlasGeometrie* geometry = lens.Geometries->AddGlasGeometrie();
    geometry->DM = Dm(70);
    EXPECT_TRUE(geometry->CheckDurchmesserExistsInLensRange(true));
    geometry->DM = Dm(65);
    // 65 is not a main diameter of the lens. With the flag clear the check answers false; with it
    // set it throws.
    EXPECT_FALSE(geometry->CheckDurchmesserExistsInLensRange(false));
    EXPECT_THROW(geometry->CheckDurchmesserExistsInLensRange(true), EkvException);
    EXPECT_EQ(geometry->ErrorInfoAsStringArray(),
              QStringList{u"Geo-Durchmesser 65 nicht in den Glaswirkungen vorhanden"_s});
    Tvyn6DataGlasGeometrie loose(&root, nullptr, false);
    // With no parent lens even the non-throwing form throws the nil-argument exception.
    EXPECT_THROW(loose.CheckDurchmesserExistsInLensRange(false), EkvArgumentNilException);

    Tvyn6DataGlasGeometrie* elliptic = lens.Geometries->AddGlasGeometrie();
    elliptic->DM = Dm(65, 0, true);
    // With the flag clear only the round 65 matches. With it set the elliptic one, added last, is
    // returned.
    EXPECT_EQ(lens.Geometries->GlasGeometrieObjectByDurchmesser(Dm(65), false), geometry);
    EXPECT_EQ(lens.Geometries->GlasGeometrieObjectByDurchmesser(Dm(65), true), elliptic) << "the last";
    EXPECT_TRUE(geometry->ProtokollPrefix(protNeutral, QString()).endsWith(u"ES12AB Gleitsicht 1.6"_s));
    Tvyn6DataInfo info(&root, &lens, false);
    EXPECT_EQ(info.ParentGlas(), &lens);
    // An info text owned by the lens prefixes protocol lines with the language text, " : " and the
    // lens code.
    EXPECT_EQ(info.ProtokollPrefix(protNeutral, QString()),
              kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_InfozumGlas) + u" : ES12AB"_s);
}

TEST(LensGeometries, XmlRoundTrip)
{
    Tvyn6Dataobject root;
    TestLens lens(&root);
    Tvyn6DataGlasGeometrie* geometry = lens.Geometries->AddGlasGeometrie();
    geometry->DM = Dm(70, 75, true);
    geometry->Nahteiltyp = ntRound;
    geometry->Blickrichtung = brNullBlickRichtung;
    geometry->DurchmesserEigenschaft = gdAlleDezentriertenDurchmesserElliptisch;
    geometry->SetKleinsteDezentration(3);
    geometry->SetHoeheZwischenteil(1.25);
    geometry->WirkungKomplett = true;
    Tvyn6DataGlasGeometrie* copy = lens.Geometries->AddGlasGeometrie();
    // Assign copies every field shown here. Ids and edit dates differ, so they are removed before
    // the XML comparison.
    copy->Assign(*geometry);
    EXPECT_EQ(XmlWithoutIdsAndEditDates(copy->XmlAsString().toUtf8()),
              XmlWithoutIdsAndEditDates(geometry->XmlAsString().toUtf8()));
    EXPECT_TRUE(copy->DM.SameAs(Dm(70, 75, true)));
    EXPECT_EQ(copy->Nahteiltyp, ntRound);
    EXPECT_EQ(copy->Blickrichtung, brNullBlickRichtung);
    EXPECT_TRUE(copy->WirkungKomplett);

    QBuffer buffer;
    buffer.setData("<GG><Dm>120/95</Dm><BLR>9</BLR><ntt>x</ntt></GG>");
    buffer.open(QIODevice::ReadOnly);
    copy->LoadFromXMLStream(buffer);
    // A first diameter of 120 read from XML is brought down to 99, while 95 stays.
    EXPECT_TRUE(copy->DM.SameAs(Dm(99, 95))) << "brought into range";
    // An unreadable segment-type text falls back to the type of index 0.
    EXPECT_EQ(copy->Nahteiltyp, vyn6NahteiltypTypFromIndex(0));
}

TEST(LensGeometries, SegmentValuesReadZeroUntilSet)
{
    using G = Tvyn6DataGlasGeometrie;
    // Each row pairs an XML tag with the getter and setter of one segment value, so every value
    // runs through the same checks.
    struct Field {
        const char* Tag;
        double (G::*Get)() const;
        void (G::*Set)(double);
    };
    const Field fields[] = {
        {"VAT", &G::VertAbstTrennkante, &G::SetVertAbstTrennkante},
        {"HAT", &G::HoriAbstTrennkante, &G::SetHoriAbstTrennkante},
        {"VAMN", &G::VertAbstMittelpunktNahteil, &G::SetVertAbstMittelpunktNahteil},
        {"URN", &G::UntererRadiusNahteil, &G::SetUntererRadiusNahteil},
        {"ORN", &G::ObererRadiusNahteil, &G::SetObererRadiusNahteil},
        {"BN", &G::BreiteNahteil, &G::SetBreiteNahteil},
        {"HN", &G::HoeheNahteil, &G::SetHoeheNahteil},
        {"HZ", &G::HoeheZwischenteil, &G::SetHoeheZwischenteil},
        {"HAFB", &G::HoriAbstFernbezugspunkt, &G::SetHoriAbstFernbezugspunkt},
        {"MHAFB", &G::MinHoriAbstFernbezugspunkt, &G::SetMinHoriAbstFernbezugspunkt},
    };
    Tvyn6Dataobject root;
    TestLens lens(&root);
    Tvyn6DataGlasGeometrie* plain = lens.Geometries->AddGlasGeometrie();
    const QString plainXml = XmlWithoutIdsAndEditDates(plain->XmlAsString().toUtf8());
    for (const Field& field : fields) {
        Tvyn6DataGlasGeometrie* geometry = lens.Geometries->AddGlasGeometrie();
        (geometry->*field.Set)(0);
        EXPECT_EQ(XmlWithoutIdsAndEditDates(geometry->XmlAsString().toUtf8()), plainXml) << field.Tag;
        (geometry->*field.Set)(-2.5);
        for (const Field& other : fields)
            EXPECT_EQ((geometry->*other.Get)(), &other == &field ? -2.5 : 0) << field.Tag << " " << other.Tag;
        EXPECT_EQ(geometry->KleinsteDezentration(), 0);
        EXPECT_TRUE(geometry->XmlAsString().contains(u"<"_s + QLatin1StringView(field.Tag) + u">-2.5<"_s))
            << field.Tag;
        Tvyn6DataGlasGeometrie* copy = lens.Geometries->AddGlasGeometrie();
        copy->Assign(*geometry);
        EXPECT_EQ((copy->*field.Get)(), -2.5) << field.Tag;
        // ClearData returns the value to 0, and Assign copied it before that.
        geometry->ClearData(false);
        EXPECT_EQ((geometry->*field.Get)(), 0) << field.Tag;
    }
    // A negative zero is kept as it was read.
    Tvyn6DataGlasGeometrie* geometry = lens.Geometries->AddGlasGeometrie();
    // -0.0 keeps its sign.
    geometry->SetBreiteNahteil(-0.0);
    EXPECT_TRUE(std::signbit(geometry->BreiteNahteil()));
    geometry->SetKleinsteDezentration(4);
    EXPECT_EQ(geometry->KleinsteDezentration(), 4);
    // The smallest decentration is held apart from the segment values and leaves them at 0.
    EXPECT_EQ(geometry->HoeheNahteil(), 0);
}

TEST(PowerRanges, InRange)
{
    auto range = [](auto aSetup) {
        // Each range stands alone with no list and runs AfterConstruction before its setup.
        auto r = std::make_unique<TvynXDataPowerRange>(nullptr, nullptr, false);
        r->AfterConstruction();
        aSetup(*r);
        return r;
    };
    const auto open = range([](TvynXDataPowerRange&) {});
    const auto cyl = range([](TvynXDataPowerRange& r) {
        r.SetUseCylinder(true);
        r.SetCylinderFrom(0.25);
        r.SetCylinderTo(2);
    });
    const auto dia = range([](TvynXDataPowerRange& r) {
        r.SetUseDiameter(true);
        r.SetDiameter(Dm(70));
        r.SetUseMinDiameter(true);
        r.SetMinDiameter(60);
    });
    struct Case {
        const TvynXDataPowerRange* Range;
        Tvyn6Durchmesser DM;
        double Cyl;
        bool Expected;
    };
    // Open accepts anything. The cylinder window 0.25..2 takes -1 and 1 but not 0 or -2.25. The
    // diameter window 60..70 takes 65 and 60, but not 55, 75 or 65/70.
    const Case cases[] = {
        {open.get(), Dm(99, 60, true), -9, true}, {cyl.get(), Dm(70), -1, true}, {cyl.get(), Dm(70), 1, true},
        {cyl.get(), Dm(70), 0, false},            {cyl.get(), Dm(70), -2.25, false},
        {dia.get(), Dm(65), 0, true},             {dia.get(), Dm(60), 0, true},   {dia.get(), Dm(55), 0, false},
        {dia.get(), Dm(75), 0, false},            {dia.get(), Dm(65, 70), 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Range->InRangeRm2(c.DM, 1, c.Cyl), c.Expected) << qPrintable(c.DM.AsString()) << " " << c.Cyl;
    // Only the range with diameter windows can serve a base curve. The open range can still serve
    // option price-group matching.
    EXPECT_TRUE(dia->CanUseAsRm2RangeForBaseCurve());
    EXPECT_FALSE(open->CanUseAsRm2RangeForBaseCurve());
    EXPECT_TRUE(open->CanUseAsRm2RangeForOptionPriceGroupMatching());
}

TEST(PowerRanges, AWindowIsOnExactlyWhenOneOfItsElementsIsPresent)
{
    TvynXDataPowerRange range(nullptr, nullptr, false);
    range.SetUseDiameter(true);
    range.SetDiameter(Dm(70));
    QBuffer buffer;
    buffer.setData("<PORA><CylF>0,5</CylF></PORA>");
    buffer.open(QIODevice::ReadOnly);
    // Loading resets every window first and switches on only the windows whose elements appear.
    // The diameter set before is therefore off, and the missing CylT reads 0.
    range.LoadFromXMLStream(buffer);
    EXPECT_FALSE(range.UseDiameter()) << "cleared";
    EXPECT_TRUE(range.UseCylinder());
    // The comma-decimal "0,5" reads as 0.5 and is written back as "0.5".
    EXPECT_DOUBLE_EQ(range.CylinderFrom(), 0.5);
    EXPECT_DOUBLE_EQ(range.CylinderTo(), 0);
    EXPECT_FALSE(range.UseMaxMeridian());
    // The +6 skips the "</OID>" itself. Only the cylinder window's two elements follow.
    EXPECT_EQ(range.XmlAsString().mid(range.XmlAsString().indexOf(u"</OID>"_s) + 6),
              u"<CylF>0.5</CylF><CylT>0</CylT>"_s);
}

TEST(PowerRanges, AdditionAndPrismBoundsAndTheSwitches)
{
    TvynXDataPowerRange range(nullptr, nullptr, false);
    range.AfterConstruction();
    EXPECT_EQ(range.AdditionFrom(), 0);
    EXPECT_EQ(range.PrismTo(), 0);
    range.SetAdditionTo(0);
    // Each setter changes only its own bound; the other three keep 0.
    range.SetPrismFrom(1.5);
    EXPECT_EQ(range.PrismFrom(), 1.5);
    EXPECT_EQ(range.AdditionFrom(), 0);
    EXPECT_EQ(range.AdditionTo(), 0);
    EXPECT_EQ(range.PrismTo(), 0);
    range.SetAddition(0.75, 3);
    EXPECT_EQ(range.AdditionFrom(), 0.75);
    EXPECT_EQ(range.AdditionTo(), 3);
    EXPECT_EQ(range.PrismFrom(), 1.5);

    // Each switch is its own.
    using R = TvynXDataPowerRange;
    struct Switch {
        bool (R::*Get)() const;
        void (R::*Set)(bool);
    };
    const Switch switches[] = {
        {&R::UseMaxMeridian, &R::SetUseMaxMeridian}, {&R::UseCylinder, &R::SetUseCylinder},
        {&R::UseCylinderPart, &R::SetUseCylinderPart}, {&R::UseAddition, &R::SetUseAddition},
        {&R::UsePrism, &R::SetUsePrism}, {&R::UseDiameter, &R::SetUseDiameter},
        {&R::UseMinDiameter, &R::SetUseMinDiameter},
    };
    // All switches are turned on and one is turned off, and only that one reads false, so no two
    // switches share state.
    for (const Switch& on : switches) {
        TvynXDataPowerRange r(nullptr, nullptr, false);
        r.AfterConstruction();
        for (const Switch& s : switches)
            (r.*s.Set)(true);
        (r.*on.Set)(false);
        for (const Switch& s : switches)
            EXPECT_EQ((r.*s.Get)(), &s != &on) << (&on - switches) << " " << (&s - switches);
    }

    // Bounds of a part that is off are not carried by a copy.
    range.SetUsePrism(true);
    TvynXDataPowerRange copy(nullptr, nullptr, false);
    copy.AfterConstruction();
    // Addition and prism are both on here, so the copy carries both pairs and writes only their
    // elements.
    copy.CopyValuesFrom(range);
    EXPECT_EQ(copy.AdditionFrom(), 0.75);
    EXPECT_EQ(copy.PrismFrom(), 1.5);
    EXPECT_EQ(copy.XmlAsString().mid(copy.XmlAsString().indexOf(u"</OID>"_s) + 6),
              u"<AddF>0.75</AddF><AddT>3</AddT><PriF>1.5</PriF><PriT>0</PriT>"_s);
    range.SetUseAddition(false);
    // With addition off, the copy drops the addition bounds and the switch, and keeps the prism.
    copy.CopyValuesFrom(range);
    EXPECT_EQ(copy.AdditionFrom(), 0);
    EXPECT_FALSE(copy.UseAddition());
    EXPECT_TRUE(copy.UsePrism());
    // ClearData zeroes the prism and switches it off.
    copy.ClearData(false);
    EXPECT_EQ(copy.PrismFrom(), 0);
    EXPECT_FALSE(copy.UsePrism());
}

TEST(BaseCurves, MergeKeepsTheLastWithAllPowerRanges)
{
    Tvyn6Dataobject root;
    TestLens lens(&root);
    Tvyn6DataGlasBasiskurvenListe* list = lens.BaseCurves.get();
    Tvyn6DataGlasBasiskurve* first = list->AddBasiskurve();
    first->SetBasiskurve(4);
    first->PowerRanges()->AddPowerRange()->SetUseAddition(true);
    list->AddBasiskurve()->SetBasiskurve(6);
    Tvyn6DataGlasBasiskurve* last = list->AddBasiskurve();
    // Lies within 1e-13 of the first curve's 4, so the reorganisation treats the two as one value.
    last->SetBasiskurve(4.0 + 1e-13);
    last->PowerRanges()->AddPowerRange()->SetUsePrism(true);
    // The duplicate 4 is removed and the last one kept, placed after 6. Its own power range comes
    // first and the removed curve's range is appended.
    list->ReorgBasiskurven();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Items(1), last);
    ASSERT_EQ(last->PowerRanges()->Count(), 2);
    EXPECT_TRUE(last->PowerRanges()->Items(0)->UsePrism());
    EXPECT_TRUE(last->PowerRanges()->Items(1)->UseAddition());
}

TEST(BaseCurves, Rm2ImportValuesBecomeOnePowerRange)
{
    Tvyn6Dataobject root;
    TestLens lens(&root);
    Tvyn6DataGlasBasiskurve* curve = lens.BaseCurves->AddBasiskurve();
    QBuffer buffer;
    buffer.setData("<BAKU><BAKUW>4.5</BAKUW><DM>70</DM><SphV>-2</SphV><SphB>4</SphB><cylv>0</cylv>"
                   "<CylB>2</CylB><BKLDM>60</BKLDM></BAKU>");
    buffer.open(QIODevice::ReadOnly);
    // The import elements mark the curve as holding RM2 import values.
    curve->LoadFromXMLStream(buffer);
    EXPECT_TRUE(curve->Rm2ImportVarVerwendet());
    // Import values are never written.
    EXPECT_FALSE(curve->XmlAsString().contains(u"SphV"_s)) << "import values are never written";
    // Before its range is made the curve writes an empty range list and
    // holds no refraction.
    EXPECT_TRUE(curve->XmlAsString().endsWith(u"<PORAL></PORAL>"_s)) << qPrintable(curve->XmlAsString());
    // Before the reorganisation the curve has no power range, so neither overload finds the
    // refraction.
    EXPECT_FALSE(curve->BasiskurveImWirkungsbereich(Dm(65), 1, -1));
    EXPECT_FALSE(curve->BasiskurveImWirkungsbereich(Dm(65), 1, -1, 0, 0));
    lens.BaseCurves->ReorgBasiskurven();
    // Reorganising twice makes one range, because the import values are used once.
    lens.BaseCurves->ReorgBasiskurven();
    ASSERT_EQ(curve->PowerRanges()->Count(), 1) << "used once";
    const TvynXDataPowerRange* range = curve->PowerRanges()->Items(0);
    EXPECT_TRUE(range->UseMinDiameter());
    // The smallest diameter 60 comes from the import.
    EXPECT_EQ(range->MinDiameter(), 60);
    // At 65 (between 60 and 70), sphere 1 lies in -2..4. Sphere 5 does not.
    EXPECT_TRUE(curve->BasiskurveImWirkungsbereich(Dm(65), 1, -1));
    EXPECT_FALSE(curve->BasiskurveImWirkungsbereich(Dm(65), 5, 0));
    EXPECT_TRUE(lens.BaseCurves->BasiskurveImWirkungsbereich(4.5, Dm(70), 0, 0));
    EXPECT_FALSE(lens.BaseCurves->BasiskurveImWirkungsbereich(4.0, Dm(70), 0, 0));
    TStringList curves;
    // With these flags an empty first entry precedes 4.50.
    lens.BaseCurves->BasiskurvenToStrings(curves, Dm(70), 0, 0, true, true);
    EXPECT_EQ(curves.ToQStringList(), (QStringList{QString(), u"4.50"_s}));

    Tvyn6DataGlasBasiskurvenListe empty(&root, nullptr);
    // An empty list accepts curve 0 and refuses 4.
    EXPECT_TRUE(empty.BasiskurveImWirkungsbereich(0, Dm(70), 0, 0));
    EXPECT_FALSE(empty.BasiskurveImWirkungsbereich(4, Dm(70), 0, 0));
}

TEST(BaseCurves, TheMarkOutlivesTheImportAndAClear)
{
    Tvyn6Dataobject root;
    TestLens lens(&root);
    Tvyn6DataGlasBasiskurve* curve = lens.BaseCurves->AddBasiskurve();
    EXPECT_FALSE(curve->markiert());
    curve->SetMarkiert(true);
    EXPECT_FALSE(curve->Rm2ImportVarVerwendet());
    // The RM2 values go in as parameters here rather than from XML. After the reorganisation the
    // sphere upper bound 4 is the max-meridian upper bound.
    curve->SetRm2Import(Dm(70), -2, 4, 0, 2, 0, 100, Dm(60), 1);
    EXPECT_TRUE(curve->Rm2ImportVarVerwendet());
    curve->ReorgBasiskurve();
    EXPECT_FALSE(curve->Rm2ImportVarVerwendet());
    ASSERT_EQ(curve->PowerRanges()->Count(), 1);
    EXPECT_EQ(curve->PowerRanges()->Items(0)->MaxMeridianTo(), 4);
    EXPECT_TRUE(curve->markiert());
    // ClearData leaves the mark set; only SetMarkiert changes it.
    curve->ClearData(false);
    EXPECT_TRUE(curve->markiert());
    curve->SetMarkiert(false);
    EXPECT_FALSE(curve->markiert());

    // Values read after an import was used start from nothing.
    curve->SetRm2Import(Dm(70), -2, 4, 0, 2, 0, 100, Dm(60), 1);
    curve->ReorgBasiskurve();
    QBuffer buffer;
    buffer.setData("<BAKU><BAKUW>4.5</BAKUW><SphB>3</SphB></BAKU>");
    buffer.open(QIODevice::ReadOnly);
    // The XML load starts from nothing. The new range has only sphere up to 3, with none of the
    // earlier import's lower bound or smallest diameter.
    curve->LoadFromXMLStream(buffer);
    ASSERT_TRUE(curve->Rm2ImportVarVerwendet());
    curve->ReorgBasiskurve();
    // The newest range is the last one.
    const TvynXDataPowerRange* range = curve->PowerRanges()->Items(curve->PowerRanges()->Count() - 1);
    EXPECT_EQ(range->MaxMeridianFrom(), 0);
    EXPECT_EQ(range->MaxMeridianTo(), 3);
    EXPECT_FALSE(range->UseMinDiameter());
}

TEST(DeliveryRanges, StandardRangeIdsAndLookups)
{
    Tvyn6Dataobject root;
    Tvyn6DataLieferbereichsbezeichnungsliste* list = root.LieferbereichsListe();
    // Clearing with the flag set leaves one standard entry, with id 0 and the standard name.
    list->ClearData(true);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Items(0)->Id(), 0);
    EXPECT_EQ(list->Items(0)->Bezeichnung(),
              kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_Standardlieferbereich));
    list->AddLieferbereichsbezeichnung()->SetId(3);
    list->AddLieferbereichsbezeichnung()->SetId(7);
    // The next free id is one above the highest, 7.
    EXPECT_EQ(list->NextFreeId(), 8);
    list->Items(1)->SetBezeichnung(u"Sonder"_s);
    list->Items(2)->SetBezeichnung(u"sonder"_s);
    list->Items(2)->SetId(3);
    // Two entries now share id 3, and the later one's name is returned.
    EXPECT_EQ(list->LieferbereichsbezeichnungNameByID(3), u"sonder"_s) << "the later one";
    // The name lookup ignores case.
    EXPECT_EQ(list->LieferbereichsbezeichnungIdByName(u"SONDER"_s), 3);
    TStringList names;
    // With the flag an empty entry leads. Both entries named like "Sonder", compared without
    // regard to case, are left out, leaving only the standard name.
    list->LieferbereichsbezeichnungenToStrings(names, true, u"Sonder"_s);
    EXPECT_EQ(names.ToQStringList(), (QStringList{QString(), list->Items(0)->Bezeichnung()}));
}
