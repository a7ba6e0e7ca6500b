/*
 * Implements lens, coating and colour substitution records, their lists, and a code-to-designation
 * map. Each record writes AKT first, then its codes, then GB where present and BEM. On reading,
 * xmlScanline lets ReadAktionAndDate take AKT and GB before the remaining elements go to a text
 * field table. The name getters look codes up through the root object and yield empty text when
 * there is none. The lists share helper templates that scan items in index order, so the first
 * record with a matching old code wins every lookup.
 */
#include "model/substitutions/code_substitutions.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"
#include "model/core/xml_fields.h"
#include "model/lenses/lens_list.h"

using namespace Qt::StringLiterals;

namespace {

// Validity end that ClearData gives lens and coating records; colour records have no validity
// date.
TDateTime DefaultGueltigBis()
{
    return EncodeDate(9999, 12, 31);
}

template <class T>
using TextField = XmlFieldOf<T, QString>;

// Each text, escaped, left out when empty.
template <class T, size_t N>
void WriteTexts(QIODevice& aStream, const T& aObject, const TextField<T> (&aFields)[N])
{
    for (const TextField<T>& field : aFields)
        WriteXmlElement(aStream, QString::fromLatin1(field.Tag), aObject.*field.Field, true, true);
}

// The action is stored as its index, and ReadAktionAndDate maps the index back, so the two
// conversions must stay inverse.
void WriteAktion(QIODevice& aStream, TVyn6CodeSubstAction aAktion)
{
    WriteXmlIntElement(aStream, u"AKT"_s, vyn6CodeSubstActionIndexFromTyp(aAktion), false);
}

// "AKT" and "GB": true when the element was one of them.
bool ReadAktionAndDate(const QString& aElement, const QString& aValue, TVyn6CodeSubstAction& aAktion,
                       TDateTime* aGueltigBis)
{
    // AKT is tested before GB. With a null aGueltigBis, GB is not recognised here and the caller's
    // text table sees it instead.
    if (vynxSameTag(aElement, "AKT"_L1)) {
        // The value is parsed as an integer index and turned back into the action enum.
        aAktion = vyn6CodeSubstActionTypFromIndex(StrToIntOrZero(aValue));
        return true;
    }
    if (aGueltigBis != nullptr && vynxSameTag(aElement, "GB"_L1)) {
        *aGueltigBis = StrToDateExt(aValue);
        return true;
    }
    return false;
}

// ---- the three lists alike ----

template <class TList, class TItem>
QList<TItem*> ItemsOf(const TList& aList)
{
    // Pointers are collected in index order; the items themselves stay in the list.
    QList<TItem*> result;
    for (int i = 0; i < aList.Count(); ++i)
        result.append(aList.Items(i));
    return result;
}

template <class TItem>
TItem* FirstWithOldCode(const QList<TItem*>& aItems, QString TItem::*aAlt, const QString& aOldEdv)
{
    // Linear scan that stops at the first match. Later records with the same old code (ASCII case
    // ignored) are never found by lookups.
    for (TItem* item : aItems)
        if (SameTextAscii(item->*aAlt, aOldEdv))
            return item;
    return nullptr;
}

template <class TItem>
void OldCodesToStrings(const QList<TItem*>& aItems, QString TItem::*aAlt, TStringList& aStrings,
                       TVyn6CodeSubstAction aAction)
{
    // The guard is held for the whole clear-and-fill.
    StringListUpdateGuard guard(aStrings);
    // Existing entries are discarded. The result holds the old codes of items with exactly the
    // given action, in item order, duplicates included.
    aStrings.Clear();
    for (const TItem* item : aItems)
        if (item->Aktion == aAction)
            aStrings.Add(item->*aAlt);
}

} // namespace

// ---------------------------------------------------------------------------
// Lens substitution

Tvyn6DataCodeSubstGlas::Tvyn6DataCodeSubstGlas(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                               bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataCodeSubstGlas::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Only CA and CN are listed because BEM is written after GB. The read table below includes
    // BEM, since reading routes each element by its tag whatever the order.
    static const TextField<Tvyn6DataCodeSubstGlas> codes[] = {
        {"CA", &Tvyn6DataCodeSubstGlas::GlasEdvCodeAlt}, {"CN", &Tvyn6DataCodeSubstGlas::GlasEdvCodeNeu}};
    // Write order is AKT, CA, CN, GB, BEM.
    WriteAktion(aStream, Aktion);
    WriteTexts(aStream, *this, codes);
    WriteXmlDateElement(aStream, u"GB"_s, GueltigBis);
    WriteXmlElement(aStream, u"BEM"_s, Bemerkung, true, true);
}

