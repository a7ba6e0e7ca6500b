#pragma once
// A group box of radio buttons chosen by index, laid out in a number of
// columns (column by column, top to bottom). ItemIndex -1 means none chosen.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* aParent = nullptr);

    void SetItems(const QStringList& aItems);
    QStringList Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }
    void SetColumns(int aColumns);
    int Columns() const { return FColumns; }

    int ItemIndex() const;
    // An index outside the items chooses none.
    void SetItemIndex(int aIndex);

Q_SIGNALS:
    void ItemIndexChanged(int aIndex);

private:
    void Rebuild();

    QStringList FItems;
    int FColumns = 1;
    QButtonGroup* FButtons;
    QGridLayout* FLayout;
};
