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
const QString kCrLf = u"\r\n"_s;

bool FitsGroup(int aValue)
{
    return aValue >= std::numeric_limits<qint16>::min() && aValue <= std::numeric_limits<qint16>::max();
}

qint16 Group16(int aValue)
{
    return static_cast<qint16>(
        std::clamp<int>(aValue, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

quint64 PackCell(qint16 aSph, qint16 aCyl, int aDm1, int aDm2, bool aElliptisch)
{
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
    fLokaleFormel.Init(aRootvyn6Dataobject, this, EditDate());
}

Tvyn6DataGlasPreis::Tvyn6DataGlasPreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                       const LocalFormulaIds& aFormulaIds)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, false)
{
    SetEditDate(aFormulaIds.EditDate);
    fLokaleFormel.InitReserved(aFormulaIds);
}

Tvyn6DataGlasPreis::~Tvyn6DataGlasPreis()
{
    fLokaleFormel.Reset();
}

Tvyn6DataFormelLokalGlas* Tvyn6DataGlasPreis::LokaleFormel() const
{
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
    fDm1 = quint8(aValue.Dm1());
    fDm2 = quint8(aValue.Dm2());
    fElliptisch = aValue.Elliptisch();
}

void Tvyn6DataGlasPreis::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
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
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, "DFGL"_L1))
            LokaleFormel()->SetXmlparser(Sender, this);
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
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
    return QString();
}

void Tvyn6DataGlasPreis::KeysChanged()
{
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
    FPreisquelle = pqtLokalerPreis;
}

Tvyn6DataGlasPreisListe* Tvyn6DataGlasPreis::ParentGlasPreisListe() const
{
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
    if (lens == nullptr)
        return 2;
    const LensCellBand band = Band();
    const Tvyn6DataGlasWirkungsListe* ranges = lens->WirkungsListe();
    for (int i = 0; i < ranges->Count(); ++i) {
        const Tvyn6DataGlasWirkung* range = ranges->Items(i);
        if (!range->DM.SameAs(Durchmesser()) || range->LieferbereichIndex != FLieferbereichsindex)
            continue;
        if (range->SphCylRangeImWirkbereich(band.SphVon, band.CylVon, band.SphBis, band.CylBis, 0)
            || range->SphCylRangeImWirkbereich(-band.SphVon, band.CylVon, -band.SphBis, band.CylBis, 0))
            return 0;
    }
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
    if (!FitsGroup(aSph) || !FitsGroup(aCyl))
        return false;
    aKey = {PackCell(qint16(aSph), qint16(aCyl), aDM.Dm1(), aDM.Dm2(), aDM.Elliptisch()), aPreisBezeichnungsID,
            aLieferbereichsindex};
    return true;
}

LensPriceKey LensPriceKey::Of(const Tvyn6DataGlasPreis& aRow)
{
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
    const qint32 code = qint32(std::lround(aPreis * kPriceScale));
    // Only a code that gives back every bit (0 would give +0 for -0).
    if (std::bit_cast<quint64>(double(code) / kPriceScale) != std::bit_cast<quint64>(aPreis))
        return false;
    aCode = code;
    return true;
}

bool LensPriceRecord::SetPreis(double aPreis)
{
    qint32 code = 0;
    if (!PriceCodeOf(aPreis, code))
        return false;
    Payload = (Payload & ~quint64(0xFFFFFFFF)) | quint64(quint32(code));
    return true;
}

size_t LensPriceKey::Hash() const
{
    // Both words mixed by multiplication; the high bits carry the mix.
    quint64 h = Cell * 0x9E3779B97F4A7C15ULL;
    h ^= (quint64(quint32(PreisBezeichnungsID)) << 32 | quint32(Lieferbereichsindex)) * 0xC2B2AE3D27D4EB4FULL;
    return size_t(h ^ (h >> 29));
}

// ---------------------------------------------------------------------------
// Tvyn6DataGlasPreisListe

struct Tvyn6DataGlasPreisListe::Rare {
    std::vector<TDateTime> MoreDates;
    // Row numbers by hash of their key, -1 for a free slot; a power of two
    // in size, at most half full.
    std::vector<qint32> Index;
    int IndexCount = -1;
};

Tvyn6DataGlasPreisListe::Tvyn6DataGlasPreisListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TCustomVynxObjectList(aRootvyn6Dataobject, aParent)
{
}

Tvyn6DataGlasPreisListe::~Tvyn6DataGlasPreisListe()
{
    qint64 records = 0;
    for (const LensPriceRecord& row : fRows) {
        if (row.Made())
            delete row.Object();
        else
            ++records;
    }
    fRows.clear();
    if (Tvyn6Dataobject* root = Rootvyn6Dataobject())
        root->ObjectDict().ForgetRecordOwner(fOwnerHandle, records);
}

bool Tvyn6DataGlasPreisListe::KeepsRecords() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr && !root->IsLoading();
}

Tvyn6DataGlasPreisListe::Rare& Tvyn6DataGlasPreisListe::RareForWrite() const
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    return *fRare;
}

void Tvyn6DataGlasPreisListe::ReleaseEmptyRare() const
{
    if (fRare && fRare->MoreDates.empty() && fRare->Index.empty())
        fRare.reset();
}

void Tvyn6DataGlasPreisListe::DropIndex()
{
    if (fRare) {
        fRare->Index = std::vector<qint32>();
        ReleaseEmptyRare();
    }
    fIndexValid = false;
}

int Tvyn6DataGlasPreisListe::DateCount() const
{
    return (fHasFirstDate ? 1 : 0) + (fRare ? int(fRare->MoreDates.size()) : 0);
}

TDateTime Tvyn6DataGlasPreisListe::DateAt(int aIndex) const
{
    return aIndex == 0 ? fFirstDate : fRare->MoreDates[size_t(aIndex - 1)];
}

int Tvyn6DataGlasPreisListe::DateIndexOf(TDateTime aDate)
{
    const int count = DateCount();
    if (count > 0 && DateAt(count - 1) == aDate)
        return count - 1;
    for (int i = 0; i < count; ++i)
        if (DateAt(i) == aDate)
            return i;
    if (count >= LensPriceRecord::kDateCount)
        return -1;
    if (count == 0) {
        fFirstDate = aDate;
        fHasFirstDate = true;
    } else {
        RareForWrite().MoreDates.push_back(aDate);
    }
    return count;
}

bool Tvyn6DataGlasPreisListe::IdOffsetOf(qint64 aId, quint32& aOffset) const
{
    if (!fIdBaseSet || aId < fIdBase || aId - fIdBase > qint64(std::numeric_limits<quint32>::max()))
        return false;
    aOffset = quint32(aId - fIdBase);
    return true;
}

bool Tvyn6DataGlasPreisListe::PackRecord(const LensPriceValues& aValues, LensPriceRecord& aRecord)
{
    qint32 code = 0;
    if (!LensPriceRecord::FitsKey(aValues.PreisBezeichnungsID)
        || !LensPriceRecord::FitsKey(aValues.Lieferbereichsindex)
        || !LensPriceRecord::PriceCodeOf(aValues.Preis(), code))
        return false;
    aRecord.Payload = quint64(quint32(code)) | quint64(quint16(aValues.PreisBezeichnungsID)) << 32
                      | quint64(quint16(aValues.Lieferbereichsindex)) << 48;
    aRecord.Bits = aValues.Bits & ~LensPriceRecord::kMade;
    return true;
}

LensPriceValues Tvyn6DataGlasPreisListe::ValuesOf(size_t aIndex) const
{
    const LensPriceRecord& row = fRows[aIndex];
    LensPriceValues values;
    values.Bits = row.Bits;
    values.SetPreis(row.Preis());
    values.Id = fIdBase + IdOffsetAt(aIndex);
    values.PreisBezeichnungsID = row.PreisBezeichnungsID();
    values.Lieferbereichsindex = row.Lieferbereichsindex();
    return values;
}

