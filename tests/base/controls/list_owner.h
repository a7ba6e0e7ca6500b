#pragma once
// A fake owner for the owner-data list tests: rows of cell texts, column
// names, optional kinds and colours per cell.
#include "base/controls/owner_data_list.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

struct FakeListOwner {
    QStringList Names;
    QList<QStringList> Rows;
    QHash<int, TkvListDataType> Kinds;          // by data column
    QHash<QPair<int, int>, QColor> Colours;     // by (column, data row)
    int Width = 60;
    std::function<void()> WhileAnswering;       // runs inside OnGetItemData

    void Attach(TkvListCustom& aList)
    {
        aList.OnGetItemCount = [this](TkvListCustom*, int& aCount) { aCount = int(Rows.size()); };
        aList.OnGetColNames = [this](TkvListCustom*, int aDataIndex, QString& aText, int& aWidth,
                                     Qt::AlignmentFlag&) {
            if (aDataIndex <= Names.size()) {
                aText = Names[aDataIndex - 1];
                aWidth = Width;
            }
        };
        aList.OnGetItemData = [this](TkvListCustom*, QString& aText, TkvListDataType& aType,
                                     int aCol, int aRow) {
            if (WhileAnswering)
                WhileAnswering();
            if (aRow >= 0 && aRow < Rows.size() && aCol >= 0 && aCol < Rows[aRow].size())
                aText = Rows[aRow][aCol];
            aType = Kinds.value(aCol, cdtString);
        };
        aList.OnGetItemBgColor = [this](TkvListCustom*, QColor& aColor, int aCol, int aRow) {
            const auto lIt = Colours.constFind(qMakePair(aCol, aRow));
            if (lIt != Colours.constEnd())
                aColor = *lIt;
        };
    }

    // n rows "r0".."r<n-1>" in column 0 and "x<i>" in column 1.
    static FakeListOwner Numbered(int aRows)
    {
        FakeListOwner lOwner;
        lOwner.Names = {QStringLiteral("Name"), QStringLiteral("Wert")};
        for (int i = 0; i < aRows; ++i)
            lOwner.Rows.append({QStringLiteral("r%1").arg(i), QStringLiteral("x%1").arg(i)});
        return lOwner;
    }
};
