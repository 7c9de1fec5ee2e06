#include "platform/vcl/forms.h"

#include <algorithm>
#include <memory>

#include "platform/classes/reader.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/resource_values.h"
#include "platform/vcl/screen.h"

namespace vcl {

namespace {
// Shared by forms and scroll boxes, although a scroll box keeps only two of these styles.
const std::vector<std::pair<const char*, TFormBorderStyle>> kBorderStyles = {
    {"bsNone", bsNone},         {"bsSingle", bsSingle},         {"bsSizeable", bsSizeable},
    {"bsDialog", bsDialog},     {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};

} // namespace

// ------------------------------------------------------------------ scrolling

void TControlScrollBar::DescribeClass(classes::TClassBuilder<TControlScrollBar>& b) {
    using T = TControlScrollBar;
    b.Prop("Range", &T::Range)
        .Prop("Margin", &T::Margin)
        .Prop("Increment", &T::Increment)
        .Prop("Position", &T::Position)
        .Prop("Visible", &T::Visible)
        .Prop("Tracking", &T::Tracking)
        .Prop("Smooth", &T::Smooth);
}

TScrollingWinControl::TScrollingWinControl(classes::TComponent* owner) : TWinControl(owner) {}

void TScrollingWinControl::DescribeClass(classes::TClassBuilder<TScrollingWinControl>& b) {
    using T = TScrollingWinControl;
    b.Nested("HorzScrollBar", [](T& s) -> rtl::TObject* { return &s.HorzScrollBar; })
        .Nested("VertScrollBar", [](T& s) -> rtl::TObject* { return &s.VertScrollBar; })
        .Prop("AutoScroll", &T::AutoScroll);
}

TScrollBox::TScrollBox(classes::TComponent* owner) : TScrollingWinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle style) {
    // A scroll box either has a border or has none, so each style other than bsNone is kept as
    // bsSingle.
    borderStyle_ = style == bsNone ? bsNone : bsSingle;
    Realign();
}

void TScrollBox::AdjustClientRect(TRect& r) const {
    // The border takes two pixels off each side: a 100 by 50 area becomes 96 by 46.
    if (borderStyle_ == bsSingle) r = Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
}

void TScrollBox::DescribeClass(classes::TClassBuilder<TScrollBox>& b) {
    b.Setter("BorderStyle", [](TScrollBox& s, const classes::TResValue& v, classes::TReader&) {
        s.SetBorderStyle(EnumValue(v, kBorderStyles, "BorderStyle"));
    });
}

// ------------------------------------------------------------------ forms

TCustomForm::TCustomForm(classes::TComponent* owner) : TScrollingWinControl(owner) {
    // Names TControl's version to get around the form's own SetVisible, which would fire events
    // and touch the focus of a form that is still being built.
    TControl::SetVisible(false);
    SetBounds(0, 0, 320, 240);
    Screen().AddForm(this);
}

TCustomForm::~TCustomForm() {
    // The controls go while the form is whole, so that what they tell it on
    // their way out reaches a form; the other components go with the
    // component, which marks itself as being destroyed first so that they
    // call no handler of the form.
    DestroyChildControls();
    // Forgotten together with the controls. The steps that follow take the form out of the global
    // roots, the screen and the application, so that none of them keeps a pointer to it.
    activeControl_ = nullptr;
    classes::UnregisterGlobalRoot(this);
    Screen().RemoveForm(this);
    Application().FormDestroyed(this);
}

void TCustomForm::AfterConstruction() {
    // While this is set, SetVisible only notes the wish, so a resource with Visible = True does
    // not show a half-loaded form. It is cleared on the failing path too, before the exception
    // goes on.
    creating_ = true;
    try {
        classes::InitInheritedComponent(this);
    } catch (...) {
        creating_ = false;
        throw;
    }
    creating_ = false;
    classes::RegisterGlobalRoot(this);
    // Runs after loading, so the handler finds the form's components in place and the form
    // registered.
    DispatchEvent(this, [this] { OnCreate(this); });
    // Comes after OnCreate, so that OnShow follows it. If the handler has already shown the form,
    // this does nothing.
    if (visibleAtCreation_) Show();
}

void TCustomForm::Loaded() {
    TScrollingWinControl::Loaded();
    // The client size is applied once the menu bar is known.
    if (clientWidth_ >= 0) SetClientWidth(clientWidth_);
    if (clientHeight_ >= 0) SetClientHeight(clientHeight_);
    // A value of -1 says that no client size is waiting, so each size read from the resource is
    // applied once.
    clientWidth_ = clientHeight_ = -1;
}

// The width of the frame on one side; ClientRect takes it off twice in each direction.
int TCustomForm::BorderWidthFor() const {
    switch (borderStyle_) {
    case bsNone: return 0;
    case bsSizeable:
    case bsSizeToolWin: return 4;
    default: return 3;
    }
}

int TCustomForm::CaptionHeightFor() const {
    switch (borderStyle_) {
    case bsNone: return 0;
    case bsToolWindow:
    case bsSizeToolWin: return 18;
    default: return 23;
    }
}

int TCustomForm::MenuBarHeight() const {
    TMainMenu* m = menu_.get();
    // A menu without items takes no height, just like no menu at all.
    return m && m->Items()->Count() > 0 ? 20 : 0;
}

// The client area starts at 0, 0 and is what frame, caption and menu bar leave. A bsSizeable form
// of 320 by 240 without a menu has 320 - 8 = 312 by 240 - 8 - 23 = 209; a menu with items takes
// the height down to 189. A form too small for its frame has an empty area, not a negative one.
TRect TCustomForm::ClientRect() const {
    int b = BorderWidthFor();
    int w = std::max(0, Width() - 2 * b);
    int h = std::max(0, Height() - 2 * b - CaptionHeightFor() - MenuBarHeight());
    return Rect(0, 0, w, h);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    Realign();
}

void TCustomForm::SetMenu(TMainMenu* menu) {
    // The menu bar changes the height of the client area, so the aligned controls have to be
    // placed again.
    menu_ = menu;
    Realign();
}

bool TCustomForm::IsShortCut(TShortCut sc) {
    TMainMenu* m = menu_.get();
    return m && m->IsShortCut(sc);
}

void TCustomForm::SetVisible(bool v) {
    if (creating_) {
        visibleAtCreation_ = v;
        return;
    }
    // Showing a visible form or hiding a hidden one fires no event.
    if (v == Visible()) return;
    TScrollingWinControl::SetVisible(v);
    if (v) {
        // The handle is made before OnShow, so a handler can count on it.
        HandleNeeded();
        DispatchEvent(this, [this] { OnShow(this); });
    } else {
        DispatchEvent(this, [this] { OnHide(this); });
        // A hidden form cannot keep the focus. Its activeControl_ stays, so SetFocus can go back
        // to that control when the form is shown again.
        if (Screen().ActiveForm() == this) Screen().SetFocus(nullptr, nullptr);
    }
}

void TCustomForm::Show() { SetVisible(true); }
void TCustomForm::Hide() { SetVisible(false); }

bool TCustomForm::CloseQuery() {
    // Starts as true, so the form may close unless a handler objects.
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // A modal form is not closed here: the result is noted, and ShowModal hides the form once the
    // driver returns.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    OnClose(this, action);
    if (action == caNone) return;
    // Closing the main form ends the application whichever action was chosen, except caNone, which
    // has already returned above.
    if (Application().MainForm() == this) {
        Application().Terminate();
        return;
    }
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize: WindowState = wsMinimized; break;
    case caFree: Release(); break;
    case caNone: break;
    }
}

