/*
 * Checks the built-in country table: rows 0 to 248, columns read through Cell, and rows found by
 * alpha-2 code. Alpha-2 lookups ignore case, give -1 for unknown codes, and raise for an index
 * outside the table. When the iso-codes JSON is installed, every alpha-2, alpha-3 and numeric code
 * is compared with it.
 */
#include "base/country_codes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

TEST(CountryCodes, RowsAndColumns)
{
    EXPECT_EQ(TkvCountryCodes::CountryName(0), "Afghanistan");
    EXPECT_EQ(TkvCountryCodes::CountryName(1), QString::fromUtf8("Åland Islands"));
    EXPECT_EQ(TkvCountryCodes::CountryName(248), "Zimbabwe");
    const int de = TkvCountryCodes::IndexOfAlpha2("DE");
    ASSERT_GE(de, 0);
    // Columns run name, alpha-2, alpha-3, numeric, subdivision code and region names; empty
    // strings mark columns that have no value for Germany.
    const QStringList germany{"Germany", "DE", "DEU", "276", "ISO 3166-2:DE", "Europe",
                              "Western Europe", "", "150", "155", ""};
    for (int c = 0; c < TkvCountryCodes::ColumnCount; ++c)
        EXPECT_EQ(TkvCountryCodes::Cell(de, TkvCountryCodes::TColumn(c)), germany[c]) << c;
    // Numeric codes are text with leading zeros, not numbers.
    EXPECT_EQ(TkvCountryCodes::Cell(0, TkvCountryCodes::colNumeric), "004");
    const int ga = TkvCountryCodes::IndexOfAlpha2("GA");
    EXPECT_EQ(TkvCountryCodes::Cell(ga, TkvCountryCodes::colIntermediateRegion), "Middle Africa");
    // Every name is distinct, so a name identifies one row.
    QSet<QString> names;
    for (int i = 0; i < TkvCountryCodes::CountryCount; ++i)
        names.insert(TkvCountryCodes::CountryName(i));
    EXPECT_EQ(names.size(), TkvCountryCodes::CountryCount);
    for (const char* name : {"Switzerland", "Macedonia (the former Yugoslav Republic of)", "Czechia",
                             "Eswatini", "Turkey",
                             "United Kingdom of Great Britain and Northern Ireland"})
        EXPECT_TRUE(names.contains(name)) << name;
}

TEST(CountryCodes, LookupsByAlpha2)
{
    EXPECT_EQ(TkvCountryCodes::CountryName(TkvCountryCodes::IndexOfAlpha2("de")), "Germany");
    EXPECT_EQ(TkvCountryCodes::IndexOfAlpha2("XK"), -1);
    EXPECT_EQ(TkvCountryCodes::IndexOfAlpha2(""), -1);
    EXPECT_EQ(TkvCountryCodes::CountryNameOfAlpha2("xk", "?"), "?");
    EXPECT_EQ(TkvCountryCodes::CountryNameOfAlpha2("at"), "Austria");

    TStringList names(QStringList{"stale"});
    int changes = 0;
    names.OnChange = [&](TStringList&) { ++changes; };
    // The target's old content goes and unknown codes are skipped, yet the list reports a single
    // change.
    TkvCountryCodes::CountryNamesOfAlpha2Codes(QStringList{"CH", "XK", "AT"}, names);
    EXPECT_EQ(names.ToQStringList(), QStringList({"Switzerland", "Austria"}));
    EXPECT_EQ(changes, 1);
    // The codes may come from the very list that receives the names.
    TStringList same(QStringList{"FR", "IT"});
    // The same list can supply the codes and receive the names.
    TkvCountryCodes::CountryNamesOfAlpha2Codes(same, same);
    EXPECT_EQ(same.ToQStringList(), QStringList({"France", "Italy"}));
}

TEST(CountryCodes, IndexOutsideTableRaises)
{
    try {
        // 249 is one past the last row; the message names the routine and the highest valid index.
        TkvCountryCodes::CountryName(249);
        FAIL();
    } catch (const EkvArgumentOutOfRangeException& e) {
        EXPECT_TRUE(e.Message().startsWith("TkvCountryCodes.CountryName"));
        EXPECT_TRUE(e.Message().contains("MaxValue:248"));
    }
    EXPECT_THROW(TkvCountryCodes::Alpha2(-1), EkvArgumentOutOfRangeException);
}

// The codes agree with the ISO 3166-1 data that Debian ships.
TEST(CountryCodes, CodesMatchIsoCodesPackage)
{
    // When the package file is missing, the test is skipped rather than failed.
    QFile file("/usr/share/iso-codes/json/iso_3166-1.json");
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "package iso-codes not installed";
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).object()["3166-1"].toArray();
    // Equal counts, every alpha-2 found and all of them distinct tie the two lists together one to
    // one.
    ASSERT_EQ(entries.size(), TkvCountryCodes::CountryCount);
    QSet<QString> seen;
    for (const QJsonValue& v : entries) {
        const QJsonObject o = v.toObject();
        const QString alpha2 = o["alpha_2"].toString();
        const int i = TkvCountryCodes::IndexOfAlpha2(alpha2);
        ASSERT_GE(i, 0) << alpha2.toStdString();
        EXPECT_EQ(TkvCountryCodes::Cell(i, TkvCountryCodes::colAlpha3), o["alpha_3"].toString());
        EXPECT_EQ(TkvCountryCodes::Cell(i, TkvCountryCodes::colNumeric), o["numeric"].toString());
        seen.insert(alpha2);
    }
    EXPECT_EQ(seen.size(), TkvCountryCodes::CountryCount);
}
