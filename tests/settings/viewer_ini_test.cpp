/*
 * Tests the general behaviour of TVyn6ViewerIni: paths under the data directory, defaults with no
 * file, how stored texts are parsed for each kind of value, the exact bytes written, window
 * positions, the start test, password hashes, and how write failures are reported and batched.
 * Writes go to the file at once unless a WriteBatch is open. A failed write is counted and kept as
 * LastWriteError. It reaches the report callback once, and again only after a write has succeeded;
 * a callback set after a failure receives the pending report at once.
 */
#include "settings/viewer_ini.h"

#include "base/password_cipher.h"
#include "support/test_support.h"
#include "support/write_limit.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;
using testsupport::writeAll;

namespace {

class ViewerIni : public testing::Test {
protected:
    TempDir FDir;
    // Declared after FDir so the directory exists when ini is built from its path.
    TVyn6ViewerIni ini{FDir.path()};

    QString File() const { return ini.vyn6ViewerIniFile(); }
    // Replaces the settings file with raw bytes, so a test controls exactly what is read.
    void Store(const QByteArray& aText) { writeAll(File(), aText); }
};

} // namespace

TEST_F(ViewerIni, FileAndFolderNames)
{
    // The file name is fixed, and a trailing slash on the directory makes no difference.
    EXPECT_EQ(File(), FDir.path() + "/Vyn6Viewer.Ini");
    EXPECT_EQ(ini.vyn6Rm2AltFile(), FDir.path() + "/Vyn6ViewerAltRm2.Dat");
    EXPECT_EQ(ini.XfdfDir(), FDir.path() + "/xfdf");
    TVyn6ViewerIni trailing(FDir.path() + "/");
    EXPECT_EQ(trailing.vyn6ViewerIniFile(), File());

    // Folders are made only when asked, and never for a missing data directory.
    EXPECT_EQ(ini.TempDir(false), FDir.path() + "/tmp");
    EXPECT_FALSE(QFileInfo::exists(FDir.path() + "/tmp"));
    EXPECT_EQ(ini.TempDir(true), FDir.path() + "/tmp");
    EXPECT_TRUE(QFileInfo(FDir.path() + "/tmp").isDir());
    EXPECT_EQ(ini.FormelBakDir(true), FDir.path() + "/formelbackup");
    EXPECT_TRUE(QFileInfo(FDir.path() + "/formelbackup").isDir());
    // Only the folders asked for with true are created.
    EXPECT_FALSE(QFileInfo::exists(ini.XfdfDir()));

    TVyn6ViewerIni missing(FDir.path() + "/gone");
    // The path is still returned, but the parent directory is not created.
    EXPECT_EQ(missing.TempDir(true), FDir.path() + "/gone/tmp");
    EXPECT_FALSE(QFileInfo::exists(FDir.path() + "/gone"));
}

TEST_F(ViewerIni, NoFileGivesTheDefaultsAndReadsWriteNothing)
{
    EXPECT_EQ(ini.GetVorgabe_Preistyp(), dpKalkVK);
    EXPECT_EQ(ini.GetVorgabe_Scale(), 1.0);
    EXPECT_EQ(ini.GetVorgabe_EvynVariante(), 1);
    EXPECT_TRUE(ini.GetVorgabe_UebersichtIstStartseite());
    EXPECT_TRUE(ini.GetVorgabe_FirstStartNeueCalcVersion());
    EXPECT_FALSE(ini.GetVorgabe_KeinAutoUpdate());
    EXPECT_FALSE(ini.GetVorgabe_HkkbParameterAusblenden());
    EXPECT_FALSE(ini.GetVorgabe_StartTest());
    EXPECT_FALSE(ini.HasVorgabe_PasswortKonfig());
    // With no password stored, the empty text matches.
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches(""));
    EXPECT_EQ(ini.GetVorgabe_Schieben(), 0);
    EXPECT_EQ(ini.GetDruck_AbstandLinksSeite2(), 0.0);
    EXPECT_EQ(ini.GetPreislistenSeitenRegisterbreite(), 0);
    EXPECT_EQ(ini.GetUvpHinweisButtonauswahl(), QString());
    EXPECT_EQ(ini.GetVorgabe_LastKVGDateYmdhn(), QString());
    ini.SetIsWolkrathATPreisliste(true);
    // The edition flag changes this default to true without writing the file.
    EXPECT_TRUE(ini.GetVorgabe_HkkbParameterAusblenden());
    EXPECT_FALSE(QFileInfo::exists(File()));
}

