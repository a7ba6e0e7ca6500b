/*
 * Holds one lens geometry record and reads and writes it as short XML tags. Plain double fields
 * are read through a table of member pointers. Rarely set values and KleinsteDezentration go into
 * an optional Rare block that is allocated only when a nonzero value is stored, and ClearData
 * drops it again. The text accessors reach the parent lens through the parent geometry list and
 * return an empty string unless the lens's focal kind fits the value. The list type adds items,
 * looks items up by diameter and collects progression lengths.
 */
#include "model/lenses/lens_geometries.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/record_views.h"

#include <bit>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Bifocal and trifocal lenses show the near-part measures (width, height, dividing edge, radii,
// near-part type).
const Tvyn6EinmehrstaerkenSet kBifoTrifo{emBifo, emTrifo};
// Progressive and office lenses show the near reference point, centring-cross and
// viewing-direction values.
const Tvyn6EinmehrstaerkenSet kGleitsichtOffice{emGleitsicht, emOffice};
// All four multifocal kinds show the far reference point distances.
const Tvyn6EinmehrstaerkenSet kMultifocal{emBifo, emTrifo, emGleitsicht, emOffice};

// Two decimals; the unit text is added only when aMitEinheit is set, whereas Dioptres always adds
// its unit.
QString Millimetres(double aValue, bool aMitEinheit)
{
    return FloatToDecimalText(2, false, false, aValue) + vyn6EinheitText(aMitEinheit, 1);
}

QString Dioptres(double aValue)
{
    return FloatToDecimalText(2, true, false, aValue) + vyn6EinheitText(true, 2);
}

} // namespace

Tvyn6DataGlasGeometrie::Tvyn6DataGlasGeometrie(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                               bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

// Writes the base fields first, then one element per value. The reader matches by tag, so the
// order here is free. Enums are stored as their index. Rare values go through their getters, so
// they are written whether or not the Rare block exists.
void Tvyn6DataGlasGeometrie::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    auto number = [&aStream](const QString& aTag, double aValue) {
        WriteXmlFloatElement(aStream, aTag, aValue, false);
    };
    WriteXmlIntElement(aStream, u"DME"_s, vyn6GeoDurchmesserIndexFromTyp(DurchmesserEigenschaft), false);
    WriteXmlElement(aStream, u"Dm"_s, DM.AsString(), true, false);
    // Written only when set. When WK is absent, xmlScanline leaves WirkungKomplett as it was, for
    // example false after ClearData.
    if (WirkungKomplett)
        WriteXmlElement(aStream, u"WK"_s, u"1"_s, true, false);
    number(u"WSV"_s, WirkungSHvon);
    number(u"WSB"_s, WirkungSHBis);
    number(u"DM1H"_s, DmVerikaleHalbachse);
    number(u"DM2H"_s, DmHorizontaleHalbachse);
    number(u"VAFB"_s, VertAbstFernbezugspunkt);
    number(u"HAFB"_s, HoriAbstFernbezugspunkt());
    WriteXmlIntElement(aStream, u"NTT"_s, vyn6NahteiltypIndexFromTyp(Nahteiltyp), false);
    number(u"VAT"_s, VertAbstTrennkante());
    number(u"HAT"_s, HoriAbstTrennkante());
    number(u"VAMN"_s, VertAbstMittelpunktNahteil());
    number(u"URN"_s, UntererRadiusNahteil());
    number(u"ORN"_s, ObererRadiusNahteil());
    number(u"BN"_s, BreiteNahteil());
    number(u"HN"_s, HoeheNahteil());
    number(u"HZ"_s, HoeheZwischenteil());
    number(u"VAZK"_s, VertAbstZentrierKreuzFerne);
    WriteXmlIntElement(aStream, u"BLR"_s, vyn6BlickrichtungIndexFromTyp(Blickrichtung), false);
    number(u"MVANB"_s, MinVertAbstNahbezugspunkt);
    number(u"VANB"_s, MaxVertAbstNahbezugspunkt);
    number(u"MHANP"_s, MinHoriAbstNahbezugspunkt);
    number(u"HANP"_s, MaxHoriAbstNahbezugspunkt);
    WriteXmlIntElement(aStream, u"KLDE"_s, KleinsteDezentration(), false);
    number(u"MHAFB"_s, MinHoriAbstFernbezugspunkt());
    number(u"MVAZK"_s, MinVertAbstZentrierKreuzFerne);
}

