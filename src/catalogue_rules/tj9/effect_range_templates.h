#pragma once
// Effect-range templates: the effect ranges of all lenses grouped by their
// refraction window (sphere, cylinder, cylinder part and addition limits),
// so that one window can be looked at across lenses and diameters and
// filtered by lens code and diameter.
//
// The root rebuilds the templates after every load (CreateData); they live
// in memory only ("WITMPL" carries nothing but the base fields and the root
// does not write it). A window's key is TVynxRefractionRange::UniqueId.
//
// A template holds the effect ranges by pointer and object id; a range that
// has been deleted since the templates were built is left out of every
// answer. Tag names can be read but not edited: nothing edits them and
// nothing stores them, so every template has none.

#include "catalogue_types/diameter.h"
#include "catalogue_types/refraction_range.h"
#include "model/core/vynx_object.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TStringList;
class Tvyn6DataGlasWirkung;

// One window with the effect ranges that have it (a plain object).
class TvynxWirkungsTemplatesRangeData {
public:
    // aOwner: the templates object, whose root registers the effect ranges.
    TvynxWirkungsTemplatesRangeData(const TVynxRefractionRange& aRefractionRange, const TCustomVynxObject* aOwner);

    const TVynxRefractionRange& RefractionRange() const { return fRefractionRange; }
    // The effect ranges that still exist, in the order they were added.
    QList<Tvyn6DataGlasWirkung*> GlaswirkungList() const;
    int DetailCount() const;
    // Appended (no duplicate check).
    void AddRangeDetail(Tvyn6DataGlasWirkung* aGlasWirkung);

    // ---- tags (read only) ----
    int TagnameCount() const { return fTagnames.size(); }
    // An index outside 0..count-1 raises.
    QString Tagname(int aIndex) const;
    // All tags separated by blanks.
    QString Tagnames() const;
    bool ContainsTagname(const QString& aTagname) const;
    // Some tag contains the text (case ignored).
    bool ContainsTagPart(const QString& aTagPart) const;
    // Emptied first when asked, then the tags appended.
    void AddTagnamesToStrings(TStringList& aStrings, bool aClear) const;

    // ---- lens codes and diameters ----
    bool ContainsGlasCode(const QString& aGlasCode) const;
    bool ContainsGlasCodes(const TStringList& aGlasCodes) const;
    bool ContainsDurchmesser(const Tvyn6DurchmesserArray& aDurchmesser) const;
    bool ContainsGlasCodeDurchmesser(const QString& aGlasCode, const Tvyn6Durchmesser& aDurchmesser) const;
    // The diameter texts, sorted, each once.
    void UsedDiameterToStrings(TStringList& aStrings) const;
    QString UsedDiameterAsString() const;

private:
    struct Detail {
        Tvyn6DataGlasWirkung* Range;
        qint64 ObjectId;
    };
    std::vector<Detail> fGlaswirkungList;
    QStringList fTagnames;
    TVynxRefractionRange fRefractionRange;
    const TCustomVynxObject* fOwner;
};

// A non-owning list of range data.
class TvynxWirkungsTemplatesRangeDataList : public QList<TvynxWirkungsTemplatesRangeData*> {
public:
    void TagnamesToStrings(TStringList& aStrings) const;
    void GlasCodesToStrings(TStringList& aStrings) const;
    void LoadFromArray(const QList<TvynxWirkungsTemplatesRangeData*>& aArray);
    QList<TvynxWirkungsTemplatesRangeData*> AsArray() const { return *this; }
};

// The windows by key, in the order they were first met; owns the range data.
class TvynxWirkungsTemplatesRangeDataDictionary {
public:
    explicit TvynxWirkungsTemplatesRangeDataDictionary(const TCustomVynxObject* aOwner) : fOwner(aOwner) {}
    void Clear();
    int Count() const { return static_cast<int>(fData.size()); }
    // The window of the effect range (its sphere, RM2 cylinder, cylinder
    // effect and addition limits, clamped) gets the range appended.
    void AddGlasWirkung(Tvyn6DataGlasWirkung* aGlasWirkung);
    void AddRangeData(const TVynxRefractionRange& aRefractionRange, Tvyn6DataGlasWirkung* aGlasWirkung);
    // The range data of the window; a new one (without tags) when missing.
    TvynxWirkungsTemplatesRangeData* GetRangeDataObject(const TVynxRefractionRange& aRefractionRange);
    QList<TvynxWirkungsTemplatesRangeData*> Values() const;

private:
    const TCustomVynxObject* fOwner;
    std::vector<std::unique_ptr<TvynxWirkungsTemplatesRangeData>> fData;
    QHash<QString, TvynxWirkungsTemplatesRangeData*> fByKey;
};

class TvynxWirkungsTemplates : public TCustomVynxObject {
public:
    TvynxWirkungsTemplates(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("WITMPL"); }
    void ClearData(bool InitData) override;

    TvynxWirkungsTemplatesRangeDataDictionary& RangeDataDictionary() { return fRangeDataDictionary; }
    // Adds every effect range of every lens of the root's lens list.
    void CreateData();
    QList<TvynxWirkungsTemplatesRangeData*> DataToArray() const;
    // All for an empty tag, else those that have the tag.
    QList<TvynxWirkungsTemplatesRangeData*> DataToArray(const QString& aTagname) const;
    void DataToList(TvynxWirkungsTemplatesRangeDataList& aList) const;
    void DataToList(TvynxWirkungsTemplatesRangeDataList& aList, const QString& aTagname) const;
    void TagnamesToStrings(TStringList& aStrings) const;
    // The lens codes of all effect ranges, sorted, each once.
    void GlasCodesToStrings(TStringList& aStrings) const;
    // Empty when either argument is empty; else each range data once per
    // (code, diameter) pair it holds an effect range of.
    QList<TvynxWirkungsTemplatesRangeData*> DataToArrayFromGlasCodeDurchmesser(
        const QStringList& aGlasCodes, const Tvyn6DurchmesserArray& aDurchmesser) const;
    void DataToListFromGlasCodeDurchmesser(TvynxWirkungsTemplatesRangeDataList& aList, const QStringList& aGlasCodes,
                                           const Tvyn6DurchmesserArray& aDurchmesser) const;

private:
    TvynxWirkungsTemplatesRangeDataDictionary fRangeDataDictionary;
};
