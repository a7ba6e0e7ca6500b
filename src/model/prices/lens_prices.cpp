// A lens price row (Tvyn6DataGlasPreis) and the packed forms of its keys
// and values; the list lives in lens_price_list.cpp (storage),
// lens_price_ids.cpp (the rows' ids), lens_price_lookup.cpp (lookups) and
// lens_price_maintenance.cpp (list-wide operations).
#include "model/prices/lens_prices.h"

#include "catalogue_rules/tj9/lens_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "model/coatings/coating_list.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/core/read_only_lookup.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/price_designations.h"
#include "model/prices/price_groups.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_calc.h"
#include "pricing/local_formulas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;
// Ends each hint text.
const QString kCrLf = u"\r\n"_s;

bool FitsGroup(int aValue)
{
    // Tells whether a group number fits the 16-bit field of a packed cell; key building refuses
    // values that do not.
    return aValue >= std::numeric_limits<qint16>::min() && aValue <= std::numeric_limits<qint16>::max();
}

qint16 Group16(int aValue)
{
    // Setters clamp instead of refusing, so 40000 is stored as 32767. A key asked for with 40000
    // fails in LensPriceKey::Of rather than matching that clamped row.
    return static_cast<qint16>(
        std::clamp<int>(aValue, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

quint64 PackCell(qint16 aSph, qint16 aCyl, int aDm1, int aDm2, bool aElliptisch)
{
    // Layout: sph in bits 0–15, cyl in 16–31, Dm1 in 32–39, Dm2 in 40–47, elliptic flag in bit 48.
    // Casting to the unsigned width before widening stops a negative group from sign-extending
    // into the next field. Diameters keep only their low 8 bits.
    return quint64(quint16(aSph)) | quint64(quint16(aCyl)) << 16 | quint64(quint8(aDm1)) << 32
           | quint64(quint8(aDm2)) << 40 | quint64(aElliptisch ? 1 : 0) << 48;
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn6DataGlasPreis

Tvyn6DataGlasPreis::Tvyn6DataGlasPreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                       bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId && aRootvyn6Dataobject != nullptr)
{
    // An object id is requested only when asked for and when a root exists. The local formula
    // starts from this row's edit date.
    fLokaleFormel.Init(aRootvyn6Dataobject, this, EditDate());
}


Tvyn6DataGlasPreis::Tvyn6DataGlasPreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                       const LocalFormulaIds& aFormulaIds)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, false)
{
    // Built from reserved ids: no new object id is taken, and the edit date comes from the ids.
    SetEditDate(aFormulaIds.EditDate);
    fLokaleFormel.InitReserved(aFormulaIds);
}


Tvyn6DataGlasPreis::~Tvyn6DataGlasPreis()
{
    fLokaleFormel.Reset();
}


Tvyn6DataFormelLokalGlas* Tvyn6DataGlasPreis::LokaleFormel() const
{
    // The const_cast lets a const row pass itself as the formula's owner.
    return fLokaleFormel.Get(Rootvyn6Dataobject(), const_cast<Tvyn6DataGlasPreis*>(this));
}


void Tvyn6DataGlasPreis::ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit)
{
    fLokaleFormel.ForEachReservedObjectId(aVisit);
}


Tvyn6Durchmesser Tvyn6DataGlasPreis::Durchmesser() const
{
    Tvyn6Durchmesser dm;
    dm.Init(fDm1, fDm2, fElliptisch);
    return dm;
}


void Tvyn6DataGlasPreis::StoreDurchmesser(const Tvyn6Durchmesser& aValue)
{
    // Narrowed to 8 bits, the same width PackCell keeps, so the object's fields and the packed
    // cell agree. This does not notify the list; callers do.
    fDm1 = quint8(aValue.Dm1());
    fDm2 = quint8(aValue.Dm2());
    fElliptisch = aValue.Elliptisch();
}


void Tvyn6DataGlasPreis::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Fields are written from the value form, so rows made into objects and packed rows share one
    // XML writer.
    WriteRowFields(aStream, AsValues());
    fLokaleFormel.SaveToXmlStream(aStream);
}


