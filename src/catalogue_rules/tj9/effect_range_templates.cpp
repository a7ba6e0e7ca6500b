/*
 * Groups lens power ranges into templates: each range's limits become a refraction window, and
 * ranges whose windows share one UniqueId land in the same range-data object, which the dictionary
 * owns and indexes by that id. TvynxWirkungsTemplates fills the dictionary from every range of
 * every lens under its root object in CreateData and empties it in ClearData. Queries by tag name,
 * glass code or diameter go through the data objects. Each data object remembers its ranges as
 * pointer plus object id and answers only from ranges the root's object registry still maps to
 * that pointer, so a range removed from the model drops out of every query.
 */
#include "catalogue_rules/tj9/effect_range_templates.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// TvynxWirkungsTemplatesRangeData

TvynxWirkungsTemplatesRangeData::TvynxWirkungsTemplatesRangeData(const TVynxRefractionRange& aRefractionRange,
                                                                 const TCustomVynxObject* aOwner)
    : fRefractionRange(aRefractionRange), fOwner(aOwner)
{
}

// Compares the pointer the registry returns for the stored id with the stored pointer, without
// dereferencing either. Without an owner or a root the result is empty.
QList<Tvyn6DataGlasWirkung*> TvynxWirkungsTemplatesRangeData::GlaswirkungList() const
{
    QList<Tvyn6DataGlasWirkung*> result;
    const Tvyn6Dataobject* root = fOwner != nullptr ? fOwner->Rootvyn6Dataobject() : nullptr;
    for (const Detail& detail : fGlaswirkungList) {
        // The registry answers without looking at the range itself.
        const TCustomVynxObject* registered =
            root != nullptr ? root->ObjectDict().ObjectFromId(detail.ObjectId) : nullptr;
        if (registered == detail.Range)
            result.append(detail.Range);
    }
    return result;
}

int TvynxWirkungsTemplatesRangeData::DetailCount() const
{
    // Counts only the ranges still registered, which can be fewer than the ones added.
    return static_cast<int>(GlaswirkungList().size());
}

void TvynxWirkungsTemplatesRangeData::AddRangeDetail(Tvyn6DataGlasWirkung* aGlasWirkung)
{
    // The object id is captured at insertion so that GlaswirkungList can later check whether the
    // registry still maps it to this pointer.
    if (aGlasWirkung != nullptr)
        fGlaswirkungList.push_back({aGlasWirkung, aGlasWirkung->ObjectID()});
}

QString TvynxWirkungsTemplatesRangeData::Tagname(int aIndex) const
{
    // Upper bound TagnameCount() - 1, so with no tag names every index raises.
    CheckIndexInRange(aIndex, 0, TagnameCount() - 1,
                      u"TvynxWirkungsTemplates.TvynxWirkungsTemplatesRangeData.Tagname"_s);
    return fTagnames.at(aIndex);
}

QString TvynxWirkungsTemplatesRangeData::Tagnames() const
{
    return fTagnames.join(u" "_s);
}

bool TvynxWirkungsTemplatesRangeData::ContainsTagname(const QString& aTagname) const
{
    // A tag has to match as a whole under SameTextUnicode, while ContainsTagPart accepts a tag
    // that merely contains the given part.
    return std::any_of(fTagnames.cbegin(), fTagnames.cend(),
                       [&](const QString& aTag) { return SameTextUnicode(aTag, aTagname); });
}

bool TvynxWirkungsTemplatesRangeData::ContainsTagPart(const QString& aTagPart) const
{
    return std::any_of(fTagnames.cbegin(), fTagnames.cend(),
                       [&](const QString& aTag) { return ContainsTextUnicode(aTag, aTagPart); });
}

void TvynxWirkungsTemplatesRangeData::AddTagnamesToStrings(TStringList& aStrings, bool aClear) const
{
    // The guard brackets the updates. Without aClear the tags are appended, which lets one list
    // gather the tags of several data objects.
    StringListUpdateGuard guard(aStrings);
    if (aClear)
        aStrings.Clear();
    for (const QString& tag : fTagnames)
        aStrings.Add(tag);
}

bool TvynxWirkungsTemplatesRangeData::ContainsGlasCode(const QString& aGlasCode) const
{
    // Compares each live range's GlasEDV(1) with SameTextAscii and stops at the first match.
    for (const Tvyn6DataGlasWirkung* range : GlaswirkungList())
        if (SameTextAscii(range->GlasEDV(1), aGlasCode))
            return true;
    return false;
}

bool TvynxWirkungsTemplatesRangeData::ContainsGlasCodes(const TStringList& aGlasCodes) const
{
    // True as soon as any one of the codes is found; an empty list gives false.
    for (const QString& code : aGlasCodes)
        if (ContainsGlasCode(code))
            return true;
    return false;
}

