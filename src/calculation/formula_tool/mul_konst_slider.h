#pragma once
// TFrameMulKonstSchieber: the narrow column at the left of every formula
// page of the formula tool. It edits one simple formula in place: the price
// source, formula (multiplier and constant, optionally a second pair above a
// price threshold) or percent surcharge, and VAT. Every user change is
// written into the formula at once and announced through OnFormelChange.
//
// Edits and track bars stay paired: a bar's position is
// maximum - value x 10^decimals (the top end is the largest value). An edit
// or bar acts on a change only while it has the focus (or its bar is being
// dragged), or when the change is programmatic (the property setters), so
// the pair does not echo. Loading a formula writes nothing back.
//
// Differences from the first version of the frame: the threshold edit saves
// when the user changes it (it used to wait for the next change of another
// control, so a typed threshold could be lost).

#include "base/controls/control_events.h"
#include "calculation/formula_tool/formula_tool_base.h"
#include "catalogue_types/price_field_types.h"

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class QSlider;
class TNumEdit;
class TVyn6FormelSimpleMulKonst;

// The pairing of a track bar and its edit.
int MulKonstTrackBarPosition(double aValue, int aDecimals, int aMaximum);
double MulKonstTrackBarValue(int aPosition, int aDecimals, int aMaximum);

class TFrameMulKonstSchieber : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    explicit TFrameMulKonstSchieber(QWidget* aParent = nullptr);

    // Fires OnFormelChange with the frame as sender when assigned.
    virtual void DoFormelChange();

    // Controls -> formula (step 1) and formula -> controls (step 2).
    void LoadFromVyn6FormelSimpleMulKonst();
    void SaveToVyn6FormelSimpleMulKonst();
    // Price split off, "Listen-EK", threshold 9999.00, multipliers and
    // constants 0, each through its property.
    void Clear();
    void SetLanguageValues();
    // Re-stacks the price-source buttons after a visibility change.
    void Realign();
    // Decimals of both multiplier edits and maximum of their track bars
    // (3 / 10000 by default; the lens price formula page uses 2 / 1000).
    void SetMultiplierScale(int aDecimals, int aMaximum);

    // ---- properties (they read and write the controls, not the formula) ----
    bool EkSplit() const;
    void SetEkSplit(bool aValue);
    double EkSplitValue() const;
    void SetEkSplitValue(double aValue);
    double Multiplikator1() const;
    void SetMultiplikator1(double aValue);
    double Konstante1() const;
    void SetKonstante1(double aValue);
    double Multiplikator2() const;
    void SetMultiplikator2(double aValue);
    double Konstante2() const;
    void SetKonstante2(double aValue);
    Tvyn6PreisFeldTyp PreisQuelle() const;
    void SetPreisQuelle(Tvyn6PreisFeldTyp aValue);
    // False while "Basispreis" is checked.
    bool ZzglMwSt() const;
    void SetZzglMwSt(bool aValue);
    bool EKSplitVisible() const;
    void SetEKSplitVisible(bool aValue);
    bool BasispreisVisible() const;
    void SetBasispreisVisible(bool aValue);
    bool UvpVisible() const;
    void SetUvpVisible(bool aValue);
    // A plain write: loading is LoadFromVyn6FormelSimpleMulKonst.
    TVyn6FormelSimpleMulKonst* Vyn6FormelSimpleMulKonst() const { return FVyn6FormelSimpleMulKonst; }
    void SetVyn6FormelSimpleMulKonst(TVyn6FormelSimpleMulKonst* aValue) { FVyn6FormelSimpleMulKonst = aValue; }
    const TControlEvent& OnFormelChange() const { return FOnFormelChange; }
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }
    bool IsLoading() const { return fIsloading; }

    // ---- handlers (a nil sender is a programmatic change) ----
    void EdMultiplikator1Change(QObject* aSender);
    void EdKonstante1Change(QObject* aSender);
    void EdMultiplikator2Change(QObject* aSender);
    void EdKonstante2Change(QObject* aSender);
    void TbMultiplikator1Change(QObject* aSender);
    void TbKonstante1Change(QObject* aSender);
    void TbMultiplikator2Change(QObject* aSender);
    void TbKonstante2Change(QObject* aSender);
    void EdAufschlagChange(QObject* aSender);
    void EdEkSplitChange(QObject* aSender);
    void ChkEkSplitClick();
    void ChkzzglMwStClick();
    void RbPreisquelleClick();
    void RbKalkulationstypClick();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // ---- controls, top to bottom (tests and scripts find them by their object names) ----
    QFrame* PanelPreisquelle;
    QRadioButton* RbListenEK;
    QRadioButton* RbBonusEK;
    QRadioButton* RbImportierterVK;
    QRadioButton* RbBasispreis;
    QRadioButton* RbUvp;
    QFrame* PanelKalkulationstyp;
    QLabel* LabKalkulationstyp;
    QRadioButton* RbKalkulationstypFormel;
    QRadioButton* RbKalkulationstypAufschlag;
    QFrame* PanelAufschlag;
    QLabel* LabTAufschlagProzent;
    TNumEdit* EdAufschlag;
    QLabel* LabProzent;
    QFrame* PanelTrackbars;
    QCheckBox* ChkEkSplit;
    QLabel* LabTMultiplikator;
    QLabel* LabTKonstante;
    TNumEdit* EdMultiplikator1;
    QSlider* TbMultiplikator1;
    TNumEdit* EdKonstante1;
    QSlider* TbKonstante1;
    QLabel* LabTEkSplit;
    TNumEdit* EdEkSplit;
    TNumEdit* EdMultiplikator2;
    QSlider* TbMultiplikator2;
    TNumEdit* EdKonstante2;
    QSlider* TbKonstante2;
    QFrame* PanelMwSt;
    QCheckBox* ChkzzglMwSt;

    void EditChanged(QObject* aSender, TNumEdit* aEdit, QSlider* aBar);
    void BarChanged(QObject* aSender, QSlider* aBar, TNumEdit* aEdit);
    void PanelTrackbarsResize();

    TVyn6FormelSimpleMulKonst* FVyn6FormelSimpleMulKonst = nullptr;
    TControlEvent FOnFormelChange;
    bool fIsloading = false;
};
