#include "catalogue_rules/rm2/rm2_files.h"

#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_designations.h"
#include "model/substitutions/code_substitutions.h"
#include "rm2_generator/rm2_generator.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "rm2_member_files.h"
#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace {

using Entries = QList<QPair<QString, QByteArray>>;

void WriteZip(const QString& aFileName, const Entries& aEntries)
{
    TZipFile zip;
    zip.Open(aFileName, TZipMode::zmWrite);
    for (const auto& [name, bytes] : aEntries)
        zip.Add(bytes, name);
    zip.Close();
}

TRm2Files LoadMembers(const QString& aFileName)
{
    TRm2Files files;
    TZipFile zip;
    zip.Open(aFileName, TZipMode::zmRead);
    files.LoadRm2StringsFromZip(zip);
    return files;
}

// A generated container of three lenses and two coatings.
QString SmallContainer(const testsupport::TempDir& aDir, const QString& aName)
{
    Rm2GeneratorOptions options;
    options.Lenses = 3;
    options.Coatings = 2;
    const QString name = aDir.file(aName);
    Rm2WriteContainer(Rm2GenerateRecord(options), name);
    return name;
}

// An open model with something in it; its XML.
QByteArray OpenModel(Tvyn6Dataobject& aRoot)
{
    aRoot.SetProgrammVersion(u"1.0"_s);
    aRoot.Adressliste()->AddAdresse()->SetHerstellerCode(u"OLD"_s);
    return aRoot.XmlBytes();
}

QByteArray Head(const QString& aPricefield1, const QString& aPricefield2)
{
    return (u"version                       6.10.3\r\n"
            "manufacturer-code             ABC\r\n"
            "pricefield-01                 "_s
            + aPricefield1 + u"\r\npricefield-02                 "_s + aPricefield2 + u"\r\n"_s)
        .toLatin1();
}

} // namespace

TEST(Rm2Files, MembersAreSortedWithoutDuplicatesAndKeepTheirLineNumbers)
{
    testsupport::TempDir dir;
    const QString zip = dir.file(u"a.zip"_s);
    WriteZip(zip, {{u"LENSTYPE.DAT"_s, "CC0002 second\r\nab0001 first\r\nAB0001 FIRST\r\n"},
                   {u"Pricelistchanges.Dat"_s, "zeta\r\nalpha\r\nzeta\r\n"},
                   {u"LensBaseCurves.Dat"_s, "AB0001 curve\r\n"},
                   {u"LensRange.Dat"_s, "AA0001 a\r\nAC0001 c\r\nAD0001 d\r\n"},  // sorted already
                   // A byte-order mark decides the encoding of a member.
                   {u"Information.Dat"_s, "\xEF\xBB\xBF" "0AB0001 Gr\xC3\xBC" "n\r\n"}});
    const TRm2Files files = LoadMembers(zip);

    // Looked up without regard to case; of two lines equal but for case the
    // first one of the member stays.
    EXPECT_EQ(files.LensTypeDat.ToQStringList(), QStringList({u"ab0001 first"_s, u"CC0002 second"_s}));
    EXPECT_EQ(files.LineNumber(TRm2Member::LensTypeDat, 0), 2);
    EXPECT_EQ(files.LineNumber(TRm2Member::LensTypeDat, 1), 1);
    EXPECT_EQ(files.pricelistChangesDat.ToQStringList(),
              QStringList({u"zeta"_s, u"alpha"_s, u"zeta"_s}));
    EXPECT_EQ(files.BaseCurveDat.ToQStringList(), QStringList({u"AB0001 curve"_s}));  // fallback name
    EXPECT_EQ(files.InformationDat.ToQStringList(), QStringList({u"0AB0001 Grün"_s}));
    EXPECT_EQ(files.OptionsDat.Count(), 0);  // missing: empty, no error

    // A line added later goes to its place, a duplicate is dropped.
    TRm2Files copy = files;
    copy.LensTypeDat.Add(u"BB0003 third"_s);
    copy.LensTypeDat.Add(u"cc0002 SECOND"_s);
    EXPECT_EQ(copy.LensTypeDat.Count(), 3);
    EXPECT_EQ(copy.LensTypeDat[1], u"BB0003 third"_s);
    EXPECT_EQ(copy.LineNumber(TRm2Member::LensTypeDat, 1), 0);
    // The same in a member read in its order.
    EXPECT_EQ(files.LineNumber(TRm2Member::LensRangeDat, 2), 3);
    copy.LensRangeDat.Add(u"AB0001 b"_s);
    QList<int> numbers;
    for (int i = 0; i < copy.LensRangeDat.Count(); ++i)
        numbers.append(copy.LineNumber(TRm2Member::LensRangeDat, i));
    EXPECT_EQ(numbers, QList<int>({1, 0, 2, 3}));
}

