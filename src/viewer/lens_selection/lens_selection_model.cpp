/*
 * The model behind the lens selection tab keeps per side the prescription, minimum diameter,
 * diameter list and choice, and prices, along with the lens type, the lens, five coating slots and
 * the price field. It recomputes prices through the catalogue and price lookups built from the
 * document. Each setter changes one input and recomputes only what depends on it: a new lens goes
 * through ApplyGlas, prescription and diameter changes through CalcSeitenPreisNeu for one side,
 * and typed prices and frame or other prices only through CalcSumme. fComputed holds the last
 * computed prices per side, while fSides[].Preise may hold prices typed over them. ApplyDataChange
 * does nothing until Initialise has run.
 */
#include "viewer/lens_selection/lens_selection_model.h"

#include "base/exceptions.h"
#include "catalogue_types/diameter.h"
#include "document/app/price_list_document.h"
#include "settings/viewer_texts.h"

namespace {

// The coating type of each slot, in slot order: slot 0 takes btEt, slot 1 btFarbe, and slots 2 to
// 4 share BtSonstiges. FillOptions lists each slot's names by this type.
constexpr Tvyn6BeschichtungsTyp kSlotTyp[LensSelectionCoatingCount] = {btEt, btFarbe, BtSonstiges, BtSonstiges,
                                                                      BtSonstiges};

} // namespace

LensSelectionModel::LensSelectionModel(PriceListDocument& aDocument, QObject* aParent)
    : QObject(aParent), fDocument(aDocument), fPriceKind(aDocument.priceKind()), fCatalogue(aDocument),
      fPrices(aDocument)
{
    // Another price kind or new data in the document: everything anew, with
    // the user's choices.
    connect(&fDocument, &PriceListDocument::dataChanged, this, &LensSelectionModel::ApplyDataChange);
    // A new price kind recalculates every price and then tells the comparison lists.
    connect(&fDocument, &PriceListDocument::priceKindChanged, this, &LensSelectionModel::SetPriceKind);
    // A replaced document only updates the kind stored here; this lambda recalculates nothing.
    connect(&fDocument, &PriceListDocument::documentReplaced, this, [this] { fPriceKind = fDocument.priceKind(); });
}

// Starts with no type and no lens and with the first price field, or an empty one when the
// catalogue has none. ApplyGlas then fills the diameters and options and computes the prices.
void LensSelectionModel::Initialise()
{
    fInitialised = true;
    // The leading empty entry lets the type combo show "no type".
    fTypNamen = QStringList{QString()} + fCatalogue.lensTypeNames();
    fPreisfeldNamen = fCatalogue.priceFieldNames();
    fPreisfeld = fPreisfeldNamen.value(0);
    fTyp.clear();
    fGlasNamen = QStringList{QString()} + fCatalogue.lensNames(fTyp);
    fGlasName.clear();
    fGlasEdv.clear();
    ApplyGlas();
    emit calcParamsChanged();
}

// Clearing the lens name and code before ApplyGlas makes the lens, its coatings and its diameters
// start anew for the new type.
void LensSelectionModel::SetTyp(const QString& aTyp)
{
    fTyp = aTyp;
    fGlasNamen = QStringList{QString()} + fCatalogue.lensNames(fTyp);
    fGlasName.clear();
    fGlasEdv.clear();
    ApplyGlas();
}

void LensSelectionModel::SetGlasName(const QString& aName)
{
    fGlasName = aName;
    fGlasEdv = fCatalogue.lensCodeByName(aName);
    ApplyGlas();
}

// A typed code whose lens is missing from the current type's list is appended to it, so the combo
// can still show that lens.
void LensSelectionModel::SetGlasEdv(const QString& aCode)
{
    fGlasEdv = aCode;
    const LensFacts lLens = fCatalogue.lens(aCode);
    fGlasName = lLens.Name;
    if (lLens.Found && !fGlasNamen.contains(lLens.Name))
        fGlasNamen << lLens.Name;
    ApplyGlas();
}

