/*
 * Checks Tvyn6Durchmesser, a diameter value made of two whole diameters and an elliptic flag,
 * across its text forms: the display form such as 70/75E, the five-character Rm2 column form, and
 * a universal reader that accepts either. FormCase and ExpectDm let each table of inputs be
 * compared field by field, with the input printed on failure. Further tests cover the range flag,
 * which clamps instead of throwing, decentration, equality, diameter range checks and the building
 * of smaller diameter steps.
 */
#include "catalogue_types/diameter.h"

#include "base/exceptions.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

// One expected reading: the input text and the Dm1, Dm2 and elliptic values it must yield; an
// unreadable input is expected as 0, 0, false.
struct FormCase {
    const char* Input;
    int Dm1;
    int Dm2;
    bool Elliptic;
};

// Streams the input after each check so that a failing row names its source text.
void ExpectDm(const Tvyn6Durchmesser& aDm, const FormCase& aCase)
{
    EXPECT_EQ(aDm.Dm1(), aCase.Dm1) << aCase.Input;
    EXPECT_EQ(aDm.Dm2(), aCase.Dm2) << aCase.Input;
    EXPECT_EQ(aDm.Elliptisch(), aCase.Elliptic) << aCase.Input;
}

TEST(Durchmesser, DisplayFormRead)
{
    // Both E and e set the elliptic flag, and a missing half reads as 0; "70x" and the
    // seven-character "1234567" come back empty, while "7/5/8" keeps only the first diameter.
    const FormCase cases[] = {
        {"70", 70, 0, false},   {"70/75", 70, 75, false}, {"70/75e", 70, 75, true},
        {"70E", 70, 0, true},   {"70/", 70, 0, false},    {"/75", 0, 75, false},
        {"", 0, 0, false},      {"70x", 0, 0, false},     {"7/5/8", 7, 0, false},
        {"1234567", 0, 0, false},
    };
    for (const FormCase& c : cases)
        ExpectDm(Tvyn6Durchmesser::Create(QString(c.Input)), c);
}

TEST(Durchmesser, DisplayFormErrorsAndRangeFlag)
{
    // Without the range flag, a diameter above 99 throws instead of being read.
    EXPECT_THROW(Tvyn6Durchmesser::Create(QString("1234")), EkvArgumentOutOfRangeException);
    EXPECT_THROW(Tvyn6Durchmesser::Create(QString("7e0")), Exception);  // no number
    // With the range flag, values above 99 are clamped to 99 instead of throwing: "1234" gives 99,
    // and in "120/9E" only the first diameter is clamped while 9 and the flag are kept.
    ExpectDm(Tvyn6Durchmesser::CreateAndEnsureDmRange("1234"), {"1234", 99, 0, false});
    ExpectDm(Tvyn6Durchmesser::CreateAndEnsureDmRange("120/9E"), {"120/9E", 99, 9, true});
    // More than 6 characters is no valid display form, with or without the range flag.
    EXPECT_TRUE(Tvyn6Durchmesser::CreateAndEnsureDmRange("120/125").IsEmpty());
    // The range flag is off again afterwards.
    Tvyn6Durchmesser d = Tvyn6Durchmesser::CreateAndEnsureDmRange("70");
    EXPECT_THROW(d.SetDm1(100), EkvArgumentOutOfRangeException);
    // Both bounds are checked on the setters: 100 and -1 throw.
    EXPECT_THROW(d.SetDm2(-1), EkvArgumentOutOfRangeException);
    EXPECT_EQ(d.AsString(), QStringLiteral("70")) << "a value out of range is not stored";
    EXPECT_THROW(Tvyn6Durchmesser::Create(-1, 0, false), EkvArgumentOutOfRangeException);

    Tvyn6Durchmesser t = Tvyn6Durchmesser::Create(65, 70, true);
    // A failed TrySetAsString does not keep the old 65/70E; it leaves the value empty, and a later
    // valid string is accepted.
    EXPECT_FALSE(t.TrySetAsString("7,5"));
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.TrySetAsString("75"));
    EXPECT_EQ(t.Dm1(), 75);
}

