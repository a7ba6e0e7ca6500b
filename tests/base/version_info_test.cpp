/*
 * Checks how version texts become comparable numbers and how the running program's version comes
 * from the build. It also checks how a version block that opens with a marker byte sequence is
 * found in any file, including a copy of this program. A TVersionInfo is then taken through its
 * whole use: it starts on the running program and is pointed at another file. It then fills linked
 * Qt controls, forgets a destroyed control, is closed, and fails on a cut-off block.
 */
#include "base/version_info.h"
#include "base/exceptions.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

namespace {

// Builds the marker at run time from two literals, so no single literal in this program holds the
// whole byte sequence.
QByteArray Marker()
{
    QByteArray m("\x02LPLVER");
    m += "INFO\x02";
    return m;
}

TEST(VersionInfo, VersionTextToNumber)
{
    struct Case {
        const char* text;
        qint64 value;
    } cases[] = {
        {"", 0},
        {"6.10", 6 * 10000000000LL + 10 * 10000000LL},
        {"1.2.3.4", 10000000000LL + 20000000LL + 30000LL + 4},
        {"1.x.3", 10000000000LL + 30000LL},
        // Beyond the range of 32-bit intermediate products.
        {"6.300.999.9999", 6 * 10000000000LL + 300 * 10000000LL + 999 * 10000LL + 9999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionTextToNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    // Components compare as numbers, not as text: 6.9 gives 9*10^7 and 6.10 gives 10*10^7 in the
    // second place.
    EXPECT_LT(VersionTextToNumber("6.9.6"), VersionTextToNumber("6.10.1"));
    // The largest lower components still stay below the next major version: 6*10^10 +
    // 9,999,999,999 = 69,999,999,999 < 70,000,000,000.
    EXPECT_LT(VersionTextToNumber("6.999.999.9999"), VersionTextToNumber("7"));
}

TEST(VersionInfo, ProgramVersionFromBuild)
{
    const QString v = ProgramVersionText();
    // Three dots mean four components; LPL_VERSION_TEXT only has to be the start of the text.
    EXPECT_EQ(v.count(QLatin1Char('.')), 3);
    EXPECT_TRUE(v.startsWith(QStringLiteral(LPL_VERSION_TEXT)));
    EXPECT_EQ(ProgramVersionNumber(), VersionTextToNumber(v));
}

TEST(VersionInfo, FileVersionTextReadsTheBlockOfProgramFiles)
{
    testsupport::TempDir dir;
    // A copy of a program file is read without running it.
    const QString copy = dir.file("copy-of-program");
    // The test executable is copied and then scanned as a plain file, so its own block must be
    // found by searching the bytes.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    EXPECT_EQ(FileVersionText(copy), ProgramVersionText());

    // A block straddling the read chunks and a version with fewer components.
    QByteArray bytes(1 << 20, 'x');
    // Chopping 5 bytes puts the start of the marker at offset 2^20 - 5, just before the 1 MiB
    // mark.
    bytes.chop(5);
    bytes += Marker() + "FileVersion=7.1\x02\x03" + QByteArray(100, '\0');
    testsupport::writeAll(dir.file("other"), bytes);
    // A FileVersion with two components is padded with zeros to four.
    EXPECT_EQ(FileVersionText(dir.file("other")), QStringLiteral("7.1.0.0"));

    testsupport::writeAll(dir.file("plain.txt"), "no version here");
    // A file without a block and a file that does not exist both give an empty text rather than an
    // error.
    EXPECT_EQ(FileVersionText(dir.file("plain.txt")), QString());
    EXPECT_EQ(FileVersionText(dir.file("missing")), QString());
}

TEST(VersionInfo, ComponentAndKeys)
{
    testsupport::TempDir dir;
    testsupport::writeAll(dir.file("f"), Marker() + "FileVersion=1.2.3.4\x02ProductName=Demo\x02\x03");
    TVersionInfo info;
    // A default-constructed TVersionInfo reads the running program.
    EXPECT_TRUE(info.HasVersionInfo()); // the running program
    EXPECT_EQ(info.GetKey("FileVersion"), ProgramVersionText());

    QLabel label;
    // The label is linked before SetFileName and still ends up with the new file's version, so
    // loading a file refreshes the controls already linked.
    info.SetLinkedControl(static_cast<int>(VersionKey::FileVersion), &label);
    info.SetFileName(dir.file("f"));
    EXPECT_EQ(info.FileName(), dir.file("f"));
    // FileVersion(n) keeps the first n components of the dotted text.
    EXPECT_EQ(info.FileVersion(2), QStringLiteral("1.2"));
    EXPECT_EQ(info.FileVersion(4), QStringLiteral("1.2.3.4"));
    // Index 7 reads the same value as the ProductName key. Key lookups ignore case, and a key that
    // is absent gives an empty text.
    EXPECT_EQ(info.GetByIndex(7), QStringLiteral("Demo"));
    EXPECT_EQ(info.GetKey("productname"), QStringLiteral("Demo"));
    EXPECT_EQ(info.GetKey("CompanyName"), QString());
    EXPECT_EQ(label.text(), QStringLiteral("1.2.3.4"));
    // A control without "text" gets the "title", a window its window title.
    QGroupBox box;
    QWidget window;
    // Linking a control while data is loaded fills it at once.
    info.SetLinkedControl(static_cast<int>(VersionKey::FileVersion), &box);
    info.SetLinkedControl(static_cast<int>(VersionKey::ProductName), &window);
    EXPECT_EQ(box.title(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Demo"));

    {
        QLabel gone;
        // The label is destroyed at the end of this block, and LinkedControl then gives nullptr
        // rather than the old address.
        info.SetLinkedControl(1, &gone);
    }
    EXPECT_EQ(info.LinkedControl(1), nullptr);

    // Close drops the data and the file name together.
    info.Close();
    EXPECT_FALSE(info.HasVersionInfo());
    EXPECT_EQ(info.GetKey("FileVersion"), QString());
    EXPECT_EQ(info.FileName(), QString());

    // This block stops right after the version text, without the closing bytes the earlier blocks
    // have. OpenFile then raises, where FileVersionText would return an empty text.
    testsupport::writeAll(dir.file("broken"), Marker() + "FileVersion=1.2");
    try {
        info.OpenFile(dir.file("broken"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot retrieve Version Information for ") + dir.file("broken"));
    }
}

} // namespace
