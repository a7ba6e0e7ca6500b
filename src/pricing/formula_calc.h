#pragma once
// The arithmetic of selling prices: a formula of five chained steps with a
// final rounding (Tvyn6DataFormelCalc), the range that says for which source
// price, sphere, cylinder and diameter a formula applies
// (Tvyn6DataFormelBereich) with its ordered list, and the named variables of
// the root that steps may take their operand from.
//
// XML: a formula is "DFOC" (FI1, VAR1, VAL1 ... FI5, VAR5, VAL5, FRT, AVR,
// ANR, each only when not zero); a range "DFOB" (nine bounds, then its
// "DFOC"); a range list "DFC"; the variable list "DVL" of "DV" items.
// A formula reads only elements whose names begin with the capitals "F",
// "A", "VAR" or "VAL" (the rest of the name is compared without regard to
// case, as everywhere else).

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/price_field_types.h"
#include "model/core/vynx_object.h"

#include <array>

class TStringList;

// One formula: five steps, then rounding with surcharges.
class Tvyn6DataFormelCalc : public TCustomVynxObject {
public:
    static constexpr int StepCount = 5;

    Tvyn6DataFormelCalc(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                        bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("DFOC"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    // The fields after "ED" and "OID".
    void WriteFormulaFields(QIODevice& aStream) const;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Every step ftnone with variable 0 and value 0, no rounding, no
    // surcharges: the formula gives its source unchanged.
    void ClearData(bool InitData) override;

    // The five steps in order, then RoundPriceByType with the surcharges.
    double calculate(double aSource) const;
    // One step; a variable that does not exist counts as 0.
    double CalculateSingel(double aSource, Tvyn6Formeltyp aFormeltyp, int aVariabele,
                           double aWert) const;
    // The steps (each non-empty one followed by CR LF), then the rounding line
    // and CR LF. The surcharges are not shown.
    QString Hint() const;
    QString HintSingle(Tvyn6Formeltyp aFormeltyp, int aVariabele, double aWert) const;
    // The rounding line of a rounding type ("keine Rundung", "runden: 0,05" ...).
    static QString RundenHint(Tvyn6FormelRundenTyp aRunden);

    // Steps are numbered 1..5; other numbers read ftnone / 0 and are ignored
    // on writing.
    Tvyn6Formeltyp Formeltyp(int aStep) const;
    void SetFormeltyp(int aStep, Tvyn6Formeltyp aValue);
    int Variabele(int aStep) const;
    void SetVariabele(int aStep, int aValue);
    double Wert(int aStep) const;
    void SetWert(int aStep, double aValue);
    // All three parts of a step at once.
    void SetStep(int aStep, Tvyn6Formeltyp aFormeltyp, int aVariabele, double aWert);

    Tvyn6FormelRundenTyp Runden() const { return fRunden; }
    void SetRunden(Tvyn6FormelRundenTyp aValue) { fRunden = aValue; }
    double AufschlagVorRundung() const { return fAufschlagVorRundung; }
    void SetAufschlagVorRundung(double aValue) { fAufschlagVorRundung = aValue; }
    double AufschlagNachRundung() const { return fAufschlagNachRundung; }
    void SetAufschlagNachRundung(double aValue) { fAufschlagNachRundung = aValue; }

private:
    struct Step {
        Tvyn6Formeltyp Typ = ftnone;
        int Variabele = 0;  // a Word in the files
        double Wert = 0;
    };
    static bool ValidStep(int aStep) { return aStep >= 1 && aStep <= StepCount; }
    double VariablenWert(int aId) const;
    QString VariablenName(int aId) const;

    std::array<Step, StepCount> fSteps;
    Tvyn6FormelRundenTyp fRunden = fru000;
    double fAufschlagVorRundung = 0;
    double fAufschlagNachRundung = 0;
};

// A formula with the bounds for which it applies.
class Tvyn6DataFormelBereich : public TCustomVynxObject {
public:
    Tvyn6DataFormelBereich(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                           bool CreateObjectId);
    ~Tvyn6DataFormelBereich() override;

    QString xmlTagName() const override { return QStringLiteral("DFOB"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // The default bounds; the formula is left as it is.
    void ClearData(bool InitData) override;

    // Every bound included: price, sphere, cylinder and first diameter in
    // their ranges, and Elliptisch 0 (any), 1 (elliptic only) or 2 (round
    // only); any other Elliptisch never fits.
    bool CanUseFormelCalcGlas(double aPreis, double aSph, double aCyl,
                              const Tvyn6Durchmesser& aDM) const;
    bool CanUseFormelCalcBesch(double aPreis) const;
    QString Hint() const { return fFormel->Hint(); }
    QString HintSingle(Tvyn6Formeltyp aFormeltyp, int aVariabele, double aWert) const
    {
        return fFormel->HintSingle(aFormeltyp, aVariabele, aWert);
    }

    Tvyn6DataFormelCalc* Formel() const { return fFormel.get(); }
    double QuellePreisVon() const { return fQuellePreisVon; }
    void SetQuellePreisVon(double aValue) { fQuellePreisVon = aValue; }
    double QuellePreisBis() const { return fQuellePreisBis; }
    void SetQuellePreisBis(double aValue) { fQuellePreisBis = aValue; }
    double sphVon() const { return fSphVon; }
    void SetSphVon(double aValue) { fSphVon = aValue; }
    double sphbis() const { return fSphBis; }
    void SetSphBis(double aValue) { fSphBis = aValue; }
    double CylVon() const { return fCylVon; }
    void SetCylVon(double aValue) { fCylVon = aValue; }
    double CylBis() const { return fCylBis; }
    void SetCylBis(double aValue) { fCylBis = aValue; }
    int DMVon() const { return fDMVon; }
    void SetDMVon(int aValue) { fDMVon = aValue; }
    int DMBis() const { return fDMBis; }
    void SetDMBis(int aValue) { fDMBis = aValue; }
    int Elliptisch() const { return fElliptisch; }
    void SetElliptisch(int aValue) { fElliptisch = aValue; }

protected:
    // A copy also takes the formula exactly.
    void ResetForXmlLoad() override;

private:
    std::unique_ptr<Tvyn6DataFormelCalc> fFormel;
    double fQuellePreisVon = 0;
    double fQuellePreisBis = 1000000;
    double fSphVon = 0;
    double fSphBis = 50;
    double fCylVon = 0;
    double fCylBis = 25;
    int fDMVon = 0;
    int fDMBis = 99;
    int fElliptisch = 0;
};

// The ordered ranges of a formula group ("DFC").
class Tvyn6DataFormelBereichListe : public TVynxObjectListOf<Tvyn6DataFormelBereich> {
public:
    using TVynxObjectListOf::TVynxObjectListOf;

    TCustomVynxObject* AddItem() override { return AddFormelCalc(); }
    QString xmlTagName() const override { return QStringLiteral("DFC"); }
    QString ItemTagName() const override { return QStringLiteral("DFOB"); }

    Tvyn6DataFormelBereich* AddFormelCalc();
    // nullptr outside 0..Count-1.
    Tvyn6DataFormelBereich* FormelCalcObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
};

// A named value that formula steps can use.
class Tvyn6DataVariable : public TCustomVynxObject {
public:
    Tvyn6DataVariable(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                      bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("DV"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }
    const QString& Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString& aValue) { fBezeichnung = aValue; }
    double Wert() const { return fWert; }
    void SetWert(double aValue) { fWert = aValue; }

private:
    int fId = 0;
    QString fBezeichnung;
    double fWert = 0;
};

// The root's variables ("DVL").
class Tvyn6DataVariableliste : public TVynxObjectListOf<Tvyn6DataVariable> {
public:
    using TVynxObjectListOf::TVynxObjectListOf;

    TCustomVynxObject* AddItem() override { return AddVariable(); }
    QString xmlTagName() const override { return QStringLiteral("DVL"); }
    QString ItemTagName() const override { return QStringLiteral("DV"); }

    // Appended with Id := NextFreeId.
    Tvyn6DataVariable* AddVariable();
    // 1 + the largest id, at least 1.
    int NextFreeId() const;
    // nullptr for aId <= 0 or when no variable has it (the first one wins).
    Tvyn6DataVariable* VariablenObjectById(int aId) const;
    // Without regard to case; nullptr for an empty name or none.
    Tvyn6DataVariable* VariablenObjectByName(const QString& aVariable) const;
    Tvyn6DataVariable* VariablenObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int VariablenIndexByObject(const Tvyn6DataVariable* aObject) const { return IndexOf(aObject); }
    int VariablenIdByName(const QString& aName) const;
    bool VariablenNameExists(const QString& aName) const { return VariablenObjectByName(aName) != nullptr; }
    QString VariablenNameByID(int aId) const;
    // 0 when there is no such variable.
    double VariablenWertByID(int aId) const;
    // Clears the strings; an empty first entry when asked; then the names in
    // list order, leaving out those among the lines of Ausschlussliste
    // (compared without regard to case).
    void VariablenNamenToStrings(TStringList& aStrings, bool MitLeerstring,
                                 const QString& Ausschlussliste) const;
};
