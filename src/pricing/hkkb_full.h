#pragma once
// The full cost-based calculation (HKKB): from the purchase prices of one
// lens or coating cell a material price (purchase price with material
// overhead, risk, the consulting time of the material's work position,
// profit and VAT) and a service price (consulting and workshop positions in
// work units, service risk on the workshop part, profit and VAT). One work
// unit costs the hourly rate / 20. Work positions and their times come from
// the work-position table.
//
// The root holds the settings in one Tvyn6DataFormelHKKB ("HKKBD"). The
// routines that select effect group, risk group and positions take plain
// values, so they can be used and tested without cells.

#include "catalogue_types/price_field_types.h"
#include "model/core/vynx_object.h"
#include "pricing/hkkb_aw3_table.h"

class LensPriceCellView;
class CoatingPriceCellView;

// Result of a lens cell.
struct vyn6hkkbGlasdatarec {
    double Gewinn = 0;
    double Mwst = 0;
    double MPWirkGruppe = 0;
    double MPGlasEK = 0;
    double MPMGK = 0;
    double MPRisiko = 0;
    QString MPPosNr;
    double MPAnzAw3 = 0;
    double MPAW3Wert = 0;
    double MPVKMaretialpreis = 0;
    double MPVKMaretialpreisGewichtet = 0;
    QString HWLBerPosNr;
    double HWLBerAnzAW3 = 0;
    double HWLBerAW3Wert = 0;
    double HWLRisiko = 0;
    QString HWLWerPosNr;
    double HWLWerAnzAW3 = 0;
    double HWLWerAW3Wert = 0;
    double HWLPreis = 0;
    double GlasGesamtpreis = 0;
    double GlasGesamtpreisGewichtet = 0;
    double VKListe = 0;
    QString Fehlermeldung;
};

// Result of a coating cell (no consulting service part). MPPosNr holds
// several positions, each preceded by one blank.
struct vyn6hkkbZuschlagDatarec {
    double Gewinn = 0;
    double Mwst = 0;
    double MPZuschlagEK = 0;
    double MPMGK = 0;
    double MPRisiko = 0;
    QString MPPosNr;
    double MPAnzAw3 = 0;
    double MPAW3Wert = 0;
    double MPVKMaretialpreis = 0;
    double MPVKMaretialpreisGewichtet = 0;
    double HWLRisiko = 0;
    QString HWLWerPosNr;
    double HWLWerAnzAW3 = 0;
    double HWLWerAW3Wert = 0;
    double HWLPreis = 0;
    double ZuschlagGesamtpreis = 0;
    double ZuschlagGesamtpreisGewichtet = 0;
    double VKListe = 0;
    QString Fehlermeldung;
};

// The plain inputs of a lens cell.
struct HkkbLensInput {
    int Fokus = 0;         // 0 single vision, 1 bifocal, 2 trifocal, 3 progressive/office
    double Index = 0;      // refractive index
    bool Mineral = false;
    bool Asphaerisch = false;
    bool Lenti = false;
    bool Marke = false;
    int SphGruppe = 0;
    int CylGruppe = 0;
    double ListenEk = 0;
    double BonusEk = 0;
    double EmpfVk = 0;     // recommended list selling price
};

// The plain inputs of a coating cell.
struct HkkbCoatingInput {
    QString EdvCode;
    int EntspiegelungCode = 0;  // 0, 2, 5, 8, 9
    int FarbeCode = 0;          // 0, 1, 2, 4, 5, 6
    bool Hart = false;
    bool Clean = false;
    bool UV = false;
    bool Phototrop = false;
    int DurchmesserCode = 0;    // 0 no, 1 smaller, 2 larger, 3 optimised
    int DickeCode = 0;          // 0 no, 1 deviating, 2 reduced
    bool AbweichendeDurchbiegung = false;
    bool Dezentration = false;
    bool Verspiegelung = false;
    bool Mattieren = false;
    bool BiTorischeGlaeser = false;
    bool PrismatischerHoehenausgleich = false;
    bool ZylinderdifferenzFerneNaehe = false;
    bool AbweichendeAddition = false;
    double ListenEk = 0;
    double BonusEk = 0;
    double EmpfVk = 0;
};

// Positions and their summed time.
struct HkkbPositionText {
    QString PosNr;
    double Zeit = 0;
};

class Tvyn6DataFormelHKKB : public TCustomVynxObject {
public:
    Tvyn6DataFormelHKKB(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("HKKBD"); }
    // Eleven settings, "RUN", then one "AW3" element (attribute "PosNr") per
    // position whose time differs from its default.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Calls Clear.
    void ClearData(bool InitData) override;

    // The default settings and every time back to its default.
    void Clear();

