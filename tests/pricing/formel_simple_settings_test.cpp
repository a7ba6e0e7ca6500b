// Per-lens and per-coating settings of the simple formula model: fixed
// prices per cell, moving a uniform fixed price onto changed price groups,
// formulas per coating price key, the lists of lenses and coatings a
// formula prices, and the repairs after loading.
#include "pricing/formel_simple_settings.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "pricing/formel_simple.h"
#include "formula_tool_document.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh document and a model made from it. fDoc is declared first, so it is built
// before fModel's initializer calls fDoc.NewModel(); swapping the two fields would use an unbuilt
// document.
class FormelSimpleSettingsTest : public ::testing::Test {
protected:
    // Dereferences the list pointer the model hands out. The tests rely on the model always having
    // this list.
    TVyn6FormelSimpleGlasformelEingeschaftenliste& Lenses() { return *fModel->GlasFormelEingeschaftenliste(); }
    TVyn6FormelSimpleZuschlagsformelEingeschaftenliste& Coatings()
    {
        return *fModel->ZuschlagsformelEingeschaftenliste();
    }

    // Returns the coating's price-key combinations as the document builds them: one per material,
    // plus one per special-price lens that was set.
    static Tvyn6DataBeschichtungspreisKombinationen Keys(const Tvyn6DataBeschichtung& aCoating)
    {
        return FormulaToolDocument::Keys(aCoating);
    }

    // The model written and read back, so that the repairs after loading run.
    void Reload()
    {
        // The bytes are taken into a local first, so LoadFromBytes reads a finished snapshot and
        // not the model it is replacing.
        const QByteArray bytes = fModel->SaveToBytes();
        fModel->LoadFromBytes(bytes);
    }

    FormulaToolDocument fDoc;
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
    // The 65 mm diameter, used for most cells below.
    const Tvyn6Durchmesser fDm65 = CalculationModel::Dm65();
};

} // namespace

// Reading an unknown lens adds nothing. GL1 reports the standard formula, ftFormel and a price of
// 0 while the list stays empty.
TEST_F(FormelSimpleSettingsTest, FixedLensPricesPerCell)
{
    EXPECT_EQ(Lenses().GlasformelIdFromEdvCode(u"GL1"_s), StandardformelIdGlas());
    EXPECT_EQ(Lenses().GetFormelTyp(u"GL1"_s, fDm65, 2, 0), ftFormel);
    EXPECT_DOUBLE_EQ(Lenses().GetVK(u"GL1"_s, fDm65, 2, 0), 0);
    EXPECT_EQ(Lenses().Count(), 0);

    // Two calls are made on the same cell, the first with the code in lower case. Afterwards the
    // GL1 entry holds one price cell.
    Lenses().SetFormelTyp(u"gl1"_s, fDm65, 2, 0, ftFixpreis);
    Lenses().SetFormelTyp(u"GL1"_s, fDm65, 2, 0, ftFixpreis);
    TVyn6FormelSimpleGlasformelEingeschaften* gl1 = Lenses().GlasformelEingeschaftenFromEdvCode(u"GL1"_s);
    ASSERT_NE(gl1, nullptr);
    EXPECT_EQ(gl1->FormelId(), StandardformelIdGlas());
    EXPECT_EQ(gl1->VKListe()->Count(), 1);
    Lenses().SetVK(u"GL1"_s, fDm65, 2, 0, 80);
    // This sets a price on the 70/65E cell without ever calling SetFormelTyp for it. The cell
    // still reports ftFixpreis below, so setting a price makes a cell fixed.
    Lenses().SetVK(u"GL1"_s, CalculationModel::Dm70E(), 2, 0, 90);
    EXPECT_DOUBLE_EQ(Lenses().GetVK(u"GL1"_s, fDm65, 2, 0), 80);
    EXPECT_EQ(gl1->VKListe()->Count(), 2);
    // Switching only the 65 mm cell back to ftFormel leaves the 70/65E cell fixed. The formula
    // type is kept per cell, not per lens.
    Lenses().SetFormelTyp(u"GL1"_s, fDm65, 2, 0, ftFormel);
    EXPECT_EQ(Lenses().GetFormelTyp(u"GL1"_s, fDm65, 2, 0), ftFormel);
    EXPECT_EQ(Lenses().GetFormelTyp(u"GL1"_s, CalculationModel::Dm70E(), 2, 0), ftFixpreis);
}

