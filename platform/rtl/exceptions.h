#pragma once
// Exception classes of the run-time and class library.  The module raises
// them with its own message texts; the application's exception handler picks
// the error kind by class (database, conversion, resources, ...), so the
// hierarchy matters, not only the message.
#include <exception>
#include <string>

#include "platform/rtl/object.h"

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    ~Exception() override;
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    void SetMessage(std::string m) { message_ = std::move(m); }
    // Unqualified class name ("EConvertError").
    virtual std::string ClassName() const;

private:
    std::string message_;
};

#define MORVEX_DECLARE_EXCEPTION(Name, Base)                 \
    class Name : public Base {                               \
    public:                                                  \
        explicit Name(std::string message) : Base(std::move(message)) {} \
        std::string ClassName() const override { return #Name; } \
    }

MORVEX_DECLARE_EXCEPTION(EAbort, Exception);
MORVEX_DECLARE_EXCEPTION(EConvertError, Exception);
MORVEX_DECLARE_EXCEPTION(EListError, Exception);
MORVEX_DECLARE_EXCEPTION(EStringListError, Exception);
MORVEX_DECLARE_EXCEPTION(EInvalidOperation, Exception);
MORVEX_DECLARE_EXCEPTION(EInvalidPointer, Exception);
MORVEX_DECLARE_EXCEPTION(EComponentError, Exception);
MORVEX_DECLARE_EXCEPTION(EResNotFound, Exception);
MORVEX_DECLARE_EXCEPTION(EFilerError, Exception);
MORVEX_DECLARE_EXCEPTION(EReadError, EFilerError);
MORVEX_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
MORVEX_DECLARE_EXCEPTION(EMethodNotFound, EFilerError);
MORVEX_DECLARE_EXCEPTION(EPropertyError, EFilerError);
MORVEX_DECLARE_EXCEPTION(EInOutError, Exception);
MORVEX_DECLARE_EXCEPTION(EFCreateError, EInOutError);
MORVEX_DECLARE_EXCEPTION(EOSError, Exception);
MORVEX_DECLARE_EXCEPTION(EExternal, Exception);
MORVEX_DECLARE_EXCEPTION(EAccessViolation, EExternal);
MORVEX_DECLARE_EXCEPTION(EOutOfMemory, Exception);
// The class library derives its out-of-resources error from its
// out-of-memory error; handlers must test for it first.
MORVEX_DECLARE_EXCEPTION(EOutOfResources, EOutOfMemory);
MORVEX_DECLARE_EXCEPTION(EVariantError, Exception);
MORVEX_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
MORVEX_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError);
MORVEX_DECLARE_EXCEPTION(EVariantInvalidArgError, EVariantError);
MORVEX_DECLARE_EXCEPTION(EDatabaseError, Exception);
MORVEX_DECLARE_EXCEPTION(EOleError, Exception);

// The runtime's own messages, word for word where callers compare them.
namespace msg {
std::string InvalidInteger(const std::string& text);   // '%s' is not a valid integer value
std::string InvalidFloat(const std::string& text);     // '%s' is not a valid floating point value
std::string InvalidDate(const std::string& text);      // '%s' is not a valid date
std::string InvalidDateTime(const std::string& text);  // '%s' is not a valid date and time
std::string ListIndexError(long index);                // List index out of bounds (%d)
std::string VarArrayBounds();                          // Variant or safe array index out of bounds
std::string OutOfMemory();                             // Out of memory
} // namespace msg

} // namespace rtl