// Order matters: fGlas must be set before the undeliverable list and FillOptions read its code and
// material. Coatings are cleared because their options depend on the lens.
void LensSelectionModel::ApplyGlas()
{
    fGlas = fCatalogue.lens(fGlasEdv);
    fBeschNichtLieferbar = fGlas.Found ? fCatalogue.undeliverableCoatingNames(fGlas.Code) : QStringList();
    for (LensSelectionCoatingState& c : fCoatings)
        c = LensSelectionCoatingState();
    FillDurchmesser(lsRechts);
    FillDurchmesser(lsLinks);
    FillOptions();
    CalcGlasAuswahlPreise();
}

void LensSelectionModel::ApplyDataChange()
{
    if (!fInitialised)
        return;
    fTypNamen = QStringList{QString()} + fCatalogue.lensTypeNames();
    if (!fTypNamen.contains(fTyp))
        fTyp.clear();
    fGlasNamen = QStringList{QString()} + fCatalogue.lensNames(fTyp);
    fPreisfeldNamen = fCatalogue.priceFieldNames();
    if (!fPreisfeldNamen.contains(fPreisfeld))
        fPreisfeld = fPreisfeldNamen.value(0);

    // The lens by its code; a code that named no lens before stays as typed.
    const bool lHadLens = fGlas.Found;
    // If the code named a lens before and now names none, the code and name are cleared. A typed
    // code that never named a lens stays as it is.
    fGlas = fCatalogue.lens(fGlasEdv);
    if (fGlas.Found) {
        fGlasName = fGlas.Name;
        if (!fGlasNamen.contains(fGlasName))
            fGlasNamen << fGlasName;
    } else if (lHadLens) {
        fGlasEdv.clear();
        fGlasName.clear();
    }
    fBeschNichtLieferbar = fGlas.Found ? fCatalogue.undeliverableCoatingNames(fGlas.Code) : QStringList();

    // The diameters chosen, where the lens still has them for the prescription.
    for (const LensSelectionSide lSide : {lsRechts, lsLinks}) {
        // The chosen text is read before FillDurchmesser replaces the list and index. If it is
        // still in the new list, it is chosen again; otherwise the first entry that reaches MinDm
        // stays chosen.
        const QString lChosen = fSides[lSide].DurchmesserText();
        FillDurchmesser(lSide);
        const int i = lChosen.isEmpty() ? -1 : int(fSides[lSide].Durchmesser.indexOf(lChosen));
        if (i >= 0)
            fSides[lSide].DurchmesserIndex = i;
    }

    // The coatings by their codes, as a typed code keeps them; without the
    // lens none stays.
    FillOptions();
    for (LensSelectionCoatingState& c : fCoatings) {
        if (lHadLens && !fGlas.Found) {
            c.Name.clear();
            c.Code.clear();
            continue;
        }
        // A code that still names a coating keeps it, and the name is added to the slot's list if
        // missing. A chosen name whose code resolves to nothing is cleared. A typed code that had
        // no name stays.
        const QString lName = fCatalogue.coatingName(c.Code);
        if (!lName.isEmpty()) {
            c.Name = lName;
            if (!c.Namen.contains(lName))
                c.Namen << lName;
        } else if (!c.Name.isEmpty()) {
            c.Name.clear();
            c.Code.clear();
        }
    }
    CalcGlasAuswahlPreise();
    emit calcParamsChanged();
}

// Picks the first diameter in which either Dm1 or Dm2 reaches MinDm. For example, with MinDm 70
// and entries 65/65 and 70/65, the index is 1. If no entry reaches MinDm, or there is no lens, the
// index is -1.
void LensSelectionModel::FillDurchmesser(LensSelectionSide aSide)
{
    LensSelectionSideState& s = fSides[aSide];
    s.Durchmesser = fGlas.Found ? fCatalogue.diameters(fGlas.Code, s.Sph, s.Cyl, s.Add) : QStringList();
    s.DurchmesserIndex = -1;
    for (int i = 0; i < s.Durchmesser.size(); ++i) {
        const Tvyn6Durchmesser lDm = Tvyn6Durchmesser::Create(s.Durchmesser[i]);
        if (lDm.Dm1() >= s.MinDm || lDm.Dm2() >= s.MinDm) {
            s.DurchmesserIndex = i;
            break;
        }
    }
}

