/*
 * Models order-option sets: a set of field types plus a mandatory flag, the owning list that
 * stores them, a non-owning simple list that compares, searches and deduplicates sets by value,
 * and a group base that owns one set list. A set is written and read as one "IM" element followed
 * by one "OO" element per member. Equality and ordering of sets go through the whole data record,
 * so the flag counts as much as the members. The simple lists hold the same set pointers as the
 * owning list and never free them.
 */
#include "catalogue_rules/order_options/order_option_sets.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/order_option_xml.h"

using namespace Qt::StringLiterals;

namespace {

// Unchecked cast; callers pass ordinals inside 0 .. TvynxOrderOptionsFeldTypCount - 1 or
// ooftFeld900 .. ooftFeld949.
TvynxOrderOptionsFeldTypEnum FeldTyp(int aOrdinal)
{
    return static_cast<TvynxOrderOptionsFeldTypEnum>(aOrdinal);
}

} // namespace

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionSetDataRec

int TvynxDataOrderOptionSetDataRec::compare(const TvynxDataOrderOptionSetDataRec& aA,
                                            const TvynxDataOrderOptionSetDataRec& aB)
{
    // An optional set sorts before a mandatory one; with equal flags the lowest field type that
    // only one of the two holds decides, and the set holding it is the greater.
    if (aA.IsMandatory != aB.IsMandatory)
        return aA.IsMandatory ? 1 : -1;
    for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
        // Example: A = {1, 3}, B = {1, 2}. Type 1 is in both; at type 2 only B holds it, so inA is
        // false and the result is -1 (A before B).
        const bool inA = aA.OrderOptions.Contains(FeldTyp(i));
        if (inA != aB.OrderOptions.Contains(FeldTyp(i)))
            return inA ? 1 : -1;
    }
    // Same flag and same members.
    return 0;
}

QString TvynxDataOrderOptionSetDataRec::AsString() const
{
    // The flag's word, then the member names joined by ", ".
    return (IsMandatory ? u"Mandatory - "_s : u"Optional - "_s)
           + TvynxOrderOptionsFeldTyp::SetAsString(OrderOptions, u", "_s);
}

TvynxOrderOptionsFeldTypSet vynxNonTj9OrderOptions()
{
    // The ten named options plus every field from ooftFeld900 through ooftFeld949 (both ends
    // included); NonTj9OrderOptions intersects the used options with this set.
    TvynxOrderOptionsFeldTypSet result{ooftEinschleifPD,
                                       ooftFassungsvorneigungGradmm,
                                       ooftBasiskurveFlachSteil,
                                       ooftPraeferenz,
                                       ooftProgressionslaengeNahFernpunkte,
                                       ooftBrandingPosition,
                                       ooftGravurBitmap,
                                       ooftGravurposition,
                                       ooftRefraktionsabstandFerne,
                                       ooftDesignwert};
    for (int i = ooftFeld900; i <= ooftFeld949; ++i)
        result.Include(FeldTyp(i));
    return result;
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionSet

TvynxDataOrderOptionSet::TvynxDataOrderOptionSet(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                 bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void TvynxDataOrderOptionSet::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // The flag comes first. Then one "OO" per member, in the order SetAsArray gives, carrying the
    // file index from IndexFromTyp rather than the enum ordinal.
    WriteXmlBoolElement(aStream, u"IM"_s, IsMandatory(), false, false);
    for (TvynxOrderOptionsFeldTypEnum option : OrderOptionsAsArray())
        WriteXmlIntElement(aStream, u"OO"_s, TvynxOrderOptionsFeldTyp::IndexFromTyp(option), false);
}

void TvynxDataOrderOptionSet::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                          const QString& aElement, const QString& aValue,
                                          const QString& AttribName, const QString& AttribValue)
{
    // Base fields are handled first; only value parts carry IM or OO.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    // Any integer above 0 marks the set mandatory; 0, negatives and whatever StrToIntOrZero reads
    // as 0 leave it optional.
    if (vynxSameTag(aElement, "IM"_L1))
        SetIsMandatory(StrToIntOrZero(aValue) > 0);
    else if (vynxSameTag(aElement, "OO"_L1))
        AddOrderOption(TvynxOrderOptionsFeldTyp::TypFromIndex(StrToIntOrZero(aValue)));
}

