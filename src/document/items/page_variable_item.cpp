/*
 * A TZorDIText item that shows one page variable. Its display type, supplement, price combination
 * and info-line number select the text SeitenVariablenAktualisieren fetches from the page
 * variables object. The four values are exposed as named fields of the layout engine's field
 * interface: each override first calls the TZorDIText base, then handles its own four names.
 * ReadData and WriteData add a versioned record after the base's data; records before version 2
 * lack the combination and info line and get defaults.
 */
#include "document/items/page_variable_item.h"

#include "base/string_list.h"
#include "base/text_compare.h"
#include "document/pages/page_variables.h"
#include "layout_engine/zor_stream.h"

ZOR_IMPLEMENT_CLASS(TZorDIVYNSeitenVariable, TZorDIText)

namespace {
const QString kFTyp = QStringLiteral("Anzeigetyp");
const QString kFZusatz = QStringLiteral("Anzeigetyp Zusatz");
const QString kFKombi = QStringLiteral("Anzeigetyp Preiskombination");
const QString kFZeile = QStringLiteral("Anzeigetyp Infozeile Nr.");
bool Same(const QString& a, const QString& b) { return SameTextAscii(a, b); }
} // namespace

TZorDIVYNSeitenVariable::TZorDIVYNSeitenVariable()
{
    SetName(QStringLiteral("SV-Daten"));
}

void TZorDIVYNSeitenVariable::SetAnzeigeTypUndZusatz(TZorVYNSeitenvariableAnzeigetyp aValue)
{
    FAnzeigetyp = aValue;
    if (IsLensKind(aValue)) {
        if (FAnzeigetypZusatz == ZorVYNSVATZNichtDefiniert || FAnzeigetypZusatz > ZorVYNSVATZGlasEigenschaftUVKante)
            FAnzeigetypZusatz = ZorVYNSVATZGlasName;
    } else if (IsSurchargeKind(aValue)) {
        if (FAnzeigetypZusatz < ZorVYNSVATZZuschlagName || FAnzeigetypZusatz > ZorVYNSVATZZuschlagTitel2)
            FAnzeigetypZusatz = ZorVYNSVATZZuschlagName;
    } else if (aValue == ZorVYNSVATFreitext) {
        if (FAnzeigetypZusatz < ZorVYNSVATZFreitextS1Z1 || FAnzeigetypZusatz > ZorVYNSVATZFreitextS5Z9)
            FAnzeigetypZusatz = ZorVYNSVATZFreitextS1Z1;
    }
}

void TZorDIVYNSeitenVariable::SeitenVariablenAktualisieren(TVyn6DesignerSeitenVariablenObject& aVariablen)
{
    // The text is rebuilt from all four values on each call; nothing else updates it when a value
    // changes.
    SetText(aVariablen.GetTextData(FAnzeigetyp, FAnzeigetypZusatz, FAnzeigetypPreiskombination,
                                   FAnzeigetypInfozeilennummer));
}

QString TZorDIVYNSeitenVariable::GetStringField(const QString& aFieldName)
{
    // The base getter runs for every name, but its result is returned only for names this class
    // does not handle. The combination reads as empty unless the type is a lens type.
    const QString lResult = TZorDIText::GetStringField(aFieldName);
    if (Same(aFieldName, kFTyp))
        return ZorVYNSVATNameFromTyp(FAnzeigetyp);
    if (Same(aFieldName, kFZusatz))
        return ZorVYNSVATZNameFromTyp(FAnzeigetypZusatz);
    if (Same(aFieldName, kFKombi))
        return IsLensKind(FAnzeigetyp) ? ZorVYNSVATPKNameFromTyp(FAnzeigetypPreiskombination) : QString();
    return lResult;
}

void TZorDIVYNSeitenVariable::SetStringField(const QString& aFieldName, const QString& aValue)
{
    // The base setter always runs first. Setting the type goes through SetAnzeigeTypUndZusatz, so
    // the supplement is brought into range; a supplement set directly is taken without that check.
    TZorDIText::SetStringField(aFieldName, aValue);
    if (Same(aFieldName, kFTyp))
        SetAnzeigeTypUndZusatz(ZorVYNSVATTypFromName(aValue));
    else if (Same(aFieldName, kFZusatz))
        FAnzeigetypZusatz = ZorVYNSVATZTypFromName(aValue);
    else if (Same(aFieldName, kFKombi))
        FAnzeigetypPreiskombination = ZorVYNSVATPKTypFromName(aValue);
}

