#include "libs/MSdParams/MSdParams.h"

#include <cstdio>

#include "platform/os/pending_launch.h"
#include "platform/rtl/exceptions.h"

#define MSDPARAMS_EXPORT extern "C" __attribute__((visibility("default")))

MSDPARAMS_EXPORT void GetParams(rtl::BSTR* text) {
    if (!text) return;
    *text = nullptr;
    try {
        std::string pending = os::ReadPendingLaunchText();
        if (!pending.empty()) *text = rtl::BstrFromUtf8(pending);
    } catch (...) {
        // No text can be handed out: the caller sees none.
    }
}

MSDPARAMS_EXPORT void SetParams(rtl::BSTR text) {
    try {
        os::SetPendingLaunchText(rtl::BstrToUtf8(text));
    } catch (const rtl::Exception& e) {
        // The routine has no result; the reason (a path, never the text)
        // goes to the error stream so that a stale text can be traced.
        std::fprintf(stderr, "MSdParams: %s\n", e.what());
    } catch (...) {
    }
}
