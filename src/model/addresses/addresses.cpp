/*
 * Models manufacturer addresses and their list, writes each address to XML, reads it back one
 * element at a time, and resolves price designation ids and label numbers against the root data
 * object. Tvyn6DataAdresse holds text fields, two validity dates, Rm2 price designation ids in
 * slots 1 to 5, a TJ9 designation id list and label flags for numbers 1 to 10. It also holds three
 * child lists for deliverable glasses, coatings and export groups. Tvyn6DataAdressliste owns the
 * addresses and keeps the plus/minus cylinder setting that every address writes as PrDefCyl. It
 * also finds addresses by code, by name or by combined name. Tvyn6DataAdressGueltigkeitHelper
 * keeps a list of invalid address keys and treats every other key of the root address list as
 * valid. Lookups that need the root object or the parent list return empty text, 0 or nullptr when
 * it is absent.
 */
#include "model/addresses/addresses.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "catalogue_types/tj9/tj9_simple_types.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/deliverability/export_groups.h"
#include "model/prices/price_designations.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Separator placed between manufacturer name and subname. The name lookups in the list compare
// against text built with this separator, so changing it changes which search strings match.
const QString kNameSep = u" - "_s;

// Every designation lookup below goes through this helper. A nullptr result means "no
// designations": names come back empty, objects come back nullptr, and setters store id 0.
Tvyn6DataPreisbezeichnungsliste* DesignationsOf(const Tvyn6DataAdresse& aAdresse)
{
    return aAdresse.Rootvyn6Dataobject() != nullptr
               ? aAdresse.Rootvyn6Dataobject()->Preisbezeichnungsliste()
               : nullptr;
}

// Wraps a code in double quotes so that an empty or blank code is still visible in a TJ9 error
// message.
QString Quoted(const QString& aText)
{
    return u"\""_s + aText + u"\""_s;
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn6DataAdresse

Tvyn6DataAdresse::Tvyn6DataAdresse(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                   bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, true),
      fLieferbareExportgruppen(vynxCreate<Tvyn6DataLieferbareExportgruppen>(aRootvyn6Dataobject, this)),
      fLieferbareBeschichtungen(vynxCreate<Tvyn6DataLieferbareBeschichtungen>(aRootvyn6Dataobject, this)),
      fLieferbareGlaeser(vynxCreate<Tvyn6DataLieferbareGlaeser>(aRootvyn6Dataobject, this))
{
    // The flag has no effect here. The base constructor always gets true, and the three child
    // lists are created in the initializer with this address as their parent.
    Q_UNUSED(CreateObjectId);
}

void Tvyn6DataAdresse::xmlWriteFields(QIODevice& aStream) const
{
    // Base fields are written first, then the address fields, in the same tag order that
    // xmlScanline accepts in any order.
    TCustomVynxObject::xmlWriteFields(aStream);
    // All plain text fields share the trailing flags (true, true). PrDefCyl, RM2T and UIDM pass
    // false as the last flag instead.
    auto text = [&aStream](const QString& aTag, const QString& aValue) {
        WriteXmlElement(aStream, aTag, aValue, true, true);
    };
    text(u"EDV"_s, fHerstellerCode);
    text(u"EDV2"_s, fHerstellerSubCode);
    WriteXmlDateElement(aStream, u"GA"_s, fGueltigAb);
    WriteXmlDateElement(aStream, u"GB"_s, fGueltigBis);
    text(u"Name"_s, fHerstellername);
    text(u"NameIntern"_s, fInternerHerstellerName);
    text(u"SubName"_s, fHerstellerSubname);
    text(u"Name1"_s, fHerstellerName1);
    text(u"Name2"_s, fHerstellerName2);
    text(u"Str"_s, fStrasse);
    text(u"LAND"_s, fLand);
    // LANG is derived from the label number through Bezeichnungsvorgaben and is output only.
    // xmlScanline has no branch for it, so it is not read back.
    text(u"LANG"_s, Rm2Sprachversion());
    text(u"Plz"_s, fPLZ);
    text(u"Ort"_s, fOrt);
    text(u"PlzPf"_s, fPlzPf);
    text(u"PF"_s, fPostfach);
    text(u"TelZent"_s, fTelefonZentrale);
    text(u"FaxZent"_s, fFaxZentrale);
    text(u"TelBest"_s, fTelefonBestellannahme);
    text(u"FaxBest"_s, fFaxBestellannahme);
    text(u"MailTo"_s, fHerstellerMailTo);
    text(u"Url"_s, fHerstellerUrl);
    // PrDefCyl belongs to the parent list, not to the address, so every address repeats the list
    // value. When there is no parent list, "+" is written.
    const Tvyn6DataAdressliste* list = ParentAdressliste();
    const bool plus = list == nullptr || list->PreisdefinitionCylinderPlus();
    WriteXmlElement(aStream, u"PrDefCyl"_s, plus ? u"+"_s : u"-"_s, true, false);
    WriteXmlIntElement(aStream, u"BEZNR"_s, fRm2BezeichnungsNr, false);
    WriteXmlIntElement(aStream, u"BEZNRST"_s, FRm2BezeichnungsStufenweiseIndex, false);
    WriteXmlElement(aStream, u"RM2T"_s, vyn6Rm2VersionAsIntString(fRm2Version), true, false);
    text(u"WVK"_s, fWaehrungVK);
    text(u"WNK"_s, fWaehrungNK);
    // The decimals type is stored as an index. xmlScanline maps it back with
    // vyn6PricefieldDecimalsTypFromIndex.
    WriteXmlIntElement(aStream, u"PFD"_s, vyn6PricefieldDecimalsIndexFromTyp(fPriceFieldDecimals), false);
    // Writes PrBezId1 to PrBezId5, including slots whose id is 0.
    for (int i = 1; i <= 5; ++i)
        WriteXmlIntElement(aStream, u"PrBezId"_s + QString::number(i), fRm2PreisbezeichnungId[i], false);
    // Writes one repeated TJ9PrBezId element per id. Reading appends them in file order, so the
    // list order survives a round trip.
    for (int id : fTj9PreisbezeichnungIdArray)
        WriteXmlIntElement(aStream, u"TJ9PrBezId"_s, id, false);
    // Writes the number of each available label as a repeated TJ9BezId. For example, flags 2 and 5
    // give two elements with values 2 and 5.
    for (int nr = 1; nr <= 10; ++nr)
        if (fTj9BezeichnungNrAvailable[nr])
            WriteXmlIntElement(aStream, u"TJ9BezId"_s, nr, false);
    text(u"Comment"_s, fKommentar);
    WriteXmlElement(aStream, u"UIDM"_s, fUidManufacturer, true, false);
    WriteXmlBoolElement(aStream, u"LGEG"_s, fLieferbareGlaeserVonExportgruppeUebernehmen, false, false);
    WriteXmlBoolElement(aStream, u"LBEG"_s, fLieferbareBeschichtungenVonExportgruppeUebernehmen, false, false);
    // When a kind is taken from the export groups, its child list is not written, because it is
    // rebuilt from those groups. The export groups themselves are always written.
    if (!fLieferbareGlaeserVonExportgruppeUebernehmen)
        fLieferbareGlaeser->SaveToXmlStream(aStream);
    if (!fLieferbareBeschichtungenVonExportgruppeUebernehmen)
        fLieferbareBeschichtungen->SaveToXmlStream(aStream);
    fLieferbareExportgruppen->SaveToXmlStream(aStream);
}

void Tvyn6DataAdresse::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                   const QString& aElement, const QString& aValue,
                                   const QString& AttribName, const QString& AttribValue)
{
    // The base class sees every part first, including start tags and non-value parts.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // An attribute-less start tag of a child list hands the parser to that child, so the child
    // reads its own content. Every attribute-less start tag ends here, whether or not it matched a
    // child.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, fLieferbareBeschichtungen->xmlTagName()))
            fLieferbareBeschichtungen->SetXmlparser(Sender, this);
        else if (vynxSameTag(aElement, fLieferbareGlaeser->xmlTagName()))
            fLieferbareGlaeser->SetXmlparser(Sender, this);
        else if (vynxSameTag(aElement, fLieferbareExportgruppen->xmlTagName()))
            fLieferbareExportgruppen->SetXmlparser(Sender, this);
        return;
    }
    // Only value parts reach the field mapping below.
    if (!vynxIsValuePart(PartType))
        return;
    // Maps a tag to a QString member pointer, so all plain text fields share one assignment. A new
    // text field needs an entry here and a matching write in xmlWriteFields.
    struct TextField {
        const char* Tag;
        QString Tvyn6DataAdresse::*Field;
    };
    static const TextField textFields[] = {
        {"EDV", &Tvyn6DataAdresse::fHerstellerCode},
        {"EDV2", &Tvyn6DataAdresse::fHerstellerSubCode},
        {"Name", &Tvyn6DataAdresse::fHerstellername},
        {"NameIntern", &Tvyn6DataAdresse::fInternerHerstellerName},
        {"SubName", &Tvyn6DataAdresse::fHerstellerSubname},
        {"Name1", &Tvyn6DataAdresse::fHerstellerName1},
        {"Name2", &Tvyn6DataAdresse::fHerstellerName2},
        {"Str", &Tvyn6DataAdresse::fStrasse},
        {"LAND", &Tvyn6DataAdresse::fLand},
        {"Plz", &Tvyn6DataAdresse::fPLZ},
        {"Ort", &Tvyn6DataAdresse::fOrt},
        {"PlzPf", &Tvyn6DataAdresse::fPlzPf},
        {"PF", &Tvyn6DataAdresse::fPostfach},
        {"TelZent", &Tvyn6DataAdresse::fTelefonZentrale},
        {"FaxZent", &Tvyn6DataAdresse::fFaxZentrale},
        {"TelBest", &Tvyn6DataAdresse::fTelefonBestellannahme},
        {"FaxBest", &Tvyn6DataAdresse::fFaxBestellannahme},
        {"MailTo", &Tvyn6DataAdresse::fHerstellerMailTo},
        {"Url", &Tvyn6DataAdresse::fHerstellerUrl},
        {"WVK", &Tvyn6DataAdresse::fWaehrungVK},
        {"WNK", &Tvyn6DataAdresse::fWaehrungNK},
        {"Comment", &Tvyn6DataAdresse::fKommentar},
        {"UIDM", &Tvyn6DataAdresse::fUidManufacturer},
    };
    // The first matching tag wins. Tags that are not in the table, such as GA or PFD, fall through
    // to the branches below.
    for (const TextField& field : textFields) {
        if (vynxSameTag(aElement, QLatin1StringView(field.Tag))) {
            this->*field.Field = aValue;
            return;
        }
    }
    if (vynxSameTag(aElement, "GA"_L1)) {
        fGueltigAb = CompactTextToDateTime(aValue);
    } else if (vynxSameTag(aElement, "GB"_L1)) {
        fGueltigBis = CompactTextToDateTime(aValue);
    } else if (vynxSameTag(aElement, "PFD"_L1)) {
        fPriceFieldDecimals = vyn6PricefieldDecimalsTypFromIndex(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "BEZNR"_L1)) {
        // Goes through the setter so that clamping applies. "15" becomes 10, and "0" or unreadable
        // text becomes 0 from StrToIntOrZero and is then clamped to 1.
        SetRm2BezeichnungsNr(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "BEZNRST"_L1)) {
        // Clamped to 0..1, so "3" is stored as 1.
        SetRm2BezeichnungsStufenweiseIndex(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "RM2T"_L1)) {
        fRm2Version = Rm2VersionFromInt(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "PrDefCyl"_L1)) {
        // Any value other than "-" means plus. Every address element overwrites the list setting,
        // so the last address read decides. Without a parent list the value is dropped.
        if (Tvyn6DataAdressliste* list = ParentAdressliste())
            list->SetPreisdefinitionCylinderPlus(aValue != u"-"_s);
    } else if (vynxSameTag(aElement, "TJ9PrBezId"_L1)) {
        // Appends without the existence or duplicate checks that Tj9PreisbezeichnungAddId applies.
        fTj9PreisbezeichnungIdArray.append(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "TJ9BezId"_L1)) {
        const int nr = StrToIntOrZero(aValue);
        // Numbers outside 1 to 10 are skipped silently, whereas SetTj9BezeichnungNrAvailable
        // checks the range. Flags for numbers not in the file stay as ResetForXmlLoad left them.
        if (nr >= 1 && nr <= 10)
            fTj9BezeichnungNrAvailable[nr] = true;
    } else if (vynxSameTag(aElement, "LGEG"_L1)) {
        fLieferbareGlaeserVonExportgruppeUebernehmen = StrToBooleanExt(aValue);
    } else if (vynxSameTag(aElement, "LBEG"_L1)) {
        fLieferbareBeschichtungenVonExportgruppeUebernehmen = StrToBooleanExt(aValue);
    } else {
        // Falls back to PrBezId1 to PrBezId5. Since i stays within 1 to 5, the setter's range
        // check cannot throw here. Any other unknown element matches nothing and is ignored.
        for (int i = 1; i <= 5; ++i)
            if (vynxSameTag(aElement, u"PrBezId"_s + QString::number(i)))
                SetRm2PreisbezeichnungsId(i, StrToIntOrZero(aValue));
    }
}