int TZorDIVYNSeitenVariable::GetIntegerField(const QString& aFieldName)
{
    const int lResult = TZorDIText::GetIntegerField(aFieldName);
    // The info-line number is the only integer field added here; every other name gets the base's
    // value.
    return Same(aFieldName, kFZeile) ? FAnzeigetypInfozeilennummer : lResult;
}

void TZorDIVYNSeitenVariable::SetIntegerField(const QString& aFieldName, int aValue)
{
    TZorDIText::SetIntegerField(aFieldName, aValue);
    if (Same(aFieldName, kFZeile))
        FAnzeigetypInfozeilennummer = aValue;
}

void TZorDIVYNSeitenVariable::ReadData(TZorReader& aReader)
{
    TZorDIText::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // Values are read in the order WriteData writes them: version, type, supplement, then, from
    // version 2 on, combination and info line.
    const int lVersion = aReader.ReadInteger();
    FAnzeigetyp = ZorVYNSVATTypFromIndex(aReader.ReadInteger());
    FAnzeigetypZusatz = ZorVYNSVATZTypFromIndex(aReader.ReadInteger());
    if (lVersion >= 2) {
        FAnzeigetypPreiskombination = ZorVYNSVATPKTypFromIndex(aReader.ReadInteger());
        FAnzeigetypInfozeilennummer = aReader.ReadInteger();
    } else {
        FAnzeigetypPreiskombination = ZorVYNSVATPKGlasAlleZuschlaege;
        FAnzeigetypInfozeilennummer = 1;
    }
}

void TZorDIVYNSeitenVariable::WriteData(TZorWriter& aWriter)
{
    TZorDIText::WriteData(aWriter);
    // The current record version and all four values are always written, so a saved item always
    // carries the combination and info line.
    aWriter.WriteInteger(SeitenVariableRecordVersion);
    aWriter.WriteInteger(ZorVYNSVATIndexFromTyp(FAnzeigetyp));
    aWriter.WriteInteger(ZorVYNSVATZIndexFromTyp(FAnzeigetypZusatz));
    aWriter.WriteInteger(ZorVYNSVATPKIndexFromTyp(FAnzeigetypPreiskombination));
    aWriter.WriteInteger(FAnzeigetypInfozeilennummer);
}

void TZorDIVYNSeitenVariable::GetFieldNames(TStringList& aFieldnames)
{
    TZorDIText::GetFieldNames(aFieldnames);
    // The four own names are appended after the base's field names.
    aFieldnames.Add(kFTyp);
    aFieldnames.Add(kFZusatz);
    aFieldnames.Add(kFKombi);
    aFieldnames.Add(kFZeile);
}

TZorFieldtype TZorDIVYNSeitenVariable::GetFieldNameType(const QString& aFieldName)
{
    if (Same(aFieldName, kFTyp) || Same(aFieldName, kFZusatz) || Same(aFieldName, kFKombi))
        return FtString;
    if (Same(aFieldName, kFZeile))
        return FtInteger;
    return TZorDIText::GetFieldNameType(aFieldName);
}

int TZorDIVYNSeitenVariable::HasStringFieldVorgaben(const QString& aFieldName)
{
    // The three string fields accept only values from their choice lists.
    if (Same(aFieldName, kFTyp) || Same(aFieldName, kFZusatz) || Same(aFieldName, kFKombi))
        return ZorVorgabenListOnly;
    return TZorDIText::HasStringFieldVorgaben(aFieldName);
}

void TZorDIVYNSeitenVariable::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDIText::GetStringFieldVorgaben(aFieldName, aVorgaben);
    // The supplement and combination choices depend on the current FAnzeigetyp, so the lists
    // change when the type does.
    if (Same(aFieldName, kFTyp))
        ZorVYNSVATToStrings(aVorgaben);
    else if (Same(aFieldName, kFZusatz))
        ZorVYNSVATZToStrings(FAnzeigetyp, aVorgaben);
    else if (Same(aFieldName, kFKombi))
        ZorVYNSVATPKToStrings(FAnzeigetyp, aVorgaben);
}
