/*
 * Holds the behaviour shared by controls: position, alignment, visibility, font inheritance, tab
 * order and focus, plus the property tables through which a resource reader fills them. Changes
 * enter through setters, which return early when nothing changed or store the value and then call
 * a hook such as BoundsChanged or VisibleChanged. Those hooks lead to Realign, which lays out a
 * container's children through their own SetBounds, so a resize travels down the tree. A child and
 * its container point at each other, and InsertControl and RemoveControl keep both sides in step.
 * While a container is loading, layout and tab renumbering are held back; Loaded catches up on
 * both.
 */
#include "platform/vcl/control.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/resource_values.h"
#include "platform/vcl/screen.h"

namespace vcl {

// ------------------------------------------------------------------ constraints

void TSizeConstraints::SetMaxHeight(int v) {
    // Negative limits become 0, which Apply reads as "no limit".
    maxHeight_ = std::max(0, v);
    Changed();
}
void TSizeConstraints::SetMaxWidth(int v) {
    maxWidth_ = std::max(0, v);
    Changed();
}
void TSizeConstraints::SetMinHeight(int v) {
    minHeight_ = std::max(0, v);
    Changed();
}
void TSizeConstraints::SetMinWidth(int v) {
    minWidth_ = std::max(0, v);
    Changed();
}

// The minimum is tested after the maximum, so it wins when the two conflict: with a maximum of 100
// and a minimum of 150, a width of 120 is first cut to 100 and then raised to 150.
void TSizeConstraints::Apply(int& width, int& height) const {
    if (maxWidth_ > 0 && width > maxWidth_) width = maxWidth_;
    if (minWidth_ > 0 && width < minWidth_) width = minWidth_;
    if (maxHeight_ > 0 && height > maxHeight_) height = maxHeight_;
    if (minHeight_ > 0 && height < minHeight_) height = minHeight_;
}

// Passes the control's present bounds through SetBounds again, which applies the new limits. When
// the size already fits, SetBounds finds nothing changed and stops there. Constraints without a
// control just keep their numbers.
void TSizeConstraints::Changed() {
    if (control_) control_->SetBounds(control_->left_, control_->top_, control_->width_, control_->height_);
}

void TSizeConstraints::DescribeClass(classes::TClassBuilder<TSizeConstraints>& b) {
    using T = TSizeConstraints;
    b.Setter<int>("MaxHeight", &T::SetMaxHeight)
        .Setter<int>("MaxWidth", &T::SetMaxWidth)
        .Setter<int>("MinHeight", &T::SetMinHeight)
        .Setter<int>("MinWidth", &T::SetMinWidth);
}

// ------------------------------------------------------------------ hints

std::string GetShortHint(const std::string& hint) {
    // Only the first bar separates the two halves: "Save|Writes the file" gives "Save" here and
    // "Writes the file" from GetLongHint. A hint without a bar serves whole as both.
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

// ------------------------------------------------------------------ TControl

TControl::TControl(classes::TComponent* owner) : classes::TComponent(owner) {
    // Any change to the font object, even one made directly on a field's owner such as a resource
    // reader, reaches FontChanged through this hook.
    Font.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    // Whatever has the focus in this control lets it go; nothing is fired.
    if (TCustomForm* form = ParentForm(); form && form != this) form->DefocusControl(this);
    // The parent link has to last until the final step: ParentForm climbs it to find the form, and
    // RemoveControl clears it.
    Screen().ControlDestroyed(this);
    if (parent_) parent_->RemoveControl(this);
}

// Moves the control between containers; null only detaches it. Both checks come before the first
// change, so a refused move leaves the control where it was. They also keep the parent chain free
// of loops, on which ParentForm and ContainsControl rely to end.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw rtl::EInvalidOperation("A control cannot have itself as its parent");
    if (auto* self = dynamic_cast<TWinControl*>(this); self && parent && self->ContainsControl(parent))
        throw rtl::EInvalidOperation("A control cannot be placed inside one of its own children");
    if (parent_) {
        // Focus is given up before the control is detached, because afterwards ParentForm could no
        // longer reach the old form.
        if (TCustomForm* form = ParentForm(); form && form != this) form->DefocusControl(this);
        parent_->RemoveControl(this);
    }
    if (parent) parent->InsertControl(this);
    // A control that follows its parent's font takes the new container's font now; one with a font
    // of its own keeps it.
    if (parent_ && parentFont_) AdoptParentFont();
    if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetParentComponent(classes::TComponent* parent) {
    // A parent that is null or not a TWinControl is ignored, and the control stays in its present
    // container.
    if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

// Climbs to the topmost control and returns it if it is a form, otherwise null. A form without a
// parent returns itself, which is why callers compare the result with this; for a form placed
// inside another the outermost one is returned.
TCustomForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Limits are applied before the comparison, so a request that is cut back to the present size
    // counts as no change.
    Constraints.Apply(width, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // The fields are stored before the hook runs, since the layout it starts reads them. An
    // aligned control then has its parent lay out again, which may override the requested
    // position.
    BoundsChanged();
    if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    // Runs for alNone too: the space the control gives up goes back to its siblings.
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    VisibleChanged();
}

void TControl::VisibleChanged() {
    // AlignControls skips hidden controls, so showing or hiding an aligned one changes the room
    // left for the others.
    if (parent_ && align_ != alNone) parent_->Realign();
}

// Asks up the parent chain, so one hidden ancestor is enough for false. A control without a parent
// is not showing by this test.
bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    EnabledChanged();
}

void TControl::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    TextChanged();
}

// Switching this off leaves the font as it is and only stops it following the parent. Switching it
// on without a parent just records the wish, which SetParent carries out later.
void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    if (v && parent_) AdoptParentFont();
}

