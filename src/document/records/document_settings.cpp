/*
 * Implements the document's settings record Tvyn6EvynVorgaben: range-checked indexed values
 * (sticker positions, register colours per group, languages, variants, speed switches, layers,
 * price captions) and their exchange with key/value lines. Each key name is built once per process
 * in KeyTables, reached through Keys(), so LoadFromIniStrings and SaveToIniStrings use the same
 * names that the public key builders produce. Loading reads the lines through a LineMemberIndex
 * and applies default and compatibility rules: missing layer switches stay on, missing languages
 * and register colours keep their values, and older calculation-scheme and caption forms are
 * mapped. Saving writes each field back with SetValues. The document reached through FRootObject
 * supplies the active language and the Sorbel edition; without one, language 1 applies and the
 * Sorbel rule does not.
 */
#include "document/records/document_settings.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "document/records/document_context.h"
#include "document/records/line_member.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_procs.h"

using namespace Qt::StringLiterals;

namespace {

// Array bounds come from the class. Languages, buttons, variants, groups and stickers count from 1
// in keys and accessors but from 0 in the arrays; layers count from 0 in both.
constexpr int cLayers = Tvyn6EvynVorgaben::LayerCount;
constexpr int cLanguages = Tvyn6EvynVorgaben::SprachenCount;
constexpr int cButtons = Tvyn6EvynVorgaben::SpeedSchalterCount;
constexpr int cVariants = Tvyn6EvynVorgaben::VariantenCount;
constexpr int cGroups = Tvyn6EvynVorgaben::FarbgruppenCount;
constexpr int cStickers = Tvyn6EvynVorgaben::AufkleberCount;

// The layer key code of each price kind.
constexpr const char16_t* cLayerKindCodes[DesiPreisCount] = {
    u"EK", u"EKBO", u"VK", u"VKVER", u"VK90", u"VK105", u"VK115",
    u"VkKal", u"VkKal90", u"VkKal105", u"VkKal115",
};
// The caption key word of each price kind (dpVk has a word of its own).
constexpr const char16_t* cCaptionWords[DesiPreisCount] = {
    u"ListenEK", u"BonusEK", u"EmpfVk", u"EmpfVkInklVers", u"EmpfVk90", u"EmpfVk105", u"EmpfVk115",
    u"KalkVk", u"KalkVk90", u"KalkVk105", u"KalkVk115",
};
// Written with the captions: marks a member whose dpVk caption has a key of
// its own (an older member keeps it under the word of dpEK).
const QString cVkEigenerSchluessel = u"PreisbezeichnungVkEigenerSchluessel"_s;

// The eight register colours and the title-bar colour: key prefix (the
// group number follows), routine name and colour at creation.
struct GroupColour {
    // Key is a prefix to which the group number 1..cGroups is appended. Name completes the Get/Set
    // routine name in range errors. Initial fills every group in the constructor.
    const char16_t* Key;
    const char16_t* Name;
    quint32 Initial;
};
// The position is the colour index that the accessor macro passes to GroupColourRef and the first
// index of fGruppenFarben, so the order must not change; the title-bar colour stays last, at
// cTitelleiste.
constexpr GroupColour cGroupColours[9] = {
    {u"RegisterFarbe1HintergrundGruppe", u"RegisterFarbe1Hintergrund", Tvyn6EvynVorgaben::cRegisterHintergrund},
    {u"RegisterFarbe1SchriftGruppe", u"RegisterFarbe1Schrift", Tvyn6EvynVorgaben::cWeiss},
    {u"RegisterFarbe2HintergrundGruppe", u"RegisterFarbe2Hintergrund", Tvyn6EvynVorgaben::cRegister2Hintergrund},
    {u"RegisterFarbe2SchriftGruppe", u"RegisterFarbe2Schrift", Tvyn6EvynVorgaben::cWeiss},
    {u"RegisterFarbeAusgewaehltHintergrundGruppe", u"RegisterFarbeAusgewaehltHintergrund",
     Tvyn6EvynVorgaben::cRegisterHintergrund},
    {u"RegisterFarbeAusgewaehltSchriftGruppe", u"RegisterFarbeAusgewaehltSchrift", Tvyn6EvynVorgaben::cRot},
    {u"RegisterFarbeHervorgehobenHintergrundGruppe", u"RegisterFarbeHervorgehobenHintergrund",
     Tvyn6EvynVorgaben::cRegisterHintergrund},
    {u"RegisterFarbeHervorgehobenSchriftGruppe", u"RegisterFarbeHervorgehobenSchrift", Tvyn6EvynVorgaben::cGruen},
    {u"TitelleisteFarbe", u"TitelleisteFarbe", 0},
};
// Index of the title-bar colour. Loading treats the colours below this index differently from this
// one.
constexpr int cTitelleiste = 8;

QString N(int aValue)
{
    return QString::number(aValue);
}

// Chapter keys are "Druckkapitel" followed by the index, padded by IntToZeroPaddedText to width 4.
QString ChapterKey(int aIndex)
{
    return u"Druckkapitel"_s + IntToZeroPaddedText(aIndex, 4);
}

// Every key name of the member, built once for the process.
struct KeyTables {
    QString SpeedEnabled[cButtons][cVariants];
    QString SpeedRegisterId[cButtons];
    QString Sprache[cLanguages];
    QString Variante[cVariants];
    QString LayerEnabled[cLayers][cLanguages][2]; // [.][.][0 print, 1 screen]
    QString LayerPrice[cLayers][DesiPreisCount];
    QString LayerHint[cLayers];
    QString StickerLeft[cStickers];
    QString StickerTop[cStickers];
    // Indexed [group-1][colour], the reverse of fGruppenFarben, which is indexed
    // [colour][group-1].
    QString Colour[cGroups][9];
    QString Caption[cLanguages][DesiPreisCount];
    QStringList Chapters; // the first ones; further keys are built when needed

