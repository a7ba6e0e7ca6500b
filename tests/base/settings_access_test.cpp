/*
 * Exercises the INI helpers on files in a temporary directory: reads return the given default
 * until a write stores a value, failed writes or erases raise EInOutError, and section names come
 * back in file order.
 */
#include "base/settings_access.h"

#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::TempDir;
using testsupport::writeAll;

TEST(SettingsAccess, ReadWriteIniValueRoundTripAndDefaults)
{
    TempDir dir;
    const QString f = dir.file("Vyn6Viewer.Ini");
    // The third argument is the default a read returns, and the fourth is written only when the
    // last flag is true, so "ignored" is never stored.
    EXPECT_EQ(ReadWriteIniValue("Vorgabe", "Sprache", "", "ignored", f, false), "");
    EXPECT_EQ(ReadWriteIniValue("Vorgabe", "Sprache", "de", "", f, false), "de");
    EXPECT_EQ(ReadWriteIniValue("Vorgabe", "Sprache", "", "fr", f, true), "fr");
    EXPECT_EQ(ReadWriteIniValue("Vorgabe", "Sprache", "de", "", f, false), "fr");
    // A 300-character value checks that long values come back whole.
    const QString layout(300, u'L');
    ReadWriteIniValue("Liste", "Spalten", "", layout, f, true);
    EXPECT_EQ(ReadWriteIniValue("Liste", "Spalten", "", "", f, false), layout);
}

TEST(SettingsAccess, FailedWritesRaise)
{
    TempDir dir;
    QDir(dir.path()).mkdir("folder.ini");
    EXPECT_THROW(ReadWriteIniValue("A", "B", "", "C", dir.file("folder.ini"), true), EInOutError);
    EXPECT_THROW(ReadWriteIniValue("A", "B", "", "C", dir.file("no/dir.ini"), true), EInOutError);
    // A directory in the file's place makes erasing raise, while a missing file is not an error.
    EXPECT_THROW(EraseIniSection("A", dir.file("folder.ini")), EInOutError);
    EXPECT_NO_THROW(EraseIniSection("A", dir.file("missing.ini")));
}

TEST(SettingsAccess, EraseAndListSections)
{
    TempDir dir;
    const QString f = dir.file("a.ini");
    writeAll(f, "[Favoriten]\r\n1=a\r\n2=b\r\n[Vorgabe]\r\nX=1\r\n[Gruppe 1]\r\n");
    // Section names match without regard to case, so "favoriten" erases "[Favoriten]".
    EraseIniSection("favoriten", f);
    EXPECT_EQ(ReadWriteIniValue("Favoriten", "1", "none", "", f, false), "none");

    TStringList list;
    list.Add("stale");
    // The list is cleared before names are added, so "stale" is gone, and a missing file leaves it
    // empty.
    ReadIniSectionNames(f, list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "Vorgabe");
    EXPECT_EQ(list[1], "Gruppe 1");
    ReadIniSectionNames(dir.file("missing.ini"), list);
    EXPECT_EQ(list.Count(), 0);
}