// The given name is ignored. The prefix is built from the localized address label, the name and
// subname, and the fixed key in parentheses. For example, name "Optik", subname "Nord", code "AB",
// an empty subcode and land "DE" give "... Optik - Nord (AB    DE)".
QString Tvyn6DataAdresse::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Adresse))
           + HerstellerNameSubName(kNameSep) + u" ("_s + AdresseCodeSubcodeLand() + u")"_s;
}

void Tvyn6DataAdresse::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // fUidManufacturer is not in this list and is cleared by ResetForXmlLoad. The export groups,
    // the two take-from-export-group flags and the TJ9 label flags are not touched here either.
    for (QString* text : {&fFaxBestellannahme, &fFaxZentrale, &fHerstellerCode, &fHerstellerMailTo,
                          &fHerstellername, &fHerstellerSubname, &fHerstellerName1, &fHerstellerName2,
                          &fHerstellerSubCode, &fHerstellerUrl, &fLand, &fOrt, &fPLZ, &fPlzPf,
                          &fPostfach, &fStrasse, &fTelefonBestellannahme, &fTelefonZentrale,
                          &fKommentar, &fWaehrungNK, &fWaehrungVK, &fInternerHerstellerName})
        text->clear();
    // Dates are reset to 0.
    fGueltigAb = 0;
    fGueltigBis = 0;
    fLieferbareGlaeser->ClearData(InitData);
    fLieferbareBeschichtungen->ClearData(InitData);
    // Label number 1 is the lowest value the setter accepts.
    fRm2BezeichnungsNr = 1;
    FRm2BezeichnungsStufenweiseIndex = 0;
    fRm2Version = rm2_6_10_3;
    // Runs after the base ClearData and fills default designation slots from the root's
    // designation list, when one exists.
    ClearRm2PresibezeichnungsId(InitData);
    // Emptied here because loading only ever appends to this list.
    fTj9PreisbezeichnungIdArray.clear();
}

// Clears the state that the loader only adds to. Label flags are set only for numbers present in
// the file, and the export groups are read again.
void Tvyn6DataAdresse::ResetForXmlLoad()
{
    std::fill(std::begin(fTj9BezeichnungNrAvailable), std::end(fTj9BezeichnungNrAvailable), false);
    fLieferbareExportgruppen->ClearData(false);
    // Written even when empty, but an empty element carries no text to read.
    fUidManufacturer.clear();
}

void Tvyn6DataAdresse::SetRm2BezeichnungsNr(int aValue)
{
    // Keeps the number within the label range 1 to 10. For example, 0 becomes 1 and 12 becomes 10.
    fRm2BezeichnungsNr = std::clamp(aValue, 1, 10);
}

void Tvyn6DataAdresse::SetRm2BezeichnungsStufenweiseIndex(int aValue)
{
    // Only 0 and 1 are stored. Any other value is clamped to the nearer of the two.
    FRm2BezeichnungsStufenweiseIndex = std::clamp(aValue, 0, 1);
}

QString Tvyn6DataAdresse::HerstellerNameSubName(const QString& aTrenner) const
{
    return HerstellerNameSubName(fHerstellername, fHerstellerSubname, aTrenner);
}