TEST_F(ViewerIni, StoredTextsReadByTheirKind)
{
    struct Case {
        const char* stored;
        double scale;
        Tvyn6DesiPreis preistyp;
        bool boolean;
        bool firstStart;
        double drucken;
    };
    // "Scale", "Preistyp", "LowMem", "FirstStartNeueCalcVersion" and
    // "AbstandOben" all stored as the same text.
    const Case cases[] = {
        {"0", 1.0, dpKalkVK, false, true, 0},     {"-5", 1.0, dpKalkVK, false, true, -5},
        {"150", 1.5, dpKalkVK, true, false, 150}, {"1", 0.01, dpEK, true, false, 1},
        {"2", 0.02, dpEkBonus, true, false, 2},   {"5", 0.05, dpVkInklVers, true, false, 5},
        {"12", 0.12, dpVk115, true, false, 12},   {"22", 0.22, dpKalkVK115, true, false, 22},
        {"7", 0.07, dpKalkVK, true, false, 7},    {"-1", 1.0, dpKalkVK, false, true, -1},
        {"abc", 1.0, dpKalkVK, false, true, 0},   {"true", 1.0, dpKalkVK, false, true, 0},
        {"2,5", 1.0, dpKalkVK, false, true, 2.5}, {"1.234,5", 1.0, dpKalkVK, false, true, 0},
    };
    // Scale is stored as a percentage, so 150 gives 1.5, and zero, negative or unparsable text
    // gives 1.0. Preistyp maps known codes and gives dpKalkVK for anything else, such as 7. LowMem
    // is true only for a positive integer, and FirstStartNeueCalcVersion is its opposite.
    // AbstandOben accepts a decimal comma, so 2,5 gives 2.5, but not a thousands point.
    for (const Case& c : cases) {
        const QByteArray v(c.stored);
        Store("[Vorgabe]\r\nScale=" + v + "\r\nPreistyp=" + v + "\r\nLowMem=" + v
              + "\r\nFirstStartNeueCalcVersion=" + v + "\r\n[Druck]\r\nAbstandOben=" + v + "\r\n");
        SCOPED_TRACE(c.stored);
        EXPECT_DOUBLE_EQ(ini.GetVorgabe_Scale(), c.scale);
        EXPECT_EQ(ini.GetVorgabe_Preistyp(), c.preistyp);
        EXPECT_EQ(ini.GetVorgabe_LowMem(), c.boolean);
        EXPECT_EQ(ini.GetVorgabe_FirstStartNeueCalcVersion(), c.firstStart);
        EXPECT_DOUBLE_EQ(ini.GetDruck_AbstandOben(), c.drucken);
    }
    // Blanks around a float, and a value of 300 characters read back whole.
    const QByteArray longText(300, 'x');
    Store("[Druck]\r\nSkalierung=  2.5 \r\n[Diverse]\r\nUvpHinweisButtonauswahl=" + longText
          + "\r\n[Vorgabe]\r\nUebersichtIstStartseite=\r\nEvynVariante=0\r\n");
    // Blanks around the number are ignored.
    EXPECT_DOUBLE_EQ(ini.GetDruck_Skalierung(), 2.5);
    EXPECT_EQ(ini.GetUvpHinweisButtonauswahl().size(), 300);
    // An empty value reads as the default true, and EvynVariante 0 reads as 1.
    EXPECT_TRUE(ini.GetVorgabe_UebersichtIstStartseite());
    EXPECT_EQ(ini.GetVorgabe_EvynVariante(), 1);
}

TEST_F(ViewerIni, WritesStoreTheEncodingsAndTouchOnlyTheirKey)
{
    Store("[Vorgabe]\r\nSprache=2\r\n");
    ini.SetVorgabe_Scale(0.125); // 12.5 goes to the even neighbour
    ini.SetVorgabe_Preistyp(dpVkInklVers);
    ini.SetVorgabe_FirstStartNeueCalcVersion(true);
    ini.SetVorgabe_KeinAutoUpdate(true);
    ini.SetDruck_Skalierung(2.5);
    ini.SetDruck_AbstandOben(100);
    ini.SetVorgabe_Scale(1.375); // 137.5 -> 138
    // New keys are appended to their section in write order after the existing Sprache, and
    // FirstStartNeueCalcVersion true is stored as 0, the opposite of the other flags.
    EXPECT_EQ(readAll(File()), QByteArray("[Vorgabe]\r\nSprache=2\r\nScale=138\r\nPreistyp=5\r\n"
                                          "FirstStartNeueCalcVersion=0\r\nKeinAutoUpdate=1\r\n"
                                          "[Druck]\r\nSkalierung=2.5\r\nAbstandOben=100\r\n"));
    ini.SetVorgabe_Scale(0.125);
    // Rewritten in place, with the same rounding as the comment above.
    EXPECT_TRUE(readAll(File()).contains("Scale=12\r\n"));

    // Every price kind goes through its code and back, seen by a fresh object.
    for (Tvyn6DesiPreis p : {dpEK, dpEkBonus, dpVk, dpVkInklVers, dpVk90, dpVk105, dpVk115,
                             dpKalkVK, dpKalkVK90, dpKalkVK105, dpKalkVK115}) {
        ini.SetVorgabe_Preistyp(p);
        // A fresh object proves each code was written to disk and decoded back to the same kind.
        EXPECT_EQ(TVyn6ViewerIni(FDir.path()).GetVorgabe_Preistyp(), p);
    }
    EXPECT_EQ(Vyn6DesiPreisToIniCode(dpKalkVK90), "20");
    EXPECT_EQ(Vyn6DesiPreisToIniCode(dpVk90), "10");
}

