#include "base/choice_helpers.h"
#include "base/texts/language_types.h"

#include <gtest/gtest.h>

namespace {

TEST(ChoiceHelpers, IfThenIntAndYesNoFollowTheLanguage)
{
    EXPECT_EQ(IfThenInt(true, 1, 2), 1);
    EXPECT_EQ(IfThenInt(false, 1, 2), 2);

    const TkvLanguageType saved = GlobalActiveLanguage;
    GlobalActiveLanguage = kvLtDe;
    EXPECT_EQ(BoolToYesNoText(true), QString("Ja"));
    EXPECT_EQ(BoolToYesNoText(false), QString("Nein"));
    GlobalActiveLanguage = kvLtFr;
    EXPECT_NE(BoolToYesNoText(true), QString("Ja"));
    EXPECT_FALSE(BoolToYesNoText(false).isEmpty());
    GlobalActiveLanguage = saved;
}

} // namespace