void Tvyn6DataGlasPreis::WriteRowFields(QIODevice& aStream, const LensPriceValues& aRow)
{
    WriteXmlIntElement(aStream, u"GSph"_s, aRow.SphGruppe(), false);
    WriteXmlIntElement(aStream, u"GCyl"_s, aRow.CylGruppe(), false);
    WriteXmlElement(aStream, u"GDM"_s, aRow.Durchmesser().AsString(), true, false);
    WriteXmlIntElement(aStream, u"LBI"_s, aRow.Lieferbereichsindex, true);
    WriteXmlIntElement(aStream, u"PBID"_s, aRow.PreisBezeichnungsID, true);
    WriteXmlFloatElement(aStream, u"PR"_s, aRow.Preis(), false);
    WriteXmlIntElement(aStream, u"PQ"_s, vyn6PreisquelleTypIndexFromTyp(aRow.Preisquelle()), false);
}


LensPriceValues Tvyn6DataGlasPreis::AsValues() const
{
    LensPriceValues row;
    row.SetPreis(fPreis);
    row.Id = ObjectID();
    // The cell is packed the same way LensPriceKey::Of packs an object's fields, so keys built
    // from either form match.
    row.Bits = PackCell(fSphGruppe, fCylGruppe, fDm1, fDm2, fElliptisch);
    row.SetPreisquelle(FPreisquelle);
    row.PreisBezeichnungsID = fPreisBezeichnungsID;
    row.Lieferbereichsindex = FLieferbereichsindex;
    return row;
}


void Tvyn6DataGlasPreis::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                     const QString& aElement, const QString& aValue, const QString& AttribName,
                                     const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // A start tag without an attribute only hands the parser to the local formula when the tag is
    // DFGL; no value is read from it.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, "DFGL"_L1))
            LokaleFormel()->SetXmlparser(Sender, this);
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    // Key elements go through the setters so the list learns of the key change.
    if (vynxSameTag(aElement, "GSph"_L1))
        SetSphGruppe(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "GCyl"_L1))
        SetCylGruppe(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "GDM"_L1))
        SetDurchmesser(Tvyn6Durchmesser::CreateAndEnsureDmRange(aValue));
    else if (vynxSameTag(aElement, "LBI"_L1))
        SetLieferbereichsindex(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "PBID"_L1))
        SetPreisBezeichnungsID(StrToIntOrZero(aValue));
    else if (vynxSameTag(aElement, "PR"_L1))
        fPreis = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "PQ"_L1))
        FPreisquelle = vyn6PreisquelleTypTypFromIndex(StrToIntOrZero(aValue));
}


QString Tvyn6DataGlasPreis::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // The name argument is replaced by the price designation text and the sph/cyl groups.
    QString text = TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(Item::vyn6Lng000_Glaspreis) + u" "_s
                                                                 + QString::number(fSphGruppe) + u"/"_s
                                                                 + QString::number(fCylGruppe));
    if (const Tvyn6DataGlas* lens = OwnerLens())
        text += u"  "_s + lens->GlasBezeichnungLang1() + u"("_s + lens->GlasEdvCode1() + u")"_s;
    return text;
}


void Tvyn6DataGlasPreis::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fPreis = 0;
    fCylGruppe = 0;
    fSphGruppe = 0;
    fPreisBezeichnungsID = 0;
    fLokaleFormel.ClearData(InitData);
    FLieferbereichsindex = 0;
    fDm1 = 0;
    fDm2 = 0;
    fElliptisch = false;
    FPreisquelle = pqtGlobaleFormel;
    // The keys were reset, so the owning list is told.
    KeysChanged();
}


LensPricingView* Tvyn6DataGlasPreis::ParentGlas() const
{
    Tvyn6DataGlas* lens = OwnerLens();
    return lens != nullptr ? lens->PricingView() : nullptr;
}


QString Tvyn6DataGlasPreis::Hint() const
{
    switch (FPreisquelle) {
    case pqtGlobaleFormel: {
        // The rows of an existing designation have no hint of their own.
        const Tvyn6Dataobject* root = Rootvyn6Dataobject();
        if (root != nullptr && root->Preisbezeichnungsliste()->PreisbezeichnungObjectById(fPreisBezeichnungsID))
            return QString();
        return LanguageItemText(Item::vyn6Lng000_FormelFehler) + kCrLf;
    }
    case pqtLokaleFormel: {
        const Tvyn6DataFormelLokalGlas* formula = LokaleFormel();
        // Local formula: an error when its source cell cannot be found, and the formula's hint
        // when the source price computes.
        LensPriceCellView* source = formula->FormelGlaspreisQuelle();
        if (source == nullptr)
            return LanguageItemText(Item::vyn6Lng000_lokaleFormelPreisquelleFehlerhaft) + kCrLf;
        double price = 0;
        if (source->GetPreis(price, true) == prOK)
            return LanguageItemText(Item::vyn6Lng000_lokaleFormel) + u":"_s + kCrLf + formula->Hint();
        return QString();
    }
    case pqtLokalerPreis: return QString();
    }
    // Reached only for a price source outside the three cases.
    return QString();
}


