/*
 * Reads, writes, clears and looks up differing order-option names and the code and
 * designation-number pairs attached to them. Each object writes its base fields first and then its
 * own elements. When reading, each scan handler lets the base class see the event first, the
 * differing name then passes child elements on to its two code lists, and otherwise element values
 * are stored by tag. The list of differing names gives every new item an id from NextFreeId and
 * runs CheckIds when it reaches its own end tag. The code lists have no fixed element name, so
 * their owner must set one before the name is asked for.
 */
#include "catalogue_rules/order_options/differing_names.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/order_option_xml.h"

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// TvynxDataCodeBezeichnungsId

TvynxDataCodeBezeichnungsId::TvynxDataCodeBezeichnungsId(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                         ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void TvynxDataCodeBezeichnungsId::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Element order is "CO" and then "ID"; xmlScanline reads them by tag, so that order is not
    // needed for reading.
    WriteXmlElement(aStream, u"CO"_s, fCode, true, false);
    WriteXmlIntElement(aStream, u"ID"_s, fBezeichnungsId, false);
}

void TvynxDataCodeBezeichnungsId::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                              const QString& aElementPath, const QString& aElement,
                                              const QString& aValue, const QString& AttribName,
                                              const QString& AttribValue)
{
    // The base class sees every event first. Only value parts, meaning element text, matter below.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Start tags, end tags and attributes leave the pair unchanged.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "CO"_L1))
        fCode = aValue;
    else if (vynxSameTag(aElement, "ID"_L1))
        fBezeichnungsId = StrToIntOrZero(aValue);
}

void TvynxDataCodeBezeichnungsId::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fCode.clear();
    // Matches the field defaults, so a cleared pair equals a freshly built one.
    fBezeichnungsId = 0;
}

// ---------------------------------------------------------------------------
// TvynxDataCodeBezeichnungsIdList

TCustomVynxObject* TvynxDataCodeBezeichnungsIdList::AddItem()
{
    // The new pair gets the root and this list as its parent. It asks for an object id only when a
    // root exists.
    return AppendItem(vynxCreate<TvynxDataCodeBezeichnungsId>(Rootvyn6Dataobject(), this,
                                                              Rootvyn6Dataobject() != nullptr));
}

QString TvynxDataCodeBezeichnungsIdList::xmlTagName() const
{
    // The differing-name constructor sets "CBG" or "CBZ" on its lists. A list built anywhere else
    // needs SetXmlTagname before its element name is requested. The message names the owner's
    // class, or "nil" when there is no parent.
    if (fXmlTagname.isEmpty())
        RaiseKvException(u"TvynxDataCodeBezeichnungsIdList.xmlTagName"_s,
                         u"fXmlTagname nicht gesetzt. Parent:"_s
                             + (Parent() != nullptr ? ClassNameOf(*Parent()) : u"nil"_s));
    return fXmlTagname;
}

TvynxDataCodeBezeichnungsId* TvynxDataCodeBezeichnungsIdList::AddCodeBezeichnungsId()
{
    // The cast holds because AddItem only ever creates TvynxDataCodeBezeichnungsId.
    return static_cast<TvynxDataCodeBezeichnungsId*>(AddItem());
}