void Tvyn6DataGlasPreisListe::WriteOutIdOffsets() const
{
    if (!IdsImplied())
        return;
    fIdOffsetTable = std::make_unique<std::vector<quint32>>(fRows.size());
    for (size_t i = 0; i < IdOffsets().size(); ++i)
        IdOffsets()[i] = quint32(kIdSpan * i);
    fIdsAscending = true;
}

void Tvyn6DataGlasPreisListe::ImplyIdsWhereTheyRun()
{
    if (IdsImplied())
        return;
    if (fRows.empty()) {
        fIdOffsetTable.reset();
        return;
    }
    // The offset the run gives row 0 (as a shift of the base), fixed by the
    // first record.
    bool first = true;
    qint64 shift = 0;
    for (size_t i = 0; i < fRows.size(); ++i) {
        if (fRows[i].Made())
            continue;
        const qint64 run = qint64(IdOffsets()[i]) - qint64(kIdSpan) * qint64(i);
        if (first) {
            shift = run;
            first = false;
        } else if (run != shift || !ImpliedOffsetFits(i)) {
            return;
        }
    }
    if (!ImpliedOffsetFits(fRows.size() - 1))
        return;
    fIdBase += shift;
    fIdOffsetTable.reset();
}

int Tvyn6DataGlasPreisListe::AppendRecord(const LensPriceValues& aValues, int aDateIndex)
{
    LensPriceValues values = aValues;
    values.Bits = (aValues.Bits & ~(LensPriceRecord::kMade | ~quint64(0) << LensPriceRecord::kDateShift))
                  | quint64(aDateIndex) << LensPriceRecord::kDateShift;
    PushRecord(values);
    NoteLookupChange(Rootvyn6Dataobject());
    return Count() - 1;
}

bool Tvyn6DataGlasPreisListe::HasRecords() const
{
    return std::any_of(fRows.begin(), fRows.end(), [](const LensPriceRecord& aRow) { return !aRow.Made(); });
}