// Joins the two parts through AppendWithSeparator. The instance overload passes this address's own
// name and subname.
QString Tvyn6DataAdresse::HerstellerNameSubName(const QString& aName, const QString& aSubName,
                                                const QString& aTrenner)
{
    return AppendWithSeparator(aName, aTrenner, aSubName);
}

QString Tvyn6DataAdresse::HerstellerNameKombiniert(THerstellernameKombiType aHerstellernameKombiType,
                                                   const QString& aTrenner) const
{
    // Any enum value not handled here leaves the switch and throws.
    switch (aHerstellernameKombiType) {
    case hnktName:
        return fHerstellername;
    case hnktSubName:
        return fHerstellerSubname;
    case hnktNameSubName:
        return HerstellerNameSubName(aTrenner);
    case hnktInternerName:
        return fInternerHerstellerName;
    case hnktInternerNameOderNameSubname:
        // Uses the internal name when it is set, otherwise the name and subname.
        return fInternerHerstellerName.isEmpty() ? HerstellerNameSubName(aTrenner) : fInternerHerstellerName;
    }
    throw Exception(u"Tvyn6DataAdresse.HerstellerNameKombiniert -> Ungültiger Kombitype"_s);
}

QString Tvyn6DataAdresse::HerstellerNameKombiniert(THerstellernameKombiType aHerstellernameKombiType,
                                                   const TExportgruppeTypeSet& aExportgruppeZeigen,
                                                   const QString& aTrenner) const
{
    // Glass and coating cannot be requested together, and asking for both throws. An empty set
    // adds no suffix.
    if (aExportgruppeZeigen.Contains(egtGlas) && aExportgruppeZeigen.Contains(egtBeschichtung))
        throw Exception(
            u"Tvyn6DataAdressliste.HerstellerNameKombiniert -> Entweder nur Glas oder nur Beschichtung für die Exportgruppe"_s);
    QString result = HerstellerNameKombiniert(aHerstellernameKombiType, aTrenner);
    // The export group list is appended only when the requested kind is taken from export groups.
    // For example, "Optik" with glasses from groups "A" and "B" gives "Optik (A, B)".
    if ((aExportgruppeZeigen.Contains(egtGlas) && fLieferbareGlaeserVonExportgruppeUebernehmen)
        || (aExportgruppeZeigen.Contains(egtBeschichtung) && fLieferbareBeschichtungenVonExportgruppeUebernehmen))
        result += u" ("_s + fLieferbareExportgruppen->LieferbarExportgruppen(true, u", "_s) + u")"_s;
    return result;
}

QString Tvyn6DataAdresse::LandPlzOrt() const
{
    // Plain concatenation with single spaces, so empty parts leave extra blanks. Land "DE", an
    // empty PLZ and Ort "Berlin" give "DE  Berlin".
    return fLand + u" "_s + fPLZ + u" "_s + fOrt;
}

QString Tvyn6DataAdresse::PlzPfPostfach() const
{
    return fPlzPf + u" "_s + fPostfach;
}

QString Tvyn6DataAdresse::GueltigAbStr() const
{
    return DateToTextOrEmpty(fGueltigAb);
}

QString Tvyn6DataAdresse::GueltigBisStr() const
{
    return DateToTextOrEmpty(fGueltigBis);
}

// The record compared by AdresseObjectByAdressCode and placed in asDataAccessAdress.
TvynxAdressCodeRec Tvyn6DataAdresse::AdressCodeRec() const
{
    return TvynxAdressCodeRec::create(fHerstellerCode, fHerstellerSubCode, fLand);
}

// Each part is padded to a fixed width: code 3, subcode 3 and land 2. "AB", an empty subcode and
// "DE" give "AB    DE", the key the list and the validity helper use.
QString Tvyn6DataAdresse::AdresseCodeSubcodeLand() const
{
    // The fixed form of the key record, built without its length check so
    // that an address with an over-long code still has a key text.
    return PadRightBlanks(fHerstellerCode, 3) + PadRightBlanks(fHerstellerSubCode, 3)
           + PadRightBlanks(fLand, 2);
}

QString Tvyn6DataAdresse::Rm2Sprachversion() const
{
    if (Rootvyn6Dataobject() == nullptr)
        return QString();
    // The label number selects the language entry in the root's Bezeichnungsvorgaben.
    return Rootvyn6Dataobject()->Bezeichnungsvorgaben()->GetSprache(fRm2BezeichnungsNr);
}

QString Tvyn6DataAdresse::Rm2Bezeichnungsname() const
{
    if (Rootvyn6Dataobject() == nullptr)
        return QString();
    return Rootvyn6Dataobject()->Bezeichnungsvorgaben()->GetBezeichnungsname(fRm2BezeichnungsNr);
}

// Example result: "<label name> (<language>)". Without a root the result is empty, not " ()".
QString Tvyn6DataAdresse::Rm2BezeichnungsNameSprachversion() const
{
    if (Rootvyn6Dataobject() == nullptr)
        return QString();
    return Rm2Bezeichnungsname() + u" ("_s + Rm2Sprachversion() + u")"_s;
}

// Rm2 slots are numbered 1 to 5, unlike the 0-based TJ9 list. Any other index throws.
int Tvyn6DataAdresse::GetRm2PreisbezeichnungsId(int aIndex) const
{
    if (aIndex < 1 || aIndex > 5)
        throw Exception(u"Tvyn6DataAdresse.GetRm2PreisbezeichnungsId -> Index ausserhalb:"_s
                        + QString::number(aIndex));
    return fRm2PreisbezeichnungId[aIndex];
}

void Tvyn6DataAdresse::SetRm2PreisbezeichnungsId(int aIndex, int Value)
{
    if (aIndex < 1 || aIndex > 5)
        throw Exception(u"Tvyn6DataAdresse.SetRm2PreisbezeichnungsId -> Index ausserhalb:"_s
                        + QString::number(aIndex));
    fRm2PreisbezeichnungId[aIndex] = Value;
}

// An empty slot still asks the list for id 0. Without a designation list the name is empty.
QString Tvyn6DataAdresse::GetRm2PreisbezeichnungsName(int aIndex) const
{
    const int id = GetRm2PreisbezeichnungsId(aIndex);
    const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this);
    return list != nullptr ? list->PreisbezeichnungNameByID(id) : QString();
}

void Tvyn6DataAdresse::SetRm2PreisbezeichnungsName(int aIndex, const QString& Value)
{
    // Resolves the name to an id. Without a designation list the slot is set to 0.
    const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this);
    SetRm2PreisbezeichnungsId(aIndex, list != nullptr ? list->PreisbezeichnungIdByName(Value) : 0);
}

Tvyn6DataPreisbezeichnung* Tvyn6DataAdresse::GetRm2PreisBezeichnungsObject(int aIndex) const
{
    const int id = GetRm2PreisbezeichnungsId(aIndex);
    const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this);
    // Id 0 is treated as an empty slot and returns nullptr without asking the list.
    return id != 0 && list != nullptr ? list->PreisbezeichnungObjectById(id) : nullptr;
}

void Tvyn6DataAdresse::SetRm2PreisBezeichnungsObject(int aIndex, const Tvyn6DataPreisbezeichnung* Value)
{
    // A nullptr object empties the slot by storing 0.
    SetRm2PreisbezeichnungsId(aIndex, Value != nullptr ? Value->Id() : 0);
}

QList<int> Tvyn6DataAdresse::Rm2PreisBezeichnungsIDToArray() const
{
    // Collects the positive ids of slots 1 to 5 in slot order, keeping duplicates. For example,
    // [7, 0, 3, 0, 0] gives [7, 3].
    QList<int> ids;
    for (int i = 1; i <= 5; ++i)
        if (fRm2PreisbezeichnungId[i] > 0)
            ids.append(fRm2PreisbezeichnungId[i]);
    return ids;
}

Tvyn6PreisFeldTyp Tvyn6DataAdresse::Rm2GetPreisfeldTyp(int aIndex) const
{
    const Tvyn6DataPreisbezeichnung* designation = GetRm2PreisBezeichnungsObject(aIndex);
    // An empty or unresolved slot reports pftNichtGefuellt.
    return designation != nullptr ? designation->Preisfeldtyp() : pftNichtGefuellt;
}

