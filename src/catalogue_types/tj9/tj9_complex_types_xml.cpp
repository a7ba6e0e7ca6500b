// XML form of the TJ9 complex records: writing through the library's XML
// writer routines, reading as scan-line callbacks on TkvXMLParser's stack.
//
// Reading protocol: a parent installs a child's reader at the child's start
// tag (the bare start-tag report, before its attribute reports, so the child
// receives those); a reader stores values from content reports of its value
// elements and attributes from start-tag reports; it gives the callback back
// at its own end tag. Element names are compared ignoring ASCII case. An
// empty-element tag installs nothing.

#include "catalogue_types/tj9/tj9_complex_types.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_procs.h"
#include "catalogue_types/tj9/tj9_exceptions.h"

namespace {

// Compares ignoring ASCII case through SameTextAscii. aName is converted from Latin-1, so callers
// pass plain ASCII literals such as "from".
bool Is(const QString& aElement, const char* aName)
{
    return SameTextAscii(aElement, QString::fromLatin1(aName));
}

// Text content and CDATA sections are treated alike, so a value written inside a CDATA section is
// read exactly like plain text.
bool IsValueReport(TPartType aPartType)
{
    return aPartType == ptContent || aPartType == ptCData;
}

// The start-tag report itself, not one of its attribute reports.
bool IsBareStartTag(TPartType aPartType, const QString& aAttribName)
{
    // Requiring an empty attribute name is what stops a parent from installing the same child
    // reader again for each attribute report of that child's start tag.
    return aPartType == ptStartTag && aAttribName.isEmpty();
}

// The attribute name is matched ignoring case. At the call sites the attribute's text is then
// taken from AttribValue, not aValue.
bool IsAttributeReport(TPartType aPartType, const QString& aAttribName, const char* aName)
{
    return aPartType == ptStartTag && !aAttribName.isEmpty() && Is(aAttribName, aName);
}

// Pushes the callback built for aRecord onto the parser's stack. From then on, reports go to that
// record until it pops itself at its own end tag, and only after that does the caller receive
// reports again.
template <class TRecord>
void Install(TkvXMLParser* aSender, TRecord& aRecord)
{
    aSender->PushScanlineProc(TJ9ScanlineOf(aRecord));
}

// The final argument of WriteXmlTag selects the tag kind: false gives the opening tag here, true
// gives the closing tag in EndTag.
void StartTag(QIODevice& aStream, const QString& aName)
{
    WriteXmlTag(aStream, aName, false);
}

void EndTag(QIODevice& aStream, const QString& aName)
{
    WriteXmlTag(aStream, aName, true);
}

// These are the shared child element names for every from/to range, used both by WriteDptRange and
// by the integer cylinder-part writer.
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");

// Writes aElementName wrapping a from child and a to child, both as floats. aSkipFromIfZero is
// passed only as the last argument of the from element; to always gets false.
void WriteDptRange(QIODevice& aStream, const QString& aElementName, double aFrom, double aTo,
                   bool aSkipFromIfZero)
{
    StartTag(aStream, aElementName);
    WriteXmlFloatElement(aStream, kFrom, aFrom, aSkipFromIfZero);
    WriteXmlFloatElement(aStream, kTo, aTo, false);
    EndTag(aStream, aElementName);
}

// Keeps only the low 8 bits of the parsed integer to fit the quint8 fields. For example, 300
// (0x12C) becomes 44 (0x2C) and -1 becomes 255.
quint8 LowByte(const QString& aText)
{
    return quint8(StrToIntOrZero(aText) & 0xFF);
}

// Passes true for both trailing flags of WriteXmlBoolElement. The onlineAllowed element is the one
// bool element that is written with different flags.
void WriteTrueElement(QIODevice& aStream, const char* aTag, bool aValue)
{
    WriteXmlBoolElement(aStream, QString::fromLatin1(aTag), aValue, true, true);
}

} // namespace

// ---- dioptre ranges -----------------------------------------------------------

