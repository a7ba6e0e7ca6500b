/*
 * Tests the path helpers on a table of inputs: a trailing slash or backslash already present is
 * kept, every trailing separator is stripped except a lone "/", and joining inserts exactly one
 * slash unless the directory is empty.
 */
#include "base/path_helpers.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

TEST(PathHelpers, SeparatorsAtTheEnd)
{
    // Each case gives the input, the expected result with a separator added, and the expected
    // result with trailing separators removed.
    const struct {
        const char* path;
        const char* with;
        const char* without;
    } cases[] = {
        {"", "", ""},       {"/", "/", "/"},       {"a", "a/", "a"},
        {"a/", "a/", "a"},  {"a\\", "a\\", "a"},   {"/x/y//", "/x/y//", "/x/y"},
        {"C:\\Daten", "C:\\Daten/", "C:\\Daten"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithTrailingSeparator(QString::fromLatin1(c.path)), QString::fromLatin1(c.with)) << c.path;
        EXPECT_EQ(WithoutTrailingSeparator(QString::fromLatin1(c.path)), QString::fromLatin1(c.without)) << c.path;
    }
    EXPECT_EQ(JoinPath("", "f.txt"), "f.txt");
    EXPECT_EQ(JoinPath("/d", "f.txt"), "/d/f.txt");
    EXPECT_EQ(JoinPath("/d/", "f.txt"), "/d/f.txt");
    EXPECT_TRUE(IsPathSeparator(u'\\'));
    EXPECT_FALSE(IsPathSeparator(u':'));
}

} // namespace
