/*
 * Maps each catalogue enumeration to its file code and its display name through constant tables
 * with one row per value, and offers per-enumeration lookups built on a few generic helpers. A
 * value goes to the code of its row; a code goes back to a value, with a default when no row has
 * it; names come from the Vyn6 language texts and are matched back ignoring case. The material
 * lookups cross-check the table against Tvyn6MaterialHelper and raise on any difference. The rest
 * are small rules: coating kinds from focal type or cylinder, lens-type names built and parsed,
 * unit texts, coating price keys and dependent fitting flags.
 */
#include "catalogue_types/code_tables.h"
#include "base/text_compare.h"

#include <algorithm>

#include "base/conversions.h"
#include "base/exceptions.h"
#include "catalogue_types/texts/language_data_vyn6.h"

#include <iterator>

namespace {

using I = TkvLanguageItems_Vyn6;

QString Txt(I aItem)
{
    // Display names are read from the Vyn6 language texts on every call; nothing is cached in this
    // file.
    return kvLanguageDataVyn6::Text(aItem);
}

// One row of a code table: value, file code, text item of the display name.
template <class E>
struct CodeTableRow {
    // The enumeration value the row describes.
    E Value;
    // The number that stands for the value in files. It need not match the value's position: in
    // kEinmehrstaerken, emEinstaerkenExtended is the second row but has code 5.
    int Code;
    // The language item of the display name. Several rows may share one item, as the tint kinds
    // do.
    I Item;
};

// The lookups below take any table whose rows have Value and Code.
template <class Row, std::size_t N>
int IndexFrom(const Row (&aTable)[N], decltype(Row::Value) aValue, int aOutside = 0)
{
    // Returns the code of the first row with the value. A value with no row gives aOutside, which
    // is 0 unless the caller passes another number (the refraction-step lookup passes 1).
    for (const auto& r : aTable)
        if (r.Value == aValue)
            return r.Code;
    return aOutside;
}

// Every row is tried; the last match wins (codes are unique, so it is the only one).
template <class Row, std::size_t N>
auto TypFrom(const Row (&aTable)[N], int aCode, decltype(Row::Value) aDefault)
{
    // A code with no row gives aDefault. Example: kMaterial has codes 0 to 4, so code 7 gives
    // whatever default the caller passed, emSilikat for vyn6MaterialTypFromIndex.
    auto result = aDefault;
    for (const auto& r : aTable)
        if (r.Code == aCode)
            result = r.Value;
    return result;
}

template <class Row, std::size_t N>
const Row* RowOf(const Row (&aTable)[N], decltype(Row::Value) aValue)
{
    // Null means the value has no row. The callers that must not return silently test for this and
    // raise.
    for (const auto& r : aTable)
        if (r.Value == aValue)
            return &r;
    return nullptr;
}

template <class E, std::size_t N>
QString NameFrom(const CodeTableRow<E> (&aTable)[N], E aValue)
{
    const CodeTableRow<E>* r = RowOf(aTable, aValue);
    // A value with no row gives an empty name, not an exception.
    return r != nullptr ? Txt(r->Item) : QString();
}

template <class E, std::size_t N>
E TypFromNameIn(const CodeTableRow<E> (&aTable)[N], const QString& aName, E aDefault)
{
    // Names are compared ignoring ASCII case and every row is tried, so if two rows share a name
    // the later row wins. A name matching no row gives aDefault.
    E result = aDefault;
    for (const auto& r : aTable)
        if (SameTextAscii(Txt(r.Item), aName))
            result = r.Value;
    return result;
}

template <class E, std::size_t N>
bool NameValidIn(const CodeTableRow<E> (&aTable)[N], const QString& aName)
{
    // Stops at the first row whose display name matches, ignoring case. An empty name is valid
    // only if some row's text is empty.
    for (const auto& r : aTable)
        if (SameTextAscii(Txt(r.Item), aName))
            return true;
    return false;
}

// Rows are in enumeration order, so this adds the names in ascending order.
template <class E, std::size_t N, class TSet>
void SetToStringsIn(const CodeTableRow<E> (&aTable)[N], QStringList& aStrings, const TSet& aSet)
{
    // The list is emptied first, so it holds only this set's names. Values without a row are never
    // listed, even when they are in the set.
    aStrings.clear();
    for (const auto& r : aTable)
        if (aSet.Contains(r.Value))
            aStrings << Txt(r.Item);
}

// ---- the tables ----

constexpr CodeTableRow<Tvyn6Einmehrstaerken> kEinmehrstaerken[] = {
    {emEinstaerken, 0, I::vyn6Lng000_Einstaerken},
    {emEinstaerkenExtended, 5, I::vyn6Lng000_EinstaerkenExtended},
    {emBifo, 1, I::vyn6Lng000_Bifo},
    {emTrifo, 2, I::vyn6Lng000_Trifo},
    {emGleitsicht, 3, I::vyn6Lng000_Gleitsicht},
    {emOffice, 4, I::vyn6Lng000_Office},
};

// Material codes run 0 to 4 in row order. vyn6MaterialIndexFromTyp raises when a row's code
// differs from Tvyn6MaterialHelper::AsIndex, so the two must be changed together.
constexpr CodeTableRow<Tvyn6Material> kMaterial[] = {
    {emegal, 0, I::vyn6Lng000_Egal},
    {emSilikat, 1, I::vyn6Lng000_Silikat},
    {emKunststoff, 2, I::vyn6Lng000_Kunststoff},
    {emPolycarbonat, 3, I::vyn6Lng000_Polycarbonat},
    {emTrivex, 4, I::vyn6Lng000_Trivex},
};
// Short names, same order.
constexpr CodeTableRow<Tvyn6Material> kMaterialKuerzel[] = {
    {emegal, 0, I::vyn6Lng000_EgalKuerzel},
    {emSilikat, 1, I::vyn6Lng000_SilikatKuerzel},
    {emKunststoff, 2, I::vyn6Lng000_KunststoffKuerzel},
    {emPolycarbonat, 3, I::vyn6Lng000_PolycarbonatKuerzel},
    {emTrivex, 4, I::vyn6Lng000_TrivexKuerzel},
};

// Codes jump from 2 to 9. Codes 3 to 8 have no row and read back as the default mgStandard.
constexpr CodeTableRow<Tvyn6MarkeEco> kMarkeEco[] = {
    {mgStandard, 0, I::vyn6Lng000_Standard},
    {mgMarke, 1, I::vyn6Lng000_Marke},
    {mgEco, 2, I::vyn6Lng000_ECO},
    {mgVomGlasUebernehmen, 9, I::vyn6Lng000_VomGlasUebernehmen},
};

// Codes 0 to 3 in row order; an unknown code reads back as aspSphaerisch.
constexpr CodeTableRow<TVyn6Asphaerisch> kAsphaerisch[] = {
    {aspSphaerisch, 0, I::vyn6Lng000_aspSphaerisch},
    {aspAsphaerisch, 1, I::vyn6Lng000_aspAsphaerisch},
    {aspDoppelAsphaerisch, 2, I::vyn6Lng000_aspDoppelAsphaerisch},
    {aspFreiform, 3, I::vyn6Lng000_aspFreiform},
};

// Codes are 0, 2, 5, 8 and 9. Codes in the gaps, such as 1, read back as etkeine.
constexpr CodeTableRow<Tvyn6Entspiegelung> kEntspiegelung[] = {
    {etkeine, 0, I::vyn6Lng000_keineET},
    {eteinfachEt, 2, I::vyn6Lng000_einfachET},
    {etMehrfachEt, 5, I::vyn6Lng000_MehrfachET},
    {etSuperET, 8, I::vyn6Lng000_SuperET},
    {etRueckseitigeET, 9, I::vyn6Lng000_RueckseitigeET},
};

// The individual and sample kinds reuse the item of their plain kind; the
// suffix is added by vyn6FarbeNameFromTyp.
constexpr CodeTableRow<Tvyn6Farbe> kFarbe[] = {
    {faKeine, 0, I::vyn6Lng000_KeineFarbe},
    {faFilter, 1, I::vyn6Lng000_Filter},
    {faFarbe, 2, I::vyn6Lng000_Farbig},
    {faEinfachVerlauf, 4, I::vyn6Lng000_einfachVerlauf},
    {faZweifachVerlauf, 5, I::vyn6Lng000_zweifachVerlauf},
    {faDreifachVerlauf, 6, I::vyn6Lng000_dreifachVerlauf},
    {facotINDIVIDUAL_FILTER, 11, I::vyn6Lng000_Filter},
    {facotINDIVIDUAL_COLOR, 12, I::vyn6Lng000_Farbig},
    {facotINDIVIDUAL_GRADIENT_SINGLE, 14, I::vyn6Lng000_einfachVerlauf},
    {facotINDIVIDUAL_GRADIENT_DOUBLE, 15, I::vyn6Lng000_zweifachVerlauf},
    {facotINDIVIDUAL_GRADIENT_TRIPLE, 16, I::vyn6Lng000_dreifachVerlauf},
    {facotSAMPLE_COLOR, 22, I::vyn6Lng000_Farbig},
    {facotSAMPLE_GRADIENT, 23, I::vyn6Lng000_einfachVerlauf},
};

// Codes 0 to 2; an unknown code reads back as admNein.
constexpr CodeTableRow<Tvyn6AbweichendeDM> kAbweichendeDM[] = {
    {admNein, 0, I::vyn6Lng000_klDMNichtInkl},
    {admInklusive, 1, I::vyn6Lng000_klDMInkl},
    {admImPlusbereich, 2, I::vyn6Lng000_klDMimPlusbereich},
};

// Codes 0 to 4 for the five diameter scopes; an unknown code reads back as
// gdAngegebenerDurchmesser.
constexpr CodeTableRow<Tvyn6GeoDurchmesser> kGeoDurchmesser[] = {
    {gdAngegebenerDurchmesser, 0, I::vyn6Lng000_GeometriefuerAngegebenenDM},
    {gdAlleZentrischenDurchmesserRund, 1, I::vyn6Lng000_GeometriefuerAlleZentrischenDMRund},
    {gdAlleDezentriertenDurchmesserRund, 2, I::vyn6Lng000_GeometriefuerAlleDeZentriertenDMRund},
    {gdAlleZentrischenDurchmesserElliptisch, 3,
     I::vyn6Lng000_GeometriefuerAlleZentrischenDMElliptisch},
    {gdAlleDezentriertenDurchmesserElliptisch, 4,
     I::vyn6Lng000_GeometriefuerAlleDeZentriertenDMElliptisch},
};

// Two rows only; any code other than 1 reads back as brNullBlickRichtung.
constexpr CodeTableRow<Tvyn6Blickrichtung> kBlickrichtung[] = {
    {brNullBlickRichtung, 0, I::vyn6Lng000_Nullblickrichtung},
    {brHauptblickrichtung, 1, I::vyn6Lng000_Hauptblickrichtung},
};

// Codes 0 to 5; an unknown code reads back as stvokeineAngabe, which is also code 0.
constexpr CodeTableRow<Tvyn6Strasseneinschraenkung> kStrasseneinschraenkung[] = {
    {stvokeineAngabe, 0, I::vyn6Lng000_StvokeineAngabe},
    {stvokeineEinschraenkung, 1, I::vyn6Lng000_StvokeineEinschraenkung},
    {stvoNichtVerkehrstauglich, 2, I::vyn6Lng000_StvonichtVerkehrstauglich},
    {stvoNichtnachtfahrtauglich, 3, I::vyn6Lng000_StvonichtNachtfahrtauglich},
    {stvonichtKFZTauglich, 4, I::vyn6Lng000_StvonichtKFZtauglich},
    {stvoAbhaengigvonMittendickeundVeredelung, 5,
     I::vyn6Lng000_StvoAbhaengigvonMittendickeundVeredelung},
};

// Codes 0 to 2; an unknown code or name gives ebnichtmoeglich.
constexpr CodeTableRow<Tvyn6Einzelglasbestellung> kEinzelglasbestellung[] = {
    {ebnichtmoeglich, 0, I::vyn6Lng000_ebnichtmoeglich},
    {ebmoeglich, 1, I::vyn6Lng000_ebmoeglich},
    {ebmitfiktivemGegenglas, 2, I::vyn6Lng000_ebmitfiktivemGegenglas},
};

// Uses two of the language items of kEinzelglasbestellung but has no row for code 1. Code 1
// therefore reads back as the default ebonichtmoeglich.
constexpr CodeTableRow<Tvyn6EinzelglasbestellungOptions> kEinzelglasbestellungOptions[] = {
    {ebonichtmoeglich, 0, I::vyn6Lng000_ebnichtmoeglich},
    {ebomitfiktivemGegenglas, 2, I::vyn6Lng000_ebmitfiktivemGegenglas},
    {eboVomGlasUebernehmen, 9, I::vyn6Lng000_ebVomGlasUebernehmen},
};

// Codes are 1, 2, 4, 8 and 9, with no row for 0. The index lookup therefore returns 1 (the code of
// as100) for a value without a row, and unknown codes read back as as100.
constexpr CodeTableRow<Tvyn6WirkAddStufe> kWirkAddStufe[] = {
    {as100, 1, I::vyn6Lng000_as100},
    {as050, 2, I::vyn6Lng000_as050},
    {as025, 4, I::vyn6Lng000_as025},
    {as0125, 8, I::vyn6Lng000_as0125},
    {as001, 9, I::vyn6Lng000_as001},
};

// Codes 0 to 4 in row order; an unknown code or name gives ntCurved.
constexpr CodeTableRow<TvynXNahteiltyp> kNahteiltyp[] = {
    {ntCurved, 0, I::vyn6Lng000_ntC},
    {ntStraight, 1, I::vyn6Lng000_ntS},
    {ntPanto, 2, I::vyn6Lng000_ntPanto},
    {ntRound, 3, I::vyn6Lng000_ntRund},
    {ntExecutive, 4, I::vyn6Lng000_ntExecutiv},
};

// Codes 0 to 3; an unknown code reads back as erNein.
constexpr CodeTableRow<Tvyn6Endrandung> kEndrandung[] = {
    {erNein, 0, I::vyn6Lng000_erNein},
    {erGetracteForm, 1, I::vyn6Lng000_erGetracteForm},
    {erInGegebeneFassung, 2, I::vyn6Lng000_erInGegebeneFassung},
    {erInBestellterLagerfassung, 3, I::vyn6Lng000_erInBestellterLagerfassung},
};

// Codes 0 to 3; an unknown code reads back as aduNein.
constexpr CodeTableRow<Tvyn6AbweichenderDurchmesser> kAbweichenderDurchmesser[] = {
    {aduNein, 0, I::vyn6Lng000_aduNein},
    {aduKleiner, 1, I::vyn6Lng000_aduKleiner},
    {aduGroesser, 2, I::vyn6Lng000_aduGroesser},
    {aduOptimiert, 3, I::vyn6Lng000_aduOptimiert},
};

// Codes 0 to 2; an unknown code reads back as adiNein.
constexpr CodeTableRow<Tvyn6AbweichendeDicke> kAbweichendeDicke[] = {
    {adiNein, 0, I::vyn6Lng000_adiNein},
    {adiAbweichendeDicke, 1, I::vyn6Lng000_adiAbweichendeDicke},
    {adiDickenreduktion, 2, I::vyn6Lng000_adiDickenreduktion},
};

// Codes 0 to 3; an unknown code reads back as afNein.
constexpr CodeTableRow<Tvyn6AbweichendeForm> kAbweichendeForm[] = {
    {afNein, 0, I::vyn6Lng000_afNein},
    {afOvalStattRund, 1, I::vyn6Lng000_afOvalStattRund},
    {afRundStattOval, 2, I::vyn6Lng000_afRundStattOval},
    {afAbgeschnitten, 3, I::vyn6Lng000_afAbgeschnitten},
};

// Codes 0 to 2; an unknown code reads back as bfNein.
constexpr CodeTableRow<Tvyn6OptionBonusfaehig> kOptionBonusfaehig[] = {
    {bfNein, 0, I::vyn6Lng000_bfNein},
    {bfJa, 1, I::vyn6Lng000_bfJA},
    {bfAbhaengigVomGlas, 2, I::vyn6Lng000_bfAbhaengigVomGlas},
};

// Codes 0 to 2; an unknown code reads back as clsNein.
constexpr CodeTableRow<TVyn6Cleanschicht> kCleanschicht[] = {
    {clsNein, 0, I::vyn6Lng000_clsNein},
    {clsClean, 1, I::vyn6Lng000_clsClean},
    {clsSuperclean, 2, I::vyn6Lng000_clsSuperclean},
};

// Code 0 (bstEgal) is the row the name lookup can replace with an empty text.
constexpr CodeTableRow<Tvyn6BeschichtungSphTor> kBeschichtungSphTor[] = {
    {bstEgal, 0, I::vyn6Lng000_bstEgal},
    {bstSphaerisch, 1, I::vyn6Lng000_bstSphaerisch},
    {bstTorisch, 2, I::vyn6Lng000_bstTorisch},
};

// Code 0 (bemEgal) is the row the name lookup can replace with an empty text, and the default for
// unknown codes and names.
constexpr CodeTableRow<Tvyn6BeschichtungEinMehr> kBeschichtungEinMehr[] = {
    {bemEgal, 0, I::vyn6Lng000_bemEgal},
    {bemEinstaerken, 1, I::vyn6Lng000_bemEinstaerken},
    {bemMehrstaerken, 2, I::vyn6Lng000_bemMehrstaerken},
};

// Unknown codes and names read back as koLieferbar, not as the code-0 value koNichtLieferbar.
constexpr CodeTableRow<Tvyn6Lieferbarkeit> kLieferbarkeit[] = {
    {koNichtLieferbar, 0, I::vyn6Lng000_koNichtLieferbar},
    {koLieferbar, 1, I::vyn6Lng000_koLieferbar},
    {koNurLieferbar, 2, I::vyn6Lng000_koNurLieferbar},
};

// Codes 0 to 2; an unknown code reads back as hasNein.
constexpr CodeTableRow<TVyn6Hartschicht> kHartschicht[] = {
    {hasNein, 0, I::vyn6Lng000_hasNein},
    {hasHart, 1, I::vyn6Lng000_hasHart},
    {hasSuperHart, 2, I::vyn6Lng000_hasSuperhart},
};

// Tables with codes only.
template <class E>
struct CodeRow {
    // The same Value and Code pair as CodeTableRow, so IndexFrom and TypFrom work on these tables
    // too; only NameFrom and the other name helpers need a language item.
    E Value;
    int Code;
};

// Has no names; vyn6OfficeGlasAddDegNameFromTyp supplies fixed texts instead.
constexpr CodeRow<Tvyn6OfficeGlasAddDeg> kOfficeGlasAddDeg[] = {
    {gadKeineAngabeNotwendig, 0}, {gadAdditionAngeben, 1}, {gadDegressionAngeben, 2}};

// Codes start at 1; code 0 or any unknown code reads back as csaCodeErsetzen.
constexpr CodeRow<TVyn6CodeSubstAction> kCodeSubstAction[] = {{csaCodeErsetzen, 1},
                                                               {csaProduktvorschlag, 2}};

// Codes 0 to 2; an unknown code reads back as pqtGlobaleFormel.
constexpr CodeRow<TVyn6PreisquelleTyp> kPreisquelleTyp[] = {
    {pqtGlobaleFormel, 0}, {pqtLokalerPreis, 1}, {pqtLokaleFormel, 2}};

// A row of the information-text table: value, file code and a short code used in place of a
// language item.
struct InfoRow {
    Tvyn6InformationFieldType Value;
    int Code;
    // The short code as a UTF-16 literal; it is empty for iftNichtDefiniert.
    const char16_t* Kuerzel;
};

// Codes jump from 9 to 40 and from 49 to 80, so a code in a gap reads back as iftNichtDefiniert.
constexpr InfoRow kInformationFieldType[] = {
    {iftNichtDefiniert, 0, u""},
    {iftTechnischeProduktbeschreibung, 2, u"TEC"},
    {iftMarketingBeschreibung, 3, u"MTG"},
    {iftBestellinformationen, 5, u"BSI"},
    {iftLieferhinweise, 6, u"LIH"},
    {iftLieferbereichsergaenzungen, 7, u"LBE"},
    {iftMPGHinweise, 9, u"MPG"},
    {iftUrlImage, 40, u"UIMG"},
    {iftUrlTechnischeProduktbeschreibung, 42, u"UTEC"},
    {iftUrlMarketingBeschreibung, 43, u"UMTG"},
    {iftUrlBestellinformationen, 45, u"UBSI"},
    {iftUrlLieferhinweise, 46, u"ULIH"},
    {iftUrlLieferbereichsergaenzungen, 47, u"ULBE"},
    {iftUrlMPGHinweise, 49, u"UMPG"},
    {iftIntern80, 80, u"II80"},
    {iftIntern81, 81, u"II81"},
    {iftIntern82, 82, u"II82"},
    {iftIntern83, 83, u"II83"},
    {iftIntern84, 84, u"II84"},
    {iftIntern85, 85, u"II85"},
    {iftIntern86, 86, u"II86"},
    {iftIntern87, 87, u"II87"},
    {iftIntern88, 88, u"II88"},
    {iftIntern89, 89, u"II89"},
    {iftIntern90, 90, u"II90"},
    {iftIntern91, 91, u"II91"},
    {iftIntern92, 92, u"II92"},
    {iftIntern93, 93, u"II93"},
    {iftIntern94, 94, u"II94"},
    {iftIntern95, 95, u"II95"},
    {iftIntern96, 96, u"II96"},
    {iftIntern97, 97, u"II97"},
    {iftIntern98, 98, u"II98"},
    {iftIntern99, 99, u"II99"},
};
// The build stops unless the table has exactly iftIntern99 + 1 rows, so a new enumeration value up
// to iftIntern99 needs a row here.
static_assert(std::size(kInformationFieldType) == iftIntern99 + 1);

} // namespace