QString Tvyn6DataAdresse::Rm2GetPreisfeldTypBezeichnung(int aIndex, bool aAddFeldTypNr) const
{
    const Tvyn6PreisFeldTyp type = Rm2GetPreisfeldTyp(aIndex);
    QString result = PriceFieldTypeName(type);
    // Puts the numeric type code in front of the name, giving "<code> - <name>".
    if (aAddFeldTypNr)
        result = QString::number(PriceFieldTypeCode(type)) + u" - "_s + result;
    return result;
}

void Tvyn6DataAdresse::ClearRm2PresibezeichnungsId(bool InitData)
{
    Q_UNUSED(InitData);
    const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this);
    // Zeroes every array entry first, so slots 3 to 5 stay 0 and, without a designation list, all
    // slots stay 0.
    for (int& id : fRm2PreisbezeichnungId)
        id = 0;
    if (list == nullptr)
        return;
    // Slot 1 takes the id found for pftListenEk and slot 2 the id found for pftEmpfVk.
    fRm2PreisbezeichnungId[1] = list->PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
    fRm2PreisbezeichnungId[2] = list->PreisbezeichnungIdByPreisFeldtyp(pftEmpfVk);
    // When no designation of that type exists, the slot falls back to id 1 (or 2 for slot 2), but
    // only if that designation exists. Otherwise the slot stays 0.
    if (fRm2PreisbezeichnungId[1] == 0 && list->PreisbezeichnungObjectById(1) != nullptr)
        fRm2PreisbezeichnungId[1] = 1;
    if (fRm2PreisbezeichnungId[2] == 0 && list->PreisbezeichnungObjectById(2) != nullptr)
        fRm2PreisbezeichnungId[2] = 2;
}

int Tvyn6DataAdresse::Tj9PreisbezeichnungId(int aIndex) const
{
    // TJ9 indexes are 0-based, from 0 to count minus 1, and are checked before access.
    CheckIndexInRange(aIndex, 0, Tj9PreisbezeichnungCount() - 1, u"Tvyn6DataAdresse.Tj9PreisbezeichnungId"_s);
    return fTj9PreisbezeichnungIdArray.at(aIndex);
}

// The id is not checked for existence. A stale id gives whatever PreisbezeichnungNameByID returns
// for it.
QString Tvyn6DataAdresse::Tj9PreisbezeichnungName(int aIndex) const
{
    const int id = Tj9PreisbezeichnungId(aIndex);
    const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this);
    return list != nullptr ? list->PreisbezeichnungNameByID(id) : QString();
}

Tvyn6DataPreisbezeichnung* Tvyn6DataAdresse::Tj9PreisbezeichnungObject(int aIndex) const
{
    const int id = Tj9PreisbezeichnungId(aIndex);
    const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this);
    return list != nullptr ? list->PreisbezeichnungObjectById(id) : nullptr;
}

// Skips duplicate ids and ids with no designation. When there is no designation list, it adds
// nothing at all.
void Tvyn6DataAdresse::Tj9PreisbezeichnungAddId(int aId)
{
    const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this);
    if (fTj9PreisbezeichnungIdArray.contains(aId) || list == nullptr
        || list->PreisbezeichnungObjectById(aId) == nullptr)
        return;
    fTj9PreisbezeichnungIdArray.append(aId);
}

void Tvyn6DataAdresse::Tj9PreisbezeichnungDeleteId(int aId)
{
    // Removes every occurrence of the id. An id that is not present leaves the list unchanged.
    fTj9PreisbezeichnungIdArray.removeAll(aId);
}

// The name is resolved to an id first, and AddId's existence check then decides whether it is
// added.
void Tvyn6DataAdresse::Tj9PreisbezeichnungAddName(const QString& aName)
{
    if (const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this))
        Tj9PreisbezeichnungAddId(list->PreisbezeichnungIdByName(aName));
}

void Tvyn6DataAdresse::Tj9PreisbezeichnungDeleteName(const QString& aName)
{
    if (const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this))
        Tj9PreisbezeichnungDeleteId(list->PreisbezeichnungIdByName(aName));
}

void Tvyn6DataAdresse::Tj9PreisbezeichnungAddObject(const Tvyn6DataPreisbezeichnung* aObject)
{
    if (aObject != nullptr)
        Tj9PreisbezeichnungAddId(aObject->Id());
}

void Tvyn6DataAdresse::Tj9PreisbezeichnungDeleteObject(const Tvyn6DataPreisbezeichnung* aObject)
{
    if (aObject != nullptr)
        Tj9PreisbezeichnungDeleteId(aObject->Id());
}

// Replaces the whole list. Ids without a designation are dropped, and without a designation list
// the result is empty. Duplicates in the input are kept, because this path does not check
// contains.
void Tvyn6DataAdresse::SetTj9PreisbezeichnungIdsAsArray(const QList<int>& aIds)
{
    fTj9PreisbezeichnungIdArray.clear();
    const Tvyn6DataPreisbezeichnungsliste* list = DesignationsOf(*this);
    if (list == nullptr)
        return;
    for (int id : aIds)
        if (list->PreisbezeichnungObjectById(id) != nullptr)
            fTj9PreisbezeichnungIdArray.append(id);
}

QStringList Tvyn6DataAdresse::Tj9PreisbezeichnungNamesAsArray() const
{
    // Returns one entry per stored id, in order, so the result has Tj9PreisbezeichnungCount
    // entries.
    QStringList names;
    for (int i = 0; i < Tj9PreisbezeichnungCount(); ++i)
        names.append(Tj9PreisbezeichnungName(i));
    return names;
}

QList<Tvyn6DataPreisbezeichnung*> Tvyn6DataAdresse::Tj9PreisbezeichnungObjectsAsArray() const
{
    // Ids whose designation no longer exists give nullptr entries, so positions still match the id
    // list.
    QList<Tvyn6DataPreisbezeichnung*> objects;
    for (int i = 0; i < Tj9PreisbezeichnungCount(); ++i)
        objects.append(Tj9PreisbezeichnungObject(i));
    return objects;
}

bool Tvyn6DataAdresse::PreisbezeichnungIdUsed(int aId) const
{
    // Checks the Rm2 slots first, then the TJ9 list. Passing 0 returns true whenever one of slots
    // 1 to 5 is empty.
    for (int i = 1; i <= 5; ++i)
        if (fRm2PreisbezeichnungId[i] == aId)
            return true;
    return fTj9PreisbezeichnungIdArray.contains(aId);
}

bool Tvyn6DataAdresse::GetTj9BezeichnungNrAvailable(int aNr) const
{
    CheckIndexInRange(aNr, 1, 10, u"Tvyn6DataAdresse.GetTj9BezeichnungNrAvailable"_s);
    return fTj9BezeichnungNrAvailable[aNr];
}

void Tvyn6DataAdresse::SetTj9BezeichnungNrAvailable(int aNr, bool Value)
{
    CheckIndexInRange(aNr, 1, 10, u"Tvyn6DataAdresse.SetTj9BezeichnungNrAvailable"_s);
    fTj9BezeichnungNrAvailable[aNr] = Value;
}

// Counting starts at index 1, so array entry 0 never counts. The range covers labels 1 to 10.
int Tvyn6DataAdresse::Tj9BezeichnungNrAvailableCount() const
{
    return static_cast<int>(std::count(std::begin(fTj9BezeichnungNrAvailable) + 1,
                                       std::end(fTj9BezeichnungNrAvailable), true));
}

QStringList Tvyn6DataAdresse::Tj9BezeichnungNamesAsArray() const
{
    QStringList names;
    if (Rootvyn6Dataobject() == nullptr)
        return names;
    // Collects names in ascending label number order, only for labels whose flag is set.
    for (int nr = 1; nr <= 10; ++nr)
        if (fTj9BezeichnungNrAvailable[nr])
            names.append(Rootvyn6Dataobject()->Bezeichnungsvorgaben()->GetBezeichnungsname(nr));
    return names;
}

void Tvyn6DataAdresse::SetTj9BezeichnungNamesAsArray(const QStringList& aNames)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    // Every flag from 1 to 10 is overwritten. A label is available when its name appears in the
    // list, ignoring case. Names that match no label are ignored.
    for (int nr = 1; nr <= 10; ++nr)
        fTj9BezeichnungNrAvailable[nr] = aNames.contains(
            Rootvyn6Dataobject()->Bezeichnungsvorgaben()->GetBezeichnungsname(nr), Qt::CaseInsensitive);
}