// Called once per parsed part; only value parts are handled after the base class. The first tag
// that matches is applied and the method returns, so a tag must appear in exactly one of the three
// groups below.
void Tvyn6DataGlasGeometrie::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                         const QString& aElementPath, const QString& aElement,
                                         const QString& aValue, const QString& AttribName,
                                         const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    // Pairs a tag with a pointer to a double member, so that one loop assigns every plain numeric
    // field.
    struct Number {
        const char* Tag;
        double Tvyn6DataGlasGeometrie::*Field;
    };
    // These eleven fields must match the eleven doubles zeroed in ClearData and the number() calls
    // in xmlWriteFields; a new plain field needs an entry in all three places.
    static const Number numbers[] = {
        {"WSV", &Tvyn6DataGlasGeometrie::WirkungSHvon},
        {"WSB", &Tvyn6DataGlasGeometrie::WirkungSHBis},
        {"DM1H", &Tvyn6DataGlasGeometrie::DmVerikaleHalbachse},
        {"DM2H", &Tvyn6DataGlasGeometrie::DmHorizontaleHalbachse},
        {"VAFB", &Tvyn6DataGlasGeometrie::VertAbstFernbezugspunkt},
        {"VAZK", &Tvyn6DataGlasGeometrie::VertAbstZentrierKreuzFerne},
        {"MVANB", &Tvyn6DataGlasGeometrie::MinVertAbstNahbezugspunkt},
        {"VANB", &Tvyn6DataGlasGeometrie::MaxVertAbstNahbezugspunkt},
        {"MHANP", &Tvyn6DataGlasGeometrie::MinHoriAbstNahbezugspunkt},
        {"HANP", &Tvyn6DataGlasGeometrie::MaxHoriAbstNahbezugspunkt},
        {"MVAZK", &Tvyn6DataGlasGeometrie::MinVertAbstZentrierKreuzFerne},
    };
    for (const Number& number : numbers) {
        if (vynxSameTag(aElement, QLatin1StringView(number.Tag))) {
            this->*number.Field = StrToFloatAnySeparator(aValue);
            return;
        }
    }
    // Tags whose values live in the Rare block; they are stored by index rather than by member
    // pointer.
    struct RareNumber {
        const char* Tag;
        RareIndex Index;
    };
    static const RareNumber rareNumbers[] = {
        {"HAFB", rvHoriAbstFernbezugspunkt},
        {"VAT", rvVertAbstTrennkante},
        {"HAT", rvHoriAbstTrennkante},
        {"VAMN", rvVertAbstMittelpunktNahteil},
        {"URN", rvUntererRadiusNahteil},
        {"ORN", rvObererRadiusNahteil},
        {"BN", rvBreiteNahteil},
        {"HN", rvHoeheNahteil},
        {"HZ", rvHoeheZwischenteil},
        {"MHAFB", rvMinHoriAbstFernbezugspunkt},
    };
    for (const RareNumber& number : rareNumbers) {
        if (vynxSameTag(aElement, QLatin1StringView(number.Tag))) {
            // Going through SetRareValue means that reading a "0" on a fresh object allocates no
            // block.
            SetRareValue(number.Index, StrToFloatAnySeparator(aValue));
            return;
        }
    }
    // StrToIntOrZero turns text that is not a number into 0, which maps to the index-0 enum value.
    if (vynxSameTag(aElement, "DME"_L1)) {
        DurchmesserEigenschaft = vyn6GeoDurchmesserTypFromIndex(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "Dm"_L1)) {
        // Out-of-range values brought into range; a text that is no
        // diameter leaves it empty.
        try {
            DM = Tvyn6Durchmesser::CreateAndEnsureDmRange(aValue);
        } catch (const Exception&) {
            DM.Clear();
        }
    } else if (vynxSameTag(aElement, "WK"_L1)) {
        WirkungKomplett = StrToBooleanExt(aValue);
    } else if (vynxSameTag(aElement, "NTT"_L1)) {
        Nahteiltyp = vyn6NahteiltypTypFromIndex(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "BLR"_L1)) {
        Blickrichtung = vyn6BlickrichtungTypFromIndex(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "KLDE"_L1)) {
        SetKleinsteDezentration(StrToIntOrZero(aValue));
    }
}

// Creates the block on the first write and returns it. Use it only for writing, since calling it
// allocates even when the value is zero.
Tvyn6DataGlasGeometrie::Rare& Tvyn6DataGlasGeometrie::RareForWrite()
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    return *fRare;
}