void TvynxDataOrderOptionSet::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Flag and members return to those of a default-constructed record.
    fOrderOptionSetDataRec = TvynxDataOrderOptionSetDataRec();
}

QString TvynxDataOrderOptionSet::IsMandatoryStr() const
{
    // German display words for the flag.
    return IsMandatory() ? u"Pflicht"_s : u"Optional"_s;
}

void TvynxDataOrderOptionSet::AddOrderOption(const TvynxOrderOptionsFeldTypSet& aOptions)
{
    // Union: members already present stay, and the flag is untouched.
    fOrderOptionSetDataRec.OrderOptions = fOrderOptionSetDataRec.OrderOptions | aOptions;
}

void TvynxDataOrderOptionSet::AddOrderOption(TvynxOrderOptionsFeldTypEnum aOption)
{
    // Values beyond the last field type have no member (the set is never
    // indexed past its end).
    if (static_cast<int>(aOption) < TvynxOrderOptionsFeldTypCount)
        fOrderOptionSetDataRec.OrderOptions.Include(aOption);
}

void TvynxDataOrderOptionSet::RemoveOrderOption(const TvynxOrderOptionsFeldTypSet& aOptions)
{
    // Set difference; options not present are ignored.
    fOrderOptionSetDataRec.OrderOptions = fOrderOptionSetDataRec.OrderOptions - aOptions;
}

void TvynxDataOrderOptionSet::RemoveOrderOption(TvynxOrderOptionsFeldTypEnum aOption)
{
    // Same guard as in AddOrderOption: out-of-range types are ignored.
    if (static_cast<int>(aOption) < TvynxOrderOptionsFeldTypCount)
        fOrderOptionSetDataRec.OrderOptions.Exclude(aOption);
}

TvynxOrderOptionsFeldTypArray TvynxDataOrderOptionSet::OrderOptionsAsArray() const
{
    return TvynxOrderOptionsFeldTyp::SetAsArray(OrderOptions());
}

QStringList TvynxDataOrderOptionSet::OrderOptionsAsStringArray() const
{
    return TvynxOrderOptionsFeldTyp::SetAsStringArray(OrderOptions());
}

QString TvynxDataOrderOptionSet::OrderOptionsAsString(const QString& aSeparator) const
{
    return TvynxOrderOptionsFeldTyp::SetAsString(OrderOptions(), aSeparator);
}

bool TvynxDataOrderOptionSet::IsSame(const TvynxDataOrderOptionSet& aOther) const
{
    return IsSame(aOther.OrderOptionSetDataRec());
}

bool TvynxDataOrderOptionSet::IsSame(const TvynxDataOrderOptionSetDataRec& aRec) const
{
    // Whole-record equality, so a mandatory and an optional set with equal members differ.
    return fOrderOptionSetDataRec == aRec;
}

TvynxDataOrderOptionSetList* TvynxDataOrderOptionSet::ParentOrderOptionSetList() const
{
    // nullptr when the set is not held by a set list.
    return dynamic_cast<TvynxDataOrderOptionSetList*>(Parent());
}

