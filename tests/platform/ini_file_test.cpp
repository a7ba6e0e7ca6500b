#include "platform/ini_file.h"

#include "support/test_support.h"
#include "support/write_limit.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

using testsupport::readAll;
using testsupport::TempDir;
using testsupport::writeAll;

namespace {

const QByteArray kSample =
    "; leading comment\r\n"
    "orphan=before any section\r\n"
    "[Vorgabe]\r\n"
    "  Sprache = 2  \r\n"
    "Quoted=\"  a b  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    ";Commented=1\r\n"
    "Url=http://host/a;b=c\r\n"
    "sprache=second wins never\r\n"
    "[ Druck ]\n"
    "Rand=10\n"
    "[vorgabe]\r\n"
    "Late=only in the second section\r\n";

} // namespace

TEST(IniFile, ReadingRules)
{
    TempDir dir;
    const QString f = dir.file("a.ini");
    writeAll(f, kSample);
    const struct { const char* section; const char* key; const char* expected; } cases[] = {
        {"Vorgabe", "Sprache", "2"},               // trimmed
        {"VORGABE", "sprache", "2"},               // case and first match
        {"Vorgabe", "Quoted", "  a b  "},          // one pair of quotes removed
        {"Vorgabe", "Single", "x"},
        {"Vorgabe", "Half", "\"open"},             // unpaired quote stays
        {"Vorgabe", "Empty", ""},                  // present but empty: not the default
        {"Vorgabe", "Commented", "<def>"},         // comment line
        {"Vorgabe", ";Commented", "<def>"},
        {"Vorgabe", "Url", "http://host/a;b=c"},   // ";" inside a value is data
        {"Druck", "Rand", "10"},                   // LF line ends, blanks in brackets
        {"Vorgabe", "Late", "<def>"},              // only the first section counts
        {"", "orphan", "<def>"},                   // lines before any section
        {"Fehlt", "Sprache", "<def>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniReadValue(f, c.section, c.key, "<def>"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(IniReadValue(dir.file("missing.ini"), "A", "B", QString()), QString());
    EXPECT_EQ(IniSectionNames(f), QStringList({"Vorgabe", "Druck", "vorgabe"}));
    EXPECT_TRUE(IniSectionNames(dir.file("missing.ini")).isEmpty());
}

TEST(IniFile, WriteChangesOnlyItsLineAndIsSeenAtOnce)
{
    TempDir dir;
    const QString f = dir.file("a.ini");
    writeAll(f, kSample);

    ASSERT_TRUE(IniWriteValue(f, "vorgabe", "SPRACHE", "3"));
    EXPECT_EQ(IniReadValue(f, "Vorgabe", "Sprache", ""), "3");
    QByteArray expected = kSample;
    expected.replace("  Sprache = 2  \r\n", "SPRACHE=3\r\n");
    EXPECT_EQ(readAll(f), expected);

    // A new key goes behind the last line of its section, before the blanks.
    ASSERT_TRUE(IniWriteValue(f, "Druck", "Neu", "1"));
    expected.replace("Rand=10\n", "Rand=10\nNeu=1\r\n");
    EXPECT_EQ(readAll(f), expected);

    // A file changed behind our back is read again (no cache).
    writeAll(f, "[Vorgabe]\r\nSprache=9");
    EXPECT_EQ(IniReadValue(f, "Vorgabe", "Sprache", ""), "9");
    ASSERT_TRUE(IniWriteValue(f, "Vorgabe", "Sprache", "4"));
    EXPECT_EQ(readAll(f), QByteArray("[Vorgabe]\r\nSprache=4"));
    ASSERT_TRUE(IniWriteValue(f, "Vorgabe", "Weiter", "5"));
    ASSERT_TRUE(IniWriteValue(f, "Neu", "K", "v"));
    EXPECT_EQ(readAll(f), QByteArray("[Vorgabe]\r\nSprache=4\r\nWeiter=5\r\n[Neu]\r\nK=v\r\n"));
}

TEST(IniFile, NewFileIsWindows1252WithCrLfAndLongValuesReadBackWhole)
{
    TempDir dir;
    const QString f = dir.file("new.ini");
    ASSERT_TRUE(IniWriteValue(f, "Kunde", "Name", QString::fromUtf8("Müller € \xC4\x80")));
    EXPECT_EQ(readAll(f), QByteArray("[Kunde]\r\nName=M\xFCller \x80 ?\r\n"));

    // Values the reading rules would change are quoted and read back whole.
    const struct { const char* value; const char* line; } kept[] = {
        {" a ", "Wert=\" a \""},
        {"'x'", "Wert=\"'x'\""},
        {"\"q\"", "Wert=\"\"q\"\""},
        {"\"", "Wert=\""},
        {"x\t", "Wert=\"x\t\""},
        {"a \"b\"", "Wert=a \"b\""},
    };
    for (const auto& k : kept) {
        ASSERT_TRUE(IniWriteValue(f, "Quotes", "Wert", k.value)) << k.value;
        EXPECT_EQ(IniReadValue(f, "Quotes", "Wert", "<def>"), QString::fromUtf8(k.value));
        EXPECT_TRUE(readAll(f).contains(QByteArray(k.line) + "\r\n")) << k.value;
    }

    const QString longValue = QString(300, u'x') + QStringLiteral("END");
    ASSERT_TRUE(IniWriteValue(f, "Layout", "Spalten", longValue));
    EXPECT_EQ(IniReadValue(f, "Layout", "Spalten", ""), longValue);
}

TEST(IniFile, FailedWritesAreReportedAndLeaveTheFileAlone)
{
    TempDir dir;
    const QString f = dir.file("a.ini");
    writeAll(f, kSample);
    const struct { const char* section; const char* key; const char* value; } bad[] = {
        {"Vorgabe", "Sprache", "1\r\n[Injected]"},
        {"Vorgabe", "", "1"},
        {"Vorgabe", "a=b", "1"},
        {"Vor]gabe", "k", "1"},
        {"", "k", "1"},
    };
    for (const auto& b : bad) {
        QString error;
        EXPECT_FALSE(IniWriteValue(f, b.section, b.key, b.value, &error)) << b.key;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(readAll(f), kSample);

    QString error;
    EXPECT_FALSE(IniWriteValue(dir.file("no/such/folder.ini"), "A", "B", "C", &error));
    EXPECT_FALSE(error.isEmpty());
    // A name that exists but is no readable file is never overwritten.
    QDir(dir.path()).mkdir("sub.ini");
    EXPECT_FALSE(IniWriteValue(dir.file("sub.ini"), "A", "B", "C"));
    EXPECT_FALSE(IniEraseSection(dir.file("sub.ini"), "A"));
    EXPECT_EQ(IniReadValue(dir.file("sub.ini"), "A", "B", "def"), "def");
}

TEST(IniFile, AFullDiskKeepsTheFileAndIsReported)
{
    // Each change of the settings file on a disk that takes no more than
    // 100 bytes of a file: every one is refused with the reason, and the
    // file stays as it was, with no temporary file left beside it.
    TempDir dir;
    const QString f = dir.file("Vyn6Viewer.Ini");
    QByteArray before = kSample;
    for (int i = 0; before.size() < 700; ++i)
        before += "[Fenster" + QByteArray::number(i) + "]\r\nHauptfenster=10/20/800/600\r\n";
    writeAll(f, before);
    const std::function<bool(QString*)> changes[] = {
        [&](QString* e) { return IniWriteValue(f, "Vorgabe", "Sprache", "3", e); },
        [&](QString* e) { return IniWriteValues(f, {{"Druck", "Rand", "5"}, {"Neu", "A", "B"}}, e); },
        [&](QString* e) { return IniEraseSection(f, "Druck", e); },
        [&](QString* e) { return IniRewriteSections(f, {"Druck"}, "Neu", {"A=B"}, true, e); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        QString error;
        bool written = true;
        {
            testsupport::WriteLimit disk(100);
            ASSERT_TRUE(disk.active());
            written = changes[i](&error);
        }
        EXPECT_FALSE(written) << "change " << i;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readAll(f), before) << "change " << i;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Vyn6Viewer.Ini"}));
    // A value the file holds already, a section that is not there: nothing
    // to save, also on the full disk, and the caller is told that nothing
    // was saved (it is no sign that writing works).
    const std::function<bool(QString*, bool*)> unchanged[] = {
        [&](QString* e, bool* s) { return IniWriteValue(f, "Druck", "Rand", "10", e, s); },
        [&](QString* e, bool* s) { return IniWriteValues(f, {{"Vorgabe", "Empty", ""}}, e, s); },
        [&](QString* e, bool* s) { return IniEraseSection(f, "Fehlt", e, s); },
        [&](QString* e, bool* s) { return IniRewriteSections(f, {"Fehlt"}, QString(), {}, false, e, s); },
    };
    for (size_t i = 0; i < std::size(unchanged); ++i) {
        QString error;
        bool saved = true;
        bool written = false;
        {
            testsupport::WriteLimit disk(100);
            ASSERT_TRUE(disk.active());
            written = unchanged[i](&error, &saved);
        }
        EXPECT_TRUE(written) << "unchanged " << i;
        EXPECT_FALSE(saved) << "unchanged " << i;
        EXPECT_EQ(readAll(f), before) << "unchanged " << i;
    }
    // With room again the same write goes through.
    bool saved = false;
    EXPECT_TRUE(IniWriteValue(f, "Vorgabe", "Sprache", "3", nullptr, &saved));
    EXPECT_TRUE(saved);
    EXPECT_EQ(IniReadValue(f, "Vorgabe", "Sprache", QString()), "3");
}

TEST(IniFile, EraseSectionRemovesItsLinesOnly)
{
    TempDir dir;
    const QString f = dir.file("a.ini");
    writeAll(f, kSample);
    ASSERT_TRUE(IniEraseSection(f, "DRUCK"));
    QByteArray expected = kSample;
    expected.replace("[ Druck ]\nRand=10\n", "");
    EXPECT_EQ(readAll(f), expected);

    ASSERT_TRUE(IniEraseSection(f, "Fehlt"));
    EXPECT_EQ(readAll(f), expected);
    ASSERT_TRUE(IniEraseSection(dir.file("missing.ini"), "A"));
    EXPECT_FALSE(QFile::exists(dir.file("missing.ini")));
}

TEST(IniFile, NamesOutsideWindows1252AreFoundInTheirFileForm)
{
    // A Windows-1252 file holds "Łódź" as "?ód?": the name is looked up in
    // that form, so a second write changes the one line, never adds a copy.
    TempDir dir;
    const QString f = dir.file("a.ini");
    const QString section = QString::fromUtf8("Łódź");
    const QString key = QString::fromUtf8("Ωmega");
    ASSERT_TRUE(IniWriteValue(f, section, key, "1"));
    ASSERT_TRUE(IniWriteValue(f, section, key, "2"));
    ASSERT_TRUE(IniWriteValue(f, section, "Zwei", "3"));
    EXPECT_EQ(IniReadValue(f, section, key, "<def>"), "2");
    EXPECT_EQ(IniReadValue(f, section, "Zwei", "<def>"), "3");
    EXPECT_EQ(readAll(f), QByteArray("[?\xF3" "d?]\r\n?mega=2\r\nZwei=3\r\n"));
    ASSERT_TRUE(IniEraseSection(f, section));
    EXPECT_EQ(readAll(f), QByteArray());
}

TEST(IniFile, FilesWithAByteOrderMarkKeepTheirEncoding)
{
    TempDir dir;
    const QString name = QString::fromUtf8("Łódź");
    {
        // UTF-8 with its mark: the first section is found, the file stays UTF-8.
        const QString f = dir.file("utf8.ini");
        const QByteArray start = "\xEF\xBB\xBF[S]\r\nK=v\xC3\xA4\r\n";
        writeAll(f, start);
        EXPECT_EQ(IniReadValue(f, "S", "K", "<def>"), QString::fromUtf8("vä"));
        EXPECT_EQ(IniSectionNames(f), QStringList({"S"}));
        ASSERT_TRUE(IniWriteValue(f, "S", name, name));
        EXPECT_EQ(readAll(f), start + name.toUtf8() + "=" + name.toUtf8() + "\r\n");
        EXPECT_EQ(IniReadValue(f, "S", name, "<def>"), name);
        const QString bomKey = QChar(0xFEFF) + QStringLiteral("K");
        ASSERT_TRUE(IniWriteValue(f, "S", bomKey, "b"));
        EXPECT_EQ(IniReadValue(f, "S", bomKey, "<def>"), "b");
        EXPECT_EQ(IniSectionKeys(f, "S").last().first, bomKey);
    }
    {
        // UTF-16 little endian with its mark: read, and written back in it.
        const QString f = dir.file("utf16.ini");
        auto utf16 = [](const QString& aText) {
            return QByteArray(reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2);
        };
        const QByteArray start = "\xFF\xFE" + utf16(QStringLiteral("[S]\r\nK=v\r\n"));
        writeAll(f, start);
        EXPECT_EQ(IniReadValue(f, "S", "K", "<def>"), "v");
        ASSERT_TRUE(IniWriteValue(f, "S", "K", name));
        ASSERT_TRUE(IniWriteValue(f, name, "N", "1"));
        EXPECT_EQ(readAll(f), "\xFF\xFE" + utf16(QStringLiteral("[S]\r\nK=") + name
                                                  + QStringLiteral("\r\n[") + name
                                                  + QStringLiteral("]\r\nN=1\r\n")));
        EXPECT_EQ(IniReadValue(f, "S", "K", "<def>"), name);
        EXPECT_EQ(IniSectionNames(f), QStringList({"S", name}));
        ASSERT_TRUE(IniEraseSection(f, name));
        EXPECT_EQ(readAll(f), "\xFF\xFE" + utf16(QStringLiteral("[S]\r\nK=") + name
                                                  + QStringLiteral("\r\n")));

        // A name that starts with U+FEFF (not the file's mark) is found
        // under the name it is listed by.
        const QString bomKey = QChar(0xFEFF) + QStringLiteral("K");
        ASSERT_TRUE(IniWriteValue(f, "S", bomKey, "b"));
        EXPECT_EQ(IniReadValue(f, "S", bomKey, "<def>"), "b");
        EXPECT_EQ(IniSectionKeys(f, "S").last().first, bomKey);

        // A damaged file ending in half a unit: a write appends readable
        // lines in step with the rest, the stray byte is dropped.
        writeAll(f, "\xFF\xFE" + utf16(QStringLiteral("[S]\r\nK=v")) + "\xCA");
        ASSERT_TRUE(IniWriteValue(f, "T", "N", "1"));
        EXPECT_EQ(IniReadValue(f, "T", "N", "<def>"), "1");
        EXPECT_EQ(IniReadValue(f, "S", "K", "<def>"), "v");
        EXPECT_EQ(readAll(f), "\xFF\xFE" + utf16(QStringLiteral("[S]\r\nK=v\r\n[T]\r\nN=1\r\n")));
    }
}

TEST(IniFile, SectionKeysInFileOrder)
{
    TempDir dir;
    const QString f = dir.file("a.ini");
    writeAll(f, kSample);
    using Pairs = QList<std::pair<QString, QString>>;
    EXPECT_EQ(IniSectionKeys(f, "VORGABE"),
              Pairs({{"Sprache", "2"},
                     {"Quoted", "  a b  "},
                     {"Single", "x"},
                     {"Half", "\"open"},
                     {"Empty", ""},
                     {"Url", "http://host/a;b=c"},
                     {"sprache", "second wins never"}}));
    EXPECT_TRUE(IniSectionKeys(f, "Fehlt").isEmpty());
    EXPECT_TRUE(IniSectionKeys(dir.file("missing.ini"), "Vorgabe").isEmpty());
}

TEST(IniFile, RewriteSectionsInOneSave)
{
    TempDir dir;
    const QString f = dir.file("a.ini");
    const QByteArray start = "[A]\r\na=1\r\n[L]\r\nEDV000=x\r\nEDV001=y\r\n[B]\r\nb=2\r\n[l]\r\nEDV002=z";
    writeAll(f, start);

    // In place: the first "L" takes the new lines, the second one goes.
    ASSERT_TRUE(IniRewriteSections(f, {}, "l", {"EDV000=q"}, false));
    EXPECT_EQ(readAll(f), QByteArray("[A]\r\na=1\r\n[l]\r\nEDV000=q\r\n[B]\r\nb=2\r\n"));

    // At the end, with another section removed in the same save.
    ASSERT_TRUE(IniRewriteSections(f, {"a"}, "L", {"k=v", "m=w"}, true));
    EXPECT_EQ(readAll(f), QByteArray("[B]\r\nb=2\r\n[L]\r\nk=v\r\nm=w\r\n"));

    // An empty body leaves the bare header; a missing file is created.
    ASSERT_TRUE(IniRewriteSections(f, {}, "B", {}, true));
    EXPECT_EQ(readAll(f), QByteArray("[L]\r\nk=v\r\nm=w\r\n[B]\r\n"));
    ASSERT_TRUE(IniRewriteSections(dir.file("new.ini"), {}, "N", {"x=1"}, false));
    EXPECT_EQ(readAll(dir.file("new.ini")), QByteArray("[N]\r\nx=1\r\n"));

    // Lines that would break out of the section are refused; nothing changes.
    const QByteArray before = readAll(f);
    for (const QString& bad : {QString("x=1\r\n[Other]"), QString("  [Other]"), QString("a\nb=1")}) {
        QString error;
        EXPECT_FALSE(IniRewriteSections(f, {"L"}, "B", {bad}, false, &error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(IniRewriteSections(f, {}, "B]", {}, false));
    EXPECT_EQ(readAll(f), before);

    // A folder in the place of the file: an error, and nothing is lost.
    QDir(dir.path()).mkdir("isdir.ini");
    QString error;
    EXPECT_FALSE(IniRewriteSections(dir.file("isdir.ini"), {}, "S", {"a=1"}, false, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(IniFile, WriteValuesSavesSeveralValuesAtOnceOrNone)
{
    TempDir dir;
    const QString file = dir.file("several.ini");
    ASSERT_TRUE(IniWriteValue(file, "A", "Keep", "1"));
    QString error;
    // Values in order: a later one of the same key wins (in its spelling); a
    // new section goes to the end.
    EXPECT_TRUE(IniWriteValues(file,
                               {{"A", "Keep", "2"}, {"B", "New", " padded "}, {"a", "keep", "3"}},
                               &error));
    EXPECT_EQ(readAll(file), QByteArray("[A]\r\nkeep=3\r\n[B]\r\nNew=\" padded \"\r\n"));
    EXPECT_EQ(IniReadValue(file, "B", "New", "x"), " padded ");
    // One entry that cannot stand in the file: nothing is written.
    EXPECT_FALSE(IniWriteValues(file, {{"A", "Keep", "4"}, {"A", "bad=key", "5"}}, &error));
    EXPECT_EQ(error, QStringLiteral("invalid key"));
    EXPECT_EQ(IniReadValue(file, "A", "Keep", "x"), "3");
}