    KeyTables()
    {
        // Each button has one flag per variant plus one register id; SpeedschalterIniString gives
        // the stem, "Enabled" is appended.
        for (int n = 1; n <= cButtons; ++n) {
            for (int v = 1; v <= cVariants; ++v)
                SpeedEnabled[n - 1][v - 1] = Tvyn6EvynVorgaben::SpeedschalterIniString(n, v) + u"Enabled"_s;
            SpeedRegisterId[n - 1] = u"SpeedSchalter"_s + N(n) + u"RegisterId"_s;
        }
        for (int i = 1; i <= cLanguages; ++i)
            Sprache[i - 1] = u"Sprache"_s + N(i);
        for (int i = 1; i <= cVariants; ++i)
            Variante[i - 1] = u"EvynVariante"_s + N(i);
        for (int l = 0; l < cLayers; ++l) {
            // o == 1 asks the builder for the screen key, matching slot 1 of LayerEnabled; o == 0
            // is the print key.
            for (int s = 1; s <= cLanguages; ++s)
                for (int o = 0; o < 2; ++o)
                    LayerEnabled[l][s - 1][o] = Tvyn6EvynVorgaben::LayerEnabledIniString(l, s, o == 1);
            for (int k = 0; k < DesiPreisCount; ++k)
                LayerPrice[l][k] = Tvyn6EvynVorgaben::LayerLayerFuerPreisVisibleIniString(l, Tvyn6DesiPreis(k));
            LayerHint[l] = u"LayerHinweisText"_s + N(l);
        }
        for (int i = 1; i <= cStickers; ++i) {
            StickerLeft[i - 1] = u"AufkleberPosLinks"_s + N(i);
            StickerTop[i - 1] = u"AufkleberPosOben"_s + N(i);
        }
        // Prefix plus group number; e.g. the title-bar colour of group 3 is "TitelleisteFarbe3".
        for (int g = 1; g <= cGroups; ++g)
            for (int c = 0; c < 9; ++c)
                Colour[g - 1][c] = QString::fromUtf16(cGroupColours[c].Key) + N(g);
        for (int s = 1; s <= cLanguages; ++s)
            for (int k = 0; k < DesiPreisCount; ++k)
                Caption[s - 1][k] = Tvyn6EvynVorgaben::PreisbezeichnungIniStr(s, Tvyn6DesiPreis(k));
        // Keys for chapters 1..100 are prebuilt; Chapter builds any higher key anew on each call.
        for (int i = 1; i <= 100; ++i)
            Chapters.append(ChapterKey(i));
    }

    // aIndex counts from 1, as the load and save loops pass it.
    QString Chapter(int aIndex) const
    {
        return aIndex <= Chapters.size() ? Chapters[aIndex - 1] : ChapterKey(aIndex);
    }
};

const KeyTables& Keys()
{
    // A function-local static: it is built on the first call, and C++11 makes that initialisation
    // thread-safe. Every later load and save shares it.
    static const KeyTables lKeys;
    return lKeys;
}

// Never returns. For example, RaiseOutside("GetSprache", "Index ausserhalb:", 4) throws
// "Tvyn6EvynVorgaben.GetSprache -> Index ausserhalb:4".
[[noreturn]] void RaiseOutside(const QString& aRoutine, const QString& aWhat, int aValue)
{
    throw Exception(u"Tvyn6EvynVorgaben."_s + aRoutine + u" -> "_s + aWhat + N(aValue));
}

} // namespace

Tvyn6EvynVorgaben::Tvyn6EvynVorgaben()
{
    // Each colour starts with the same value in every group; e.g. RegisterFarbe1Schrift starts as
    // cWeiss in all groups.
    for (int c = 0; c < GroupColourCount; ++c)
        fGruppenFarben[size_t(c)].fill(cGroupColours[c].Initial);
    // All layers start enabled for every language and medium and visible for every price kind, the
    // same state a load gives for missing keys.
    for (auto& lLayer : FLayerEnabled)
        for (auto& lLanguage : lLayer)
            lLanguage.fill(true);
    for (auto& lLayer : FLayerFuerPreisVisible)
        lLayer.fill(true);
}

// --- indexed values ---------------------------------------------------------

double Tvyn6EvynVorgaben::AufkleberPosLinks(int aNr) const
{
    // Sticker numbers count from 1. Out of range, reading gives 0.0 and writing is dropped,
    // without raising.
    return aNr >= 1 && aNr <= cStickers ? FAufkleberPosLinks[size_t(aNr - 1)] : 0.0;
}

void Tvyn6EvynVorgaben::SetAufkleberPosLinks(int aNr, double aValue)
{
    if (aNr >= 1 && aNr <= cStickers)
        FAufkleberPosLinks[size_t(aNr - 1)] = aValue;
}

double Tvyn6EvynVorgaben::AufkleberPosOben(int aNr) const
{
    return aNr >= 1 && aNr <= cStickers ? FAufkleberPosOben[size_t(aNr - 1)] : 0.0;
}