bool TvynxWirkungsTemplatesRangeData::ContainsDurchmesser(const Tvyn6DurchmesserArray& aDurchmesser) const
{
    // True if any live range has any of the given diameters; an empty array gives false.
    for (const Tvyn6DataGlasWirkung* range : GlaswirkungList())
        for (const Tvyn6Durchmesser& diameter : aDurchmesser)
            if (range->DM.SameAs(diameter))
                return true;
    return false;
}

bool TvynxWirkungsTemplatesRangeData::ContainsGlasCodeDurchmesser(const QString& aGlasCode,
                                                                  const Tvyn6Durchmesser& aDurchmesser) const
{
    // Both the code and the diameter have to match on the same range.
    for (const Tvyn6DataGlasWirkung* range : GlaswirkungList())
        if (SameTextAscii(range->GlasEDV(1), aGlasCode) && range->DM.SameAs(aDurchmesser))
            return true;
    return false;
}

void TvynxWirkungsTemplatesRangeData::UsedDiameterToStrings(TStringList& aStrings) const
{
    // With dupIgnore, a diameter text shared by several ranges appears only once before it
    // replaces aStrings.
    TStringList texts(true, dupIgnore);
    for (const Tvyn6DataGlasWirkung* range : GlaswirkungList())
        texts.Add(range->DM.AsString());
    aStrings.Assign(texts);
}

QString TvynxWirkungsTemplatesRangeData::UsedDiameterAsString() const
{
    TStringList texts;
    UsedDiameterToStrings(texts);
    // The same diameter texts, joined with single spaces.
    return texts.ToQStringList().join(u" "_s);
}

// ---------------------------------------------------------------------------
// TvynxWirkungsTemplatesRangeDataList

void TvynxWirkungsTemplatesRangeDataList::TagnamesToStrings(TStringList& aStrings) const
{
    // Gathers the tags of all data objects, and dupIgnore keeps a tag shared by several of them
    // only once.
    TStringList tags(true, dupIgnore);
    for (const TvynxWirkungsTemplatesRangeData* data : *this)
        data->AddTagnamesToStrings(tags, false);
    aStrings.Assign(tags);
}

void TvynxWirkungsTemplatesRangeDataList::GlasCodesToStrings(TStringList& aStrings) const
{
    TStringList codes(true, dupIgnore);
    // Only live ranges contribute codes, and a code shared by several ranges appears once.
    for (const TvynxWirkungsTemplatesRangeData* data : *this)
        for (const Tvyn6DataGlasWirkung* range : data->GlaswirkungList())
            codes.Add(range->GlasEDV(1));
    aStrings.Assign(codes);
}

void TvynxWirkungsTemplatesRangeDataList::LoadFromArray(const QList<TvynxWirkungsTemplatesRangeData*>& aArray)
{
    // Replaces the list's contents with the pointers, which remain owned by the dictionary.
    QList<TvynxWirkungsTemplatesRangeData*>::operator=(aArray);
}

// ---------------------------------------------------------------------------
// TvynxWirkungsTemplatesRangeDataDictionary

void TvynxWirkungsTemplatesRangeDataDictionary::Clear()
{
    // Both are cleared together, so fByKey never points into released data.
    fByKey.clear();
    fData.clear();
}

void TvynxWirkungsTemplatesRangeDataDictionary::AddGlasWirkung(Tvyn6DataGlasWirkung* aGlasWirkung)
{
    // A null range is ignored. Two ranges with identical limits build equal windows, so they share
    // one UniqueId and one data object.
    if (aGlasWirkung == nullptr)
        return;
    TVynxRefractionRange window;
    window.Clear();
    window.SetMaxMeridianFrom(aGlasWirkung->sphVon);
    window.SetMaxMeridianTo(aGlasWirkung->sphbis);
    window.SetCylinderFrom(aGlasWirkung->CylVonRM2);
    window.SetCylinderTo(aGlasWirkung->CylBisRM2);
    window.SetCylinderPartFrom(aGlasWirkung->CylWirkVon);
    window.SetCylinderPartTo(aGlasWirkung->CylWirkBis);
    window.SetAddDegUsage(adAdd);
    // The window carries the range's own addition limits.
    window.SetRefractionRangeAddDegVorgabeVerwenden(false);
    window.SetAddDegFrom(aGlasWirkung->AddVon);
    window.SetAddDegTo(aGlasWirkung->AddBis);
    AddRangeData(window, aGlasWirkung);
}

void TvynxWirkungsTemplatesRangeDataDictionary::AddRangeData(const TVynxRefractionRange& aRefractionRange,
                                                             Tvyn6DataGlasWirkung* aGlasWirkung)
{
    // Finds or creates the data object for the window, then adds the range as one of its details.
    GetRangeDataObject(aRefractionRange)->AddRangeDetail(aGlasWirkung);
}