QStringList Tvyn6DataAdresse::Tj9BezeichnungNameSprachversionAsArray() const
{
    QStringList names;
    if (Rootvyn6Dataobject() == nullptr)
        return names;
    for (int nr = 1; nr <= 10; ++nr)
        if (fTj9BezeichnungNrAvailable[nr])
            names.append(Rootvyn6Dataobject()->Bezeichnungsvorgaben()->BezeichnungsnameSprache(nr));
    return names;
}

void Tvyn6DataAdresse::SetTj9BezeichnungNameSprachversionAsArray(const QStringList& aNames)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    // Same as SetTj9BezeichnungNamesAsArray, but it matches the "name plus language" text that
    // Tj9BezeichnungNameSprachversionAsArray produces.
    for (int nr = 1; nr <= 10; ++nr)
        fTj9BezeichnungNrAvailable[nr] = aNames.contains(
            Rootvyn6Dataobject()->Bezeichnungsvorgaben()->BezeichnungsnameSprache(nr), Qt::CaseInsensitive);
}

QString Tvyn6DataAdresse::PreisdefinitionCylinderString() const
{
    const Tvyn6DataAdressliste* list = ParentAdressliste();
    // Without a parent list the plus form is assumed, as in xmlWriteFields. The plus text comes
    // from the language items, while the minus text is fixed.
    if (list == nullptr || list->PreisdefinitionCylinderPlus())
        return LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_PlusZylinder);
    return u"Minus-Zylinder"_s;
}

Tvyn6DataLieferbareGlaeser* Tvyn6DataAdresse::LieferbareGlaeserMitExportgruppenUpdate()
{
    // When glasses are taken from the export groups, the list is rebuilt on every call unless it
    // is locked. A locked list is returned as it stands.
    if (fLieferbareGlaeserVonExportgruppeUebernehmen && !FLieferbareGlaeserMitExportgruppenupdateLocked)
        UpdateLieferbareGlaeserFromExportgruppen();
    return fLieferbareGlaeser.get();
}

Tvyn6DataLieferbareBeschichtungen* Tvyn6DataAdresse::LieferbareBeschichtungenMitExportgruppenupdate()
{
    // Coatings have no lock, so every call rebuilds them when the flag is set.
    if (fLieferbareBeschichtungenVonExportgruppeUebernehmen)
        UpdateLieferbareBeschichtungenFromExportgruppen();
    return fLieferbareBeschichtungen.get();
}

void Tvyn6DataAdresse::UpdateLieferbareGlaeserFromExportgruppen()
{
    // Marks every glass as not deliverable first, so glasses outside the chosen groups end up not
    // deliverable. Without a root, none stay deliverable.
    fLieferbareGlaeser->SetAlleGlaeserLieferbar(false);
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList groups;
    // Flow: deliverable group names, then the glass codes in those groups from the root export
    // group list, then those codes marked deliverable.
    fLieferbareExportgruppen->LieferbarExportgruppenToStrings(groups, true);
    TStringList codes;
    Rootvyn6Dataobject()->ExportgruppenListe()->LieferbarGlasEdvCodesInExportgruppenToStrings(groups, codes);
    fLieferbareGlaeser->SetGlasEDVCodeLieferbar(codes, true);
}

void Tvyn6DataAdresse::UpdateLieferbareBeschichtungenFromExportgruppen()
{
    // Same flow as the glass update: clear all, gather the group names, map them to coating codes,
    // and mark those codes deliverable.
    fLieferbareBeschichtungen->SetAlleBeschichtungenLieferbar(false);
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList groups;
    fLieferbareExportgruppen->LieferbarExportgruppenToStrings(groups, true);
    TStringList codes;
    Rootvyn6Dataobject()->ExportgruppenListe()->LieferbarBeschichtungsEdvCodesInExportgruppenToStrings(groups,
                                                                                                       codes);
    fLieferbareBeschichtungen->SetBeschichtungsEDVCodeLieferbar(codes, true);
}

void Tvyn6DataAdresse::SetLieferbareGlaeserMitExportgruppenupdateLocked(bool aValue)
{
    // Locking forces one rebuild first, so the frozen list reflects the current groups. Unlocking
    // does not rebuild; the next call to LieferbareGlaeserMitExportgruppenUpdate does.
    if (aValue && fLieferbareGlaeserVonExportgruppeUebernehmen)
        UpdateLieferbareGlaeserFromExportgruppen();
    FLieferbareGlaeserMitExportgruppenupdateLocked = aValue;
}

void Tvyn6DataAdresse::PushLieferbareGlaeserMitExportgruppenupdateLocked(bool aValue)
{
    // Saves the current state before setting the new one, so nested push/pop pairs restore
    // correctly. Starting unlocked, push(true), push(true), pop leaves it locked, and the second
    // pop unlocks it.
    fLieferbareGlaeserMitExportgruppenupdateLockedStack.push_back(FLieferbareGlaeserMitExportgruppenupdateLocked);
    SetLieferbareGlaeserMitExportgruppenupdateLocked(aValue);
}

void Tvyn6DataAdresse::PopLieferbareGlaeserMitExportgruppenupdateLocked()
{
    // Popping more often than pushing raises a kv exception.
    if (fLieferbareGlaeserMitExportgruppenupdateLockedStack.empty())
        RaiseKvException(u"Tvyn6DataAdresse.PopLieferbareGlaeserMitExportgruppenupdateLocked"_s,
                         u"Stack ist leer"_s);
    const bool value = fLieferbareGlaeserMitExportgruppenupdateLockedStack.back();
    fLieferbareGlaeserMitExportgruppenupdateLockedStack.pop_back();
    SetLieferbareGlaeserMitExportgruppenupdateLocked(value);
}

void Tvyn6DataAdresse::ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    // Forwards to the glass list. Tvyn6DataAdressliste::ChangeGlasEDVCode applies this to every
    // address.
    fLieferbareGlaeser->ChangeGlasEDVCode(altEdv, NeuEdv);
}

void Tvyn6DataAdresse::ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    fLieferbareBeschichtungen->ChangeBeschEDVCode(altEdv, NeuEdv);
}

void Tvyn6DataAdresse::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    // Appends messages to the caller's list without clearing it. An empty code can add both the
    // "missing" message and the pattern message.
    const QString ending = u" entspricht nicht den Vorgaben von TJ9 (2-3 Zeichen, Großbuchstaben)"_s;
    if (fHerstellername.isEmpty())
        aFehlerInfo.Add(u"Herstellername fehlt"_s);
    if (fHerstellerCode.isEmpty())
        aFehlerInfo.Add(u"Herstellercode fehlt"_s);
    if (!TB2BCatalogManufacturerCode::IsPatternMatch(fHerstellerCode))
        aFehlerInfo.Add(u"Herstellercode "_s + Quoted(fHerstellerCode) + ending);
    // The subcode and subname checks run only when one of the two is set. An address with neither
    // needs neither.
    if (!fHerstellerSubCode.isEmpty() || !fHerstellerSubname.isEmpty()) {
        if (fHerstellerSubname.isEmpty())
            aFehlerInfo.Add(u"Herstellersubname fehlt"_s);
        if (fHerstellerSubCode.isEmpty())
            aFehlerInfo.Add(u"Herstellersubcode fehlt"_s);
        if (!TB2BCatalogManufacturerSubCode::IsPatternMatch(fHerstellerSubCode))
            aFehlerInfo.Add(u"Herstellersubcode"_s + Quoted(fHerstellerSubCode) + ending);
    }
    // Designations that can no longer be resolved come back as nullptr and are skipped.
    for (const Tvyn6DataPreisbezeichnung* designation : Tj9PreisbezeichnungObjectsAsArray())
        if (designation != nullptr)
            designation->FillTj9FehlerinfoToStrings(aFehlerInfo);
    // At least one TJ9 label flag must be set for export.
    if (Tj9BezeichnungNrAvailableCount() == 0)
        aFehlerInfo.Add(u"Zur Adresse wurde keine Bezeichnung für den Export gewählt"_s);
}