TEST(Rm2Files, BaseCurvesPreferTheirOwnName)
{
    testsupport::TempDir dir;
    const QString zip = dir.file(u"a.zip"_s);
    WriteZip(zip, {{u"LensBaseCurves.Dat"_s, "old\r\n"}, {u"BaseCurve.Dat"_s, "new\r\n"}});
    EXPECT_EQ(LoadMembers(zip).BaseCurveDat.ToQStringList(), QStringList({u"new"_s}));
}

TEST(Rm2Files, WritesAllSeventeenMembersInTheirOrder)
{
    TRm2Files files;
    files.LensTypeDat.Add(u"ZZ0001"_s);
    files.LensTypeDat.Add(u"AA0001"_s);
    files.pricelistChangesDat.Add(u"b"_s);
    files.pricelistChangesDat.Add(u"a"_s);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        TZipFile zip;
        zip.Open(&buffer, TZipMode::zmWrite);
        files.SaveRm2StringsToZip(zip);
        zip.Close();
    }
    TZipFile zip;
    zip.Open(&buffer, TZipMode::zmRead);
    QStringList expected;
    for (const TRm2Member m : Rm2MembersInWriteOrder())
        expected.append(Rm2MemberName(m));
    EXPECT_EQ(zip.FileNames(), expected);
    EXPECT_EQ(zip.Read(zip.IndexOf(u"LensType.Dat"_s)), QByteArray("AA0001\r\nZZ0001\r\n"));
    EXPECT_EQ(zip.Read(zip.IndexOf(u"Pricelistchanges.Dat"_s)), QByteArray("b\r\na\r\n"));
    EXPECT_EQ(zip.Info(zip.IndexOf(u"Options.Dat"_s)).Size, 0);
}

TEST(Rm2Files, AMemberWithTooManyLinesRefusesTheArchive)
{
    TRm2Files files;
    const QByteArray lines = QByteArray("x\r\n").repeated(TRm2Files::Rm2MemberLineLimit + 1);
    EXPECT_THROW(files.SetMemberBytes(TRm2Member::LensPriceDat, lines), EInOutError);
    EXPECT_EQ(files.LensPriceDat.Count(), 0);
}

