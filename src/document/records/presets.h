#pragma once
// The document's presets (member "evynpreset.dat"): the number formatting
// of the price list and one edition flag.
//
// Keys, in reading and writing order: "TandrelCh",
// "DurchmesserreihenfolgeGrossNachKlein", "KommaSeparatorKommaStattPunkt"
// (flags: a number greater than 0; a missing key gives false),
// "Nachkommastellen", "NachkommastellenAbbeZahl", "NachkommastellenDichte",
// "NachkommastellenBrechungsindex" (numbers; a bad text gives 0) and
// "PlusCylZeigen" (flag). Each of the last five is read only when the member
// has a line of that key; without one the field takes 2 (decimals) or true
// (plus cylinders).
//
// The writer also writes "TandrelCh", so a written document keeps the flag.

#include <QString>

class TStringList;

class Tvyn6DesignerPresetObject {
public:
    bool IsTandrelCh() const { return FIsTandrelCh; }
    void SetIsTandrelCh(bool aValue) { FIsTandrelCh = aValue; }
    bool DurchmesserreihenfolgeGrossNachKlein() const { return fDurchmesserreihenfolgeGrossNachKlein; }
    void SetDurchmesserreihenfolgeGrossNachKlein(bool aValue) { fDurchmesserreihenfolgeGrossNachKlein = aValue; }
    bool KommaSeparatorKommaStattPunkt() const { return fKommaSeparatorKommaStattPunkt; }
    void SetKommaSeparatorKommaStattPunkt(bool aValue) { fKommaSeparatorKommaStattPunkt = aValue; }
    int Nachkommastellen() const { return fNachkommastellen; }
    void SetNachkommastellen(int aValue) { fNachkommastellen = aValue; }
    int NachkommastellenAbbeZahl() const { return fNachkommastellenAbbeZahl; }
    void SetNachkommastellenAbbeZahl(int aValue) { fNachkommastellenAbbeZahl = aValue; }
    int NachkommastellenDichte() const { return fNachkommastellenDichte; }
    void SetNachkommastellenDichte(int aValue) { fNachkommastellenDichte = aValue; }
    int NachkommastellenBrechungsindex() const { return fNachkommastellenBrechungsindex; }
    void SetNachkommastellenBrechungsindex(int aValue) { fNachkommastellenBrechungsindex = aValue; }
    bool PlusCylZeigen() const { return fPlusCylZeigen; }
    void SetPlusCylZeigen(bool aValue) { fPlusCylZeigen = aValue; }

    // With the decimal comma every "." becomes ","; otherwise every ","
    // becomes ".".
    QString UpdateKommaseparator(const QString& aText) const;

    void LoadFromIniStrings(const TStringList& aLines);
    void SaveToIniStrings(TStringList& aLines) const;

private:
    bool FIsTandrelCh = false;
    bool fDurchmesserreihenfolgeGrossNachKlein = false;
    bool fKommaSeparatorKommaStattPunkt = false;
    int fNachkommastellen = 2;
    int fNachkommastellenAbbeZahl = 2;
    int fNachkommastellenDichte = 2;
    int fNachkommastellenBrechungsindex = 2;
    bool fPlusCylZeigen = false;
};
