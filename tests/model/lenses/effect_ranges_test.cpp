// Effect ranges of a lens (refraction tests, diameters, bonus, delivery
// time, cylinder signs) and the TJ9 and RM2 forms of power ranges.
#include "model/lenses/effect_ranges.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/lenses/lens_list.h"
#include "model/lenses/power_ranges.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Builds a diameter from its text form, such as "70", "70/65" or "70/65E"; the tests read results
// back through AsString, Dm1 or SameAs.
Tvyn6Durchmesser Dm(const QString& aText)
{
    return Tvyn6Durchmesser::Create(aText);
}

// Converts to QStringList so EXPECT_EQ can compare the lists and print them on failure.
QStringList Texts(const TStringList& aList)
{
    return aList.ToQStringList();
}

// Gives each test a fresh root with one lens. The members initialise in declaration order, and
// each step needs the one before it: Build needs Root, Lens needs Build, and Ranges is a reference
// into the lens's own effect-range list. Reordering the fields would read uninitialised members.
struct LensFixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    // The lens code EFF1 reappears in the refusal messages checked in CylinderSignsAndErrors.
    Tvyn6DataGlas* Lens = Build.AddLens(u"EFF1"_s, u"Wirkung"_s);
    Tvyn6DataGlasWirkungsListe& Ranges = *Lens->WirkungsListe();
};

} // namespace

TEST(EffectRanges, SphCylImWirkbereichTable)
{
    LensFixture f;
    // After the diameter, the arguments give the sphere window and then the cylinder window, as
    // the cases below bear out: plain takes sphere -6..4 and cylinder 0..2.
    Tvyn6DataGlasWirkung* plain = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4, 0, 2);
    Tvyn6DataGlasWirkung* cylEffect = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4, 0, 2);
    // Widens the lower sphere bound by this percentage of the cylinder. With cylinder 2 the bound
    // is -6 - 0.5 * 2 = -7, so -7 hits and -7.25 misses.
    cylEffect->CylWirkVon = 50;
    // The cylinder window starts at 1. A zero cylinder misses, 0.9995 still hits through the 0.001
    // tolerance, and -1.5 hits once transposed to +1.5.
    Tvyn6DataGlasWirkung* toric = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4, 1, 2);
    struct Case {
        const Tvyn6DataGlasWirkung* Range;
        double Sph, Cyl, Add;
        bool HauptschnittInklAdd, Expected;
    };
    const Case cases[] = {
        {plain, 0, 0, 0, false, true},
        {plain, 4, 0, 0, false, true},        // bounds belong to the window
        {plain, 4.0001, 0, 0, false, false},  // no tolerance on the sphere
        {plain, -6.0001, 0, 0, false, false},
        {plain, 0, -1, 0, false, true},        // transposed: -1 / +1
        {plain, -5.5, -1, 0, false, false},    // transposed sphere -6.5
        {plain, 0, -2.0009, 0, false, true},   // the cylinder takes 0.001
        {plain, 0, -2.25, 0, false, false},
        {plain, 0, 2.25, 0, false, false},     // plus cylinder, not transposed
        {plain, -6, -0.0005, 0, false, true},  // above -0.001: not transposed
        {plain, 3.5, 0, 1, false, true},       // the addition alone is not tested
        {plain, 3.5, 0, 1, true, false},       // main meridian includes the addition
        {cylEffect, -7, 2, 0, false, true},    // lower bound -6 - 50% of 2
        {cylEffect, -7.25, 2, 0, false, false},
        {toric, 0, 0, 0, false, false},        // below the cylinder window
        {toric, 0, 0.9995, 0, false, true},
        {toric, 0, -1.5, 0, false, true},
    };
    // The addition flag lives on the lens, not on the range, so it is set before each case. The
    // same range then answers differently, as the two 3.5 / add 1 cases show.
    for (const Case& c : cases) {
        f.Lens->SetHauptschnittInklAdd(c.HauptschnittInklAdd);
        EXPECT_EQ(c.Range->SphCylImWirkbereich(c.Sph, c.Cyl, c.Add), c.Expected)
            << "range " << f.Ranges.IndexOf(c.Range) << " sph " << c.Sph << " cyl " << c.Cyl << " add " << c.Add;
    }
    // Same lower bound as in the cylEffect case: -6 - 50% of 2 = -7.
    EXPECT_DOUBLE_EQ(cylEffect->SphVonInklCylWirk(2), -7);
}