TEST_F(FormelSimpleSettingsTest, UniformFixedPricesFollowChangedPriceGroups)
{
    // One scenario: prices set on cyl group 0 at 65 mm, then reloaded, and the number of price
    // cells expected afterwards.
    struct Case {
        const char* What;
        QString Code;
        QList<std::pair<int, double>> Prices;  // sph group (cyl 0, 65 mm), price
        int ExpectedCount;
    };
    // GL1 flags sph and cyl groups {0, 2, 4} in 65 and 70/65E: 18 cells.
    const Case cases[] = {
        {"equal prices on a dropped group spread over every cell", u"GL1"_s, {{6, 50}, {2, 50}}, 18},
        {"different prices stay as stored", u"GL1"_s, {{6, 50}, {2, 60}}, 2},
        {"a single price says nothing about the others", u"GL1"_s, {{6, 50}}, 1},
        {"prices on flagged groups stay", u"GL1"_s, {{0, 50}, {2, 50}}, 2},
        {"a lens the document lacks keeps its prices", u"XX9"_s, {{6, 50}, {8, 50}}, 2},
    };
    // Clear empties the model, so no case sees the cells of the case before it.
    for (const Case& c : cases) {
        fModel->Clear();
        for (const auto& [sph, price] : c.Prices)
            Lenses().SetVK(c.Code, fDm65, sph, 0, price);
        // The reload runs the repairs. In the first case sph group 6 is not flagged and both
        // prices are 50, so the price spreads over 3 sph × 3 cyl × 2 diameters = 18 cells.
        Reload();
        const TVyn6FormelSimpleGlasformelEingeschaften* entry = Lenses().GlasformelEingeschaftenFromEdvCode(c.Code);
        ASSERT_NE(entry, nullptr) << c.What;
        EXPECT_EQ(entry->VKListe()->Count(), c.ExpectedCount) << c.What;
    }
    // The spread prices, in the order sph group, cyl group, diameter.
    fModel->Clear();
    Lenses().SetVK(u"GL1"_s, fDm65, 6, 0, 50);
    Lenses().SetVK(u"GL1"_s, fDm65, 8, 0, 50);
    // Calling OptimizeFixPreise directly, without a reload, spreads the price the same way. Here
    // both groups 6 and 8 are unflagged, giving 18 cells.
    Lenses().OptimizeFixPreise();
    const TVyn6FormelSimpleGlasformelEingeschaftenVKListe& prices = *Lenses().GlasformelEingeschaftenFromEdvCode(u"GL1"_s)->VKListe();
    // The index is sph × 6 + cyl × 2 + diameter (0 for 65, 1 for 70/65E). Index 1 is sph 0, cyl 0
    // at 70/65E. Index 2 is cyl group 2. Index 17 = 2×6 + 2×2 + 1 is sph 4, cyl 4 at 70/65E.
    ASSERT_EQ(prices.Count(), 18);
    EXPECT_EQ(prices.GlaspreislistenGlasformelEingeschaftenVKFromIndex(1)->Durchmessser, CalculationModel::Dm70E());
    EXPECT_EQ(prices.GlaspreislistenGlasformelEingeschaftenVKFromIndex(2)->Cyl, 2);
    EXPECT_EQ(prices.GlaspreislistenGlasformelEingeschaftenVKFromIndex(17)->Sph, 4);
    // The last spread cell is also found by lookup, with the spread price.
    EXPECT_DOUBLE_EQ(Lenses().GetVK(u"GL1"_s, CalculationModel::Dm70E(), 4, 4), 50);
}

