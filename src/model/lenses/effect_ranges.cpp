/*
 * Each Tvyn6DataGlasWirkung is one range of a lens: a main diameter with smaller steps, sphere,
 * cylinder, addition and prism limits, flags and delivery data, read and written as XML elements
 * with short tags. Fields that most ranges leave empty sit in a Rare block: coating code 1, the
 * delivery dates and the address-validity helper. Coating codes 2 to 5, the list colour and the
 * mark sit in a More block inside Rare. Setters allocate a block only for a non-default value, and
 * getters return the default while it is absent. Cylinder is stored as non-negative values
 * (CylVonRM2/CylBisRM2) and shown or set in the sign the address list's price definition selects.
 * The list class answers diameter, delivery and bonus questions by walking its ranges; several of
 * them build GlasDruchmesserToStrings' sorted, duplicate-free text list and read their answer from
 * it. TvynxLensRangeProcs asks both this list and a TJ9 range list.
 */
#include "model/lenses/effect_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/tj9/lens_ranges.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/core/edv_codes.h"
#include "model/core/lookup_changes.h"
#include "model/core/opaque_xml_element.h"
#include "model/core/xml_fields.h"
#include "model/lenses/lens.h"
#include "model/prices/delivery_ranges.h"

#include <QBuffer>
#include <algorithm>
#include <bit>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;

QString Text(Item aItem)
{
    return TCustomVynxObject::LanguageItemText(aItem);
}

// Equal within max(1e-12, 1e-12 x the smaller magnitude).
bool SameDouble(double aA, double aB)
{
    // The relative tolerance has a floor: SameDouble(0, 1e-13) uses max(1e-12, 0) = 1e-12 and
    // answers true.
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::abs(aA), std::abs(aB)));
    return std::abs(aA - aB) <= tolerance;
}

QString DptText(double aValue, bool aPlusSign, bool aMitEinheit, int aEinheit)
{
    // Two decimals, with a plus sign only when aPlusSign is set, and the unit text for aEinheit
    // appended when aMitEinheit asks for it.
    return FloatToDecimalText(2, aPlusSign, false, aValue) + vyn6EinheitText(aMitEinheit, aEinheit);
}

// Some range of the list passes the test.
template <class TTest>
bool AnyRange(const Tvyn6DataGlasWirkungsListe& aList, TTest aTest)
{
    // Stops at the first range that passes; an empty list gives false.
    for (int i = 0; i < aList.Count(); ++i)
        if (aTest(*aList.Items(i)))
            return true;
    return false;
}

// A diameter text of the sorted lists back as a diameter.
Tvyn6Durchmesser DiameterFromText(const QString& aText)
{
    return Tvyn6Durchmesser::CreateAndEnsureDmRange(aText);
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn6DataGlasWirkung

Tvyn6DataGlasWirkung::Tvyn6DataGlasWirkung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                           bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fInLensList(dynamic_cast<Tvyn6DataGlasWirkungsListe*>(aParent) != nullptr)
{
}

// The invalid addresses and the helper that reads and writes them.
struct Tvyn6DataGlasWirkung::AddressValidity {
    // Codes is declared before Helper, so it is constructed first, and the helper receives the
    // address of a member that already exists. The struct lives behind a unique_ptr, so that
    // address stays fixed for the helper's lifetime.
    explicit AddressValidity(Tvyn6Dataobject* aRoot) : Helper(aRoot, &Codes) {}
    TStringList Codes;
    Tvyn6DataAdressGueltigkeitHelper Helper;
};

// Codes 2 .. 5 and the values that are not stored.
struct Tvyn6DataGlasWirkung::More {
    // Slot 0 holds code 2, slot 3 holds code 5.
    std::array<QString, 4> SchichtCode2Bis5;
    // The default list colour; ListColor returns the same value while no More block exists, so a
    // range without the block and one with this value look alike.
    quint32 ListColor = 0xFFFFFF;
    bool markiert = false;
};

// Only allocated once some field needs it; Further and Validity are allocated separately inside
// it.
struct Tvyn6DataGlasWirkung::Rare {
    QString SchichtCode1;
    std::unique_ptr<More> Further;
    std::unique_ptr<AddressValidity> Validity;
    TDateTime LieferbarAb = 0;
    TDateTime LieferbarBis = 0;
};

// Defined here, where Rare, More and AddressValidity are complete types, because the unique_ptr
// members need the full type to delete them.
Tvyn6DataGlasWirkung::~Tvyn6DataGlasWirkung() = default;

// Reachable from const accessors, so the blocks are created on demand even through a read.
Tvyn6DataGlasWirkung::AddressValidity& Tvyn6DataGlasWirkung::Validity() const
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    // Only the helper is added; Further stays absent unless MoreForWrite makes it.
    if (!fRare->Validity)
        fRare->Validity = std::make_unique<AddressValidity>(Rootvyn6Dataobject());
    return *fRare->Validity;
}

// Null both when Rare is missing and when Rare exists without More.
Tvyn6DataGlasWirkung::More* Tvyn6DataGlasWirkung::MoreOrNull() const
{
    return fRare ? fRare->Further.get() : nullptr;
}

Tvyn6DataGlasWirkung::Rare& Tvyn6DataGlasWirkung::RareForWrite()
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    return *fRare;
}

// 0 is returned while no block exists, and SetLieferbarAb does not allocate for a positive zero,
// so the two agree.
TDateTime Tvyn6DataGlasWirkung::LieferbarAb() const
{
    return fRare ? fRare->LieferbarAb : 0;
}

TDateTime Tvyn6DataGlasWirkung::LieferbarBis() const
{
    return fRare ? fRare->LieferbarBis : 0;
}

// A +0 needs no block; -0 and NaN keep their bits.
void Tvyn6DataGlasWirkung::SetLieferbarAb(TDateTime aValue)
{
    // For example 0.0 has all bits zero and allocates nothing, while -0.0 does not and allocates
    // the block.
    if (fRare || std::bit_cast<quint64>(aValue) != 0)
        RareForWrite().LieferbarAb = aValue;
}

void Tvyn6DataGlasWirkung::SetLieferbarBis(TDateTime aValue)
{
    if (fRare || std::bit_cast<quint64>(aValue) != 0)
        RareForWrite().LieferbarBis = aValue;
}

// Rare is ensured first, because More lives inside it.
Tvyn6DataGlasWirkung::More& Tvyn6DataGlasWirkung::MoreForWrite()
{
    RareForWrite();
    if (!fRare->Further)
        fRare->Further = std::make_unique<More>();
    return *fRare->Further;
}

quint32 Tvyn6DataGlasWirkung::ListColor() const
{
    const More* more = MoreOrNull();
    return more ? more->ListColor : 0xFFFFFF;
}

void Tvyn6DataGlasWirkung::SetListColor(quint32 aValue)
{
    // Setting the default colour on a range without More allocates nothing; once More exists,
    // every value is stored.
    if (MoreOrNull() || aValue != 0xFFFFFF)
        MoreForWrite().ListColor = aValue;
}

bool Tvyn6DataGlasWirkung::markiert() const
{
    const More* more = MoreOrNull();
    return more && more->markiert;
}

void Tvyn6DataGlasWirkung::SetMarkiert(bool aValue)
{
    // Clearing the mark on a range without More allocates nothing.
    if (MoreOrNull() || aValue)
        MoreForWrite().markiert = aValue;
}

Tvyn6DataAdressGueltigkeitHelper* Tvyn6DataGlasWirkung::AdressGueltigkeit() const
{
    // Even a caller that only reads the helper leaves both blocks allocated, and ClearData then
    // keeps the Rare block because a helper exists.
    return &Validity().Helper;
}

TStringList& Tvyn6DataGlasWirkung::UngueltigeAdressenEdvCodes()
{
    return Validity().Codes;
}

bool Tvyn6DataGlasWirkung::AdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand) const
{
    // Without a helper no address is excluded: every non-empty key counts as valid, and only the
    // empty key is refused.
    if (!fRare || !fRare->Validity)
        return !aAdresseCodeSubcodeLand.isEmpty();
    return fRare->Validity->Helper.IsAdresseCodeSubcodeGueltig(aAdresseCodeSubcodeLand);
}

