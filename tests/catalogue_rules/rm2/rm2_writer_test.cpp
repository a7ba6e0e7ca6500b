#include "catalogue_rules/rm2/rm2_files.h"

#include "base/exceptions.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "catalogue_types/rm2/rm2_order_option_lines.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/substitutions/code_substitutions.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "support/model_builder.h"

using namespace Qt::StringLiterals;

namespace {

// The price model of the builder with one address that delivers everything.
struct ExportModel {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    PriceModel Prices;
    Tvyn6DataAdresse* Adresse = nullptr;

    ExportModel()
    {
        Prices = Build.BuildPriceModel();
        Adresse = Build.AddAddress(u"MGO"_s, u"001"_s, u"DE"_s, u"Musterglas"_s, u"Vertrieb"_s);
        Adresse->SetUidManufacturer(u"UID-1"_s);
    }

    TRm2Files::TSaveOptionsRec Options(int aId1, int aId2 = 0, bool aSmallerDiameters = false) const
    {
        return TRm2Files::TSaveOptionsRec::Create(Adresse, false, 1, No1, aId1, aId2, 0, 0, 0, u"test"_s,
                                                  u"UID-1"_s, false, aSmallerDiameters, rm2_6_10_3);
    }

    TRm2Files Export(const TRm2Files::TSaveOptionsRec& aOptions)
    {
        TRm2Files files;
        files.DataObjectToRm2Strings(Root, aOptions);
        return files;
    }
};

// The lines of a member that start with the text.
QStringList LinesStartingWith(const TStringList& aMember, const QString& aStart)
{
    QStringList result;
    for (const QString& line : aMember)
        if (line.startsWith(aStart))
            result.append(line);
    return result;
}

TRm2DataLensPrice LensPrice(const QString& aLine)
{
    TRm2DataLensPrice p;
    p.SetFromLine(aLine, pfdTwoDecimals, Rm2FileVersionNumber(u"6.10.3"_s));
    return p;
}

TRm2DataoptionsPrice OptionsPrice(const QString& aLine)
{
    TRm2DataoptionsPrice p;
    p.SetFromLine(aLine, pfdTwoDecimals);
    return p;
}

// The model's XML without ids and edit dates, one element a line, so that a
// difference shows where it is. The counter of object ids ("LOID") is left
// out too: cells priced for the export take ids, which are never given again.
std::string ModelXml(const Tvyn6Dataobject& aRoot)
{
    static const QRegularExpression lastId(u"<LOID>[0-9]*</LOID>"_s);
    return XmlWithoutIdsAndEditDates(aRoot.XmlBytes()).remove(lastId).replace(u"><"_s, u">\n<"_s).toStdString();
}

int CoatingRowCount(const Tvyn6Dataobject& aRoot)
{
    int count = 0;
    for (int i = 0; i < aRoot.Beschichtungsliste()->Count(); ++i)
        count += aRoot.Beschichtungsliste()->BeschichtungsObjectByIndex(i)->BeschichtungsPreisListe()->Count();
    return count;
}

} // namespace

// One line per flagged sphere group x cylinder group x diameter x delivery
// range; a cell without a price row is written with 0 and gains no row; a
// formula-priced column is computed for cells that have no row of their own;
// smaller diameters take the price of their main diameter.
TEST(Rm2Writer, LensPricesCoverEveryUsedCellWithoutAddingRows)
{
    ExportModel m;
    Tvyn6DataGlasPreisListe* rows = m.Prices.Lens->GlasPreisListe();
    rows->Remove(rows->GetGlaspreis(6, 4, PriceModel::Dm70(), m.Prices.Ids.ListenEk, 0, false));
    const int rowCount = rows->Count();

    TRm2Files files = m.Export(m.Options(m.Prices.Ids.ListenEk));
    ASSERT_EQ(files.LensPriceDat.Count(), 9);  // sphere {2, 4, 6} x cylinder {0, 2, 4}, diameter 70
    for (const QString& line : files.LensPriceDat) {
        const TRm2DataLensPrice p = LensPrice(line);
        const double expected = p.SphGruppe == 6 && p.CylGruppe == 4 ? 0 : 100 + 10 * p.SphGruppe + p.CylGruppe;
        EXPECT_DOUBLE_EQ(p.Preis[0], expected) << line.toStdString();
        EXPECT_EQ(line.size(), 25) << "columns 2 to 5 unfilled: " << line.toStdString();
    }
    EXPECT_EQ(rows->Count(), rowCount);
    EXPECT_EQ(rows->GetGlaspreis(6, 4, PriceModel::Dm70(), m.Prices.Ids.ListenEk, 0, false), nullptr);

    // The calculated selling price (list price x 2) has no rows at all.
    rows->GetGlaspreis(6, 4, PriceModel::Dm70(), m.Prices.Ids.ListenEk, 0, true)->SetPreis(164);
    const int withAll = rows->Count();
    files = m.Export(m.Options(m.Prices.Ids.ListenEk, m.Prices.Ids.KalkVk, true));
    ASSERT_EQ(files.LensPriceDat.Count(), 27);  // 70 with its smaller diameters 65 and 60
    for (const QString& line : files.LensPriceDat) {
        const TRm2DataLensPrice p = LensPrice(line);
        EXPECT_DOUBLE_EQ(p.Preis[0], 100 + 10 * p.SphGruppe + p.CylGruppe) << line.toStdString();
        EXPECT_DOUBLE_EQ(p.Preis[1], 2 * p.Preis[0]) << line.toStdString();
    }
    EXPECT_EQ(rows->Count(), withAll);
}

