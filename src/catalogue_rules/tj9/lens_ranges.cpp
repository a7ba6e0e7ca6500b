/*
 * Holds the TJ9 lens ranges of a lens and the refraction ranges inside each of them, reading and
 * writing them as XML elements and converting them to and from the TB2B catalogue structures. A
 * Tvyn7DataLensRangeList sits under a lens and owns Tvyn7DataLensRange items; each range owns a
 * TvynXDataRefractionRangeList of TvynXDataRefractionRange items and its own combination trees. A
 * refraction range stores only its own limits and pulls the addition/degression usage and preset
 * limits from its parent lens range whenever its effective range is built, so it must stay
 * attached to a lens range. A lens range names its geometry by id in the root's geometry list,
 * with id 0 meaning the lens's standard geometry for the diameter's centration.
 */
#include "catalogue_rules/tj9/lens_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "catalogue_rules/tj9/lens_geometry.h"
#include "catalogue_types/tj9/tj9_enum_procs.h"
#include "model/core/data_object.h"
#include "model/core/xml_fields.h"
#include "model/lenses/lens.h"

#include <QBuffer>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

double Clamped(double aValue, double aLow, double aHigh)
{
    return std::clamp(aValue, aLow, aHigh);
}

// Clamps before narrowing so out-of-range counts saturate instead of wrapping: 300 gives 255 and
// -4 gives 0, where a plain cast of 300 would give 44.
quint8 ByteOf(int aValue)
{
    return static_cast<quint8>(std::clamp(aValue, 0, 255));
}

// A diameter text of the file; an invalid text gives an empty diameter.
Tvyn6Durchmesser DiameterFromText(const QString& aText)
{
    // Any Exception from the factory is swallowed, so reading a file or setting a diameter text
    // never aborts on a bad value.
    try {
        return Tvyn6Durchmesser::CreateAndEnsureDmRange(aText);
    } catch (const Exception&) {
        return Tvyn6Durchmesser();
    }
}

// Without a root there is no geometry list and callers get nullptr; lens ranges then behave as if
// no geometry existed.
Tvyn7DataGlasGeometrieListe* GeometryList(const TCustomVynxObject& aObject)
{
    const Tvyn6Dataobject* root = aObject.Rootvyn6Dataobject();
    return root != nullptr ? root->GlasGeometrieListeTJ9() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// TvynXDataRefractionRange

TvynXDataRefractionRange::TvynXDataRefractionRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

// The preset flag is always written; the own add/deg limits ADF/ADT follow only when the preset is
// off, since only then do they count.
void TvynXDataRefractionRange::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlFloatElement(aStream, u"MMF"_s, fRange.MaxMeridianFrom(), true);
    WriteXmlFloatElement(aStream, u"MMT"_s, fRange.MaxMeridianTo(), true);
    WriteXmlFloatElement(aStream, u"CYF"_s, fRange.CylinderFrom(), true);
    WriteXmlFloatElement(aStream, u"CYT"_s, fRange.CylinderTo(), true);
    WriteXmlIntElement(aStream, u"CYPF"_s, fRange.CylinderPartFrom(), true);
    WriteXmlIntElement(aStream, u"CYPT"_s, fRange.CylinderPartTo(), true);
    WriteXmlBoolElement(aStream, u"ADV"_s, fRange.RefractionRangeAddDegVorgabeVerwenden(), false, false);
    if (!fRange.RefractionRangeAddDegVorgabeVerwenden()) {
        WriteXmlFloatElement(aStream, u"ADF"_s, fRange.StoredAddDegFrom(), true);
        WriteXmlFloatElement(aStream, u"ADT"_s, fRange.StoredAddDegTo(), true);
    }
}

// The base class sees every part first; only value parts reach the tag matching below, and unknown
// tags are ignored.
void TvynXDataRefractionRange::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                           const QString& aElement, const QString& aValue,
                                           const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    // Parsed as a float for every value, before the tag is known; the integer and flag tags parse
    // the text again their own way.
    const double number = StrToFloatAnySeparator(aValue);
    if (vynxSameTag(aElement, "MMF"_L1))
        fRange.SetMaxMeridianFrom(number);
    else if (vynxSameTag(aElement, "MMT"_L1))
        fRange.SetMaxMeridianTo(number);
    else if (vynxSameTag(aElement, "CYF"_L1))
        fRange.SetCylinderFrom(number);
    else if (vynxSameTag(aElement, "CYT"_L1))
        fRange.SetCylinderTo(number);
    else if (vynxSameTag(aElement, "CYPF"_L1))
        fRange.SetCylinderPartFrom(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "CYPT"_L1))
        fRange.SetCylinderPartTo(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "ADV"_L1))
        fRange.SetRefractionRangeAddDegVorgabeVerwenden(StrToBooleanExt(aValue));
    else if (vynxSameTag(aElement, "ADF"_L1))
        fRange.SetAddDegFrom(number);
    else if (vynxSameTag(aElement, "ADT"_L1))
        fRange.SetAddDegTo(number);
}

// aName is ignored; the prefix always uses the fixed name "Refractionrange".
QString TvynXDataRefractionRange::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, u"Refractionrange"_s);
}

