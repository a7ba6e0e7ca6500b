#include "model/prices/lens_prices.h"

#include "catalogue_rules/tj9/lens_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/price_designations.h"
#include "model/prices/price_groups.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_calc.h"
#include "pricing/local_formulas.h"

#include <algorithm>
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
    WriteXmlIntElement(aStream, u"GSph"_s, fSphGruppe, false);
    WriteXmlIntElement(aStream, u"GCyl"_s, fCylGruppe, false);
    WriteXmlElement(aStream, u"GDM"_s, Durchmesser().AsString(), true, false);
    WriteXmlIntElement(aStream, u"LBI"_s, FLieferbereichsindex, true);
    WriteXmlIntElement(aStream, u"PBID"_s, fPreisBezeichnungsID, true);
    WriteXmlFloatElement(aStream, u"PR"_s, fPreis, false);
    WriteXmlIntElement(aStream, u"PQ"_s, vyn6PreisquelleTypIndexFromTyp(FPreisquelle), false);
    fLokaleFormel.SaveToXmlStream(aStream);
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

size_t LensPriceKey::Hash() const
{
    // Both words mixed by multiplication; the high bits carry the mix.
    quint64 h = Cell * 0x9E3779B97F4A7C15ULL;
    h ^= (quint64(quint32(PreisBezeichnungsID)) << 32 | quint32(Lieferbereichsindex)) * 0xC2B2AE3D27D4EB4FULL;
    return size_t(h ^ (h >> 29));
}

// ---------------------------------------------------------------------------
// Tvyn6DataGlasPreisListe

Tvyn6DataGlasPreisListe::Tvyn6DataGlasPreisListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataGlasPreis>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataGlasPreisListe::AddItem()
{
    KeysChanged();
    return AppendItem(vynxCreate<Tvyn6DataGlasPreis>(Rootvyn6Dataobject(), this, true));
}

void Tvyn6DataGlasPreisListe::xmlWriteItems(QIODevice& aStream) const
{
    for (int i = 0; i < Count(); ++i)
        if (DiameterExists(*Items(i)))
            Items(i)->SaveToXmlStream(aStream);
}

void Tvyn6DataGlasPreisListe::ClearData(bool InitData)
{
    TVynxObjectListOf<Tvyn6DataGlasPreis>::ClearData(InitData);
    KeysChanged();
}

int Tvyn6DataGlasPreisListe::Remove(TCustomVynxObject* aObject)
{
    KeysChanged();
    return TVynxObjectListOf<Tvyn6DataGlasPreis>::Remove(aObject);
}

Tvyn6DataGlas* Tvyn6DataGlasPreisListe::ParentGlas() const
{
    return dynamic_cast<Tvyn6DataGlas*>(Parent());
}

bool Tvyn6DataGlasPreisListe::DiameterExists(const Tvyn6DataGlasPreis& aRow) const
{
    const Tvyn6DataGlas* lens = ParentGlas();
    return lens != nullptr && lens->LensRangeProcs()->GlasdurchmesserVorhanden(aRow.Durchmesser());
}

void Tvyn6DataGlasPreisListe::ClearFixPreise(int aPreisbezeichnungsId)
{
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataGlasPreis* row = Items(i);
        if (row->PreisBezeichnungsID() == aPreisbezeichnungsId && row->Preisquelle() == pqtLokalerPreis)
            row->SetPreisquelle(pqtGlobaleFormel);
    }
}

void Tvyn6DataGlasPreisListe::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->PreisBezeichnungsID() == aPreisbezeichnungsId)
            Delete(i);
    KeysChanged();
}

void Tvyn6DataGlasPreisListe::DeleteInvalidPreise()
{
    CheckArgumentNotNil(ParentGlas(), u"Tvyn6DataGlasPreisListe.DeleteInvalidPreise"_s, u"ParentGlas"_s);
    for (int i = Count() - 1; i >= 0; --i)
        if (!DiameterExists(*Items(i)))
            Delete(i);
    KeysChanged();
}

void Tvyn6DataGlasPreisListe::CopyPreise(const Tvyn6Durchmesser& aFromDiameter, const Tvyn6Durchmesser& aToDiameter,
                                         bool aOverrideIfExists)
{
    if (aFromDiameter.SameAs(aToDiameter))
        return;
    QList<Tvyn6DataGlasPreis*> sources;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Durchmesser().SameAs(aFromDiameter))
            sources.append(Items(i));
    for (Tvyn6DataGlasPreis* source : sources) {
        Tvyn6DataGlasPreis* target = GetGlaspreis(source->SphGruppe(), source->CylGruppe(), aToDiameter,
                                                  source->PreisBezeichnungsID(), source->Lieferbereichsindex(), false);
        if (target != nullptr && !aOverrideIfExists)
            continue;
        if (target == nullptr)
            target = AddGlaspreis();
        target->Assign(*source);
        target->SetDurchmesser(aToDiameter);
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
    fIndex.assign(size, -1);
    // Later rows replace earlier ones: the last row of a key wins.
    for (int i = 0; i < Count(); ++i)
        IndexInsert(LensPriceKey::Of(*Items(i)), i);
    fIndexValid = true;
    fIndexCount = Count();
}

