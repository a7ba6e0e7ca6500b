/*
 * Implements the TJ9 lens geometry record, a plain list of geometries and the owning geometry
 * list. A geometry writes its fields as XML elements in a fixed order: the base fields, the named
 * elements, then the two Field tables. It reads them back one element at a time through
 * xmlScanline, trying the tables first and the named elements after. The fitting "Used" flags
 * depend on each other through their setters, so the order in which they are read matters. The
 * list creates geometries, finds them by id or name, lists names by focal type and collects the
 * geometries the lenses of an address use.
 */
#include "catalogue_rules/tj9/lens_geometry.h"

#include "base/conversions.h"
#include "base/debug_log.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/tj9/lens_ranges.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_filter.h"
#include "model/lenses/lens_list.h"

using namespace Qt::StringLiterals;

namespace {

using G = Tvyn7DataGlasGeometrie;

// One element: a number or a flag. kFields are the plain elements in writing
// order after "Bez", "ID", "EM", "DiaDif", "DiaTol", "BLR" and the fitting group.
struct Field {
    // In both tables each entry sets exactly one of Number or Flag; WriteFields and ReadField test
    // Number first and otherwise use Flag.
    const char16_t* Tag;
    double G::*Number;
    bool G::*Flag;
};

// WriteFields emits these in array order, so reordering entries changes the written element order;
// reading matches by name and does not depend on it.
constexpr Field kFields[] = {
    {u"BgcToPrpIn", &G::BgcToPrpIn, nullptr},
    {u"BgcToPrpUp", &G::BgcToPrpUp, nullptr},
    {u"PrpToLrpMmsUsed", nullptr, &G::PrpToLrpMmsUsed},
    {u"PrpToLrpInMin", &G::PrpToLrpInMin, nullptr},
    {u"PrpToLrpInMax", &G::PrpToLrpInMax, nullptr},
    {u"PrpToLrpInStep", &G::PrpToLrpInStep, nullptr},
    {u"PrpToLrpUpMin", &G::PrpToLrpUpMin, nullptr},
    {u"PrpToLrpUpMax", &G::PrpToLrpUpMax, nullptr},
    {u"PrpToLrpUpStep", &G::PrpToLrpUpStep, nullptr},
    {u"PrpToLrpIn", &G::PrpToLrpIn, nullptr},
    {u"PrpToLrpUp", &G::PrpToLrpUp, nullptr},
    {u"PrpToDrpMmsUsed", nullptr, &G::PrpToDrpMmsUsed},
    {u"PrpToDrpInMin", &G::PrpToDrpInMin, nullptr},
    {u"PrpToDrpInMax", &G::PrpToDrpInMax, nullptr},
    {u"PrpToDrpInStep", &G::PrpToDrpInStep, nullptr},
    {u"PrpToDrpUpMin", &G::PrpToDrpUpMin, nullptr},
    {u"PrpToDrpUpMax", &G::PrpToDrpUpMax, nullptr},
    {u"PrpToDrpUpStep", &G::PrpToDrpUpStep, nullptr},
    {u"PrpToMeUsed", nullptr, &G::PrpToMeUsed},
    {u"PrpToMeIn", &G::PrpToMeIn, nullptr},
    {u"PrpToMeUp", &G::PrpToMeUp, nullptr},
    {u"PrpToNrpInMin", &G::PrpToNrpInMin, nullptr},
    {u"PrpToNrpInMax", &G::PrpToNrpInMax, nullptr},
    {u"PrpToNrpInStep", &G::PrpToNrpInStep, nullptr},
    {u"PrpToNrpUpMin", &G::PrpToNrpUpMin, nullptr},
    {u"PrpToNrpUpMax", &G::PrpToNrpUpMax, nullptr},
    {u"PrpToNrpUpStep", &G::PrpToNrpUpStep, nullptr},
    {u"PrpToNrpIn", &G::PrpToNrpIn, nullptr},
    {u"PrpToNrpUp", &G::PrpToNrpUp, nullptr},
    {u"DiaDrcUsed", nullptr, &G::DiameterDrcUsed},
    {u"DiaDrc", &G::DiameterDrc, nullptr},
    {u"DiaNrc", &G::DiameterNrc, nullptr},
};
// After "NPType".
constexpr Field kNearPortionFields[] = {
    {u"NPRTop", &G::NearPortionRadiusTop, nullptr},
    {u"NPRBottom", &G::NearPortionRadiusBottom, nullptr},
    {u"NPWidth", &G::NearPortionWidth, nullptr},
    {u"NPHeight", &G::NearPortionHeight, nullptr},
    {u"IPH", &G::IntermediatePortionHeight, nullptr},
};

// fromUtf16 reads the literal up to its terminating zero, which the u"" literals in the tables
// supply.
QString TagOf(const char16_t* aTag)
{
    return QString::fromUtf16(aTag);
}

// The auto parameter makes this a template, so it takes either table at its own array size;
// numbers go through WriteXmlFloatElement and flags through WriteXmlBoolElement.
void WriteFields(QIODevice& aStream, const G& aGeometrie, const auto& aFields)
{
    for (const Field& field : aFields) {
        if (field.Number != nullptr)
            WriteXmlFloatElement(aStream, TagOf(field.Tag), aGeometrie.*field.Number, true);
        else
            WriteXmlBoolElement(aStream, TagOf(field.Tag), aGeometrie.*field.Flag, true, false);
    }
}

// Stores the value of the first entry whose tag matches aElement under SameTextAscii and returns
// true; false tells xmlScanline to try its named elements. For example, element "PrpToLrpIn" with
// value "3.5" sets PrpToLrpIn to the StrToFloatAnySeparator result and stops the search.
bool ReadField(G& aGeometrie, const QString& aElement, const QString& aValue, const auto& aFields)
{
    for (const Field& field : aFields) {
        if (!SameTextAscii(aElement, QStringView(field.Tag)))
            continue;
        if (field.Number != nullptr)
            aGeometrie.*field.Number = StrToFloatAnySeparator(aValue);
        else
            aGeometrie.*field.Flag = StrToBooleanExt(aValue);
        return true;
    }
    return false;
}

// The focal types a set stands for (emOffice: the single-vision kinds and
// progressive in its place).
Tvyn6EinmehrstaerkenSet ExpandedFocalTypes(Tvyn6EinmehrstaerkenSet aSet)
{
    // The set is taken by value, so the caller's set is unchanged. Example: {emOffice, emBifo}
    // becomes {emBifo, emEinstaerken, emEinstaerkenExtended, emGleitsicht}.
    if (aSet.Contains(emOffice)) {
        aSet.Exclude(emOffice);
        aSet.Include(emEinstaerken);
        aSet.Include(emEinstaerkenExtended);
        aSet.Include(emGleitsicht);
    }
    return aSet;
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn7DataGlasGeometrie

Tvyn7DataGlasGeometrie::Tvyn7DataGlasGeometrie(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                               bool CreateObjectId)
    : CatalogueIdItem(aRootvyn6Dataobject, aParent, CreateObjectId, u"Tvyn7DataGlasGeometrie",
                      u"ParentGlasgeometrieListe")
{
}

// Base fields come first, then Bez, ID, EM, DiaDif, DiaTol, BLR and the fitting group, then
// kFields, NPType and kNearPortionFields. Bez is written before EM, so a report made while reading
// EM already has the name. Enums are written as indexes and read back with the matching FromIndex
// functions.
void Tvyn7DataGlasGeometrie::xmlWriteFields(QIODevice& aStream) const
{
    CatalogueIdItem::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"Bez"_s, Bezeichnung, true, true);
    WriteXmlIntElement(aStream, u"ID"_s, Id(), true);
    WriteXmlIntElement(aStream, u"EM"_s, vyn6EinmehrstaerkenIndexFromTyp(fEinMehrstaerken), true);
    WriteXmlFloatElement(aStream, u"DiaDif"_s, DiameterDiff, true);
    WriteXmlFloatElement(aStream, u"DiaTol"_s, DiameterTolerance, true);
    WriteXmlIntElement(aStream, u"BLR"_s, vyn6BlickrichtungIndexFromTyp(Blickrichtung), false);
    WriteXmlBoolElement(aStream, u"FitMinBU"_s, fFittingMinimumBottomUsed, true, false);
    WriteXmlFloatElement(aStream, u"FitMinB"_s, FittingMinimumBottom, true);
    WriteXmlBoolElement(aStream, u"FitMinTU"_s, fFittingMinimumTopUsed, true, false);
    WriteXmlFloatElement(aStream, u"FitMinT"_s, FittingMinimumTop, true);
    WriteXmlBoolElement(aStream, u"FitRecBU"_s, fFittingRecomendedBottomUsed, true, false);
    WriteXmlFloatElement(aStream, u"FitRecB"_s, FittingRecomendedBottom, true);
    WriteXmlBoolElement(aStream, u"FitRecTU"_s, fFittingRecomendedTopUsed, true, false);
    WriteXmlFloatElement(aStream, u"FitRecT"_s, FittingRecomendedTop, true);
    WriteFields(aStream, *this, kFields);
    WriteXmlIntElement(aStream, u"NPType"_s, vyn6NahteiltypIndexFromTyp(NearPortionType), true);
    WriteFields(aStream, *this, kNearPortionFields);
}

void Tvyn7DataGlasGeometrie::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                         const QString& aElement, const QString& aValue,
                                         const QString& AttribName, const QString& AttribValue)
{
    // The base class sees every part first; this class only handles value parts.
    CatalogueIdItem::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    // Table elements are handled by ReadField; only the elements below are matched by name here.
    if (ReadField(*this, aElement, aValue, kFields) || ReadField(*this, aElement, aValue, kNearPortionFields))
        return;
    // Parsed once and used by ID, EM, BLR and NPType; other elements ignore it.
    const int code = StrToIntOrZero(aValue);
    if (vynxSameTag(aElement, "Bez"_L1)) {
        Bezeichnung = aValue;
    } else if (vynxSameTag(aElement, "ID"_L1)) {
        SetId(code);
    } else if (vynxSameTag(aElement, "EM"_L1)) {
        const Tvyn6Einmehrstaerken type = vyn6EinmehrstaerkenTypFromIndex(code);
        // Unlike SetEinMehrstaerken, which raises, this keeps the previous type (emEinstaerken
        // after ClearData), adds the report to fReadReports and logs it.
        if (type == emOffice) {
            // Refused here, so that one geometry does not stop the document.
            const QString report = u"Glasgeometrie \""_s + Bezeichnung + u"\": Office-Glas als Glastyp ignoriert"_s;
            fReadReports.append(report);
            DebugLog().AddInfo(u"Tvyn7DataGlasGeometrie: "_s + report);
        } else {
            fEinMehrstaerken = type;
        }
    } else if (vynxSameTag(aElement, "DiaDif"_L1)) {
        DiameterDiff = StrToFloatAnySeparator(aValue);
    } else if (vynxSameTag(aElement, "DiaTol"_L1)) {
        DiameterTolerance = StrToFloatAnySeparator(aValue);
    } else if (vynxSameTag(aElement, "BLR"_L1)) {
        Blickrichtung = vyn6BlickrichtungTypFromIndex(code);
    } else if (vynxSameTag(aElement, "FitMinBU"_L1)) {
        // The fitting flags go through their setters, so later elements can change earlier ones.
        // In written order FitMinBU comes first: false clears the other three, and each later flag
        // that is true sets FitMinBU again. Writing and then reading therefore gives the same
        // flags back, as long as they followed the setter rules when written.
        SetFittingMinimumBottomUsed(StrToBooleanExt(aValue));
    } else if (vynxSameTag(aElement, "FitMinB"_L1)) {
        FittingMinimumBottom = StrToFloatAnySeparator(aValue);
    } else if (vynxSameTag(aElement, "FitMinTU"_L1)) {
        SetFittingMinimumTopUsed(StrToBooleanExt(aValue));
    } else if (vynxSameTag(aElement, "FitMinT"_L1)) {
        FittingMinimumTop = StrToFloatAnySeparator(aValue);
    } else if (vynxSameTag(aElement, "FitRecBU"_L1)) {
        SetFittingRecomendedBottomUsed(StrToBooleanExt(aValue));
    } else if (vynxSameTag(aElement, "FitRecB"_L1)) {
        FittingRecomendedBottom = StrToFloatAnySeparator(aValue);
    } else if (vynxSameTag(aElement, "FitRecTU"_L1)) {
        SetFittingRecomendedTopUsed(StrToBooleanExt(aValue));
    } else if (vynxSameTag(aElement, "FitRecT"_L1)) {
        FittingRecomendedTop = StrToFloatAnySeparator(aValue);
    } else if (vynxSameTag(aElement, "NPType"_L1)) {
        NearPortionType = vyn6NahteiltypTypFromIndex(code);
    }
}