void TvynXDataRefractionRange::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fRange.Clear();
}

// Raises when the parent is not a refraction range list, so every method that reaches the lens
// range fails on a detached item.
TvynXDataRefractionRangeList* TvynXDataRefractionRange::ParentRefractionRangeList() const
{
    auto* result = dynamic_cast<TvynXDataRefractionRangeList*>(Parent());
    CheckArgumentNotNil(result, u"TvynXDataRefractionRange.ParentRefractionRangeList"_s, u"Result"_s);
    return result;
}

// Raises either here or in ParentRefractionRangeList, so a non-null result is guaranteed on
// return.
Tvyn7DataLensRange* TvynXDataRefractionRange::ParentLensRange() const
{
    Tvyn7DataLensRange* result = ParentRefractionRangeList()->ParentLensRange();
    CheckArgumentNotNil(result, u"TvynXDataRefractionRange.ParentLensRange"_s, u"Result"_s);
    return result;
}

// The raw value of the parent; RefractionRange is where the preset limits get clamped.
TVynXAddDegEnum TvynXDataRefractionRange::AddDegParentVorgabeUsage() const
{
    return ParentLensRange()->UsedAddDegForStep;
}

double TvynXDataRefractionRange::AddDegParentVorgabeFrom() const
{
    return ParentLensRange()->AdditionsvorgabeVon;
}

double TvynXDataRefractionRange::AddDegParentVorgabeTo() const
{
    return ParentLensRange()->AdditionsvorgabeBis;
}

// Combines the stored limits with the parent's usage and preset limits, each clamped to 0..30; a
// parent AdditionsvorgabeBis of 35 ends up as 30. It is rebuilt on every call, so it always
// reflects the current parent values.
TVynxRefractionRange TvynXDataRefractionRange::RefractionRange() const
{
    const Tvyn7DataLensRange* lensRange = ParentLensRange();
    TVynxRefractionRange result = fRange;
    result.SetAddDegUsage(lensRange->UsedAddDegForStep);
    result.SetRefractionRangeAddDegVorgabeFrom(Clamped(lensRange->AdditionsvorgabeVon, 0, 30));
    result.SetRefractionRangeAddDegVorgabeTo(Clamped(lensRange->AdditionsvorgabeBis, 0, 30));
    return result;
}

// Builds the whole effective range each call, so the preset is taken into account when it is
// switched on.
double TvynXDataRefractionRange::AddDegFrom() const
{
    return RefractionRange().GetAddDegFrom();
}

double TvynXDataRefractionRange::AddDegTo() const
{
    return RefractionRange().GetAddDegTo();
}

// Only one of addition and degression gets the add/deg limits, chosen by the parent's usage; the
// other stays as Clear left it.
TB2BCatalogRefraction TvynXDataRefractionRange::CatalogRefraction() const
{
    const TVynxRefractionRange range = RefractionRange();
    TB2BCatalogRefraction result;
    result.Clear();
    result.maxMeridian.fromValue.TrySetValue(range.MaxMeridianFrom());
    result.maxMeridian.toValue.TrySetValue(range.MaxMeridianTo());
    result.cylinder.fromValue.TrySetValue(range.CylinderFrom());
    result.cylinder.toValue.TrySetValue(range.CylinderTo());
    result.cylinderPart.fromValue.TrySetValue(range.CylinderPartFrom());
    result.cylinderPart.toValue.TrySetValue(range.CylinderPartTo());
    // Binds a reference so the same two assignments below fill whichever part was chosen.
    TB2BCatalogAdditionRange& addDeg = range.AddDegUsage() == adDeg ? result.degression : result.addition;
    addDeg.fromValue.TrySetValue(range.GetAddDegFrom());
    addDeg.toValue.TrySetValue(range.GetAddDegTo());
    return result;
}

// The refraction values go through the setters; the add/deg part is handled in the loop below.
void TvynXDataRefractionRange::SetCatalogRefraction(const TB2BCatalogRefraction& aValue)
{
    SetmaxMeridianFrom(aValue.maxMeridian.fromValue.Value());
    SetmaxMeridianTo(aValue.maxMeridian.toValue.Value());
    SetcylinderFrom(aValue.cylinder.fromValue.Value());
    SetcylinderTo(aValue.cylinder.toValue.Value());
    SetcylinderPartFrom(aValue.cylinderPart.fromValue.Value());
    SetcylinderPartTo(aValue.cylinderPart.toValue.Value());
    // Own limits count only without the preset: limits given switch it off.
    for (const TB2BCatalogAdditionRange* addDeg : {&aValue.addition, &aValue.degression}) {
        // Empty parts are skipped, so with both empty the preset flag keeps its value; with both
        // filled the degression, handled second, overwrites the addition limits.
        if (addDeg->IsEmpty())
            continue;
        SetAddDegVorgabeVerwenden(false);
        SetAddDegFrom(addDeg->fromValue.Value());
        SetAddDegTo(addDeg->toValue.Value());
    }
}

// ---------------------------------------------------------------------------
// TvynXDataRefractionRangeList

