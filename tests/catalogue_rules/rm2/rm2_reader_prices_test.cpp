// Generated containers of every version, loaded: the lens and coating prices
// the model answers are the prices the generator put in (its own record of
// them), and the coatings, colours and rules are all there.
#include "catalogue_rules/rm2/combination_rules.h"
#include "catalogue_rules/rm2/rm2_files.h"

#include "base/text_compare.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/tint_colours.h"
#include "model/core/data_object.h"
#include "model/core/object_dictionary.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "rm2_generator/rm2_generator.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace {

// Each case sets up one generated container: its version, the cylinder-plus price definition, the
// decimals of the price fields, the types of the five price fields and the generator seed.
struct PriceCase {
    TVyn6Rm2Version Version;
    bool CylinderPlus;
    Tvyn6PricefieldDecimals Decimals;
    std::array<Tvyn6PreisFeldTyp, 5> Fields;
    quint64 Seed;
};

// gtest prints a parameter with this operator, so a failure names the version and seed of its
// case.
std::ostream& operator<<(std::ostream& aOut, const PriceCase& aCase)
{
    return aOut << "version " << int(aCase.Version) << " seed " << aCase.Seed;
}

// Four cases: the second uses no decimals and leaves a gap before field 3, and the third fills all
// five fields.
const PriceCase kCases[] = {
    {rm2_6_9_6, false, pfdTwoDecimals,
     {pftListenEk, pftEmpfVk, pftNichtGefuellt, pftNichtGefuellt, pftNichtGefuellt}, 5},
    // A gap among the fields: field 3 keeps its own designation.
    {rm2_6_10_1, true, pfdNoDeceimals,
     {pftListenEk, pftNichtGefuellt, pftEmpfVk, pftNichtGefuellt, pftNichtGefuellt}, 6},
    {rm2_6_10_2, false, pfdTwoDecimals, {pftListenEk, pftEmpfVk, pftBonusEk, pftSonstigEk, pftSonstigVk}, 7},
    {rm2_6_10_3, true, pfdTwoDecimals,
     {pftListenEk, pftEmpfVk, pftNichtGefuellt, pftNichtGefuellt, pftNichtGefuellt}, 9},
};

class Rm2ReaderPrices : public testing::TestWithParam<PriceCase> {
protected:
    // The record is generated from the case, written as a container into Dir and loaded into Root.
    // A fatal failure here stops gtest from running the test body, so every test works on a model
    // that loaded with no errors.
    void SetUp() override
    {
        const PriceCase& c = GetParam();
        Rm2GeneratorOptions o;
        o.Version = c.Version;
        o.Seed = c.Seed;
        o.Lenses = 16;
        o.Coatings = 14;
        o.Colours = 12;
        o.CombinationRules = 80;
        o.PreisdefinitionCylinderPlus = c.CylinderPlus;
        o.PriceFieldDecimals = c.Decimals;
        o.Preisfeldtyp = c.Fields;
        Record = Rm2GenerateRecord(o);
        const QString zip = Dir.file(o.FileName());
        Rm2WriteContainer(Record, zip);
        TStringList errors;
        ASSERT_TRUE(TRm2Files::LoadRm2ZIPToDataobject(Root, zip, &errors));
        ASSERT_EQ(errors.Count(), 0) << errors.Text().toStdString();
    }

    // The designation the model made for price field aField.
    int Id(int aField) const { return Root.Adressliste()->FirstAdresseObject()->GetRm2PreisbezeichnungsId(aField); }

    // Members are destroyed in reverse order, so Root goes first and the temporary folder holding
    // the container goes last.
    testsupport::TempDir Dir;
    Rm2GeneratedRecord Record;
    Tvyn6Dataobject Root;
};

