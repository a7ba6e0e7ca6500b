/*
 * Tests the calculation settings of TVyn6ViewerIni against a real ini file in a temporary
 * directory that each test gets fresh. It covers the key names each setter writes, the defaults
 * read with no file, round trips through a second object, the numbered EDV lists, the rejection of
 * codes that would break the ini layout, whole-section saves of special-calculation lines and the
 * KalkGrundlage repair. The fixture reads keys back through IniSectionKeys rather than the class's
 * own getters, so each check sees what actually reached the file.
 */
#include "settings/viewer_ini.h"

#include "base/exceptions.h"
#include "platform/ini_file.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;
using testsupport::writeAll;

namespace {

class CalcSettings : public testing::Test {
protected:
    // Declared before ini because members are initialised in declaration order, so FDir.path() is
    // ready when ini is built from it.
    TempDir FDir;
    TVyn6ViewerIni ini{FDir.path()};

    QString File() const { return ini.vyn6ViewerIniFile(); }
    // Returns the section's key names in file order, with the values dropped; callers compare
    // against exact lists or take last(), so the order matters.
    QStringList Keys(const QString& aSection) const
    {
        QStringList keys;
        for (const auto& [k, v] : IniSectionKeys(File(), aSection))
            keys.append(k);
        return keys;
    }
};

// Builds aCount codes from aFirst + i, zero-padded to five digits; Codes(3, 10) gives C00010,
// C00011 and C00012.
QStringList Codes(int aCount, int aFirst = 0)
{
    QStringList codes;
    for (int i = 0; i < aCount; ++i)
        codes.append(QString("C%1").arg(aFirst + i, 5, 10, QChar('0')));
    return codes;
}

} // namespace

TEST_F(CalcSettings, KeyNames)
{
    struct Case {
        std::function<void(TVyn6ViewerIni&)> write;
        const char* section;
        const char* key;
    };
    // Each case writes one value into an empty file and expects its section to hold exactly that
    // key. For the plain CalcE setters the bool adds F2. For the Sonderkalk setters the first bool
    // adds B and the second adds F2, so Wert1 with true, true gives BF2WERT1_000123.
    const Case cases[] = {
        {[](TVyn6ViewerIni& i) { i.SetCalcE_WertEinst1(false, 1); }, "CalcE", "WertEinst"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_WertEinst1(true, 1); }, "CalcE", "F2WertEinst"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_WertEinst2(true, 1); }, "CalcE", "F2WertEinst2"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_ProzentKonstOption2(false, 1); }, "CalcE",
         "ProzentKonstOption2"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_PreisschwelleMehrstFormel2(1); }, "CalcE",
         "PRSWMEHRST"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_Sonderkalk_KalkGrundlage("000123", false, 1); },
         "CalcESonderkalk", "KALGR_000123"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_Sonderkalk_KalkGrundlage("000123", true, 1); },
         "CalcESonderkalk", "BKALGR_000123"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_Sonderkalk_Wert1("000123", true, true, 1); },
         "CalcESonderkalk", "BF2WERT1_000123"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_Sonderkalk_PlusMinus2("000123", false, false, 1); },
         "CalcESonderkalk", "PLMI2_000123"},
        {[](TVyn6ViewerIni& i) { i.SetCalcE_Sonderkalk_Formelname("ABC", true, "x"); },
         "CalcESonderkalk", "BFNAME_ABC"},
        {[](TVyn6ViewerIni& i) { i.SetCalcCh_ZeitMfMontageLevel2(1); }, "CalcCh",
         "ZeitMfMontageLevel2"},
        {[](TVyn6ViewerIni& i) { i.SetGlasPreisKalkHeaderSize({1}); }, "ListHeader", "Glas"},
        {[](TVyn6ViewerIni& i) { i.SetListAlleGlaeserWidth(1); }, "ListAlleGlaeser", "Width"},
    };
    for (const Case& c : cases) {
        // Removing the file makes Keys show only what this one setter wrote, with nothing left
        // over from the previous case.
        QFile::remove(File());
        c.write(ini);
        // Streaming the key name identifies the failing case in the output.
        EXPECT_EQ(Keys(c.section), QStringList({c.key})) << c.key;
    }
    // The lens and the coating of one code are apart.
    ini.SetCalcE_Sonderkalk_KalkGrundlage("000123", false, 2);
    // The same code with the flag false and then true lands under KALGR_ and BKALGR_, so the
    // second write does not overwrite the first.
    ini.SetCalcE_Sonderkalk_KalkGrundlage("000123", true, 3);
    EXPECT_EQ(ini.GetCalcE_Sonderkalk_KalkGrundlage("000123", false), 2);
    EXPECT_EQ(ini.GetCalcE_Sonderkalk_KalkGrundlage("000123", true), 3);
}