void Tvyn6DataGlasPreisListe::PushRecord(LensPriceValues& aValues)
{
    aValues.Id = Rootvyn6Dataobject()->ObjectDict().TakeRecordIds(*this, fOwnerHandle);
    fDesignations |= DesignationBit(aValues.PreisBezeichnungsID);
    LensPriceRecord row;
    const bool packs = PackRecord(aValues, row);
    const size_t index = fRows.size();
    if (IdsImplied()) {
        // A row made at once keeps its id in its object; a record's id
        // follows from its place while it continues the run.
        if (!packs) {
            row.Payload = quintptr(NewRowObject(aValues, aValues.Id, DateAt(aValues.DateIndex())));
            row.Bits = LensPriceRecord::kMade;
            fRows.push_back(row);
            return;
        }
        if (ImpliedOffsetFits(index)) {
            const qint64 runId = fIdBase + qint64(kIdSpan) * qint64(index);
            if (fIdBaseSet && aValues.Id == runId) {
                fRows.push_back(row);
                return;
            }
            if (!fIdBaseSet || !HasRecords()) {
                // No record counts from the base: the run starts over.
                fIdBase = aValues.Id - qint64(kIdSpan) * qint64(index);
                fIdBaseSet = true;
                fRows.push_back(row);
                return;
            }
        }
        WriteOutIdOffsets();
    }
    quint32 offset = 0;
    bool fits = packs && IdOffsetOf(aValues.Id, offset);
    if (packs && !fits && (!fIdBaseSet || !HasRecords())) {
        // No record counts from the base: it moves to this one.
        fIdBase = aValues.Id;
        fIdBaseSet = true;
        if (!fRows.empty())
            fIdsAscending = false;
        fits = IdOffsetOf(aValues.Id, offset);
    }
    if (!fits) {
        // Kept as its object under the ids it took.
        row.Payload = quintptr(NewRowObject(aValues, aValues.Id, DateAt(aValues.DateIndex())));
        row.Bits = LensPriceRecord::kMade;
        offset = LastIdOffset();
    }
    fRows.push_back(row);
    IdOffsets().push_back(offset);
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::AppendObject()
{
    std::unique_ptr<Tvyn6DataGlasPreis> object = vynxCreate<Tvyn6DataGlasPreis>(Rootvyn6Dataobject(), this, true);
    LensPriceRecord row;
    row.Payload = quintptr(object.get());
    row.Bits = LensPriceRecord::kMade;
    // A made row's id offset only keeps the order of the records' ids.
    if (!IdsImplied())
        IdOffsets().push_back(LastIdOffset());
    fRows.push_back(row);
    KeysChanged();
    NoteLookupChange(Rootvyn6Dataobject());
    return object.release();
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::NewRowObject(const LensPriceValues& aValues, qint64 aId, TDateTime aDate)
{
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const LocalFormulaIds ids{aId + 1, aId + 2, aDate};
    // Making the object changes no key: the index stays as it is.
    const bool indexValid = fIndexValid;
    const quint64 designations = fDesignations;
    std::unique_ptr<Tvyn6DataGlasPreis> object = vynxCreate<Tvyn6DataGlasPreis>(root, this, ids);
    object->fPreis = aValues.Preis();
    object->FPreisquelle = aValues.Preisquelle();
    object->fSphGruppe = qint16(aValues.SphGruppe());
    object->fCylGruppe = qint16(aValues.CylGruppe());
    object->fDm1 = quint8(aValues.Bits >> 32);
    object->fDm2 = quint8(aValues.Bits >> 40);
    object->fElliptisch = ((aValues.Bits >> 48) & 1) != 0;
    object->fPreisBezeichnungsID = aValues.PreisBezeichnungsID;
    object->FLieferbereichsindex = aValues.Lieferbereichsindex;
    fIndexValid = indexValid;
    fDesignations = designations;
    root->ObjectDict().AdoptRecordObject(object.get(), aId);
    return object.release();
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::MakeObject(int aIndex)
{
    const LensPriceRecord& row = fRows[size_t(aIndex)];
    if (row.Made())
        return row.Object();
    return MakeObjectAt(aIndex, fIdBase + IdOffsetAt(size_t(aIndex)));
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::MakeObjectAt(int aIndex, qint64 aId)
{
    LensPriceRecord& row = fRows[size_t(aIndex)];
    Tvyn6DataGlasPreis* object = NewRowObject(ValuesOf(size_t(aIndex)), aId, DateAt(row.DateIndex()));
    row.Payload = quintptr(object);
    row.Bits |= LensPriceRecord::kMade;
    return object;
}

void Tvyn6DataGlasPreisListe::ReleaseRow(const LensPriceRecord& aRow)
{
    if (aRow.Made())
        delete aRow.Object();
    else if (Tvyn6Dataobject* root = Rootvyn6Dataobject())
        root->ObjectDict().RecordsRemoved(1);
}

template <class TPredicate>
void Tvyn6DataGlasPreisListe::RemoveRowsIf(TPredicate aPredicate)
{
    auto hit = [this, &aPredicate](size_t aIndex) {
        const LensPriceRecord& row = fRows[aIndex];
        return aPredicate(row.Made() ? row.Object()->AsValues() : ValuesOf(aIndex));
    };
    // Mostly nothing goes (a load removes the designations that no price
    // field uses): one look at each record, and the index stays valid.
    size_t first = 0;
    while (first < fRows.size() && !hit(first))
        ++first;
    if (first == fRows.size())
        return;
    WriteOutIdOffsets();
    std::vector<LensPriceRecord> removed;
    size_t kept = first;
    for (size_t i = first; i < fRows.size(); ++i) {
        if (hit(i)) {
            removed.push_back(fRows[i]);
        } else {
            IdOffsets()[kept] = IdOffsets()[i];
            fRows[kept++] = fRows[i];
        }
    }
    // Out of the list first, then freed.
    fRows.resize(kept);
    IdOffsets().resize(kept);
    ImplyIdsWhereTheyRun();
    IndexChanged();
    NoteLookupChange(Rootvyn6Dataobject());
    for (const LensPriceRecord& row : removed)
        ReleaseRow(row);
}

TCustomVynxObject* Tvyn6DataGlasPreisListe::AddItem()
{
    KeysChanged();
    if (KeepsRecords()) {
        const int date = DateIndexOf(vynxEditDateNow());
        if (date >= 0)
            return MakeObject(AppendRecord(LensPriceValues(), date));
    }
    return AppendObject();
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        RaiseIndexOutOfRange(aIndex, u"Tvyn6DataGlasPreisListe.Items"_s, u"aIndex"_s);
    return const_cast<Tvyn6DataGlasPreisListe*>(this)->MakeObject(aIndex);
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::ItemByIndex(int aIndex) const
{
    return aIndex >= 0 && aIndex < Count() ? Items(aIndex) : nullptr;
}

int Tvyn6DataGlasPreisListe::IndexOf(const Tvyn6DataGlasPreis* aRow) const
{
    if (aRow == nullptr)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (fRows[size_t(i)].Made() && fRows[size_t(i)].Object() == aRow)
            return i;
    return -1;
}

LensPriceValues Tvyn6DataGlasPreisListe::RowValues(int aIndex) const
{
    const LensPriceRecord& row = fRows.at(size_t(aIndex));
    return row.Made() ? row.Object()->AsValues() : ValuesOf(size_t(aIndex));
}

void Tvyn6DataGlasPreisListe::Delete(int aIndex)
{
    if (aIndex < 0 || aIndex >= Count())
        RaiseIndexOutOfRange(aIndex, u"Tvyn6DataGlasPreisListe.Delete"_s, u"aIndex"_s);
    const LensPriceRecord row = fRows[size_t(aIndex)];
    WriteOutIdOffsets();
    fRows.erase(fRows.begin() + aIndex);
    IdOffsets().erase(IdOffsets().begin() + aIndex);
    ImplyIdsWhereTheyRun();
    IndexChanged();
    NoteLookupChange(Rootvyn6Dataobject());
    ReleaseRow(row);
}

void Tvyn6DataGlasPreisListe::Truncate(int aCount)
{
    if (aCount < 0 || aCount >= Count())
        return;
    const std::vector<LensPriceRecord> removed(fRows.begin() + aCount, fRows.end());
    fRows.resize(size_t(aCount));
    if (!IdsImplied())
        IdOffsets().resize(size_t(aCount));
    ImplyIdsWhereTheyRun();
    if (fRows.empty()) {
        fHasFirstDate = false;
        fFirstDate = 0;
        if (fRare) {
            fRare->MoreDates.clear();
            ReleaseEmptyRare();
        }
        fIdsAscending = true;
        fIdBaseSet = false;
    }
    IndexChanged();
    NoteLookupChange(Rootvyn6Dataobject());
    for (const LensPriceRecord& row : removed)
        ReleaseRow(row);
}

void Tvyn6DataGlasPreisListe::ShrinkToFit()
{
    fRows.shrink_to_fit();
    if (!IdsImplied())
        IdOffsets().shrink_to_fit();
    DropIndex();
}

void Tvyn6DataGlasPreisListe::Move(int aCurIndex, int aNewIndex)
{
    if (aCurIndex < 0 || aCurIndex >= Count())
        RaiseIndexOutOfRange(aCurIndex, u"Tvyn6DataGlasPreisListe.Move"_s, u"aCurIndex"_s);
    if (aNewIndex < 0 || aNewIndex >= Count())
        RaiseIndexOutOfRange(aNewIndex, u"Tvyn6DataGlasPreisListe.Move"_s, u"aNewIndex"_s);
    const LensPriceRecord row = fRows[size_t(aCurIndex)];
    WriteOutIdOffsets();
    const quint32 offset = IdOffsets()[size_t(aCurIndex)];
    fRows.erase(fRows.begin() + aCurIndex);
    fRows.insert(fRows.begin() + aNewIndex, row);
    IdOffsets().erase(IdOffsets().begin() + aCurIndex);
    IdOffsets().insert(IdOffsets().begin() + aNewIndex, offset);
    fIdsAscending = false;
    ImplyIdsWhereTheyRun();
    IndexChanged();
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlasPreisListe::xmlWriteItems(QIODevice& aStream) const
{
    // Neighbouring rows mostly share their diameter.
    Tvyn6Durchmesser lastDm;
    bool lastExists = false;
    bool known = false;
    auto exists = [&](const Tvyn6Durchmesser& aDm) {
        if (!known || !aDm.SameAs(lastDm)) {
            lastDm = aDm;
            lastExists = DiameterExists(aDm);
            known = true;
        }
        return lastExists;
    };
    const QString tag = ItemTagName();
    for (size_t i = 0; i < fRows.size(); ++i) {
        const LensPriceRecord& row = fRows[i];
        if (row.Made()) {
            if (exists(row.Object()->Durchmesser()))
                row.Object()->SaveToXmlStream(aStream);
            continue;
        }
        if (!exists(row.Durchmesser()))
            continue;
        // What the row's object would write.
        const TDateTime date = DateAt(row.DateIndex());
        const LensPriceValues values = ValuesOf(i);
        WriteXmlTag(aStream, tag, false);
        WriteXmlEditDateAndObjectId(aStream, date, values.Id);
        Tvyn6DataGlasPreis::WriteRowFields(aStream, values);
        Tvyn6DataFormelLokalGlas::WriteDefaultXml(aStream, LocalFormulaIds{values.Id + 1, values.Id + 2, date});
        WriteXmlTag(aStream, tag, true);
    }
}

void Tvyn6DataGlasPreisListe::ClearData(bool InitData)
{
    Q_UNUSED(InitData);
    Clear();
    IndexChanged();
}

int Tvyn6DataGlasPreisListe::Remove(TCustomVynxObject* aObject)
{
    const int index = IndexOf(dynamic_cast<const Tvyn6DataGlasPreis*>(aObject));
    if (index >= 0)
        Delete(index);
    return index;
}

void Tvyn6DataGlasPreisListe::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    TCustomVynxObjectList::ReRoot(aNewRoot, aOldRoot);
    for (const LensPriceRecord& row : fRows)
        if (row.Made())
            row.Object()->ReRoot(aNewRoot, aOldRoot);
}

int Tvyn6DataGlasPreisListe::FindRecordById(qint64 aId) const
{
    quint32 offset = 0;
    if (!IdOffsetOf(aId, offset))
        return -1;
    if (IdsImplied()) {
        const size_t index = offset / kIdSpan;
        return offset % kIdSpan == 0 && index < fRows.size() && !fRows[index].Made() ? int(index) : -1;
    }
    if (!fIdsAscending) {
        // Renumbering or a move may have changed the order: the made rows'
        // offsets follow the record before them again, and the order holds
        // when the records' offsets ascend.
        qint64 previous = -1;
        bool ascending = true;
        for (size_t i = 0; i < fRows.size(); ++i) {
            if (fRows[i].Made()) {
                IdOffsets()[i] = quint32(std::max<qint64>(previous, 0));
            } else {
                ascending = ascending && qint64(IdOffsets()[i]) > previous;
                previous = IdOffsets()[i];
            }
        }
        fIdsAscending = ascending;
    }
    if (fIdsAscending) {
        for (auto it = std::lower_bound(IdOffsets().begin(), IdOffsets().end(), offset);
             it != IdOffsets().end() && *it == offset; ++it) {
            const size_t index = size_t(it - IdOffsets().begin());
            if (!fRows[index].Made())
                return int(index);
        }
        return -1;
    }
    for (size_t i = 0; i < fRows.size(); ++i)
        if (!fRows[i].Made() && IdOffsets()[i] == offset)
            return int(i);
    return -1;
}

TCustomVynxObject* Tvyn6DataGlasPreisListe::MakeObjectForRecordId(qint64 aId)
{
    const int index = FindRecordById(aId);
    return index >= 0 ? MakeObject(index) : nullptr;
}

void Tvyn6DataGlasPreisListe::ForEachRecordId(const std::function<void(qint64&)>& aVisit)
{
    // The registry may keep the references until it has written new ids
    // (RecordIdsVisited): they point into a table that stays till then.
    size_t records = 0;
    for (const LensPriceRecord& row : fRows)
        records += row.Made() ? 0 : 1;
    fVisitedIds.reset();
    if (records == 0)
        return;
    fVisitedIds = std::make_unique_for_overwrite<qint64[]>(records);
    size_t k = 0;
    for (size_t i = 0; i < fRows.size(); ++i)
        if (!fRows[i].Made())
            fVisitedIds[k++] = fIdBase + IdOffsetAt(i);
    for (size_t i = 0; i < records; ++i)
        aVisit(fVisitedIds[i]);
}

void Tvyn6DataGlasPreisListe::RecordIdsVisited()
{
    if (!fVisitedIds)
        return;
    const std::unique_ptr<qint64[]> ids = std::move(fVisitedIds);
    // The ids still (or again) run on from the first row: implied.
    bool run = true;
    qint64 runBase = 0;
    size_t k = 0;
    for (size_t i = 0; i < fRows.size() && run; ++i) {
        if (fRows[i].Made())
            continue;
        const qint64 id = ids[k++];
        if (k == 1)
            runBase = id - qint64(kIdSpan) * qint64(i);
        run = ImpliedOffsetFits(i) && id == runBase + qint64(kIdSpan) * qint64(i);
    }
    if (run && ImpliedOffsetFits(fRows.size() - 1)) {
        fIdBase = runBase;
        fIdBaseSet = true;
        fIdOffsetTable.reset();
        return;
    }
    // The lowest id is the new base; a record too far above it (not after a
    // renumbering, which keeps the ids close) is made as its object.
    qint64 base = std::numeric_limits<qint64>::max();
    k = 0;
    for (const LensPriceRecord& row : fRows)
        if (!row.Made())
            base = std::min(base, ids[k++]);
    fIdBase = base;
    fIdBaseSet = true;
    // The made rows' offsets are set again by FindRecordById.
    fIdOffsetTable = std::make_unique<std::vector<quint32>>(fRows.size());
    k = 0;
    for (size_t i = 0; i < fRows.size(); ++i) {
        if (fRows[i].Made())
            continue;
        const qint64 id = ids[k++];
        quint32 offset = 0;
        if (IdOffsetOf(id, offset))
            IdOffsets()[i] = offset;
        else
            MakeObjectAt(int(i), id);
    }
    fIdsAscending = false;
}

Tvyn6DataGlas* Tvyn6DataGlasPreisListe::ParentGlas() const
{
    return dynamic_cast<Tvyn6DataGlas*>(Parent());
}

bool Tvyn6DataGlasPreisListe::DiameterExists(const Tvyn6Durchmesser& aDurchmesser) const
{
    const Tvyn6DataGlas* lens = ParentGlas();
    return lens != nullptr && lens->LensRangeProcs()->GlasdurchmesserVorhanden(aDurchmesser);
}

void Tvyn6DataGlasPreisListe::ClearFixPreise(int aPreisbezeichnungsId)
{
    for (LensPriceRecord& row : fRows) {
        if (row.Made()) {
            Tvyn6DataGlasPreis* object = row.Object();
            if (object->PreisBezeichnungsID() == aPreisbezeichnungsId && object->Preisquelle() == pqtLokalerPreis)
                object->SetPreisquelle(pqtGlobaleFormel);
        } else if (row.PreisBezeichnungsID() == aPreisbezeichnungsId && row.Preisquelle() == pqtLokalerPreis) {
            row.SetPreisquelle(pqtGlobaleFormel);
        }
    }
}

void Tvyn6DataGlasPreisListe::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    // A load removes the designations of unused price fields, which have
    // no rows: most lists can tell without a look at their rows.
    if ((fDesignations & DesignationBit(aPreisbezeichnungsId)) == 0) {
        CheckCacheHit("lens price designations", true, [&] {
            for (int i = 0; i < Count(); ++i)
                if (RowValues(i).PreisBezeichnungsID == aPreisbezeichnungsId)
                    return false;
            return true;
        });
        return;
    }
    RemoveRowsIf([aPreisbezeichnungsId](const LensPriceValues& aRow) {
        return aRow.PreisBezeichnungsID == aPreisbezeichnungsId;
    });
    fDesignations = 0;
    for (int i = 0; i < Count(); ++i)
        fDesignations |= DesignationBit(RowValues(i).PreisBezeichnungsID);
}

void Tvyn6DataGlasPreisListe::DeleteInvalidPreise()
{
    CheckArgumentNotNil(ParentGlas(), u"Tvyn6DataGlasPreisListe.DeleteInvalidPreise"_s, u"ParentGlas"_s);
    RemoveRowsIf([this](const LensPriceValues& aRow) { return !DiameterExists(aRow.Durchmesser()); });
}

void Tvyn6DataGlasPreisListe::CopyPreise(const Tvyn6Durchmesser& aFromDiameter, const Tvyn6Durchmesser& aToDiameter,
                                         bool aOverrideIfExists)
{
    if (aFromDiameter.SameAs(aToDiameter))
        return;
    std::vector<int> sources;
    for (int i = 0; i < Count(); ++i)
        if (RowValues(i).Durchmesser().SameAs(aFromDiameter))
            sources.push_back(i);
    for (const int source : sources) {
        const LensPriceValues values = RowValues(source);
        LensPriceKey key;
        LensPriceKey::Of(values.SphGruppe(), values.CylGruppe(), aToDiameter, values.PreisBezeichnungsID,
                         values.Lieferbereichsindex, key);
        const int target = IndexOfKey(key);
        if (target >= 0 && !aOverrideIfExists)
            continue;
        if (!RowMade(source) && (target < 0 || !RowMade(target)) && KeepsRecords()) {
            // A copy of the source under the target's id (or a new one), with
            // the source's edit date, as copying the objects would give.
            LensPriceValues copy = values;
            copy.Bits = key.Cell | (values.Bits & ~LensPriceRecord::kCellMask);
            LensPriceRecord packed;
            if (target < 0) {
                AppendRecord(copy, values.DateIndex());
                IndexChanged();
                continue;
            }
            // The target keeps its id.
            if (PackRecord(copy, packed)) {
                fRows[size_t(target)] = packed;
                IndexChanged();
                continue;
            }
        }
        Tvyn6DataGlasPreis* sourceRow = MakeObject(source);
        Tvyn6DataGlasPreis* targetRow = target >= 0 ? MakeObject(target) : AddGlaspreis();
        targetRow->Assign(*sourceRow);
        targetRow->SetDurchmesser(aToDiameter);
    }
}

void Tvyn6DataGlasPreisListe::GlaspreiseAnderemGlasZuweisen(Tvyn6DataGlas* aGlasDest, int aPreisbezeichnungsId,
                                                            bool aGenauePreiszuweisung)
{
    if (aGlasDest == nullptr || aGlasDest == ParentGlas())
        return;
    aGlasDest->GlasPreisListe()->AssignFrom(*this, *aGlasDest, aPreisbezeichnungsId, aGenauePreiszuweisung);
}

void Tvyn6DataGlasPreisListe::GlaspreiseAnderemGlasZuweisen(Tvyn6DataGlas* aGlasDest,
                                                            const QList<int>& aPreisbezeichnungsIds,
                                                            bool aGenauePreiszuweisung)
{
    for (int id : aPreisbezeichnungsIds)
        GlaspreiseAnderemGlasZuweisen(aGlasDest, id, aGenauePreiszuweisung);
}

void Tvyn6DataGlasPreisListe::GlaspreiseAnderenGlaesernZuweisen(const QList<Tvyn6DataGlas*>& aGlasDestArray,
                                                                const QList<int>& aPreisbezeichnungsIds,
                                                                bool aGenauePreiszuweisung)
{
    for (int id : aPreisbezeichnungsIds)
        for (Tvyn6DataGlas* dest : aGlasDestArray)
            GlaspreiseAnderemGlasZuweisen(dest, id, aGenauePreiszuweisung);
}

// This is the destination's list; aSource the list of the lens whose prices
// are followed.
void Tvyn6DataGlasPreisListe::AssignFrom(const Tvyn6DataGlasPreisListe& aSource, Tvyn6DataGlas& aGlasDest,
                                         int aPreisbezeichnungsId, bool aGenauePreiszuweisung)
{
    Tvyn6DataGlas* sourceLens = aSource.ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (sourceLens == nullptr || root == nullptr)
        return;
    Tvyn6DataGlasPreisListe& sourceList = *sourceLens->GlasPreisListe();
    const Tvyn6DataPreisgruppen& sourceGroups = *sourceLens->Preisgruppen();
    const Tvyn6DataPreisgruppen& destGroups = *aGlasDest.Preisgruppen();
    Tvyn6DurchmesserArray diameters;
    aGlasDest.WirkungsListe()->GlasdurchmesserToArray(diameters);
    // The nearest flagged group of the source: the largest not above the
    // group, else the smallest above it.
    auto nearest = [](int aGroup, bool aFlagged, int aBelow, int aAbove) {
        if (aFlagged)
            return aGroup;
        return aBelow >= 0 ? aBelow : aAbove;
    };
    const Tvyn6DataLieferbereichsbezeichnungsliste* ranges = root->LieferbereichsListe();
    for (int r = 0; r < ranges->Count(); ++r) {
        const int rangeId = ranges->Items(r)->Id();
        for (int sph : destGroups.SphToIntArray())
            for (int cyl : destGroups.CylToIntArray())
                for (const Tvyn6Durchmesser& dm : diameters) {
                    Tvyn6DataGlasPreis* dest = GetGlaspreis(sph, cyl, dm, aPreisbezeichnungsId, rangeId, true);
                    if (dest == nullptr)
                        continue;
                    int sourceSph = sph;
                    int sourceCyl = cyl;
                    Tvyn6Durchmesser sourceDm = dm;
                    if (sourceList.GetGlaspreis(sph, cyl, dm, aPreisbezeichnungsId, rangeId, false) == nullptr) {
                        if (aGenauePreiszuweisung)
                            continue;
                        sourceSph = nearest(sph, sourceGroups.GetSph(sph), sourceGroups.NaechstKleinereSph(sph),
                                            sourceGroups.NaechstGroessereSph(sph));
                        sourceCyl = nearest(cyl, sourceGroups.GetCyl(cyl), sourceGroups.NaechstKleinererCyl(cyl),
                                            sourceGroups.NaechstGroessererCyl(cyl));
                        const Tvyn6DataGlasWirkungsListe* sourceRanges = sourceLens->WirkungsListe();
                        sourceDm = sourceRanges->GetNextKleinererDurchmesser(dm.Dm1() + 1);
                        if (sourceDm.IsEmpty())
                            sourceDm = sourceRanges->GetNextGroessererDurchmesser(dm.Dm1());
                    }
                    dest->SetPreisquelle(pqtLokaleFormel);
                    Tvyn6DataFormelLokalGlas* formula = dest->LokaleFormel();
                    formula->SetQuellePreisBezeichnungsID(aPreisbezeichnungsId);
                    formula->SetQuelleGlasEDV(sourceLens->GlasEdvCode1());
                    formula->SetQuelleLieferbereichsindex(rangeId);
                    formula->SetQuelleSph(sourceSph);
                    formula->SetQuelleCyl(sourceCyl);
                    formula->SetQuelleDM(sourceDm);
                    formula->Formel()->ClearData(false);
                }
    }
}

bool Tvyn6DataGlasPreisListe::UniquePrice(bool aSphAxis, const Tvyn6Durchmesser& aDurchmesser,
                                          int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr)
        return false;
    const Tvyn6DataPreisgruppen& groups = *lens->Preisgruppen();
    const QList<int> sph = groups.SphToIntArray();
    const QList<int> cyl = groups.CylToIntArray();
    if (sph.isEmpty() || cyl.isEmpty())
        return false;
    const QList<int>& compared = aSphAxis ? sph : cyl;
    const QList<int>& other = aSphAxis ? cyl : sph;
    if (compared.size() == 1)
        return true;
    auto price = [&](int aCompared, int aOther) {
        return aSphAxis ? GetGlaspreisValue(aCompared, aOther, aDurchmesser, aPreisbezeichnungsId,
                                            aLieferbereichsindex, false)
                        : GetGlaspreisValue(aOther, aCompared, aDurchmesser, aPreisbezeichnungsId,
                                            aLieferbereichsindex, false);
    };
    for (int o : other) {
        const double first = price(compared.first(), o);
        for (int i = 1; i < compared.size(); ++i)
            if (!SameValue(first, price(compared[i], o)))
                return false;
    }
    return true;
}

bool Tvyn6DataGlasPreisListe::LensHasUniquePriceForSph(const Tvyn6Durchmesser& aDurchmesser,
                                                       int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    return UniquePrice(true, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
}

bool Tvyn6DataGlasPreisListe::LensHasUniquePriceForSph(const Tvyn6Durchmesser& aDurchmesser,
                                                       const QList<int>& aPreisbezeichnungsIds,
                                                       int aLieferbereichsindex)
{
    return std::all_of(aPreisbezeichnungsIds.begin(), aPreisbezeichnungsIds.end(), [&](int aId) {
        return UniquePrice(true, aDurchmesser, aId, aLieferbereichsindex);
    });
}

bool Tvyn6DataGlasPreisListe::LensHasUniquePriceForCyl(const Tvyn6Durchmesser& aDurchmesser,
                                                       int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    return UniquePrice(false, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
}

bool Tvyn6DataGlasPreisListe::LensHasUniquePriceForCyl(const Tvyn6Durchmesser& aDurchmesser,
                                                       const QList<int>& aPreisbezeichnungsIds,
                                                       int aLieferbereichsindex)
{
    return std::all_of(aPreisbezeichnungsIds.begin(), aPreisbezeichnungsIds.end(), [&](int aId) {
        return UniquePrice(false, aDurchmesser, aId, aLieferbereichsindex);
    });
}

// ---------------------------------------------------------------------------
// Lookups

void Tvyn6DataGlasPreisListe::BuildIndex() const
{
    size_t size = 16;
    while (size < 2 * size_t(Count()) + 2)
        size *= 2;
    Rare& rare = RareForWrite();
    rare.Index.assign(size, -1);
    // Later rows replace earlier ones: the last row of a key wins.
    for (int i = 0; i < Count(); ++i)
        IndexInsert(KeyOfRow(i), i);
    fIndexValid = true;
    rare.IndexCount = Count();
}

LensPriceKey Tvyn6DataGlasPreisListe::KeyOfRow(int aIndex) const
{
    const LensPriceRecord& row = fRows[size_t(aIndex)];
    return row.Made() ? LensPriceKey::Of(*row.Object()) : LensPriceKey::Of(row);
}

void Tvyn6DataGlasPreisListe::IndexInsert(const LensPriceKey& aKey, int aRow) const
{
    std::vector<qint32>& index = fRare->Index;
    const size_t mask = index.size() - 1;
    for (size_t slot = aKey.Hash() & mask;; slot = (slot + 1) & mask) {
        qint32& entry = index[slot];
        if (entry < 0 || KeyOfRow(entry) == aKey) {
            entry = aRow;
            return;
        }
    }
}

int Tvyn6DataGlasPreisListe::IndexOfKey(const LensPriceKey& aKey) const
{
    if (!fIndexValid || !fRare || fRare->IndexCount != Count())
        BuildIndex();
    const std::vector<qint32>& index = fRare->Index;
    const size_t mask = index.size() - 1;
    for (size_t slot = aKey.Hash() & mask;; slot = (slot + 1) & mask) {
        const qint32 entry = index[slot];
        if (entry < 0) {
            CheckCacheHit("lens price index", -1, [&] { return LastRowOfKey(aKey); });
            return -1;
        }
        if (KeyOfRow(entry) == aKey) {
            CheckCacheHit("lens price index", entry, [&] { return LastRowOfKey(aKey); });
            return entry;
        }
    }
}

int Tvyn6DataGlasPreisListe::LastRowOfKey(const LensPriceKey& aKey) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (KeyOfRow(i) == aKey)
            return i;
    return -1;
}

Tvyn6DataGlasPreisListe::FoundRow Tvyn6DataGlasPreisListe::FindRow(const LensPriceKey& aKey, int aSph, int aCyl,
                                                                   const Tvyn6Durchmesser& aDurchmesser,
                                                                   bool NeuAnlegen)
{
    const int index = IndexOfKey(aKey);
    if (index >= 0 || !NeuAnlegen)
        return {index, nullptr};
    const Tvyn6DataGlas* lens = ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (lens == nullptr || root == nullptr || !lens->Preisgruppen()->GetSph(aSph)
        || !lens->Preisgruppen()->GetCyl(aCyl)
        || root->LieferbereichsListe()->LieferbereichsbezeichnungObjectByID(aKey.Lieferbereichsindex) == nullptr
        || root->Preisbezeichnungsliste()->PreisbezeichnungObjectById(aKey.PreisBezeichnungsID) == nullptr)
        return {};
    if (ReadOnlyLookup* lookup = ReadOnlyLookup::Running(root))
        return {-1, StandInRow(*lookup, aKey)};
    const int date = KeepsRecords() ? DateIndexOf(vynxEditDateNow()) : -1;
    if (date >= 0) {
        LensPriceValues values;
        values.Bits = aKey.Cell;
        values.PreisBezeichnungsID = aKey.PreisBezeichnungsID;
        values.Lieferbereichsindex = aKey.Lieferbereichsindex;
        AppendRecord(values, date);
    } else {
        AppendObject()->SetKeys(aSph, aCyl, aDurchmesser, aKey.PreisBezeichnungsID, aKey.Lieferbereichsindex);
    }
    // The index was valid for the rows before: the new row, the last one,
    // is its key's row now.
    if (!fRare || 2 * size_t(Count()) + 2 > fRare->Index.size()) {
        BuildIndex();
    } else {
        IndexInsert(aKey, Count() - 1);
        fIndexValid = true;
        fRare->IndexCount = Count();
    }
    return {Count() - 1, nullptr};
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::StandInRow(ReadOnlyLookup& aLookup, const LensPriceKey& aKey)
{
    const QString text = QString::number(aKey.Cell) + u'/' + QString::number(aKey.PreisBezeichnungsID) + u'/'
                         + QString::number(aKey.Lieferbereichsindex);
    if (TCustomVynxObject* kept = aLookup.StandIn(this, text))
        return static_cast<Tvyn6DataGlasPreis*>(kept);
    // Made as a row of the list is, but kept out of it: no id, no record,
    // the keys set without re-keying the list's index.
    auto row = std::make_unique<Tvyn6DataGlasPreis>(Rootvyn6Dataobject(), this, LocalFormulaIds());
    LensPriceBits bits;
    bits.Bits = aKey.Cell;
    row->fSphGruppe = qint16(bits.SphGruppe());
    row->fCylGruppe = qint16(bits.CylGruppe());
    row->StoreDurchmesser(bits.Durchmesser());
    row->fPreisBezeichnungsID = aKey.PreisBezeichnungsID;
    row->FLieferbereichsindex = aKey.Lieferbereichsindex;
    return static_cast<Tvyn6DataGlasPreis*>(aLookup.KeepStandIn(this, text, std::move(row)));
}

Tvyn6DataGlasPreisListe::FoundRow Tvyn6DataGlasPreisListe::FindGlaspreis(int aSph, int aCyl,
                                                                         const Tvyn6Durchmesser& aDurchmesser,
                                                                         int aPreisbezeichnungsId,
                                                                         int aLieferbereichsindex, bool NeuAnlegen)
{
    LensPriceKey key;
    if (!LensPriceKey::Of(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, key))
        return {};  // groups no row can hold: the lens flags none of them either
    return FindRow(key, aSph, aCyl, aDurchmesser, NeuAnlegen);
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::ObjectOf(const FoundRow& aRow)
{
    return aRow.Index >= 0 ? MakeObject(aRow.Index) : aRow.StandIn;
}

double Tvyn6DataGlasPreisListe::PriceOf(const FoundRow& aRow)
{
    if (aRow.Index >= 0)
        return PreisOfRow(aRow.Index);
    return aRow.StandIn != nullptr ? aRow.StandIn->GetPreis() : 0;
}

int Tvyn6DataGlasPreisListe::IndexOfGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                              int aPreisbezeichnungsId, int aLieferbereichsindex, bool NeuAnlegen)
{
    return FindGlaspreis(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, NeuAnlegen).Index;
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                                          int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                          bool NeuAnlegen)
{
    return ObjectOf(FindGlaspreis(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, NeuAnlegen));
}

bool Tvyn6DataGlasPreisListe::SetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                           int aPreisbezeichnungsId, int aLieferbereichsindex, double aPreis)
{
    const int index = IndexOfGlaspreis(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
    if (index < 0)
        return false;
    LensPriceRecord& row = fRows[size_t(index)];
    if (!row.Made() && row.SetPreis(aPreis)) {
        row.SetPreisquelle(pqtLokalerPreis);
        return true;
    }
    // A price a record cannot hold makes the row's object.
    MakeObject(index)->SetPreis(aPreis);
    return true;
}

void Tvyn6DataGlasPreisListe::SetGlaspreise(std::span<const LensPriceValues> aRows)
{
    if (aRows.empty())
        return;
    const int date = KeepsRecords() ? DateIndexOf(vynxEditDateNow()) : -1;
    if (date < 0) {
        // Rows that are made as objects at once: one at a time.
        for (const LensPriceValues& row : aRows)
            SetGlaspreis(row.SphGruppe(), row.CylGruppe(), row.Durchmesser(), row.PreisBezeichnungsID,
                         row.Lieferbereichsindex, row.Preis());
        return;
    }
    // The rows of each key by a table of row numbers (open addressing, at
    // most half full), made for this call only.
    const size_t before = fRows.size();
    size_t size = 16;
    while (size < 2 * (before + aRows.size()))
        size *= 2;
    std::vector<qint32> table(size, -1);
    const size_t mask = size - 1;
    // The last row of a key takes the table slot, as the index keeps it.
    auto slotOf = [&](const LensPriceKey& aKey) -> qint32& {
        for (size_t slot = aKey.Hash() & mask;; slot = (slot + 1) & mask) {
            qint32& entry = table[slot];
            if (entry < 0 || KeyOfRow(entry) == aKey)
                return entry;
        }
    };
    for (size_t i = 0; i < before; ++i)
        slotOf(KeyOfRow(int(i))) = qint32(i);
    fRows.reserve(before + aRows.size());
    if (!IdsImplied())
        IdOffsets().reserve(before + aRows.size());
    for (const LensPriceValues& values : aRows) {
        const LensPriceKey key = LensPriceKey::Of(values);
        qint32& entry = slotOf(key);
        if (entry >= 0) {
            LensPriceRecord& row = fRows[size_t(entry)];
            if (!row.Made() && row.SetPreis(values.Preis()))
                row.SetPreisquelle(pqtLokalerPreis);
            else
                MakeObject(entry)->SetPreis(values.Preis());
            continue;
        }
        LensPriceValues row;
        row.SetPreis(values.Preis());
        row.Bits = key.Cell | quint64(date) << LensPriceRecord::kDateShift;
        row.SetPreisquelle(pqtLokalerPreis);
        row.PreisBezeichnungsID = key.PreisBezeichnungsID;
        row.Lieferbereichsindex = key.Lieferbereichsindex;
        PushRecord(row);
        entry = qint32(fRows.size() - 1);
    }
    if (fRows.capacity() > fRows.size())
        fRows.shrink_to_fit();
    if (!IdsImplied() && IdOffsets().capacity() > IdOffsets().size())
        IdOffsets().shrink_to_fit();
    // The list's own index is built again by the next lookup.
    DropIndex();
    NoteLookupChange(Rootvyn6Dataobject());
}

double Tvyn6DataGlasPreisListe::PreisOfRow(int aIndex)
{
    const LensPriceRecord& row = fRows.at(size_t(aIndex));
    if (!row.Made() && row.Preisquelle() == pqtLokalerPreis)
        return row.Preis();
    return MakeObject(aIndex)->GetPreis();
}

double Tvyn6DataGlasPreisListe::GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                                  int aPreisbezeichnungsId, int aLieferbereichsindex, bool NeuAnlegen)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    Tvyn6Durchmesser dm = aDurchmesser;
    if (lens != nullptr && lens->WirkungsListe()->IsKleinererDurchmesser(dm))
        dm = lens->WirkungsListe()->HauptDurchmesserFromKleinerenDurchmesser(dm);
    if (dm.Dm1() == 0)
        return 0;
    return PriceOf(FindGlaspreis(aSph, aCyl, dm, aPreisbezeichnungsId, aLieferbereichsindex, NeuAnlegen));
}

Tvyn6DataGlasPreisListe::FoundRow Tvyn6DataGlasPreisListe::IndexByRefra(double aSph, double aCyl, double aAdd,
                                                                        const Tvyn6Durchmesser& aDurchmesser,
                                                                        int aPreisbezeichnungsId,
                                                                        int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr || !lens->WirkungsListe()->GlasdurchmesserLieferbar(aDurchmesser, aSph, aCyl, aAdd, 0))
        return {};
    int sph = -1;
    int cyl = -1;
    if (!lens->Preisgruppen()->PricegroupFromFromRefraValue(aSph, aCyl, sph, cyl))
        return {};
    FoundRow row = FindGlaspreis(sph, cyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
    row.SphGroup = sph;
    row.CylGroup = cyl;
    return row;
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::GetGlaspreisObjectByRefra(double aSph, double aCyl, double aAdd,
                                                                       const Tvyn6Durchmesser& aDurchmesser,
                                                                       int aPreisbezeichnungsId,
                                                                       int aLieferbereichsindex)
{
    return ObjectOf(IndexByRefra(aSph, aCyl, aAdd, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex));
}

double Tvyn6DataGlasPreisListe::Zuschlag(const QString& aBeschEdv, Tvyn6BeschichtungSphTor aSphTor,
                                         int aPreisbezeichnungsId) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const Tvyn6DataGlas* lens = ParentGlas();
    if (root == nullptr || lens == nullptr)
        return 0;
    return root->Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(aBeschEdv, aSphTor, aPreisbezeichnungsId,
                                                                            lens->GlasEdvCode1());
}

std::optional<LensPriceAnswer> Tvyn6DataGlasPreisListe::PriceByRefra(double aSph, double aCyl, double aAdd,
                                                                     double aprisma,
                                                                     const Tvyn6Durchmesser& aDurchmesser,
                                                                     int aPreisbezeichnungsId,
                                                                     int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (lens == nullptr || root == nullptr)
        return std::nullopt;
    const Tvyn6DataGlasWirkungsListe& ranges = *lens->WirkungsListe();
    LensPriceAnswer answer;
    answer.Diameter = aDurchmesser;
    if (ranges.IsKleinererDurchmesser(answer.Diameter))
        answer.Diameter = ranges.HauptDurchmesserFromKleinerenDurchmesser(answer.Diameter);
    const Tvyn6Durchmesser& dm = answer.Diameter;
    FoundRow row;
    if (dm.Dm1() != 0)
        row = IndexByRefra(aSph, aCyl, aAdd, dm, aPreisbezeichnungsId, aLieferbereichsindex);

    // A cylinder beyond the tabulated groups: the price at the limit plus
    // the cylinder surcharge of its band.
    if (!row.Found() && dm.Dm1() != 0 && ranges.GlasdurchmesserLieferbar(dm, aSph, aCyl, aAdd, 0)) {
        const Tvyn6DataPrismenCylinder& pc = *root->PrismenCylinder();
        const double limit = aCyl >= 0 ? pc.ZB : -pc.ZB;
        row = IndexByRefra(aSph, limit, aAdd, dm, aPreisbezeichnungsId, aLieferbereichsindex);
        const double c = std::fabs(aCyl);
        const QString band = c < pc.ZG1 ? u"Z1"_s : (c >= pc.ZG2 ? u"Z3"_s : u"Z2"_s);
        answer.CylinderSurcharge = Zuschlag(band, bstEgal, aPreisbezeichnungsId);
    }
    if (!row.Found())
        return std::nullopt;
    answer.SphGroup = row.SphGroup;
    answer.CylGroup = row.CylGroup;
    answer.RowStored = row.Index >= 0;
    answer.LensPrice = PriceOf(row);
    answer.Price = answer.LensPrice + answer.CylinderSurcharge;
    if (doubZero(aprisma) || lens->PrismaInkl())
        return answer;
    const QString code = root->PrismenCylinder()->GruppenEdvFromPrismenwert(aprisma);
    if (!code.isEmpty()) {
        answer.PrismSurcharge = Zuschlag(code, vyn6BeschichtungSphTorFromCylinder(aCyl), aPreisbezeichnungsId);
        answer.Price += answer.PrismSurcharge;
    }
    return answer;
}

double Tvyn6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aprisma,
                                                    const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                                                    int aLieferbereichsindex)
{
    const std::optional<LensPriceAnswer> answer =
        PriceByRefra(aSph, aCyl, aAdd, aprisma, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
    return answer ? answer->Price : 0;
}

std::optional<LensPriceAnswer> Tvyn6DataGlasPreisListe::PriceForPrescription(double aSph, double aCyl, double aAdd,
                                                                             double aPrism,
                                                                             const Tvyn6Durchmesser& aDurchmesser,
                                                                             int aPreisbezeichnungsId,
                                                                             int aLieferbereichsindex) const
{
    const ReadOnlyLookup lookup(Rootvyn6Dataobject());
    return const_cast<Tvyn6DataGlasPreisListe*>(this)->PriceByRefra(aSph, aCyl, aAdd, aPrism, aDurchmesser,
                                                                    aPreisbezeichnungsId, aLieferbereichsindex);
}

double Tvyn6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aprisma,
                                                    Tvyn6Durchmesser& aDurchmesser,
                                                    bool aNaechstMoeglichenDurchmesserVerwenden,
                                                    int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (aNaechstMoeglichenDurchmesserVerwenden && lens != nullptr)
        aDurchmesser = lens->WirkungsListe()->GetNextKleinsterDurchmesser(aDurchmesser.Dm1(), false, true, aSph, aCyl,
                                                                          aAdd, aprisma, true);
    return GetGlaspreisByRefra(aSph, aCyl, aAdd, aprisma, static_cast<const Tvyn6Durchmesser&>(aDurchmesser),
                               aPreisbezeichnungsId, aLieferbereichsindex);
}

double Tvyn6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, Tvyn6Durchmesser& aDurchmesser,
                                                    int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                    bool aNaechstMoeglichenDurchmesserVerwenden)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr) {
        aDurchmesser.Clear();
        return 0;
    }
    const Tvyn6DataGlasWirkungsListe& ranges = *lens->WirkungsListe();
    // The additions 0.00 .. 9.75 in steps of 0.25; -1 when none fits.
    auto firstAddition = [&](const Tvyn6Durchmesser& aDm) {
        for (int k = 0; k < 40; ++k)
            if (ranges.GlasdurchmesserLieferbar(aDm, aSph, aCyl, k * 0.25, 0))
                return k * 0.25;
        return -1.0;
    };
    Tvyn6Durchmesser dm = aDurchmesser;
    double addition = firstAddition(dm);
    if (addition < 0 && aNaechstMoeglichenDurchmesserVerwenden) {
        dm = ranges.GetNextKleinsterDurchmesser(aDurchmesser.Dm1(), false, true, aSph, aCyl, 0, 0, false);
        if (dm.IsEmpty())
            dm = ranges.GetNextKleinsterDurchmesser(aDurchmesser.Dm1(), false, true, aSph, aCyl, 1.0, 0, false);
        addition = firstAddition(dm);
    }
    if (addition < 0) {
        aDurchmesser.Clear();
        return 0;
    }
    aDurchmesser = dm;
    return GetGlaspreisByRefra(aSph, aCyl, addition, 0, static_cast<const Tvyn6Durchmesser&>(dm),
                               aPreisbezeichnungsId, aLieferbereichsindex);
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::GetGlasPreisMitEinzelPreisgruppe(Tvyn6SphTorType aSphTor,
                                                                              const Tvyn6Durchmesser& aDurchmesser,
                                                                              int aPreisbezeichnungsId,
                                                                              int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr)
        return nullptr;
    const Tvyn6DataPreisgruppen& groups = *lens->Preisgruppen();
    if (groups.SphMenge() != 1)
        return nullptr;
    const int sph = groups.SphByIndex(1);
    int cyl = -1;
    if (groups.CylMenge() == 1) {
        cyl = groups.CylByIndex(1);
        if (aSphTor == stTorisch && cyl == 0)
            return nullptr;
    } else if (groups.CylMenge() == 2 && groups.GetCyl(0) && aSphTor != stEgal) {
        cyl = aSphTor == stSphaerisch ? groups.CylByIndex(1) : groups.CylByIndex(2);
    } else {
        return nullptr;
    }
    return GetGlaspreis(sph, cyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
}

