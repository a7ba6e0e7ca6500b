#pragma once
// The complex value records of the TJ9 catalogue: lens ranges (diameters,
// decentration, validity, refraction ranges with their steps, prism, stock
// and ordering flags), material properties and option price sets (which
// lenses, materials, options and power ranges a surcharge applies to, with
// one price per price field).
//
// All records are plain values; lists hold their members by value. A
// default-constructed record is in its cleared state. Equality of the lists
// ignores the order of their members and compares them as multisets: {A, B}
// and {A, A} are unequal either way.
//
// Number conventions: two doubles are the same value when
// |a - b| <= max(1e-12 * min(|a|, |b|), 1e-12) (SameValue); a double is
// zero when |v| <= 1e-12 (Tj9IsZero; unlike IsZero, NaN is not zero). Dates are TDateTime values; below 1 a
// date is null.
//
// Every record writes itself as one XML element (WriteToStream) and reads
// itself back as a scan-line callback (xmlScanline) installed by its parent
// with TkvXMLParser::PushScanlineProc at the record's start tag; the reader
// gives the callback back at its own end tag. The element and value names are
// those of the TJ9 catalogue schema. The caller clears a record before
// reading it; list readers append to what the list holds.

#include "base/conversions.h"
#include "base/date_tools.h"
#include "base/xml/xml_parser.h"
#include "catalogue_types/tj9/tj9_enums.h"
#include "catalogue_types/tj9/tj9_simple_types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class QIODevice;
class TStringList;

bool Tj9IsZero(double aValue);

// The parameters of every reader: those of TkvXMLParserScanline.
#define TJ9_SCANLINE_PARAMS                                                                  \
    [[maybe_unused]] TkvXMLParser *Sender, [[maybe_unused]] TPartType PartType,              \
        [[maybe_unused]] const QString &aElementPath, [[maybe_unused]] const QString &aElement, \
        [[maybe_unused]] const QString &aValue, [[maybe_unused]] const QString &AttribName,   \
        [[maybe_unused]] const QString &AttribValue

// The reader of a record bound to it, to be installed with
// TkvXMLParser::PushScanlineProc at the record's start tag. The record must
// stay in place while its reader is installed.
template <class TRecord>
TkvXMLParserScanline TJ9ScanlineOf(TRecord& aRecord)
{
    return [lRecord = &aRecord](TkvXMLParser* aSender, TPartType aPartType,
                                const QString& aElementPath, const QString& aElement,
                                const QString& aValue, const QString& aAttribName,
                                const QString& aAttribValue) {
        lRecord->xmlScanline(aSender, aPartType, aElementPath, aElement, aValue, aAttribName,
                             aAttribValue);
    };
}

// ---- dioptre ranges ----------------------------------------------------------

// From and to limits in dioptres. Cleared: both limits null (marker empty,
// value 0). Empty: both values zero. Equal: both limits the same value.
template <class TSelf>
class CatalogDptRangeBase {
public:
    TB2BCatalogDptValue fromValue;
    TB2BCatalogDptValue toValue;

    void Clear()
    {
        fromValue.SetIsNull(true);
        toValue.SetIsNull(true);
    }
    bool IsEmpty() const { return Tj9IsZero(fromValue.Value()) && Tj9IsZero(toValue.Value()); }
    friend bool operator==(const TSelf& aA, const TSelf& aB)
    {
        return SameValue(aA.fromValue.Value(), aB.fromValue.Value())
               && SameValue(aA.toValue.Value(), aB.toValue.Value());
    }

    // Reads "from" and "to"; stops at TSelf's tag (TSelf::IsOwnTag).
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

class TB2BCatalogMaxMeridianRange : public CatalogDptRangeBase<TB2BCatalogMaxMeridianRange> {
public:
    static QString XmlTagName() { return QStringLiteral("maxMeridian"); }
    static bool IsOwnTag(const QString& aElement);
    // "from", "to" (always).
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
};

class TB2BCatalogCylinderRange : public CatalogDptRangeBase<TB2BCatalogCylinderRange> {
public:
    static QString XmlTagName() { return QStringLiteral("cylinder"); }
    static bool IsOwnTag(const QString& aElement);
    // "from", "to" (always).
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
};

// Also the degression range.
class TB2BCatalogAdditionRange : public CatalogDptRangeBase<TB2BCatalogAdditionRange> {
public:
    static QString XmlTagNameAddition() { return QStringLiteral("addition"); }
    static QString XmlTagNameDegression() { return QStringLiteral("degression"); }
    // "addition" or "degression".
    static bool IsOwnTag(const QString& aElement);
    // "from", "to" (always); nothing when skipping and empty.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
};

class TB2BCatalogPrism : public CatalogDptRangeBase<TB2BCatalogPrism> {
public:
    static QString XmlTagName() { return QStringLiteral("prism"); }
    static bool IsOwnTag(const QString& aElement);
    // "from" (left out when zero), "to" (always); nothing when skipping and empty.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
};

// Cylinder part in percent (0 to 100).
class TB2BCatalogCylinderPartRange {
public:
    TB2BCatalogPercentShort fromValue;
    TB2BCatalogPercentShort toValue;