template <class TSelf>
void CatalogDptRangeBase<TSelf>::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    // Both bounds are parsed with StrToFloatAnySeparator and stored through SetValue. Any other
    // element that reaches this reader is ignored.
    if (IsValueReport(PartType)) {
        if (Is(aElement, "from"))
            fromValue.SetValue(StrToFloatAnySeparator(aValue));
        else if (Is(aElement, "to"))
            toValue.SetValue(StrToFloatAnySeparator(aValue));
    } else if (PartType == ptEndTag && TSelf::IsOwnTag(aElement)) {
        // TSelf::IsOwnTag lets this one shared reader close on whatever tag name the concrete
        // range type uses.
        Sender->PopScanlineProc();
    }
}

// These explicit instantiations emit the shared scanline for the four range types in this file. A
// new range type deriving from the template needs its own line here.
template class CatalogDptRangeBase<TB2BCatalogMaxMeridianRange>;
template class CatalogDptRangeBase<TB2BCatalogCylinderRange>;
template class CatalogDptRangeBase<TB2BCatalogAdditionRange>;
template class CatalogDptRangeBase<TB2BCatalogPrism>;

void TB2BCatalogMaxMeridianRange::WriteToStream(QIODevice& aStream,
                                                const QString& aElementName) const
{
    // The max meridian range has no empty check, so both bounds are written on every call.
    WriteDptRange(aStream, aElementName, fromValue.Value(), toValue.Value(), false);
}

void TB2BCatalogCylinderRange::WriteToStream(QIODevice& aStream, const QString& aElementName) const
{
    // As with the max meridian, both bounds of the cylinder range are written on every call.
    WriteDptRange(aStream, aElementName, fromValue.Value(), toValue.Value(), false);
}

void TB2BCatalogAdditionRange::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                             bool aSkipIfEmpty) const
{
    // When aSkipIfEmpty is set and the range is empty, nothing is written, not even the wrapper
    // element.
    if (aSkipIfEmpty && IsEmpty())
        return;
    WriteDptRange(aStream, aElementName, fromValue.Value(), toValue.Value(), false);
}

void TB2BCatalogPrism::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                     bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    // The prism is the only float range that passes true for the from element's flag.
    WriteDptRange(aStream, aElementName, fromValue.Value(), toValue.Value(), true);
}

// Unlike the float ranges, the cylinder part writes integer bounds, and its reader parses them
// back with StrToIntOrZero.
void TB2BCatalogCylinderPartRange::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                                 bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    WriteXmlIntElement(aStream, kFrom, fromValue.Value(), false);
    WriteXmlIntElement(aStream, kTo, toValue.Value(), false);
    EndTag(aStream, aElementName);
}

void TB2BCatalogCylinderPartRange::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        if (Is(aElement, "from"))
            fromValue.SetValue(StrToIntOrZero(aValue));
        else if (Is(aElement, "to"))
            toValue.SetValue(StrToIntOrZero(aValue));
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        // This reader pops on its own XmlTagName rather than on a name supplied by a template
        // parameter.
        Sender->PopScanlineProc();
    }
}

// ---- refractions -------------------------------------------------------------

void TB2BCatalogRefraction::WriteToStream(QIODevice& aStream, const QString& aElementName) const
{
    // The children are written in a fixed order: maxMeridian, cylinder and cylinderPart are
    // written unconditionally, then at most one of addition and degression.
    StartTag(aStream, aElementName);
    maxMeridian.WriteToStream(aStream, TB2BCatalogMaxMeridianRange::XmlTagName());
    cylinder.WriteToStream(aStream, TB2BCatalogCylinderRange::XmlTagName());
    cylinderPart.WriteToStream(aStream, TB2BCatalogCylinderPartRange::XmlTagName(), false);
    // When both addition and degression are non-empty, only addition is written, under its
    // addition tag name.
    if (!addition.IsEmpty())
        addition.WriteToStream(aStream, TB2BCatalogAdditionRange::XmlTagNameAddition(), false);
    else if (!degression.IsEmpty())
        degression.WriteToStream(aStream, TB2BCatalogAdditionRange::XmlTagNameDegression(), false);
    EndTag(aStream, aElementName);
}

