#pragma once
// The pending launch text: a one-shot text that whoever launches the module
// leaves for it, and that the launch-parameter library (MSdParams) hands
// out and clears.  It is kept per user in a file, so the launcher and the
// module need not share a process:
//
//   folder  $MORVEX_RUNTIME_DIR/morvex, else $XDG_RUNTIME_DIR/morvex,
//           else /tmp/morvex-<uid>; mode 0700, owned by the user
//   file    <folder>/launch-params, mode 0600, the text in UTF-8; for a
//           named launch ($MORVEX_LAUNCH_ID set: letters, digits, '-' and
//           '_', at most 64) <folder>/launch-params.<name>, so that
//           launches running side by side each find their own text
//
// An empty text is no file.  A folder or file that another user owns, that
// others may enter or read, or that is a symbolic link is refused rather
// than trusted (a text planted there would let a launch pass); a folder of
// the user's own with a looser mode is tightened to 0700.
#include <string>
#include <string_view>

namespace os {

std::string PendingLaunchFolder();
// Raises rtl::EInOutError for a launch name that may not name a file.
std::string PendingLaunchFile();
// The variable that names a launch.
inline constexpr const char* kLaunchIdVariable = "MORVEX_LAUNCH_ID";

// The pending text; "" when there is none.  Raises rtl::EInOutError when
// the folder or the file is not private to the user or cannot be read.
std::string ReadPendingLaunchText();
// Replaces the pending text at once; "" removes it.  Raises
// rtl::EInOutError when the folder cannot be made private or the file
// cannot be written.
void SetPendingLaunchText(std::string_view text);

} // namespace os