// Without a lens, each slot offers only the empty entry.
void LensSelectionModel::FillOptions()
{
    for (int i = 0; i < LensSelectionCoatingCount; ++i) {
        QStringList lNamen;
        if (fGlas.Found)
            for (const QString& n : fCatalogue.coatingNames(fGlas.Material, kSlotTyp[i]))
                if (!fBeschNichtLieferbar.contains(n))
                    lNamen << n;
        fCoatings[i].Namen = QStringList{QString()} + lNamen;
    }
}

void LensSelectionModel::SetCoatingName(LensSelectionCoating aSlot, const QString& aName)
{
    LensSelectionCoatingState& c = fCoatings[aSlot];
    c.Name = aName;
    // The code is looked up by the name together with the current lens code, so it depends on the
    // lens chosen.
    c.Code = fCatalogue.coatingCodeByName(aName, fGlasEdv);
    CalcGlasAuswahlPreise();
}

void LensSelectionModel::SetCoatingCode(LensSelectionCoating aSlot, const QString& aCode)
{
    LensSelectionCoatingState& c = fCoatings[aSlot];
    c.Code = aCode;
    c.Name = fCatalogue.coatingName(aCode);
    if (!c.Name.isEmpty() && !c.Namen.contains(c.Name))
        c.Namen << c.Name;
    CalcGlasAuswahlPreise();
}

void LensSelectionModel::SetRefraktion(LensSelectionSide aSide, double aSph, double aCyl, double aAdd)
{
    LensSelectionSideState& s = fSides[aSide];
    // The coatings' prices depend only on whether the cylinder is 0.
    const bool lSphTorChanged = (s.Cyl == 0) != (aCyl == 0);
    s.Sph = aSph;
    s.Cyl = aCyl;
    s.Add = aAdd;
    FillDurchmesser(aSide);
    // Only this side's lens price (and its coatings' prices when the kind
    // changed); the combination test does not depend on the prescription.
    CalcSeitenPreisNeu(aSide, lSphTorChanged);
    emit calcParamsChanged();
}

// Slot 0 is the lens price; it is 0 without a lens or without an answer. Without
// aMitBeschichtungen, the coating slots keep their last computed values from fComputed. Assigning
// Preise replaces any prices typed for this side.
void LensSelectionModel::CalcSeitenPreise(LensSelectionSide aSide, bool aMitBeschichtungen)
{
    LensSelectionSideState& s = fSides[aSide];
    std::array<double, LensSelectionPriceCount>& lComputed = fComputed[aSide];
    lComputed[0] = 0;
    if (fGlas.Found) {
        PriceRequest r;
        r.GlasEdv = fGlas.Code;
        r.Sph = s.Sph;
        r.Cyl = s.Cyl;
        r.Add = s.Add;
        r.Durchmesser = Tvyn6Durchmesser::Create(s.DurchmesserText());
        r.PreisbezeichnungsId = fPreisbezeichnungsId;
        const std::optional<PriceAnswer> a = fPrices.price(r);
        lComputed[0] = a ? a->Gesamtpreis() : 0;
    }
    if (aMitBeschichtungen)
        for (int i = 0; i < LensSelectionCoatingCount; ++i)
            lComputed[size_t(i) + 1] =
                fPrices.coatingPrice(fCoatings[i].Code, fGlas.Code, s.Cyl, fPreisbezeichnungsId).value_or(0);
    s.Preise = lComputed;
}