Tvyn6DataAdressliste* Tvyn6DataAdresse::ParentAdressliste() const
{
    // Returns nullptr when the parent is not an address list, for example when the address stands
    // alone.
    return dynamic_cast<Tvyn6DataAdressliste*>(Parent());
}

// ---------------------------------------------------------------------------
// Tvyn6DataAdressliste

Tvyn6DataAdressliste::Tvyn6DataAdressliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataAdresse>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataAdressliste::AddItem()
{
    // The list is passed as parent, so ParentAdressliste of the new address finds this list.
    return AppendItem(vynxCreate<Tvyn6DataAdresse>(Rootvyn6Dataobject(), this));
}

void Tvyn6DataAdressliste::ClearData(bool InitData)
{
    TCustomVynxObjectList::ClearData(InitData);
    // The cylinder setting goes back to plus after the base class clears the items.
    fPreisdefinitionCylinderPlus = true;
}

QString Tvyn6DataAdressliste::PreisdefinitionCylinderTitel() const
{
    return fPreisdefinitionCylinderPlus ? u"(Plus-)Zyl"_s : u"(Minus-)Zyl"_s;
}

QString Tvyn6DataAdressliste::FirstAdresseCodeSubcodeLand() const
{
    // Each First... helper returns empty text for an empty list.
    const Tvyn6DataAdresse* first = FirstAdresseObject();
    return first != nullptr ? first->AdresseCodeSubcodeLand() : QString();
}

QString Tvyn6DataAdressliste::FirstHerstellername() const
{
    const Tvyn6DataAdresse* first = FirstAdresseObject();
    return first != nullptr ? first->Herstellername() : QString();
}

QString Tvyn6DataAdressliste::FirstHerstellernameSubname() const
{
    const Tvyn6DataAdresse* first = FirstAdresseObject();
    return first != nullptr ? first->HerstellerNameSubName(kNameSep) : QString();
}

Tvyn6DataAdresse* Tvyn6DataAdressliste::AdresseObjectByEdvCode(const QString& aEdvCode,
                                                               const QString& aEdvSubCode,
                                                               const QString& aLand) const
{
    // Only code and subcode lose trailing blanks, so padded parts of a fixed key, such as "AB ",
    // match "AB". Land is compared as given. All comparisons ignore case, and the first match
    // wins.
    const QString code = TrimRightBlanks(aEdvCode);
    const QString subCode = TrimRightBlanks(aEdvSubCode);
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataAdresse* address = Items(i);
        if (address->HerstellerCode().compare(code, Qt::CaseInsensitive) == 0
            && address->HerstellerSubCode().compare(subCode, Qt::CaseInsensitive) == 0
            && address->Land().compare(aLand, Qt::CaseInsensitive) == 0)
            return Items(i);
    }
    return nullptr;
}

Tvyn6DataAdresse* Tvyn6DataAdressliste::AdresseObjectByEdvCodeSubcodeLand(const QString& aEdvCodeSubcodeLand,
                                                                           const QString& aTrenner) const
{
    // An empty separator means a fixed-width key: positions 0-2 for the code, 3-5 for the subcode
    // and 6-7 for land. "AB    DE" splits into "AB ", "   " and "DE", which trim to "AB", "" and
    // "DE".
    if (aTrenner.isEmpty())
        return AdresseObjectByEdvCode(aEdvCodeSubcodeLand.mid(0, 3), aEdvCodeSubcodeLand.mid(3, 3),
                                      aEdvCodeSubcodeLand.mid(6, 2));
    // With a separator, tokens 1 to 3 are taken as code, subcode and land.
    return AdresseObjectByEdvCode(GetStringToken(aEdvCodeSubcodeLand, aTrenner, 1),
                                  GetStringToken(aEdvCodeSubcodeLand, aTrenner, 2),
                                  GetStringToken(aEdvCodeSubcodeLand, aTrenner, 3));
}

Tvyn6DataAdresse* Tvyn6DataAdressliste::AdresseObjectByAdressCode(const TvynxAdressCodeRec& aAdressCode) const
{
    // An empty record never matches. Unlike AdresseObjectByEdvCode, no parts are trimmed here.
    if (aAdressCode.IsEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataAdresse* address = Items(i);
        if (address->HerstellerCode().compare(aAdressCode.AdressCode(), Qt::CaseInsensitive) == 0
            && address->HerstellerSubCode().compare(aAdressCode.AdressSubCode(), Qt::CaseInsensitive) == 0
            && address->Land().compare(aAdressCode.Land(), Qt::CaseInsensitive) == 0)
            return Items(i);
    }
    return nullptr;
}

Tvyn6DataAdresse* Tvyn6DataAdressliste::AdresseObjectByNameSubname(const QString& aHerstellerNameSubname) const
{
    // Compares the combined "name - subname" text, ignoring case, against the search text.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->HerstellerNameSubName(kNameSep).compare(aHerstellerNameSubname, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

Tvyn6DataAdresse* Tvyn6DataAdressliste::AdresseObjectByNameSubname(const QString& aHerstellerName,
                                                                   const QString& aHerstellerSubName) const
{
    // Compares name and subname separately, ignoring case, so the separator plays no part.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Herstellername().compare(aHerstellerName, Qt::CaseInsensitive) == 0
            && Items(i)->HerstellerSubname().compare(aHerstellerSubName, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

Tvyn6DataAdresse* Tvyn6DataAdressliste::AdresseObjectByHerstellernameKombiniert(THerstellernameKombiType aType,
                                                                                 const QString& aText) const
{
    // The first address whose combined name, in the requested form, equals the text ignoring case
    // is returned.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->HerstellerNameKombiniert(aType, kNameSep).compare(aText, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

QString Tvyn6DataAdressliste::AdresseEdvCodeSubCodeLandByNameSubname(const QString& aNameSubname) const
{
    const Tvyn6DataAdresse* address = AdresseObjectByNameSubname(aNameSubname);
    // An unknown name gives empty text rather than failing.
    return address != nullptr ? address->AdresseCodeSubcodeLand() : QString();
}

void Tvyn6DataAdressliste::AdresseEdvCodeSubCodeLandByNameSubname(const TStringList& aNameSubnames,
                                                                  TStringList& aKeys) const
{
    // Unknown names add empty entries, so the output has as many lines as the input, in the same
    // order.
    StringListUpdateGuard guard(aKeys);
    aKeys.Clear();
    for (const QString& name : aNameSubnames)
        aKeys.Add(AdresseEdvCodeSubCodeLandByNameSubname(name));
}

QString Tvyn6DataAdressliste::HerstellerNameSubnameByEdvCodeSubCodeLand(const QString& aEdvCodeSubCodeLand) const
{
    const Tvyn6DataAdresse* address = AdresseObjectByEdvCodeSubcodeLand(aEdvCodeSubCodeLand);
    return address != nullptr ? address->HerstellerNameSubName(kNameSep) : QString();
}

void Tvyn6DataAdressliste::HerstellerNameSubnameByEdvCodeSubCodeLand(const TStringList& aKeys,
                                                                     TStringList& aNames) const
{
    StringListUpdateGuard guard(aNames);
    aNames.Clear();
    // Keys that match no address give empty names, so positions line up with the input keys.
    for (const QString& key : aKeys)
        aNames.Add(HerstellerNameSubnameByEdvCodeSubCodeLand(key));
}

void Tvyn6DataAdressliste::AdresseEdvCodeSubCodeLandToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Keys come out in list order.
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->AdresseCodeSubcodeLand());
}

void Tvyn6DataAdressliste::HerstellernameSubnameToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->HerstellerNameSubName(kNameSep));
}

void Tvyn6DataAdressliste::HerstellernameKombiniertToStrings(THerstellernameKombiType aType,
                                                             TStringList& aStrings) const
{
    // An empty export group set adds no group suffix to any name.
    HerstellernameKombiniertToStrings(aType, TExportgruppeTypeSet(), aStrings);
}

void Tvyn6DataAdressliste::HerstellernameKombiniertToStrings(THerstellernameKombiType aType,
                                                             const TExportgruppeTypeSet& aExportgruppeZeigen,
                                                             TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Each name carries its address as the attached object, so callers can map a chosen line back
    // to the address.
    for (int i = 0; i < Count(); ++i)
        aStrings.AddObject(Items(i)->HerstellerNameKombiniert(aType, aExportgruppeZeigen, kNameSep), Items(i));
}

