#pragma once
// The row arithmetic of the owner-data list, free of widgets: which rows the
// window shows, the row under a point, the moves of the navigation keys and
// how the top row follows the current row.

// The rows that fit into the height (whole rows only).
int ListWindowRowCount(int aAreaHeight, int aRowHeight);

// The row under a y position of the row area: y / row height + top row, at
// most the last row; -1 above the area or without rows.
int ListRowAt(int y, int aRowHeight, int aTopRow, int aItemCount);

enum class ListKey { Up, Down, PageUp, PageDown, Home, End };

// The current row after a navigation key: Down and Up one row within the
// rows; Page Down to the last fully shown row (top + window rows - 2) when
// the current row lies above it, else a window further; Page Up to the top
// row when the current row lies below it, else a window - 1 back; Home the
// first and End the last row. Never below 0 nor beyond the last row.
int ListKeyTarget(ListKey aKey, int aCurrent, int aTopRow, int aWindowRows, int aItemCount);

// The top row after a key move: the current row when it lies above the top;
// current - window rows + 2 when it lies more than window rows - 2 below it.
int ListTopRowForKey(int aCurrent, int aTopRow, int aWindowRows);

// The top row after the current row was set: the row when it lies above the
// top; row - window rows + 3 when it lies more than window rows below it;
// never below 0; 0 for no row (-1).
int ListTopRowForItemindex(int aRow, int aTopRow, int aWindowRows);

// The top row after the row count changed: moved up so that the window stays
// filled as far as there are rows.
int ListTopRowForCount(int aTopRow, int aWindowRows, int aItemCount);