TEST(Rm2Files, ZipFileNameAndItsManufacturerPart)
{
    const TDateTime date = QDateToDateTime(QDate(2024, 3, 7));
    struct Case {
        QString Code, SubCode, Language, Country, Suffix, Expected;
    };
    const Case cases[] = {
        {u"MGO"_s, u"001"_s, u"de"_s, u"DE"_s, QString(), u"MGO-001-de-DE-20240307-61003.zip"_s},
        {u"MGO"_s, u"001"_s, u"de"_s, u"DE"_s, u"alt"_s, u"MGO-001-de-DE-20240307-61003.alt.zip"_s},
        // Texts from a file never name a folder.
        {u"../x"_s, u"a/b"_s, u"c\\d"_s, u"E\nF"_s, u"..\\..\\evil"_s,
         u".__x-a_b-c_d-E_F-20240307-61003.___.__evil.zip"_s},
        // Nor a ".." before the ".zip", nor control characters of C1.
        {u"MGO"_s, u"001"_s, u"de"_s, u"DE"_s, u"x."_s, u"MGO-001-de-DE-20240307-61003.x_.zip"_s},
        {u"MGO"_s, u"001"_s, u"de"_s, u"DE"_s, u"."_s, u"MGO-001-de-DE-20240307-61003._.zip"_s},
        {u"M\u0085O"_s, u"0\u009F1"_s, u"d\u007Fe"_s, u"D\u00A0E"_s, u"\u0080x"_s,
         u"M_O-0_1-d_e-D\u00A0E-20240307-61003._x.zip"_s},
    };
    for (const Case& c : cases) {
        const QString name =
            TRm2Files::ZipFileName(c.Code, c.SubCode, c.Language, c.Country, date, 61003, c.Suffix);
        EXPECT_EQ(name, c.Expected);
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\') || name.contains(u".."_s)) << name.toStdString();
        for (const QChar ch : name)
            EXPECT_FALSE(ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F)) << name.toStdString();
    }
    EXPECT_EQ(TRm2Files::GetHerstellerCodeSubCodeLandPartFromFileName(cases[0].Expected), u"MGO-001-de"_s);
    EXPECT_EQ(TRm2Files::GetHerstellerCodeSubCodeLandPartFromFileName(u"MGO-001"_s), u"MGO-001"_s);

    Tvyn6Dataobject root;
    Tvyn6DataAdresse* adresse = root.Adressliste()->AddAdresse();
    adresse->SetHerstellerCode(u"MGO"_s);
    adresse->SetHerstellerSubCode(u"002"_s);
    adresse->SetLand(u"CH"_s);
    adresse->SetGueltigAb(date);
    EXPECT_TRUE(TRm2Files::ZipFileName(*adresse, 61002, QString()).startsWith(u"MGO-002-"_s));
    EXPECT_TRUE(TRm2Files::ZipFileName(*adresse, 61002, QString()).endsWith(u"-CH-20240307-61002.zip"_s));
}

TEST(Rm2Files, AlternativePricesReplaceThePricesOfTheMembersTheyHave)
{
    testsupport::TempDir dir;
    const QString main = dir.file(u"main.zip"_s);
    const QString alt = dir.file(u"alt.zip"_s);
    WriteZip(main, {{u"Head.dat"_s, Head(u"10"_s, u"20"_s)},
                    {u"LensPrice.Dat"_s, "main lens\r\n"},
                    {u"OptionsPrice.Dat"_s, "main option\r\n"}});
    WriteZip(alt, {{u"Head.dat"_s, Head(u"40"_s, u"00"_s) + "manufacturer-code             XYZ\r\n"},
                   {u"LensPrice.Dat"_s, "alt lens\r\n"}});
    TRm2Files files = LoadMembers(main);
    {
        TZipFile zip;
        zip.Open(alt, TZipMode::zmRead);
        files.LoadRm2StringsFromAltPreisZip(zip);
    }
    TRm2DataHead head;
    head.LoadFromStrings(files.HeadDat);
    EXPECT_EQ(head.Preisfeldtyp[0], pftBonusEk);
    EXPECT_EQ(head.Preisfeldtyp[1], pftNichtGefuellt);
    EXPECT_EQ(head.HerstellerCode, u"ABC"_s);  // only the price-field types are taken
    EXPECT_EQ(files.LensPriceDat.ToQStringList(), QStringList({u"alt lens"_s}));
    // The alternative file has no coating prices: the main ones stay.
    EXPECT_EQ(files.OptionsPriceDat.ToQStringList(), QStringList({u"main option"_s}));

    TRm2Files empty;
    TZipFile zip;
    zip.Open(alt, TZipMode::zmRead);
    EXPECT_THROW(empty.LoadRm2StringsFromAltPreisZip(zip), EkvException);
}