TEST(EffectRanges, RectangleWalksTheGridWithinItsCap)
{
    LensFixture f;
    // The sphere window is 2.4..2.6 with a zero cylinder, so only points strictly inside that
    // narrow band hit.
    Tvyn6DataGlasWirkung* narrow = f.Build.AddEffectRange(f.Lens, u"70"_s, 2.4, 2.6, 0, 0);
    // The corners miss, the grid point 2.50 hits; bounds in either order.
    EXPECT_TRUE(narrow->SphCylRangeImWirkbereich(3, 0, 2, 0, 0));
    // Starting just above the upper bound, no grid point up to 3 falls in 2.4..2.6.
    EXPECT_FALSE(narrow->SphCylRangeImWirkbereich(2.6001, 0, 3, 0, 0));
    // A rectangle with more points than the cap answers at once.
    EXPECT_FALSE(narrow->SphCylRangeImWirkbereich(-1e6, 0, 1e6, 0, 0));
    // A NaN bound gives false, not an exception.
    EXPECT_FALSE(narrow->SphCylRangeImWirkbereich(std::nan(""), 0, 3, 0, 0));
}

TEST(EffectRanges, SmallerDiametersAndTheirMainDiameter)
{
    LensFixture f;
    // The range holds main diameter 70, smallest diameter 60 and step 5, so its smaller diameters
    // are 65 and 60.
    Tvyn6DataGlasWirkung* range = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4);
    range->KleinsterDM = Dm(u"60"_s);
    range->AbstufungZumKleinstenDM = 5;
    f.Build.AddEffectRange(f.Lens, u"70/65E"_s, -6, 4);
    f.Build.AddEffectRange(f.Lens, u"70/65"_s, -6, 4);

    // 65 is one of the smaller diameters reached by stepping down from 70. 70 itself is the main
    // diameter, not a smaller one.
    EXPECT_TRUE(f.Ranges.IsKleinererDurchmesser(Dm(u"65"_s)));
    EXPECT_FALSE(f.Ranges.IsKleinererDurchmesser(Dm(u"70"_s)));
    // A smaller diameter is not a lens diameter of its own; only the diameters of the ranges
    // themselves are.
    EXPECT_FALSE(f.Ranges.GlasdurchmesserVorhanden(Dm(u"65"_s)));
    EXPECT_TRUE(f.Ranges.GlasdurchmesserVorhanden(Dm(u"70/65E"_s)));
    EXPECT_EQ(f.Ranges.HauptDurchmesserFromKleinerenDurchmesser(Dm(u"65"_s)).AsString(), u"70"_s);
    // 50 lies below the smallest diameter 60, so no main diameter is found.
    EXPECT_TRUE(f.Ranges.HauptDurchmesserFromKleinerenDurchmesser(Dm(u"50"_s)).IsEmpty());
    // The second flag shortens the list of steps between the main and the smallest diameter to
    // "..".
    EXPECT_EQ(range->DMStr(true, false), u"70 | 65 | 60"_s);
    EXPECT_EQ(range->DMStr(true, true), u"70 |..| 60"_s);

    // Counted with the flag set, the three ranges give five diameters.
    EXPECT_EQ(f.Ranges.GlasdurchmesserCount(true), 5);
    // Round and elliptic 70/65 are two diameters; merged they count once.
    EXPECT_EQ(f.Ranges.GlasdurchmesserFromDurchmesserindex(3, false, false, false).AsString(), u"70/65E"_s);
    EXPECT_EQ(f.Ranges.GlasdurchmesserFromDurchmesserindex(1, true, true, false).AsString(), u"70/65"_s);
    EXPECT_TRUE(f.Ranges.GlasdurchmesserFromDurchmesserindex(3, true, false, false).IsEmpty());
    EXPECT_EQ(f.Ranges.GetKleinsterDurchmesser(false, false, 0, 0, 0, 0).AsString(), u"60"_s);
    // For the same query at 65, the last flag decides the answer: 65 itself when set, 70 when
    // clear.
    EXPECT_EQ(f.Ranges.GetNextKleinsterDurchmesser(65, false, false, 0, 0, 0, 0, true).AsString(), u"65"_s);
    EXPECT_EQ(f.Ranges.GetNextKleinsterDurchmesser(65, false, false, 0, 0, 0, 0, false).AsString(), u"70"_s);
    EXPECT_EQ(f.Ranges.GetNextKleinererDurchmesser(75).AsString(), u"70"_s);
    // The smaller diameters 65 and 60 are not offered as the next smaller diameter below 70.
    EXPECT_TRUE(f.Ranges.GetNextKleinererDurchmesser(70).IsEmpty());
    // With no larger diameter stored, the answer is not empty but has a Dm1 of 99.
    EXPECT_EQ(f.Ranges.GetNextGroessererDurchmesser(70).Dm1(), 99);
    EXPECT_TRUE(f.Ranges.DezentrierteDurchmesserVorhanden());
}

