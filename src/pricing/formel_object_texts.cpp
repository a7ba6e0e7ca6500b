/*
 * Defines the text table of the formula model's items. It holds the item names, the languages, and
 * for each language a column of texts in item order. These are joined into one constexpr
 * definition, which the typed language object is built from. A single static instance serves every
 * lookup made through FormelObjectText.
 */
#include "pricing/formel_object_texts.h"

#include <iterator>

namespace {

// Must follow the order of TkvLanguageItems_FormelObject; the static_assert checks only the count,
// not the order.
constexpr const char* kItemNames[] = {
    "vyn6Ft_130_IndividuelleFormel",
    "vyn6Ft_130_StandardformelBeschichtung",
    "vyn6Ft_130_StandardformelGlas",
    "vyn6Ft_130_bis",
    "vyn6Ft_130_ab",
    "vyn6Ft_130_ZzglMwSt",
    "vyn6Ft_130_ListenEK",
    "vyn6Ft_130_BonusEK",
    "vyn6Ft_130_ImportierterVK",
    "vyn6Ft_130_UVP",
    "vyn6Ft_130_Basispreis",
};
static_assert(std::size(kItemNames) == 11);

// kColumns has one entry for each of these nine languages, in the same order.
constexpr TkvLanguageType kLanguages[] = {kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt,
                                          kvLtHu, kvLtEs, kvLtNl, kvLtCz};

// The languages without texts of their own name the first item only.
constexpr const char16_t* kTemplate[] = {u"Template"};

// Each language column holds its texts in item order, and the static_assert after it ties the
// column's length to the item count. A nullptr entry marks an item without a text in that
// language.
constexpr const char16_t* kDe[] = {
    u"Individuelle Formel",
    u"Standardformel Beschichtung",
    u"Standardformel Glas",
    u"bis",
    u"ab",
    u"zzgl. MwSt.",
    u"Listen EK",
    u"Bonus EK",
    u"Importierter VK",
    u"UVP",
    u"Basispreis",
};
static_assert(std::size(kDe) == 11);

constexpr const char16_t* kEn[] = {
    u"individual formula",
    u"standard-formula coating",
    u"standard-formula lens",
    u"up to",
    u"from",
    u"plus VAT",
    u"list purchase price",
    u"bonus purchase price",
    u"imported selling price",
    u"UVP",
    u"base-price",
};
static_assert(std::size(kEn) == 11);

// The recommended retail price has no French and Italian name: the lookup
// falls back to the German one.
constexpr const char16_t* kFr[] = {
    u"Formule individuelle",
    u"Formule standard traitement",
    u"Formule standard verre",
    u"jusqu'à",
    u"dès",
    u"plus TVA",
    u"PA brut",
    u"PA avec bonus",
    u"PV importés",
    nullptr,
    u"Calcul de base",
};
static_assert(std::size(kFr) == 11);

constexpr const char16_t* kIt[] = {
    u"formula individuale",
    u"formula standard trattamento",
    u"formula standard lente",
    u"fino ",
    u"a partire da",
    u"più IVA",
    u"Prezzo d'acquisto lordo",
    u"prezzo d'acquisto bonus",
    u"prezzo di vendita importato",
    nullptr,
    u"prezzo base",
};
static_assert(std::size(kIt) == 11);

// Each column pairs a language with its texts, and the third member is left value-initialised in
// every one of them. The Template languages share the one-entry array, so only their first item
// has a text of their own.
constexpr TkvLanguageTextColumn kColumns[] = {
    {kvLtXX, kTemplate, {}}, {kvLtDe, kDe, {}},       {kvLtEn, kEn, {}},
    {kvLtFr, kFr, {}},       {kvLtIt, kIt, {}},       {kvLtHu, kTemplate, {}},
    {kvLtEs, kTemplate, {}}, {kvLtNl, kTemplate, {}}, {kvLtCz, kTemplate, {}},
};

// Binds the item names, languages and columns into the definition handed to the base class in the
// constructor.
constexpr TkvLanguageTableDefinition kDefinition{"TkvLanguageObjectFormelObject", "Formeltool",
                                                 kItemNames, kLanguages, kColumns};

} // namespace

TkvLanguageObjectFormelObject::TkvLanguageObjectFormelObject() : TkvLanguageTypedObject(kDefinition) {}

TkvLanguageObjectFormelObject& kvLanguageDataFormelObject::kvLanguageObject()
{
    // Function-local static: built on the first call, with initialisation guarded by the language.
    static TkvLanguageObjectFormelObject lInstance;
    return lInstance;
}

QString FormelObjectText(TkvLanguageItems_FormelObject aItem)
{
    // True asks the lookup to use the fallback when the current language has no text.
    return kvLanguageDataFormelObject::kvLanguageObject().LanguageItemValueFromType(aItem, true);
}
