#pragma once
// Value ranges of order options: which values an order may carry for an
// option (a numeric range in steps, a list of numbers or a list of texts,
// optionally with a recommended value). Ranges are named and kept once in the
// root's list ("OORL" of "OOR"); every lens and coating has an assignment
// ("OORAS") that points to at most one live range per option.
//
// References of an assignment are plain pointers into the root's list. A
// range that leaves the list turns every reference to it into a dead one
// (the list clears them in the assignments of the root's lenses and
// coatings, and a reference to a range that is not in the list counts as
// dead anyway); dead references keep their place but every read passes
// over them.
//
// The file format does not store an assignment's references ("OORAS" holds
// only the base fields): they travel in the RM2 data. Assign of a lens or
// coating carries them over.

#include "catalogue_rules/tj9/catalogue_ids.h"
#include "catalogue_types/rm2/order_option_field_types.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class OrderOptionProductView;
class Tvyn6DataFloatValueDictionary;
class Tvyn6DataStringDictionary;
class TvynxDataOrderOptionRangeList;

// The deprecated per-option value ranges that a lens or coating keeps with
// its RM2 order options, as the conversion into named ranges reads them
// (field types 0 to 140).
class DeprecatedOrderOptionRangeView {
public:
    virtual ~DeprecatedOrderOptionRangeView() = default;
    virtual bool GetUseRange(TvynxOrderOptionsFeldTypEnum aIndex) const = 0;
    virtual double GetMinValue(TvynxOrderOptionsFeldTypEnum aIndex) const = 0;
    virtual double GetMaxValue(TvynxOrderOptionsFeldTypEnum aIndex) const = 0;
    virtual double GetStufeValue(TvynxOrderOptionsFeldTypEnum aIndex) const = 0;
    // Every range off and 0.
    virtual void ClearDeprecatedRanges() = 0;
};

// Which form of a range is in force.
enum TValueKind : quint8 { vkNumValue, vkNumValues, vkTextValue };

// The free-name rule of ranges: the default name when aTaken refuses it,
// else the default followed by the first of 1 ... 10000 that aTaken refuses;
// when all are taken "Kein freier Rangename vorhanden: a>10000" is raised.
QString vynxNextFreeRangeName(const QString& aDefaultName, const std::function<bool(const QString&)>& aTaken);

// "OOR": "ID", "OO" (RM2 code of the option), "RAN" (name), then by kind
// "NVF", "NVT", "NVS" / the "NVL" element / the "TVL" element, then, when a
// recommended value is given, "NVR" (numeric kinds) or "TVR" (texts).
// Reading: the last of "NVF", "NVT", "NVS", "NVL", "TVL" decides the kind.
class TvynxDataOrderOptionRange : public CatalogueIdMixin<TCustomVynxObject> {
public:
    TvynxDataOrderOptionRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~TvynxDataOrderOptionRange() override;