TvynXDataRefractionRangeList::TvynXDataRefractionRangeList(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                           ModelXmlNode* aParent)
    : TVynxObjectListOf<TvynXDataRefractionRange>(aRootvyn6Dataobject, aParent)
{
}

// A new item gets an object id only when the list has a root.
TCustomVynxObject* TvynXDataRefractionRangeList::AddItem()
{
    return AppendItem(
        vynxCreate<TvynXDataRefractionRange>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

// Returns nullptr when the parent is not a lens range, unlike the item's accessor, which raises.
Tvyn7DataLensRange* TvynXDataRefractionRangeList::ParentLensRange() const
{
    return dynamic_cast<Tvyn7DataLensRange*>(Parent());
}

Tvyn6DataGlas* TvynXDataRefractionRangeList::ParentGlas() const
{
    const Tvyn7DataLensRange* range = ParentLensRange();
    return range != nullptr ? range->ParentGlas() : nullptr;
}

TvynXDataRefractionRange* TvynXDataRefractionRangeList::AddRefractionRange()
{
    return static_cast<TvynXDataRefractionRange*>(AddItem());
}

// True as soon as any range contains the point; an empty list gives false. Each check builds the
// effective range, so it raises when the list has no lens range parent.
bool TvynXDataRefractionRangeList::SphCylInRange(double aSph, double aCyl) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->RefractionRange().InRange(aSph, aCyl))
            return true;
    return false;
}

// Same scan as SphCylInRange, but the whole sphere/cylinder box has to fit inside one single
// range.
bool TvynXDataRefractionRangeList::SphCylRangeInRange(double aSphFrom, double aSphTo, double aCylFrom,
                                                      double aCylTo) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->RefractionRange().RangeInRange(aSphFrom, aSphTo, aCylFrom, aCylTo))
            return true;
    return false;
}

// Effective ranges, with the parent's preset folded in, in list order.
QList<TVynxRefractionRange> TvynXDataRefractionRangeList::RefractionRangesAsArray() const
{
    QList<TVynxRefractionRange> result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i)->RefractionRange());
    return result;
}

// Existing ranges are dropped first, so an empty argument leaves the list empty.
void TvynXDataRefractionRangeList::SetRefractionRangesAsArray(const QList<TVynxRefractionRange>& aValue)
{
    Clear();
    for (const TVynxRefractionRange& range : aValue)
        AddRefractionRange()->SetRefractionRange(range);
}

// ---------------------------------------------------------------------------
// Tvyn7DataLensRange

Tvyn7DataLensRange::Tvyn7DataLensRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                       bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fRefractionRangeList(std::make_unique<TvynXDataRefractionRangeList>(aRootvyn6Dataobject, this)),
      fCombinationTrees(std::make_unique<Tvyn7CombinationTreeExtListe>(aRootvyn6Dataobject, this))
{
}

Tvyn7DataLensRange::~Tvyn7DataLensRange() = default;

// Order of writing: scalar fields, the refraction range list, the COTRVO flag, and only when that
// flag is off the own combination trees. The step indices are written even when zero; ADDDEG
// appears only for degression, as 1.
void Tvyn7DataLensRange::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    auto number = [&](const QString& aTag, double aValue) { WriteXmlFloatElement(aStream, aTag, aValue, true); };
    auto integer = [&](const QString& aTag, qint64 aValue, bool aSkipIfZero) {
        WriteXmlIntElement(aStream, aTag, aValue, aSkipIfZero);
    };
    auto flag = [&](const QString& aTag, bool aValue) { WriteXmlBoolElement(aStream, aTag, aValue, true, false); };
    WriteXmlElement(aStream, u"DM"_s, DM.AsString(), true, false);
    integer(u"KDP"_s, KleinsterDurchmesserPhysical, true);
    integer(u"KDSS"_s, KleinsterDurchmesserSpecialDiameterStep, true);
    integer(u"KDCS"_s, KleinsterDurchmesserCatalogStep, true);
    number(u"DEZIMIN"_s, DezenztrationInMin);
    number(u"DEZIMAX"_s, DezenztrationInMax);
    number(u"DEZUMIN"_s, DezenztrationUpMin);
    number(u"DEZUMAX"_s, DezenztrationUpMax);
    flag(u"MAXRADV"_s, MaxRadiusVerwendet);
    number(u"MAXRAD"_s, MaxRadius);
    integer(u"SPHSTEP"_s, vyn6WirkAddStufeIndexFromTyp(SphStep), false);
    integer(u"CYLSTEP"_s, vyn6WirkAddStufeIndexFromTyp(CylStep), false);
    integer(u"ADDDEGSTEP"_s, vyn6WirkAddStufeIndexFromTyp(AddDegStep), false);
    integer(u"ADDDEG"_s, UsedAddDegForStep == adDeg ? 1 : 0, true);
    number(u"PRVON"_s, PrismaVon);
    number(u"PRBIS"_s, PrismaBis);
    number(u"ADDVOVON"_s, AdditionsvorgabeVon);
    number(u"ADDVOBIS"_s, AdditionsvorgabeBis);
    flag(u"LG"_s, Lagerglas);
    number(u"LGLZ"_s, LagerglasLieferzeit);
    flag(u"OLBM"_s, OnlinebestellungMoeglich);
    flag(u"OLBR"_s, OnlinebestellungRabattiert);
    flag(u"OFLBAP"_s, OfflinebestellungAufpreis);
    flag(u"BAA"_s, BestellungAufAnfrage);
    flag(u"RAF"_s, Rabattfaehig);
    integer(u"GGID"_s, GlasgeometrieId, false);
    // Files of earlier versions carry the discount flag here too.
    flag(u"KOVOVE"_s, Rabattfaehig);
    // Nested inside this element; reading hands the parser to the list when its RRL start tag is
    // met.
    fRefractionRangeList->SaveToXmlStream(aStream);
    flag(u"COTRVO"_s, KombinationsvorgabeVerwenden);
    // With the preset in use the own trees are not saved; reading their start tag switches the
    // preset off again.
    if (!KombinationsvorgabeVerwenden)
        fCombinationTrees->SaveToXmlStream(aStream);
}