void Tvyn6DataGlasWirkung::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    TCustomVynxObject::ReRoot(aNewRoot, aOldRoot);
    // The helper was built with the old root, so it is rebuilt with the new root around the same
    // codes list; the codes themselves stay.
    if (fRare && fRare->Validity)
        fRare->Validity->Helper = Tvyn6DataAdressGueltigkeitHelper(aNewRoot, &fRare->Validity->Codes);
}

// Base fields come first, then a fixed order of elements, each written every time.
void Tvyn6DataGlasWirkung::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"DM"_s, DM.AsString(), true, false);
    WriteXmlFloatElement(aStream, u"SphV"_s, sphVon, false);
    WriteXmlFloatElement(aStream, u"SphB"_s, sphbis, false);
    WriteXmlFloatElement(aStream, u"cylV"_s, CylVonRM2, false);
    WriteXmlFloatElement(aStream, u"CylB"_s, CylBisRM2, false);
    WriteXmlIntElement(aStream, u"cylWV"_s, CylWirkVon, false);
    WriteXmlIntElement(aStream, u"CylWB"_s, CylWirkBis, false);
    WriteXmlFloatElement(aStream, u"PV"_s, PrismaBis, false);
    WriteXmlFloatElement(aStream, u"AddV"_s, AddVon, false);
    WriteXmlFloatElement(aStream, u"AddB"_s, AddBis, false);
    // Step values are written as indices, and the reader maps them back through
    // vyn6WirkAddStufeTypFromIndex.
    WriteXmlIntElement(aStream, u"AddS"_s, vyn6WirkAddStufeIndexFromTyp(AddStufe), false);
    for (int i = 1; i <= 5; ++i)
        WriteXmlElement(aStream, u"BEDV"_s + QString::number(i), getSchichtCode(i), true, true);
    WriteXmlBoolElement(aStream, u"SIP"_s, SchichtImPreis, true, false);
    // Dates are read through the getters, so a range without a block writes 0 without allocating
    // one.
    WriteXmlDateElement(aStream, u"LA"_s, LieferbarAb());
    WriteXmlDateElement(aStream, u"LB"_s, LieferbarBis());
    WriteXmlBoolElement(aStream, u"Lag"_s, Lagerglas, true, false);
    WriteXmlBoolElement(aStream, u"BF"_s, fRabattfaehig, true, false);
    WriteXmlBoolElement(aStream, u"DFUR"_s, DFUERabatt, true, false);
    WriteXmlBoolElement(aStream, u"OLB"_s, Onlinebestellung, true, false);
    WriteXmlIntElement(aStream, u"LBI"_s, LieferbereichIndex, false);
    WriteXmlIntElement(aStream, u"LZ"_s, Lieferzeit, false);
    WriteXmlElement(aStream, u"KLDM"_s, KleinsterDM.AsString(), true, false);
    WriteXmlIntElement(aStream, u"KLDMA"_s, AbstufungZumKleinstenDM, false);
    WriteXmlIntElement(aStream, u"SphS"_s, vyn6WirkAddStufeIndexFromTyp(SphStufe), false);
    WriteXmlIntElement(aStream, u"CylS"_s, vyn6WirkAddStufeIndexFromTyp(CylStufe), false);
    // A range without a helper writes an empty UAE text, and no helper is created just for
    // writing.
    WriteXmlElement(aStream, u"UAE"_s,
                    fRare && fRare->Validity ? fRare->Validity->Helper.UngueltigeAdressenEdvCodes() : QString(), true,
                    true);
    WriteXmlIntElement(aStream, u"KLDE"_s, KleinsteDezentration, false);
}

void Tvyn6DataGlasWirkung::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                       const QString& aElement, const QString& aValue,
                                       const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only parts that carry a value matter from here on.
    if (!vynxIsValuePart(PartType))
        return;
    using W = Tvyn6DataGlasWirkung;
    // Each table pairs a tag with a member; the chain of ReadXmlField calls stops at the first
    // table that takes the element, and the tags handled by hand follow below.
    static const XmlFieldOf<W, double> doubles[] = {
        {"SphV", &W::sphVon}, {"SphB", &W::sphbis}, {"cylV", &W::CylVonRM2}, {"CylB", &W::CylBisRM2},
        {"PV", &W::PrismaBis}, {"AddV", &W::AddVon}, {"AddB", &W::AddBis},
    };
    static const XmlFieldOf<W, int> ints[] = {
        {"cylWV", &W::CylWirkVon}, {"CylWB", &W::CylWirkBis},
        {"LBI", &W::LieferbereichIndex}, {"LZ", &W::Lieferzeit},
        {"KLDMA", &W::AbstufungZumKleinstenDM}, {"KLDE", &W::KleinsteDezentration},
    };
    static const XmlFieldOf<W, bool> bools[] = {
        {"SIP", &W::SchichtImPreis}, {"Lag", &W::Lagerglas}, {"DFUR", &W::DFUERabatt},
        {"OLB", &W::Onlinebestellung},
    };
    static const XmlFieldOf<W, Tvyn6WirkAddStufe> steps[] = {
        {"AddS", &W::AddStufe}, {"SphS", &W::SphStufe}, {"CylS", &W::CylStufe}};
    // Step tags hold indices; the lambda turns the text into an index and then into the step type.
    if (ReadXmlField(*this, aElement, aValue, doubles) || ReadXmlField(*this, aElement, aValue, ints)
        || ReadXmlField(*this, aElement, aValue, bools)
        || ReadXmlField(*this, aElement, aValue, steps,
                        [](const QString& aText) { return vyn6WirkAddStufeTypFromIndex(StrToIntOrZero(aText)); }))
        return;
    // fRabattfaehig is not in the tables; BF goes through a local bool that starts with the
    // current value and is stored back afterwards.
    if (vynxSameTag(aElement, "BF"_L1)) {
        bool value = fRabattfaehig;
        XmlFieldFromText(aValue, value);
        fRabattfaehig = value;
    } else if (vynxSameTag(aElement, "DM"_L1)) {
        DM = DiameterFromText(aValue);
    } else if (vynxSameTag(aElement, "KLDM"_L1)) {
        KleinsterDM = DiameterFromText(aValue);
    } else if (vynxSameTag(aElement, "LA"_L1)) {
        SetLieferbarAb(CompactTextToDateTime(aValue));
    } else if (vynxSameTag(aElement, "LB"_L1)) {
        SetLieferbarBis(CompactTextToDateTime(aValue));
    } else if (vynxSameTag(aElement, "UAE"_L1)) {
        // Reading UAE creates the helper even for an empty value.
        Validity().Helper.SetUngueltigeAdressenEdvCodes(aValue);
    } else {
        // BEDV1 to BEDV5 go through SetSchichtCode, so an empty code on a range without blocks
        // allocates nothing.
        for (int i = 1; i <= 5; ++i)
            if (vynxSameTag(aElement, u"BEDV"_s + QString::number(i)))
                SetSchichtCode(i, aValue);
    }
}

QString Tvyn6DataGlasWirkung::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // The passed name is replaced by the language text; the code and name with index 1 of the
    // parent lens follow, both empty when the range has no lens.
    return TCustomVynxObject::ProtokollPrefix(aKind, Text(Item::vyn6Lng000_Glaswirkung)) + GlasEDV(1)
           + u" "_s + GlasBezeichnung(1);
}

