// The coatings and colours the combination rules let a lens be ordered with,
// sorted by the cause of each refusal, and the test of a chosen combination
// (rule errors, forced coatings, colours, delivery periods, addresses).
#include "catalogue_rules/rm2/combination_rules.h"

#include "base/string_list.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/tint_colours.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Tests of the combination rules list: which coatings and colours can be delivered for a lens at
// an address, how each refusal is sorted into the rule (Kombi), product-group or system lists, and
// TestKombi's verdict on a chosen lens, coatings and colour. Model builds a fresh root with two
// addresses, a plastic material, two lenses and a set of coatings and tints, and gives the rule
// list a fixed today so delivery periods can be tested. AddRules reads each rule from a
// pipe-separated text, where the test cases use deliverability 0 to forbid, 1 to allow and 2 to
// force. Coatings and Colours query the list at the first address and return all four result
// lists.
const QString kAll = u"******"_s;
const QString kAnyColour = u"***"_s;

// Lenses (plastic): "GL1" plain, "GLAR" anti-reflective itself.
// Coatings (plastic unless said): "AR1", "AR2" anti-reflective, "HC1" hard
// coat, "T1" tint with the colours "R01" (Rot) and "B01" (Blau), "T2" tint
// with "G01" (Grün), "SIL" for silicate lenses only. Today is 15 June 2026.
struct Model {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    Tvyn6DataKombinationsListe& Rules = *Root.KombinationsListe();
    QString Key;
    QString OtherKey;
    // The rules read today through SetTodaySource, so the delivery periods in the tests are
    // offsets from this field.
    QDate Today{2026, 6, 15};
    QStringList Surcharges;  // the prism and cylinder surcharges of the list

    Model()
    {
        // Key and OtherKey are the fixed-string address codes of the two addresses, and rules can
        // be limited by them.
        Key = Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s)->AdressCodeRec().AsFixedString();
        OtherKey = Build.AddAddress(u"ES"_s, u"01"_s, u"AT"_s, u"Essilo"_s)->AdressCodeRec().AsFixedString();
        const int plastic = Build.AddMaterialProperty(u"Kunststoff 1.5"_s, emKunststoff, 1.5, 58, 1.32)->Id();
        Build.AddLens(u"GL1"_s, u"Einstärke"_s)->SetMaterialEigenschaftId(plastic);
        Tvyn6DataGlas* arLens = Build.AddLens(u"GLAR"_s, u"Einstärke entspiegelt"_s);
        arLens->SetMaterialEigenschaftId(plastic);
        // GLAR has the anti-reflective feature itself, so the system refuses anti-reflective
        // coatings on it.
        arLens->Entspiegelung = etSuperET;

        Coating(u"AR1"_s, u"Super-ET 1"_s)->Entspiegelung = etSuperET;
        Coating(u"AR2"_s, u"Super-ET 2"_s)->Entspiegelung = etSuperET;
        Coating(u"HC1"_s, u"Hartschicht"_s)->Hart = hasHart;
        Tvyn6DataBeschichtung* t1 = Coating(u"T1"_s, u"Tönung 1"_s);
        t1->Farbe = faFarbe;
        AddColour(t1, u"R01"_s, u"Rot"_s);
        AddColour(t1, u"B01"_s, u"Blau"_s);
        Tvyn6DataBeschichtung* t2 = Coating(u"T2"_s, u"Tönung 2"_s);
        t2->Farbe = faFarbe;
        AddColour(t2, u"G01"_s, u"Grün"_s);
        // SIL gets only the silicate key, so the plastic lenses refuse it by system.
        Build.SetCoatingKeys(Coating(u"SIL"_s, u"Nur Silikat"_s), {emSilikat});