QStringList Tvyn6DataAdressliste::HerstellernameKombiniertAsArray(THerstellernameKombiType aType) const
{
    TStringList names;
    HerstellernameKombiniertToStrings(aType, names);
    return names.ToQStringList();
}

QString Tvyn6DataAdressliste::NextFreeSubname(const QString& aHerstellerName,
                                              const QString& aHerstellerSubName) const
{
    // A free subname is returned unchanged. Otherwise "(n)" is appended. If "Nord" and "Nord(1)"
    // are taken, the result is "Nord(2)".
    if (AdresseObjectByNameSubname(aHerstellerName, aHerstellerSubName) == nullptr)
        return aHerstellerSubName;
    for (int n = 1;; ++n) {
        const QString candidate = aHerstellerSubName + u"("_s + QString::number(n) + u")"_s;
        if (AdresseObjectByNameSubname(aHerstellerName, candidate) == nullptr)
            return candidate;
    }
}

QString Tvyn6DataAdressliste::NextFreeSubcode(const QString& aEdvCode, const QString& aHerstellerSubCode,
                                              const QString& aLand) const
{
    // The digit is appended directly, and the subcode may not exceed 3 characters. "A" tries "A1"
    // to "A99" before "A100" raises, while "AB" raises at "AB10".
    if (AdresseObjectByEdvCode(aEdvCode, aHerstellerSubCode, aLand) == nullptr)
        return aHerstellerSubCode;
    for (int n = 1;; ++n) {
        const QString candidate = aHerstellerSubCode + QString::number(n);
        if (candidate.size() > 3)
            RaiseKvException(u"Tvyn6DataAdressliste.NextFreeSubcode"_s,
                             u"Nicht mehr als 3 Zeichen für Subcode möglich: "_s + candidate);
        if (AdresseObjectByEdvCode(aEdvCode, candidate, aLand) == nullptr)
            return candidate;
    }
}

void Tvyn6DataAdressliste::FillAdressListFromPreisbezeichnungsId(QList<Tvyn6DataAdresse*>& aAdresseList,
                                                                 int aPreisbezeichnungsId) const
{
    // Replaces the caller's list with every address that uses the id in an Rm2 slot or in the TJ9
    // list.
    aAdresseList.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->PreisbezeichnungIdUsed(aPreisbezeichnungsId))
            aAdresseList.append(Items(i));
}

void Tvyn6DataAdressliste::PushLieferbareGlaeserMitExportgruppenupdateLocked(
    const QString& aAdresseCodeSubcodeLand, bool aValue)
{
    // An unknown key is skipped silently, so nothing is pushed for it.
    if (Tvyn6DataAdresse* address = AdresseObjectByEdvCodeSubcodeLand(aAdresseCodeSubcodeLand))
        address->PushLieferbareGlaeserMitExportgruppenupdateLocked(aValue);
}

void Tvyn6DataAdressliste::PopLieferbareGlaeserMitExportgruppenupdateLocked(const QString& aAdresseCodeSubcodeLand)
{
    // An unknown key is skipped silently, so it pops nothing and raises nothing.
    if (Tvyn6DataAdresse* address = AdresseObjectByEdvCodeSubcodeLand(aAdresseCodeSubcodeLand))
        address->PopLieferbareGlaeserMitExportgruppenupdateLocked();
}

void Tvyn6DataAdressliste::ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    // Renames the glass code in the deliverable glasses of every address.
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeGlasEDVCode(altEdv, NeuEdv);
}

void Tvyn6DataAdressliste::ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    // Renames the coating code in the deliverable coatings of every address.
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeBeschEDVCode(altEdv, NeuEdv);
}

// ---------------------------------------------------------------------------
// Tvyn6DataAdressGueltigkeitHelper

Tvyn6DataAdressGueltigkeitHelper::Tvyn6DataAdressGueltigkeitHelper(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                   TStringList* aUngueltigeAdressenEdvCodes)
    : fRootvyn6Dataobject(aRootvyn6Dataobject), fUngueltigeAdressenEdvCodes(aUngueltigeAdressenEdvCodes)
{
    // The invalid key list must exist. A null root is allowed, and then every key lookup gives
    // empty results.
    CheckArgumentNotNil(aUngueltigeAdressenEdvCodes, u"Tvyn6DataAdressGueltigkeitHelper.create"_s,
                        u"aUngueltigeAdressenEdvCodes"_s);
}

// Every fixed address key of the root list, in list order. The result is empty without a root.
QStringList Tvyn6DataAdressGueltigkeitHelper::AllAddressKeys() const
{
    TStringList keys;
    if (fRootvyn6Dataobject != nullptr)
        fRootvyn6Dataobject->Adressliste()->AdresseEdvCodeSubCodeLandToStrings(keys);
    return keys.ToQStringList();
}

QString Tvyn6DataAdressGueltigkeitHelper::KeyOfName(const QString& aName) const
{
    // Resolves a "name - subname" to its fixed key, or empty text when it is unknown or there is
    // no root.
    return fRootvyn6Dataobject != nullptr
               ? fRootvyn6Dataobject->Adressliste()->AdresseEdvCodeSubCodeLandByNameSubname(aName)
               : QString();
}

QStringList Tvyn6DataAdressGueltigkeitHelper::NamesOfKeys(const QStringList& aKeys) const
{
    QStringList names;
    // Gives one name per key, empty when a key matches no address, so positions line up with the
    // input.
    for (const QString& key : aKeys)
        names.append(fRootvyn6Dataobject != nullptr
                         ? fRootvyn6Dataobject->Adressliste()->HerstellerNameSubnameByEdvCodeSubCodeLand(key)
                         : QString());
    return names;
}

bool Tvyn6DataAdressGueltigkeitHelper::IsAdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand) const
{
    // An empty key, such as one for an unknown name, is never valid.
    if (aAdresseCodeSubcodeLand.isEmpty())
        return false;
    // Validity is by absence: any non-empty key that is not listed as invalid counts as valid,
    // even if no address has it.
    return fUngueltigeAdressenEdvCodes->IndexOf(aAdresseCodeSubcodeLand) < 0;
}

bool Tvyn6DataAdressGueltigkeitHelper::IsAdresseGueltig(const QString& aAdresseName) const
{
    // Resolves the name to its key first. An unknown name yields an empty key and therefore counts
    // as invalid.
    return IsAdresseCodeSubcodeGueltig(KeyOfName(aAdresseName));
}

QString Tvyn6DataAdressGueltigkeitHelper::UngueltigeAdressenEdvCodes() const
{
    // The invalid keys as one multi-line text.
    return fUngueltigeAdressenEdvCodes->Text();
}

void Tvyn6DataAdressGueltigkeitHelper::SetUngueltigeAdressenEdvCodes(const QString& aValue)
{
    // Blank lines in the text would otherwise become empty keys, so they are removed.
    fUngueltigeAdressenEdvCodes->SetText(aValue);
    DeleteEmptyStrings(*fUngueltigeAdressenEdvCodes);
}

QString Tvyn6DataAdressGueltigkeitHelper::GueltigeAdressenEdvCodes() const
{
    TStringList keys;
    GueltigeAdressenEdvCodesToStrings(keys);
    // The valid keys as one multi-line text, in address list order.
    return keys.Text();
}

// Stores the complement. Keys K1, K2 and K3 with valid text "K2" store K1 and K3 as invalid.
// Invalid keys for addresses no longer in the list are dropped, and valid keys that are unknown
// are ignored.
void Tvyn6DataAdressGueltigkeitHelper::SetGueltigeAdressenEdvCodes(const QString& aValue)
{
    TStringList valid;
    valid.SetText(aValue);
    TStringList invalid(AllAddressKeys());
    RemoveStrings(invalid, valid);
    fUngueltigeAdressenEdvCodes->Assign(invalid);
}

QString Tvyn6DataAdressGueltigkeitHelper::UngueltigeAdressen() const
{
    TStringList names;
    // The names of the invalid addresses; keys with no address give empty lines.
    UngueltigeAdressenToStrings(names);
    return names.Text();
}