void TB2BCatalogRefraction::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    // Addition and degression each have their own reader, so a document that contains both fills
    // both fields, even though the writer emits only one of them.
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "maxMeridian"))
            Install(Sender, maxMeridian);
        else if (Is(aElement, "cylinder"))
            Install(Sender, cylinder);
        else if (Is(aElement, "cylinderPart"))
            Install(Sender, cylinderPart);
        else if (Is(aElement, "addition"))
            Install(Sender, addition);
        else if (Is(aElement, "degression"))
            Install(Sender, degression);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogRefractionSteps::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                               bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    // Writes a step as its schema string through the enum helper. The lambda takes the stream by
    // reference and is used only within this call.
    const auto lWriteStep = [&aStream](const char* aTag, TB2BCatalogRefractionStepEnum aStep) {
        WriteXmlElement(aStream, QString::fromLatin1(aTag),
                        TB2BCatalogRefractionStepEnumHelper::SchemaStringFromType(aStep), true,
                        false);
    };
    StartTag(aStream, aElementName);
    // A step equal to rs0250 is left out. On reading, a missing element leaves that field at
    // whatever value it already held.
    if (sphere != rs0250)
        lWriteStep("sphere", sphere);
    if (cylinder != rs0250)
        lWriteStep("cylinder", cylinder);
    // UseDegression selects exactly one of the two: addition when it is false, degression when it
    // is true. Each is still omitted when it equals rs0250.
    if (!UseDegression() && Faddition != rs0250)
        lWriteStep("addition", Faddition);
    if (UseDegression() && Fdegression != rs0250)
        lWriteStep("degression", Fdegression);
    EndTag(aStream, aElementName);
}

void TB2BCatalogRefractionSteps::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        // The schema string is converted only after an element name has matched, so unrelated
        // value reports cost nothing.
        const auto lStep = [&aValue]() {
            return TB2BCatalogRefractionStepEnumHelper::TypeFromSchemaString(aValue);
        };
        if (Is(aElement, "sphere"))
            sphere = lStep();
        else if (Is(aElement, "cylinder"))
            cylinder = lStep();
        else if (Is(aElement, "addition"))
            SetAddition(lStep());
        else if (Is(aElement, "degression"))
            SetDegression(lStep());
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogRefractions::WriteToStream(QIODevice& aStream, const QString& aElementName) const
{
    // An empty list records an error with TB2BExceptionRecorder and writes nothing, not even the
    // wrapper element. The caller gets no other signal that this happened.
    if (fdata.empty()) {
        TB2BExceptionRecorder::AddError(QStringLiteral("TB2BCatalogRefractions.WriteToStream"),
                                        QStringLiteral("count=0"));
        return;
    }
    StartTag(aStream, aElementName);
    // The steps element is skipped when empty, and it precedes all refraction entries.
    steps.WriteToStream(aStream, TB2BCatalogRefractionSteps::XmlTagName(), true);
    for (const TB2BCatalogRefraction& lRefraction : fdata)
        lRefraction.WriteToStream(aStream, TB2BCatalogRefraction::XmlTagName());
    EndTag(aStream, aElementName);
}

void TB2BCatalogRefractions::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "steps")) {
            Install(Sender, steps);
        } else if (Is(aElement, "refraction")) {
            // Each refraction start tag appends a default record and installs it. This reader gets
            // no further reports until that record pops, so the list cannot grow while an item is
            // being read into fdata.back().
            fdata.emplace_back();
            Install(Sender, fdata.back());
        }
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---- decentration -------------------------------------------------------------

void TB2BCatalogDistanceRangeDecentration::WriteToStream(QIODevice& aStream,
                                                         const QString& aElementName,
                                                         bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    WriteXmlFloatElement(aStream, QStringLiteral("min"), ValueMin, false);
    // min is written with the flag false and max with the flag true, so the two bounds are not
    // treated alike.
    WriteXmlFloatElement(aStream, QStringLiteral("max"), ValueMax, true);
    EndTag(aStream, aElementName);
}

