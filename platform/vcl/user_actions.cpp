/*
 * Plays a person's actions on forms, controls and menus. The checks on the target and on indexes
 * or item texts run first and throw straight to the caller; the action itself then runs inside
 * Act, where a failing handler is the application's business and pending work follows. The by-text
 * functions look up an index and hand over to the by-index ones, and typed keys from TypeText and
 * PressKey share DeliverKey.
 */
#include "platform/vcl/user_actions.h"

#include <algorithm>

#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"

namespace vcl::user {

namespace {

std::string Describe(const TControl& c) {
    return c.Name().empty() ? "a " + c.ClassName() : c.Name();
}

// What a person can use: shown, and enabled up to and including its form.
void CheckUsable(const TControl& control) {
    if (!control.Showing()) throw rtl::EInvalidOperation(Describe(control) + " is not shown");
    // A control that is enabled itself is still refused when a parent, such as its panel or form,
    // is disabled; the message names the control asked for, not that parent.
    for (const TControl* c = &control; c; c = c->Parent())
        if (!c->Enabled()) throw rtl::EInvalidOperation(Describe(control) + " is disabled");
}

// Runs one user action as one message: handler failures go to the
// application, then pending work runs.
template <class F>
void Act(rtl::TObject* sender, F&& action) {
    // A failure does not come back from here, so callers that need an outcome set a captured local
    // inside the action and read it afterwards.
    DispatchEvent(sender, action);
    Application().ProcessMessages();
}

void FocusIfPossible(TControl& control) {
    auto* w = dynamic_cast<TWinControl*>(&control);
    if (w && w->CanFocus() && !w->Focused()) w->SetFocus();
}

// One key: the form's preview, the control's OnKeyPress, then what the
// control does with the key.
void DeliverKey(TCustomForm& form, TWinControl* target, char16_t key) {
    // KeyPress can change the key, and each stage passes on what the last one left: a previewing
    // form that turns 'a' into 'A' makes the control receive 'A', and one that sets it to 0 ends
    // the delivery.
    if (!target || target == &form) {
        form.KeyPress(key);
        return;
    }
    if (form.KeyPreview) {
        form.KeyPress(key);
        if (key == 0) return;
    }
    target->KeyPress(key);
    if (key != 0) target->TypeChar(key);
}

TWinControl* KeyTarget(TCustomForm& form) {
    TWinControl* focused = Screen().ActiveControl();
    return focused && focused->ParentForm() == &form ? focused : nullptr;
}

std::string HintOf(const TControl& control) {
    for (const TControl* c = &control; c; c = c->Parent())
        if (!c->Hint.empty()) return c->Hint;
    return {};
}

} // namespace

TCustomForm& Form(HWND handle) {
    auto* form = dynamic_cast<TCustomForm*>(FindControl(handle));
    if (!form) throw rtl::EInvalidOperation("No form has the window handle " + std::to_string(handle));
    return *form;
}

classes::TComponent& FindComponent(TCustomForm& form, std::string_view name) {
    classes::TComponent* c = form.FindComponent(name);
    if (!c) throw rtl::EInvalidOperation("Form " + form.Name() + " has no component " + std::string(name));
    return *c;
}

void Click(TControl& control) {
    CheckUsable(control);
    if (dynamic_cast<TCustomRadioGroup*>(&control))
        throw rtl::EInvalidOperation(Describe(control) + " is a radio group: its items are clicked, not the group");
    // The focus moves within the same action as the click, so the handlers of the control being
    // left run before those of the click, and pending work waits for both.
    Act(&control, [&] {
        FocusIfPossible(control);
        if (auto* box = dynamic_cast<TCustomCheckBox*>(&control)) box->Toggle();
        else control.Click();
    });
}

void Focus(TWinControl& control) {
    CheckUsable(control);
    if (!control.CanFocus()) throw rtl::EInvalidOperation(Describe(control) + " cannot take the focus");
    Act(&control, [&] { FocusIfPossible(control); });
}

void TypeText(TWinControl& control, std::string_view text, bool replace) {
    auto* edit = dynamic_cast<TCustomEdit*>(&control);
    auto* combo = dynamic_cast<TCustomComboBox*>(&control);
    if (!edit && !combo) throw rtl::EInvalidOperation(Describe(control) + " takes no typing");
    CheckUsable(control);
    TCustomForm* form = control.ParentForm();
    // Moving the focus is an action of its own, so work it posts runs before the first key. The
    // flag stays false if that action fails before reading it.
    bool focused = false;
    Act(&control, [&] {
        FocusIfPossible(control);
        focused = control.Focused();
    });
    if (!focused) return;  // the focus could not move there: nothing is typed
    std::u16string keys = rtl::Utf8ToUtf16(text);
    // An edit is merely selected here and loses its old text to the first key, while a combo box
    // is emptied at once. An empty text has no first key, so a Backspace takes its place when the
    // edit holds something to delete.
    if (replace) {
        if (edit) edit->SelectAll();
        else if (combo) combo->SetText({});
        if (keys.empty() && edit && !edit->Text().empty()) keys.push_back(u'\b');  // Backspace
    }
    // Keys are UTF-16 units, so a character outside the basic plane arrives as two. Work posted by
    // one key runs before the next, and all keys go to this control even if a handler moves the
    // focus.
    for (char16_t k : keys) {
        Act(&control, [&] {
            char16_t key = k;
            DeliverKey(*form, &control, key);
        });
    }
}

void SelectItem(TCustomComboBox& combo, int index) {
    CheckUsable(combo);
    if (index < 0 || index >= combo.Items.Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    Act(&combo, [&] {
        FocusIfPossible(combo);
        combo.SelectByUser(index);
    });
}

void SelectItemByText(TCustomComboBox& combo, std::string_view text) {
    int index = combo.Items.IndexOf(text);
    if (index < 0) throw rtl::EInvalidOperation(Describe(combo) + " has no item " + std::string(text));
    SelectItem(combo, index);
}

void SelectListItems(TCustomListBox& list, const std::vector<int>& indexes, bool addToSelection) {
    CheckUsable(list);
    // All indexes are checked before anything changes: {0, 9} on a list of three items selects
    // nothing.
    for (int i : indexes)
        if (i < 0 || i >= list.Items.Count()) throw rtl::EListError(rtl::msg::ListIndexError(i));
    // With item 2 selected in a single-selection list, adding 2 again passes and adding 3 throws;
    // with nothing selected (ItemIndex below 0), adding any one item passes.
    if (!list.MultiSelect() && (indexes.size() > 1 || (addToSelection && !indexes.empty() && list.ItemIndex() >= 0 &&
                                                       list.ItemIndex() != indexes[0])))
        throw rtl::EInvalidOperation(Describe(list) + " selects one item only");
    Act(&list, [&] {
        FocusIfPossible(list);
        std::vector<bool> before;
        for (int i = 0; i < list.Items.Count(); ++i) before.push_back(list.Selected(i));
        if (!addToSelection)
            for (int i = 0; i < list.Items.Count(); ++i)
                if (std::find(indexes.begin(), indexes.end(), i) == indexes.end() && list.Selected(i))
                    list.SetSelected(i, false);
        // An index that was already selected, or is listed twice, is still clicked each time. A
        // handler sees the items chosen so far, not the later ones.
        for (int i : indexes) {
            list.SetSelected(i, true);
            if (list.MultiSelect()) list.SetItemIndex(i);  // the caret follows the click
            list.Click();
        }
        for (int i = 0; i < list.Items.Count(); ++i)
            if (list.Selected(i) != before[static_cast<std::size_t>(i)]) list.DrawItem(i);
    });
}

void SelectListItemsByText(TCustomListBox& list, const std::vector<std::string>& texts, bool addToSelection) {
    std::vector<int> indexes;
    for (const std::string& t : texts) {
        int i = list.Items.IndexOf(t);
        if (i < 0) throw rtl::EInvalidOperation(Describe(list) + " has no item " + t);
        indexes.push_back(i);
    }
    SelectListItems(list, indexes, addToSelection);
}

void CheckBox(TCustomCheckBox& box, bool checked) {
    // A box already in the wanted state is not clicked. The limit of three ends the loop when a
    // handler keeps putting the state back.
    TCheckBoxState wanted = checked ? cbChecked : cbUnchecked;
    // A box that allows the grayed state may need a second click.
    for (int clicks = 0; box.State() != wanted && clicks < 3; ++clicks) Click(box);
}

void RadioItem(TCustomRadioGroup& group, int index) {
    CheckUsable(group);
    if (index < 0 || index >= group.Items.Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    Act(&group, [&] {
        FocusIfPossible(group);
        group.SetItemIndex(index);
    });
}

void RadioItemByText(TCustomRadioGroup& group, std::string_view text) {
    int index = group.Items.IndexOf(text);
    if (index < 0) throw rtl::EInvalidOperation(Describe(group) + " has no item " + std::string(text));
    RadioItem(group, index);
}

void PressKey(TCustomForm& form, char16_t key, TShiftState shift) {
    CheckUsable(form);
    // Declared outside Act, so the shift state also covers the pending work that Act runs after
    // the key.
    TKeyboardStateScope keyboard(shift);
    Act(&form, [&] {
        char16_t k = key;
        DeliverKey(form, KeyTarget(form), k);
    });
}

bool PressShortCut(TCustomForm& form, TShortCut shortCut) {
    CheckUsable(form);
    bool handled = false;
    Act(&form, [&] { handled = form.IsShortCut(shortCut); });
    return handled;
}

bool PressShortCut(TCustomForm& form, std::string_view shortCut) { return PressShortCut(form, ShortCut(shortCut)); }

void MouseEnter(TControl& control) {
    if (!control.Showing()) throw rtl::EInvalidOperation(Describe(control) + " is not shown");
    // Dispatched apart from the hint, so a failing handler does not keep the hint from being set;
    // pending work runs once, after both.
    DispatchEvent(&control, [&] { control.OnMouseEnter(&control); });
    // The application's hint follows the control under the mouse.
    Act(&control, [&] { Application().SetHint(GetLongHint(HintOf(control))); });
}

void MouseLeave(TControl& control) {
    if (!control.Showing()) throw rtl::EInvalidOperation(Describe(control) + " is not shown");
    Act(&control, [&] { control.OnMouseLeave(&control); });
}

void ClickMenuItem(TMenuItem& item) {
    TMenuItem* root = &item;
    // Climbs to the topmost item, which has no parent and is exempt from the test; its owner leads
    // to the menu and on to the form. The message names the chosen item even when a parent is the
    // one hidden or disabled, and says "hidden" when both apply.
    for (TMenuItem* i = &item; i; i = i->Parent()) {
        if (i->Parent() && (!i->Enabled || !i->Visible))
            throw rtl::EInvalidOperation("The menu item " + item.Caption() + " is " +
                                         (i->Visible ? "disabled" : "hidden"));
        root = i;
    }
    if (auto* menu = dynamic_cast<TMenu*>(root->Owner()))
        if (auto* form = dynamic_cast<TCustomForm*>(menu->Owner())) CheckUsable(*form);
    Act(&item, [&] { item.Click(); });
}

} // namespace vcl::user