void Tvyn6DataGlasWirkung::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Chained assignments reset all limits to 0 in one statement.
    PrismaBis = sphVon = sphbis = CylVonRM2 = CylBisRM2 = AddVon = AddBis = 0;
    // as025 is the step value a cleared range starts with.
    AddStufe = SphStufe = CylStufe = as025;
    Lagerglas = fRabattfaehig = SchichtImPreis = DFUERabatt = Onlinebestellung = false;
    LieferbereichIndex = Lieferzeit = CylWirkVon = CylWirkBis = 0;
    AbstufungZumKleinstenDM = KleinsteDezentration = 0;
    DM.Clear();
    KleinsterDM.Clear();
    // The validity helper stays (it may have been handed out); the codes,
    // the delivery dates, the list colour and the mark go.
    if (fRare) {
        // With a helper the block stays and only its values are emptied; without one the whole
        // block goes, and with it More and the delivery dates.
        if (fRare->Validity) {
            fRare->SchichtCode1 = QString();
            fRare->Further.reset();
            fRare->LieferbarAb = fRare->LieferbarBis = 0;
            // The codes are cleared in place, because the helper still points at this list.
            fRare->Validity->Codes.Clear();
        } else {
            fRare.reset();
        }
    }
}

void Tvyn6DataGlasWirkung::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    TCustomVynxObject::FillErrorInfoToStrings(aErrorInfo);
    if (DM.Dm1() == 99 || DM.Dm2() == 99)
        aErrorInfo.Add(u"Durchmesser "_s + DM.AsString());
    // A smaller-diameter step count without a smallest diameter is listed as an error entry.
    if (AbstufungZumKleinstenDM > 0 && KleinsterDM.Dm1() == 0)
        aErrorInfo.Add(u"Kein \"kleinster Durchmesser angegeben bei Durchmesser: "_s + DM.AsString());
}

// ---- refraction tests ----

bool Tvyn6DataGlasWirkung::SphCylImWirkbereich(double aSph, double aCyl, double aAdd) const
{
    // A value that is not a number lies in no range (every comparison with
    // it would be false and let it pass).
    if (std::isnan(aSph) || std::isnan(aCyl) || std::isnan(aAdd))
        return false;
    // Work on copies, so the caller's values stay as passed for the later checks.
    double sph = aSph;
    double cyl = aCyl;
    // A cylinder below -0.001 is turned into the non-negative form: sph +2.00, cyl -1.00 becomes
    // sph +1.00, cyl +1.00. A cylinder of -0.0005 is left as it is.
    if (aCyl < -0.001) {
        sph = aSph + aCyl;
        cyl = -aCyl;
    }
    const Tvyn6DataGlas* lens = ParentGlas();
    // The addition is added to the sphere only when the parent lens asks for it; a range without a
    // lens never adds it.
    if (lens != nullptr && lens->HauptschnittInklAdd())
        sph += aAdd;
    // The sphere limits move with the cylinder (see SphVonInklCylWirk), and the bounds are
    // compared without a tolerance.
    if (sph < SphVonInklCylWirk(cyl) || sph > SphBisInklCylWirk(cyl))
        return false;
    // The cylinder bounds allow 0.001: with CylBisRM2 at 2.00, a cylinder of 2.0005 still passes.
    return !(CylVonRM2 > cyl + 0.001 || CylBisRM2 < cyl - 0.001);
}

bool Tvyn6DataGlasWirkung::SphCylRangeImWirkbereich(double aSphVon, double aCylVon, double aSphBis,
                                                    double aCylBis, double aAdd) const
{
    // Both pairs are ordered first, so bounds passed in either order give the same corners and
    // grid.
    OrderDoubles(aSphVon, aSphBis);
    OrderDoubles(aCylVon, aCylBis);
    if (SphCylImWirkbereich(aSphVon, aCylVon, aAdd) || SphCylImWirkbereich(aSphVon, aCylBis, aAdd)
        || SphCylImWirkbereich(aSphBis, aCylVon, aAdd) || SphCylImWirkbereich(aSphBis, aCylBis, aAdd))
        return true;
    // The grid points are counted from the lower bounds, so that rounding
    // does not add up along the walk.
    const double sphSteps = std::floor((aSphBis - aSphVon) / 0.25 + 1e-9);
    // The 1e-9 keeps a quotient such as 3.9999999 from dropping a step: sph -1.00 to +1.00 gives 8
    // steps, that is 9 points.
    const double cylSteps = std::floor((aCylBis - aCylVon) / 0.25 + 1e-9);
    // NaN bounds make both floors NaN, so the >= test fails and the call answers false; so does
    // any grid above GridWalkLimit points, counted as (sphSteps + 1) × (cylSteps + 1).
    if (!(sphSteps >= 0 && cylSteps >= 0) || (sphSteps + 1) * (cylSteps + 1) > GridWalkLimit)
        return false;
    // The walk stops at the last full 0.25 step, which can lie below the upper bound; the four
    // corners above have already covered the upper bounds.
    for (int s = 0; s <= int(sphSteps); ++s)
        for (int c = 0; c <= int(cylSteps); ++c)
            if (SphCylImWirkbereich(aSphVon + 0.25 * s, aCylVon + 0.25 * c, aAdd))
                return true;
    return false;
}

double Tvyn6DataGlasWirkung::SphVonInklCylWirk(double aCyl) const
{
    // CylWirkVon is read in hundredths: sphVon -4, CylWirkVon 50 and cyl 2 give -4 - 0.5 × 2 = -5.
    return sphVon - CylWirkVon / 100.0 * aCyl;
}

double Tvyn6DataGlasWirkung::SphBisInklCylWirk(double aCyl) const
{
    // Same rule for the upper limit: sphbis +6, CylWirkBis 25 and cyl 2 give 6 - 0.5 = 5.5.
    return sphbis - CylWirkBis / 100.0 * aCyl;
}

// ---- setters with checks ----