double Tvyn6DataGlasPreisListe::GetGlaspreisSphaerisch(int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr || lens->Preisgruppen()->SphMenge() == 0)
        return 0;
    const Tvyn6Durchmesser dm = lens->WirkungsListe()->GetKleinsterDurchmesser(false, false, 0, 0, 0, 0);
    return GetGlaspreisValue(lens->Preisgruppen()->SphByIndex(1), 0, dm, aPreisbezeichnungsId, aLieferbereichsindex,
                             true);
}

double Tvyn6DataGlasPreisListe::GetGlaspreisTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr || lens->Preisgruppen()->SphMenge() == 0)
        return 0;
    const Tvyn6DataPreisgruppen& groups = *lens->Preisgruppen();
    int cyl = groups.CylByIndex(1);
    if (cyl == 0)
        cyl = groups.CylByIndex(2);
    if (cyl < 0)
        return 0;
    const Tvyn6Durchmesser dm = lens->WirkungsListe()->GetKleinsterDurchmesser(false, false, 0, 0, 0, 0);
    return GetGlaspreisValue(groups.SphByIndex(1), cyl, dm, aPreisbezeichnungsId, aLieferbereichsindex, true);
}

double Tvyn6DataGlasPreisListe::GetGlaspreisSphaerischTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                              bool aTorischVorziehen)
{
    if (aTorischVorziehen) {
        const double toric = GetGlaspreisTorisch(aPreisbezeichnungsId, aLieferbereichsindex);
        return doubZero(toric) ? GetGlaspreisSphaerisch(aPreisbezeichnungsId, aLieferbereichsindex) : toric;
    }
    const double spherical = GetGlaspreisSphaerisch(aPreisbezeichnungsId, aLieferbereichsindex);
    return doubZero(spherical) ? GetGlaspreisTorisch(aPreisbezeichnungsId, aLieferbereichsindex) : spherical;
}

