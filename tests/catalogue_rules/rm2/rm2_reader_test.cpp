#include "catalogue_rules/rm2/rm2_files.h"

#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "catalogue_types/rm2/rm2_order_option_lines.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/tint_colours.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/core/model_services.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/base_curves.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_geometries.h"
#include "model/lenses/lens_list.h"
#include "model/lenses/power_ranges.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_groups.h"
#include "model/prices/price_designations.h"
#include "model/prices/prism_cylinder.h"
#include "model/substitutions/code_substitutions.h"
#include "rm2_generator/rm2_generator.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "catalogue_rules/rm2/rm2_member_files.h"

using namespace Qt::StringLiterals;

namespace {

QString HandmadeFolder()
{
    return QStringLiteral(LPL_FIXTURE_DIR) + u"/rm2/handmade"_s;
}

// Reads the members into a fresh model; the messages go to aErrors.
bool ReadMembers(const Rm2MemberLines& aMembers, Tvyn6Dataobject& aRoot, TStringList& aErrors)
{
    return FilesFrom(aMembers).Rm2StringsToDataobject(aRoot, &aErrors);
}

Tvyn6DataGlas* Glas(const Tvyn6Dataobject& aRoot, const QString& aCode)
{
    return aRoot.Glasliste()->GlasObjectByEdvCode(aCode, 1);
}

// The line with columns aColumn.. replaced by aText.
QString Patched(QString aLine, int aColumn, const QString& aText)
{
    return aLine.replace(aColumn - 1, aText.size(), aText);
}

} // namespace

