#include "platform/vcl/handles.h"

#include <unordered_map>

namespace vcl {

namespace {
struct THandles {
    std::unordered_map<HWND, TWinControl*> byHandle;
    // Handles look like Windows ones: small multiples of four, never reused
    // within a run, so a stale handle finds nothing.
    HWND next = 0x10010;
};
THandles& Handles() {
    static THandles* h = new THandles;
    return *h;
}
} // namespace

TWinControl* FindControl(HWND handle) {
    auto& h = Handles();
    auto it = h.byHandle.find(handle);
    return it == h.byHandle.end() ? nullptr : it->second;
}

namespace detail {
HWND AllocateHandle(TWinControl* control) {
    auto& h = Handles();
    HWND handle = h.next;
    h.next += 4;
    h.byHandle[handle] = control;
    return handle;
}

void ReleaseHandle(HWND handle) { Handles().byHandle.erase(handle); }
} // namespace detail

} // namespace vcl
