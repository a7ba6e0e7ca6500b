#pragma once
// Deviating formulas of the simple calculation: one formula pair per lens or
// coating EDV code, kept in the settings section [CalcESonderkalk].
//
// Coatings are stored under keys with the prefix "B" ("BKALGR_AR1"), so a
// lens and a coating with the same EDV code keep an entry each. A coating
// entry written without the prefix by an earlier version is still read when
// no lens has that code and no prefixed entry exists; the next save writes
// it with the prefix.

#include "base/number_format.h"
#include "document/app/calculation_catalogue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TVyn6ViewerIni;

class TErweiterteKalkulationFormelObject {
public:
    bool selected = false;
    bool IsBeschichtung = false;
    QString EdvCode;
    QString Bezeichnung;
    bool SonderkalkulationVerwenden = false;
    QString Formelbeschreibung;
    int KalkGrundlage = 0;
    double PreisschwelleFormel2 = 0;
    int Formel1PlusMinus1 = 0;
    int Formel1ProzentKonstante1 = 0;
    double Formel1Wert1 = 0;
    int Formel1PlusMinus2 = 0;
    int Formel1ProzentKonstante2 = 0;
    double Formel1Wert2 = 0;
    int Formel2PlusMinus1 = 0;
    int Formel2ProzentKonstante1 = 0;
    double Formel2Wert1 = 0;
    int Formel2PlusMinus2 = 0;
    int Formel2ProzentKonstante2 = 0;
    double Formel2Wert2 = 0;

    // Reads the entry of the code ("KALGR_" 0 or more: active).
    void LoadFromIni(const TVyn6ViewerIni& aIni, bool aLegacyCoatingKeys);
    // Writes every key of the entry at once.
    void SaveToIni(TVyn6ViewerIni& aIni) const;
    // The formula values (not code, designation or selection) of another.
    void AssignFormel(const TErweiterteKalkulationFormelObject& aSource);
    // Inactive, name empty, source 0, threshold 9999, all steps 0.
    void SetInactive();

    // The text of the list column "Formel", its numbers in aFormat.
    QString Formelstring(const NumberFormat& aFormat = NumberFormat::Display()) const;
};

// An owning list of deviating formulas.
using TErweiterteKalkulationFormelList = std::vector<std::unique_ptr<TErweiterteKalkulationFormelObject>>;

// Builds the lens list (one object per lens, data-model order) and reads
// each from the settings; then takes the older section [CalcEAbwKalkGlasEdv]
// over once; then builds and reads the coating list (all four coating types).
void LoadErweiterteKalkulation(TVyn6ViewerIni& aIni, const CalculationCatalogue& aCatalogue,
                               TErweiterteKalkulationFormelList& aGlaeser,
                               TErweiterteKalkulationFormelList& aBeschichtungen);
// Replaces the section [CalcESonderkalk] by the active formulas of both lists.
void SaveErweiterteKalkulation(TVyn6ViewerIni& aIni,
                               const TErweiterteKalkulationFormelList& aGlaeser,
                               const TErweiterteKalkulationFormelList& aBeschichtungen);