// This one class reads both the in and the up element, which is why it pops at the end tag of
// either name.
void TB2BCatalogDistanceRangeDecentration::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        if (Is(aElement, "min"))
            ValueMin = StrToFloatAnySeparator(aValue);
        else if (Is(aElement, "max"))
            ValueMax = StrToFloatAnySeparator(aValue);
    } else if (PartType == ptEndTag
               && (SameTextAscii(aElement, XmlTagNameIn()) || SameTextAscii(aElement, XmlTagNameUp()))) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogInUpRangeDecentration::WriteToStream(QIODevice& aStream,
                                                     const QString& aElementName,
                                                     bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    // Reuses the distance range writer under the in and up tag names. in passes false for
    // skip-if-empty and up passes true, so an empty in is still written.
    inValue.WriteToStream(aStream, TB2BCatalogDistanceRangeDecentration::XmlTagNameIn(), false);
    upValue.WriteToStream(aStream, TB2BCatalogDistanceRangeDecentration::XmlTagNameUp(), true);
    WriteXmlFloatElement(aStream, QStringLiteral("maxRadius"), MaxRadius, false);
    EndTag(aStream, aElementName);
}

void TB2BCatalogInUpRangeDecentration::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "in"))
            Install(Sender, inValue);
        else if (Is(aElement, "up"))
            Install(Sender, upValue);
    } else if (IsValueReport(PartType)) {
        // maxRadius is a direct value child of this element, not a record with its own reader, so
        // it is stored here from the value branch.
        if (Is(aElement, "maxRadius"))
            MaxRadius = StrToFloatAnySeparator(aValue);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---- diameters ----------------------------------------------------------------

void TB2BCatalogDiameterSteps::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                             bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    WriteXmlIntElement(aStream, QStringLiteral("physical"), physical, false);
    WriteXmlIntElement(aStream, QStringLiteral("catalogStep"), catalogStep, false);
    WriteXmlIntElement(aStream, QStringLiteral("specialDiameterStep"), specialDiameterStep, true);
    EndTag(aStream, aElementName);
}

void TB2BCatalogDiameterSteps::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        // Each diameter step is truncated to 8 bits by LowByte, so for example a written 260 reads
        // back as 4.
        if (Is(aElement, "physical"))
            physical = LowByte(aValue);
        else if (Is(aElement, "catalogStep"))
            catalogStep = LowByte(aValue);
        else if (Is(aElement, "specialDiameterStep"))
            specialDiameterStep = LowByte(aValue);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogDiameter::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                        bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    WriteXmlIntElement(aStream, QStringLiteral("physical"), fphysical, false);
    WriteXmlIntElement(aStream, QStringLiteral("optical"), foptical, true);
    // elliptic is a bool element written through WriteTrueElement, after the two integer
    // diameters.
    WriteTrueElement(aStream, "elliptic", felliptic);
    EndTag(aStream, aElementName);
}

void TB2BCatalogDiameter::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        // Values go through the setters, and elliptic is parsed with StrToBooleanExt.
        if (Is(aElement, "physical"))
            SetPhysical(LowByte(aValue));
        else if (Is(aElement, "optical"))
            SetOptical(LowByte(aValue));
        else if (Is(aElement, "elliptic"))
            SetElliptic(StrToBooleanExt(aValue));
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogDiameterSimple::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                              bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    WriteXmlIntElement(aStream, QStringLiteral("physical"), physical, false);
    EndTag(aStream, aElementName);
}

void TB2BCatalogDiameterSimple::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        if (Is(aElement, "physical"))
            physical = LowByte(aValue);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagNameMinDiameter())) {
        Sender->PopScanlineProc();
    }
}

// ---- validity and order -------------------------------------------------------

void TB2BCatalogDatePeriod::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                          bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    // Both dates are written as ISO date elements with the flag true, and the reader parses them
    // back with IsoTextToDateTime.
    WriteXmlIsoDateElement(aStream, QStringLiteral("start"), startValue, true);
    WriteXmlIsoDateElement(aStream, QStringLiteral("end"), EndValue, true);
    EndTag(aStream, aElementName);
}

void TB2BCatalogDatePeriod::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        if (Is(aElement, "start"))
            startValue = IsoTextToDateTime(aValue);
        else if (Is(aElement, "end"))
            EndValue = IsoTextToDateTime(aValue);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

QString TB2BCatalogOnlineOrder::XmlTagName()
{
    // There is no tag name for the order record; callers pass an explicit name instead, as the
    // lens range does with "order".
    RaiseNotImplemented(QStringLiteral("TB2BCatalogOnlineOrder.XmlTagName"));
}