// ---------------------------------------------------------------------------
// The lens as the calculation sees it

LensPricingOfGlas::LensPricingOfGlas(Tvyn6DataGlas& aGlas) : fGlas(aGlas) {}

QString LensPricingOfGlas::GetEDVCode(int aBezeichnungsNr) const
{
    return fGlas.GetEDVCode(aBezeichnungsNr);
}

QString LensPricingOfGlas::GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const
{
    return fGlas.GetBezeichnung(aBezeichnungsNr, aLangKurz);
}

Tvyn6Einmehrstaerken LensPricingOfGlas::EinMehrstaerken() const
{
    return fGlas.EinMehrstaerken();
}

Tvyn6Material LensPricingOfGlas::Material() const
{
    return fGlas.Material();
}

double LensPricingOfGlas::BrechungsIndex() const
{
    return fGlas.BrechungsIndex();
}

TVyn6Asphaerisch LensPricingOfGlas::Asphaerisch() const
{
    return fGlas.Asphaerisch;
}

Tvyn6MarkeEco LensPricingOfGlas::MarkeEco() const
{
    return fGlas.MarkeEco;
}

bool LensPricingOfGlas::LentiGlas() const
{
    return fGlas.LentiGlas;
}

Tvyn6DataFormelZuweisung* LensPricingOfGlas::FormelZuweisung() const
{
    return fGlas.FormelZuweisung();
}

