/*
 * Product groups carry up to ten numbered designations in fBezeichnung, written as BEZ1 to BEZ10.
 * Designation 1 also fills the change-log prefix. The list finds groups by id or by one chosen
 * designation number and builds sorted selection lists of designations. It also answers "delivered
 * in all groups" queries: the full lens or coating code list is taken from the root object's
 * services, and only the codes that no group's set excludes are kept. Without a root object these
 * queries return empty lists.
 */
#include "model/deliverability/product_groups.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"
#include "model/core/designation_texts.h"

using namespace Qt::StringLiterals;

Tvyn6DataProduktgruppe::Tvyn6DataProduktgruppe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                               bool CreateObjectId)
    : DeliveryGroupBase(aRootvyn6Dataobject, aParent)
{
    Q_UNUSED(CreateObjectId);
}

void Tvyn6DataProduktgruppe::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"ID"_s, Id(), false);
    // Indices 1 to 10 of the designation values each go out under their own numbered tag.
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, NumberedTag(u"BEZ"_s, nr), fBezeichnung.Value[static_cast<size_t>(nr)], true, true);
    WriteXmlElement(aStream, u"BE"_s, Beschreibung(), true, true);
    WriteSets(aStream);
}

void Tvyn6DataProduktgruppe::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                         const QString& aElementPath, const QString& aElement,
                                         const QString& aValue, const QString& AttribName,
                                         const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Same gate as in export groups: a set start tag or a non-value part ends handling here.
    if (HandParserToSet(Sender, PartType, aElement, AttribName) || !vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "ID"_L1)) {
        // A free id was already set by AddItemFromXml, and the file's ID replaces it here.
        SetId(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "Bez"_L1)) {
        // A "Bez" element fills designation 1 directly.
        fBezeichnung.Value[1] = aValue;
    } else if (vynxSameTag(aElement, "BE"_L1)) {
        SetBeschreibung(aValue);
    } else {
        // All other tags are tested against the ten numbered tags. A tag that matches none of them
        // is ignored.
        for (int nr = 1; nr <= 10; ++nr)
            if (vynxSameTag(aElement, NumberedTag(u"BEZ"_s, nr)))
                fBezeichnung.Value.Set(static_cast<size_t>(nr), aValue);
    }
}

QString Tvyn6DataProduktgruppe::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // The prefix is built from a language text label and designation 1 only.
    return TCustomVynxObject::ProtokollPrefix(
               aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Produktgruppe))
           + fBezeichnung.Value[1];
}

void Tvyn6DataProduktgruppe::ClearData(bool InitData)
{
    DeliveryGroupBase::ClearData(InitData);
    // Base data and both sets are cleared first, then all designations.
    fBezeichnung.Clear();
}

QString Tvyn6DataProduktgruppe::GetBezeichnung(int aIndex) const
{
    return BezeichnungsText(fBezeichnung, aIndex);
}

void Tvyn6DataProduktgruppe::SetBezeichnung(int aIndex, const QString& Value)
{
    SetBezeichnungsText(fBezeichnung, aIndex, Value);
}

QString Tvyn6DataProduktgruppe::Bezeichnung123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const
{
    return fBezeichnung.Value123(aIndex, aStufenweiseAbwaerts);
}

// ---------------------------------------------------------------------------

Tvyn6DataProduktgruppenliste::Tvyn6DataProduktgruppenliste(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                           ModelXmlNode* aParent)
    : DeliveryGroupList<Tvyn6DataProduktgruppe>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataProduktgruppenliste::AddItem()
{
    // AddItem only appends. Ids come from AddGroupWithFreeId.
    return AppendItem(vynxCreate<Tvyn6DataProduktgruppe>(Rootvyn6Dataobject(), this));
}