    // ---- settings (percentages as plain numbers: 19 is 19 %) ----
    double MGK() const { return fMGK; }
    void SetMGK(double aValue) { fMGK = aValue; }
    double Risikogruppe1() const { return fRisikogruppe1; }
    void SetRisikogruppe1(double aValue) { fRisikogruppe1 = aValue; }
    double Risikogruppe2() const { return fRisikogruppe2; }
    void SetRisikogruppe2(double aValue) { fRisikogruppe2 = aValue; }
    double Risikogruppe3() const { return fRisikogruppe3; }
    void SetRisikogruppe3(double aValue) { fRisikogruppe3 = aValue; }
    double RisikogruppeHwl() const { return fRisikogruppeHwl; }
    void SetRisikogruppeHwl(double aValue) { fRisikogruppeHwl = aValue; }
    double AW3Beratung() const { return fAW3Beratung; }
    void SetAW3Beratung(double aValue) { fAW3Beratung = aValue; }
    double AW3Werkstatt() const { return fAW3Werkstatt; }
    void SetAW3Werkstatt(double aValue) { fAW3Werkstatt = aValue; }
    double Gewinn() const { return fGewinn; }
    void SetGewinn(double aValue) { fGewinn = aValue; }
    double MwSt() const { return fMwSt; }
    void SetMwSt(double aValue) { fMwSt = aValue; }
    double Bonusweitergabe() const { return fBonusweitergabe; }
    void SetBonusweitergabe(double aValue) { fBonusweitergabe = aValue; }
    Tvyn6FormelRundenTyp Runden() const { return fRunden; }
    void SetRunden(Tvyn6FormelRundenTyp aValue) { fRunden = aValue; }
    // Stored and written, not applied: the weighting is always 100.
    double Preisgewichtung() const { return fPreisgewichtung; }
    void SetPreisgewichtung(double aValue) { fPreisgewichtung = aValue; }
    Tvyn6HkkbAw3Werte& aw3ZeitvorgabenListe() { return faw3ZeitvorgabenListe; }
    const Tvyn6HkkbAw3Werte& aw3ZeitvorgabenListe() const { return faw3ZeitvorgabenListe; }

    // ---- cells ----
    // Fills the record; false when the cell cannot be calculated (no lens,
    // no list or bonus purchase price) or when the calculation met an error
    // (the record then holds it in Fehlermeldung).
    bool CalcGlasMaterialHwlPreis(LensPriceCellView& aGlaspreis, vyn6hkkbGlasdatarec& aRec) const;
    // MPVKMaretialpreisGewichtet / HWLPreis of a successful calculation, else 0.
    double CalcGlasMaterialPreis(LensPriceCellView& aGlaspreis) const;
    double CalcGlasHwlPreis(LensPriceCellView& aGlaspreis) const;
    bool CalcBeschichtungMaterialHwlPreis(CoatingPriceCellView& aPreis, vyn6hkkbZuschlagDatarec& aRec) const;
    double CalcBeschichtungMaterialPreis(CoatingPriceCellView& aPreis) const;
    double CalcBeschichtungHwlPreis(CoatingPriceCellView& aPreis) const;

    // ---- the calculation on plain values ----
    // Effect group 1.1 .. 5.4; 0 for sph group zero; -1 when none.
    static double HkkbWirkungsgruppe(bool aMineral, double aIndex, double aSph);
    static int HkkbRisikogruppe(int aFokus, bool aMineral, double aIndex, double aSph, double aCyl);
    // Empty when the lens has no material position.
    static QString HkkbAw3PosNrMaterial(bool aMineral, bool aTorisch, bool aAsphaerisch, bool aMarke,
                                        bool aLenti, int aFokus, int aGruppe);
    static QString HkkbAw3PosNrBeratung(int aGruppe, int aFokus, int aSph, int aCyl, bool aMarke);
    static QString HkkbAw3PosNrWerkstatt(int aGruppe, int aFokus, int aSph, int aCyl, bool aMarke);
    void HkkbCalcGlasdatarec(const HkkbLensInput& aInput, vyn6hkkbGlasdatarec& aRec,
                             double aGewichtung = 100) const;
    // The surcharge positions (each after one blank) and the sum of their times.
    HkkbPositionText HkkbAw3PosNrZuschlag(const HkkbCoatingInput& aInput) const;
    static QString HkkbAw3PosNrPrismaZylinder(const QString& aEdvCode, bool aPrismatischerHoehenausgleich);
    void HkkbCalcZuschlagDatarec(const HkkbCoatingInput& aInput, vyn6hkkbZuschlagDatarec& aRec,
                                 double aGewichtung = 100) const;

    // The price rounding of the settings.
    double Rundung(double aPreis) const { return RoundPriceByType(fRunden, aPreis, 0, 0); }

private:
    double fPreisgewichtung = 100;
    double fRisikogruppe2 = 15;
    double fRisikogruppe3 = 20;
    double fRisikogruppe1 = 10;
    double fMGK = 43.3;
    Tvyn6FormelRundenTyp fRunden = fru000;
    double fMwSt = 19;
    double fAW3Werkstatt = 30;
    double fRisikogruppeHwl = 10;
    double fGewinn = 8;
    double fAW3Beratung = 50;
    double fBonusweitergabe = 100;
    Tvyn6HkkbAw3Werte faw3ZeitvorgabenListe;
    QString fReadingPosNr;  // the "PosNr" of the "AW3" element being read
};
