/*
 * Reads, writes and looks up the delivery-range designations. Each designation holds an id and a
 * name, written as the "ID" and "Bez" elements and read back one field at a time as the parser
 * reports values. The list gives each new designation an id one above the highest already present.
 * A clear with InitData refills the list with the standard range, whose id is then forced to 0.
 * Lookups by id or by name scan from the end, so among duplicates the last entry wins; a miss
 * gives nullptr, id 0 or an empty name.
 */
#include "model/prices/delivery_ranges.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/record_views.h"

#include <algorithm>

using namespace Qt::StringLiterals;

Tvyn6DataLieferbereichsbezeichnung::Tvyn6DataLieferbereichsbezeichnung(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                       ModelXmlNode* aParent,
                                                                       bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataLieferbereichsbezeichnung::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"ID"_s, fId, false);
    WriteXmlElement(aStream, u"Bez"_s, fBezeichnung, true, true);
}

void Tvyn6DataLieferbereichsbezeichnung::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                     const QString& aElementPath, const QString& aElement,
                                                     const QString& aValue, const QString& AttribName,
                                                     const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // The base class has already read its own elements. Parts that are not values leave the id and
    // the name untouched.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "ID"_L1))
        fId = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "Bez"_L1))
        fBezeichnung = aValue;
}

QString Tvyn6DataLieferbereichsbezeichnung::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    // The name argument is ignored: the prefix names the kind of object and then appends this
    // designation's own name.
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(
               aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Lieferbereichsbezeichnung))
           + fBezeichnung;
}

void Tvyn6DataLieferbereichsbezeichnung::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fBezeichnung.clear();
    fId = 0;
}

Tvyn6DataLieferbereichsbezeichnungsliste*
Tvyn6DataLieferbereichsbezeichnung::ParentLieferbereichsbezeichnungListe() const
{
    // Gives nullptr when the parent is not a designation list.
    return dynamic_cast<Tvyn6DataLieferbereichsbezeichnungsliste*>(Parent());
}

const LensRecordView* Tvyn6DataLieferbereichsbezeichnung::ParentGlas() const
{
    const Tvyn6DataLieferbereichsbezeichnungsliste* list = ParentLieferbereichsbezeichnungListe();
    // Climbs two levels, and the list's parent must be a lens record view; at either level a
    // mismatch gives nullptr.
    return list != nullptr ? dynamic_cast<const LensRecordView*>(list->Parent()) : nullptr;
}

// ---------------------------------------------------------------------------

Tvyn6DataLieferbereichsbezeichnungsliste::Tvyn6DataLieferbereichsbezeichnungsliste(
    Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataLieferbereichsbezeichnung>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataLieferbereichsbezeichnungsliste::AddItem()
{
    // An object id is only created when there is a root data object.
    return AppendItem(vynxCreate<Tvyn6DataLieferbereichsbezeichnung>(Rootvyn6Dataobject(), this,
                                                                      Rootvyn6Dataobject() != nullptr));
}

void Tvyn6DataLieferbereichsbezeichnungsliste::ClearData(bool InitData)
{
    // The base call empties the list. Only a clear with InitData adds the standard range back.
    TCustomVynxObjectList::ClearData(InitData);
    if (InitData)
        CreateStandardLieferbereiche();
}

Tvyn6DataLieferbereichsbezeichnung* Tvyn6DataLieferbereichsbezeichnungsliste::AddLieferbereichsbezeichnung()
{
    // Gaps are not reused: with ids 0, 3 and 1 the new designation gets 4.
    const int id = NextFreeId();
    auto* designation = static_cast<Tvyn6DataLieferbereichsbezeichnung*>(AddItem());
    designation->SetId(id);
    return designation;
}

void Tvyn6DataLieferbereichsbezeichnungsliste::CreateStandardLieferbereiche()
{
    // The standard range is added like any other and so gets NextFreeId, which is 1 in an empty
    // list. Its id is therefore overwritten with 0 afterwards.
    Tvyn6DataLieferbereichsbezeichnung* standard = AddLieferbereichsbezeichnung();
    standard->SetBezeichnung(
        kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_Standardlieferbereich));
    standard->SetId(0);
}

int Tvyn6DataLieferbereichsbezeichnungsliste::NextFreeId() const
{
    int highest = 0;
    // The maximum starts at 0, so an empty list, or one holding only negative ids, gives 1.
    for (int i = 0; i < Count(); ++i)
        highest = std::max(highest, Items(i)->Id());
    return highest + 1;
}

Tvyn6DataLieferbereichsbezeichnung*
Tvyn6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungObjectByID(int aId) const
{
    // Scanning backward makes the last of duplicate ids win.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Id() == aId)
            return Items(i);
    return nullptr;
}

Tvyn6DataLieferbereichsbezeichnung* Tvyn6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungObjectByName(
    const QString& aLieferbereichsbezeichnung) const
{
    // A search for an empty name matches an entry whose name is empty.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Bezeichnung().compare(aLieferbereichsbezeichnung, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

int Tvyn6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungIdByName(
    const QString& aLieferbereichsbezeichnung) const
{
    const Tvyn6DataLieferbereichsbezeichnung* designation =
        LieferbereichsbezeichnungObjectByName(aLieferbereichsbezeichnung);
    // A name that is not found gives 0, which is also the standard range's id.
    return designation != nullptr ? designation->Id() : 0;
}

QString Tvyn6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungNameByID(int aId) const
{
    const Tvyn6DataLieferbereichsbezeichnung* designation = LieferbereichsbezeichnungObjectByID(aId);
    return designation != nullptr ? designation->Bezeichnung() : QString();
}

void Tvyn6DataLieferbereichsbezeichnungsliste::LieferbereichsbezeichnungenToStrings(
    TStringList& aStrings, bool MitLeerstring, const QString& Ausschlussliste) const
{
    TStringList excluded;
    // The exclusion text is split into one entry per line.
    excluded.SetText(Ausschlussliste);
    StringListUpdateGuard guard(aStrings);
    // The target is cleared first, so earlier content never survives the call.
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
    for (int i = 0; i < Count(); ++i) {
        const QString& name = Items(i)->Bezeichnung();
        // Empty names are skipped. With MitLeerstring, the leading entry is therefore the only
        // empty one.
        if (!name.isEmpty() && excluded.IndexOf(name) < 0)
            aStrings.Add(name);
    }
}
