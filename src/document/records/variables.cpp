/*
 * Keeps user variables, each with an id, a name and a value, next to a fixed set of reserved words
 * whose values each list holds on its own. One table gives every reserved word its enum name, its
 * lookup key and its display name, and the type value is the row index into it. The list seeds the
 * reserved values with display names and can replace them with the enum names stripped of their
 * prefix. An id text is resolved first as a reserved key and only then as the number of a user
 * variable, and lookups by id or name take the last match.
 */
#include "document/records/variables.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "layout_engine/zor_stream.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

ZOR_IMPLEMENT_CLASS(TVyn6DesignerVariable, TCustomVyn6DesiObject)
ZOR_IMPLEMENT_CLASS(TVyn6DesignerVariablenListe, TCustomVyn6DesiObjectList)

namespace {

// One row per reserved word: EnumName is the text of the type's identifier, Key the id that
// TypeFromId matches, and DisplayName the caption that StringFromType returns.
struct ReservedWord {
    const char16_t* EnumName;
    const char16_t* Key;
    const char16_t* DisplayName;
};

// Rows must stay in the order of the type's values, since a type value indexes its row directly;
// row 0 stands for no reserved word.
constexpr ReservedWord cReservedWords[ReservierteWoerterCount] = {
    {u"gdrwNichtDefiniert", u"", u""},
    {u"gdrwName", u"evynName", u"el. Preisliste - Name"},
    {u"gdrwStrasse", u"evynStrasse", u"el. Preisliste - Strasse"},
    {u"gdrwPlz", u"evynPlz", u"el. Preisliste - Plz"},
    {u"gdrwOrt", u"evynOrt", u"el. Preisliste - Ort"},
    {u"gdrwKdNr", u"evynKdNR", u"el. Preisliste - KdNR"},
    {u"gdrwAnsprechpartner", u"evynAnsprechpartner", u"el. Preisliste - Ansprechpartner"},
    {u"gdrwTelefon", u"evynTelefon", u"el. Preisliste - Telefon"},
    {u"gdrwFax", u"evynFax", u"el. Preisliste - Fax"},
    {u"gdrwEmail", u"evynEMail", u"el. Preisliste - E-Mail"},
    {u"gdrwUstId", u"evynUstId", u"el. Preisliste - Ust.-Id"},
    {u"gdrwPremiumdruckLieferadresseName", u"evynPremiumdruckLieferadresseName",
     u"el. Preisliste - Premiumdruck Lieferadresse Name"},
    {u"gdrwPremiumdruckLieferadresseStrasse", u"evynPremiumdruckLieferadresseStrasse",
     u"el. Preisliste - Premiumdruck Lieferadresse Strasse"},
    {u"gdrwPremiumdruckLieferadressePlz", u"evynPremiumdruckLieferadressePlz",
     u"el. Preisliste - Premiumdruck Lieferadresse Plz"},
    {u"gdrwPremiumdruckLieferadresseOrt", u"evynPremiumdruckLieferadresseOrt",
     u"el. Preisliste - Premiumdruck Lieferadresse Ort"},
    {u"gdrwPremiumdruckRechnungsadresseName", u"evynPremiumdruckRechnungsadresseName",
     u"el. Preisliste - Premiumdruck Rechnungsadresse Name"},
    {u"gdrwPremiumdruckRechnungsadresseStrasse", u"evynPremiumdruckRechnungsadresseStrasse",
     u"el. Preisliste - Premiumdruck Rechnungsadresse Strasse"},
    {u"gdrwPremiumdruckRechnungsadressePlz", u"evynPremiumdruckRechnungsadressePlz",
     u"el. Preisliste - Premiumdruck Rechnungsadresse Plz"},
    {u"gdrwPremiumdruckRechnungsadresseOrt", u"evynPremiumdruckRechnungsadresseOrt",
     u"el. Preisliste - Premiumdruck Rechnungsadresse Ort"},
    {u"gdrwPremiumdruckBestellmenge", u"evynPremiumdruckBestellmenge",
     u"el. Preisliste - Premiumdruck Bestellmenge"},
    {u"gdrwPremiumdruckKapitel", u"evynPremiumdruckKapitel", u"el. Preisliste - Premiumdruck Kapitel"},
    {u"gdrwPremiumdruckKapitelNr", u"evynPremiumdruckKapitelNR",
     u"el. Preisliste - Premiumdruck Kapitelnummer"},
    {u"gdrwPremiumdruckGutscheincode", u"evynPremiumdruckGutscheincode",
     u"el. Preisliste - Premiumdruck Gutscheincode"},
    {u"gdrwPremiumdruckRechnungsbetrag", u"evynPremiumdruckRechnungsbetrag",
     u"el. Preisliste - Premiumdruck Rechnungsbetrag"},
    {u"gdrwPremiumdruckRechnungsbetragAbzGutschrift", u"evynPremiumdruckRechnungsbetragAbzGutschrift",
     u"el. Preisliste - Premiumdruck Rechnungsbetrag abz. Gutschrift"},
    {u"gdrwPremiumdruckBestelldatum", u"evynPremiumdruckBestelldatum",
     u"el. Preisliste - Premiumdruck Bestelldatum"},
    {u"gdrwPremiumdruckPDFBestellung", u"evynPremiumdruckPdfBestellung",
     u"el. Preisliste - PDF-Bestellung"},
};

// Guards every table index: valid types run from 0 to ReservierteWoerterCount - 1.
bool ValidType(int aType)
{
    return aType >= 0 && aType < ReservierteWoerterCount;
}

} // namespace

