/*
 * Each base curve holds one curve value and a power-range list that is made only when first used.
 * Its XML reader stores BAKUW directly and hands a PORAL start tag over to the range list. The RM2
 * import tags are collected into a separately allocated block, fRare, which also carries the mark.
 * ReleaseEmptyRare frees that block once it holds neither waiting import values nor a set mark, so
 * most curves keep only an empty pointer. After loading, ReorgBasiskurven must run on the list: it
 * turns each curve's waiting import values into one power range and then merges curves of equal
 * value.
 */
#include "model/lenses/base_curves.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "model/core/record_views.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Tvyn6DataGlasBasiskurve::Tvyn6DataGlasBasiskurve(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                 bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

TvynXDataPowerRangeListe* Tvyn6DataGlasBasiskurve::PowerRanges() const
{
    // The list is made lazily even from a const call, hence the mutable member; the const_cast
    // only lets the curve be passed as the new list's parent.
    if (!fPowerRanges)
        fPowerRanges = std::make_unique<TvynXDataPowerRangeListe>(Rootvyn6Dataobject(),
                                                                  const_cast<Tvyn6DataGlasBasiskurve*>(this));
    return fPowerRanges.get();
}

void Tvyn6DataGlasBasiskurve::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlFloatElement(aStream, u"BAKUW"_s, fBasiskurve, false);
    // A curve whose range list was never made still writes a PORAL element, so the written shape
    // is the same either way.
    if (fPowerRanges) {
        fPowerRanges->SaveToXmlStream(aStream);
    } else {
        // An opening tag followed by a closing tag gives the empty element; no list is created
        // just for writing.
        const QString tag = u"PORAL"_s;
        WriteXmlTag(aStream, tag, false);
        WriteXmlTag(aStream, tag, true);
    }
}

// Every part reaches the base class first; only the parts not handled there are looked at below.
void Tvyn6DataGlasBasiskurve::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                          const QString& aElementPath, const QString& aElement,
                                          const QString& aValue, const QString& AttribName,
                                          const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only the start tag itself (no attribute part) switches parsing over: the parser is handed to
    // the range list, which PowerRanges() creates if needed, and the nested range elements are
    // read there.
    if (PartType == ptStartTag && AttribName.isEmpty() && vynxSameTag(aElement, "PORAL"_L1)) {
        PowerRanges()->SetXmlparser(Sender, this);
        return;
    }
    // From here on only parts that carry a value matter.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "BAKUW"_L1)) {
        fBasiskurve = StrToFloatAnySeparator(aValue);
        return;
    }
    // The RM2 import values.
    enum ImportTag { tDM, tSphV, tSphB, tCylV, tCylB, tCylWV, tCylWB, tKLDM, tKLDMA, tNone };
    // The names are in the same order as the enum, so the index the search stops at is the enum
    // value; tNone equals the number of names and means no match.
    static const char* const tags[] = {"DM", "SphV", "SphB", "cylV", "CylB", "cylWV", "CylWB", "BKLDM", "BKLDMA"};
    int tag = 0;
    // Linear search: for "cylWV" the loop stops at 5, which is tCylWV; an unknown element runs to
    // tNone.
    while (tag < tNone && !vynxSameTag(aElement, QLatin1StringView(tags[tag])))
        ++tag;
    if (tag == tNone)
        return;
    // The value is read before the block is touched: a diameter that does
    // not read raises and leaves the import as it was.
    switch (tag) {
    // DM and BKLDM both read a diameter; only the target field differs.
    case tDM:
    case tKLDM: {
        const Tvyn6Durchmesser dm = Tvyn6Durchmesser::CreateFromUniversalString(aValue);
        (tag == tDM ? ImportForWrite().DM : ImportForWrite().KleinsterDM) = dm;
        break;
    }
    case tSphV: ImportForWrite().sphVon = StrToFloatAnySeparator(aValue); break;
    case tSphB: ImportForWrite().sphBis = StrToFloatAnySeparator(aValue); break;
    case tCylV: ImportForWrite().CylVon = StrToFloatAnySeparator(aValue); break;
    case tCylB: ImportForWrite().CylBis = StrToFloatAnySeparator(aValue); break;
    case tCylWV: ImportForWrite().CylWirkVon = StrToIntOrZero(aValue); break;
    case tCylWB: ImportForWrite().CylWirkBis = StrToIntOrZero(aValue); break;
    // Only tKLDMA reaches this branch, because tNone returned above.
    default: ImportForWrite().AbstufungZumKleinstenDM = StrToIntOrZero(aValue); break;
    }
}

// The block is created on demand, so every import tag allocates it even when nothing else is set.
Tvyn6DataGlasBasiskurve::Rm2Import& Tvyn6DataGlasBasiskurve::ImportForWrite()
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    // When no import is waiting, values left over from an import that ReorgBasiskurve already used
    // are reset, so a new import starts from defaults and not from old numbers.
    if (!fRare->HasImport) {
        fRare->Import = Rm2Import();
        fRare->HasImport = true;
    }
    return fRare->Import;
}