// Nothing is written in this test, so every getter falls back to its default, and the last check
// shows that reads never create the file.
TEST_F(CalcSettings, DefaultsWithoutAFile)
{
    EXPECT_EQ(ini.GetCalcE_KalkGrundlage(), 1);
    EXPECT_EQ(ini.GetCalcE_PreisschwelleEinstFormel2(), 9999.0);
    EXPECT_EQ(ini.GetCalcE_PreisschwelleMehrstFormel2(), 9999.0);
    EXPECT_EQ(ini.GetCalcE_PreisschwelleOptionFormel2(), 9999.0);
    EXPECT_EQ(ini.GetCalcE_Sonderkalk_PreisschwelleFormel2("000123", true), 9999.0);
    // A code with no entry reads -1, unlike the plain KalkGrundlage default of 1.
    EXPECT_EQ(ini.GetCalcE_Sonderkalk_KalkGrundlage("000123", false), -1);
    EXPECT_EQ(ini.GetCalcE_Sonderkalk_Wert2("000123", false, true), 0.0);
    EXPECT_EQ(ini.GetCalcCh_PskLevel1(), 0.0);
    EXPECT_EQ(ini.GetGlasPreisKalkHeaderSize(), QList<int>({0}));
    EXPECT_EQ(ini.GetListOptionsIniHeaderData(), QString());
    QStringList codes{"x"};
    // Loading clears the output list first, so the seeded "x" is gone even though there is no
    // file.
    ini.LoadAktionsGlaeserEdvCodes(codes);
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(File()));
}

TEST_F(CalcSettings, ValuesWrittenByOneObjectAreReadByAFreshOne)
{
    ini.SetCalcCh_Bonus(2.5);
    ini.SetCalcCh_ZeitSvBeratungLevel1(12);
    ini.SetCalcE_WertOption1(true, -0.75);
    ini.SetCalcE_Sonderkalk_PreisschwelleFormel2("123456", false, 150);
    ini.SetGlasPreisKalkHeaderSize({120, 80, 80});
    ini.SetListGlaeserIniHeaderData("0,100;1,50");
    // A second object on the same directory sees the values only if they were written to disk, not
    // merely held in ini.
    TVyn6ViewerIni fresh(FDir.path());
    EXPECT_EQ(fresh.GetCalcCh_Bonus(), 2.5);
    EXPECT_EQ(fresh.GetCalcCh_ZeitSvBeratungLevel1(), 12);
    EXPECT_EQ(fresh.GetCalcE_WertOption1(true), -0.75);
    // Only the true variant was set. The false one keeps its default 0, so the two are separate
    // keys.
    EXPECT_EQ(fresh.GetCalcE_WertOption1(false), 0.0);
    EXPECT_EQ(fresh.GetCalcE_Sonderkalk_PreisschwelleFormel2("123456", false), 150.0);
    EXPECT_EQ(fresh.GetGlasPreisKalkHeaderSize(), QList<int>({120, 80, 80}));
    // The header sizes are stored as one text with the numbers joined by slashes.
    EXPECT_EQ(fresh.ReadText("ListHeader", "Glas"), "120/80/80");
    EXPECT_EQ(fresh.GetListGlaeserIniHeaderData(), "0,100;1,50");
}

