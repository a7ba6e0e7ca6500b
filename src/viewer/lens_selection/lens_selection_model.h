#pragma once
// The lens selection without widgets: a prescription for the right and the
// left eye, a lens chosen by designation or by EDV code (kept in step), up to
// five coatings (Vergütung, Farbe, Option 1 to 3) among those the
// combination rules deliver with the lens, the diameter per side, and the
// prices of the chosen price field per side with the sums. The frame
// (TFrameGlasauswahl) shows this model and hands every input to it.
//
// Prices and catalogue questions go through the document's read-only
// application layer (PriceQuery, LensCatalogue): nothing here changes the
// document.
//
//   LensSelectionModel m(doc);
//   m.Initialise();
//   m.SetGlasEdv("MG150");
//   m.SetRefraktion(lsRechts, -2, -0.5, 0);
//   m.SetCoatingCode(lsVerguetung, "AR1");
//   m.SummeRL();
//
// changed() follows every change of the model's state; calcParamsChanged()
// follows a change of what the comparison lists are computed for.
//
// Speed: a change of the prescription, the Min-DM or the diameter recomputes
// only what depends on it, the side's diameters and lens price (and its coatings' prices when the
// cylinder turns 0 or not 0); the combination test and the other side's
// computed prices stay (prices typed over them give way, as in the full one)
// (a keystroke on the demo document: 186 us with the full computation, most
// of it the combination test, against 2.5 us; 20 lens lookups take 6.5 us).
// Every other change, and each change of the document's data, computes
// everything anew. With LPL_CHECK_CACHES each partial computation is
// checked against the full one.
//
// A change of the document's data (an RM2 import) keeps the user's choices:
// the lists are filled from the new data, the type, lens, coatings,
// diameters and price field are looked up again by their codes and names,
// and only a lens or coating the data no longer have is dropped (a dropped
// lens takes its coatings with it, as choosing no lens does). The choices
// are kept as codes and texts, never as pointers into the data.

#include "document/app/lens_catalogue.h"
#include "document/app/price_query.h"
#include "viewer/lens_selection/comparison_list_data.h"

#include <QObject>
#include <QStringList>
#include <array>

class PriceListDocument;

enum LensSelectionSide { lsRechts = 0, lsLinks = 1 };
// The coating slots, in the order of the boxes.
enum LensSelectionCoating { lsVerguetung = 0, lsFarbe, lsOption1, lsOption2, lsOption3 };
constexpr int LensSelectionCoatingCount = 5;
// Price slots of a side: the lens, then the five coatings.
constexpr int LensSelectionPriceCount = 6;

struct LensSelectionSideState {
    double Sph = 0;
    double Cyl = 0;
    double Add = 0;
    int MinDm = 0;
    bool GlasVorhanden = true;
    QStringList Durchmesser;
    int DurchmesserIndex = -1;
    // The lens price, then the coatings' prices (the user may overwrite them).
    std::array<double, LensSelectionPriceCount> Preise{};
    double Summe = 0;

    QString DurchmesserText() const
    {
        return DurchmesserIndex >= 0 && DurchmesserIndex < Durchmesser.size() ? Durchmesser[DurchmesserIndex]
                                                                              : QString();
    }
};

struct LensSelectionCoatingState {
    QStringList Namen;  // the box's choices
    QString Name;       // the chosen designation
    QString Code;       // its EDV code (or the code typed)
    bool Fehler = false;
};

class LensSelectionModel : public QObject {
    Q_OBJECT

public:
    explicit LensSelectionModel(PriceListDocument& aDocument, QObject* aParent = nullptr);

    // Fills the type and lens lists and the price fields, chooses the first
    // price field and applies the (empty) lens.
    void Initialise();

    // --- lens type and lens ---
    // The first entry is empty (every lens).
    const QStringList& TypNamen() const { return fTypNamen; }
    const QString& Typ() const { return fTyp; }
    // Refills the lens list, chooses the empty entry and applies it.
    void SetTyp(const QString& aTyp);
    // The first entry is empty.
    const QStringList& GlasNamen() const { return fGlasNamen; }
    const QString& GlasName() const { return fGlasName; }
    const QString& GlasEdv() const { return fGlasEdv; }
    // The lens by designation: its code follows, then the lens is applied.
    void SetGlasName(const QString& aName);
    // The lens by code: its designation is chosen (added to the list when
    // missing; none for an unknown code), then the lens is applied.
    void SetGlasEdv(const QString& aCode);
    const LensFacts& Glas() const { return fGlas; }
    // The designations of the coatings not deliverable with the lens.
    const QStringList& BeschNichtLieferbar() const { return fBeschNichtLieferbar; }

    // --- coatings ---
    const LensSelectionCoatingState& Coating(LensSelectionCoating aSlot) const { return fCoatings[aSlot]; }
    void SetCoatingName(LensSelectionCoating aSlot, const QString& aName);
    void SetCoatingCode(LensSelectionCoating aSlot, const QString& aCode);

