/*
 * Defines the catalogue's group objects and their lists. Focal, lens and option groups share a
 * base that stores numbered long and short designations, while country groups carry one name plus
 * a dictionary of country codes. Each object writes itself as XML in xmlWriteFields and reads back
 * one parsed element at a time in xmlScanline, calling its base class first so inherited fields
 * are handled before its own. Each list's AddItem creates the item with the list as parent. The
 * lists turn their items into name lines, data-access values and error messages, with
 * vynxAssignLines and vynxLinesAsText as the shared output helpers.
 */
#include "catalogue_rules/tj9/catalogue_groups.h"

#include "base/conversions.h"
#include "base/country_codes.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/designation_texts.h"
#include "model/core/lookup_changes.h"
#include "model/core/value_sets.h"

using namespace Qt::StringLiterals;

namespace {

// The designation number of an element "BEZL01" .. "BEZK10" (0 for other
// names) and its form.
int NumberedDesignation(const QString& aElement, TBezeichnungLangKurz& aLangKurz)
{
    // Only six-character names qualify, and the prefix and form letter match case-insensitively,
    // so "bezk03" is read like "BEZK03".
    if (aElement.size() != 6 || !aElement.startsWith(u"BEZ"_s, Qt::CaseInsensitive))
        return 0;
    // aLangKurz is written before the number is checked, so it can change even when 0 is returned;
    // a caller may rely on it only after a nonzero result.
    const QChar form = aElement.at(3).toUpper();
    if (form == u'L')
        aLangKurz = blkLang;
    else if (form == u'K')
        aLangKurz = blkKurz;
    else
        return 0;
    bool ok = false;
    // Trace for "BEZK03": form K sets blkKurz, the tail "03" parses to 3, and 3 is returned if
    // vynxBezeichnungsNrIsValid accepts it; a non-numeric tail such as "BEZLxx" fails toInt and
    // gives 0.
    const int nr = QStringView(aElement).mid(4).toInt(&ok);
    return ok && vynxBezeichnungsNrIsValid(nr) ? nr : 0;
}

} // namespace

void vynxAssignLines(TStringList& aStrings, const QStringList& aLines)
{
    // The guard spans the clear and all adds, so the target sees one update; earlier contents are
    // replaced, not appended to.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (const QString& line : aLines)
        aStrings.Add(line);
}

QString vynxLinesAsText(const QStringList& aLines)
{
    // Built through a TStringList so the result uses that class's Text() joining of lines.
    TStringList lines;
    lines.Assign(aLines);
    return lines.Text();
}

// ---------------------------------------------------------------------------
// DesignationGroupBase

void DesignationGroupBase::ClearData(bool InitData)
{
    // Clears the inherited state first, then empties both designation forms and puts the id back
    // to 0.
    TCustomVynxObject::ClearData(InitData);
    fBezeichnung.Clear();
    SetIdUnchecked(0);
}

void DesignationGroupBase::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // ID is written before the designations, and each of the ten numbers writes its long element
    // before its short one.
    WriteXmlIntElement(aStream, u"ID"_s, Id(), false);
    // The range 1..10 matches the designation numbers that CatalogueGroupLists accepts in its name
    // lookups.
    for (int nr = 1; nr <= 10; ++nr) {
        WriteXmlElement(aStream, NumberedTag(u"BEZL"_s, nr), GetBezeichnung(nr, blkLang), true, true);
        WriteXmlElement(aStream, NumberedTag(u"BEZK"_s, nr), GetBezeichnung(nr, blkKurz), true, true);
    }
}

void DesignationGroupBase::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                       const QString& aElement, const QString& aValue,
                                       const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only value parts carry data for these fields; start and end tags stop here once the base has
    // seen them.
    if (!vynxIsValuePart(PartType))
        return;
    // The initial form is only a placeholder that NumberedDesignation overwrites on a nonzero
    // result. Reading goes through ReadBezeichnung, which TvynxDataFocalGroup redefines to rewrite
    // a value on load, while SetBezeichnung stays unchanged.
    TBezeichnungLangKurz langKurz = blkLang;
    if (vynxSameTag(aElement, "ID"_L1))
        SetIdUnchecked(StrToIntOrZero(aValue));
    else if (const int nr = NumberedDesignation(aElement, langKurz))
        ReadBezeichnung(nr, langKurz, aValue);
}

