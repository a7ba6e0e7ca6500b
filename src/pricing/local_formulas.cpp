/*
 * Local formulas derive a price cell's price from another price cell, the source, run through a
 * Tvyn6DataFormelCalc that each formula object creates and owns. The lens formula finds its source
 * by lens code, sph and cyl group, diameter, price designation and delivery range. The coating
 * formula finds its source either through a TJ9 matching or through RM2 properties or a
 * special-price lens. Each key part is stored and falls back to the owning price cell's value
 * where the stored value says so. Both formulas write their source fields as short XML elements
 * followed by the formula's own element, and read them back in xmlScanline. The coating formula
 * caches its source against the root's lookup change count.
 */
#include "pricing/local_formulas.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/core/object_dictionary.h"
#include "model/prices/price_designations.h"
#include "pricing/formula_calc.h"
#include "pricing/price_cell_view.h"

using namespace Qt::StringLiterals;

namespace {

// Joins the lines of the hint texts.
const QString kCrLf = u"\r\n"_s;

// Without a root there is no lookup service; every caller then treats the source lens or coating
// as absent.
const PricingLookupServices* Lookup(const Tvyn6Dataobject* aRoot)
{
    return aRoot != nullptr ? aRoot->Services().Pricing.get() : nullptr;
}

// An empty name without a root, so hints still build.
QString DesignationName(const Tvyn6Dataobject* aRoot, int aId)
{
    return aRoot != nullptr ? aRoot->Preisbezeichnungsliste()->PreisbezeichnungNameByID(aId) : QString();
}

// 0 without a root; that 0 is then stored as a real designation, not as the fallback value -1.
int DesignationIdByName(const Tvyn6Dataobject* aRoot, const QString& aName)
{
    return aRoot != nullptr ? aRoot->Preisbezeichnungsliste()->PreisbezeichnungIdByName(aName) : 0;
}

// A stored part when it is not negative, else the owner's (0 without owner).
template <class TOwner>
int PartOrOwners(int aStored, const TOwner* aOwner, int (TOwner::*aOwnersPart)() const)
{
    // For example, stored 3 gives 3 and stored -1 gives the owner's part. Stored 0 counts as set
    // and is returned as it stands.
    if (aStored >= 0)
        return aStored;
    return aOwner != nullptr ? (aOwner->*aOwnersPart)() : 0;
}

// The price a formula gives: its calculation applied to the source's price;
// prError with 0 without source or when the source's price fails.
template <class TCell>
TvynxGetPreisResultEnum PriceFromSource(TCell* aSource, const Tvyn6DataFormelCalc& aCalc,
                                        double& aPreis)
{
    // Set before any check so that every failing path leaves the price at 0.
    aPreis = 0;
    if (aSource == nullptr)
        return prError;
    double p = 0;
    // A failing source makes the formula fail too, instead of calculating from 0.
    if (aSource->GetPreis(p, false) != prOK)
        return prError;
    // The formula's steps are applied to the source's price; the source's own result is not passed
    // on past prOK.
    aPreis = aCalc.calculate(p);
    return prOK;
}

// The price of the TJ9 matching aGuid under designation aId in the coating
// of code aCoatingCode (never created); nullptr without such a coating.
CoatingPriceCellView* MatchingPriceCell(const Tvyn6Dataobject* aRoot, const QString& aCoatingCode,
                                        const QString& aGuid, int aId)
{
    const PricingLookupServices* lookup = Lookup(aRoot);
    // A missing lookup service and an unknown coating code both end in nullptr.
    CoatingPricingView* coating = lookup != nullptr ? lookup->BeschichtungByEdvCode(aCoatingCode) : nullptr;
    if (coating == nullptr)
        return nullptr;
    return coating->GetBeschichtungspreis(aGuid, TvynxBeschichtungsPreisRm2Prop::createEgal(), aId, false);
}

} // namespace

// Writes the edit date as year-to-minute text and the object id as its decimal number.
void WriteXmlEditDateAndObjectId(QIODevice& aStream, TDateTime aEditDate, qint64 aId)
{
    WriteXmlElement(aStream, u"ED"_s, DateTimeToYyyymmddhhnn(true, aEditDate), true, false);
    WriteXmlElement(aStream, u"OID"_s, QString::number(aId), true, false);
}

// ---------------------------------------------------------------------------
// LocalFormulaIds

LocalFormulaIds LocalFormulaIds::Reserve(Tvyn6Dataobject& aRoot, TDateTime aEditDate)
{
    // The formula id is drawn first and the calculation id second; each is recorded as the last
    // object id before the next one is drawn, so the two ids are taken in turn from the
    // dictionary.
    TvynxObjectDictionary& dict = aRoot.ObjectDict();
    LocalFormulaIds ids;
    ids.Formel = dict.NextObjectId();
    dict.SetLastObjectId(ids.Formel);
    ids.Calc = dict.NextObjectId();
    dict.SetLastObjectId(ids.Calc);
    ids.EditDate = aEditDate;
    return ids;
}