TEST_F(FormelSimpleSettingsTest, CoatingKeysShareTheFormulaOfTheirCoating)
{
    // AR1 gets keys for two materials plus one special price for GL2, giving 2 + 1 = 3 keys. The
    // special one comes last.
    fDoc.Build.SetCoatingKeys(&fDoc.Ar1, {emKunststoff, emPolycarbonat}, {u"GL2"_s});
    const Tvyn6DataBeschichtungspreisKombinationen keys = Keys(fDoc.Ar1);
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys[2].RM2GlasSonderpreisEDVCode, u"GL2"_s);

    // A new key gets a formula of its own; a special price follows the coating's plain key.
    TVyn6FormelSimpleZuschlagsformelEingeschaften* plain = Coatings().AddXmlGlaspreislistenZuschlagsformelEingeschaften(keys[0]);
    TVyn6FormelSimpleZuschlagsformelEingeschaften* special = Coatings().AddXmlGlaspreislistenZuschlagsformelEingeschaften(keys[2]);
    plain->SetFormelId(u"PLAIN"_s);
    special->SetFormelId(u"OWN"_s);
    // The special key's own SetFormelId("OWN") does not hold. It reports the formula set on the
    // plain key.
    EXPECT_EQ(special->FormelId(), u"PLAIN"_s);
    // Adding an existing key returns the same entry instead of a second one.
    EXPECT_EQ(Coatings().AddXmlGlaspreislistenZuschlagsformelEingeschaften(keys[0]), plain);
    // A coating code in lower case finds the entry. UV1 has no entry, so it gets the standard
    // coating formula.
    EXPECT_EQ(Coatings().ZuschlagsformelformelIdFromEdvCode(u"ar1"_s), u"PLAIN"_s);
    EXPECT_EQ(Coatings().ZuschlagsformelformelIdFromEdvCode(u"UV1"_s), StandardformelIdBeschichtung());
    // The saved XML writes the plain key's entry with its formula, formula type 0, price 0 and the
    // coating code.
    EXPECT_TRUE(fModel->SaveToBytes().contains("<FsZuFoE><FormelId>PLAIN</FormelId><FormelTyp>0</FormelTyp><VK>0</VK>"
                                               "<EdvCode>AR1</EdvCode>"));

    // After loading, every key of a coating carries the formula of its first key.
    Coatings().AddXmlGlaspreislistenZuschlagsformelEingeschaften(keys[1])->SetFormelId(u"OTHER"_s);
    Reload();
    ASSERT_EQ(Coatings().Count(), 3);
    for (int i = 0; i < Coatings().Count(); ++i)
        EXPECT_EQ(Coatings().ZuschlagsformelEingeschaftenFromIndex(i)->FormelId(), u"PLAIN"_s) << i;

    // Assigning a formula to coatings covers every key of theirs.
    TStringList codes;
    codes.Add(u"UV1"_s);
    codes.Add(u"AR1"_s);
    // UV1 has no entry yet, so the count goes from 3 to 4. Index 1 is one of AR1's three existing
    // keys, and it now carries NEU.
    Coatings().ZuschlaegeEinerFormelZuweisen(codes, u"NEU"_s);
    EXPECT_EQ(Coatings().Count(), 4);
    EXPECT_EQ(Coatings().ZuschlagsformelformelIdFromEdvCode(u"UV1"_s), u"NEU"_s);
    EXPECT_EQ(Coatings().ZuschlagsformelEingeschaftenFromIndex(1)->FormelId(), u"NEU"_s);
}