// Once the block exists, every write is stored, zeros included, so a rare value can be set back to
// 0. On a fresh object, 0.0 is skipped, but -0.0 (sign bit set) allocates the block.
void Tvyn6DataGlasGeometrie::SetRareValue(RareIndex aIndex, double aValue)
{
    // A +0 needs no block; -0 and NaN keep their bits.
    if (fRare || std::bit_cast<quint64>(aValue) != 0)
        RareForWrite().Values[aIndex] = aValue;
}

// Same rule for the integer: on an object without a block, 0 allocates nothing; any other value,
// or any value once the block exists, is stored.
void Tvyn6DataGlasGeometrie::SetKleinsteDezentration(int aValue)
{
    if (fRare || aValue != 0)
        RareForWrite().KleinsteDezentration = aValue;
}

// aName is ignored; the base prefix gets the geometry language text instead. When the geometry has
// a parent lens, that lens's code 1, a space and its long designation 1 are appended.
QString Tvyn6DataGlasGeometrie::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    QString prefix = TCustomVynxObject::ProtokollPrefix(
        aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Glasgeometrie));
    if (const LensRecordView* lens = ParentGlas())
        prefix += lens->GlasEdvCode1() + u" "_s + lens->GlasBezeichnungLang1();
    return prefix;
}

// Calls the base first, then resets the fields this class adds. Resetting fRare drops all rare
// values and KleinsteDezentration at once. Blickrichtung is reset to brHauptblickrichtung, while
// the other enums are reset to index 0.
void Tvyn6DataGlasGeometrie::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    for (double* value : {&WirkungSHvon, &WirkungSHBis, &MaxVertAbstNahbezugspunkt, &VertAbstFernbezugspunkt,
                          &VertAbstZentrierKreuzFerne, &MinVertAbstNahbezugspunkt, &MinHoriAbstNahbezugspunkt,
                          &DmVerikaleHalbachse, &DmHorizontaleHalbachse, &MaxHoriAbstNahbezugspunkt,
                          &MinVertAbstZentrierKreuzFerne})
        *value = 0;
    fRare.reset();
    Nahteiltyp = vyn6NahteiltypTypFromIndex(0);
    DM.Clear();
    WirkungKomplett = false;
    DurchmesserEigenschaft = vyn6GeoDurchmesserTypFromIndex(0);
    Blickrichtung = brHauptblickrichtung;
}

// Checks only geometries with a stated diameter. The parent check is needed because
// CheckDurchmesserExistsInLensRange calls CheckArgumentNotNil on the lens even when raising is
// off.
void Tvyn6DataGlasGeometrie::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    TCustomVynxObject::FillErrorInfoToStrings(aErrorInfo);
    if (DurchmesserEigenschaft != gdAngegebenerDurchmesser || ParentGlas() == nullptr)
        return;
    if (!CheckDurchmesserExistsInLensRange(false))
        aErrorInfo.Add(u"Geo-Durchmesser "_s + DM.AsString() + u" nicht in den Glaswirkungen vorhanden"_s);
}

// Walks geometry, then list, then lens; the result is null when the geometry is not in a geometry
// list or that list's parent is not a LensRecordView.
const LensRecordView* Tvyn6DataGlasGeometrie::ParentGlas() const
{
    const Tvyn6DataGlasGeometrieListe* list = ParentGlasgeometrieListe();
    return list != nullptr ? dynamic_cast<const LensRecordView*>(list->Parent()) : nullptr;
}

Tvyn6DataGlasGeometrieListe* Tvyn6DataGlasGeometrie::ParentGlasgeometrieListe() const
{
    return dynamic_cast<Tvyn6DataGlasGeometrieListe*>(Parent());
}

// Geometries without a stated diameter always pass. Otherwise a parent lens is required, and the
// result is whether the lens's effect range holds DM as a main diameter. An error is raised for a
// missing diameter only when aRaiseOnError is set.
bool Tvyn6DataGlasGeometrie::CheckDurchmesserExistsInLensRange(bool aRaiseOnError) const
{
    if (DurchmesserEigenschaft != gdAngegebenerDurchmesser)
        return true;
    const LensRecordView* lens = ParentGlas();
    const QString routine = u"Tvyn6DataGlasGeometrie.CheckDurchmesserExistsInLensRange"_s;
    CheckArgumentNotNil(lens, routine, u"ParentGlas"_s);
    const bool exists = lens->HasEffectRangeMainDiameter(DM);
    if (!exists && aRaiseOnError)
        RaiseKvException(routine, u"Glasdurchmesser der Geometrie nicht in der Wirkungsliste vorhanden"_s);
    return exists;
}

