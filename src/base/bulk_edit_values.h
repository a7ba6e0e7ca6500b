#pragma once
// Bulk-edit values: a value together with the flag saying whether a bulk edit
// is to set it.

#include "base/date_tools.h"

#include <QColor>

struct TkvBulkEditDataBoolean {
    bool DoChange = false;
    bool Value = false;
    void Clear();
};

struct TkvBulkEditDataInteger {
    bool DoChange = false;
    int Value = 0;
    void Clear();
};

struct TkvBulkEditDataDouble {
    bool DoChange = false;
    double Value = 0.0;
    void Clear();
};

struct TkvBulkEditDataDateTime {
    bool DoChange = false;
    TDateTime Value = 0.0;
    void Clear();
};

// Cleared to white, not black.
struct TkvBulkEditDataColor {
    bool DoChange = false;
    QColor Value = QColor(255, 255, 255);
    void Clear();
};

// Applies a bulk-edit value to a field when its flag is set.
template <class TValue, class TField>
void ApplyBulkEdit(const TValue& aValue, TField& aField)
{
    if (aValue.DoChange)
        aField = aValue.Value;
}

// The same for a value with a separate change flag.
template <class TField>
void ApplyBulkEdit(bool aDoChange, TField aValue, TField& aField)
{
    if (aDoChange)
        aField = aValue;
}