// ---------------------------------------------------------------- focal type
int vyn6EinmehrstaerkenIndexFromTyp(Tvyn6Einmehrstaerken aTyp) { return IndexFrom(kEinmehrstaerken, aTyp); }
// Example: code 5 gives emEinstaerkenExtended, code 6 has no row and gives emEinstaerken.
Tvyn6Einmehrstaerken vyn6EinmehrstaerkenTypFromIndex(int aIndex) { return TypFrom(kEinmehrstaerken, aIndex, emEinstaerken); }
QString vyn6EinmehrstaerkenNameFromTyp(Tvyn6Einmehrstaerken aTyp) { return NameFrom(kEinmehrstaerken, aTyp); }
// A name that matches no focal type gives emEinstaerken, the same as the first row's own name.
Tvyn6Einmehrstaerken vyn6EinmehrstaerkenTypFromName(const QString& aName) { return TypFromNameIn(kEinmehrstaerken, aName, emEinstaerken); }
void vyn6EinmehrstaerkenSetToStrings(QStringList& aStrings, const Tvyn6EinmehrstaerkenSet& aSet) { SetToStringsIn(kEinmehrstaerken, aStrings, aSet); }

// ------------------------------------------------ office lens add/deg input
int vyn6OfficeGlasAddDegIndexFromTyp(Tvyn6OfficeGlasAddDeg aTyp) { return IndexFrom(kOfficeGlasAddDeg, aTyp); }
Tvyn6OfficeGlasAddDeg vyn6OfficeGlasAddDegTypFromIndex(int aIndex) { return TypFrom(kOfficeGlasAddDeg, aIndex, gadKeineAngabeNotwendig); }
// Fixed German texts, not language items. A value outside the three cases gives an empty text.
QString vyn6OfficeGlasAddDegNameFromTyp(Tvyn6OfficeGlasAddDeg aTyp)
{
    switch (aTyp) {
    case gadKeineAngabeNotwendig:
        return QStringLiteral("Keine Angabe");
    case gadAdditionAngeben:
        return QStringLiteral("Addition");
    case gadDegressionAngeben:
        return QStringLiteral("Degression");
    }
    return QString();
}