QString DesignationGroupBase::GetBezeichnung(int aNr, TBezeichnungLangKurz aLangKurz) const
{
    // fBezeichnung keeps one text set per form, indexed by aLangKurz; BezeichnungsText takes entry
    // aNr from that set.
    return BezeichnungsText(fBezeichnung.LangKurz[aLangKurz], aNr);
}

void DesignationGroupBase::SetBezeichnung(int aNr, TBezeichnungLangKurz aLangKurz, const QString& aValue)
{
    SetBezeichnungsText(fBezeichnung.LangKurz[aLangKurz], aNr, aValue);
}

void DesignationGroupBase::ReadBezeichnung(int aNr, TBezeichnungLangKurz aLangKurz, const QString& aValue)
{
    SetBezeichnung(aNr, aLangKurz, aValue);
}

void InternalUseGroupBase::ClearData(bool InitData)
{
    DesignationGroupBase::ClearData(InitData);
    // Internal use is false again after every clear.
    fInterneVerwendung = false;
}

void InternalUseGroupBase::xmlWriteFields(QIODevice& aStream) const
{
    DesignationGroupBase::xmlWriteFields(aStream);
    WriteXmlBoolElement(aStream, u"IV"_s, fInterneVerwendung, false, false);
}

void InternalUseGroupBase::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                       const QString& aElement, const QString& aValue,
                                       const QString& AttribName, const QString& AttribValue)
{
    DesignationGroupBase::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                      AttribValue);
    // IV is handled after the base has had its chance at ID and the designations, and is parsed
    // with StrToBooleanExt.
    if (vynxIsValuePart(PartType) && vynxSameTag(aElement, "IV"_L1))
        fInterneVerwendung = StrToBooleanExt(aValue);
}

// ---------------------------------------------------------------------------
// Focal groups

TvynxDataFocalGroup::TvynxDataFocalGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                         bool CreateObjectId)
    : DesignationGroupBase(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataFocalGroup",
                           u"ParentFocalGroupList")
{
}

void TvynxDataFocalGroup::xmlWriteFields(QIODevice& aStream) const
{
    DesignationGroupBase::xmlWriteFields(aStream);
    // The focal type is stored as an index and is turned back into a type in xmlScanline with
    // vyn6EinmehrstaerkenTypFromIndex.
    WriteXmlIntElement(aStream, u"FT"_s, vyn6EinmehrstaerkenIndexFromTyp(fFocalType), false);
}

void TvynxDataFocalGroup::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                      const QString& aElement, const QString& aValue, const QString& AttribName,
                                      const QString& AttribValue)
{
    DesignationGroupBase::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                      AttribValue);
    // The value goes through StrToIntOrZero and then SetFocalType, so loading a type also notifies
    // the root through NoteLookupChange.
    if (vynxIsValuePart(PartType) && vynxSameTag(aElement, "FT"_L1))
        SetFocalType(vyn6EinmehrstaerkenTypFromIndex(StrToIntOrZero(aValue)));
}

void TvynxDataFocalGroup::ClearData(bool InitData)
{
    DesignationGroupBase::ClearData(InitData);
    // emEinstaerken is also what EinMehrstaerkenFromFocalGroupBezeichnung returns when no group
    // matches.
    fFocalType = emEinstaerken;
}

QString TvynxDataFocalGroup::FocalTypeStr() const
{
    return vyn6EinmehrstaerkenNameFromTyp(fFocalType);
}

void TvynxDataFocalGroup::SetFocalType(Tvyn6Einmehrstaerken aValue)
{
    fFocalType = aValue;
    // Every change notifies the root, including those made during XML loading and by
    // AddFocalGroup.
    NoteLookupChange(Rootvyn6Dataobject());
}

void TvynxDataFocalGroup::SetFocalTypeStr(const QString& aValue)
{
    SetFocalType(vyn6EinmehrstaerkenTypFromName(aValue));
}

TvynxDataFocalGroupList* TvynxDataFocalGroup::ParentFocalGroupList() const
{
    // Null when the parent is not a focal group list.
    return dynamic_cast<TvynxDataFocalGroupList*>(Parent());
}