QString Tvyn7DataGlasGeometrie::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    // aName is ignored; the prefix always uses the geometry language text, followed by "7 " and
    // the name.
    Q_UNUSED(aName);
    return CatalogueIdItem::ProtokollPrefix(aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Glasgeometrie))
           + u"7 "_s + Bezeichnung;
}

void Tvyn7DataGlasGeometrie::ClearData(bool InitData)
{
    CatalogueIdItem::ClearData(InitData);
    // The id left by the base ClearData is saved here and put back with SetIdUnchecked at the end.
    const int id = Id();
    Bezeichnung.clear();
    BgcToPrpIn = BgcToPrpUp = 0;
    Blickrichtung = brHauptblickrichtung;
    DiameterDiff = DiameterDrc = DiameterNrc = DiameterTolerance = 0;
    DiameterDrcUsed = false;
    fEinMehrstaerken = emEinstaerken;
    // The fitting flags are cleared directly rather than through their setters, so no cascade
    // runs.
    FittingMinimumBottom = FittingMinimumTop = FittingRecomendedBottom = FittingRecomendedTop = 0;
    fFittingMinimumBottomUsed = fFittingMinimumTopUsed = false;
    fFittingRecomendedBottomUsed = fFittingRecomendedTopUsed = false;
    IntermediatePortionHeight = NearPortionHeight = NearPortionRadiusBottom = NearPortionRadiusTop = 0;
    NearPortionWidth = 0;
    NearPortionType = ntCurved;
    PrpToDrpInMax = PrpToDrpInMin = PrpToDrpInStep = PrpToDrpUpMax = PrpToDrpUpMin = PrpToDrpUpStep = 0;
    PrpToDrpMmsUsed = false;
    PrpToLrpIn = PrpToLrpInMax = PrpToLrpInMin = PrpToLrpInStep = 0;
    PrpToLrpUp = PrpToLrpUpMax = PrpToLrpUpMin = PrpToLrpUpStep = 0;
    PrpToLrpMmsUsed = false;
    PrpToMeIn = PrpToMeUp = 0;
    PrpToMeUsed = false;
    PrpToNrpIn = PrpToNrpInMax = PrpToNrpInMin = PrpToNrpInStep = 0;
    PrpToNrpUp = PrpToNrpUpMax = PrpToNrpUpMin = PrpToNrpUpStep = 0;
    // Reports from an earlier read are dropped, so FillErrorInfoToStrings only shows those of the
    // next read.
    fReadReports.clear();
    SetIdUnchecked(id);
}

