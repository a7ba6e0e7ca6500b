/*
 * Resets each bulk-edit value to its unset state: the change flag off and the value zero, false,
 * or white for the colour.
 */
#include "base/bulk_edit_values.h"

void TkvBulkEditDataBoolean::Clear()
{
    DoChange = false;
    Value = false;
}

void TkvBulkEditDataInteger::Clear()
{
    DoChange = false;
    Value = 0;
}

void TkvBulkEditDataDouble::Clear()
{
    DoChange = false;
    Value = 0.0;
}

void TkvBulkEditDataDateTime::Clear()
{
    DoChange = false;
    Value = 0.0;
}

void TkvBulkEditDataColor::Clear()
{
    DoChange = false;
    Value = QColor(255, 255, 255);
}