// ------------------------------------------------------------------ material
Tvyn6Material vyn6MaterialTypFromIndex(int aIndex) { return TypFrom(kMaterial, aIndex, emSilikat); }
// An unknown name also gives emSilikat, so use vyn6MaterialNameIsValid to tell a real Silikat name
// from a miss.
Tvyn6Material vyn6MaterialTypFromName(const QString& aName) { return TypFromNameIn(kMaterial, aName, emSilikat); }
bool vyn6MaterialNameIsValid(const QString& aName) { return NameValidIn(kMaterial, aName); }
void vyn6MaterialSetToStrings(QStringList& aStrings, const Tvyn6MaterialSet& aSet) { SetToStringsIn(kMaterial, aStrings, aSet); }

// Only values with a row are checked against AsIndex. A value without a row returns 0 without a
// check.
int vyn6MaterialIndexFromTyp(Tvyn6Material aTyp)
{
    const int result = IndexFrom(kMaterial, aTyp);
    if (RowOf(kMaterial, aTyp) != nullptr && result != Tvyn6MaterialHelper::AsIndex(aTyp))
        RaiseKvException(QStringLiteral("vyn6MaterialIndexFromTyp"), QStringLiteral("Result<>atyp.AsIndex"));
    return result;
}

// A name from the table must equal both helper forms, AsName and NameStringFromType, or the call
// raises; a value without a row returns empty unchecked.
QString vyn6MaterialNameFromTyp(Tvyn6Material aTyp)
{
    const QString result = NameFrom(kMaterial, aTyp);
    if (RowOf(kMaterial, aTyp) != nullptr) {
        const QString routine = QStringLiteral("vyn6MaterialNameFromTyp");
        if (result != Tvyn6MaterialHelper::AsName(aTyp))
            RaiseKvException(routine, QStringLiteral("Result<>atyp.AsName"));
        if (result != Tvyn6MaterialHelper::NameStringFromType(aTyp))
            RaiseKvException(routine,
                             QStringLiteral("Result <> Tvyn6MaterialHelper.NameStringFromType(aTyp)"));
    }
    return result;
}