void Tvyn6EvynVorgaben::SetAufkleberPosOben(int aNr, double aValue)
{
    if (aNr >= 1 && aNr <= cStickers)
        FAufkleberPosOben[size_t(aNr - 1)] = aValue;
}

// Callers pass colour indices 0..8, as the macro below does. aGruppe counts from 1, and aSet only
// chooses Get or Set in the error text; e.g. reading group 0 of colour 0 raises
// "Tvyn6EvynVorgaben.GetRegisterFarbe1Hintergrund -> Wertebereich ausserhalb: 0".
quint32& Tvyn6EvynVorgaben::GroupColourRef(int aColour, int aGruppe, bool aSet)
{
    if (aGruppe < 1 || aGruppe > cGroups)
        RaiseOutside((aSet ? u"Set"_s : u"Get"_s) + QString::fromUtf16(cGroupColours[aColour].Name),
                     u"Wertebereich ausserhalb: "_s, aGruppe);
    return fGruppenFarben[size_t(aColour)][size_t(aGruppe - 1)];
}

quint32 Tvyn6EvynVorgaben::GroupColour(int aColour, int aGruppe, bool aSet) const
{
    // The const_cast only reuses the range check of GroupColourRef; the value is read, not
    // written.
    return const_cast<Tvyn6EvynVorgaben*>(this)->GroupColourRef(aColour, aGruppe, aSet);
}

// Expands to a getter and a setter for one colour index; e.g. SetTitelleisteFarbe(2, c) writes
// fGruppenFarben[8][1].
#define LPL_GROUP_COLOUR(aName, aIndex)                                                            \
    quint32 Tvyn6EvynVorgaben::aName(int aGruppe) const                                            \
    {                                                                                              \
        return GroupColour(aIndex, aGruppe, false);                                                \
    }                                                                                              \
    void Tvyn6EvynVorgaben::Set##aName(int aGruppe, quint32 aValue)                                \
    {                                                                                              \
        GroupColourRef(aIndex, aGruppe, true) = aValue;                                            \
    }
LPL_GROUP_COLOUR(RegisterFarbe1Hintergrund, 0)
LPL_GROUP_COLOUR(RegisterFarbe1Schrift, 1)
LPL_GROUP_COLOUR(RegisterFarbe2Hintergrund, 2)
LPL_GROUP_COLOUR(RegisterFarbe2Schrift, 3)
LPL_GROUP_COLOUR(RegisterFarbeAusgewaehltHintergrund, 4)
LPL_GROUP_COLOUR(RegisterFarbeAusgewaehltSchrift, 5)
LPL_GROUP_COLOUR(RegisterFarbeHervorgehobenHintergrund, 6)
LPL_GROUP_COLOUR(RegisterFarbeHervorgehobenSchrift, 7)
LPL_GROUP_COLOUR(TitelleisteFarbe, 8)
#undef LPL_GROUP_COLOUR

TkvLanguageType Tvyn6EvynVorgaben::Sprache(int aNr) const
{
    // Language numbers count from 1; out of range raises through RaiseOutside.
    if (aNr < 1 || aNr > cLanguages)
        RaiseOutside(u"GetSprache"_s, u"Index ausserhalb:"_s, aNr);
    return FSprache[size_t(aNr - 1)];
}

void Tvyn6EvynVorgaben::SetSprache(int aNr, TkvLanguageType aValue)
{
    if (aNr < 1 || aNr > cLanguages)
        RaiseOutside(u"SetSprache"_s, u"Index ausserhalb:"_s, aNr);
    FSprache[size_t(aNr - 1)] = aValue;
}

QString Tvyn6EvynVorgaben::SpracheStr(int aNr) const
{
    return TkvLanguageBaseClassObject::GetLngNameFromType(Sprache(aNr));
}

// Counts the distinct languages among the language slots, as DifferentLanguagesCount decides;
// VerfuegbareSprachen asks the same class for the matching list.
int Tvyn6EvynVorgaben::SpracheCount() const
{
    return TkvLanguageBaseClassObject::DifferentLanguagesCount(
        TkvLanguageTypeArray(FSprache.begin(), FSprache.end()));
}

TkvLanguageTypeArray Tvyn6EvynVorgaben::VerfuegbareSprachen() const
{
    return TkvLanguageBaseClassObject::AvailableLanguageTypes(
        TkvLanguageTypeArray(FSprache.begin(), FSprache.end()));
}

QString Tvyn6EvynVorgaben::EvynVariante(int aNr) const
{
    CheckIndexInRange(aNr, 1, cVariants, u"Tvyn6EvynVorgaben.GetEvynVariante"_s);
    // An empty first variant reads as "Standardvariante", so variant 1 always has a name, while
    // variants 2 and up may be empty.
    if (aNr == 1 && FEvynVariante[0].isEmpty())
        return u"Standardvariante"_s;
    return FEvynVariante[size_t(aNr - 1)];
}

void Tvyn6EvynVorgaben::SetEvynVariante(int aNr, const QString& aValue)
{
    CheckIndexInRange(aNr, 1, cVariants, u"Tvyn6EvynVorgaben.SetEvynVariante"_s);
    FEvynVariante[size_t(aNr - 1)] = aValue;
}

// Skips empty variants, so the list has no empty entries and always holds at least the first
// variant's name.
QStringList Tvyn6EvynVorgaben::EvynVarianteToStringArray() const
{
    QStringList lNames;
    for (int i = 1; i <= cVariants; ++i)
        if (!EvynVariante(i).isEmpty())
            lNames.append(EvynVariante(i));
    return lNames;
}