// The deletion is posted rather than done at once, because Release is often called from one of the
// form's own handlers, which still needs the form when it returns. The reference is checked when
// the posted call runs, so a form destroyed in the meantime is not deleted again.
void TCustomForm::Release() {
    auto self = std::make_shared<classes::TRef<TCustomForm>>(this);
    Application().Post([self] {
        if (TCustomForm* f = self->get()) delete f;
    });
}

void TCustomForm::ModalPayload(nlohmann::json& payload) const {
    payload["Name"] = Name();
    payload["ClassName"] = ClassName();
    payload["Caption"] = Caption();
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || modal_) throw rtl::EInvalidOperation("Cannot make a visible window modal");
    TModalScope modal;
    modal_ = true;
    // Stands for no answer yet; the code after the dialog uses it to tell whether something has
    // set a result.
    modalResult_ = mrNone;
    // Clears the flag on each way out, exceptions included; otherwise the form could never be
    // shown modally again, and Close would only note a result.
    struct TEndModal {
        TCustomForm* f;
        ~TEndModal() { f->modal_ = false; }
    } endModal{this};
    // Shown before the payload is built, so that changes made by an OnShow handler, such as a new
    // caption, reach the driver.
    Show();
    nlohmann::json payload = nlohmann::json::object();
    ModalPayload(payload);
    bool confirmed = UiDriver().ExecuteDialog(ModalKind(), payload);
    ModalAnswer(payload);
    // The result comes from the first source that has one: a whole number in the payload, then a
    // result set on the form in the meantime, for instance mrCancel from Close, and last the
    // driver's own yes or no.
    if (payload.contains("ModalResult") && payload["ModalResult"].is_number_integer())
        modalResult_ = payload["ModalResult"].get<int>();
    else if (modalResult_ == mrNone)
        modalResult_ = confirmed ? mrOk : mrCancel;
    // The modal window closes: OnClose, then it hides.
    TCloseAction action = caHide;
    OnClose(this, action);
    Hide();
    return modalResult_;
}

