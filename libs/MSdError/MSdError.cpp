#include "libs/MSdError/MSdError.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/vcl/dialogs.h"

#define MSDERROR_EXPORT extern "C" __attribute__((visibility("default")))

MSDERROR_EXPORT void PGnMostrarError(std::uintptr_t, rtl::BSTR title, rtl::BSTR kind, int, rtl::Exception* exception) {
    try {
        // The exception is read through the platform library the module
        // shares: its class and message are those of the module's object.
        std::string className = exception ? exception->ClassName() : std::string();
        std::string message = exception ? exception->Message() : std::string();
        vcl::ShowErrorDisplay(rtl::BstrToUtf8(title), rtl::BstrToUtf8(kind), className, message);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MSdError: the error could not be shown: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "MSdError: the error could not be shown\n");
    }
}