    QString xmlTagName() const override { return QStringLiteral("OOR"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Kind vkNumValue, all values 0 or empty, no recommended value; id,
    // option and name stay.
    void ClearData(bool InitData) override;

    // The setters of the option, the name and the values tell the list that
    // holds the range (its look-ups start afresh).
    TvynxOrderOptionsFeldTypEnum OrderOption() const { return fOrderOption; }
    void SetOrderOption(TvynxOrderOptionsFeldTypEnum aValue);
    const QString& RangeName() const { return fRangeName; }
    void SetRangeName(const QString& aValue);
    TValueKind ValueKind() const { return fValueKind; }
    void SetValueKind(TValueKind aValue) { fValueKind = aValue; }
    double NumValueFrom() const { return fNumValueFrom; }
    void SetNumValueFrom(double aValue);
    double NumValueTo() const { return fNumValueTo; }
    void SetNumValueTo(double aValue);
    double NumValueStep() const { return fNumValueStep; }
    void SetNumValueStep(double aValue);
    bool RecommendedUsed() const { return fRecommendedUsed; }
    void SetRecommendedUsed(bool aValue) { fRecommendedUsed = aValue; }
    double NumValuesRecommendedNumValue() const { return fNumValuesRecommendedNumValue; }
    void SetNumValuesRecommendedNumValue(double aValue) { fNumValuesRecommendedNumValue = aValue; }
    const QString& TextValuesRecommendedTextValue() const { return fTextValuesRecommendedTextValue; }
    void SetTextValuesRecommendedTextValue(const QString& aValue) { fTextValuesRecommendedTextValue = aValue; }
    Tvyn6DataFloatValueDictionary* NumValues() const { return fNumValues.get(); }
    Tvyn6DataStringDictionary* TextValues() const { return fTextValues.get(); }

    TvynxDataOrderOptionRangeList* ParentOrderOptionRangeList() const;
    // The option's TJ9 name (empty for RM2-only options), " - ", the name.
    QString CombinedRangeName() const;
    // "Range", "Num-Values", "Text-Values".
    QString ValueKindStr() const;
    // For vkNumValue the number ("." as separator), else empty.
    QString ValueFromStr() const;
    QString ValueToStr() const;
    QString ValueStepStr() const;
    // Empty unless a recommended value is given.
    QString ValueRecommendedStr() const;
    // The numbers ascending, or the texts sorted; empty for vkNumValue.
    QString ValueListStr(const QString& aSeparator) const;
    // Same option and from, to and step equal within the tolerance
    // (the kind is not looked at).
    bool MatchValues(TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom, double aTo, double aStep) const;
    // The root's lenses, in list order, whose assignment references the range.
    void FillLensList(QList<OrderOptionProductView*>& aList) const;

private:
    // The option, the name or the values changed.
    void KeysChanged() const;

    TvynxOrderOptionsFeldTypEnum fOrderOption = ooftNichtgefuellt;
    QString fRangeName;
    TValueKind fValueKind = vkNumValue;
    double fNumValueFrom = 0;
    double fNumValueTo = 0;
    double fNumValueStep = 0;
    std::unique_ptr<Tvyn6DataFloatValueDictionary> fNumValues;
    std::unique_ptr<Tvyn6DataStringDictionary> fTextValues;
    bool fRecommendedUsed = false;
    double fNumValuesRecommendedNumValue = 0;
    QString fTextValuesRecommendedTextValue;
};

// "OORL": the root's central list.
//
// Finding a range by value or a free name goes through look-ups of the list
// (the ranges by option and values, the names taken per option, and per
// base name the number the free-name search has reached), made when first
// needed and dropped on every change of the list or of a range's option,
// name or values. A range the list adds itself goes into them, so adding n
// ranges one by one (an RM2 file naming thousands of distinct ranges) costs
// n look-ups instead of n passes over the list.
class TvynxDataOrderOptionRangeList : public CatalogueIdListOf<TvynxDataOrderOptionRange> {
public:
    TvynxDataOrderOptionRangeList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);
    ~TvynxDataOrderOptionRangeList() override;

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("OORL"); }
    QString ItemTagName() const override { return QStringLiteral("OOR"); }
    // The references of the root's lenses and coatings to the ranges die first.
    void ClearData(bool InitData) override;

    // A new empty range (vkNumValue, id 0).
    TvynxDataOrderOptionRange* AddOrderOptionRange();
    // A new numeric range (id 0 until CheckIds); a name or values that a
    // range of the same option already has raise.
    TvynxDataOrderOptionRange* AddOrderOptionRange(TvynxOrderOptionsFeldTypEnum aOrderOption, const QString& aName,
                                                   double aFrom, double aTo, double aStep);
    // The first range with these values, whatever its name; else a new one
    // under the next free name.
    TvynxDataOrderOptionRange* GetOrAddOrderOptionRange(TvynxOrderOptionsFeldTypEnum aOrderOption,
                                                        const QString& aPreferredName, double aFrom, double aTo,
                                                        double aStep);

    TvynxDataOrderOptionRange* OrderOptionRangeByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    TvynxDataOrderOptionRange* OrderOptionRangeById(int aId) const { return ItemById(aId); }
    TvynxDataOrderOptionRange* OrderOptionRangeByValue(TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom,
                                                       double aTo, double aStep) const;
    // The ranges of the option (none for ooftNichtgefuellt), or all ranges.
    QList<TvynxDataOrderOptionRange*> OrderOptionRangesAsArray(TvynxOrderOptionsFeldTypEnum aOrderOption) const;
    QList<TvynxDataOrderOptionRange*> OrderOptionRangesAsArray() const;
    QStringList OrderOptionRangeNamesToStringArray(TvynxOrderOptionsFeldTypEnum aOrderOption) const;
    // Ignoring case.
    bool RangeNameExist(TvynxOrderOptionsFeldTypEnum aOrderOption, const QString& aName) const;
    QString NextFreeRangeName(TvynxOrderOptionsFeldTypEnum aOrderOption, const QString& aDefaultName) const;
    // Deletes (from the end) the ranges of ooftNichtgefuellt.
    void CheckOrderOptions();
    // The deprecated ranges of every lens, then of every coating, become
    // named ranges "OldRM2Range" in the product's assignment and are cleared.
    void ReorgRM2DataToTJ9();