TEST_F(FormelSimpleSettingsTest, LensesAndCoatingsAFormulaPrices)
{
    // Making GL2 polycarbonate puts that material among the document's lenses, which the coating
    // rows below depend on.
    fDoc.SetMaterial(fDoc.Gl2, emPolycarbonat);
    Lenses().GlasEinerFormelZuweisen(u"GL2"_s, u"F2"_s);
    TVyn6FormelSimpleGlasformelEingeschaften* gl3 = Lenses().AddXmlGlaspreislistenGlasformelEingeschaften(u"GL3"_s);
    gl3->SetLokaleFormelAktiv(true);
    // Assigning a formula keeps the lens's local-formula flag as it was.
    Lenses().GlasEinerFormelZuweisen(u"GL3"_s, u"F2"_s);
    EXPECT_TRUE(gl3->LokaleFormelAktiv());

    TStringList codes;
    // GL2 is now on F2, and GL3 has a local formula active. The standard-formula list therefore
    // holds only GL1, and GL3 shows in neither list.
    Lenses().FillGlasEdvCodesFromFormelId(codes, StandardformelIdGlas(), QString());
    EXPECT_EQ(codes.CommaText(), u"GL1"_s);
    // The formula id "f2" matches F2 regardless of case. Each call empties the list before filling
    // it, as the empty result below shows.
    Lenses().FillGlasEdvCodesFromFormelId(codes, u"f2"_s, QString());
    EXPECT_EQ(codes.CommaText(), u"GL2"_s);
    // The filter "gleitsicht" matches GL2, whose name is "Gleitsicht 1.6". The filter "GL1"
    // matches no lens priced by F2.
    Lenses().FillGlasEdvCodesFromFormelId(codes, u"F2"_s, u"gleitsicht"_s);
    EXPECT_EQ(codes.CommaText(), u"GL2"_s);
    Lenses().FillGlasEdvCodesFromFormelId(codes, u"F2"_s, u"GL1"_s);
    EXPECT_EQ(codes.Count(), 0);
    Lenses().GlasEdvCodesLokaleFormelAktivToStrings(codes);
    EXPECT_EQ(codes.CommaText(), u"GL3"_s);
    TStringList names;
    Lenses().FillGlasNamenFromFormelId(names, u"F2"_s);
    // CommaText puts the name in quotes because it contains a space.
    EXPECT_EQ(names.CommaText(), u"\"Gleitsicht 1.6\""_s);

    // Coatings: the standard formula prices every key of the coatings
    // without another formula, for the materials of the document's lenses.
    fDoc.Build.SetCoatingKeys(&fDoc.Uv1, {emKunststoff, emPolycarbonat, emTrivex});
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& key : Keys(fDoc.Hc1))
        Coatings().AddXmlGlaspreislistenZuschlagsformelEingeschaften(key)->SetFormelId(u"HART"_s);
    Tvyn6DataBeschichtungspreisKombinationen found;
    // UV1 has no Trivex row, although it has a Trivex key. The output list is emptied first: after
    // three rows it later holds two.
    Coatings().FillBeschichtungspreiskombinationen(StandardformelIdBeschichtung(), found, QString(), false);
    QStringList rows;
    for (const auto& key : found)
        rows.append(key.RM2EdvCode + u' ' + key.ZeilenName);
    EXPECT_EQ(rows, (QStringList{u"AR1 RM2 - Kunststoff"_s, u"UV1 RM2 - Kunststoff"_s,
                                 u"UV1 RM2 - Polycarbonat"_s}));
    // The filter "uv-sch" keeps the two UV1 rows. Its name, as the repairs test shows, is
    // "UV-Schutz".
    Coatings().FillBeschichtungspreiskombinationen(StandardformelIdBeschichtung(), found, u"uv-sch"_s, false);
    EXPECT_EQ(found.size(), 2);
    Coatings().FillBeschichtungspreiskombinationen(u"HART"_s, found, QString(), false);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].RM2EdvCode, u"HC1"_s);
    Coatings().FillBeschichtungspreiskombinationen(u"HART"_s, found, QString(), true);
    EXPECT_TRUE(found.isEmpty());
    TStringList coatingCodes;
    // Each coating code is listed once, even though UV1 has two rows.
    Coatings().FillBeschichtungsEdvCodes(coatingCodes, StandardformelIdBeschichtung(), QString(), {});
    EXPECT_EQ(coatingCodes.CommaText(), u"AR1,UV1"_s);
}

