/*
 * Export groups are identified by an id and by fBezeichnung, which is compared without regard to
 * case. Each group writes ID, BEZ and BE, then its two sets. On reading, the base class sees every
 * part first, set start tags go to the sets, and only value parts fill the fields. The list finds
 * groups by name or id, builds name and id string lists for selection, and forms unions of
 * delivered codes over named groups. Name lookups search from the end, so with duplicate names the
 * last group wins.
 */
#include "model/deliverability/export_groups.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"

using namespace Qt::StringLiterals;

Tvyn6DataExportgruppe::Tvyn6DataExportgruppe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                             bool CreateObjectId)
    : DeliveryGroupBase(aRootvyn6Dataobject, aParent)
{
    // The flag has no effect, because DeliveryGroupBase takes no such argument.
    Q_UNUSED(CreateObjectId);
}

void Tvyn6DataExportgruppe::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // AddItemFromXml assigns a free id, and this ID element then overwrites it on reading. Ids
    // from the file are kept as they are, duplicates included.
    WriteXmlIntElement(aStream, u"ID"_s, Id(), false);
    WriteXmlElement(aStream, u"BEZ"_s, fBezeichnung, true, true);
    WriteXmlElement(aStream, u"BE"_s, Beschreibung(), true, true);
    WriteSets(aStream);
}

void Tvyn6DataExportgruppe::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                        const QString& aElementPath, const QString& aElement,
                                        const QString& aValue, const QString& AttribName,
                                        const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Start tags that are not set tags carry no field value, so the method stops here for them.
    if (HandParserToSet(Sender, PartType, aElement, AttribName) || !vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "ID"_L1))
        SetId(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "BEZ"_L1))
        fBezeichnung = aValue;
    else if (vynxSameTag(aElement, "BE"_L1))
        SetBeschreibung(aValue);
}

QString Tvyn6DataExportgruppe::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // aName is ignored. The prefix is a fixed label followed by this group's name.
    return TCustomVynxObject::ProtokollPrefix(aKind, u"Exportgruppe"_s) + fBezeichnung;
}

void Tvyn6DataExportgruppe::ClearData(bool InitData)
{
    DeliveryGroupBase::ClearData(InitData);
    // Base data and both sets are cleared first, then the name.
    fBezeichnung.clear();
}

// ---------------------------------------------------------------------------

Tvyn6DataExportgruppenliste::Tvyn6DataExportgruppenliste(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                         ModelXmlNode* aParent)
    : DeliveryGroupList<Tvyn6DataExportgruppe>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataExportgruppenliste::AddItem()
{
    // AddItem only appends a new group, so its id stays 0 until AddGroupWithFreeId sets one.
    return AppendItem(vynxCreate<Tvyn6DataExportgruppe>(Rootvyn6Dataobject(), this));
}

Tvyn6DataExportgruppe* Tvyn6DataExportgruppenliste::ExportgruppeObjectByName(const QString& aExportgruppe) const
{
    // The scan runs backwards, so the last match wins. An empty name matches a group whose name is
    // empty.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Bezeichnung().compare(aExportgruppe, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

int Tvyn6DataExportgruppenliste::ExportgruppeIdByName(const QString& aExportgruppe) const
{
    const Tvyn6DataExportgruppe* group = ExportgruppeObjectByName(aExportgruppe);
    // 0 means no group has that name, though a group read with ID 0 would also give 0.
    return group != nullptr ? group->Id() : 0;
}

QString Tvyn6DataExportgruppenliste::ExportgruppeNameByID(int aId) const
{
    const Tvyn6DataExportgruppe* group = ExportgruppeObjectById(aId);
    return group != nullptr ? group->Bezeichnung() : QString();
}

void Tvyn6DataExportgruppenliste::ExportgruppenToStrings(TStringList& aStrings, bool MitLeerstring) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // The optional empty entry comes first. The names follow in list order, unsorted and
    // duplicates kept.
    if (MitLeerstring)
        aStrings.Add(QString());
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->Bezeichnung());
}

QString Tvyn6DataExportgruppenliste::AlleExportgruppen(bool MitLeerstring) const
{
    TStringList names;
    ExportgruppenToStrings(names, MitLeerstring);
    return names.Text();
}

QStringList Tvyn6DataExportgruppenliste::AlleExportgruppenToArray(bool MitLeerstring) const
{
    TStringList names;
    ExportgruppenToStrings(names, MitLeerstring);
    return names.ToQStringList();
}

void Tvyn6DataExportgruppenliste::ExportgruppenIdToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->IdStr());
}

void Tvyn6DataExportgruppenliste::ExportgruppenIdListToBezeichnungList(const TStringList& aIdList,
                                                                       TStringList& abezeichnungList) const
{
    StringListUpdateGuard guard(abezeichnungList);
    abezeichnungList.Clear();
    // Ids are compared as text, so "012" in aIdList does not match id 12. The output order follows
    // the group list, not aIdList.
    for (int i = 0; i < Count(); ++i)
        if (aIdList.ToQStringList().contains(Items(i)->IdStr(), Qt::CaseInsensitive))
            abezeichnungList.Add(Items(i)->Bezeichnung());
}

void Tvyn6DataExportgruppenliste::LieferbarGlasEdvCodesInExportgruppenToStrings(
    const TStringList& aExportgruppen, TStringList& aGlasEdvCodes) const
{
    // Each name goes through ExportgruppeObjectByName, so unknown names add nothing.
    UnionOfGroupCodes(
        aExportgruppen, [this](const QString& aName) { return ExportgruppeObjectByName(aName); },
        [](const Tvyn6DataExportgruppe& aGroup, TStringList& aCodes) {
            aGroup.LieferbareGlaeser()->LieferbarGlasEdvCodesToStrings(aCodes, true);
        },
        aGlasEdvCodes);
}

void Tvyn6DataExportgruppenliste::LieferbarBeschichtungsEdvCodesInExportgruppenToStrings(
    const TStringList& aExportgruppen, TStringList& aBeschEdvCodes) const
{
    UnionOfGroupCodes(
        aExportgruppen, [this](const QString& aName) { return ExportgruppeObjectByName(aName); },
        [](const Tvyn6DataExportgruppe& aGroup, TStringList& aCodes) {
            aGroup.LieferbareBeschichtungen()->LieferbarBeschichtungsEdvCodesToStrings(aCodes, true);
        },
        aBeschEdvCodes);
}

QString Tvyn6DataExportgruppenliste::NextFreeExportgruppeBezeichnung(const QString& aVorgabe) const
{
    // For example, if "EU" is free it is returned unchanged. If "EU" and "eu (1)" exist, the loop
    // tries "EU (1)", finds it taken regardless of case, and returns "EU (2)".
    if (ExportgruppeObjectByName(aVorgabe) == nullptr)
        return aVorgabe;
    // The loop ends because only a finite number of groups can take candidate names.
    for (int n = 1;; ++n) {
        const QString candidate = aVorgabe + u" ("_s + QString::number(n) + u")"_s;
        if (ExportgruppeObjectByName(candidate) == nullptr)
            return candidate;
    }
}
