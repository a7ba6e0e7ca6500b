#pragma once
// The two dialogs of the board's table commands: the table defaults (grid
// size, cell size, optional text items with font and alignment) and the
// fixed values set on or added to the sides of the selected items.

#include "layout_engine/design_board/board_input_dialogs.h"
#include "layout_engine/zor_simple_types.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TNumEdit;
class TZorContainer;

class TFormZorDialogTabellenvorgaben : public TFormZorDialogBase {
    Q_OBJECT
public:
    explicit TFormZorDialogTabellenvorgaben(QWidget* aOwner = nullptr);
    // Cancel leaves aVorgabe unchanged.
    static bool Execute(QWidget* aOwner, TZorCreateTableItemsVorgabe& aVorgabe,
                        TZorContainer& aZorContainer);
    void LoadData(const TZorCreateTableItemsVorgabe& aVorgabe, TZorContainer& aZorContainer);
    void SaveData(TZorCreateTableItemsVorgabe& aVorgabe) const;
    // Font and alignment are shown only while text items are made.
    void UpdateTextControls();

    TNumEdit* EdSpalten;
    TNumEdit* EdSpaltenbreite;
    TNumEdit* EdZeilen;
    TNumEdit* EdZeilenhoehe;
    QCheckBox* ChkTextelemente;
    QLabel* LabSchriftart;
    QComboBox* CbSchriftart;
    QLabel* LabSchriftgroesse;
    QComboBox* CbSchriftgroesse;
    QGroupBox* GrpAusrichtung;
    QRadioButton* RbLinks;
    QRadioButton* RbMittig;
    QRadioButton* RbRechts;
};

class TFormZorDialogFrameFixValues : public TFormZorDialogBase {
    Q_OBJECT
public:
    explicit TFormZorDialogFrameFixValues(QWidget* aOwner = nullptr);
    static bool Execute(QWidget* aOwner, TZorPositionEditValues& aValues);
    void LoadData(const TZorPositionEditValues& aValues);
    void SaveData(TZorPositionEditValues& aValues) const;

    QRadioButton* RbZuweisen;
    QRadioButton* RbAddieren;
    // Links, Oben, Rechts, Unten, Horizontal Mitte, Vertikal Mitte.
    std::array<QCheckBox*, 6> Checks{};
    std::array<TNumEdit*, 6> Edits{};
};
