#pragma once
// The formulas of the formula tool's simple model: a named formula
// "purchase price x multiplier + constant" (optionally two bands split at a
// price threshold, or a plain percentage surcharge, optionally plus VAT),
// the lists of lens and coating formulas, and the Swiss settings of the
// model. Rounding, the two rounding surcharges, the VAT rate and the
// currency come from the model the formula belongs to (TVyn6FormelSimple).
//
// XML: a formula is "FSMulKonst" ("FormelName", "FormelId", "Preisquelle",
// "Multiplikator1", "Konstante1", "EkSplit", "Preisschwelle",
// "Multiplikator2", "Konstante2", "ZzglMwSt", "UseAufschlagProzent",
// "AufschlagProzent"; the Booleans only when true); the lists are
// "FSMulKonstGlasList" and "FSMulKonstBeschList"; the Swiss settings
// "Vyn6FormelSimpleBasisDatenCH".

#include "base/xml/xml_objects.h"
#include "catalogue_types/price_field_types.h"
#include "pricing/hkkb_simple.h"

#include <QString>

class TStringList;
class TVyn6FormelSimple;

// Element and attribute names of the simple formulas' XML compare without
// regard to case.
inline bool SameXmlTag(const QString& aElement, QLatin1StringView aTag)
{
    return aElement.compare(aTag, Qt::CaseInsensitive) == 0;
}
class TVyn6FormelSimpleMulKonst;

// The fixed ids of the two standard formulas.
QString StandardformelIdGlas();
QString StandardformelIdBeschichtung();

class TVyn6FormelSimpleMulKonst : public TkvXmlBaseObjectItem {
public:
    explicit TVyn6FormelSimpleMulKonst(TVyn6FormelSimple* aRoot);
    // A cleared formula with a new GUID as id.
    static std::unique_ptr<TVyn6FormelSimpleMulKonst> Create(TVyn6FormelSimple* aRoot);

    QString TagName() const override { return QStringLiteral("FSMulKonst"); }
    void WriteContent(QIODevice& aStream) const override;
    void SetElementValue(const QString& aElement, const QString& aValue) override;
    // The defaults; the id becomes empty; the name, the VAT flag and the
    // model stay.
    void Clear() override;

    // purchase price -> selling price: the band (or the percentage), the
    // VAT, the model's rounding with its surcharges. No purchase price gives
    // no price (0), as in the formula groups made from the formula.
    double CalcPreis(double aValue) const;
    // The formula as text, over two lines per band (long) or three (short).
    QString FormelStr() const { return FormelText(false); }
    QString FormelSmallStr() const { return FormelText(true); }
    // The name of the price source; raises for a source the formula cannot have.
    QString PreisQuelleStr() const;
    double MwStSatz() const;
    QString Waehrungskuerzel() const;
    // Raises both multipliers and constants by aProzent percent of themselves.
    void PauschalErhoehehn(double aProzent);

    const QString& FormelId() const { return FFormelId; }
    void SetFormelId(const QString& aValue) { FFormelId = aValue; }
    // The text of the standard formulas; the stored name of every other one.
    QString FormelName() const;
    void SetFormelName(const QString& aValue) { FFormelName = aValue; }
    Tvyn6PreisFeldTyp PreisQuelle() const { return FPreisQuelle; }
    // Normalised to one of the five sources a formula can start from.
    void SetPreisQuelle(Tvyn6PreisFeldTyp aValue);
    double Multiplikator1() const { return FMultiplikator1; }
    void SetMultiplikator1(double aValue) { FMultiplikator1 = aValue; }
    double Konstante1() const { return FKonstante1; }
    void SetKonstante1(double aValue) { FKonstante1 = aValue; }
    bool EkSplit() const { return FEkSplit; }
    void SetEkSplit(bool aValue) { FEkSplit = aValue; }
    double Preisschwelle() const { return FPreisschwelle; }
    void SetPreisschwelle(double aValue) { FPreisschwelle = aValue; }
    double Multiplikator2() const { return FMultiplikator2; }
    void SetMultiplikator2(double aValue) { FMultiplikator2 = aValue; }
    double Konstante2() const { return FKonstante2; }
    void SetKonstante2(double aValue) { FKonstante2 = aValue; }
    bool ZzglMwSt() const { return FZzglMwSt; }
    void SetZzglMwSt(bool aValue) { FZzglMwSt = aValue; }
    bool UseAufschlagProzent() const { return FUseAufschlagProzent; }
    void SetUseAufschlagProzent(bool aValue) { FUseAufschlagProzent = aValue; }
    double AufschlagProzent() const { return FAufschlagProzent; }
    void SetAufschlagProzent(double aValue) { FAufschlagProzent = aValue; }
    TVyn6FormelSimple* RootVyn6FormelSimple() const { return fRoot; }

private:
    QString FormelText(bool aKurz) const;