void Tvyn7DataGlasGeometrie::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    // The read reports are added after the base class error info, one line each.
    CatalogueIdItem::FillErrorInfoToStrings(aErrorInfo);
    for (const QString& report : fReadReports)
        aErrorInfo.Add(report);
}

void Tvyn7DataGlasGeometrie::SetEinMehrstaerken(Tvyn6Einmehrstaerken aValue)
{
    // Also reached from SetEinMehrstaerkenStr, so a name that maps to emOffice raises there too.
    if (aValue == emOffice)
        RaiseKvException(u"Tvyn7DataGlasGeometrie.SetEinMehrstaerken"_s, u"emOffice darf nicht verwendet werden"_s);
    fEinMehrstaerken = aValue;
}

QString Tvyn7DataGlasGeometrie::EinMehrstaerkenStr() const
{
    return vyn6EinmehrstaerkenNameFromTyp(fEinMehrstaerken);
}

void Tvyn7DataGlasGeometrie::SetEinMehrstaerkenStr(const QString& aValue)
{
    SetEinMehrstaerken(vyn6EinmehrstaerkenTypFromName(aValue));
}

QString Tvyn7DataGlasGeometrie::BlickrichtungStr() const
{
    return vyn6BlickrichtungNameFromTyp(Blickrichtung);
}

