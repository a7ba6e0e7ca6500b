#pragma once
// The simple cost-based calculation and the Swiss scheme.
//
// The simple scheme prices a lens or coating from its list purchase price, a
// table of 48 work positions measured in minutes (own minutes per position),
// hourly rates for consulting and workshop, risks, material overhead, VAT,
// profit and the supplier bonus: three partial selling prices (material,
// consulting, workshop), each without and with profit. Its routines do not
// round.
//
// The Swiss scheme is one formula on the purchase price with risk, index
// factors, a minute rate for consulting and fitting minutes, card
// commission, VAT, a surcharge and price rounding. Its formula is the free
// functions SwissLensPrice / SwissCoatingPrice, shared by every holder of
// Swiss settings.
//
// The root holds both settings in one Tvyn6DataFormelHkkbSimple, which
// writes the simple settings as "HKKBSIMPLE" (the Swiss settings are not
// part of the element).

#include "catalogue_types/code_tables.h"
#include "catalogue_types/price_field_types.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QStringList>
#include <array>
#include <memory>

// Input of a lens: the cell's groups and the lens's kind.
struct Tvyn6DataHkkbSimpleGlasEigenschaftenRec {
    double sph = 0;
    double cyl = 0;
    bool IsMehrstaerken = false;
    bool IsAsphaerisch = false;
    bool IsEco = false;
    bool IsBonusfaehig = false;
};

// Input of a coating.
struct Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec {
    Tvyn6BeschichtungSphTor SphaerischTorisch = bstEgal;
    Tvyn6BeschichtungEinMehr Mehrstaerken = bemEgal;
    Tvyn6Material Material = emegal;
    double Prisma = 0;            // cm/m
    double HoehererZylinder = 0;  // dpt
    Tvyn6Entspiegelung Entspiegelung = etkeine;
    Tvyn6Farbe Farbe = faKeine;
    bool Hart = false;
    bool Phototrop = false;
    Tvyn6AbweichenderDurchmesser AbweichendeDurchmesser = aduNein;
    Tvyn6AbweichendeDicke AbweichendeDicke = adiNein;
    bool AbweichendeDurchbiegung = false;
    bool BiTorischeGlaeser = false;
    bool PrismatischerHoehenausgleich = false;
    bool AbweichendeAddition = false;
    bool IsBonusfaehig = false;
};

// Result of a lens or coating: positions and minutes, purchase prices and
// the three selling prices without and with profit.
struct HkkbSimpleDatarec {
    int MinutenBeratung = 0;
    int MinutenWerkstatt = 0;
    QList<int> AwPosNrEinzelBeratung;
    QList<int> AwPosNrEinzelWerkstatt;
    QList<int> AwZeitEinzelBeratung;
    QList<int> AwZeitEinzelWerkstatt;
    QStringList AwBezeichnungBeratung;
    QStringList AwBezeichnungWerkstatt;
    double Ek = 0;
    double EkBonus = 0;
    double EkWGBonus = 0;
    double VkMaterial = 0;
    double VkBeratung = 0;
    double VkWerkstatt = 0;
    double VkMaterialMitGewinn = 0;
    double VkBeratungMitGewinn = 0;
    double VkWerkstattMitGewinn = 0;

    double VkMaterialBeratung() const { return VkMaterial + VkBeratung; }
    double VkMaterialBeratungMitGewinn() const { return VkMaterialMitGewinn + VkBeratungMitGewinn; }
    double VkMaterialBeratungWerkstattMitGewinn() const
    {
        return VkMaterialBeratungMitGewinn() + VkWerkstattMitGewinn;
    }
    // The material share (with the consulting work) when aMatPreis plus the
    // workshop share when aHwlPreis, with or without profit.
    double Teilpreise(bool aMatPreis, bool aHwlPreis, bool aMitGewinn) const
    {
        double result = 0;
        if (aMatPreis)
            result += aMitGewinn ? VkMaterialBeratungMitGewinn() : VkMaterialBeratung();
        if (aHwlPreis)
            result += aMitGewinn ? VkWerkstattMitGewinn : VkWerkstatt;
        return result;
    }
    // Minutes 0, position lists emptied, prices 0.
    void Clear() { *this = HkkbSimpleDatarec(); }
    // A deep copy.
    void Assign(const HkkbSimpleDatarec& aSource) { *this = aSource; }
};
struct Tvyn6DataHkkbSimpleGlasdatarec : HkkbSimpleDatarec {};
struct Tvyn6DataHkkbSimpleZuschlagDatarec : HkkbSimpleDatarec {};

// One row of the position table.
struct Tvyn6HkkbSimpleAwDataRec {
    int PosNr;
    const char16_t* Bezeichnung;
    char16_t Ort;  // 'B' consulting, 'W' workshop
    int AwMin;
    int AwMittel;
    int AwMax;
};