void Tvyn6DataCodeSubstGlas::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                         const QString& aElement, const QString& aValue,
                                         const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // The base class reads first. Non-value parts stop here, and so do AKT and GB once
    // ReadAktionAndDate has stored them, so neither reaches the text table.
    if (!vynxIsValuePart(PartType) || ReadAktionAndDate(aElement, aValue, Aktion, &GueltigBis))
        return;
    static const TextField<Tvyn6DataCodeSubstGlas> texts[] = {{"CA", &Tvyn6DataCodeSubstGlas::GlasEdvCodeAlt},
                                                               {"CN", &Tvyn6DataCodeSubstGlas::GlasEdvCodeNeu},
                                                               {"BEM", &Tvyn6DataCodeSubstGlas::Bemerkung}};
    ReadXmlField(*this, aElement, aValue, texts);
}

QString Tvyn6DataCodeSubstGlas::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, u"CodeSubstGlas"_s);
}

void Tvyn6DataCodeSubstGlas::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    GlasEdvCodeNeu.clear();
    GlasEdvCodeAlt.clear();
    // The action default matches the member initialiser. GueltigBis differs: it gets the far
    // validity date here, while the initialiser leaves it 0.
    Aktion = csaCodeErsetzen;
    GueltigBis = DefaultGueltigBis();
    Bemerkung.clear();
}

QString Tvyn6DataCodeSubstGlas::GlasNameAlt() const
{
    // Without a root object there is no lens list to ask, so the name is empty.
    return Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->Glasliste()->GlasnameByEdvCode(GlasEdvCodeAlt, 1, blkLang)
                                           : QString();
}

QString Tvyn6DataCodeSubstGlas::GlasNameNeu() const
{
    return Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->Glasliste()->GlasnameByEdvCode(GlasEdvCodeNeu, 1, blkLang)
                                           : QString();
}

void Tvyn6DataCodeSubstGlas::SetGlasNameAlt(const QString& aValue)
{
    // The lens list maps the name back to a code; with no root the code becomes empty.
    GlasEdvCodeAlt = Rootvyn6Dataobject() != nullptr
                         ? Rootvyn6Dataobject()->Glasliste()->GlasEdvCodeByName(aValue, 1, blkLang)
                         : QString();
}

void Tvyn6DataCodeSubstGlas::SetGlasNameNeu(const QString& aValue)
{
    GlasEdvCodeNeu = Rootvyn6Dataobject() != nullptr
                         ? Rootvyn6Dataobject()->Glasliste()->GlasEdvCodeByName(aValue, 1, blkLang)
                         : QString();
}

// ---------------------------------------------------------------------------
// Coating substitution

Tvyn6DataCodeSubstBesch::Tvyn6DataCodeSubstBesch(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                 bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataCodeSubstBesch::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // The three new codes follow CA. WriteTexts leaves out empty ones, so a record with a single
    // replacement writes only CN1.
    static const TextField<Tvyn6DataCodeSubstBesch> codes[] = {
        {"CA", &Tvyn6DataCodeSubstBesch::BeschEdvCodeAlt},
        {"CN1", &Tvyn6DataCodeSubstBesch::BeschEdvCodeNeu1},
        {"CN2", &Tvyn6DataCodeSubstBesch::BeschEdvCodeNeu2},
        {"CN3", &Tvyn6DataCodeSubstBesch::BeschEdvCodeNeu3}};
    WriteAktion(aStream, Aktion);
    WriteTexts(aStream, *this, codes);
    WriteXmlDateElement(aStream, u"GB"_s, GueltigBis);
    WriteXmlElement(aStream, u"BEM"_s, Bemerkung, true, true);
}