TEST(Durchmesser, ValidityCheckMessages)
{
    EXPECT_TRUE(Tvyn6Durchmesser::DiameterStringIsValid(""));
    EXPECT_TRUE(Tvyn6Durchmesser::DiameterStringIsValid("70/75E"));
    EXPECT_FALSE(Tvyn6Durchmesser::DiameterStringIsValid("70/75EE"));
    try {
        // With the second argument true, an invalid string raises an EkvException instead of
        // returning false, and the message quotes the string.
        Tvyn6Durchmesser::DiameterStringIsValid("7 0", true, "F");
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8("ungültiger Durchmesser-String: \"7 0\"")));
    }
    try {
        // A length error reports the length and the string.
        Tvyn6Durchmesser::DiameterStringIsValid("1234567", true, "F");
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(
            QString::fromUtf8("ungültige Länge des Durchmesser-String: 7   \"1234567\"")));
    }
}

TEST(Durchmesser, WrittenForms)
{
    struct Case {
        int Dm1, Dm2;
        bool E;
        const char* Display;
        const char* Rm2;
    };
    // The Rm2 form is five characters: Dm1 as two digits with a leading zero, Dm2 as two digits or
    // two blanks when 0, then E or a blank; so 5/8 gives "0508 " and an all-zero value gives "00
    // " while its display form is empty.
    const Case cases[] = {
        {70, 0, false, "70", "70   "},  {70, 75, true, "70/75E", "7075E"},
        {7, 0, false, "7", "07   "},    {0, 0, false, "", "00   "},
        {70, 0, true, "70E", "70  E"},  {5, 8, false, "5/8", "0508 "},
    };
    for (const Case& c : cases) {
        const Tvyn6Durchmesser d = Tvyn6Durchmesser::Create(c.Dm1, c.Dm2, c.E);
        EXPECT_EQ(d.AsString(), QString(c.Display));
        EXPECT_EQ(d.AsRm2String(), QString(c.Rm2));
        // StringToRM2String converts the display text directly, with the same result as going
        // through the object.
        EXPECT_EQ(Tvyn6Durchmesser::StringToRM2String(c.Display), QString(c.Rm2));
    }
    // The step text drops the elliptic mark, and a step of 0 gives an empty string.
    EXPECT_EQ(Tvyn6Durchmesser::Create(70, 75, true).AsStufenString(5), QString("70/75 Stufe 5mm"));
    EXPECT_EQ(Tvyn6Durchmesser::Create(70, 75, true).AsStufenString(0), QString());
    // A default value writes Dm1 as "0" but a zero Dm2 as nothing.
    EXPECT_EQ(Tvyn6Durchmesser().Dm1Str(), QString("0"));
    EXPECT_EQ(Tvyn6Durchmesser().Dm2Str(), QString());
}

TEST(Durchmesser, ColumnAndUniversalFormsRead)
{
    // The Rm2 reader also takes short input: "0" and five blanks read as empty, and four digits
    // without a flag read as 70/75.
    const FormCase rm2[] = {
        {"7075E", 70, 75, true}, {"70   ", 70, 0, false}, {"0", 0, 0, false},
        {"     ", 0, 0, false},  {"7075", 70, 75, false}, {"70  e", 70, 0, true},
    };
    for (const FormCase& c : rm2)
        ExpectDm(Tvyn6Durchmesser::CreateFromRm2Str(c.Input), c);
    EXPECT_EQ(Tvyn6Durchmesser::RM2StringToString("7075E"), QString("70/75E"));

    // The universal reader accepts the Rm2 and the display forms, trims blanks, reads "700" as 70,
    // and ignores anything after the first six characters' worth of diameters and flag, as
    // "7075E1" and "707512" show.
    const FormCase universal[] = {
        {"7075E", 70, 75, true}, {"70/75E", 70, 75, true}, {"70E", 70, 0, true},
        {"700", 70, 0, false},   {" 70 ", 70, 0, false},   {"7075", 70, 75, false},
        {"7075E1", 70, 75, true}, {"707512", 70, 75, false}, {"1234", 12, 34, false},
        {"12345/", 0, 0, false},  // 12345 is above 99: the error leaves it empty
        {"ab", 0, 0, false},
    };
    for (const FormCase& c : universal)
        ExpectDm(Tvyn6Durchmesser::CreateFromUniversalString(c.Input), c);
}