// General prices: materials of equal prices share a line, per single/multi
// kind; special prices for a deliverable lens; the cylinder surcharge "Z2"
// has prices but no Options line, and a material without prices no line.
// No coating gains a price row.
TEST(Rm2Writer, CoatingPricesAndTheBuiltInSurcharges)
{
    ExportModel m;
    const int rowCount = CoatingRowCount(m.Root);
    const TRm2Files files = m.Export(m.Options(m.Prices.Ids.ListenEk));

    QStringList ar9;
    for (const QString& line : LinesStartingWith(files.OptionsPriceDat, u"AR9"_s)) {
        const TRm2DataoptionsPrice p = OptionsPrice(line);
        ar9.append(u"%1 %2 %3 %4"_s.arg(p.EDVCodeGlas, vyn6MaterialSetAsString(p.MaterialSet, u"+"_s))
                       .arg(int(p.EinMehr))
                       .arg(p.Preis[0]));
    }
    ar9.sort();
    EXPECT_EQ(ar9, QStringList({u" Kunststoff 1 30"_s, u" Kunststoff 2 40"_s, u" Polycarbonat 1 35"_s,
                                u" Polycarbonat 2 45"_s,
                                u"PRICE1 Silikat+Kunststoff+Polycarbonat+Trivex 0 25"_s}))
        << ar9.join(u" | "_s).toStdString();

    EXPECT_TRUE(LinesStartingWith(files.OptionsDat, u"Z2"_s).isEmpty());
    EXPECT_EQ(LinesStartingWith(files.OptionsDat, u"AR9"_s).size(), 1);
    // Z2 is priced for plastic only: the other materials get no line of zeros.
    const QStringList z2 = LinesStartingWith(files.OptionsPriceDat, u"Z2"_s);
    ASSERT_EQ(z2.size(), 1) << z2.join(u" | "_s).toStdString();
    EXPECT_EQ(OptionsPrice(z2[0]).MaterialSet, Tvyn6MaterialSet{emKunststoff});
    EXPECT_DOUBLE_EQ(OptionsPrice(z2[0]).Preis[0], 30);
    EXPECT_EQ(CoatingRowCount(m.Root), rowCount);
}

// The head from the address and the options: the internal manufacturer name
// without subname, five unfilled price fields (and price columns), the UID
// of the options, which the address keeps.
TEST(Rm2Writer, HeadWithInternalNameAndNoPriceFields)
{
    ExportModel m;
    m.Adresse->SetInternerHerstellerName(u"Intern GmbH"_s);
    const auto options = TRm2Files::TSaveOptionsRec::Create(m.Adresse, true, 1, No1, 0, 0, 0, 0, 0, u"SW 1"_s,
                                                            u"UID-2"_s, false, false, rm2_6_9_6);
    const TRm2Files files = m.Export(options);
    TRm2DataHead head;
    head.LoadFromStrings(files.HeadDat);
    EXPECT_EQ(head.Version, u"6.9.6"_s);
    EXPECT_EQ(head.SoftwareID, u"SW 1"_s);
    EXPECT_EQ(head.Herstellername, u"Intern GmbH"_s);
    EXPECT_EQ(head.HerstellerSubname, QString());
    EXPECT_EQ(head.uidmanufacturer, u"UID-2"_s);
    EXPECT_EQ(m.Adresse->UidManufacturer(), u"UID-2"_s);
    for (const Tvyn6PreisFeldTyp typ : head.Preisfeldtyp)
        EXPECT_EQ(typ, pftNichtGefuellt);
    ASSERT_EQ(files.LensPriceDat.Count(), 9);
    for (const QString& line : files.LensPriceDat)
        EXPECT_EQ(line.size(), 18) << "no price column: " << line.toStdString();
}

