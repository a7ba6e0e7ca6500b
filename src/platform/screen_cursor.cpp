/*
 * Keeps the cursor stack and the cursor shown now as function-local statics, and drives the
 * application's override cursor from them. A push saves the shown cursor and shows the new one; a
 * pop shows the saved one again. Show is the one routine that touches the override cursor and
 * updates the shown value, so the stack keeps working when no QGuiApplication exists.
 */
#include "platform/screen_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <optional>
#include <vector>

namespace {

// Each entry is the cursor shown before a push; nullopt means "no override".
std::vector<std::optional<Qt::CursorShape>>& Stack()
{
    static std::vector<std::optional<Qt::CursorShape>> stack;
    return stack;
}

std::optional<Qt::CursorShape>& Shown()
{
    static std::optional<Qt::CursorShape> shown;
    return shown;
}

bool HaveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Whether the application's override cursor in place is the one we set.
bool gOwnOverride = false;

// When our override is already in place it is changed, not pushed again, so Qt's override stack
// holds at most one entry of ours. Nullopt restores only an override we set ourselves.
void Show(std::optional<Qt::CursorShape> aCursor)
{
    if (HaveGui()) {
        if (!aCursor) {
            if (gOwnOverride)
                QGuiApplication::restoreOverrideCursor();
            gOwnOverride = false;
        } else if (gOwnOverride) {
            QGuiApplication::changeOverrideCursor(QCursor(*aCursor));
        } else {
            QGuiApplication::setOverrideCursor(QCursor(*aCursor));
            gOwnOverride = true;
        }
    }
    Shown() = aCursor;
}

} // namespace

void PushScreenCursor(Qt::CursorShape aCursor)
{
    Stack().push_back(Shown());
    Show(aCursor);
}

void PushHourGlass()
{
    PushScreenCursor(Qt::WaitCursor);
}

void PopScreenCursor()
{
    auto& stack = Stack();
    // A pop with nothing pushed drops any override of ours instead of failing.
    if (stack.empty()) {
        Show(std::nullopt);
        return;
    }
    const std::optional<Qt::CursorShape> previous = stack.back();
    stack.pop_back();
    Show(previous);
}

Qt::CursorShape ShownScreenCursor()
{
    return Shown().value_or(Qt::ArrowCursor);
}

int ScreenCursorStackDepth()
{
    return static_cast<int>(Stack().size());
}