void TControl::AdoptParentFont() {
    if (!parent_) return;
    // The flag tells FontChanged that this change comes from the parent, so that it does not clear
    // parentFont_. It must be reset on the exception path as well, or a later change of the
    // control's own font would be taken for an inherited one.
    adoptingFont_ = true;
    try {
        Font.Assign(parent_->Font);
    } catch (...) {
        adoptingFont_ = false;
        throw;
    }
    adoptingFont_ = false;
    parentFont_ = true;
}

// A font set on the control itself ends its link to the parent's font. The change then goes to the
// children that still follow, and through their own FontChanged to further levels; a child with
// its own font stops the chain on its branch.
void TControl::FontChanged() {
    if (!adoptingFont_) parentFont_ = false;
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (TControl* c : w->controls_)
            if (c->parentFont_) c->AdoptParentFont();
}

void TControl::Click() { OnClick(this); }

void TControl::Repaint() {
    // Painting happens at once, inside this call, and is dropped rather than postponed when the
    // control is not showing.
    if (!Showing()) return;
    Paint();
}

void TControl::Loaded() { classes::TComponent::Loaded(); }

void TControl::DescribeClass(classes::TClassBuilder<TControl>& b) {
    using T = TControl;
    using classes::TReader;
    using classes::TResValue;
    // Properties whose change has consequences go through their setters, so values read from a
    // resource are clamped, laid out and passed on like those set by code; plain fields are
    // written directly.
    b.Setter<int>("Left", &T::SetLeft)
        .Setter<int>("Top", &T::SetTop)
        .Setter<int>("Width", &T::SetWidth)
        .Setter<int>("Height", &T::SetHeight)
        .Setter("ClientWidth", [](T& c, const TResValue& v, TReader&) { c.SetClientWidth(static_cast<int>(v.AsInteger())); })
        .Setter("ClientHeight", [](T& c, const TResValue& v, TReader&) { c.SetClientHeight(static_cast<int>(v.AsInteger())); })
        .Setter("Align",
                [](T& c, const TResValue& v, TReader&) {
                    c.SetAlign(EnumValue<TAlign>(v,
                                                 {{"alNone", alNone},
                                                  {"alTop", alTop},
                                                  {"alBottom", alBottom},
                                                  {"alLeft", alLeft},
                                                  {"alRight", alRight},
                                                  {"alClient", alClient},
                                                  {"alCustom", alCustom}},
                                                 "Align"));
                })
        .Setter("Anchors",
                [](T& c, const TResValue& v, TReader&) {
                    c.Anchors = SetValue<TAnchorKind>(
                        v, {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}});
                })
        .Setter<bool>("Visible", &T::SetVisible)
        .Setter<bool>("Enabled", &T::SetEnabled)
        .Setter("Caption", [](T& c, const TResValue& v, TReader&) { c.SetCaption(v.AsString()); })
        .Prop("Hint", &T::Hint)
        .Prop("ShowHint", &T::ShowHint)
        .Prop("ParentShowHint", &T::ParentShowHint)
        .Setter("Color", [](T& c, const TResValue& v, TReader&) { c.Color = ColorValue(v); })
        .Prop("ParentColor", &T::ParentColor)
        .Nested("Font", [](T& c) -> rtl::TObject* { return &c.Font; })
        .Setter<bool>("ParentFont", &T::SetParentFont)
        .Nested("Constraints", [](T& c) -> rtl::TObject* { return &c.Constraints; })
        .Setter("Cursor",
                [](T& c, const TResValue& v, TReader&) {
                    // A cursor may be written as a number, which is taken as it stands without a
                    // range check, or as one of the names below.
                    if (v.kind == TResValue::Kind::Integer) {
                        c.Cursor = static_cast<TCursor>(v.integer);
                        return;
                    }
                    c.Cursor = EnumValue<TCursor>(v,
                                                  {{"crDefault", crDefault},
                                                   {"crNone", crNone},
                                                   {"crArrow", crArrow},
                                                   {"crCross", crCross},
                                                   {"crIBeam", crIBeam},
                                                   {"crHourGlass", crHourGlass},
                                                   {"crSQLWait", crSQLWait},
                                                   {"crNo", crNo},
                                                   {"crAppStart", crAppStart},
                                                   {"crHelp", crHelp},
                                                   {"crHandPoint", crHandPoint},
                                                   {"crSizeAll", crSizeAll},
                                                   {"crDrag", crDrag},
                                                   {"crHSplit", crHSplit},
                                                   {"crVSplit", crVSplit}},
                                                  "Cursor");
                })
        .Prop("HelpContext", &T::HelpContext)
        .Event("OnClick", &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnMouseEnter", &T::OnMouseEnter)
        .Event("OnMouseLeave", &T::OnMouseLeave);
}