void Tvyn6DataGlasWirkung::SetSphVonBis(double aSphVon, double aSphBis)
{
    // The two values are stored as given, without the ordering that SetAddVonBis applies.
    sphVon = aSphVon;
    sphbis = aSphBis;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlasWirkung::SetAddVonBis(double aAddVon, double aAddBis)
{
    // (2.5, 1.0) is stored as AddVon 1.0, AddBis 2.5.
    AddVon = std::min(aAddVon, aAddBis);
    AddBis = std::max(aAddVon, aAddBis);
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataGlasWirkung::SetCylVonBisRm2(double aCyl1Rm2, double aCyl2Rm2)
{
    // The message texts are made only for a refused value.
    const auto refuse = [this](const QString& aName, double aValue) {
        RaiseKvException(u"Tvyn6DataGlasWirkung.SetCylVonBisRm2"_s,
                         u"nur Positive Werte für "_s + aName + u" möglich: "_s + FloatToDataText(false, aValue)
                             + u" -> Glascode:"_s + GlasEDV(1));
    };
    // Both values are checked before either field is written, so a refused call leaves the range
    // unchanged.
    if (aCyl1Rm2 < 0)
        refuse(u"aCyl1Rm2"_s, aCyl1Rm2);
    if (aCyl2Rm2 < 0)
        refuse(u"aCyl2Rm2"_s, aCyl2Rm2);
    // Stored in order: (2, 0.5) gives CylVonRM2 0.5, CylBisRM2 2.
    CylVonRM2 = std::min(aCyl1Rm2, aCyl2Rm2);
    CylBisRM2 = std::max(aCyl1Rm2, aCyl2Rm2);
}

namespace {

bool PreisdefinitionCylinderPlus(const Tvyn6Dataobject* aRoot)
{
    // Without a root the plus form is assumed, which matches the way CylVon and CylBis read the
    // values back.
    return aRoot == nullptr || aRoot->Adressliste()->PreisdefinitionCylinderPlus();
}

} // namespace

void Tvyn6DataGlasWirkung::SetCylVonBis(double aCyl1, double aCyl2)
{
    const QString routine = u"Tvyn6DataGlasWirkung.SetCylVonBis"_s;
    // In the plus form the values are checked for sign and then stored unchanged through
    // SetCylVonBisRm2.
    if (PreisdefinitionCylinderPlus(Rootvyn6Dataobject())) {
        if (aCyl1 < 0)
            RaiseKvException(routine, u"PreisdefinitionPlusCylinder -> nur Positive Werte für aCyl1 möglich: "_s
                                          + FloatToDataText(false, aCyl1));
        if (aCyl2 < 0)
            RaiseKvException(routine, u"PreisdefinitionPlusCylinder -> nur Positive Werte für aCyl2 möglich: "_s
                                          + FloatToDataText(false, aCyl2));
        SetCylVonBisRm2(aCyl1, aCyl2);
        return;
    }
    // In the minus form only values of 0 or below are allowed, and they are negated for storage:
    // (-0.5, -2) becomes SetCylVonBisRm2(0.5, 2).
    if (aCyl1 > 0)
        RaiseKvException(routine, u"PreisdefinitionMinusCylinder -> nur negative Werte für aCyl1 möglich: "_s
                                      + FloatToDataText(false, aCyl1));
    if (aCyl2 > 0)
        RaiseKvException(routine, u"PreisdefinitionMinusCylinder -> nur negative Werte für aCyl2 möglich: "_s
                                      + FloatToDataText(false, aCyl2));
    SetCylVonBisRm2(-aCyl1, -aCyl2);
}

// In the minus form the stored bounds are negated and swapped: CylVonRM2 0.5 and CylBisRM2 2 read
// back as CylVon -2, CylBis -0.5.
double Tvyn6DataGlasWirkung::CylVon() const
{
    return PreisdefinitionCylinderPlus(Rootvyn6Dataobject()) ? CylVonRM2 : -CylBisRM2;
}

double Tvyn6DataGlasWirkung::CylBis() const
{
    return PreisdefinitionCylinderPlus(Rootvyn6Dataobject()) ? CylBisRM2 : -CylVonRM2;
}

// ---- diameters ----

Tvyn6DurchmesserArray Tvyn6DataGlasWirkung::KleinereDurchmesser() const
{
    Tvyn6DurchmesserArray result;
    // The smaller diameters are derived on every call from DM, KleinsterDM and
    // AbstufungZumKleinstenDM; nothing is cached.
    vyn6DurchmesserStufen(DM, KleinsterDM, AbstufungZumKleinstenDM, result);
    return result;
}

bool Tvyn6DataGlasWirkung::DurchmesserVorhanden(const Tvyn6Durchmesser& aDurchmesser) const
{
    // A step count of 0 or less answers false without building the list.
    if (AbstufungZumKleinstenDM <= 0)
        return false;
    const Tvyn6DurchmesserArray smaller = KleinereDurchmesser();
    return std::any_of(smaller.begin(), smaller.end(),
                       [&](const Tvyn6Durchmesser& aDm) { return aDm.SameAs(aDurchmesser); });
}

bool Tvyn6DataGlasWirkung::IsKleinererDurchmesser(const Tvyn6Durchmesser& aDurchmesser) const
{
    // Both names give the same answer.
    return DurchmesserVorhanden(aDurchmesser);
}

void Tvyn6DataGlasWirkung::FillDurchmesserArray(Tvyn6DurchmesserArray& aArray, bool aMitHauptdurchmesser) const
{
    // The main diameter comes last, after the smaller ones.
    aArray = KleinereDurchmesser();
    if (aMitHauptdurchmesser)
        aArray.append(DM);
}

// ---- coatings ----

QString Tvyn6DataGlasWirkung::getSchichtCode(int aIndex) const
{
    // Code 1 lives in Rare and codes 2 to 5 in More, so code 1 can be set without allocating More.
    if (aIndex == 1)
        return fRare ? fRare->SchichtCode1 : QString();
    const More* more = MoreOrNull();
    // Indices outside 1 to 5 give an empty text.
    return aIndex >= 2 && aIndex <= 5 && more ? more->SchichtCode2Bis5[size_t(aIndex - 2)] : QString();
}

void Tvyn6DataGlasWirkung::SetSchichtCode(int aIndex, const QString& Value)
{
    // Indices outside 1 to 5 are ignored.
    if (aIndex < 1 || aIndex > 5)
        return;
    if (aIndex == 1) {
        if (!fRare) {
            // An empty code on a range without a block allocates nothing; once the block exists,
            // the empty value is stored.
            if (Value.isEmpty())
                return;
            fRare = std::make_unique<Rare>();
        }
        fRare->SchichtCode1 = Value;
        return;
    }
    // The same rule applies one level down, for More.
    if (!MoreOrNull() && Value.isEmpty())
        return;
    MoreForWrite().SchichtCode2Bis5[size_t(aIndex - 2)] = Value;
}

QString Tvyn6DataGlasWirkung::SchichtName(int aIndex, bool aEdvBeiWildCard) const
{
    const QString code = getSchichtCode(aIndex);
    // A name is looked up only when there is a root and a code; otherwise an empty name is passed
    // on.
    const QString name = Rootvyn6Dataobject() != nullptr && !code.isEmpty()
                             ? Rootvyn6Dataobject()->Services().Coatings->BeschichtungsNameByEdvCode(code)
                             : QString();
    return GlasCodeFilterText(code, name, aEdvBeiWildCard);
}

void Tvyn6DataGlasWirkung::SetSchichtName(int aIndex, const QString& aName)
{
    QString code;
    if (Rootvyn6Dataobject() != nullptr) {
        TStringList codes;
        // The first code found for the name is used; when none matches, code stays empty.
        Rootvyn6Dataobject()->Services().Coatings->BeschichtungsEdvCodesFromNamen(TStringList(QStringList{aName}), codes);
        if (codes.Count() > 0)
            code = codes[0];
    }
    // SetSchichtCode then stores whatever CodeFromFilterText makes of the name and the code found.
    SetSchichtCode(aIndex, CodeFromFilterText(aName, code));
}

QString Tvyn6DataGlasWirkung::Schichtname1Bis5(bool aEdvBeiWildCard) const
{
    // Name 1 always comes first, even when it is empty; names 2 to 5 are joined with " / " only
    // when not empty. Names "A", "", "B" give "A / B", and names "", "B" give " / B".
    QString result = SchichtName(1, aEdvBeiWildCard);
    for (int i = 2; i <= 5; ++i) {
        const QString name = SchichtName(i, aEdvBeiWildCard);
        if (!name.isEmpty())
            result += u" / "_s + name;
    }
    return result;
}

// ---- the lens ----

Tvyn6DataGlasWirkungsListe* Tvyn6DataGlasWirkung::ParentWirkungsListe() const
{
    return dynamic_cast<Tvyn6DataGlasWirkungsListe*>(Parent());
}

Tvyn6DataGlas* Tvyn6DataGlasWirkung::ParentGlas() const
{
    // fInLensList is fixed in the constructor from the parent given there, so the static_cast
    // relies on Parent() still being that list.
    return fInLensList ? static_cast<Tvyn6DataGlasWirkungsListe*>(Parent())->ParentGlas() : nullptr;
}

QString Tvyn6DataGlasWirkung::GlasBezeichnung(int aIndex) const
{
    const Tvyn6DataGlas* lens = ParentGlas();
    // The long name of the lens is used; a range without a lens gives an empty text.
    return lens != nullptr ? lens->GetBezeichnung(aIndex, blkLang) : QString();
}

QString Tvyn6DataGlasWirkung::GlasEDV(int aBezeichnungsnummer) const
{
    const Tvyn6DataGlas* lens = ParentGlas();
    return lens != nullptr ? lens->GetEDVCode(aBezeichnungsnummer) : QString();
}

QString Tvyn6DataGlasWirkung::Lieferbereichname() const
{
    if (Rootvyn6Dataobject() == nullptr)
        return QString();
    // Without a root there is no delivery-area list to ask, so the name is empty.
    return Rootvyn6Dataobject()->LieferbereichsListe()->LieferbereichsbezeichnungNameByID(LieferbereichIndex);
}

bool Tvyn6DataGlasWirkung::SameValuesAs(const Tvyn6DataGlasWirkung& aWirkung) const
{
    const Tvyn6DataGlasWirkung& o = aWirkung;
    // The lens code is compared with SameTextAscii and the diameters with SameAs; a mismatch here
    // ends the test before the limits are looked at.
    if (!SameTextAscii(GlasEDV(1), o.GlasEDV(1)) || !DM.SameAs(o.DM))
        return false;
    const bool doubles = SameDouble(sphVon, o.sphVon) && SameDouble(sphbis, o.sphbis)
                         && SameDouble(CylVonRM2, o.CylVonRM2) && SameDouble(CylBisRM2, o.CylBisRM2)
                         && SameDouble(AddVon, o.AddVon) && SameDouble(AddBis, o.AddBis)
                         && SameDouble(PrismaBis, o.PrismaBis);
    if (!doubles || SphStufe != o.SphStufe || CylStufe != o.CylStufe || AddStufe != o.AddStufe
        || CylWirkVon != o.CylWirkVon || CylWirkBis != o.CylWirkBis)
        return false;
    if (Lagerglas != o.Lagerglas || fRabattfaehig != o.fRabattfaehig || Lieferzeit != o.Lieferzeit
        || SchichtImPreis != o.SchichtImPreis || DFUERabatt != o.DFUERabatt
        || Onlinebestellung != o.Onlinebestellung || LieferbereichIndex != o.LieferbereichIndex
        || !KleinsterDM.SameAs(o.KleinsterDM))
        return false;
    // Dates are compared by their integer part only: 45000.2 and 45000.9 count as equal. A range
    // without a block reads as 0 here.
    if (std::floor(LieferbarAb()) != std::floor(o.LieferbarAb()) || std::floor(LieferbarBis()) != std::floor(o.LieferbarBis()))
        return false;
    // Codes 1 to 5 are compared one by one with SameTextAscii. The mark, the list colour and the
    // invalid-address codes take no part in the comparison.
    for (int i = 1; i <= 5; ++i)
        if (!SameTextAscii(getSchichtCode(i), o.getSchichtCode(i)))
            return false;
    return true;
}

void Tvyn6DataGlasWirkung::AssignBulkEditData(const Tvyn6DataGlasWirkungBulkEditData& aData)
{
    // Each field changes only when its DoChange is set; the elliptic flag is written only when it
    // actually differs.
    if (aData.Elliptisch.DoChange && aData.Elliptisch.Value != DM.Elliptisch())
        DM.SetElliptisch(aData.Elliptisch.Value);
    if (aData.sphVon.DoChange)
        sphVon = aData.sphVon.Value;
    if (aData.sphbis.DoChange)
        sphbis = aData.sphbis.Value;
    if (aData.SphStufeDoChange)
        SphStufe = aData.SphStufe;
    // A single cylinder bound is combined with the other bound read back in the displayed sign,
    // and both go through SetCylVonBis, so its sign checks for the current price definition apply
    // to the pair.
    if (aData.CylVon.DoChange || aData.CylBis.DoChange)
        SetCylVonBis(aData.CylVon.DoChange ? aData.CylVon.Value : CylVon(),
                     aData.CylBis.DoChange ? aData.CylBis.Value : CylBis());
    if (aData.CylStufeDoChange)
        CylStufe = aData.CylStufe;
    if (aData.CylWirkVon.DoChange)
        CylWirkVon = aData.CylWirkVon.Value;
    if (aData.CylWirkBis.DoChange)
        CylWirkBis = aData.CylWirkBis.Value;
    if (aData.AddVon.DoChange)
        AddVon = aData.AddVon.Value;
    if (aData.AddBis.DoChange)
        AddBis = aData.AddBis.Value;
    if (aData.AddStufeDoChange)
        AddStufe = aData.AddStufe;
    if (aData.PrismaBis.DoChange)
        PrismaBis = aData.PrismaBis.Value;
    if (aData.LieferbarAb.DoChange)
        SetLieferbarAb(aData.LieferbarAb.Value);
    if (aData.LieferbarBis.DoChange)
        SetLieferbarBis(aData.LieferbarBis.Value);
    if (aData.Lagerglas.DoChange)
        Lagerglas = aData.Lagerglas.Value;
    if (aData.Lieferzeit.DoChange)
        Lieferzeit = aData.Lieferzeit.Value;
    // SetBonusfaehig also notes a lookup change; the final call below notes one again.
    if (aData.Rabattfaehig.DoChange)
        SetBonusfaehig(aData.Rabattfaehig.Value);
    if (aData.DFUERabatt.DoChange)
        DFUERabatt = aData.DFUERabatt.Value;
    if (aData.Onlinebestellung.DoChange)
        Onlinebestellung = aData.Onlinebestellung.Value;
    // Only the first part of the smallest diameter is changed.
    if (aData.KleinsterDM.DoChange && aData.KleinsterDM.Value != KleinsterDM.Dm1())
        KleinsterDM.SetDm1(aData.KleinsterDM.Value);
    if (aData.AbstufungZumKleinstenDM.DoChange)
        AbstufungZumKleinstenDM = aData.AbstufungZumKleinstenDM.Value;
    if (aData.KleinsteDezentration.DoChange)
        KleinsteDezentration = aData.KleinsteDezentration.Value;
    // One lookup change is noted after all fields, including when no DoChange flag was set.
    NoteLookupChange(Rootvyn6Dataobject());
}

// ---- display texts ----

QString Tvyn6DataGlasWirkung::SphVonStr(bool aMitEinheit) const
{
    // The sphere is shown with a plus sign and unit number 2.
    return DptText(sphVon, true, aMitEinheit, 2);
}

QString Tvyn6DataGlasWirkung::SphbisStr(bool aMitEinheit) const
{
    return DptText(sphbis, true, aMitEinheit, 2);
}

QString Tvyn6DataGlasWirkung::CylVonStr(bool aMitEinheit) const
{
    // The cylinder is shown in the sign of the price definition, through CylVon and CylBis,
    // without a plus sign.
    return DptText(CylVon(), false, aMitEinheit, 2);
}

QString Tvyn6DataGlasWirkung::CylBisStr(bool aMitEinheit) const
{
    return DptText(CylBis(), false, aMitEinheit, 2);
}

QString Tvyn6DataGlasWirkung::CylWirkVonStr(bool aMitEinheit) const
{
    return QString::number(CylWirkVon) + vyn6EinheitText(aMitEinheit, 3);
}

QString Tvyn6DataGlasWirkung::CylWirkBisStr(bool aMitEinheit) const
{
    return QString::number(CylWirkBis) + vyn6EinheitText(aMitEinheit, 3);
}

QString Tvyn6DataGlasWirkung::AddVonStr(bool aMitEinheit) const
{
    return DptText(AddVon, false, aMitEinheit, 2);
}

QString Tvyn6DataGlasWirkung::AddBisStr(bool aMitEinheit) const
{
    return DptText(AddBis, false, aMitEinheit, 2);
}

QString Tvyn6DataGlasWirkung::PrismaBisStr(bool aMitEinheit) const
{
    // Prism uses unit number 5 instead of 2.
    return DptText(PrismaBis, false, aMitEinheit, 5);
}

QString Tvyn6DataGlasWirkung::SphVonBisStr(bool aMitEinheit, const QString& aTrenner) const
{
    return SphVonStr(aMitEinheit) + aTrenner + SphbisStr(aMitEinheit);
}

QString Tvyn6DataGlasWirkung::CylVonBisStr(bool aMitEinheit, const QString& aTrenner) const
{
    return CylVonStr(aMitEinheit) + aTrenner + CylBisStr(aMitEinheit);
}

QString Tvyn6DataGlasWirkung::CylWirkVonBisStr(bool aMitEinheit, const QString& aTrenner) const
{
    return CylWirkVonStr(aMitEinheit) + aTrenner + CylWirkBisStr(aMitEinheit);
}

QString Tvyn6DataGlasWirkung::AddVonBisStr(bool aMitEinheit, const QString& aTrenner) const
{
    return AddVonStr(aMitEinheit) + aTrenner + AddBisStr(aMitEinheit);
}

QString Tvyn6DataGlasWirkung::AddStufeStr() const
{
    return vyn6WirkAddStufeNameFromTyp(AddStufe);
}

QString Tvyn6DataGlasWirkung::SphStufeStr() const
{
    return vyn6WirkAddStufeNameFromTyp(SphStufe);
}

QString Tvyn6DataGlasWirkung::CylStufeStr() const
{
    return vyn6WirkAddStufeNameFromTyp(CylStufe);
}

QString Tvyn6DataGlasWirkung::LieferzeitStr(bool MitEinheit) const
{
    return QString::number(Lieferzeit) + vyn6EinheitText(MitEinheit, 4);
}

QString Tvyn6DataGlasWirkung::LieferbarAbStr() const
{
    // A missing start date is passed along with the language text for "sofort", and a missing end
    // date below with "OhneBegrenzung".
    return DatumOderText(LieferbarAb(), Text(Item::vyn6Lng000_sofort));
}

QString Tvyn6DataGlasWirkung::LieferbarBisStr() const
{
    return DatumOderText(LieferbarBis(), Text(Item::vyn6Lng000_OhneBegrenzung));
}

QString Tvyn6DataGlasWirkung::LieferbarAbBisStr() const
{
    return LieferbarAbStr() + u" - "_s + LieferbarBisStr();
}

QString Tvyn6DataGlasWirkung::LagerglasStr(bool jn) const
{
    return FlagStr(Lagerglas, jn, Text(Item::vyn6Lng000_Lagerglas));
}

void Tvyn6DataGlasWirkung::SetBonusfaehig(bool aValue)
{
    fRabattfaehig = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

QString Tvyn6DataGlasWirkung::BonusfaehigStr(bool jn) const
{
    return FlagStr(fRabattfaehig, jn, Text(Item::vyn6Lng000_Bonusfaehig));
}

QString Tvyn6DataGlasWirkung::SchichtImPreisStr(bool jn) const
{
    return FlagStr(SchichtImPreis, jn, Text(Item::vyn6Lng000_SchichtimPreisenthalten));
}

QString Tvyn6DataGlasWirkung::DFUERabattStr(bool jn) const
{
    return FlagStr(DFUERabatt, jn, Text(Item::vyn6Lng000_DFueRabatt));
}

QString Tvyn6DataGlasWirkung::OnlinebestellungStr(bool jn) const
{
    return FlagStr(Onlinebestellung, jn, Text(Item::vyn6Lng000_Onlinebestellung));
}

QString Tvyn6DataGlasWirkung::KleinsterDurchmesserStr() const
{
    return KleinsterDM.AsStufenString(AbstufungZumKleinstenDM);
}

QString Tvyn6DataGlasWirkung::KleinsteDezentrationStr() const
{
    return vyn6KleinsteDezentrationAsText(KleinsteDezentration);
}

QString Tvyn6DataGlasWirkung::DMStr(bool aMitKleinerenDM, bool aKleinererDurchmesserVerkuerzen) const
{
    // An empty diameter gives the language text rather than an empty string.
    if (DM.IsEmpty())
        return Text(Item::vyn6Lng000_KeinDurchmesserAngegeben);
    QString result = DM.AsString();
    if (!aMitKleinerenDM)
        return result;
    const Tvyn6DurchmesserArray smaller = KleinereDurchmesser();
    if (smaller.isEmpty())
        return result;
    // The shortened form shows the main diameter, then " |..| ", then the last smaller diameter
    // only.
    if (aKleinererDurchmesserVerkuerzen)
        return result + u" |..| "_s + smaller.last().AsString();
    // The full form lists every smaller diameter in the order KleinereDurchmesser returns them,
    // each after " | ".
    for (const Tvyn6Durchmesser& dm : smaller)
        result += u" | "_s + dm.AsString();
    return result;
}

// ---------------------------------------------------------------------------
// Tvyn6DataGlasWirkungsListe

Tvyn6DataGlasWirkungsListe::Tvyn6DataGlasWirkungsListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataGlasWirkung>(aRootvyn6Dataobject, aParent),
      fParentGlas(dynamic_cast<Tvyn6DataGlas*>(aParent))
{
}

TCustomVynxObject* Tvyn6DataGlasWirkungsListe::AddItem()
{
    // An object id is requested only when the list belongs to a root data object.
    return AppendItem(vynxCreate<Tvyn6DataGlasWirkung>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

QList<Tvyn6DataGlasWirkung*> Tvyn6DataGlasWirkungsListe::AsArray() const
{
    QList<Tvyn6DataGlasWirkung*> result;
    result.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i));
    return result;
}

void Tvyn6DataGlasWirkungsListe::Assign(const Tvyn6DataGlasWirkungsListe& aSource, bool aKeepExisting)
{
    Assign(aSource.AsArray(), aKeepExisting);
}

void Tvyn6DataGlasWirkungsListe::Assign(const QList<Tvyn6DataGlasWirkung*>& aSource, bool aKeepExisting)
{
    // The copies are made first, so that a source in this list survives the clear.
    std::vector<QByteArray> copies;
    // Each range is serialised to its XML bytes and the copies are read back as new ranges.
    copies.reserve(size_t(aSource.size()));
    for (const Tvyn6DataGlasWirkung* range : aSource)
        copies.push_back(range->XmlBytes());
    // With aKeepExisting the current ranges stay and the copies are appended after them; since the
    // copies are taken first, a source that lies in this list does not see the list grow.
    if (!aKeepExisting)
        Clear();
    for (QByteArray& bytes : copies) {
        bytes.append('\0');
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Each new range gets its parent and root from this list, not from the source.
        AddWirkung()->LoadFromXMLStream(buffer);
    }
}

Tvyn6DataGlasWirkung* Tvyn6DataGlasWirkungsListe::WirkungsObjectByIndexValues(
    const QString& aGlasEdv, const Tvyn6Durchmesser& aDM, double aSphVon, double aSphBis, double aCylVon,
    double aCylBis, int aCylWirkVon, int aCylWirkBis, double aPrismaBis, double aAddVon, double aAddBis,
    const QString& aSchichtCode1, const QString& aSchichtCode2, const QString& aSchichtCode3,
    const QString& aSchichtCode4, const QString& aSchichtCode5) const
{
    const QString codes[] = {aSchichtCode1, aSchichtCode2, aSchichtCode3, aSchichtCode4, aSchichtCode5};
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataGlasWirkung* r = Items(i);
        // Codes and the diameter must match, and every limit must be equal within SameDouble;
        // cylinder is compared in the stored form (CylVonRM2/CylBisRM2).
        if (!SameTextAscii(r->GlasEDV(1), aGlasEdv) || !r->DM.SameAs(aDM) || !SameDouble(r->sphVon, aSphVon)
            || !SameDouble(r->sphbis, aSphBis) || !SameDouble(r->CylVonRM2, aCylVon)
            || !SameDouble(r->CylBisRM2, aCylBis) || r->CylWirkVon != aCylWirkVon || r->CylWirkBis != aCylWirkBis
            || !SameDouble(r->PrismaBis, aPrismaBis) || !SameDouble(r->AddVon, aAddVon)
            || !SameDouble(r->AddBis, aAddBis))
            continue;
        bool same = true;
        // The coating codes must match at all five positions; the first range that passes is
        // returned.
        for (int c = 1; c <= 5 && same; ++c)
            same = SameTextAscii(r->getSchichtCode(c), codes[c - 1]);
        if (same)
            return r;
    }
    return nullptr;
}

// ---- diameters ----

bool Tvyn6DataGlasWirkungsListe::DeliversRefraction(const Tvyn6DataGlasWirkung& aRange, double aSph, double aCyl,
                                                    double aAdd, double aprisma)
{
    // The range is tested in the minus-cylinder form.
    double sph = aSph;
    double cyl = aCyl;
    // Only a negative cylinder is transposed here, with no -0.001 margin, so SphCylImWirkbereich
    // then receives a non-negative cylinder.
    if (aCyl < 0) {
        sph = aSph + aCyl;
        cyl = -aCyl;
    }
    // Addition must lie within AddVon..AddBis with a margin of 0.001, and prism must be at most
    // PrismaBis + 0.001; there is no lower prism bound. With AddVon 1.00 and AddBis 3.00, an
    // addition of 3.0008 passes.
    return aRange.SphCylImWirkbereich(sph, cyl, aAdd) && aRange.AddVon - 0.001 <= aAdd
           && aAdd <= aRange.AddBis + 0.001 && aprisma <= aRange.PrismaBis + 0.001;
}

void Tvyn6DataGlasWirkungsListe::GlasDruchmesserToStrings(TStringList& aStrings, const Tvyn6DataAdresse* aDataAdresse,
                                                          bool aMitKleinereDurchmesser, bool MitLeerZeile,
                                                          bool RefradatenVerwenden, double aSph, double aCyl,
                                                          double aAdd, double aprisma, bool aBasiskurveVerwenden,
                                                          double aBasiskurve) const
{
    Q_UNUSED(MitLeerZeile);
    Q_UNUSED(aBasiskurveVerwenden);
    Q_UNUSED(aBasiskurve);
    // The address key is computed once and used for every range.
    const QString addressKey = aDataAdresse != nullptr ? aDataAdresse->AdresseCodeSubcodeLand() : QString();
    // The collecting list is sorted and ignores duplicates, so a diameter that several ranges
    // offer appears once.
    TStringList collected(true, dupIgnore);
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlasWirkung* r = Items(i);
        // The address filter applies only when an address is given; the count and array helpers
        // below pass null and see every range.
        if (aDataAdresse != nullptr && !r->AdresseCodeSubcodeGueltig(addressKey))
            continue;
        if (RefradatenVerwenden && !DeliversRefraction(*r, aSph, aCyl, aAdd, aprisma))
            continue;
        // With aMitKleinereDurchmesser, the smaller steps are added to the same set.
        collected.Add(r->DM.AsString());
        if (aMitKleinereDurchmesser)
            for (const Tvyn6Durchmesser& dm : r->KleinereDurchmesser())
                collected.Add(dm.AsString());
    }
    // The target list receives the texts in the sorted order of the collecting list.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int i = 0; i < collected.Count(); ++i)
        aStrings.Add(collected[i]);
}

bool Tvyn6DataGlasWirkungsListe::GlasdurchmesserLieferbar(const Tvyn6Durchmesser& aDurchmesser, double aSph,
                                                          double aCyl, double aAdd, double aprisma) const
{
    // Whether the diameter's text is among those GlasDruchmesserToStrings
    // lists for the refraction (smaller diameters included), without making
    // the list.
    const QString wanted = aDurchmesser.AsString();
    // Texts are compared ignoring case; no address filter is applied here.
    auto same = [&](const Tvyn6Durchmesser& aDm) { return aDm.AsString().compare(wanted, Qt::CaseInsensitive) == 0; };
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlasWirkung& r = *Items(i);
        if (!DeliversRefraction(r, aSph, aCyl, aAdd, aprisma))
            continue;
        // A range that delivers counts when either its main diameter or one of its smaller
        // diameters has the wanted text.
        if (same(r.DM))
            return true;
        const Tvyn6DurchmesserArray smaller = r.KleinereDurchmesser();
        if (std::any_of(smaller.begin(), smaller.end(), same))
            return true;
    }
    return false;
}