TEST(EffectRanges, DeliverableDiametersTransposeAtZeroAndKeepToTheAddress)
{
    LensFixture f;
    Tvyn6DataAdresse* main = f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
    Tvyn6DataAdresse* branch = f.Build.AddAddress(u"ES"_s, u"N1"_s, u"AT"_s, u"Essilo"_s, u"Wien"_s);
    // The 65 range covers sphere 0..4. The 70 range covers sphere -8..4 and cylinder 0..2, and its
    // last two arguments set the addition window that the refraction calls below test.
    f.Build.AddEffectRange(f.Lens, u"65"_s, 0, 4);
    Tvyn6DataGlasWirkung* other = f.Build.AddEffectRange(f.Lens, u"70"_s, -8, 4, 0, 2, 1, 3);
    // Marks the 70 range as invalid for the branch address only; the main address still sees it.
    other->AdressGueltigkeit()->SetAdresseUnGueltig(branch->AdressCodeRec());

    // Cylinder -0.0005: the single test does not transpose, the list does.
    EXPECT_TRUE(f.Ranges.Items(0)->SphCylImWirkbereich(0, -0.0005, 0));
    // The list transposes the refraction to sphere -0.0005, which lies below 0, so 65 is not
    // deliverable.
    EXPECT_FALSE(f.Ranges.GlasdurchmesserLieferbar(Dm(u"65"_s), 0, -0.0005, 0, 0));

    TStringList texts;
    f.Ranges.GlasDruchmesserToStrings(texts, main, false, true, false, 0, 0, 0, 0);
    EXPECT_EQ(Texts(texts), (QStringList{u"65"_s, u"70"_s}));
    // The same list is refilled, not appended to: the branch call leaves only 65, because the 70
    // range is invalid for that address.
    f.Ranges.GlasDruchmesserToStrings(texts, branch, false, true, false, 0, 0, 0, 0);
    EXPECT_EQ(Texts(texts), QStringList{u"65"_s});
    // With the refraction: the addition and prism windows count here.
    f.Ranges.GlasDruchmesserToStrings(texts, nullptr, false, false, true, -2, 0, 2, 0);
    EXPECT_EQ(Texts(texts), QStringList{u"70"_s});
    // Prism 0.5 finds no range, since none sets a prism window.
    f.Ranges.GlasDruchmesserToStrings(texts, nullptr, false, false, true, -2, 0, 2, 0.5);
    EXPECT_EQ(Texts(texts), QStringList());

    // The lens form takes the address too (its callers pass one).
    f.Lens->GlasDruchmesserToStrings(texts, branch, false, false);
    EXPECT_EQ(Texts(texts), QStringList{u"65"_s});
}