bool LocalFormulaIds::MakeAtOnce(const Tvyn6Dataobject* aRoot)
{
    // True without a root or while the root is loading.
    return aRoot == nullptr || aRoot->IsLoading();
}

// ---------------------------------------------------------------------------
// Tvyn6DataFormelLokalGlas

Tvyn6DataFormelLokalGlas::Tvyn6DataFormelLokalGlas(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fFormel(vynxCreate<Tvyn6DataFormelCalc>(aRootvyn6Dataobject, this, CreateObjectId))
{
}

Tvyn6DataFormelLokalGlas::~Tvyn6DataFormelLokalGlas() = default;

// The base fields come first, then the source fields, then the formula's own element, which
// xmlScanline hands on to the formula when its start tag arrives.
void Tvyn6DataFormelLokalGlas::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteSourceFields(aStream);
    fFormel->SaveToXmlStream(aStream);
}

// Writes a fresh formula part under the two reserved ids and the edit date.
void Tvyn6DataFormelLokalGlas::WriteDefaultXml(QIODevice& aStream, const LocalFormulaIds& aIds)
{
    WritePart<Tvyn6DataFormelLokalGlas>(aStream, nullptr, aIds.AsArray(), aIds.EditDate);
}

void Tvyn6DataFormelLokalGlas::WriteSourceFields(QIODevice& aStream) const
{
    // Only the stored source fields are written, so a part left at -1 keeps deferring to the owner
    // after a reload.
    WriteXmlElement(aStream, u"QGEdv"_s, fQuelleGlasEDV, true, true);
    WriteXmlIntElement(aStream, u"QSph"_s, fQuelleSph, false);
    WriteXmlIntElement(aStream, u"QCyl"_s, fQuelleCyl, false);
    WriteXmlIntElement(aStream, u"QPBID"_s, fQuellePreisBezeichnungsID, false);
    WriteXmlIntElement(aStream, u"QLBI"_s, fQuelleLieferbereichsindex, false);
    WriteXmlElement(aStream, u"QDM"_s, fQuelleDM.AsString(), true, false);
}

void Tvyn6DataFormelLokalGlas::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                           const QString& aElement, const QString& aValue,
                                           const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // A start tag without an attribute is used only to hand the parser to the owned formula when
    // the tag is the formula's own. Every other such start tag is ignored.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, fFormel->xmlTagName()))
            fFormel->SetXmlparser(Sender, this);
        return;
    }
    // Only value parts fill the fields below.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "QGEdv"_L1)) {
        fQuelleGlasEDV = aValue;
    } else if (vynxSameTag(aElement, "QSph"_L1)) {
        // Text that is no number reads as 0, which is a stored part, so Sph no longer falls back
        // to the owner after that.
        fQuelleSph = StrToIntOrZero(aValue);
    } else if (vynxSameTag(aElement, "QCyl"_L1)) {
        fQuelleCyl = StrToIntOrZero(aValue);
    } else if (vynxSameTag(aElement, "QPBID"_L1)) {
        fQuellePreisBezeichnungsID = StrToIntOrZero(aValue);
    } else if (vynxSameTag(aElement, "QLBI"_L1)) {
        fQuelleLieferbereichsindex = StrToIntOrZero(aValue);
    } else if (vynxSameTag(aElement, "QDM"_L1)) {
        // A diameter that is no diameter leaves the source open.
        if (!fQuelleDM.TrySetAsString(aValue))
            fQuelleDM.Clear();
    }
}

// The language text for a local lens formula, then the effective lens code, as in GlasEDV.
QString Tvyn6DataFormelLokalGlas::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(
               aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_lokaleFormelGlas) + u" "_s)
           + GlasEDV();
}

void Tvyn6DataFormelLokalGlas::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // -1 in each key part means the part is taken from the owning price cell; an empty code means
    // the owner's lens.
    fQuelleSph = -1;
    fQuelleCyl = -1;
    fQuelleGlasEDV.clear();
    fQuellePreisBezeichnungsID = -1;
    fQuelleLieferbereichsindex = -1;
    fQuelleDM.Clear();
    fFormel->ClearData(InitData);
}

// Uses only the stored code, not the owner fallback that GlasEDV adds.
QString Tvyn6DataFormelLokalGlas::QuelleGlasName() const
{
    const PricingLookupServices* lookup = Lookup(Rootvyn6Dataobject());
    const LensPricingView* lens = lookup != nullptr ? lookup->GlasByEdvCode(fQuelleGlasEDV) : nullptr;
    return lens != nullptr ? lens->GetBezeichnung(1, blkLang) : QString();
}