#ifdef LPL_CHECK_CACHES
// Copies the state, recomputes everything with signals blocked, and raises if prices, coating
// errors or the info text differ. The fully computed state is left in place.
void LensSelectionModel::CheckAgainstFullComputation()
{
    const auto lSides = fSides;
    const auto lCoatings = fCoatings;
    const QString lInfo = fInfo;
    const QSignalBlocker b(this);
    CalcGlasAuswahlPreise();
    for (size_t i = 0; i < fSides.size(); ++i)
        if (fSides[i].Preise != lSides[i].Preise)
            RaiseKvException(QStringLiteral("LensSelectionModel.CalcSeitenPreisNeu"),
                             QStringLiteral("partial computation differs from the full one"));
    for (size_t i = 0; i < fCoatings.size(); ++i)
        if (fCoatings[i].Fehler != lCoatings[i].Fehler || fInfo != lInfo)
            RaiseKvException(QStringLiteral("LensSelectionModel.CalcSeitenPreisNeu"),
                             QStringLiteral("partial combination test differs from the full one"));
}
#endif

void LensSelectionModel::SetMinDm(LensSelectionSide aSide, int aMinDm)
{
    fSides[aSide].MinDm = aMinDm;
    FillDurchmesser(aSide);
    CalcSeitenPreisNeu(aSide, false);
    emit calcParamsChanged();
}

void LensSelectionModel::SetDurchmesserIndex(LensSelectionSide aSide, int aIndex)
{
    LensSelectionSideState& s = fSides[aSide];
    // An index outside the list becomes -1, meaning no diameter is chosen.
    s.DurchmesserIndex = aIndex >= 0 && aIndex < s.Durchmesser.size() ? aIndex : -1;
    CalcSeitenPreisNeu(aSide, false);
}

void LensSelectionModel::CalcSeitenPreisNeu(LensSelectionSide aSide, bool aMitBeschichtungen)
{
    CalcSeitenPreise(aSide, aMitBeschichtungen);
    // The other side's computed prices replace any typed over them, as the
    // full computation would.
    const LensSelectionSide lOther = aSide == lsRechts ? lsLinks : lsRechts;
    // fComputed for the other side still holds its last computed prices, so no new lookup is
    // needed.
    fSides[lOther].Preise = fComputed[lOther];
    CalcSumme();
#ifdef LPL_CHECK_CACHES
    CheckAgainstFullComputation();
#endif
    emit changed();
}

void LensSelectionModel::SetGlasVorhanden(LensSelectionSide aSide, bool aValue)
{
    fSides[aSide].GlasVorhanden = aValue;
    CalcSumme();
    emit changed();
    emit calcParamsChanged();
}

void LensSelectionModel::SetPreis(LensSelectionSide aSide, int aSlot, double aValue)
{
    // Slot 0 is the lens and slots 1 to 5 are the coatings; other slots are ignored. A typed price
    // lasts until either side is recalculated.
    if (aSlot < 0 || aSlot >= LensSelectionPriceCount)
        return;
    fSides[aSide].Preise[aSlot] = aValue;
    CalcSumme();
    emit changed();
}

void LensSelectionModel::SetPreisfeld(const QString& aName)
{
    fPreisfeld = aName;
    emit calcParamsChanged();
    CalcGlasAuswahlPreise();
}

void LensSelectionModel::SetPriceKind(Tvyn6DesiPreis aKind)
{
    fPriceKind = aKind;
    CalcGlasAuswahlPreise();
    // The comparison lists price the chosen field under the kind as well.
    emit calcParamsChanged();
}

void LensSelectionModel::SetFassungspreis(double aValue)
{
    fFassung = aValue;
    CalcSumme();
    emit changed();
}

void LensSelectionModel::SetSonstigesPreis(double aValue)
{
    fSonstiges = aValue;
    CalcSumme();
    emit changed();
}

// The GlasVorhanden flags and the price field stay. fTypNamen.value(0) is the leading empty entry,
// so SetTyp clears the lens and recomputes.
void LensSelectionModel::Reset()
{
    for (LensSelectionSideState& s : fSides) {
        s.Sph = 0;
        s.Cyl = 0;
        s.Add = 0;
        s.MinDm = 0;
    }
    fFassung = 0;
    fSonstiges = 0;
    SetTyp(fTypNamen.value(0));
    emit calcParamsChanged();
}

void LensSelectionModel::CalcGlasAuswahlPreise()
{
    // The designation of the chosen field under the price kind shown.
    fPreisbezeichnungsId = fCatalogue.priceDesignationId(fPreisfeld, fPriceKind);
    CalcSeitenPreise(lsRechts, true);
    CalcSeitenPreise(lsLinks, true);
    CalcSumme();
    TestKombi();
    emit pricesCalculated();
    emit changed();
}