    void Clear();
    bool IsEmpty() const { return fromValue.Value() == 0 && toValue.Value() == 0; }
    friend bool operator==(const TB2BCatalogCylinderPartRange& aA,
                           const TB2BCatalogCylinderPartRange& aB)
    {
        return aA.fromValue.Value() == aB.fromValue.Value()
               && aA.toValue.Value() == aB.toValue.Value();
    }

    static QString XmlTagName() { return QStringLiteral("cylinderPart"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    // A value outside 0 to 100 raises.
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

// ---- refractions ---------------------------------------------------------------

class TB2BCatalogRefraction {
public:
    TB2BCatalogMaxMeridianRange maxMeridian;
    TB2BCatalogCylinderRange cylinder;
    TB2BCatalogCylinderPartRange cylinderPart;
    TB2BCatalogAdditionRange addition;
    TB2BCatalogAdditionRange degression;

    TB2BCatalogRefraction() { Clear(); }
    void Clear();
    friend bool operator==(const TB2BCatalogRefraction& aA, const TB2BCatalogRefraction& aB);

    static QString XmlTagName() { return QStringLiteral("refraction"); }
    // "maxMeridian", "cylinder", "cylinderPart", then "addition" when not
    // empty, else "degression" when not empty.
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

// Step widths of sphere, cylinder and addition or degression. The marker
// fUseDegression is "x" when the degression step is the one in use.
class TB2BCatalogRefractionSteps {
public:
    TB2BCatalogRefractionStepEnum sphere = rs0250;
    TB2BCatalogRefractionStepEnum cylinder = rs0250;

    TB2BCatalogRefractionSteps() { Clear(); }
    // All four steps rs0250, marker "x".
    void Clear();
    // All four steps rs0250 (the marker plays no part).
    bool IsEmpty() const;

    TB2BCatalogRefractionStepEnum addition() const { return Faddition; }
    TB2BCatalogRefractionStepEnum degression() const { return Fdegression; }
    // The step, marker emptied.
    void SetAddition(TB2BCatalogRefractionStepEnum aStep);
    // The step, marker "x".
    void SetDegression(TB2BCatalogRefractionStepEnum aStep);
    bool UseDegression() const { return !fUseDegression.isEmpty(); }

    static QString XmlTagName() { return QStringLiteral("steps"); }
    // Only the steps that are not rs0250; of addition and degression only the
    // one in use.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);

private:
    QString fUseDegression;
    TB2BCatalogRefractionStepEnum Fdegression = rs0250;
    TB2BCatalogRefractionStepEnum Faddition = rs0250;
};

class TB2BCatalogRefractions {
public:
    TB2BCatalogRefractionSteps steps;

    void Clear();
    // No refractions (steps play no part).
    bool IsEmpty() const { return fdata.empty(); }
    int Count() const { return int(fdata.size()); }
    // Index outside the list: EkvArgumentOutOfRangeException.
    const TB2BCatalogRefraction& Getrefraction(int aIndex) const;
    // Appends a copy; returns its index.
    int Add(const TB2BCatalogRefraction& aRefraction);
    // First equal refraction, or -1.
    int IndexFromRefraction(const TB2BCatalogRefraction& aRefraction) const;
    // Same refractions in any order, each matched once; steps play no part.
    friend bool operator==(const TB2BCatalogRefractions& aA, const TB2BCatalogRefractions& aB);

    static QString XmlTagName() { return QStringLiteral("refractions"); }
    // "steps" (skipped at the defaults), one "refraction" each. A list without
    // refractions raises ("TB2BCatalogRefractions.WriteToStream", "count=0").
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);

private:
    std::vector<TB2BCatalogRefraction> fdata;
};

// ---- decentration, diameters, validity, order ------------------------------------

// A min/max pair in millimetres.
class TB2BCatalogDistanceRangeDecentration {
public:
    double ValueMin = 0.0;
    double ValueMax = 0.0;

    void Clear()
    {
        ValueMin = 0.0;
        ValueMax = 0.0;
    }
    bool IsEmpty() const { return Tj9IsZero(ValueMin) && Tj9IsZero(ValueMax); }
    friend bool operator==(const TB2BCatalogDistanceRangeDecentration& aA,
                           const TB2BCatalogDistanceRangeDecentration& aB)
    {
        return SameValue(aA.ValueMin, aB.ValueMin) && SameValue(aA.ValueMax, aB.ValueMax);
    }

    static QString XmlTagNameIn() { return QStringLiteral("in"); }
    static QString XmlTagNameUp() { return QStringLiteral("up"); }
    // "min" (always), "max" (left out when zero).
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

class TB2BCatalogInUpRangeDecentration {
public:
    TB2BCatalogDistanceRangeDecentration inValue;
    TB2BCatalogDistanceRangeDecentration upValue;
    double MaxRadius = 0.0;

    TB2BCatalogInUpRangeDecentration() = default;
    TB2BCatalogInUpRangeDecentration(double aInMin, double aInMax, double aUpMin, double aUpMax,
                                     double aMaxRadius = 0.0);

    void Clear();
    // Both ranges empty and MaxRadius exactly 0.
    bool IsEmpty() const;
    // Both ranges equal and MaxRadius exactly equal.
    friend bool operator==(const TB2BCatalogInUpRangeDecentration& aA,
                           const TB2BCatalogInUpRangeDecentration& aB)
    {
        return aA.inValue == aB.inValue && aA.upValue == aB.upValue
               && aA.MaxRadius == aB.MaxRadius;
    }

    static QString XmlTagName() { return QStringLiteral("decentration"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

// The smallest diameter of a lens range with its steps (bytes, mm).
class TB2BCatalogDiameterSteps {
public:
    quint8 physical = 0;
    quint8 catalogStep = 0;
    quint8 specialDiameterStep = 0;

    TB2BCatalogDiameterSteps() = default;
    TB2BCatalogDiameterSteps(quint8 aPhysical, quint8 aCatalogStep, quint8 aSpecialDiameterStep)
        : physical(aPhysical), catalogStep(aCatalogStep), specialDiameterStep(aSpecialDiameterStep)
    {
    }

    void Clear() { *this = TB2BCatalogDiameterSteps(); }
    bool IsEmpty() const { return physical == 0 && catalogStep == 0 && specialDiameterStep == 0; }
    friend bool operator==(const TB2BCatalogDiameterSteps&,
                           const TB2BCatalogDiameterSteps&) = default;

    static QString XmlTagName() { return QStringLiteral("minDiameter"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

// Physical and optical diameter (bytes, mm) and the elliptic flag. The
// setters mark the diameter as set; Clear makes it null.
class TB2BCatalogDiameter {
public:
    TB2BCatalogDiameter() = default;

    quint8 physical() const { return fphysical; }
    quint8 optical() const { return foptical; }
    bool elliptic() const { return felliptic; }
    bool IsNull() const { return fIsNull; }
    void SetPhysical(quint8 aValue);
    void SetOptical(quint8 aValue);
    void SetElliptic(bool aValue);

    // 0, 0, false and null.
    void Clear() { *this = TB2BCatalogDiameter(); }
    bool IsEmpty() const { return fIsNull; }
    // Physical, optical and elliptic equal (IsNull plays no part).
    friend bool operator==(const TB2BCatalogDiameter& aA, const TB2BCatalogDiameter& aB)
    {
        return aA.fphysical == aB.fphysical && aA.foptical == aB.foptical
               && aA.felliptic == aB.felliptic;
    }

    static QString XmlTagName() { return QStringLiteral("diameter"); }
    // "physical" (always), "optical" (left out when 0), "elliptic" (only
    // when true); nothing when skipping and null.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);

private:
    quint8 foptical = 0;
    bool felliptic = false;
    quint8 fphysical = 0;
    bool fIsNull = true;
};

// The smallest diameter of a power range.
class TB2BCatalogDiameterSimple {
public:
    quint8 physical = 0;

    void Clear() { physical = 0; }
    bool IsEmpty() const { return physical == 0; }
    friend bool operator==(const TB2BCatalogDiameterSimple&,
                           const TB2BCatalogDiameterSimple&) = default;

    static QString XmlTagName() { return XmlTagNameMinDiameter(); }
    static QString XmlTagNameMinDiameter() { return QStringLiteral("minDiameter"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

class TB2BCatalogDatePeriod {
public:
    TDateTime startValue = 0.0;
    TDateTime EndValue = 0.0;

    void Clear()
    {
        startValue = 0.0;
        EndValue = 0.0;
    }
    // Both dates null (below 1).
    bool IsEmpty() const;
    // Both dates the same to the millisecond.
    friend bool operator==(const TB2BCatalogDatePeriod& aA, const TB2BCatalogDatePeriod& aB);

    static QString XmlTagName() { return QStringLiteral("valid"); }
    // "start", "end" as yyyy-mm-dd, each left out when null.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    // A date text that gives no valid date raises.
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

// Ordering flags of a lens range. Empty means the schema's defaults: online
// ordering allowed, the other flags off.
class TB2BCatalogOnlineOrder {
public:
    bool onlineAllowed = false;
    bool onlineDiscount = false;
    bool offlineSurcharge = false;
    bool onRequest = false;

    void Clear() { *this = TB2BCatalogOnlineOrder(); }
    bool IsEmpty() const { return onlineAllowed && !onlineDiscount && !offlineSurcharge && !onRequest; }
    friend bool operator==(const TB2BCatalogOnlineOrder&, const TB2BCatalogOnlineOrder&) = default;

    // Not available: raises RaiseNotImplemented (the lens range writes the
    // element as "order" and does not read it).
    static QString XmlTagName();
    // "onlineAllowed" with "false" when false; the other flags "true" when
    // true; nothing when skipping and empty.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    // Not available: raises RaiseNotImplemented.
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

// ---- lens range and material property ----------------------------------------

class TB2BCatalogLensRange {
public:
    TB2BCatalogDiameter diameter;
    TB2BCatalogDiameterSteps minDiameter;
    TB2BCatalogInUpRangeDecentration decentration;
    TB2BCatalogDatePeriod valid;
    TB2BCatalogRefractions refractions;
    TB2BCatalogPrism prism;
    bool stockLens = false;
    TDateTime AttribStockLensdeliveryDuration = 0.0;  // days
    bool discountable = false;
    TB2BCatalogOnlineOrder order;

    TB2BCatalogLensRange() { Clear(); }
    void Clear();
    // Everything but the delivery duration and the refraction steps.
    friend bool operator==(const TB2BCatalogLensRange& aA, const TB2BCatalogLensRange& aB);

    static QString XmlTagName() { return QStringLiteral("lensRange"); }
    // Start and end tag only when aElementName is not empty. A lens range
    // without refractions raises and cannot be written.
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

class TB2BCatalogLensMaterialProperty {
public:
    TB2BCatalogMaterialsEnum material = matGLASS;
    double opticalIndex = 0.0;
    double abbe = 0.0;
    double specificWeight = 0.0;

    void Clear() { *this = TB2BCatalogLensMaterialProperty(); }
    friend bool operator==(const TB2BCatalogLensMaterialProperty& aA,
                           const TB2BCatalogLensMaterialProperty& aB)
    {
        return aA.material == aB.material && SameValue(aA.opticalIndex, aB.opticalIndex)
               && SameValue(aA.abbe, aB.abbe)
               && SameValue(aA.specificWeight, aB.specificWeight);
    }

    static QString XmlTagName() { return QStringLiteral("lensMaterialProperty"); }
    // Start and end tag only when aElementName is not empty.
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
    // An unrecognised material text gives matGLASS.
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

// ---- power ranges ---------------------------------------------------------------

// Each use flag says whether the part beside it takes part; a part whose flag
// is off keeps its values but is not written. The minimum diameter belongs
// to the diameter and is written only with it.
class TB2BCatalogPowerRange {
public:
    bool useDiameter = false;
    TB2BCatalogDiameter diameter;
    bool useMinDiameter = false;
    TB2BCatalogDiameterSimple minDiameter;
    bool UseMaxMeridian = false;
    TB2BCatalogMaxMeridianRange maxMeridian;
    bool UseCylinder = false;
    TB2BCatalogCylinderRange cylinder;
    bool UseCylinderPart = false;
    TB2BCatalogCylinderPartRange cylinderPart;
    bool UseAddition = false;
    TB2BCatalogAdditionRange addition;
    bool UsePrism = false;
    TB2BCatalogPrism prism;

    TB2BCatalogPowerRange() { Clear(); }
    void Clear();
    // The parts, whatever the use flags.
    friend bool operator==(const TB2BCatalogPowerRange& aA, const TB2BCatalogPowerRange& aB);

    static QString XmlTagName() { return XmlTagNamePowerRange(); }
    static QString XmlTagNamePowerRange() { return QStringLiteral("powerRange"); }
    static QString XmlTagNameMatching() { return QStringLiteral("matching"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
    // Every part met sets its use flag; stops at "powerRange" or "matching".
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

class TB2BCatalogPowerRanges {
public:
    void Clear() { fdata.clear(); }
    bool IsEmpty() const { return fdata.empty(); }
    int Count() const { return int(fdata.size()); }
    // A copy; index outside the list: EkvArgumentOutOfRangeException.
    TB2BCatalogPowerRange GetpowerRange(int aIndex) const;
    // Appends a copy (power ranges may repeat); returns its index.
    int Add(const TB2BCatalogPowerRange& aPowerRange);
    // Appends a cleared power range; returns its index.
    int Add();
    // Same count and each member matched by a distinct equal member of the
    // other list, in any order.
    friend bool operator==(const TB2BCatalogPowerRanges& aA, const TB2BCatalogPowerRanges& aB);

    static QString XmlTagName() { return QStringLiteral("powerRanges"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);

private:
    std::vector<TB2BCatalogPowerRange> fdata;
};

// ---- code and id lists ---------------------------------------------------------

// A list of TJ9 codes without duplicates (compared without regard to case).
// TTraits gives the tag names and the routine prefix.
template <class TTraits>
class CatalogCodeListBase {
public:
    void Clear() { fdata.clear(); }
    bool IsEmpty() const { return fdata.empty(); }
    int Count() const { return int(fdata.size()); }
    // Index outside the list: EkvArgumentOutOfRangeException.
    const TB2BCatalogCode& GetCode(int aIndex) const;
    // -1 without change when an equal code (ignoring case) is present, else
    // appends and returns the new index.
    int Add(const TB2BCatalogCode& aCode);
    // The code texts in order.
    QStringList AsStringArray() const;
    // Empties the list, then stores each text as a code (upper-cased) and adds
    // it. The first invalid code raises; the codes before it stay.
    void SetAsStringArray(const QStringList& aTexts);
    // Same codes without regard to case or order.
    friend bool operator==(const CatalogCodeListBase& aA, const CatalogCodeListBase& aB)
    {
        return SameCodes(aA, aB);
    }

    static QString XmlTagName() { return TTraits::ListTag(); }
    void xmlScanline(TJ9_SCANLINE_PARAMS);

protected:
    void FillStrings(TStringList& aStrings) const;
    void WriteItems(QIODevice& aStream) const;

private:
    static bool SameCodes(const CatalogCodeListBase& aA, const CatalogCodeListBase& aB);
    std::vector<TB2BCatalogCode> fdata;
};

struct LensCodesTraits {
    static QString ListTag() { return QStringLiteral("lensCodes"); }
    static QString ItemTag() { return QStringLiteral("lensCode"); }
    static QString GetRoutine() { return QStringLiteral("TB2BCatalogLensCodes.GetlensCode"); }
};
struct OptionCodesTraits {
    static QString ListTag() { return QStringLiteral("optionCodes"); }
    static QString ItemTag() { return QStringLiteral("optionCode"); }
    static QString GetRoutine() { return QStringLiteral("TB2BCatalogOptionCodes.GetoptionCode"); }
};

class TB2BCatalogLensCodes : public CatalogCodeListBase<LensCodesTraits> {
public:
    const TB2BCatalogCode& GetlensCode(int aIndex) const { return GetCode(aIndex); }
    // Empties the list and adds the code texts in order inside one update
    // bracket; true.
    bool LensCodesToStrings(TStringList& aStrings) const;
    // One "lensCode" per code.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
};

class TB2BCatalogOptionCodes : public CatalogCodeListBase<OptionCodesTraits> {
public:
    const TB2BCatalogCode& GetoptionCode(int aIndex) const { return GetCode(aIndex); }
    void OptionCodesToStrings(TStringList& aStrings) const;
    // Start and end tag only when aElementName is not empty; one "optionCode"
    // per code.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
};

class TB2BCatalogMaterialPropertyIds {
public:
    void Clear() { fdata.clear(); }
    bool IsEmpty() const { return fdata.empty(); }
    int Count() const { return int(fdata.size()); }
    qint32 GetmaterialPropertyId(int aIndex) const;
    // Appends unless present.
    void AddId(qint32 aId);
    QList<qint32> AsIntegerArray() const;
    void SetAsIntegerArray(const QList<qint32>& aIds);
    // Same ids in any order.
    friend bool operator==(const TB2BCatalogMaterialPropertyIds& aA,
                           const TB2BCatalogMaterialPropertyIds& aB);

    static QString XmlTagName() { return QStringLiteral("materialPropertyIds"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);

private:
    std::vector<qint32> fdata;
};

// ---- prices and option price sets ----------------------------------------------

class TB2BCatalogPricesItemRec {
public:
    double Value = 0.0;             // the price
    qint32 AttribPriceFieldId = 0;  // the price field

    TB2BCatalogPricesItemRec() = default;
    TB2BCatalogPricesItemRec(double aValue, qint32 aPriceFieldId)
        : Value(aValue), AttribPriceFieldId(aPriceFieldId)
    {
    }

    void Clear() { *this = TB2BCatalogPricesItemRec(); }
    friend bool operator==(const TB2BCatalogPricesItemRec& aA, const TB2BCatalogPricesItemRec& aB)
    {
        return SameValue(aA.Value, aB.Value) && aA.AttribPriceFieldId == aB.AttribPriceFieldId;
    }

    static QString XmlTagName() { return QStringLiteral("price"); }
    // The price with the attribute priceFieldId on the element.
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

class TB2BCatalogPrices {
public:
    void Clear() { fdata.clear(); }
    bool IsEmpty() const { return fdata.empty(); }
    int Count() const { return int(fdata.size()); }
    const TB2BCatalogPricesItemRec& Getprice(int aIndex) const;
    void Setprice(int aIndex, const TB2BCatalogPricesItemRec& aItem);
    // The index of an equal item when one is present (nothing added), else
    // appends and returns the new index.
    int Add(const TB2BCatalogPricesItemRec& aItem);
    int IndexFromPricesItemRec(const TB2BCatalogPricesItemRec& aItem) const;
    // First item of that price field, or -1.
    int IndexFromPriceFieldId(qint32 aPriceFieldId) const;
    // Overwrites the price of the field's item, or adds (price, field); the
    // item's index.
    int SetPriceValue(qint32 aPriceFieldId, double aPrice);
    // Same items in any order, each matched once.
    friend bool operator==(const TB2BCatalogPrices& aA, const TB2BCatalogPrices& aB);

    static QString XmlTagName() { return QStringLiteral("prices"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
    // Each "price" element is read into a new item; an item equal to one the
    // list already holds is dropped once it is read, as Add would.
    void xmlScanline(TJ9_SCANLINE_PARAMS);

private:
    std::vector<TB2BCatalogPricesItemRec> fdata;
    bool fReadItemPending = false;  // the last item was just read from XML
};

// Which lenses, materials, options and power ranges a price set applies to.
class TB2BCatalogOptionPriceGroupMatching {
public:
    TB2BCatalogLensCodes lensCodes;
    TB2BCatalogMaterialPropertyIds materialPropertyIds;
    TB2BCatalogOptionCodes optionCodes;
    TB2BCatalogPowerRanges powerRanges;

    void Clear();
    bool IsEmpty() const;
    friend bool operator==(const TB2BCatalogOptionPriceGroupMatching&,
                           const TB2BCatalogOptionPriceGroupMatching&) = default;

    static QString XmlTagName() { return QStringLiteral("matching"); }
    // The skip argument is accepted and not applied. The material property
    // ids are written only when there are no lens codes.
    void WriteToStream(QIODevice& aStream, const QString& aElementName,
                       bool aSkipIfEmpty = false) const;
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};

class TB2BCatalogOptionPriceSet {
public:
    TB2BCatalogNameDefault PriceSetName;
    TB2BCatalogOptionPriceGroupMatching matching;
    TB2BCatalogPrices prices;
    qint32 AttribPrio = 0;
    QString AttribInternalDescription;

    void Clear();
    // Names equal without regard to case, matchings and prices equal; prio
    // and internal description play no part.
    friend bool operator==(const TB2BCatalogOptionPriceSet& aA, const TB2BCatalogOptionPriceSet& aB);

    static QString XmlTagName() { return QStringLiteral("optionPriceSet"); }
    void WriteToStream(QIODevice& aStream, const QString& aElementName) const;
    // A name that is no valid default name reads as "Ungültig".
    void xmlScanline(TJ9_SCANLINE_PARAMS);
};
