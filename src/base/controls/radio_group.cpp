/*
 * Keeps one radio button per item in an exclusive button group, each button's id being its item
 * index. Whenever the items or the column count change, all buttons are rebuilt and the chosen
 * index is restored if it still exists.
 */
#include "base/controls/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

RadioGroup::RadioGroup(QWidget* aParent)
    : QGroupBox(aParent), FButtons(new QButtonGroup(this)), FLayout(new QGridLayout(this))
{
    FButtons->setExclusive(true);
    connect(FButtons, &QButtonGroup::idClicked, this, &RadioGroup::ItemIndexChanged);
}

void RadioGroup::SetItems(const QStringList& aItems)
{
    FItems = aItems;
    Rebuild();
}

void RadioGroup::SetColumns(int aColumns)
{
    FColumns = std::max(1, aColumns);
    Rebuild();
}

void RadioGroup::Rebuild()
{
    const int lOld = ItemIndex();
    for (QAbstractButton* lButton : FButtons->buttons()) {
        FButtons->removeButton(lButton);
        delete lButton;
    }
    // Rows are the item count divided by the columns, rounded up; with 5 items and 2 columns there
    // are 3 rows, so items 0 to 2 fill column 0 and items 3 and 4 fill column 1.
    const int lRows = (Count() + FColumns - 1) / FColumns;
    for (int i = 0; i < Count(); ++i) {
        auto* lButton = new QRadioButton(FItems[i], this);
        FButtons->addButton(lButton, i);
        FLayout->addWidget(lButton, lRows > 0 ? i % lRows : 0, lRows > 0 ? i / lRows : 0);
    }
    SetItemIndex(lOld);
}

int RadioGroup::ItemIndex() const
{
    return FButtons->checkedId();
}

void RadioGroup::SetItemIndex(int aIndex)
{
    if (aIndex == ItemIndex())
        return;
    if (QAbstractButton* lButton = FButtons->button(aIndex)) {
        lButton->setChecked(true);
    } else if (QAbstractButton* lChecked = FButtons->checkedButton()) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // switched off for that one step to leave no button chosen.
        FButtons->setExclusive(false);
        lChecked->setChecked(false);
        FButtons->setExclusive(true);
    }
    Q_EMIT ItemIndexChanged(ItemIndex());
}