TEST(EffectRanges, BonusDeliveryTimeAndIndices)
{
    LensFixture f;
    Tvyn6DataGlasWirkung* slow = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4);
    slow->Lieferzeit = 48;
    slow->SetBonusfaehig(true);
    Tvyn6DataGlasWirkung* fast = f.Build.AddEffectRange(f.Lens, u"70"_s, 1, 2);
    fast->Lieferzeit = 24;
    fast->LieferbereichIndex = 3;
    // Sphere 1.5 lies in both 70 ranges, and the answer is fast's 24. At -5 only slow holds the
    // sphere.
    EXPECT_EQ(f.Ranges.Lieferzeit(Dm(u"70"_s), 1.5, 0), 24);
    EXPECT_EQ(f.Ranges.Lieferzeit(Dm(u"70"_s), -5, 0), 48);
    // A sphere outside every range, or a diameter with no range, gives 0.
    EXPECT_EQ(f.Ranges.Lieferzeit(Dm(u"70"_s), 9, 0), 0);
    EXPECT_EQ(f.Ranges.Lieferzeit(Dm(u"65"_s), 1.5, 0), 0);

    // Mixed: a range of the diameter that is not bonus-capable and holds
    // the band, or the band with both sphere bounds negated, decides.
    EXPECT_FALSE(f.Ranges.KeinWirkungsbereichBonusfaehig());
    // Sphere 1.25..1.5 lies in fast, which is not bonus-capable, so the band is refused even
    // though slow also holds it.
    EXPECT_FALSE(f.Ranges.WirkungBonusfaehig(Dm(u"70"_s), 1.25, 0, 1.5, 0));
    // Negating both bounds gives 1.25..1.5 again, which lands in fast.
    EXPECT_FALSE(f.Ranges.WirkungBonusfaehig(Dm(u"70"_s), -1.5, 0, -1.25, 0));  // mirrored
    // -5..-4.5 lies only in slow, and the negated 4.5..5 lies in no 70 range, so the band is
    // bonus-capable.
    EXPECT_TRUE(f.Ranges.WirkungBonusfaehig(Dm(u"70"_s), -5, 0, -4.5, 0));
    // No range has diameter 65, so nothing refuses.
    EXPECT_TRUE(f.Ranges.WirkungBonusfaehig(Dm(u"65"_s), 1.25, 0, 1.5, 0));
    fast->SetBonusfaehig(true);
    EXPECT_TRUE(f.Ranges.WirkungBonusfaehig(Dm(u"70"_s), 0, 0, 0, 0));

    TStringList indices;
    f.Ranges.LieferbereichsIndexeToStrings(indices);
    // Slow keeps the default index 0 and fast has 3.
    EXPECT_EQ(Texts(indices), (QStringList{u"0"_s, u"3"_s}));
    // No range sets a prism, so the maximum prism is 0.
    EXPECT_DOUBLE_EQ(f.Ranges.GetMaxPrisma(), 0);
}

TEST(EffectRanges, CylinderSignsAndErrors)
{
    LensFixture f;
    Tvyn6DataGlasWirkung* range = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4);
    // The bounds are stored in order whichever way they are passed: 2, 0.5 becomes from 0.5, to 2.
    range->SetCylVonBisRm2(2, 0.5);
    EXPECT_DOUBLE_EQ(range->CylVonRM2, 0.5);
    EXPECT_DOUBLE_EQ(range->CylBisRM2, 2);
    // Each negative RM2 bound is refused. The message names the argument and its value and ends
    // with the lens code.
    for (const auto& [von, bis, name] : {std::tuple{-1.5, 2.0, u"aCyl1Rm2 möglich: -1.5"_s},
                                         std::tuple{2.0, -0.25, u"aCyl2Rm2 möglich: -0.25"_s}}) {
        try {
            range->SetCylVonBisRm2(von, bis);
            ADD_FAILURE() << "no refusal";
        } catch (const EkvException& e) {
            EXPECT_TRUE(e.Message().contains(u"nur Positive Werte für "_s + name + u" -> Glascode:EFF1"_s))
                << e.Message().toStdString();
        }
    }
    // A refused call leaves both stored bounds as they were.
    EXPECT_DOUBLE_EQ(range->CylVonRM2, 0.5);  // unchanged
    // A negative bound is refused while prices are defined for plus cylinders.
    EXPECT_THROW(range->SetCylVonBis(-1, 0), EkvException);  // plus-cylinder prices
    // Switched to minus-cylinder prices, the RM2 values 0.5..2 read back negated and swapped as
    // -2..-0.5.
    f.Root.Adressliste()->SetPreisdefinitionCylinderPlus(false);
    EXPECT_DOUBLE_EQ(range->CylVon(), -2);
    EXPECT_DOUBLE_EQ(range->CylBis(), -0.5);
    // The minus bounds -3..-1 are stored as RM2 1..3.
    range->SetCylVonBis(-3, -1);
    EXPECT_DOUBLE_EQ(range->CylVonRM2, 1);
    EXPECT_DOUBLE_EQ(range->CylBisRM2, 3);
    try {
        // Under minus-cylinder prices a positive bound is refused, and the stored bound stays 3.
        range->SetCylVonBis(1, -1);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"PreisdefinitionMinusCylinder -> nur negative Werte für aCyl1"_s));
    }
    EXPECT_DOUBLE_EQ(range->CylBisRM2, 3);  // unchanged

    Tvyn6DataGlasWirkungBulkEditData bulk;
    bulk.CylBis.DoChange = true;
    bulk.CylBis.Value = -2;
    bulk.LieferbereichIndexDoChange = true;
    bulk.LieferbereichIndex = 4;
    // Only CylBis is marked for change. Its -2 pairs with the kept -3, giving RM2 2..3. The
    // requested delivery index 4 is not taken up; the index stays 0.
    range->AssignBulkEditData(bulk);
    EXPECT_DOUBLE_EQ(range->CylVonRM2, 2);  // -3 kept
    EXPECT_DOUBLE_EQ(range->CylBisRM2, 3);
    EXPECT_EQ(range->LieferbereichIndex, 0);

    // Diameter 99 with a step but no smallest diameter gives two error lines, in the order shown.
    range->DM = Dm(u"99"_s);
    range->AbstufungZumKleinstenDM = 5;
    TStringList errors;
    EXPECT_TRUE(range->HasErrorInfo(errors));
    EXPECT_EQ(Texts(errors), (QStringList{u"Durchmesser 99"_s,
                                          u"Kein \"kleinster Durchmesser angegeben bei Durchmesser: 99"_s}));
}