TvynxDataCodeBezeichnungsId* TvynxDataCodeBezeichnungsIdList::AddCodeBezeichnungsId(const QString& aCode,
                                                                                     int aBezeichnungsId)
{
    const QString routine = u"TvynxDataCodeBezeichnungsIdList.AddCodeBezeichnungsId"_s;
    // Both checks run before anything is added, so a raise leaves the list as it was.
    if (!vynxBezeichnungsNrIsValid(aBezeichnungsId))
        RaiseKvException(routine, u"aBezeichnungsId not in range: "_s + QString::number(aBezeichnungsId));
    if (aCode.isEmpty())
        RaiseKvException(routine, u"aCode is empty"_s);
    // No duplicate check: adding the same code and number twice gives two entries.
    TvynxDataCodeBezeichnungsId* item = AddCodeBezeichnungsId();
    item->SetCode(aCode);
    item->SetBezeichnungsId(aBezeichnungsId);
    return item;
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionsDifferingName

TvynxDataOrderOptionsDifferingName::TvynxDataOrderOptionsDifferingName(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                       ModelXmlNode* aParent, bool CreateObjectId)
    : CatalogueIdMixin(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataOrderOptionsDifferingName",
                       u"ParentOrderOptionsDifferingNameList"),
      fGlasZuordnung(std::make_unique<TvynxDataCodeBezeichnungsIdList>(aRootvyn6Dataobject, this)),
      fZuschlagsZuordnung(std::make_unique<TvynxDataCodeBezeichnungsIdList>(aRootvyn6Dataobject, this))
{
    // Both lists have the same class, so these names are the only thing that tells lens pairs from
    // coating pairs in the XML.
    fGlasZuordnung->SetXmlTagname(u"CBG"_s);
    fZuschlagsZuordnung->SetXmlTagname(u"CBZ"_s);
}

TvynxDataOrderOptionsDifferingName::~TvynxDataOrderOptionsDifferingName() = default;

void TvynxDataOrderOptionsDifferingName::xmlWriteFields(QIODevice& aStream) const
{
    // Write order: base fields, "ID", "OO", "BK", "BL", then the lens list and the coating list.
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"ID"_s, Id(), false);
    // The field type is stored as an index and read back with TypFromIndex, so the two mappings
    // must stay inverse.
    WriteXmlIntElement(aStream, u"OO"_s, TvynxOrderOptionsFeldTyp::IndexFromTyp(fOrderOptionsFeldTyp), false);
    WriteXmlElement(aStream, u"BK"_s, GetHerstellerbezeichnung(blkKurz), true, false);
    WriteXmlElement(aStream, u"BL"_s, GetHerstellerbezeichnung(blkLang), true, false);
    fGlasZuordnung->SaveToXmlStream(aStream);
    fZuschlagsZuordnung->SaveToXmlStream(aStream);
}

void TvynxDataOrderOptionsDifferingName::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                     const QString& aElementPath, const QString& aElement,
                                                     const QString& aValue, const QString& AttribName,
                                                     const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Child handling comes before the tag checks. While a code list takes the event, this method
    // returns early, so an "ID" belonging to a pair never overwrites this item's own id.
    if (vynxHandParserToChild(Sender, PartType, aElement, AttribName, this,
                              {fGlasZuordnung.get(), fZuschlagsZuordnung.get()}))
        return;
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "ID"_L1))
        SetIdUnchecked(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "OO"_L1))
        fOrderOptionsFeldTyp = TvynxOrderOptionsFeldTyp::TypFromIndex(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "BK"_L1))
        SetHerstellerbezeichnung(blkKurz, aValue);
    else if (vynxSameTag(aElement, "BL"_L1))
        SetHerstellerbezeichnung(blkLang, aValue);
}

void TvynxDataOrderOptionsDifferingName::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // The code lists are not cleared here; their pairs outlive a ClearData of the name.
    SetIdUnchecked(0);
    fOrderOptionsFeldTyp = ooftNichtgefuellt;
    fHerstellerbezeichnung.Clear();
}

QString TvynxDataOrderOptionsDifferingName::GetHerstellerbezeichnung(TBezeichnungLangKurz aLangKurz) const
{
    // The enum value, cast to an index, selects the long or short text.
    return fHerstellerbezeichnung.LangKurz.at(static_cast<size_t>(aLangKurz));
}

void TvynxDataOrderOptionsDifferingName::SetHerstellerbezeichnung(TBezeichnungLangKurz aLangKurz,
                                                                  const QString& aValue)
{
    // Writes into the same slot that GetHerstellerbezeichnung reads.
    fHerstellerbezeichnung.LangKurz.at(static_cast<size_t>(aLangKurz)) = aValue;
}

TvynxDataOrderOptionsDifferingNameList* TvynxDataOrderOptionsDifferingName::ParentOrderOptionsDifferingNameList() const
{
    // Null when there is no parent or the parent is some other kind of object.
    return dynamic_cast<TvynxDataOrderOptionsDifferingNameList*>(Parent());
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionsDifferingNameList

TCustomVynxObject* TvynxDataOrderOptionsDifferingNameList::AddItem()
{
    // Same creation pattern as the code list: an object id is requested only when a root exists.
    return AppendItem(vynxCreate<TvynxDataOrderOptionsDifferingName>(Rootvyn6Dataobject(), this,
                                                                     Rootvyn6Dataobject() != nullptr));
}

void TvynxDataOrderOptionsDifferingNameList::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                         const QString& aElementPath, const QString& aElement,
                                                         const QString& aValue, const QString& AttribName,
                                                         const QString& AttribValue)
{
    // Ids read as they stand may be 0 or repeated: they become valid and
    // unique before the parser goes back.
    if (PartType == ptEndTag && vynxSameTag(aElement, xmlTagName()))
        CheckIds();
    // CheckIds runs before the base class handles the end tag, so the ids are already settled when
    // the base sees the list close.
    CatalogueIdListOf<TvynxDataOrderOptionsDifferingName>::xmlScanline(Sender, PartType, aElementPath, aElement,
                                                                       aValue, AttribName, AttribValue);
}

