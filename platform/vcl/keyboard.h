#pragma once
// The keyboard's state for the key being handled: which of Shift, Ctrl and
// Alt are held.  The user actions set it for the length of a key press, so
// a handler that asks whether Shift is down (as a Tab handler does to go
// backwards) sees what the user held.
#include "platform/vcl/set.h"

namespace vcl {

enum TShiftStateItem { ssShift, ssAlt, ssCtrl };
using TShiftState = TSet<TShiftStateItem>;

bool ShiftDown();

// Holds a shift state while a key is delivered, then puts the earlier one
// back.
class TKeyboardStateScope {
public:
    explicit TKeyboardStateScope(TShiftState state);
    ~TKeyboardStateScope();
    TKeyboardStateScope(const TKeyboardStateScope&) = delete;
    TKeyboardStateScope& operator=(const TKeyboardStateScope&) = delete;

private:
    TShiftState previous_;
};

} // namespace vcl
