#pragma once
// One row of the list of the simple cost-based work positions: position
// number, designation, standard minutes, the user's own minutes (edit) and
// the position's cost (own minutes x hourly rate of its place / 60).

#include "calculation/formula_tool/formula_tool_base.h"

class QLabel;
class TNumEdit;
class Tvyn6DataHkkbSimple;

class TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    explicit TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe(QWidget* aParent = nullptr);
    // The titles of the columns, each as wide as the column of a row below
    // it (a row and the title row share one table of columns).
    static QWidget* NewTitleRow(QWidget* aParent);

    // Writing either loads the row.
    Tvyn6DataHkkbSimple* Vyn6DataHkkbSimple() const { return FVyn6DataHkkbSimple; }
    void SetVyn6DataHkkbSimple(Tvyn6DataHkkbSimple* aValue);
    int PosIndex() const { return FPosIndex; }
    void SetPosIndex(int aValue);

    // Settings -> labels and edit (with settings and an index >= 0).
    void LoadData();
    // The edit's whole minutes -> the position's own minutes.
    void SaveData();
    // LabKosten: the position's cost with two decimals; empty without settings.
    void CalcKosten();
    // The edit's own change handling: SaveData, CalcKosten.
    void EdAwOwnValueChange(QObject* aSender);

    TNumEdit* EdAwOwnValue;
    QLabel* LabKosten;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QLabel* LabPosNr;
    QLabel* LabBezeichnung;
    QLabel* LabAwMin;
    QLabel* LabAwMax;
    QLabel* LabOrt;

    Tvyn6DataHkkbSimple* FVyn6DataHkkbSimple = nullptr;
    int FPosIndex = -1;
    bool fLoading = false;
};
