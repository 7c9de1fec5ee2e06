#include "platform/vcl/screen.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/vcl/forms.h"

namespace vcl {

// Cursor handles are the addresses of the resources' bytes: stable while the
// module that carries them is loaded.
HCURSOR LoadCursor(const rtl::TResourceModule& resources, std::string_view name) {
    const rtl::ResourceEntry* e = resources.Find(name, "cur");
    return e ? reinterpret_cast<HCURSOR>(e->Data) : 0;
}

void TScreen::SetCursors(int index, HCURSOR cursor) {
    // An emptied slot leaves the map, so it reads the same as one that was never set.
    if (cursor == 0) cursors_.erase(index);
    else cursors_[index] = cursor;
}

TCustomForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    return forms_[static_cast<std::size_t>(index)];
}

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(forms_, form);
    // SetFocus stores form and control as a pair, so the control is dropped together with its
    // form.
    if (activeForm_ == form) {
        activeForm_ = nullptr;
        activeControl_ = nullptr;
    }
}


void TScreen::SetFocus(TCustomForm* form, TWinControl* control) {
    activeForm_ = form;
    activeControl_ = control;
}

// Only the control is cleared; its form stays the active one.
void TScreen::ControlDestroyed(TControl* control) {
    if (activeControl_ == control) activeControl_ = nullptr;
}

TScreen& Screen() {
    static TScreen* s = new TScreen;  // shared by every module; never torn down before them
    return *s;
}

} // namespace vcl