void Tvyn6DataCodeSubstBesch::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                          const QString& aElement, const QString& aValue,
                                          const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Same routing as for lens records: AKT and GB first, then the text table.
    if (!vynxIsValuePart(PartType) || ReadAktionAndDate(aElement, aValue, Aktion, &GueltigBis))
        return;
    static const TextField<Tvyn6DataCodeSubstBesch> texts[] = {
        {"CA", &Tvyn6DataCodeSubstBesch::BeschEdvCodeAlt},   {"CN1", &Tvyn6DataCodeSubstBesch::BeschEdvCodeNeu1},
        {"CN2", &Tvyn6DataCodeSubstBesch::BeschEdvCodeNeu2}, {"CN3", &Tvyn6DataCodeSubstBesch::BeschEdvCodeNeu3},
        {"BEM", &Tvyn6DataCodeSubstBesch::Bemerkung}};
    ReadXmlField(*this, aElement, aValue, texts);
}

QString Tvyn6DataCodeSubstBesch::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, u"CodeSubstBesch"_s);
}

void Tvyn6DataCodeSubstBesch::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    BeschEdvCodeNeu1.clear();
    BeschEdvCodeNeu2.clear();
    BeschEdvCodeNeu3.clear();
    BeschEdvCodeAlt.clear();
    Aktion = csaCodeErsetzen;
    Bemerkung.clear();
    GueltigBis = DefaultGueltigBis();
}

bool Tvyn6DataCodeSubstBesch::MatchBeschCodeNeu(const QString& aBeschCode) const
{
    // A match on any of the three new codes counts, although GetCodeSubst of the list returns only
    // BeschEdvCodeNeu1.
    return SameTextAscii(BeschEdvCodeNeu1, aBeschCode) || SameTextAscii(BeschEdvCodeNeu2, aBeschCode)
           || SameTextAscii(BeschEdvCodeNeu3, aBeschCode);
}

bool Tvyn6DataCodeSubstBesch::Tj9Error() const
{
    // Only codes 2 and 3 are checked; new code 1 may be empty or set.
    return !BeschEdvCodeNeu2.isEmpty() || !BeschEdvCodeNeu3.isEmpty();
}

QString Tvyn6DataCodeSubstBesch::NameOf(const QString& aCode) const
{
    // Shared by the four name getters. The coating service resolves the code, and a missing root
    // yields an empty name.
    return Rootvyn6Dataobject() != nullptr
               ? Rootvyn6Dataobject()->Services().Coatings->BeschichtungsNameByEdvCode(aCode)
               : QString();
}

QString Tvyn6DataCodeSubstBesch::BeschNameAlt() const
{
    return NameOf(BeschEdvCodeAlt);
}

QString Tvyn6DataCodeSubstBesch::BeschNameNeu1() const
{
    return NameOf(BeschEdvCodeNeu1);
}

QString Tvyn6DataCodeSubstBesch::BeschNameNeu2() const
{
    return NameOf(BeschEdvCodeNeu2);
}

QString Tvyn6DataCodeSubstBesch::BeschNameNeu3() const
{
    return NameOf(BeschEdvCodeNeu3);
}

// ---------------------------------------------------------------------------
// Colour substitution

Tvyn6DataCodeSubstFarbe::Tvyn6DataCodeSubstFarbe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                 bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataCodeSubstFarbe::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Colour records have no date, so BEM is written with the codes, giving the order AKT, CA, CN,
    // BEM.
    static const TextField<Tvyn6DataCodeSubstFarbe> texts[] = {{"CA", &Tvyn6DataCodeSubstFarbe::FarbeEdvCodeAlt},
                                                               {"CN", &Tvyn6DataCodeSubstFarbe::FarbeEdvCodeNeu},
                                                               {"BEM", &Tvyn6DataCodeSubstFarbe::Bemerkung}};
    WriteAktion(aStream, Aktion);
    WriteTexts(aStream, *this, texts);
}

void Tvyn6DataCodeSubstFarbe::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                          const QString& aElement, const QString& aValue,
                                          const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // With nullptr only AKT is taken here. A GB element goes on to the text table, which has no GB
    // entry.
    if (!vynxIsValuePart(PartType) || ReadAktionAndDate(aElement, aValue, Aktion, nullptr))
        return;
    static const TextField<Tvyn6DataCodeSubstFarbe> texts[] = {{"CA", &Tvyn6DataCodeSubstFarbe::FarbeEdvCodeAlt},
                                                               {"CN", &Tvyn6DataCodeSubstFarbe::FarbeEdvCodeNeu},
                                                               {"BEM", &Tvyn6DataCodeSubstFarbe::Bemerkung}};
    ReadXmlField(*this, aElement, aValue, texts);
}