void Tvyn6DataFormelLokalGlas::SetQuelleGlasName(const QString& aValue)
{
    Q_UNUSED(aValue);
    // Always throws, whatever the value.
    throw EkvException(u"Tvyn6DataFormelLokalGlas.SetQuelleGlasName -> Funktion nicht getestet"_s);
}

LensPriceCellView* Tvyn6DataFormelLokalGlas::ParentGlasPreis() const
{
    // nullptr when the parent is not a lens price cell; every owner fallback then yields 0, empty
    // or a cleared diameter.
    return dynamic_cast<LensPriceCellView*>(Parent());
}

// The stored code when set, else code 1 of the lens that owns the owning price cell.
QString Tvyn6DataFormelLokalGlas::GlasEDV() const
{
    if (!fQuelleGlasEDV.isEmpty())
        return fQuelleGlasEDV;
    const LensPriceCellView* owner = ParentGlasPreis();
    const LensPricingView* lens = owner != nullptr ? owner->ParentGlas() : nullptr;
    return lens != nullptr ? lens->GetEDVCode(1) : QString();
}

int Tvyn6DataFormelLokalGlas::Sph() const
{
    // The stored group, or the owning cell's sph group when the stored group is negative.
    return PartOrOwners<LensPriceCellView>(fQuelleSph, ParentGlasPreis(), &LensPriceCellView::SphGruppe);
}

int Tvyn6DataFormelLokalGlas::Cyl() const
{
    return PartOrOwners<LensPriceCellView>(fQuelleCyl, ParentGlasPreis(), &LensPriceCellView::CylGruppe);
}

int Tvyn6DataFormelLokalGlas::PreisBezeichnungsID() const
{
    return PartOrOwners<LensPriceCellView>(fQuellePreisBezeichnungsID, ParentGlasPreis(), &LensPriceCellView::PreisBezeichnungsID);
}

int Tvyn6DataFormelLokalGlas::Lieferbereichsindex() const
{
    return PartOrOwners<LensPriceCellView>(fQuelleLieferbereichsindex, ParentGlasPreis(), &LensPriceCellView::Lieferbereichsindex);
}

Tvyn6Durchmesser Tvyn6DataFormelLokalGlas::DM() const
{
    // A stored diameter counts only when its first value is above 0; a cleared one defers to the
    // owner.
    if (fQuelleDM.GetDm1() > 0)
        return fQuelleDM;
    const LensPriceCellView* owner = ParentGlasPreis();
    return owner != nullptr ? owner->Durchmesser() : Tvyn6Durchmesser::Cleared();
}

QString Tvyn6DataFormelLokalGlas::Preisbezeichnung() const
{
    return DesignationName(Rootvyn6Dataobject(), PreisBezeichnungsID());
}

QString Tvyn6DataFormelLokalGlas::Lieferbereichsname() const
{
    const LensPriceCellView* owner = ParentGlasPreis();
    const LensPricingView* lens = owner != nullptr ? owner->ParentGlas() : nullptr;
    // The name is taken from the owner's lens, even when the source is a different lens.
    return lens != nullptr ? lens->LieferbereichsnameById(Lieferbereichsindex()) : QString();
}

LensPriceCellView* Tvyn6DataFormelLokalGlas::FormelGlaspreisQuelle() const
{
    const PricingLookupServices* lookup = Lookup(Rootvyn6Dataobject());
    // The source lens comes from the effective code; all five key parts are also taken as
    // effective values, each stored or the owner's.
    LensPricingView* lens = lookup != nullptr ? lookup->GlasByEdvCode(GlasEDV()) : nullptr;
    if (lens == nullptr)
        return nullptr;
    return lens->GetGlaspreis(Sph(), Cyl(), DM(), PreisBezeichnungsID(), Lieferbereichsindex(), false);
}

TvynxGetPreisResultEnum Tvyn6DataFormelLokalGlas::GetPreis(double& aPreis) const
{
    // Fails with 0 when no source cell is found or its price fails.
    return PriceFromSource(FormelGlaspreisQuelle(), *fFormel, aPreis);
}

QString Tvyn6DataFormelLokalGlas::Hint() const
{
    // Stays "Fehler" when there is no source or the source's price fails.
    QString text = u"Fehler"_s;
    QString sourceHint;
    if (LensPriceCellView* source = FormelGlaspreisQuelle()) {
        double p = 0;
        if (source->GetPreis(p, true) == prOK) {
            // Shows the stored code and groups, so a part taken from the owner shows as -1 and the
            // code may be empty.
            text = FloatTo2DecimalText(false, p) + u" ("_s + fQuelleGlasEDV + u" "_s + QuelleGlasName() + u")"_s
                   + u"("_s + QString::number(fQuelleSph) + u"/"_s + QString::number(fQuelleCyl) + u"/"_s
                   + fQuelleDM.AsString() + u")"_s;
            sourceHint = source->Hint();
        }
        // The formula's hint is appended whenever a source exists, even when its price failed.
        text += kCrLf + fFormel->Hint();
    }
    if (!sourceHint.isEmpty())
        text += kCrLf + QString(41, u'-') + kCrLf + sourceHint;
    // Trailing line breaks are removed, including one left when both hints are empty.
    return TrimTrailingLineBreaks(text);
}

