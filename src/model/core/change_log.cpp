/*
 * Reads and writes change-log entries and their list. Each entry writes its base fields first,
 * then the logged object's id, a compact date-time, the description and the user as the elements
 * O, D, B and U. Reading fills the same four fields from value parts. The list creates every entry
 * through AddProtokoll, which marks the root's data changed. The filled overload of AddProtokoll
 * supplies defaults for the user and the date.
 */
#include "model/core/change_log.h"

#include "base/conversions.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"

using namespace Qt::StringLiterals;

Tvyn6DataProtokoll::Tvyn6DataProtokoll(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, false)
{
}

void Tvyn6DataProtokoll::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"O"_s, fItemObjectId, false);
    // A date of 0 or below is written as an empty element instead of being formatted.
    WriteXmlElement(aStream, u"D"_s, FDatum > 0 ? DateTimeToYyyymmddhhnnss(false, FDatum) : QString(),
                    true, false);
    WriteXmlElement(aStream, u"B"_s, FBeschreibung, true, true);
    WriteXmlElement(aStream, u"U"_s, FBenutzer, true, true);
}

void Tvyn6DataProtokoll::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                     const QString& aElementPath, const QString& aElement,
                                     const QString& aValue, const QString& AttribName,
                                     const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only value parts carry the contents of these four fields.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "O"_L1))
        fItemObjectId = StrToInt64OrZero(aValue);  // ids are 64-bit
    else if (vynxSameTag(aElement, "D"_L1))
        FDatum = CompactTextToDateTime(aValue);
    else if (vynxSameTag(aElement, "B"_L1))
        FBeschreibung = aValue;
    else if (vynxSameTag(aElement, "U"_L1))
        FBenutzer = aValue;
}

void Tvyn6DataProtokoll::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    FBeschreibung.clear();
    FBenutzer.clear();
    FDatum = 0;
    fItemObjectId = 0;
}

// ---------------------------------------------------------------------------

Tvyn6DataProtokollliste::Tvyn6DataProtokollliste(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                 ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataProtokoll>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataProtokollliste::AddItem()
{
    return AppendItem(vynxCreate<Tvyn6DataProtokoll>(Rootvyn6Dataobject(), this));
}

Tvyn6DataProtokoll* Tvyn6DataProtokollliste::AddProtokoll()
{
    auto* entry = static_cast<Tvyn6DataProtokoll*>(AddItem());
    // Without a root the entry is still made; only the changed flag is left alone.
    if (Rootvyn6Dataobject() != nullptr)
        Rootvyn6Dataobject()->SetDataChanged(true);
    return entry;
}

Tvyn6DataProtokoll* Tvyn6DataProtokollliste::AddProtokoll(qint64 aItemObjectID,
                                                          const QString& aBeschreibung,
                                                          const QString& aBenutzer, TDateTime aDatum)
{
    // The plain AddProtokoll runs first, so this form also marks the root's data changed.
    Tvyn6DataProtokoll* entry = AddProtokoll();
    entry->SetItemObjectId(aItemObjectID);
    entry->SetBeschreibung(aBeschreibung);
    // For example, AddProtokoll(42, text, "", 0) logs object 42 with the user "Der Benutzer" and
    // the current date and time.
    entry->SetBenutzer(aBenutzer.isEmpty() ? u"Der Benutzer"_s : aBenutzer);
    entry->SetDatum(IsZero(aDatum) ? NowDateTime() : aDatum);
    return entry;
}