void Tvyn6DataGlasPreisListe::IndexInsert(const LensPriceKey& aKey, int aRow) const
{
    const size_t mask = fIndex.size() - 1;
    for (size_t slot = aKey.Hash() & mask;; slot = (slot + 1) & mask) {
        qint32& entry = fIndex[slot];
        if (entry < 0 || LensPriceKey::Of(*Items(entry)) == aKey) {
            entry = aRow;
            return;
        }
    }
}

int Tvyn6DataGlasPreisListe::IndexOfKey(const LensPriceKey& aKey) const
{
    if (!fIndexValid || fIndexCount != Count())
        BuildIndex();
    const size_t mask = fIndex.size() - 1;
    for (size_t slot = aKey.Hash() & mask;; slot = (slot + 1) & mask) {
        const qint32 entry = fIndex[slot];
        if (entry < 0)
            return -1;
        if (LensPriceKey::Of(*Items(entry)) == aKey)
            return entry;
    }
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                                          int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                          bool NeuAnlegen)
{
    LensPriceKey key;
    if (!LensPriceKey::Of(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, key))
        return nullptr;  // groups no row can hold: the lens flags none of them either
    const int index = IndexOfKey(key);
    if (index >= 0)
        return Items(index);
    if (!NeuAnlegen)
        return nullptr;
    const Tvyn6DataGlas* lens = ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (lens == nullptr || root == nullptr || !lens->Preisgruppen()->GetSph(aSph)
        || !lens->Preisgruppen()->GetCyl(aCyl)
        || root->LieferbereichsListe()->LieferbereichsbezeichnungObjectByID(aLieferbereichsindex) == nullptr
        || root->Preisbezeichnungsliste()->PreisbezeichnungObjectById(aPreisbezeichnungsId) == nullptr)
        return nullptr;
    Tvyn6DataGlasPreis* row = AddGlaspreis();
    row->SetKeys(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
    // The index was valid for the rows before: the new row, the last one,
    // is its key's row now.
    if (2 * size_t(Count()) + 2 > fIndex.size()) {
        BuildIndex();
    } else {
        IndexInsert(key, Count() - 1);
        fIndexValid = true;
        fIndexCount = Count();
    }
    return row;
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
    Tvyn6DataGlasPreis* row = GetGlaspreis(aSph, aCyl, dm, aPreisbezeichnungsId, aLieferbereichsindex, NeuAnlegen);
    return row != nullptr ? row->GetPreis() : 0;
}

Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::GetGlaspreisObjectByRefra(double aSph, double aCyl, double aAdd,
                                                                       const Tvyn6Durchmesser& aDurchmesser,
                                                                       int aPreisbezeichnungsId,
                                                                       int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr || !lens->WirkungsListe()->GlasdurchmesserLieferbar(aDurchmesser, aSph, aCyl, aAdd, 0))
        return nullptr;
    int sph = -1;
    int cyl = -1;
    if (!lens->Preisgruppen()->PricegroupFromFromRefraValue(aSph, aCyl, sph, cyl))
        return nullptr;
    return GetGlaspreis(sph, cyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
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

double Tvyn6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aprisma,
                                                    const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                                                    int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (lens == nullptr || root == nullptr)
        return 0;
    const Tvyn6DataGlasWirkungsListe& ranges = *lens->WirkungsListe();
    Tvyn6Durchmesser dm = aDurchmesser;
    if (ranges.IsKleinererDurchmesser(dm))
        dm = ranges.HauptDurchmesserFromKleinerenDurchmesser(dm);
    Tvyn6DataGlasPreis* row = nullptr;
    if (dm.Dm1() != 0)
        row = GetGlaspreisObjectByRefra(aSph, aCyl, aAdd, dm, aPreisbezeichnungsId, aLieferbereichsindex);

    // A cylinder beyond the tabulated groups: the price at the limit plus
    // the cylinder surcharge of its band.
    double zuschlag = 0;
    if (row == nullptr && dm.Dm1() != 0 && ranges.GlasdurchmesserLieferbar(dm, aSph, aCyl, aAdd, 0)) {
        const Tvyn6DataPrismenCylinder& pc = *root->PrismenCylinder();
        const double limit = aCyl >= 0 ? pc.ZB : -pc.ZB;
        row = GetGlaspreisObjectByRefra(aSph, limit, aAdd, dm, aPreisbezeichnungsId, aLieferbereichsindex);
        const double c = std::fabs(aCyl);
        const QString band = c < pc.ZG1 ? u"Z1"_s : (c >= pc.ZG2 ? u"Z3"_s : u"Z2"_s);
        zuschlag = Zuschlag(band, bstEgal, aPreisbezeichnungsId);
    }
    if (row == nullptr)
        return 0;
    double result = row->GetPreis() + zuschlag;
    if (doubZero(aprisma) || lens->PrismaInkl)
        return result;
    const QString code = root->PrismenCylinder()->GruppenEdvFromPrismenwert(aprisma);
    if (!code.isEmpty())
        result += Zuschlag(code, vyn6BeschichtungSphTorFromCylinder(aCyl), aPreisbezeichnungsId);
    return result;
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