TEST(Rm2Files, MissingDamagedOrTruncatedFilesLeaveTheModelAsItWas)
{
    testsupport::TempDir dir;
    const QString good = SmallContainer(dir, u"good.zip"_s);

    Tvyn6Dataobject root;
    const QByteArray before = OpenModel(root);

    TStringList errors;
    EXPECT_FALSE(TRm2Files::LoadRm2ZIPToDataobject(root, dir.file(u"none.zip"_s), &errors));
    EXPECT_EQ(errors.Text(), u"Datei nicht gefunden: "_s + dir.file(u"none.zip"_s) + u"\r\n"_s);
    errors.Clear();
    EXPECT_FALSE(TRm2Files::LoadRm2ZIPAltPriceToDataobject(root, good, dir.file(u"alt.zip"_s), &errors));
    EXPECT_EQ(errors.Count(), 1);

    const QByteArray bytes = testsupport::readAll(good);
    const QString truncated = dir.file(u"truncated.zip"_s);
    testsupport::writeAll(truncated, bytes.left(bytes.size() / 2));
    const QString garbage = dir.file(u"garbage.zip"_s);
    testsupport::writeAll(garbage, QByteArray("PK\x03\x04 not really a zip archive"));
    for (const QString& bad : {truncated, garbage}) {
        try {
            TRm2Files::LoadRm2ZIPToDataobject(root, bad, &errors);
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const EInOutError& e) {
            EXPECT_TRUE(e.Message().contains(QFileInfo(bad).fileName())) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(root.XmlBytes(), before);
}

TEST(Rm2Files, ADamagedMemberFailsTheLoadWhenItIsReached)
{
    // The members are unpacked as the read reaches them: a member that
    // can't be unpacked fails the whole load late in the read, with the model
    // and the error list as they were (the lines reported before it are
    // taken back), as when it is found before the read.
    testsupport::TempDir dir;
    const QString good = SmallContainer(dir, u"good.zip"_s);
    QByteArray goodBytes = testsupport::readAll(good);
    {
        // A malformed line read before the damaged members.
        TZipFile zip;
        zip.Open(good, TZipMode::zmReadWrite);
        zip.Add(zip.Read(zip.IndexOf(u"LensType.Dat"_s)) + "   \r\n", u"LensType.Dat"_s);
        zip.Close();
        goodBytes = testsupport::readAll(good);
    }

    Tvyn6Dataobject root;
    const QByteArray before = OpenModel(root);
    for (const char* member : {"Pricelistchanges.Dat", "OptionsPrice.Dat", "LensPrice.Dat"}) {
        const QString bad = dir.file(u"bad.zip"_s);
        testsupport::writeAll(bad, WithDamagedMember(goodBytes, member));
        TStringList errors;
        errors.Add(u"earlier"_s);
        try {
            TRm2Files::LoadRm2ZIPToDataobject(root, bad, &errors);
            ADD_FAILURE() << "no error for " << member;
        } catch (const EInOutError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(member))) << e.Message().toStdString();
        }
        EXPECT_EQ(errors.Text(), u"earlier\r\n"_s) << member;
        EXPECT_EQ(root.XmlBytes(), before) << member;
    }
    // The undamaged archive reports the malformed line and loads.
    TStringList errors;
    EXPECT_TRUE(TRm2Files::LoadRm2ZIPToDataobject(root, good, &errors));
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors[0].startsWith(u"LensType.Dat"_s)) << errors.Text().toStdString();
}