// Same check as for the full name, but against AsKuerzel and the short-name table.
QString vyn6MaterialNameKuerzelFromTyp(Tvyn6Material aTyp)
{
    const QString result = NameFrom(kMaterialKuerzel, aTyp);
    if (RowOf(kMaterialKuerzel, aTyp) != nullptr && result != Tvyn6MaterialHelper::AsKuerzel(aTyp))
        RaiseKvException(QStringLiteral("vyn6MaterialNameKuerzelFromTyp"),
                         QStringLiteral("Result<>atyp.AsKuerzel"));
    return result;
}

QString vyn6MaterialSetAsString(const Tvyn6MaterialSet& aSet, const QString& aSeparator)
{
    // The full names, not the short ones.
    return vyn6MaterialSetAsText(aSet, aSeparator, false);
}

QString vyn6MaterialSetAsText(const Tvyn6MaterialSet& aSet, const QString& aSeparator,
                              bool aKuerzelVerwenden)
{
    // Names follow the order of kMaterial, not the order the set was built in. Example: {emTrivex,
    // emSilikat} with ", " gives the Silikat name, then ", ", then the Trivex name.
    QStringList names;
    for (const auto& r : kMaterial)
        if (aSet.Contains(r.Value))
            names << (aKuerzelVerwenden ? vyn6MaterialNameKuerzelFromTyp(r.Value)
                                        : vyn6MaterialNameFromTyp(r.Value));
    return names.join(aSeparator);
}

QStringList vyn6MaterialSetAsStringArray(const Tvyn6MaterialSet& aSet)
{
    QStringList names;
    // Same names and order as vyn6MaterialSetAsText with full names, but as a list.
    vyn6MaterialSetToStrings(names, aSet);
    return names;
}

Tvyn6MaterialSet vyn6MaterialSetFromStrings(const QStringList& aStrings)
{
    // A material is included when any string equals its display name, ignoring case. Strings that
    // name no material are ignored, and an empty list gives an empty set.
    Tvyn6MaterialSet result;
    for (const auto& r : kMaterial)
        if (std::any_of(aStrings.cbegin(), aStrings.cend(),
                        [&r](const QString& aName) { return SameTextAscii(aName, Txt(r.Item)); }))
            result.Include(r.Value);
    return result;
}

Tvyn6MaterialSet vyn6MaterialSetFromString(const QStringList& aNames)
{
    // Takes a list despite its name and behaves exactly like vyn6MaterialSetFromStrings.
    return vyn6MaterialSetFromStrings(aNames);
}

Tvyn6Material vyn6MaterialFirstInSet(const Tvyn6MaterialSet& aSet)
{
    // The first by table order, so emegal wins whenever it is in the set. An empty set gives
    // emSilikat.
    for (const auto& r : kMaterial)
        if (aSet.Contains(r.Value))
            return r.Value;
    return emSilikat;
}

Tvyn6MaterialSet vyn6MaterialSetFromFlags(bool aSilikat, bool aKunststoff, bool aPolycarbonat,
                                          bool aTrivex)
{
    Tvyn6MaterialSet result;
    if (aSilikat)
        result.Include(emSilikat);
    if (aKunststoff)
        result.Include(emKunststoff);
    if (aPolycarbonat)
        result.Include(emPolycarbonat);
    if (aTrivex)
        result.Include(emTrivex);
    // The result is never empty: with no flag set it is {emegal}.
    if (result.IsEmpty())
        result.Include(emegal);
    return result;
}

int Tvyn6MaterialHelper::IndexFromType(Tvyn6Material aValue)
{
    const CodeTableRow<Tvyn6Material>* r = RowOf(kMaterial, aValue);
    // Raises for a value without a row, unlike vyn6MaterialIndexFromTyp, which returns 0.
    if (r == nullptr)
        RaiseUnhandledCaseItem(QStringLiteral("Tvyn6MaterialHelper.IndexFromType"), QStringLiteral("aValue"));
    return r->Code;
}