TEST_F(CalcSettings, NumberedListsKeepEveryEntry)
{
    using Load = void (TVyn6ViewerIni::*)(QStringList&) const;
    using Save = void (TVyn6ViewerIni::*)(const QStringList&);
    // Both lists behave the same way, so each one runs through the same steps through member
    // pointers, and SCOPED_TRACE names the list that fails.
    const std::tuple<const char*, Load, Save> lists[] = {
        {"CalcChAktionEdv", &TVyn6ViewerIni::LoadAktionsGlaeserEdvCodes,
         &TVyn6ViewerIni::SaveAktionsGlaeserEdvCodes},
        {"CalcEAbwKalkGlasEdv", &TVyn6ViewerIni::LoadGlaeserAbwKalkEdvCodes,
         &TVyn6ViewerIni::SaveGlaeserAbwKalkEdvCodes},
    };
    for (const auto& [section, load, save] : lists) {
        SCOPED_TRACE(section);
        QStringList back;
        // Three after five: exactly EDV000 to EDV002 are left.
        (ini.*save)(Codes(5));
        (ini.*save)(Codes(3, 10));
        // A save drops all old entries rather than overwriting only the first ones: after five
        // entries and then three, EDV003 and EDV004 are gone.
        EXPECT_EQ(Keys(section), QStringList({"EDV000", "EDV001", "EDV002"}));
        (ini.*load)(back);
        EXPECT_EQ(back, Codes(3, 10));

        // 600 entries (more than 501) come back whole, also past 999.
        (ini.*save)(Codes(600));
        (ini.*load)(back);
        EXPECT_EQ(back, Codes(600));
        // Numbers have at least three digits and widen when needed, so entry 1000 is written as
        // EDV1000 and is still read back.
        EXPECT_EQ(Keys(section).last(), "EDV599");
        (ini.*save)(Codes(1001));
        (ini.*load)(back);
        EXPECT_EQ(back, Codes(1001));
        EXPECT_EQ(Keys(section).last(), "EDV1000");

        // A gap (EDV001 empty) and keys written out of order by hand.
        writeAll(File(), "[Other]\r\nA=1\r\n[" + QByteArray(section)
                             + "]\r\nEDV002=c\r\nEDV000=a\r\nEDV001=\r\nEDV003=d\r\n"
                               "EDV12=no\r\nEDVx01=no\r\n");
        (ini.*load)(back);
        // Loading goes by key number, not by file order, skips the empty EDV001 without stopping,
        // and ignores EDV12 and EDVx01, which match no generated key name.
        EXPECT_EQ(back, QStringList({"a", "c", "d"}));

        // Saving replaces the section where it is and keeps the rest.
        (ini.*save)({"a", "c"});
        // The rewritten section stays in place after [Other], which is left untouched, and only
        // the two new entries remain.
        EXPECT_EQ(readAll(File()),
                  "[Other]\r\nA=1\r\n[" + QByteArray(section) + "]\r\nEDV000=a\r\nEDV001=c\r\n");
        (ini.*save)({});
        (ini.*load)(back);
        // An empty save leaves nothing to load.
        EXPECT_TRUE(back.isEmpty());
    }
}