// --- reserved variables -----------------------------------------------------

QString TVyn6DesignerVariableReservierteWoerter::StringFromType(int aType)
{
    // An invalid type raises instead of reading past the table.
    if (!ValidType(aType))
        RaiseUnhandledCaseItem(u"TVyn6DesignerVariableReservierteWoerter.StringFromType"_s, u"aType"_s);
    return QString::fromUtf16(cReservedWords[aType].DisplayName);
}

QString TVyn6DesignerVariableReservierteWoerter::IdFromType(int aType)
{
    if (!ValidType(aType))
        RaiseUnhandledCaseItem(u"TVyn6DesignerVariableReservierteWoerter.IdFromType"_s, u"aType"_s);
    return QString::fromUtf16(cReservedWords[aType].Key);
}

TVyn6DesignerVariableReservierteWoerterType TVyn6DesignerVariableReservierteWoerter::TypeFromId(const QString& aId)
{
    // There is no early exit, so the last row whose key matches wins, and an unknown id stays
    // gdrwNichtDefiniert; e.g. "EVYNPLZ" gives gdrwPlz, since keys compare ignoring ASCII case.
    int lResult = gdrwNichtDefiniert;
    for (int i = 0; i < ReservierteWoerterCount; ++i)
        if (SameTextAscii(aId, QStringView(cReservedWords[i].Key)))
            lResult = i;
    return TVyn6DesignerVariableReservierteWoerterType(lResult);
}

QString TVyn6DesignerVariableReservierteWoerter::EnumName(TVyn6DesignerVariableReservierteWoerterType aType)
{
    // Unlike StringFromType and IdFromType, an invalid type gives empty text instead of raising.
    return ValidType(aType) ? QString::fromUtf16(cReservedWords[aType].EnumName) : QString();
}

// --- TVyn6DesignerVariable --------------------------------------------------

void TVyn6DesignerVariable::ReadData(TZorReader& aReader)
{
    TCustomVyn6DesiObject::ReadData(aReader);
    // The version is read and ignored: records of every version are read with the same three
    // fields.
    aReader.ReadInteger(); // version of the variable record
    FWert = aReader.ReadString();
    FVarName = aReader.ReadString();
    FId = aReader.ReadInteger();
}

void TVyn6DesignerVariable::WriteData(TZorWriter& aWriter)
{
    TCustomVyn6DesiObject::WriteData(aWriter);
    // Writes value, name and id, the order in which ReadData reads them back.
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteString(FWert);
    aWriter.WriteString(FVarName);
    aWriter.WriteInteger(FId);
}

// --- TVyn6DesignerVariablenListe --------------------------------------------

TVyn6DesignerVariablenListe::TVyn6DesignerVariablenListe()
{
    // Each reserved value starts out as its display name, e.g. gdrwPlz holds "el. Preisliste -
    // Plz", until it is set or PresetEvynVariablen replaces it.
    for (int i = 0; i < ReservierteWoerterCount; ++i)
        fEvynVariablen[size_t(i)] = TVyn6DesignerVariableReservierteWoerter::StringFromType(i);
}

TVyn6DesignerVariable* TVyn6DesignerVariablenListe::NeueVariable()
{
    // The new id is one above the largest id in the list and at least 1: ids 3 and 7 give 8, and
    // an empty list or only negative ids give 1.
    int lMaxId = 0;
    for (int i = 0; i < Count(); ++i)
        lMaxId = std::max(lMaxId, VariableByIndex(i)->Id());
    auto lVariable = std::make_unique<TVyn6DesignerVariable>();
    // At the largest int the maximum id is reused instead of overflowing, so the new id then
    // equals an existing one.
    lVariable->SetId(lMaxId == std::numeric_limits<int>::max() ? lMaxId : lMaxId + 1);
    return static_cast<TVyn6DesignerVariable*>(AddItem(std::move(lVariable)));
}

TVyn6DesignerVariable* TVyn6DesignerVariablenListe::VariableByIndex(int aIndex) const
{
    return static_cast<TVyn6DesignerVariable*>(ObjectByIndex(aIndex));
}

TVyn6DesignerVariable* TVyn6DesignerVariablenListe::VariableById(int aId) const
{
    // Scans the whole list and keeps the last match, so with equal ids the later variable wins;
    // null when none matches.
    TVyn6DesignerVariable* lResult = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (VariableByIndex(i)->Id() == aId)
            lResult = VariableByIndex(i);
    return lResult;
}

