#pragma once
// The application object: one per process, in the platform library, shared
// by the host, the module and the helper libraries.  It owns the forms and
// data modules created through CreateForm, carries the title, the hint, the
// help file and a Tag (the module keeps its current company there), hands
// exceptions that escape event handlers to OnException, counts modal
// windows (OnModalBegin / OnModalEnd around the outermost one), runs posted
// work in ProcessMessages and ends with Terminate.
//
// TApplicationEvents components see the same events: every one of them is
// told of hints and modal windows; they receive exceptions when the
// application's own OnException is not set.
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/screen.h"

namespace vcl {

class TApplicationEvents;

class TApplication : public classes::TComponent {
public:
    TApplication();
    ~TApplication() override;

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // The current hint text; a change fires OnHint.
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    std::string HelpFile;
    bool ShowHint = true;
    bool UpdateFormatSettings = true;

    classes::TEvent<rtl::TObject*, rtl::Exception*> OnException;
    classes::TNotifyEvent OnHint;
    classes::TNotifyEvent OnModalBegin;
    classes::TNotifyEvent OnModalEnd;

    // Called inside a catch block: passes the exception being handled to
    // OnException (or to the TApplicationEvents that handle exceptions), or
    // shows it through the driver when nobody handles it.  An EAbort is
    // dropped silently.  Exceptions that are not the run time's are handed
    // on as Exception (std::bad_alloc as EOutOfMemory).  What a handler
    // raises in turn is shown by ShowException once and goes no further.
    void HandleException(rtl::TObject* sender);
    // The default display: an error message box captioned with the title,
    // the message ending in a period.
    void ShowException(const rtl::Exception* e);

    // Asks the application to end: Terminated becomes true once pending
    // work has run (ProcessMessages), as a posted quit message would.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Runs posted work, the work it posts included; then takes a pending
    // Terminate into account.
    void ProcessMessages();
    void Post(std::function<void()> work);

    // Creates a form or data module owned by the application (both creation
    // steps, forms.h) and only then sets the reference.  The first form
    // created becomes the main form.  When the creation fails the
    // reference is emptied and the exception goes to the caller.
    template <class T>
    void CreateForm(T*& reference);
    TCustomForm* MainForm() const { return mainForm_; }

    // A modal window begins / ends: OnModalBegin when the first one opens,
    // OnModalEnd when the last one closes.
    void ModalStarted();
    void ModalFinished();
    int ModalLevel() const { return modalLevel_; }

    // A message box (MB_ flags of msgbox.h) through the driver, modal;
    // returns the answer (IDOK, IDYES, ... the same numbers as mrOk, mrYes).
    int MessageBox(const std::string& text, const std::string& caption, int flags);
    // Asks the help system (driver dialog "help") for a topic of HelpFile;
    // false without a help file or when the driver declines.
    bool HelpContext(int context);

    // Kept up to date by forms and TApplicationEvents.
    void FormDestroyed(TCustomForm* form);
    void AddEvents(TApplicationEvents* events);
    void RemoveEvents(TApplicationEvents* events);

private:
    void Deliver(rtl::TObject* sender, rtl::Exception* e);
    void FormCreated(TCustomForm* form);

    std::string title_;
    std::string hint_;
    std::deque<std::function<void()>> posted_;
    bool quitPosted_ = false;
    bool terminated_ = false;
    int modalLevel_ = 0;
    TCustomForm* mainForm_ = nullptr;
    std::vector<TApplicationEvents*> events_;
};

TApplication& Application();

// Runs an event handler the way the window procedure does: what escapes it
// goes to Application().HandleException(sender).
void DispatchEvent(rtl::TObject* sender, const std::function<void()>& fire);

// Marks a modal window for the length of a scope.
class TModalScope {
public:
    TModalScope();
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;
};

// The application's events as a component a form can carry.
class TApplicationEvents : public classes::TComponent {
public:
    explicit TApplicationEvents(classes::TComponent* owner);
    ~TApplicationEvents() override;

    classes::TEvent<rtl::TObject*, rtl::Exception*> OnException;
    classes::TNotifyEvent OnHint;
    classes::TNotifyEvent OnModalBegin;
    classes::TNotifyEvent OnModalEnd;

    static void DescribeClass(classes::TClassBuilder<TApplicationEvents>& b);
};

template <class T>
void TApplication::CreateForm(T*& reference) {
    T* created = nullptr;
    try {
        created = Create<T>(this);
    } catch (...) {
        reference = nullptr;
        throw;
    }
    reference = created;
    if constexpr (std::is_base_of_v<TCustomForm, T>) FormCreated(created);
}

} // namespace vcl
