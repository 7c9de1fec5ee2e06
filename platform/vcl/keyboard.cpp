/*
 * Keeps one process-wide shift state that the query functions read; a scope object replaces it and
 * puts the saved one back, so nested scopes must end in reverse order.
 */
#include "platform/vcl/keyboard.h"

namespace vcl {

namespace {
TShiftState gState;
}

TShiftState KeyboardState() { return gState; }
bool ShiftDown() { return gState.Contains(ssShift); }
bool CtrlDown() { return gState.Contains(ssCtrl); }
bool AltDown() { return gState.Contains(ssAlt); }

TKeyboardStateScope::TKeyboardStateScope(TShiftState state) : previous_(gState) { gState = state; }
TKeyboardStateScope::~TKeyboardStateScope() { gState = previous_; }

} // namespace vcl
