/*
 * Holds the viewer's price-kind choices and small display rules. A fixed table names each price
 * kind's menu item and caption, and a second list gives the order the menu shows them in.
 * OfferedPriceKinds turns the edition and document switches into one visibility flag per kind.
 * ChosenPriceKind then maps the checked menu item to the kind used, falling back to dpKalkVK. The
 * remaining functions map stored language and variant settings to 1-based numbers, pick captions,
 * title colours and window titles, and apply a chosen language to the document, the global
 * language and the settings together.
 */
#include "viewer/view_choices.h"

#include "document/app/price_list_document.h"
#include "settings/viewer_ini.h"

#include <algorithm>

const std::array<PriceKindItem, PriceKindItemCount>& PriceKindItems()
{
    // Built once on first call and shared by every caller.
    static const std::array<PriceKindItem, PriceKindItemCount> kItems = {{
        {QStringLiteral("MiPreisanzeigeListenEK"), QStringLiteral("Listen-EK"), dpEK},
        {QStringLiteral("MiPreisanzeigeBonusEK"), QStringLiteral("Bonus EK"), dpEkBonus},
        {QStringLiteral("MiPreisanzeigeEmpfVK"), QStringLiteral("empf. VK"), dpVk},
        {QStringLiteral("MiPreisanzeigeEmpfVKInklVers"), QStringLiteral("empf. VK inkl. Vers."),
         dpVkInklVers},
        {QStringLiteral("MiPreisanzeigeEmpfVK90"), QStringLiteral("empf. VK Level 90"), dpVk90},
        {QStringLiteral("MiPreisanzeigeEmpfVK105"), QStringLiteral("empf. VK Level 105"), dpVk105},
        {QStringLiteral("MiPreisanzeigeEmpfVK115"), QStringLiteral("empf. VK Level 115"), dpVk115},
        {QStringLiteral("MiPreisanzeigeKalkVK"), QStringLiteral("kalk. VK"), dpKalkVK},
        {QStringLiteral("MiPreisanzeigeKalkVK90"), QStringLiteral("kalk. VK Level 90"), dpKalkVK90},
        {QStringLiteral("MiPreisanzeigeKalkVK105"), QStringLiteral("kalk. VK Level 105"),
         dpKalkVK105},
        {QStringLiteral("MiPreisanzeigeKalkVK115"), QStringLiteral("kalk. VK Level 115"),
         dpKalkVK115},
    }};
    return kItems;
}

const std::array<Tvyn6DesiPreis, PriceKindItemCount>& PriceKindMenuOrder()
{
    // The menu order differs from the item table: all recommended prices come before the bonus
    // purchase price and the calculated prices.
    static const std::array<Tvyn6DesiPreis, PriceKindItemCount> kOrder = {
        dpEK,      dpVk,     dpVk90,     dpVk105,     dpVk115,    dpVkInklVers,
        dpEkBonus, dpKalkVK, dpKalkVK90, dpKalkVK105, dpKalkVK115};
    return kOrder;
}

PriceKindVisibility DesignPriceKindVisibility()
{
    PriceKindVisibility lVisible;
    // The design view offers every kind.
    lVisible.fill(true);
    return lVisible;
}

PriceKindVisibility OfferedPriceKinds(const PriceKindOffer& aOffer)
{
    PriceKindVisibility lVisible = DesignPriceKindVisibility();
    // The six level kinds are offered only under the CH preset.
    const bool lLevels = aOffer.TandrelChPreset;
    for (Tvyn6DesiPreis lLevel : {dpVk90, dpVk105, dpVk115, dpKalkVK90, dpKalkVK105, dpKalkVK115})
        lVisible[lLevel] = lLevels;
    // Example: outside CH with EmpfVkAnzeigen set and VkInklVersAssigned clear, dpVk and dpKalkVK
    // show while dpVkInklVers and all levels are hidden.
    if (aOffer.TandrelChPreset) {
        // "empf. VK inkl. Vers." stays as the form has it.
        lVisible[dpVk] = false;
        lVisible[dpKalkVK] = false;
    } else {
        lVisible[dpVk] = aOffer.EmpfVkAnzeigen;
        lVisible[dpVkInklVers] = aOffer.EmpfVkAnzeigen && aOffer.VkInklVersAssigned;
        lVisible[dpKalkVK] = true;
    }
    return lVisible;
}

