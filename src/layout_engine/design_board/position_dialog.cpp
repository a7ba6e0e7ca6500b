// The position dialog and its term rows.

#include "layout_engine/design_board/position_dialog.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/num_edit.h"
#include "base/exceptions.h"
#include "base/conversions.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_position.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// One term of a position formula: a sign, a kind and an editor for that kind, of which only the
// editors of the chosen kind are visible.
TFrameZorDialogPositionItem::TFrameZorDialogPositionItem(QWidget* aParent) : QWidget(aParent)
{
    auto* lLayout = new QHBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    CbPlusMinus = new QComboBox(this);
    // Index 0 is plus and 1 is minus, as GetCalcType and SetCalcType expect.
    CbPlusMinus->addItems({QStringLiteral("plus"), QStringLiteral("minus")});
    CbTyp = new QComboBox(this);
    // Indices 0, 1 and 2 stand for vsValue, vsVariable and vsDrawitem in GetSourceType,
    // SetSourceType and UpdateLayout, so the order here must not change.
    CbTyp->addItems({QStringLiteral("Fix"), QStringLiteral("Variable"), QStringLiteral("Element")});
    EdFixValue = new TNumEdit(this);
    EdFixValue->SetDecimals(3);
    CbVariable = new QComboBox(this);
    CbVariable->setEditable(true);
    CbDrawItem = new QComboBox(this);
    CbDrawItemPosition = new QComboBox(this);
    // Entries follow the order of ZorAllSides; LoadFromSourceItem selects a side by its index in
    // that array.
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        CbDrawItemPosition->addItem(TZorPositionAnchorSideEnumHelper::LngStringFromType(lSide));
    BtnSuchen = new QPushButton(QStringLiteral("..."), this);
    for (QWidget* w : std::initializer_list<QWidget*>{CbPlusMinus, CbTyp, EdFixValue, CbVariable,
                                                      CbDrawItem, CbDrawItemPosition, BtnSuchen})
        lLayout->addWidget(w);
    connect(CbTyp, &QComboBox::currentIndexChanged, this, [this] { UpdateLayout(); });
    connect(BtnSuchen, &QPushButton::clicked, this, [this] { ChooseDrawItem(); });
    // Clear runs last, once every widget it touches exists.
    Clear();
}

void TFrameZorDialogPositionItem::SetZorContainer(TZorContainer* Value)
{
    // The item names of the container fill the element list; the variable list is emptied and not
    // refilled, and a null container leaves both empty.
    fZorContainer = Value;
    CbVariable->clear();
    CbDrawItem->clear();
    if (fZorContainer != nullptr) {
        TStringList lNames;
        fZorContainer->GetItemNames(lNames, false);
        for (int i = 0; i < lNames.Count(); ++i)
            CbDrawItem->addItem(lNames[i]);
    }
}

void TFrameZorDialogPositionItem::Clear()
{
    CbPlusMinus->setCurrentIndex(0);
    CbTyp->setCurrentIndex(0);
    // Index -1 selects nothing when the list is empty.
    CbVariable->setCurrentIndex(CbVariable->count() > 0 ? 0 : -1);
    CbDrawItem->setCurrentIndex(CbDrawItem->count() > 0 ? 0 : -1);
    CbDrawItemPosition->setCurrentIndex(0);
    EdFixValue->SetValue(0);
    UpdateLayout();
}

TZorPositionSourceTypeEnum TFrameZorDialogPositionItem::GetSourceType() const
{
    switch (CbTyp->currentIndex()) {
    case 0:
        return vsValue;
    case 1:
        return vsVariable;
    case 2:
        return vsDrawitem;
    default:
        RaiseUnhandledCaseItem(QStringLiteral("TFrameZorDialogPositionItem.GetSourceType"),
                               QStringLiteral("CbTyp.ItemIndex"));
    }
}

void TFrameZorDialogPositionItem::SetSourceType(TZorPositionSourceTypeEnum Value)
{
    switch (Value) {
    case vsValue:
        CbTyp->setCurrentIndex(0);
        break;
    case vsVariable:
        CbTyp->setCurrentIndex(1);
        break;
    case vsDrawitem:
        CbTyp->setCurrentIndex(2);
        break;
    default:
        RaiseUnhandledCaseItem(QStringLiteral("TFrameZorDialogPositionItem.SetSourceType"),
                               QStringLiteral("Value"));
    }
    // Called directly because setting the index a combo box already has emits no
    // currentIndexChanged.
    UpdateLayout();
}