// The surcharges a coating position list is built from.
struct HkkbSimpleCoatingFlags {
    bool EtHardFilter = false;
    bool Color = false;
    bool ColorVerlauf = false;
    bool Phototrop = false;
    bool GroessererDurchmesser = false;
    bool OptimierterDurchmesser = false;
    bool AbwDicke = false;
    bool Dickenreduzierung = false;
    bool AbwDurchbiegung = false;
    bool BiGlaeser = false;
    bool SlabOff = false;
    bool UnterschZylinderFerneNaehe = false;
    bool AbwAddition = false;
    double Zylinder = 0;
    double Prisma = 0;
};

// Positions with the own minutes and descriptions, parallel.
struct HkkbSimplePositionList {
    QList<int> PosNr;
    QList<int> Zeiten;
    QStringList Bezeichnungen;
    int Summe = 0;
};

class Tvyn6DataHkkbSimple {
public:
    static constexpr int AwDataCount = 48;

    // All settings 0 (bonus passed on 100 %), own minutes 0.
    Tvyn6DataHkkbSimple();
    void Clear();
    // Settings and own minutes of another instance.
    void Assign(const Tvyn6DataHkkbSimple& aSource);
    // The suggested settings and each position's mean time.
    void SetDefaultWerte();

    double MaterialGemeinkosten() const { return FMaterialGemeinkosten; }
    void SetMaterialGemeinkosten(double aValue) { FMaterialGemeinkosten = aValue; }
    double StundenSatzBeratung() const { return FStundenSatzBeratung; }
    void SetStundenSatzBeratung(double aValue) { FStundenSatzBeratung = aValue; }
    double MwStSatz() const { return FMwStSatz; }
    void SetMwStSatz(double aValue) { FMwStSatz = aValue; }
    double RisikoWerkstatt() const { return FRisikoWerkstatt; }
    void SetRisikoWerkstatt(double aValue) { FRisikoWerkstatt = aValue; }
    double RisikoBeratung() const { return FRisikoBeratung; }
    void SetRisikoBeratung(double aValue) { FRisikoBeratung = aValue; }
    double StundenSatzWerkstatt() const { return FStundenSatzWerkstatt; }
    void SetStundenSatzWerkstatt(double aValue) { FStundenSatzWerkstatt = aValue; }
    double Gewinn() const { return FGewinn; }
    void SetGewinn(double aValue) { FGewinn = aValue; }
    double BonusweitergabeProz() const { return FBonusweitergabeProz; }
    void SetBonusweitergabeProz(double aValue) { FBonusweitergabeProz = aValue; }
    double Bonus() const { return FBonus; }
    void SetBonus(double aValue) { FBonus = aValue; }
    Tvyn6FormelRundenTyp Rundung() const { return fRundung; }
    void SetRundung(Tvyn6FormelRundenTyp aValue) { fRundung = aValue; }
    double AufschlagNachRundung() const { return fAufschlagNachRundung; }
    void SetAufschlagNachRundung(double aValue) { fAufschlagNachRundung = aValue; }
    double AufschlagVorRundung() const { return fAufschlagVorRundung; }
    void SetAufschlagVorRundung(double aValue) { fAufschlagVorRundung = aValue; }

    // ---- the position table; indexes 0..47 (the caller keeps to them) ----
    static const Tvyn6HkkbSimpleAwDataRec& AwDataRow(int aIndex);
    int AwDataPosNrFromIndex(int aIndex) const { return AwDataRow(aIndex).PosNr; }
    QString AwDataPosNrFromIndexStr(int aIndex) const { return FormatPosNr(AwDataPosNrFromIndex(aIndex)); }
    QString AwDataBezeichnungFromIndex(int aIndex) const;
    QString AwDataOrtFromIndex(int aIndex) const;
    int AwDataAwMinFromIndex(int aIndex) const { return AwDataRow(aIndex).AwMin; }
    int AwDataAwMittelFromIndex(int aIndex) const { return AwDataRow(aIndex).AwMittel; }
    int AwDataAwMaxFromIndex(int aIndex) const { return AwDataRow(aIndex).AwMax; }
    int GetAwDataOwnValueByIndex(int aIndex) const;
    void SetAwDataOwnValueByIndex(int aIndex, int aValue);
    // Own minutes x rate of the place / 60; 0 for another place.
    double AwDataKostenFromIndex(int aIndex) const;