void TvynxDataFocalGroup::ReadBezeichnung(int aNr, TBezeichnungLangKurz aLangKurz, const QString& aValue)
{
    // Only the short form is rewritten: the value "Einstärken erweitert" is stored as "Einstärken
    // erw.", and long forms and all other values are stored as read.
    if (aLangKurz == blkKurz && aValue == u"Einstärken erweitert"_s)
        SetBezeichnung(aNr, aLangKurz, u"Einstärken erw."_s);
    else
        SetBezeichnung(aNr, aLangKurz, aValue);
}

TvynxDataFocalGroupList::TvynxDataFocalGroupList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : DesignationGroupListOf<TvynxDataFocalGroup>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* TvynxDataFocalGroupList::AddItem()
{
    // The new item gets this list as parent and creates an object id only when a root exists.
    return AppendItem(vynxCreate<TvynxDataFocalGroup>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

void TvynxDataFocalGroupList::ClearData(bool InitData)
{
    TCustomVynxObjectList::ClearData(InitData);
    // With InitData false the list stays empty. With true it is seeded with one group per focal
    // type in this fixed order, and the ids are then rechecked.
    if (!InitData)
        return;
    for (Tvyn6Einmehrstaerken type :
         {emEinstaerken, emEinstaerkenExtended, emBifo, emTrifo, emGleitsicht, emOffice})
        AddFocalGroup(type);
    CheckIds();
}

TvynxDataFocalGroup* TvynxDataFocalGroupList::AddFocalGroup(Tvyn6Einmehrstaerken aFocalType)
{
    const QString name = vyn6EinmehrstaerkenNameFromTyp(aFocalType);
    // The type's name is passed to AddGroup for both arguments; the focal type is set afterwards,
    // which also triggers NoteLookupChange.
    TvynxDataFocalGroup* group = AddGroup(name, name);
    group->SetFocalType(aFocalType);
    return group;
}

void TvynxDataFocalGroupList::FocalGroupLongNamesToStrings(TStringList& aStrings, int aNr,
                                                           TBezeichnungLangKurz aLangKurz, bool aAddEmpty) const
{
    vynxAssignLines(aStrings, GroupNames(aNr, aLangKurz, aAddEmpty));
}

Tvyn6Einmehrstaerken TvynxDataFocalGroupList::EinMehrstaerkenFromFocalGroupBezeichnung(
    const QString& aText, int aNr, TBezeichnungLangKurz aLangKurz) const
{
    const TvynxDataFocalGroup* group = GroupByName(aText, aNr, aLangKurz);
    // An unmatched name maps to emEinstaerken, the same value a cleared group holds.
    return group != nullptr ? group->FocalType() : emEinstaerken;
}

Tvyn6EinmehrstaerkenSet TvynxDataFocalGroupList::AvailableFocalTypesAsSet() const
{
    Tvyn6EinmehrstaerkenSet result;
    // Collected as a set, so a focal type used by several groups appears once.
    for (int i = 0; i < Count(); ++i)
        result.Include(Items(i)->FocalType());
    return result;
}

void TvynxDataFocalGroupList::AvailableFocalTypesToStrings(TStringList& aStrings) const
{
    QStringList names;
    vyn6EinmehrstaerkenSetToStrings(names, AvailableFocalTypesAsSet());
    vynxAssignLines(aStrings, names);
}

QList<TvynxDataFocalGroup*> TvynxDataFocalGroupList::AllFocalGroupsToArray() const
{
    return Filter([](const TvynxDataFocalGroup&) { return true; });
}

int TvynxDataFocalGroupList::FirstFocalGroupIdOfFocalType(Tvyn6Einmehrstaerken aFocalType) const
{
    const TvynxDataFocalGroup* group =
        FirstItem([&](const TvynxDataFocalGroup& aGroup) { return aGroup.FocalType() == aFocalType; });
    // 0 when no group has that focal type.
    return group != nullptr ? group->Id() : 0;
}

TvynxDataAccessFocalGroup TvynxDataFocalGroupList::AsDataAccessFocalGroup(const TvynxDataFocalGroup& aGroup) const
{
    // Only designation 1 in its long form goes into the data-access value.
    return TvynxDataAccessFocalGroup::Create(aGroup.Id(), aGroup.GetBezeichnung(1, blkLang), aGroup.FocalType());
}

TvynxDataAccessFocalGroups TvynxDataFocalGroupList::AsDataAccessFocalGroups() const
{
    TvynxDataAccessFocalGroups result;
    for (int i = 0; i < Count(); ++i)
        result.AddData(AsDataAccessFocalGroup(*Items(i)));
    return result;
}

TvynxDataAccessFocalType TvynxDataFocalGroupList::AsDataAccessFocalType(Tvyn6Einmehrstaerken aFocalType)
{
    return TvynxDataAccessFocalType::Create(aFocalType, vyn6EinmehrstaerkenNameFromTyp(aFocalType));
}

TvynxDataAccessFocalTypes TvynxDataFocalGroupList::AsDataAccessFocalTypes() const
{
    const Tvyn6EinmehrstaerkenSet available = AvailableFocalTypesAsSet();
    TvynxDataAccessFocalTypes result;
    // Walks the fixed type order, not the list order, so each available type appears once and in
    // that order; for example, groups of types emBifo, emEinstaerken, emBifo give emEinstaerken
    // and then emBifo.
    for (Tvyn6Einmehrstaerken type :
         {emEinstaerken, emEinstaerkenExtended, emBifo, emTrifo, emGleitsicht, emOffice})
        if (available.Contains(type))
            result.AddData(AsDataAccessFocalType(type));
    return result;
}

// ---------------------------------------------------------------------------
// Lens groups

TvynxDataLensGroup::TvynxDataLensGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                       bool CreateObjectId)
    : InternalUseGroupBase(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataLensGroup",
                           u"ParentLensGroupList")
{
}

TvynxDataLensGroupList* TvynxDataLensGroup::ParentLensGroupList() const
{
    return dynamic_cast<TvynxDataLensGroupList*>(Parent());
}

TvynxDataLensGroupList::TvynxDataLensGroupList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : DesignationGroupListOf<TvynxDataLensGroup>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* TvynxDataLensGroupList::AddItem()
{
    return AppendItem(vynxCreate<TvynxDataLensGroup>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

void TvynxDataLensGroupList::ClearData(bool InitData)
{
    TCustomVynxObjectList::ClearData(InitData);
    // Unlike focal groups, an initialised lens list gets no default entries; only its ids are
    // rechecked.
    if (InitData)
        CheckIds();
}

void TvynxDataLensGroupList::LensGroupNamesToStrings(TStringList& aStrings, int aNr,
                                                     TBezeichnungLangKurz aLangKurz, bool aAddEmpty) const
{
    vynxAssignLines(aStrings, GroupNames(aNr, aLangKurz, aAddEmpty));
}

void TvynxDataLensGroupList::LensGroupNamesToStrings(TStringList& aStrings, int aNr,
                                                     TBezeichnungLangKurz aLangKurz,
                                                     const QString& aTopString) const
{
    // aTopString comes first and no empty entry is added; for example, a top string "All" with
    // groups A and B gives "All", "A", "B".
    QStringList lines = GroupNames(aNr, aLangKurz, false);
    lines.prepend(aTopString);
    vynxAssignLines(aStrings, lines);
}

QString TvynxDataLensGroupList::LensGroupNamesAsString(int aNr, TBezeichnungLangKurz aLangKurz,
                                                       bool aAddEmpty) const
{
    return vynxLinesAsText(GroupNames(aNr, aLangKurz, aAddEmpty));
}

QStringList TvynxDataLensGroupList::LensGroupNamesByIds(const QList<int>& aIds, int aNr,
                                                        TBezeichnungLangKurz aLangKurz) const
{
    QStringList result;
    // Names follow the groups ItemsByIds returns for aIds, each read with the requested number and
    // form.
    for (const TvynxDataLensGroup* group : ItemsByIds(aIds))
        result.append(group->GetBezeichnung(aNr, aLangKurz));
    return result;
}

// ---------------------------------------------------------------------------
// Option groups

TvynxDataOptionGroup::TvynxDataOptionGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                           bool CreateObjectId)
    : InternalUseGroupBase(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataOptionGroup",
                           u"ParentOptionGroupList")
{
}

TvynxDataOptionGroupList* TvynxDataOptionGroup::ParentOptionGroupList() const
{
    return dynamic_cast<TvynxDataOptionGroupList*>(Parent());
}

TvynxDataOptionGroupList::TvynxDataOptionGroupList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : DesignationGroupListOf<TvynxDataOptionGroup>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* TvynxDataOptionGroupList::AddItem()
{
    return AppendItem(
        vynxCreate<TvynxDataOptionGroup>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

void TvynxDataOptionGroupList::ClearData(bool InitData)
{
    TCustomVynxObjectList::ClearData(InitData);
    // As with lens groups, initialising adds no default entries and only rechecks ids.
    if (InitData)
        CheckIds();
}

void TvynxDataOptionGroupList::OptionGroupNamesToStrings(TStringList& aStrings, int aNr,
                                                         TBezeichnungLangKurz aLangKurz, bool aAddEmpty) const
{
    vynxAssignLines(aStrings, GroupNames(aNr, aLangKurz, aAddEmpty));
}

QString TvynxDataOptionGroupList::OptionGroupNamesAsString(int aNr, TBezeichnungLangKurz aLangKurz,
                                                           bool aAddEmpty) const
{
    return vynxLinesAsText(GroupNames(aNr, aLangKurz, aAddEmpty));
}

// ---------------------------------------------------------------------------
// Country groups

TvynxDataCountryGroup::TvynxDataCountryGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                             bool CreateObjectId)
    : CatalogueIdItem(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataCountryGroup",
                      u"ParentCountryGroupList"),
      fvyn6StringsCountryCodes(vynxCreate<Tvyn6DataStringDictionary>(aRootvyn6Dataobject, this, CreateObjectId))
{
    // The dictionary is a child of this group; its tag name COCO is the start tag that xmlScanline
    // watches for to hand over the parser.
    fvyn6StringsCountryCodes->SetXmlTagname(u"COCO"_s);
    fvyn6StringsCountryCodes->SetXmlSubTagName(u"CODE"_s);
}

TvynxDataCountryGroup::~TvynxDataCountryGroup() = default;

void TvynxDataCountryGroup::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Unlike designation groups, BEZ is written before ID, and the country codes follow as a
    // nested block.
    WriteXmlElement(aStream, u"BEZ"_s, fBezeichnung, true, true);
    WriteXmlIntElement(aStream, u"ID"_s, Id(), false);
    fvyn6StringsCountryCodes->SaveToXmlStream(aStream);
}

void TvynxDataCountryGroup::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                        const QString& aElement, const QString& aValue,
                                        const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // A COCO start tag without an attribute hands the parser to the code dictionary; BEZ and ID
    // are read here only from value parts.
    if (PartType == ptStartTag && AttribName.isEmpty() && vynxSameTag(aElement, "COCO"_L1)) {
        fvyn6StringsCountryCodes->SetXmlparser(Sender, this);
    } else if (vynxIsValuePart(PartType)) {
        if (vynxSameTag(aElement, "BEZ"_L1))
            fBezeichnung = aValue;
        else if (vynxSameTag(aElement, "ID"_L1))
            SetIdUnchecked(StrToIntOrZero(aValue));
    }
}

void TvynxDataCountryGroup::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // The dictionary is cleared with the same InitData flag as this group.
    fvyn6StringsCountryCodes->ClearData(InitData);
    fBezeichnung.clear();
    SetIdUnchecked(0);
}