// ---------------------------------------------------------------------------
// Tvyn6DataFormelLokalBeschichtung

Tvyn6DataFormelLokalBeschichtung::Tvyn6DataFormelLokalBeschichtung(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                   ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fFormel(vynxCreate<Tvyn6DataFormelCalc>(aRootvyn6Dataobject, this, CreateObjectId))
{
}

Tvyn6DataFormelLokalBeschichtung::~Tvyn6DataFormelLokalBeschichtung() = default;

void Tvyn6DataFormelLokalBeschichtung::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteSourceFields(aStream);
    fFormel->SaveToXmlStream(aStream);
}

void Tvyn6DataFormelLokalBeschichtung::WriteDefaultXml(QIODevice& aStream, const LocalFormulaIds& aIds)
{
    WritePart<Tvyn6DataFormelLokalBeschichtung>(aStream, nullptr, aIds.AsArray(), aIds.EditDate);
}

// Writes a coating formula set to the automatic TJ9 matching under the given designation.
void Tvyn6DataFormelLokalBeschichtung::WriteTj9AutoXml(QIODevice& aStream,
                                                       const LocalFormulaIds& aIds,
                                                       int aQuellePreisBezeichnungsID)
{
    // A pattern of its own: the fresh one of the kind stays fresh.
    thread_local const std::unique_ptr<Tvyn6DataFormelLokalBeschichtung> pattern =
        vynxCreate<Tvyn6DataFormelLokalBeschichtung>(nullptr, nullptr, false);
    // Each call resets the same source fields of the per-thread pattern, so a write depends only
    // on the given id and not on earlier calls. The special-price code is never set on the
    // pattern.
    pattern->TakeTj9AutoSource(aQuellePreisBezeichnungsID);
    const std::array<qint64, 2> ids = aIds.AsArray();
    // Writes the pattern's fields under the reserved ids.
    WritePatternPart(aStream, *pattern, ids, aIds.EditDate);
}

void Tvyn6DataFormelLokalBeschichtung::WriteSourceFields(QIODevice& aStream) const
{
    // Only the stored fields are written; the effective ones are worked out again after reading.
    WriteXmlElement(aStream, u"QEdv"_s, fQuelleBeschichtungEDV, true, true);
    WriteXmlElement(aStream, u"QMGUID"_s, fQuelleTJ9MatchingGuid, true, true);
    WriteXmlIntElement(aStream, u"QSphTor"_s, fQuelleSphTor, false);
    WriteXmlIntElement(aStream, u"QEM"_s, fQuelleEinMehrstaerken, false);
    WriteXmlIntElement(aStream, u"QMat"_s, fQuelleMaterial, false);
    WriteXmlIntElement(aStream, u"QPBID"_s, fQuellePreisBezeichnungsID, false);
    WriteXmlElement(aStream, u"QSP"_s, fQuelleSonderpreisGlasCode, true, true);
}

void Tvyn6DataFormelLokalBeschichtung::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                   const QString& aElementPath, const QString& aElement,
                                                   const QString& aValue, const QString& AttribName,
                                                   const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only the formula's start tag is handed on; other start tags without an attribute are
    // ignored.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, fFormel->xmlTagName()))
            fFormel->SetXmlparser(Sender, this);
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "QEdv"_L1))
        fQuelleBeschichtungEDV = aValue;
    else if (vynxSameTag(aElement, "QMGUID"_L1))
        fQuelleTJ9MatchingGuid = aValue;
    else if (vynxSameTag(aElement, "QSphTor"_L1))
        fQuelleSphTor = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "QEM"_L1))
        fQuelleEinMehrstaerken = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "QMat"_L1))
        fQuelleMaterial = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "QPBID"_L1))
        fQuellePreisBezeichnungsID = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "QSP"_L1))
        fQuelleSonderpreisGlasCode = aValue;
    // Reached by every value part, recognised or not, so any read value counts as a lookup change
    // and invalidates the cached source.
    Changed();
}

QString Tvyn6DataFormelLokalBeschichtung::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(
               aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_lokaleFormelBeschichtung) + u" "_s)
           + QBeschichtungEDV();
}