        Tvyn6DataBeschichtungsliste* coatings = Root.Beschichtungsliste();
        // Surcharges are collected by IsPrismaOrZylinder rather than by code, so expectations hold
        // whatever surcharge coatings the list contains.
        for (int i = 0; i < coatings->Count(); ++i)
            if (coatings->Items(i)->IsPrismaOrZylinder())
                Surcharges.append(coatings->Items(i)->GetEDVCode(1));
        // The lambda captures this, so a change to Today after construction is seen by the rules.
        Rules.SetTodaySource([this] { return Today; });
    }

    // Every coating made here is keyed for plastic, unless its keys are set again afterwards, as
    // for SIL.
    Tvyn6DataBeschichtung* Coating(const QString& aCode, const QString& aName)
    {
        Tvyn6DataBeschichtung* coating = Build.AddCoating(aCode, aName);
        Build.SetCoatingKeys(coating, {emKunststoff});
        return coating;
    }
    static void AddColour(Tvyn6DataBeschichtung* aTint, const QString& aCode, const QString& aName)
    {
        // A colour goes into the tint's own colour list, with its code and name set at index 1.
        Tvyn6DataFarbe* colour = aTint->FarbListe()->AddFarbe();
        colour->SetEdvCode(1, aCode);
        colour->SetBezeichnung(1, aName);
    }
    Tvyn6DataBeschichtung* CoatingOf(const QString& aCode) const
    {
        return Root.Beschichtungsliste()->BeschichtungsObjectByEdvCode(aCode, 1);
    }

    // A rule as "lens|deliverability|slot1|slot2|slot3|colour".
    void AddRules(const QStringList& aRules)
    {
        for (const QString& text : aRules) {
            const QStringList f = text.split(u'|');
            // f[1] is the deliverability as an integer, f[2] to f[4] are the three coating slots
            // and f[5] is the colour. An empty slot, written as two adjacent pipes, stays an empty
            // code.
            Build.AddRule(f[0], f[2], f[3], f[4], f[5], static_cast<Tvyn6Lieferbarkeit>(f[1].toInt()));
        }
    }

    // Lieferbar holds deliverable codes, Kombi those refused by a rule, Produktgruppe those
    // refused by product group and System those refused by material, a shared feature or an
    // unrequested surcharge.
    struct CoatingResult {
        QStringList Lieferbar, Kombi, Produktgruppe, System;
    };
    CoatingResult Coatings(const QString& aGlas, bool aMitPrismaZylinder = false, bool aHide = false) const
    {
        TStringList l, k, p, s;
        // All four list pointers are passed, so one call fills every result.
        Rules.LieferbareBeschichtungsEDV(aGlas, Key, &l, &k, &p, &s, aMitPrismaZylinder, aHide);
        return {l.ToQStringList(), k.ToQStringList(), p.ToQStringList(), s.ToQStringList()};
    }
    CoatingResult Colours(const QString& aGlas, const QString& aGroup = QString()) const
    {
        TStringList l, k, p, s;
        // The colour query takes the deliverable list by reference and a colour group name, which
        // is empty for all groups.
        Rules.LieferbareFarbEDV(aGlas, Key, l, &k, &p, &s, aGroup);
        return {l.ToQStringList(), k.ToQStringList(), p.ToQStringList(), s.ToQStringList()};
    }
};

// Refusal lists built from several parts are sorted case-insensitively to match the order the rule
// list returns.
QStringList Sorted(QStringList aList)
{
    std::sort(aList.begin(), aList.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return aList;
}

// The five plastic coatings in the order the deliverable list returns them.
const QStringList kPlasticCoatings = {u"AR1"_s, u"AR2"_s, u"HC1"_s, u"T1"_s, u"T2"_s};

} // namespace

