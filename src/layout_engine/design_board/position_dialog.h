#pragma once
// The position dialog: edits one position of a draw item in place, either
// as an individual value or as a formula of terms (a fixed number, a
// variable or a side of another item of the page), one term per row. The
// dialog shows at least four rows and one row for every term the position
// has, so saving keeps every term.

#include "layout_engine/design_board/board_input_dialogs.h"
#include "layout_engine/zor_simple_types.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TNumEdit;
class TZorContainer;
class TZorPosition;
class TZorPositionSourceItem;

class TFrameZorDialogPositionItem : public QWidget {
    Q_OBJECT
public:
    explicit TFrameZorDialogPositionItem(QWidget* aParent = nullptr);

    void SetZorContainer(TZorContainer* Value);
    // Sign "plus", kind "Fix", the first item name, side "links".
    void Clear();
    void LoadFromSourceItem(TZorPositionSourceItem& aSourceItem);
    void SaveToSourceItem(TZorPositionSourceItem& aSourceItem) const;
    TZorPositionSourceTypeEnum GetSourceType() const;
    void SetSourceType(TZorPositionSourceTypeEnum Value);
    TZorPositionArithmeticEnum GetCalcType() const;
    void SetCalcType(TZorPositionArithmeticEnum Value);
    // A row of kind "Fix" with the value 0 adds nothing.
    bool IsEmptyRow() const;
    void UpdateLayout();
    void ChooseDrawItem();

    QComboBox* CbPlusMinus;
    QComboBox* CbTyp;
    TNumEdit* EdFixValue;
    QComboBox* CbVariable;
    QComboBox* CbDrawItem;
    QComboBox* CbDrawItemPosition;
    QPushButton* BtnSuchen;

private:
    TZorContainer* fZorContainer = nullptr;
};

class TFormZorDialogPosition : public TFormZorDialogBase {
    Q_OBJECT
public:
    static constexpr int MinRowCount = 4;

    explicit TFormZorDialogPosition(QWidget* aOwner = nullptr);
    // Cancel leaves the position unchanged.
    static bool Execute(QWidget* aOwner, TZorPosition& aPosition);
    void LoadPosition(TZorPosition& aPosition);
    void SavePosition(TZorPosition& aPosition) const;
    bool IsFormel() const;
    void SetFormel(bool aValue);
    const QList<TFrameZorDialogPositionItem*>& Rows() const { return FRows; }

    QRadioButton* RbIndividuell;
    QRadioButton* RbFormel;
    QWidget* PanelWert;
    TNumEdit* EdWert;
    QWidget* PanelPositionItems;

private:
    void SetZorContainer(TZorContainer* Value);
    void EnsureRows(int aCount);
    QVBoxLayout* FRowLayout;
    QList<TFrameZorDialogPositionItem*> FRows;
    TZorContainer* fZorContainer = nullptr;
};
