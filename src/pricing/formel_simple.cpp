/*
 * Implements the simple formula model: lens and coating formula lists, their property lists, the
 * cost-based settings, the Swiss base data and the set of deactivated lens codes. It is written
 * and read as XML through the base item's callbacks. WriteContent writes the elements, while
 * SetElementValue, SetElementValueWithAttrib and ChildObjectFromTag take them back, and AfterLoad
 * then repairs the result against the data object. fLandCh picks which settings block is written
 * and which one the derived values come from. A data object must be set before loading, or the
 * checks throw.
 */
#include "pricing/formel_simple.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_procs.h"
#include "model/core/data_object.h"
#include "model/core/model_services.h"
#include "pricing/price_cell_view.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The simple cost-based settings in the order of the file, with their
// element names.
struct HkkbSimpleField {
    const char16_t* Tag;
    double (Tvyn6DataHkkbSimple::*Get)() const;
    void (Tvyn6DataHkkbSimple::*Set)(double);
};

// One table drives both writing and reading through the getter and setter pointers. Writing
// follows this order, while reading matches names without regard to case, so order does not matter
// there.
constexpr HkkbSimpleField kHkkbSimpleFields[] = {
    {u"AufschlagVorRundung", &Tvyn6DataHkkbSimple::AufschlagVorRundung, &Tvyn6DataHkkbSimple::SetAufschlagVorRundung},
    {u"AufschlagNachRundung", &Tvyn6DataHkkbSimple::AufschlagNachRundung,
     &Tvyn6DataHkkbSimple::SetAufschlagNachRundung},
    {u"HkkbSimpleStundenSatzBeratung", &Tvyn6DataHkkbSimple::StundenSatzBeratung,
     &Tvyn6DataHkkbSimple::SetStundenSatzBeratung},
    {u"HkkbSimpleStundenSatzWerkstatt", &Tvyn6DataHkkbSimple::StundenSatzWerkstatt,
     &Tvyn6DataHkkbSimple::SetStundenSatzWerkstatt},
    {u"HkkbSimpleRisikoBeratung", &Tvyn6DataHkkbSimple::RisikoBeratung, &Tvyn6DataHkkbSimple::SetRisikoBeratung},
    {u"HkkbSimpleRisikoWerkstatt", &Tvyn6DataHkkbSimple::RisikoWerkstatt, &Tvyn6DataHkkbSimple::SetRisikoWerkstatt},
    {u"HkkbSimpleMaterialGemeinkosten", &Tvyn6DataHkkbSimple::MaterialGemeinkosten,
     &Tvyn6DataHkkbSimple::SetMaterialGemeinkosten},
    {u"HkkbSimpleGewinn", &Tvyn6DataHkkbSimple::Gewinn, &Tvyn6DataHkkbSimple::SetGewinn},
    {u"HkkbSimpleMwStSatz", &Tvyn6DataHkkbSimple::MwStSatz, &Tvyn6DataHkkbSimple::SetMwStSatz},
    {u"HkkbSimpleBonus", &Tvyn6DataHkkbSimple::Bonus, &Tvyn6DataHkkbSimple::SetBonus},
    {u"HkkbSimpleBonusweitergabeProz", &Tvyn6DataHkkbSimple::BonusweitergabeProz,
     &Tvyn6DataHkkbSimple::SetBonusweitergabeProz},
};

// Its PosNr attribute tells which AW slot an element holds.
const QString kAwValueTag = u"HkkbSimpleAwValue"_s;

} // namespace

// The four lists are created with this object as parent, the Swiss base data without one.
TVyn6FormelSimple::TVyn6FormelSimple()
    : fGlasFormeln(kvXmlCreate<TVyn6FormelSimpleMulKonstGlasListe>(this)),
      fBeschichtungsFormeln(kvXmlCreate<TVyn6FormelSimpleMulKonstBeschListe>(this)),
      fGlasFormelEingeschaftenliste(kvXmlCreate<TVyn6FormelSimpleGlasformelEingeschaftenliste>(this)),
      fZuschlagsformelEingeschaftenliste(kvXmlCreate<TVyn6FormelSimpleZuschlagsformelEingeschaftenliste>(this)),
      fFormelSimpleBasisdatenCH(kvXmlCreate<TVyn6FormelSimpleBasisdatenCH>())
{
}