// Start tags without an attribute name either hand the parser to a child list or are ignored; only
// value parts are matched against the field tables.
void Tvyn7DataLensRange::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                     const QString& aElement, const QString& aValue, const QString& AttribName,
                                     const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // COTRVO is written before the trees, so when the COTRLRM2 tag arrives it overrides the flag
    // read earlier and the loaded trees get used.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, "RRL"_L1)) {
            fRefractionRangeList->SetXmlparser(Sender, this);
        } else if (vynxSameTag(aElement, "COTRLRM2"_L1)) {
            KombinationsvorgabeVerwenden = false;
            fCombinationTrees->SetXmlparser(Sender, this);
        }
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    using R = Tvyn7DataLensRange;
    // The tag tables are static and match the names written by xmlWriteFields.
    static const XmlFieldOf<R, int> ints[] = {
        {"KDP", &R::KleinsterDurchmesserPhysical},
        {"KDSS", &R::KleinsterDurchmesserSpecialDiameterStep},
        {"KDCS", &R::KleinsterDurchmesserCatalogStep},
        {"GGID", &R::GlasgeometrieId},
    };
    static const XmlFieldOf<R, double> doubles[] = {
        {"DEZIMIN", &R::DezenztrationInMin}, {"DEZIMAX", &R::DezenztrationInMax},
        {"DEZUMIN", &R::DezenztrationUpMin}, {"DEZUMAX", &R::DezenztrationUpMax},
        {"MAXRAD", &R::MaxRadius},           {"PRVON", &R::PrismaVon},
        {"PRBIS", &R::PrismaBis},            {"ADDVOVON", &R::AdditionsvorgabeVon},
        {"ADDVOBIS", &R::AdditionsvorgabeBis}, {"LGLZ", &R::LagerglasLieferzeit},
    };
    // RAF and KOVOVE both land in Rabattfaehig; both are written with the same value, so the order
    // in which they are read does not matter.
    static const XmlFieldOf<R, bool> bools[] = {
        {"MAXRADV", &R::MaxRadiusVerwendet},
        {"LG", &R::Lagerglas},
        {"OLBM", &R::OnlinebestellungMoeglich},
        {"OLBR", &R::OnlinebestellungRabattiert},
        {"OFLBAP", &R::OfflinebestellungAufpreis},
        {"BAA", &R::BestellungAufAnfrage},
        {"RAF", &R::Rabattfaehig},
        {"KOVOVE", &R::Rabattfaehig},
        {"COTRVO", &R::KombinationsvorgabeVerwenden},
    };
    // Steps are read as file indices and turned back into step types, mirroring
    // vyn6WirkAddStufeIndexFromTyp on writing; unreadable text counts as index 0.
    static const XmlFieldOf<R, Tvyn6WirkAddStufe> steps[] = {
        {"SPHSTEP", &R::SphStep}, {"CYLSTEP", &R::CylStep}, {"ADDDEGSTEP", &R::AddDegStep}};
    if (ReadXmlField(*this, aElement, aValue, ints) || ReadXmlField(*this, aElement, aValue, doubles)
        || ReadXmlField(*this, aElement, aValue, bools)
        || ReadXmlField(*this, aElement, aValue, steps,
                        [](const QString& aText) { return vyn6WirkAddStufeTypFromIndex(StrToIntOrZero(aText)); }))
        return;
    // Only DM and ADDDEG need their own conversion. For ADDDEG only 1 means degression; any other
    // number, or text that does not parse, gives addition.
    if (vynxSameTag(aElement, "DM"_L1))
        DM = DiameterFromText(aValue);
    else if (vynxSameTag(aElement, "ADDDEG"_L1))
        UsedAddDegForStep = StrToIntOrZero(aValue) == 1 ? adDeg : adAdd;
}

QString Tvyn7DataLensRange::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, u"LensRange7"_s);
}