void TB2BCatalogOnlineOrder::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                           bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    // onlineAllowed is written only when it is false, as an explicit false element. A true value
    // produces no element at all.
    if (!onlineAllowed)
        WriteXmlBoolElement(aStream, QStringLiteral("onlineAllowed"), false, false, true);
    WriteTrueElement(aStream, "onlineDiscount", onlineDiscount);
    WriteTrueElement(aStream, "offlineSurcharge", offlineSurcharge);
    WriteTrueElement(aStream, "onRequest", onRequest);
    EndTag(aStream, aElementName);
}

void TB2BCatalogOnlineOrder::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    // Reading an order raises. The lens range reader installs nothing for order, so this reader is
    // not reached from there, and the order's child values fall through that reader's name checks
    // unmatched.
    RaiseNotImplemented(QStringLiteral("TB2BCatalogOnlineOrder.xmlScanline"));
}

// ---- lens range and material property -------------------------------------------

void TB2BCatalogLensRange::WriteToStream(QIODevice& aStream, const QString& aElementName) const
{
    // An empty aElementName writes the children with no wrapper, so a caller can inline them into
    // its own element. The same rule applies at the matching end tag.
    if (!aElementName.isEmpty())
        StartTag(aStream, aElementName);
    diameter.WriteToStream(aStream, TB2BCatalogDiameter::XmlTagName(), false);
    minDiameter.WriteToStream(aStream, TB2BCatalogDiameterSteps::XmlTagName(), true);
    decentration.WriteToStream(aStream, TB2BCatalogInUpRangeDecentration::XmlTagName(), true);
    valid.WriteToStream(aStream, TB2BCatalogDatePeriod::XmlTagName(), true);
    // The refractions list writes nothing but an error record when it is empty, so a lens range
    // without refractions produces no refractions element.
    refractions.WriteToStream(aStream, TB2BCatalogRefractions::XmlTagName());
    prism.WriteToStream(aStream, TB2BCatalogPrism::XmlTagName(), true);
    // stockLens is written only when it is true. The deliveryDuration attribute is added only when
    // the day count is non-zero, converted to ISO duration text.
    if (stockLens) {
        const QString lAttributes =
            AttribStockLensdeliveryDuration != 0.0
                ? XmlAttribute(QStringLiteral("deliveryDuration"),
                               DaysToIsoDuration(AttribStockLensdeliveryDuration))
                : QString();
        WriteXmlBoolElementAttr(aStream, QStringLiteral("stockLens"), lAttributes, true, true, true);
    }
    WriteTrueElement(aStream, "discountable", discountable);
    order.WriteToStream(aStream, QStringLiteral("order"), true);
    if (!aElementName.isEmpty())
        EndTag(aStream, aElementName);
}