// The included coatings 1..5: other numbers read empty and are ignored; the
// codes travel with a copy, compare without regard to ASCII case, and go
// with ClearData.
TEST(EffectRanges, IncludedCoatingCodes)
{
    LensFixture f;
    Tvyn6DataGlasWirkung* range = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4);
    Tvyn6DataGlasWirkung* other = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4);
    EXPECT_TRUE(range->SameValuesAs(*other));
    // Slots outside 1..5 and an empty code leave the range equal to its twin, because the writes
    // are ignored.
    range->SetSchichtCode(0, u"X0"_s);
    range->SetSchichtCode(6, u"X6"_s);
    range->SetSchichtCode(2, QString());
    EXPECT_TRUE(range->SameValuesAs(*other));
    range->SetSchichtCode(3, u"HC1"_s);
    range->SetSchichtCode(5, u"ET2"_s);
    const QStringList expected{QString(), QString(), u"HC1"_s, QString(), u"ET2"_s};
    QStringList codes;
    // Reading 0..6 shows slots 0 and 6 as empty around the five stored slots.
    for (int i = 0; i <= 6; ++i)
        codes.append(range->getSchichtCode(i));
    EXPECT_EQ(codes, QStringList{QString()} + expected + QStringList{QString()});
    EXPECT_FALSE(range->SameValuesAs(*other));
    // Lower-case codes in the same slots make the two ranges equal again.
    other->SetSchichtCode(3, u"hc1"_s);
    other->SetSchichtCode(5, u"et2"_s);
    EXPECT_TRUE(range->SameValuesAs(*other));

    // The copied range is appended, so the last item is the copy. It carries each of the five
    // codes.
    f.Ranges.Assign(QList<Tvyn6DataGlasWirkung*>{range}, true);
    const Tvyn6DataGlasWirkung* copy = f.Ranges.WirkungsObjectByIndex(f.Ranges.Count() - 1);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(copy->getSchichtCode(i), expected[i - 1]) << i;

    // Setting an empty code clears that one slot.
    range->SetSchichtCode(3, QString());
    EXPECT_EQ(range->getSchichtCode(3), QString());
    range->ClearData(false);
    EXPECT_EQ(range->getSchichtCode(5), QString());

    // Codes and invalid addresses share one block: clearing empties both,
    // and the validity helper handed out before stays the range's.
    range->SetSchichtCode(1, u"HC1"_s);
    range->UngueltigeAdressenEdvCodes().Add(u"ADR1"_s);
    // The pointer is taken before ClearData and compared after, to show that clearing the shared
    // block keeps the same helper object.
    Tvyn6DataAdressGueltigkeitHelper* helper = range->AdressGueltigkeit();
    EXPECT_FALSE(range->AdresseCodeSubcodeGueltig(u"ADR1"_s));
    range->ClearData(false);
    EXPECT_EQ(range->getSchichtCode(1), QString());
    EXPECT_EQ(range->AdressGueltigkeit(), helper);
    // After the clear, ADR1 no longer counts as an invalid address.
    EXPECT_TRUE(range->AdresseCodeSubcodeGueltig(u"ADR1"_s));
    range->SetSchichtCode(2, u"ET2"_s);
    EXPECT_EQ(range->getSchichtCode(2), u"ET2"_s);
    EXPECT_EQ(range->AdressGueltigkeit(), helper);

    // The lens is found through the list the range was made in.
    EXPECT_EQ(range->ParentGlas(), f.Lens);
    // Built with no owner, the range has no list through which to find a lens.
    Tvyn6DataGlasWirkung alone(&f.Root, nullptr, false);
    EXPECT_EQ(alone.ParentGlas(), nullptr);
}