bool Tvyn6EvynVorgaben::SpeedSchalterEnabled(int aNr, int aVariante) const
{
    CheckIndexInRange(aNr, 1, cButtons, u"Tvyn6EvynVorgaben.GetSpeedSchalterEnabled"_s);
    CheckIndexInRange(aVariante, 1, cVariants, u"Tvyn6EvynVorgaben.GetSpeedSchalterEnabled"_s);
    return FSpeedSchalterEnabled[size_t(aNr - 1)][size_t(aVariante - 1)];
}

void Tvyn6EvynVorgaben::SetSpeedSchalterEnabled(int aNr, int aVariante, bool aValue)
{
    CheckIndexInRange(aNr, 1, cButtons, u"Tvyn6EvynVorgaben.SetSpeedSchalterEnabled"_s);
    CheckIndexInRange(aVariante, 1, cVariants, u"Tvyn6EvynVorgaben.SetSpeedSchalterEnabled"_s);
    FSpeedSchalterEnabled[size_t(aNr - 1)][size_t(aVariante - 1)] = aValue;
}

// Returns a reference to the stored image, so callers can change it in place.
QImage& Tvyn6EvynVorgaben::SpeedSchalterBitmap(int aNr, int aSprachIndex)
{
    CheckIndexInRange(aNr, 1, cButtons, u"Tvyn6EvynVorgaben.GetSpeedSchalterBitmap"_s);
    CheckIndexInRange(aSprachIndex, 1, cLanguages, u"Tvyn6EvynVorgaben.GetSpeedSchalterBitmap"_s);
    return FSpeedSchalterBitmap[size_t(aNr - 1)][size_t(aSprachIndex - 1)];
}

int Tvyn6EvynVorgaben::SpeedSchalterRegisterId(int aNr) const
{
    CheckIndexInRange(aNr, 1, cButtons, u"Tvyn6EvynVorgaben.GetSpeedSchalterRegisterId"_s);
    return FSpeedSchalterRegisterId[size_t(aNr - 1)];
}

void Tvyn6EvynVorgaben::SetSpeedSchalterRegisterId(int aNr, int aValue)
{
    CheckIndexInRange(aNr, 1, cButtons, u"Tvyn6EvynVorgaben.SetSpeedSchalterRegisterId"_s);
    FSpeedSchalterRegisterId[size_t(aNr - 1)] = aValue;
}

// Layers count from 0 and languages from 1; aEvyn picks slot 1 (screen) or slot 0 (print).
bool Tvyn6EvynVorgaben::LayerEnabled(int aLayer, int aSprachNr, bool aEvyn) const
{
    if (aLayer < 0 || aLayer >= cLayers)
        RaiseOutside(u"GetLayerEnabled"_s, u"aIndex ausserhalb:"_s, aLayer);
    if (aSprachNr < 1 || aSprachNr > cLanguages)
        RaiseOutside(u"GetLayerEnabled"_s, u"aSprachNr ausserhalb:"_s, aSprachNr);
    return FLayerEnabled[size_t(aLayer)][size_t(aSprachNr - 1)][aEvyn ? 1 : 0];
}

void Tvyn6EvynVorgaben::SetLayerEnabled(int aLayer, int aSprachNr, bool aEvyn, bool aValue)
{
    if (aLayer < 0 || aLayer >= cLayers)
        RaiseOutside(u"SetLayerEnabled"_s, u"aIndex ausserhalb:"_s, aLayer);
    if (aSprachNr < 1 || aSprachNr > cLanguages)
        RaiseOutside(u"SetLayerEnabled"_s, u"aSprachNr ausserhalb:"_s, aSprachNr);
    FLayerEnabled[size_t(aLayer)][size_t(aSprachNr - 1)][aEvyn ? 1 : 0] = aValue;
}

QString Tvyn6EvynVorgaben::LayerHinweisText(int aLayer) const
{
    if (aLayer < 0 || aLayer >= cLayers)
        RaiseOutside(u"GetLayerHinweisText"_s, u"aIndex ausserhalb:"_s, aLayer);
    return FLayerHinweisText[size_t(aLayer)];
}

void Tvyn6EvynVorgaben::SetLayerHinweisText(int aLayer, const QString& aValue)
{
    if (aLayer < 0 || aLayer >= cLayers)
        RaiseOutside(u"SetLayerHinweisText"_s, u"aIndex ausserhalb:"_s, aLayer);
    FLayerHinweisText[size_t(aLayer)] = aValue;
}

bool Tvyn6EvynVorgaben::LayerFuerPreisVisible(int aLayer, Tvyn6DesiPreis aDesiPreis) const
{
    // Both indices are checked through CheckIndexInRange; the price kind must be from 0 to
    // DesiPreisCount - 1.
    CheckIndexInRange(aLayer, 0, cLayers - 1, u"Tvyn6EvynVorgaben.GetLayerFuerPreisVisible"_s);
    CheckIndexInRange(int(aDesiPreis), 0, DesiPreisCount - 1, u"Tvyn6EvynVorgaben.GetLayerFuerPreisVisible"_s);
    return FLayerFuerPreisVisible[size_t(aLayer)][size_t(aDesiPreis)];
}