void TB2BCatalogLensRange::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    // stockLens and discountable get no reader of their own, so this reader keeps receiving their
    // start-tag and value reports.
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "diameter"))
            Install(Sender, diameter);
        else if (Is(aElement, "minDiameter"))
            Install(Sender, minDiameter);
        else if (Is(aElement, "decentration"))
            Install(Sender, decentration);
        else if (Is(aElement, "valid"))
            Install(Sender, valid);
        else if (Is(aElement, "refractions"))
            Install(Sender, refractions);
        else if (Is(aElement, "prism"))
            Install(Sender, prism);
    } else if (IsAttributeReport(PartType, AttribName, "deliveryDuration")) {
        // The attribute is matched by name alone, whichever element carries it, and is converted
        // back from ISO duration text to days.
        AttribStockLensdeliveryDuration = IsoDurationToDays(AttribValue);
    } else if (IsValueReport(PartType)) {
        if (Is(aElement, "stockLens"))
            stockLens = StrToBooleanExt(aValue);
        else if (Is(aElement, "discountable"))
            discountable = StrToBooleanExt(aValue);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogLensMaterialProperty::WriteToStream(QIODevice& aStream,
                                                    const QString& aElementName) const
{
    if (!aElementName.isEmpty())
        StartTag(aStream, aElementName);
    // material is written as the schema string of the enum, and the three numbers follow it, each
    // with the flag true.
    WriteXmlElement(aStream, QStringLiteral("material"),
                    TB2BCatalogMaterialsEnumHelper::SchemaStringFromType(material), true, false);
    WriteXmlFloatElement(aStream, QStringLiteral("opticalIndex"), opticalIndex, true);
    WriteXmlFloatElement(aStream, QStringLiteral("abbe"), abbe, true);
    WriteXmlFloatElement(aStream, QStringLiteral("specificWeight"), specificWeight, true);
    if (!aElementName.isEmpty())
        EndTag(aStream, aElementName);
}

void TB2BCatalogLensMaterialProperty::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        if (Is(aElement, "material"))
            TB2BCatalogMaterialsEnumHelper::SetAsSchemaString(material, aValue);
        else if (Is(aElement, "opticalIndex"))
            opticalIndex = StrToFloatAnySeparator(aValue);
        else if (Is(aElement, "abbe"))
            abbe = StrToFloatAnySeparator(aValue);
        else if (Is(aElement, "specificWeight"))
            specificWeight = StrToFloatAnySeparator(aValue);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---- power ranges --------------------------------------------------------------

void TB2BCatalogPowerRange::WriteToStream(QIODevice& aStream, const QString& aElementName) const
{
    StartTag(aStream, aElementName);
    // Each child is written only when its Use flag is set. minDiameter depends on useDiameter as
    // well, and cylinderPart depends on UseCylinder as well.
    if (useDiameter) {
        diameter.WriteToStream(aStream, TB2BCatalogDiameter::XmlTagName(), true);
        if (useMinDiameter)
            minDiameter.WriteToStream(aStream, TB2BCatalogDiameterSimple::XmlTagNameMinDiameter(),
                                      false);
    }
    if (UseMaxMeridian)
        maxMeridian.WriteToStream(aStream, TB2BCatalogMaxMeridianRange::XmlTagName());
    if (UseCylinder) {
        cylinder.WriteToStream(aStream, TB2BCatalogCylinderRange::XmlTagName());
        if (UseCylinderPart)
            cylinderPart.WriteToStream(aStream, TB2BCatalogCylinderPartRange::XmlTagName(), false);
    }
    if (UseAddition)
        addition.WriteToStream(aStream, TB2BCatalogAdditionRange::XmlTagNameAddition(), false);
    if (UsePrism)
        prism.WriteToStream(aStream, TB2BCatalogPrism::XmlTagName(), false);
    EndTag(aStream, aElementName);
}

void TB2BCatalogPowerRange::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "diameter")) {
            // Seeing a child element sets its Use flag, so writing after reading reproduces the
            // elements seen. A minDiameter without a diameter, however, sets useMinDiameter but is
            // not written back, because the writer also requires useDiameter.
            useDiameter = true;
            Install(Sender, diameter);
        } else if (Is(aElement, "minDiameter")) {
            useMinDiameter = true;
            Install(Sender, minDiameter);
        } else if (Is(aElement, "maxMeridian")) {
            UseMaxMeridian = true;
            Install(Sender, maxMeridian);
        } else if (Is(aElement, "cylinder")) {
            UseCylinder = true;
            Install(Sender, cylinder);
        } else if (Is(aElement, "cylinderPart")) {
            UseCylinderPart = true;
            Install(Sender, cylinderPart);
        } else if (Is(aElement, "addition")) {
            UseAddition = true;
            Install(Sender, addition);
        } else if (Is(aElement, "prism")) {
            UsePrism = true;
            Install(Sender, prism);
        }
    } else if (PartType == ptEndTag
               && (SameTextAscii(aElement, XmlTagNamePowerRange())
                   || SameTextAscii(aElement, XmlTagNameMatching()))) {
        // A power range read under either the powerRange or the matching tag name pops at the end
        // tag of that name.
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogPowerRanges::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                           bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    for (const TB2BCatalogPowerRange& lPowerRange : fdata)
        lPowerRange.WriteToStream(aStream, TB2BCatalogPowerRange::XmlTagNamePowerRange());
    EndTag(aStream, aElementName);
}

void TB2BCatalogPowerRanges::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "powerRange")) {
            // This works the same way as the refractions list: a default power range is appended
            // and installed, and it receives every report until its end tag.
            fdata.emplace_back();
            Install(Sender, fdata.back());
        }
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---- code and id lists ------------------------------------------------------------