void TCustomForm::SetFocus() {
    if (!CanFocus()) throw rtl::EInvalidOperation("Cannot focus a disabled or invisible window");
    // Goes back to the control that last had the focus on this form; if there is none, or it
    // cannot take the focus now, the form itself gets it.
    FocusControl(activeControl_ && activeControl_->CanFocus() ? activeControl_ : nullptr);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_) return;
    // The control has to stand on this form and cannot be the form itself. Whether it can take the
    // focus is not asked during loading, when the form is not yet visible.
    if (control && (control == this || control->ParentForm() != this || (!Loading() && !control->CanFocus())))
        throw rtl::EInvalidOperation("Cannot focus a disabled or invisible window");
    // Only the active form moves the real focus, with its enter and exit events. Otherwise the
    // control is just remembered for the next SetFocus.
    if (!Loading() && Screen().ActiveForm() == this) FocusControl(control);
    else activeControl_ = control;
}

void TCustomForm::FocusControl(TWinControl* control) {
    TWinControl* old = Screen().ActiveControl();
    // No control gains or loses the focus, so no enter or exit event is due, but the active form
    // may still change, for instance when neither form has a focused control.
    if (old == control) {
        activeControl_ = control;
        Screen().SetFocus(this, control);
        return;
    }
    // The windowed controls the focus enters, from the new control up to
    // (not including) the form.
    std::vector<TWinControl*> entering;
    for (TWinControl* w = control; w && w != this; w = w->Parent()) entering.push_back(w);
    if (old) {
        TCustomForm* oldForm = old->ParentForm();
        for (TWinControl* w = old; w && w != oldForm; w = w->Parent()) {
            // Stops at the first parent that also holds the new control, since the focus does not
            // leave it. Moving between two edits on one panel exits only the first edit; moving to
            // another panel exits the edit and then its panel.
            if (std::find(entering.begin(), entering.end(), w) != entering.end()) break;
            w->DoExit();
        }
    }
    // Set after the exits and before the enters, so exit handlers still see the old control and
    // enter handlers the new one.
    activeControl_ = control;
    Screen().SetFocus(this, control);
    // Walks from the outermost parent inwards, so a panel is entered before the edit on it.
    // Parents that already held the old control are passed over.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
        if (!old || !(*it)->ContainsControl(old)) (*it)->DoEnter();
}

// Drops the focus from a control and everything inside it. The form's own record and the screen's
// are checked separately, because the focus may at that time be on another form.
void TCustomForm::DefocusControl(TControl* control) {
    auto contains = [control](TWinControl* w) {
        if (!w) return false;
        // Only windowed controls can hold others; any other control is compared by itself.
        if (auto* wc = dynamic_cast<TWinControl*>(control)) return wc->ContainsControl(w);
        return static_cast<TControl*>(w) == control;
    };
    if (contains(activeControl_)) activeControl_ = nullptr;
    if (contains(Screen().ActiveControl())) Screen().SetFocus(Screen().ActiveForm(), nullptr);
}