bool Tvyn6DataGlasWirkungsListe::GlasdurchmesserVorhanden(const Tvyn6Durchmesser& aDurchmesser) const
{
    return AnyRange(*this, [&](const Tvyn6DataGlasWirkung& aRange) { return aRange.DM.SameAs(aDurchmesser); });
}

bool Tvyn6DataGlasWirkungsListe::IsKleinererDurchmesser(const Tvyn6Durchmesser& aDurchmesser) const
{
    // A diameter that is the main diameter of some range never counts as smaller, even when
    // another range lists it as a step.
    if (GlasdurchmesserVorhanden(aDurchmesser))
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsKleinererDurchmesser(aDurchmesser))
            return true;
    return false;
}

Tvyn6Durchmesser Tvyn6DataGlasWirkungsListe::HauptDurchmesserFromKleinerenDurchmesser(
    const Tvyn6Durchmesser& aDurchmesser) const
{
    if (GlasdurchmesserVorhanden(aDurchmesser))
        return aDurchmesser;
    // The first range in list order whose smaller steps contain the diameter supplies the main
    // diameter; when no range matches, a cleared diameter is returned.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsKleinererDurchmesser(aDurchmesser))
            return Items(i)->DM;
    return Tvyn6Durchmesser::Cleared();
}

int Tvyn6DataGlasWirkungsListe::GlasdurchmesserCount(bool aMitKleinereDurchmesser) const
{
    TStringList texts;
    // Counts distinct diameter texts with no address or refraction filter.
    GlasDruchmesserToStrings(texts, nullptr, aMitKleinereDurchmesser, false, false, 0, 0, 0, 0);
    return texts.Count();
}