TEST(Rm2Files, LoadingWithAlternativePricesTakesThePriceMembersTheAlternativeHas)
{
    testsupport::TempDir dir;
    const QString main = SmallContainer(dir, u"main.zip"_s);
    QByteArray head;
    {
        TZipFile zip;
        zip.Open(main, TZipMode::zmRead);
        head = zip.Read(zip.IndexOf(u"Head.dat"_s));
    }
    // No lens prices at all, and no coating prices (the main ones stay).
    const QString alt = dir.file(u"alt.zip"_s);
    WriteZip(alt, {{u"Head.dat"_s, head}, {u"LensPrice.Dat"_s, QByteArray()}});

    const auto counts = [](const Tvyn6Dataobject& aRoot) {
        int lensPrices = 0;
        int coatingPrices = 0;
        for (int i = 0; i < aRoot.Glasliste()->Count(); ++i)
            lensPrices += aRoot.Glasliste()->Items(i)->GlasPreisListe()->Count();
        for (int i = 0; i < aRoot.Beschichtungsliste()->Count(); ++i)
            coatingPrices += aRoot.Beschichtungsliste()->Items(i)->BeschichtungsPreisListe()->Count();
        return std::pair(lensPrices, coatingPrices);
    };
    Tvyn6Dataobject plain;
    Tvyn6Dataobject merged;
    TStringList errors;
    ASSERT_TRUE(TRm2Files::LoadRm2ZIPToDataobject(plain, main, &errors));
    ASSERT_TRUE(TRm2Files::LoadRm2ZIPAltPriceToDataobject(merged, main, alt, &errors));
    EXPECT_EQ(errors.Count(), 0) << errors.Text().toStdString();
    EXPECT_GT(counts(plain).first, 0);
    EXPECT_GT(counts(plain).second, 0);
    EXPECT_EQ(counts(merged), std::pair(0, counts(plain).second));
    EXPECT_EQ(merged.Glasliste()->Count(), plain.Glasliste()->Count());
}