// Productgroup lines name the groups of a lens that is not deliverable in
// all of them; a lens deliverable in none is refused, since the file would
// read it back as deliverable in every group.
TEST(Rm2Writer, ProductGroupsAndALensInNoGroup)
{
    ExportModel m;
    Tvyn6DataProduktgruppe* premium = m.Build.AddProductGroup(u"Premium"_s);
    Tvyn6DataProduktgruppe* standard = m.Build.AddProductGroup(u"Standard"_s);
    EXPECT_TRUE(LinesStartingWith(m.Export(m.Options(1)).ProductgroupDat, u"0"_s).isEmpty());

    standard->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"PRICE1"_s, false);
    EXPECT_EQ(LinesStartingWith(m.Export(m.Options(1)).ProductgroupDat, u"0"_s),
              QStringList({u"0PRICE1Premium"_s}));

    premium->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"PRICE1"_s, false);
    try {
        m.Export(m.Options(1));
        FAIL() << "a lens in no product group was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(u"In keiner Produktgruppe lieferbar"_s)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(u"PRICE1"_s)) << e.Message().toStdString();
    }
    EXPECT_FALSE(m.Adresse->LieferbareGlaeserMitExportgruppenupdateLocked());
}

// Code substitutions are composed in 26 columns; a code longer than 6
// characters is refused by name instead of being cut to another code.
TEST(Rm2Writer, CodeSubstitutionsAndTooLongCodes)
{
    ExportModel m;
    Tvyn6DataCodeSubstGlas* lens = m.Root.CodeSubstGlasList()->AddCodeSubstGlas();
    lens->GlasEdvCodeAlt = u"OLD001"_s;
    lens->GlasEdvCodeNeu = u"PRICE1"_s;
    Tvyn6DataCodeSubstBesch* coating = m.Root.CodeSubstBeschList()->AddCodeSubstBesch();
    coating->BeschEdvCodeAlt = u"AR1"_s;
    coating->Aktion = csaProduktvorschlag;
    coating->BeschEdvCodeNeu1 = u"AR9"_s;
    coating->BeschEdvCodeNeu2 = u"Z2"_s;
    coating->BeschEdvCodeNeu3 = u"P1"_s;
    Tvyn6DataCodeSubstFarbe* colour = m.Root.CodeSubstFarbeList()->AddCodeSubstFarbe();
    colour->FarbeEdvCodeAlt = u"BR"_s;
    colour->FarbeEdvCodeNeu = u"BR8"_s;
    EXPECT_EQ(m.Export(m.Options(1)).CodeSubstDat.ToQStringList(),
              QStringList({u"0OLD0011PRICE1            "_s, u"1AR1   2AR9   Z2    P1    "_s,
                           u"2BR    1BR8               "_s}));

    coating->BeschEdvCodeNeu2 = u"ZWEI1234"_s;
    try {
        m.Export(m.Options(1));
        FAIL() << "a code of 8 characters was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(u"\"ZWEI1234\""_s)) << e.Message().toStdString();
    }
}