void Tvyn6DataFormelLokalBeschichtung::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fFormel->ClearData(InitData);
    fQuelleSonderpreisGlasCode.clear();
    fQuelleTJ9MatchingGuid.clear();
    fQuelleBeschichtungEDV.clear();
    // Unlike the lens formula, clearing stores 0, not -1. The cleared parts are therefore used as
    // stored (index 0, designation 0) rather than taken from the owner.
    fQuelleSphTor = 0;
    fQuelleEinMehrstaerken = 0;
    fQuelleMaterial = 0;
    fQuellePreisBezeichnungsID = 0;
}

QString Tvyn6DataFormelLokalBeschichtung::QuellePreisBezeichnungsName() const
{
    // Names the stored designation id, not the effective one.
    return DesignationName(Rootvyn6Dataobject(), fQuellePreisBezeichnungsID);
}

void Tvyn6DataFormelLokalBeschichtung::SetQuellePreisBezeichnungsName(const QString& aName)
{
    // Without a root the id becomes 0.
    SetQuellePreisBezeichnungsID(DesignationIdByName(Rootvyn6Dataobject(), aName));
}

QString Tvyn6DataFormelLokalBeschichtung::QuelleBeschichtungName() const
{
    const PricingLookupServices* lookup = Lookup(Rootvyn6Dataobject());
    const CoatingPricingView* coating =
        lookup != nullptr ? lookup->BeschichtungByEdvCode(fQuelleBeschichtungEDV) : nullptr;
    // Uses only the stored code; QBeschichtungName uses the effective one.
    return coating != nullptr ? coating->GetBezeichnung(1, blkLang) : QString();
}

void Tvyn6DataFormelLokalBeschichtung::SetQuelleBeschichtungName(const QString& aName)
{
    const PricingLookupServices* lookup = Lookup(Rootvyn6Dataobject());
    // Sets an empty code when there is no lookup service; an empty code defers to the owner's
    // coating.
    SetQuelleBeschichtungEDV(lookup != nullptr ? lookup->BeschichtungsEdvCodeByName(aName) : QString());
}

QString Tvyn6DataFormelLokalBeschichtung::QuelleSonderpreisGlasName(int aBezeichnungsNr,
                                                                   TBezeichnungLangKurz aLangKurz) const
{
    const PricingLookupServices* lookup = Lookup(Rootvyn6Dataobject());
    const LensPricingView* lens = lookup != nullptr ? lookup->GlasByEdvCode(fQuelleSonderpreisGlasCode) : nullptr;
    return lens != nullptr ? lens->GetBezeichnung(aBezeichnungsNr, aLangKurz) : QString();
}

void Tvyn6DataFormelLokalBeschichtung::SetQuelleSonderpreisGlasName(int aBezeichnungsNr,
                                                                   TBezeichnungLangKurz aLangKurz,
                                                                   const QString& aName)
{
    const PricingLookupServices* lookup = Lookup(Rootvyn6Dataobject());
    // An empty code when there is no lookup service; an empty code means no special-price source.
    SetQuelleSonderpreisGlasCode(lookup != nullptr ? lookup->GlasEdvCodeByName(aName, aBezeichnungsNr, aLangKurz)
                                                   : QString());
}

CoatingPriceCellView* Tvyn6DataFormelLokalBeschichtung::ParentBeschichtungsPreis() const
{
    // nullptr when the parent is not a coating price cell; the owner fallbacks then give bstEgal,
    // bemEgal, emegal, 0 or empty.
    return dynamic_cast<CoatingPriceCellView*>(Parent());
}

CoatingPricingView* Tvyn6DataFormelLokalBeschichtung::ParentBeschichtung() const
{
    const CoatingPriceCellView* owner = ParentBeschichtungsPreis();
    return owner != nullptr ? owner->ParentBeschichtung() : nullptr;
}

QString Tvyn6DataFormelLokalBeschichtung::QBeschichtungEDV() const
{
    // The stored code when set, else code 1 of the owning cell's coating.
    if (!fQuelleBeschichtungEDV.isEmpty())
        return fQuelleBeschichtungEDV;
    const CoatingPricingView* coating = ParentBeschichtung();
    return coating != nullptr ? coating->GetEDVCode(1) : QString();
}

int Tvyn6DataFormelLokalBeschichtung::QPreisBezeichnungsID() const
{
    // Looks at the owner only as a general price cell.
    return PartOrOwners<PriceCellView>(fQuellePreisBezeichnungsID, ParentBeschichtungsPreis(),
                                       &PriceCellView::PreisBezeichnungsID);
}

Tvyn6BeschichtungSphTor Tvyn6DataFormelLokalBeschichtung::QSphTor() const
{
    // Only a negative stored index defers to the owner; 0 after ClearData maps index 0.
    if (fQuelleSphTor >= 0)
        return vyn6BeschichtungSphTorTypFromIndex(fQuelleSphTor);
    const CoatingPriceCellView* owner = ParentBeschichtungsPreis();
    return owner != nullptr ? owner->Rm2SphaerischTorisch() : bstEgal;
}

