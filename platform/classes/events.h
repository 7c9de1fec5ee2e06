#pragma once
// Events: a handler bound either from code (any callable) or by name from a
// resource (a published method of the form or data module that owns the
// object).  Firing an unbound event does nothing.
#include <functional>
#include <string>
#include <utility>

#include "platform/rtl/object.h"

namespace classes {

template <class... Args>
class TEvent {
public:
    using Fn = std::function<void(Args...)>;

    TEvent() = default;
    TEvent(Fn fn) : fn_(std::move(fn)) {}  // NOLINT: assignment from a callable reads naturally
    TEvent& operator=(Fn fn) {
        fn_ = std::move(fn);
        method_.clear();
        data_ = nullptr;
        return *this;
    }
    // Binds a published method: `data` is the object whose method it is.
    void Bind(rtl::TObject* data, std::string methodName, Fn fn) {
        data_ = data;
        method_ = std::move(methodName);
        fn_ = std::move(fn);
    }
    void Clear() {
        fn_ = nullptr;
        method_.clear();
        data_ = nullptr;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()(Args... args) const {
        if (fn_) fn_(std::forward<Args>(args)...);
    }
    // The published method's name when bound by name, else empty.
    const std::string& MethodName() const { return method_; }
    rtl::TObject* Data() const { return data_; }

private:
    Fn fn_;
    std::string method_;
    rtl::TObject* data_ = nullptr;
};

using TNotifyEvent = TEvent<rtl::TObject*>;

} // namespace classes