Tvyn6Material Tvyn6MaterialHelper::TypeFromIndex(int aIndex)
{
    // An unknown code gives the helper's own DefaultValue(), not a default fixed in this file.
    return TypFrom(kMaterial, aIndex, DefaultValue());
}

QString Tvyn6MaterialHelper::NameStringFromType(Tvyn6Material aValue)
{
    const CodeTableRow<Tvyn6Material>* r = RowOf(kMaterial, aValue);
    if (r == nullptr)
        RaiseUnhandledCaseItem(QStringLiteral("Tvyn6MaterialHelper.NameStringFromType"),
                               QStringLiteral("aValue"));
    return Txt(r->Item);
}

QString Tvyn6MaterialHelper::KuerzelStringFromType(Tvyn6Material aValue)
{
    const CodeTableRow<Tvyn6Material>* r = RowOf(kMaterialKuerzel, aValue);
    if (r == nullptr)
        RaiseUnhandledCaseItem(QStringLiteral("Tvyn6MaterialHelper.KuerzelStringFromType"),
                               QStringLiteral("aValue"));
    return Txt(r->Item);
}

Tvyn6Material Tvyn6MaterialHelper::TypeFromIndexString(const QString& aText)
{
    // The text goes through StrToIntOrZero and is then looked up as a material code.
    return TypeFromIndex(StrToIntOrZero(aText));
}

// ---------------------------------------------------------------- brand class
int vyn6MarkeEcoIndexFromTyp(Tvyn6MarkeEco aTyp) { return IndexFrom(kMarkeEco, aTyp); }
Tvyn6MarkeEco vyn6MarkeEcoTypFromIndex(int aIndex) { return TypFrom(kMarkeEco, aIndex, mgStandard); }
QString vyn6MarkeEcoNameFromTyp(Tvyn6MarkeEco aTyp) { return NameFrom(kMarkeEco, aTyp); }
Tvyn6MarkeEco vyn6MarkeEcoTypFromName(const QString& aName) { return TypFromNameIn(kMarkeEco, aName, mgStandard); }
bool vyn6MarkeEcoNameIsValid(const QString& aName) { return NameValidIn(kMarkeEco, aName); }

// -------------------------------------------------------------- asphericity
int vyn6AsphaerischIndexFromTyp(TVyn6Asphaerisch aTyp) { return IndexFrom(kAsphaerisch, aTyp); }
TVyn6Asphaerisch vyn6AsphaerischTypFromIndex(int aIndex) { return TypFrom(kAsphaerisch, aIndex, aspSphaerisch); }
QString vyn6AsphaerischNameFromTyp(TVyn6Asphaerisch aTyp) { return NameFrom(kAsphaerisch, aTyp); }
TVyn6Asphaerisch vyn6AsphaerischTypFromName(const QString& aName) { return TypFromNameIn(kAsphaerisch, aName, aspSphaerisch); }
bool vyn6AsphaerischNameIsValid(const QString& aName) { return NameValidIn(kAsphaerisch, aName); }

// ------------------------------------------------------------- anti-reflex
int vyn6EntspiegelungIndexFromTyp(Tvyn6Entspiegelung aTyp) { return IndexFrom(kEntspiegelung, aTyp); }
Tvyn6Entspiegelung vyn6EntspiegelungTypFromIndex(int aIndex) { return TypFrom(kEntspiegelung, aIndex, etkeine); }
QString vyn6EntspiegelungNameFromTyp(Tvyn6Entspiegelung aTyp) { return NameFrom(kEntspiegelung, aTyp); }

// ---------------------------------------------------------------------- tint
int vyn6FarbeIndexFromTyp(Tvyn6Farbe aTyp)
{
    // Unlike most other IndexFrom wrappers, a value without a row raises here instead of giving 0.
    if (RowOf(kFarbe, aTyp) == nullptr)
        RaiseUnhandledCaseItem(QStringLiteral("vyn6FarbeIndexFromTyp"), QStringLiteral("aTyp"));
    return IndexFrom(kFarbe, aTyp);
}

// Codes 3, 7 to 10, 13 and 17 to 21 have no row and read back as faKeine.
Tvyn6Farbe vyn6FarbeTypFromIndex(int aIndex) { return TypFrom(kFarbe, aIndex, faKeine); }

QString vyn6FarbeNameFromTyp(Tvyn6Farbe aTyp)
{
    const CodeTableRow<Tvyn6Farbe>* r = RowOf(kFarbe, aTyp);
    if (r == nullptr)
        RaiseUnhandledCaseItem(QStringLiteral("vyn6FarbeNameFromTyp"), QStringLiteral("aTyp"));
    // The individual kinds share the items of their plain kinds and are told apart by a suffix.
    // Example: facotINDIVIDUAL_COLOR gives the "Farbig" text + " individual", and
    // facotSAMPLE_COLOR gives it + " Muster".
    switch (aTyp) {
    case facotINDIVIDUAL_FILTER:
    case facotINDIVIDUAL_COLOR:
    case facotINDIVIDUAL_GRADIENT_SINGLE:
    case facotINDIVIDUAL_GRADIENT_DOUBLE:
    case facotINDIVIDUAL_GRADIENT_TRIPLE:
        return Txt(r->Item) + QStringLiteral(" individual");
    case facotSAMPLE_COLOR:
        return Txt(r->Item) + QStringLiteral(" Muster");
    case facotSAMPLE_GRADIENT:
        // A fixed text; the row's item is not used here.
        return QStringLiteral("Verlauf Muster");
    default:
        return Txt(r->Item);
    }
}

// ------------------------------------------- smaller diameter (option flag)
int vyn6AbweichendeDMIndexFromTyp(Tvyn6AbweichendeDM aTyp) { return IndexFrom(kAbweichendeDM, aTyp); }
Tvyn6AbweichendeDM vyn6AbweichendeDMTypFromIndex(int aIndex) { return TypFrom(kAbweichendeDM, aIndex, admNein); }
QString vyn6AbweichendeDMNameFromTyp(Tvyn6AbweichendeDM aTyp) { return NameFrom(kAbweichendeDM, aTyp); }

// ------------------------------------------------- geometry diameter scope
int vyn6GeoDurchmesserIndexFromTyp(Tvyn6GeoDurchmesser aTyp) { return IndexFrom(kGeoDurchmesser, aTyp); }
Tvyn6GeoDurchmesser vyn6GeoDurchmesserTypFromIndex(int aIndex) { return TypFrom(kGeoDurchmesser, aIndex, gdAngegebenerDurchmesser); }
QString vyn6GeoDurchmesserNameFromTyp(Tvyn6GeoDurchmesser aTyp) { return NameFrom(kGeoDurchmesser, aTyp); }

// --------------------------------------------------------- viewing direction
int vyn6BlickrichtungIndexFromTyp(Tvyn6Blickrichtung aTyp) { return IndexFrom(kBlickrichtung, aTyp); }
Tvyn6Blickrichtung vyn6BlickrichtungTypFromIndex(int aIndex) { return TypFrom(kBlickrichtung, aIndex, brNullBlickRichtung); }
QString vyn6BlickrichtungNameFromTyp(Tvyn6Blickrichtung aTyp) { return NameFrom(kBlickrichtung, aTyp); }
Tvyn6Blickrichtung vyn6BlickrichtungTypFromName(const QString& aName) { return TypFromNameIn(kBlickrichtung, aName, brNullBlickRichtung); }

