/*
 * Sorts the owner-data list by the header's sort column. TkvListGd builds one key per row from the
 * owner's raw text and background colour, orders the rows with a stable sort, and keeps two
 * inverse maps between display rows and the owner's data rows. The public index methods translate
 * through these maps before calling the display-row methods of TkvListCustom. The maps are rebuilt
 * when the count differs from their size, when the sort column changes and when sorting is
 * switched; a flag stops Resort from re-entering itself.
 */
#include "base/controls/sortable_list.h"

#include "base/colors.h"
#include "base/conversions.h"
#include "base/date_tools.h"
#include "base/string_list.h"

#include <algorithm>

ListSortKey MakeListSortKey(const QString& aRawText, TkvListDataType aType, quint32 aColour)
{
    ListSortKey lKey;
    lKey.Colour = aColour;
    if (aType == cdtInteger || aType == cdtFloat) {
        lKey.Numeric = true;
        lKey.Number = StrToFloatAnySeparator(aRawText);
    } else {
        // Text keys carry the packed colour after a space, so rows with equal text are then told
        // apart by colour.
        lKey.Text = aRawText + QLatin1Char(' ') + IntToZeroPaddedText(aColour, 10);
    }
    return lKey;
}

std::vector<int> SortRows(const std::vector<ListSortKey>& aKeys, bool aAscending)
{
    std::vector<int> lRows(aKeys.size());
    for (size_t i = 0; i < lRows.size(); ++i)
        lRows[i] = int(i);
    const auto lLess = [&aKeys](int a, int b) {
        const ListSortKey& ka = aKeys[size_t(a)];
        const ListSortKey& kb = aKeys[size_t(b)];
        // Numeric keys come before text keys when keys of both kinds are mixed.
        if (ka.Numeric != kb.Numeric)
            return ka.Numeric;
        if (ka.Numeric) {
            if (ka.Number != kb.Number)
                return ka.Number < kb.Number;
            return ka.Colour < kb.Colour;
        }
        return CompareTextAscii(ka.Text, kb.Text) < 0;
    };
    // Descending order swaps the comparator's arguments instead of reversing the result, so rows
    // with equal keys keep their original order in both directions.
    if (aAscending)
        std::stable_sort(lRows.begin(), lRows.end(), lLess);
    else
        std::stable_sort(lRows.begin(), lRows.end(), [&lLess](int a, int b) { return lLess(b, a); });
    return lRows;
}

QString FormatListDate(const QString& aText, const QString& aDateFormat,
                       const QString& aDateTimeFormat)
{
    if (aText.isEmpty())
        return aText;
    QString lCompact = aText;
    if (lCompact.startsWith(QLatin1Char('A')))
        lCompact = aText.mid(5, 4) + aText.mid(1, 4) + aText.mid(9, 6);
    return FormatCompactDateTime(lCompact, aDateFormat, aDateTimeFormat);
}

TkvListGd::TkvListGd(QWidget* aParent) : TkvListCustom(aParent)
{
    setObjectName(QStringLiteral("TkvListGd"));
}

int TkvListGd::ItemCount()
{
    const int lCount = TkvListCustom::ItemCount();
    // Resort reads the count itself: no second resort from inside it
    if (!fResortInProgress && lCount != int(fSortedRowFromLocalRowList.size()))
        Resort();
    return lCount;
}

int TkvListGd::Itemindex()
{
    // While the maps are being rebuilt, no data row is reported.
    if (fResortInProgress)
        return -1;
    const int lRow = CurrentRow();
    return lRow < 0 ? -1 : DataRowOf(lRow);
}

void TkvListGd::SetItemindex(int aValue)
{
    SetCurrentRow(aValue < 0 ? -1 : DisplayRowOf(aValue));
}

bool TkvListGd::GetItemSelected(int aIndex)
{
    return RowSelected(DisplayRowOf(aIndex));
}

void TkvListGd::SetItemSelected(int aIndex, bool aValue)
{
    SetRowSelected(DisplayRowOf(aIndex), aValue);
}

bool TkvListGd::GetItemChecked(int aCol, int aIndex)
{
    return CellChecked(aCol, DisplayRowOf(aIndex));
}