    // A range of the list changed its option, name or values.
    void RangeKeysChanged();
    // How many ranges, keys and names the look-ups have visited since the
    // list was made: what finding ranges and free names has cost.
    qint64 LookupSteps() const { return fLookupSteps; }

protected:
    void ItemRemoved(TCustomVynxObject* aItem) override;
    void ItemsChanged() override;

private:
    struct Lookups;
    Lookups& EnsureLookups() const;
    // The look-ups' answers: the list index of the first range with the
    // values (-1: none); whether a range of the option has the name.
    int ValueIndex(TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom, double aTo, double aStep) const;
    bool NameTaken(TvynxOrderOptionsFeldTypEnum aOrderOption, const QString& aName) const;

    mutable std::unique_ptr<Lookups> fLookups;
    mutable qint64 fLookupSteps = 0;
};

// A non-owning list of ranges (entries may be nullptr: dead references of
// an assignment).
class TvynxDataOrderOptionRangeListSimple : public VynxSimpleList<TvynxDataOrderOptionRange> {
public:
    void Delete(int aIndex) { fItems.erase(fItems.begin() + aIndex); }
    void Put(int aIndex, TvynxDataOrderOptionRange* aRange) { fItems[static_cast<size_t>(aIndex)] = aRange; }
    // Over the ranges held, whatever their option; ignoring case.
    bool RangeNameExist(const QString& aName) const;
    QString NextFreeRangeName(const QString& aDefaultName) const;
};

// "OORAS": the ranges of one lens or coating (the element holds the base
// fields only).
class TvynxDataOrderOptionRangeAssignment : public TCustomVynxObject {
public:
    TvynxDataOrderOptionRangeAssignment(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                        bool CreateObjectId);
    ~TvynxDataOrderOptionRangeAssignment() override;

    QString xmlTagName() const override { return QStringLiteral("OORAS"); }
    // Empties the references.
    void ClearData(bool InitData) override;

    // The number of references, dead ones included.
    int OrderOptionRangeCount() const { return fOrderOptionRanges->Count(); }
    // The referenced range, nullptr when dead; an index outside the
    // references raises EkvArgumentOutOfRangeException.
    TvynxDataOrderOptionRange* OrderOptionRange(int aIndex) const;
    // The live ranges in reference order.
    QList<TvynxDataOrderOptionRange*> OrderOptionRangesToArray() const;
    // From the last reference to the first, the first live range of the
    // option; nullptr when none.
    TvynxDataOrderOptionRange* OrderOptionRangeByOrderOption(TvynxOrderOptionsFeldTypEnum aOrderOption) const;
    QString OrderOptionRangeNameByOrderOption(TvynxOrderOptionsFeldTypEnum aOrderOption) const;
    // A live range of the same option is removed first, then the range is
    // appended: at most one live range per option, the newest wins.
    void AddOrderOptionRange(TvynxDataOrderOptionRange* aRange);
    // The range with the id in the root's list, added as above; nullptr when
    // none.
    TvynxDataOrderOptionRange* AddOrderOptionRangeId(int aId);
    // Removes the first reference to the range.
    void RemoveOrderOptionRange(const TvynxDataOrderOptionRange* aRange);
    // Referenced, dead or live.
    bool ContainsOrderOptionRange(const TvynxDataOrderOptionRange* aRange) const;
    // Every reference to the range becomes a dead one (the range leaves the
    // root's list).
    void KillOrderOptionRange(const TvynxDataOrderOptionRange* aRange);

protected:
    // A copy takes the source's live references (ranges of another root by
    // option and name).
    void AssignReferences(const TCustomVynxObject& aSource) override;

private:
    // The reference points to a range of the root's list.
    bool IsLive(const TvynxDataOrderOptionRange* aRange) const;

    std::unique_ptr<TvynxDataOrderOptionRangeListSimple> fOrderOptionRanges;
};