// Resets to addition usage, 0.25 steps for sphere, cylinder and add/deg, and the combination
// preset switched on, then clears both child lists. GlasgeometrieId is left as it is here;
// ResetForXmlLoad is what clears it.
void Tvyn7DataLensRange::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    BestellungAufAnfrage = false;
    SphStep = CylStep = AddDegStep = as025;
    DezenztrationInMax = DezenztrationInMin = DezenztrationUpMax = DezenztrationUpMin = 0;
    DM.Clear();
    KleinsterDurchmesserPhysical = KleinsterDurchmesserSpecialDiameterStep = KleinsterDurchmesserCatalogStep = 0;
    Lagerglas = false;
    LagerglasLieferzeit = 0;
    MaxRadius = 0;
    MaxRadiusVerwendet = false;
    OfflinebestellungAufpreis = OnlinebestellungMoeglich = OnlinebestellungRabattiert = false;
    PrismaBis = PrismaVon = 0;
    Rabattfaehig = false;
    UsedAddDegForStep = adAdd;
    KombinationsvorgabeVerwenden = true;
    AdditionsvorgabeBis = AdditionsvorgabeVon = 0;
    fRefractionRangeList->ClearData(InitData);
    fCombinationTrees->ClearData(InitData);
}

// Clears only the geometry id, so a loaded range that carries no GGID ends at 0, which
// GlasgeometrieBezeichnung shows as "Glasvorgabe".
void Tvyn7DataLensRange::ResetForXmlLoad()
{
    GlasgeometrieId = 0;
}

Tvyn7DataLensRangeList* Tvyn7DataLensRange::ParentLensRangeListe() const
{
    return dynamic_cast<Tvyn7DataLensRangeList*>(Parent());
}

// nullptr when either level of the parent chain is missing.
Tvyn6DataGlas* Tvyn7DataLensRange::ParentGlas() const
{
    const Tvyn7DataLensRangeList* list = ParentLensRangeListe();
    return list != nullptr ? list->ParentGlas() : nullptr;
}

// Empty without a lens; the designation is taken in the blkLang form.
QString Tvyn7DataLensRange::GlasBezeichnung(int aBezeichnungsnummer) const
{
    const Tvyn6DataGlas* lens = ParentGlas();
    return lens != nullptr ? lens->GetBezeichnung(aBezeichnungsnummer, blkLang) : QString();
}

// Own trees when the preset is off; otherwise the lens's preset trees, and in that case it raises
// if there is no lens.
Tvyn7CombinationTreeExtListe* Tvyn7DataLensRange::CombinationTreesOrVorgabe() const
{
    if (!KombinationsvorgabeVerwenden)
        return fCombinationTrees.get();
    const Tvyn6DataGlas* lens = ParentGlas();
    CheckArgumentNotNil(lens, u"Tvyn7DataLensRange.CombinationTreesOrVorgabe"_s, u"ParentGlas"_s);
    return lens->CombinationTreeVorgabe();
}

void Tvyn7DataLensRange::SetDMStr(const QString& aValue)
{
    DM = DiameterFromText(aValue);
}

TB2BCatalogDiameter Tvyn7DataLensRange::DiameterTj9() const
{
    return Tvyn6TJ9EnumProcs::CatalogDiameterFromVyn6Durchmesser(DM);
}

void Tvyn7DataLensRange::SetDiameterTj9(const TB2BCatalogDiameter& aValue)
{
    DM = Tvyn6TJ9EnumProcs::Vyn6DurchmesserFromCatalogDiameter(aValue);
}

// Each count is clamped to 0..255 for the byte fields; the constructor order is physical,
// catalogue step, special step.
TB2BCatalogDiameterSteps Tvyn7DataLensRange::minDiameter() const
{
    return TB2BCatalogDiameterSteps(ByteOf(KleinsterDurchmesserPhysical), ByteOf(KleinsterDurchmesserCatalogStep),
                                    ByteOf(KleinsterDurchmesserSpecialDiameterStep));
}

void Tvyn7DataLensRange::SetminDiameter(const TB2BCatalogDiameterSteps& aValue)
{
    KleinsterDurchmesserPhysical = aValue.physical;
    KleinsterDurchmesserCatalogStep = aValue.catalogStep;
    KleinsterDurchmesserSpecialDiameterStep = aValue.specialDiameterStep;
}

// The radius is handed on only when MaxRadiusVerwendet is set, otherwise 0.
TB2BCatalogInUpRangeDecentration Tvyn7DataLensRange::Decentration() const
{
    return TB2BCatalogInUpRangeDecentration(DezenztrationInMin, DezenztrationInMax, DezenztrationUpMin,
                                            DezenztrationUpMax, MaxRadiusVerwendet ? MaxRadius : 0.0);
}

// A radius of 0 is read as not used, so a range with MaxRadiusVerwendet set and MaxRadius 0 loses
// the flag when its own Decentration() is set back.
void Tvyn7DataLensRange::SetDecentration(const TB2BCatalogInUpRangeDecentration& aValue)
{
    DezenztrationInMin = aValue.inValue.ValueMin;
    DezenztrationInMax = aValue.inValue.ValueMax;
    DezenztrationUpMin = aValue.upValue.ValueMin;
    DezenztrationUpMax = aValue.upValue.ValueMax;
    MaxRadius = aValue.MaxRadius;
    MaxRadiusVerwendet = aValue.MaxRadius != 0.0;
}