// ------------------------------------------------------------------ TWinControl

TWinControl::TWinControl(classes::TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Children go first, while this object's lists still exist: each child's destructor calls back
    // into RemoveControl.
    DestroyChildControls();
    DestroyHandle();
}

void TWinControl::DestroyChildControls() {
    while (!controls_.empty()) {
        TControl* c = controls_.back();
        delete c;  // its destructor takes it off this list and its owner's
    }
}

// The handle is allocated on first use and kept. DestroyHandle sets it back to 0, so a later call
// allocates a new one.
HWND TWinControl::Handle() {
    if (!handle_) handle_ = detail::AllocateHandle(this);
    return handle_;
}

void TWinControl::DestroyHandle() {
    if (!handle_) return;
    detail::ReleaseHandle(handle_);
    handle_ = 0;
}

TControl* TWinControl::Controls(int index) const {
    // The check on the signed index comes before the cast to size_t, which would turn -1 into a
    // huge number.
    if (index < 0 || index >= ControlCount()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    return controls_[static_cast<std::size_t>(index)];
}

// A control counts as containing itself; null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// Expects a control that is in no container, since it does not look for duplicates; SetParent
// detaches first. The list size before the append is the new control's index: with two entries
// present it gets tab order 2.
void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    control->parent_ = this;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        // A control read from a resource keeps the tab order written there
        // until the list is sorted; any other goes to the end.
        if (!(w->Loading() && w->tabOrder_ >= 0)) w->tabOrder_ = static_cast<int>(tabList_.size());
        tabList_.push_back(w);
    }
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(controls_, control);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        std::erase(tabList_, w);
        // While this container is loading, the siblings' numbers are those read from the resource,
        // and SortTabList still needs them, so they are not renumbered.
        if (!Loading())
            for (std::size_t i = 0; i < tabList_.size(); ++i) tabList_[i]->tabOrder_ = static_cast<int>(i);
    }
    control->parent_ = nullptr;
    // Lets the remaining controls take over the freed space. The control itself is detached, not
    // deleted.
    if (control->Align() != alNone) Realign();
}

int TWinControl::TabOrder() const {
    // Without a parent or during loading the stored number is returned; otherwise the position in
    // the parent's list counts, with -1 when the control is not in it.
    if (!Parent() || Loading()) return tabOrder_;
    const auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (Loading() || !Parent() || Parent()->Loading()) {
        tabOrder_ = order;
        return;
    }
    auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The control has already been taken out, so the size is the last valid position. In A, B, C,
    // D, an order of 9 for B is clamped to 3 and gives A, C, D, B; a negative order puts it first.
    int at = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, this);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->tabOrder_ = static_cast<int>(i);
}

