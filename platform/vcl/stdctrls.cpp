// Labels, edits, buttons, check boxes and group boxes.
#include "platform/vcl/stdctrls.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/resource_values.h"

namespace vcl {

namespace {
// Implements the behaviour of the simple controls: default sizes, the properties read from a form
// resource, and what happens on typing, clicking and state changes. An edit keeps a selection
// counted in code points; typed keys go through TypeChar to ReplaceSelection, which sets the text
// and places the caret, and TextChanged keeps the selection inside the new text. Check boxes route
// every state change through SetState. Both hold back their events while a resource is being read.
const std::vector<std::pair<const char*, TEditCharCase>> kCharCases = {
    {"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}};
} // namespace

std::string ApplyCharCase(const std::string& text, TEditCharCase charCase) {
    switch (charCase) {
    case ecUpperCase: return rtl::UpperCase(text);
    case ecLowerCase: return rtl::LowerCase(text);
    case ecNormal: break;
    }
    // Reached for ecNormal, and for a value outside the enumeration, so the text comes back
    // unchanged.
    return text;
}

// ------------------------------------------------------------------ labels

TCustomLabel::TCustomLabel(classes::TComponent* owner) : TControl(owner) { SetBounds(0, 0, 65, 17); }

void TCustomLabel::DescribeClass(classes::TClassBuilder<TCustomLabel>& b) {
    using T = TCustomLabel;
    using classes::TReader;
    using classes::TResValue;
    b.Setter("Alignment", [](T& l, const TResValue& v, TReader&) { l.Alignment = AlignmentValue(v, "Alignment"); })
        .Setter("Layout",
                [](T& l, const TResValue& v, TReader&) {
                    l.Layout = EnumValue<TTextLayout>(v, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}},
                                                   "Layout");
                })
        .Prop("AutoSize", &T::AutoSize)
        .Prop("WordWrap", &T::WordWrap)
        .Prop("Transparent", &T::Transparent)
        .Prop("ShowAccelChar", &T::ShowAccelChar)
        .Ref("FocusControl", &T::FocusControl);
}

// ------------------------------------------------------------------ edits

TCustomEdit::TCustomEdit(classes::TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    Color = clWindow;
}

void TCustomEdit::Change() {
    // While a resource is being read, TextChanged still corrects the selection; only the event is
    // held back.
    if (!Loading()) OnChange(this);
}

void TCustomEdit::TextChanged() {
    int len = static_cast<int>(rtl::Length(Text()));
    // The start is clamped before the length, because the length's limit depends on it. With the
    // start at 4 and length 1, shortening the text to 3 characters gives start 3 and length 0.
    selStart_ = std::min(selStart_, len);
    selLength_ = std::min(selLength_, len - selStart_);
    Change();
}

void TCustomEdit::DoEnter() {
    // Selecting comes before the inherited handling, so whatever that runs already finds the whole
    // text selected.
    if (AutoSelect) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::SetSelStart(int v) {
    selStart_ = std::clamp(v, 0, static_cast<int>(rtl::Length(Text())));
    // Moving the start drops the selection, so a caller who wants a range must set the start first
    // and the length second.
    selLength_ = 0;
}

void TCustomEdit::SetSelLength(int v) {
    // The upper limit cannot fall below zero as long as selStart_ stays within the text, which the
    // clamping in SetSelStart and TextChanged maintains.
    selLength_ = std::clamp(v, 0, static_cast<int>(rtl::Length(Text())) - selStart_);
}

void TCustomEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = static_cast<int>(rtl::Length(Text()));
}

std::string TCustomEdit::SelText() const { return rtl::Copy(Text(), selStart_ + 1, selLength_); }

void TCustomEdit::ReplaceSelection(const std::string& with) {
    // Copy counts from 1 while selStart_ counts from 0, hence the added ones. In "abcd" with start
    // 1 and length 2, typing "X" joins "a", "X" and "d" into "aXd" and leaves the caret at 2.
    std::string before = rtl::Copy(Text(), 1, selStart_);
    std::string after = rtl::Copy(Text(), selStart_ + selLength_ + 1, static_cast<long>(rtl::Length(Text())));
    int caret = selStart_ + static_cast<int>(rtl::Length(with));
    SetText(before + with + after);
    // Set after SetText, since TextChanged may clamp the old selection on the way. The caret
    // therefore ends here even if an OnChange handler moved it.
    selStart_ = caret;
    selLength_ = 0;
}

void TCustomEdit::TypeChar(char16_t key) {
    if (ReadOnly) return;
    if (key == 8) {
        // Without a selection, the character before the caret becomes a selection of one, so both
        // cases share one deletion. In "abc" with the caret at 2 this leaves "ac" and the caret at
        // 1; at position 0 nothing happens.
        if (selLength_ == 0 && selStart_ > 0) {
            --selStart_;
            selLength_ = 1;
        }
        if (selLength_ > 0) ReplaceSelection({});
        return;
    }
    if (key < 32) return;
    std::u16string unit;
    // A character above U+FFFF arrives as two keys. The high half is only remembered, and the text
    // changes when the low half follows.
    if (key >= 0xD800 && key <= 0xDBFF) {
        pendingHigh_ = key;
        return;
    }
    if (key >= 0xDC00 && key <= 0xDFFF) {
        // A low half with no remembered high half is dropped, as alone it is no character.
        if (!pendingHigh_) return;
        unit = {pendingHigh_, key};
    } else {
        unit = {key};
    }
    // Cleared for ordinary characters too, so an unpaired high half is forgotten and cannot join a
    // later low half.
    pendingHigh_ = 0;
    // Selected characters are about to go, so they do not count. With MaxLength 5, a full text and
    // 2 characters selected, 3 remain and the key is accepted; with no selection it is refused.
    if (MaxLength > 0 && static_cast<int>(rtl::Length(Text())) - selLength_ >= MaxLength) return;
    // Only the new character is converted; text already in the edit keeps its case.
    ReplaceSelection(ApplyCharCase(rtl::Utf16ToUtf8(unit), CharCase));
}

void TCustomEdit::DescribeClass(classes::TClassBuilder<TCustomEdit>& b) {
    using T = TCustomEdit;
    using classes::TReader;
    using classes::TResValue;
    b.Setter("Text", [](T& e, const TResValue& v, TReader&) { e.SetText(v.AsString()); })
        .Prop("MaxLength", &T::MaxLength)
        .Prop("ReadOnly", &T::ReadOnly)
        .Setter("PasswordChar",
                [](T& e, const TResValue& v, TReader&) {
                    std::u16string s = rtl::Utf8ToUtf16(v.AsString());
                    // Only the first UTF-16 unit is kept, and an empty string gives 0, the field's
                    // default.
                    e.PasswordChar = s.empty() ? 0 : s[0];
                })
        .Setter("CharCase", [](T& e, const TResValue& v, TReader&) { e.CharCase = EnumValue(v, kCharCases, "CharCase"); })
        .Prop("AutoSelect", &T::AutoSelect)
        .Event("OnChange", &T::OnChange);
}

// ------------------------------------------------------------------ buttons

TButton::TButton(classes::TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::Click() {
    // The result is set before the inherited Click, so an OnClick handler runs afterwards and can
    // still change it. It is passed on even when it is mrNone.
    if (TCustomForm* form = ParentForm()) form->SetModalResult(ModalResult);
    TWinControl::Click();
}

void TButton::DescribeClass(classes::TClassBuilder<TButton>& b) {
    using T = TButton;
    b.Prop("ModalResult", &T::ModalResult).Prop("Default", &T::Default).Prop("Cancel", &T::Cancel);
}

// ------------------------------------------------------------------ check boxes

TCustomCheckBox::TCustomCheckBox(classes::TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    // Setting the state already shown fires nothing, so repeated assignments from code are silent.
    if (state == state_) return;
    // Stored before Click, so a handler that reads State or Checked sees the new value.
    state_ = state;
    if (!Loading()) Click();
}

void TCustomCheckBox::Toggle() {
    // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Each branch picks a
    // state other than the current one, so SetState does not return early.
    switch (state_) {
    case cbUnchecked: SetState(AllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::DescribeClass(classes::TClassBuilder<TCustomCheckBox>& b) {
    using T = TCustomCheckBox;
    using classes::TReader;
    using classes::TResValue;
    // Checked and State both end in SetState, so if a resource holds both, the one read last
    // decides.
    b.Setter<bool>("Checked", &T::SetChecked)
        .Setter("State",
                [](T& c, const TResValue& v, TReader&) {
                    c.SetState(EnumValue<TCheckBoxState>(
                        v, {{"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}}, "State"));
                })
        .Prop("AllowGrayed", &T::AllowGrayed)
        .Setter("Alignment", [](T& c, const TResValue& v, TReader&) { c.Alignment = AlignmentValue(v, "Alignment"); });
}

// ------------------------------------------------------------------ group boxes

TCustomGroupBox::TCustomGroupBox(classes::TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

void TCustomGroupBox::AdjustClientRect(TRect& r) const {
    // The caption's line runs along the top; a frame of two pixels around.
    int captionHeight = std::abs(Font.Height()) + 3;
    // Font.Height may be negative, hence the absolute value. A height of -11 gives a caption of
    // 14, so a rectangle of 0, 0, 185, 105 becomes 2, 14, 183, 103.
    r = Rect(r.Left + 2, r.Top + captionHeight, r.Right - 2, r.Bottom - 2);
}

// Each entry names a class and its direct base, which must match the inheritance in the header.
MORVEX_REGISTER_CLASS(TCustomLabel, TControl, nullptr)
MORVEX_REGISTER_CLASS(TLabel, TCustomLabel, nullptr)
MORVEX_REGISTER_CLASS(TCustomEdit, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TEdit, TCustomEdit, nullptr)
MORVEX_REGISTER_CLASS(TButton, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TCustomCheckBox, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TCheckBox, TCustomCheckBox, nullptr)
MORVEX_REGISTER_CLASS(TCustomGroupBox, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TGroupBox, TCustomGroupBox, nullptr)

} // namespace vcl