QStringList TvynxDataCountryGroup::CountryCodesArray() const
{
    return fvyn6StringsCountryCodes->ToStringArray();
}

void TvynxDataCountryGroup::SetCountryCodesArray(const QStringList& aCodes)
{
    // Replaces all codes; empty strings in aCodes are skipped by AddCountryCode.
    fvyn6StringsCountryCodes->Clear();
    for (const QString& code : aCodes)
        AddCountryCode(code);
}

void TvynxDataCountryGroup::AddCountryCode(const QString& aCode)
{
    if (!aCode.isEmpty())
        fvyn6StringsCountryCodes->Add(aCode);
}

QString TvynxDataCountryGroup::CountryCodesStr(const QString& aSeparator) const
{
    return CountryCodesArray().join(aSeparator);
}

QString TvynxDataCountryGroup::CountryNames(const QString& aSeparator) const
{
    QStringList names;
    // A code for which CountryNameOfAlpha2 returns an empty name is dropped, so the result can
    // have fewer entries than CountryCodesStr.
    for (const QString& code : CountryCodesArray()) {
        const QString name = TkvCountryCodes::CountryNameOfAlpha2(code);
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(aSeparator);
}

TvynxDataCountryGroupList* TvynxDataCountryGroup::ParentCountryGroupList() const
{
    return dynamic_cast<TvynxDataCountryGroupList*>(Parent());
}

bool TvynxDataCountryGroup::CountryGroupIdIsUsed() const
{
    const TvynxDataCountryGroupList* list = ParentCountryGroupList();
    // Without a parent list the id counts as unused.
    return list != nullptr && list->CountryGroupIdIsUsed(Id());
}

void TvynxDataCountryGroup::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    // Appends to aFehlerInfo only when the group has no codes; otherwise nothing is added.
    if (fvyn6StringsCountryCodes->Count() == 0)
        aFehlerInfo.Add(u"Zur CountryGroup \""_s + fBezeichnung + u"\" Wurden keine Länderkürzel ausgewählt"_s);
}