QString Tvyn6DataCodeSubstFarbe::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, u"CodeSubstFarbe"_s);
}

void Tvyn6DataCodeSubstFarbe::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Colour records have no validity date, so only codes, action and remark are reset.
    FarbeEdvCodeNeu.clear();
    FarbeEdvCodeAlt.clear();
    Aktion = csaCodeErsetzen;
    Bemerkung.clear();
}

QString Tvyn6DataCodeSubstFarbe::FarbeNameAlt() const
{
    // Colour names come from the coating service by colour code; the name is empty without a root.
    return Rootvyn6Dataobject() != nullptr
               ? Rootvyn6Dataobject()->Services().Coatings->FarbFarbnamenFromFarbEdvCode(FarbeEdvCodeAlt)
               : QString();
}

QString Tvyn6DataCodeSubstFarbe::FarbeNameNeu() const
{
    return Rootvyn6Dataobject() != nullptr
               ? Rootvyn6Dataobject()->Services().Coatings->FarbFarbnamenFromFarbEdvCode(FarbeEdvCodeNeu)
               : QString();
}

void Tvyn6DataCodeSubstFarbe::SetFarbeNameAlt(const QString& aValue)
{
    Q_UNUSED(aValue);
    RaiseNotImplemented(u"Tvyn6DataCodeSubstFarbe.SetFarbeNameAlt"_s);
}

void Tvyn6DataCodeSubstFarbe::SetFarbeNameNeu(const QString& aValue)
{
    Q_UNUSED(aValue);
    RaiseNotImplemented(u"Tvyn6DataCodeSubstFarbe.SetFarbeNameNeu"_s);
}

// ---------------------------------------------------------------------------
// Lists