TvynxDataOrderOptionGroupCustom* TvynxDataOrderOptionSet::ParentOrderOptionGroupCustom() const
{
    const TvynxDataOrderOptionSetList* list = ParentOrderOptionSetList();
    // The group is the set list's parent; nullptr when either link is missing or of another type.
    return list != nullptr ? dynamic_cast<TvynxDataOrderOptionGroupCustom*>(list->Parent()) : nullptr;
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionSetList

TCustomVynxObject* TvynxDataOrderOptionSetList::AddItem()
{
    // The new set gets an object id only when the list belongs to a root.
    return AppendItem(vynxCreate<TvynxDataOrderOptionSet>(Rootvyn6Dataobject(), this,
                                                          Rootvyn6Dataobject() != nullptr));
}

TvynxDataOrderOptionSet* TvynxDataOrderOptionSetList::AddOrderOptionSet()
{
    // The cast relies on AddItem always creating a TvynxDataOrderOptionSet.
    return static_cast<TvynxDataOrderOptionSet*>(AddItem());
}

TvynxDataOrderOptionSet* TvynxDataOrderOptionSetList::AddOrderOptionSet(const TvynxDataOrderOptionSetDataRec& aRec)
{
    TvynxDataOrderOptionSet* set = AddOrderOptionSet();
    // The record is copied in after the set is appended, replacing the default flag and members.
    set->SetOrderOptionSetDataRec(aRec);
    return set;
}

QList<TvynxDataOrderOptionSet*> TvynxDataOrderOptionSetList::AsArray() const
{
    QList<TvynxDataOrderOptionSet*> result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i));
    return result;
}

void TvynxDataOrderOptionSetList::ToSimpleList(TvynxDataOrderOptionSetSimpleList& aList) const
{
    // Emptied first, so aList mirrors this list in order; it then holds the same pointers without
    // owning them.
    aList.Clear();
    for (int i = 0; i < Count(); ++i)
        aList.Add(Items(i));
}

TvynxDataOrderOptionSetDataRecArray TvynxDataOrderOptionSetList::AsOrderOptionSetDataRecArray() const
{
    TvynxDataOrderOptionSetDataRecArray result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i)->OrderOptionSetDataRec());
    return result;
}

TvynxOrderOptionsFeldTypSet TvynxDataOrderOptionSetList::UsedOrderOptionsAsSet() const
{
    // Union over all sets; an empty list yields an empty set.
    TvynxOrderOptionsFeldTypSet result;
    for (int i = 0; i < Count(); ++i)
        result = result | Items(i)->OrderOptions();
    return result;
}