int LensPricingOfGlas::NaechstKleinereSph(int aSph) const
{
    return fGlas.Preisgruppen()->NaechstKleinereSph(aSph);
}

int LensPricingOfGlas::NaechstKleinererCyl(int aCyl) const
{
    return fGlas.Preisgruppen()->NaechstKleinererCyl(aCyl);
}

bool LensPricingOfGlas::WirkungBonusfaehig(const Tvyn6Durchmesser& aDM, double aSphVon, double aCylVon,
                                           double aSphBis, double aCylBis) const
{
    return fGlas.WirkungsListe()->WirkungBonusfaehig(aDM, aSphVon, aCylVon, aSphBis, aCylBis);
}

LensPriceCellView* LensPricingOfGlas::GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDM,
                                                   int aPreisBezeichnungsID, int aLieferbereichsindex,
                                                   bool aNeuAnlegen)
{
    return fGlas.GlasPreisListe()->GetGlaspreis(aSph, aCyl, aDM, aPreisBezeichnungsID, aLieferbereichsindex,
                                                aNeuAnlegen);
}

double LensPricingOfGlas::GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                                            int aLieferbereichsindex, bool aNeuAnlegen)
{
    return fGlas.GlasPreisListe()->GetGlaspreisValue(aSph, aCyl, aDM, aPreisBezeichnungsID, aLieferbereichsindex,
                                                     aNeuAnlegen);
}