Tvyn6BeschichtungEinMehr Tvyn6DataFormelLokalBeschichtung::QEinMehrstaerken() const
{
    if (fQuelleEinMehrstaerken >= 0)
        return vyn6BeschichtungEinMehrTypFromIndex(fQuelleEinMehrstaerken);
    const CoatingPriceCellView* owner = ParentBeschichtungsPreis();
    return owner != nullptr ? owner->Rm2Mehrstaerken() : bemEgal;
}

Tvyn6Material Tvyn6DataFormelLokalBeschichtung::QMaterial() const
{
    if (fQuelleMaterial >= 0)
        return Tvyn6MaterialHelper::TypeFromIndex(fQuelleMaterial);
    const CoatingPriceCellView* owner = ParentBeschichtungsPreis();
    return owner != nullptr ? owner->Rm2Material() : emegal;
}

QString Tvyn6DataFormelLokalBeschichtung::QBeschichtungName() const
{
    const PricingLookupServices* lookup = Lookup(Rootvyn6Dataobject());
    const CoatingPricingView* coating = lookup != nullptr ? lookup->BeschichtungByEdvCode(QBeschichtungEDV()) : nullptr;
    return coating != nullptr ? coating->GetBezeichnung(1, blkLang) : QString();
}

QString Tvyn6DataFormelLokalBeschichtung::QPreisBezeichnungsName() const
{
    return DesignationName(Rootvyn6Dataobject(), QPreisBezeichnungsID());
}

QString Tvyn6DataFormelLokalBeschichtung::QSphTorStr() const
{
    // Empty when a TJ9 matching is set, because FindCoatingPriceSource then ignores this part.
    return fQuelleTJ9MatchingGuid.isEmpty() ? vyn6BeschichtungSphTorNameFromTyp(QSphTor(), true) : QString();
}

QString Tvyn6DataFormelLokalBeschichtung::QEinMehrstaerkenStr() const
{
    return fQuelleTJ9MatchingGuid.isEmpty() ? vyn6BeschichtungEinMehrNameFromTyp(QEinMehrstaerken(), true)
                                            : QString();
}

QString Tvyn6DataFormelLokalBeschichtung::QMaterialStr() const
{
    const Tvyn6Material material = QMaterial();
    // Empty for a TJ9 matching source and for emegal.
    if (!fQuelleTJ9MatchingGuid.isEmpty() || material == emegal)
        return QString();
    return vyn6MaterialNameFromTyp(material);
}

QString Tvyn6DataFormelLokalBeschichtung::QTJ9MatchingName() const
{
    QString name = QuelleTJ9MatchingName();
    // For the automatic matching, the owner's current best matching is shown after " -> ", because
    // that is the one FindCoatingPriceSource resolves to.
    if (QuelleTJ9MatchingGuidIsTj9Auto()) {
        const CoatingPriceCellView* owner = ParentBeschichtungsPreis();
        name += u" -> "_s + (owner != nullptr ? owner->OptimalTj9MatchingNameForRm2Data() : QString());
    }
    return name;
}

bool Tvyn6DataFormelLokalBeschichtung::QuelleTJ9MatchingGuidIsTj9Auto() const
{
    // The comparison ignores case.
    return fQuelleTJ9MatchingGuid.compare(MatchingGuidTJ9Auto(), Qt::CaseInsensitive) == 0;
}

QString Tvyn6DataFormelLokalBeschichtung::MatchingNameFromGuid(const QString& aGuid) const
{
    // An empty guid stands for the RM2 source.
    if (aGuid.isEmpty())
        return MatchingNameRM2();
    if (aGuid.compare(MatchingGuidTJ9Auto(), Qt::CaseInsensitive) == 0)
        return MatchingNameTJ9Auto();
    const CoatingPricingView* coating = ParentBeschichtung();
    // Without a parent coating even a known guid gives no name.
    if (coating == nullptr)
        return QString();
    const QString name = coating->MatchingNameByGuid(aGuid);
    // A guid the parent coating does not know is shown as RM2.
    return name.isEmpty() ? MatchingNameRM2() : name;
}

QString Tvyn6DataFormelLokalBeschichtung::MatchingGuidFromName(const QString& aName) const
{
    // The reverse of MatchingNameFromGuid: the RM2 name gives an empty guid and an unknown name
    // gives whatever the coating returns.
    if (aName.compare(MatchingNameRM2(), Qt::CaseInsensitive) == 0)
        return QString();
    if (aName.compare(MatchingNameTJ9Auto(), Qt::CaseInsensitive) == 0)
        return MatchingGuidTJ9Auto();
    const CoatingPricingView* coating = ParentBeschichtung();
    return coating != nullptr ? coating->MatchingGuidByName(aName) : QString();
}

