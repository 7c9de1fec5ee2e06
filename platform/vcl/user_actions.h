#pragma once
// The user's own actions on the controls, for the host (which acts for the
// person at the keyboard) and for the tests.  Each action fires what the
// person's action fires in the class library, in the same order: a click
// on a windowed control gives it the focus first (OnExit and OnEnter), a
// typed key reaches the form's OnKeyPress first when the form previews keys,
// a choice in a combo box fires OnChange, a click on a radio item or a check
// box fires OnClick.  What escapes a handler is caught by the platform's
// dispatch and handed to Application's exception handling, as the class
// library does; posted work runs afterwards (ProcessMessages).
//
// A person can only use what is shown and enabled: an action on a hidden or
// disabled control (or one on a hidden or disabled form, as every form is
// while a modal window is up) raises EInvalidOperation to the caller and
// fires nothing.  Keys arrive as typed characters, as in a form hosted in
// another program's window: Tab and Enter move nothing unless a handler does.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/handles.h"
#include "platform/vcl/menus.h"

namespace vcl::user {

// The form whose window handle this is; raises EInvalidOperation when no
// form has it.
TCustomForm& Form(HWND handle);
// A component of a form by name (without regard to case), as a T; raises
// EInvalidOperation when the form has no such component or it is no T.
classes::TComponent& FindComponent(TCustomForm& form, std::string_view name);
template <class T = TControl>
T& Find(TCustomForm& form, std::string_view name) {
    classes::TComponent& c = FindComponent(form, name);
    if (auto* t = dynamic_cast<T*>(&c)) return *t;
    throw rtl::EInvalidOperation(std::string(name) + " of " + form.Name() + " is a " + c.ClassName() +
                                 ", not the control the action needs");
}
template <class T = TControl>
T& Find(HWND formHandle, std::string_view name) {
    return Find<T>(Form(formHandle), name);
}

// A click: a windowed control that can take the focus gets it first; a
// check box toggles; anything else runs its Click (OnClick, a button's
// modal result).  Radio groups are clicked through RadioItem.
void Click(TControl& control);
// Gives the control the focus, as a click into it or a Tab to it would.
void Focus(TWinControl& control);
// Types into an edit or an editable combo box, one key at a time (each key
// through PressKey's order, each change firing OnChange).  With `replace`
// the text already there is selected first, so the first key replaces it;
// an empty text with `replace` deletes it.
void TypeText(TWinControl& control, std::string_view text, bool replace = true);
// Chooses an item of a combo box (OnClick, then OnSelect or OnChange).
void SelectItem(TCustomComboBox& combo, int index);
void SelectItemByText(TCustomComboBox& combo, std::string_view text);
// Selects list items by index or text: with `addToSelection` the user
// holds Ctrl and the earlier selection stays.  OnClick fires for each item
// clicked; the items whose selection changed are drawn again.  More than
// one item of a single-selection list raises EInvalidOperation.
void SelectListItems(TCustomListBox& list, const std::vector<int>& indexes, bool addToSelection = false);
void SelectListItemsByText(TCustomListBox& list, const std::vector<std::string>& texts, bool addToSelection = false);
// Ticks or clears a check box (clicking it until it shows that state).
void CheckBox(TCustomCheckBox& box, bool checked);
// Clicks a radio item (OnClick when the item changes).
void RadioItem(TCustomRadioGroup& group, int index);
void RadioItemByText(TCustomRadioGroup& group, std::string_view text);
// A typed character on a form: to its focused control (after the form's
// own OnKeyPress when it previews keys), or to the form when nothing in it
// has the focus.  The shift state holds while the key is handled.
void PressKey(TCustomForm& form, char16_t key, TShiftState shift = {});
// A shortcut on a form: runs the menu item that answers it; false when
// none does.
bool PressShortCut(TCustomForm& form, TShortCut shortCut);
bool PressShortCut(TCustomForm& form, std::string_view shortCut);
// The mouse enters or leaves a control (OnMouseEnter / OnMouseLeave); on
// entering, the application's hint becomes the control's long hint, or its
// nearest parent's when it has none.
void MouseEnter(TControl& control);
void MouseLeave(TControl& control);
// Chooses a menu item (and so its parents): raises EInvalidOperation for an
// item that is hidden or disabled, or one on a form that cannot be used.
void ClickMenuItem(TMenuItem& item);

} // namespace vcl::user