TEST(Rm2Reader, HandmadeContainerLoadsWithItsMalformedLineReported)
{
    testsupport::TempDir dir;
    const QString zip = dir.file(u"handmade.zip"_s);
    Rm2ZipMemberFolder(HandmadeFolder(), zip, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(TRm2Files::LoadRm2ZIPToDataobject(root, zip, &errors));
    ASSERT_EQ(errors.Count(), 1) << errors.Text().toStdString();
    EXPECT_TRUE(errors[0].startsWith(u"LensPrice.Dat, Zeile 5: ungültiger Durchmesser \"65-5 \""_s))
        << errors[0].toStdString();

    // Head: one address, the designations of the two price fields in use.
    ASSERT_EQ(root.Adressliste()->Count(), 1);
    const Tvyn6DataAdresse* adresse = root.Adressliste()->FirstAdresseObject();
    EXPECT_EQ(adresse->HerstellerCode(), u"HMO"_s);
    EXPECT_EQ(adresse->HerstellerSubname(), u"Vertrieb Süd"_s);
    EXPECT_EQ(adresse->Strasse(), u"Glasstraße 5"_s);
    EXPECT_EQ(adresse->PriceFieldDecimals(), pfdTwoDecimals);
    EXPECT_EQ(root.Preisbezeichnungsliste()->Count(), 2);
    EXPECT_EQ(root.Preisbezeichnungsliste()->PreisbezeichnungPreisFeldtypById(adresse->GetRm2PreisbezeichnungsId(1)),
              pftListenEk);
    EXPECT_EQ(root.Preisbezeichnungsliste()->PreisbezeichnungPreisFeldtypById(adresse->GetRm2PreisbezeichnungsId(2)),
              pftEmpfVk);
    EXPECT_EQ(root.XFDF()->PdfFilename(), u"Preisliste.pdf"_s);

    // Lenses with their ranges, base curves, geometries and texts.
    ASSERT_EQ(root.Glasliste()->Count(), 2);
    Tvyn6DataGlas* ek = Glas(root, u"EK1500"_s);
    Tvyn6DataGlas* gk = Glas(root, u"GK1600"_s);
    ASSERT_NE(ek, nullptr);
    ASSERT_NE(gk, nullptr);
    EXPECT_EQ(ek->GetBezeichnung(1, blkLang), u"Einstärken Kunststoff 1.5"_s);
    EXPECT_EQ(ek->WirkungsListe()->Count(), 2);
    EXPECT_EQ(gk->WirkungsListe()->Count(), 1);
    EXPECT_EQ(gk->WirkungsListe()->WirkungsObjectByIndex(0)->getSchichtCode(1), u"HC0001"_s);
    EXPECT_EQ(ek->GlasBasiskurvenListe()->Count(), 3);
    EXPECT_EQ(ek->GlasGeometrieListeRm2()->Count(), 1);
    EXPECT_EQ(gk->GlasGeometrieListeRm2()->Count(), 1);
    TRm2DataInformation info;
    info.SetFromLine(u"0EK150002001x"_s);
    EXPECT_EQ(ek->Info()->GetInfotextRow(1, info.InfotypNr, 1),
              u"Einstärkenglas aus Kunststoff 1.5, hart beschichtet."_s);

    // Product groups: GK1600 is named, EK1500 is deliverable everywhere.
    ASSERT_EQ(root.ProduktgruppenListe()->Count(), 1);
    const Tvyn6DataProduktgruppe* premium = root.ProduktgruppenListe()->ProduktgruppeObjectByIndex(0);
    EXPECT_EQ(premium->GetBezeichnung(1), u"Premium"_s);
    EXPECT_TRUE(premium->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"GK1600"_s));
    EXPECT_TRUE(premium->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"EK1500"_s));

    ASSERT_EQ(root.CodeSubstGlasList()->Count(), 1);
    EXPECT_EQ(root.CodeSubstGlasList()->Items(0)->GlasEdvCodeAlt, u"EK1400"_s);
    EXPECT_EQ(root.CodeSubstBeschList()->Items(0)->BeschEdvCodeNeu2, u"HC0001"_s);
    EXPECT_EQ(root.CodeSubstFarbeList()->Items(0)->FarbeEdvCodeNeu, u"BR8"_s);
    EXPECT_EQ(root.PricelistChanges().Count(), 3);
    EXPECT_EQ(root.PricelistChanges()[2], u"- Gleitsichtgläser +2 %"_s);

    // Order options of GK1600 with their names and value ranges.
    const Tvyn6DataOrderOptionsRm2* options = gk->OrderOptionsRm2();
    EXPECT_EQ(options->OptionsTelFaxDFUEMuss(), (TvynxOrderOptionsFeldTypSet{ooftEinzelPD, ooftEinschleifhoehe}));
    EXPECT_EQ(options->OptionsTelFaxDFUEKann(), TvynxOrderOptionsFeldTypSet{ooftFassungsvorneigungGrad});
    EXPECT_EQ(root.OrderOptionsNames()->GetHerstellerbezeichnung(ooftEinzelPD, 1, blkKurz), u"PD mono"_s);
    EXPECT_EQ(gk->OrderOptionRanges()->OrderOptionRangeNameByOrderOption(ooftEinschleifhoehe), u"RM2Import"_s);


    // Lens prices: one row per line and price field in use; the malformed
    // line adds none.
    const int ek1 = adresse->GetRm2PreisbezeichnungsId(1);
    const int vk2 = adresse->GetRm2PreisbezeichnungsId(2);
    const Tvyn6Durchmesser dm65 = Tvyn6Durchmesser::Create(65, 0, false);
    EXPECT_EQ(ek->GlasPreisListe()->Count(), 2 * 8);
    EXPECT_EQ(gk->GlasPreisListe()->Count(), 2 * 4);
    ASSERT_NE(ek->GlasPreisListe()->GetGlaspreis(4, 2, dm65, ek1, 0, false), nullptr);
    EXPECT_DOUBLE_EQ(ek->GlasPreisListe()->GetGlaspreis(4, 2, dm65, ek1, 0, false)->GetPreis(), 18.50);
    EXPECT_DOUBLE_EQ(ek->GlasPreisListe()->GetGlaspreis(8, 4, dm65, vk2, 0, false)->GetPreis(), 72.00);
    EXPECT_EQ(ek->Preisgruppen()->SphToIntArray(), QList<int>({4, 8}));

    // Coatings: the built-in prism and cylinder coatings and the three of the
    // file, with their colours, texts and prices.
    const Tvyn6DataBeschichtungsliste* coatings = root.Beschichtungsliste();
    EXPECT_EQ(coatings->Count(), 9 + 3);
    const Tvyn6DataBeschichtung* et = coatings->BeschichtungsObjectByEdvCode(u"ET0001"_s, 1);
    const Tvyn6DataBeschichtung* fa = coatings->BeschichtungsObjectByEdvCode(u"FA0001"_s, 1);
    ASSERT_NE(et, nullptr);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(et->GetBezeichnung(1, blkLang), u"Entspiegelung Super"_s);
    EXPECT_EQ(et->GetGruppenBezeichnung(1).trimmed(), u"Entspiegelungen"_s);  // kept as the line has it
    EXPECT_EQ(et->Info()->GetInfotextRow(1, info.InfotypNr, 1), u"Superentspiegelung mit Cleanschicht."_s);
    ASSERT_EQ(fa->FarbListe()->Count(), 2);
    EXPECT_EQ(fa->FarbListe()->Items(0)->GetEDVCode(1), u"BR8"_s);
    EXPECT_EQ(fa->FarbListe()->Items(0)->AbsorptionOben, 85);
    const Tvyn6DataBeschichtungsliste* c = coatings;
    // ET0001: its own price for GK1600, single-vision price for EK1500.
    EXPECT_DOUBLE_EQ(c->GetBeschichtungspreisMitGlasEdvValue(u"ET0001"_s, bstSphaerisch, ek1, u"GK1600"_s), 20.00);
    EXPECT_DOUBLE_EQ(c->GetBeschichtungspreisMitGlasEdvValue(u"ET0001"_s, bstTorisch, vk2, u"GK1600"_s), 52.00);
    EXPECT_DOUBLE_EQ(c->GetBeschichtungspreisMitGlasEdvValue(u"ET0001"_s, bstSphaerisch, ek1, u"EK1500"_s), 22.00);
    // The built-in cylinder coating takes the prices of its lines.
    EXPECT_DOUBLE_EQ(c->GetBeschichtungspreisMitGlasEdvValue(u"Z2"_s, bstTorisch, ek1, u"EK1500"_s), 14.00);

    // Rules, sorted once all are read.
    const Tvyn6DataKombinationsListe* rules = root.KombinationsListe();
    ASSERT_EQ(rules->Count(), 3);
    EXPECT_TRUE(rules->EnableResort());
    EXPECT_NE(rules->GetKombi(u"GK1600"_s, u"ET0001"_s, u"HC0001"_s, QString(), QString()), nullptr);


}

