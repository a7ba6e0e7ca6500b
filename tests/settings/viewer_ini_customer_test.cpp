/*
 * Tests the customer and order settings of TVyn6ViewerIni on a temporary directory. It covers the
 * defaults and round trips of the Optiker section, the order date built from an injected clock,
 * the chapter text, the numbered Favoriten list, and named comparison groups kept one per numbered
 * section. Groups() gets names through GlasgruppenToStrings while Keys reads the file directly, so
 * the tests check both the class's view and the raw layout.
 */
#include "settings/viewer_ini.h"

#include "base/exceptions.h"
#include "platform/ini_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;
using testsupport::writeAll;

namespace {

class CustomerSettings : public testing::Test {
protected:
    // Declared before ini so the path exists when ini is initialised from it.
    TempDir FDir;
    TVyn6ViewerIni ini{FDir.path()};

    QString File() const { return ini.vyn6ViewerIniFile(); }
    QStringList Keys(const QString& aSection) const
    {
        QStringList keys;
        for (const auto& [k, v] : IniSectionKeys(File(), aSection))
            keys.append(k);
        return keys;
    }
    QStringList Groups() const
    {
        QStringList names;
        ini.GlasgruppenToStrings(names);
        return names;
    }
};

// One entry with fixed fields and aGlas in second place; Entries(n) names them G0 up to G(n-1), so
// lists of different lengths also differ in content.
TGlaeservergleichslisteBasisData Entry(const QString& aGlas)
{
    return {"ABC00DE", aGlas, "V1", "F1", "O1", "O2", "O3"};
}

TGlaeservergleichslisteBasisDataList Entries(int aCount)
{
    TGlaeservergleichslisteBasisDataList list;
    for (int i = 0; i < aCount; ++i)
        list.append(Entry(QString("G%1").arg(i)));
    return list;
}

} // namespace

TEST_F(CustomerSettings, CustomerDataAndOrderParameters)
{
    // With no file, each print count defaults to 1, and the flags and texts read as false, 0 or
    // empty.
    EXPECT_EQ(ini.GetBestellparameterTandrelAnzahlDerAusdrucke(), 1);
    EXPECT_EQ(ini.GetBestellparameterWolkrathAnzahlDerAusdrucke(), 1);
    EXPECT_EQ(ini.GetBestellparameterNuvikAnzahlDerAusdrucke(), 1);
    EXPECT_EQ(ini.GetBestellparameterSorbelAnzahlDerAusdrucke(), 1);
    EXPECT_EQ(ini.GetBestellparameterSorbelPDFBestellung(), 0);
    EXPECT_FALSE(ini.GetBestellparameterTandrelFtpAktiv());
    EXPECT_EQ(ini.GetOptiker_KdNr(), QString());

    ini.SetOptiker_Name("Optik Meier");
    ini.SetOptiker_Plz("80331");
    ini.SetOptiker_UstId("DE123");
    ini.SetBestellparameterWolkrathVersion("2025-1");
    ini.SetBestellparameterTandrelLayout("A4");
    ini.SetBestellparameterNuvikElvKontoinhaber("Meier");
    TVyn6ViewerIni fresh(FDir.path());
    EXPECT_EQ(fresh.GetOptiker_Name(), "Optik Meier");
    EXPECT_EQ(fresh.GetOptiker_Plz(), "80331");
    // All these setters write into the Optiker section in write order. Several keys are named
    // unlike their setters, such as PLZ and Preislistenversion.
    EXPECT_EQ(Keys("Optiker"),
              QStringList({"Name", "PLZ", "UstId", "Preislistenversion", "BestellparameterLayout",
                           "BestellparameterNuvikElvKontoinhaber"}));
}

TEST_F(CustomerSettings, OrderDateAndChapter)
{
    // A fixed clock makes the date text predictable.
    ini.SetClock([] { return QDateTime(QDate(2025, 2, 3), QTime(9, 5)); });
    ini.SetBestellparameterBestelldatumToStandardWert();
    EXPECT_EQ(ini.GetBestellparameterBestelldatum(), "03.02.2025 09:05");
    ini.SetIsNuvikPreisliste(true);
    ini.SetBestellparameterBestelldatumToStandardWert();
    // With the price-list flag set, the same clock gives a date only, separated by slashes.
    EXPECT_EQ(ini.GetBestellparameterBestelldatum(), "03/02/2025");

    struct Case {
        const char* stored;
        const char* text;
    };
    // A missing value, 0 or a non-number falls back to chapter 1. Known numbers give their text,
    // and values outside that set, here 6 and -1, give the not-defined text.
    const Case cases[] = {
        {nullptr, "1=Komplettes Preislisten-Set"},
        {"0", "1=Komplettes Preislisten-Set"},
        {"x", "1=Komplettes Preislisten-Set"},
        {"2", "2=Teilpreislistenset Wolkrath Marke"},
        {"4", "4=Teilpreislistenset Produktlinie 4"},
        {"6", "Kapitel nicht definiert"},
        {"-1", "Kapitel nicht definiert"},
    };
    for (const Case& c : cases) {
        // A null stored value writes an empty file, so the key is absent.
        writeAll(File(), c.stored ? "[Optiker]\r\nBestellparameterWolkrathKapitel="
                                        + QByteArray(c.stored) + "\r\n"
                                  : QByteArray());
        EXPECT_EQ(ini.BestellparameterWolkrathKapitelStr(), c.text) << (c.stored ? c.stored : "-");
    }
}

