#pragma once
// A stack of screen cursors for nested busy phases.
//
// A push remembers the cursor shown now and shows the given one; a pop shows
// the remembered one again. The shown cursor is the application's override
// cursor; without a GUI application only the stack is kept, so the routines
// are safe in tools and tests. GUI thread only.
#include <Qt>

void PushScreenCursor(Qt::CursorShape aCursor);
// PushScreenCursor with the busy (hour-glass) cursor.
void PushHourGlass();
// Shows the cursor on top of the stack and removes it; an empty stack shows
// the default arrow (no override cursor).
void PopScreenCursor();

// The cursor shown as far as the stack knows (Qt::ArrowCursor for none).
Qt::CursorShape ShownScreenCursor();
// Number of entries on the stack.
int ScreenCursorStackDepth();
