#pragma once
// The sortable owner-data list: rows are shown in the order of the header's
// sort column, ascending or descending, while the owner keeps answering in
// its own row numbers (data rows). Two maps translate between the position
// on the screen (display row) and the data row; a row missing from a map is
// the same number on the other side. Compact date texts of the owner are
// shown as readable dates.

#include "base/controls/owner_data_list.h"

#include <vector>

// The sort key of one data row.
struct ListSortKey {
    bool Numeric = false;
    double Number = 0;
    // The raw text, a blank and the colour as ten digits.
    QString Text;
    quint32 Colour = 0;
};

// Integer and float cells sort by their value, ties by the cell colour;
// other cells by their raw text ignoring ASCII case, with the colour appended.
ListSortKey MakeListSortKey(const QString& aRawText, TkvListDataType aType, quint32 aColour);
// The data rows (indexes of the keys) in display order.
std::vector<int> SortRows(const std::vector<ListSortKey>& aKeys, bool aAscending);
// A cell text of kind cdtDate for display: "A" + mmdd + yyyy + hhnnss is
// first rearranged to yyyymmddhhnnss; then the compact date in the date (up to
// 8 digits) or date-time format; empty for a null date.
QString FormatListDate(const QString& aText, const QString& aDateFormat,
                       const QString& aDateTimeFormat);

class TkvListGd : public TkvListCustom {
    Q_OBJECT
public:
    explicit TkvListGd(QWidget* aParent = nullptr);

    // The count; sorted again first when it differs from the display map.
    int ItemCount() override;
    // The data row of the current display row; -1 while the maps are rebuilt.
    int Itemindex() override;
    // Makes the display row of the data row current.
    void SetItemindex(int aValue) override;
    int SortedItemIndex() { return CurrentRow(); }
    void SetSortedItemIndex(int aValue) { SetCurrentRow(aValue); }
    // Selection and check marks by data row.
    bool GetItemSelected(int aIndex);
    void SetItemSelected(int aIndex, bool aValue);
    bool GetItemChecked(int aCol, int aIndex);
    void SetItemChecked(int aCol, int aIndex, bool aValue);

    bool SortEnabled() const { return Header()->SortEnabled(); }
    void SetSortEnabled(bool aValue);
    void SetSortIndex(int aValue) override;
    TLhSortType SortType() const;
    void SetSortType(TLhSortType aValue) override;
    bool LastHeaderRowVisible() const { return Header()->LastRowVisible(); }
    void SetLastHeaderRowVisible(bool aValue);
    bool ResortInProgress() const { return fResortInProgress; }

    void GetItemData(QString& aDataString, TkvListDataType& aDataType, int aCol,
                     int aRow) override;
    void Resort() override;

protected:
    int DataRowOf(int aDisplayRow) const override;
    int DisplayRowOf(int aDataRow) const override;
    void SortColChanged() override;

private:
    std::vector<int> fSortedRowFromLocalRowList;
    std::vector<int> fLocalRowFromSortedRowList;
    bool fResortInProgress = false;
};