TVyn6FormelSimple::~TVyn6FormelSimple() = default;

std::unique_ptr<TVyn6FormelSimple> TVyn6FormelSimple::Create()
{
    return kvXmlCreate<TVyn6FormelSimple>();
}

void TVyn6FormelSimple::Clear()
{
    // Each formula list gets its standard formula back after clearing, so a cleared model still
    // has one in each. fLandCh and the Swiss base data are not reset here.
    TkvXmlBaseObjectItem::Clear();
    fBeschichtungsFormeln->Clear();
    fBeschichtungsFormeln->AddStandardFormel();
    fGlasFormeln->Clear();
    fGlasFormeln->AddStandardFormel();
    fGlasFormelEingeschaftenliste->Clear();
    fZuschlagsformelEingeschaftenliste->Clear();
    fHkkbSimple.Clear();
    fDeaktivierteGlaeser.Clear();
    fLadeHinweise.clear();
    // Resetting the two read flags lets AfterLoad judge only what the next load reads.
    fGelesenSchweiz = false;
    fGelesenKostenkalkulation = false;
}

// ---- derived values --------------------------------------------------------

Tvyn6FormelRundenTyp TVyn6FormelSimple::Rundung() const
{
    // In the Swiss variant the rounding comes from the Swiss data and both markups are 0;
    // otherwise all of them come from the cost settings.
    return fLandCh ? fFormelSimpleBasisdatenCH->Rundung() : fHkkbSimple.Rundung();
}

double TVyn6FormelSimple::AufschlagVorRundung() const
{
    return fLandCh ? 0 : fHkkbSimple.AufschlagVorRundung();
}

double TVyn6FormelSimple::AufschlagNachRundung() const
{
    return fLandCh ? 0 : fHkkbSimple.AufschlagNachRundung();
}

double TVyn6FormelSimple::MwStSatz() const
{
    return fLandCh ? fFormelSimpleBasisdatenCH->Werte().MwStSatz : fHkkbSimple.MwStSatz();
}

// ---- XML -------------------------------------------------------------------

void TVyn6FormelSimple::WriteHkkbSimple(QIODevice& aStream) const
{
    // Each setting is written as a float element in table order. Then one int element follows for
    // each AW slot, carrying that slot's PosNr as attribute.
    for (const HkkbSimpleField& field : kHkkbSimpleFields)
        WriteXmlFloatElement(aStream, QString::fromUtf16(field.Tag), (fHkkbSimple.*field.Get)(), false);
    for (int i = 0; i < Tvyn6DataHkkbSimple::AwDataCount; ++i)
        WriteXmlIntElementAttr(aStream, kAwValueTag,
                               XmlAttribute(u"PosNr"_s, QString::number(fHkkbSimple.AwDataPosNrFromIndex(i))),
                               fHkkbSimple.GetAwDataOwnValueByIndex(i), false);
}

void TVyn6FormelSimple::WriteContent(QIODevice& aStream) const
{
    TkvXmlBaseObjectItem::WriteContent(aStream);
    // The rounding is written from the cost settings in both variants, ahead of the variant's own
    // block.
    WriteXmlIntElement(aStream, u"Rundung"_s, vyn6FormelRundenTypIndexFromTyp(fHkkbSimple.Rundung()), false);
    // Only the current variant's block is written, which is why a file holds one country's
    // settings.
    if (fLandCh)
        fFormelSimpleBasisdatenCH->WriteToStream(aStream);
    else
        WriteHkkbSimple(aStream);
    fGlasFormelEingeschaftenliste->WriteToStream(aStream);
    fGlasFormeln->WriteToStream(aStream);
    fZuschlagsformelEingeschaftenliste->WriteToStream(aStream);
    fBeschichtungsFormeln->WriteToStream(aStream);
    // Each deactivated lens code is written as an element of its own.
    for (int i = 0; i < fDeaktivierteGlaeser.Count(); ++i)
        WriteXmlElement(aStream, u"GlasCodeDeaktiv"_s, fDeaktivierteGlaeser[i], true, false);
}