TvynxDataCountryGroupList::TvynxDataCountryGroupList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : CatalogueIdListOf<TvynxDataCountryGroup>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* TvynxDataCountryGroupList::AddItem()
{
    return AppendItem(
        vynxCreate<TvynxDataCountryGroup>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

TvynxDataCountryGroup* TvynxDataCountryGroupList::AddCountryGroup()
{
    // The cast holds because AddItem creates a TvynxDataCountryGroup.
    return static_cast<TvynxDataCountryGroup*>(AddItem());
}

TvynxDataCountryGroup* TvynxDataCountryGroupList::AddCountryGroup(const QString& aName, const QStringList& aCodes)
{
    // The name is set before the codes, and the codes go through SetCountryCodesArray, so empty
    // codes are skipped here too.
    TvynxDataCountryGroup* group = AddCountryGroup();
    group->SetBezeichnung(aName);
    group->SetCountryCodesArray(aCodes);
    return group;
}

TvynxDataCountryGroup* TvynxDataCountryGroupList::CountryGroupObjectByName(const QString& aName) const
{
    // An empty name never matches, not even a group with an empty name. Otherwise the first
    // case-insensitive match wins, so "europe" finds a group named "Europe".
    if (aName.isEmpty())
        return nullptr;
    return FirstItem([&](const TvynxDataCountryGroup& aGroup) {
        return aGroup.Bezeichnung().compare(aName, Qt::CaseInsensitive) == 0;
    });
}

int TvynxDataCountryGroupList::CountryGroupIdByName(const QString& aName) const
{
    const TvynxDataCountryGroup* group = CountryGroupObjectByName(aName);
    return group != nullptr ? group->Id() : 0;
}

void TvynxDataCountryGroupList::CountryGroupNamenToStrings(TStringList& aStrings, bool aAddEmpty) const
{
    QStringList names;
    // aAddEmpty puts one empty line before all names.
    if (aAddEmpty)
        names.append(QString());
    for (int i = 0; i < Count(); ++i)
        names.append(Items(i)->Bezeichnung());
    vynxAssignLines(aStrings, names);
}

void TvynxDataCountryGroupList::AllCountryCodesToStrings(TStringList& aStrings) const
{
    // Codes from all groups are merged into a list built with dupIgnore, and that merged list is
    // what is copied into aStrings.
    TStringList codes(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        codes.AddStrings(Items(i)->CountryCodesArray());
    vynxAssignLines(aStrings, codes.ToQStringList());
}

QStringList TvynxDataCountryGroupList::CountryGroupNamesFromIds(const QList<int>& aIds) const
{
    QStringList names;
    for (const TvynxDataCountryGroup* group : ItemsByIds(aIds))
        names.append(group->Bezeichnung());
    return names;
}

QList<int> TvynxDataCountryGroupList::CountryGroupIdsFromNames(const QStringList& aNames) const
{
    QList<int> ids;
    for (const QString& name : aNames) {
        const int id = CountryGroupIdByName(name);
        // Unknown names give 0 and are skipped, so the id list can be shorter than aNames and
        // positions need not line up.
        if (id > 0)
            ids.append(id);
    }
    return ids;
}

bool TvynxDataCountryGroupList::CountryGroupIdIsUsed(int aId) const
{
    Q_UNUSED(aId);
    return false;
}

void TvynxDataCountryGroupList::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    // Adds a message only when no country group exists; a non-empty list adds nothing here.
    if (Count() == 0)
        aFehlerInfo.Add(u"Es wurden keine Countrygroups angelegt"_s);
}