void Tvyn6DataGlasPreis::KeysChanged()
{
    // Only key setters and ClearData call this; SetPreis does not, because the price is not part
    // of a key.
    if (Tvyn6DataGlasPreisListe* list = ParentGlasPreisListe())
        list->KeysChanged();
}


void Tvyn6DataGlasPreis::SetSphGruppe(int aValue)
{
    fSphGruppe = Group16(aValue);
    KeysChanged();
}


void Tvyn6DataGlasPreis::SetCylGruppe(int aValue)
{
    fCylGruppe = Group16(aValue);
    KeysChanged();
}


void Tvyn6DataGlasPreis::SetDurchmesser(const Tvyn6Durchmesser& aValue)
{
    StoreDurchmesser(aValue);
    KeysChanged();
}


void Tvyn6DataGlasPreis::SetPreisBezeichnungsID(int aValue)
{
    fPreisBezeichnungsID = aValue;
    KeysChanged();
}


void Tvyn6DataGlasPreis::SetLieferbereichsindex(int aValue)
{
    FLieferbereichsindex = aValue;
    KeysChanged();
}


void Tvyn6DataGlasPreis::SetKeys(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                 int aPreisBezeichnungsID, int aLieferbereichsindex)
{
    // All keys are set before a single notification, instead of one per setter.
    fSphGruppe = Group16(aSph);
    fCylGruppe = Group16(aCyl);
    StoreDurchmesser(aDurchmesser);
    fPreisBezeichnungsID = aPreisBezeichnungsID;
    FLieferbereichsindex = aLieferbereichsindex;
    KeysChanged();
}


void Tvyn6DataGlasPreis::SetPreis(double aPreis)
{
    fPreis = aPreis;
    // Setting a price makes it a fixed local price; ClearFixPreise turns only this source back.
    FPreisquelle = pqtLokalerPreis;
}


Tvyn6DataGlasPreisListe* Tvyn6DataGlasPreis::ParentGlasPreisListe() const
{
    // Null when the parent is not a price list.
    return dynamic_cast<Tvyn6DataGlasPreisListe*>(Parent());
}


Tvyn6DataGlas* Tvyn6DataGlasPreis::OwnerLens() const
{
    const Tvyn6DataGlasPreisListe* list = ParentGlasPreisListe();
    return list != nullptr ? list->ParentGlas() : nullptr;
}


QString Tvyn6DataGlasPreis::ParentGlasEdvCode() const
{
    const Tvyn6DataGlas* lens = OwnerLens();
    return lens != nullptr ? lens->GlasEdvCode1() : QString();
}


QString Tvyn6DataGlasPreis::Lieferbereichsname() const
{
    const Tvyn6DataGlas* lens = OwnerLens();
    const Tvyn6DataLieferbereichsbezeichnungsliste* ranges = lens != nullptr ? lens->LieferbereichsListe() : nullptr;
    return ranges != nullptr ? ranges->LieferbereichsbezeichnungNameByID(FLieferbereichsindex) : QString();
}


QString Tvyn6DataGlasPreis::PreisbezeichnungsName() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr ? root->Preisbezeichnungsliste()->PreisbezeichnungNameByID(fPreisBezeichnungsID)
                           : QString();
}


int Tvyn6DataGlasPreis::PreisGruppeImWirkungsbereich() const
{
    const Tvyn6DataGlas* lens = OwnerLens();
    // Without a lens the row counts as outside every range (2).
    if (lens == nullptr)
        return 2;
    const LensCellBand band = Band();
    const Tvyn6DataGlasWirkungsListe* ranges = lens->WirkungsListe();
    for (int i = 0; i < ranges->Count(); ++i) {
        const Tvyn6DataGlasWirkung* range = ranges->Items(i);
        // Only effect ranges of the row's diameter and delivery range count. The band is tried
        // with its sph values as given and with them negated.
        if (!range->DM.SameAs(Durchmesser()) || range->LieferbereichIndex != FLieferbereichsindex)
            continue;
        if (range->SphCylRangeImWirkbereich(band.SphVon, band.CylVon, band.SphBis, band.CylBis, 0)
            || range->SphCylRangeImWirkbereich(-band.SphVon, band.CylVon, -band.SphBis, band.CylBis, 0))
            return 0;
    }
    // Refraction ranges are checked regardless of diameter and delivery range. Their argument
    // order (sph from, sph to, cyl from, cyl to) differs from the call above.
    if (const Tvyn7DataLensRangeList* tj9Ranges = lens->LensRangeListTj9()) {
        for (int i = 0; i < tj9Ranges->Count(); ++i) {
            const TvynXDataRefractionRangeList* refraRanges = tj9Ranges->Items(i)->RefractionRangeList();
            if (refraRanges != nullptr
                && refraRanges->SphCylRangeInRange(band.SphVon, band.SphBis, band.CylVon, band.CylBis))
                return 0;
        }
    }
    return 2;
}


