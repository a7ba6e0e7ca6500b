#pragma once
// TFrameFormeltoolGlaeserBase: the abstract lens-list frame of the formula
// tool. It holds the rows of a lens list (code, designation, formula name,
// lens type, availability, manufacturer sort order), declares the contract
// every lens page implements (data object, formula model, column
// visibility, active lens, moving marked lenses to another formula,
// availability) and owns the three events through which a lens page tells
// its host that formulas changed, that all pages must be reloaded, or that a
// fixed price was typed.
//
// Descendants embed one price table (TFrameFormelToolGlaspreis), return it
// from GetFrameFormelToolGlaspreis (nullptr when they have none) and wire
// its OnFormelChange to FormelChange and its OnNumEditChanged to
// NumEditChange.

#include "base/controls/control_events.h"
#include "calculation/formula_tool/formula_tool_base.h"

#include <QString>
#include <QStringList>

#include <vector>

class Tvyn6Dataobject;
class TVyn6FormelSimple;
class TVyn6FormelSimpleGlasformelEingeschaften;
class TFrameFormelToolGlaspreis;

// One row of a lens list.
struct TFormelToolGlaeserListData {
    QString EdvCode;
    QString Bezeichnung;           // long designation 1
    QString Formelname;            // see RefreshLensRow
    QString Gruppe;                // lens-type text of focal type and material
    QString Verfuegbar;            // "Nicht verfügbar" or empty
    bool selected = false;         // marked in the list control
    QString HerstellerSortierung;  // custom sort order id as decimal text
};

class TFrameFormeltoolGlaeserBase : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    explicit TFrameFormeltoolGlaeserBase(QWidget* aParent = nullptr);

    // ---- the contract, in slot order ----
    // Fires OnFormelChange with the frame as sender when assigned.
    virtual void DoFormelChange();
    // The embedded price table's; nullptr without price table.
    virtual Tvyn6Dataobject* GetVyn6Data() const;
    virtual TVyn6FormelSimple* GetVyn6FormelSimple() const;
    // Hand the value to the embedded price table, if any.
    virtual void SetVyn6Data(Tvyn6Dataobject* aValue);
    virtual void SetVyn6FormelSimple(TVyn6FormelSimple* aValue);
    virtual bool GetEKSplitVisible() const = 0;
    virtual void SetEKSplitVisible(bool aValue) = 0;
    virtual bool GetBasispreisVisible() const = 0;
    virtual void SetBasispreisVisible(bool aValue) = 0;
    virtual bool GetUvpVisible() const = 0;
    virtual void SetUvpVisible(bool aValue) = 0;
    // Does nothing here.
    virtual void SetLanguageValues();
    // The EDV code of the lens the page is about; empty when none.
    virtual QString AktiverGlasEdvCode() const = 0;
    // The formula model's settings of AktiverGlasEdvCode; nullptr when the
    // code is empty or has none.
    virtual TVyn6FormelSimpleGlasformelEingeschaften* AktiveGlasformelEingeschaften() const;
    // Rebuilds the lens list.
    virtual void LoadGlaeser() = 0;
    // Raises "TFrameFormeltoolGlaeserBase.GetFrameFormelToolGlaspreis ->
    // Function nicht überschrieben"; descendants return their price table
    // (or nullptr).
    virtual TFrameFormelToolGlaspreis* GetFrameFormelToolGlaspreis() const;
    // Raises "TFrameFormeltoolGlaeserBase.MarkierteVerschieben -> Methode
    // nicht überschrieben".
    virtual void MarkierteVerschieben(const QString& aFormelname);
    // Offers the lens formulas (headed by the individual formula) in the
    // single-choice dialog "Formel auswählen"; on OK moves the marked lenses
    // to the chosen one.
    virtual void MarkierteVerschieben();
    // Do nothing here.
    virtual void MarkierteGlaeserSindVerfuegbar();
    virtual void MarkierteGlaeserSindNichtVerfuegbar();
    // Shows the price table of the marked or active lenses.
    virtual void LoadGlasDetail() = 0;

    // ---- properties ----
    Tvyn6Dataobject* Vyn6Data() const { return GetVyn6Data(); }
    TVyn6FormelSimple* Vyn6FormelSimple() const { return GetVyn6FormelSimple(); }
    bool EKSplitVisible() const { return GetEKSplitVisible(); }
    bool BasispreisVisible() const { return GetBasispreisVisible(); }
    bool UvpVisible() const { return GetUvpVisible(); }
    // Through the embedded price table; false when there is none.
    bool SbAktionVisible() const;
    void SetSbAktionVisible(bool aValue);
    const TControlEvent& OnFormelChange() const { return FOnFormelChange; }
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }
    const TControlEvent& LoadAll() const { return FLoadAll; }
    void SetLoadAll(TControlEvent aValue) { FLoadAll = std::move(aValue); }
    const TControlEvent& NumEditChangeP() const { return FNumEditChangeP; }
    void SetNumEditChangeP(TControlEvent aValue) { FNumEditChangeP = std::move(aValue); }

    // ---- events ----
    // DoFormelChange.
    void FormelChange(QObject* aSender);
    // Fires NumEditChangeP with the frame as sender.
    void NumEditChange(QObject* aSender);
    void DoNumEditChangeP();
    // Fires LoadAll with a nil sender.
    void DoLoadAll();

    // ---- the lens rows ----
    const std::vector<TFormelToolGlaeserListData>& LensRows() const { return fGlaeserListe; }
    std::vector<TFormelToolGlaeserListData>& LensRows() { return fGlaeserListe; }
    // Rebuilds the rows in sorted code order when the codes differ from the
    // rows' codes (without regard to case; an unchanged set keeps the rows
    // and their marks), then refreshes every row. Nothing without data
    // object.
    void FillLensRows(const QStringList& aCodes);
    // The formula and availability columns of every row / of one row (an
    // index outside the rows is ignored).
    void RefreshLensRows();
    void RefreshLensRow(int aIndex);

protected:
    std::vector<TFormelToolGlaeserListData> fGlaeserListe;

private:
    TControlEvent FOnFormelChange;
    TControlEvent FLoadAll;
    TControlEvent FNumEditChangeP;
};