TEST_P(Rm2ReaderPrices, LensPricesForPrescriptionsMatchTheGeneratorsRecord)
{
    // The queries are drawn with the case's seed, so every run samples the same 300 prescriptions.
    const QList<Rm2LensPriceQuery> queries = Record.SampleLensPriceQueries(300, GetParam().Seed);
    int priced = 0;
    int withSurcharge = 0;
    for (const Rm2LensPriceQuery& q : queries) {
        Tvyn6DataGlas* glas = Root.Glasliste()->GlasObjectByEdvCode(q.LensCode, 1);
        ASSERT_NE(glas, nullptr) << q.LensCode.toStdString();
        const std::optional<double> expected = Record.ExpectedLensPrice(q);
        // The field number is mapped to the designation the model made for it; a query the record
        // does not price must come out as 0 through value_or.
        const double actual = glas->GlasPreisListe()->GetGlaspreisByRefra(q.Sph, q.Cyl, q.Add, q.Prisma, q.Durchmesser,
                                                                          Id(q.PriceField), q.Lieferbereichsindex);
        // The explanation feeds only the failure message and the surcharge count below.
        const Rm2LensPriceExplanation why = Record.ExplainLensPrice(q);
        EXPECT_NEAR(actual, expected.value_or(0), 0.001)
            << q.LensCode.toStdString() << " dm " << q.Durchmesser.AsString().toStdString() << " sph " << q.Sph
            << " cyl " << q.Cyl << " add " << q.Add << " prism " << q.Prisma << " field " << q.PriceField
            << " range " << q.Lieferbereichsindex << ": groups " << why.SphGruppe << "/" << why.CylGruppe
            << " lens " << why.LensPrice << " " << why.CylSurchargeCode.toStdString() << " " << why.CylSurcharge
            << " " << why.PrismSurchargeCode.toStdString() << " " << why.PrismSurcharge << " "
            << why.Reason.toStdString();
        if (expected.has_value())
            ++priced;
        if (!why.CylSurchargeCode.isEmpty() || !why.PrismSurchargeCode.isEmpty())
            ++withSurcharge;
    }
    // The table reaches priced cells and the surcharges, not only refusals.
    EXPECT_GT(priced, queries.size() / 2);
    // More than 10 queries must go through a cylinder or prism surcharge code, so the surcharge
    // paths are really used.
    EXPECT_GT(withSurcharge, 10);
}

TEST_P(Rm2ReaderPrices, CoatingPricesForEveryLensMatchTheGeneratorsRecord)
{
    int priced = 0;
    int special = 0;
    // Every coating is priced on every lens, in both the spherical and toric kinds, for each field
    // the case fills; unfilled fields are skipped.
    for (const Rm2GeneratedCoating& coating : Record.Coatings) {
        for (const Rm2GeneratedLens& lens : Record.Lenses) {
            for (const Tvyn6BeschichtungSphTor kind : {bstSphaerisch, bstTorisch}) {
                for (int field = 1; field <= 5; ++field) {
                    if (GetParam().Fields[size_t(field - 1)] == pftNichtGefuellt)
                        continue;
                    const std::optional<double> expected =
                        Record.ExpectedCoatingPrice(coating.Code(), lens.Code(), kind, field);
                    const double actual = Root.Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(
                        coating.Code(), kind, Id(field), lens.Code());
                    // A price the record does not give must come out as 0.
                    EXPECT_NEAR(actual, expected.value_or(0), 0.001)
                        << coating.Code().toStdString() << " on " << lens.Code().toStdString() << " kind "
                        << int(kind) << " field " << field;
                    if (expected.has_value()) {
                        ++priced;
                        // Special prices are counted only among priced cells, and at least one is
                        // required.
                        if (coating.HasSpecialPrice(lens.Code()))
                            ++special;
                    }
                }
            }
        }
    }
    EXPECT_GT(priced, 100);
    EXPECT_GT(special, 0);
}