TEST(DeliverableCoatings, RefusalCauses)
{
    Model m;
    // A lens without rules: every plastic coating; the silicate one and the
    // surcharges (not asked for) are refused by system.
    Model::CoatingResult r = m.Coatings(u"GL1"_s);
    EXPECT_EQ(r.Lieferbar, kPlasticCoatings);
    EXPECT_EQ(r.Kombi, QStringList());
    EXPECT_EQ(r.Produktgruppe, QStringList());
    // SIL fails on material and the surcharges fail because aMitPrismaZylinder is false; both land
    // in one sorted system list.
    EXPECT_EQ(r.System, Sorted(QStringList{u"SIL"_s} + m.Surcharges));

    // With the surcharges asked for they are deliverable when offered for plastic.
    r = m.Coatings(u"GL1"_s, true);
    EXPECT_TRUE(r.Lieferbar.contains(u"HC1"_s));
    EXPECT_TRUE(r.System.contains(u"SIL"_s));
    // With surcharges requested, each coating is in exactly one of the two lists: five plastic
    // coatings, SIL and the surcharges, with no rule or group refusals.
    EXPECT_EQ(r.Lieferbar.size() + r.System.size(), kPlasticCoatings.size() + 1 + m.Surcharges.size());

    // An anti-reflective lens refuses the anti-reflective coatings by system.
    r = m.Coatings(u"GLAR"_s);
    EXPECT_EQ(r.Lieferbar, (QStringList{u"HC1"_s, u"T1"_s, u"T2"_s}));
    // AR1 and AR2 join SIL and the surcharges in the system list, while the rest stay deliverable.
    EXPECT_EQ(r.System, Sorted(QStringList{u"AR1"_s, u"AR2"_s, u"SIL"_s} + m.Surcharges));

    // A lens code of no lens: everything of the kinds is refused by rule.
    r = m.Coatings(u"NOLENS"_s);
    // An unknown lens gives no material or feature to test, so nothing is refused by system. Every
    // coating, SIL included, counts as refused by rule, and the surcharges appear in no list.
    EXPECT_EQ(r.Lieferbar, QStringList());
    EXPECT_EQ(r.Produktgruppe, QStringList());
    EXPECT_EQ(r.System, QStringList());
    EXPECT_EQ(r.Kombi, Sorted(kPlasticCoatings + QStringList{u"SIL"_s}));

    // Product groups: the lens and AR1 in group A, HC1 in group B.
    m.Build.AddProductGroup(u"A"_s);
    m.Build.AddProductGroup(u"B"_s);
    // GL1 is placed in group A. All coatings are first cleared of groups, so only those set below
    // have any.
    m.Root.Glasliste()->GlasObjectByEdvCode(u"GL1"_s, 1)->SetProduktgruppenAbsolut({u"A"_s}, 1, true);
    for (int i = 0; i < m.Root.Beschichtungsliste()->Count(); ++i)
        m.Root.Beschichtungsliste()->Items(i)->SetProduktgruppenAbsolut({}, 1, true);
    for (const QString& code : {u"AR1"_s, u"AR2"_s, u"T1"_s, u"T2"_s})
        m.CoatingOf(code)->SetProduktgruppenAbsolut({u"A"_s}, 1, true);
    m.CoatingOf(u"HC1"_s)->SetProduktgruppenAbsolut({u"B"_s}, 1, true);
    r = m.Coatings(u"GL1"_s);
    EXPECT_EQ(r.Lieferbar, (QStringList{u"AR1"_s, u"AR2"_s, u"T1"_s, u"T2"_s}));
    // HC1 is only in group B and the lens only in A, so HC1 is the one coating refused by product
    // group.
    EXPECT_EQ(r.Produktgruppe, QStringList{u"HC1"_s});
    EXPECT_FALSE(r.Produktgruppe.contains(u"SIL"_s));  // refused by system already
    EXPECT_EQ(r.Kombi, QStringList());
}