    // ---- by position number ----
    // -1 when the table does not hold the number.
    static int AwDataIndexFromPosNr(int aPosNr);
    QString AwDataBezeichnungFromPosNr(int aPosNr) const;  // empty when absent
    QString AwDataOrtFromPosNr(int aPosNr) const;          // a blank when absent
    int AwDataAwMinFromPosNr(int aPosNr) const;
    int AwDataAwMittelFromPosNr(int aPosNr) const;
    int AwDataAwMaxFromPosNr(int aPosNr) const;
    int GetAwDataOwnValueByPosNr(int aPosNr) const;        // 0 when absent
    void SetAwDataOwnValueByPosNr(int aPosNr, int aValue); // ignored when absent

    // Five digits split as "30.100" ("00.100" for 100).
    static QString FormatPosNr(int aPosNr);
    // Appends the 48 descriptions (the list is not cleared first).
    void AwDataBezeichnungToStrings(QStringList& aStrings) const;
    // (100 - Bonus) x price / 100.
    double PreisAbzBonus(double aPreis) const;

    // ---- positions ----
    QList<int> GetAwPositionenGlas(double aSph, double aCyl, double aPrisma, bool isMehrsaerken,
                                   bool IsAsphaerisch, bool IsEco, bool aBeratung, bool aWerkstatt) const;
    QList<int> GetAwPositionenBeschichtung(const HkkbSimpleCoatingFlags& aFlags, bool aBeratung,
                                           bool aWerkstatt) const;
    // The positions with the own minutes and descriptions; the sum of the minutes.
    HkkbSimplePositionList GetAwPositionenZeitenGlas(double aSph, double aCyl, double aPrisma,
                                                     bool isMehrsaerken, bool IsAsphaerisch, bool IsEco,
                                                     bool aBeratung, bool aWerkstatt) const;
    HkkbSimplePositionList GetAwPositionenZeitenBeschichtung(const HkkbSimpleCoatingFlags& aFlags,
                                                             bool aBeratung, bool aWerkstatt) const;
    // The coating flags of an input record.
    static HkkbSimpleCoatingFlags CoatingFlagsFrom(const Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec);

    // ---- prices; always true ----
    // aListenEk is the list purchase price before any bonus. A zero price
    // clears the whole record.
    bool GetHkkbSimplePreisGlas(double aListenEk, const Tvyn6DataHkkbSimpleGlasEigenschaftenRec& aRec,
                                Tvyn6DataHkkbSimpleGlasdatarec& ldata) const;
    bool GetHkkbSimplePreisBeschichtung(double aListenEk,
                                        const Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec,
                                        Tvyn6DataHkkbSimpleZuschlagDatarec& ldata) const;

private:
    HkkbSimplePositionList WithTimes(const QList<int>& aPositions) const;
    // The prices from the purchase price and the positions already in ldata:
    // bonus, passed-on bonus, material, consultation and workshop with their
    // risk, VAT and profit.
    void FillPrices(double aListenEk, bool aIsBonusfaehig, HkkbSimpleDatarec& ldata) const;
    void FillPositions(const HkkbSimplePositionList& aBeratung, const HkkbSimplePositionList& aWerkstatt,
                       HkkbSimpleDatarec& ldata) const;

    double FMaterialGemeinkosten = 0;
    double FStundenSatzBeratung = 0;
    double FMwStSatz = 0;
    double FRisikoWerkstatt = 0;
    double FRisikoBeratung = 0;
    double FStundenSatzWerkstatt = 0;
    double FGewinn = 0;
    std::array<int, AwDataCount> fAwOwnData{};
    double FBonusweitergabeProz = 100;
    double FBonus = 0;
    Tvyn6FormelRundenTyp fRundung = fru000;
    double fAufschlagNachRundung = 0;
    double fAufschlagVorRundung = 0;
};

// ---------------------------------------------------------------------------
// Swiss scheme

// The settings of the Swiss formula.
struct SwissCalcValues {
    double Risikozuschlag = 0;        // %
    double ZeitaufwandMFMontage = 0;  // fitting minutes, multifocal
    double Bonus = 0;                 // %
    double MwStSatz = 0;              // %
    double ZeitaufwandSvMontage = 0;  // fitting minutes, single vision
    double Kreditkartenkommission = 0;
    double Aufschlag = 0;             // amount added
    double CalcIndexGlas = 0;         // factor on the lens purchase price
    double CalcIndexZuschlag = 0;     // factor on the coating purchase price
    double PSK = 0;                   // rate per hour of the minute prices
    Tvyn6FormelRundenTyp Rundung = fru000;
    double ZeitaufwandMFBeratung = 0;
    double ZeitaufwandSvBeratung = 0;
};

// Lens price: material part (risk on the price before bonus, index factor on
// the price after bonus), consulting and fitting minutes at PSK, card
// commission and VAT, plus Aufschlag; rounded by Rundung when aRunden.
double SwissLensPrice(const SwissCalcValues& aWerte, double aEk, bool IsMultifocal, bool aRunden,
                      bool aGlasIstBonusfaehig);