TEST_F(ViewerIni, HkkbParameterIsReadOnlyInTheWolkrathAtEdition)
{
    // The stored value is honoured only while the AT edition flag is set. With the other edition
    // flag instead, the getter gives false whatever the file holds.
    Store("[Vorgabe]\r\nHkkbParameterAusblenden=0\r\n");
    ini.SetIsWolkrathATPreisliste(true);
    EXPECT_FALSE(ini.GetVorgabe_HkkbParameterAusblenden());
    Store("[Vorgabe]\r\nHkkbParameterAusblenden=1\r\n");
    EXPECT_TRUE(ini.GetVorgabe_HkkbParameterAusblenden());
    ini.SetIsWolkrathATPreisliste(false);
    ini.SetIsWolkrathPreisliste(true);
    EXPECT_FALSE(ini.GetVorgabe_HkkbParameterAusblenden());
}

TEST_F(ViewerIni, WindowPositions)
{
    const QRect current(10, 10, 640, 480);
    const QSize screen(1920, 1080);
    struct Case {
        const char* stored;
        QRect expected;
    };
    // An empty or non-numeric text gives the origin with the current size, and a zero width or
    // height keeps the current one. A position far off screen is pulled in: 5000 becomes 1890, 30
    // short of the 1920 width, and 3000 becomes 1050. Negative positions are kept, and a missing
    // height is taken from the current rectangle.
    const Case cases[] = {
        {"", QRect(0, 0, 640, 480)},
        {"100/50/0/0", QRect(100, 50, 640, 480)},
        {"5000/3000/800/600", QRect(1890, 1050, 800, 600)},
        {"-20/-5/800", QRect(-20, -5, 800, 480)},
        {"a/b/c/d", QRect(0, 0, 640, 480)},
    };
    for (const Case& c : cases) {
        Store("[Fenster]\r\nHauptfenster=" + QByteArray(c.stored) + "\r\n");
        EXPECT_EQ(ini.LoadWindowPos("Hauptfenster", current, screen), c.expected) << c.stored;
    }
    ini.SaveWindowPos("Hauptfenster", QRect(12, 8, 1280, 960));
    // Saved as x, y, width and height joined by slashes.
    EXPECT_EQ(ini.ReadText("Fenster", "Hauptfenster"), "12/8/1280/960");
    EXPECT_EQ(TVyn6ViewerIni(FDir.path()).LoadWindowPos("Hauptfenster", current, screen),
              QRect(12, 8, 1280, 960));
}

TEST_F(ViewerIni, StartTestAndPrintDefaults)
{
    // The first call sets StartTest and leaves LowMem false.
    ini.CheckLowMem();
    EXPECT_TRUE(ini.GetVorgabe_StartTest());
    EXPECT_FALSE(ini.GetVorgabe_LowMem());
    ini.CheckLowMem(); // the previous start never finished
    // A second call finds StartTest still set and so sets LowMem.
    EXPECT_TRUE(ini.GetVorgabe_LowMem());

    // Fills the Druck section with its defaults only while Layout is absent.
    ini.InitializeDruckSection();
    EXPECT_EQ(ini.ReadText("Druck", "Layout"), "0");
    EXPECT_EQ(ini.GetDruck_AbstandLinksSeite2(), 15.0);
    EXPECT_EQ(ini.GetDruck_Skalierung(), 100.0);
    ini.SetDruck_AbstandLinksSeite2(7);
    ini.InitializeDruckSection(); // "Layout" is set: nothing happens
    EXPECT_EQ(ini.GetDruck_AbstandLinksSeite2(), 7.0);
}