Tvyn6Durchmesser Tvyn6DataGlasWirkungsListe::GlasdurchmesserFromDurchmesserindex(
    int aIndex, bool aRundElliptischZusammenfassen, bool aDurchmesserreihenfolgeGrossNachKlein,
    bool aMitKleinereDurchmesser) const
{
    TStringList texts;
    GlasDruchmesserToStrings(texts, nullptr, aMitKleinereDurchmesser, false, false, 0, 0, 0, 0);
    TStringList merged(true, dupIgnore);
    for (int i = 0; i < texts.Count(); ++i) {
        // With aRundElliptischZusammenfassen the elliptic flag is dropped, so round and elliptic
        // texts of one size merge into a single entry.
        Tvyn6Durchmesser dm = DiameterFromText(texts[i]);
        if (aRundElliptischZusammenfassen)
            dm.SetElliptisch(false);
        merged.Add(dm.AsString());
    }
    // The index is 1-based; anything outside 1..count gives a cleared diameter.
    if (aIndex < 1 || aIndex > merged.Count())
        return Tvyn6Durchmesser::Cleared();
    // With 4 entries, index 1 gives position 3 in reverse order and position 0 otherwise; index 4
    // gives position 0 in reverse order.
    const int position = aDurchmesserreihenfolgeGrossNachKlein ? merged.Count() - aIndex : aIndex - 1;
    return DiameterFromText(merged[position]);
}