void TWinControl::SortTabList() {
    // The sort is stable, so controls with equal numbers keep the order in which they were
    // inserted. Gaps and repeats then disappear: 5, 2, 2 becomes 0, 1, 2 with the former 5 last.
    std::stable_sort(tabList_.begin(), tabList_.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    for (std::size_t i = 0; i < tabList_.size(); ++i) tabList_[i]->tabOrder_ = static_cast<int>(i);
}

// Appends depth first: a container comes directly before its own contents, and the caller's list
// is not cleared.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    int n = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), current);
    // When current is not in the list, the start is chosen so that the first step lands on an end:
    // going forward from n - 1 reaches 0, going back from 0 reaches n - 1.
    int start = found != list.end() ? static_cast<int>(found - list.begin()) : (goForward ? n - 1 : 0);
    int i = start;
    do {
        // Wraps at both ends; adding n before subtracting keeps the remainder from going negative.
        // The starting control is tested last, so it is returned itself when no other qualifies.
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl* c = list[static_cast<std::size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this)) return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, false)) next->SetFocus();
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = ParentForm();
    if (!form || !form->Visible() || !form->Enabled()) return false;
    // The form was tested above, so the climb stops there. One hidden or disabled container on the
    // way rules the control out.
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const { return Screen().ActiveControl() == this; }

void TWinControl::SetFocus() {
    if (!CanFocus()) throw rtl::EInvalidOperation("Cannot focus a disabled or invisible window");
    // ParentForm cannot be null here, because CanFocus returns false without a form.
    ParentForm()->FocusControl(this);
}

void TWinControl::KeyPress(char16_t& key) { OnKeyPress(this, key); }

void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

void TWinControl::BoundsChanged() { Realign(); }

void TWinControl::VisibleChanged() {
    TControl::VisibleChanged();
    // A hidden container leaves its children alone; they are laid out when it is shown.
    if (Visible()) Realign();
}

void TWinControl::Realign() {
    // Placing a child calls SetBounds, which asks this parent to realign again; aligning_ turns
    // that inner call into a no-op instead of endless recursion. It is cleared on an exception
    // too, or the container would never lay out again.
    if (aligning_ || Loading()) return;
    aligning_ = true;
    try {
        TRect r = ClientRect();
        AdjustClientRect(r);
        AlignControls(r);
    } catch (...) {
        aligning_ = false;
        throw;
    }
    aligning_ = false;
}

// Hands out the rectangle in a fixed order: top, bottom, left, right, then client, each strip
// shrinking what is left. In 400 by 300, a top strip of 30, a bottom one of 20 and a left one of
// 100 leave the client control 300 by 250 at (100, 30). Controls with alNone or alCustom are not
// moved.
void TWinControl::AlignControls(TRect& r) {
    auto aligned = [this](TAlign a) {
        std::vector<TControl*> out;
        for (TControl* c : controls_)
            if (c->Align() == a && c->Visible()) out.push_back(c);
        // Controls of one alignment keep the order of their positions.
        std::stable_sort(out.begin(), out.end(), [a](const TControl* x, const TControl* y) {
            switch (a) {
            case alTop: return x->Top() < y->Top();
            // Bottom and right controls are compared by their far edge, largest first, so the one
            // nearest the border is placed first and stays there.
            case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
            case alLeft: return x->Left() < y->Left();
            case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
            default: return false;
            }
        });
        return out;
    };
    for (TControl* c : aligned(alTop)) {
        c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
        // The height is read again after SetBounds, so the strip taken off is the one the
        // constraints allowed.
        r.Top += c->Height();
    }
    for (TControl* c : aligned(alBottom)) {
        c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
        r.Bottom -= c->Height();
    }
    for (TControl* c : aligned(alLeft)) {
        c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
        r.Left += c->Width();
    }
    for (TControl* c : aligned(alRight)) {
        c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
        r.Right -= c->Width();
    }
    // Several client controls all get the same remaining rectangle and lie on top of each other.
    for (TControl* c : aligned(alClient)) c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Tab numbers from the resource can be put in order only now that all children are present;
    // the layout that Realign skipped during loading follows.
    SortTabList();
    Realign();
}

void TWinControl::DescribeClass(classes::TClassBuilder<TWinControl>& b) {
    using T = TWinControl;
    // During loading SetTabOrder merely stores the number, so the order in which the resource
    // lists the controls does not matter.
    b.Setter<int>("TabOrder", &T::SetTabOrder)
        .Setter<bool>("TabStop", &T::SetTabStop)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit)
        .Event("OnKeyPress", &T::OnKeyPress);
}

MORVEX_REGISTER_CLASS(TSizeConstraints, classes::TPersistent, nullptr)
MORVEX_REGISTER_CLASS(TControl, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TWinControl, TControl, nullptr)

} // namespace vcl