void Tvyn6EvynVorgaben::SetLayerFuerPreisVisible(int aLayer, Tvyn6DesiPreis aDesiPreis, bool aValue)
{
    CheckIndexInRange(aLayer, 0, cLayers - 1, u"Tvyn6EvynVorgaben.SetLayerFuerPreisVisible"_s);
    CheckIndexInRange(int(aDesiPreis), 0, DesiPreisCount - 1, u"Tvyn6EvynVorgaben.SetLayerFuerPreisVisible"_s);
    FLayerFuerPreisVisible[size_t(aLayer)][size_t(aDesiPreis)] = aValue;
}

QString Tvyn6EvynVorgaben::Preisbezeichnung(int aSprachNr, Tvyn6DesiPreis aDesiPreis) const
{
    CheckIndexInRange(aSprachNr, 1, cLanguages, u"Tvyn6EvynVorgaben.GetPreisbezeichnung"_s);
    CheckIndexInRange(int(aDesiPreis), 0, DesiPreisCount - 1, u"Tvyn6EvynVorgaben.GetPreisbezeichnung"_s);
    return fPreisbezeichnung[size_t(aSprachNr - 1)][size_t(aDesiPreis)];
}

void Tvyn6EvynVorgaben::SetPreisbezeichnung(int aSprachNr, Tvyn6DesiPreis aDesiPreis, const QString& aValue)
{
    CheckIndexInRange(aSprachNr, 1, cLanguages, u"Tvyn6EvynVorgaben.SetPreisbezeichnung"_s);
    CheckIndexInRange(int(aDesiPreis), 0, DesiPreisCount - 1, u"Tvyn6EvynVorgaben.SetPreisbezeichnung"_s);
    fPreisbezeichnung[size_t(aSprachNr - 1)][size_t(aDesiPreis)] = aValue;
}

QString Tvyn6EvynVorgaben::PreisbezeichnungExt(int aSprachNr, Tvyn6DesiPreis aDesiPreis) const
{
    // An empty caption falls back to the kind's vyn6DesiPreisLangStr text.
    const QString lCaption = Preisbezeichnung(aSprachNr, aDesiPreis);
    return lCaption.isEmpty() ? vyn6DesiPreisLangStr(aDesiPreis) : lCaption;
}

QString Tvyn6EvynVorgaben::PreisbezeichnungExt(Tvyn6DesiPreis aDesiPreis) const
{
    // Uses the document's active viewer language, or language 1 without a document.
    return PreisbezeichnungExt(FRootObject != nullptr ? FRootObject->AktiveSprachNr() : 1, aDesiPreis);
}

// Only variants 1..3 have file names; any other value goes to RaiseUnhandledCaseItem.
QString Tvyn6EvynVorgaben::SplashBitmapFilename(int aVariante)
{
    switch (aVariante) {
    case 1:
        return u"splash.bmp"_s;
    case 2:
        return u"splash2.bmp"_s;
    case 3:
        return u"splash3.bmp"_s;
    default:
        RaiseUnhandledCaseItem(u"Tvyn6EvynVorgaben.SplashBitmapFilename"_s, u"aVariante -> "_s + N(aVariante));
    }
}

// Returns the stored image by reference; a variant outside 1..cVariants goes to
// RaiseUnhandledCaseItem.
QImage& Tvyn6EvynVorgaben::SplashBitmapVariante(int aVariante)
{
    if (aVariante < 1 || aVariante > cVariants)
        RaiseUnhandledCaseItem(u"Tvyn6EvynVorgaben.SplashBitmapVariante"_s, u"aVariante -> "_s + N(aVariante));
    return FSplashBitmap[size_t(aVariante - 1)];
}

void Tvyn6EvynVorgaben::SetLayerToDesignBoard(TZorContainer& aZorContainer, int aSprachNr, bool aEvyn,
                                              Tvyn6DesiPreis aDesiPreis) const
{
    // A layer is on only when it is visible for the price kind and also enabled for that language
    // and medium. A layer enabled for language 2 on screen but hidden for the price kind stays
    // off. The container gets all flags at once.
    std::array<bool, cLayers> lEnabled{};
    for (int l = 0; l < cLayers; ++l)
        lEnabled[size_t(l)] = LayerFuerPreisVisible(l, aDesiPreis) && LayerEnabled(l, aSprachNr, aEvyn);
    aZorContainer.SetEnabledLayers(lEnabled);
}

// --- key builders -----------------------------------------------------------

QString Tvyn6EvynVorgaben::SpeedschalterIniString(int aNr, int aVariante)
{
    // Variant 1 has no suffix: (3, 1) gives "SpeedSchalter3" and (3, 2) gives "SpeedSchalter3_2".
    QString lKey = u"SpeedSchalter"_s + N(aNr);
    if (aVariante != 1)
        lKey += u"_"_s + N(aVariante);
    return lKey;
}

QString Tvyn6EvynVorgaben::LayerEnabledIniString(int aLayer, int aSprachNr, bool aEvyn)
{
    // Language 1 on screen keeps the short key: (4, 1, true) gives "Layer4Enabled", while (4, 2,
    // false) gives "Layer4Sp2DruckEnabled".
    if (aSprachNr == 1 && aEvyn)
        return u"Layer"_s + N(aLayer) + u"Enabled"_s;
    return u"Layer"_s + N(aLayer) + u"Sp"_s + N(aSprachNr) + (aEvyn ? u"Evyn"_s : u"Druck"_s) + u"Enabled"_s;
}