TEST(Rm2Reader, MalformedLinesAreReportedAndTheRestIsRead)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    QStringList& ranges = members[u"LensRange.Dat"_s];
    const QString range = ranges[0];                           // EK1500 at 65
    ranges.append(Patched(range, 22, u"-100"_s));               // a negative cylinder: line 4
    ranges.append(Patched(range, 104, u"-01"_s));               // a negative delivery range: line 5
    members[u"LensType.Dat"_s].append(u"      no code"_s);      // no record: line 3
    members[u"BaseCurve.Dat"_s][1] = Patched(members[u"BaseCurve.Dat"_s][1], 7, u"65-5"_s);  // line 2

    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    QStringList where;
    for (const QString& e : errors)
        where.append(e.section(u':', 0, 0));
    EXPECT_EQ(where, QStringList({u"LensType.Dat, Zeile 3"_s, u"LensRange.Dat, Zeile 4"_s,
                                  u"LensRange.Dat, Zeile 5"_s, u"BaseCurve.Dat, Zeile 2"_s,
                                  u"LensPrice.Dat, Zeile 5"_s}))
        << errors.Text().toStdString();
    EXPECT_TRUE(errors[1].contains(u"nur Positive Werte"_s)) << errors[1].toStdString();
    // A refused line adds nothing; the lines around it are read.
    EXPECT_EQ(Glas(root, u"EK1500"_s)->WirkungsListe()->Count(), 2);
    EXPECT_EQ(Glas(root, u"EK1500"_s)->GlasBasiskurvenListe()->Count(), 2);
    EXPECT_EQ(root.Glasliste()->Count(), 2);
}

TEST(Rm2Reader, DeliveryRangesAndUnusedPriceFields)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    QStringList& ranges = members[u"LensRange.Dat"_s];
    ranges = QStringList({Patched(ranges[0], 104, u"004"_s), Patched(ranges[1], 104, u"002"_s)});
    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    const Tvyn6DataLieferbereichsbezeichnungsliste* list = root.LieferbereichsListe();
    ASSERT_EQ(list->Count(), 5);  // the standard range and 1 to 4
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(list->LieferbereichsbezeichnungNameByID(id), u"Lieferbereich %1"_s.arg(id));
    // Price fields 3 to 5 are not in use: no designation is left for them.
    EXPECT_EQ(root.Preisbezeichnungsliste()->Count(), 2);
}

// Without "Head.dat" no price field has a type, so a price line makes no
// rows: it needs no delivery range and flags its groups all the same (read
// in the earlier layout of version 0).
TEST(Rm2Reader, PriceLinesWithoutPriceFieldsFlagTheirGroupsWhateverTheirDeliveryRange)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    members.remove(u"Head.dat"_s);
    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    EXPECT_FALSE(errors.Text().contains(u"Lieferbereich"_s)) << errors.Text().toStdString();
    EXPECT_EQ(root.Preisbezeichnungsliste()->Count(), 0);

    // The groups each lens's lines name in the earlier layout (the lines
    // reported for their diameter aside).
    QMap<QString, QSet<int>> sph;
    QMap<QString, QSet<int>> cyl;
    int ranges = 0;
    for (const QString& line : members[u"LensPrice.Dat"_s]) {
        if (errors.Text().contains(u"ungültiger Durchmesser \""_s + line.mid(6, 4)))
            continue;
        TRm2DataLensPrice r;
        r.SetFromLine(line, pfdTwoDecimals, 0);
        sph[r.EDVCode].insert(r.SphGruppe);
        cyl[r.EDVCode].insert(r.CylGruppe);
        ranges += root.LieferbereichsListe()->LieferbereichsbezeichnungObjectByID(r.LieferbereichIndex) == nullptr;
    }
    EXPECT_GT(ranges, 0);  // lines whose delivery range the file does not have
    for (const QString& code : sph.keys()) {
        SCOPED_TRACE(code.toStdString());
        const Tvyn6DataGlas* glas = Glas(root, code);
        ASSERT_NE(glas, nullptr);
        QList<int> expectedSph(sph[code].begin(), sph[code].end());
        QList<int> expectedCyl(cyl[code].begin(), cyl[code].end());
        std::sort(expectedSph.begin(), expectedSph.end());
        std::sort(expectedCyl.begin(), expectedCyl.end());
        EXPECT_EQ(glas->Preisgruppen()->SphToIntArray(), expectedSph);
        EXPECT_EQ(glas->Preisgruppen()->CylToIntArray(), expectedCyl);
        EXPECT_EQ(glas->GlasPreisListe()->Count(), 0);
    }
}

TEST(Rm2Reader, ProductGroupsNameWhereALensIsDeliverable)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    QStringList& types = members[u"LensType.Dat"_s];
    types.append(Patched(types[0], 1, u"EK1600"_s));
    members[u"Productgroup.Dat"_s] = QStringList({u"0EK1500Gruppe A"_s, u"0GK1600Gruppe B"_s});
    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    const Tvyn6DataProduktgruppenliste* groups = root.ProduktgruppenListe();
    ASSERT_EQ(groups->Count(), 2);
    const Tvyn6DataLieferbareGlaeser* a = groups->ProduktgruppeObjectByName(u"Gruppe A"_s, 1)->LieferbareGlaeser();
    const Tvyn6DataLieferbareGlaeser* b = groups->ProduktgruppeObjectByName(u"Gruppe B"_s, 1)->LieferbareGlaeser();
    EXPECT_TRUE(a->IsGlasEdvCodeLieferbar(u"EK1500"_s));
    EXPECT_FALSE(b->IsGlasEdvCodeLieferbar(u"EK1500"_s));
    EXPECT_FALSE(a->IsGlasEdvCodeLieferbar(u"GK1600"_s));
    EXPECT_TRUE(b->IsGlasEdvCodeLieferbar(u"GK1600"_s));
    // Never named: deliverable in every group.
    EXPECT_TRUE(a->IsGlasEdvCodeLieferbar(u"EK1600"_s));
    EXPECT_TRUE(b->IsGlasEdvCodeLieferbar(u"EK1600"_s));
}