TVyn6DesignerVariable* TVyn6DesignerVariablenListe::VariableByVarName(const QString& aVarName) const
{
    // Like VariableById, the last variable whose name matches, ignoring ASCII case, wins.
    TVyn6DesignerVariable* lResult = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(VariableByIndex(i)->VarName(), aVarName))
            lResult = VariableByIndex(i);
    return lResult;
}

QString TVyn6DesignerVariablenListe::GetVarName(int aIndex) const
{
    // When no variable is found the getters here read empty and the setters change nothing.
    const TVyn6DesignerVariable* lVariable = VariableByIndex(aIndex);
    return lVariable != nullptr ? lVariable->VarName() : QString();
}

void TVyn6DesignerVariablenListe::SetVarName(int aIndex, const QString& aValue)
{
    if (TVyn6DesignerVariable* lVariable = VariableByIndex(aIndex))
        lVariable->SetVarName(aValue);
}

QString TVyn6DesignerVariablenListe::GetWert(int aIndex) const
{
    const TVyn6DesignerVariable* lVariable = VariableByIndex(aIndex);
    return lVariable != nullptr ? lVariable->Wert() : QString();
}

void TVyn6DesignerVariablenListe::SetWert(int aIndex, const QString& aValue)
{
    if (TVyn6DesignerVariable* lVariable = VariableByIndex(aIndex))
        lVariable->SetWert(aValue);
}

QString TVyn6DesignerVariablenListe::GetWertById(int aId) const
{
    const TVyn6DesignerVariable* lVariable = VariableById(aId);
    return lVariable != nullptr ? lVariable->Wert() : QString();
}

void TVyn6DesignerVariablenListe::SetWertById(int aId, const QString& aValue)
{
    if (TVyn6DesignerVariable* lVariable = VariableById(aId))
        lVariable->SetWert(aValue);
}

QString TVyn6DesignerVariablenListe::GetVarNameById(int aId) const
{
    const TVyn6DesignerVariable* lVariable = VariableById(aId);
    return lVariable != nullptr ? lVariable->VarName() : QString();
}

void TVyn6DesignerVariablenListe::SetVarNameById(int aId, const QString& aValue)
{
    if (TVyn6DesignerVariable* lVariable = VariableById(aId))
        lVariable->SetVarName(aValue);
}

QString TVyn6DesignerVariablenListe::GetWertByName(const QString& aVarName) const
{
    const TVyn6DesignerVariable* lVariable = VariableByVarName(aVarName);
    return lVariable != nullptr ? lVariable->Wert() : QString();
}

void TVyn6DesignerVariablenListe::SetWertByName(const QString& aVarName, const QString& aValue)
{
    if (TVyn6DesignerVariable* lVariable = VariableByVarName(aVarName))
        lVariable->SetWert(aValue);
}

int TVyn6DesignerVariablenListe::IdByVarname(const QString& aVarName) const
{
    const TVyn6DesignerVariable* lVariable = VariableByVarName(aVarName);
    // 0 when no variable has that name.
    return lVariable != nullptr ? lVariable->Id() : 0;
}

void TVyn6DesignerVariablenListe::VarNamesToStrings(TStringList& aStrings, bool aDeleteVorhandene) const
{
    // With aDeleteVorhandene false the names are appended after the strings already held, in list
    // order.
    if (aDeleteVorhandene)
        aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(VariableByIndex(i)->VarName());
}

QString TVyn6DesignerVariablenListe::GetEvynVariablen(int aType) const
{
    // An out-of-range type reads empty and setting it is ignored, unlike StringFromType, which
    // raises.
    return ValidType(aType) ? fEvynVariablen[size_t(aType)] : QString();
}

void TVyn6DesignerVariablenListe::SetEvynVariablen(int aType, const QString& aValue)
{
    if (ValidType(aType))
        fEvynVariablen[size_t(aType)] = aValue;
}

void TVyn6DesignerVariablenListe::PresetEvynVariablen()
{
    // Each value becomes its enum name without its first four characters, e.g. "gdrwPlz" becomes
    // "Plz" and row 0 "NichtDefiniert".
    for (int i = 0; i < ReservierteWoerterCount; ++i)
        fEvynVariablen[size_t(i)] = QString::fromUtf16(cReservedWords[i].EnumName).mid(4);
}

QString TVyn6DesignerVariablenListe::WertByIdOderEvynVariable(const QString& aId) const
{
    // A reserved key is tried first; any other text is read as the number of a user variable. E.g.
    // "evynOrt" gives the reserved Ort value, and "12" gives the value of the variable with id 12.
    const int lType = TVyn6DesignerVariableReservierteWoerter::TypeFromId(aId);
    if (lType != gdrwNichtDefiniert)
        return fEvynVariablen[size_t(lType)];
    return GetWertById(StrToIntOrZero(aId));
}