void TkvListGd::SetItemChecked(int aCol, int aIndex, bool aValue)
{
    SetCellChecked(aCol, DisplayRowOf(aIndex), aValue);
}

void TkvListGd::SetSortEnabled(bool aValue)
{
    Header()->SetSortEnabled(aValue);
    Resort();
}

void TkvListGd::SetSortIndex(int aValue)
{
    if (aValue != SortIndex())
        Header()->SetSortIndex(aValue);
}

TLhSortType TkvListGd::SortType() const
{
    return Header()->SortCols().GetSortType(SortIndex());
}

void TkvListGd::SetSortType(TLhSortType aValue)
{
    Header()->SortCols().SetSortType(SortIndex(), aValue);
}

void TkvListGd::SetLastHeaderRowVisible(bool aValue)
{
    Header()->SetLastRowVisible(aValue);
    UpdateLayout();
}

int TkvListGd::DataRowOf(int aDisplayRow) const
{
    // Rows outside the map, as before the first resort, map to themselves.
    return aDisplayRow >= 0 && aDisplayRow < int(fSortedRowFromLocalRowList.size())
               ? fSortedRowFromLocalRowList[size_t(aDisplayRow)]
               : aDisplayRow;
}

int TkvListGd::DisplayRowOf(int aDataRow) const
{
    return aDataRow >= 0 && aDataRow < int(fLocalRowFromSortedRowList.size())
               ? fLocalRowFromSortedRowList[size_t(aDataRow)]
               : aDataRow;
}

void TkvListGd::GetItemData(QString& aDataString, TkvListDataType& aDataType, int aCol, int aRow)
{
    TkvListCustom::GetItemData(aDataString, aDataType, aCol, aRow);
    if (aDataType == cdtDate)
        aDataString = FormatListDate(aDataString, DatumFormat(), DatumZeitFormat());
}

void TkvListGd::SortColChanged()
{
    if (fResortInProgress)
        return;
    // The current owner row is kept across the resort: its data row is read first and shown again
    // at its new display row.
    const int lDataRow = Itemindex();
    Resort();
    if (lDataRow >= 0)
        SetItemindex(lDataRow);
}

void TkvListGd::Resort()
{
    if (fResortInProgress)
        return;
    fResortInProgress = true;
    // Clears the flag on every way out of Resort, so later calls can sort again.
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } lDone{fResortInProgress};

    // ItemCount sees the flag already set here, so it does not start a second Resort.
    const int lCount = ItemCount();
    const int lSortIndex = SortIndex();
    std::vector<ListSortKey> lKeys(size_t(std::max(0, lCount)));
    if (lSortIndex > 0) {
        const int lCol = lSortIndex - 1;
        for (int lRow = 0; lRow < lCount; ++lRow) {
            QString lText;
            TkvListDataType lType = cdtString;
            OwnerItemData(lText, lType, lCol, lRow);
            // Black unless the owner supplies a colour; only the owner's colour takes part, not
            // the row colours.
            QColor lColour(0, 0, 0);
            if (OnGetItemBgColor)
                OnGetItemBgColor(this, lColour, lCol, lRow);
            lKeys[size_t(lRow)] = MakeListSortKey(lText, lType, ColorToPacked(lColour));
        }
    } else {
        // Without a sort column the keys are the row numbers, so the order is the owner's own.
        for (int lRow = 0; lRow < lCount; ++lRow) {
            lKeys[size_t(lRow)].Numeric = true;
            lKeys[size_t(lRow)].Number = lRow;
        }
    }
    const bool lAscending =
        lSortIndex <= 0 || Header()->SortCols().GetSortType(lSortIndex) == lhup;
    const std::vector<int> lOrder = SortRows(lKeys, lAscending);
    // lOrder[p] is the data row shown at display row p; for an order {2, 0, 1} the inverse becomes
    // {1, 2, 0}.
    fSortedRowFromLocalRowList = lOrder;
    fLocalRowFromSortedRowList.assign(lOrder.size(), 0);
    for (size_t p = 0; p < lOrder.size(); ++p)
        fLocalRowFromSortedRowList[size_t(lOrder[p])] = int(p);
    viewport()->update();
}