void Tvyn7DataGlasGeometrie::SetBlickrichtungStr(const QString& aValue)
{
    Blickrichtung = vyn6BlickrichtungTypFromName(aValue);
}

QString Tvyn7DataGlasGeometrie::NearPortionTypeStr() const
{
    return vyn6NahteiltypNameFromTyp(NearPortionType);
}

void Tvyn7DataGlasGeometrie::SetNearPortionTypeStr(const QString& aValue)
{
    NearPortionType = vyn6NahteiltypTypFromName(aValue);
}

int Tvyn7DataGlasGeometrie::NearPortionTypeIndex() const
{
    return vyn6NahteiltypIndexFromTyp(NearPortionType);
}

void Tvyn7DataGlasGeometrie::SetFittingMinimumBottomUsed(bool aValue)
{
    // FitMinBU is the base flag: turning it off clears the other three. The other setters turn it
    // on when they turn themselves on. Example: SetFittingRecomendedTopUsed(true) from all false
    // sets MinB, RecB and RecT; a later SetFittingMinimumBottomUsed(false) clears all four.
    fFittingMinimumBottomUsed = aValue;
    if (!aValue)
        fFittingMinimumTopUsed = fFittingRecomendedBottomUsed = fFittingRecomendedTopUsed = false;
}

void Tvyn7DataGlasGeometrie::SetFittingMinimumTopUsed(bool aValue)
{
    fFittingMinimumTopUsed = aValue;
    if (aValue)
        fFittingMinimumBottomUsed = true;
}

