#pragma once
// Guards for process-wide settings in tests: each sets a value for its own
// lifetime and restores what was there before, also when the test fails
// half-way, so no test leaks a setting into the next one.
//
//   testsupport::ScopedLanguage german(kvLtDe);       // the active language
//   testsupport::ScopedCursorStackReset cursors;      // pops what the test pushed
//   testsupport::ScopedSetting dpi(&GetX, &SetX, 120); // any getter/setter pair
//
// Header only: a test includes it and links the library of the setting.
#include "base/texts/language_types.h"
#include "platform/screen_cursor.h"

#include <type_traits>
#include <utility>

namespace testsupport {

// A setting read by aGet and written by aSet: set to aValue now, the value
// read at construction written back at destruction.
template <class TGet, class TSet>
class ScopedSetting {
public:
    using Value = std::decay_t<std::invoke_result_t<TGet>>;

    ScopedSetting(TGet aGet, TSet aSet, Value aValue) : FSet(std::move(aSet)), FSaved(aGet())
    {
        FSet(std::move(aValue));
    }
    ~ScopedSetting() { FSet(FSaved); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    TSet FSet;
    Value FSaved;
};

// A global variable: set to aValue, restored at destruction.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& aVariable, T aValue) : FVariable(aVariable), FSaved(aVariable)
    {
        FVariable = std::move(aValue);
    }
    ~ScopedValue() { FVariable = FSaved; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& FVariable;
    T FSaved;
};

// The active user language (GlobalActiveLanguage).
class ScopedLanguage : public ScopedValue<TkvLanguageType> {
public:
    explicit ScopedLanguage(TkvLanguageType aLanguage)
        : ScopedValue<TkvLanguageType>(GlobalActiveLanguage, aLanguage)
    {
    }
};

// The screen-cursor stack: every cursor pushed while the guard lives and not
// popped is popped at its end, so the stack is as deep as it was before.
class ScopedCursorStackReset {
public:
    ScopedCursorStackReset() : FDepth(ScreenCursorStackDepth()) {}
    ~ScopedCursorStackReset()
    {
        while (ScreenCursorStackDepth() > FDepth)
            PopScreenCursor();
    }
    ScopedCursorStackReset(const ScopedCursorStackReset&) = delete;
    ScopedCursorStackReset& operator=(const ScopedCursorStackReset&) = delete;

private:
    int FDepth;
};

} // namespace testsupport
