#pragma once
// Captions of the designer's price kinds. They belong to the viewer's text
// table, which lives above this library: the viewer plugs a provider in at
// start-up (SetVyn6PriceKindCaptionProvider). Until then, and whenever no
// provider is set, the built-in German captions answer.

#include <QString>

// The price-kind items of the viewer's text table that the captions come from.
enum class ViewerPriceCaptionItem : int {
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
QString vyn6ViewerPriceCaptionItemName(ViewerPriceCaptionItem aItem);

class PriceKindCaptionProvider {
public:
    virtual ~PriceKindCaptionProvider() = default;
    // The item's text in the current language; with the fallback to another
    // language when that text is empty. Must not fail for these items.
    virtual QString PriceKindCaption(ViewerPriceCaptionItem aItem) const = 0;
};

// The built-in German captions ("Listen-EK", "Bonus EK", "UVP", ...).
class DefaultPriceKindCaptionProvider : public PriceKindCaptionProvider {
public:
    QString PriceKindCaption(ViewerPriceCaptionItem aItem) const override;
};

// Installs the provider (not owned; it must outlive its use). nullptr puts
// the built-in default back.
void SetVyn6PriceKindCaptionProvider(const PriceKindCaptionProvider* aProvider);
// The provider in force: the installed one, else the built-in default.
const PriceKindCaptionProvider& Vyn6PriceKindCaptionProvider();