// Group names are compared without regard to case; a lens or coating named
// by a group (its code in any case) is excluded from the other groups; one
// named without a group and one never named are delivered everywhere.
TEST(Rm2Reader, ProductGroupsTakeCodesWithoutRegardToCase)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    QStringList& types = members[u"LensType.Dat"_s];
    types.append(Patched(types[0], 1, u"EK1600"_s));
    types.append(Patched(types[0], 1, u"EK1700"_s));
    members[u"Productgroup.Dat"_s] = QStringList({
        u"0EK1500Gruppe A"_s,
        u"0EK1600"_s,          // no group: everywhere
        u"0gk1600gruppe a"_s,  // the same group, the lens in lower case
        u"1ET0001Gruppe B"_s,
        u"1FA0001Gruppe A"_s,
        u"1FA0001GRUPPE A"_s,
        u"2EK1700Gruppe B"_s,  // not a lens or coating line
    });
    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    const Tvyn6DataProduktgruppenliste* groups = root.ProduktgruppenListe();
    ASSERT_EQ(groups->Count(), 2);
    const Tvyn6DataProduktgruppe* a = groups->ProduktgruppeObjectByIndex(0);
    const Tvyn6DataProduktgruppe* b = groups->ProduktgruppeObjectByIndex(1);
    EXPECT_EQ(a->GetBezeichnung(1), u"Gruppe A"_s);
    EXPECT_EQ(b->GetBezeichnung(1), u"Gruppe B"_s);
    const struct {
        const char16_t* Code;
        bool Lens, InA, InB;
    } cases[] = {
        // GK1600: its group's set compares with exact case, so the lower-case
        // line leaves it excluded there too.
        {u"EK1500", true, true, false},  {u"GK1600", true, false, false}, {u"EK1600", true, true, true},
        {u"EK1700", true, true, true},   {u"ET0001", false, false, true}, {u"FA0001", false, true, false},
        {u"HC0001", false, true, true},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf16(c.Code);
        SCOPED_TRACE(code.toStdString());
        if (c.Lens) {
            EXPECT_EQ(a->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(code), c.InA);
            EXPECT_EQ(b->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(code), c.InB);
        } else {
            EXPECT_EQ(a->LieferbareBeschichtungen()->IsBeschichtungsEdvCodeLieferbar(code), c.InA);
            EXPECT_EQ(b->LieferbareBeschichtungen()->IsBeschichtungsEdvCodeLieferbar(code), c.InB);
        }
    }
}

// The product groups a file makes keep only what their lines name; they
// answer, write their XML, export and change as their plain copy (read
// back from that XML, holding every exclusion) does.
TEST(Rm2Reader, ProductGroupsAnswerAsTheirPlainCopy)
{
    Rm2GeneratorOptions generator;
    generator.Lenses = 80;
    generator.Coatings = 30;
    generator.Seed = 5;
    Tvyn6Dataobject read;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(Rm2MemberTexts(Rm2GenerateRecord(generator)), read, errors)) << errors.Text().toStdString();
    read.SetProgrammVersion(u"1.0"_s);
    Tvyn6Dataobject copy;
    QBuffer xml;
    xml.setData(read.XmlBytes());
    xml.open(QIODevice::ReadOnly);
    copy.LoadFromXMLStream(xml);
    copy.SetProgrammVersion(u"1.0"_s);
    ASSERT_GT(read.ProduktgruppenListe()->Count(), 1);

    TStringList lenses;
    read.Services().Lenses->AlleGlasEdvCodesToStrings(lenses);
    TStringList coatings;
    read.Services().Coatings->AllCoatingCodes(coatings);
    lenses.Add(u"NOLENS"_s);  // codes the file does not have
    coatings.Add(u"NOCOAT"_s);
    // Every answer of every group, as one text.
    const auto answers = [&](const Tvyn6Dataobject& aRoot) {
        QString text;
        const Tvyn6DataProduktgruppenliste* groups = aRoot.ProduktgruppenListe();
        for (int i = 0; i < groups->Count(); ++i) {
            const Tvyn6DataLieferbareGlaeser* g = groups->Items(i)->LieferbareGlaeser();
            const Tvyn6DataLieferbareBeschichtungen* b = groups->Items(i)->LieferbareBeschichtungen();
            text += groups->Items(i)->GetBezeichnung(1) + u' ' + QString::number(g->NichtLieferbarCount()) + u' '
                    + QString::number(b->NichtLieferbarCount()) + u'\n';
            for (const QString& code : lenses)
                text += g->IsGlasEdvCodeLieferbar(code) ? u'+' : u'-';
            for (const QString& code : coatings)
                text += b->IsBeschichtungsEdvCodeLieferbar(code) ? u'+' : u'-';
            TStringList codes;
            g->LieferbarGlasEdvCodesToStrings(codes, false);
            text += u'\n' + codes.Text();
            b->LieferbarBeschichtungsEdvCodesToStrings(codes, false);
            text += codes.Text() + u'\n';
        }
        return text.toStdString();
    };
    const auto exported = [](Tvyn6Dataobject& aRoot) {
        Tvyn6DataAdresse* adresse = aRoot.Adressliste()->FirstAdresseObject();
        const auto options = TRm2Files::TSaveOptionsRec::Create(
            adresse, false, 1, No1, adresse->GetRm2PreisbezeichnungsId(1), adresse->GetRm2PreisbezeichnungsId(2),
            0, 0, 0, u"test"_s, QString(), false, false, rm2_6_10_3);
        TRm2Files files;
        files.DataObjectToRm2Strings(aRoot, options);
        return files.ProductgroupDat.Text().toStdString();
    };
    const auto groupXml = [](const Tvyn6Dataobject& aRoot) {
        return aRoot.ProduktgruppenListe()->XmlBytes().toStdString();
    };
    EXPECT_EQ(answers(read), answers(copy));
    EXPECT_EQ(groupXml(read), groupXml(copy));
    EXPECT_FALSE(exported(read).empty());
    EXPECT_EQ(exported(read), exported(copy));

    // The same changes to both: a lens delivered and excluded, a code
    // renamed, a coating excluded.
    for (Tvyn6Dataobject* root : {&read, &copy}) {
        Tvyn6DataProduktgruppenliste* groups = root->ProduktgruppenListe();
        Tvyn6DataProduktgruppe* first = groups->Items(0);
        first->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(lenses[0], true);
        first->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(lenses[1], false);
        first->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(lenses[1], true);
        first->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(lenses[2], false);
        groups->ChangeGlasEDVCode(lenses[3], u"NEU001"_s);
        groups->Items(1)->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(coatings[0], false);
    }
    EXPECT_EQ(answers(read), answers(copy));
    EXPECT_EQ(groupXml(read), groupXml(copy));
}