void Tvyn6DataFormelLokalBeschichtung::MatchingNamesToStrings(TStringList& aStrings,
                                                              const CoatingPricingView* aQuelleBeschichtung) const
{
    // Holds the list's updates until return; the list is emptied even on the early return.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    const CoatingPriceCellView* owner = ParentBeschichtungsPreis();
    if (owner == nullptr || owner->ParentBeschichtung() == nullptr || aQuelleBeschichtung == nullptr)
        return;
    TStringList names;
    aQuelleBeschichtung->MatchingNamesToStrings(names);
    // RM2 and the automatic choice are offered only when the owner itself has no TJ9 matching.
    if (owner->TJ9MatchingGuid().isEmpty()) {
        aStrings.Add(MatchingNameRM2());
        aStrings.Add(MatchingNameTJ9Auto());
    }
    // Then the source coating's matchings, not the owner's.
    aStrings.AddStrings(names);
}

void Tvyn6DataFormelLokalBeschichtung::SetQuelleTj9MatchingToTj9Auto()
{
    CoatingPriceCellView* owner = ParentBeschichtungsPreis();
    // The owner is switched to take its price from this local formula.
    if (owner != nullptr)
        owner->SetPreisquelle(pqtLokaleFormel);
    // Without an owner the designation becomes 0.
    TakeTj9AutoSource(owner != nullptr ? owner->PreisBezeichnungsID() : 0);
    Changed();
}

void Tvyn6DataFormelLokalBeschichtung::TakeTj9AutoSource(int aQuellePreisBezeichnungsID)
{
    // The formula steps are cleared, so the source price passes through as in AutomaticTj9Price.
    fFormel->ClearData(false);
    fQuelleTJ9MatchingGuid = MatchingGuidTJ9Auto();
    fQuelleBeschichtungEDV.clear();
    fQuelleSphTor = 0;
    fQuelleEinMehrstaerken = 0;
    fQuelleMaterial = 0;
    // Only the designation survives from the caller; the special-price code is left as it is.
    fQuellePreisBezeichnungsID = aQuellePreisBezeichnungsID;
}

CoatingPriceCellView*
Tvyn6DataFormelLokalBeschichtung::AutomaticTj9Source(const CoatingPriceCellView& aOwner,
                                                int aQuellePreisBezeichnungsID)
{
    // As FindCoatingPriceSource for that description: the owner's own
    // coating, the owner's best TJ9 matching.
    const CoatingPricingView* ownerCoating = aOwner.ParentBeschichtung();
    // For example, -1 takes the owner's designation, while 0 stays 0.
    const int id =
        aQuellePreisBezeichnungsID >= 0 ? aQuellePreisBezeichnungsID : aOwner.PreisBezeichnungsID();
    // Looks in the owner's own coating, under the owner's best matching for its RM2 data.
    return MatchingPriceCell(aOwner.CellRoot(), ownerCoating != nullptr ? ownerCoating->GetEDVCode(1) : QString(),
                             aOwner.OptimalTj9MatchingGuidForRm2Data(), id);
}

TvynxGetPreisResultEnum
Tvyn6DataFormelLokalBeschichtung::AutomaticTj9Price(CoatingPriceCellView* aQuelle, double& aPreis)
{
    // The steps of such a formula are cleared: those of a fresh formula.
    return PriceFromSource(aQuelle, *PartPattern<Tvyn6DataFormelLokalBeschichtung>().Formel(), aPreis);
}

// True only when the source differs from the owner in nothing but the designation id.
bool Tvyn6DataFormelLokalBeschichtung::PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId() const
{
    const CoatingPriceCellView* owner = ParentBeschichtungsPreis();
    if (owner == nullptr)
        return false;
    // An id left at -1, or one equal to the owner's, means the source is not different in that
    // way.
    if (fQuellePreisBezeichnungsID == -1 || fQuellePreisBezeichnungsID == owner->PreisBezeichnungsID())
        return false;
    const CoatingPricingView* coating = owner->ParentBeschichtung();
    const QString ownerCode = coating != nullptr ? coating->GetEDVCode(1) : QString();
    // An empty stored code counts as the owner's coating; the codes are compared ignoring case.
    if (!fQuelleBeschichtungEDV.isEmpty() && fQuelleBeschichtungEDV.compare(ownerCode, Qt::CaseInsensitive) != 0)
        return false;
    // A part at -1 follows the owner and cannot differ. Any other value, 0 after ClearData
    // included, is compared by its effective type.
    if (fQuelleSphTor != -1 && QSphTor() != owner->Rm2SphaerischTorisch())
        return false;
    if (fQuelleEinMehrstaerken != -1 && QEinMehrstaerken() != owner->Rm2Mehrstaerken())
        return false;
    if (fQuelleMaterial != -1 && QMaterial() != owner->Rm2Material())
        return false;
    // An empty special-price code matches only an owner without one.
    return fQuelleSonderpreisGlasCode.compare(owner->Rm2PreisRm2Prop().SonderPreisGlasEDV, Qt::CaseInsensitive) == 0;
}