TEST_P(Rm2ReaderPrices, CoatingsColoursAndRulesAreAllThere)
{
    const Tvyn6DataBeschichtungsliste* coatings = Root.Beschichtungsliste();
    // Coatings are looked up by code, so the order of the list does not matter here.
    ASSERT_EQ(coatings->Count(), int(Record.Coatings.size()));
    int colours = 0;
    for (const Rm2GeneratedCoating& expected : Record.Coatings) {
        const Tvyn6DataBeschichtung* coating = coatings->BeschichtungsObjectByEdvCode(expected.Code(), 1);
        ASSERT_NE(coating, nullptr) << expected.Code().toStdString();
        // Name, colour and material set are checked only for coatings that are not built in.
        if (!expected.Builtin) {
            EXPECT_EQ(coating->GetBezeichnung(1, blkLang), expected.Options.Bezeichnung);
            EXPECT_EQ(coating->Farbe, expected.Options.Farbe);
            EXPECT_EQ(coating->Rm2ImportMaterialSet(), expected.Options.MaterialSet);
        }
        // Colours are compared by index, so their order must match the generated order too.
        ASSERT_EQ(coating->FarbListe()->Count(), expected.Colours.size()) << expected.Code().toStdString();
        for (int i = 0; i < expected.Colours.size(); ++i) {
            const Tvyn6DataFarbe* farbe = coating->FarbListe()->Items(i);
            EXPECT_EQ(farbe->GetEDVCode(1), expected.Colours[i].EDVCodeColor);
            EXPECT_EQ(farbe->RGBOben, quint32(expected.Colours[i].rgboben));
            EXPECT_EQ(farbe->AbsorptionUnten, expected.Colours[i].AbsorptionUnten);
        }
        colours += coating->FarbListe()->Count();
    }
    // The colour total must equal the record's count, so no coating can carry extra colours
    // unseen.
    EXPECT_EQ(colours, Record.ColourCount());

    // The rules, sorted once at the end.
    const Tvyn6DataKombinationsListe* rules = Root.KombinationsListe();
    ASSERT_EQ(rules->Count(), Record.Rules.size());
    // Resorting must be enabled again after the load, and each pair of neighbouring rules must be
    // in non-decreasing Unicode text order.
    EXPECT_TRUE(rules->EnableResort());
    for (int i = 1; i < rules->Count(); ++i)
        EXPECT_LE(CompareTextUnicode(rules->KombinationObjectByIndex(i - 1)->SortString(),
                                     rules->KombinationObjectByIndex(i)->SortString()),
                  0);
    // Each generated rule must be found by its lens, three layer and colour codes.
    for (const TRm2DataCombination& r : Record.Rules)
        EXPECT_NE(rules->GetKombi(r.EDVCode, r.EdvCodeSchicht1, r.EdvCodeSchicht2, r.EdvCodeSchicht3, r.EdvCodeFarbe),
                  nullptr)
            << r.EDVCode.toStdString() << " " << r.EdvCodeSchicht1.toStdString();
}

TEST_P(Rm2ReaderPrices, LensRowsStayRecordsAndWriteWhatTheirObjectsWrite)
{
    // Loading and pricing makes no row object.
    const QList<Rm2LensPriceQuery> queries = Record.SampleLensPriceQueries(50, GetParam().Seed);
    // Pricing the sampled queries must not turn any lens price row into an object.
    for (const Rm2LensPriceQuery& q : queries)
        Root.Glasliste()->GlasObjectByEdvCode(q.LensCode, 1)->GlasPreisListe()->GetGlaspreisByRefra(
            q.Sph, q.Cyl, q.Add, q.Prisma, q.Durchmesser, Id(q.PriceField), q.Lieferbereichsindex);
    const Tvyn6DataGlasliste& lenses = *Root.Glasliste();
    int rows = 0;
    for (int i = 0; i < lenses.Count(); ++i) {
        const Tvyn6DataGlasPreisListe& list = *lenses.GlasObjectByIndex(i)->GlasPreisListe();
        // Rows are counted while checking RowMade, so the count includes every row of every lens.
        for (int k = 0; k < list.Count(); ++k, ++rows)
            ASSERT_FALSE(list.RowMade(k)) << lenses.GlasObjectByIndex(i)->GlasEdvCode1().toStdString() << " " << k;
    }
    ASSERT_GT(rows, 100);
    // The registry holds exactly one record per row while no row object exists.
    EXPECT_EQ(Root.ObjectDict().RecordCount(), rows);

    // Every row made, the model writes the same text, and the registry holds
    // them as it held the records.
    Root.SetProgrammVersion(u"6.0.0"_s);
    // The XML is taken before any row object is made, to compare with the XML taken afterwards.
    const QByteArray xml = Root.XmlBytes();
    const int registered = Root.ObjectDict().Count();
    for (int i = 0; i < lenses.Count(); ++i) {
        const Tvyn6DataGlasPreisListe& list = *lenses.GlasObjectByIndex(i)->GlasPreisListe();
        for (int k = 0; k < list.Count(); ++k)
            list.Items(k);
    }
    // Making the objects must change neither the text nor the registry's count; the records are
    // replaced, so none remain, and the integrity check confirms the registry.
    EXPECT_EQ(Root.XmlBytes(), xml);
    EXPECT_EQ(Root.ObjectDict().Count(), registered);
    EXPECT_EQ(Root.ObjectDict().RecordCount(), 0);
    Root.ObjectDict().CheckIntegrity();
}

// Each test runs once for every entry of kCases.
INSTANTIATE_TEST_SUITE_P(AllVersions, Rm2ReaderPrices, testing::ValuesIn(kCases));

} // namespace