// False for a geometry without a parent lens, so every focal-kind-restricted text is empty for
// such a geometry.
bool Tvyn6DataGlasGeometrie::ShownFor(const Tvyn6EinmehrstaerkenSet& aKinds) const
{
    const LensRecordView* lens = ParentGlas();
    return lens != nullptr && aKinds.Contains(lens->GlasEinmehrstaerken());
}

// A value that is not shown gives an empty string, not "0".
QString Tvyn6DataGlasGeometrie::LengthFor(const Tvyn6EinmehrstaerkenSet& aKinds, double aValue,
                                          bool aMitEinheit) const
{
    return ShownFor(aKinds) ? Millimetres(aValue, aMitEinheit) : QString();
}

QString Tvyn6DataGlasGeometrie::BreiteNahteilStr(bool aMitEinheit) const
{
    return LengthFor(kBifoTrifo, BreiteNahteil(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::HoeheNahteilStr(bool aMitEinheit) const
{
    return LengthFor(kBifoTrifo, HoeheNahteil(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::HoeheZwischenteilStr(bool aMitEinheit) const
{
    return LengthFor(kBifoTrifo, HoeheZwischenteil(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::HoriAbstTrennkanteStr(bool aMitEinheit) const
{
    return LengthFor(kBifoTrifo, HoriAbstTrennkante(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::VertAbstTrennkanteStr(bool aMitEinheit) const
{
    return LengthFor(kBifoTrifo, VertAbstTrennkante(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::VertAbstMittelpunktNahteilStr(bool aMitEinheit) const
{
    return LengthFor(kBifoTrifo, VertAbstMittelpunktNahteil(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::ObererRadiusNahteilStr(bool aMitEinheit) const
{
    return LengthFor(kBifoTrifo, ObererRadiusNahteil(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::UntererRadiusNahteilStr(bool aMitEinheit) const
{
    return LengthFor(kBifoTrifo, UntererRadiusNahteil(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::NahteiltypStr() const
{
    return ShownFor(kBifoTrifo) ? vyn6NahteiltypNameFromTyp(Nahteiltyp) : QString();
}

QString Tvyn6DataGlasGeometrie::MinHoriAbstNahbezugspunktStr(bool aMitEinheit) const
{
    return LengthFor(kGleitsichtOffice, MinHoriAbstNahbezugspunkt, aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::MaxHoriAbstNahbezugspunktStr(bool aMitEinheit) const
{
    return LengthFor(kGleitsichtOffice, MaxHoriAbstNahbezugspunkt, aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::MinVertAbstNahbezugspunktStr(bool aMitEinheit) const
{
    return LengthFor(kGleitsichtOffice, MinVertAbstNahbezugspunkt, aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::MaxVertAbstNahbezugspunktStr(bool aMitEinheit) const
{
    return LengthFor(kGleitsichtOffice, MaxVertAbstNahbezugspunkt, aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::VertAbstZentrierKreuzFerneStr(bool aMitEinheit) const
{
    return LengthFor(kGleitsichtOffice, VertAbstZentrierKreuzFerne, aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::MinVertAbstZentrierKreuzFerneStr(bool aMitEinheit) const
{
    return LengthFor(kGleitsichtOffice, MinVertAbstZentrierKreuzFerne, aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::MinHoriAbstFernbezugspunktStr(bool aMitEinheit) const
{
    return LengthFor(kGleitsichtOffice, MinHoriAbstFernbezugspunkt(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::BlickrichtungStr() const
{
    return ShownFor(kGleitsichtOffice) ? vyn6BlickrichtungNameFromTyp(Blickrichtung) : QString();
}

QString Tvyn6DataGlasGeometrie::HoriAbstFernbezugspunktStr(bool aMitEinheit) const
{
    return LengthFor(kMultifocal, HoriAbstFernbezugspunkt(), aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::VertAbstFernbezugspunktStr(bool aMitEinheit) const
{
    return LengthFor(kMultifocal, VertAbstFernbezugspunkt, aMitEinheit);
}

// Shown only when the first diameter is nonzero, whatever the focal kind; the same test applies to
// the horizontal half axis.
QString Tvyn6DataGlasGeometrie::DmVerikaleHalbachseStr(bool aMitEinheit) const
{
    return DM.Dm1() == 0 ? QString() : Millimetres(DmVerikaleHalbachse, aMitEinheit);
}

QString Tvyn6DataGlasGeometrie::DmHorizontaleHalbachseStr(bool aMitEinheit) const
{
    return DM.Dm1() == 0 ? QString() : Millimetres(DmHorizontaleHalbachse, aMitEinheit);
}

// Diameter kinds other than a stated diameter are shown by their name; only a stated diameter
// shows the DM text.
QString Tvyn6DataGlasGeometrie::DMStr() const
{
    if (DurchmesserEigenschaft != gdAngegebenerDurchmesser)
        return vyn6GeoDurchmesserNameFromTyp(DurchmesserEigenschaft);
    return DM.AsString();
}

// Empty when the geometry covers the complete effect range, since the from and to values then do
// not apply.
QString Tvyn6DataGlasGeometrie::WirkungSHvonStr() const
{
    return WirkungKomplett ? QString() : Dioptres(WirkungSHvon);
}

QString Tvyn6DataGlasGeometrie::WirkungSHBisStr() const
{
    return WirkungKomplett ? QString() : Dioptres(WirkungSHBis);
}

// For example, 2 and 4 dioptres give the two dioptre texts joined by " / ", while a complete range
// gives the all-ranges language text.
QString Tvyn6DataGlasGeometrie::WirkungSHvonbisStr() const
{
    if (WirkungKomplett)
        return LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_AlleWirkungsbereiche);
    return WirkungSHvonStr() + u" / "_s + WirkungSHBisStr();
}

QString Tvyn6DataGlasGeometrie::KleinsteDezentrationStr() const
{
    return vyn6KleinsteDezentrationAsText(KleinsteDezentration());
}

// ---------------------------------------------------------------------------

Tvyn6DataGlasGeometrieListe::Tvyn6DataGlasGeometrieListe(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                         ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataGlasGeometrie>(aRootvyn6Dataobject, aParent)
{
}

// The new geometry is parented to this list; it gets an object id only when there is a root data
// object.
TCustomVynxObject* Tvyn6DataGlasGeometrieListe::AddItem()
{
    return AppendItem(
        vynxCreate<Tvyn6DataGlasGeometrie>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

// Searches from the last item to the first, so among equal diameters the most recently added one
// wins. Dm1 and Dm2 must match exactly; elliptischegal set ignores the ellipticity flag. Returns
// null when nothing matches.
Tvyn6DataGlasGeometrie* Tvyn6DataGlasGeometrieListe::GlasGeometrieObjectByDurchmesser(const Tvyn6Durchmesser& aDM,
                                                                                      bool elliptischegal) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        const Tvyn6Durchmesser& dm = Items(i)->DM;
        if (dm.Dm1() == aDM.Dm1() && dm.Dm2() == aDM.Dm2()
            && (elliptischegal || dm.Elliptisch() == aDM.Elliptisch()))
            return Items(i);
    }
    return nullptr;
}

void Tvyn6DataGlasGeometrieListe::ProgressionslaengeToStrings(TStringList& aStrings, const Tvyn6Durchmesser& aDM,
                                                              bool aZehntelMMSchritte) const
{
    TStringList lengths(true, dupIgnore);
    const double step = aZehntelMMSchritte ? 0.1 : 1.0;
    const int decimals = aZehntelMMSchritte ? 1 : 0;
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlasGeometrie* geometry = Items(i);
        // A geometry with an empty diameter applies to every diameter.
        if (!geometry->DM.SameAs(aDM) && !geometry->DM.IsEmpty())
            continue;
        // A zero minimum means only the maximum is known. For example, min 0 and max 18 in whole
        // millimetres yields just "18".
        const double from = doubZero(geometry->MinVertAbstNahbezugspunkt) ? geometry->MaxVertAbstNahbezugspunkt
                                                                          : geometry->MinVertAbstNahbezugspunkt;
        const double to = geometry->MaxVertAbstNahbezugspunkt;
        // Skips a geometry when either bound is 0.1 or less, which also covers unset zeros.
        if (from <= 0.1 || to <= 0.1)
            continue;
        // Counted steps, so that no rounding error accumulates.
        for (int k = 0;; ++k) {
            const double value = from + k * step;
            // The 0.01 tolerance keeps the last step when floating-point error puts it just above
            // the maximum. For example, 14 to 16 in tenths yields 21 values, 14.0 through 16.0.
            if (value > to + 0.01)
                break;
            lengths.Add(FloatToDecimalText(decimals, false, false, value));
        }
    }
    aStrings.Assign(lengths.ToQStringList());
}