TEST(Rm2Reader, CoatingPriceLinesKeyRowsByMaterialKindAndLens)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    // Three price fields in use.
    QStringList& head = members[u"Head.dat"_s];
    for (QString& line : head)
        if (line.startsWith(u"pricefield-03 "_s))
            line = Patched(line, 31, u"40"_s);
    // A line of the prism and cylinder codes is no coating of its own (any
    // case); the prices of "Z2" still reach the built-in coating.
    members[u"Options.Dat"_s].prepend(Patched(members[u"Options.Dat"_s][0], 1, u"z2    "_s));
    QStringList& prices = members[u"OptionsPrice.Dat"_s];
    prices.replaceInStrings(u"HC0001      00011100006000001600"_s, u"HC0001      001100000060000016000000012"_s);
    prices.replaceInStrings(u"Z2          00111100014000003600"_s, u"z2          00111100014100003600"_s);

    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    EXPECT_EQ(errors.Count(), 1) << errors.Text().toStdString();  // the malformed diameter
    const Tvyn6DataAdresse* adresse = root.Adressliste()->FirstAdresseObject();
    const QList<int> ids = {adresse->GetRm2PreisbezeichnungsId(1), adresse->GetRm2PreisbezeichnungsId(2),
                            adresse->GetRm2PreisbezeichnungsId(3)};
    EXPECT_EQ(root.Beschichtungsliste()->Count(), 9 + 3);

    // {Silikat, Kunststoff} and three fields: six rows, none for other materials.
    Tvyn6DataBeschichtung* hc = root.Beschichtungsliste()->BeschichtungsObjectByEdvCode(u"HC0001"_s, 1);
    ASSERT_NE(hc, nullptr);
    int rows = 0;
    for (const Tvyn6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        for (const int id : ids)
            if (hc->BeschichtungsPreisListe()->GetBeschichtungspreis(
                    QString(), TvynxBeschichtungsPreisRm2Prop::create(m, bstEgal, bemEgal, QString()), id, false))
                ++rows;
    EXPECT_EQ(rows, 6);
    EXPECT_DOUBLE_EQ(root.Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(u"HC0001"_s, bstEgal, ids[2],
                                                                                    u"EK1500"_s),
                     0.12);
    EXPECT_DOUBLE_EQ(root.Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(u"Z2"_s, bstTorisch, ids[0],
                                                                                    u"EK1500"_s),
                     14.10);

    // ET0001: the special-price line adds its lens and leaves the kinds the
    // ordinary lines set (sphere/toric indifferent, single/multi not).
    const Tvyn6DataBeschichtung* et = root.Beschichtungsliste()->BeschichtungsObjectByEdvCode(u"ET0001"_s, 1);
    EXPECT_TRUE(et->Rm2ImportSpHTorEgal());
    EXPECT_FALSE(et->Rm2ImportEinMehrEgal());
    EXPECT_EQ(et->Rm2ImportSonderpreisGlasEDVCodes()->ToStringArray(), QStringList({u"GK1600"_s}));
}

