#pragma once
// The dioptre edit: a number edit for a refraction value (sphere, cylinder,
// addition) in quarter, eighth or hundredth steps, with a small button on its
// right (and F4) that opens the dioptre picker, a grid of values to pick from
// with mouse or keys.

#include "base/controls/control_events.h"
#include "base/controls/dioptre_grid.h"

#include <QDialog>
#include <QFrame>

class QToolButton;
class TNumEdit;

enum TSphCylEditSteps { spstep0010, spstep0125, spstep0250 };

class TSphCylEdit : public QFrame {
    Q_OBJECT
public:
    explicit TSphCylEdit(QWidget* aParent = nullptr);

    double Value() const;
    // Sets the edit's value; a negative value becomes 0 when only positive
    // values are accepted.
    void SetValue(double aValue);
    double Maxvalue() const;
    void SetMaxvalue(double aValue);
    double Minvalue() const;
    void SetMinvalue(double aValue);
    bool PlusZeigen() const;
    void SetPlusZeigen(bool aValue);
    QColor Normalfarbe() const;
    void SetNormalfarbe(const QColor& aValue);
    QColor Fehlerfarbe() const;
    void SetFehlerfarbe(const QColor& aValue);
    void SetColor(const QColor& aValue);

    bool AchtelSchritte() const;
    void SetAchtelSchritte(bool aValue);
    bool ViertelSchritte() const;
    void SetViertelSchritte(bool aValue);
    TSphCylEditSteps Steps() const;
    // Another value raises "TSphCylEdit.SetSteps -> Undefinierte Eigenschaft".
    void SetSteps(TSphCylEditSteps aValue);
    int MinDecimals() const { return FMinDecimals; }
    void SetMinDecimals(int aValue);
    QString CancelStr() const { return FCancelStr; }
    void SetCancelStr(const QString& aValue) { FCancelStr = aValue; }
    // Minvalue is not below 0.
    bool NurPositiveWerte() const;
    // The inner edit or the button has the focus.
    bool Focused() const;

    // Opens the picker for the current value; OnChange follows, also after a cancel.
    void OpenPicker();

    TNumEdit* EditField() const { return FEditField; }
    QToolButton* PopButton() const { return FPopButton; }

    TControlEvent OnChange;
    TControlEvent OnClick;
    TControlEvent OnExit;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    void UpdateSteps();
    // The edit fills the panel left of the 12-pixel button panel, just as high.
    void LayoutChildren();

    TNumEdit* FEditField;
    QFrame* FPopPanel;
    QToolButton* FPopButton;
    QString FCancelStr = QStringLiteral("Abbruch");
    int FMinDecimals = 2;
};

// The picker: Enter takes the value, Esc cancels, arrows move a cell,
// PgUp/PgDn five rows, Home goes to 0. A press on a cell selects it (dragging
// follows the pointer) and releasing takes it; the boxes below page five rows
// down or up, or cancel. The wheel moves three rows per notch.
class TFormSphCylPopup : public QDialog {
    Q_OBJECT
public:
    explicit TFormSphCylPopup(TSphCylEdit* aOwner);

    double Value() const { return FGrid.Value(); }
    void SetValue(double aValue);
    bool AchtelDpt() const { return FGrid.AchtelDpt(); }
    // Stores and lays the form out again.
    void SetAchtelDpt(bool aValue);
    QString CancelStr() const { return FCancelStr; }
    void SetCancelStr(const QString& aValue);
    const DioptreGrid& Grid() const { return FGrid; }
    const DioptreGeometry& Geometry() const { return FGeometry; }
    // Writes the value into the dioptre edit and closes.
    void TakeValue();

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;

private:
    void DoLayout();
    void MoveBy(int aColumns, int aRows);
    int StartTopValue() const;

    TSphCylEdit* FOwner;
    DioptreGrid FGrid;
    DioptreGeometry FGeometry;
    QString FCancelStr = QStringLiteral("Abbruch");
    bool fMouseIsDown = false;
};
