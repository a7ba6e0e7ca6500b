/*
 * Looks up the yes or no word among the standard language items for a flag.
 */
#include "base/choice_helpers.h"

#include "base/texts/language_data_standard.h"

QString BoolToYesNoText(bool aFlag)
{
    return kvLanguageDataStandard::kvLanguageObject().LanguageItemValueFromType(
        aFlag ? TkvLanguageItems_Standard::kvLng_ja : TkvLanguageItems_Standard::kvLng_nein);
}
