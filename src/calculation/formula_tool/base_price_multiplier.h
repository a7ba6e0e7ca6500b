#pragma once
// The base-price multiplier page of the Swiss super-simple calculation: the
// selling price of every lens and coating is the Swiss base price times a
// multiplier plus a surcharge. Lenses fall into four fixed groups by an
// internal info value of the price list (1 to 4), coatings form one group.
//
// The page (TFramevyn6FormeltoolBasispreisMultiplikator) shows one item
// frame per group with a track bar (multiplier x 100, 0 to 200), the
// multiplier and surcharge edits and a worked example. The numbers live in
// the free functions, so they can be checked without a window.

#include "catalogue_types/code_tables.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QSlider;
class TNumEdit;
class TVyn6FormelSimple;
class TVyn6FormelSimpleMulKonst;
class CalculationCatalogue;
class Tvyn6Dataobject;
struct CalculationLens;

// The five group formula ids in item order (four lens groups, then the
// standard coating formula).
const std::array<QString, 5>& MultiplierGroupIds();
// The group's name in the current language.
QString MultiplierGroupName(int aItem);

// The lens's info value (iftIntern92 of designation 1) as an integer: "03"
// gives 3, blank or invalid text 0.
int MultiplierInfoValue(const CalculationLens& aLens);
// Track bar position of a multiplier: x 100 rounded to the nearest
// integer (ties to even), held to 0 .. 200.
int MultiplierTrackBarPosition(double aMultiplikator);
// The formula's shape after an edit of its item: base-price source, one
// band, no split, no percentage, no VAT.
void WriteMultiplierShape(TVyn6FormelSimpleMulKonst& aFormel, double aMultiplikator, double aKonstante);
// The example line: "<EK>: x CHF    <Basispreis>: y CHF     <kalkuliert>: z CHF".
QString MultiplierExampleText(double aEk, double aBasispreis, double aKalkuliert);

// The five formulas in the model, named in the current language.
void CreateMultiplierFormulas(TVyn6FormelSimple& aModel);
// Assigns the lenses by info value 1..4 to the four lens formulas (others
// keep the standard formula) and every coating to the standard coating
// formula; both settings lists are cleared first.
void AssignMultiplierGroups(TVyn6FormelSimple& aModel, const CalculationCatalogue& aCatalogue);

// The worked example of one item.
struct MultiplierExample {
    double Ek = 0;
    double Basispreis = 0;
    double Kalkuliert = 0;
};
// aName: a lens's long designation (lens formula) or a coating's (coating
// formula); all 0 when not found. The coating's purchase price is the
// first price not zero of the materials egal, silicate, plastic,
// polycarbonate, Trivex (CalculationCatalogue::coatingExamplePrice).
MultiplierExample ComputeMultiplierExample(const TVyn6FormelSimple& aModel, const CalculationCatalogue& aCatalogue,
                                           const TVyn6FormelSimpleMulKonst& aFormel, bool aIsLensFormel,
                                           const QString& aName);

class TFrameVyn6FormeltoolBasispreisMultiplikatorItem : public QWidget {
    Q_OBJECT
public:
    explicit TFrameVyn6FormeltoolBasispreisMultiplikatorItem(QWidget* aParent = nullptr);

    double Multiplikator() const;
    // Sets the edit and runs its change handler.
    void SetMultiplikator(double aValue);
    double Konstante() const;
    void SetKonstante(double aValue);
    // The id of the item's formula; empty when none.
    QString FormelId() const;
    void SetFormelId(const QString& aValue);
    Tvyn6Dataobject* Vyn6Data() const;  // raises when none
    void SetVyn6Data(Tvyn6Dataobject* aValue) { fVyn6Data = aValue; }
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) { FVyn6FormelSimple = aValue; }

    void LoadCbBeispielname();
    void LoadFromVyn6FormelSimpleMulKonst();
    void SaveToVyn6FormelSimpleMulKonst();
    void ShowPreise();
    void SetLanguageValues();

    // Moving the track bar (as the user does).
    void TrackBarMoved(int aPosition);
    // The multiplier edit typed (as the user does).
    void MultiplikatorEdited();

    std::function<void(QObject* aSender)> OnFormelChange;


private:
    // ---- controls (tests and scripts find them by their object names) ----
    QLabel* LabItembezeichnung;
    QLabel* LabTMultiplikator;
    TNumEdit* EdMultiplikator;
    QLabel* LabTAufschlag;
    TNumEdit* EdAufschlag;
    QSlider* TrackBarValue;
    QLabel* LabTKalkulationsbeispiel;
    QComboBox* CbBeispielname;
    QLabel* LabBasispreis;

    bool IsLensFormel() const;

    Tvyn6Dataobject* fVyn6Data = nullptr;
    TVyn6FormelSimple* FVyn6FormelSimple = nullptr;
    TVyn6FormelSimpleMulKonst* fFormelSimpleMulKonst = nullptr;
    bool fIsloading = false;
    bool fSettingBar = false;
};

class TFramevyn6FormeltoolBasispreisMultiplikator : public QWidget {
    Q_OBJECT
public:
    explicit TFramevyn6FormeltoolBasispreisMultiplikator(QWidget* aParent = nullptr);

    int ItemCount() const { return int(fItemFrameArray.size()); }
    void SetItemCount(int aValue);
    TFrameVyn6FormeltoolBasispreisMultiplikatorItem* ItemFrame(int aIndex) const;
    QString ItemFormelId(int aIndex) const;
    void SetItemFormelId(int aIndex, const QString& aValue);
    Tvyn6Dataobject* Vyn6Data() const;
    void SetVyn6Data(Tvyn6Dataobject* aValue);
    TVyn6FormelSimple* Vyn6FormelSimple() const;
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue);

    void CreateSections();
    void LoadSections();
    void SetLanguageValues();
    void SaveToVyn6FormelSimpleMulKonst();

    std::function<void(QObject* aSender)> OnFormelChange;

private:
    QList<TFrameVyn6FormeltoolBasispreisMultiplikatorItem*> fItemFrameArray;
    QWidget* fItemsHost;
    Tvyn6Dataobject* fVyn6Data = nullptr;
    TVyn6FormelSimple* fVyn6FormelSimple = nullptr;
    bool fSectionsLoaded = false;
};
