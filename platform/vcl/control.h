#pragma once
// Controls: components that stand on a parent window, with a position and a
// size, alignment, size constraints, visibility, enabling, a caption, a
// hint, colour and font; and windowed controls, which hold child controls,
// take part in the tab order, take the focus and own a window handle.
//
// A property whose change does something (Caption, Visible, Enabled, the
// bounds, TabOrder) is a getter and a setter; one that only stores (Hint,
// ShowHint, Color, Cursor) is a public member.  Setting a property from code
// fires what the class library fires from code; the user's own actions are
// in user_actions.h.
#include <string>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/colors.h"
#include "platform/vcl/font.h"
#include "platform/vcl/handles.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/ui_driver.h"

namespace vcl {

class TWinControl;
class TCustomForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = -22;

class TControl;

// Minimum and maximum width and height; 0 means no limit.  A new limit
// applies at once: a control larger than a new maximum shrinks to it.
class TSizeConstraints : public classes::TPersistent {
public:
    explicit TSizeConstraints(TControl* control) : control_(control) {}
    int MaxHeight() const { return maxHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MinHeight() const { return minHeight_; }
    int MinWidth() const { return minWidth_; }
    void SetMaxHeight(int v);
    void SetMaxWidth(int v);
    void SetMinHeight(int v);
    void SetMinWidth(int v);
    // The size a control of that size may have.
    void Apply(int& width, int& height) const;

    static void DescribeClass(classes::TClassBuilder<TSizeConstraints>& b);

private:
    void Changed();
    TControl* control_;
    int maxHeight_ = 0, maxWidth_ = 0, minHeight_ = 0, minWidth_ = 0;
};

class TControl : public classes::TComponent {
public:
    explicit TControl(classes::TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The resource reader nests a control in the windowed control it is
    // written in.
    void SetParentComponent(classes::TComponent* parent) override;
    // The form the control stands on (the form itself for a form).
    TCustomForm* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    // Moves and sizes the control within its constraints; aligned siblings
    // and children are laid out again.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    // The area children are placed in, in the control's own coordinates.
    virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Sizes the control so that its client area has this size.
    void SetClientWidth(int v) { SetWidth(width_ - ClientWidth() + v); }
    void SetClientHeight(int v) { SetHeight(height_ - ClientHeight() + v); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TSizeConstraints Constraints{this};
    TAnchors Anchors{akLeft, akTop};

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    // Visible here and in every parent up to a visible form.
    virtual bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    // Caption and Text are the same text, as in the class library.
    const std::string& Caption() const { return text_; }
    const std::string& Text() const { return text_; }
    void SetCaption(std::string text) { SetText(std::move(text)); }
    void SetText(std::string text);

    std::string Hint;
    bool ShowHint = false;
    bool ParentShowHint = true;
    TColor Color = clBtnFace;
    bool ParentColor = false;
    TCursor Cursor = crDefault;
    int HelpContext = 0;

    // Changing the font stops the control following its parent's font.
    TFont Font;
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    classes::TNotifyEvent OnClick;
    classes::TNotifyEvent OnDblClick;
    classes::TNotifyEvent OnMouseEnter;
    classes::TNotifyEvent OnMouseLeave;

    // What a click does (OnClick; more for buttons and check boxes).
    virtual void Click();
    // Paints the control now when it is showing.
    void Repaint();

    void Loaded() override;

    static void DescribeClass(classes::TClassBuilder<TControl>& b);

protected:
    virtual void Paint() {}
    virtual void TextChanged() {}
    virtual void VisibleChanged();
    virtual void EnabledChanged() {}
    virtual void BoundsChanged() {}
    // A parent's font or a change of ParentFont.
    void AdoptParentFont();

private:
    friend class TSizeConstraints;
    friend class TWinControl;
    void FontChanged();

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    bool parentFont_ = true;
    bool adoptingFont_ = false;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(classes::TComponent* owner);
    ~TWinControl() override;

    // The window handle, created on first use.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    void HandleNeeded() { Handle(); }
    void DestroyHandle();

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;
    // Whether the control is this one or nested in it at any depth.
    bool ContainsControl(const TControl* control) const;

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    // The position among the parent's windowed children in the tab order.
    int TabOrder() const;
    void SetTabOrder(int order);
    // The windowed controls nested here, in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The control after (or before) `current` in the tab order that can take
    // the focus (and has a tab stop, and stands directly here, when asked),
    // wrapping at the ends; null when none qualifies.  Without a current
    // control the search starts at the first (or last) one.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    // Focuses the next control (with a tab stop, when asked).
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // Visible and enabled here and up to a visible, enabled form.
    virtual bool CanFocus() const;
    bool Focused() const;
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window"
    // when the control cannot take the focus.
    virtual void SetFocus();

    classes::TEvent<rtl::TObject*, char16_t&> OnKeyPress;
    classes::TNotifyEvent OnEnter;
    classes::TNotifyEvent OnExit;

    // A character typed while the control has the focus: OnKeyPress, which
    // may change it or set it to 0 to swallow it.
    virtual void KeyPress(char16_t& key);
    // What the control does with a character its handlers let through (an
    // edit inserts it).
    virtual void TypeChar(char16_t key) {}
    // The focus arrives or leaves (OnEnter / OnExit).
    virtual void DoEnter();
    virtual void DoExit();

    // Lays the aligned children out again.
    void Realign();

    void Loaded() override;

    static void DescribeClass(classes::TClassBuilder<TWinControl>& b);

protected:
    // The part of the client area that aligned children share (a panel's
    // bevels and border are taken off here).
    virtual void AdjustClientRect(TRect& rect) const {}
    virtual void AlignControls(TRect& rect);
    void BoundsChanged() override;
    void VisibleChanged() override;
    // Frees the child controls (a windowed control frees what stands on it).
    void DestroyChildControls();

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void SortTabList();

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    HWND handle_ = 0;
    bool tabStop_ = false;
    int tabOrder_ = -1;  // as read from a resource, until the parent sorts its list
    bool aligning_ = false;
};

// The short part of a hint ("short|long") and the long part (the whole hint
// when it has no bar).
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

} // namespace vcl
