#pragma once
// Captions of the designer's price kinds. They belong to the viewer's text
// table, which lives above this library: the viewer plugs a provider in at
// start-up (SetVyn6PriceKindCaptionProvider). Until then, and whenever no
// provider is set, the built-in German captions answer.

#include <QString>

// The price-kind items of the viewer's text table that the captions come from.
enum class TVyn6ViewerPriceCaptionItem : int {
    vyn6Vl_HF_ListenEK,
    vyn6Vl_HF_BonusEK,
    vyn6Vl_HF_empfVK,
    vyn6Vl_HF_EmpfVK90,
    vyn6Vl_HF_EmpfVK105,
    vyn6Vl_HF_EmpfVK115,
    vyn6Vl_HF_KalkVK,
    vyn6Vl_HF_KalkVK90,
    vyn6Vl_HF_KalkVK105,
    vyn6Vl_HF_KalkVK115,
};

// The viewer table's item name of aItem ("vyn6Vl_HF_ListenEK", ...), so a
// provider can look it up by name.
QString vyn6ViewerPriceCaptionItemName(TVyn6ViewerPriceCaptionItem aItem);

class TVyn6PriceKindCaptionProvider {
public:
    virtual ~TVyn6PriceKindCaptionProvider() = default;
    // The item's text in the current language; with the fallback to another
    // language when that text is empty. Must not fail for these items.
    virtual QString PriceKindCaption(TVyn6ViewerPriceCaptionItem aItem) const = 0;
};

// The built-in German captions ("Listen-EK", "Bonus EK", "UVP", ...).
class TVyn6DefaultPriceKindCaptionProvider : public TVyn6PriceKindCaptionProvider {
public:
    QString PriceKindCaption(TVyn6ViewerPriceCaptionItem aItem) const override;
};

// Installs the provider (not owned; it must outlive its use). nullptr puts
// the built-in default back.
void SetVyn6PriceKindCaptionProvider(const TVyn6PriceKindCaptionProvider* aProvider);
// The provider in force: the installed one, else the built-in default.
const TVyn6PriceKindCaptionProvider& Vyn6PriceKindCaptionProvider();