QString Tvyn6EvynVorgaben::LayerLayerFuerPreisVisibleIniString(int aLayer, Tvyn6DesiPreis aDesiPreis)
{
    // The table lookup below needs a kind below DesiPreisCount. For example, layer 4 with kind 2
    // gives "LayerFuerPreisVisible_4_VKVisible".
    if (int(aDesiPreis) >= DesiPreisCount)
        RaiseUnhandledCaseItem(u"Tvyn6EvynVorgaben.LayerLayerFuerPreisVisibleIniString"_s, u"aDesiPreis"_s);
    return u"LayerFuerPreisVisible_"_s + N(aLayer) + u"_"_s + QString::fromUtf16(cLayerKindCodes[aDesiPreis])
        + u"Visible"_s;
}

QString Tvyn6EvynVorgaben::PreisbezeichnungIniStr(int aSprachNr, Tvyn6DesiPreis aDesiPreis)
{
    if (int(aDesiPreis) >= DesiPreisCount)
        RaiseUnhandledCaseItem(u"Tvyn6EvynVorgaben.PreisbezeichnungIniStr"_s, u"aDesiPreis"_s);
    // For example, language 2 with kind 2 gives "PreisbezeichnungSprache2EmpfVk".
    return u"PreisbezeichnungSprache"_s + N(aSprachNr) + QString::fromUtf16(cCaptionWords[aDesiPreis]);
}

// --- reading and writing ----------------------------------------------------