Tvyn6DataProduktgruppe* Tvyn6DataProduktgruppenliste::ProduktgruppeObjectByName(const QString& aProduktgruppe,
                                                                                 int aBezeichnungsNr) const
{
    // An empty name returns nullptr before any scan, so groups lacking that designation are never
    // matched.
    if (aProduktgruppe.isEmpty())
        return nullptr;
    // The scan runs forward, so the first match wins.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GetBezeichnung(aBezeichnungsNr).compare(aProduktgruppe, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

int Tvyn6DataProduktgruppenliste::ProduktgruppeIdByName(const QString& aProduktgruppe,
                                                        int aBezeichnungsNr) const
{
    // The scan runs backwards, so the last match wins. An empty name is not filtered here and can
    // match a group whose designation is empty.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->GetBezeichnung(aBezeichnungsNr).compare(aProduktgruppe, Qt::CaseInsensitive) == 0)
            return Items(i)->Id();
    return 0;
}

QString Tvyn6DataProduktgruppenliste::ProduktgruppeNameByID(int aId, int aBezeichnungsNr) const
{
    const Tvyn6DataProduktgruppe* group = ProduktgruppeObjectById(aId);
    // A missing id gives an empty string.
    return group != nullptr ? group->GetBezeichnung(aBezeichnungsNr) : QString();
}

void Tvyn6DataProduktgruppenliste::ProduktgruppenToStrings(TStringList& aStrings, int aBezeichnungsNr,
                                                           bool aMitLeerstring) const
{
    // The names are collected in a sorted list without duplicates first. For example, designations
    // "B", "a", "B" become "a", "B". The optional empty line is then put in front, outside the
    // sort.
    TStringList names(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        names.Add(Items(i)->GetBezeichnung(aBezeichnungsNr));
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (aMitLeerstring)
        aStrings.Add(QString());
    aStrings.AddStrings(names.ToQStringList());
}

void Tvyn6DataProduktgruppenliste::ProduktgruppenToStrings(TStringList& aStrings, int aBezeichnungsNr,
                                                           const QString& aStringinFirstRow) const
{
    // The list is built without the empty line, so aStringinFirstRow is the only entry ahead of
    // the sorted names.
    ProduktgruppenToStrings(aStrings, aBezeichnungsNr, false);
    InsertFirstString(aStrings, aStringinFirstRow);
}

QString Tvyn6DataProduktgruppenliste::AlleProduktgruppen(int aBezeichnungsNr, bool MitLeerstring) const
{
    TStringList names;
    ProduktgruppenToStrings(names, aBezeichnungsNr, MitLeerstring);
    return names.Text();
}

QStringList Tvyn6DataProduktgruppenliste::ProduktgruppenAsArray(int aBezeichnungsNr, bool aMitLeerstring) const
{
    TStringList names;
    ProduktgruppenToStrings(names, aBezeichnungsNr, aMitLeerstring);
    return names.ToQStringList();
}

QStringList Tvyn6DataProduktgruppenliste::ProduktgruppenAsArray(int aBezeichnungsNr,
                                                                const QString& aStringinFirstRow) const
{
    TStringList names;
    ProduktgruppenToStrings(names, aBezeichnungsNr, aStringinFirstRow);
    return names.ToQStringList();
}

bool Tvyn6DataProduktgruppenliste::IsGlasEdvCodeInAllenProduktgruppenLieferbar(const QString& aEdvCode) const
{
    // The loop returns on the first group that excludes the code. With no groups the loop never
    // runs, and the code counts as delivered.
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(aEdvCode))
            return false;
    return true;
}

void Tvyn6DataProduktgruppenliste::LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Without a root there is no lens catalogue, so the list stays empty.
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList all;
    // Candidates come from the root's lens service and are kept in that service's order.
    Rootvyn6Dataobject()->Services().Lenses->AlleGlasEdvCodesToStrings(all);
    for (const QString& code : all)
        if (IsGlasEdvCodeInAllenProduktgruppenLieferbar(code))
            aStrings.Add(code);
}

void Tvyn6DataProduktgruppenliste::LieferbarGlasnamenInAllenProduktgruppenToStrings(TStringList& aStrings) const
{
    TStringList codes;
    LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(codes);
    // aStrings is cleared explicitly here, because only the other branch writes to it.
    if (Rootvyn6Dataobject() == nullptr) {
        aStrings.Clear();
        return;
    }
    Rootvyn6Dataobject()->Services().Lenses->GlasnamenFromEdvCodes(codes, aStrings, blkLang, true);
}

QString Tvyn6DataProduktgruppenliste::LieferbarGlasnamenInAllenProduktgruppen() const
{
    TStringList names;
    LieferbarGlasnamenInAllenProduktgruppenToStrings(names);
    return names.Text();
}

bool Tvyn6DataProduktgruppenliste::IsBeschichtungsEdvCodeInAllenProduktgruppenLieferbar(
    const QString& aEdvCode) const
{
    // Same rule as for lenses: the first excluding group gives false, and no groups gives true.
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->LieferbareBeschichtungen()->IsBeschichtungsEdvCodeLieferbar(aEdvCode))
            return false;
    return true;
}

void Tvyn6DataProduktgruppenliste::LieferbarBeschichtungsEdvCodesInAllenProduktgruppenToStrings(
    TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList all;
    // Candidates come from the root's coating service.
    Rootvyn6Dataobject()->Services().Coatings->AllCoatingCodes(all);
    for (const QString& code : all)
        if (IsBeschichtungsEdvCodeInAllenProduktgruppenLieferbar(code))
            aStrings.Add(code);
}

void Tvyn6DataProduktgruppenliste::LieferbarBeschichtungsnamenInAllenProduktgruppenToStrings(
    TStringList& aStrings) const
{
    TStringList codes;
    LieferbarBeschichtungsEdvCodesInAllenProduktgruppenToStrings(codes);
    // As with lenses, aStrings must be cleared here, because the name conversion never runs in
    // this case.
    if (Rootvyn6Dataobject() == nullptr) {
        aStrings.Clear();
        return;
    }
    Rootvyn6Dataobject()->Services().Coatings->BeschichtungsnamenFromEdvCodes(codes, aStrings, false);
}

QString Tvyn6DataProduktgruppenliste::LieferbarBeschichtungsnamenInAllenProduktgruppen() const
{
    TStringList names;
    LieferbarBeschichtungsnamenInAllenProduktgruppenToStrings(names);
    return names.Text();
}

void Tvyn6DataProduktgruppenliste::LieferbarBeschichtungsEdvCodesInProduktgruppenToStrings(
    const TStringList& aProduktgruppen, int aBezeichnungsNr, TStringList& aBeschEdvCodes) const
{
    UnionOfGroupCodes(
        aProduktgruppen,
        [this, aBezeichnungsNr](const QString& aName) { return ProduktgruppeObjectByName(aName, aBezeichnungsNr); },
        [](const Tvyn6DataProduktgruppe& aGroup, TStringList& aCodes) {
            aGroup.LieferbareBeschichtungen()->LieferbarBeschichtungsEdvCodesToStrings(aCodes, true);
        },
        aBeschEdvCodes);
}
