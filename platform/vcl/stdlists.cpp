// List boxes and combo boxes.
#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"
#include "platform/vcl/resource_values.h"
#include "platform/vcl/stdctrls.h"

namespace vcl {

namespace {
// Where two lists first differ (the length of the shorter when one is the
// start of the other).
std::size_t FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Equal neighbours hide the exact place of a change: going from [A] to [A, A] gives 1,
    // whichever of the two is new.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}
} // namespace

// ------------------------------------------------------------------ list boxes

TCustomListBox::TCustomListBox(classes::TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    Color = clWindow;
    // Gives the canvas the list's font from the start; DrawItem assigns it again each time, since
    // the font may have changed by then.
    canvas_.Font.Assign(Font);
    // From here on each change reported by Items runs ItemsChanged, which keeps selected_ at one
    // flag per item. The other methods index selected_ after checking against Items.Count() and
    // depend on that.
    Items.OnChange = [this](rtl::TStrings*) { ItemsChanged(); };
}

// The handler captures this, and selected_ and shadow_ are destroyed before Items. Detaching it
// keeps a late notification from reaching them.
TCustomListBox::~TCustomListBox() { Items.OnChange = nullptr; }

// The notification does not say what changed, so the method compares the items with shadow_, the
// copy from the last call, and works out whether one was inserted, one deleted, or more happened.
// It adjusts the selection to suit and then renews the copy.
void TCustomListBox::ItemsChanged() {
    const std::vector<std::string>& now = Items.Items();
    std::size_t at = FirstDifference(shadow_, now);
    auto restEqual = [](const std::vector<std::string>& longer, const std::vector<std::string>& shorter,
                        std::size_t from) {
        // Skips the one extra element of the longer list at the first difference and compares the
        // rest. From [A, B, C] to [A, X, B, C] the difference is at 1, and B, C matches B, C. The
        // callers first check that the sizes differ by exactly one, which keeps both ranges in
        // bounds.
        return std::equal(longer.begin() + static_cast<long>(from) + 1, longer.end(),
                          shorter.begin() + static_cast<long>(from));
    };
    if (now.size() == shadow_.size() + 1 && restEqual(now, shadow_, at)) {
        // One item inserted: the selection below it moves down.
        selected_.insert(selected_.begin() + static_cast<long>(at), false);
        // An insertion at the current item's own place pushes it down too, hence >=: with item 1
        // current, inserting at 1 makes it 2.
        if (itemIndex_ >= static_cast<int>(at)) ++itemIndex_;
    } else if (now.size() + 1 == shadow_.size() && restEqual(shadow_, now, at)) {
        // One item deleted.
        selected_.erase(selected_.begin() + static_cast<long>(at));
        // Deleting the current item leaves none current, while deleting one above it moves the
        // index up by one, so 3 becomes 2 after item 0 goes.
        if (itemIndex_ == static_cast<int>(at)) itemIndex_ = -1;
        else if (itemIndex_ > static_cast<int>(at)) --itemIndex_;
    } else if (now.size() == shadow_.size() && at < now.size() &&
               std::is_permutation(now.begin(), now.end(), shadow_.begin())) {
        // Reordered (sorted): the selection ends.
        selected_.assign(now.size(), false);
        itemIndex_ = -1;
    } else if (now.size() != shadow_.size()) {
        // Cleared, refilled or changed in several places at once.
        selected_.assign(now.size(), false);
        itemIndex_ = -1;
    }
    // Otherwise texts changed in place and the selection stays.
    shadow_ = now;
    // Keeps the first visible row on an existing item after deletions; for an empty list the inner
    // max makes the upper limit 0, not -1.
    TopIndex = std::clamp(TopIndex, 0, std::max(0, Items.Count() - 1));
}

void TCustomListBox::SetMultiSelect(bool v) {
    // Returning early matters: setting false on a list that is already single-selection must not
    // rebuild the flags. Switching to multiple selection keeps the present flags.
    if (v == multiSelect_) return;
    multiSelect_ = v;
    // A single-selection list keeps only the current item selected.
    if (!v) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (itemIndex_ >= 0) selected_[static_cast<std::size_t>(itemIndex_)] = true;
    }
}

void TCustomListBox::SetItemIndex(int index) {
    // A bad index means no current item and raises nothing, unlike Selected and SetSelected.
    if (index < -1 || index >= Items.Count()) index = -1;
    // In a single-selection list the flags mirror the index, with at most one set. In a
    // multiple-selection list only the caret moves, and the selected items stay as they are.
    if (!multiSelect_) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (index >= 0) selected_[static_cast<std::size_t>(index)] = true;
    }
    itemIndex_ = index;
}

