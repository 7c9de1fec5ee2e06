#pragma once
// The screen object: the cursor shown over the application, the cursor
// slots (Cursors[n]), the forms that exist, and which form and control have
// the focus.  One per process, in the platform library, so
// the host and the module share it.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/rtl/resources.h"
#include "platform/vcl/control.h"

namespace vcl {

class TCustomForm;

using HCURSOR = std::uintptr_t;

// A cursor resource of the module (kind "cur"), or 0 when it has none of
// that name.
HCURSOR LoadCursor(const rtl::TResourceModule& resources, std::string_view name);

class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    // A cursor slot: 0 when empty.  Setting 0 empties it.
    void SetCursors(int index, HCURSOR cursor);

    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const;

    TCustomForm* ActiveForm() const { return activeForm_; }
    // The control that has the keyboard focus, in whatever form.
    TWinControl* ActiveControl() const { return activeControl_; }

    // Kept up to date by forms and the focus.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void SetFocus(TCustomForm* form, TWinControl* control);
    void ControlDestroyed(TControl* control);

private:
    TCursor cursor_ = crDefault;
    std::map<int, HCURSOR> cursors_;
    std::vector<TCustomForm*> forms_;
    TCustomForm* activeForm_ = nullptr;
    TWinControl* activeControl_ = nullptr;
};

TScreen& Screen();

} // namespace vcl