TEST(EffectRanges, ListColourAndMarkAreNotStored)
{
    LensFixture f;
    Tvyn6DataGlasWirkung* range = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4);
    // The XML is taken before any change, to compare against once the codes are removed again.
    const QString xml = range->XmlAsString();
    EXPECT_EQ(range->ListColor(), 0xFFFFFFu);
    EXPECT_FALSE(range->markiert());
    range->SetSchichtCode(1, u"HC1"_s);
    range->SetListColor(0x123456);
    range->SetMarkiert(true);
    range->SetSchichtCode(4, u"ET2"_s);
    EXPECT_EQ(range->ListColor(), 0x123456u);
    EXPECT_TRUE(range->markiert());
    EXPECT_EQ(range->getSchichtCode(1), u"HC1"_s);
    EXPECT_EQ(range->getSchichtCode(4), u"ET2"_s);
    // With both codes removed, the XML equals the starting form, so neither the colour nor the
    // mark is written.
    range->SetSchichtCode(1, QString());
    range->SetSchichtCode(4, QString());
    EXPECT_EQ(range->XmlAsString(), xml);
    // ClearData restores the default white colour and removes the mark.
    range->ClearData(false);
    EXPECT_EQ(range->ListColor(), 0xFFFFFFu);
    EXPECT_FALSE(range->markiert());
}

TEST(EffectRanges, DeliveryDatesReadZeroUntilSet)
{
    LensFixture f;
    Tvyn6DataGlasWirkung* range = f.Build.AddEffectRange(f.Lens, u"70"_s, -6, 4);
    // The XML is taken before any date is set, to compare against once a zero date is set.
    const QString xml = range->XmlAsString();
    EXPECT_EQ(range->LieferbarAb(), 0);
    EXPECT_EQ(range->LieferbarBis(), 0);
    range->SetLieferbarAb(0);
    // A zero date writes nothing.
    EXPECT_EQ(range->XmlAsString(), xml);
    range->SetLieferbarBis(EncodeDate(2030, 12, 31));
    EXPECT_EQ(range->LieferbarAb(), 0);
    EXPECT_EQ(range->LieferbarBis(), EncodeDate(2030, 12, 31));
    // Setting a date leaves the coating slots empty.
    EXPECT_EQ(range->getSchichtCode(1), QString());

    f.Ranges.Assign(QList<Tvyn6DataGlasWirkung*>{range}, true);
    const Tvyn6DataGlasWirkung* copy = f.Ranges.WirkungsObjectByIndex(f.Ranges.Count() - 1);
    EXPECT_EQ(copy->LieferbarBis(), EncodeDate(2030, 12, 31));
    EXPECT_TRUE(copy->SameValuesAs(*range));

    // Cleared also where the block stays for the validity helper.
    range->UngueltigeAdressenEdvCodes().Add(u"ADR1"_s);
    range->SetLieferbarAb(EncodeDate(2024, 2, 1));
    range->ClearData(false);
    EXPECT_EQ(range->LieferbarAb(), 0);
    EXPECT_EQ(range->LieferbarBis(), 0);
}