TEST_F(CalcSettings, OutsideCodesCannotWriteIntoOtherKeys)
{
    writeAll(File(), "[CalcE]\r\nBonus=3\r\n");
    const QByteArray before = readAll(File());
    // Each bad code holds a line break, '=', '[' or ']', which could forge a key or a section
    // header if written. Every setter and the line builder must throw instead.
    for (const QString& bad : {QString("12\r\n[CalcE]\r\nBonus"), QString("A=B"), QString("x]"),
                               QString("[x"), QString("a\nb")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(ini.SetCalcE_Sonderkalk_KalkGrundlage(bad, false, 1), EkvException);
        EXPECT_THROW(ini.SetCalcE_Sonderkalk_Wert1(bad, true, true, 1), EkvException);
        QStringList lines{"KEEP=1"};
        EXPECT_THROW(TVyn6ViewerIni::CalcE_Sonderkalk_WriteValuesToStrings(
                         bad, false, lines, 1, 2, "f", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                     EkvException);
        // The builder throws before appending anything, so the caller's list is unchanged.
        EXPECT_EQ(lines, QStringList({"KEEP=1"}));
        // Getters do not throw for such codes; they find no key and return the default -1.
        EXPECT_EQ(ini.GetCalcE_Sonderkalk_KalkGrundlage(bad, false), -1);
    }
    // The exception message quotes the rejected code.
    try {
        ini.SetCalcE_Sonderkalk_KalkGrundlage("A=B", false, 1);
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains("\"A=B\"")) << e.Message().toStdString();
    }
    // Whole lines and list entries are checked too.
    EXPECT_THROW(ini.CalcE_Sonderkalk_WriteValuesToStringsSave({"KALGR_1=1", "[CalcE]"}),
                 EkvException);
    // A whole line without '=' is refused as well.
    EXPECT_THROW(ini.CalcE_Sonderkalk_WriteValuesToStringsSave({"no key"}), EkvException);
    EXPECT_THROW(ini.SaveAktionsGlaeserEdvCodes({"ok", "bad\r\n[CalcE]"}), EkvException);
    // None of the rejected calls wrote anything: the file is byte for byte as it was before.
    EXPECT_EQ(readAll(File()), before);
}

TEST_F(CalcSettings, SpecialCalculationLinesAndTheirSave)
{
    QStringList lines;
    // Builds fifteen lines for one code, all with the B prefix, in a fixed order: KALGR, PRSWE and
    // FNAME, then PLMI, PRKO and WERT for 1 and 2, then the same six with F2.
    TVyn6ViewerIni::CalcE_Sonderkalk_WriteValuesToStrings(
        "000123", true, lines, 2, 150.5, "Formel A", 1, 2, 3.5, 4, 5, 6, 7, 8, 9.25, 10, 11, 12);
    EXPECT_EQ(lines,
              QStringList({"BKALGR_000123=2", "BPRSWE_000123=150.5", "BFNAME_000123=Formel A",
                           "BPLMI1_000123=1", "BPRKO1_000123=2", "BWERT1_000123=3.5",
                           "BPLMI2_000123=4", "BPRKO2_000123=5", "BWERT2_000123=6",
                           "BF2PLMI1_000123=7", "BF2PRKO1_000123=8", "BF2WERT1_000123=9.25",
                           "BF2PLMI2_000123=10", "BF2PRKO2_000123=11", "BF2WERT2_000123=12"}));

    // The existing special section holds a stale key and sits before [CalcE].
    writeAll(File(), "[CalcESonderkalk]\r\nKALGR_OLD=1\r\n[CalcE]\r\nBonus=3\r\n");
    ini.CalcE_Sonderkalk_WriteValuesToStringsSave(lines);
    // The save removes the old section and appends a new one at the end of the file, which is why
    // the order of the sections has flipped.
    EXPECT_EQ(IniSectionNames(File()), QStringList({"CalcE", "CalcESonderkalk"}));
    EXPECT_EQ(Keys("CalcESonderkalk").size(), 15);
    // The stale KALGR_OLD did not survive the replacement.
    EXPECT_EQ(ini.GetCalcE_Sonderkalk_KalkGrundlage("OLD", false), -1);
    EXPECT_EQ(ini.GetCalcE_Sonderkalk_Wert1("000123", true, true), 9.25);
    EXPECT_EQ(ini.GetCalcE_Sonderkalk_Formelname("000123", true), "Formel A");
    // Keys in other sections are kept.
    EXPECT_EQ(ini.GetCalcE_Bonus(), 3.0);

    // An empty save still leaves an empty section header at the end of the file; only EraseSection
    // removes the header.
    ini.CalcE_Sonderkalk_WriteValuesToStringsSave({});
    EXPECT_TRUE(readAll(File()).endsWith("[CalcESonderkalk]\r\n"));
    EXPECT_TRUE(Keys("CalcESonderkalk").isEmpty());
    ini.CalcE_Sonderkalk_EraseSection();
    EXPECT_EQ(IniSectionNames(File()), QStringList({"CalcE"}));
}

TEST_F(CalcSettings, KalkGrundlageRepairOnlyForAnAllZeroSection)
{
    writeAll(File(), "[CalcE]\r\nKalkGrundlage=0\r\nF2WertEinst=5\r\n");
    // F2WertEinst does not count against the repair: with it set to 5, KalkGrundlage 0 still
    // becomes 1.
    ini.CalcE_KalkGrundlageKorrektur();
    EXPECT_EQ(ini.GetCalcE_KalkGrundlage(), 1);

    // Any one of these keys with a value blocks the repair, and KalkGrundlage stays 0.
    for (const char* set : {"WertOption2=0.5", "PlusMinusMehrst=1", "Runden=2"}) {
        writeAll(File(), "[CalcE]\r\nKalkGrundlage=0\r\n" + QByteArray(set) + "\r\n");
        ini.CalcE_KalkGrundlageKorrektur();
        EXPECT_EQ(ini.GetCalcE_KalkGrundlage(), 0) << set;
    }
    // A nonzero KalkGrundlage is never changed.
    writeAll(File(), "[CalcE]\r\nKalkGrundlage=3\r\n");
    ini.CalcE_KalkGrundlageKorrektur();
    EXPECT_EQ(ini.GetCalcE_KalkGrundlage(), 3);
}
