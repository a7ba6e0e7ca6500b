/*
 * Keeps the price assignment as a table whose rows are price fields 1 to PreisfeldCountMax and
 * whose columns are price kinds, each cell holding a price-field type, plus one name per field. It
 * also keeps the crop-mark print settings for VariantCount numbered variants. Lookups by name
 * first turn the name into a field number and then read the cell; a stored or given Swiss kind
 * replaces field 1 of dpVk and dpKalkVK with a fixed level. Both classes load and save themselves
 * as key/value lines. The assignment's keys join a kind word and a field number, and the print
 * settings' keys join a setting name and a variant suffix.
 */
#include "document/records/price_assignment.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "document/records/document_context.h"
#include "document/records/line_member.h"
#include "layout_engine/zor_procs.h"

using namespace Qt::StringLiterals;

namespace {

// The key words of the kinds that have keys, with their kinds.
struct KindKey {
    Tvyn6DesiPreis Kind;
    const char16_t* Word;
};
// Only these five kinds are read and written, so cells of any other kind keep what the constructor
// or SetPreisfeld put there.
constexpr KindKey cKindKeys[] = {
    {dpEK, u"EK"}, {dpEkBonus, u"BonusEK"}, {dpVk, u"VK"}, {dpVkInklVers, u"VKInklVers"}, {dpKalkVK, u"KalkVK"},
};

bool ValidField(int aPreisfeld)
{
    // Field numbers are 1-based and callers subtract 1 for the array index, so 0 and
    // PreisfeldCountMax + 1 are rejected here.
    return aPreisfeld >= 1 && aPreisfeld <= PreisfeldCountMax;
}

bool HasCell(Tvyn6DesiPreis aKind)
{
    // Kinds numbered at or above PreiszuordnungKindCount have no column in the table.
    return int(aKind) < PreiszuordnungKindCount;
}

QString NameKey(int aPreisfeld)
{
    return u"PreiszuordnungName"_s + QString::number(aPreisfeld);
}

QString CodeKey(const KindKey& aKey, int aPreisfeld)
{
    // E.g. the dpVk entry and field 3 give "PreiszuordnungVK3", while NameKey gives
    // "PreiszuordnungName3".
    return u"Preiszuordnung"_s + QString::fromUtf16(aKey.Word) + QString::number(aPreisfeld);
}

// The level a Swiss kind shows in price field 1 of dpVk and dpKalkVK.
void SwissLevel(Tvyn6DesiPreis aKind, Tvyn6PreisFeldTyp& aVk, Tvyn6PreisFeldTyp& aKalkVk)
{
    // The 90 kinds give the level-1 types and the 105 kinds the plain types; the 115 kinds, like
    // any other kind, fall to the level-2 types.
    switch (aKind) {
    case dpVk90:
    case dpKalkVK90:
        aVk = pftEmpfVkChLevel1;
        aKalkVk = pftKalkVkChLevel1;
        break;
    case dpVk105:
    case dpKalkVK105:
        aVk = pftEmpfVk;
        aKalkVk = pftKalkVK;
        break;
    default:
        aVk = pftEmpfVkChLevel2;
        aKalkVk = pftKalkVkChLevel2;
        break;
    }
}

bool IsSwissKind(Tvyn6DesiPreis aKind)
{
    switch (aKind) {
    case dpVk90:
    case dpVk105:
    case dpVk115:
    case dpKalkVK90:
    case dpKalkVK105:
    case dpKalkVK115:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- Tvyn6DesiPreiszuordnung ------------------------------------------------

Tvyn6DesiPreiszuordnung::Tvyn6DesiPreiszuordnung()
{
    for (auto& lRow : fPreisfeld)
        lRow.fill(pftNichtGefuellt);
}

Tvyn6PreisFeldTyp Tvyn6DesiPreiszuordnung::GetPreisfeld(int aPreisfeld, Tvyn6DesiPreis aDesiPreis) const
{
    if (!ValidField(aPreisfeld) || !HasCell(aDesiPreis))
        return pftNichtGefuellt;
    // While a Swiss kind is stored, field 1 of dpVk and dpKalkVK ignores its cell; e.g. with
    // dpVk105 active, field 1 of dpVk reads pftEmpfVk while field 2 still reads the table.
    if (aPreisfeld == 1 && fSchweizerPreis && (aDesiPreis == dpVk || aDesiPreis == dpKalkVK)) {
        Tvyn6PreisFeldTyp lVk = pftNichtGefuellt, lKalkVk = pftNichtGefuellt;
        SwissLevel(*fSchweizerPreis, lVk, lKalkVk);
        return aDesiPreis == dpVk ? lVk : lKalkVk;
    }
    // The row is the field number less 1 and the column is the kind.
    return fPreisfeld[size_t(aPreisfeld - 1)][size_t(aDesiPreis)];
}

void Tvyn6DesiPreiszuordnung::SetPreisfeld(int aPreisfeld, Tvyn6DesiPreis aDesiPreis, Tvyn6PreisFeldTyp aTyp)
{
    if (ValidField(aPreisfeld) && HasCell(aDesiPreis))
        fPreisfeld[size_t(aPreisfeld - 1)][size_t(aDesiPreis)] = aTyp;
}

QString Tvyn6DesiPreiszuordnung::GetPreisfeldName(int aPreisfeld) const
{
    return ValidField(aPreisfeld) ? fPreisfeldName[size_t(aPreisfeld - 1)] : QString();
}

void Tvyn6DesiPreiszuordnung::SetPreisfeldName(int aPreisfeld, const QString& aName)
{
    if (ValidField(aPreisfeld))
        fPreisfeldName[size_t(aPreisfeld - 1)] = aName;
}

int Tvyn6DesiPreiszuordnung::PreisfeldCount() const
{
    int lCount = 0;
    // Counts only the leading run of named fields, so names at fields 1, 2 and 4 give 2.
    while (lCount < PreisfeldCountMax && !fPreisfeldName[size_t(lCount)].isEmpty())
        ++lCount;
    return lCount;
}

void Tvyn6DesiPreiszuordnung::PreisfeldnamenToStrings(TStringList& aStrings) const
{
    aStrings.Clear();
    // Unlike PreisfeldCount this skips gaps, so names at fields 1, 2 and 4 give three strings.
    for (const QString& lName : fPreisfeldName)
        if (!lName.isEmpty())
            aStrings.Add(lName);
}

int Tvyn6DesiPreiszuordnung::PreisfeldIndexFromPreisfeldName(const QString& aName) const
{
    int lResult = 0;
    // The loop does not stop at a match, so with a repeated name the highest field number wins. No
    // match gives 0, which ValidField rejects, so lookups by an unknown name give
    // pftNichtGefuellt.
    for (int i = 1; i <= PreisfeldCountMax; ++i)
        if (SameTextAscii(fPreisfeldName[size_t(i - 1)], aName))
            lResult = i;
    return lResult;
}

Tvyn6PreisFeldTyp Tvyn6DesiPreiszuordnung::PreisfeldFromAktivemPreis(int aPreisfeld) const
{
    return GetPreisfeld(aPreisfeld, faktiverDesiPreis);
}

Tvyn6PreisFeldTyp Tvyn6DesiPreiszuordnung::PreisfeldFromAktivemPreis(const QString& aName) const
{
    return PreisfeldFromAktivemPreis(PreisfeldIndexFromPreisfeldName(aName));
}

int Tvyn6DesiPreiszuordnung::PreisbezeichnungsIdFromAktivemPreis(const QString& aName) const
{
    // Without a root object there is nothing to ask for the price name id, so 0 is returned.
    if (FRootObject == nullptr)
        return 0;
    return FRootObject->PreisbezeichnungIdByPreisFeldtyp(PreisfeldFromAktivemPreis(aName));
}

Tvyn6DesiPreis Tvyn6DesiPreiszuordnung::BasisPreis(Tvyn6DesiPreis aKind)
{
    if (!IsSwissKind(aKind))
        return aKind;
    // E.g. dpVk115 gives dpVk and dpKalkVK90 gives dpKalkVK.
    return (aKind == dpVk90 || aKind == dpVk105 || aKind == dpVk115) ? dpVk : dpKalkVK;
}

Tvyn6PreisFeldTyp Tvyn6DesiPreiszuordnung::PreisfeldUnterPreis(int aPreisfeld, Tvyn6DesiPreis aKind) const
{
    const Tvyn6DesiPreis lBasis = BasisPreis(aKind);
    if (!ValidField(aPreisfeld) || !HasCell(lBasis))
        return pftNichtGefuellt;
    // Takes the Swiss level from aKind rather than from the stored Swiss kind, so any kind can be
    // asked about without changing the active one; e.g. dpKalkVK90 at field 1 gives
    // pftKalkVkChLevel1.
    if (aPreisfeld == 1 && IsSwissKind(aKind)) {
        Tvyn6PreisFeldTyp lVk = pftNichtGefuellt, lKalkVk = pftNichtGefuellt;
        SwissLevel(aKind, lVk, lKalkVk);
        return lBasis == dpVk ? lVk : lKalkVk;
    }
    return fPreisfeld[size_t(aPreisfeld - 1)][size_t(lBasis)];
}

Tvyn6PreisFeldTyp Tvyn6DesiPreiszuordnung::PreisfeldUnterPreis(const QString& aName, Tvyn6DesiPreis aKind) const
{
    return PreisfeldUnterPreis(PreisfeldIndexFromPreisfeldName(aName), aKind);
}

int Tvyn6DesiPreiszuordnung::PreisbezeichnungsIdUnterPreis(const QString& aName, Tvyn6DesiPreis aKind) const
{
    if (FRootObject == nullptr)
        return 0;
    return FRootObject->PreisbezeichnungIdByPreisFeldtyp(PreisfeldUnterPreis(aName, aKind));
}

void Tvyn6DesiPreiszuordnung::SetAktiverDesiPreis(Tvyn6DesiPreis aValue)
{
    // A plain kind clears the stored Swiss kind, which ends the field-1 override in GetPreisfeld.
    if (!IsSwissKind(aValue)) {
        faktiverDesiPreis = aValue;
        fSchweizerPreis.reset();
        return;
    }
    fSchweizerPreis = aValue;
    // A Swiss kind is kept for GetPreisfeld and the active kind becomes its base; e.g. dpVk115
    // makes dpVk active.
    faktiverDesiPreis = (aValue == dpVk90 || aValue == dpVk105 || aValue == dpVk115) ? dpVk : dpKalkVK;
}

void Tvyn6DesiPreiszuordnung::LoadFromIniStrings(const TStringList& aLines)
{
    for (int n = 1; n <= PreisfeldCountMax; ++n) {
        // Every field's name and its five listed codes are overwritten; a code whose text is not a
        // number reads as code 0 before PriceFieldTypeFromCode maps it.
        fPreisfeldName[size_t(n - 1)] = aLines.Values(NameKey(n));
        for (const KindKey& lKey : cKindKeys)
            fPreisfeld[size_t(n - 1)][size_t(lKey.Kind)] =
                PriceFieldTypeFromCode(StrToIntOrZero(aLines.Values(CodeKey(lKey, n))));
    }
}

void Tvyn6DesiPreiszuordnung::SaveToIniStrings(TStringList& aLines) const
{
    for (int n = 1; n <= PreisfeldCountMax; ++n) {
        // Writes every field number up to PreisfeldCountMax, not only the leading ones that
        // PreisfeldCount counts.
        aLines.SetValues(NameKey(n), fPreisfeldName[size_t(n - 1)]);
        for (const KindKey& lKey : cKindKeys)
            aLines.SetValues(CodeKey(lKey, n),
                             QString::number(PriceFieldTypeCode(fPreisfeld[size_t(n - 1)][size_t(lKey.Kind)])));
    }
}

// --- Tvyn6DesiDruckeinstellungen --------------------------------------------

const Tvyn6DesiDruckeinstellungen::Variante& Tvyn6DesiDruckeinstellungen::At(int aVariante,
                                                                              const char* aRoutine) const
{
    // Variants are 1-based, and the range check receives the routine name, e.g.
    // "Tvyn6DesiDruckeinstellungen.GetLaengeSchnittmarke", before the array is indexed.
    CheckIndexInRange(aVariante, 1, VariantCount,
                      u"Tvyn6DesiDruckeinstellungen."_s + QString::fromLatin1(aRoutine));
    return fVarianten[size_t(aVariante - 1)];
}

Tvyn6DesiDruckeinstellungen::Variante& Tvyn6DesiDruckeinstellungen::At(int aVariante, const char* aRoutine)
{
    CheckIndexInRange(aVariante, 1, VariantCount,
                      u"Tvyn6DesiDruckeinstellungen."_s + QString::fromLatin1(aRoutine));
    return fVarianten[size_t(aVariante - 1)];
}

// Each use expands to a getter and a setter that reach the field through At, so each generated
// accessor checks the variant number against VariantCount.
#define LPL_PRINT_SETTING(aType, aName)                                                            \
    aType Tvyn6DesiDruckeinstellungen::Get##aName(int aVariante) const                             \
    {                                                                                              \
        return At(aVariante, "Get" #aName).aName;                                                  \
    }                                                                                              \
    void Tvyn6DesiDruckeinstellungen::Set##aName(int aVariante, aType aValue)                      \
    {                                                                                              \
        At(aVariante, "Set" #aName).aName = aValue;                                                \
    }

LPL_PRINT_SETTING(bool, SchnittmarkenImVordergrund)
LPL_PRINT_SETTING(double, LaengeSchnittmarke)
LPL_PRINT_SETTING(double, AbstandSchnittmarkeZumBeschnitt)
LPL_PRINT_SETTING(double, DurchmesserAnlegekreuz)
LPL_PRINT_SETTING(double, FarbflaechenUeberhang)
LPL_PRINT_SETTING(bool, FarbflaechenUeberhangDurchVergroessern)
LPL_PRINT_SETTING(double, AbstandAnlegekreuz)

#undef LPL_PRINT_SETTING

namespace {

QString Suffix(int aVariante)
{
    // Variant 1 uses the bare keys and later variants append their number, e.g.
    // "SmLaengeSchnittmarke" and "SmLaengeSchnittmarke2".
    return aVariante == 1 ? QString() : QString::number(aVariante);
}

} // namespace

void Tvyn6DesiDruckeinstellungen::LoadFromIniStrings(const TStringList& aLines)
{
    for (int v = 1; v <= VariantCount; ++v) {
        Variante& lV = fVarianten[size_t(v - 1)];
        const QString s = Suffix(v);
        lV.SchnittmarkenImVordergrund = ReadFlag(aLines, u"SmSchnittmarkenImVordergrund"_s + s);
        lV.LaengeSchnittmarke = ZorStrToFloat(aLines.Values(u"SmLaengeSchnittmarke"_s + s));
        lV.AbstandSchnittmarkeZumBeschnitt = ZorStrToFloat(aLines.Values(u"SmAbstandSchnittmarkeZumBeschnitt"_s + s));
        lV.DurchmesserAnlegekreuz = ZorStrToFloat(aLines.Values(u"SmDurchmesserAnlegekreuz"_s + s));
        lV.FarbflaechenUeberhang = ZorStrToFloat(aLines.Values(u"SmFarbflaechenUeberhang"_s + s));
        // This key ends in "VG" rather than the full field name, so the loader and the saver must
        // use the same key.
        lV.FarbflaechenUeberhangDurchVergroessern = ReadFlag(aLines, u"SmFarbflaechenUeberhangVG"_s + s);
        lV.AbstandAnlegekreuz = ZorStrToFloat(aLines.Values(u"SmAbstandAnlegekreuz"_s + s));
    }
}

void Tvyn6DesiDruckeinstellungen::SaveToIniStrings(TStringList& aLines) const
{
    for (int v = 1; v <= VariantCount; ++v) {
        const Variante& lV = fVarianten[size_t(v - 1)];
        const QString s = Suffix(v);
        aLines.SetValues(u"SmSchnittmarkenImVordergrund"_s + s, FlagText(lV.SchnittmarkenImVordergrund));
        aLines.SetValues(u"SmLaengeSchnittmarke"_s + s, ZorFloatToStr(lV.LaengeSchnittmarke));
        aLines.SetValues(u"SmAbstandSchnittmarkeZumBeschnitt"_s + s, ZorFloatToStr(lV.AbstandSchnittmarkeZumBeschnitt));
        aLines.SetValues(u"SmDurchmesserAnlegekreuz"_s + s, ZorFloatToStr(lV.DurchmesserAnlegekreuz));
        aLines.SetValues(u"SmFarbflaechenUeberhang"_s + s, ZorFloatToStr(lV.FarbflaechenUeberhang));
        aLines.SetValues(u"SmFarbflaechenUeberhangVG"_s + s, FlagText(lV.FarbflaechenUeberhangDurchVergroessern));
        aLines.SetValues(u"SmAbstandAnlegekreuz"_s + s, ZorFloatToStr(lV.AbstandAnlegekreuz));
    }
}