    // --- prescription and diameters ---
    const LensSelectionSideState& Side(LensSelectionSide aSide) const { return fSides[aSide]; }
    void SetRefraktion(LensSelectionSide aSide, double aSph, double aCyl, double aAdd);
    void SetMinDm(LensSelectionSide aSide, int aMinDm);
    void SetDurchmesserIndex(LensSelectionSide aSide, int aIndex);
    void SetGlasVorhanden(LensSelectionSide aSide, bool aValue);
    // A price typed over the computed one (slot 0 the lens, 1..5 the
    // coatings); only the sums follow.
    void SetPreis(LensSelectionSide aSide, int aSlot, double aValue);

    // --- price field ---
    const QStringList& PreisfeldNamen() const { return fPreisfeldNamen; }
    const QString& Preisfeld() const { return fPreisfeld; }
    void SetPreisfeld(const QString& aName);
    // The price designation the prices are computed for.
    int PreisbezeichnungsId() const { return fPreisbezeichnungsId; }

    // --- sums ---
    double Fassungspreis() const { return fFassung; }
    double SonstigesPreis() const { return fSonstiges; }
    void SetFassungspreis(double aValue);
    void SetSonstigesPreis(double aValue);
    double SummeRechts() const { return fSides[lsRechts].Summe; }
    double SummeLinks() const { return fSides[lsLinks].Summe; }
    double SummeRL() const { return SummeRechts() + SummeLinks(); }
    double SummeGesamt() const { return SummeRL() + fFassung + fSonstiges; }

    // "Bitte wählen Sie:" and the coatings that must be chosen, one per
    // line; empty when none must be.
    const QString& Info() const { return fInfo; }

    // Every refraction and Min-DM 0, the first type, frame price and other
    // costs 0.
    void Reset();

    // --- comparison lists ---
    TGlaeservergleichsListeCalcParams CalcParams() const;
    // The first address's key and the six codes of the selection.
    TGlaeservergleichslisteBasisData BasisData() const;
    // The lens and the five coatings of an entry.
    void ApplyBasisData(const TGlaeservergleichslisteBasisData& aData);

    // Computes the prices of the selection, the sums and the combination test.
    void CalcGlasAuswahlPreise();

    // The document's data changed: the lists are filled from them anew, the
    // choices kept where the data still have them (see above), everything
    // priced once and the comparison lists told (calcParamsChanged). Before
    // Initialise there is nothing to keep, and nothing is done.
    void ApplyDataChange();

    // The price kind the selection is priced under (the document's, kept
    // from its priceKindChanged).
    Tvyn6DesiPreis priceKind() const { return fPriceKind; }
    // Prices the selection under aKind, then tells the comparison lists
    // (calcParamsChanged): their price-field type follows the kind.
    void SetPriceKind(Tvyn6DesiPreis aKind);

signals:
    void changed();
    // CalcGlasAuswahlPreise has priced the whole selection.
    void pricesCalculated();
    // The prescription, the sides, the price field or the price kind changed.
    void calcParamsChanged();

private:
    void ApplyGlas();
    void FillDurchmesser(LensSelectionSide aSide);
    void FillOptions();
    void CalcSumme();
    void TestKombi();
    // The lens price of the side, and with aMitBeschichtungen the coatings'.
    void CalcSeitenPreise(LensSelectionSide aSide, bool aMitBeschichtungen);
    // That, the sums, and changed().
    void CalcSeitenPreisNeu(LensSelectionSide aSide, bool aMitBeschichtungen);
#ifdef LPL_CHECK_CACHES
    // Raises when the full computation gives other prices or marks.
    void CheckAgainstFullComputation();
#endif

    PriceListDocument& fDocument;
    bool fInitialised = false;
    Tvyn6DesiPreis fPriceKind = dpKalkVK;
    LensCatalogue fCatalogue;
    PriceQuery fPrices;
    QStringList fTypNamen;
    QString fTyp;
    QStringList fGlasNamen;
    QString fGlasName;
    QString fGlasEdv;
    LensFacts fGlas;
    QStringList fBeschNichtLieferbar;
    std::array<LensSelectionCoatingState, LensSelectionCoatingCount> fCoatings;
    std::array<LensSelectionSideState, 2> fSides;
    // The prices last computed per side, before any typed over them: a
    // partial computation takes what it does not recompute from here.
    std::array<std::array<double, LensSelectionPriceCount>, 2> fComputed{};
    QStringList fPreisfeldNamen;
    QString fPreisfeld;
    int fPreisbezeichnungsId = 0;
    Tvyn6PreisFeldTyp fPreisfeldTyp = pftNichtGefuellt;
    double fFassung = 0;
    double fSonstiges = 0;
    QString fInfo;
};
