#pragma once
// The launch-parameter library's two routines, as the module calls them
// after loading "MSdParams.dll" by name:
//
//   GetParams(&text)  hands out the pending launch text as a new counted
//                     string that the caller frees with SysFreeString
//                     (null when there is none); *text is overwritten, not
//                     freed.
//   SetParams(text)   replaces the pending launch text; null or empty
//                     clears it.
//
// The text is the user's pending launch text of platform/os/pending_launch.h;
// a launcher in C++ sets it with os::SetPendingLaunchText before it loads
// the module.  Neither routine raises: a text that cannot be read reads as
// none; a failed write leaves the previous text and says why on the error
// stream (the path, never the text).
#include "platform/rtl/bstr.h"

extern "C" {
typedef void (*TGetParams)(rtl::BSTR* text);
typedef void (*TSetParams)(rtl::BSTR text);
}
