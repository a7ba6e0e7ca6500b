#include "model/deliverability/export_groups.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"

using namespace Qt::StringLiterals;

Tvyn6DataExportgruppe::Tvyn6DataExportgruppe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                             bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, true),
      fLieferbareBeschichtungen(vynxCreate<Tvyn6DataLieferbareBeschichtungen>(aRootvyn6Dataobject, this)),
      fLieferbareGlaeser(vynxCreate<Tvyn6DataLieferbareGlaeser>(aRootvyn6Dataobject, this))
{
    Q_UNUSED(CreateObjectId);
}

void Tvyn6DataExportgruppe::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"ID"_s, fId, false);
    WriteXmlElement(aStream, u"BEZ"_s, fBezeichnung, true, true);
    WriteXmlElement(aStream, u"BE"_s, FBeschreibung, true, true);
    fLieferbareGlaeser->SaveToXmlStream(aStream);
    fLieferbareBeschichtungen->SaveToXmlStream(aStream);
}

void Tvyn6DataExportgruppe::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                        const QString& aElementPath, const QString& aElement,
                                        const QString& aValue, const QString& AttribName,
                                        const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (vynxIsValuePart(PartType)) {
        if (vynxSameTag(aElement, "ID"_L1))
            fId = StrToIntOrZero(aValue);
        else if (vynxSameTag(aElement, "BEZ"_L1))
            fBezeichnung = aValue;
        else if (vynxSameTag(aElement, "BE"_L1))
            FBeschreibung = aValue;
    } else if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, fLieferbareBeschichtungen->xmlTagName()))
            fLieferbareBeschichtungen->SetXmlparser(Sender, this);
        else if (vynxSameTag(aElement, fLieferbareGlaeser->xmlTagName()))
            fLieferbareGlaeser->SetXmlparser(Sender, this);
    }
}

QString Tvyn6DataExportgruppe::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, u"Exportgruppe"_s) + fBezeichnung;
}

void Tvyn6DataExportgruppe::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fBezeichnung.clear();
    FBeschreibung.clear();
    fId = 0;
    fLieferbareBeschichtungen->ClearData(InitData);
    fLieferbareGlaeser->ClearData(InitData);
}

void Tvyn6DataExportgruppe::ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (altEdv != NeuEdv)
        fLieferbareGlaeser->ChangeGlasEDVCode(altEdv, NeuEdv);
}

void Tvyn6DataExportgruppe::ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (altEdv != NeuEdv)
        fLieferbareBeschichtungen->ChangeBeschEDVCode(altEdv, NeuEdv);
}

// ---------------------------------------------------------------------------

Tvyn6DataExportgruppenliste::Tvyn6DataExportgruppenliste(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                         ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataExportgruppe>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataExportgruppenliste::AddItem()
{
    return AppendItem(vynxCreate<Tvyn6DataExportgruppe>(Rootvyn6Dataobject(), this));
}

Tvyn6DataExportgruppe* Tvyn6DataExportgruppenliste::AddExportgruppe()
{
    auto* group = static_cast<Tvyn6DataExportgruppe*>(AddItem());
    int id = 1;
    while (ExportgruppeObjectById(id) != nullptr)
        ++id;
    group->SetId(id);
    return group;
}

Tvyn6DataExportgruppe* Tvyn6DataExportgruppenliste::ExportgruppeObjectById(int aId) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Id() == aId)
            return Items(i);
    return nullptr;
}

Tvyn6DataExportgruppe* Tvyn6DataExportgruppenliste::ExportgruppeObjectByName(const QString& aExportgruppe) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Bezeichnung().compare(aExportgruppe, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

int Tvyn6DataExportgruppenliste::ExportgruppeIdByName(const QString& aExportgruppe) const
{
    const Tvyn6DataExportgruppe* group = ExportgruppeObjectByName(aExportgruppe);
    return group != nullptr ? group->Id() : 0;
}

QString Tvyn6DataExportgruppenliste::ExportgruppeNameByID(int aId) const
{
    const Tvyn6DataExportgruppe* group = ExportgruppeObjectById(aId);
    return group != nullptr ? group->Bezeichnung() : QString();
}

void Tvyn6DataExportgruppenliste::ExportgruppenToStrings(TStringList& aStrings, bool MitLeerstring) const
{
    TStringsUpdateGuard guard(aStrings);
    aStrings.Clear();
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
    TStringsUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->IdStr());
}

void Tvyn6DataExportgruppenliste::ExportgruppenIdListToBezeichnungList(const TStringList& aIdList,
                                                                       TStringList& abezeichnungList) const
{
    TStringsUpdateGuard guard(abezeichnungList);
    abezeichnungList.Clear();
    for (int i = 0; i < Count(); ++i)
        if (aIdList.ToQStringList().contains(Items(i)->IdStr(), Qt::CaseInsensitive))
            abezeichnungList.Add(Items(i)->Bezeichnung());
}

void Tvyn6DataExportgruppenliste::LieferbarGlasEdvCodesInExportgruppenToStrings(
    const TStringList& aExportgruppen, TStringList& aGlasEdvCodes) const
{
    TStringList result(true, dupIgnore);
    for (const QString& name : aExportgruppen) {
        const Tvyn6DataExportgruppe* group = ExportgruppeObjectByName(name);
        if (group == nullptr)
            continue;
        TStringList codes;
        group->LieferbareGlaeser()->LieferbarGlasEdvCodesToStrings(codes, true);
        result.AddStrings(codes);
    }
    aGlasEdvCodes.Assign(result.ToQStringList());
}

void Tvyn6DataExportgruppenliste::LieferbarBeschichtungsEdvCodesInExportgruppenToStrings(
    const TStringList& aExportgruppen, TStringList& aBeschEdvCodes) const
{
    TStringList result(true, dupIgnore);
    for (const QString& name : aExportgruppen) {
        const Tvyn6DataExportgruppe* group = ExportgruppeObjectByName(name);
        if (group == nullptr)
            continue;
        TStringList codes;
        group->LieferbareBeschichtungen()->LieferbarBeschichtungsEdvCodesToStrings(codes, true);
        result.AddStrings(codes);
    }
    aBeschEdvCodes.Assign(result.ToQStringList());
}

void Tvyn6DataExportgruppenliste::ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (altEdv == NeuEdv)
        return;
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeGlasEDVCode(altEdv, NeuEdv);
}

void Tvyn6DataExportgruppenliste::ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (altEdv == NeuEdv)
        return;
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeBeschEDVCode(altEdv, NeuEdv);
}

QString Tvyn6DataExportgruppenliste::NextFreeExportgruppeBezeichnung(const QString& aVorgabe) const
{
    if (ExportgruppeObjectByName(aVorgabe) == nullptr)
        return aVorgabe;
    for (int n = 1;; ++n) {
        const QString candidate = aVorgabe + u" ("_s + QString::number(n) + u")"_s;
        if (ExportgruppeObjectByName(candidate) == nullptr)
            return candidate;
    }
}