void TVyn6FormelSimple::SetElementValue(const QString& aElement, const QString& aValue)
{
    // The rounding goes to both settings blocks, so either variant takes the file's value.
    if (SameXmlTag(aElement, "Rundung"_L1)) {
        // A Swiss element that follows sets its own rounding again.
        const Tvyn6FormelRundenTyp rundung = vyn6FormelRundenTypTypFromIndex(StrToIntOrZero(aValue));
        fHkkbSimple.SetRundung(rundung);
        fFormelSimpleBasisdatenCH->SetRundung(rundung);
        return;
    }
    if (SameXmlTag(aElement, "GlasCodeDeaktiv"_L1)) {
        // Adds the code unless it is empty or already present.
        SetGlasIsDeaktiviert(aValue, true);
        return;
    }
    // Names match without regard to case, and an element that matches none is ignored. Any matched
    // setting marks the file as holding cost settings.
    for (const HkkbSimpleField& field : kHkkbSimpleFields) {
        if (aElement.compare(QStringView(field.Tag), Qt::CaseInsensitive) == 0) {
            (fHkkbSimple.*field.Set)(StrToFloatAnySeparator(aValue));
            fGelesenKostenkalkulation = true;
            return;
        }
    }
}

void TVyn6FormelSimple::SetElementValueWithAttrib(const QString& aElement, const QString& aAttribName,
                                                  const QString& aAttribValue, const QString& aValue)
{
    // Only AW value elements with a PosNr attribute are taken.
    if (aElement.compare(kAwValueTag, Qt::CaseInsensitive) != 0 || !SameXmlTag(aAttribName, "PosNr"_L1))
        return;
    fGelesenKostenkalkulation = true;
    const int posNr = StrToIntOrZero(aAttribValue);
    // A PosNr that maps to no slot is dropped, though the element has already counted as cost
    // settings read.
    if (Tvyn6DataHkkbSimple::AwDataIndexFromPosNr(posNr) >= 0)
        fHkkbSimple.SetAwDataOwnValueByPosNr(posNr, StrToIntOrZero(aValue));
}

TkvXmlBaseObject* TVyn6FormelSimple::ChildObjectFromTag(const QString& aElement)
{
    if (SameXmlTag(aElement, "FsGlFoEList"_L1))
        return fGlasFormelEingeschaftenliste.get();
    if (SameXmlTag(aElement, "FsZuFoEList"_L1))
        return fZuschlagsformelEingeschaftenliste.get();
    if (SameXmlTag(aElement, "FSMulKonstGlasList"_L1))
        return fGlasFormeln.get();
    if (SameXmlTag(aElement, "FSMulKonstBeschList"_L1))
        return fBeschichtungsFormeln.get();
    // Meeting the Swiss block sets fGelesenSchweiz, which AfterLoad uses to tell the file's
    // variant.
    if (SameXmlTag(aElement, "Vyn6FormelSimpleBasisDatenCH"_L1)) {
        fGelesenSchweiz = true;
        return fFormelSimpleBasisdatenCH.get();
    }
    return nullptr;
}

void TVyn6FormelSimple::AfterLoad()
{
    TkvXmlBaseObjectItem::AfterLoad();
    // The formula lists are checked before the code replacement; the two property lists are
    // checked only after it, so entries the replacement makes equal are seen.
    fGlasFormeln->checkDoppelEintraege();
    fBeschichtungsFormeln->checkDoppelEintraege();
    EdvCodesErsetzenFromVyn6Dataobject();
    fGlasFormelEingeschaftenliste->checkDoppelEintraege();
    fGlasFormelEingeschaftenliste->OptimizeFixPreise();
    fZuschlagsformelEingeschaftenliste->checkDoppelEintraege();
    // Names are loaded after the replacement, so they follow the new codes.
    LoadZuschlagBezeichnungenFromVyn6Dataobject();
    // Runs last, on the replaced codes.
    SetSameFormelToZuschlag();

    // A file holds the settings of one country variant only; loading it in
    // the other variant loses the settings it lacks.
    if (fLandCh && !fGelesenSchweiz && fGelesenKostenkalkulation)
        AddLadeHinweis(u"Die Formeldatei enthält keine Schweizer Einstellungen: die bisherigen Schweizer "
                       u"Einstellungen bleiben bestehen, nur die Rundung wurde aus der Datei übernommen."_s);
    else if (!fLandCh && fGelesenSchweiz)
        AddLadeHinweis(u"Die Formeldatei wurde mit Schweizer Einstellungen gespeichert: sie enthält keine "
                       u"Einstellungen der einfachen Kostenkalkulation, diese stehen jetzt auf 0."_s);
}