template <class TTraits>
void CatalogCodeListBase<TTraits>::WriteItems(QIODevice& aStream) const
{
    // The item tag is fetched once before the loop, and each code is written as one element
    // holding its text value.
    const QString lItemTag = TTraits::ItemTag();
    for (const TB2BCatalogCode& lCode : fdata)
        WriteXmlElement(aStream, lItemTag, lCode.Value(), true, false);
}

template <class TTraits>
void CatalogCodeListBase<TTraits>::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        // Every item element's value becomes a new code passed to Add. The reader pops on the list
        // tag from TTraits, not on XmlTagName.
        if (SameTextAscii(aElement, TTraits::ItemTag())) {
            TB2BCatalogCode lCode;
            lCode.SetValue(aValue);
            Add(lCode);
        }
    } else if (PartType == ptEndTag && SameTextAscii(aElement, TTraits::ListTag())) {
        Sender->PopScanlineProc();
    }
}

// Only the two members defined in this file are instantiated, once for each traits type used here.
template void CatalogCodeListBase<LensCodesTraits>::WriteItems(QIODevice&) const;
template void CatalogCodeListBase<LensCodesTraits>::xmlScanline(TJ9_SCANLINE_PARAMS);
template void CatalogCodeListBase<OptionCodesTraits>::WriteItems(QIODevice&) const;
template void CatalogCodeListBase<OptionCodesTraits>::xmlScanline(
    TJ9_SCANLINE_PARAMS);

void TB2BCatalogLensCodes::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                         bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    WriteItems(aStream);
    EndTag(aStream, aElementName);
}

void TB2BCatalogOptionCodes::WriteToStream(QIODevice& aStream, const QString& aElementName,
                                           bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    // Option codes can be written without a wrapper when aElementName is empty; lens codes are
    // always wrapped.
    if (!aElementName.isEmpty())
        StartTag(aStream, aElementName);
    WriteItems(aStream);
    if (!aElementName.isEmpty())
        EndTag(aStream, aElementName);
}

void TB2BCatalogMaterialPropertyIds::WriteToStream(QIODevice& aStream,
                                                   const QString& aElementName,
                                                   bool aSkipIfEmpty) const
{
    if (aSkipIfEmpty && IsEmpty())
        return;
    StartTag(aStream, aElementName);
    for (qint32 lId : fdata)
        WriteXmlIntElement(aStream, QStringLiteral("materialPropertyId"), lId, false);
    EndTag(aStream, aElementName);
}

void TB2BCatalogMaterialPropertyIds::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsValueReport(PartType)) {
        // Each materialPropertyId value is parsed with StrToIntOrZero and handed to AddId.
        if (Is(aElement, "materialPropertyId"))
            AddId(StrToIntOrZero(aValue));
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

// ---- prices and option price sets ------------------------------------------------

void TB2BCatalogPricesItemRec::WriteToStream(QIODevice& aStream,
                                             const QString& aElementName) const
{
    // A price is one element carrying a priceFieldId attribute, with the float value as its
    // content.
    WriteXmlFloatElementAttr(
        aStream, aElementName,
        XmlAttribute(QStringLiteral("priceFieldId"), QString::number(AttribPriceFieldId)), Value,
        false);
}

void TB2BCatalogPricesItemRec::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    // The item reader is installed at the bare start tag, so it receives this attribute report
    // itself.
    if (IsAttributeReport(PartType, AttribName, "priceFieldId")) {
        AttribPriceFieldId = StrToIntOrZero(AttribValue);
    } else if (IsValueReport(PartType)) {
        // The value report of the price content arrives with aElement set to the item's own tag
        // name, so that name is the one matched here.
        if (SameTextAscii(aElement, XmlTagName()))
            Value = StrToFloatAnySeparator(aValue);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogPrices::WriteToStream(QIODevice& aStream, const QString& aElementName) const
{
    StartTag(aStream, aElementName);
    for (const TB2BCatalogPricesItemRec& lItem : fdata)
        lItem.WriteToStream(aStream, TB2BCatalogPricesItemRec::XmlTagName());
    EndTag(aStream, aElementName);
}

void TB2BCatalogPrices::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    // Back from an item's reader: keep the list free of equal items. (Reading
    // into an existing (0, 0) item instead would overwrite it and lose it.)
    if (fReadItemPending) {
        // The flag is set when an item is appended and cleared here, so the check runs once, on
        // the first report this reader receives after the item's reader pops, which may be the
        // prices end tag itself.
        fReadItemPending = false;
        // With three items after the append, Count()-1 is 2. If the lookup returns 0 for the new
        // item, that item is dropped; if it returns 2, the new item stays.
        if (IndexFromPricesItemRec(fdata.back()) < Count() - 1)
            fdata.pop_back();
    }
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "price")) {
            fdata.emplace_back();
            fReadItemPending = true;
            Install(Sender, fdata.back());
        }
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogOptionPriceGroupMatching::WriteToStream(QIODevice& aStream,
                                                        const QString& aElementName,
                                                        bool /*aSkipIfEmpty: never applied*/) const
{
    // The wrapper element is written unconditionally, whatever aSkipIfEmpty says, and each child
    // list is skipped when empty.
    StartTag(aStream, aElementName);
    lensCodes.WriteToStream(aStream, TB2BCatalogLensCodes::XmlTagName(), true);
    // Material property ids are written only when there are no lens codes, so lens codes take
    // precedence in the output.
    if (lensCodes.IsEmpty())
        materialPropertyIds.WriteToStream(aStream, TB2BCatalogMaterialPropertyIds::XmlTagName(),
                                          true);
    optionCodes.WriteToStream(aStream, TB2BCatalogOptionCodes::XmlTagName(), true);
    powerRanges.WriteToStream(aStream, TB2BCatalogPowerRanges::XmlTagName(), true);
    EndTag(aStream, aElementName);
}

