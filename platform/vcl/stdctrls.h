#pragma once
// The standard controls: labels, edits, buttons, check boxes, group boxes,
// list boxes and combo boxes.
//
// From code, as the class library has it: setting an edit's Text fires
// OnChange; setting a combo box's or list box's ItemIndex fires nothing;
// setting a check box's Checked (or State) fires OnClick when it changes.
// Nothing fires while a resource is being read.  The user's own clicks,
// typing and choices are in user_actions.h.
#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"

namespace vcl {

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomLabel : public TControl {
public:
    explicit TCustomLabel(classes::TComponent* owner);
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = false;
    bool ShowAccelChar = true;
    // The control that an accelerator in the caption ("&Desde") focuses.
    classes::TRef<TWinControl> FocusControl;
    static void DescribeClass(classes::TClassBuilder<TCustomLabel>& b);
};

class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
    static void DescribeClass(classes::TClassBuilder<TLabel>&) {}
};

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(classes::TComponent* owner);

    int MaxLength = 0;  // in characters; 0: no limit
    bool ReadOnly = false;
    char16_t PasswordChar = 0;
    TEditCharCase CharCase = ecNormal;
    bool AutoSelect = true;
    classes::TNotifyEvent OnChange;

    // The selection, in characters (code points) from the start.
    void SetSelStart(int v);
    void SetSelLength(int v);
    void SelectAll();
    std::string SelText() const;
    void Clear() { SetText(std::string()); }

    // Inserts a typed character at the caret, replacing the selection; a
    // backspace (8) deletes the selection or the character before the
    // caret; other control characters and a read-only edit change nothing.
    void TypeChar(char16_t key) override;

    static void DescribeClass(classes::TClassBuilder<TCustomEdit>& b);

protected:
    // OnChange, unless a resource is being read.
    virtual void Change();
    void TextChanged() override;
    void DoEnter() override;

private:
    void ReplaceSelection(const std::string& with);
    int selStart_ = 0, selLength_ = 0;
    char16_t pendingHigh_ = 0;  // the first half of a surrogate pair
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    static void DescribeClass(classes::TClassBuilder<TEdit>&) {}
};

class TButton : public TWinControl {
public:
    explicit TButton(classes::TComponent* owner);
    TModalResult ModalResult = mrNone;
    bool Default = false;
    bool Cancel = false;
    // Gives the form the button's modal result, then fires OnClick.
    void Click() override;
    static void DescribeClass(classes::TClassBuilder<TButton>& b);
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TWinControl {
public:
    explicit TCustomCheckBox(classes::TComponent* owner);
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    bool AllowGrayed = false;
    TAlignment Alignment = taRightJustify;
    // What the user's click does: unchecked -> checked (or grayed when
    // allowed) -> unchecked; grayed -> checked.  Fires OnClick.
    void Toggle();
    static void DescribeClass(classes::TClassBuilder<TCustomCheckBox>& b);

private:
    TCheckBoxState state_ = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
public:
    using TCustomCheckBox::TCustomCheckBox;
    static void DescribeClass(classes::TClassBuilder<TCheckBox>&) {}
};

class TCustomGroupBox : public TWinControl {
public:
    explicit TCustomGroupBox(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<TCustomGroupBox>&) {}

protected:
    void AdjustClientRect(TRect& rect) const override;
};

class TGroupBox : public TCustomGroupBox {
public:
    using TCustomGroupBox::TCustomGroupBox;
    static void DescribeClass(classes::TClassBuilder<TGroupBox>&) {}
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(classes::TComponent* owner);
    ~TCustomListBox() override;

    // The items; the selection follows insertions and deletions.
    rtl::TStringList Items;

    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v);
    bool ExtendedSelect = true;
    bool Sorted() const { return Items.Sorted(); }
    void SetSorted(bool v) { Items.SetSorted(v); }
    TListBoxStyle Style = lbStandard;
    int ItemHeight = 16;
    int TopIndex = 0;
    bool IntegralHeight = false;

    // The selected item of a single-selection list; the item with the caret
    // in a multiple-selection one.  Setting it from code fires nothing.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // Raises EListError "List index out of bounds (n)" for a bad index.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    void ClearSelection();

    // The canvas the items are drawn on; it keeps what was drawn.
    TCanvas& Canvas() { return canvas_; }
    // The item's rectangle in the list's client area.
    TRect ItemRect(int index) const;
    TRect ClientRect() const override;
    // Draws one item as the list does when it changes: the canvas gets the
    // list's font and colour, or the selection colours for a selected item;
    // an owner-drawn list calls OnDrawItem, any other writes the item's
    // text.  What escapes OnDrawItem goes to Application's exception
    // handling, as for any painting.
    void DrawItem(int index);

    classes::TEvent<TWinControl*, int, TRect, TOwnerDrawState> OnDrawItem;

    static void DescribeClass(classes::TClassBuilder<TCustomListBox>& b);

protected:
    void Paint() override;

private:
    void ItemsChanged();
    std::vector<std::string> shadow_;  // the items as last seen, to follow changes
    std::vector<bool> selected_;
    int itemIndex_ = -1;
    bool multiSelect_ = false;
    TCanvas canvas_;
};

class TListBox : public TCustomListBox {
public:
    using TCustomListBox::TCustomListBox;
    static void DescribeClass(classes::TClassBuilder<TListBox>&) {}
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(classes::TComponent* owner);
    ~TCustomComboBox() override;

    rtl::TStringList Items;
    TComboBoxStyle Style = csDropDown;
    int DropDownCount = 8;
    int MaxLength = 0;
    TEditCharCase CharCase = ecNormal;
    bool Sorted() const { return Items.Sorted(); }
    void SetSorted(bool v) { Items.SetSorted(v); }

    // Setting it from code shows the item's text and fires nothing.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    classes::TNotifyEvent OnChange;
    classes::TNotifyEvent OnSelect;
    classes::TNotifyEvent OnDropDown;
    classes::TNotifyEvent OnCloseUp;

    // What the user's choice of an item does: the item becomes current,
    // OnClick fires, then OnSelect when assigned, else OnChange.  Choosing
    // the current item again fires them again.
    void SelectByUser(int index);
    // Typing edits the text of a combo box with an edit part (OnChange);
    // a drop-down list ignores it.
    void TypeChar(char16_t key) override;

    static void DescribeClass(classes::TClassBuilder<TCustomComboBox>& b);

private:
    void ItemsChanged();
    int itemIndex_ = -1;
    char16_t pendingHigh_ = 0;  // the first half of a surrogate pair
};

class TComboBox : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
    static void DescribeClass(classes::TClassBuilder<TComboBox>&) {}
};

// Applies an edit's letter case to a text.
std::string ApplyCharCase(const std::string& text, TEditCharCase charCase);

} // namespace vcl