    TVyn6FormelSimple* fRoot;
    QString FFormelId;
    QString FFormelName;
    Tvyn6PreisFeldTyp FPreisQuelle = pftListenEk;
    double FMultiplikator1 = 0;
    double FKonstante1 = 0;
    bool FEkSplit = false;
    double FPreisschwelle = 9999;
    double FMultiplikator2 = 0;
    double FKonstante2 = 0;
    bool FZzglMwSt = false;
    bool FUseAufschlagProzent = false;
    double FAufschlagProzent = 0;
};

// An ordered, owning list of formulas.
class TVyn6FormelSimpleMulKonstListeCustom : public TkvXmlBaseObjectList {
public:
    explicit TVyn6FormelSimpleMulKonstListeCustom(TVyn6FormelSimple* aRoot) : fRoot(aRoot) {}

    std::unique_ptr<TkvXmlBaseObject> CreateItemFromTag(const QString& aElement) override;

    // The formula with the id, or a new one appended with id, name and
    // multiplier 1; an existing one takes the name only when asked.
    TVyn6FormelSimpleMulKonst* AddVyn6FormelSimpleMulKonst(const QString& aFormelId, const QString& aFormelName,
                                                          bool aOverwriteExistingFormelname);
    // The last formula with the id / display name (without regard to case).
    TVyn6FormelSimpleMulKonst* FormelFromId(const QString& aId) const;
    TVyn6FormelSimpleMulKonst* FormelFromFormelName(const QString& aName) const;
    // nullptr outside the list.
    TVyn6FormelSimpleMulKonst* FormelFromIndex(int aIndex) const;
    QString FormelIdFromName(const QString& aName) const;
    QString FormelNameFromId(const QString& aId) const;
    // Clears the strings; "Individuelle Formel" first when asked, then the
    // display names in list order.
    void FormelnamenToStrings(TStringList& aStrings, bool aAddIndividuelleFormel) const;
    // Removes the last formula with the id.
    virtual void DeleteFormel(const QString& aFormelId);
    // Adds (or renames) the standard formula of the list.
    virtual void AddStandardFormel();
    // From the last formula to the first: a formula whose id or display name
    // a later one has is removed, so the last of equal formulas survives.
    void checkDoppelEintraege();
    void PauschalErhoehehn(double aProzent);

    TVyn6FormelSimple* RootVyn6FormelSimple() const { return fRoot; }

private:
    int LastIndexOfId(const QString& aId) const;

    TVyn6FormelSimple* fRoot;
};

class TVyn6FormelSimpleMulKonstGlasListe : public TVyn6FormelSimpleMulKonstListeCustom {
public:
    using TVyn6FormelSimpleMulKonstListeCustom::TVyn6FormelSimpleMulKonstListeCustom;
    QString TagName() const override { return QStringLiteral("FSMulKonstGlasList"); }
    // Also removes the per-lens settings that name the formula.
    void DeleteFormel(const QString& aFormelId) override;
    void AddStandardFormel() override;
};

class TVyn6FormelSimpleMulKonstBeschListe : public TVyn6FormelSimpleMulKonstListeCustom {
public:
    using TVyn6FormelSimpleMulKonstListeCustom::TVyn6FormelSimpleMulKonstListeCustom;
    QString TagName() const override { return QStringLiteral("FSMulKonstBeschList"); }
    // Also removes the per-price-key settings that name the formula.
    void DeleteFormel(const QString& aFormelId) override;
    void AddStandardFormel() override;
};

// The Swiss settings of the model; every value 0 in a new object.
class TVyn6FormelSimpleBasisdatenCH : public TkvXmlBaseObjectItem {
public:
    QString TagName() const override { return QStringLiteral("Vyn6FormelSimpleBasisDatenCH"); }
    void WriteContent(QIODevice& aStream) const override;
    // Also reads "CalcIndex", which sets both index factors.
    void SetElementValue(const QString& aElement, const QString& aValue) override;
    void Clear() override { fWerte = SwissCalcValues(); }

    // The Swiss formula shared with the data model's settings.
    double CalcPreis(double aEk, bool IsMultifocal, bool aRunden, bool aGlasIstBonusfaehig) const
    {
        return SwissLensPrice(fWerte, aEk, IsMultifocal, aRunden, aGlasIstBonusfaehig);
    }
    double CalcPreisZuschlag(double aEk, bool aRunden) const { return SwissCoatingPrice(fWerte, aEk, aRunden); }
    void LoadFromTVyn6DataFormelSimpleBasisdatenCH(const TVyn6DataFormelSimpleBasisdatenCH& aData)
    {
        fWerte = aData.Werte();
    }
    void SaveToTVyn6DataFormelSimpleBasisdatenCH(TVyn6DataFormelSimpleBasisdatenCH& aData) const
    {
        aData.Werte() = fWerte;
    }

    const SwissCalcValues& Werte() const { return fWerte; }
    SwissCalcValues& Werte() { return fWerte; }
    Tvyn6FormelRundenTyp Rundung() const { return fWerte.Rundung; }
    void SetRundung(Tvyn6FormelRundenTyp aValue) { fWerte.Rundung = aValue; }

private:
    SwissCalcValues fWerte;
};