void Tvyn6DataGlasBasiskurve::ReleaseEmptyRare()
{
    // The mark is kept here as well, so the block survives while either the import or the mark
    // needs it.
    if (fRare && !fRare->HasImport && !fRare->markiert)
        fRare.reset();
}

void Tvyn6DataGlasBasiskurve::SetMarkiert(bool aValue)
{
    // Clearing the mark on a curve that has no block allocates nothing.
    if (!fRare && !aValue)
        return;
    if (!fRare)
        fRare = std::make_unique<Rare>();
    fRare->markiert = aValue;
    // Setting the mark to false can leave the block empty; it is freed at once.
    ReleaseEmptyRare();
}

// The passed name is ignored; the prefix always uses the fixed text "Basiskurve".
QString Tvyn6DataGlasBasiskurve::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // The parent lens's code and long name are appended only when the curve sits in a curve list
    // whose parent is a lens record; otherwise the prefix stays as the base class made it.
    QString prefix = TCustomVynxObject::ProtokollPrefix(aKind, u"Basiskurve"_s);
    if (const LensRecordView* lens = ParentGlas())
        prefix += lens->GlasEdvCode1() + u" "_s + lens->GlasBezeichnungLang1();
    return prefix;
}

void Tvyn6DataGlasBasiskurve::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fBasiskurve = 0;
    // The range list itself is kept and only cleared, so pointers to it stay valid.
    if (fPowerRanges)
        fPowerRanges->ClearData(InitData);
    // The mark is not data: it stays.
    if (fRare) {
        // Waiting import values are dropped; the block is freed only if the mark is not set as
        // well.
        fRare->HasImport = false;
        ReleaseEmptyRare();
    }
}

QString Tvyn6DataGlasBasiskurve::BasiskurveStr(bool MitEinheit) const
{
    Q_UNUSED(MitEinheit);
    return FloatToDecimalText(2, false, false, fBasiskurve);
}

bool Tvyn6DataGlasBasiskurve::BasiskurveImWirkungsbereich(const Tvyn6Durchmesser& aDurchmesser, double aSph,
                                                          double aCyl) const
{
    // A curve without ranges holds nothing.
    return fPowerRanges && fPowerRanges->CanUseAsRm2RangeForBaseCurve()
           && fPowerRanges->InRangeRm2(aDurchmesser, aSph, aCyl);
}

// Unlike the three-argument overload, no check that the ranges can serve as RM2 ranges is made
// here.
bool Tvyn6DataGlasBasiskurve::BasiskurveImWirkungsbereich(const Tvyn6Durchmesser& aDurchmesser, double aSph,
                                                          double aCyl, double aAdd, double aprisma) const
{
    return fPowerRanges && fPowerRanges->InRange(aDurchmesser, aSph, aCyl, aAdd, aprisma);
}

void Tvyn6DataGlasBasiskurve::ReorgBasiskurve()
{
    // Without waiting import values nothing is added, so a curve read without RM2 tags is
    // untouched.
    if (!Rm2ImportVarVerwendet())
        return;
    const Rm2Import& import = fRare->Import;
    // PowerRanges() creates the list if needed; the new range is appended after any ranges already
    // read from PORAL.
    TvynXDataPowerRange* range = PowerRanges()->AddPowerRange();
    range->SetUseMaxMeridian(true);
    range->SetMaxMeridianFrom(import.sphVon);
    range->SetMaxMeridianTo(import.sphBis);
    range->SetUseCylinder(true);
    range->SetCylinderFrom(import.CylVon);
    range->SetCylinderTo(import.CylBis);
    range->SetUseCylinderPart(true);
    range->SetCylinderPartFrom(import.CylWirkVon);
    range->SetCylinderPartTo(import.CylWirkBis);
    range->SetUseDiameter(true);
    range->SetDiameter(import.DM);
    // A smallest diameter is transferred only when its first part is positive; the value is
    // narrowed to quint8 for the range.
    if (import.KleinsterDM.Dm1() > 0) {
        range->SetUseMinDiameter(true);
        range->SetMinDiameter(static_cast<quint8>(import.KleinsterDM.Dm1()));
    }
    // Used once: a second call adds nothing.
    fRare->HasImport = false;
    // Clearing HasImport before the release lets the block go unless the mark still holds it.
    ReleaseEmptyRare();
}

// The lens is found through two parent steps; a null at either step gives null.
const LensRecordView* Tvyn6DataGlasBasiskurve::ParentGlas() const
{
    const Tvyn6DataGlasBasiskurvenListe* list = ParentBasiskurvenListe();
    return list != nullptr ? list->ParentGlas() : nullptr;
}

Tvyn6DataGlasBasiskurvenListe* Tvyn6DataGlasBasiskurve::ParentBasiskurvenListe() const
{
    // The dynamic_cast yields null when the parent is some other kind of node.
    return dynamic_cast<Tvyn6DataGlasBasiskurvenListe*>(Parent());
}