// -------------------------------------------------------- traffic suitability
int vyn6StrasseneinschraenkungIndexFromTyp(Tvyn6Strasseneinschraenkung aTyp) { return IndexFrom(kStrasseneinschraenkung, aTyp); }
Tvyn6Strasseneinschraenkung vyn6StrasseneinschraenkungTypFromIndex(int aIndex) { return TypFrom(kStrasseneinschraenkung, aIndex, stvokeineAngabe); }
QString vyn6StrasseneinschraenkungNameFromTyp(Tvyn6Strasseneinschraenkung aTyp) { return NameFrom(kStrasseneinschraenkung, aTyp); }

// ------------------------------------------------------ single-lens ordering
int vyn6EinzelglasbestellungIndexFromTyp(Tvyn6Einzelglasbestellung aTyp) { return IndexFrom(kEinzelglasbestellung, aTyp); }
Tvyn6Einzelglasbestellung vyn6EinzelglasbestellungTypFromIndex(int aIndex) { return TypFrom(kEinzelglasbestellung, aIndex, ebnichtmoeglich); }
QString vyn6EinzelglasbestellungNameFromTyp(Tvyn6Einzelglasbestellung aTyp) { return NameFrom(kEinzelglasbestellung, aTyp); }
Tvyn6Einzelglasbestellung vyn6EinzelglasbestellungTypFromName(const QString& aName) { return TypFromNameIn(kEinzelglasbestellung, aName, ebnichtmoeglich); }
bool vyn6EinzelglasbestellungNameIsValid(const QString& aName) { return NameValidIn(kEinzelglasbestellung, aName); }

int vyn6EinzelglasbestellungOptionsIndexFromTyp(Tvyn6EinzelglasbestellungOptions aTyp) { return IndexFrom(kEinzelglasbestellungOptions, aTyp); }
Tvyn6EinzelglasbestellungOptions vyn6EinzelglasbestellungOptionsTypFromIndex(int aIndex) { return TypFrom(kEinzelglasbestellungOptions, aIndex, ebonichtmoeglich); }
QString vyn6EinzelglasbestellungOptionsNameFromTyp(Tvyn6EinzelglasbestellungOptions aTyp) { return NameFrom(kEinzelglasbestellungOptions, aTyp); }

// ---------------------------------------------------------- refraction step
int vyn6WirkAddStufeIndexFromTyp(Tvyn6WirkAddStufe aTyp) { return IndexFrom(kWirkAddStufe, aTyp, 1); }
// A value without a row gives code 1 instead of 0, since 0 is not a code of this table.
Tvyn6WirkAddStufe vyn6WirkAddStufeTypFromIndex(int aIndex) { return TypFrom(kWirkAddStufe, aIndex, as100); }
QString vyn6WirkAddStufeNameFromTyp(Tvyn6WirkAddStufe aTyp) { return NameFrom(kWirkAddStufe, aTyp); }
Tvyn6WirkAddStufe vyn6WirkAddStufeTypFromName(const QString& aName) { return TypFromNameIn(kWirkAddStufe, aName, as100); }

// ---------------------------------------------------------- near-part shape
int vyn6NahteiltypIndexFromTyp(TvynXNahteiltyp aTyp) { return IndexFrom(kNahteiltyp, aTyp); }
TvynXNahteiltyp vyn6NahteiltypTypFromIndex(int aIndex) { return TypFrom(kNahteiltyp, aIndex, ntCurved); }
QString vyn6NahteiltypNameFromTyp(TvynXNahteiltyp aTyp) { return NameFrom(kNahteiltyp, aTyp); }
TvynXNahteiltyp vyn6NahteiltypTypFromName(const QString& aName) { return TypFromNameIn(kNahteiltyp, aName, ntCurved); }

// ------------------------------------------------------------------ edging
int vyn6EndrandungIndexFromTyp(Tvyn6Endrandung aTyp) { return IndexFrom(kEndrandung, aTyp); }
Tvyn6Endrandung vyn6EndrandungTypFromIndex(int aIndex) { return TypFrom(kEndrandung, aIndex, erNein); }
QString vyn6EndrandungNameFromTyp(Tvyn6Endrandung aTyp) { return NameFrom(kEndrandung, aTyp); }

// --------------------------------------------------- deviating diameter
int vyn6AbweichenderDurchmesserIndexFromTyp(Tvyn6AbweichenderDurchmesser aTyp) { return IndexFrom(kAbweichenderDurchmesser, aTyp); }
Tvyn6AbweichenderDurchmesser vyn6AbweichenderDurchmesserTypFromIndex(int aIndex) { return TypFrom(kAbweichenderDurchmesser, aIndex, aduNein); }
QString vyn6AbweichenderDurchmesserNameFromTyp(Tvyn6AbweichenderDurchmesser aTyp) { return NameFrom(kAbweichenderDurchmesser, aTyp); }

// --------------------------------------------------- deviating thickness
int vyn6AbweichendeDickeIndexFromTyp(Tvyn6AbweichendeDicke aTyp) { return IndexFrom(kAbweichendeDicke, aTyp); }
Tvyn6AbweichendeDicke vyn6AbweichendeDickeTypFromIndex(int aIndex) { return TypFrom(kAbweichendeDicke, aIndex, adiNein); }
QString vyn6AbweichendeDickeNameFromTyp(Tvyn6AbweichendeDicke aTyp) { return NameFrom(kAbweichendeDicke, aTyp); }

// ------------------------------------------------------- deviating shape
int vyn6AbweichendeFormIndexFromTyp(Tvyn6AbweichendeForm aTyp) { return IndexFrom(kAbweichendeForm, aTyp); }
Tvyn6AbweichendeForm vyn6AbweichendeFormTypFromIndex(int aIndex) { return TypFrom(kAbweichendeForm, aIndex, afNein); }
QString vyn6AbweichendeFormNameFromTyp(Tvyn6AbweichendeForm aTyp) { return NameFrom(kAbweichendeForm, aTyp); }

// ------------------------------------------------------- bonus capability
int vyn6OptionBonusfaehigIndexFromTyp(Tvyn6OptionBonusfaehig aTyp) { return IndexFrom(kOptionBonusfaehig, aTyp); }
Tvyn6OptionBonusfaehig vyn6OptionBonusfaehigTypFromIndex(int aIndex) { return TypFrom(kOptionBonusfaehig, aIndex, bfNein); }
QString vyn6OptionBonusfaehigNameFromTyp(Tvyn6OptionBonusfaehig aTyp) { return NameFrom(kOptionBonusfaehig, aTyp); }

// --------------------------------------------------------------- clean coat
int vyn6CleanschichtIndexFromTyp(TVyn6Cleanschicht aTyp) { return IndexFrom(kCleanschicht, aTyp); }
TVyn6Cleanschicht vyn6CleanschichtTypFromIndex(int aIndex) { return TypFrom(kCleanschicht, aIndex, clsNein); }
QString vyn6CleanschichtNameFromTyp(TVyn6Cleanschicht aTyp) { return NameFrom(kCleanschicht, aTyp); }

// ------------------------------------- spherical/toric kind of a coating price
int vyn6BeschichtungSphTorIndexFromTyp(Tvyn6BeschichtungSphTor aTyp) { return IndexFrom(kBeschichtungSphTor, aTyp); }
Tvyn6BeschichtungSphTor vyn6BeschichtungSphTorTypFromIndex(int aIndex) { return TypFrom(kBeschichtungSphTor, aIndex, bstEgal); }