TEST(DeliverableCoatings, RulesForTheLens)
{
    struct Case {
        const char* Name;
        QStringList Rules;
        bool Hide;
        QStringList Lieferbar;
        QStringList Kombi;
    };
    // A forbidding rule refuses a coating outright only when its other slots are wildcards and its
    // colour is ***. A pair or a colour limits it to combinations and leaves every coating
    // deliverable. A later allowing or forcing rule brings back a coating that the forbid-all rule
    // refused, unless the rule also names a coating the system refuses.
    const std::vector<Case> cases = {
        {"forbidding everything", {u"GL1|0|******|******|******|***"_s}, false, {}, kPlasticCoatings},
        {"forbidding everything, then allowing HC1",
         {u"GL1|0|******|******|******|***"_s, u"GL1|1|HC1|******|******|***"_s},
         false,
         {u"HC1"_s},
         {u"AR1"_s, u"AR2"_s, u"T1"_s, u"T2"_s}},
        {"forbidding AR****",
         {u"GL1|0|AR****|******|******|***"_s},
         false,
         {u"HC1"_s, u"T1"_s, u"T2"_s},
         {u"AR1"_s, u"AR2"_s}},
        {"forbidding one coating", {u"GL1|0|******|T2|******|***"_s}, false, {u"AR1"_s, u"AR2"_s, u"HC1"_s, u"T1"_s}, {u"T2"_s}},
        {"a forbidding rule with a colour changes no coating",
         {u"GL1|0|******|******|T2|R01"_s},
         false,
         kPlasticCoatings,
         {}},
        {"a forbidding pair changes no coating", {u"GL1|0|AR1|HC1||***"_s}, false, kPlasticCoatings, {}},
        {"a rule of another lens", {u"GLAR|0|******|******|******|***"_s}, false, kPlasticCoatings, {}},
        {"a lens wildcard", {u"GL****|0|******|******|******|***"_s}, false, {}, kPlasticCoatings},
        {"an allowing rule naming a refused coating adds nothing",
         {u"GL1|0|******|******|******|***"_s, u"GL1|1|HC1|SIL||***"_s},
         false,
         {},
         kPlasticCoatings},
        {"a forcing rule adds like an allowing one",
         {u"GL1|0|******|******|******|***"_s, u"GL1|2|T1|******|******|***"_s},
         false,
         {u"T1"_s},
         {u"AR1"_s, u"AR2"_s, u"HC1"_s, u"T2"_s}},
        {"the tint of the rule's colour is kept",
         {u"GL1|0|******|******|******|***"_s, u"GL1|1|T1|HC1|******|R01"_s},
         false,
         {u"HC1"_s, u"T1"_s},
         {u"AR1"_s, u"AR2"_s, u"T2"_s}},
        {"the tint of the rule's colour is hidden",
         {u"GL1|0|******|******|******|***"_s, u"GL1|1|T1|HC1|******|R01"_s},
         true,
         {u"HC1"_s},
         {u"AR1"_s, u"AR2"_s, u"T1"_s, u"T2"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Model m;
        m.AddRules(c.Rules);
        // Hide decides the fate of a tint allowed only through a rule's colour: listed as
        // deliverable when false, refused by rule when true.
        const Model::CoatingResult r = m.Coatings(u"GL1"_s, false, c.Hide);
        EXPECT_EQ(r.Lieferbar, c.Lieferbar);
        EXPECT_EQ(r.Kombi, c.Kombi);
    }
}

TEST(DeliverableCoatings, RulesApplyOnlyAtTheirAddresses)
{
    Model m;
    m.AddRules({u"GL1|0|******|******|******|***"_s});
    // The rule is marked invalid at Key, so everything is deliverable there, while at OtherKey it
    // still forbids all.
    m.Rules.Items(0)->UngueltigeAdressenEdvCodes().Add(m.Key);
    EXPECT_EQ(m.Coatings(u"GL1"_s).Lieferbar, kPlasticCoatings);
    TStringList other;
    // Null refusal lists are accepted and are just not filled.
    m.Rules.LieferbareBeschichtungsEDV(u"GL1"_s, m.OtherKey, &other, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(other.ToQStringList(), QStringList());
}

TEST(DeliverableCoatings, EmptySlotGivesEmptyCodeButNoName)
{
    Model m;
    // The allowing rule has two empty slots after HC1.
    m.AddRules({u"GL1|0|******|******|******|***"_s, u"GL1|1|HC1|||***"_s});

    TStringList codes, refused;
    // This overload takes a single refusal list; the empty slot of the allowing rule shows up as
    // an empty code ahead of HC1.
    m.Rules.LieferbareBeschichtungsEDV(u"GL1"_s, m.Key, &codes, &refused, false, false);
    EXPECT_EQ(codes.ToQStringList(), (QStringList{QString(), u"HC1"_s}));

    TStringList names, refusedNames;
    // The name query drops the empty code instead of giving an empty name, in both the deliverable
    // and the refused list.
    m.Rules.LieferbareBeschichtungsNamen(u"GL1"_s, m.Key, &names, &refusedNames, false, false);
    EXPECT_EQ(names.ToQStringList(), QStringList{u"Hartschicht"_s});
    EXPECT_FALSE(refusedNames.ToQStringList().contains(QString()));

    Tvyn6DataBeschichtungSimpleList objects;
    // The object list holds only coatings that exist, so the empty code gives no entry.
    m.Rules.LieferbareBeschichtungenToList(u"GL1"_s, m.Key, &objects, nullptr, false, false);
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(objects[0]->GetEDVCode(1), u"HC1"_s);
}

TEST(DeliverableCoatings, OneRefusalListInCauseOrder)
{
    Model m;
    // On GLAR, HC1 is forbidden by rule, while AR1, AR2, SIL and the surcharges are refused by
    // system.
    m.AddRules({u"GLAR|0|HC1|******|******|***"_s});
    TStringList deliverable, refused;
    m.Rules.LieferbareBeschichtungsEDV(u"GLAR"_s, m.Key, &deliverable, &refused, false, false);
    EXPECT_EQ(deliverable.ToQStringList(), (QStringList{u"T1"_s, u"T2"_s}));
    // By rule, then by system.
    EXPECT_EQ(refused.ToQStringList(), QStringList{u"HC1"_s} + Sorted(QStringList{u"AR1"_s, u"AR2"_s, u"SIL"_s} + m.Surcharges));
}

TEST(DeliverableColours, RulesAndColourGroups)
{
    Model m;
    // Without rules, every colour of every tint is deliverable, sorted by code.
    Model::CoatingResult r = m.Colours(u"GL1"_s);
    EXPECT_EQ(r.Lieferbar, (QStringList{u"B01"_s, u"G01"_s, u"R01"_s}));

    // Forbidding everything refuses every colour by rule; an allowing rule
    // with a colour brings that one back, though its tint stays refused.
    m.AddRules({u"GL1|0|******|******|******|***"_s, u"GL1|1|******|******|******|R01"_s});
    r = m.Colours(u"GL1"_s);
    EXPECT_EQ(r.Lieferbar, QStringList{u"R01"_s});
    EXPECT_EQ(r.Kombi, (QStringList{u"B01"_s, u"G01"_s}));
    EXPECT_EQ(m.Coatings(u"GL1"_s).Lieferbar, QStringList());

    TStringList groups, groupNames;
    // Colour groups are the tints that still have a deliverable colour, here only T1 through R01.
    m.Rules.LieferbareFarbGruppenEDV(u"GL1"_s, m.Key, groups);
    EXPECT_EQ(groups.ToQStringList(), QStringList{u"T1"_s});
    m.Rules.LieferbareFarbGruppenNamen(u"GL1"_s, m.Key, groupNames);
    EXPECT_EQ(groupNames.ToQStringList(), QStringList{u"Tönung 1"_s});

    TStringList names, refusedNames;
    // Names come in the same order as the codes, both for deliverable and for refused colours.
    m.Rules.LieferbareFarbNamen(u"GL1"_s, m.Key, names, &refusedNames, nullptr, nullptr, QString());
    EXPECT_EQ(names.ToQStringList(), QStringList{u"Rot"_s});
    EXPECT_EQ(refusedNames.ToQStringList(), (QStringList{u"Blau"_s, u"Grün"_s}));

    // A forbidding rule for every coating with a colour refuses that colour.
    Model n;
    // A forbidding rule with wildcard slots and the colour G01 refuses only that colour.
    n.AddRules({u"GL1|0|******|******|******|G01"_s});
    r = n.Colours(u"GL1"_s);
    EXPECT_EQ(r.Lieferbar, (QStringList{u"B01"_s, u"R01"_s}));
    EXPECT_EQ(r.Kombi, QStringList{u"G01"_s});

    // A colour group keeps only its own colours.
    r = n.Colours(u"GL1"_s, u"Tönung 1"_s);
    EXPECT_EQ(r.Lieferbar, (QStringList{u"B01"_s, u"R01"_s}));
    // Filtering by Tönung 2 while G01 is forbidden leaves nothing; colours outside the group are
    // listed as refused together with G01.
    r = n.Colours(u"GL1"_s, u"Tönung 2"_s);
    EXPECT_EQ(r.Lieferbar, QStringList());
    EXPECT_EQ(r.Kombi, (QStringList{u"B01"_s, u"G01"_s, u"R01"_s}));
}

TEST(CombinationTest, Table)
{
    struct Case {
        const char* Name;
        QStringList Rules;
        QString Glas;
        QStringList Coatings;
        QString Colour;
        int Result;
        QStringList Errors;
        QStringList Forced;
        bool ColourError;
    };
    const QString forbidAll = u"GL1|0|******|******|******|***"_s;
    // In every case Result equals the number of Errors plus the number of Forced entries. Errors
    // hold refused codes, or a forbidding slot as the rule wrote it; a refused colour is reported
    // through its tint.
    const std::vector<Case> cases = {
        {"no rules", {}, u"GL1"_s, {u"HC1"_s, u"T1"_s}, {}, 0, {}, {}, false},
        {"empty codes and duplicates count once", {}, u"GL1"_s, {QString(), u"hc1"_s, u"HC1"_s}, {}, 0, {}, {}, false},
        {"a lens of no code", {}, u"NOLENS"_s, {u"HC1"_s}, {}, 1, {u"HC1"_s}, {}, false},
        {"a coating for another material", {}, u"GL1"_s, {u"SIL"_s}, {}, 1, {u"SIL"_s}, {}, false},
        {"a feature the lens has too", {}, u"GLAR"_s, {u"AR1"_s, u"HC1"_s}, {}, 1, {u"AR1"_s}, {}, false},
        {"two coatings sharing an exclusive feature",
         {},
         u"GL1"_s,
         {u"AR1"_s, u"AR2"_s},
         {},
         2,
         {u"AR1"_s, u"AR2"_s},
         {},
         false},
        {"a forbidden pair", {u"GL1|0|AR1|HC1||***"_s}, u"GL1"_s, {u"AR1"_s, u"HC1"_s}, {}, 2, {u"AR1"_s, u"HC1"_s}, {}, false},
        {"one of a forbidden pair", {u"GL1|0|AR1|HC1||***"_s}, u"GL1"_s, {u"AR1"_s}, {}, 0, {}, {}, false},
        {"a forbidden pair allowed again",
         {u"GL1|0|AR1|HC1||***"_s, u"GL1|1|HC1|AR1||***"_s},
         u"GL1"_s,
         {u"AR1"_s, u"HC1"_s},
         {},
         0,
         {},
         {},
         false},
        {"a forbidding wildcard slot is reported as written",
         {u"GL1|0|AR****|||***"_s},
         u"GL1"_s,
         {u"AR1"_s},
         {},
         1,
         {u"AR****"_s},
         {},
         false},
        {"everything forbidden", {forbidAll}, u"GL1"_s, {u"HC1"_s, u"T2"_s}, {}, 2, {u"HC1"_s, u"T2"_s}, {}, false},
        {"everything forbidden but one",
         {forbidAll, u"GL1|1|HC1|******|******|***"_s},
         u"GL1"_s,
         {u"HC1"_s},
         {},
         0,
         {},
         {},
         false},
        {"a forced coating missing", {u"GL1|2|HC1|******|******|***"_s}, u"GL1"_s, {}, {}, 1, {}, {u"HC1"_s}, false},
        {"a forced coating chosen", {u"GL1|2|HC1|******|******|***"_s}, u"GL1"_s, {u"HC1"_s}, {}, 0, {}, {}, false},
        {"a forced coating with empty slots demands only itself",
         {u"GL1|2|HC1|||***"_s},
         u"GL1"_s,
         {u"T1"_s},
         {},
         1,
         {},
         {u"HC1"_s},
         false},
        {"a forced coating that cannot be had is not demanded",
         {u"GL1|2|SIL|******|******|***"_s},
         u"GL1"_s,
         {},
         {},
         0,
         {},
         {},
         false},
        {"a forbidden coating is no longer demanded",
         {u"GL1|2|HC1|AR1||***"_s, u"GL1***|0|HC1|||***"_s},
         u"GL1"_s,
         {u"HC1"_s},
         {},
         2,
         {u"HC1"_s},
         {u"AR1"_s},
         false},
        {"a deliverable colour", {}, u"GL1"_s, {u"HC1"_s}, u"R01"_s, 0, {}, {}, false},
        {"a colour whose tint is refused but the colour allowed",
         {forbidAll, u"GL1|1|******|******|******|R01"_s},
         u"GL1"_s,
         {},
         u"R01"_s,
         0,
         {},
         {},
         false},
        {"a colour refused with its tint",
         {forbidAll, u"GL1|1|******|******|******|R01"_s},
         u"GL1"_s,
         {},
         u"B01"_s,
         1,
         {u"T1"_s},
         {},
         true},
        {"a colour forbidden with a coating",
         {u"GL1|0|HC1|******|******|R01"_s},
         u"GL1"_s,
         {u"HC1"_s},
         u"R01"_s,
         1,
         {u"HC1"_s},
         {},
         true},
        {"the same rule, another colour", {u"GL1|0|HC1|******|******|R01"_s}, u"GL1"_s, {u"HC1"_s}, u"B01"_s, 0, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Model m;
        m.AddRules(c.Rules);
        TStringList errors, forced, forcedColours;
        // forcedColours starts with a stale entry, and every case expects it empty afterwards, so
        // TestKombi must clear it.
        forcedColours.Add(u"stale"_s);
        // colourError starts true, so a false result shows that TestKombi writes it.
        bool colourError = true;
        const int result = m.Rules.TestKombi(c.Glas, m.Key, TStringList(c.Coatings), &errors, &forced, c.Colour,
                                             colourError, &forcedColours);
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(errors.ToQStringList(), c.Errors);
        EXPECT_EQ(forced.ToQStringList(), c.Forced);
        EXPECT_EQ(colourError, c.ColourError);
        EXPECT_EQ(forcedColours.ToQStringList(), QStringList());
    }
}

TEST(CombinationTest, ForcedCoatingsOutsideTheirDeliveryPeriod)
{
    struct Case {
        int AbOffset;  // days from today; no bound when absent
        int BisOffset;
        bool HasAb;
        bool HasBis;
        int Result;
    };
    // The forced HC1 is demanded only while it can be delivered today. Both bounds include today,
    // so a period starting tomorrow or ending yesterday drops the result to 0.
    const std::vector<Case> cases = {
        {0, 0, false, false, 1},
        {0, 0, true, false, 1},   // deliverable from today
        {1, 0, true, false, 0},   // from tomorrow
        {0, 0, false, true, 1},   // until today
        {0, -1, false, true, 0},  // until yesterday
        {-10, 10, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.AbOffset << " until " << c.BisOffset);
        Model m;
        m.AddRules({u"GL1|2|HC1|******|******|***"_s});
        Tvyn6DataBeschichtung* hc1 = m.CoatingOf(u"HC1"_s);
        // Only the bounds a case has are set, and the others stay as the builder left them.
        if (c.HasAb)
            hc1->LieferbarAb = QDateToDateTime(m.Today.addDays(c.AbOffset));
        if (c.HasBis)
            hc1->LieferbarBis = QDateToDateTime(m.Today.addDays(c.BisOffset));
        TStringList errors, forced;
        bool colourError = false;
        EXPECT_EQ(m.Rules.TestKombi(u"GL1"_s, m.Key, TStringList(), &errors, &forced, QString(), colourError, nullptr),
                  c.Result);
        // No coating is chosen, so the result is just the count of forced coatings.
        EXPECT_EQ(forced.Count(), c.Result);
    }
}

TEST(CombinationTest, SixCodesAndTheRootsServices)
{
    Model m;
    m.AddRules({u"GL1|0|AR1|HC1||***"_s, u"GL1|2|T1|******|******|***"_s});
    // Empty codes are ignored and no forced coating is ever reported.
    EXPECT_EQ(m.Rules.TestKombi(u"GL1"_s, QString(), u"AR1"_s, QString(), QString(), u"HC1"_s, QString(), QString(),
                                m.Key),
              2);
    // With every code empty there is nothing to refuse, and the forced T1 is not reported, so the
    // result is 0.
    EXPECT_EQ(m.Rules.TestKombi(u"GL1"_s, QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                m.Key),
              0);

    // The root's services answer from its rule list.
    TStringList errors, forced;
    bool colourError = false;
    // With nothing chosen, only the missing forced T1 counts.
    EXPECT_EQ(m.Root.Services().CombinationRules->TestKombi(u"GL1"_s, m.Key, TStringList(), &errors, &forced,
                                                            QString(), colourError, nullptr),
              1);
    EXPECT_EQ(forced.ToQStringList(), QStringList{u"T1"_s});
    TStringList deliverable;
    // This overload takes the deliverable list by reference and one refusal pointer.
    m.Root.Services().CombinationRules->LieferbareBeschichtungsEDV(u"GLAR"_s, m.Key, deliverable, nullptr, false,
                                                                   false);
    EXPECT_EQ(deliverable.ToQStringList(), (QStringList{u"HC1"_s, u"T1"_s, u"T2"_s}));

    // The coating service knows the exclusive features.
    const CoatingListServices& coatings = *m.Root.Services().Coatings;
    // Codes match case-insensitively, so ar2 finds AR2, and AR2 shares AR1's anti-reflective
    // feature.
    EXPECT_FALSE(coatings.ZusammenLieferbar(u"AR1"_s, u"ar2"_s));
    EXPECT_TRUE(coatings.ZusammenLieferbar(u"AR1"_s, u"HC1"_s));
    // An unknown code conflicts with nothing.
    EXPECT_TRUE(coatings.ZusammenLieferbar(u"AR1"_s, u"NONE"_s));
    // The lookup is case-insensitive and gives the coating's features.
    ASSERT_TRUE(coatings.BeschichtungFuerKombination(u"hc1"_s).has_value());
    EXPECT_TRUE(coatings.BeschichtungFuerKombination(u"hc1"_s)->Hart);
    EXPECT_FALSE(coatings.BeschichtungFuerKombination(u"hc1"_s)->Entspiegelung);
}

TEST(CombinationTest, RulesAtOtherAddressesDoNotCount)
{
    Model m;
    m.AddRules({u"GL1|0|AR1|HC1||***"_s});
    // The rule is invalid at OtherKey, so it still forbids the pair at Key but not at OtherKey.
    m.Rules.Items(0)->UngueltigeAdressenEdvCodes().Add(m.OtherKey);
    const TStringList pair(QStringList{u"AR1"_s, u"HC1"_s});
    bool colourError = false;
    EXPECT_EQ(m.Rules.TestKombi(u"GL1"_s, m.Key, pair, nullptr, nullptr, QString(), colourError, nullptr), 2);
    EXPECT_EQ(m.Rules.TestKombi(u"GL1"_s, m.OtherKey, pair, nullptr, nullptr, QString(), colourError, nullptr), 0);
}

TEST(CombinationTest, RelevantRules)
{
    Model m;
    m.AddRules({u"GL1|0|******|******|******|***"_s, u"GL1|0|HC1|||***"_s, u"GL1|0|AR1|||***"_s,
                u"GL1|2|T2|******|******|***"_s, u"GL1|1|HC1|******|******|R01"_s, u"GLAR|2|T1|******|******|***"_s});
    Tvyn6DataKombinationsListeSimple relevant;
    // Filtering by lens GL1, the chosen HC1, no colour and Key keeps only the rules that can act
    // on that choice. The AR1 rule, the allowing HC1 rule with R01 and the GLAR rule are left out.
    m.Rules.FillKombiListFilterGlasBesch(u"GL1"_s, TStringList(QStringList{u"HC1"_s}), QString(), m.Key, relevant);
    QStringList found;
    for (const CombinationRuleView* rule : relevant) {
        const Tvyn6DataRm2KombinationRec rec = rule->AsRm2KombinationRec();
        // Each kept rule is written as its deliverability number followed by its first slot, for
        // example 0HC1.
        found.append(QString::number(int(rec.Lieferbarkeit)) + rec.Besch1Code);
    }
    // The rule forbidding everything, the matching forbidding rule, the forcing rule.
    EXPECT_EQ(found, (QStringList{u"0******"_s, u"0HC1"_s, u"2T2"_s}));
}