TCustomVynxObject* Tvyn6DataCodeSubstGlasList::AddItem()
{
    // An object id is requested only when the list has a root object. The new item gets this list
    // as its parent.
    return AppendItem(vynxCreate<Tvyn6DataCodeSubstGlas>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

QString Tvyn6DataCodeSubstGlasList::GetCodeSubst(const QString& aOldEdv) const
{
    // The first record whose old code matches wins; with no match the result is an empty string.
    const Tvyn6DataCodeSubstGlas* item = FirstWithOldCode(AsArray(), &Tvyn6DataCodeSubstGlas::GlasEdvCodeAlt, aOldEdv);
    return item != nullptr ? item->GlasEdvCodeNeu : QString();
}

void Tvyn6DataCodeSubstGlasList::AllOldCodesToStrings(TStringList& aStrings, TVyn6CodeSubstAction aAction) const
{
    OldCodesToStrings(AsArray(), &Tvyn6DataCodeSubstGlas::GlasEdvCodeAlt, aStrings, aAction);
}

QList<Tvyn6DataCodeSubstGlas*> Tvyn6DataCodeSubstGlasList::AsArray() const
{
    return ItemsOf<Tvyn6DataCodeSubstGlasList, Tvyn6DataCodeSubstGlas>(*this);
}

QList<Tvyn6DataCodeSubstGlas*> Tvyn6DataCodeSubstGlasList::AsArray(const QString& aGlasCodeNeu) const
{
    QList<Tvyn6DataCodeSubstGlas*> result = AsArray();
    // removeIf drops the items whose new code differs and keeps the rest in order.
    result.removeIf([&](const Tvyn6DataCodeSubstGlas* aItem) { return !SameTextAscii(aItem->GlasEdvCodeNeu, aGlasCodeNeu); });
    return result;
}

TCustomVynxObject* Tvyn6DataCodeSubstBeschList::AddItem()
{
    return AppendItem(vynxCreate<Tvyn6DataCodeSubstBesch>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

QString Tvyn6DataCodeSubstBeschList::GetCodeSubst(const QString& aOldEdv) const
{
    const Tvyn6DataCodeSubstBesch* item = CodeSubstBeschObjectByEdv(aOldEdv);
    // Only BeschEdvCodeNeu1 is returned, so a record that replaces one coating by several still
    // yields just its first code here.
    return item != nullptr ? item->BeschEdvCodeNeu1 : QString();
}

void Tvyn6DataCodeSubstBeschList::AllOldCodesToStrings(TStringList& aStrings, TVyn6CodeSubstAction aAction) const
{
    OldCodesToStrings(AsArray(), &Tvyn6DataCodeSubstBesch::BeschEdvCodeAlt, aStrings, aAction);
}

QList<Tvyn6DataCodeSubstBesch*> Tvyn6DataCodeSubstBeschList::AsArray() const
{
    return ItemsOf<Tvyn6DataCodeSubstBeschList, Tvyn6DataCodeSubstBesch>(*this);
}

QList<Tvyn6DataCodeSubstBesch*> Tvyn6DataCodeSubstBeschList::AsArray(const QString& aBeschCodeNeu) const
{
    QList<Tvyn6DataCodeSubstBesch*> result = AsArray();
    // Keeps the items in which any of the three new codes matches.
    result.removeIf([&](const Tvyn6DataCodeSubstBesch* aItem) { return !aItem->MatchBeschCodeNeu(aBeschCodeNeu); });
    return result;
}

Tvyn6DataCodeSubstBesch* Tvyn6DataCodeSubstBeschList::CodeSubstBeschObjectByEdv(const QString& aOldEdv) const
{
    // Same first-match rule as the lens and colour lookups.
    return FirstWithOldCode(AsArray(), &Tvyn6DataCodeSubstBesch::BeschEdvCodeAlt, aOldEdv);
}

TCustomVynxObject* Tvyn6DataCodeSubstFarbeList::AddItem()
{
    return AppendItem(vynxCreate<Tvyn6DataCodeSubstFarbe>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

QString Tvyn6DataCodeSubstFarbeList::GetCodeSubst(const QString& aOldEdv) const
{
    const Tvyn6DataCodeSubstFarbe* item = FirstWithOldCode(AsArray(), &Tvyn6DataCodeSubstFarbe::FarbeEdvCodeAlt, aOldEdv);
    return item != nullptr ? item->FarbeEdvCodeNeu : QString();
}

void Tvyn6DataCodeSubstFarbeList::AllOldCodesToStrings(TStringList& aStrings, TVyn6CodeSubstAction aAction) const
{
    OldCodesToStrings(AsArray(), &Tvyn6DataCodeSubstFarbe::FarbeEdvCodeAlt, aStrings, aAction);
}

QList<Tvyn6DataCodeSubstFarbe*> Tvyn6DataCodeSubstFarbeList::AsArray() const
{
    return ItemsOf<Tvyn6DataCodeSubstFarbeList, Tvyn6DataCodeSubstFarbe>(*this);
}

// ---------------------------------------------------------------------------
// Code-name map

void Tvyn6EdvCodeBezeichnungList::Clear()
{
    // Both containers are cleared together because Count reads fCodes while lookups read fData.
    fData.clear();
    fCodes.clear();
}

void Tvyn6EdvCodeBezeichnungList::AddData(const QString& aEdvCode, const QString& aBezeichnung)
{
    // The check comes before both inserts, so a duplicate key raises before either container
    // changes.
    if (fData.contains(aEdvCode))
        RaiseKvException(u"Tvyn6EdvCodeBezeichnungList.AddData"_s,
                         u"Doppelter Schlüssel: "_s + aEdvCode);
    fData.insert(aEdvCode, aBezeichnung);
    // fCodes records the order of adding, which the hash does not keep.
    fCodes.append(aEdvCode);
}

QString Tvyn6EdvCodeBezeichnungList::GetBezeichnungFromEdvCode(const QString& aEdvCode) const
{
    // An absent code yields an empty QString; hash keys compare with exact case.
    return fData.value(aEdvCode);
}

void Tvyn6EdvCodeBezeichnungList::EdvCodesToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Output follows fCodes, so codes appear in the order they were added.
    for (const QString& code : fCodes)
        aStrings.Add(code);
}

void Tvyn6EdvCodeBezeichnungList::EdvCodesToStrings(TStringList& aStrings,
                                                    const QString& aCodeUndBezeichnungsFilter) const
{
    StringListUpdateGuard guard(aStrings);
    // Unlike the unfiltered overload, this one does not clear aStrings, so matches are appended
    // after any existing entries. Each code is tested together with its designation.
    for (const QString& code : fCodes)
        if (AnyContainsAllWords({code, fData.value(code)}, aCodeUndBezeichnungsFilter))
            aStrings.Add(code);
}