QString vyn6BeschichtungSphTorNameFromTyp(Tvyn6BeschichtungSphTor aTyp, bool aEmptyForEgal)
{
    // The row is checked first, so an invalid value raises even when aEmptyForEgal is set.
    if (RowOf(kBeschichtungSphTor, aTyp) == nullptr)
        RaiseUnhandledCaseItem(QStringLiteral("vyn6BeschichtungSphTorNameFromTyp"), QStringLiteral("aTyp"));
    if (aEmptyForEgal && aTyp == bstEgal)
        return QString();
    return NameFrom(kBeschichtungSphTor, aTyp);
}

// ------------------------------------ single/multi-focal kind of a coating
int vyn6BeschichtungEinMehrIndexFromTyp(Tvyn6BeschichtungEinMehr aTyp) { return IndexFrom(kBeschichtungEinMehr, aTyp); }
Tvyn6BeschichtungEinMehr vyn6BeschichtungEinMehrTypFromIndex(int aIndex) { return TypFrom(kBeschichtungEinMehr, aIndex, bemEgal); }
Tvyn6BeschichtungEinMehr vyn6BeschichtungEinMehrTypFromName(const QString& aName) { return TypFromNameIn(kBeschichtungEinMehr, aName, bemEgal); }
void vyn6BeschichtungEinMehrSetToStrings(QStringList& aStrings, const Tvyn6BeschichtungEinMehrSet& aSet) { SetToStringsIn(kBeschichtungEinMehr, aStrings, aSet); }

QString vyn6BeschichtungEinMehrNameFromTyp(Tvyn6BeschichtungEinMehr aTyp, bool aEmptyForEgal)
{
    // Same order as the sph/tor name: an invalid value raises before the bemEgal case is tested.
    if (RowOf(kBeschichtungEinMehr, aTyp) == nullptr)
        RaiseUnhandledCaseItem(QStringLiteral("vyn6BeschichtungEinMehrNameFromTyp"), QStringLiteral("aTyp"));
    if (aEmptyForEgal && aTyp == bemEgal)
        return QString();
    return NameFrom(kBeschichtungEinMehr, aTyp);
}

// ------------------------------------------------- information text kinds
int vyn6InformationFieldTypeIndexFromTyp(Tvyn6InformationFieldType aTyp) { return IndexFrom(kInformationFieldType, aTyp); }
Tvyn6InformationFieldType vyn6InformationFieldTypeTypFromIndex(int aIndex) { return TypFrom(kInformationFieldType, aIndex, iftNichtDefiniert); }

QString vyn6InformationFieldTypeKuerzel(Tvyn6InformationFieldType aTyp)
{
    const InfoRow* r = RowOf(kInformationFieldType, aTyp);
    // A value without a row and iftNichtDefiniert both give an empty text.
    return r != nullptr ? QString::fromUtf16(r->Kuerzel) : QString();
}

// ------------------------------------------- code substitution, price source
int vyn6CodeSubstActionIndexFromTyp(TVyn6CodeSubstAction aTyp) { return IndexFrom(kCodeSubstAction, aTyp); }
TVyn6CodeSubstAction vyn6CodeSubstActionTypFromIndex(int aIndex) { return TypFrom(kCodeSubstAction, aIndex, csaCodeErsetzen); }
int vyn6PreisquelleTypIndexFromTyp(TVyn6PreisquelleTyp aTyp) { return IndexFrom(kPreisquelleTyp, aTyp); }
TVyn6PreisquelleTyp vyn6PreisquelleTypTypFromIndex(int aIndex) { return TypFrom(kPreisquelleTyp, aIndex, pqtGlobaleFormel); }

// ------------------------------------------------------------ deliverability
int vyn6LieferbarkeitIndexFromTyp(Tvyn6Lieferbarkeit aTyp) { return IndexFrom(kLieferbarkeit, aTyp); }
Tvyn6Lieferbarkeit vyn6LieferbarkeitTypFromIndex(int aIndex) { return TypFrom(kLieferbarkeit, aIndex, koLieferbar); }
QString vyn6LieferbarkeitNameFromTyp(Tvyn6Lieferbarkeit aTyp) { return NameFrom(kLieferbarkeit, aTyp); }
// A name that matches no row gives koLieferbar.
Tvyn6Lieferbarkeit vyn6LieferbarkeitTypFromName(const QString& aName) { return TypFromNameIn(kLieferbarkeit, aName, koLieferbar); }

// ---------------------------------------------------------------- hard coat
int vyn6HartschichtIndexFromTyp(TVyn6Hartschicht aTyp) { return IndexFrom(kHartschicht, aTyp); }
TVyn6Hartschicht vyn6HartschichtTypFromIndex(int aIndex) { return TypFrom(kHartschicht, aIndex, hasNein); }
QString vyn6HartschichtNameFromTyp(TVyn6Hartschicht aTyp) { return NameFrom(kHartschicht, aTyp); }

// ------------------------------------------------------ formula step kinds
int vyn6FormeltypIndexFromTyp(Tvyn6Formeltyp aTyp)
{
    // Range test on the numbers of the enumeration, not a table. Values outside
    // ftnone..ftMalVariabele give 0.
    const int i = static_cast<int>(aTyp);
    return (i >= ftnone && i <= ftMalVariabele) ? i : 0;
}

Tvyn6Formeltyp vyn6FormeltypTypFromIndex(int aIndex)
{
    // Codes outside the range give ftnone.
    return (aIndex >= ftnone && aIndex <= ftMalVariabele) ? static_cast<Tvyn6Formeltyp>(aIndex) : ftnone;
}

// ------------------------------------------------------------ further rules

bool vynxQuickIndexSetIntersects(const TvynxQuickIndexSet& aA, const TvynxQuickIndexSet& aB)
{
    return aA.Intersects(aB);
}

Tvyn6BeschichtungEinMehr vyn6BeschichtungEinMehrFromEinmehrstaerken(Tvyn6Einmehrstaerken aTyp)
{
    // Every focal type except the two single-vision kinds counts as multifocal, office lenses
    // included.
    return (aTyp == emEinstaerken || aTyp == emEinstaerkenExtended) ? bemEinstaerken : bemMehrstaerken;
}

Tvyn6BeschichtungSphTor vyn6BeschichtungSphTorFromCylinder(double aCylinder)
{
    // A cylinder that doubZero counts as zero gives spherical. The next function uses IsZero for
    // the same kind of decision.
    return doubZero(aCylinder) ? bstSphaerisch : bstTorisch;
}

Tvyn6SphTorType vyn6SphTorTypeFromCylinder(double aCylinder)
{
    return IsZero(aCylinder) ? stSphaerisch : stTorisch;
}

QString vyn6GlastypName(Tvyn6Einmehrstaerken aEinMehr, Tvyn6Material aMaterial,
                        TVyn6GlastypNameReihenfolge aReihenfolge, int aMaterialEgal)
{
    // aMaterialEgal only matters for emegal: 2 gives an empty name, 1 uses Silikat, 3 writes
    // "Material Unbekannt", and any other number leaves out the material word.
    if (aMaterial == emegal && aMaterialEgal == 2)
        return QString();
    if (aMaterial == emegal && aMaterialEgal == 1)
        aMaterial = emSilikat;
    QString materialWord;
    if (aMaterial != emegal)
        materialWord = vyn6MaterialNameFromTyp(aMaterial);
    else if (aMaterialEgal == 3)
        materialWord = QStringLiteral("Material Unbekannt");
    const QString focalWord = vyn6EinmehrstaerkenNameFromTyp(aEinMehr);
    // Example: single vision with no material word gives the focal name + " ", and the trim below
    // removes the trailing blank.
    const QString result = aReihenfolge == gtnrEinMehrMaterial
                               ? focalWord + QStringLiteral(" ") + materialWord
                               : materialWord + QStringLiteral(" ") + focalWord;
    return TrimBlanks(result);
}