// AddDegStep goes to the degression or the addition slot according to UsedAddDegForStep; any other
// enum value reaches the raise below.
TB2BCatalogRefractionSteps Tvyn7DataLensRange::Steps() const
{
    TB2BCatalogRefractionSteps result;
    result.Clear();
    result.sphere = Tvyn6TJ9EnumProcs::RefractionStepEnumFromVyn6WirkAddStufe(SphStep);
    result.cylinder = Tvyn6TJ9EnumProcs::RefractionStepEnumFromVyn6WirkAddStufe(CylStep);
    const TB2BCatalogRefractionStepEnum addDeg = Tvyn6TJ9EnumProcs::RefractionStepEnumFromVyn6WirkAddStufe(AddDegStep);
    switch (UsedAddDegForStep) {
    case adDeg:
        result.SetDegression(addDeg);
        return result;
    case adAdd:
        result.SetAddition(addDeg);
        return result;
    }
    RaiseUnhandledCaseItem(u"Tvyn7DataLensRange.GetSteps"_s, u"UsedAddDegForStep"_s);
}

// UseDegression picks which of the two catalogue steps fills AddDegStep and sets UsedAddDegForStep
// to match.
void Tvyn7DataLensRange::SetSteps(const TB2BCatalogRefractionSteps& aValue)
{
    SphStep = Tvyn6TJ9EnumProcs::Vyn6WirkAddStufeFromRefractionStepEnum(aValue.sphere);
    CylStep = Tvyn6TJ9EnumProcs::Vyn6WirkAddStufeFromRefractionStepEnum(aValue.cylinder);
    if (aValue.UseDegression()) {
        UsedAddDegForStep = adDeg;
        AddDegStep = Tvyn6TJ9EnumProcs::Vyn6WirkAddStufeFromRefractionStepEnum(aValue.degression());
    } else {
        UsedAddDegForStep = adAdd;
        AddDegStep = Tvyn6TJ9EnumProcs::Vyn6WirkAddStufeFromRefractionStepEnum(aValue.addition());
    }
}

// The geometry id, the add/deg preset limits and the combination trees are not part of the
// catalogue range. The refraction ranges are exported with the parent's preset applied.
TB2BCatalogLensRange Tvyn7DataLensRange::B2BCatalogLensRange() const
{
    TB2BCatalogLensRange result;
    result.Clear();
    result.diameter = DiameterTj9();
    result.minDiameter = minDiameter();
    result.decentration = Decentration();
    result.prism.fromValue.TrySetValue(PrismaVon);
    result.prism.toValue.TrySetValue(PrismaBis);
    result.stockLens = Lagerglas;
    result.AttribStockLensdeliveryDuration = LagerglasLieferzeit;
    result.discountable = Rabattfaehig;
    result.order.onlineAllowed = OnlinebestellungMoeglich;
    result.order.onlineDiscount = OnlinebestellungRabattiert;
    result.order.offlineSurcharge = OfflinebestellungAufpreis;
    result.order.onRequest = BestellungAufAnfrage;
    result.refractions.steps = Steps();
    for (int i = 0; i < fRefractionRangeList->Count(); ++i)
        result.refractions.Add(fRefractionRangeList->Items(i)->CatalogRefraction());
    return result;
}

// Replaces all refraction ranges. Any catalogue refraction that carries addition or degression
// limits switches the preset off for its new range; the geometry and the combination data stay
// untouched.
void Tvyn7DataLensRange::SetB2BCatalogLensRange(const TB2BCatalogLensRange& aValue)
{
    SetDiameterTj9(aValue.diameter);
    SetminDiameter(aValue.minDiameter);
    SetDecentration(aValue.decentration);
    PrismaVon = aValue.prism.fromValue.Value();
    PrismaBis = aValue.prism.toValue.Value();
    Lagerglas = aValue.stockLens;
    LagerglasLieferzeit = aValue.AttribStockLensdeliveryDuration;
    Rabattfaehig = aValue.discountable;
    OnlinebestellungMoeglich = aValue.order.onlineAllowed;
    OnlinebestellungRabattiert = aValue.order.onlineDiscount;
    OfflinebestellungAufpreis = aValue.order.offlineSurcharge;
    BestellungAufAnfrage = aValue.order.onRequest;
    SetSteps(aValue.refractions.steps);
    fRefractionRangeList->Clear();
    for (int i = 0; i < aValue.refractions.Count(); ++i)
        fRefractionRangeList->AddRefractionRange()->SetCatalogRefraction(aValue.refractions.Getrefraction(i));
}

QString Tvyn7DataLensRange::SphStepStr() const
{
    return vyn6WirkAddStufeNameFromTyp(SphStep);
}

void Tvyn7DataLensRange::SetSphStepStr(const QString& aValue)
{
    SphStep = vyn6WirkAddStufeTypFromName(aValue);
}

QString Tvyn7DataLensRange::CylStepStr() const
{
    return vyn6WirkAddStufeNameFromTyp(CylStep);
}