void Tvyn7DataGlasGeometrie::SetFittingRecomendedBottomUsed(bool aValue)
{
    // Turning RecB off leaves RecT as it is; only turning MinB off clears RecT.
    fFittingRecomendedBottomUsed = aValue;
    if (aValue)
        fFittingMinimumBottomUsed = true;
}

void Tvyn7DataGlasGeometrie::SetFittingRecomendedTopUsed(bool aValue)
{
    fFittingRecomendedTopUsed = aValue;
    if (aValue)
        fFittingMinimumBottomUsed = fFittingRecomendedBottomUsed = true;
}

QString Tvyn7DataGlasGeometrie::BezeichnungExt(bool aMitEinMehrstaerken) const
{
    // Example: name "A" with a single-vision type gives "A (" + that type's name + ")"; without
    // the flag, just "A".
    return aMitEinMehrstaerken ? Bezeichnung + u" ("_s + EinMehrstaerkenStr() + u")"_s : Bezeichnung;
}

bool Tvyn7DataGlasGeometrie::IsDezentriert() const
{
    // Decentred as soon as either offset is not zero by doubZero; both zero means centred.
    return !(doubZero(BgcToPrpIn) && doubZero(BgcToPrpUp));
}

QString Tvyn7DataGlasGeometrie::ActiveFocalTypeElementStr() const
{
    // emOffice raises instead of returning an element text; any value not listed reaches
    // RaiseUnhandledCaseItem.
    switch (fEinMehrstaerken) {
    case emEinstaerken:
        return u"singlevision"_s;
    case emEinstaerkenExtended:
        return u"singlevision extended"_s;
    case emBifo:
        return u"bifocal"_s;
    case emTrifo:
        return u"trifocal"_s;
    case emGleitsicht:
        return u"progressive"_s;
    case emOffice:
        RaiseKvException(u"Tvyn7DataGlasGeometrie.ActiveFocalTypeElementStr"_s,
                         u"Office wird in TJ9 nicht als Element unterstützt"_s);
    }
    RaiseUnhandledCaseItem(u"Tvyn7DataGlasGeometrie.ActiveFocalTypeElementStr"_s, u"EinMehrstaerken"_s);
}