Tvyn6Einmehrstaerken vyn6EinmehrstaerkenFromGlastypName(const QString& aText,
                                                        TVyn6GlastypNameReihenfolge aReihenfolge)
{
    // Builds every focal/material name with mode 1 and compares, ignoring case; the last matching
    // pair wins. No match gives emEinstaerken.
    Tvyn6Einmehrstaerken result = emEinstaerken;
    for (const auto& e : kEinmehrstaerken)
        for (const auto& m : kMaterial)
            if (SameTextAscii(vyn6GlastypName(e.Value, m.Value, aReihenfolge, 1), aText))
                result = e.Value;
    return result;
}

Tvyn6Material vyn6MaterialFromGlastypName(const QString& aText,
                                          TVyn6GlastypNameReihenfolge aReihenfolge,
                                          Tvyn6Material aDefault)
{
    // An empty text returns aDefault at once, without trying the names.
    if (aText.isEmpty())
        return aDefault;
    // In mode 1 emegal and emSilikat give the same name, and the Silikat row comes later, so a
    // Silikat name gives emSilikat, not emegal.
    Tvyn6Material result = aDefault;
    for (const auto& e : kEinmehrstaerken)
        for (const auto& m : kMaterial)
            if (SameTextAscii(vyn6GlastypName(e.Value, m.Value, aReihenfolge, 1), aText))
                result = m.Value;
    return result;
}

QString vyn6EinheitText(bool aMitEinheit, int aEinheit)
{
    if (!aMitEinheit)
        return QString();
    // Unit codes 1 to 5 give mm, dpt, %, h and cm/m. Any other code, or aMitEinheit false, gives
    // an empty text.
    switch (aEinheit) {
    case 1:
        return QStringLiteral("mm");
    case 2:
        return QStringLiteral("dpt");
    case 3:
        return QStringLiteral("%");
    case 4:
        return QStringLiteral("h");
    case 5:
        return QStringLiteral("cm/m");
    default:
        return QString();
    }
}

QString vyn6KleinsteDezentrationAsText(int aMillimeter)
{
    // Zero or a negative value gives the "no variable decentration" text instead of a number.
    if (aMillimeter <= 0)
        return QStringLiteral("Keine variable Dezentration");
    return QString::number(aMillimeter);
}

TvynxBeschichtungsPreisRm2Prop TvynxBeschichtungsPreisRm2Prop::create(
    Tvyn6Material aMaterial, Tvyn6BeschichtungSphTor aSphTor, Tvyn6BeschichtungEinMehr aEinMehr,
    const QString& aSonderPreisGlasEDV)
{
    TvynxBeschichtungsPreisRm2Prop r;
    r.Material = aMaterial;
    r.SphTor = aSphTor;
    r.EinMehr = aEinMehr;
    r.SonderPreisGlasEDV = aSonderPreisGlasEDV;
    return r;
}

TvynxBeschichtungsPreisRm2Prop TvynxBeschichtungsPreisRm2Prop::createEgal()
{
    return create(emegal, bstEgal, bemEgal, QString());
}

QString TvynxBeschichtungsPreisRm2Prop::DictStríng() const
{
    // A special-price lens code takes priority: the key is "A" + that code, and the material and
    // kinds are ignored.
    if (!SonderPreisGlasEDV.isEmpty())
        return QStringLiteral("A") + SonderPreisGlasEDV;
    // Otherwise "B" + material index + sph/tor code + single/multi code, with no separators.
    // Example: material index 2, bstTorisch (2) and bemEinstaerken (1) give "B221".
    return QStringLiteral("B") + QString::number(Tvyn6MaterialHelper::AsIndex(Material))
           + QString::number(vyn6BeschichtungSphTorIndexFromTyp(SphTor))
           + QString::number(vyn6BeschichtungEinMehrIndexFromTyp(EinMehr));
}

void TVyn6SuchFilteroptionenBezeichnungCode::SetAllTrue()
{
    Bezeichnung1 = true;
    Bezeichnung2 = true;
    Bezeichnung3 = true;
    EdvCode1 = true;
}

const QStringList& vyn6ZylinderZuschlagCodes()
{
    // Built once on first call; every caller gets a reference to the same list.
    static const QStringList codes = {QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3")};
    return codes;
}

const QStringList& vyn6PrismaZuschlagCodes()
{
    // Built once on first call, like the cylinder codes.
    static const QStringList codes = {QStringLiteral("P1"), QStringLiteral("P2"),
                                      QStringLiteral("P3"), QStringLiteral("P4"),
                                      QStringLiteral("P5"), QStringLiteral("P6")};
    return codes;
}

void vynxFittingUsedSetMinimumBottom(bool aValue, bool& /*aMinimumBottom*/, bool& aMinimumTop,
                                     bool& aRecomendedBottom, bool& aRecomendedTop)
{
    // Clearing minimum bottom clears the three flags that depend on it. aMinimumBottom itself is
    // not written here.
    if (!aValue) {
        aMinimumTop = false;
        aRecomendedBottom = false;
        aRecomendedTop = false;
    }
}

void vynxFittingUsedSetMinimumTop(bool aValue, bool& aMinimumBottom, bool& /*aMinimumTop*/,
                                  bool& /*aRecomendedBottom*/, bool& /*aRecomendedTop*/)
{
    // Setting minimum top also sets minimum bottom. Clearing it changes nothing.
    if (aValue)
        aMinimumBottom = true;
}

void vynxFittingUsedSetRecommendedBottom(bool aValue, bool& aMinimumBottom, bool& /*aMinimumTop*/,
                                         bool& /*aRecomendedBottom*/, bool& /*aRecomendedTop*/)
{
    // Setting recommended bottom also sets minimum bottom. Clearing it changes nothing.
    if (aValue)
        aMinimumBottom = true;
}

void vynxFittingUsedSetRecommendedTop(bool aValue, bool& aMinimumBottom, bool& /*aMinimumTop*/,
                                      bool& aRecomendedBottom, bool& /*aRecomendedTop*/)
{
    // Setting recommended top also sets minimum bottom and recommended bottom. The flag named by
    // the function is not written here.
    if (aValue) {
        aMinimumBottom = true;
        aRecomendedBottom = true;
    }
}

// The wildcard and combination labels below are language texts, read again on each call.
QString vyn6KombiBezeichnungWildcard() { return Txt(I::vyn6Lng000_vyn6KombiBezeichnungWildcard); }
QString vyn6KombiBezeichnungKeineBeschichtung() { return Txt(I::vyn6Lng000_vyn6KombiBezeichnungKeineBeschichtung); }
QString vyn6KombiBezeichnungAlleBeschichtungen() { return Txt(I::vyn6Lng000_vyn6KombiBezeichnungAlleBeschichtungen); }
QString vyn6KombiBezeichnungKeineFarbe() { return Txt(I::vyn6Lng000_vyn6KombiBezeichnungKeineFarbe); }
QString vyn6KombiBezeichnungAlleFarben() { return Txt(I::vyn6Lng000_vyn6KombiBezeichnungAlleFarben); }
QString vyn6KombiBezeichnungKeinGlas() { return Txt(I::vyn6Lng000_vyn6KombiBezeichnungKeinGlas); }
QString vyn6KombiBezeichnungAlleGlaeser() { return Txt(I::vyn6Lng000_vyn6KombiBezeichnungAlleGlaeser); }
