#pragma once
// The choices of the menu "Ansicht" that change what every page shows - the
// price kind ("Preisanzeige"), the document language ("Sprache") and the
// document variant ("Variante") - as rules free of widgets: which of the
// eleven price items the menu offers, which kind a choice means, the title
// colour of a kind, and how stored numbers become menu items.
//
// The stored language ("Sprache", the number less 1) and the stored variant
// ("EvynVariante") are both clamped to 1..3: a hand-edited value never stops
// the window's set-up.

#include "base/texts/language_types.h"
#include "catalogue_types/price_field_types.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class PriceListDocument;
class TVyn6ViewerIni;

constexpr int PriceKindItemCount = 11;

// One price-type item of the menu; the table is in the order of the kinds'
// values (dpEK = 0 .. dpKalkVK115 = 10).
struct PriceKindItem {
    QString Name;    // "MiPreisanzeigeListenEK", ...
    QString Caption; // the form's caption ("Listen-EK", ...)
    Tvyn6DesiPreis Kind;
};
const std::array<PriceKindItem, PriceKindItemCount>& PriceKindItems();
// The kinds in the order the menu shows them.
const std::array<Tvyn6DesiPreis, PriceKindItemCount>& PriceKindMenuOrder();

// What decides which price items are offered.
struct PriceKindOffer {
    bool TandrelChPreset = false;    // document preset "TandrelCh"
    bool EmpfVkAnzeigen = false;     // document setting "KalkulationsSchemaEmpfVkAnzeigen"
    bool VkInklVersAssigned = false; // a price field 1..5 has a type for dpVkInklVers
};
// Visibility per kind (indexed by the kind's value).
using PriceKindVisibility = std::array<bool, PriceKindItemCount>;
// All items visible, as the form has them before the set-up decides.
PriceKindVisibility DesignPriceKindVisibility();
PriceKindVisibility OfferedPriceKinds(const PriceKindOffer& aOffer);

// The kind a choice means: the checked item's kind; dpKalkVK when none is
// checked, and when "empf. VK inkl. Vers." is checked while hidden.
Tvyn6DesiPreis ChosenPriceKind(std::optional<Tvyn6DesiPreis> aChecked,
                               const PriceKindVisibility& aVisible);

// Colour of the header title and the imported-prices label: red for the
// purchase prices, silver for the recommended ones, and for calculated
// prices black in the Nuvik edition and white in all others.
QColor PriceKindTitleColor(Tvyn6DesiPreis aKind, bool aNuvikEdition);

// Language number 1..3 from the stored "Sprache" (number less 1), clamped.
int LanguageNumberFromSetting(int aStored);
int LanguageSettingFromNumber(int aNumber);
// Variant 1..3 from the stored "EvynVariante", clamped.
int VariantNumberFromSetting(int aStored);

// A language or variant item is shown when the document names it (after
// trimming). The menu "Sprache" is shown for more than one language.
bool DocumentNameVisible(const QString& aName);
bool LanguageMenuVisible(int aSpracheCount);

// The caption of a price item: the document's caption of the kind, except
// "UVP" for "empf. VK" in the Tandrel DE/AT editions.
QString PriceKindMenuCaption(Tvyn6DesiPreis aKind, const QString& aDocumentCaption,
                             bool aTandrelDeAtEdition);

// The application title and the window caption: the viewer text
// "elektronische Preisliste"; "Prevalo" for both with the edition marker
// file; in the Tandrel DE/AT editions the caption "Kalvo – die Tandrel
// Kalkulationssoftware", which the title takes too.
struct WindowTitles {
    QString Title;
    QString Caption;
};
WindowTitles MainWindowTitles(const QString& aViewerText, bool aEditionMarker,
                              bool aTandrelDeAtEdition);

// The language handler: language aNumber (clamped to 1..3) of the document,
// whose language is aLanguage, becomes the user language of every text
// table and the document's active language, and aNumber - 1 is stored as
// "Sprache". Returns the number used.
int ApplyDocumentLanguage(int aNumber, TkvLanguageType aLanguage,
                          PriceListDocument& aDocument, TVyn6ViewerIni& aIni);