TEST(EffectRanges, PowerRangeTj9RecordAndRm2View)
{
    // The list has no root and no owner.
    TvynXDataPowerRangeListe list(nullptr, nullptr);
    TvynXDataPowerRange* range = list.AddPowerRange();
    range->SetUseDiameter(true);
    range->SetDiameter(Dm(u"70/65"_s));
    range->SetUseMinDiameter(true);
    range->SetMinDiameter(60);
    range->SetUseCylinder(true);
    range->SetCylinderFrom(0.25);
    range->SetCylinderTo(2);
    range->SetUseCylinderPart(true);
    range->SetCylinderPartFrom(10);
    range->SetCylinderPartTo(90);

    // The record carries each switch and splits diameter 70/65 into physical 70 and optical 65.
    const TB2BCatalogPowerRange record = range->asB2BCatalogPowerRange();
    EXPECT_TRUE(record.useDiameter && record.useMinDiameter && record.UseCylinder && record.UseCylinderPart);
    EXPECT_FALSE(record.UseAddition);
    EXPECT_EQ(record.diameter.physical(), 70);
    EXPECT_EQ(record.diameter.optical(), 65);
    TvynXDataPowerRange* back = list.AddPowerRange(record);
    // Comparing only from </OID> on skips the new object's id. The range rebuilt from the record
    // writes the same values.
    EXPECT_EQ(back->XmlAsString().mid(back->XmlAsString().indexOf(u"</OID>"_s)),
              range->XmlAsString().mid(range->XmlAsString().indexOf(u"</OID>"_s)));
    // A list copied into itself: each copy as the XML form would carry it
    // (values of parts that are off are not carried).
    range->SetCylinderPartFrom(10);
    range->SetAdditionFrom(1.5);  // the addition part is off
    // The list is copied into itself and grows from 2 to 4. The addition bound set while that part
    // is off is not carried, so the copy reads 0.
    list.CopyFrom(list);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Items(2)->XmlAsString(), range->XmlAsString());
    EXPECT_DOUBLE_EQ(list.Items(2)->AdditionFrom(), 0);
    EXPECT_EQ(list.Items(2)->EditDate(), range->EditDate());

    // The smallest diameter 60 keeps the 5 mm between 70 and 65, giving 60/55.
    EXPECT_EQ(range->Rm2KleinsterDM().AsString(), u"60/55"_s);
    EXPECT_EQ(range->Rm2AbstufungZumKleinstenDM(), 1);
    // The max-meridian part is off, so the RM2 sphere reads the full 0..99.
    EXPECT_DOUBLE_EQ(range->Rm2SphVon(), 0);
    EXPECT_DOUBLE_EQ(range->Rm2SphBis(), 99);
    // The cylinder-part upper bound 90 is used. A range with that part off reads 100.
    EXPECT_EQ(range->Rm2CylWirkBis(), 90);
    EXPECT_EQ(range->ParentPowerRangeListe(true), &list);
    TvynXDataPowerRange loose(nullptr, nullptr, false);
    // With no list there is no diameter source. Asking for the list with the flag set throws the
    // nil-argument exception.
    EXPECT_THROW(loose.Rm2Durchmesser(), EkvException);
    EXPECT_THROW(loose.ParentPowerRangeListe(true), EkvArgumentNilException);
    EXPECT_EQ(loose.Rm2CylWirkBis(), 100);

    struct Kind {
        bool Use;
        double From, To;
        Tvyn6BeschichtungSphTor Expected;
    };
    // Cylinder off gives either kind. The window 0..0 is spherical only, 1..2 is toric only, and
    // 0..2 spans both.
    for (const Kind& k : {Kind{false, 1, 2, bstEgal}, Kind{true, 0, 0, bstSphaerisch}, Kind{true, 0, 2, bstEgal},
                          Kind{true, 1, 2, bstTorisch}}) {
        loose.SetUseCylinder(k.Use);
        loose.SetCylinderFrom(k.From);
        loose.SetCylinderTo(k.To);
        EXPECT_EQ(loose.SphaerischTorisch(), k.Expected) << k.Use << " " << k.From << " " << k.To;
    }
    EXPECT_EQ(loose.EinMehrstaerken(), bemEgal);
    TvynXDataPowerRangeListe empty(nullptr, nullptr);
    // An empty list counts as either kind, and its set includes bstEgal.
    EXPECT_TRUE(empty.Rm2SpHTorEgal());
    EXPECT_TRUE(empty.Rm2SphaerischTorisch().Contains(bstEgal));
    // List holds ranges with cylinder 0.25..2, so the list is not "either kind".
    EXPECT_FALSE(list.Rm2SpHTorEgal());
}