TvynxDataOrderOptionsDifferingName* TvynxDataOrderOptionsDifferingNameList::AddDifferingName()
{
    // The id is taken before the item is appended. For items read from XML, the "ID" element later
    // overwrites it unchecked.
    const int id = NextFreeId();
    auto* item = static_cast<TvynxDataOrderOptionsDifferingName*>(AddItem());
    item->SetId(id);
    return item;
}

TvynxDataOrderOptionsDifferingName* TvynxDataOrderOptionsDifferingNameList::AddDifferingName(
    TvynxOrderOptionsFeldTypEnum aTyp, const QString& aLang, const QString& aKurz)
{
    // The id is fixed first, then the field type, the long text and the short text.
    TvynxDataOrderOptionsDifferingName* item = AddDifferingName();
    item->SetOrderOptionsFeldTyp(aTyp);
    item->SetHerstellerbezeichnung(blkLang, aLang);
    item->SetHerstellerbezeichnung(blkKurz, aKurz);
    return item;
}

TvynxDataOrderOptionsDifferingName* TvynxDataOrderOptionsDifferingNameList::AddDifferingName(
    TvynxOrderOptionsFeldTypEnum aTyp, const TBezeichnungDataLangKurzSimple& aBezeichnung)
{
    TvynxDataOrderOptionsDifferingName* item = AddDifferingName();
    item->SetOrderOptionsFeldTyp(aTyp);
    item->SetHerstellerbezeichnung(aBezeichnung);
    return item;
}

TvynxDataOrderOptionsDifferingName* TvynxDataOrderOptionsDifferingNameList::DifferingNameObjectByName(
    const QString& aText, TBezeichnungLangKurz aLangKurz) const
{
    // Items are scanned in list order and the first match wins. An empty aText matches the first
    // item whose chosen text is empty.
    return FirstItem([&](const TvynxDataOrderOptionsDifferingName& aItem) {
        return aItem.GetHerstellerbezeichnung(aLangKurz).compare(aText, Qt::CaseInsensitive) == 0;
    });
}

int TvynxDataOrderOptionsDifferingNameList::DifferingNameIdByName(const QString& aText,
                                                                  TBezeichnungLangKurz aLangKurz) const
{
    const TvynxDataOrderOptionsDifferingName* item = DifferingNameObjectByName(aText, aLangKurz);
    // -1 is returned instead of null, so callers can compare the result with ids directly.
    return item != nullptr ? item->Id() : -1;
}

void TvynxDataOrderOptionsDifferingNameList::DifferingNamesToStrings(TStringList& aStrings, int aBezeichnungsNr,
                                                                     bool aMitLeerzeile,
                                                                     TBezeichnungLangKurz aLangKurz) const
{
    Q_UNUSED(aBezeichnungsNr);
    // The guard covers the clear and all the adds that follow.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // The empty first line comes before the names, so with aMitLeerzeile the result has Count()+1
    // lines.
    if (aMitLeerzeile)
        aStrings.Add(QString());
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->GetHerstellerbezeichnung(aLangKurz));
}

QString TvynxDataOrderOptionsDifferingNameList::DifferingNamesAsString(int aBezeichnungsNr,
                                                                       TBezeichnungLangKurz aLangKurz,
                                                                       bool aMitLeerzeile) const
{
    // The sorted list re-orders the lines DifferingNamesToStrings adds. An empty first line, when
    // asked for, therefore ends up wherever sorting puts it.
    const std::unique_ptr<TStringList> names = CreateSortedStringListIgnoreDup();
    DifferingNamesToStrings(*names, aBezeichnungsNr, aMitLeerzeile, aLangKurz);
    return names->Text();
}

void TvynxDataOrderOptionsDifferingNameList::FillSimpleList(VynxSimpleList<TvynxDataOrderOptionsDifferingName>& aList,
                                                            TvynxOrderOptionsFeldTypEnum aTyp) const
{
    // Only items whose field type equals aTyp are added, in list order; the list stays empty when
    // none match.
    aList.Clear();
    for (TvynxDataOrderOptionsDifferingName* item :
         Filter([aTyp](const TvynxDataOrderOptionsDifferingName& aItem) { return aItem.OrderOptionsFeldTyp() == aTyp; }))
        aList.Add(item);
}