TvynxWirkungsTemplatesRangeData* TvynxWirkungsTemplatesRangeDataDictionary::GetRangeDataObject(
    const TVynxRefractionRange& aRefractionRange)
{
    // Looks the window up by its UniqueId, and on a miss creates a data object that carries fOwner
    // for its later registry checks.
    const QString key = aRefractionRange.UniqueId();
    if (TvynxWirkungsTemplatesRangeData* data = fByKey.value(key, nullptr))
        return data;
    fData.push_back(std::make_unique<TvynxWirkungsTemplatesRangeData>(aRefractionRange, fOwner));
    fByKey.insert(key, fData.back().get());
    return fData.back().get();
}

QList<TvynxWirkungsTemplatesRangeData*> TvynxWirkungsTemplatesRangeDataDictionary::Values() const
{
    // Returned in creation order, because fData is a vector filled in the order the keys first
    // appeared.
    QList<TvynxWirkungsTemplatesRangeData*> result;
    for (const auto& data : fData)
        result.append(data.get());
    return result;
}

// ---------------------------------------------------------------------------
// TvynxWirkungsTemplates

TvynxWirkungsTemplates::TvynxWirkungsTemplates(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                               bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId), fRangeDataDictionary(this)
{
}

void TvynxWirkungsTemplates::ClearData(bool InitData)
{
    // The base data is cleared first, then the owned range data.
    TCustomVynxObject::ClearData(InitData);
    fRangeDataDictionary.Clear();
}

void TvynxWirkungsTemplates::CreateData()
{
    // Without a root or a lens list the dictionary stays unchanged.
    const Tvyn6DataGlasliste* lenses = Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->Glasliste() : nullptr;
    if (lenses == nullptr)
        return;
    for (int i = 0; i < lenses->Count(); ++i) {
        const Tvyn6DataGlasWirkungsListe* ranges = lenses->Items(i)->WirkungsListe();
        // Adds every range of every lens. Ranges with equal limits gather under one data object.
        for (int j = 0; j < ranges->Count(); ++j)
            fRangeDataDictionary.AddGlasWirkung(ranges->Items(j));
    }
}

QList<TvynxWirkungsTemplatesRangeData*> TvynxWirkungsTemplates::DataToArray() const
{
    return fRangeDataDictionary.Values();
}

QList<TvynxWirkungsTemplatesRangeData*> TvynxWirkungsTemplates::DataToArray(const QString& aTagname) const
{
    // An empty tag name selects every data object.
    if (aTagname.isEmpty())
        return DataToArray();
    QList<TvynxWirkungsTemplatesRangeData*> result;
    for (TvynxWirkungsTemplatesRangeData* data : fRangeDataDictionary.Values())
        if (data->ContainsTagname(aTagname))
            result.append(data);
    return result;
}

void TvynxWirkungsTemplates::DataToList(TvynxWirkungsTemplatesRangeDataList& aList) const
{
    aList.LoadFromArray(DataToArray());
}

void TvynxWirkungsTemplates::DataToList(TvynxWirkungsTemplatesRangeDataList& aList, const QString& aTagname) const
{
    aList.LoadFromArray(DataToArray(aTagname));
}

void TvynxWirkungsTemplates::TagnamesToStrings(TStringList& aStrings) const
{
    TvynxWirkungsTemplatesRangeDataList all;
    DataToList(all);
    all.TagnamesToStrings(aStrings);
}

void TvynxWirkungsTemplates::GlasCodesToStrings(TStringList& aStrings) const
{
    TvynxWirkungsTemplatesRangeDataList all;
    DataToList(all);
    all.GlasCodesToStrings(aStrings);
}

QList<TvynxWirkungsTemplatesRangeData*> TvynxWirkungsTemplates::DataToArrayFromGlasCodeDurchmesser(
    const QStringList& aGlasCodes, const Tvyn6DurchmesserArray& aDurchmesser) const
{
    QList<TvynxWirkungsTemplatesRangeData*> result;
    // An empty code list or an empty diameter array returns no data at all.
    if (aGlasCodes.isEmpty() || aDurchmesser.isEmpty())
        return result;
    // A data object is appended once for each matching pair of code and diameter, so it can appear
    // several times in the result.
    for (TvynxWirkungsTemplatesRangeData* data : fRangeDataDictionary.Values())
        for (const QString& code : aGlasCodes)
            for (const Tvyn6Durchmesser& diameter : aDurchmesser)
                if (data->ContainsGlasCodeDurchmesser(code, diameter))
                    result.append(data);
    return result;
}

void TvynxWirkungsTemplates::DataToListFromGlasCodeDurchmesser(TvynxWirkungsTemplatesRangeDataList& aList,
                                                               const QStringList& aGlasCodes,
                                                               const Tvyn6DurchmesserArray& aDurchmesser) const
{
    // Fills the list from the array search, and the dictionary still owns every object in it.
    aList.LoadFromArray(DataToArrayFromGlasCodeDurchmesser(aGlasCodes, aDurchmesser));
}