bool TCustomListBox::Selected(int index) const {
    if (index < 0 || index >= Items.Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    return selected_[static_cast<std::size_t>(index)];
}

void TCustomListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= Items.Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    if (!multiSelect_) {
        // Goes through SetItemIndex so that index and flags stay in step. Deselecting an item that
        // is not current changes nothing in a single-selection list.
        if (selected) SetItemIndex(index);
        else if (itemIndex_ == index) SetItemIndex(-1);
        return;
    }
    // In a multiple-selection list the flag changes alone; the caret in itemIndex_ does not
    // follow.
    selected_[static_cast<std::size_t>(index)] = selected;
}

int TCustomListBox::SelCount() const {
    if (!multiSelect_) return -1;  // as the class library answers for a single-selection list
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void TCustomListBox::ClearSelection() {
    std::fill(selected_.begin(), selected_.end(), false);
    // A multiple-selection list keeps its caret, since there the current item need not be
    // selected.
    if (!multiSelect_) itemIndex_ = -1;
}

TRect TCustomListBox::ClientRect() const {
    // The sunken border takes two pixels on each side.
    return Rect(0, 0, std::max(0, Width() - 4), std::max(0, Height() - 4));
}

TRect TCustomListBox::ItemRect(int index) const {
    // Rows share one height whatever the style. With TopIndex 2 and ItemHeight 16, item 5 starts
    // at 48; items above TopIndex get a negative top.
    return Bounds(0, (index - TopIndex) * ItemHeight, ClientWidth(), ItemHeight);
}

void TCustomListBox::DrawItem(int index) {
    if (index < 0 || index >= Items.Count()) return;
    TRect r = ItemRect(index);
    TOwnerDrawState state;
    // Selection and focus are separate: in a multiple-selection list the caret item can have
    // odFocused without odSelected.
    bool isSelected = selected_[static_cast<std::size_t>(index)];
    if (isSelected) state.Include(odSelected);
    if (!Enabled()) state.Include(odDisabled);
    if (Focused() && itemIndex_ == index) state.Include(odFocused);
    // Font and brush are set afresh for each item, so what a handler left on the canvas for one
    // item does not colour the next. The highlight colours must come after these lines, which
    // would otherwise overwrite them.
    canvas_.Font.Assign(Font);
    canvas_.Brush.Color = Color;
    canvas_.Brush.Style = bsSolid;
    if (isSelected) {
        canvas_.Brush.Color = clHighlight;
        canvas_.Font.SetColor(clHighlightText);
    }
    DispatchEvent(this, [&] {
        // Any style but lbStandard counts as owner-drawn here, yet without a handler the text is
        // still written. A handler gets the canvas prepared but the background unfilled, so it has
        // to fill the rectangle itself.
        if (Style != lbStandard && OnDrawItem) {
            OnDrawItem(this, index, r, state);
        } else {
            canvas_.FillRect(r);
            canvas_.TextOut(r.Left + 2, r.Top, Items.Get(index));
        }
    });
}

void TCustomListBox::Paint() {
    // Starts at the first visible row and includes one cut off by the bottom edge. With a client
    // height of 93 and rows of 16, tops 0 to 80 qualify and 96 does not, so six items are drawn.
    for (int i = TopIndex; i < Items.Count() && ItemRect(i).Top < ClientHeight(); ++i) DrawItem(i);
}

void TCustomListBox::DescribeClass(classes::TClassBuilder<TCustomListBox>& b) {
    using T = TCustomListBox;
    using classes::TReader;
    using classes::TResValue;
    // MultiSelect and Sorted go through setters because they also act on the flags or the items;
    // the plain properties only store a value.
    b.Strings("Items.Strings", [](T& l) -> rtl::TStrings& { return l.Items; })
        .Setter<bool>("MultiSelect", &T::SetMultiSelect)
        .Prop("ExtendedSelect", &T::ExtendedSelect)
        .Setter<bool>("Sorted", &T::SetSorted)
        .Setter("Style",
                [](T& l, const TResValue& v, TReader&) {
                    l.Style = EnumValue<TListBoxStyle>(v,
                                                    {{"lbStandard", lbStandard},
                                                     {"lbOwnerDrawFixed", lbOwnerDrawFixed},
                                                     {"lbOwnerDrawVariable", lbOwnerDrawVariable},
                                                     {"lbVirtual", lbVirtual},
                                                     {"lbVirtualOwnerDraw", lbVirtualOwnerDraw}},
                                                    "Style");
                })
        .Prop("ItemHeight", &T::ItemHeight)
        .Prop("IntegralHeight", &T::IntegralHeight)
        .Event("OnDrawItem", &T::OnDrawItem);
}

// ------------------------------------------------------------------ combo boxes

TCustomComboBox::TCustomComboBox(classes::TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    Color = clWindow;
    Items.OnChange = [this](rtl::TStrings*) { ItemsChanged(); };
}

// As in the list box, the handler captures this and must not outlive the control's own part.
TCustomComboBox::~TCustomComboBox() { Items.OnChange = nullptr; }

void TCustomComboBox::ItemsChanged() {
    // No copy of the items is kept here: the index is checked only against the new count.
    if (itemIndex_ >= Items.Count()) itemIndex_ = -1;
    if (Items.Count() == 0) {
        itemIndex_ = -1;
        // These three styles have no edit part, so their text can only be an item's and goes with
        // the last item. The other styles keep what was typed.
        if (Style == csDropDownList || Style == csOwnerDrawFixed || Style == csOwnerDrawVariable) SetText({});
    }
}

void TCustomComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= Items.Count()) index = -1;
    itemIndex_ = index;
    // The text follows the index even for -1, which empties it, also in a combo box with an edit
    // part.
    SetText(index >= 0 ? Items.Get(index) : std::string());
}

