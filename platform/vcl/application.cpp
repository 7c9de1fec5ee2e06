/*
 * Runs the application's event traffic: posted work, hints, modal windows and the exceptions that
 * escape handlers. DispatchEvent catches what a handler throws and passes it to HandleException,
 * which turns it into an rtl::Exception for Deliver; that calls the handlers or, failing those,
 * ShowException. Message boxes hold a TModalScope, so showing an error also counts as a modal
 * window and can fire the modal events. TApplicationEvents components enter themselves in events_,
 * and the loops walk a copy of that list because a handler may add or remove entries.
 */
#include "platform/vcl/application.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/vcl/msgbox.h"

namespace vcl {

namespace {
// The message as the default display writes it: ending in a period.
std::string WithPeriod(std::string msg) {
    // Adds the period only after a character above '.' in code order: "Done" becomes "Done.",
    // while "Done." and "Done!" stay as they are. The unsigned cast makes the bytes of non-ASCII
    // UTF-8 letters count as high values, not negative ones.
    if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
    return msg;
}

// The text of the exception being handled, whatever its type.
std::string CurrentMessage() {
    try {
        // Rethrows the exception in flight to learn its type, so this may be called only from
        // inside a catch block; elsewhere the bare throw would end the process.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}
} // namespace

TApplication::TApplication() : classes::TComponent(nullptr) {}
TApplication::~TApplication() = default;

void TApplication::SetHint(std::string hint) {
    // An unchanged text fires nothing, and the new one is stored before the events, so handlers
    // read the new hint and one that sets the same text again does not recurse.
    if (hint == hint_) return;
    hint_ = std::move(hint);
    OnHint(this);
    for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_)) e->OnHint(e);
}

void TApplication::HandleException(rtl::TObject* sender) {
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        // Rethrown so that the catch clauses can sort it by type. They are tried in order, so
        // std::bad_alloc has to stand before its base std::exception.
        std::rethrow_exception(current);
    } catch (const rtl::EAbort&) {
        // An abort is silent by design.
    } catch (rtl::Exception& e) {
        Deliver(sender, &e);
    } catch (const std::bad_alloc&) {
        rtl::EOutOfMemory e(rtl::msg::OutOfMemory());
        Deliver(sender, &e);
    } catch (const std::exception& e) {
        // The wrapper is a local object: handlers receive a pointer that is valid only during the
        // call.
        rtl::Exception wrapped(e.what());
        Deliver(sender, &wrapped);
    } catch (...) {
        rtl::Exception wrapped("Unknown exception");
        Deliver(sender, &wrapped);
    }
}

void TApplication::Deliver(rtl::TObject* sender, rtl::Exception* e) {
    try {
        if (OnException) {
            OnException(sender, e);
            return;
        }
        bool handled = false;
        // Each component with a handler gets the exception, not just the first one.
        for (TApplicationEvents* ev : std::vector<TApplicationEvents*>(events_))
            if (ev->OnException) {
                ev->OnException(sender, e);
                handled = true;
            }
        if (!handled) ShowException(e);
    } catch (...) {
        // The handler failed in turn: its exception is shown by the default
        // display and goes no further, so nothing loops.
        std::string msg = CurrentMessage();
        // Showing the failure can itself raise, for example from an OnModalBegin handler; then the
        // text goes to stderr.
        try {
            rtl::Exception failure(msg);
            ShowException(&failure);
        } catch (...) {
            std::fprintf(stderr, "Unhandled exception: %s\n", msg.c_str());
        }
    }
}

void TApplication::ShowException(const rtl::Exception* e) {
    MessageBox(WithPeriod(e ? e->Message() : std::string()), Title(), MB_OK | MB_ICONSTOP);
}

void TApplication::Terminate() { quitPosted_ = true; }

void TApplication::Post(std::function<void()> work) { posted_.push_back(std::move(work)); }

void TApplication::ProcessMessages() {
    while (!posted_.empty()) {
        // The item leaves the queue before it runs, so work that posts more or calls
        // ProcessMessages again does not meet itself. An exception goes to HandleException and the
        // loop carries on with the next item.
        std::function<void()> work = std::move(posted_.front());
        posted_.pop_front();
        DispatchEvent(this, work);
    }
    if (quitPosted_) terminated_ = true;
}

void TApplication::ModalStarted() {
    if (++modalLevel_ != 1) return;
    try {
        OnModalBegin(this);
        for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_)) e->OnModalBegin(e);
    } catch (...) {
        // Takes the count back because a TModalScope whose constructor throws never runs its
        // destructor; otherwise the level would stay at 1 and later windows would not fire
        // OnModalBegin.
        --modalLevel_;
        throw;
    }
}

void TApplication::ModalFinished() {
    // Going from 2 to 1 is silent, from 1 to 0 fires. The level is already 0 when the handlers
    // run, so a message box opened there counts as a new outermost window.
    if (modalLevel_ == 0 || --modalLevel_ != 0) return;
    OnModalEnd(this);
    for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_)) e->OnModalEnd(e);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    TModalScope modal;
    return UiDriver().MessageBox(MessageBoxKind(flags), caption, text, MessageBoxButtons(flags));
}

bool TApplication::HelpContext(int context) {
    if (HelpFile.empty()) return false;
    nlohmann::json payload = {{"HelpFile", HelpFile}, {"Command", "context"}, {"Context", context}};
    return UiDriver().ExecuteDialog("help", payload);
}

void TApplication::FormCreated(TCustomForm* form) {
    if (!mainForm_) {
        // The handle comes first: if creating it raises, mainForm_ stays null and the next form
        // created can take the role.
        form->HandleNeeded();
        mainForm_ = form;
    }
}

void TApplication::FormDestroyed(TCustomForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::AddEvents(TApplicationEvents* events) { events_.push_back(events); }
void TApplication::RemoveEvents(TApplicationEvents* events) { std::erase(events_, events); }

TApplication& Application() {
    // Never torn down: the forms it owns may belong to a module that is
    // unloaded before the process ends.
    static TApplication* app = new TApplication;
    return *app;
}

void DispatchEvent(rtl::TObject* sender, const std::function<void()>& fire) {
    try {
        fire();
    } catch (...) {
        Application().HandleException(sender);
    }
}

TModalScope::TModalScope() { Application().ModalStarted(); }

TModalScope::~TModalScope() {
    // Destructors are noexcept by default, so an exception from an OnModalEnd handler has to be
    // caught here or it would end the process.
    try {
        Application().ModalFinished();
    } catch (...) {
        Application().HandleException(&Application());
    }
}

TApplicationEvents::TApplicationEvents(classes::TComponent* owner) : classes::TComponent(owner) {
    Application().AddEvents(this);
}

// The list holds plain pointers, so a component has to leave it before it is gone.
TApplicationEvents::~TApplicationEvents() { Application().RemoveEvents(this); }

void TApplicationEvents::DescribeClass(classes::TClassBuilder<TApplicationEvents>& b) {
    using T = TApplicationEvents;
    b.Event("OnException", &T::OnException)
        .Event("OnHint", &T::OnHint)
        .Event("OnModalBegin", &T::OnModalBegin)
        .Event("OnModalEnd", &T::OnModalEnd);
}

MORVEX_REGISTER_CLASS(TApplicationEvents, classes::TComponent, nullptr)

} // namespace vcl