// Lines whose prices the model has no place for: each is reported, and
// changes nothing.
TEST(Rm2Reader, PriceLinesWithoutAPlaceAreReported)
{
    const struct {
        const char* Member;
        const char* Line;
        const char* Reason;
    } cases[] = {
        {"LensPrice.Dat", "EK150065   040200100018500004900", "Lieferbereich 1 nicht vorhanden"},
        {"LensPrice.Dat", "EK150065   -10200000018500004900", "Preisgruppe -1/2"},
        {"OptionsPrice.Dat", "ET0001      00000000022000005900", "Preiszeile ohne Material"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
        members[QString::fromLatin1(c.Member)].append(QString::fromLatin1(c.Line));
        Tvyn6Dataobject root;
        TStringList errors;
        ASSERT_TRUE(ReadMembers(members, root, errors));
        ASSERT_EQ(errors.Count(), 2) << errors.Text().toStdString();
        const QString reported = errors[0].startsWith(u"LensPrice.Dat, Zeile 5:"_s) ? errors[1] : errors[0];
        EXPECT_TRUE(reported.startsWith(QString::fromLatin1(c.Member))) << reported.toStdString();
        EXPECT_TRUE(reported.contains(QString::fromLatin1(c.Reason))) << reported.toStdString();
        const Tvyn6DataGlas* ek = Glas(root, u"EK1500"_s);
        EXPECT_EQ(ek->GlasPreisListe()->Count(), 2 * 8);
        EXPECT_EQ(ek->Preisgruppen()->SphToIntArray(), QList<int>({4, 8}));
        const Tvyn6DataBeschichtung* et = root.Beschichtungsliste()->BeschichtungsObjectByEdvCode(u"ET0001"_s, 1);
        EXPECT_FALSE(et->Rm2ImportEinMehrEgal());
    }
}

// A lens's price lines in other spellings of its code and in other forms:
// a key given again keeps its row and takes the later price.
TEST(Rm2Reader, PriceLinesOfALensInAnyFormFillItsRowsOnce)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    QStringList& prices = members[u"LensPrice.Dat"_s];
    prices.append(u"ek150065   040200000019900005000"_s);               // after the line of 18.50
    prices.append(u"EK150065   0404000000300000070000000000000000000000\u20AC"_s);  // kept in 16 bits
    prices.append(u"EK150065    80200000000100000200"_s);               // a blank in the group: first
    prices.append(u"GK160070   040200000095100024900"_s);               // another lens between
    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    EXPECT_EQ(errors.Count(), 1) << errors.Text().toStdString();  // the malformed diameter
    const Tvyn6DataAdresse* adresse = root.Adressliste()->FirstAdresseObject();
    const int ek = adresse->GetRm2PreisbezeichnungsId(1);
    const int vk = adresse->GetRm2PreisbezeichnungsId(2);
    Tvyn6DataGlasPreisListe* rows = Glas(root, u"EK1500"_s)->GlasPreisListe();
    ASSERT_EQ(rows->Count(), 2 * 8);
    const Tvyn6Durchmesser dm = Tvyn6Durchmesser::Create(65, 0, false);
    EXPECT_DOUBLE_EQ(rows->GetGlaspreisValue(4, 2, dm, ek, 0, false), 19.90);
    EXPECT_DOUBLE_EQ(rows->GetGlaspreisValue(4, 2, dm, vk, 0, false), 50.00);
    EXPECT_DOUBLE_EQ(rows->GetGlaspreisValue(4, 4, dm, ek, 0, false), 30.00);
    EXPECT_DOUBLE_EQ(rows->GetGlaspreisValue(8, 2, dm, ek, 0, false), 22.90);
    // A row keeps the place of its key's first line (" 8" sorts first).
    const LensPriceValues first = rows->RowValues(0);
    EXPECT_EQ(std::make_tuple(first.SphGruppe(), first.CylGruppe(), first.PreisBezeichnungsID, first.Preis()),
              std::make_tuple(8, 2, ek, 22.90));
    EXPECT_DOUBLE_EQ(Glas(root, u"GK1600"_s)->GlasPreisListe()->GetGlaspreisValue(
                         4, 2, Tvyn6Durchmesser::Create(70, 0, false), ek, 0, false),
                     95.10);
}