void Tvyn6DataGlasWirkungsListe::GlasdurchmesserToArray(Tvyn6DurchmesserArray& aArray) const
{
    TStringList texts;
    // Main diameters only, in the sorted order of the text list.
    GlasDruchmesserToStrings(texts, nullptr, false, false, false, 0, 0, 0, 0);
    aArray.clear();
    for (int i = 0; i < texts.Count(); ++i)
        aArray.append(DiameterFromText(texts[i]));
}

Tvyn6DurchmesserArray Tvyn6DataGlasWirkungsListe::GlasdurchmesserAsArray() const
{
    Tvyn6DurchmesserArray result;
    GlasdurchmesserToArray(result);
    return result;
}

bool Tvyn6DataGlasWirkungsListe::DezentrierteDurchmesserVorhanden() const
{
    // A second diameter part above 0 marks the range.
    return AnyRange(*this, [](const Tvyn6DataGlasWirkung& aRange) { return aRange.DM.Dm2() > 0; });
}

Tvyn6Durchmesser Tvyn6DataGlasWirkungsListe::GetKleinsterDurchmesser(bool KeinSonderlieferbereich,
                                                                     bool RefradatenVerwenden, double aSph,
                                                                     double aCyl, double aAdd, double aprisma) const
{
    Q_UNUSED(KeinSonderlieferbereich);
    TStringList texts;
    // The first text of the sorted list, including smaller diameters; an empty list gives a
    // cleared diameter.
    GlasDruchmesserToStrings(texts, nullptr, true, false, RefradatenVerwenden, aSph, aCyl, aAdd, aprisma);
    return texts.Count() > 0 ? DiameterFromText(texts[0]) : Tvyn6Durchmesser::Cleared();
}