TEST(Durchmesser, DecentrationComparisonAndRange)
{
    const Tvyn6Durchmesser d7075 = Tvyn6Durchmesser::Create(70, 75, false);
    // The difference is Dm2 - Dm1 = 75 - 70 = 5, and the decentration is half of it, 2.5.
    EXPECT_EQ(d7075.DiameterDiff(), 5);
    EXPECT_DOUBLE_EQ(d7075.Dezentration(), 2.5);
    EXPECT_EQ(d7075.Zentration(), dmzDeZentriert);
    // With no second diameter the difference is 0, not -70, and equal diameters count as not
    // decentred.
    EXPECT_EQ(Tvyn6Durchmesser::Create(70, 0, false).DiameterDiff(), 0);
    EXPECT_FALSE(Tvyn6Durchmesser::Create(75, 75, false).IsDezentriert());

    // Equality compares both diameters and the elliptic flag.
    EXPECT_TRUE(Tvyn6Durchmesser::Create("70/75") == d7075);
    EXPECT_TRUE(Tvyn6Durchmesser::Create("70/75E") != d7075);
    // The range flag plays no part in equality.
    EXPECT_TRUE(Tvyn6Durchmesser::CreateAndEnsureDmRange("70/75") == d7075);

    const Tvyn6Durchmesser max70 = Tvyn6Durchmesser::Create(70, 0, false);
    // Arguments are the value, the maximum and the minimum: 65 lies within 60..70; 65/70 is
    // rejected against the same limits, and 55 is below 60.
    EXPECT_TRUE(Tvyn6Durchmesser::InDiameterRange(Tvyn6Durchmesser::Create(65, 0, false), max70, 60));
    EXPECT_FALSE(Tvyn6Durchmesser::InDiameterRange(Tvyn6Durchmesser::Create(65, 70, false), max70, 60));
    EXPECT_FALSE(Tvyn6Durchmesser::InDiameterRange(Tvyn6Durchmesser::Create(55, 0, false), max70, 60));
}

TEST(Durchmesser, SmallerDiameterSteps)
{
    Tvyn6DurchmesserArray a{Tvyn6Durchmesser::Create(80, 0, false)};
    // Each step lowers both diameters by 5 and keeps the elliptic flag, going down to the minimum
    // 60 inclusive.
    vyn6DurchmesserStufen(Tvyn6Durchmesser::Create(70, 75, true), Tvyn6Durchmesser::Create(60, 0, false), 5, a);
    ASSERT_EQ(a.size(), 3);  // not cleared, aDm itself not appended
    EXPECT_EQ(a[1].AsString(), QString("65/70E"));
    EXPECT_EQ(a[2].AsString(), QString("60/65E"));

    Tvyn6DurchmesserArray none;
    // No steps when the start equals the minimum or when the step is 0.
    vyn6DurchmesserStufen(Tvyn6Durchmesser::Create(70, 0, false), Tvyn6Durchmesser::Create(70, 0, false), 5, none);
    vyn6DurchmesserStufen(Tvyn6Durchmesser::Create(70, 0, false), Tvyn6Durchmesser::Create(10, 0, false), 0, none);
    EXPECT_TRUE(none.isEmpty());

    Tvyn6DurchmesserArray down;
    // With an empty minimum, steps of 4 from 10 give 6 and 2, then stop.
    vyn6DurchmesserStufen(Tvyn6Durchmesser::Create(10, 0, false), Tvyn6Durchmesser(), 4, down);
    ASSERT_EQ(down.size(), 2);  // 6 and 2; 2 - 4 would be negative
    EXPECT_EQ(down[1].Dm1(), 2);
    // A step larger than the diameter itself: nothing, and no range error.
    EXPECT_NO_THROW(vyn6DurchmesserStufen(Tvyn6Durchmesser::Create(3, 0, false), Tvyn6Durchmesser(), 5, down));
    EXPECT_EQ(down.size(), 2);
}

} // namespace