TZorPositionArithmeticEnum TFrameZorDialogPositionItem::GetCalcType() const
{
    switch (CbPlusMinus->currentIndex()) {
    case 0:
        return ctPlus;
    case 1:
        return ctMinus;
    default:
        RaiseUnhandledCaseItem(QStringLiteral("TFrameZorDialogPositionItem.GetCalcType"),
                               QStringLiteral("CbPlusMinus.ItemIndex"));
    }
}

void TFrameZorDialogPositionItem::SetCalcType(TZorPositionArithmeticEnum Value)
{
    switch (Value) {
    case ctPlus:
        CbPlusMinus->setCurrentIndex(0);
        break;
    case ctMinus:
        CbPlusMinus->setCurrentIndex(1);
        break;
    default:
        RaiseUnhandledCaseItem(QStringLiteral("TFrameZorDialogPositionItem.SetCalcType"),
                               QStringLiteral("Value"));
    }
}

void TFrameZorDialogPositionItem::LoadFromSourceItem(TZorPositionSourceItem& aSourceItem)
{
    // Clear first resets the fields of the kinds the term does not use.
    Clear();
    SetCalcType(aSourceItem.CalcType());
    SetSourceType(aSourceItem.ValueType());
    EdFixValue->SetValue(aSourceItem.Value());
    // setEditText lets a variable name show even when it is not in the list.
    CbVariable->setEditText(aSourceItem.VariableName());
    // findText gives -1 for a name not among the container's items, leaving no element selected.
    CbDrawItem->setCurrentIndex(CbDrawItem->findText(aSourceItem.DrawItemName(), Qt::MatchExactly));
    CbDrawItemPosition->setCurrentIndex(int(std::find(std::begin(ZorAllSides), std::end(ZorAllSides),
                                                      aSourceItem.DrawItemAnchorSide())
                                            - std::begin(ZorAllSides)));
}

void TFrameZorDialogPositionItem::SaveToSourceItem(TZorPositionSourceItem& aSourceItem) const
{
    // After Clear only the field of the chosen kind is written.
    aSourceItem.Clear();
    aSourceItem.SetCalcType(GetCalcType());
    aSourceItem.SetValueType(GetSourceType());
    switch (GetSourceType()) {
    case vsValue:
        aSourceItem.SetValue(EdFixValue->value());
        break;
    case vsVariable:
        aSourceItem.SetVariableName(CbVariable->currentText());
        break;
    case vsDrawitem:
        // Element terms keep the item's id, looked up from the chosen name; without a container
        // the id is empty.
        aSourceItem.SetDrawItemId(fZorContainer ? fZorContainer->DrawItemIdFromName(CbDrawItem->currentText())
                                                : QString());
        aSourceItem.SetDrawItemAnchorSide(
            TZorPositionAnchorSideEnumHelper::TypeFromLngString(CbDrawItemPosition->currentText()));
        break;
    }
}

bool TFrameZorDialogPositionItem::IsEmptyRow() const
{
    // A fixed term of zero adds nothing, so SavePosition skips it whatever its sign; "minus Fix 0"
    // is dropped like "plus Fix 0".
    return GetSourceType() == vsValue && IsZero(EdFixValue->value());
}

void TFrameZorDialogPositionItem::UpdateLayout()
{
    const int lKind = CbTyp->currentIndex();
    EdFixValue->setVisible(lKind == 0);
    CbVariable->setVisible(lKind == 1);
    CbDrawItem->setVisible(lKind == 2);
    CbDrawItemPosition->setVisible(lKind == 2);
    BtnSuchen->setVisible(lKind == 2);
}

void TFrameZorDialogPositionItem::ChooseDrawItem()
{
    // The list dialog offers the same names as the combo box and, when confirmed, its choice is
    // selected there.
    TStringList lNames;
    for (int i = 0; i < CbDrawItem->count(); ++i)
        lNames.Add(CbDrawItem->itemText(i));
    QString lName = CbDrawItem->currentText();
    if (TFormZORTextAuswahlLb::Execute(QStringLiteral("Auswahl"), lName, nullptr, lNames))
        CbDrawItem->setCurrentIndex(CbDrawItem->findText(lName, Qt::MatchExactly));
}

// --- the dialog -----------------------------------------------------------------------