// Coating price: (100 + commission)/100 x (risk/100 + index) x ek x
// (100 + VAT)/100, rounded by Rundung when aRunden.
double SwissCoatingPrice(const SwissCalcValues& aWerte, double aEk, bool aRunden = true);

// The Swiss settings of the data model. A new instance has every value 0 and
// no rounding; Clear sets the values 0 and the rounding to whole units.
class TVyn6DataFormelSimpleBasisdatenCH {
public:
    double CalcPreis(double aEk, bool IsMultifocal, bool aRunden, bool aGlasIstBonusfaehig) const
    {
        return SwissLensPrice(fWerte, aEk, IsMultifocal, aRunden, aGlasIstBonusfaehig);
    }
    double CalcPreisZuschlag(double aEk) const { return SwissCoatingPrice(fWerte, aEk); }
    void Clear();

    const SwissCalcValues& Werte() const { return fWerte; }
    SwissCalcValues& Werte() { return fWerte; }

    double Risikozuschlag() const { return fWerte.Risikozuschlag; }
    void SetRisikozuschlag(double aValue) { fWerte.Risikozuschlag = aValue; }
    double ZeitaufwandMFMontage() const { return fWerte.ZeitaufwandMFMontage; }
    void SetZeitaufwandMFMontage(double aValue) { fWerte.ZeitaufwandMFMontage = aValue; }
    double Bonus() const { return fWerte.Bonus; }
    void SetBonus(double aValue) { fWerte.Bonus = aValue; }
    double MwStSatz() const { return fWerte.MwStSatz; }
    void SetMwStSatz(double aValue) { fWerte.MwStSatz = aValue; }
    double ZeitaufwandSvMontage() const { return fWerte.ZeitaufwandSvMontage; }
    void SetZeitaufwandSvMontage(double aValue) { fWerte.ZeitaufwandSvMontage = aValue; }
    double Kreditkartenkommission() const { return fWerte.Kreditkartenkommission; }
    void SetKreditkartenkommission(double aValue) { fWerte.Kreditkartenkommission = aValue; }
    double Aufschlag() const { return fWerte.Aufschlag; }
    void SetAufschlag(double aValue) { fWerte.Aufschlag = aValue; }
    double CalcIndexGlas() const { return fWerte.CalcIndexGlas; }
    void SetCalcIndexGlas(double aValue) { fWerte.CalcIndexGlas = aValue; }
    double CalcIndexZuschlag() const { return fWerte.CalcIndexZuschlag; }
    void SetCalcIndexZuschlag(double aValue) { fWerte.CalcIndexZuschlag = aValue; }
    double PSK() const { return fWerte.PSK; }
    void SetPSK(double aValue) { fWerte.PSK = aValue; }
    Tvyn6FormelRundenTyp Rundung() const { return fWerte.Rundung; }
    void SetRundung(Tvyn6FormelRundenTyp aValue) { fWerte.Rundung = aValue; }
    double ZeitaufwandMFBeratung() const { return fWerte.ZeitaufwandMFBeratung; }
    void SetZeitaufwandMFBeratung(double aValue) { fWerte.ZeitaufwandMFBeratung = aValue; }
    double ZeitaufwandSvBeratung() const { return fWerte.ZeitaufwandSvBeratung; }
    void SetZeitaufwandSvBeratung(double aValue) { fWerte.ZeitaufwandSvBeratung = aValue; }

private:
    SwissCalcValues fWerte;
};

// ---------------------------------------------------------------------------
// The root's holder ("HKKBSIMPLE")

class Tvyn6DataFormelHkkbSimple : public TCustomVynxObject {
public:
    Tvyn6DataFormelHkkbSimple(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                              bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("HKKBSIMPLE"); }
    // The nine settings, "ROUND", then all 48 own minutes as "AW" elements
    // with the attribute "PosNr".
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Before its element is read, every own value starts at the position's
    // lowest time, so that elements that leave out values equal to it (as
    // older files do) read back right.
    void SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* akvXMLParserUebergebenVon) override;
    // Clears both settings objects.
    void ClearData(bool InitData) override;

    Tvyn6DataHkkbSimple& HkkbSimple() { return fvyn6DataHkkbSimple; }
    const Tvyn6DataHkkbSimple& HkkbSimple() const { return fvyn6DataHkkbSimple; }
    TVyn6DataFormelSimpleBasisdatenCH& HkkbSimpleCh() { return fHkkbSimpleCh; }
    const TVyn6DataFormelSimpleBasisdatenCH& HkkbSimpleCh() const { return fHkkbSimpleCh; }

private:
    Tvyn6DataHkkbSimple fvyn6DataHkkbSimple;
    TVyn6DataFormelSimpleBasisdatenCH fHkkbSimpleCh;
    int fReadingPosNr = 0;  // the "PosNr" of the "AW" element being read
};