void TCustomComboBox::SelectByUser(int index) {
    if (index < 0 || index >= Items.Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    // Index and text are in place before the first event, so the handlers of OnClick, OnSelect and
    // OnChange already see the new choice.
    SetItemIndex(index);
    Click();
    if (OnSelect) OnSelect(this);
    else OnChange(this);
}

void TCustomComboBox::TypeChar(char16_t key) {
    if (Style == csDropDownList || Style == csOwnerDrawFixed || Style == csOwnerDrawVariable) return;
    std::string text = Text();
    if (key == 8) {
        if (text.empty()) return;
        // There is no caret here: backspace removes the last character and typing adds at the end,
        // so "ABC" becomes "AB".
        text = rtl::Copy(text, 1, static_cast<long>(rtl::Length(text)) - 1);
    } else if (key >= 0xD800 && key <= 0xDBFF) {
        pendingHigh_ = key;
        return;
    } else if (key >= 32) {
        // A low half is joined with the stored high half; any other character stands alone. With
        // nothing stored the first unit is 0, which the test below uses to drop the key.
        std::u16string unit = key >= 0xDC00 && key <= 0xDFFF ? std::u16string{pendingHigh_, key} : std::u16string(1, key);
        pendingHigh_ = 0;
        if (unit[0] == 0) return;  // a low half without its high half
        // A surrogate pair counts as one character, as Length counts code points. Unlike the
        // edit's test there is no selection to subtract.
        if (MaxLength > 0 && static_cast<int>(rtl::Length(text)) >= MaxLength) return;
        text += ApplyCharCase(rtl::Utf16ToUtf8(unit), CharCase);
    } else {
        return;
    }
    SetText(text);
    // The typed text may name an item, which then becomes current; otherwise the index is -1. This
    // comes before OnChange so that a handler finds text and index in agreement.
    itemIndex_ = Items.IndexOf(text);
    OnChange(this);
}

void TCustomComboBox::DescribeClass(classes::TClassBuilder<TCustomComboBox>& b) {
    using T = TCustomComboBox;
    using classes::TReader;
    using classes::TResValue;
    // ItemIndex is checked against the items present when it is read, so Items.Strings has to come
    // first in the resource, or the index ends as -1. ItemIndex and Text both set the shown text,
    // and the later one wins.
    b.Strings("Items.Strings", [](T& c) -> rtl::TStrings& { return c.Items; })
        .Setter("Style",
                [](T& c, const TResValue& v, TReader&) {
                    c.Style = EnumValue<TComboBoxStyle>(v,
                                                     {{"csDropDown", csDropDown},
                                                      {"csSimple", csSimple},
                                                      {"csDropDownList", csDropDownList},
                                                      {"csOwnerDrawFixed", csOwnerDrawFixed},
                                                      {"csOwnerDrawVariable", csOwnerDrawVariable}},
                                                     "Style");
                })
        .Setter("ItemIndex", [](T& c, const TResValue& v, TReader&) { c.SetItemIndex(static_cast<int>(v.AsInteger())); })
        .Setter("Text", [](T& c, const TResValue& v, TReader&) { c.SetText(v.AsString()); })
        .Prop("DropDownCount", &T::DropDownCount)
        .Prop("MaxLength", &T::MaxLength)
        .Setter<bool>("Sorted", &T::SetSorted)
        .Event("OnChange", &T::OnChange)
        .Event("OnSelect", &T::OnSelect)
        .Event("OnDropDown", &T::OnDropDown)
        .Event("OnCloseUp", &T::OnCloseUp);
}

MORVEX_REGISTER_CLASS(TCustomListBox, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TListBox, TCustomListBox, nullptr)
MORVEX_REGISTER_CLASS(TCustomComboBox, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TComboBox, TCustomComboBox, nullptr)

} // namespace vcl