TvynxOrderOptionsFeldTypSet TvynxDataOrderOptionSetList::NonTj9OrderOptions() const
{
    // The used options that also lie in vynxNonTj9OrderOptions.
    return UsedOrderOptionsAsSet() & vynxNonTj9OrderOptions();
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionSetSimpleList

TvynxOrderOptionsFeldTypSet TvynxDataOrderOptionSetSimpleList::UsedOrderOptionsAsSet() const
{
    TvynxOrderOptionsFeldTypSet result;
    for (const TvynxDataOrderOptionSet* set : fItems)
        result = result | set->OrderOptions();
    return result;
}

TvynxOrderOptionsFeldTypArray TvynxDataOrderOptionSetSimpleList::UsedOrderOptionsAsArray() const
{
    return TvynxOrderOptionsFeldTyp::SetAsArray(UsedOrderOptionsAsSet());
}

TvynxOrderOptionsFeldTypSet TvynxDataOrderOptionSetSimpleList::MandatoryOrderOptionsAsSet() const
{
    // Only mandatory sets contribute their members.
    TvynxOrderOptionsFeldTypSet result;
    for (const TvynxDataOrderOptionSet* set : fItems)
        if (set->IsMandatory())
            result = result | set->OrderOptions();
    return result;
}

QList<int> TvynxDataOrderOptionSetSimpleList::ItemNrFromOrderOption(TvynxOrderOptionsFeldTypEnum aOption) const
{
    QList<int> result;
    // Positions ascend. Example: sets [{1}, {2}, {1, 2}] and option 1 give 0, 2.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->OrderOptions().Contains(aOption))
            result.append(i);
    return result;
}

QString TvynxDataOrderOptionSetSimpleList::ItemNrFromOrderOption(TvynxOrderOptionsFeldTypEnum aOption,
                                                                 const QString& aSeparator) const
{
    // The positions from the overload above, joined by aSeparator.
    return IntArrayToText(ItemNrFromOrderOption(aOption), aSeparator);
}

TvynxDataOrderOptionSetDataRecArray TvynxDataOrderOptionSetSimpleList::AsOrderOptionSetDataRecArray() const
{
    TvynxDataOrderOptionSetDataRecArray result;
    for (const TvynxDataOrderOptionSet* set : fItems)
        result.append(set->OrderOptionSetDataRec());
    return result;
}

bool TvynxDataOrderOptionSetSimpleList::IsSame(const TvynxDataOrderOptionSetDataRecArray& aRecs) const
{
    // Element-wise record comparison: count and order both matter.
    return AsOrderOptionSetDataRecArray() == aRecs;
}

void TvynxDataOrderOptionSetSimpleList::Assign(const TvynxDataOrderOptionSetSimpleList& aSource)
{
    // Copying onto itself raises; otherwise only pointers are copied, not the sets.
    if (&aSource == this)
        RaiseKvException(u"TvynxDataOrderOptionSetSimpleList.Assign"_s, u"self = aSource"_s);
    fItems = aSource.fItems;
}

int TvynxDataOrderOptionSetSimpleList::IndexOfSameItem(const TvynxDataOrderOptionSet& aSet) const
{
    // First position holding a value-equal set (IsSame), -1 when none.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsSame(aSet))
            return i;
    return -1;
}

bool TvynxDataOrderOptionSetSimpleList::containsAllItems(const TvynxDataOrderOptionSetSimpleList& aSets) const
{
    // True for an empty aSets.
    for (const TvynxDataOrderOptionSet* set : aSets)
        if (!ContainsItem(*set))
            return false;
    return true;
}

void TvynxDataOrderOptionSetSimpleList::RemoveSameItems(const TvynxDataOrderOptionSetSimpleList& aSets)
{
    // Each set of aSets removes at most one value-equal entry, the first found. If this list holds
    // two equal sets and aSets one, one of them stays.
    for (const TvynxDataOrderOptionSet* set : aSets) {
        const int index = IndexOfSameItem(*set);
        if (index >= 0)
            Delete(index);
    }
}

void TvynxDataOrderOptionSetSimpleList::RemoveDoubleItems()
{
    // Walks from the end so deletions don't shift lower, unvisited positions. An entry goes when
    // an equal one sits lower, so the first occurrence survives and index 0 is never removed.
    // Example: [A, B, A'] with A' equal to A: at i = 2 the search returns 0 < 2, so A' is deleted;
    // at i = 1 it returns 1, so B stays.
    for (int i = Count() - 1; i > 0; --i)
        if (IndexOfSameItem(*Items(i)) < i)
            Delete(i);
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionGroupCustom

TvynxDataOrderOptionGroupCustom::TvynxDataOrderOptionGroupCustom(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                 ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fOrderOptionSetList(std::make_unique<TvynxDataOrderOptionSetList>(aRootvyn6Dataobject, this))
{
}

TvynxDataOrderOptionGroupCustom::~TvynxDataOrderOptionGroupCustom() = default;

QString TvynxDataOrderOptionGroupCustom::xmlTagName() const
{
    // Every concrete group must supply its own tag without calling this one, which always raises.
    RaiseKvException(u"TvynxDataOrderOptionGroupCustom.xmlTagName"_s,
                     u"Funktion muss ohne inherited überschrieben werden"_s);
}

void TvynxDataOrderOptionGroupCustom::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Base fields first, then the whole set list nested as a child element.
    fOrderOptionSetList->SaveToXmlStream(aStream);
}

void TvynxDataOrderOptionGroupCustom::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                  const QString& aElementPath, const QString& aElement,
                                                  const QString& aValue, const QString& AttribName,
                                                  const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Elements belonging to the set list are handed to it by the parser.
    vynxHandParserToChild(Sender, PartType, aElement, AttribName, this, {fOrderOptionSetList.get()});
}

void TvynxDataOrderOptionGroupCustom::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Clearing a group also empties its sets.
    fOrderOptionSetList->ClearData(InitData);
}