TFormZorDialogPosition::TFormZorDialogPosition(QWidget* aOwner) : TFormZorDialogBase(aOwner)
{
    // The dialog edits a position either as one value or as a formula built from term rows.
    setWindowTitle(QStringLiteral("Position"));
    auto* lBox = new QWidget(this);
    auto* lLayout = new QVBoxLayout(lBox);
    auto* lGroup = new QGroupBox(QStringLiteral("Wert"), lBox);
    auto* lGroupLayout = new QHBoxLayout(lGroup);
    RbIndividuell = new QRadioButton(QStringLiteral("Individuell"), lGroup);
    RbFormel = new QRadioButton(QStringLiteral("Formel"), lGroup);
    lGroupLayout->addWidget(RbIndividuell);
    lGroupLayout->addWidget(RbFormel);
    auto* lButtons = new QButtonGroup(lGroup);
    // The button group keeps the two radio buttons exclusive.
    lButtons->addButton(RbIndividuell, 0);
    lButtons->addButton(RbFormel, 1);
    lLayout->addWidget(lGroup);
    PanelWert = new QWidget(lBox);
    auto* lWertLayout = new QHBoxLayout(PanelWert);
    EdWert = new TNumEdit(PanelWert);
    EdWert->SetDecimals(3);
    lWertLayout->addWidget(EdWert);
    lLayout->addWidget(PanelWert);
    PanelPositionItems = new QWidget(lBox);
    FRowLayout = new QVBoxLayout(PanelPositionItems);
    lLayout->addWidget(PanelPositionItems);
    // MinRowCount rows exist from the start; EnsureRows only ever adds rows.
    EnsureRows(MinRowCount);
    SetContent(lBox);
    connect(RbFormel, &QRadioButton::toggled, this, [this](bool aOn) { SetFormel(aOn); });
    // Neither button was checked before, so RbFormel emits no toggled here and SetFormel is called
    // explicitly to set panels and focus.
    RbIndividuell->setChecked(true);
    SetFormel(false);
}

void TFormZorDialogPosition::EnsureRows(int aCount)
{
    // New rows take the current container and get object names numbered from 1.
    while (FRows.size() < aCount) {
        auto* lRow = new TFrameZorDialogPositionItem(PanelPositionItems);
        lRow->setObjectName(QStringLiteral("PositionItemFrame%1").arg(FRows.size() + 1));
        lRow->SetZorContainer(fZorContainer);
        FRowLayout->addWidget(lRow);
        FRows.append(lRow);
    }
}

bool TFormZorDialogPosition::IsFormel() const
{
    return RbFormel->isChecked();
}

void TFormZorDialogPosition::SetFormel(bool aValue)
{
    // The guard stops recursion: checking a button emits toggled, which calls SetFormel again with
    // the same value and then finds the buttons already matching.
    if (RbFormel->isChecked() != aValue)
        (aValue ? RbFormel : RbIndividuell)->setChecked(true);
    PanelWert->setVisible(!aValue);
    PanelPositionItems->setVisible(aValue);
    if (aValue)
        FRows.first()->setFocus();
    else
        EdWert->setFocus();
}

void TFormZorDialogPosition::SetZorContainer(TZorContainer* Value)
{
    // A null container is rejected by the check before anything is stored.
    CheckArgumentNotNil(Value, QStringLiteral("TFormZorDialogPosition.SetZorContainer"),
                        QStringLiteral("Value"));
    fZorContainer = Value;
    for (TFrameZorDialogPositionItem* lRow : FRows)
        lRow->SetZorContainer(Value);
}

void TFormZorDialogPosition::LoadPosition(TZorPosition& aPosition)
{
    // Rows list the items of the container that holds the position's parent item.
    SetZorContainer(aPosition.Parent() ? aPosition.Parent()->ParentContainer() : nullptr);
    EdWert->SetValue(aPosition.GetSimpleValue());
    // Rows grow to hold every term; rows beyond the terms are cleared.
    EnsureRows(aPosition.SourceValueCount());
    for (int i = 0; i < FRows.size(); ++i) {
        if (i < aPosition.SourceValueCount())
            FRows[i]->LoadFromSourceItem(*aPosition.SourceValueItem(i));
        else
            FRows[i]->Clear();
    }
    // Formula mode is chosen exactly when the position has terms.
    SetFormel(aPosition.SourceValueCount() > 0);
}

void TFormZorDialogPosition::SavePosition(TZorPosition& aPosition) const
{
    // The plain value is saved in both modes; terms are added only in formula mode.
    aPosition.Clear();
    aPosition.SetSimpleValue(EdWert->value());
    if (!IsFormel())
        return;
    for (TFrameZorDialogPositionItem* lRow : FRows)
        if (!lRow->IsEmptyRow())
            lRow->SaveToSourceItem(*aPosition.CreateAddSourceValueItem());
}

bool TFormZorDialogPosition::Execute(QWidget* aOwner, TZorPosition& aPosition)
{
    TFormZorDialogPosition lForm(aOwner);
    lForm.LoadPosition(aPosition);
    // The position is changed only when the dialog is accepted.
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    lForm.SavePosition(aPosition);
    return true;
}
