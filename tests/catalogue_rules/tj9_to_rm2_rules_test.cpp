// RM2 combination rules made from a lens's TJ9 combination trees, address by
// address.
#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kDe = u"ES    DE"_s;
const QString kAt = u"ES N1 AT"_s;

// Two addresses, two trees:
//  "Basis": entry -> {AR1, AR2} (at most one) -> {HC1} (at most one) -> {P1}
//           (at most one), and entry -> {SOLO} (exactly one);
//  "Sonder": entry -> {F1} (at most one) -> {HC1} (exactly one).
// The lens names "Basis" except at AT and "Sonder" everywhere. AR1 and AR2
// are both anti-reflective, so they cannot go together.
struct Tj9RulesFixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    TestCoatingList& Coatings = InstallTestCoatingList(Root);
    Tvyn6DataKombinationsListe& Rules = *Root.KombinationsListe();
    Tvyn6DataGlas* Lens = nullptr;

    Tj9RulesFixture()
    {
        Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
        Build.AddAddress(u"ES"_s, u"N1"_s, u"AT"_s, u"Essilo"_s, u"Wien"_s);
        CoatingRuleRecord antiReflective;
        antiReflective.Entspiegelung = true;
        for (const QString& code : {u"AR1"_s, u"AR2"_s})
            Coatings.Coatings.append({code, code, btEt, antiReflective});
        for (const QString& code : {u"HC1"_s, u"P1"_s, u"F1"_s, u"SOLO"_s})
            Coatings.Coatings.append({code, code, BtSonstiges, {}});
        Tvyn7DataCombinationTree* basis = Build.AddCombinationTree(u"Basis"_s, {{u"AR1"_s, u"AR2"_s}, {u"HC1"_s}, {u"P1"_s}});
        Tvyn7DataCombinationNode* solo = AddCombinationNode(*basis, {u"SOLO"_s}, 1, 1);
        basis->Parentconnector()->AddChild(solo);
        Tvyn7DataCombinationTree* special = Build.AddCombinationTree(u"Sonder"_s, {{u"F1"_s}, {u"HC1"_s}});
        static_cast<Tvyn7DataCombinationNode*>(special->ItemFromIndex(1))->SetMinSelection(1);
        Lens = Build.AddLens(u"L1"_s, u"Eins"_s);
        Lens->CombinationTreeVorgabe()->AddCombinationTree(basis)->AdressGueltigkeit()->AddUngueltigeAdressenEdvCode(kAt);
        Lens->CombinationTreeVorgabe()->AddCombinationTree(special);
        Build.AddRule(u"L2"_s, u"HC1"_s, QString(), QString(), QString(), koLieferbar);
    }

    // "lens|slot1|slot2|slot3|colour|deliverability|valid addresses" per rule.
    QStringList RulesText() const
    {
        QStringList result;
        for (int i = 0; i < Rules.Count(); ++i) {
            const Tvyn6DataRm2Kombination* rule = Rules.Items(i);
            QStringList at;
            for (const QString& key : {kDe, kAt})
                if (rule->IsAdresseCodeSubcodeGueltig(key, false))
                    at.append(key.right(2));
            result.append(QStringList{rule->GlasEDVCode(), rule->Besch1EDVCode(), rule->Besch2EDVCode(),
                                      rule->Besch3EDVCode(), rule->FarbeEdvCode(),
                                      QString::number(rule->Lieferbarkeit()), at.join(u',')}
                              .join(u'|'));
        }
        return result;
    }
};

} // namespace

TEST(Tj9ToRm2Rules, TwoTreesAndTwoAddresses)
{
    Tj9RulesFixture f;
    f.Lens->CreateRm2KombiFromTj9CombinationTree();
    const QStringList expected = {
        // Not deliverable: everything else, and the partners each coating
        // cannot go with (SOLO goes with nothing).
        u"L1|******|******|******|***|0|DE,AT"_s,
        u"L1|AR1|F1|******|***|0|DE"_s,
        u"L1|AR1|SOLO|******|***|0|DE"_s,
        u"L1|AR2|F1|******|***|0|DE"_s,
        u"L1|AR2|SOLO|******|***|0|DE"_s,
        u"L1|HC1|SOLO|******|***|0|DE"_s,
        u"L1|P1|F1|******|***|0|DE"_s,
        u"L1|P1|SOLO|******|***|0|DE"_s,
        // Deliverable: each coating the trees allow alone; HC1 at both addresses.
        u"L1|AR1|******|******|***|1|DE"_s,
        u"L1|AR2|******|******|***|1|DE"_s,
        u"L1|HC1|******|******|***|1|DE,AT"_s,
        u"L1|P1|******|******|***|1|DE"_s,
        u"L1|SOLO||||1|DE"_s,
        u"L2|HC1||||1|DE,AT"_s,
    };
    // Sorted once at the end; AR1 and AR2 (both anti-reflective) are never
    // tested together and get no rule for their pair.
    EXPECT_EQ(f.RulesText(), expected);
    EXPECT_TRUE(f.Rules.EnableResort());

    // Converting again gives the same rules.
    f.Lens->CreateRm2KombiFromTj9CombinationTree();
    EXPECT_EQ(f.RulesText(), expected);
}

TEST(Tj9ToRm2Rules, LensWithoutTreesAndSingleAddresses)
{
    Tj9RulesFixture f;
    Tvyn6DataGlas* bare = f.Build.AddLens(u"L3"_s, u"Ohne"_s);
    bare->CreateRm2KombiFromTj9CombinationTree();
    EXPECT_TRUE(f.RulesText().contains(u"L3|******|******|******|***|0|DE,AT"_s));
    EXPECT_EQ(f.Rules.Count(), 2);

    // One address on its own: only that address's rules, sorted as they come.
    f.Lens->CreateRm2KombiFromTj9CombinationTreeFromAdresse(f.Root.Adressliste()->AdresseObjectByIndex(1));
    EXPECT_EQ(f.RulesText(), (QStringList{u"L1|HC1|******|******|***|1|AT"_s, u"L2|HC1||||1|DE,AT"_s,
                                          u"L3|******|******|******|***|0|DE,AT"_s}));
    try {
        f.Lens->CreateRm2KombiFromTj9CombinationTreeFromAdresse(nullptr);
        FAIL();
    } catch (const EkvArgumentNilException& e) {
        EXPECT_TRUE(e.Message().contains(u"aAdresse"_s));
    }
    EXPECT_EQ(f.Rules.Count(), 3);
}