void Tvyn6EvynVorgaben::LoadFromIniStrings(const TStringList& aLines)
{
    const KeyTables& k = Keys();
    // All lookups below go through this one index: V reads a key's value and Flag its flag.
    const LineMemberIndex lIndex(aLines);
    auto V = [&lIndex](const QString& aKey) { return lIndex.Value(aKey); };
    auto Flag = [&lIndex](const QString& aKey) { return lIndex.Flag(aKey); };

    FUrlOnlineInfo = V(u"UrlOnlineInfo"_s);
    // Any nonzero number selects EutDirect; a missing or zero value selects EutSetup. Saving
    // writes 1 or 0.
    fEvynUpdateType = StrToIntOrZero(V(u"EvynUpdateType"_s)) != 0 ? EutDirect : EutSetup;
    FUrlUpdateDatei = V(u"UrlUpdateDatei"_s);
    FNameUpdateDatei = V(u"NameUpdateDatei"_s);
    FKVgVersion = StrToIntOrZero(V(u"KVgVersion"_s));
    FUrlkvgUpdateDatei = V(u"UrlkvgUpdateDatei"_s);
    FUrlkvgUpdateVersionDatei = V(u"UrlkvgUpdateVersionDatei"_s);
    {
        // The overview page stays on unless the value reads as 0 or less, and a Sorbel document or
        // a missing key always turns it on.
        const QString lValue = V(u"SeiteUebersichtAnzeigen"_s);
        const bool lSorbel = FRootObject != nullptr && FRootObject->IsSorbelPreisliste();
        FSeiteUebersichtAnzeigen = lSorbel || lValue.isEmpty() || StrToIntOrZero(lValue) > 0;
    }
    // A missing language key leaves that slot's current language; a present one is read as a
    // language id.
    for (int i = 0; i < cLanguages; ++i) {
        const QString lValue = V(k.Sprache[i]);
        if (!lValue.isEmpty())
            FSprache[size_t(i)] = TkvLanguageBaseClassObject::GetTypeFromLngId(StrToIntOrZero(lValue));
    }
    // Variants are always overwritten, so a missing key empties the variant.
    for (int i = 0; i < cVariants; ++i)
        FEvynVariante[size_t(i)] = V(k.Variante[i]);

    // The calculation schemes, with their rules in this order.
    FKalkulationsSchemaEinfacheKalkulationEnabled = Flag(u"KalkulationsSchemaEinfacheKalkulationEnabled"_s);
    // A member without the FormelTool key gets FormelTool on and simple calculation off, whatever
    // the simple flag said.
    if (HasLineValue(aLines, u"KalkulationsSchemaFormeltoolEnabled"_s)) {
        FKalkulationsSchemaFormelToolEnabled = Flag(u"KalkulationsSchemaFormeltoolEnabled"_s);
    } else {
        FKalkulationsSchemaFormelToolEnabled = true;
        FKalkulationsSchemaEinfacheKalkulationEnabled = false;
    }
    // Each later scheme switches the earlier ones off; a member with all four flags set ends with
    // only FormelToolSchweiz on.
    FKalkulationsSchemaSchweizLevel12Enabled = Flag(u"KalkulationsSchemaSchweizLevel12Enabled"_s);
    if (FKalkulationsSchemaSchweizLevel12Enabled) {
        FKalkulationsSchemaFormelToolEnabled = false;
        FKalkulationsSchemaEinfacheKalkulationEnabled = false;
    }
    FKalkulationsSchemaFormelToolSchweizEnabled = Flag(u"KalkulationsSchemaFormelToolSchweizEnabled"_s);
    if (FKalkulationsSchemaFormelToolSchweizEnabled) {
        FKalkulationsSchemaFormelToolEnabled = false;
        FKalkulationsSchemaEinfacheKalkulationEnabled = false;
        FKalkulationsSchemaSchweizLevel12Enabled = false;
    }
    // Supersimple and the EmpfVk display are taken as they stand; the rules above do not touch
    // them.
    FKalkulationsSchemaFormelToolSchweizSupersimpleEnabled =
        Flag(u"KalkulationsSchemaFormelToolSchweizSupersimpleEnabled"_s);
    FKalkulationsSchemaEmpfVkAnzeigen = Flag(u"KalkulationsSchemaEmpfVkAnzeigen"_s);

    FBonusfaehigPrisma = StrToBooleanExt(V(u"BonusfaehigPrisma"_s));
    FBonusfaehigCylinder = StrToBooleanExt(V(u"BonusfaehigCylinder"_s));

    for (int n = 0; n < cButtons; ++n) {
        for (int v = 0; v < cVariants; ++v)
            FSpeedSchalterEnabled[size_t(n)][size_t(v)] = Flag(k.SpeedEnabled[n][v]);
        FSpeedSchalterRegisterId[size_t(n)] = StrToIntOrZero(V(k.SpeedRegisterId[n]));
    }

    // Layer switches: an empty value leaves the layer on.
    auto LayerFlag = [&V](const QString& aKey) {
        // An empty or "1" value leaves the switch on, and "0" turns it off.
        const QString lValue = V(aKey);
        return lValue.isEmpty() || StrToIntOrZero(lValue) > 0;
    };
    // Every layer switch is read, including the short language-1 screen keys, from the prebuilt
    // key table.
    for (int l = 0; l < cLayers; ++l)
        for (int s = 0; s < cLanguages; ++s)
            for (int o = 0; o < 2; ++o)
                FLayerEnabled[size_t(l)][size_t(s)][size_t(o)] = LayerFlag(k.LayerEnabled[l][s][o]);
    for (int l = 0; l < cLayers; ++l)
        for (int p = 0; p < DesiPreisCount; ++p)
            FLayerFuerPreisVisible[size_t(l)][size_t(p)] = LayerFlag(k.LayerPrice[l][p]);
    for (int l = 0; l < cLayers; ++l)
        FLayerHinweisText[size_t(l)] = V(k.LayerHint[l]);

    FVersionsInfoGueltigAb = CompactTextToDateTime(V(u"VersionsInfoGueltigAb"_s));
    FVersionsInfoGueltigBis = CompactTextToDateTime(V(u"VersionsInfoGueltigBis"_s));
    FVersionsInfoHinweisAbgelaufenePreisliste = Flag(u"VersionsInfoHinweisAbgelaufenePreisliste"_s);

    for (int i = 0; i < cStickers; ++i)
        FAufkleberPosLinks[size_t(i)] = ZorStrToFloat(V(k.StickerLeft[i]));
    for (int i = 0; i < cStickers; ++i)
        FAufkleberPosOben[size_t(i)] = ZorStrToFloat(V(k.StickerTop[i]));

    FSplashBitmapVerwenden = Flag(u"SplashLogoVerwenden"_s);
    fKalkulationStandardwerteCH_Bonus = ZorStrToFloat(V(u"KalkulationStandardwerteCH_Bonus"_s));
    fSplashProgressbarColor = quint32(StrToIntOrZero(V(u"SplashProgressbarColor"_s)));

    // A missing register colour keeps its current value (by default its constructor colour). The
    // title-bar colour is always overwritten from its key. The key table is [group][colour] and
    // the store is [colour][group].
    for (int g = 0; g < cGroups; ++g) {
        for (int c = 0; c < cTitelleiste; ++c) {
            const QString lValue = V(k.Colour[g][c]);
            if (!lValue.isEmpty())
                fGruppenFarben[size_t(c)][size_t(g)] = quint32(StrToIntOrZero(lValue));
        }
        fGruppenFarben[cTitelleiste][size_t(g)] = quint32(StrToIntOrZero(V(k.Colour[g][cTitelleiste])));
    }

    // Chapters are read from 1 upward until the first empty value, so a gap ends the list:
    // chapters 1, 2 and 4 load as two chapters.
    fDruckKapitel.Clear();
    for (int i = 1;; ++i) {
        const QString lValue = V(k.Chapter(i));
        if (lValue.isEmpty())
            break;
        fDruckKapitel.Add(lValue);
    }

    // Members written by SaveToIniStrings carry this flag. Without it, an empty dpVk caption takes
    // the dpEK caption of the same language.
    const bool lVkEigenerSchluessel = Flag(cVkEigenerSchluessel);
    for (int s = 0; s < cLanguages; ++s) {
        for (int p = 0; p < DesiPreisCount; ++p)
            fPreisbezeichnung[size_t(s)][size_t(p)] = V(k.Caption[s][p]);
        // The older form: dpVk shares the key of dpEK.
        if (!lVkEigenerSchluessel && fPreisbezeichnung[size_t(s)][dpVk].isEmpty())
            fPreisbezeichnung[size_t(s)][dpVk] = fPreisbezeichnung[size_t(s)][dpEK];
    }
}

