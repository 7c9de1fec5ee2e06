/*
 * Keeps one shared shift state that nested scopes replace and restore, so they must end in reverse
 * order.
 */
#include "platform/vcl/keyboard.h"

namespace vcl {

namespace {
TShiftState gState;
}

bool ShiftDown() { return gState.Contains(ssShift); }

TKeyboardStateScope::TKeyboardStateScope(TShiftState state) : previous_(gState) { gState = state; }
TKeyboardStateScope::~TKeyboardStateScope() { gState = previous_; }

} // namespace vcl