TEST_F(CustomerSettings, Favourites)
{
    ini.SaveFavoritenId({"17", "4", "230"});
    ini.SaveFavoritenId({"5", "6"});
    // The second save replaces the first one, so ID002 from the three-entry list is gone.
    EXPECT_EQ(Keys("Favoriten"), QStringList({"ID000", "ID001"}));
    QStringList back;
    // A fresh object reads from disk, not from ini's state.
    TVyn6ViewerIni(FDir.path()).LoadFavoritenId(back);
    EXPECT_EQ(back, QStringList({"5", "6"}));

    // At most 501 are read, up to the first gap.
    QStringList many;
    for (int i = 0; i < 600; ++i)
        many.append(QString::number(i + 1));
    ini.SaveFavoritenId(many);
    ini.LoadFavoritenId(back);
    EXPECT_EQ(back, many.mid(0, 501));
    writeAll(File(), "[Favoriten]\r\nID000=1\r\nID001=\r\nID002=3\r\n");
    ini.LoadFavoritenId(back);
    // Unlike the EDV lists, an empty value ends the read here, so ID002 is never reached.
    EXPECT_EQ(back, QStringList({"1"}));
}

TEST_F(CustomerSettings, ComparisonGroupScenario)
{
    const TGlaeservergleichslisteBasisDataList two = Entries(2), five = Entries(5);
    ini.SaveGlasgruppe("Kunde A", &two);
    ini.SaveGlasgruppe("Kunde B", &five);
    EXPECT_EQ(IniSectionNames(File()),
              QStringList({"GlasVergleichslistenGruppe0001", "GlasVergleichslistenGruppe0002"}));
    // Group names are matched without regard to case.
    EXPECT_EQ(ini.IniSectionFromGruppenName("kunde a"), "GlasVergleichslistenGruppe0001");
    EXPECT_EQ(Groups(), QStringList({"Kunde A", "Kunde B"}));

    ini.DeleteGlasgruppe("KUNDE A");
    const TGlaeservergleichslisteBasisDataList three = Entries(3);
    ini.SaveGlasgruppe("Kunde B", &three); // takes the smallest free number
    // Saving an existing group removes its old section and rewrites it, so group B moves from 0002
    // to the freed 0001.
    EXPECT_EQ(IniSectionNames(File()), QStringList({"GlasVergleichslistenGruppe0001"}));
    // The name key comes first, then one key per entry with three-digit numbers.
    EXPECT_EQ(Keys("GlasVergleichslistenGruppe0001"),
              QStringList({"Gruppenname", "Glas000", "Glas001", "Glas002"}));
    const TGlaeservergleichslisteBasisDataList one = Entries(1);
    ini.SaveGlasgruppe("Kunde C", &one);
    EXPECT_EQ(ini.IniSectionFromGruppenName("Kunde C"), "GlasVergleichslistenGruppe0002");
    ini.SaveGlasgruppe("kunde c", &three); // the same group in other letters
    // The stored name takes the spelling of the latest save.
    EXPECT_EQ(Groups(), QStringList({"Kunde B", "kunde c"}));

    // Seeded with seven entries, which shows that the load replaces the list rather than adding to
    // it.
    TGlaeservergleichslisteBasisDataList back = Entries(7);
    TVyn6ViewerIni(FDir.path()).LoadGlasgruppe("KUNDE B", &back);
    EXPECT_EQ(back, three);
    // Each entry is its seven fields joined by '|'.
    EXPECT_EQ(ini.ReadText("GlasVergleichslistenGruppe0001", "Glas001"),
              "ABC00DE|G1|V1|F1|O1|O2|O3");
    // An unknown group empties the list, and deleting one changes nothing.
    ini.LoadGlasgruppe("Kunde Z", &back);
    EXPECT_TRUE(back.isEmpty());
    ini.DeleteGlasgruppe("Kunde Z");
    EXPECT_EQ(Groups().size(), 2);

    EXPECT_THROW(ini.SaveGlasgruppe("Kunde D", nullptr), EkvArgumentNilException);
    ini.LoadGlasgruppe("Kunde B", nullptr); // nothing to fill, nothing raised
}

TEST_F(CustomerSettings, GroupsWrittenByHand)
{
    writeAll(File(),
             "[glasvergleichslistengruppe0007]\r\nGlas000=A|B|C\r\nGlas001=\r\nGlas002=X\r\n"
             "[GlasVergleichslisten]\r\nGruppenname=not a group\r\n");
    // The section name matches without regard to case, and a section with no Gruppenname counts as
    // a group with an empty name. GlasVergleichslisten without a number is not a group.
    EXPECT_EQ(Groups(), QStringList({""}));
    TGlaeservergleichslisteBasisDataList back;
    // The load stops at the empty Glas001, so Glas002 is not read.
    ini.LoadGlasgruppe("", &back);
    ASSERT_EQ(back.size(), 1);
    // The fields missing from the three-field text come back empty.
    const TGlaeservergleichslisteBasisData expected{"A", "B", "C", "", "", "", ""};
    EXPECT_EQ(back[0], expected);
    ini.DeleteGlasgruppe("");
    EXPECT_EQ(IniSectionNames(File()), QStringList({"GlasVergleichslisten"}));
}