TEST_F(FormelSimpleSettingsTest, RepairsAfterLoading)
{
    // Duplicate entries: the last survives.
    Lenses().AddXmlGlaspreislistenGlasformelEingeschaften(u"GL1"_s)->SetFormelId(u"ERST"_s);
    // Creating the entry directly and calling Add skips the lookup that AddXml… does, so GL1 ends
    // up in the list twice.
    auto second = kvXmlCreate<TVyn6FormelSimpleGlasformelEingeschaften>(fModel.get());
    second->SetEdvCode(u"gl1"_s);
    second->SetFormelId(u"ZWEIT"_s);
    Lenses().Add(std::move(second));
    const Tvyn6DataBeschichtungspreisKombinationenRecord key = Keys(fDoc.Ar1)[0];
    Coatings().AddXmlGlaspreislistenZuschlagsformelEingeschaften(key)->VK = 1;
    // A second coating entry is made for the same key, with a different price. The reload must
    // merge the two.
    auto twin = kvXmlCreate<TVyn6FormelSimpleZuschlagsformelEingeschaften>(fModel.get(), &Coatings());
    twin->BeschichtungspreisKombination = key;
    twin->VK = 2;
    Coatings().Add(std::move(twin));

    // Codes the document has substituted; its coating names.
    Lenses().AddXmlGlaspreislistenGlasformelEingeschaften(u"ALT1"_s);
    Lenses().AddXmlGlaspreislistenGlasformelEingeschaften(u"ALT2"_s);
    // The substitution is given in lower case but still maps the ALT1 entry to GL3. ALT2 is mapped
    // to FEHLT, a code the test never adds.
    fDoc.AddLensSubstitution(u"alt1"_s, u"GL3"_s);
    fDoc.AddLensSubstitution(u"ALT2"_s, u"FEHLT"_s);
    fDoc.AddCoatingSubstitution(u"UVALT"_s, u"UV1"_s);
    // A UV1 key made to look like a stored entry of the substituted coating UVALT, with an old
    // name.
    Tvyn6DataBeschichtungspreisKombinationenRecord old = Keys(fDoc.Uv1)[0];
    old.RM2EdvCode = u"UVALT"_s;
    old.RM2Bezeichnung = u"UV alt"_s;
    Coatings().AddXmlGlaspreislistenZuschlagsformelEingeschaften(old);

    Reload();
    // Of the two GL1 entries, the one added last survives the reload.
    EXPECT_EQ(Lenses().GlasformelIdFromEdvCode(u"GL1"_s), u"ZWEIT"_s);
    ASSERT_NE(Lenses().GlasformelEingeschaftenFromEdvCode(u"GL3"_s), nullptr);
    // The ALT2 entry is still found under its own code after the reload.
    EXPECT_NE(Lenses().GlasformelEingeschaftenFromEdvCode(u"ALT2"_s), nullptr);
    // The two AR1 twins merge into one entry that keeps the later price, 2. The UVALT entry is the
    // second of the two.
    ASSERT_EQ(Coatings().Count(), 2);
    EXPECT_DOUBLE_EQ(Coatings().ZuschlagsformelEingeschaftenFromIndex(0)->VK, 2);
    const Tvyn6DataBeschichtungspreisKombinationenRecord& renamed =
        Coatings().ZuschlagsformelEingeschaftenFromIndex(1)->BeschichtungspreisKombination;
    // The entry now carries UV1's code and the document's name for it, not the stored "UV alt".
    EXPECT_EQ(renamed.RM2EdvCode, u"UV1"_s);
    EXPECT_EQ(renamed.RM2Bezeichnung, u"UV-Schutz"_s);
}

TEST_F(FormelSimpleSettingsTest, AssigningEveryLensNeedsTheDataModel)
{
    // Assigning every lens creates one entry for each of the document's three lenses. No formula
    // with id F exists, so the name lookup yields an empty string.
    fModel->GlasFormelEingeschaftenliste()->AlleGaeserEinerFormelZuweisen(u"F"_s);
    EXPECT_EQ(Lenses().Count(), 3);
    EXPECT_EQ(Lenses().GlasformelNameFromEdvCode(u"GL2"_s), QString());
    auto lonely = TVyn6FormelSimple::Create();
    // A model created without a document has no lenses to enumerate, and the call throws
    // EkvException.
    EXPECT_THROW(lonely->GlasFormelEingeschaftenliste()->AlleGaeserEinerFormelZuweisen(u"F"_s), EkvException);
}