// ---------------------------------------------------------------------------

Tvyn6DataGlasBasiskurvenListe::Tvyn6DataGlasBasiskurvenListe(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                             ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataGlasBasiskurve>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataGlasBasiskurvenListe::AddItem()
{
    // An object id is requested only when the list belongs to a root data object.
    return AppendItem(
        vynxCreate<Tvyn6DataGlasBasiskurve>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

const LensRecordView* Tvyn6DataGlasBasiskurvenListe::ParentGlas() const
{
    return dynamic_cast<const LensRecordView*>(Parent());
}

bool Tvyn6DataGlasBasiskurvenListe::BasiskurveImWirkungsbereich(double aBasiskurve,
                                                                const Tvyn6Durchmesser& aDurchmesser,
                                                                double aSph, double aCyl) const
{
    // An empty list accepts only base curve 0 (the doubZero test), whatever the refraction is.
    if (Count() == 0)
        return doubZero(aBasiskurve);
    // The value and the refraction must match on the same curve; curves that share a value are
    // tried one after another.
    for (int i = 0; i < Count(); ++i)
        if (doubZero(Items(i)->Basiskurve() - aBasiskurve)
            && Items(i)->BasiskurveImWirkungsbereich(aDurchmesser, aSph, aCyl))
            return true;
    return false;
}

void Tvyn6DataGlasBasiskurvenListe::BasiskurvenToStrings(TStringList& aStrings,
                                                         const Tvyn6Durchmesser& aDurchmesser, double aSph,
                                                         double aCyl, bool aAddEmptyRow, bool aSorted) const
{
    // The guard spans both the clear and the adds, so updates to the target list are batched.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // One entry per matching curve; two curves of equal value give two equal texts unless
    // ReorgBasiskurven has merged them.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->BasiskurveImWirkungsbereich(aDurchmesser, aSph, aCyl))
            aStrings.Add(Items(i)->BasiskurveStr(false));
    // Sorting happens before the empty row is ensured.
    if (aSorted)
        aStrings.Sort();
    if (aAddEmptyRow)
        EnsureEmptyFirstString(aStrings);
}

void Tvyn6DataGlasBasiskurvenListe::ReorgBasiskurven()
{
    // Import values are turned into ranges first, so the merge below also carries the ranges made
    // from them.
    for (int i = 0; i < Count(); ++i)
        Items(i)->ReorgBasiskurve();
    Tvyn6DataGlasBasiskurveSimpleList kept;
    // Walking backwards makes the last curve of each value the keeper, and deleting index i does
    // not shift the lower indices still to be visited. For values [5, 6, 5]: i=2 keeps 5, i=1
    // keeps 6, and at i=0 item 2 is found as keeper, takes item 0's ranges, and item 0 is deleted.
    for (int i = Count() - 1; i >= 0; --i) {
        Tvyn6DataGlasBasiskurve* curve = Items(i);
        if (Tvyn6DataGlasBasiskurve* keeper = kept.BasiskurveObjectByBasisKurve(curve->Basiskurve())) {
            // The ranges are handed over through CopyFrom before Delete removes the curve that
            // owned them.
            keeper->PowerRanges()->CopyFrom(*curve->PowerRanges());
            Delete(i);
        } else {
            kept.append(curve);
        }
    }
}

Tvyn6DataGlasBasiskurve* Tvyn6DataGlasBasiskurveSimpleList::BasiskurveObjectByBasisKurve(double aBasiskurve) const
{
    for (Tvyn6DataGlasBasiskurve* curve : *this) {
        const double value = curve->Basiskurve();
        // The tolerance is relative with a floor of 1e-12. For 8 and 8.000000000001 it is 8e-12,
        // and the difference of about 1e-12 passes; near 0 the floor 1e-12 applies.
        const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(value), std::fabs(aBasiskurve)));
        if (std::fabs(value - aBasiskurve) <= tolerance)
            return curve;
    }
    return nullptr;
}

void Tvyn6DataGlasBasiskurve::SetRm2Import(const Tvyn6Durchmesser& aDM, double aSphVon, double aSphBis,
                                           double aCylVon, double aCylBis, int aCylWirkVon, int aCylWirkBis,
                                           const Tvyn6Durchmesser& aKleinsterDM, int aAbstufungZumKleinstenDM)
{
    // Going through ImportForWrite sets HasImport and overwrites a waiting import field by field;
    // no range exists until ReorgBasiskurve runs.
    Rm2Import& import = ImportForWrite();
    import.DM = aDM;
    import.sphVon = aSphVon;
    import.sphBis = aSphBis;
    import.CylVon = aCylVon;
    import.CylBis = aCylBis;
    import.CylWirkVon = aCylWirkVon;
    import.CylWirkBis = aCylWirkBis;
    import.KleinsterDM = aKleinsterDM;
    import.AbstufungZumKleinstenDM = aAbstufungZumKleinstenDM;
}