Tvyn6Durchmesser Tvyn6DataGlasWirkungsListe::GetNextKleinsterDurchmesser(double aMinDm, bool KeinSonderlieferbereich,
                                                                         bool RefradatenVerwenden, double aSph,
                                                                         double aCyl, double aAdd, double aprisma,
                                                                         bool aMinDmInclude) const
{
    Q_UNUSED(KeinSonderlieferbereich);
    // Lowering the limit by 0.5 lets a diameter equal to aMinDm pass the strict test below: for 60
    // the limit becomes 59.5.
    if (aMinDmInclude)
        aMinDm -= 0.5;
    TStringList texts;
    GlasDruchmesserToStrings(texts, nullptr, true, false, RefradatenVerwenden, aSph, aCyl, aAdd, aprisma);
    for (int i = 0; i < texts.Count(); ++i) {
        const Tvyn6Durchmesser dm = DiameterFromText(texts[i]);
        // Either part of the diameter above the limit is enough; the first such text in sorted
        // order is returned.
        if (dm.Dm1() > aMinDm || dm.Dm2() > aMinDm)
            return dm;
    }
    return Tvyn6Durchmesser::Cleared();
}

Tvyn6Durchmesser Tvyn6DataGlasWirkungsListe::GetNextKleinererDurchmesser(int aMaxDm) const
{
    Tvyn6Durchmesser result;
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6Durchmesser& dm = Items(i)->DM;
        // Only main diameters below aMaxDm are considered, and the largest first part wins; when
        // none qualifies, the default-constructed diameter is returned.
        if (dm.Dm1() < aMaxDm && dm.Dm1() > result.Dm1())
            result = dm;
    }
    return result;
}

Tvyn6Durchmesser Tvyn6DataGlasWirkungsListe::GetNextGroessererDurchmesser(int aMinDm) const
{
    // The result starts as the diameter Create(99, 0, false), which is also what comes back when
    // no range lies above aMinDm.
    Tvyn6Durchmesser result = Tvyn6Durchmesser::Create(99, 0, false);
    bool found = false;
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6Durchmesser& dm = Items(i)->DM;
        // found makes the first candidate replace the starting value whatever its size; after
        // that, only a smaller first part replaces it.
        if (dm.Dm1() > aMinDm && (!found || dm.Dm1() < result.Dm1())) {
            result = dm;
            found = true;
        }
    }
    return result;
}

// ---- bonus, delivery ----

bool Tvyn6DataGlasWirkungsListe::KeinWirkungsbereichBonusfaehig() const
{
    return !AnyRange(*this, [](const Tvyn6DataGlasWirkung& aRange) { return aRange.Bonusfaehig(); });
}

bool Tvyn6DataGlasWirkungsListe::WirkungBonusfaehig(const Tvyn6Durchmesser& aDurchmesser, double aSphVon,
                                                    double aCylVon, double aSphBis, double aCylBis) const
{
    // The bonus ranges are counted first. An empty list has a count of 0 as well, so it answers
    // true at the first test.
    int bonus = 0;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Bonusfaehig())
            ++bonus;
    if (bonus == Count())
        return true;
    if (bonus == 0)
        return false;
    // With mixed ranges the answer is false only when a non-bonus range of this diameter covers
    // the sphere/cylinder grid, tested also with both sphere bounds negated. For aSphVon -2,
    // aSphBis -1, the second test uses +2 and +1.
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlasWirkung* r = Items(i);
        if (!r->DM.SameAs(aDurchmesser) || r->Bonusfaehig())
            continue;
        if (r->SphCylRangeImWirkbereich(aSphVon, aCylVon, aSphBis, aCylBis, 0)
            || r->SphCylRangeImWirkbereich(-aSphVon, aCylVon, -aSphBis, aCylBis, 0))
            return false;
    }
    return true;
}

int Tvyn6DataGlasWirkungsListe::Lieferzeit(const Tvyn6Durchmesser& aDurchmesser, double aSph, double aCyl) const
{
    // 0 stands for "nothing found yet": a matching range with time 0 sets
    // the value to 0 and the next matching range's time replaces it again.
    int result = 0;
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlasWirkung* r = Items(i);
        // A single refraction point is passed as a range whose bounds are equal, so only the four
        // equal corners are tested.
        if (!r->DM.SameAs(aDurchmesser) || !r->SphCylRangeImWirkbereich(aSph, aCyl, aSph, aCyl, 0))
            continue;
        result = result == 0 ? r->Lieferzeit : std::min(result, r->Lieferzeit);
    }
    return result;
}

void Tvyn6DataGlasWirkungsListe::LieferbereichsIndexeToStrings(TStringList& aStrings) const
{
    // Indices are gathered as texts in a sorted list that ignores duplicates, so each delivery
    // area appears once.
    TStringList sorted(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        sorted.Add(QString::number(Items(i)->LieferbereichIndex));
    aStrings.Assign(sorted);
    // The result list keeps the collected order but is no longer flagged as sorted.
    aStrings.SetSorted(false);
}

void Tvyn6DataGlasWirkungsListe::LieferbereichsbezeichnungenToStrings(TStringList& aStrings) const
{
    TStringList indices;
    LieferbereichsIndexeToStrings(indices);
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // One name per distinct index, in the order of the index list; without a root each entry is an
    // empty text.
    for (const QString& index : indices)
        aStrings.Add(Rootvyn6Dataobject() != nullptr
                         ? Rootvyn6Dataobject()->LieferbereichsListe()->LieferbereichsbezeichnungNameByID(
                               StrToIntOrZero(index))
                         : QString());
}

double Tvyn6DataGlasWirkungsListe::GetMaxPrisma() const
{
    // Starts at 0, so an empty list gives 0 and negative PrismaBis values are never returned.
    double result = 0;
    for (int i = 0; i < Count(); ++i)
        result = std::max(result, Items(i)->PrismaBis);
    return result;
}

void Tvyn6DataGlasWirkungsListe::WirkungsbereicheToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i) {
        const Tvyn6DataGlasWirkung* r = Items(i);
        // Each line shows the shortened diameter text, then sphere from and to without units.
        aStrings.Add(r->DMStr(true, true) + u" - "_s + r->SphVonStr(false) + u" - "_s + r->SphbisStr(false));
    }
}

bool Tvyn6DataGlasWirkungsListe::IsLagerGlas() const
{
    return AnyRange(*this, [](const Tvyn6DataGlasWirkung& aRange) { return aRange.Lagerglas; });
}

bool Tvyn6DataGlasWirkungsListe::IsDfueBestellbar() const
{
    return AnyRange(*this, [](const Tvyn6DataGlasWirkung& aRange) { return aRange.Onlinebestellung; });
}

void Tvyn6DataGlasWirkungsListe::ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode)
{
    // An empty old or new code changes nothing.
    if (aOldCode.isEmpty() || aNewCode.isEmpty())
        return;
    // AdressGueltigkeit creates the blocks and the helper on every range, including ranges that
    // held no codes.
    for (int i = 0; i < Count(); ++i)
        Items(i)->AdressGueltigkeit()->ChangeAdressenEdvCodes(aOldCode, aNewCode);
}

// ---------------------------------------------------------------------------

void Tvyn6DataGlasWirkungSimpleList::AssignBulkEditData(const Tvyn6DataGlasWirkungBulkEditData& aData)
{
    // Each range applies the same data and notes its own lookup change.
    for (Tvyn6DataGlasWirkung* range : *this)
        range->AssignBulkEditData(aData);
}

TvynxLensRangeProcs::TvynxLensRangeProcs(Tvyn6DataGlasWirkungsListe* aWirkungsListe,
                                         Tvyn7DataLensRangeList* aLensRangeListTj9)
    : fWirkungsListe(aWirkungsListe), fLensRangeListTj9(aLensRangeListTj9)
{
    // Both pointers are checked at construction, and the methods below use them without testing
    // for null again.
    CheckArgumentNotNil(aWirkungsListe, u"TvynxLensRangeProcs.Create"_s, u"aWirkungsListe"_s);
    CheckArgumentNotNil(aLensRangeListTj9, u"TvynxLensRangeProcs.Create"_s, u"aLensRangeListTj9"_s);
}

bool TvynxLensRangeProcs::GlasdurchmesserVorhanden(const Tvyn6Durchmesser& aDurchmesser) const
{
    // Either list having the diameter is enough; the TJ9 list is asked only when this list has no
    // match.
    return fWirkungsListe->GlasdurchmesserVorhanden(aDurchmesser)
           || fLensRangeListTj9->GlasdurchmesserVorhanden(aDurchmesser);
}