void Tvyn6DataAdressGueltigkeitHelper::SetUngueltigeAdressen(const QString& aValue)
{
    // Unknown names turn into empty keys, which SetUngueltigeAdressenEdvCodes then deletes.
    TStringList names;
    names.SetText(aValue);
    TStringList keys;
    for (const QString& name : names)
        keys.Add(KeyOfName(name));
    SetUngueltigeAdressenEdvCodes(keys.Text());
}

QString Tvyn6DataAdressGueltigkeitHelper::GueltigeAdressen() const
{
    TStringList names;
    // The names of all addresses that are not listed as invalid.
    GueltigeAdressenToStrings(names);
    return names.Text();
}

void Tvyn6DataAdressGueltigkeitHelper::SetGueltigeAdressen(const QString& aValue)
{
    // Names are mapped to keys and then treated like valid keys. Every address not named,
    // including any named only by unknown text, becomes invalid.
    TStringList names;
    names.SetText(aValue);
    TStringList keys;
    for (const QString& name : names)
        keys.Add(KeyOfName(name));
    SetGueltigeAdressenEdvCodes(keys.Text());
}

void Tvyn6DataAdressGueltigkeitHelper::UngueltigeAdressenEdvCodesToStrings(TStringList& aStrings) const
{
    // Copies the invalid keys exactly as stored, with no filtering.
    aStrings.Assign(*fUngueltigeAdressenEdvCodes);
}

void Tvyn6DataAdressGueltigkeitHelper::GueltigeAdressenEdvCodesToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Valid keys are those of the current addresses that are not in the invalid list, in address
    // list order.
    for (const QString& key : AllAddressKeys())
        if (fUngueltigeAdressenEdvCodes->IndexOf(key) < 0)
            aStrings.Add(key);
}

void Tvyn6DataAdressGueltigkeitHelper::UngueltigeAdressenToStrings(TStringList& aStrings) const
{
    // Keys with no matching address produce empty names.
    aStrings.Assign(NamesOfKeys(fUngueltigeAdressenEdvCodes->ToQStringList()));
}

void Tvyn6DataAdressGueltigkeitHelper::GueltigeAdressenToStrings(TStringList& aStrings) const
{
    // Keys first, then names, so the order follows the address list.
    TStringList keys;
    GueltigeAdressenEdvCodesToStrings(keys);
    aStrings.Assign(NamesOfKeys(keys.ToQStringList()));
}

QStringList Tvyn6DataAdressGueltigkeitHelper::GueltigeAdressenAsArray() const
{
    TStringList names;
    // The valid address names, in address list order.
    GueltigeAdressenToStrings(names);
    return names.ToQStringList();
}

void Tvyn6DataAdressGueltigkeitHelper::SetGueltigeAdressenFromStrings(const TStringList& aNames)
{
    // Passes the names on as multi-line text, so SetGueltigeAdressen applies the same complement
    // rule.
    SetGueltigeAdressen(aNames.Text());
}

void Tvyn6DataAdressGueltigkeitHelper::SetGueltigeAdressenFromArray(const QStringList& aNames)
{
    // Wraps the array in a string list and applies the same complement rule.
    SetGueltigeAdressenFromStrings(TStringList(aNames));
}

QString Tvyn6DataAdressGueltigkeitHelper::GueltigeAdressenExt() const
{
    QString result;
    // Each valid name is wrapped in parentheses with no separator, for example "(A - X)(B - Y)".
    for (const QString& name : GueltigeAdressenAsArray())
        result += u"("_s + name + u")"_s;
    return result;
}

void Tvyn6DataAdressGueltigkeitHelper::AddUngueltigeAdressenEdvCode(const QString& aAdresseCodeSubcodeLand)
{
    // Adds the key only when it is missing, so the invalid list holds no duplicates through this
    // path.
    if (fUngueltigeAdressenEdvCodes->IndexOf(aAdresseCodeSubcodeLand) < 0)
        fUngueltigeAdressenEdvCodes->Add(aAdresseCodeSubcodeLand);
}

void Tvyn6DataAdressGueltigkeitHelper::AddUngueltigeAdressenEdvCodes(const TStringList& aStrings)
{
    // Adds each key through the duplicate check.
    for (const QString& key : aStrings)
        AddUngueltigeAdressenEdvCode(key);
}

void Tvyn6DataAdressGueltigkeitHelper::AddGueltigeAdressenEdvCode(const QString& aAdresseCodeSubcodeLand)
{
    // Marking a key valid means removing it from the invalid list.
    DeleteStringFromStrings(aAdresseCodeSubcodeLand, *fUngueltigeAdressenEdvCodes);
}

void Tvyn6DataAdressGueltigkeitHelper::AddGueltigeAdressenEdvCodes(const TStringList& aStrings)
{
    // Removes all the given keys from the invalid list, making those addresses valid.
    RemoveStrings(*fUngueltigeAdressenEdvCodes, aStrings);
}

void Tvyn6DataAdressGueltigkeitHelper::SetAdresseGueltig(const TvynxAdressCodeRec& aAdressCodeRec)
{
    // Converts the record to its fixed string and marks that key valid by removing it from the
    // invalid list.
    AddGueltigeAdressenEdvCode(aAdressCodeRec.AsFixedString());
}

void Tvyn6DataAdressGueltigkeitHelper::SetAdresseUnGueltig(const TvynxAdressCodeRec& aAdressCodeRec)
{
    // Converts the record to its fixed string and adds it to the invalid list when missing.
    AddUngueltigeAdressenEdvCode(aAdressCodeRec.AsFixedString());
}

void Tvyn6DataAdressGueltigkeitHelper::RemoveAllGuetigeAdressen()
{
    // Marks every current address invalid. Keys already present are not added twice.
    for (const QString& key : AllAddressKeys())
        AddUngueltigeAdressenEdvCode(key);
}

void Tvyn6DataAdressGueltigkeitHelper::ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode)
{
    // Only a key that is currently invalid is renamed. A valid address stays valid under its new
    // key without any change, because validity is by absence.
    if (aOldCode.isEmpty() || aNewCode.isEmpty() || fUngueltigeAdressenEdvCodes->IndexOf(aOldCode) < 0)
        return;
    DeleteStringFromStrings(aOldCode, *fUngueltigeAdressenEdvCodes);
    fUngueltigeAdressenEdvCodes->Add(aNewCode);
}

void Tvyn6DataAdressGueltigkeitHelper::GetLieferbarFuerAdresse(TStringList& aStrings, bool aLieferbar) const
{
    // True selects the valid address names, false the invalid ones.
    if (aLieferbar)
        GueltigeAdressenToStrings(aStrings);
    else
        UngueltigeAdressenToStrings(aStrings);
}

QString Tvyn6DataAdressGueltigkeitHelper::GetLieferbarFuerAdresse(bool aLieferbar,
                                                                  const QString& aSeperator) const
{
    TStringList names;
    GetLieferbarFuerAdresse(names, aLieferbar);
    // Joins the selected names with the given separator.
    return names.ToQStringList().join(aSeperator);
}

bool Tvyn6DataAdressGueltigkeitHelper::SameAdressGueltigKeit(const Tvyn6DataAdressGueltigkeitHelper& aOther) const
{
    // Compares only the invalid key lists, ignoring order.
    return SameStringsAnyOrder(*fUngueltigeAdressenEdvCodes, *aOther.fUngueltigeAdressenEdvCodes);
}

// ---------------------------------------------------------------------------
// Data-access records

TvynxDataAccessAdress Tvyn6DataAdresse::asDataAccessAdress() const
{
    // Uses the same " - " text as kNameSep, so this name matches the list's name lookups.
    return TvynxDataAccessAdress::Create(HerstellerNameSubName(QStringLiteral(" - ")), AdressCodeRec());
}

TvynxDataAccessAdresses Tvyn6DataAdressliste::asDataAccessAdresses() const
{
    TvynxDataAccessAdresses result;
    // One record per address, in list order.
    for (int i = 0; i < Count(); ++i)
        result.AddData(Items(i)->asDataAccessAdress());
    return result;
}

void Tvyn6DataAdressliste::SetPreisdefinitionCylinderPlus(bool aValue)
{
    fPreisdefinitionCylinderPlus = aValue;
    // Each PrDefCyl element read from XML also goes through this setter, so the lookup change is
    // reported once per address loaded.
    NoteLookupChange(Rootvyn6Dataobject());
}