TEST_F(ViewerIni, PasswordsAreStoredAsHashesAndChecked)
{
    // Sets the iteration count used for new hashes.
    ini.SetPasswordIterations(1000);
    ini.SetVorgabe_PasswortKonfig("Geheim");
    const QString stored = ini.ReadText("Vorgabe", "PasswortKonfig");
    EXPECT_TRUE(IsHashedSettingsPassword(stored));
    // The stored text is a hash and does not contain the password in any case.
    EXPECT_FALSE(stored.contains("Geheim", Qt::CaseInsensitive));
    TVyn6ViewerIni fresh(FDir.path());
    EXPECT_TRUE(fresh.HasVorgabe_PasswortKonfig());
    // Checks ignore case: geheim matches the hash of Geheim.
    EXPECT_TRUE(fresh.Vorgabe_PasswortKonfigMatches("geheim"));
    EXPECT_FALSE(fresh.Vorgabe_PasswortKonfigMatches("Geheim1"));
    EXPECT_FALSE(fresh.Vorgabe_PasswortKonfigMatches(""));
    EXPECT_FALSE(fresh.HasVorgabe_PasswortKalkulation());

    ini.SetVorgabe_PasswortKonfig("");
    EXPECT_EQ(ini.ReadText("Vorgabe", "PasswortKonfig", "<none>"), "");
    EXPECT_FALSE(ini.HasVorgabe_PasswortKonfig());

    // A value of an earlier version, enciphered with its passphrase.
    ini.WriteText("Vorgabe", "PasswortKalkulation", EncryptSettingsPassword("Alt", "abcd"));
    // Enciphered values need the passphrase; without it nothing matches.
    EXPECT_FALSE(ini.Vorgabe_PasswortKalkulationMatches("Alt"));
    ini.SetLegacyPasswordPassphrase("abcd");
    EXPECT_TRUE(ini.Vorgabe_PasswortKalkulationMatches("alt"));
    EXPECT_FALSE(ini.Vorgabe_PasswortKalkulationMatches("neu"));
}

TEST_F(ViewerIni, AWriteRefusedBeforeTheWindowIsReportedWhenTheWindowSetsItsReport)
{
    // Start-up writes before the main window can show anything: the
    // failure waits and is shown once, when the window sets its report.
    TempDir other;
    // The data directory sits under a path that does not exist, so these writes fail before any
    // report is set.
    ini.SetDataDir(other.path() + "/gone");
    ini.SetVorgabe_StartTest(true);
    ini.SetVorgabe_Sprache(1);
    QStringList reports;
    ini.SetWriteErrorReport([&](const QString& aMessage) { reports.append(aMessage); });
    // Setting the report delivers the pending failure at once.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("Vyn6Viewer.Ini")) << reports[0].toStdString();
    ini.SetVorgabe_Sprache(2);
    // Further failures are not reported again while no write has succeeded.
    EXPECT_EQ(reports.size(), 1);
    // A write that worked in between leaves nothing to report.
    TVyn6ViewerIni later(other.path() + "/gone");
    later.SetVorgabe_Sprache(1);
    later.SetDataDir(FDir.path());
    // This write succeeds and clears the pending failure, so the report set next receives nothing.
    later.SetVorgabe_Sprache(1);
    QStringList none;
    later.SetWriteErrorReport([&](const QString& aMessage) { none.append(aMessage); });
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(ViewerIni, RefusedWritesAreReportedOnceAndLoseNothing)
{
    QStringList reports;
    ini.SetWriteErrorReport([&](const QString& aMessage) { reports.append(aMessage); });
    ini.SetVorgabe_Sprache(2);
    const QByteArray before = readAll(File());

    // The data directory vanished: nothing can be written.
    TempDir other;
    const QString gone = other.path() + "/gone";
    ini.SetDataDir(gone);
    ini.SetVorgabe_Sprache(1);
    ini.SetOptiker_Name("Brillen Huber");
    ini.SaveFavoritenId({"12"});
    // Three refused writes give one report, but each one is counted.
    EXPECT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("Vyn6Viewer.Ini")) << reports[0].toStdString();
    EXPECT_FALSE(ini.LastWriteError().isEmpty());
    EXPECT_EQ(ini.WriteFailures(), 3);

    // A folder in the place of the settings file: reported again after a
    // successful write in between; the old file is untouched.
    ini.SetDataDir(FDir.path());
    ini.SetVorgabe_Schieben(1);
    // A successful write clears LastWriteError and allows the next failure to be reported.
    EXPECT_TRUE(ini.LastWriteError().isEmpty());
    const QByteArray good = readAll(File());
    ini.SetDataDir(other.path());
    // A directory named like the settings file makes writes fail in another way.
    ASSERT_TRUE(QDir(other.path()).mkdir("Vyn6Viewer.Ini"));
    ini.SetVorgabe_Sprache(1);
    ini.SetVorgabe_Sprache(0);
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(ini.GetVorgabe_Sprache(), 0); // nothing readable there: the default
    EXPECT_EQ(readAll(FDir.path() + "/Vyn6Viewer.Ini"), good);
    // The good file only grew; the bytes from before the failures are kept.
    EXPECT_TRUE(good.startsWith(before));
}

