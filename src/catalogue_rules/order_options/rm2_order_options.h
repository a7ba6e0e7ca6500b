#pragma once
// The RM2 order options of a lens or coating ("OROP": which options an order
// must or may state, by channel), their deprecated per-option value ranges
// ("OORA"), the manufacturer's names and titles of the options ("OOTI", one
// per data model, with the differing names), the comparison of the RM2
// options with the TJ9 assignment, and the lists of which products use an
// option.
//
// An option is in at most one of the four channel sets: every way of adding
// one (the setters, SetOrderOptionPrio, reading) takes it out of the others.

#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/rm2/order_option_field_types.h"
#include "model/core/deferred_parts.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

class OrderOptionProductView;
class TStringList;
class Tvyn6DataOrderOptionsNames;
class Tvyn6DataOrderOptionsRm2;
class TvynxDataOrderOptionAssignment;
class TvynxDataOrderOptionRangeAssignment;
class TvynxDataOrderOptionsDifferingNameList;

// The most values FillRangeToDoubleArray lists for one range.
inline constexpr int kMaxRm2RangeValues = 100000;

// "OORA": per field type a use flag, minimum, maximum and step; for every
// used type "URANG", "MINV", "MAXV", "STUV" followed by its RM2 code.
class Tvyn6DataOrderOptionsRangeRm2Deprecated : public TCustomVynxObject, public DeprecatedOrderOptionRangeView {
public:
    Tvyn6DataOrderOptionsRangeRm2Deprecated(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                            bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("OORA"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    // "MINV", "MAXV", "STUV" switch the range on.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Every range off and 0.
    void ClearData(bool InitData) override;

    // A field type outside the enumeration reads off and 0 and is not stored.
    bool GetUseRange(TvynxOrderOptionsFeldTypEnum aIndex) const override;
    double GetMinValue(TvynxOrderOptionsFeldTypEnum aIndex) const override;
    double GetMaxValue(TvynxOrderOptionsFeldTypEnum aIndex) const override;
    double GetStufeValue(TvynxOrderOptionsFeldTypEnum aIndex) const override;
    void ClearDeprecatedRanges() override { ClearData(false); }
    void SetUseRange(TvynxOrderOptionsFeldTypEnum aIndex, bool aValue);
    void SetMinValue(TvynxOrderOptionsFeldTypEnum aIndex, double aValue);
    void SetMaxValue(TvynxOrderOptionsFeldTypEnum aIndex, double aValue);
    void SetStufeValue(TvynxOrderOptionsFeldTypEnum aIndex, double aValue);

    // Two decimals with "." when the range is used, else empty.
    QString GetMinValueStr(TvynxOrderOptionsFeldTypEnum aIndex) const;
    QString GetMaxValueStr(TvynxOrderOptionsFeldTypEnum aIndex) const;
    QString GetStufeValueStr(TvynxOrderOptionsFeldTypEnum aIndex) const;
    // "," or "." as separator; the range is not switched on.
    void SetMinValueStr(TvynxOrderOptionsFeldTypEnum aIndex, const QString& aValue);
    void SetMaxValueStr(TvynxOrderOptionsFeldTypEnum aIndex, const QString& aValue);
    void SetStufeValueStr(TvynxOrderOptionsFeldTypEnum aIndex, const QString& aValue);

    // The values of the range (empty when off): the minimum, then with a
    // zero step the maximum unless equal, with a positive step minimum +
    // step ... up to the maximum; at most kMaxRm2RangeValues values.
    void FillRangeToDoubleArray(TvynxOrderOptionsFeldTypEnum aIndex, QList<double>& aArray) const;
    // The same values as texts with aDecimals decimals (replaces the content).
    void FillRangeToStrings(TvynxOrderOptionsFeldTypEnum aIndex, TStringList& aStrings, int aDecimals) const;

    // Copies the range of the type from the source; nothing without a source
    // or when the owning RM2 options do not use the type.
    void AssignValues(const Tvyn6DataOrderOptionsRangeRm2Deprecated* aSource, TvynxOrderOptionsFeldTypEnum aIndex);
    void AssignValues(const Tvyn6DataOrderOptionsRangeRm2Deprecated* aSource,
                      const TvynxOrderOptionsFeldTypArray& aIndexArray, bool aClearData);

    Tvyn6DataOrderOptionsRm2* ParentOrderOptionsRm2() const { return FParentOrderOptionsRm2; }

private:
    struct Range {
        bool Use = false;
        double Min = 0;
        double Max = 0;
        double Step = 0;
    };
    const Range* RangeOf(TvynxOrderOptionsFeldTypEnum aIndex) const;
    Range* RangeOf(TvynxOrderOptionsFeldTypEnum aIndex);

    // Made at the first range written: nearly every product has none.
    std::unique_ptr<std::array<Range, TvynxOrderOptionsFeldTypCount>> fRanges;
    Tvyn6DataOrderOptionsRm2* FParentOrderOptionsRm2 = nullptr;
};

// "OROP": "MUTE" (tel/fax must), "KADU" (may), "MUDU" (EDI must), "MUTEDU"
// (tel/fax/EDI must), one element per member holding its RM2 code, then the
// deprecated ranges "OORA".
class Tvyn6DataOrderOptionsRm2 : public TCustomVynxObject {
public:
    Tvyn6DataOrderOptionsRm2(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn6DataOrderOptionsRm2() override;

    QString xmlTagName() const override { return QStringLiteral("OROP"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    // Every channel element adds through the setter (the option leaves the
    // other sets); codes of 0 or below or no number add nothing.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // The four sets empty, the deprecated ranges cleared.
    void ClearData(bool InitData) override;

    // The set of a channel; oopNone gives the empty set.
    TvynxOrderOptionsFeldTypSet Options(TvynxOrderOptionsRm2PrioEnum aPrio) const;
    // Stores the set and removes its members from the other three.
    void SetOptions(TvynxOrderOptionsRm2PrioEnum aPrio, const TvynxOrderOptionsFeldTypSet& aValue);
    TvynxOrderOptionsFeldTypSet OptionsTelFaxMuss() const { return Options(oopTelFaxMuss); }
    TvynxOrderOptionsFeldTypSet OptionsTelFaxDFUEMuss() const { return Options(oopTelFaxDFUEMuss); }
    TvynxOrderOptionsFeldTypSet OptionsDFUEMuss() const { return Options(oopDFUEMuss); }
    TvynxOrderOptionsFeldTypSet OptionsTelFaxDFUEKann() const { return Options(oopTelFaxDFUEKann); }
    void SetOptionsTelFaxMuss(const TvynxOrderOptionsFeldTypSet& aValue) { SetOptions(oopTelFaxMuss, aValue); }
    void SetOptionsTelFaxDFUEMuss(const TvynxOrderOptionsFeldTypSet& aValue)
    {
        SetOptions(oopTelFaxDFUEMuss, aValue);
    }
    void SetOptionsDFUEMuss(const TvynxOrderOptionsFeldTypSet& aValue) { SetOptions(oopDFUEMuss, aValue); }
    void SetOptionsTelFaxDFUEKann(const TvynxOrderOptionsFeldTypSet& aValue)
    {
        SetOptions(oopTelFaxDFUEKann, aValue);
    }

    TvynxOrderOptionsRm2PrioEnum GetOrderOptionPrio(TvynxOrderOptionsFeldTypEnum aOption) const;
    // A value outside the enumeration raises before anything changes; else
    // the option leaves all sets and joins that of the priority.
    void SetOrderOptionPrio(TvynxOrderOptionsFeldTypEnum aOption, TvynxOrderOptionsRm2PrioEnum aValue);
    void RemoveOrderOption(TvynxOrderOptionsFeldTypEnum aOption);
    // The three must sets; all four.
    TvynxOrderOptionsFeldTypSet OptionsMuss() const;
    TvynxOrderOptionsFeldTypSet OptionsVerwendet() const;
    Tvyn6OrderOptionsFeldTypRm2MussKannRec OptionsTelFaxDFUEMussKann() const;

    // The display texts of a channel's members through the root's names
    // (without root: the RM2 code and name, free fields left out).
    QString OptionsStr(TvynxOrderOptionsRm2PrioEnum aPrio) const;
    void OptionsToStrings(TvynxOrderOptionsRm2PrioEnum aPrio, TStringList& aStrings) const;
    QString OptionsTelFaxMussStr() const { return OptionsStr(oopTelFaxMuss); }
    QString OptionsTelFaxDFUEMussStr() const { return OptionsStr(oopTelFaxDFUEMuss); }
    QString OptionsDFUEMussStr() const { return OptionsStr(oopDFUEMuss); }
    QString OptionsTelFaxDFUEKannStr() const { return OptionsStr(oopTelFaxDFUEKann); }

    // Made on first use (RM2 data never fill them).
    Tvyn6DataOrderOptionsRangeRm2Deprecated* OrderOptionsRangeDeprecated() const;

    // The id held for the deprecated ranges while they are not made.
    void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit) override;

protected:
    int HoldReservedIds(std::span<const qint64> aIds, TDateTime aEditDate) override;

private:
    // The priority of every option (oopNone for none), three bits each,
    // 21 to a word: an option has one priority at most.
    static constexpr int kPriosPerWord = 21;
    TvynxOrderOptionsRm2PrioEnum PrioAt(int aOrdinal) const;
    void SetPrioAt(int aOrdinal, TvynxOrderOptionsRm2PrioEnum aPrio);
    std::array<quint64, (TvynxOrderOptionsFeldTypCount + kPriosPerWord - 1) / kPriosPerWord> fPrios{};
    // Made at once without root and while the root reads its XML; else on
    // first use, under the id taken in reserve when the options were made
    // (the one after theirs) and with the options' edit date (a read that
    // is to change that date makes them first).
    mutable DeferredPart<Tvyn6DataOrderOptionsRangeRm2Deprecated> fOrderOptionsRangeRm2Deprecated;
    qint64 fRangesReservedId = 0;
};

// "OOTI": "TITEL" + code (900..949) per non-empty title; "HBKU" + code + "-"
// + number per non-empty short name, then "HBLA" likewise for the long
// names; then the differing names "OODNLI".
class Tvyn6DataOrderOptionsNames : public TCustomVynxObject {
public:
    Tvyn6DataOrderOptionsNames(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn6DataOrderOptionsNames() override;

    QString xmlTagName() const override { return QStringLiteral("OOTI"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Titles and names empty, the differing names gone.
    void ClearData(bool InitData) override;

    // Defined for ooftFeld900 .. ooftFeld949; others read empty and are not
    // stored.
    QString GetTitelnameAb900(TvynxOrderOptionsFeldTypEnum aIndex) const;
    void SetTitelnameAb900(TvynxOrderOptionsFeldTypEnum aIndex, const QString& aValue);
    // Designation numbers 1..10; others read empty and are not stored.
    QString GetHerstellerbezeichnung(TvynxOrderOptionsFeldTypEnum aTyp, int aBezeichnungsIndex,
                                     TBezeichnungLangKurz aLangKurz) const;
    void SetHerstellerbezeichnung(TvynxOrderOptionsFeldTypEnum aTyp, int aBezeichnungsIndex,
                                  TBezeichnungLangKurz aLangKurz, const QString& aValue);
    QString Herstellerbezeichnung123(TvynxOrderOptionsFeldTypEnum aTyp, int aBezeichnungsnummer,
                                     TBezeichnungLangKurz aLangKurz,
                                     TBezeichnung123Order aStufenweiseAbwaerts) const;
    bool HerstellerbezeichnungIsEmpty(TvynxOrderOptionsFeldTypEnum aTyp, int aBezeichnungsIndex) const;
    bool HerstellerbezeichnungIsEmpty(TvynxOrderOptionsFeldTypEnum aTyp) const;

    // Empties the strings, then per member in ordinal order: a free field's
    // title (nothing while it is empty), else "code: name". A TJ9-only member
    // raises.
    void Rm2OptionsToStrings(TStringList& aStrings, const TvynxOrderOptionsFeldTypSet& aOptions) const;
    QString Rm2OptionsToString(const TvynxOrderOptionsFeldTypSet& aOptions) const;
    // The RM2-capable types whose text is among the strings (ignoring case).
    TvynxOrderOptionsFeldTypSet StringsToOptionsRm2(const TStringList& aStrings) const;

    TvynxDataOrderOptionsDifferingNameList* OrderOptionsDifferingNameList() const
    {
        return fOrderOptionsDifferingNameList.get();
    }

private:
    // The text Rm2OptionsToStrings gives for an RM2-capable type (empty for
    // a free field without title).
    QString Rm2Text(TvynxOrderOptionsFeldTypEnum aTyp) const;

    std::unique_ptr<TvynxDataOrderOptionsDifferingNameList> fOrderOptionsDifferingNameList;
    std::array<QString, 50> fTitelNameAb900;
    std::array<TBezeichnungDataLangKurz, TvynxOrderOptionsFeldTypCount> fHerstellerbezeichnung;
};

// The RM2 options of a lens or coating beside its TJ9 assignment (owns
// neither).
class Tvyn6DataOrderOptionsRm2Tj9 {
public:
    Tvyn6DataOrderOptionsRm2Tj9(Tvyn6Dataobject* aRootvyn6Dataobject, Tvyn6DataOrderOptionsRm2* aOrderOptionsRm2,
                                TvynxDataOrderOptionAssignment* aOrderOptionsTJ9,
                                TvynxDataOrderOptionRangeAssignment* aOrderOptionRanges);
    // The RM2 options, TJ9 assignment and ranges of a lens or coating.
    Tvyn6DataOrderOptionsRm2Tj9(Tvyn6Dataobject* aRootvyn6Dataobject, const OrderOptionProductView& aProduct);

    Tvyn6DataOrderOptionsRm2* OrderOptionsRm2() const { return fOrderOptionsRm2; }
    TvynxDataOrderOptionAssignment* OrderOptionsTJ9() const { return fOrderOptionsTJ9; }
    TvynxDataOrderOptionRangeAssignment* OrderOptionRanges() const { return fOrderOptionRanges; }

    // The options of both forms.
    TvynxOrderOptionsFeldTypSet OrderOptionsRM2TJ9() const;
    // Used by RM2 and not by TJ9 (and the reverse), without the TJ9-only
    // types and the types outside TJ9.
    TvynxOrderOptionsFeldTypSet OrderOptionsRM2TJ9MissingInTJ9() const;
    TvynxOrderOptionsFeldTypSet OrderOptionsRM2TJ9MissingInRM2() const;
    void OrderOptionsRM2TJ9MissingInTJ9ToStrings(TStringList& aStrings) const;
    void OrderOptionsRM2TJ9MissingInRM2ToStrings(TStringList& aStrings) const;

private:
    Tvyn6Dataobject* fRootvyn6Dataobject;
    Tvyn6DataOrderOptionsRm2* fOrderOptionsRm2;
    TvynxDataOrderOptionAssignment* fOrderOptionsTJ9;
    TvynxDataOrderOptionRangeAssignment* fOrderOptionRanges;
};

// Who uses an order option, by channel.
struct Tvyn6DataOrderOptionsRm2ZuweisungRec {
    QString code;                     // EDV code number 1
    QString GlasZuschlagBezeichnung;  // long designation number 1
    TvynxOrderOptionsRm2PrioEnum Prio = oopNone;
};
struct Tvyn6DataOrderOptionsRm2ZuweisungRecData {
    std::array<QList<Tvyn6DataOrderOptionsRm2ZuweisungRec>, TvynxOrderOptionsFeldTypCount> OrderOptionZuweisungArray;
};

// Empties the data, then for every product in order and every field type in
// ordinal order that its RM2 options use, appends (code, name, priority).
void vynxFillOrderOptionsRm2ZuweisungRecList(const QList<OrderOptionProductView*>& aProducts,
                                             Tvyn6DataOrderOptionsRm2ZuweisungRecData& aData);

// The names object of the root; nullptr without root.
Tvyn6DataOrderOptionsNames* vynxOrderOptionsNames(const Tvyn6Dataobject* aRoot);