QString Tvyn7DataGlasGeometrie::GlasverwendungStr(const Tvyn6DataGlas* aGlas) const
{
    // A null lens gives an empty text.
    if (aGlas == nullptr)
        return QString();
    // The centred default is checked before the decentred default, and either one wins over the
    // range diameters.
    if (aGlas->GetGeometrieTj9StandardVorgabeId(dmzZentriert) == Id())
        return u"Glasvorgabe zentriert"_s;
    if (aGlas->GetGeometrieTj9StandardVorgabeId(dmzDeZentriert) == Id())
        return u"Glasvorgabe dezentriert"_s;
    // Otherwise the DMStr of each lens range using this geometry, in range order and joined by
    // blanks; for example two matching ranges with texts X and Y give "X Y", and no match gives an
    // empty text.
    QStringList diameters;
    const Tvyn7DataLensRangeList* ranges = aGlas->LensRangeListTj9();
    for (int i = 0; i < ranges->Count(); ++i)
        if (ranges->Items(i)->GlasgeometrieId == Id())
            diameters.append(ranges->Items(i)->DMStr());
    return diameters.join(u" "_s);
}

void Tvyn7DataGlasGeometrie::FillGlasSimpleListFromUsedLenses(Tvyn6DataGlasSimpleList& aList) const
{
    // The list is emptied first, so a missing root or lens list leaves it empty.
    aList.clear();
    const Tvyn6DataGlasliste* lenses = Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->Glasliste() : nullptr;
    if (lenses == nullptr)
        return;
    for (int i = 0; i < lenses->Count(); ++i)
        if (lenses->Items(i)->GeometrieTj9IdIsUsed(Id()))
            aList.append(lenses->Items(i));
}

Tvyn7DataGlasGeometrieListe* Tvyn7DataGlasGeometrie::ParentGlasgeometrieListe() const
{
    // Null when the parent is not a geometry list.
    return dynamic_cast<Tvyn7DataGlasGeometrieListe*>(Parent());
}

void Tvyn7DataGlasGeometrie::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    Q_UNUSED(aFehlerInfo);
}

// ---------------------------------------------------------------------------
// Tvyn7DataGlasGeometrieSimpleList

void Tvyn7DataGlasGeometrieSimpleList::RemoveDuplicates()
{
    // Keeps the last occurrence of each pointer. Each item removes the equal items before it, and
    // --i keeps i on the same item after the erase shifts it left. Example: [A, B, A] becomes [B,
    // A]. The cost is quadratic in the count.
    for (int i = Count() - 1; i >= 0; --i) {
        const Tvyn7DataGlasGeometrie* item = fItems[static_cast<size_t>(i)];
        for (int j = i - 1; j >= 0; --j)
            if (fItems[static_cast<size_t>(j)] == item) {
                fItems.erase(fItems.begin() + j);
                --i;
            }
    }
}

// ---------------------------------------------------------------------------
// Tvyn7DataGlasGeometrieListe

Tvyn7DataGlasGeometrieListe::Tvyn7DataGlasGeometrieListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : CatalogueIdListOf<Tvyn7DataGlasGeometrie>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn7DataGlasGeometrieListe::AddItem()
{
    // The object id is only created when a root exists; the catalogue id is assigned by
    // CreateNewId after the item has been appended to this list.
    auto* geometry = static_cast<Tvyn7DataGlasGeometrie*>(AppendItem(
        vynxCreate<Tvyn7DataGlasGeometrie>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr)));
    geometry->CreateNewId();
    return geometry;
}

Tvyn7DataGlasGeometrie* Tvyn7DataGlasGeometrieListe::AddGlasGeometrie()
{
    return static_cast<Tvyn7DataGlasGeometrie*>(AddItem());
}

Tvyn7DataGlasGeometrie* Tvyn7DataGlasGeometrieListe::GlasGeometrieObjectById(int aId) const
{
    // Id 0 never matches and gives null without a search.
    return aId != 0 ? ItemById(aId) : nullptr;
}

Tvyn7DataGlasGeometrie* Tvyn7DataGlasGeometrieListe::GlasGeometrieObjectByBezeichnung(
    const QString& aBezeichnung, bool aAddEinmehrstaerkenStr) const
{
    // Returns the first match in list order. When aAddEinmehrstaerkenStr is set, the search text
    // must include the " (type)" suffix of BezeichnungExt.
    return FirstItem([&](const Tvyn7DataGlasGeometrie& aGeometrie) {
        return SameTextUnicode(aGeometrie.BezeichnungExt(aAddEinmehrstaerkenStr), aBezeichnung);
    });
}