void TCustomForm::DescribeClass(classes::TClassBuilder<TCustomForm>& b) {
    using T = TCustomForm;
    using classes::TReader;
    using classes::TResValue;
    // Only stored here. The outer size also depends on border style and menu, which may be read
    // later, so Loaded applies these values.
    b.Setter("ClientWidth", [](T& f, const TResValue& v, TReader&) { f.clientWidth_ = static_cast<int>(v.AsInteger()); })
        .Setter("ClientHeight",
                [](T& f, const TResValue& v, TReader&) { f.clientHeight_ = static_cast<int>(v.AsInteger()); })
        .Setter("BorderStyle",
                [](T& f, const TResValue& v, TReader&) { f.SetBorderStyle(EnumValue(v, kBorderStyles, "BorderStyle")); })
        .Setter("BorderIcons",
                [](T& f, const TResValue& v, TReader&) {
                    f.BorderIcons = SetValue<TBorderIcon>(v, {{"biSystemMenu", biSystemMenu},
                                                              {"biMinimize", biMinimize},
                                                              {"biMaximize", biMaximize},
                                                              {"biHelp", biHelp}});
                })
        .Setter("WindowState",
                [](T& f, const TResValue& v, TReader&) {
                    f.WindowState = EnumValue<TWindowState>(
                        v, {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}},
                        "WindowState");
                })
        .Setter("Position",
                [](T& f, const TResValue& v, TReader&) {
                    f.Position = EnumValue<TPosition>(v,
                                                   {{"poDesigned", poDesigned},
                                                    {"poDefault", poDefault},
                                                    {"poDefaultPosOnly", poDefaultPosOnly},
                                                    {"poDefaultSizeOnly", poDefaultSizeOnly},
                                                    {"poScreenCenter", poScreenCenter},
                                                    {"poDesktopCenter", poDesktopCenter},
                                                    {"poMainFormCenter", poMainFormCenter},
                                                    {"poOwnerFormCenter", poOwnerFormCenter}},
                                                   "Position");
                })
        .Prop("KeyPreview", &T::KeyPreview)
        .Ref<TMainMenu>("Menu", std::function<void(T&, TMainMenu*)>([](T& f, TMainMenu* m) { f.SetMenu(m); }))
        .Ref<TWinControl>("ActiveControl",
                          std::function<void(T&, TWinControl*)>([](T& f, TWinControl* c) { f.SetActiveControl(c); }))
        .Setter("IconResource",
                [](T& f, const TResValue& v, TReader& r) {
                    f.Icon.LoadFromResourceName(ResourcesWith(r, v.AsString()), v.AsString());
                })
        .Prop("PixelsPerInch", &T::PixelsPerInch)
        .Prop("TextHeight", &T::TextHeight)
        .Prop("OldCreateOrder", &T::OldCreateOrder)
        .Prop("Scaled", &T::Scaled)
        .Event("OnCreate", &T::OnCreate)
        .Event("OnShow", &T::OnShow)
        .Event("OnHide", &T::OnHide)
        .Event("OnActivate", &T::OnActivate)
        .Event("OnDeactivate", &T::OnDeactivate)
        .Event("OnClose", &T::OnClose)
        .Event("OnCloseQuery", &T::OnCloseQuery);
}

void TForm::DescribeClass(classes::TClassBuilder<TForm>&) {}

// ------------------------------------------------------------------ data modules

TDataModule::TDataModule(classes::TComponent* owner) : classes::TComponent(owner) {}

TDataModule::~TDataModule() { classes::UnregisterGlobalRoot(this); }

// The same order as for a form: load, register, then OnCreate, so the handler finds the components
// loaded. With nothing to show, no flag is needed while loading.
void TDataModule::AfterConstruction() {
    classes::InitInheritedComponent(this);
    classes::RegisterGlobalRoot(this);
    DispatchEvent(this, [this] { OnCreate(this); });
}

void TDataModule::DescribeClass(classes::TClassBuilder<TDataModule>& b) {
    using T = TDataModule;
    // A data module is no control and has no bounds; these four only take up the values that its
    // resource carries.
    b.Prop("Left", &T::DesignLeft)
        .Prop("Top", &T::DesignTop)
        .Prop("Width", &T::DesignWidth)
        .Prop("Height", &T::DesignHeight)
        .Prop("OldCreateOrder", &T::OldCreateOrder)
        .Event("OnCreate", &T::OnCreate);
}

MORVEX_REGISTER_CLASS(TControlScrollBar, classes::TPersistent, nullptr)
MORVEX_REGISTER_CLASS(TScrollingWinControl, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TScrollBox, TScrollingWinControl, nullptr)
MORVEX_REGISTER_CLASS(TCustomForm, TScrollingWinControl, nullptr)
MORVEX_REGISTER_CLASS(TForm, TCustomForm, nullptr)
MORVEX_REGISTER_CLASS(TDataModule, classes::TComponent, nullptr)

} // namespace vcl