TEST(Rm2Reader, AnEmptyContainerGivesAnEmptyModelWithOneAddress)
{
    Tvyn6Dataobject root;
    root.Glasliste()->AddGlas()->SetEdvCodeSimple(1, u"OLD001"_s);
    TStringList errors;
    ASSERT_TRUE(TRm2Files().Rm2StringsToDataobject(root, &errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(root.Glasliste()->Count(), 0);
    EXPECT_EQ(root.Adressliste()->Count(), 1);
    EXPECT_EQ(root.Preisbezeichnungsliste()->Count(), 0);
}

// Order options: a line's priority (1, 5, 6, 8) picks the channel, the
// option leaves the other channels, other priorities, product types and
// unknown codes change nothing; lens and coating ranges are named ranges
// "RM2Import" (shared by equal values, made also for a product not found).
TEST(Rm2Reader, OrderOptionsTheirNamesAndValueRanges)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    members[u"OrderOptions.Dat"_s] = QStringList({
        u"0EK150000221"_s, u"0EK150000535"_s, u"0EK150000316"_s, u"0EK150000508"_s,
        u"0GK160000202"_s,                     // priority 2: ignored
        u"0GK160000531"_s, u"0GK160000538"_s,  // read in this order: the may channel wins
        u"1Z2    02056"_s,                     // the built-in cylinder surcharge
        u"1XX999 00221"_s, u"3EK150000201"_s,  // a coating not found, an unknown product type
    });
    members[u"OrderOptionsNames.Dat"_s] = QStringList({
        u"0022PD mono        Pupillendistanz monokular"_s,
        u"0205Dezentration   Horizontale Dezentration"_s,
    });
    members[u"OrderOptionsRange.Dat"_s] = QStringList({
        u"0EK15000022+0002500+0004000+0000050"_s,
        u"0GK16000022+0002500+0004000+0000050"_s,  // equal values: the same range
        u"0GK16000053+0001400+0003200+0000050"_s,  // another option: the same name
        u"1Z2    0205-0000500+0000500+0000100"_s,
        u"1ZZ99990022+0001000+0002000+0000100"_s,  // no such coating: the range is made all the same
    });
    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    for (const QString& e : errors)  // the folder's malformed price line only
        EXPECT_TRUE(e.startsWith(u"LensPrice.Dat"_s)) << e.toStdString();

    using Set = TvynxOrderOptionsFeldTypSet;
    const Tvyn6DataOrderOptionsRm2* ek = Glas(root, u"EK1500"_s)->OrderOptionsRm2();
    const Tvyn6DataOrderOptionsRm2* gk = Glas(root, u"GK1600"_s)->OrderOptionsRm2();
    Tvyn6DataBeschichtung* z2 = root.Beschichtungsliste()->BeschichtungsObjectByEdvCode(u"Z2"_s, 1);
    ASSERT_NE(z2, nullptr);
    const struct {
        const Tvyn6DataOrderOptionsRm2* Options;
        TvynxOrderOptionsRm2PrioEnum Prio;
        Set Expected;
    } channels[] = {
        {ek, oopTelFaxMuss, Set{ooftEinzelPD}},
        {ek, oopTelFaxDFUEMuss, Set{ooftEinschleifhoehe}},
        {ek, oopDFUEMuss, Set{ooftFassungsvorneigungGrad}},
        {ek, oopTelFaxDFUEKann, Set{ooftBoxBreite}},
        {gk, oopTelFaxMuss, Set{}},
        {gk, oopTelFaxDFUEKann, Set{ooftEinschleifhoehe}},
        {z2->OrderOptionsRm2(), oopDFUEMuss, Set{ooftHorizontaleDezentration}},
    };
    for (const auto& c : channels)
        EXPECT_EQ(c.Options->Options(c.Prio), c.Expected) << int(c.Prio);
    EXPECT_EQ(gk->OptionsVerwendet(), Set{ooftEinschleifhoehe});
    for (int i = 0; i < root.Beschichtungsliste()->Count(); ++i) {
        const Tvyn6DataBeschichtung* coating = root.Beschichtungsliste()->BeschichtungsObjectByIndex(i);
        EXPECT_EQ(coating->OrderOptionsRm2()->OptionsVerwendet().IsEmpty(), coating != z2)
            << coating->GetEDVCode(1).toStdString();
    }

    const Tvyn6DataOrderOptionsNames* names = root.OrderOptionsNames();
    EXPECT_EQ(names->GetHerstellerbezeichnung(ooftEinzelPD, 1, blkKurz), u"PD mono"_s);
    EXPECT_EQ(names->GetHerstellerbezeichnung(ooftHorizontaleDezentration, 1, blkLang), u"Horizontale Dezentration"_s);
    EXPECT_TRUE(names->HerstellerbezeichnungIsEmpty(ooftEinzelPD, 2));

    const TvynxDataOrderOptionRangeList* ranges = root.OrderOptionRanges();
    QStringList made;
    QList<int> ids;
    for (const TvynxDataOrderOptionRange* range : ranges->OrderOptionRangesAsArray()) {
        made.append(range->CombinedRangeName());
        ids.append(range->Id());
    }
    EXPECT_EQ(made.size(), 4);
    EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), 4);
    EXPECT_FALSE(ids.contains(0));
    const TvynxDataOrderOptionRange* pd = ranges->OrderOptionRangeByValue(ooftEinzelPD, 25, 40, 0.5);
    ASSERT_NE(pd, nullptr);
    EXPECT_EQ(pd->RangeName(), u"RM2Import"_s);
    EXPECT_EQ(Glas(root, u"EK1500"_s)->OrderOptionRanges()->OrderOptionRangeByOrderOption(ooftEinzelPD), pd);
    EXPECT_EQ(Glas(root, u"GK1600"_s)->OrderOptionRanges()->OrderOptionRangeByOrderOption(ooftEinzelPD), pd);
    EXPECT_EQ(Glas(root, u"GK1600"_s)->OrderOptionRanges()->OrderOptionRangeNameByOrderOption(ooftEinschleifhoehe),
              u"RM2Import"_s);
    const TvynxDataOrderOptionRange* dez = z2->OrderOptionRanges()->OrderOptionRangeByOrderOption(ooftHorizontaleDezentration);
    ASSERT_NE(dez, nullptr);
    EXPECT_EQ(dez->RangeName(), u"RM2Import"_s);
    EXPECT_DOUBLE_EQ(dez->NumValueFrom(), -5);
    // A second set of values for single PD takes the next free name.
    const TvynxDataOrderOptionRange* orphan = ranges->OrderOptionRangeByValue(ooftEinzelPD, 10, 20, 1);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->RangeName(), u"RM2Import1"_s);
}