int Tvyn7DataGlasGeometrieListe::GlasGeometrieIdByBezeichnung(const QString& aBezeichnung,
                                                              bool aAddEinmehrstaerkenStr) const
{
    const Tvyn7DataGlasGeometrie* geometry = GlasGeometrieObjectByBezeichnung(aBezeichnung, aAddEinmehrstaerkenStr);
    // 0 when no geometry has that name.
    return geometry != nullptr ? geometry->Id() : 0;
}

QString Tvyn7DataGlasGeometrieListe::GlasGeometrieBezeichnungById(int aId, bool aAddEinmehrstaerkenStr) const
{
    const Tvyn7DataGlasGeometrie* geometry = GlasGeometrieObjectById(aId);
    return geometry != nullptr ? geometry->BezeichnungExt(aAddEinmehrstaerkenStr) : QString();
}

QStringList Tvyn7DataGlasGeometrieListe::BezeichnungAsArray(const Tvyn6EinmehrstaerkenSet& aEinMehrstaerken,
                                                            bool aMitGlasvorgabe, bool aMitLeerstring,
                                                            bool aMitEinMehrstaerken) const
{
    // The order is the empty entry, then "Glasvorgabe", then matching names in list order.
    // Example: the set {emOffice} lists single-vision, extended and progressive geometries, but
    // not bifocal or trifocal ones.
    QStringList result;
    if (aMitLeerstring)
        result.append(QString());
    if (aMitGlasvorgabe)
        result.append(u"Glasvorgabe"_s);
    const Tvyn6EinmehrstaerkenSet types = ExpandedFocalTypes(aEinMehrstaerken);
    for (int i = 0; i < Count(); ++i)
        if (types.Contains(Items(i)->EinMehrstaerken()))
            result.append(Items(i)->BezeichnungExt(aMitEinMehrstaerken));
    return result;
}

void Tvyn7DataGlasGeometrieListe::BezeichnungToStrings(TStringList& aStrings,
                                                       const Tvyn6EinmehrstaerkenSet& aEinMehrstaerken,
                                                       bool aMitGlasvorgabe, bool aMitLeerstring,
                                                       bool aMitEinMehrstaerken) const
{
    // The guard brackets the clear and the adds, so the strings are rebuilt as one update.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (const QString& text : BezeichnungAsArray(aEinMehrstaerken, aMitGlasvorgabe, aMitLeerstring,
                                                  aMitEinMehrstaerken))
        aStrings.Add(text);
}

QList<Tvyn7DataGlasGeometrie*> Tvyn7DataGlasGeometrieListe::UsedGlasgeometrieObjectsAsArray(
    Tvyn6DataAdresse* aAdresse) const
{
    // Raises when there is no root. The lenses for the address come from the root's lens list, and
    // each lens adds the geometries it uses.
    CheckArgumentNotNil(Rootvyn6Dataobject(), u"Tvyn7DataGlasGeometrieListe.UsedGlasgeometrieObjectsAsArray"_s,
                        u"Rootvyn6Dataobject"_s);
    Tvyn6DataGlasSimpleList lenses;
    Rootvyn6Dataobject()->Glasliste()->GlasObjectToList(lenses, aAdresse);
    Tvyn7DataGlasGeometrieSimpleList used;
    for (const Tvyn6DataGlas* lens : lenses) {
        Tvyn7DataGlasGeometrieSimpleList own;
        lens->UsedGeometrieTj9ToList(own);
        for (Tvyn7DataGlasGeometrie* geometry : own)
            used.Add(geometry);
    }
    // A geometry shared by several lenses appears once, at its last position.
    used.RemoveDuplicates();
    return used.ToArray();
}

void Tvyn7DataGlasGeometrieListe::FillTj9FehlerinfoToStrings(Tvyn6DataAdresse* aAdresse,
                                                             TStringList& aFehlerInfo) const
{
    // Forwards to each used geometry's own FillTj9FehlerinfoToStrings, which adds nothing to the
    // list.
    for (const Tvyn7DataGlasGeometrie* geometry : UsedGlasgeometrieObjectsAsArray(aAdresse))
        geometry->FillTj9FehlerinfoToStrings(aFehlerInfo);
}