void LensSelectionModel::CalcSumme()
{
    // A side sums its six prices only when its lens is ticked as present. For example, a lens at
    // 80 and one coating at 20 give 100, or 0 when unticked. Frame and other prices are not added
    // here.
    for (LensSelectionSideState& s : fSides) {
        s.Summe = 0;
        if (s.GlasVorhanden)
            for (double p : s.Preise)
                s.Summe += p;
    }
}

void LensSelectionModel::TestKombi()
{
    // The codes go in slot order, empty ones included.
    QStringList lCodes;
    for (const LensSelectionCoatingState& c : fCoatings)
        lCodes << c.Code;
    const CombinationTestResult lResult = fCatalogue.testCombination(fGlasEdv, lCodes);
    for (LensSelectionCoatingState& c : fCoatings)
        c.Fehler = !c.Code.isEmpty() && lResult.FehlerCodes.contains(c.Code, Qt::CaseInsensitive);
    fInfo.clear();
    // Codes the combination requires are listed by name under a request to choose them.
    if (!lResult.ZwangsCodes.isEmpty()) {
        QStringList lNamen;
        for (const QString& lCode : lResult.ZwangsCodes)
            lNamen << fCatalogue.coatingName(lCode);
        fInfo = ViewerText(TkvLanguageItems_Vyn6Viewer::vyn6Vl_GAW_BitteWaehlenSie) + QStringLiteral(":\n")
                + lNamen.join(QLatin1Char('\n'));
    }
}

TGlaeservergleichsListeCalcParams LensSelectionModel::CalcParams() const
{
    TGlaeservergleichsListeCalcParams p;
    // One field type serves all three price fields of the comparison lists.
    const Tvyn6PreisFeldTyp lTyp = fCatalogue.priceFieldType(fPreisfeld, fPriceKind);
    p.PftEk = lTyp;
    p.PftVK = lTyp;
    p.PftHwl = lTyp;
    p.GlasRechtsVorhanden = fSides[lsRechts].GlasVorhanden;
    p.GlasLinksVorhanden = fSides[lsLinks].GlasVorhanden;
    p.MinDmR = fSides[lsRechts].MinDm;
    p.MinDmL = fSides[lsLinks].MinDm;
    p.SphR = fSides[lsRechts].Sph;
    p.SphL = fSides[lsLinks].Sph;
    p.CylR = fSides[lsRechts].Cyl;
    p.CylL = fSides[lsLinks].Cyl;
    p.AddR = fSides[lsRechts].Add;
    p.AddL = fSides[lsLinks].Add;
    return p;
}

TGlaeservergleichslisteBasisData LensSelectionModel::BasisData() const
{
    TGlaeservergleichslisteBasisData d;
    d.HerstellerEdvCodeSubCodeLand = fCatalogue.firstAddressKey();
    d.GlasEdv = fGlasEdv;
    d.VergEdv = fCoatings[lsVerguetung].Code;
    d.FarbeEdv = fCoatings[lsFarbe].Code;
    d.Option1Edv = fCoatings[lsOption1].Code;
    d.Option2Edv = fCoatings[lsOption2].Code;
    d.Option3Edv = fCoatings[lsOption3].Code;
    return d;
}

void LensSelectionModel::ApplyBasisData(const TGlaeservergleichslisteBasisData& aData)
{
    // The lens comes first, because SetGlasEdv clears every coating through ApplyGlas. Each
    // SetCoatingCode then recalculates all prices once.
    SetGlasEdv(aData.GlasEdv);
    const QString lCodes[LensSelectionCoatingCount] = {aData.VergEdv, aData.FarbeEdv, aData.Option1Edv,
                                                       aData.Option2Edv, aData.Option3Edv};
    for (int i = 0; i < LensSelectionCoatingCount; ++i)
        SetCoatingCode(LensSelectionCoating(i), lCodes[i]);
}
