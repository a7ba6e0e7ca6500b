/*
 * Checks the exception helpers: the message layout of each raise and check function, the inclusive
 * index bounds, the nil, empty and class checks, and that I/O failures from string lists, text and
 * settings files, archives and the XML parser and writer all surface as EInOutError. messageOf
 * runs a callable and returns the message of the expected exception type. It records a failure
 * when nothing is thrown, and it lets other exception types pass through.
 */
#include "base/exceptions.h"

#include "base/settings_access.h"
#include "base/string_list.h"
#include "base/system_helpers.h"
#include "base/xml/xml_parser.h"
#include "base/zip_archive.h"
#include "support/test_support.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Polymorphic base with two unrelated subclasses, so the dynamic type seen through an Animal
// pointer can be checked at run time.
struct Animal {
    virtual ~Animal() = default;
};
struct Dog : Animal {};
struct Cat : Animal {};

template <class E, class F>
QString messageOf(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    ADD_FAILURE() << "no exception";
    return {};
}

TEST(Exceptions, RaiseKvExceptionLayout)
{
    // Layout: CRLF blank line, routine name, blank line, message, blank line.
    EXPECT_EQ(messageOf<EkvException>([] { RaiseKvException("R", "M"); }),
              QString("\r\n\r\nR\r\n\r\nM\r\n\r\n"));
    EXPECT_TRUE(messageOf<EkvException>([] { RaiseUnhandledCaseItem("R", 7); })
                    .contains(QString::fromUtf8("Case-Item nicht berücksichtigt -> 7")));
}

TEST(Exceptions, CheckIndexInRangeBoundsAndMessage)
{
    // Both bounds are inclusive: 0 and 5 pass for the range 0..5.
    EXPECT_NO_THROW(CheckIndexInRange(5, 0, 5, "R"));
    EXPECT_NO_THROW(CheckIndexInRange(0, 0, 5, "R"));
    for (int bad : {6, -1}) {
        const QString msg = messageOf<EkvArgumentOutOfRangeException>(
            [bad] { CheckIndexInRange(bad, 0, 5, "T.M"); });
        EXPECT_EQ(msg, QString("T.M -> Index out of Range \r\n\r\n Index:%1 MinValue:0 MaxValue:5")
                           .arg(bad));
    }
    // A minimum above the maximum leaves no valid index, so 3 raises too.
    EXPECT_THROW(CheckIndexInRange(3, 5, 1, "R"), EkvArgumentOutOfRangeException);
    EXPECT_EQ(messageOf<EArgumentOutOfRangeException>([] { RaiseIndexOutOfRange(9, "R", "aIdx"); }),
              QString("R -> Index out of Range \r\n\r\naIdx:9"));
}

TEST(Exceptions, ChecksOnNilEmptyAndClass)
{
    EXPECT_EQ(messageOf<EkvArgumentNilException>([] { CheckArgumentNotNil(nullptr, "R", "aObj"); }),
              QString("R\r\n\r\naObj = NIL"));
    // Only the truly empty string fails; blanks count as content.
    EXPECT_NO_THROW(CheckStringNotEmpty("R", "aName", "  "));
    EXPECT_THROW(CheckStringNotEmpty("R", "aName", ""), EkvException);

    const Animal* nil = nullptr;
    // The two flags decide what happens on nil: with the first false nil yields false, and with
    // the first true nil raises.
    EXPECT_FALSE((ObjectIsClass<Dog>(nil, "R", false, true)));
    EXPECT_THROW((ObjectIsClass<Dog>(nil, "R", true, false)), EkvException);
    Dog dog;
    Cat cat;
    const Animal* a = &dog;
    // A base-class test passes for a derived object, as does a test for its exact class.
    EXPECT_TRUE((ObjectIsClass<Animal>(a, "R", true, true)));
    EXPECT_TRUE((ObjectIsClass<Dog>(a, "R", true, true)));
    a = &cat;
    // A wrong class yields false without raising under these flags.
    EXPECT_FALSE((ObjectIsClass<Dog>(a, "R", true, false)));
    // The raising form names the class and the type it failed to be.
    const QString msg = messageOf<EkvException>([a] { CheckObjectIsClass<Dog>(a, "R"); });
    EXPECT_TRUE(msg.contains("Klasse ")) << msg.toStdString();
    EXPECT_TRUE(msg.contains(" nicht vom Type ")) << msg.toStdString();
}


TEST(Exceptions, IoFailuresOfEveryLayerCatchAsEInOutError)
{
    testsupport::TempDir dir;
    const QString missing = dir.file("missing.dat");
    const QString noFolder = dir.file("no/such/folder/x.dat");
    // Each case names the failure it tries to cause, for the message on a failed check.
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"string list from a missing file", [&] { TStringList().LoadFromFile(missing); }},
        {"string list into a missing folder", [&] { TStringList(QStringList{"x"}).SaveToFile(noFolder); }},
        {"string list into a closed stream", [] {
             // The buffer is never opened, so writing into it must fail.
             QBuffer closed;
             TStringList(QStringList{"x"}).SaveToStream(closed);
         }},
        {"text file into a missing folder", [&] { SaveTextToFile(noFolder, QStringLiteral("x")); }},
        {"settings file into a missing folder",
         [&] { ReadWriteIniValue("S", "K", "", "v", noFolder, true); }},
        {"missing archive", [&] { TZipFile().Open(missing, TZipMode::zmRead); }},
        {"damaged archive", [&] {
             // A file that begins with an archive header signature but has no archive behind it.
             testsupport::writeAll(missing, "PK\x03\x04 no archive");
             TZipFile().Open(missing, TZipMode::zmRead);
         }},
        {"malformed XML", [] {
             TkvXMLParser parser;
             // Mismatched closing tag; the error shows up only when ScanAll runs.
             parser.LoadFromBuffer("<A><B></A>");
             parser.ScanAll();
         }},
        {"XML into a closed stream", [] {
             QBuffer closed;
             kvXMLStreamWrite(closed, u"x");
         }},
    };
    // A failure must be an EInOutError with a message; any other Exception counts as a test
    // failure.
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EInOutError& e) {
            EXPECT_FALSE(e.Message().isEmpty()) << c.name;
        } catch (const Exception& e) {
            ADD_FAILURE() << c.name << ": not an EInOutError: " << e.Message().toStdString();
        }
    }
}

} // namespace
