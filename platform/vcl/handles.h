#pragma once
// Window handles: integers that a windowed control receives on demand (its
// Handle, or HandleNeeded) and gives back when it is destroyed.  A
// process-wide map leads from a handle to its control, so that the host,
// which only knows the handle the module returned, can find the form and,
// by name, its components.
#include <cstdint>

namespace vcl {

using HWND = std::uintptr_t;

class TWinControl;

// The control that holds the handle, or null (0, released or never given).
TWinControl* FindControl(HWND handle);

namespace detail {
HWND AllocateHandle(TWinControl* control);
void ReleaseHandle(HWND handle);
} // namespace detail

} // namespace vcl