void Tvyn6DataFormelLokalBeschichtung::Changed()
{
    // The lookup change this records moves LookupChangeCount, which is the stamp
    // FormelBeschichtungspreisQuelle checks.
    NoteLookupChange(Rootvyn6Dataobject());
}

CoatingPriceCellView* Tvyn6DataFormelLokalBeschichtung::FormelBeschichtungspreisQuelle() const
{
    // The source depends on this description, the owner's key, the coatings
    // and their codes, matchings and rows, and lenses' materials: all of
    // them count lookup changes. Finding never makes a row.
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // A count of 0 never counts as a cache hit, so the source is found each time while the count
    // stays 0.
    const quint64 count = LookupChangeCount(root);
    if (count != 0 && fQuelleAt == count) {
        // CheckCacheHit is given the cached source together with a way to find it afresh.
        CheckCacheHit("local coating formula source", fQuelle, [this] { return FindCoatingPriceSource(); });
        return fQuelle;
    }
    fQuelle = FindCoatingPriceSource();
    // The count is read again after the find, so the stamp is the one in force once the find has
    // run.
    fQuelleAt = LookupChangeCount(root);
    return fQuelle;
}

CoatingPriceCellView* Tvyn6DataFormelLokalBeschichtung::FindCoatingPriceSource() const
{
    if (!fQuelleTJ9MatchingGuid.isEmpty()) {
        QString guid = fQuelleTJ9MatchingGuid;
        // Compared with ==, so only this exact spelling resolves to the owner's best matching;
        // without an owner the guid becomes empty.
        if (guid == MatchingGuidTJ9Auto()) {
            const CoatingPriceCellView* owner = ParentBeschichtungsPreis();
            guid = owner != nullptr ? owner->OptimalTj9MatchingGuidForRm2Data() : QString();
        }
        // In the matching path the RM2 parts and the special-price code are not used.
        return MatchingPriceCell(Rootvyn6Dataobject(), QBeschichtungEDV(), guid, QPreisBezeichnungsID());
    }
    const PricingLookupServices* lookup = Lookup(Rootvyn6Dataobject());
    CoatingPricingView* coating = lookup != nullptr ? lookup->BeschichtungByEdvCode(QBeschichtungEDV()) : nullptr;
    if (coating == nullptr)
        return nullptr;
    // Without a special-price lens the cell is chosen by the effective material, sph/tor and
    // single/multi parts.
    if (fQuelleSonderpreisGlasCode.isEmpty())
        return coating->GetBeschichtungspreis(
            QString(), TvynxBeschichtungsPreisRm2Prop::create(QMaterial(), QSphTor(), QEinMehrstaerken(), QString()),
            QPreisBezeichnungsID(), false);
    // The special-price lens replaces the RM2 parts in the lookup.
    return coating->GetRm2BeschichtungsSonderpreis(QSonderpreisGlasEDV(), QPreisBezeichnungsID(), false);
}

TvynxGetPreisResultEnum Tvyn6DataFormelLokalBeschichtung::GetPreis(double& aPreis) const
{
    // Fails with 0 without a source; the cached source is used when the lookup change count has
    // not moved.
    return PriceFromSource(FormelBeschichtungspreisQuelle(), *fFormel, aPreis);
}

QString Tvyn6DataFormelLokalBeschichtung::Hint() const
{
    QString text;
    CoatingPriceCellView* source = FormelBeschichtungspreisQuelle();
    if (source == nullptr) {
        text = u"Fehler bei der Preisquelle"_s;
    } else {
        const QString a = JoinArraySkipEmpty({QBeschichtungName(), QPreisBezeichnungsName(), QTJ9MatchingName()}, kCrLf);
        QString b;
        // The RM2 part or the special-price lens is shown only when no TJ9 matching is set.
        if (fQuelleTJ9MatchingGuid.isEmpty()) {
            if (!fQuelleSonderpreisGlasCode.isEmpty())
                b = u"("_s + fQuelleSonderpreisGlasCode + u") "_s + QSonderpreisGlasName();
            else
                b = JoinArraySkipEmpty({QMaterialStr(), QSphTorStr(), QEinMehrstaerkenStr()}, kCrLf);
        }
        text = u"Preisquelle: "_s + kCrLf + AppendWithSeparator(a, kCrLf, b) + kCrLf + kCrLf;
        double p = 0;
        // The source amount is added only when its price succeeds.
        if (source->GetPreis(p, true) == prOK)
            text += u"Betrag der Preisquelle:"_s + FloatTo2DecimalText(false, p) + kCrLf;
    }
    // The formula's hint is appended even when the source is missing.
    return text + kCrLf + fFormel->Hint();
}