// Writes each field through SetValues under the key that LoadFromIniStrings reads it from.
void Tvyn6EvynVorgaben::SaveToIniStrings(TStringList& aLines) const
{
    const KeyTables& k = Keys();
    auto Set = [&aLines](const QString& aKey, const QString& aValue) { aLines.SetValues(aKey, aValue); };
    auto SetFlag = [&aLines](const QString& aKey, bool aValue) { aLines.SetValues(aKey, FlagText(aValue)); };

    Set(u"UrlOnlineInfo"_s, FUrlOnlineInfo);
    Set(u"EvynUpdateType"_s, fEvynUpdateType == EutDirect ? u"1"_s : u"0"_s);
    Set(u"UrlUpdateDatei"_s, FUrlUpdateDatei);
    Set(u"NameUpdateDatei"_s, FNameUpdateDatei);
    Set(u"KVgVersion"_s, N(FKVgVersion));
    Set(u"UrlkvgUpdateDatei"_s, FUrlkvgUpdateDatei);
    Set(u"UrlkvgUpdateVersionDatei"_s, FUrlkvgUpdateVersionDatei);
    SetFlag(u"SeiteUebersichtAnzeigen"_s, FSeiteUebersichtAnzeigen);
    // Languages are written as language ids, the form the load turns back into types.
    for (int i = 0; i < cLanguages; ++i)
        Set(k.Sprache[i], N(TkvLanguageBaseClassObject::GetLngIdFromType(FSprache[size_t(i)])));
    // Written through EvynVariante, so an empty first variant is saved as "Standardvariante" and
    // reloads under that name.
    for (int i = 0; i < cVariants; ++i)
        Set(k.Variante[i], EvynVariante(i + 1));

    SetFlag(u"KalkulationsSchemaEinfacheKalkulationEnabled"_s, FKalkulationsSchemaEinfacheKalkulationEnabled);
    SetFlag(u"KalkulationsSchemaFormeltoolEnabled"_s, FKalkulationsSchemaFormelToolEnabled);
    SetFlag(u"KalkulationsSchemaSchweizLevel12Enabled"_s, FKalkulationsSchemaSchweizLevel12Enabled);
    SetFlag(u"KalkulationsSchemaFormelToolSchweizEnabled"_s, FKalkulationsSchemaFormelToolSchweizEnabled);
    SetFlag(u"KalkulationsSchemaFormelToolSchweizSupersimpleEnabled"_s,
            FKalkulationsSchemaFormelToolSchweizSupersimpleEnabled);
    SetFlag(u"KalkulationsSchemaEmpfVkAnzeigen"_s, FKalkulationsSchemaEmpfVkAnzeigen);

    SetFlag(u"BonusfaehigPrisma"_s, FBonusfaehigPrisma);
    SetFlag(u"BonusfaehigCylinder"_s, FBonusfaehigCylinder);

    for (int n = 0; n < cButtons; ++n) {
        for (int v = 0; v < cVariants; ++v)
            SetFlag(k.SpeedEnabled[n][v], FSpeedSchalterEnabled[size_t(n)][size_t(v)]);
        Set(k.SpeedRegisterId[n], N(FSpeedSchalterRegisterId[size_t(n)]));
    }

    for (int l = 0; l < cLayers; ++l)
        for (int s = 0; s < cLanguages; ++s)
            for (int o = 0; o < 2; ++o)
                SetFlag(k.LayerEnabled[l][s][o], FLayerEnabled[size_t(l)][size_t(s)][size_t(o)]);
    for (int l = 0; l < cLayers; ++l)
        for (int p = 0; p < DesiPreisCount; ++p)
            SetFlag(k.LayerPrice[l][p], FLayerFuerPreisVisible[size_t(l)][size_t(p)]);
    for (int l = 0; l < cLayers; ++l)
        Set(k.LayerHint[l], FLayerHinweisText[size_t(l)]);

    // DateToYyyymmdd writes the dates, and the load reads them back with CompactTextToDateTime.
    Set(u"VersionsInfoGueltigAb"_s, DateToYyyymmdd(true, FVersionsInfoGueltigAb));
    Set(u"VersionsInfoGueltigBis"_s, DateToYyyymmdd(true, FVersionsInfoGueltigBis));
    SetFlag(u"VersionsInfoHinweisAbgelaufenePreisliste"_s, FVersionsInfoHinweisAbgelaufenePreisliste);

    // Sticker positions are written with 3 decimals, the CH bonus below with 2.
    for (int i = 0; i < cStickers; ++i)
        Set(k.StickerLeft[i], FloatToDecimalText(3, false, false, FAufkleberPosLinks[size_t(i)]));
    for (int i = 0; i < cStickers; ++i)
        Set(k.StickerTop[i], FloatToDecimalText(3, false, false, FAufkleberPosOben[size_t(i)]));

    SetFlag(u"SplashLogoVerwenden"_s, FSplashBitmapVerwenden);
    Set(u"KalkulationStandardwerteCH_Bonus"_s, FloatToDecimalText(2, false, false, fKalkulationStandardwerteCH_Bonus));
    Set(u"SplashProgressbarColor"_s, N(int(fSplashProgressbarColor)));

    // All nine colours are written for every group, the title-bar colour included.
    for (int g = 0; g < cGroups; ++g)
        for (int c = 0; c <= cTitelleiste; ++c)
            Set(k.Colour[g][c], N(int(fGruppenFarben[size_t(c)][size_t(g)])));

    // Chapters are written from key 1 upward without gaps, matching the load's stop at the first
    // empty value.
    for (int i = 0; i < fDruckKapitel.Count(); ++i)
        Set(k.Chapter(i + 1), fDruckKapitel[i]);

    for (int s = 0; s < cLanguages; ++s)
        for (int p = 0; p < DesiPreisCount; ++p)
            Set(k.Caption[s][p], fPreisbezeichnung[size_t(s)][size_t(p)]);
    // Always set, so on reload an empty dpVk caption stays empty instead of taking the dpEK
    // caption.
    SetFlag(cVkEigenerSchluessel, true);
}