void TVyn6FormelSimple::Assign(const TkvXmlBaseObject& aSource)
{
    // The other model writes the settings of its own variant, so this one
    // reads them in that variant.
    if (const auto* other = dynamic_cast<const TVyn6FormelSimple*>(&aSource))
        fLandCh = other->LandCh();
    TkvXmlBaseObjectItem::Assign(aSource);
}

void TVyn6FormelSimple::LoadFromFile(const QString& aFilename)
{
    const QFileInfo info(aFilename);
    // A missing file passes this test and fails at open instead.
    if (info.exists() && info.size() > MaxFormelDateiBytes)
        throw EInOutError(u"TVyn6FormelSimple.LoadFromFile -> Datei zu groß: "_s + aFilename);
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(u"TVyn6FormelSimple.LoadFromFile -> Datei kann nicht geöffnet werden: "_s + aFilename
                          + u" -> "_s + file.errorString());
    // Read one byte more than allowed, so a file that grew meanwhile is refused too.
    const QByteArray bytes = file.read(MaxFormelDateiBytes + 1);
    // The read's error state is checked separately, since a failed read can still return some
    // bytes.
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(u"TVyn6FormelSimple.LoadFromFile -> Datei kann nicht gelesen werden: "_s + aFilename
                          + u" -> "_s + file.errorString());
    if (bytes.size() > MaxFormelDateiBytes)
        throw EInOutError(u"TVyn6FormelSimple.LoadFromFile -> Datei zu groß: "_s + aFilename);
    // The data object is checked before any content is parsed, so a load without one throws before
    // LoadFromBytes runs.
    CheckVyn6Dataobject(u"TVyn6FormelSimple.CopyToVyn6Dataobject"_s);
    LoadFromBytes(bytes);
}

// ---- deactivated lenses ----------------------------------------------------

bool TVyn6FormelSimple::GetGlasIsDeaktiviert(const QString& aGlasCode) const
{
    return fDeaktivierteGlaeser.Contains(aGlasCode);
}

void TVyn6FormelSimple::SetGlasIsDeaktiviert(const QString& aGlasCode, bool Value)
{
    // Empty codes are never stored or removed.
    if (aGlasCode.isEmpty())
        return;
    const int index = fDeaktivierteGlaeser.IndexOf(aGlasCode);
    if (Value && index < 0)
        fDeaktivierteGlaeser.Add(aGlasCode);
    else if (!Value && index >= 0)
        fDeaktivierteGlaeser.Delete(index);
}

void TVyn6FormelSimple::DeaktiveGlascodesToStrings(TStringList& aStrings) const
{
    aStrings.Assign(fDeaktivierteGlaeser);
}

// ---- repairs after loading -------------------------------------------------

void TVyn6FormelSimple::CheckVyn6Dataobject(const QString& aRoutine) const
{
    // The message names the calling routine given in aRoutine.
    if (fVyn6Dataobject == nullptr)
        throw EkvException(aRoutine + u" -> fVyn6Dataobject = NIL"_s);
}

void TVyn6FormelSimple::EdvCodesErsetzenFromVyn6Dataobject()
{
    CheckVyn6Dataobject(u"TVyn6FormelSimple.CopyToVyn6Dataobject"_s);
    const PricingLookupServices* lookup = Lookup();
    // A lens replacement is applied only when the new code exists in the data model; coating
    // replacements are applied without such a test.
    for (const auto& [alt, neu] : lookup->GlasCodeErsetzungen()) {
        if (lookup->GlasByEdvCode(neu) == nullptr)
            continue;
        for (int i = 0; i < fGlasFormelEingeschaftenliste->Count(); ++i) {
            TVyn6FormelSimpleGlasformelEingeschaften* entry = fGlasFormelEingeschaftenliste->GlasformelEingeschaftenFromIndex(i);
            // Matching ignores case: with the pair ab1 to AB2, an entry AB1 becomes AB2.
            if (entry->EdvCode().compare(alt, Qt::CaseInsensitive) == 0)
                entry->SetEdvCode(neu);
        }
    }
    for (const auto& [alt, neu] : lookup->BeschichtungCodeErsetzungen()) {
        for (int i = 0; i < fZuschlagsformelEingeschaftenliste->Count(); ++i) {
            Tvyn6DataBeschichtungspreisKombinationenRecord& key =
                fZuschlagsformelEingeschaftenliste->ZuschlagsformelEingeschaftenFromIndex(i)->BeschichtungspreisKombination;
            if (key.RM2EdvCode.compare(alt, Qt::CaseInsensitive) == 0)
                key.RM2EdvCode = neu;
        }
    }
}