// Main coating prices kept under an alternative head keep the price-field
// types the main head gave their columns; a column the main head left
// unused makes no rows, whatever type the alternative head gives it.
TEST(Rm2Files, KeptMainCoatingPricesKeepTheTypesOfTheMainHead)
{
    testsupport::TempDir dir;
    const QString main = dir.file(u"main.zip"_s);
    // The main head: list purchase (10) and recommended sale (20) prices.
    Rm2ZipMemberFolder(QStringLiteral(LPL_FIXTURE_DIR) + u"/rm2/handmade"_s, main,
                       QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    // The alternative head: list purchase prices and, in the column the main
    // file leaves empty, bonus purchase prices (40); no coating prices.
    const QString alt = dir.file(u"alt.zip"_s);
    WriteZip(alt, {{u"Head.dat"_s, Head(u"10"_s, u"00"_s) + "pricefield-03                 40\r\n"},
                   {u"LensPrice.Dat"_s, QByteArray()}});

    // The coating price rows of the types as their coating, the type, the
    // key and the price.
    const auto rows = [](const Tvyn6Dataobject& aRoot, const QList<Tvyn6PreisFeldTyp>& aTypes) {
        QStringList rows;
        const Tvyn6DataPreisbezeichnungsliste* designations = aRoot.Preisbezeichnungsliste();
        for (int i = 0; i < aRoot.Beschichtungsliste()->Count(); ++i) {
            const Tvyn6DataBeschichtung* coating = aRoot.Beschichtungsliste()->Items(i);
            const Tvyn6DataBeschichtungspreisListe* prices = coating->BeschichtungsPreisListe();
            for (int j = 0; j < prices->Count(); ++j) {
                const Tvyn6DataBeschichtungspreis* row = prices->Items(j);
                const Tvyn6PreisFeldTyp typ = designations->PreisbezeichnungPreisFeldtypById(row->PreisBezeichnungsID());
                if (aTypes.contains(typ))
                    rows.append(coating->GetEDVCode(1) + u' ' + PriceFieldTypeName(typ) + u' '
                                + row->Rm2PreisRm2Prop().DictString() + u' '
                                + QString::number(row->StoredPrice(), 'f', 2));
            }
        }
        rows.sort();
        return rows;
    };
    Tvyn6Dataobject plain;
    Tvyn6Dataobject merged;
    TStringList errors;
    ASSERT_TRUE(TRm2Files::LoadRm2ZIPToDataobject(plain, main, &errors));
    ASSERT_TRUE(TRm2Files::LoadRm2ZIPAltPriceToDataobject(merged, main, alt, &errors));
    const QStringList expected = rows(plain, {pftListenEk, pftEmpfVk});
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(rows(merged, {pftListenEk, pftEmpfVk}).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // The special-price rows of a coating (ET0001 with the lens GK1600) are
    // among them.
    EXPECT_TRUE(expected.filter(u"GK1600"_s).size() >= 2) << expected.join(u'\n').toStdString();
    // No coating has a row of a bonus price, neither one read from the file
    // nor one that the reorganisation of special prices would make for a
    // designation the coating has no prices in.
    EXPECT_EQ(rows(merged, {pftBonusEk}).join(u'\n').toStdString(), "");
    // The recommended sale prices have a designation of their own; the
    // alternative head's columns keep theirs.
    QList<Tvyn6PreisFeldTyp> types;
    for (int i = 0; i < merged.Preisbezeichnungsliste()->Count(); ++i)
        types.append(merged.Preisbezeichnungsliste()->Items(i)->Preisfeldtyp());
    EXPECT_EQ(types, QList<Tvyn6PreisFeldTyp>({pftListenEk, pftBonusEk, pftEmpfVk}));
}

TEST(Rm2Files, AFailedSaveLeavesAnExistingArchiveUntouched)
{
    testsupport::TempDir dir;
    const QString zip = dir.file(u"export.zip"_s);
    WriteZip(zip, {{u"Head.dat"_s, Head(u"10"_s, u"20"_s)}});
    const QByteArray before = testsupport::readAll(zip);
    Tvyn6Dataobject root;
    Tvyn6DataAdresse* adresse = root.Adressliste()->AddAdresse();
    // The writer refuses a code it would have to cut.
    root.CodeSubstGlasList()->AddCodeSubstGlas()->GlasEdvCodeAlt = u"SIEBEN7"_s;
    const auto options = TRm2Files::TSaveOptionsRec::Create(adresse, false, 1, No1, 1, 2, 0, 0, 0, u"test"_s,
                                                            QString(), false, false, rm2_6_10_3);
    EXPECT_THROW(TRm2Files::SaveDataobjectToRm2ZIP(root, options, zip), Exception);
    EXPECT_EQ(testsupport::readAll(zip), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({u"export.zip"_s}));
}

TEST(Rm2Files, ASavedArchiveHasAllSeventeenMembers)
{
    testsupport::TempDir dir;
    const QString zip = dir.file(u"export.zip"_s);
    Tvyn6Dataobject root;
    Tvyn6DataAdresse* adresse = root.Adressliste()->AddAdresse();
    adresse->SetHerstellerCode(u"ABC"_s);
    const auto options = TRm2Files::TSaveOptionsRec::Create(adresse, false, 1, No1, 0, 0, 0, 0, 0, u"test"_s,
                                                            QString(), false, false, rm2_6_10_2);
    ASSERT_TRUE(TRm2Files::SaveDataobjectToRm2ZIP(root, options, zip));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({u"export.zip"_s}));  // no temporary left
    const TRm2Files files = LoadMembers(zip);
    TZipFile archive;
    archive.Open(zip, TZipMode::zmRead);
    EXPECT_EQ(archive.FileCount(), TRm2MemberCount);
    EXPECT_EQ(files.OrderOptionsNamesDat.Count(), 141);  // every field type, also without names
    TRm2DataHead head;
    head.LoadFromStrings(files.HeadDat);
    EXPECT_EQ(head.Version, u"6.10.2"_s);
    EXPECT_EQ(head.HerstellerCode, u"ABC"_s);
}