void Tvyn7DataLensRange::SetCylStepStr(const QString& aValue)
{
    CylStep = vyn6WirkAddStufeTypFromName(aValue);
}

QString Tvyn7DataLensRange::AddDegStepStr() const
{
    return vyn6WirkAddStufeNameFromTyp(AddDegStep);
}

void Tvyn7DataLensRange::SetAddDegStepStr(const QString& aValue)
{
    AddDegStep = vyn6WirkAddStufeTypFromName(aValue);
}

// Any value other than adDeg reads as "Add".
QString Tvyn7DataLensRange::UsedAddDegForStepStr() const
{
    return UsedAddDegForStep == adDeg ? u"Deg"_s : u"Add"_s;
}

// Physical 65, catalogue step 2 and special step 0 give "65 Katalog-Step:2".
QString Tvyn7DataLensRange::KleinsterDurchmesserStr() const
{
    QString result = QString::number(KleinsterDurchmesserPhysical);
    if (KleinsterDurchmesserCatalogStep > 0)
        result += u" Katalog-Step:"_s + QString::number(KleinsterDurchmesserCatalogStep);
    if (KleinsterDurchmesserSpecialDiameterStep > 0)
        result += u" Special-Step:"_s + QString::number(KleinsterDurchmesserSpecialDiameterStep);
    return result;
}

// Every space is removed, including any spaces inside the step names; the parts are separated only
// by their labels.
QString Tvyn7DataLensRange::StepsStr() const
{
    QString result = u"Sph:"_s + SphStepStr() + u"Cyl:"_s + CylStepStr() + UsedAddDegForStepStr() + u":"_s
                     + AddDegStepStr();
    result.remove(u' ');
    return result;
}

// Id 0 shows "Glasvorgabe"; an id that no geometry has, or a range without a root, gives an empty
// text.
QString Tvyn7DataLensRange::GlasgeometrieBezeichnung() const
{
    if (GlasgeometrieId == 0)
        return u"Glasvorgabe"_s;
    const Tvyn7DataGlasGeometrie* geometry = GlasGeometrie();
    return geometry != nullptr ? geometry->BezeichnungExt(true) : QString();
}

// Empty text or "Glasvorgabe" in any case gives 0. Any other text is looked up with the focal type
// included, so it has to match BezeichnungExt(true); without a root the id becomes 0.
void Tvyn7DataLensRange::SetGlasgeometrieBezeichnung(const QString& aValue)
{
    if (aValue.isEmpty() || SameTextUnicode(aValue, u"Glasvorgabe"_s)) {
        GlasgeometrieId = 0;
        return;
    }
    const Tvyn7DataGlasGeometrieListe* geometries = GeometryList(*this);
    GlasgeometrieId = geometries != nullptr ? geometries->GlasGeometrieIdByBezeichnung(aValue, true) : 0;
}

// Id 0, an unknown id and a missing root all give nullptr.
Tvyn7DataGlasGeometrie* Tvyn7DataLensRange::GlasGeometrie() const
{
    const Tvyn7DataGlasGeometrieListe* geometries = GeometryList(*this);
    return geometries != nullptr ? geometries->GlasGeometrieObjectById(GlasgeometrieId) : nullptr;
}

void Tvyn7DataLensRange::SetGlasGeometrie(const Tvyn7DataGlasGeometrie* aValue)
{
    GlasgeometrieId = aValue != nullptr ? aValue->Id() : 0;
}

// Falls back to the lens's standard geometry for the centration of this range's diameter; nullptr
// without a lens.
Tvyn7DataGlasGeometrie* Tvyn7DataLensRange::GlasGeometrieOrVorlageGeometrie() const
{
    if (Tvyn7DataGlasGeometrie* own = GlasGeometrie())
        return own;
    const Tvyn6DataGlas* lens = ParentGlas();
    return lens != nullptr ? lens->GetGeometrieTj9StandardVorgabeObject(DM.Zentration()) : nullptr;
}

int Tvyn7DataLensRange::GlasGeometrieOrVorlageGeometrieID() const
{
    const Tvyn7DataGlasGeometrie* geometry = GlasGeometrieOrVorlageGeometrie();
    return geometry != nullptr ? geometry->Id() : 0;
}

// The usage text is added only when the fallback was used, for example "Name (Glasvorgabe
// zentriert)".
QString Tvyn7DataLensRange::GlasGeometrieOrVorlageGeometrieBezeichnung(bool aVorgabeInfo) const
{
    const Tvyn7DataGlasGeometrie* geometry = GlasGeometrieOrVorlageGeometrie();
    if (geometry == nullptr)
        return QString();
    QString result = geometry->Bezeichnung;
    if (aVorgabeInfo && GlasGeometrie() == nullptr)
        result += u" ("_s + geometry->GlasverwendungStr(ParentGlas()) + u")"_s;
    return result;
}

// ---------------------------------------------------------------------------
// Tvyn7DataLensRangeList

Tvyn7DataLensRangeList::Tvyn7DataLensRangeList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn7DataLensRange>(aRootvyn6Dataobject, aParent)
{
}