void TB2BCatalogOptionPriceGroupMatching::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "lensCodes"))
            Install(Sender, lensCodes);
        else if (Is(aElement, "materialPropertyIds"))
            Install(Sender, materialPropertyIds);
        else if (Is(aElement, "optionCodes"))
            Install(Sender, optionCodes);
        else if (Is(aElement, "powerRanges"))
            Install(Sender, powerRanges);
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}

void TB2BCatalogOptionPriceSet::WriteToStream(QIODevice& aStream, const QString& aElementName) const
{
    // prio is always written as an attribute. internalDescription is appended after a space only
    // when it is non-empty.
    QString lAttributes = XmlAttribute(QStringLiteral("prio"), QString::number(AttribPrio));
    if (!AttribInternalDescription.isEmpty())
        lAttributes += QLatin1Char(' ')
                       + XmlAttribute(QStringLiteral("internalDescription"),
                                      AttribInternalDescription);
    WriteXmlTagAttr(aStream, aElementName, lAttributes, false);
    WriteXmlElement(aStream, QStringLiteral("name"), PriceSetName.Value(), true, false);
    matching.WriteToStream(aStream, TB2BCatalogOptionPriceGroupMatching::XmlTagName());
    prices.WriteToStream(aStream, TB2BCatalogPrices::XmlTagName());
    EndTag(aStream, aElementName);
}

void TB2BCatalogOptionPriceSet::xmlScanline(TJ9_SCANLINE_PARAMS)
{
    if (IsBareStartTag(PartType, AttribName)) {
        if (Is(aElement, "matching"))
            Install(Sender, matching);
        else if (Is(aElement, "prices"))
            Install(Sender, prices);
    } else if (IsAttributeReport(PartType, AttribName, "prio")) {
        AttribPrio = StrToIntOrZero(AttribValue);
    } else if (IsAttributeReport(PartType, AttribName, "internalDescription")) {
        AttribInternalDescription = AttribValue;
    } else if (IsValueReport(PartType)) {
        if (Is(aElement, "name")) {
            // A name that does not match the TB2BCatalogNameDefault pattern is replaced by a fixed
            // placeholder text rather than being rejected.
            if (TB2BCatalogNameDefault::IsPatternMatch(aValue))
                PriceSetName.SetValue(aValue);
            else
                PriceSetName.SetValue(QStringLiteral("Ungültig"));
        }
    } else if (PartType == ptEndTag && SameTextAscii(aElement, XmlTagName())) {
        Sender->PopScanlineProc();
    }
}