// A file naming endless distinct value ranges stops making ranges at a cap;
// its further lines are reported and the rest of the file is read.
TEST(Rm2Reader, ValueRangesStopAtTheCap)
{
    Rm2MemberLines members = Rm2ReadMemberFolder(HandmadeFolder());
    QStringList lines;
    for (int i = 0; i < 10005; ++i)
        lines.append(u"0EK1500%1+%2+0009999+0000001"_s.arg(1 + i % 100, 4, 10, QLatin1Char(u'0'))
                         .arg(i, 7, 10, QLatin1Char(u'0')));
    members[u"OrderOptionsRange.Dat"_s] = lines;
    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(ReadMembers(members, root, errors));
    EXPECT_EQ(root.OrderOptionRanges()->Count(), 10000);
    int capped = 0;
    for (const QString& e : errors)
        capped += e.startsWith(u"OrderOptionsRange.Dat"_s) && e.contains(u"mehr als 10000 Wertebereiche"_s);
    EXPECT_EQ(capped, 5);
}

class Rm2ReaderVersions : public testing::TestWithParam<TVyn6Rm2Version> {};

TEST_P(Rm2ReaderVersions, GeneratedContainerLoadsCleanly)
{
    Rm2GeneratorOptions options;
    options.Lenses = 12;
    options.Coatings = 8;
    options.Version = GetParam();
    const Rm2GeneratedRecord record = Rm2GenerateRecord(options);
    testsupport::TempDir dir;
    const QString zip = dir.file(options.FileName());
    Rm2WriteContainer(record, zip);

    Tvyn6Dataobject root;
    TStringList errors;
    ASSERT_TRUE(TRm2Files::LoadRm2ZIPToDataobject(root, zip, &errors));
    EXPECT_EQ(errors.Count(), 0) << errors.Text().toStdString();
    ASSERT_EQ(root.Glasliste()->Count(), int(record.Lenses.size()));
    for (const Rm2GeneratedLens& lens : record.Lenses) {
        const Tvyn6DataGlas* glas = Glas(root, lens.Code());
        ASSERT_NE(glas, nullptr) << lens.Code().toStdString();
        EXPECT_EQ(glas->WirkungsListe()->Count(), lens.Ranges.size());
        // Base curves of one value are one curve with a power range per line.
        int curveRanges = 0;
        for (int i = 0; i < glas->GlasBasiskurvenListe()->Count(); ++i)
            curveRanges += glas->GlasBasiskurvenListe()->Items(i)->PowerRanges()->Count();
        EXPECT_EQ(curveRanges, lens.BaseCurves.size());
        EXPECT_EQ(glas->GlasGeometrieListeRm2()->Count(), lens.Geometries.size());
        EXPECT_EQ(glas->GetBezeichnung(1, blkLang), lens.Type.Bezeichnung);
        // Focal group and material property come from the catalogue groups
        // the cleared model made.
        EXPECT_EQ(glas->EinMehrstaerken(), lens.Type.EinMehrstaerken);
        EXPECT_EQ(glas->Material(), lens.Type.Material);
        EXPECT_DOUBLE_EQ(glas->BrechungsIndex(), lens.Type.Brechungsindex);
    }
    // Each lens's RM2 order options are those the generator wrote for it (the
    // version leaves out the options it cannot carry).
    for (const TRm2DataOrderOptions& o : record.OrderOptions) {
        if (o.ProduktTypGlasBesch != 0 || !vynxRm2OrderOptionWritable(options.Version, o.FeldTyp))
            continue;
        const Tvyn6DataGlas* glas = Glas(root, o.EDVCode);
        ASSERT_NE(glas, nullptr) << o.EDVCode.toStdString();
        EXPECT_EQ(glas->OrderOptionsRm2()->GetOrderOptionPrio(o.FeldTyp), vynxOrderOptionsRm2PrioFromCode(o.Prioritaet))
            << o.EDVCode.toStdString() << " " << int(o.FeldTyp);
    }
    EXPECT_EQ(root.Adressliste()->FirstAdresseObject()->HerstellerCode(), options.HerstellerCode);
    const Tvyn6DataPrismenCylinder* pc = root.PrismenCylinder();
    EXPECT_EQ(QList<int>({pc->ZB, pc->ZG1, pc->ZG2, pc->PG1, pc->PG2, pc->PG3, pc->PG4, pc->PG5}),
              QList<int>({record.Head.ZB, record.Head.ZG1, record.Head.ZG2, record.Head.PG1, record.Head.PG2,
                          record.Head.PG3, record.Head.PG4, record.Head.PG5}));

    // The same archive held in a stream reads the same.
    QFile file(zip);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QBuffer stream;
    stream.setData(file.readAll());
    stream.open(QIODevice::ReadOnly);
    Tvyn6Dataobject fromStream;
    ASSERT_TRUE(TRm2Files::LoadRm2ZIPStreamToDataobject(fromStream, stream, &errors));
    EXPECT_EQ(fromStream.Glasliste()->Count(), root.Glasliste()->Count());
    EXPECT_EQ(root.CodeSubstGlasList()->Count() + root.CodeSubstBeschList()->Count()
                  + root.CodeSubstFarbeList()->Count(),
              record.CodeSubstitutions.size());
}

INSTANTIATE_TEST_SUITE_P(AllVersions, Rm2ReaderVersions,
                         testing::Values(rm2_6_9_6, rm2_6_10_1, rm2_6_10_2, rm2_6_10_3));
