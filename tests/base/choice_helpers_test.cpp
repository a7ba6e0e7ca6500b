/*
 * Checks that IfThenInt returns its second or third argument according to the flag, and that
 * BoolToYesNoText follows the language set by a scoped override, German giving "Ja" and "Nein".
 */
#include "base/choice_helpers.h"
#include "base/texts/language_types.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(ChoiceHelpers, IfThenIntAndYesNoFollowTheLanguage)
{
    EXPECT_EQ(IfThenInt(true, 1, 2), 1);
    EXPECT_EQ(IfThenInt(false, 1, 2), 2);

    {
        const testsupport::ScopedLanguage german(kvLtDe);
        EXPECT_EQ(BoolToYesNoText(true), QString("Ja"));
        EXPECT_EQ(BoolToYesNoText(false), QString("Nein"));
    }
    const testsupport::ScopedLanguage french(kvLtFr);
    EXPECT_NE(BoolToYesNoText(true), QString("Ja"));
    EXPECT_FALSE(BoolToYesNoText(false).isEmpty());
}

} // namespace