void TVyn6FormelSimple::LoadZuschlagBezeichnungenFromVyn6Dataobject()
{
    CheckVyn6Dataobject(u"TVyn6FormelSimple.LoadBezeichnungenFromVyn6Dataobject"_s);
    const PricingLookupServices* lookup = Lookup();
    for (int i = 0; i < fZuschlagsformelEingeschaftenliste->Count(); ++i) {
        Tvyn6DataBeschichtungspreisKombinationenRecord& key =
            fZuschlagsformelEingeschaftenliste->ZuschlagsformelEingeschaftenFromIndex(i)->BeschichtungspreisKombination;
        // A coating the document lacks keeps the name the file gave it.
        if (const CoatingPricingView* coating = lookup->BeschichtungByEdvCode(key.RM2EdvCode))
            key.RM2Bezeichnung = coating->GetBezeichnung(1, blkLang);
    }
}

void TVyn6FormelSimple::SetSameFormelToZuschlag()
{
    TVyn6FormelSimpleZuschlagsformelEingeschaftenliste* list = fZuschlagsformelEingeschaftenliste.get();
    QHash<QString, QString> firstFormel;  // by upper-cased coating code
    // Gives every surcharge entry the formula of the first entry with the same coating code,
    // compared upper-cased. For example, entries ar1/F1, AR1/F2 and AR2/F3 end as F1, F1 and F3.
    for (int i = 0; i < list->Count(); ++i) {
        TVyn6FormelSimpleZuschlagsformelEingeschaften* entry = list->ZuschlagsformelEingeschaftenFromIndex(i);
        const QString code = entry->BeschichtungspreisKombination.RM2EdvCode.toUpper();
        auto it = firstFormel.constFind(code);
        if (it == firstFormel.constEnd())
            firstFormel.insert(code, entry->FormelId());
        else
            entry->SetFormelId(it.value());
    }
}

// ---- the data model's lenses and coatings ----------------------------------

PricingLookupServices* TVyn6FormelSimple::Lookup() const
{
    // Nullptr without a data object; the list accessors below work the same way.
    return fVyn6Dataobject != nullptr ? fVyn6Dataobject->Services().Pricing.get() : nullptr;
}

LensListServices* TVyn6FormelSimple::LensList() const
{
    return fVyn6Dataobject != nullptr ? fVyn6Dataobject->Services().Lenses.get() : nullptr;
}

CoatingListServices* TVyn6FormelSimple::CoatingList() const
{
    return fVyn6Dataobject != nullptr ? fVyn6Dataobject->Services().Coatings.get() : nullptr;
}

void TVyn6FormelSimple::AlleGlasEdvCodesToStrings(TStringList& aStrings) const
{
    // Cleared first, so without a lens list the result is empty.
    aStrings.Clear();
    if (const LensListServices* lenses = LensList())
        lenses->AlleGlasEdvCodesToStrings(aStrings);
}

void TVyn6FormelSimple::AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings) const
{
    aStrings.Clear();
    if (const CoatingListServices* coatings = CoatingList())
        coatings->AllCoatingCodes(aStrings);
}

Tvyn6MaterialSet TVyn6FormelSimple::GlasMaterialSetAlleVerwendeten() const
{
    // Collects the material of each lens code in the lens list that the pricing lookup knows.
    // Without a lookup the set stays empty.
    Tvyn6MaterialSet result;
    const PricingLookupServices* lookup = Lookup();
    if (lookup == nullptr)
        return result;
    TStringList codes;
    AlleGlasEdvCodesToStrings(codes);
    for (int i = 0; i < codes.Count(); ++i)
        if (const LensPricingView* lens = lookup->GlasByEdvCode(codes[i]))
            result.Include(lens->Material());
    return result;
}
