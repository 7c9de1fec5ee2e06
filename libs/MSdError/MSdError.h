#pragma once
// The error-display library's one routine, as the module calls it after
// loading "MSdError.dll" by name:
//
//   PGnMostrarError(window, title, kind, 0, exception)
//
//   window     the handle of the window the display belongs to
//   title      the title to show (a counted string; null reads as empty)
//   kind       one letter: "R" out of resources, "D" database, "C"
//              conversion, "X" other, "G" no exception object
//   reserved   0
//   exception  the exception being handled, or null; it stays the
//              caller's
//
// The routine shows the title, the kind letter and the exception's class
// name and message through the user-interface driver of the shared platform
// library, as a modal window.  It returns nothing and raises nothing: a
// display that fails says why on the error stream.
#include <cstdint>

#include "platform/rtl/bstr.h"
#include "platform/rtl/exceptions.h"

extern "C" {
typedef void (*TPGnMostrarError)(std::uintptr_t window, rtl::BSTR title, rtl::BSTR kind, int reserved,
                                 rtl::Exception* exception);
}