// Rules keep their wildcards; order options carry their channel as the
// priority digit; value ranges are written in hundredths; info texts one
// line per text line, internal types only when asked for.
TEST(Rm2Writer, RulesOrderOptionsRangesAndTexts)
{
    ExportModel m;
    m.Build.AddRule(u"******"_s, u"AR9"_s, QString(), QString(), QString(), koNichtLieferbar);
    Tvyn6DataGlas* lens = m.Prices.Lens;
    lens->OrderOptionsRm2()->SetOrderOptionPrio(ooftNormalPD, oopTelFaxDFUEMuss);
    lens->OrderOptionsRm2()->SetOrderOptionPrio(ooftEinschleifhoehe, oopTelFaxDFUEKann);
    lens->OrderOptionRanges()->AddOrderOptionRange(
        m.Root.OrderOptionRanges()->AddOrderOptionRange(ooftEinschleifhoehe, u"R"_s, 0.5, 3, 0.25));
    lens->Info()->SetInfotext(1, iftTechnischeProduktbeschreibung, u"Zeile eins\r\nZeile zwei\r\n"_s);
    lens->Info()->SetInfotext(1, iftIntern80, u"intern"_s);

    TRm2Files files = m.Export(m.Options(1));
    ASSERT_EQ(files.CombinationDat.Count(), 1);
    EXPECT_TRUE(files.CombinationDat[0].startsWith(u"******"_s)) << files.CombinationDat[0].toStdString();

    QStringList priorities;
    for (const QString& line : files.OrderOptionsDat) {
        TRm2DataOrderOptions o;
        o.SetFromLine(line);
        priorities.append(u"%1 %2 %3"_s.arg(o.EDVCode).arg(TvynxOrderOptionsFeldTyp::IndexFromTyp(o.FeldTyp))
                              .arg(o.Prioritaet));
    }
    EXPECT_EQ(priorities, QStringList({u"PRICE1 20 5"_s, u"PRICE1 53 8"_s}));

    ASSERT_EQ(files.OrderOptionsRangeDat.Count(), 1);
    EXPECT_EQ(files.OrderOptionsRangeDat[0], u"0PRICE10053+0000050+0000300+0000025"_s);

    EXPECT_EQ(files.InformationDat.Count(), 2);
    TRm2DataInformation info;
    info.SetFromLine(files.InformationDat[1]);
    EXPECT_EQ(info.ZeilenNr, 2);
    EXPECT_EQ(info.InfoZeile.trimmed(), u"Zeile zwei"_s);
    auto options = m.Options(1);
    options.ProduktInfoTypAb80Exportieren = true;
    files = m.Export(options);
    EXPECT_EQ(files.InformationDat.Count(), 3);
}

// The export reads the document only: its XML is the same afterwards (the
// UID of the options equals the address's), and the address's lock is
// released, also when the export fails.
TEST(Rm2Writer, ExportLeavesTheModelAsItWas)
{
    ExportModel m;
    m.Root.SetProgrammVersion(ModelBuilder::ProgramVersion());
    m.Build.AddProductGroup(u"Premium"_s);
    const std::string before = ModelXml(m.Root);
    // Which parts the lenses and coatings have made: the export makes none.
    const auto madeParts = [&m] {
        QList<bool> made;
        for (int i = 0; i < m.Root.Glasliste()->Count(); ++i) {
            const Tvyn6DataGlas* lens = m.Root.Glasliste()->GlasObjectByIndex(i);
            made << (lens->InfoOrNull() != nullptr) << (lens->OrderOptionsRm2OrNull() != nullptr)
                 << (lens->OrderOptionRangesOrNull() != nullptr);
        }
        for (int i = 0; i < m.Root.Beschichtungsliste()->Count(); ++i) {
            const Tvyn6DataBeschichtung* coating = m.Root.Beschichtungsliste()->BeschichtungsObjectByIndex(i);
            made << (coating->InfoOrNull() != nullptr) << (coating->OrderOptionsRm2OrNull() != nullptr);
        }
        return made;
    };
    const QList<bool> madeBefore = madeParts();
    ASSERT_TRUE(madeBefore.contains(false));
    m.Export(m.Options(m.Prices.Ids.ListenEk, m.Prices.Ids.KalkVk, true));
    EXPECT_EQ(ModelXml(m.Root), before);
    EXPECT_EQ(madeParts(), madeBefore);
    EXPECT_FALSE(m.Adresse->LieferbareGlaeserMitExportgruppenupdateLocked());
    EXPECT_THROW(m.Adresse->PopLieferbareGlaeserMitExportgruppenupdateLocked(), Exception);  // nothing left pushed

    Tvyn6DataCodeSubstGlas* bad = m.Root.CodeSubstGlasList()->AddCodeSubstGlas();
    bad->GlasEdvCodeAlt = u"SIEBEN7"_s;
    EXPECT_THROW(m.Export(m.Options(1)), Exception);
    EXPECT_FALSE(m.Adresse->LieferbareGlaeserMitExportgruppenupdateLocked());
    EXPECT_THROW(m.Adresse->PopLieferbareGlaeserMitExportgruppenupdateLocked(), Exception);
}

TEST(Rm2Writer, AnAddressIsRequired)
{
    Tvyn6Dataobject root;
    TRm2Files files;
    TRm2Files::TSaveOptionsRec options;
    EXPECT_THROW(files.DataObjectToRm2Strings(root, options), EkvArgumentNilException);
}