QString LensPricingOfGlas::LieferbereichsnameById(int aLieferbereichsindex) const
{
    const Tvyn6DataLieferbereichsbezeichnungsliste* ranges = fGlas.LieferbereichsListe();
    return ranges != nullptr ? ranges->LieferbereichsbezeichnungNameByID(aLieferbereichsindex) : QString();
}

bool LensPricingOfGlas::PreisgruppeExists(int aSph, int aCyl) const
{
    return fGlas.Preisgruppen()->PreisgruppeExists(aSph, aCyl);
}

QList<int> LensPricingOfGlas::SphToIntArray() const
{
    return fGlas.Preisgruppen()->SphToIntArray();
}

QList<int> LensPricingOfGlas::CylToIntArray() const
{
    return fGlas.Preisgruppen()->CylToIntArray();
}

Tvyn6DurchmesserArray LensPricingOfGlas::GlasdurchmesserAsArray() const
{
    return fGlas.WirkungsListe()->GlasdurchmesserAsArray();
}

void LensPricingOfGlas::ClearFixPreise(int aPreisBezeichnungsID)
{
    fGlas.GlasPreisListe()->ClearFixPreise(aPreisBezeichnungsID);
}

bool LensPricingOfGlas::GlasDeaktiviert() const
{
    return fGlas.GlasDeaktiviert;
}

void LensPricingOfGlas::SetGlasDeaktiviert(bool aValue)
{
    fGlas.GlasDeaktiviert = aValue;
}