// A full disk: switching the price kind back and forth writes the kind the
// file still holds every other time. Such a write saves nothing and is no
// sign that writing works again: the failure is shown once.
TEST_F(ViewerIni, AFullDiskIsReportedOnceAlsoBetweenUnchangedWrites)
{
    ini.SetVorgabe_Preistyp(dpEK);
    const QByteArray before = readAll(File());
    QStringList reports;
    ini.SetWriteErrorReport([&](const QString& aMessage) { reports.append(aMessage); });
    {
        // The write limit holds only for this block and must be in effect for the test to mean
        // anything.
        testsupport::WriteLimit disk(0);
        ASSERT_TRUE(disk.active());
        // Three of the five calls set a kind the file does not hold; the two dpEK calls match the
        // file and add no failure, so the count is 3.
        for (const Tvyn6DesiPreis kind : {dpVk, dpEK, dpVk, dpEK, dpKalkVK})
            ini.SetVorgabe_Preistyp(kind);
    }
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(ini.WriteFailures(), 3);
    EXPECT_FALSE(ini.LastWriteError().isEmpty());
    // No byte of the file changed.
    EXPECT_EQ(readAll(File()), before);
}

TEST_F(ViewerIni, WriteBatchSavesOnceAtItsEndAndReadsSeeItsValues)
{
    ini.SetVorgabe_Sprache(2);
    const QByteArray before = readAll(File());
    // The cache-check build saves the batch on each read to compare it with
    // the file, so the file changes before the batch ends there.
    const bool readsSave = TVyn6ViewerIni::WriteBatch::ReadsSave();
    {
        // Batches nest, and only the end of the outermost one saves.
        TVyn6ViewerIni::WriteBatch batch(ini);
        {
            TVyn6ViewerIni::WriteBatch inner(ini);
            ini.SetVorgabe_Sprache(1);
            ini.SetVorgabe_Preistyp(dpEK);
        }
        ini.SetVorgabe_Sprache(0);
        EXPECT_EQ(readAll(File()), before); // the inner end saves nothing
        EXPECT_EQ(ini.GetVorgabe_Sprache(), 0);
        // Reads inside the batch see the pending values, with section and key matched without
        // regard to case.
        EXPECT_EQ(ini.ReadText("vorgabe", "SPRACHE"), "0");
        EXPECT_EQ(ini.GetVorgabe_Preistyp(), dpEK);
        ini.InitializeDruckSection(); // one save of several values joins the batch
        EXPECT_EQ(ini.ReadText("Druck", "Layout"), "0");
        // Only when reads do not save is the file still unchanged here.
        if (!readsSave) {
            EXPECT_EQ(readAll(File()), before);
        }
    }
    TVyn6ViewerIni fresh(FDir.path());
    EXPECT_EQ(fresh.GetVorgabe_Sprache(), 0);
    EXPECT_EQ(fresh.GetVorgabe_Preistyp(), dpEK);
    EXPECT_EQ(fresh.GetDruck_Skalierung(), 100.0);

    // Operations on whole sections see the file with the collected values.
    {
        TVyn6ViewerIni::WriteBatch batch(ini);
        ini.SetVorgabe_Schieben(3);
        ini.EraseSection("Druck");
        // The section erase saves the pending values first, so a separate object already sees
        // Schieben inside the batch.
        EXPECT_EQ(fresh.GetVorgabe_Schieben(), 3);
        EXPECT_TRUE(fresh.ReadText("Druck", "Layout").isEmpty());
    }

    // A value the file cannot take is reported when the batch ends; the
    // others are written.
    QStringList reports;
    ini.SetWriteErrorReport([&](const QString& aMessage) { reports.append(aMessage); });
    {
        TVyn6ViewerIni::WriteBatch batch(ini);
        // The key containing '=' is refused, but that is reported only when the batch ends.
        ini.WriteText("Vorgabe", "bad=key", "1");
        ini.SetVorgabe_Sprache(2);
        EXPECT_TRUE(reports.isEmpty());
    }
    EXPECT_EQ(reports.size(), 1);
    // The valid value in the same batch still reached the file.
    EXPECT_EQ(fresh.GetVorgabe_Sprache(), 2);
}