Tvyn6DesiPreis ChosenPriceKind(std::optional<Tvyn6DesiPreis> aChecked,
                               const PriceKindVisibility& aVisible)
{
    // Nothing checked, or a value past the table, falls back to the calculated price.
    if (!aChecked || int(*aChecked) >= PriceKindItemCount)
        return dpKalkVK;
    // Only dpVkInklVers is checked against the visibility flags; any other checked kind is
    // returned even when hidden.
    if (*aChecked == dpVkInklVers && !aVisible[dpVkInklVers])
        return dpKalkVK;
    return *aChecked;
}

QColor PriceKindTitleColor(Tvyn6DesiPreis aKind, bool aNuvikEdition)
{
    switch (aKind) {
    case dpEK:
    case dpEkBonus:
        return QColor(Qt::red);
    case dpVk:
    case dpVkInklVers:
    case dpVk90:
    case dpVk105:
    case dpVk115:
        return QColor(0xC0, 0xC0, 0xC0); // silver
    default:
        // Every calculated kind takes black in the Nuvik edition and white otherwise.
        return aNuvikEdition ? QColor(Qt::black) : QColor(Qt::white);
    }
}

int LanguageNumberFromSetting(int aStored)
{
    // The setting is 0-based and the number 1-based. Example: stored 0 gives 1, stored 5 gives 3,
    // stored -2 gives 1.
    return std::clamp(aStored + 1, 1, 3);
}

int LanguageSettingFromNumber(int aNumber)
{
    // Inverse of LanguageNumberFromSetting. Example: number 0 is first raised to 1 and stored as
    // 0.
    return std::clamp(aNumber, 1, 3) - 1;
}

int VariantNumberFromSetting(int aStored)
{
    // Unlike the language, the variant is stored 1-based, so it is only clamped: stored 0 gives 1.
    return std::clamp(aStored, 1, 3);
}

bool DocumentNameVisible(const QString& aName)
{
    // A name of only blanks counts as no name.
    return !aName.trimmed().isEmpty();
}

bool LanguageMenuVisible(int aSpracheCount)
{
    // A document with one language or none shows no language menu.
    return aSpracheCount > 1;
}

QString PriceKindMenuCaption(Tvyn6DesiPreis aKind, const QString& aDocumentCaption,
                             bool aTandrelDeAtEdition)
{
    // Only dpVk in the DE/AT edition is renamed; every other caption comes from the document.
    if (aKind == dpVk && aTandrelDeAtEdition)
        return QStringLiteral("UVP");
    return aDocumentCaption;
}

WindowTitles MainWindowTitles(const QString& aViewerText, bool aEditionMarker,
                              bool aTandrelDeAtEdition)
{
    // Later rules override earlier ones: the edition marker replaces the viewer text, and the
    // DE/AT edition replaces both.
    WindowTitles lTitles{aViewerText, aViewerText};
    if (aEditionMarker)
        lTitles = {QStringLiteral("Prevalo"), QStringLiteral("Prevalo")};
    if (aTandrelDeAtEdition) {
        lTitles.Caption = QStringLiteral("Kalvo \u2013 die Tandrel Kalkulationssoftware");
        lTitles.Title = lTitles.Caption;
    }
    return lTitles;
}

namespace {

template <typename SetNumber>
int ApplyLanguage(int aNumber, TkvLanguageType aLanguage, SetNumber&& aSetNumber, TVyn6ViewerIni& aIni)
{
    // Example: number 4 becomes 3 and is stored as setting 2; the clamped number is the one
    // returned.
    const int lNumber = std::clamp(aNumber, 1, 3);
    GlobalActiveLanguage = aLanguage;
    aSetNumber(lNumber);
    aIni.SetVorgabe_Sprache(LanguageSettingFromNumber(lNumber));
    return lNumber;
}

} // namespace

int ApplyDocumentLanguage(int aNumber, TkvLanguageType aLanguage,
                          PriceListDocument& aDocument, TVyn6ViewerIni& aIni)
{
    // The document's language number is the only thing set through the setter; the global language
    // and the settings are set by ApplyLanguage itself.
    return ApplyLanguage(aNumber, aLanguage, [&](int n) { aDocument.setLanguageNumber(n); }, aIni);
}
