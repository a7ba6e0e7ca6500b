#pragma once
// The user texts of the simple formula model: the names of the standard
// formulas, the words of the formula texts and the names of the price
// sources.

#include "base/texts/language_base.h"

enum class TkvLanguageItems_FormelObject : int {
    vyn6Ft_130_IndividuelleFormel,
    vyn6Ft_130_StandardformelBeschichtung,
    vyn6Ft_130_StandardformelGlas,
    vyn6Ft_130_bis,
    vyn6Ft_130_ab,
    vyn6Ft_130_ZzglMwSt,
    vyn6Ft_130_ListenEK,
    vyn6Ft_130_BonusEK,
    vyn6Ft_130_ImportierterVK,
    vyn6Ft_130_UVP,
    vyn6Ft_130_Basispreis,
};

class TkvLanguageObjectFormelObject : public TkvLanguageTypedObject<TkvLanguageItems_FormelObject> {
public:
    TkvLanguageObjectFormelObject();
};

namespace kvLanguageDataFormelObject {
// The table's global instance, created on first use and freed at program end.
TkvLanguageObjectFormelObject& kvLanguageObject();
} // namespace kvLanguageDataFormelObject

// The text of an item in the current language, with the starred fallback
// to another language when the current one has none.
QString FormelObjectText(TkvLanguageItems_FormelObject aItem);