// As with refraction ranges, a new range gets an object id only when the list has a root.
TCustomVynxObject* Tvyn7DataLensRangeList::AddItem()
{
    return AppendItem(vynxCreate<Tvyn7DataLensRange>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

Tvyn6DataGlas* Tvyn7DataLensRangeList::ParentGlas() const
{
    return dynamic_cast<Tvyn6DataGlas*>(Parent());
}

Tvyn7DataLensRange* Tvyn7DataLensRangeList::AddLensRange()
{
    return static_cast<Tvyn7DataLensRange*>(AddItem());
}

// The pointers stay owned by this list.
QList<Tvyn7DataLensRange*> Tvyn7DataLensRangeList::AsArray() const
{
    QList<Tvyn7DataLensRange*> result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i));
    return result;
}

// Assigning the list to itself with aKeepExisting appends a copy of every range (3 ranges become
// 6); without it nothing changes.
void Tvyn7DataLensRangeList::Assign(const Tvyn7DataLensRangeList& aSource, bool aKeepExisting)
{
    if (&aSource == this) {
        if (aKeepExisting)
            Assign(AsArray(), true);
        return;
    }
    Assign(aSource.AsArray(), aKeepExisting);
}

// Copies go through each range's XML bytes and are read back into fresh appended ranges, so only
// what xmlWriteFields writes is carried over.
void Tvyn7DataLensRangeList::Assign(const QList<Tvyn7DataLensRange*>& aSource, bool aKeepExisting)
{
    // Copies first: the source may be this list.
    std::vector<QByteArray> copies;
    for (const Tvyn7DataLensRange* range : aSource)
        copies.push_back(range->XmlBytes());
    if (!aKeepExisting)
        Clear();
    // Each copy is loaded through the normal XML reading path, including the nested refraction
    // ranges and combination trees.
    for (const QByteArray& xml : copies) {
        QBuffer buffer;
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        AddLensRange()->LoadFromXMLStream(buffer);
    }
}

// Raises unless aDataAdresse is null and aMitKleinereDurchmesser is false. The dupIgnore list
// keeps each distinct diameter text once, and the optional empty entry is added the same way.
void Tvyn7DataLensRangeList::GlasDruchmesserToStrings(TStringList& aStrings, const Tvyn6DataAdresse* aDataAdresse,
                                                      bool MitLeerZeile, bool aMitKleinereDurchmesser) const
{
    if (aDataAdresse != nullptr)
        RaiseKvException(u"Tvyn7DataLensRangeList.GlasDruchmesserToStrings"_s,
                         u"aDataAdresse muss vererst NIL sein"_s);
    TStringList texts(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        texts.Add(Items(i)->DM.AsString());
    if (MitLeerZeile)
        texts.Add(QString());
    if (aMitKleinereDurchmesser)
        RaiseKvException(u"Tvyn7DataLensRangeList.GlasDruchmesserToStrings"_s,
                         u"Funktioniert noch nicht mit KleinereDurchmesser"_s);
    // Both raises come before this point, so aStrings is left unchanged when one of them fires.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (const QString& text : texts)
        aStrings.Add(text);
}

// Turns the distinct diameter texts back into diameters; a text the factory rejects becomes an
// empty diameter.
Tvyn6DurchmesserArray Tvyn7DataLensRangeList::GlasdurchmesserToArray() const
{
    TStringList texts;
    GlasDruchmesserToStrings(texts, nullptr, false, false);
    Tvyn6DurchmesserArray result;
    for (const QString& text : texts)
        result.append(DiameterFromText(text));
    return result;
}

// False for an empty list.
bool Tvyn7DataLensRangeList::GlasdurchmesserVorhanden(const Tvyn6Durchmesser& aDurchmesser) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->DM.SameAs(aDurchmesser))
            return true;
    return false;
}

// Returns the first range matching diameter, minimum diameter and decentration; the minimum
// diameter is compared after its counts are clamped to bytes.
Tvyn7DataLensRange* Tvyn7DataLensRangeList::LensRangeObjectByValues(const Tvyn6Durchmesser& aDurchmesser,
                                                                    const TB2BCatalogInUpRangeDecentration& aDecentration,
                                                                    const TB2BCatalogDiameterSteps& aMinDiameter) const
{
    for (int i = 0; i < Count(); ++i) {
        Tvyn7DataLensRange* range = Items(i);
        if (Tvyn6Durchmesser::SameValues(range->DM, aDurchmesser) && range->minDiameter() == aMinDiameter
            && range->Decentration() == aDecentration)
            return range;
    }
    return nullptr;
}

// Every range pointing at aId falls back to 0, the lens's standard geometry; for aId 0 nothing
// changes.
void Tvyn7DataLensRangeList::RemoveGlasgeometrieIdFromAllRanges(int aId)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GlasgeometrieId == aId)
            Items(i)->GlasgeometrieId = 0;
}

// Checks only each range's own tree list, not the lens preset that CombinationTreesOrVorgabe would
// return.
bool Tvyn7DataLensRangeList::ContainsCombinationTree(const Tvyn7DataCombinationTree* aTree) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CombinationTrees()->ContainsCombinationTree(aTree))
            return true;
    return false;
}
