/*
 * Holds the globally installed price-kind caption provider and the built-in German fallback
 * captions. A file-level pointer holds the installed provider, and Vyn6PriceKindCaptionProvider
 * picks between it and a function-local default on each call. vyn6ViewerPriceCaptionItemName gives
 * each item's name text, so a provider can look the item up in its own table.
 */
#include "catalogue_types/price_kind_captions.h"

#include "base/exceptions.h"

namespace {
// Not owned, and nullptr until something is installed; it is read on every
// Vyn6PriceKindCaptionProvider call.
const PriceKindCaptionProvider* gProvider = nullptr;
}

// Each item maps to a text spelled exactly like its enumerator. A value outside the enumeration
// reaches the unhandled-case raise.
QString vyn6ViewerPriceCaptionItemName(ViewerPriceCaptionItem aItem)
{
    using I = ViewerPriceCaptionItem;
    switch (aItem) {
    case I::vyn6Vl_HF_ListenEK:
        return QStringLiteral("vyn6Vl_HF_ListenEK");
    case I::vyn6Vl_HF_BonusEK:
        return QStringLiteral("vyn6Vl_HF_BonusEK");
    case I::vyn6Vl_HF_empfVK:
        return QStringLiteral("vyn6Vl_HF_empfVK");
    case I::vyn6Vl_HF_EmpfVK90:
        return QStringLiteral("vyn6Vl_HF_EmpfVK90");
    case I::vyn6Vl_HF_EmpfVK105:
        return QStringLiteral("vyn6Vl_HF_EmpfVK105");
    case I::vyn6Vl_HF_EmpfVK115:
        return QStringLiteral("vyn6Vl_HF_EmpfVK115");
    case I::vyn6Vl_HF_KalkVK:
        return QStringLiteral("vyn6Vl_HF_KalkVK");
    case I::vyn6Vl_HF_KalkVK90:
        return QStringLiteral("vyn6Vl_HF_KalkVK90");
    case I::vyn6Vl_HF_KalkVK105:
        return QStringLiteral("vyn6Vl_HF_KalkVK105");
    case I::vyn6Vl_HF_KalkVK115:
        return QStringLiteral("vyn6Vl_HF_KalkVK115");
    }
    RaiseUnhandledCaseItem(QStringLiteral("vyn6ViewerPriceCaptionItemName"), QStringLiteral("aItem"));
}

// Unlike vyn6ViewerPriceCaptionItemName, an item outside the enumeration does not raise here; it
// returns the empty text below.
QString DefaultPriceKindCaptionProvider::PriceKindCaption(ViewerPriceCaptionItem aItem) const
{
    using I = ViewerPriceCaptionItem;
    switch (aItem) {
    case I::vyn6Vl_HF_ListenEK:
        return QStringLiteral("Listen-EK");
    case I::vyn6Vl_HF_BonusEK:
        return QStringLiteral("Bonus EK");
    case I::vyn6Vl_HF_empfVK:
        return QStringLiteral("UVP");
    case I::vyn6Vl_HF_EmpfVK90:
        return QStringLiteral("empf. VK 90");
    case I::vyn6Vl_HF_EmpfVK105:
        return QStringLiteral("empf. VK 105");
    case I::vyn6Vl_HF_EmpfVK115:
        return QStringLiteral("empf. VK 115");
    case I::vyn6Vl_HF_KalkVK:
        return QStringLiteral("kalk. VK");
    case I::vyn6Vl_HF_KalkVK90:
        return QStringLiteral("kalk. VK 90");
    case I::vyn6Vl_HF_KalkVK105:
        return QStringLiteral("kalk. VK 105");
    case I::vyn6Vl_HF_KalkVK115:
        return QStringLiteral("kalk. VK 115");
    }
    return QString();
}

void SetVyn6PriceKindCaptionProvider(const PriceKindCaptionProvider* aProvider)
{
    // Just stores the pointer. Nothing is copied, so the provider object must stay alive while
    // callers may fetch it.
    gProvider = aProvider;
}

const PriceKindCaptionProvider& Vyn6PriceKindCaptionProvider()
{
    // The default is created on first use and lives for the rest of the program, so the returned
    // reference stays valid even when no provider is set.
    static const DefaultPriceKindCaptionProvider lDefault;
    return gProvider != nullptr ? *gProvider : lDefault;
}