// ---------------------------------------------------------------------------
// LensPriceKey

bool LensPriceKey::Of(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                      int aLieferbereichsindex, LensPriceKey& aKey)
{
    // Refuses groups outside 16 bits and leaves aKey untouched, where the setters would clamp.
    if (!FitsGroup(aSph) || !FitsGroup(aCyl))
        return false;
    aKey = {PackCell(qint16(aSph), qint16(aCyl), aDM.Dm1(), aDM.Dm2(), aDM.Elliptisch()), aPreisBezeichnungsID,
            aLieferbereichsindex};
    return true;
}


LensPriceKey LensPriceKey::Of(const Tvyn6DataGlasPreis& aRow)
{
    // Reads the fields directly, without building the full value form.
    return {PackCell(aRow.fSphGruppe, aRow.fCylGruppe, aRow.fDm1, aRow.fDm2, aRow.fElliptisch),
            aRow.fPreisBezeichnungsID, aRow.FLieferbereichsindex};
}


LensPriceKey LensPriceKey::Of(const LensPriceRecord& aRow)
{
    return {aRow.Cell(), aRow.PreisBezeichnungsID(), aRow.Lieferbereichsindex()};
}


LensPriceKey LensPriceKey::Of(const LensPriceValues& aRow)
{
    return {aRow.Cell(), aRow.PreisBezeichnungsID, aRow.Lieferbereichsindex};
}


// ---------------------------------------------------------------------------
// LensPriceBits

Tvyn6Durchmesser LensPriceBits::Durchmesser() const
{
    Tvyn6Durchmesser dm;
    // Decodes the diameter from the bit positions PackCell uses.
    dm.Init(int(quint8(Bits >> 32)), int(quint8(Bits >> 40)), ((Bits >> 48) & 1) != 0);
    return dm;
}


// ---------------------------------------------------------------------------
// LensPriceRecord

bool LensPriceRecord::PriceCodeOf(double aPreis, qint32& aCode)
{
    // The limit also keeps out NaN and the infinities.
    constexpr double kLimit = double(std::numeric_limits<qint32>::max()) / kPriceScale;
    if (!(std::fabs(aPreis) <= kLimit))
        return false;
    // Rounded half away from zero inline (std::lround is a library call):
    // a price that has a code lies far closer to it than a half, and any
    // other price fails the check below whichever way its half rounds.
    const double scaled = aPreis * kPriceScale;
    // Adding ±0.5 before the truncating cast rounds half away from zero. Because |scaled| is at
    // most qint32's maximum, the result stays in range.
    const qint32 code = qint32(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    // Only a code that gives back every bit (0 would give +0 for -0).
    if (std::bit_cast<quint64>(double(code) / kPriceScale) != std::bit_cast<quint64>(aPreis))
        return false;
    aCode = code;
    return true;
}


bool LensPriceRecord::SetPreis(double aPreis)
{
    qint32 code = 0;
    // On failure the payload is left unchanged and false tells the caller so.
    if (!PriceCodeOf(aPreis, code))
        return false;
    // The code fills the low 32 bits; casting through quint32 keeps a negative code from
    // sign-extending into the upper payload bits.
    Payload = (Payload & ~quint64(0xFFFFFFFF)) | quint64(quint32(code));
    return true;
}


size_t LensPriceKey::Hash() const
{
    // Both words mixed by multiplication; the high bits carry the mix.
    quint64 h = Cell * 0x9E3779B97F4A7C15ULL;
    // The designation is widened through quint32 so a negative id cannot sign-extend over the
    // range index bits.
    h ^= (quint64(quint32(PreisBezeichnungsID)) << 32 | quint32(Lieferbereichsindex)) * 0xC2B2AE3D27D4EB4FULL;
    // The shift folds the high bits into the low ones, which tables that bucket on low bits rely
    // on.
    return size_t(h ^ (h >> 29));
}
