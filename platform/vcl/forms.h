#pragma once
// Forms and data modules, and the scrolling containers they build on.
//
// A form or data module is created in two steps, as the class library does
// it: the constructor builds the object, AfterConstruction finishes the
// creation: it reads the form resources of the class chain (the root-most
// class's first), makes the object a root that other resources may name
// ("DtmX.QryY"), runs OnCreate and, for a form whose resource says Visible,
// shows it (OnShow).  TApplication::CreateForm and Create<T>() run both
// steps; a bare `new` leaves the object unread until AfterConstruction is
// called.  A form class without a resource is built in code.
//
// Events fired from the window's own processing (OnCreate during creation,
// OnShow and OnHide) pass what escapes them to Application's exception
// handling, as the class library's window procedure does; OnClose and
// OnCloseQuery run inside Close and let exceptions through to its caller.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/vcl/control.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/menus.h"

namespace vcl {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;  // controls use bsNone and bsSingle
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

// A scroll bar of a scrolling control: the scrollable range, the margin kept
// beyond the last control, whether it shows.  Nothing scrolls here; the
// settings are kept as written.
class TControlScrollBar : public classes::TPersistent {
public:
    int Range = 0;
    int Margin = 0;
    int Increment = 8;
    int Position = 0;
    bool Visible = true;
    bool Tracking = false;
    bool Smooth = false;
    static void DescribeClass(classes::TClassBuilder<TControlScrollBar>& b);
};

class TScrollingWinControl : public TWinControl {
public:
    explicit TScrollingWinControl(classes::TComponent* owner);
    TControlScrollBar HorzScrollBar;
    TControlScrollBar VertScrollBar;
    bool AutoScroll = true;
    static void DescribeClass(classes::TClassBuilder<TScrollingWinControl>& b);
};

class TScrollBox : public TScrollingWinControl {
public:
    explicit TScrollBox(classes::TComponent* owner);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    static void DescribeClass(classes::TClassBuilder<TScrollBox>& b);

protected:
    void AdjustClientRect(TRect& rect) const override;

private:
    TBorderStyle borderStyle_ = bsSingle;
};

class TCustomForm : public TScrollingWinControl {
public:
    explicit TCustomForm(classes::TComponent* owner);
    ~TCustomForm() override;

    // The second step of the creation (see the top of this file).
    virtual void AfterConstruction();

    // Shows the form (OnShow) / hides it (OnHide).
    void Show();
    void Hide();
    // OnCloseQuery, then OnClose with caHide; then as the action says: hide,
    // free later (Release), minimise, or nothing.  Closing the application's
    // main form terminates the application instead.  A modal form ends its
    // modal state with mrCancel.
    void Close();
    bool CloseQuery();
    // Frees the form once pending work has run (Application's
    // ProcessMessages), so a handler may release its own form.
    void Release();
    // Shows the form modally through the driver (kind ModalKind(), payload
    // ModalPayload()) and returns the modal result: the payload's
    // "ModalResult" when the driver gives one, else mrOk when it confirmed
    // and mrCancel when not.  The modal events fire around it.  Raises
    // EInvalidOperation "Cannot make a visible window modal" for a visible
    // form.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    bool Modal() const { return modal_; }

    void SetVisible(bool v) override;
    bool Showing() const override { return Visible(); }
    TRect ClientRect() const override;
    void SetFocus() override;

    // The control that has (or gets, when the form is activated) the focus.
    TWinControl* ActiveControl() const { return activeControl_; }
    // Moves the focus there when the form is active; raises EInvalidOperation
    // for a control that is not on this form or cannot take the focus.
    void SetActiveControl(TWinControl* control);
    // Gives the focus to a control of this form (or to none), firing OnExit
    // up from the control that had it and OnEnter down to the new one.  An
    // exception from OnExit leaves the focus where it was.
    void FocusControl(TWinControl* control);
    // A control is going away or moving: whatever focus it holds is dropped.
    void DefocusControl(TControl* control);

    TMainMenu* Menu() const { return menu_.get(); }
    void SetMenu(TMainMenu* menu);
    // Runs the menu item that answers this shortcut; false when none does.
    bool IsShortCut(TShortCut shortCut);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    // The border and caption bar change the client area.
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
    bool KeyPreview = false;
    TWindowState WindowState = wsNormal;
    TPosition Position = poDesigned;
    TIcon Icon;
    int PixelsPerInch = ScreenPixelsPerInch;
    int TextHeight = 13;
    bool OldCreateOrder = false;
    bool Scaled = true;

    classes::TNotifyEvent OnCreate;
    classes::TNotifyEvent OnShow;
    classes::TNotifyEvent OnHide;
    classes::TNotifyEvent OnActivate;
    classes::TNotifyEvent OnDeactivate;
    classes::TEvent<rtl::TObject*, TCloseAction&> OnClose;
    classes::TEvent<rtl::TObject*, bool&> OnCloseQuery;

    void Loaded() override;

    static void DescribeClass(classes::TClassBuilder<TCustomForm>& b);

protected:
    // What the driver is told about the form when it is shown modally:
    // kind "form" with the form's Name, ClassName and Caption.  A form that
    // stands for a particular dialog (the about box) gives its own kind and
    // adds its texts; ModalAnswer reads back what the driver returned.
    virtual std::string ModalKind() const { return "form"; }
    virtual void ModalPayload(nlohmann::json& payload) const;
    virtual void ModalAnswer(const nlohmann::json& payload) {}

private:
    int BorderWidthFor() const;
    int CaptionHeightFor() const;
    int MenuBarHeight() const;

    bool creating_ = false;
    bool visibleAtCreation_ = false;
    bool modal_ = false;
    TModalResult modalResult_ = mrNone;
    TWinControl* activeControl_ = nullptr;
    classes::TRef<TMainMenu> menu_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    int clientWidth_ = -1, clientHeight_ = -1;  // as read, applied once the menu is known
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    static void DescribeClass(classes::TClassBuilder<TForm>& b);
};

class TDataModule : public classes::TComponent {
public:
    explicit TDataModule(classes::TComponent* owner);
    ~TDataModule() override;
    // Reads the resources, makes the module a root other resources may name
    // and runs OnCreate.
    virtual void AfterConstruction();

    classes::TNotifyEvent OnCreate;
    // The designer's size and place, as the resource keeps them.
    int DesignLeft = 0, DesignTop = 0, DesignWidth = 0, DesignHeight = 0;
    bool OldCreateOrder = false;

    static void DescribeClass(classes::TClassBuilder<TDataModule>& b);
};

// Creates a form or data module completely (both steps); what the creation
// raises leaves nothing behind.
template <class T>
T* Create(classes::TComponent* owner) {
    std::unique_ptr<T> obj(new T(owner));
    obj->AfterConstruction();
    return obj.release();
}

} // namespace vcl
